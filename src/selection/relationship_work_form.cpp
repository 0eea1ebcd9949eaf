/*
 * Shows the dialog in which the user chooses the type, file, base person and search rules of a
 * relationship work file, creates the file and sees its statistics. The decisions are made in
 * state_; the widgets only pass edits and focus changes into it, and CopyOut brings the result
 * back to the screen. BUILD runs the whole cycle: it constructs the form, lets Prepare fill it,
 * executes it and returns StatusFlag, AnswerKey and the chosen type. While copying_ is set,
 * changes made by CopyOut are not taken for user input.
 */
#include "selection/relationship_work_form.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/fixed_text.h"
#include "core/masked_keys.h"
#include "core/shared_state.h"
#include "entry/main_window_model.h"
#include "entry/name_list.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_controls.h"
#include "entry/masked_field_widget.h"
#include "platform/qt_screen.h"
#include "platform/qt_user_seam.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmRELW";
// Positions and sizes are in twips, 1440 to the inch; at 96 pixels per inch 5700 twips are 380
// pixels.
constexpr int kWidth = 5700, kHeight = 5400;
// The form constructed last, or null. The unloader reaches the open dialog through it.
frmKDRVRelW* loaded = nullptr;

// `index` is both the slot in the widget array and the number in the object name, so the order of
// the table rows does not matter.
struct Place {
  int index, left, top, width;
  const char* caption;
};

constexpr Place kLabels[] = {
    {0, 120, 165, 800, "Type:"},          {1, 120, 570, 800, "File:"},
    {2, 120, 975, 800, "Base ID:"},        {3, 120, 1440, 1500, "Search Rules:"},
    {4, 300, 1830, 1300, "Ancestors:"},    {5, 1600, 1830, 700, "Max GL:"},
    {6, 300, 2235, 1300, "Descendants:"},  {7, 1600, 2235, 700, "Max GL:"},
    {8, 300, 2640, 1100, "Order:"},        {9, 120, 3120, 1500, "Statistics:"},
    {10, 300, 3510, 1300, "Ancestors:"},   {11, 1600, 3510, 700, "Hi GL:"},
    {12, 3000, 3510, 800, "Number:"},      {13, 300, 3915, 1300, "Descendants:"},
    {14, 1600, 3915, 700, "Hi GL:"},       {15, 3000, 3915, 800, "Number:"},
    {16, 3000, 4320, 800, "Total:"},
};

// WFValue(1) to (10): left, top, width.
constexpr Place kValues[] = {
    {1, 1000, 525, 1800, ""},  {2, 1000, 930, 800, ""},   {3, 2280, 930, 3240, ""},
    {4, 2320, 1785, 650, ""},  {5, 2320, 2190, 650, ""},  {6, 2320, 3465, 650, ""},
    {7, 3850, 3465, 900, ""},  {8, 2320, 3870, 650, ""},  {9, 3850, 3870, 900, ""},
    {10, 3850, 4275, 900, ""},
};

// The position in this list is what state_.list stores, so reordering the words would change the
// meaning of a choice.
const char* const kLines[] = {"All Lines", "Male Only", "Female Only"};

// Anything other than 1 or 2 counts as a relative file.
const char* KindWord(int16_t workType) {
  return workType == 1 ? "ANCESTOR" : workType == 2 ? "DESCENDANT" : "RELATIVE";
}

}  // namespace

frmKDRVRelW* frmKDRVRelW::Loaded() { return loaded; }

