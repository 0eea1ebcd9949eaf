// The printer setup table report: golden pages through the engine's harness for the current
// setup and for all setups, and the setup current before the report current after it.
#include <filesystem>

#include "core/config.h"
#include "core/printer_setups.h"
#include "core/run_state.h"
#include "core/startup.h"
#include "core/report_definitions.h"
#include "reporting/report_harness.h"
#include "reporting/report_output.h"
#include "runner_fixture.h"
#include "setup/printer_setup_report.h"
#include "setup/symbol_sets.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

PrinterSetup WithSymbols(PrinterSetup s, int entry) {
  const SymbolSet& set = BuiltInSymbolSet(entry);
  s.charSetName = FixedText(set.name, 8);
  s.lineSymbols = set.lineSymbols;
  s.boxSymbols = set.boxSymbols;
  s.highlightSymbols = set.highlightSymbols;
  return s;
}

class PrinterSetupReportTest : public ReportHarness {
 protected:
  void SetUp() override {
    ReportHarness::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartOnShippedData());
    Config.printerFile = "KDRPRINT";
    PrinterSetup screen = WithSymbols(PrinterSetupOf("SCREEN", "To the screen", "SCRN:"), 0);
    screen.topMargin = 75;
    PrinterSetup laser = WithSymbols(PrinterSetupOf("LASER", "The laser printer", "LPT1:"), 1);
    laser.options = 1 | 4 | 32;  // landscape
    laser.fontStyle = 3;
    laser.pageWidth = 1100;
    laser.pageLength = 850;
    PrinterSetup file = WithSymbols(PrinterSetupOf("TOFILE", "A text file", "FILE"), 2);
    file.options = 2 | 48;  // both orientation bits: the engine prints it in portrait
    file.fontStyle = 2;
    InstallPrinterSetups({screen, laser, file}, 2);
    PrinterDevices = {"", "Screen device", "Laser device", "File device"};
    OutputDevice.type = kOutputScreen;
    OutputDevice.fileName = FixedText(kScreenReportFile, 14);
    LoadReportDefinitions("PRTC");
  }
  std::string Print(const std::string& answer) {
    user.Answer("PRTCM015", answer);
    PrintPrinterSetupTable();
    return ReportFileText();
  }
  ScopedCurrentDir inDir{dir.path()};
};

TEST_F(PrinterSetupReportTest, GoldenTheCurrentSetupOnly) {
  user.Answer("PRTCM015", "3");  // asked again
  const std::string text = Print("1");
  ExpectGolden("printer_setup_current.txt", text);
  EXPECT_EQ(user.Count("PRTCM015"), 2);
  EXPECT_NE(text.find("Default setup: SCREEN"), std::string::npos);
  EXPECT_EQ(text.find("Setup: SCREEN"), std::string::npos);
  EXPECT_NE(text.find("Setup: LASER"), std::string::npos);
  EXPECT_NE(text.find("Orientation: Landscape"), std::string::npos);
  EXPECT_NE(text.find("Font Style: Bold Italic"), std::string::npos);
  EXPECT_EQ(RunState.currentPrinterSetup, 2);
}

TEST_F(PrinterSetupReportTest, GoldenAllSetups) {
  const std::string text = Print("2");
  ExpectGolden("printer_setup_all.txt", text);
  EXPECT_NE(text.find("Width: 8.5 inches"), std::string::npos);
  EXPECT_NE(text.find("Top margin: .75 inches"), std::string::npos);
  EXPECT_NE(text.find("Options:   Single side: Y  Form feed: Y  Page wait: N"), std::string::npos);
  EXPECT_NE(text.find("43,43,43,33,43,43,45,43,43,43,43"), std::string::npos);
  EXPECT_NE(text.find("218,193,191,179,180,195,196,192,194,217,197"), std::string::npos);
  EXPECT_NE(text.find("Font Style: Normal Italic"), std::string::npos);
  // Options 48 print as the engine prints them.
  const size_t tofile = text.find("Setup: TOFILE");
  ASSERT_NE(tofile, std::string::npos);
  EXPECT_NE(text.find("Orientation: Portrait", tofile), std::string::npos);
  // The setup current before is current after.
  EXPECT_EQ(RunState.currentPrinterSetup, 2);
  EXPECT_EQ(RTrim(CurrentPrinterSetup.name), "LASER");
}

// The table on every page of the printer page table, the page stored in the current setup as
// the setup form stores it: the table prints the page's values, whose numbers the word check
// leaves out.
TEST_F(PrinterSetupReportTest, EveryPageKeepsOrTells) {
  for (const char* answer : {"1", "2"}) {
    SCOPED_TRACE(answer);
    ExpectEveryPageKeepsOrTells([&] {
      PrinterSetups[static_cast<size_t>(RunState.currentPrinterSetup)] = CurrentPrinterSetup;
      return Print(answer);
    });
  }
}

TEST_F(PrinterSetupReportTest, EscAtTheQuestionPrintsNothing) {
  user.Answer("PRTCM015", "\x1b");
  PrintPrinterSetupTable();
  EXPECT_FALSE(fs::exists(dir.path() / kScreenReportFile));
  EXPECT_EQ(RunState.currentPrinterSetup, 2);
}

TEST(DecimalCodeList, CountedCodes) {
  EXPECT_EQ(DecimalCodeList(std::string("\x03\xDA\xC1\xBF", 4)), "218,193,191");
  EXPECT_EQ(DecimalCodeList(std::string("\x02+-xyz")), "43,45");
  EXPECT_EQ(DecimalCodeList(std::string("\x00", 1)), "");
}

}  // namespace
}  // namespace zodada::testing
