/*
 * Shows the utility runner's state in a window and hands the user's clicks back to that runner.
 * The constructor builds the shared controls, six command buttons and a hidden frame per counter
 * panel, and connects them to the runner from UPgm(). Refresh then copies the runner's captions,
 * flags, counter values and height into the widgets, so a change made to a widget alone is lost at
 * the next Refresh. When the runner calls Unloaded, the window hides and leaves its deletion to
 * the event loop.
 */
#include "reporting/utility_runner_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/shared_state.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_grid.h"
#include "platform/qt_screen.h"
#include "platform/twips.h"
#include "reporting/report_runner_window.h"
#include "reporting/runner_widget.h"
#include "reporting/utility_runner.h"

namespace zodada {

namespace {

// Taken off the runner's height because setFixedSize measures the area below the title bar: 4500
// leaves 4080 twips inside.
constexpr int kTitleHeight = 420;
// The frame ends at 1550 + 2850 = 4400 twips, so it fits whole in the panel height (4920 - 420 =
// 4500 inside) but not in the normal one (4080).
constexpr int kPanelTop = 1550;
constexpr int kPanelLeft = 1440;
constexpr int kPanelWidth = 4455;
constexpr int kPanelHeight = 2850;
constexpr int kLine = 255;  // twips from one counter to the next

// Finds the window by object name among the top-level widgets; null when none bears it, which
// callers must allow for.
QWidget* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "mnuKDRVMain") return widget;
  return nullptr;
}

QLineEdit* Counter(QWidget* panel, const QString& name, int left, int top, int width) {
  auto* box = new QLineEdit(panel);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignRight);
  PlaceTwips(*box, left, top, width, kLine - 15);
  return box;
}

// A counter's label, in a smaller size where its text is wider than its place before the box.
void CounterLabel(QWidget* panel, const std::string& text, int left, int top, int width) {
  auto* label = new QLabel(ToQString(text), panel);
  PlaceTwips(*label, left, top + 15, width, kLine - 30);
  // The font is fitted to label->size(), so the label has to be placed first.
  label->setFont(FittingFont(label->font(), label->text(), label->size(), false));
}

QLabel* Heading(QWidget* panel, const char* text, int left, int top) {
  auto* label = new QLabel(text, panel);
  label->setFont(WindowsFont("MS Sans Serif", 8.25, true));
  PlaceTwips(*label, left, top, 3000, kLine);
  return label;
}

}  // namespace

frmKDRVUPgm::frmKDRVUPgm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVUPgm");
  setModal(false);
  setFont(WindowsFont("MS Sans Serif", 8.25));
  setFixedSize(TwipsToPixels(kUtilityRunnerWidth), TwipsToPixels(kUtilityRunnerHeight - kTitleHeight));
  UtilityRunner& runner = UPgm();
  controls = new RunnerControls(this, runner, "UPSetup", kUtilityGridWidth, kUtilityGridHeight);
  const char* const captions[6] = {"Options", "Select", "Process", "Counters", "Return", "Save"};
  for (int i = 0; i < 6; ++i) {
    CMDButton[i] = new QPushButton(captions[i], this);
    CMDButton[i]->setObjectName(QString("CMDButton(%1)").arg(i));
    // Push buttons in a QDialog are auto-default, which would let Enter press the one with the
    // focus; Refresh names the default button instead.
    CMDButton[i]->setAutoDefault(false);
    // The sixth button runs from 1440 + 5 * 450 = 3690 to 4065, just inside the 4080 twips of the
    // normal height.
    PlaceTwips(*CMDButton[i], 120, 1440 + i * 450, 1200, 375);
    connect(CMDButton[i], &QPushButton::clicked, this, [this, i] {
      UPgm().ButtonClick(i);
      controls->FocusGrid();
    });
  }
  BuildPanels();
  controls->refresh = [this] { Refresh(); };
  controls->onCodeChosen = [](int index) { UPgm().ChooseCode(index); };
  controls->onSetupChosen = [](const std::string& text) { UPgm().PRTSetupClick(text); };
  controls->onChange = [] { UPgm().ChangeClick(); };
  controls->onCancel = [] { UPgm().CancelClick(); };
  // Drops the clicked handlers the shared controls may have attached to this button, so that a
  // click runs just the one connected next.
  disconnect(controls->cmdRFBrowse, &QPushButton::clicked, nullptr, nullptr);
  connect(controls->cmdRFBrowse, &QPushButton::clicked, this, [this] {
    UPgm().BrowseClick();
    controls->RFDest->setFocus();
  });

  const QWidget* main = MainWindow();
  // The pair comes as top, left, while MoveTwips takes left before top.
  const auto [top, left] =
      main ? RunnerPosition("frmUPGM", TopTwips(*main), LeftTwips(*main), WidthTwips(*main), kUtilityRunnerWidth)
           : RunnerPosition("frmUPGM", 0, 0, ScreenWidthTwips(), kUtilityRunnerWidth);
  MoveTwips(*this, left, top);
}

