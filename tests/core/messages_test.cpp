/*
 * Checks the path of a message from its file to the finished text: building the file's bytes,
 * loading groups, looking messages up by id and replacing bracketed variables. The store tests
 * write a file, set the globals that steer the load, call LoadMessages and then read the outcome
 * from StatusFlag, MsgGroups and the lookups. Because a failed load asks the user during the call,
 * the answers must be queued before it. The writer tests inspect bytes without loading them, and
 * the expansion tests fill the shared context first and compare the resulting text.
 */
#include <gtest/gtest.h>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "core/message_context.h"
#include "core/messages.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "message_files.h"
#include "platform/clock.h"

namespace zodada::testing {
namespace {

using MessageStoreTest = MessageFileTest;

TEST_F(MessageStoreTest, FindsLoadedMessagesByGroupAndKey) {
  WriteMessages(SampleGroups());
  LoadMessages("INITIAL");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(MessagesResident, kTrue);
  struct Case {
    // An id is four characters of group and four of key, so "RELRM002" finds key "M002" in group
    // RELR. The stored form has the key, three flag characters and then the text, without the
    // group.
    const char* id;
    const char* stored;
  } cases[] = {
      {"XXXXM001", "M001WY0Go on? (Y/N)"},
      {"RELRM002", "M002W 0Relationship report two."},
      {"LISTM001", "M001W 0List one."},
      {"RELRM003", "(not found)"},  // key not in its group
      {"GDCMM001", "(not found)"},  // group named but not in the file
      {"ZZZZM001", "(not found)"},  // group not named in GROUPS
      {"XXXXM003", "M003W 0"},      // key and flags only: an empty text
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.id), c.stored) << c.id;
  EXPECT_TRUE(user.Messages().empty());
  // The message file is read on channel 1, which a load must give back whether it succeeds or
  // fails.
  EXPECT_FALSE(ChannelIsOpen(1));
}

TEST_F(MessageStoreTest, FoundIdBecomesTheContextsMessageId) {
  WriteMessages(SampleGroups());
  LoadMessages("ALL");
  int16_t slot = 0;
  FindMessage("RELRM001", slot);
  EXPECT_EQ(MsgContext.messageId, "RELRM001");
  // A miss clears the slot and FoundFlag but leaves messageId on the last message that was found.
  FindMessage("RELRM009", slot);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(FoundFlag, kFalse);
  EXPECT_EQ(MsgContext.messageId, "RELRM001");
}

TEST_F(MessageStoreTest, InitialWithoutResidentSwitchLoadsCommonAndCurrentProgramGroups) {
  WriteMessages(SampleGroups());
  // With this switch at 0, "INITIAL" no longer loads every group. It takes XXXX, the common one,
  // and the group inside the program id: "KDRRELR " gives RELR, so LIST stays unloaded.
  RunState.definitionsResident = 0;
  RunState.currentProgramId = "KDRRELR ";
  LoadMessages("INITIAL");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(MessagesResident, kFalse);
  EXPECT_NE(Text("XXXXM001"), "(not found)");
  EXPECT_NE(Text("RELRM001"), "(not found)");
  EXPECT_EQ(Text("LISTM001"), "(not found)");
  EXPECT_EQ(MsgGroups[3].loaded, kFalse);
}

TEST_F(MessageStoreTest, GroupRequestWithTheSameLanguageReadsOnlyThatGroup) {
  WriteMessages(SampleGroups());
  RunState.definitionsResident = 0;
  RunState.currentProgramId = "KDRRELR ";
  LoadMessages("INITIAL");
  int16_t index = 0;
  LoadMessages("LIST", index);
  // The index is the group's place in MsgGroups counted from 1: XXXX is 1, RELR 2 and LIST 3.
  EXPECT_EQ(index, 3);
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_NE(Text("LISTM001"), "(not found)");
  EXPECT_NE(Text("RELRM001"), "(not found)");  // still held
}

TEST_F(MessageStoreTest, GroupRequestAfterTheLanguageChangedReadsTheNewFile) {
  WriteMessages(SampleGroups());
  WriteMessages({{"XXXX", 0, {"M001WY0Weiter? (J/N)"}}, {"LIST", 0, {"M001W 0Liste eins."}}}, "DEU");
  LoadMessages("INITIAL");
  RunState.currentProgramId = "KDRRELR ";
  // Only the configured prefix changes here. The next group request must notice that it differs
  // from the loaded one, drop the old texts and read the common group again along with LIST.
  Config.messagePrefix = "DEU";
  int16_t index = 0;
  LoadMessages("LIST", index);
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(RunState.messagePrefix, "DEU");
  EXPECT_EQ(MessagesResident, kFalse);
  EXPECT_EQ(Text("XXXXM001"), "M001WY0Weiter? (J/N)");
  EXPECT_EQ(Text("LISTM001"), "M001W 0Liste eins.");
  // The new file has no RELR group. The old language's text must not linger, and the absent group
  // does not make the load fail.
  EXPECT_EQ(Text("RELRM001"), "(not found)");
}

TEST_F(MessageStoreTest, GroupNotNamedInGroupsIsReported) {
  WriteMessages(SampleGroups());
  LoadMessages("INITIAL");
  user.AnswerKey(kKeyEnter);
  // Starting at 7 shows that a failed request leaves the caller's index untouched.
  int16_t index = 7;
  LoadMessages("ZZZZ", index);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(index, 7);
  ASSERT_EQ(user.Messages().size(), 1u);
  EXPECT_EQ(user.Messages()[0], "Group ZZZZ is unknown.");
}

TEST_F(MessageStoreTest, ReleasedGroupIsGoneAndItsSlotsAreReused) {
  WriteMessages(SampleGroups());
  RunState.definitionsResident = 0;
  RunState.currentProgramId = "KDRRELR ";
  LoadMessages("INITIAL");
  // The count is kept to compare after RELR is released and loaded again. If freed slots were not
  // reused, it would grow with every reload.
  int16_t slots = MsgSlotCount;
  ReleaseMessages("RELR");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(Text("RELRM001"), "(not found)");
  EXPECT_EQ(MsgGroups[2].firstSlot, 0);
  EXPECT_NE(Text("XXXXM001"), "(not found)");
  LoadMessages("RELR");
  EXPECT_EQ(Text("RELRM002"), "M002W 0Relationship report two.");
  EXPECT_EQ(MsgSlotCount, slots);
  ReleaseMessages("ALL");
  EXPECT_EQ(Text("XXXXM001"), "(not found)");
}

TEST_F(MessageStoreTest, MissingFileAsksUntilEsc) {
  // Enter tries the file again and Esc gives up, hence two messages from one load.
  user.AnswerKey(kKeyEnter);
  user.AnswerKey(kKeyEsc);
  LoadMessages("INITIAL");
  EXPECT_EQ(StatusFlag, kFalse);
  ASSERT_EQ(user.Messages().size(), 2u);
  // Before any message is loaded the built-in text names the file and the problem.
  EXPECT_NE(user.Messages()[0].find(StartDir + "KDRMSGS.MDF"), std::string::npos);
  EXPECT_NE(user.Messages()[0].find("does not exist"), std::string::npos);
  EXPECT_EQ(user.Messages()[0].find("Not Found"), std::string::npos);
  EXPECT_FALSE(ChannelIsOpen(1));
}

TEST_F(MessageStoreTest, FileOfAnotherKindOrStatusIsRefusedUnlessAccepted) {
  std::string problem;
  std::string good = MessageFileBytes(SampleGroups(), problem);
  struct Case {
    const char* name;
    std::string bytes;
    int answer;  // 0: no question expected
    int16_t status;
  } cases[] = {
      {"another kind", "TDF" + good.substr(3), kKeyEnter, kFalse},
      {"damaged, answered no", good.substr(0, 3) + '\x01' + good.substr(4), 'N', kFalse},
      {"damaged, answered yes", good.substr(0, 3) + '\x01' + good.substr(4), 'Y', kTrue},
  };
  for (const Case& c : cases) {
    // Each case starts with an empty store, so finding XXXXM001 can only mean that this case's
    // file was loaded.
    ResetMessages();
    NameGroups({"XXXX", "RELR", "LIST"});
    dir.Write("KDRMSGS.MDF", c.bytes);
    user.AnswerKey(c.answer);
    LoadMessages("INITIAL");
    EXPECT_EQ(StatusFlag, c.status) << c.name;
    EXPECT_EQ(RTrim(MsgContext.variableText), "MDF") << c.name;
    EXPECT_EQ(Text("XXXXM001") != "(not found)", c.status == kTrue) << c.name;
  }
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(MessageStoreTest, DamagedGroupPositionGivesItsLoadMessage) {
  std::string problem;
  std::string bytes = MessageFileBytes(SampleGroups(), problem);
  // Positions count from 1. The directory begins at byte 11 with ten bytes a group, and the
  // message position lies 8 into an entry, so RELR, the second group, has it at 11 + 10 + 8 = 29.
  PutInt16(bytes, 11 + 10 + 8, -200);  // RELR's messages at a negative position
  dir.Write("KDRMSGS.MDF", bytes);
  RunState.definitionsResident = 0;
  RunState.currentProgramId = "KDRRELR ";
  user.AnswerKey(kKeyEnter);
  LoadMessages("INITIAL");
  EXPECT_EQ(StatusFlag, kFalse);
  ASSERT_EQ(user.Messages().size(), 1u);
  EXPECT_EQ(user.Messages()[0], "Could not load RELR (63).");
  EXPECT_EQ(MsgGroups[2].loaded, kFalse);
  EXPECT_FALSE(ChannelIsOpen(1));
}

TEST(MessageFileWriterTest, RefusesWhatDoesNotFitSixteenBits) {
  std::string longText = "M001W 0" + std::string(240, 'x');
  std::vector<MessageGroupSource> groups = {{"XXXX", 0, {}}, {"BIGG", 0, {}}, {"LAST", 0, {"M001W 0x"}}};
  // Each text is 7 + 240 = 247 characters, so 140 of them take at least 34580 bytes. That pushes
  // the start of LAST past 32767, the largest position a signed 16-bit field can hold.
  for (int i = 0; i < 140; ++i) groups[1].messages.push_back(longText);
  std::string problem;
  EXPECT_EQ(MessageFileBytes(groups, problem), "");
  EXPECT_NE(problem.find("LAST"), std::string::npos) << problem;
  EXPECT_NE(problem.find("32767"), std::string::npos) << problem;

  // 7 + 249 = 256 characters, one more than the single length byte can express.
  std::vector<MessageGroupSource> tooLong = {{"XXXX", 0, {"M001W 0" + std::string(249, 'x')}}};
  EXPECT_EQ(MessageFileBytes(tooLong, problem), "");
  EXPECT_NE(problem.find("XXXXM001"), std::string::npos) << problem;
}

TEST(MessageFileWriterTest, HeaderAndDirectoryDescribeTheGroups) {
  std::string problem;
  std::string bytes = MessageFileBytes(SampleGroups(), problem);
  ASSERT_EQ(problem, "");
  EXPECT_EQ(bytes.substr(0, 3), "MDF");
  EXPECT_EQ(GetByte(bytes, 4), 0);
  EXPECT_EQ(GetInt16(bytes, 5), 3);
  EXPECT_EQ(GetInt16(bytes, 7), 10);
  // The header also records the size of the whole file, in 16 bits.
  EXPECT_EQ(GetInt16(bytes, 9), static_cast<int16_t>(bytes.size()));
  EXPECT_EQ(bytes.substr(10, 4), "XXXX");
  EXPECT_EQ(GetInt16(bytes, 11 + 6), 7);
  int16_t position = GetInt16(bytes, 11 + 8);
  EXPECT_EQ(position, 41);  // straight after the header and three directory entries
  const std::string first = SampleGroups()[0].messages[0];
  EXPECT_EQ(GetByte(bytes, position), first.size());
  // GetByte counts from 1 and substr from 0. Byte 41 holds the length, so the same number given to
  // substr starts at the first character of the text.
  EXPECT_EQ(bytes.substr(position, first.size()), first);
}

// Runs the expansion with a fixed clock, so that [TIME] has a known value. The clock is installed
// by address and belongs to the fixture, so TearDown uninstalls it before the fixture is
// destroyed.
class ExpandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    InstallClock(&clock);
  }
  void TearDown() override {
    InstallClock(nullptr);
    ResetAllState();
  }
  static std::string Expanded(const std::string& text) {
    // The expansion works in place and leaves the text at exactly 255 characters. Trimming the
    // padding also hides trailing blanks of the result, so a case that cares about one needs a
    // visible character after it.
    std::string t = text;
    ExpandMessageVariables(t);
    EXPECT_EQ(t.size(), 255u);
    return RTrim(t);
  }
  FixedClock clock{DateTime{2026, 1, 2, 9, 5, 7}};
};

