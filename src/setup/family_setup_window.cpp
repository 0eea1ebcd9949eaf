/*
 * Builds the family setup window in Qt and joins its controls to the FamilySetupEditor it holds. A
 * button, list or check box action goes through Run, which copies the text boxes into the editor,
 * lets it do one step, shows the whole editor state again and closes the window when the step
 * ended it. The editor's state is the master: the controls are rewritten after each step. Load
 * keeps one window at a time in `loaded`, and closeEvent gives that place up before the window is
 * deleted.
 */
#include "setup/family_setup_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt_controls.h"
#include "common/user_seam.h"
#include "core/shared_state.h"
#include "entry/main_window_model.h"
#include "entry/main_window.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmFFDF";
constexpr int kClientWidth = 6900;
constexpr int kBorderHeight = 450;
constexpr int kBelowMain = 400;
constexpr int kPanelTop = 2750;
constexpr int kRowHeight = 300;

// The one open window, or null. Load sets it, and closeEvent clears it before the delayed
// deletion, so a Load in between builds a new window instead of showing a dying one.
frmKDRVFFDF* loaded = nullptr;

// The label sits 30 twips lower than the `top` it is given, so a row's label and box can share one
// `top` value. The parent widget owns the label, which is why no pointer is kept.
void MakeLabel(QWidget* parent, const char* caption, int left, int top, int width) {
  auto* label = new QLabel(caption, parent);
  PlaceTwips(*label, left, top + 30, width, 255);
}

QLineEdit* MakeBox(QWidget* parent, const QString& name, int left, int top, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  PlaceTwips(*box, left, top, width, kRowHeight);
  return box;
}

// The text up to its last non-blank is selected when a box gets the focus.
void SelectToLastNonBlank(QLineEdit* box) {
  const QString text = box->text();
  // Trailing blanks stay outside the selection: "ABC  " has size 5, `end` stops at 3 and only
  // "ABC" is selected. A box of blanks gets an empty selection.
  int end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  box->setSelection(0, end);
}

}  // namespace

frmKDRVFFDF* frmKDRVFFDF::Loaded() { return loaded; }

