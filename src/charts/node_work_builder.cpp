/*
 * Builds the node work file of one box chart in two passes over records kept on disk.
 * NodeWorkBuild either lets ColumnsOnly place the columns of an existing file again or runs the
 * full build: options, files, header, blank level records, nodes breadth first, then columns depth
 * first. For a family path, a search first supplies the root and both lines of descent. Data
 * travels through the shared Person, NodeHeader, NodeLevel and NodeRecord, which later reads
 * overwrite, so callers copy what they still need. The header's maxLevel and ancestor flag must be
 * set before a node is written, because node offsets depend on them.
 */
#include "charts/node_work_builder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "charts/node_work_file.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "common/user_seam.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/report_definitions.h"
#include "core/report_options.h"

namespace zodada {

namespace {

constexpr int kMostNodes = 32767;
// Bounds the path loops: the highest index written is 100, inside the 102 entries of path1 and
// path2.
constexpr int kMostPathSteps = 100;

// A node count or a column that would not fit the file's 16-bit fields.
struct ChartTooLarge {};
// Esc pressed while the nodes were written.
struct BuildStopped {};

// Reads person `n` when it is one of the family file's persons; any other number is none.
bool ReadNodePerson(int32_t n) {
  if (n < 1 || n > PersonCount()) return false;
  ReadPerson(static_cast<int16_t>(n));
  return StatusFlag == kTrue;
}

// Tests the person now in Person: option 2 compares with element 1 of GenderLetters, any other
// option with element 2. An empty letter on either side never matches.
bool IsGender(int option) {
  const size_t element = option == 2 ? 1 : 2;
  return element < GenderLetters.size() && !GenderLetters[element].empty() &&
         !Person.gender.empty() && Person.gender[0] == GenderLetters[element][0];
}

// Pass 1 for one request. ReadOptions, PrepareHeader, WriteLevelNumbers and PassOne must run in
// that order: the header takes in the options, and the level and node records take their offsets
// and range from the header.
class NodeBuilder {
 public:
  explicit NodeBuilder(const NodeBuildRequest& r) : req_(r) {
    ancestors_ = r.chartKind == 1;
    path_ = r.chartKind == 3;
    withoutSiblings_ = path_ && r.siblings == 1;
  }

  void ReadOptions() {
    if (path_) return;
    LoadReportDefinitions(ancestors_ ? "AHBX" : "DHBX");
    lines_ = GetReportOption(ancestors_ ? "ALNS" : "DLNS");
    if (lines_ < 1 || lines_ > 3) lines_ = 1;
    adoptive_ = GetReportOption("ADOP") == 1;
  }

  // Header of the full build; false when it stops (files closed by the caller).
  bool PrepareHeader() {
    NodeHeader.stamp = NameHeaderBuffer.stamp;
    if (!path_) {
      if (!ReadNodePerson(req_.id1)) {
        ShowMessage("HBOXM014");
        return false;
      }
      NodeHeader.rootPerson = req_.id1;
      // The ancestor flag enlarges a node record from 12 to 20 bytes, so it has to be set before
      // the first AddNode.
      NodeHeader.flags = static_cast<uint8_t>(kAlignPlacing | (ancestors_ ? kNodeAncestors : 0) |
                                              (req_.siblings == 1 ? kNodeWithoutSiblings : 0));
      // Lines option 3 with adoptive links followed is stored as 3 - 1 + 16 = 18.
      NodeHeader.linesByte = static_cast<uint8_t>(lines_ - 1 + (adoptive_ ? 16 : 0));
      NodeHeader.maxLevel = static_cast<int16_t>(std::clamp<int>(req_.maxGL, 0, 99));
      return true;
    }
    SetMessageVariable("");
    ShowMessage("HBOXM010");
    if (!SearchFamilyPath(req_.id1, req_.id2, path)) return false;
    ReadNodePerson(path.ancestor);
    SetMessageVariable(RTrim(PersonNameText(1)));
    SetMessageNumber(1, path.ancestor);
    NodeHeader.rootPerson = path.ancestor;
    NodeHeader.id1 = req_.id1;
    NodeHeader.id2 = req_.id2;
    NodeHeader.path1Length = static_cast<uint8_t>(path.length1);
    NodeHeader.path2Length = static_cast<uint8_t>(path.length2);
    // The longer line decides the depth: lines of 2 and 4 steps need levels 0 to 4.
    NodeHeader.maxLevel = static_cast<int16_t>(std::max(path.length1, path.length2));
    if (req_.showStats) req_.showStats();
    ShowMessage("HBOXM013");
    if (AnswerKey == kKeyEsc) return false;
    NodeHeader.flags = static_cast<uint8_t>(0x25 | (withoutSiblings_ ? kNodeWithoutSiblings : 0));
    return true;
  }

