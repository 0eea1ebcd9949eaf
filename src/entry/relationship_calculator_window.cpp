/*
 * Puts the relationship calculator on screen as a single window that is created on demand and
 * destroyed after it closes. Each user action on a person box, list or step button goes through
 * Run, which applies one step to the logic and then copies all its texts back to the controls.
 * Opening disables the form the user came from, and closing must enable it again. The loaded
 * pointer and the form's bit in the window registry are set and cleared together with the window's
 * life.
 */
#include "entry/relationship_calculator_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "entry/masked_field_widget.h"
#include "platform/qt_controls.h"
#include "core/family_file.h"
#include "core/shared_state.h"
#include "common/user_seam.h"
#include "entry/person_editing.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmRCLC";
constexpr int kFormWord = 2;
constexpr int kFormBit = 8;
// The rightmost controls end at 5880 and the last row at 3540, which leaves a margin of 120 twips
// at both edges.
constexpr int kClientWidth = 6000;
constexpr int kClientHeight = 3660;
constexpr int kBelowMain = 1435;

// Set by RelCALC and cleared in closeEvent, so a window waiting for its deletion is no longer
// found.
frmKDRVRCLC* loaded = nullptr;

QLabel* MakeLabel(QWidget* parent, const char* caption, int left, int top, int width) {
  auto* label = new QLabel(caption, parent);
  // The label starts 30 twips below the given top, so callers can pass the top of the box beside
  // it and the caption lines up with the box's text.
  PlaceTwips(*label, left, top + 30, width, 255);
  return label;
}

// The window the calculator disables while it is up: the family record form when it is
// loaded, else the person form when it is loaded.
QWidget* CallingForm() {
  // The order matters when both forms are loaded: the first match wins.
  if (FormIsLoaded(2, 64)) return TopLevelWindow("frmKDRVSpse");
  if (FormIsLoaded(2, 32)) return TopLevelWindow("frmKDRVUPDT");
  return nullptr;
}

// Where each txtValue box stands: left, top, width.
struct ValuePlace {
  int left, top, width;
};
// The index is that of RelationshipCalculator::values, so the order here must follow the one in
// which ShowResult fills them.
constexpr ValuePlace kValuePlaces[kRelCalcValues] = {
    {1860, 120, 4020}, {1860, 480, 4020},                                 // names
    {1320, 1800, 480}, {1860, 1800, 2940}, {5340, 1800, 540},             // number, wording, RGL
    {1560, 2160, 720}, {2340, 2160, 3540},                                // common ancestor
    {720, 2520, 1560}, {2940, 2520, 1560},                                // born, died
    {720, 2880, 600},  {2100, 2880, 2400}, {720, 3240, 600}, {2100, 3240, 2400},  // AGL1, lineage, AGL2, lineage
};

}  // namespace

frmKDRVRCLC* frmKDRVRCLC::Loaded() { return loaded; }

