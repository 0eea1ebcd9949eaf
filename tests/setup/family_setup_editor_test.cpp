// The family file definition window's logic without a display: drive and path splitting, the
// folder check and creation, Add and the default box, and the statistics, Initialize and Reset
// over a real family file.
#include "setup/family_setup_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/main_state.h"
#include "core/file_chooser.h"
#include "support/family_fixture.h"

namespace zodada {
namespace {

namespace fs = std::filesystem;

// Only a letter before the colon counts as a drive, so "1:odd" stays a path as a whole. A trailing
// slash or trailing blanks are dropped, except where the slash is the entire path: "C:/" gives
// drive "C" and path "/".
TEST(SplitDrivePath, DriveLetterAndPath) {
  const struct {
    const char* text;
    const char* drive;
    const char* path;
  } cases[] = {
      {"D:SMITH.NAM", "D", "SMITH.NAM"}, {"SMITH.NAM", "", "SMITH.NAM"},   {"C:/FAMILY/DATA", "C", "/FAMILY/DATA"},
      {"/home/ann/kin/", "", "/home/ann/kin"}, {"/", "", "/"},           {"C:/", "C", "/"},
      {"family data  ", "", "family data"},   {"1:odd", "", "1:odd"},
  };
  for (const auto& c : cases) {
    std::string drive, path;
    SplitDrivePath(c.text, drive, path);
    EXPECT_EQ(drive, c.drive) << c.text;
    EXPECT_EQ(path, c.path) << c.text;
  }
}

// Builds one family setup directly in the shared arrays, selects it and loads the editor on it, so
// that a test needs no setups file. Answers to prompts are queued through the scripted user before
// the click that asks for them, and results are read from the editor's fields, the shared state
// and the files in the test folder.
class FamilySetupEditorTest : public testing::FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    // One setup, FAMILY, whose four folders are the test folder.
    FamilySetup s;
    s.key = FixedText("FAMILY", 8);
    s.description = FixedText("The family", 30);
    for (SetupLocation& l : s.locations) l = SetupLocation{" ", dir.path().string()};
    // Slots count from 1, so two entries are made and entry 0 is only a filler. The name list, the
    // links and the directory must all agree on slot 1.
    FamilySetups.assign(2, FamilySetup{});
    FamilySetups[1] = s;
    FamilySetupNames.assign(2, s.key + s.description);
    FamilySetupLinks.assign(2, SlotLink{});
    FamilySetupFiles = {"", "FAMILY.NAM", "FAMILY.ADR", "FAMILY.MSC", "FAMILY.NDX"};
    FamilySetupDir.firstSlot = FamilySetupDir.lastSlot = FamilySetupDir.currentSlot = 1;
    FamilySetupSlotCount = 1;
    // The tests below rely on two of these values: [2] is the number of setups, which Add raises,
    // and [3] is the slot of the default setup.
    SetupFileHeader.values = {4, 10, 1, 1};
    SelectFamilySetup("FAMILY");
    // A fatal failure here keeps the test body from running on an editor that has no setup.
    ASSERT_EQ(StatusFlag, kTrue);
    editor.Load();
  }
  void TearDown() override {
    // Disarms a write failure that a test may have left behind when it stopped early, before the
    // base class does its own clearing up.
    FailNthWrite(0);
    FamilyFileTest::TearDown();
  }
  void AnswerSetupName(const std::string& name) { user.AnswerModal(ModalResult{kTrue, 13, "", {name}}); }
  // Sets the flag byte of each person as listed, without counting a change.
  void SetPersonFlags(const std::vector<uint8_t>& flags) {
    // Persons count from 1 and the vector from 0. ReadPerson fills the shared Person record, so
    // each person has to be read before its flag byte is changed and written, or the fields of the
    // previous one would be written in its place.
    OpenForWriting();
    for (size_t n = 1; n <= flags.size(); ++n) {
      ReadPerson(static_cast<int16_t>(n));
      Person.flags = flags[n - 1];
      WritePersonAsItStands();
    }
    CloseFamilyFiles();
  }
  std::vector<uint8_t> PersonFlags(int count) {
    std::vector<uint8_t> flags;
    // Reads the flags back from the files instead of looking at the Person record, so a test sees
    // what was really stored.
    OpenFamilyFiles("READ");
    for (int n = 1; n <= count; ++n) {
      ReadPerson(static_cast<int16_t>(n));
      flags.push_back(Person.flags);
    }
    CloseFamilyFiles();
    return flags;
  }

  FamilySetupEditor editor;
};

