/*
 * Shows the index creation form and keeps its widgets in step with an IndexFormState, which makes
 * the decisions. A user action goes through Run: CopyIn reads the widgets into the state, one step
 * of the state is carried out, and CopyOut shows the result. Load creates the single form, or
 * brings the open one to the front, and connects the SortPanel hooks through which a running sort
 * shows its progress. closeEvent undoes this: it clears the loaded mark, the hooks and the pointer
 * before the form is deleted.
 */
#include "selection/index_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "entry/masked_field_widget.h"
#include "platform/qt_controls.h"
#include "core/shared_state.h"
#include "entry/main_window_model.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "core/sort_progress.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmINDX";
constexpr int kFormWord = 3, kFormBit = 32;
constexpr int kBelowMain = 1075;
constexpr int kWidth = 7200;
constexpr int kBorder = 405;  // the title bar and borders within the form's height
constexpr int kOptionsTop = 1200;
frmZODADADX* loaded = nullptr;

// The position in this list is the row number used for the check boxes, order and length fields,
// and passed to the state's steps, so the order must not change alone.
const char* const kRows[kSortRows] = {"Surname",     "Given Name",  "Birth Date", "Marriage Date", "Death Date",
                                      "Birth Place", "Death Place", "Sex Code",   "ID Number"};
const char* const kNameOptions[4] = {"Unchanged", "Caps", "SNDX", "SNDX+Text"};
const char* const kDateOptions[8] = {"YMD", "MDY", "DMY", "YM", "MD", "Y", "M", "D"};

// The text sits 30 twips below `top`, so a label and its box can be given the same `top` and still
// line up.
QLabel* MakeLabel(QWidget* parent, const char* caption, int left, int top, int width) {
  auto* label = new QLabel(caption, parent);
  PlaceTwips(*label, left, top + 30, width, 255);
  return label;
}

QLineEdit* MakeBox(QWidget* parent, const QString& name, int left, int top, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  PlaceTwips(*box, left, top, width, 315);
  return box;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* frame = new QGroupBox(parent);
  frame->setObjectName(name);
  PlaceTwips(*frame, left, top, width, height);
  return frame;
}

