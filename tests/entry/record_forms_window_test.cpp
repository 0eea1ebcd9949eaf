// The event, other records and address windows driven by their control names from the person
// form on a copy of the sample family: events added, typed, saved, moved and deleted; records of
// each other kind added and stepped through; addresses in the long and the short address file
// and from the family record form; the notes window opened from each of them.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "common/fixed_text.h"
#include "core/calendar.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "entry/address_form.h"
#include "entry/event_form.h"
#include "entry/family_form.h"
#include "core/main_state.h"
#include "entry/main_window.h"
#include "entry/note_form.h"
#include "entry/other_records_form.h"
#include "entry/person_form.h"
#include "platform/qt_grid.h"
#include "platform/settings_store.h"
#include "entry/event_codes.h"
#include "support/family_check.h"
#include "support/family_fixture.h"

namespace zodada::testing {
namespace {

// Each test drives the real windows with mouse and key events, then compares what the controls
// show with what was written to the family files. The fixture copies the sample files, switches
// the current directory, registers the forms and loads the person form, and the tests reach the
// other windows through its buttons. Files are read back between OpenFamilyFiles and
// CloseFamilyFiles into shared records such as Person and EventRec, which hold the last record
// read. Tests that save data finish with ExpectSound, so a change that shows correctly but damages
// the links between records still fails.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Person numbers in the sample family, picked for the records the tests need: Walter starts with
// two events and a military record, Arthur has an occupation, Mabel a medical record, Colin an
// education record, Margaret an address and Edmund a spouse. A change to the sample data can break
// the counts and texts expected below.
constexpr int16_t kWalter = 3, kArthur = 5, kMabel = 7, kMargaret = 13, kColin = 14, kEdmund = 1;

class RecordFormsWindowTest : public FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    // The tests write to these copies, so the sample itself stays as it was for the next test.
    // SAMPLE.OTH takes the extension MSC here.
    const std::filesystem::path sample = std::filesystem::path(ZODADA_RUN_DIR) / "SAMPLE";
    dir.Write("FAMILY.NAM", ReadAll(sample / "SAMPLE.NAM"));
    dir.Write("FAMILY.ADR", ReadAll(sample / "SAMPLE.ADR"));
    dir.Write("FAMILY.MSC", ReadAll(sample / "SAMPLE.OTH"));
    // FileNames below gets names without a directory, which resolve against the current directory,
    // so the switch comes first.
    cwd = std::make_unique<ScopedCurrentDir>(dir.path());
    FileNames[4] = FixedText("FAMILY.NDX", 12);
    FileNames[7] = FixedText("FAMILYR.WRK", 12);
    // Settings() hands out a store shared by the whole process, so it is emptied to keep one
    // test's settings out of the next.
    static_cast<MemorySettingsStore&>(Settings()).Clear();
    Config.dateFormat = "0";
    // The dates expected in the tests are month first: typing 05011930 shows 05-01-1930.
    InitDateFormats(0, 0);
    LoadFamilySetups();
    // A fatal failure in SetUp skips the test body but still runs TearDown, which is why TearDown
    // checks main before using it.
    ASSERT_EQ(StatusFlag, kTrue);
    RegisterPersonForm();
    RegisterNoteForm();
    RegisterFamilyForm();
    RegisterEventForm();
    RegisterOtherRecordsForm();
    RegisterAddressForm();
    main = std::make_unique<mnuKDRVMain>();
    main->Load();
    main->show();
    LoadPersonForm();
  }
  void TearDown() override {
    if (frmKDRVNote* notes = frmKDRVNote::Loaded()) {
      // Notes can still be open when a test stopped early. Putting the loaded text back leaves no
      // difference between the text and what was loaded when the window closes.
      notes->editing().text = notes->editing().loadedText;
      notes->close();
    }
    if (frmKDRVUPDT* form = frmKDRVUPDT::Loaded()) form->close();
    if (main) main->close();
    main.reset();
    // Events still queued by the closed windows run while the test directory is current; only then
    // is the old directory restored, ahead of the base class's own cleanup.
    Settle();
    cwd.reset();
    FamilyFileTest::TearDown();
  }
  void LoadPersonForm() {
    user.AnswerKey(kKeyEnter);  // the form's message group is not in this test's message file
    UpdateBusy = kTrue;
    person = frmKDRVUPDT::Load();
    ASSERT_NE(person, nullptr);
    Settle();
  }
  // Handling one event can post another, such as the focus or enable changes after a window
  // closes, so a single pass may not be enough. The fixed count also means this returns even if
  // events keep coming.
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // The name must match exactly, including case, and the widget must be of type T. The person and
  // family forms use cmdBUTTON, the event form cmdButton, and the other records and address forms
  // CMDButton. A name that isn't found is reported as a failure and gives null.
  template <typename T>
  static T* Find(QWidget* form, const char* name) {
    T* widget = form->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // The events window of Walter, with a table EVENTS of four codes.
  frmKDRVEvnt* OpenWaltersEvents() {
    // Each entry has fixed columns: eight characters of code, four more, then the description.
    // "BAPTISM BAPMBaptism" therefore shows BAPTISM in grid column 1 and Baptism in column 7.
    ListEventCodes({"BAPTISM BAPMBaptism", "MARRIAGEMARRMarriage", "MILITARY_MILMilitary service", "UNKNOWN UNKNUnknown"});
    person->NRDisplay(kWalter, 0);
    // This button changes what the others stand for: cmdBUTTON(3) opens the events only after it.
    // The result is null if the window did not open, so callers assert on it.
    Click(person, "cmdBUTTON(5)");  // Other
    Click(person, "cmdBUTTON(3)");  // Events
    return frmKDRVEvnt::Loaded();
  }
  // Buttons change caption and meaning with the state of the form, so the failure message prints
  // the current text as well as the name. A failed assertion leaves only this helper, and the
  // calling test carries on.
  void Click(QWidget* form, const char* name) {
    QPushButton* button = Find<QPushButton>(form, name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name << " " << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
  }
  std::string Text(QWidget* form, const char* name) { return Find<QLineEdit>(form, name)->text().toStdString(); }
  // The focus comes first because entering a field sets the caret, and the keys then overwrite
  // from there: 01012010 typed into 00-00-0000 gives 01-01-2010, with the dashes left in place.
  void Type(QWidget* form, const char* name, const char* keys) {
    QLineEdit* box = Find<QLineEdit>(form, name);
    box->setFocus();
    Settle();
    QTest::keyClicks(box, keys);
  }
  // Clicks grid cell (row, col), both counted with the fixed row and column.
  void ClickCell(Grid* grid, int row, int col) {
    // The model does not count the fixed row and column, so cell (1, 1) is model index (0, 0). Row
    // and col must be at least 1, since 0 would give an invalid index.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the grid
    // widget.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
  }
  // Follows the chain on file from Person.firstEvent through EventRec.next until a link of 0,
  // which gives the stored order independently of the grid. The guard ends the walk after 50
  // records should the links form a ring.
  std::vector<std::string> EventCodes(int16_t p) {
    std::vector<std::string> out;
    OpenFamilyFiles("READQ");
    ReadPerson(p);
    for (int16_t r = Person.firstEvent, guard = 0; r != 0 && guard < 50; ++guard) {
      ReadMiscRecord(r);
      out.push_back(RTrim(EventRec.code));
      r = EventRec.next;
    }
    CloseFamilyFiles();
    return out;
  }
  void ExpectSound() {
    OpenFamilyFiles("READQ");
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems found.
    EXPECT_EQ(FamilyProblems(), std::vector<std::string>{});
    CloseFamilyFiles();
  }
  // Opens the notes window from `name` of `form`, types a line, saves and returns.
  void NotesFrom(QWidget* form, const char* name, int16_t kind) {
    Click(form, name);
    frmKDRVNote* notes = frmKDRVNote::Loaded();
    ASSERT_NE(notes, nullptr) << name;
    // The owner kind tells which sort of record the notes belong to, so this catches a window
    // opened for the wrong one.
    EXPECT_EQ(notes->editing().ownerKind, kind);
    QPlainTextEdit* text = Find<QPlainTextEdit>(notes, "txtNOTES");
    text->setFocus();
    QTest::keyClicks(text, "A line of notes.");
    Click(notes, "cmdSAVE");
    Click(notes, "cmdRETURN");
    EXPECT_EQ(frmKDRVNote::Loaded(), nullptr);
  }

  std::unique_ptr<ScopedCurrentDir> cwd;
  std::unique_ptr<mnuKDRVMain> main;
  frmKDRVUPDT* person = nullptr;
};

TEST_F(RecordFormsWindowTest, EventsAddTypeSaveMoveDeleteAndComments) {
  person->NRDisplay(kWalter, 0);
  Click(person, "cmdBUTTON(5)");  // Other
  Click(person, "cmdBUTTON(3)");  // Events
  frmKDRVEvnt* form = frmKDRVEvnt::Loaded();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "KDRVEVNT - Event Information");
  EXPECT_TRUE(FormIsLoaded(3, 8));
  // The person form stays disabled while the events are open and must be enabled again after
  // Return.
  EXPECT_FALSE(person->isEnabled());
  Grid* grid = Find<Grid>(form, "grdEventLIST");
  EXPECT_EQ(Text(form, "NumEvnts"), "2");
  EXPECT_EQ(RTrim(grid->TextMatrix(1, 1)), "EMIGRATN");
  EXPECT_EQ(RTrim(grid->TextMatrix(0, 2)), "IMP");

  // The new row goes in at the clicked row, so it becomes row 1 and pushes EMIGRATN down.
  ClickCell(grid, 1, 1);
  Click(form, "cmdButton(1)");  // Add
  // During an add, button 2 is Save and button 0 is hidden. After the save they are Delete and
  // Change.
  EXPECT_EQ(Find<QPushButton>(form, "cmdButton(2)")->text(), "Save");
  EXPECT_FALSE(Find<QPushButton>(form, "cmdButton(0)")->isVisible());
  QComboBox* list = Find<QComboBox>(form, "EventLIST");
  EXPECT_TRUE(list->isVisible());
  // Leaving column 1 without choosing from the list keeps the new row's code, UNKNOWN, which the
  // order check after the move relies on.
  ClickCell(grid, 1, 2);
  QTest::keyClicks(grid, "7");
  ClickCell(grid, 1, 4);
  QTest::keyClicks(grid, "05011930");
  ClickCell(grid, 1, 5);
  QTest::keyClicks(grid, "?");
  QTest::keyClick(grid, Qt::Key_Left);
  QTest::keyClick(grid, Qt::Key_Tab);  // back to ST: the Tab types nothing there
  EXPECT_EQ(form->editing().currentCol, 5);
  EXPECT_EQ(RTrim(grid->TextMatrix(1, 5)), "?");
  ClickCell(grid, 1, 6);
  QTest::keyClicks(grid, "St. Louis (old)");
  EXPECT_EQ(RTrim(grid->TextMatrix(1, 4)), "05-01-1930");
  EXPECT_EQ(RTrim(grid->TextMatrix(1, 6)), "St. Louis (old)");
  EXPECT_FALSE(list->isVisible());
  Click(form, "cmdButton(2)");  // Save
  EXPECT_EQ(Text(form, "NumEvnts"), "3");
  EXPECT_EQ(Find<QPushButton>(form, "cmdButton(0)")->text(), "Change");
  OpenFamilyFiles("READQ");
  ReadPerson(kWalter);
  // The event was added at row 1, so it is the first in Walter's chain.
  ReadMiscRecord(Person.firstEvent);
  EXPECT_EQ(EventRec.eventNumber, 7);
  // The month and day share one number, month times 100 plus day: May 1 is 5 * 100 + 1 = 501.
  EXPECT_EQ(EventRec.monthDay, 501);
  EXPECT_EQ(EventRec.certainty, "?");
  EXPECT_EQ(RTrim(EventRec.place), "St. Louis (old)");
  CloseFamilyFiles();

  ClickCell(grid, 1, 1);
  Click(form, "cmdButton(3)");  // Move
  // Button 4 is Move Down only while moving, and Comments otherwise. One step turns UNKNOWN,
  // EMIGRATN, MILITARY into EMIGRATN, UNKNOWN, MILITARY, and column 0 is renumbered to match.
  Click(form, "cmdButton(4)");  // Move Down
  EXPECT_EQ(EventCodes(kWalter), (std::vector<std::string>{"EMIGRATN", "UNKNOWN", "MILITARY"}));
  EXPECT_EQ(RTrim(grid->TextMatrix(2, 1)), "UNKNOWN");
  EXPECT_EQ(Trim(grid->TextMatrix(2, 0)), "2");
  Click(form, "cmdButton(3)");  // End

  ClickCell(grid, 3, 1);
  // The answer is queued before the click because the question comes up while the click is still
  // being handled.
  user.AnswerKey('Y');
  Click(form, "cmdButton(2)");  // Delete
  EXPECT_EQ(Text(form, "NumEvnts"), "2");
  EXPECT_EQ(EventCodes(kWalter), (std::vector<std::string>{"EMIGRATN", "UNKNOWN"}));

  ClickCell(grid, 2, 1);
  NotesFrom(form, "cmdButton(4)", kOwnerEvent);  // Comments
  Settle();
  EXPECT_TRUE(form->isEnabled());
  // Column 3 marks an event that has notes.
  EXPECT_EQ(grid->TextMatrix(2, 3), "Y");

  Click(form, "cmdButton(5)");  // Return
  EXPECT_EQ(frmKDRVEvnt::Loaded(), nullptr);
  EXPECT_FALSE(FormIsLoaded(3, 8));
  EXPECT_TRUE(person->isEnabled());
  ExpectSound();
}


// The list shows the code chosen in it, and a new row can be worked from the keyboard alone.

TEST_F(RecordFormsWindowTest, EventsTheListShowsItsChoiceAndTheRowIsWorkedFromTheKeyboard) {
  frmKDRVEvnt* form = OpenWaltersEvents();
  ASSERT_NE(form, nullptr);
  Grid* grid = Find<Grid>(form, "grdEventLIST");
  QComboBox* list = Find<QComboBox>(form, "EventLIST");
  ClickCell(grid, 1, 1);
  Click(form, "cmdButton(1)");  // Add
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), list) << "the keyboard is in the list of the new row";
  EXPECT_EQ(list->currentText().trimmed(), "UNKNOWN");

  // Picked with the mouse: the list reads what the row reads.
  const int baptism = list->findText("BAPTISM", Qt::MatchStartsWith);
  ASSERT_GE(baptism, 0);
  list->setCurrentIndex(baptism);
  // Qt emits activated only for a choice by the user, not for setCurrentIndex, so it is emitted by
  // hand to run the form's handler.
  emit list->activated(baptism);
  Settle();
  EXPECT_EQ(RTrim(grid->TextMatrix(1, 1)), "BAPTISM");
  EXPECT_EQ(RTrim(grid->TextMatrix(1, 7)), "Baptism");
  EXPECT_EQ(list->currentText().trimmed(), "BAPTISM");

  // Typed into the closed list: a letter chooses the first code it begins.
  QTest::keyClick(list, Qt::Key_M);
  Settle();
  EXPECT_EQ(list->currentText().left(1), "M");
  // The table has two codes beginning with M, so the later checks use the one the list settled on.
  const std::string chosen = list->currentText().trimmed().toStdString();
  EXPECT_EQ(RTrim(grid->TextMatrix(1, 1)), chosen);

  // Tab leaves the list for IMP, then Date, without a click.
  QTest::keyClick(list, Qt::Key_Tab);
  Settle();
  EXPECT_EQ(form->editing().currentCol, 2);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), grid);
  QTest::keyClicks(grid, "5");
  // Tab goes from column 2 straight to the date in column 4, passing over the notes mark in column
  // 3.
  QTest::keyClick(grid, Qt::Key_Tab);
  QTest::keyClicks(grid, "05011930");
  EXPECT_EQ(RTrim(grid->TextMatrix(1, 2)), "5");
  EXPECT_EQ(RTrim(grid->TextMatrix(1, 4)), "05-01-1930");
  // Left back into the list gives it the keyboard again.
  QTest::keyClick(grid, Qt::Key_Left);
  // The two Left keys go from 4 to 2 and from 2 to 1, again passing over column 3.
  QTest::keyClick(grid, Qt::Key_Left);
  Settle();
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), list);
  EXPECT_EQ(list->currentText().trimmed().toStdString(), chosen);
  EXPECT_EQ(RTrim(grid->TextMatrix(1, 2)), "5") << "the other cells keep what was typed";
  EXPECT_EQ(RTrim(grid->TextMatrix(1, 4)), "05-01-1930");
  Click(form, "cmdButton(2)");  // Save
  // The row was added at row 1, so its code must be first in the stored chain.
  EXPECT_EQ(EventCodes(kWalter).front(), chosen);
  Click(form, "cmdButton(5)");  // Return
  ExpectSound();
}

