// The index build run: the external sort under budgets from one segment to one key per
// segment gives the order of an in-memory sort; Esc, failed claims, a full or missing work
// folder and a lost work file write no index.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "selection/index_build.h"
#include "core/index_file.h"
#include "core/index_keys.h"
#include "core/sort_progress.h"
#include "support/family_fixture.h"
#include "support/file_size_limit.h"
#include "support/shipped_data.h"

namespace zodada {
namespace {

constexpr std::array<int16_t, 10> kDefaultFields = {0, 0x010A, 0x020F, 0x0304, 4, 4, 12, 12, 1, 0x0402};
constexpr int kDefaultKeyLength = 31;

// One refresh of the progress panel: the phase, the Esc polls so far in this run, persons read.
struct Refresh {
  int16_t phase;
  int polls;
  int read;
};

class IndexBuildTest : public testing::FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    testing::LoadShippedTablesAndMessages(std::string(ZODADA_RUN_DIR) + "/");
    YesNoLetters = {"", "Y", "N"};
    GenderLetters = {"", "M", "F"};
    Config.dateFormat = "0";
    FileNames[4] = FixedText("FAMILY.NDX", 12);
    work = dir.path().string() + "/work/";
    std::filesystem::create_directory(work);
    WorkPath = work;
    CreateFamily();
  }
  void TearDown() override {
    SortPanel = SortPanelHooks{};
    WorkPath.clear();
    FamilyFileTest::TearDown();
  }

  // n persons whose surnames, given names and birth dates repeat in different cycles, so that
  // every field decides somewhere and many persons share a surname.
  void MakePersons(int n) {
    OpenForWriting();
    const char* names[] = {"Smith", "Brown", "", "Olsen", "Abbot", "Zeller", "brown"};
    const char* given[] = {"Anna", "Carl", "", "Eva", "Bo"};
    for (int i = 0; i < n; ++i) {
      const int16_t year = static_cast<int16_t>(i % 5 == 0 ? 0 : 1800 + (i * 37) % 150);
      const int16_t m = AddPerson(names[i % 7], year, static_cast<int16_t>(year ? 101 + (i % 12) * 100 : 0));
      ReadPerson(m);
      Person.givenNames = FixedText(given[(i / 3) % 5], 30);
      WritePerson();
    }
    CloseFamilyFiles();
  }

  // The order of the persons by their keys, sorted in memory.
  std::vector<int16_t> ExpectedOrder() {
    SortFieldTable = kDefaultFields;
    RunState.indexOptions = 0;
    PrepareIndexKeys();
    OpenFamilyFiles("READ");
    EXPECT_EQ(StatusFlag, kTrue);
    std::vector<std::pair<std::string, int16_t>> keys;
    for (int16_t m = 1; m <= PersonCount(); ++m) keys.emplace_back(BuildIndexKey(m), m);
    CloseFamilyFiles();
    std::sort(keys.begin(), keys.end());
    std::vector<int16_t> order;
    for (auto& k : keys) order.push_back(k.second);
    return order;
  }

  // Runs the build with the default fields and a budget that gives M keys of 31 bytes.
  void Build(int segmentSize, bool stats = false) {
    IndexSortLimits.memoryBytes = segmentSize * (kDefaultKeyLength + 10);
    SortFieldTable = kDefaultFields;
    RunState.indexOptions = 0;
    RunState.indexStatistics = stats ? kTrue : kFalse;
    start = user.polls();
    BuildIndexFile();
  }

  std::vector<int16_t> StoredOrder() {
    const std::string bytes = dir.Read("FAMILY.NDX");
    std::vector<int16_t> order;
    for (size_t at = kIndexHeaderSize + 2 * 4; at + 1 < bytes.size(); at += 2)
      order.push_back(static_cast<int16_t>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8)));
    return order;
  }
  bool IndexExists() const { return std::filesystem::exists(dir.File("FAMILY.NDX")); }
  bool WorkFileExists() const { return std::filesystem::exists(work + "$ORTWORK"); }
  bool Shown(const std::string& id) const {
    const std::vector<std::string> ids = ShownIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  testing::ScopedCurrentDir cwd{ZODADA_RUN_DIR};
  std::string work;
  int start = 0;
};

