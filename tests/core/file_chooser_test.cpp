// The chooser's logic: what each kind starts with, where OK writes the choice, Cancel, the
// file-name box and pattern rules, the window's position.
#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/shared_state.h"
#include "platform/settings_store.h"
#include "core/file_chooser.h"
#include "reporting/report_output.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"

namespace zodada {
namespace {

// Exercises the file chooser's logic without opening a window. BeginLocate sets the kind and
// returns what the chooser first shows, then ConfirmLocate or CancelLocate answers it through
// StatusFlag, AnswerKey and AnswerText. All of these work on shared globals, so the fixture resets
// them around a test and fills them with values that can be told apart. Places copies the globals
// a choice may land in, and tests compare the whole copy, so a write to a wrong place fails as
// surely as a missing one. The last two tests cover the saved window position and the call through
// the user seam.
class FileChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    InstallSettings(&settings);
    // The folders differ from one another, so the folder a kind starts in shows which global it
    // was read from.
    ReportPath = "/r/";
    WorkPath = "/w/";
    TransferPath = "/t/";
    FamilyPath = "/f/";
    StartDir = "/s/";
    // No test chooses "old", so a location that still holds it was not written.
    for (auto& location : CurrentFamilySetup.locations) location.path = "old";
    // The name is blank-padded to 14 characters, as the output device keeps it. The chooser has to
    // drop the blanks and turn .RPT into .TXT before it offers the name.
    OutputDevice.fileName = "$PRTSCRN.RPT  ";
    FileNames[4] = "SMITH.NDX   ";
    FileNames[5] = "SMITHA.WRK";
    FileNames[6] = "SMITHD.WRK";
    FileNames[7] = "SMITHR.WRK";
    FileNames[8] = "NODE.WRK";
    FileNames[9] = "SMITH.REF";
    FileNames[10] = "SMITH.SEL";
    FileNames[11] = "SMITH.GED";
    FileNames[12] = "SMITH.CSV";
    // Both definition files are kept without an extension. The chooser adds .FDF or .PDF when it
    // offers them and takes it off again on OK.
    Config.familyFile = "KDRFILES";
    Config.printerFile = "KDRPRINT";
    // RELWORK picks its slot by this number: 2 gives slot 6, SMITHD.WRK.
    RelationshipKind = 2;
  }
  void TearDown() override {
    // The store is a member of the fixture and was installed by address, so the pointer must be
    // withdrawn before the fixture is destroyed.
    InstallSettings(nullptr);
    testing::ResetAllState();
  }

  // Every place the chooser may write, by name.
  static std::map<std::string, std::string> Places() {
    // The values are copies, so a snapshot stays as it was when the globals change later. The
    // output name keeps its padding and only [FILENAME] is trimmed, so expected output names must
    // carry their trailing blanks.
    std::map<std::string, std::string> places = {
        {"ReportPath", ReportPath},
        {"WorkPath", WorkPath},
        {"TransferPath", TransferPath},
        {"FamilyPath", FamilyPath},
        {"output", OutputDevice.fileName},
        {"fdf", Config.familyFile},
        {"pdf", Config.printerFile},
        {"[FILENAME]", RTrim(MsgContext.fileName)},
    };
    // The order must match the indexes of CurrentFamilySetup.locations, because the loop below
    // pairs names and entries by position.
    const char* const locations[] = {"family location", "work location", "transfer location",
                                     "report location"};
    for (int i = 0; i < 4; ++i) places[locations[i]] = CurrentFamilySetup.locations[i].path;
    for (int slot = 1; slot < kFileSlots; ++slot)
      places["slot " + std::to_string(slot)] = FileNames[slot];
    return places;
  }

  MemorySettingsStore settings;
};