TEST_F(RecordFormsWindowTest, EventsACellReachedByTabOrANewRowTypesFromItsStart) {
  frmKDRVEvnt* form = OpenWaltersEvents();
  ASSERT_NE(form, nullptr);
  Grid* grid = Find<Grid>(form, "grdEventLIST");
  QComboBox* list = Find<QComboBox>(form, "EventLIST");
  // Each Cancel must bring the count back to this, showing that the typed row is gone.
  const int events = form->editing().count;
  // One row typed wholly from the keyboard, cancelled, then the next.
  for (const auto& [date, place, shown] : {std::tuple{"07081901", "Newplace", "07-08-1901"},
                                           std::tuple{"09091909", "Other", "09-09-1909"}}) {
    Click(form, "cmdButton(1)");  // Add
    ASSERT_EQ(QApplication::focusWidget(), list);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);  // a letter of its own, not the last one's search
    QTest::keyClick(list, Qt::Key_B);
    QTest::keyClick(list, Qt::Key_Tab);
    Settle();
    QTest::keyClick(grid, Qt::Key_Tab);
    QTest::keyClicks(grid, date);
    QTest::keyClick(grid, Qt::Key_Tab);
    // Two Tabs lead from the date in column 4 through column 5 to the place in column 6.
    QTest::keyClick(grid, Qt::Key_Tab);
    QTest::keyClicks(grid, place);
    // No row was clicked before Add, so the row is taken from the form and not assumed.
    const int row = form->editing().currentRow;
    EXPECT_EQ(RTrim(grid->TextMatrix(row, 1)), "BAPTISM") << place;
    EXPECT_EQ(RTrim(grid->TextMatrix(row, 4)), shown) << place;
    EXPECT_EQ(RTrim(grid->TextMatrix(row, 6)), place);
    Click(form, "cmdButton(3)");  // Cancel
    EXPECT_EQ(form->editing().count, events);
  }
  // Tab into a cell typed before starts it anew too.
  Click(form, "cmdButton(1)");
  QTest::keyClick(list, Qt::Key_Tab);
  Settle();
  QTest::keyClick(grid, Qt::Key_Tab);
  QTest::keyClicks(grid, "0101");
  QTest::keyClick(grid, Qt::Key_Tab);
  QTest::keyClick(grid, Qt::Key_Left);
  QTest::keyClicks(grid, "02");
  // The date read 01-01-0000 before the cell was left. Coming back puts the caret at the start, so
  // 02 replaces the month; had it stayed behind the four digits, the result would be 01-01-0200.
  EXPECT_EQ(RTrim(grid->TextMatrix(form->editing().currentRow, 4)), "02-01-0000");
  Click(form, "cmdButton(3)");
  Click(form, "cmdButton(5)");  // Return
  ExpectSound();
}

