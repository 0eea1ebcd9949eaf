// The index build run: one key per person (index_keys.h), sorted under a fixed memory budget.
// All but the last segment of keys go to the work file "$ORTWORK" in the work folder; the
// sorted segments are merged, and the person order is written with OpenIndexFile "CREATE".
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace zodada {

constexpr int kSortWorkChannel = 5;
constexpr const char* kSortWorkName = "$ORTWORK";

// What the run may claim, a seam tests set: the memory budget in bytes, and how many keys the
// key array can really hold (-1: as many as the budget gives), to test a claim that fails.
struct IndexSortLimitsRecord {
  int32_t memoryBytes = 500000;
  int32_t keyClaimLimit = -1;
};
extern IndexSortLimitsRecord IndexSortLimits;

// Run values shared by the run and the sort.
extern int32_t KeyCount;      // N
extern int32_t SegmentSize;   // M
extern int32_t KeyLength;     // L
extern int16_t SortStatus;    // -1 while the run may go on
extern std::string SortKeys;  // the key array: M entries of L bytes, entry e at (e - 1) * L

// The whole run, from the form's settings already in SortFieldTable and RunState. StatusFlag -1
// when the index was written, 0 when the run was cancelled or failed (no index is written then
// and the old one stays as it was).
void BuildIndexFile();

// The run's steps 4 to 10 over keys given by `keyOf` (person number to key): the budget, the
// claim, the key loop with its segment sorts and spills, and the merge, leaving the person
// order in IndexOrder. L must already be set. false when the run stopped.
using IndexKeySource = std::function<std::string(int16_t person)>;
bool SortPersonKeys(int32_t persons, const IndexKeySource& keyOf);

// "SETUP", "SEGMENT", "MERGE" or "CLEANUP" on IndexOrder and the key array; sets SortStatus.
void SortIndexKeys(const std::string& word);

// The path of the work file of the current run; empty when none is planned.
std::string SortWorkPath();

void ResetIndexBuild();

}  // namespace zodada
