// The GEDCOM import's account of the lines it reads. Each line of the file the import reads is
// either taken (its value went into a field, or it is a line of structure the import acts on)
// or listed in the exception listing, and never both. The readers report each line read, each
// line taken and each line listed; a line is settled when the readers move on from it, and a
// line read again (a NOTE record taken where a note points to it) keeps what it was settled as.
#pragma once
#include <cstdint>

namespace zodada {

struct GedcomLineCounts {
  int32_t read = 0;    // lines read at least once
  int32_t taken = 0;   // lines taken
  int32_t listed = 0;  // lines listed
  int32_t both = 0;    // lines taken in one reading and listed in another
};

// A new account, for a new run.
void BeginGedcomLineAccount();
// Line `number` is read: it is the open line until it is settled or put back.
void AccountLineRead(int32_t number);
// The open line is taken, or listed. A line listed in the reading it is taken in is listed:
// what of its value was kept stays, but the line is not taken as it stands.
void AccountLineTaken();
void AccountLineListed();
// Whether the open line, settled now, would be neither taken nor listed (and was not settled in
// an earlier reading): such a line must be listed before it is settled.
bool AccountLineUnsettled();
// Settles the open line (no line is open afterwards).
void SettleAccountLine();
// The open line will be read again: this reading leaves no mark.
void PutBackAccountLine();
// The open line is held: it is settled later, with SettleHeldAccountLine, whatever is read
// meanwhile (one line at a time).
void HoldAccountLine();
void SettleHeldAccountLine(bool listed);
// Whether a line after line `from`, up to line `to`, was settled as taken.
bool AccountTakenBetween(int32_t from, int32_t to);
// The account so far.
GedcomLineCounts GedcomLineAccount();

}  // namespace zodada
