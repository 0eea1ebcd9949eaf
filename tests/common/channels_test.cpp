#include "common/channels.h"

#include <gtest/gtest.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "common/run_error.h"
#include "common/text_input.h"
#include "support/file_size_limit.h"
#include "support/reset_state.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

using testing::TempDir;

class ChannelsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ResetAllState(); }
  void TearDown() override { testing::ResetAllState(); }
  TempDir dir;
};

int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RunError& e) {
    return e.number();
  }
  return 0;
}

TEST_F(ChannelsTest, OpenErrorsCarryTheRunTimeErrorNumbers) {
  EXPECT_EQ(ErrorOf([&] { OpenChannel(1, dir.File("missing"), ChannelMode::Input); }), 53);
  EXPECT_EQ(ErrorOf([&] { OpenChannel(1, dir.File("no/such/file"), ChannelMode::Binary); }), 76);
  EXPECT_EQ(ErrorOf([&] { OpenChannel(8, dir.File("x"), ChannelMode::Binary); }), 52);
  EXPECT_EQ(ErrorOf([&] { OpenChannel(1, dir.path().string(), ChannelMode::Binary); }), 75);
  OpenChannel(1, dir.File("a"), ChannelMode::Binary);
  EXPECT_EQ(ErrorOf([&] { OpenChannel(1, dir.File("b"), ChannelMode::Binary); }), 55);
  EXPECT_EQ(ErrorOf([&] { PutBytes(2, 1, "x"); }), 52);
}

TEST_F(ChannelsTest, BinaryAccessAtBytePositions) {
  OpenChannel(3, dir.File("f"), ChannelMode::Binary);
  PutBytes(3, 1, "hello");
  PutBytes(3, 11, "Z");
  EXPECT_EQ(ChannelLength(3), 11);
  EXPECT_EQ(GetBytes(3, 2, 3), "ell");
  EXPECT_EQ(ChannelPosition(3), 5);
  EXPECT_EQ(GetBytes(3, 10, 4), std::string("\0Z\0\0", 4));  // past the end: zeros
  CloseAllFiles();
  EXPECT_FALSE(ChannelIsOpen(3));
  EXPECT_EQ(dir.Read("f").size(), 11u);
}

TEST_F(ChannelsTest, ReadOnlyFilesOpenForReadingButRefuseWrites) {
  dir.Write("ro", "data");
  chmod(dir.File("ro").c_str(), 0444);
  OpenChannel(1, dir.File("ro"), ChannelMode::BinaryRead);
  EXPECT_EQ(GetBytes(1, 1, 4), "data");
  EXPECT_EQ(ErrorOf([&] { PutBytes(1, 1, "x"); }), 75);
}

TEST_F(ChannelsTest, TheNthWriteFails) {
  OpenChannel(1, dir.File("w"), ChannelMode::Binary);
  FailNthWrite(2);
  PutBytes(1, 1, "a");
  EXPECT_EQ(ErrorOf([&] { PutBytes(1, 2, "b"); }), 61);
  PutBytes(1, 3, "c");  // only the one write fails
  CloseAllFiles();
  EXPECT_EQ(dir.Read("w"), std::string("a\0c", 3));
}

TEST_F(ChannelsTest, SequentialFieldsAsTheInitFileHoldsThem) {
  dir.Write("init", "3\r\n\"A, B\" , 12\r\n  plain text  ,-5\nlast");
  OpenChannel(5, dir.File("init"), ChannelMode::Input);
  EXPECT_EQ(InputInteger(5), 3);
  EXPECT_EQ(InputText(5), "A, B");
  EXPECT_EQ(InputInteger(5), 12);
  EXPECT_EQ(InputText(5), "plain text");
  EXPECT_EQ(InputInteger(5), -5);
  EXPECT_EQ(InputText(5), "last");
  EXPECT_TRUE(ChannelAtEnd(5));
  EXPECT_EQ(ErrorOf([] { InputText(5); }), 62);
}

TEST_F(ChannelsTest, LineInputAcceptsEveryLineEnd) {
  dir.Write("lines", "a\r\nb\nc\rd");
  OpenChannel(4, dir.File("lines"), ChannelMode::Input);
  EXPECT_EQ(ReadChannelLine(4), "a");
  EXPECT_EQ(ReadChannelLine(4), "b");
  EXPECT_EQ(ReadChannelLine(4), "c");
  EXPECT_EQ(ReadChannelLine(4), "d");
  EXPECT_EQ(ErrorOf([] { ReadChannelLine(4); }), 62);
}

