/*
 * Turns the edits made on the index form into packed settings that the rest of the program shares,
 * and turns those back into text and check marks. ReadSortOptions packs the rows into
 * SortFieldTable and the options into RunState.indexOptions; ShowSortOptions unpacks the same two.
 * Row and option edits stay in this object until ReadSortOptions runs, so Cancel only has to show
 * the shared values again. NameChanged opens the named index and, when it is valid, displays its
 * settings.
 */
#include "selection/index_form_state.h"

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/soundex.h"
#include "entry/main_window_model.h"
#include "core/program_entries.h"
#include "core/file_chooser.h"
#include "reporting/report_runner.h"
#include "selection/index_build.h"
#include "core/index_file.h"
#include "core/index_keys.h"

namespace zodada {

namespace {

std::string Letter(size_t element, const char* fallback) {
  return YesNoLetters.size() > element && !YesNoLetters[element].empty() ? YesNoLetters[element].substr(0, 1) : fallback;
}

int CaptionNumber(const std::string& caption) { return static_cast<int>(LeadingNumber(caption)); }

}  // namespace

IndexFormState::IndexFormState() {
  for (int row = 0; row < kSortRows; ++row) {
    order[static_cast<size_t>(row)] = "A";
    length[static_cast<size_t>(row)] = std::to_string(kSortFieldLengths[static_cast<size_t>(row + 1)]);
  }
  check[kIdRow] = kGrey;
  seq[kIdRow] = "1";
}

std::string IndexFormState::Ascending() const { return Letter(14, "A"); }
std::string IndexFormState::Descending() const { return Letter(15, "D"); }

void IndexFormState::Load() {
  height = kIndexFormHeight;
  progressShown = false;
  DefaultSortOptions();
  ShowIndexName();
}

void IndexFormState::DefaultSortOptions() {
  nextPosition = 1;
  for (int row = 0; row < kSortRows; ++row) {
    order[static_cast<size_t>(row)] = Ascending();
    length[static_cast<size_t>(row)] = std::to_string(kSortFieldLengths[static_cast<size_t>(row + 1)]);
    if (row != kIdRow) {
      check[static_cast<size_t>(row)] = kUnchecked;
      seq[static_cast<size_t>(row)].clear();
    }
  }
  // Placing the three rows through SeqClicked numbers them 1, 2 and 3 and leaves nextPosition at
  // 4, which the ID row then takes.
  for (int row : {0, 1, 2}) {
    check[static_cast<size_t>(row)] = kChecked;
    SeqClicked(row, true);
  }
  seq[kIdRow] = std::to_string(nextPosition);
  nameOption = dateOption = 0;
  husbandsSurname = sortSeq = 1;
  RunState.indexOptions = 0;
  ReadSortOptions();
}

// Each entry holds the position in its high byte, and the order bit and length in its low byte.
// Position 2, ascending, length 20 gives 2 * 256 + 20 = 532, from which ShowSortOptions reads 2
// and 20 back. A row without a number gets position 0 and is shown unchecked.
void IndexFormState::ReadSortOptions() {
  for (int row = 0; row < kSortRows; ++row) {
    const size_t r = static_cast<size_t>(row);
    const int kind = row + 1;
    int fieldLength = std::min<int>(kMaxTextFieldLength, static_cast<int>(LeadingNumber(length[r])));
    // An empty or zero length takes the kind's default, so that a placed text field sorts.
    if (fieldLength <= 0) fieldLength = IsTextKind(kind) ? kSortFieldLengths[static_cast<size_t>(kind)] : 0;
    const int position = seq[r].empty() ? 0 : CaptionNumber(seq[r]);
    SortFieldTable[static_cast<size_t>(kind)] =
        static_cast<int16_t>(position * 256 + (order[r] == Descending() ? kSortDescending : 0) + fieldLength);
  }
  const bool married = husbandsSurname == 0;
  RunState.marriedNames = married ? kTrue : kFalse;
  // The name option fills bits 0 and 1, the date option bits 2 to 4. Name option 1, date option 3
  // and married names, with sortSeq at 1, give 1 + 12 + 32 = 45.
  RunState.indexOptions = static_cast<int16_t>(nameOption + 4 * dateOption + (married ? 32 : 0) + (sortSeq == 0 ? 64 : 0));
  optionsEnabled = false;
}

// Also ends option entry: End, Cancel and Create all come through here to get the four captions
// back and the index frame enabled.
void IndexFormState::ShowSortOptions() {
  for (int row = 0; row < kSortRows; ++row) {
    if (row != kIdRow) check[static_cast<size_t>(row)] = kUnchecked;
    seq[static_cast<size_t>(row)].clear();
  }
  int checked = 0;
  for (int row = 0; row < kSortRows; ++row) {
    const size_t r = static_cast<size_t>(row);
    const int16_t entry = SortFieldTable[r + 1];
    const int position = (entry >> 8) & 255;
    if (position != 0) {
      if (row != kIdRow) {
        check[r] = kChecked;
        ++checked;
      }
      seq[r] = std::to_string(position);
    }
    order[r] = (entry & kSortDescending) ? Descending() : Ascending();
    length[r] = std::to_string(entry & 127);
  }
  // The eight sort fields count; the ID Number always takes the place after them.
  nextPosition = checked + 1;
  const int16_t options = RunState.indexOptions;
  nameOption = options & 3;
  dateOption = (options & 28) / 4;
  husbandsSurname = (options & 32) ? 0 : 1;
  sortSeq = (options & 64) ? 0 : 1;
  caption = {"Set Options", "Create", "Print", "Return"};
  visible = {true, true, true, true};
  optionsEnabled = false;
  indexFrameEnabled = true;
}

void IndexFormState::ShowIndexName() {
  const std::string file = RTrim(FileNames[4]);
  const size_t dot = file.rfind('.');
  const std::string shown = dot == std::string::npos ? file : file.substr(0, dot);
  if (shown != name) NameChanged(shown);
}

void IndexFormState::NameChanged(const std::string& text) {
  name = text;
  const std::string file = text + ".NDX";
  // Short names are padded to 12 characters, so ABC.NDX gains five blanks; longer ones are kept
  // whole. ShowIndexName trims the padding again.
  FileNames[4] = file.size() < 12 ? FixedText(file, 12) : file;
  OpenIndexFile("CHECKQ");
  const bool valid = StatusFlag != 0;
  // The name is the whole program's: the main window shows whether it is valid.
  MainView.indexFileOk = valid ? kTrue : kFalse;
  if (MainWindowRefresh) MainWindowRefresh();
  if (valid) {
    created = NumericDateText(IndexHeaderBuffer.createdMonthDay, IndexHeaderBuffer.createdYear);
    const int32_t persons = FromStoredRecord(NameHeaderBuffer.recordCount);
    flag = IndexHeaderBuffer.count < persons ? "<" : IndexHeaderBuffer.count > persons ? ">" : "=";
    // ShowSortOptions displays whatever the shared table holds, so the index's fields have to be
    // applied first.
    ApplyIndexFields();
    ShowSortOptions();
  } else {
    created.clear();
    flag.clear();
  }
}

void IndexFormState::Browse() {
  const std::string before = FileNames[4];
  LocateFile("INDEX", "FILE");
  if (StatusFlag != 0 && FileNames[4] != before) ShowIndexName();
}

// Checking gives the row the next free number and moves the ID row one place on. Unchecking closes
// the gap: with rows at 1, 2 and 3 and the ID at 4, clearing 2 turns 3 into 2 and 4 into 3, and
// nextPosition drops from 4 to 3.
void IndexFormState::SeqClicked(int row, bool checked) {
  const size_t r = static_cast<size_t>(row);
  if (row < 0 || row >= kIdRow) return;
  if (checked) {
    check[r] = kChecked;
    seq[r] = std::to_string(nextPosition);
    ++nextPosition;
    seq[kIdRow] = std::to_string(nextPosition);
    return;
  }
  check[r] = kUnchecked;
  --nextPosition;
  const int cleared = seq[r].empty() ? 0 : CaptionNumber(seq[r]);
  seq[r].clear();
  for (int other = 0; other < kSortRows; ++other) {
    const size_t o = static_cast<size_t>(other);
    // The ID row is grey, not unchecked, so it passes this test and moves up with the others.
    if (check[o] == kUnchecked || seq[o].empty()) continue;
    const int n = CaptionNumber(seq[o]);
    if (n >= cleared) seq[o] = std::to_string(n - 1);
  }
}

void IndexFormState::OrderFocused(int row) { remembered = order[static_cast<size_t>(row)]; }

void IndexFormState::OrderChanged(int row, const std::string& text) {
  const std::string upper = Uctran(text);
  order[static_cast<size_t>(row)] = upper == Ascending() || upper == Descending() ? upper : remembered;
  remembered = order[static_cast<size_t>(row)];
}

void IndexFormState::LengthFocused(int row) { remembered = RTrim(length[static_cast<size_t>(row)]); }

void IndexFormState::LengthChanged(int row, const std::string& text) {
  length[static_cast<size_t>(row)] = text.size() >= 3 ? text.substr(0, 2) : text;
}

// Button 1 is Create or, during option entry, End, and button 2 is Print or Cancel, so the caption
// and not the index selects the action.
void IndexFormState::Button(int index) {
  const std::string word = caption[static_cast<size_t>(index)];
  if (word == "Set Options") {
    indexFrameEnabled = false;
    visible[0] = visible[3] = false;
    caption[1] = "End";
    caption[2] = "Cancel";
    optionsEnabled = true;
    focusSurname = true;
  } else if (word == "End") {
    ReadSortOptions();
    ShowSortOptions();
  } else if (word == "Cancel") {
    ShowSortOptions();
  } else if (word == "Create") {
    ReadSortOptions();
    BuildIndexFile();
    // NameChanged opens the index and sets StatusFlag anew, so the build's result is kept here and
    // put back for the caller at the end.
    const bool built = StatusFlag != 0;
    // The new index is checked again and its settings shown.
    if (built) NameChanged(name);
    ShowSortOptions();
    StatusFlag = built ? kTrue : kFalse;
  } else if (word == "Print") {
    formEnabled = false;
    ProgramId = "LIST";
    ReportId = "INDX";
    CallProgramEntry("LIST", "INIT");
    // The runner enables the form again when it unloads; with no runner up nothing would.
    if (!ReportRunnerLoaded()) formEnabled = true;
  } else if (word == "Return") {
    // Calling an empty std::function throws, so Return does nothing until a handler is set.
    if (close) close();
  }
}

void IndexFormState::ShowProgress(bool on) {
  progressShown = on;
  height = on ? kIndexFormHeightRun : kIndexFormHeightAfter;
}

}  // namespace zodada
