// The main window and the person form on a copy of the shipped sample family, driven by clicks,
// focus changes and keys as a new user drives them: the ID box that takes a number at once,
// Restore after Change and Esc, dates and times that cannot be, the count and the number after
// Add, and Alt with a letter over the setup list.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "entry/main_window.h"
#include "entry/person_form.h"
#include "platform/settings_store.h"
#include "support/family_fixture.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

// The run folder's family definition file and sample family, copied into the test's folder,
// which is the current one; the main window opens on the setup SAMPLE.
class SampleFamilyWindowTest : public FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    static_cast<MemorySettingsStore&>(Settings()).Clear();
    fs::copy_file(fs::path(ZODADA_RUN_DIR) / "KDRFILES.FDF", dir.path() / "KDRFILES.FDF");
    fs::copy(fs::path(ZODADA_RUN_DIR) / "SAMPLE", dir.path() / "SAMPLE");
    cwd = std::make_unique<ScopedCurrentDir>(dir.path());
    ApplyConfigDefaults(Config);
    LoadFamilySetups();
    ASSERT_EQ(StatusFlag, kTrue);
    RegisterPersonForm();
    window = std::make_unique<mnuKDRVMain>();
    window->Load();
    window->show();
    Activate(window.get());
    ASSERT_EQ(Box(window.get(), "MFCount_0")->text(), "31");
  }
  void TearDown() override {
    if (frmKDRVUPDT* form = frmKDRVUPDT::Loaded()) form->close();
    QApplication::processEvents();
    window.reset();
    cwd.reset();
    FamilyFileTest::TearDown();
  }
  static void Activate(QWidget* w) {
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
  }
  static QLineEdit* Box(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }
  static QLineEdit* Field(QWidget* w, int index) { return Box(w, QString("NRValue(%1)").arg(index)); }
  static QPushButton* Button(QWidget* w, int index) {
    return w->findChild<QPushButton*>(QString("cmdBUTTON(%1)").arg(index));
  }
  static QWidget* Focused() { return QApplication::focusWidget(); }
  static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  // Typed where the focus is.
  static void Type(const char* keys) { QTest::keyClicks(Focused(), keys); }
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focused(), key, modifiers);
  }

  // File, Update Family Information.
  frmKDRVUPDT* OpenPersonForm() {
    user.AnswerKey(kKeyEnter);  // the form's message group is not in this test's message file
    window->MenuAction("mnuKDRVMainF", 10)->trigger();
    frmKDRVUPDT* form = frmKDRVUPDT::Loaded();
    if (form != nullptr) Activate(form);
    return form;
  }
  // A number typed over the ID box's text, then Enter.
  static void ShowByNumber(frmKDRVUPDT* form, const char* number) {
    Click(Box(form, "newRID"));
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(number);
    Key(Qt::Key_Return);
  }
  PersonRecord Stored(int16_t n) {
    OpenFamilyFiles("READ");
    ReadPerson(n);
    PersonRecord p = Person;
    CloseFamilyFiles();
    return p;
  }
  std::string NameFileBytes() const { return dir.Read("SAMPLE/SAMPLE.NAM"); }

  std::unique_ptr<ScopedCurrentDir> cwd;
  std::unique_ptr<mnuKDRVMain> window;
};

TEST_F(SampleFamilyWindowTest, TheFormOpensReadyForANumberAndChangeSelectsTheGivenName) {
  frmKDRVUPDT* form = OpenPersonForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Focused(), Box(form, "newRID"));
  Type("9");
  Key(Qt::Key_Return);
  EXPECT_EQ(Field(form, 12)->text(), "Frederick Walter");
  Click(Button(form, 1));  // Update
  Click(Button(form, 1));  // Change
  QLineEdit* given = Field(form, 12);
  EXPECT_EQ(Focused(), given);
  EXPECT_EQ(given->selectedText(), "Frederick Walter");
  EXPECT_EQ(given->cursorPosition(), 0);
  // Tab on to the birth date: the caret at its start, nothing selected.
  Key(Qt::Key_Tab);
  EXPECT_EQ(Focused(), Field(form, 13));
  EXPECT_EQ(Field(form, 13)->cursorPosition(), 0);
  EXPECT_FALSE(Field(form, 13)->hasSelectedText());
}

