// The family record, children, parents and notes windows driven by their control names from
// the person form, on a copy of the sample family: a child picked through the spouse's
// children, a father picked in the parents window, notes typed and saved, unsaved notes that
// stop the person form's and the main window's closing, and a new family record that no way
// of leaving the form leaves behind.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/binary_fields.h"
#include "core/calendar.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "entry/children_form.h"
#include "entry/family_form.h"
#include "core/main_state.h"
#include "entry/main_window.h"
#include "entry/note_form.h"
#include "entry/parents_form.h"
#include "entry/person_form.h"
#include "platform/settings_store.h"
#include "support/family_check.h"
#include "support/family_fixture.h"

namespace zodada::testing {
namespace {

// Copies the file byte for byte, in binary mode so that no line ending is translated. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The sample family as the family of the built-in setup "DEFAULT", in a fresh folder that is
// the current one, with the main window loaded and the person form open.
class FamilyFormsWindowTest : public FamilyFileTest {
 protected:
  // The base fixture comes first because it supplies the folder. The files must be in place and
  // the folder current before LoadFamilySetups looks for the family, and the forms are registered
  // before any click can ask for one.
  void SetUp() override {
    FamilyFileTest::SetUp();
    const std::filesystem::path sample = std::filesystem::path(ZODADA_RUN_DIR) / "SAMPLE";
    dir.Write("FAMILY.NAM", ReadAll(sample / "SAMPLE.NAM"));
    dir.Write("FAMILY.ADR", ReadAll(sample / "SAMPLE.ADR"));
    dir.Write("FAMILY.MSC", ReadAll(sample / "SAMPLE.OTH"));
    cwd = std::make_unique<ScopedCurrentDir>(dir.path());
    FileNames[4] = FixedText("FAMILY.NDX", 12);
    FileNames[7] = FixedText("FAMILYR.WRK", 12);
    // The cast is unchecked, so it holds only while the test run uses the in-memory store.
    // Clearing it keeps positions and styles saved by an earlier test out of this one.
    static_cast<MemorySettingsStore&>(Settings()).Clear();
    Config.dateFormat = "0";
    InitDateFormats(0, 0);
    LoadFamilySetups();
    // A failure here ends SetUp and skips the test body, but TearDown still runs, with main still
    // null.
    ASSERT_EQ(StatusFlag, kTrue);
    RegisterPersonForm();
    RegisterNoteForm();
    RegisterParentsForm();
    RegisterFamilyForm();
    RegisterChildrenForm();
    main = std::make_unique<mnuKDRVMain>();
    main->Load();
    main->show();
    user.AnswerKey(kKeyEnter);  // the form's message group is not in this test's message file
    // The person form is loaded directly, not through the menu, so the test sets the flag itself.
    UpdateBusy = kTrue;
    person = frmKDRVUPDT::Load();
    ASSERT_NE(person, nullptr);
    Settle();
  }
  // Windows close from the innermost outwards, while the family's folder is still current; the
  // folder and the base fixture go last.
  void TearDown() override {
    if (frmKDRVNote* notes = frmKDRVNote::Loaded()) {
      // With the text equal to what was loaded there is no unsaved change, so closing asks no
      // question for which no answer is queued.
      notes->editing().text = notes->editing().loadedText;
      notes->close();
    }
    if (frmKDRVUPDT* form = frmKDRVUPDT::Loaded()) form->close();
    if (main) main->close();
    main.reset();
    Settle();
    cwd.reset();
    FamilyFileTest::TearDown();
  }
  // Handling one event can post others, so the queue is run three times. It does not wait for time
  // to pass.
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // An unknown name is recorded as a failure and null is returned, but the test goes on. Callers
  // that dereference the result at once rely on the name being right.
  template <typename T>
  static T* Find(QWidget* form, const char* name) {
    T* widget = form->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // A simulated click on a hidden or disabled button would simply do nothing, so that is reported
  // here with the button's caption. The assertions leave only this helper, not the calling test.
  // The button is not touched after the click, which may have closed its form.
  void Click(QWidget* form, const char* name) {
    QPushButton* button = Find<QPushButton>(form, name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name << " " << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
  }
  std::string Field(QWidget* form, const char* name) { return Find<QLineEdit>(form, name)->text().toStdString(); }
  // Freed records stay in the file and are counted in its header, so the used ones are the total
  // less the free: 10 records with 3 free give 7. The family files are closed on return.
  int32_t UsedMisc() {
    OpenFamilyFiles("READQ");
    const int32_t used = MiscCount() - FromStoredRecord(MiscFileHeader.freeCount);
    CloseFamilyFiles();
    return used;
  }

  std::unique_ptr<ScopedCurrentDir> cwd;
  std::unique_ptr<mnuKDRVMain> main;
  // Not owned, and stale once the form has closed; a test that closes the form must load it again
  // and reassign this.
  frmKDRVUPDT* person = nullptr;
};

TEST_F(FamilyFormsWindowTest, SpouseThenChildrenThenSelectChild) {
  person->NRDisplay(1, 0);  // Edmund Arthur Quillfeather
  ASSERT_EQ(Find<QPushButton>(person, "cmdBUTTON(4)")->text(), "Spouse");
  Click(person, "cmdBUTTON(4)");
  frmKDRVSpse* family = frmKDRVSpse::Loaded();
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(family->windowTitle(), "KDRVSPSE - Spouse Information");
  EXPECT_FALSE(person->isEnabled());
  EXPECT_EQ(Field(family, "FRValue(4)"), "Hester May");
  EXPECT_EQ(Field(family, "FRValue(5)"), "Marrowby");
  EXPECT_EQ(Field(family, "FRValue(10)"), "06-14-1919");
  EXPECT_EQ(Field(family, "FRValue(11)"), "Chapel of Saint Wenna, Little Tolbury");
  EXPECT_EQ(Field(family, "FRValue(0)"), "1");
  // (5250 - 450) / 15 = 320 pixels.
  EXPECT_EQ(family->height(), (5250 - 450) / 15);

  Click(family, "cmdBUTTON(3)");  // Children
  frmKDRVChld* children = frmKDRVChld::Loaded();
  ASSERT_NE(children, nullptr);
  EXPECT_EQ(children->windowTitle(), "KDRVCHLD -  Children");
  EXPECT_FALSE(family->isEnabled());
  QListWidget* box = Find<QListWidget>(children, "lstBOX");
  ASSERT_EQ(box->count(), 3);
  EXPECT_TRUE(box->item(0)->text().endsWith("Arthur Edmund"));
  box->setCurrentRow(0);
  Click(children, "CMDButton(0)");  // Select Child
  EXPECT_EQ(frmKDRVChld::Loaded(), nullptr);
  EXPECT_EQ(frmKDRVSpse::Loaded(), nullptr);
  // The loaded-form bits are checked as well as the Loaded pointers, since a bit left set would
  // make a closed window still count as open.
  EXPECT_FALSE(FormIsLoaded(2, 0x40));
  EXPECT_FALSE(FormIsLoaded(3, 2));
  EXPECT_EQ(Field(person, "NRValue(12)"), "Arthur Edmund");
  // Stepping down to a child gives 1; the parents test steps up to a father and expects -1, so the
  // two together fix the sign.
  EXPECT_EQ(Field(person, "NRValue(2)"), "1");
  EXPECT_TRUE(person->isEnabled());
}

TEST_F(FamilyFormsWindowTest, ParentsThenSelectFather) {
  person->NRDisplay(5, 0);  // Arthur Edmund
  Click(person, "cmdBUTTON(2)");
  frmKDRVPare* parents = frmKDRVPare::Loaded();
  ASSERT_NE(parents, nullptr);
  EXPECT_EQ(parents->windowTitle(), "KDRVPARE - Parent Information");
  EXPECT_TRUE(FormIsLoaded(3, 1));
  EXPECT_EQ(Field(parents, "FIData(1)"), "Edmund Arthur");
  EXPECT_EQ(Field(parents, "MIData(2)"), "Marrowby");
  EXPECT_EQ(Field(parents, "FIData(7)"), "Infirmary of Lower Brackenford, Westmoor");
  EXPECT_TRUE(Find<QPushButton>(parents, "CMDButton(3)")->font().bold());
  Click(parents, "CMDButton(1)");  // Select Father
  EXPECT_EQ(frmKDRVPare::Loaded(), nullptr);
  EXPECT_FALSE(FormIsLoaded(3, 1));
  EXPECT_EQ(Field(person, "NRValue(12)"), "Edmund Arthur");
  EXPECT_EQ(Field(person, "NRValue(2)"), "-1");
  EXPECT_TRUE(person->isEnabled());
}

TEST_F(FamilyFormsWindowTest, NotesTypedAndSaved) {
  person->NRDisplay(9, 0);  // Frederick Walter, no notes yet
  // The buttons change their meaning: cmdBUTTON(2) opens the parents window in the test above, and
  // the notes only after this click.
  Click(person, "cmdBUTTON(5)");  // Other
  Click(person, "cmdBUTTON(2)");  // Notes
  frmKDRVNote* notes = frmKDRVNote::Loaded();
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->windowTitle(), "KDRVNOTE - Comments");
  EXPECT_TRUE(FormIsLoaded(2, 0x80));
  EXPECT_FALSE(person->isEnabled());
  QPlainTextEdit* text = Find<QPlainTextEdit>(notes, "txtNOTES");
  EXPECT_EQ(text->toPlainText(), "");
  text->setFocus();
  QTest::keyClicks(text, "Kept the ferry at Port Ellisande for thirty years.");
  QTest::keyClick(text, Qt::Key_Return);
  QTest::keyClicks(text, "x");
  EXPECT_EQ(Field(notes, "txtLCNT"), "2");
  Click(notes, "cmdSAVE");
  // The note is read back from the files, so the check does not depend on what the window still
  // holds.
  OpenFamilyFiles("READQ");
  ReadPerson(9);
  ASSERT_NE(Person.firstNote, 0);
  ReadMiscRecord(Person.firstNote);
  // The sentence has 50 characters and the first note record takes 38 of them, ending in "for t";
  // the other 12 are not in this record.
  EXPECT_EQ(NoteRec.text, std::string("Kept the ferry at Port Ellisande for thirty years.").substr(0, 38));
  EXPECT_EQ(FamilyProblems(), std::vector<std::string>{});
  CloseFamilyFiles();
  Click(notes, "cmdRETURN");  // saved: closes without a question
  EXPECT_EQ(frmKDRVNote::Loaded(), nullptr);
  EXPECT_TRUE(person->isEnabled());
  // Either button may carry the bold mark, because which one stands for the notes depends on the
  // set of buttons showing.
  EXPECT_TRUE(Find<QPushButton>(person, "cmdBUTTON(2)")->font().bold() ||
              Find<QPushButton>(person, "cmdBUTTON(5)")->font().bold());
}

TEST_F(FamilyFormsWindowTest, UnsavedNotesStopThePersonFormAndTheMainWindowClosing) {
  person->NRDisplay(3, 0);  // Walter James, two lines of notes
  Click(person, "cmdBUTTON(5)");
  Click(person, "cmdBUTTON(2)");
  frmKDRVNote* notes = frmKDRVNote::Loaded();
  ASSERT_NE(notes, nullptr);
  QPlainTextEdit* text = Find<QPlainTextEdit>(notes, "txtNOTES");
  EXPECT_TRUE(text->toPlainText().startsWith("Lost with his ship in 1944; no grave."));
  QTest::keyClicks(text, "Note: ");
  // The question is asked inside close(), so its answer has to be queued beforehand.
  user.AnswerText("N");
  EXPECT_FALSE(person->close());
  EXPECT_NE(frmKDRVUPDT::Loaded(), nullptr);
  EXPECT_NE(frmKDRVNote::Loaded(), nullptr);
  user.AnswerText("N");
  EXPECT_FALSE(main->close());
  EXPECT_TRUE(main->isVisible());
  EXPECT_NE(frmKDRVUPDT::Loaded(), nullptr);
  EXPECT_NE(frmKDRVNote::Loaded(), nullptr);
  EXPECT_EQ(ShownIds().back(), "Changes to NOTES have NOT been Saved...Continue? (Y/N)");
  user.AnswerText("Y");
  // One "Y" is enough for the whole chain: the notes, the person form and the main window all
  // close on it.
  EXPECT_TRUE(main->close());
  Settle();
  EXPECT_EQ(frmKDRVUPDT::Loaded(), nullptr);
  EXPECT_EQ(frmKDRVNote::Loaded(), nullptr);
  EXPECT_FALSE(FormIsLoaded(2, 0x80));
  EXPECT_FALSE(FormIsLoaded(2, 0x20));
  main.reset();
}

TEST_F(FamilyFormsWindowTest, ANewFamilyRecordIsGoneWhicheverWayTheFormIsLeft) {
  // Counted once for all four cases, so a record left behind by one of them also fails those that
  // follow.
  const int32_t used = UsedMisc();
  struct Case {
    const char* what;
    int way;  // 0 the close box, 1 Cancel, 2 closing the person form, 3 closing the main window
  };
  for (Case c : {Case{"the close box", 0}, Case{"Cancel", 1}, Case{"the person form's closing", 2},
                 Case{"the main window's closing", 3}}) {
    // Closing the person form in the case before has left the pointer stale, so the form is loaded
    // anew.
    if (frmKDRVUPDT::Loaded() == nullptr) {
      user.AnswerKey(kKeyEnter);
      UpdateBusy = kTrue;
      person = frmKDRVUPDT::Load();
      ASSERT_NE(person, nullptr);
    }
    if (!main) {
      main = std::make_unique<mnuKDRVMain>();
      main->Load();
      main->show();
    }
    person->NRDisplay(9, 0);
    Click(person, "cmdBUTTON(4)");
    frmKDRVSpse* family = frmKDRVSpse::Loaded();
    ASSERT_NE(family, nullptr) << c.what;
    Click(family, "cmdFRMNU(1)");  // Add Spouse
    EXPECT_EQ(Find<QLabel>(family, "FRLabel(10)")->text(), "New Family Record") << c.what;
    // The record is already in the file as soon as Add Spouse is clicked, before anything is
    // typed, so each way out has to give it back.
    EXPECT_EQ(UsedMisc(), used + 1) << c.what;
    switch (c.way) {
      case 0: family->close(); break;
      case 1: Click(family, "cmdBUTTON(2)"); break;
      case 2: person->close(); break;
      case 3: main->close(); break;
    }
    Settle();
    EXPECT_EQ(UsedMisc(), used) << c.what;
    // Cancel gives up the record without being expected to close the form. The count above is
    // taken first, so it shows the effect of Cancel alone.
    if (c.way == 1) family->close();
    Settle();
    EXPECT_EQ(frmKDRVSpse::Loaded(), nullptr) << c.what;
    OpenFamilyFiles("READQ");
    EXPECT_EQ(FamilyProblems(), std::vector<std::string>{}) << c.what;
    CloseFamilyFiles();
    if (c.way == 3) main.reset();
  }
}

}  // namespace
}  // namespace zodada::testing
