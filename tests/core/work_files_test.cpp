#include <gtest/gtest.h>

#include <cmath>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/message_context.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/index_file.h"
#include "core/relationship_work_file.h"
#include "core/select_file.h"
#include "core/selection.h"
#include "support/family_fixture.h"

namespace zodada {
namespace {

// A family of three persons with the work files beside it.
class WorkFilesTest : public testing::FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    CreateFamily();
    OpenForWriting();
    AddPerson("BASE");
    AddPerson("FATHER");
    AddPerson("MOTHER");
    CloseFamilyFiles();
    OpenFamilyFiles("READQ");
    ASSERT_EQ(StatusFlag, -1);
    CloseFamilyFiles();
    WorkPath = FamilyPath;
    FileNames[4] = FixedText("FAMILY.NDX", 12);
    FileNames[5] = FixedText("FAMILYA.WRK", 12);
    FileNames[6] = FixedText("FAMILYD.WRK", 12);
    FileNames[10] = FixedText("FAMILY.SEL", 12);
  }
  void TearDown() override {
    WorkPath.clear();
    FamilyFileTest::TearDown();
  }

  RelWorkHeader Header(uint8_t greatestDepth, uint8_t options) const {
    RelWorkHeader h;
    h.state = 3;
    h.stamp = NameHeaderBuffer.stamp;
    h.greatestDepth = greatestDepth;
    h.options = options;
    return h;
  }

  // Base 1 with parents 2 and 3: base record 34, generation 0 at 70, the parents at 90 and
  // 126, generation 1 at 162.
  void WriteAncestorFile(int16_t state = 3, bool otherFamily = false) const {
    RelWorkHeader h = Header(0, 0);
    h.state = static_cast<uint8_t>(state);
    if (otherFamily) h.stamp.year = static_cast<int16_t>(h.stamp.year - 1);
    h.highestGeneration = 1;
    std::string f = EncodeRelWorkHeader(h);
    f += EncodeAncestorRecord({1, 1, 1, 0, 0, 90, 0, 0, 0});
    f += EncodeGenerationRecord({34, 0, 0, 0, 162, 0, 1});
    f += EncodeAncestorRecord({1, 2, 2, 16, 0, 0, 34, 0, 0});
    f += EncodeAncestorRecord({2, 3, 3, 32, 0, 0, 34, 0, 0});
    f += EncodeGenerationRecord({90, 1, 0, 70, 0, 1, 2});
    dir.Write("FAMILYA.WRK", f);
  }

  // Base 1 with children 2 and 3: base 34 (tree 90), generation 0 at 70, the tree's depth 0 at
  // 90 with the root at 110, depth 1 at 136 with the children at 156 and 182.
  void WriteDescendantFile(uint8_t options, int32_t secondChildNext = 0) const {
    std::string f = EncodeRelWorkHeader(Header(1, options));
    f += EncodeAncestorRecord({1, 1, 1, 0, 90, 0, 0, 0, 0});
    f += EncodeGenerationRecord({34, 0, 0, 0, 0, 0, 1});
    f += EncodeGenerationRecord({34, 0, 0, 0, 136, 0, 1});
    f += EncodeDescendantRecord({90, 0, 0, 1, 0, 0, 156, 1, 2});
    f += EncodeGenerationRecord({34, 0, 1, 90, 0, 1, 2});
    f += EncodeDescendantRecord({136, 110, 182, 2, 0, 0, 0, 1, 0});
    f += EncodeDescendantRecord({136, 110, secondChildNext, 3, 0, 0, 0, 2, 0});
    dir.Write("FAMILYD.WRK", f);
  }

  // Walks the open file; each step as "result@position:person".
  std::vector<std::string> Walk(int limit = 20) {
    std::vector<std::string> steps;
    int16_t result = 0;
    int32_t position = 0;
    ReadRelationshipWorkRecord("BASE", result, position);
    for (int i = 0; i < limit; ++i) {
      steps.push_back(std::to_string(result) + "@" + std::to_string(position) + ":" + std::to_string(WorkRec.person));
      if (result == 0 || result == 9) break;
      ReadRelationshipWorkRecord("WRKREC", result, position);
    }
    return steps;
  }
};

