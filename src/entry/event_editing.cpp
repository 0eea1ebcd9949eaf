/*
 * Runs the editing of one owner's events as a grid and keeps it in step with the records on file.
 * ViewEVENTS loads the chain of events into two parallel tables, `cells` for the texts and `rows`
 * for the record numbers, with index 0 for the heading. Buttons, keys, mouse and list change cells
 * and move between the View, Edit and Move states; StoreRow, DeleteRow, MoveUp and MoveDown change
 * the file. Records pass through shared buffers such as EventRec and MiscRecordHeader, so what is
 * needed after another read is saved first.
 */
#include "entry/event_editing.h"

#include <algorithm>
#include <optional>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "core/calendar.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/masked_keys.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "entry/owned_records.h"
#include "entry/person_editing.h"
#include "core/window_registry.h"

namespace zodada {

// Each entry is a width and a 1-based start in the event line, and the fields join without gaps:
// the date has width 10 from 13, so ST starts at 23. Column 0, the row number, has start 0 and no
// place in the line, so it must not be passed to SetField.
const std::array<EventField, kEventColumns> kEventFields = {
    EventField{3, 0}, {8, 1}, {3, 9}, {1, 12}, {10, 13}, {1, 23}, {41, 24}, {36, 65}};
const std::array<const char*, kEventColumns> kEventHeadings = {
    "", "  Event", "IMP", "COM", "  Date  ", " ST", "               Place", "  Event Description"};

namespace {

constexpr int kColEvent = 1, kColImp = 2, kColCom = 3, kColDate = 4, kColSt = 5, kColPlace = 6, kColDesc = 7;
constexpr int kKeyBackspace = 8, kKeyTab = 9, kKeyEscape = 27, kKeyLeft = 37, kKeyRight = 39;
const char* const kNotInTable = "Event is Not in Table";

void SetField(std::string& line, int col, const std::string& text) {
  const EventField f = kEventFields[col];
  line.replace(f.start - 1, static_cast<size_t>(f.width), FixedText(text, static_cast<size_t>(f.width)));
}

std::string Letter(size_t index) {
  return YesNoLetters.size() > index ? FixedText(RTrim(YesNoLetters[index]), 1) : std::string(index == 1 ? "Y" : "N");
}

// Reads event record r (0 allocates one); a record of another kind is no event.
bool ReadEvent(int16_t r) {
  MiscRecordHeader.type = kMiscEvent;
  ReadMiscRecord(r);
  if (StatusFlag != kTrue) return false;
  const uint8_t kind = MiscBodyKind(MiscRecordHeader.type);
  // A wrong kind is turned into a failed status, so callers handle it like a failed read, with
  // StatusChecked.
  if (kind != kMiscEvent && kind != kMiscEventOld) StatusFlag = kFalse;
  return StatusFlag == kTrue;
}

// A character the place takes: every printable character of the code page.
bool IsPrintableAnsi(unsigned char c) {
  if (c < 32 || c == 127) return false;
  // The five codes that Windows-1252 leaves unassigned.
  return c != 129 && c != 141 && c != 143 && c != 144 && c != 157;
}

}  // namespace

std::string EventLineField(const std::string& line, int col) {
  const EventField f = kEventFields[col];
  return FixedText(Mid(line, static_cast<size_t>(f.start), static_cast<size_t>(f.width)), static_cast<size_t>(f.width));
}

// Keeps entries up to n + 1 in `rows`, blank ones having record 0. So rows[i + 1] can be read for
// the last event and gives 0, the end of the chain. For n = 9, ten entries are too few for the 11
// needed and become 20.
void EventEditing::GrowRows(int n) {
  while (rows.size() < static_cast<size_t>(n + 2)) rows.resize(rows.size() + 10);
}

// Fills the description column from the EVENTS table by the code in the line. The not-in-table
// text goes in first and stands on each way out without a match. A slot outside TableRows ends the
// walk. Without an EVENTS table FoundFlag is left as it was.
void EventEditing::LookupDescription(std::string& line) {
  SetField(line, kColDesc, kNotInTable);
  if (tableIndex_ == 0) return;
  const std::string code = Trim(EventLineField(line, kColEvent));
  std::optional<std::string> found;
  WalkChain(table_.firstSlot, static_cast<int32_t>(TableRows.size()), [&](int32_t slot) -> std::optional<int32_t> {
    if (slot < 0 || static_cast<size_t>(slot) >= TableRows.size()) return std::nullopt;
    const std::string& row = TableRows[static_cast<size_t>(slot)];
    if (Trim(Mid(row, 1, 8)) == code) {
      found = Mid(row, 13, static_cast<size_t>(std::max<int16_t>(0, table_.entryLength)));
      return std::nullopt;
    }
    return static_cast<size_t>(slot) < TableLinks.size() ? TableLinks[static_cast<size_t>(slot)].next : 0;
  }, "");
  FoundFlag = found ? kTrue : kFalse;
  if (found) SetField(line, kColDesc, *found);
}

EventEditing::Cells EventEditing::NewRowCells() const {
  Cells shown;
  shown[0] = "   ";
  for (int c = 1; c < kEventColumns; ++c) shown[c] = EventLineField(templateLine, c);
  return shown;
}

// Starts from a fresh object, so nothing of an earlier owner remains. With `first` 0 the view
// opens in Edit on one new row; otherwise it loads the chain and opens in View. Returns false when
// a chain was given but no event of it could be loaded.
bool EventEditing::ViewEVENTS(int16_t first, int16_t kind, int16_t number) {
  *this = EventEditing{};
  ownerKind = kind;
  owner = number;
  keysLive = false;
  UseConfiguredDateFormat();
  for (int16_t i = 1; i <= TableCount && static_cast<size_t>(i) < TableList.size(); ++i) {
    // The name is compared with its padding to 8 characters, hence the two blanks. The first match
    // is used, and index 0 is left to mean that there is no such table.
    if (TableList[i].name != "EVENTS  " || static_cast<size_t>(i) >= TableDir.size()) continue;
    tableIndex_ = i;
    table_ = TableDir[i];
    WalkChain(table_.firstSlot, static_cast<int32_t>(TableRows.size()), [&](int32_t slot) -> std::optional<int32_t> {
      if (slot < 0 || static_cast<size_t>(slot) >= TableRows.size()) return std::nullopt;
      listEntries.push_back(Mid(TableRows[static_cast<size_t>(slot)], 1, 8));
      return static_cast<size_t>(slot) < TableLinks.size() ? TableLinks[static_cast<size_t>(slot)].next : 0;
    }, "");
    std::sort(listEntries.begin(), listEntries.end());
    break;
  }
  carets.fill(0);
  templateLine = std::string(kEventLineLength, ' ');
  SetField(templateLine, kColEvent, "UNKNOWN");
  SetField(templateLine, kColImp, " 0 ");
  SetField(templateLine, kColCom, "N");
  SetField(templateLine, kColDate, NumericDateText(0, 0));
  LookupDescription(templateLine);
  rows.assign(10, EventRow{});
  cells.assign(1, Cells{});
  for (int c = 0; c < kEventColumns; ++c) cells[0][c] = kEventHeadings[c];
  if (first != 0) {
    if (!LoadChain(first)) return false;
    EnterView();
  } else {
    adding = true;
    workingLine = templateLine;
    cells.push_back(NewRowCells());
    count = 1;
    gridRow = 1;
    gridCol = 1;
    EnterEdit();
  }
  highlight = state == EventState::Edit;
  currentRow = 1;
  topRow = 1;
  focusGrid = true;
  return true;
}

// Rebuilds both tables from the file. Entry 0 of `rows` stays blank, so the record before the
// first event reads as 0, which SetLink takes as the person's own link. A record that cannot be
// read ends the walk and the events before it are kept; false means that none was loaded.
bool EventEditing::LoadChain(int16_t first) {
  cells.resize(1);
  rows.assign(10, EventRow{});
  count = 0;
  WalkChain(first, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
    const int n = count + 1;
    GrowRows(n);
    if (!ReadEvent(static_cast<int16_t>(link))) {
      StatusChecked();
      return std::nullopt;
    }
    const int16_t next = EventRec.next;
    // A chain that comes back to a row shows it once; the walk reports the loop at its end.
    for (int k = 1; k < n; ++k)
      if (rows[k].record == link) return next;
    rows[n] = EventRow{static_cast<int16_t>(link), EventRec.firstNote, EventRec.edited, EventRec.longPlace};
    count = n;
    cells.emplace_back();
    FormatEvent();
    LineToCells(n, workingLine, 1);
    return next;
  }, "EVENT");
  return count > 0;
}

