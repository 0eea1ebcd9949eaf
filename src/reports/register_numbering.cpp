// The register numbers: which listed persons get an entry of their own, and the numbers 1, 2,
// 3 ... they carry in list order. The bypass rules leave out a child whose facts its parent's
// children list already tells, and a wife whose husband's entry tells her family.
#include "common/binary_fields.h"
#include "core/chain_walk.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "reports/register_report.h"
#include "reports/sheet_helpers.h"
#include "core/selection.h"

namespace zodada {

namespace {

// In the register for the rules: listed and not (yet) bypassed without a number.
bool InRegister(int16_t q) {
  return q > 0 && static_cast<size_t>(q) < SelectionMarks.size() && SelectionMarks[static_cast<size_t>(q)] != 0;
}

bool Switch(int position, char value) { return PrintSwitch(position) == value; }

// The content test: records that an entry prints and no other entry does.
bool HasOwnContent() {
  return (Switch(5, '1') && Person.firstMedical != 0) || (Switch(6, '1') && Person.firstEducation != 0) ||
         (Switch(7, '1') && Person.firstWork != 0) || (Switch(8, '1') && Person.firstMilitary != 0) ||
         (Switch(11, '1') && Person.firstEvent != 0);
}

// The child rule for Person (p): true keeps the entry.
bool ChildRuleKeeps(int16_t p) {
  if (Person.firstChild != 0 || (Switch(3, '1') && Person.firstAddress != 0) ||
      (!Switch(4, '2') && Person.firstNote != 0 && Switch(12, '2')))
    return true;
  if (!Switch(1, '1') || Person.firstMarriage == 0) return false;
  ReadMiscRecord(Person.firstMarriage);
  if (StatusFlag != kTrue) return true;
  if (Marriage.placeNames != 0 || (Switch(3, '1') && Marriage.firstAddress != 0) ||
      (!Switch(4, '2') && Marriage.firstNote != 0) || NextMarriageOf(p) != 0)
    return true;
  const int16_t spouse = Marriage.partner1 == p ? Marriage.partner2 : Marriage.partner1;
  if (spouse == 0) return false;
  ReadPerson(spouse);
  if (StatusFlag != kTrue) return true;
  return (Switch(4, '4') && Person.firstNote != 0) || Person.father >= 1 || Person.mother >= 1 ||
         Person.firstPlaceNames != 0 || Person.birthYear != 0 || Person.birthMonthDay != 0 ||
         (Person.deathYear != 0 && Person.deathYear != 9999) || Person.deathMonthDay != 0;
}

// The wife rule for Person (p): true keeps the entry.
bool WifeRuleKeeps(int16_t p) {
  const bool female = GenderLetters.size() > 2 && Person.gender == GenderLetters[2];
  if (!female || Person.firstMarriage == 0) return true;
  if (Switch(4, '1') && Person.firstNote != 0) return true;
  const int16_t firstChild = Person.firstChild;
  ReadMiscRecord(Person.firstMarriage);
  if (StatusFlag != kTrue) return true;
  if (NextMarriageOf(p) != 0) return true;
  const int16_t husband = Marriage.partner1 == p ? Marriage.partner2 : Marriage.partner1;
  if (husband == 0 || !InRegister(husband)) return true;
  if (Switch(2, '2') || firstChild == 0) return false;
  bool allHis = true;
  WalkChain(
      FromStoredRecord(firstChild), PersonCount(),
      [&](int32_t link) -> std::optional<int32_t> {
        ReadPerson(ToStoredRecord(link));
        if (StatusFlag != kTrue || Person.father != husband) {
          allHis = false;
          return std::nullopt;
        }
        return FromStoredRecord(Person.nextChildOfMother);
      },
      "child");
  return !allHis;
}

bool KeepsEntry(int16_t p) {
  if (HasOwnContent()) return true;
  const int16_t rules = RegisterOptions.byps;
  if ((rules == 10 || rules == 11) && !Switch(2, '2') && (InRegister(Person.father) || InRegister(Person.mother)))
    if (!ChildRuleKeeps(p)) return false;
  if ((rules == 10 || rules == 12) && Switch(1, '1')) {
    ReadPerson(p);
    if (StatusFlag == kTrue && !WifeRuleKeeps(p)) return false;
  }
  return true;
}

}  // namespace

void NumberRegister() {
  int16_t counter = 0;
  for (size_t i = 1; i < RegisterList.size(); ++i) {
    const int16_t p = RegisterList[i];
    ReadPerson(p);
    if (StatusFlag != kTrue) return;
    int16_t& mark = SelectionMarks[static_cast<size_t>(p)];
    if (KeepsEntry(p)) {
      mark = ++counter;
    } else if (RegisterOptions.ngsa) {
      mark = static_cast<int16_t>(-++counter);
    } else {
      mark = 0;
    }
  }
  StatusFlag = kTrue;
}

}  // namespace zodada
