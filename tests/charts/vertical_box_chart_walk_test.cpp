// The walk of the vertical box chart on small families: on which chart line each box begins
// (state 1) and where a repeated person writes its repeat note (state 4), as lists of
// (chart line, level, person, state). Boxes without dates, places or marriages take three
// lines: top frame, name, bottom frame.
#include <gtest/gtest.h>

#include <functional>

#include "charts/vertical_box_chart_fixture.h"
#include "core/message_context.h"
#include "reporting/report_texts.h"

namespace zodada::testing {
namespace {

class VerticalBoxChartWalk : public VerticalBoxChartTest {
 protected:
  void SetUp() override {
    VerticalBoxChartTest::SetUp();
    ChartOptions = ChartOptionsRecord{};
    ChartOptions.boxWidth = 15;
    ChartOptions.combine = 1;
    ChartOptions.lastGeneration = 3;
    ChartDirection = kDescendantChart;
    ReportLabels.assign(13, std::string());
    SameAsText = "see";
    ChartUnknownText = "not known";
  }

  // Draws the chart level by level as the strips do and records the steps; `lines` gets each
  // chart line's columns.
  std::vector<WalkStep> Walk(int16_t base) {
    std::vector<WalkStep> steps;
    chartLines.clear();
    BuildChartLineSet();
    ResetChartWalk();
    SizeChartTables(ChartOptions.lastGeneration, PersonCount());
    ReadPerson(base);
    int16_t person = base, level = 0;
    AdvanceChartWalk(0, person, level);
    for (int line = 1; LevelState[0] != 0; ++line) {
      if (line > 2000) {
        ADD_FAILURE() << "the walk does not end";
        break;
      }
      std::string text;
      for (int16_t L = 0; L < static_cast<int16_t>(LevelState.size()) && LevelState[L] != 0; ++L) {
        const int16_t drawn = L, before = LevelState[L], who = LevelPerson[L];
        const std::string column = DrawLevelColumn(L, line);
        text += column;
        if (before == 1) steps.push_back({line, drawn, who, 1});
        if (column.find("(see ") != std::string::npos) steps.push_back({line, drawn, who, 4});
      }
      chartLines.push_back(DecodeLineDrawing(text));
    }
    return steps;
  }

