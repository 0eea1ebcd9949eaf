/*
 * Lays out the family record window and runs each user action as one step on the FamilyEditing
 * object it holds. Run copies the widgets in, performs the step and copies the result back out; a
 * step that wants the window closed or a spouse selected says so in a FamilyRequest, which Act
 * carries out afterwards. The flag copying_ keeps events raised during a step from starting
 * another, and unloaded_ stops all steps once the window has closed. One form exists at a time,
 * held in loaded, and the person form stays disabled while it is open.
 */
#include "entry/family_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt_controls.h"
#include "common/fixed_text.h"
#include "core/shared_state.h"
#include "entry/masked_field_widget.h"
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

// PlaceForm reads the window's position from this section and closeEvent saves it there, so both
// must use the same name.
constexpr const char* kSection = "frmSPSE";
constexpr int kFormWidth = 4950;
constexpr int kClientWidth = 4830;
// formHeight counts the window's border and title, while setFixedHeight sets the inside; this is
// the difference in twips.
constexpr int kBorderHeight = 450;
constexpr int kFrameHeight = 600;
constexpr int kRowHeight = 300;

// Set only after Load has succeeded and cleared in closeEvent, so a form that failed to load is
// not found here.
frmKDRVSpse* loaded = nullptr;

// Top of a field row in twips: row 0 is at 60 and row 4 at 60 + 1300 = 1360.
int RowTop(int row) { return 60 + 325 * row; }

// One row of the table that both builds the fields and drives CopyIn. The index is the same in
// FRValue and in FamilyEditing::fields, so a new field needs the same number in both.
struct FieldPlace {
  int index;
  const char* label;  // nullptr: no label of its own
  int labelLeft, row, left, width, limit;
};
// The fields inside FRMIFrame; a limit of 0 marks a field that is only shown.
constexpr FieldPlace kFieldPlaces[] = {
    {2, "Spouse ID:", 60, 0, 1140, 750, 5},
    {4, "Name:", 60, 1, 1140, 2040, 0},    {5, nullptr, 0, 1, 3210, 1560, 0},
    {6, "Age:", 60, 2, 1140, 600, 0},
    {7, "Born:", 60, 3, 1140, 1320, 0},    {8, "Died:", 2580, 3, 3060, 1320, 0},
    {9, nullptr, 0, 4, 60, 1140, 12},      {10, nullptr, 0, 4, 1260, 1200, 10},
    {15, nullptr, 0, 4, 2940, 420, 0},
    {11, "Place:", 60, 5, 1140, 3600, 41},
    {12, nullptr, 0, 6, 60, 1140, 12},     {13, nullptr, 0, 6, 1260, 1200, 10},
    {14, "Place:", 60, 7, 1140, 3600, 41},
};

// Element 0 is a filler, so that the captions can be read with the button numbers 1 to 5.
const char* const kMenuCaptions[] = {"", "Add Spouse", "Search", "RELCalc", "Date Calc", "Return"};
const char* const kDesignedCaptions[] = {"", "Update", "Select", "Children", "Res", "Notes"};

QFrame* MakeFrame(QWidget* parent, const char* name, int top, int height) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  PlaceTwips(*frame, 0, top, kClientWidth, height);
  return frame;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const char* text, int left, int top, int width) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  PlaceTwips(*label, left, top + 30, width, 255);
  return label;
}

}  // namespace

frmKDRVSpse* frmKDRVSpse::Loaded() { return loaded; }

