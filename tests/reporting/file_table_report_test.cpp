// The file table report: its golden pages through the engine's harness, and end to end from
// its entry through the report runner window to the screen viewer, a named file, the Qt
// printer's PDF file and an Esc at a page pause.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "core/config.h"
#include "core/message_context.h"
#include "core/family_setups.h"
#include "core/startup.h"
#include "core/program_entries.h"
#include "platform/qt_grid.h"
#include "platform/qt_printer.h"
#include "platform/settings_store.h"
#include "core/report_definitions.h"
#include "reporting/report_harness.h"
#include "reporting/report_runner.h"
#include "reporting/report_runner_window.h"
#include "reporting/report_viewer_window.h"
#include "reporting/runner_widget.h"
#include "runner_fixture.h"
#include "setup/file_table_report.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

// Prints the table of family file setups and checks it twice over: directly against golden pages,
// and through the runner window with simulated clicks and keys. A SetupSource holds the plain text
// of one setup; InstallFamilySetups spreads a list of them over the global tables the report
// reads. The first fixture prepares data, printer setups and the screen as output, and the second
// opens the runner window on top of that. Tests that change a source must install the list again
// before printing.
struct SetupSource {
  std::string key, description;
  std::array<std::string, 4> drives, paths;
  std::string datasetDrives;
  std::array<std::string, 4> files;
};

// Derives the locations and file names from the key: ADAMS gives the paths ADAMS, ADAMS/work,
// transfer and reports and the files ADAMS.NAM, ADAMS.ADR, ADAMS.OTH and ADAMS.NDX. The drives are
// blanks, not empty strings.
SetupSource Family(const std::string& key, const std::string& description) {
  SetupSource s{key, description, {" ", " ", " ", " "}, {key, key + "/work", "transfer", "reports"}, "    ", {}};
  s.files = {key + ".NAM", key + ".ADR", key + ".OTH", key + ".NDX"};
  return s;
}

// The setups in slots 1 to n, chained in that order, with four datasets each; the first is the
// file's default setup.
void InstallFamilySetups(const std::vector<SetupSource>& setups) {
  const size_t n = setups.size();
  // Slots count from 1, so each table has one unused entry at index 0. Assigning afresh also drops
  // the setups of an earlier call.
  FamilySetups.assign(n + 1, FamilySetup{});
  FamilySetupNames.assign(n + 1, std::string());
  FamilySetupLinks.assign(n + 1, SlotLink{});
  FamilySetupFiles.assign(4 * n + 1, std::string());
  for (size_t i = 1; i <= n; ++i) {
    const SetupSource& src = setups[i - 1];
    FamilySetup& s = FamilySetups[i];
    s.key = FixedText(src.key, 8);
    s.description = FixedText(src.description, 30);
    for (size_t l = 0; l < 4; ++l) s.locations[l] = SetupLocation{src.drives[l], src.paths[l]};
    s.datasetDrives = src.datasetDrives;
    // Both parts have fixed widths, so the key takes the first 8 characters of the name and the
    // description the next 30.
    FamilySetupNames[i] = s.key + s.description;
    // A link of 0 ends the chain: three setups run 1, 2, 3, 0.
    FamilySetupLinks[i].next = static_cast<int16_t>(i < n ? i + 1 : 0);
    // Each setup owns four neighbouring entries: the first has 1 to 4, the second 5 to 8, and the
    // third file of the third setup lands at 3 + 8 = 11.
    for (size_t f = 0; f < 4; ++f) FamilySetupFiles[f + 1 + 4 * (i - 1)] = src.files[f];
  }
  FamilySetupDir.firstSlot = 1;
  FamilySetupSlotCount = static_cast<int16_t>(n);
  // This is the number of datasets per setup and must agree with the factor 4 used for the file
  // table above.
  SetupFileHeader.values[0] = 4;
  SetupFileHeader.values[2] = static_cast<int16_t>(n);
  SetupFileHeader.values[3] = 1;
}

