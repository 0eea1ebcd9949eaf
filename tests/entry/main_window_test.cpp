#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/main_state.h"
#include "entry/main_window.h"
#include "entry/main_window_model.h"
#include "core/program_entries.h"
#include "core/window_registry.h"
#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "reporting/utility_runner.h"
#include "core/relationship_work_file.h"
#include "core/selection.h"
#include "support/family_fixture.h"

namespace zodada {
namespace {

// A family of three persons in the built-in setup "DEFAULT", whose folder is the current one.
class MainWindowTest : public testing::FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    cwd = std::make_unique<testing::ScopedCurrentDir>(dir.path());
    FileNames[4] = FixedText("FAMILY.NDX", 12);
    FileNames[7] = FixedText("FAMILYR.WRK", 12);
    static_cast<MemorySettingsStore&>(Settings()).Clear();
    LoadFamilySetups();
    ASSERT_EQ(StatusFlag, -1);
  }
  void TearDown() override {
    for (int slot = 1; slot <= 3; ++slot) SetImmutable(Path(slot), false);
    cwd.reset();
    FamilyFileTest::TearDown();
  }
  void CreateThreePersons() {
    CreateFamily();
    OpenForWriting();
    AddPerson("BASE");
    AddPerson("FATHER");
    AddPerson("MOTHER");
    CloseFamilyFiles();
  }
  // Read-only even for the superuser: the file system's immutable flag.
  static bool SetImmutable(const std::string& path, bool on) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return ok;
  }
  std::unique_ptr<testing::ScopedCurrentDir> cwd;
};

TEST_F(MainWindowTest, TheCheckCountsTheFamilyAndSelectsTheFullFile) {
  CreateThreePersons();
  LoadMainWindowState();
  EXPECT_EQ(FileOpenOk, -1);
  EXPECT_EQ(MainView.setupText, "DEFAULT ");
  EXPECT_EQ(MainView.counts[0], "3");
  EXPECT_EQ(SelectedCount, 3);
  MainEnabling e = ChangeEnable();
  EXPECT_EQ(MainView.names[1], "Full File");
  EXPECT_EQ(MainView.counts[1], "3");
  EXPECT_TRUE(e.reportsCharts);
  EXPECT_FALSE(e.labelRelationTo);
  EXPECT_EQ(RelationStyle, 1);
  EXPECT_FALSE(ChannelIsOpen(1));
}

TEST_F(MainWindowTest, AMissingFamilyLeavesTheCountsEmptyAndTheMenusOff) {
  user.AnswerKey(kKeyEnter);  // the family has no files yet
  LoadMainWindowState();
  EXPECT_EQ(FileOpenOk, 0);
  MainEnabling e = ChangeEnable();
  EXPECT_EQ(MainView.counts[0], "");
  EXPECT_EQ(MainView.counts[1], "");
  EXPECT_FALSE(e.reportsCharts);
  EXPECT_FALSE(e.selectRecords);
  EXPECT_TRUE(e.familySetup);
  EXPECT_TRUE(e.printerSetup);
}

// A newcomer's family has no files yet: the check says how to make them, once each time the
// setup becomes the checked one; a family with files, or with only some of them, is not told.
TEST_F(MainWindowTest, ASetupWithNoFilesYetSaysHowToMakeThem) {
  std::filesystem::copy_file(std::filesystem::path(ZODADA_RUN_DIR) / "KDRFILES.FDF", dir.path() / "KDRFILES.FDF");
  LoadFamilySetups();
  ASSERT_EQ(StatusFlag, -1);
  auto told = [this] {
    std::vector<std::string> ids = ShownIds();
    return std::count(ids.begin(), ids.end(), "XXXXM125");
  };
  for (int i = 0; i < 2; ++i) user.AnswerKey(kKeyEnter);
  LoadMainWindowState();  // SAMPLE, which has no files in this folder: checked twice, told once
  EXPECT_EQ(told(), 1);
  ChooseFamilySetup("FAMILY");
  EXPECT_EQ(ShownIds(), (std::vector<std::string>{"XXXXM125", "XXXXM125"}));
  EXPECT_EQ(RTrim(MsgContext.variableText), "FAMILY");
  EXPECT_EQ(FileOpenOk, 0);
  BuildFAMSetup();  // the same setup checked again
  EXPECT_EQ(told(), 2);

  std::filesystem::create_directory(dir.path() / "FAMILY");
  CreateFamily();
  user.AnswerKey(kKeyEnter);
  ChooseFamilySetup("SAMPLE");
  ChooseFamilySetup("FAMILY");
  EXPECT_EQ(FileOpenOk, -1);
  EXPECT_EQ(told(), 3);

  std::filesystem::create_directory(dir.path() / "SAMPLE");
  std::ofstream(dir.path() / "SAMPLE" / "SAMPLE.ADR") << "only a part";
  ChooseFamilySetup("SAMPLE");
  EXPECT_EQ(FileOpenOk, 0);
  EXPECT_EQ(told(), 3);
  EXPECT_EQ(user.pending(), 0u);
}

