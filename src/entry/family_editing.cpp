/*
 * Lets the user browse, change, add and delete the marriage records chained to one person, working
 * on plain text fields that a window copies in and out. ViewMARRIAGES walks the chain into a list
 * of record numbers, FRDisplay shows the one at position n, and CmdSetup sets the buttons for
 * browsing (1), choosing a change (2) or editing (3). Record access runs through shared globals: a
 * read replaces Marriage or Person and reports in StatusFlag, so values needed later are copied
 * first. Saving stores the typed data before it touches the partners' chains, and then builds the
 * list again from disk.
 */
#include "entry/family_editing.h"

#include <cmath>
#include <optional>

#include "core/calendar.h"
#include "core/chain_links.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/masked_keys.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "entry/name_list.h"
#include "entry/owned_records.h"
#include "core/window_registry.h"

namespace zodada {

namespace {

// The word and bit that stand for this form in the loaded-form flags. Load sets them and Unload
// clears them, so both must use the same pair.
constexpr int kFormWord = 2;
constexpr int kFormBit = 0x40;

// Reads family record q into Marriage; a record of another type is no family record.
bool ReadFamilyRecord(int16_t q) {
  if (q == 0) {
    StatusFlag = kFalse;  // record 0 would allocate a new one
    return false;
  }
  ReadMiscRecord(q);
  // A good read of the wrong type also clears StatusFlag, so a caller may test either the result
  // or the flag.
  if (StatusFlag == kTrue && MiscBodyKind(MiscRecordHeader.type) != kMiscMarriage) StatusFlag = kFalse;
  return StatusFlag == kTrue;
}

// Stores whatever the shared Marriage holds at this moment, so the caller must have read or filled
// it just before. The header is set on each write because it is shared with other kinds of record.
bool WriteFamilyRecord(int16_t q) {
  MiscRecordHeader.type = kMiscMarriage;
  MiscRecordHeader.ownNumber = q;
  WriteMiscRecord();
  return StatusFlag == kTrue;
}

// A death year above 9998 marks a person known to be dead whose year is missing: no date.
void DeathDate(const PersonRecord& p, int16_t& year, int16_t& monthDay) {
  // Month and day follow the year: a death year of 9999 gives 0 and 0, and so does a month and day
  // without a year. Callers therefore need to test only the year.
  year = p.deathYear > 9998 ? int16_t{0} : p.deathYear;
  monthDay = year == 0 ? int16_t{0} : p.deathMonthDay;
}

}  // namespace

// May be called before any step: it opens the files only when they are closed, and the result is
// the flag as it stands after the attempt.
bool FamilyEditing::OpenForWriting() {
  if (!RunState.familyFilesOpen) OpenFamilyFiles("WRITE");
  return RunState.familyFilesOpen != 0;
}

// The form is marked loaded only after the files are open, so a false result leaves no mark to
// take back.
bool FamilyEditing::Load() {
  if (!OpenForWriting()) return false;
  SetFormLoaded(kFormWord, kFormBit, true);
  fieldCopies.fill(std::string());
  return true;
}

void FamilyEditing::Unload() {
  // A new record is written at once; leaving the form any way but Save gives it up.
  if (newRecord) FreeNewRecord();
  SetFormLoaded(kFormWord, kFormBit, false);
}

// Does nothing unless a new record is pending, which lets Cancel, Unload and a second Add all call
// it without asking first.
void FamilyEditing::FreeNewRecord() {
  if (!newRecord) return;
  // Cleared before the work starts, so a failure below is not followed by a second attempt on the
  // same record number.
  newRecord = false;
  OpenForWriting();
  std::vector<int16_t> places;
  // A save that stopped part way may have stored the places and linked the record into a
  // partner's chain: the record leaves those chains and its places go with it.
  if (ReadFamilyRecord(editRecord)) {
    // A copy, because gathering the places and unlinking may read other records into the shared
    // Marriage.
    const MarriageRecord record = Marriage;
    if (record.placeNames != 0) GatherPlaces(record.placeNames, places);
    for (int16_t partner : {record.partner1, record.partner2})
      if (partner != 0) LinkMarriage("REM", partner, editRecord);
  }
  DeleteMiscRecord(editRecord);
  // The places go only after the record that names them is gone. If the delete fails they stay, so
  // the remaining record does not point at freed ones.
  if (StatusFlag == kTrue) FreeMisc(places);
  editRecord = currentRecord;
}

// Builds the list for person x1 and shows record Y1. If Y1 is not in the chain, n stays 0 and
// FRDisplay takes position 1. A person without marriages is still a success; false means that the
// files did not open or the person could not be read.
bool FamilyEditing::ViewMARRIAGES(int16_t x1, int16_t Y1, int16_t xGL) {
  if (!OpenForWriting()) return false;
  level = xGL;
  person = x1;
  spouse = 0;
  UseConfiguredDateFormat();
  ReadPerson(person);
  if (StatusFlag != kTrue) return false;
  const PersonRecord me = Person;
  personFirstChild = me.firstChild;
  DeathDate(me, personDeathYear, personDeathMonthDay);
  records.clear();
  n = 0;
  WalkChain(me.firstMarriage, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
    const int16_t q = static_cast<int16_t>(link);
    if (!ReadFamilyRecord(q)) return std::nullopt;
    records.push_back(q);
    if (q == Y1) n = static_cast<int16_t>(records.size());
    // A record lies in the chains of both partners, so the link to follow depends on which place
    // this person holds. A record naming the person in neither place is listed but ends the walk;
    // an unreadable one ends it unlisted.
    if (Marriage.partner1 == person) return Marriage.partner1Next;
    if (Marriage.partner2 == person) return Marriage.partner2Next;
    return std::nullopt;
  }, "MARRIAGE");
  m = static_cast<int16_t>(records.size());
  FRDisplay(n);
  // Set again because the reads made while displaying leave their own result in the flag.
  StatusFlag = kTrue;
  return true;
}

