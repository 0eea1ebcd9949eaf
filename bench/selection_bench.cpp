// The relationship work file and the search over a full-size made-up family (32,767 persons):
// the relatives file of a person deep in the family against reading every person it holds
// once and writing its bytes plainly, and a surname search over everyone against reading every
// person once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"
#include "selection/search_rules.h"
#include "core/selection.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;

// A person of the last generation: many ancestor generations above, each with its trees.
constexpr int16_t kDeepPerson = kMaxPersons - 7;

void UseFamily() {
  static const std::filesystem::path folder = synthetic::GenerateFullSizeFamily("zodada-bench-selection");
  synthetic::UseFamilyFolder(folder);
  WorkPath = FamilyPath;
  FileNames[7] = FixedText("RELATIVE.WRK", 12);
  GenderLetters = {"", "M", "F"};
  OpenFamilyFiles("READ");
  CloseFamilyFiles();
}

std::string WorkFile() { return WorkPath + "RELATIVE.WRK"; }

void Build() {
  std::remove(WorkFile().c_str());
  WorkHeader = RelWorkHeader{};
  WorkHeader.ancestorMaxGL = 53;
  WorkHeader.descendantMaxGL = 99;
  WorkHeader.options = 2;  // Family order, all lines, no adoptions
  RWRKBuild(3, kDeepPerson);
}

// The persons the relatives file holds, each once.
std::set<int16_t> PersonsOfTheFile() {
  std::set<int16_t> persons;
  OpenRelationshipWorkFile("READ", 3);
  int16_t result = 0;
  int32_t position = 0;
  ReadRelationshipWorkRecord("BASE", result, position);
  while (result >= 1 && result <= 4) {
    persons.insert(static_cast<int16_t>(std::abs(WorkRec.person)));
    ReadRelationshipWorkRecord("WRKREC", result, position);
  }
  CloseFamilyFiles();
  return persons;
}

void BM_RelativesFile(benchmark::State& state) {
  UseFamily();
  for (auto _ : state) {
    Build();
    if (StatusFlag != kTrue) state.SkipWithError("the build failed");
  }
  state.counters["records"] = static_cast<double>(WorkHeader.records);
  state.counters["persons"] = static_cast<double>(WorkHeader.persons);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(WorkFile()));
}
BENCHMARK(BM_RelativesFile)->Unit(benchmark::kMillisecond);

// The floor of the build: every person of the file read once and the file's bytes written
// one record at a time, front to back.
void BM_RelativesFileFloor(benchmark::State& state) {
  UseFamily();
  Build();
  const std::set<int16_t> persons = PersonsOfTheFile();
  const std::string bytes = [] {
    std::FILE* f = std::fopen(WorkFile().c_str(), "rb");
    std::string b(std::filesystem::file_size(WorkFile()), '\0');
    if (f) {
      size_t got = std::fread(b.data(), 1, b.size(), f);
      b.resize(got);
      std::fclose(f);
    }
    return b;
  }();
  const size_t record = bytes.size() / static_cast<size_t>(std::max(1, WorkHeader.records));
  const std::string scratch = WorkPath + "PLAIN.WRK";
  for (auto _ : state) {
    OpenFamilyFiles("READ");
    for (int16_t n : persons) ReadPerson(n);
    std::remove(scratch.c_str());
    OpenChannel(kWorkChannel, scratch, ChannelMode::Binary);
    for (size_t at = 0; at < bytes.size(); at += record)
      PutBytes(kWorkChannel, static_cast<int64_t>(at) + 1, std::string_view(bytes).substr(at, record));
    CloseFamilyFiles();
    CloseChannel(kWorkChannel);
  }
  state.counters["persons"] = static_cast<double>(persons.size());
}
BENCHMARK(BM_RelativesFileFloor)->Unit(benchmark::kMillisecond);

void BM_SurnameSearch(benchmark::State& state) {
  UseFamily();
  SearchRules rules;
  rules.rule[1].surname = FixedText("Corvane", 20);
  rules.masks[1] = CriteriaMask(rules.rule[1]);
  rules.ruleCount = 1;
  for (auto _ : state) {
    state.PauseTiming();
    BuildSelection(0);
    state.ResumeTiming();
    SelectSET("AppRule", rules);
    CloseFamilyFiles();
  }
  state.counters["found"] = static_cast<double>(SelectedCount);
}
BENCHMARK(BM_SurnameSearch)->Unit(benchmark::kMillisecond);

void BM_ReadEveryPerson(benchmark::State& state) {
  UseFamily();
  for (auto _ : state) {
    OpenFamilyFiles("READ");
    const int32_t count = PersonCount();
    for (int32_t n = 1; n <= count; ++n) ReadPerson(ToStoredRecord(n));
    CloseFamilyFiles();
  }
}
BENCHMARK(BM_ReadEveryPerson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
