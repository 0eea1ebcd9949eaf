/*
 * Builds the selection window and carries texts and ticks between its controls and the
 * SelectionFormState in state_. A handler that needs what the user typed copies the controls in,
 * calls a state method, and copies the state back out, so the state decides captions, visibility
 * and window height. While CopyOut writes, copying_ is raised so that the scroll bar and field
 * handlers don't take those writes for user input. Construction also disables a visible calling
 * form, records this one as loaded and closes the family files; Unload hands control back a single
 * time, whichever way the window goes away.
 */
#include "selection/selection_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/calendar.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/masked_keys.h"
#include "core/messages.h"
#include "core/person_texts.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "entry/main_window_model.h"
#include "entry/name_list.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "entry/masked_field_widget.h"
#include "platform/qt_screen.h"
#include "platform/qt_user_seam.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "selection/select_file_operations.h"
#include "core/selection.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmSLCT";
constexpr int kWidth = 7800;
// The form now open, modeless or modal, since the constructor sets it. Unload clears it if it
// still points to the form being unloaded.
frmKDRVSlct* loaded = nullptr;

// The rule fields in the rule frame: index, left, top, width.
struct FieldPlace {
  int index, left, top, width;
};
// Places are in twips. The index picks the txtRule slot, while the order of the rows is the order
// of creation and so Qt's default tab order. Each index from 0 to 20 must appear, because CopyIn
// and CopyOut use all 21 pointers without a null test.
constexpr FieldPlace kFields[] = {
    {0, 120, 240, 650},    {1, 1950, 240, 650},   {2, 3450, 240, 330},   {3, 4150, 240, 330},
    {4, 4850, 240, 330},   {5, 1350, 645, 3830},  {6, 1350, 1050, 2600}, {7, 120, 1455, 1300},
    {8, 3150, 1455, 1300}, {9, 4550, 1455, 330},  {10, 1350, 1860, 3830}, {11, 120, 2265, 1300},
    {12, 3150, 2265, 1300}, {13, 4550, 2265, 330}, {14, 1350, 2670, 3830}, {15, 7050, 240, 330},
    {16, 7050, 645, 330},  {17, 7050, 1050, 330}, {18, 7050, 1455, 330}, {19, 7050, 1860, 330},
    {20, 7050, 2265, 330},
};
struct LabelPlace {
  int index, left, top, width;
  const char* caption;
};
constexpr LabelPlace kLabels[] = {
    {0, 820, 270, 1100, "<= RID <="},     {1, 2700, 270, 720, "Gender:"},
    {2, 3850, 270, 280, "F: "},           {3, 4550, 270, 280, "M:"},
    {4, 120, 675, 1200, "Given Name:"},   {5, 120, 1080, 1200, "Surname:"},
    {6, 1450, 1485, 1680, " <= Birth Date <="}, {7, 120, 1890, 1200, "Birth Place:"},
    {8, 1450, 2295, 1680, "<= Death Date <="}, {9, 120, 2700, 1200, "Death Place:"},
    {10, 560, 3135, 400, "  of"},         {11, 5350, 270, 1650, "Married  Y/N/C"},
    {12, 5350, 675, 1650, "Children  Y/N"}, {13, 5350, 1080, 1650, "Residence  Y/N/C"},
    {14, 5350, 1485, 1650, "Comments  Y/N"}, {15, 5350, 1890, 1650, "Events    (Y/N)"},
    {16, 5350, 2295, 1650, "Changed (Y/N/A)"},
};
// The position is the bit: box i stands for 2 << i in rules.secondSelect, so reordering these
// captions changes what a tick means.
const char* const kChecks[] = {"Parents", "Siblings", "Children ", "Spouse ", "Parent of Spouse",
                               "(Latest) Spouse of Child"};
// Runs parallel to the button captions in the constructor: cmdFILE(i) sends entry i. "LOAD" is not
// here because the base set list sends it.
const char* const kFileOps[] = {"MERG", "EXCL", "AND", "SAVE"};

// Hidden windows are found too, so a caller that needs a visible one must test that itself. Gives
// null when no top-level window has the name.
QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

// Guards both LoadMessages and ReleaseMessages for "LIST". The two calls must stay under the same
// test, or the messages would be released without having been loaded here.
bool OwnProgramIsList() { return Mid(RunState.currentProgramId, 4, 4) == "LIST"; }

}  // namespace

