// The other records form's logic, free of the window system: one person's education, work,
// military or medical records (misc-info kinds 7 to 10) as a chain ordered by Date1, latest
// first, shown one at a time as n of m, with the modes view, update and edit, saving, deleting,
// navigation and "Restore". frmKDRVMisc copies its boxes into `dates` and `values` before a
// step and shows what the step left here.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "entry/owned_records.h"

namespace zodada {

struct MiscDetailField {
  int index = 0;       // MRValue(index)
  const char* label = "";
  int width = 0;
};

struct MiscKindLayout {
  int16_t kind = 0;
  const char* caption = "";
  int frame = 0;       // MRData(frame)
  std::vector<MiscDetailField> fields;
  int commandTop = 0, windowHeight = 0, dataHeight = 0;
};
// The layout of kind 7 to 10 (any other kind gives the education layout).
const MiscKindLayout& MiscLayoutOf(int16_t kind);

struct MiscButton {
  std::string caption;
  bool bold = false, visible = true, enabled = true, isDefault = false, cancel = false;
};

class OtherRecordsEditing {
 public:
  // The entry: X the person's first record of kind z, Y the person. False when the family
  // files cannot be opened (the form must not stay loaded).
  bool ViewMiscRec(int16_t X, int16_t Y, int16_t z);

  void BldMiscCHN(int16_t first);
  void ShowMiscInfo();
  void ShowMiscFld(int i);
  void ClearMiscSCRN();
  // False when nothing was stored (a date that cannot be, a failed read or write).
  bool SaveMiscInfo();
  void DeleteMiscEntry();
  void CmdSetup(int16_t cmdOPT);

  void ButtonClicked(int index);   // CMDButton 0 to 3, by caption
  void Navigate(int index);        // NAVButton 0 to 3
  void FieldFocused(int i);        // detail fields 1 to 9, Date1 0, Date2 -1
  void Restore();
  void Activated();

  // The boxes: Date1 and Date2, and MRValue(1) to MRValue(9).
  std::string& Field(int i) { return i == 0 ? dates[0] : i < 0 ? dates[1] : values[static_cast<size_t>(i)]; }
  std::array<std::string, 2> dates;
  std::array<std::string, 10> values;
  std::array<MiscButton, 4> buttons;
  std::array<std::string, 2> navTexts;
  bool navEnabled = false, navPrevEnabled = false, navNextEnabled = false;
  bool fieldsEnabled = false;
  bool closeRequested = false, focusDate1 = false, focusField = false;
  int16_t mode = 0;

  int16_t kind = 7, person = 0;
  int16_t current = 0, chainHead = 0;
  std::vector<int16_t> chain{0};  // positions 1 to count; position 0 holds 0
  int count = 0, position = 0;
  bool adding = false;
  int focusedField = 0;
  std::string valueAtFocus;
  std::string emptyDate;

 private:
  bool ReadOther(int16_t r);
  void LinkMiscRec(int16_t r);
  void UnlinkMiscRec();
  void ShowPosition();
  bool SetNext(int16_t record, int16_t value);
  int16_t& PersonPointer();
  bool WriteOwner();
  void Reload();

  std::vector<LinkChange> done_;
  bool linkFailed_ = false;
};

}  // namespace zodada