frmKDRVRCLC::frmKDRVRCLC()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVRCLC");
  setWindowTitle("KDRVRCLC - Relationship Calculator");
  // closeEvent arranges the deletion itself with deleteLater.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(WindowsFont("MS Sans Serif", 8.25));

  for (int i = 0; i < 2; ++i) {
    // The rows stand at 120 and 480, the tops of the name boxes 0 and 1 in kValuePlaces; move them
    // together.
    const int top = 120 + 360 * i;
    MakeLabel(this, i == 0 ? "ID #1:" : "ID #2:", 120, top, 660);
    txtRID[i] = new QLineEdit(this);
    txtRID[i]->setObjectName(ArrayName("txtRID", i));
    txtRID[i]->setMaxLength(5);
    txtRID[i]->installEventFilter(this);
    PlaceTwips(*txtRID[i], 780, top, 720, 300);
    cmdLIST[i] = TwipsButton(this, ArrayName("cmdLIST", i), "<", 1500, top - 30, 300);
    // textEdited reports typing but not setText, so the setText in CopyOut does not start another
    // step.
    connect(txtRID[i], &QLineEdit::textEdited, this,
            [this, i](const QString& text) { Run([i, text](RelationshipCalculator& c) { c.ChoosePerson(i, FromQString(text)); }); });
    connect(cmdLIST[i], &QPushButton::clicked, this, [this, i] { Run([i](RelationshipCalculator& c) { c.PickPerson(i); }); });
  }
  for (int i = 0; i < kRelCalcValues; ++i) {
    const ValuePlace& p = kValuePlaces[i];
    txtValue[i] = new QLineEdit(this);
    txtValue[i]->setObjectName(ArrayName("txtValue", i));
    txtValue[i]->setReadOnly(true);
    // Tab and the mouse pass over the result boxes, which leaves the focus on the controls that
    // take input.
    txtValue[i]->setFocusPolicy(Qt::NoFocus);
    PlaceTwips(*txtValue[i], p.left, p.top, p.width, 300);
  }
  MakeLabel(this, "Relationship Rule:", 120, 900, 1500);
  cboRULE = new QComboBox(this);
  cboRULE->setObjectName("cboRULE");
  // The list positions are the rule numbers passed to ChooseRule, so the order must not change;
  // the same holds for cboTYPE and ChooseType.
  cboRULE->addItems({"Common", "Civil", "Latin"});
  PlaceTwips(*cboRULE, 1620, 900, 1260, 315);
  MakeLabel(this, "Type:", 3060, 900, 540);
  cboTYPE = new QComboBox(this);
  cboTYPE->setObjectName("cboTYPE");
  cboTYPE->addItems({"All Lines", "Matrilineal", "Patrilineal"});
  PlaceTwips(*cboTYPE, 3600, 900, 1500, 315);
  // activated is sent for a user's choice alone, so setCurrentIndex in CopyOut does not call back
  // into the logic. It is also sent when the same entry is chosen again.
  connect(cboRULE, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { Run([index](RelationshipCalculator& c) { c.ChooseRule(index); }); });
  connect(cboTYPE, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { Run([index](RelationshipCalculator& c) { c.ChooseType(index); }); });

  cmdSEARCH = TwipsButton(this, "cmdSEARCH", "Search", 120, 1320, 900);
  cmdFIRST = TwipsButton(this, "cmdFIRST", "<<", 1140, 1320, 480);
  cmdPREV = TwipsButton(this, "cmdPREV", "<", 1650, 1320, 480);
  cmdNEXT = TwipsButton(this, "cmdNEXT", ">", 2160, 1320, 480);
  cmdLAST = TwipsButton(this, "cmdLAST", ">>", 2670, 1320, 480);
  cmdRETURN = TwipsButton(this, "cmdRETURN", "Return", 4980, 1320, 900);
  // Outside a QDialog this does not make Enter press the button; keyPressEvent does that.
  cmdSEARCH->setDefault(true);
  const std::pair<QPushButton*, const char*> steps[] = {
      {cmdSEARCH, "FIRST"}, {cmdFIRST, "FIRST"}, {cmdPREV, "PREV"}, {cmdNEXT, "NEXT"}, {cmdLAST, "LAST"}};
  for (const auto& [button, opt] : steps) {
    const std::string word = opt;
    connect(button, &QPushButton::clicked, this, [this, word] { Run([word](RelationshipCalculator& c) { c.CalcREL(word); }); });
  }
  connect(cmdRETURN, &QPushButton::clicked, this, [this] { close(); });

  MakeLabel(this, "Relationship: ", 120, 1800, 1200);
  MakeLabel(this, "RGL=", 4860, 1800, 480);
  MakeLabel(this, "Common Ancestor:", 120, 2160, 1440);
  MakeLabel(this, "Born: ", 120, 2520, 600);
  MakeLabel(this, "Died:", 2400, 2520, 540);
  MakeLabel(this, "AGL1:", 120, 2880, 600);
  MakeLabel(this, "Lineage:", 1380, 2880, 720);
  MakeLabel(this, "AGL2:", 120, 3240, 600);
  MakeLabel(this, "Lineage:", 1380, 3240, 720);

  // The designed size is kept: every resize puts it back.
  setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
}

