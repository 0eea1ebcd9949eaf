/*
 * Builds the person form's window from Qt widgets and joins it to a PersonEditing object, which
 * decides what the form does. A button press goes through Run, which copies the widgets into the
 * logic, performs one step and copies the outcome back, and one shared flag keeps steps and the
 * events they cause from nesting. An event filter on the input boxes handles focus, clicks and
 * keys outside that round. The form exists at most once as the loaded one: it is published after
 * its files open and withdrawn while it closes. Registration at the end lets the rest of the
 * program open and close it by name and step through the name list.
 */
#include "entry/person_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <vector>

#include "platform/qt_controls.h"
#include "common/fixed_text.h"
#include "core/masked_keys.h"
#include "core/shared_state.h"
#include "common/user_seam.h"
#include "entry/name_list_window.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_keys.h"
#include "entry/masked_field_widget.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "platform/virtual_keys.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmUPDT";
constexpr int kFormWidth = 4950;
constexpr int kClientWidth = 4830;   // inside the fixed single border
// Subtracted from the logic's form heights to get the client height. The empty form has 1650 - 450
// = 1200 twips, exactly the menu and ID frames; the full one has 5250 - 450 = 4800, which ends
// where cmdFRAME does (4200 + 600).
constexpr int kBorderHeight = 450;   // caption and border of the designed heights
constexpr int kFrameHeight = 600;
constexpr int kRowHeight = 300;

// Set only once the files are open and cleared in closeEvent, so a non-null value means the form
// can take steps.
frmKDRVUPDT* loaded = nullptr;

// Rows are 325 twips apart and 300 high, leaving a gap of 25. Row 8 starts at 60 + 325 * 8 = 2660
// and ends at 2960, just inside the 3000 of NRFrame; one more row would need a taller frame.
int RowTop(int row) { return 60 + 325 * row; }

// One row of the layout table. Places and widths are in twips, relative to NRFrame. A limit above
// 0 is the number of characters the field accepts; 0 marks a field that is shown only, which also
// keeps it out of the Tab order.
struct FieldPlace {
  int index;
  const char* label;  // nullptr: no label of its own
  int labelLeft, row, left, width, limit;
};
// The person fields inside NRFrame: label, row and place of each NRValue.
constexpr FieldPlace kFieldPlaces[] = {
    {1, "ID=", 60, 0, 420, 600, 0},          {2, "RGL=", 1200, 0, 1650, 450, 0},
    {10, "Surname:", 60, 1, 1140, 2400, 20}, {11, "Use:", 3660, 1, 4140, 300, 1},
    {12, "Given Name:", 60, 2, 1140, 3600, 30},
    {13, "Birth DATE:", 60, 3, 1140, 1200, 10}, {14, nullptr, 0, 3, 2370, 240, 1},
    {15, "TIME:", 2700, 3, 3180, 660, 5},    {16, "Age:", 3900, 3, 4290, 450, 0},
    {17, "PLACE:", 60, 4, 1140, 3600, 41},
    {18, "Death DATE:", 60, 5, 1140, 1200, 10}, {19, nullptr, 0, 5, 2370, 240, 1},
    {20, "TIME:", 2700, 5, 3180, 660, 5},    {21, "PLACE:", 60, 6, 1140, 3600, 41},
    {22, "Father ID:", 60, 7, 1140, 750, 5}, {23, nullptr, 0, 7, 1920, 240, 1},
    {24, "Mother ID:", 2520, 7, 3420, 660, 5}, {25, nullptr, 0, 7, 4110, 240, 1},
    {26, "Sex:", 60, 8, 1140, 300, 1},
};

// Entry 0 is a filler, so that a caption has the same index as its button, 1 to 5.
const char* const kMenuCaptions[] = {"", "Add Name", "Search", "RELCalc", "Date Calc", "Return"};
const char* const kDesignedCaptions[] = {"", "Change", "Parents", "Children", "Spouse", "Other"};

