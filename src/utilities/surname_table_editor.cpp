/*
 * Keeps the rows of a text grid and lets three characters in each row be changed by cursor and
 * typed keys. Load splits every row text into its editable characters, KeyPress changes only
 * those, and RowTexts puts them back into the texts as loaded. Moves made by KeyDown go through
 * RowColChange, which remembers the last accepted cell and scrolls the view. Outside edit mode,
 * typed keys and cursor changes are ignored.
 */
#include "utilities/surname_table_editor.h"

#include <algorithm>

#include "common/fixed_text.h"
#include "platform/ansi.h"
#include "utilities/tiny_tafel.h"

namespace zodada {

const SurnameGridColumn kSurnameGridColumns[8] = {
    {"", 500, false},        {" DEL", 400, true},    {"      #", 600, true}, {"   ABY", 600, true},
    {" AIL", 400, true},     {"   DBY", 600, true},  {" DIL", 400, true},    {"", 3000, false},
};

namespace {

// The row text's character of each editable column (0-based).
size_t TextIndexOf(int col) { return col == 1 ? 1 : col == 4 ? 10 : 15; }
// Each string in rows_ holds three characters, so columns 1, 4 and 6 map to 0, 1 and 2. Pass only
// an editable column, since others fall through to index 2.
size_t CellIndexOf(int col) { return col == 1 ? 0 : col == 4 ? 1 : 2; }
bool Editable(int col) { return col == 1 || col == 4 || col == 6; }

}  // namespace

void SurnameTableEditor::Load(const std::vector<std::string>& rowTexts) {
  texts_ = rowTexts;
  rows_.clear();
  for (const std::string& t : texts_) {
    // Fixing the length at 37 keeps the three indexes in range for a short or empty row text.
    const std::string text = FixedText(t, 37);
    rows_.push_back({text[1], text[10], text[15]});
  }
  editing = cancelled = hidden = false;
  row = col = lastRow_ = lastCol_ = topRow = 1;
  buttons[0] = "Change Table";
  buttons[1] = "Return";
}

std::string SurnameTableEditor::Cell(int r, int c) const {
  if (r < 1 || r > Rows()) return std::string();
  const std::string text = FixedText(texts_[static_cast<size_t>(r - 1)], 37);
  const std::string& cells = rows_[static_cast<size_t>(r - 1)];
  switch (c) {
    case 0: return " " + std::to_string(r);
    case 1: case 4: case 6: return std::string(1, cells[CellIndexOf(c)]);
    case 2: return text.substr(2, 4);
    case 3: return text.substr(6, 4);
    case 5: return text.substr(11, 4);
    default: return text.substr(16, 20);
  }
}

std::vector<std::string> SurnameTableEditor::RowTexts() const {
  std::vector<std::string> out = texts_;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = FixedText(out[i], 37);
    for (int c : {1, 4, 6}) out[i][TextIndexOf(c)] = rows_[i][CellIndexOf(c)];
  }
  return out;
}

void SurnameTableEditor::BeginTableEdit() {
  if (editing) return;
  buttons[0] = "Save Changes";
  buttons[1] = "End";
  row = std::max(topRow, 1);
  col = 1;
  lastRow_ = row;
  lastCol_ = col;
  editing = true;
}

void SurnameTableEditor::EndTableEdit() {
  if (!editing) return;
  buttons[0] = "Change Table";
  buttons[1] = "Return";
  editing = false;
}

void SurnameTableEditor::ButtonClick(int index) {
  // The caption picks the action, so button 0 starts editing in view mode and saves in edit mode.
  // Save Changes also hides the window, while End goes back to view mode and keeps the typed
  // cells.
  const std::string caption = buttons[index == 0 ? 0 : 1];
  if (caption == "Change Table") {
    BeginTableEdit();
  } else if (caption == "Save Changes") {
    EndTableEdit();
    hidden = true;
  } else if (caption == "End") {
    EndTableEdit();
  } else if (caption == "Return") {
    hidden = true;
  }
}

void SurnameTableEditor::CloseBox() {
  editing = false;
  hidden = true;
  cancelled = true;
}

void SurnameTableEditor::RowColChange(int newRow, int newCol) {
  if (!editing) return;
  if (newRow <= 0) newRow = 1;
  // A column that cannot be edited sends the cursor back to the last accepted cell, row included,
  // so a click on row 7, column 3 moves nothing.
  if (!Editable(newCol)) {
    newRow = lastRow_;
    newCol = lastCol_;
  }
  row = lastRow_ = std::min(newRow, Rows());
  col = lastCol_ = newCol;
  // A row outside the view becomes the last of ten: row 15 with topRow 1 gives topRow 6, showing
  // rows 6 to 15.
  if (row < topRow || row >= topRow + visibleRows) topRow = std::max(row - 9, 1);
}

void SurnameTableEditor::KeyPress(char key) {
  if (!editing || row < 1 || row > Rows()) return;
  const char k = static_cast<char>(AnsiUpper(static_cast<unsigned char>(key)));
  char& cell = rows_[static_cast<size_t>(row - 1)][CellIndexOf(col)];
  if (col == 1) {
    if (k == ' ' || k == 'X') cell = k;
  } else if (col == 4 || col == 6) {
    if (k == ' ' || k == '.' || k == ':' || k == '*') cell = k;
    else if (k >= '0' && k <= '3') cell = kInterestCharacters[k - '0'];
  }
}

void SurnameTableEditor::KeyDown(int key) {
  if (!editing) return;
  const int last = Rows();
  int r = row, c = col;
  switch (key) {
    case 13: case 40:
      if (r < last) ++r;
      break;
    case 27:
      EndTableEdit();
      return;
    case 9: case 39:
      if (c == 1) c = 4;
      else if (c == 4) c = 6;
      else if (r < last) c = 1, ++r;
      else c = 1;
      break;
    case 37:
      if (c == 6) c = 4;
      else if (c == 4) c = 1;
      else if (r > 1) c = 6, --r;
      break;
    case 38:
      if (r > 1) --r;
      break;
    case 34:
      // Near the end the last page is pinned: with 25 rows topRow goes from 1 to 11 and then to
      // 16, because 26 is less than 31.
      if (last + 1 < topRow + 20) topRow = topRow <= 10 ? 1 : last + 1 - 10;
      else topRow += 10;
      r = std::max(lastRow_, topRow);
      break;
    case 33:
      topRow = topRow <= 10 ? 1 : topRow - 10;
      r = topRow + 9 > last ? topRow : topRow + 9;
      break;
    default:
      return;
  }
  RowColChange(r, c);
}

}  // namespace zodada
