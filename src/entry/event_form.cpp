/*
 * Joins the widgets of the event window to the logic in `editing_`. A key, a click, a list choice
 * or an activation becomes one step passed to `Run`, which copies the grid's position in, performs
 * the step and lets `CopyOut` redraw the window from the result. `copying_` is true during the
 * step and the redraw, so events raised by either cannot start another step, and `unloaded_` ends
 * all steps once the window has closed. `ViewEVENTS` creates the single form, kept in `loaded`,
 * and frmKDRVUPDT stays disabled until `closeEvent`.
 */
#include "entry/event_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "core/shared_state.h"
#include "entry/named_window.h"
#include "entry/person_editing.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_grid.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmEVNT";
constexpr int kFormWord = 3;
constexpr int kFormBit = 8;
constexpr int kFormWidth = 12000;
constexpr int kFormHeight = 3195;
constexpr int kClientWidth = 11880;
constexpr int kClientHeight = 3120;
constexpr int kGridLeft = 120, kGridTop = 240, kGridWidth = 11460, kGridHeight = 2325;
constexpr int kRowHeight = 285;
// In twips. The last column gets 11460 - 8400 = 3060, so the eight add up to 11160, 300 less than
// the grid's width.
constexpr int kColWidths[kEventColumns] = {400, 1000, 400, 400, 1100, 400, 4400, kGridWidth - 8400};

// The open form, or null. `closeEvent` clears it and schedules the deletion, so nothing deletes
// the form through this pointer.
frmKDRVEvnt* loaded = nullptr;

}  // namespace

frmKDRVEvnt* frmKDRVEvnt::Loaded() { return loaded; }

frmKDRVEvnt::frmKDRVEvnt()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVEvnt");
  setWindowTitle("KDRVEVNT - Event Information");
  setFont(WindowsFont("Courier New", 8.25));
  setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));

  frameEventLIST = new QFrame(this);
  frameEventLIST->setObjectName("frameEventLIST");
  frameEventLIST->setFrameShape(QFrame::StyledPanel);
  PlaceTwips(*frameEventLIST, 60, 0, 11700, kClientHeight - 30);

  grdEventLIST = new Grid(frameEventLIST);
  grdEventLIST->setObjectName("grdEventLIST");
  PlaceTwips(*grdEventLIST, kGridLeft, kGridTop, kGridWidth, kGridHeight);
  grdEventLIST->SetFixedRows(1);
  grdEventLIST->SetFixedCols(1);
  grdEventLIST->SetCols(kEventColumns);
  grdEventLIST->SetRows(2);
  for (int c = 0; c < kEventColumns; ++c) grdEventLIST->SetColWidth(c, kColWidths[c]);
  for (int c = 2; c <= 5; ++c) grdEventLIST->SetColAlignment(c, Grid::Align::Center);
  grdEventLIST->SetRowHeight(-1, kRowHeight);
  grdEventLIST->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grdEventLIST->setTextElideMode(Qt::ElideNone);  // a cell shows what fits, as typed
  grdEventLIST->installEventFilter(this);

  EventLIST = new QComboBox(frameEventLIST);
  EventLIST->setObjectName("EventLIST");
  EventLIST->setEditable(false);
  EventLIST->installEventFilter(this);
  EventLIST->hide();

  for (int i = 0; i < 6; ++i) {
    cmdButton[i] = new QPushButton(frameEventLIST);
    cmdButton[i]->setObjectName(QString("cmdButton(%1)").arg(i));
    cmdButton[i]->setAutoDefault(false);
    // Buttons are 1100 wide at steps of 1125, which leaves 25 twips between them; button 5 starts
    // at 2430 + 5 * 1125 = 8055.
    PlaceTwips(*cmdButton[i], 2430 + 1125 * i, 2745, 1100, 255);
    connect(cmdButton[i], &QPushButton::clicked, this, [this, i] { Run([i](EventEditing& e) { e.ButtonClicked(i); }); });
  }
  NumEvnts = new QLineEdit("0", frameEventLIST);
  NumEvnts->setObjectName("NumEvnts");
  NumEvnts->setReadOnly(true);
  NumEvnts->setAlignment(Qt::AlignRight);
  PlaceTwips(*NumEvnts, 120, 2760, 300, 225);
  Label1 = new QLabel("Events", frameEventLIST);
  Label1->setObjectName("Label1");
  PlaceTwips(*Label1, 600, 2745, 900, 255);
  HB = new QPushButton(frameEventLIST);
  HB->setObjectName("HB");
  HB->hide();
  connect(HB, &QPushButton::clicked, this, [this] { grdEventLIST->SetHighlight(!grdEventLIST->Highlight()); });

  Grid& g = *grdEventLIST;
  g.onKeyDown = [this](int& key, int shift) {
    int code = key;
    Run([&code, shift](EventEditing& e) { e.KeyDown(code, shift); });
    // Cleared even when `Run` drops the step, so the grid never gets the key back to act on
    // itself.
    key = 0;
  };
  g.onKeyPress = [this](int& ascii) {
    const int code = ascii;
    ascii = 0;
    // `KeyPress` takes a single byte, so a code above 255 is dropped here rather than cut down to
    // another character.
    if (code >= 0 && code <= 255) Run([code](EventEditing& e) { e.KeyPress(static_cast<unsigned char>(code)); });
  };
  g.onMouseDown = [this](int, int, int, int) {
    // Read before `Run`, because the step's redraw can scroll the grid and put another cell under
    // the mouse.
    const int row = grdEventLIST->MouseRow(), col = grdEventLIST->MouseCol();
    Run([row, col](EventEditing& e) { e.MouseDown(row, col); });
  };
  g.onMouseMove = [this](int button, int, int, int) {
    if (button == 0) return;
    grdEventLIST->SetLeftCol(1);  // dragging never scrolls sideways or widens the selection
    Run([](EventEditing& e) { e.MouseUp(); });
  };
  g.onMouseUp = [this](int, int, int, int) { Run([](EventEditing& e) { e.MouseUp(); }); };
  // `CopyOut` sets the selection itself; should that raise this signal, `copying_` is still true
  // and `Run` returns at once instead of looping.
  g.onSelChange = [this] { Run([](EventEditing& e) { e.MouseUp(); }); };
  // Qt emits `activated` only for a choice by the user, so `setCurrentIndex` in `CopyOut` does not
  // count as one.
  connect(EventLIST, &QComboBox::activated, this, [this](int index) {
    const std::string code = FromQString(EventLIST->itemText(index));
    Run([&code](EventEditing& e) { e.ListChosen(code); });
  });
  SetFormLoaded(kFormWord, kFormBit, true);
}

