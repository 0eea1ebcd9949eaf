/*
 * Shows the entries of the shared name list in one dialog, used both as a modal picker and as a
 * modeless list. SelectName and ShowNames get the window through Load, let the NameList decide
 * whether a rebuild is due, and leave the filling to BuildList. The sort box's change signal also
 * leads to BuildList, so code that sets the box either relies on that signal or blocks it.
 * filling_ separates row changes made by the code from choices made by the user. CANCEL hides the
 * window, while the close box saves its place and unloads it.
 */
#include "entry/name_list_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "core/person_texts.h"
#include "common/run_error.h"
#include "core/shared_state.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/qt_user_seam.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmLIST";
constexpr int kFormWord = 2;
// The constructor sets this word and bit through SetFormLoaded and UnloadOnce clears them, so both
// calls must keep using the same pair.
constexpr int kFormBit = 1;
constexpr int kDefaultWidth = 6870;
constexpr int kDefaultHeight = 4150;
constexpr int kSortBoxWidth = 1155;
// Works out to 2495 - 1155 = 1340 twips, measured leftwards from e, the right edge of the list box
// computed in Arrange.
constexpr int kSortBoxRight = 2495 - kSortBoxWidth;  // the sort box's right edge, left of e
constexpr int kLabelGap = 60;

// The sort box as wide as its longest choice needs in the font at hand, never narrower than
// laid out; it grows to the left.
int SortBoxWidth(const QComboBox& box) { return std::max(kSortBoxWidth, PixelsToTwips(box.sizeHint().width())); }

// The QPointer turns null when the dialog is destroyed by whatever path, so Load then builds a new
// one instead of using a dead pointer.
QPointer<frmKDRVList> loaded;

QWidget* MainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "mnuKDRVMain") return w;
  return nullptr;
}

}  // namespace

frmKDRVList::frmKDRVList(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), list_(TheNameList()) {
  setObjectName("frmKDRVList");
  setWindowTitle(ToQString(list_.Caption()));
  setFont(WindowsFont("Courier New", 8.25));
  NameCNT = new QLineEdit(this);
  NameCNT->setObjectName("NameCNT");
  NameCNT->setEnabled(false);
  NameCNT->setAlignment(Qt::AlignRight);
  PlaceTwips(*NameCNT, 120, 0, 615, 315);
  Labels0 = new QLabel("Names", this);
  Labels0->setObjectName("Labels(0)");
  PlaceTwips(*Labels0, 800, 30, 640, 255);
  Labels1 = new QLabel("Sequence", this);
  Labels1->setObjectName("Labels(1)");
  PlaceTwips(*Labels1, 1440, 30, 760, 255);
  SortSEQ = new QComboBox(this);
  SortSEQ->setObjectName("SortSEQ");
  for (const char* order : kSortOrderNames) SortSEQ->addItem(order);
  // Adding the first item to an empty combo box selects it, so the index goes back to -1.
  // ShowNames reads -1 as "no order chosen yet". This runs before the signal is connected and so
  // builds nothing.
  SortSEQ->setCurrentIndex(-1);
  PlaceTwips(*SortSEQ, 2200, 0, 1155, 315);
  cmdSWITCH = new QPushButton("><", this);
  cmdSWITCH->setObjectName("cmdSWITCH");
  cmdSWITCH->setAutoDefault(false);
  PlaceTwips(*cmdSWITCH, 3400, 0, 400, 315);
  cmdCANCEL = new QPushButton("CANCEL", this);
  cmdCANCEL->setObjectName("cmdCANCEL");
  cmdCANCEL->setAutoDefault(false);
  PlaceTwips(*cmdCANCEL, 3865, 0, 855, 315);
  lstBOX = new QListWidget(this);
  lstBOX->setObjectName("lstBOX");
  lstBOX->setUniformItemSizes(true);
  PlaceTwips(*lstBOX, 120, 360, kDefaultWidth - 375, kDefaultHeight - 900);
  // At its narrowest the window still shows "Names", "Sequence" and the sort box side by side.
  const int row = 800 + PixelsToTwips(Labels0->sizeHint().width()) + kLabelGap + PixelsToTwips(Labels1->sizeHint().width()) +
                  kLabelGap + SortBoxWidth(*SortSEQ) + kSortBoxRight + 255;
  // The 255 in row is 375 - 120, the distance from e to the window's right side in Arrange. A
  // larger font can push row above 5000, and the minimum width then follows it.
  setMinimumSize(TwipsToPixels(std::max(5000, row)), TwipsToPixels(2500));

  connect(SortSEQ, &QComboBox::currentIndexChanged, this, [this](int order) {
    if (order < 0) return;
    list_.ChooseSortOrder(order);
    BuildList();
  });
  connect(cmdSWITCH, &QPushButton::clicked, this, [this] {
    // When Switch() returns false, the box is set to the list's own order. If that differs from
    // the index shown, the handler above runs and does the rebuild.
    if (list_.Switch()) BuildList();
    else SortSEQ->setCurrentIndex(list_.sortOrder());
  });
  connect(cmdCANCEL, &QPushButton::clicked, this, [this] { reject(); });
  auto chosen = [this] {
    // Hiding a dialog ends its exec(), which is how a choice returns control to SelectName.
    if (!filling_ && list_.EntryChosen()) hide();
  };
  connect(lstBOX, &QListWidget::currentRowChanged, this, chosen);
  // Clicking the row that is already current changes no row, so the click signal is needed to let
  // the user choose that entry.
  connect(lstBOX, &QListWidget::itemClicked, this, chosen);

  // The load: the place saved last time, or below the main window.
  SetFormLoaded(kFormWord, kFormBit, true);
  int top = 1440, left = 1440;
  // A stored value of 0 counts as no saved place. Without a main window the computed place is top
  // 2515 and left (0 - 6870) / 2 = -3435, which becomes 1. With a main window at left 1000 and
  // 9000 wide, left is 1000 + 1065 = 2065.
  if (Settings().GetNumber(kAppName, kSection, "TOP", 0) == 0) {
    QWidget* main = MainWindow();
    int mainTop = main ? TopTwips(*main) : 0, mainLeft = main ? LeftTwips(*main) : 0;
    int mainWidth = main ? WidthTwips(*main) : 0;
    top = mainTop + 2515;
    left = mainLeft + (mainWidth - kDefaultWidth) / 2;
    if (left < 0) left = 1;
  }
  PlaceTwips(*this, Settings().GetNumber(kAppName, kSection, "Left", left),
             Settings().GetNumber(kAppName, kSection, "Top", top),
             Settings().GetNumber(kAppName, kSection, "Width", kDefaultWidth),
             Settings().GetNumber(kAppName, kSection, "Height", kDefaultHeight));
  loaded = this;
}

