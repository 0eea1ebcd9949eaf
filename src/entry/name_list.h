// The name list's lines and state: one line per person of the current family file (or of the
// current selection) in one of three sort orders, optionally naming each person's relationship
// to the relationship base. frmKDRVList shows it; this class builds and holds it, so it runs
// without a display. The picker and the modeless list are reached through the user seam.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zodada {

// The picker: on entry a number above 0 preselects that person; on return AnswerKey is 27
// when the user cancelled (IDNUM unchanged), else 13 with IDNUM the chosen person.
void SelectName(int16_t& IDNUM);
// Shows the list modeless; OPT below 0 switches it to the select list.
void ShowNames(int16_t& OPT);

constexpr int kNameLineWidth = 100;
constexpr int kRelationTextWidth = 15;
constexpr int kRelationPartWidth = 20;

// The sort orders of SortSEQ.
constexpr int kSortById = 0;
constexpr int kSortLastFirst = 1;
constexpr int kSortFirstLast = 2;
extern const char* const kSortOrderNames[3];

// -1-style test: relationship texts are wanted while a base is set and the style is 1 to 3.
bool RelationTextsWanted();
// The 15-character relationship text of person j (Person holds j's record).
std::string RelationshipText(int16_t j);
// The list line of person j (Person holds j's record), cut to 100 characters, trailing blanks
// removed.
std::string NameListLine(int16_t j, int sortOrder, bool relationTexts);

struct NameListEntry {
  std::string text;
  int16_t person = 0;
};

class NameList {
 public:
  enum Kind { kNames = 0, kSelected = 1 };

  // Builds the list for the current kind and order; `progress` gets the number of entries
  // made so far after every 100th person listed. Returns the entry to select (the remembered
  // person's), or -1.
  int Build(const std::function<void(int)>& progress = {});

  const std::vector<NameListEntry>& entries() const { return entries_; }
  // The first entry of person n, or -1.
  int IndexOf(int16_t n) const;
  void Clear() { entries_.clear(); }
  std::string Caption() const;
  // The count box: a number right-aligned in 5.
  static std::string CountText(int count);

  Kind kind() const { return kind_; }
  int sortOrder() const { return sortOrder_; }
  bool picker() const { return picker_; }
  int16_t rememberedPerson() const { return remembered_; }
  bool rebuilt() const { return rebuilt_; }
  void ClearRebuilt() { rebuilt_ = false; }

  // SelectName before the window is shown: presets the cancel, enters picker mode, builds
  // when the list does not hold one entry per person (returns true then) and remembers IDNUM.
  bool BeginPick(int16_t IDNUM);
  // Entry to select when the picker is shown, or -1.
  int PickSelection(int16_t IDNUM) const;
  // SelectName after the window is hidden with entry `selected` (-1 for none): the chosen
  // number, or IDNUM unchanged on a cancel; sets AnswerKey.
  int16_t EndPick(int16_t IDNUM, int selected);

  // ShowNames: enters list mode (OPT below 0 switches to the select list and clears it);
  // returns true when the list must be built again.
  bool BeginShow(int16_t OPT);
  // After a ShowNames build.
  void EndShow();

  // A change of the selected entry: true when it ends the pick (AnswerKey 13).
  bool EntryChosen();
  // CANCEL or Esc.
  void Cancel();
  // A choice of sort order: becomes the current and the remembered order of this kind.
  void ChooseSortOrder(int order);
  // The switch button: the other kind with its remembered order; true when that order is the
  // one shown already (the caller then builds at once, else setting the order builds).
  bool Switch();
  // ShowNames with no order chosen yet: back to "ID Number".
  void ResetSortOrder() { sortOrder_ = kSortById; }

 private:
  std::vector<NameListEntry> entries_;
  Kind kind_ = kNames;
  int sortOrder_ = kSortById;
  int rememberedOrder_[2] = {kSortById, kSortById};
  bool picker_ = false;
  int16_t remembered_ = 0;
  bool rebuilt_ = false;
};

// The one list of the program, held while its window is loaded.
NameList& TheNameList();
void ResetNameList();

}  // namespace zodada
