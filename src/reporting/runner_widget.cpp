/*
 * Builds the controls common to the runner windows and moves data both ways between them and a
 * RunnerBase. A user's event goes to the runner or to a handler the window has set, and Refresh
 * then copies the changed state back, so the runner's fields, not the controls, hold the truth.
 * While CopyOut writes to the controls, copying_ is set so that the events this causes are not
 * taken for the user's. The places and sizes given here are in twips.
 */
#include "reporting/runner_widget.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "platform/qt_ansi.h"
#include "platform/qt_controls.h"
#include "platform/qt_file_lists.h"
#include "platform/qt_fonts.h"
#include "platform/qt_grid.h"
#include "platform/qt_screen.h"
#include "reporting/runner_base.h"

namespace zodada {

namespace {

constexpr int kRowHeight = 315;

QLabel* Label(QWidget* parent, const char* name, const char* text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  // Set 45 lower than its row, so that the text stands beside the middle of the taller controls.
  PlaceTwips(*label, left, top + 45, 660, 255);
  return label;
}

QComboBox* List(QWidget* parent, const char* name, int left, int top, int width) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setEditable(false);
  PlaceTwips(*list, left, top, width, kRowHeight);
  return list;
}

QLineEdit* Box(QWidget* parent, const char* name, int left, int top, int width, bool readOnly) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(readOnly);
  if (readOnly) box->setFocusPolicy(Qt::NoFocus);
  box->setFont(WindowsFont("MS LineDraw", 8.25));
  PlaceTwips(*box, left, top, width, kRowHeight);
  return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int left, int top) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  // A button is 30 higher than a list and its callers pass a top 15 above the row: for the row at
  // 120 it runs from 105 to 450, around the list's 120 to 435.
  PlaceTwips(*button, left, top, 975, kRowHeight + 30);
  return button;
}

// A description box: read-only text in a sunken frame, wrapped at blanks; it reaches a little
// above and below its row, so that a long description has room for two lines.
QLabel* Description(QWidget* parent, const char* name, int left, int top, int width) {
  auto* box = new QLabel(parent);
  box->setObjectName(name);
  box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  box->setAutoFillBackground(true);
  box->setBackgroundRole(QPalette::Base);
  box->setWordWrap(true);
  box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  box->setMargin(1);
  box->setFont(WindowsFont("MS LineDraw", 8.25));
  // For the row at 120 the box covers 90 to 465; the next one, for the row at 525, starts at 495,
  // so the two do not touch.
  PlaceTwips(*box, left, top - 30, width, kRowHeight + 60);
  return box;
}

// A description box shows its whole text: the font steps down until the text fits the box on
// one line or, wrapped, on the lines the box has room for; the tooltip holds the text as well.
void ShowDescription(QLabel* box, const std::string& text) {
  const QString shown = ToQString(text).trimmed();
  box->setText(shown);
  box->setToolTip(shown);
  // Frame and margin take room on both sides: a frame of 2 and a margin of 1 give 6, and a box 40
  // pixels high leaves 34 for the text.
  const int inset = 2 * (box->frameWidth() + box->margin());
  box->setFont(FittingFont(WindowsFont("MS LineDraw", 8.25), shown,
                           QSize(box->width() - inset, box->height() - inset), true));
}

void SetItems(QComboBox* list, const QStringList& items) {
  QStringList now;
  for (int i = 0; i < list->count(); ++i) now << list->itemText(i);
  // An unchanged list is left alone, since clearing it would lose the current entry at every
  // refresh. After a refill the caller has to set the current index.
  if (now == items) return;
  list->clear();
  list->addItems(items);
}

}  // namespace