  // Fills the level area between the header and node 1. PassOne later overwrites the records up to
  // highLevel; deeper ones keep just their level number.
  void WriteLevelNumbers() {
    for (int level = 0; level <= NodeHeader.maxLevel; ++level) {
      NodeLevel = NodeFileLevel{};
      NodeLevel.level = static_cast<int16_t>(level);
      WriteNodeRecord("GLREC", level);
    }
  }

  // Expands the nodes of one level in file order, which appends the next level behind them, so
  // each level is one unbroken run of node numbers. The loop ends at maxLevel or after a level
  // that added no node, when first_ of the level below goes back to 0.
  void PassOne() {
    const int maxLevel = NodeHeader.maxLevel;
    first_.assign(static_cast<size_t>(maxLevel) + 2, 0);
    last_.assign(static_cast<size_t>(maxLevel) + 2, 0);
    latest_.assign(static_cast<size_t>(PersonCount()) + 1, 0);
    nodes_ = 0;
    NodeHeader.highLevel = 0;
    NodeHeader.highColumn = 0;
    ReadNodePerson(NodeHeader.rootPerson);
    first_[0] = 1;
    AddNode(NodeHeader.rootPerson, 0, 0, 0, 1.0);
    for (int level = 0; level + 1 <= maxLevel && first_[static_cast<size_t>(level)] != 0; ++level) {
      SetMessageVariable("");
      SetMessageNumber(1, level + 1);
      ShowMessage("HBOXM005");
      const size_t below = static_cast<size_t>(level) + 1;
      first_[below] = static_cast<int16_t>(nodes_ + 1);
      for (int node = first_[static_cast<size_t>(level)]; node <= last_[static_cast<size_t>(level)]; ++node) {
        if (User().EscPressed()) throw BuildStopped{};
        Expand(node, level);
      }
      if (nodes_ < first_[below]) first_[below] = 0;
    }
    // OpenNodeWorkFile refuses the 255 that a new file starts with, so a build stopped before the
    // header is written here leaves a file that will not open.
    NodeHeader.buildState = 0;
    NodeHeader.lastNodeIndex = static_cast<int16_t>(nodes_ - 1);
    WriteNodeRecord("HDR", 0);
    for (int level = 0; level <= NodeHeader.highLevel; ++level) {
      const size_t l = static_cast<size_t>(level);
      // Until pass 2 the columns simply count the nodes: nodes 4 to 9 give columns 1 to 6.
      NodeLevel = NodeFileLevel{static_cast<int16_t>(level), first_[l], last_[l], 1,
                                static_cast<int16_t>(last_[l] - first_[l] + 1), 0};
      WriteNodeRecord("GLREC", level);
    }
    if (req_.showStats) req_.showStats();
  }

  FamilyPathSearch path;

 private:
  // The first person to add below a new node of `person` (loaded in Person) on `level`.
  int16_t FirstBelow(int16_t person, int level) const {
    // Nodes on maxLevel are never expanded, so they must get 0 here, or a person number would stay
    // in the file as a node link. Ancestor nodes need no value, since ExpandParents takes the
    // parents from the person.
    if (level >= NodeHeader.maxLevel || ancestors_) return 0;
    if (path_) {
      const bool on1 = level <= path.length1 && path.path1[static_cast<size_t>(level)] == person && path.length1 > level;
      const bool on2 = level <= path.length2 && path.path2[static_cast<size_t>(level)] == person && path.length2 > level;
      // With siblings, a person on either line brings in the whole chain of children; without
      // them, only the next person of the line.
      if (!withoutSiblings_) return on1 || on2 ? Person.firstChild : 0;
      if (on1) return path.path1[static_cast<size_t>(level) + 1];
      if (on2) return path.path2[static_cast<size_t>(level) + 1];
      return 0;
    }
    if (level > 0 && lines_ != 1 && !IsGender(lines_)) return 0;
    return Person.firstChild;
  }

