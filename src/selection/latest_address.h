// The latest address of the current person: the person's own first address or the couple
// address of the first of the person's marriages that has one, whichever begins later.
#pragma once
#include <cstdint>

namespace zodada {

// The chosen address record (0 when there is neither) and the partner whose couple address it
// is (0 for the person's own address).
extern int16_t LatestAddressRecord;
extern int16_t LatestAddressSpouse;

// With the family files open and the person in Person: finds the latest address and leaves it
// in the address buffers (ReadAddress). A tie of from-dates goes to the couple address.
void FindLatestAddress();

}  // namespace zodada
