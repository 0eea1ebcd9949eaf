/*
 * Maps a grid whose fixed row and column are row 0 and column 0 onto a QTableWidget, where those
 * two are the headers and the data starts at (0, 0). Methods subtract fixedRows_ and fixedCols_
 * before calling Qt; the corner, for which Qt has no item, lives in corner_. Qt's change signals
 * arrive for program and user changes alike, so methods that change cells or selection hold a
 * Quiet, and the signal handlers call out only while quiet_ is 0. Presses, moves and releases on
 * cells and, through eventFilter, on headers note the cell first, then reach the same callbacks.
 */
#include "platform/qt_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "common/fixed_text.h"
#include "platform/qt_ansi.h"
#include "platform/qt_keys.h"
#include "platform/twips.h"

namespace zodada {

namespace {

Qt::Alignment QtAlignment(Grid::Align align) {
  switch (align) {
    case Grid::Align::Center: return Qt::AlignCenter;
    case Grid::Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Grid::Align::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// Buttons held together add up: left with right gives 3.
int MouseButtonCode(Qt::MouseButtons buttons) {
  int code = 0;
  if (buttons & Qt::LeftButton) code |= 1;
  if (buttons & Qt::RightButton) code |= 2;
  if (buttons & Qt::MiddleButton) code |= 4;
  return code;
}

// One range test is enough because these virtual-key codes are consecutive, from 33 (Page Up) to
// 40 (Down).
bool IsNavigationKey(int vk) {
  return (vk >= kVkPrior && vk <= kVkDown);  // Page Up/Down, End, Home and the arrows
}

}  // namespace

Grid::Grid(QWidget* parent) : QTableWidget(parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Scrolling by item makes the scroll bar values row and column indexes, which TopRow, SetTopRow,
  // LeftCol and SetLeftCol depend on.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  setAutoScroll(false);  // the program decides what is shown; keys scroll below
  setTabKeyNavigation(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    // Fixed stops the user from dragging section edges; sizes set from code still apply.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(1);
    // A header's viewport gets its own mouse events, so without this filter the fixed row and
    // column would report no mouse events to the handlers.
    header->viewport()->installEventFilter(this);
  }
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  verticalHeader()->setDefaultSectionSize(TwipsToPixels(240));
  // A disabled grid looks as an enabled one: windows disable it to hold back the user, not to
  // grey out what it shows.
  QPalette pal = palette();
  for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::Base, QPalette::Window,
                    QPalette::Button, QPalette::ButtonText})
    pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
  setPalette(pal);
  ApplyHighlight();
  connect(this, &QTableWidget::currentCellChanged, this, [this] { UserCurrentCellChanged(); });
  connect(this, &QTableWidget::itemSelectionChanged, this, [this] { UserSelectionChanged(); });
  // With one fixed row and one fixed column, these two calls leave a single data cell.
  SetRows(2);
  SetCols(2);
}

// ---- shape -------------------------------------------------------------------------------

void Grid::SetRows(int rows) {
  // Quiet counts, so methods that hold one may call each other, and the handlers stay held back
  // until the outermost one ends. Removing rows can move Qt's current cell, which would otherwise
  // pass for a user's change.
  Quiet quiet(*this);
  // Qt's count leaves out the fixed row: 5 rows with a heading make 4 data rows. Asking for 0
  // leaves no data rows, and Rows() then still gives 1 for the heading.
  setRowCount(std::max(0, rows - fixedRows_));
  FillHeaders();
}

int Grid::Rows() const { return rowCount() + fixedRows_; }

void Grid::SetCols(int cols) {
  Quiet quiet(*this);
  const int count = std::max(0, cols - fixedCols_);
  setColumnCount(count);
  // Indexed by grid column, the fixed one included, hence sized by `cols` and not by `count`.
  // Added columns start left-aligned.
  align_.resize(static_cast<size_t>(std::max(0, cols)), Align::Left);
  FillHeaders();
}

int Grid::Cols() const { return columnCount() + fixedCols_; }

// Switches the heading by moving texts between the header and the first data row. A grid of 5 rows
// has 5 data rows without a heading and 4 with one, so the total stays the same.
void Grid::SetFixedRows(int rows) {
  rows = std::clamp(rows, 0, 1);
  if (rows == fixedRows_) return;
  Quiet quiet(*this);
  // Read before any row moves: Rows() adds fixedRows_ to Qt's count, and the two do not agree
  // again until fixedRows_ is set below.
  const int total = Rows();
  if (rows == 1) {  // the first data row becomes the heading
    for (int c = 0; c < columnCount(); ++c) {
      // takeItem gives up the table's ownership so that the header can take the item over; Qt
      // refuses an item that still belongs to a table. A cell without an item gets an empty one.
      QTableWidgetItem* item = takeItem(0, c);
      setHorizontalHeaderItem(c, item ? item : new QTableWidgetItem());
    }
    // The first row's entry in the fixed column becomes the corner, and has to be read before
    // removeRow drops it.
    if (QTableWidgetItem* v = verticalHeaderItem(0)) corner_ = FromQString(v->text());
    removeRow(0);
  } else {
    insertRow(0);
    for (int c = 0; c < columnCount(); ++c) {
      QTableWidgetItem* item = NewItem(c + fixedCols_);
      if (QTableWidgetItem* h = horizontalHeaderItem(c)) item->setText(h->text());
      setItem(0, c, item);
    }
    // The corner text returns to the fixed column's entry of the row just inserted.
    setVerticalHeaderItem(0, new QTableWidgetItem(ToQString(corner_)));
  }
  fixedRows_ = rows;
  horizontalHeader()->setVisible(fixedRows_ == 1);
  SetRows(total);
}

// Does for columns what SetFixedRows does for rows, with the vertical header trading items with
// the first data column. align_ needs no shift, since a column keeps its grid number either way.
void Grid::SetFixedCols(int cols) {
  cols = std::clamp(cols, 0, 1);
  if (cols == fixedCols_) return;
  Quiet quiet(*this);
  const int total = Cols();
  if (cols == 1) {
    for (int r = 0; r < rowCount(); ++r) {
      QTableWidgetItem* item = takeItem(r, 0);
      setVerticalHeaderItem(r, item ? item : new QTableWidgetItem());
    }
    if (QTableWidgetItem* h = horizontalHeaderItem(0)) corner_ = FromQString(h->text());
    removeColumn(0);
  } else {
    insertColumn(0);
    for (int r = 0; r < rowCount(); ++r) {
      QTableWidgetItem* item = NewItem(0);
      if (QTableWidgetItem* v = verticalHeaderItem(r)) item->setText(v->text());
      setItem(r, 0, item);
    }
    setHorizontalHeaderItem(0, new QTableWidgetItem(ToQString(corner_)));
  }
  fixedCols_ = cols;
  verticalHeader()->setVisible(fixedCols_ == 1);
  SetCols(total);
}

// Header sections without an item would show Qt's own numbers; every one gets an item.
void Grid::FillHeaders() {
  for (int c = 0; c < columnCount(); ++c)
    if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem());
  for (int r = 0; r < rowCount(); ++r)
    if (!verticalHeaderItem(r)) setVerticalHeaderItem(r, new QTableWidgetItem());
}