// Covers deletion through Unload. After the close box has already unloaded the window, UnloadOnce
// returns at once and nothing is saved twice.
frmKDRVList::~frmKDRVList() { UnloadOnce(); }

frmKDRVList* frmKDRVList::Loaded() { return loaded.data(); }

void frmKDRVList::Unload() {
  if (loaded) delete loaded.data();
}

frmKDRVList& frmKDRVList::Load() {
  // The result of new is not kept because the constructor stores the window in loaded itself,
  // which the next line depends on.
  if (!loaded) new frmKDRVList();
  return *loaded;
}

void frmKDRVList::BuildList() {
  SortSEQ->setEnabled(false);
  setWindowTitle(ToQString(list_.Caption()));
  // Clearing the list and reselecting a row emit currentRowChanged. Until filling_ is reset at the
  // end, the chosen handler ignores those signals, which would otherwise count as a pick and could
  // hide the window.
  filling_ = true;
  lstBOX->clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  int select = list_.Build([this](int count) {
    NameCNT->setText(ToQString(NameList::CountText(count)));
    // repaint() draws at once, so the count moves during the build although control has not
    // returned to the event loop.
    NameCNT->repaint();
  });
  lstBOX->setUpdatesEnabled(false);
  // Rows are added in entry order, so a row number is also an index into entries(). Build's result
  // and the row given to EndPick rely on this, so the box must not sort itself.
  for (const NameListEntry& e : list_.entries()) {
    auto* item = new QListWidgetItem(ToQString(e.text));
    item->setData(Qt::UserRole, e.person);
    lstBOX->addItem(item);
  }
  lstBOX->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  NameCNT->setText(ToQString(NameList::CountText(static_cast<int>(list_.entries().size()))));
  SortSEQ->setEnabled(true);
  // Reselecting the remembered person is no choice of the user's: it does not end a pick.
  if (select >= 0) lstBOX->setCurrentRow(select);
  filling_ = false;
}

void frmKDRVList::SelectEntry(int index) {
  filling_ = true;
  lstBOX->setCurrentRow(index);
  filling_ = false;
}

void frmKDRVList::SetSortOrder(int order) {
  // Without the block, setting the index would run the sort handler and build the list once more,
  // before SelectName's own BuildList.
  SortSEQ->blockSignals(true);
  SortSEQ->setCurrentIndex(order);
  SortSEQ->blockSignals(false);
}

void frmKDRVList::SelectName(int16_t& IDNUM) {
  frmKDRVList& w = Load();
  if (w.list_.BeginPick(IDNUM)) {
    w.SetSortOrder(w.list_.sortOrder());
    w.BuildList();
  }
  int select = w.list_.PickSelection(IDNUM);
  if (select >= 0) w.SelectEntry(select);
  QPointer<frmKDRVList> guard(&w);
  // A change of modality takes no effect on a visible window, so a list that is already up
  // modeless is hidden before setModal and exec.
  w.hide();
  w.list_.ClearRebuilt();
  w.setModal(true);
  w.exec();
  // A window closed by its close box is gone: no entry is selected.
  int selected = guard ? guard->lstBOX->currentRow() : -1;
  // Goes through TheNameList() and not w, because w may have been destroyed during exec().
  IDNUM = TheNameList().EndPick(IDNUM, selected);
}

