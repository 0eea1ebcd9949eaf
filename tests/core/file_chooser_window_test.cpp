// The chooser window driven as a user drives it: a folder for a path kind, files of two kinds
// picked from the list or typed, Cancel and the close box.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/shared_state.h"
#include "platform/qt_file_lists.h"
#include "platform/qt_user_seam.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "core/file_chooser.h"
#include "core/file_chooser_window.h"
#include "reporting/report_output.h"
#include "support/reset_state.h"
#include "support/keyboard_windows.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

class FileChooserWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    InstallSettings(&settings);
    for (const char* name : {"B.GED", "A.GED", "notes.txt", "REPORT.TXT"}) dir.Write(name, "x");
    std::filesystem::create_directory(dir.path() / "sub");
    dir.Write("sub/X.GED", "x");
    folder = dir.path().string();
    FamilyPath = WorkPath = TransferPath = ReportPath = folder + "/";
    OutputDevice.fileName = "$PRTSCRN.RPT  ";
    FileNames[11] = "OLD.GED";
  }
  void TearDown() override {
    InstallSettings(nullptr);
    testing::ResetAllState();
  }

  template <typename T>
  T* Find(QWidget& parent, const char* name) {
    T* widget = parent.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static void Click(QListWidget& list, const QString& text, bool twice = false) {
    const auto items = list.findItems(text, Qt::MatchEndsWith);
    ASSERT_FALSE(items.isEmpty()) << text.toStdString();
    const QPoint at = list.visualItemRect(items.first()).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);  // the second press
  }

  testing::TempDir dir;
  std::string folder;
  MemorySettingsStore settings;
};

TEST_F(FileChooserWindowTest, APathKindChoosesAFolder) {
  frmKDRVFile chooser;
  chooser.Fill("WRKFPATH", "PATH");
  chooser.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
  EXPECT_EQ(Find<QLineEdit>(chooser, "txtTypeFile")->text(), "Work File Path");
  auto* name = Find<QLineEdit>(chooser, "txtFileName");
  EXPECT_EQ(name->text(), ".WRK");
  EXPECT_FALSE(name->isEnabled());
  EXPECT_FALSE(Find<FileListBox>(chooser, "filFILE")->isEnabled());
  auto* dirs = Find<DirListBox>(chooser, "dirPATH");
  EXPECT_TRUE(dirs->isEnabled());
  EXPECT_TRUE(Find<DriveListBox>(chooser, "drvDRIVE")->isEnabled());
  EXPECT_EQ(dirs->Path(), folder);

  Click(*dirs, "sub", true);
  EXPECT_EQ(dirs->Path(), folder + "/sub");
  QTest::mouseClick(Find<QPushButton>(chooser, "cmdButton(0)"), Qt::LeftButton);
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(AnswerKey, 0);
  EXPECT_EQ(WorkPath, folder + "/sub");
  EXPECT_EQ(RTrim(MsgContext.fileName), folder + "/sub");
  EXPECT_FALSE(chooser.isVisible());
}

TEST_F(FileChooserWindowTest, AFilePickedFromTheListOfItsKind) {
  frmKDRVFile chooser;
  chooser.Fill("GEDCOM", "FULL");
  chooser.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
  auto* files = Find<FileListBox>(chooser, "filFILE");
  EXPECT_EQ(files->FileNames(), (std::vector<std::string>{"A.GED", "B.GED"}));
  auto* name = Find<QLineEdit>(chooser, "txtFileName");
  EXPECT_EQ(name->text(), "OLD.GED");

  // Double-clicking the name box shows every file, and then the kind's again.
  QTest::mouseClick(name, Qt::LeftButton);
  QTest::mouseDClick(name, Qt::LeftButton);
  EXPECT_EQ(files->FileNames().size(), 4u);
  QTest::mouseClick(name, Qt::LeftButton);
  QTest::mouseDClick(name, Qt::LeftButton);
  EXPECT_EQ(files->FileNames().size(), 2u);

  // A folder below: its files; a double-click on one is OK.
  Click(*Find<DirListBox>(chooser, "dirPATH"), "sub", true);
  EXPECT_EQ(files->FileNames(), std::vector<std::string>{"X.GED"});
  Click(*files, "X.GED");
  EXPECT_EQ(name->text(), "X.GED");
  // Moving in the list with the keys names the file too.
  Click(*Find<DirListBox>(chooser, "dirPATH"), "zodada-test-" + QString::fromStdString(folder).section('-', -1), true);
  Click(*files, "A.GED");
  QTest::keyClick(files, Qt::Key_Down);
  EXPECT_EQ(name->text(), "B.GED");
  Click(*Find<DirListBox>(chooser, "dirPATH"), "sub", true);
  Click(*files, "X.GED");
  Click(*files, "X.GED", true);
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(FileNames[11], "X.GED");
  EXPECT_EQ(TransferPath, folder + "/sub/");
  EXPECT_EQ(CurrentFamilySetup.locations[kTransferLocation].path, folder + "/sub");
  EXPECT_EQ(RTrim(MsgContext.fileName), folder + "/sub/X.GED");
}

