// The duplicate data search "MDAT": walks the persons of two record sets in index order and
// reports each run of neighbours whose sort-field values match (a group large enough that
// holds persons of both sets), one line per group. The members of the reported groups are
// marked in ValidationCounts for the runner's Save button. It only reads the family file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

void DuplicateDataSearch();
// Asks which persons make up record set `set` (1 all, 2 the relationship work file, 3 the
// select file, 4 a range of numbers) and fills `flags` (element 0 the member count); StatusFlag
// -1 when the set is filled, 0 when the user pressed Esc.
void ChooseRecordSet(int16_t set, std::vector<int16_t>& flags, int16_t& kind);
// The text compared for a name or place under the index's name option.
std::string NameMatchKey(const std::string& text);

}  // namespace zodada
