// The report file viewer window over generated report files of thousands of pages, driven
// through its controls' names.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <iostream>

#include <gtest/gtest.h>

#include "common/channels.h"
#include "core/family_setups.h"
#include "core/report_definitions.h"
#include "common/run_error.h"
#include "core/shared_state.h"
#include "core/window_registry.h"
#include "platform/fixed_printer.h"
#include "platform/line_drawing.h"
#include "platform/printer.h"
#include "platform/qt_printer.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "reporting/report_output.h"
#include "reporting/report_viewer_window.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

using testing::ScriptedUser;
using testing::TempDir;

// Runs the report viewer window on generated report files and checks what its controls show, print
// and save. One page generator supplies both sides: the bytes of the file and the text expected on
// the screen come from the same lines. A file of 3000 pages is written once for the suite, while
// settings, printer and scripted user are new for each test. A test opens the viewer, works its
// controls by key, mouse or signal and reads them back. The viewer has to be gone before the
// installed settings and printer are.
constexpr int kLinesPerPage = 20;

// Line `l` of page `p`: its page and line numbers, a box drawn with the line-drawing codes and a
// ruler of columns.
std::string PageLine(int p, int l) {
  char head[32];
  std::snprintf(head, sizeof head, "Page %05d line %02d ", p, l);
  // The box codes are single bytes, so a column is a byte here: 19 for the head, 5 for the box
  // with its blank and 20 for the ruler make the page width of 44 the tests expect.
  return head + std::string("\xB3\xC4\xC4\xB3 ") + "....:....1....:....2";
}

// A report file as the engine writes it for the screen: each page after the first begins with
// a form feed, and the file ends with one.
std::string ReportBytes(int pages, int lines = kLinesPerPage) {
  // A line is 44 characters plus CR and LF, so a page of 20 lines with its form feed takes 921
  // bytes, and 3000 pages take 2,763,000. The form feed that closes the file must not count as the
  // start of another page.
  std::string bytes;
  for (int p = 1; p <= pages; ++p) {
    if (p > 1) bytes += '\f';
    for (int l = 1; l <= lines; ++l) bytes += PageLine(p, l) + "\r\n";
  }
  return bytes + '\f';
}

// The text boxTEXT shows of page `p` from column `offset`.
QString ShownPage(int p, int offset = 0) {
  QString text;
  for (int l = 1; l <= kLinesPerPage; ++l) {
    // The cut is made before decoding, while a column is still one byte. A line no longer than the
    // offset becomes empty but keeps its line break.
    const std::string line = PageLine(p, l);
    if (l > 1) text += '\n';
    if (offset < static_cast<int>(line.size()))
      text += QString::fromStdString(DecodeLineDrawing(line.substr(offset)));
  }
  return text;
}

class ReportViewerWindowTest : public ::testing::Test {
 protected:
  static constexpr int kPages = 3000;

  static void SetUpTestSuite() {
    // The file is large, so the tests share it and only read it. A test that needs other contents
    // points UseReportFolder() at a folder of its own.
    shared = new TempDir();
    shared->Write("$PRTSCRN.RPT", ReportBytes(kPages));
  }
  static void TearDownTestSuite() {
    delete shared;
    shared = nullptr;
  }

  void SetUp() override {
    testing::ResetAllState();
    InstallSettings(&settings);
    InstallPrinter(&printer);
    UseReportFolder(*shared);
  }
  void TearDown() override {
    // A test may end with its viewer still open. It is deleted while settings and printer are
    // installed; the global pointers to them are then cleared before the fixture's members are
    // destroyed.
    if (frmKDRVView* viewer = frmKDRVView::Loaded()) delete viewer;
    InstallPrinter(nullptr);
    InstallSettings(nullptr);
    testing::ResetAllState();
  }

  static void UseReportFolder(const TempDir& dir) {
    // The path carries its closing slash, and the file name is padded with blanks to 14
    // characters.
    ReportPath = dir.path().string() + "/";
    OutputDevice.fileName = "$PRTSCRN.RPT  ";
  }