TEST_F(FileChooserWindowTest, ATypedReportNameKeepsItsCaseAndGetsTheExtension) {
  frmKDRVFile chooser;
  chooser.Fill("REPORT", "FULL");
  chooser.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
  auto* name = Find<QLineEdit>(chooser, "txtFileName");
  EXPECT_EQ(name->text(), "$PRTSCRN.TXT");
  // The pattern's letters match in either case.
  EXPECT_EQ(Find<FileListBox>(chooser, "filFILE")->FileNames(),
            (std::vector<std::string>{"notes.txt", "REPORT.TXT"}));
  // The name box selects its whole text when it gets the focus.
  QApplication::setActiveWindow(&chooser);
  name->setFocus();
  QTest::qWait(10);
  EXPECT_EQ(name->selectedText(), "$PRTSCRN.TXT");
  name->clear();
  QTest::keyClicks(name, "Smith");
  EXPECT_EQ(name->text(), "Smith") << "the box shows what is typed";
  QTest::keyClick(name, Qt::Key_Return);  // Enter answers OK
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(OutputDevice.fileName, "Smith.TXT     ");
  EXPECT_EQ(ReportPath, folder + "/");
}

// A name typed whole, with its extension, is taken as typed: the kind's extension is added
// only to a name that has none.
TEST_F(FileChooserWindowTest, ATypedNameGetsTheKindsExtensionOnlyWhenItHasNone) {
  const std::pair<const char*, const char*> names[] = {
      {"SAMPLE.GED", "SAMPLE.GED"}, {"sample", "sample.GED"}, {"reg1.txt", "reg1.txt"}};
  for (const auto& [typed, taken] : names) {
    FileNames[11] = "OLD.GED";
    frmKDRVFile chooser;
    chooser.Fill("GEDCOM", "FULL");
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    auto* name = Find<QLineEdit>(chooser, "txtFileName");
    EXPECT_EQ(name->text(), "OLD.GED");
    name->selectAll();
    QTest::keyClicks(name, typed);
    EXPECT_EQ(name->text(), typed);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(StatusFlag, -1);
    EXPECT_EQ(FileNames[11], taken) << typed;
    EXPECT_EQ(RTrim(MsgContext.fileName), folder + "/" + taken);
  }
}

// A full path typed in the name box names that file; the next chooser starts in its folder and
// offers the name as it was typed.
TEST_F(FileChooserWindowTest, ATypedFullPathIsTakenAndOfferedAgainAsTyped) {
  testing::TempDir other;
  other.Write("royal92.ged", "x");
  const std::string typed = other.File("royal92.ged");
  {
    frmKDRVFile chooser;
    chooser.Fill("GEDCOM", "FULL");
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    auto* name = Find<QLineEdit>(chooser, "txtFileName");
    name->selectAll();
    QTest::keyClicks(name, QString::fromStdString(typed));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(chooser.isVisible());
  }
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(FileNames[11], "royal92.ged");
  EXPECT_EQ(TransferPath, other.path().string() + "/");
  EXPECT_EQ(RTrim(MsgContext.fileName), typed);

  frmKDRVFile again;
  again.Fill("GEDCOM", "FULL");
  again.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
  EXPECT_EQ(Find<QLineEdit>(again, "txtFileName")->text(), "royal92.ged");
  EXPECT_EQ(Find<DirListBox>(again, "dirPATH")->Path(), other.path().string());
}

