/*
 * Routes the list program's entry word to the report runner or to one of the reports, and holds
 * the run state they share. A selected report starts from an empty index order and a settled
 * selection mask; ListedPersons and PersonSelected then tell it whom to print and in what order.
 * TakeIndexOptions has to run before an IndexDateFormat is made, because the constructor reads the
 * date option it sets.
 */
#include "selection/list_program.h"

#include <algorithm>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "core/config.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/program_entries.h"
#include "reporting/report_columns.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_runner.h"
#include "selection/file_summary.h"
#include "core/index_file.h"
#include "selection/group_summary.h"
#include "selection/index_list.h"
#include "selection/list_report.h"
#include "core/selection.h"

namespace zodada {

int16_t SelectionKindMask = 3;
int16_t UseIndexOrder = 0;
int16_t FirstSortKind = 9;
int16_t IndexNameOption = 0;
int16_t IndexDateOption = 0;

std::vector<int32_t> ListedPersons(bool indexOrder) {
  std::vector<int32_t> persons;
  if (indexOrder) {
    // Persons start at slot 1 of IndexOrder, so the usable length is its size less 1. A count
    // above that is cut to it, and a negative one gives an empty list.
    const size_t count = std::min<size_t>(static_cast<size_t>(std::max<int16_t>(IndexCount, 0)),
                                          IndexOrder.empty() ? 0 : IndexOrder.size() - 1);
    persons.reserve(count);
    for (size_t i = 1; i <= count; ++i)
      if (IndexOrder[i] != 0) persons.push_back(FromStoredRecord(IndexOrder[i]));
  } else {
    const int32_t count = FromStoredRecord(NameHeaderBuffer.recordCount);
    persons.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t n = 1; n <= count; ++n) persons.push_back(n);
  }
  return persons;
}

bool PersonSelected(int32_t person, int16_t mask) {
  if (person < 1 || person >= static_cast<int32_t>(SelectionMarks.size())) return false;
  return (SelectionMarks[static_cast<size_t>(person)] & mask) != 0;
}

void TakeIndexOptions() {
  // Bits 6 and 7 hold the name option, bits 8 to 10 the date option. A layout of 576 shifts to 9:
  // 9 & 3 gives name option 1, and 9 >> 2 gives date option 2.
  const int options = static_cast<uint16_t>(IndexHeaderBuffer.layout) >> 6;
  IndexNameOption = static_cast<int16_t>(options & 3);
  IndexDateOption = static_cast<int16_t>((options >> 2) & 7);
}

std::string IndexDateFormatCode(int16_t dateOption) {
  switch (dateOption) {
    case 1: case 4: case 6: return "0";
    case 2: case 7: return "1";
    default: return "2";
  }
}

IndexDateFormat::IndexDateFormat() : saved_(Config.dateFormat) {
  Config.dateFormat = IndexDateFormatCode(IndexDateOption);
}

IndexDateFormat::~IndexDateFormat() { Config.dateFormat = saved_; }

namespace {

void PrintSelectedReport() {
  if (SelectedCount == 0) {
    ShowMessage("LISTM005");
    return;
  }
  const std::string code = FixedText(ReportId, 4);
  if (code == "INDX" || code == "ISUM") RunState.indexStatistics = GetReportOption("STAT") == 1 ? kTrue : kFalse;
  ClearPrintLine();
  SizeColumnTable(0, 0);
  // Order left from an earlier run must not leak into this one; a report in index order has to
  // load it again.
  IndexOrder.clear();
  if (PrimaryCount > 0 && SecondaryCount > 0) {
    ShowMessage("LISTM006");
    if (AnswerKey == kKeyEsc) return;
    const double answer = LeadingNumber(AnswerText);
    // The question comes up only when both kinds of mark exist. An answer outside 1 to 3 takes
    // both.
    SelectionKindMask = answer >= 1 && answer <= 3 ? static_cast<int16_t>(answer) : 3;
  } else {
    SelectionKindMask = 3;
  }
  ListMarriageStack.assign(1, 0);
  if (code == "LIST") PrintListReport();
  else if (code == "INDX") PrintIndexList();
  else PrintGroupSummary();
}

}  // namespace

void ListProgramMain(const std::string& word) {
  if (word == "PRINT") {
    if (FixedText(ReportId, 4) == "FSUM") PrintFileSummary();
    else PrintSelectedReport();
    return;
  }
  EnterProgram("KDRLIST");
  LoadReportRunner();
  if (FixedText(ReportId, 4) == "FSUM") OpenReportRunner({"FSUM"});
  else OpenReportRunner({"LIST", "INDX", "ISUM", "YSUM"});
}

bool TableFitsReportLine(int width) {
  const int margins = PageState.insideMargin + PageState.outsideMargin;
  // The margins share the line with the table, so they come off the limit here and go back on in
  // the message.
  const int widest = static_cast<int>(kMaxPrintLine) - 1 - margins;
  if (width <= widest) return true;
  // Wider than any report line: the run stops rather than cut columns off.
  SetMessageNumber(1, widest + margins);
  SetMessageNumber(2, width + margins);
  ShowMessage("LISTM040");
  return false;
}

void RegisterListProgram() { RegisterProgramEntry("LIST", ListProgramMain); }

void ResetListProgram() {
  RunState.indexStatistics = 0;
  SelectionKindMask = 3;
  UseIndexOrder = 0;
  FirstSortKind = 9;
  IndexNameOption = IndexDateOption = 0;
}

}  // namespace zodada
