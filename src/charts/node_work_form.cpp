/*
 * Builds the node work file window and joins its controls to a NodeWorkFormState. Typing goes
 * straight into the state's texts, focus events tell the state which box is being edited, and the
 * buttons call the state's methods; CopyOut then writes the result back into the controls. A box
 * still being edited is applied through BoxLeft before a button acts on it. A file-level pointer
 * tracks the loaded form, and Unload, reached from done or the destructor, clears it and gives the
 * runner window back.
 */
#include "charts/node_work_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/fixed_text.h"
#include "core/masked_keys.h"
#include "core/shared_state.h"
#include "entry/masked_field_widget.h"
#include "entry/name_list.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_controls.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmNDWK";
constexpr int kWidth = 6000, kHeight = 4300;
// The window's bit in FormsLoaded.
constexpr int kFormWord = 1, kFormBit = 32;
// Set by the constructor and cleared by Unload, so it is null while no form is up.
frmKDRVNdWk* loaded = nullptr;

// Positions are in twips. `index` is the slot in NFLabel or NFValue, so the rows may stand in any
// order.
struct Place {
  int index, left, top, width;
  const char* caption;
};

// The rows cover slots 0 to 10 once each; a slot left out would stay null, and the constructor
// later uses slots 8 and 10.
constexpr Place kLabels[] = {
    {0, 120, 165, 900, "Type:"},        {1, 120, 570, 900, "File:"},          {2, 120, 975, 900, "Base ID:"},
    {8, 120, 1380, 900, "ID2:"},        {3, 120, 1830, 900, "Align:"},        {9, 3100, 1830, 900, "Max GL:"},
    {10, 120, 2235, 1400, "Show Siblings:"}, {4, 120, 2700, 1400, "Statistics:"}, {5, 300, 3060, 700, "HiGL:"},
    {6, 1750, 3060, 1500, "Number Nodes:"}, {7, 4050, 3060, 1000, "Hi Column:"},
};

// NFValue(0) to (8): left, top, width.
constexpr Place kValues[] = {
    {0, 1100, 525, 1800, ""},  {1, 1100, 930, 800, ""},   {2, 2400, 930, 3450, ""},
    {3, 1100, 1335, 800, ""},  {4, 2400, 1335, 3450, ""}, {5, 1000, 3015, 600, ""},
    {6, 3300, 3015, 600, ""},  {7, 5100, 3015, 650, ""},  {8, 4000, 1785, 500, ""},
};

// Finds the report runner by object name among the top-level windows; null when none is open,
// which callers must test.
QWidget* RunnerWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmKDRVRPgm") return w;
  return nullptr;
}

}  // namespace

frmKDRVNdWk* frmKDRVNdWk::Loaded() { return loaded; }

