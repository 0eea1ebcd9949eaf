/*
 * Builds family definition files byte by byte in a temporary directory, has the program load,
 * select and save setups from them, and compares the resulting shared state and file bytes.
 * Config.familyFile names the file to use, RunState.lastGoodFamilyFile is a fallback, and
 * StatusFlag carries the result of a call. Prompts and messages go to a scripted user, so an
 * answer has to be queued before the call that asks for it. State is reset around each test,
 * because setups, file slots and paths are all global.
 */
#include "core/family_setups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/config.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

using testing::ScopedCurrentDir;
using testing::ScriptedUser;
using testing::TempDir;

// A setup as the test writes it into a file by hand.
struct RawSetup {
  std::string key, description;
  // In the order family, work, transfer, report; an empty path means the current directory.
  std::array<std::string, 4> paths;
  int16_t baseId = 0, relatives = 0;
  std::array<std::string, 4> files;
};

std::string Fixed(const std::string& text, size_t width) { return FixedText(text, width); }

std::string Int16At(int16_t v) { return Int16Bytes(v); }

// The bytes of a family definition file, laid out from the field offsets of the format (counted
// from 0) independently of the program's own codec. Path width 25 for layouts 0 and 1.
std::string SetupFileBytes(uint8_t layout, const std::vector<RawSetup>& setups, int16_t defaultSetup,
                           const std::string& kind = "FDF",
                           const std::vector<std::string>& entryKeys = {}) {
  // The header is 14 bytes: 3 for the kind, 1 for the layout and five two-byte numbers. The last
  // number is left at 0 here, although a saved file holds its length there, so loading has to work
  // without it.
  std::string b = kind + std::string(1, static_cast<char>(layout)) + Int16At(4) + Int16At(10) +
                  Int16At(static_cast<int16_t>(setups.size())) + Int16At(defaultSetup) + Int16At(0);
  // Each of the 14 entries takes 8 + 1 + 12 = 21 bytes, so the setups start at 14 + 14 * 21 = 308,
  // counted from 0. Slots beyond entryKeys get their usual key.
  for (int slot = 1; slot <= 14; ++slot) {
    std::string key = slot <= static_cast<int>(entryKeys.size()) ? entryKeys[slot - 1]
                                                                  : "KEY" + std::to_string(slot);
    b += Fixed(key, 8) + "C" + Fixed("FILE" + std::to_string(slot) + ".DAT", 12);
  }
  for (const RawSetup& s : setups) {
    // A setup takes 38 bytes for key and description, 4 * 26 for the locations, 4 for the drive
    // letters, 4 for the two numbers and 48 for the file names: 198 in all. Layout 0 lacks the two
    // numbers and comes to 194.
    std::string r = Fixed(s.key, 8) + Fixed(s.description, 30);
    for (const std::string& p : s.paths) r += " " + Fixed(p, 25);
    r += "    ";
    if (layout != 0) r += Int16At(s.baseId) + Int16At(s.relatives);
    for (const std::string& f : s.files) r += Fixed(f, 12);
    b += r;
  }
  return b;
}

// The base person and relatives count are not zero, so a test notices when they are lost. File
// names come from the key, ADAMS giving ADAMS.NAM, which shows whose files ended up in the slots.
RawSetup Raw(const std::string& key, const std::string& description, const std::string& famPath = "") {
  RawSetup s;
  s.key = key;
  s.description = description;
  s.paths = {famPath, "", "", ""};
  s.baseId = 7;
  s.relatives = 12;
  s.files = {key + ".NAM", key + ".ADR", key + ".OTH", key + ".NDX"};
  return s;
}

class FamilySetupsTest : public ::testing::Test {
 protected:
  // The slot keys match the default entry keys of SetupFileBytes, while the names differ: INIT5
  // comes from here and FILE5.DAT from a file, so a test can tell which source filled a slot. The
  // last good name is blank, meaning there is none.
  void SetUp() override {
    testing::ResetAllState();
    Config.familyFile = "KDRFILES";
    RunState.lastGoodFamilyFile = std::string(8, ' ');
    for (int slot = 1; slot <= 14; ++slot) {
      FileKeys[slot] = Fixed("KEY" + std::to_string(slot), 8);
      FileCodes[slot] = "C";
      FileNames[slot] = Fixed("INIT" + std::to_string(slot), 12);
    }
  }
  void TearDown() override { testing::ResetAllState(); }