class FileTableTest : public ReportHarness {
 protected:
  void SetUp() override {
    ReportHarness::SetUp();
    // A fatal assertion inside a helper ends only that helper; this wrapper ends SetUp too, so
    // nothing goes on with half-loaded data.
    ASSERT_NO_FATAL_FAILURE(StartOnShippedData());
    Config.familyFile = "KDRFILES";
    // The first setup is the one in force, which is why the runner opens with Screen as its
    // destination.
    InstallPrinterSetups({PrinterSetupOf("SCREEN", "To the screen", "SCRN:"),
                          PrinterSetupOf("LASER", "The laser printer", "LPT1:"),
                          PrinterSetupOf("TOFILE", "A text file", "FILE")},
                         1);
    SourceSetups = {Family("ADAMS", "The Adams family")};
    // The drive and path are set before the install because that call copies the texts into the
    // global tables.
    SourceSetups[0].drives[0] = "C";
    SourceSetups[0].paths[0] = "\\FAMILY\\DATA";
    InstallFamilySetups(SourceSetups);
    OutputDevice.type = kOutputScreen;
    OutputDevice.fileName = FixedText(kScreenReportFile, 14);
  }
  std::string Print() {
    PrintFileTable();
    return ReportFileText();
  }

  // The base class is built before this member, so its directory already exists here, and it
  // outlives the member as well.
  ScopedCurrentDir inDir{dir.path()};
  std::vector<SetupSource> SourceSetups;
};

TEST_F(FileTableTest, GoldenOneSetup) {
  const std::string text = Print();
  ExpectGolden("file_table_one_setup.txt", text);
  EXPECT_EQ(viewerOpened, 1);
  // The family line: its label at column 8, the drive at 26 and the path at 34 of the text.
  const std::string left(5, ' ');  // the inside margin
  EXPECT_NE(text.find(left + "       Family files      C       \\FAMILY\\DATA\n"), std::string::npos);
  // Nine blanks, the 8 letters of the label and 16 blanks make 33, so the file name starts at
  // column 34, right under the path.
  EXPECT_NE(text.find(left + std::string(9, ' ') + "NAMEFILE" + std::string(16, ' ') + "ADAMS.NAM\n"), std::string::npos);
}

TEST_F(FileTableTest, GoldenThreeSetupsInChainOrder) {
  // The keys are deliberately not in alphabetical order, so a report that sorted them would miss
  // the golden page. The last setup also covers an empty description.
  SourceSetups = {Family("CARTER", "Carter line"), Family("ADAMS", "The Adams family"), Family("BAKER", "")};
  InstallFamilySetups(SourceSetups);
  ExpectGolden("file_table_three_setups.txt", Print());
}

TEST_F(FileTableTest, GoldenALongLocationGoesOnFromThePathColumn) {
  std::string path;
  while (path.size() < 120) path += "/home/anna/genealogy/" + std::to_string(path.size());
  // The loop may overshoot, so the path is cut to exactly 120 characters. The running size inside
  // it makes the pieces differ, so a lost or repeated piece would show.
  SourceSetups[0].paths[1] = path.substr(0, 120);
  InstallFamilySetups(SourceSetups);
  const std::string text = Print();
  ExpectGolden("file_table_long_location.txt", text);
  // Its lines: the path from column 34 of the text, after the inside margin of 5.
  std::string joined;
  size_t at = text.rfind('\n', text.find("Work files")) + 1;
  // The 120 characters fill the lines as 42 + 42 + 36, hence three passes.
  for (int line = 0; line < 3; ++line) {  // 42 characters a line: 75 less 33
    const size_t end = text.find('\n', at);
    // The cut removes the label on the first line and only blanks on the others, so the joined
    // text equals the path only if each continuation starts in the path column.
    joined += RTrim(text.substr(at, end - at)).substr(5 + 33);
    at = end + 1;
  }
  EXPECT_EQ(joined, path.substr(0, 120)) << "the path is printed whole";
}

