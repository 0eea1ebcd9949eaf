/*
 * Lays out the main window, turns the menu table into menus and keeps both in step with the shared
 * MainView and the enabling flags. The constructor builds controls, menus and two global hooks
 * through which other code can refresh the window; Load then fixes its size, places it and fills
 * in the state. A menu click goes to DispatchMenuItem, which may come back through RunMenuAction,
 * and ShowView redraws everything afterwards. Closing first unloads the other forms and goes
 * through only if StatusFlag then reads kTrue.
 */
#include "entry/main_window.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "core/about_window.h"
#include "core/family_file.h"
#include "core/message_display.h"
#include "core/shared_state.h"
#include "common/user_seam.h"
#include "core/main_state.h"
#include "entry/main_window_model.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/twips.h"

namespace zodada {

namespace {

// All in twips. Row n starts at 120 + 405 * n, so row 3 is at 1335, and a height of 315 leaves 90
// between rows.
constexpr int kWindowWidth = 7440;
constexpr int kRowTop = 120;
constexpr int kRowStep = 405;
constexpr int kRowHeight = 315;

// Makes a box that only displays: read-only, and without focus so that neither Tab nor a click
// stops there. The parent owns it.
QLineEdit* ValueBox(QWidget* parent, const QString& name, int left, int row, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setFont(WindowsFont("MS Sans Serif", 8.25));
  PlaceTwips(*box, left, kRowTop + row * kRowStep, width, kRowHeight);
  return box;
}

// Gives names such as "MFLabel_3", so that each control of an array can be found by its own object
// name.
QString Name(const char* base, int index) { return QString("%1_%2").arg(base).arg(index); }

}  // namespace

mnuKDRVMain::mnuKDRVMain() {
  setObjectName("mnuKDRVMain");
  setWindowTitle("   ZODADA - Kadrevo Kinship Works  for  Windows");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  central->setFont(WindowsFont("MS Sans Serif", 8.25));

  auto* line = new QFrame(central);
  line->setObjectName("Line1");
  line->setFrameShape(QFrame::HLine);
  PlaceTwips(*line, 0, 0, kWindowWidth, 30);

  // Row labels (0 to 3) and the right part's count labels (4 to 6).
  const char* labels[7] = {"Family File", "Selections", "Relation to", "Index File", "Names:", "Selected:", "Relatives:"};
  // The row of each label, by label index: "Index File" is label 3 but sits in row 1, while
  // "Selections", label 1, sits in row 2.
  const int labelRow[7] = {0, 2, 3, 1, 1, 2, 3};
  for (int i = 0; i < 7; ++i) {
    MFLabel_[i] = new QLabel(labels[i], central);
    MFLabel_[i]->setObjectName(Name("MFLabel", i));
    PlaceTwips(*MFLabel_[i], i < 4 ? 120 : 4300, kRowTop + labelRow[i] * kRowStep + 30, i < 4 ? 1200 : 1000, kRowHeight);
  }
  MFSetup_ = new QComboBox(central);
  MFSetup_->setObjectName("MFSetup");
  MFSetup_->setFont(WindowsFont("Courier New", 8.25, true));
  MFSetup_->installEventFilter(this);
  PlaceTwips(*MFSetup_, 1380, kRowTop, 1560, kRowHeight);
  cmdLIST_ = new QPushButton("<", central);
  cmdLIST_->setObjectName("cmdLIST");
  PlaceTwips(*cmdLIST_, 2960, kRowTop, 300, kRowHeight);
  MFDesc_ = ValueBox(central, "MFDesc", 3300, 0, 4020);
  // Slot 0 stays unused so that the index matches MainView.names. Boxes 1 and 2 go to rows 2 and 3
  // and box 3 goes to row 1, beside the labels with the same indexes.
  for (int i = 1; i <= 3; ++i) MFName_[i] = ValueBox(central, Name("MFName", i), 1380, i == 3 ? 1 : i + 1, 1880);
  for (int i = 0; i < 3; ++i) MFCount_[i] = ValueBox(central, Name("MFCount", i), 5400, i + 1, 900);

  BuildMenus();
  menuBar()->setFont(WindowsFont("MS Sans Serif", 8.25));
  // Comes after the menus and their font, because the menu bar's height is part of the sum. The
  // rest is 120 + 4 * 405 + 60 = 1800 twips.
  resize(TwipsToPixels(kWindowWidth), menuBar()->sizeHint().height() + TwipsToPixels(kRowTop + 4 * kRowStep + 60));

  // The activated signal comes from a user's choice, not from code setting the index; the
  // showingView_ test also keeps out anything that arrives while ShowView refills the list.
  connect(MFSetup_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (showingView_) return;
    ChooseFamilySetup(FromQString(MFSetup_->currentText()));
    ShowView();
  });
  connect(cmdLIST_, &QPushButton::clicked, this,
          [] { OpenRegisteredWindow("frmKDRVList.ShowNames", "The name list"); });
  // The description too, so that a message shown during a check already sees the new setup's.
  MainWindowRefresh = [this] {
    // Unlike ShowView, this hook leaves the setup list untouched.
    MFDesc_->setText(ToQString(MainView.description));
    ChangeEnable();
  };
  MainWindowRecheck = [] { RecheckFamilyCounts(); };
}