TEST_F(ExpandTest, ReplacesKnownVariablesAndKeepsTheRest) {
  SetMessageVariable("Smith");
  SetMessageNumber(1, -5);
  SetMessageNumber(2, 42);
  SetMessageNumber(3, 0);
  SetMessageFileName("/home/me/FAMILY.NAM");
  MsgContext.programId = "KDRRELR ";
  // The blank at the end of the date is kept in the text, whereas the one in the program id is
  // dropped before ".EXE".
  MsgContext.date = "01-02-2026 ";
  // A name runs from an opening bracket to the next closing one, and anything unknown is left as
  // written. In "[[MVAR]" the name read is "[MVAR", which is not a variable, so nothing is
  // replaced.
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Name [MVAR].", "Name Smith."},
      {"[NVAR1]/[NVAR2]/[NVAR3]", "-5/42/0"},
      {"File [FILENAME] in [PGMNAME][PSFX]", "File /home/me/FAMILY.NAM in KDRRELR.EXE"},
      {"At [TIME]", "At 09:05:07"},
      {"[DATE]|", "01-02-2026 |"},
      {"[UNKNOWN] and [MVAR]", "[UNKNOWN] and Smith"},
      {"Open [MVAR without end", "Open [MVAR without end"},
      {"[MVAR]] [[MVAR]", "Smith] [[MVAR]"},
      {"[]", "[]"},
      {"Page [PAGE], line [LINE]", "Page 0, line 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expanded(c.text), c.expected) << c.text;
}

TEST_F(ExpandTest, ValuesFromOtherUnitsComeFromTheirSources) {
  PageState.pageNumber = 12;
  PageState.linesOnPage = 3;
  FamilySetupNames = {"", "DEFAULT the built-in setup", "SMITHS  the Smith family"};
  // Setup 2 is the entry at index 2, as index 0 is an empty filler. Only the name at its front is
  // inserted, not the description after it.
  RunState.currentFamilySetup = 2;
  ReportDef.description = FixedText("Ancestors", 40);
  EXPECT_EQ(Expanded("[PAGE]:[LINE] [FAMFILE] [RPTNAME]"), "12:3 SMITHS Ancestors");
}

TEST_F(ExpandTest, NestedValuesExpandForFivePasses) {
  // Each value names the next variable, so one pass resolves one level: MVAR, SUBJECT, CHARTID,
  // FILENAME and TABNAME use up all five. The limit also ends the work if values refer to each
  // other in a circle.
  SetMessageVariable("[SUBJECT]");
  MsgContext.subject = FixedText("[CHARTID]", 52);
  MsgContext.chartId = FixedText("[FILENAME]", 35);
  SetMessageFileName("[TABNAME]");
  MsgContext.tableName = FixedText("five", 8);
  EXPECT_EQ(Expanded("<[MVAR]>"), "<five>");
  MsgContext.tableName = FixedText("[PSFX]", 8);  // a sixth level stays bracketed
  EXPECT_EQ(Expanded("<[MVAR]>"), "<[PSFX]>");
  SetMessageVariable("[TIME]");
  EXPECT_EQ(Expanded("[MVAR]"), "09:05:07");
}

TEST_F(ExpandTest, OutputBeyondTheWorkingTextIsDropped) {
  // 230 characters leave room for 25 of the 50 in the value before 255 is reached. The other 25
  // and "tail" are lost.
  SetMessageVariable(std::string(50, 'm'));
  std::string expanded = Expanded(std::string(230, 'a') + "[MVAR]tail");
  EXPECT_EQ(expanded, std::string(230, 'a') + std::string(25, 'm'));
}

}  // namespace
}  // namespace zodada::testing
