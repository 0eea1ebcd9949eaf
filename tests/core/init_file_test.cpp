/*
 * Checks how SeekInitSection finds named sections in ZODADAIT.DAT. A call with "INIT" reads the
 * index at the head of the file into shared names and a count and closes the channel; a later call
 * with a section name uses that index and leaves the channel open at the section's first line. The
 * index must therefore be read before a section is sought. StatusFlag carries the outcome, and a
 * scripted user records the boxes and messages and supplies the keys they wait for. Files come
 * from MakeInitFile, or from raw bytes where the index has to be odd or damaged.
 */
#include "core/init_file.h"

#include <gtest/gtest.h>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/shared_state.h"
#include "common/text_input.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

using testing::ScopedCurrentDir;
using testing::ScriptedUser;
using testing::TempDir;

class InitFileTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ResetAllState(); }
  void TearDown() override { testing::ResetAllState(); }

  // Writes ZODADAIT.DAT made from `sections` into the current folder.
  void WriteInitFile(const std::vector<InitSection>& sections) {
    std::string bytes, problem;
    ASSERT_TRUE(MakeInitFile(sections, bytes, problem)) << problem;
    dir.Write(kInitFileName, bytes);
  }

  // Searches everything shown since the test began, so a caller that loops over cases must also
  // compare counts to know that the latest call showed the box.
  bool BoxShown() const {
    for (const auto& s : user.shown())
      if (s.kind == "box" && s.text == "Error Processing File ZODADAIT.DAT...") return true;
    return false;
  }

  TempDir dir;
  // Declared after `dir` because it needs that path when it is built. Members are destroyed in
  // reverse order, so this one goes before the folder object does.
  ScopedCurrentDir cwd{dir.path()};
  ScriptedUser user;
};