TEST_F(FileChooserTest, EachKindStartsWithItsCaptionFolderNameAndPattern) {
  struct Case {
    const char* kind;
    const char* mode;
    const char* caption;
    const char* folder;
    const char* fileName;
    const char* pattern;
    // 1 means the lists can be used and 0 that they are disabled. The mode decides: FULL gives 1
    // and 1, FILE 0 and 1, PATH 1 and 0. An unknown mode leaves both at -1.
    int folderLists, fileLists;
  };
  const Case cases[] = {
      {"REPORT", "FULL", "Report File", "/r/", "$PRTSCRN.TXT", "*.TXT", 1, 1},
      {"ANCESTOR", "FULL", "Ancestor Work File", "/w/", "SMITHA.WRK", "*.WRK", 1, 1},
      {"DESCENDANT", "FULL", "Descendant Work File", "/w/", "SMITHD.WRK", "*.WRK", 1, 1},
      {"RELATIVE", "FULL", "Relative Work File", "/w/", "SMITHR.WRK", "*.WRK", 1, 1},
      {"SELECT", "FULL", "Select Work File", "/w/", "SMITH.SEL", "*.SEL", 1, 1},
      {"NODEWORK", "FULL", "Node Work File", "/w/", "NODE.WRK", "*.WRK", 1, 1},
      {"RELWORK", "FILE", "Relationship Work File", "/w/", "SMITHD.WRK", "*.WRK", 0, 1},
      {"GEDCOM", "FULL", "GEDCOM File", "/t/", "SMITH.GED", "*.GED", 1, 1},
      {"MAILMERG", "FULL", "MailMerge File", "/t/", "SMITH.CSV", "*.CSV", 1, 1},
      {"FDF", "FILE", "Family Definition File", "/s/", "KDRFILES.FDF", "*.FDF", 0, 1},
      {"PDF", "FILE", "Printer Definition File", "/s/", "KDRPRINT.PDF", "*.PDF", 0, 1},
      {"INDEX", "FILE", "Index File", "/f/", "SMITH.NDX", "*.NDX", 0, 1},
      {"RPTREF", "FILE", "Report Reference File", "/w/", "SMITH.REF", "*.REF", 0, 1},
      {"FAMFPATH", "PATH", "Family File Path", "/f/", ".NAM", "*.NAM", 1, 0},
      {"WRKFPATH", "PATH", "Work File Path", "/w/", ".WRK", "*.WRK", 1, 0},
      {"TRNFPATH", "PATH", "Transfer File Path", "/t/", ".GED", "*.GED", 1, 0},
      {"RPTFPATH", "PATH", "Report File Path", "/r/", ".TXT", "*.TXT", 1, 0},
      {"BOGUS", "OTHER", "", "", ".", "*.", -1, -1},
  };
  for (const Case& c : cases) {
    // Cleared so that the 27 checked below must come from BeginLocate. It presets the Cancel
    // answer, which stands until ConfirmLocate accepts a name.
    AnswerKey = 0;
    const ChooserStart start = BeginLocate(c.kind, c.mode);
    EXPECT_EQ(start.caption, c.caption) << c.kind;
    EXPECT_EQ(start.folder, c.folder) << c.kind;
    EXPECT_EQ(start.fileName, c.fileName) << c.kind;
    EXPECT_EQ(start.pattern, c.pattern) << c.kind;
    EXPECT_EQ(start.folderLists, c.folderLists) << c.kind;
    EXPECT_EQ(start.fileLists, c.fileLists) << c.kind;
    EXPECT_EQ(AnswerKey, 27) << c.kind;
    EXPECT_EQ(AnswerText, "\x1b") << c.kind;
  }
  // An unknown kind is still recorded, though it gets no caption and no folder.
  EXPECT_EQ(ChooserKind, "BOGUS");
  // DESCENDANT is recorded under the kind RELATIVE, and WorkKindNumber 2 keeps it distinct, so
  // that OK can still write slot 6 and not the relatives' slot 7.
  BeginLocate("DESCENDANT", "FULL");
  EXPECT_EQ(ChooserKind, "RELATIVE");
  EXPECT_EQ(WorkKindNumber, 2);
}