TEST_F(RecordFormsWindowTest, EachOtherKindAddSaveAndStep) {
  // One kind of record: a person who already has exactly one, the button that opens it, the
  // expected title, a detail field visible for that kind, and the owner kind its notes must carry.
  struct Case {
    int16_t who;
    const char* button;
    const char* title;
    const char* detail;
    int16_t kind;
  };
  for (const Case& c : {Case{kColin, "cmdBUTTON(1)", "KDRVEDUC - Education Record", "MRValue(1)", 7},
                        Case{kArthur, "cmdBUTTON(2)", "KDRVOCCU - Occupation Record", "MRValue(5)", 8},
                        Case{kWalter, "cmdBUTTON(3)", "KDRVMILI - Military Record", "MRValue(6)", 9},
                        Case{kMabel, "cmdBUTTON(4)", "KDRVMEDI - Medical Record", "MRValue(8)", 10}}) {
    person->NRDisplay(c.who, 0);
    Click(person, "cmdBUTTON(5)");  // Other
    // This second press changes the buttons once more, so that 1 to 4 open the four kinds. After
    // only the first press, cmdBUTTON(3) would open the events.
    Click(person, "cmdBUTTON(4)");  // Other
    Click(person, c.button);
    frmKDRVMisc* form = frmKDRVMisc::Loaded();
    ASSERT_NE(form, nullptr) << c.title;
    EXPECT_EQ(form->windowTitle(), c.title);
    EXPECT_TRUE(FormIsLoaded(3, 16));
    EXPECT_FALSE(person->isEnabled());
    // NAValue(0) is the position of the record shown and NAValue(1) the number of records: 1 of 1
    // here, 2 of 2 after the add.
    EXPECT_EQ(Text(form, "NAValue(0)"), "1");
    EXPECT_EQ(Text(form, "NAValue(1)"), "1");
    EXPECT_TRUE(Find<QLineEdit>(form, c.detail)->isVisible());
    // Update has to come first, since it turns CMDButton(1) into Add and CMDButton(0) into Save
    // once adding starts.
    Click(form, "CMDButton(0)");  // Update
    Click(form, "CMDButton(1)");  // Add
    EXPECT_EQ(Text(form, "DTValue(0)"), "00-00-0000");
    Type(form, "DTValue(0)", "01012010");
    Type(form, c.detail, "Latest");
    EXPECT_EQ(Text(form, "DTValue(0)"), "01-01-2010");
    Click(form, "CMDButton(0)");  // Save
    EXPECT_EQ(Text(form, "NAValue(0)"), "2") << c.title;
    EXPECT_EQ(Text(form, "NAValue(1)"), "2");
    EXPECT_EQ(RTrim(Text(form, c.detail)), "Latest");
    Click(form, "NAVButton(1)");  // "<-"
    EXPECT_EQ(Text(form, "NAValue(0)"), "1");
    Click(form, "NAVButton(3)");  // ">>"
    EXPECT_EQ(RTrim(Text(form, c.detail)), "Latest");
    NotesFrom(form, "CMDButton(2)", c.kind);
    form->activateWindow();  // back from the notes window
    Settle();
    EXPECT_FALSE(person->isEnabled());
    // A bold caption marks a record that has notes.
    EXPECT_TRUE(Find<QPushButton>(form, "CMDButton(2)")->font().bold());
    Click(form, "CMDButton(3)");  // Return
    EXPECT_EQ(frmKDRVMisc::Loaded(), nullptr);
    EXPECT_TRUE(person->isEnabled());
    // Puts the buttons back to their first meaning, from which the next case starts.
    Click(person, "cmdBUTTON(5)");  // Main
  }
  ExpectSound();
}

