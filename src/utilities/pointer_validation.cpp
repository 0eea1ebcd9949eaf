/*
 * Follows the links of the selected persons' records, notes which owner reached each record first,
 * reports what does not agree and, after a yes, repairs it. PersonPass walks children, places,
 * notes, addresses, marriages and other records, leaving claims and parent marks behind. With
 * everybody selected, later passes use these to find broken parent links, check the free chains
 * and collect records nobody reached. Misc-record claims lie in a work file on channel 6, address
 * claims in memory. Reads fill shared buffers, so a walk copies what it needs before starting
 * another; Esc or a failed write ends the run through Stopped.
 */
#include "utilities/pointer_validation.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/run_error.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/family_setups.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "platform/clock.h"
#include "reporting/page_layer.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "reporting/utility_runner.h"
#include "core/selection.h"
#include "utilities/file_validation.h"

namespace zodada {

namespace {

constexpr int kClaimChannel = 6;
constexpr int kMiscChannel = 3;
// Marks a record met on a free chain. It differs from the claims given to owned records, which is
// how the rebuilding passes tell the two apart.
constexpr int16_t kFreeClaim = 129;

// Claims: which owner met a record first.
constexpr int16_t kClaimPlaces = 1089, kClaimLongPlace = 3137, kClaimPersonNote = 1345,
                  kClaimAddressNote = 1297, kClaimRecordNote = 1313, kClaimMarriage = 832,
                  kClaimMarriagePlace = 1057, kClaimPersonAddress = 577, kClaimRecordAddress = 545;

// The character form of a code 1 to 14 that older files hold in type, status and owner bytes.
uint8_t CharacterForm(int code) {
  // The literal is split in two because a 7 straight after \x0b would be read as part of the
  // hexadecimal escape. A code outside 1 to 14 gives 0.
  static const char forms[] = "12345\x0b" "789ABCDE";
  return code >= 1 && code <= 14 ? static_cast<uint8_t>(forms[code - 1]) : 0;
}

// A byte that holds `code` or its character form: the code is put in its place.
bool TakeCode(uint8_t& byte, int code, bool& changed) {
  // `changed` is only ever set, so one flag can gather several calls. For code 3, a byte '3'
  // becomes 3 and the answer is true; a byte 7 stays as it is and the answer is false.
  if (byte != code && byte == CharacterForm(code)) {
    byte = static_cast<uint8_t>(code);
    changed = true;
  }
  return byte == code;
}

// Links to misc and address records must pass through here before they are compared with M or A:
// the field is a signed 16-bit number, while a file may hold more than 32,767 records. Messages
// use it too, to show the real number.
int32_t Unsigned(int16_t stored) { return FromStoredRecord(stored); }

// Sets the number that a message shows as [NVAR1], [NVAR2] and so on; it must be called before the
// error line that uses it.
void Var(int which, int32_t value) { SetMessageNumber(which, value); }

// The other-record header of misc-info record r as its bytes hold it, whatever its type: the
// next link of a free record.
OtherRecordHeader RawOtherHeader(int32_t r) {
  // Positions count from 1 and one record's length lies before record 1, so record r starts at r *
  // kMiscSize + 1.
  return DecodeOtherHeader(ViewBytes(kMiscChannel, static_cast<int64_t>(r) * kMiscSize + 1, kMiscSize));
}

// A failed request of the claim file: said with the file's name, and StatusFlag 0.
void ClaimFileError(const RunError& e) {
  SetMessageFileName(ClaimFilePath());
  ShowErrorMessage("VLDTM028", e.number(), 0);
  StatusFlag = kFalse;
}

// The requests "GET" and "PUT" of AccessClaimFile, made once or twice for every record a walk
// meets: called straight, without the request's word.
void GetClaim(int32_t n, int16_t& value) {
  StatusFlag = kTrue;
  try {
    // Two bytes for each record, counted from 1: record 5 lies at bytes 9 and 10.
    value = GetInt16(ViewBytes(kClaimChannel, 2 * static_cast<int64_t>(n - 1) + 1, 2), 1);
  } catch (const RunError& e) {
    ClaimFileError(e);
  }
}

void PutClaim(int32_t n, int16_t value) {
  StatusFlag = kTrue;
  try {
    // Low byte first, the order in which GetInt16 has to find it again.
    const char bytes[2] = {static_cast<char>(value & 255), static_cast<char>((value >> 8) & 255)};
    PutBytes(kClaimChannel, 2 * static_cast<int64_t>(n - 1) + 1, std::string_view(bytes, 2));
  } catch (const RunError& e) {
    ClaimFileError(e);
  }
}

// The state of one check from the first question to the closing of the files. PointerValidation
// makes a new one each time, so marks, claims and the stop flag start empty.
class PointerRun {
 public:
  void Run();

 private:
  // The numbers of persons, addresses and misc-info records, taken once the files are open; each
  // link is measured against one of them.
  int32_t P = 0, A = 0, M = 0;
  // Only when every person is walked can a record without a claim be called unreferenced, so the
  // passes after PersonPass depend on this.
  bool allSelected = false;
  bool repair = false;
  bool failed = false;    // a repair could not be written: the run stops
  bool checkDead = false;
  int32_t ageLimit = 9999;
  int32_t currentYear = 0;
  int16_t k = 0;          // the person under examination (stored form, persons are below 32768)
  int32_t examined = 0;
  // A personMarks entry has four bits: 1 the person names a father, 2 was met on the father's
  // child chain, 4 names a mother, 8 was met on the mother's chain. Entry 0 of both vectors is
  // unused, and addressClaims is indexed by the real address number, not the stored one.
  std::vector<int16_t> personMarks, addressClaims;
  // Indexed by owner or record kind, 1 to 10; Checks loads the words from the report texts.
  std::string recordKindWords[11];

  bool Stopped() const { return AnswerKey == kKeyEsc || failed; }
  std::string kindWord;   // [MVAR] of the walk's error lines: the owner's kind
  // The kind word is handed over with every line, so a walk has to set kindWord before its first
  // error, or the word of an earlier walk appears.
  void Error(int16_t kind, int16_t number) {
    SetMessageVariable(kindWord);
    PointerErrorLine(kind, number);
  }

  // Writes that fail stop the run: the engine has shown why.
  void Written() {
    // Called straight after each write, while StatusFlag still belongs to it. Esc is set as well,
    // so that code looking only at AnswerKey stops too.
    if (StatusFlag != kTrue) {
      failed = true;
      AnswerKey = kKeyEsc;
    }
  }
  void PutPerson() { WritePerson(); Written(); }
  void PutAddress() { WriteAddress(); Written(); }
  void PutMisc() { WriteMiscRecord(); Written(); }

  int16_t Claim(int32_t r) {
    int16_t value = 0;
    GetClaim(r, value);
    return value;
  }
  void SetClaim(int32_t r, int16_t value) { PutClaim(r, value); }

  // The claims of the place walk under way: a cut that leaves its records reached from nothing
  // gives them back, so that the rebuild of the free chain frees them in the same run.
  std::vector<std::pair<int32_t, int16_t>> walkClaims;
  void ClaimForWalk(int32_t r, int16_t value) {
    // The old value is kept with the record number before the new claim goes in.
    walkClaims.emplace_back(r, Claim(r));
    SetClaim(r, value);
  }
  void GiveBackWalk() {
    // Undone from the last to the first, so that a record claimed twice in one walk would end with
    // its earliest value.
    for (auto it = walkClaims.rbegin(); it != walkClaims.rend(); ++it) SetClaim(it->first, it->second);
    walkClaims.clear();
  }
  void EventPlace(int16_t event, int32_t place);