// Works out a place relative to frmKDRVUPDT, which serves as the fallback for the stored Top and
// Left. With that window at left 2000 and 9000 wide, the form is centred at 2000 - (12000 - 9000)
// / 2 = 500; from left 1000 the result would be -500, so its own left edge is used. If the form
// would pass the bottom of the screen, it moves up from 2700 to 450 twips below the other window's
// top.
void frmKDRVEvnt::PlaceForm() {
  int top = 1440, left = 1440;
  if (QWidget* person = NamedWindow("frmKDRVUPDT")) {
    const int personTop = TopTwips(*person), personLeft = LeftTwips(*person);
    top = personTop + 2700;
    if (kFormHeight + top > ScreenHeightTwips()) top = personTop + 450;
    left = personLeft - (kFormWidth - WidthTwips(*person)) / 2;
    if (left < 0) left = personLeft;
  }
  top = Settings().GetNumber(kAppName, kSection, "Top", top);
  left = Settings().GetNumber(kAppName, kSection, "Left", left);
  MoveTwips(*this, left, top);
}

template <typename Step>
void frmKDRVEvnt::Run(Step step) {
  // A step that arrives during another step or after closing is dropped, not queued.
  if (copying_ || unloaded_) return;
  CopyIn();
  copying_ = true;  // no nested step while this one runs (a message box closing activates the form)
  step(editing_);
  copying_ = false;
  CopyOut();
}

// Only the position flows from the grid to the logic. Cell texts are never read back, so a change
// to them has to be made in `editing_.cells`.
void frmKDRVEvnt::CopyIn() {
  editing_.gridRow = grdEventLIST->Row();
  editing_.gridCol = grdEventLIST->Col();
  editing_.topRow = grdEventLIST->TopRow();
}

void frmKDRVEvnt::CopyOut() {
  if (editing_.closeRequested) {
    close();
    return;
  }
  // Filling, hiding and focusing widgets raises selection and focus events; with the flag set they
  // are not taken for user actions.
  copying_ = true;
  Grid& g = *grdEventLIST;
  const int rows = static_cast<int>(editing_.cells.size());
  // The heading and at least one row below it always exist, the latter blank when there are no
  // events, so the clamps below have a valid range.
  g.SetRows(std::max(rows, 2));
  g.SetRowHeight(-1, kRowHeight);
  for (int r = 0; r < std::max(rows, 2); ++r)
    for (int c = 0; c < kEventColumns; ++c)
      g.SetTextMatrix(r, c, r < rows ? editing_.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] : std::string());
  const int last = std::max(rows - 1, 1);
  int top = std::clamp(editing_.topRow, 1, last);
  const int row = std::clamp(editing_.gridRow, 1, last);
  if (row < top) top = row;
  // Scrolls just far enough to show the current row: with top 1 and row 9, top becomes 9 - 7 + 1 =
  // 3, showing rows 3 to 9.
  if (row >= top + kEventRowsShown) top = row - kEventRowsShown + 1;
  g.SetTopRow(top);
  g.SetCurrentCell(row, std::clamp(editing_.gridCol, 1, kEventColumns - 1));
  // Set after the current cell, since moving the current cell in a Qt item view can replace the
  // selection.
  g.SetSelection(editing_.selRow1, editing_.selCol1, editing_.selRow2, editing_.selCol2);
  g.SetHighlight(editing_.highlight);
  for (int i = 0; i < 6; ++i) {
    cmdButton[i]->setText(ToQString(editing_.buttons[i].caption));
    cmdButton[i]->setVisible(editing_.buttons[i].visible);
  }
  if (EventLIST->count() != static_cast<int>(editing_.listEntries.size())) {
    EventLIST->clear();
    for (const std::string& code : editing_.listEntries) EventLIST->addItem(ToQString(code));
  }
  if (editing_.listSelected >= 0 && editing_.listSelected < EventLIST->count())
    EventLIST->setCurrentIndex(editing_.listSelected);
  if (editing_.listFront) {
    // The list lies over column 1 of the current row. It is a child of the frame, so the grid's
    // own offset is added, and `RowPos` is read only after the grid has scrolled.
    PlaceTwips(*EventLIST, kGridLeft + g.ColPos(1), kGridTop + g.RowPos(row), 1305, kRowHeight + 30);
    EventLIST->show();
    EventLIST->raise();
  } else {
    EventLIST->hide();
  }
  NumEvnts->setText(QString::number(editing_.count));
  if (editing_.focusGrid) {
    if (editing_.listFront) EventLIST->setFocus();
    else g.setFocus();
    // The request holds for one redraw; left set, it would pull the focus back after each later
    // step.
    editing_.focusGrid = false;
  }
  copying_ = false;
}