  std::vector<std::string> chartLines;
};

// 1 Adam x 2 Eve: 3 Cain, 4 Abel; 3 Cain x 5 Ada: 6 Enoch, 7 Irad.
TEST_F(VerticalBoxChartWalk, NestOffWaitsForTheBranchNestOnStartsAtOnce) {
  const int16_t adam = Add("Adam", "First", "M"), eve = Add("Eve", "First", "F");
  const int16_t cain = Add("Cain", "First", "M", 1820), abel = Add("Abel", "First", "M", 1822);
  const int16_t ada = Add("Ada", "Other", "F");
  const int16_t enoch = Add("Enoch", "First", "M", 1845), irad = Add("Irad", "First", "M", 1847);
  Parents(cain, adam, eve);
  Parents(abel, adam, eve);
  Parents(enoch, cain, ada);
  Parents(irad, cain, ada);
  ChartOptions.lastGeneration = 2;
  struct Case {
    bool nest;
    std::vector<WalkStep> steps;
    size_t lines;
  } cases[] = {
      {false, {{1, 0, adam, 1}, {1, 1, cain, 1}, {1, 2, enoch, 1}, {4, 2, irad, 1}, {7, 1, abel, 1}}, 9},
      {true, {{1, 0, adam, 1}, {1, 1, cain, 1}, {1, 2, enoch, 1}, {4, 1, abel, 1}, {4, 2, irad, 1}}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nest ? "NEST on" : "NEST off");
    ChartOptions.nest = c.nest;
    EXPECT_EQ(Walk(adam), c.steps);
    EXPECT_EQ(chartLines.size(), c.lines);
  }
}

// A pedigree collapse: 2 and 3, the base's parents, share their father 4, whose parents are 7
// and 8. 4 is followed the first time only; its second box carries the repeat note.
TEST_F(VerticalBoxChartWalk, PedigreeCollapseFollowedOnce) {
  const int16_t base = Add("Base", "Child", "M"), father = Add("Fred", "Child", "M");
  const int16_t mother = Add("Mia", "Child", "F"), grand = Add("Gus", "Child", "M");
  const int16_t grandma1 = Add("Gwen", "Child", "F"), grandma2 = Add("Hild", "Child", "F");
  const int16_t great1 = Add("Ivo", "Child", "M"), great2 = Add("Joan", "Child", "F");
  Parents(base, father, mother);
  Parents(father, grand, grandma1);
  Parents(mother, grand, grandma2);
  Parents(grand, great1, great2);
  ChartDirection = kAncestorChart;
  ChartOptions.lastGeneration = 3;
  const std::vector<WalkStep> expected = {{1, 0, base, 1},     {1, 1, father, 1},  {1, 2, grand, 1},
                                          {1, 3, great1, 1},   {4, 3, great2, 1},  {7, 2, grandma1, 1},
                                          {10, 1, mother, 1},  {10, 2, grand, 1},  {12, 2, grand, 4},
                                          {14, 2, grandma2, 1}};
  EXPECT_EQ(Walk(base), expected);
  // The note names the chart line and level of the first box's name line.
  EXPECT_NE(chartLines[11].find("(see 2:2)"), std::string::npos) << chartLines[11];
}

// A cousin marriage: 4 (of 2) and 5 (of 3) have 6, who has 7. 6 is followed under 4 only.
TEST_F(VerticalBoxChartWalk, CousinMarriageFollowedOnce) {
  const int16_t base = Add("Old", "Root", "M"), son = Add("Sam", "Root", "M", 1820);
  const int16_t daughter = Add("Dora", "Root", "F", 1822), cousin1 = Add("Carl", "Root", "M", 1845);
  const int16_t cousin2 = Add("Cleo", "Rand", "F", 1846), child = Add("Kim", "Root", "F", 1870);
  const int16_t grandchild = Add("Lou", "Root", "M", 1895);
  Parents(son, base, 0);
  Parents(daughter, base, 0);
  Parents(cousin1, son, 0);
  Parents(cousin2, 0, daughter);
  Parents(child, cousin1, cousin2);
  Parents(grandchild, 0, child);
  ChartOptions.lastGeneration = 4;
  const std::vector<WalkStep> expected = {{1, 0, base, 1},  {1, 1, son, 1},      {1, 2, cousin1, 1},
                                          {1, 3, child, 1}, {1, 4, grandchild, 1}, {4, 1, daughter, 1},
                                          {4, 2, cousin2, 1}, {4, 3, child, 1},  {6, 3, child, 4}};
  EXPECT_EQ(Walk(base), expected);
}

// 5 appears first as 4's spouse, then as 3's child: still followed, her son 7 (of another
// husband 8) appears under her.
TEST_F(VerticalBoxChartWalk, SeenAsSpouseFirstStillFollowedAsChild) {
  const int16_t base = Add("Old", "Root", "M"), son = Add("Sam", "Root", "M", 1820);
  const int16_t daughter = Add("Dora", "Root", "F", 1822), carl = Add("Carl", "Root", "M", 1845);
  const int16_t cleo = Add("Cleo", "Rand", "F", 1846), other = Add("Olaf", "Berg", "M");
  const int16_t boy = Add("Bo", "Berg", "M", 1875);
  Parents(son, base, 0);
  Parents(daughter, base, 0);
  Parents(carl, son, 0);
  Parents(cleo, 0, daughter);
  Parents(boy, other, cleo);
  Marry(carl, cleo, 1868);
  Marry(other, cleo, 1874);
  ChartOptions.marriages = 1;
  ChartOptions.lastGeneration = 3;
  // Carl's box: top, name, rule, spouse line, bottom. Cleo's box as a child: her repeat note
  // (she was Carl's spouse on line 4), then her first marriage (to Olaf).
  const std::vector<WalkStep> expected = {{1, 0, base, 1},    {1, 1, son, 1},    {1, 2, carl, 1},
                                          {6, 1, daughter, 1}, {6, 2, cleo, 1},  {6, 3, boy, 1},
                                          {8, 2, cleo, 4}};
  const std::vector<WalkStep> steps = Walk(base);
  EXPECT_EQ(steps, expected);
}

// Line rule 2: beyond the base only males are followed; the base's mother appears but not her
// parents.
TEST_F(VerticalBoxChartWalk, AncestorLineRuleTwoFollowsFathers) {
  const int16_t base = Add("Base", "Line", "F"), father = Add("Pa", "Line", "M"), mother = Add("Ma", "Side", "F");
  const int16_t gf = Add("Gramps", "Line", "M"), gm = Add("Gran", "Line", "F");
  const int16_t mgf = Add("Opa", "Side", "M"), mgm = Add("Oma", "Side", "F");
  Parents(base, father, mother);
  Parents(father, gf, gm);
  Parents(mother, mgf, mgm);
  ChartDirection = kAncestorChart;
  ChartOptions.lastGeneration = 2;
  ChartOptions.lineRule = 2;
  const std::vector<WalkStep> expected = {
      {1, 0, base, 1}, {1, 1, father, 1}, {1, 2, gf, 1}, {4, 2, gm, 1}, {7, 1, mother, 1}};
  EXPECT_EQ(Walk(base), expected);
}

TEST_F(VerticalBoxChartWalk, LastGenerationZeroShowsTheBaseOnly) {
  const int16_t base = Add("Base", "Only", "M"), child = Add("Kid", "Only", "M");
  Parents(child, base, 0);
  ChartOptions.lastGeneration = 0;
  EXPECT_EQ(Walk(base), (std::vector<WalkStep>{{1, 0, base, 1}}));
  EXPECT_EQ(chartLines.size(), 3u);
}

// An adoptive child (father link "*") is left out without "ADOP" and its siblings' numbers
// close up; with "ADOP" it is shown with its mark between number and ".".
TEST_F(VerticalBoxChartWalk, AdoptiveChildLeftOutWithoutAdop) {
  const int16_t base = Add("Pat", "Roe", "M"), first = Add("Ann", "Roe", "F", 1820);
  const int16_t adopted = Add("Ben", "Roe", "M", 1822), last = Add("Cid", "Roe", "M", 1824);
  Parents(first, base, 0);
  Parents(adopted, base, 0, 1);
  Parents(last, base, 0);
  ChartOptions.lastGeneration = 1;
  struct Case {
    bool adoptive;
    std::vector<WalkStep> steps;
    const char* lastChild;  // the last child's name line, from its lead-in
  } cases[] = {
      {false, {{1, 0, base, 1}, {1, 1, first, 1}, {4, 1, last, 1}}, "─┤2.Cid Roe"},
      {true, {{1, 0, base, 1}, {1, 1, first, 1}, {4, 1, adopted, 1}, {7, 1, last, 1}}, "─┤3.Cid Roe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adoptive ? "ADOP 1" : "ADOP 2");
    ChartOptions.adoptive = c.adoptive;
    EXPECT_EQ(Walk(base), c.steps);
    const std::string& nameLine = chartLines[static_cast<size_t>(c.steps.back().line)];
    EXPECT_NE(nameLine.find(c.lastChild), std::string::npos) << nameLine;
    if (c.adoptive) { EXPECT_NE(chartLines[4].find("2*.Ben Roe"), std::string::npos) << chartLines[4]; }
  }
}

// Damaged files: a child chain and a marriage chain that loop, person numbers beyond the file.
// The walk ends, "XXXXM058" is shown once, and the chart goes on with what it could read.
TEST_F(VerticalBoxChartWalk, DamagedChainsEndWithOneMessage) {
  const int16_t base = Add("Pat", "Loop", "M"), a = Add("Ann", "Loop", "F", 1820), b = Add("Bea", "Loop", "F", 1822);
  const int16_t wife = Add("Wyn", "Loop", "F");
  Parents(a, base, 0);
  Parents(b, base, 0);
  const int16_t m = Marry(base, wife, 1819);
  struct Case {
    const char* what;
    std::function<void()> damage;
    int marriages;
    int messages;  // "XXXXM058" shown
  } cases[] = {
      {"a child chain back to the first child", [&] {
         ReadPerson(b);
         Person.nextChildOfFather = a;
         WritePerson();
       }, 0, 1},
      {"a marriage chain back to itself", [&] {
         ReadMiscRecord(m);
         Marriage.partner1Next = m;
         WriteMiscRecord();
       }, 4, 1},
      {"a child chain to a child beyond the file", [&] {
         ReadPerson(b);
         Person.nextChildOfFather = 999;
         WritePerson();
       }, 0, 0},
      {"a first child and a father beyond the file", [&] {
         ReadPerson(a);
         Person.firstChild = 30000;
         Person.father = -5;
         WritePerson();
       }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage();
    ChartOptions.marriages = static_cast<int16_t>(c.marriages);
    ChartOptions.lastGeneration = 2;
    const int before = user.Count("XXXXM058");
    Walk(base);
    EXPECT_EQ(user.Count("XXXXM058") - before, c.messages);
    EXPECT_FALSE(chartLines.empty());
    // The first two children stay in the chart.
    std::string all;
    for (const std::string& l : chartLines) all += l + "\n";
    EXPECT_NE(all.find("1.Ann Loop"), std::string::npos) << all;
  }
}

}  // namespace
}  // namespace zodada::testing