  // Opens the viewer on the report file and makes it the active window.
  frmKDRVView* Open() {
    // No viewer remains loaded when the file cannot be read, so callers check the result for null.
    // The wait matters because Qt reports keyboard focus only for a widget in the active window.
    frmKDRVView::ReportFIL();
    frmKDRVView* viewer = frmKDRVView::Loaded();
    if (viewer) {
      viewer->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(viewer));
    }
    return viewer;
  }

  template <typename T>
  static T* Control(frmKDRVView* viewer, const char* name) {
    // The object names are what ties the tests to the window, so renaming a control there breaks
    // them here.
    T* control = viewer->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  // Types `text` into a box as the user does: into the box, the text, then Enter.
  static void TypeInto(QLineEdit* box, const QString& text) {
    // The typed text replaces the old number only because that is selected on entry; typed before
    // the selection, it would be added to it.
    box->setFocus();
    QApplication::processEvents();  // entering the box selects its text
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }

  static QString Shown(frmKDRVView* viewer) { return Control<QPlainTextEdit>(viewer, "boxTEXT")->toPlainText(); }

  static TempDir* shared;
  ScriptedUser user;
  MemorySettingsStore settings;
  FixedMetricPrinter printer;
};

TempDir* ReportViewerWindowTest::shared = nullptr;

TEST_F(ReportViewerWindowTest, OpensOnTheFirstPageWithTheFileStatistics) {
  frmKDRVView* viewer = Open();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(AnswerKey, 0);
  EXPECT_TRUE(FormIsLoaded(1, 8));
  EXPECT_EQ(viewer->windowTitle(), "KDRVVIEW- View Report File");
  const std::string size = std::to_string(ReportBytes(kPages).size());
  // A page counts as 21 lines, its 20 and one for the form feed, but the last form feed is left
  // out: 3000 * 21 - 1 = 62,999. The block count comes from the viewer's own index, so only its
  // display is checked here.
  EXPECT_EQ(Control<QLabel>(viewer, "ViewFileStats")->text().toStdString(),
            "Total of:" + std::to_string(kPages * 21 - 1) + " Lines, 3000 Pages; Page Width=44, Page Length=22;"
            "  File Size=" + size + "; #Buffers=" + std::to_string(viewer->index().blocks));
  EXPECT_EQ(Shown(viewer), ShownPage(1));
  EXPECT_EQ(Control<QLineEdit>(viewer, "PageNumber")->text(), "     1");
  EXPECT_EQ(Control<QLineEdit>(viewer, "PageOffset")->text(), "     0");
  EXPECT_EQ(Control<QLineEdit>(viewer, "LineNumber")->text(), "1");
  // The range is preset to the whole file, yet fromPage stays disabled as long as ThisPage is
  // chosen.
  EXPECT_EQ(Control<QLineEdit>(viewer, "fromPage")->text(), "1");
  EXPECT_EQ(Control<QLineEdit>(viewer, "toPage")->text(), "3000");
  EXPECT_EQ(Control<QComboBox>(viewer, "cboPrintWhat")->currentText(), "ThisPage");
  EXPECT_FALSE(Control<QLineEdit>(viewer, "fromPage")->isEnabled());
  EXPECT_EQ(Control<QScrollBar>(viewer, "PageScroll")->maximum(), kPages);
  EXPECT_EQ(Control<QScrollBar>(viewer, "OffsetScroll")->maximum(), 44);
  EXPECT_FALSE(ChannelIsOpen(4)) << "the report file is not held open between pages";
  // A second run reuses the loaded viewer.
  frmKDRVView::ReportFIL();
  EXPECT_EQ(frmKDRVView::Loaded(), viewer);
}

// Each run's viewer comes up in front of the runner with the keyboard: the first time, when
// it is already open behind the runner, and when a modal window is up as it opens.
TEST_F(ReportViewerWindowTest, EachRunShowsTheViewerInFrontWithTheKeyboard) {
  QDialog runner;
  runner.setObjectName("frmKDRVRPgm");
  runner.show();
  for (const char* when : {"first", "again", "over a modal window"}) {
    SCOPED_TRACE(when);
    // The runner takes the front again first, so the viewer has to win it in each round.
    runner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&runner));
    if (std::string(when) == "over a modal window") {
      QDialog modal(&runner);
      // exec() blocks until the modal window closes, so the viewer is opened from a timer that
      // fires inside its event loop. Closing the window there lets exec() return.
      QTimer::singleShot(0, [&] {
        frmKDRVView::ReportFIL();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frmKDRVView::Loaded()));
        modal.close();
      });
      modal.exec();
    } else {
      frmKDRVView::ReportFIL();
      EXPECT_TRUE(QTest::qWaitForWindowActive(frmKDRVView::Loaded()));
    }
  }
}

