/*
 * Puts a window around OtherRecordsEditing and carries text between its boxes and that logic.
 * Button clicks and window activation go through Run, which copies the boxes in, performs one step
 * and copies the result out. copying_ keeps steps from nesting, and unloaded_ stops them once the
 * form has closed. ViewMiscRec creates or reuses the single instance and disables the person form;
 * closeEvent enables that form again and schedules the deletion.
 */
#include "entry/other_records_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt_controls.h"
#include "core/masked_keys.h"
#include "core/shared_state.h"
#include "entry/masked_field_widget.h"
#include "entry/named_window.h"
#include "entry/person_editing.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmMRec";
// Word and bit identify this form to SetFormLoaded; the constructor and closeEvent must pass the
// same pair.
constexpr int kFormWord = 3;
constexpr int kFormBit = 16;
constexpr int kClientWidth = 5400;
constexpr int kBorderWidth = 120;
constexpr int kRowHeight = 330;
constexpr int kBoxLeft = 1680;

// The one open instance. closeEvent clears it before the deferred deletion, so a new form can be
// made while the old one still waits to be destroyed.
frmKDRVMisc* loaded = nullptr;

QLineEdit* MakeBox(QWidget* parent, const QString& name, int left, int top, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  PlaceTwips(*box, left, top, width, 300);
  return box;
}

QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top, int width) {
  auto* label = new QLabel(text, parent);
  PlaceTwips(*label, left, top + 30, width, 255);
  return label;
}

// The frame heights of a kind: the data frame holds the dates and the detail rows.
int DetailHeight(const MiscKindLayout& l) { return static_cast<int>(l.fields.size()) * kRowHeight + 60; }
// For education, four rows give 4 * 330 + 60 = 1380, so the data frame is 480 + 1380 + 60 = 1920
// twips high. The first 480 hold the two dates.
int DataHeight(const MiscKindLayout& l) { return 480 + DetailHeight(l) + 60; }

}  // namespace

frmKDRVMisc* frmKDRVMisc::Loaded() { return loaded; }

