// The relationship calculator over a full-size made-up family (32,767 persons): person 1's
// ancestor set built and the search from person 2 run to its end, against reading every person
// once. Two pairs: the two persons of the generated family with the most ancestors, and the
// same family relinked as one pedigree of 15 generations (person n's parents 2n and 2n + 1),
// where persons 32766 and 32767 are the children of persons 2 and 3: their two sets together
// hold every person of the file and share none, so the search runs through half the file to
// find nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/family_file.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "entry/relationship_calculator.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;

std::filesystem::path Generated() {
  static const std::filesystem::path folder = synthetic::GenerateFullSizeFamily("zodada-bench-relationship");
  return folder;
}

// A copy of the generated family whose parent links form one pedigree.
std::filesystem::path Pedigree() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path from = Generated();
    const std::filesystem::path to = std::filesystem::temp_directory_path() / "zodada-bench-pedigree";
    std::filesystem::create_directories(to);
    for (int slot = 1; slot <= 3; ++slot)
      std::filesystem::copy_file(from / synthetic::kFamilyFileNames[slot], to / synthetic::kFamilyFileNames[slot],
                                 std::filesystem::copy_options::overwrite_existing);
    synthetic::UseFamilyFolder(to);
    OpenFamilyFiles("WRITE");
    const int32_t count = PersonCount();
    for (int32_t n = 1; n <= count; ++n) {
      ReadPerson(static_cast<int16_t>(n));
      const int32_t father = n <= count - 2 && 2 * n <= count - 2 ? 2 * n : 0;
      Person.father = static_cast<int16_t>(n == count - 1 ? 2 : n == count ? 3 : father);
      Person.mother = static_cast<int16_t>(n <= count - 2 && 2 * n + 1 <= count - 2 ? 2 * n + 1 : 0);
      WritePerson();
    }
    CloseFamilyFiles();
    return to;
  }();
  return folder;
}

void Open(const std::filesystem::path& folder) {
  synthetic::UseFamilyFolder(folder);
  if (!RunState.familyFilesOpen) OpenFamilyFiles("READ");
}

// The ancestor count of every person, from the parent links read once.
std::vector<int32_t> AncestorCounts() {
  const int32_t count = PersonCount();
  std::vector<int16_t> father(count + 1), mother(count + 1);
  for (int32_t n = 1; n <= count; ++n) {
    ReadPerson(static_cast<int16_t>(n));
    father[n] = Person.father;
    mother[n] = Person.mother;
  }
  std::vector<int32_t> counts(count + 1, 0), seen(count + 1, 0);
  for (int32_t n = 1; n <= count; ++n) {
    std::deque<int32_t> queue{n};
    seen[n] = n;
    while (!queue.empty()) {
      const int32_t p = queue.front();
      queue.pop_front();
      ++counts[n];
      for (int32_t parent : {static_cast<int32_t>(father[p]), static_cast<int32_t>(mother[p])})
        if (parent >= 1 && parent <= count && seen[parent] != n) {
          seen[parent] = n;
          queue.push_back(parent);
        }
    }
  }
  return counts;
}

// The two persons of the generated family with the most ancestors.
std::pair<int16_t, int16_t> WidestPair() {
  static const std::pair<int16_t, int16_t> pair = [] {
    Open(Generated());
    std::vector<int32_t> counts = AncestorCounts();
    std::vector<int32_t> order(counts.size() - 1);
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int32_t>(i + 1);
    std::partial_sort(order.begin(), order.begin() + 2, order.end(),
                      [&counts](int32_t a, int32_t b) { return counts[a] > counts[b]; });
    return std::make_pair(static_cast<int16_t>(order[0]), static_cast<int16_t>(order[1]));
  }();
  return pair;
}

void BM_ReadEveryPerson(benchmark::State& state) {
  Open(state.range(0) == 0 ? Generated() : Pedigree());
  const int32_t count = PersonCount();
  for (auto _ : state) {
    for (int32_t n = 1; n <= count; ++n) {
      ReadPerson(static_cast<int16_t>(n));
      benchmark::DoNotOptimize(Person.father);
    }
  }
  state.counters["persons"] = count;
  CloseFamilyFiles();
}
BENCHMARK(BM_ReadEveryPerson)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SetAndSearchToTheEnd(benchmark::State& state) {
  const bool pedigree = state.range(0) != 0;
  const std::pair<int16_t, int16_t> persons = pedigree ? std::pair<int16_t, int16_t>{32766, 32767} : WidestPair();
  Open(pedigree ? Pedigree() : Generated());
  size_t ancestors = 0, results = 0;
  for (auto _ : state) {
    RelationshipCalculator calc;
    calc.RelCALC(persons.first);
    calc.ChoosePerson(1, std::to_string(persons.second));
    calc.CalcREL("LAST");
    ancestors = calc.ancestors().size();
    results = calc.results().size();
    if (!calc.exhausted()) state.SkipWithError("the search did not run to its end");
  }
  state.counters["set"] = static_cast<double>(ancestors);
  state.counters["results"] = static_cast<double>(results);
  CloseFamilyFiles();
}
BENCHMARK(BM_SetAndSearchToTheEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
