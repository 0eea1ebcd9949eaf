// The children form's logic on a small family built in the test: the lines and their columns,
// the lists of a person and of a couple, the slot table, move mode with the Up and Down keys,
// the new order written to both parents' chains, and damaged chains that change nothing.
#include "entry/children_list.h"

#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/chain_links.h"
#include "core/config.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "support/family_check.h"
#include "support/family_fixture.h"

namespace zodada::testing {
namespace {

// The tests hand these key codes straight to KeyDown, so the list's move logic runs without a
// window.
constexpr int kUp = 38, kDown = 40;

// Each test starts from three childless people and closed family files, so it opens the files for
// writing before it adds children. The helpers read records into the shared Person, which then
// holds whichever record was read last. A test that wants to change a record must therefore read
// it again first.
class ChildrenListTest : public FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    Config.dateFormat = "0";
    CreateFamily();
    OpenForWriting();
    father = AddPerson("Smith", 1920, 101);
    mother = AddPerson("Jones", 1922, 202);
    other = AddPerson("Brown", 1925, 303);
    CloseFamilyFiles();
  }

  // A child linked into its parents' chains in birth order, as the person form saves it.
  int16_t Child(const char* given, int16_t year, int16_t f, int16_t m, int16_t death = 0) {
    // The 101 is a month and day, the first of January, which the child's line later prints as
    // 01-01.
    const int16_t c = AddPerson("Smith", year, 101);
    ReadPerson(c);
    Person.givenNames = FixedText(given, 30);
    Person.deathYear = death;
    WritePerson();
    // Linking comes after the record is written. A parent of 0 leaves that side unlinked, as in
    // the test with twelve children of one father.
    SetParents(c, f, m);
    return c;
  }

  // Follows one parent's chain from firstChild and leaves Person on the last record read. It
  // returns the children in stored order, or nothing for a person without children.
  std::vector<int16_t> ChainOf(int16_t p) {
    std::vector<int16_t> out;
    ReadPerson(p);
    int16_t c = Person.firstChild;
    // The guard ends the walk after 50 children, so a chain that loops back cannot hang the test.
    for (int guard = 0; c != 0 && guard < 50; ++guard) {
      out.push_back(c);
      ReadPerson(c);
      // A child's record carries two next links, one for each parent's chain. Which one to follow
      // depends on whether p is that child's father, and this is tested anew for each child.
      c = Person.father == p ? Person.nextChildOfFather : Person.nextChildOfMother;
    }
    return out;
  }

  void ExpectSound(const std::string& what) {
    EXPECT_EQ(FamilyProblems(), std::vector<std::string>{}) << what;
  }

  // Selects entry `index`, presses "Move Child", the keys, and `finish` (0 Save Move, 2 Cancel).
  void Move(ChildrenList& list, int index, std::vector<int> keys, int finish = 0) {
    // The selection is set directly, in place of a click on the line. Button 1 must come before
    // the keys, because it turns on move mode.
    list.selected = index;
    list.ButtonClicked(1);
    // A failed assertion here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(list.moveMode);
    for (int key : keys) list.KeyDown(key);
    list.ButtonClicked(finish);
  }

  int16_t father = 0, mother = 0, other = 0;
};

