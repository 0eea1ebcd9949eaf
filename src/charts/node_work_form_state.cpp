/*
 * Applies the form's edits, reads a node work file's header into the boxes and starts the build.
 * Texts live in `value`; BoxLeft compares a box with its text on entry, corrects it and only then
 * updates the person, depth and change marks that CreateFile passes to the builder. File work goes
 * through shared globals: the name in FileNames[8], the result in StatusFlag and the header in
 * NodeHeader, so StatusFlag has to be tested before the header is used.
 */
#include "charts/node_work_form_state.h"

#include <algorithm>
#include <cctype>

#include "charts/node_work_builder.h"
#include "charts/node_work_file.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "platform/settings_store.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmNDWK";

// A box's whole text as a number; none for an empty box or one that is not a number.
bool BoxNumber(const std::string& text, long& number) {
  const std::string t = Trim(text);
  // Six characters at most keep std::stol within range: "-12345" passes, "1234567" does not. On
  // failure `number` is left as it was.
  if (t.empty() || t.size() > 6) return false;
  size_t start = t[0] == '-' ? 1 : 0;
  if (start == t.size()) return false;
  for (size_t i = start; i < t.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  number = std::stol(t);
  return true;
}

}  // namespace

// The order is fixed: the index is stored as the "Align" setting and is what ShowFile derives from
// a file's flags.
std::vector<std::string> NodeWorkFormState::AlignItems() const {
  if (chartKind == 1) return {"None", "Father", "Mother", "Between"};
  return {"None", "First Child", "Last Child", "Between"};
}

// Settings come first because ShowFile replaces the alignment and depth with those of a file that
// fits the chart.
void NodeWorkFormState::Load() {
  value[kFile] = RTrim(FileNames[8]);
  align = std::clamp(Settings().GetNumber(kAppName, kSection, "Align", 0), 0, 3);
  maxGL = static_cast<int16_t>(std::clamp(Settings().GetNumber(kAppName, kSection, "MaxGL", 99), 0, 99));
  siblings = std::clamp(Settings().GetNumber(kAppName, kSection, "Siblings", 0), 0, 1);
  value[kMaxGL] = std::to_string(maxGL);
  ShowFile();
}

void NodeWorkFormState::ShowStats() {
  value[kHighLevel] = std::to_string(NodeHeader.highLevel);
  value[kNodes] = std::to_string(NodeHeader.lastNodeIndex);
  // Halves the column, rounding up: 7 and 8 both show as 4.
  value[kHighColumn] = std::to_string((NodeHeader.highColumn + 1) / 2);
}

void NodeWorkFormState::ClearStats() { value[kHighLevel] = value[kNodes] = value[kHighColumn] = ""; }

// The name goes into the box after the number's, so 1 fills 2 and 3 fills 4. The family files must
// be open; a number out of range leaves the name as it is.
void NodeWorkFormState::ShowPerson(int box, int16_t person) {
  if (person < 1 || person > PersonCount()) return;
  ReadPerson(person);
  if (StatusFlag == kTrue) value[static_cast<size_t>(box) + 1] = RTrim(PersonNameText(1));
}

void NodeWorkFormState::ShowFile() {
  if (lastFile.empty()) {
    lastFile = RTrim(FileNames[8]);
    value[kFile] = lastFile;
  }
  FileNames[8] = FixedText(value[kFile], 12);
  OpenFamilyFiles("READ");
  if (StatusFlag == kTrue) OpenNodeWorkFile("READQ");
  // Catches a failure of either open. The slot gets the last good name back, while the box keeps
  // the typed one, which CreateFile can still use for a new file.
  if (StatusFlag != kTrue) {
    FileNames[8] = FixedText(lastFile, 12);
    CloseFamilyFiles();
    return;
  }
  lastFile = value[kFile];
  fileState = NodeHeader.flags & kNodeAlignMask;
  if (fileState == 0 || NodeFileFitsChart(chartKind, false)) {
    // Worked from a copy, which is put back before ShowStats reads NodeHeader, so the person reads
    // in between cannot affect the figures.
    const NodeFileHeader h = NodeHeader;
    first = chartKind == 3 ? h.id1 : h.rootPerson;
    if (chartKind == 3) second = h.id2;
    for (int box : {kBase, kBaseName, kId2, kId2Name}) value[static_cast<size_t>(box)].clear();
    if (h.id1 != 0) value[kBase] = std::to_string(h.id1);
    if (h.rootPerson != 0) value[kBase] = std::to_string(h.rootPerson);
    ShowPerson(kBase, h.rootPerson != 0 ? h.rootPerson : h.id1);
    if (h.id2 != 0) {
      value[kId2] = std::to_string(h.id2);
      ShowPerson(kId2, h.id2);
    }
    // States 6 to 9 fold onto 2 to 5, then map to a cboAlign index. State 7 becomes 3 and gives
    // index 3, "Between"; 8 becomes 4 and gives index 2.
    const int state = fileState > 5 ? fileState - 4 : fileState;
    static constexpr int kIndex[] = {0, 0, 1, 3, 2, 0};
    align = state >= 0 && state <= 5 ? kIndex[state] : 0;
    maxGL = h.maxLevel;
    value[kMaxGL] = std::to_string(maxGL);
    NodeHeader = h;
    ShowStats();
  }
  CloseFamilyFiles();
  // The file just read is the new baseline for change marks; a failed read returned earlier and
  // keeps them.
  changes = 0;
}

