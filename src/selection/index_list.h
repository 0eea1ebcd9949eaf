// The index list (report "INDX" of the list program): one line per selected person in the
// order of the index file, the index's sort fields first, then the person's number, name, sex
// and birth, marriage and death dates. The first column shows only what changes from the line
// before, so the list reads as a register grouped by the first sort field.
#pragma once
#include <string>

namespace zodada {

// Column kinds of the index list (8 kinds, at most 10 positions).
constexpr int kIndexListKinds = 8;

void PrintIndexList();
// Lays the columns out after the output is open; StatusFlag -1 to go on, 0 to stop.
void LayoutIndexListColumns();
void BuildIndexListHeading();

// The group display of a first-column cell: how many leading characters repeat the previous
// line's key and are blanked. `sameName` is false when a name sort's name part (the surname or
// given names) differs from the previous person's, true otherwise.
int GroupBlankLength(const std::string& previous, const std::string& current, int k, int p1, int p2,
                     bool sameName);

}  // namespace zodada
