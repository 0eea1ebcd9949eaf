// The two calculator windows: opened from the main window's menus and from the person form,
// the name list pickers, the rule and type lists, typing and Compute, the month calendar, and
// the closing that gives the caller back its focus. A format chosen in the date calculator
// does not change how the person form reads a typed date.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "entry/date_calculator_window.h"
#include "core/main_state.h"
#include "entry/main_window.h"
#include "entry/person_form.h"
#include "entry/relationship_calculator_window.h"
#include "core/window_registry.h"
#include "platform/qt_grid.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "core/report_definitions.h"
#include "support/family_fixture.h"
#include "support/number_fields.h"

namespace zodada::testing {
namespace {

// A family of four in the built-in setup "DEFAULT", whose folder is the current one: 3 and 4
// are the children of 1 and 2.
class CalculatorWindowsTest : public FamilyFileTest {
 protected:
  // The tables and the date format are set by hand because the windows read them from globals. The
  // family is written and closed again before any window loads, so the tests can tell which window
  // opened the files.
  void SetUp() override {
    FamilyFileTest::SetUp();
    cwd = std::make_unique<ScopedCurrentDir>(dir.path());
    static_cast<MemorySettingsStore&>(Settings()).Clear();
    GenderLetters = {"", "M", "F"};
    // Entry 0 is the count of the entries after it, 14, as text. The others begin with a two-digit
    // number, from 00 to 13.
    ReportMonths = {"14", "00   ", "01Jan", "02Feb", "03Mar", "04Apr", "05May", "06Jun",
                    "07Jul", "08Aug", "09Sep", "10Oct", "11Nov", "12Dec", "13Dcd"};
    // After the unused entry 0, each text is a two-digit number, a three-character code padded
    // with a blank where needed, and the word shown, as in "03", "FA " and "Father".
    RelCodeTexts = {"", "01N/ANot Related", "02SLFSelf", "03FA Father", "04MO Mother", "05PA Parent",
                    "06SO Son", "07DA Daughter", "08CH Child", "09BR Brother", "10SI Sister"};
    Config.dateFormat = "0";
    InitDateFormats(0, 0);
    LoadFamilySetups();
    CreateFamily();
    OpenForWriting();
    AddPerson("Elder", 1920, 101);
    AddPerson("Elder", 1922, 202);
    AddPerson("Young", 1950, 303, 1, 2);
    AddPerson("Young", 1952, 404, 1, 2);
    // WritePerson stores the shared Person record, so each one is read first to keep the fields
    // AddPerson filled. Odd numbers become male and even ones female: Abel 1, Bea 2, Carl 3, Dora
    // 4.
    for (int16_t n = 1; n <= 4; ++n) {
      ReadPerson(n);
      Person.gender = n % 2 == 1 ? "M" : "F";
      Person.givenNames = FixedText(n <= 2 ? (n == 1 ? "Abel" : "Bea") : (n == 3 ? "Carl" : "Dora"), 30);
      WritePerson();
    }
    CloseFamilyFiles();
    RegisterPersonForm();
    RegisterRelationshipCalculator();
    RegisterDateCalculator();
  }
  // A failed ASSERT leaves a test early with its windows still loaded, so they are closed here,
  // the calculators before the person form that may have opened them. The events are processed
  // before the folder and the fixture go.
  void TearDown() override {
    for (QWidget* w : {static_cast<QWidget*>(frmKDRVRCLC::Loaded()), static_cast<QWidget*>(frmKDRVDCLC::Loaded()),
                       static_cast<QWidget*>(frmKDRVUPDT::Loaded())})
      if (w != nullptr) w->close();
    QApplication::processEvents();
    cwd.reset();
    FamilyFileTest::TearDown();
  }
  // Returns null when the form does not load, which callers must check. The form is made the
  // active window because the tests depend on keyboard focus and activation.
  frmKDRVUPDT* LoadPersonForm() {
    UpdateBusy = kTrue;
    user.AnswerKey(kKeyEnter);  // the form's message group is not in this test's message file
    frmKDRVUPDT* form = frmKDRVUPDT::Load();
    if (form != nullptr) {
      QApplication::setActiveWindow(form);
      QApplication::processEvents();
    }
    return form;
  }
  // Looks a control up by its object name, index included, as in "txtRID(0)". EXPECT is used
  // because gtest's ASSERT macros cannot be used in a function that returns a value.
  template <typename T>
  static T* Find(QWidget* form, const char* name) {
    T* found = form->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static QString Text(QWidget* form, const char* name) { return Find<QLineEdit>(form, name)->text(); }
  // Setting the index from code does not emit activated, which Qt sends just for a choice by the
  // user, so the signal is emitted by hand.
  static void Choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
  }
  std::unique_ptr<ScopedCurrentDir> cwd;
};

TEST_F(CalculatorWindowsTest, TheMainWindowsMenusOpenBothCalculators) {
  mnuKDRVMain window;
  window.Load();
  window.show();
  struct Item { const char* array; int index; bool relationship; };
  // The relationship calculator is reached from two menus and the date calculator from one. Each
  // is closed before the next item, so a window left over from an earlier pass cannot satisfy the
  // check.
  for (Item item : {Item{"mnuKDRVMainRel", 30, true}, Item{"mnuKDRVMainU60", 20, true}, Item{"mnuKDRVMainU60", 10, false}}) {
    QAction* action = window.MenuAction(item.array, item.index);
    ASSERT_NE(action, nullptr) << item.array << " " << item.index;
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
    QWidget* form = item.relationship ? static_cast<QWidget*>(frmKDRVRCLC::Loaded()) : frmKDRVDCLC::Loaded();
    ASSERT_NE(form, nullptr) << item.array << " " << item.index;
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(FormIsLoaded(2, item.relationship ? 8 : 16));
    if (item.relationship) {
      EXPECT_EQ(form->windowTitle(), "KDRVRCLC - Relationship Calculator");
      EXPECT_EQ(Text(form, "txtRID(0)"), "");  // no person 1
      EXPECT_EQ(RunState.familyFilesOpen, -1);
    } else {
      EXPECT_EQ(form->windowTitle(), "KDRVDCLC - Date Calculator");
      EXPECT_EQ(Text(form, "DataField(0)"), "03-14-2026");
    }
    // The registry bit, 8 for the relationship calculator and 16 for the date calculator, is
    // checked again after the pending events have run, so that the closing is complete.
    form->close();
    QApplication::processEvents();
    EXPECT_FALSE(FormIsLoaded(2, item.relationship ? 8 : 16));
    EXPECT_EQ(RunState.familyFilesOpen, 0);  // the calculator closed what it opened
  }
  for (const std::string& id : user.MessageIds()) EXPECT_NE(id, "XXXXM099");
  // The default is 0, so any other value shows that closing the window stored its position.
  EXPECT_NE(Settings().GetNumber(kAppName, "frmRCLC", "TOP", 0), 0);
  EXPECT_NE(Settings().GetNumber(kAppName, "frmDCLC", "TOP", 0), 0);
  window.close();
}

TEST_F(CalculatorWindowsTest, RelCalcFromThePersonFormStartsWithItsPersonAndGivesItBackTheFocus) {
  frmKDRVUPDT* person = LoadPersonForm();
  ASSERT_NE(person, nullptr);
  person->NRDisplay(3, 0);
  QTest::mouseClick(Find<QPushButton>(person, "cmdNRMNU(3)"), Qt::LeftButton);  // RELCalc
  frmKDRVRCLC* calc = frmKDRVRCLC::Loaded();
  ASSERT_NE(calc, nullptr);
  EXPECT_EQ(Text(calc, "txtRID(0)"), "3");
  EXPECT_EQ(Text(calc, "txtValue(0)"), "Carl Young");
  EXPECT_FALSE(person->isEnabled());

  // The second person from the name list's picker; a cancelled pick changes nothing.
  user.AnswerModal(ModalResult{kTrue, kKeyEsc, "", {"1"}});
  // The scripted answer carries person 1 but ends with Esc: the key decides, not the returned
  // text, and the box must stay empty.
  QTest::mouseClick(calc->cmdLIST[1], Qt::LeftButton);
  EXPECT_EQ(Text(calc, "txtRID(1)"), "");
  user.AnswerModal(ModalResult{kTrue, kKeyEnter, "", {"4"}});
  QTest::mouseClick(calc->cmdLIST[1], Qt::LeftButton);
  EXPECT_EQ(Text(calc, "txtRID(1)"), "4");
  EXPECT_EQ(Text(calc, "txtValue(1)"), "Dora Young");
  EXPECT_EQ(user.shown().back().args, std::vector<std::string>{"0"});

  // Carl and Dora share both parents, so there are two common ancestors to step through: Abel
  // first, then Bea after Next. The word is "Sister" because person 4 is female.
  QTest::mouseClick(calc->cmdSEARCH, Qt::LeftButton);
  EXPECT_EQ(Text(calc, "txtValue(2)"), "1");
  EXPECT_EQ(Text(calc, "txtValue(3)").trimmed(), "Sister");
  EXPECT_EQ(Text(calc, "txtValue(6)"), "Abel Elder");
  QTest::mouseClick(calc->cmdNEXT, Qt::LeftButton);
  EXPECT_EQ(Text(calc, "txtValue(6)"), "Bea Elder");
  EXPECT_EQ(Text(calc, "txtValue(12)"), " 3");
  QTest::mouseClick(calc->cmdFIRST, Qt::LeftButton);
  EXPECT_EQ(Text(calc, "txtValue(2)"), "1");

  // The rule and type lists write the rule word of RunState; the type searches again.
  Choose(calc->cboRULE, 1);
  // The rule list owns the two lowest bits of the word and the type list adds 4 for its second
  // entry, so rule 1 with type 1 gives 5. Putting both lists back to 0 must clear both parts.
  EXPECT_EQ(RunState.relationshipRule & 3, 1);
  Choose(calc->cboTYPE, 1);
  EXPECT_EQ(RunState.relationshipRule, 1 | 4);
  EXPECT_EQ(Text(calc, "txtValue(6)"), "Bea Elder");  // mothers only: the mother first
  Choose(calc->cboTYPE, 0);
  Choose(calc->cboRULE, 0);
  EXPECT_EQ(RunState.relationshipRule, 0);

  // A person number typed into the box chooses the person.
  calc->txtRID[1]->setFocus();
  // Without the selection the typed digit would join the "4" already there instead of replacing
  // it.
  calc->txtRID[1]->selectAll();
  QTest::keyClicks(calc->txtRID[1], "1");
  EXPECT_EQ(Text(calc, "txtValue(1)"), "Abel Elder");
  // The relation shown belonged to the earlier pair, so it is blanked as soon as the person
  // changes and returns with the next search.
  EXPECT_EQ(Text(calc, "txtValue(3)"), "");
  QTest::keyClick(calc->txtRID[1], Qt::Key_Return);  // Search is the default button
  EXPECT_EQ(Text(calc, "txtValue(3)").trimmed(), "Father");

  QTest::mouseClick(calc->cmdRETURN, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(frmKDRVRCLC::Loaded(), nullptr);
  EXPECT_TRUE(person->isEnabled());
  EXPECT_EQ(QApplication::activeWindow(), person);
  EXPECT_TRUE(Find<QFrame>(person, "NRMNUframe")->isEnabled());  // the next activation's mode
  // Opened from the menu, the calculator closes the family files again; here the person form had
  // opened them, so they must stay open after Return.
  EXPECT_EQ(RunState.familyFilesOpen, -1);  // still the person form's
}

TEST_F(CalculatorWindowsTest, AClickIntoANumberOfACalculatorSelectsIt) {
  frmKDRVUPDT* person = LoadPersonForm();
  ASSERT_NE(person, nullptr);
  person->NRDisplay(3, 0);
  QTest::mouseClick(Find<QPushButton>(person, "cmdNRMNU(3)"), Qt::LeftButton);  // RELCalc
  frmKDRVRCLC* rel = frmKDRVRCLC::Loaded();
  ASSERT_NE(rel, nullptr);
  QApplication::setActiveWindow(rel);
  // The first click gives the field the focus, the second is into the focused field.
  for (const char* typed : {"1", "2"}) EXPECT_EQ(ClickAndType(rel->txtRID[0], typed), typed);
  rel->close();
  QApplication::processEvents();

  frmKDRVDCLC* date = frmKDRVDCLC::Load();
  ASSERT_NE(date, nullptr);
  QApplication::setActiveWindow(date);
  QLineEdit* date1 = date->DataField[kDate1Field];
  // With the start text "03-14-2026" the rest is "-14-2026", so typing "06" must give "06-14-2026"
  // and a second click with "07" must begin at the month again.
  const std::string rest = date1->text().mid(2).toStdString();  // the month is typed over
  for (const char* typed : {"06", "07"}) EXPECT_EQ(ClickAndType(date1, typed), typed + rest);
  date->close();
}

TEST_F(CalculatorWindowsTest, TheDateCalculatorComputesAndShowsItsMonthCalendar) {
  frmKDRVDCLC* calc = frmKDRVDCLC::Load();
  ASSERT_NE(calc, nullptr);
  QApplication::setActiveWindow(calc);
  const int plainHeight = calc->height();
  EXPECT_EQ(plainHeight, TwipsToPixels(3430 - 450));
  EXPECT_FALSE(calc->frameCalendar2->isVisible());

  QLineEdit* date1 = calc->DataField[kDate1Field];
  date1->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(date1->selectedText(), "0");  // overtyping: one character selected
  // The stray "x" is refused and the hyphens are stepped over, so eight digits fill the whole
  // date.
  QTest::keyClicks(date1, "0520x1990");
  EXPECT_EQ(date1->text(), "05-20-1990");
  QTest::keyClick(date1, Qt::Key_Return);  // Compute is the default button
  EXPECT_EQ(Text(calc, "DataField(2)"), "Sun");
  // Counted from 20 May 1990 to Date 2, still at its start value of 14 March 2026: 13149 days to
  // 20 May 2026, less 67. Date 2 is the later one, hence the "+".
  EXPECT_EQ(Text(calc, "DataField(16)"), "13082");
  EXPECT_EQ(Text(calc, "DataField(10)"), "+");

  QLineEdit* total = calc->DataField[kTotalDaysField];
  total->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(total, "36x43");
  EXPECT_EQ(total->text(), "3643");
  // The total was typed last, so Compute now works out Date 2 from Date 1: 3643 days is ten days
  // short of the 3653 up to 20 May 2000. The months and days left over are 11 and 20.
  QTest::mouseClick(calc->cmdCOMPUTE, Qt::LeftButton);
  EXPECT_EQ(Text(calc, "DataField(1)"), "05-10-2000");
  EXPECT_EQ(Text(calc, "DataField(12)"), "11");
  EXPECT_EQ(Text(calc, "DataField(13)"), "20");
  QTest::mouseClick(calc->cmdCLEAR, Qt::LeftButton);
  // Clear resets the difference but leaves the dates, which the calendar steps below rely on.
  EXPECT_EQ(Text(calc, "DataField(16)"), "0");
  EXPECT_EQ(Text(calc, "DataField(1)"), "05-10-2000");

  // The month calendar for Date 2: May 2000 begins on a Monday and takes five weeks.
  QTest::mouseClick(calc->cmdSHOW[1], Qt::LeftButton);
  EXPECT_TRUE(calc->frameCalendar2->isVisible());
  EXPECT_EQ(Text(calc, "DataField(20)"), "May 2000");
  Grid* grid = calc->gridCalendar;
  // One heading row and five weeks make six rows, with Sunday in column 0. The selected cell is
  // Wednesday 10 May, in the second week, and the window height grows with the number of rows.
  EXPECT_EQ(grid->Rows(), 6);
  EXPECT_EQ(grid->TextMatrix(0, 0), "S");
  EXPECT_EQ(grid->TextMatrix(1, 1), "1");
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_EQ(calc->height(), TwipsToPixels(2520 + 720 + 6 * 270 + 600 - 450));
  QTest::mouseClick(calc->cmdCHG[3], Qt::LeftButton);  // a year forward
  EXPECT_EQ(Text(calc, "DataField(20)"), "May 2001");
  // Paging the calendar changes the month on view and not Date 2; the date follows when a day is
  // clicked.
  EXPECT_EQ(Text(calc, "DataField(1)"), "05-10-2000");
  // The model does not count the heading row, so grid row 3 is model row 2.
  const QRect cell = grid->visualRect(grid->model()->index(3 - 1, 5));  // Friday, May 18, 2001
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(Text(calc, "DataField(1)"), "05-18-2001");
  EXPECT_EQ(Text(calc, "DataField(3)"), "Fri");

  // The Julian calendar keeps the day numbers.
  Choose(calc->cboCalendarType, 1);
  // The same day is written 13 days earlier in the Julian calendar: 18 May becomes 5 May.
  EXPECT_EQ(Text(calc, "DataField(1)"), "05-05-2001");
  EXPECT_EQ(Text(calc, "DataField(20)"), "May 2001");
  QTest::mouseClick(calc->cmdHide, Qt::LeftButton);
  EXPECT_FALSE(calc->frameCalendar2->isVisible());
  EXPECT_EQ(calc->height(), plainHeight);

  calc->close();
  QApplication::processEvents();
  // Reading with a default of -1 tells a stored 0 from a value that was never saved.
  EXPECT_EQ(Settings().GetNumber(kAppName, "frmDCLC", "CalendarType", -1), 1);
  EXPECT_EQ(Settings().GetNumber(kAppName, "frmDCLC", "DateFormat", -1), 0);
}

// A day beyond its month rolls into the next month; leaving the field shows the date it became,
// and the difference is worked out from that date.
TEST_F(CalculatorWindowsTest, ADateThatRollsOverShowsTheDateItBecame) {
  frmKDRVDCLC* calc = frmKDRVDCLC::Load();
  ASSERT_NE(calc, nullptr);
  QApplication::setActiveWindow(calc);
  QLineEdit* date1 = calc->DataField[kDate1Field];
  date1->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(date1, "02311990");
  // The typed text stays as it is while the field has the focus. February 1990 has 28 days, so day
  // 31 runs three days over and becomes 3 March once the focus leaves.
  EXPECT_EQ(date1->text(), "02-31-1990");
  QLineEdit* date2 = calc->DataField[kDate2Field];
  date2->setFocus();  // leaving Date 1
  QApplication::processEvents();
  EXPECT_EQ(date1->text(), "03-03-1990");
  EXPECT_EQ(Text(calc, "DataField(2)"), "Sat");
  QTest::keyClicks(date2, "03031991");
  QTest::mouseClick(calc->cmdCOMPUTE, Qt::LeftButton);
  // From 3 March 1990 to 3 March 1991 there is no 29 February, which gives 365. Counting from the
  // text as typed would rest on a date that does not exist.
  EXPECT_EQ(Text(calc, "DataField(16)"), "365");
  EXPECT_EQ(date1->text(), "03-03-1990");
  calc->close();
  QApplication::processEvents();
}

TEST_F(CalculatorWindowsTest, AMonthWordFormatInTheDateCalculatorLeavesThePersonFormsDatesAlone) {
  frmKDRVUPDT* person = LoadPersonForm();
  ASSERT_NE(person, nullptr);
  person->NRDisplay(3, 0);
  QTest::mouseClick(Find<QPushButton>(person, "cmdNRMNU(4)"), Qt::LeftButton);  // Date Calc
  frmKDRVDCLC* calc = frmKDRVDCLC::Loaded();
  ASSERT_NE(calc, nullptr);
  EXPECT_FALSE(person->isEnabled());
  Choose(calc->cboDateFormat, 5);
  EXPECT_EQ(Text(calc, "DataField(0)"), "14 MAR 2026");
  // The chosen format belongs to the calculator window; the configured one, which the person form
  // reads dates by, must not change.
  EXPECT_EQ(Config.dateFormat, "0");
  QTest::mouseClick(calc->cmdRETURN, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(person->isEnabled());
  EXPECT_EQ(QApplication::activeWindow(), person);

  // One button serves for Update, Change and Save in turn, so the same pointer is clicked for all
  // three steps.
  QPushButton* first = Find<QPushButton>(person, "cmdBUTTON(1)");
  QTest::mouseClick(first, Qt::LeftButton);  // Update
  QTest::mouseClick(first, Qt::LeftButton);  // Change
  QLineEdit* date = Find<QLineEdit>(person, "NRValue(13)");
  EXPECT_EQ(date->text(), "03-03-1950");
  date->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(date, "07041951");
  EXPECT_EQ(date->text(), "07-04-1951");
  QTest::mouseClick(first, Qt::LeftButton);  // Save
  // Reading the record back shows what was stored and not just what the form displays. Month and
  // day share one number, month times 100 plus day, so 4 July is 704.
  ReadPerson(3);
  EXPECT_EQ(Person.birthYear, 1951);
  EXPECT_EQ(Person.birthMonthDay, 704);
}

// The calculator is loaded first and stays open in a month-word format while the person form loads
// and saves, so neither window's format may leak into the other.
TEST_F(CalculatorWindowsTest, APersonFormBesideTheDateCalculatorKeepsTheConfiguredFormat) {
  frmKDRVDCLC* calc = frmKDRVDCLC::Load();
  ASSERT_NE(calc, nullptr);
  Choose(calc->cboDateFormat, 4);
  EXPECT_EQ(Text(calc, "DataField(0)"), "MAR 14,2026");
  frmKDRVUPDT* person = LoadPersonForm();
  ASSERT_NE(person, nullptr);
  person->NRDisplay(4, 0);
  QPushButton* first = Find<QPushButton>(person, "cmdBUTTON(1)");
  QTest::mouseClick(first, Qt::LeftButton);  // Update
  QTest::mouseClick(first, Qt::LeftButton);  // Change
  QLineEdit* date = Find<QLineEdit>(person, "NRValue(13)");
  date->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(date, "12311960");
  EXPECT_EQ(date->text(), "12-31-1960");
  QTest::mouseClick(first, Qt::LeftButton);  // Save
  ReadPerson(4);
  EXPECT_EQ(Person.birthYear, 1960);
  EXPECT_EQ(Person.birthMonthDay, 1231);
  // The calculator still works in its own format.
  QApplication::setActiveWindow(calc);
  QLineEdit* date1 = calc->DataField[kDate1Field];
  date1->setFocus();
  QApplication::processEvents();
  // The letters replace the month word and are shown in capitals, while day and year stay.
  QTest::keyClicks(date1, "jun");
  EXPECT_EQ(date1->text(), "JUN 14,2026");
}

}  // namespace
}  // namespace zodada::testing