// ---- cells -------------------------------------------------------------------------------

QTableWidgetItem* Grid::NewItem(int col) const {
  auto* item = new QTableWidgetItem();
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  // Cells are created on first write, so an alignment set before that by SetColAlignment has to be
  // applied here.
  if (col >= 0 && col < static_cast<int>(align_.size()))
    item->setTextAlignment(QtAlignment(align_[static_cast<size_t>(col)]));
  return item;
}

const QTableWidgetItem* Grid::CellItem(int row, int col) const {
  // Passing false keeps the promise of const: the lookup adds no item.
  return const_cast<Grid*>(this)->CellItem(row, col, false);
}

// Finds the item behind a grid position; with both fixed parts present, (2, 3) is Qt's item (1,
// 2). Data cells have no item until one is set, and `create` matters for them alone: a missing
// header item still gives null.
QTableWidgetItem* Grid::CellItem(int row, int col, bool create) {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return nullptr;
  const int r = row - fixedRows_;
  const int c = col - fixedCols_;
  if (r < 0 && c < 0) return nullptr;  // the corner has no item
  if (r < 0) return horizontalHeaderItem(c);
  if (c < 0) return verticalHeaderItem(r);
  QTableWidgetItem* cell = item(r, c);
  if (!cell && create) {
    cell = NewItem(col);
    setItem(r, c, cell);
  }
  return cell;
}