frmKDRVSpse::frmKDRVSpse()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVSpse");
  setWindowTitle("KDRVSPSE - Spouse Information");
  setFont(WindowsFont("MS Sans Serif", 8.25));

  FRMNUframe = MakeFrame(this, "FRMNUframe", 0, kFrameHeight);
  FRMSGFrame = MakeFrame(this, "FRMSGFrame", 600, kFrameHeight);
  FRIDFrame = MakeFrame(this, "FRIDFrame", 600, kFrameHeight);
  FRMIFrame = MakeFrame(this, "FRMIFrame", 1200, 3000);
  cmdFRAME = MakeFrame(this, "cmdFRAME", 4200, kFrameHeight);

  for (int i = 1; i <= 5; ++i) {
    const int left = 60 + 945 * (i - 1);
    cmdFRMNU[i] = TwipsButton(FRMNUframe, ArrayName("cmdFRMNU", i), kMenuCaptions[i], left, 120, 915);
    // The request is kept until Run has returned, because Act may close the form and the step's
    // results must be copied out before that.
    connect(cmdFRMNU[i], &QPushButton::clicked, this, [this, i] {
      FamilyRequest request = FamilyRequest::None;
      Run([i, &request](FamilyEditing& e) { request = e.MenuClicked(i); });
      Act(request);
    });
    cmdBUTTON[i] = TwipsButton(cmdFRAME, ArrayName("cmdBUTTON", i), kDesignedCaptions[i], left, 120, 915);
    connect(cmdBUTTON[i], &QPushButton::clicked, this, [this, i] {
      FamilyRequest request = FamilyRequest::None;
      Run([i, &request](FamilyEditing& e) { request = e.ButtonClicked(i); });
      Act(request);
    });
  }

  FRLabel10 = new QLabel(FRMSGFrame);
  FRLabel10->setObjectName("FRLabel(10)");
  FRLabel10->setAlignment(Qt::AlignCenter);
  FRLabel10->setFont(WindowsFont("MS Sans Serif", 8.25, true));
  PlaceTwips(*FRLabel10, 60, 150, kClientWidth - 120, 285);

  MakeLabel(FRIDFrame, "FRLabel(0)", "Family Record #", 60, 150, 1260);
  MakeLabel(FRIDFrame, "FRLabel(1)", "of", 1980, 150, 240);
  for (int i : {0, 1}) {
    auto* field = new QLineEdit(FRIDFrame);
    field->setObjectName(ArrayName("FRValue", i));
    field->setEnabled(false);
    field->setFrame(false);
    field->setAlignment(Qt::AlignCenter);
    field->setStyleSheet("background: transparent; color: palette(window-text);");
    PlaceTwips(*field, i == 0 ? 1380 : 2220, 150, 540, kRowHeight);
    FRValue[i] = field;
  }
  cmdRESHOW = TwipsButton(FRIDFrame, "cmdRESHOW", "ReShow", 2820, 120, 840);
  cmdPREV = TwipsButton(FRIDFrame, "cmdPREV", "<-", 3720, 120, 480);
  cmdNEXT = TwipsButton(FRIDFrame, "cmdNEXT", "->", 4230, 120, 480);
  connect(cmdRESHOW, &QPushButton::clicked, this, [this] { Run([](FamilyEditing& e) { e.ReShow(); }); });
  connect(cmdPREV, &QPushButton::clicked, this, [this] { Run([](FamilyEditing& e) { e.Previous(); }); });
  connect(cmdNEXT, &QPushButton::clicked, this, [this] { Run([](FamilyEditing& e) { e.Next(); }); });

  for (const FieldPlace& f : kFieldPlaces) {
    if (f.label != nullptr) MakeLabel(FRMIFrame, ArrayName("Labels", f.index), f.label, f.labelLeft, RowTop(f.row), f.left - f.labelLeft - 30);
    auto* field = new QLineEdit(FRMIFrame);
    field->setObjectName(ArrayName("FRValue", f.index));
    PlaceTwips(*field, f.left, RowTop(f.row), f.width, kRowHeight);
    if (f.limit > 0) field->setMaxLength(f.limit);
    if (f.limit == 0) {
      field->setFrame(false);
      field->setEnabled(false);
      field->setStyleSheet("background: transparent; color: palette(window-text);");
    }
    field->installEventFilter(this);
    FRValue[f.index] = field;
  }
  // The years married stand inside the gap of their label.
  QLabel* years = MakeLabel(FRMIFrame, "Labels(15)", "for              years", 2580, RowTop(4), 1980);
  // The label covers 2580 to 4560 twips and field 15 lies inside it at 2940 to 3360. Being created
  // later, the label would lie over the field if it were not lowered.
  years->lower();
  cmdSPID = TwipsButton(FRMIFrame, "cmdSPID", "<", 1920, RowTop(0) - 30, 300);
  cmdSHOW = TwipsButton(FRMIFrame, "cmdSHOW", "Show", 2280, RowTop(0) - 30, 660);
  connect(cmdSPID, &QPushButton::clicked, this, [this] { Run([](FamilyEditing& e) { e.PickSpouse(); }); });
  connect(cmdSHOW, &QPushButton::clicked, this, [this] { Run([](FamilyEditing& e) { e.ShowClicked(); }); });

  // Only the width is fixed here; the height changes with the content and is set in CopyOut.
  setFixedWidth(TwipsToPixels(kClientWidth));
}