// In mode "FILE" a path into another folder is told and the chooser stays up for another name.
TEST_F(FileChooserWindowTest, ModeFileTellsAPathIntoAnotherFolder) {
  testing::ScriptedUser user;
  user.AnswerKey(13);
  FileNames[4] = "OLD.NDX";
  frmKDRVFile chooser;
  chooser.Fill("INDEX", "FILE");
  chooser.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
  StatusFlag = 5;
  auto* name = Find<QLineEdit>(chooser, "txtFileName");
  name->selectAll();
  QTest::keyClicks(name, "/elsewhere/X.NDX");
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_TRUE(chooser.isVisible());
  EXPECT_EQ(user.MessageIds(), std::vector<std::string>{"XXXXM035"});
  EXPECT_EQ(StatusFlag, 5);
  EXPECT_EQ(FileNames[4], "OLD.NDX");
  EXPECT_EQ(name->selectedText(), "/elsewhere/X.NDX");
}

TEST_F(FileChooserWindowTest, ModeFileKeepsTheStartingFolder) {
  frmKDRVFile chooser;
  chooser.Fill("INDEX", "FILE");
  chooser.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
  EXPECT_FALSE(Find<DriveListBox>(chooser, "drvDRIVE")->isEnabled());
  EXPECT_FALSE(Find<DirListBox>(chooser, "dirPATH")->isEnabled());
  EXPECT_TRUE(Find<FileListBox>(chooser, "filFILE")->isEnabled());
  EXPECT_TRUE(Find<QLineEdit>(chooser, "txtFileName")->isEnabled());
}

TEST_F(FileChooserWindowTest, ADriveThatCannotBeReadGivesWayToTheLastGoodOne) {
  frmKDRVFile chooser;
  chooser.Fill("GEDCOM", "FULL");
  chooser.show();
  auto* drives = Find<DriveListBox>(chooser, "drvDRIVE");
  auto* dirs = Find<DirListBox>(chooser, "dirPATH");
  const std::string before = drives->Drive();
  EXPECT_EQ(LastGoodDrive, before);
  drives->addItem(QString::fromStdString(folder + "/gone"));  // unmounted since the list was made
  drives->setCurrentIndex(drives->count() - 1);                // as the user picks it
  EXPECT_EQ(drives->Drive(), before);
  EXPECT_EQ(LastGoodDrive, before);
  EXPECT_EQ(dirs->Path(), folder);

  drives->addItem(QString::fromStdString(folder + "/sub"));  // a drive mounted there
  drives->setCurrentIndex(drives->count() - 1);
  EXPECT_EQ(dirs->Path(), folder + "/sub");
  EXPECT_EQ(Find<FileListBox>(chooser, "filFILE")->FileNames(), std::vector<std::string>{"X.GED"});
  EXPECT_EQ(LastGoodDrive, folder + "/sub");
}

TEST_F(FileChooserWindowTest, CancelWritesNothing) {
  frmKDRVFile chooser;
  chooser.Fill("GEDCOM", "FULL");
  chooser.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
  Click(*Find<FileListBox>(chooser, "filFILE"), "A.GED");
  StatusFlag = -1;
  QTest::mouseClick(Find<QPushButton>(chooser, "cmdButton(1)"), Qt::LeftButton);
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(AnswerKey, 27);
  EXPECT_EQ(FileNames[11], "OLD.GED");
  EXPECT_EQ(TransferPath, folder + "/");
}