std::string Grid::TextMatrix(int row, int col) const {
  // The corner is handled first because CellItem gives null for it.
  if (row == 0 && col == 0 && fixedRows_ == 1 && fixedCols_ == 1) return corner_;
  const QTableWidgetItem* cell = CellItem(row, col);
  return cell ? FromQString(cell->text()) : std::string();
}

void Grid::SetTextMatrix(int row, int col, const std::string& text) {
  if (row == 0 && col == 0 && fixedRows_ == 1 && fixedCols_ == 1) {
    corner_ = text;
    return;
  }
  Quiet quiet(*this);
  if (QTableWidgetItem* cell = CellItem(row, col, true)) cell->setText(ToQString(text));
}

std::string Grid::Text() const { return TextMatrix(Row(), Col()); }
void Grid::SetText(const std::string& text) { SetTextMatrix(Row(), Col(), text); }

// An index outside 0 to Rows() appends, and one on the heading is raised to the first data row, so
// index 0 under a heading inserts at row 1. Fields beyond the last column are dropped; missing
// ones leave their cells empty.
void Grid::AddItem(const std::string& text, int index) {
  Quiet quiet(*this);
  int row = index < 0 || index > Rows() ? Rows() : index;
  if (row < fixedRows_) row = fixedRows_;
  insertRow(row - fixedRows_);
  // The new row has no vertical header item yet and CellItem does not create one, so without this
  // call the text for the fixed column would be lost.
  FillHeaders();
  size_t start = 0;
  for (int col = 0; col < Cols(); ++col) {
    const size_t tab = text.find('\t', start);
    // Without a further tab the length is npos and substr takes the rest. "a\tb" gives "a" from
    // start 0, then "b" from start 2.
    SetTextMatrix(row, col, text.substr(start, tab == std::string::npos ? tab : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
}

void Grid::RemoveItem(int index) {
  // The heading cannot be removed here; an index on it is ignored like one past the end.
  if (index < fixedRows_ || index >= Rows()) return;
  Quiet quiet(*this);
  removeRow(index - fixedRows_);
}

void Grid::ClearTexts() {
  Quiet quiet(*this);
  // The loop below gets null for the corner, so its text is cleared separately.
  corner_.clear();
  for (int r = 0; r < Rows(); ++r)
    for (int c = 0; c < Cols(); ++c)
      if (QTableWidgetItem* cell = CellItem(r, c, false)) cell->setText(QString());
}

// ---- current cell and selection -----------------------------------------------------------

int Grid::Row() const { return std::max(currentRow(), 0) + fixedRows_; }
// Qt gives -1 when there is no current cell; the first data column stands in for it here, as the
// first data row does in Row().
int Grid::Col() const { return std::max(currentColumn(), 0) + fixedCols_; }

void Grid::SetCurrentCell(int row, int col) {
  if (row < fixedRows_ || row >= Rows() || col < fixedCols_ || col >= Cols()) return;
  Quiet quiet(*this);
  setCurrentCell(row - fixedRows_, col - fixedCols_, QItemSelectionModel::ClearAndSelect);
}

void Grid::SetRow(int row) { SetCurrentCell(row, Col()); }
void Grid::SetCol(int col) { SetCurrentCell(Row(), col); }

// Qt's range has no direction, so the far end is whichever edge is not the current row. With rows
// 2 to 5 selected, the result is 5 when row 2 is current and 2 when row 5 is. A current row on
// neither edge gives the top.
int Grid::RowSel() const {
  const auto ranges = selectedRanges();
  if (ranges.isEmpty()) return Row();
  const int r = Row() - fixedRows_;
  return (ranges.first().topRow() == r ? ranges.first().bottomRow() : ranges.first().topRow()) +
         fixedRows_;
}

int Grid::ColSel() const {
  const auto ranges = selectedRanges();
  if (ranges.isEmpty()) return Col();
  const int c = Col() - fixedCols_;
  return (ranges.first().leftColumn() == c ? ranges.first().rightColumn()
                                           : ranges.first().leftColumn()) +
         fixedCols_;
}

void Grid::SetSelection(int row1, int col1, int row2, int col2) {
  Quiet quiet(*this);
  clearSelection();
  auto clampRow = [this](int r) { return std::clamp(r, fixedRows_, Rows() - 1) - fixedRows_; };
  auto clampCol = [this](int c) { return std::clamp(c, fixedCols_, Cols() - 1) - fixedCols_; };
  // This has to come before the clamps are called: std::clamp needs a lower bound no greater than
  // the upper, and without data rows Rows() - 1 is below fixedRows_. The old selection is already
  // cleared by then.
  if (rowCount() == 0 || columnCount() == 0) return;
  // The corners may come in any order, and the fixed parts are cut off: rows 0 to 3 under a
  // heading select Qt's rows 0 to 2.
  const int top = clampRow(std::min(row1, row2));
  const int bottom = clampRow(std::max(row1, row2));
  const int left = clampCol(std::min(col1, col2));
  const int right = clampCol(std::max(col1, col2));
  setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}

void Grid::SetHighlight(bool on) {
  highlight_ = on;
  ApplyHighlight();
}

// With highlighting off a selected cell is drawn as any other.
void Grid::ApplyHighlight() {
  QPalette pal = palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    if (highlight_) {
      // Read from a fresh QPalette, since the other branch may have overwritten this grid's own
      // highlight colours.
      pal.setColor(group, QPalette::Highlight, QPalette().color(QPalette::Active, QPalette::Highlight));
      pal.setColor(group, QPalette::HighlightedText,
                   QPalette().color(QPalette::Active, QPalette::HighlightedText));
    } else {
      pal.setColor(group, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Base));
      pal.setColor(group, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::Text));
    }
  }
  setPalette(pal);
}

