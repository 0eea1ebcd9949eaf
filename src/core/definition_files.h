// The header shared by the definition files (tables, messages, report definitions, printer and
// family setups) and the in-memory slot lists their contents are loaded into: texts or records
// with a parallel array of (next, previous) links, a free chain, and one chain per owner.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zodada {

// At byte 1 of each definition file: a 3-character kind ("TDF", "MDF", "PDF", "FDF", "RDF"),
// a status byte, then 16-bit integers whose number depends on the kind (3 for "TDF", "MDF"
// and "PDF", 5 for "FDF", 10 for "RDF").
struct DefinitionHeader {
  std::string kind = "   ";
  uint8_t status = 0;
  std::array<int16_t, 10> values{};
};

// Bytes of the header of `kind` (10, 14 for "FDF", 24 for "RDF"; 10 for any other kind).
size_t DefinitionHeaderSize(std::string_view kind);
// The header at the start of `bytes`, holding as many integers as `kind` has (the kind read
// from the bytes is kept as it stands, so a reader can refuse a wrong one).
DefinitionHeader DefinitionHeaderFromBytes(std::string_view bytes, std::string_view kind);
// The header's bytes, as many as its own kind has.
std::string DefinitionHeaderToBytes(const DefinitionHeader& header);
// Reads or writes the header at byte 1 of the file open on `channel`.
DefinitionHeader ReadDefinitionHeader(int channel, std::string_view kind);
void WriteDefinitionHeader(int channel, const DefinitionHeader& header);

// One list or table held in slots.
struct ListHeader {
  std::string name = std::string(8, ' ');   // shown as [MVAR] when the list is full
  int16_t loaded = 0;                       // -1 when the entries are in memory
  int16_t entryCount = 0;
  int16_t entryLength = 0;                  // characters per entry (a table's load length)
  int16_t keyColumn = 0;
  int16_t keyLength = 0;
  std::string headingMessage = std::string(8, ' ');  // message id of the browser heading
  int16_t unused8 = 0;
  std::string keyLabel = std::string(4, ' ');
  int32_t unused10 = 0;
  std::string unused11 = " ";
  int16_t firstWindowRow = 0;               // scroll window rows on the screen
  int16_t lastWindowRow = 0;
  int16_t currentWindowRow = 0;
  std::string unused15 = " ";
  int16_t loadedLength = 0;                 // length the loaded entries were cut to
  int16_t firstSlot = 0;                    // 0 when empty
  int16_t lastSlot = 0;
  int16_t currentSlot = 0;
  int16_t topSlot = 0;                      // entry on the first window row
  std::string unused21 = " ";
  int16_t freeHead = 0;                     // first free slot of this list (setup lists)
};

// Links of one slot; 0 means none. In an owner chain the first slot's previous link holds the
// owner's index negated.
struct SlotLink {
  int16_t next = 0;
  int16_t previous = 0;
};
// One element per slot, numbered from 1; element 0 is never part of a chain.
using SlotLinks = std::vector<SlotLink>;

// Slot numbers are 16-bit: a store holds at most this many slots.
constexpr int kMaxSlots = 32767;

// Links slots first..last into one chain (first's previous and last's next 0). Does nothing
// when first >= last, so a single slot keeps its links.
void LinkFreeSlots(SlotLinks& links, int16_t first, int16_t last);

// "ADD" links a free slot in after the current one and makes it current; "DEL" gives the
// current slot back to the free chain. Moves slots only: the entries' data are the caller's.
// A full list shows "XXXXM021" with the list's name and answers as a cancel.
void EditListEntry(const std::string& mode, ListHeader& header, SlotLinks& links);

// The slot store of the table and message loaders: texts, links and a free-chain head.
// Empties the store and sizes it to `slots` free slots (head 1, or 0 with no slots).
void ResetSlotStore(std::vector<std::string>& texts, SlotLinks& links, int16_t& freeHead, int slots);
// Takes the free head for the next entry of `owner`'s chain and links it after `previous`
// (0 for the chain's first entry, whose previous link becomes -owner). When the free chain is
// empty the store grows by `remaining`, the number of entries still to place including this
// one. After each take the chain ends at the new slot and the free head's previous link is 0.
// Error 6 when the store would pass kMaxSlots.
int16_t TakeSlot(std::vector<std::string>& texts, SlotLinks& links, int16_t& freeHead,
                 int16_t owner, int16_t previous, int remaining);
// Gives an owner's chain back in front of the free chain, empties its texts and sets its first
// and last slots to 0. Nothing happens for an owner with no first slot.
void ReleaseSlotChain(std::vector<std::string>& texts, SlotLinks& links, int16_t& freeHead,
                      int16_t& first, int16_t& last);
// The texts of an owner's chain from `first` along the next links, at most the store's size.
std::vector<std::string> ChainTexts(const std::vector<std::string>& texts, const SlotLinks& links,
                                    int16_t first);

// Writes a definition file's whole image into the file beside `path` open on `channel`, closes
// every file and puts it in place of `path`. A run-time error shows "XXXXM030", removes the
// partial copy and gives false (StatusFlag 0): the old file stays and a failed write is never
// taken for a saved file.
bool WriteDefinitionImage(int channel, const std::string& path, const std::string& image);

}  // namespace zodada