TEST_F(FileTableTest, GoldenADefinitionWithoutANamedText) {
  // The shipped definition with its "TRANSFER" text taken out: that label is blank.
  ReportFileContents c;
  // The tables stay as they were loaded, and only the list of reports is replaced, by a single
  // one.
  c.tables = contents.tables;
  ReportFileReport f;
  f.def.code = "FILE";
  f.def.reportNumber = 30;
  f.def.description = FixedText("File Setup Table", 40);
  f.def.messageCodes = {"", "M015", "M016", "M017", "M018", "M019"};
  f.def.linesAfterHeading = 1;
  f.def.linesAfterTitle = 1;
  f.def.linesBeforeFooting = 1;
  f.headingLines = {"H00[DATE]<<[TITLE]>>Page [PAGE]", "TM0<<Family definition file [FILENAME]>>",
                    "TD0 Shared files", "TS0Setup [SETUP]: [SUBJECT]", "TF0         Dataset"};
  f.texts = {{"FAMFILE", "Family files"}, {"WORKFILE", "Work files"}, {"REPORT", "Report files"}};
  f.options = {{"HEAD", 1}, {"FOOT", 2}};
  c.reports = {f};
  std::string bytes, problem;
  ASSERT_TRUE(ReportFileBytes(c, bytes, problem)) << problem;
  dir.Write("KDRRPTS.RDF", bytes);
  // The answer has to be waiting before the load, which may ask for it; the file written above
  // takes effect only through that load.
  user.Answer("XXXXM038", "\r");
  LoadReportDefinitions("ALL");
  ExpectGolden("file_table_without_a_text.txt", Print());
}

// End to end, as the family file setup window's Report button starts it.
class FileTableRunnerTest : public FileTableTest {
 protected:
  void SetUp() override {
    FileTableTest::SetUp();
    InstallReportViewer();
    InstallReportRunnerWindows();
    RegisterFileTableReport();
    ProgramId = "FILE";
    ReportId = "FILE";
    // The viewer, the runner windows and the report must be installed and both ids set by now,
    // since this call opens the runner.
    FileTableReportMain("INIT");
    // The runner knows its window through an interface, so dynamic_cast crosses over to the widget
    // first and qobject_cast then narrows it. A missing view stays null through both casts and is
    // caught by the assertion.
    runner = qobject_cast<frmKDRVRPgm*>(dynamic_cast<QWidget*>(RPgm().view()));
    ASSERT_NE(runner, nullptr);
  }
  void TearDown() override {
    if (frmKDRVView* viewer = frmKDRVView::Loaded()) viewer->close();
    if (RPgm().view()) RPgm().UnloadRunner();
    // Windows released with deleteLater wait for an event loop that the test does not run, so
    // their deletion is forced here, before the base fixture is taken down.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FileTableTest::TearDown();
  }
  void ChooseDestination(int index) {
    runner->controls->PRTDest->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, so a choice set by code has to send
    // it by hand.
    emit runner->controls->PRTDest->activated(index);
  }
  frmKDRVRPgm* runner = nullptr;
};

TEST_F(FileTableRunnerTest, TheRunnerShowsTheFileTableReport) {
  EXPECT_TRUE(runner->isVisible());
  EXPECT_EQ(runner->windowTitle(), "KDRVRPT - File Setup Program");
  EXPECT_EQ(runner->controls->codeList->currentText(), "FILE");
  EXPECT_EQ(runner->controls->RPDesc->text().trimmed(), "File Setup Table");
  EXPECT_FALSE(runner->cmdWorkFile->isEnabled());
  EXPECT_EQ(runner->controls->PRTDest->currentText(), "Screen");
  Grid* grid = runner->controls->grdOPTIONS;
  // One heading row and eight options make nine.
  ASSERT_EQ(grid->Rows(), 9) << "the eight engine options";
  EXPECT_EQ(grid->TextMatrix(1, 1), "Headings on every page");
  EXPECT_EQ(grid->TextMatrix(1, 2), "    Y");
  EXPECT_EQ(grid->TextMatrix(0, 2), "Value");
  EXPECT_FALSE(grid->isEnabled());
  EXPECT_EQ(RunState.currentProgramId, "KDRFILE ");
}

