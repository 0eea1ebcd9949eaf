// The node file builder on the full-size made-up family: the descendant node work file of the
// person with the most descendants (every generation, columns placed between the children),
// beside a plain read of every person once for comparison. The family is generated, and that
// person found, once, outside the timed loops.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench_support.h"
#include "charts/node_work_builder.h"
#include "charts/node_work_file.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/family_setups.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;

// Answers every waiting question with the yes letter (replace the old file).
class AnswerYes : public BenchAnswers {
  char KeyFor(const std::string&) override { return 'Y'; }
};

AnswerYes answers;
int16_t widestRoot = 1;

// The person without parents who has the most descendants.
int16_t WidestRoot() {
  OpenFamilyFiles("READ");
  const int32_t count = PersonCount();
  std::vector<PersonRecord> people(static_cast<size_t>(count) + 1);
  for (int32_t n = 1; n <= count; ++n) {
    ReadPerson(static_cast<int16_t>(n));
    people[static_cast<size_t>(n)] = Person;
  }
  CloseFamilyFiles();
  int16_t best = 1;
  size_t most = 0;
  std::vector<int16_t> queue;
  for (int32_t root = 1; root <= count; ++root) {
    const PersonRecord& r = people[static_cast<size_t>(root)];
    if (r.father != 0 || r.mother != 0 || r.firstChild == 0) continue;
    queue.assign(1, static_cast<int16_t>(root));
    for (size_t at = 0; at < queue.size() && queue.size() <= static_cast<size_t>(count); ++at) {
      const int16_t p = queue[at];
      for (int16_t c = people[static_cast<size_t>(p)].firstChild; c > 0 && c <= count;) {
        queue.push_back(c);
        const PersonRecord& child = people[static_cast<size_t>(c)];
        c = child.father == p ? child.nextChildOfFather : child.nextChildOfMother;
      }
    }
    if (queue.size() > most) {
      most = queue.size();
      best = static_cast<int16_t>(root);
    }
  }
  return best;
}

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
  widestRoot = WidestRoot();
}

void BM_DescendantNodeFile(benchmark::State& state) {
  SetUp();
  NodeBuildRequest r;
  r.chartKind = 2;
  r.id1 = widestRoot;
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
