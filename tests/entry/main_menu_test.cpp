/*
 * Checks the main menu's table and rules without opening a window. Items are found by array name
 * and index and dispatched, and the effect is read from the shared id variables, from the calls
 * made to registered program entries, or from a host that records what it was asked to do. The
 * later tests check the table itself, the access keys given to captions, the enabling rules and
 * the selection labels. The variables are global, so the fixture resets them before each of its
 * tests, and the enabling test does so for each case.
 */
#include "entry/main_menu.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/shared_state.h"
#include "core/main_state.h"
#include "core/relation_codes.h"
#include "core/program_entries.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"

namespace zodada {
namespace {

// Keeps the addresses of the items, not copies, so a dispatched item must outlive the checks made
// on it.
struct RecordingHost : MainMenuHost {
  std::vector<const MenuItem*> actions;
  void RunMenuAction(const MenuItem& item) override { actions.push_back(&item); }
};

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    ResetProgramEntries();
    // Each entry only notes its id and the word it was called with, such as "RELR INIT". The id is
    // captured as a pointer to a string literal, which stays valid after the loop.
    for (const char* id : {"RELR", "GRPR", "REGR", "LIST", "ACHT", "VBOX", "HBOX", "GDCM", "MLMG",
                           "VLDT", "TTFL", "ADRC"})
      RegisterProgramEntry(id, [this, id](const std::string& word) { calls.push_back(std::string(id) + " " + word); });
  }
  // The registered entries hold a pointer to this fixture, so they must be gone before it is
  // destroyed.
  void TearDown() override { ResetProgramEntries(); }
  std::vector<std::string> calls;
  RecordingHost host;
};