// Shows position MNUM, with 0 taken as 1 and anything beyond the list as its last position. The
// record is read again from disk, so this also drops typed changes that were not saved.
void FamilyEditing::FRDisplay(int16_t MNUM) {
  UseConfiguredDateFormat();
  // With an empty list the menu stays enabled, since Add Spouse there is the way to the first
  // record. The buttons and mode are left as they were.
  if (m == 0) {
    formHeight = kFormHeightEmpty;
    idFrameVisible = false;
    messageLabel = "No Family Record Present";
    messageFrameVisible = true;
    menuFrameEnabled = true;
    n = 0;
    currentRecord = editRecord = 0;
    return;
  }
  messageFrameVisible = false;
  idFrameVisible = true;
  formHeight = kFormHeightShown;
  n = MNUM == 0 ? int16_t{1} : MNUM;
  if (n > m) n = m;
  currentRecord = editRecord = records[n - 1];
  // The list runs from the latest marriage to the earliest, while the number shown counts from the
  // earliest. With three records, position 1 shows as 3 of 3 and position 3 as 1 of 3.
  fields[0] = IntText(static_cast<int16_t>(m - n + 1));
  fields[1] = IntText(m);
  previousBold = n < m;
  nextBold = n > 1;
  OpenForWriting();
  if (!ReadFamilyRecord(currentRecord)) return;
  // Kept aside because the place names and persons read below go through the shared buffers;
  // Marriage is filled from it again before ShowMarriageDATA uses it.
  const MarriageRecord record = Marriage;
  shown = record;
  spouse = record.partner1 == person ? record.partner2 : record.partner1;
  // The list follows the chain as it is now stored.
  const bool partner1 = record.partner1 == person, partner2 = record.partner2 == person;
  // Only the entry after the shown one is corrected. With the list 12, 7, 3 at position 1, a
  // stored link to 5 puts 5 in place of 7, and a link of 0 cuts the list to the single entry 12.
  if (partner1 || partner2) {
    const int16_t link = partner1 ? record.partner1Next : record.partner2Next;
    if (n < m && link != 0) {
      records[n] = link;
    } else if (n < m) {
      records.resize(n);
      m = n;
    }
  }
  std::string place, end;
  ReadPlaceNames(record.placeNames, kOwnerMarriage, place, end);
  MarriagePlace = MarriagePlaceEdit = FixedText(place, 41);
  EndPlace = EndPlaceEdit = FixedText(end, 41);
  Marriage = record;
  // Holds the spouse as stored, while spouse follows what is typed or picked. Saving compares the
  // two to see whether the partner changed.
  displayedSpouse = spouse;
  // The spouse must come first: it sets endDeathYear, which ShowMarriageDATA needs to count the
  // years married.
  ShowSpouseDATA();
  ShowMarriageDATA();
  TakeFieldCopies();
  CmdSetup(1);
}