TEST_F(FileTableRunnerTest, OptionsAreEditedInTheWindowsGrid) {
  QTest::mouseClick(runner->cmdOptions, Qt::LeftButton);
  Grid* grid = runner->controls->grdOPTIONS;
  ASSERT_TRUE(grid->isEnabled());
  EXPECT_EQ(runner->cmdOptions->text(), "Save Options");
  EXPECT_EQ(runner->cmdRETURN->text(), "End");
  EXPECT_FALSE(runner->cmdPrint->isEnabled());
  EXPECT_FALSE(runner->controls->codeList->isEnabled());
  QTest::keyClick(grid, Qt::Key_Return);  // row 2
  QTest::keyClick(grid, Qt::Key_N);
  EXPECT_EQ(grid->TextMatrix(2, 2), "    N");
  QTest::keyClick(grid, Qt::Key_Backspace);
  EXPECT_EQ(RPgm().editor.EditBuffer, "N");
  QTest::keyClick(grid, Qt::Key_Down);  // stores row 2, moves on
  EXPECT_EQ(RPgm().editor.EditRow, 3);
  QTest::keyClick(grid, Qt::Key_7);
  // Esc works in two steps: with something typed it drops the typing and stays in the row, and
  // with nothing typed, as further below, it ends editing.
  QTest::keyClick(grid, Qt::Key_Escape);  // drops the typed 7
  EXPECT_TRUE(grid->isEnabled());
  EXPECT_EQ(grid->TextMatrix(3, 2), "    N");
  EXPECT_EQ(RPgm().editor.EditRow, 3);
  // The same button ends editing while it reads "End" and closes the runner while it reads
  // "Return", so the window must still be there after this click.
  QTest::mouseClick(runner->cmdRETURN, Qt::LeftButton);  // "End"
  EXPECT_FALSE(grid->isEnabled());
  EXPECT_EQ(runner->cmdRETURN->text(), "Return");
  EXPECT_EQ(ReportOptions[24], 0) << "no footings";
  EXPECT_TRUE(runner->isVisible());
  QTest::mouseClick(runner->cmdOptions, Qt::LeftButton);
  QTest::keyClick(grid, Qt::Key_Escape);  // nothing typed: ends editing
  EXPECT_FALSE(grid->isEnabled());
  EXPECT_TRUE(runner->isVisible());
}

TEST_F(FileTableRunnerTest, PrintToScreenOpensTheViewer) {
  QTest::mouseClick(runner->cmdPrint, Qt::LeftButton);
  frmKDRVView* viewer = frmKDRVView::Loaded();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(RTrim(OutputDevice.fileName), "$PRTSCRN.RPT");
  // The page is the same golden as in the direct print, so going through the window must not
  // change the output.
  ExpectGolden("file_table_one_setup.txt", ReportFileText());
  EXPECT_EQ(viewer->index().pageCount, 1);
  EXPECT_TRUE(runner->isVisible()) << "the runner stays open";
}

TEST_F(FileTableRunnerTest, FileWithATypedNameWritesThatFileInTheReportPath) {
  ChooseDestination(kDestFile);
  QLineEdit* box = runner->controls->RFDest;
  ASSERT_TRUE(box->isEnabled());
  // A widget gets the keyboard focus only in the active window, and the box completes its name
  // with .TXT when it loses that focus.
  QApplication::setActiveWindow(runner);
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "Setups of 2026");
  EXPECT_EQ(box->text(), "SETUPS OF 2026") << "typed letters are upper case";
  QTest::mouseClick(runner->cmdPrint, Qt::LeftButton);  // the box loses the focus first
  EXPECT_EQ(box->text(), "SETUPS OF 2026.TXT");
  EXPECT_EQ(frmKDRVView::Loaded(), nullptr);
  ASSERT_TRUE(fs::exists(dir.path() / "SETUPS OF 2026.TXT"));
  std::string expected = ReportFileText();  // nothing: the screen file was not written
  EXPECT_TRUE(expected.empty());
  EXPECT_EQ(RTrim(FileNames[14]), "SETUPS OF 2026.TXT");
}