TEST_F(ChildrenListTest, TheLinesAndTheirColumns) {
  OpenForWriting();
  // The given names have 32 characters, more than a line has room for. The expected line ends
  // after the first 29 and a closing blank.
  const int16_t c = Child("Maximilian Alexander Bartholomew", 1950, father, mother);
  ReadPerson(c);
  Person.certainty = ApplyCertaintyMark("FID", "*");
  Person.gender = "M";
  WritePerson();
  ReadPerson(c);
  const std::string expected =
      " 1     4     1*    2   M  01-01-1950  00-00-0000   76  Maximilian Alexander Bartholo ";
  EXPECT_EQ(ChildLine(1), expected);
  EXPECT_EQ(ChildLine(1).size(), 85u);
  struct Case {
    const char* what;
    int16_t birthYear, deathYear;
    const char* age;
  };
  for (Case k : {Case{"dead, year unknown", 1950, 9999, "  ??"}, Case{"no birth year", 0, 0, "  ??"},
                 Case{"died at 30", 1950, 1980, "  30"}, Case{"living", 1950, 0, "  76"},
                 Case{"died before birth", 1950, 1940, "   0"}}) {
    // The cases change only the shared Person, which ChildLine formats, and nothing is written to
    // the file.
    Person.birthYear = k.birthYear;
    Person.deathYear = k.deathYear;
    // The death falls on the same month and day as the birth, so 1980 less 1950 is a full 30
    // years.
    Person.deathMonthDay = k.deathYear != 0 ? 101 : 0;
    // The age fills four columns, 49 to 52 counted from 0.
    EXPECT_EQ(ChildLine(1).substr(49, 4), k.age) << k.what;
  }
}

TEST_F(ChildrenListTest, APersonsListAndACouplesList) {
  OpenForWriting();
  const int16_t a = Child("Anne", 1945, father, mother);
  // Bert has another mother, so he belongs in the father's list but not in the couple's.
  const int16_t b = Child("Bert", 1947, father, other);
  const int16_t c = Child("Carl", 1950, father, mother);
  ChildrenList list;
  list.ShowCHILDREN(father, 0, 2);
  EXPECT_EQ(AnswerKey, kKeyEsc);
  // The list stands one level below the caller's: 2 is passed in and 3 is kept.
  EXPECT_EQ(list.level, 3);
  EXPECT_EQ(list.itemData, (std::vector<int16_t>{a, b, c}));
  EXPECT_EQ(list.entries[0].substr(0, 2), " 1");
  ChildrenList couple;
  couple.ShowCHILDREN(father, mother, 0);
  EXPECT_EQ(couple.itemData, (std::vector<int16_t>{a, c}));
  // Lines are numbered within the list shown, so Carl is 2 here although he is the father's third
  // child.
  EXPECT_EQ(couple.entries[1].substr(0, 2), " 2");
  // A first parent of 0 lists the second parent's chain.
  ChildrenList mothers;
  mothers.ShowCHILDREN(0, mother, 0);
  EXPECT_EQ(mothers.itemData, (std::vector<int16_t>{a, c}));
  // Shown again while it holds lines: no new build.
  ReadPerson(a);
  list.ShowCHILDREN(other, 0, 0);
  EXPECT_EQ(list.itemData, (std::vector<int16_t>{a, b, c}));
}

TEST_F(ChildrenListTest, NoChildrenAndAGrowingTable) {
  OpenForWriting();
  ChildrenList list;
  // The answer is queued before the call, ready for the message that a person without children
  // brings up.
  user.AnswerKey(kKeyEnter);
  list.ShowCHILDREN(other, 0, 0);
  EXPECT_EQ(ShownIds().back(), "UPDTM018");
  EXPECT_TRUE(list.entries.empty());
  for (int i = 0; i < 12; ++i) Child("Kid", static_cast<int16_t>(1950 + i), father, 0);
  list.BuildChildLIST(father, 0);
  EXPECT_EQ(list.entries.size(), 12u);
  // The table grows in advance of need: twelve children leave it at size 15, while lines ends at
  // the last slot used.
  EXPECT_EQ(list.tableSize, 15);
  EXPECT_EQ(list.lines.size(), 13u);  // slots 1 to 12
  EXPECT_EQ(list.firstSlot, 1);
  EXPECT_EQ(list.lastSlot, 12);
}

