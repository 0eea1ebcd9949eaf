// The runs of the relationship report program: set-up, the code deciding the work file,
// damaged and missing work files, a looping marriage chain, Esc at every question and in the
// middle of a walk; and the life-line bar and the ages of the summaries.
#include <algorithm>
#include <filesystem>

#include "common/channels.h"
#include "core/run_state.h"
#include "entry/main_menu.h"
#include "reporting/report_runner.h"
#include "reports/life_line.h"
#include "reports/relationship_fixture.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

class RelationshipRunTest : public RelationshipReportTest {};

TEST_F(RelationshipRunTest, SetUpListsTheThreeCodesOfTheKind) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"RELS", {"RRPT", "RSUM", "RELS"}}, {"DSUM", {"DRPT", "DSUM", "DDUP"}}, {"ARPT", {"ARPT", "ASUM", "ADUP"}}};
  for (const auto& [id, codes] : cases) {
    if (ReportRunnerLoaded()) RPgm().UnloadRunner();
    ProgramId = "RELR";
    ReportId = id;
    RelationshipReportMain("INIT");
    EXPECT_EQ(RPgm().codes, codes) << id;
    EXPECT_EQ(SummaryCode, codes[1]);
    EXPECT_EQ(ThirdReportCode, codes[2]);
    EXPECT_EQ(RunState.currentProgramId, "KDRRELR ");
  }
  EXPECT_TRUE(ProgramEntryBuilt("RELR"));
}

TEST_F(RelationshipRunTest, TheCodeAloneChoosesTheWorkFile) {
  RelationshipKind = 2;
  ChartBaseId = 12;
  const std::string text = Run("ADUP");
  EXPECT_NE(text.find("George Adams"), std::string::npos) << "the ancestors file of slot 5";
  EXPECT_EQ(ChartBaseId, 0);
  EXPECT_TRUE(NoFileOpen());
}

TEST_F(RelationshipRunTest, AMissingOrOutdatedWorkFileSaysSoAndGivesNoReport) {
  // A work file not made yet: the message names it and the button that makes it.
  fs::remove(dir.path() / "FAMILYA.WRK");
  user.Answer("RELRM013", "1");
  const size_t before = user.ids().size();
  Run("ARPT");
  const std::vector<std::string> shown(user.ids().begin() + static_cast<long>(before), user.ids().end());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "XXXXM131"), 1);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "XXXXM030"), 0) << "not the opener's file-not-found";
  EXPECT_NE(user.texts().back().find((dir.path() / "FAMILYA.WRK").string()), std::string::npos) << user.texts().back();
  EXPECT_NE(user.texts().back().find("Press WorkFile"), std::string::npos) << user.texts().back();
  EXPECT_FALSE(ReportWritten());
  EXPECT_TRUE(NoFileOpen());
  EXPECT_EQ(user.Count("RELRM013"), 0) << "no question before the file is open";

  // The family changed since the work file was written: its stamp differs.
  std::string bytes = dir.Read("FAMILYD.WRK");
  bytes[4] = static_cast<char>(bytes[4] + 1);
  dir.Write("FAMILYD.WRK", bytes);
  Run("DSUM");
  EXPECT_TRUE(Shown("XXXXM034"));
  EXPECT_FALSE(ReportWritten());
  EXPECT_TRUE(NoFileOpen());
}

TEST_F(RelationshipRunTest, AWorkFileCutShortEndsCleanly) {
  for (const char* code : {"RRPT", "RSUM", "RELS"}) {
    std::string bytes = dir.Read("FAMILYR.WRK");
    dir.Write("FAMILYR.WRK", bytes.substr(0, bytes.size() / 2));
    user.Answer("RELRM011", "1");
    user.Answer("RELRM013", "1");
    user.Answer("XXXXM044", "1");
    Run(code);
    EXPECT_TRUE(Shown("XXXXM031")) << code;
    EXPECT_TRUE(NoFileOpen()) << code;
    dir.Write("FAMILYR.WRK", bytes);
  }
}