RunnerControls::RunnerControls(QWidget* window, RunnerBase& runner, const char* codeListName, int gridWidth,
                               int gridHeight)
    : QObject(window), runner_(runner) {
  lblReport = Label(window, "lblReport", "Report:", 120, 120);
  codeList = List(window, codeListName, 780, 120, 900);
  RPDesc = Description(window, "RPDesc", 1740, 120, 3000);
  cmdCANCEL = Button(window, "cmdCANCEL", "Cancel", 4860, 105);
  lblPRTSetup = Label(window, "lblPRTSetup", "Setup:", 120, 525);
  PRTSetup = List(window, "PRTSetup", 780, 525, 1680);
  PRTDesc = Description(window, "PRTDesc", 2520, 525, 2220);
  cmdCHANGE = Button(window, "cmdCHANGE", "Change", 4860, 510);
  lblPRTDest = Label(window, "lblPRTDest", "Print to:", 120, 930);
  PRTDest = List(window, "PRTDest", 780, 930, 1080);
  PRTDest->addItems({"Screen", "Printer", "File"});
  RFDest = Box(window, "RFDest", 1920, 930, 1800, false);
  RFDest->setEnabled(false);
  RFDest->installEventFilter(this);
  cmdRFBrowse = Button(window, "cmdRFBrowse", "Browse", 3780, 915);
  cmdRFBrowse->setEnabled(false);
  cmdRFView = Button(window, "cmdRFView", "View", 4860, 915);
  grdOPTIONS = new Grid(window);
  grdOPTIONS->setObjectName("grdOPTIONS");
  grdOPTIONS->setFont(WindowsFont("MS Sans Serif", 8.25));
  PlaceTwips(*grdOPTIONS, 1440, 1440, gridWidth, gridHeight);
  grdOPTIONS->SetCols(3);
  grdOPTIONS->SetColAlignment(2, Grid::Align::Right);
  grdOPTIONS->setEnabled(false);

  // The activated signal comes only from the user's choice, so the setCurrentIndex calls in
  // CopyOut do not run these handlers again.
  connect(codeList, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (onCodeChosen) onCodeChosen(index);
    Refresh();
  });
  connect(PRTSetup, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (onSetupChosen) onSetupChosen(FromQString(PRTSetup->currentText()));
    Refresh();
  });
  connect(PRTDest, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    runner_.PRTDestClick(index);
    Refresh();
  });
  // textEdited is not sent for setText, so names written by the runner do not return here as
  // typing. No refresh follows, as the box already shows the text.
  connect(RFDest, &QLineEdit::textEdited, this,
          [this](const QString& text) { runner_.RFDestChange(PathFromQString(text)); });
  connect(cmdRFBrowse, &QPushButton::clicked, this, [this] {
    runner_.BrowseClick();
    Refresh();
    RFDest->setFocus();
  });
  connect(cmdRFView, &QPushButton::clicked, this, [this] {
    runner_.ViewClick();
    Refresh();
  });
  connect(cmdCHANGE, &QPushButton::clicked, this, [this] {
    if (onChange) onChange();
    Refresh();
  });
  // No refresh here: Cancel can unload the runner and close the window, so refreshing is left to
  // the handler.
  connect(cmdCANCEL, &QPushButton::clicked, this, [this] {
    if (onCancel) onCancel();
  });
  grdOPTIONS->onKeyPress = [this](int& key) {
    const int typed = key;
    key = 0;  // the editor takes every key; Esc runs the runner's Cancel through it
    runner_.editor.KeyPress(typed);
    Refresh();
  };
  auto moved = [this] {
    // A current cell set by CopyGrid must not reach the editor as a move by the user, and outside
    // editing a move means nothing to it.
    if (copying_ || !runner_.Editing()) return;
    runner_.editor.MoveToRow(grdOPTIONS->Row());
    Refresh();
    FocusGrid();
  };
  grdOPTIONS->onRowColChange = moved;
  grdOPTIONS->onSelChange = moved;
}

void RunnerControls::Refresh() {
  // The window's own refresh replaces CopyOut, so it has to call CopyOut itself for these controls
  // to follow the state.
  if (refresh) refresh();
  else CopyOut();
}