frmKDRVRCLC* frmKDRVRCLC::RelCALC(int16_t X) {
  frmKDRVRCLC* form = loaded;
  // A second call reuses the open window: it keeps its place and the caller it disabled, and just
  // starts over with the new person.
  if (form == nullptr) {
    form = new frmKDRVRCLC();
    loaded = form;
    form->caller_ = CallingForm();
    if (form->caller_ != nullptr) form->caller_->setEnabled(false);
    SetFormLoaded(kFormWord, kFormBit, true);
    PlaceBelowMainWindow(*form, kSection, kBelowMain);
  }
  // The logic runs before the window is shown, so it appears with its boxes filled.
  form->Run([X](RelationshipCalculator& c) { c.RelCALC(X); });
  ShowInFront(*form);
  return form;
}

void frmKDRVRCLC::CopyOut() {
  // setText moves the cursor to the end, so a box whose text already matches is left alone and the
  // user can go on typing in the middle of a number.
  for (int i = 0; i < 2; ++i)
    if (txtRID[i]->text() != ToQString(calc_.rid[i])) txtRID[i]->setText(ToQString(calc_.rid[i]));
  for (int i = 0; i < kRelCalcValues; ++i) txtValue[i]->setText(ToQString(calc_.values[i]));
  cboRULE->setCurrentIndex(calc_.rule);
  cboTYPE->setCurrentIndex(calc_.type);
}

// A member template defined in this source file, so it can be used here but not from other files
// that include the header.
template <typename Step>
void frmKDRVRCLC::Run(Step step) {
  step(calc_);
  CopyOut();
}

bool frmKDRVRCLC::eventFilter(QObject* watched, QEvent* event) {
  // A person box selects its whole text when it is entered or clicked.
  for (QLineEdit* box : txtRID)
    if (box == watched && SelectNumberField(*box, *event, [box] { box->selectAll(); })) return true;
  return QWidget::eventFilter(watched, event);
}

void frmKDRVRCLC::keyPressEvent(QKeyEvent* event) {
  // Search is the default button.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    cmdSEARCH->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmKDRVRCLC::closeEvent(QCloseEvent* event) {
  // Closing is never refused, which is why the unloader below can report success without a check.
  event->accept();
  // A further close event before the deletion must not release the form bit or enable the caller a
  // second time.
  if (unloaded_) return;
  unloaded_ = true;
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveWindowPlace(*this, kSection);
  if (loaded == this) loaded = nullptr;
  // Looked up again, because the forms loaded may have changed since the calculator opened. If the
  // answer differs from caller_, both are enabled, so that the form disabled at the start does not
  // stay locked.
  QWidget* caller = CallingForm();
  if (caller_ != nullptr && caller_ != caller) caller_->setEnabled(true);
  if (caller != nullptr) {
    caller->setEnabled(true);
    caller->activateWindow();
    caller->setFocus();
  } else {
    // With neither form loaded the calculator closes the family files that OpenForReading may have
    // opened, and the main window comes to the front.
    CloseFamilyFiles();
    if (QWidget* main = TopLevelWindow("mnuKDRVMain")) main->activateWindow();
  }
  User().RefreshOpenForms();
  // Deletion waits for the event loop, since this handler still runs inside the object.
  deleteLater();
}

void RegisterRelationshipCalculator() {
  RegisterWindow("frmKDRVRCLC", [] { frmKDRVRCLC::RelCALC(0); });
  RegisterWindow("frmKDRVRCLC.RelCALC", [] { frmKDRVRCLC::RelCALC(SubFormCall.person); });
  // Closing nothing also counts as success, so StatusFlag is set even when the window is not
  // loaded.
  RegisterUnloader("frmKDRVRCLC", [] {
    if (frmKDRVRCLC* form = frmKDRVRCLC::Loaded()) form->close();
    StatusFlag = kTrue;
  });
}

}  // namespace zodada
