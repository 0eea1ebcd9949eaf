// The index creation form on a copy of the sample family, opened from the main window's
// Utilities menu and driven by clicks and keys: the defaults with no index, the self-numbering
// check boxes, the order and length boxes, Cancel, Create, and an index's own settings shown.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "common/fixed_text.h"
#include "core/config.h"
#include "core/family_setups.h"
#include "core/person_texts.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "entry/main_window.h"
#include "platform/settings_store.h"
#include "core/index_file.h"
#include "selection/index_form.h"
#include "core/index_keys.h"
#include "support/family_fixture.h"
#include "support/shipped_data.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

// Drives the index form by clicks and keys inside a main window that works on a temporary copy of
// the sample family. SetUp copies the files, moves the current directory there, loads
// configuration, tables and family setups, and only then registers the form and shows the window.
// Open triggers the menu item and hands back the loaded form. The tests then check widgets found
// by name, the shared SortFieldTable that the form fills, and the index file on disk.
class IndexFormTest : public FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    // Settings outlive a single test, so window positions saved by an earlier one are dropped
    // here. The cast requires the store in use to be the one kept in memory.
    static_cast<MemorySettingsStore&>(Settings()).Clear();
    fs::copy_file(fs::path(ZODADA_RUN_DIR) / "KDRFILES.FDF", dir.path() / "KDRFILES.FDF");
    // Without the recursive option, fs::copy takes the files of a folder but not its subfolders.
    fs::copy(fs::path(ZODADA_RUN_DIR) / "SAMPLE", dir.path() / "SAMPLE");
    for (const char* file : {"ZODADAIT.DAT", "KDRTABLE.TDF", "KDRMSGS.MDF"})
      fs::copy_file(fs::path(ZODADA_RUN_DIR) / file, dir.path() / file);
    // Has to come before LoadFamilySetups, which is given no path.
    cwd = std::make_unique<ScopedCurrentDir>(dir.path());
    ApplyConfigDefaults(Config);
    LoadShippedTablesAndMessages(dir.path().string() + "/");
    LoadFamilySetups();
    ASSERT_EQ(StatusFlag, kTrue);
    RegisterIndexForm();
    window = std::make_unique<mnuKDRVMain>();
    window->Load();
    window->show();
    Activate(window.get());
  }
  void TearDown() override {
    // Loaded() gives null when the test has closed the form itself. Otherwise the form goes before
    // the window, because closing it enables the window's menu item again.
    if (frmZODADADX* form = frmZODADADX::Loaded()) form->close();
    QApplication::processEvents();
    window.reset();
    cwd.reset();
    FamilyFileTest::TearDown();
  }
  // Qt gives a box keyboard focus only in the active window, so typing depends on this call.
  static void Activate(QWidget* w) {
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
  }
  // Utilities > Index File.
  frmZODADADX* Open() {
    QAction* item = window->MenuAction("mnuKDRVMainU", 70);
    EXPECT_NE(item, nullptr);
    // EXPECT does not leave the function, and ASSERT cannot be used where a value is returned.
    // Null goes back to the test, which stops with its own ASSERT_NE.
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    frmZODADADX* form = frmZODADADX::Loaded();
    EXPECT_NE(form, nullptr);
    if (form != nullptr) Activate(form);
    return form;
  }
  template <typename T>
  static T* Find(QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  // Control arrays are named by base and index: Arr("SFOrd", 0) gives "SFOrd(0)".
  static QString Arr(const char* base, int i) { return QString("%1(%2)").arg(base).arg(i); }
  static QCheckBox* Seq(QWidget* w, int row) { return Find<QCheckBox>(w, Arr("SFSeq", row)); }
  static QLineEdit* Ord(QWidget* w, int row) { return Find<QLineEdit>(w, Arr("SFOrd", row)); }
  static QLineEdit* Lth(QWidget* w, int row) { return Find<QLineEdit>(w, Arr("SFLth", row)); }
  static QPushButton* Cmd(QWidget* w, int i) { return Find<QPushButton>(w, Arr("CMDButton", i)); }
  static bool On(QWidget* w, const char* base, int i) { return Find<QRadioButton>(w, Arr(base, i))->isChecked(); }
  static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  // A check box reacts to the mouse only on its indicator and caption, which the centre of a wide
  // box can miss, so this overload toggles it directly. The pointer's declared type picks the
  // overload; radio buttons get the mouse click.
  static void Click(QCheckBox* box) { box->click(); }
  // The captions of the nine check boxes.
  static std::vector<std::string> Captions(QWidget* w) {
    std::vector<std::string> out;
    for (int row = 0; row < kSortRows; ++row) out.push_back(Seq(w, row)->text().toStdString());
    return out;
  }
  // Neither clears nor selects the old text; a test that wants it replaced in a length box calls
  // selectAll first.
  static void TypeInto(QLineEdit* box, const char* keys) {
    box->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(box, keys);
  }
  // The stored file name is padded with spaces, which must go before it can serve as a path.
  std::string IndexPath() const { return FamilyPath + RTrim(FileNames[4]); }

  std::unique_ptr<ScopedCurrentDir> cwd;
  std::unique_ptr<mnuKDRVMain> window;
};

