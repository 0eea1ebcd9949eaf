// The state of the relationship work file form (frmKDRVRelW) without its window: the work type,
// the field texts and list indexes, the remembered file name and rules, the change flags, and
// what each button does. The window copies these values into its controls and back.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace zodada {

class WorkFileFormState {
 public:
  // Change flags.
  static constexpr int kFileChanged = 1, kBaseChanged = 2, kRuleChanged = 4;

  int16_t workType = 3;
  bool typeListEnabled = false;
  // WFValue(1) to WFValue(10): file, base, base name, the two Max GL values, the statistics.
  std::array<std::string, 11> value{};
  // cboValue(0) to (3): ancestor line, descendant line, order, adoptions.
  std::array<int, 4> list{};
  bool ancestorRulesEnabled = true, descendantRulesEnabled = true, orderEnabled = true;

  std::string rememberedFile;
  int16_t rememberedAncestorMax = 53, rememberedDescendantMax = 99;
  std::array<int, 4> rememberedList{0, 0, 2, 0};
  int changes = 0;
  int editing = 0;        // the field being edited, 0 none
  std::string focusText;  // its text when it got the focus
  int focusList = 0;      // the list index a list had when it got the focus
  int16_t fileBase = 0;   // the base of the work file loaded or built, 0 when none

  // Called while the builder runs, so the window can show the statistics.
  std::function<void()> refresh;

  // The entry's steps before the window is shown; X becomes 3 when it is no work type.
  void Build(int16_t& X);
  // An enabled type list switches the form to the type chosen and its file.
  void ChooseType(int16_t type);
  void LoadWorkFile();
  void ShowBaseName();
  void ShowStats();
  void ClearStats();

  // Field events (index 1 to 5 of WFValue).
  void FieldFocused(int index, const std::string& text);
  void FieldChanged(int index, const std::string& text);
  void FieldLeft(int index);
  void ListFocused(int i);
  void ListLeft(int i);
  // The name list's pick (the "<" button) and the chooser's new file name (Browse).
  void BasePicked(int16_t id);
  void FileBrowsed(const std::string& name);

  void CreateFile();
  // OKAY and Cancel: true when the form is to close; StatusFlag and AnswerKey as they leave.
  bool Okay();
  bool Cancel();

 private:
  void ValidateEditing();
  void ApplyChanges();
  void ShowRules(int16_t ancestorMax, int16_t descendantMax, const std::array<int, 4>& lists);
};

}  // namespace zodada
