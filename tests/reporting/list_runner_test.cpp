// The list program from its runner window: the main window's entries fill the runner with the
// list program's codes (or the family file summary alone), and Print runs the chosen report to
// the screen viewer.
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/program_entries.h"
#include "core/shared_state.h"
#include "list_fixture.h"
#include "reporting/report_runner.h"
#include "reporting/report_runner_window.h"
#include "reporting/report_viewer_window.h"
#include "reporting/runner_widget.h"
#include "selection/group_summary.h"
#include "core/index_file.h"
#include "selection/list_program.h"
#include "core/selection.h"

namespace zodada::testing {
namespace {

class ListRunnerTest : public ListProgramTest {
 protected:
  void SetUp() override {
    ListProgramTest::SetUp();
    AddPerson("ADAMS", "John", "M", 1900, 301, 1970);
    AddPerson("ADAMS", "Ann", "F", 1931);
    CloseFamilyFiles();
    SelectionMarks.assign(3, 1);
    SelectedCount = PrimaryCount = 2;
    // An index by surname for the index list and the index summary.
    FileNames[4] = FixedText("FAMILY.NDX", 12);
    IndexFieldCount = 2;
    IndexFieldDescs[1] = 1 * 256 + 20;
    IndexFieldDescs[2] = kPersonNumberField;
    IndexOrder = {0, 2, 1};
    OpenFamilyFiles("READ");
    OpenIndexFile("CREATE");
    CloseFamilyFiles();
    InstallReportViewer();
    InstallReportRunnerWindows();
    RegisterListProgram();
    ProgramId = "LIST";
  }
  void TearDown() override {
    if (frmKDRVView* viewer = frmKDRVView::Loaded()) viewer->close();
    if (RPgm().view()) RPgm().UnloadRunner();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ListProgramTest::TearDown();
  }
  frmKDRVRPgm* Open(const char* code) {
    ReportId = code;
    CallProgramEntry("LIST", "INIT");
    return qobject_cast<frmKDRVRPgm*>(dynamic_cast<QWidget*>(RPgm().view()));
  }
};

TEST_F(ListRunnerTest, EachReportPrintsFromTheRunnerToTheViewer) {
  frmKDRVRPgm* runner = Open("LIST");
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->windowTitle(), "KDRVRPT - Search/Select/LIST Program");
  ASSERT_EQ(runner->controls->codeList->count(), 4);
  user.Answer("LISTM007", "1");
  user.Answer("LISTM008", "2");
  user.AnswerModal(ModalResult{kTrue, 13, "", {"1900", "5"}});
  user.Answer("XXXXM044", "1");
  for (int i = 0; i < 3; ++i) user.Answer("XXXXM009", "Y");  // wider than the letter page: yes
  const char* const codes[] = {"LIST", "INDX", "ISUM", "YSUM"};
  const char* const shows[] = {"John ADAMS", "ADAMS, Ann", "ADAMS", "Yearly Summary 1900 to 1950"};
  for (int i = 0; i < 4; ++i) {
    runner->controls->codeList->setCurrentIndex(i);
    emit runner->controls->codeList->activated(i);
    EXPECT_EQ(ReportId, codes[i]);
    QTest::mouseClick(runner->cmdPrint, Qt::LeftButton);
    frmKDRVView* viewer = frmKDRVView::Loaded();
    ASSERT_NE(viewer, nullptr) << codes[i];
    EXPECT_NE(ReportFileText().find(shows[i]), std::string::npos) << codes[i] << "\n" << ReportFileText();
    // A report printed wider than the page keeps its heading whole.
    EXPECT_NE(ReportFileText().find("Page 1"), std::string::npos) << codes[i] << "\n" << ReportFileText();
    viewer->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(runner->isVisible());
}

// The report file box upper-cases typed letters; Print writes the typed name, with ".TXT" only
// when it has no extension of its own.
TEST_F(ListRunnerTest, ATypedReportFileNameIsTakenOnceWithItsExtension) {
  frmKDRVRPgm* runner = Open("FSUM");
  ASSERT_NE(runner, nullptr);
  QApplication::setActiveWindow(runner);
  QComboBox* dest = runner->controls->PRTDest;
  dest->setCurrentIndex(kDestFile);
  emit dest->activated(kDestFile);
  QLineEdit* box = runner->controls->RFDest;
  ASSERT_TRUE(box->isEnabled());
  const std::pair<const char*, const char*> names[] = {{"reg1.txt", "REG1.TXT"}, {"reg2", "REG2.TXT"}};
  for (const auto& [typed, written] : names) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, typed);
    EXPECT_EQ(box->text().toStdString(), AsciiUpper(typed)) << "typed letters are upper case";
    runner->cmdPrint->setFocus();  // leaving the box, as the click on Print does
    EXPECT_EQ(box->text().toStdString(), written);
    QTest::mouseClick(runner->cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(ReportPath + written)) << written;
    EXPECT_FALSE(std::filesystem::exists(ReportPath + written + ".TXT"));
  }
}