template <size_t N>
int Selected(const std::array<QRadioButton*, N>& buttons) {
  for (size_t i = 0; i < N; ++i)
    if (buttons[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

// An index outside the group is ignored and leaves the present choice standing. Checking one
// button clears the others in the same frame.
template <size_t N>
void Select(const std::array<QRadioButton*, N>& buttons, int index) {
  if (index >= 0 && static_cast<size_t>(index) < N) buttons[static_cast<size_t>(index)]->setChecked(true);
}

}  // namespace

frmZODADADX* frmZODADADX::Loaded() { return loaded; }

frmZODADADX::frmZODADADX()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmZODADADX");
  setWindowTitle("ZODADADX - Index File Creation");
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(WindowsFont("MS Sans Serif", 8.25));

  CMDFrame = MakeFrame(this, "CMDFrame", 60, 0, kWidth - 120, 540);
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(ToQString(state_.caption[static_cast<size_t>(i)]), CMDFrame);
    button->setObjectName(ArrayName("CMDButton", i));
    button->setAutoDefault(false);
    PlaceTwips(*button, 120 + i * 1740, 120, 1560, 345);
    connect(button, &QPushButton::clicked, this, [this, i] { Run([i](IndexFormState& s) { s.Button(i); }); });
    CMDButton[static_cast<size_t>(i)] = button;
  }

  IndexFileFrame = MakeFrame(this, "IndexFileFrame", 60, 570, kWidth - 120, 570);
  MakeLabel(IndexFileFrame, "Index Name:", 120, 150, 1000);
  IFName = MakeBox(IndexFileFrame, "IFName", 1140, 150, 1500);
  IFName->setMaxLength(8);
  connect(IFName, &QLineEdit::textEdited, this, [this](const QString& text) {
    const std::string name = FromQString(text);
    Run([&name](IndexFormState& s) { s.NameChanged(name); });
  });
  CMDBrowse = new QPushButton("<", IndexFileFrame);
  CMDBrowse->setObjectName("CMDBrowse");
  CMDBrowse->setAutoDefault(false);
  PlaceTwips(*CMDBrowse, 2700, 150, 330, 315);
  connect(CMDBrowse, &QPushButton::clicked, this, [this] { Run([](IndexFormState& s) { s.Browse(); }); });
  MakeLabel(IndexFileFrame, "Created:", 3300, 150, 750);
  IFDate = MakeBox(IndexFileFrame, "IFDate", 4080, 150, 1350);
  IFDate->setEnabled(false);
  IFFlag = MakeBox(IndexFileFrame, "IFFlag", 5520, 150, 330);
  IFFlag->setReadOnly(true);
  IFFlag->setFocusPolicy(Qt::NoFocus);

  SFLDFrame = MakeFrame(this, "SFLDFrame", 60, kOptionsTop, kWidth - 120, 3330);
  MakeLabel(SFLDFrame, "  Sort Index Field               Seq          A/D          Lth", 120, 90, 5400);
  for (int row = 0; row < kSortRows; ++row) {
    const int top = 420 + row * 315;
    MakeLabel(SFLDFrame, kRows[row], 300, top, 1800);
    auto* seq = new QCheckBox(SFLDFrame);
    seq->setObjectName(ArrayName("SFSeq", row));
    PlaceTwips(*seq, 2060, top, 700, 285);
    // CopyIn does not read the check boxes, so the new mark reaches the state just through
    // `checked`. CopyOut then sets the box to what the state decided.
    connect(seq, &QCheckBox::clicked, this, [this, row](bool checked) {
      Run([row, checked](IndexFormState& s) { s.SeqClicked(row, checked); });
    });
    SFSeq[static_cast<size_t>(row)] = seq;
    QLineEdit* ord = MakeBox(SFLDFrame, ArrayName("SFOrd", row), 2745, top, 330);
    ord->installEventFilter(this);
    connect(ord, &QLineEdit::textEdited, this, [this, row, ord](const QString& text) {
      const std::string typed = FromQString(text);
      Run([row, &typed](IndexFormState& s) { s.OrderChanged(row, typed); });
      // Selected after Run, because CopyOut may have replaced the text and dropped the selection.
      // The next digit typed then replaces the number instead of adding to it.
      ord->selectAll();
    });
    SFOrd[static_cast<size_t>(row)] = ord;
    QLineEdit* lth = MakeBox(SFLDFrame, ArrayName("SFLth", row), 3390, top, 450);
    lth->installEventFilter(this);
    connect(lth, &QLineEdit::textEdited, this, [this, row](const QString& text) {
      const std::string typed = FromQString(text);
      Run([row, &typed](IndexFormState& s) { s.LengthChanged(row, typed); });
    });
    // A length can be typed for the text fields: surname, given name, birth place and death place.
    // CopyOut does not change this, so it holds for the life of the form.
    lth->setEnabled(row == 0 || row == 1 || row == 5 || row == 6);
    SFLth[static_cast<size_t>(row)] = lth;
  }
  // This row is fixed: a half-checked mark on a disabled box, which the user cannot click. CopyOut
  // leaves its check mark alone, since setChecked would turn the half mark into a full or an empty
  // one.
  SFSeq[kIdRow]->setTristate(true);
  SFSeq[kIdRow]->setCheckState(Qt::PartiallyChecked);
  SFSeq[kIdRow]->setText("1");
  SFSeq[kIdRow]->setEnabled(false);

  NameOptsFrame = MakeFrame(this, "NameOptsFrame", 60, 4560, kWidth - 120, 450);
  MakeLabel(NameOptsFrame, "Text:", 120, 90, 600);
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(kNameOptions[i], NameOptsFrame);
    b->setObjectName(ArrayName("NameOButton", i));
    PlaceTwips(*b, 900 + i * 1500, 90, 1450, 285);
    NameOButton[static_cast<size_t>(i)] = b;
  }
  DateOptsFrame = MakeFrame(this, "DateOptsFrame", 60, 5040, kWidth - 120, 450);
  MakeLabel(DateOptsFrame, "Dates:", 120, 90, 600);
  for (int i = 0; i < 8; ++i) {
    auto* b = new QRadioButton(kDateOptions[i], DateOptsFrame);
    b->setObjectName(ArrayName("DateOButton", i));
    PlaceTwips(*b, 800 + i * 780, 90, 760, 285);
    DateOButton[static_cast<size_t>(i)] = b;
  }
  // Builds one Yes/No question and returns its frame. Each question needs a frame of its own,
  // because radio buttons with the same parent exclude each other. Button 0 is Yes and button 1 is
  // No.
  auto question = [this](const char* name, const char* text, int left, std::array<QRadioButton*, 2>& buttons,
                         const char* buttonName) {
    QGroupBox* frame = MakeFrame(this, name, left, 5520, 3510, 450);
    MakeLabel(frame, text, 120, 90, 2200);
    for (int i = 0; i < 2; ++i) {
      auto* b = new QRadioButton(i == 0 ? "Yes" : "No", frame);
      b->setObjectName(ArrayName(buttonName, i));
      PlaceTwips(*b, 2250 + i * 650, 90, 600, 285);
      buttons[static_cast<size_t>(i)] = b;
    }
    return frame;
  };
  Q1Frame = question("Q1Frame", "Use Husband's Surname?", 60, Q1OptButton, "Q1OptButton");
  Q2Frame = question("Q2Frame", "Use SORTSEQ Table?", 3630, Q2OptButton, "Q2OptButton");

  SortProgressFrame = new QGroupBox("Sort Progress Report", this);
  SortProgressFrame->setObjectName("SortProgressFrame");
  PlaceTwips(*SortProgressFrame, 60, kOptionsTop, kWidth - 120, 3420);
  struct Box {
    const char* caption;
    int left, top, labelWidth;
  };
  // SPValue 0 to 17 in the order of the captions.
  const Box boxes[18] = {
      {"#ID's=", 120, 300, 700},     {"Data (Bytes)=", 3000, 300, 1200}, {"in Memory=", 120, 690, 1000},
      {"on Disk=", 3000, 690, 1200}, {"#SS=", 120, 1080, 500},           {"SSCT=", 2000, 1080, 600},
      {"XSCT=", 4000, 1080, 600},    {"SS=", 120, 1800, 400},            {"", 1385, 1800, 0},
      {"", 2360, 1800, 0},           {"", 3245, 1800, 0},                {"", 455, 2520, 0},
      {"", 1325, 2520, 0},           {"", 2225, 2520, 0},                {"", 3050, 2520, 0},
      {"", 3920, 2520, 0},           {"Begin:", 120, 2940, 600},         {"End", 3000, 2940, 500},
  };
  // A label width of 0 means no label, and the box starts at `left` itself; otherwise it follows
  // its label, at 120 + 700 = 820 for the first. Boxes 7 to 15 are narrower because they stand in
  // columns under the I/O and Time headings below.
  for (int i = 0; i < 18; ++i) {
    const Box& b = boxes[i];
    if (b.labelWidth > 0) MakeLabel(SortProgressFrame, b.caption, b.left, b.top, b.labelWidth);
    const int left = b.left + b.labelWidth;
    QLineEdit* box = MakeBox(SortProgressFrame, ArrayName("SPValue", i), left, b.top, i >= 7 && i <= 15 ? 800 : 1300);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    SPValue[static_cast<size_t>(i)] = box;
  }
  MakeLabel(SortProgressFrame, "I/O:                             IN                Work            Out", 120, 1470, 6000);
  MakeLabel(SortProgressFrame, "Time:      IN              Sort            Work         Merge          OUT", 120, 2220, 6000);
  SortProgressFrame->hide();

  state_.close = [this] { close(); };
  setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kIndexFormHeight - kBorder));
}

