/*
 * Keeps one person's chain of education, work, military or medical records: it walks the chain
 * into memory, shows one record at a time, and edits, relinks and deletes. ViewMiscRec sets the
 * kind and person and builds the chain; after that ButtonClicked and Navigate drive the steps, and
 * CmdSetup decides what the four buttons mean. Records pass through shared buffers (MiscHeader,
 * MiscBody and its siblings, Person), so a read replaces what an earlier one left there. On disk
 * the chain is a pointer in the person record plus next links; chain, count, position, current and
 * chainHead mirror it and must change with it.
 */
#include "entry/other_records.h"

#include <algorithm>
#include <optional>

#include "common/fixed_text.h"
#include "core/calendar.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "entry/person_editing.h"
#include "core/window_registry.h"

namespace zodada {

namespace {

// The largest width in kLayouts is also 30 (box 5), so text stored at its layout width fits when
// shown.
constexpr size_t kShownWidth = 30;

// Box indexes run on across the kinds (education 1 to 4, work 5, military 6 and 7, medical 8 and
// 9). They must agree with DetailField and with the slots of `values`.
const MiscKindLayout kLayouts[] = {
    {7, "KDRVEDUC - Education Record", 1,
     {{1, "ED Level:", 8}, {2, "Degree:", 4}, {3, "Major Subject 1:", 9}, {4, "Major Subject 2:", 9}}, 1920, 3015, 2535},
    {8, "KDRVOCCU - Occupation Record", 2, {{5, "Title:", 30}}, 1200, 2250, 1770},
    {9, "KDRVMILI - Military Record", 3, {{6, "Service:", 22}, {7, "Status:", 8}}, 1560, 2625, 2145},
    {10, "KDRVMEDI - Medical Record", 4, {{8, "Diagnosis:", 22}, {9, "Status:", 8}}, 1560, 2625, 2145},
};

// The buffer field behind detail box i (1 to 9).
std::string* DetailField(int i) {
  // The pointers lead into the shared buffers, so a field holds the text of whichever record was
  // read last.
  switch (i) {
    case 1: return &MiscBody.level;
    case 2: return &MiscBody.degree;
    case 3: return &MiscBody.major1;
    case 4: return &MiscBody.major2;
    case 5: return &OccupationTitle.title;
    case 6: return &MiscBody2.service;
    case 7: return &MiscBody2.status;
    case 8: return &MiscBody3.diagnosis;
    case 9: return &MiscBody3.status;
    default: return nullptr;
  }
}

}  // namespace

// The reference is to a row of the static table, so a caller may hold on to it.
const MiscKindLayout& MiscLayoutOf(int16_t kind) {
  for (const MiscKindLayout& l : kLayouts)
    if (l.kind == kind) return l;
  return kLayouts[0];
}

// Reads record r into the shared buffers and accepts it only when its type belongs to this form's
// kind. A link into a record of another kind counts as a failed read, in StatusFlag as well as in
// the result.
bool OtherRecordsEditing::ReadOther(int16_t r) {
  if (r == 0) {
    StatusFlag = kFalse;  // record 0 would allocate one
    return false;
  }
  ReadMiscRecord(r);
  if (StatusFlag == kTrue && MiscBodyKind(MiscRecordHeader.type) != kind) StatusFlag = kFalse;
  return StatusFlag == kTrue;
}

// The reference is into the Person buffer: the right person must have been read before, and an
// assignment reaches the file only through WritePerson. Medical is the fall-through case, which
// holds because ViewMiscRec keeps kind within the four.
int16_t& OtherRecordsEditing::PersonPointer() {
  return kind == kMiscEducation ? Person.firstEducation
         : kind == kMiscWork    ? Person.firstWork
         : kind == kMiscMilitary ? Person.firstMilitary
                                 : Person.firstMedical;
}

bool OtherRecordsEditing::ViewMiscRec(int16_t X, int16_t Y, int16_t z) {
  *this = OtherRecordsEditing{};
  kind = z >= kMiscEducation && z <= kMiscMedical ? z : kMiscEducation;
  person = Y;
  if (!FamilyFilesOpenForWriting()) return false;
  UseConfiguredDateFormat();
  emptyDate = NumericDateText(0, 0);
  dates = {emptyDate, emptyDate};
  // A nonzero X can still give no record, when the first one cannot be read or is of another kind.
  // Then, as with X = 0, the form opens blank in edit mode, ready to add a first record.
  if (X != 0) {
    BldMiscCHN(X);
    if (count > 0) {
      ShowMiscInfo();
      return true;
    }
  }
  ClearMiscSCRN();
  CmdSetup(3);
  current = chainHead = 0;
  count = position = 0;
  chain.assign(1, 0);
  return true;
}

void OtherRecordsEditing::BldMiscCHN(int16_t first) {
  current = first;
  chain.assign(1, 0);
  count = position = 0;
  chainHead = 0;
  // The callback hands back the next link from the buffer that ReadOther has just filled. An
  // unreadable record has no usable next link, so it yields nullopt instead.
  WalkChain(first, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
    if (!ReadOther(static_cast<int16_t>(link))) return std::nullopt;
    // A chain that comes back to a record holds it once; the walk reports the loop at its end.
    if (std::find(chain.begin(), chain.end(), link) != chain.end()) return MiscHeader.next;
    chain.push_back(static_cast<int16_t>(link));
    ++count;
    return MiscHeader.next;
  }, "MISC");
  if (count > 0) {
    position = 1;
    chainHead = chain[1];
    current = chain[1];
  }
}

