/*
 * Compares the person's own first address with the first couple address met along the marriage
 * chain and keeps the one that begins later. Reading an address replaces the shared address
 * buffers, so the own dates are copied out before the couple address is read, and the own address
 * is read again when it wins.
 */
#include "selection/latest_address.h"

#include <optional>

#include "common/binary_fields.h"
#include "core/chain_walk.h"
#include "core/record_access.h"
#include "core/shared_state.h"

namespace zodada {

int16_t LatestAddressRecord = 0;
int16_t LatestAddressSpouse = 0;

void FindLatestAddress() {
  LatestAddressRecord = 0;
  LatestAddressSpouse = 0;
  const int16_t self = Person.ownNumber;
  const int16_t own = Person.firstAddress;
  int16_t ownYear = 0, ownMonthDay = 0;
  if (own != 0) {
    ReadAddress(own);
    if (StatusFlag != 0) {
      LatestAddressRecord = own;
      ownYear = AddressIndex.fromYear;
      ownMonthDay = AddressIndex.fromMonthDay;
    }
  }
  int16_t couple = 0, partner = 0;
  WalkChain(FromStoredRecord(Person.firstMarriage), MiscCount(), [&](int32_t m) -> std::optional<int32_t> {
    ReadMiscRecord(ToStoredRecord(m));
    if (StatusFlag == 0) return std::nullopt;
    if (Marriage.firstAddress != 0) {
      couple = Marriage.firstAddress;
      partner = Marriage.partner1 == self ? Marriage.partner2 : Marriage.partner1;
      return std::nullopt;
    }
    // A marriage record lies on a chain of each partner, so the link to follow depends on which
    // side the person is.
    return FromStoredRecord(Marriage.partner1 == self ? Marriage.partner1Next : Marriage.partner2Next);
  }, "marriages");
  if (couple == 0) return;
  ReadAddress(couple);
  if (StatusFlag == 0) {
    if (LatestAddressRecord != 0) ReadAddress(LatestAddressRecord);
    return;
  }
  const bool earlier = AddressIndex.fromYear < ownYear ||
                       (AddressIndex.fromYear == ownYear && AddressIndex.fromMonthDay < ownMonthDay);
  if (LatestAddressRecord == 0 || !earlier) {
    LatestAddressRecord = couple;
    LatestAddressSpouse = partner;
  } else {
    ReadAddress(LatestAddressRecord);
  }
}

}  // namespace zodada
