/*
 * Lays out the date calculator's controls in twips and carries texts between them and a
 * DateCalculator. Buttons and lists work through Run: the calculator's own date format comes into
 * force, the field texts are copied in, one step runs and the results are copied out. Focus
 * changes and typed keys take the event filter instead, which copies in just the field concerned.
 * While results are being copied out, `copying_` makes both paths stand aside, so showing a result
 * starts no new step. One window exists at a time, held in `loaded` until closeEvent gives it up.
 */
#include "entry/date_calculator_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/qt_controls.h"
#include "core/masked_keys.h"
#include "core/shared_state.h"
#include "entry/masked_field_widget.h"
#include "common/user_seam.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_grid.h"
#include "platform/qt_keys.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmDCLC";
constexpr int kFormWord = 2;
constexpr int kFormBit = 16;
constexpr int kClientWidth = 6600;
constexpr int kBorderHeight = 450;  // caption and border of the designed heights
constexpr int kBelowMain = 1435;
constexpr int kCalendarTop = 2520;  // frameCalendar2 within the window
constexpr int kCalendarRowHeight = 270;
constexpr int kCalendarColWidth = 600;

frmKDRVDCLC* loaded = nullptr;

// The calculator's own calendar and format are in force while it works; between its steps the
// shared format is the configured one again, which the entry forms read and show dates in (a
// month-word format left behind would let their date fields take no digit at all).
class OwnFormat {
 public:
  // Guards can nest, so `depth_` is shared by all of them: the outermost switches the format and
  // back, inner ones change nothing. Without the count an inner guard would end the calculator's
  // format in mid-step.
  explicit OwnFormat(const DateCalculator& calc) : calc_(calc) {
    if (depth_++ == 0) InitDateFormats(calc.calendarIndex, calc.formatIndex);
  }
  ~OwnFormat() {
    // `calc_` is a reference, so a calendar chosen during the step is the one passed on here; -1
    // takes the place of the calculator's own format.
    if (--depth_ == 0) InitDateFormats(calc_.calendarIndex, -1);
  }

 private:
  const DateCalculator& calc_;
  static inline int depth_ = 0;
};

void MakeLabel(QWidget* parent, const char* caption, int left, int top, int width) {
  auto* label = new QLabel(caption, parent);
  PlaceTwips(*label, left, top + 30, width, 255);
}

// The window the calculator disables while it is up.
QWidget* CallingForm() {
  if (FormIsLoaded(2, 64)) return TopLevelWindow("frmKDRVSpse");
  if (FormIsLoaded(2, 32)) return TopLevelWindow("frmKDRVUPDT");
  return nullptr;
}

// Where each DataField stands (width 0: no such field) and the unit label after it.
struct FieldPlace {
  // In twips, relative to the field's parent: the window, or frameCalendar2 for the month and
  // year.
  int left, top, width;
  const char* unit;
};
// The position in this table is the DataField index, so the order must follow the index constants.
// Indexes 4 to 9 have width 0 and get no control; their pointers stay null, which is why loops
// over the fields test for null.
constexpr FieldPlace kFieldPlaces[kDateCalcFields] = {
    {1140, 510, 1320, nullptr}, {1140, 840, 1320, nullptr}, {2520, 510, 540, nullptr}, {2520, 840, 540, nullptr},
    {0, 0, 0, nullptr},         {0, 0, 0, nullptr},         {0, 0, 0, nullptr},        {0, 0, 0, nullptr},
    {0, 0, 0, nullptr},         {0, 0, 0, nullptr},
    {1140, 1200, 300, nullptr},                                                    // sign
    {1500, 1200, 540, "Yrs"},   {2460, 1200, 360, "Mos"},   {3240, 1200, 480, "Days"},  // y-m-d
    {1500, 1530, 540, "Yrs"},   {3240, 1530, 480, "Days"},                            // y-d
    {1500, 2190, 900, "Days"},                                                     // total
    {1500, 1860, 540, "Yrs"},   {2460, 1860, 360, "Wks"},   {3240, 1860, 480, "Days"},  // y-w-d
    {810, 240, 1800, nullptr},                                                     // month and year
};

}  // namespace

frmKDRVDCLC* frmKDRVDCLC::Loaded() { return loaded; }