TEST_F(WorkFilesTest, AnAncestorFileWalksGenerationByGeneration) {
  WriteAncestorFile();
  OpenRelationshipWorkFile("READ", 1);
  ASSERT_EQ(StatusFlag, -1);
  EXPECT_EQ(BaseId, 1);
  EXPECT_EQ(Walk(), (std::vector<std::string>{"1@34:1", "1@90:2", "2@126:3", "0@0:3"}));
  int16_t result = 5;
  int32_t position = 0;
  ReadRelationshipWorkRecord("WRKREC", result, position);
  EXPECT_EQ(result, 0);  // the end stays the end
  position = 126;
  ReadRelationshipWorkRecord("RELREC", result, position);
  EXPECT_EQ(WorkGenRec.generation, 1);
  EXPECT_EQ(WorkPtrRec.generation, -1);
  EXPECT_EQ(WorkRec.person, 3);
  position = 34;
  ReadRelationshipWorkRecord("PTRREC", result, position);
  EXPECT_EQ(WorkGenRec.generation, 0);
  ReadRelationshipWorkRecord("NOPE", result, position);
  EXPECT_EQ(result, 9);
  EXPECT_EQ(StatusFlag, 0);
}

TEST_F(WorkFilesTest, DescendantTreesWalkInFamilyAndGenerationOrder) {
  WriteDescendantFile(2);
  OpenRelationshipWorkFile("READ", 2);
  ASSERT_EQ(StatusFlag, -1);
  int16_t result = 0;
  int32_t position = 0;
  ReadRelationshipWorkRecord("BASE", result, position);
  EXPECT_EQ(GenFirstRecords[0], 2);  // the root's children
  EXPECT_EQ(Walk(), (std::vector<std::string>{"1@110:1", "3@156:2", "4@182:3", "0@0:1"}));
  WriteDescendantFile(1);
  OpenRelationshipWorkFile("READ", 2);
  ASSERT_EQ(StatusFlag, -1);
  EXPECT_EQ(Walk(), (std::vector<std::string>{"1@110:1", "3@156:2", "4@182:3", "0@0:3"}));
}

TEST_F(WorkFilesTest, ALoopingTreeEndsTheWalkWithAnError) {
  WriteDescendantFile(1, 182);  // the last child names itself as the next at its depth
  OpenRelationshipWorkFile("READ", 2);
  ASSERT_EQ(StatusFlag, -1);
  user.AnswerKey(13);  // the read error message
  std::vector<std::string> steps = Walk(1000);
  ASSERT_LT(steps.size(), 1000u);
  EXPECT_EQ(steps.back().substr(0, 2), "9@");
}