// The refresh hook captures this window, so it must be cleared before the window goes, or a later
// call would reach a destroyed object.
mnuKDRVMain::~mnuKDRVMain() {
  MainWindowRefresh = nullptr;
  MainWindowRecheck = nullptr;
}

// Besides the menus themselves this fills menus_, keyed by array name, and actions_, keyed by
// array and index as in "mnuKDRVMainF_10". ChangeEnable depends on the second map.
void mnuKDRVMain::BuildMenus() {
  // Each submenu array becomes a menu; its items are added in table order, each with an access
  // key of its own within its menu.
  auto itemsOf = [](const std::vector<std::string>& arrays) {
    std::vector<const MenuItem*> items;
    std::vector<std::string> captions;
    for (const MenuItem& item : MainMenuItems()) {
      if (std::find(arrays.begin(), arrays.end(), item.array) == arrays.end()) continue;
      items.push_back(&item);
      captions.push_back(item.caption);
    }
    return std::make_pair(items, WithAccessKeys(captions));
  };
  // A std::function, because the function calls itself for each nested submenu. The recursion ends
  // at arrays whose items open no further menu.
  std::function<void(QMenu*, const char*)> fill = [&](QMenu* menu, const char* array) {
    const auto [items, captions] = itemsOf({array});
    for (size_t k = 0; k < items.size(); ++k) {
      const MenuItem& item = *items[k];
      const QString caption = ToQString(captions[k]);
      std::string name = std::string(item.array) + "_" + std::to_string(item.index);
      if (item.submenu) {
        QMenu* sub = menu->addMenu(caption);
        sub->setObjectName(item.submenu);
        sub->menuAction()->setObjectName(QString::fromStdString(name));
        menus_[item.submenu] = sub;
        // A submenu is stored through its menuAction, so enabling by key works for it as for a
        // plain item: disabling "mnuKDRVMainU_40" greys the whole Export/Import branch.
        actions_[name] = sub->menuAction();
        fill(sub, item.submenu);
        continue;
      }
      QAction* action = menu->addAction(caption);
      action->setObjectName(QString::fromStdString(name));
      if (item.action == MenuAction::RelationshipStyle) action->setCheckable(true);
      // Set once here; ChangeEnable does not touch this item, so it stays disabled.
      if (std::string(item.array) == "mnuKDRVMainU10" && item.index == 40) action->setEnabled(false);
      // Points into the static table, so the handler can keep it after this loop and function have
      // ended.
      const MenuItem* entry = &item;
      connect(action, &QAction::triggered, this, [this, entry] {
        DispatchMenuItem(*entry, *this);
        ShowView();
      });
      actions_[name] = action;
    }
  };
  // Both top arrays are fetched in one call so that their captions share one set of access keys on
  // the menu bar.
  const auto [tops, topCaptions] = itemsOf({"mnuKDRVMainO", "mnuKDRVMainAbout"});
  for (size_t k = 0; k < tops.size(); ++k) {
    const MenuItem& top = *tops[k];
    std::string array = top.array;
    QMenu* menu = menuBar()->addMenu(ToQString(topCaptions[k]));
    menu->setObjectName(top.submenu);
    std::string name = array + "_" + std::to_string(top.index);
    menu->menuAction()->setObjectName(QString::fromStdString(name));
    menus_[top.submenu] = menu;
    actions_[name] = menu->menuAction();
    fill(menu, top.submenu);
  }
}

