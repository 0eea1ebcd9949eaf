/*
 * Shows two read-only browser windows, one for system tables and one for message groups, each with
 * a list frame and a detail frame in the same place. Load creates the window, or raises the one
 * already open, then builds the list, fills the list grid and shows the window. A double-click in
 * the first data column swaps the frames and fills the detail grid; RETURN there swaps them back.
 * Closing the window stores its place, clears the pointer to the open window and leaves the
 * deletion to the event loop.
 */
#include "setup/system_table_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include <cmath>

#include "platform/qt_controls.h"
#include "common/fixed_text.h"
#include "core/config.h"
#include "core/messages.h"
#include "core/program_entry.h"
#include "core/system_tables.h"
#include "core/window_registry.h"
#include "platform/qt_ansi.h"
#include "platform/qt_fonts.h"
#include "platform/qt_grid.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "setup/system_browsers.h"

namespace zodada {

namespace {

constexpr int kBelowMain = 1075;
// The inner height is 4650 - 450 = 4200 twips; the frames end at 120 + 3900 = 4020 and so fit
// inside.
constexpr int kHeight = 4650;
constexpr int kBorderHeight = 450;
constexpr int kGridWidth = 8700;
constexpr int kGridHeight = 2900;

// The open window of each kind, or null. Load sets it and closeEvent clears it, which keeps each
// browser to one open window.
frmKDRVTABL* tablesLoaded = nullptr;
frmKDRVMSGS* groupsLoaded = nullptr;

// Set 30 twips lower than the given top and 255 high, so a label lies within the height of a 300
// twip box that is given the same top. The parent owns the label, so no pointer is kept.
void MakeLabel(QWidget* parent, const char* caption, int left, int top, int width) {
  auto* label = new QLabel(caption, parent);
  PlaceTwips(*label, left, top + 30, width, 255);
}

// The parent frame owns the box; the returned pointer is only for filling it later.
QLineEdit* MakeBox(QWidget* parent, const QString& name, int left, int top, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  PlaceTwips(*box, left, top, width, 300);
  return box;
}

// The one fixed row holds the headings and the one fixed column the row numbers, which ShapeGrid
// counts on when it adds one to both sizes.
Grid* MakeGrid(QWidget* parent, const char* name, int top) {
  auto* grid = new Grid(parent);
  grid->setObjectName(name);
  grid->SetFixedRows(1);
  grid->SetFixedCols(1);
  PlaceTwips(*grid, 120, top, kGridWidth, kGridHeight);
  return grid;
}

// Whatever is neither Left nor Right becomes Center.
Grid::Align ToGrid(CellAlign align) {
  return align == CellAlign::Left ? Grid::Align::Left : align == CellAlign::Right ? Grid::Align::Right
                                                                                  : Grid::Align::Center;
}

// A value of 0 or less is taken off the grid width: -2550 gives 8700 - 2550 = 6150. In the table
// list the other columns add up to 250 + 1000 + 600 + 700 = 2550, so the description fills the
// rest exactly.
int ColumnWidth(int width) { return width > 0 ? width : kGridWidth + width; }

// A grid of `rows` data rows with a numbered column 0 and these headed columns.
void ShapeGrid(Grid& grid, int rows, int numberWidth, Grid::Align numberAlign,
               const std::vector<LayoutColumn>& columns) {
  // The grid stays disabled while it is reshaped and filled. The caller has to enable it again
  // after writing its cells, or it takes no double-click.
  grid.setEnabled(false);
  grid.SetRows(rows + 1);
  grid.SetCols(static_cast<int>(columns.size()) + 1);
  grid.SetColWidth(0, numberWidth);
  grid.SetColAlignment(0, numberAlign);
  // Layout column c becomes grid column c + 1, as column 0 holds the numbers. The length of a
  // column is not used here; it matters only to CutRow.
  for (size_t c = 0; c < columns.size(); ++c) {
    const int col = static_cast<int>(c) + 1;
    grid.SetColWidth(col, ColumnWidth(columns[c].width));
    grid.SetColAlignment(col, ToGrid(columns[c].align));
    grid.SetTextMatrix(0, col, columns[c].heading);
  }
  // Row 0 holds the headings, so the number shown is also the grid row, and entry n - 1 of a list
  // stands in row n.
  for (int r = 1; r <= rows; ++r) grid.SetTextMatrix(r, 0, std::to_string(r));
}

// The window's size first, so that its place keeps it wholly on the screen.
void SizeAndPlace(QWidget& window, const char* section) {
  window.setFixedSize(TwipsToPixels(10410), TwipsToPixels(kHeight - kBorderHeight));
  PlaceBelowMainWindow(window, section, kBelowMain);
}

// The section must be the one given to SizeAndPlace, or the stored place is not found at the next
// opening. Without a main window the activation is skipped.
void SavePlace(QWidget& window, const char* section) {
  SaveWindowPlace(window, section);
  if (QWidget* main = TopLevelWindow("mnuKDRVMain")) main->activateWindow();
}

}  // namespace

// --- the system table browser -----------------------------------------------------------------

frmKDRVTABL* frmKDRVTABL::Loaded() { return tablesLoaded; }

// Builds both frames once, with the detail frame hidden; later steps only switch between them. All
// controls have a parent, so Qt deletes them together with the window.
frmKDRVTABL::frmKDRVTABL()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVTABL");
  setWindowTitle("KDRVTABL - KDR Customization");
  setFont(WindowsFont("MS Sans Serif", 8.25));
  frameTABLES = new QGroupBox("System TABLES", this);
  frameTABLES->setObjectName("frameTABLES");
  PlaceTwips(*frameTABLES, 200, 120, 9000, 3900);
  MakeLabel(frameTABLES, "TABLE Definition File: ", 120, 240, 1800);
  TDFPFX = MakeBox(frameTABLES, "TDFPFX", 1920, 240, 500);
  MakeLabel(frameTABLES, "TABLE.TDF", 2440, 240, 1000);
  MakeLabel(frameTABLES, "ENTRIES:", 3700, 240, 800);
  TDATA[0] = MakeBox(frameTABLES, "TDATA(0)", 4500, 240, 700);
  MakeLabel(frameTABLES, "File Size:", 5400, 240, 800);
  TDATA[1] = MakeBox(frameTABLES, "TDATA(1)", 6200, 240, 900);
  grdTABLS = MakeGrid(frameTABLES, "grdTABLS", 600);
  const char* const captions[4] = {"LOAD", "SAVE", "Print", "RETURN"};
  for (int i = 0; i < 4; ++i) TCMD[i] = TwipsButton(frameTABLES, ArrayName("TCMD", i), captions[i], 120 + i * 1100, 3540, 1000, 345);