frmKDRVFFDF::frmKDRVFFDF()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVFFDF");
  setWindowTitle("KDRVFFDF - Family File Definition");
  setFont(WindowsFont("MS Sans Serif", 8.25));

  MakeLabel(this, "Family Setup:", 120, 120, 1100);
  FAMSetup = new QComboBox(this);
  FAMSetup->setObjectName("FAMSetup");
  PlaceTwips(*FAMSetup, 1260, 120, 1500, 315);
  chkDefault = new QCheckBox("Default Setup", this);
  chkDefault->setObjectName("chkDefault");
  PlaceTwips(*chkDefault, 2880, 120, 1440, 315);
  FAMDesc = MakeBox(this, "FAMDesc", 120, 510, 4200);
  FAMDesc->setMaxLength(30);
  cmdSTATS = TwipsButton(this, "cmdSTATS", "Stats", 120, 885, 960, 345);
  cmdADD = TwipsButton(this, "cmdADD", "Add", 1200, 885, 960, 345);
  cmdDEL = TwipsButton(this, "cmdDEL", "Delete", 2280, 885, 960, 345);
  cmdINIT = TwipsButton(this, "cmdINIT", "Initialize", 3360, 885, 960, 345);

  cmdRETURN = TwipsButton(this, "cmdRETURN", "Return", 5580, 120, 1140, 345);
  // Qt acts on a default button by itself only inside a QDialog. In this plain QWidget, Enter
  // reaches the button through keyPressEvent.
  cmdRETURN->setDefault(true);
  cmdCANCEL = TwipsButton(this, "cmdCANCEL", "Cancel", 5580, 540, 1140, 345);
  cmdSAVE = TwipsButton(this, "cmdSAVE", "Save", 5580, 960, 1140, 345);
  cmdLOAD = TwipsButton(this, "cmdLOAD", "Load", 5580, 1380, 1140, 345);
  cmdPRINT = TwipsButton(this, "cmdPRINT", "Report", 5580, 1800, 1140, 345);

  const char* const pathLabels[4] = {"Family File Path:", "Work File Path:", "Transfer File Path:", "Report File Path:"};
  for (int row = 0; row < 4; ++row) {
    const int top = 1290 + row * 330;
    MakeLabel(this, pathLabels[row], 120, top, 1500);
    txtPATH[row] = MakeBox(this, ArrayName("txtPATH", row), 1620, top, 2340);
    txtPATH[row]->installEventFilter(this);
    cmdBROWSE[row] = TwipsButton(this, ArrayName("cmdBROWSE", row), "<", 4000, top - 20, 300, 345);
    cmdFILES[row] = TwipsButton(this, ArrayName("cmdFILES", row), "Files", 4360, top - 20, 720, 345);
    // The row is captured by value because the loop variable is gone by the time the button is
    // clicked.
    connect(cmdBROWSE[row], &QPushButton::clicked, this,
            [this, row] { Run([row](FamilySetupEditor& e) { e.cmdBROWSEClick(row); }); });
    connect(cmdFILES[row], &QPushButton::clicked, this,
            [this, row] { Run([row](FamilySetupEditor& e) { e.cmdFILESClick(row); }); });
  }

  // The four file panels.
  const std::vector<std::vector<const char*>> fileLabels = {
      {"Name Dataset:", "Address Dataset:", "Misc. Dataset:", "Index File:"},
      {"Ancestor File:", "Descendant  File:", "Relative File:", "Node Reference:", "Reference File:", "Select File:"},
      {"GEDCOM File:", "MailMerge File:"},
      {"Report File:", "Tiny Tafel File:"}};
  // Runs on across the panels and is not reset per panel: panel 0 gets boxes 0 to 3, panel 1 boxes
  // 4 to 9, panel 2 boxes 10 and 11, panel 3 boxes 12 and 13. The label lists must add up to the
  // 14 entries of txtFILE, and their order fixes which name each box edits.
  int box = 0;
  for (int panel = 0; panel < 4; ++panel) {
    frameFiles[panel] = new QGroupBox(this);
    frameFiles[panel]->setObjectName(ArrayName("frameFiles", panel));
    const int rows = static_cast<int>(fileLabels[panel].size());
    // Two boxes share a line, so an odd count is rounded up. Six files need three lines: 240 + 3 *
    // 390 = 1410 twips.
    PlaceTwips(*frameFiles[panel], 120, kPanelTop, 6600, 240 + ((rows + 1) / 2) * 390);
    for (int i = 0; i < rows; ++i, ++box) {
      const int left = (i % 2) * 3300 + 120, top = 180 + (i / 2) * 390;
      MakeLabel(frameFiles[panel], fileLabels[panel][i], left, top, 1440);
      txtFILE[box] = MakeBox(frameFiles[panel], ArrayName("txtFILE", box), left + 1500, top, 1560);
      // Boxes 0 to 3 are the current setup's own dataset names and take 14 characters; the names
      // shared by the setups take 12.
      txtFILE[box]->setMaxLength(box < 4 ? 14 : 12);
      txtFILE[box]->installEventFilter(this);
    }
    frameFiles[panel]->hide();
  }

  // The statistics panel.
  frameSTATS = new QGroupBox(this);
  frameSTATS->setObjectName("frameSTATS");
  PlaceTwips(*frameSTATS, 120, kPanelTop, 6600, 1880);
  MakeLabel(frameSTATS, "Dataset   ", 120, 120, 900);
  MakeLabel(frameSTATS, "VER", 1140, 120, 600);
  MakeLabel(frameSTATS, "Last Update", 1860, 120, 1300);
  MakeLabel(frameSTATS, "Records", 3300, 120, 1000);
  MakeLabel(frameSTATS, "Free Recs", 4440, 120, 1000);
  const char* const rows[3] = {"Name", "Address", "MiscInfo"};
  const int columns[4] = {1140, 1860, 3300, 4440};
  const int widths[4] = {600, 1320, 1020, 1020};
  int stat = 0;
  for (int r = 0; r < 3; ++r) {
    const int top = 420 + r * 330;
    MakeLabel(frameSTATS, rows[r], 120, top, 900);
    // The Name row has no free record count, so it fills three boxes and the others four: 0 to 2,
    // 3 to 6 and 7 to 10. The boxes below the table then start at 11.
    for (int c = 0; c < (r == 0 ? 3 : 4); ++c, ++stat) {
      txtSTAT[stat] = MakeBox(frameSTATS, ArrayName("txtSTAT", stat), columns[c], top, widths[c]);
      txtSTAT[stat]->setReadOnly(true);
    }
  }
  MakeLabel(frameSTATS, "Change  Date:", 120, 1440, 1000);
  txtSTAT[11] = MakeBox(frameSTATS, "txtSTAT(11)", 1140, 1440, 1320);
  MakeLabel(frameSTATS, "Count 1=", 2580, 1440, 700);
  txtSTAT[12] = MakeBox(frameSTATS, "txtSTAT(12)", 3300, 1440, 700);
  MakeLabel(frameSTATS, "Count 2=", 4080, 1440, 700);
  txtSTAT[13] = MakeBox(frameSTATS, "txtSTAT(13)", 4800, 1440, 700);
  for (int i = 11; i <= 13; ++i) txtSTAT[i]->setReadOnly(true);
  cmdRESET = TwipsButton(frameSTATS, "cmdRESET", "Reset", 5640, 1420, 840, 345);
  frameSTATS->hide();

  FAMDesc->installEventFilter(this);
  // `activated` and the check box's `clicked` come from the user only, not from setCurrentIndex or
  // setChecked, so CopyOut does not start a step through them.
  connect(FAMSetup, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Run([i](FamilySetupEditor& e) { e.FAMSetupClick(i); }); });
  connect(chkDefault, &QCheckBox::clicked, this,
          [this](bool on) { Run([on](FamilySetupEditor& e) { e.chkDefaultClick(on); }); });
  connect(cmdSTATS, &QPushButton::clicked, this, [this] { Run([](FamilySetupEditor& e) { e.cmdSTATSClick(); }); });
  // The focus moves after Run, when CopyOut has already put the new state into the boxes.
  connect(cmdADD, &QPushButton::clicked, this, [this] {
    Run([](FamilySetupEditor& e) { e.cmdADDClick(); });
    FAMDesc->setFocus();
  });
  connect(cmdDEL, &QPushButton::clicked, this, [this] { Run([](FamilySetupEditor& e) { e.cmdDELClick(); }); });
  connect(cmdINIT, &QPushButton::clicked, this, [this] { Run([](FamilySetupEditor& e) { e.cmdINITClick(); }); });
  connect(cmdRESET, &QPushButton::clicked, this, [this] { Run([](FamilySetupEditor& e) { e.cmdRESETClick(); }); });
  connect(cmdRETURN, &QPushButton::clicked, this, [this] { Run([](FamilySetupEditor& e) { e.cmdRETURNClick(); }); });
  connect(cmdCANCEL, &QPushButton::clicked, this, [this] { Run([](FamilySetupEditor& e) { e.cmdCANCELClick(); }); });
  connect(cmdSAVE, &QPushButton::clicked, this, [this] { Run([](FamilySetupEditor& e) { e.cmdSAVEClick(); }); });
  connect(cmdLOAD, &QPushButton::clicked, this, [this] { Run([](FamilySetupEditor& e) { e.cmdLOADClick(); }); });
  connect(cmdPRINT, &QPushButton::clicked, this, [this] { Run([](FamilySetupEditor& e) { e.cmdPRINTClick(); }); });
}