// ---- layout --------------------------------------------------------------------------------

void Grid::SetColWidth(int col, int twips) {
  const int px = TwipsToPixels(twips);
  if (col < fixedCols_) {
    verticalHeader()->setFixedWidth(px);
  } else if (col < Cols()) {
    setColumnWidth(col - fixedCols_, px);
  }
}

int Grid::ColWidth(int col) const {
  if (col < fixedCols_) return PixelsToTwips(verticalHeader()->width());
  return PixelsToTwips(columnWidth(col - fixedCols_));
}

void Grid::FitColumn(int col) {
  // Allows for the style's focus margin plus 1 pixel on both sides, and 2 pixels more: a focus
  // margin of 2 gives 2 * (2 + 1) + 2 = 8.
  const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
  // Starting from the present width means the column is never narrowed. The loop starts at row 0,
  // so the heading's text counts too.
  int needed = ColWidth(col);
  for (int r = 0; r < Rows(); ++r)
    needed = std::max(needed, PixelsToTwips(fontMetrics().horizontalAdvance(ToQString(TextMatrix(r, col))) + margins));
  const int gained = needed - ColWidth(col), last = Cols() - 1;
  if (gained <= 0) return;
  SetColWidth(col, needed);
  // A column going from 1000 to 1300 twips takes 300 from the last one.
  if (last != col) SetColWidth(last, ColWidth(last) - gained);
}

void Grid::SetRowHeight(int row, int twips) {
  const int px = TwipsToPixels(twips);
  if (row < 0) {
    // The default size serves rows added later; the loop sets those that exist.
    verticalHeader()->setDefaultSectionSize(px);
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, px);
    if (fixedRows_ == 1) horizontalHeader()->setFixedHeight(px);
  } else if (row < fixedRows_) {
    horizontalHeader()->setFixedHeight(px);
  } else if (row < Rows()) {
    setRowHeight(row - fixedRows_, px);
  }
}