// The numbers count from the oldest record although the chain runs latest first: of 3 records,
// position 1 shows as 3 of 3 and position 3 as 1 of 3.
void OtherRecordsEditing::ShowPosition() {
  if (count == 0) navTexts = {"", ""};
  else navTexts = {std::to_string(count - position + 1), std::to_string(count)};
}

// CmdSetup(1) has to come after the read, because it takes the bold marks from MiscHeader. It also
// ends adding.
void OtherRecordsEditing::ShowMiscInfo() {
  UseConfiguredDateFormat();
  if (!ReadOther(current)) return;
  ShowMiscFld(-1);
  ShowMiscFld(0);
  for (const MiscDetailField& f : MiscLayoutOf(kind).fields) ShowMiscFld(f.index);
  ShowPosition();
  navEnabled = true;
  CmdSetup(1);
}

// Uses the numbering of Field: 0 is Date1, a negative index Date2, 1 to 9 a detail. FieldFocused
// and Restore trim before they compare, so trailing blanks never count as a change.
void OtherRecordsEditing::ShowMiscFld(int i) {
  std::string shown;
  if (i == 0) shown = NumericDateText(MiscHeader.date1MonthDay, MiscHeader.date1Year);
  else if (i < 0) shown = NumericDateText(MiscHeader.date2MonthDay, MiscHeader.date2Year);
  else if (const std::string* field = DetailField(i)) shown = *field;
  Field(i) = FixedText(RTrim(shown), kShownWidth);
}

// Setting adding makes the next save allocate a record instead of rewriting one. current and
// position are left alone, so Cancel can go back to the record shown before.
void OtherRecordsEditing::ClearMiscSCRN() {
  UseConfiguredDateFormat();
  emptyDate = NumericDateText(0, 0);
  dates = {emptyDate, emptyDate};
  for (int i = 1; i <= 9; ++i) values[static_cast<size_t>(i)].clear();
  navEnabled = false;
  navTexts = {"", ""};
  adding = true;
}

// Changes one link on disk. Record 0 stands for the person's own pointer to the chain, so the head
// and the inner links share this code and the undo list done_.
bool OtherRecordsEditing::SetNext(int16_t record, int16_t value) {
  if (record == 0) {
    ReadPerson(person);
    if (!StatusChecked()) return false;
    done_.push_back({0, PersonPointer()});  // a write that fails may have been made in part
    PersonPointer() = value;
    WritePerson();
  } else {
    // The whole record is read so that the write changes nothing but next. Afterwards the buffers
    // hold this record, and a caller must read its own again.
    if (!ReadOther(record)) return StatusChecked();
    done_.push_back({record, MiscHeader.next});
    MiscHeader.next = value;
    WriteMiscRecord();
  }
  if (StatusChecked()) return true;
  linkFailed_ = true;
  return false;
}