  // Takes the same rectangle as the list frame, so only one of the two may be visible at a time.
  frameTABLE = new QGroupBox("System TABLE", this);
  frameTABLE->setObjectName("frameTABLE");
  PlaceTwips(*frameTABLE, 200, 120, 9000, 3900);
  MakeLabel(frameTABLE, "Processing TABLE:", 120, 240, 1500);
  TableNM = MakeBox(frameTABLE, "TableNM", 1620, 240, 1100);
  MakeLabel(frameTABLE, "# ENTRIES:", 2900, 240, 900);
  TDATA[2] = MakeBox(frameTABLE, "TDATA(2)", 3800, 240, 600);
  MakeLabel(frameTABLE, "Description:", 4600, 240, 1000);
  TDATA[3] = MakeBox(frameTABLE, "TDATA(3)", 5600, 240, 3200);
  grdTABL = MakeGrid(frameTABLE, "grdTABL", 600);
  TCMD[4] = TwipsButton(frameTABLE, "TCMD(4)", "RETURN", 120, 3540, 1000, 345);
  frameTABLE->hide();

  // The grid reports only that a double-click happened; the cell under the mouse is asked for at
  // that moment.
  grdTABLS->onDblClick = [this] { grdTABLSDblClick(grdTABLS->MouseRow(), grdTABLS->MouseCol()); };
  // This RETURN closes the window, while the one in the detail frame goes back to the list, whose
  // grid is still filled and needs no reload.
  connect(TCMD[3], &QPushButton::clicked, this, [this] { close(); });
  connect(TCMD[4], &QPushButton::clicked, this, [this] {
    frameTABLE->hide();
    frameTABLES->show();
  });
}