int Grid::RowHeight(int row) const {
  if (row < fixedRows_) return PixelsToTwips(horizontalHeader()->height());
  return PixelsToTwips(rowHeight(row - fixedRows_));
}

void Grid::SetColAlignment(int col, Align align) {
  if (col < 0 || col >= Cols()) return;
  // Kept for cells that NewItem creates later; the loop below reaches just the items that exist
  // now.
  align_[static_cast<size_t>(col)] = align;
  if (col < fixedCols_) {
    verticalHeader()->setDefaultAlignment(QtAlignment(align));
    return;
  }
  for (int r = 0; r < rowCount(); ++r)
    if (QTableWidgetItem* cell = item(r, col - fixedCols_)) cell->setTextAlignment(QtAlignment(align));
}

// Qt's row position is relative to the viewport, so frame and heading are added. With a 1-pixel
// frame and a heading and rows of 20 pixels, row 2 of an unscrolled grid is at 1 + 20 + 20 = 41
// pixels. The result changes as the grid scrolls.
int Grid::RowPos(int row) const {
  const int header = fixedRows_ == 1 ? horizontalHeader()->height() : 0;
  if (row < fixedRows_) return PixelsToTwips(frameWidth());
  return PixelsToTwips(frameWidth() + header + rowViewportPosition(row - fixedRows_));
}

int Grid::ColPos(int col) const {
  const int header = fixedCols_ == 1 ? verticalHeader()->width() : 0;
  if (col < fixedCols_) return PixelsToTwips(frameWidth());
  return PixelsToTwips(frameWidth() + header + columnViewportPosition(col - fixedCols_));
}

// ---- scrolling -----------------------------------------------------------------------------

int Grid::TopRow() const { return verticalScrollBar()->value() + fixedRows_; }

void Grid::SetTopRow(int row) {
  Quiet quiet(*this);
  // The scroll bar limits the value to its range, so a row near the end may not come to the top.
  verticalScrollBar()->setValue(std::max(0, row - fixedRows_));
}

int Grid::LeftCol() const { return horizontalScrollBar()->value() + fixedCols_; }

void Grid::SetLeftCol(int col) {
  Quiet quiet(*this);
  horizontalScrollBar()->setValue(std::max(0, col - fixedCols_));
}

// A row cut off at the top or bottom counts as not visible.
bool Grid::RowIsVisible(int row) const {
  if (row < fixedRows_) return true;
  if (row >= Rows()) return false;
  const int top = rowViewportPosition(row - fixedRows_);
  return top >= 0 && top + rowHeight(row - fixedRows_) <= viewport()->height();
}

// ---- events --------------------------------------------------------------------------------

void Grid::UserCurrentCellChanged() {
  // A change made under a Quiet is dropped here, not reported later.
  if (quiet_ == 0 && onRowColChange) onRowColChange();
}

void Grid::UserSelectionChanged() {
  if (quiet_ == 0 && onSelChange) onSelChange();
}

// Runs the key-down handler, then the key-press handler, then the grid's own action. Either
// handler cancels that action by setting its code to 0; any other new value has no effect, since
// the handlers get copies.
void Grid::keyPressEvent(QKeyEvent* event) {
  const int vk = VirtualKey(*event);
  bool swallowed = false;
  if (vk != 0 && onKeyDown) {
    int key = vk;
    onKeyDown(key, ShiftState(event->modifiers()));
    swallowed = key == 0;
  }
  const int code = KeyPressCode(*event);
  if (code >= 0 && onKeyPress) {
    int ascii = code;
    onKeyPress(ascii);
    if (ascii == 0) swallowed = true;
  }
  if (!swallowed && IsNavigationKey(vk)) {
    QTableWidget::keyPressEvent(event);  // moves the current cell: a user's change
    // Auto scroll is off, so the new current cell has to be brought into view here.
    scrollTo(currentIndex());
    return;
  }
  if (!swallowed && (vk == kVkReturn || vk == kVkEscape || vk == kVkTab)) {
    event->ignore();  // left to the window (default and cancel buttons, focus order)
    return;
  }
  // Other keys end here, so typing neither starts Qt's search for a matching cell nor reaches the
  // parent widget.
  event->accept();
}

