/*
 * Converts definition file headers between bytes and a struct, and keeps list entries in numbered
 * slots joined by next and previous links. A slot is either in a free chain or in one owner's
 * list, and moving it only rewrites links and heads, so slot numbers stay valid. ResetSlotStore
 * makes every slot free, TakeSlot builds owner chains from the free head, ChainTexts reads them
 * and ReleaseSlotChain hands them back. EditListEntry does the same for a single list and also
 * keeps its scroll window in step.
 */
#include "core/definition_files.h"

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/run_error.h"
#include "core/shared_state.h"

namespace zodada {

namespace {

// The links of `slot`, or error 9 (subscript out of range) for a slot the store does not have.
SlotLink& Link(SlotLinks& links, int slot) {
  // Slot 0 passes this test although it means "none", so callers check for 0 before following a
  // link.
  if (slot < 0 || static_cast<size_t>(slot) >= links.size())
    throw RunError(kErrSubscript, "slot " + std::to_string(slot));
  return links[slot];
}

// The 4 bytes taken off are the kind and the status: "FDF" gives (14 - 4) / 2 = 5. "RDF" gives 10,
// which fills DefinitionHeader::values, so a kind with more integers needs a larger array.
size_t HeaderIntegers(std::string_view kind) { return (DefinitionHeaderSize(kind) - 4) / 2; }

}  // namespace

size_t DefinitionHeaderSize(std::string_view kind) {
  if (kind == "FDF") return 14;
  if (kind == "RDF") return 24;
  return 10;
}

DefinitionHeader DefinitionHeaderFromBytes(std::string_view bytes, std::string_view kind) {
  DefinitionHeader h;
  h.kind = GetText(bytes, 1, 3);
  h.status = GetByte(bytes, 4);
  // Byte positions count from 1: integer 0 lies at bytes 5 and 6, and integer 9 of an "RDF" at 23
  // and 24.
  for (size_t k = 0; k < HeaderIntegers(kind); ++k) h.values[k] = GetInt16(bytes, 5 + 2 * k);
  return h;
}

std::string DefinitionHeaderToBytes(const DefinitionHeader& header) {
  std::string bytes(DefinitionHeaderSize(header.kind), '\0');
  PutText(bytes, 1, 3, header.kind);
  PutByte(bytes, 4, header.status);
  for (size_t k = 0; k < HeaderIntegers(header.kind); ++k)
    PutInt16(bytes, 5 + 2 * k, header.values[k]);
  return bytes;
}

DefinitionHeader ReadDefinitionHeader(int channel, std::string_view kind) {
  return DefinitionHeaderFromBytes(GetBytes(channel, 1, DefinitionHeaderSize(kind)), kind);
}

void WriteDefinitionHeader(int channel, const DefinitionHeader& header) {
  PutBytes(channel, 1, DefinitionHeaderToBytes(header));
}

void LinkFreeSlots(SlotLinks& links, int16_t first, int16_t last) {
  if (first >= last) return;
  // The counter is an int because last may be 32767, where an int16_t could not step past the end.
  // For slots 1 to 3 the next links become 2, 3, 0 and the previous links 0, 1, 2.
  for (int i = first; i <= last; ++i) {
    Link(links, i).next = static_cast<int16_t>(i + 1);
    Link(links, i).previous = static_cast<int16_t>(i - 1);
  }
  Link(links, first).previous = 0;
  Link(links, last).next = 0;
}

void EditListEntry(const std::string& mode, ListHeader& header, SlotLinks& links) {
  if (mode == "ADD") {
    int16_t a = header.freeHead;
    if (a == 0) {
      SetMessageVariable(header.name);
      ShowMessage("XXXXM021");
      ShowMessage("");
      // Set after the messages, since showing one leaves its own answer in AnswerKey.
      StatusFlag = kFalse;
      AnswerKey = kKeyEsc;
      return;
    }
    // The free head moves on before the new slot's links are overwritten, as they hold the only
    // way to the rest of the free chain.
    header.freeHead = Link(links, a).next;
    if (header.freeHead > 0) Link(links, header.freeHead).previous = 0;
    if (header.firstSlot != 0) {
      int16_t current = header.currentSlot;
      int16_t after = Link(links, current).next;
      Link(links, a).previous = current;
      Link(links, a).next = after;
      if (after > 0) Link(links, after).previous = a;
      Link(links, current).next = a;
      // On the last row the window scrolls down by one entry; on a higher row the current row
      // moves down instead.
      if (header.currentWindowRow == header.lastWindowRow)
        header.topSlot = Link(links, header.topSlot).next;
      else
        ++header.currentWindowRow;
      if (current == header.lastSlot) header.lastSlot = a;
    } else {
      Link(links, a) = SlotLink{};
      header.firstSlot = header.topSlot = header.lastSlot = a;
      header.currentWindowRow = header.firstWindowRow;
    }
    header.currentSlot = a;
    ++header.entryCount;
    ShowMessage("");
  } else if (mode == "DEL") {
    // The current slot must be a live entry. It still names the freed slot afterwards, so it has
    // to be set anew before another edit of a list that is not empty.
    int16_t c0 = header.currentSlot;
    int16_t before = Link(links, c0).previous;
    int16_t after = Link(links, c0).next;
    int16_t oldHead = header.freeHead;
    Link(links, c0).next = oldHead;
    Link(links, c0).previous = 0;
    if (oldHead > 0) Link(links, oldHead).previous = c0;
    header.freeHead = c0;
    if (before > 0) Link(links, before).next = after;
    if (after > 0) Link(links, after).previous = before;
    // Deleting on the first row brings the following entry to the top, or the preceding one at the
    // list's end. On a lower row the next entry slides into place, and the row moves up only when
    // none follows.
    if (header.currentWindowRow == header.firstWindowRow)
      header.topSlot = after > 0 ? after : before;
    else if (after == 0)
      --header.currentWindowRow;
    if (c0 == header.firstSlot) header.firstSlot = after;
    if (c0 == header.lastSlot) header.lastSlot = before;
    --header.entryCount;
    ShowMessage("");
  }
}

void ResetSlotStore(std::vector<std::string>& texts, SlotLinks& links, int16_t& freeHead, int slots) {
  if (slots < 0) slots = 0;
  if (slots > kMaxSlots) throw RunError(kErrOverflow, "slot store of " + std::to_string(slots));
  // One element more than the slots, because element 0 stands for "none". The fresh zero links
  // also serve a store of one slot, which LinkFreeSlots leaves alone.
  texts.assign(slots + 1, std::string());
  links.assign(slots + 1, SlotLink{});
  LinkFreeSlots(links, 1, static_cast<int16_t>(slots));
  freeHead = slots > 0 ? 1 : 0;
}

int16_t TakeSlot(std::vector<std::string>& texts, SlotLinks& links, int16_t& freeHead,
                 int16_t owner, int16_t previous, int remaining) {
  if (freeHead == 0) {
    int old = static_cast<int>(links.empty() ? 0 : links.size() - 1);
    // With 10 slots, none free, and 3 entries to place, the store grows to 13 and the free head
    // becomes 11.
    int grown = old + (remaining > 0 ? remaining : 1);
    if (grown > kMaxSlots) throw RunError(kErrOverflow, "slot store of " + std::to_string(grown));
    texts.resize(grown + 1);
    links.resize(grown + 1);
    LinkFreeSlots(links, static_cast<int16_t>(old + 1), static_cast<int16_t>(grown));
    freeHead = static_cast<int16_t>(old + 1);
  }
  int16_t slot = freeHead;
  freeHead = Link(links, slot).next;
  if (freeHead > 0) Link(links, freeHead).previous = 0;
  // The negated owner also marks the chain's start: being below 0, it stops the backward walk in
  // ReleaseSlotChain.
  Link(links, slot).previous = previous > 0 ? previous : static_cast<int16_t>(-owner);
  Link(links, slot).next = 0;
  if (previous > 0) Link(links, previous).next = slot;
  return slot;
}

void ReleaseSlotChain(std::vector<std::string>& texts, SlotLinks& links, int16_t& freeHead,
                      int16_t& first, int16_t& last) {
  if (first <= 0) return;
  if (last <= 0) last = first;
  Link(links, last).next = freeHead;
  if (freeHead > 0) Link(links, freeHead).previous = last;
  // Empty the texts from the last slot back to the chain's first (previous link 0 or less),
  // never more steps than the store has slots.
  int16_t s = last;
  for (size_t steps = 0; s > 0 && steps < links.size(); ++steps) {
    texts.at(s).clear();
    s = Link(links, s).previous;
  }
  Link(links, first).previous = 0;
  freeHead = first;
  first = 0;
  last = 0;
}

std::vector<std::string> ChainTexts(const std::vector<std::string>& texts, const SlotLinks& links,
                                    int16_t first) {
  std::vector<std::string> out;
  int16_t s = first;
  // A link outside the store ends the list without an error, and the size limit ends a chain that
  // loops.
  while (s > 0 && static_cast<size_t>(s) < links.size() && static_cast<size_t>(s) < texts.size() &&
         out.size() < links.size()) {
    out.push_back(texts[s]);
    s = links[s].next;
  }
  return out;
}

bool WriteDefinitionImage(int channel, const std::string& path, const std::string& image) {
  try {
    PutBytes(channel, 1, image);
    // Closing stands inside the try, so a failure here still leaves the old file in place.
    CloseAllFiles();
    ReplaceWithBeside(path);
    return true;
  } catch (const RunError& e) {
    CloseAllFilesQuietly();
    DiscardBeside(path);
    ShowErrorMessage("XXXXM030", e.number(), 0);
    StatusFlag = kFalse;
    return false;
  }
}

}  // namespace zodada
