// The name list's lines and state without a window: the three sort orders, the dates and
// relationship parts, the select list, the progress count and the picker's steps.
#include "entry/name_list.h"

#include <gtest/gtest.h>

#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/main_state.h"
#include "core/report_definitions.h"
#include "core/selection.h"
#include "support/family_fixture.h"

namespace zodada {
namespace {

class NameListTest : public testing::FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    GenderLetters = {"", "M", "F"};
    ResetNameList();
  }
  void TearDown() override {
    ResetNameList();
    FamilyFileTest::TearDown();
  }
  // A family of persons given as surname, given names, gender, birth and death year.
  struct P {
    const char* surname;
    const char* given;
    const char* gender;
    int16_t born, died;
  };
  void MakeFamily(const std::vector<P>& persons) {
    CreateFamily();
    OpenForWriting();
    for (const P& p : persons) {
      int16_t n = AddPerson(p.surname, p.born);
      ReadPerson(n);
      Person.givenNames = FixedText(p.given, 30);
      Person.gender = p.gender;
      Person.deathYear = p.died;
      WritePerson();
    }
    CloseFamilyFiles();
  }
  static std::vector<std::string> Lines(const NameList& list) {
    std::vector<std::string> lines;
    for (const NameListEntry& e : list.entries()) lines.push_back(e.text);
    return lines;
  }
  const std::vector<P> kFamily = {
      {"Smith", "John", "M", 1900, 1950},  // 1
      {"Adams", "Mary", "F", 0, 0},        // 2: no dates part
      {"Smith", "Anne", "F", 0, 1950},     // 3: only a death year
      {"Brown", "Carl", "M", 1880, 9999},  // 4: deceased, year unknown
  };
};

TEST_F(NameListTest, EachSortOrderBuildsItsLinesInItsOrder) {
  MakeFamily(kFamily);
  struct Case {
    int order;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {kSortById,
       {"    1 John Smith (1900-1950)", "    2 Mary Adams", "    3 Anne Smith (-1950)",
        "    4 Carl Brown (1880-9999)"}},
      // Equal surnames are ordered by given names.
      {kSortLastFirst,
       {"Adams, Mary [2]", "Brown, Carl (1880-9999) [4]", "Smith, Anne (-1950) [3]",
        "Smith, John (1900-1950) [1]"}},
      {kSortFirstLast,
       {"Anne Smith (-1950) [3]", "Carl Brown (1880-9999) [4]", "John Smith (1900-1950) [1]",
        "Mary Adams [2]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kSortOrderNames[c.order]);
    NameList& list = TheNameList();
    list.ChooseSortOrder(c.order);
    list.Build();
    EXPECT_EQ(Lines(list), c.lines);
    EXPECT_FALSE(RunState.familyFilesOpen);  // the build opened and closed the files
    EXPECT_TRUE(list.rebuilt());
  }
}

TEST_F(NameListTest, RelationshipTextsFollowTheBaseAndTheStyle) {
  MakeFamily(kFamily);
  // Entry n of the words: short form "sNN", long form "LNN".
  ReportRelations = {"34"};
  for (int n = 1; n <= 34; ++n) {
    std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
    ReportRelations.push_back(nn + "s" + nn + FixedText("L" + nn, 12));
  }
  RelationCodes = {0, 256, 0};  // person 1: one generation up (the father); 3 and 4 not covered
  struct Case {
    int16_t baseSet, style;
    std::string first, second;
  };
  const Case cases[] = {
      {kTrue, 1, "    1 John Smith (1900-1950) [L03]", "    2 Mary Adams"},
      {kTrue, 2, "    1 John Smith (1900-1950) [L03]", "    2 Mary Adams"},
      {kTrue, 4, "    1 John Smith (1900-1950)", "    2 Mary Adams"},   // None: no texts
      {kFalse, 1, "    1 John Smith (1900-1950)", "    2 Mary Adams"},  // no base
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("base " + std::to_string(c.baseSet) + " style " + std::to_string(c.style));
    BaseSet = c.baseSet;
    RelationStyle = c.style;
    RunState.relationshipRule = 12;
    TheNameList().Build();
    const auto lines = Lines(TheNameList());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], c.first);
    EXPECT_EQ(lines[1], c.second);
    if (RelationTextsWanted()) {
      EXPECT_EQ(RunState.relationshipRule, 12 + c.style - 1);  // the line-type bits kept
      EXPECT_EQ(RelationCodes.size(), 5u);                     // covers every person, values kept
      EXPECT_EQ(RelationCodes[1], 256);
    }
  }
  // The relationship part follows the number part; a person without a code has a blank text.
  BaseSet = kTrue;
  RelationStyle = 1;
  OpenFamilyFiles("READ");
  ReadPerson(1);
  EXPECT_EQ(NameListLine(1, kSortLastFirst, true), "Smith, John (1900-1950) [1] [L03]");
  EXPECT_EQ(RelationshipText(1), FixedText("L03", 15));
  EXPECT_EQ(RelationshipText(2), std::string(15, ' '));
  CloseFamilyFiles();
}

