// The event form's logic, free of the window system: the events of one owner as the rows of a
// grid, each row handled as a 100-character line of seven fields, the row table EventRows, the
// View, Edit and Move states with their buttons, the keys, typed characters and mouse clicks of
// the grid, the drop-down list of event codes, and what Save, Delete, Move Up and Move Down do
// to the owner's event chain in the family file. frmKDRVEvnt copies the grid's current cell in
// before a step and shows the cells, selection and buttons the step left here.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/definition_files.h"

namespace zodada {

constexpr int kEventColumns = 8;      // column 0, the row number, and the seven fields
constexpr int kEventLineLength = 100;
constexpr int kEventRowsShown = 7;
constexpr int kLongPlaceLength = 41;
constexpr int kShortPlaceLength = 22;

// Width and 1-based start of each field of an event line; column 0 has none.
struct EventField {
  int width = 0, start = 0;
};
extern const std::array<EventField, kEventColumns> kEventFields;
extern const std::array<const char*, kEventColumns> kEventHeadings;

// The field of column `col` (1 to 7) of an event line.
std::string EventLineField(const std::string& line, int col);

// One entry of the row table.
struct EventRow {
  int16_t record = 0, firstNote = 0, edited = 0, longPlace = 0;
  bool operator==(const EventRow&) const = default;
};

enum class EventState { View, Edit, Move };

struct EventButton {
  std::string caption;
  bool visible = true;
};

class EventEditing {
 public:
  using Cells = std::array<std::string, kEventColumns>;

  // Fills the form for the owner's chain from `first`; false when no row could be shown and
  // the form must close.
  bool ViewEVENTS(int16_t first, int16_t ownerKind, int16_t owner);

  // A click on cmdButton `index` (0 to 5), by its caption.
  void ButtonClicked(int index);
  // A key down in the grid (virtual-key code, set to 0) and a typed character.
  void KeyDown(int& keyCode, int shift);
  void KeyPress(unsigned char character);
  // The mouse on the grid: the clicked row and column.
  void MouseDown(int row, int col);
  void MouseUp();
  // A choice in the drop-down list (by the mouse or by its keys); its loss of the focus.
  void ListChosen(const std::string& code);
  void ListLostFocus();
  // The form became the active window.
  void Activated();

  // The chain steps of the current row.
  void StoreRow();
  void DeleteRow();
  void MoveUp();
  void MoveDown();

  void LookupDescription(std::string& line);
  int Count() const { return count; }

  // What the window shows.
  std::vector<Cells> cells;  // row 0 the headings
  std::array<EventButton, 6> buttons;
  EventState state = EventState::View;
  int gridRow = 1, gridCol = 1, topRow = 1;
  bool highlight = false;
  int selRow1 = 1, selCol1 = 1, selRow2 = 1, selCol2 = 1;
  std::vector<std::string> listEntries;  // sorted
  int listSelected = -1;
  bool listFront = false;
  bool closeRequested = false;
  // The keyboard is to go to the grid, or to the list when the list is in front.
  bool focusGrid = false;

  // The form's state.
  int16_t ownerKind = 0, owner = 0;
  int count = 0;
  int currentRow = 1, currentCol = 1;
  bool adding = false, busy = false, keysLive = false, commentsPending = false, columnKept = false;
  std::array<int, kEventColumns> carets{};
  std::vector<EventRow> rows;  // 0 to count + 1
  std::string workingLine, savedLine, templateLine;

 private:
  void GrowRows(int n);
  void FormatEvent();
  void CellsToLine(int row, std::string& line) const;
  void LineToCells(int row, const std::string& line, int fromCol);
  void RestoreCells(int row, const std::string& line);
  void Renumber(int from);
  void EnterView();
  void EnterEdit();
  void EnterMove();
  void Select(int row, int col1, int col2);
  // Makes `col` the current cell, its typing started anew.
  void EnterCell(int col);
  void InsertRow(int row, const Cells& shown);
  void RemoveRow(int row);
  void SwapRows(int a, int b);
  void ReloadRows();
  bool LoadChain(int16_t first);
  bool LinkFrom(int row, int16_t record);
  bool WriteEventNext(int16_t record, int16_t next);
  Cells NewRowCells() const;

  int16_t tableIndex_ = 0;
  ListHeader table_;
  std::vector<int> keptSelection_;  // empty until a mouse down set it: row, col1, col2
};

}  // namespace zodada
