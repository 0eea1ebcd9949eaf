// The one walk along a linked list on disk (children, marriages, notes, events, places,
// addresses, other records, free chains). Damaged files can hold links that loop back; every
// walk is bounded by the file's record count, since a sound chain never visits more records
// than the file holds, and a walk cut off there is reported as a damaged chain.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zodada {

enum class ChainEnd {
  Ended,    // a link of 0 ended the chain
  Stopped,  // the step asked to stop
  Damaged,  // more links than the file has records: the chain loops
};

// Called with each link in turn (never 0); returns the next link (0 ends the chain), or nullopt
// to stop the walk at this record.
using ChainStep = std::function<std::optional<int32_t>(int32_t link)>;

// Walks from `first`, visiting at most `limit` links. A chain still going after that is
// damaged: message "XXXXM058" is shown with [MVAR] = `chainName` (unless `chainName` is empty,
// for callers that report damage in their own way) and the walk ends.
ChainEnd WalkChain(int32_t first, int32_t limit, const ChainStep& step, const std::string& chainName);

}  // namespace zodada