TEST_F(RecordFormsWindowTest, AnAddressOfAnOtherRecord) {
  person->NRDisplay(kArthur, 0);
  Click(person, "cmdBUTTON(5)");
  Click(person, "cmdBUTTON(4)");
  Click(person, "cmdBUTTON(2)");  // Work
  frmKDRVMisc* misc = frmKDRVMisc::Loaded();
  ASSERT_NE(misc, nullptr);
  // CMDButton(1) means Address here because Update has not been pressed.
  Click(misc, "CMDButton(1)");  // Address
  frmKDRVAdrs* form = frmKDRVAdrs::Loaded();
  ASSERT_NE(form, nullptr);
  // Unlike the person form, this window stays enabled while the address window is open over it.
  EXPECT_TRUE(misc->isEnabled());
  // The record has no address yet, so the window opens ready for typing and needs no Update or
  // Add.
  Type(form, "ARValue(3)", "The mill house");
  Click(form, "CMDButton(0)");  // Save
  EXPECT_EQ(Text(form, "ARValue(9)"), "1");
  Click(form, "CMDButton(3)");  // Return
  Settle();
  EXPECT_EQ(frmKDRVAdrs::Loaded(), nullptr);
  EXPECT_TRUE(Find<QPushButton>(misc, "CMDButton(1)")->font().bold());
  Click(misc, "CMDButton(3)");
  ExpectSound();
}

