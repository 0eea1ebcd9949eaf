#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"
#include "support/family_fixture.h"

namespace zodada {
namespace {

// One person of a test family: sex letter, parents and the certainty byte (bits 0-1 the father
// link, 2-3 the mother link; 1 adoptive).
struct Member {
  const char* gender;
  int16_t father = 0, mother = 0;
  uint8_t certainty = 0;
};

// Four small families; person 1 is the base in each.
// Pedigree: 1 (son of 2 and 3, father of 9, brother of 8); 2 of 4 and 5; 3 of 6 and 7.
const std::vector<Member> kPedigree = {{"M", 2, 3}, {"M", 4, 5}, {"F", 6, 7}, {"M"}, {"F"},
                                       {"M"},       {"F"},       {"F", 2, 3}, {"F", 1, 0}};
// Pedigree collapse: the parents 2 and 3 are both children of 4 and 5.
const std::vector<Member> kCollapse = {{"M", 2, 3}, {"M", 4, 5}, {"F", 4, 5}, {"M"}, {"F"}};
// Half-siblings: 4 is the son of 2 and 5, 6 the daughter of 3 and 7.
const std::vector<Member> kHalf = {{"F", 2, 3}, {"M"}, {"F"}, {"M", 2, 5}, {"F"}, {"F", 3, 7}, {"M"}};
// An adoptive link: 1 is the adopted son of 2 (mother 3); 2 the son of 4; 5 the adopted
// daughter of 1.
const std::vector<Member> kAdoptive = {{"M", 2, 3, 1}, {"M", 4, 0}, {"F"}, {"M"}, {"F", 1, 0, 1}};

class BuilderTest : public testing::FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    GenderLetters = {"", "M", "F"};
    WorkPath = FamilyPath;
    FileNames[5] = FixedText("FAMILYA.WRK", 12);
    FileNames[6] = FixedText("FAMILYD.WRK", 12);
    FileNames[7] = FixedText("FAMILYR.WRK", 12);
  }
  void TearDown() override {
    WorkPath.clear();
    FamilyFileTest::TearDown();
  }

  // Writes the family with its child chains (children in person-number order).
  void MakeFamily(const std::vector<Member>& members) {
    for (int slot = 1; slot <= 3; ++slot) std::remove(Path(slot).c_str());
    CreateFamily();
    OpenForWriting();
    const int16_t n = static_cast<int16_t>(members.size());
    std::vector<PersonRecord> people(static_cast<size_t>(n) + 1);
    for (int16_t i = 1; i <= n; ++i) {
      const Member& m = members[static_cast<size_t>(i - 1)];
      PersonRecord& p = people[static_cast<size_t>(i)];
      p.gender = m.gender;
      p.father = m.father;
      p.mother = m.mother;
      p.certainty = m.certainty;
      p.surname = FixedText("P" + std::to_string(i), 20);
    }
    std::vector<int16_t> lastChild(static_cast<size_t>(n) + 1, 0);
    for (int16_t c = 1; c <= n; ++c) {
      PersonRecord& child = people[static_cast<size_t>(c)];
      for (int16_t parent : {child.father, child.mother}) {
        if (parent == 0) continue;
        int16_t last = lastChild[static_cast<size_t>(parent)];
        if (last == 0) {
          people[static_cast<size_t>(parent)].firstChild = c;
        } else {
          PersonRecord& before = people[static_cast<size_t>(last)];
          (before.father == parent ? before.nextChildOfFather : before.nextChildOfMother) = c;
        }
        lastChild[static_cast<size_t>(parent)] = c;
      }
    }
    for (int16_t i = 1; i <= n; ++i) {
      AppendPerson();
      ASSERT_EQ(StatusFlag, -1);
      PersonRecord p = people[static_cast<size_t>(i)];
      p.ownNumber = Person.ownNumber;
      p.status = Person.status;
      Person = p;
      WritePerson();
      ASSERT_EQ(StatusFlag, -1);
    }
    CloseFamilyFiles();
    OpenFamilyFiles("READQ");  // the stamp the work file is checked against
    ASSERT_EQ(StatusFlag, -1);
    CloseFamilyFiles();
  }

