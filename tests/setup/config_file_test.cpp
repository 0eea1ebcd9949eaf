/*
 * Checks that a configuration file is read into ConfigWork and ConfigWorkLines and written back
 * byte for byte. Loading always leaves a usable record: what is absent or not recognised is
 * replaced by defaults, with the reason put in the signature field. Saving uses that field for the
 * file name, asks for confirmation through the queued answers in user, and reports the outcome in
 * StatusFlag. The files live in a temporary current directory.
 */
#include "setup/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/shared_state.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

using testing::ScopedCurrentDir;
using testing::ScriptedUser;
using testing::TempDir;

// A configuration file laid out from the record's offsets (counted from 0), apart from the codec.
std::string ConfigBytes(const std::string& signature, int16_t version, const std::string& editor,
                        const std::vector<std::string>& lines, int16_t firstSetting = 9) {
  // The fixed part is 69 bytes: the version is at offset 8, the date code at 11, the two settings
  // at 52 and 54, and the editor at 56. The editor is not padded here, so callers must pass
  // exactly 8 characters or the parts after it move.
  std::string b = FixedText(signature, 8) + Int16Bytes(version) + "N" + "2" + "MYFILES " + "MYPRINT " +
                  "ENG" + "FRA" + "DEU" + "ITA" + std::string(12, '\x07') + Int16Bytes(firstSetting) +
                  Int16Bytes(5) + editor + "abcde";
  // Each line follows its own length byte, so an empty line takes one byte and the longest
  // possible line is 255 characters.
  for (const std::string& l : lines) b += std::string(1, static_cast<char>(l.size())) + l;
  return b;
}

class ConfigFileTest : public ::testing::Test {
 protected:
  // Reset before as well as after, so a test neither inherits shared state nor leaves any behind.
  void SetUp() override { testing::ResetAllState(); }
  void TearDown() override { testing::ResetAllState(); }
  bool Shown(const std::string& id) const {
    for (const std::string& m : user.MessageIds())
      if (m.find(id) != std::string::npos) return true;
    return false;
  }

  // The order of the members matters: the directory must exist before it is entered, and as
  // members are destroyed in reverse order it is left before it is removed.
  TempDir dir;
  ScopedCurrentDir inDir{dir.path()};
  ScriptedUser user;
};

TEST_F(ConfigFileTest, LoadTakesTheRecordAndTheFiveLinesUnderTheNameAskedFor) {
  dir.Write("MYCFG.CFG", ConfigBytes("KDRCONFG", 1, "VI      ", {"Ann Example", "", "1 Any Street", "Town", "Land"}));
  LoadConfigFile("MYCFG");
  // In memory the signature holds the name asked for, padded to 8, and not the KDRCONFG found in
  // the file; saving later takes the file name from it.
  EXPECT_EQ(ConfigWork.signature, "MYCFG   ");
  EXPECT_EQ(ConfigWork.dateFormat, "2");
  EXPECT_EQ(ConfigWork.familyFile, "MYFILES ");
  EXPECT_EQ(ConfigWork.reportPrefix, "ITA");
  EXPECT_EQ(ConfigWork.colours, std::string(12, '\x07'));
  EXPECT_EQ(ConfigWork.firstSetting, 9);
  EXPECT_EQ(ConfigWork.editorName, "VI      ");
  EXPECT_EQ(ConfigWork.spare, "abcde");
  EXPECT_EQ(ConfigWorkLines[1], "Ann Example");
  EXPECT_EQ(ConfigWorkLines[2], "");
  EXPECT_EQ(ConfigWorkLines[5], "Land");
  EXPECT_FALSE(ChannelIsOpen(1));
}