TEST_F(FileTableRunnerTest, PrinterWritesThePdfOfTheQtPrinter) {
  QtPrinter qtPrinter(QString::fromStdString(dir.path().string()));
  // With no printer named, the pages go to a PDF file in the directory given above.
  qtPrinter.ChoosePrinter(QString());
  InstallPrinter(&qtPrinter);
  runner->controls->PRTSetup->setCurrentIndex(runner->controls->PRTSetup->findText("LASER", Qt::MatchStartsWith));
  emit runner->controls->PRTSetup->activated(runner->controls->PRTSetup->currentIndex());
  EXPECT_EQ(runner->controls->PRTDest->currentText(), "Printer");
  QTest::mouseClick(runner->cmdPrint, Qt::LeftButton);
  // The installed printer is a pointer to a local object, so the harness's own printer is put back
  // before the test ends.
  InstallPrinter(&printer);
  const std::string pdf = qtPrinter.DocumentFile();
  EXPECT_EQ(fs::path(pdf).parent_path(), dir.path());
  ASSERT_TRUE(fs::exists(pdf));
  QFile file(QString::fromStdString(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The line break in the pattern keeps the page tree's "/Type /Pages" from being counted as a
  // page.
  EXPECT_EQ(file.readAll().count("/Type /Page\n"), 1);
  EXPECT_EQ(user.Count("XXXXM116"), 1) << "the notice says where the pages went";
  EXPECT_EQ(RTrim(MsgContext.fileName), pdf);
  // Setting this environment variable to a path keeps a copy of the PDF there, replacing an older
  // one.
  if (const char* keep = std::getenv("ZODADA_KEEP_PDF"))
    fs::copy_file(pdf, keep, fs::copy_options::overwrite_existing);
}

TEST_F(FileTableRunnerTest, EscAtAPagePauseCancelsWithoutTheViewer) {
  PrinterSetup paused = PrinterSetupOf("PAUSED", "Short pages with a pause", "SCRN:");
  paused.pageLength = 300;
  paused.options = 1 | 2 | 4;
  InstallPrinterSetups({paused}, 1);
  SourceSetups = {Family("CARTER", "Carter line"), Family("ADAMS", "The Adams family")};
  InstallFamilySetups(SourceSetups);
  // Printing runs inside the click below, so the Esc must be queued first. A count of one for the
  // pause then shows that no further page was begun.
  user.Answer("XXXXM017", "\x1b");
  QTest::mouseClick(runner->cmdPrint, Qt::LeftButton);
  EXPECT_EQ(user.Count("XXXXM017"), 1);
  EXPECT_EQ(user.Count("XXXXM018"), 1) << "the report's cancel message";
  EXPECT_EQ(frmKDRVView::Loaded(), nullptr);
  EXPECT_TRUE(runner->isVisible());
}

TEST_F(FileTableRunnerTest, ReturnClosesTheRunnerAndTheMainWindowStartsAgain) {
  QTest::mouseClick(runner->cmdRETURN, Qt::LeftButton);
  EXPECT_FALSE(FormIsLoaded(1, 2));
  EXPECT_EQ(ProgramId, "");
  // With the view gone, TearDown skips its own unloading of the runner.
  EXPECT_EQ(RPgm().view(), nullptr);
  // The default of 0 comes back when nothing was stored, so another value shows that closing wrote
  // the place.
  EXPECT_EQ(Settings().GetNumber(kAppName, "frmRPGM", "Top", 0) != 0, true) << "its place is saved";
}

}  // namespace
}  // namespace zodada::testing

namespace zodada::testing {
namespace {

// The file table on every page of the printer page table.
TEST_F(FileTableTest, EveryPageKeepsOrTells) {
  ExpectEveryPageKeepsOrTells([&] { return Print(); });
}

}  // namespace
}  // namespace zodada::testing
