/*
 * Holds one owner's addresses as a linked chain of file records and edits it in step with the
 * form's boxes. ViewADDRESS walks the chain into `chain`; ButtonClicked and Navigate then move
 * between the modes set by CmdSetup, and ShowADRInfo and GetADRInfo carry values between the
 * shared record buffers and `fields`. Saving and deleting change several records in turn, so
 * SetNext and SetOwnerADR note each old link in `done_` and raise `linkFailed_` on failure, and
 * the caller puts the links back. Record reads overwrite the shared buffers, so a method reads its
 * address again after touching a neighbour.
 */
#include "entry/address_editing.h"

#include <algorithm>
#include <optional>

#include "common/fixed_text.h"
#include "core/calendar.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/masked_keys.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "entry/person_editing.h"
#include "core/window_registry.h"

namespace zodada {

namespace {

constexpr size_t kShownWidth = 40;
constexpr uint8_t kAddressFree = 255;
const char* const kEmptyPhone = "(000) 000-0000";

// Reads address r; a free record is no address.
bool ReadAddr(int16_t r) {
  if (r == 0) {
    StatusFlag = kFalse;  // record 0 would allocate one
    return false;
  }
  ReadAddress(r);
  if (StatusFlag == kTrue && AddressIndex.status == kAddressFree) StatusFlag = kFalse;
  return StatusFlag == kTrue;
}

}  // namespace

// The phone box is masked only in the short layout, which stores the phone as three numbers; the
// long layout stores it as text, so there it is plain.
int16_t AddressEditing::EntryKind(int i) const {
  if (i == 0 || i == 1) return kFieldDate;
  if (i == 2 && layout == 0) return kFieldTelephone;
  return kFieldFreeText + 1;
}

// From box 2 on these match the widths to which GetADRInfo cuts the text, so nothing typed is lost
// on saving. The city, box 5, takes 20 characters in the long layout and 15 in the short one. A
// width changed here must change there too.
int AddressEditing::Limit(int i) const {
  static const int kLong[] = {0, 0, 14, 30, 30, 20, 12, 12, 16};
  static const int kShort[] = {0, 0, 14, 30, 30, 15, 4, 5, 16};
  return i < 0 || i >= kAddressFields ? 0 : layout != 0 ? kLong[i] : kShort[i];
}

// Starts from a blank state, so nothing of an earlier owner stays. With no address to show,
// because ADRNO is 0 or its record cannot be read, the form goes straight to entering a new one.
bool AddressEditing::ViewADDRESS(int16_t ADRNO, int16_t SRTYPE, int16_t SRNO) {
  *this = AddressEditing{};
  if (!FamilyFilesOpenForWriting()) return false;
  ownerKind = SRTYPE;
  owner = SRNO;
  layout = static_cast<int16_t>(AddressFileHeader.flags & 255) != 0 ? 1 : 0;
  countryVisible = layout == 1;
  UseConfiguredDateFormat();
  emptyDate = NumericDateText(0, 0);
  fields[0] = fields[1] = emptyDate;
  chainHead = 0;
  if (ADRNO != 0) {
    WalkADRCHN(ADRNO);
    if (count > 0) {
      ShowADRInfo();
      CmdSetup(1);
      return true;
    }
  }
  ClearSCRN();
  CmdSetup(3);
  return true;
}

// The chain as it stands, from its head, without changing it.
void AddressEditing::WalkADRCHN(int16_t first) {
  // Element 0 of `chain` is a filler, so that positions count from 1 and position 0 can mean that
  // there is no address.
  chain.assign(1, 0);
  count = position = 0;
  WalkChain(first, AddressCount(), [&](int32_t link) -> std::optional<int32_t> {
    // A record that cannot be read ends the walk; the addresses found before it stay in the chain.
    if (!ReadAddr(static_cast<int16_t>(link))) return std::nullopt;
    // A chain that comes back to an address holds it once; the walk reports the loop at its end.
    if (std::find(chain.begin(), chain.end(), link) != chain.end()) return AddressIndex.next;
    chain.push_back(static_cast<int16_t>(link));
    ++count;
    return AddressIndex.next;
  }, "ADDRESS");
  position = count > 0 ? 1 : 0;
  current = chainHead = count > 0 ? chain[1] : int16_t{0};
  ShowPosition();
}

// The number shown counts from the oldest address, while `position` counts from the latest. With 3
// addresses, position 1 shows 3 of 3 and position 3 shows 1 of 3.
void AddressEditing::ShowPosition() {
  if (count == 0) navTexts = {"", ""};
  else navTexts = {std::to_string(count - position + 1), std::to_string(count)};
}

// Points `record` at `value`. Record 0 stands for the owner's own pointer to the first address, so
// one list of changes covers both kinds of link and the undo can pass its entries back through
// this same method.
bool AddressEditing::SetNext(int16_t record, int16_t value) {
  if (record == 0) return SetOwnerADR(value);
  if (!ReadAddr(record)) {
    linkFailed_ = true;
    return StatusChecked();
  }
  done_.push_back({record, AddressIndex.next});  // a write that fails may have been made in part
  AddressIndex.next = value;
  WriteAddress();
  if (StatusChecked()) return true;
  linkFailed_ = true;
  return false;
}

// Stores the first address in the owner's record, which is a person, a marriage record or one of
// the other record kinds. The old pointer is noted before the write, under record 0.
bool AddressEditing::SetOwnerADR(int16_t head) {
  int16_t old = 0;
  if (ownerKind == kOwnerPerson) {
    ReadPerson(owner);
    if (StatusChecked()) {
      old = Person.firstAddress;
      done_.push_back({0, old});
      Person.firstAddress = head;
      WritePerson();
    }
  } else {
    ReadMiscRecord(owner);
    const uint8_t body = MiscBodyKind(MiscRecordHeader.type);
    const bool marriage = ownerKind == kOwnerMarriage && body == kMiscMarriage;
    const bool other = ownerKind != kOwnerMarriage && body >= kMiscEducation && body <= kMiscMedical;
    if (StatusFlag == kTrue && !marriage && !other) StatusFlag = kFalse;  // the owner is of another kind
    if (StatusChecked()) {
      // A reference into the shared record, so the assignment below changes what WriteMiscRecord
      // stores. The old value must be noted before it.
      int16_t& pointer = marriage ? Marriage.firstAddress : MiscHeader.firstAddress;
      done_.push_back({0, pointer});
      pointer = head;
      WriteMiscRecord();
    }
  }
  if (StatusChecked()) return true;
  linkFailed_ = true;
  return false;
}

// Puts address X into the chain at the place its From date gives and writes the links that differ.
// The owner's pointer is not written here: when X becomes the first address only `chainHead`
// changes, and SaveADRInfo compares it with the old head.
void AddressEditing::BldADRCHN(int16_t X) {
  current = X;
  chain.assign(1, 0);
  count = position = 0;
  if (X == 0) return;
  if (!ReadAddr(X)) {
    linkFailed_ = !StatusChecked();
    return;
  }
  // Copied out now, since the walk below reads other addresses into the same buffer.
  const int16_t year = AddressIndex.fromYear, monthDay = AddressIndex.fromMonthDay;
  // With no other address, X is a chain of its own.
  if (chainHead == 0) chainHead = X;
  PlaceLatestFirst(chainHead, AddressCount(), "ADDRESS", X, year, monthDay, [&](int16_t link) -> std::optional<DatedLink> {
    if (!ReadAddr(link)) return std::nullopt;
    return DatedLink{AddressIndex.next, AddressIndex.fromYear, AddressIndex.fromMonthDay};
  }, chain, count, position);
  // X names the address after it before the one before it names X.
  const int16_t after = position < count ? chain[static_cast<size_t>(position + 1)] : int16_t{0};
  // The walk may have left another address in the buffer, so X is read again before its link is
  // compared and changed.
  if (!ReadAddr(X)) {
    linkFailed_ = !StatusChecked();
    return;
  }
  // For a chain 5, 8 and a new address 9 dated between them, 9 is first pointed at 8 and then 5 at
  // 9. If the second write fails, the chain on file still runs 5, 8.
  if (AddressIndex.next != after && !SetNext(X, after)) return;
  if (position > 1 && !SetNext(chain[static_cast<size_t>(position - 1)], X)) return;
  ShowPosition();
  chainHead = chain[1];
}

// Takes the address at `position` out of the chain, on file and in memory. With 5, 8, 9 and
// position 2, address 5 is pointed at 9 and 9 becomes current. For the first address no record is
// written: only `chainHead` moves on, and the caller must store it with the owner. The removed
// record keeps its own link.
void AddressEditing::UnlinkADRRec() {
  if (position < 1 || position > count) return;
  if (position > 1 && !SetNext(chain[static_cast<size_t>(position - 1)], position < count ? chain[static_cast<size_t>(position + 1)] : int16_t{0}))
    return;
  chain.erase(chain.begin() + position);
  --count;
  // When the last address in the chain went, the one before it becomes current; when none is left,
  // the position becomes 0.
  if (count < position) position = count;
  current = position > 0 ? chain[static_cast<size_t>(position)] : int16_t{0};
  chainHead = count > 0 ? chain[1] : int16_t{0};
  ShowPosition();
}

void AddressEditing::ShowADRInfo() {
  UseConfiguredDateFormat();
  if (!ReadAddr(current)) return;
  // Box 8, the country, exists only in the long layout.
  for (int i = 0; i < (layout != 0 ? 9 : 8); ++i) ShowADRFld(i);
  ShowPosition();
}

// Fills one box from the shared buffers, so the address must have been read just before.
void AddressEditing::ShowADRFld(int X) {
  std::string shown;
  const AddressPrefix& a = AddressIndex;
  if (X == 0) shown = NumericDateText(a.fromMonthDay, a.fromYear);
  else if (X == 1) shown = NumericDateText(a.toMonthDay, a.toYear);
  else if (layout != 0) {
    const LongAddress& l = AddressLong;
    const std::string* texts[] = {nullptr, nullptr, &l.telephone, &l.line1, &l.line2, &l.city, &l.state, &l.postalCode, &l.country};
    if (X < kAddressFields) shown = *texts[X];
  } else {
    const ShortAddress& s = AddressShort;
    // Area 12, exchange 345 and number 67 show as "(012) 345-0067", the fixed positions from which
    // GetADRInfo takes the numbers back.
    if (X == 2) shown = "(" + ZeroPadNumber(s.areaCode, 3) + ") " + ZeroPadNumber(s.exchange, 3) + "-" + ZeroPadNumber(s.number, 4);
    const std::string* texts[] = {nullptr, nullptr, nullptr, &s.line1, &s.line2, &s.city, &s.state, &s.zip};
    if (X >= 3 && X <= 7) shown = *texts[X];
  }
  if (X >= 0 && X < kAddressFields) fields[static_cast<size_t>(X)] = FixedText(RTrim(shown), kShownWidth);
}

// Changes only the dates and the texts in the shared buffers. The owner, the notes and the next
// link stay as last read, so the right address must be in the buffers before this is called.
void AddressEditing::GetADRInfo() {
  std::array<std::string, kAddressFields> box;
  // Padded to a fixed width first, so that the fixed positions read below exist even in a short or
  // empty box.
  for (int i = 0; i < kAddressFields; ++i) box[static_cast<size_t>(i)] = FixedText(fields[static_cast<size_t>(i)], kShownWidth);
  AddressIndex.fromYear = DateTextYear(box[0], DateFormatCode);
  AddressIndex.fromMonthDay = DateTextMonthDay(box[0], DateFormatCode);
  AddressIndex.toYear = DateTextYear(box[1], DateFormatCode);
  AddressIndex.toMonthDay = DateTextMonthDay(box[1], DateFormatCode);
  if (layout != 0) {
    LongAddress& l = AddressLong;
    l.telephone = FixedText(box[2], 14);
    l.line1 = FixedText(box[3], 30);
    l.line2 = FixedText(box[4], 30);
    l.city = FixedText(box[5], 20);
    l.state = FixedText(box[6], 12);
    l.postalCode = FixedText(box[7], 12);
    l.country = FixedText(box[8], 16);
  } else {
    // The phone as typed through "(999) 999-9999": three numbers.
    ShortAddress& s = AddressShort;
    // In "(012) 345-0067" the numbers begin at characters 2, 7 and 11, counted from 1, giving 12,
    // 345 and 67.
    s.areaCode = FieldNumber(box[2], 2, 3);
    s.exchange = FieldNumber(box[2], 7, 3);
    s.number = FieldNumber(box[2], 11, 4);
    s.line1 = FixedText(box[3], 30);
    s.line2 = FixedText(box[4], 30);
    s.city = FixedText(box[5], 15);
    s.state = FixedText(box[6], 4);
    s.zip = FixedText(box[7], 5);
  }
}

// Rebuilds the chain from the owner's record on file, which is how memory agrees with the file
// again after an undo. An owner that cannot be read gives an empty chain.
void AddressEditing::Reload() {
  int16_t first = 0;
  if (ownerKind == kOwnerPerson) {
    ReadPerson(owner);
    if (StatusFlag == kTrue) first = Person.firstAddress;
  } else {
    ReadMiscRecord(owner);
    if (StatusFlag == kTrue)
      first = MiscBodyKind(MiscRecordHeader.type) == kMiscMarriage ? Marriage.firstAddress : MiscHeader.firstAddress;
  }
  // WalkADRCHN makes the first address current, so the number is kept here and looked up in the
  // new chain. If it is no longer there, the first address stays current.
  const int16_t keep = current;
  WalkADRCHN(first);
  for (int p = 1; p <= count; ++p)
    if (chain[static_cast<size_t>(p)] == keep) position = p;
  if (position > 0) current = chain[static_cast<size_t>(position)];
  ShowPosition();
}

// Stores the boxes as a new address or over the current one. A changed From date can move an
// address, so an existing one is always taken out of the chain, written, and placed anew.
bool AddressEditing::SaveADRInfo() {
  UseConfiguredDateFormat();
  // Dates that cannot be are refused before anything is stored.
  if (!CheckDateText(fields[0], DateFormatCode) || !CheckDateText(fields[1], DateFormatCode)) return false;
  // The head before any change; the owner's record is written only if the head ends up different.
  const int16_t head = chainHead;
  done_.clear();
  linkFailed_ = false;
  const bool wasAdding = adding;
  int16_t r = current;
  AddressPrefix before;
  ShortAddress shortBefore;
  LongAddress longBefore;
  if (adding) {
    // Reading record 0 allocates a new address, whose number is then taken from the buffer.
    ReadAddress(0);
    if (!StatusChecked()) return false;  // nothing allocated: nothing linked
    r = AddressIndex.ownNumber;
    AddressIndex.ownerKind = static_cast<uint8_t>(ownerKind);
    AddressIndex.owner = owner;
    before = AddressIndex;
  } else {
    if (!ReadAddr(r)) {
      StatusChecked();
      return false;
    }
    UnlinkADRRec();
    // Unlinking may have read the address before it into the buffer, so this one is read again
    // before the boxes are laid over it.
    if (linkFailed_ || !ReadAddr(r)) {
      linkFailed_ = true;
    }
    before = AddressIndex;
    shortBefore = AddressShort;
    longBefore = AddressLong;
  }
  if (!linkFailed_) {
    GetADRInfo();
    WriteAddress();
    if (!StatusChecked()) {
      linkFailed_ = true;
      if (!wasAdding) {
        // A write that failed may have been made in part: the address goes back to what it was.
        AddressIndex = before;
        AddressShort = shortBefore;
        AddressLong = longBefore;
        WriteAddress();
      }
    }
  }
  // The new dates must be on file by now, because placing the address reads them from its record.
  if (!linkFailed_) BldADRCHN(r);
  if (!linkFailed_ && chainHead != head) SetOwnerADR(chainHead);
  if (linkFailed_) {
    // Each link changed so far gets its old value back.
    UndoLinks(done_, [this](int16_t record, int16_t old) { return SetNext(record, old); });
    if (wasAdding) DeleteAddress(r);  // the new address belongs to nobody
    // A failed new address is gone, so the view falls back to the head of the chain.
    current = wasAdding ? head : r;
    Reload();
    adding = wasAdding;
    return false;
  }
  current = r;
  adding = false;
  return true;
}

void AddressEditing::DeleteADRRec() {
  ShowMessage("UPDTM007");
  if (!AnswerIsYesLetter()) return;
  if (!ReadAddr(current)) {
    StatusChecked();
    return;
  }
  // The first note is copied because later reads replace the buffer.
  const int16_t r = current, firstNote = AddressIndex.firstNote;
  if (firstNote != 0) {
    ShowMessage("UPDTM009");
    if (!AnswerIsYesLetter()) return;
  }
  // The notes are read before anything is freed; the address leaves its chain and goes before
  // its notes, so that no record in use names a freed one.
  std::vector<int16_t> notes;
  if (!GatherNotes(firstNote, notes)) {
    ShowMessage("UPDTM051");
    return;
  }
  const int16_t head = chainHead;
  done_.clear();
  linkFailed_ = false;
  UnlinkADRRec();
  // Only removing the first address changes the head, and only then is the owner written.
  if (!linkFailed_ && chainHead != head) SetOwnerADR(chainHead);
  if (!linkFailed_) {
    DeleteAddress(r);
    linkFailed_ = !StatusChecked();
  }
  if (linkFailed_) {
    UndoLinks(done_, [this](int16_t record, int16_t old) { return SetNext(record, old); });
    current = r;
    Reload();
    return;
  }
  // The address is already gone here, so notes that could not be freed are reported and nothing is
  // undone.
  if (!FreeMisc(notes)) ShowMessage("UPDTM052");
}

// Leaves `current` and `position` alone, so that Cancel can return to the address shown before
// Add.
void AddressEditing::ClearSCRN() {
  UseConfiguredDateFormat();
  emptyDate = NumericDateText(0, 0);
  fields[0] = fields[1] = emptyDate;
  fields[2] = kEmptyPhone;
  for (int i = 3; i < kAddressFields; ++i) fields[static_cast<size_t>(i)].clear();
  adding = true;
}

// Sets buttons and boxes for mode 1 (view), 2 (choose a change) or 3 (edit). Everything but the
// captions is reset first, so a mode names only what differs.
void AddressEditing::CmdSetup(int16_t cmdOPT) {
  mode = cmdOPT;
  for (MiscButton& b : buttons) b = MiscButton{b.caption};
  fieldsEnabled = navEnabled = focusFrom = false;
  switch (cmdOPT) {
    case 1:
      buttons[0].caption = "Update";
      buttons[1].caption = "Notes";
      buttons[1].bold = current != 0 && ReadAddr(current) && AddressIndex.firstNote != 0;
      buttons[2].visible = false;
      buttons[3].caption = "Return";
      buttons[3].isDefault = buttons[3].cancel = true;
      navEnabled = true;
      // Previous goes to older addresses, which lie toward the end of the chain, and next to later
      // ones.
      navPrevEnabled = position < count;
      navNextEnabled = position > 1;
      adding = false;
      break;
    case 2:
      buttons[0].caption = "Change";
      buttons[1].caption = "Add";
      buttons[2].caption = "Delete";
      buttons[3].caption = "Cancel";
      buttons[3].cancel = true;
      break;
    case 3:
      // `adding` is left as it was: Change and Add share this mode, and the flag tells SaveADRInfo
      // which of them is meant.
      buttons[0].caption = "Save";
      buttons[1].caption = "Cancel";
      buttons[1].cancel = true;
      buttons[2].caption = "Restore";
      buttons[3].visible = false;
      fieldsEnabled = focusFrom = true;
      break;
    default:
      break;
  }
}

// The caption decides the action, since one button has several uses: button 1 is Notes in mode 1,
// Add in mode 2 and Cancel in mode 3. A caption changed in CmdSetup must be changed here as well.
void AddressEditing::ButtonClicked(int index) {
  FamilyFilesOpenForWriting();
  if (index < 0 || index > 3 || !buttons[static_cast<size_t>(index)].visible) return;
  const std::string caption = buttons[static_cast<size_t>(index)].caption;
  if (caption == "Update") {
    CmdSetup(2);
  } else if (caption == "Change") {
    CmdSetup(3);
  } else if (caption == "Add") {
    ClearSCRN();
    CmdSetup(3);
  } else if (caption == "Delete") {
    DeleteADRRec();
    // Also reached when the user answers no, and then the same address is shown again.
    if (current != 0 && count > 0) {
      ShowADRInfo();
      CmdSetup(1);
    } else {
      ClearSCRN();
      CmdSetup(3);
    }
  } else if (caption == "Save") {
    // A save that stored nothing stays in edit mode with what was typed.
    if (SaveADRInfo()) {
      ShowADRInfo();
      CmdSetup(1);
    }
  } else if (caption == "Cancel") {
    adding = false;
    // With no address to go back to, cancelling closes the form.
    if (position <= 0) {
      closeRequested = true;
    } else {
      ShowADRInfo();
      CmdSetup(1);
    }
  } else if (caption == "Restore") {
    Restore();
    focusField = true;  // the focus goes back to the restored field
  } else if (caption == "Notes") {
    // Read again so that the first note handed over belongs to the current address.
    ReadAddr(current);
    OpenOwnedRecordsWindow("frmKDRVNote.ViewCOMMENTS", "The notes window", AddressIndex.firstNote, kOwnerAddress,
                           current, 0);
  } else if (caption == "Return") {
    closeRequested = true;
  }
}

void AddressEditing::Navigate(int index) {
  FamilyFilesOpenForWriting();
  // An empty chain holds only the filler, so there is nothing to step to.
  if (count == 0) return;
  position = StepRecordPosition(position, count, index);
  current = chain[static_cast<size_t>(position)];
  ShowADRInfo();
  CmdSetup(1);
}

void AddressEditing::FieldFocused(int i) {
  if (i < 0 || i >= kAddressFields) return;
  focusedField = i;
  valueAtFocus = RTrim(fields[static_cast<size_t>(i)]);
  fields[static_cast<size_t>(i)] = valueAtFocus;
}

// Works in two steps. The first call brings back the text the box had when it got the focus; a
// further call, with that text unchanged, brings back the stored value, or the empty one for a new
// address. If "Paris" is stored, "Rome" was there at focus and "Oslo" is typed, the first gives
// "Rome" and the second "Paris".
void AddressEditing::Restore() {
  std::string& field = fields[static_cast<size_t>(focusedField)];
  if (RTrim(field) != valueAtFocus) {
    field = valueAtFocus;
  } else if (current != 0 && !adding && ReadAddr(current)) {
    ShowADRFld(focusedField);  // shown again from the record
  } else {
    field = focusedField <= 1 ? emptyDate : focusedField == 2 ? std::string(kEmptyPhone) : std::string();
  }
}

void AddressEditing::Activated() {
  FamilyFilesOpenForWriting();
  // Back from the notes window: the address is shown again, with its bold mark.
  if (position != 0 && mode == 1) {
    ShowADRInfo();
    CmdSetup(1);
  }
}

}  // namespace zodada
