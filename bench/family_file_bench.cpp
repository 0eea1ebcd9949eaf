// The family file engine on a full-size made-up family (32,767 persons): reading every person
// with every linked record, appending 32,767 persons to a new family, and, for comparison, a
// plain sequential read of the same three files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/channels.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;

// The family folder, generated once per run.
const std::filesystem::path& FamilyFolder() {
  static const std::filesystem::path folder = synthetic::GenerateFullSizeFamily("zodada-bench-family");
  return folder;
}

void BM_ReadWholeFamily(benchmark::State& state) {
  synthetic::UseFamilyFolder(FamilyFolder());
  synthetic::Counts counts;
  for (auto _ : state) {
    OpenFamilyFiles("READQ");
    if (!StatusFlag) {
      state.SkipWithError("the family did not open");
      return;
    }
    counts = synthetic::ReadWholeFamily();
    CloseFamilyFiles();
    benchmark::DoNotOptimize(counts);
  }
  int64_t records = counts.persons + counts.marriages + counts.children + counts.events + counts.notes +
                    counts.addresses + counts.places + counts.others;
  state.counters["records"] = static_cast<double>(records);
  state.counters["records_per_s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadWholeFamily)->Unit(benchmark::kMillisecond);

void BM_AppendPersons(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "zodada-bench-append";
  std::filesystem::create_directories(dir);
  for (auto _ : state) {
    state.PauseTiming();
    synthetic::UseFamilyFolder(dir);
    synthetic::Options empty;
    empty.persons = 0;
    synthetic::GenerateFamily(empty);
    OpenFamilyFiles("WRITEQ");
    state.ResumeTiming();
    for (int32_t n = 0; n < kMaxPersons; ++n) {
      AppendPerson();
      Person.surname = FixedText("Appended", 20);
      WritePerson();
    }
    CloseFamilyFiles();
    if (PersonCount() != kMaxPersons) state.SkipWithError("not every person was appended");
  }
  state.counters["persons_per_s"] = benchmark::Counter(kMaxPersons, benchmark::Counter::kIsIterationInvariantRate);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AppendPersons)->Unit(benchmark::kMillisecond);

// The same bytes read front to back in 64 KiB blocks, through the same channel table.
void BM_SequentialReadOfTheSameBytes(benchmark::State& state) {
  const std::filesystem::path& dir = FamilyFolder();
  int64_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int slot = 1; slot <= 3; ++slot) {
      std::string path = (dir / synthetic::kFamilyFileNames[slot]).string();
      OpenChannel(1, path, ChannelMode::BinaryRead);
      int64_t length = ChannelLength(1);
      for (int64_t pos = 1; pos <= length; pos += 65536) {
        std::string block = GetBytes(1, pos, static_cast<size_t>(std::min<int64_t>(65536, length - pos + 1)));
        benchmark::DoNotOptimize(block.data());
        bytes += static_cast<int64_t>(block.size());
      }
      CloseChannel(1);
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SequentialReadOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