frmKDRVRelW::frmKDRVRelW(QWidget* parent) : QDialog(parent) {
  setObjectName("frmKDRVRelW");
  setWindowTitle("KDRVRELW - Relationship Work File");
  setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
  setModal(true);
  for (const Place& p : kLabels) {
    // A reference to the array slot, so the assignment below fills the member itself.
    QLabel*& label = WFLabel[static_cast<size_t>(p.index)];
    label = new QLabel(p.caption, this);
    label->setObjectName(QString("WFLabel(%1)").arg(p.index));
    PlaceTwips(*label, p.left, p.top, p.width, 255);
  }
  cboWFType = new QComboBox(this);
  cboWFType->setObjectName("cboWFType");
  cboWFType->addItems({"Ancestor", "Descendant", "Relative"});
  PlaceTwips(*cboWFType, 1000, 120, 1800, 315);
  for (const Place& p : kValues) {
    QLineEdit*& field = WFValue[static_cast<size_t>(p.index)];
    field = new QLineEdit(this);
    field->setObjectName(QString("WFValue(%1)").arg(p.index));
    PlaceTwips(*field, p.left, p.top, p.width, 315);
    // Field 3 and the statistics 6 to 10 are output only: they take no focus and get no event
    // filter. Fields 1, 2, 4 and 5 can be edited.
    if (p.index == 3 || p.index >= 6) {
      field->setReadOnly(true);
      field->setFocusPolicy(Qt::NoFocus);
    } else {
      field->installEventFilter(this);
      const int index = p.index;
      // textEdited fires for typing but not for setText, so CopyOut does not come back through
      // this handler.
      connect(field, &QLineEdit::textEdited, this, [this, index](const QString& text) {
        state_.FieldChanged(index, FromQString(text));
      });
    }
  }
  WFValue[1]->setMaxLength(12);
  // Five digits are enough for the largest int16_t, 32767, but 99999 fits as well, so the length
  // is no range check.
  WFValue[2]->setMaxLength(5);
  WFValue[4]->setMaxLength(5);
  WFValue[5]->setMaxLength(5);
  cmdBROWSE = new QPushButton("Browse", this);
  cmdBROWSE->setObjectName("cmdBROWSE");
  PlaceTwips(*cmdBROWSE, 2900, 525, 900, 315);
  cmdLIST = new QPushButton("<", this);
  cmdLIST->setObjectName("cmdLIST");
  PlaceTwips(*cmdLIST, 1850, 930, 360, 315);
  for (int i = 0; i < 4; ++i) {
    cboValue[static_cast<size_t>(i)] = new QComboBox(this);
    cboValue[static_cast<size_t>(i)]->setObjectName(QString("cboValue(%1)").arg(i));
    cboValue[static_cast<size_t>(i)]->installEventFilter(this);
  }
  for (int i = 0; i < 2; ++i) {
    for (const char* line : kLines) cboValue[static_cast<size_t>(i)]->addItem(line);
    // The step of 405 puts the two lists at 1785 and 2190, level with the Max GL fields 4 and 5.
    PlaceTwips(*cboValue[static_cast<size_t>(i)], 3050, 1785 + 405 * i, 1800, 315);
  }
  cboValue[2]->addItems({" ", "Generations", "Family"});
  PlaceTwips(*cboValue[2], 1450, 2595, 1450, 315);
  Label1 = new QLabel("Adoptions?", this);
  Label1->setObjectName("Label1");
  PlaceTwips(*Label1, 3050, 2640, 1000, 255);
  cboValue[3]->addItems({"No", "Yes"});
  PlaceTwips(*cboValue[3], 4100, 2595, 750, 315);
  cmdCREATE = new QPushButton("Create File", this);
  cmdCREATE->setObjectName("cmdCREATE");
  PlaceTwips(*cmdCREATE, 300, 4800, 1400, 375);
  cmdOKAY = new QPushButton("OKAY", this);
  cmdOKAY->setObjectName("cmdOKAY");
  cmdOKAY->setDefault(true);
  PlaceTwips(*cmdOKAY, 2150, 4800, 1400, 375);
  cmdCANCEL = new QPushButton("Cancel", this);
  cmdCANCEL->setObjectName("cmdCANCEL");
  PlaceTwips(*cmdCANCEL, 4000, 4800, 1400, 375);
  // Each call links just one pair, so the calls must stay in chain order; a new control has to be
  // put between both of its neighbours.
  setTabOrder(cboWFType, WFValue[1]);
  setTabOrder(WFValue[1], cmdBROWSE);
  setTabOrder(cmdBROWSE, WFValue[2]);
  setTabOrder(WFValue[2], cmdLIST);
  setTabOrder(cmdLIST, WFValue[4]);
  setTabOrder(WFValue[4], cboValue[0]);
  setTabOrder(cboValue[0], WFValue[5]);
  setTabOrder(WFValue[5], cboValue[1]);
  setTabOrder(cboValue[1], cboValue[2]);
  setTabOrder(cboValue[2], cboValue[3]);
  setTabOrder(cboValue[3], cmdCREATE);
  setTabOrder(cmdCREATE, cmdOKAY);
  setTabOrder(cmdOKAY, cmdCANCEL);

  // activated is sent only for a choice by the user, so setting the index in CopyOut does not
  // choose the type again. List index 0 is work type 1.
  connect(cboWFType, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    state_.ChooseType(static_cast<int16_t>(index + 1));
    CopyOut();
  });
  // Connected after the lists are filled, because adding the first item moves the index from -1 to
  // 0 and would already signal a change. This signal also fires for changes by the program, hence
  // the copying_ test.
  for (int i = 0; i < 4; ++i)
    connect(cboValue[static_cast<size_t>(i)], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, i](int index) {
              if (!copying_) state_.list[static_cast<size_t>(i)] = index;
            });
  connect(cmdLIST, &QPushButton::clicked, this, [this] {
    int16_t id = 0;
    SelectName(id);
    // Esc in the name list keeps the base person as it was.
    if (AnswerKey == kKeyEsc) return;
    state_.BasePicked(id);
    CopyOut();
  });
  connect(cmdBROWSE, &QPushButton::clicked, this, [this] {
    ModalResult r = User().RunModal({"frmKDRVFile.LOCATE", {KindWord(state_.workType), "FULL"}});
    AnswerKey = r.key;
    if (r.key == kKeyEsc || r.status == 0) return;
    // Types 1 to 3 use slots 5 to 7 of FileNames, the same ones RelationshipWorkSlot returns.
    state_.FileBrowsed(FileNames[static_cast<size_t>(state_.workType + 4)]);
    CopyOut();
  });
  connect(cmdCREATE, &QPushButton::clicked, this, [this] {
    // Override cursors are stacked, so this call needs exactly one matching restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    state_.CreateFile();
    QApplication::restoreOverrideCursor();
    CopyOut();
  });
  connect(cmdOKAY, &QPushButton::clicked, this, [this] {
    // CopyOut runs even when the form stays open, so whatever Okay changed in state_ becomes
    // visible.
    const bool close = state_.Okay();
    CopyOut();
    if (close) Finish();
  });
  connect(cmdCANCEL, &QPushButton::clicked, this, [this] {
    const bool close = state_.Cancel();
    CopyOut();
    if (close) Finish();
  });
  state_.refresh = [this] {
    ShowStats();
    // Lets the new numbers be painted while a long build holds the event loop. User input is kept
    // back, so a second click on Create File cannot start another build inside the first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };

  loaded = this;
  SetFormLoaded(1, 1, true);
  PlaceForm();
}