void frmKDRVSpse::PlaceForm() {
  int top = 1440, left = 1440;
  // With no saved position the form goes to the right of the person form. With that form at 3000,
  // left becomes 7950; if 7950 + 4950 passes the screen's width, the form overlaps it at 5475 and
  // 2715 twips lower.
  if (Settings().GetNumber(kAppName, kSection, "TOP", 0) == 0) {
    if (QWidget* person = NamedWindow("frmKDRVUPDT")) {
      top = TopTwips(*person);
      left = LeftTwips(*person) + kFormWidth;
      if (left + kFormWidth > ScreenWidthTwips()) {
        top = TopTwips(*person) + 2715;
        left = LeftTwips(*person) + kFormWidth / 2;
      }
    }
  }
  // A saved position wins; the values worked out above serve only as defaults.
  top = Settings().GetNumber(kAppName, kSection, "Top", top);
  left = Settings().GetNumber(kAppName, kSection, "Left", left);
  MoveTwips(*this, left, top);
}

// Fields 0 and 1, the record number and count, are not in the table and so are never read back
// from the window.
void frmKDRVSpse::CopyIn() {
  for (const FieldPlace& f : kFieldPlaces) editing_.fields[f.index] = FromQString(FRValue[f.index]->text());
}

// Shows the state a step left behind. copying_ is on throughout because setting the focus raises
// events that must not reach the editing logic.
void frmKDRVSpse::CopyOut() {
  copying_ = true;
  for (int i = 0; i < kFamilyFields; ++i) {
    // Number 3 has no widget, so the array has a gap there.
    if (FRValue[i] == nullptr) continue;
    const QString text = ToQString(editing_.fields[i]);
    if (FRValue[i]->text() != text) FRValue[i]->setText(text);
    FRValue[i]->setCursorPosition(0);
  }
  for (int i = 1; i <= 5; ++i) {
    const CommandButton& b = editing_.buttons[i];
    // Captions are empty until CmdSetup first runs, as for a person without marriages; until then
    // the designed captions stay.
    if (!b.caption.empty()) cmdBUTTON[i]->setText(ToQString(b.caption));
    QFont font = cmdBUTTON[i]->font();
    font.setBold(b.bold);
    cmdBUTTON[i]->setFont(font);
    cmdBUTTON[i]->setVisible(b.visible);
    cmdBUTTON[i]->setEnabled(b.enabled);
  }
  auto bold = [](QPushButton* button, bool on) {
    QFont font = button->font();
    font.setBold(on);
    button->setFont(font);
  };
  bold(cmdPREV, editing_.previousBold);
  bold(cmdNEXT, editing_.nextBold);
  FRLabel10->setText(ToQString(editing_.messageLabel));
  FRMSGFrame->setVisible(editing_.messageFrameVisible);
  FRIDFrame->setVisible(editing_.idFrameVisible);
  FRIDFrame->setEnabled(editing_.idFrameEnabled);
  FRMIFrame->setEnabled(editing_.fieldsFrameEnabled);
  FRMNUframe->setEnabled(editing_.menuFrameEnabled);
  cmdFRAME->setEnabled(editing_.cmdFrameEnabled);
  setFixedHeight(TwipsToPixels(editing_.formHeight - kBorderHeight));
  // Comes after the frames are enabled, because a disabled field cannot take the focus.
  if (editing_.focus == FocusTarget::Field && editing_.focusedField > 0 && FRValue[editing_.focusedField] != nullptr) {
    FRValue[editing_.focusedField]->setFocus();
    FRValue[editing_.focusedField]->setCursorPosition(0);
  }
  // The request holds for one step only; left set, it would pull the cursor back after every later
  // step.
  editing_.focus = FocusTarget::Stay;
  copying_ = false;
}

// If a step is already running or the form is closed, the new step is dropped without notice. A
// caller that waits for a result must therefore give it a starting value, as the buttons do with
// None and ViewMARRIAGES with false.
template <typename Step>
void frmKDRVSpse::Run(Step step) {
  if (copying_ || unloaded_) return;
  CopyIn();
  copying_ = true;  // no nested step while this one runs (a message box closing activates the form)
  step(editing_);
  copying_ = false;
  CopyOut();
}

void frmKDRVSpse::Act(FamilyRequest request) {
  if (request == FamilyRequest::SelectSpouse) {
    if (frmKDRVUPDT* person = frmKDRVUPDT::Loaded()) person->NRDisplay(editing_.selectedSpouse, editing_.level);
    close();
  } else if (request == FamilyRequest::Unload) {
    close();
  } else if (FormIsLoaded(3, 4)) {
    setEnabled(false);  // the address window was opened for the record
  }
}