  // Writes a new node of `person` (loaded in Person when it could be read) on `level`.
  void AddNode(int16_t person, int level, int parent, int16_t flags, double ahnentafel) {
    if (nodes_ >= kMostNodes) throw ChartTooLarge{};
    ++nodes_;
    const size_t l = static_cast<size_t>(level);
    last_[l] = static_cast<int16_t>(nodes_);
    const int position = nodes_ - first_[l] + 1;
    NodeRecord = NodeFileNode{};
    NodeRecord.parentNode = static_cast<int16_t>(parent);
    NodeRecord.nodeFlags = flags;
    NodeRecord.personNumber = person;
    NodeRecord.column = static_cast<int16_t>(position);
    // For now this is a person number; Expand replaces it with the number of the first child's
    // node.
    NodeRecord.firstChild = FirstBelow(person, level);
    int16_t& latest = latest_[static_cast<size_t>(person)];
    // A person met at nodes 5, 9 and 12 gets -5 at node 9 and -9 at node 12. Since Expand leaves
    // such nodes alone, a shared branch is written once and a loop in the family links cannot run
    // on.
    if (latest != 0) NodeRecord.firstChild = static_cast<int16_t>(-latest);
    latest = static_cast<int16_t>(nodes_);
    NodeAhnentafel = ahnentafel;
    // Nodes arrive level by level, so the level last written is also the highest so far.
    NodeHeader.highLevel = static_cast<int16_t>(level);
    NodeHeader.highColumn = static_cast<int16_t>(std::max<int>(NodeHeader.highColumn, position));
    WriteNodeRecord("NODEREC", nodes_);
  }

  void Expand(int node, int level) {
    ReadNodeRecord("NODEREC", node);
    // Copied because adding nodes overwrites NodeRecord and NodeAhnentafel.
    NodeFileNode parent = NodeRecord;
    const double k = NodeAhnentafel;
    const int before = nodes_;
    // A repeated person's node keeps its mark and is never expanded.
    if (parent.firstChild < 0) return;
    if (ancestors_) ExpandParents(parent, node, level, k);
    else if (parent.firstChild > 0) ExpandChildren(parent, node, level);
    const int added = nodes_ - before;
    // NodeRecord may now hold the last child added, so the node is read back. Its children were
    // appended together, so a start and a count describe them: with 7 nodes before and 3 added,
    // firstChild is 8 and childCount 3.
    ReadNodeRecord("NODEREC", node);
    NodeRecord.childCount = static_cast<int16_t>(added);
    NodeRecord.firstChild = static_cast<int16_t>(added > 0 ? before + 1 : 0);
    WriteNodeRecord("NODEREC", node);
  }

  // The father gets Ahnentafel number 2k and the mother 2k + 1, so number 5 has parents 10 and 11.
  void ExpandParents(const NodeFileNode& n, int node, int level, double k) {
    if (!ReadNodePerson(n.personNumber)) return;
    // Under lines option 2 or 3 a person of the other gender still has a node but gets no parents;
    // the base person is exempt.
    if (level > 0 && lines_ != 1 && !IsGender(lines_)) return;
    const PersonRecord child = Person;
    // Two bits per parent: certainty 9 (binary 1001) gives father code 1 and mother code 2. An odd
    // code is followed only when adoptive_ is set. The mother's node flags here are 2 + 1024 * 2 =
    // 2050.
    const int fatherCode = child.certainty & 3, motherCode = (child.certainty / 4) & 3;
    if (child.father >= 1 && ((fatherCode & 1) == 0 || adoptive_)) {
      ReadNodePerson(child.father);
      if (child.father <= PersonCount())
        AddNode(child.father, level + 1, node, static_cast<int16_t>(1 + 1024 * fatherCode), 2 * k);
    }
    if (child.mother >= 1 && ((motherCode & 1) == 0 || adoptive_)) {
      ReadNodePerson(child.mother);
      if (child.mother <= PersonCount())
        AddNode(child.mother, level + 1, node, static_cast<int16_t>(2 + 1024 * motherCode), 2 * k + 1);
    }
  }