TEST_F(MainMenuTest, ReportChartAndUtilityItemsSetTheirIdsAndCallTheirEntry) {
  // In rel and chart, -1 plays the part that "-" has in the text columns: the variable must still
  // hold its earlier value, here 9.
  struct Row { const char* array; int index; const char* program; const char* report; int rel; int chart; const char* utility; const char* call; };
  // "-" means the variable keeps the value it had before the click ("prev").
  const Row rows[] = {
      {"mnuKDRVMainR10", 10, "RELR", "ARPT", 1, -1, "-", "RELR INIT"},
      {"mnuKDRVMainR10", 20, "RELR", "DRPT", 2, -1, "-", "RELR INIT"},
      {"mnuKDRVMainR10", 30, "RELR", "RRPT", 3, -1, "-", "RELR INIT"},
      {"mnuKDRVMainR20", 10, "GRPR", "BLGR", -1, -1, "-", "GRPR INIT"},
      {"mnuKDRVMainR20", 20, "GRPR", "FXGR", -1, -1, "-", "GRPR INIT"},
      {"mnuKDRVMainR20", 30, "GRPR", "FFGR", -1, -1, "-", "GRPR INIT"},
      {"mnuKDRVMainR25", 10, "REGR", "REGR", 1, -1, "-", "REGR INIT"},
      {"mnuKDRVMainR25", 20, "REGR", "REGR", 2, -1, "-", "REGR INIT"},
      {"mnuKDRVMainR25", 30, "REGR", "REGR", 3, -1, "-", "REGR INIT"},
      {"mnuKDRVMainR", 30, "LIST", "LIST", -1, -1, "-", "LIST INIT"},
      {"mnuKDRVMainR40", 10, "LIST", "FSUM", -1, -1, "-", "LIST INIT"},
      {"mnuKDRVMainR40", 20, "RELR", "RELS", 3, -1, "-", "RELR INIT"},
      {"mnuKDRVMainR41", 10, "RELR", "ASUM", 1, -1, "-", "RELR INIT"},
      {"mnuKDRVMainR41", 20, "RELR", "DSUM", 2, -1, "-", "RELR INIT"},
      {"mnuKDRVMainR41", 30, "RELR", "RSUM", 3, -1, "-", "RELR INIT"},
      {"mnuKDRVMainR41", 40, "LIST", "YSUM", 4, -1, "-", "LIST INIT"},
      {"mnuKDRVMainR40", 40, "LIST", "ISUM", -1, -1, "-", "LIST INIT"},
      {"mnuKDRVMainR51", 10, "ACHT", "ACHT", 1, -1, "-", "ACHT INIT"},
      {"mnuKDRVMainR51", 15, "ACHT", "AMAP", 1, -1, "-", "ACHT INIT"},
      {"mnuKDRVMainR51", 20, "VBOX", "AVBX", 1, -1, "-", "VBOX INIT"},
      {"mnuKDRVMainR51", 30, "HBOX", "AHBX", 1, 1, "-", "HBOX INIT"},
      {"mnuKDRVMainR52", 10, "VBOX", "DVBX", 2, -1, "-", "VBOX INIT"},
      {"mnuKDRVMainR52", 20, "HBOX", "DHBX", 2, 2, "-", "HBOX INIT"},
      {"mnuKDRVMainR50", 30, "RELR", "RELS", 3, -1, "-", "RELR INIT"},
      {"mnuKDRVMainR50", 40, "HBOX", "FPTH", -1, 3, "-", "HBOX INIT"},
      {"mnuKDRVMainU42", 10, "-", "GDIM", -1, -1, "GDCM", "GDCM INIT"},
      {"mnuKDRVMainU42", 20, "-", "GDEX", -1, -1, "GDCM", "GDCM INIT"},
      {"mnuKDRVMainU40", 20, "-", "MMEX", -1, -1, "MLMG", "MLMG INIT"},
      {"mnuKDRVMainU50", 10, "-", "PVLD", -1, -1, "VLDT", "VLDT INIT"},
      {"mnuKDRVMainU50", 20, "-", "DVLD", -1, -1, "VLDT", "VLDT INIT"},
      {"mnuKDRVMainU50", 30, "-", "MDAT", -1, -1, "VLDT", "VLDT INIT"},
      {"mnuKDRVMainU", 80, "-", "-", -1, -1, "TTFL", "TTFL INIT"},
      {"mnuKDRVMainU55", 10, "-", "-", -1, -1, "-", "ADRC INIT"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.array) + "(" + std::to_string(r.index) + ")");
    // No row expects "prev" or 9 as a new value, so a variable left alone can be told from one
    // that was set. For mnuKDRVMainR10(10), ProgramId becomes RELR and RelationshipKind 1, while
    // UtilityId stays "prev" and ChartKind stays 9.
    ProgramId = "prev";
    ReportId = "prev";
    UtilityId = "prev";
    RelationshipKind = 9;
    ChartKind = 9;
    calls.clear();
    const MenuItem* item = FindMenuItem(r.array, r.index);
    ASSERT_NE(item, nullptr);
    DispatchMenuItem(*item, host);
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    EXPECT_EQ(ProgramId, std::string(r.program) == "-" ? "prev" : r.program);
    EXPECT_EQ(ReportId, std::string(r.report) == "-" ? "prev" : r.report);
    EXPECT_EQ(UtilityId, std::string(r.utility) == "-" ? "prev" : r.utility);
    EXPECT_EQ(RelationshipKind, r.rel < 0 ? 9 : r.rel);
    EXPECT_EQ(ChartKind, r.chart < 0 ? 9 : r.chart);
    // Comparing the whole list also catches an entry called twice or a second entry called along
    // with the right one.
    EXPECT_EQ(calls, std::vector<std::string>{r.call});
  }
  // The host is not cleared between rows, so this covers the whole table: none of these items may
  // reach the window.
  EXPECT_TRUE(host.actions.empty());
}

