/*
 * Shows one owner's addresses in a window and passes user actions to `editing_`. `Run` is the
 * common path: it copies the boxes in, performs one step on `editing_` and copies the result back
 * out, and navigation, command buttons, activation and `ViewADDRESS` go through it. Focus events
 * take a shorter path in `eventFilter`, which exchanges a single field. `copying_` blocks nested
 * steps and `unloaded_` blocks steps after closing. A single instance is held in `loaded`, created
 * by `ViewADDRESS` and released in `closeEvent`.
 */
#include "entry/address_form.h"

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
#include "entry/other_records_form.h"
#include "entry/person_editing.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmADRS";
constexpr int kFormWord = 3;
constexpr int kFormBit = 4;
constexpr int kClientWidth = 5400;
constexpr int kBorderWidth = 120;
constexpr int kRowHeight = 330;
constexpr int kBoxLeft = 1560;

frmKDRVAdrs* loaded = nullptr;

// Positions and widths are in twips; `row` is a line number that the constructor multiplies by
// `kRowHeight`.
struct BoxPlace {
  const char* label;
  int row, labelLeft, left, width;
};
constexpr BoxPlace kBoxes[kAddressFields] = {
    {"From:", 0, 120, 780, 1260},  {"To:", 0, 2640, 3300, 1260},  {"Phone:", 1, 120, kBoxLeft, 1740},
    {"Line1:", 2, 120, kBoxLeft, 3600}, {"Line2:", 3, 120, kBoxLeft, 3600}, {"City:", 4, 120, kBoxLeft, 2520},
    {"State/Province:", 5, 120, kBoxLeft, 1620}, {"Postal Code:", 6, 120, kBoxLeft, 1620},
    {"Country:", 7, 120, kBoxLeft, 2040},
};

}  // namespace

frmKDRVAdrs* frmKDRVAdrs::Loaded() { return loaded; }

frmKDRVAdrs::frmKDRVAdrs()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVAdrs");
  setWindowTitle("KDRVADRS - Address");
  setFont(WindowsFont("MS Sans Serif", 8.25));
  ARFrame = new QFrame(this);
  ARFrame->setObjectName("ARFrame");
  for (int i = 0; i < kAddressFields; ++i) {
    const BoxPlace& b = kBoxes[i];
    // City is in row 4, so its top is 120 + 4 * 330 = 1440, and its label is 1560 - 120 - 60 =
    // 1380 wide.
    const int top = 120 + b.row * kRowHeight;
    ARLabel[i] = new QLabel(b.label, ARFrame);
    ARLabel[i]->setObjectName(ArrayName("ARLabel", i));
    PlaceTwips(*ARLabel[i], b.labelLeft, top + 30, b.left - b.labelLeft - 60, 255);
    ARValue[i] = new QLineEdit(ARFrame);
    ARValue[i]->setObjectName(ArrayName("ARValue", i));
    PlaceTwips(*ARValue[i], b.left, top, b.width, 300);
    ARValue[i]->installEventFilter(this);
  }
  NAVFrame = new QFrame(this);
  NAVFrame->setObjectName("NAVFrame");
  const char* const navCaptions[] = {"<<", "<-", "->", ">>"};
  for (int i = 0; i < 4; ++i) {
    NAVButton[i] = new QPushButton(navCaptions[i], NAVFrame);
    NAVButton[i]->setObjectName(ArrayName("NAVButton", i));
    NAVButton[i]->setAutoDefault(false);
    // The lefts come to 120, 600, 2760 and 3240; the extra 1680 from the third button on leaves
    // the gap that holds the two counter boxes and the "of" between them.
    PlaceTwips(*NAVButton[i], 120 + 480 * i + (i >= 2 ? 1680 : 0), 60, 450, 330);
    connect(NAVButton[i], &QPushButton::clicked, this, [this, i] { Run([i](AddressEditing& e) { e.Navigate(i); }); });
  }
  // These two share the `ARValue` array but are display only: they get no event filter, and
  // `CopyIn` and `FieldIndex` stop before them.
  for (int i = 9; i <= 10; ++i) {
    ARValue[i] = new QLineEdit(NAVFrame);
    ARValue[i]->setObjectName(ArrayName("ARValue", i));
    ARValue[i]->setReadOnly(true);
    ARValue[i]->setAlignment(Qt::AlignRight);
    PlaceTwips(*ARValue[i], 1140 + 900 * (i - 9), 75, 600, 300);
  }
  ARLabel[9] = new QLabel("of", NAVFrame);
  ARLabel[9]->setObjectName("ARLabel(9)");
  PlaceTwips(*ARLabel[9], 1800, 105, 240, 255);
  CMDFrame = new QFrame(this);
  CMDFrame->setObjectName("CMDFrame");
  for (int i = 0; i < 4; ++i) {
    CMDButton[i] = new QPushButton(CMDFrame);
    CMDButton[i]->setObjectName(ArrayName("CMDButton", i));
    CMDButton[i]->setAutoDefault(false);
    PlaceTwips(*CMDButton[i], 120 + 1290 * i, 60, 1200, 360);
    connect(CMDButton[i], &QPushButton::clicked, this, [this, i] { Run([i](AddressEditing& e) { e.ButtonClicked(i); }); });
  }
  SetFormLoaded(kFormWord, kFormBit, true);
}