TEST_F(FileChooserTest, StartingNamesTakeTheKindsExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"REPORT1.RPT", "REPORT1.TXT"},        // the utility runner's report file
      {"family.2026.RPT", "family.2026.TXT"},  // only the extension is replaced
      {"NOEXT", "NOEXT.TXT"},
      {"", ".TXT"},
      {"notes.txt", "notes.txt"},  // a text file is offered as it is spelled
  };
  for (auto [stored, offered] : cases) {
    // Stored padded as the output device keeps it, so "NOEXT" also shows that the blanks go before
    // .TXT is added.
    OutputDevice.fileName = FixedText(stored, 14);
    EXPECT_EQ(BeginLocate("REPORT", "FULL").fileName, offered) << stored;
  }
  // A relationship kind outside 1 to 3 starts from the relatives' slot.
  RelationshipKind = 0;
  EXPECT_EQ(BeginLocate("RELWORK", "FILE").fileName, "SMITHR.WRK");
}

// A name chosen before is offered again as it was spelled (on Linux another spelling names
// another file); only a name without an extension gets the kind's.
TEST_F(FileChooserTest, AStartingNameKeepsItsSpelling) {
  struct Case {
    const char* kind;
    int slot;
    const char* stored;
    const char* offered;
  } cases[] = {
      {"GEDCOM", 11, "royal92.ged", "royal92.ged"},
      {"GEDCOM", 11, "royal92.Ged  ", "royal92.Ged"},
      {"MAILMERG", 12, "list.csv", "list.csv"},
      {"SELECT", 10, "smith", "smith.SEL"},
      {"INDEX", 4, "Smith.ndx   ", "Smith.ndx"},
  };
  for (const Case& c : cases) {
    FileNames[static_cast<size_t>(c.slot)] = c.stored;
    EXPECT_EQ(BeginLocate(c.kind, "FULL").fileName, c.offered) << c.kind << " " << c.stored;
  }
}

