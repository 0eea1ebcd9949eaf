// The set-up windows on Qt's offscreen platform, driven by their controls' names: the printer
// window (a margin in centimetres, the symbol panel, Save then Load), the family file window
// (Add, Browse, Stats), the configuration window (LOAD of a missing file) and the two browsers
// (a double-click on a table and on a message group).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config.h"
#include "core/family_setups.h"
#include "core/printer_setups.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/window_registry.h"
#include "platform/fixed_printer.h"
#include "platform/qt_grid.h"
#include "platform/twips.h"
#include "reporting/runner_fixture.h"
#include "setup/config_parameters_window.h"
#include "setup/family_setup_window.h"
#include "setup/printer_setup_window.h"
#include "setup/symbol_sets.h"
#include "setup/system_table_window.h"
#include "support/reset_state.h"
#include "support/temp_dir.h"
#include "support/number_fields.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

// Finds a control by its object name, and a wrong name fails the test with that name in the
// message. EXPECT is used because ASSERT cannot stand in a function that returns a value.
template <typename T>
T* Find(QWidget* window, const char* name) {
  T* widget = window->findChild<T*>(name);
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Qt sends activated only when a user picks an entry, so setCurrentIndex alone would not run what
// the window does on a choice. The signal is sent by hand after the index is set.
void Choose(QComboBox* list, int index) {
  list->setCurrentIndex(index);
  emit list->activated(index);
}

// Starts the program's state as its start-up does, installs two printer setups and registers the
// set-up windows, so that a test can open one by name and work its real controls. The chooser user
// answers prompts and file choosers from values set in advance, since a click that opens one
// returns only once it is answered.
class SetupWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    for (const char* name : {"ZODADAIT.DAT", "KDRTABLE.TDF", "KDRMSGS.MDF", "KDRRPTS.RDF"})
      fs::copy_file(fs::path(ZODADA_RUN_DIR) / name, dir.path() / name, fs::copy_options::overwrite_existing);
    InstallMainWindowShow([] {});
    user.AnswerKey('N');  // no help getting started
    StartUp();
    ASSERT_EQ(StatusFlag, kTrue);
    // File choosers answer with this folder, which keeps what the tests save inside the temporary
    // folder.
    user.folder = dir.path().string();
    InstallPrinter(&printer);
    PrinterSetup a = PrinterSetupOf("SCREEN", "To the screen", "SCRN:");
    PrinterSetup b = PrinterSetupOf("LASER", "The laser printer", "LPT1:");
    // Both setups get the same complete symbol set, so the symbol panel has real characters to
    // show whichever is current.
    for (PrinterSetup* s : {&a, &b}) {
      const SymbolSet& set = BuiltInSymbolSet(0);
      s->charSetName = FixedText(set.name, 8);
      s->lineSymbols = set.lineSymbols;
      s->boxSymbols = set.boxSymbols;
      s->highlightSymbols = set.highlightSymbols;
    }
    InstallPrinterSetups({a, b}, 1);
    // A window can be opened by name only after its registration, so all are registered before a
    // test runs.
    RegisterPrinterSetupWindow();
    RegisterFamilySetupWindow();
    RegisterConfigParametersWindow();
    RegisterSystemBrowserWindows();
  }
  void TearDown() override {
    // Windows go first, while the printer and the scripted user they may call still exist.
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    // Closing a window can leave its deletion queued. No event loop runs after the test, so the
    // queue is emptied here, before the shared state is reset.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstallMainWindowShow(nullptr);
    InstallPrinter(nullptr);
    ResetAllState();
  }
  static void Type(QWidget* window, QLineEdit* box, const char* text) {
    // A widget gets the keyboard focus only in the active window, and the focus events must be
    // handled before typing. Selecting all makes the keys replace the old text, as the expected
    // values assume.
    QApplication::setActiveWindow(window);
    box->setFocus();
    QApplication::processEvents();
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  TempDir dir;
  ScopedCurrentDir inDir{dir.path()};
  ChooserUser user;
  FixedMetricPrinter printer;
};

