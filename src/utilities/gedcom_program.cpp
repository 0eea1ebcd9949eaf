/*
 * Leads the GEDCOM program from the menu to the export, the import or the listing.
 * GedcomExchangeMain is entered first to set up the utility runner, and again with "PROCESS" or
 * "PRINT" to run the code that ReportId then holds. The listing and the tally both take their text
 * from the shared GedcomLineText and print it through one helper that wraps long lines.
 */
#include "utilities/gedcom_program.h"

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/message_display.h"
#include "core/program_entry.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/program_entries.h"
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "reporting/utility_runner.h"
#include "utilities/gedcom_export.h"
#include "utilities/gedcom_files.h"
#include "utilities/gedcom_import.h"
#include "utilities/gedcom_state.h"

namespace zodada {

void GedcomExchangeMain(const std::string& action) {
  // Twelve elements let kinds 1 to 11 serve as indexes directly; element 0 is not counted in.
  GedcomCounters.assign(12, 0);
  ClearGedcomTags();
  GedcomCharacterSet = 0;
  GedcomFileName = TransferPath + RTrim(FileNames[11]);
  if (action == "PROCESS" || action == "PRINT") {
    const std::string code = RTrim(ReportId);
    if (code == "GDEX") GedcomExport();
    else if (code == "GDLS") ListGedcomFile();
    else if (code == "GDIM") GedcomImport();
    return;
  }
  // Saved before the definitions are loaded and put back afterwards, so the runner opens with the
  // code chosen by the caller, whatever the loads leave in ReportId.
  const std::string current = RTrim(ReportId);
  EnterProgram("KDRGDCM");
  LoadUtilityRunner();
  LoadReportDefinitions(current);
  LoadReportDefinitions("GDLS");
  ReportId = current;
  OpenUtilityRunner({current, "GDLS"});
}

void ShowGedcomCounts() {
  ShowStats("GEDCOM", 11, NumberText(GedcomIndiCount));
  ShowStats("GEDCOM", 12, NumberText(GedcomFamCount));
  ShowStats("GEDCOM", 13, NumberText(GedcomLineCount));
  User().RefreshOpenForms();
}

namespace {
// Writes a GEDCOM line from `column` as it stands; a line longer than the page's line is
// wrapped, going on below its start, not cut.
void ListLineFrom(int column, const std::string& text) {
  // Blanks at the end do not count: 60 characters from column 15 need 14 + 60 = 74 columns.
  if (column - 1 + static_cast<int>(RTrimView(text).size()) <= PageState.textWidth) {
    SetPrintText(column, text);
    return FlushReportLine();
  }
  PageState.indentColumn = static_cast<int16_t>(column);
  PageState.currentColumn = static_cast<int16_t>(column);
  WrapLine = text;
  WrapReportText();
  FlushReportLine();
  // Back to the left edge, or the next wrapped text would take over this line's indent.
  PageState.indentColumn = 1;
  PageState.currentColumn = 1;
}
}  // namespace

void TallyGedcomLine() {
  if (AnswerText == std::string(1, static_cast<char>(kKeyEsc))) return;
  // Kinds above 11 are counted as 11 and those below 1 are dropped, which keeps the index inside
  // GedcomCounters.
  const int kind = TallyKind > 11 ? 11 : TallyKind;
  if (kind < 1) return;
  ++GedcomCounters[static_cast<size_t>(kind)];
  // Only kinds 1 to 10 have a box of their own here; box 11 shows the INDI count in
  // ShowGedcomCounts. Kind 11 is counted even when the listing is off.
  if (kind <= 10) {
    ShowStats("GEDCOM", static_cast<int16_t>(kind), NumberText(GedcomCounters[static_cast<size_t>(kind)]));
    return;
  }
  if (ListingOn == 0) return;
  ClearPrintLine();
  const std::string person = std::to_string(ListedPersonNo), family = std::to_string(ListedFamilyNo);
  // Right-aligned in five columns, 42 becoming three blanks and "42"; the min keeps the unsigned
  // subtraction from wrapping on longer text.
  SetPrintText(1, std::string(5 - std::min<size_t>(5, person.size()), ' ') + person);
  SetPrintText(7, std::string(5 - std::min<size_t>(5, family.size()), ' ') + family);
  ListLineFrom(15, GedcomLineText);
  // An Esc given during printing is kept, so that the test at the top stops the tallies that
  // follow.
  if (AnswerText != std::string(1, static_cast<char>(kKeyEsc))) AnswerText.clear();
}

void ListGedcomFile() {
  GedcomTags[0].clear();
  BeginReport("GDLS");
  if (StatusFlag != kTrue) return CloseAllFilesQuietly();
  OpenGedcomFile("READ");
  if (StatusFlag != kTrue || AnswerKey == kKeyEsc) return CloseAllFilesQuietly();
  ShowMessage("GDCMM040");
  if (AnswerKey == kKeyEsc) return CloseAllFilesQuietly();
  // Lines are indented unless the answer equals element 2 of YesNoLetters.
  const bool indent = !(YesNoLetters.size() > 2 && AnswerText == YesNoLetters[2]);
  OpenReportOutput();
  if (StatusFlag != kTrue) return CloseAllFilesQuietly();
  for (;;) {
    while (GedcomEnd == 0) {
      ReadGedcomLine();
      const char first = GedcomLineText.empty() ? ' ' : GedcomLineText[0];
      // The level is the line's first digit, and 0 when it starts otherwise. With indenting, level
      // 2 starts at column 2 * 2 + 1 = 5.
      const int level = first >= '0' && first <= '9' ? first - '0' : 0;
      ClearPrintLine();
      ListLineFrom(indent ? 2 * level + 1 : 1, GedcomLineText);
      if (AnswerKey == kKeyEsc) break;
    }
    EndReport();
    if (OutputDevice.anotherPass == 0) break;
    // A further pass needs the file opened again, because the reading loop runs only while
    // GedcomEnd is 0.
    OpenGedcomFile("READQ");
    if (StatusFlag != kTrue) break;
  }
  CloseAllFilesQuietly();
}

void RegisterGedcomProgram() { RegisterProgramEntry("GDCM", GedcomExchangeMain); }

}  // namespace zodada
