// The index summary ("ISUM": one line per group of equal values of the index's first sort field)
// and the yearly summary ("YSUM": one line, or in its vertical layout one column, per decade of
// birth) of the list program: counts of the selected persons, their sexes, births, marriages,
// deaths and ages at death, with a totals line.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace zodada {

constexpr int kSummaryKinds = 35;

// One counter set (see the counters' numbers in group_summary.cpp). Held as 32-bit numbers:
// the totals of a full family pass a 16-bit count.
using SummaryCounters = std::array<int32_t, 25>;
extern std::vector<SummaryCounters> SummaryCounterSets;

// Kept between runs of the yearly summary.
extern int16_t DecadeStart;
extern int16_t DecadeCount;
extern int16_t VerticalSummary;

// A set with 10000 in the first-year counters and 0 elsewhere.
SummaryCounters BlankCounters();
// Counts Person (read) into `set`.
void CountPersonInto(SummaryCounters& set);
// Adds `group` into `totals`; `countGroup` adds one to the groups counter.
void AddIntoTotals(const SummaryCounters& group, SummaryCounters& totals, bool countGroup);

void PrintGroupSummary();
void LayoutSummaryColumns();
void BuildSummaryHeading();

void ResetGroupSummary();

}  // namespace zodada