void NodeWorkFormState::BoxFocused(int box, const std::string& text) {
  focusText = text;
  focused = box;
}

// An empty box, or a person box without a number, gets its entry text back. An unchanged text does
// nothing, so leaving a box untouched keeps the statistics.
void NodeWorkFormState::BoxLeft(int box) {
  focused = kNoBox;
  if (box < 0 || box >= static_cast<int>(value.size())) return;
  std::string& text = value[static_cast<size_t>(box)];
  long number = 0;
  const bool personBox = box == kBase || box == kId2;
  if (Trim(text).empty() || (personBox && !BoxNumber(text, number))) {
    text = focusText;
    return;
  }
  if (text == focusText) return;
  if (box == kFile) {
    changes |= kFileChanged;
    ShowFile();
    return;
  }
  if (personBox) {
    int16_t& person = box == kBase ? first : second;
    OpenFamilyFiles("READ");
    const long count = StatusFlag == kTrue ? PersonCount() : 0;
    // Zero or less falls back to the current person and too high a number to the last one: with
    // 250 persons, 400 becomes 250.
    if (number <= 0) number = person;
    if (number > count) number = count;
    text = std::to_string(number);
    changes |= kPersonChanged;
    person = static_cast<int16_t>(number);
    ShowPerson(box, person);
    CloseFamilyFiles();
    ClearStats();
    return;
  }
  if (box == kMaxGL) {
    // "-5" or text that is no number becomes 0.
    if (!BoxNumber(text, number) || number < 0) number = 0;
    maxGL = static_cast<int16_t>(std::min<long>(number, 99));
    text = std::to_string(maxGL);
    changes |= kMaxGLChanged;
    ClearStats();
  }
}

// Treated like typing: the old number serves as entry text, so picking the same person again
// changes nothing.
void NodeWorkFormState::PersonPicked(int which, int16_t id) {
  const int box = which == 0 ? kBase : kId2;
  focusText = value[static_cast<size_t>(box)];
  value[static_cast<size_t>(box)] = std::to_string(id);
  BoxLeft(box);
}

void NodeWorkFormState::FileBrowsed() {
  const std::string name = RTrim(FileNames[8]);
  focusText = value[kFile];
  value[kFile] = name;
  if (name != focusText) changes |= kFileChanged;
  // Cleared before reading, so a file that cannot be read shows no old figures.
  ClearStats();
  ShowFile();
}

void NodeWorkFormState::CreateFile() {
  // Kind 3 needs both persons, the others just the first.
  if (first <= 0 || (chartKind > 2 && second <= 0)) {
    ShowMessage("Base Record(s) have not been selected...");
    return;
  }
  NodeBuildRequest r;
  r.chartKind = chartKind;
  r.id1 = first;
  r.id2 = second;
  r.maxGL = maxGL;
  r.align = align;
  r.siblings = siblings;
  r.changes = changes;
  r.showStats = [this] {
    ShowStats();
    if (refresh) refresh();
  };
  FileNames[8] = FixedText(value[kFile], 12);
  NodeWorkBuild(r);
  if (StatusFlag == kTrue) {
    // Recorded only after a successful build, because ShowFile falls back to this name.
    lastFile = value[kFile];
    fileState = NodeHeader.flags & kNodeAlignMask;
  }
  changes = 0;
  ShowMessage("");
}

bool NodeWorkFormState::Okay() {
  if (focused != kNoBox) {
    // The box keeps the focus, with its applied text as the one it got the focus with.
    const int box = focused;
    BoxLeft(box);
    BoxFocused(box, value[static_cast<size_t>(box)]);
    return false;
  }
  return true;
}

// Leaves the outcome in the shared globals; closing the window is the form's part.
void NodeWorkFormState::Cancel() {
  AnswerKey = kKeyEsc;
  StatusFlag = kFalse;
}

void NodeWorkFormState::SaveSettings() const {
  Settings().SaveNumber(kAppName, kSection, "Align", align);
  Settings().SaveNumber(kAppName, kSection, "MaxGL", maxGL);
  Settings().SaveNumber(kAppName, kSection, "Siblings", siblings);
}

}  // namespace zodada
