// The address form's logic, free of the window system: the addresses of one owner (a person, a
// family record or an other record) as a chain ordered by From date, latest first, shown one
// at a time as n of m in the short or long layout of the address file, with the modes view,
// update and edit, saving, deleting, navigation and "Restore". frmKDRVAdrs copies its boxes
// into `fields` before a step and shows what the step left here.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "entry/other_records.h"
#include "entry/owned_records.h"

namespace zodada {

constexpr int kAddressFields = 9;  // ARValue(0) to ARValue(8)

class AddressEditing {
 public:
  // The entry: ADRNO the owner's first address, SRTYPE the owner kind (1, 3 or 10), SRNO the
  // owner. False when the family files cannot be opened (the form must not stay loaded).
  bool ViewADDRESS(int16_t ADRNO, int16_t SRTYPE, int16_t SRNO);

  void BldADRCHN(int16_t X);
  void ShowADRInfo();
  void ShowADRFld(int X);
  void GetADRInfo();
  // False when nothing was stored (a date that cannot be, a failed read or write).
  bool SaveADRInfo();
  void DeleteADRRec();
  void ClearSCRN();
  void CmdSetup(int16_t cmdOPT);

  void ButtonClicked(int index);  // CMDButton 0 to 3, by caption
  void Navigate(int index);       // NAVButton 0 to 3
  void FieldFocused(int i);
  void Restore();
  void Activated();
  // The entry kind of box i: 3 the dates, 6 the short layout's phone, 1 plain text.
  int16_t EntryKind(int i) const;
  // The typing limit of box i (0: none).
  int Limit(int i) const;

  std::array<std::string, kAddressFields> fields;
  std::array<std::string, 2> navTexts;  // ARValue(9) and ARValue(10)
  std::array<MiscButton, 4> buttons;
  bool navEnabled = false, navPrevEnabled = false, navNextEnabled = false, fieldsEnabled = false;
  bool countryVisible = false, closeRequested = false, focusFrom = false, focusField = false;
  int16_t mode = 0;

  int16_t ownerKind = 0, owner = 0, layout = 0;
  int16_t current = 0, chainHead = 0;
  std::vector<int16_t> chain{0};
  int count = 0, position = 0;
  bool adding = false;
  int focusedField = 0;
  std::string valueAtFocus;
  std::string emptyDate;

 private:
  void WalkADRCHN(int16_t first);
  void UnlinkADRRec();
  bool SetOwnerADR(int16_t head);
  bool SetNext(int16_t record, int16_t value);
  void ShowPosition();
  void Reload();

  std::vector<LinkChange> done_;
  bool linkFailed_ = false;
};

}  // namespace zodada