  // Sets the rules the form would put into WorkHeader.
  static void Rules(int workType, int order, int ancestorLine, int descendantLine, int adoptions) {
    WorkHeader = RelWorkHeader{};
    WorkHeader.ancestorMaxGL = workType == 2 ? 0 : 53;
    WorkHeader.descendantMaxGL = workType == 1 ? 0 : 99;
    WorkHeader.options = static_cast<uint8_t>(order + 4 * ancestorLine + 16 * descendantLine + 64 * adoptions);
  }

  std::string FileOf(int workType) const {
    return dir.Read(workType == 1 ? "FAMILYA.WRK" : workType == 2 ? "FAMILYD.WRK" : "FAMILYR.WRK");
  }

  struct Step {
    int result, person, generation, depth;
    bool operator==(const Step&) const = default;
  };
  // Walks the work file with "BASE" then "WRKREC" and checks each record the walk returns.
  std::vector<Step> WalkAndCheck(int workType) {
    OpenRelationshipWorkFile("READ", static_cast<int16_t>(workType));
    EXPECT_EQ(StatusFlag, -1);
    std::vector<Step> steps;
    if (StatusFlag == 0) return steps;
    int16_t result = 0;
    int32_t position = 0;
    ReadRelationshipWorkRecord("BASE", result, position);
    while (result >= 1 && result <= 4 && steps.size() < 500) {
      steps.push_back({result, WorkRec.person, -WorkPtrRec.generation, WorkPtrRec.depth});
      ReadRelationshipWorkRecord("WRKREC", result, position);
    }
    EXPECT_EQ(result, 0);
    CloseFamilyFiles();
    return steps;
  }