  std::string Cwd() const { return std::filesystem::current_path().string(); }
  // Searches for the id anywhere in a message id, among everything shown since the test began.
  bool Shown(const std::string& id) const {
    for (const std::string& m : user.MessageIds())
      if (m.find(id) != std::string::npos) return true;
    return false;
  }

  // The order matters: inDir is built from dir.path(), so dir must be constructed first, and inDir
  // is destroyed before the directory it refers to.
  TempDir dir;
  ScopedCurrentDir inDir{dir.path()};
  ScriptedUser user;
};

TEST_F(FamilySetupsTest, LoadsEverySetupWithItsFilesAndMakesTheDefaultCurrent) {
  dir.Write("KDRFILES.FDF", SetupFileBytes(1, {Raw("ADAMS", "First"), Raw("JONES", "Second", "/data/jones")}, 2));
  LoadFamilySetups();
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(user.Messages().empty());
  EXPECT_EQ(FamilySetupSlotCount, 2);
  EXPECT_EQ(FamilySetupNames[1], Fixed("ADAMS", 8) + Fixed("First", 30));
  // File names lie four to a setup, counted from 1: name i of setup k is at (k - 1) * 4 + i, so
  // the fourth name of the second setup is at 8.
  EXPECT_EQ(FamilySetupFiles[4 + 4], "JONES.NDX");
  // Positions in the file count from 1, so the first setup is at 309 and the second at 309 + 198 =
  // 507.
  EXPECT_EQ(FamilySetupPositions[2], 309 + 198);
  EXPECT_EQ(RunState.currentFamilySetup, 2);
  EXPECT_EQ(RTrim(CurrentFamilySetup.key), "JONES");
  EXPECT_EQ(CurrentFamilySetup.baseId, 7);
  EXPECT_EQ(CurrentFamilySetup.relativeCount, 12);
  // Slots 1 to 4 belong to the selected setup, here the default JONES.
  EXPECT_EQ(FileNames[1], Fixed("JONES.NAM", 12));
  EXPECT_EQ(FileNames[5], Fixed("FILE5.DAT", 12));  // shared slots from the file's entries
  EXPECT_EQ(FamilyPath, "/data/jones/");
  EXPECT_EQ(WorkPath, Cwd() + "/");
  EXPECT_EQ(RunState.lastGoodFamilyFile, "KDRFILES");
  EXPECT_FALSE(ChannelIsOpen(1));
}

// A layout 0 file has no base person or relatives count, so its setups are 4 bytes shorter and the
// second one starts at 309 + 194. If the reader assumed 198, the key and file names of JONES would
// come from the wrong bytes. Saving turns the layout byte into 1.
TEST_F(FamilySetupsTest, OlderLayoutReadsBaseAndRelativesAsZeroAndIsWrittenBackInTheUsualLayout) {
  dir.Write("KDRFILES.FDF", SetupFileBytes(0, {Raw("ADAMS", "First"), Raw("JONES", "Second")}, 1));
  LoadFamilySetups();
  ASSERT_EQ(StatusFlag, kTrue);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(FamilySetups[k].baseId, 0);
    EXPECT_EQ(FamilySetups[k].relativeCount, 0);
  }
  EXPECT_EQ(RTrim(FamilySetups[2].key), "JONES");
  EXPECT_EQ(FamilySetupFiles[4 + 1], "JONES.NAM");
  EXPECT_EQ(FamilySetupPositions[2], 309 + 194);

  user.AnswerKey('Y');  // the existing file is replaced
  WriteFamilySetupFile("NEWQ");
  ASSERT_EQ(StatusFlag, kTrue);
  std::string bytes = dir.Read("KDRFILES.FDF");
  EXPECT_EQ(bytes.size(), 308u + 2 * 198);
  EXPECT_EQ(GetByte(bytes, 4), 1);
  // GetText counts from 1, so the second setup starts at 308 + 198 + 1, and its file names 150
  // bytes further on.
  EXPECT_EQ(GetText(bytes, 308 + 198 + 1, 8), Fixed("JONES", 8));
  EXPECT_EQ(GetText(bytes, 308 + 198 + 151, 12), Fixed("JONES.NAM", 12));
}