TEST_F(RecordFormsWindowTest, AddressesInTheLongFileAndFromTheFamilyRecord) {
  person->NRDisplay(kMargaret, 0);
  Click(person, "cmdBUTTON(5)");  // Other
  Click(person, "cmdBUTTON(1)");  // Res
  frmKDRVAdrs* form = frmKDRVAdrs::Loaded();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "KDRVADRS - Address");
  EXPECT_TRUE(FormIsLoaded(3, 4));
  EXPECT_FALSE(person->isEnabled());
  EXPECT_TRUE(Find<QLineEdit>(form, "ARValue(8)")->isVisible());  // Country, in the long file
  EXPECT_EQ(RTrim(Text(form, "ARValue(3)")), "12 Orchard Lane");
  EXPECT_EQ(RTrim(Text(form, "ARValue(2)")), "01632 960112");
  Click(form, "CMDButton(0)");  // Update
  Click(form, "CMDButton(1)");  // Add
  Type(form, "ARValue(0)", "01012010");
  // The long file keeps the phone text as typed, while the short file splits ten digits into three
  // numbers.
  Type(form, "ARValue(2)", "+44 1632 9601");
  Type(form, "ARValue(3)", "5 New Road");
  Type(form, "ARValue(8)", "England");
  Click(form, "CMDButton(0)");  // Save
  EXPECT_EQ(Text(form, "ARValue(9)"), "2");
  EXPECT_EQ(Text(form, "ARValue(10)"), "2");
  EXPECT_EQ(RTrim(Text(form, "ARValue(2)")), "+44 1632 9601");
  NotesFrom(form, "CMDButton(1)", kOwnerAddress);
  Click(form, "CMDButton(3)");  // Return
  EXPECT_EQ(frmKDRVAdrs::Loaded(), nullptr);
  EXPECT_TRUE(person->isEnabled());

  // Spouse is cmdBUTTON(4) only in the buttons' first meaning, so the form goes back to it first.
  Click(person, "cmdBUTTON(5)");  // Main
  person->NRDisplay(kEdmund, 0);
  Click(person, "cmdBUTTON(4)");  // Spouse
  frmKDRVSpse* family = frmKDRVSpse::Loaded();
  ASSERT_NE(family, nullptr);
  Click(family, "cmdBUTTON(4)");  // Res
  form = frmKDRVAdrs::Loaded();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(family->isEnabled());
  // An address opened from the family form belongs to the marriage, not to either person.
  EXPECT_EQ(form->editing().ownerKind, kOwnerMarriage);
  Type(form, "ARValue(3)", "The old farm");
  Click(form, "CMDButton(0)");  // Save
  Click(form, "CMDButton(3)");  // Return
  Settle();
  EXPECT_TRUE(family->isEnabled());
  OpenFamilyFiles("READQ");
  // The record number comes from the family form, so it is read before that form closes. A link
  // other than 0 shows that the address was attached to the marriage on file.
  ReadMiscRecord(family->editing().currentRecord);
  EXPECT_NE(Marriage.firstAddress, 0);
  CloseFamilyFiles();
  family->close();
  Settle();
  ExpectSound();
}