  void ExpandChildren(const NodeFileNode& n, int node, int level) {
    const int16_t p = n.personNumber;
    int16_t position = 0;
    // An unreadable person uses up no position, so the numbers run on without gaps.
    auto add = [&](int16_t child) {
      if (!ReadNodePerson(child)) return false;
      AddNode(child, level + 1, node, ++position, 0);
      return true;
    };
    if (withoutSiblings_) {
      // The common ancestor stands on both lines and gets one child for each. FirstBelow could
      // note only one of them, so the paths are consulted again.
      const bool both = level <= path.length1 && level <= path.length2 &&
                        path.path1[static_cast<size_t>(level)] == p && path.path2[static_cast<size_t>(level)] == p;
      if (!both) {
        add(n.firstChild);
        return;
      }
      if (path.length1 > level) add(path.path1[static_cast<size_t>(level) + 1]);
      if (path.length2 > level) add(path.path2[static_cast<size_t>(level) + 1]);
      return;
    }
    // Each child carries one sibling link per parent, so the walk goes on by the father's link
    // when p is the child's father and by the mother's otherwise.
    WalkChain(
        n.firstChild, PersonCount(),
        [&](int32_t child) -> std::optional<int32_t> {
          if (!ReadNodePerson(child)) return std::nullopt;
          const bool viaFather = Person.father == p;
          const int32_t next = viaFather ? Person.nextChildOfFather : Person.nextChildOfMother;
          // A family path drops no child for this mark, because SearchFamilyPath climbs parent
          // links without looking at it. A skipped child still supplies the next link.
          const bool skip = !path_ && !adoptive_ && CertaintyMark(viaFather ? "FID" : "MID") == "*";
          if (!skip) AddNode(static_cast<int16_t>(child), level + 1, node, ++position, 0);
          return next;
        },
        "child");
  }

  NodeBuildRequest req_;
  bool ancestors_ = false, path_ = false, withoutSiblings_ = false;
  int lines_ = 1;
  bool adoptive_ = false;
  int nodes_ = 0;
  // first_ and last_ are indexed by level, latest_ by person number; 0 means no node yet.
  std::vector<int16_t> first_, last_, latest_;
};

// Pass 2: the columns, depth first from the root.
class ColumnPlacer {
 public:
  explicit ColumnPlacer(int state) : state_(state) {}

  void Run() {
    const size_t levels = static_cast<size_t>(NodeHeader.maxLevel) + 2;
    // Neighbours stand 2 columns apart, so -1 puts the first node of a level on column 1.
    lastColumn_.assign(levels, -1);
    NodeHeader.highColumn = 0;
    Place(1, 0, true, true);
    // The chosen alignment replaces kAlignPlacing only now, when the node columns have all been
    // written.
    NodeHeader.flags = static_cast<uint8_t>((NodeHeader.flags & ~kNodeAlignMask) | state_);
    WriteNodeRecord("HDR", 0);
    ShowMessage("HBOXM009");
    for (int level = 0; level <= NodeHeader.highLevel; ++level) {
      ReadNodeRecord("GLREC", level);
      // Depth-first placing meets the nodes of a level in file order, so the first node has the
      // level's lowest column and lastColumn_ its highest.
      ReadNodeRecord("NODEREC", NodeLevel.firstNode);
      NodeLevel.firstColumn = NodeRecord.column;
      NodeLevel.lastColumn = static_cast<int16_t>(lastColumn_[static_cast<size_t>(level)]);
      WriteNodeRecord("GLREC", level);
    }
  }

