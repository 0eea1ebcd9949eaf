// The node file builder behind the node work file form's "Create File": for a family path the
// search for the nearest common ancestor of two persons and the two lines of descent from it;
// pass 1, the nodes level by level from the root; pass 2, the columns, depth first, with the
// chosen alignment. When nothing on the form changed since the file was last shown or built,
// the user may have pass 2 alone run again on the existing file.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

namespace zodada {

// The form's inputs to one build.
struct NodeBuildRequest {
  int16_t chartKind = 2;  // 1 ancestors, 2 descendants, 3 family path
  int16_t id1 = 0;        // the base person, the first person of a family path
  int16_t id2 = 0;        // the second person of a family path
  int16_t maxGL = 99;     // the deepest level of ancestor and descendant charts
  int align = 0;          // "Align" list index 0 to 3
  int siblings = 0;       // 0 "Y", 1 "N"
  int changes = 0;        // the form's change marks; 0 lets the columns be placed again alone
  std::function<void()> showStats;  // shows NodeHeader's statistics on the form
};

// The family path found by the last search: entry 0 the common ancestor, entry k the person k
// steps below it on the way to ID1 (path 1) and ID2 (path 2).
struct FamilyPathSearch {
  int16_t ancestor = 0;
  std::array<int16_t, 102> path1{}, path2{};
  int length1 = 0, length2 = 0;
};

// Builds the node work file of file slot 8 from the open family setup. Every way out closes
// all files. StatusFlag -1 when the file was built (or its columns placed again), else 0.
void NodeWorkBuild(const NodeBuildRequest& request);

// The search alone over the family files open for reading: false (message "HBOXM012") when
// the two persons have no ancestor in common.
bool SearchFamilyPath(int16_t id1, int16_t id2, FamilyPathSearch& found);

// The alignment state a list index gives (1 to 4, ancestors 1 and 6 to 8).
int AlignmentState(int align, bool ancestors);

}  // namespace zodada