// Lines are cut from reads of kInputBufferBytes: a line may run across the end of a read or
// over several reads, and the CR and LF of a line end may fall into two reads. A seek goes
// back into the bytes already read or to bytes before them.
TEST_F(ChannelsTest, LinesRunAcrossTheEndsOfTheReads) {
  const size_t read = kInputBufferBytes;
  for (const size_t length : {read - 2, read - 1, read, read + 1, 2 * read + 5}) {
    for (const std::string end : {"\r\n", "\r", "\n"}) {
      SCOPED_TRACE(::testing::Message() << length << " " << end.size());
      std::string first(length, 'x');
      first.front() = 'a';
      first.back() = 'z';
      dir.Write("lines", first + end + "next" + end + end + "last");
      OpenChannel(4, dir.File("lines"), ChannelMode::Input);
      EXPECT_EQ(ReadChannelLine(4), first);
      const int64_t next = ChannelPosition(4);
      EXPECT_EQ(next, static_cast<int64_t>(length + end.size()) + 1);
      EXPECT_EQ(ReadChannelLine(4), "next");
      EXPECT_EQ(ReadChannelLine(4), "");
      EXPECT_FALSE(ChannelAtEnd(4));
      EXPECT_EQ(ReadChannelLine(4), "last");
      EXPECT_TRUE(ChannelAtEnd(4));
      EXPECT_EQ(ErrorOf([] { ReadChannelLine(4); }), 62);
      SeekChannel(4, next);
      EXPECT_EQ(ReadChannelByte(4), 'n');
      EXPECT_EQ(ReadChannelLine(4), "ext");
      SeekChannel(4, 1);
      EXPECT_EQ(ReadChannelLine(4), first);
      CloseChannel(4);
    }
  }
}

constexpr int64_t kBlock = 65536;

// `size` bytes of the alphabet over and over.
std::string Letters(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

// What GetBytes gives for `count` bytes at `position` of a file holding `bytes`.
std::string Expected(const std::string& bytes, int64_t position, size_t count) {
  std::string expected(count, '\0');
  for (size_t i = 0; i < count; ++i)
    if (position - 1 + static_cast<int64_t>(i) < static_cast<int64_t>(bytes.size()))
      expected[i] = bytes[static_cast<size_t>(position - 1) + i];
  return expected;
}

// True while the file at `path` is mapped into this process.
bool IsMapped(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0) return true;
  return false;
}

// Reads from a channel open for reading only as a walk over its file does, until the file is
// mapped: the first two blocks, then a read across their border.
void WalkUntilMapped(int channel, const std::string& path) {
  GetBytes(channel, 1, 1);
  GetBytes(channel, kBlock + 1, 1);
  GetBytes(channel, kBlock, 2);
  ASSERT_TRUE(IsMapped(path));
}