// Copies just the fields open to typing, 2 and 9 to 14, as the second stage of Restore. They are
// trimmed on the right because RestoreField compares them with trimmed text.
void FamilyEditing::TakeFieldCopies() {
  fieldCopies.fill(std::string());
  fieldCopies[2] = RTrim(fields[2]);
  for (int i = 9; i <= 14; ++i) fieldCopies[i] = RTrim(fields[i]);
}

// Works from the member spouse alone, so ShowClicked and PickSpouse can preview another person
// without changing the stored record or displayedSpouse.
void FamilyEditing::ShowSpouseDATA() {
  OpenForWriting();
  endDeathYear = endDeathMonthDay = 0;
  spouseFirstChild = 0;
  bool readable = false;
  if (spouse > 0) {
    ReadPerson(spouse);
    readable = StatusFlag == kTrue;
  }
  if (readable) {
    spouseFirstChild = Person.firstChild;
    DeathDate(Person, endDeathYear, endDeathMonthDay);
  }
  // The earlier of two recorded deaths ends the marriage.
  if (personDeathYear > 0 && personDeathYear < endDeathYear) {
    endDeathYear = personDeathYear;
    endDeathMonthDay = personDeathMonthDay;
  }
  fields[2] = " " + IntText(spouse);
  // Cleared before the test below, so that no name or date of the former spouse stays beside a
  // number that is 0 or cannot be read.
  for (int i = 4; i <= 8; ++i) fields[i].clear();
  if (!readable) return;
  const PersonRecord& p = Person;
  fields[4] = RTrim(p.givenNames);
  fields[5] = RTrim(p.surname);
  fields[6] = AgeText(p.birthMonthDay, p.birthYear, p.deathMonthDay, p.deathYear);
  fields[7] = NumericDateText(p.birthMonthDay, p.birthYear) + CertaintyMark("BD");
  fields[8] = NumericDateText(p.deathMonthDay, p.deathYear) + CertaintyMark("DD");
}

// Fills the marriage fields from the shared Marriage, but the two places from MarriagePlace and
// EndPlace, because the record itself holds only the number of its place records.
void FamilyEditing::ShowMarriageDATA() {
  OpenForWriting();
  const MarriageRecord& r = Marriage;
  fields[9] = RTrim(r.marriageType);
  fields[10] = NumericDateText(r.marriageMonthDay, r.marriageYear);
  fields[11] = RTrim(MarriagePlace);
  fields[12] = RTrim(r.endType);
  fields[13] = NumericDateText(r.endMonthDay, r.endYear);
  fields[14] = RTrim(EndPlace);
  int16_t toYear = 0, toMonthDay = 0;  // today
  // The marriage's own end wins over a death, and with neither the zeros stand for today. Married
  // in 1950 with a death in 1980 counts to 1980; an end recorded in 1965 counts to 1965 instead.
  if (r.endYear != 0) {
    toYear = r.endYear;
    toMonthDay = r.endMonthDay;
  } else if (endDeathYear != 0) {
    toYear = endDeathYear;
    toMonthDay = endDeathMonthDay;
  }
  fields[15] = AgeText(r.marriageMonthDay, r.marriageYear, toMonthDay, toYear);
}