frmKDRVNdWk::frmKDRVNdWk(QWidget* parent) : QDialog(parent) {
  setObjectName("frmKDRVNdWk");
  setWindowTitle("KDRVNDWK - Node Work File");
  // The form deletes itself after closing, so ask Loaded() again rather than keep a pointer to it.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
  for (const Place& p : kLabels) {
    QLabel*& label = NFLabel[static_cast<size_t>(p.index)];
    label = new QLabel(p.caption, this);
    label->setObjectName(QString("NFLabel(%1)").arg(p.index));
    PlaceTwips(*label, p.left, p.top, p.width, 255);
  }
  NFType = new QComboBox(this);
  NFType->setObjectName("NFType");
  NFType->addItems({"Ancestor", "Descendant", "Family Path"});
  NFType->setEnabled(false);
  PlaceTwips(*NFType, 1100, 120, 1800, 315);
  for (const Place& p : kValues) {
    QLineEdit*& box = NFValue[static_cast<size_t>(p.index)];
    box = new QLineEdit(this);
    box->setObjectName(QString("NFValue(%1)").arg(p.index));
    PlaceTwips(*box, p.left, p.top, p.width, 315);
    // Names and statistics are display only. The boxes left over (0, 1, 3, 8) must match the list
    // in BoxIndex, or their focus and key events go unhandled.
    const bool readOnly = p.index == 2 || p.index == 4 || (p.index >= 5 && p.index <= 7);
    if (readOnly) {
      box->setReadOnly(true);
      box->setFocusPolicy(Qt::NoFocus);
    } else {
      box->installEventFilter(this);
      const size_t index = static_cast<size_t>(p.index);
      // textEdited fires for typing but not for setText, so CopyOut does not echo back into the
      // state.
      connect(box, &QLineEdit::textEdited, this,
              [this, index](const QString& text) { state_.value[index] = FromQString(text); });
    }
  }
  NFValue[2]->setFont(WindowsFont("MS LineDraw", 8.25));
  NFValue[4]->setFont(WindowsFont("MS LineDraw", 8.25));
  // Twelve characters is also the width ShowFile and CreateFile give the name in FileNames[8].
  NFValue[0]->setMaxLength(12);
  NFValue[1]->setMaxLength(5);
  NFValue[3]->setMaxLength(5);
  NFValue[8]->setMaxLength(2);
  cmdBROWSE = new QPushButton("Browse", this);
  cmdBROWSE->setObjectName("cmdBROWSE");
  PlaceTwips(*cmdBROWSE, 3000, 525, 900, 315);
  for (int i = 0; i < 2; ++i) {
    cmdLIST[static_cast<size_t>(i)] = new QPushButton("<", this);
    cmdLIST[static_cast<size_t>(i)]->setObjectName(QString("cmdLIST(%1)").arg(i));
    // The second button lands at 930 + 405 = 1335, level with the ID2 box.
    PlaceTwips(*cmdLIST[static_cast<size_t>(i)], 1950, 930 + 405 * i, 360, 315);
  }
  cboAlign = new QComboBox(this);
  cboAlign->setObjectName("cboAlign");
  PlaceTwips(*cboAlign, 1100, 1785, 1800, 315);
  cboSIBLING = new QComboBox(this);
  cboSIBLING->setObjectName("cboSIBLING");
  cboSIBLING->addItems({"Y", "N"});
  PlaceTwips(*cboSIBLING, 1600, 2190, 700, 315);
  cmdCREATE = new QPushButton("Create File", this);
  cmdCREATE->setObjectName("cmdCREATE");
  PlaceTwips(*cmdCREATE, 300, 3700, 1500, 375);
  cmdOKAY = new QPushButton("OKAY", this);
  cmdOKAY->setObjectName("cmdOKAY");
  cmdOKAY->setDefault(true);
  PlaceTwips(*cmdOKAY, 2250, 3700, 1500, 375);
  cmdCANCEL = new QPushButton("Cancel", this);
  cmdCANCEL->setObjectName("cmdCANCEL");
  PlaceTwips(*cmdCANCEL, 4200, 3700, 1500, 375);
  setTabOrder(NFValue[0], cmdBROWSE);
  setTabOrder(cmdBROWSE, NFValue[1]);
  setTabOrder(NFValue[1], cmdLIST[0]);
  setTabOrder(cmdLIST[0], NFValue[3]);
  setTabOrder(NFValue[3], cmdLIST[1]);
  setTabOrder(cmdLIST[1], cboAlign);
  setTabOrder(cboAlign, NFValue[8]);
  setTabOrder(NFValue[8], cboSIBLING);
  setTabOrder(cboSIBLING, cmdCREATE);
  setTabOrder(cmdCREATE, cmdOKAY);
  setTabOrder(cmdOKAY, cmdCANCEL);

  // currentIndexChanged also fires for changes made in code, hence the copying_ test; an index of
  // -1 means no selection and must not reach the state.
  connect(cboAlign, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (!copying_ && index >= 0) state_.align = index;
  });
  connect(cboSIBLING, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (!copying_ && index >= 0) state_.siblings = index;
  });
  for (int i = 0; i < 2; ++i)
    connect(cmdLIST[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
      // Applies a pending edit first; BoxLeft also clears the focus mark, so a later FocusOut does
      // not apply it twice.
      if (state_.focused != NodeWorkFormState::kNoBox) state_.BoxLeft(state_.focused);
      int16_t id = 0;
      SelectName(id);
      // Esc leaves the person alone, but the boxes are still refreshed because BoxLeft above may
      // have changed them.
      if (AnswerKey == kKeyEsc) return CopyOut();
      state_.PersonPicked(i, id);
      CopyOut();
    });
  connect(cmdBROWSE, &QPushButton::clicked, this, [this] {
    if (state_.focused != NodeWorkFormState::kNoBox) state_.BoxLeft(state_.focused);
    ModalResult r = User().RunModal({"frmKDRVFile.LOCATE", {"NODEWORK", "FULL"}});
    AnswerKey = r.key;
    if (r.key != kKeyEsc && r.status != 0) state_.FileBrowsed();
    CopyOut();
  });
  connect(cmdCREATE, &QPushButton::clicked, this, [this] {
    if (state_.focused != NodeWorkFormState::kNoBox) state_.BoxLeft(state_.focused);
    // Override cursors stack, so this call needs its one matching restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    state_.CreateFile();
    QApplication::restoreOverrideCursor();
    CopyOut();
  });
  connect(cmdOKAY, &QPushButton::clicked, this, [this] {
    // False means a box was just applied: the form stays open and CopyOut shows the adjusted text.
    const bool close = state_.Okay();
    CopyOut();
    if (close) accept();
  });
  connect(cmdCANCEL, &QPushButton::clicked, this, [this] {
    state_.Cancel();
    // The base class is named on purpose: this class's reject() clicks Cancel and would come
    // straight back here.
    QDialog::reject();
  });
  // Repaints while the builder is running. User input is held back so that no button can start a
  // second action in the middle of a build.
  state_.refresh = [this] {
    CopyOut();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };

  loaded = this;
  if (QWidget* runner = RunnerWindow()) runner->setEnabled(false);
  SetFormLoaded(kFormWord, kFormBit, true);
  PlaceForm();
  // Must be set before AlignItems and Load, which both depend on it. A kind outside 1 to 3 becomes
  // 2, so 0 gives "Descendant".
  state_.chartKind = ChartKind >= 1 && ChartKind <= 3 ? ChartKind : 2;
  // Adding the first item to an empty combo box selects it, which would otherwise write to
  // state_.align.
  copying_ = true;
  for (const std::string& item : state_.AlignItems()) cboAlign->addItem(ToQString(item));
  copying_ = false;
  state_.Load();
  // True for chart kind 3 alone, "Family Path"; other kinds get the ID2 row and the siblings
  // choice disabled.
  const bool second = state_.SecondPersonEnabled();
  for (QWidget* w : std::initializer_list<QWidget*>{NFLabel[8], NFValue[3], NFValue[4], cmdLIST[1], NFLabel[10], cboSIBLING})
    w->setEnabled(second);
  CopyOut();
}