// Points the record before past the one at position, then closes up the list in memory. For the
// first record no link is written here: chainHead moves on, and the caller writes the person's
// pointer. With chain 9, 5, 2 at position 2, record 9 gets next 2, the chain becomes 9, 2 and
// current is 2.
void OtherRecordsEditing::UnlinkMiscRec() {
  if (position < 1 || position > count) return;
  if (position > 1 && !SetNext(chain[static_cast<size_t>(position - 1)], position < count ? chain[static_cast<size_t>(position + 1)] : int16_t{0}))
    return;
  chain.erase(chain.begin() + position);
  --count;
  // The position now names the record that followed; when the last one went it steps back, down to
  // 0 for an empty chain.
  if (count < position) position = count;
  current = position > 0 ? chain[static_cast<size_t>(position)] : int16_t{0};
  chainHead = count > 0 ? chain[1] : int16_t{0};
  ShowPosition();
}

void OtherRecordsEditing::LinkMiscRec(int16_t r) {
  current = r;
  if (!ReadOther(r)) {
    linkFailed_ = !StatusChecked();
    return;
  }
  // Copied out first, because the reads made while r is being placed overwrite MiscHeader.
  const int16_t year = MiscHeader.date1Year, monthDay = MiscHeader.date1MonthDay;
  PlaceLatestFirst(chainHead, MiscCount(), "MISC", r, year, monthDay, [&](int16_t link) -> std::optional<DatedLink> {
    if (!ReadOther(link)) return std::nullopt;
    return DatedLink{MiscHeader.next, MiscHeader.date1Year, MiscHeader.date1MonthDay};
  }, chain, count, position);
  // r names the record after it before the record before it names r.
  const int16_t after = position < count ? chain[static_cast<size_t>(position + 1)] : int16_t{0};
  // The placing may have left another record in the buffers, so r is read again for its own next
  // link.
  if (!ReadOther(r)) {
    linkFailed_ = !StatusChecked();
    return;
  }
  if (MiscHeader.next != after && !SetNext(r, after)) return;
  // At position 1 no record comes before r; the changed chainHead is left for the caller to write
  // to the person.
  if (position > 1 && !SetNext(chain[static_cast<size_t>(position - 1)], r)) return;
  chainHead = chain[1];
  ShowPosition();
}

// Builds the lists again from what the person record names, then looks for the record that was
// current. If it is gone, position stays at 1, where BldMiscCHN put it.
void OtherRecordsEditing::Reload() {
  ReadPerson(person);
  const int16_t first = StatusFlag == kTrue ? PersonPointer() : int16_t{0};
  const int16_t keep = current;
  BldMiscCHN(first);
  for (int p = 1; p <= count; ++p)
    if (chain[static_cast<size_t>(p)] == keep) position = p;
  if (position > 0) current = chain[static_cast<size_t>(position)];
  ShowPosition();
}

// Stores the record first and touches the links only when it is new or its Date1 changed, as Date1
// alone orders the chain. The person record is written only when the first record of the chain
// became another one.
bool OtherRecordsEditing::SaveMiscInfo() {
  UseConfiguredDateFormat();
  // Dates that cannot be are refused before anything is stored.
  if (!CheckDateText(dates[0], DateFormatCode) || !CheckDateText(dates[1], DateFormatCode)) return false;
  const int16_t head = chainHead;
  done_.clear();
  linkFailed_ = false;
  const bool wasAdding = adding;
  if (adding) {
    MiscRecordHeader.type = static_cast<uint8_t>(kind);
    ReadMiscRecord(0);
    if (!StatusChecked()) return false;  // nothing allocated: nothing linked
    // The buffer may still hold another record's header, so it is replaced whole before the owner
    // is filled in.
    MiscHeader = OtherRecordHeader{};
    MiscHeader.ownerKind = kOwnerPerson;
    MiscHeader.owner = person;
  } else if (!ReadOther(current)) {
    StatusChecked();
    return false;
  }
  const int16_t r = MiscRecordHeader.ownNumber;
  const int16_t oldYear = MiscHeader.date1Year, oldMonthDay = MiscHeader.date1MonthDay;
  const OtherRecordHeader before = MiscHeader;
  MiscHeader.date1Year = DateTextYear(FixedText(dates[0], 20), DateFormatCode);
  MiscHeader.date1MonthDay = DateTextMonthDay(FixedText(dates[0], 20), DateFormatCode);
  MiscHeader.date2Year = DateTextYear(FixedText(dates[1], 20), DateFormatCode);
  MiscHeader.date2MonthDay = DateTextMonthDay(FixedText(dates[1], 20), DateFormatCode);
  for (const MiscDetailField& f : MiscLayoutOf(kind).fields)
    *DetailField(f.index) = FixedText(values[static_cast<size_t>(f.index)], static_cast<size_t>(f.width));
  WriteMiscRecord();
  if (!StatusChecked()) {
    if (wasAdding) {
      DeleteMiscRecord(r);  // the new record belongs to nobody
    } else {
      MiscHeader = before;  // a write that failed may have been made in part
      WriteMiscRecord();
    }
    adding = wasAdding;  // what was typed stays, to be saved again
    return false;
  }
  const bool date1Changed = MiscHeader.date1Year != oldYear || MiscHeader.date1MonthDay != oldMonthDay;
  // A moved record leaves its old place before it is placed again, or the chain would hold it
  // twice. Both steps may change chainHead, which is why it is written once, after them.
  if (!wasAdding && date1Changed) UnlinkMiscRec();
  if (!linkFailed_ && (wasAdding || date1Changed)) LinkMiscRec(r);
  if (!linkFailed_ && chainHead != head) SetNext(0, chainHead);
  if (linkFailed_) {
    // The chain goes back to what it was; a new record that nothing names is given back.
    UndoLinks(done_, [this](int16_t record, int16_t old) { return SetNext(record, old); });
    if (wasAdding) DeleteMiscRecord(r);
    // Reload looks for current in the rebuilt chain. A new record has just been given back, so a
    // failed add returns to the former head.
    current = wasAdding ? head : r;
    Reload();
    adding = wasAdding;
    return false;
  }
  current = r;
  adding = false;
  return true;
}