// Builds the controls of all four kinds at once; ApplyKind later shows the frame that fits.
frmKDRVMisc::frmKDRVMisc()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVMisc");
  setFont(WindowsFont("MS Sans Serif", 8.25));
  MRFrame = new QFrame(this);
  MRFrame->setObjectName("MRFrame");
  DTValue[0] = MakeBox(MRFrame, "DTValue(0)", 780, 120, 1260);
  MakeLabel(MRFrame, "Date1:", 120, 120, 660);
  DTValue[1] = MakeBox(MRFrame, "DTValue(1)", 3300, 120, 1260);
  MakeLabel(MRFrame, "Date2:", 2640, 120, 660);
  for (QLineEdit* box : DTValue) box->installEventFilter(this);
  for (int k = 1; k <= 4; ++k) {
    // Frames 1 to 4 belong to kinds 7 to 10, hence 6 + k. ApplyKind and CopyOut compare k with the
    // layout's frame number, so both numberings must stay in step.
    const MiscKindLayout& l = MiscLayoutOf(static_cast<int16_t>(6 + k));
    MRData[k] = new QFrame(MRFrame);
    MRData[k]->setObjectName(ArrayName("MRData", k));
    PlaceTwips(*MRData[k], 0, 480, kClientWidth - 120, DetailHeight(l));
    MRData[k]->hide();
    int row = 0;
    for (const MiscDetailField& f : l.fields) {
      MakeLabel(MRData[k], f.label, 120, row * kRowHeight, kBoxLeft - 180);
      // Width follows the character count: the 30-character title gets 30 * 105 + 240 = 3390 twips
      // and ends at 5070, inside the 5280 of its frame.
      QLineEdit* box = MakeBox(MRData[k], ArrayName("MRValue", f.index), kBoxLeft, row * kRowHeight, f.width * 105 + 240);
      box->setMaxLength(f.width);
      box->installEventFilter(this);
      MRValue[f.index] = box;
      ++row;
    }
  }
  NAVFrame = new QFrame(this);
  NAVFrame->setObjectName("NAVFrame");
  const char* const navCaptions[] = {"<<", "<-", "->", ">>"};
  for (int i = 0; i < 4; ++i) {
    NAVButton[i] = new QPushButton(navCaptions[i], NAVFrame);
    NAVButton[i]->setObjectName(ArrayName("NAVButton", i));
    NAVButton[i]->setAutoDefault(false);
    // The extra 1680 opens a gap for the position and count boxes: the buttons start at 120, 600,
    // 2760 and 3240, and the boxes take 1140 to 2640.
    PlaceTwips(*NAVButton[i], 120 + 480 * i + (i >= 2 ? 1680 : 0), 60, 450, 330);
    connect(NAVButton[i], &QPushButton::clicked, this, [this, i] { Run([i](OtherRecordsEditing& e) { e.Navigate(i); }); });
  }
  for (int i = 0; i < 2; ++i) {
    NAValue[i] = MakeBox(NAVFrame, ArrayName("NAValue", i), 1140 + 900 * i, 75, 600);
    NAValue[i]->setReadOnly(true);
    NAValue[i]->setAlignment(Qt::AlignRight);
  }
  MakeLabel(NAVFrame, "of", 1800, 75, 240);
  CMDFrame = new QFrame(this);
  CMDFrame->setObjectName("CMDFrame");
  for (int i = 0; i < 4; ++i) {
    CMDButton[i] = new QPushButton(CMDFrame);
    CMDButton[i]->setObjectName(ArrayName("CMDButton", i));
    CMDButton[i]->setAutoDefault(false);
    PlaceTwips(*CMDButton[i], 120 + 1290 * i, 60, 1200, 360);
    connect(CMDButton[i], &QPushButton::clicked, this, [this, i] { Run([i](OtherRecordsEditing& e) { e.ButtonClicked(i); }); });
  }
  SetFormLoaded(kFormWord, kFormBit, true);
}

// Stacks the data, navigation and command frames and fixes the window to their sum, for education
// 1920 + 450 + 480 = 2850 twips. It reads editing_.kind, so it must run after the logic has set
// it.
void frmKDRVMisc::ApplyKind() {
  const MiscKindLayout& l = MiscLayoutOf(editing_.kind);
  setWindowTitle(l.caption);
  for (int k = 1; k <= 4; ++k) MRData[k]->setVisible(k == l.frame);
  const int data = DataHeight(l);
  PlaceTwips(*MRFrame, 0, 0, kClientWidth, data);
  PlaceTwips(*NAVFrame, 0, data, kClientWidth, 450);
  PlaceTwips(*CMDFrame, 0, data + 450, kClientWidth, 480);
  setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(data + 450 + 480));
}

// The computed place, centred on the person form, is only the fallback for when no place is
// stored. With the person form at left 3000 and 9000 wide, left becomes 3000 + (9000 - 5520) / 2 =
// 4740.
void frmKDRVMisc::PlaceForm() {
  int top = 1440, left = 1440;
  const int width = kClientWidth + kBorderWidth;
  if (QWidget* person = NamedWindow("frmKDRVUPDT")) {
    top = TopTwips(*person) + 2715;
    left = LeftTwips(*person) + (WidthTwips(*person) - width) / 2;
    if (left < 0) left = LeftTwips(*person) - width / 2;
    if (left < 0) left = 0;
  }
  top = Settings().GetNumber(kAppName, kSection, "Top", top);
  left = Settings().GetNumber(kAppName, kSection, "Left", left);
  MoveTwips(*this, left, top);
}

// Uses the same numbering as OtherRecordsEditing::Field, so one index names both the box and its
// text.
QLineEdit* frmKDRVMisc::Box(int i) const {
  if (i == 0) return DTValue[0];
  if (i == -1) return DTValue[1];
  return i >= 1 && i <= 9 ? MRValue[static_cast<size_t>(i)] : nullptr;
}