// Builds the line of the event in EventRec into workingLine. Reading the long place overwrites the
// shared header, so event and header are saved first and put back at the end for the caller. The
// short place stands when the long record fails to read or is of another kind.
void EventEditing::FormatEvent() {
  const EventRecord event = EventRec;
  const MiscPrefix prefix = MiscRecordHeader;
  workingLine = std::string(kEventLineLength, ' ');
  SetField(workingLine, kColEvent, event.code);
  LookupDescription(workingLine);
  SetField(workingLine, kColImp, PadNumber(event.eventNumber, 3));
  SetField(workingLine, kColCom, Letter(event.firstNote != 0 ? 1 : 2));
  SetField(workingLine, kColDate, NumericDateText(event.monthDay, event.year));
  SetField(workingLine, kColSt, event.certainty);
  std::string place = event.place;
  if (event.longPlace != 0) {
    MiscRecordHeader.type = kMiscLongPlace;
    ReadMiscRecord(event.longPlace);
    if (StatusFlag == kTrue && MiscBodyKind(MiscRecordHeader.type) == kMiscLongPlace) place = LongPlace.name;
  }
  SetField(workingLine, kColPlace, place);
  EventRec = event;
  MiscRecordHeader = prefix;
}

// Columns before the place are written as they are: a text shorter than its field leaves the rest
// of that field unchanged. Place and description are trimmed and padded, which clears their old
// text. A row outside the grid leaves the line alone.
void EventEditing::CellsToLine(int row, std::string& line) const {
  if (row < 1 || row >= static_cast<int>(cells.size())) return;
  for (int c = 1; c < kEventColumns; ++c) {
    const EventField f = kEventFields[c];
    const std::string& text = cells[row][c];
    if (c < kColPlace) line.replace(f.start - 1, std::min<size_t>(text.size(), f.width), text.substr(0, f.width));
    else SetField(line, c, Trim(text));
  }
}