 private:
  int16_t Column(int value) {
    if (value > 32767) throw ChartTooLarge{};
    NodeHeader.highColumn = static_cast<int16_t>(std::max<int>(NodeHeader.highColumn, value));
    return static_cast<int16_t>(value);
  }

  // Places `node` on `level` and its subtree; returns the deepest level the subtree reaches.
  int Place(int node, int level, bool firstOfGroup, bool lastOfGroup) {
    // The links come from a file, so the depth is bounded here; this also keeps the index within
    // lastColumn_.
    if (level > NodeHeader.maxLevel) throw RunError(kErrBadRecordNumber, "node work file levels");
    const size_t l = static_cast<size_t>(level);
    ReadNodeRecord("NODEREC", node);
    NodeRecord.column = Column(lastColumn_[l] + 2);
    // The file may have been placed before, so earlier group marks are cleared.
    NodeRecord.nodeFlags = static_cast<int16_t>(NodeRecord.nodeFlags & ~(kNodeFirstOfGroup | kNodeLastOfGroup));
    if (firstOfGroup) NodeRecord.nodeFlags |= kNodeFirstOfGroup;
    if (lastOfGroup) NodeRecord.nodeFlags |= kNodeLastOfGroup;
    WriteNodeRecord("NODEREC", node);
    lastColumn_[l] = NodeRecord.column;
    const NodeFileNode self = NodeRecord;
    int deepest = level;
    // A negative firstChild marks a repeated person, which has no subtree of its own.
    if (self.firstChild <= 0 || self.childCount <= 0) return deepest;
    // Children are written after their parent; a link that does not point forward could send the
    // recursion round in circles.
    if (self.firstChild <= node) throw RunError(kErrBadRecordNumber, "node work file links");
    for (int i = 0; i < self.childCount; ++i)
      deepest = std::max(deepest, Place(self.firstChild + i, level + 1, i == 0, i == self.childCount - 1));
    Align(node, level, self, deepest);
    return deepest;
  }

  // Aligns the parent `node` over its group of children, now placed.
  void Align(int node, int level, const NodeFileNode& self, int deepest) {
    // Nothing moves left, where nodes may already stand: a parent too far left moves right alone,
    // while one too far right has its children's subtrees moved right instead. For kAlignBetween
    // with the parent at 5 and children from 1 to 7, the middle is 4, so the children move by 1 to
    // 2 and 8, whose middle is 5.
    ReadNodeRecord("NODEREC", self.firstChild);
    const int f = NodeRecord.column;
    ReadNodeRecord("NODEREC", self.firstChild + self.childCount - 1);
    const int last = NodeRecord.column;
    ReadNodeRecord("NODEREC", node);
    const int p = NodeRecord.column;
    int shift = 0;
    switch (state_) {
      case kAlignFirst: case kAlignFather: shift = f - p; break;
      case kAlignBetween: case kAlignParents:
        shift = static_cast<int>(RoundHalfEven((f + last) / 2.0)) - p;
        break;
      case kAlignLast: case kAlignMother: shift = last - p; break;
      // Without alignment the parent only has to stand within the span of its children: at 9 over
      // 3 to 7 the shift is -2, and the children move to 5 to 9.
      default: shift = p < f ? f - p : (last < p ? last - p : 0); break;
    }
    if (shift > 0) {
      NodeRecord.column = Column(p + shift);
      WriteNodeRecord("NODEREC", node);
      lastColumn_[static_cast<size_t>(level)] = NodeRecord.column;
    } else if (shift < 0) {
      ShiftSubtree(self, -shift);
      // The last node on each of these levels belongs to the subtrees just moved, so the next free
      // columns move along.
      for (int l = level + 1; l <= deepest; ++l) lastColumn_[static_cast<size_t>(l)] -= shift;
    }
  }

  void ShiftSubtree(const NodeFileNode& parent, int by) {
    if (parent.firstChild <= 0) return;
    for (int i = 0; i < parent.childCount; ++i) {
      const int child = parent.firstChild + i;
      ReadNodeRecord("NODEREC", child);
      NodeRecord.column = Column(NodeRecord.column + by);
      WriteNodeRecord("NODEREC", child);
      const NodeFileNode c = NodeRecord;
      // Only forward links are followed, which leaves out repeated persons and childless nodes.
      if (c.firstChild > child) ShiftSubtree(c, by);
    }
  }

