/*
 * Shows the form state in one window: a button click goes through Run, which lets the state act
 * and then calls CopyOut to refill the controls. Load builds the window, or brings the open one to
 * the front, and fills it before showing it. Closing can come from the user, the unloader or the
 * state's close callback; all of them end in closeEvent, which saves the place and clears the
 * shared pointer so that the next Load builds a new window.
 */
#include "reports/report_index_form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/qt_controls.h"
#include "core/shared_state.h"
#include "entry/main_window_model.h"
#include "core/window_registry.h"
#include "platform/printer.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_grid.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmRPIX";
// SetFormLoaded gets this pair on opening and again on closing, so both calls must name the same
// bit.
constexpr int kFormWord = 3, kFormBit = 128;
constexpr int kWidth = 10500;
constexpr int kGridTop = 1800;
constexpr int kGridWidth = 10200;
constexpr int kBorder = 405;
constexpr int kButtonsHeight = 600;
// The one open window; null before Load and again after closeEvent.
frmKDRVRPIX* loaded = nullptr;

QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width) {
  auto* label = new QLabel(caption, parent);
  PlaceTwips(*label, left, top + 30, width, 255);
  return label;
}

// Read-only and without focus: the text changes only through CopyOut.
QLineEdit* MakeBox(QWidget* parent, const QString& name, int left, int top, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  PlaceTwips(*box, left, top, width, 315);
  return box;
}

// The grid's height: its rows, but no taller than the screen leaves below its top.
int GridHeight(int rows) {
  // Each row counts 14 twips more than its height: 5 rows want 5 x 300 = 1500.
  const int wanted = rows * (kRpixRowHeight + 14);
  const int screen = ScreenHeightTwips();
  // On a screen 11520 twips high 7620 remain, so 26 rows (7800) are cut to 7620. A screen height
  // of 0 sets no limit.
  const int room = screen > 0 ? screen - kGridTop - kButtonsHeight - 1500 : wanted;
  // Three rows, 900 twips, are kept even where the screen leaves less room.
  return std::max(std::min(wanted, room), 3 * (kRpixRowHeight + 14));
}

}  // namespace

frmKDRVRPIX* frmKDRVRPIX::Loaded() { return loaded; }

frmKDRVRPIX::frmKDRVRPIX()
    : QWidget(nullptr, Qt::Window | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVRPIX");
  setWindowTitle("RPIX Report Index Preparation ");
  // closeEvent deletes the window itself, through deleteLater.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(WindowsFont("MS Sans Serif", 8.25));

  MakeLabel(this, "Reference File", 120, 120, 1300);
  txtFILE[0] = MakeBox(this, ArrayName("txtFILE", 0), 1500, 120, 2400);
  cmdLOCATE = TwipsButton(this, "cmdLOCATE", "Locate", 4000, 105, 900, 345);
  const char* const captions[4] = {"# Reports=", "# IDs=", "# Refs=", "Last Page="};
  // Counts from 1 to match the state's Data, so element 0 stays null and must not be used. The
  // third pair starts at 5100 + 2 x 1350 = 7800.
  for (int i = 1; i <= 4; ++i) {
    const int left = 5100 + (i - 1) * 1350;
    MakeLabel(this, captions[i - 1], left, 120, 850);
    auto* value = new QLabel(this);
    value->setObjectName(ArrayName("Data", i));
    PlaceTwips(*value, left + 850, 150, 500, 255);
    Data[static_cast<size_t>(i)] = value;
  }

  MakeLabel(this, "Index File", 120, 540, 1300);
  txtFILE[2] = MakeBox(this, ArrayName("txtFILE", 2), 1500, 540, 2400);
  cmdBROWSE = TwipsButton(this, "cmdBROWSE", ">", 4000, 525, 400, 345);
  IndexMSG = new QLabel(this);
  IndexMSG->setObjectName(ArrayName("IndexMSG", 8));
  IndexMSG->setStyleSheet("color: #c00000;");
  PlaceTwips(*IndexMSG, 4600, 570, 5400, 255);

  MakeLabel(this, "Relation File", 120, 960, 1300);
  txtFILE[1] = MakeBox(this, ArrayName("txtFILE", 1), 1500, 960, 2400);
  cmdCREATE = TwipsButton(this, "cmdCREATE", "Create", 4000, 945, 900, 345);
  MakeLabel(this, "Relationships in the index report are relative to", 120, 1380, 3800);
  Label7 = new QLabel(this);
  Label7->setObjectName(ArrayName("Label", 7));
  Label7->setFont(WindowsFont("MS Sans Serif", 8.25, false, true));
  PlaceTwips(*Label7, 4000, 1410, 6000, 255);

  grdRL = new Grid(this);
  grdRL->setObjectName("grdRL");
  grdRL->SetFixedRows(1);
  grdRL->SetFixedCols(1);
  grdRL->setEnabled(false);

  // Top 0 is provisional: CopyOut moves both buttons below the grid once its height is known.
  cmdCONTINUE = TwipsButton(this, "cmdCONTINUE", "Continue", 3300, 0, 1200, 345);
  cmdEXIT = TwipsButton(this, "cmdEXIT", "Exit", 6000, 0, 1200, 345);

  connect(cmdLOCATE, &QPushButton::clicked, this, [this] { Run([](ReportIndexFormState& s) { s.LocateClick(); }); });
  connect(cmdBROWSE, &QPushButton::clicked, this, [this] { Run([](ReportIndexFormState& s) { s.BrowseClick(); }); });
  connect(cmdCREATE, &QPushButton::clicked, this, [this] { Run([](ReportIndexFormState& s) { s.CreateClick(); }); });
  connect(cmdCONTINUE, &QPushButton::clicked, this,
          [this] { Run([](ReportIndexFormState& s) { s.ContinueClick(); }); });
  connect(cmdEXIT, &QPushButton::clicked, this, [this] { Run([](ReportIndexFormState& s) { s.ExitClick(); }); });
  // Lets the state close the window without knowing Qt. closeEvent then runs inside the state's
  // step, before Run goes on.
  state_.close = [this] { close(); };
}

