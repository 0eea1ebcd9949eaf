#include "common/channels.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/run_error.h"
#include "common/text_input.h"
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

TEST_F(ChannelsTest, OpenErrorsCarryTheOriginalNumbers) {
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

}  // namespace
}  // namespace zodada