// Texts are left-aligned in their cells, so an IMP of two blanks and 5 becomes 5 and two blanks.
// rows[row] must be filled before the call, because the number in column 0 depends on its record.
void EventEditing::LineToCells(int row, const std::string& line, int fromCol) {
  for (int c = fromCol; c < kEventColumns; ++c)
    cells[row][c] = FixedText(Trim(EventLineField(line, c)), static_cast<size_t>(kEventFields[c].width));
  cells[row][0] = rows[row].record == 0 ? std::string("   ") : PadNumber(static_cast<int16_t>(row), 3);
}

// Leaves column 0 alone, as the number belongs to the position and not to the event; SwapRows
// depends on that.
void EventEditing::RestoreCells(int row, const std::string& line) {
  for (int c = 1; c < kEventColumns; ++c) {
    const std::string field = EventLineField(line, c);
    cells[row][c] = c >= kColImp && c <= kColSt ? FixedText(Trim(field), field.size()) : field;
  }
}

void EventEditing::Renumber(int from) {
  for (int r = std::max(1, from); r <= count; ++r)
    cells[r][0] = rows[r].record == 0 ? std::string("   ") : PadNumber(static_cast<int16_t>(r), 3);
}

// The grid's current cell takes its column from currentCol, so that has to be set before the call.
void EventEditing::Select(int row, int col1, int col2) {
  selRow1 = selRow2 = row;
  selCol1 = col1;
  selCol2 = col2;
  gridRow = row;
  gridCol = currentCol;
}

// Sets all six captions again, since Edit and Move rename some buttons and hide others.
// ButtonClicked works by caption, so these texts are more than labels.
void EventEditing::EnterView() {
  static const char* const kCaptions[] = {"Change", "Add", "Delete", "Move", "Comments", "Return"};
  for (int i = 0; i < 6; ++i) buttons[i] = EventButton{kCaptions[i], true};
  state = EventState::View;
  listFront = false;
  keysLive = busy = columnKept = false;
  if (currentRow > count) currentRow = std::max(1, count);
  highlight = false;
  Select(currentRow, currentCol, currentCol);
}

// workingLine must already hold the row, because the description and the list entry are found from
// its code. Buttons 2 and 3 become Save and Cancel and the rest are hidden, which also makes
// ButtonClicked ignore them.
void EventEditing::EnterEdit() {
  UseConfiguredDateFormat();  // the date mask of typing, whatever the date calculator left
  currentRow = gridRow > 0 ? gridRow : 1;
  EnterCell(gridCol > 0 ? gridCol : kColSt);
  if (currentRow < topRow) topRow = currentRow;
  for (int i = 0; i < 6; ++i) buttons[i].visible = i == 2 || i == 3;
  buttons[2].caption = "Save";
  buttons[3].caption = "Cancel";
  state = EventState::Edit;
  LookupDescription(workingLine);
  const std::string code = Trim(EventLineField(workingLine, kColEvent));
  listSelected = listEntries.empty() ? -1 : static_cast<int>(listEntries.size()) - 1;
  for (size_t k = 0; k < listEntries.size(); ++k) {
    if (Trim(listEntries[k]) == code) {
      listSelected = static_cast<int>(k);
      break;
    }
  }
  listFront = currentCol == kColEvent;
  keysLive = busy = true;
  highlight = true;
  Select(currentRow, 1, 7);
}