// Takes the layout and the limits from `editing_`, so it has to follow the step that loads an
// address. With the country row the data frame is 120 + 8 * 330 + 60 = 2820 high, without it 2490,
// and the two lower frames move up to match.
void frmKDRVAdrs::ApplyLayout() {
  const bool wide = editing_.countryVisible;
  for (int i = 0; i < kAddressFields; ++i) {
    const int limit = editing_.Limit(i);
    // A limit of 0 or less means no limit; passed on as it is, 0 would leave a box that accepts no
    // text.
    ARValue[i]->setMaxLength(limit > 0 ? limit : 32767);
  }
  ARLabel[8]->setVisible(wide);
  ARValue[8]->setVisible(wide);
  const int data = 120 + (wide ? 8 : 7) * kRowHeight + 60;
  PlaceTwips(*ARFrame, 0, 0, kClientWidth, data);
  PlaceTwips(*NAVFrame, 0, data, kClientWidth, 450);
  PlaceTwips(*CMDFrame, 0, data + 450, kClientWidth, 480);
  setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(data + 450 + 480));
}

// Needs the size set by `ApplyLayout`, because the height decides whether the form fits below the
// person form.
void frmKDRVAdrs::PlaceForm() {
  int top = 1440, left = 1440;
  const int width = kClientWidth + kBorderWidth;
  if (QWidget* person = NamedWindow("frmKDRVUPDT")) {
    const int personTop = TopTwips(*person), personLeft = LeftTwips(*person);
    top = personTop + 3585;
    if (top + HeightTwips(*this) > ScreenHeightTwips()) top = personTop + 450;
    // Centres on the person form: with that at left 1000 and 9000 wide, 1000 - (5520 - 9000) / 2 =
    // 2740. A result off the left edge falls back to the person form's own left.
    left = personLeft - (width - WidthTwips(*person)) / 2;
    if (left < 0) left = personLeft;
  }
  // The computed place is just the default; a stored one wins.
  top = Settings().GetNumber(kAppName, kSection, "Top", top);
  left = Settings().GetNumber(kAppName, kSection, "Left", left);
  MoveTwips(*this, left, top);
}

int frmKDRVAdrs::FieldIndex(QObject* watched) const {
  for (int i = 0; i < kAddressFields; ++i)
    if (ARValue[i] == watched) return i;
  return -1;
}

template <typename Step>
void frmKDRVAdrs::Run(Step step) {
  // A step asked for during another step, or after closing, is dropped, not queued. A caller that
  // needs its result must allow for the step not having run.
  if (copying_ || unloaded_) return;
  CopyIn();
  copying_ = true;  // no nested step while this one runs (a message box closing activates the form)
  step(editing_);
  copying_ = false;
  CopyOut();
}

void frmKDRVAdrs::CopyIn() {
  for (int i = 0; i < kAddressFields; ++i) editing_.fields[static_cast<size_t>(i)] = FromQString(ARValue[i]->text());
}

void frmKDRVAdrs::CopyOut() {
  // The boxes are left as they are when the step asked to close. The object outlives `close()`,
  // since `closeEvent` deletes it later, so callers of `Run` can still read `unloaded_`.
  if (editing_.closeRequested) {
    close();
    return;
  }
  // Setting the focus below can send a FocusIn at once; the flag makes `eventFilter` hand it on
  // without calling `FieldFocused`.
  copying_ = true;
  for (int i = 0; i < kAddressFields; ++i) {
    const QString text = ToQString(editing_.fields[static_cast<size_t>(i)]);
    // `setText` would clear the undo history, so an unchanged box is not set again.
    if (ARValue[i]->text() != text) ARValue[i]->setText(text);
    ARValue[i]->setCursorPosition(0);
    ARValue[i]->setEnabled(editing_.fieldsEnabled);
  }
  ARValue[9]->setText(ToQString(editing_.navTexts[0]));
  ARValue[10]->setText(ToQString(editing_.navTexts[1]));
  NAVFrame->setEnabled(editing_.navEnabled);
  NAVButton[1]->setEnabled(editing_.navPrevEnabled);
  NAVButton[2]->setEnabled(editing_.navNextEnabled);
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
  // Both focus requests are one-shot and cleared once served; if both are set, the second one
  // decides.
  if (editing_.focusFrom) {
    ARValue[0]->setFocus();
    editing_.focusFrom = false;
  }
  if (editing_.focusField) {
    ARValue[editing_.focusedField]->setFocus();
    editing_.focusField = false;
  }
  copying_ = false;
}