TEST_F(ChildrenListTest, MovingTheThirdOfFourUpTwiceMakesItTheFirst) {
  OpenForWriting();
  const int16_t a = Child("Anne", 1940, father, mother), b = Child("Bert", 1942, father, mother);
  const int16_t c = Child("Carl", 1944, father, mother), d = Child("Dora", 1946, father, mother);
  struct Case {
    const char* what;
    int16_t pid2;
    bool motherChanges;
  };
  // The first case reorders both chains, so each round begins by unlinking and relinking all four
  // children. Otherwise the second case would start from Carl, Anne, Bert, Dora.
  for (Case k : {Case{"a couple's list", mother, true}, Case{"the father's list", 0, false}}) {
    // Back to birth order.
    for (int16_t ch : {a, b, c, d}) {
      ReadPerson(ch);
      PersonCopy = Person;
      for (int16_t g : {father, mother}) {
        ReadPerson(ch);
        LinkChild("REM", g);
      }
      ReadPerson(ch);
      Person.father = father;
      Person.mother = mother;
      PersonCopy = Person;
      LinkChild("ADD", father);
      LinkChild("ADD", mother);
      // The child is taken back from PersonCopy before it is written, so that the stored record
      // carries the links just made.
      Person = PersonCopy;
      WritePerson();
    }
    ASSERT_EQ(ChainOf(father), (std::vector<int16_t>{a, b, c, d}));
    ChildrenList list;
    list.ShowCHILDREN(father, k.pid2, 0);
    // Carl goes from index 2 to 0: Anne, Carl, Bert, Dora after the first key, then Carl, Anne,
    // Bert, Dora.
    Move(list, 2, {kUp, kUp});
    EXPECT_EQ(ChainOf(father), (std::vector<int16_t>{c, a, b, d})) << k.what;
    const std::vector<int16_t> moved = {c, a, b, d}, kept = {a, b, c, d};
    // A move in the father's own list leaves the mother's chain as it was, even though all four
    // are her children too.
    EXPECT_EQ(ChainOf(mother), k.motherChanges ? moved : kept) << k.what;
    EXPECT_EQ(list.itemData, (std::vector<int16_t>{c, a, b, d})) << k.what;
    EXPECT_EQ(list.selected, 0) << k.what;
    EXPECT_FALSE(list.moveMode);
    EXPECT_EQ(list.captions[0], "Select Child");
    ReadPerson(c);
    EXPECT_EQ(Person.father, father);
    EXPECT_EQ(Person.mother, mother);
    ExpectSound(k.what);
  }
}

TEST_F(ChildrenListTest, MovesThatWriteNothing) {
  OpenForWriting();
  const int16_t a = Child("Anne", 1940, father, mother), b = Child("Bert", 1942, father, mother);
  const int16_t c = Child("Carl", 1944, father, mother);
  CloseFamilyFiles();
  // The files are closed before their bytes are read, here and at the end, so both readings are of
  // finished files.
  const std::string before = Bytes(1);
  OpenForWriting();
  ChildrenList list;
  list.ShowCHILDREN(father, mother, 0);
  // Cancel after moving; Save Move without a key; Up on the first, Down on the last.
  Move(list, 2, {kUp}, 2);
  EXPECT_EQ(list.selected, 2);
  EXPECT_EQ(list.itemData, (std::vector<int16_t>{a, b, c}));
  Move(list, 1, {});
  Move(list, 0, {kUp});
  Move(list, 2, {kDown});
  EXPECT_EQ(list.itemData, (std::vector<int16_t>{a, b, c}));
  CloseFamilyFiles();
  EXPECT_EQ(Bytes(1), before);
}