// Button 3 is End here as it is Cancel in Edit, so the Esc key, which presses button 3, leaves
// either state.
void EventEditing::EnterMove() {
  for (int i = 0; i < 6; ++i) buttons[i].visible = i >= 2 && i <= 4;
  buttons[2].caption = "Move Up";
  buttons[3].caption = "End";
  buttons[4].caption = "Move Down";
  state = EventState::Move;
  listFront = false;
  highlight = true;
  Select(currentRow, 1, 7);
}

// Inserts at the same index in both tables, so cells and records stay paired. The new entry has
// record 0, the mark of an event not yet stored, and the event it pushed down stands at row + 1,
// where StoreRow finds its next link.
void EventEditing::InsertRow(int row, const Cells& shown) {
  cells.insert(cells.begin() + row, shown);
  GrowRows(count + 1);
  rows.insert(rows.begin() + row, EventRow{});
  ++count;
  GrowRows(count);
}

void EventEditing::RemoveRow(int row) {
  cells.erase(cells.begin() + row);
  rows.erase(rows.begin() + row);
  --count;
  GrowRows(count);
  if (topRow > 1) --topRow;
}

// Swaps the texts by way of workingLine and savedLine, which lose their contents. Records go with
// the texts, row numbers stay.
void EventEditing::SwapRows(int a, int b) {
  CellsToLine(a, workingLine);
  CellsToLine(b, savedLine);
  RestoreCells(b, workingLine);
  RestoreCells(a, savedLine);
  std::swap(rows[a], rows[b]);
}

// The caption decides and not the index, since button 2 is Delete, Save or Move Up depending on
// the state. Change keeps a copy of the row in savedLine for Cancel to restore; a cancelled Add
// takes its row out again.
void EventEditing::ButtonClicked(int index) {
  FamilyFilesOpenForWriting();
  if (index < 0 || index > 5 || !buttons[index].visible) return;
  const std::string caption = buttons[index].caption;
  if (caption == "Change") {
    busy = true;
    currentRow = gridRow;
    workingLine = std::string(kEventLineLength, ' ');
    CellsToLine(currentRow, workingLine);
    savedLine = workingLine;
    EnterEdit();
  } else if (caption == "Add") {
    busy = true;
    adding = true;
    currentRow = std::clamp(gridRow, 1, count + 1);
    // The new row goes in above the row the grid stands on: from row 3 of 5 the new event becomes
    // 3 and the old third one 4.
    InsertRow(currentRow, NewRowCells());
    if (currentRow >= topRow + kEventRowsShown) ++topRow;
    workingLine = templateLine;
    savedLine = templateLine;
    currentCol = kColEvent;
    gridRow = currentRow;
    gridCol = kColEvent;
    EnterEdit();
  } else if (caption == "Save") {
    StoreRow();
  } else if (caption == "Cancel") {
    if (adding) {
      adding = false;
      if (count == 1) {
        count = 0;
        closeRequested = true;
        return;
      }
      RemoveRow(currentRow);
      if (currentRow > count) currentRow = count;
    } else {
      RestoreCells(currentRow, savedLine);
    }
    EnterView();
  } else if (caption == "Delete") {
    busy = columnKept = true;
    DeleteRow();
  } else if (caption == "Move") {
    busy = columnKept = true;
    currentRow = gridRow;
    EnterMove();
  } else if (caption == "Move Up") {
    MoveUp();
  } else if (caption == "Move Down") {
    MoveDown();
  } else if (caption == "End") {
    EnterView();
  } else if (caption == "Comments") {
    busy = columnKept = commentsPending = true;
    currentRow = gridRow;
    highlight = true;
    Select(currentRow, 1, 7);
    OpenOwnedRecordsWindow("frmKDRVNote.ViewCOMMENTS", "The notes window", rows[currentRow].firstNote, kOwnerEvent,
                           rows[currentRow].record, owner);
  } else if (caption == "Return") {
    closeRequested = true;
    return;
  }
  if (closeRequested) return;
  if (count == 0) {
    closeRequested = true;
    return;
  }
  if (!busy) gridCol = currentCol;
  focusGrid = true;  // the keyboard goes on in the grid (or its list) after every command
}

