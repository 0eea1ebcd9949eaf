// The records an entry form frees with the record that owns them (notes, addresses and their
// notes), gathered before anything is freed, so that a chain that cannot be read frees nothing;
// the status check of a record step; and the yes letter of a confirmation.
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/chain_walk.h"

namespace zodada {

// Opens the family files for writing when they are not open (the notes form closes them after
// a save); true when they are open.
bool FamilyFilesOpenForWriting();

// The record position after a move button of a record form over `count` records (index 0 the
// last, 1 the next, 2 the previous, 3 the first); the moves stop at the ends.
int StepRecordPosition(int position, int count, int index);

// Opens `window` (the notes or address window) on the records of one owner: the chain from
// `first` of the owner record `owner` of kind `ownerKind`, for `person`.
void OpenOwnedRecordsWindow(const char* window, const char* title, int16_t first, int16_t ownerKind,
                            int16_t owner, int16_t person);

// True when the last answer (AnswerText) is the yes letter, YesNoLetters element 1.
bool AnswerIsYesLetter();

// The status check after a record step: when StatusFlag is 0, message "XXXXM098" with
// ErrorText "Bad Return Code" (files open) or "Family File not Open". True when it was -1.
bool StatusChecked();

// The note records of the chain from `first`, read before anything is freed; false when one
// cannot be read, is no note or the chain loops ("XXXXM058").
bool GatherNotes(int16_t first, std::vector<int16_t>& out);

struct OwnedAddress {
  int16_t number = 0;
  std::vector<int16_t> notes;
};
// The addresses of the chain from `first`, each with its notes; false as for GatherNotes.
bool GatherAddresses(int16_t first, std::vector<OwnedAddress>& out);

// The misc-info records of a place chain (a place-names record, or long place records), read
// before anything is freed; false when one cannot be read or the chain loops.
bool GatherPlaces(int16_t first, std::vector<int16_t>& out);

// Frees misc-info records in order, stopping at the first that cannot be freed.
bool FreeMisc(const std::vector<int16_t>& numbers);
// Frees gathered addresses, each after its notes, stopping at the first record not freed.
bool FreeAddresses(const std::vector<OwnedAddress>& addresses);

// One link of a chain that an operation changed, with what it held: an operation that stops at
// a failed read or write puts its changes back, the last first, so that the chain on disk is
// the one it found. Record 0 stands for the owner's pointer to the chain.
struct LinkChange {
  int16_t record = 0, old = 0;
};
template <typename SetLink>
void UndoLinks(std::vector<LinkChange>& done, SetLink set) {
  const std::vector<LinkChange> undo(done.rbegin(), done.rend());
  done.clear();
  for (const LinkChange& c : undo)
    if (!set(c.record, c.old)) break;
  done.clear();
}

// The chain from `head` (at most `limit` records; a loop is reported as `name`) in `chain`
// (positions 1 to `count`, position 0 holding 0), with record `r` placed before the first record
// whose date is not later than (`year`, `monthDay`): the latest first. `read(link)` reads one
// record and gives its next link and date, or nothing, which ends the walk. `position` is r's.
struct DatedLink {
  int16_t next = 0, year = 0, monthDay = 0;
};
template <typename Read>
void PlaceLatestFirst(int16_t head, int32_t limit, const char* name, int16_t r, int16_t year,
                      int16_t monthDay, Read read, std::vector<int16_t>& chain, int& count,
                      int& position) {
  chain.assign(1, 0);
  count = position = 0;
  const auto earlier = [](int16_t y1, int16_t md1, int16_t y2, int16_t md2) {
    return y1 < y2 || (y1 == y2 && md1 < md2);
  };
  if (head != 0) {
    WalkChain(head, limit, [&](int32_t link) -> std::optional<int32_t> {
      const std::optional<DatedLink> got = read(static_cast<int16_t>(link));
      if (!got) return std::nullopt;
      if (link == r || std::find(chain.begin(), chain.end(), link) != chain.end()) return got->next;
      if (position == 0 && !earlier(year, monthDay, got->year, got->monthDay)) {
        chain.push_back(r);
        position = ++count;
      }
      chain.push_back(static_cast<int16_t>(link));
      ++count;
      return got->next;
    }, name);
  }
  if (position == 0) {
    chain.push_back(r);
    position = ++count;
  }
}

}  // namespace zodada
