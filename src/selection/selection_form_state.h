// The state of the selection form (frmKDRVSlct) without its window: the rules and the rule
// being edited, the texts of the 21 rule fields, the second-select boxes, the scroll bar over the
// rules and the mode with what it enables. The window copies these into its controls and back.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "selection/search_rules.h"

namespace zodada {

class SelectionFormState {
 public:
  static constexpr int kRuleFields = 21;

  SearchRules rules;
  int16_t currentRule = 1;
  int mode = 0;  // 0 idle, 3 rule entry, 4 second-select entry
  std::array<std::string, kRuleFields> field{};  // txtRule(0) to (20)
  std::string ruleNumber, ruleCountText;         // txtRulenum(0) and (1)
  std::array<bool, 6> checks{};                  // chk2ndSelect(0) to (5)
  int scrollValue = 1, scrollMax = 9;
  int refusedField = -1;

  // What ChangeEnable leaves.
  std::string cancelCaption = "Return", searchCaption = "Search";
  bool cancelDefault = true, searchDefault = false;
  bool baseAndFilesEnabled = true, secondAndListEnabled = true;
  bool ruleFrameVisible = false, secondFrameVisible = false;
  int height = 1750;

  // The input class of a rule field (masked keys) and its maximum length.
  static int16_t InputClass(int index);
  static int FieldWidth(int index);

  // Form Load's rule steps: the blank rule in every slot, one rule, rule 1 shown.
  void Load();
  void ChangeEnable(int request);
  void StoreFields(int n);
  void ShowRule(int n);

  // The first of the date fields (7, 8, 11, 12) that cannot be a date, after the message that
  // names it; -1 when each can. A month and day of 99 is the open end the blank rule shows.
  int RefusedDateField() const;

  void EnterRuleMode();      // "Search" in mode 0
  // Moving to another rule and applying the rules do nothing while a date field cannot be a
  // date: `refusedField` is then that field, which is asked again; otherwise -1.
  void MoveRule(int value);  // the scroll bar's change
  void ApplyRules();         // "Apply Rules" in mode 3
  void EnterSecondSelect();  // "2nd Select"
  void AddSelections();      // "Add Selections" in mode 4
  void Cancel();             // "Cancel" in an entry mode
  void ClearFields() { ShowRule(kBlankSlot); }
  void HoldFields() { StoreFields(kHoldSlot); }
  void RecallFields() { ShowRule(kHoldSlot); }
};

}  // namespace zodada
