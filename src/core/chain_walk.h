// The one walk along a linked list on disk (children, marriages, notes, events, places,
// addresses, other records, free chains). Damaged files can hold links that loop back; every
// walk is bounded by the file's record count, since a sound chain never visits more records
// than the file holds, and a walk cut off there is reported as a damaged chain.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace zodada {

enum class ChainEnd {
  Ended,    // a link of 0 ended the chain
  Stopped,  // the step asked to stop
  Damaged,  // more links than the file has records: the chain loops
};

// Shows "XXXXM058" with [MVAR] = `chainName` (nothing when `chainName` is empty).
void ReportDamagedChain(std::string_view chainName);

// Walks from `first`, visiting at most `limit` links. `step` is called with each link in turn
// (never 0) and returns the next link (0 ends the chain), or nullopt to stop the walk at this
// record. A chain still going after `limit` links is damaged: message "XXXXM058" is shown with
// [MVAR] = `chainName` (unless `chainName` is empty, for callers that report damage in their
// own way) and the walk ends. The step is taken as it is, not wrapped in a std::function: a
// walk over a whole family makes a call for every record.
template <class Step>
ChainEnd WalkChain(int32_t first, int32_t limit, Step&& step, std::string_view chainName) {
  int32_t link = first;
  for (int32_t visited = 0; link != 0; ++visited) {
    if (visited >= limit) {
      ReportDamagedChain(chainName);
      return ChainEnd::Damaged;
    }
    std::optional<int32_t> next = step(link);
    if (!next) return ChainEnd::Stopped;
    link = *next;
  }
  return ChainEnd::Ended;
}

}  // namespace zodada
