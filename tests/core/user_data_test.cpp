// The user data folder: where it is, how a start fills it from the shipped copy, and that
// nothing the user wrote is overwritten.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/user_data.h"
#include "core/main_state.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

TEST(UserDataDirTest, OursThenXdgThenHome) {
  struct Case {
    const char *own, *xdg, *home, *expected;
  } cases[] = {
      {"/srv/kin", "/x/data", "/home/ann", "/srv/kin"},
      {"", "/x/data", "/home/ann", "/x/data/zodada"},
      {nullptr, nullptr, "/home/ann", "/home/ann/.local/share/zodada"},
      {"", "", "/home/ann", "/home/ann/.local/share/zodada"},
      {nullptr, "relative/data", "/home/ann", "/home/ann/.local/share/zodada"},  // not absolute: ignored
  };
  for (const Case& c : cases) EXPECT_EQ(UserDataDir(c.own, c.xdg, c.home), c.expected) << c.expected;
}

TEST(UserDataDirTest, TheTestsNeverSeeTheUsersOwnFolder) {
  const std::string dir = UserDataDir();
  const std::string temp = fs::temp_directory_path().string();
  EXPECT_EQ(dir.compare(0, temp.size(), temp), 0) << dir;
  if (const char* home = std::getenv("HOME")) {
    EXPECT_NE(dir, UserDataDir(nullptr, nullptr, home));
  }
}

// A shipped copy made from the build's own in a fresh folder (so a test may change it), and an
// empty place for the user data folder beside it.
class FillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    fs::create_directories(shipped);
    for (const ShippedEntry& e : ShippedEntries())
      fs::copy(fs::path(ZODADA_RUN_DIR) / e.name, shipped / e.name, fs::copy_options::recursive);
  }
  void TearDown() override { ResetAllState(); }

  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static void Append(const fs::path& p, const std::string& bytes) { Write(p, Read(p) + bytes); }

  FillOutcome Fill() { return FillUserDataDir(shipped, data); }
  // StartUp in the data folder, as the program runs it.
  void StartInData() {
    ScopedCurrentDir in(data);
    InstallMainWindowShow([] { FileOpenOk = kTrue; });
    StartUp();
  }

  TempDir root;
  fs::path shipped = root.path() / "shipped";
  fs::path data = root.path() / "home" / "zodada";
  ScriptedUser user;
};

TEST_F(FillTest, AFirstStartFillsAnEmptyFolderAndTheProgramStartsThere) {
  FillOutcome outcome;
  {
    ScopedCurrentDir keep(root.path());
    ASSERT_TRUE(EnterUserDataDir(shipped, data, outcome));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), data));
  }
  EXPECT_TRUE(outcome.problems.empty()) << outcome.problems.front();
  EXPECT_TRUE(outcome.putBeside.empty());
  for (const char* name : {"ZODADAIT.DAT", "KDRTABLE.TDF", "KDRMSGS.MDF", "KDRFILES.FDF", "KDRPRINT.PDF",
                           "KDRCONFG.CFG", "KDRRPTS.RDF", "ZODADA-Help/Startup.html", "SAMPLE/SAMPLE.NAM"})
    EXPECT_EQ(Read(data / name), Read(shipped / name)) << name;
  EXPECT_TRUE(fs::exists(data / kShippedRecordName));
  EXPECT_FALSE(fs::exists(data / "FAMILY"));
  StartInData();
  EXPECT_EQ(MainWindowShown, kTrue);
  EXPECT_TRUE(user.shown().empty()) << user.shown().front().text;
}