TEST_F(SetupWindowsTest, PrinterWindowMarginSymbolsSaveAndLoad) {
  OpenRegisteredWindow("frmKDRVPrinter", "");
  frmKDRVPrinter* w = frmKDRVPrinter::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "KDRVPRNT - Printer/Page Setup Parameters");
  EXPECT_TRUE(FormIsLoaded(1, 128));
  EXPECT_EQ(Find<QComboBox>(w, "PRTSetup")->currentText().trimmed(), "SCREEN");

  // A top margin typed in centimetres.
  Choose(Find<QComboBox>(w, "cboUNIT"), 1);
  QLineEdit* top = Find<QLineEdit>(w, "PPValue(2)");
  // The setup holds 50 hundredths of an inch, which is 1.27 cm.
  EXPECT_EQ(top->text(), "1.27");
  EXPECT_EQ(Find<QLabel>(w, "PPLbl(7)")->text(), "cm");
  Type(w, top, "2.54");
  // Moving to the next box takes the focus from the margin, and that is what stores it: 2.54 cm is
  // one inch, 100 hundredths.
  Find<QLineEdit>(w, "PPValue(3)")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(CurrentPrinterSetup.topMargin, 100);
  EXPECT_EQ(Find<QLineEdit>(w, "PPValue(8)")->text(), "6");

  // The symbol panel in place of the page panel, in the hexadecimal mode.
  QTest::mouseClick(Find<QPushButton>(w, "cmdCHGSYMB"), Qt::LeftButton);
  EXPECT_TRUE(Find<QGroupBox>(w, "frameSYMBOLS")->isVisible());
  EXPECT_FALSE(Find<QGroupBox>(w, "framePageParm")->isVisible());
  EXPECT_EQ(Find<QPushButton>(w, "cmdCHGSYMB")->text(), "Hide");
  EXPECT_EQ(Find<QLabel>(w, "LSFLbl(0)")->text(), "Line Drawing Symbols");
  EXPECT_EQ(Find<QLineEdit>(w, "LSFValue(8)")->text(), "-");
  QPushButton* mode = Find<QPushButton>(w, "cmdHEX");
  QTest::mouseClick(mode, Qt::LeftButton);
  // Two clicks are needed: the first leads from characters to decimal codes, the second to
  // hexadecimal.
  QTest::mouseClick(mode, Qt::LeftButton);
  EXPECT_EQ(mode->text(), "HEX");
  QLineEdit* box8 = Find<QLineEdit>(w, "LSFValue(8)");
  EXPECT_EQ(box8->text(), "2D");
  Type(w, box8, "c4");
  QApplication::processEvents();
  // After the second digit the window moves the focus itself. Box 8 is left by that, so its
  // character is already stored when the next line looks.
  EXPECT_TRUE(Find<QLineEdit>(w, "LSFValue(9)")->hasFocus());
  EXPECT_EQ(static_cast<unsigned char>(CurrentPrinterSetup.lineSymbols[6]), 196);
  EXPECT_EQ(Find<QComboBox>(w, "cboLineSymbols")->currentText(), "Custom");
  QTest::mouseClick(Find<QPushButton>(w, "cmdNEXT"), Qt::LeftButton);
  EXPECT_FALSE(Find<QLineEdit>(w, "LSFValue(12)")->isVisible());  // no cross in the box sets
  // Sent to the window and not to a box. No symbol box has been edited since the last change of
  // set, so one Esc is enough to return to the page panel.
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_TRUE(Find<QGroupBox>(w, "framePageParm")->isVisible());

  // Save, then Load what was saved.
  user.pick = "KDRPRINT.PDF";
  QTest::mouseClick(Find<QPushButton>(w, "cmdSAVE"), Qt::LeftButton);
  ASSERT_TRUE(fs::exists(dir.File("KDRPRINT.PDF")));
  // Spoils the margin in memory after the save, so the 100 found later can only have come from the
  // file. SCREEN is still in slot 1 here; loading puts it in slot 2.
  PrinterSetups[1].topMargin = 0;
  QTest::mouseClick(Find<QPushButton>(w, "cmdLOAD"), Qt::LeftButton);
  // One chooser for Save and one for Load.
  EXPECT_EQ(user.locates, 2);
  EXPECT_EQ(PrinterSetups[2].topMargin, 100);  // SCREEN, second by name in the file
  EXPECT_EQ(Find<QComboBox>(w, "PRTSetup")->count(), 2);

  QTest::mouseClick(Find<QPushButton>(w, "cmdRETURN"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(frmKDRVPrinter::Loaded(), nullptr);
  EXPECT_FALSE(FormIsLoaded(1, 128));
}

TEST_F(SetupWindowsTest, AClickIntoANumberOfTheSetupWindowsSelectsIt) {
  OpenRegisteredWindow("frmKDRVPrinter", "");
  frmKDRVPrinter* printer = frmKDRVPrinter::Loaded();
  ASSERT_NE(printer, nullptr);
  QApplication::setActiveWindow(printer);
  // The first click gives the field the focus, the second is into the focused field.
  for (const char* typed : {"2", "3"}) EXPECT_EQ(ClickAndType(Find<QLineEdit>(printer, "PPValue(2)"), typed), typed);
  printer->close();
  QApplication::processEvents();
  OpenRegisteredWindow("frmKDRVCUST", "");
  frmKDRVCUST* config = frmKDRVCUST::Loaded();
  ASSERT_NE(config, nullptr);
  QApplication::setActiveWindow(config);
  for (const char* typed : {"4", "5"}) EXPECT_EQ(ClickAndType(Find<QLineEdit>(config, "Data(4)"), typed), typed);
  // The typed digit has made the working copy differ, so this click restores it and leaves the
  // window open; close() then ends it with nothing changed.
  QTest::mouseClick(Find<QPushButton>(config, "cmdRETURN"), Qt::LeftButton);  // RESTORE
  config->close();
}

TEST_F(SetupWindowsTest, FamilyWindowAddBrowseAndStats) {
  OpenRegisteredWindow("frmKDRVFFDF", "");
  frmKDRVFFDF* w = frmKDRVFFDF::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "KDRVFFDF - Family File Definition");
  EXPECT_EQ(w->height(), TwipsToPixels(kFamilyHeightPlain - 450));

  // The name is queued before the click, because the prompt is answered while the click is still
  // being handled.
  user.AnswerModal(ModalResult{kTrue, 13, "", {"smith"}});
  QTest::mouseClick(Find<QPushButton>(w, "cmdADD"), Qt::LeftButton);
  EXPECT_EQ(Find<QComboBox>(w, "FAMSetup")->currentText(), "SMITH");
  EXPECT_EQ(Find<QLineEdit>(w, "txtFILE(0)")->text(), "SMITH.NAM");
  EXPECT_TRUE(Find<QGroupBox>(w, "frameFiles(0)")->isVisible());
  // A setup that was just added is shown at once but does not become the default.
  EXPECT_FALSE(Find<QCheckBox>(w, "chkDefault")->isChecked());

  // Browse: the folder chosen in the chooser, inside the data folder: shown relative to it.
  fs::create_directory(dir.File("kin"));
  user.folder = dir.File("kin");
  // The chooser needs a file name to confirm, but only its folder reaches the path box.
  user.pick = "x";
  QTest::mouseClick(Find<QPushButton>(w, "cmdBROWSE(0)"), Qt::LeftButton);
  EXPECT_EQ(Find<QLineEdit>(w, "txtPATH(0)")->text().toStdString(), "kin/");

  // Stats on a family that has no files yet: the boxes stay empty.
  user.AnswerKey(kKeyEnter);  // the opener says the files are missing
  user.AnswerKey(kKeyEsc);
  QTest::mouseClick(Find<QPushButton>(w, "cmdSTATS"), Qt::LeftButton);
  // The panel opens and the window grows even though the family could not be opened; only the
  // counts are missing.
  EXPECT_TRUE(Find<QGroupBox>(w, "frameSTATS")->isVisible());
  EXPECT_EQ(w->height(), TwipsToPixels(kFamilyHeightStats - 450));
  EXPECT_EQ(Find<QLineEdit>(w, "txtSTAT(2)")->text(), "");
  QTest::mouseClick(Find<QPushButton>(w, "cmdSTATS"), Qt::LeftButton);
  EXPECT_EQ(w->height(), TwipsToPixels(kFamilyHeightPlain - 450));

  QTest::mouseClick(Find<QPushButton>(w, "cmdRETURN"), Qt::LeftButton);
  // Lets the closing finish, so that Loaded() no longer returns the window.
  QApplication::processEvents();
  EXPECT_EQ(frmKDRVFFDF::Loaded(), nullptr);
  EXPECT_FALSE(FormIsLoaded(2, 4));
}