// Takes the key away from the grid whatever it is. While busy, Tab and the arrows go through
// Event, IMP, Date, ST and Place: from IMP (2) right leads to 4 and from 4 left leads to 2, so COM
// is passed over, and the description is not reached.
void EventEditing::KeyDown(int& keyCode, int shift) {
  const int key = keyCode;
  keyCode = 0;
  if (!busy) return;
  AnswerKey = static_cast<int16_t>(key);
  if (key == kKeyEscape) {
    ButtonClicked(3);
    return;
  }
  int col = currentCol;
  if (key == kKeyTab || key == kKeyRight) col = col == kColImp ? kColDate : col == kColPlace ? col : col + 1;
  else if (key == kKeyLeft) col = col == kColDate ? kColImp : col == kColEvent ? col : col - 1;
  col = std::clamp(col, kColEvent, kColPlace);
  listFront = col == kColEvent;
  focusGrid = listFront != (currentCol == kColEvent);  // the keyboard follows into or out of the list
  if (col != currentCol) EnterCell(col);
  Select(currentRow, 1, 7);
}

void EventEditing::KeyPress(unsigned char character) {
  if (!keysLive || currentRow < 1 || currentRow > count) return;
  // Tab, Enter and Esc come here after their key down has acted: they are typed into no cell.
  if (character < 32 && character != kKeyBackspace) return;
  AnswerText = std::string(1, static_cast<char>(character));
  const int col = currentCol;
  const size_t width = static_cast<size_t>(kEventFields[col].width);
  std::string& cell = cells[currentRow][col];
  std::string text(width, ' ');
  switch (col) {
    case kColImp:
      // A digit or a blank, nothing else: a stored IMP value is a number.
      if (character != ' ' && (character < '0' || character > '9')) {
        SoundHook(0);
        return;
      }
      // The character takes the whole cell: typing 1 and then 2 leaves 2, not 12.
      text = FixedText(std::string(1, static_cast<char>(character)), width);
      break;
    case kColCom:
    case kColDesc:
      return;
    case kColDate: {
      // Only digits and Backspace reach the date mask; every other character is refused.
      text = FixedText(cell, width);
      if (character == kKeyBackspace || (character >= '0' && character <= '9')) {
        MaskedKeyEvent event;
        event.key = static_cast<int16_t>(character);
        event.caret = carets[col];
        event.text = text;
        MaskedKeyDown(event, kFieldDate);
        text = FixedText(event.text, width);
        carets[col] = event.caret;
      }
      break;
    }
    case kColSt:
      if (character == '?' || character == '*' || character == '!' || character == ' ') text = std::string(1, static_cast<char>(character));
      else SoundHook(0);
      break;
    case kColPlace: {
      // Every printable character is taken as typed; it replaces the rest of the place.
      text = FixedText(cell, width);
      int& caret = carets[col];
      if (character == kKeyBackspace) {
        // Backspace blanks a character without closing the gap: in "London" with the caret at 3 it
        // gives "Lo don" and caret 2. At 0 it blanks the first character and stays.
        caret = std::max(0, caret - 1);
        text[static_cast<size_t>(caret)] = ' ';
      } else if (IsPrintableAnsi(character) && caret < static_cast<int>(width)) {
        text = FixedText(text.substr(0, static_cast<size_t>(caret)) + static_cast<char>(character), width);
        ++caret;
      }
      break;
    }
    default:
      break;  // the event code comes from the list: a typed key blanks it
  }
  if (RTrim(text) != RTrim(cell)) {
    rows[currentRow].edited = kTrue;
    cell = text;
  }
}

// While busy the row stays the one being worked on and a click changes the column alone; otherwise
// the row follows the click, kept within the events. COM leads to Date and the description to
// Place, as those two take no typing. The whole row is marked until MouseUp puts back the
// selection kept here.
void EventEditing::MouseDown(int row, int col) {
  highlight = false;
  if (busy) {
    listFront = false;
  } else {
    currentRow = std::clamp(row, 1, std::max(1, count));
  }
  EnterCell(col <= 0 ? kColEvent : col == kColCom ? kColDate : col >= kColDesc ? kColPlace : col);
  if (busy) listFront = currentCol == kColEvent && state == EventState::Edit;
  keptSelection_ = busy ? std::vector<int>{currentRow, 1, 7} : std::vector<int>{currentRow, currentCol, currentCol};
  highlight = true;
  Select(currentRow, 1, 7);
}