frmKDRVDCLC::frmKDRVDCLC()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVDCLC");
  setWindowTitle("KDRVDCLC - Date Calculator");
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(WindowsFont("MS Sans Serif", 8.25));

  MakeLabel(this, "Date Format:", 120, 120, 1000);
  cboDateFormat = new QComboBox(this);
  cboDateFormat->setObjectName("cboDateFormat");
  // The position of an entry is the format index that ChooseFormat receives and CopyOut selects,
  // so entries cannot be reordered here alone.
  cboDateFormat->addItems({"MM-DD-YYYY", "DD.MM.YYYY", "YYYY.MM.DD", "YYYY DDD", "MMM DD,YYYY", "DD MMM YYYY", "DDDDDDD"});
  PlaceTwips(*cboDateFormat, 1140, 120, 1800, 315);
  cmdRETURN = TwipsButton(this, "cmdRETURN", "Return", 5460, 90, 1020);
  MakeLabel(this, "Date 1:", 120, 510, 1000);
  MakeLabel(this, "Date 2:", 120, 840, 1000);
  MakeLabel(this, "Date Dif:", 120, 1200, 1000);
  cmdCOMPUTE = TwipsButton(this, "cmdCOMPUTE", "Compute", 4320, 480, 1020);
  // Qt acts on a default button in dialogs; this is a plain QWidget, so keyPressEvent does the
  // work for Enter.
  cmdCOMPUTE->setDefault(true);
  cmdCLEAR = TwipsButton(this, "cmdCLEAR", "Clear", 5460, 480, 1020);

  frameCalendar1 = new QGroupBox("Calendar", this);
  frameCalendar1->setObjectName("frameCalendar1");
  PlaceTwips(*frameCalendar1, 4320, 960, 2160, 1350);
  MakeLabel(frameCalendar1, "Type Calendar:", 120, 270, 1500);
  cboCalendarType = new QComboBox(frameCalendar1);
  cboCalendarType->setObjectName("cboCalendarType");
  cboCalendarType->addItems({"Gregorian", "Julian (OS)"});
  PlaceTwips(*cboCalendarType, 120, 570, 1920, 315);
  cmdSHOW[0] = TwipsButton(frameCalendar1, "cmdSHOW(0)", "Date1", 120, 930, 900);
  cmdSHOW[1] = TwipsButton(frameCalendar1, "cmdSHOW(1)", "Date 2", 1140, 930, 900);

  frameCalendar2 = new QGroupBox(this);
  frameCalendar2->setObjectName("frameCalendar2");
  // The index k is the step number of ChangeCalendarPage: 0 and 1 stand left of the month and year
  // field and turn the month, 2 and 3 stand right of it and turn the year.
  const char* const steps[4] = {"<", ">", "<", ">"};
  const int stepLeft[4] = {120, 450, 2670, 3000};
  for (int k = 0; k < 4; ++k) {
    cmdCHG[k] = TwipsButton(frameCalendar2, ArrayName("cmdCHG", k), steps[k], stepLeft[k], 210, 300);
    connect(cmdCHG[k], &QPushButton::clicked, this, [this, k] {
      Run([k](DateCalculator& c) { c.ChangeCalendarPage(k); });
      gridCalendar->setFocus();
    });
  }
  cmdHide = TwipsButton(frameCalendar2, "cmdHide", "Hide", 3420, 210, 720);
  gridCalendar = new Grid(frameCalendar2);
  gridCalendar->setObjectName("gridCalendar");
  gridCalendar->SetFixedCols(0);
  gridCalendar->SetFixedRows(1);
  gridCalendar->SetCols(7);
  for (int c = 0; c < 7; ++c) {
    gridCalendar->SetColWidth(c, kCalendarColWidth);
    gridCalendar->SetColAlignment(c, Grid::Align::Center);
  }
  gridCalendar->SetRowHeight(-1, kCalendarRowHeight);
  gridCalendar->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);  // the day letters, centred too
  gridCalendar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gridCalendar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  gridCalendar->onKeyPress = [](int& keyAscii) { keyAscii = 0; };
  gridCalendar->onClick = [this] {
    const int row = gridCalendar->MouseRow(), col = gridCalendar->MouseCol();
    Run([row, col](DateCalculator& c) { c.PickDay(row, col); });
  };
  frameCalendar2->hide();

  for (int i = 0; i < kDateCalcFields; ++i) {
    const FieldPlace& p = kFieldPlaces[i];
    if (p.width == 0) continue;
    QWidget* parent = i == kMonthYearField ? static_cast<QWidget*>(frameCalendar2) : this;
    auto* field = new QLineEdit(parent);
    field->setObjectName(ArrayName("DataField", i));
    PlaceTwips(*field, p.left, p.top, p.width, 300);
    if (p.unit != nullptr) MakeLabel(this, p.unit, p.left + p.width + 30, p.top, 420);
    const int limit = DateFieldLimit(i);
    // A field with a typing limit can be edited and is watched by eventFilter. The others are
    // read-only and take no focus, so the calculator gets no focus or key steps from them.
    if (limit > 0) {
      field->setMaxLength(limit);
      field->installEventFilter(this);
    } else {
      field->setReadOnly(true);
      field->setFocusPolicy(Qt::NoFocus);
    }
    if (i >= kSignField && i != kMonthYearField) field->setAlignment(Qt::AlignRight);
    DataField[i] = field;
  }

  // `activated` comes from a choice by the user and not from setCurrentIndex, so CopyOut can set
  // the lists without starting a step.
  connect(cboDateFormat, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    Run([index](DateCalculator& c) { c.ChooseFormat(static_cast<int16_t>(index), true); });
  });
  connect(cboCalendarType, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { Run([index](DateCalculator& c) { c.ChooseCalendar(static_cast<int16_t>(index)); }); });
  connect(cmdCOMPUTE, &QPushButton::clicked, this, [this] {
    Run([](DateCalculator& c) { c.Compute(); });
    // Puts the user back in the field last focused, as a mouse click on the button can take the
    // focus away; -1 means there is none.
    if (calc_.focused >= 0) Focus(calc_.focused);
  });
  connect(cmdCLEAR, &QPushButton::clicked, this, [this] { Run([](DateCalculator& c) { c.Clear(); }); });
  for (int s = 0; s < 2; ++s)
    connect(cmdSHOW[s], &QPushButton::clicked, this, [this, s] {
      Run([s](DateCalculator& c) { c.ShowCalendarFor(s); });
      gridCalendar->setFocus();
    });
  connect(cmdHide, &QPushButton::clicked, this, [this] { Run([](DateCalculator& c) { c.HideCalendar(); }); });
  connect(cmdRETURN, &QPushButton::clicked, this, [this] { close(); });

  setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kDateCalcHeight - kBorderHeight));
}