TEST_F(IndexFormTest, WithNoIndexTheFormOpensWithTheDefaults) {
  ASSERT_FALSE(fs::exists(IndexPath()));
  frmZODADADX* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "ZODADADX - Index File Creation");
  EXPECT_TRUE(FormIsLoaded(3, 32));
  EXPECT_FALSE(window->MenuAction("mnuKDRVMainU", 70)->isEnabled()) << "one index form at a time";
  const std::string file = RTrim(FileNames[4]);
  EXPECT_EQ(Find<QLineEdit>(form, "IFName")->text().toStdString(), file.substr(0, file.rfind('.')));
  EXPECT_EQ(Find<QLineEdit>(form, "IFDate")->text(), "");
  // A caption is the field's rank in the sort key, empty when the field is not used. The last row
  // ranks after the three chosen ones, hence "4".
  EXPECT_EQ(Captions(form), (std::vector<std::string>{"1", "2", "3", "", "", "", "", "", "4"}));
  for (int row = 0; row < kSortRows - 1; ++row) EXPECT_EQ(Seq(form, row)->isChecked(), row < 3) << row;
  // Partly checked and disabled: the user cannot take this field out of the key.
  EXPECT_EQ(Seq(form, kIdRow)->checkState(), Qt::PartiallyChecked);
  EXPECT_FALSE(Seq(form, kIdRow)->isEnabled());
  const char* lengths[] = {"10", "15", "4", "4", "4", "12", "12", "1", "2"};
  for (int row = 0; row < kSortRows; ++row) {
    EXPECT_EQ(Ord(form, row)->text(), "A") << row;
    EXPECT_EQ(Lth(form, row)->text(), lengths[row]) << row;
  }
  EXPECT_TRUE(On(form, "NameOButton", 0));
  EXPECT_TRUE(On(form, "DateOButton", 0));
  EXPECT_TRUE(On(form, "Q1OptButton", 1));
  EXPECT_TRUE(On(form, "Q2OptButton", 1));
  EXPECT_FALSE(Find<QGroupBox>(form, "SFLDFrame")->isEnabled()) << "options are shown, not edited";
  EXPECT_FALSE(Find<QGroupBox>(form, "SortProgressFrame")->isVisible());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Cmd(form, i)->isVisible()) << i;
  // The high byte is the rank and the low byte holds the length: 0x010A is rank 1, length 10, and
  // 0x0402 is rank 4, length 2. Row 0 of the form is element 1 of the table.
  EXPECT_EQ(SortFieldTable[1], 0x010A);
  EXPECT_EQ(SortFieldTable[9], 0x0402);
}

TEST_F(IndexFormTest, TheCheckBoxesNumberThemselvesAndTheBoxesRefuseWhatDoesNotFit) {
  frmZODADADX* form = Open();
  ASSERT_NE(form, nullptr);
  Click(Cmd(form, 0));  // Set Options
  EXPECT_EQ(Cmd(form, 1)->text(), "End");
  EXPECT_EQ(Cmd(form, 2)->text(), "Cancel");
  EXPECT_FALSE(Cmd(form, 0)->isVisible());
  EXPECT_FALSE(Cmd(form, 3)->isVisible());
  EXPECT_FALSE(Find<QGroupBox>(form, "IndexFileFrame")->isEnabled());
  // Ranks close up when a field leaves: row 2 goes from 3 to 2 and the last row from 4 to 3.
  Click(Seq(form, 1));  // Given Name off
  EXPECT_EQ(Captions(form), (std::vector<std::string>{"1", "", "2", "", "", "", "", "", "3"}));
  // The added field takes rank 3 and pushes the last row back to 4.
  Click(Seq(form, 6));  // Death Place on
  EXPECT_EQ(Captions(form), (std::vector<std::string>{"1", "", "2", "", "", "", "3", "", "4"}));

  // The order box takes only A or D; another letter leaves it as it was, and a small letter is
  // turned into a capital.
  TypeInto(Ord(form, 0), "x");
  EXPECT_EQ(Ord(form, 0)->text(), "A");
  TypeInto(Ord(form, 0), "d");
  EXPECT_EQ(Ord(form, 0)->text(), "D");
  TypeInto(Lth(form, 6), "123");
  EXPECT_EQ(Lth(form, 6)->text(), "12");
  // The box already holds two digits and takes no third, so the old "10" must be selected for "50"
  // to replace it.
  Lth(form, 0)->selectAll();
  TypeInto(Lth(form, 0), "50");
  Click(Cmd(form, 1));  // End
  // Rank 1 in the high byte, 128 for descending, and the length 50 cut to the limit of 35 when End
  // is clicked.
  EXPECT_EQ(SortFieldTable[1], 0x0100 + 128 + 35);
  // Rank 0 marks a field that is not part of the key.
  EXPECT_EQ(SortFieldTable[2] >> 8, 0);
  EXPECT_EQ(SortFieldTable[7], 0x0300 + 12);
  EXPECT_EQ(SortFieldTable[9] >> 8, 4);
  EXPECT_EQ(Lth(form, 0)->text(), "35");
  EXPECT_EQ(Cmd(form, 1)->text(), "Create");
}