frmKDRVSlct* frmKDRVSlct::Loaded() { return loaded; }

// The returned form deletes itself when closed, so a caller must not keep the pointer past that;
// Loaded() gives the current one or null.
frmKDRVSlct* frmKDRVSlct::Load() {
  if (loaded) {
    ShowInFront(*loaded);
    return loaded;
  }
  auto* form = new frmKDRVSlct();
  form->setAttribute(Qt::WA_DeleteOnClose);
  ShowInFront(*form);
  return form;
}

frmKDRVSlct::frmKDRVSlct(QWidget* parent) : QDialog(parent) {
  setObjectName("frmKDRVSlct");
  setWindowTitle("KDRVSLCT - Select Records to Process");
  lblBase = new QLabel("Base Set:", this);
  lblBase->setObjectName("lblBase");
  PlaceTwips(*lblBase, 120, 165, 900, 255);
  cboBaseType = new QComboBox(this);
  cboBaseType->setObjectName("cboBaseType");
  cboBaseType->addItems({"Full File", "Ancestor Wrk", "Descendant Wrk", "Relative Wrk", "Select File"});
  PlaceTwips(*cboBaseType, 1050, 120, 1800, 315);
  Counters = new QFrame(this);
  Counters->setObjectName("Counters");
  Counters->setFrameShape(QFrame::StyledPanel);
  PlaceTwips(*Counters, 3050, 60, 3150, 435);
  const char* counts[] = {"Primary:", "Secondary:"};
  for (int i = 0; i < 2; ++i) {
    lblCount[static_cast<size_t>(i)] = new QLabel(counts[i], Counters);
    lblCount[static_cast<size_t>(i)]->setObjectName(QString("lblCount(%1)").arg(i));
    // The second label is wider than the first, hence the uneven steps: label 0 spans 60 to 860
    // and its box starts at 860, label 1 spans 1510 to 2510 and its box starts at 2510.
    PlaceTwips(*lblCount[static_cast<size_t>(i)], 60 + 1450 * i, 105, 800 + 200 * i, 255);
    txtCount[static_cast<size_t>(i)] = new QLineEdit(Counters);
    txtCount[static_cast<size_t>(i)]->setObjectName(QString("txtCount(%1)").arg(i));
    txtCount[static_cast<size_t>(i)]->setReadOnly(true);
    txtCount[static_cast<size_t>(i)]->setFocusPolicy(Qt::NoFocus);
    txtCount[static_cast<size_t>(i)]->setAlignment(Qt::AlignRight);
    PlaceTwips(*txtCount[static_cast<size_t>(i)], 860 + 1650 * i, 60, 600, 315);
  }
  cmdCancel = new QPushButton("Return", this);
  cmdCancel->setObjectName("cmdCancel");
  PlaceTwips(*cmdCancel, 6300, 120, 1400, 375);
  const char* files[] = {"Merge File", "Exclude File", "AND", "Save Results"};
  for (int i = 0; i < 4; ++i) {
    cmdFILE[static_cast<size_t>(i)] = new QPushButton(files[i], this);
    cmdFILE[static_cast<size_t>(i)]->setObjectName(QString("cmdFILE(%1)").arg(i));
    PlaceTwips(*cmdFILE[static_cast<size_t>(i)], 120 + 1560 * i, 600, 1440, 375);
  }
  const char* rules[] = {"Search", "2nd Select", "List"};
  for (int i = 0; i < 3; ++i) {
    cmdRule[static_cast<size_t>(i)] = new QPushButton(rules[i], this);
    cmdRule[static_cast<size_t>(i)]->setObjectName(QString("cmdRule(%1)").arg(i));
    PlaceTwips(*cmdRule[static_cast<size_t>(i)], 120 + 1560 * i, 1080, 1440, 375);
  }

  SearchRule = new QFrame(this);
  SearchRule->setObjectName("SearchRule");
  SearchRule->setFrameShape(QFrame::StyledPanel);
  PlaceTwips(*SearchRule, 60, 1560, 7620, 3540);
  for (const FieldPlace& p : kFields) {
    QLineEdit*& f = txtRule[static_cast<size_t>(p.index)];
    f = new QLineEdit(SearchRule);
    f->setObjectName(QString("txtRule(%1)").arg(p.index));
    f->setMaxLength(SelectionFormState::FieldWidth(p.index));
    PlaceTwips(*f, p.left, p.top, p.width, 315);
    // Routes focus, clicks and keys of the rule fields through eventFilter, which applies the
    // input class of each.
    f->installEventFilter(this);
  }
  for (const LabelPlace& p : kLabels) {
    QLabel*& l = lblRule[static_cast<size_t>(p.index)];
    l = new QLabel(p.caption, SearchRule);
    l->setObjectName(QString("lblRule(%1)").arg(p.index));
    PlaceTwips(*l, p.left, p.top, p.width, 255);
  }
  for (int i = 0; i < 2; ++i) {
    txtRulenum[static_cast<size_t>(i)] = new QLineEdit(SearchRule);
    txtRulenum[static_cast<size_t>(i)]->setObjectName(QString("txtRulenum(%1)").arg(i));
    txtRulenum[static_cast<size_t>(i)]->setReadOnly(true);
    txtRulenum[static_cast<size_t>(i)]->setFocusPolicy(Qt::NoFocus);
    PlaceTwips(*txtRulenum[static_cast<size_t>(i)], 120 + 860 * i, 3090, 420, 315);
  }
  nxtRULE = new QScrollBar(Qt::Horizontal, SearchRule);
  nxtRULE->setObjectName("nxtRULE");
  // Raising the minimum to 1 moves the bar from its initial 0 and emits valueChanged. The handler
  // is connected further down, so no rule move results.
  nxtRULE->setRange(1, kMaxRules);
  nxtRULE->setPageStep(1);
  PlaceTwips(*nxtRULE, 1500, 3120, 3000, 255);
  const char* changes[] = {"C", "H", "R"};
  for (int i = 0; i < 3; ++i) {
    cmdRCHG[static_cast<size_t>(i)] = new QPushButton(changes[i], SearchRule);
    cmdRCHG[static_cast<size_t>(i)]->setObjectName(QString("cmdRCHG(%1)").arg(i));
    PlaceTwips(*cmdRCHG[static_cast<size_t>(i)], 4800 + 480 * i, 3060, 420, 375);
  }

  SecondSelect = new QFrame(this);
  SecondSelect->setObjectName("SecondSelect");
  SecondSelect->setFrameShape(QFrame::StyledPanel);
  // Shares its place with SearchRule. ChangeEnable shows at most one of the two frames, so they
  // don't cover each other.
  PlaceTwips(*SecondSelect, 60, 1560, 7620, 1320);
  lbl2ndSelect = new QLabel("Secondary Selections:", SecondSelect);
  lbl2ndSelect->setObjectName("lbl2ndSelect");
  PlaceTwips(*lbl2ndSelect, 120, 120, 2400, 255);
  txt2ndSelect = new QLabel("Adds the ticked relatives of every selected person as secondary selections.",
                            SecondSelect);
  txt2ndSelect->setObjectName("txt2ndSelect");
  txt2ndSelect->setWordWrap(true);
  PlaceTwips(*txt2ndSelect, 120, 420, 2700, 780);
  for (int i = 0; i < 6; ++i) {
    chk2ndSelect[static_cast<size_t>(i)] = new QCheckBox(kChecks[i], SecondSelect);
    chk2ndSelect[static_cast<size_t>(i)]->setObjectName(QString("chk2ndSelect(%1)").arg(i));
    // Two columns of three: box 4 has column 1 and row 1, so it lies at left 5300, top 510.
    PlaceTwips(*chk2ndSelect[static_cast<size_t>(i)], 3000 + 2300 * (i / 3), 120 + 390 * (i % 3), 2250, 315);
  }

  // The activated signal comes from a user's choice and not from setCurrentIndex. Entry 4 loads a
  // select file and 0 to 3 build a selection from that base. The extra entry 5, "Search Result",
  // changes nothing. CopyOut then sets the list again from the shared selection variables.
  connect(cboBaseType, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
    if (!cboBaseType->isEnabled() || copying_) return;
    if (index == 4) SelectFILE("LOAD", state_.rules);
    else if (index < 4) BuildSelection(static_cast<int16_t>(index));  // the search result stays
    ShowStats();
    CopyOut();
  });
  for (int i = 0; i < 4; ++i)
    connect(cmdFILE[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      SelectFILE(kFileOps[i], state_.rules);
      QApplication::restoreOverrideCursor();
      ShowStats();
      // SelectFILE takes the rules by reference and may change them, so the field texts are made
      // anew from the current rule before they go to the controls.
      state_.ShowRule(state_.currentRule);
      CopyOut();
    });
  // One button with three jobs, chosen by mode: open rule entry, apply the rules, or add the
  // secondary selections. CopyIn comes first because ApplyRules reads the field texts and
  // AddSelections reads the ticks. A refused date leaves mode 3 on, so the rule frame is still
  // visible when AskRefusedDate sets the focus after CopyOut.
  connect(cmdRule[0], &QPushButton::clicked, this, [this] {
    CopyIn();
    if (state_.mode == 0) {
      state_.EnterRuleMode();
      CopyOut();
      txtRule[0]->setFocus();
      return;
    }
    if (state_.mode == 3) state_.ApplyRules();
    else if (state_.mode == 4) state_.AddSelections();
    ShowStats();
    CopyOut();
    AskRefusedDate();
  });
  // No CopyIn is needed: EnterSecondSelect sets the ticks from rules.secondSelect and replaces
  // whatever the boxes held.
  connect(cmdRule[1], &QPushButton::clicked, this, [this] {
    state_.EnterSecondSelect();
    CopyOut();
    chk2ndSelect[0]->setFocus();
  });
  connect(cmdRule[2], &QPushButton::clicked, this, [this] {
    int16_t opt = -1;
    ShowNames(opt);
    ShowStats();
  });
  // In an entry mode this leaves that mode and the window stays open; in mode 0 it ends the form.
  // Hiding a dialog also ends its exec(), which is how the modal use returns. That modal form is a
  // local variable without WA_DeleteOnClose, so deleteLater must not run for it.
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    if (state_.mode != 0) {
      state_.Cancel();
      CopyOut();
      return;
    }
    Unload();
    hide();
    if (testAttribute(Qt::WA_DeleteOnClose)) deleteLater();
  });
  // Puts the blank rule's texts in the fields. The rule being edited keeps its values until the
  // fields are stored.
  connect(cmdRCHG[0], &QPushButton::clicked, this, [this] {
    state_.ClearFields();
    CopyOut();
  });
  connect(cmdRCHG[1], &QPushButton::clicked, this, [this] {
    CopyIn();
    state_.HoldFields();
  });
  connect(cmdRCHG[2], &QPushButton::clicked, this, [this] {
    state_.RecallFields();
    CopyOut();
  });
  // Setting the maximum or value in CopyOut emits this signal too, hence the copying_ test.
  // MoveRule may stop at a lower rule, or stay where it is when a date is refused; CopyOut then
  // moves the bar to the rule really shown.
  connect(nxtRULE, &QScrollBar::valueChanged, this, [this](int value) {
    if (copying_ || !nxtRULE->isEnabled()) return;
    CopyIn();
    state_.MoveRule(value);
    CopyOut();
    AskRefusedDate();
  });

  // Form Load.
  for (const char* name : {"frmKDRVSpse", "frmKDRVUPDT", "frmKDRVRPgm"}) {
    // Stops at the first visible caller, so at most one form is disabled; disabled_ keeps it for
    // Unload.
    QWidget* w = TopLevel(name);
    if (w && w->isVisible()) {
      w->setEnabled(false);
      disabled_ = w;
      break;
    }
  }
  loaded = this;
  SetFormLoaded(1, 16, true);
  int top = 1440, left = 1440;
  // When the settings give 0 for the top, the fallback place follows the main window: with that at
  // 1000, 1000 twips it becomes top 2960, left 2815. The max keeps left at 1 or more when the main
  // window is partly off the screen.
  if (Settings().GetNumber(kAppName, kSection, "TOP", 0) == 0) {
    if (QWidget* main = TopLevel("mnuKDRVMain")) {
      top = TopTwips(*main) + 1960;
      left = std::max(1, LeftTwips(*main) + 1815);
    }
  }
  MoveTwips(*this, Settings().GetNumber(kAppName, kSection, "Left", left),
            Settings().GetNumber(kAppName, kSection, "Top", top));
  // Unload opens these again for writing when it goes back to frmKDRVSpse or frmKDRVUPDT.
  CloseFamilyFiles();
  InitDateFormats(JulianCalendar, -1);
  if (!OwnProgramIsList()) LoadMessages("LIST");
  ShowStats();
  // Must come before CopyOut, which would otherwise show the empty texts of a new state instead of
  // the blank rule 1.
  state_.Load();
  CopyOut();
}