frmKDRVDCLC* frmKDRVDCLC::Load() {
  if (loaded != nullptr) {
    ShowInFront(*loaded);
    return loaded;
  }
  auto* form = new frmKDRVDCLC();
  loaded = form;
  form->caller_ = CallingForm();
  if (form->caller_ != nullptr) form->caller_->setEnabled(false);
  SetFormLoaded(kFormWord, kFormBit, true);
  PlaceBelowMainWindow(*form, kSection, kBelowMain);
  form->Run([](DateCalculator& c) { c.Load(); });
  ShowInFront(*form);
  return form;
}

int frmKDRVDCLC::FieldIndex(QObject* watched) const {
  for (int i = 0; i < kDateCalcFields; ++i)
    if (DataField[i] != nullptr && DataField[i] == watched) return i;
  return -1;
}

void frmKDRVDCLC::CopyIn() {
  for (int i = 0; i < kDateCalcFields; ++i)
    if (DataField[i] != nullptr) calc_.fields[i] = FromQString(DataField[i]->text());
}

void frmKDRVDCLC::CopyOut() {
  // Until this is cleared, Run and eventFilter start no step; the changes made below could
  // otherwise set one off on half-copied fields.
  copying_ = true;
  for (int i = 0; i < kDateCalcFields; ++i) {
    if (DataField[i] == nullptr) continue;
    const QString text = ToQString(calc_.fields[i]);
    // setText moves the caret and drops the selection, so a field whose text is unchanged is left
    // alone.
    if (DataField[i]->text() != text) DataField[i]->setText(text);
  }
  cboDateFormat->setCurrentIndex(calc_.formatIndex);
  cboCalendarType->setCurrentIndex(calc_.calendarIndex);
  ShowCalendar();
  copying_ = false;
}

// Fits the grid, frame and window to the weeks of the month shown. Five weeks and the heading make
// 6 rows; at 270 each the grid takes 1620, the frame 720 + 1620 = 2340, and the height becomes
// 2520 + 2340 + 600 = 5460, less 450 for caption and border. With the calendar hidden the window
// goes back to kDateCalcHeight.
void frmKDRVDCLC::ShowCalendar() {
  int height = kDateCalcHeight;
  if (calc_.calendarShown) {
    const MonthCalendar& view = calc_.calendar;
    const int rows = static_cast<int>(view.cells.size());
    DataField[kMonthYearField]->setText(ToQString(view.monthYear));
    gridCalendar->SetRows(rows);
    gridCalendar->SetRowHeight(-1, kCalendarRowHeight);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 7; ++c) gridCalendar->SetTextMatrix(r, c, view.cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    gridCalendar->SetCurrentCell(view.selectedRow, view.selectedCol);
    const int gridHeight = gridCalendar->RowHeight(1) * rows;
    PlaceTwips(*gridCalendar, 120, 600, 7 * kCalendarColWidth + 60, gridHeight + 60);
    const int frameHeight = 720 + gridHeight;
    PlaceTwips(*frameCalendar2, 60, kCalendarTop, kClientWidth - 120, frameHeight);
    frameCalendar2->show();
    gridCalendar->viewport()->update();
    height = kCalendarTop + frameHeight + 600;
  } else {
    frameCalendar2->hide();
  }
  setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(height - kBorderHeight));
}