TEST_F(IndexBuildTest, EveryBudgetGivesTheOrderOfAnInMemorySort) {
  MakePersons(40);
  const std::vector<int16_t> expected = ExpectedOrder();
  struct Case {
    const char* what;
    int segmentSize;
    bool workFile;
  };
  const Case cases[] = {
      {"M = N: one segment, no work file, no merge", 100000, false},
      {"N a multiple of M: segment 0 empty", 10, true},
      {"R > 0 with S = 1", 30, true},
      {"S >= 3", 12, true},
      {"M = 1", 1, true},
  };
  std::string first;
  for (const Case& c : cases) {
    std::filesystem::remove(dir.File("FAMILY.NDX"));
    int64_t workSize = -1;
    SortPanel.refresh = [this, &workSize] {
      if (WorkFileExists()) workSize = static_cast<int64_t>(std::filesystem::file_size(work + "$ORTWORK"));
    };
    Build(c.segmentSize, true);
    ASSERT_EQ(StatusFlag, kTrue) << c.what;
    EXPECT_EQ(StoredOrder(), expected) << c.what;
    EXPECT_EQ(workSize, c.workFile ? (40 - std::min(40, c.segmentSize)) * kDefaultKeyLength : -1) << c.what;
    EXPECT_FALSE(WorkFileExists()) << c.what;
    EXPECT_TRUE(Shown("INDXM003")) << c.what;
    EXPECT_EQ(RunState.indexStatistics, 0) << "the run turns the statistics off";
    if (first.empty()) first = dir.Read("FAMILY.NDX");
    EXPECT_EQ(dir.Read("FAMILY.NDX"), first) << c.what;
  }
}

TEST_F(IndexBuildTest, EscInTheKeyLoopTheSortOrTheMergeWritesNoIndex) {
  MakePersons(300);
  std::vector<Refresh> refreshes;
  SortPanel.refresh = [this, &refreshes] {
    refreshes.push_back({SortPhase, user.polls() - start, static_cast<int>(SortTimers[kCountRead])});
  };
  Build(100, true);
  ASSERT_EQ(StatusFlag, kTrue);
  const std::string old = dir.Read("FAMILY.NDX");
  SortPanel.refresh = nullptr;
  // The poll after a refresh in the key loop (after person 100, before 101), in the first
  // segment sort, and in the merge.
  int keyLoop = -1, sort = -1, merge = -1;
  for (const Refresh& r : refreshes) {
    if (r.phase == kPhaseIn && r.read == 100) keyLoop = r.polls;
    if (r.phase == kPhaseSort && sort < 0) sort = r.polls;
    if (r.phase == kPhaseMerge && merge < 0 && r.polls > 0) merge = r.polls;
  }
  ASSERT_GT(keyLoop, 0);
  ASSERT_GT(sort, 0);
  ASSERT_GT(merge, sort);
  for (int at : {keyLoop, sort, merge}) {
    const size_t before = ShownIds().size();
    user.EscAfterPolls(at + 1);
    Build(100);
    EXPECT_EQ(StatusFlag, kFalse) << at;
    const std::vector<std::string> ids = ShownIds();
    EXPECT_EQ(ids.size(), before) << "nothing is said after Esc at poll " << at << ": " << ids.back();
    EXPECT_EQ(dir.Read("FAMILY.NDX"), old) << at;
    EXPECT_FALSE(WorkFileExists()) << at;
    EXPECT_EQ(RunState.familyFilesOpen, 0);
  }
}

TEST_F(IndexBuildTest, AClaimThatFailsRetriesWithThirtyKeysFewer) {
  MakePersons(300);
  const std::vector<int16_t> expected = ExpectedOrder();
  IndexSortLimits.keyClaimLimit = 80;
  int segmentSize = 0;
  SortPanel.refresh = [&segmentSize] { segmentSize = SegmentSize; };
  Build(100, true);
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(segmentSize, 80 - 30);
  EXPECT_EQ(StoredOrder(), expected);

  // Fewer than 31 keys fit: one key per segment still sorts.
  std::filesystem::remove(dir.File("FAMILY.NDX"));
  IndexSortLimits.keyClaimLimit = 5;
  Build(100, true);
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(segmentSize, 1);
  EXPECT_EQ(StoredOrder(), expected);

  // Not even one key.
  std::filesystem::remove(dir.File("FAMILY.NDX"));
  IndexSortLimits.keyClaimLimit = 0;
  user.AnswerKey(kKeyEnter);
  Build(100);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(ShownIds().back(), "INDXM007");
  EXPECT_FALSE(IndexExists());
  EXPECT_FALSE(WorkFileExists());
}