// Covers a form that is destroyed without a close event, such as the modal one after Return. If
// Unload has already run, unloaded_ turns this into a no-op.
frmKDRVSlct::~frmKDRVSlct() { Unload(); }

// The close box unloads the form at once (the base class would route it through reject).
void frmKDRVSlct::closeEvent(QCloseEvent* event) {
  // Unlike Esc, this ends the form even in an entry mode, without going through the state's
  // Cancel.
  Unload();
  event->accept();
}

// QDialog sends Esc here. Going through the button means Esc in an entry mode cancels that mode
// first, and a second Esc closes the form.
void frmKDRVSlct::reject() { cmdCancel->click(); }

// Clears the loaded marks, saves the window's place, then decides who gets control back. The marks
// go first so that MainWindowRefresh at the end runs with this form already counted as gone.
void frmKDRVSlct::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  if (!OwnProgramIsList()) ReleaseMessages("LIST");
  if (loaded == this) loaded = nullptr;
  SetFormLoaded(1, 16, false);
  SaveWindowPlace(*this, kSection);
  // frmKDRVSpse goes before frmKDRVUPDT, and both get the family files opened for writing. If
  // neither is found, the files are closed and frmKDRVRPgm is tried. A loaded flag alone is not
  // enough: without its window, back stays null.
  QWidget* back = nullptr;
  if (FormIsLoaded(2, 64)) back = TopLevel("frmKDRVSpse");
  else if (FormIsLoaded(2, 32)) back = TopLevel("frmKDRVUPDT");
  if (back) {
    OpenFamilyFiles("WRITE");
  } else {
    CloseFamilyFiles();
    if (FormIsLoaded(1, 2)) back = TopLevel("frmKDRVRPgm");
  }
  if (back) {
    back->setEnabled(true);
    back->activateWindow();
  } else if (disabled_ && TopLevel(disabled_->objectName().toStdString().c_str()) == disabled_) {
    disabled_->setEnabled(true);
  }
  if (MainWindowRefresh) MainWindowRefresh();
}

