// The list program (program "LIST", program id "KDRLIST"): the list report "LIST", the index
// list "INDX", the index summary "ISUM", the yearly summary "YSUM" and the family file summary
// "FSUM". Its one entry prepares the report runner on "INIT" and runs the chosen report on
// "PRINT"; this unit also holds what every run checks first and the state the reports share.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

// Kept between runs.
extern int16_t SelectionKindMask;  // 1 primary, 2 secondary, 3 both
extern int16_t UseIndexOrder;      // -1 index order, 0 person-number order
extern int16_t FirstSortKind;      // 1-9 the index's first sort field; 9 in person-number order
extern int16_t IndexNameOption;    // 0 Unchanged, 1 Caps, 2 SNDX, 3 SNDX+Text
extern int16_t IndexDateOption;    // 0 YMD ... 7 D

// "PRINT" runs ReportId; any other word fills the report runner.
void ListProgramMain(const std::string& word);
void RegisterListProgram();

// The person numbers of a run in order: IndexOrder's first IndexCount entries in index order,
// else 1 to the name file's record count. Entries of 0 are never persons and are left out.
std::vector<int32_t> ListedPersons(bool indexOrder);
// Whether a person's selection mark takes part: a bit in common with `mask`.
bool PersonSelected(int32_t person, int16_t mask);

// Whether a column table `width` characters wide fits a report line (PrintLine's limit less the
// margins); when it does not, shows "LISTM040" with the widths, margins included.
bool TableFitsReportLine(int width);

// The index's name and date options from its option word.
void TakeIndexOptions();

// While it lives, Config's date format follows the index's date option; the saved format comes
// back when it ends, on every path.
class IndexDateFormat {
 public:
  IndexDateFormat();
  ~IndexDateFormat();
  IndexDateFormat(const IndexDateFormat&) = delete;
  IndexDateFormat& operator=(const IndexDateFormat&) = delete;

 private:
  std::string saved_;
};
// The date format code for an index date option ("2", "0" or "1").
std::string IndexDateFormatCode(int16_t dateOption);

void ResetListProgram();

}  // namespace zodada