frmZODADADX* frmZODADADX::Load() {
  if (loaded != nullptr) {
    ShowInFront(*loaded);
    return loaded;
  }
  auto* form = new frmZODADADX();
  loaded = form;
  SetFormLoaded(kFormWord, kFormBit, true);
  PlaceBelowMainWindow(*form, kSection, kBelowMain);
  // This calls CopyOut directly and not through Run. If a step of the state is under way, CopyIn
  // would put the widgets' older text over what that step has already changed. repaint draws at
  // once, without waiting for the event loop, which a running sort may hold up.
  SortPanel.show = [form](bool on) {
    form->state_.ShowProgress(on);
    form->CopyOut();
    form->repaint();
  };
  SortPanel.refresh = [form] { form->ShowPanelValues(); };
  // CopyIn meets blank fields and unchecked buttons here. The state's Load step comes after it, so
  // what that step sets is what CopyOut shows.
  form->Run([](IndexFormState& s) { s.Load(); });
  ShowInFront(*form);
  if (MainWindowRefresh) MainWindowRefresh();
  return form;
}

// The step runs before Run returns, so the callers' lambdas may hold references to local strings.
// The step may also close the form: deletion waits for the event loop, and CopyOut still finds its
// widgets.
template <typename Step>
void frmZODADADX::Run(Step step) {
  if (copying_) return;
  CopyIn();
  step(state_);
  CopyOut();
}

void frmZODADADX::CopyIn() {
  IndexFormState& s = state_;
  s.name = FromQString(IFName->text());
  for (size_t r = 0; r < kSortRows; ++r) {
    s.order[r] = FromQString(SFOrd[r]->text());
    s.length[r] = FromQString(SFLth[r]->text());
  }
  // Selected gives -1 when no button is checked, as on the first load; the state then gets option
  // 0.
  s.nameOption = std::max(0, Selected(NameOButton));
  s.dateOption = std::max(0, Selected(DateOButton));
  // These are button numbers, not truth values: 0 is Yes, 1 is No, and No is also the result when
  // neither is checked.
  s.husbandsSurname = Q1OptButton[0]->isChecked() ? 0 : 1;
  s.sortSeq = Q2OptButton[0]->isChecked() ? 0 : 1;
}