void OtherRecordsEditing::DeleteMiscEntry() {
  ShowMessage("UPDTM007");
  if (!AnswerIsYesLetter()) return;
  if (!ReadOther(current)) {
    StatusChecked();
    return;
  }
  // Copied now, since the gathering and unlinking below read other records into the same buffers.
  const int16_t r = current, firstAddress = MiscHeader.firstAddress, firstNote = MiscHeader.firstNote;
  if (firstAddress != 0) {
    ShowMessage("UPDTM008");
    if (!AnswerIsYesLetter()) return;
  }
  if (firstNote != 0) {
    ShowMessage("UPDTM009");
    if (!AnswerIsYesLetter()) return;
  }
  // Everything the delete frees is read first: when a record cannot be read nothing is freed.
  std::vector<OwnedAddress> addresses;
  std::vector<int16_t> notes;
  if (!GatherAddresses(firstAddress, addresses) || !GatherNotes(firstNote, notes)) {
    ShowMessage("UPDTM051");
    return;
  }
  // The record leaves its chain and goes before what it owns: no record in use names a freed one.
  const int16_t head = chainHead;
  done_.clear();
  linkFailed_ = false;
  UnlinkMiscRec();
  if (!linkFailed_ && chainHead != head) SetNext(0, chainHead);
  if (!linkFailed_) {
    DeleteMiscRecord(r);
    linkFailed_ = !StatusChecked();
  }
  if (linkFailed_) {
    UndoLinks(done_, [this](int16_t record, int16_t old) { return SetNext(record, old); });
    current = r;
    Reload();
    return;
  }
  // Nothing is rolled back at this point, as the record that named these addresses and notes is
  // already deleted.
  if (!FreeAddresses(addresses) || !FreeMisc(notes)) ShowMessage("UPDTM052");
}

