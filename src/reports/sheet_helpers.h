// Pieces that the family group sheets and the family register share: the 67 label words of
// their report definitions, the description of an event code, the marriage chain taken back
// from its end, the addresses of an entry ordered by from year and the mark of a work-file link
// code. Every chain goes through the one bounded chain walk.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/chain_links.h"

namespace zodada {

// A label word: the field code of the report definition and which of its three label texts.
struct ReportLabelSource {
  std::string_view code;
  int16_t part;
};
constexpr int16_t kSheetLabelCount = 67;
// The sources of labels 1 to 67 by label number (element 0 unused).
const std::array<ReportLabelSource, kSheetLabelCount + 1>& SheetLabelSources();

// The print switches: 12 characters, one per section (PRSP PRCH PRAD PRCM PRME PRED PRWK PRML
// PRXA PRXC PREV CHCM), each the first digit of the option's value ("1" print, "2" leave out,
// PRCM "4" spouses' notes too), blank when the running definition lacks the option.
extern std::string PrintSwitches;
void LoadPrintSwitches();

// ReportLabels and ReportLabelCols resized to 68 entries and labels 1 to 67 filled from the
// running definition; a label whose field is missing is "" with length 0.
void LoadSheetLabels();

// The description of an event code in the EVENTS table: the first row whose first 8
// characters (trailing blanks removed) equal the code (trailing blanks removed), from its 13th
// character; the code itself when no row matches.
std::string EventDescription(const std::string& code);

// A stack of marriage record numbers (stored form). Element 0 is never written and stays 0;
// the capacity starts at 10 and grows by 5 when a push would pass it.
struct MarriageStack {
  std::vector<int16_t> entries = std::vector<int16_t>(11, 0);
  int16_t top = 0;
  int16_t capacity = 10;
};
// Capacity 10, empty.
void ResetMarriageStack(MarriageStack& stack);
// Empties the stack and pushes every marriage of `person`'s chain from `first`, reading each
// (ReadMiscRecord). Gives the top entry: the chain's last marriage, 0 when there is none. A
// looped chain is reported as damaged and stacks what was walked.
int16_t StackMarriageChain(MarriageStack& stack, int16_t person, int16_t first);
// Lowers the top by one (never below 0) and gives the entry there; 0 once the bottom is reached.
int16_t PopMarriage(MarriageStack& stack);

// The addresses of an entry (stored record numbers): the first addresses of the person and of
// the marriages appended as met; Order follows each address's next link to the end of its chain
// and gives the list ordered by from year, latest first, equal years in the order met.
class AddressList {
 public:
  void Clear();
  // 0 is not added. Room grows from 30 by 10 entries.
  void Append(int16_t address);
  bool Empty() const { return records_.empty(); }
  // Reads every address (ReadAddress), appending its next address; the list is bounded by the
  // address file's record count: past it the chains loop, XXXXM058 is shown and the walk ends.
  // StatusFlag is 0 after a failed read. The record numbers in print order.
  std::vector<int16_t> Order();
  // The sort key of entry i (0-based) after Order: from year and from month-and-day, 4 digits
  // each with leading zeros.
  const std::string& Key(size_t i) const { return keys_[i]; }

 private:
  std::vector<int16_t> records_;
  std::vector<std::string> keys_;
};

// The mark of a work-file link code: "*" when its bits 0-1 are 1, "?" when they are 2;
// otherwise "*" when bit 2 (reached through an adoptive link) is set and `adoptive` is on;
// "" for no mark.
std::string LinkCodeMark(int16_t code, bool adoptive);

}  // namespace zodada