// The one way from a control to the editor. A signal raised while CopyOut fills the controls is
// dropped, since CopyIn would then read half-filled boxes back into the editor. The close comes
// last, after the step's result is shown.
template <typename Step>
void frmKDRVFFDF::Run(Step step) {
  if (copying_) return;
  CopyIn();
  step(editor_);
  CopyOut();
  if (editor_.closed) close();
}

// Only the text boxes are read. The chosen setup and the default mark reach the editor as
// arguments of their click steps, so a new editable control must be added here or its text is lost
// at the next CopyOut.
void frmKDRVFFDF::CopyIn() {
  editor_.FAMDesc = FromQString(FAMDesc->text());
  for (int row = 0; row < 4; ++row) editor_.txtPATH[row] = FromQString(txtPATH[row]->text());
  for (int i = 0; i < 14; ++i) editor_.txtFILE[i] = FromQString(txtFILE[i]->text());
}

void frmKDRVFFDF::CopyOut() {
  copying_ = true;
  const FamilySetupEditor& e = editor_;
  FAMSetup->clear();
  // setupSlots runs parallel to setupList and must be at least as long, since both are read with
  // the same index.
  for (size_t i = 0; i < e.setupList.size(); ++i) FAMSetup->addItem(ToQString(e.setupList[i]), e.setupSlots[i]);
  FAMSetup->setCurrentIndex(e.setupIndex);
  FAMDesc->setText(ToQString(e.FAMDesc));
  chkDefault->setChecked(e.chkDefault);
  for (int row = 0; row < 4; ++row) txtPATH[row]->setText(ToQString(e.txtPATH[row]));
  for (int i = 0; i < 14; ++i) txtFILE[i]->setText(ToQString(e.txtFILE[i]));
  for (int i = 0; i < 14; ++i) txtSTAT[i]->setText(ToQString(e.txtSTAT[i]));
  // With filePanel at -1 no panel matches, and all four are hidden.
  for (int panel = 0; panel < 4; ++panel) frameFiles[panel]->setVisible(e.filePanel == panel);
  frameSTATS->setVisible(e.statsShown);
  // heightTwips includes the border. The plain height leaves 3135 - 450 = 2685 twips, which ends
  // above the panels at 2750; the statistics height leaves 4650, just enough for a panel ending at
  // 2750 + 1880 = 4630.
  setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(e.heightTwips - kBorderHeight));
  copying_ = false;
}