frmKDRVNdWk::~frmKDRVNdWk() { Unload(); }

// Runs once per form, since both done and the destructor call it. The window's place and the
// settings are saved after Cancel as well as after OKAY.
void frmKDRVNdWk::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (loaded == this) loaded = nullptr;
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveWindowPlace(*this, kSection);
  state_.SaveSettings();
  if (QWidget* runner = RunnerWindow()) {
    runner->setEnabled(true);
    runner->activateWindow();
  }
}

// Unloads first, while the window still has its place on the screen to be saved.
void frmKDRVNdWk::done(int result) {
  Unload();
  QDialog::done(result);
}

// Without a stored place the form goes below the runner's top and is centred across it. A runner
// at left 1000 and 9000 wide gives 1000 + 3001 / 2 = 2500. With no runner either, it starts 1440
// twips, one inch, from the top and left.
void frmKDRVNdWk::PlaceForm() {
  int top = 1440, left = 1440;
  if (Settings().GetNumber(kAppName, kSection, "TOP", 0) == 0) {
    if (QWidget* runner = RunnerWindow()) {
      top = TopTwips(*runner) + 2770;
      left = std::max(1, LeftTwips(*runner) + (WidthTwips(*runner) - kWidth + 1) / 2);
    }
  }
  top = Settings().GetNumber(kAppName, kSection, "Top", top);
  left = Settings().GetNumber(kAppName, kSection, "Left", left);
  MoveTwips(*this, left, top);
}

