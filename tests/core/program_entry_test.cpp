/*
 * Runs EnterProgram against a message file written afresh for each test and checks which message
 * groups stay held afterwards. Every test calls LoadMessages("INITIAL") before it enters a
 * program. Results are read from shared state: StatusFlag, the program ids in RunState and
 * MsgContext, and the loaded marks in MsgGroups.
 */
#include <gtest/gtest.h>

#include "common/channels.h"
#include "core/message_context.h"
#include "core/messages.h"
#include "core/program_entry.h"
#include "core/run_state.h"
#include "message_files.h"

namespace zodada::testing {
namespace {

class EnterProgramTest : public MessageFileTest {
 protected:
  void SetUp() override {
    MessageFileTest::SetUp();
    WriteMessages(SampleGroups());
  }
  bool Loaded(const char* group) { return MsgGroups[FindMessageGroup(group)].loaded != 0; }
};

TEST_F(EnterProgramTest, WithEveryGroupHeldNothingIsReleased) {
  LoadMessages("INITIAL");
  // The group is the program name without its first three characters, so KDRRELR uses RELR. Ids
  // are kept padded to eight, as "KDRRELR ".
  EnterProgram("KDRRELR");
  EXPECT_EQ(StatusFlag, kTrue);
  EnterProgram("KDRLIST");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(Loaded("RELR"));
  EXPECT_TRUE(Loaded("LIST"));
  EXPECT_EQ(RunState.currentProgramId, "KDRLIST ");
  EXPECT_EQ(RunState.previousProgramId, "KDRRELR ");
  EXPECT_EQ(RunState.programGroupIndex, FindMessageGroup("LIST"));
  EXPECT_EQ(MsgContext.programId, "KDRLIST ");
}

TEST_F(EnterProgramTest, AfterALanguageChangeThePreviousGroupIsReleased) {
  LoadMessages("INITIAL");
  EnterProgram("KDRRELR");
  // A request after the language changed reads the directory again and holds groups singly.
  WriteMessages(SampleGroups(), "ENG");
  Config.messagePrefix = "ENG";
  LoadMessages("RELR");
  ASSERT_EQ(MessagesResident, kFalse);
  EnterProgram("KDRLIST");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(Loaded("LIST"));
  EXPECT_FALSE(Loaded("RELR"));
  EXPECT_TRUE(Loaded("XXXX"));
  EnterProgram("KDRLIST");  // the program already current: nothing released
  EXPECT_TRUE(Loaded("LIST"));
  // Entering the current program again still shifts the ids, so the previous one is now KDRLIST
  // too.
  EXPECT_EQ(RunState.previousProgramId, "KDRLIST ");
  EXPECT_FALSE(ChannelIsOpen(1));
}

TEST_F(EnterProgramTest, GroupNotNamedKeepsTheCurrentProgram) {
  LoadMessages("INITIAL");
  EnterProgram("KDRRELR");
  user.AnswerKey(kKeyEnter);
  EnterProgram("KDRZZZZ");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(RunState.currentProgramId, "KDRRELR ");
  // MsgContext takes the requested name even though the entry fails, while RunState stays on
  // KDRRELR.
  EXPECT_EQ(MsgContext.programId, "KDRZZZZ ");
  EXPECT_EQ(user.Messages().size(), 1u);
}

TEST_F(EnterProgramTest, FailedLoadKeepsThePreviousGroup) {
  LoadMessages("INITIAL");
  EnterProgram("KDRRELR");
  Config.messagePrefix = "FRA";  // no such file: the user gives up
  user.AnswerKey(kKeyEsc);
  EnterProgram("KDRLIST");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(RunState.currentProgramId, "KDRRELR ");
  // RELR survives the failed load, so the program that stays current still has its messages.
  EXPECT_TRUE(Loaded("RELR"));
}

}  // namespace
}  // namespace zodada::testing