// Needs list_ and the file header, so it runs after BuildTableList has loaded the table file.
void frmKDRVTABL::ShowTABLES() {
  TDFPFX->setText(ToQString(RTrim(Config.tablePrefix)));
  TDATA[0]->setText(QString::number(TableFileHeader.values[1]));
  TDATA[1]->setText(QString::number(TableFileHeader.values[2]));
  // The lengths only document the columns here: the cells come ready cut from TableListCells, and
  // ShapeGrid reads just heading, width and alignment.
  const std::vector<LayoutColumn> columns = {
      {8, "TABLE", 1000, CellAlign::Center}, {3, "CHG", 600, CellAlign::Center},
      {4, "SIZE", 700, CellAlign::Center},   {0, "DESCRIPTION", -2550, CellAlign::Left}};
  ShapeGrid(*grdTABLS, static_cast<int>(list_.size()), 250, Grid::Align::Right, columns);
  for (size_t r = 0; r < list_.size(); ++r) {
    const std::vector<std::string> cells = TableListCells(list_[r]);
    for (size_t c = 0; c < cells.size(); ++c)
      grdTABLS->SetTextMatrix(static_cast<int>(r) + 1, static_cast<int>(c) + 1, cells[c]);
  }
  grdTABLS->FitColumn(1);
  grdTABLS->setEnabled(true);
}

// Reacts to the name column alone and ignores the heading row. The grid row serves directly as
// TableList index, because BuildTableList adds one entry per table, starting with table 1.
void frmKDRVTABL::grdTABLSDblClick(int row, int col) {
  if (col != 1 || row < 1 || row > static_cast<int>(list_.size())) return;
  ShowTABLE(row, grdTABLS->TextMatrix(row, 4));
}

// The index is used without a check, so a caller has to pass an existing table, counted from 1.
void frmKDRVTABL::ShowTABLE(int index, const std::string& description) {
  frameTABLES->hide();
  frameTABLE->show();
  const TableDirEntry& t = TableList[static_cast<size_t>(index)];
  TableNM->setText(ToQString(RTrim(t.name)));
  TDATA[2]->setText(QString::number(t.rowCount));
  TDATA[3]->setText(ToQString(description));
  // The same layout shapes the grid and cuts the rows, so each cell has its column: GENDER gives
  // four columns beside the numbers.
  const std::vector<LayoutColumn>& layout = TableLayout(t.name);
  const std::vector<std::string> rows = TableRowsAt(index);
  ShapeGrid(*grdTABL, static_cast<int>(rows.size()), 500, Grid::Align::Center, layout);
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string> cells = CutRow(rows[r], layout);
    for (size_t c = 0; c < cells.size(); ++c)
      grdTABL->SetTextMatrix(static_cast<int>(r) + 1, static_cast<int>(c) + 1, cells[c]);
  }
  grdTABL->setEnabled(true);
}

void frmKDRVTABL::closeEvent(QCloseEvent* event) {
  event->accept();
  // A second close event can arrive before the deferred deletion has run; the flag keeps the place
  // from being saved and the deletion from being requested again.
  if (unloaded_) return;
  unloaded_ = true;
  SavePlace(*this, "frmTABL");
  // Cleared at once and not at deletion, so a Load in between makes a new window and does not
  // raise the closing one.
  if (tablesLoaded == this) tablesLoaded = nullptr;
  // The window is still inside its own event handler, so it cannot be deleted directly.
  deleteLater();
}

