/*
 * Runs StartUp in a temporary folder and checks what the user sees and what is left in the
 * program's global state. Each test decides which shipped files the folder holds, queues the keys
 * the user will press, calls StartUp and then reads the recorded boxes, messages and documents. A
 * callback stands in for the main window, so a start counts as successful when that callback has
 * run and MainWindowShown is set. The globals outlive a test, so they are reset before and after
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/message_context.h"
#include "core/messages.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/main_state.h"
#include "platform/settings_store.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  // Also called inside loops to begin a new case. It leaves the folder, mainWindowShows and
  // familyFileOk alone, so looping tests compare counts with a value taken beforehand.
  void Reset() {
    ResetAllState();
    InstallMainWindowShow([this] {
      ++mainWindowShows;
      // Read when the window is shown, not when the callback is installed, so a test can set
      // familyFileOk after SetUp.
      FileOpenOk = familyFileOk;
    });
  }
  void TearDown() override { ResetAllState(); }

  // The shipped initialization, table, message and report files in the test's folder.
  void CopyShippedFiles() {
    // Overwriting matters when a test copies twice into one folder: it restores an index that
    // HideSection changed.
    for (const char* name : {"ZODADAIT.DAT", "KDRTABLE.TDF", "KDRMSGS.MDF", "KDRRPTS.RDF"})
      fs::copy_file(fs::path(ZODADA_RUN_DIR) / name, dir.path() / name,
                    fs::copy_options::overwrite_existing);
  }
  // Renames a section in the index so that it cannot be found (same length, same positions).
  void HideSection(const std::string& name) {
    std::string init = dir.Read("ZODADAIT.DAT");
    // The quotes are part of the search, so only a whole quoted name matches; "FILES" then becomes
    // "_ILES".
    size_t at = init.find("\"" + name + "\"");
    ASSERT_NE(at, std::string::npos) << name;
    init[at + 1] = '_';
    dir.Write("ZODADAIT.DAT", init);
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const Shown& s : user.shown())
      if (s.kind == "box") out.push_back(s.text);
    return out;
  }
  int Documents() const {
    int n = 0;
    for (const Shown& s : user.shown()) n += s.kind == "document";
    return n;
  }

  TempDir dir;
  // Must follow dir, whose path it needs; members are destroyed in reverse order, so it also goes
  // before the folder does.
  ScopedCurrentDir inDir{dir.path()};
  ScriptedUser user;
  int mainWindowShows = 0;
  int16_t familyFileOk = 0;
};

TEST_F(StartUpTest, WithoutTheInitializationFileTheErrorBoxEndsIt) {
  StartUp();
  // The box names the file it wants, wherever the program was started.
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Error Code= 53, Line= 0\nThe initialization file " +
                                              (fs::current_path() / "ZODADAIT.DAT").string() +
                                              " is missing or cannot be read."});
  EXPECT_EQ(mainWindowShows, 0);
  EXPECT_EQ(MainWindowShown, kFalse);
  EXPECT_TRUE(user.Messages().empty());
}

TEST_F(StartUpTest, ShippedFilesStartTheProgram) {
  CopyShippedFiles();
  // With the family file open the Getting Started question is not asked, so no key is queued.
  familyFileOk = kTrue;
  StartUp();
  EXPECT_TRUE(Boxes().empty());
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(user.Messages().empty()) << user.Messages().front();
  EXPECT_EQ(mainWindowShows, 1);
  EXPECT_EQ(MainWindowShown, kTrue);
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(StartDir, fs::current_path().string() + "/");
  EXPECT_EQ(RunState.currentProgramId, "KDRINIT ");
  EXPECT_EQ(MsgContext.programId, "KDRINIT ");
  EXPECT_EQ(RunState.programSuffix, ".EXE");
  EXPECT_EQ(MessagesResident, kTrue);
  EXPECT_EQ(FileKeys[1], "NAMEFILE");
  EXPECT_EQ(FileCodes[1], "N");
  EXPECT_EQ(FileNames[1], "FAMILY.NAM  ");
  int16_t slot = 0;
  FindMessage("XXXXM030", slot);
  EXPECT_EQ(FoundFlag, kTrue);
}

TEST_F(StartUpTest, GettingStartedQuestionWhenTheFamilyFileDidNotOpen) {
  CopyShippedFiles();
  struct Case {
    const char* name;
    int key;
    int documents;
  } cases[] = {
      {"yes letter", 'Y', 1},
      {"no letter", 'N', 0},
      {"Enter", kKeyEnter, 0},
      {"Esc", kKeyEsc, 0},
  };
  for (const Case& c : cases) {
    Reset();
    // Set after Reset and before StartUp, so that the start finds the page to open.
    Settings().SaveSetting(kAppName, "GettingStarted", "Page", "https://example.org/start");
    // Documents opened by earlier cases stay in the record, so only the difference belongs to this
    // case.
    int before = Documents();
    user.AnswerKey(c.key);
    StartUp();
    EXPECT_EQ(user.Messages().back(), "Would you like some help Getting Started?  (Y/N)") << c.name;
    EXPECT_EQ(Documents() - before, c.documents) << c.name;
    if (c.documents) { EXPECT_EQ(user.shown().back().text, "https://example.org/start"); }
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(StartUpTest, MissingSectionsFailStartUp) {
  struct Case {
    const char* section;
    const char* box;
  } cases[] = {
      {"FILES", "Error Code= 62, Line= 20"},
      {"GROUPS", "Error Code= 62, Line= 25"},
      {"REPORTS", "Error Code= 62, Line= 25"},
  };
  for (const Case& c : cases) {
    Reset();
    size_t before = Boxes().size();
    // A fresh copy undoes the section hidden by the case before, leaving exactly one missing.
    CopyShippedFiles();
    HideSection(c.section);
    user.AnswerKey(kKeyEnter);
    StartUp();
    ASSERT_FALSE(user.Messages().empty()) << c.section << " " << (Boxes().empty() ? "" : Boxes().back());
    EXPECT_EQ(user.Messages().back(), "Unable to Locate DATA for " + std::string(c.section) + "...") << c.section;
    ASSERT_EQ(Boxes().size(), before + 1) << c.section;
    EXPECT_EQ(Boxes().back(), c.box);
    EXPECT_EQ(MainWindowShown, kFalse) << c.section;
  }
  // The counter is not cleared between cases, so one check covers all three.
  EXPECT_EQ(mainWindowShows, 0);
}

TEST_F(StartUpTest, TablesThatDoNotLoadAreNamedBeforeTheProgramEnds) {
  CopyShippedFiles();
  fs::remove(dir.path() / "KDRTABLE.TDF");
  user.AnswerKey(kKeyEsc);  // the table file is missing: give up
  StartUp();
  ASSERT_EQ(Boxes().size(), 1u);
  ASSERT_EQ(user.Messages().size(), 1u);
  EXPECT_NE(Boxes()[0].find("KDRTABLE.TDF"), std::string::npos) << Boxes()[0];
  // Here the box names the file instead of giving an error number, unlike the missing messages
  // file below.
  EXPECT_EQ(Boxes()[0].find("Error Code"), std::string::npos) << Boxes()[0];
  EXPECT_NE(user.Messages().front().find("KDRTABLE.TDF"), std::string::npos) << user.Messages().front();
  EXPECT_EQ(mainWindowShows, 0);
}

TEST_F(StartUpTest, MessagesThatDoNotLoadGiveErrorThree) {
  CopyShippedFiles();
  fs::remove(dir.path() / "KDRMSGS.MDF");
  user.AnswerKey(kKeyEsc);
  StartUp();
  ASSERT_EQ(user.Messages().size(), 1u);
  EXPECT_NE(user.Messages()[0].find("KDRMSGS.MDF"), std::string::npos) << user.Messages()[0];
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Error Code= 3, Line= 25"});
  EXPECT_EQ(mainWindowShows, 0);
}

}  // namespace
}  // namespace zodada::testing