// Runs before the box handles its own focus event, and passes the event on so that the box still
// takes the focus as usual.
bool frmKDRVFFDF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) SelectToLastNonBlank(box);
  }
  return QWidget::eventFilter(watched, event);
}

// Both keys go through the buttons' click, so they take the same path through Run as the mouse
// does.
void frmKDRVFFDF::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    cmdCANCEL->click();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    cmdRETURN->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Reached from Run after a step set `closed`, and from the close box, where the editor's Unload
// has still to be called. `unloaded_` keeps a second close event from repeating the work.
void frmKDRVFFDF::closeEvent(QCloseEvent* event) {
  event->accept();
  if (unloaded_) return;
  unloaded_ = true;
  if (!editor_.closed) editor_.Unload();
  SaveWindowPlace(*this, kSection);
  if (loaded == this) loaded = nullptr;
  if (QWidget* main = TopLevelWindow("mnuKDRVMain")) main->activateWindow();
  User().RefreshOpenForms();
  // A close started by a button is still inside that button's signal and inside Run, so deleting
  // the window at once would pull the object from under running code.
  deleteLater();
}

frmKDRVFFDF* frmKDRVFFDF::Load() {
  if (loaded != nullptr) {
    ShowInFront(*loaded);
    return loaded;
  }
  auto* form = new frmKDRVFFDF();
  loaded = form;
  PlaceBelowMainWindow(*form, kSection, kBelowMain);
  // Set before the editor's Load, so the callback is in place for any step that calls it. The main
  // window is looked up at each call, so no pointer to a closed one is kept; without it the list
  // is built by the free function.
  form->editor_.buildMainSetupList = [] {
    if (auto* main = qobject_cast<mnuKDRVMain*>(TopLevelWindow("mnuKDRVMain"))) main->BuildFAMSetup();
    else BuildFAMSetup();
  };
  form->editor_.Load();
  form->CopyOut();
  ShowInFront(*form);
  return form;
}

void RegisterFamilySetupWindow() {
  RegisterWindow("frmKDRVFFDF", [] { frmKDRVFFDF::Load(); });
  RegisterUnloader("frmKDRVFFDF", [] {
    // Set even when no window is open, in which case this is all the unloader does.
    StatusFlag = kTrue;
    if (frmKDRVFFDF* form = frmKDRVFFDF::Loaded()) form->close();
  });
}

}  // namespace zodada