bool frmKDRVAdrs::eventFilter(QObject* watched, QEvent* event) {
  const int index = FieldIndex(watched);
  if (index < 0 || copying_) return QWidget::eventFilter(watched, event);
  QLineEdit* box = ARValue[index];
  const int16_t kind = editing_.EntryKind(index);
  auto select = [box, kind] {
    SelectFocusedField(*box, kind, box->text().size());
    if (kind == kFieldTelephone) box->setCursorPosition(1);  // after the parenthesis
  };
  if (event->type() == QEvent::FocusIn) {
    // The box handles its own focus event first, through the public virtual `QObject::event`. The
    // filter then returns true, so the event is not delivered a second time.
    static_cast<QObject*>(box)->event(event);
    editing_.fields[static_cast<size_t>(index)] = FromQString(box->text());
    editing_.FieldFocused(index);
    copying_ = true;
    // `FieldFocused` may have changed the text. Setting it clears any selection, so the selecting
    // has to come afterwards.
    box->setText(ToQString(editing_.fields[static_cast<size_t>(index)]));
    copying_ = false;
    SelectOnFocus(*box, event, select);
    return true;
  }
  if (SelectOnClick(*box, *event, kind, select)) return true;
  // Field kinds below `kFieldDigits` keep the normal key handling of the line edit.
  if (event->type() == QEvent::KeyPress && kind >= kFieldDigits)
    return MaskedFieldKey(*box, *static_cast<QKeyEvent*>(event), kind);
  return QWidget::eventFilter(watched, event);
}

void frmKDRVAdrs::keyPressEvent(QKeyEvent* event) {
  if (!ClickButtonForKey(*event, editing_.buttons, CMDButton)) QWidget::keyPressEvent(event);
}

bool frmKDRVAdrs::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !copying_ && !unloaded_) {
    // The notes window enables the person form when it closes; it waits while this form is up.
    EnableNamedWindow("frmKDRVUPDT", false);
    Run([](AddressEditing& e) { e.Activated(); });
  }
  return QWidget::event(event);
}

void frmKDRVAdrs::closeEvent(QCloseEvent* event) {
  event->accept();
  // A second close does nothing, so the flags and the stored place are written once per form.
  if (unloaded_) return;
  unloaded_ = true;
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveWindowPlace(*this, kSection);
  // Cleared now, not at deletion, so that a `ViewADDRESS` call before the deferred delete creates
  // a new form.
  if (loaded == this) loaded = nullptr;
  if (FormIsLoaded(2, 64)) EnableNamedWindow("frmKDRVSpse", true, true);
  else if (FormIsLoaded(3, 16)) EnableNamedWindow("frmKDRVMisc", true, true);
  else EnableNamedWindow("frmKDRVUPDT", true, true);
  deleteLater();
}

// Reuses the open form if there is one. When the step reports nothing to show, it sets
// `closeRequested`, and `CopyOut` closes the form before `Run` returns.
void frmKDRVAdrs::ViewADDRESS(int16_t ADRNO, int16_t SRTYPE, int16_t SRNO) {
  const bool fresh = loaded == nullptr;
  if (fresh) loaded = new frmKDRVAdrs();
  frmKDRVAdrs* form = loaded;
  // The person form and the family record form wait while the addresses are up; the other
  // records form stays enabled.
  if (SRTYPE == kOwnerPerson) EnableNamedWindow("frmKDRVUPDT", false);
  // Stays false as well when `Run` drops the step, and the form is then left as it was.
  bool shown = false;
  form->Run([&](AddressEditing& e) {
    shown = e.ViewADDRESS(ADRNO, SRTYPE, SRNO);
    if (!shown) e.closeRequested = true;
  });
  if (!shown || form->unloaded_) return;
  form->ApplyLayout();
  // A form that was already open stays where the user put it.
  if (fresh) form->PlaceForm();
  ShowInFront(*form);
  if (form->editing_.mode == 3) form->ARValue[0]->setFocus();
}

void RegisterAddressForm() {
  RegisterWindow("frmKDRVAdrs.ViewADDRESS",
                 [] { frmKDRVAdrs::ViewADDRESS(SubFormCall.first, SubFormCall.ownerKind, SubFormCall.owner); });
  RegisterUnloader("frmKDRVAdrs", [] {
    if (frmKDRVAdrs* form = frmKDRVAdrs::Loaded()) form->close();
    // Set whether or not a form was loaded.
    StatusFlag = kTrue;
  });
}

}  // namespace zodada