void EventEditing::EnterCell(int col) {
  // A cell entered by a click, a key or a new row types from its start.
  currentCol = col;
  carets.fill(0);
}

void EventEditing::MouseUp() {
  if (keptSelection_.size() == 3) Select(keptSelection_[0], keptSelection_[1], keptSelection_[2]);
}

void EventEditing::ListChosen(const std::string& code) {
  if (!keysLive || currentRow < 1 || currentRow > count) return;
  if (RTrim(cells[currentRow][kColEvent]) != RTrim(code)) {
    SetField(workingLine, kColEvent, code);
    LookupDescription(workingLine);
    // Just these two cells are refreshed: the others may hold typing that workingLine does not
    // have yet.
    for (int c : {kColEvent, kColDesc})
      cells[currentRow][c] = FixedText(Trim(EventLineField(workingLine, c)), static_cast<size_t>(kEventFields[c].width));
  }
  // The list shows the entry chosen, so that showing the row again keeps it.
  const auto chosen = std::find_if(listEntries.begin(), listEntries.end(),
                                   [&code](const std::string& e) { return Trim(e) == Trim(code); });
  if (chosen != listEntries.end()) listSelected = static_cast<int>(chosen - listEntries.begin());
  listFront = true;
  EnterCell(kColEvent);
  gridCol = kColEvent;
}

void EventEditing::ListLostFocus() {
  listFront = false;
  gridCol = kColEvent;
}

void EventEditing::Activated() {
  if (!FamilyFilesOpenForWriting()) return;
  if (!commentsPending) return;
  // Cleared before the read, so a failure does not leave the grid busy.
  commentsPending = busy = columnKept = false;
  if (currentRow < 1 || currentRow > count) return;
  if (!ReadEvent(rows[currentRow].record)) {
    StatusChecked();
    return;
  }
  cells[currentRow][kColCom] = Letter(EventRec.firstNote != 0 ? 1 : 2);
  rows[currentRow].firstNote = EventRec.firstNote;
}

// Sets one link of the owner's chain (record 0: the person's first-event link, any other that
// event's next-event link), remembering what it held. False, after the status message, when
// the record cannot be read or written: nothing is written after a failed read.
static bool SetLink(int16_t ownerNumber, int16_t record, int16_t value, std::vector<LinkChange>& done) {
  if (record == 0) {
    ReadPerson(ownerNumber);
    if (!StatusChecked()) return false;
    done.push_back({record, Person.firstEvent});  // a write that fails may have been made in part
    Person.firstEvent = value;
    WritePerson();
    if (!StatusChecked()) return false;
  } else {
    if (!ReadEvent(record)) return StatusChecked();
    done.push_back({record, EventRec.next});
    EventRec.next = value;
    WriteMiscRecord();
    if (!StatusChecked()) return false;
  }
  return true;
}

// Puts back the links an operation changed before it stopped.
static void UndoLinks(int16_t ownerNumber, std::vector<LinkChange>& done) {
  // SetLink notes each change it makes; here it gets a list of its own, so `done` does not grow
  // while it is being undone.
  UndoLinks(done, [ownerNumber](int16_t record, int16_t old) {
    std::vector<LinkChange> ignored;
    return SetLink(ownerNumber, record, old, ignored);
  });
}

// Brings the grid back to what the file holds after a change that stopped partway. An unstored new
// row is lost, the current row is kept within the new count, and the window closes when no event
// can be loaded.
void EventEditing::ReloadRows() {
  int16_t first = 0;
  ReadPerson(owner);
  if (StatusFlag == kTrue) first = Person.firstEvent;
  const int keepRow = currentRow;
  adding = false;
  if (first == 0 || !LoadChain(first)) {
    count = 0;
    cells.resize(1);
    closeRequested = true;
    return;
  }
  currentRow = std::clamp(keepRow, 1, count);
  if (topRow > currentRow) topRow = currentRow;
  EnterView();
}