TEST_F(WorkFilesTest, OpeningRefusesWhatIsNotACompleteWorkFileOfThisFamily) {
  struct Case { const char* name; const char* mode; int state; bool stampDiffers; const char* shown; };
  const Case cases[] = {
      {"missing, quiet", "READQ", -1, false, nullptr},
      {"missing", "READ", -1, false, "XXXXM030"},
      {"still being built", "READ", 255, false, "XXXXM033"},
      {"still being built, quiet", "READQ", 255, false, nullptr},
      {"another family", "READ", 3, true, "XXXXM034"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(dir.File("FAMILYA.WRK").c_str());
    if (c.state >= 0) WriteAncestorFile(c.state, c.stampDiffers);
    size_t before = user.shown().size();
    if (c.shown) user.AnswerKey(13);
    OpenRelationshipWorkFile(c.mode, 1);
    EXPECT_EQ(StatusFlag, 0);
    std::vector<std::string> ids = user.MessageIds();
    if (c.shown) {
      ASSERT_EQ(user.shown().size(), before + 1);
      EXPECT_EQ(ids.back(), c.shown);
    } else {
      EXPECT_EQ(user.shown().size(), before);
    }
    CloseAllFiles();
  }
}

TEST_F(WorkFilesTest, AnIndexIsWrittenCheckedAndRead) {
  IndexFieldCount = 4;
  IndexFieldDescs = {0, 0x0114, 0x021E, 0x0304, kPersonNumberField};
  IndexOrder = {0, 3, 1, 2};
  OpenIndexFile("CREATE");
  ASSERT_EQ(StatusFlag, -1);
  std::string bytes = dir.Read("FAMILY.NDX");
  EXPECT_EQ(bytes.size(), 30u);
  EXPECT_EQ(GetInt16(bytes, 3), 4);
  ResetIndexFile();
  OpenIndexFile("READQ");
  ASSERT_EQ(StatusFlag, -1);
  EXPECT_EQ(IndexFieldCount, 4);
  EXPECT_EQ(IndexFieldDescs[4], kPersonNumberField);
  EXPECT_EQ(IndexHeaderBuffer.count, 3);
  EXPECT_EQ(IndexOrder, (std::vector<int16_t>{0, 3, 1, 2}));
  EXPECT_FALSE(ChannelIsOpen(kIndexChannel));
}

TEST_F(WorkFilesTest, AnIndexOfMoreOrFewerPersonsThanTheFamily) {
  // Five persons stored for a family of three: only three numbers are read, and of those the
  // ones past the family (5 and 4) are left out, the rest closing up.
  std::string f = EncodeIndexHeader({'X', 1, 1 + 32, NameHeaderBuffer.stamp, 2026, 314, 5});
  f += Int16Bytes(kPersonNumberField);
  for (int16_t p : {5, 2, 4, 3, 1}) f += Int16Bytes(p);
  dir.Write("FAMILY.NDX", f);
  OpenIndexFile("READ");
  ASSERT_EQ(StatusFlag, -1);
  EXPECT_EQ(IndexHeaderBuffer.count, 3);
  EXPECT_EQ(IndexOrder, (std::vector<int16_t>{0, 2, 0, 0}));
  EXPECT_EQ(RunState.marriedNames, -1);
  // Two persons stored for three: the user is asked whether to go on.
  f = EncodeIndexHeader({'X', 1, 1, NameHeaderBuffer.stamp, 2026, 314, 2}) + Int16Bytes(kPersonNumberField);
  f += Int16Bytes(1) + Int16Bytes(2);
  dir.Write("FAMILY.NDX", f);
  user.AnswerText("N");
  OpenIndexFile("READQ");
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(user.MessageIds().back(), "XXXXM074");
}

TEST_F(WorkFilesTest, IndexChecksRefuseQuietlyOrWithTheirMessage) {
  struct Case { const char* name; std::string bytes; const char* mode; const char* shown; };
  IndexHeader other{'X', 1, 1, NameHeaderBuffer.stamp, 2026, 314, 0};
  other.stamp.time = static_cast<int16_t>(other.stamp.time + 1);
  IndexHeader version{'X', 2, 1, NameHeaderBuffer.stamp, 2026, 314, 0};
  const Case cases[] = {
      {"missing, quiet", "", "CHECKQ", nullptr},
      {"missing", "", "CHECK", "XXXXM030"},
      {"not an index", std::string(16, 'Z'), "CHECK", "XXXXM033"},
      {"another version", EncodeIndexHeader(version), "CHECK", "XXXXM037"},
      {"another family", EncodeIndexHeader(other), "CHECK", "XXXXM034"},
      {"another family, quiet", EncodeIndexHeader(other), "CHECKQ", nullptr},
      {"too short", "X\1", "READ", "XXXXM033"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(dir.File("FAMILY.NDX").c_str());
    if (!c.bytes.empty()) dir.Write("FAMILY.NDX", c.bytes);
    size_t before = user.shown().size();
    if (c.shown) user.AnswerKey(13);
    OpenIndexFile(c.mode);
    EXPECT_EQ(StatusFlag, 0);
    if (c.shown) EXPECT_EQ(user.MessageIds().back(), c.shown);
    else EXPECT_EQ(user.shown().size(), before);
    EXPECT_FALSE(ChannelIsOpen(kIndexChannel));
  }
}

ModalResult ChooserOk() { return ModalResult{-1, 0, "", {}}; }

TEST_F(WorkFilesTest, SelectFlagsRoundTripAndBuildTheSelection) {
  user.AnswerModal(ChooserOk());
  user.AnswerKey(13);  // the progress message
  WriteSelectFlags({0, 1, 3}, 2, 1);  // persons 1 and 3, as a list
  ASSERT_EQ(StatusFlag, -1);
  SelectHeader h = DecodeSelectHeader(dir.Read("FAMILY.SEL"));
  EXPECT_EQ(h.state, 2);
  EXPECT_EQ(h.total, 2);
  EXPECT_EQ(h.lowest, 1);
  EXPECT_EQ(h.highest, 3);

  std::vector<int16_t> list(4, 0);
  int16_t count = 0;
  user.AnswerModal(ChooserOk());
  ReadSelectFlags(list, count, 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(list, (std::vector<int16_t>{1, 1, 3, 0}));

  OpenFamilyFiles("READQ");  // the person count the selection is sized by
  CloseFamilyFiles();
  user.AnswerModal(ChooserOk());
  BuildSelection(4);
  EXPECT_EQ(SelectionMarks, (std::vector<int16_t>{1, 1, 0, 1}));
  EXPECT_EQ(SelectedCount, 2);
  EXPECT_EQ(PrimaryCount, 2);
  EXPECT_EQ(FirstSelectedId, 1);
  EXPECT_EQ(LastSelectedId, 3);

  // A header whose counts disagree with its bytes: the counts follow the marks read.
  std::string file = dir.Read("FAMILY.SEL");
  file[26] = 9;                          // total
  file[22] = 7;                          // primary
  file[32 + 1] = 2;                      // person 2 secondary
  dir.Write("FAMILY.SEL", file);
  user.AnswerModal(ChooserOk());
  BuildSelection(4);
  EXPECT_EQ(SelectionMarks, (std::vector<int16_t>{1, 1, 2, 1}));
  EXPECT_EQ(PrimaryCount, 2);
  EXPECT_EQ(SecondaryCount, 1);
  EXPECT_EQ(SelectedCount, 3);

  // The chooser cancelled, or a select file that cannot be read: the selection stays as it was.
  BuildSelection(0);
  const std::vector<int16_t> full = SelectionMarks;
  user.AnswerModal(ModalResult{});
  BuildSelection(4);
  EXPECT_EQ(SelectionMarks, full);
  EXPECT_EQ(SelectedCount, 3);
  EXPECT_EQ(SelectionKind, 0);
  dir.Write("FAMILY.SEL", "not a select file");
  user.AnswerModal(ChooserOk());
  user.AnswerKey(kKeyEnter);  // what is wrong with the file
  BuildSelection(4);
  EXPECT_EQ(SelectionMarks, full);
  EXPECT_EQ(SelectedCount, 3);
  EXPECT_EQ(SelectionKind, 0);
}

TEST_F(WorkFilesTest, SelectionKinds) {
  BuildSelection(0);
  EXPECT_EQ(SelectedCount, 3);
  EXPECT_EQ(PrimaryCount, 3);
  EXPECT_EQ(LastSelectedId, 3);
  // The work-file window cancelled: marks, counts and kinds stay as they were.
  user.AnswerModal(ModalResult{});
  BuildSelection(1);
  EXPECT_EQ(SelectionKind, 0);
  EXPECT_EQ(SelectionBaseKind, 0);
  EXPECT_EQ(SelectedCount, 3);
  EXPECT_EQ(PrimaryCount, 3);
  EXPECT_EQ(SelectionMarks, (std::vector<int16_t>{1, 1, 1, 1}));
  // Accepted: the persons of the ancestor file, each once.
  WriteAncestorFile();
  user.AnswerModal(ChooserOk());
  BuildSelection(1);
  EXPECT_EQ(SelectedCount, 3);
  EXPECT_EQ(SelectionMarks, (std::vector<int16_t>{1, 1, 1, 1}));
  // A work file that does not open gives an empty selection.
  std::remove(dir.File("FAMILYA.WRK").c_str());
  user.AnswerModal(ChooserOk());
  user.AnswerKey(13);
  BuildSelection(1);
  EXPECT_EQ(SelectedCount, 0);
  EXPECT_EQ(SelectionMarks, (std::vector<int16_t>{32767, 0, 0, 0}));
}

// A select file whose highest selected person is negative, or lies past the file's end, is
// not a select file this program can use: the selection stays as it was.
TEST_F(WorkFilesTest, ASelectFileWithADamagedHighestPersonIsRefused) {
  for (int16_t highest : {int16_t{-5}, int16_t{-1}, int16_t{200}}) {
    SCOPED_TRACE(highest);
    std::remove(dir.File("FAMILY.SEL").c_str());
    user.AnswerModal(ChooserOk());
    user.AnswerKey(13);
    WriteSelectFlags({0, 1, 3}, 2, 1);
    ASSERT_EQ(StatusFlag, -1);
    std::string bytes = dir.Read("FAMILY.SEL");
    bytes.replace(30, 2, Int16Bytes(highest));
    dir.Write("FAMILY.SEL", bytes);
    OpenFamilyFiles("READQ");
    CloseFamilyFiles();
    BuildSelection(0);
    user.AnswerModal(ChooserOk());
    user.AnswerKey(13);
    BuildSelection(4);
    EXPECT_EQ(user.MessageIds().back(), "XXXXM033");
    EXPECT_EQ(SelectionKind, 0);
    EXPECT_EQ(SelectedCount, 3);
    EXPECT_EQ(SelectionMarks, (std::vector<int16_t>{1, 1, 1, 1}));
  }
}

// Links of a damaged work file that would take a position past the 32-bit range end the walk
// with the read error, never with an overflow.
TEST_F(WorkFilesTest, LinksPastTheRangeOfPositionsAreADamagedWorkFile) {
  const std::string header = EncodeRelWorkHeader(Header(0, 0));
  const std::string base = EncodeAncestorRecord({1, 1, 1, 0, 0, 90, 0, 0, 0});
  struct Case { const char* name; std::string file; const char* first; int32_t position; };
  const Case cases[] = {
      {"first ancestor near the end of the range",
       header + base + EncodeGenerationRecord({2147483640, 0, 0, 0, 0, 0, 1}), "BASE", 0},
      {"count already returned far below zero",
       header + base + EncodeGenerationRecord({34, 0, 0, 0, 126, 0, 1}) +
           EncodeAncestorRecord({1, 2, 2, 16, 0, 0, 34, 0, 0}) +
           EncodeGenerationRecord({90, 1, 0, INT32_MIN, 0, 1, 2}),
       "PTRREC", 90},
      {"sequence that multiplies past the range",
       header + base + EncodeGenerationRecord({34, 0, 0, 0, 126, 0, 1}) +
           EncodeAncestorRecord({1 << 30, 2, 2, 16, 0, 0, 34, 0, 0}) +
           EncodeGenerationRecord({90, 1, 0, 0, 0, 1, 1}),
       "PTRREC", 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("FAMILYA.WRK", c.file);
    OpenRelationshipWorkFile("READ", 1);
    ASSERT_EQ(StatusFlag, -1);
    int16_t result = 0;
    int32_t position = c.position;
    user.AnswerKey(13);  // the read error
    ReadRelationshipWorkRecord(c.first, result, position);
    if (result != 9) ReadRelationshipWorkRecord("WRKREC", result, position);
    EXPECT_EQ(result, 9);
    EXPECT_EQ(user.MessageIds().back(), "XXXXM031");
    CloseAllFiles();
  }
}

// A person number the family does not hold is a damaged record: the open refuses such a base,
// and a walk that meets one ends with the read error, whatever sign the number has.
TEST_F(WorkFilesTest, PersonNumbersTheFamilyDoesNotHoldAreADamagedWorkFile) {
  for (int16_t person : {int16_t{4}, int16_t{-4}, int16_t{INT16_MIN}}) {
    SCOPED_TRACE(person);
    WriteAncestorFile();
    std::string bytes = dir.Read("FAMILYA.WRK");
    bytes.replace(126 + 12, 2, Int16Bytes(person));  // the mother's record
    dir.Write("FAMILYA.WRK", bytes);
    OpenRelationshipWorkFile("READ", 1);
    ASSERT_EQ(StatusFlag, -1);
    user.AnswerKey(13);  // the read error
    const std::vector<std::string> steps = Walk();
    EXPECT_EQ(steps.back().substr(0, 2), "9@");
    EXPECT_EQ(user.MessageIds().back(), "XXXXM031");
    CloseAllFiles();

    bytes = dir.Read("FAMILYA.WRK");
    bytes.replace(34 + 12, 2, Int16Bytes(person));  // the base record
    dir.Write("FAMILYA.WRK", bytes);
    user.AnswerKey(13);
    OpenRelationshipWorkFile("READ", 1);
    EXPECT_EQ(StatusFlag, 0);
    EXPECT_EQ(user.MessageIds().back(), "XXXXM033");
    CloseAllFiles();
  }
}

// An Ahnentafel number that is not a whole number of at least 1 is a damaged record: a walk
// that meets one ends with the read error, and the open refuses such a base; the error names
// the work file.
TEST_F(WorkFilesTest, AhnentafelNumbersThatAreNoWholeNumberOfAtLeastOneAreADamagedWorkFile) {
  const double numbers[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, -3, 0, 2.5};
  for (double number : numbers) {
    SCOPED_TRACE(number);
    auto damage = [&](size_t offset) {
      WriteAncestorFile();
      std::string bytes = dir.Read("FAMILYA.WRK");
      AncestorRecord r = DecodeAncestorRecord(bytes.substr(offset, kAncestorRecordSize));
      r.ahnentafel = number;
      bytes.replace(offset, kAncestorRecordSize, EncodeAncestorRecord(r));
      dir.Write("FAMILYA.WRK", bytes);
    };
    damage(126);  // the mother's record
    OpenRelationshipWorkFile("READ", 1);
    ASSERT_EQ(StatusFlag, -1);
    SetMessageFileName("OTHER.RPT");  // a file a report opened since
    user.AnswerKey(13);  // the read error
    const std::vector<std::string> steps = Walk();
    EXPECT_EQ(steps.back().substr(0, 2), "9@");
    EXPECT_EQ(user.MessageIds().back(), "XXXXM031");
    EXPECT_EQ(RTrim(MsgContext.fileName), RelationshipWorkFilePath(1));
    CloseAllFiles();

    damage(34);  // the base record
    user.AnswerKey(13);
    OpenRelationshipWorkFile("READ", 1);
    EXPECT_EQ(StatusFlag, 0);
    EXPECT_EQ(user.MessageIds().back(), "XXXXM031");
    CloseAllFiles();
  }
}

// A generation field whose size is above the header's highest generation (1 in the ancestor
// file, 0 in the descendant file, whose depth records keep it negated), or that is -32768,
// is a damaged record: the walk ends with the read error when it meets one.
TEST_F(WorkFilesTest, GenerationsAboveTheHighestAreADamagedWorkFile) {
  struct Case { const char* name; bool descendants; size_t record; int16_t generation; };
  const Case cases[] = {
      {"ancestor generation -32768", false, 162, INT16_MIN},
      {"ancestor generation highest + 1", false, 162, 2},
      {"descendant depth -32768", true, 136, INT16_MIN},
      {"descendant depth of highest + 1", true, 136, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* name = c.descendants ? "FAMILYD.WRK" : "FAMILYA.WRK";
    if (c.descendants) WriteDescendantFile(1);
    else WriteAncestorFile();
    std::string bytes = dir.Read(name);
    bytes.replace(c.record + 4, 2, Int16Bytes(c.generation));
    dir.Write(name, bytes);
    OpenRelationshipWorkFile("READ", c.descendants ? 2 : 1);
    ASSERT_EQ(StatusFlag, -1);
    user.AnswerKey(13);  // the read error
    const std::vector<std::string> steps = Walk();
    EXPECT_EQ(steps.back().substr(0, 2), "9@");
    EXPECT_EQ(user.MessageIds().back(), "XXXXM031");
    CloseAllFiles();
  }
}

}  // namespace
}  // namespace zodada
