// The relationship calculator's logic over small families built here: the common ancestors
// found, in their order, with their levels, lineage numbers and wording; the line types and
// rules; the steps through the results; links out of range and persons who are their own
// ancestors.
#include "entry/relationship_calculator.h"

#include <fstream>
#include <gtest/gtest.h>

#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/main_state.h"
#include "entry/name_list.h"
#include "core/report_definitions.h"
#include "support/family_fixture.h"

namespace zodada::testing {
namespace {

// The persons of the test family: number, name, gender, father, mother (links may point ahead).
struct Member {
  int16_t number;
  const char* name;
  const char* gender;
  int16_t father, mother;
};
// 1 and 2 a couple with children 3 (married to 4) and 5 (married to 6); 7 and 8 the children of
// 3 and 4, 13 the child of 3 and 12; 9 the child of 6 and 5, 10 his daughter, 11 her son; 14 a
// stranger. 20 and 21 a couple with children 22, 23 and 24; 27 (son of 22) and 28 (daughter of
// 23) are cousins whose son is 29. 30 has links out of range; 31 is his own father; 32 and 33
// are each other's fathers.
constexpr Member kFamily[] = {
    {1, "Gran Pa", "M", 0, 0},   {2, "Gran Ma", "F", 0, 0},   {3, "Fa", "M", 1, 2},       {4, "Mo", "F", 0, 0},
    {5, "Aunt", "F", 1, 2},      {6, "Uncle", "M", 0, 0},     {7, "Me", "M", 3, 4},       {8, "Sis", "F", 3, 4},
    {9, "Cousin", "M", 6, 5},    {10, "Cousin Child", "F", 9, 0}, {11, "Cousin Grandchild", "M", 0, 10},
    {12, "Step Mo", "F", 0, 0},  {13, "Half", "M", 3, 12},    {14, "Stranger", "M", 0, 0},
    {15, "Spare", "M", 0, 0},    {16, "Spare", "M", 0, 0},    {17, "Spare", "M", 0, 0},   {18, "Spare", "M", 0, 0},
    {19, "Spare", "M", 0, 0},    {20, "Adam", "M", 0, 0},     {21, "Wilma", "F", 0, 0},   {22, "Bert", "M", 20, 21},
    {23, "Cora", "F", 20, 21},   {24, "Fred", "M", 20, 21},   {25, "Bella", "F", 0, 0},   {26, "Carl", "M", 0, 0},
    {27, "Dirk", "M", 22, 25},   {28, "Edna", "F", 26, 23},   {29, "Paul", "M", 27, 28},
    {30, "Lost", "M", 9999, -5}, {31, "Loop", "M", 31, 0},    {32, "Ring", "M", 33, 0},   {33, "Ring", "M", 32, 0},
};

// One result as the boxes show it.
struct Shown {
  int16_t ancestor;
  const char* wording;
  const char* rgl;
  const char* agl1;
  const char* lineage1;
  const char* agl2;
  const char* lineage2;
};

class RelationshipCalculatorTest : public FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    GenderLetters = {"", "M", "F"};
    ReportMonths = {"14", "00   ", "01Jan", "02Feb", "03Mar", "04Apr", "05May", "06Jun",
                    "07Jul", "08Aug", "09Sep", "10Oct", "11Nov", "12Dec", "13Dcd"};
    LoadShippedRelationWords();
    CreateFamily();
    OpenForWriting();
    for (const Member& m : kFamily) ASSERT_EQ(AddPerson(""), m.number);
    for (const Member& m : kFamily) {
      ReadPerson(m.number);
      Person.givenNames = FixedText(m.name, 30);
      Person.gender = m.gender;
      Person.father = m.father;
      Person.mother = m.mother;
      if (m.number == 1) {
        Person.birthYear = 1901;
        Person.birthMonthDay = 305;
        Person.deathYear = 1970;
        Person.deathMonthDay = 1224;
      }
      WritePerson();
    }
    CloseFamilyFiles();
  }
  void TearDown() override {
    ReportMonths.clear();
    FamilyFileTest::TearDown();
  }
  // The words of the shipped RELCODES table, by code.
  static void LoadShippedRelationWords() {
    std::ifstream in(std::string(ZODADA_SOURCE_DIR) + "/data/tables/RELCODES.txt");
    RelCodeTexts.assign(1, std::string());
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      const size_t code = static_cast<size_t>(std::stoi(line.substr(0, 2)));
      if (RelCodeTexts.size() <= code) RelCodeTexts.resize(code + 1);
      RelCodeTexts[code] = RTrim(line);
    }
  }

  // Every result for persons one and two with line type `type`, through "FIRST" and "NEXT".
  std::vector<Shown> Results(int16_t one, int16_t two, int type = 0) {
    calc.RelCALC(one);
    calc.ChooseType(type);
    calc.ChoosePerson(1, std::to_string(two));
    std::vector<Shown> all;
    calc.CalcREL("FIRST");
    for (int guard = 0; calc.shown() > static_cast<int>(all.size()) && guard < 100; ++guard) {
      all.push_back(Current());
      calc.CalcREL("NEXT");
    }
    return all;
  }
  Shown Current() {
    texts.push_back(calc.values);
    const auto& v = texts.back();
    return Shown{static_cast<int16_t>(std::stoi(v[5])), v[3].c_str(), v[4].c_str(), v[9].c_str(),
                 v[10].c_str(), v[11].c_str(), v[12].c_str()};
  }
  static void ExpectResults(const std::vector<Shown>& got, const std::vector<Shown>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
      const std::string at = what + " result " + std::to_string(i + 1);
      EXPECT_EQ(got[i].ancestor, want[i].ancestor) << at;
      EXPECT_EQ(RTrim(got[i].wording), want[i].wording) << at;
      EXPECT_STREQ(got[i].rgl, want[i].rgl) << at;
      EXPECT_STREQ(got[i].agl1, want[i].agl1) << at;
      EXPECT_STREQ(got[i].lineage1, want[i].lineage1) << at;
      EXPECT_STREQ(got[i].agl2, want[i].agl2) << at;
      EXPECT_STREQ(got[i].lineage2, want[i].lineage2) << at;
    }
  }

  RelationshipCalculator calc;
  std::deque<std::array<std::string, kRelCalcValues>> texts;
};