QFrame* MakeFrame(QWidget* parent, const char* name, int top, int height) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  PlaceTwips(*frame, 0, top, kClientWidth, height);
  return frame;
}

// The entries of the name list window while it is loaded, in the order it shows them.
class ListBoxSteps : public NameListSteps {
 public:
  int Count() const override { return Box() != nullptr ? Box()->count() : 0; }
  int Selected() const override { return Box() != nullptr ? Box()->currentRow() : -1; }
  void Select(int index) override {
    if (Box() != nullptr) Box()->setCurrentRow(index);
  }
  // The person number is stored in the entry's user data, not read from its text. Without a list
  // window, or with an index outside the list, the result is 0.
  int16_t PersonAt(int index) const override {
    QListWidgetItem* item = Box() != nullptr ? Box()->item(index) : nullptr;
    return item != nullptr ? static_cast<int16_t>(item->data(Qt::UserRole).toInt()) : int16_t{0};
  }

 private:
  // Looked up again on each call instead of being kept, because the name list window can close
  // between two steps. Without it Count gives 0 and Selected gives -1, which the stepping logic
  // takes as an empty list.
  static QListWidget* Box() {
    frmKDRVList* list = frmKDRVList::Loaded();
    return list != nullptr ? list->findChild<QListWidget*>("lstBOX") : nullptr;
  }
};

}  // namespace

frmKDRVUPDT* frmKDRVUPDT::Loaded() { return loaded; }

