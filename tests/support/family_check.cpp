/*
 * Walks the open family file from each person through the linked records and collects a text for
 * each inconsistency. FamilyProblems drives one Checker: first the persons, then the two free
 * chains, and last a sweep for records that neither step reached. The record reads fill shared
 * globals such as Person, MiscRecordHeader and NoteRec, so a method copies what it needs before it
 * starts a nested walk. A broken chain is reported and left at that point, and the check goes on
 * with the next one.
 */
#include "support/family_check.h"

#include <functional>
#include <set>

#include "common/binary_fields.h"
#include "core/family_records.h"
#include "core/record_access.h"
#include "core/shared_state.h"

namespace zodada::testing {

namespace {

// Holds the state of one run. The two sets grow across all persons, so a Checker must not be
// reused for a second run.
struct Checker {
  std::vector<std::string> problems;
  // Plain record numbers, as FromStoredRecord gives them, to match the 32-bit counters of the
  // final sweep.
  std::set<int> miscReached, addressReached;

  void Problem(const std::string& what) { problems.push_back(what); }

  // Walks a chain of misc records from `first`, each one read and handed to `next`, which
  // checks it and gives the following link.
  void WalkMisc(int16_t first, const std::string& what, const std::function<int16_t(int16_t)>& next) {
    int16_t link = first;
    for (int steps = 0; link != 0; ++steps) {
      if (steps > MiscCount()) return Problem(what + ": the chain loops");
      // The set is shared by all chains, so this catches a record that two owners share as well as
      // one that comes back in its own chain.
      if (!miscReached.insert(FromStoredRecord(link)).second) return Problem(what + ": record reached twice");
      ReadMiscRecord(link);
      if (StatusFlag != kTrue) return Problem(what + ": unreadable record " + std::to_string(link));
      if (MiscRecordHeader.type == kMiscFree) return Problem(what + ": free record " + std::to_string(link));
      link = next(link);
    }
  }

  // Long place records are followed through their next link. A record of kind kMiscPlaces ends the
  // chain, and so does a wrong kind, after it is reported.
  void Places(int16_t first, const std::string& what) {
    WalkMisc(first, what + " places", [&](int16_t) -> int16_t {
      const uint8_t body = MiscBodyKind(MiscRecordHeader.type);
      if (body == kMiscLongPlace) return LongPlace.next;
      if (body != kMiscPlaces) Problem(what + " places: a record of type " + std::to_string(MiscRecordHeader.type));
      return 0;
    });
  }

  // Checks a doubly linked note chain. The first note's lineNumber holds the total and later ones
  // hold their position, so three notes carry 3, 2, 3. The first note's previous link must be 0.
  void Notes(int16_t first, uint8_t kind, int16_t owner, const std::string& what) {
    int16_t previous = 0, count = 0, lines = 0;
    WalkMisc(first, what + " notes", [&](int16_t n) -> int16_t {
      if (MiscBodyKind(MiscRecordHeader.type) != kMiscNote) {
        Problem(what + " notes: not a note record");
        return 0;
      }
      if (NoteRec.ownerKind != kind || NoteRec.owner != owner) Problem(what + " notes: another owner");
      if (NoteRec.previous != previous) Problem(what + " notes: a wrong previous link");
      if (++count == 1) lines = NoteRec.lineNumber;
      else if (NoteRec.lineNumber != count) Problem(what + " notes: a wrong line number");
      previous = n;
      return NoteRec.next;
    });
    if (count > 0 && lines != count) Problem(what + " notes: the first line does not count the lines");
  }

  void Addresses(int16_t first, const std::string& what) {
    int16_t link = first;
    for (int steps = 0; link != 0; ++steps) {
      if (steps > AddressCount()) return Problem(what + " addresses: the chain loops");
      if (!addressReached.insert(FromStoredRecord(link)).second) return Problem(what + " addresses: reached twice");
      ReadAddress(link);
      if (StatusFlag != kTrue || AddressIndex.status == kMiscFree) return Problem(what + " addresses: a bad record");
      // Copied because Notes may read further records before a.next is used.
      const AddressPrefix a = AddressIndex;
      Notes(a.firstNote, kOwnerAddress, link, what + " address " + std::to_string(link));
      link = a.next;
    }
  }