TEST_F(MainMenuTest, WindowItemsAskTheHostAndSelectionItemsCarryTheirKind) {
  // A selection of -1 marks an item that carries no selection kind, and a rel of 9 means
  // RelationshipKind is left as it was. Only mnuKDRVMainS10(20) changes it here, to 2.
  struct Row { const char* array; int index; MenuAction action; int selection; int rel; };
  const Row rows[] = {
      {"mnuKDRVMainF", 10, MenuAction::UpdateFamily, -1, 9},
      {"mnuKDRVMainF", 50, MenuAction::Exit, -1, 9},
      {"mnuKDRVMainRel", 10, MenuAction::SelectBase, -1, 9},
      {"mnuKDRVMainRelS", 30, MenuAction::RelationshipStyle, -1, 9},
      {"mnuKDRVMainU60", 20, MenuAction::RelationshipCalculator, -1, 9},
      {"mnuKDRVMAINS", 5, MenuAction::SelectionKind, 0, 9},
      {"mnuKDRVMAINS", 15, MenuAction::SelectionKind, 4, 9},
      {"mnuKDRVMAINS", 20, MenuAction::SelectionKind, 5, 9},
      {"mnuKDRVMainS10", 20, MenuAction::SelectionKind, 2, 2},
      {"mnuKDRVMainR", 60, MenuAction::ReportIndex, -1, 9},
      {"mnuKDRVMainA20", 20, MenuAction::OpenHelpPage, -1, 9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.array) + "(" + std::to_string(r.index) + ")");
    RelationshipKind = 9;
    host.actions.clear();
    const MenuItem* item = FindMenuItem(r.array, r.index);
    ASSERT_NE(item, nullptr);
    DispatchMenuItem(*item, host);
    // Has to stop the test on failure, because the next lines read the first element.
    ASSERT_EQ(host.actions.size(), 1u);
    EXPECT_EQ(host.actions[0]->action, r.action);
    EXPECT_EQ(host.actions[0]->selection, r.selection);
    EXPECT_EQ(RelationshipKind, r.rel);
  }
  EXPECT_TRUE(calls.empty());
  // Neither id is set again between rows, so these are the values the loop as a whole leaves
  // behind.
  EXPECT_EQ(ProgramId, "RPIX");
  EXPECT_EQ(ReportId, "NDXR");
}

// The second item must leave the mode of the first in place, and the two dispatches together reach
// the host once. The lookups are dereferenced unchecked, so both items must exist in the table.
TEST_F(MainMenuTest, TheCustomizationItemsSetTheModeAndReportsDoesNothing) {
  DispatchMenuItem(*FindMenuItem("mnuKDRVMainU10", 20), host);
  EXPECT_EQ(CustomizeMode, "TABLS");
  DispatchMenuItem(*FindMenuItem("mnuKDRVMainU10", 40), host);
  EXPECT_EQ(CustomizeMode, "TABLS");
  EXPECT_EQ(host.actions.size(), 1u);
}

TEST_F(MainMenuTest, AProgramNotBuiltSaysSo) {
  testing::ScriptedUser user;
  user.AnswerKey(13);
  // Removes the entries made in SetUp, so that the chosen item finds no program to call. The
  // answer to the resulting message is already queued.
  ResetProgramEntries();
  DispatchMenuItem(*FindMenuItem("mnuKDRVMainR20", 10), host);
  ASSERT_EQ(user.Messages().size(), 1u);
  EXPECT_EQ(RTrim(MsgContext.variableText), "Family group reports");
}

// Each pair of items is compared once, as j starts after i. Two items may share an array or an
// index but not both, since FindMenuItem looks them up by the two together.
TEST_F(MainMenuTest, EveryItemIsUniqueAndEverySubmenuHasItems) {
  const auto& items = MainMenuItems();
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = i + 1; j < items.size(); ++j)
      EXPECT_FALSE(std::string(items[i].array) == items[j].array && items[i].index == items[j].index)
          << items[i].array << "(" << items[i].index << ")";
    // A submenu names the array holding its items; without a match it would open empty. Items
    // without a submenu have null here.
    if (items[i].submenu) {
      bool found = false;
      for (const MenuItem& m : items) found = found || std::string(m.array) == items[i].submenu;
      EXPECT_TRUE(found) << items[i].submenu;
    }
  }
}

// Letters are given in caption order and regardless of case, and a capital is preferred to a small
// letter. "Reports/Charts" finds R taken by "Relationships" and gets C; "by Search" finds S taken
// and falls back to b; "Civil" finds C taken and gets i. A caption whose letters are all taken
// stays without a mark.
TEST(WithAccessKeys, EachCaptionOfAMenuGetsALetterOfItsOwn) {
  struct Case {
    std::vector<std::string> captions, keyed;
  };
  const std::vector<Case> cases = {
      // The top menus: Relationships and Reports/Charts start alike.
      {{"File", "Relationships", "Select Records", "Reports/Charts", "Utilities", "About"},
       {"&File", "&Relationships", "&Select Records", "Reports/&Charts", "&Utilities", "&About"}},
      {{"All Records", "by Relationship", "by Select File", "by Search"},
       {"&All Records", "by &Relationship", "by &Select File", "&by Search"}},
      {{"Common", "Civil", "Latin", "None"}, {"&Common", "C&ivil", "&Latin", "&None"}},
      {{"Ab", "ab", "BA", "ab"}, {"&Ab", "a&b", "BA", "ab"}},  // no letter left
  };
  for (const Case& c : cases) EXPECT_EQ(WithAccessKeys(c.captions), c.keyed);
}