  // Checks the file's structure record by record: every offset lies on a record of the kind it
  // names, Ahnentafel numbers double along the lines, occurrence chains run both ways, and the
  // header's counts are those of the records.
  void CheckStructure(const std::string& f) {
    const RelWorkHeader h = DecodeRelWorkHeader(f.substr(0, kRelWorkHeaderSize));
    std::map<int32_t, char> kinds;  // offset -> 'A' ancestor, 'G' generation, 'D' descendant
    std::map<int32_t, AncestorRecord> ancestors;
    std::map<int32_t, DescendantRecord> descendants;
    // Ancestor generations.
    int32_t records = 2;
    kinds[kBaseRecordOffset] = 'A';
    for (int32_t g = kBaseGenerationOffset; g != 0;) {
      ASSERT_LE(g + kGenerationRecordSize, static_cast<int32_t>(f.size()));
      GenerationRecord gen = DecodeGenerationRecord(f.substr(static_cast<size_t>(g), kGenerationRecordSize));
      kinds[g] = 'G';
      ++records;
      if (g != kBaseGenerationOffset) records += gen.count;
      for (int i = 0; i < gen.count; ++i) {
        int32_t a = gen.first + kAncestorRecordSize * i;
        kinds[a] = 'A';
        ancestors[a] = DecodeAncestorRecord(f.substr(static_cast<size_t>(a), kAncestorRecordSize));
        EXPECT_EQ(ancestors[a].sequence, i + 1);
      }
      g = gen.next;
    }
    // Descendant trees, each depth along its next-at-depth chain.
    for (auto& [a, rec] : ancestors) {
      if (rec.tree == 0) continue;
      for (int32_t g = rec.tree; g != 0;) {
        GenerationRecord gen = DecodeGenerationRecord(f.substr(static_cast<size_t>(g), kGenerationRecordSize));
        kinds[g] = 'G';
        ++records;
        EXPECT_EQ(gen.first, a);
        int count = 0;
        for (int32_t d = g + kGenerationRecordSize; d != 0; ++count) {
          ASSERT_LE(d + kDescendantRecordSize, static_cast<int32_t>(f.size()));
          kinds[d] = 'D';
          ++records;
          descendants[d] = DecodeDescendantRecord(f.substr(static_cast<size_t>(d), kDescendantRecordSize));
          EXPECT_EQ(descendants[d].generationRecord, g);
          d = descendants[d].nextSameDepth;
        }
        EXPECT_EQ(count, gen.count);
        g = gen.next;
      }
    }
    EXPECT_EQ(records, h.records);
    int32_t end = 0;
    for (auto& [at, kind] : kinds)
      end = std::max(end, at + (kind == 'A' ? kAncestorRecordSize : kind == 'G' ? kGenerationRecordSize : kDescendantRecordSize));
    EXPECT_EQ(end, static_cast<int32_t>(f.size())) << "every byte belongs to a record";
    auto is = [&](int32_t at, char kind) { return at == 0 || (kinds.count(at) && kinds[at] == kind); };
    for (auto& [at, r] : ancestors) {
      EXPECT_TRUE(is(r.firstParent, 'A') && is(r.child, 'A') && is(r.previousSame, 'A') && is(r.nextSame, 'A'));
      EXPECT_TRUE(is(r.tree, 'G'));
      if (r.child != 0) {
        const AncestorRecord& child = ancestors[r.child];
        EXPECT_EQ(r.ahnentafel, 2 * child.ahnentafel + ((r.flags & 32) ? 1 : 0));
      }
      if (r.nextSame != 0) { EXPECT_EQ(ancestors[r.nextSame].previousSame, at); }
      if (r.previousSame != 0) { EXPECT_EQ(ancestors[r.previousSame].nextSame, at); }
      if (r.previousSame != 0) { EXPECT_EQ(r.person, -std::abs(ancestors[r.previousSame].person)); }
    }
    for (auto& [at, r] : descendants) {
      EXPECT_TRUE(is(r.parent, 'D') && is(r.nextSamePerson, 'D') && is(r.firstChild, 'D'));
      if (r.nextSamePerson != 0) {
        EXPECT_EQ(descendants[r.nextSamePerson].person, -std::abs(r.person));
        EXPECT_EQ(descendants[r.nextSamePerson].firstChild, at) << "a repeat names its latest earlier record";
      }
      if (r.person > 0 && r.firstChild != 0) { EXPECT_EQ(descendants[r.firstChild].parent, at); }
    }
    // The persons counted: every distinct person of the file but the base.
    std::set<int> persons;
    for (auto& [at, r] : ancestors) persons.insert(std::abs(r.person));
    for (auto& [at, r] : descendants) persons.insert(std::abs(r.person));
    persons.erase(std::abs(ancestors[kBaseRecordOffset].person));
    EXPECT_EQ(h.persons, static_cast<int32_t>(persons.size()));
    std::set<int> ancestorPersons;
    for (auto& [at, r] : ancestors)
      if (at != kBaseRecordOffset) ancestorPersons.insert(std::abs(r.person));
    EXPECT_EQ(h.ancestors, static_cast<int32_t>(ancestorPersons.size()));
  }
};

TEST_F(BuilderTest, AncestorsOfABaseWithoutParentsAreNinetyBytes) {
  MakeFamily({{"M"}});
  Rules(1, 2, 0, 0, 0);
  RWRKBuild(1, 1);
  EXPECT_EQ(StatusFlag, -1);
  RelWorkHeader h = WorkHeader;
  EXPECT_EQ(h.state, 3);
  EXPECT_EQ(h.ancestorMaxGL, 53);
  EXPECT_EQ(h.highestGeneration, 0);
  EXPECT_EQ(h.records, 3);
  std::string expected = EncodeRelWorkHeader(h);
  expected += EncodeAncestorRecord({1, 1, 1, 0, 0, 0, 0, 0, 0});
  expected += EncodeGenerationRecord({34, 0, 0, 0, 0, 0, 1});
  ASSERT_EQ(expected.size(), 90u);
  EXPECT_EQ(FileOf(1), expected);
  EXPECT_EQ(FileOf(1).substr(0, 4), std::string("W\3\3\2", 4));
  EXPECT_EQ(GetInt32(FileOf(1), 22), 0);  // no ancestors
}