TEST_F(FamilySetupEditorTest, ShowsTheCurrentSetup) {
  EXPECT_EQ(editor.setupList, std::vector<std::string>{"FAMILY"});
  EXPECT_EQ(editor.setupIndex, 0);
  EXPECT_EQ(editor.FAMDesc, "The family");
  EXPECT_TRUE(editor.chkDefault);
  // The box shows the folder with a closing slash, which the stored path does not have.
  EXPECT_EQ(editor.txtPATH[0], dir.path().string() + "/");
  EXPECT_EQ(editor.txtFILE[0], "FAMILY.NAM");
  EXPECT_TRUE(FormIsLoaded(2, 4));
}

TEST_F(FamilySetupEditorTest, CheckPathOffersToCreateEveryMissingLevel) {
  const std::string missing = dir.File("new/sub");
  user.AnswerKey('N');
  CheckPath(missing);
  // CheckPath answers through shared state: StatusFlag tells whether the folder can be used, and a
  // typed 'N' reaches the caller as Esc in AnswerKey.
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_FALSE(fs::exists(dir.File("new")));
  EXPECT_EQ(user.Messages().back(), "Path '" + missing + "' Does Not Exist...Create Path Now? (Y/N)");

  user.AnswerKey('Y');
  // One 'Y' makes both new and new/sub, and the closing slash does not count as another level.
  CheckPath(missing + "/");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(fs::is_directory(missing));

  const size_t shown = user.Messages().size();
  CheckPath(missing);
  EXPECT_EQ(StatusFlag, kTrue);
  // A folder that exists is accepted without a question, so the number of messages stays as it
  // was.
  EXPECT_EQ(user.Messages().size(), shown);

  // A relative folder lies below the current directory.
  testing::ScopedCurrentDir inDir{dir.path()};
  MakePath("rel/one/two");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(fs::is_directory(dir.File("rel/one/two")));
  // A level that cannot be made stops the walk.
  dir.Write("afile", "x");
  // afile is a plain file, so no folder can be made below it and the failure comes back in
  // StatusFlag.
  MakePath(dir.File("afile/below"));
  EXPECT_EQ(StatusFlag, kFalse);
}