// The family setup window makes another setup current while it shows it: the main window keeps
// its own setup's index file until that window hands the setup over.
TEST_F(MainWindowTest, TheIndexFileShownIsTheWindowsOwnSetups) {
  std::filesystem::copy_file(std::filesystem::path(ZODADA_RUN_DIR) / "KDRFILES.FDF", dir.path() / "KDRFILES.FDF");
  LoadFamilySetups();
  ASSERT_EQ(StatusFlag, -1);
  for (int i = 0; i < 2; ++i) user.AnswerKey(kKeyEnter);  // no files yet
  LoadMainWindowState();
  ChangeEnable();
  ASSERT_EQ(MainView.names[3], "SAMPLE.NDX");
  SelectFamilySetup("FAMILY");  // chosen in the family setup window's list, then Save
  ChangeEnable();
  EXPECT_EQ(MainView.names[3], "SAMPLE.NDX");
  user.AnswerKey(kKeyEnter);
  BuildFAMSetup();  // the family setup window closes
  ChangeEnable();
  EXPECT_EQ(MainView.setupText, "FAMILY  ");
  EXPECT_EQ(MainView.names[3], "FAMILY.NDX");
  FileNames[4] = FixedText("OTHER.NDX", 12);  // the index window names another index file
  ChangeEnable();
  EXPECT_EQ(MainView.names[3], "OTHER.NDX");
}

TEST_F(MainWindowTest, AFamilyThatMayOnlyBeReadStillOpensAndIsCounted) {
  CreateThreePersons();
  for (int slot = 1; slot <= 3; ++slot)
    if (!SetImmutable(Path(slot), true)) GTEST_SKIP() << "this file system cannot make a file read-only for everyone";
  LoadMainWindowState();
  EXPECT_EQ(FileOpenOk, -1);
  EXPECT_EQ(MainView.counts[0], "3");
}

TEST_F(MainWindowTest, ADamagedPersonCountIsToldAndTheWindowStillLoads) {
  CreateThreePersons();
  Patch(1, 3, Int16Bytes(-1));  // 65534 persons in a file of three
  user.AnswerText("N");  // the setup list's check
  user.AnswerText("N");  // the load's own check
  LoadMainWindowState();
  EXPECT_EQ(ShownIds().back(), "XXXXM122");
  EXPECT_EQ(FileOpenOk, 0);
  EXPECT_EQ(MainView.counts[0], "");
  user.AnswerText("Y");  // use the persons the file holds
  CheckFamilyFile();
  EXPECT_EQ(FileOpenOk, -1);
  EXPECT_EQ(MainView.counts[0], "3");
  EXPECT_EQ(SelectedCount, 3);
}

