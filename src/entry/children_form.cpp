/*
 * Shows the rows kept by `list_` and turns clicks and keys into calls on it. `CopyIn` hands over
 * the selected row, `list_` does the work, `CopyOut` redraws the rows and buttons, and `Act`
 * carries out the request that comes back. The window that opened this one is disabled in the
 * constructor and enabled in `closeEvent`, with `Caller` finding it both times. `filling_` keeps a
 * redraw from being taken for a user's selection.
 */
#include "entry/children_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/shared_state.h"
#include "entry/named_window.h"
#include "entry/person_editing.h"
#include "entry/person_form.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmCHLD";
constexpr int kFormWord = 3;
constexpr int kFormBit = 2;
constexpr int kDesignedWidth = 9405;
constexpr int kDesignedHeight = 3045;
constexpr int kBorderWidth = 120;
constexpr int kBorderHeight = 450;
constexpr const char* kHeading = "#    ID     Parents  Sex    Birth       Death    Age     Given Name";
constexpr const char* kMoveHint = "Use Up and Down Cursor Keys to Move Child";

frmKDRVChld* loaded = nullptr;

// The window that opened the children form: the family record form, else the parents window,
// else the person form.
const char* Caller() {
  // The order decides when several of these are loaded. The flags are read at each call, so the
  // window enabled on closing is the one that qualifies then, not necessarily the one disabled on
  // opening.
  if (FormIsLoaded(2, 0x40)) return "frmKDRVSpse";
  if (FormIsLoaded(3, 1)) return "frmKDRVPare";
  return "frmKDRVUPDT";
}

}  // namespace

frmKDRVChld* frmKDRVChld::Loaded() { return loaded; }

frmKDRVChld::frmKDRVChld()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVChld");
  setWindowTitle("KDRVCHLD -  Children");
  setFont(WindowsFont("MS Sans Serif", 8.25));
  INFOFrame = new QFrame(this);
  INFOFrame->setObjectName("INFOFrame");
  INFOFrame->setFrameShape(QFrame::Box);
  INFOLbl = new QLabel(kHeading, INFOFrame);
  INFOLbl->setObjectName("INFOLbl");
  INFOLbl->setFont(WindowsFont("MS LineDraw", 8.25));
  lstBOX = new QListWidget(INFOFrame);
  lstBOX->setObjectName("lstBOX");
  lstBOX->setFont(WindowsFont("MS LineDraw", 8.25));
  lstBOX->setUniformItemSizes(true);
  lstBOX->installEventFilter(this);
  CMDFrame = new QFrame(this);
  CMDFrame->setObjectName("CMDFrame");
  const char* captions[] = {"Select Child", "Move Child", "Return"};
  for (int i = 0; i < 3; ++i) {
    CMDButton[i] = new QPushButton(captions[i], CMDFrame);
    CMDButton[i]->setObjectName(QString("CMDButton(%1)").arg(i));
    CMDButton[i]->setAutoDefault(false);
    connect(CMDButton[i], &QPushButton::clicked, this, [this, i] { Clicked(i); });
  }
  CMDButton[2]->setDefault(true);
  MsgLine = new QLineEdit(kMoveHint, CMDFrame);
  MsgLine->setObjectName("MsgLine");
  MsgLine->setFrame(false);
  MsgLine->setAlignment(Qt::AlignCenter);
  MsgLine->setEnabled(false);
  MsgLine->setStyleSheet("background: palette(window); color: blue;");
  MsgLine->hide();
  connect(lstBOX, &QListWidget::currentRowChanged, this, [this](int row) {
    // Clearing and refilling the list also changes the current row; without this test a redraw
    // would overwrite the selection it is about to restore.
    if (!filling_) list_.selected = row;
  });
  connect(lstBOX, &QListWidget::itemDoubleClicked, this, [this] {
    CopyIn();
    // No `CopyOut` is needed here: picking a child changes nothing that is shown, and in move mode
    // a double click does nothing.
    Act(list_.DoubleClicked());
  });
  setMinimumSize(TwipsToPixels(6600 - kBorderWidth), TwipsToPixels(2000 - kBorderHeight));
  EnableNamedWindow(Caller(), false);
  SetFormLoaded(kFormWord, kFormBit, true);
  PlaceForm();
}