bool frmKDRVEvnt::eventFilter(QObject* watched, QEvent* event) {
  // While a row is edited Tab moves to the next column instead of the focus to the next control.
  if (watched == grdEventLIST && event->type() == QEvent::KeyPress && !copying_ &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && editing_.busy) {
    int key = 9;
    Run([&key](EventEditing& e) { e.KeyDown(key, 0); });
    return true;
  }
  if (watched == EventLIST && !copying_) {
    // The list's own keys choose an entry (a letter, the arrows up and down); Tab, the arrows
    // left and right and Esc act as they do in the grid.
    if (event->type() == QEvent::KeyPress) {
      const auto* press = static_cast<QKeyEvent*>(event);
      int key = 0;
      switch (press->key()) {
        case Qt::Key_Tab: key = 9; break;
        case Qt::Key_Right: key = 39; break;
        case Qt::Key_Left: key = 37; break;
        case Qt::Key_Escape: key = 27; break;
        // Swallowed without a step, so Shift+Tab does not move the focus out of the list.
        case Qt::Key_Backtab: return true;
        default: return false;
      }
      Run([&key](EventEditing& e) { e.KeyDown(key, 0); });
      return true;
    }
    // Opening the drop-down also takes the focus from the box, with the popup reason, and does not
    // count as leaving the list.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
      Run([](EventEditing& e) { e.ListLostFocus(); });
  }
  return QWidget::eventFilter(watched, event);
}

bool frmKDRVEvnt::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !copying_ && !unloaded_)
    Run([](EventEditing& e) { e.Activated(); });
  return QWidget::event(event);
}

void frmKDRVEvnt::closeEvent(QCloseEvent* event) {
  event->accept();
  if (unloaded_) return;
  // Set before the rest, so that events raised while closing start no step and a second close does
  // nothing more.
  unloaded_ = true;
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveWindowPlace(*this, kSection);
  if (loaded == this) loaded = nullptr;
  EnableNamedWindow("frmKDRVUPDT", true, true);
  // The close may come from `CopyOut`, with `Run` and its callers still on the stack using this
  // object, so deletion waits for the event loop.
  deleteLater();
}

void frmKDRVEvnt::ViewEVENTS(int16_t first, int16_t ownerKind, int16_t owner) {
  if (loaded == nullptr) {
    loaded = new frmKDRVEvnt();
    EnableNamedWindow("frmKDRVUPDT", false);
    loaded->PlaceForm();
  }
  // Kept apart from `loaded`, which becomes null if the form closes during the step.
  frmKDRVEvnt* form = loaded;
  bool shown = false;
  form->Run([&](EventEditing& e) {
    shown = e.ViewEVENTS(first, ownerKind, owner);
    // Turns a refusal into a close: `CopyOut` sees the flag and closes the form before `Run`
    // returns.
    if (!shown) e.closeRequested = true;
  });
  // `unloaded_` can still be read after a close because the deletion is deferred.
  if (!shown || form->unloaded_) return;
  ShowInFront(*form);
  form->grdEventLIST->setFocus();
}

void RegisterEventForm() {
  RegisterWindow("frmKDRVEvnt.ViewEVENTS",
                 [] { frmKDRVEvnt::ViewEVENTS(SubFormCall.first, SubFormCall.ownerKind, SubFormCall.owner); });
  RegisterUnloader("frmKDRVEvnt", [] {
    if (frmKDRVEvnt* form = frmKDRVEvnt::Loaded()) form->close();
    // Set whether or not a form was open.
    StatusFlag = kTrue;
  });
}

}  // namespace zodada
