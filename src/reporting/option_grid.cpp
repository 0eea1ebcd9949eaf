/*
 * Turns a report's chain of option strings into grid rows and carries typed values back into those
 * strings. FillOptionGrid must run first, since it builds both the cells and OptionRowSlots, the
 * map from grid row to option string that later steps rely on. Keys gather in EditBuffer until
 * Enter, a move to another row or the end of editing hands them to RptOptUPDATE. Accepted values
 * change the shared ReportOptions, which EndOptionEdit copies to the current report's set.
 */
#include "reporting/option_grid.h"

#include "common/fixed_text.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "platform/ansi.h"
#include "core/report_definitions.h"
#include "core/report_options.h"

namespace zodada {

namespace {

// 1-based positions of an option string.
constexpr size_t kRowPos = 7, kTypePos = 9, kDisplayPos = 12, kDisplayWidth = 5, kStringLength = 16;

int CurrentEntry() { return RunState.currentReportDefinition; }

bool ValidEntry(int entry) { return entry >= 0 && entry < static_cast<int>(ReportCatalog.size()); }

// The RPTOPTS description of row `row` (positions 10 to 39), "Unknown Option" below row 1.
std::string OptionDescription(int row) {
  if (row < 1) return "Unknown Option";
  const std::vector<std::string> rows = ReportOptionRows();
  return row <= static_cast<int>(rows.size()) ? RTrim(Mid(rows[static_cast<size_t>(row - 1)], 10, 30)) : std::string();
}

bool IsControlCharacter(int key) { return key < 32 || key == 127; }

}  // namespace

std::string ValueCellText(const std::string& text) {
  // "12" becomes six characters here, of which the last five, three blanks and "12", are kept.
  const std::string padded = "    " + text;
  return padded.substr(padded.size() > kDisplayWidth ? padded.size() - kDisplayWidth : 0);
}

OptionGridEditor::OptionGridEditor(OptionEditHost& host, int gridWidth, int gridHeight, int rowsShown)
    : host_(host), gridWidth_(gridWidth), gridHeight_(gridHeight), rowsShown_(rowsShown) {}

bool OptionGridEditor::RowVisible(int row) const {
  // The heading takes one of the rows shown: with 8 shown and topRow 1, rows 1 to 7 are visible.
  return row >= grid.topRow && row < grid.topRow + rowsShown_ - 1;
}

void OptionGridEditor::SelectValueCell(int row) {
  grid.row = row;
  grid.col = 2;
}

void OptionGridEditor::FillOptionGrid() {
  grid.enabled = false;
  const int entry = CurrentEntry();
  const std::vector<int16_t> slots =
      ValidEntry(entry) ? ChainSlots(ReportOptionLinks, ReportCatalog[entry].firstOptionString) : std::vector<int16_t>{};
  grid.cells.assign(slots.size() + 1, {});
  grid.colWidths = {250, gridWidth_ - 1180, 600};
  // `rowsShown_` must be above 1, as it less one is the divisor.
  grid.rowHeight = static_cast<int>(RoundHalfEven((gridHeight_ - 100) / static_cast<double>(rowsShown_ - 1)));
  grid.cells[0] = {"", "         Option", "Value"};
  for (size_t n = 1; n < grid.cells.size(); ++n) grid.cells[n][0] = std::to_string(n);
  grid.row = grid.Rows() > 1 ? 1 : 0;
  grid.col = 2;
  grid.topRow = 1;

  // Entry 0 stands for the heading, so grid row n and OptionRowSlots[n] go together.
  OptionRowSlots.assign(slots.size() + 1, 0);
  for (size_t n = 1; n <= slots.size(); ++n) {
    std::string& text = ReportOptionTexts[static_cast<size_t>(slots[n - 1])];
    std::string s = text.substr(0, std::min(text.size(), kStringLength));
    PadOptionString(s, kStringLength);
    // Done before the description is looked up, because positions 8 and 7 are read again for it.
    if (Bin2ToInt(Mid(s, kRowPos, 2)) == 0) LookUpOptionDefault(s);
    FormatOptionValue(s);
    OptionRowSlots[n] = slots[n - 1];
    const std::string description = OptionDescription(Bin2ToInt(Mid(s, kRowPos, 2)));
    // Only the first 16 characters were kept above, so filling again replaces the old description
    // instead of adding a second.
    text = s + description;
    grid.cells[n][1] = description;
    grid.cells[n][2] = Mid(s, kDisplayPos, kDisplayWidth);
  }
  PrepareReportOptions();
}

void OptionGridEditor::BeginOptionEdit() {
  // A repeated call must not clear text already typed.
  if (Editing()) return;
  EditBuffer.clear();
  EditPrevious.clear();
  PrepareReportOptions();
  grid.topRow = 1;
  EditRow = 1;
  SelectOptionRow();
  SelectValueCell(EditRow);
  grid.enabled = true;
  grid.highlight = true;
  host_.SetEditingControls(true);
}

void OptionGridEditor::SelectOptionRow() {
  const bool inGrid = EditRow >= 1 && EditRow < static_cast<int>(OptionRowSlots.size());
  // Slot 0 marks a row without an option, which RptOptUPDATE refuses.
  EditSlot = inGrid ? OptionRowSlots[static_cast<size_t>(EditRow)] : 0;
  const std::string& s = ReportOptionTexts.size() > static_cast<size_t>(EditSlot) && inGrid
                             ? ReportOptionTexts[static_cast<size_t>(EditSlot)]
                             : std::string();
  // A row without an option (a grid with no options) counts as read-only.
  EditType = s.size() >= kTypePos ? static_cast<uint8_t>(s[kTypePos - 1]) : kEditReadOnly;
  if (EditType == kEditReadOnly) {
    EditMaxLength = 0;
    EditPrevious.clear();
  } else {
    // Types 22 to 25 take 2 to 5 characters, so type 23 takes 3; other editable types take one.
    EditMaxLength = EditType >= 22 && EditType <= 25 ? EditType - 20 : 1;
    EditPrevious = inGrid ? LTrim(CellValue(EditRow)) : std::string();
  }
  EditBuffer.clear();
  if (inGrid) grid.row = EditRow;
}

void OptionGridEditor::MoveToRow(int row) {
  if (!Editing()) return;
  if (row < 1) row = 1;
  // In a grid with only its heading this gives row 0, which SelectOptionRow treats as read-only.
  if (row >= grid.Rows()) row = grid.Rows() - 1;
  grid.enabled = false;  // the moves made here are the editor's own
  if (EditRow == 0) {
    EditRow = 1;
    grid.row = 1;
  }
  // The result is not looked at: a refused value does not hold the user on the row.
  if (!EditBuffer.empty()) RptOptUPDATE();  // for the row being left
  EditRow = row;
  SelectOptionRow();
  SelectValueCell(EditRow);
  grid.enabled = true;
}

void OptionGridEditor::KeyPress(int key) {
  if (!Editing()) return;
  key = AnsiUpper(static_cast<unsigned char>(key));
  AnswerKey = static_cast<int16_t>(key);
  AnswerText = std::string(1, static_cast<char>(key));
  if (key == kKeyEnter) {
    // Enter on an empty buffer keeps the value and moves on; a refused value keeps the row current
    // and drops the typed text.
    if (!EditBuffer.empty() && !RptOptUPDATE()) {
      SelectOptionRow();
      return;
    }
    // On the last row the selection is renewed in place, so EditPrevious takes up the value just
    // stored.
    if (EditRow >= OptionCount()) {
      SelectOptionRow();
      return;
    }
    ++EditRow;
    // Enter moves down one row, so scrolling by one is enough when the current row was in view.
    if (!RowVisible(EditRow)) ++grid.topRow;
    SelectOptionRow();
    SelectValueCell(EditRow);
    return;
  }
  if (key == kKeyEsc) {
    host_.CancelStep();
    // The host's step may have ended editing, and then no row is selected again.
    if (Editing()) SelectOptionRow();
    return;
  }
  if (EditMaxLength == 0) return;
  // Types up to 20 take any character but control ones; higher types take only digits and "+".
  const bool taken = !IsControlCharacter(key) &&
                     (EditType <= 20 || (key >= '0' && key <= '9') || key == '+');
  if (taken && static_cast<int>(EditBuffer.size()) < EditMaxLength) {
    EditBuffer += static_cast<char>(key);
    CellValue(EditRow) = ValueCellText(EditBuffer);
  } else {
    SoundHook(0);
  }
}

bool OptionGridEditor::RptOptUPDATE() {
  // Retyping the same value counts as success, without marking the report definition as changed.
  if (EditBuffer == EditPrevious) return true;
  if (EditRow < 1 || EditRow >= grid.Rows() || EditSlot < 1 ||
      static_cast<size_t>(EditSlot) >= ReportOptionTexts.size())
    return false;
  SelectValueCell(EditRow);
  std::string& s = ReportOptionTexts[static_cast<size_t>(EditSlot)];
  PadOptionString(s, kStringLength);
  // The value goes into the shared option string before the check, which works on that string and
  // answers through StatusFlag.
  s.replace(kDisplayPos - 1, kDisplayWidth, FixedText(CellValue(EditRow), kDisplayWidth));
  ValidateOptionValue(s);
  if (StatusFlag == kTrue) {
    ApplyReportOption(s, ReportOptions);
    const int entry = CurrentEntry();
    if (ValidEntry(entry)) ReportCatalog[static_cast<size_t>(entry)].definitionFlag = kTrue;
    if (ReportFileHeader.kind == "RDF") ReportFileHeader.kind = "CHG";
    // Read back from the string, so the cell shows the value as it stands after the check.
    CellValue(EditRow) = Mid(s, kDisplayPos, kDisplayWidth);
    return true;
  }
  CellValue(EditRow) = ValueCellText(EditPrevious);
  s.replace(kDisplayPos - 1, kDisplayWidth, CellValue(EditRow));
  return false;
}

void OptionGridEditor::DropTypedText() {
  if (EditRow >= 1 && EditRow < grid.Rows()) CellValue(EditRow) = ValueCellText(EditPrevious);
  // With the buffer empty, neither MoveToRow nor EndOptionEdit has anything to store.
  EditBuffer.clear();
}

void OptionGridEditor::EndOptionEdit() {
  if (!Editing()) return;
  grid.enabled = false;
  grid.highlight = false;
  // Text still pending is stored before the copy below, or the report's option set would miss the
  // last value typed.
  if (!EditBuffer.empty()) RptOptUPDATE();
  EditBuffer.clear();
  const int entry = CurrentEntry();
  if (entry >= 0 && entry < static_cast<int>(ReportOptionSets.size()))
    ReportOptionSets[static_cast<size_t>(entry)] = ReportOptions;
  grid.topRow = 1;
  host_.SetEditingControls(false);
}

}  // namespace zodada