// The report's and the printer setup's descriptions fit their boxes whole: those of the list's
// code and setup, and the longest ones (40 characters of a report, 50 of a printer setup), which
// wrap onto the box's second line.
TEST_F(ListRunnerTest, TheDescriptionsShowWhole) {
  frmKDRVRPgm* runner = Open("LIST");
  ASSERT_NE(runner, nullptr);
  runner->show();
  auto expectWhole = [](const QLabel* box, const QString& text) {
    SCOPED_TRACE(box->objectName().toStdString() + ": " + text.toStdString());
    EXPECT_EQ(box->text(), text);
    EXPECT_EQ(box->toolTip(), text);
    const QRect room = box->contentsRect().adjusted(box->margin(), box->margin(), -box->margin(), -box->margin());
    const QRect needed = QFontMetrics(box->font()).boundingRect(room, Qt::TextWordWrap, text);
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    EXPECT_GE(box->font().pointSizeF(), 6.0);
  };
  for (const QLabel* box : {runner->controls->RPDesc, runner->controls->PRTDesc}) {
    ASSERT_FALSE(box->text().trimmed().isEmpty()) << box->objectName().toStdString();
    expectWhole(box, box->text().trimmed());
  }
  struct Case {
    bool setup;  // the printer setup's box, else the report's
    const char* text;
  };
  const Case cases[] = {
      {true, "Ancestor charts printed one to a sheet"},
      {true, "Reports on the laser printer in the front office 2"},
      {false, "Descendants of the base with the spouses"},
  };
  for (const Case& c : cases) {
    (c.setup ? RPgm().PRTDesc : RPgm().RPDesc) = FixedText(c.text, c.setup ? 50 : 40);
    runner->Refresh();
    expectWhole(c.setup ? runner->controls->PRTDesc : runner->controls->RPDesc, c.text);
  }
}

TEST_F(ListRunnerTest, TheFamilyFileSummaryIsListedAloneAndPrints) {
  frmKDRVRPgm* runner = Open("FSUM");
  ASSERT_NE(runner, nullptr);
  ASSERT_EQ(runner->controls->codeList->count(), 1);
  EXPECT_EQ(runner->controls->codeList->currentText(), "FSUM");
  QTest::mouseClick(runner->cmdPrint, Qt::LeftButton);
  ASSERT_NE(frmKDRVView::Loaded(), nullptr);
  EXPECT_NE(ReportFileText().find("Family setup ADAMS"), std::string::npos);
}

// Esc closes the runner wherever its focus is, as its Cancel button does; while an option is
// being edited it ends the editing first.
TEST_F(ListRunnerTest, EscClosesTheRunner) {
  for (const char* focus : {"", "RPSetup", "PRTSetup", "PRTDest", "cmdPrint", "grdOPTIONS"}) {
    SCOPED_TRACE(focus);
    frmKDRVRPgm* runner = Open("LIST");
    ASSERT_NE(runner, nullptr);
    QApplication::setActiveWindow(runner);
    if (*focus != 0) {
      QWidget* target = runner->findChild<QWidget*>(focus);
      ASSERT_NE(target, nullptr);
      target->setFocus();
    }
    QWidget* at = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : runner;
    QTest::keyClick(at, Qt::Key_Escape);
    EXPECT_EQ(RPgm().view(), nullptr);
    EXPECT_FALSE(FormIsLoaded(1, 2));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace zodada::testing