// Puts every button and frame into a neutral state first, so each case states only what differs.
// The captions set here are also what ButtonClicked tests, so a caption changed in one place must
// be changed in the other.
void FamilyEditing::CmdSetup(int16_t cmdOPT) {
  mode = cmdOPT;
  for (int i = 1; i <= 5; ++i) {
    buttons[i].visible = buttons[i].enabled = true;
    buttons[i].bold = buttons[i].cancel = false;
  }
  idFrameEnabled = true;
  fieldsFrameEnabled = menuFrameEnabled = false;
  focus = FocusTarget::Stay;
  auto set = [this](int i, const char* caption, bool bold) {
    buttons[i].caption = caption;
    buttons[i].bold = bold;
  };
  switch (mode) {
    case 1: {
      // The shown record may have gained addresses or notes in the windows it opened.
      if (currentRecord != 0 && RunState.familyFilesOpen && ReadFamilyRecord(currentRecord)) shown = Marriage;
      // It is enough that each partner has a first child; whether the two share one is not tested
      // here.
      const bool children = personFirstChild != 0 && spouseFirstChild != 0;
      set(1, "Update", false);
      set(2, "Select", false);
      set(3, "Children", children);
      buttons[3].enabled = children;
      set(4, "Res", shown.firstAddress != 0);
      set(5, "Notes", shown.firstNote != 0);
      menuFrameEnabled = true;
      break;
    }
    // Choosing what to change: the menu frame stays disabled and the fields stay closed until
    // Change or Add leads to mode 3.
    case 2:
      set(1, "Change", false);
      set(2, "Add", false);
      set(3, "Delete", false);
      set(4, "Cancel", false);
      buttons[4].cancel = true;
      buttons[5].visible = false;
      break;
    case 3:
      set(1, "Save", false);
      set(2, "Cancel", false);
      buttons[2].cancel = true;
      set(3, "Restore", false);
      buttons[4].visible = buttons[5].visible = false;
      // Closes the arrows and ReShow during an edit, since moving to another record would
      // overwrite the typed fields.
      idFrameEnabled = false;
      fieldsFrameEnabled = true;
      // Dates are typed in the configured format, whatever another window left behind.
      UseConfiguredDateFormat();
      focus = FocusTarget::Field;
      // Records the present text of field 9, so that Restore has a value to return to and the
      // window knows where to put the cursor.
      FieldFocused(9);
      break;
    default:
      break;
  }
}

// The number stays a double until it has been checked: 70000 cut to 16 bits would become person
// 4464. A negative number becomes 0, meaning no spouse. Only the number is taken over here; the
// caller loads the person.
void FamilyEditing::ShowTypedSpouse(double typed, const std::string& text) {
  // A number no person can have is refused with the number, never wrapped.
  if (typed > PersonCount() || typed > kMaxPersons) {
    SetMessageVariable(Trim(text));
    ShowMessage("XXXXM050");
    StatusFlag = kFalse;
    return;
  }
  spouse = typed < 0 ? int16_t{0} : static_cast<int16_t>(typed);
  StatusFlag = kTrue;
}

// Moves the typed fields into the shared Marriage, which must already hold the record being
// edited, because its partners, links and place number are left as they are. StatusFlag is false
// until the last line, so each early return counts as a refusal.
void FamilyEditing::ReadFamilyDATA() {
  StatusFlag = kFalse;
  if (!OpenForWriting()) return;
  UseConfiguredDateFormat();
  const double typed = LeadingNumber(fields[2]);
  ShowTypedSpouse(typed, fields[2]);
  if (StatusFlag != kTrue) return;
  StatusFlag = kFalse;
  if (spouse == person) {
    ShowMessage("UPDTM003");
    StatusFlag = kFalse;
    return;
  }
  // Reading the person proves that the number belongs to a readable record before the marriage is
  // tied to it.
  if (spouse > 0) {
    ReadPerson(spouse);
    if (StatusFlag != kTrue) return;
  }
  // A date the record cannot hold is refused before anything is stored.
  const int16_t code = DateFormatCode;
  if (!CheckDateText(fields[10], code) || !CheckDateText(fields[13], code)) {
    StatusFlag = kFalse;
    return;
  }
  Marriage.marriageType = FixedText(fields[9], 12);
  Marriage.marriageMonthDay = DateTextMonthDay(fields[10], code);
  Marriage.marriageYear = DateTextYear(fields[10], code);
  MarriagePlace = FixedText(RTrim(fields[11]), 41);
  Marriage.endType = FixedText(fields[12], 12);
  Marriage.endMonthDay = DateTextMonthDay(fields[13], code);
  Marriage.endYear = DateTextYear(fields[13], code);
  EndPlace = FixedText(RTrim(fields[14]), 41);
  StatusFlag = kTrue;
}