TEST_F(FillTest, ANewerShipmentReplacesTheProgramsFilesAndKeepsTheUsersByteForByte) {
  Fill();
  // The user changes their setups, configuration, printer file, report definitions and sample
  // family, and starts their own family.
  for (const char* name : {"KDRFILES.FDF", "KDRPRINT.PDF", "KDRCONFG.CFG", "KDRRPTS.RDF", "SAMPLE/SAMPLE.NAM"})
    Append(data / name, std::string(4, '\0'));
  Write(data / "FAMILY/FAMILY.NAM", "the user's family");
  Write(data / "FAMILY/FAMILYR.WRK", "a work file");
  std::map<std::string, std::string> users;
  for (const auto& entry : fs::recursive_directory_iterator(data))
    if (entry.is_regular_file()) users[fs::relative(entry.path(), data).string()] = Read(entry.path());
  // A rebuild changes every shipped file, and leaves something of its own named FAMILY.
  fs::remove(shipped / "ZODADA-Help/KDRManuals.html");
  for (const auto& entry : fs::recursive_directory_iterator(shipped))
    if (entry.is_regular_file()) Append(entry.path(), "new");
  Write(shipped / "ZODADA-Help/Added.html", "a new page");
  Write(shipped / "FAMILY/FAMILY.NAM", "not the user's");

  FillOutcome outcome = Fill();
  EXPECT_TRUE(outcome.problems.empty()) << outcome.problems.front();
  for (const char* name : {"ZODADAIT.DAT", "KDRTABLE.TDF", "KDRMSGS.MDF", "ZODADA-Help/Startup.html",
                           "ZODADA-Help/Added.html"})
    EXPECT_EQ(Read(data / name), Read(shipped / name)) << name;
  EXPECT_EQ(Read(data / "ZODADA-Help/KDRManuals.html"), users["ZODADA-Help/KDRManuals.html"]);
  for (const auto& [name, bytes] : users) {
    bool programs = name.rfind("ZODADA-Help", 0) == 0 || name == "ZODADAIT.DAT" || name == "KDRTABLE.TDF" ||
                    name == "KDRMSGS.MDF" || name == kShippedRecordName;
    if (!programs) {
      EXPECT_EQ(Read(data / name), bytes) << name;
    }
  }
  // The changed report definitions are kept; the new ones are beside them, and said so once.
  EXPECT_EQ(outcome.putBeside, std::vector<std::string>{"KDRRPTS.RDF"});
  EXPECT_EQ(Read(data / "KDRRPTS.NEW"), Read(shipped / "KDRRPTS.RDF"));
  EXPECT_TRUE(Fill().putBeside.empty());

  // The program starts on the new messages and tells the user of the kept file.
  StartInData();
  ASSERT_EQ(MainWindowShown, kTrue);
  user.AnswerKey(kKeyEnter);
  TellUserDataChanges(outcome);
  ASSERT_EQ(user.MessageIds(), std::vector<std::string>{"XXXXM120"});
  EXPECT_NE(user.Messages()[0].find("KDRRPTS.RDF"), std::string::npos) << user.Messages()[0];
  EXPECT_NE(user.Messages()[0].find("KDRRPTS.NEW"), std::string::npos) << user.Messages()[0];
}