TEST_F(RelationshipCalculatorTest, CommonAncestorsInTheirOrder) {
  struct Case {
    const char* what;
    int16_t one, two;
    int type;
    std::vector<Shown> results;
  };
  const Case cases[] = {
      {"person 2 the grandfather of person 1", 7, 1, 0, {{1, "Grand Father", "-2", "-2", " 4", " 0", " 1"}}},
      {"person 1 the grandfather of person 2", 1, 7, 0, {{1, "Grand Son", " 2", " 0", " 1", "-2", " 4"}}},
      {"the same person twice", 7, 7, 0, {{7, "Self", " 0", " 0", " 1", " 0", " 1"}}},
      {"full siblings", 7, 8, 0,
       {{3, "Sister", " 0", "-1", " 2", "-1", " 2"}, {4, "Sister", " 0", "-1", " 3", "-1", " 3"}}},
      {"full siblings, fathers only", 7, 8, 2, {{3, "Sister", " 0", "-1", " 2", "-1", " 2"}}},
      {"full siblings, mothers only", 7, 8, 1, {{4, "Sister", " 0", "-1", " 3", "-1", " 3"}}},
      {"half-siblings", 7, 13, 0, {{3, "Brother", " 0", "-1", " 2", "-1", " 2"}}},
      {"first cousins", 7, 9, 0,
       {{1, "1 Cousin", " 0", "-2", " 4", "-2", " 6"}, {2, "1 Cousin", " 0", "-2", " 5", "-2", " 7"}}},
      {"first cousins, fathers only: the cousin's line runs through his mother", 7, 9, 2, {}},
      {"first cousin once removed", 7, 10, 0,
       {{1, "1 Cousin 1 Removed", " 1", "-2", " 4", "-3", " 10"}, {2, "1 Cousin 1 Removed", " 1", "-2", " 5", "-3", " 11"}}},
      {"first cousin twice removed", 7, 11, 0,
       {{1, "1 Cousin 2 Removed", " 2", "-2", " 4", "-4", " 26"}, {2, "1 Cousin 2 Removed", " 2", "-2", " 5", "-4", " 27"}}},
      {"the other way round", 11, 7, 0,
       {{1, "1 Cousin 2 Removed", "-2", "-4", " 26", "-2", " 4"}, {2, "1 Cousin 2 Removed", "-2", "-4", " 27", "-2", " 5"}}},
      {"an uncle by marriage is no relative", 7, 6, 0, {}},
      {"unrelated persons", 7, 14, 0, {}},
      // Paul's parents are cousins: his great-grandparents Adam and Wilma are reached through
      // both of them, one result for each line.
      {"a couple reached through two lines", 24, 29, 0,
       {{20, "Grand Nephew", " 2", "-1", " 2", "-3", " 8"}, {21, "Grand Nephew", " 2", "-1", " 3", "-3", " 9"},
        {20, "Grand Nephew", " 2", "-1", " 2", "-3", " 14"}, {21, "Grand Nephew", " 2", "-1", " 3", "-3", " 15"}}},
      // From Paul's side the couple is ancestral through two children; his set keeps the first.
      {"pedigree collapse on person 1's side", 29, 24, 0,
       {{20, "Grand Uncle", "-2", "-3", " 8", "-1", " 2"}, {21, "Grand Uncle", "-2", "-3", " 9", "-1", " 3"}}},
      {"links out of range are no parents", 30, 7, 0, {}},
      {"links out of range as person 2", 7, 30, 0, {}},
      {"a person who is his own father", 31, 31, 0, {{31, "Self", " 0", " 0", " 1", " 0", " 1"}}},
      {"his own father and a stranger", 31, 14, 0, {}},
      {"two persons who are each other's fathers", 32, 33, 0, {{33, "Father", "-1", "-1", " 2", " 0", " 1"}}},
      {"a ring and an outsider", 7, 32, 0, {}},
  };
  for (const Case& c : cases) ExpectResults(Results(c.one, c.two, c.type), c.results, c.what);
}

