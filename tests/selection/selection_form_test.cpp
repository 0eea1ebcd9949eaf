/*
 * Drives the selection form the way a user does and checks its boxes and captions together with
 * the shared selection state behind it. The form reads the selection globals when it opens, so a
 * test sets marks, counts and kinds before creating it. A first click on a cmdRule button opens
 * the rules or the relatives, and cmdRule[0] then carries them out, leaving the result in
 * SelectionMarks and the counts. Answers to file dialogs and messages are queued in user before
 * the click that needs them.
 */
#include "selection/selection_form.h"

#include <QApplication>
#include <filesystem>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "common/channels.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/selection.h"
#include "support/family_fixture.h"

namespace zodada {
namespace {

// Smith (1) and his parents Smith (2) and Brown (3), and Jones (4).
class SelectionFormTest : public testing::FamilyFileTest {
 protected:
  // The first person names 2 and 3 as parents before they are added, so the order of the four
  // calls matters. Date format "0" gives the month-day-year order in which the tests type dates.
  // The files are closed again before BuildSelection marks all four persons as primary.
  void SetUp() override {
    FamilyFileTest::SetUp();
    WorkPath = FamilyPath;
    FileNames[10] = FixedText("FAMILY.SEL", 12);
    Config.dateFormat = "0";
    // Run as the list program, whose message group is loaded already.
    RunState.currentProgramId = "KDRLIST ";
    CreateFamily();
    OpenForWriting();
    AddPerson("Smith", 1900, 0, 2, 3);
    AddPerson("Smith");
    AddPerson("Brown");
    AddPerson("Jones");
    CloseFamilyFiles();
    BuildSelection(0);
  }
  void TearDown() override {
    WorkPath.clear();
    FamilyFileTest::TearDown();
  }
  // Clicking a disabled Qt button does nothing and reports nothing, so the test checks first that
  // the button is enabled.
  static void Click(QPushButton* b) {
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    b->click();
  }
  // Leaves out slot 0, so the first element is person 1.
  static std::vector<int16_t> Marks() { return {SelectionMarks.begin() + 1, SelectionMarks.end()}; }
};

TEST_F(SelectionFormTest, OpensOnTheBaseSetLastUsedWithTheCountsAsTheyAre) {
  // The counts deliberately disagree with the four persons marked in SetUp: showing 2 and 1 proves
  // that opening the form does not rebuild the selection.
  SelectionBaseKind = 3;
  PrimaryCount = 2;
  SecondaryCount = 1;
  frmKDRVSlct form;
  EXPECT_TRUE(FormIsLoaded(1, 16));
  EXPECT_EQ(form.cboBaseType->currentText(), "Relative Wrk");
  EXPECT_EQ(form.txtCount[0]->text().trimmed(), "2");
  EXPECT_EQ(form.txtCount[1]->text().trimmed(), "1");
  EXPECT_EQ(form.cmdCancel->text(), "Return");
  EXPECT_FALSE(form.SearchRule->isVisible());
  // A blank rule shows its open limits, zeros for the lower date and nines for the upper.
  EXPECT_EQ(form.findChild<QLineEdit*>("txtRule(7)")->text(), "00-00-0000");
  EXPECT_EQ(form.findChild<QLineEdit*>("txtRule(8)")->text(), "99-99-9999");
  form.show();
  form.cmdCancel->click();  // "Return" unloads the form
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(FormIsLoaded(1, 16));
}

TEST_F(SelectionFormTest, ApplyRulesWithNothingTypedChangesNothing) {
  frmKDRVSlct form;
  form.show();
  // The same button has two stages. The first click shows the rules, locks the file buttons and
  // turns Return into Cancel; the second applies the rules and restores the caption.
  Click(form.cmdRule[0]);
  EXPECT_EQ(form.cmdRule[0]->text(), "Apply Rules");
  EXPECT_EQ(form.cmdCancel->text(), "Cancel");
  EXPECT_FALSE(form.cmdFILE[0]->isEnabled());
  EXPECT_TRUE(form.SearchRule->isVisible());
  // An untouched rule is not counted, so the second click applies no rules and keeps all four
  // persons.
  EXPECT_EQ(form.state().rules.ruleCount, 0);
  Click(form.cmdRule[0]);
  EXPECT_EQ(form.cmdRule[0]->text(), "Search");
  EXPECT_EQ(SelectedCount, 4);
  EXPECT_EQ(Marks(), (std::vector<int16_t>{1, 1, 1, 1}));
  EXPECT_EQ(SelectionKind, 5);
}

TEST_F(SelectionFormTest, ASurnameRuleSearchesAndTheScrollBarStopsAfterTheNextFreeRule) {
  frmKDRVSlct form;
  form.show();
  Click(form.cmdRule[0]);
  QLineEdit* surname = form.findChild<QLineEdit*>("txtRule(6)");
  QTest::keyClicks(surname, "Smith");
  // Leaving a rule is what stores it. Rule 1 now counts, so the boxes show rule 2 of 1, the next
  // free one, with the surname box emptied.
  form.nxtRULE->setValue(2);
  EXPECT_EQ(form.txtRulenum[0]->text(), "2");
  EXPECT_EQ(form.txtRulenum[1]->text(), "1");
  EXPECT_EQ(surname->text(), "");
  form.nxtRULE->setValue(3);  // rule 2 is blank: back to 2
  EXPECT_EQ(form.nxtRULE->value(), 2);
  EXPECT_EQ(form.txtRulenum[0]->text(), "2");
  form.nxtRULE->setValue(1);
  EXPECT_EQ(surname->text(), "Smith");
  // Clicked while rule 1 is shown again; the blank rule 2 must not widen the result to everybody.
  Click(form.cmdRule[0]);
  EXPECT_EQ(Marks(), (std::vector<int16_t>{1, 1, 0, 0}));
  EXPECT_EQ(form.txtCount[0]->text().trimmed(), "2");
}

// A rule date that cannot be a date is told, as the entry forms tell it, and asked again:
// neither Apply Rules nor a move to another rule takes it.
TEST_F(SelectionFormTest, AnImpossibleRuleDateIsToldAndAskedAgain) {
  frmKDRVSlct form;
  form.show();
  Click(form.cmdRule[0]);
  QLineEdit* from = form.findChild<QLineEdit*>("txtRule(7)");
  QLineEdit* to = form.findChild<QLineEdit*>("txtRule(8)");
  QLineEdit* deathTo = form.findChild<QLineEdit*>("txtRule(12)");
  struct Case {
    const char* name;
    QLineEdit* box;
    const char* text;
  } cases[] = {
      {"month 13, day 45", from, "13-45-1500"},
      {"31 April", to, "04-31-1600"},
      {"29 February of a year that is no leap year", deathTo, "02-29-1900"},
  };
  for (const Case& c : cases) {
    // The text is kept and put back after the case, since a bad date left in its box would stop
    // the next case as well.
    const std::string before = c.box->text().toStdString();
    c.box->setText(c.text);
    for (bool move : {false, true}) {
      // The message waits for a key, so Enter has to be queued before the click or move that
      // brings it up.
      user.AnswerKey(kKeyEnter);
      // The scroll bar has to be back at 1 afterwards, both for the user and because setting it to
      // 2 has an effect only when that is a change.
      if (move) form.nxtRULE->setValue(2);
      else form.cmdRule[0]->click();
      EXPECT_EQ(ShownIds().back(), "XXXXM090") << c.name;
      EXPECT_EQ(form.cmdRule[0]->text(), "Apply Rules") << c.name << ": still entering rules";
      EXPECT_EQ(form.nxtRULE->value(), 1) << c.name;
      EXPECT_EQ(c.box->text(), c.text) << c.name;
      EXPECT_EQ(form.focusWidget(), c.box) << c.name;
      // The whole text is selected, so that typing replaces it.
      EXPECT_EQ(c.box->selectedText(), c.text) << c.name;
    }
    EXPECT_EQ(SelectionKind, 0) << c.name << ": nothing was searched";
    c.box->setText(QString::fromStdString(before));
  }
  // Dates that can be dates, and the open end of the blank rule, are taken.
  from->setText("00-00-1890");
  to->setText("99-99-1910");
  const size_t shown = user.shown().size();
  Click(form.cmdRule[0]);
  EXPECT_EQ(user.shown().size(), shown) << "no message";
  EXPECT_EQ(Marks(), (std::vector<int16_t>{1, 0, 0, 0}));
}

// The base set shows what the next search searches: after a search, its result.
TEST_F(SelectionFormTest, AfterASearchTheBaseSetIsTheSearchResult) {
  SelectionKind = 5;  // as the main window's search selection opens the form
  frmKDRVSlct form;
  form.show();
  // SelectionKind is 5 already, yet the box shows the full file: the kind alone does not make a
  // search result.
  EXPECT_EQ(form.cboBaseType->currentText(), "Full File") << "nothing searched yet";
  Click(form.cmdRule[0]);
  QTest::keyClicks(form.findChild<QLineEdit*>("txtRule(6)"), "Nobody");
  Click(form.cmdRule[0]);
  EXPECT_EQ(SelectedCount, 0);
  EXPECT_EQ(form.cboBaseType->currentText(), "Search Result");
  {
    frmKDRVSlct again;  // a form opened later shows it too
    EXPECT_EQ(again.cboBaseType->currentText(), "Search Result");
    again.close();
  }
  // Choosing the full file again searches everybody.
  form.cboBaseType->setCurrentIndex(0);
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // sends it itself. The form then rebuilds the selection, which the search for Nobody had
  // emptied.
  emit form.cboBaseType->activated(0);
  EXPECT_EQ(SelectedCount, 4);
  EXPECT_EQ(form.cboBaseType->currentText(), "Full File");
  EXPECT_EQ(form.cboBaseType->count(), 5);
}

TEST_F(SelectionFormTest, HoldClearAndRecall) {
  frmKDRVSlct form;
  form.show();
  Click(form.cmdRule[0]);
  QLineEdit* gender = form.findChild<QLineEdit*>("txtRule(2)");
  QLineEdit* given = form.findChild<QLineEdit*>("txtRule(5)");
  QTest::keyClicks(given, "Ann");
  QTest::keyClicks(gender, "f");  // one upper-case letter
  EXPECT_EQ(gender->text(), "F");
  // The order matters: button 1 holds what is in the boxes, button 0 clears them, and button 2
  // brings back what was held. Clearing first would hold empty boxes.
  Click(form.cmdRCHG[1]);
  Click(form.cmdRCHG[0]);
  EXPECT_EQ(given->text(), "");
  Click(form.cmdRCHG[2]);
  EXPECT_EQ(given->text(), "Ann");
  EXPECT_EQ(gender->text(), "F");
  // Recall fills the boxes but does not touch the stored rule, which is still blank until the rule
  // is left or applied.
  EXPECT_EQ(form.state().rules.rule[1].givenNames, FixedText("", 30));  // stored only when left
  QLineEdit* low = form.findChild<QLineEdit*>("txtRule(0)");
  // The box already shows the lower limit, so it is emptied before typing. 99999 does not fit a
  // 16-bit person number and is stored as the largest one, 32767.
  low->setText("");
  QTest::keyClicks(low, "99999");
  Click(form.cmdRule[0]);
  EXPECT_EQ(form.state().rules.rule[1].lowest, 32767);
}

TEST_F(SelectionFormTest, SecondSelectAddsTheTickedRelatives) {
  // Only person 1 is marked, with counts and limits to match, so the marks on 2 and 3 afterwards
  // can come only from the parents box.
  SelectionMarks = {1, 1, 0, 0, 0};
  PrimaryCount = SelectedCount = 1;
  SecondaryCount = 0;
  FirstSelectedId = LastSelectedId = 1;
  frmKDRVSlct form;
  form.show();
  Click(form.cmdRule[1]);
  EXPECT_EQ(form.cmdRule[0]->text(), "Add Selections");
  EXPECT_TRUE(form.SecondSelect->isVisible());
  form.chk2ndSelect[0]->setChecked(true);
  Click(form.cmdRule[0]);
  EXPECT_EQ(Marks(), (std::vector<int16_t>{1, 2, 2, 0}));
  EXPECT_EQ(form.txtCount[1]->text().trimmed(), "2");
  EXPECT_EQ(form.state().rules.secondSelect, 2);
  // Cancel drops ticks made since the boxes were shown.
  Click(form.cmdRule[1]);
  EXPECT_TRUE(form.chk2ndSelect[0]->isChecked());
  form.chk2ndSelect[1]->setChecked(true);
  Click(form.cmdCancel);
  EXPECT_EQ(form.state().rules.secondSelect, 2);
  EXPECT_EQ(form.cmdCancel->text(), "Return");
}

TEST_F(SelectionFormTest, SaveThenLoadWhileTheFormStaysOpen) {
  // Person 3 is primary and 4 secondary; both kinds are used to show that the file keeps them
  // apart.
  SelectionMarks = {3, 0, 0, 1, 2};
  PrimaryCount = 1;
  SecondaryCount = 1;
  SelectedCount = 2;
  FirstSelectedId = 3;
  LastSelectedId = 4;
  frmKDRVSlct form;
  form.show();
  user.AnswerModal(ModalResult{-1, 0, "", {}});
  Click(form.cmdFILE[3]);
  ASSERT_TRUE(std::filesystem::exists(dir.File("FAMILY.SEL")));
  // Marks everybody again, so that the marks seen after loading must have come from the file.
  BuildSelection(0);
  user.AnswerModal(ModalResult{-1, 0, "", {}});
  // The last entry of the box loads a select file and so asks for one, which uses up the queued
  // dialog answer.
  form.cboBaseType->setCurrentIndex(4);
  emit form.cboBaseType->activated(4);
  EXPECT_EQ(Marks(), (std::vector<int16_t>{0, 0, 1, 2}));
  EXPECT_EQ(form.txtCount[0]->text().trimmed(), "1");
  user.AnswerModal(ModalResult{-1, 0, "", {}});
  // The file marks exactly the two persons selected, so excluding it leaves nobody.
  Click(form.cmdFILE[1]);  // exclude the same file
  EXPECT_EQ(SelectedCount, 0);
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(SelectionFormTest, OpenedFromThePersonFormItGivesItBackWithTheFilesOpenForWriting) {
  // A plain widget with the person form's object name, together with the loaded flag set below,
  // takes the place of the real form.
  QWidget person;
  person.setObjectName("frmKDRVUPDT");
  person.show();
  SetFormLoaded(2, 32, true);
  auto* form = frmKDRVSlct::Load();
  EXPECT_FALSE(person.isEnabled());
  EXPECT_EQ(frmKDRVSlct::Load(), form);  // one form at a time
  form->close();
  // Runs what closing left in the event queue before the results are checked.
  QApplication::processEvents();
  EXPECT_TRUE(person.isEnabled());
  // SetUp left the files closed, so finding them open, and not read-only, shows that the form's
  // path opened them for writing.
  EXPECT_NE(RunState.familyFilesOpen, 0);
  EXPECT_NE(ChannelModeOf(1), ChannelMode::BinaryRead);
  // The open files and the loaded flag are shared state, so the test undoes both before the next
  // one starts.
  CloseFamilyFiles();
  SetFormLoaded(2, 32, false);
}

}  // namespace
}  // namespace zodada
