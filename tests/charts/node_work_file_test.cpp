// The node work file: record positions, a byte-exact round trip, the refusals of the opener
// and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "charts/horizontal_box_chart_fixture.h"
#include "common/binary_fields.h"
#include "common/run_error.h"

namespace zodada::testing {
namespace {

// A record's position follows from the header: 37 header bytes, then maxLevel + 1 level records of
// 12 bytes, then the nodes, counted from 1, of 12 bytes each or 20 with kNodeAncestors. For
// maxLevel 4 and node 3 that gives 37 + 60 + 2 * 20 = 137 with the flag and 37 + 60 + 2 * 12 = 121
// without it.
TEST(NodeWorkFileLayout, RecordOffsets) {
  struct Case {
    int16_t maxLevel;
    uint8_t flags;
    int node;
    int64_t offset;
  } cases[] = {
      {0, 0, 1, 49}, {99, 0, 1, 1237}, {4, kNodeAncestors, 3, 137}, {4, 0, 3, 121}, {0, kNodeAncestors, 2, 69},
  };
  for (const Case& c : cases) {
    // NodeRecordOffset takes only the node number and works from the global NodeHeader, so each
    // case starts from a fresh header.
    NodeHeader = NodeFileHeader{};
    NodeHeader.maxLevel = c.maxLevel;
    NodeHeader.flags = c.flags;
    EXPECT_EQ(NodeRecordOffset(c.node), c.offset) << "MaxLevel " << c.maxLevel << " node " << c.node;
  }
  // Levels count from 0, so three records of 12 bytes stand before level 3.
  EXPECT_EQ(NodeLevelOffset(3), 37 + 36);
}

TEST(NodeWorkFileLayout, HeaderFieldsAtTheirOffsets) {
  NodeFileHeader h;
  h.buildState = 0;
  h.flags = 0x25;
  h.linesByte = 17;
  h.dateYear = 2026;
  h.dateMonthDay = 1226;
  h.stamp = FamilyStamp{1999, 101, 1230};
  h.id1 = 7;
  h.id2 = -2;
  h.maxLevel = 3;
  h.highLevel = 2;
  h.rootPerson = 1;
  h.lastNodeIndex = 300;
  h.highColumn = 32767;
  h.path1Length = 2;
  h.path2Length = 100;
  const std::string bytes = EncodeNodeHeader(h);
  ASSERT_EQ(bytes.size(), 37u);
  // The explicit length 5 is needed because the build state is a zero byte, at which a plain
  // literal would end.
  EXPECT_EQ(bytes.substr(0, 5), std::string("W\x06\x00\x25\x11", 5));
  // GetInt16 and GetByte count positions from 1, unlike substr, so position 37 below is the last
  // byte of the header.
  EXPECT_EQ(GetInt16(bytes, 10), 2026);
  EXPECT_EQ(GetInt16(bytes, 14), 1999);
  EXPECT_EQ(GetInt16(bytes, 18), 1230);
  EXPECT_EQ(GetInt16(bytes, 22), -2);
  EXPECT_EQ(GetInt16(bytes, 26), 3);
  EXPECT_EQ(GetInt16(bytes, 32), 300);
  EXPECT_EQ(GetInt16(bytes, 34), 32767);
  EXPECT_EQ(GetByte(bytes, 37), 100);
  EXPECT_EQ(DecodeNodeHeader(bytes), h);
  const NodeFileNode n{3, 0x301, 12, 9, -4, 2};
  EXPECT_EQ(DecodeNodeRecord(EncodeNodeRecord(n)), n);
  const NodeFileLevel l{2, 5, 9, 1, 17, 0};
  EXPECT_EQ(DecodeNodeLevel(EncodeNodeLevel(l)), l);
}

class NodeWorkFileTest : public HorizontalChartTest {};

TEST_F(NodeWorkFileTest, WritesAndReadsBackAnAncestorFile) {
  OpenFamilyFiles("READ");
  OpenNodeWorkFile("NEW");
  ASSERT_EQ(StatusFlag, kTrue);
  // The flags and maxLevel have to be set before the first record is written, because they decide
  // where the records stand.
  NodeHeader.flags = kNodeAncestors | kAlignFather;
  NodeHeader.maxLevel = 1;
  for (int n = 1; n <= 3; ++n) {
    NodeRecord = NodeFileNode{static_cast<int16_t>(n == 1 ? 0 : 1), static_cast<int16_t>(n - 1),
                              static_cast<int16_t>(n), static_cast<int16_t>(2 * n - 1), 0, 0};
    // The Ahnentafel number has its own global beside NodeRecord, so both must be set before each
    // write; it accounts for the 8 extra bytes of an ancestor node.
    NodeAhnentafel = n;
    WriteNodeRecord("NODEREC", n);
  }
  NodeLevel = NodeFileLevel{0, 1, 1, 1, 1, 0};
  WriteNodeRecord("GLREC", 0);
  NodeLevel = NodeFileLevel{1, 2, 3, 3, 5, 0};
  WriteNodeRecord("GLREC", 1);
  NodeHeader.buildState = 0;
  NodeHeader.highLevel = 1;
  // This index counts from 0, so three nodes give 2, while the record calls number the nodes from
  // 1.
  NodeHeader.lastNodeIndex = 2;
  NodeHeader.rootPerson = 1;
  WriteNodeRecord("HDR", 0);
  const NodeFileHeader written = NodeHeader;
  CloseFamilyFiles();
  // The header, two level records of 12 bytes and three ancestor nodes of 20 bytes make 121 bytes.
  EXPECT_EQ(std::filesystem::file_size(NodeFilePath()), 37u + 24u + 60u);

  OpenFamilyFiles("READ");
  OpenNodeWorkFile("READQ");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(NodeHeader, written);
  // The test assigns no date, so these values were filled in while the file was opened or written.
  EXPECT_EQ(NodeHeader.dateYear, 2026);
  EXPECT_EQ(NodeHeader.dateMonthDay, 1226);
  ReadNodeRecord("NODEREC", 3);
  EXPECT_EQ(NodeRecord.personNumber, 3);
  EXPECT_EQ(NodeAhnentafel, 3.0);
  ReadNodeRecord("GLREC", 1);
  EXPECT_EQ(NodeLevel.lastColumn, 5);
  // The file ends with node 3; a read past it must throw instead of leaving the old record in
  // place unnoticed.
  EXPECT_THROW(ReadNodeRecord("NODEREC", 4), RunError);
  CloseFamilyFiles();
}

// A laid-out descendant file of Adam, then one change that the opener must refuse.
TEST_F(NodeWorkFileTest, OpenRefusals) {
  Build(2, 1);
  const std::string pristine = dir.Read("NODEWORK.WRK");
  struct Case {
    const char* what;
    size_t offset;
    std::string bytes;
    const char* mode;
    const char* message;  // "" none
  } cases[] = {
      {"unfinished build", 2, std::string(1, '\xff'), "READ", "XXXXM033"},
      {"unfinished build, quietly", 2, std::string(1, '\xff'), "READQ", ""},
      {"kind byte", 1, "\x05", "READ", "XXXXM033"},
      {"signature", 0, "X", "READ", "XXXXM033"},
      {"family stamp", 13, "\x01\x02", "READ", "XXXXM034"},
      {"node count beyond the file", 31, "\x40\x00", "READ", "XXXXM033"},
      {"level beyond the nodes", 37 + 4, "\x63\x00", "READ", "XXXXM033"},
      {"first child beyond the file", 49 + 12 * 99 + 8, "\x50\x00", "READ", "XXXXM033"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = pristine;
    // As many bytes are replaced as are put in, so the file keeps its length and only its content
    // can cause the refusal. Offsets count from 0 here: 49 + 12 * 99 = 1237 is the first node
    // behind a table of 100 levels, and 8 bytes further is its fifth 16-bit field.
    damaged.replace(c.offset, c.bytes.size(), c.bytes);
    dir.Write("NODEWORK.WRK", damaged);
    const size_t before = user.ids().size();
    OpenFamilyFiles("READ");
    OpenNodeWorkFile(c.mode);
    EXPECT_EQ(StatusFlag, kFalse);
    EXPECT_FALSE(ChannelIsOpen(kNodeChannel));
    // The message list grows over all cases, so only the part added since this case began is
    // compared.
    std::vector<std::string> shown(user.ids().begin() + static_cast<long>(before), user.ids().end());
    if (std::string(c.message).empty()) EXPECT_TRUE(shown.empty());
    else EXPECT_EQ(shown, std::vector<std::string>{c.message});
    CloseFamilyFiles();
  }
}

TEST_F(NodeWorkFileTest, NewAnsweredNoKeepsTheFile) {
  dir.Write("NODEWORK.WRK", "old bytes");
  OpenFamilyFiles("READ");
  user.Answer("XXXXM002", "N");
  OpenNodeWorkFile("NEW");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(dir.Read("NODEWORK.WRK"), "old bytes");
  CloseFamilyFiles();
}

TEST_F(NodeWorkFileTest, MissingFile) {
  OpenFamilyFiles("READ");
  OpenNodeWorkFile("WRITEQ");
  EXPECT_EQ(StatusFlag, kFalse);
  // The trailing "Q" asks for a quiet open: the missing file is reported by StatusFlag alone, and
  // "WRITEQ" must not create it.
  EXPECT_TRUE(user.ids().empty() || user.ids().back() != "XXXXM029");
  EXPECT_FALSE(std::filesystem::exists(NodeFilePath()));
  // Not quietly: the user may put the file in place; Esc gives up.
  user.Answer("XXXXM029", "\x1b");
  OpenNodeWorkFile("READ");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(user.Count("XXXXM029"), 1);
  // "INIT" reports even with "Q".
  user.Answer("XXXXM029", "\x1b");
  OpenNodeWorkFile("INITQ");
  EXPECT_EQ(user.Count("XXXXM029"), 2);
  CloseFamilyFiles();
}

// Truncated and byte-flipped files: a clean refusal or a file that reads, never a crash; the
// chart and its summary then print or refuse cleanly too.
TEST_F(NodeWorkFileTest, DamagedFilesNeverCrash) {
  Build(3, 8, 10, 3);
  const std::string pristine = dir.Read("NODEWORK.WRK");
  // The fixed seed gives the same damage on every run, so a failing round can be repeated.
  std::mt19937 random(27);
  for (int round = 0; round < 60; ++round) {
    std::string damaged = pristine;
    // Every third round cuts the file to between 0 bytes and one less than its full length; the
    // others overwrite up to three bytes.
    if (round % 3 == 0) {
      damaged.resize(random() % pristine.size());
    } else {
      for (int k = 0; k < 3; ++k) damaged[random() % damaged.size()] = static_cast<char>(random());
    }
    dir.Write("NODEWORK.WRK", damaged);
    user.AnswerNext("\x1b");
    OpenFamilyFiles("READ");
    OpenNodeWorkFile("READQ");
    CloseFamilyFiles();
    user.Answer("HBOXM020", "2");
    // Odd rounds run the chart and even rounds the summary. As the cuts fall on multiples of 3,
    // each of the two meets 10 cut files and 20 overwritten ones.
    Run(3, round % 2 ? "FPTH" : "HSUM");
    EXPECT_FALSE(ChannelIsOpen(kNodeChannel));
  }
}

}  // namespace
}  // namespace zodada::testing