// A name typed as a full path names that file: its folder is where the kind keeps its folder,
// whatever folder the chooser showed. A kind that opens its file in the chooser's folder takes
// a path only into that folder and tells any other.
TEST_F(FileChooserTest, ATypedFullPathIsTakenAsThatPath) {
  const char* const home = std::getenv("HOME");
  // Copied into a string because the text getenv points to may change once setenv runs. The
  // pointer itself is used later only to tell whether HOME was set at all.
  const std::string savedHome = home ? home : "";
  setenv("HOME", "/home/ann", 1);
  struct Case {
    const char* kind;
    const char* mode;
    const char* shownFolder;
    const char* typed;
    std::map<std::string, std::string> changes;  // with [FILENAME]; none but it when told
    bool taken;
  };
  // Typed paths are resolved before they are split: with HOME at /home/ann, "~/tree/royal92"
  // becomes folder /home/ann/tree and name royal92.GED, and "/a/b/../c/S.SEL" gives folder /a/c.
  // In mode FILE the resolved folder must equal the shown one, so /f/OTHER.NDX passes and
  // /elsewhere/X.NDX is refused. A refusal still sets [FILENAME], to the shown folder without its
  // closing slash.
  const Case cases[] = {
      {"GEDCOM", "FULL", "/t", "/home/me/tree/royal92.ged",
       {{"slot 11", "royal92.ged"}, {"transfer location", "/home/me/tree"}, {"TransferPath", "/home/me/tree/"},
        {"[FILENAME]", "/home/me/tree/royal92.ged"}}, true},
      {"GEDCOM", "FULL", "/t", "~/tree/royal92",
       {{"slot 11", "royal92.GED"}, {"transfer location", "/home/ann/tree"}, {"TransferPath", "/home/ann/tree/"},
        {"[FILENAME]", "/home/ann/tree/royal92.GED"}}, true},
      {"GEDCOM", "FULL", "/t", "/A.GED",
       {{"slot 11", "A.GED"}, {"transfer location", "/"}, {"TransferPath", "/"}, {"[FILENAME]", "/A.GED"}}, true},
      {"REPORT", "FULL", "/r", "/tmp/out/reg.txt",
       {{"output", "reg.txt       "}, {"report location", "/tmp/out"}, {"ReportPath", "/tmp/out/"},
        {"[FILENAME]", "/tmp/out/reg.txt"}}, true},
      {"SELECT", "FULL", "/w", "/a/b/../c/S.SEL",
       {{"slot 10", "S.SEL"}, {"work location", "/a/c"}, {"WorkPath", "/a/c/"}, {"[FILENAME]", "/a/c/S.SEL"}}, true},
      {"INDEX", "FILE", "/f", "/f/OTHER.NDX", {{"slot 4", "OTHER.NDX"}, {"[FILENAME]", "/f/OTHER.NDX"}}, true},
      {"INDEX", "FILE", "/f", "/elsewhere/X.NDX", {{"[FILENAME]", "/f"}}, false},
      {"FDF", "FILE", "/s", "~/KDRFILES.FDF", {{"[FILENAME]", "/s"}}, false},
      {"RPTREF", "FILE", "/w/", "/tmp/SMITH.REF", {{"[FILENAME]", "/w"}}, false},
  };
  for (const Case& c : cases) {
    // gtest calls SetUp once per test, not per row. Without this call the folders and names chosen
    // by one row would carry over into the next.
    SetUp();
    testing::ScriptedUser user;
    // Queues Enter as the reply to the message a refused path brings up. Accepted rows show no
    // message and leave it unused.
    user.AnswerKey(13);
    BeginLocate(c.kind, c.mode);
    StatusFlag = 5;  // a refused name answers nothing
    // Taken after BeginLocate, so the comparison below shows only what ConfirmLocate changed.
    std::map<std::string, std::string> expected = Places();
    for (const auto& [place, value] : c.changes) expected[place] = value;
    EXPECT_EQ(ConfirmLocate(c.shownFolder, c.typed), c.taken) << c.typed;
    EXPECT_EQ(Places(), expected) << c.kind << " " << c.typed;
    EXPECT_EQ(StatusFlag, c.taken ? -1 : 5) << c.typed;
    // After a refusal the key is still the 27 that BeginLocate preset.
    EXPECT_EQ(AnswerKey, c.taken ? 0 : 27) << c.typed;
    EXPECT_EQ(user.MessageIds(), c.taken ? std::vector<std::string>{} : std::vector<std::string>{"XXXXM035"})
        << c.typed;
  }
  // An unset HOME is removed again rather than set to an empty string, which programs can tell
  // apart from unset.
  if (home) setenv("HOME", savedHome.c_str(), 1);
  else unsetenv("HOME");
}