  void PersonPass();
  void CheckPersonRecord();
  bool PresumeDead(PersonRecord& p);
  void ChildChain(int16_t firstChild);
  void CutChild(int16_t previous);
  void PlaceNames(int16_t first);
  void Notes(int16_t first, uint8_t ownerKind, int16_t owner);
  void ClearOwnerLink(uint8_t ownerKind, int16_t owner, bool note);
  void Addresses(int16_t first, uint8_t ownerKind, int16_t owner);
  void Marriages(int16_t first);
  bool MarriagePlaces(int16_t marriage, int16_t first);
  void OtherRecords(const std::array<int16_t, 5>& firsts);
  void ParentLinks();
  void AddressFreeChain();
  void UnreferencedAddresses();
  void MiscFreeChain();
  void UnreferencedMisc();
  void MarkHeader(DataFileHeader& header);
  void Checks();
  void Totals();
  void Close();
};

void PointerRun::MarkHeader(DataFileHeader& header) {
  // Sets bit 256 and leaves the other flags alone. The header is changed in memory only; this
  // method writes nothing to the file.
  header.flags = static_cast<int16_t>(header.flags | 256);
  FilesChanged = kTrue;
}

// A person born longer ago than the age limit with no death date is presumed dead: death year
// 9999.
bool PointerRun::PresumeDead(PersonRecord& p) {
  // The age must be above the limit: with a limit of 110 and the current year 2024, a birth in
  // 1910 (114) is presumed dead and one in 1914 (110) is not. Any part of a death date, or an
  // unknown birth year, ends the test. The record is changed in the buffer, and writing it is left
  // to the caller.
  if (!checkDead || p.birthYear == 0 || p.deathYear != 0 || p.deathMonthDay != 0 ||
      currentYear - p.birthYear <= ageLimit)
    return false;
  Var(1, currentYear - p.birthYear);
  Error(kKindPerson, 12);
  p.deathYear = 9999;
  return true;
}

// Tests the record in Person field by field and corrects the buffer as it goes, in a run without
// repair too, so that later tests see the corrected values. One write at the end stores all the
// corrections, and only when repairing.
void PointerRun::CheckPersonRecord() {
  bool changed = false;
  PersonRecord& p = Person;
  if (!TakeCode(p.status, 1, changed)) {
    Var(1, p.status);
    Error(kKindPerson, 1);
    p.status = 1;
    changed = true;
  }
  if (StoredOwnNumber != k) {
    Var(1, Unsigned(StoredOwnNumber));
    Error(kKindPerson, 2);
    changed = true;  // the read put k in its place
  }
  if (PresumeDead(p)) changed = true;
  // Person numbers stay below 32768, so these links are compared as they are stored. 0 means no
  // link and passes.
  auto range = [&](int16_t& field, int16_t number) {
    if (field < 0 || field > P) {
      Var(1, field);
      Error(kKindPerson, number);
      field = 0;
      changed = true;
    }
  };
  range(p.mother, 3);
  range(p.father, 4);
  range(p.firstChild, 5);
  range(p.nextChildOfFather, 6);
  range(p.nextChildOfMother, 7);
  // Runs after the range tests on purpose: father 900 in a file of 500 persons has just become 0,
  // so a next-child link that hung on him is reported and cleared here as well.
  if (p.father == 0 && p.nextChildOfFather > 0) {
    Var(1, p.nextChildOfFather);
    Error(kKindPerson, 8);
    p.nextChildOfFather = 0;
    changed = true;
  }
  if (p.mother == 0 && p.nextChildOfMother > 0) {
    Var(1, p.nextChildOfMother);
    Error(kKindPerson, 9);
    p.nextChildOfMother = 0;
    changed = true;
  }
  if (Unsigned(p.firstMarriage) > M) {
    Var(1, Unsigned(p.firstMarriage));
    Error(kKindPerson, 10);
    p.firstMarriage = 0;
    changed = true;
  }
  // Zero bytes in the given names become blanks one by one, but a surname is blanked from its
  // first zero byte to its end. The names are changed only when repairing.
  const bool givenZero = p.givenNames.find('\0') != std::string::npos;
  const size_t surnameZero = p.surname.find('\0');
  if (givenZero || surnameZero != std::string::npos) {
    Error(kKindPerson, 70);
    if (repair) {
      for (char& c : p.givenNames) if (c == '\0') c = ' ';
      if (surnameZero != std::string::npos) std::fill(p.surname.begin() + static_cast<std::ptrdiff_t>(surnameZero), p.surname.end(), ' ');
      changed = true;
    }
  }
  if (repair && changed && !Stopped()) PutPerson();
}

// Ends k's child chain behind `previous`, or at k's own first-child link when no child has been
// accepted yet. It leaves another record in Person, so the walk must end after it.
void PointerRun::CutChild(int16_t previous) {
  if (!repair || failed) return;
  if (previous != 0) {
    ReadPerson(previous);
    // Both links are tested, as k may be entered as both parents of the same child.
    if (Person.mother == k) Person.nextChildOfMother = 0;
    if (Person.father == k) Person.nextChildOfFather = 0;
  } else {
    ReadPerson(k);
    Person.firstChild = 0;
  }
  PutPerson();
}

// Follows the children of person k. Which next link counts depends on the child: the father's when
// k is its father, the mother's when k is its mother, and a child with k as neither ends the
// chain.
void PointerRun::ChildChain(int16_t firstChild) {
  int32_t count = 0;
  int16_t previous = 0;
  // The function is handed one link at a time and returns the next one, or nullopt to end the
  // walk.
  WalkChain(firstChild, P, [&](int32_t link) -> std::optional<int32_t> {
    if (Stopped()) return std::nullopt;
    if (link < 0 || link > P) {
      Var(1, count);
      Var(2, previous);
      Error(kKindPerson, 14);
      CutChild(previous);
      return std::nullopt;
    }
    const int16_t child = static_cast<int16_t>(link);
    ReadPerson(child);
    ++count;
    int16_t next = 0;
    int16_t mark = 0;
    if (Person.father == k) {
      next = Person.nextChildOfFather;
      mark = 2;
    } else if (Person.mother == k) {
      next = Person.nextChildOfMother;
      mark = 8;
    } else {
      Var(1, count);
      Var(2, child);
      Var(3, Person.mother);
      Var(4, Person.father);
      Var(5, previous);
      Error(kKindPerson, 15);
      CutChild(previous);
      return std::nullopt;
    }
    // Set before the loop test below, so that a cut there clears the link of this child, the one
    // that closes the loop.
    previous = child;
    personMarks[static_cast<size_t>(child)] |= mark;
    // A next child already marked for the same parent would lead round again: in 5, 7, 5 the test
    // strikes at 7, whose link is cleared, and both children stay on the chain.
    if (next >= 1 && next <= P && (personMarks[static_cast<size_t>(next)] & mark)) {
      Var(1, count);
      Var(2, child);
      Error(kKindPerson, 16);
      CutChild(previous);
      return std::nullopt;
    }
    return next;
  }, "");
}

// Checks the place records of person k. The person's link is the only one that is cut, so an error
// further along drops the whole chain, and the records claimed before it get their old claims
// back.
void PointerRun::PlaceNames(int16_t first) {
  walkClaims.clear();
  auto cut = [&] {
    GiveBackWalk();
    if (!repair || failed) return;
    ReadPerson(k);
    Person.firstPlaceNames = 0;
    PutPerson();
  };
  WalkChain(Unsigned(first), M + 1, [&](int32_t r) -> std::optional<int32_t> {
    if (Stopped()) return std::nullopt;
    Var(1, r);
    if (r > M) {
      Error(kKindPerson, 19);
      cut();
      return std::nullopt;
    }
    // The claim may be another owner's or one made earlier in this same walk, so this test catches
    // shared records and loops alike.
    if (int16_t claim = Claim(r); claim != 0) {
      Var(2, claim);
      Error(kKindDuplicate, 20);
      cut();
      return std::nullopt;
    }
    const int16_t link = ToStoredRecord(r);
    ReadMiscRecord(link);
    bool changed = false;
    uint8_t& type = MiscRecordHeader.type;
    // The result is not needed: the call only turns the character form into the code, and a long
    // place is just as good a type here.
    TakeCode(type, kMiscPlaces, changed);
    if (type != kMiscPlaces && type != kMiscLongPlace) {
      Var(2, type);
      Error(kKindOther, 21);
      cut();
      return std::nullopt;
    }
    // The record itself is usable; marking it changed is enough to have it written back when
    // repairing.
    if (StoredOwnNumber != link) {
      Var(2, Unsigned(StoredOwnNumber));
      Error(kKindOther, 23);
      changed = true;
    }
    const bool longPlace = type == kMiscLongPlace;
    const int16_t owner = longPlace ? LongPlace.owner : ShortPlaces.owner;
    // A record that names another owner is left as it is; only this person's way to it is cut.
    if (owner != k) {
      Var(2, Unsigned(owner));
      Error(kKindOther, 22);
      cut();
      return std::nullopt;
    }
    uint8_t& ownerKind = longPlace ? LongPlace.ownerKind : ShortPlaces.pairKind;
    if (!TakeCode(ownerKind, kOwnerPerson, changed)) {
      Var(2, ownerKind);
      Error(kKindOther, 24);
      ownerKind = kOwnerPerson;
      changed = true;
    }
    // Written while the buffers still hold this record, and before the claim, so that a failed
    // write ends the walk first.
    if (repair && changed) PutMisc();
    if (Stopped()) return std::nullopt;
    ClaimForWalk(r, longPlace ? kClaimLongPlace : kClaimPlaces);
    // Only long places are chained; a short place record ends the walk.
    return longPlace ? Unsigned(LongPlace.next) : 0;
  }, "");
  walkClaims.clear();
}

// The owner's link to its first note or first address becomes 0.
void PointerRun::ClearOwnerLink(uint8_t ownerKind, int16_t owner, bool note) {
  // Used when a note or address chain is bad at its very first record. `note` chooses which of the
  // owner's two links is cleared, and an address owner has only a note link.
  if (!repair || failed) return;
  if (ownerKind == kOwnerPerson) {
    ReadPerson(k);
    (note ? Person.firstNote : Person.firstAddress) = 0;
    PutPerson();
  } else if (ownerKind == kOwnerAddress) {
    ReadAddress(owner);
    AddressIndex.firstNote = 0;
    PutAddress();
  } else {
    ReadMiscRecord(owner);
    // The record's type decides which buffer holds its links: a marriage and an event have their
    // own layouts, and the other kinds share MiscHeader.
    const uint8_t body = MiscBodyKind(MiscRecordHeader.type);
    if (body == kMiscMarriage) (note ? Marriage.firstNote : Marriage.firstAddress) = 0;
    else if (body == kMiscEvent) EventRec.firstNote = 0;
    else (note ? MiscHeader.firstNote : MiscHeader.firstAddress) = 0;
    PutMisc();
  }
}

// Checks a note chain for its types, owners, back links and the number of lines kept in its first
// record. `lastGood` is the last record accepted, the place where a cut ends the chain; while it
// is 0, the owner's own link is cleared instead.
void PointerRun::Notes(int16_t first, uint8_t o, int16_t w) {
  int32_t count = 0;
  int16_t expectedPrevious = 0, lastGood = 0, firstLine = 0, storedCount = 0;
  const int16_t claimValue = o == kOwnerPerson ? kClaimPersonNote : o == kOwnerAddress ? kClaimAddressNote : kClaimRecordNote;
  auto cut = [&] {
    // The bad record was already counted. If the fourth of four lines is bad, count goes from 4 to
    // 3, the third line's next link becomes 0, and the stored 4 is then reported and replaced by 3
    // below.
    --count;
    if (!repair || failed) return;
    if (lastGood == 0) {
      ClearOwnerLink(o, w, true);
      return;
    }
    ReadMiscRecord(lastGood);
    NoteRec.next = 0;
    PutMisc();
  };
  WalkChain(Unsigned(first), M + 1, [&](int32_t r) -> std::optional<int32_t> {
    if (Stopped()) return std::nullopt;
    kindWord = recordKindWords[o];
    ++count;
    Var(1, count);
    Var(2, o);
    if (r > M) {
      Var(3, r);
      Error(kKindNote, 49);
      cut();
      return std::nullopt;
    }
    const int16_t link = ToStoredRecord(r);
    ReadMiscRecord(link);
    if (count == 1) {
      storedCount = NoteRec.lineNumber;
      firstLine = link;
    }
    if (int16_t claim = Claim(r); claim != 0) {
      Var(3, claim);
      Error(kKindDuplicate, 50);
      cut();
      return std::nullopt;
    }
    bool changed = false;
    if (!TakeCode(MiscRecordHeader.type, kMiscNote, changed)) {
      Var(3, MiscRecordHeader.type);
      Error(kKindNote, 51);
      cut();
      return std::nullopt;
    }
    if (count == 1) storedCount = NoteRec.lineNumber;
    if (StoredOwnNumber != link) {
      Var(3, r);
      Var(4, Unsigned(StoredOwnNumber));
      Error(kKindNote, 52);
      changed = true;
    }
    if (!TakeCode(NoteRec.ownerKind, o, changed)) {
      Var(3, NoteRec.ownerKind);
      Error(kKindNote, 53);
      NoteRec.ownerKind = o;
      changed = true;
    }
    if (NoteRec.owner != w) {
      Var(3, Unsigned(w));
      Var(4, Unsigned(NoteRec.owner));
      Error(kKindNote, 54);
      cut();
      return std::nullopt;
    }
    // A wrong back link does not break the way forward, so it is put right and the walk goes on.
    if (NoteRec.previous != expectedPrevious) {
      Var(3, Unsigned(NoteRec.previous));
      Var(4, Unsigned(expectedPrevious));
      Error(kKindNote, 55);
      NoteRec.previous = expectedPrevious;
      changed = true;
    }
    // Taken before the write, so that the next step does not depend on what the write leaves in
    // the buffer.
    const int16_t next = NoteRec.next;
    if (repair && changed) PutMisc();
    if (Stopped()) return std::nullopt;
    SetClaim(r, claimValue);
    expectedPrevious = lastGood = link;
    return Unsigned(next);
  }, "");
  // With no line accepted there is no first record left to hold a count, so nothing is compared.
  if (Stopped() || count < 1 || count == storedCount) return;
  kindWord = recordKindWords[o];
  Var(3, storedCount);
  Var(4, count);
  Error(kKindNote, 56);
  if (!repair || failed) return;
  ReadMiscRecord(firstLine);
  // The number of lines lives in the first record's lineNumber, which is why firstLine was
  // remembered.
  NoteRec.lineNumber = static_cast<int16_t>(count);
  PutMisc();
}

// Checks an address chain of a person, a marriage or another record, and the notes of each address
// on it. Status, own number and owner kind are put right in place; a wrong owner, a claimed record
// or a link outside the file ends the chain behind `previous`.
void PointerRun::Addresses(int16_t first, uint8_t o, int16_t w) {
  int32_t count = 0;
  int16_t previous = 0;
  auto cut = [&] {
    if (!repair || failed) return;
    if (previous == 0) {
      ClearOwnerLink(o, w, false);
      return;
    }
    ReadAddress(previous);
    AddressIndex.next = 0;
    PutAddress();
  };
  // Address links are taken as stored record numbers: the file may hold up to 65,534 records.
  WalkChain(Unsigned(first), A + 1, [&](int32_t a) -> std::optional<int32_t> {
    if (Stopped()) return std::nullopt;
    ++count;
    kindWord = recordKindWords[o];
    Var(1, count);
    Var(2, o);
    if (a < 1 || a > A) {
      Var(3, a);
      Error(kKindAddress, 43);
      cut();
      return std::nullopt;
    }
    const int16_t link = ToStoredRecord(a);
    ReadAddress(link);
    if (int16_t claim = addressClaims[static_cast<size_t>(a)]; claim != 0) {
      Var(3, claim);
      Error(kKindDuplicate, 44);
      cut();
      return std::nullopt;
    }
    bool changed = false;
    if (!TakeCode(AddressIndex.status, 2, changed)) {
      Var(3, AddressIndex.status);
      Error(kKindAddress, 45);
      AddressIndex.status = 2;
      changed = true;
    }
    if (StoredOwnNumber != link) {
      Var(3, a);
      Var(4, Unsigned(StoredOwnNumber));
      Error(kKindAddress, 46);
      changed = true;
    }
    if (!TakeCode(AddressIndex.ownerKind, o, changed)) {
      Var(3, AddressIndex.ownerKind);
      Error(kKindAddress, 47);
      AddressIndex.ownerKind = o;
      changed = true;
    }
    if (AddressIndex.owner != w) {
      Var(3, Unsigned(w));
      Var(4, Unsigned(AddressIndex.owner));
      Error(kKindAddress, 48);
      cut();
      return std::nullopt;
    }
    // Copied because Notes below reads other records and may write this address again to clear its
    // note link.
    const AddressPrefix address = AddressIndex;
    if (repair && changed) PutAddress();
    if (Stopped()) return std::nullopt;
    // Claimed before its notes are walked, and only after the owner test, so an address that names
    // somebody else stays free for its real owner.
    addressClaims[static_cast<size_t>(a)] = o == kOwnerPerson ? kClaimPersonAddress : kClaimRecordAddress;
    previous = link;
    // Comes after the write above: Notes may read this address again from the file, and must find
    // the corrections already there.
    if (address.firstNote != 0) Notes(address.firstNote, kOwnerAddress, link);
    return Unsigned(address.next);
  }, "");
}

// The place chain of a marriage; false when the run stopped.
bool PointerRun::MarriagePlaces(int16_t marriage, int16_t first) {
  // Works as PlaceNames does, with the marriage as the owner: the link that is cut lies in the
  // marriage record, which has to be read again because the walk has replaced it in the buffer.
  walkClaims.clear();
  auto cut = [&] {
    GiveBackWalk();
    if (!repair || failed) return;
    ReadMiscRecord(marriage);
    Marriage.placeNames = 0;
    PutMisc();
  };
  WalkChain(Unsigned(first), M, [&](int32_t r) -> std::optional<int32_t> {
    if (Stopped()) return std::nullopt;
    Var(1, Unsigned(marriage));
    if (r > M) {
      Var(2, r);
      Error(kKindMarriage, 30);
      cut();
      return std::nullopt;
    }
    if (int16_t claim = Claim(r); claim != 0) {
      Var(1, r);
      Var(2, claim);
      Error(kKindDuplicate, 20);
      cut();
      return std::nullopt;
    }
    const int16_t link = ToStoredRecord(r);
    ReadMiscRecord(link);
    const uint8_t type = MiscRecordHeader.type;
    if (type != kMiscPlaces && type != kMiscLongPlace) {
      Var(2, type);
      Error(kKindOther, 31);
      cut();
      return std::nullopt;
    }
    bool changed = false;
    if (StoredOwnNumber != link) {
      Var(2, r);
      Var(3, Unsigned(StoredOwnNumber));
      Error(kKindOther, 32);
      changed = true;
    }
    const bool longPlace = type == kMiscLongPlace;
    uint8_t& ownerKind = longPlace ? LongPlace.ownerKind : ShortPlaces.pairKind;
    if (!TakeCode(ownerKind, kOwnerMarriage, changed)) {
      Var(2, ownerKind);
      Error(kKindOther, 33);
      ownerKind = kOwnerMarriage;
      changed = true;
    }
    const int16_t owner = longPlace ? LongPlace.owner : ShortPlaces.owner;
    if (owner != marriage) {
      Var(2, Unsigned(marriage));
      Var(3, Unsigned(owner));
      Error(kKindOther, 34);
      cut();
      return std::nullopt;
    }
    // A short place record has no next link and ends the chain.
    const int16_t next = longPlace ? LongPlace.next : 0;
    if (repair && changed) PutMisc();
    if (Stopped()) return std::nullopt;
    ClaimForWalk(r, kClaimMarriagePlace);
    return Unsigned(next);
  }, "the places of a family record");
  walkClaims.clear();
  return !Stopped();
}

// Walks the marriages of person k. A marriage lies on two chains, one for each partner, with a
// next link for each, so the same record is normally met twice in a full run.
void PointerRun::Marriages(int16_t first) {
  int32_t count = 0;
  int16_t previous = 0;
  auto cut = [&] {
    if (!repair || failed) return;
    if (previous == 0) {
      ReadPerson(k);
      Person.firstMarriage = 0;
      PutPerson();
      return;
    }
    ReadMiscRecord(previous);
    // Only k's own next link is cleared; the other partner's chain through this marriage goes on
    // as before.
    if (Marriage.partner1 == k) Marriage.partner1Next = 0;
    else if (Marriage.partner2 == k) Marriage.partner2Next = 0;
    PutMisc();
  };
  WalkChain(Unsigned(first), M + 1, [&](int32_t r) -> std::optional<int32_t> {
    if (Stopped()) return std::nullopt;
    Var(1, count + 1);
    if (r > M) {
      Var(2, r);
      Error(kKindMarriage, 25);
      cut();
      return std::nullopt;
    }
    ++count;
    const int16_t link = ToStoredRecord(r);
    ReadMiscRecord(link);
    bool changed = false;
    if (!TakeCode(MiscRecordHeader.type, kMiscMarriage, changed)) {
      Var(2, MiscRecordHeader.type);
      Error(kKindMarriage, 26);
      cut();
      return std::nullopt;
    }
    if (StoredOwnNumber != link) {
      Var(2, Unsigned(StoredOwnNumber));
      Error(kKindMarriage, 27);
      changed = true;
    }
    if (Marriage.marriageYear < 0) {
      Var(2, Marriage.marriageYear);
      Error(kKindMarriage, 28);
      Marriage.marriageYear = 0;
      changed = true;
    }
    if (Marriage.endYear < 0) {
      Var(2, Marriage.endYear);
      Error(kKindMarriage, 29);
      Marriage.endYear = 0;
      changed = true;
    }
    // Written before the places, notes and addresses are walked, since those walks may read this
    // marriage again to clear a link in it.
    if (repair && changed) PutMisc();
    // The place walk reads other records; what the rest of the step needs is taken first.
    const int16_t partner1 = Marriage.partner1, partner2 = Marriage.partner2;
    const int16_t partner1Next = Marriage.partner1Next, partner2Next = Marriage.partner2Next;
    const int16_t firstNote = Marriage.firstNote, firstAddress = Marriage.firstAddress;
    const int16_t places = Marriage.placeNames;
    Var(1, count);
    Var(2, partner1);
    Var(3, partner2);
    // A marriage of other persons is not walked: what it links is theirs.
    const int16_t side = partner1 == k ? 1 : partner2 == k ? 2 : 0;
    // `side` is 1 or 2 for the partner that k is, and doubles as the bit kept in the claim; 0
    // means k is no partner here.
    if (side == 0) {
      Error(kKindMarriage, 35);
      cut();
      return std::nullopt;
    }
    int16_t claim = Claim(r);
    // The same side meeting a marriage twice means a loop. The claim is 832 plus the side bits:
    // 833 after partner 1 and 835 once both have come by.
    if (claim & side) {
      // The link that closes the loop is the one cleared: the previous marriage's.
      Error(kKindMarriage, 36);
      cut();
      return std::nullopt;
    }
    // Its places, notes and addresses are walked once, from the side that meets it first.
    const bool firstMeeting = (claim & 15) == 0;
    if (firstMeeting && !MarriagePlaces(link, places)) return std::nullopt;
    claim = static_cast<int16_t>(claim | side | kClaimMarriage);
    // The claim keeps the other side's bit, and is set before the notes and addresses are walked.
    SetClaim(r, claim);
    previous = link;
    if (firstMeeting) {
      Notes(firstNote, kOwnerMarriage, link);
      Addresses(firstAddress, kOwnerMarriage, link);
    }
    // The chain continues through the next link of the side k is on.
    return Unsigned(side == 1 ? partner1Next : partner2Next);
  }, "");
}

// Walks the five chains of events, education, work, military and medical records. `firsts` holds
// their heads in the order of the type codes, so the chain for type t starts at t - kMiscEvent.
// Events have a layout of their own; the other four share MiscHeader.
void PointerRun::OtherRecords(const std::array<int16_t, 5>& firsts) {
  for (int t = kMiscEvent; t <= kMiscMedical && !Stopped(); ++t) {
    const bool event = t == kMiscEvent;
    const int16_t kind = event ? kKindEvent : kKindOther;
    int32_t count = 0;
    int16_t previous = 0;
    auto cut = [&] {
      if (!repair || failed) return;
      if (previous == 0) {
        ReadPerson(k);
        // Must stand in the same order as the array PersonPass hands in, or a cut would clear the
        // link of another chain.
        int16_t* links[] = {&Person.firstEvent, &Person.firstEducation, &Person.firstWork, &Person.firstMilitary,
                            &Person.firstMedical};
        *links[t - kMiscEvent] = 0;
        PutPerson();
        return;
      }
      ReadMiscRecord(previous);
      (event ? EventRec.next : MiscHeader.next) = 0;
      PutMisc();
    };
    WalkChain(Unsigned(firsts[t - kMiscEvent]), M + 1, [&](int32_t r) -> std::optional<int32_t> {
      if (Stopped()) return std::nullopt;
      kindWord = recordKindWords[t];
      ++count;
      Var(2, count);
      if (r > M) {
        Var(3, r);
        Error(kind, 37);
        cut();
        return std::nullopt;
      }
      const int16_t link = ToStoredRecord(r);
      ReadMiscRecord(link);
      if (int16_t claim = Claim(r); claim != 0) {
        Var(3, claim);
        Error(kKindDuplicate, 38);
        cut();
        return std::nullopt;
      }
      bool changed = false;
      if (!TakeCode(MiscRecordHeader.type, t, changed)) {
        Var(3, MiscRecordHeader.type);
        Error(kind, 39);
        cut();
        return std::nullopt;
      }
      // Here a wrong own number ends the chain, while the note and address walks put it right and
      // go on.
      if (StoredOwnNumber != link) {
        Var(3, r);
        Var(4, Unsigned(StoredOwnNumber));
        Error(kind, 40);
        cut();
        return std::nullopt;
      }
      uint8_t& ownerKind = event ? EventRec.ownerKind : MiscHeader.ownerKind;
      if (!TakeCode(ownerKind, kOwnerPerson, changed)) {
        Var(3, ownerKind);
        Error(kind, 41);
        ownerKind = kOwnerPerson;
        changed = true;
      }
      const int16_t owner = event ? EventRec.owner : MiscHeader.owner;
      if (owner != k) {
        Var(3, owner);
        Error(kind, 42);
        cut();
        return std::nullopt;
      }
      // All that the rest of the step needs is copied now, because the write and the walks for
      // place, notes and addresses work through the same buffers.
      const int16_t next = event ? EventRec.next : MiscHeader.next;
      const int16_t firstNote = event ? EventRec.firstNote : MiscHeader.firstNote;
      const int16_t firstAddress = event ? 0 : MiscHeader.firstAddress;
      const int32_t place = event ? Unsigned(EventRec.longPlace) : 0;
      if (repair && changed) PutMisc();
      if (Stopped()) return std::nullopt;
      // The type goes into the high part, so claim / 256 gives t back; the low part 65 is the same
      // for all five types.
      SetClaim(r, static_cast<int16_t>(t * 256 + 65));
      previous = link;
      if (place >= 1 && place <= M) EventPlace(link, place);
      // The record type serves as the owner kind for the notes and addresses that hang on the
      // record.
      Notes(firstNote, static_cast<uint8_t>(t), link);
      if (!event) Addresses(firstAddress, static_cast<uint8_t>(t), link);
      return Unsigned(next);
    }, "");
  }
}

// An event's long-place record is tested as the other place records are: one of another
// type, or one that an owner met before, is not the event's, and the event's link is cut.
void PointerRun::EventPlace(int16_t event, int32_t place) {
  Var(1, place);
  const int16_t claim = Claim(place);
  if (claim == 0) {
    ReadMiscRecord(ToStoredRecord(place));
    if (MiscRecordHeader.type == kMiscLongPlace) {
      SetClaim(place, kClaimLongPlace);
      return;
    }
    Var(2, MiscRecordHeader.type);
    Error(kKindOther, 21);
  } else {
    Var(2, claim);
    Error(kKindDuplicate, 20);
  }
  if (!repair || failed) return;
  // Read again, because the buffer now holds the place record.
  ReadMiscRecord(event);
  EventRec.longPlace = 0;
  PutMisc();
}

// Examines the selected persons one after another. k and CheckedPerson name the person for all the
// walks called from here, so they are set before anything is reported.
void PointerRun::PersonPass() {
  for (int32_t n = 1; n <= P; ++n) {
    if (AnswerKey != kKeyEsc) PauseCheck();
    if (Stopped()) return;
    // Numbers beyond the selection list count as not selected.
    if (static_cast<size_t>(n) >= SelectionMarks.size() || SelectionMarks[static_cast<size_t>(n)] == 0) continue;
    ++examined;
    ShowStats("PTRVLDT", 11, std::to_string(examined));
    k = static_cast<int16_t>(n);
    CheckedPerson = k;
    ReadPerson(k);
    // The walks start from the links as read, before the checks of the record change them.
    const int16_t places = Person.firstPlaceNames, notes = Person.firstNote, addresses = Person.firstAddress,
                  marriages = Person.firstMarriage;
    CheckPersonRecord();
    if (Stopped()) return;
    const int16_t father = Person.father, mother = Person.mother;
    if (father != 0 && father == mother) {
      Var(1, father);
      Error(kKindPerson, 11);
    }
    // Bits 1 and 4 say that a chain of the father or the mother should lead to this person;
    // ChildChain adds 2 or 8 when it does, and ParentLinks compares them at the end.
    if (father != 0) personMarks[static_cast<size_t>(n)] |= 1;
    if (mother != 0) personMarks[static_cast<size_t>(n)] |= 4;
    // Starts from the link CheckPersonRecord left, so a first child outside the file is already 0
    // here.
    ChildChain(Person.firstChild);
    if (Stopped()) return;
    // The child walk has put other persons into Person, and may have written person k, so the
    // record is fetched again.
    ReadPerson(k);
    bool changed = false;
    if (Person.birthYear < 0) {
      Var(1, Person.birthYear);
      Error(kKindPerson, 17);
      Person.birthYear = 0;
      changed = true;
    }
    if (Person.deathYear < 0) {
      Var(2, Person.deathYear);
      Error(kKindPerson, 18);
      Person.deathYear = 0;
      changed = true;
      // The repaired year is final: a person the cleared year leaves presumed dead is so now.
      PresumeDead(Person);
    }
    if (repair && changed && !Stopped()) PutPerson();
    // Copied now, since the walks that follow replace Person before OtherRecords gets its turn.
    const std::array<int16_t, 5> others = {Person.firstEvent, Person.firstEducation, Person.firstWork,
                                           Person.firstMilitary, Person.firstMedical};
    PlaceNames(places);
    Notes(notes, kOwnerPerson, k);
    if (addresses != 0) Addresses(addresses, kOwnerPerson, k);
    Marriages(marriages);
    OtherRecords(others);
    if (Stopped()) return;
    // When a write has been noted, the person's own record is written once more as the last one
    // before the commit.
    if (repair && RecordWritten == kTrue) {
      ReadPerson(k);
      PutPerson();
    }
    // Closes the group of writes that belongs to this person; a failure here stops the run like a
    // failed write.
    CommitFamilyBatch();
    Written();
  }
}

void PointerRun::ParentLinks() {
  // Runs only after every person was walked, since a child mark comes from the parent's turn,
  // which may be later than the child's.
  ShowMessage("VLDTM004");
  for (int32_t i = 1; i <= P && !Stopped(); ++i) {
    const int16_t marks = personMarks[static_cast<size_t>(i)];
    if (marks == 0) continue;
    CheckedPerson = static_cast<int16_t>(i);
    // In each half 1 means the parent is named but the child was not met on that parent's chain,
    // and 3 means both agree. Marks 7 give f = 3 and m = 1, so only the mother is reported and
    // cleared.
    const int f = marks & 3, m = marks / 4;
    if (f != 1 && m != 1) continue;
    ReadPerson(CheckedPerson);
    if (f == 1) {
      Var(1, Person.father);
      Error(kKindPerson, 57);
    }
    if (m == 1) {
      Var(1, Person.mother);
      Error(kKindPerson, 58);
    }
    if (!repair || Stopped()) continue;
    // The next-child link goes together with the parent, as it has no meaning without one.
    if (f == 1) Person.father = Person.nextChildOfFather = 0;
    if (m == 1) Person.mother = Person.nextChildOfMother = 0;
    PutPerson();
  }
}

void PointerRun::AddressFreeChain() {
  ShowMessage("VLDTM005");
  CheckedPerson = 0;
  // Head and count are corrected in this copy, also without repair; the real header takes them
  // over only at the end, when repairing and when something differs.
  DataFileHeader header = AddressFileHeader;
  int32_t position = 0;
  int16_t previous = 0;
  // The failing entry is taken off the count again. The chain then ends behind the last accepted
  // record, or the head becomes 0 when there was none.
  auto cut = [&] {
    --position;
    if (previous != 0) {
      if (!repair || failed) return;
      ReadAddress(previous);
      AddressIndex.next = 0;
      PutAddress();
    } else {
      header.freeHead = 0;
    }
  };
  WalkChain(Unsigned(header.freeHead), A + 1, [&](int32_t a) -> std::optional<int32_t> {
    if (Stopped()) return std::nullopt;
    ++position;
    Var(1, position);
    if (a < 1 || a > A) {
      Var(2, a);
      Error(kKindFreeChain, 59);
      cut();
      return std::nullopt;
    }
    // Catches a record that an owner has claimed as well as one already met on this chain, which
    // would be a loop.
    if (int16_t claim = addressClaims[static_cast<size_t>(a)]; claim >= 1) {
      Var(2, claim);
      Error(kKindDuplicate, 60);
      cut();
      return std::nullopt;
    }
    addressClaims[static_cast<size_t>(a)] = kFreeClaim;
    const int16_t link = ToStoredRecord(a);
    previous = link;
    ReadAddress(link);
    // A record on the free chain that is not marked free, or that holds a wrong own number, is
    // written back as free; its next link stays.
    if (repair && (AddressIndex.status != kMiscFree || StoredOwnNumber != link)) {
      AddressIndex.status = kMiscFree;
      PutAddress();
    }
    return Unsigned(AddressIndex.next);
  }, "");
  if (Stopped()) return;
  if (Unsigned(header.freeCount) != position) {
    Var(2, Unsigned(header.freeCount));
    Error(kKindFreeChain, 61);
    header.freeCount = ToStoredRecord(position);
  }
  if (repair && !(header == AddressFileHeader)) {
    AddressFileHeader.freeHead = header.freeHead;
    AddressFileHeader.freeCount = header.freeCount;
    MarkHeader(AddressFileHeader);
  }
}

// Reports the addresses without any claim, then links them and the already free ones into one new
// chain in rising order. With nothing unreferenced, the chain AddressFreeChain checked is kept.
void PointerRun::UnreferencedAddresses() {
  ShowMessage("VLDTM006");
  int32_t count = 0;
  for (int32_t n = 1; n <= A && !Stopped(); ++n) {
    if (addressClaims[static_cast<size_t>(n)] != 0) continue;
    ReadAddress(ToStoredRecord(n));
    Var(1, n);
    Var(2, AddressIndex.status);
    Var(3, Unsigned(AddressIndex.owner));
    Var(4, AddressIndex.ownerKind);
    Error(kKindUnreferenced, 62);
    ++count;
  }
  if (count == 0 || Stopped()) return;
  Var(1, count);
  Error(kKindNone, 63);
  if (!repair || Stopped()) return;
  int16_t head = 0, previous = 0;
  int32_t free = 0;
  for (int32_t n = 1; n <= A && !Stopped(); ++n) {
    const int16_t claim = addressClaims[static_cast<size_t>(n)];
    // Claims of owners are passed over; unclaimed records and those on the old free chain are
    // taken.
    if (claim >= 1 && claim != kFreeClaim) continue;
    const int16_t link = ToStoredRecord(n);
    if (head == 0) head = link;
    // A record is written one step late, as its next link is known only when the following free
    // record turns up. Free records 3, 8 and 12 give head 3, links 3 to 8 and 8 to 12, then 12 to
    // 0, and count 3.
    if (previous != 0) {
      ReadAddress(previous);
      AddressIndex.status = kMiscFree;
      AddressIndex.next = link;
      PutAddress();
    }
    ++free;
    previous = link;
  }
  if (previous != 0 && !Stopped()) {
    ReadAddress(previous);
    AddressIndex.status = kMiscFree;
    AddressIndex.next = 0;
    PutAddress();
  }
  // The header changes only after the whole chain has been written, so a stopped run does not
  // point it at a half-built one.
  if (Stopped()) return;
  AddressFileHeader.freeHead = head;
  AddressFileHeader.freeCount = ToStoredRecord(free);
  MarkHeader(AddressFileHeader);
}

void PointerRun::MiscFreeChain() {
  ShowMessage("VLDTM007");
  int32_t head = Unsigned(MiscFileHeader.freeHead);
  // A head beyond the file is taken as an empty chain; the stored count, if not 0, is then
  // reported as wrong.
  if (head > M) head = 0;
  const int32_t stored = Unsigned(MiscFileHeader.freeCount);
  int32_t position = 0, previous = 0;
  auto cut = [&] {
    --position;
    if (position == 0) {
      head = 0;
      return;
    }
    if (!repair || failed) return;
    ReadMiscRecord(ToStoredRecord(previous));
    // The next link is taken from the raw bytes, because the record may still carry another type;
    // with the type set to free, the header is then written in the free record's form.
    MiscHeader = RawOtherHeader(previous);
    MiscRecordHeader.type = kMiscFree;
    MiscHeader.next = 0;
    PutMisc();
  };
  WalkChain(head, M + 1, [&](int32_t r) -> std::optional<int32_t> {
    if (Stopped()) return std::nullopt;
    ++position;
    Var(1, position);
    if (r > M) {
      Var(2, r);
      Error(kKindFreeChain, 64);
      cut();
      return std::nullopt;
    }
    if (int16_t claim = Claim(r); claim != 0) {
      Var(2, claim);
      Error(kKindDuplicate, 65);
      cut();
      return std::nullopt;
    }
    SetClaim(r, kFreeClaim);
    previous = r;
    const int16_t link = ToStoredRecord(r);
    ReadMiscRecord(link);
    MiscHeader = RawOtherHeader(r);
    if (repair && (MiscRecordHeader.type != kMiscFree || StoredOwnNumber != link)) {
      MiscRecordHeader.type = kMiscFree;
      PutMisc();
    }
    return Unsigned(MiscHeader.next);
  }, "");
  if (Stopped()) return;
  if (stored != position) {
    Var(2, stored);
    Error(kKindFreeChain, 66);
  }
  // The corrected head and count go back to their stored 16-bit form before they are compared with
  // the header.
  const int16_t newHead = ToStoredRecord(head), newCount = ToStoredRecord(position);
  if (repair && (MiscFileHeader.freeHead != newHead || MiscFileHeader.freeCount != newCount)) {
    MiscFileHeader.freeHead = newHead;
    MiscFileHeader.freeCount = newCount;
    MarkHeader(MiscFileHeader);
  }
}

void PointerRun::UnreferencedMisc() {
  ShowMessage("VLDTM008");
  int32_t count = 0;
  for (int32_t r = 1; r <= M && !Stopped(); ++r) {
    const int16_t claim = Claim(r);
    // The walks read every claimed record already: one is read again only for the check of a
    // marriage met from one side alone.
    const bool oneSidedMarriage = claim / 256 == 3 && (claim & 15) != 3;
    if (claim != 0 && !oneSidedMarriage) continue;
    ReadMiscRecord(ToStoredRecord(r));
    if (claim != 0) {
      // A marriage with one partner left at 0 can only be met from one side, so it is no error.
      if (Marriage.partner1 != 0 && Marriage.partner2 != 0) {
        Var(1, Marriage.partner1);
        Var(2, Marriage.partner2);
        Var(3, claim & 15);
        Error(kKindMarriage, 67);
      }
      continue;
    }
    int32_t owner = 0, ownerKind = 0;
    // Each type keeps its owner in another buffer, so the type chooses where to look; types
    // without a case of their own are read from the raw header. For a marriage, the first partner
    // that is not 0 stands as the owner.
    switch (MiscBodyKind(MiscRecordHeader.type)) {
      case kMiscMarriage:
        owner = Marriage.partner1 != 0 ? Marriage.partner1 : Marriage.partner2;
        ownerKind = Marriage.ownerKind;
        break;
      case kMiscPlaces: owner = Unsigned(ShortPlaces.owner); ownerKind = ShortPlaces.pairKind; break;
      case kMiscNote: owner = Unsigned(NoteRec.owner); ownerKind = NoteRec.ownerKind; break;
      case kMiscEvent: owner = Unsigned(EventRec.owner); ownerKind = EventRec.ownerKind; break;
      case kMiscLongPlace: owner = Unsigned(LongPlace.owner); ownerKind = LongPlace.ownerKind; break;
      default: {
        const OtherRecordHeader h = RawOtherHeader(r);
        owner = Unsigned(h.owner);
        ownerKind = h.ownerKind;
      }
    }
    Var(1, r);
    Var(2, MiscRecordHeader.type);
    Var(3, owner);
    Var(4, ownerKind);
    Error(kKindUnreferenced, 68);
    ++count;
  }
  if (count == 0 || Stopped()) return;
  Var(1, count);
  Error(kKindNone, 69);
  if (!repair || Stopped()) return;
  int16_t head = 0;
  int32_t free = 0, previous = 0;
  // Turns any record into a free one linked to `next`, taking the header from the raw bytes since
  // the old type may have had another layout.
  auto freeRecord = [&](int32_t r, int16_t next) {
    ReadMiscRecord(ToStoredRecord(r));
    MiscHeader = RawOtherHeader(r);
    MiscRecordHeader.type = kMiscFree;
    MiscHeader.next = next;
    PutMisc();
  };
  for (int32_t r = 1; r <= M && !Stopped(); ++r) {
    const int16_t claim = Claim(r);
    // A marriage met from one side keeps its claim and so is not freed.
    if (claim != 0 && claim != kFreeClaim) continue;
    const int16_t s = ToStoredRecord(r);
    if (head == 0) head = s;
    // As with the addresses, the record before is written once its successor is known; the last
    // one gets 0 after the loop.
    if (previous != 0) freeRecord(previous, s);
    ++free;
    previous = r;
  }
  if (previous != 0 && !Stopped()) freeRecord(previous, 0);
  if (Stopped()) return;
  MiscFileHeader.freeHead = head;
  MiscFileHeader.freeCount = ToStoredRecord(free);
  MarkHeader(MiscFileHeader);
}

void PointerRun::Totals() {
  WriteReportLine();
  OutputDevice.headingVariant = 'T';
  WriteSectionTitle();
  auto line = [](int32_t count, const std::string& name) {
    int slot = 0;
    FindReportText(name, slot);
    if (FoundFlag != kTrue) return;
    // Counts are set right-aligned in five places, so 42 gets three blanks in front; a longer
    // number is printed in full.
    std::string digits = std::to_string(count);
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), ' ');
    ClearPrintLine();
    SetPrintText(1, digits + "  " + ReportTextBody(slot));
    FlushReportLine();
  };
  for (int kind = 1; kind <= 9 && AnswerKey != kKeyEsc; ++kind) {
    // Kinds without an error get no line.
    if (ErrorKindCounts[static_cast<size_t>(kind)] <= 0) continue;
    line(ErrorKindCounts[static_cast<size_t>(kind)], "ET" + ZeroPadNumber(static_cast<int16_t>(kind), 2));
  }
  // The total line counts the error lines of every kind; the summary lines are not errors.
  if (AnswerKey != kKeyEsc) line(ErrorKindCounts[kTotalKinds], "ETOT");
}