TEST_F(InitFileTest, SeeksToTheNamedSectionAndTheLaterOfTwoEqualNamesWins) {
  WriteInitFile({{"FILES", {"files line"}},
                 {"TABLES", {"first tables"}},
                 {"TABLES", {"second tables"}},
                 {"files", {"lower case"}}});
  SeekInitSection("INIT");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(InitSectionCount, 4);
  EXPECT_FALSE(ChannelIsOpen(kInitChannel));

  struct Case {
    const char* name;
    const char* firstLine;
  } cases[] = {{"FILES", "files line"}, {"TABLES", "second tables"}, {"files", "lower case"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeekInitSection(c.name);
    EXPECT_EQ(StatusFlag, kTrue);
    ASSERT_TRUE(ChannelIsOpen(kInitChannel));
    EXPECT_EQ(InputText(kInitChannel), c.firstLine);
  }
  EXPECT_TRUE(user.Messages().empty());
}

TEST_F(InitFileTest, NamesDifferingInCaseOrLengthAreNotFound) {
  WriteInitFile({{"FILES", {"x"}}, {"GROUPS", {"1", "XXXX"}}});
  SeekInitSection("INIT");
  // A blank at the end of the requested name matters: "FILES " does not match the stored "FILES",
  // although blanks in the file's own index are removed.
  for (const char* name : {"Files", "FILE", "FILES ", "REPORTS"}) {
    SCOPED_TRACE(name);
    // The answer is queued before the call, since the message is waited on inside it. The final
    // check on pending() proves that each queued key was used.
    user.AnswerKey(kKeyEnter);  // the missing-section message waits
    SeekInitSection(name);
    EXPECT_EQ(StatusFlag, kFalse);
    EXPECT_EQ(RTrim(MsgContext.variableText), RTrim(name));
    ASSERT_FALSE(user.Messages().empty());
    EXPECT_EQ(user.Messages().back().rfind("Unable to Locate DATA for", 0), 0u) << user.Messages().back();
    // Left open at the start of the file.
    ASSERT_TRUE(ChannelIsOpen(kInitChannel));
    // Channel positions count from 1, so 1 is the first byte.
    EXPECT_EQ(ChannelPosition(kInitChannel), 1);
  }
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(InitFileTest, ReadingTheIndexAgainReplacesIt) {
  WriteInitFile({{"FILES", {"a"}}, {"TABLES", {"b"}}, {"SKEGTAB", {"c"}}});
  SeekInitSection("INIT");
  EXPECT_EQ(InitSectionCount, 3);
  // The second file has only GROUPS. Seeking FILES must now fail, which shows that no name from
  // the first index is left behind.
  WriteInitFile({{"GROUPS", {"g"}}});
  SeekInitSection("INIT");
  EXPECT_EQ(InitSectionCount, 1);
  EXPECT_EQ(InitSectionNames.at(1), "GROUPS");
  user.AnswerKey(kKeyEnter);
  SeekInitSection("FILES");
  EXPECT_EQ(StatusFlag, kFalse);
  SeekInitSection("GROUPS");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(InputText(kInitChannel), "g");
}

TEST_F(InitFileTest, IndexNamesLoseTrailingBlanks) {
  dir.Write(kInitFileName, "1\r\n\"FILES   \", 20\r\nline one\r\n");
  SeekInitSection("INIT");
  EXPECT_EQ(InitSectionNames.at(1), "FILES");
  SeekInitSection("FILES");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(InputText(kInitChannel), "line one");
}

TEST_F(InitFileTest, AFileThatCannotBeReadShowsTheBoxAndLeavesNothingOpen) {
  struct Case {
    const char* what;
    const char* bytes;  // nullptr: no file at all
  } cases[] = {
      {"no file", nullptr},
      {"position above 32767", "1\r\n\"FILES\",40000\r\n"},
      {"index shorter than its count", "3\r\n\"FILES\",20\r\n"},
      {"negative count", "-1\r\n"},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resetting the state and removing the file keep one row from leaning on the file or the index
    // of the row before.
    testing::ResetAllState();
    std::filesystem::remove(dir.File(kInitFileName));
    if (c.bytes) dir.Write(kInitFileName, c.bytes);
    // The scripted user keeps its list across the rows, so each row is measured against the length
    // it found: exactly one more entry may appear.
    size_t before = user.shown().size();
    // Set to true beforehand, so that a false afterwards must come from the call.
    StatusFlag = kTrue;
    SeekInitSection("INIT");
    EXPECT_EQ(StatusFlag, kFalse);
    EXPECT_EQ(user.shown().size(), before + 1);
    EXPECT_TRUE(BoxShown());
    EXPECT_FALSE(ChannelIsOpen(kInitChannel));
  }
}

// The index itself is accepted with a position of 0. The error appears only when the section is
// sought, because positions start at 1.
TEST_F(InitFileTest, ASectionPositionOfZeroIsAnError) {
  dir.Write(kInitFileName, "1\r\n\"FILES\",0\r\n");
  SeekInitSection("INIT");
  ASSERT_EQ(StatusFlag, kTrue);
  SeekInitSection("FILES");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_TRUE(BoxShown());
}

TEST_F(InitFileTest, EverySeekClosesTheFilesOpenBefore) {
  WriteInitFile({{"FILES", {"x"}}});
  dir.Write("other", "data");
  // "INIT" goes first because it loads the index the second pass needs. Both channels are opened
  // again in each pass, so each kind of seek is tested with files open.
  for (const char* name : {"INIT", "FILES"}) {
    SCOPED_TRACE(name);
    OpenChannel(2, dir.File("other"), ChannelMode::BinaryRead);
    OpenChannel(7, dir.File("other"), ChannelMode::BinaryRead);
    SeekInitSection(name);
    EXPECT_EQ(StatusFlag, kTrue);
    EXPECT_FALSE(ChannelIsOpen(2));
    EXPECT_FALSE(ChannelIsOpen(7));
  }
}

TEST_F(InitFileTest, TheWriterRefusesSectionsPastThe16BitPositions) {
  // 3300 lines of 8 characters plus a two-byte line end make 33000 bytes. Any section after it
  // would start beyond 32767, the highest 16-bit position. With the order turned round both
  // sections start near the top and the file is accepted, since it is the start that must fit, not
  // the end.
  std::vector<std::string> big(3300, std::string(8, 'x'));  // about 33000 bytes
  std::string bytes, problem;
  EXPECT_TRUE(MakeInitFile({{"BIG", big}, {"LAST", {"1"}}}, bytes, problem) == false);
  EXPECT_NE(problem.find("LAST"), std::string::npos) << problem;
  EXPECT_TRUE(MakeInitFile({{"LAST", {"1"}}, {"BIG", big}}, bytes, problem)) << problem;
}

}  // namespace
}  // namespace zodada