TEST_F(NameListTest, TheSelectListShowsMarkedPersonsAndKeepsItsOwnOrder) {
  MakeFamily(kFamily);
  SelectionMarks = {0, 0, 1, 0, 2};  // persons 2 (primary) and 4 (secondary)
  NameList& list = TheNameList();
  list.ChooseSortOrder(kSortLastFirst);  // the name list's order
  EXPECT_FALSE(list.Switch());           // to the select list, with its own order "ID Number"
  EXPECT_EQ(list.kind(), NameList::kSelected);
  EXPECT_EQ(list.Caption(), "KDRVLIST - Select List");
  EXPECT_EQ(list.sortOrder(), kSortById);
  list.Build();
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"    2 Mary Adams", "    4 Carl Brown (1880-9999)"}));
  list.ChooseSortOrder(kSortFirstLast);
  EXPECT_FALSE(list.Switch());  // back to the name list: "Last, First" again
  EXPECT_EQ(list.Caption(), "KDRVLIST - Name List");
  EXPECT_EQ(list.sortOrder(), kSortLastFirst);
  EXPECT_FALSE(list.Switch());
  EXPECT_EQ(list.sortOrder(), kSortFirstLast);
  // The same order on both sides: the switch says to build at once.
  list.ChooseSortOrder(kSortLastFirst);
  EXPECT_TRUE(list.Switch());
  EXPECT_EQ(SelectionMarks, (std::vector<int16_t>{0, 0, 1, 0, 2}));  // never written
}

TEST_F(NameListTest, TheCountIsReportedEveryHundredPersonsListed) {
  std::vector<P> many;
  for (int i = 0; i < 205; ++i) many.push_back({"Ingle", "Ivo", "M", 0, 0});
  MakeFamily(many);
  std::vector<int> counts;
  NameList& list = TheNameList();
  list.Build([&](int n) { counts.push_back(n); });
  EXPECT_EQ(counts, (std::vector<int>{100, 200}));
  // Right-aligned numbers keep number order: 9 before 10 before 100.
  EXPECT_EQ(list.entries()[8].person, 9);
  EXPECT_EQ(list.entries()[9].person, 10);
  EXPECT_EQ(list.entries()[99].person, 100);
  EXPECT_EQ(NameList::CountText(205), "  205");

  // In the select list only the persons listed count.
  SelectionMarks.assign(206, 0);
  for (int n = 2; n <= 205; n += 2) SelectionMarks[n] = 1;
  list.Switch();
  counts.clear();
  list.Build([&](int n) { counts.push_back(n); });
  EXPECT_EQ(counts, (std::vector<int>{50, 100}));  // after persons 100 and 200
  EXPECT_EQ(list.entries().size(), 102u);
}

TEST_F(NameListTest, ThePickerRebuildsOnlyWhenTheListIsIncomplete) {
  MakeFamily(kFamily);
  NameList& list = TheNameList();
  RunState.marriedNames = -1;
  EXPECT_TRUE(list.BeginPick(3));
  EXPECT_EQ(RunState.marriedNames, 0);  // the list shows birth surnames
  EXPECT_EQ(list.rememberedPerson(), 3);
  EXPECT_EQ(list.Build(), 2);           // the remembered person's entry
  EXPECT_EQ(list.PickSelection(3), 2);
  EXPECT_EQ(list.PickSelection(0), -1);
  EXPECT_EQ(AnswerKey, 0);

  // A click on a line ends the pick with that person.
  EXPECT_TRUE(list.EntryChosen());
  EXPECT_EQ(list.EndPick(3, 1), 2);
  EXPECT_EQ(AnswerKey, kKeyEnter);
  EXPECT_EQ(list.rememberedPerson(), 2);

  // Every person listed: the next pick shows the list as it is.
  EXPECT_FALSE(list.BeginPick(0));
  EXPECT_EQ(AnswerKey, kKeyEsc);
  list.Cancel();
  EXPECT_EQ(list.EndPick(4, 0), 4);  // cancelled: the caller's number unchanged
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_FALSE(list.BeginPick(0));
  EXPECT_EQ(list.EndPick(4, -1), 4);  // no entry selected counts as a cancel
  EXPECT_EQ(AnswerKey, kKeyEsc);

  // A select list is rebuilt for every pick unless every person is selected.
  SelectionMarks = {0, 1, 0, 0, 0};
  list.Switch();
  list.Build();
  EXPECT_TRUE(list.BeginPick(0));
  SelectionMarks = {0, 1, 1, 1, 1};
  list.Build();
  EXPECT_FALSE(list.BeginPick(0));
}

TEST_F(NameListTest, ShowNamesRebuildsAStaleOrIncompleteList) {
  MakeFamily(kFamily);
  NameList& list = TheNameList();
  EXPECT_TRUE(list.BeginShow(0));
  EXPECT_FALSE(list.picker());
  list.Build();
  list.EndShow();
  EXPECT_FALSE(list.BeginShow(0));
  NameListStale = kTrue;
  EXPECT_TRUE(list.BeginShow(0));
  list.EndShow();
  EXPECT_EQ(NameListStale, 0);
  // Below 0: the select list, cleared.
  EXPECT_TRUE(list.BeginShow(-1));
  EXPECT_EQ(list.kind(), NameList::kSelected);
  EXPECT_TRUE(list.entries().empty());
  // In list mode a changed entry ends nothing.
  EXPECT_FALSE(list.EntryChosen());
}

}  // namespace
}  // namespace zodada