// Saves the edit. The locals keep the person, the edited record, the current record and the stored
// spouse as they were at the start, because the steps below change the members. The edited record
// differs from the current one only when it is new and not yet in a chain.
void FamilyEditing::UpdateFamilyREC() {
  const int16_t P = person, E = editRecord, C = currentRecord, O = displayedSpouse;
  // Both forms leave StatusFlag false, which ButtonClicked reads as a refused save and so keeps
  // the typed fields open. The message is left out where the data was refused or the record could
  // not be read.
  auto stop = [](bool say) {
    if (say) ShowMessage("UPDTM033");
    StatusFlag = kFalse;
  };
  if (!OpenForWriting() || !ReadFamilyRecord(E)) return stop(false);
  ReadFamilyDATA();
  if (StatusFlag != kTrue) return stop(false);
  const int16_t S = spouse;
  // Written before the places are saved, since that step may use the shared Marriage for other
  // records. The read after it brings the typed values back.
  if (!WriteFamilyRecord(E)) return stop(true);
  int16_t places = Marriage.placeNames;
  SavePlaceNames(places, kOwnerMarriage, E);
  // Remembered here because the next read sets StatusFlag anew.
  const bool placesStored = StatusFlag == kTrue;
  // The record names the place records now on disk, whatever happened to them.
  if (!ReadFamilyRecord(E)) return stop(true);
  Marriage.placeNames = places;
  if (!WriteFamilyRecord(E) || !placesStored) return stop(true);

  // The chain is kept in order of marriage, so a dated record is taken out and put back even when
  // the spouse is the same: its date may have changed. An undated record with the same spouse
  // keeps its place.
  const bool dated = Marriage.marriageYear != 0 || Marriage.marriageMonthDay != 0;
  if (E != C || S != O || dated) {
    // A new record is in no chain yet, so there is nothing to take out. An existing one leaves the
    // old spouse's chain while it still names that spouse.
    if (E == C) {
      LinkMarriage("REM", P, E);
      if (StatusFlag != kTrue) return stop(true);
      if (O != 0) {
        LinkMarriage("REM", O, E);
        if (StatusFlag != kTrue) return stop(true);
      }
    }
    if (S != O) {
      if (!ReadFamilyRecord(E)) return stop(true);
      // The place not held by this person gets the new spouse. Its link starts at 0 because the
      // record is in no chain now; adding it below joins it to the new partner's chain.
      if (Marriage.partner1 == P) {
        Marriage.partner2 = S;
        Marriage.partner2Next = 0;
      } else {
        Marriage.partner1 = S;
        Marriage.partner1Next = 0;
      }
      if (!WriteFamilyRecord(E)) return stop(true);
    }
    if (S != 0) {
      LinkMarriage("ADD", S, E);
      if (StatusFlag != kTrue) return stop(true);
    }
    LinkMarriage("ADD", P, E);
    if (StatusFlag != kTrue) return stop(true);
    ReadPerson(P);
    currentRecord = E;
  }
  // Must run before ViewMARRIAGES, which sets spouse and displayedSpouse to the same person and so
  // loses the former spouse.
  UpdateCHG();
  newRecord = false;
  ReadPerson(P);
  ViewMARRIAGES(P, E, 0);
  StatusFlag = kTrue;
}

// If anything was written, writes again each person the change touched. For person 5 whose spouse
// changes from 8 to 11 that is 5, 8 and 11; with 8 unchanged it is 5 and 8, because the former
// spouse is added only when different.
void FamilyEditing::UpdateCHG() {
  OpenForWriting();
  if (RecordWritten != 0) {
    std::vector<int16_t> marked = {person};
    if (displayedSpouse != 0 && displayedSpouse != spouse && displayedSpouse != person) marked.push_back(displayedSpouse);
    if (spouse != 0) marked.push_back(spouse);
    for (int16_t p : marked) {
      ReadPerson(p);
      if (StatusFlag != kTrue) continue;
      // Set before each write, so that each person is written with the flag on, whatever the
      // previous write left in it.
      RecordWritten = kTrue;
      WritePerson();
    }
  }
  RecordWritten = kFalse;
}