  int state_;
  std::vector<int> lastColumn_;
};

// Marks the file on disk as being placed before any column changes. If the run breaks off, the
// links of pass 1 are still there, and ColumnsOnly can offer this pass again.
void PassTwo(int state) {
  NodeHeader.flags = static_cast<uint8_t>((NodeHeader.flags & ~kNodeAlignMask) | kAlignPlacing);
  WriteNodeRecord("HDR", 0);
  ShowMessage("HBOXM008");
  ColumnPlacer(state).Run();
}

bool FitsChartFamily(int16_t chartKind) { return NodeFileFitsChart(chartKind, false); }

// Stage 0: with no change marks, offers to place the columns of the existing file again.
// True when the run ends here (placed, stopped or failed); false goes on to the full build.
bool ColumnsOnly(const NodeBuildRequest& req) {
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) {
    CloseFamilyFiles();
    return true;
  }
  OpenNodeWorkFile("WRITEQ");
  if (StatusFlag != kTrue) return false;
  const int state = NodeHeader.flags & kNodeAlignMask;
  if (state == kAlignNothing || !FitsChartFamily(req.chartKind)) return false;
  ShowMessage("HBOXM004");
  if (AnswerKey == kKeyEsc) {
    CloseFamilyFiles();
    StatusFlag = kFalse;
    return true;
  }
  // Only the answer 2 places the columns alone; otherwise NodeWorkBuild closes these files and
  // builds anew.
  if (static_cast<int>(LeadingNumber(AnswerText)) != 2) return false;
  PassTwo(AlignmentState(req.align, req.chartKind == 1));
  if (req.showStats) req.showStats();
  CloseFamilyFiles();
  StatusFlag = kTrue;
  return true;
}

}  // namespace

// List order differs from state order: index 2 gives kAlignLast (4) and index 3 kAlignBetween (3).
// Ancestor charts add 4, turning indexes 1, 2 and 3 into states 6, 8 and 7, while kAlignNone stays
// 1.
int AlignmentState(int align, bool ancestors) {
  static constexpr int kStates[] = {kAlignNone, kAlignFirst, kAlignLast, kAlignBetween};
  int state = align >= 0 && align <= 3 ? kStates[align] : kAlignNone;
  if (ancestors && state != kAlignNone) state += 4;
  return state >= 1 && state <= 8 ? state : kAlignNone;
}