int frmKDRVMisc::FieldIndex(QObject* watched) const {
  for (int i = -1; i <= 9; ++i)
    if (Box(i) != nullptr && Box(i) == watched) return i;
  // -1 is already Date2, so "not one of the boxes" needs another value.
  return -2;
}

// A step that arrives while another runs, or after the form has closed, is dropped and not kept
// for later.
template <typename Step>
void frmKDRVMisc::Run(Step step) {
  if (copying_ || unloaded_) return;
  CopyIn();
  copying_ = true;  // no nested step while this one runs (a message box closing activates the form)
  step(editing_);
  copying_ = false;
  CopyOut();
}

void frmKDRVMisc::CopyIn() {
  for (int i = -1; i <= 9; ++i)
    if (QLineEdit* box = Box(i)) editing_.Field(i) = FromQString(box->text());
}

void frmKDRVMisc::CopyOut() {
  // Comes first, since a closing form has nothing more to show. close() sets unloaded_ through
  // closeEvent, and the object itself lives on until the event loop deletes it.
  if (editing_.closeRequested) {
    close();
    return;
  }
  copying_ = true;
  for (int i = -1; i <= 9; ++i) {
    QLineEdit* box = Box(i);
    if (box == nullptr) continue;
    const QString text = ToQString(editing_.Field(i));
    if (box->text() != text) box->setText(text);
    box->setCursorPosition(0);
  }
  const MiscKindLayout& l = MiscLayoutOf(editing_.kind);
  for (QLineEdit* box : DTValue) box->setEnabled(editing_.fieldsEnabled);
  for (int k = 1; k <= 4; ++k) MRData[k]->setEnabled(editing_.fieldsEnabled && k == l.frame);
  NAVFrame->setEnabled(editing_.navEnabled);
  NAVButton[1]->setEnabled(editing_.navPrevEnabled);
  NAVButton[2]->setEnabled(editing_.navNextEnabled);
  for (int i = 0; i < 2; ++i) NAValue[i]->setText(ToQString(editing_.navTexts[i]));
  for (int i = 0; i < 4; ++i) {
    const MiscButton& b = editing_.buttons[i];
    CMDButton[i]->setText(ToQString(b.caption));
    QFont font = CMDButton[i]->font();
    font.setBold(b.bold);
    CMDButton[i]->setFont(font);
    CMDButton[i]->setVisible(b.visible);
    CMDButton[i]->setEnabled(b.enabled);
    CMDButton[i]->setDefault(b.isDefault);
  }
  if (editing_.focusDate1) {
    DTValue[0]->setFocus();
    editing_.focusDate1 = false;
  }
  // copying_ is still set, so eventFilter does not treat this as a new focus and valueAtFocus
  // keeps its text. A second Restore can therefore go on to the stored value.
  if (editing_.focusField) {
    if (QLineEdit* box = Box(editing_.focusedField)) box->setFocus();
    editing_.focusField = false;
  }
  copying_ = false;
}

bool frmKDRVMisc::eventFilter(QObject* watched, QEvent* event) {
  const int index = FieldIndex(watched);
  if (index == -2 || copying_) return QWidget::eventFilter(watched, event);
  auto* box = static_cast<QLineEdit*>(watched);
  const int16_t kind = index <= 0 ? kFieldDate : kFieldFreeText;
  if (event->type() == QEvent::FocusIn) {
    // The box handles the focus event itself first; the trimmed text and the selection come after,
    // so its own handling cannot undo them. Returning true then keeps the event from reaching it
    // twice.
    static_cast<QObject*>(box)->event(event);
    editing_.Field(index) = FromQString(box->text());
    editing_.FieldFocused(index);
    copying_ = true;
    box->setText(ToQString(editing_.Field(index)));
    copying_ = false;
    SelectFocusedField(*box, kind == kFieldDate ? kFieldDate : 1, box->text().size(), event);
    return true;
  }
  if (SelectOnClick(*box, *event, kind, [box] { SelectFocusedField(*box, kFieldDate, box->text().size()); }))
    return true;
  if (event->type() == QEvent::KeyPress && kind == kFieldDate) return MaskedFieldKey(*box, *static_cast<QKeyEvent*>(event), kind);
  return QWidget::eventFilter(watched, event);
}