void FamilyEditing::NewFamilyRec() {
  StatusFlag = kFalse;
  if (!OpenForWriting()) return;
  // The menu is usable again once the form is activated: a second Add gives up the first.
  FreeNewRecord();
  // The type must be in the header before the read, because reading record 0 allocates a new
  // record; its number comes back in the same header.
  MiscRecordHeader.type = kMiscMarriage;
  ReadMiscRecord(0);
  if (StatusFlag != kTrue) {
    StatusFlag = kFalse;
    return;
  }
  const int16_t q = MiscRecordHeader.ownNumber;
  Marriage.ownerKind = kOwnerPerson;
  Marriage.partner1 = person;
  // A record that cannot be written is given back at once, as nothing would refer to it later.
  if (!WriteFamilyRecord(q)) {
    DeleteMiscRecord(q);
    StatusFlag = kFalse;
    return;
  }
  // currentRecord is left alone: the difference between the two tells UpdateFamilyREC that the
  // record is new, and lets Cancel return to the one shown before.
  editRecord = q;
  spouse = displayedSpouse = 0;
  MarriagePlace = EndPlace = MarriagePlaceEdit = EndPlaceEdit = std::string(41, ' ');
  newRecord = true;
  ShowSpouseDATA();
  ShowMarriageDATA();
  formHeight = kFormHeightShown;
  idFrameVisible = false;
  messageLabel = "New Family Record";
  messageFrameVisible = true;
  CmdSetup(3);
  StatusFlag = kTrue;
}

// Drops the shown entry and keeps the position where it can. From 12, 7, 3 at position 2 the list
// becomes 12, 3 and shows 3; at position 3 it falls back to 2. Removing the last entry leaves n
// and the record numbers at 0.
void FamilyEditing::RemoveFromList() {
  if (n < 1 || n > m) return;
  records.erase(records.begin() + (n - 1));
  m = static_cast<int16_t>(records.size());
  if (n > m) n = m;
  currentRecord = editRecord = n > 0 ? records[n - 1] : int16_t{0};
}

// With a spouse present only this person's side is taken out, and the record lives on in the
// spouse's chain. Once one partner's place is empty, a delete from the other side removes the
// record with its places, addresses and notes.
void FamilyEditing::DeleteFamilyREC() {
  StatusFlag = kFalse;
  if (!OpenForWriting() || currentRecord == 0) return;
  ShowMessage("UPDTM007");
  // Tests the answer to the message just shown, so no other message may come between the two.
  if (!AnswerIsYesLetter()) {
    StatusFlag = kFalse;
    return;
  }
  const int16_t P = person, C = currentRecord;
  // The children of the couple keep both partners as their parents: the delete says how many.
  if (displayedSpouse != 0) {
    const int16_t children = CoupleChildCount(P, displayedSpouse);
    if (children > 0) {
      SetMessageNumber(1, children);
      ShowMessage("UPDTM037");
      if (!AnswerIsYesLetter()) {
        StatusFlag = kFalse;
        return;
      }
    }
  }
  if (!ReadFamilyRecord(C)) return;
  const MarriageRecord record = Marriage;
  if (displayedSpouse == 0) {
    if (record.firstAddress != 0) {
      ShowMessage("UPDTM008");
      if (!AnswerIsYesLetter()) {
        StatusFlag = kFalse;
        return;
      }
    }
    if (record.firstNote != 0) {
      ShowMessage("UPDTM009");
      if (!AnswerIsYesLetter()) {
        StatusFlag = kFalse;
        return;
      }
    }
    // Every record the delete frees is read first: a chain that cannot be read frees nothing.
    std::vector<int16_t> places, notes;
    std::vector<OwnedAddress> addresses;
    if (!GatherPlaces(record.placeNames, places) || !GatherAddresses(record.firstAddress, addresses) ||
        !GatherNotes(record.firstNote, notes)) {
      ShowMessage("UPDTM034");
      StatusFlag = kFalse;
      return;
    }
    // Unlinked before it is deleted, so the person's chain does not lead to a record that no
    // longer exists.
    LinkMarriage("REM", P, C);
    if (StatusFlag != kTrue) {
      ShowMessage("UPDTM033");
      StatusFlag = kFalse;
      return;
    }
    // The record goes first, so that no record still in use points at one already freed.
    DeleteMiscRecord(C);
    // The record has already left the chain here, so the list and display must follow even though
    // the delete failed.
    if (StatusFlag != kTrue) {
      ShowMessage("UPDTM035");
      RemoveFromList();
      UpdateCHG();
      FRDisplay(n);
      StatusFlag = kFalse;
      return;
    }
    // After the first failure nothing more is freed and one message reports it. The notes of an
    // address go before the address that leads to them.
    bool freed = FreeMisc(places);
    for (const OwnedAddress& a : addresses) {
      if (!freed) break;
      freed = FreeMisc(a.notes);
      if (freed) {
        DeleteAddress(a.number);
        freed = StatusFlag == kTrue;
      }
    }
    if (freed) freed = FreeMisc(notes);
    if (!freed) ShowMessage("UPDTM035");
  } else {
    LinkMarriage("REM", P, C);
    if (StatusFlag != kTrue) {
      ShowMessage("UPDTM033");
      StatusFlag = kFalse;
      return;
    }
    // The record stays in the spouse's chain with the person's place empty.
    if (!ReadFamilyRecord(C)) return;
    if (Marriage.partner1 == P) {
      Marriage.partner1 = 0;
      Marriage.partner1Next = 0;
    } else {
      Marriage.partner2 = 0;
      Marriage.partner2Next = 0;
    }
    WriteFamilyRecord(C);
  }
  RemoveFromList();
  UpdateCHG();
  FRDisplay(n);
  StatusFlag = kTrue;
}