// The counts come from shared variables and not from state_, and CopyOut doesn't touch them, so
// this has to be called after any operation that changes the selection.
void frmKDRVSlct::ShowStats() {
  txtCount[0]->setText(ToQString(PadNumber(PrimaryCount, 6)));
  txtCount[1]->setText(ToQString(PadNumber(SecondaryCount, 6)));
  if (MainWindowRefresh) MainWindowRefresh();
}

void frmKDRVSlct::CopyIn() {
  for (int i = 0; i < SelectionFormState::kRuleFields; ++i)
    state_.field[static_cast<size_t>(i)] = FromQString(txtRule[static_cast<size_t>(i)]->text());
  for (int i = 0; i < 6; ++i) state_.checks[static_cast<size_t>(i)] = chk2ndSelect[static_cast<size_t>(i)]->isChecked();
}

// Writes the whole state to the controls, including what is enabled and visible, so a handler
// needs no further calls to bring the window up to date after a mode change.
void frmKDRVSlct::CopyOut() {
  copying_ = true;
  for (int i = 0; i < SelectionFormState::kRuleFields; ++i)
    txtRule[static_cast<size_t>(i)]->setText(ToQString(state_.field[static_cast<size_t>(i)]));
  txtRulenum[0]->setText(ToQString(state_.ruleNumber));
  txtRulenum[1]->setText(ToQString(state_.ruleCountText));
  for (int i = 0; i < 6; ++i) chk2ndSelect[static_cast<size_t>(i)]->setChecked(state_.checks[static_cast<size_t>(i)]);
  // The maximum goes before the value, because a scroll bar clamps setValue to its present range.
  nxtRULE->setMaximum(state_.scrollMax);
  nxtRULE->setValue(state_.scrollValue);
  nxtRULE->setEnabled(state_.mode == 3);
  cmdCancel->setText(ToQString(state_.cancelCaption));
  cmdCancel->setDefault(state_.cancelDefault);
  cmdRule[0]->setText(ToQString(state_.searchCaption));
  cmdRule[0]->setDefault(state_.searchDefault);
  cboBaseType->setEnabled(state_.baseAndFilesEnabled);
  for (QPushButton* b : cmdFILE) b->setEnabled(state_.baseAndFilesEnabled);
  cmdRule[1]->setEnabled(state_.secondAndListEnabled);
  cmdRule[2]->setEnabled(state_.secondAndListEnabled);
  SearchRule->setVisible(state_.ruleFrameVisible);
  SearchRule->setEnabled(state_.ruleFrameVisible);
  SecondSelect->setVisible(state_.secondFrameVisible);
  SecondSelect->setEnabled(state_.secondFrameVisible);
  if (state_.secondFrameVisible) PlaceTwips(*SecondSelect, 60, 1200 + 360, 7620, 1320);
  // The state's height fits the visible frame: 1750 twips with none, 2950 with the second-select
  // frame, 5200 with the rules.
  setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(state_.height));
  ShowBaseSet();
  copying_ = false;
}