  // This method hides the global record of the same name, hence the zodada:: qualifier wherever
  // the record is meant.
  void Person(int16_t p) {
    ReadPerson(p);
    if (StatusFlag != kTrue) return Problem("person " + std::to_string(p) + " unreadable");
    // Reading the children below overwrites the global, so the parent is kept in a copy.
    const PersonRecord me = zodada::Person;
    const std::string who = "person " + std::to_string(p);
    Places(me.firstPlaceNames, who);
    Notes(me.firstNote, kOwnerPerson, p, who);
    Addresses(me.firstAddress, who);
    // Children: each names p as a parent.
    int16_t child = me.firstChild;
    // A child stands in its father's chain and in its mother's, so being met twice is normal here.
    // A loop shows only as more steps than there are persons.
    for (int steps = 0; child != 0; ++steps) {
      if (steps > PersonCount()) {
        Problem(who + " children: the chain loops");
        break;
      }
      ReadPerson(child);
      if (StatusFlag != kTrue) {
        Problem(who + " children: unreadable child");
        break;
      }
      if (zodada::Person.father != p && zodada::Person.mother != p) Problem(who + " children: a child of others");
      // The sibling link to follow depends on which parent p is. For a child of father 5 and
      // mother 8, the walk for 5 takes nextChildOfFather and the walk for 8 takes
      // nextChildOfMother.
      child = zodada::Person.father == p ? zodada::Person.nextChildOfFather : zodada::Person.nextChildOfMother;
    }
    // Family records: p is a partner of each; the family record's own records are checked once.
    int16_t q = me.firstMarriage;
    for (int steps = 0; q != 0; ++steps) {
      if (steps > MiscCount()) {
        Problem(who + " family records: the chain loops");
        break;
      }
      ReadMiscRecord(q);
      if (StatusFlag != kTrue || MiscBodyKind(MiscRecordHeader.type) != kMiscMarriage) {
        Problem(who + " family records: not a family record");
        break;
      }
      // Copied because the walks below read other misc records before the next link is taken from
      // m.
      const MarriageRecord m = Marriage;
      if (m.partner1 != p && m.partner2 != p) Problem(who + " family records: p is no partner");
      // True only on the first visit. Without it the second partner's walk would report the
      // record's places, notes and addresses as reached twice.
      if (miscReached.insert(FromStoredRecord(q)).second) {
        const std::string fam = "family record " + std::to_string(q);
        Places(m.placeNames, fam);
        Notes(m.firstNote, kOwnerMarriage, q, fam);
        Addresses(m.firstAddress, fam);
      }
      q = m.partner1 == p ? m.partner1Next : m.partner2Next;
    }
    // Events and other records only count as reached, with their notes.
    auto chain = [&](int16_t first, const char* what) {
      WalkMisc(first, who + " " + what, [&](int16_t n) -> int16_t {
        const uint8_t body = MiscBodyKind(MiscRecordHeader.type);
        if (body == kMiscEvent || body == kMiscEventOld) {
          const EventRecord e = EventRec;
          // The result of the insert is ignored, so two events naming the same long place are not
          // reported.
          if (e.longPlace != 0) miscReached.insert(FromStoredRecord(e.longPlace));
          Notes(e.firstNote, kOwnerEvent, n, who + " event");
          return e.next;
        }
        // Copied, like the event above, because the note and address walks read other records
        // before h.next is returned.
        const OtherRecordHeader h = MiscHeader;
        // Notes of these records carry the record's body kind as their owner kind.
        Notes(h.firstNote, body, n, who + " " + what);
        Addresses(h.firstAddress, who + " " + what);
        return h.next;
      });
    };
    chain(me.firstEvent, "events");
    chain(me.firstEducation, "education");
    chain(me.firstWork, "work");
    chain(me.firstMilitary, "military");
    chain(me.firstMedical, "medical");
  }

  // Follows the free records from the header's freeHead, checks that each is marked free and
  // compares their number with the stored count. Free records are added to the reached sets, or
  // the final sweep would report them. An empty chain must have a count of 0.
  void FreeChain(const DataFileHeader& h, int32_t count, bool misc, const std::string& what) {
    int16_t link = h.freeHead;
    int32_t n = 0;
    for (; link != 0; ++n) {
      if (n > count) return Problem(what + " free chain loops");
      if (misc) {
        ReadMiscRecord(link);
        if (MiscRecordHeader.type != kMiscFree) return Problem(what + " free chain holds a record in use");
        link = MiscHeader.next;
        // link has already moved on here, so the number comes from the record just read.
        miscReached.insert(FromStoredRecord(MiscRecordHeader.ownNumber));
      } else {
        ReadAddress(link);
        if (AddressIndex.status != kMiscFree) return Problem(what + " free chain holds a record in use");
        addressReached.insert(FromStoredRecord(AddressIndex.ownNumber));
        link = AddressIndex.next;
      }
    }
    if (n != FromStoredRecord(h.freeCount))
      Problem(what + " free count " + std::to_string(FromStoredRecord(h.freeCount)) + " but " + std::to_string(n) + " free");
  }
};

}  // namespace

// Needs an open family file. The sweeps must come last, since they report whatever is in neither
// set. One broken link can therefore give several problems: the break itself and the records
// behind it.
std::vector<std::string> FamilyProblems() {
  Checker c;
  const DataFileHeader misc = MiscFileHeader, address = AddressFileHeader;
  // Counted in 32 bits and narrowed for the call, so person 40000 is passed as -25536.
  for (int32_t p = 1; p <= PersonCount(); ++p) c.Person(static_cast<int16_t>(p));
  c.FreeChain(misc, MiscCount(), true, "misc-info");
  c.FreeChain(address, AddressCount(), false, "address");
  for (int32_t m = 1; m <= MiscCount(); ++m)
    if (!c.miscReached.count(m)) c.Problem("misc-info record " + std::to_string(m) + " is reached from nothing");
  for (int32_t a = 1; a <= AddressCount(); ++a)
    if (!c.addressReached.count(a)) c.Problem("address record " + std::to_string(a) + " is reached from nothing");
  return c.problems;
}

}  // namespace zodada::testing