TEST_F(RelationshipCalculatorTest, TheBoxesOfAResultAndOfNothingFound) {
  Results(7, 9);
  calc.CalcREL("FIRST");
  EXPECT_EQ(calc.rid[0], "7");
  EXPECT_EQ(calc.values[0], "Me");
  EXPECT_EQ(calc.values[1], "Cousin");
  EXPECT_EQ(calc.values[2], "1");
  EXPECT_EQ(calc.values[5], "1");
  EXPECT_EQ(calc.values[6], "Gran Pa");
  EXPECT_EQ(RTrim(calc.values[7]), "5 Mar 1901");
  EXPECT_EQ(RTrim(calc.values[8]), "24 Dec 1970");

  calc.ChoosePerson(1, "14");
  for (size_t i = 2; i < calc.values.size(); ++i) EXPECT_EQ(calc.values[i], "") << i;
  calc.CalcREL("FIRST");
  EXPECT_EQ(RTrim(calc.values[3]), "Not Related");
  for (size_t i : {2u, 4u, 5u, 6u, 9u, 10u, 12u}) EXPECT_EQ(calc.values[i], "") << i;
  calc.CalcREL("NEXT");
  calc.CalcREL("LAST");
  EXPECT_EQ(calc.shown(), 0);
}

TEST_F(RelationshipCalculatorTest, StepsThroughTheResults) {
  Results(24, 29);  // four results
  calc.ChoosePerson(1, "29");
  calc.CalcREL("NEXT");  // nothing shown yet: the first
  EXPECT_EQ(calc.shown(), 1);
  EXPECT_EQ(calc.results().size(), 1u);  // the search pauses at each result
  calc.CalcREL("PREV");
  EXPECT_EQ(calc.shown(), 1);
  calc.CalcREL("LAST");
  EXPECT_EQ(calc.shown(), 4);
  EXPECT_TRUE(calc.exhausted());
  calc.CalcREL("NEXT");
  EXPECT_EQ(calc.shown(), 4);
  calc.CalcREL("PREV");
  calc.CalcREL("PREV");
  EXPECT_EQ(calc.shown(), 2);
  EXPECT_EQ(calc.values[2], "2");
  calc.CalcREL("FIRST");
  EXPECT_EQ(calc.shown(), 1);
  calc.CalcREL("NEXT");
  EXPECT_EQ(calc.shown(), 2);
  // Person 2 an ancestor of person 1: one result and nothing more.
  calc.ChoosePerson(0, "7");
  calc.ChoosePerson(1, "1");
  calc.CalcREL("FIRST");
  calc.CalcREL("NEXT");
  calc.CalcREL("LAST");
  EXPECT_EQ(calc.shown(), 1);
  EXPECT_EQ(calc.results().size(), 1u);
}