// Works in an order that keeps references valid: the long place, the event naming it, the release
// of a long place no longer named, and last the link from the record before. A bad date or a
// failed first read returns and stays in Edit; a later failure frees what was newly made and loads
// the rows again.
void EventEditing::StoreRow() {
  const int i = currentRow;
  CellsToLine(i, workingLine);
  UseConfiguredDateFormat();
  const std::string date = EventLineField(workingLine, kColDate);
  if (!CheckDateText(date, DateFormatCode)) return;  // stays in Edit
  int16_t r = rows[i].record;
  const bool isNew = r == 0;
  if (!ReadEvent(r)) {
    StatusChecked();
    return;  // nothing written: stays in Edit
  }
  EventRecord event = EventRec;
  const EventRecord stored = EventRec;
  const MiscPrefix prefix = MiscRecordHeader;
  if (isNew) {
    r = prefix.ownNumber;
    event = EventRecord{};
    event.ownerKind = static_cast<uint8_t>(ownerKind);
    event.owner = owner;
    // The record of the row below, or 0 when this is the last.
    event.next = rows[i + 1].record;
    rows[i] = EventRow{r, 0, 0, 0};
  }
  const int16_t L = event.longPlace;
  const double imp = LeadingNumber(Trim(EventLineField(workingLine, kColImp)));
  event.edited = isNew ? int16_t{0} : rows[i].edited;
  // Held to the range of one byte: 300 is stored as 255. The test is on the double, before the
  // conversion to int.
  event.eventNumber = static_cast<uint8_t>(imp >= 256 ? 255 : imp < 0 ? 0 : static_cast<int>(imp));
  event.year = DateTextYear(date, DateFormatCode);
  event.monthDay = DateTextMonthDay(date, DateFormatCode);
  event.certainty = EventLineField(workingLine, kColSt);
  event.code = EventLineField(workingLine, kColEvent);
  std::string place = EventLineField(workingLine, kColPlace);
  if (!RunState.longPlaceNames) place = FixedText(place.substr(0, kShortPlaceLength), kLongPlaceLength);
  event.place = place.substr(0, kShortPlaceLength);
  const size_t n = RTrim(place).size();

  int16_t newLong = 0, oldLong = 0;
  bool allocatedLong = false, ok = true;
  std::vector<LinkChange> done;
  if (n > static_cast<size_t>(kShortPlaceLength)) {
    // The long place is written before the event names it.
    int16_t target = L;
    if (L != 0) {
      MiscRecordHeader.type = kMiscLongPlace;
      ReadMiscRecord(L);
      ok = StatusChecked();
      if (ok && MiscBodyKind(MiscRecordHeader.type) != kMiscLongPlace) target = 0;  // dropped, not freed
    }
    if (ok && target == 0) {
      MiscRecordHeader.type = kMiscLongPlace;
      ReadMiscRecord(0);
      ok = StatusChecked();
      target = MiscRecordHeader.ownNumber;
      allocatedLong = ok;
    }
    if (ok) {
      LongPlace.ownerKind = kOwnerEvent;
      LongPlace.owner = r;
      LongPlace.name = place;
      MiscRecordHeader.type = kMiscLongPlace;
      MiscRecordHeader.ownNumber = target;
      WriteMiscRecord();
      ok = StatusChecked();
      newLong = target;
    }
  } else if (L != 0) {
    // The place is short now; its old long record is freed below, once the stored event no longer
    // names it.
    oldLong = L;
  }
  if (ok) {
    event.longPlace = newLong;
    EventRec = event;
    // The long place may have overwritten the shared header, so the event's own is put back before
    // the write.
    MiscRecordHeader = prefix;
    MiscRecordHeader.ownNumber = r;
    WriteMiscRecord();
    ok = StatusChecked();
    if (!ok && !isNew) {
      // A write that failed may have been made in part: the event goes back to what it was,
      // still naming its long place.
      EventRec = stored;
      MiscRecordHeader = prefix;
      WriteMiscRecord();
    }
  }
  if (ok && oldLong != 0) {
    MiscRecordHeader.type = kMiscLongPlace;
    ReadMiscRecord(oldLong);
    ok = StatusChecked();
    if (ok && MiscBodyKind(MiscRecordHeader.type) == kMiscLongPlace) {
      DeleteMiscRecord(oldLong);
      if (StatusFlag != kTrue) ShowMessage("UPDTM052");  // the event is stored; its old place is left over
    }
  }
  if (ok) {
    rows[i].longPlace = newLong;
    // rows[0] has record 0, so for the first row this sets the person's link. A new event enters
    // the chain here, after its record is complete.
    ok = SetLink(owner, rows[i - 1].record, r, done);
  }
  if (!ok) {
    // What this store made and nothing names is given back; the grid shows the file.
    if (allocatedLong) DeleteMiscRecord(newLong);
    if (isNew) DeleteMiscRecord(r);
    ReloadRows();
    return;
  }
  if (isNew) {
    Renumber(i);
    adding = false;
  }
  currentRow = i;
  EnterView();
}

