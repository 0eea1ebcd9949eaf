// The records an entry form frees with the record that owns them (notes, addresses and their
// notes), gathered before anything is freed, so that a chain that cannot be read frees nothing;
// the status check of a record step; and the yes letter of a confirmation.
#pragma once
#include <cstdint>
#include <vector>

namespace zodada {

// Opens the family files for writing when they are not open (the notes form closes them after
// a save); true when they are open.
bool FamilyFilesOpenForWriting();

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

}  // namespace zodada