frmKDRVUPDT::frmKDRVUPDT() : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVUPDT");
  setWindowTitle("KDRVUPDT - Update Family File Information");
  // Closing must not delete the form by itself; closeEvent does the teardown first and then asks
  // for deletion.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(WindowsFont("MS Sans Serif", 8.25));

  NRMNUframe = MakeFrame(this, "NRMNUframe", 0, kFrameHeight);
  BRIDFrame = MakeFrame(this, "BRIDFrame", 600, kFrameHeight);
  NRFrame = MakeFrame(this, "NRFrame", 1200, 3000);
  cmdFRAME = MakeFrame(this, "cmdFRAME", 4200, kFrameHeight);

  for (int i = 1; i <= 5; ++i) {
    // Both button rows share this spacing: button 5 starts at 60 + 945 * 4 = 3840 and ends at
    // 4755, inside the client width of 4830.
    const int left = 60 + 945 * (i - 1);
    cmdNRMNU[i] = TwipsButton(NRMNUframe, ArrayName("cmdNRMNU", i), kMenuCaptions[i], left, 120, 915);
    connect(cmdNRMNU[i], &QPushButton::clicked, this, [this, i] {
      // Return closes the window outside Run, because closeEvent needs a Run of its own to ask
      // about typed changes, and a Run inside another is dropped.
      if (i == 5) close();
      else Run([i](PersonEditing& e) { e.MenuClicked(i); });
    });
    cmdBUTTON[i] = TwipsButton(cmdFRAME, ArrayName("cmdBUTTON", i), kDesignedCaptions[i], left, 120, 915);
    connect(cmdBUTTON[i], &QPushButton::clicked, this, [this, i] { Run([i](PersonEditing& e) { e.ButtonClicked(i); }); });
  }

  auto* idLabel = new QLabel("Display Record for ID:", BRIDFrame);
  idLabel->setObjectName("lblRID");
  idLabel->setFont(WindowsFont("MS Sans Serif", 8.25, true));
  PlaceTwips(*idLabel, 60, 180, 1800, 255);
  newRID = new QLineEdit(BRIDFrame);
  newRID->setObjectName("newRID");
  newRID->setMaxLength(5);
  newRID->installEventFilter(this);
  PlaceTwips(*newRID, 1860, 150, 750, 315);
  cmdRID = TwipsButton(BRIDFrame, "cmdRID", "<", 2640, 120, 300);
  cmdSHOW = TwipsButton(BRIDFrame, "cmdSHOW", "Show", 3000, 120, 660);
  cmdPREV = TwipsButton(BRIDFrame, "cmdPREV", "<-", 3720, 120, 480);
  cmdNEXT = TwipsButton(BRIDFrame, "cmdNEXT", "->", 4230, 120, 480);
  auto show = [this] { Run([this](PersonEditing& e) { e.ShowClicked(FromQString(newRID->text())); }); };
  connect(cmdSHOW, &QPushButton::clicked, this, show);
  // Enter in the ID box acts as Show only while the logic has made Show the default button.
  connect(newRID, &QLineEdit::returnPressed, this, [this, show] {
    if (editing_.showIsDefault) show();
  });
  connect(cmdRID, &QPushButton::clicked, this,
          [this] { Run([this](PersonEditing& e) { e.PickPerson(FromQString(newRID->text())); }); });
  connect(cmdPREV, &QPushButton::clicked, this, [this] { Run([](PersonEditing& e) { e.Previous(); }); });
  connect(cmdNEXT, &QPushButton::clicked, this, [this] { Run([](PersonEditing& e) { e.Next(); }); });

  for (const FieldPlace& f : kFieldPlaces) {
    if (f.label != nullptr) {
      auto* label = new QLabel(f.label, NRFrame);
      label->setObjectName(ArrayName("Labels", f.index));
      // The label reaches to 30 twips before its field: "Surname:" gets 1140 - 60 - 30 = 1050. The
      // 1000 applies to a label whose field does not lie to its right.
      const int labelWidth = (f.left > f.labelLeft ? f.left - f.labelLeft : 1000) - 30;
      PlaceTwips(*label, f.labelLeft, RowTop(f.row) + 30, labelWidth, 255);
    }
    auto* field = new QLineEdit(NRFrame);
    field->setObjectName(ArrayName("NRValue", f.index));
    PlaceTwips(*field, f.left, RowTop(f.row), f.width, kRowHeight);
    if (f.limit > 0) field->setMaxLength(f.limit);
    if (f.limit == 0) {
      // Shown only: borderless, disabled, in the window's background colour.
      field->setFrame(false);
      field->setEnabled(false);
      field->setStyleSheet("background: transparent; color: palette(window-text);");
    }
    field->installEventFilter(this);
    // The table has no rows for 3 to 9, so code that goes through NRValue by number has to expect
    // null entries.
    NRValue[f.index] = field;
  }
  cmdFID = TwipsButton(NRFrame, "cmdFID", "<", 2190, RowTop(7) - 30, 300);
  cmdMID = TwipsButton(NRFrame, "cmdMID", "<", 4380, RowTop(7) - 30, 300);
  connect(cmdFID, &QPushButton::clicked, this, [this] { Run([](PersonEditing& e) { e.PickParent(22); }); });
  connect(cmdMID, &QPushButton::clicked, this, [this] { Run([](PersonEditing& e) { e.PickParent(24); }); });

  // Tab goes through the fields in reading order (each picker after its field's mark), then
  // the command buttons, the ID row and the menu row.
  std::vector<QWidget*> order;
  // The order of the rows in kFieldPlaces is also the Tab order, so moving a row there moves its
  // stop as well.
  for (const FieldPlace& f : kFieldPlaces) {
    if (f.limit == 0) continue;  // shown only
    order.push_back(NRValue[f.index]);
    if (f.index == 23) order.push_back(cmdFID);
    if (f.index == 25) order.push_back(cmdMID);
  }
  for (int i = 1; i <= 5; ++i) order.push_back(cmdBUTTON[i]);
  for (QWidget* w : {static_cast<QWidget*>(newRID), static_cast<QWidget*>(cmdRID), static_cast<QWidget*>(cmdSHOW),
                     static_cast<QWidget*>(cmdPREV), static_cast<QWidget*>(cmdNEXT)})
    order.push_back(w);
  for (int i = 1; i <= 5; ++i) order.push_back(cmdNRMNU[i]);
  // setTabOrder links just two widgets at a time, so the chain is built pair by pair from front to
  // back.
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  setFixedWidth(TwipsToPixels(kClientWidth));
}