// A click into a date field that has the focus already puts the caret at the start, as the focus
// does, so that typing a whole date replaces the value instead of running on from the click.
TEST_F(RecordFormsWindowTest, AClickIntoAFocusedDateFieldStartsAtItsBeginning) {
  person->NRDisplay(kMargaret, 0);
  Click(person, "cmdBUTTON(5)");  // Other
  Click(person, "cmdBUTTON(1)");  // Res
  frmKDRVAdrs* form = frmKDRVAdrs::Loaded();
  ASSERT_NE(form, nullptr);
  Click(form, "CMDButton(0)");  // Update
  Click(form, "CMDButton(1)");  // Add
  for (const char* name : {"ARValue(0)", "ARValue(1)"}) {  // From, To
    QLineEdit* date = Find<QLineEdit>(form, name);
    date->setFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), date) << name;
    // The click lands four pixels from the right edge, beyond the start of the text, so a caret
    // that followed the mouse would make the typed date come out wrong.
    QTest::mouseClick(date, Qt::LeftButton, Qt::NoModifier, QPoint(date->width() - 4, date->height() / 2));
    Settle();
    QTest::keyClicks(date, "01011930");
    EXPECT_EQ(date->text().toStdString(), "01-01-1930") << name;
  }
  Click(form, "CMDButton(1)");  // Cancel
  Click(form, "CMDButton(3)");  // Return
}

