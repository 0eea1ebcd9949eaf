// The person form's window: its layout in twips, a person shown through the ID box, a change
// typed through the fields (the date through the masked editor) and saved, the closing, and a
// load that cannot open the family files.
#include "entry/person_form.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/main_state.h"
#include "platform/qt_captions.h"
#include "platform/settings_store.h"
#include "support/family_fixture.h"

namespace zodada::testing {
namespace {

// Fixture for the tests of the window itself: widgets are found by object name and driven with
// simulated clicks and keys. SetUp leaves a family of two persons, Smith as 1 and Jones as 2, in
// closed files, and each test then loads the form itself. An answer to a message has to be queued
// on user before the action that shows it, because the message comes up inside that action.
class PersonFormTest : public FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    // An earlier test's saved window position must not carry over:
    // ClosingUnloadsAndSavesThePosition takes a non-zero TOP as proof that this close wrote it.
    // The cast is unchecked, so Settings() has to be the in-memory store in this test program.
    static_cast<MemorySettingsStore&>(Settings()).Clear();
    Config.dateFormat = "0";
    InitDateFormats(0, 0);
    CreateFamily();
    OpenForWriting();
    AddPerson("Smith", 1920, 101);
    AddPerson("Jones", 1922, 202);
    // The form opens the family files itself while loading, so the fixture's own writing session
    // ends here.
    CloseFamilyFiles();
    // Set as it would be while the form is in use, so that the tests expecting 0 after a close or
    // a failed load can see that it was cleared.
    UpdateBusy = kTrue;
  }
  void TearDown() override {
    // Closes a form that the test left loaded, and runs its pending events, before the base class
    // takes the family away.
    if (frmKDRVUPDT* form = frmKDRVUPDT::Loaded()) form->close();
    QApplication::processEvents();
    FamilyFileTest::TearDown();
  }
  frmKDRVUPDT* LoadForm() {
    user.AnswerKey(kKeyEnter);  // the form's message group is not in this test's message file
    frmKDRVUPDT* form = frmKDRVUPDT::Load();
    if (form != nullptr) {
      // Qt reports a focus widget for the active window, so without this the later focusWidget()
      // checks and focus changes would not work on this form.
      QApplication::setActiveWindow(form);
      QApplication::processEvents();
    }
    return form;
  }
  template <typename T>
  static T* Find(QWidget* form, const char* name) {
    // Searches all descendants for the type and the exact object name and gives null when there is
    // none. The number in names such as NRValue(10) is the index into the form's fields. The
    // widget belongs to the form, so the pointer must not be used after the form has gone.
    return form->findChild<T*>(name);
  }
  // Loads the form and starts a change of person n: Update, then Change.
  frmKDRVUPDT* ChangePerson(int16_t n) {
    // Returns null when the load failed, so callers assert before going on. One button serves for
    // both clicks, since its caption changes from Update to Change and then to Save; the tests
    // reuse it for saving.
    frmKDRVUPDT* form = LoadForm();
    if (form == nullptr) return nullptr;
    form->NRDisplay(n, 0);
    QPushButton* first = Find<QPushButton>(form, "cmdBUTTON(1)");
    QTest::mouseClick(first, Qt::LeftButton);  // Update
    QTest::mouseClick(first, Qt::LeftButton);  // Change
    return form;
  }
  // Replaces the text of a free-text field by typing.
  static void TypeOver(QLineEdit* field, const char* text) {
    field->setFocus();
    // With the whole text selected, the first typed character replaces the old value instead of
    // adding to it.
    field->selectAll();
    QTest::keyClicks(field, text);
  }
};

