/*
 * Builds the name list's lines, sorts them and keeps the state that outlives one showing: kind,
 * sort order and remembered person. BeginPick or BeginShow tells whether a build is due, Build
 * reads the persons and makes the entries, and EndPick or EndShow finishes the use. AnswerKey
 * carries the outcome between these steps, with Esc preset so that leaving without a choice is a
 * cancel. The line functions work on the shared Person record, so the person must be read before
 * they are called.
 */
#include "entry/name_list.h"

#include <algorithm>

#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/relationship_names.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "common/user_seam.h"
#include "core/main_state.h"
#include "platform/ansi.h"
#include "core/report_definitions.h"
#include "core/selection.h"

namespace zodada {

const char* const kSortOrderNames[3] = {"ID Number", "Last, First", "First Last"};

namespace {

// A year of 0 or less counts as unknown. Birth 1900 and death 1975 give " (1900-1975)", a death
// year alone " (-1975)", and neither gives nothing.
std::string DatesPart() {
  if (Person.birthYear <= 0 && Person.deathYear <= 0) return "";
  std::string s = " (";
  if (Person.birthYear > 0) s += IntText(Person.birthYear);
  s += "-";
  if (Person.deathYear > 0) s += IntText(Person.deathYear);
  return s + ")";
}

std::string NumberPart(int16_t j) { return " [" + IntText(j) + "]"; }

std::string RelationPart(int16_t j) {
  std::string text = RTrim(RelationshipText(j));
  if (text.empty()) return std::string(kRelationPartWidth, ' ');
  // The text has at most 15 characters, so with " [" and "]" it takes up to 18 and fits the 20
  // without being cut.
  return FixedText(" [" + text + "]", kRelationPartWidth);
}

// Grows `v` to cover person numbers 1 to count, keeping what it holds.
void Cover(std::vector<int16_t>& v, int32_t count) {
  // Person numbers start at 1 and element 0 goes unused, so 50 persons need 51 elements.
  if (static_cast<int32_t>(v.size()) < count + 1) v.resize(static_cast<size_t>(count) + 1, 0);
}

}  // namespace

void SelectName(int16_t& IDNUM) {
  AnswerKey = kKeyEsc;
  ModalResult r = User().RunModal(ModalRequest{"frmKDRVList.SelectName", {IntText(IDNUM)}});
  AnswerKey = r.key;
  // IDNUM changes only when the window returned a value with a key other than Esc.
  if (AnswerKey != kKeyEsc && !r.values.empty()) IDNUM = static_cast<int16_t>(std::stoi(r.values[0]));
}

void ShowNames(int16_t& OPT) {
  AnswerKey = kKeyEsc;
  User().RunModal(ModalRequest{"frmKDRVList.ShowNames", {IntText(OPT)}});
  AnswerKey = kKeyEsc;
}

bool RelationTextsWanted() { return BaseSet == kTrue && RelationStyle >= 1 && RelationStyle <= 3; }

// A number outside the table, or a code of 0, gives blanks. Otherwise the code is split in two:
// 513 is 2 * 256 + 1, so first is -2 and second is -2 + 1 = -1. The gender comes from Person,
// which must hold j.
std::string RelationshipText(int16_t j) {
  int16_t code = j >= 0 && static_cast<size_t>(j) < RelationCodes.size() ? RelationCodes[j] : 0;
  if (code == 0) return std::string(kRelationTextWidth, ' ');
  const int16_t first = static_cast<int16_t>(-(code / 256));
  const int16_t second = static_cast<int16_t>(first + (code & 127));
  return FixedText(RelationshipName("M", Person.gender, first, second, ReportRelations), kRelationTextWidth);
}

std::string NameListLine(int16_t j, int sortOrder, bool relationTexts) {
  std::string line;
  if (sortOrder == kSortLastFirst) line = PersonNameText(2) + DatesPart() + NumberPart(j);
  else if (sortOrder == kSortFirstLast) line = PersonNameText(1) + DatesPart() + NumberPart(j);
  else line = PadNumber(j, 5) + " " + PersonNameText(1) + DatesPart();
  if (relationTexts) line += RelationPart(j);
  return RTrim(line.substr(0, std::min<size_t>(line.size(), kNameLineWidth)));
}

int NameList::Build(const std::function<void(int)>& progress) {
  entries_.clear();
  AnswerKey = 0;
  const bool relations = RelationTextsWanted();
  if (relations) {
    // Puts the style less 1 into the two lowest bits and keeps the others: a rule of 13 with style
    // 3 becomes 12 | 2 = 14.
    RunState.relationshipRule = static_cast<int16_t>((RunState.relationshipRule & ~3) | (RelationStyle - 1));
    Cover(RelationCodes, PersonCount());
  }
  // Files that were open already belong to the caller and stay open; only files opened here are
  // closed at the end.
  const bool opened = !RunState.familyFilesOpen;
  if (opened) {
    OpenFamilyFiles("READ");
    if (!StatusFlag) {
      // The old entries are already gone, so the window must still learn that the list changed,
      // though it is now empty.
      rebuilt_ = true;
      return -1;
    }
  }
  const int32_t count = PersonCount();
  // Makes the marks reach the last person, so that the loop can index them by number.
  Cover(SelectionMarks, count);
  entries_.reserve(static_cast<size_t>(count));
  for (int32_t n = 1; n <= count; ++n) {
    const int16_t j = static_cast<int16_t>(n);
    if (kind_ == kSelected && SelectionMarks[n] == 0) continue;
    ReadPerson(j);
    // A record that could not be read is left out rather than shown with another's name.
    if (StatusFlag) {
      entries_.push_back({NameListLine(j, sortOrder_, relations), j});
      // The test is on the person number, but the value passed is the number of entries: at person
      // 200 with 35 listed so far it reports 35. A person left out triggers no call.
      if (n % 100 == 0 && progress) progress(static_cast<int>(entries_.size()));
    }
    // AnswerKey was cleared at the start, so an Esc here arrived during the build. The entries
    // made so far are kept and sorted.
    if (AnswerKey == kKeyEsc) break;
  }
  if (opened) CloseFamilyFiles();
  // The list box keeps its entries in text order, letters compared without case; equal texts
  // stay in person-number order.
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(entries_.size());
  // Each line is put into upper case once, paired with its position, instead of at every
  // comparison. Numbers padded to 5 places make text order match number order, with "    9" before
  // "   10".
  for (size_t i = 0; i < entries_.size(); ++i) keys.emplace_back(AnsiUpper(entries_[i].text), i);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<NameListEntry> sorted;
  sorted.reserve(entries_.size());
  for (const auto& k : keys) sorted.push_back(std::move(entries_[k.second]));
  entries_ = std::move(sorted);
  rebuilt_ = true;
  return remembered_ > 0 ? IndexOf(remembered_) : -1;
}

int NameList::IndexOf(int16_t n) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].person == n) return static_cast<int>(i);
  return -1;
}

