// The family file engine on made-up families: reading every person with every linked record
// (at 1,000, 4,000, 16,000 and 32,767 persons, to show the cost grows with the family), a plain
// sequential read of the same three files for comparison, one small operation (open, read one
// person, close) on the largest family, appending 32,767 persons to a new
// family in a batch, and a plain write of the name file that makes. The families are generated
// once, before the timed loops, under TMPDIR.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/family_setups.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;

// The family folder of `persons` persons, generated once per run.
const std::filesystem::path& FamilyFolder(int32_t persons) {
  static std::map<int32_t, std::filesystem::path> folders;
  auto found = folders.find(persons);
  if (found != folders.end()) return found->second;
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zodada-bench-family-" + std::to_string(persons));
  std::filesystem::create_directories(dir);
  synthetic::UseFamilyFolder(dir);
  synthetic::Options options;
  options.persons = persons;
  synthetic::GenerateFamily(options);
  if (!StatusFlag) std::fprintf(stderr, "could not generate the family in %s\n", dir.c_str());
  return folders[persons] = dir;
}

void BM_ReadWholeFamily(benchmark::State& state) {
  synthetic::UseFamilyFolder(FamilyFolder(static_cast<int32_t>(state.range(0))));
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
BENCHMARK(BM_ReadWholeFamily)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(kMaxPersons)->Unit(benchmark::kMillisecond);

// The same bytes read front to back in 64 KiB blocks with plain reads.
void BM_SequentialReadOfTheSameBytes(benchmark::State& state) {
  const std::filesystem::path& dir = FamilyFolder(static_cast<int32_t>(state.range(0)));
  std::vector<char> block(65536);
  int64_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int slot = 1; slot <= 3; ++slot) {
      std::string path = (dir / synthetic::kFamilyFileNames[slot]).string();
      std::FILE* f = std::fopen(path.c_str(), "rb");
      if (!f) {
        state.SkipWithError("the family file did not open");
        return;
      }
      while (size_t got = std::fread(block.data(), 1, block.size(), f)) {
        benchmark::DoNotOptimize(block.data());
        bytes += static_cast<int64_t>(got);
      }
      std::fclose(f);
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SequentialReadOfTheSameBytes)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(kMaxPersons)->Unit(benchmark::kMillisecond);

// One small operation on the 32,767-person family, as a form does it: the name file opened
// read-only on a channel, one person read, the channel closed (argument 0); or the three
// family files opened, one person read through the engine and the files closed (argument 1).
void BM_OneOperation(benchmark::State& state) {
  const std::filesystem::path& dir = FamilyFolder(kMaxPersons);
  synthetic::UseFamilyFolder(dir);
  const std::string path = (dir / synthetic::kFamilyFileNames[1]).string();
  const bool engine = state.range(0) == 1;
  for (auto _ : state) {
    if (engine) {
      OpenFamilyFiles("READQ");
      ReadPerson(16000);
      CloseFamilyFiles();
      benchmark::DoNotOptimize(Person.surname);
    } else {
      OpenChannel(1, path, ChannelMode::BinaryRead);
      benchmark::DoNotOptimize(ViewBytes(1, int64_t{16000} * kPersonSize + 1, kPersonSize).data());
      CloseChannel(1);
    }
  }
  if (!StatusFlag) state.SkipWithError("the family did not open");
}
BENCHMARK(BM_OneOperation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Appends 32,767 persons to an empty family: in one batch with a commit point every 1,000
// persons (argument 1000), or each write through to the file at once (argument 0).
void BM_AppendPersons(benchmark::State& state) {
  const int32_t commitEvery = static_cast<int32_t>(state.range(0));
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
    if (commitEvery > 0) BeginFamilyBatch();
    for (int32_t n = 1; n <= kMaxPersons; ++n) {
      AppendPerson();
      Person.surname = FixedText("Appended", 20);
      WritePerson();
      if (commitEvery > 0 && n % commitEvery == 0) CommitFamilyBatch();
    }
    if (commitEvery > 0) EndFamilyBatch();
    CloseFamilyFiles();
    if (PersonCount() != kMaxPersons) state.SkipWithError("not every person was appended");
  }
  state.counters["persons_per_s"] = benchmark::Counter(kMaxPersons, benchmark::Counter::kIsIterationInvariantRate);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AppendPersons)->Arg(1000)->Arg(0)->Unit(benchmark::kMillisecond);

// The name file that BM_AppendPersons makes (its header and 32,767 records), written in 64 KiB
// pieces with plain writes.
void BM_PlainWriteOfTheNameFile(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "zodada-bench-plain.NAM").string();
  std::string bytes(static_cast<size_t>(kMaxPersons + 1) * kPersonSize, ' ');
  for (int32_t n = 1; n <= kMaxPersons; ++n) {
    std::string rec = NewPersonBytes(ToRecordNumber(n, 1));
    bytes.replace(static_cast<size_t>(n) * kPersonSize, kPersonSize, rec);
  }
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    for (size_t at = 0; at < bytes.size(); at += 65536)
      std::fwrite(bytes.data() + at, 1, std::min<size_t>(65536, bytes.size() - at), f);
    std::fclose(f);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
  std::remove(path.c_str());
}
BENCHMARK(BM_PlainWriteOfTheNameFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