TEST_F(IndexBuildTest, AWorkFolderThatCannotHoldTheWorkFile) {
  MakePersons(40);
  const std::vector<int16_t> expected = ExpectedOrder();
  {
    // A full disk: the claim of (40 - 10) * 31 bytes fails; Esc at the folder question ends the run.
    testing::FileSizeLimit full(500);
    user.AnswerKey(kKeyEnter);  // INDXM008
    user.AnswerKey(kKeyEsc);    // INDXM004
    Build(10);
  }
  EXPECT_EQ(StatusFlag, kFalse);
  std::vector<std::string> ids = ShownIds();
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids[ids.size() - 2], "INDXM008");
  EXPECT_EQ(ids.back(), "INDXM004");
  EXPECT_FALSE(IndexExists());
  EXPECT_FALSE(WorkFileExists());

  // Another folder, chosen in the path chooser, serves this run only.
  const std::string other = dir.path().string() + "/other/";
  std::filesystem::create_directory(other);
  FailNthWrite(1);
  user.AnswerKey(kKeyEnter);
  user.AnswerKey(kKeyEnter);
  ModalResult chosen;
  chosen.status = kTrue;
  chosen.key = 0;
  user.AnswerModal(chosen);
  Build(10);
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(StoredOrder(), expected);
  EXPECT_EQ(WorkPath, work);

  // A work folder that does not exist.
  std::filesystem::remove(dir.File("FAMILY.NDX"));
  WorkPath = dir.path().string() + "/missing/";
  user.AnswerKey(kKeyEnter);
  user.AnswerKey(kKeyEsc);
  Build(10);
  EXPECT_EQ(StatusFlag, kFalse);
  ids = ShownIds();
  EXPECT_EQ(ids[ids.size() - 2], "XXXXM004");
  EXPECT_EQ(ids.back(), "INDXM004");
  EXPECT_FALSE(IndexExists());
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(IndexBuildTest, ALostWorkFileOrNoPersonsWriteNoIndex) {
  MakePersons(40);
  Build(100000);
  ASSERT_EQ(StatusFlag, kTrue);
  const std::string old = dir.Read("FAMILY.NDX");
  // The work file is lost after the spill: the merge cannot read its keys back.
  SortPanel.refresh = [] {
    if (SortPhase == kPhaseMerge) CloseChannel(kSortWorkChannel);
  };
  user.AnswerKey(kKeyEnter);
  Build(10, true);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(ShownIds().back(), "XXXXM071");
  EXPECT_EQ(dir.Read("FAMILY.NDX"), old);
  EXPECT_FALSE(WorkFileExists());
  SortPanel.refresh = nullptr;

  // An empty family file.
  for (int slot = 1; slot <= 3; ++slot) std::filesystem::remove(Path(slot));
  std::filesystem::remove(dir.File("FAMILY.NDX"));
  CreateFamily();
  user.AnswerKey(kKeyEnter);
  Build(10);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(ShownIds().back(), "INDXM001");
  EXPECT_FALSE(IndexExists());
}

TEST_F(IndexBuildTest, ThePanelShowsTheRunsSizesAndEveryPhaseTime) {
  MakePersons(300);
  std::vector<bool> shown;
  SortPanel.show = [&shown](bool on) { shown.push_back(on); };
  std::array<std::string, 18> last;
  SortPanel.refresh = [&last] { last = SortPanelValues; };
  Build(100, true);
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
  EXPECT_EQ(last[0], "300");
  EXPECT_EQ(last[1], std::to_string(300 * 31));
  EXPECT_EQ(last[2], std::to_string(100 * 31));
  EXPECT_EQ(last[3], std::to_string(200 * 31));
  EXPECT_EQ(last[4], "3");
  EXPECT_EQ(last[5], "100");
  EXPECT_EQ(last[6], "0");
  EXPECT_EQ(last[8], "300");                  // persons read
  EXPECT_EQ(last[9], std::to_string(2 * 200));  // keys written and read back
  EXPECT_EQ(last[10], "300");                 // index entries written
  for (int box = 11; box <= 15; ++box) EXPECT_NE(last[static_cast<size_t>(box)].find('.'), std::string::npos) << box;
  // With the switch off no panel is shown.
  shown.clear();
  std::filesystem::remove(dir.File("FAMILY.NDX"));
  Build(100, false);
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace zodada