void PointerRun::Close() {
  CloseFamilyFiles();
  int16_t unused = 0;
  // Deletes the claim file; its claims have no meaning beyond this run.
  AccessClaimFile("DLET", 0, unused);
  ShowStats("PTRVLDT", 99, ValidationCounts[0] != 0 ? "PtrErrs" : "");
}

void PointerRun::Run() {
  auto earlyClose = [] {
    CloseFamilyFiles();
    ShowStats("PTRVLDT", 99, "");
  };
  const int32_t persons = PersonCount();
  // The list must have one entry for each person and the unused entry 0; any other size belongs to
  // another state of the file and is built anew.
  if (static_cast<int32_t>(SelectionMarks.size()) != persons + 1) BuildSelection(0);
  allSelected = SelectedCount == persons;
  if (!allSelected) {
    Var(1, SelectedCount);
    Var(2, persons);
    ShowMessage("Checking [NVAR1] of [NVAR2] records...");
    if (AnswerKey == kKeyEsc) return earlyClose();
  }
  ShowMessage("VLDTM002");
  if (AnswerKey == kKeyEsc) return earlyClose();
  repair = AnswerIsYes();
  RepairMode = repair ? kTrue : kFalse;
  // Kept outside the try, because Checks changes the flag and a run-time error would skip the line
  // there that restores it.
  const int16_t quiet = QuietOwnNumbers;
  try {
    Checks();
  } catch (const RunError& e) {
    // A run-time error ends the run where it stands: the repairs made so far stay, the claim
    // file stays for the next run to delete, and the output is closed with what it holds.
    QuietOwnNumbers = quiet;
    ShowErrorMessage("VLDTM027", e.number(), 0);
    CloseReportOutput();
    if (repair) FilesChanged = kTrue;
    CloseFamilyFiles();
    ShowStats("PTRVLDT", 99, "");
  }
}