// Escape clicks the first usable button marked cancel, Enter the first marked default. In edit
// mode Escape means button 1, and Enter clicks nothing as no button is default. False tells the
// caller to pass the key on.
bool ClickButtonForKey(const QKeyEvent& key, const std::array<MiscButton, 4>& buttons,
                       const std::array<QPushButton*, 4>& cmd) {
  const bool escape = key.key() == Qt::Key_Escape;
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  for (size_t i = 0; i < buttons.size() && (escape || enter); ++i) {
    const MiscButton& b = buttons[i];
    if (((escape && b.cancel) || (enter && b.isDefault)) && cmd[i]->isVisible() && cmd[i]->isEnabled()) {
      cmd[i]->click();
      return true;
    }
  }
  return false;
}

void frmKDRVMisc::keyPressEvent(QKeyEvent* event) {
  if (!ClickButtonForKey(*event, editing_.buttons, CMDButton)) QWidget::keyPressEvent(event);
}

bool frmKDRVMisc::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !copying_ && !unloaded_) {
    // The notes window enables the person form when it closes; it waits while this form is up.
    EnableNamedWindow("frmKDRVUPDT", false);
    Run([](OtherRecordsEditing& e) { e.Activated(); });
  }
  return QWidget::event(event);
}

void frmKDRVMisc::closeEvent(QCloseEvent* event) {
  event->accept();
  // A second close can come before the deferred deletion; it must not save the place or enable the
  // person form again.
  if (unloaded_) return;
  unloaded_ = true;
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveWindowPlace(*this, kSection);
  if (loaded == this) loaded = nullptr;
  EnableNamedWindow("frmKDRVUPDT", true, true);
  // Deferred because close() may be called from CopyOut, inside a click on one of this form's own
  // buttons, where the calling code still uses the object.
  deleteLater();
}

void frmKDRVMisc::ViewMiscRec(int16_t X, int16_t Y, int16_t z) {
  const bool fresh = loaded == nullptr;
  if (fresh) loaded = new frmKDRVMisc();
  // Run may close the form and clear loaded, so the local pointer is what allows unloaded_ to be
  // read afterwards.
  frmKDRVMisc* form = loaded;
  EnableNamedWindow("frmKDRVUPDT", false);
  bool shown = false;
  form->Run([&](OtherRecordsEditing& e) {
    shown = e.ViewMiscRec(X, Y, z);
    // Lets CopyOut close the form, and closeEvent then enables the person form that was disabled
    // above.
    if (!shown) e.closeRequested = true;
  });
  // shown also stays false when Run dropped the step because another was under way; the window is
  // then left as it is.
  if (!shown || form->unloaded_) return;
  form->ApplyKind();
  if (fresh) form->PlaceForm();
  ShowInFront(*form);
  // CopyOut set the focus before the window was in front. Setting it again here, with copying_
  // clear, lets the focus event go through FieldFocused.
  if (form->editing_.mode == 3) form->DTValue[0]->setFocus();
}

void RegisterOtherRecordsForm() {
  // SubFormCall is read when the window is opened, not at registration, so the caller must fill it
  // first.
  RegisterWindow("frmKDRVMisc.ViewMiscRec",
                 [] { frmKDRVMisc::ViewMiscRec(SubFormCall.first, SubFormCall.person, SubFormCall.kind); });
  RegisterUnloader("frmKDRVMisc", [] {
    // With no form open there is nothing to close, and the unloader still reports success.
    if (frmKDRVMisc* form = frmKDRVMisc::Loaded()) form->close();
    StatusFlag = kTrue;
  });
}

}  // namespace zodada
