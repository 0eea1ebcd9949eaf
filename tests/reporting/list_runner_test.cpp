// The list program from its runner window: the main window's entries fill the runner with the
// list program's codes (or the family file summary alone), and Print runs the chosen report to
// the screen viewer.
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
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

// The report's and the printer setup's descriptions fit their boxes whole.
TEST_F(ListRunnerTest, TheDescriptionsShowWhole) {
  frmKDRVRPgm* runner = Open("LIST");
  ASSERT_NE(runner, nullptr);
  runner->show();
  for (QLineEdit* box : {runner->controls->RPDesc, runner->controls->PRTDesc}) {
    SCOPED_TRACE(box->objectName().toStdString());
    const QString text = box->text().trimmed();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(box->toolTip(), text);
    EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(text), box->contentsRect().width());
    EXPECT_GE(box->font().pointSizeF(), 6.0);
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