// Sets up the report, the files, the claims and the options, runs the passes in their fixed order
// and prints the totals. Until the report output is open a failure ends quietly through
// earlyClose; afterwards the report is always ended unless an error is thrown.
void PointerRun::Checks() {
  auto earlyClose = [] {
    CloseFamilyFiles();
    ShowStats("PTRVLDT", 99, "");
  };
  ShowStats("PTRVLDT", -1, "");
  MsgContext.subject = FixedText(FixedText(CurrentFamilySetup.key, 8), 52);
  BeginReport("PVLD");
  if (StatusFlag != kTrue) return earlyClose();
  OpenFamilyFiles(repair ? "VLDT" : "READ");
  if (StatusFlag != kTrue) return earlyClose();
  // Counted after the open, as the vectors and the claim file below are sized from these numbers.
  P = PersonCount();
  A = AddressCount();
  M = MiscCount();
  personMarks.assign(static_cast<size_t>(P) + 1, 0);
  addressClaims.assign(static_cast<size_t>(A) + 1, 0);
  ErrorKindCounts.assign(21, 0);
  // A write of an earlier run is no write of this run's first person.
  RecordWritten = kFalse;
  int16_t unused = 0;
  AccessClaimFile("OPEN", M, unused);
  if (StatusFlag != kTrue) return earlyClose();
  ValidationCounts.assign(static_cast<size_t>(P) + 1, 0);
  currentYear = Now().year;
  // The option must be asked for before FoundFlag is looked at, since the flag belongs to the
  // latest lookup; && keeps that order.
  checkDead = GetReportOption("CKDD") == 1 && FoundFlag == kTrue;
  const int16_t limit = GetReportOption("HIAG");
  // Without the option the limit is 9999 years, which no ordinary birth year can pass.
  ageLimit = FoundFlag == kTrue ? limit : 9999;
  LastErrorPerson = -1;  // the first line without a person shows its dashes
  CheckedPerson = 0;
  CheckedPersonText = std::string(5, ' ');
  OpenReportOutput();
  if (StatusFlag != kTrue) {
    CloseReportOutput();
    return earlyClose();
  }
  ShowMessage("VLDTM003");
  for (int j = 1; j <= 10; ++j) {
    const std::string name = "RT" + ZeroPadNumber(static_cast<int16_t>(j), 2);
    int slot = 0;
    FindReportText(name, slot);
    recordKindWords[j] = FoundFlag == kTrue ? ReportTextBody(slot) + " " : std::string();
  }
  OutputDevice.headingVariant = ' ';
  StartNewPage();
  OutputDevice.headingVariant = 'E';
  WriteSectionTitle();

  const int16_t quiet = QuietOwnNumbers;
  // Set while the passes run, which report a wrong own number themselves from StoredOwnNumber; the
  // old value comes back afterwards.
  QuietOwnNumbers = kTrue;
  if (repair) BeginFamilyBatch();
  // Has to come first: the later passes treat a record without a claim as reached by nobody.
  PersonPass();
  // After a partial selection the records of the other persons have no claims and would be taken
  // for lost, so these passes are left out.
  if (allSelected && !Stopped()) ParentLinks();
  CheckedPerson = 0;
  // The free-chain pass precedes the unreferenced pass of the same file, or every free record
  // would be reported as unreferenced.
  if (allSelected && !Stopped()) AddressFreeChain();
  if (allSelected && !Stopped()) UnreferencedAddresses();
  if (allSelected && !Stopped()) MiscFreeChain();
  if (allSelected && !Stopped()) UnreferencedMisc();
  // Also done after Esc, so the repairs made up to then are kept; only a failed write skips it.
  if (repair && !failed) {
    EndFamilyBatch();
    Written();
  }
  QuietOwnNumbers = quiet;

  // Totals and the closing message are for finished runs; a stopped one has not seen all the
  // records.
  if (!Stopped()) {
    Totals();
    if (ValidationCounts[0] != 0) {
      Var(1, ErrorKindCounts[kTotalKinds]);
      Var(2, Unsigned(ValidationCounts[0]));
      ShowMessage("VLDTM019");
    } else {
      ShowMessage("No Errors Found...");
    }
  }
  // The report is ended on every path, so that its output is complete and closed.
  EndReport();
  if (repair && !failed) FilesChanged = kTrue;
  Close();
  ShowMessage("");
}

}  // namespace