// 0 can mean not found because the search starts at 2: the number and count in 0 and 1 take no
// input.
int frmKDRVSpse::FieldIndex(QObject* watched) const {
  for (int i = 2; i < kFamilyFields; ++i)
    if (FRValue[i] != nullptr && FRValue[i] == watched) return i;
  return 0;
}

bool frmKDRVSpse::eventFilter(QObject* watched, QEvent* event) {
  const int index = FieldIndex(watched);
  // Focus changes made by CopyOut pass by here, so valueAtFocus keeps the text from before a
  // Restore and a second Restore can go one stage further back.
  if (index == 0 || copying_) return QWidget::eventFilter(watched, event);
  QLineEdit* field = FRValue[index];
  const int16_t kind = editing_.EntryKind(index);
  if (event->type() == QEvent::FocusIn) {
    // The typed text reaches the editing object only in CopyIn, so this one field is copied now;
    // otherwise FieldFocused would remember an older value.
    editing_.fields[index] = FromQString(field->text());
    editing_.FieldFocused(index);
    SelectFocusedField(*field, kind, static_cast<int>(ToQString(editing_.valueAtFocus).size()), event);
    return false;
  }
  if (SelectOnClick(*field, *event, kind, [field, kind] {
        SelectFocusedField(*field, kind, static_cast<int>(ToQString(RTrim(FromQString(field->text()))).size()));
      }))
    return true;
  if (event->type() == QEvent::KeyPress) return MaskedFieldKey(*field, *static_cast<QKeyEvent*>(event), kind);
  return QWidget::eventFilter(watched, event);
}

// Esc means Return while browsing, and otherwise presses the button marked as cancel: button 4 in
// mode 2, button 2 in mode 3.
void frmKDRVSpse::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (FRMNUframe->isEnabled() && editing_.mode == 1) {
      cmdFRMNU[5]->click();
      return;
    }
    for (int i = 1; i <= 5; ++i) {
      if (editing_.buttons[i].cancel && cmdBUTTON[i]->isVisible() && cmdBUTTON[i]->isEnabled()) {
        cmdBUTTON[i]->click();
        return;
      }
    }
  }
  // Enter works as Show, and only while the fields are open for typing.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && FRMIFrame->isEnabled()) {
    cmdSHOW->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool frmKDRVSpse::event(QEvent* event) {
  // The tests keep a message box that closes in the middle of a step, or a late activation after
  // closing, from running Activated.
  if (event->type() == QEvent::WindowActivate && !copying_ && !unloaded_) {
    EnableNamedWindow("frmKDRVUPDT", false);
    Run([](FamilyEditing& e) { e.Activated(); });
  }
  return QWidget::event(event);
}

void frmKDRVSpse::closeEvent(QCloseEvent* event) {
  event->accept();
  // close may be called again before the object is gone; the second call must not unload or save
  // the position twice.
  if (unloaded_) return;
  unloaded_ = true;
  editing_.Unload();
  SaveWindowPlace(*this, kSection);
  if (loaded == this) loaded = nullptr;
  EnableNamedWindow("frmKDRVUPDT", true, true);
  // Deleted later and not at once, because the close often comes from the click handler of one of
  // the form's own buttons, which is still running.
  deleteLater();
}

// Uses the open form if there is one and otherwise creates it. If the person cannot be shown, the
// form is closed again, even one that was already open.
void frmKDRVSpse::ViewMARRIAGES(int16_t x1, int16_t Y1, int16_t xGL) {
  if (loaded == nullptr) {
    auto* form = new frmKDRVSpse();
    if (!form->editing_.Load()) {
      // Deleted directly, as the form was never shown or marked loaded and closeEvent has nothing
      // to undo.
      delete form;
      return;
    }
    loaded = form;
    form->PlaceForm();
  }
  frmKDRVSpse* form = loaded;
  EnableNamedWindow("frmKDRVUPDT", false);
  bool shown = false;
  form->Run([&](FamilyEditing& e) { shown = e.ViewMARRIAGES(x1, Y1, xGL); });
  if (!shown) {
    form->close();
    return;
  }
  ShowInFront(*form);
}

void RegisterFamilyForm() {
  // The caller must fill SubFormCall before opening the window: person is whose marriages are
  // shown and first is the record to start with.
  RegisterWindow("frmKDRVSpse.ViewMARRIAGES",
                 [] { frmKDRVSpse::ViewMARRIAGES(SubFormCall.person, SubFormCall.first, SubFormCall.level); });
  RegisterUnloader("frmKDRVSpse", [] {
    if (frmKDRVSpse* form = frmKDRVSpse::Loaded()) form->close();
    StatusFlag = kTrue;
  });
}

}  // namespace zodada