void frmZODADADX::CopyOut() {
  // Hiding or disabling widgets below can move the focus, and eventFilter answers a FocusIn with
  // Run. The flag makes that Run return at once, so half-updated widgets are not copied back into
  // the state.
  copying_ = true;
  const IndexFormState& s = state_;
  for (size_t i = 0; i < 4; ++i) {
    CMDButton[i]->setText(ToQString(s.caption[i]));
    CMDButton[i]->setVisible(s.visible[i]);
  }
  IndexFileFrame->setEnabled(s.indexFrameEnabled);
  // Text that is already right is left alone, because setText would move the cursor to the end
  // while the user is typing in the middle.
  if (IFName->text() != ToQString(s.name)) IFName->setText(ToQString(s.name));
  IFDate->setText(ToQString(s.created));
  IFFlag->setText(ToQString(s.flag));
  for (size_t r = 0; r < kSortRows; ++r) {
    if (r != kIdRow) SFSeq[r]->setChecked(s.check[r] == IndexFormState::kChecked);
    SFSeq[r]->setText(ToQString(s.seq[r]));
    if (SFOrd[r]->text() != ToQString(s.order[r])) SFOrd[r]->setText(ToQString(s.order[r]));
    if (SFLth[r]->text() != ToQString(s.length[r])) SFLth[r]->setText(ToQString(s.length[r]));
  }
  Select(NameOButton, s.nameOption);
  Select(DateOButton, s.dateOption);
  Select(Q1OptButton, s.husbandsSurname);
  Select(Q2OptButton, s.sortSeq);
  for (QGroupBox* frame : {SFLDFrame, NameOptsFrame, DateOptsFrame, Q1Frame, Q2Frame}) {
    frame->setEnabled(s.optionsEnabled);
    frame->setVisible(!s.progressShown);
  }
  SortProgressFrame->setVisible(s.progressShown);
  setFixedHeight(TwipsToPixels(s.height - kBorder));
  setEnabled(s.formEnabled);
  copying_ = false;
  // A request for one move of the focus, so it is cleared when used. It comes after the enabling
  // and showing above, since a disabled widget cannot take the focus.
  if (s.focusSurname) {
    state_.focusSurname = false;
    SFSeq[0]->setFocus();
  }
}

void frmZODADADX::ShowPanelValues() {
  for (size_t i = 0; i < SPValue.size(); ++i) SPValue[i]->setText(ToQString(SortPanelValues[i]));
  SortProgressFrame->repaint();
}

bool frmZODADADX::eventFilter(QObject* watched, QEvent* event) {
  // The order and length numbers are selected when they are entered or clicked.
  for (int row = 0; row < kSortRows; ++row) {
    QLineEdit* order = SFOrd[static_cast<size_t>(row)];
    QLineEdit* length = SFLth[static_cast<size_t>(row)];
    if (watched == order) {
      // Run comes before the selecting, because its CopyOut may set the text anew and drop the
      // selection.
      if (event->type() == QEvent::FocusIn) Run([row](IndexFormState& s) { s.OrderFocused(row); });
      if (SelectNumberField(*order, *event, [order] { order->selectAll(); })) return true;
    } else if (watched == length) {
      if (event->type() == QEvent::FocusIn) Run([row](IndexFormState& s) { s.LengthFocused(row); });
      if (SelectNumberField(*length, *event, [length] { length->setSelection(0, 2); })) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmZODADADX::closeEvent(QCloseEvent* event) {
  event->accept();
  // A second close can arrive before the deletion takes place; the steps below must run once.
  if (unloaded_) return;
  unloaded_ = true;
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveWindowPlace(*this, kSection);
  // The hooks hold a pointer to this form, so they must be emptied before it is gone.
  SortPanel = SortPanelHooks{};
  if (loaded == this) loaded = nullptr;
  if (MainWindowRefresh) MainWindowRefresh();
  if (QWidget* main = TopLevelWindow("mnuKDRVMain")) main->activateWindow();
  // The close may come from a step inside Run, through state_.close, and Run still uses the form
  // afterwards. Deleting it here directly would leave Run working on freed memory.
  deleteLater();
}

void RegisterIndexForm() {
  RegisterWindow("frmZODADADX", [] { frmZODADADX::Load(); });
  // The flag is set whether or not the form was open, so unloading a form that is not loaded also
  // counts as done.
  RegisterUnloader("frmZODADADX", [] {
    if (frmZODADADX* form = frmZODADADX::Loaded()) form->close();
    StatusFlag = kTrue;
  });
}

}  // namespace zodada