TEST_F(FileChooserTest, OkWritesTheChoiceWhereItsKindBelongs) {
  const std::string folder = "/home/ann/Family Files/out";
  // At 15 characters the name is longer than the 14 of the output field, so it is expected without
  // padding. Its .dat belongs to no kind, which shows that an extension already there is kept.
  const std::string file = "Smith-Jones.dat";
  const std::string full = folder + "/" + file;
  struct Case {
    const char* kind;
    const char* mode;
    std::map<std::string, std::string> changes;
  };
  // A FULL kind writes its folder twice, plain in the family setup's location and with a closing
  // "/" in the path global. A PATH kind writes only the path global, and without the slash. FILE
  // kinds write no folder.
  const Case cases[] = {
      {"REPORT", "FULL", {{"output", file}, {"report location", folder}, {"ReportPath", folder + "/"}}},
      {"ANCESTOR", "FULL", {{"slot 5", file}, {"work location", folder}, {"WorkPath", folder + "/"}}},
      {"DESCENDANT", "FULL", {{"slot 6", file}, {"work location", folder}, {"WorkPath", folder + "/"}}},
      {"RELATIVE", "FULL", {{"slot 7", file}, {"work location", folder}, {"WorkPath", folder + "/"}}},
      {"NODEWORK", "FULL", {{"slot 8", file}, {"work location", folder}, {"WorkPath", folder + "/"}}},
      {"SELECT", "FULL", {{"slot 10", file}, {"work location", folder}, {"WorkPath", folder + "/"}}},
      {"GEDCOM", "FULL", {{"slot 11", file}, {"transfer location", folder}, {"TransferPath", folder + "/"}}},
      {"MAILMERG", "FULL", {{"slot 12", file}, {"transfer location", folder}, {"TransferPath", folder + "/"}}},
      {"INDEX", "FILE", {{"slot 4", file}}},
      {"RPTREF", "FILE", {{"slot 9", file}}},
      {"RELWORK", "FILE", {{"slot 6", file}}},  // RelationshipKind 2: descendants
      {"FDF", "FILE", {{"fdf", "Smith-Jones"}}},
      {"PDF", "FILE", {{"pdf", "Smith-Jones"}}},
      {"FAMFPATH", "PATH", {{"FamilyPath", folder}}},
      {"WRKFPATH", "PATH", {{"WorkPath", folder}}},
      {"TRNFPATH", "PATH", {{"TransferPath", folder}}},
      {"RPTFPATH", "PATH", {{"ReportPath", folder}}},
  };
  for (const Case& c : cases) {
    SetUp();
    BeginLocate(c.kind, c.mode);
    std::map<std::string, std::string> expected = Places();
    for (const auto& [place, value] : c.changes) expected[place] = value;
    expected["[FILENAME]"] = std::string(c.mode) == "PATH" ? folder : full;
    // The two trailing blanks must be gone from the stored name and from [FILENAME].
    ConfirmLocate(folder, file + "  ");
    EXPECT_EQ(Places(), expected) << c.kind;
    EXPECT_EQ(StatusFlag, -1) << c.kind;
    EXPECT_EQ(AnswerKey, 0) << c.kind;
    // AnswerText is one NUL character, not an empty string. A plain "\0" literal would compare as
    // empty, so the length is given.
    EXPECT_EQ(AnswerText, std::string(1, '\0')) << c.kind;
  }
}

TEST_F(FileChooserTest, NamesAndFoldersAreKeptWhole) {
  // A folder far longer than the setup file's short fields, a long mixed-case name.
  const std::string folder = "/home/ann/genealogy/the smith family/reports of 2026/drafts";
  BeginLocate("REPORT", "FULL");
  // The folder comes with a closing slash here. The location must lose it, and ReportPath must end
  // in one slash, not two.
  ConfirmLocate(folder + "/", "Smith family register, first draft.txt");
  EXPECT_EQ(OutputDevice.fileName, "Smith family register, first draft.txt");
  EXPECT_EQ(CurrentFamilySetup.locations[kReportLocation].path, folder);
  EXPECT_EQ(ReportPath, folder + "/");

  BeginLocate("FDF", "FILE");
  // Only the last extension is cut, so the inner dot of "Family.Setups" survives.
  ConfirmLocate("/s", "Family.Setups.FDF");
  EXPECT_EQ(Config.familyFile, "Family.Setups");
  BeginLocate("PDF", "FILE");
  ConfirmLocate("/s", "laser");
  // Short names are padded to 8 characters: the five letters of "laser" and three blanks. The
  // longer "Family.Setups" above is stored whole.
  EXPECT_EQ(Config.printerFile, "laser   ");

  // The root folder stays "/" and a file in it has one "/".
  BeginLocate("GEDCOM", "FULL");
  ConfirmLocate("/", "A.GED");
  EXPECT_EQ(TransferPath, "/");
  EXPECT_EQ(RTrim(MsgContext.fileName), "/A.GED");
}