// Returns the form already open, brought to the front, or builds one. A new form is published only
// after its files open, and it is given its mode and contents before it is shown. The result is
// null when the files cannot be opened.
frmKDRVUPDT* frmKDRVUPDT::Load() {
  if (loaded != nullptr) {
    ShowInFront(*loaded);
    return loaded;
  }
  auto* form = new frmKDRVUPDT();
  if (!form->editing_.Load()) {
    // The files could not be opened: the form does not stay loaded behind the main window.
    delete form;
    User().RefreshOpenForms();
    return nullptr;
  }
  loaded = form;
  SetLoadedPersonEditing(&form->editing_);
  form->PlaceForm();
  form->editing_.CmdSetup(0);
  form->CopyOut();
  ShowInFront(*form);
  return form;
}

// Works out a default place and lets stored settings override it. With no stored top, the default
// is 1060 twips below the main window's top and centred on it: a main window at left 1000 with
// width 9950 gives 1000 + (9950 - 4950) / 2 = 3500. A negative left becomes 1. If no main window
// is found, 1440 by 1440 remains.
void frmKDRVUPDT::PlaceForm() {
  int top = 1440, left = 1440;
  if (Settings().GetNumber(kAppName, kSection, "TOP", 0) == 0) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != "mnuKDRVMain") continue;
      top = TopTwips(*w) + 1060;
      left = LeftTwips(*w) + (WidthTwips(*w) - kFormWidth) / 2;
      if (left < 0) left = 1;
    }
  }
  top = Settings().GetNumber(kAppName, kSection, "Top", top);
  left = Settings().GetNumber(kAppName, kSection, "Left", left);
  MoveTwips(*this, left, top);
}

void frmKDRVUPDT::SavePosition() {
  SaveWindowPlace(*this, kSection);
}

// Only numbers that have a widget are copied; the other entries of `fields` keep what the logic
// put there.
void frmKDRVUPDT::CopyIn() {
  for (const FieldPlace& f : kFieldPlaces) editing_.fields[f.index] = FromQString(NRValue[f.index]->text());
  editing_.newRID = FromQString(newRID->text());
}

// Shows the logic's state in the widgets. The flag is up throughout, because setting the focus
// raises events that the filter would otherwise treat as the user entering a field, replacing the
// text remembered for "Restore".
void frmKDRVUPDT::CopyOut() {
  copying_ = true;
  for (const FieldPlace& f : kFieldPlaces) {
    const QString text = ToQString(editing_.fields[f.index]);
    // An unchanged text is left alone, since setText would move the caret and drop the selection.
    if (NRValue[f.index]->text() != text) NRValue[f.index]->setText(text);
  }
  newRID->setText(ToQString(editing_.newRID));
  for (int i = 1; i <= 5; ++i) {
    const CommandButton& b = editing_.buttons[i];
    // An empty caption means the logic has set none, so the button keeps the one it shows.
    if (!b.caption.empty()) cmdBUTTON[i]->setText(ToQString(b.caption));
    QFont font = cmdBUTTON[i]->font();
    font.setBold(b.bold);
    cmdBUTTON[i]->setFont(font);
    cmdBUTTON[i]->setVisible(b.visible);
    cmdBUTTON[i]->setEnabled(b.enabled);
  }
  NRFrame->setEnabled(editing_.nrFrameEnabled);
  BRIDFrame->setEnabled(editing_.bridFrameEnabled);
  NRMNUframe->setEnabled(editing_.menuFrameEnabled);
  cmdFRAME->setEnabled(editing_.cmdFrameEnabled);
  setFixedHeight(TwipsToPixels(editing_.formHeight - kBorderHeight));
  // The logic has already taken the field it focuses as the one "Restore" acts on.
  const int focusField = editing_.focus == FocusTarget::GivenName ? 12
                         : editing_.focus == FocusTarget::Field   ? editing_.focusedField
                                                                  : 0;
  if (editing_.focus == FocusTarget::Button5) cmdBUTTON[5]->setFocus();
  else if (editing_.focus == FocusTarget::IdBox) newRID->setFocus();
  else if (focusField > 0 && focusField < kPersonFields && NRValue[focusField] != nullptr) {
    NRValue[focusField]->setFocus();
    // Called directly because the event filter, which normally makes this selection, stands aside
    // while copying_ is set.
    SelectForEntry(focusField);
  }
  // A focus request counts once. Left in place, it would pull the focus back after the next step.
  editing_.focus = FocusTarget::Stay;
  copying_ = false;
}