TEST_F(SampleFamilyWindowTest, RestoreAfterChangeLeavesTheParentsAlone) {
  frmKDRVUPDT* form = OpenPersonForm();
  ASSERT_NE(form, nullptr);
  // Person 5 (father 1): Update, Change, a click into Father ID, Cancel.
  ShowByNumber(form, "5");
  EXPECT_EQ(Field(form, 22)->text(), "1");
  Click(Button(form, 1));
  Click(Button(form, 1));
  Click(Field(form, 22));
  EXPECT_EQ(Focused(), Field(form, 22));
  Click(Button(form, 2));  // Cancel
  // Person 9 (father 3): Update, Change, then Esc (which presses Restore) and Restore itself.
  ShowByNumber(form, "9");
  EXPECT_EQ(Field(form, 22)->text(), "3");
  Click(Button(form, 1));
  Click(Button(form, 1));
  Key(Qt::Key_Escape);
  EXPECT_EQ(Field(form, 22)->text(), "3");
  Click(Button(form, 3));  // Restore
  EXPECT_EQ(Field(form, 22)->text(), "3");
  EXPECT_EQ(Button(form, 1)->text(), "Save");
  // Typing in Given Name, then Esc, undoes the typing.
  EXPECT_EQ(Focused(), Field(form, 12));
  Type("Fred");
  EXPECT_EQ(Field(form, 12)->text(), "Fred");
  Key(Qt::Key_Escape);
  EXPECT_EQ(Field(form, 12)->text(), "Frederick Walter");
  Click(Button(form, 1));  // Save
  EXPECT_EQ(Button(form, 1)->text(), "Update");
  form->close();
  QApplication::processEvents();
  EXPECT_EQ(frmKDRVUPDT::Loaded(), nullptr);
  const PersonRecord nine = Stored(9);
  EXPECT_EQ(nine.father, 3);
  EXPECT_EQ(nine.mother, 4);
  EXPECT_EQ(RTrim(nine.givenNames), "Frederick Walter");
}

TEST_F(SampleFamilyWindowTest, ImpossibleDatesAndTimesAreRefused) {
  frmKDRVUPDT* form = OpenPersonForm();
  ASSERT_NE(form, nullptr);
  const std::string before = NameFileBytes();
  struct Case {
    const char* what;
    int tabs;  // from Given Name to the field
    const char* keys;
    const char* shown;
  };
  const Case cases[] = {
      {"the 31st of February", 1, "02311950", "02-31-1950"},
      {"the 29th of February 1950", 1, "02291950", "02-29-1950"},
      {"a birth time of 29:99", 3, "2999", "29:99"},
      {"a death time of 24:00", 7, "2400", "24:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowByNumber(form, "9");
    Click(Button(form, 1));
    Click(Button(form, 1));
    for (int i = 0; i < c.tabs; ++i) Key(Qt::Key_Tab);
    Type(c.keys);
    EXPECT_EQ(qobject_cast<QLineEdit*>(Focused())->text(), c.shown);
    user.AnswerKey(kKeyEnter);
    const size_t shown = user.Messages().size();
    Click(Button(form, 1));  // Save
    ASSERT_EQ(user.Messages().size(), shown + 1);
    EXPECT_EQ(ShownIds().back(), "XXXXM090");
    EXPECT_EQ(Button(form, 1)->text(), "Save");  // still in the edit, at the field to correct
    EXPECT_EQ(qobject_cast<QLineEdit*>(Focused())->text(), c.shown);
    EXPECT_EQ(NameFileBytes(), before);
    Click(Button(form, 2));  // Cancel
  }
  // 29 February of a leap year is stored.
  ShowByNumber(form, "9");
  Click(Button(form, 1));
  Click(Button(form, 1));
  Key(Qt::Key_Tab);
  Type("02291920");
  Click(Button(form, 1));
  form->close();
  QApplication::processEvents();
  const PersonRecord nine = Stored(9);
  EXPECT_EQ(nine.birthYear, 1920);
  EXPECT_EQ(nine.birthMonthDay, 229);
}

TEST_F(SampleFamilyWindowTest, AddShowsTheNewNumberAndTheNamesCount) {
  frmKDRVUPDT* form = OpenPersonForm();
  ASSERT_NE(form, nullptr);
  Click(form->findChild<QPushButton*>("cmdNRMNU(1)"));  // Add Name
  EXPECT_EQ(Box(form, "newRID")->text(), "32");
  EXPECT_EQ(Field(form, 1)->text(), " 32");
  EXPECT_EQ(Box(window.get(), "MFCount_0")->text(), "32");
  Type("Ada");
  Click(Button(form, 1));  // Save
  form->close();
  QApplication::processEvents();
  EXPECT_EQ(Box(window.get(), "MFCount_0")->text(), "32");
  EXPECT_EQ(RTrim(Stored(32).givenNames), "Ada");
}

TEST_F(SampleFamilyWindowTest, AltAndALetterOpenMenusAndNeverSwitchTheSetup) {
  auto* setups = window->findChild<QComboBox*>("MFSetup");
  ASSERT_NE(setups, nullptr);
  ASSERT_EQ(setups->currentText(), "SAMPLE  ");
  ASSERT_GE(setups->findText("FAMILY  "), 0);
  setups->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(Focused(), setups);
  auto* file = window->findChild<QMenu*>("mnuKDRVMainF");
  ASSERT_NE(file, nullptr);
  QTest::keyClick(setups, Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(file->isVisible());
  file->close();
  QApplication::processEvents();
  for (Qt::Key letter : {Qt::Key_F, Qt::Key_X}) {
    for (Qt::KeyboardModifier modifier : {Qt::AltModifier, Qt::ControlModifier}) {
      QTest::keyClick(setups, letter, modifier);
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      QApplication::processEvents();
      EXPECT_EQ(setups->currentText(), "SAMPLE  ");
      EXPECT_EQ(RTrim(CurrentFamilySetup.key), "SAMPLE");
      EXPECT_EQ(Box(window.get(), "MFCount_0")->text(), "31");
    }
  }
}

}  // namespace
}  // namespace zodada::testing
