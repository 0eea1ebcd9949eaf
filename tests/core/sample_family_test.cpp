// The sample family that the build writes into the run folder opens cleanly and holds whole
// chains: every person, marriage, child, event, note line, address and other record is reached.
#include <gtest/gtest.h>

#include "../../tools/synthetic_family/synthetic_family.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/record_access.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

class SampleFamilyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    ApplyConfigDefaults(Config);
    LoadFamilySetups();
    SelectFamilySetup("SAMPLE");
    ASSERT_EQ(StatusFlag, kTrue);
    OpenFamilyFiles("READQ");
  }
  void TearDown() override {
    CloseFamilyFiles();
    testing::ResetAllState();
  }
  // The numbers of the persons along a parent's child chain, earliest first.
  std::vector<std::string> ChildNames(int16_t parent) {
    std::vector<std::string> names;
    ReadPerson(parent);
    int16_t c = Person.firstChild;
    for (int guard = 0; c != 0 && guard < 50; ++guard) {
      ReadPerson(c);
      names.push_back(RTrim(Person.givenNames));
      c = Person.father == parent ? Person.nextChildOfFather : Person.nextChildOfMother;
    }
    return names;
  }
  testing::ScopedCurrentDir inRun{ZODADA_RUN_DIR};
  testing::ScriptedUser user;
};

TEST_F(SampleFamilyTest, OpensQuietlyAndEveryChainIsWhole) {
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(user.shown().empty());
  EXPECT_EQ(PersonCount(), 31);
  synthetic::Counts c = synthetic::ReadWholeFamily();
  EXPECT_EQ(c.persons, 31);
  EXPECT_EQ(c.marriages, 2 * 10);  // each family record from both partners
  EXPECT_EQ(c.children, 2 * 20);   // each child from both parents
  EXPECT_EQ(c.events, 8);
  EXPECT_EQ(c.notes, 6);
  EXPECT_EQ(c.addresses, 4);
  EXPECT_EQ(c.others, 5);
  EXPECT_GT(c.places, 30);
}

TEST_F(SampleFamilyTest, ChildrenInBirthOrderAndLongPlacesWhole) {
  ASSERT_EQ(StatusFlag, kTrue);
  // Persons 1 (Edmund) and 2 (Hester) head the family; children were added out of order.
  EXPECT_EQ(ChildNames(1), (std::vector<std::string>{"Arthur Edmund", "Mabel Rose", "Leonard"}));
  ReadPerson(1);
  ReadMiscRecord(Person.firstPlaceNames);  // a long place kept as a chain: birth, then death
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(RTrim(BirthPlace), "Harrowmere");
  ReadMiscRecord(LongPlace.next);
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(RTrim(DeathPlace), "Infirmary of Lower Brackenford, Westmoor");
}

}  // namespace
}  // namespace zodada