TEST_F(FamilySetupEditorTest, AddMakesAKeyOfEightCharactersAndItsDatasetNames) {
  AnswerSetupName("smith");
  editor.cmdADDClick();
  EXPECT_EQ(RTrim(CurrentFamilySetup.key), "SMITH");
  EXPECT_EQ(editor.txtFILE[0], "SMITH.NAM");
  EXPECT_EQ(editor.txtFILE[3], "SMITH.NDX");
  EXPECT_EQ(RTrim(FileNames[2]), "SMITH.ADR");
  EXPECT_FALSE(editor.chkDefault);
  EXPECT_EQ(editor.filePanel, 0);
  // Add counts the new setup in the header at once, makes it the current one and leaves the
  // default box unticked.
  EXPECT_EQ(SetupFileHeader.values[2], 2);
  EXPECT_EQ(editor.setupList, (std::vector<std::string>{"FAMILY", "SMITH"}));
  EXPECT_EQ(CurrentFamilySetup.locations[0].path, dir.path().string());  // a copy of FAMILY

  // The three answers are used in this order by a single click: the name that is taken, the key
  // for the message, then another name.
  AnswerSetupName("SMITH");
  user.AnswerKey(kKeyEnter);  // "Setup Name Already Exists..."
  AnswerSetupName("ABCDEFGHIJ");
  editor.cmdADDClick();
  EXPECT_EQ(RTrim(CurrentFamilySetup.key), "ABCDEFGH");
  EXPECT_EQ(editor.txtFILE[1], "ABCDEFGH.ADR");

  // The name is cut to eight characters before it is compared: ABCDEFGHXY becomes ABCDEFGH, which
  // the click before has already made from ABCDEFGHIJ. Esc then ends Add, and the count stays at
  // 3.
  AnswerSetupName("ABCDEFGHXY");
  user.AnswerKey(kKeyEsc);
  editor.cmdADDClick();
  EXPECT_EQ(SetupFileHeader.values[2], 3);
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(FamilySetupEditorTest, TheDefaultMovesOnlyByTickingAnotherSetup) {
  // Unticking the current default is refused, since that would leave no setup as the default.
  editor.chkDefaultClick(false);
  EXPECT_TRUE(editor.chkDefault);
  AnswerSetupName("OTHER");
  editor.cmdADDClick();
  editor.chkDefaultClick(true);
  // Add has made OTHER current, so its slot must be read here, before the choice of FAMILY moves
  // currentFamilySetup.
  const int16_t other = RunState.currentFamilySetup;
  EXPECT_EQ(editor.defaultSlot, other);
  editor.FAMSetupClick(0);  // FAMILY
  EXPECT_FALSE(editor.chkDefault);
  EXPECT_EQ(SetupFileHeader.values[3], other);
}

TEST_F(FamilySetupEditorTest, StoringTakesPathsAndDatasetDrives) {
  editor.txtPATH[1] = "W:" + dir.File("work") + "/";
  editor.txtFILE[0] = "D:SMITH.NAM";
  editor.txtFILE[4] = "ANC.WRK";
  editor.StoreFamilySetup();
  EXPECT_EQ(CurrentFamilySetup.locations[1].drive, "W");
  EXPECT_EQ(CurrentFamilySetup.locations[1].path, dir.File("work"));
  // The drive goes to its own field and WorkPath gets the path with the closing slash put back.
  EXPECT_EQ(WorkPath, dir.File("work") + "/");
  EXPECT_EQ(CurrentFamilySetup.datasetDrives[0], 'D');
  // The boxes count from 0 and FileNames from 1, so box 0 goes to FileNames[1] and box 4 to
  // FileNames[5].
  EXPECT_EQ(RTrim(FileNames[1]), "SMITH.NAM");
  EXPECT_EQ(RTrim(FamilySetupFiles[1]), "SMITH.NAM");
  EXPECT_EQ(RTrim(FileNames[5]), "ANC.WRK");
  editor.ShowFamilySetup();
  EXPECT_EQ(editor.txtFILE[0], "D:SMITH.NAM");
}

TEST_F(FamilySetupEditorTest, AFolderBelowTheCurrentDirectoryStaysRelative) {
  testing::ScopedCurrentDir inDir{dir.path()};
  CurrentFamilySetup.locations[0] = SetupLocation{" ", "KIN"};
  // The location and FamilyPath are set together, so that the editor starts with the two in step.
  FamilyPath = SetupLocationDirectory(CurrentFamilySetup.locations[0]);
  editor.ShowFamilySetup();
  EXPECT_EQ(editor.txtPATH[0], "KIN/");
  editor.StoreFamilySetup();
  EXPECT_EQ(CurrentFamilySetup.locations[0].path, "KIN");
  // The setup keeps the short text while FamilyPath is the full folder below the current
  // directory.
  EXPECT_EQ(FamilyPath, dir.File("KIN") + "/");
}

// A folder chosen inside the data folder, by the path buttons or by a file chooser, is stored
// relative to it, so that a copy of the data folder still finds its files; one outside stays whole.
TEST_F(FamilySetupEditorTest, ChosenFoldersInsideTheDataFolderAreStoredRelativeToIt) {
  testing::ScopedCurrentDir inDir{dir.path()};
  fs::create_directories(dir.path() / "KIN" / "GED");
  editor.txtPATH[0] = dir.File("KIN") + "/";
  user.AnswerModal(ModalResult{kTrue, 0, "", {}});  // the chooser confirms the folder shown
  editor.cmdBROWSEClick(0);
  EXPECT_EQ(editor.txtPATH[0], "KIN/");
  editor.StoreFamilySetup();
  EXPECT_EQ(CurrentFamilySetup.locations[0].path, "KIN");
  EXPECT_EQ(FamilyPath, dir.File("KIN") + "/");

  struct Case {
    std::string chosen, stored, path;
  };
  // The data folder itself is stored as ".", since nothing is left of it once it is made relative.
  // The root and the parent folder lie outside and keep their full paths.
  const std::vector<Case> cases = {
      {dir.File("KIN/GED"), "KIN/GED", dir.File("KIN/GED") + "/"},
      {dir.path().string() + "/", ".", dir.path().string() + "/"},
      {"/", "/", "/"},
      {dir.path().parent_path().string(), dir.path().parent_path().string(), dir.path().parent_path().string() + "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    BeginLocate("GEDCOM", "FULL");
    ConfirmLocate(c.chosen, "SMITH.GED");
    EXPECT_EQ(CurrentFamilySetup.locations[kTransferLocation].path, c.stored);
    EXPECT_EQ(TransferPath, c.path);
    // Showing and storing again must give back the same text. A difference would change the setup
    // on a Save even though nobody had edited the folder.
    editor.ShowFamilySetup();
    editor.StoreFamilySetup();  // what Save writes to the setups file
    EXPECT_EQ(FamilySetups[1].locations[kTransferLocation].path, c.stored);
  }
}

TEST_F(FamilySetupEditorTest, InitializeInAMissingFolderMakesItAndTheFamily) {
  editor.txtPATH[0] = dir.File("kin/data");
  user.AnswerKey('Y');     // create the folder
  user.AnswerText("N");    // long place names?
  user.AnswerText("1");    // address form
  editor.cmdINITClick();
  EXPECT_EQ(user.pending(), 0u);
  EXPECT_TRUE(fs::exists(dir.File("kin/data/FAMILY.NAM")));
  EXPECT_EQ(FileOpenOk, kTrue);
  EXPECT_TRUE(editor.statsShown);
  EXPECT_EQ(editor.heightTwips, kFamilyHeightStats);
  EXPECT_EQ(editor.txtSTAT[2], "0");
  EXPECT_EQ(editor.txtSTAT[5], "0");

  // Refusing the folder touches nothing.
  editor.txtPATH[0] = dir.File("none");
  // Only the folder question is answered: after 'N' the questions about place names and address
  // form are not reached.
  user.AnswerKey('N');
  editor.cmdINITClick();
  EXPECT_FALSE(fs::exists(dir.File("none")));
}

TEST_F(FamilySetupEditorTest, StatisticsShowStoredCountsAsPlainNumbers) {
  CreateFamily();
  // The counts lie on both sides of the largest signed 16-bit number, 32767. Shown through such a
  // number, 40000 would turn into 40000 - 65536 = -25536.
  for (int32_t count : {32767, 32768, 40000}) {
    SetRecordCount(2, count);
    editor.cmdSTATSClick();
    EXPECT_EQ(editor.txtSTAT[5], std::to_string(count));
    // The button is a toggle, so this click hides the panel again and the next count starts from
    // the plain height.
    editor.cmdSTATSClick();
    EXPECT_FALSE(editor.statsShown);
    EXPECT_EQ(editor.heightTwips, kFamilyHeightPlain);
  }
}

TEST_F(FamilySetupEditorTest, ResetClearsTheMarksOfThePersonsThatHaveThem) {
  CreateFamily();
  OpenForWriting();
  for (int i = 0; i < 3; ++i) AddPerson("Person");
  CloseFamilyFiles();
  SetPersonFlags({0x01, 0x61, 0x81});
  user.AnswerKey('Y');
  editor.cmdRESETClick();
  // Reset takes away the bits 0x20 and 0x40 and no others: 0x61 becomes 0x01, while 0x81 keeps its
  // top bit.
  EXPECT_EQ(PersonFlags(3), (std::vector<uint8_t>{0x01, 0x01, 0x81}));
  EXPECT_EQ(NameHeaderBuffer.resetYear, 2026);  // as the statistics read it back
  // Month and day share one number, month times 100 plus day: 3 * 100 + 14 = 314. The box starts
  // with the day.
  EXPECT_EQ(NameHeaderBuffer.resetMonthDay, 314);
  EXPECT_EQ(editor.txtSTAT[11].substr(0, 2), "14");
  EXPECT_EQ(editor.txtSTAT[12], "0");
  EXPECT_EQ(editor.txtSTAT[13], "0");
}

TEST_F(FamilySetupEditorTest, AFailedPersonWriteLeavesTheResetDateAndCounters) {
  CreateFamily();
  OpenForWriting();
  for (int i = 0; i < 2; ++i) AddPerson("Person");
  CloseFamilyFiles();
  SetPersonFlags({0x41, 0x41});
  editor.cmdSTATSClick();
  // The texts are kept from before the reset, so the test can tell that the date and the counter
  // were left alone.
  const std::string date = editor.txtSTAT[11], own = editor.txtSTAT[12];
  user.AnswerKey('Y');
  user.AnswerKey(kKeyEnter);  // the error message
  // Armed only now, after the writes that prepare the family, so that the first write of the reset
  // itself is the one that fails.
  FailNthWrite(1);
  editor.cmdRESETClick();
  FailNthWrite(0);
  EXPECT_EQ(user.pending(), 0u);
  EXPECT_EQ(editor.txtSTAT[11], date);
  EXPECT_EQ(editor.txtSTAT[12], own);
  // The second person keeps its mark too: the reset does not go on after the failed write.
  EXPECT_EQ(PersonFlags(2), (std::vector<uint8_t>{0x41, 0x41}));

  // Refusing the question changes nothing either.
  user.AnswerKey('N');
  editor.cmdRESETClick();
  EXPECT_EQ(PersonFlags(2), (std::vector<uint8_t>{0x41, 0x41}));
}

}  // namespace
}  // namespace zodada