TEST_F(PersonFormTest, LaysOutTheFramesAndShowsAPersonByNumber) {
  frmKDRVUPDT* form = LoadForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "KDRVUPDT - Update Family File Information");
  EXPECT_TRUE(FormIsLoaded(2, 0x20));
  struct Place {
    const char* name;
    int top;
  };
  // The tops are in pixels, at 15 twips to the pixel.
  for (Place p : {Place{"NRMNUframe", 0}, Place{"BRIDFrame", 40}, Place{"NRFrame", 80}, Place{"cmdFRAME", 280}}) {
    QFrame* frame = Find<QFrame>(form, p.name);
    ASSERT_NE(frame, nullptr) << p.name;
    EXPECT_EQ(frame->y(), p.top) << p.name;
  }
  // 1200 / 15 gives 80 pixels, exactly the top of NRFrame, so the window ends where the person's
  // fields begin until someone is shown.
  EXPECT_EQ(form->height(), (1650 - 450) / 15);  // only the two top frames
  EXPECT_EQ(Find<QPushButton>(form, "cmdNRMNU(1)")->text(), "Add Name");
  EXPECT_EQ(Find<QPushButton>(form, "cmdSHOW")->text(), "Show");

  QLineEdit* id = Find<QLineEdit>(form, "newRID");
  ASSERT_NE(id, nullptr);
  QTest::keyClicks(id, "2");
  QTest::keyClick(id, Qt::Key_Return);
  EXPECT_EQ(Find<QLineEdit>(form, "NRValue(10)")->text(), "Jones");
  EXPECT_EQ(Find<QLineEdit>(form, "NRValue(13)")->text(), "02-02-1922");
  // Now 4800 / 15 = 320 pixels, which reaches 40 pixels below the top of cmdFRAME at 280 and so
  // uncovers the fields and the buttons.
  EXPECT_EQ(form->height(), (5250 - 450) / 15);
  // A person being shown cannot be typed over; the frame is enabled by Change.
  EXPECT_FALSE(Find<QFrame>(form, "NRFrame")->isEnabled());
  EXPECT_EQ(Find<QPushButton>(form, "cmdBUTTON(1)")->text(), "Update");
  EXPECT_FALSE(Find<QPushButton>(form, "cmdBUTTON(2)")->isEnabled());  // no parents

  // Person 2 is the last one, so this click must leave her shown. The Previous click after it then
  // lands on person 1, which also proves that the number did not run on to 3.
  QTest::mouseClick(Find<QPushButton>(form, "cmdNEXT"), Qt::LeftButton);  // past the last person
  EXPECT_EQ(Find<QLineEdit>(form, "NRValue(10)")->text(), "Jones");
  QTest::mouseClick(Find<QPushButton>(form, "cmdPREV"), Qt::LeftButton);
  EXPECT_EQ(Find<QLineEdit>(form, "NRValue(10)")->text(), "Smith");
}

TEST_F(PersonFormTest, ChangesAPersonThroughTheFields) {
  frmKDRVUPDT* form = LoadForm();
  ASSERT_NE(form, nullptr);
  form->NRDisplay(2, 0);
  QPushButton* first = Find<QPushButton>(form, "cmdBUTTON(1)");
  QTest::mouseClick(first, Qt::LeftButton);  // Update
  EXPECT_EQ(first->text(), "Change");
  EXPECT_FALSE(Find<QPushButton>(form, "cmdBUTTON(4)")->isVisible());
  QTest::mouseClick(first, Qt::LeftButton);  // Change
  EXPECT_EQ(first->text(), "Save");
  EXPECT_TRUE(Find<QFrame>(form, "NRFrame")->isEnabled());
  EXPECT_FALSE(Find<QFrame>(form, "BRIDFrame")->isEnabled());

  QLineEdit* given = Find<QLineEdit>(form, "NRValue(12)");
  given->setFocus();
  // AddPerson was given no given name, so the field starts empty and needs no selecting first.
  QTest::keyClicks(given, "Mary Ann");
  QLineEdit* date = Find<QLineEdit>(form, "NRValue(13)");
  date->setFocus();
  QApplication::processEvents();
  // The masked editor has to start at the first digit, or the keys typed next would fall into the
  // wrong places.
  EXPECT_EQ(date->cursorPosition(), 0);
  // 07 fills the month, the cursor passes the dash, 04 fills the day, x is dropped, and 1951 fills
  // the year.
  QTest::keyClicks(date, "0704x1951");  // the letter is refused, the literals are skipped
  EXPECT_EQ(date->text(), "07-04-1951");
  QLineEdit* sex = Find<QLineEdit>(form, "NRValue(26)");
  sex->setFocus();
  sex->selectAll();
  // The lower-case letter is turned into a capital as it is typed, before any save.
  QTest::keyClicks(sex, "f");
  EXPECT_EQ(sex->text(), "F");
  QTest::mouseClick(first, Qt::LeftButton);  // Save
  EXPECT_EQ(first->text(), "Update");

  ReadPerson(2);
  EXPECT_EQ(RTrim(Person.givenNames), "Mary Ann");
  EXPECT_EQ(Person.birthYear, 1951);
  // Month and day are stored as one number, month * 100 + day: 7 * 100 + 4 = 704.
  EXPECT_EQ(Person.birthMonthDay, 704);
  EXPECT_EQ(Person.gender, "F");
}

