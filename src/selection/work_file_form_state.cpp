/*
 * Runs the form that shows and builds a relationship work file, without touching its controls.
 * LoadWorkFile fills value and list from the header of the chosen type's file, and CreateFile
 * packs them into WorkHeader and starts the build. Edits arrive as focus, change and leave calls
 * that collect bits in changes; while any are set, Okay and Cancel deal with them and keep the
 * form open. BaseId, WorkHeader and StatusFlag are shared variables, and several helpers overwrite
 * StatusFlag, so it has to be read or saved before the next call.
 */
#include "selection/work_file_form_state.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"

namespace zodada {

namespace {

// Zero and negative input give 0, and larger input is cut to the limit: "300" with a limit of 255
// gives 255.
int16_t FieldNumber(const std::string& text, int16_t largest) {
  const double v = LeadingNumber(text);
  if (v <= 0) return 0;
  return static_cast<int16_t>(std::min<double>(v, largest));
}

int16_t PersonTotal() { return static_cast<int16_t>(FromStoredRecord(NameHeaderBuffer.recordCount)); }

}  // namespace

// X from 1 to 3 fixes the type. 0, or 4 and more, lets the user choose and starts with 3; a
// negative X gives 3 with the choice locked. The type used is written back to X. The base shown
// here is replaced if LoadWorkFile can open a file.
void WorkFileFormState::Build(int16_t& X) {
  typeListEnabled = X == 0 || X >= 4;
  if (typeListEnabled || X < 0) X = 3;
  workType = X;
  ancestorRulesEnabled = workType != 2;
  descendantRulesEnabled = orderEnabled = workType != 1;
  rememberedFile.clear();
  rememberedAncestorMax = 53;
  rememberedDescendantMax = 99;
  rememberedList = {0, 0, 2, 0};
  ShowRules(rememberedAncestorMax, rememberedDescendantMax, rememberedList);
  if (BaseId != 0) value[2] = std::to_string(BaseId);
  LoadWorkFile();
}

void WorkFileFormState::ChooseType(int16_t type) {
  if (!typeListEnabled || type < 1 || type > 3 || type == workType) return;
  workType = type;
  ancestorRulesEnabled = workType != 2;
  descendantRulesEnabled = orderEnabled = workType != 1;
  // With no remembered name, LoadWorkFile takes the one kept in FileNames for the new type.
  rememberedFile.clear();
  LoadWorkFile();
}

void WorkFileFormState::ShowRules(int16_t ancestorMax, int16_t descendantMax, const std::array<int, 4>& lists) {
  value[4] = std::to_string(ancestorMax);
  value[5] = std::to_string(descendantMax);
  list = lists;
}

void WorkFileFormState::LoadWorkFile() {
  // Types 1 to 3 keep their file names in slots 5 to 7.
  const int slot = workType + 4;
  if (rememberedFile.empty()) {
    rememberedFile = RTrim(FileNames[static_cast<size_t>(slot)]);
    value[1] = rememberedFile;
  }
  FileNames[static_cast<size_t>(slot)] = FixedText(rememberedFile, 12);
  OpenRelationshipWorkFile("READQ", workType);
  // Counts the file cannot hold are damage: its statistics would be nonsense.
  if (StatusFlag != 0 && !WorkHeaderCountsFit(ChannelLength(kWorkChannel))) {
    ShowMessage("XXXXM033");
    StatusFlag = kFalse;
  }
  if (StatusFlag != 0) {
    BaseId = WorkAncestorRec.person;
    fileBase = BaseId;
    value[2] = std::to_string(BaseId);
    ShowBaseName();
    // Unpacks what CreateFile packed: bits 0-1 are list[2], bits 2-3 list[0], bits 4-5 list[1] and
    // bit 6 list[3]. For example, 86 gives {1, 1, 2, 1}.
    const uint8_t o = WorkHeader.options;
    rememberedList = {(o >> 2) & 3, (o >> 4) & 3, o & 3, (o >> 6) & 1};
    ShowRules(WorkHeader.ancestorMaxGL, WorkHeader.descendantMaxGL, rememberedList);
    ShowStats();
  } else {
    fileBase = 0;
    ShowRules(workType == 2 ? 0 : rememberedAncestorMax, workType == 1 ? 0 : rememberedDescendantMax, rememberedList);
    ClearStats();
  }
  CloseFamilyFiles();
  // The fields now match the file or the remembered rules, so nothing is pending.
  changes = 0;
}

// Opens and closes the family files itself and overwrites StatusFlag. The name stays empty for
// base 0 or when the person can't be read.
void WorkFileFormState::ShowBaseName() {
  value[3].clear();
  if (BaseId == 0) return;
  OpenFamilyFiles("READ");
  if (StatusFlag != 0) {
    ReadPerson(BaseId);
    if (StatusFlag != 0) value[3] = Trim(PersonNameText(1));
  }
  CloseFamilyFiles();
}

// The statistics of WorkHeader, only for counts the work file can hold: those of a damaged
// header would be nonsense. The file is the one open while it is built, else the one on disk.
void WorkFileFormState::ShowStats() {
  int64_t length = 0;
  if (ChannelIsOpen(kWorkChannel)) {
    length = ChannelLength(kWorkChannel);
  } else {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(RelationshipWorkFilePath(workType), error);
    if (!error) length = static_cast<int64_t>(size);
  }
  if (!WorkHeaderCountsFit(length)) return ClearStats();
  value[6] = std::to_string(WorkHeader.highestGeneration);
  value[7] = std::to_string(WorkHeader.ancestors);
  value[8] = std::to_string(WorkHeader.greatestDepth);
  // Persons who aren't ancestors, counted when there is a descendant depth: 50 persons with 30
  // ancestors give 20, but 0 if greatestDepth is 0.
  value[9] = std::to_string(WorkHeader.greatestDepth > 0 ? int64_t{WorkHeader.persons} - WorkHeader.ancestors : 0);
  value[10] = std::to_string(WorkHeader.persons);
}

void WorkFileFormState::ClearStats() {
  for (int i = 6; i <= 10; ++i) value[static_cast<size_t>(i)].clear();
}

void WorkFileFormState::FieldFocused(int index, const std::string& text) {
  focusText = text;
  value[static_cast<size_t>(index)] = text;
}

// Index 3, the base's name, sets no bit. The field is noted in editing so that ValidateEditing can
// finish it if no leave call comes.
void WorkFileFormState::FieldChanged(int index, const std::string& text) {
  value[static_cast<size_t>(index)] = text;
  changes |= index == 1 ? kFileChanged : index == 2 ? kBaseChanged : index > 3 ? kRuleChanged : 0;
  editing = index;
}

// Takes over a finished edit. Empty text returns to what it was on focus, and unchanged text does
// nothing. A new file name is loaded at once, which also resets changes to 0.
void WorkFileFormState::FieldLeft(int index) {
  std::string& text = value[static_cast<size_t>(index)];
  if (editing == index) editing = 0;
  if (Trim(text).empty()) {
    text = focusText;
    return;
  }
  if (text == focusText) return;
  focusText = text;
  if (index == 1) {
    changes |= kFileChanged;
    rememberedFile = Trim(text);
    LoadWorkFile();
  } else if (index == 2) {
    int16_t base = FieldNumber(text, 32767);
    if (base == 0) base = BaseId;
    // Keeps the base within the family file: 900 typed with 500 persons becomes 500. Zero or
    // unreadable input has already been replaced by the present base.
    base = std::min(base, PersonTotal());
    changes |= kBaseChanged;
    BaseId = base;
    text = std::to_string(base);
    ShowBaseName();
    ClearStats();
  } else if (index == 4 || index == 5) {
    // Max GL values are stored in one-byte fields.
    text = std::to_string(FieldNumber(text, 255));
    changes |= kRuleChanged;
    ClearStats();
  }
}

void WorkFileFormState::ListFocused(int i) { focusList = list[static_cast<size_t>(i)]; }

void WorkFileFormState::ListLeft(int i) {
  if (list[static_cast<size_t>(i)] != focusList) changes |= kRuleChanged;
}

// Plays a focus, a change and a leave, so a picked person passes the same checks as a typed
// number.
void WorkFileFormState::BasePicked(int16_t id) {
  focusText = value[2];
  FieldChanged(2, std::to_string(id));
  FieldLeft(2);
}

void WorkFileFormState::FileBrowsed(const std::string& name) {
  const std::string chosen = RTrim(name);
  if (chosen == value[1]) return;
  focusText = value[1];
  FieldChanged(1, chosen);
  FieldLeft(1);
}

// Finishes a field still being edited, so that Okay and CreateFile don't work with a half-taken
// value.
void WorkFileFormState::ValidateEditing() {
  if (editing != 0) FieldLeft(editing);
}

// Only rule changes need remembering here, because FieldLeft has already taken over the file name
// and the base.
void WorkFileFormState::ApplyChanges() {
  if (changes & kRuleChanged) {
    rememberedAncestorMax = FieldNumber(value[4], 255);
    rememberedDescendantMax = FieldNumber(value[5], 255);
    rememberedList = list;
    ClearStats();
  }
  changes = 0;
}

void WorkFileFormState::CreateFile() {
  ValidateEditing();
  if (BaseId == 0) {
    SoundHook(0);
    return;
  }
  if (changes != 0) ApplyChanges();
  WorkHeader.ancestorMaxGL = FieldNumber(value[4], 255);
  WorkHeader.descendantMaxGL = FieldNumber(value[5], 255);
  // The reverse of the unpacking in LoadWorkFile: list {1, 1, 2, 1} gives 2 + 4 + 16 + 64 = 86.
  // Both must change together.
  WorkHeader.options = static_cast<uint8_t>(list[2] + 4 * list[0] + 16 * list[1] + 64 * list[3]);
  RWRKBuild(workType, BaseId, [this] {
    ShowStats();
    if (refresh) refresh();
  });
  // Saved at once and put back at the end, because Okay reads StatusFlag to learn whether the
  // build succeeded.
  const int16_t built = StatusFlag;
  // A build that did not end leaves a half-made header: no statistics for it.
  if (built != 0) ShowStats();
  else ClearStats();
  WorkAncestorRec.person = BaseId;
  // After a failed build fileBase keeps its old value, so Okay goes on asking while it differs
  // from the base shown.
  if (built != 0) fileBase = BaseId;
  changes = 0;
  editing = 0;
  StatusFlag = built;
}

// True means the form may close. With changes pending, the first call applies them and returns
// false, and the next one goes on to the base check. A declined question or a failed build also
// returns false.
bool WorkFileFormState::Okay() {
  ValidateEditing();
  StatusFlag = kTrue;
  AnswerKey = 0;
  if (changes != 0) {
    ApplyChanges();
    return false;
  }
  // The selection and the reports read the file: it must be of the base shown.
  if (BaseId != fileBase && BaseId != 0) {
    SetMessageVariable(value[3].empty() ? std::to_string(BaseId) : value[3]);
    ShowMessage("XXXXM065");
    if (!AnswerIsYes()) return false;
    CreateFile();
    if (StatusFlag == 0) return false;
    StatusFlag = kTrue;
    AnswerKey = 0;
  }
  return true;
}

// With changes pending, puts the remembered rules back and returns false; a call with none pending
// returns true with Esc as the answer.
bool WorkFileFormState::Cancel() {
  StatusFlag = kFalse;
  if (changes == 0) {
    AnswerKey = kKeyEsc;
    return true;
  }
  value[1] = rememberedFile;
  value[2] = std::to_string(BaseId);
  // Type 2 has no ancestor rules and type 1 no descendant rules, so the fields of the unused side
  // are left as they are.
  if (workType != 2) {
    value[4] = std::to_string(rememberedAncestorMax);
    list[0] = rememberedList[0];
  }
  if (workType != 1) {
    value[5] = std::to_string(rememberedDescendantMax);
    list[1] = rememberedList[1];
    list[2] = rememberedList[2];
  }
  list[3] = rememberedList[3];
  changes = 0;
  return false;
}

}  // namespace zodada
