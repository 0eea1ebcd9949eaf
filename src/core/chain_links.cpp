#include "core/chain_links.h"

#include "core/chain_walk.h"
#include "core/family_records.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"

namespace zodada {

std::string BirthPlaceEdit(41, ' '), DeathPlaceEdit(41, ' '), MarriagePlaceEdit(41, ' '),
    EndPlaceEdit(41, ' ');

namespace {

constexpr size_t kShortPlaceWidth = 22;

bool IsPartner(const MarriageRecord& m, int16_t p) { return m.partner1 == p || m.partner2 == p; }

// The link that continues person p's chain in a family record.
int16_t& MarriageNextFor(MarriageRecord& m, int16_t p) {
  return m.partner1 == p ? m.partner1Next : m.partner2Next;
}

// The link that continues parent p's chain in a child's record.
int16_t& ChildNextFor(PersonRecord& c, int16_t p) {
  return c.father == p ? c.nextChildOfFather : c.nextChildOfMother;
}

// Reads family record q into Marriage; a record of another type is no family record.
bool ReadFamilyRecord(int16_t q) {
  ReadMiscRecord(q);
  if (StatusFlag && MiscBodyKind(MiscRecordHeader.type) != kMiscMarriage) StatusFlag = kFalse;
  return StatusFlag != 0;
}

bool Later(const MarriageRecord& m, int16_t year, int16_t monthDay) {
  return m.marriageYear > year || (m.marriageYear == year && m.marriageMonthDay > monthDay);
}

// Whether a record is in a chain already: linking it again would make the chain loop. Nothing
// is linked into a damaged chain either.
enum class Presence { Absent, Present, Damaged };

Presence InMarriageChain(int16_t p, int16_t first, int16_t q) {
  bool found = false;
  ChainEnd end = WalkChain(first, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
    int16_t cur = static_cast<int16_t>(link);
    if (cur == q) found = true;
    if (found || !ReadFamilyRecord(cur) || !IsPartner(Marriage, p)) return std::nullopt;
    return MarriageNextFor(Marriage, p);
  }, "MARRIAGE");
  return found ? Presence::Present : end == ChainEnd::Damaged ? Presence::Damaged : Presence::Absent;
}

}  // namespace

int16_t CoupleChildCount(int16_t p, int16_t q) {
  const PersonRecord kept = Person;
  int16_t count = 0;
  ReadPerson(p);
  const int16_t first = StatusFlag == kTrue ? Person.firstChild : int16_t{0};
  WalkChain(first, PersonCount(), [&](int32_t link) -> std::optional<int32_t> {
    ReadPerson(static_cast<int16_t>(link));
    if (StatusFlag != kTrue || (Person.father != p && Person.mother != p)) return std::nullopt;
    if ((Person.father == p && Person.mother == q) || (Person.mother == p && Person.father == q)) ++count;
    return ChildNextFor(Person, p);
  }, "CHILD");
  Person = kept;
  return count;
}

namespace {

void AddMarriage(int16_t p, int16_t q) {
  ReadPerson(p);
  if (!StatusFlag) return;
  if (Person.firstMarriage == 0) {
    Person.firstMarriage = q;
    WritePerson();
    if (!StatusFlag || !ReadFamilyRecord(q)) return;
    MarriageNextFor(Marriage, p) = 0;
    WriteMiscRecord();
    return;
  }
  Presence presence = InMarriageChain(p, Person.firstMarriage, q);
  if (presence != Presence::Absent) {
    StatusFlag = presence == Presence::Present ? kTrue : kFalse;  // already linked: nothing to do
    return;
  }
  if (!ReadFamilyRecord(q)) return;
  const int16_t year = Marriage.marriageYear, monthDay = Marriage.marriageMonthDay;
  int16_t prev = 0;
  bool unreadable = false;
  ChainEnd end = WalkChain(Person.firstMarriage, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
    int16_t cur = static_cast<int16_t>(link);
    if (!ReadFamilyRecord(cur)) {
      unreadable = true;
      return std::nullopt;
    }
    if (!IsPartner(Marriage, p) || !Later(Marriage, year, monthDay)) return std::nullopt;
    prev = cur;
    return MarriageNextFor(Marriage, p);
  }, "MARRIAGE");
  bool linked = !unreadable && end != ChainEnd::Damaged;
  int16_t successor = 0;
  if (linked) {
    if (prev == 0) {
      successor = Person.firstMarriage;
      Person.firstMarriage = q;
      WritePerson();
    } else if (ReadFamilyRecord(prev)) {
      successor = MarriageNextFor(Marriage, p);
      MarriageNextFor(Marriage, p) = q;
      WriteMiscRecord();
    }
    if (!StatusFlag) return;
  }
  if (!ReadFamilyRecord(q)) return;
  MarriageNextFor(Marriage, p) = successor;
  WriteMiscRecord();
  // A record that could not be read left q outside the chain: that is no success.
  if (!linked) StatusFlag = kFalse;
}