// StatusFlag tells whether the field changed: true when the copy was put back, false when the text
// already matched it.
void FamilyEditing::RestoreField(int16_t FldNum) {
  if (FldNum < 1 || FldNum >= kFamilyFields) return;
  if (RTrim(fields[FldNum]) != fieldCopies[FldNum]) {
    fields[FldNum] = fieldCopies[FldNum];
    StatusFlag = kTrue;
  } else {
    StatusFlag = kFalse;
  }
}

// Goes back in two stages. If the stored type was A, the field held B when entered and now holds
// C, the first Restore gives B and the second gives A.
void FamilyEditing::Restore() {
  if (focusedField < 1 || focusedField >= kFamilyFields) return;
  if (RTrim(fields[focusedField]) != valueAtFocus) fields[focusedField] = valueAtFocus;
  else RestoreField(focusedField);
  focus = FocusTarget::Field;
}

void FamilyEditing::CancelEdit() {
  OpenForWriting();
  FreeNewRecord();
  editRecord = currentRecord;
  FRDisplay(n);
  // Needed for an empty list, where FRDisplay returns before it sets the buttons and the form
  // would stay in editing mode.
  CmdSetup(1);
}

// Chooses by caption and not by number, because one button has several meanings: button 2 is
// Select, Add or Cancel depending on the mode.
FamilyRequest FamilyEditing::ButtonClicked(int index) {
  if (index < 1 || index > 5) return FamilyRequest::None;
  const std::string caption = buttons[index].caption;
  auto call = [this](int16_t first, int16_t kind) {
    // Starts from an empty call, so that nothing from an earlier window's call is passed on.
    SubFormCall = PersonSubFormCall{};
    SubFormCall.first = first;
    SubFormCall.ownerKind = kind;
    SubFormCall.owner = currentRecord;
    SubFormCall.person = person;
    SubFormCall.other = spouse;
    SubFormCall.level = level;
  };
  if (caption == "Update") {
    CmdSetup(2);
  } else if (caption == "Change") {
    editRecord = currentRecord;
    CmdSetup(3);
  } else if (caption == "Add") {
    NewFamilyRec();
    if (StatusFlag != kTrue) CmdSetup(2);
  } else if (caption == "Delete") {
    DeleteFamilyREC();
    if (m > 0) CmdSetup(1);
  } else if (caption == "Cancel") {
    // In mode 3 Cancel is button 2 and gives up the edit; in mode 2 it is button 4 and only
    // returns to browsing.
    if (index == 2) CancelEdit();
    else CmdSetup(1);
  } else if (caption == "Save") {
    UpdateFamilyREC();
    // Only after a successful save: displaying the record again after a refusal would wipe out
    // what was typed.
    if (StatusFlag != kFalse) FRDisplay(n);
  } else if (caption == "Restore") {
    Restore();
  } else if (caption == "Select") {
    if (spouse > 0) {
      selectedSpouse = spouse;
      return FamilyRequest::SelectSpouse;
    }
  } else if (caption == "Children") {
    call(0, 0);
    OpenRegisteredWindow("frmKDRVChld.ShowCHILDREN", "The children window");
  } else if (caption == "Res") {
    call(shown.firstAddress, kOwnerMarriage);
    OpenRegisteredWindow("frmKDRVAdrs.ViewADDRESS", "The address window");
  } else if (caption == "Notes") {
    call(shown.firstNote, kOwnerMarriage);
    OpenRegisteredWindow("frmKDRVNote.ViewCOMMENTS", "The notes window");
  }
  return FamilyRequest::None;
}

