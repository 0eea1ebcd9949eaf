// The node file builder: the family-path search, the nodes of pass 1, the columns of pass 2
// with each alignment, the columns-only rerun and the limits.
#include <gtest/gtest.h>

#include <random>

#include "charts/horizontal_box_chart_fixture.h"

namespace zodada::testing {
namespace {

class NodeBuilderTest : public HorizontalChartTest {
 protected:
  std::vector<int> Columns() {
    std::vector<int> c;
    for (const NodeRow& n : Nodes()) c.push_back(n.column);
    return c;
  }
  std::vector<int> Persons() {
    std::vector<int> p;
    for (const NodeRow& n : Nodes()) p.push_back(n.person);
    return p;
  }
  NodeFileHeader Header() {
    OpenFamilyFiles("READ");
    OpenNodeWorkFile("READQ");
    const NodeFileHeader h = NodeHeader;
    CloseFamilyFiles();
    return h;
  }
};

TEST_F(NodeBuilderTest, FamilyPathSearch) {
  struct Case {
    const char* what;
    int16_t id1, id2, ancestor;
    std::vector<int16_t> path1, path2;
  } cases[] = {
      {"siblings", 7, 8, 3, {3, 7}, {3, 8}},
      {"first cousins", 8, 10, 1, {1, 3, 8}, {1, 4, 10}},
      {"half-siblings through the mother", 3, 13, 2, {2, 3}, {2, 13}},
      {"ID2 an ancestor of ID1", 11, 1, 1, {1, 4, 10, 11}, {1}},
      {"ID1 an ancestor of ID2", 1, 11, 1, {1}, {1, 4, 10, 11}},
      {"one person", 7, 7, 7, {7}, {7}},
  };
  OpenFamilyFiles("READ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FamilyPathSearch found;
    ASSERT_TRUE(SearchFamilyPath(c.id1, c.id2, found));
    EXPECT_EQ(found.ancestor, c.ancestor);
    EXPECT_EQ(std::vector<int16_t>(found.path1.begin(), found.path1.begin() + found.length1 + 1), c.path1);
    EXPECT_EQ(std::vector<int16_t>(found.path2.begin(), found.path2.begin() + found.length2 + 1), c.path2);
  }
  FamilyPathSearch found;
  EXPECT_FALSE(SearchFamilyPath(12, 1, found));
  EXPECT_EQ(user.ids().back(), "HBOXM012");
  CloseFamilyFiles();
}

TEST_F(NodeBuilderTest, NoCommonAncestorLeavesTheFileUnfinished) {
  NodeBuildRequest r;
  r.chartKind = 3;
  r.id1 = 12;
  r.id2 = 1;
  r.changes = 7;
  NodeWorkBuild(r);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(user.Count("HBOXM012"), 1);
  EXPECT_EQ(dir.Read("NODEWORK.WRK")[2], '\xff');
  EXPECT_FALSE(ChannelIsOpen(kNodeChannel));
}

// Adam's descendants to level 2 (Emil's adoptive link not followed), and Rolf's wide family:
// each alignment gives exact columns.
TEST_F(NodeBuilderTest, ColumnsForEachAlignment) {
  struct Case {
    const char* what;
    int16_t kind, root, maxGL;
    int align;
    std::vector<int> columns;
  } cases[] = {
      {"None", 2, 1, 2, 0, {1, 1, 5, 1, 3, 5}},
      {"First child", 2, 1, 2, 1, {1, 1, 5, 1, 3, 5}},
      {"Last child", 2, 1, 2, 2, {5, 3, 5, 1, 3, 5}},
      // Carl between 7 and 8 at 1 and 3 stands at 2; Adam between 2 and 5 at 4 (3.5 to even).
      {"Between", 2, 1, 2, 3, {4, 2, 5, 1, 3, 5}},
      // Ed at 9, his only child would come at 5: the child moves right by 4.
      {"a parent right of its child's place", 2, 15, 99, 1, {1, 1, 3, 5, 7, 9, 1, 3, 9}},
      {"Last child, wide family", 2, 15, 99, 2, {11, 3, 5, 7, 9, 11, 1, 3, 11}},
      // Kai's ancestors over the father: Adam and Bella appear twice.
      {"Father", 1, 11, 99, 1, {1, 1, 7, 1, 3, 7, 9, 3, 5, 7, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(c.kind, c.root, 0, c.align, c.maxGL);
    EXPECT_EQ(Columns(), c.columns);
  }
  Build(2, 1, 0, 0, 2);
  const std::vector<NodeRow> expected = {{1, 1, 0x300}, {3, 1, 0x100}, {4, 5, 0x200},
                                         {7, 1, 0x100}, {8, 3, 0x200}, {10, 5, 0x300}};
  EXPECT_EQ(Nodes(), expected);
  const NodeFileHeader h = Header();
  EXPECT_EQ(h.flags, kAlignNone);
  EXPECT_EQ(h.highLevel, 2);
  EXPECT_EQ(h.lastNodeIndex, 5);
  EXPECT_EQ(h.highColumn, 5);
  EXPECT_EQ(h.rootPerson, 1);
  EXPECT_EQ(h.linesByte, 0);
}

TEST_F(NodeBuilderTest, RepeatsAndLimits) {
  Build(1, 11, 0, 1);
  EXPECT_EQ(Persons(), (std::vector<int>{11, 10, 8, 9, 4, 3, 6, 1, 2, 1, 2}));
  OpenFamilyFiles("READ");
  OpenNodeWorkFile("READQ");
  ReadNodeRecord("NODEREC", 10);
  EXPECT_EQ(NodeRecord.firstChild, -8);
  EXPECT_EQ(NodeRecord.childCount, 0);
  EXPECT_EQ(NodeAhnentafel, 12.0);  // Adam as the father of Carl (6)
  ReadNodeRecord("NODEREC", 8);
  EXPECT_EQ(NodeAhnentafel, 10.0);
  EXPECT_EQ(NodeHeader.flags, kNodeAncestors | kAlignFather);
  CloseFamilyFiles();
  // Max GL 0: the root alone.
  Build(2, 1, 0, 0, 0);
  EXPECT_EQ(Persons(), std::vector<int>{1});
  // Kai from Adam through Carl and Dora: his second node is not expanded.
  Build(2, 1, 0, 0);
  const std::vector<int> persons = Persons();
  EXPECT_EQ(std::count(persons.begin(), persons.end(), 11), 2);
}

TEST_F(NodeBuilderTest, DescendantLinesAndAdoptions) {
  // DLNS 2: below the root only men have their children shown; Dora's son is left out.
  SetOption("DHBX", "DLNS", 2);
  SetOption("DHBX", "ADOP", 1);
  Build(2, 1);
  EXPECT_EQ(Persons(), (std::vector<int>{1, 3, 4, 5, 7, 8}));
  EXPECT_EQ(Header().linesByte, 1 + 16);
}

TEST_F(NodeBuilderTest, FamilyPathFiles) {
  Build(3, 8, 10, 3);
  EXPECT_EQ(Persons(), (std::vector<int>{1, 3, 4, 5, 7, 8, 10}));
  NodeFileHeader h = Header();
  EXPECT_EQ(h.flags, 0x20 | kAlignBetween);
  EXPECT_EQ(h.id1, 8);
  EXPECT_EQ(h.id2, 10);
  EXPECT_EQ(h.rootPerson, 1);
  EXPECT_EQ(h.path1Length, 2);
  EXPECT_EQ(h.path2Length, 2);
  EXPECT_EQ(h.maxLevel, 2);
  // Without siblings: the two lines only.
  Build(3, 8, 10, 3, 99, 1);
  EXPECT_EQ(Persons(), (std::vector<int>{1, 3, 4, 8, 10}));
  EXPECT_EQ(Header().flags, 0x60 | kAlignBetween);
  // ID2 an ancestor of ID1 without siblings: one straight line, placed with no alignment.
  Build(3, 11, 1, 3, 99, 1);
  EXPECT_EQ(Persons(), (std::vector<int>{1, 4, 10, 11}));
  EXPECT_EQ(Columns(), (std::vector<int>{1, 1, 1, 1}));
  h = Header();
  EXPECT_EQ(h.flags, 0x60 | kAlignNone);
  EXPECT_EQ(h.path2Length, 0);
}

TEST_F(NodeBuilderTest, ColumnsOnlyRerun) {
  Build(2, 1, 0, 0, 2);
  const std::string before = dir.Read("NODEWORK.WRK");
  NodeBuildRequest r;
  r.chartKind = 2;
  r.id1 = 1;
  r.align = 3;
  r.maxGL = 2;
  r.changes = 0;
  user.Answer("HBOXM004", "2");
  NodeWorkBuild(r);
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(user.Count("XXXXM002"), 0);  // the file was not made anew
  EXPECT_EQ(Columns(), (std::vector<int>{4, 2, 5, 1, 3, 5}));
  EXPECT_EQ(Header().flags, kAlignBetween);
  // Only the header's flags and the columns (and the level records' columns) changed.
  const std::string after = dir.Read("NODEWORK.WRK");
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i]) continue;
    const bool flags = i == 3;
    const bool level = i >= 37 && i < 49 + 24 && (i - 37) % 12 >= 6 && (i - 37) % 12 < 10;
    const bool column = i >= 73 && (i - 73) % 12 >= 6 && (i - 73) % 12 < 8;
    EXPECT_TRUE(flags || level || column) << "byte " << i << " changed";
  }
  // Any other answer builds the file again.
  user.Answer("HBOXM004", "1");
  r.align = 2;
  NodeWorkBuild(r);
  EXPECT_EQ(user.Count("XXXXM002"), 1);
  EXPECT_EQ(Columns(), (std::vector<int>{5, 3, 5, 1, 3, 5}));
}

// Random families: along every level the columns rise by 2 or more, the level records match
// the nodes and HighColumn is the largest column.
TEST_F(NodeBuilderTest, RandomTreesKeepColumnsApart) {
  std::mt19937 random(2712);
  OpenFamilyFiles("WRITE");
  const int16_t first = static_cast<int16_t>(PersonCount() + 1);
  for (int k = 0; k < 150; ++k) {
    AppendPerson();
    const int16_t me = Person.ownNumber;
    Person.givenNames = FixedText("P" + std::to_string(me), 30);
    Person.surname = FixedText("Rand", 20);
    Person.gender = k % 2 ? "F" : "M";
    Person.father = Person.mother = 0;
    if (k > 0) {
      int16_t parent = static_cast<int16_t>(first + random() % (me - first));
      ReadPerson(parent);
      const bool male = Person.gender == "M";
      ReadPerson(me);
      (male ? Person.father : Person.mother) = parent;
      PersonCopy = Person;
      LinkChild("ADD", parent);
      Person = PersonCopy;
    }
    WritePerson();
  }
  CloseFamilyFiles();
  for (int align = 0; align <= 3; ++align) {
    SCOPED_TRACE(align);
    Build(2, first, 0, align);
    OpenFamilyFiles("READ");
    OpenNodeWorkFile("READQ");
    ASSERT_EQ(StatusFlag, kTrue);
    int high = 0;
    for (int level = 0; level <= NodeHeader.highLevel; ++level) {
      ReadNodeRecord("GLREC", level);
      const NodeFileLevel l = NodeLevel;
      int previous = -1;
      for (int n = l.firstNode; n <= l.lastNode; ++n) {
        ReadNodeRecord("NODEREC", n);
        EXPECT_GE(NodeRecord.column, previous + 2) << "level " << level << " node " << n;
        if (n == l.firstNode) { EXPECT_EQ(l.firstColumn, NodeRecord.column); }
        previous = NodeRecord.column;
        high = std::max(high, previous);
      }
      EXPECT_EQ(l.lastColumn, previous);
    }
    EXPECT_EQ(NodeHeader.highColumn, high);
    EXPECT_EQ(NodeCount(), 150);
    CloseFamilyFiles();
  }
}

}  // namespace
}  // namespace zodada::testing