void RemoveMarriage(int16_t p, int16_t q) {
  if (!ReadFamilyRecord(q)) return;
  int16_t successor = Marriage.partner1 == p ? Marriage.partner1Next
                      : Marriage.partner2 == p ? Marriage.partner2Next : 0;
  ReadPerson(p);
  if (!StatusFlag) return;
  if (Person.firstMarriage == q) {
    Person.firstMarriage = successor;
    WritePerson();
    return;
  }
  StatusFlag = kFalse;
  bool found = false;
  int16_t last = 0;
  WalkChain(Person.firstMarriage, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
    int16_t cur = static_cast<int16_t>(link);
    if (cur == q) {
      found = true;
      return std::nullopt;
    }
    if (!ReadFamilyRecord(cur) || !IsPartner(Marriage, p)) return std::nullopt;
    last = cur;
    return MarriageNextFor(Marriage, p);
  }, "MARRIAGE");
  if (!found || last == 0) {
    StatusFlag = kFalse;
    return;
  }
  // Marriage holds the record that points to q: it was read last.
  MarriageNextFor(Marriage, p) = successor;
  WriteMiscRecord();
}

// Whether the child is in parent p's child chain already (see InMarriageChain).
Presence InChildChain(int16_t p, int16_t first, int16_t child) {
  bool found = false;
  ChainEnd end = WalkChain(first, PersonCount(), [&](int32_t link) -> std::optional<int32_t> {
    int16_t cur = static_cast<int16_t>(link);
    if (cur == child) found = true;
    if (found) return std::nullopt;
    ReadPerson(cur);
    if (!StatusFlag) return std::nullopt;
    return ChildNextFor(Person, p);
  }, "CHILD");
  return found ? Presence::Present : end == ChainEnd::Damaged ? Presence::Damaged : Presence::Absent;
}

void AddChild(int16_t p) {
  const int16_t child = PersonCopy.ownNumber;
  const int16_t year = PersonCopy.birthYear, monthDay = PersonCopy.birthMonthDay;
  ReadPerson(p);
  if (!StatusFlag) return;
  if (Person.firstChild == 0) {
    Person.firstChild = child;
    ChildNextFor(PersonCopy, p) = 0;
    WritePerson();
    return;
  }
  const int16_t first = Person.firstChild;
  Presence presence = InChildChain(p, first, child);
  if (presence != Presence::Absent) {
    StatusFlag = presence == Presence::Present ? kTrue : kFalse;  // already linked: nothing to do
    return;
  }
  int16_t prev = 0;
  bool unreadable = false;
  ChainEnd end = WalkChain(first, PersonCount(), [&](int32_t link) -> std::optional<int32_t> {
    int16_t cur = static_cast<int16_t>(link);
    ReadPerson(cur);
    if (!StatusFlag) {
      unreadable = true;
      return std::nullopt;
    }
    bool notLater = Person.birthYear < year || (Person.birthYear == year && monthDay >= Person.birthMonthDay);
    if (!notLater) return std::nullopt;
    prev = cur;
    return ChildNextFor(Person, p);
  }, "CHILD");
  if (unreadable || end == ChainEnd::Damaged) {
    StatusFlag = kFalse;
    return;
  }
  if (prev == 0) {
    ReadPerson(p);
    if (!StatusFlag) return;
    ChildNextFor(PersonCopy, p) = Person.firstChild;
    Person.firstChild = child;
  } else {
    ReadPerson(prev);
    if (!StatusFlag) return;
    if (Person.father == p || Person.mother == p) {
      ChildNextFor(PersonCopy, p) = ChildNextFor(Person, p);
      ChildNextFor(Person, p) = child;
    } else {
      ChildNextFor(PersonCopy, p) = 0;
    }
  }
  WritePerson();
}

void RemoveChild(int16_t p) {
  const int16_t child = PersonCopy.ownNumber;
  const int16_t oldFather = Person.father, oldMother = Person.mother;
  int16_t successor = p == oldFather ? PersonCopy.nextChildOfFather
                      : p == oldMother ? PersonCopy.nextChildOfMother : 0;
  ReadPerson(p);
  if (!StatusFlag) return;
  bool write = true;
  if (Person.firstChild == child) {
    Person.firstChild = successor;
  } else {
    ChainEnd end = WalkChain(Person.firstChild, PersonCount(), [&](int32_t link) -> std::optional<int32_t> {
      ReadPerson(static_cast<int16_t>(link));
      if (!StatusFlag) return std::nullopt;
      int16_t& next = Person.father == p ? Person.nextChildOfFather : Person.nextChildOfMother;
      if (next == child) {
        next = successor;
        return std::nullopt;
      }
      return next;
    }, "CHILD");
    write = StatusFlag != 0 && end != ChainEnd::Damaged;
  }
  if (write) WritePerson();
  ReadPerson(child);
  if (!StatusFlag) return;
  if (p == oldFather) {
    Person.father = 0;
    Person.nextChildOfFather = 0;
    PersonCopy.nextChildOfFather = 0;
  }
  if (p == oldMother) {
    Person.mother = 0;
    Person.nextChildOfMother = 0;
    PersonCopy.nextChildOfMother = 0;
  }
  WritePerson();
}