FamilyRequest FamilyEditing::MenuClicked(int index) {
  switch (index) {
    case 1:
      NewFamilyRec();
      if (StatusFlag != kTrue) CmdSetup(1);
      break;
    case 2:
      OpenRegisteredWindow("frmKDRVSlct", "The selection window");
      // The frames are locked only when there is such a window to open. Activated unlocks them
      // when the user comes back, so locking without one could leave the form stuck.
      if (WindowRegistered("frmKDRVSlct")) cmdFrameEnabled = menuFrameEnabled = false;
      break;
    case 3:
      SubFormCall = PersonSubFormCall{};
      SubFormCall.person = spouse;
      OpenRegisteredWindow("frmKDRVRCLC.RelCALC", "The relationship calculator");
      if (WindowRegistered("frmKDRVRCLC.RelCALC")) cmdFrameEnabled = menuFrameEnabled = false;
      break;
    case 4:
      OpenRegisteredWindow("frmKDRVDCLC", "The date calculator");
      // Makes the next activation fill the spouse and marriage fields again.
      refresh = true;
      break;
    case 5: return FamilyRequest::Unload;
    default: break;
  }
  return FamilyRequest::None;
}

// Earlier marriages stand at higher positions, so the previous record is n + 1 and Next goes down.
void FamilyEditing::Previous() {
  if (n < m) FRDisplay(static_cast<int16_t>(n + 1));
}

void FamilyEditing::Next() {
  if (n > 1) FRDisplay(static_cast<int16_t>(n - 1));
}

void FamilyEditing::ReShow() {
  if (n != 0) FRDisplay(n);
}

void FamilyEditing::ShowClicked() {
  if (mode != 3) return;
  ShowTypedSpouse(LeadingNumber(fields[2]), fields[2]);
  if (StatusFlag == kTrue) ShowSpouseDATA();
}

void FamilyEditing::PickSpouse() {
  if (mode != 3) return;
  const double typed = LeadingNumber(fields[2]);
  // A number outside the range opens the name list at 0 instead of being refused. With Esc the
  // spouse and the typed number stay as they were.
  int16_t id = typed > 0 && typed <= kMaxPersons ? static_cast<int16_t>(typed) : int16_t{0};
  SelectName(id);
  if (AnswerKey == kKeyEsc) return;
  spouse = id;
  ShowSpouseDATA();
}

void FamilyEditing::Activated() {
  OpenForWriting();
  cmdFrameEnabled = menuFrameEnabled = true;
  if (refresh) {
    ShowSpouseDATA();
    ShowMarriageDATA();
    refresh = false;
  }
  // An edit in progress stays: the window is activated again whenever a message it showed
  // closes, and a refused save must leave the typed fields open.
  if (!newRecord && mode != 3 && m > 0) CmdSetup(1);
}

int16_t FamilyEditing::EntryKind(int index) const {
  switch (index) {
    case 2: return kFieldDigits;
    case 10: case 13: return kFieldDate;
    default: return 1;
  }
}

// Keeps the text as it was on entering the field, the first stage of Restore.
void FamilyEditing::FieldFocused(int index) {
  if (index < 1 || index >= kFamilyFields) return;
  focusedField = static_cast<int16_t>(index);
  valueAtFocus = RTrim(fields[index]);
}

}  // namespace zodada