frmKDRVRelW::~frmKDRVRelW() {
  // If a newer form has taken over `loaded`, this one must not clear the pointer or mark the form
  // as unloaded.
  if (loaded == this) {
    loaded = nullptr;
    SetFormLoaded(1, 1, false);
    SaveWindowPlace(*this, kSection);
  }
}

void frmKDRVRelW::PlaceForm() {
  int top = 1440, left = 1440;
  // Without a saved position the form goes below the main window's top and is centred on its
  // width: a main window at left 3000 and 9000 wide gives 3000 + (9000 - 5700) / 2 = 4650. These
  // values then serve as defaults for the saved ones.
  if (Settings().GetNumber(kAppName, kSection, "TOP", 0) == 0) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != "mnuKDRVMain") continue;
      top = TopTwips(*w) + 1885;
      left = std::max(1, LeftTwips(*w) + (WidthTwips(*w) - kWidth) / 2);
    }
  }
  top = Settings().GetNumber(kAppName, kSection, "Top", top);
  left = Settings().GetNumber(kAppName, kSection, "Left", left);
  MoveTwips(*this, left, top);
}

// Must run before exec(), since Build sets up state_ and CopyOut puts it into the widgets.
// MainWindowRefresh may be empty, so it is tested first.
void frmKDRVRelW::Prepare(int16_t& X) {
  state_.Build(X);
  CopyOut();
  if (MainWindowRefresh) MainWindowRefresh();
}

// Touches the five statistics only, so it can run during a build without replacing what stands in
// the input fields.
void frmKDRVRelW::ShowStats() {
  for (int i = 6; i <= 10; ++i) WFValue[static_cast<size_t>(i)]->setText(ToQString(state_.value[static_cast<size_t>(i)]));
}

void frmKDRVRelW::CopyOut() {
  // Covers the enabling below too: disabling the field that has the focus sends a FocusOut, which
  // eventFilter must not treat as the user leaving it.
  copying_ = true;
  cboWFType->setCurrentIndex(state_.workType - 1);
  cboWFType->setEnabled(state_.typeListEnabled);
  for (int i = 1; i <= 10; ++i) {
    QLineEdit* field = WFValue[static_cast<size_t>(i)];
    const QString text = ToQString(state_.value[static_cast<size_t>(i)]);
    // setText moves the cursor to the end and drops the selection, so it is called only when the
    // text differs.
    if (field->text() != text) field->setText(text);
  }
  for (int i = 0; i < 4; ++i) cboValue[static_cast<size_t>(i)]->setCurrentIndex(state_.list[static_cast<size_t>(i)]);
  WFValue[4]->setEnabled(state_.ancestorRulesEnabled);
  cboValue[0]->setEnabled(state_.ancestorRulesEnabled);
  WFValue[5]->setEnabled(state_.descendantRulesEnabled);
  cboValue[1]->setEnabled(state_.descendantRulesEnabled);
  cboValue[2]->setEnabled(state_.orderEnabled);
  copying_ = false;
}

