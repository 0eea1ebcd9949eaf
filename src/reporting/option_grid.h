// The options grid editor that both runner windows carry: the grid grdOPTIONS laid out and
// filled from the current report's option strings, and the editing mode in which the user
// types a value row by row. A typed value is checked, stored into its option string and
// applied to the current options block at once; the report's options record takes the block
// when editing ends. Editing is on exactly while the grid is enabled.
//
// The grid itself is kept here as plain state (cells, current cell, first row shown, enabled,
// highlight); the window copies it to its grid control and hands the grid's events back.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace zodada {

// What grdOPTIONS shows: 3 columns (row number, option, value), row 0 the heading.
struct OptionGridView {
  std::vector<std::array<std::string, 3>> cells;
  std::array<int, 3> colWidths{};  // twips
  int rowHeight = 0;               // twips, every row
  int row = 0;                     // the current cell
  int col = 0;
  int topRow = 1;                  // first data row shown
  bool enabled = false;            // editing on
  bool highlight = false;          // the selection drawn highlighted
  int Rows() const { return static_cast<int>(cells.size()); }
};

// What a runner does around the editor: its controls for editing or browsing (with the
// captions of its options and return buttons) and its Cancel step, which Esc in the grid runs.
class OptionEditHost {
 public:
  virtual ~OptionEditHost() = default;
  virtual void SetEditingControls(bool editing) = 0;
  virtual void CancelStep() = 0;
};

class OptionGridEditor {
 public:
  // `gridWidth` and `gridHeight` in twips; `rowsShown` the rows the grid shows, heading
  // included (8 in the report runner, 9 in the utility runner).
  OptionGridEditor(OptionEditHost& host, int gridWidth, int gridHeight, int rowsShown);

  // For grid row n (from 1), the option slot (index of ReportOptionTexts) shown there.
  std::vector<int> OptionRowSlots;
  int EditRow = 0;        // the row being edited; 0 before the first editing
  int EditSlot = 0;       // the option slot of EditRow
  int EditType = 0;       // its edit type
  int EditMaxLength = 0;  // characters that may be typed there (0: read-only)
  std::string EditBuffer;    // typed so far in that row
  std::string EditPrevious;  // the row's value, without leading blanks, when it became current
  OptionGridView grid;

  bool Editing() const { return grid.enabled; }
  int OptionCount() const { return static_cast<int>(OptionRowSlots.size()) - 1; }

  // Lays out and fills the grid for the current report code (editing off).
  void FillOptionGrid();
  void BeginOptionEdit();
  void EndOptionEdit();
  void SelectOptionRow();
  // The user moved the grid's current cell to `row` (a click, an arrow key).
  void MoveToRow(int row);
  // A typed character (its Windows-1252 code).
  void KeyPress(int key);
  // Stores EditBuffer into the option string of EditSlot; false when the value was refused.
  bool RptOptUPDATE();
  // Cancel with typed text: the cell shows the previous value again and the text is dropped.
  void DropTypedText();
  // Whether `row` lies in the rows shown below the heading.
  bool RowVisible(int row) const;

 private:
  std::string& CellValue(int row) { return grid.cells[static_cast<size_t>(row)][2]; }
  void SelectValueCell(int row);

  OptionEditHost& host_;
  int gridWidth_;
  int gridHeight_;
  int rowsShown_;
};

// A display text right-aligned in the 5 characters of a value cell (the last 5 characters of
// four blanks and the text).
std::string ValueCellText(const std::string& text);

}  // namespace zodada
