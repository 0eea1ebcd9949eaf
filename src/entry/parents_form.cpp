/*
 * Builds and runs the window that shows two parents in read-only fields above four buttons.
 * ViewPARENTS creates the single instance when needed, has view_ gather the data and copies it to
 * the controls; the buttons then act on the numbers in view_, not on the displayed text. The
 * person form is disabled while this window is loaded, and closeEvent enables it again. After a
 * close the object is deleted by the event loop, so a pointer from Loaded() must not be kept.
 */
#include "entry/parents_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt_controls.h"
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

constexpr const char* kSection = "frmPARE";
// Word 3 and bit 1 mark this window as loaded. The list of sub-windows in person_editing.cpp holds
// the same pair, and the two must agree.
constexpr int kFormWord = 3;
constexpr int kFormBit = 1;
constexpr int kFormWidth = 4845;
constexpr int kFormHeight = 4005;
constexpr int kClientWidth = 4725;
// Taken off the form height to get the client height: 4005 - 450 = 3555 twips.
constexpr int kBorderHeight = 450;
constexpr int kRowHeight = 285;

// The one instance. closeEvent clears it before the deferred deletion, so that the next
// ViewPARENTS builds a new window.
frmKDRVPare* loaded = nullptr;

// Describes a field once for both parents. The index is the element of FIData or MIData, so the
// order of the table does not matter; row counts lines of the block and the other measures are
// twips.
struct Place {
  int index;
  const char* label;  // the father's label; the mother's differs only for 0 and 1
  int labelLeft, row, left, width;
};
// One parent's block: four rows of labels and fields.
constexpr Place kPlaces[] = {
    {0, "FID=", 60, 0, 540, 600},   {3, "AGE", 3120, 0, 3540, 900},
    {1, "FATHER:", 60, 1, 840, 1900}, {2, nullptr, 0, 1, 2790, 1800},
    {4, "Born:", 60, 2, 600, 1020},  {5, "in", 1680, 2, 1920, 2670},
    {6, "Died:", 60, 3, 600, 1020},  {7, "in", 1680, 3, 1920, 2670},
};
const char* const kCaptions[] = {"", "Select Father", "Select Mother", "Children", "Return"};

}  // namespace

frmKDRVPare* frmKDRVPare::Loaded() { return loaded; }

frmKDRVPare::frmKDRVPare()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVPare");
  setWindowTitle("KDRVPARE - Parent Information");
  setFont(WindowsFont("MS Sans Serif", 8.25));
  PARENTFrame = new QFrame(this);
  PARENTFrame->setObjectName("PARENTFrame");
  PARENTFrame->setFrameShape(QFrame::Box);
  PlaceTwips(*PARENTFrame, 60, 0, kClientWidth - 120, 2880);
  for (int parent = 0; parent < 2; ++parent) {
    // The father's block starts at 120 and the mother's at 1500. Her last row is then at 1500 + 3
    // * 315 = 2445 and ends at 2730, inside the frame's height of 2880.
    const int blockTop = 120 + parent * 1380;
    for (const Place& p : kPlaces) {
      const int top = blockTop + p.row * (kRowHeight + 30);
      if (p.label != nullptr) {
        const char* text = p.label;
        if (parent == 1 && p.index == 0) text = "MID=";
        if (parent == 1 && p.index == 1) text = "MOTHER:";
        auto* label = new QLabel(text, PARENTFrame);
        label->setObjectName(ArrayName(parent == 0 ? "FILabel" : "MILabel", p.index));
        PlaceTwips(*label, p.labelLeft, top + 15, p.left - p.labelLeft - 30, 255);
      }
      auto* field = new QLineEdit(PARENTFrame);
      field->setObjectName(ArrayName(parent == 0 ? "FIData" : "MIData", p.index));
      field->setFrame(false);
      field->setReadOnly(true);
      field->setStyleSheet("background: transparent; color: palette(window-text);");
      PlaceTwips(*field, p.left, top, p.width, kRowHeight);
      (parent == 0 ? FIData : MIData)[p.index] = field;
    }
  }
  // Disabling the frame disables the fields in it, which leaves the keyboard focus to the buttons.
  PARENTFrame->setEnabled(false);
  CMDFrame = new QFrame(this);
  CMDFrame->setObjectName("CMDFrame");
  PlaceTwips(*CMDFrame, 60, 2940, kClientWidth - 120, 555);
  for (int i = 1; i <= 4; ++i) {
    auto* button = new QPushButton(kCaptions[i], CMDFrame);
    button->setObjectName(ArrayName("CMDButton", i));
    button->setAutoDefault(false);
    PlaceTwips(*button, 30 + (i - 1) * 1140, 90, 1110, 375);
    connect(button, &QPushButton::clicked, this, [this, i] { Clicked(i); });
    CMDButton[i] = button;
  }
  setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kFormHeight - kBorderHeight));
  SetFormLoaded(kFormWord, kFormBit, true);
  PlaceForm();
}