TEST_F(FileChooserTest, CancelWritesNothing) {
  // Taken before the first BeginLocate, so the final comparison proves that opening the chooser
  // writes none of these places either.
  const auto before = Places();
  for (const char* kind : {"REPORT", "SELECT", "FDF", "FAMFPATH"}) {
    // Stands for the OK of an earlier chooser; CancelLocate has to replace it with 0.
    StatusFlag = -1;
    BeginLocate(kind, "FULL");
    CancelLocate();
    EXPECT_EQ(StatusFlag, 0) << kind;
    EXPECT_EQ(AnswerKey, 27) << kind;
    EXPECT_EQ(AnswerText, "\x1b") << kind;
  }
  EXPECT_EQ(Places(), before);
}

TEST_F(FileChooserTest, FileNameBoxAndPatternRules) {
  BeginLocate("GEDCOM", "FULL");
  // OK takes the name; only a name without an extension gets the kind's, and only once.
  const std::pair<const char*, const char*> names[] = {
      {"s", "s.GED"}, {"smith  ", "smith.GED"}, {"smith.ged", "smith.ged"}, {"SAMPLE.GED", "SAMPLE.GED"},
      {"Smith.", "Smith."}, {"", ".GED"},
  };
  // One BeginLocate serves all the names, since ConfirmLocate leaves the kind in force. "Smith."
  // counts as having an extension because of its dot, while an empty name becomes ".GED".
  for (auto [typed, taken] : names) {
    ConfirmLocate("/tmp", typed);
    EXPECT_EQ(FileNames[11], taken) << typed;
  }
  EXPECT_EQ(ToggledPattern("*.GED"), "*.*");
  // The way back from "*.*" is built from the kind begun above, GEDCOM, as the argument no longer
  // tells it.
  EXPECT_EQ(ToggledPattern("*.*"), "*.GED");
}

TEST_F(FileChooserTest, PositionCentredBelowTheMainWindowUntilSaved) {
  // Arguments are the main window's top, left and width, then the chooser's width. Top is 1000 +
  // 2615 = 3615, and left is 300 + (9000 - 6000) / 2 = 1800.
  ChooserPlace place = ChooserPosition(1000, 300, 9000, 6000);
  EXPECT_EQ(place.top, 3615);
  EXPECT_EQ(place.left, 1800);
  place = ChooserPosition(0, 0, 3000, 6000);  // no lower bound
  EXPECT_EQ(place.left, -1500);
  SaveChooserPosition(2000, 2500);
  // Same arguments as the first call, but the saved place now wins over the computed one.
  place = ChooserPosition(1000, 300, 9000, 6000);
  EXPECT_EQ(place.top, 2000);
  EXPECT_EQ(place.left, 2500);
  // Something saved under "Top" but no "Left": the other default is 1440.
  settings.Clear();
  // Section and key are spelled in another letter case than the chooser uses, so finding 700 also
  // shows that the lookup ignores case.
  settings.SaveSetting(kAppName, "FRMFILE", "top", "700");
  place = ChooserPosition(1000, 300, 9000, 6000);
  EXPECT_EQ(place.top, 700);
  EXPECT_EQ(place.left, 1440);
}

TEST_F(FileChooserTest, LocateFileAsksThroughTheUserSeam) {
  testing::ScriptedUser user;
  // The replies are used in the order queued: OK for the first LocateFile, Cancel for the second.
  // LocateFile has to copy status and key into StatusFlag and AnswerKey, because no chooser runs
  // here to set them.
  user.AnswerModal(ModalResult{-1, 0, std::string(1, '\0'), {}});
  user.AnswerModal(ModalResult{0, 27, "\x1b", {}});
  LocateFile("SELECT", "FULL");
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(AnswerKey, 0);
  LocateFile("INDEX", "FILE");
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(AnswerKey, 27);
  // ASSERT rather than EXPECT, because the lines below index the list and must not run if it is
  // shorter.
  ASSERT_EQ(user.shown().size(), 2u);
  EXPECT_EQ(user.shown()[0].text, "frmKDRVFile.LOCATE");
  EXPECT_EQ(user.shown()[1].args, (std::vector<std::string>{"INDEX", "FILE"}));
}

}  // namespace
}  // namespace zodada