// LOCATE itself: modal, placed below the main window, tracked while up; the close box answers
// as Cancel does.
TEST_F(FileChooserWindowTest, LocateClosedByItsCloseBox) {
  QWidget mainWindow;
  mainWindow.setObjectName("mnuKDRVMain");
  mainWindow.setGeometry(100, 50, 900, 600);
  mainWindow.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
  StatusFlag = -1;
  bool loaded = false;
  QPoint at;
  QTimer::singleShot(0, [&] {
    QWidget* chooser = QApplication::activeModalWidget();
    ASSERT_NE(chooser, nullptr);
    loaded = FormIsLoaded(1, 4);
    at = chooser->geometry().topLeft();
    chooser->close();
  });
  const ModalResult result = frmKDRVFile::Locate({"frmKDRVFile.LOCATE", {"SELECT", "FULL"}});
  EXPECT_TRUE(loaded);
  EXPECT_FALSE(FormIsLoaded(1, 4));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.key, 27);
  EXPECT_EQ(result.text, "\x1b");
  EXPECT_EQ(StatusFlag, 0);
  const int top = PixelsToTwips(mainWindow.geometry().y()) + 2615;
  const int left = PixelsToTwips(mainWindow.geometry().x()) +
                   (PixelsToTwips(mainWindow.frameGeometry().width()) - 6000) / 2;
  EXPECT_EQ(at, QPoint(TwipsToPixels(left), TwipsToPixels(top)));
  // The place is saved when it closes and used the next time.
  EXPECT_EQ(settings.GetNumber(kAppName, "frmFILE", "Top", 0), PixelsToTwips(at.y()));
  EXPECT_NE(settings.GetNumber(kAppName, "frmFILE", "TOP", 0), 0);
}

// Closed, the chooser gives the keyboard back to the window it was asked from (a runner), not
// to the main window it stands over.
TEST_F(FileChooserWindowTest, AClosedChooserGivesTheKeyboardBack) {
  testing::RunnerOverMainWindow windows;
  for (const char* button : {"cmdButton(0)", "cmdButton(1)"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(windows.GiveRunnerTheKeyboard());
    QTimer::singleShot(0, [button] {
      QWidget* chooser = QApplication::activeModalWidget();
      ASSERT_NE(chooser, nullptr);
      QTest::mouseClick(chooser->findChild<QPushButton*>(button), Qt::LeftButton);
    });
    frmKDRVFile::Locate({"frmKDRVFile.LOCATE", {"GEDCOM", "FULL"}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows.RunnerHasKeyboard(); }, 500));
    EXPECT_EQ(QApplication::activeWindow(), &windows.runner);
    EXPECT_EQ(QApplication::focusWidget(), windows.field);
  }
}

// Opened from a modal window over the main window (the printer setup's Save), the chooser is
// that window's child, so the window manager keeps it and its opener together in front and
// the main window does not come between them.
TEST_F(FileChooserWindowTest, TheChooserStandsOverTheWindowThatOpensIt) {
  QWidget mainWindow;
  mainWindow.setObjectName("mnuKDRVMain");
  mainWindow.show();
  QDialog setup(&mainWindow);
  setup.setWindowModality(Qt::ApplicationModal);
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      QWidget* chooser = QApplication::activeModalWidget();
      ASSERT_NE(chooser, nullptr);
      EXPECT_EQ(chooser->objectName(), "frmKDRVFile");
      EXPECT_EQ(chooser->parentWidget(), &setup);
      QTest::mouseClick(chooser->findChild<QPushButton*>("cmdButton(1)"), Qt::LeftButton);
    });
    frmKDRVFile::Locate({"frmKDRVFile.LOCATE", {"GEDCOM", "FULL"}});
    setup.close();
  });
  setup.exec();
}

// Callers reach the chooser through the user seam; its choice is written before they go on.
TEST_F(FileChooserWindowTest, CallersReachItThroughTheUserSeam) {
  QtUserSeam seam;
  InstallUser(&seam);
  RegisterFileChooser();
  QTimer::singleShot(0, [] {
    QWidget* chooser = QApplication::activeModalWidget();
    ASSERT_NE(chooser, nullptr);
    auto* name = chooser->findChild<QLineEdit*>("txtFileName");
    name->setText("Smith.GED");
    QTest::mouseClick(chooser->findChild<QPushButton*>("cmdButton(0)"), Qt::LeftButton);
  });
  LocateFile("GEDCOM", "FULL");
  InstallUser(nullptr);
  RegisterModal("frmKDRVFile.LOCATE", nullptr);
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(AnswerKey, 0);
  EXPECT_EQ(FileNames[11], "Smith.GED");
  EXPECT_EQ(RTrim(MsgContext.fileName), folder + "/Smith.GED");
}

}  // namespace
}  // namespace zodada