// Asks once for the event and again when it has notes, then reads what is to be freed, links the
// previous record to the next, and frees the event. A refusal or a failed read before the
// relinking returns to View with nothing changed.
void EventEditing::DeleteRow() {
  const int i = currentRow;
  const int16_t r = rows[i].record;
  highlight = true;
  Select(i, 1, 7);
  ShowMessage("UPDTM007");
  if (!AnswerIsYesLetter()) return EnterView();
  if (!ReadEvent(r)) {
    StatusChecked();
    return EnterView();
  }
  const int16_t N = EventRec.firstNote, L = EventRec.longPlace;
  if (N != 0) {
    ShowMessage("UPDTM009");
    if (!AnswerIsYesLetter()) return EnterView();
  }
  // Everything the delete frees is read first: when a record cannot be read nothing is freed.
  std::vector<int16_t> owned;
  bool readable = GatherNotes(N, owned);
  if (readable && L != 0) {
    MiscRecordHeader.type = kMiscLongPlace;
    ReadMiscRecord(L);
    readable = StatusFlag == kTrue;
    if (readable && MiscBodyKind(MiscRecordHeader.type) == kMiscLongPlace) owned.push_back(L);
  }
  if (!readable) {
    ShowMessage("UPDTM051");
    return EnterView();
  }
  std::vector<LinkChange> done;
  if (!SetLink(owner, rows[i - 1].record, rows[i + 1].record, done)) return ReloadRows();
  // The event goes before its notes and long place, so that no record in use names a freed one.
  DeleteMiscRecord(r);
  if (!StatusChecked()) {
    // The delete did not go through, so the chain gets the event back.
    UndoLinks(owner, done);
    return ReloadRows();
  }
  if (!FreeMisc(owned)) ShowMessage("UPDTM052");
  RemoveRow(i);
  if (count == 0) {
    closeRequested = true;
    return;
  }
  if (i > count) currentRow = count;
  Renumber(currentRow);
  EnterView();
}

// For a chain A, P, r, N with r moving up: P to N gives A, P, N; r to P changes nothing that A can
// reach; A to r gives A, r, P, N. When P is the first row, rows[i - 2] is entry 0 and the person's
// link is set.
void EventEditing::MoveUp() {
  const int i = currentRow;
  if (i <= 1) {
    SoundHook(0);
    return;
  }
  const int16_t P = rows[i - 1].record, r = rows[i].record, N = rows[i + 1].record;
  std::vector<LinkChange> done;
  // In this order no step leaves a loop: P skips r, r goes before P, then r is linked in.
  if (!SetLink(owner, P, N, done) || !SetLink(owner, r, P, done) || !SetLink(owner, rows[i - 2].record, r, done)) {
    UndoLinks(owner, done);
    return ReloadRows();
  }
  SwapRows(i, i - 1);
  currentRow = i - 1;
  if (currentRow < topRow) topRow = currentRow;
  highlight = true;
  Select(currentRow, 1, 7);
}

// In a chain P, r, N, M: r to M gives P, r, M with N outside; N to r changes nothing that P can
// reach; P to N gives P, N, r, M. M is 0 when N is the last event.
void EventEditing::MoveDown() {
  const int i = currentRow;
  if (i >= count) {
    SoundHook(0);
    return;
  }
  const int16_t P = rows[i - 1].record, r = rows[i].record, N = rows[i + 1].record;
  if (!ReadEvent(N)) {
    StatusChecked();
    return ReloadRows();
  }
  const int16_t M = EventRec.next;
  std::vector<LinkChange> done;
  // r takes N's place before N names r, and only then is N linked in ahead of it.
  if (!SetLink(owner, r, M, done) || !SetLink(owner, N, r, done) || !SetLink(owner, P, N, done)) {
    UndoLinks(owner, done);
    return ReloadRows();
  }
  SwapRows(i, i + 1);
  currentRow = i + 1;
  // Row i was the last one visible, so the row it moves to needs the grid scrolled by one.
  if (i - topRow >= kEventRowsShown - 1) ++topRow;
  highlight = true;
  Select(currentRow, 1, 7);
}

}  // namespace zodada