// The file lists SMITH first and names it as the default by position. Saving sorts by key, so the
// stored default must move from 1 to 3 to keep meaning SMITH.
TEST_F(FamilySetupsTest, SaveWritesEveryByteSortedByKeyWithTheDefaultsNewPosition) {
  dir.Write("KDRFILES.FDF", SetupFileBytes(1, {Raw("SMITH", "S"), Raw("ADAMS", "A"), Raw("JONES", "J")}, 1));
  LoadFamilySetups();
  ASSERT_EQ(StatusFlag, kTrue);
  // The current setup is made different from the default, so that the reload after the save shows
  // which of the two is restored.
  SelectFamilySetup("JONES");
  // A shared slot changed in memory has to reach the file's entry 9, which starts at 14 + 8 * 21 =
  // 182.
  FileNames[9] = Fixed("NEW.REF", 12);
  user.AnswerKey('Y');
  WriteFamilySetupFile("NEWQ");
  ASSERT_EQ(StatusFlag, kTrue);

  std::string b = dir.Read("KDRFILES.FDF");
  ASSERT_EQ(b.size(), 308u + 3 * 198);
  EXPECT_EQ(b.substr(0, 4), std::string("FDF") + '\1');
  EXPECT_EQ(GetInt16(b, 5), 4);
  EXPECT_EQ(GetInt16(b, 7), 10);
  EXPECT_EQ(GetInt16(b, 9), 3);
  EXPECT_EQ(GetInt16(b, 11), 3);  // SMITH, the default, is now third
  EXPECT_EQ(GetInt16(b, 13), 308 + 3 * 198);
  EXPECT_EQ(b.substr(14 + 8 * 21, 21), Fixed("KEY9", 8) + "C" + Fixed("NEW.REF", 12));
  const char* order[] = {"ADAMS", "JONES", "SMITH"};
  for (int k = 0; k < 3; ++k) {
    size_t at = 308 + 198 * k;  // offsets counted from 0
    EXPECT_EQ(b.substr(at, 8), Fixed(order[k], 8));
    EXPECT_EQ(b.substr(at + 38, 26), std::string(26, ' '));
    // GetInt16 counts from 1, unlike substr, so at + 147 reads the two bytes at offsets 146 and
    // 147 of the setup.
    EXPECT_EQ(GetInt16(b, at + 147), 7);
    EXPECT_EQ(GetInt16(b, at + 149), 12);
    EXPECT_EQ(b.substr(at + 150, 12), Fixed(std::string(order[k]) + ".NAM", 12));
  }
  // Read back: same setups, the default and the setup that was current.
  EXPECT_EQ(SetupFileHeader.values[3], 3);
  EXPECT_EQ(RTrim(CurrentFamilySetup.key), "JONES");
  EXPECT_EQ(RTrim(FamilySetups[1].key), "ADAMS");
}

