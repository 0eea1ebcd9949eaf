// The index build over a full-size made-up family (32,767 persons) with the default fields
// (Surname, Given Name, Birth Date, 31-byte keys): the external sort at the default budget
// (segments, the work file and the merge) beside std::sort of the same keys in memory, and the
// whole build beside reading every person once with VitalEventsText.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "selection/index_build.h"
#include "core/index_file.h"
#include "core/index_keys.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;

// Everything here works on one shared family that UseFamily generates on its first call and makes
// current again on each call, so each benchmark starts with it. The two sorting benchmarks take
// keys prepared there, which keeps person reads and key building out of their times. The index
// build and the person read go through the family files instead. Paths, sort fields and status
// pass through globals, so these must be set before the call that needs them.
constexpr std::array<int16_t, 10> kDefaultFields = {0, 0x010A, 0x020F, 0x0304, 4, 4, 12, 12, 1, 0x0402};

// The generated family, current, with its keys built once.
struct Family {
  std::filesystem::path folder;
  // Slot 0 stays empty so that a person number is its own index.
  std::vector<std::string> keys;  // by person number
  int32_t persons = 0;
};

Family& UseFamily() {
  static Family family = [] {
    Family f;
    f.folder = synthetic::GenerateFullSizeFamily("zodada-bench-index");
    GenderLetters = {"", "M", "F"};
    YesNoLetters = {"", "Y", "N"};
    Config.dateFormat = "0";
    FileNames[4] = FixedText("FAMILY.NDX", 12);
    SortFieldTable = kDefaultFields;
    RunState.indexOptions = 0;
    PrepareIndexKeys();
    OpenFamilyFiles("READ");
    f.persons = PersonCount();
    f.keys.assign(static_cast<size_t>(f.persons) + 1, std::string());
    // The counter is wider than the person number on purpose: the last person, 32767, is the
    // largest int16_t, so a counter of that type could never pass it to end the loop.
    for (int32_t m = 1; m <= f.persons; ++m) f.keys[static_cast<size_t>(m)] = BuildIndexKey(static_cast<int16_t>(m));
    CloseFamilyFiles();
    return f;
  }();
  synthetic::UseFamilyFolder(family.folder);
  // The closing slash matters, because file names are appended to WorkPath as plain text.
  WorkPath = family.folder.string() + "/";
  FileNames[4] = FixedText("FAMILY.NDX", 12);
  return family;
}

void BM_ExternalSort(benchmark::State& state) {
  Family& f = UseFamily();
  // The first person's key stands for all of them: the sort is given one length, so the keys must
  // be equally long.
  KeyLength = static_cast<int32_t>(f.keys[1].size());
  for (auto _ : state) {
    // The callback returns a copy of a prepared key, so each request costs a string copy but no
    // file read.
    const bool ok = SortPersonKeys(f.persons, [&f](int16_t m) { return f.keys[static_cast<size_t>(m)]; });
    // Clean-up and closing are part of the timed pass and run even when the sort has failed; the
    // result is looked at afterwards.
    SortIndexKeys("CLEANUP");
    CloseChannel(kSortWorkChannel);
    if (!ok) state.SkipWithError("the sort stopped");
    benchmark::DoNotOptimize(IndexOrder.data());
  }
  std::filesystem::remove(WorkPath + kSortWorkName);
  state.counters["M"] = SegmentSize;
  // Integer division plus one counts the part-filled last segment: with segments of 1,000 keys,
  // 32,767 persons would give 32 + 1 = 33.
  state.counters["segments"] = f.persons / SegmentSize + 1;
  state.counters["L"] = KeyLength;
}
BENCHMARK(BM_ExternalSort)->Unit(benchmark::kMillisecond);

void BM_StdSortInMemory(benchmark::State& state) {
  Family& f = UseFamily();
  const size_t L = f.keys[1].size();
  std::string flat;
  // With the keys end to end, person m's key starts at (m - 1) * L; for 31-byte keys person 3
  // starts at byte 62.
  for (int32_t m = 1; m <= f.persons; ++m) flat += f.keys[static_cast<size_t>(m)];
  std::vector<int16_t> order(static_cast<size_t>(f.persons));
  for (auto _ : state) {
    // Refilled in each pass, or later passes would sort an order that is already sorted.
    for (int32_t m = 1; m <= f.persons; ++m) order[static_cast<size_t>(m - 1)] = static_cast<int16_t>(m);
    std::sort(order.begin(), order.end(), [&](int16_t a, int16_t b) {
      return std::memcmp(flat.data() + (a - 1) * L, flat.data() + (b - 1) * L, L) < 0;
    });
    benchmark::DoNotOptimize(order.data());
  }
}
BENCHMARK(BM_StdSortInMemory)->Unit(benchmark::kMillisecond);

void BM_BuildIndexFile(benchmark::State& state) {
  UseFamily();
  for (auto _ : state) {
    // Each pass starts without an index file from the one before.
    std::filesystem::remove(FamilyPath + "FAMILY.NDX");
    SortFieldTable = kDefaultFields;
    RunState.indexOptions = 0;
    BuildIndexFile();
    if (StatusFlag == 0) state.SkipWithError("the build failed");
  }
}
BENCHMARK(BM_BuildIndexFile)->Unit(benchmark::kMillisecond);

void BM_ReadPersonsWithVitalEvents(benchmark::State& state) {
  UseFamily();
  OpenFamilyFiles("READ");
  const int32_t persons = PersonCount();
  for (auto _ : state) {
    for (int32_t m = 1; m <= persons; ++m) {
      ReadPerson(static_cast<int16_t>(m));
      std::string bdate(11, ' '), bplace(41, ' '), ddate(11, ' '), dplace(41, ' '), age;
      // No person is passed in, so ReadPerson must come first to make the person current.
      VitalEventsText(bdate, bplace, ddate, dplace, age);
      benchmark::DoNotOptimize(bdate.data());
    }
  }
  CloseFamilyFiles();
}
BENCHMARK(BM_ReadPersonsWithVitalEvents)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
