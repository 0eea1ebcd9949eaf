/*
 * Entry point of the validation utility together with what its checks share. Called with "PROCESS"
 * it runs the check that ReportId names; with another word it loads that report's definitions and
 * opens the runner. The pause check and the error line use AnswerKey as a common stop flag: once
 * it holds Esc, no further line is counted or printed.
 */
#include "utilities/file_validation.h"

#include <cstdio>

#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/program_entries.h"
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "reporting/utility_runner.h"
#include "utilities/data_validation.h"
#include "utilities/duplicate_search.h"
#include "utilities/pointer_validation.h"

namespace zodada {

std::vector<int16_t> ErrorKindCounts(21, 0);
int16_t CheckedPerson = 0;
std::string CheckedPersonText = std::string(5, ' ');
int16_t LastErrorPerson = -1;
int16_t RepairMode = 0;

namespace {

// Pads with blanks on the left to width five, 42 becoming "   42"; a longer number keeps its
// digits.
std::string Right5(int32_t n) {
  std::string digits = std::to_string(n);
  return digits.size() >= 5 ? digits : std::string(5 - digits.size(), ' ') + digits;
}

}  // namespace

void FileValidationMain(const std::string& action) {
  // Cleared on both paths, so opening the runner also drops the marks of the run before.
  ValidationCounts.assign(2, 0);
  if (action == "PROCESS") {
    if (PersonCount() == 0) {
      ShowMessage("VLDTM015");
      return;
    }
    const std::string code = RTrim(ReportId);
    if (code == "PVLD") PointerValidation();
    if (code == "DVLD") DataValidation();
    if (code == "MDAT") DuplicateDataSearch();
    return;
  }
  EnterProgram("KDRVLDT");
  LoadReportDefinitions(RTrim(ReportId));
  OpenUtilityRunner({RTrim(ReportId)});
}

void PauseCheck() {
  // The polled key goes into AnswerText alone; the run stops when AnswerKey holds Esc after the
  // first message.
  if (AnswerKey == kKeyEsc) return;
  const int key = User().KeyPressed();
  if (key == 0) return;
  AnswerText = std::string(1, static_cast<char>(key));
  ShowMessage("VLDTM012");
  if (AnswerKey == kKeyEsc) {
    RepairMode = 0;
    return;
  }
  ShowMessage("VLDTM013");
}

// Precondition: ValidationCounts must reach up to CheckedPerson, as it is indexed by it and
// FileValidationMain leaves just two elements.
void PointerErrorLine(int16_t kind, int16_t number) {
  if (AnswerKey != kKeyEsc) PauseCheck();
  if (AnswerKey == kKeyEsc) return;
  ++ErrorKindCounts[static_cast<size_t>(kind)];
  if (kind != 0) {
    ++ErrorKindCounts[kTotalKinds];
    ShowStats("PTRVLDT", kind, std::to_string(ErrorKindCounts[static_cast<size_t>(kind)]));
    ShowStats("PTRVLDT", 10, std::to_string(ErrorKindCounts[kTotalKinds]));
  }
  // Must be taken before the person's count is raised below, or it would never be true.
  const bool firstOfPerson = CheckedPerson >= 1 && ValidationCounts[static_cast<size_t>(CheckedPerson)] == 0;
  if (CheckedPerson < 1) {
    CheckedPersonText = "-----";
  } else {
    ++ValidationCounts[static_cast<size_t>(CheckedPerson)];
    CheckedPersonText = Right5(CheckedPerson);
  }
  std::string column;
  // Lines for persons 7, 7, 0, 7 show 7, a blank, "-----" and 7 again, while person 7 is counted
  // once. The start value -1 lets a first line without a person show its dashes.
  if (CheckedPerson != LastErrorPerson) {
    LastErrorPerson = CheckedPerson;
    column = CheckedPersonText;
  }
  // A person is counted once, however its lines are spread over the report.
  if (firstOfPerson) {
    ++ValidationCounts[0];
    ShowStats("PTRVLDT", 12, std::to_string(ValidationCounts[0]));
  }
  ClearPrintLine();
  SetPrintText(1, column);
  const std::string name = "EM" + ZeroPadNumber(number, 2);
  int slot = 0;
  FindReportText(name, slot);
  const std::string text = FoundFlag == kTrue ? ReportTextBody(slot)
                                              : "Error Message " + name + " Not Found";
  SetPrintText(8, text.substr(0, kMaxPrintLine));
  ExpandReportVariables(PrintLine, 1);
  FlushReportLine();
}

void RegisterFileValidation() { RegisterProgramEntry("VLDT", FileValidationMain); }

void ResetFileValidation() {
  ErrorKindCounts.assign(21, 0);
  CheckedPerson = 0;
  CheckedPersonText = std::string(5, ' ');
  LastErrorPerson = -1;
  RepairMode = 0;
}

}  // namespace zodada