// A stored Top of 0 counts as no stored place, and the form is then placed by the person form if
// that exists, else at the designed size.
void frmKDRVChld::PlaceForm() {
  int top = 1440, left = 1, width = kDesignedWidth, height = kDesignedHeight;
  if (Settings().GetNumber(kAppName, kSection, "Top", 0) == 0) {
    if (QWidget* person = NamedWindow("frmKDRVUPDT")) {
      const int personTop = TopTwips(*person), personLeft = LeftTwips(*person), personWidth = WidthTwips(*person);
      top = personTop + 2715;
      if (personTop + 3400 > ScreenHeightTwips()) top = personTop + 450;
      width = 8650;
      // Centres a width of 8650 on the person form: at left 1200 and 9000 wide, 1200 - (8650 -
      // 9000) / 2 = 1375. If the result is negative, as for left 100 and width 8000 (100 - 325),
      // both left and width are taken from the person form.
      left = personLeft - (8650 - personWidth) / 2;
      if (left < 0) {
        left = personLeft;
        width = personWidth;
      }
      height = 3400;
    }
  }
  top = Settings().GetNumber(kAppName, kSection, "Top", top);
  left = Settings().GetNumber(kAppName, kSection, "Left", left);
  width = Settings().GetNumber(kAppName, kSection, "Width", width);
  height = Settings().GetNumber(kAppName, kSection, "Height", height);
  MoveTwips(*this, left, top);
  // Widths and heights here and in the settings include the window border, while `resize` takes
  // the client area; `closeEvent` adds the border back, so the size survives a round trip.
  resize(TwipsToPixels(width - kBorderWidth), TwipsToPixels(height - kBorderHeight));
}

void frmKDRVChld::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  int width = PixelsToTwips(this->width()) + kBorderWidth;
  int height = PixelsToTwips(this->height()) + kBorderHeight;
  if (width < 6600) width = 6600;
  if (height < 2000) height = 2000;
  // The difference from the size the numbers below are drawn for, negative in a smaller window. At
  // the minimum width of 6600 `dw` is -2850, which puts "Return" at 7680 - 2850 = 4830 and "Move
  // Child" at 3840 - 1425 = 2415.
  const int dw = width - 9450, dh = height - 3405;
  PlaceTwips(*INFOFrame, 120 - 60, 0, 9135 + dw, 2415 + dh);
  PlaceTwips(*INFOLbl, 240 - 120, 240, 8775 + dw, 375);
  PlaceTwips(*lstBOX, 120, 480, 8895 + dw - 120, 1815 + dh - 120);
  PlaceTwips(*CMDFrame, 120 - 60, 2400 + dh, 9135 + dw, 525);
  PlaceTwips(*CMDButton[0], 120, 150, 1455, 315);
  PlaceTwips(*CMDButton[1], 3840 + dw / 2, 150, 1815, 315);
  PlaceTwips(*CMDButton[2], 7680 + dw, 150, 1335, 315);
  // Spans from the first button to 50 twips before the last and so covers the place of "Move
  // Child"; `ChildrenList` shows one or the other, not both.
  PlaceTwips(*MsgLine, 1680, 210, (7680 + dw - 50) - 1680, 210);
}

// The row is -1 when none is current, which `ChildrenList` also uses for no selection.
void frmKDRVChld::CopyIn() { list_.selected = lstBOX->currentRow(); }

void frmKDRVChld::CopyOut() {
  filling_ = true;
  QStringList rows;
  for (const std::string& e : list_.entries) rows << ToQString(e);
  // The rows are rebuilt only if a text differs. Equal texts also mean equal item data, because
  // `FillEntries` reads the number out of the same line.
  bool same = lstBOX->count() == rows.size();
  for (int i = 0; same && i < rows.size(); ++i) same = lstBOX->item(i)->text() == rows[i];
  if (!same) {
    lstBOX->clear();
    for (size_t i = 0; i < list_.entries.size(); ++i) {
      auto* item = new QListWidgetItem(rows[static_cast<int>(i)]);
      item->setData(Qt::UserRole, list_.itemData[i]);
      lstBOX->addItem(item);
    }
  }
  // Still under `filling_`, as this emits the row change signal too.
  lstBOX->setCurrentRow(list_.selected);
  filling_ = false;
  for (int i = 0; i < 3; ++i) CMDButton[i]->setText(ToQString(list_.captions[i]));
  CMDButton[1]->setVisible(list_.moveButtonVisible);
  MsgLine->setVisible(list_.messageLineVisible);
  if (list_.focusList) lstBOX->setFocus();
  list_.focusList = false;
}