// The longest path decides the layout: up to 25 characters fit layout 1, and 26 to 255 need layout
// 2, whose locations are 256 bytes each. A setup then takes 38 + 4 * 256 + 4 + 4 = 1070 bytes plus
// 48 for the file names.
TEST_F(FamilySetupsTest, PathsKeepTheirWholeLengthThroughTheFile) {
  struct Case {
    size_t length;
    uint8_t layout;
    size_t setupBytes;
  };
  const Case cases[] = {{25, 1, 198}, {26, 2, 1070 + 48}, {255, 2, 1070 + 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    dir.Write("KDRFILES.FDF", SetupFileBytes(1, {Raw("ADAMS", "A")}, 1));
    LoadFamilySetups();
    // The leading slash counts towards the length and makes the path absolute, so loading must
    // return it unchanged apart from a closing slash.
    std::string path = "/" + std::string(c.length - 1, 'p');
    FamilySetups[1].locations[kReportLocation].path = path;
    FamilySetups[1].locations[kWorkLocation].path = "work";
    user.AnswerKey('Y');
    WriteFamilySetupFile("NEWQ");
    ASSERT_EQ(StatusFlag, kTrue);
    std::string b = dir.Read("KDRFILES.FDF");
    EXPECT_EQ(GetByte(b, 4), c.layout);
    EXPECT_EQ(b.size(), 308 + c.setupBytes);
    EXPECT_EQ(GetInt16(b, 13), static_cast<int16_t>(b.size()));
    // Offsets from 0 in the setup: locations of 1 + width bytes from 38, then the drive
    // letters, the base person and the relatives count.
    const size_t width = c.layout == 1 ? 25 : 255, at = 308;
    // The report path is the fourth location, and each location starts with one extra byte. For
    // width 25 the text begins at 38 + 3 * 26 + 1 = 117 within the setup.
    EXPECT_EQ(b.substr(at + 38 + 3 * (1 + width) + 1, width), FixedText(path, width));
    EXPECT_EQ(GetInt16(b, at + 38 + 4 * (1 + width) + 4 + 1), 7);
    EXPECT_EQ(b.substr(at + c.setupBytes - 48, 12), Fixed("ADAMS.NAM", 12));
    // Empties the setups in memory, so the checks below see only what came from the file.
    ResetFamilySetups();
    LoadFamilySetups();
    ASSERT_EQ(StatusFlag, kTrue);
    EXPECT_EQ(ReportPath, path + "/");
    EXPECT_EQ(WorkPath, Cwd() + "/work/");
    EXPECT_EQ(CurrentFamilySetup.baseId, 7);
    EXPECT_EQ(FamilySetupFiles[3], "ADAMS.OTH");
  }
}

TEST_F(FamilySetupsTest, APathLongerThanAnyLayoutIsRefusedAndTheFileKept) {
  std::string original = SetupFileBytes(1, {Raw("ADAMS", "A")}, 1);
  dir.Write("KDRFILES.FDF", original);
  LoadFamilySetups();
  // With the slash this is 256 characters, one more than the widest layout holds. The message
  // names the setup by its key.
  FamilySetups[1].locations[kFamilyLocation].path = "/" + std::string(255, 'x');
  user.AnswerKey(kKeyEnter);
  WriteFamilySetupFile("NEWQ");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_TRUE(Shown("XXXXM110"));
  EXPECT_EQ(RTrim(MsgContext.variableText), "ADAMS");
  EXPECT_EQ(dir.Read("KDRFILES.FDF"), original);
}

// The new contents go to a separate file beside the old one, which must be gone after a failure
// while the old file is unchanged. The edited description has to stay in memory.
TEST_F(FamilySetupsTest, AFailedWriteKeepsTheOldFileAndTheSetupsInMemory) {
  const std::string original = SetupFileBytes(1, {Raw("ADAMS", "A")}, 1);
  dir.Write("KDRFILES.FDF", original);
  LoadFamilySetups();
  FamilySetups[1].description = FixedText("changed", 30);
  user.AnswerKey('Y');
  user.AnswerKey(kKeyEnter);  // the error message
  // The very first write fails. The queued Y answers the question about replacing the file, the
  // Enter the message about the failure.
  FailNthWrite(1);
  WriteFamilySetupFile("NEWQ");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(user.pending(), 0u);
  EXPECT_TRUE(Shown("XXXXM030"));
  EXPECT_FALSE(ChannelIsOpen(1));
  EXPECT_EQ(dir.Read("KDRFILES.FDF"), original);
  EXPECT_FALSE(std::filesystem::exists(BesidePath(dir.File("KDRFILES.FDF"))));
  EXPECT_EQ(RTrim(FamilySetups[1].description), "changed");
}

// Tries the configured name, then the last good one, then KDRFILES, and ends with the built-in
// setup. None of these steps may show a message or leave channel 1 open.
TEST_F(FamilySetupsTest, MissingFilesFallBackToTheLastGoodNameThenKdrfilesThenTheBuiltInSetup) {
  struct Case {
    const char* configured;
    const char* lastGood;
    std::vector<std::string> present;
    const char* loaded;  // description of the setup that becomes current
  };
  const Case cases[] = {
      {"MYFAM", "KDRFILES", {"MYFAM", "KDRFILES"}, "MYFAM"},
      {"MYFAM", "KDRFILES", {"KDRFILES"}, "KDRFILES"},
      {"MYFAM", "OTHER", {"KDRFILES"}, "KDRFILES"},
      {"KDRFILES", "", {"KDRFILES"}, "KDRFILES"},
      {"MYFAM", "", {}, "KDR Default Values"},
      {"KDRFILES", "", {}, "KDR Default Values"},
      {"FAMILYTREE", "", {"FAMILYTREE"}, "FAMILYTREE"},  // a name the chooser kept whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.configured) + " / " + c.lastGood);
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(e.path());
    // Each file's setup is described by the file's own name, so the current description tells
    // which file was loaded.
    for (const std::string& name : c.present)
      dir.Write(name + ".FDF", SetupFileBytes(1, {Raw("ADAMS", name)}, 1));
    ResetFamilySetups();
    // Names are padded to 8 characters but not cut, so FAMILYTREE keeps its 10.
    Config.familyFile = Fixed(c.configured, std::max<size_t>(8, std::strlen(c.configured)));
    RunState.lastGoodFamilyFile = Fixed(c.lastGood, 8);
    LoadFamilySetups();
    EXPECT_EQ(StatusFlag, kTrue);
    // The key in the written files is ADAMS, yet DEFAULT must be accepted without a message and
    // leave the file's default setup current.
    SelectFamilySetup("DEFAULT");
    EXPECT_EQ(RTrim(CurrentFamilySetup.description), c.loaded);
    // A configured file that loads becomes the last good one.
    if (std::string(c.loaded) == c.configured) { EXPECT_EQ(RTrim(RunState.lastGoodFamilyFile), c.configured); }
    EXPECT_TRUE(user.Messages().empty());
    EXPECT_FALSE(ChannelIsOpen(1));
  }
}

// The built-in setup takes slot 1 of 6. The other slots form the free chain, which starts at 2,
// links 2 to 3 and ends at 6 with next 0.
TEST_F(FamilySetupsTest, BuiltInSetupUsesTheInitFileNamesAndTheCurrentDirectory) {
  FileNames[1] = Fixed("KDRNAME.DAT", 12);
  LoadFamilySetups();
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(SetupFileHeader.kind, "XXX");
  EXPECT_EQ(SetupFileHeader.status, 255);
  EXPECT_EQ(FamilySetupSlotCount, 6);
  EXPECT_EQ(FamilySetupDir.firstSlot, 1);
  EXPECT_EQ(FamilySetupDir.lastSlot, 1);
  EXPECT_EQ(FamilySetupDir.freeHead, 2);
  EXPECT_EQ(FamilySetupLinks[1].next, 0);
  EXPECT_EQ(FamilySetupLinks[2].previous, 0);
  EXPECT_EQ(FamilySetupLinks[2].next, 3);
  EXPECT_EQ(FamilySetupLinks[6].next, 0);
  EXPECT_EQ(FamilySetupNames[1], Fixed("DEFAULT", 8) + Fixed("KDR Default Values", 30));
  EXPECT_EQ(FamilySetupFiles[1], "KDRNAME.DAT");
  EXPECT_EQ(RunState.currentFamilySetup, 1);
  SelectFamilySetup("DEFAULT");
  EXPECT_EQ(FamilyPath, Cwd() + "/");
  EXPECT_EQ(ReportPath, Cwd() + "/");
  EXPECT_EQ(FileNames[1], Fixed("KDRNAME.DAT", 12));
}

// Start-up always ends with a usable setup. A wrong kind, an unknown layout or an empty file is
// passed over silently, while a file whose contents do not match its header is reported once.
TEST_F(FamilySetupsTest, FilesThatAreNotUsableGiveTheBuiltInSetup) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;  // "" when start-up says nothing
  };
  std::string damaged = SetupFileBytes(1, {Raw("ADAMS", "A"), Raw("JONES", "J")}, 1);
  // Cuts into the last setup: the header promises two setups, 308 + 2 * 198 = 704 bytes, but only
  // 694 are there.
  damaged.resize(damaged.size() - 10);
  std::string noSetups = SetupFileBytes(1, {}, 1);
  const Case cases[] = {
      {"wrong kind", SetupFileBytes(1, {Raw("ADAMS", "A")}, 1, "PDF"), ""},
      {"layout 3", SetupFileBytes(3, {Raw("ADAMS", "A")}, 1), ""},
      {"shorter than its setups", damaged, "XXXXM036"},
      {"no setups", noSetups, "XXXXM036"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("KDRFILES.FDF", c.bytes);
    size_t before = user.Messages().size();
    // An answer is queued only where a message is expected; messages add up over the cases, so the
    // count is compared with the one before.
    if (*c.message) user.AnswerKey(kKeyEnter);
    LoadFamilySetups();
    EXPECT_EQ(StatusFlag, kTrue);
    EXPECT_EQ(SetupFileHeader.kind, "XXX");
    EXPECT_EQ(user.Messages().size(), before + (*c.message ? 1 : 0));
    if (*c.message) { EXPECT_TRUE(Shown(c.message)); }
  }
}