TEST_F(PersonFormTest, ARefusedSaveStaysInTheEditWithTheFocusOnTheFieldToCorrect) {
  frmKDRVUPDT* form = ChangePerson(2);
  ASSERT_NE(form, nullptr);
  QPushButton* first = Find<QPushButton>(form, "cmdBUTTON(1)");
  QLineEdit* given = Find<QLineEdit>(form, "NRValue(12)");
  TypeOver(given, "Mary");
  QLineEdit* time = Find<QLineEdit>(form, "NRValue(15)");
  time->setFocus();
  // The mask takes any digits, so 29:99 can be typed; the range is checked when saving.
  QTest::keyClicks(time, "2999");
  ASSERT_EQ(time->text(), "29:99");
  user.AnswerKey(kKeyEnter);  // the refusal
  QTest::mouseClick(first, Qt::LeftButton);  // Save
  EXPECT_EQ(ShownIds().back(), "XXXXM090");
  EXPECT_EQ(first->text(), "Save");
  EXPECT_TRUE(Find<QFrame>(form, "NRFrame")->isEnabled());
  EXPECT_FALSE(Find<QFrame>(form, "BRIDFrame")->isEnabled());
  EXPECT_EQ(given->text(), "Mary");
  // The form must put the focus in the field to correct, whatever the click on Save did to it.
  EXPECT_EQ(QApplication::focusWidget(), time);

  // Nothing is selected or moved here: the digits must replace 29:99 from its start, giving 12:30,
  // stored as 1230.
  QTest::keyClicks(time, "1230");
  QTest::mouseClick(first, Qt::LeftButton);  // Save again
  EXPECT_EQ(first->text(), "Update");
  ReadPerson(2);
  EXPECT_EQ(RTrim(Person.givenNames), "Mary");
  EXPECT_EQ(Person.birthTime, 1230);
}

TEST_F(PersonFormTest, TheCloseBoxGivesUpAnAddAndAsksBeforeDroppingAChange) {
  frmKDRVUPDT* form = LoadForm();
  ASSERT_NE(form, nullptr);
  QTest::mouseClick(Find<QPushButton>(form, "cmdNRMNU(1)"), Qt::LeftButton);  // Add Name
  // Add creates the new record at once, before anything is typed, so closing has to take person 3
  // away again.
  EXPECT_EQ(Find<QLineEdit>(form, "NRValue(1)")->text(), " 3");
  // Nothing was typed, so no question is expected and no answer is queued.
  form->close();
  QApplication::processEvents();
  EXPECT_EQ(frmKDRVUPDT::Loaded(), nullptr);
  OpenFamilyFiles("READ");
  EXPECT_EQ(PersonCount(), 2);  // no blank person left behind
  CloseFamilyFiles();

  // The first close cleared the flag, so it is set again for the second load.
  UpdateBusy = kTrue;
  form = ChangePerson(2);
  ASSERT_NE(form, nullptr);
  QPushButton* first = Find<QPushButton>(form, "cmdBUTTON(1)");
  QLineEdit* surname = Find<QLineEdit>(form, "NRValue(10)");
  TypeOver(surname, "Brown");
  user.AnswerKey(kKeyEsc);  // stay
  // A refused close returns false and must leave the same window, the typed text and the edit in
  // place.
  EXPECT_FALSE(form->close());
  EXPECT_EQ(ShownIds().back(), "UPDTM006");
  EXPECT_EQ(frmKDRVUPDT::Loaded(), form);
  EXPECT_EQ(surname->text(), "Brown");
  EXPECT_EQ(first->text(), "Save");
  user.AnswerKey('N');  // give the change up
  EXPECT_TRUE(form->close());
  QApplication::processEvents();
  EXPECT_EQ(frmKDRVUPDT::Loaded(), nullptr);
  OpenFamilyFiles("READ");
  // Read from the reopened files, so this shows what was stored and not what the form held.
  ReadPerson(2);
  EXPECT_EQ(RTrim(Person.surname), "Jones");
  CloseFamilyFiles();
}

