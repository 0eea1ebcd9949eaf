/*
 * Reads and orders stored records for the register entry: marriage chains, link-code marks,
 * event-type texts and address chains. The reads fill shared records (Marriage, AddressIndex), so
 * a record's fields and next link are taken before another is read. StoredMarriageChain relies on
 * this when it asks NextMarriageOnSide for the link of the marriage just read. Chain walks end at
 * a failed read and are bounded against loops.
 */
#include "reports/register_words.h"

#include <algorithm>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "core/chain_walk.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"

namespace zodada {

int16_t NextMarriageOnSide(int16_t person) {
  if (Marriage.partner1 == person) return Marriage.partner1Next;
  if (Marriage.partner2 == person) return Marriage.partner2Next;
  return 0;
}

std::vector<int16_t> StoredMarriageChain(int16_t person, int16_t firstMarriage) {
  std::vector<int16_t> chain;
  WalkChain(
      FromStoredRecord(firstMarriage), MiscCount(),
      [&](int32_t link) -> std::optional<int32_t> {
        const int16_t q = ToStoredRecord(link);
        ReadMiscRecord(q);
        if (StatusFlag != kTrue) return std::nullopt;
        chain.push_back(q);
        return FromStoredRecord(NextMarriageOnSide(person));
      },
      "marriage");
  return chain;
}

std::string LinkCodeMark(int16_t code) {
  // The low two bits win over bit 2: code 6 gives "?", code 4 gives "*".
  switch (code & 3) {
    case 1: return "*";
    case 2: return "?";
    default: return (code & 4) != 0 ? "*" : "";
  }
}

std::string EventTypeDescription(const std::string& code) {
  const std::string key = RTrim(code);
  const int rows = EventTable.empty() || EventTable[0].empty() ? 0 : static_cast<unsigned char>(EventTable[0][0]);
  for (int r = 1; r <= rows && static_cast<size_t>(r) < EventTable.size(); ++r)
    if (RTrim(Mid(EventTable[static_cast<size_t>(r)], 1, 8)) == key) return RTrim(Mid(EventTable[static_cast<size_t>(r)], 13));
  return key;
}

std::vector<int16_t> AddressesByFromYear(const std::vector<int16_t>& firsts) {
  std::vector<int16_t> list;
  for (int16_t a : firsts)
    if (a != 0) list.push_back(a);
  std::vector<std::pair<int16_t, int16_t>> years;  // record, from year
  const size_t limit = static_cast<size_t>(std::max<int32_t>(AddressCount(), 0)) + firsts.size();
  for (size_t i = 0; i < list.size(); ++i) {
    if (i >= limit) {
      ReportDamagedChain("address");
      break;
    }
    ReadAddress(list[i]);
    if (StatusFlag != kTrue) break;
    // The list grows while it is walked, so later links of a chain come after all the starts;
    // limit stops a loop that would otherwise append forever.
    if (AddressIndex.next != 0) list.push_back(AddressIndex.next);
    years.emplace_back(list[i], AddressIndex.fromYear);
  }
  std::stable_sort(years.begin(), years.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<int16_t> ordered;
  for (const auto& y : years) ordered.push_back(y.first);
  return ordered;
}

}  // namespace zodada