TEST_F(MainWindowTest, SelectBaseShowsTheBaseAndBuildsRelationCodes) {
  CreateThreePersons();
  LoadMainWindowState();
  // A relative work file: base 1 with parents 2 and 3.
  RelWorkHeader h;
  h.state = 3;
  h.stamp = NameHeaderBuffer.stamp;
  h.highestGeneration = 1;
  h.persons = 2;
  std::string f = EncodeRelWorkHeader(h);
  f += EncodeAncestorRecord({1, 1, 1, 0, 0, 90, 0, 0, 0});
  f += EncodeGenerationRecord({34, 0, 0, 0, 162, 0, 1});
  f += EncodeAncestorRecord({1, 2, 2, 16, 0, 0, 34, 0, 0});
  f += EncodeAncestorRecord({2, 3, 3, 32 + 1, 0, 0, 34, 0, 0});
  f += EncodeGenerationRecord({90, 1, 0, 70, 0, 1, 2});
  dir.Write("FAMILYR.WRK", f);
  user.AnswerModal(ModalResult{-1, 0, "", {}});  // the work-file window accepted
  user.AnswerKey(13);                            // the progress message
  OpenRelationshipWorkFile("READQ", 3);          // what the window leaves: the base and header
  CloseFamilyFiles();
  SelectBase();
  EXPECT_EQ(BaseSet, -1);
  EXPECT_EQ(NameListStale, -1);
  EXPECT_EQ(MainView.names[2], "BASE");
  EXPECT_EQ(MainView.counts[2], "2");
  EXPECT_EQ(RelationCodes, (std::vector<int16_t>{0, 0, 256, 256 + 128}));
  // Choosing the setup again does nothing; the base stays.
  ChooseFamilySetup("DEFAULT");
  EXPECT_EQ(BaseSet, -1);
}

TEST_F(MainWindowTest, ACancelledWorkFileSelectionKeepsTheKindShown) {
  CreateThreePersons();
  LoadMainWindowState();
  ASSERT_EQ(SelectionKind, 0);
  const std::string shown = MainView.names[1];
  user.AnswerModal(ModalResult{});  // the work-file window cancelled
  SetSelectionKind(1);
  EXPECT_EQ(SelectionKind, 0);
  EXPECT_EQ(MainView.names[1], shown);
  EXPECT_EQ(MainView.counts[1], "3");
}

// A utility that adds persons (an import) or removes them: the window counts the file again and
// the selection starts anew as the full file; a run that changes no count leaves all as it was.
TEST_F(MainWindowTest, AUtilityRunThatChangesThePersonsCountsTheFamilyAgain) {
  CreateThreePersons();
  mnuKDRVMain window;
  window.Load();
  auto box = [&window](const char* name) { return window.findChild<QLineEdit*>(name)->text().toStdString(); };
  ASSERT_EQ(box("MFCount_0"), "3");
  int added = 0;
  RegisterProgramEntry("GDCM", [&](const std::string& word) {
    if (word != "PROCESS") return;
    OpenForWriting();
    for (int i = 0; i < added; ++i) AddPerson("IMPORTED");
    CloseFamilyFiles();
  });
  SelectedCount = 1;  // a selection made before the run
  BaseSet = kTrue;
  UtilityId = "GDCM";
  ReportId = "GDIM";
  for (int i = 0; i < 2; ++i) user.AnswerKey(kKeyEnter);  // no printer setups, no report definitions here
  OpenUtilityRunner({"GDIM"});
  UtilityRunner& runner = UPgm();
  ASSERT_EQ(runner.buttonCaptions[2], "Process");

  runner.ButtonClick(2);  // nothing added
  EXPECT_EQ(box("MFCount_0"), "3");
  EXPECT_EQ(SelectedCount, 1);
  EXPECT_EQ(BaseSet, kTrue);

  added = 2;
  runner.ButtonClick(2);
  EXPECT_EQ(box("MFCount_0"), "5");
  EXPECT_EQ(box("MFCount_1"), "5");
  EXPECT_EQ(box("MFName_1"), "Full File");
  EXPECT_EQ(SelectedCount, 5);
  EXPECT_EQ(BaseSet, 0);
  runner.ButtonClick(4);  // Return
}

