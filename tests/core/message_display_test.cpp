/*
 * Checks what ShowMessage and ShowErrorMessage put on the screen and which answer they leave
 * behind. A test loads the sample messages when it needs them, queues a key or a picked character
 * with the scripted user, shows a message, and then reads the shared AnswerKey and AnswerText and
 * the list of things shown. Answers must be queued before the call, since a waiting message takes
 * its answer inside it. Other tests cover messages that do not wait, ids that are not found,
 * literal text and error numbers.
 */
#include <gtest/gtest.h>

#include "core/message_context.h"
#include "core/message_display.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "message_files.h"

namespace zodada::testing {
namespace {

class ShowMessageTest : public MessageFileTest {
 protected:
  // Writes the sample file and reads it back through the program's own loader. The groups must
  // already be named, which the base SetUp does.
  void LoadSample() {
    WriteMessages(SampleGroups());
    LoadMessages("INITIAL");
    ASSERT_EQ(StatusFlag, kTrue);
  }
};

TEST_F(ShowMessageTest, WaitingMessageAnswers) {
  LoadSample();
  struct Case {
    const char* name;
    int key;             // a key pressed (0: a character picked instead)
    const char* picked;
    int16_t answerKey;
    const char* answerText;
  } cases[] = {
      {"Enter takes the default", kKeyEnter, "", 'Y', "Y"},
      {"space takes the default", ' ', "", 'Y', "Y"},
      {"a click without a pick is Enter", 0, "\r", 'Y', "Y"},
      {"Esc cancels", kKeyEsc, "", kKeyEsc, "\x1b"},
      {"a key letter", 'N', "", 'N', "N"},
      {"a picked lower-case letter is upper-cased, its code kept", 0, "n", 'n', "N"},
  };
  for (const Case& c : cases) {
    // A key and a picked character are separate ways to answer, so the row's `key` of 0 selects
    // the second.
    if (c.key) user.AnswerKey(c.key);
    else user.AnswerText(c.picked);
    ShowMessage("XXXXM001");
    // The two answers can differ: a picked 'n' leaves its own code in AnswerKey while AnswerText
    // holds "N". Code that tests AnswerKey has to allow for both cases.
    EXPECT_EQ(AnswerKey, c.answerKey) << c.name;
    EXPECT_EQ(AnswerText, c.answerText) << c.name;
  }
  EXPECT_EQ(user.Messages().back(), "Go on? (Y/N)");
  EXPECT_TRUE(user.shown().back().waits);
}

TEST_F(ShowMessageTest, WhatAnIdShowsWhenItIsNotThere) {
  struct Case {
    const char* name;
    bool loaded;
    const char* id;
    const char* shown;
    int16_t enterGives;
  } cases[] = {
      {"nothing loaded", false, "RELRM001", "Message RELRM001 Not Found", kKeyEnter},
      {"an 8-character literal is an id", false, "ABCDEFGH", "Message ABCDEFGH Not Found", kKeyEnter},
      {"the stand-in message", true, "RELRM009", "Message RELRM009 is missing.", ' '},
      {"a message with no text", true, "XXXXM003", "", ' '},
  };
  for (const Case& c : cases) {
    // Drops what the previous row loaded, so that "nothing loaded" holds wherever the row stands.
    // The group names are then set again before any loading.
    ResetMessages();
    NameGroups({"XXXX", "RELR", "LIST"});
    if (c.loaded) LoadSample();
    user.AnswerKey(kKeyEnter);
    ShowMessage(c.id);
    EXPECT_EQ(user.Messages().back(), c.shown) << c.name;
    EXPECT_TRUE(user.shown().back().waits) << c.name;
    EXPECT_EQ(AnswerKey, c.enterGives) << c.name;
  }
}

TEST_F(ShowMessageTest, LiteralTextWaitsWithEnterAsDefaultAndIsExpanded) {
  SetMessageVariable("GROUPS");
  user.AnswerKey(' ');
  ShowMessage("Unable to Locate DATA for [MVAR]...");
  EXPECT_EQ(user.Messages().back(), "Unable to Locate DATA for GROUPS...");
  EXPECT_EQ(AnswerKey, kKeyEnter);
  EXPECT_EQ(AnswerText, "\r");
}

TEST_F(ShowMessageTest, MessageThatDoesNotWaitStaysUpUntilTheNext) {
  LoadSample();
  // A value left from before, to show that a message that does not wait clears the answer to 0.
  AnswerKey = 5;
  ShowMessage("XXXXM002");
  EXPECT_EQ(AnswerKey, 0);
  // Built with a count because the literal "\0" would compare as an empty string, while the answer
  // is one zero byte long.
  EXPECT_EQ(AnswerText, std::string(1, '\0'));
  EXPECT_TRUE(user.messageWindowUp());
  EXPECT_TRUE(FormIsLoaded(9, 1));
  ShowMessage("XXXXM002");  // replaced in place
  EXPECT_TRUE(user.messageWindowUp());
  user.AnswerKey('Y');
  ShowMessage("XXXXM001");  // a waiting message opens a fresh window
  // Guards the index below it: with fewer than two entries size() - 2 would wrap round to a huge
  // number. The entry before the last must be the closing of the old window.
  ASSERT_GE(user.shown().size(), 4u);
  EXPECT_EQ(user.shown()[user.shown().size() - 2].kind, "close");
  EXPECT_FALSE(user.messageWindowUp());
  EXPECT_FALSE(FormIsLoaded(9, 1));
}

TEST_F(ShowMessageTest, EmptyTextClosesTheWindowAndLeavesTheAnswer) {
  LoadSample();
  ShowMessage("XXXXM002");
  // Empty text only closes the window, so an answer given earlier must survive it, unlike with a
  // message that does not wait.
  AnswerKey = 89;
  AnswerText = "Y";
  ShowMessage("");
  EXPECT_FALSE(user.messageWindowUp());
  EXPECT_EQ(AnswerKey, 89);
  EXPECT_EQ(AnswerText, "Y");
  EXPECT_EQ(MsgContext.messageId, std::string(8, ' '));
}

TEST_F(ShowMessageTest, ErrorMessageExplainsTheErrorNumber) {
  LoadSample();
  SetMessageFileName("/data/FAMILY.NAM");
  struct Case {
    const char* name;
    std::vector<std::string> errorTexts;  // empty: the table is not loaded
    int number;
    const char* explanation;
  } cases[] = {
      {"listed", {"000Unexpected error", "053File not found", "071Disk not ready", ""}, 71, "Disk not ready"},
      {"not listed: the first row", {"000Unexpected error", "053File not found", ""}, 61, "Unexpected error"},
      {"table not loaded: built in", {}, 53, "the file does not exist"},
  };
  for (const Case& c : cases) {
    // Each row starts with a three-digit error number, and the count leaves out the empty last
    // entry: four strings make a count of 3. An unloaded table is one empty string with a count of
    // 0. Number 61 is not listed and so takes the text of the first row.
    ErrorTexts = c.errorTexts.empty() ? std::vector<std::string>(1) : c.errorTexts;
    ErrorTextCount = static_cast<int16_t>(c.errorTexts.empty() ? 0 : c.errorTexts.size() - 1);
    user.AnswerKey(kKeyEnter);
    ShowErrorMessage("XXXXM030", c.number, 7);
    EXPECT_EQ(ErrorText, c.explanation) << c.name;
    // The error number goes to numbers[1], which the sample text shows through [NVAR1], and the
    // third argument goes to numbers[2].
    EXPECT_EQ(MsgContext.numbers[1], c.number) << c.name;
    EXPECT_EQ(MsgContext.numbers[2], 7) << c.name;
    EXPECT_EQ(user.Messages().back(), "Problem with /data/FAMILY.NAM: " + std::string(c.explanation) + " (" +
                                          std::to_string(c.number) + ")")
        << c.name;
  }
}

// LoadSample is left out on purpose: with no message file the id still has to give a readable text
// with the file name and the reason. The text is checked in pieces, so its exact wording stays
// free.
TEST_F(ShowMessageTest, BuiltInTextsBeforeTheMessageFileIsLoaded) {
  SetMessageFileName("/opt/zodada/KDRTABLE.TDF");
  user.AnswerKey(kKeyEsc);
  ShowErrorMessage("XXXXM030", 53, 0);
  EXPECT_NE(user.Messages().back().find("/opt/zodada/KDRTABLE.TDF"), std::string::npos);
  EXPECT_NE(user.Messages().back().find("does not exist"), std::string::npos);
  EXPECT_NE(user.Messages().back().find("Esc"), std::string::npos);
  EXPECT_EQ(AnswerKey, kKeyEsc);
}

}  // namespace
}  // namespace zodada::testing
