// The family record form's logic, free of the window system: the family records (marriage
// records) chained to one person, shown one at a time as "Family Record # n of m", changed,
// added and deleted, with the command modes and captions of the form's buttons. frmKDRVSpse
// copies its widgets into `fields` before a step and shows what the step left here.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/family_records.h"
#include "entry/person_editing.h"

namespace zodada {

constexpr int kFamilyFields = 16;  // FRValue 0 to 15

// What a button asks of the window beyond the fields it changed.
enum class FamilyRequest {
  None,
  SelectSpouse,  // show `selectedSpouse` in the person form, then unload this form
  Unload,        // unload this form
};

class FamilyEditing {
 public:
  // The load: opens the family files for writing and marks the form loaded; false when the
  // files cannot be opened. The unload frees a new family record that was never saved.
  bool Load();
  void Unload();

  bool ViewMARRIAGES(int16_t x1, int16_t Y1, int16_t xGL);
  void FRDisplay(int16_t MNUM);
  void ShowSpouseDATA();
  void ShowMarriageDATA();
  void ReadFamilyDATA();
  void UpdateFamilyREC();
  void UpdateCHG();
  void NewFamilyRec();
  void DeleteFamilyREC();
  void RestoreField(int16_t FldNum);
  void CmdSetup(int16_t cmdOPT);

  // The buttons.
  FamilyRequest ButtonClicked(int index);  // cmdBUTTON 1 to 5, by caption
  FamilyRequest MenuClicked(int index);    // cmdFRMNU 1 to 5
  void Previous();                         // "<-": the earlier record
  void Next();                             // "->": the later record
  void ReShow();
  void ShowClicked();                      // "Show": the spouse typed in field 2
  void PickSpouse();                       // "<": the spouse from the name list
  void Activated();

  void FieldFocused(int index);
  int16_t EntryKind(int index) const;

  // What the window shows.
  std::array<std::string, kFamilyFields> fields;
  std::array<CommandButton, 6> buttons;  // 1 to 5
  std::string messageLabel;               // FRLabel(10)
  bool messageFrameVisible = false, idFrameVisible = false;
  bool idFrameEnabled = true, fieldsFrameEnabled = false, menuFrameEnabled = true, cmdFrameEnabled = true;
  bool previousBold = false, nextBold = false;
  FocusTarget focus = FocusTarget::Stay;
  int formHeight = kFormHeightEmpty;

  int16_t person = 0, spouse = 0, displayedSpouse = 0, level = 0, mode = 0;
  std::vector<int16_t> records;  // position 1 is element 0: the latest marriage
  int16_t n = 0, m = 0;
  int16_t currentRecord = 0, editRecord = 0;
  int16_t personFirstChild = 0, spouseFirstChild = 0;
  int16_t personDeathYear = 0, personDeathMonthDay = 0;
  int16_t endDeathYear = 0, endDeathMonthDay = 0;
  bool refresh = false, newRecord = false;
  int16_t selectedSpouse = 0;
  int16_t focusedField = 0;
  std::string valueAtFocus;
  std::array<std::string, kFamilyFields> fieldCopies;
  MarriageRecord shown;  // the current record as last read, for the bold marks

 private:
  bool OpenForWriting();
  void TakeFieldCopies();
  void FreeNewRecord();
  void CancelEdit();
  void Restore();
  void RemoveFromList();
  void ShowTypedSpouse(double typed, const std::string& text);
};

}  // namespace zodada