// The person form adds persons to a family, the first ones to a new, empty family, or gives an
// added one up: with the full file as the selection, "Selected:" follows "Names:"; another
// selection stays as it was.
TEST_F(MainWindowTest, TheFullFileSelectionFollowsThePersonsAddedAndGivenUp) {
  struct Case {
    int16_t before, added, kind;
    const char* names;
    const char* selected;
  };
  const Case cases[] = {
      {0, 2, 0, "2", "2"},  // a new, empty family
      {3, 1, 0, "4", "4"},
      {3, -1, 0, "2", "2"},  // an added person given up
      {3, 1, 1, "4", "1"},  // a selection of one ancestor
  };
  for (const Case& c : cases) {
    for (int slot = 1; slot <= 3; ++slot) std::filesystem::remove(Path(slot));
    CreateFamily();
    OpenForWriting();
    for (int i = 0; i < c.before; ++i) AddPerson("KEPT");
    CloseFamilyFiles();
    LoadMainWindowState();
    ASSERT_EQ(FileOpenOk, kTrue) << c.before;
    if (c.kind != 0) {
      SelectionKind = c.kind;
      SelectionMarks.assign(static_cast<size_t>(c.before) + 1, 0);
      SelectionMarks[1] = 1;
      SelectedCount = 1;
    }
    OpenForWriting();
    for (int i = 0; i < c.added; ++i) {
      AddPerson("ADDED");
      ShowPersonCount(PersonCount());
    }
    if (c.added < 0) {
      NameHeaderBuffer.recordCount = ToRecordNumber(PersonCount() + c.added, 1);
      ShowPersonCount(PersonCount());
    }
    CloseFamilyFiles();
    ChangeEnable();
    EXPECT_EQ(MainView.counts[0], c.names) << c.before << " " << c.added << " " << c.kind;
    EXPECT_EQ(MainView.counts[1], c.selected) << c.before << " " << c.added << " " << c.kind;
    if (c.kind == 0) {
      EXPECT_EQ(SelectionMarks.size(), static_cast<size_t>(std::stoi(c.names)) + 1);
      EXPECT_EQ(LastSelectedId, std::stoi(c.names));
    }
  }
}

TEST_F(MainWindowTest, ThePositionComesFromTheSettingsOrTheScreen) {
  struct Case { int savedTop, savedLeft, screenW, screenH; int top, left; };
  const Case cases[] = {
      {0, 0, 28800, 16200, 4000, 10680},  // centred across, (16200 - 8200) / 2 from the top
      {0, 0, 7000, 6000, 1000, 1},        // a small screen
      {2000, 300, 28800, 16200, 2000, 300},
  };
  for (const Case& c : cases) {
    static_cast<MemorySettingsStore&>(Settings()).Clear();
    if (c.savedTop) {
      Settings().SaveNumber(kAppName, "mnuMAIN", "Top", c.savedTop);
      Settings().SaveNumber(kAppName, "mnuMAIN", "Left", c.savedLeft);
    }
    auto [top, left] = MainWindowPosition(c.screenW, c.screenH, 7440);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(left, c.left);
  }
}

TEST_F(MainWindowTest, RelationshipStyleMarksTheNameListOnlyWhenItChanges) {
  RelationStyle = 2;
  NameListStale = 0;
  ChooseRelationshipStyle(20);
  EXPECT_EQ(NameListStale, 0);
  ChooseRelationshipStyle(40);
  EXPECT_EQ(NameListStale, -1);
  EXPECT_EQ(RelationStyle, 4);
  EXPECT_TRUE(MainView.styleChecked[4]);
  EXPECT_FALSE(MainView.styleChecked[2]);
}

TEST_F(MainWindowTest, ClosingUnloadsInOrderAndStopsWhenTheNotesAreKept) {
  std::vector<std::string> closed;
  bool keepNotes = true;
  for (const char* name : {"frmKDRVList", "frmKDRVView", "frmKDRVRPgm", "frmKDRVUPDT", "frmKDRVNote", "frmKDRVDCLC"})
    RegisterUnloader(name, [&closed, &keepNotes, name] {
      closed.push_back(name);
      StatusFlag = (keepNotes && std::string(name) == "frmKDRVNote") ? 0 : -1;
    });
  FormsLoaded[2] = 1 | 16 | 128;  // name list, date calculator, notes
  FormsLoaded[1] = 8 | 2;         // viewer, report runner
  UnloadKDRVForms();
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(closed, (std::vector<std::string>{"frmKDRVList", "frmKDRVView", "frmKDRVRPgm", "frmKDRVDCLC", "frmKDRVNote"}));
  keepNotes = false;
  closed.clear();
  FormsLoaded[2] = 128;
  FormsLoaded[1] = 0;
  UnloadKDRVForms();
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(closed, (std::vector<std::string>{"frmKDRVNote"}));
}