TEST_F(RelationshipCalculatorTest, TheListsWriteTheRuleWordAndTheTypeSearchesAgain) {
  RunState.relationshipRule = 2 | (1 << 2);  // latin, mothers only
  calc.RelCALC(7);
  EXPECT_EQ(calc.rule, 2);
  EXPECT_EQ(calc.type, 1);
  calc.ChooseRule(0);
  calc.ChooseType(0);
  calc.ChoosePerson(1, "10");
  calc.CalcREL("FIRST");
  EXPECT_EQ(RTrim(calc.values[3]), "1 Cousin 1 Removed");
  calc.ChooseRule(1);  // civil: rewording only
  EXPECT_EQ(RunState.relationshipRule, 1);
  EXPECT_EQ(RTrim(calc.values[3]), "2 Cousin");
  EXPECT_EQ(calc.results().size(), 1u);
  calc.ChooseType(2);  // fathers only: searched again at once, and person 10's father line ends at 6
  EXPECT_EQ(RunState.relationshipRule, 1 | 8);
  EXPECT_EQ(calc.shown(), 0);
  EXPECT_EQ(RTrim(calc.values[3]), "Not Related");
  calc.ChooseType(1);  // mothers only: 10 has no mother
  EXPECT_EQ(calc.shown(), 0);
  calc.ChooseType(0);
  EXPECT_EQ(calc.shown(), 1);
  EXPECT_EQ(calc.values[5], "1");
  EXPECT_EQ(RunState.relationshipRule, 1);
}

TEST_F(RelationshipCalculatorTest, PersonNumbersOutOfRangeAreNotTaken) {
  calc.RelCALC(7);
  calc.ChoosePerson(1, "8");
  calc.CalcREL("FIRST");
  for (const char* text : {"0", "-3", "34", "32768", "99999", "", "x"}) {
    calc.ChoosePerson(1, text);
    EXPECT_EQ(calc.values[1], "") << text;
    EXPECT_EQ(calc.person2, 8) << text;   // nothing else changes
    EXPECT_EQ(calc.values[5], "3") << text;
  }
  calc.ChoosePerson(1, "08.7");
  EXPECT_EQ(calc.rid[1], "8");
  EXPECT_EQ(calc.values[1], "Sis");
  calc.RelCALC(0);
  EXPECT_EQ(calc.person1, 0);
  EXPECT_EQ(calc.rid[0], "");
  calc.ChoosePerson(1, "8");
  calc.CalcREL("FIRST");  // no person 1: nothing
  EXPECT_EQ(calc.values[3], "");
}

TEST_F(RelationshipCalculatorTest, PersonsAddedWhileTheCalculatorIsOpenAreFound) {
  OpenForWriting();
  calc.RelCALC(7);
  calc.ChoosePerson(1, "8");
  calc.CalcREL("FIRST");
  const int16_t late = AddPerson("Late", 0, 0, 3, 4);
  calc.ChoosePerson(1, std::to_string(late));
  calc.CalcREL("LAST");
  EXPECT_EQ(calc.results().size(), 2u);
  EXPECT_EQ(calc.values[5], "4");
}

TEST_F(RelationshipCalculatorTest, ThePickerFillsTheBoxAndKeepsTheCalculatorsRule) {
  calc.RelCALC(7);
  calc.ChooseRule(2);
  user.AnswerModal(ModalResult{kTrue, kKeyEsc, "", {"3"}});
  calc.PickPerson(1);
  EXPECT_EQ(calc.rid[1], "");
  EXPECT_EQ(user.shown().back().kind, "modal");
  EXPECT_EQ(user.shown().back().text, "frmKDRVList.SelectName");
  // The name list words its lines by the main window's style and writes that into the rule
  // word; the line type stays, and the calculator's own rule comes back after the pick.
  BaseSet = kTrue;
  RelationStyle = 1;
  calc.ChooseType(2);
  NameList list;
  list.Build();
  EXPECT_EQ(RunState.relationshipRule, 0 | 8);
  user.AnswerModal(ModalResult{kTrue, kKeyEnter, "", {"8"}});
  calc.PickPerson(1);
  EXPECT_EQ(calc.rid[1], "8");
  EXPECT_EQ(calc.values[1], "Sis");
  EXPECT_EQ(RunState.relationshipRule, 2 | 8);
  calc.CalcREL("FIRST");
  EXPECT_EQ(calc.values[5], "3");
}

}  // namespace
}  // namespace zodada::testing
