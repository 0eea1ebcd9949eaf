/*
 * Shows the runner's state in a Qt dialog and passes clicks back to it, keeping no report data of
 * its own. Each button calls a step of the shared runner, and Refresh copies captions and enabled
 * flags the other way. The dialog can end from two sides, by its close box or by the runner's
 * unload, and a flag keeps a close after the unload from starting it again.
 */
#include "reporting/report_runner_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>

#include "core/shared_state.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/twips.h"
#include "reporting/report_runner.h"
#include "reporting/runner_widget.h"

namespace zodada {

namespace {

constexpr int kTitleHeight = 420;  // twips of the window's height taken by its title and border

// A visible window wins over a hidden one of the same name, because an unloaded dialog still
// waiting for its deletion keeps its name.
QWidget* TopLevelNamed(const std::string& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QString::fromStdString(name) && !widget->isHidden()) return widget;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QString::fromStdString(name)) return widget;
  return nullptr;
}

QPushButton* ColumnButton(QWidget* parent, const char* name, const char* caption, int row) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  // Rows are 480 twips apart from 1440 down: row 3 starts at 2880 and ends at 3255, inside the
  // 3510 the dialog keeps after its title.
  PlaceTwips(*button, 120, 1440 + row * 480, 1200, 375);
  return button;
}

}  // namespace

void FocusWindowNamed(const std::string& name) {
  if (QWidget* w = TopLevelNamed(name)) {
    w->setEnabled(true);
    w->activateWindow();
    w->raise();
  }
}

frmKDRVRPgm::frmKDRVRPgm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVRPgm");
  setAttribute(Qt::WA_DeleteOnClose, false);
  setModal(false);
  setFont(WindowsFont("MS Sans Serif", 8.25));
  setFixedSize(TwipsToPixels(kReportRunnerWidth), TwipsToPixels(kReportRunnerHeight - kTitleHeight));
  ReportRunner& runner = RPgm();
  controls = new RunnerControls(this, runner, "RPSetup", kReportGridWidth, kReportGridHeight);
  cmdOptions = ColumnButton(this, "cmdOptions", "Options", 0);
  cmdWorkFile = ColumnButton(this, "cmdWorkFile", "WorkFile", 1);
  cmdPrint = ColumnButton(this, "cmdPrint", "Print", 2);
  cmdRETURN = ColumnButton(this, "cmdRETURN", "Return", 3);
  cmdRETURN->setDefault(true);

  controls->refresh = [this] { Refresh(); };
  controls->onCodeChosen = [](int index) { RPgm().ChooseCode(index); };
  controls->onSetupChosen = [](const std::string& text) { RPgm().PRTSetupClick(text); };
  controls->onChange = [] { RPgm().ChangeClick(); };
  controls->onCancel = [] { RPgm().CancelClick(); };
  connect(cmdOptions, &QPushButton::clicked, this, [this] {
    RPgm().OptionsClick();
    controls->FocusGrid();
  });
  connect(cmdWorkFile, &QPushButton::clicked, this, [] { RPgm().WorkFileClick(); });
  connect(cmdPrint, &QPushButton::clicked, this, [] { RPgm().PrintClick(); });
  connect(cmdRETURN, &QPushButton::clicked, this, [] { RPgm().ReturnClick(); });

  const QWidget* main = TopLevelNamed("mnuKDRVMain");
  // RunnerPosition gives top before left, while MoveTwips takes left first. Without a main window
  // the width of the screen is used.
  const auto [top, left] =
      main ? RunnerPosition("frmRPGM", TopTwips(*main), LeftTwips(*main), WidthTwips(*main), kReportRunnerWidth)
           : RunnerPosition("frmRPGM", 0, 0, ScreenWidthTwips(), kReportRunnerWidth);
  MoveTwips(*this, left, top);
}

// A newer window may already be the view when this one is deleted, so the view is cleared only if
// it is still this one.
frmKDRVRPgm::~frmKDRVRPgm() {
  if (RPgm().view() == this) RPgm().SetView(nullptr);
}

void frmKDRVRPgm::Refresh() {
  const ReportRunner& runner = RPgm();
  setWindowTitle(ToQString(runner.caption));
  controls->CopyOut();
  cmdOptions->setText(ToQString(runner.optionsCaption));
  cmdRETURN->setText(ToQString(runner.returnCaption));
  cmdRETURN->setDefault(runner.returnDefault);
  cmdWorkFile->setText(ToQString(runner.workFileCaption));
  cmdWorkFile->setEnabled(runner.workFileEnabled);
  cmdPrint->setEnabled(runner.printEnabled);
  controls->PRTDest->setEnabled(runner.destEnabled);
}

void frmKDRVRPgm::Repaint() { repaint(); }

void frmKDRVRPgm::Show() {
  Refresh();
  ShowInFront(*this);
}

std::pair<int, int> frmKDRVRPgm::TopLeft() const { return {TopTwips(*this), LeftTwips(*this)}; }

void frmKDRVRPgm::SetHourglass(bool busy) {
  if (busy) setCursor(Qt::WaitCursor);
  else unsetCursor();
}

void frmKDRVRPgm::Unloaded(const std::string& focus) {
  unloaded_ = true;
  hide();
  FocusWindowNamed(focus);
  // Deletion waits for the event loop, because the unload can come from a click or close event of
  // this same dialog that is still running.
  deleteLater();
}

void frmKDRVRPgm::closeEvent(QCloseEvent* event) {
  if (!unloaded_) RPgm().UnloadRunner();
  event->accept();
}

// Replaces QDialog's own reject, which would hide the dialog while the runner stayed loaded. While
// Cancel is disabled, Esc does nothing.
void frmKDRVRPgm::reject() {
  if (RPgm().cancelEnabled) RPgm().CancelClick();
}

void InstallReportRunnerWindows() {
  InstallReportRunnerWindow([]() -> RunnerView* {
    // The main window is looked up at each load, so it need not exist at install time.
    QWidget* main = TopLevelNamed("mnuKDRVMain");
    return new frmKDRVRPgm(main);
  });
}

}  // namespace zodada