bool RunnerControls::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RFDest) {
    if (event->type() == QEvent::FocusIn) {
      // Selecting is put off until the pending events are done, because a mouse press that gives
      // the focus would place the cursor afterwards and drop the selection. With RFDest as context
      // the timer does nothing once the box is gone.
      QTimer::singleShot(0, RFDest, [this] { RFDest->selectAll(); });
    } else if (event->type() == QEvent::KeyPress) {
      // A key that TypeUpperCase has handled stops here; otherwise the box would enter it a second
      // time.
      if (TypeUpperCase(*RFDest, *static_cast<QKeyEvent*>(event))) return true;
    } else if (event->type() == QEvent::FocusOut && !copying_ && RFDest->isEnabled()) {
      // Not when the runner itself empties and disables the box.
      runner_.RFDestLostFocus(PathFromQString(RFDest->text()));
      // The runner may have added its extension, so the completed name is written back.
      RFDest->setText(PathToQString(runner_.RFDest));
    }
  }
  return QObject::eventFilter(watched, event);
}

void RunnerControls::FocusGrid() {
  if (runner_.Editing()) grdOPTIONS->setFocus();
}

void RunnerControls::CopyOut() {
  // Set for the whole copy: disabling a box that has the focus sends FocusOut, which would
  // otherwise store its text as a name.
  copying_ = true;
  QStringList codes;
  for (const std::string& c : runner_.codes) codes << ToQString(c);
  SetItems(codeList, codes);
  codeList->setCurrentIndex(runner_.codeIndex);
  codeList->setEnabled(runner_.codesEnabled);
  ShowDescription(RPDesc, runner_.RPDesc);
  QStringList setups;
  for (const auto& entry : runner_.setupEntries) setups << ToQString(entry.first);
  SetItems(PRTSetup, setups);
  // Entries and setupText have the same padding, so an exact search finds them; a text not listed
  // gives -1 and the list shows no choice.
  PRTSetup->setCurrentIndex(PRTSetup->findText(ToQString(runner_.setupText)));
  PRTSetup->setEnabled(runner_.setupsEnabled);
  ShowDescription(PRTDesc, runner_.PRTDesc);
  PRTDest->setCurrentIndex(runner_.destIndex);
  // Writing the same text again would send the cursor to the end while the user types in the
  // middle.
  if (PathFromQString(RFDest->text()) != runner_.RFDest) RFDest->setText(PathToQString(runner_.RFDest));
  RFDest->setEnabled(runner_.RFDestEnabled);
  cmdRFBrowse->setEnabled(runner_.browseEnabled);
  cmdRFView->setEnabled(runner_.viewEnabled);
  cmdCHANGE->setEnabled(runner_.changeEnabled);
  cmdCANCEL->setEnabled(runner_.cancelEnabled);
  CopyGrid();
  copying_ = false;
}

void RunnerControls::CopyGrid() {
  const OptionGridView& g = runner_.editor.grid;
  Grid& grid = *grdOPTIONS;
  // One row remains even when the view has none, to serve as the fixed heading row.
  const int rows = std::max(g.Rows(), 1);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  grid.SetRows(rows);
  grid.SetCols(3);
  for (int c = 0; c < 3; ++c) {
    grid.SetColWidth(c, g.colWidths[c]);
    for (int r = 0; r < g.Rows(); ++r) grid.SetTextMatrix(r, c, g.cells[static_cast<size_t>(r)][c]);
  }
  if (g.rowHeight > 0) grid.SetRowHeight(-1, g.rowHeight);
  if (rows > 1) {
    // The top row is kept between the heading and the last row: with 10 rows, 0 becomes 1 and 12
    // becomes 9.
    grid.SetTopRow(std::min(std::max(g.topRow, 1), rows - 1));
    // A row outside the grid, or the heading, leaves the current cell where it is.
    if (g.row >= 1 && g.row < rows) grid.SetCurrentCell(g.row, 2);
  }
  grid.SetHighlight(g.highlight);
  grid.setEnabled(g.enabled);
}

}  // namespace zodada