TEST_F(RecordFormsWindowTest, AnAddressInTheShortFile) {
  // The form is closed before its files are removed and loaded again once the new family exists,
  // which also renews the person pointer.
  person->close();
  Settle();
  for (const char* name : {"FAMILY.NAM", "FAMILY.ADR", "FAMILY.MSC"}) std::filesystem::remove(dir.File(name));
  // This family is created with the short address file, the one without a country field.
  CreateFamily(false, false);
  OpenForWriting();
  const int16_t p = AddPerson("Shortfield");
  CloseFamilyFiles();
  LoadPersonForm();
  person->NRDisplay(p, 0);
  Click(person, "cmdBUTTON(5)");
  Click(person, "cmdBUTTON(1)");  // Res
  frmKDRVAdrs* form = frmKDRVAdrs::Loaded();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(Find<QLineEdit>(form, "ARValue(8)")->isVisible());  // no Country in the short file
  EXPECT_EQ(Text(form, "ARValue(2)"), "(000) 000-0000");
  Type(form, "ARValue(2)", "1234567890");
  EXPECT_EQ(Text(form, "ARValue(2)"), "(123) 456-7890");
  Type(form, "ARValue(3)", "1 Short Street");
  Click(form, "CMDButton(0)");  // Save
  EXPECT_EQ(RTrim(Text(form, "ARValue(2)")), "(123) 456-7890");
  OpenFamilyFiles("READQ");
  ReadPerson(p);
  ReadAddress(Person.firstAddress);
  // The ten digits typed are stored as three numbers: 1234567890 becomes 123, 456 and 7890.
  EXPECT_EQ(AddressShort.areaCode, 123);
  EXPECT_EQ(AddressShort.exchange, 456);
  EXPECT_EQ(AddressShort.number, 7890);
  CloseFamilyFiles();
  Click(form, "CMDButton(3)");
  ExpectSound();
}

}  // namespace
}  // namespace zodada::testing
