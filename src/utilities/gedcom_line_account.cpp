#include "utilities/gedcom_line_account.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zodada {

namespace {

enum : uint8_t { kRead = 1, kTaken = 2, kListed = 4 };

struct Account {
  std::vector<uint8_t> lines;  // by line number: what each line was settled as
  int32_t open = 0;            // the line read last, not yet settled (0 for none)
  int32_t held = 0;            // a line held, to be settled later (0 for none)
  bool openTaken = false, openListed = false;
};
Account A;

}  // namespace

void BeginGedcomLineAccount() { A = Account{}; }

void AccountLineRead(int32_t number) {
  if (A.open != 0) SettleAccountLine();
  if (number <= 0) return;
  if (static_cast<size_t>(number) >= A.lines.size()) A.lines.resize(static_cast<size_t>(number) + 1, 0);
  A.lines[static_cast<size_t>(number)] |= kRead;
  A.open = number;
  A.openTaken = A.openListed = false;
}

void AccountLineTaken() { A.openTaken = A.open != 0; }
void AccountLineListed() { A.openListed = A.open != 0; }

bool AccountLineUnsettled() {
  return A.open != 0 && !A.openTaken && !A.openListed && (A.lines[static_cast<size_t>(A.open)] & (kTaken | kListed)) == 0;
}

void SettleAccountLine() {
  if (A.open == 0) return;
  uint8_t& line = A.lines[static_cast<size_t>(A.open)];
  if (A.openListed) line |= kListed;
  else if (A.openTaken) line |= kTaken;
  A.open = 0;
}

void PutBackAccountLine() {
  if (A.open == 0) return;
  // A line read for the first time counts as read only once it is settled.
  uint8_t& line = A.lines[static_cast<size_t>(A.open)];
  if ((line & (kTaken | kListed)) == 0) line = 0;
  A.open = 0;
}

void HoldAccountLine() {
  if (A.open == 0) return;
  if (A.openListed) SettleAccountLine();
  else A.held = A.open, A.open = 0;
}

void SettleHeldAccountLine(bool listed) {
  if (A.held == 0) return;
  A.lines[static_cast<size_t>(A.held)] |= listed ? kListed : kTaken;
  A.held = 0;
}

bool AccountTakenBetween(int32_t from, int32_t to) {
  for (int32_t n = std::max(from + 1, 1); n <= to && static_cast<size_t>(n) < A.lines.size(); ++n)
    if ((A.lines[static_cast<size_t>(n)] & (kTaken | kListed)) == kTaken) return true;
  return false;
}

GedcomLineCounts GedcomLineAccount() {
  GedcomLineCounts counts;
  for (uint8_t line : A.lines) {
    counts.read += (line & kRead) != 0;
    counts.taken += (line & kTaken) != 0;
    counts.listed += (line & kListed) != 0;
    counts.both += (line & (kTaken | kListed)) == (kTaken | kListed);
  }
  return counts;
}

}  // namespace zodada