TEST_F(ConfigFileTest, WhatIsNotAConfigurationLoadsTheDefaults) {
  struct Case {
    const char* what;
    bool write;
    std::string bytes;
    const char* name;
  };
  const Case cases[] = {
      {"missing", false, "", "NOTFOUND"},
      {"editor name starting with code 0", true, ConfigBytes("KDRCONFG", 1, std::string(8, '\0'), {"x"}), "INVALID"},
      {"another signature", true, ConfigBytes("SOMEFILE", 1, "VI      ", {"x"}), "INVALID"},
      {"version 2", true, ConfigBytes("KDRCONFG", 2, "VI      ", {"x"}), "INVALID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one file name, so the file of the case before must go first.
    std::filesystem::remove(dir.File("TRY.CFG"));
    if (c.write) dir.Write("TRY.CFG", c.bytes);
    ConfigWork.spare = "spare";
    LoadConfigFile("TRY");
    // The name tells why the defaults were taken: NOTFOUND when there is no file, INVALID when its
    // contents are refused.
    EXPECT_EQ(RTrim(ConfigWork.signature), c.name);
    EXPECT_EQ(ConfigWork.familyFile, "KDRFILES");
    EXPECT_EQ(ConfigWork.printerFile, "KDRPRINT");
    EXPECT_EQ(ConfigWork.dateFormat, "0");
    EXPECT_EQ(ConfigWork.tablePrefix + ConfigWork.messagePrefix + ConfigWork.thirdPrefix + ConfigWork.reportPrefix,
              "KDRKDRKDRKDR");
    EXPECT_EQ(ConfigWork.editorName, "EDIT    ");
    EXPECT_EQ(ConfigWork.colours, std::string(12, '\0'));
    EXPECT_EQ(ConfigWork.firstSetting, 63);
    EXPECT_EQ(ConfigWork.secondSetting, 1);
    // Default lines are 32 blanks, not empty, so they are saved with a length of 32.
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(ConfigWorkLines[j], std::string(32, ' '));
    EXPECT_FALSE(ChannelIsOpen(1));
  }
}

TEST_F(ConfigFileTest, AFirstSettingOfZeroLoadsAs63With1) {
  dir.Write("Z.CFG", ConfigBytes("KDRCONFG", 1, "VI      ", {"", "", "", "", ""}, 0));
  LoadConfigFile("Z");
  EXPECT_EQ(ConfigWork.firstSetting, 63);
  // The file holds 5 for the second setting, but a first setting of 0 replaces both.
  EXPECT_EQ(ConfigWork.secondSetting, 1);
}

TEST_F(ConfigFileTest, SaveWritesTheSignatureAndCountedLinesAndLoadsBack) {
  dir.Write("MYCFG.CFG", ConfigBytes("KDRCONFG", 1, "VI      ", {"Ann", "", "Street", "Town", "Land"}));
  LoadConfigFile("MYCFG");
  // The line grows from 0 to 11 characters, which moves the lines behind it in the file.
  ConfigWorkLines[2] = "Second line";
  user.AnswerKey('Y');
  SaveConfigFile();
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(RTrim(MsgContext.variableText), "MYCFG");
  std::string b = dir.Read("MYCFG.CFG");
  // The whole file is compared, so the signature must be KDRCONFG again and the fields not touched
  // by the test must be unchanged.
  EXPECT_EQ(b, ConfigBytes("KDRCONFG", 1, "VI      ", {"Ann", "Second line", "Street", "Town", "Land"}));
  LoadConfigFile("MYCFG");
  EXPECT_EQ(ConfigWork.signature, "MYCFG   ");
  EXPECT_EQ(ConfigWorkLines[2], "Second line");
}

TEST_F(ConfigFileTest, SaveNamesAndDateCodes) {
  struct Case {
    const char* name;
    const char* dateCode;
    const char* file;
    char storedCode;
  };
  // INVALID and NOTFOUND are not real names, so these records go to KDRCONFG.CFG, while " OWN    "
  // loses its blanks on both sides. Date codes 3 and 1 are kept, but 7 is stored as 0.
  const Case cases[] = {
      {"INVALID", "3", "KDRCONFG.CFG", '3'},
      {"NOTFOUND", "7", "KDRCONFG.CFG", '0'},
      {" OWN    ", "1", "OWN.CFG", '1'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading a file that does not exist brings back the defaults, so no case depends on the one
    // before.
    LoadConfigFile("NONE");
    ConfigWork.signature = FixedText(c.name, 8);
    ConfigWork.dateFormat = c.dateCode;
    user.AnswerKey('Y');
    SaveConfigFile();
    ASSERT_EQ(StatusFlag, kTrue);
    std::string b = dir.Read(c.file);
    // 69 + 5 * 33 = 234 bytes: the fixed part, then five lines of a length byte and 32 blanks. The
    // test stops here if the file is shorter, because the checks below read at fixed places.
    ASSERT_GE(b.size(), 69u + 5 * 33);
    EXPECT_EQ(b.substr(0, 8), "KDRCONFG");
    // This position counts from 1, so 9 is offset 8; the subscript on the next line counts from 0.
    EXPECT_EQ(GetInt16(b, 9), 1);
    EXPECT_EQ(b[11], c.storedCode);
    EXPECT_EQ(b.substr(69, 33), std::string(1, static_cast<char>(32)) + std::string(32, ' '));  // length 32, blanks
  }
}

TEST_F(ConfigFileTest, SaveAsksUntilYesNoOrEsc) {
  struct Case {
    std::vector<int> answers;
    bool written;
  };
  // N and Esc end the question without writing; x and Enter are no answers, so the question comes
  // again until Y.
  const Case cases[] = {{{'N'}, false}, {{kKeyEsc}, false}, {{'x', kKeyEnter, 'Y'}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.size());
    std::filesystem::remove(dir.File("KDRCONFG.CFG"));
    LoadConfigFile("NONE");
    for (int a : c.answers) user.AnswerKey(a);
    // The list of messages grows over the cases, so only the difference is compared: one question
    // for each answer.
    size_t before = user.Messages().size();
    SaveConfigFile();
    EXPECT_EQ(user.Messages().size() - before, c.answers.size());
    EXPECT_EQ(std::filesystem::exists(dir.File("KDRCONFG.CFG")), c.written);
    EXPECT_EQ(StatusFlag, c.written ? kTrue : kFalse);
  }
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(ConfigFileTest, ALineTooLongForItsLengthByteIsNotCut) {
  LoadConfigFile("NONE");
  // 256 is one more than a length byte can hold. The save is refused with the number of the line
  // in the message, and no file is made.
  ConfigWorkLines[4] = std::string(256, 'a');
  user.AnswerKey(kKeyEnter);
  SaveConfigFile();
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_TRUE(Shown("CUSTM002"));
  EXPECT_EQ(RTrim(MsgContext.variableText), "4");
  EXPECT_FALSE(std::filesystem::exists(dir.File("KDRCONFG.CFG")));
}

TEST_F(ConfigFileTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  dir.Write("KDRCONFG.CFG", "old contents");
  LoadConfigFile("NONE");
  // Y confirms the save, and Enter closes the message about the failed write.
  user.AnswerKey('Y');
  user.AnswerKey(kKeyEnter);
  FailNthWrite(1);
  SaveConfigFile();
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(user.pending(), 0u);
  EXPECT_FALSE(ChannelIsOpen(1));
  EXPECT_EQ(dir.Read("KDRCONFG.CFG"), "old contents");
  // The new contents are written beside the old file, so a failure leaves the old one whole, and
  // the unfinished file must not stay behind.
  EXPECT_FALSE(std::filesystem::exists(BesidePath(dir.File("KDRCONFG.CFG"))));
}

}  // namespace
}  // namespace zodada