// What becomes of the user's report definitions when a newer copy is shipped.
TEST_F(FillTest, TheReportDefinitionsAreReplacedOnlyWhileTheUserLeftThemAsShipped) {
  const std::map<std::string, std::string> texts = {
      {"earlier", Read(shipped / "KDRRPTS.RDF")},
      {"changed", Read(shipped / "KDRRPTS.RDF") + "mine"},
      {"newer", Read(shipped / "KDRRPTS.RDF") + "newer"},
  };
  struct Case {
    const char* name;
    bool keepRecord;    // the record of what was shipped earlier is there
    const char* users;  // the user's file before the start ("none": there is none)
    const char* after;  // the user's file after it
    bool beside;        // the new copy put beside, and said so
    const char* shippedNow = "newer";  // the shipped file at the start
  } cases[] = {
      {"left as shipped", true, "earlier", "newer", false},
      {"changed", true, "changed", "changed", true},
      {"already the newer", true, "newer", "newer", false},
      {"removed", true, "none", "newer", false},
      {"no record of what was shipped", false, "earlier", "earlier", true},
      // Save Options changes the user's copy; the same build starts again.
      {"changed, the shipment the same", true, "changed", "changed", false, "earlier"},
      {"removed, the shipment the same", true, "none", "earlier", false, "earlier"},
  };
  for (const Case& c : cases) {
    fs::remove_all(data);
    Write(shipped / "KDRRPTS.RDF", texts.at("earlier"));
    Fill();
    if (!c.keepRecord) fs::remove(data / kShippedRecordName);
    if (std::string(c.users) == "none") fs::remove(data / "KDRRPTS.RDF");
    else Write(data / "KDRRPTS.RDF", texts.at(c.users));
    Write(shipped / "KDRRPTS.RDF", texts.at(c.shippedNow));

    FillOutcome outcome = Fill();
    EXPECT_EQ(Read(data / "KDRRPTS.RDF"), texts.at(c.after)) << c.name;
    EXPECT_EQ(fs::exists(data / "KDRRPTS.NEW"), c.beside) << c.name;
    EXPECT_EQ(outcome.putBeside.size(), c.beside ? 1u : 0u) << c.name;
    if (c.beside) {
      EXPECT_EQ(Read(data / "KDRRPTS.NEW"), texts.at("newer")) << c.name;
    } else if (std::string(c.after) == "changed") {
      // Kept without a word at every start, until a newer copy is shipped.
      EXPECT_TRUE(Fill().putBeside.empty()) << c.name;
      Write(shipped / "KDRRPTS.RDF", texts.at("newer"));
      EXPECT_EQ(Fill().putBeside.size(), 1u) << c.name;
      EXPECT_EQ(Read(data / "KDRRPTS.RDF"), texts.at("changed")) << c.name;
    } else {
      // A file the start replaced is the shipped one, so the next shipment replaces it again.
      Write(shipped / "KDRRPTS.RDF", texts.at("newer") + "2");
      Fill();
      EXPECT_EQ(Read(data / "KDRRPTS.RDF"), texts.at("newer") + "2") << c.name;
    }
  }
}

TEST_F(FillTest, AFileThatCannotBeReplacedIsToldAndTheOldOneStaysWhole) {
  Fill();
  const std::string old = Read(data / "KDRMSGS.MDF");
  Append(shipped / "KDRMSGS.MDF", "new");
  fs::create_directories(data / "KDRMSGS.MDF.tmp" / "in the way");  // the copy cannot be written
  FillOutcome outcome;
  {
    ScopedCurrentDir keep(root.path());
    ASSERT_TRUE(EnterUserDataDir(shipped, data, outcome));
  }
  ASSERT_EQ(outcome.problems.size(), 1u);
  EXPECT_EQ(outcome.problems[0].rfind("KDRMSGS.MDF: ", 0), 0u) << outcome.problems[0];
  EXPECT_EQ(Read(data / "KDRMSGS.MDF"), old);
  ASSERT_EQ(user.shown().size(), 1u);
  EXPECT_EQ(user.shown()[0].kind, "box");
  EXPECT_NE(user.shown()[0].text.find(data.string()), std::string::npos);
  EXPECT_NE(user.shown()[0].text.find("KDRMSGS.MDF"), std::string::npos);
}

TEST_F(FillTest, AFolderThatCannotBeMadeEndsTheStartWithABox) {
  Write(root.path() / "home", "a file where the folder should be");
  FillOutcome outcome;
  ScopedCurrentDir keep(root.path());
  EXPECT_FALSE(EnterUserDataDir(shipped, data, outcome));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), root.path()));
  ASSERT_EQ(user.shown().size(), 1u);
  EXPECT_EQ(user.shown()[0].kind, "box");
  EXPECT_NE(user.shown()[0].text.find(data.string()), std::string::npos) << user.shown()[0].text;
}

TEST_F(FillTest, TheShippedCopyItselfIsNotFilledFromItself) {
  FillOutcome outcome = FillUserDataDir(shipped, shipped);
  EXPECT_TRUE(outcome.problems.empty());
  EXPECT_FALSE(fs::exists(shipped / kShippedRecordName));
}

}  // namespace
}  // namespace zodada::testing