std::string NameList::Caption() const {
  return kind_ == kSelected ? "KDRVLIST - Select List" : "KDRVLIST - Name List";
}

std::string NameList::CountText(int count) { return PadNumber(static_cast<int16_t>(count), 5); }

bool NameList::BeginPick(int16_t IDNUM) {
  AnswerKey = kKeyEsc;
  picker_ = true;
  // A list of selected persons is usually shorter than the file and so is built again; the kind
  // itself is kept.
  bool build = static_cast<int32_t>(entries_.size()) != PersonCount();
  if (build) RunState.marriedNames = 0;
  if (IDNUM > 0) remembered_ = IDNUM;
  return build;
}

int NameList::PickSelection(int16_t IDNUM) const { return IDNUM > 0 ? IndexOf(IDNUM) : -1; }

int16_t NameList::EndPick(int16_t IDNUM, int selected) {
  // An index outside the entries is turned into a cancel, which also guards the access below. On a
  // cancel the number passed in becomes the remembered one.
  if (selected < 0 || selected >= static_cast<int>(entries_.size())) AnswerKey = kKeyEsc;
  if (AnswerKey != kKeyEsc) IDNUM = entries_[static_cast<size_t>(selected)].person;
  remembered_ = IDNUM;
  return IDNUM;
}

bool NameList::BeginShow(int16_t OPT) {
  AnswerKey = kKeyEsc;
  picker_ = false;
  if (OPT < 0) {
    kind_ = kSelected;
    entries_.clear();
  }
  // Equal counts alone are not enough: a new base or style changes the texts without changing the
  // number of persons, and NameListStale records that.
  if (static_cast<int32_t>(entries_.size()) == PersonCount() && NameListStale == 0) return false;
  RunState.marriedNames = 0;
  return true;
}

// The flag is cleared here and not in Build, so a build made for the picker leaves it set for the
// next ShowNames.
void NameList::EndShow() { NameListStale = 0; }

bool NameList::EntryChosen() {
  // In the modeless list a change of entry ends nothing and leaves AnswerKey alone.
  if (!picker_) return false;
  AnswerKey = kKeyEnter;
  return true;
}

void NameList::Cancel() { AnswerKey = kKeyEsc; }

void NameList::ChooseSortOrder(int order) {
  sortOrder_ = order;
  // Kept for each kind separately, so that Switch can bring back the order last chosen for the
  // other one.
  rememberedOrder_[kind_] = order;
}

bool NameList::Switch() {
  kind_ = kind_ == kNames ? kSelected : kNames;
  const int shown = sortOrder_;
  sortOrder_ = rememberedOrder_[kind_];
  return sortOrder_ == shown;
}

NameList& TheNameList() {
  static NameList list;
  return list;
}

// Assigns a fresh list into the same object, so references from TheNameList stay valid.
void ResetNameList() { TheNameList() = NameList(); }

}  // namespace zodada