frmKDRVTABL* frmKDRVTABL::Load() {
  // An open window is only brought forward; its list is not read again.
  if (tablesLoaded != nullptr) {
    tablesLoaded->show();
    tablesLoaded->raise();
    return tablesLoaded;
  }
  auto* form = new frmKDRVTABL();
  tablesLoaded = form;
  // Place and size come first, then the data, and the window is shown last with its grid already
  // filled.
  SizeAndPlace(*form, "frmTABL");
  EnterProgram("KDRTABL");
  form->list_ = BuildTableList();
  form->ShowTABLES();
  ShowInFront(*form);
  return form;
}

// --- the message group browser ----------------------------------------------------------------

frmKDRVMSGS* frmKDRVMSGS::Loaded() { return groupsLoaded; }

// Built like the table browser, with one more button in the detail frame.
frmKDRVMSGS::frmKDRVMSGS()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKDRVMSGS");
  setWindowTitle("KDRVMSGS - KDR Customization");
  setFont(WindowsFont("MS Sans Serif", 8.25));
  frameGROUPS = new QGroupBox("Message GROUPS", this);
  frameGROUPS->setObjectName("frameGROUPS");
  PlaceTwips(*frameGROUPS, 200, 120, 9000, 3900);
  MakeLabel(frameGROUPS, "MESSAGE Definition File: ", 120, 240, 2000);
  MDFPFX = MakeBox(frameGROUPS, "MDFPFX", 2120, 240, 500);
  MakeLabel(frameGROUPS, "MSGS.MDF", 2640, 240, 1000);
  MakeLabel(frameGROUPS, "ENTRIES:", 3800, 240, 800);
  MDATA[0] = MakeBox(frameGROUPS, "MDATA(0)", 4600, 240, 700);
  MakeLabel(frameGROUPS, "File Size:", 5500, 240, 800);
  MDATA[1] = MakeBox(frameGROUPS, "MDATA(1)", 6300, 240, 900);
  grdGROUPS = MakeGrid(frameGROUPS, "grdGROUPS", 600);
  const char* const captions[4] = {"LOAD", "SAVE", "Print", "RETURN"};
  for (int i = 0; i < 4; ++i) MCMD[i] = TwipsButton(frameGROUPS, ArrayName("MCMD", i), captions[i], 120 + i * 1100, 3540, 1000, 345);

  frameGROUP = new QGroupBox("GROUP Messages", this);
  frameGROUP->setObjectName("frameGROUP");
  PlaceTwips(*frameGROUP, 200, 120, 9000, 3900);
  MakeLabel(frameGROUP, "Processing GROUP:", 120, 240, 1500);
  GroupNM = MakeBox(frameGROUP, "GroupNM", 1620, 240, 700);
  MakeLabel(frameGROUP, "# Messages:", 2500, 240, 1000);
  MDATA[2] = MakeBox(frameGROUP, "MDATA(2)", 3500, 240, 600);
  MakeLabel(frameGROUP, "Description:", 4300, 240, 1000);
  MDATA[3] = MakeBox(frameGROUP, "MDATA(3)", 5300, 240, 3500);
  grdMSGS = MakeGrid(frameGROUP, "grdMSGS", 600);
  MCMD[4] = TwipsButton(frameGROUP, "MCMD(4)", "RETURN", 120, 3540, 1000, 345);
  MCMD[5] = TwipsButton(frameGROUP, "MCMD(5)", "Print", 1220, 3540, 1000, 345);
  frameGROUP->hide();

  grdGROUPS->onDblClick = [this] { grdGROUPSDblClick(grdGROUPS->MouseRow(), grdGROUPS->MouseCol()); };
  connect(MCMD[3], &QPushButton::clicked, this, [this] { close(); });
  // Only the frames change places; the list grid keeps its contents.
  connect(MCMD[4], &QPushButton::clicked, this, [this] {
    frameGROUP->hide();
    frameGROUPS->show();
  });
}

