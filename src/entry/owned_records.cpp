/*
 * Follows the links of note, address and place records on disk, collects their numbers in lists
 * and later frees the records from those lists. The gatherers share one pattern: WalkChain hands
 * over a link, the callback reads that record into a shared buffer and returns the next link.
 * Freeing works from the finished lists and follows no links, so a chain has to be gathered whole
 * before its first record is freed.
 */
#include "entry/owned_records.h"

#include <optional>

#include "common/fixed_text.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "entry/person_editing.h"
#include "core/window_registry.h"

namespace zodada {

// With 5 records, index 1 takes position 4 to 5 and leaves 5 at 5; index 2 leaves 1 at 1. An index
// outside 0 to 3 changes nothing.
int StepRecordPosition(int position, int count, int index) {
  if (index == 0) return count;
  if (index == 1 && position < count) return position + 1;
  if (index == 2 && position > 1) return position - 1;
  if (index == 3) return 1;
  return position;
}

void OpenOwnedRecordsWindow(const char* window, const char* title, int16_t first, int16_t ownerKind,
                            int16_t owner, int16_t person) {
  // The reset keeps the level, parents or kind of an earlier call from reaching this window.
  SubFormCall = PersonSubFormCall{};
  SubFormCall.first = first;
  SubFormCall.ownerKind = ownerKind;
  SubFormCall.owner = owner;
  SubFormCall.person = person;
  OpenRegisteredWindow(window, title);
}

bool FamilyFilesOpenForWriting() {
  if (!RunState.familyFilesOpen) OpenFamilyFiles("WRITE");
  return RunState.familyFilesOpen != 0;
}

bool AnswerIsYesLetter() {
  // A letter table that is not loaded or an empty answer counts as no, so neither can confirm
  // anything.
  return YesNoLetters.size() > 1 && !AnswerText.empty() && AnswerText == RTrim(YesNoLetters[1]);
}

bool StatusChecked() {
  if (StatusFlag != kFalse) return true;
  ErrorText = RunState.familyFilesOpen ? "Bad Return Code" : "Family File not Open";
  ShowMessage("XXXXM098");
  // Set after the message so that the caller sees the failure whatever the display left in the
  // flag.
  StatusFlag = kFalse;
  return false;
}

bool GatherNotes(int16_t first, std::vector<int16_t>& out) {
  // An empty result merely stops the walk, so this flag is what tells a bad record from the normal
  // end of the chain.
  bool ok = true;
  ChainEnd end = WalkChain(first, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
    ReadMiscRecord(static_cast<int16_t>(link));
    if (StatusFlag != kTrue || MiscBodyKind(MiscRecordHeader.type) != kMiscNote) {
      ok = false;
      return std::nullopt;
    }
    out.push_back(static_cast<int16_t>(link));
    return NoteRec.next;
  }, "NOTE");
  return ok && end != ChainEnd::Damaged;
}

bool GatherAddresses(int16_t first, std::vector<OwnedAddress>& out) {
  bool ok = true;
  ChainEnd end = WalkChain(first, AddressCount(), [&](int32_t link) -> std::optional<int32_t> {
    ReadAddress(static_cast<int16_t>(link));
    if (StatusFlag != kTrue) {
      ok = false;
      return std::nullopt;
    }
    // The copy holds firstNote and next steady while GatherNotes reads other records.
    const AddressPrefix a = AddressIndex;
    OwnedAddress owned{static_cast<int16_t>(link), {}};
    if (!GatherNotes(a.firstNote, owned.notes)) {
      ok = false;
      return std::nullopt;
    }
    out.push_back(owned);
    return a.next;
  }, "ADDRESS");
  return ok && end != ChainEnd::Damaged;
}

bool GatherPlaces(int16_t first, std::vector<int16_t>& out) {
  bool ok = true;
  ChainEnd end = WalkChain(first, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
    ReadMiscRecord(static_cast<int16_t>(link));
    if (StatusFlag != kTrue) {
      ok = false;
      return std::nullopt;
    }
    out.push_back(static_cast<int16_t>(link));
    if (MiscBodyKind(MiscRecordHeader.type) == kMiscLongPlace) return LongPlace.next;
    // A record of another kind than the long place has no link to follow and ends the chain.
    return std::nullopt;
  }, "PLACE");
  return ok && end != ChainEnd::Damaged;
}

bool FreeMisc(const std::vector<int16_t>& numbers) {
  for (int16_t r : numbers) {
    DeleteMiscRecord(r);
    // Records earlier in the list are already freed when this stops.
    if (StatusFlag != kTrue) return false;
  }
  return true;
}

bool FreeAddresses(const std::vector<OwnedAddress>& addresses) {
  for (const OwnedAddress& a : addresses) {
    // The address goes before its notes: no address in use then names a freed note.
    DeleteAddress(a.number);
    if (StatusFlag != kTrue || !FreeMisc(a.notes)) return false;
  }
  return true;
}

}  // namespace zodada
