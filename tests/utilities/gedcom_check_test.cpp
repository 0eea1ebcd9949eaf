// The line-style-1 export of the shipped sample family read by an independent GEDCOM 5.5
// reader (libgedcom-perl): it parses, its counts are the export's, every pointer resolves, and
// its grammar check has no complaint.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "common/fixed_text.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/init_file.h"
#include "core/messages.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "platform/clock.h"
#include "core/selection.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"
#include "utilities/gedcom_export.h"
#include "utilities/gedcom_state.h"

namespace zodada {
namespace {

namespace fs = std::filesystem;

// Returns what the command writes to standard output. The exit status is dropped and a pipe that
// cannot be opened gives an empty string, so callers must judge success by the text alone.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// Each test works on its own copy of the sample in a temporary folder, which also receives the
// export, so the sample in the run folder is not written to.
class GedcomCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    StartDir = std::string(ZODADA_RUN_DIR) + "/";
    Config.tablePrefix = RunState.tablePrefix = "KDR";
    Config.messagePrefix = RunState.messagePrefix = "KDR";
    SeekInitSection("INIT");
    ASSERT_EQ(StatusFlag, -1);
    LoadSystemTables();
    ASSERT_EQ(StatusFlag, -1) << TableLoadProblem;
    SizeMessageGroups(2);
    // The groups are sized and named before LoadMessages, with the first name at index 1.
    MsgGroups[1].name = "XXXX";
    MsgGroups[2].name = "GDCM";
    LoadMessages("ALL");
    InstallClock(&clock);
    const fs::path sample = fs::path(ZODADA_RUN_DIR) / "SAMPLE";
    for (const char* name : {"SAMPLE.NAM", "SAMPLE.ADR", "SAMPLE.OTH"}) fs::copy_file(sample / name, dir.path() / name);
    FamilyPath = WorkPath = TransferPath = dir.path().string() + "/";
    FileNames[1] = FixedText("SAMPLE.NAM", 12);
    FileNames[2] = FixedText("SAMPLE.ADR", 12);
    FileNames[3] = FixedText("SAMPLE.OTH", 12);
    FileNames[11] = FixedText("SAMPLE.GED", 12);
  }
  void TearDown() override {
    // The installed clock is a member of this fixture, so it is taken out here, before the members
    // are destroyed and the pointer would dangle.
    InstallClock(nullptr);
    testing::ResetAllState();
  }
  testing::ScopedCurrentDir cwd{ZODADA_RUN_DIR};
  testing::TempDir dir;
  testing::ScriptedUser user;
  FixedClock clock{DateTime{2026, 3, 14, 9, 26, 0}};
};

TEST_F(GedcomCheckTest, AGedcom55ReaderTakesTheStyleOneExport) {
  // Without the Perl module the one-liner prints nothing, so the result differs from "1" and the
  // test is skipped instead of failing.
  if (RunCommand("perl -MGedcom -e 'print 1' 2>/dev/null") != "1") GTEST_SKIP() << "libgedcom-perl is not installed";
  OpenFamilyFiles("READ");
  ASSERT_EQ(StatusFlag, -1);
  const int persons = PersonCount();
  CloseFamilyFiles();
  // Marks are indexed by person number, so the vector has one slot more than there are persons and
  // slot 0 stays unmarked.
  SelectionMarks.assign(static_cast<size_t>(persons) + 1, 1);
  SelectionMarks[0] = 0;
  SelectedCount = static_cast<int16_t>(persons);
  GedcomOptions = 1023 - 1;
  // Answers are queued in the order the export asks: the order of persons, the line style, then no
  // to mixed case.
  for (int key : {'1', '1', 'N'}) user.AnswerKey(key);
  user.AnswerModal(ModalResult{-1, 13, "", {"Kadrevo Kinship Works", "1 Main Street", "Springfield", "", "ZODADA", "",
                                           "The sample family", ""}});
  user.AnswerModal(ModalResult{-1, 0, std::string(1, '\0'), {}});
  user.AnswerKey(13);  // families from parent pairs, if any
  user.AnswerKey(13);  // written
  ExportSelectedPersons();
  const std::string file = dir.File("SAMPLE.GED");
  ASSERT_TRUE(fs::exists(file));

  const std::string script = std::string(ZODADA_SOURCE_DIR) + "/tests/utilities/check/validate_gedcom.pl";
  // Standard error is merged in so that Perl's own failures reach the parsing below and fail the
  // test.
  std::istringstream out(RunCommand("perl '" + script + "' '" + file + "' 2>&1"));
  std::map<std::string, int> counts;
  std::set<std::string> complaints;
  for (std::string line; std::getline(out, line);) {
    if (line.rfind("INDI ", 0) == 0 || line.rfind("FAM ", 0) == 0) {
      counts[line.substr(0, line.find(' '))] = std::stoi(line.substr(line.find(' ') + 1));
    } else if (line.rfind(file + ":", 0) == 0) {
      // Keeps only the text after the first ": ", so one complaint repeated at several places is
      // reported once.
      complaints.insert(line.substr(line.find(": ") + 2));
    } else if (!line.empty()) {
      ADD_FAILURE() << "the reader said: " << line;
    }
  }
  EXPECT_EQ(counts["INDI"], persons);
  EXPECT_EQ(counts["INDI"], GedcomIndiCount);
  EXPECT_EQ(counts["FAM"], GedcomFamCount);
  // Two counts of zero would also be equal, so this demands real families.
  EXPECT_GT(GedcomFamCount, 0);
  EXPECT_EQ(complaints, std::set<std::string>{});

  // Every pointer names a record of the file.
  std::istringstream lines(dir.Read("SAMPLE.GED"));
  std::set<std::string> records, pointers;
  for (std::string line; std::getline(lines, line);) {
    // For "0 @I1@ INDI" the closing @ is at 5, and 4 characters from position 2 give "@I1@". A
    // pointer line such as "1 HUSB @I1@" yields the same form, so the two sets compare directly.
    if (line.rfind("0 @", 0) == 0) records.insert(line.substr(2, line.find('@', 3) - 1));
    else if (const size_t at = line.find(" @"); at != std::string::npos)
      pointers.insert(line.substr(at + 1, line.find('@', at + 2) - at));
  }
  for (const std::string& p : pointers) EXPECT_TRUE(records.count(p)) << p;
  // With no pointers the loop above would pass without checking anything.
  EXPECT_FALSE(pointers.empty());
}

}  // namespace
}  // namespace zodada
