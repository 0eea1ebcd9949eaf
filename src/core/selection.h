// The current selection: one mark per person (0 not selected, 1 primary, 2 secondary) with its
// counts and bounds, replaced as a whole by BuildSelection from one of five sources.
#pragma once
#include <cstdint>
#include <vector>

namespace zodada {

extern std::vector<int16_t> SelectionMarks;  // 0..person count; element 0 the lowest selected
extern int16_t SelectedCount, PrimaryCount, SecondaryCount;
extern int16_t FirstSelectedId, LastSelectedId;
extern int16_t SelectionKind;      // 0 Full File, 1-3 work files, 4 select file, 5 Search, 6-7 errors
extern int16_t SelectionBaseKind;  // the kind last given to BuildSelection
// True while the selection is what a search (rules or secondary selections) left of its base
// set: the next search searches that result. A new base set or a select file clears it.
extern bool SelectionSearched;

// Kind 0 every person, 1-3 the persons of that relationship work file (after its window),
// 4 the marks of a select file; any other kind only resets the counts.
void BuildSelection(int16_t kind);

void ResetSelection();

}  // namespace zodada