// Returns null for an unknown key, which callers must test before use.
QAction* mnuKDRVMain::MenuAction(const std::string& array, int index) const {
  auto it = actions_.find(array + "_" + std::to_string(index));
  return it == actions_.end() ? nullptr : it->second;
}

// Called after construction. The size is recorded first, and from then on resizeEvent holds the
// window to it. MainWindowPosition gives top before left, while MoveTwips takes left first.
void mnuKDRVMain::Load() {
  loadedSize_ = size();
  auto [top, left] = MainWindowPosition(ScreenWidthTwips(), ScreenHeightTwips(), WidthTwips(*this));
  MoveTwips(*this, left, top);
  LoadMainWindowState();
  ShowView();
}

void mnuKDRVMain::BuildFAMSetup() {
  // The zodada:: prefix picks the free function; without it the method would call itself without
  // end.
  zodada::BuildFAMSetup();
  ShowView();
}

// Rebuilds the setup list from MainView, then the texts and enabling. The flag is up while the
// list is cleared and filled, so that the refill is not taken for a choice of setup.
void mnuKDRVMain::ShowView() {
  showingView_ = true;
  MFSetup_->clear();
  for (const auto& [name, slot] : MainView.setupEntries) MFSetup_->addItem(ToQString(name), slot);
  // If the setup text is not in the list, findText gives -1 and the list shows no selection.
  MFSetup_->setCurrentIndex(MFSetup_->findText(ToQString(MainView.setupText)));
  showingView_ = false;
  MFDesc_->setText(ToQString(MainView.description));
  ChangeEnable();
}

// Takes the flags from the free function of the same name and applies them to menus, labels, boxes
// and buttons. It runs after each menu choice, on each activation change and from the refresh
// hook, so it must be fit to repeat.
void mnuKDRVMain::ChangeEnable() {
  MainEnabling e = zodada::ChangeEnable();
  auto enable = [this](const char* array, int index, bool on) {
    // A key without an action is passed over.
    if (QAction* a = MenuAction(array, index)) a->setEnabled(on);
  };
  enable("mnuKDRVMainF", 10, e.updateFamily);
  enable("mnuKDRVMainF", 30, e.familySetup);
  enable("mnuKDRVMainF", 40, e.printerSetup);
  enable("mnuKDRVMainO", 15, e.relationships);
  enable("mnuKDRVMainO", 20, e.selectRecords);
  enable("mnuKDRVMainO", 30, e.reportsCharts);
  enable("mnuKDRVMainO", 40, e.utilities);
  enable("mnuKDRVMainU", 40, e.exportImport);
  enable("mnuKDRVMainU", 50, e.validation);
  enable("mnuKDRVMainU", 60, e.utilitiesCalculator);
  enable("mnuKDRVMainU", 70, e.indexFileItem);
  const bool labels[7] = {e.labelFamilyFile, e.labelSelections, e.labelRelationTo, e.labelIndexFile,
                          e.labelNames, e.labelSelected, e.labelRelatives};
  for (int i = 0; i < 7; ++i) MFLabel_[i]->setEnabled(labels[i]);
  for (int i = 1; i <= 3; ++i) MFName_[i]->setText(ToQString(MainView.names[i]));
  for (int i = 0; i < 3; ++i) MFCount_[i]->setText(ToQString(MainView.counts[i]));
  MFSetup_->setEnabled(e.setupList);
  cmdLIST_->setEnabled(e.listButton);
  if (e.hideNameList && FormIsLoaded(2, 1)) OpenRegisteredWindow("frmKDRVList.Hide", "The name list");
  // Qt flips a checkable item by itself when it is clicked, so the ticks are set again from
  // MainView. Style 2 is the item with index 20, "Civil".
  for (int style = 1; style <= 4; ++style)
    if (QAction* a = MenuAction("mnuKDRVMainRelS", style * 10)) a->setChecked(MainView.styleChecked[style]);
  update();
}