// The format guard is made before CopyIn and lives until CopyOut is done, so one guard covers the
// whole step. A call made while results are being shown is dropped. The step sees all fields as
// they stand on screen, including typing that no loss of focus has reported yet.
template <typename Step>
void frmKDRVDCLC::Run(Step step) {
  if (copying_) return;
  OwnFormat own(calc_);
  CopyIn();
  step(calc_);
  CopyOut();
}

// `index` must be a valid field index. setFocus reaches the calculator through eventFilter's
// FocusIn; FieldFocused is asked again here because a field that already has the focus gets no
// such event.
void frmKDRVDCLC::Focus(int index) {
  QLineEdit* field = DataField[index];
  if (field == nullptr) return;
  field->setFocus();
  OwnFormat own(calc_);
  const FieldKey shown = calc_.FieldFocused(index);
  field->setSelection(shown.caret, shown.selection);
}

// Returning false lets the QLineEdit handle the event itself, true ends it here. The calculator
// works on fields[index], so the field's text is copied in before each call to it.
bool frmKDRVDCLC::eventFilter(QObject* watched, QEvent* event) {
  const int index = FieldIndex(watched);
  if (index < 0 || copying_) return QWidget::eventFilter(watched, event);
  QLineEdit* field = DataField[index];
  OwnFormat own(calc_);
  switch (event->type()) {
    case QEvent::FocusIn: {
      calc_.fields[index] = FromQString(field->text());
      const FieldKey shown = calc_.FieldFocused(index);
      // After the mouse has placed the caret: the caret at the start, the selection as the field wants.
      QTimer::singleShot(0, field, [field, shown] { field->setSelection(shown.caret, shown.selection); });
      return false;
    }
    case QEvent::MouseButtonPress:
      // A click into the focused field selects it as its focus does.
      return SelectOnClick(*field, *event, kFieldDigits, [this, field, index] {
        calc_.fields[index] = FromQString(field->text());
        const FieldKey shown = calc_.FieldFocused(index);
        field->setSelection(shown.caret, shown.selection);
      });
    case QEvent::FocusOut:
      calc_.fields[index] = FromQString(field->text());
      calc_.FieldLostFocus(index);
      CopyOut();
      return false;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const int code = KeyPressCode(*key);
      if (code < 32 && code != 8) return false;  // Enter, Tab, Esc and keys that type nothing
      calc_.fields[index] = FromQString(field->text());
      // The typed character replaces a selection from its start. With ten selected characters the
      // cursor may stand at 10 while selectionStart gives 0, which is where typing begins.
      const int caret = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
      const FieldKey typed = calc_.KeyTyped(index, code, caret);
      if (typed.typed) return false;  // the field types the digit itself
      if (FromQString(field->text()) != typed.text) field->setText(ToQString(typed.text));
      if (typed.selection > 0) field->setSelection(typed.caret, typed.selection);
      else field->setCursorPosition(typed.caret);
      return true;
    }
    default:
      return QWidget::eventFilter(watched, event);
  }
}

// Receives the keys that the focused control has not used. click() takes the same path as the
// mouse: Compute runs and the focus goes back to its field.
void frmKDRVDCLC::keyPressEvent(QKeyEvent* event) {
  // Compute is the default button.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    cmdCOMPUTE->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmKDRVDCLC::closeEvent(QCloseEvent* event) {
  event->accept();
  // A second close event can arrive before deleteLater takes effect; the unload must run once.
  if (unloaded_) return;
  unloaded_ = true;
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveWindowPlace(*this, kSection);
  calc_.SaveSettings();
  // Cleared now, so that a Load before the deletion builds a new window instead of showing this
  // one.
  if (loaded == this) loaded = nullptr;
  QWidget* caller = CallingForm();
  // The window disabled by Load may not be the one found now. It is enabled here, or it would stay
  // disabled by a calculator that is gone.
  if (caller_ != nullptr && caller_ != caller) caller_->setEnabled(true);
  if (caller != nullptr) {
    caller->setEnabled(true);
    caller->activateWindow();
    caller->setFocus();
  } else if (QWidget* main = TopLevelWindow("mnuKDRVMain")) {
    main->activateWindow();
  }
  User().RefreshOpenForms();
  // The window is still inside its own event, so the deletion waits for the event loop.
  deleteLater();
}

void RegisterDateCalculator() {
  RegisterWindow("frmKDRVDCLC", [] { frmKDRVDCLC::Load(); });
  RegisterUnloader("frmKDRVDCLC", [] {
    if (frmKDRVDCLC* form = frmKDRVDCLC::Loaded()) form->close();
    StatusFlag = kTrue;
  });
}

}  // namespace zodada
