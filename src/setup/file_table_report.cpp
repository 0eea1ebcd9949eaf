/*
 * Prints the family definition tables from memory: the shared file names first, then for each
 * setup in the chain its four locations and its four dataset names. FileTableReportMain either
 * prints at once or sets up the report runner. The printing code fills a line with SetPrintText
 * and sends it with FlushReportLine, while the heading variant in OutputDevice tells which titles
 * belong to the current section. It must therefore be set before the line or title that may need
 * them.
 */
#include "setup/file_table_report.h"

#include "core/config.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/program_entry.h"
#include "core/shared_state.h"
#include "core/program_entries.h"
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "reporting/report_runner.h"
#include "reporting/report_texts.h"

namespace zodada {

namespace {

constexpr int kPathColumn = 34;
const char* const kLocationLabels[4] = {"FAMFILE", "WORKFILE", "TRANSFER", "REPORT"};

// A named text of the definition; empty when the definition lacks it.
std::string LabelText(const char* name) {
  // The result of the search comes back in the global FoundFlag, so it must be tested before
  // another search.
  int slot = 0;
  FindReportText(name, slot);
  return FoundFlag == kTrue ? ReportTextBody(slot) : std::string();
}

void SetSetupVariables(const FamilySetup& setup) {
  MsgContext.setupName = FixedText(setup.key, 8);
  MsgContext.subject = FixedText(setup.description, 52);
}

// A location line: its label, drive letter and path. A path is never cut: what does not fit
// the line goes on, line by line, from the path column.
void WriteLocationLine(const std::string& label, const SetupLocation& location) {
  SetPrintText(8, label);
  SetPrintText(26, FixedText(location.drive, 1));
  // Columns count from 1, so 33 of them lie before the path. With a text width of 80 the room is
  // 47, and a path of 100 characters takes three lines of 47, 47 and 6.
  const int room = PageState.textWidth - (kPathColumn - 1);
  std::string path = location.path;
  if (room <= 0) {
    SetPrintText(kPathColumn, path);
    FlushReportLine();
    return;
  }
  // The body runs at least once, so an empty path still prints its label and drive. Esc ends a
  // long path early.
  do {
    SetPrintText(kPathColumn, path.substr(0, static_cast<size_t>(room)));
    path.erase(0, std::min(path.size(), static_cast<size_t>(room)));
    FlushReportLine();
  } while (!path.empty() && AnswerKey != kKeyEsc);
}

// The empty line before a section, then its titles. When that line opened a new page, the
// page's own titles are the section's, and they are not written twice.
void BeginSection(char variant) {
  OutputDevice.headingVariant = variant;
  const int16_t page = PageState.pageNumber;
  WriteReportLine();
  if (PageState.pageNumber == page) WriteSectionTitle();
}

void PrintFileTableBody() {
  std::string labels[4];
  OutputDevice.headingVariant = '0';
  for (int i = 0; i < 4; ++i) labels[i] = LabelText(kLocationLabels[i]);

  OutputDevice.headingVariant = 'M';
  SetMessageFileName(RTrim(Config.familyFile) + ".FDF");
  const int16_t defaultSlot = SetupFileHeader.values[3];
  // With a default slot out of range the title variables keep what they held.
  if (defaultSlot >= 1 && defaultSlot < static_cast<int>(FamilySetups.size()))
    SetSetupVariables(FamilySetups[static_cast<size_t>(defaultSlot)]);
  WriteReportLine();

  OutputDevice.headingVariant = 'D';
  WriteSectionTitle();
  for (int slot = 5; slot <= 14; ++slot) {
    SetPrintText(2, FixedText(FileKeys[slot], 8));
    SetPrintText(14, FixedText(FileCodes[slot], 1));
    SetPrintText(18, FixedText(FileNames[slot], 12));
    FlushReportLine();
  }

  const int filesPerSetup = SetupFileHeader.values[0];
  for (int16_t slot : ChainSlots(FamilySetupLinks, FamilySetupDir.firstSlot)) {
    // Entry 0 is not a setup, and a link outside the table is skipped instead of read.
    if (slot < 1 || slot >= static_cast<int>(FamilySetups.size())) continue;
    const FamilySetup& setup = FamilySetups[static_cast<size_t>(slot)];
    SetSetupVariables(setup);
    BeginSection('S');
    for (int i = 0; i < 4; ++i) WriteLocationLine(labels[i], setup.locations[static_cast<size_t>(i)]);

    BeginSection('F');
    for (int i = 1; i <= 4; ++i) {
      // The names of all setups lie in one list counted from 1. With 4 files per setup, slot 2 has
      // entries 5 to 8; an entry past the end prints as blanks.
      const size_t file = static_cast<size_t>(i + filesPerSetup * (slot - 1));
      SetPrintText(10, FixedText(FileKeys[i], 8));
      SetPrintText(26, FixedText(setup.datasetDrives.substr(static_cast<size_t>(i - 1), 1), 1));
      SetPrintText(kPathColumn, FixedText(file < FamilySetupFiles.size() ? FamilySetupFiles[file] : "", 12));
      FlushReportLine();
    }
  }
  EndPage();
}

}  // namespace

void PrintFileTable() {
  BeginReport("FILE");
  if (StatusFlag == kTrue) OpenReportOutput();
  // Catches a failure of BeginReport as well as of OpenReportOutput.
  if (StatusFlag != kTrue) {
    CloseReportOutput();
    return;
  }
  // The whole body is printed again for as long as EndReport leaves another pass to do.
  do {
    PrintFileTableBody();
    EndReport();
  } while (OutputDevice.anotherPass != 0);
}

void FileTableReportMain(const std::string& word) {
  if (word == "PRINT") {
    PrintFileTable();
    return;
  }
  EnterProgram("KDRFILE");
  LoadReportRunner();
  LoadReportDefinitions("FILE");
  OpenReportRunner({"FILE"});
}

void RegisterFileTableReport() { RegisterProgramEntry("FILE", FileTableReportMain); }

}  // namespace zodada