// Here the user picked the file, so the same kinds of problem that start-up passes over are
// reported, and no built-in setup takes its place. The refused file must not become the last good
// one.
TEST_F(FamilySetupsTest, OpeningFromTheFormRefusesWhatItCannotRead) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"wrong kind", SetupFileBytes(1, {Raw("ADAMS", "A")}, 1, "TDF"), "XXXXM033"},
      {"layout 3", SetupFileBytes(3, {Raw("ADAMS", "A")}, 1), "XXXXM036"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("OTHER.FDF", c.bytes);
    // The scripted chooser only reports that it was accepted; the name it would have stored is set
    // by the next statement.
    user.AnswerModal({kTrue, 0, std::string(1, '\0'), {}});
    Config.familyFile = "OTHER";  // what the chooser leaves in the configuration
    user.AnswerKey(kKeyEnter);
    OpenFamilySetupFile("INIT");
    EXPECT_EQ(StatusFlag, kFalse);
    EXPECT_TRUE(Shown(c.message));
    EXPECT_EQ(RTrim(MsgContext.variableText), "FDF");
    EXPECT_NE(RunState.lastGoodFamilyFile, Fixed("OTHER", 8));
    EXPECT_FALSE(ChannelIsOpen(1));
  }
}

// Cancelling the chooser fails without a message. INITQ opens the configured name without a
// chooser, so only key answers are queued: Enter tries again, Esc gives up, which makes two
// messages.
TEST_F(FamilySetupsTest, ChooserCancelAndMissingFile) {
  user.AnswerModal({kFalse, kKeyEsc, std::string(1, '\x1b'), {}});
  OpenFamilySetupFile("INIT");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_TRUE(user.Messages().empty());

  // A missing file is asked again until Esc; the message names the file.
  Config.familyFile = "GONE";
  user.AnswerKey(kKeyEnter);
  user.AnswerKey(kKeyEsc);
  OpenFamilySetupFile("INITQ");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(user.Messages().size(), 2u);
  EXPECT_EQ(RTrim(MsgContext.fileName), "GONE.FDF");
  EXPECT_EQ(user.pending(), 0u);
}