// A record whose person number the family does not hold (here the first parent's, -32768):
// the read error, and the report ends as cancelled with every file closed.
TEST_F(RelationshipRunTest, APersonNumberOutsideTheFamilyCancelsTheReport) {
  std::string bytes = dir.Read("FAMILYA.WRK");
  bytes.replace(90 + 12, 2, std::string("\x00\x80", 2));
  dir.Write("FAMILYA.WRK", bytes);
  user.Answer("RELRM013", "1");
  Run("ARPT");
  EXPECT_TRUE(Shown("XXXXM031"));
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_TRUE(NoFileOpen());
}

TEST_F(RelationshipRunTest, ALoopingMarriageChainIsReportedNotFollowed) {
  // Ann's latest marriage (to Hugo Fox) points back to itself on her side.
  OpenFamilyFiles("WRITE");
  ReadPerson(1);
  const int16_t first = Person.firstMarriage;
  ReadMiscRecord(first);
  (Marriage.partner1 == 1 ? Marriage.partner1Next : Marriage.partner2Next) = first;
  WriteMiscRecord();
  CloseFamilyFiles();
  OpenFamilyFiles("READQ");
  CloseFamilyFiles();
  for (int kind = 1; kind <= 3; ++kind) BuildWorkFile(kind);
  for (int16_t sp12 : {int16_t{2}, int16_t{1}}) {
    SetOption("DRPT", "SP12", sp12);
    user.Answer("RELRM011", "2");
    user.Answer("RELRM012", "2");
    user.Answer("RELRM013", "1");
    Run("DRPT");
    EXPECT_TRUE(Shown("XXXXM058")) << sp12;
    EXPECT_TRUE(NoFileOpen());
  }
}

TEST_F(RelationshipRunTest, EscAtEveryQuestionEndsTheRunWithTheFilesClosed) {
  struct Case {
    const char* code;
    std::vector<std::pair<std::string, std::string>> answers;
    bool lifeLinePrompt;
  } cases[] = {
      {"DRPT", {{"RELRM011", "\x1b"}}, false},
      {"DRPT", {{"RELRM011", "2"}, {"RELRM012", "\x1b"}}, false},
      {"ARPT", {{"RELRM013", "\x1b"}}, false},
      {"ARPT", {{"RELRM013", "3"}}, true},
      {"ASUM", {{"XXXXM044", "\x1b"}}, false},
  };
  for (const Case& c : cases) {
    fs::remove(dir.path() / "$PRTSCRN.RPT");
    for (const auto& [id, answer] : c.answers) user.Answer(id, answer);
    if (c.lifeLinePrompt) user.AnswerModal(ModalResult{kFalse, kKeyEsc, "\x1b", {}});
    Run(c.code);
    EXPECT_FALSE(ReportWritten()) << c.code;
    EXPECT_TRUE(NoFileOpen()) << c.code;
  }
}

TEST_F(RelationshipRunTest, EscInTheWalkShowsTheCancelMessage) {
  for (const char* code : {"ARPT", "RRPT", "ASUM", "RSUM", "RELS", "ADUP", "DDUP"}) {
    const int before = user.Count("XXXXM018");
    user.Answer("RELRM011", "1");
    user.Answer("RELRM013", "1");
    user.Answer("XXXXM044", "1");
    user.EscAfterPolls(3);
    Run(code);
    EXPECT_EQ(user.Count("XXXXM018"), before + 1) << code;
    EXPECT_TRUE(NoFileOpen()) << code;
    user.EscAfterPolls(0);
  }
}

TEST(LifeLineBar, PositionsOverFiftyCharacters) {
  LifeLineStyle style;
  style.firstYear = 1800;
  style.lastYear = 2000;
  style.width = 50;  // 4 years a character
  style.marks = "<BMCD>";
  style.blank = '.';
  style.life = '-';
  LifeLineYears years;
  years.birth = 1850;
  years.death = 1900;
  const std::string bar = LifeLineBar(style, years);
  EXPECT_EQ(bar, std::string(11, '.') + "B" + std::string(12, '-') + "D" + std::string(25, '.'));
  EXPECT_EQ(bar.find('B'), 11u) << "12.5 rounds to 12";
  EXPECT_EQ(bar.find('D'), 24u);
  years = LifeLineYears{};
  years.birth = 1790;
  years.death = 9999;  // deceased, year unknown: no life fill, no death mark
  years.marriages = {1820};
  years.children = {2010};
  // 1820 is at position 5; the child's birth after the span shows as ">" at the end.
  EXPECT_EQ(LifeLineBar(style, years), "<" + std::string(3, '.') + "M" + std::string(44, '.') + ">");
  style.width = 0;
  EXPECT_EQ(LifeLineBar(style, years), "") << "no bar, no division by zero";
}