// Modes are 1 view, 2 update and 3 edit. Buttons 1 to 3 go back to their defaults first, so each
// case sets only what differs. The captions are also the keys ButtonClicked tests, so the two must
// change together.
void OtherRecordsEditing::CmdSetup(int16_t cmdOPT) {
  mode = cmdOPT;
  for (int i = 1; i <= 3; ++i) buttons[static_cast<size_t>(i)] = MiscButton{buttons[static_cast<size_t>(i)].caption};
  buttons[0].isDefault = buttons[0].cancel = false;
  fieldsEnabled = false;
  navEnabled = false;
  focusDate1 = false;
  switch (cmdOPT) {
    case 1:
      buttons[0].caption = "Update";
      buttons[1].caption = "Address";
      buttons[1].bold = MiscHeader.firstAddress != 0;
      buttons[2].caption = "Notes";
      buttons[2].bold = MiscHeader.firstNote != 0;
      buttons[3].caption = "Return";
      buttons[3].isDefault = buttons[3].cancel = true;
      navEnabled = true;
      // Higher positions are older records: at position 1 of 3 the previous button is enabled and
      // the next one is not.
      navPrevEnabled = position < count;
      navNextEnabled = position > 1;
      adding = false;
      break;
    case 2:
      buttons[0].caption = "Change";
      buttons[1].caption = "Add";
      buttons[2].caption = "Delete";
      buttons[3].caption = "Cancel";
      buttons[3].isDefault = buttons[3].cancel = true;
      break;
    case 3:
      buttons[0].caption = "Save";
      buttons[1].caption = "Cancel";
      buttons[1].cancel = true;
      buttons[2].caption = "Restore";
      buttons[3].visible = false;
      fieldsEnabled = true;
      focusDate1 = true;
      break;
    default:
      break;
  }
}

void OtherRecordsEditing::ButtonClicked(int index) {
  FamilyFilesOpenForWriting();
  if (index < 0 || index > 3) return;
  // One button has several jobs, so the caption decides: button 0 is Update, Change or Save
  // depending on the mode.
  const std::string caption = buttons[static_cast<size_t>(index)].caption;
  if (caption == "Update") {
    CmdSetup(2);
  } else if (caption == "Change") {
    CmdSetup(3);
  } else if (caption == "Add") {
    ClearMiscSCRN();
    CmdSetup(3);
  } else if (caption == "Delete") {
    DeleteMiscEntry();
    // Also reached when the user answered no, and then the same record is shown again. After a
    // real delete a neighbour appears, or a blank new entry when the chain is empty.
    if (current != 0 && count > 0) {
      ShowMiscInfo();
    } else {
      ClearMiscSCRN();
      CmdSetup(3);
    }
  } else if (caption == "Save") {
    // A save that stored nothing stays in edit mode with what was typed.
    if (SaveMiscInfo()) ShowMiscInfo();
  } else if (caption == "Cancel") {
    adding = false;
    // Showing the record again drops what was typed. With no record to go back to, the form
    // closes.
    if (position > 0) ShowMiscInfo();
    else closeRequested = true;
  } else if (caption == "Restore") {
    Restore();
    focusField = true;  // the focus goes back to the restored field
  } else if (caption == "Address") {
    OpenOwnedRecordsWindow("frmKDRVAdrs.ViewADDRESS", "The address window", MiscHeader.firstAddress, kOwnerOther,
                           current, person);
  } else if (caption == "Notes") {
    OpenOwnedRecordsWindow("frmKDRVNote.ViewCOMMENTS", "The notes window", MiscHeader.firstNote, kind, current,
                           person);
  } else if (caption == "Return") {
    closeRequested = true;
  }
}

void OtherRecordsEditing::Navigate(int index) {
  FamilyFilesOpenForWriting();
  if (count == 0) return;
  position = StepRecordPosition(position, count, index);
  current = chain[static_cast<size_t>(position)];
  ShowMiscInfo();
}

void OtherRecordsEditing::FieldFocused(int i) {
  if (i < -1 || i > 9) return;
  focusedField = i;
  valueAtFocus = RTrim(Field(i));
  Field(i) = valueAtFocus;
}

// Works in two stages. If the text changed since the field got the focus, that earlier text
// returns; otherwise the stored value does. With "Clerk" stored, "Baker" at focus and "Bak" typed,
// the first call gives "Baker" and the second "Clerk". A new record has no stored value and gets
// the empty date or text.
void OtherRecordsEditing::Restore() {
  if (RTrim(Field(focusedField)) != valueAtFocus) {
    Field(focusedField) = valueAtFocus;
  } else {
    // Shown again from the record: read again, as the buffers may hold another record.
    if (current != 0 && !adding && ReadOther(current)) ShowMiscFld(focusedField);
    else Field(focusedField) = focusedField <= 0 ? emptyDate : std::string();
  }
}

// Limited to view mode, because showing the record during an edit would overwrite what was typed.
void OtherRecordsEditing::Activated() {
  FamilyFilesOpenForWriting();
  // Back from the address or notes window: the record is shown again, with its bold marks.
  if (position != 0 && mode == 1) ShowMiscInfo();
}

}  // namespace zodada