// Refusing leaves everything alone. Agreeing opens channel 1 on an empty file, but the old
// contents stay under the real name even when the channel is closed without a save. Without an
// existing file there is nothing to ask.
TEST_F(FamilySetupsTest, NewAsksBeforeReplacingAndLeavesTheFileOpenForTheWriter) {
  dir.Write("KDRFILES.FDF", "keep");
  user.AnswerKey('N');
  OpenFamilySetupFile("NEWQ");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_TRUE(Shown("XXXXM002"));
  EXPECT_EQ(dir.Read("KDRFILES.FDF"), "keep");

  user.AnswerKey('Y');
  OpenFamilySetupFile("NEWQ");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(ChannelIsOpen(1));
  EXPECT_EQ(ChannelLength(1), 0);
  CloseAllFiles();
  EXPECT_EQ(dir.Read("KDRFILES.FDF"), "keep");  // replaced only by a whole new file

  std::filesystem::remove(dir.File("KDRFILES.FDF"));
  size_t before = user.Messages().size();
  OpenFamilySetupFile("NEWQ");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(user.Messages().size(), before);
}

// Relative paths are joined to the current directory, absolute ones are kept, and dot parts are
// resolved: ./out/../reports becomes reports below the current directory. Each result ends with a
// slash.
TEST_F(FamilySetupsTest, SelectingASetupFillsTheFileSlotsAndBuildsItsDirectories) {
  RawSetup a = Raw("ADAMS", "A", "SAMPLE");
  a.paths = {"SAMPLE", ".", "/srv/transfer", "./out/../reports"};
  // BAKER comes first and is the default, so selecting ADAMS is a real change, to position 2;
  // loading does not sort.
  dir.Write("KDRFILES.FDF", SetupFileBytes(1, {Raw("BAKER", "B"), a}, 1));
  LoadFamilySetups();
  SelectFamilySetup("ADAMS");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(RunState.currentFamilySetup, 2);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(FileNames[i], Fixed(a.files[i - 1], 12));
  EXPECT_EQ(FamilyPath, Cwd() + "/SAMPLE/");
  EXPECT_EQ(WorkPath, Cwd() + "/");
  EXPECT_EQ(TransferPath, "/srv/transfer/");
  EXPECT_EQ(ReportPath, Cwd() + "/reports/");

  // The current setup again: nothing is rebuilt.
  FamilyPath = "unchanged";
  FileNames[1] = "unchanged";
  SelectFamilySetup("ADAMS   ");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(FamilyPath, "unchanged");
  EXPECT_EQ(FileNames[1], "unchanged");

  user.AnswerKey(kKeyEnter);
  // An unknown key is reported by name and leaves the earlier selection in force.
  SelectFamilySetup("NOBODY");
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_TRUE(Shown("XXXXM027"));
  EXPECT_EQ(RTrim(MsgContext.variableText), "NOBODY");
  EXPECT_EQ(RunState.currentFamilySetup, 2);
}