TEST_F(IndexFormTest, PrintAsksForTheIndexListAndReturnCloses) {
  frmZODADADX* form = Open();
  ASSERT_NE(form, nullptr);
  // The answer must be queued before the click, since the message asks for its key while the click
  // is being handled.
  user.AnswerKey(kKeyEnter);  // the list program's entry is not registered in this test
  Click(Cmd(form, 2));
  EXPECT_EQ(ProgramId, "LIST");
  EXPECT_EQ(ReportId, "INDX");
  EXPECT_EQ(user.MessageIds().back(), "XXXXM099");
  EXPECT_TRUE(form->isEnabled()) << "with no runner up the form stays usable";
  Click(Cmd(form, 3));  // Return
  QApplication::processEvents();
  EXPECT_EQ(frmZODADADX::Loaded(), nullptr);
  EXPECT_FALSE(FormIsLoaded(3, 32));
  EXPECT_TRUE(window->MenuAction("mnuKDRVMainU", 70)->isEnabled());
  // SetUp emptied the store and 0 is the default for a missing entry, so another value shows that
  // the form saved its position.
  EXPECT_NE(Settings().GetNumber(kAppName, "frmINDX", "Top", 0), 0);
}

TEST_F(IndexFormTest, CancelRestoresTheOptionsShownBefore) {
  frmZODADADX* form = Open();
  ASSERT_NE(form, nullptr);
  Click(Cmd(form, 0));
  // One change of each kind, check box, radio button and order box, so that Cancel has to bring
  // all of them back.
  Click(Seq(form, 0));
  Click(Find<QRadioButton>(form, "DateOButton(5)"));
  Click(Find<QRadioButton>(form, "Q1OptButton(0)"));
  TypeInto(Ord(form, 2), "D");
  Click(Cmd(form, 2));  // Cancel
  EXPECT_EQ(Captions(form), (std::vector<std::string>{"1", "2", "3", "", "", "", "", "", "4"}));
  EXPECT_TRUE(On(form, "DateOButton", 0));
  EXPECT_TRUE(On(form, "Q1OptButton", 1));
  EXPECT_EQ(Ord(form, 2)->text(), "A");
  EXPECT_EQ(Cmd(form, 0)->text(), "Set Options");
  EXPECT_TRUE(Find<QGroupBox>(form, "IndexFileFrame")->isEnabled());
}

TEST_F(IndexFormTest, CreateMakesAnIndexTheMainWindowShowsAndItsSettingsComeBack) {
  frmZODADADX* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(window->findChild<QLabel*>("MFLabel_3")->isEnabled());
  // Surname descending, Death Place added, years only.
  Click(Cmd(form, 0));
  TypeInto(Ord(form, 0), "D");
  Click(Seq(form, 6));
  Click(Find<QRadioButton>(form, "DateOButton(5)"));
  Click(Cmd(form, 1));  // End
  // The same button does both jobs: the first click ends the editing and stores the options, the
  // second builds the file from them.
  Click(Cmd(form, 1));  // Create
  ASSERT_TRUE(fs::exists(IndexPath()));
  EXPECT_EQ(Find<QLineEdit>(form, "IFFlag")->text(), "=");
  // The expected date is a constant, so this holds only while the program's current date is fixed
  // to it.
  EXPECT_EQ(Find<QLineEdit>(form, "IFDate")->text().toStdString(), NumericDateText(314, 2026));
  EXPECT_TRUE(window->findChild<QLabel*>("MFLabel_3")->isEnabled()) << "the main window shows the index as valid";
  // The menu item stays disabled while a form is loaded, so this one must be gone before Open can
  // be called again.
  form->close();
  QApplication::processEvents();

  // Opened again, the form shows the index's own settings, not the defaults.
  form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Captions(form), (std::vector<std::string>{"1", "2", "3", "", "", "", "4", "", "5"}));
  EXPECT_EQ(Ord(form, 0)->text(), "D");
  EXPECT_TRUE(On(form, "DateOButton", 5));
  EXPECT_EQ(Find<QLineEdit>(form, "IFFlag")->text(), "=");
  // A name with no index keeps the settings and shows no date.
  TypeInto(Find<QLineEdit>(form, "IFName"), "X");
  // No button is pressed here: the form looks for the index as the name changes, and the main
  // window's label follows.
  EXPECT_EQ(Find<QLineEdit>(form, "IFDate")->text(), "");
  EXPECT_EQ(Captions(form)[6], "4");
  EXPECT_FALSE(window->findChild<QLabel*>("MFLabel_3")->isEnabled());
}

}  // namespace
}  // namespace zodada::testing