void frmKDRVChld::Clicked(int index) {
  CopyIn();
  const ChildrenRequest request = list_.ButtonClicked(index);
  // The redraw comes before `Act`, which may close the window.
  CopyOut();
  Act(request);
}

void frmKDRVChld::Act(ChildrenRequest request) {
  if (request == ChildrenRequest::SelectChild) {
    // The windows in between go first. Once their loaded flags are cleared, `Caller` names the
    // person form, and that is the one `close()` enables.
    if (FormIsLoaded(3, 1)) UnloadRegisteredWindow("frmKDRVPare");
    if (FormIsLoaded(2, 0x40)) UnloadRegisteredWindow("frmKDRVSpse");
    if (frmKDRVUPDT* person = frmKDRVUPDT::Loaded()) person->NRDisplay(list_.pickedChild, list_.level);
    close();
  } else if (request == ChildrenRequest::Close) {
    close();
  }
}

bool frmKDRVChld::eventFilter(QObject* watched, QEvent* event) {
  // The form sees the keys before the list: in move mode Up and Down move the child.
  if (watched == lstBOX && event->type() == QEvent::KeyPress && list_.moveMode) {
    auto* key = static_cast<QKeyEvent*>(event);
    // 38 and 40 are the codes `ChildrenList::KeyDown` compares with; any other key gives 0 and
    // goes on to the list.
    const int code = key->key() == Qt::Key_Up ? 38 : key->key() == Qt::Key_Down ? 40 : 0;
    if (code != 0) {
      CopyIn();
      list_.KeyDown(code);
      CopyOut();
      // Taken even when the child is already at the end and cannot move, otherwise the list would
      // shift its own selection away from the moving child.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmKDRVChld::keyPressEvent(QKeyEvent* event) {
  // "Return" (or "Cancel") is the default and the cancel button.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Goes through the button, so the effect follows the mode: in move mode it cancels the move
    // and the form stays open.
    CMDButton[2]->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmKDRVChld::closeEvent(QCloseEvent* event) {
  event->accept();
  if (unloaded_) return;
  unloaded_ = true;
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveWindowPlace(*this, kSection);
  Settings().SaveNumber(kAppName, kSection, "Width", PixelsToTwips(width()) + kBorderWidth);
  Settings().SaveNumber(kAppName, kSection, "Height", PixelsToTwips(height()) + kBorderHeight);
  if (loaded == this) loaded = nullptr;
  // The last argument differs from the call in the constructor, where the window is being
  // disabled.
  EnableNamedWindow(Caller(), true, true);
  deleteLater();
}

void frmKDRVChld::ShowCHILDREN(int16_t PID1, int16_t PID2, int16_t xGL) {
  if (loaded == nullptr) loaded = new frmKDRVChld();
  frmKDRVChld* form = loaded;
  ShowInFront(*form);
  // Paints at once, so the empty window is visible while the records are read.
  form->repaint();
  // A form that already has rows keeps them, whatever parents are passed; only `level` is updated.
  form->list_.ShowCHILDREN(PID1, PID2, xGL);
  form->CopyOut();
}

void RegisterChildrenForm() {
  RegisterWindow("frmKDRVChld.ShowCHILDREN",
                 [] { frmKDRVChld::ShowCHILDREN(SubFormCall.person, SubFormCall.other, SubFormCall.level); });
  RegisterUnloader("frmKDRVChld", [] {
    if (frmKDRVChld* form = frmKDRVChld::Loaded()) form->close();
    StatusFlag = kTrue;
  });
}

}  // namespace zodada
