// The node file builder on the full-size made-up family: the descendant node work file of its
// first person (every generation, columns placed between the children), beside a plain read of
// every person once for comparison. The family is generated once, outside the timed loops.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "charts/node_work_builder.h"
#include "charts/node_work_file.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;

// Answers every waiting question with the yes letter (replace the old file).
class AnswerYes : public UserSeam {
 public:
  void ShowMessageWindow(const std::string&, bool waits) override {
    if (!waits) return;
    AnswerText = "Y";
    AnswerKey = 'Y';
  }
  void CloseMessageWindow() override {}
  void ShowPlainBox(const std::string&) override {}
  void OpenDocument(const std::string&) override {}
  ModalResult RunModal(const ModalRequest&) override { return {}; }
};

AnswerYes answers;

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  InstallUser(&answers);
  static const std::filesystem::path folder = synthetic::GenerateFullSizeFamily("zodada-bench-hbox");
  synthetic::UseFamilyFolder(folder);
  WorkPath = ReportPath = StartDir = FamilyPath;
  FileNames[8] = FixedText("NODEWORK.WRK", 12);
  YesNoLetters = {"", "Y", "N", "X", "A"};
  GenderLetters = {"", "M", "F"};
}

void BM_DescendantNodeFile(benchmark::State& state) {
  SetUp();
  NodeBuildRequest r;
  r.chartKind = 2;
  r.id1 = 1;
  r.maxGL = 99;
  r.align = 3;
  r.changes = 7;
  for (auto _ : state) {
    NodeWorkBuild(r);
    if (StatusFlag != kTrue) {
      state.SkipWithError("the node work file was not built");
      return;
    }
  }
  state.counters["nodes"] = NodeCount();
  state.counters["levels"] = NodeHeader.highLevel;
}
BENCHMARK(BM_DescendantNodeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadEveryPerson(benchmark::State& state) {
  SetUp();
  for (auto _ : state) {
    OpenFamilyFiles("READ");
    const int32_t count = PersonCount();
    for (int32_t n = 1; n <= count; ++n) {
      ReadPerson(static_cast<int16_t>(n));
      benchmark::DoNotOptimize(Person.firstChild);
    }
    CloseFamilyFiles();
  }
  OpenFamilyFiles("READ");
  state.counters["persons"] = PersonCount();
  CloseFamilyFiles();
}
BENCHMARK(BM_ReadEveryPerson)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