TEST_F(BuilderTest, DescendantsPutTheRootAtOneHundredTen) {
  MakeFamily({{"M"}, {"F", 1, 0}});
  Rules(2, 2, 0, 0, 0);
  RWRKBuild(2, 1);
  EXPECT_EQ(StatusFlag, -1);
  RelWorkHeader h = WorkHeader;
  EXPECT_EQ(h.greatestDepth, 1);
  EXPECT_EQ(h.lowestBelowBase, 1);
  EXPECT_EQ(h.persons, 1);
  EXPECT_EQ(h.records, 7);
  std::string expected = EncodeRelWorkHeader(h);
  expected += EncodeAncestorRecord({1, 1, 1, 0, 90, 0, 0, 0, 0});
  expected += EncodeGenerationRecord({34, 0, 0, 0, 0, 0, 1});
  expected += EncodeGenerationRecord({34, 0, 0, 0, 136, 0, 1});    // depth 0 at 90
  expected += EncodeDescendantRecord({90, 0, 0, 1, 0, 0, 156, 1, 1});  // the root at 110
  expected += EncodeGenerationRecord({34, 0, 1, 90, 0, 1, 1});     // depth 1 at 136
  expected += EncodeDescendantRecord({136, 110, 0, 2, 0, 0, 0, 1, 0});
  EXPECT_EQ(FileOf(2), expected);
  EXPECT_EQ(static_cast<uint8_t>(FileOf(2)[19]), 1);
}

// Every work type, order, line filter and adoption choice on the four families: the file's
// structure holds and the walk reads it back.
TEST_F(BuilderTest, EveryRuleOnEveryFamilyGivesASoundFile) {
  const std::vector<std::pair<const char*, const std::vector<Member>*>> families = {
      {"pedigree", &kPedigree}, {"collapse", &kCollapse}, {"half", &kHalf}, {"adoptive", &kAdoptive}};
  for (auto& [name, members] : families) {
    MakeFamily(*members);
    for (int type = 1; type <= 3; ++type)
      for (int order = 0; order <= 2; ++order)
        for (int line = 0; line <= 2; ++line)
          for (int adopt = 0; adopt <= 1; ++adopt) {
            SCOPED_TRACE(std::string(name) + " type " + std::to_string(type) + " order " + std::to_string(order) +
                         " line " + std::to_string(line) + " adoptions " + std::to_string(adopt));
            Rules(type, order, line, line, adopt);
            std::remove((FamilyPath + RTrim(FileNames[4 + type])).c_str());
            RWRKBuild(static_cast<int16_t>(type), 1);
            ASSERT_EQ(StatusFlag, -1);
            CheckStructure(FileOf(type));
            std::vector<Step> steps = WalkAndCheck(type);
            ASSERT_FALSE(steps.empty());
            EXPECT_EQ(steps[0], (Step{1, 1, 0, 0}));
          }
  }
}