TEST_F(MainWindowTest, HelpPagesOpenWhateverTheFolderCase) {
  std::filesystem::create_directory(dir.path() / "ZODADA-Help");
  dir.Write("ZODADA-Help/KDRVForms.html", "<html></html>");
  EXPECT_EQ(ResolveHelpPage("ZODADA-HELP/KDRVForms.html"), "ZODADA-Help/KDRVForms.html");
  EXPECT_EQ(ResolveHelpPage("ZODADA-Help/KDRVForms.html"), "ZODADA-Help/KDRVForms.html");
  EXPECT_EQ(ResolveHelpPage("ZODADA-HELP/Missing.html"), "ZODADA-HELP/Missing.html");
}

// About, WWW and the help pages when no browser can be started: the opener cannot be started,
// or ends with a failure (xdg-open finding no browser); an opener that succeeds says nothing.
TEST_F(MainWindowTest, APageThatNoBrowserCanShowIsTold) {
  CreateThreePersons();
  mnuKDRVMain window;
  window.Load();
  user.openWithShell = true;
  struct Case {
    const char* opener;
    const char* array;
    int index;
    bool told;
  };
  const Case cases[] = {
      {"/bin/false", "mnuKDRVMainA", 15, true},
      {"/nonexistent/xdg-open", "mnuKDRVMainA20", 20, true},
      {"/bin/true", "mnuKDRVMainA", 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    SetShellOpener(c.opener);
    user.AnswerKey(kKeyEnter);
    const size_t before = ShownIds().size();
    window.MenuAction(c.array, c.index)->trigger();
    const std::string page = user.shown().back().text;
    for (int i = 0; i < 300 && ShownIds().size() == before; ++i) QTest::qWait(10);
    if (c.told) {
      ASSERT_EQ(ShownIds().size(), before + 1);
      EXPECT_EQ(ShownIds().back(), "XXXXM126");
      EXPECT_EQ(RTrim(MsgContext.fileName), (dir.path() / page).lexically_normal().string());
    } else {
      EXPECT_EQ(ShownIds().size(), before);
      EXPECT_EQ(user.pending(), 1u);
      user.DropAnswers();
    }
  }
  SetShellOpener("xdg-open");
}

TEST_F(MainWindowTest, TheWindowShowsTheCheckAndFollowsTheEnablingRules) {
  CreateThreePersons();
  mnuKDRVMain window;
  window.Load();
  window.show();
  auto box = [&window](const char* name) { return window.findChild<QLineEdit*>(name)->text().toStdString(); };
  EXPECT_EQ(box("MFCount_0"), "3");
  EXPECT_EQ(box("MFCount_1"), "3");
  EXPECT_EQ(box("MFName_1"), "Full File");
  EXPECT_EQ(box("MFName_3"), "FAMILY.NDX");
  EXPECT_TRUE(window.MenuAction("mnuKDRVMainO", 30)->isEnabled());
  EXPECT_EQ(window.MenuAction("mnuKDRVMainR10", 10)->text().toStdString(), "&Ancestor");
  UpdateBusy = -1;
  window.ChangeEnable();
  EXPECT_FALSE(window.MenuAction("mnuKDRVMainO", 30)->isEnabled());
  EXPECT_FALSE(window.MenuAction("mnuKDRVMainF", 40)->isEnabled());
  EXPECT_TRUE(window.MenuAction("mnuKDRVMainF", 50)->isEnabled());
  UpdateBusy = 0;
  window.ChangeEnable();
  // A form with no opener registered says so and leaves the menus as they were.
  user.AnswerKey(13);
  window.MenuAction("mnuKDRVMainF", 10)->trigger();
  EXPECT_EQ(user.MessageIds().back(), "XXXXM099");
  EXPECT_EQ(UpdateBusy, 0);
  EXPECT_TRUE(window.MenuAction("mnuKDRVMainO", 30)->isEnabled());
  // Closing saves the position and the style.
  EXPECT_TRUE(window.close());
  EXPECT_NE(Settings().GetSetting(kAppName, "mnuMAIN", "Top", ""), "");
  EXPECT_EQ(Settings().GetSetting(kAppName, "mnuMAIN", "RELStyle", ""), "1");
}

TEST_F(MainWindowTest, TheWindowStaysOpenWhenTheNotesAreKept) {
  CreateThreePersons();
  mnuKDRVMain window;
  window.Load();
  window.show();
  RegisterUnloader("frmKDRVNote", [] { StatusFlag = 0; });
  FormsLoaded[2] = 128;
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  FormsLoaded[2] = 0;
}

}  // namespace
}  // namespace zodada