TEST_F(PersonFormTest, TabGoesThroughTheFieldsInReadingOrderThenTheButtons) {
  frmKDRVUPDT* form = ChangePerson(2);
  ASSERT_NE(form, nullptr);
  Find<QLineEdit>(form, "NRValue(10)")->setFocus();
  std::vector<std::string> order;
  // There are 21 stops, and the name is noted before each Tab, so the 22nd entry shows the focus
  // coming round to the first field.
  for (int i = 0; i < 22; ++i) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    order.push_back(focused->objectName().toStdString());
    QTest::keyClick(focused, Qt::Key_Tab);
  }
  // NRValue(16), the age worked out from the dates, is no stop. Buttons 4 and 5 are hidden during
  // an edit, and the disabled BRIDFrame keeps its controls out of the round.
  const std::vector<std::string> expected = {
      "NRValue(10)", "NRValue(11)", "NRValue(12)", "NRValue(13)", "NRValue(14)", "NRValue(15)",
      "NRValue(17)", "NRValue(18)", "NRValue(19)", "NRValue(20)", "NRValue(21)", "NRValue(22)",
      "NRValue(23)", "cmdFID",      "NRValue(24)", "NRValue(25)", "cmdMID",      "NRValue(26)",
      "cmdBUTTON(1)", "cmdBUTTON(2)", "cmdBUTTON(3)", "NRValue(10)"};
  EXPECT_EQ(order, expected);
}

// A click into a field selects it as the Tab key does, so typing replaces the value; a click into
// a number field that has the focus already selects it again.
TEST_F(PersonFormTest, AClickIntoAFieldSelectsItsTextAsTabDoes) {
  frmKDRVUPDT* form = ChangePerson(2);
  ASSERT_NE(form, nullptr);
  auto clickInto = [](QLineEdit* field) {
    // Four pixels from the right edge lies beyond a short text, where a plain line edit would just
    // put the cursor at the end. Any selection found afterwards was therefore made by the form,
    // and the events are run first so that it can be.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width() - 4, field->height() / 2));
    QApplication::processEvents();
  };
  QLineEdit* father = Find<QLineEdit>(form, "NRValue(22)");
  QLineEdit* surname = Find<QLineEdit>(form, "NRValue(10)");
  clickInto(father);
  ASSERT_EQ(QApplication::focusWidget(), father);
  EXPECT_EQ(father->selectedText(), "0");
  QTest::keyClicks(father, "12");
  EXPECT_EQ(father->text(), "12");
  clickInto(surname);
  EXPECT_EQ(surname->selectedText(), "Jones");
  // Cursor at 0 with everything selected means that the selection runs from the end back to the
  // start, so a long value shows its beginning.
  EXPECT_EQ(surname->cursorPosition(), 0);
  clickInto(father);
  EXPECT_EQ(father->selectedText(), "12");
  QTest::keyClicks(father, "1");
  EXPECT_EQ(father->text(), "1");
  // No focus change happens on this click, so selecting on focus alone would not be enough: typing
  // 5 would then give 15 instead of 5.
  clickInto(father);  // it has the focus already
  EXPECT_EQ(father->selectedText(), "1");
  QTest::keyClicks(father, "5");
  EXPECT_EQ(father->text(), "5");
  clickInto(surname);
  QTest::keyClicks(surname, "Brown");
  EXPECT_EQ(surname->text(), "Brown");
  // Ends the edit, so that the close in TearDown has no typed change to ask about.
  QTest::mouseClick(Find<QPushButton>(form, "cmdBUTTON(2)"), Qt::LeftButton);  // Cancel
}