// The walk of chosen cases, step by step: (result, person, generation, depth).
TEST_F(BuilderTest, TheWalkReadsTheRecordsInTheirOrder) {
  struct Case {
    const char* name;
    const std::vector<Member>* family;
    int type, order, line, adopt;
    int16_t base;
    int32_t ancestors, persons;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"relatives of the pedigree, family order", &kPedigree, 3, 2, 0, 0, 1, 6, 8,
       {{1, 1, 0, 0}, {3, 9, 0, 1}, {1, 2, 1, 0}, {3, -1, 1, 1}, {4, 8, 1, 1}, {2, 3, 1, 0}, {3, -1, 1, 1},
        {4, -8, 1, 1}, {1, 4, 2, 0}, {3, -2, 2, 1}, {2, 5, 2, 0}, {3, -2, 2, 1}, {2, 6, 2, 0}, {3, -3, 2, 1},
        {2, 7, 2, 0}, {3, -3, 2, 1}}},
      {"descendants in family order", &kPedigree, 2, 2, 0, 0, 2, 0, 3,
       {{1, 2, 0, 0}, {3, 1, 0, 1}, {3, 9, 0, 2}, {4, 8, 0, 1}}},
      {"descendants in generations order", &kPedigree, 2, 1, 0, 0, 2, 0, 3,
       {{1, 2, 0, 0}, {3, 1, 0, 1}, {4, 8, 0, 1}, {3, 9, 0, 2}}},
      {"pedigree collapse", &kCollapse, 1, 2, 0, 0, 1, 4, 4,
       {{1, 1, 0, 0}, {1, 2, 1, 0}, {2, 3, 1, 0}, {1, 4, 2, 0}, {2, 5, 2, 0}, {2, -4, 2, 0}, {2, -5, 2, 0}}},
      {"male line of ancestors", &kPedigree, 1, 2, 1, 0, 1, 4, 4,
       {{1, 1, 0, 0}, {1, 2, 1, 0}, {2, 3, 1, 0}, {1, 4, 2, 0}, {2, 5, 2, 0}}},
      {"adoptive links left out", &kAdoptive, 3, 2, 0, 0, 1, 1, 1, {{1, 1, 0, 0}, {1, 3, 1, 0}, {3, -1, 1, 1}}},
      {"adoptive links followed", &kAdoptive, 3, 2, 0, 1, 1, 3, 4,
       {{1, 1, 0, 0}, {3, 5, 0, 1}, {1, 2, 1, 0}, {3, -1, 1, 1}, {2, 3, 1, 0}, {3, -1, 1, 1}, {1, 4, 2, 0},
        {3, -2, 2, 1}}},
      {"female lines with half-siblings", &kHalf, 3, 2, 2, 0, 1, 2, 3,
       {{1, 1, 0, 0}, {1, 2, 1, 0}, {2, 3, 1, 0}, {3, -1, 1, 1}, {4, 6, 1, 1}}},
      {"half-siblings on both lines", &kHalf, 3, 1, 0, 0, 1, 2, 4,
       {{1, 1, 0, 0}, {1, 2, 1, 0}, {3, -1, 1, 1}, {4, 4, 1, 1}, {2, 3, 1, 0}, {3, -1, 1, 1}, {4, 6, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFamily(*c.family);
    Rules(c.type, c.order, c.line, c.line, c.adopt);
    std::remove((FamilyPath + RTrim(FileNames[4 + c.type])).c_str());
    RWRKBuild(static_cast<int16_t>(c.type), c.base);
    ASSERT_EQ(StatusFlag, -1);
    EXPECT_EQ(WorkHeader.ancestors, c.ancestors);
    EXPECT_EQ(WorkHeader.persons, c.persons);
    std::vector<Step> steps = WalkAndCheck(c.type);
    ASSERT_EQ(steps.size(), c.steps.size());
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], c.steps[i]) << "step " << i;
  }
}