TEST_F(ChildrenListTest, ADamagedChainMovesNothingAndTheListIsShownAsStored) {
  OpenForWriting();
  const int16_t a = Child("Anne", 1940, father, mother), b = Child("Bert", 1942, father, mother);
  const int16_t c = Child("Carl", 1944, father, mother);
  // Bert is missing from the mother's chain: Anne links past him.
  ReadPerson(a);
  // The father's chain still runs Anne, Bert, Carl, while the mother's now runs Anne, Carl. Bert's
  // own record still names both parents, so the couple's list shows him.
  Person.nextChildOfMother = c;
  WritePerson();
  CloseFamilyFiles();
  const std::string before = Bytes(1);
  OpenForWriting();
  ChildrenList list;
  list.ShowCHILDREN(father, mother, 0);
  ASSERT_EQ(list.itemData, (std::vector<int16_t>{a, b, c}));
  user.AnswerKey(kKeyEnter);
  Move(list, 0, {kDown});  // Anne after Bert: Bert must precede her in both chains
  EXPECT_EQ(ShownIds().back(), "UPDTM036");
  EXPECT_EQ(list.itemData, (std::vector<int16_t>{a, b, c}));
  EXPECT_EQ(list.selected, 0);
  CloseFamilyFiles();
  // The father's chain was intact, yet it is not rewritten either: a move changes both chains or
  // neither.
  EXPECT_EQ(Bytes(1), before);

  // A looping chain: the message, and the list keeps what was read.
  OpenForWriting();
  ReadPerson(c);
  // Carl now links back to Anne, so the father's chain runs Anne, Bert, Carl, Anne without an end.
  Person.nextChildOfFather = a;
  WritePerson();
  ChildrenList looping;
  user.AnswerKey(kKeyEnter);
  looping.ShowCHILDREN(father, 0, 0);
  EXPECT_EQ(ShownIds().back(), "XXXXM058");
  EXPECT_GE(looping.entries.size(), 3u);
}

TEST_F(ChildrenListTest, PickingAChild) {
  OpenForWriting();
  const int16_t a = Child("Anne", 1940, father, mother);
  ChildrenList list;
  list.ShowCHILDREN(father, 0, 1);
  struct Case {
    int index, selected;
    ChildrenRequest request;
  };
  user.AnswerKey(kKeyEnter);
  user.AnswerKey(kKeyEnter);
  // Without a selection, buttons 0 and 1 each show a message, which uses up the two queued
  // answers, and button 2 closes. With a line selected, button 2 picks the child just as button 0
  // does.
  for (Case k : {Case{0, -1, ChildrenRequest::None}, Case{1, -1, ChildrenRequest::None},
                 Case{2, -1, ChildrenRequest::Close}, Case{0, 0, ChildrenRequest::SelectChild},
                 Case{2, 0, ChildrenRequest::SelectChild}}) {
    list.selected = k.selected;
    EXPECT_EQ(list.ButtonClicked(k.index), k.request) << k.index << " " << k.selected;
  }
  EXPECT_EQ(list.pickedChild, a);
  list.selected = 0;
  EXPECT_EQ(list.DoubleClicked(), ChildrenRequest::SelectChild);
  const std::vector<std::string> ids = ShownIds();
  EXPECT_EQ(ids[ids.size() - 2], "First Click on Child to Select...");
  EXPECT_EQ(ids.back(), "First Click on Child to be Moved...");
}

TEST_F(ChildrenListTest, PersonNumbersAboveAndBelow10000MoveAlike) {
  OpenForWriting();
  while (PersonCount() < 10000) AppendPerson();
  // The children now get five-digit numbers while their parents keep low ones, so each chain mixes
  // both.
  const int16_t a = Child("Anne", 1940, father, mother), b = Child("Bert", 1942, father, mother);
  const int16_t small = Child("Carl", 1944, father, mother);
  ASSERT_GT(a, 9999);
  ChildrenList list;
  list.ShowCHILDREN(father, mother, 0);
  ASSERT_EQ(list.itemData, (std::vector<int16_t>{a, b, small}));
  EXPECT_EQ(list.entries[0].substr(3, 5), std::to_string(a));
  // Anne passes Bert and then Carl. The second move takes her from index 2 back to 1, and checking
  // the mother's chain there shows that both chains follow.
  Move(list, 0, {kDown, kDown});
  EXPECT_EQ(ChainOf(father), (std::vector<int16_t>{b, small, a}));
  Move(list, 2, {kUp});
  EXPECT_EQ(ChainOf(mother), (std::vector<int16_t>{b, a, small}));
}

}  // namespace
}  // namespace zodada::testing