// Reads within a block, across a block's end, across the file's end and wholly past it; the
// position moves on past the bytes asked for. A file opened for reading only is read in blocks
// until its reads have needed two, then mapped; one opened for writing is read through the held
// blocks: all give the same bytes.
TEST_F(ChannelsTest, ReadsAcrossBlocksAndPastTheEnd) {
  const std::string bytes = Letters(static_cast<size_t>(2 * kBlock + 100));
  dir.Write("big", bytes);
  for (ChannelMode mode : {ChannelMode::BinaryRead, ChannelMode::Binary}) {
    OpenChannel(2, dir.File("big"), mode);
    struct Case { int64_t position; size_t count; } cases[] = {
        {1, 10}, {kBlock - 3, 8}, {kBlock, 2 * kBlock}, {2 * kBlock + 95, 10}, {3 * kBlock, 5}, {0, 3}};
    int64_t next = 1;
    for (const Case& c : cases) {
      const int64_t at = c.position > 0 ? c.position : next;  // 0: the current position
      EXPECT_EQ(GetBytes(2, c.position, c.count), Expected(bytes, at, c.count)) << c.position;
      next = at + static_cast<int64_t>(c.count);
      EXPECT_EQ(ChannelPosition(2), next) << c.position;
    }
    EXPECT_EQ(ChannelLength(2), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(IsMapped(dir.File("big")), mode == ChannelMode::BinaryRead);
    CloseChannel(2);
    EXPECT_FALSE(IsMapped(dir.File("big")));
  }
}

// An operation that reads the header and a record or two of a large file, opened for reading
// only, reads blocks and maps nothing: mapping the whole file would cost it more than its reads.
TEST_F(ChannelsTest, AFewReadsOfALargeFileMapNothing) {
  const std::string bytes = Letters(static_cast<size_t>(40 * kBlock));
  dir.Write("big", bytes);
  OpenChannel(2, dir.File("big"), ChannelMode::BinaryRead);
  EXPECT_EQ(GetBytes(2, 1, 16), Expected(bytes, 1, 16));
  EXPECT_EQ(GetBytes(2, 20 * kBlock + 7, 100), Expected(bytes, 20 * kBlock + 7, 100));
  EXPECT_EQ(GetBytes(2, 20 * kBlock + 107, 100), Expected(bytes, 20 * kBlock + 107, 100));
  EXPECT_FALSE(IsMapped(dir.File("big")));
  CloseChannel(2);
}

// A mapped file that a channel then opens for writing: the reading channel sees the writes,
// written through or held in a batch, and the file growing.
TEST_F(ChannelsTest, AMappedFileOpenedForWritingShowsTheWrites) {
  const std::string bytes = Letters(static_cast<size_t>(kBlock + 10));
  dir.Write("f", bytes);
  OpenChannel(2, dir.File("f"), ChannelMode::BinaryRead);
  WalkUntilMapped(2, dir.File("f"));
  EXPECT_EQ(GetBytes(2, kBlock, 3), Expected(bytes, kBlock, 3));
  OpenChannel(3, dir.File("f"), ChannelMode::Binary);
  PutBytes(3, 5, "XY");
  EXPECT_EQ(GetBytes(2, 4, 4), "dXYg");
  BeginBatch(3);
  PutBytes(3, kBlock + 11, "end");
  EXPECT_EQ(ChannelLength(2), kBlock + 13);
  EXPECT_EQ(GetBytes(2, kBlock + 10, 4), bytes.substr(static_cast<size_t>(kBlock + 9), 1) + "end");
  CloseAllFiles();
  EXPECT_EQ(dir.Read("f").substr(static_cast<size_t>(kBlock + 10)), "end");
}

// A mapped file cut short meanwhile, by another program or by a sequential channel that
// empties it: what it still holds reads as before, what it lost reads as zero bytes, and
// nothing faults.
TEST_F(ChannelsTest, AMappedFileCutShortReadsZeroBytesPastItsNewEnd) {
  const std::string bytes = Letters(static_cast<size_t>(3 * kBlock));
  dir.Write("f", bytes);
  OpenChannel(2, dir.File("f"), ChannelMode::BinaryRead);
  WalkUntilMapped(2, dir.File("f"));
  EXPECT_EQ(GetBytes(2, 1, 3), "abc");
  ASSERT_EQ(::truncate(dir.File("f").c_str(), 10), 0);
  EXPECT_EQ(GetBytes(2, 5, 4), "efgh");
  EXPECT_EQ(GetBytes(2, 2 * kBlock + 1, 4), std::string(4, '\0'));
  EXPECT_EQ(GetBytes(2, 9, 4), std::string("ij\0\0", 4));
  CloseChannel(2);

  dir.Write("g", bytes);
  OpenChannel(2, dir.File("g"), ChannelMode::BinaryRead);
  WalkUntilMapped(2, dir.File("g"));
  EXPECT_EQ(GetBytes(2, kBlock + 1, 2), Expected(bytes, kBlock + 1, 2));
  OpenChannel(4, dir.File("g"), ChannelMode::Output);
  WriteChannelText(4, "new");
  CloseChannel(4);
  EXPECT_EQ(GetBytes(2, 2 * kBlock + 1, 4), std::string(4, '\0'));
  EXPECT_EQ(GetBytes(2, 1, 3), "new");
}

// Outside a batch a write is in the file at once; inside one it reaches the file at the commit
// point, and the rest at the close.
TEST_F(ChannelsTest, WritesGoThroughAtOnceOrAtTheBatchsCommitPoints) {
  dir.Write("f", std::string(10, '.'));
  OpenChannel(1, dir.File("f"), ChannelMode::Binary);
  EXPECT_EQ(GetBytes(1, 1, 10), std::string(10, '.'));  // the block is held
  PutBytes(1, 2, "A");
  EXPECT_EQ(dir.Read("f"), ".A........");
  BeginBatch(1);
  PutBytes(1, 3, "B");
  PutBytes(1, 12, "C");  // past the end: the file grows with a zero byte
  EXPECT_EQ(GetBytes(1, 1, 12), std::string(".AB.......\0C", 12));
  EXPECT_EQ(ChannelLength(1), 12);
  EXPECT_EQ(dir.Read("f"), ".A........");
  CommitBatch(1);
  EXPECT_EQ(dir.Read("f"), std::string(".AB.......\0C", 12));
  PutBytes(1, 1, "D");
  EXPECT_EQ(dir.Read("f")[0], '.');
  CloseChannel(1);
  EXPECT_EQ(dir.Read("f"), std::string("DAB.......\0C", 12));
}

// A batch that writes more than the cache holds writes its blocks when it needs room.
TEST_F(ChannelsTest, AFullCacheWritesItsBlocks) {
  constexpr size_t kBlock = 65536, kBlocks = 300;
  OpenChannel(1, dir.File("f"), ChannelMode::Binary);
  BeginBatch(1);
  for (size_t b = 0; b < kBlocks; ++b) PutBytes(1, static_cast<int64_t>(b * kBlock) + 1, std::string(kBlock, static_cast<char>('a' + b % 26)));
  EXPECT_GT(dir.Read("f").size(), 200 * kBlock);
  EXPECT_EQ(GetBytes(1, 7 * kBlock + 1, 3), "hhh");
  EndBatch(1);
  CloseChannel(1);
  std::string all = dir.Read("f");
  ASSERT_EQ(all.size(), kBlocks * kBlock);
  for (size_t b = 0; b < kBlocks; ++b) EXPECT_EQ(all[b * kBlock + 5], static_cast<char>('a' + b % 26)) << b;
}

// Two channels on one file see each other's writes, held or written through, and a file opened
// on a sequential channel holds what a batch wrote before.
TEST_F(ChannelsTest, TwoChannelsOnOneFileSeeEachOthersWrites) {
  OpenChannel(5, dir.File("f"), ChannelMode::Binary);
  OpenChannel(6, dir.File("f"), ChannelMode::BinaryRead);
  BeginBatch(5);
  PutBytes(5, 1, "line one\r\n");
  EXPECT_EQ(GetBytes(6, 1, 8), "line one");
  EXPECT_EQ(ChannelLength(6), 10);
  OpenChannel(7, dir.File("f"), ChannelMode::Binary);
  PutBytes(7, 6, "ONE");
  EXPECT_EQ(GetBytes(5, 1, 8), "line ONE");
  EXPECT_EQ(GetBytes(6, 1, 8), "line ONE");
  PutBytes(5, 11, "two\r\n");
  OpenChannel(4, dir.File("f"), ChannelMode::Input);
  EXPECT_EQ(ReadChannelLine(4), "line ONE");
  EXPECT_EQ(ReadChannelLine(4), "two");
  CloseAllFiles();
  EXPECT_EQ(dir.Read("f"), "line ONE\r\ntwo\r\n");
}

// A held block that cannot be written fails the commit point or the close with the error of
// a failed write and the file's name, and the cache then shows what the file holds.
TEST_F(ChannelsTest, AFailedWriteOfHeldBlocksIsReportedAndDropped) {
  dir.Write("f", "0123456789");
  OpenChannel(1, dir.File("f"), ChannelMode::Binary);
  BeginBatch(1);
  PutBytes(1, 1, "AB");
  PutBytes(1, 11, "grows");
  {
    testing::FileSizeLimit limit(10);
    try {
      CommitBatch(1);
      ADD_FAILURE() << "the commit passed";
    } catch (const RunError& e) {
      EXPECT_EQ(e.number(), 61);
      EXPECT_EQ(e.where(), dir.File("f"));
    }
  }
  EXPECT_EQ(ChannelLength(1), static_cast<int64_t>(dir.Read("f").size()));
  EXPECT_EQ(GetBytes(1, 1, ChannelLength(1)), dir.Read("f"));
  PutBytes(1, 11, "grows");
  {
    testing::FileSizeLimit limit(10);
    EXPECT_EQ(ErrorOf([] { CloseChannel(1); }), 61);
  }
  EXPECT_FALSE(ChannelIsOpen(1));
  EXPECT_EQ(dir.Read("f"), "AB23456789");
}

}  // namespace
}  // namespace zodada