struct PagingCase {
  const char* typed;
  int shown;  // the page shown after Enter
};

TEST_F(ReportViewerWindowTest, TypedPageNumbersMoveThroughTheFile) {
  frmKDRVView* viewer = Open();
  ASSERT_NE(viewer, nullptr);
  QLineEdit* pageNumber = Control<QLineEdit>(viewer, "PageNumber");
  // The cases build on one another: a page outside 1 to 3000, or a text that is no number, leaves
  // the page as it was. So 0 and 3001 stay on 1500, and x stays on 1.
  const PagingCase cases[] = {{"3000", 3000}, {"1500", 1500}, {"0", 1500},  {"3001", 1500},
                              {"1", 1},       {"x", 1},       {"2999", 2999}};
  for (const auto& c : cases) {
    TypeInto(pageNumber, c.typed);
    EXPECT_EQ(viewer->currentPage(), c.shown) << c.typed;
    // Refused input is overwritten as well, with the number of the page still shown,
    // right-justified to six characters.
    EXPECT_EQ(pageNumber->text(), QString::number(c.shown).rightJustified(6)) << c.typed;
    EXPECT_EQ(Shown(viewer), ShownPage(c.shown)) << c.typed;
    // The line number counts through the whole file: page 1500 starts at 1499 * 21 + 1 = 31,480.
    EXPECT_EQ(Control<QLineEdit>(viewer, "LineNumber")->text().toInt(), (c.shown - 1) * 21 + 1) << c.typed;
  }
  // Enter in the page box does not press Cancel; Esc there does not either.
  QTest::keyClick(pageNumber, Qt::Key_Escape);
  EXPECT_EQ(frmKDRVView::Loaded(), viewer);
  // The scroll bar pages too.
  Control<QScrollBar>(viewer, "PageScroll")->setValue(kPages);
  EXPECT_EQ(Shown(viewer), ShownPage(kPages));
}

TEST_F(ReportViewerWindowTest, OffsetScrollingCutsEveryLine) {
  frmKDRVView* viewer = Open();
  ASSERT_NE(viewer, nullptr);
  Control<QScrollBar>(viewer, "PageScroll")->setValue(1200);
  QScrollBar* offset = Control<QScrollBar>(viewer, "OffsetScroll");
  offset->setValue(10);
  EXPECT_EQ(Shown(viewer), ShownPage(1200, 10));
  EXPECT_EQ(Control<QLineEdit>(viewer, "PageOffset")->text(), "    10");
  // A typed offset moves the scroll bar; one beyond the widest line goes to its end.
  TypeInto(Control<QLineEdit>(viewer, "PageOffset"), "25");
  EXPECT_EQ(offset->value(), 25);
  EXPECT_EQ(Shown(viewer), ShownPage(1200, 25));
  TypeInto(Control<QLineEdit>(viewer, "PageOffset"), "900");
  EXPECT_EQ(offset->value(), 44);
  // At offset 44 nothing is left of a 44-character line, so only the 19 breaks between the 20
  // lines remain.
  EXPECT_EQ(Shown(viewer), QString(kLinesPerPage - 1, '\n')) << "every line shorter than the offset";
  // Paging keeps the offset.
  TypeInto(Control<QLineEdit>(viewer, "PageNumber"), "7");
  offset->setValue(5);
  EXPECT_EQ(Shown(viewer), ShownPage(7, 5));
}