TEST_F(SetupWindowsTest, ConfigurationWindowLoadsAMissingFileAsNotFound) {
  OpenRegisteredWindow("frmKDRVCUST", "");
  frmKDRVCUST* w = frmKDRVCUST::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "KDRVPARM - KDR Customization");
  QLineEdit* name = Find<QLineEdit>(w, "Data(1)");
  Type(w, name, "NOSUCH");
  QTest::mouseClick(Find<QPushButton>(w, "cmdLOAD"), Qt::LeftButton);
  // The name box itself reports the missing file: the typed name is replaced, and the date format
  // goes to the first entry.
  EXPECT_EQ(name->text(), "NOTFOUND");
  EXPECT_EQ(Find<QListWidget>(w, "lbDateFMT")->currentRow(), 0);
  QTest::mouseClick(Find<QPushButton>(w, "cmdRETURN"), Qt::LeftButton);  // RESTORE
  // RESTORE brings back the run's own name. Config keeps it with trailing blanks, which the box
  // does not show.
  EXPECT_EQ(name->text().toStdString(), RTrim(Config.signature));
  EXPECT_EQ(Find<QPushButton>(w, "cmdRETURN")->text(), "RETURN");
}

TEST_F(SetupWindowsTest, TableBrowserShowsGenderInFourColumns) {
  OpenRegisteredWindow("frmKDRVTABL", "");
  frmKDRVTABL* w = frmKDRVTABL::Loaded();
  ASSERT_NE(w, nullptr);
  Grid* tables = Find<Grid>(w, "grdTABLS");
  // Row 0 holds the headings, so 0 can stand for "not found". Searching by name keeps the test
  // free of the order of the tables.
  int gender = 0;
  for (int r = 1; r < tables->Rows(); ++r)
    if (tables->TextMatrix(r, 1) == "GENDER") gender = r;
  ASSERT_GT(gender, 0);
  // Every table name shows whole.
  for (int r = 1; r < tables->Rows(); ++r) {
    const QString name = QString::fromStdString(tables->TextMatrix(r, 1));
    // The text width in pixels plus 6 to spare must fit the column, whose width is kept in twips
    // and converted first.
    EXPECT_LE(tables->fontMetrics().horizontalAdvance(name) + 6, TwipsToPixels(tables->ColWidth(1))) << name.toStdString();
  }
  w->grdTABLSDblClick(gender, 2);  // another column does nothing
  EXPECT_TRUE(Find<QGroupBox>(w, "frameTABLES")->isVisible());
  // A double-click opens the table only from the name column, and the list gives way to the
  // table's own panel.
  w->grdTABLSDblClick(gender, 1);
  EXPECT_TRUE(Find<QGroupBox>(w, "frameTABLE")->isVisible());
  Grid* table = Find<Grid>(w, "grdTABL");
  EXPECT_EQ(table->Cols(), 5);  // the row numbers and four columns
  // Row 0 has the column names and column 0 the row numbers, so the first entry of GENDER starts
  // at row 1, column 1.
  EXPECT_EQ(table->TextMatrix(0, 2), "CODE");
  EXPECT_EQ(table->TextMatrix(1, 1), "1");
  EXPECT_EQ(table->TextMatrix(1, 2), "M");
  EXPECT_EQ(Find<QLineEdit>(w, "TableNM")->text(), "GENDER");
  // This button leads back to the list of tables and leaves the window open.
  QTest::mouseClick(Find<QPushButton>(w, "TCMD(4)"), Qt::LeftButton);
  EXPECT_TRUE(Find<QGroupBox>(w, "frameTABLES")->isVisible());
}