TEST_F(RelationshipRunTest, AnInfantDeathCountsAsAge0) {
  OpenFamilyFiles("WRITE");
  ReadPerson(16);
  Person.deathYear = 1905;  // Ruth, born 1905
  WritePerson();
  CloseFamilyFiles();
  OpenFamilyFiles("READQ");
  CloseFamilyFiles();
  BuildWorkFile(3);
  user.Answer("XXXXM044", "2");
  const std::string text = Run("RSUM");
  const size_t row = text.find("Lowest age");
  ASSERT_NE(row, std::string::npos);
  const std::string line = text.substr(row, text.find('\n', row) - row);
  // Generations -3 .. 2 and the totals: the siblings' generation 0 and the totals have 0.
  EXPECT_EQ(line, "Lowest age      70     60     68      0      0      0      0");
}

}  // namespace
}  // namespace zodada::testing

namespace zodada::testing {
namespace {

class NoWindows : public MainMenuHost {
 public:
  void RunMenuAction(const MenuItem&) override {}
};

// Every code from its main-window menu item: the runner lists it, Print runs it to the viewer.
TEST_F(RelationshipRunTest, EveryCodeRunsFromItsMenuItemThroughTheRunner) {
  NoWindows host;
  int runs = 0;
  for (const MenuItem& item : MainMenuItems()) {
    if (!item.programId || std::string(item.programId) != "RELR") continue;
    const std::string code = item.reportId;
    // The summary menu reaches three of the nine codes; the runner's list reaches the rest.
    for (const char* listed : {"first", "second", "third"}) {
      if (ReportRunnerLoaded()) RPgm().UnloadRunner();
      DispatchMenuItem(item, host);
      ASSERT_TRUE(ReportRunnerLoaded()) << code;
      const int index = std::string(listed) == "first" ? 0 : std::string(listed) == "second" ? 1 : 2;
      RPgm().ChooseCode(index);
      RPgm().PRTDestClick(kDestScreen);
      const int before = viewerOpened;
      user.AnswerNext("1");
      user.AnswerNext("1");
      RPgm().PrintClick();
      EXPECT_EQ(viewerOpened, before + 1) << code << " " << RPgm().codes[static_cast<size_t>(index)];
      EXPECT_TRUE(NoFileOpen());
      ++runs;
    }
  }
  EXPECT_EQ(runs, 3 * 8) << "eight menu items";
}

// A new user's first report: no work file yet; the runner's WorkFile button opens the work-file
// form for the menu item's kind, and the file the form builds there is the one Print reads.
TEST_F(RelationshipRunTest, AFirstReportRunsFromTheRunnersOwnButtons) {
  NoWindows host;
  for (const MenuItem& item : MainMenuItems()) {
    if (!item.programId || std::string(item.programId) != "RELR" || item.relationshipKind < 1) continue;
    const std::string code = item.reportId;
    SCOPED_TRACE(code);
    for (const char* file : {"FAMILYA.WRK", "FAMILYD.WRK", "FAMILYR.WRK"}) fs::remove(dir.path() / file);
    if (ReportRunnerLoaded()) RPgm().UnloadRunner();
    DispatchMenuItem(item, host);
    ASSERT_TRUE(ReportRunnerLoaded());
    RPgm().PRTDestClick(kDestScreen);
    user.AnswerModal(ModalResult{kTrue, 0, "", {std::to_string(item.relationshipKind)}});
    RPgm().WorkFileClick();
    ASSERT_EQ(user.shown().back().text, "frmKDRVRelW.BUILD");
    const std::vector<std::string> args = user.shown().back().args;
    ASSERT_EQ(args.size(), 1u);
    BuildWorkFile(std::stoi(args[0]));  // the form's Create File
    const int before = viewerOpened;
    user.AnswerNext("1");
    user.AnswerNext("1");
    RPgm().PrintClick();
    EXPECT_EQ(viewerOpened, before + 1);
    EXPECT_FALSE(Shown("XXXXM030"));
    EXPECT_TRUE(NoFileOpen());
  }
}

}  // namespace
}  // namespace zodada::testing