// Reached from DispatchMenuItem once the item's ids are stored. The handler that started the
// dispatch calls ShowView afterwards, so the branches need not redraw.
void mnuKDRVMain::RunMenuAction(const MenuItem& item) {
  switch (item.action) {
    case MenuAction::UpdateFamily:
      // Raised before the form opens and lowered again if the form is not loaded after the call;
      // otherwise the program would stay marked busy with no form open.
      UpdateBusy = kTrue;
      ChangeEnable();
      OpenRegisteredWindow("frmKDRVUPDT", "The person form");
      if (!FormIsLoaded(2, 32)) UpdateBusy = kFalse;  // the form did not stay open
      break;
    case MenuAction::FamilySetup: OpenRegisteredWindow("frmKDRVFFDF", "The family file setup"); break;
    case MenuAction::PrinterSetup: OpenRegisteredWindow("frmKDRVPrinter", "The printer and page setup"); break;
    case MenuAction::Exit: Exit(); break;
    case MenuAction::SelectBase: SelectBase(); break;
    // Passes the item's index, 10 to 40, not the style number 1 to 4.
    case MenuAction::RelationshipStyle: ChooseRelationshipStyle(item.index); break;
    case MenuAction::RelationshipCalculator: OpenRegisteredWindow("frmKDRVRCLC", "The relationship calculator"); break;
    case MenuAction::DateCalculator: OpenRegisteredWindow("frmKDRVDCLC", "The date calculator"); break;
    case MenuAction::SelectionKind: SetSelectionKind(static_cast<int16_t>(item.selection)); break;
    case MenuAction::Customize: {
      // The mode must not be null here. Any mode other than "PARMS" and "TABLS" opens the message
      // browser.
      std::string mode = item.customizeMode;
      const char* window = mode == "PARMS" ? "frmKDRVCUST" : mode == "TABLS" ? "frmKDRVTABL" : "frmKDRVMSGS";
      const char* title = mode == "PARMS" ? "The configuration parameters" : mode == "TABLS" ? "The system table browser" : "The message browser";
      OpenRegisteredWindow(window, title);
      break;
    }
    case MenuAction::LongPlaceNames: ConvertToLongPlaceNames(); break;
    case MenuAction::IndexFile: OpenRegisteredWindow("frmZODADADX", "The index file window"); break;
    case MenuAction::ReportIndex: OpenRegisteredWindow("frmKDRVRPIX", "The report index"); break;
    case MenuAction::About: frmZODADAFO::Load(this); break;
    case MenuAction::OpenWebPage: OpenPage(ProductWebPage()); break;
    case MenuAction::OpenHelpPage: OpenPage(ResolveHelpPage(item.page)); break;
    default: break;
  }
}

// close() runs closeEvent at once and returns false when that refuses, so the application quits
// only after an accepted close.
void mnuKDRVMain::Exit() {
  CloseFamilyFiles();
  exiting_ = true;
  if (close()) QApplication::quit();
  exiting_ = false;
}

// Passed both by Exit and by the title bar's close button. UnloadKDRVForms comes first, and any
// StatusFlag other than kTrue after it keeps the window open. The position is read while the
// window still exists.
void mnuKDRVMain::closeEvent(QCloseEvent* event) {
  UnloadKDRVForms();
  if (StatusFlag != kTrue) {
    event->ignore();
    return;
  }
  UnloadMainWindow(TopTwips(*this), LeftTwips(*this));
  event->accept();
}

bool mnuKDRVMain::eventFilter(QObject* watched, QEvent* event) {
  // A key held with Alt, Ctrl or Meta that is no shortcut would reach the setup list's search
  // by letter and switch the family setup unasked; only Alt+Up and Alt+Down, which open the
  // list, get through.
  if (watched == MFSetup_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool modified = key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    const bool opensList = key->modifiers() == Qt::AltModifier && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up);
    // Returning true swallows the key: Ctrl+S stops here, while a plain or shifted letter still
    // searches the list.
    if (modified && !opensList) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void mnuKDRVMain::changeEvent(QEvent* event) {
  // Works the enabling out again whenever the window gains or loses activation, since the shared
  // state may have changed in another window meanwhile.
  if (event->type() == QEvent::ActivationChange) ChangeEnable();
  QMainWindow::changeEvent(event);
}

void mnuKDRVMain::resizeEvent(QResizeEvent* event) {
  // The window keeps the size it had when it was loaded.
  QMainWindow::resizeEvent(event);
  // Before Load the recorded size is not valid, so the constructor's own resize passes. Later the
  // inner resize brings a second event whose size matches, which ends the loop.
  if (loadedSize_.isValid() && size() != loadedSize_) resize(loadedSize_);
}

}  // namespace zodada
