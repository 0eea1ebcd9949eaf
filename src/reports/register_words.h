// Small services of the register entry: the next marriage on a person's side of the marriage
// record just read, the stored marriage chain of a person, the mark of a link code, the
// description of an event type and the addresses of a list of chains ordered by from year.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

// The next-marriage link of `person` in the marriage record just read (0 when the person is
// neither partner).
int16_t NextMarriageOnSide(int16_t person);
// The marriages of `person` from its first marriage along its own next-marriage links, in
// stored order; a looping chain is reported (XXXXM058) and cut. The person record is read.
std::vector<int16_t> StoredMarriageChain(int16_t person, int16_t firstMarriage);
// The mark of a link code: bits 0-1 give "*" (adoptive) or "?" (questionable); otherwise bit 2
// (reached through an adoptive link) gives "*"; "" for none.
std::string LinkCodeMark(int16_t code);
// The description of an 8-character event type from the EVENTS table; the code itself when the
// table has no such row.
std::string EventTypeDescription(const std::string& code);
// The addresses of the chains that start at `firsts` (in that order), every chain followed to
// its end, newest from year first; addresses of one year keep their list order.
std::vector<int16_t> AddressesByFromYear(const std::vector<int16_t>& firsts);

}  // namespace zodada