// Needs list_ and the message file header, so it follows BuildGroupList. The fixed widths add up
// to 300 + 800 + 700 + 800 = 2600, and the description takes the remaining 6100 twips.
void frmKDRVMSGS::ShowGROUPS() {
  MDFPFX->setText(ToQString(RTrim(Config.messagePrefix)));
  MDATA[0]->setText(QString::number(MessageFileHeader.values[1]));
  MDATA[1]->setText(QString::number(MessageFileHeader.values[2]));
  const std::vector<LayoutColumn> columns = {
      {4, "MGRP", 800, CellAlign::Center}, {3, "CHG", 700, CellAlign::Center},
      {4, "MSGCT", 800, CellAlign::Center}, {0, "   Description", -2600, CellAlign::Left}};
  ShapeGrid(*grdGROUPS, static_cast<int>(list_.size()), 300, Grid::Align::Right, columns);
  for (size_t r = 0; r < list_.size(); ++r) {
    const std::vector<std::string> cells = GroupListCells(list_[r]);
    for (size_t c = 0; c < cells.size(); ++c)
      grdGROUPS->SetTextMatrix(static_cast<int>(r) + 1, static_cast<int>(c) + 1, cells[c]);
  }
  grdGROUPS->setEnabled(true);
}

// Passes the code from the cell and not the row number, because the list follows the rows of the
// table GROUPS, whose order need not be that of the loaded groups.
void frmKDRVMSGS::grdGROUPSDblClick(int row, int col) {
  if (col != 1 || row < 1 || row > static_cast<int>(list_.size())) return;
  ShowGROUP(grdGROUPS->TextMatrix(row, 1), grdGROUPS->TextMatrix(row, 4));
}

void frmKDRVMSGS::ShowGROUP(const std::string& code, const std::string& description) {
  const int count = GroupMessageCount(code);
  // Tested before the frames change places, so for a group without messages the list simply stays
  // on the screen.
  if (count == 0) return;
  frameGROUPS->hide();
  frameGROUP->show();
  GroupNM->setText(ToQString(code));
  // This is the stored count; the grid below has as many rows as GroupMessages could collect,
  // which may be fewer.
  MDATA[2]->setText(QString::number(count));
  MDATA[3]->setText(ToQString(description));
  // Five columns for the five cells of a message. The numbers and the first four take 500 + 800 +
  // 3 * 200 = 1900 twips, the text the rest.
  const std::vector<LayoutColumn> columns = {
      {4, "CODE", 800, CellAlign::Center}, {1, "R", 200, CellAlign::Center}, {1, "D", 200, CellAlign::Center},
      {1, "T", 200, CellAlign::Center},    {0, "   Description", -1900, CellAlign::Left}};
  const std::vector<std::vector<std::string>> rows = GroupMessages(code);
  ShapeGrid(*grdMSGS, static_cast<int>(rows.size()), 500, Grid::Align::Center, columns);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      grdMSGS->SetTextMatrix(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
  grdMSGS->setEnabled(true);
}

void frmKDRVMSGS::closeEvent(QCloseEvent* event) {
  event->accept();
  // Guards against a second close event before the deferred deletion, as in the table browser.
  if (unloaded_) return;
  unloaded_ = true;
  SavePlace(*this, "frmMSGS");
  if (groupsLoaded == this) groupsLoaded = nullptr;
  deleteLater();
}

// Follows the same order as the table browser: pointer, place, data, grid, and the showing last.
frmKDRVMSGS* frmKDRVMSGS::Load() {
  if (groupsLoaded != nullptr) {
    groupsLoaded->show();
    groupsLoaded->raise();
    return groupsLoaded;
  }
  auto* form = new frmKDRVMSGS();
  groupsLoaded = form;
  SizeAndPlace(*form, "frmMSGS");
  EnterProgram("KDRMSGS");
  form->list_ = BuildGroupList();
  form->ShowGROUPS();
  ShowInFront(*form);
  return form;
}

// Has to run before either window is opened by its name; the pointer that Load returns is not
// needed there.
void RegisterSystemBrowserWindows() {
  RegisterWindow("frmKDRVTABL", [] { frmKDRVTABL::Load(); });
  RegisterWindow("frmKDRVMSGS", [] { frmKDRVMSGS::Load(); });
}

}  // namespace zodada