// While copying_ is set, the combo box handlers and the event filter ignore what these changes
// trigger.
void frmKDRVNdWk::CopyOut() {
  copying_ = true;
  NFType->setCurrentIndex(state_.chartKind - 1);
  for (size_t i = 0; i < NFValue.size(); ++i) {
    const QString text = ToQString(state_.value[i]);
    // setText moves the cursor and drops the selection, so an unchanged box is left untouched.
    if (NFValue[i]->text() != text) NFValue[i]->setText(text);
  }
  cboAlign->setCurrentIndex(state_.align);
  cboSIBLING->setCurrentIndex(state_.siblings);
  copying_ = false;
}

// Going through the button makes state_.Cancel run before the dialog closes.
void frmKDRVNdWk::reject() { cmdCANCEL->click(); }

int frmKDRVNdWk::BoxIndex(QObject* watched) const {
  for (int i : {0, 1, 3, 8})
    if (NFValue[static_cast<size_t>(i)] == watched) return i;
  return NodeWorkFormState::kNoBox;
}

// Tracks which editable box has the focus and keeps its text in step with the state. Returning
// true swallows the event, so the line edit never sees it.
bool frmKDRVNdWk::eventFilter(QObject* watched, QEvent* event) {
  const int box = BoxIndex(watched);
  if (copying_ || box == NodeWorkFormState::kNoBox) return QDialog::eventFilter(watched, event);
  QLineEdit* field = NFValue[static_cast<size_t>(box)];
  switch (event->type()) {
    case QEvent::FocusIn:
      // The text on entry is kept so that BoxLeft can restore it or see that nothing changed.
      state_.BoxFocused(box, FromQString(field->text()));
      // Queued, because the mouse press that gave the focus would undo a selection made now.
      if (box == NodeWorkFormState::kFile) QMetaObject::invokeMethod(field, &QLineEdit::selectAll, Qt::QueuedConnection);
      else return SelectNumberField(*field, *event, [field] { field->selectAll(); });
      break;
    case QEvent::MouseButtonPress:
      if (box != NodeWorkFormState::kFile && SelectNumberField(*field, *event, [field] { field->selectAll(); }))
        return true;
      break;
    case QEvent::FocusOut:
      // A button handler may have applied this box already and cleared the mark; then there is
      // nothing left to do.
      if (state_.focused == box) {
        state_.value[static_cast<size_t>(box)] = FromQString(field->text());
        state_.BoxLeft(box);
        CopyOut();
      }
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // The persons and Max GL take digits only; the file name's letters are upper case.
      if (box != NodeWorkFormState::kFile) {
        // A key handled here is not passed on to the box, so the new text is copied to the state
        // by hand.
        if (MaskedFieldKey(*field, *key, kFieldDigits)) {
          state_.value[static_cast<size_t>(box)] = FromQString(field->text());
          return true;
        }
      } else if (TypeUpperCase(*field, *key)) {
        state_.value[static_cast<size_t>(box)] = FromQString(field->text());
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void RegisterNodeWorkForm() {
  RegisterWindow("frmKDRVNdWk", [] {
    // A second request brings the existing form forward instead of creating another.
    if (frmKDRVNdWk* form = frmKDRVNdWk::Loaded()) {
      ShowInFront(*form);
      return;
    }
    // Has no parent; WA_DeleteOnClose frees it.
    auto* form = new frmKDRVNdWk;
    ShowInFront(*form);
  });
  RegisterUnloader("frmKDRVNdWk", [] {
    StatusFlag = kTrue;
    // Calls done directly, not reject(), because Cancel would set StatusFlag to kFalse and
    // AnswerKey to Esc.
    if (frmKDRVNdWk* form = frmKDRVNdWk::Loaded()) form->done(QDialog::Rejected);
  });
}

}  // namespace zodada