// Works out a default place beside the person form. With that form at left 6000 the window goes to
// 1155; at left 3000 it would start at -1845, so it goes to 578 instead, 2715 twips below the
// person form's top and partly over it.
void frmKDRVPare::PlaceForm() {
  int top = 1440, left = 1440;
  if (Settings().GetNumber(kAppName, kSection, "TOP", 0) == 0) {
    if (QWidget* person = NamedWindow("frmKDRVUPDT")) {
      top = TopTwips(*person);
      left = LeftTwips(*person) - kFormWidth;
      if (left < 0) {
        top = TopTwips(*person) + 2715;
        left = LeftTwips(*person) - kFormWidth / 2;
      }
    }
  }
  // A stored place wins; the computed one is just the default handed to the lookup.
  top = Settings().GetNumber(kAppName, kSection, "Top", top);
  left = Settings().GetNumber(kAppName, kSection, "Left", left);
  MoveTwips(*this, left, top);
}

void frmKDRVPare::CopyOut() {
  for (int i = 0; i < 8; ++i) {
    FIData[i]->setText(ToQString(view_.FIData[i]));
    // Shows the beginning of a text that is longer than its field, not its end.
    FIData[i]->setCursorPosition(0);
    MIData[i]->setText(ToQString(view_.MIData[i]));
    MIData[i]->setCursorPosition(0);
  }
  for (int i = 1; i <= 4; ++i) {
    QFont font = CMDButton[i]->font();
    font.setBold(view_.buttons[i].bold);
    CMDButton[i]->setFont(font);
    CMDButton[i]->setEnabled(view_.buttons[i].enabled);
  }
}

void frmKDRVPare::Clicked(int index) {
  switch (index) {
    case 1:
    case 2:
      // The parent's level in view_ is already one below the level the window was opened with, so
      // it is passed on unchanged.
      if (frmKDRVUPDT* person = frmKDRVUPDT::Loaded())
        person->NRDisplay(index == 1 ? view_.father : view_.mother, view_.level);
      close();
      break;
    case 3:
      // No button here can be pressed while the children window is open.
      setEnabled(false);
      SubFormCall = PersonSubFormCall{};
      SubFormCall.person = view_.father;
      // The second parent travels in other for this window, not in mother.
      SubFormCall.other = view_.mother;
      SubFormCall.level = view_.level;
      OpenRegisteredWindow("frmKDRVChld.ShowCHILDREN", "The children window");
      // A children window that did not open leaves nothing to wait for.
      if (!FormIsLoaded(3, 2)) setEnabled(true);
      break;
    case 4: close(); break;
    default: break;
  }
}

void frmKDRVPare::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Goes through the button so that Esc takes the same path as a mouse click on Return.
    CMDButton[4]->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmKDRVPare::closeEvent(QCloseEvent* event) {
  event->accept();
  // Another close can arrive before the deletion has run; the clean-up must happen once.
  if (unloaded_) return;
  unloaded_ = true;
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveWindowPlace(*this, kSection);
  if (loaded == this) loaded = nullptr;
  EnableNamedWindow("frmKDRVUPDT", true, true);
  // Deletion waits for the event loop because close() is also called from this window's own button
  // handler, which is still running.
  deleteLater();
}

void frmKDRVPare::ViewPARENTS(int16_t xFID, int16_t xMID, int16_t xAGL) {
  // A call while the window is loaded refills it and leaves the person form as it is.
  if (loaded == nullptr) {
    loaded = new frmKDRVPare();
    EnableNamedWindow("frmKDRVUPDT", false);
  }
  frmKDRVPare* form = loaded;
  // Fails when the family files cannot be opened. Closing then also enables the person form again.
  if (!form->view_.ViewPARENTS(xFID, xMID, xAGL)) {
    form->close();
    return;
  }
  form->CopyOut();
  ShowInFront(*form);
}

void RegisterParentsForm() {
  RegisterWindow("frmKDRVPare.ViewPARENTS",
                 [] { frmKDRVPare::ViewPARENTS(SubFormCall.father, SubFormCall.mother, SubFormCall.level); });
  RegisterUnloader("frmKDRVPare", [] {
    if (frmKDRVPare* form = frmKDRVPare::Loaded()) form->close();
    // Reports the unload as done, also when no window was loaded.
    StatusFlag = kTrue;
  });
}

}  // namespace zodada
