// The GEDCOM program's entry in the utility runner, its counters and the GDLS listing.
#include <gtest/gtest.h>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/text_input.h"
#include "core/config.h"
#include "core/family_setups.h"
#include "core/init_file.h"
#include "core/messages.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/program_entries.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "reporting/runner_fixture.h"
#include "reporting/utility_runner.h"
#include "support/reset_state.h"
#include "utilities/gedcom_program.h"
#include "utilities/gedcom_state.h"

namespace zodada {
namespace {

// The fixture loads the init file, system tables and messages found under ZODADA_RUN_DIR, while
// transfer, report and work files go to a temporary directory. The members are built before SetUp
// runs, so the working directory is already switched when the first section is sought.
class GedcomProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    StartDir = std::string(ZODADA_RUN_DIR) + "/";
    Config.tablePrefix = RunState.tablePrefix = "KDR";
    Config.messagePrefix = RunState.messagePrefix = "KDR";
    Config.reportPrefix = "KDR";
    SeekInitSection("INIT");
    // StatusFlag is -1 after a successful step. A failed ASSERT here also skips the test body, so
    // no test runs on half-loaded tables.
    ASSERT_EQ(StatusFlag, -1);
    LoadSystemTables();
    ASSERT_EQ(StatusFlag, -1) << TableLoadProblem;
    SizeMessageGroups(2);
    MsgGroups[1].name = "XXXX";
    MsgGroups[2].name = "GDCM";
    LoadMessages("ALL");
    // The report codes of the shipped init file.
    SeekInitSection("REPORTS");
    ASSERT_EQ(StatusFlag, -1);
    std::vector<std::string> codes;
    // The section gives the number of codes first and then the codes, so a count of 0 leaves the
    // list empty.
    for (int n = InputInteger(kInitChannel); n > 0; --n) codes.push_back(InputText(kInitChannel));
    CloseChannel(kInitChannel);
    testing::ListReportCodes(codes);
    LoadReportDefinitions("INITIAL");
    ASSERT_EQ(StatusFlag, -1);
    TransferPath = ReportPath = WorkPath = dir.path().string() + "/";
    FileNames[11] = FixedText("FAMILY.GED", 12);
    FileNames[14] = FixedText("REPORT.TXT", 12);
    testing::InstallPrinterSetups({testing::PrinterSetupOf("TOFILE", "A text file", "FILE")}, 1);
    RegisterGedcomProgram();
  }
  void TearDown() override { testing::ResetAllState(); }
  testing::ScopedCurrentDir cwd{ZODADA_RUN_DIR};
  testing::TempDir dir;
  testing::ScriptedUser user;
};

TEST_F(GedcomProgramTest, InitListsTheChosenCodeAndTheListing) {
  UtilityId = "GDCM";
  ReportId = "GDEX";
  CallProgramEntry("GDCM", "INIT");
  ASSERT_TRUE(UtilityRunnerLoaded());
  EXPECT_EQ(UPgm().codes, (std::vector<std::string>{"GDEX", "GDLS"}));
  EXPECT_EQ(RTrim(ReportId), "GDEX");
}

// Two tallies with TallyKind 3 bring GedcomCounters[3] to 2. The three totals are set by hand and
// reach the panel through ShowGedcomCounts.
TEST_F(GedcomProgramTest, TheCountersGoToTheGedcomPanel) {
  LoadUtilityRunner();
  ShowStats("GEDCOM", -1, "0");
  GedcomIndiCount = 7;
  GedcomFamCount = 2;
  GedcomLineCount = 91;
  ShowGedcomCounts();
  TallyKind = 3;
  TallyGedcomLine();
  TallyGedcomLine();
  const CounterPanel& panel = UPgm().panels.at("GEDCOM");
  EXPECT_EQ(panel.values[2], " 2");
  EXPECT_EQ(panel.values[10], " 7");
  EXPECT_EQ(panel.values[11], " 2");
  EXPECT_EQ(panel.values[12], " 91");
  EXPECT_EQ(GedcomCounters[3], 2);
}

TEST_F(GedcomProgramTest, ListsAFileIndentedOrNot) {
  // The five lines end in CR LF, LF or a lone CR, and the count of 5 below holds only if each kind
  // ends a line. It is 5 on both passes, so it does not add up across listings.
  dir.Write("FAMILY.GED", "0 HEAD\r\n1 SOUR X\r\n2 VERS 1\n  1 NOTE blank first\r0 TRLR\r\n");
  for (const char answer : {'Y', 'N'}) {
    user.AnswerModal(ModalResult{-1, 0, std::string(1, '\0'), {}});
    user.AnswerKey(answer);
    OutputDevice.type = kOutputFile;
    OutputDevice.fileName = "REPORT.TXT";
    ListGedcomFile();
    const std::string report = dir.Read("REPORT.TXT");
    // The column of `text` within its report line, counted from the column of "0 HEAD".
    auto column = [&](const std::string& text) {
      // Subtracting the column of "0 HEAD" cancels the page margin. A missing text gives -1, which
      // matches none of the expected columns.
      const size_t at = report.find(text), head = report.find("0 HEAD");
      if (at == std::string::npos || head == std::string::npos) return -1;
      return static_cast<int>(at - report.rfind('\n', at)) - static_cast<int>(head - report.rfind('\n', head));
    };
    // The indent is the level times the step: with 'Y', level 1 stands at column 2 and level 2 at
    // column 4; with 'N' both stay at 0.
    const int step = answer == 'Y' ? 2 : 0;
    EXPECT_EQ(column("1 SOUR X"), step) << report;
    EXPECT_EQ(column("2 VERS 1"), 2 * step) << report;
    EXPECT_EQ(column("  1 NOTE blank first"), 0) << report;  // a first character that is no digit
    EXPECT_EQ(GedcomLineCount, 5);
  }
}

}  // namespace
}  // namespace zodada