TEST_F(MainMenuTest, EveryMenuOfTheTableHasDistinctAccessKeys) {
  std::map<std::string, std::vector<std::string>> menus;
  for (const MenuItem& m : MainMenuItems()) {
    const std::string array = m.array;
    // The items of mnuKDRVMainAbout are checked together with those of mnuKDRVMainO, so no letter
    // may occur twice across the two. Adding in table order matters, because earlier captions get
    // first choice.
    menus[array == "mnuKDRVMainAbout" ? "mnuKDRVMainO" : array].push_back(m.caption);
  }
  for (const auto& [array, captions] : menus) {
    std::string keys;
    for (const std::string& keyed : WithAccessKeys(captions)) {
      const size_t at = keyed.find('&');
      // Without this stop, npos + 1 would wrap to 0 and the caption's first letter would be taken
      // for its key.
      ASSERT_NE(at, std::string::npos) << array << ": " << keyed;
      // Keys are compared in upper case, so "&a" and "&A" clash. The cast is needed because
      // toupper is undefined for negative char values.
      const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(keyed[at + 1])));
      EXPECT_EQ(keys.find(key), std::string::npos) << array << ": " << keyed;
      keys += key;
    }
  }
}

TEST(MainEnabling, RulesForTheWindowStatesThatMatter) {
  // The first columns are the inputs: the three flags use -1 for true, and word1 and word3 go into
  // FormsLoaded[1] and FormsLoaded[3]. The bool columns are the expected results.
  struct Case {
    const char* name; int16_t open, busy, base; int32_t word1; int32_t word3;
    bool update, reports, printer, utilities, indexItem, setupList, listButton, relationTo, hideList;
  };
  const Case cases[] = {
      {"no family file", 0, 0, 0, 0, 0, false, false, true, true, true, true, false, false, false},
      {"file open", -1, 0, 0, 0, 0, true, true, true, true, true, true, true, false, false},
      {"person form open", -1, -1, 0, 0, 0, false, false, false, false, true, false, false, false, true},
      {"report runner open", -1, 0, 0, 2, 0, false, false, true, false, true, false, false, false, true},
      {"base chosen, index window up", -1, 0, -1, 0, 32, true, true, true, true, false, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // There is no fixture here, so each case clears the shared state itself; otherwise flags and
    // form bits of the case before would carry over.
    testing::ResetAllState();
    ResetMainState();
    FileOpenOk = c.open;
    UpdateBusy = c.busy;
    BaseSet = c.base;
    FormsLoaded[1] = c.word1;
    FormsLoaded[3] = c.word3;
    MainEnabling e = ComputeMainEnabling(0);
    EXPECT_EQ(e.updateFamily, c.update);
    EXPECT_EQ(e.reportsCharts, c.reports);
    // Has no column of its own: in these cases the Relationships menu is enabled exactly when the
    // reports are.
    EXPECT_EQ(e.relationships, c.reports);
    EXPECT_EQ(e.printerSetup, c.printer);
    EXPECT_EQ(e.utilities, c.utilities);
    EXPECT_EQ(e.indexFileItem, c.indexItem);
    EXPECT_EQ(e.setupList, c.setupList);
    EXPECT_EQ(e.listButton, c.listButton);
    EXPECT_EQ(e.labelRelationTo, c.relationTo);
    EXPECT_EQ(e.hideNameList, c.hideList);
  }
}

TEST(MainState, RelationCodesAndSelectionLabels) {
  EXPECT_EQ(RelationCode(0, 0, 0), 0);
  // The first argument counts -256 a step: 2 gives -512 and -3 gives +768, so the two codes are
  // -383 and 770.
  EXPECT_EQ(RelationCode(2, 1, 4), 1 + 128 - 512);
  EXPECT_EQ(RelationCode(-3, 2, 2), 2 + 768);
  // The stored name is 12 characters wide. The label loses the blank at the end but keeps the two
  // inside the name.
  FileNames[10] = "FAMILY  SEL ";
  EXPECT_EQ(SelectionLabel(4), "FAMILY  SEL");
  EXPECT_EQ(SelectionLabel(7), "DataErrs");
  EXPECT_EQ(SelectionLabel(8), "");
}

}  // namespace
}  // namespace zodada
