// The horizontal box charts and their summary: golden pages, the entry's checks, the column
// helpers and the labels.
#include <gtest/gtest.h>

#include "core/run_state.h"

#include "charts/horizontal_box_chart_fixture.h"
#include "reporting/reference_file.h"
#include "reporting/report_runner.h"

namespace zodada::testing {
namespace {

TEST(HorizontalChartColumns, HalfPositionWidths) {
  struct Case {
    int column, pitch, width;
  } cases[] = {{1, 19, 9}, {2, 19, 10}, {3, 5, 2}, {4, 5, 3}, {1, 18, 9}, {2, 18, 9}};
  for (const Case& c : cases) EXPECT_EQ(HalfPositionWidth(c.column, c.pitch), c.width) << c.column << "/" << c.pitch;
  EXPECT_EQ(HorizontalChartWidth(5, 19), 57);
  EXPECT_EQ(HorizontalChartWidth(4, 19), 38 + 9);
  EXPECT_EQ(MirroredColumn(1, 5, true), 5);
  EXPECT_EQ(MirroredColumn(2, 4, true), 3);
  EXPECT_EQ(MirroredColumn(2, 4, false), 2);
}

class HorizontalBoxChartTest : public HorizontalChartTest {
 protected:
  // The answers to the chart's questions; `boxes` empty for the summary, which does not ask.
  void Answers(const std::string& boxes, const std::string& base, const std::string& mirror) {
    if (!boxes.empty()) user.Answer("HBOXM020", boxes);
    user.Answer("HBOXM022", base);
    user.Answer("HBOXM023", mirror);
    user.Answer("HBOXM024", mirror);
  }
};

TEST_F(HorizontalBoxChartTest, GoldenDescendantChartFullBoxes) {
  Build(2, 1, 0, 1);
  Answers("2", "1", "1");
  ExpectGolden("DHBX_full_root_at_top.txt", Run(2, "DHBX"));
  EXPECT_EQ(user.Count("HBOXM029"), 1);
}

TEST_F(HorizontalBoxChartTest, GoldenAncestorChartMirroredOutlines) {
  Build(1, 11, 0, 1);
  Answers("1", "2", "2");
  ExpectGolden("AHBX_outline_root_at_bottom_mirrored.txt", Run(1, "AHBX"));
}

TEST_F(HorizontalBoxChartTest, GoldenFamilyPath) {
  SetOption("FPTH", "MARY", 1);
  Build(3, 8, 10, 1);
  Answers("2", "1", "1");
  ExpectGolden("FPTH_first_cousins.txt", Run(3, "FPTH"));
}

TEST_F(HorizontalBoxChartTest, GoldenTwoStripsWithLineNumbersAndRuler) {
  SetOption("DHBX", "LREF", 1);
  SetOption("DHBX", "REFL", 10);
  Build(2, 15, 0, 1);
  Answers("2", "1", "1");
  user.Answer("HBOXM026", "A");
  ExpectGolden("DHBX_two_strips.txt", Run(2, "DHBX"));
  EXPECT_EQ(user.Count("HBOXM026"), 1);
  EXPECT_EQ(user.Count("HBOXM027"), 2);
}

// A page whose margins and headings leave one line, which the ruler overfills, is told and the
// chart ends, rather than opening pages inside the ruler without end.
TEST_F(HorizontalBoxChartTest, APageTheRulerOverfillsIsTold) {
  testing::SetPrinterSetup("MS LineDraw", 1000, 184, 50, 50, 50, 50, 3);  // 11 lines
  Build(2, 15, 0, 1);
  Answers("2", "1", "1");
  user.Answer("HBOXM026", "A");
  Run(2, "DHBX");
  EXPECT_EQ(user.Count("XXXXM155"), 1);
  EXPECT_EQ(OutputDevice.openMark, '\0');
}

// Rolf's chart is two strips wide: the strip question's answers choose the strips printed.
TEST_F(HorizontalBoxChartTest, StripAnswers) {
  Build(2, 15, 0, 1);
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    int asked, printed;
  } cases[] = {
      {"yes to each", {"Y", "Y"}, 2, 2},
      {"skip the first", {"N", "Y"}, 2, 1},
      {"only the even strips", {"E"}, 1, 1},
      {"only the odd strips", {"O"}, 1, 1},
      {"Esc before the first", {"\x1b"}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answers("2", "1", "1");
    for (const std::string& a : c.answers) user.Answer("HBOXM026", a);
    const int asked = user.Count("HBOXM026"), printed = user.Count("HBOXM027");
    Run(2, "DHBX");
    EXPECT_EQ(user.Count("HBOXM026") - asked, c.asked);
    EXPECT_EQ(user.Count("HBOXM027") - printed, c.printed);
  }
}

// A chart wider than the page sent to a file, with any answer but 1 to "XXXXM070": each row
// one unbroken line of the whole chart.
TEST_F(HorizontalBoxChartTest, UnbrokenRowsInAFile) {
  Build(2, 15, 0, 1);
  Answers("2", "1", "1");
  OutputDevice.type = kOutputFile;
  OutputDevice.fileName = FixedText("CHART.TXT", 14);
  Run(2, "DHBX");
  EXPECT_EQ(user.Count("XXXXM070"), 1);
  EXPECT_EQ(user.Count("HBOXM026"), 0);
  const std::string text = dir.Read("CHART.TXT");
  size_t widest = 0;
  for (size_t at = 0, end; at < text.size(); at = end + 2) {
    end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    const std::string line = text.substr(at, end - at);
    if (line.find("(23)Finn Berg") != std::string::npos) { EXPECT_NE(line.find("(21)Gil Berg"), std::string::npos); }
    widest = std::max(widest, line.size());
  }
  EXPECT_GT(widest, 100u);
}

// The persons of every strip reach the reference file, each once, and the run commits it.
TEST_F(HorizontalBoxChartTest, ReferencesOfEveryStrip) {
  SetOption("DHBX", "AREF", 1);
  FileNames[9] = FixedText("KDRREFS.REF", 12);
  Build(2, 15, 0, 1);
  Answers("2", "1", "1");
  user.Answer("XXXXM061", "Y");
  user.Answer("XXXXM070", "1");
  user.Answer("HBOXM026", "A");
  OutputDevice.type = kOutputFile;
  OutputDevice.fileName = FixedText("CHART.TXT", 14);
  Run(2, "DHBX");
  EXPECT_EQ(user.Count("HBOXM027"), 2);
  const RefFileHeader h = RefFileHeader::FromBytes(dir.Read("KDRREFS.REF").substr(0, kRefHeaderSize));
  EXPECT_EQ(h.state, 0);
  EXPECT_EQ(h.reportCount, 1);
  EXPECT_EQ(h.persons, 9);  // Rolf, his five children and three grandchildren
  EXPECT_EQ(h.references, 9);
  EXPECT_EQ(h.highestPage, 2);
}

TEST_F(HorizontalBoxChartTest, GoldenSummaries) {
  Build(3, 8, 10, 3);
  Answers("", "1", "1");
  ExpectGolden("HSUM_family_path.txt", Run(3, "HSUM"));
  Build(1, 11, 0, 1);
  Answers("", "2", "2");
  ExpectGolden("HSUM_ancestors_mirrored.txt", Run(1, "HSUM"));
}

TEST_F(HorizontalBoxChartTest, EntryRefusesFilesOfAnotherChart) {
  struct Case {
    const char* what;
    int16_t builtKind, printKind;
    const char* code;
  } cases[] = {
      {"a family path for a descendant chart", 3, 2, "DHBX"},
      {"a descendant file for an ancestor chart", 2, 1, "AHBX"},
      {"an ancestor file for a family path summary", 1, 3, "HSUM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.builtKind == 3) Build(3, 8, 10);
    else Build(c.builtKind, c.builtKind == 1 ? 11 : 1);
    const int before = user.Count("HBOXM002");
    Run(c.printKind, c.code);
    EXPECT_EQ(user.Count("HBOXM002"), before + 1);
    EXPECT_EQ(user.Count("HBOXM020"), 0);
    EXPECT_FALSE(RunState.familyFilesOpen) << "the family is left marked open";
  }
  std::filesystem::remove(NodeFilePath());
  Run(2, "DHBX");
  EXPECT_EQ(user.Count("HBOXM002"), 4);
}

TEST_F(HorizontalBoxChartTest, ColumnsNotPlacedAndEsc) {
  Build(2, 1);
  // The file as a stop during pass 2 leaves it: columns not placed.
  std::string bytes = dir.Read("NODEWORK.WRK");
  bytes[3] = static_cast<char>((bytes[3] & 0xF0) | kAlignPlacing);
  dir.Write("NODEWORK.WRK", bytes);
  Answers("2", "1", "1");
  Run(2, "DHBX");
  EXPECT_EQ(user.Count("HBOXM021"), 1);
  Answers("", "1", "1");
  Run(2, "HSUM");
  EXPECT_EQ(user.Count("HBOXM021"), 2);
  // Esc to the first question prints nothing.
  Build(2, 1);
  user.Answer("HBOXM020", "\x1b");
  Run(2, "DHBX");
  EXPECT_EQ(user.Count("HBOXM022"), 0);
  EXPECT_FALSE(ChannelIsOpen(kNodeChannel));
  EXPECT_FALSE(RunState.familyFilesOpen) << "the family is left marked open";
}

TEST_F(HorizontalBoxChartTest, NarrowBoxesReportTheLongestLine) {
  SetOption("DHBX", "DWTH", 8);
  Build(2, 1, 0, 1);
  Answers("2", "1", "1");
  Run(2, "DHBX");
  EXPECT_EQ(user.Count("HBOXM030"), 1);
}

TEST_F(HorizontalBoxChartTest, LabelsFromTheChartDefinition) {
  LoadReportDefinitions("DHBX");
  BeginReport("DHBX");
  LoadHorizontalChartLabels();
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(HorizontalChartLabels[1], "b.");
  EXPECT_EQ(HorizontalChartLabels[3], "m.");
  EXPECT_EQ(HorizontalChartLabels[7], "at");
  EXPECT_EQ(HorizontalChartLabelColumns[2], 22);
}

TEST_F(HorizontalBoxChartTest, InitListsTheChartAndItsSummary) {
  ChartKind = 2;
  ProgramId = "HBOX";
  ReportId = "DHBX";
  HorizontalBoxChartMain("INIT");
  ASSERT_TRUE(ReportRunnerLoaded());
  std::vector<std::string> codes;
  for (const std::string& c : RPgm().codes) codes.push_back(RTrim(c));
  EXPECT_EQ(codes, (std::vector<std::string>{"DHBX", "HSUM"}));
  EXPECT_EQ(RTrim(RPgm().workFileCaption), "NodeFile");
}

}  // namespace
}  // namespace zodada::testing

namespace zodada::testing {
namespace {

// The descendant, ancestor and family path charts on every page of the printer page table;
// box lines cut to the box width are said by the chart.
TEST_F(HorizontalBoxChartTest, EveryPageKeepsOrTells) {
  struct Case {
    int16_t kind, base, second;
    const char* code;
  };
  for (const Case& c : {Case{2, 1, 0, "DHBX"}, Case{1, 11, 0, "AHBX"}, Case{3, 8, 10, "FPTH"}}) {
    SCOPED_TRACE(c.code);
    Build(c.kind, c.base, c.second, 1);
    ExpectEveryPageKeepsOrTells(
        [&] {
          Answers("2", "1", "1");
          user.Answer("HBOXM026", "A");
          return Run(c.kind, c.code);
        },
        {"XXXXM009", "HBOXM030"});
  }
}

}  // namespace
}  // namespace zodada::testing