TEST_F(ReportViewerWindowTest, APageRangePrintsToPdf) {
  TempDir out;
  QtPrinter pdfPrinter(QString::fromStdString(out.path().string()));
  pdfPrinter.ChoosePrinter(QString());
  InstallPrinter(&pdfPrinter);
  ReportDef.code = "GRPS";  // the report the file holds names the PDF
  frmKDRVView* viewer = Open();
  ASSERT_NE(viewer, nullptr);
  TypeInto(Control<QLineEdit>(viewer, "PageNumber"), "2000");
  QComboBox* what = Control<QComboBox>(viewer, "cboPrintWhat");
  what->setFocus();
  what->setCurrentText("Pages");
  // Setting the text from code does not send activated(), which Qt keeps for a choice made by the
  // user, so the test sends it itself.
  emit what->activated(what->currentIndex());
  QLineEdit* from = Control<QLineEdit>(viewer, "fromPage");
  QLineEdit* to = Control<QLineEdit>(viewer, "toPage");
  EXPECT_TRUE(from->isEnabled());
  EXPECT_TRUE(from->hasFocus());
  // Lets the box select its old number, which the typed one then replaces.
  QApplication::processEvents();
  QTest::keyClicks(from, "2998");
  to->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(to, "3005");  // above the page count: set back to it on leaving the box
  QTest::mouseClick(Control<QPushButton>(viewer, "cmdPRINT"), Qt::LeftButton);
  EXPECT_EQ(from->text(), "2998");
  EXPECT_EQ(to->text(), "3000");
  EXPECT_EQ(OutputDevice.type, kOutputScreen);
  EXPECT_EQ(viewer->currentPage(), 2000) << "the page shown before printing comes back";
  EXPECT_EQ(pdfPrinter.DocumentFile(), out.File("ZODADA-GRPS-1.pdf"));
  QFile pdf(QString::fromStdString(pdfPrinter.DocumentFile()));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // The newline in the pattern keeps /Type /Pages, the page tree, from being counted. Pages 2998
  // to 3000 make three.
  EXPECT_EQ(bytes.count("/Type /Page\n"), 3);
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  // Without pdftotext on the machine the check ends with the page count above.
  if (!pdftotext.isEmpty()) {
    QProcess run;
    run.start(pdftotext, {pdf.fileName(), "-"});
    ASSERT_TRUE(run.waitForFinished(20000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    for (const char* expected : {"Page 02998 line 01", "Page 02999 line 20", "Page 03000 line 20"})
      EXPECT_TRUE(text.contains(expected)) << expected;
    EXPECT_FALSE(text.contains("Page 02997")) << "only the range is printed";
    EXPECT_FALSE(text.contains("Page 02000"));
  }
  // The PDF printer is local and ends with this test, while the viewer lives on until TearDown(),
  // so the fixture's printer is put back first.
  InstallPrinter(&printer);
}

TEST_F(ReportViewerWindowTest, ThisPagePrintsThePageShown) {
  frmKDRVView* viewer = Open();
  ASSERT_NE(viewer, nullptr);
  TypeInto(Control<QLineEdit>(viewer, "PageNumber"), "42");
  Control<QScrollBar>(viewer, "OffsetScroll")->setValue(5);
  QTest::mouseClick(Control<QPushButton>(viewer, "cmdPRINT"), Qt::LeftButton);
  ASSERT_EQ(printer.documents().size(), 1u);
  ASSERT_EQ(printer.documents()[0].size(), 1u);
  // A document holds pages and a page holds lines. Offset 5 cuts off the word Page and its blank,
  // so the first line starts with 00042.
  const auto& lines = printer.documents()[0][0];
  ASSERT_EQ(lines.size(), static_cast<size_t>(kLinesPerPage));
  EXPECT_EQ(lines[0], PageLine(42, 1).substr(5)) << "cut at the column offset shown";
}

TEST_F(ReportViewerWindowTest, AFileThatCannotBeReadUnloadsTheViewer) {
  OutputDevice.fileName = "NOFILE.RPT    ";
  // The answer is queued beforehand, because the message about the file comes up during the run.
  // Although the user answers Enter, the run ends with Esc as the answer key.
  user.AnswerKey(kKeyEnter);
  frmKDRVView::ReportFIL();
  QApplication::processEvents();
  EXPECT_EQ(frmKDRVView::Loaded(), nullptr);
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(user.MessageIds(), std::vector<std::string>{"XXXXM030"});
  EXPECT_FALSE(FormIsLoaded(1, 8));
}

TEST_F(ReportViewerWindowTest, AnEmptyFileShowsPageZero) {
  TempDir empty;
  empty.Write("$PRTSCRN.RPT", "");
  UseReportFolder(empty);
  frmKDRVView* viewer = Open();
  ASSERT_NE(viewer, nullptr);
  // An empty file is no error, unlike a missing one: the viewer stays open on page 0, shown
  // without padding, and the answer key remains 0.
  EXPECT_EQ(Control<QLineEdit>(viewer, "PageNumber")->text(), "0");
  EXPECT_EQ(Shown(viewer), "");
  EXPECT_EQ(AnswerKey, 0);
}

TEST_F(ReportViewerWindowTest, TheEngineOpensTheViewerAfterAScreenReport) {
  InstallReportViewer();
  // The Esc case has to come first. The other case leaves a viewer loaded, and a check for none
  // after it would fail.
  const std::pair<int, bool> cases[] = {{kKeyEsc, false}, {0, true}};
  for (const auto& [key, opens] : cases) {
    OutputDevice.type = kOutputScreen;
    OutputDevice.openMark = static_cast<char>(255);
    AnswerKey = static_cast<int16_t>(key);
    CloseReportOutput();
    EXPECT_EQ(frmKDRVView::Loaded() != nullptr, opens) << "answer key " << key;
  }
  EXPECT_EQ(frmKDRVView::Loaded()->index().pageCount, kPages);
  // Closing the main window unloads it through the window registry.
  UnloadRegisteredWindow("frmKDRVView");
  EXPECT_EQ(StatusFlag, kTrue);
  // The form already counts as unloaded here, while the window itself is looked for only after
  // pending events have run.
  EXPECT_FALSE(FormIsLoaded(1, 8));
  QApplication::processEvents();
  EXPECT_EQ(frmKDRVView::Loaded(), nullptr);
}

TEST_F(ReportViewerWindowTest, PlaceAndStateAreKeptInTheSettings) {
  settings.SaveNumber(kAppName, "frmVIEW", "State", 0);
  settings.SaveNumber(kAppName, "frmVIEW", "Top", 1500);
  settings.SaveNumber(kAppName, "frmVIEW", "Left", 300);
  settings.SaveNumber(kAppName, "frmVIEW", "Width", 9000);  // below the least width
  settings.SaveNumber(kAppName, "frmVIEW", "Height", 6000);
  frmKDRVView* viewer = Open();
  ASSERT_NE(viewer, nullptr);
  // The settings hold twips, 15 to a pixel here. The saved width of 9000 is raised to 11520, which
  // gives 768 pixels; the height of 6000 is taken as it is and gives 400.
  EXPECT_EQ(viewer->width(), 11520 / 15);
  EXPECT_EQ(viewer->height(), 6000 / 15);
  QPlainTextEdit* box = Control<QPlainTextEdit>(viewer, "boxTEXT");
  // The controls are placed from the size the window really has, so their positions follow 11520
  // and not the saved 9000.
  EXPECT_EQ(box->geometry(), QRect(TwipsToPixels(120), TwipsToPixels(480), TwipsToPixels(11520 - 425),
                                   TwipsToPixels(6000 - 1200)));
  EXPECT_EQ(Control<QPushButton>(viewer, "cmdCANCEL")->x(), TwipsToPixels(11520 - 1100));
  EXPECT_EQ(Control<QScrollBar>(viewer, "PageScroll")->geometry().topLeft(),
            QPoint(TwipsToPixels(11520 - 2850), TwipsToPixels(6000 - 640)));
  viewer->resize(900, 500);
  QTest::mouseClick(Control<QPushButton>(viewer, "cmdCANCEL"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(frmKDRVView::Loaded(), nullptr);
  EXPECT_FALSE(FormIsLoaded(1, 8));
  // Closing stores the size the window has at that moment, turned back into twips: 900 pixels
  // become 13,500.
  EXPECT_EQ(settings.GetNumber(kAppName, "frmVIEW", "Width", 0), 900 * 15);
  EXPECT_EQ(settings.GetNumber(kAppName, "frmVIEW", "Height", 0), 500 * 15);
  EXPECT_EQ(settings.GetNumber(kAppName, "frmVIEW", "State", -1), 0);
}

TEST_F(ReportViewerWindowTest, EscPressesCancelOutsideThePageBoxes) {
  frmKDRVView* viewer = Open();
  ASSERT_NE(viewer, nullptr);
  QPushButton* cancel = Control<QPushButton>(viewer, "cmdCANCEL");
  EXPECT_TRUE(cancel->isDefault());
  // With the focus in a number box Cancel is no longer the default button, which leaves Enter free
  // to finish the entry. Moving the focus to the page text makes it the default again.
  Control<QLineEdit>(viewer, "PageOffset")->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(cancel->isDefault()) << "typing an offset";
  Control<QPlainTextEdit>(viewer, "boxTEXT")->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(cancel->isDefault());
  QTest::keyClick(viewer, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(frmKDRVView::Loaded(), nullptr);
}

TEST_F(ReportViewerWindowTest, FontControlsSetThePrintersFont) {
  // Set before the viewer opens, since it takes its first choice of font and size from the
  // printer.
  printer.SetFontName("Courier New");
  printer.SetFontSize(9);
  frmKDRVView* viewer = Open();
  ASSERT_NE(viewer, nullptr);
  QComboBox* fonts = Control<QComboBox>(viewer, "cboFONT");
  QStringList listed;
  for (int i = 0; i < fonts->count(); ++i) listed << fonts->itemText(i);
  EXPECT_EQ(listed, QStringList({"Courier New", "MS LineDraw", "MS Sans Serif"}));
  EXPECT_EQ(fonts->currentText(), "Courier New");
  EXPECT_EQ(fonts->currentData().toInt(), 0);
  QComboBox* sizes = Control<QComboBox>(viewer, "cboFontSize");
  EXPECT_EQ(sizes->currentText(), "  9 pt");
  sizes->setCurrentIndex(7);
  // Sent by hand, since changing the index from code does not count as a choice by the user.
  emit sizes->activated(7);
  EXPECT_EQ(printer.FontSize(), 11);
  EXPECT_DOUBLE_EQ(Control<QPlainTextEdit>(viewer, "boxTEXT")->font().pointSizeF(), 11);
  // The style button cycles normal, bold, italic, bold italic.
  const std::pair<bool, bool> styles[] = {{true, false}, {false, true}, {true, true}, {false, false}};
  for (const auto& [bold, italic] : styles) {
    QTest::mouseClick(Control<QPushButton>(viewer, "cmdSTYLE"), Qt::LeftButton);
    EXPECT_EQ(printer.Bold(), bold);
    EXPECT_EQ(printer.Italic(), italic);
    EXPECT_EQ(Control<QPlainTextEdit>(viewer, "boxTEXT")->font().bold(), bold);
  }
  // The line-drawing face shows the box codes as lines; the others as their characters.
  fonts->setCurrentText("MS LineDraw");
  emit fonts->activated(fonts->currentIndex());
  EXPECT_EQ(printer.FontName(), "MS LineDraw");
  // In the page text the byte B3 shows as the upright line and C4 as the level one.
  EXPECT_TRUE(Shown(viewer).contains(QString::fromUtf8("\u2502\u2500\u2500\u2502")));
  // The character table.
  QWidget* table = Control<QWidget>(viewer, "Grid1");
  QTest::mouseClick(Control<QPushButton>(viewer, "cmdSYMBOLS"), Qt::LeftButton);
  EXPECT_TRUE(table->isVisible());
  QTest::mouseClick(Control<QPushButton>(viewer, "cmdSYMBOLS"), Qt::LeftButton);
  EXPECT_FALSE(table->isVisible());
  // The printer dialog runs through the user seam.
  user.AnswerModal(ModalResult{});
  QTest::mouseClick(Control<QPushButton>(viewer, "cmdPRINTER"), Qt::LeftButton);
  // Stops the test if nothing was shown, since back() must not be called on an empty list.
  ASSERT_FALSE(user.shown().empty());
  EXPECT_EQ(user.shown().back().text, "frmKDRVView.CommonDialog.ShowPrinter");
  EXPECT_EQ(Control<QLineEdit>(viewer, "PrinterName")->text(), "Fixed Metric Printer");
}

// Opening a report of 10,000 pages and going to its last page; the time is printed.
TEST_F(ReportViewerWindowTest, TenThousandPagesOpenAndShowTheLastPage) {
  TempDir big;
  big.Write("$PRTSCRN.RPT", ReportBytes(10000, 60));
  UseReportFolder(big);
  // The clock starts once the file is written, and Open() is not used, which keeps the wait for an
  // active window out of the time. The time is only reported; no limit is set on it.
  const auto start = std::chrono::steady_clock::now();
  frmKDRVView::ReportFIL();
  frmKDRVView* viewer = frmKDRVView::Loaded();
  ASSERT_NE(viewer, nullptr);
  Control<QScrollBar>(viewer, "PageScroll")->setValue(10000);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "viewer: 10,000 pages opened and the last page shown in " << seconds << " s\n";
  RecordProperty("seconds", std::to_string(seconds));
  EXPECT_EQ(viewer->index().pageCount, 10000);
  // ShownPage() builds pages of 20 lines, so for these pages of 60 the first and the last line are
  // compared instead.
  EXPECT_TRUE(Shown(viewer).startsWith(QString::fromStdString(DecodeLineDrawing(PageLine(10000, 1)))));
  EXPECT_TRUE(Shown(viewer).endsWith(QString::fromStdString(DecodeLineDrawing(PageLine(10000, 60)))));
}

}  // namespace
}  // namespace zodada