TEST_F(PersonFormTest, TheIDToDisplayTakesDigitsOnlyAndAClickSelectsIt) {
  frmKDRVUPDT* form = LoadForm();
  ASSERT_NE(form, nullptr);
  QLineEdit* id = Find<QLineEdit>(form, "newRID");
  QLineEdit* surname = Find<QLineEdit>(form, "NRValue(10)");
  auto clickInto = [id] {
    QTest::mouseClick(id, Qt::LeftButton, Qt::NoModifier, QPoint(id->width() - 4, id->height() / 2));
    QApplication::processEvents();
  };
  clickInto();
  QTest::keyClicks(id, "2");
  QTest::keyClick(id, Qt::Key_Return);
  EXPECT_EQ(surname->text(), "Jones");
  // A click into the field, focused or not, selects the number there: typing replaces it.
  for (const char* typed : {"1", "2", "1"}) {
    // In each round the box still holds the number from the round before, so a missing selection
    // would show as 21 or 12. The last round types 1, hence Smith below.
    clickInto();
    ASSERT_EQ(QApplication::focusWidget(), id);
    EXPECT_FALSE(id->selectedText().isEmpty());
    QTest::keyClicks(id, typed);
    EXPECT_EQ(id->text(), typed);
    QTest::keyClick(id, Qt::Key_Return);
  }
  EXPECT_EQ(surname->text(), "Smith");
  // Moves the focus away, so that the next click is one that brings it back.
  QTest::keyClick(id, Qt::Key_Tab);
  clickInto();
  QTest::keyClicks(id, "2");
  EXPECT_EQ(id->text(), "2");
  // Letters are not taken.
  QTest::keyClicks(id, "abc r");
  EXPECT_EQ(id->text(), "2");
}

// The caption is wider than the form's designed width: the shown window is made wide enough for
// the whole caption, so that the title bar does not cut it.
TEST_F(PersonFormTest, TheWindowIsWideEnoughForItsWholeCaption) {
  // Turned on for this test and off again at its end, as the other tests expect the designed size.
  KeepCaptionsWhole();
  frmKDRVUPDT* form = LoadForm();
  ASSERT_NE(form, nullptr);
  form->show();
  QApplication::processEvents();
  EXPECT_EQ(form->windowTitle(), "KDRVUPDT - Update Family File Information");
  EXPECT_GE(form->width(), CaptionWidth(form->windowTitle()));
  // The extra width is added at the right and must not shift or centre the frames.
  EXPECT_EQ(Find<QFrame>(form, "NRFrame")->x(), 0);  // the controls keep their places
  KeepCaptionsWhole(false);
}

TEST_F(PersonFormTest, ThePickerShowsTheChosenPersonAndACancelChangesNothing) {
  frmKDRVUPDT* form = LoadForm();
  ASSERT_NE(form, nullptr);
  form->NRDisplay(2, 0);
  // Both results carry person 1 as the choice and differ in the closing key alone, so the form has
  // to go by the key: Esc with a choice still means no change.
  user.AnswerModal(ModalResult{kTrue, kKeyEsc, "", {"1"}});
  QTest::mouseClick(Find<QPushButton>(form, "cmdRID"), Qt::LeftButton);
  EXPECT_EQ(Find<QLineEdit>(form, "NRValue(10)")->text(), "Jones");
  user.AnswerModal(ModalResult{kTrue, kKeyEnter, "", {"1"}});
  QTest::mouseClick(Find<QPushButton>(form, "cmdRID"), Qt::LeftButton);
  EXPECT_EQ(Find<QLineEdit>(form, "NRValue(10)")->text(), "Smith");
  EXPECT_EQ(Find<QLineEdit>(form, "newRID")->text(), "1");
}

TEST_F(PersonFormTest, ClosingUnloadsAndSavesThePosition) {
  frmKDRVUPDT* form = LoadForm();
  ASSERT_NE(form, nullptr);
  form->close();
  QApplication::processEvents();
  EXPECT_EQ(frmKDRVUPDT::Loaded(), nullptr);
  EXPECT_EQ(UpdateBusy, 0);
  EXPECT_FALSE(FormIsLoaded(2, 0x20));
  EXPECT_NE(Settings().GetNumber(kAppName, "frmUPDT", "TOP", 0), 0);
}

TEST_F(PersonFormTest, ALoadWithoutFamilyFilesLeavesNothingBehind) {
  // A folder that does not exist, so the files cannot be opened. The answers below are queued
  // before LoadForm adds its own.
  FamilyPath = dir.path().string() + "/missing/";
  user.AnswerKey(kKeyEsc);    // no new family file
  user.AnswerKey(kKeyEnter);  // why the form closed
  EXPECT_EQ(LoadForm(), nullptr);
  EXPECT_EQ(frmKDRVUPDT::Loaded(), nullptr);
  // A load that fails must undo what it had marked, or the program would go on treating the form
  // as open.
  EXPECT_EQ(UpdateBusy, 0);
  EXPECT_FALSE(FormIsLoaded(2, 0x20));
  EXPECT_EQ(ShownIds().back(), "UPDTM001");
}

}  // namespace
}  // namespace zodada::testing
