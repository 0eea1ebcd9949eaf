// Fixtures of the runner tests: three printer setups (screen, printer, file), a report
// definition file with a few reports, a user whose file chooser confirms a given name or
// cancels, and a program entry that records the words it is called with.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/printer_setups.h"
#include "core/program_entries.h"
#include "core/file_chooser.h"
#include "reporting/report_output.h"
#include "report_fixture.h"

namespace zodada::testing {

// The chooser confirms `pick` in the test folder, or cancels when it is empty.
class ChooserUser : public ScriptedUser {
 public:
  std::string pick;
  std::string folder;
  int locates = 0;
  ModalResult RunModal(const ModalRequest& request) override {
    if (request.window != "frmKDRVFile.LOCATE") return ScriptedUser::RunModal(request);
    ++locates;
    BeginLocate(request.args.at(0), request.args.at(1));
    if (pick.empty()) {
      CancelLocate();
    } else {
      ConfirmLocate(folder, pick);
    }
    return ModalResult{StatusFlag, zodada::AnswerKey, zodada::AnswerText, {}};
  }
};

inline PrinterSetup PrinterSetupOf(const std::string& name, const std::string& description, const std::string& destination) {
  PrinterSetup s;
  s.name = FixedText(name, 15);
  s.description = FixedText(description, 50);
  s.destination = FixedText(destination, 5);
  s.fontSize = 10;
  s.pageWidth = 850;
  s.pageLength = 1100;
  s.topMargin = 50;
  s.bottomMargin = 50;
  s.insideMargin = 50;
  s.outsideMargin = 50;
  s.options = 3;
  return s;
}

// Printer setups in slots 1 to n, chained in that order; slot `current` current.
inline void InstallPrinterSetups(const std::vector<PrinterSetup>& setups, int current) {
  const size_t n = setups.size();
  PrinterSetups.assign(1, PrinterSetup{});
  PrinterSetups.insert(PrinterSetups.end(), setups.begin(), setups.end());
  PrinterDevices.assign(n + 1, std::string());
  PrinterFonts.assign(n + 1, "Courier New");
  PrinterSetupLinks.assign(n + 1, SlotLink{});
  for (size_t i = 1; i <= n; ++i) PrinterSetupLinks[i].next = static_cast<int16_t>(i < n ? i + 1 : 0);
  PrinterSetupDir.firstSlot = 1;
  PrinterSetupCount = static_cast<int16_t>(n);
  PrinterFileHeader.values[0] = static_cast<int16_t>(n);
  PrinterFileHeader.values[1] = 1;
  RunState.currentPrinterSetup = static_cast<int16_t>(current);
  CurrentPrinterSetup = PrinterSetups[static_cast<size_t>(current)];
}

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    StartDir = dir.path().string() + "/";
    ReportPath = WorkPath = dir.path().string() + "/";
    Config.reportPrefix = "KDR";
    InstallOptionTable(StandardOptionRows());
    user.folder = dir.path().string();
    InstallPrinterSetups({PrinterSetupOf("SCREEN", "To the screen", "SCRN:"), PrinterSetupOf("LASER", "The laser printer", "LPT1:"),
                          PrinterSetupOf("TOFILE", "A text file", "FILE")},
                         1);
    FileNames[14] = FixedText("REPORT.TXT", 12);
    ReportFileContents c;
    ReportFileReport a = SampleReport("ARPT", 1, "Ancestors");
    a.options = {{"HEAD", 1}, {"BGPP", 1}, {"AGE", 3}};
    ReportFileReport b = SampleReport("ASUM", 2, "Ancestor Generations");
    b.options = {{"HEAD", 1}};
    ReportFileReport f = SampleReport("FILE", 3, "File Setup Table");
    f.options = {{"HEAD", 1}};
    c.reports = {a, b, f};
    std::string bytes, problem;
    ASSERT_TRUE(ReportFileBytes(c, bytes, problem)) << problem;
    dir.Write("KDRRPTS.RDF", bytes);
    ListReportCodes({"ARPT", "ASUM", "ADUP", "FILE"});
    LoadReportDefinitions("INITIAL");
    ASSERT_EQ(StatusFlag, kTrue);
  }
  void TearDown() override { ResetAllState(); }

  // Registers a recording entry for `program`.
  void RecordEntry(const std::string& program) {
    RegisterProgramEntry(program, [this](const std::string& word) {
      calls.push_back(word);
      printedTo.push_back(RTrim(OutputDevice.fileName));
    });
  }

  TempDir dir;
  ChooserUser user;
  std::vector<std::string> calls;
  std::vector<std::string> printedTo;
};

}  // namespace zodada::testing