frmKDRVUPgm::~frmKDRVUPgm() {
  // Another window may be the view by now, and its registration must stay.
  if (UPgm().view() == this) UPgm().SetView(nullptr);
}

// Lays the frames on one spot, hidden, and keeps them by word for Refresh to choose from. The
// runner's panels must already hold the words of CounterPanelWords(), as at() throws on a missing
// one.
void frmKDRVUPgm::BuildPanels() {
  const UtilityRunner& runner = UPgm();
  for (const std::string& word : CounterPanelWords()) {
    const CounterPanel& p = runner.panels.at(word);
    auto* frame = new QGroupBox(ToQString(p.caption), this);
    frame->setObjectName(ToQString(p.frame));
    PlaceTwips(*frame, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
    frame->hide();
    panels[word] = frame;
    std::vector<QLineEdit*>& boxes = counters[word];
    // Each counter box is named as the panel's controls are ("GCStat(0)", "PVStat(1)" ...).
    const QString stat = ToQString(p.frame.substr(0, 6));
    // Turns a counter number into its box number: GEDCOM's counter 1 becomes GCStat(0), while
    // PTRVLDT's counter 1 stays PVStat(1).
    const int nameBase = word == "GEDCOM" ? -1 : word == "DUPVLDT" ? -10 : 0;
    if (word == "DUPVLDT") {
      Heading(frame, "Compare Fields", 120, 200);
      // Three boxes stand in the first row, three after "Date:" and two after "Place:"; the lower
      // rows start at 720, where those labels end.
      const int tickLeft[8] = {120, 1440, 2760, 720, 1800, 2880, 720, 1800};
      const int tickTop[8] = {450, 450, 450, 700, 700, 700, 950, 950};
      CounterLabel(frame, "Date:", 120, 700, 600);
      CounterLabel(frame, "Place:", 120, 950, 600);
      for (int t = 0; t < 8; ++t) {
        DDCkBox[t] = new QCheckBox(ToQString(p.tickLabels[static_cast<size_t>(t)]), frame);
        DDCkBox[t]->setObjectName(QString("DDCkBox(%1)").arg(t));
        // Ticked by the utility, never by the user.
        DDCkBox[t]->setAttribute(Qt::WA_TransparentForMouseEvents);
        DDCkBox[t]->setFocusPolicy(Qt::NoFocus);
        PlaceTwips(*DDCkBox[t], tickLeft[t], tickTop[t], 1200, kLine);
      }
      Heading(frame, "Comparison Group Size", 120, 1230);
      for (size_t n = 0; n < p.labels.size(); ++n) {
        const int top = 1480 + static_cast<int>(n) * kLine;
        CounterLabel(frame, p.labels[n], 240, top, 2400);
        boxes.push_back(Counter(frame, QString("DDStat(%1)").arg(n), 2760, top, 900));
      }
      continue;
    }
    // The first ten in one column, the rest at the lower right.
    for (size_t n = 0; n < p.labels.size(); ++n) {
      const int number = p.first + static_cast<int>(n);
      const bool right = n >= 10;
      // The eleventh counter (n = 10) goes to row 7, at 240 + 7 * 255 = 2025. The left column's
      // boxes end at 3120, clear of the right labels at 3180.
      const int row = right ? static_cast<int>(n) - 10 + 7 : static_cast<int>(n);
      const int top = 240 + row * kLine;
      const int left = right ? 3180 : 120;
      CounterLabel(frame, p.labels[n], left, top, right ? 540 : 2280);
      boxes.push_back(Counter(frame, QString("%1(%2)").arg(stat).arg(number + nameBase), right ? 3720 : 2430,
                              top, right ? 600 : 690));
    }
  }
}

void frmKDRVUPgm::Refresh() {
  const UtilityRunner& runner = UPgm();
  setWindowTitle(ToQString(runner.caption));
  controls->CopyOut();
  controls->grdOPTIONS->setVisible(runner.gridVisible);
  for (int i = 0; i < 6; ++i) {
    CMDButton[i]->setText(ToQString(runner.buttonCaptions[static_cast<size_t>(i)]));
    CMDButton[i]->setEnabled(runner.buttonEnabled[static_cast<size_t>(i)]);
    CMDButton[i]->setVisible(runner.buttonVisible[static_cast<size_t>(i)]);
    CMDButton[i]->setDefault(runner.defaultButton == i);
  }
  for (const auto& [word, frame] : panels) {
    // An empty shownPanel matches no word and so hides the frames.
    frame->setVisible(word == runner.shownPanel);
    const CounterPanel& p = runner.panels.at(word);
    std::vector<QLineEdit*>& boxes = counters[word];
    for (size_t n = 0; n < boxes.size() && n < p.values.size(); ++n) boxes[n]->setText(ToQString(p.values[n]));
    // The runner numbers its ticks from 1, the boxes count from 0.
    if (word == "DUPVLDT")
      for (int t = 0; t < 8; ++t) DDCkBox[t]->setChecked(p.ticks[static_cast<size_t>(t + 1)]);
  }
  setFixedSize(TwipsToPixels(kUtilityRunnerWidth), TwipsToPixels(runner.height - kTitleHeight));
}

// Qt's repaint() paints at once, without waiting for the event loop, so progress can show while a
// run keeps that loop from turning.
void frmKDRVUPgm::Repaint() { repaint(); }

void frmKDRVUPgm::Show() {
  Refresh();
  ShowInFront(*this);
}

std::pair<int, int> frmKDRVUPgm::TopLeft() const { return {TopTwips(*this), LeftTwips(*this)}; }

void frmKDRVUPgm::SetHourglass(bool busy) {
  if (busy) setCursor(Qt::WaitCursor);
  else unsetCursor();
}

// The flag is set first so that a later close event does not unload the runner again. Deletion is
// deferred because the unload may come from a button's click, whose handler still uses controls
// afterwards.
void frmKDRVUPgm::Unloaded(const std::string& focus) {
  unloaded_ = true;
  hide();
  FocusWindowNamed(focus);
  deleteLater();
}

void frmKDRVUPgm::closeEvent(QCloseEvent* event) {
  if (!unloaded_) UPgm().UnloadRunner();
  event->accept();
}

// Esc in a QDialog ends here. The base version would hide the window behind the runner's back, so
// Esc becomes a cancel, and does nothing while cancelling is disabled.
void frmKDRVUPgm::reject() {
  if (UPgm().cancelEnabled) UPgm().CancelClick();
}

// The main window is looked up when a runner window is made, not now, so this may be called before
// the main window exists.
void InstallUtilityRunnerWindows() {
  InstallUtilityRunnerWindow([]() -> RunnerView* { return new frmKDRVUPgm(MainWindow()); });
}

}  // namespace zodada