void Grid::NoteMouse(const QPoint& gridPos) {
  // In viewport coordinates a negative y lies over the heading and a negative x over the fixed
  // column.
  const QPoint inView = viewport()->mapFrom(this, gridPos);
  if (fixedRows_ == 1 && inView.y() < 0) {
    mouseRow_ = 0;
  } else {
    const int r = rowAt(inView.y());
    // rowAt gives -1 below the last row, and the last row is then taken. With no data rows the
    // result equals Rows(), a row that does not exist, so users of mouseRow_ have to check it as
    // eventFilter does.
    mouseRow_ = (r < 0 ? std::max(rowCount() - 1, 0) : r) + fixedRows_;
  }
  if (fixedCols_ == 1 && inView.x() < 0) {
    mouseCol_ = 0;
  } else {
    const int c = columnAt(inView.x());
    mouseCol_ = (c < 0 ? std::max(columnCount() - 1, 0) : c) + fixedCols_;
  }
}

void Grid::CallMouse(const std::function<void(int, int, int, int)>& handler, QMouseEvent* event,
                     const QPoint& gridPos) {
  if (!handler) return;
  int buttons = MouseButtonCode(event->buttons());
  // On a release buttons() no longer holds the released button, so button() supplies it when
  // nothing else is held. A move with no button down gives 0 from both.
  if (buttons == 0) buttons = MouseButtonCode(event->button());
  handler(buttons, ShiftState(event->modifiers()), PixelsToTwips(gridPos.x()),
          PixelsToTwips(gridPos.y()));
}

void Grid::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = viewport()->mapTo(this, event->position().toPoint());
  NoteMouse(pos);
  // The base class goes first, so onMouseDown already sees the new current cell and selection.
  QTableWidget::mousePressEvent(event);
  CallMouse(onMouseDown, event, pos);
}

void Grid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = viewport()->mapTo(this, event->position().toPoint());
  NoteMouse(pos);
  QTableWidget::mouseMoveEvent(event);
  CallMouse(onMouseMove, event, pos);
}

void Grid::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = viewport()->mapTo(this, event->position().toPoint());
  NoteMouse(pos);
  QTableWidget::mouseReleaseEvent(event);
  CallMouse(onMouseUp, event, pos);
  if (event->button() == Qt::LeftButton && onClick) onClick();
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
  // The cell noted at the preceding press or release still stands, so NoteMouse is not called
  // again.
  QTableWidget::mouseDoubleClickEvent(event);
  if (onDblClick) onDblClick();
}

// Mouse on the fixed row or column: the same events as on the cells. A press on the fixed
// column moves the current cell to that row, as a click on a row's number does.
bool Grid::eventFilter(QObject* watched, QEvent* event) {
  const bool onHeader =
      watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport();
  if (!onHeader || !isEnabled()) return QTableWidget::eventFilter(watched, event);
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
    return QTableWidget::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint pos = static_cast<QWidget*>(watched)->mapTo(this, mouse->position().toPoint());
  NoteMouse(pos);
  switch (type) {
    case QEvent::MouseButtonPress:
      setFocus(Qt::MouseFocusReason);
      // Here setCurrentCell is Qt's own, counted from the first data cell. No Quiet is held, so
      // the move is reported as a user's change, ahead of onMouseDown.
      if (mouseCol_ < fixedCols_ && mouseRow_ >= fixedRows_ && mouseRow_ < Rows())
        setCurrentCell(mouseRow_ - fixedRows_, std::max(currentColumn(), 0),
                       QItemSelectionModel::ClearAndSelect);
      CallMouse(onMouseDown, mouse, pos);
      break;
    case QEvent::MouseMove: CallMouse(onMouseMove, mouse, pos); break;
    case QEvent::MouseButtonRelease:
      CallMouse(onMouseUp, mouse, pos);
      if (mouse->button() == Qt::LeftButton && onClick) onClick();
      break;
    default:
      if (onDblClick) onDblClick();
      break;
  }
  // Returning true keeps the header from handling the event as well.
  return true;
}

}  // namespace zodada
