// The grid control of the windows: rows and columns of text cells over a QTableWidget, with an
// optional fixed heading row (row 0) and fixed first column (column 0). Rows and columns are
// counted as the windows count them: the fixed row and column included, so the first row of
// data is row 1 when there is a heading row. Sizes and positions are in twips.
//
// The events a window handles are plain callbacks. They fire for what the user does with the
// keyboard and the mouse, never for the program's own changes (setting the current cell, the
// selection, the rows), so a handler can move the grid without calling itself again.
#pragma once
#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

namespace zodada {

class Grid : public QTableWidget {
  Q_OBJECT

 public:
  enum class Align { Left, Center, Right };

  explicit Grid(QWidget* parent = nullptr);

  // Shape. `SetRows` and `SetCols` keep the texts of the cells that remain.
  void SetRows(int rows);
  int Rows() const;
  void SetCols(int cols);
  int Cols() const;
  void SetFixedRows(int rows);  // 0 or 1
  int FixedRows() const { return fixedRows_; }
  void SetFixedCols(int cols);  // 0 or 1
  int FixedCols() const { return fixedCols_; }

  // Cell texts (Windows-1252). Out-of-range cells read as empty and ignore writes.
  std::string TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const std::string& text);
  std::string Text() const;  // the current cell
  void SetText(const std::string& text);
  // Adds a row whose cells, from column 0 on, are the tab-separated fields of `text`; at the
  // end, or before row `index`.
  void AddItem(const std::string& text, int index = -1);
  void RemoveItem(int index);
  void ClearTexts();  // every cell text emptied, the shape kept

  // The current cell (always a cell outside the fixed row and column). Setting it makes the
  // selection that one cell.
  int Row() const;
  int Col() const;
  void SetRow(int row);
  void SetCol(int col);
  void SetCurrentCell(int row, int col);
  // The cell under the mouse at its last press, move or release.
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }

  // The selection: a rectangle from the current cell to (RowSel, ColSel); `SetSelection` sets
  // any rectangle and leaves the current cell where it is.
  int RowSel() const;
  int ColSel() const;
  void SetSelection(int row1, int col1, int row2, int col2);
  // Whether the selection is drawn highlighted.
  void SetHighlight(bool on);
  bool Highlight() const { return highlight_; }

  // Layout, in twips. Column 0 and row 0 are the fixed column and row when there are.
  void SetColWidth(int col, int twips);
  int ColWidth(int col) const;
  // Widens a column to the widest of its texts, so that each shows whole; the last column gives
  // up what another gains (the grid scrolls across when the last one itself is widened).
  void FitColumn(int col);
  void SetRowHeight(int row, int twips);  // row -1: every row
  int RowHeight(int row) const;
  void SetColAlignment(int col, Align align);
  // The top of a row and the left of a column within the grid control.
  int RowPos(int row) const;
  int ColPos(int col) const;

  // Scrolling: the first row and column shown below and right of the fixed ones.
  int TopRow() const;
  void SetTopRow(int row);
  int LeftCol() const;
  void SetLeftCol(int col);
  bool RowIsVisible(int row) const;

  // Events. A key-down handler that sets the key code to 0 keeps the grid from acting on the
  // key; the key press (the typed character's Windows-1252 code) comes after it in any case.
  // Mouse buttons: 1 left, 2 right, 4 middle; x and y in twips within the grid.
  std::function<void(int& keyCode, int shift)> onKeyDown;
  std::function<void(int& keyAscii)> onKeyPress;
  std::function<void(int button, int shift, int x, int y)> onMouseDown;
  std::function<void(int button, int shift, int x, int y)> onMouseMove;
  std::function<void(int button, int shift, int x, int y)> onMouseUp;
  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void()> onSelChange;
  std::function<void()> onRowColChange;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Holds back the user's handlers while the program changes the grid.
  class Quiet {
   public:
    explicit Quiet(const Grid& grid) : grid_(grid) { ++grid_.quiet_; }
    ~Quiet() { --grid_.quiet_; }

   private:
    const Grid& grid_;
  };

  QTableWidgetItem* CellItem(int row, int col, bool create);
  const QTableWidgetItem* CellItem(int row, int col) const;
  QTableWidgetItem* NewItem(int col) const;
  void FillHeaders();
  void ApplyHighlight();
  void NoteMouse(const QPoint& gridPos);
  void CallMouse(const std::function<void(int, int, int, int)>& handler, QMouseEvent* event,
                 const QPoint& gridPos);
  void UserCurrentCellChanged();
  void UserSelectionChanged();

  int fixedRows_ = 1;
  int fixedCols_ = 1;
  std::string corner_;  // the cell in the fixed row and column
  std::vector<Align> align_;
  bool highlight_ = true;
  int mouseRow_ = 0;
  int mouseCol_ = 0;
  mutable int quiet_ = 0;
};

}  // namespace zodada