void frmKDRVRPIX::CopyOut() {
  const ReportIndexFormState& s = state_;
  for (size_t i = 0; i < 3; ++i) txtFILE[i]->setText(ToQString(s.txtFILE[i]));
  for (size_t i = 1; i <= 4; ++i) Data[i]->setText(ToQString(s.Data[i]));
  IndexMSG->setText(ToQString(s.indexMessage));
  IndexMSG->setVisible(s.indexMessageVisible);
  Label7->setText(ToQString(s.baseName));

  const int rows = static_cast<int>(s.grid.size());
  grdRL->SetRows(rows);
  grdRL->SetCols(kRpixGridCols);
  // The title column is set from the grid's width: 10200 - 7450 = 2750 twips.
  const int widths[kRpixGridCols] = {250, 700, kGridWidth - 7450, 1200, 800, 700, 950, 550, 550};
  for (int c = 0; c < kRpixGridCols; ++c) grdRL->SetColWidth(c, widths[c]);
  grdRL->SetRowHeight(-1, kRpixRowHeight);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kRpixGridCols; ++c)
      grdRL->SetTextMatrix(r, c, s.grid[static_cast<size_t>(r)][static_cast<size_t>(c)]);
  // The current row is held within the rows there are; a grid with headings alone gets no current
  // cell.
  if (rows > 1) grdRL->SetCurrentCell(std::min(s.gridRow, rows - 1), s.gridCol);
  // The height comes first because buttons and window follow from it: with 5 rows the grid takes
  // 1500, the buttons stand at 3420 and the window is 3420 + 345 + 600 - 405 = 3960 high.
  const int gridHeight = GridHeight(rows);
  PlaceTwips(*grdRL, 120, kGridTop, kGridWidth, gridHeight);
  const int buttonsTop = kGridTop + gridHeight + 120;
  MoveTwips(*cmdCONTINUE, 3300, buttonsTop);
  MoveTwips(*cmdEXIT, 6000, buttonsTop);
  setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(buttonsTop + 345 + kButtonsHeight - kBorder));
}

template <typename Step>
void frmKDRVRPIX::Run(Step step) {
  step(state_);
  // The step may have closed the window. The object still exists then, as deleteLater waits for
  // the event loop, but its controls are not refilled.
  if (!unloaded_) CopyOut();
}

frmKDRVRPIX* frmKDRVRPIX::Load() {
  if (loaded != nullptr) {
    ShowInFront(*loaded);
    return loaded;
  }
  auto* form = new frmKDRVRPIX();
  // Set before the state loads, so a second Load during that time finds this window instead of
  // building another.
  loaded = form;
  SetFormLoaded(kFormWord, kFormBit, true);
  int top = 1440, left = 1440;
  // With no stored top, or one of 0, the window is centred, taking 8200 twips as its height
  // because the real one is not known before CopyOut. A screen 11520 high gives (11520 - 8200) / 2
  // = 1660; a lower screen than 8200 gives 1000.
  if (Settings().GetNumber(kAppName, kSection, "TOP", 0) == 0) {
    top = (ScreenHeightTwips() - 8200) / 2;
    if (top < 0) top = 1000;
    left = (ScreenWidthTwips() - kWidth) / 2;
    if (left < 0) left = 1;
  }
  // A stored place wins over the computed one, which serves only as the default.
  top = Settings().GetNumber(kAppName, kSection, "Top", top);
  left = Settings().GetNumber(kAppName, kSection, "Left", left);
  MoveTwips(*form, left, top);
  ReportPrinter().SetFontName(Settings().GetSetting(kAppName, kSection, "PFont", "MS LineDraw"));
  form->Run([](ReportIndexFormState& s) { s.Load(); });
  ShowInFront(*form);
  if (MainWindowRefresh) MainWindowRefresh();
  return form;
}

void frmKDRVRPIX::closeEvent(QCloseEvent* event) {
  event->accept();
  // A further close event must not save the place or clear the loaded bit again.
  if (unloaded_) return;
  unloaded_ = true;
  SetFormLoaded(kFormWord, kFormBit, false);
  SaveWindowPlace(*this, kSection);
  if (loaded == this) loaded = nullptr;
  if (MainWindowRefresh) MainWindowRefresh();
  // Not a plain delete: the close may come from a click on one of this window's own buttons, whose
  // handler is still running.
  deleteLater();
}

void RegisterReportIndexForm() {
  RegisterWindow("frmKDRVRPIX", [] { frmKDRVRPIX::Load(); });
  RegisterUnloader("frmKDRVRPIX", [] {
    if (frmKDRVRPIX* form = frmKDRVRPIX::Loaded()) form->close();
    // Set even when no window was open, so unloading counts as done either way.
    StatusFlag = kTrue;
  });
}

}  // namespace zodada
