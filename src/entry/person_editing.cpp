/*
 * Holds the state and rules for showing, editing, adding and saving one person, apart from the
 * window. NRDisplay loads a person into the shared buffer Person, into PersonCopy and into the
 * text fields; CmdSetup arranges buttons and frames for the current mode, and ButtonClicked acts
 * on the captions it set. Save runs UpdtNameREC, which checks the typed text, moves the child
 * chains and writes the record. Person and StatusFlag are shared with other code, so steps here
 * reread the record or keep the flag before relying on them. A nonzero numberBeforeAdd marks an
 * appended person that is not yet saved.
 */
#include "entry/person_editing.h"

#include <cmath>

#include "core/calendar.h"
#include "core/chain_links.h"
#include "core/config.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/masked_keys.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "core/person_texts.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/main_state.h"
#include "entry/main_window_model.h"
#include "entry/name_list.h"
#include "core/window_registry.h"

namespace zodada {

// The argument slot for windows opened by name. It is filled just before the opening, and the next
// call overwrites it.
PersonSubFormCall SubFormCall;

namespace {

// Borrowed pointer, not deleted here. It is null until a name list is installed, and its users
// test for that.
NameListSteps* installedSteps = nullptr;
PersonEditing* loadedEditing = nullptr;

constexpr int kFormWord = 2;
constexpr int kFormBit = 0x20;
constexpr int16_t kNameHeaderInUse = 256;

// Word and bit must be the pair the window itself passes to SetFormLoaded; with another pair
// UnloadKDRVForms would pass over an open window.
struct TrackedWindow {
  const char* name;
  int word, bit;
};
// The windows that may be open over the person form, in the order its closing unloads them.
constexpr TrackedWindow kSubWindows[] = {
    {"frmKDRVMsgD", 9, 2}, {"frmKDRVMsg", 9, 1},   {"frmKDRVNote", 2, 128}, {"frmKDRVRelW", 1, 1},
    {"frmKDRVSlct", 1, 16}, {"frmKDRVRCLC", 2, 8}, {"frmKDRVDCLC", 2, 16},  {"frmKDRVAdrs", 3, 4},
    {"frmKDRVMisc", 3, 16}, {"frmKDRVEvnt", 3, 8}, {"frmKDRVSpse", 2, 64},  {"frmKDRVPare", 3, 1},
    {"frmKDRVChld", 3, 2},
};

// A number typed into a field, as a person number: 0 for nothing, and kept apart from every
// valid number when it cannot be one.
int16_t PersonNumberOf(double value) {
  // The limits come before the cast because converting a double outside the range of int16_t is
  // undefined. So 12.7 becomes 12, -3 becomes 0 and a number that is too large becomes
  // kMaxPersons.
  if (value > kMaxPersons) return static_cast<int16_t>(kMaxPersons);
  if (value < 0) return 0;
  return static_cast<int16_t>(value);
}

void OpenSubForm(const char* name, const char* title) { OpenRegisteredWindow(name, title); }

bool HasOtherRecords(const PersonRecord& p) {
  return p.firstEducation != 0 || p.firstWork != 0 || p.firstMilitary != 0 || p.firstMedical != 0;
}

// A long place record holds one place and leaves the other text alone, so two calls on linked
// records can fill both. A record of another kind is read as the short form, which sets both at
// once.
void TakePlace(std::string& birth, std::string& death) {
  if (MiscBodyKind(MiscRecordHeader.type) == kMiscLongPlace) {
    std::string text = FixedText(RTrim(LongPlace.name), 41);
    if (LongPlace.placeKind == 1) birth = text;
    else if (LongPlace.placeKind == 2) death = text;
  } else {
    birth = FixedText(RTrim(ShortPlaces.place1), 41);
    death = FixedText(RTrim(ShortPlaces.place2), 41);
  }
}

}  // namespace

void InstallNameListSteps(NameListSteps* steps) { installedSteps = steps; }
NameListSteps* InstalledNameListSteps() { return installedSteps; }
PersonEditing* LoadedPersonEditing() { return loadedEditing; }
void SetLoadedPersonEditing(PersonEditing* editing) { loadedEditing = editing; }

bool PersonEditing::OpenForWriting() {
  if (!RunState.familyFilesOpen) OpenFamilyFiles("WRITE");
  return RunState.familyFilesOpen != 0;
}

// The form is marked as loaded only once the files are open, so a failed load leaves no mark
// behind.
bool PersonEditing::Load() {
  EnterProgram("KDRUPDT");
  OpenFamilyFiles("WRITE");
  if (StatusFlag != kTrue) {
    CloseFamilyFiles();
    UpdateBusy = 0;
    ShowMessage("UPDTM001");
    return false;
  }
  SetFormLoaded(kFormWord, kFormBit, true);
  fieldCopies.fill(std::string());
  mode = 0;
  currentPerson = 0;
  formHeight = kFormHeightEmpty;
  return true;
}

void PersonEditing::Unload() {
  CloseFamilyFiles();
  SetFormLoaded(kFormWord, kFormBit, false);
  UpdateBusy = 0;
}

// Mode 0 applies the current mode again, or mode 1 when there is none yet. Each call starts from
// five visible, enabled, plain buttons, so a mode states just its differences. Bold means that
// records of that kind exist.
void PersonEditing::CmdSetup(int16_t cmdOPT) {
  if (cmdOPT != 0) mode = cmdOPT;
  else if (mode == 0) mode = 1;
  for (int i = 1; i <= 5; ++i) {
    buttons[i].visible = buttons[i].enabled = true;
    buttons[i].bold = buttons[i].cancel = false;
  }
  showIsDefault = returnIsCancel = false;
  nrFrameEnabled = false;
  bridFrameEnabled = menuFrameEnabled = cmdFrameEnabled = true;
  focus = FocusTarget::Stay;
  // Only mode 3 has fields open to typing; what "Restore" acts on is taken anew there.
  if (mode != 3) {
    focusedField = 0;
    valueAtFocus.clear();
  }
  // A sub-window such as the parents window reads other people into Person. The links below decide
  // which buttons are bold or enabled, so the shown person has to be back in the buffer first.
  if (currentPerson != 0 && Person.ownNumber != currentPerson && RunState.familyFilesOpen) ReadPerson(currentPerson);
  const PersonRecord& p = Person;
  auto set = [this](int i, const char* caption, bool bold) {
    buttons[i].caption = caption;
    buttons[i].bold = bold;
  };
  switch (mode) {
    case 1: {
      const bool parents = p.father != 0 || p.mother != 0;
      set(1, "Update", false);
      set(2, "Parents", parents);
      // Parents and Children are disabled with nothing to show, while Spouse and Other merely lose
      // their bold type.
      buttons[2].enabled = parents;
      set(3, "Children", p.firstChild != 0);
      buttons[3].enabled = p.firstChild != 0;
      set(4, "Spouse", p.firstMarriage != 0);
      set(5, "Other", p.firstAddress != 0 || p.firstNote != 0 || p.firstEvent != 0 || HasOtherRecords(p));
      returnIsCancel = showIsDefault = true;
      // With no person shown the buttons are out of sight: the focus waits in the ID box.
      focus = currentPerson != 0 ? FocusTarget::Button5 : FocusTarget::IdBox;
      break;
    }
    case 2:
      set(1, "Change", false);
      set(2, "Add", false);
      set(3, "Cancel", false);
      buttons[3].cancel = true;
      buttons[4].visible = buttons[5].visible = false;
      // With these frames disabled no other person can be chosen until the user has picked Change,
      // Add or Cancel.
      bridFrameEnabled = menuFrameEnabled = false;
      break;
    case 3:
      set(1, "Save", false);
      set(2, "Cancel", false);
      set(3, "Restore", false);
      // Esc belongs to Restore in this mode, so it brings back one field and does not give up the
      // edit.
      buttons[3].cancel = true;
      buttons[4].visible = buttons[5].visible = false;
      nrFrameEnabled = true;
      bridFrameEnabled = menuFrameEnabled = false;
      // Entering the edit starts at the given name; the edit applied again as the form comes
      // back to the front (after a message, a calculator) leaves the focus where it was.
      if (cmdOPT == 3) {
        focus = FocusTarget::GivenName;
        // Gives Restore its field and value at once, without waiting for the box to report the
        // focus.
        FieldFocused(12);
      }
      break;
    case 5:
      set(1, "Res", p.firstAddress != 0);
      set(2, "Notes", p.firstNote != 0);
      set(3, "Events", p.firstEvent != 0);
      set(4, "Other", HasOtherRecords(p));
      set(5, "Main", false);
      buttons[5].cancel = true;
      break;
    case 6:
      set(1, "Educ", p.firstEducation != 0);
      set(2, "Work", p.firstWork != 0);
      set(3, "Military", p.firstMilitary != 0);
      set(4, "Medical", p.firstMedical != 0);
      set(5, "Main", false);
      buttons[5].cancel = true;
      focus = FocusTarget::Button5;
      break;
    default:
      break;
  }
}

// A person who is not in the list leaves the selection where it was.
void PersonEditing::FindListEntry(int16_t xRID) {
  NameListSteps* steps = installedSteps;
  if (steps == nullptr) return;
  for (int i = 0; i < steps->Count(); ++i) {
    if (steps->PersonAt(i) == xRID) {
      steps->Select(i);
      return;
    }
  }
}

void PersonEditing::UnloadKDRVForms() {
  for (const TrackedWindow& w : kSubWindows) {
    if (!FormIsLoaded(w.word, w.bit)) continue;
    if (std::string(w.name) == "frmKDRVMsg") {
      CloseMessageWindow();
      continue;
    }
    UnloadRegisteredWindow(w.name);
    // The notes window can refuse to close. The loop then stops with StatusFlag not true, which
    // tells the caller that windows are still open; the remaining ones are left alone.
    if (std::string(w.name) == "frmKDRVNote" && StatusFlag != kTrue) return;
  }
  StatusFlag = kTrue;
}

// Makes xRID the shown person and fills all fields from the stored record, which drops whatever
// was typed. A number of 0 or less just sounds the hook.
void PersonEditing::NRDisplay(int16_t xRID, int16_t xGL) {
  UseConfiguredDateFormat();
  if (xRID <= 0) {
    SoundHook(0);
    return;
  }
  OpenForWriting();
  ReadPerson(xRID);
  if (StatusFlag != kTrue) return;
  // Set after the read has succeeded, so a record that cannot be read leaves the former person
  // current.
  currentPerson = xRID;
  newRID = IntText(xRID);
  level = xGL;
  shownFather = Person.father;
  shownMother = Person.mother;
  PersonCopy = Person;
  BirthPlace = DeathPlace = std::string(41, ' ');
  std::string birth = BirthPlace, death = DeathPlace;
  if (Person.firstPlaceNames != 0) {
    ReadMiscRecord(Person.firstPlaceNames);
    if (StatusFlag == kTrue) {
      TakePlace(birth, death);
      // At most two long place records: the first and the one it links to.
      if (MiscBodyKind(MiscRecordHeader.type) == kMiscLongPlace && LongPlace.next != 0) {
        ReadMiscRecord(LongPlace.next);
        if (StatusFlag == kTrue && MiscBodyKind(MiscRecordHeader.type) == kMiscLongPlace) TakePlace(birth, death);
      }
    }
  }
  BirthPlace = birth;
  DeathPlace = death;
  // The Edit pair keeps the places as stored; UpdtNameREC puts them back before it parses the
  // typed ones.
  BirthPlaceEdit = BirthPlace;
  DeathPlaceEdit = DeathPlace;
  ShowNameDATA();
  CmdSetup(0);
  // Must follow ShowNameDATA: the copies have to match the displayed text, or FieldsChanged would
  // report changes nobody made.
  TakeFieldCopies();
  formHeight = kFormHeightShown;
  nrFrameEnabled = false;
  StatusFlag = kTrue;
}

// The copies are stored trimmed because the comparisons trim the field before looking at them.
void PersonEditing::TakeFieldCopies() {
  fieldCopies.fill(std::string());
  fieldCopies[2] = RTrim(fields[2]);
  for (int i = 10; i <= 26; ++i) fieldCopies[i] = RTrim(fields[i]);
}

// Rewrites the fields from the record, so that typed dates and times reappear in their normal
// form. It works from Person, the two places and the level, which must be set before the call.
void PersonEditing::ShowNameDATA() {
  const PersonRecord& p = Person;
  fields[1] = " " + IntText(currentPerson);
  fields[2] = IntText(level);
  fields[10] = RTrim(p.surname);
  fields[11] = CertaintyMark("SNU");
  fields[12] = RTrim(p.givenNames);
  fields[13] = NumericDateText(p.birthMonthDay, p.birthYear);
  fields[14] = Trim(CertaintyMark("BD"));
  fields[15] = HHMMText(p.birthTime);
  fields[16] = AgeText(p.birthMonthDay, p.birthYear, p.deathMonthDay, p.deathYear);
  fields[17] = RTrim(BirthPlace);
  fields[18] = NumericDateText(p.deathMonthDay, p.deathYear);
  fields[19] = Trim(CertaintyMark("DD"));
  fields[20] = HHMMText(p.deathTime);
  fields[21] = RTrim(DeathPlace);
  fields[22] = IntText(p.father);
  fields[23] = Trim(CertaintyMark("FID"));
  fields[24] = IntText(p.mother);
  fields[25] = Trim(CertaintyMark("MID"));
  fields[26] = RTrim(p.gender);
  shownFather = p.father;
  shownMother = p.mother;
  // The fields are now up to date, so Activated has no reason to load the person again.
  refresh = false;
}

void PersonEditing::ReadNameDATA() {
  StatusFlag = kFalse;
  UseConfiguredDateFormat();
  const int16_t code = DateFormatCode;
  // Starting from the copy preserves the members that have no field on the form, such as the links
  // to notes, events and addresses.
  Person = PersonCopy;
  Person.surname = FixedText(fields[10], 20);
  // The configured yes letter is handed on as Y; any other text is passed on as typed.
  const bool yes = YesNoLetters.size() > 1 && !RTrim(fields[11]).empty() && RTrim(fields[11]) == RTrim(YesNoLetters[1]);
  Person.flags = ApplyCertaintyMark("SNU", yes ? "Y" : Trim(fields[11]));
  Person.givenNames = FixedText(fields[12], 30);
  Person.birthMonthDay = DateTextMonthDay(fields[13], code);
  Person.birthYear = DateTextYear(fields[13], code);
  Person.certainty = ApplyCertaintyMark("BD", Trim(fields[14]));
  Person.birthTime = TimeTextToHHMM(fields[15]);
  BirthPlace = FixedText(fields[17], 41);
  Person.deathMonthDay = DateTextMonthDay(fields[18], code);
  Person.deathYear = DateTextYear(fields[18], code);
  Person.certainty = ApplyCertaintyMark("DD", Trim(fields[19]));
  Person.deathTime = TimeTextToHHMM(fields[20]);
  DeathPlace = FixedText(fields[21], 41);
  Person.gender = FixedText(fields[26], 1);
  shownFather = Person.father;
  shownMother = Person.mother;
  typedFather = LeadingNumber(fields[22]);
  Person.certainty = ApplyCertaintyMark("FID", Trim(fields[23]));
  typedMother = LeadingNumber(fields[24]);
  Person.certainty = ApplyCertaintyMark("MID", Trim(fields[25]));
  const int32_t count = PersonCount();
  // A parent number must be whole, between 0 and the number of persons, and not the person itself.
  // With 120 persons and person 7 shown, 0 and 35 pass, while 3.5, 121 and 7 do not.
  auto acceptable = [&](double typed) {
    return typed >= 0 && typed == std::floor(typed) && typed <= count && typed != currentPerson;
  };
  // A refused number leaves the old parent in Person. UpdtNameREC notices the refusal by comparing
  // the typed number with it.
  if (acceptable(typedFather)) Person.father = static_cast<int16_t>(typedFather);
  if (acceptable(typedMother)) Person.mother = static_cast<int16_t>(typedMother);
  ShowNameDATA();
}

// Compares the stored record in Person with the new one in PersonCopy, so both must be set before
// the call.
bool PersonEditing::RelinkChildren() {
  const PersonRecord& oldRecord = Person;
  // Taken before the first LinkChild call, since Person is a shared buffer.
  const int16_t oldFather = oldRecord.father, oldMother = oldRecord.mother;
  const int16_t newFather = PersonCopy.father, newMother = PersonCopy.mother;
  // A new birth date counts as a move even under the same parents: the person is taken out of
  // their chains and put in again.
  const bool dateChanged =
      oldRecord.birthYear != PersonCopy.birthYear || oldRecord.birthMonthDay != PersonCopy.birthMonthDay;
  const bool fatherMoves = oldFather != newFather || dateChanged;
  const bool motherMoves = oldMother != newMother || dateChanged;
  struct Step {
    bool due;
    const char* word;
    int16_t parent;
  };
  // If the father changes from 12 to 30 and the mother stays 15, the steps are REM 12 and ADD 30.
  // With a new birth date as well they are REM 12, REM 15, ADD 30 and ADD 15. Number 0 means no
  // parent and gives no step.
  const Step steps[] = {{oldFather > 0 && fatherMoves, "REM", oldFather},
                        {oldMother > 0 && motherMoves, "REM", oldMother},
                        {newFather > 0 && fatherMoves, "ADD", newFather},
                        {newMother > 0 && motherMoves, "ADD", newMother}};
  for (const Step& s : steps) {
    if (!s.due) continue;
    LinkChild(s.word, s.parent);
    if (StatusFlag != kTrue) return false;
  }
  return true;
}

// Saves in a fixed order: check dates and times, parse, check the parents, move the child chains,
// store the places, write the person. Nothing is written before the chains move, so a refused
// entry leaves the files as they were. fieldToCorrect names the field at fault, or stays 0 when
// the failure belongs to no field.
void PersonEditing::UpdtNameREC() {
  fieldToCorrect = 0;
  OpenForWriting();
  ReadPerson(currentPerson);
  if (StatusFlag != kTrue) {
    StatusFlag = kFalse;
    return;
  }
  // Taken from disk again, so that a link changed since the person was displayed is carried into
  // the save.
  PersonCopy = Person;
  BirthPlace = BirthPlaceEdit;
  DeathPlace = DeathPlaceEdit;
  // A date or time that cannot exist is refused before anything is parsed.
  UseConfiguredDateFormat();
  for (int i : {13, 15, 18, 20}) {
    const bool date = i == 13 || i == 18;
    if (date ? CheckDateText(fields[i], DateFormatCode) : CheckTimeText(fields[i])) continue;
    fieldToCorrect = static_cast<int16_t>(i);
    StatusFlag = kFalse;
    return;
  }
  // ReadNameDATA ends by rewriting the fields, so the typed text is kept for the case that a
  // parent number is refused.
  const std::array<std::string, kPersonFields> typed = fields;
  ReadNameDATA();
  // The same number for both parents is refused too, with field 24 to correct: 40 and 40 fail here
  // although each passes alone. Two zeros are accepted.
  if (typedFather != Person.father || typedMother != Person.mother || (typedFather > 0 && typedFather == typedMother)) {
    ShowMessage("UPDTM003");
    fields = typed;  // the numbers as typed, to be corrected
    fieldToCorrect = typedFather != Person.father ? int16_t{22} : int16_t{24};
    StatusFlag = kFalse;
    return;
  }
  PersonCopy = Person;
  PersonCopy.father = static_cast<int16_t>(typedFather);
  PersonCopy.mother = static_cast<int16_t>(typedMother);
  // Brings the stored record back into Person, which RelinkChildren needs as the old side of its
  // comparison.
  ReadPerson(currentPerson);
  if (StatusFlag != kTrue) {
    StatusFlag = kFalse;
    return;
  }
  shownFather = Person.father;
  shownMother = Person.mother;
  // A child chain that could not be relinked stops the save: the stored person keeps what
  // the chains say of it.
  if (!RelinkChildren()) {
    ShowMessage("UPDTM004");
    StatusFlag = kFalse;
    return;
  }
  StatusFlag = kTrue;
  int16_t first = PersonCopy.firstPlaceNames;
  SavePlaceNames(first, 1, currentPerson);
  // Kept aside because WritePerson sets the flag anew.
  const bool placesStored = StatusFlag == kTrue;
  // The chains now describe the new record, so it is written even when its places could not
  // be stored; its place link then names what is left on disk.
  PersonCopy.firstPlaceNames = first;
  Person = PersonCopy;
  WritePerson();
  const bool written = StatusFlag == kTrue;
  ShowNameDATA();
  if (written) numberBeforeAdd = 0;  // the added person is stored: nothing is left to give up
  if (!placesStored) {
    ShowMessage("UPDTM005");
    fieldToCorrect = 17;
  }
  StatusFlag = written && placesStored ? kTrue : kFalse;
}

void PersonEditing::Save() {
  UpdtNameREC();
  // CmdSetup may read a record and change the flag, and QueryUnload decides by it whether the form
  // may close.
  const int16_t saved = StatusFlag;
  if (saved == kTrue) {
    CmdSetup(1);
  } else if (fieldToCorrect > 0) {
    FieldFocused(fieldToCorrect);
    focus = FocusTarget::Field;
  }
  StatusFlag = saved;
}

void PersonEditing::NewNameRec() {
  OpenForWriting();
  AppendPerson();
  if (StatusFlag != kTrue) {
    StatusFlag = kFalse;
    return;
  }
  // 0 already means that no add is pending, so -1 stands for an add made while no person was
  // shown. Abandon turns it back into 0.
  numberBeforeAdd = currentPerson != 0 ? currentPerson : int16_t{-1};
  // The new record is the last one, so its number equals the new count: after 120 persons it is
  // 121.
  currentPerson = static_cast<int16_t>(PersonCount());
  level = 0;
  PersonCopy = Person;
  BirthPlace = DeathPlace = BirthPlaceEdit = DeathPlaceEdit = std::string(41, ' ');
  newRID = IntText(currentPerson);
  ShowNameDATA();
  // "Restore" on the new person brings back its own blank fields, never those of the person
  // shown before.
  TakeFieldCopies();
  formHeight = kFormHeightShown;
  CmdSetup(3);
  ShowPersonCount(PersonCount());
  StatusFlag = kTrue;
}

// Gives up the edit. An added person is taken off the file again and the one shown before returns;
// otherwise the current person is reloaded and the typed text is lost.
void PersonEditing::Abandon() {
  OpenForWriting();
  if (numberBeforeAdd != 0) {
    // Lowering the count can remove nothing but the last record, so this is done just when the
    // added person is still the last: with 121 persons and 121 shown, the count goes back to 120.
    if (RunState.familyFilesOpen && currentPerson == PersonCount() && currentPerson > 0) {
      NameHeaderBuffer.recordCount = ToRecordNumber(PersonCount() - 1, 1);
      NameHeaderBuffer.flags = static_cast<int16_t>(NameHeaderBuffer.flags | kNameHeaderInUse);
      FilesChanged = kTrue;
      ShowPersonCount(PersonCount());
    }
    currentPerson = numberBeforeAdd < 0 ? int16_t{0} : numberBeforeAdd;
    numberBeforeAdd = 0;
  }
  if (currentPerson <= 0) {
    newRID.clear();  // the number given up names no person
    formHeight = kFormHeightEmpty;
    return;
  }
  NRDisplay(currentPerson, 0);
}

// Goes back to the text displayed when the person was loaded. StatusFlag tells whether there was
// anything to bring back.
void PersonEditing::RestoreField(int16_t FldNum) {
  if (FldNum < 1 || FldNum >= kPersonFields) return;
  if (RTrim(fields[FldNum]) != fieldCopies[FldNum]) {
    fields[FldNum] = fieldCopies[FldNum];
    StatusFlag = kTrue;
  } else {
    StatusFlag = kFalse;
  }
}

// Works in two stages. If a field loaded as A was changed to B, left, entered again and changed to
// C, the first Restore gives B, the text at focus, and the second gives A, the loaded text.
void PersonEditing::Restore() {
  if (focusedField < 1 || focusedField >= kPersonFields) return;
  if (RTrim(fields[focusedField]) != valueAtFocus) fields[focusedField] = valueAtFocus;
  else RestoreField(focusedField);
  focus = FocusTarget::Field;
}

void PersonEditing::ButtonClicked(int index) {
  if (index < 1 || index > 5) return;
  // The caption decides and not the index, because one button has different meanings in different
  // modes. A caption changed in CmdSetup must be changed here too.
  const std::string caption = buttons[index].caption;
  const PersonRecord& p = Person;
  // Fills the slot afresh, so nothing from an earlier window is left in it. Owner and person are
  // the same because these records hang directly on the person.
  auto call = [this](int16_t first, int16_t kind = 0) {
    SubFormCall = PersonSubFormCall{};
    SubFormCall.first = first;
    SubFormCall.ownerKind = kOwnerPerson;
    SubFormCall.person = currentPerson;
    SubFormCall.owner = currentPerson;
    SubFormCall.level = level;
    SubFormCall.father = shownFather;
    SubFormCall.mother = shownMother;
    SubFormCall.kind = kind;
  };
  if (caption == "Update") {
    CmdSetup(2);
  } else if (caption == "Change") {
    // Editing a stored person is no add; with 0 here Cancel cannot take a record off the file.
    numberBeforeAdd = 0;
    CmdSetup(3);
  } else if (caption == "Add") {
    NewNameRec();
    if (StatusFlag != kTrue) CmdSetup(1);
  } else if (caption == "Cancel") {
    // Cancel is button 2 in the edit, where there is something to give up, and button 3 in the
    // choice between Change and Add, where there is not.
    if (index == 2) Abandon();
    CmdSetup(1);
  } else if (caption == "Save") {
    Save();
  } else if (caption == "Restore") {
    Restore();
  } else if (caption == "Other") {
    // Button 5 of the main set leads to mode 5, and button 4 of that set, with the same caption,
    // leads on to mode 6.
    CmdSetup(index == 5 ? 5 : 6);
  } else if (caption == "Main") {
    CmdSetup(1);
  } else if (caption == "Parents") {
    call(0);
    OpenSubForm("frmKDRVPare.ViewPARENTS", "The parents window");
    // Makes Activated reload the person when the form comes back to the front, since Person may
    // have been overwritten meanwhile.
    refresh = true;
  } else if (caption == "Spouse") {
    call(p.firstMarriage);
    OpenSubForm("frmKDRVSpse.ViewMARRIAGES", "The family record window");
    refresh = true;
  } else if (caption == "Children") {
    call(0);
    OpenSubForm("frmKDRVChld.ShowCHILDREN", "The children window");
  } else if (caption == "Res") {
    call(p.firstAddress);
    OpenSubForm("frmKDRVAdrs.ViewADDRESS", "The address window");
  } else if (caption == "Notes") {
    call(p.firstNote);
    OpenSubForm("frmKDRVNote.ViewCOMMENTS", "The notes window");
  } else if (caption == "Events") {
    call(p.firstEvent);
    OpenSubForm("frmKDRVEvnt.ViewEVENTS", "The event window");
  } else if (caption == "Educ" || caption == "Work" || caption == "Military" || caption == "Medical") {
    const bool educ = caption == "Educ", work = caption == "Work", military = caption == "Military";
    const int16_t first = educ ? p.firstEducation : work ? p.firstWork : military ? p.firstMilitary : p.firstMedical;
    // The kind number has to match what ViewMiscRec expects, 7 for education to 10 for medical.
    call(first, educ ? 7 : work ? 8 : military ? 9 : 10);
    OpenSubForm("frmKDRVMisc.ViewMiscRec", "The other records window");
  }
}

void PersonEditing::MenuClicked(int index) {
  switch (index) {
    case 1:
      NewNameRec();
      if (StatusFlag != kTrue) CmdSetup(1);
      break;
    case 2:
      OpenSubForm("frmKDRVSlct", "The selection window");
      // An unregistered window cannot open, so the frames stay enabled in that case.
      if (WindowRegistered("frmKDRVSlct")) cmdFrameEnabled = menuFrameEnabled = bridFrameEnabled = false;
      break;
    case 3:
      SubFormCall = PersonSubFormCall{};
      SubFormCall.person = currentPerson;
      OpenSubForm("frmKDRVRCLC.RelCALC", "The relationship calculator");
      if (WindowRegistered("frmKDRVRCLC.RelCALC")) cmdFrameEnabled = menuFrameEnabled = bridFrameEnabled = false;
      break;
    case 4:
      OpenSubForm("frmKDRVDCLC", "The date calculator");
      refresh = true;
      break;
    default:
      break;
  }
}

void PersonEditing::ShowClicked(const std::string& text) {
  const double n = LeadingNumber(text);
  // Tested on the double, before the cast to 16 bits could change the number.
  if (n > kMaxPersons) {
    SetMessageVariable(Trim(text));
    ShowMessage("XXXXM050");
    return;
  }
  NRDisplay(n <= 0 ? int16_t{0} : static_cast<int16_t>(n), 0);
}

// SelectName replaces id with the chosen person. Esc leaves the form as it was.
void PersonEditing::PickPerson(const std::string& text) {
  int16_t id = PersonNumberOf(LeadingNumber(text));
  SelectName(id);
  if (AnswerKey == kKeyEsc) return;
  level = 0;
  if (id > 0) NRDisplay(id, 0);
}

// Just puts the chosen number into the field; UpdtNameREC checks it when the person is saved.
void PersonEditing::PickParent(int field) {
  if (field != 22 && field != 24) return;
  int16_t id = PersonNumberOf(LeadingNumber(fields[field]));
  if (field == 22) OpenForWriting();
  SelectName(id);
  if (AnswerKey == kKeyEsc) return;
  fields[field] = IntText(id);
}

void PersonEditing::StepTo(int16_t target) {
  if (target <= 0) return;
  level = 0;
  NRDisplay(target, 0);
}

// With a name list installed the step follows the order of the list and stops at its first entry.
// Without one it goes by person number, and from person 1 StepTo ignores the resulting 0.
void PersonEditing::Previous() {
  NameListSteps* steps = installedSteps;
  if (steps != nullptr && steps->Count() > 0) {
    FindListEntry(currentPerson);
    const int selected = steps->Selected();
    if (selected > 0) {
      steps->Select(selected - 1);
      StepTo(steps->PersonAt(selected - 1));
    }
    return;
  }
  if (currentPerson > 0) StepTo(static_cast<int16_t>(currentPerson - 1));
}

// The counterpart of Previous, stopping at the last list entry or, without a list, at the highest
// person number.
void PersonEditing::Next() {
  NameListSteps* steps = installedSteps;
  if (steps != nullptr && steps->Count() > 0) {
    FindListEntry(currentPerson);
    const int selected = steps->Selected();
    if (selected < steps->Count() - 1) {
      steps->Select(selected + 1);
      StepTo(steps->PersonAt(selected + 1));
    }
    return;
  }
  if (currentPerson < PersonCount()) StepTo(static_cast<int16_t>(currentPerson + 1));
}

// The files are opened first because another window may have closed them, as the notes form does
// after a save. CmdSetup(0) then enables the frames that a menu choice had disabled.
void PersonEditing::Activated() {
  OpenForWriting();
  if (refresh) NRDisplay(currentPerson, 0);
  CmdSetup(0);
}

// Field 16, the age, is left out because it is computed from the dates and not typed.
bool PersonEditing::FieldsChanged() const {
  for (int i = 10; i <= 26; ++i)
    if (i != 16 && RTrim(fields[i]) != fieldCopies[i]) return true;
  return false;
}

// False keeps the form open. Yes closes it only when the save succeeded, no gives the changes up,
// and any other answer cancels the closing. Outside the edit mode there is nothing to ask.
bool PersonEditing::QueryUnload() {
  if (mode != 3) return true;
  if (FieldsChanged()) {
    ShowMessage("UPDTM006");
    if (AnswerIsYes()) {
      Save();
      return StatusFlag == kTrue;
    }
    if (!AnswerIsNo()) return false;
  }
  Abandon();
  CmdSetup(1);
  return true;
}

// The date and time fields listed here are the four that UpdtNameREC checks, so a change to one
// list belongs in the other.
int16_t PersonEditing::EntryKind(int index) const {
  switch (index) {
    case 11: case 26: return kFieldLetters;
    case 13: case 18: return kFieldDate;
    case 15: case 20: return kFieldTime;
    case 22: case 24: return kFieldDigits;
    default: return 1;
  }
}

// Must run before the user types, since the text taken here is what the first Restore brings back.
void PersonEditing::FieldFocused(int index) {
  if (index < 1 || index >= kPersonFields) return;
  focusedField = static_cast<int16_t>(index);
  valueAtFocus = RTrim(fields[index]);
}

// Forgets the borrowed pointers without deleting what they point to.
void ResetPersonEditing() {
  SubFormCall = PersonSubFormCall{};
  installedSteps = nullptr;
  loadedEditing = nullptr;
}

}  // namespace zodada