// With two setups the valid defaults are 1 and 2, so the cases are below, above and negative. The
// corrected value is also put in the header in memory, from which a later save could take it.
TEST_F(FamilySetupsTest, ADefaultOutsideTheSetupsSelectsTheFirstAndStoresIt) {
  for (int16_t d : {0, 3, -1}) {
    SCOPED_TRACE(d);
    dir.Write("KDRFILES.FDF", SetupFileBytes(1, {Raw("ADAMS", "A"), Raw("BAKER", "B")}, d));
    LoadFamilySetups();
    ASSERT_EQ(StatusFlag, kTrue);
    EXPECT_EQ(RunState.currentFamilySetup, 1);
    EXPECT_EQ(SetupFileHeader.values[3], 1);
  }
}

// An entry's name is used only if its key equals the key of the slot at the same position. Entry 5
// has another key, so slot 5 keeps INIT5, and the mismatch does not stop entry 6 from being taken.
TEST_F(FamilySetupsTest, FileEntriesFillOnlySlotsWithTheirKey) {
  std::vector<std::string> keys = {"KEY1", "KEY2", "KEY3", "KEY4", "NOSUCH", "KEY6"};
  dir.Write("KDRFILES.FDF", SetupFileBytes(1, {Raw("ADAMS", "A")}, 1, "FDF", keys));
  LoadFamilySetups();
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(FileNames[5], Fixed("INIT5", 12));
  EXPECT_EQ(FileNames[6], Fixed("FILE6.DAT", 12));
}

}  // namespace
}  // namespace zodada