// The base set is what the next search searches: after a search, its result.
void frmKDRVSlct::ShowBaseSet() {
  // The sixth entry exists just while SelectionSearched is set and then is the one shown, at index
  // 5. Otherwise the clamp keeps an unexpected SelectionBaseKind inside the list: 7 would show
  // entry 4.
  const bool searched = SelectionSearched;
  if (searched && cboBaseType->count() == kBaseSets) cboBaseType->addItem("Search Result");
  if (!searched && cboBaseType->count() > kBaseSets) cboBaseType->removeItem(kBaseSets);
  cboBaseType->setCurrentIndex(searched ? kBaseSets : std::clamp<int>(SelectionBaseKind, 0, kBaseSets - 1));
}

// A rule date that cannot be a date was told: its field is asked again.
void frmKDRVSlct::AskRefusedDate() {
  // A value of -1 means no date was refused. Selecting the whole text lets the next key replace
  // it.
  if (state_.refusedField < 0) return;
  QLineEdit* box = txtRule[static_cast<size_t>(state_.refusedField)];
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
}

int frmKDRVSlct::RuleIndex(QObject* watched) const {
  for (int i = 0; i < SelectionFormState::kRuleFields; ++i)
    if (txtRule[static_cast<size_t>(i)] == watched) return i;
  return -1;
}

