// The logic of the Tiny Tafel table window frmKDRVTTFL: the grid's cells, view and edit mode,
// the cursor's moves by key and the cells a typed key may change (DEL: blank or "X"; AIL and
// DIL: a level character, or a digit 0 to 3). The window copies the grid in and out.
#pragma once
#include <string>
#include <vector>

namespace zodada {

// Grid columns of the row texts: column 1 DEL, 4 AIL, 6 DIL are editable.
struct SurnameGridColumn {
  const char* heading;
  int width;        // twips
  bool centred;
};
extern const SurnameGridColumn kSurnameGridColumns[8];

class SurnameTableEditor {
 public:
  // Fills the grid from the 37-character row texts; view mode.
  void Load(const std::vector<std::string>& rowTexts);
  // The cell texts of row r (1-based) and column c (0 to 7).
  std::string Cell(int row, int col) const;
  // The row texts with the editable cells as the grid holds them (change marks untouched).
  std::vector<std::string> RowTexts() const;
  int Rows() const { return static_cast<int>(rows_.size()); }

  bool editing = false;
  bool cancelled = false;
  bool hidden = false;
  int row = 1, col = 1;            // the cursor
  int topRow = 1;                  // the first visible row
  int visibleRows = 10;
  std::string buttons[2] = {"Change Table", "Return"};

  void BeginTableEdit();
  void EndTableEdit();
  void ButtonClick(int index);
  void CloseBox();
  // The grid's row/column change: accepted, or back to the last accepted cell.
  void RowColChange(int newRow, int newCol);
  // A typed character (edit mode only).
  void KeyPress(char key);
  // A key code (13, 27, 9, 33 to 40); edit mode only.
  void KeyDown(int key);

 private:
  std::vector<std::string> texts_;  // the row texts as loaded
  std::vector<std::string> rows_;   // per row: characters 2, 11 and 16 as the grid holds them
  int lastRow_ = 1, lastCol_ = 1;
};

}  // namespace zodada
