// Building the name list over a full-size made-up family (32,767 persons): each sort order,
// and "ID Number" with every person's relationship text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/main_state.h"
#include "entry/name_list.h"
#include "core/report_definitions.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;

// Times NameList::Build over one generated family, which is created on the first call here and
// made current again before each benchmark run. The benchmark's two arguments pick the sort order
// and whether relationship data is filled in, and the globals for that data are set before the
// timed loop.
void UseFamily() {
  static const std::filesystem::path folder = synthetic::GenerateFullSizeFamily("zodada-bench-name-list");
  synthetic::UseFamilyFolder(folder);
}

void BM_BuildNameList(benchmark::State& state) {
  UseFamily();
  GenderLetters = {"", "M", "F"};
  const bool relations = state.range(1) != 0;
  // Set in both cases, because the global outlives a run and would otherwise carry over into the
  // next.
  BaseSet = relations ? kTrue : kFalse;
  RelationStyle = 1;
  if (relations) {
    // Slot 0 holds the number of texts and slots 1 to 34 the texts, so the two 34s must agree.
    ReportRelations = {"34"};
    for (int n = 1; n <= 34; ++n) ReportRelations.push_back(FixedText("00s00L" + std::to_string(n), 18));
    RelationCodes.assign(kMaxPersons + 1, 0);
    // Made-up codes that vary from person to person: person 7 gets 256 * 2 + 3 = 515. The largest
    // is 1027, well within int16_t.
    for (int n = 1; n <= kMaxPersons; ++n) RelationCodes[n] = static_cast<int16_t>(256 * (n % 5) + n % 4);
  }
  NameList list;
  list.ChooseSortOrder(static_cast<int>(state.range(0)));
  size_t entries = 0;
  for (auto _ : state) {
    list.Build();
    entries = list.entries().size();
    benchmark::DoNotOptimize(entries);
  }
  if (entries != static_cast<size_t>(kMaxPersons)) state.SkipWithError("not every person was listed");
  state.counters["persons"] = static_cast<double>(entries);
}
BENCHMARK(BM_BuildNameList)
    ->Args({kSortById, 0})
    ->Args({kSortLastFirst, 0})
    ->Args({kSortFirstLast, 0})
    ->Args({kSortById, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
