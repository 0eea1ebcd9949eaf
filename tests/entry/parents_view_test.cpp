// The parents window's logic on a small family built in the test: a missing father, a father
// whose child chain is empty, the places of long and short place records, and the level.
#include "entry/parents_view.h"

#include <gtest/gtest.h>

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

// Fixture with a father, a mother and their child. Only the mother's record is given a first
// child, so the father's chain stays empty although the child names him. The files are closed at
// the end of SetUp, so the window has to open them itself.
class ParentsViewTest : public FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    Config.dateFormat = "0";
    CreateFamily(false, true);
    OpenForWriting();
    father = AddPerson("Smith", 1920, 101);
    mother = AddPerson("Jones", 1922, 202);
    child = AddPerson("Smith", 1950, 303, father, mother);
    SetPlaces(father, "Harrowmere", "Infirmary of Lower Brackenford, Westmoor");
    SetPlaces(mother, "Tolbury", "Kellsby");
    ReadPerson(mother);
    Person.firstChild = child;
    Person.givenNames = FixedText("Hester May", 30);
    WritePerson();
    CloseFamilyFiles();
  }
  void SetPlaces(int16_t n, const char* birth, const char* death) {
    ReadPerson(n);
    BirthPlaceEdit = DeathPlaceEdit = std::string(41, ' ');
    BirthPlace = FixedText(birth, 41);
    DeathPlace = FixedText(death, 41);
    int16_t first = Person.firstPlaceNames;
    // SavePlaceNames sets `first` to the start of the place chain. The person is read again before
    // the pointer is stored, so that it goes into record n whatever the shared buffer held after
    // the save.
    SavePlaceNames(first, 1, n);
    ReadPerson(n);
    Person.firstPlaceNames = first;
    WritePerson();
  }
  int16_t father = 0, mother = 0, child = 0;
};

TEST_F(ParentsViewTest, OnlyAMotherRecorded) {
  ParentsView view;
  ASSERT_TRUE(view.ViewPARENTS(0, mother, 2));
  // The level is one less than the number passed in: 2 gives 1 here, and 0 gives -1 in the next
  // test.
  EXPECT_EQ(view.level, 1);
  EXPECT_EQ(view.FIData, (std::array<std::string, 8>{}));
  EXPECT_FALSE(view.buttons[1].enabled);
  EXPECT_TRUE(view.buttons[2].bold);
  EXPECT_TRUE(view.buttons[3].bold);  // the mother has a first child
  EXPECT_EQ(view.MIData[0], " 2");
  EXPECT_EQ(view.MIData[1], "Hester May");
  EXPECT_EQ(view.MIData[2], "Jones");
  // The month and day 202 given to AddPerson are shown as 02-02.
  EXPECT_EQ(view.MIData[4], "02-02-1922");
  EXPECT_EQ(view.MIData[5], "Tolbury");
  EXPECT_EQ(view.MIData[7], "Kellsby");
  EXPECT_EQ(view.MIData[3], AgeText(202, 1922, 0, 0));
}

TEST_F(ParentsViewTest, BothParentsAndAFatherWithoutChildrenInHisChain) {
  ParentsView view;
  ASSERT_TRUE(view.ViewPARENTS(father, mother, 0));
  EXPECT_EQ(view.level, -1);
  EXPECT_TRUE(view.buttons[1].bold && view.buttons[1].enabled);
  // When there is a father, his chain decides this button. The mother's first child does not make
  // it bold.
  EXPECT_FALSE(view.buttons[3].bold);  // the father's chain is empty
  EXPECT_TRUE(view.buttons[3].enabled);
  EXPECT_EQ(view.FIData[5], "Harrowmere");
  EXPECT_EQ(view.FIData[7], "Infirmary of Lower Brackenford, Westmoor");
  // The window only reads.
  OpenForWriting();
  EXPECT_EQ(FamilyProblems(), std::vector<std::string>{});
}

TEST_F(ParentsViewTest, ALoopingPlaceChainGivesTheMessageAndKeepsWhatWasRead) {
  OpenForWriting();
  ReadPerson(father);
  const int16_t first = Person.firstPlaceNames;
  ReadMiscRecord(first);
  const int16_t second = LongPlace.next;
  ReadMiscRecord(second);
  // The father's two places are two chained records. Pointing the second back to the first makes a
  // loop.
  LongPlace.next = first;
  WriteMiscRecord();
  ParentsView view;
  user.AnswerKey(kKeyEnter);
  ASSERT_TRUE(view.ViewPARENTS(father, 0, 0));
  EXPECT_EQ(ShownIds().back(), "XXXXM058");
  // The birth place was read before the loop was met, so it is still shown.
  EXPECT_EQ(view.FIData[5], "Harrowmere");
}

}  // namespace
}  // namespace zodada::testing