TEST_F(SetupWindowsTest, MessageBrowserShowsAGroupsMessages) {
  OpenRegisteredWindow("frmKDRVMSGS", "");
  frmKDRVMSGS* w = frmKDRVMSGS::Loaded();
  ASSERT_NE(w, nullptr);
  Grid* groups = Find<Grid>(w, "grdGROUPS");
  int prtc = 0;
  // The group is looked up by name as well, again with 0 as "not found" because row 0 is the
  // heading.
  for (int r = 1; r < groups->Rows(); ++r)
    if (groups->TextMatrix(r, 1) == "PRTC") prtc = r;
  ASSERT_GT(prtc, 0);
  w->grdGROUPSDblClick(prtc, 1);
  Grid* messages = Find<Grid>(w, "grdMSGS");
  // The heading row and three messages; the last of them is in row 3.
  EXPECT_EQ(messages->Rows(), 4);
  EXPECT_EQ(messages->TextMatrix(3, 1), "M015");
  EXPECT_EQ(Find<QLineEdit>(w, "GroupNM")->text(), "PRTC");
  // Unlike the table browser's button above, this one closes the window from the message list.
  QTest::mouseClick(Find<QPushButton>(w, "MCMD(3)"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(frmKDRVMSGS::Loaded(), nullptr);
}

}  // namespace
}  // namespace zodada::testing
