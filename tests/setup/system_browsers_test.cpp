// The table and message browsers' logic: rows cut by a table's layout, and the lists of tables
// and groups over the shipped definition files.
#include "setup/system_browsers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/fixed_text.h"
#include "core/messages.h"
#include "core/startup.h"
#include "core/system_tables.h"
#include "core/shared_state.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

// A layout found by table name drives CutRow. An unknown name still gives a usable layout, with
// one column that takes the whole row.
TEST(TableLayouts, RowsAreCutIntoTheLayoutsFields) {
  const std::vector<LayoutColumn>& gender = TableLayout("GENDER  ");
  ASSERT_EQ(gender.size(), 4u);
  EXPECT_EQ(gender[3].heading, "   Description");
  // The fields are 1, 1 and 7 characters wide and the last takes the rest. Padding is kept, so
  // "Male" comes back with its three blanks.
  EXPECT_EQ(CutRow("1MMale   Male person", gender),
            (std::vector<std::string>{"1", "M", "Male   ", "Male person"}));
  const std::vector<LayoutColumn>& other = TableLayout("NOSUCH");
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].heading, "   TABLE DATA");
  EXPECT_EQ(CutRow("whole row", other), std::vector<std::string>{"whole row"});
  // A column without a field stays empty.
  EXPECT_EQ(CutRow("0  MM-DD-YYYY", TableLayout("DATEFMT")),
            (std::vector<std::string>{"0  ", "MM-DD-YYYY", ""}));
}

TEST(TableLayouts, ListCellsShowTheFlagsRaw) {
  // Cut by position: 8 characters of name, 3, then 4 with the flag in front ("+ 12"), then the
  // description. The name loses its padding, the numbers keep theirs. A group's name is 4
  // characters wide instead of 8.
  EXPECT_EQ(TableListCells("EVENTS    3+ 12Event types"),
            (std::vector<std::string>{"EVENTS", "  3", "+ 12", "Event types"}));
  EXPECT_EQ(GroupListCells("LIST  5+120Lists"), (std::vector<std::string>{"LIST", "  5", "+120", "Lists"}));
}

// Runs the real start-up over copies of the shipped definition files, so the lists are built from
// loaded tables and not from made-up rows.
class BrowserListsTest : public ::testing::Test {
 protected:
  // The members are constructed before SetUp runs, so the current directory is already the
  // temporary folder when the files are copied and StartUp is called.
  void SetUp() override {
    testing::ResetAllState();
    for (const char* name : {"ZODADAIT.DAT", "KDRTABLE.TDF", "KDRMSGS.MDF", "KDRRPTS.RDF"})
      std::filesystem::copy_file(std::filesystem::path(ZODADA_RUN_DIR) / name, dir.path() / name,
                                 std::filesystem::copy_options::overwrite_existing);
    InstallMainWindowShow([] {});
    // The answer must be queued before StartUp, which asks the question.
    user.AnswerKey('N');  // no help getting started
    StartUp();
    // A fatal failure here skips the test body, while TearDown still runs and resets the shared
    // state.
    ASSERT_EQ(StatusFlag, kTrue);
  }
  void TearDown() override {
    InstallMainWindowShow(nullptr);
    testing::ResetAllState();
  }
  testing::TempDir dir;
  // Must stay below dir: its initializer uses dir.path(), and members are destroyed in reverse
  // order, so this one goes first.
  testing::ScopedCurrentDir inDir{dir.path()};
  testing::ScriptedUser user;
};

TEST_F(BrowserListsTest, EveryShippedTableIsListedWithItsDescription) {
  const std::vector<std::string> list = BuildTableList();
  ASSERT_EQ(static_cast<int>(list.size()), TableCount);
  // Both start false, so a table missing from the list fails the test just as a wrong description
  // does.
  bool gender = false, reports = false;
  for (const std::string& text : list) {
    const std::vector<std::string> cells = TableListCells(text);
    if (cells[0] == "GENDER") gender = cells[3] == "Sexes";
    // stoi skips the blanks that pad the count.
    if (cells[0] == "REPORTS") reports = !cells[3].empty() && std::stoi(cells[2]) > 30;
  }
  EXPECT_TRUE(gender);
  EXPECT_TRUE(reports);
}

TEST_F(BrowserListsTest, GroupsWithTheirCountsAndMessages) {
  const std::vector<std::string> list = BuildGroupList();
  // Building the group list must leave the messages loaded.
  EXPECT_EQ(MessagesResident, kTrue);
  bool prtc = false;
  for (const std::string& text : list) {
    const std::vector<std::string> cells = GroupListCells(text);
    // The count cell is compared with its padding: a blank flag, then 3 in three places.
    if (cells[0] == "PRTC") prtc = cells[2] == "   3" && cells[3] == "Printer setup report";
  }
  EXPECT_TRUE(prtc);
  const auto messages = GroupMessages("PRTC");
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[1][0], "M006");
  EXPECT_EQ(messages[1][1], "W");
  EXPECT_EQ(messages[1][2], "N");
  EXPECT_EQ(messages[1][3], "0");
  EXPECT_EQ(messages[1][4], "Delete the printer setup [MVAR]? (Y/N)");
  // An unknown group counts as empty and is no error.
  EXPECT_EQ(GroupMessageCount("NONE"), 0);
}

}  // namespace
}  // namespace zodada