// The single round for a step: widgets in, step, widgets out. A call that arrives while another is
// running is dropped, not queued, so a step must not rely on starting a second one through the
// form.
template <typename Step>
void frmKDRVUPDT::Run(Step step) {
  if (copying_) return;
  CopyIn();
  copying_ = true;  // no nested step while this one runs (a message box closing activates the form)
  step(editing_);
  copying_ = false;
  CopyOut();
}

// Goes through Run like a button, so the widgets show the person as soon as this returns; called
// from inside a running step, it does nothing.
void frmKDRVUPDT::NRDisplay(int16_t xRID, int16_t xGL) {
  Run([xRID, xGL](PersonEditing& e) { e.NRDisplay(xRID, xGL); });
}

void frmKDRVUPDT::cmdSetup(int16_t cmdOPT) {
  Run([cmdOPT](PersonEditing& e) { e.CmdSetup(cmdOPT); });
}

// The outcome travels in the shared StatusFlag, so it has to be read right after the call, before
// other code changes it.
bool frmKDRVUPDT::UnloadKDRVForms() {
  PersonEditing::UnloadKDRVForms();
  return StatusFlag == kTrue;
}

// Gives the NRValue number of a watched widget, or 0 when it is none of them; 0 is free for this
// because the fields start at 1.
int frmKDRVUPDT::FieldIndex(QObject* watched) const {
  for (int i = 1; i < kPersonFields; ++i)
    if (NRValue[i] != nullptr && NRValue[i] == watched) return i;
  return 0;
}

void frmKDRVUPDT::SelectForEntry(int index, const QEvent* focusIn) {
  QLineEdit* field = NRValue[index];
  // Trailing blanks do not count as entered text: "SMITH" followed by two blanks gives 5. The
  // length is taken from the QString because caret positions in the field count its characters.
  const int trimmed = static_cast<int>(ToQString(RTrim(FromQString(field->text()))).size());
  SelectFocusedField(*field, editing_.EntryKind(index), trimmed, focusIn);
}

// Handles the ID box first, then the person fields. Returning true means the event is finished and
// Qt does not deliver it to the widget again. While a step or a copy runs, events pass through
// untouched.
bool frmKDRVUPDT::eventFilter(QObject* watched, QEvent* event) {
  if (watched == newRID && !copying_) {
    // The ID takes digits only, and is selected on entry and on a click, as the number fields are.
    auto select = [this] {
      SelectFocusedField(*newRID, kFieldDigits, static_cast<int>(newRID->text().trimmed().size()));
    };
    if (event->type() == QEvent::FocusIn) {
      // The box gets the event here by hand, so that its own focus handling comes before the
      // selection; returning true below prevents a second delivery.
      static_cast<QObject*>(newRID)->event(event);
      SelectOnFocus(*newRID, event, select);
      return true;
    }
    if (SelectOnClick(*newRID, *event, kFieldDigits, select)) return true;
    if (event->type() == QEvent::KeyPress) return MaskedFieldKey(*newRID, *static_cast<QKeyEvent*>(event), kFieldDigits);
    return QWidget::eventFilter(watched, event);
  }
  const int index = FieldIndex(watched);
  if (index == 0 || copying_) return QWidget::eventFilter(watched, event);
  QLineEdit* field = NRValue[index];
  const int16_t kind = editing_.EntryKind(index);
  if (event->type() == QEvent::FocusIn) {
    // FieldFocused remembers the text from `fields`, which is otherwise refreshed only when a step
    // starts, so the current text has to be stored first.
    editing_.fields[index] = FromQString(field->text());
    editing_.FieldFocused(index);
    // The field handles its focus first (a Tab selects everything there), then takes the
    // caret and selection of its entry kind.
    static_cast<QObject*>(field)->event(event);
    SelectForEntry(index, event);
    return true;
  }
  if (SelectOnClick(*field, *event, kind, [this, index] { SelectForEntry(index, nullptr); })) return true;
  // Kinds from kFieldDigits upward have their keys handled by MaskedFieldKey; lower kinds leave
  // typing to the line edit.
  if (event->type() == QEvent::KeyPress && kind >= kFieldDigits) {
    return MaskedFieldKey(*field, *static_cast<QKeyEvent*>(event), kind);
  }
  return QWidget::eventFilter(watched, event);
}