// Allocates a misc-info record of `type`; false (and nothing to write) when the file is full.
bool AllocateMisc(uint8_t type) {
  MiscRecordHeader.type = type;
  ReadMiscRecord(0);
  return StatusFlag != 0;
}

}  // namespace

void LinkMarriage(const std::string& word, int16_t p, int16_t q) {
  StatusFlag = kFalse;
  if (p == 0 || q == 0) return;
  if (word == "ADD") AddMarriage(p, q);
  else if (word == "REM") RemoveMarriage(p, q);
}

void LinkChild(const std::string& word, int16_t p) {
  StatusFlag = kFalse;
  if (word == "ADD") AddChild(p);
  else if (word == "REM") RemoveChild(p);
}

void SavePlaceNames(int16_t& first, int kind, int16_t owner) {
  std::string& current1 = kind == 1 ? BirthPlace : MarriagePlace;
  std::string& current2 = kind == 1 ? DeathPlace : EndPlace;
  const std::string& shown1 = kind == 1 ? BirthPlaceEdit : MarriagePlaceEdit;
  const std::string& shown2 = kind == 1 ? DeathPlaceEdit : EndPlaceEdit;
  const std::string place1 = RTrim(current1), place2 = RTrim(current2);
  const bool unchanged = place1 == RTrim(shown1) && place2 == RTrim(shown2);
  current1 = FixedText(shown1, 41);
  current2 = FixedText(shown2, 41);
  if (unchanged) return;

  if (first != 0) {
    ReadMiscRecord(first);
    if (StatusFlag && MiscBodyKind(MiscRecordHeader.type) == kMiscLongPlace && LongPlace.next != 0)
      DeleteMiscRecord(LongPlace.next);
    DeleteMiscRecord(first);
    first = 0;
    MiscRecordHeader.ownNumber = 0;
  }
  if (place1.empty() && place2.empty()) return;

  std::string stored1 = place1, stored2 = place2;
  int16_t written = 0;
  const bool fitShort = place1.size() <= kShortPlaceWidth && place2.size() <= kShortPlaceWidth;
  if (fitShort || !RunState.longPlaceNames) {
    if (!AllocateMisc(kMiscPlaces)) return;
    ShortPlaces.pairKind = static_cast<uint8_t>(kind);
    ShortPlaces.owner = owner;
    stored1 = Mid(place1, 1, kShortPlaceWidth);
    stored2 = Mid(place2, 1, kShortPlaceWidth);
    ShortPlaces.place1 = FixedText(stored1, kShortPlaceWidth);
    ShortPlaces.place2 = FixedText(stored2, kShortPlaceWidth);
    WriteMiscRecord();
    if (!StatusFlag) return;
    written = MiscRecordHeader.ownNumber;
  } else {
    // A chain of long place records, place 1 first: place 2 is written first so that place 1
    // can point to it.
    const std::pair<const std::string*, uint8_t> parts[] = {{&place2, static_cast<uint8_t>(kind + 1)},
                                                            {&place1, static_cast<uint8_t>(kind)}};
    for (const auto& [text, placeKind] : parts) {
      if (text->empty()) continue;
      if (!AllocateMisc(kMiscLongPlace)) return;
      LongPlace.ownerKind = static_cast<uint8_t>(kind);
      LongPlace.owner = owner;
      LongPlace.placeKind = placeKind;
      LongPlace.next = first;
      LongPlace.name = FixedText(*text, 41);
      WriteMiscRecord();
      if (!StatusFlag) return;
      written = MiscRecordHeader.ownNumber;
      first = written;
    }
  }
  first = written;
  current1 = FixedText(stored1, 41);
  current2 = FixedText(stored2, 41);
}

void ReadPlaceNames(int16_t first, int kind, std::string& place1, std::string& place2) {
  place1.clear();
  place2.clear();
  WalkChain(first, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
    ReadMiscRecord(static_cast<int16_t>(link));
    if (!StatusFlag) return std::nullopt;
    const uint8_t body = MiscBodyKind(MiscRecordHeader.type);
    if (body == kMiscLongPlace) {
      if (LongPlace.placeKind == kind) place1.assign(RTrimView(LongPlace.name));
      else if (LongPlace.placeKind == kind + 1) place2.assign(RTrimView(LongPlace.name));
      return LongPlace.next;
    }
    if (body == kMiscPlaces) {
      place1.assign(RTrimView(ShortPlaces.place1));
      place2.assign(RTrimView(ShortPlaces.place2));
    }
    return std::nullopt;
  }, "PLACE");
}

void ResetChainLinks() {
  BirthPlaceEdit = DeathPlaceEdit = MarriagePlaceEdit = EndPlaceEdit = std::string(41, ' ');
}

int16_t NextMarriageOf(int16_t person) {
  if (person == 0) return 0;
  if (Marriage.partner1 == person) return Marriage.partner1Next;
  if (Marriage.partner2 == person) return Marriage.partner2Next;
  return 0;
}

}  // namespace zodada
