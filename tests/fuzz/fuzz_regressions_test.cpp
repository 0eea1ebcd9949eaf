// Every input a fuzz target found a fault with is kept in fuzz/regressions/<target>/ and
// replayed here through the target's harness, under the sanitizers of `make test`; a few small
// inputs of each harness are replayed with them, so the harnesses themselves stay sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "fuzz/fuzz_support.h"
#include "support/reset_state.h"

namespace zodada::fuzz {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the harness of target `target` over `bytes`.
void Replay(const std::string& target, const std::string& bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (target == "family_file") FuzzFamilyFile(data, bytes.size());
  else if (target == "work_files") FuzzWorkFile(data, bytes.size());
  else if (target == "startup") FuzzStartUp(ZODADA_RUN_DIR, data, bytes.size());
  else if (target == "gedcom_import") FuzzGedcomImport(ZODADA_RUN_DIR, data, bytes.size());
  else if (target == "validation") FuzzValidation(ZODADA_RUN_DIR, data, bytes.size());
  else if (target == "report_charts") FuzzReportsCharts(ZODADA_RUN_DIR, data, bytes.size());
  else ADD_FAILURE() << "no fuzz target " << target;
  testing::ResetAllState();
}

class FuzzRegressions : public ::testing::Test {
 protected:
  void TearDown() override {
    testing::ResetAllState();
    fs::remove_all(ScratchDir());
  }
};

// The relationship reports and the horizontal box charts over the sound files of the sample
// family, on every page of the harness's table: each run ends cleanly under the sanitizers.
TEST_F(FuzzRegressions, SoundFilesRunOnEveryPrinterPage) {
  const auto seeds = ReportChartSeeds(ZODADA_RUN_DIR);
  for (size_t page = 0; page < FuzzPageCount(); ++page) {
    for (const auto& [name, bytes] : seeds) {
      SCOPED_TRACE(name + " on page " + std::to_string(page));
      FuzzReportsChartsOnPage(ZODADA_RUN_DIR, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), page);
    }
  }
}

TEST_F(FuzzRegressions, EveryKeptInputRunsCleanly) {
  const fs::path kept = fs::path(ZODADA_FUZZ_DIR) / "regressions";
  int replayed = 0;
  if (fs::exists(kept)) {
    for (const fs::directory_entry& target : fs::directory_iterator(kept)) {
      if (!target.is_directory()) continue;
      for (const fs::directory_entry& input : fs::directory_iterator(target.path())) {
        SCOPED_TRACE(input.path().string());
        Replay(target.path().filename().string(), Read(input.path()));
        ++replayed;
      }
    }
  }
  RecordProperty("replayed", replayed);
}

TEST_F(FuzzRegressions, SmallInputsOfEveryHarnessRunCleanly) {
  const std::string sample = std::string(ZODADA_RUN_DIR) + "/SAMPLE/SAMPLE.";
  const std::string name = Read(sample + "NAM"), address = Read(sample + "ADR"), misc = Read(sample + "OTH");
  auto family = [&](char mode, size_t cut) {
    std::string seed{static_cast<char>(name.size() & 255), static_cast<char>(name.size() >> 8),
                     static_cast<char>(address.size() & 255), static_cast<char>(address.size() >> 8), mode};
    std::string all = seed + name + address + misc;
    return all.substr(0, all.size() - cut);
  };
  for (char mode = 0; mode < 6; ++mode) {
    Replay("family_file", family(mode, 0));
    Replay("family_file", family(mode, 77));
  }
  Replay("family_file", "");
  Replay("work_files", std::string(1, '\0'));
  Replay("work_files", std::string("\1X\1", 3));
  Replay("work_files", std::string(40, '\2'));
  Replay("gedcom_import", std::string(1, '\0') + "0 HEAD\n0 @I1@ INDI\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n0 TRLR\n");
  Replay("gedcom_import", std::string(1, '\3') + "0HD\r\n0@1@IN\r\n0TR\r\n");
  Replay("validation", "");
  Replay("validation", std::string("\0\1\0\0X\2\0\0\0\0", 10));
  for (const auto& [name, seed] : ReportChartSeeds(ZODADA_RUN_DIR)) {
    SCOPED_TRACE(name);
    Replay("report_charts", seed);
    Replay("report_charts", seed.substr(0, seed.size() / 2));
  }
  Replay("startup", "");
  for (size_t i = 0; i < std::size(kStartUpFiles); ++i) {
    const std::string shipped = std::string(1, static_cast<char>(i)) + Read(fs::path(ZODADA_RUN_DIR) / kStartUpFiles[i]);
    Replay("startup", shipped);
    Replay("startup", shipped.substr(0, shipped.size() / 2));
  }
}

}  // namespace
}  // namespace zodada::fuzz