void frmKDRVUPDT::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Return has precedence for Escape, but only while the menu frame is enabled. Otherwise the
    // first command button marked cancel that is both visible and enabled is clicked, and with
    // none the key takes its normal course.
    if (editing_.returnIsCancel && NRMNUframe->isEnabled()) {
      cmdNRMNU[5]->click();
      return;
    }
    for (int i = 1; i <= 5; ++i) {
      if (editing_.buttons[i].cancel && cmdBUTTON[i]->isVisible() && cmdBUTTON[i]->isEnabled()) {
        cmdBUTTON[i]->click();
        return;
      }
    }
  }
  QWidget::keyPressEvent(event);
}

bool frmKDRVUPDT::event(QEvent* event) {
  // Activation during a step or copy is skipped, and so is activation after the unload, when the
  // files are already closed.
  if (event->type() == QEvent::WindowActivate && !copying_ && !unloaded_)
    Run([](PersonEditing& e) { e.Activated(); });
  return QWidget::event(event);
}

// Two checks can keep the window open: the question about unsaved changes, then the closing of the
// dependent forms. The files are closed only after both have passed, so a refused close leaves the
// form usable.
void frmKDRVUPDT::closeEvent(QCloseEvent* event) {
  bool mayClose = true;
  if (!unloaded_) Run([&mayClose](PersonEditing& e) { mayClose = e.QueryUnload(); });
  if (!mayClose) {
    event->ignore();
    return;
  }
  if (!UnloadKDRVForms()) {
    event->ignore();
    return;
  }
  event->accept();
  // Deletion is deferred, so another close can still reach this object; it is accepted without
  // repeating the teardown.
  if (unloaded_) return;
  unloaded_ = true;
  editing_.Unload();
  SavePosition();
  if (loaded == this) loaded = nullptr;
  // The registered pointer refers to a member of this form and has to be withdrawn before the form
  // is deleted.
  SetLoadedPersonEditing(nullptr);
  User().RefreshOpenForms();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "mnuKDRVMain") w->activateWindow();
  // The close may come from a click on one of the form's own buttons, so the object has to outlive
  // that handler; Qt deletes it once control is back in the event loop.
  deleteLater();
}

void RegisterPersonForm() {
  // Static because only its address is handed over, and the stepping logic uses it long after this
  // function returns.
  static ListBoxSteps steps;
  InstallNameListSteps(&steps);
  RegisterWindow("frmKDRVUPDT", [] { frmKDRVUPDT::Load(); });
  RegisterUnloader("frmKDRVUPDT", [] {
    StatusFlag = kTrue;
    if (frmKDRVUPDT* form = frmKDRVUPDT::Loaded()) {
      form->close();
      // Loaded() tells whether the close went through: closeEvent clears it at once, even though
      // the object itself is deleted later. A refused close leaves it set and reports kFalse; with
      // no form open the answer stays kTrue.
      StatusFlag = frmKDRVUPDT::Loaded() == nullptr ? kTrue : kFalse;
    }
  });
}

}  // namespace zodada