std::string ClaimFilePath() { return WorkPath + "KD$PTCK3"; }

void AccessClaimFile(const std::string& request, int32_t n, int16_t& value) {
  // The two frequent requests leave at once. "OPEN" takes n as the number of records and "DLET"
  // uses neither n nor value.
  if (request == "GET") return GetClaim(n, value);
  if (request == "PUT") return PutClaim(n, value);
  StatusFlag = kTrue;
  try {
    if (request == "OPEN") {
      const std::string path = ClaimFilePath();
      std::error_code ignored;
      // An earlier run that ended in an error may have left its file here; old claims would make
      // good records look like duplicates.
      std::filesystem::remove(path, ignored);
      SetMessageFileName(path);
      OpenChannel(kClaimChannel, path, ChannelMode::Binary);
      // Two bytes for each record, in whole pieces of 100 records, zeroed in one write: a full
      // disk shows here, before the walks begin.
      const int64_t blocks = n / 100 + 1;
      // The count is rounded to whole hundreds with one piece always added: 250 records give 3
      // pieces, 600 bytes, room for 300. A zero is the unclaimed state, so no record needs to be
      // prepared singly.
      PutBytes(kClaimChannel, 1, std::string(static_cast<size_t>(blocks) * 200, '\0'));
      // The claims live for one run: they stay in the channel's blocks instead of going to the
      // disk one by one.
      BeginBatch(kClaimChannel);
    } else if (request == "DLET") {
      // Closed before it is removed, as an open file cannot be deleted on every platform.
      CloseChannel(kClaimChannel);
      std::error_code ignored;
      std::filesystem::remove(ClaimFilePath(), ignored);
    }
  } catch (const RunError& e) {
    ClaimFileError(e);
  }
}

void PointerValidation() {
  PointerRun run;
  run.Run();
}

}  // namespace zodada