// Marks the ancestors of id1, then climbs breadth first from id2 to the first marked person, the
// common ancestor fewest steps above id2. The marks then lead back down. If 7 is a child of 4, and
// 4 and 9 are children of 2, a search for 7 and 9 sets reached[4] = 7 and reached[2] = 4, so path1
// is 2, 4, 7 and path2 is 2, 9.
bool SearchFamilyPath(int16_t id1, int16_t id2, FamilyPathSearch& found) {
  found = FamilyPathSearch{};
  const int32_t count = PersonCount();
  if (id1 < 1 || id1 > count || id2 < 1 || id2 > count) {
    ShowMessage("HBOXM012");
    return false;
  }
  // Per person: 0 not reached; ID1's side the child it was reached through (ID1 itself), ID2's
  // side minus that child.
  std::vector<int16_t> reached(static_cast<size_t>(count) + 1, 0);
  std::vector<int16_t> queue;
  queue.reserve(static_cast<size_t>(count));
  auto parents = [](int16_t p, int16_t& father, int16_t& mother) {
    father = mother = 0;
    if (!ReadNodePerson(p)) return;
    father = Person.father;
    mother = Person.mother;
  };
  auto valid = [count](int16_t p) { return p >= 1 && p <= count; };
  reached[static_cast<size_t>(id1)] = id1;
  queue.push_back(id1);
  for (size_t at = 0; at < queue.size(); ++at) {
    int16_t father, mother;
    parents(queue[at], father, mother);
    for (int16_t parent : {father, mother})
      if (valid(parent) && reached[static_cast<size_t>(parent)] == 0) {
        // Set only once, so a person reached by several lines keeps a shortest way and is queued a
        // single time.
        reached[static_cast<size_t>(parent)] = queue[at];
        queue.push_back(parent);
      }
  }
  int16_t ancestor = 0, childOnSide2 = 0;
  // id2 is id1 or one of its ancestors, so path 2 keeps length 0.
  if (reached[static_cast<size_t>(id2)] > 0) {
    ancestor = id2;
  } else {
    ShowMessage("HBOXM011");
    queue.clear();
    reached[static_cast<size_t>(id2)] = static_cast<int16_t>(-id2);
    queue.push_back(id2);
    for (size_t at = 0; at < queue.size() && ancestor == 0; ++at) {
      int16_t father, mother;
      parents(queue[at], father, mother);
      for (int16_t parent : {father, mother}) {
        if (!valid(parent)) continue;
        int16_t& mark = reached[static_cast<size_t>(parent)];
        if (mark > 0) {
          ancestor = parent;
          // The ancestor's own mark leads down side 1, so its child on side 2 is kept apart.
          childOnSide2 = queue[at];
          break;
        }
        if (mark == 0) {
          mark = static_cast<int16_t>(-queue[at]);
          queue.push_back(parent);
        }
      }
    }
    if (ancestor == 0) {
      ShowMessage("HBOXM012");
      return false;
    }
  }
  found.ancestor = ancestor;
  found.path1[0] = found.path2[0] = ancestor;
  int k = 0;
  while (found.path1[static_cast<size_t>(k)] != id1 && k < kMostPathSteps) {
    found.path1[static_cast<size_t>(k) + 1] = reached[static_cast<size_t>(found.path1[static_cast<size_t>(k)])];
    ++k;
  }
  found.length1 = k;
  k = 0;
  if (childOnSide2 != 0) {
    found.path2[1] = childOnSide2;
    k = 1;
    while (found.path2[static_cast<size_t>(k)] != id2 && k < kMostPathSteps) {
      found.path2[static_cast<size_t>(k) + 1] =
          static_cast<int16_t>(-reached[static_cast<size_t>(found.path2[static_cast<size_t>(k)])]);
      ++k;
    }
  }
  found.length2 = k;
  return true;
}

void NodeWorkBuild(const NodeBuildRequest& req) {
  StatusFlag = kFalse;
  try {
    if (req.changes == 0 && ColumnsOnly(req)) return;
    CloseFamilyFiles();
    NodeBuilder builder(req);
    builder.ReadOptions();
    CloseFamilyFiles();
    // The family file first: the new file takes its stamp.
    OpenFamilyFiles("READ");
    if (StatusFlag == kTrue) OpenNodeWorkFile("NEW");
    if (StatusFlag != kTrue || !builder.PrepareHeader()) {
      CloseFamilyFiles();
      StatusFlag = kFalse;
      return;
    }
    builder.WriteLevelNumbers();
    builder.PassOne();
    int state = AlignmentState(req.align, req.chartKind == 1);
    // Such a chart is a single line with one node per level, where no alignment would move
    // anything.
    if (req.chartKind == 3 && req.siblings == 1 && !(builder.path.length1 > 0 && builder.path.length2 > 0))
      state = kAlignNone;
    PassTwo(state);
    if (req.showStats) req.showStats();
    CloseFamilyFiles();
    StatusFlag = kTrue;
  } catch (const ChartTooLarge&) {
    CloseAllFilesQuietly();
    SetMessageNumber(1, kMostNodes);
    ShowMessage("HBOXM015");
    StatusFlag = kFalse;
  } catch (const BuildStopped&) {
    CloseAllFilesQuietly();
    StatusFlag = kFalse;
  } catch (const RunError& e) {
    CloseAllFilesQuietly();
    ShowErrorMessage("XXXXM030", e.number(), 0);
    StatusFlag = kFalse;
  }
}

}  // namespace zodada