void frmKDRVRelW::CopyListsIn() {
  for (int i = 0; i < 4; ++i) state_.list[static_cast<size_t>(i)] = cboValue[static_cast<size_t>(i)]->currentIndex();
}

void frmKDRVRelW::Finish() {
  // The dialog code follows StatusFlag, which therefore has to be final before this call.
  done(StatusFlag == kTrue ? QDialog::Accepted : QDialog::Rejected);
}

// Esc and the window's close button arrive here, and both take the Cancel button's path. Finish
// calls done() directly, so this does not call itself again.
void frmKDRVRelW::reject() { cmdCANCEL->click(); }

int frmKDRVRelW::FieldIndex(QObject* watched) const {
  for (int i = 1; i <= 5; ++i)
    if (WFValue[static_cast<size_t>(i)] == watched) return i;
  // 0 can mean "no field" because the fields count from 1; ListIndex needs -1, as its lists start
  // at 0.
  return 0;
}

int frmKDRVRelW::ListIndex(QObject* watched) const {
  for (int i = 0; i < 4; ++i)
    if (cboValue[static_cast<size_t>(i)] == watched) return i;
  return -1;
}

bool frmKDRVRelW::eventFilter(QObject* watched, QEvent* event) {
  if (copying_) return QDialog::eventFilter(watched, event);
  const int list = ListIndex(watched);
  if (list >= 0) {
    if (event->type() == QEvent::FocusIn) state_.ListFocused(list);
    if (event->type() == QEvent::FocusOut) {
      // The lists are copied into state_ first, so ListLeft works with what the screen shows.
      CopyListsIn();
      state_.ListLeft(list);
    }
    return QDialog::eventFilter(watched, event);
  }
  const int index = FieldIndex(watched);
  if (index == 0) return QDialog::eventFilter(watched, event);
  QLineEdit* field = WFValue[static_cast<size_t>(index)];
  switch (event->type()) {
    case QEvent::FocusIn:
      state_.FieldFocused(index, FromQString(field->text()));
      SelectOnFocus(*field, event, [field] { field->selectAll(); });
      break;
    // Returning true keeps the click from QLineEdit, which would otherwise place the cursor and
    // drop the selection.
    case QEvent::MouseButtonPress:
      // Base and Max GL are numbers: a click into them selects the number.
      if ((index == 2 || index == 4 || index == 5) && SelectNumberField(*field, *event, [field] { field->selectAll(); }))
        return true;
      break;
    case QEvent::FocusOut:
      // The order matters: the text goes into state_, FieldLeft works on it, and CopyOut then
      // shows the outcome.
      state_.value[static_cast<size_t>(index)] = FromQString(field->text());
      state_.FieldLeft(index);
      CopyOut();
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Base and Max GL take digits only; the file name's letters are upper case.
      if (index == 2 || index == 4 || index == 5) {
        if (MaskedFieldKey(*field, *key, kFieldDigits)) {
          // A key handled here never reaches QLineEdit, so its textEdited signal does not come and
          // the change has to be reported by hand.
          state_.FieldChanged(index, FromQString(field->text()));
          return true;
        }
      } else if (TypeUpperCase(*field, *key)) {
        state_.FieldChanged(index, FromQString(field->text()));
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

ModalResult frmKDRVRelW::BUILD(int16_t& X) {
  frmKDRVRelW form;
  form.Prepare(X);
  form.exec();
  // The user may have changed the type in the dialog, so the caller's X is replaced even after
  // Cancel.
  X = form.state_.workType;
  return ModalResult{StatusFlag, AnswerKey, "", {std::to_string(X)}};
}

void RegisterRelationshipWorkForm() {
  RegisterModal("frmKDRVRelW.BUILD", [](const ModalRequest& r) {
    // A missing argument means type 0. One that is given must start with a decimal number, as stoi
    // throws otherwise.
    int16_t X = r.args.empty() ? int16_t{0} : static_cast<int16_t>(std::stoi(r.args[0]));
    return frmKDRVRelW::BUILD(X);
  });
  RegisterUnloader("frmKDRVRelW", [] {
    StatusFlag = kTrue;
    // Closes with done(), not reject(), so state_.Cancel() is not asked and cannot keep the form
    // open.
    if (frmKDRVRelW* form = frmKDRVRelW::Loaded()) form->done(QDialog::Rejected);
  });
}

}  // namespace zodada