TEST_F(BuilderTest, RecordsBelowAnAdoptiveLinkCarryItsBit) {
  MakeFamily(kAdoptive);
  Rules(3, 2, 0, 0, 1);
  RWRKBuild(3, 1);
  ASSERT_EQ(StatusFlag, -1);
  const std::string f = FileOf(3);
  // The ancestors: 2 and 3 at 90 and 126, 4 at 182; then the base's tree: depth 0 at 238 with
  // the root at 258, depth 1 at 284 with 5 at 304.
  DescendantRecord adopted = DecodeDescendantRecord(f.substr(304, 26));
  EXPECT_EQ(adopted.person, 5);
  EXPECT_EQ(adopted.linkCode, 1);
  AncestorRecord father = DecodeAncestorRecord(f.substr(90, 36));
  EXPECT_EQ(father.person, 2);
  EXPECT_EQ(father.flags, 1 + 16);
  AncestorRecord grandfather = DecodeAncestorRecord(f.substr(182, 36));
  EXPECT_EQ(grandfather.person, 4);
  EXPECT_EQ(grandfather.flags, 4 + 16);  // reached through the adoptive link
  EXPECT_EQ(grandfather.ahnentafel, 4);
}

TEST_F(BuilderTest, EscLeavesAnIncompleteFileThatDoesNotOpen) {
  MakeFamily(kPedigree);
  Rules(3, 2, 0, 0, 0);
  user.EscAfterPolls(3);
  RWRKBuild(3, 1);
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(WorkHeader.state, 255);
  const std::string f = FileOf(3);
  EXPECT_EQ(static_cast<uint8_t>(f[2]), 255);
  // Header, base, three generations and six ancestors; the base's tree (two depths, 1 and 9),
  // then the root of 2's tree, the third descendant record.
  EXPECT_EQ(GetInt32(f, 31), 2 + 3 + 6 + 4 + 2);
  user.AnswerKey(13);
  OpenRelationshipWorkFile("READ", 3);
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(ShownIds().back(), "XXXXM033");
  CloseFamilyFiles();
}

// Every write of the build failing in turn, up to the last header: each is reported and none
// is a success; the file stays incomplete.
TEST_F(BuilderTest, AFailedWriteIsReportedAndNotASuccess) {
  MakeFamily(kPedigree);
  int failures = 0;
  for (int nth = 1; nth < 200; ++nth) {
    SCOPED_TRACE(nth);
    Rules(3, 2, 0, 0, 0);
    std::remove((FamilyPath + "FAMILYR.WRK").c_str());
    // The first write is the created file's header; the nth after it fails.
    FailNthWrite(nth + 1);
    user.AnswerKey(13);
    RWRKBuild(3, 1);
    FailNthWrite(0);
    if (StatusFlag == -1) break;  // every write took place
    ++failures;
    EXPECT_EQ(ShownIds().back(), "XXXXM032");
    EXPECT_EQ(WorkHeader.state, 255);
    EXPECT_NE(static_cast<uint8_t>(FileOf(3)[2]), 3);
  }
  EXPECT_GE(failures, 10);  // the header, each generation, each of the seven trees, the last header
}

TEST_F(BuilderTest, AGenerationAboveTwoHundredFiftyFiveEndsTheBuild) {
  std::vector<Member> line(258, Member{"M"});
  for (int16_t i = 0; i < 257; ++i) line[static_cast<size_t>(i)].father = static_cast<int16_t>(i + 2);
  MakeFamily(line);
  Rules(1, 2, 0, 0, 0);
  WorkHeader.ancestorMaxGL = 300;
  user.AnswerKey(13);
  RWRKBuild(1, 1);
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(ShownIds().back(), "XXXXM032");
  EXPECT_EQ(WorkHeader.state, 255);
  Rules(1, 2, 0, 0, 0);
  WorkHeader.ancestorMaxGL = 255;
  std::remove((FamilyPath + "FAMILYA.WRK").c_str());
  RWRKBuild(1, 1);
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(WorkHeader.highestGeneration, 255);
}

TEST_F(BuilderTest, ABaseThatCannotBeReadWritesNothing) {
  MakeFamily(kPedigree);
  Rules(3, 2, 0, 0, 0);
  user.AnswerKey(13);
  RWRKBuild(3, 40);
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_FALSE(std::filesystem::exists(FamilyPath + "FAMILYR.WRK"));
}

}  // namespace
}  // namespace zodada