// Focus events are passed on after the selection is arranged. A click that SelectOnClick handles
// stops here. For keys in fields other than free text, MaskedFieldKey's result decides whether the
// line edit still gets the key.
bool frmKDRVSlct::eventFilter(QObject* watched, QEvent* event) {
  const int index = RuleIndex(watched);
  if (index < 0 || copying_) return QDialog::eventFilter(watched, event);
  QLineEdit* field = txtRule[static_cast<size_t>(index)];
  const int16_t kind = SelectionFormState::InputClass(index);
  auto select = [field, kind] {
    if (kind == kFieldLetters) field->setSelection(0, 1);
    else field->selectAll();
  };
  if (event->type() == QEvent::FocusIn) {
    SelectOnFocus(*field, event, select);
  } else if (SelectOnClick(*field, *event, kind, select)) {
    return true;
  } else if (event->type() == QEvent::KeyPress && kind != kFieldFreeText) {
    return MaskedFieldKey(*field, *static_cast<QKeyEvent*>(event), kind);
  }
  return QDialog::eventFilter(watched, event);
}

// The modal variant keeps the form on the stack and blocks in exec(); its result is then read from
// the shared StatusFlag and AnswerKey. The unloader sets StatusFlag before close(), which runs
// closeEvent and so Unload.
void RegisterSelectionForm() {
  RegisterWindow("frmKDRVSlct", [] { frmKDRVSlct::Load(); });
  RegisterModal("frmKDRVSlct.Modal", [](const ModalRequest&) {
    frmKDRVSlct form;
    form.exec();
    return ModalResult{StatusFlag, AnswerKey, "", {}};
  });
  // The utility runner's Select opens the form modal and waits for it.
  RegisterWindow("frmKDRVSlct.ShowModal", [] { User().RunModal(ModalRequest{"frmKDRVSlct.Modal", {}}); });
  RegisterUnloader("frmKDRVSlct", [] {
    StatusFlag = kTrue;
    if (frmKDRVSlct* form = frmKDRVSlct::Loaded()) form->close();
  });
}

}  // namespace zodada