void frmKDRVList::ShowNames(int16_t& OPT) {
  frmKDRVList& w = Load();
  // A run-time error in any step is passed over and the next step runs.
  auto step = [](const auto& f) {
    try {
      f();
    } catch (const RunError&) {
    }
  };
  bool build = false;
  // If BeginShow throws a RunError, build stays false: the window is still shown, with no rebuild.
  step([&] { build = w.list_.BeginShow(OPT); });
  if (OPT < 0) w.lstBOX->clear();
  w.setModal(false);
  // Must come before ShowInFront, after which the list itself could be the active window.
  // HideMainWindowsList compares this value with the main window.
  w.opener_ = QApplication::activeWindow();
  ShowInFront(w);
  w.repaint();
  if (!build) return;
  step([&] {
    if (w.SortSEQ->currentIndex() >= 0) {
      w.BuildList();
    } else {
      w.list_.ResetSortOrder();
      // Moving the index from -1 fires the sort handler, which calls BuildList; a direct call here
      // would build twice.
      w.SortSEQ->setCurrentIndex(kSortById);
    }
  });
  w.list_.EndShow();
  w.repaint();
}

void frmKDRVList::HideMainWindowsList() {
  frmKDRVList* w = Loaded();
  // A null opener_, from no active window or from an opener since destroyed, is treated like the
  // main window and the list is hidden.
  if (w && (!w->opener_ || w->opener_ == MainWindow())) w->hide();
}

void frmKDRVList::Arrange() {
  const int width = PixelsToTwips(this->width()), height = PixelsToTwips(this->height());
  PlaceTwips(*lstBOX, 120, 360, width - 375, height - 900);
  // At the default width of 6870, e is 6615. A sort box of 1155 then starts at 4120 and ends at
  // 5275, the switch button starts at 5320, and CANCEL runs from 5760 to 6615.
  const int e = 120 + width - 375;
  const int boxWidth = SortBoxWidth(*SortSEQ);
  const int boxLeft = e - kSortBoxRight - boxWidth;
  PlaceTwips(*SortSEQ, boxLeft, 0, boxWidth, 315);
  // "Sequence" whole, ending before the sort box.
  const int labelWidth = PixelsToTwips(Labels1->sizeHint().width());
  PlaceTwips(*Labels1, std::min(e - 3255, boxLeft - kLabelGap - labelWidth), 30, labelWidth, 255);
  MoveTwips(*cmdSWITCH, e - 1295, 0);
  MoveTwips(*cmdCANCEL, e - 855, 0);
}

void frmKDRVList::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Arrange();
}

// Reached from CANCEL and from Escape, QDialog's own key for it. The window stays loaded, so its
// place is not saved here.
void frmKDRVList::reject() {
  list_.Cancel();
  hide();
}

void frmKDRVList::closeEvent(QCloseEvent* event) {
  list_.Cancel();
  UnloadOnce();
  event->accept();
  deleteLater();  // the close box unloads the window
}

void frmKDRVList::UnloadOnce() {
  if (unloaded_) return;
  unloaded_ = true;
  // Cleared before the deferred deletion takes place, so a Load in between makes a new window and
  // does not return this one.
  if (loaded == this) loaded = nullptr;
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveWindowPlace(*this, kSection);
  Settings().SaveNumber(kAppName, kSection, "Width", PixelsToTwips(width()));
  Settings().SaveNumber(kAppName, kSection, "Height", PixelsToTwips(height()));
  list_.Clear();
}

void RegisterNameListWindow() {
  RegisterModal("frmKDRVList.SelectName", [](const ModalRequest& r) {
    int16_t id = static_cast<int16_t>(r.args.empty() ? 0 : std::stoi(r.args[0]));
    frmKDRVList::SelectName(id);
    ModalResult result;
    result.key = AnswerKey;
    result.status = StatusFlag;
    // SelectName changes id in place, and it goes back as text along with the AnswerKey and
    // StatusFlag values read after the picker has ended.
    result.values = {IntText(id)};
    return result;
  });
  RegisterModal("frmKDRVList.ShowNames", [](const ModalRequest& r) {
    int16_t opt = static_cast<int16_t>(r.args.empty() ? 0 : std::stoi(r.args[0]));
    frmKDRVList::ShowNames(opt);
    return ModalResult{};
  });
  // The main window's openers and its unloader at exit.
  RegisterWindow("frmKDRVList.ShowNames", [] {
    int16_t opt = 0;
    frmKDRVList::ShowNames(opt);
  });
  RegisterWindow("frmKDRVList.Hide", [] { frmKDRVList::HideMainWindowsList(); });
  RegisterUnloader("frmKDRVList", [] { frmKDRVList::Unload(); });
}

}  // namespace zodada
