// The family register (REGR) of the relatives work file of a person deep in the full-size
// made-up family, written to a text file, beside one walk of the same work file that reads each
// person's family records once (marriages and spouses, children, notes, events, addresses). The
// shipped definition files are read from the run folder beside the benchmark; the work file is
// built once, outside the timed loops. A third benchmark writes the register's bytes alone, the
// floor the output itself sets.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "platform/fixed_printer.h"
#include "platform/printer.h"
#include "reporting/report_output.h"
#include "reports/register_report.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;
namespace fs = std::filesystem;

constexpr int16_t kDeepPerson = kMaxPersons - 7;

// Both sections of the register; Enter to every other question.
class BenchUser : public BenchAnswers {
  char KeyFor(const std::string&) override { return ShownMessageId == "REGRM004" ? '3' : '\r'; }
};

BenchUser benchUser;
FixedMetricPrinter benchPrinter;

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  const fs::path family = synthetic::GenerateFullSizeFamily("zodada-bench-register-family");
  const fs::path run = fs::canonical("/proc/self/exe").parent_path() / "run";
  const fs::path start = fs::temp_directory_path() / "zodada-bench-register-start";
  fs::create_directories(start);
  for (const char* name : {"ZODADAIT.DAT", "KDRTABLE.TDF", "KDRMSGS.MDF", "KDRRPTS.RDF"})
    fs::copy_file(run / name, start / name, fs::copy_options::overwrite_existing);
  if (chdir(start.c_str()) != 0) std::fprintf(stderr, "cannot enter %s\n", start.c_str());
  InstallUser(&benchUser);
  InstallPrinter(&benchPrinter);
  InstallMainWindowShow([] {});
  StartUp();
  synthetic::UseFamilyFolder(family);
  ReportPath = WorkPath = start.string() + "/";
  FileNames[7] = FixedText("RELATIVE.WRK", 12);
  // A work file of an earlier run carries the stamp of an earlier family.
  fs::remove(start / "RELATIVE.WRK");
  fs::remove(start / "REGR.TXT");
  OpenFamilyFiles("READQ");
  CloseFamilyFiles();
  WorkHeader = RelWorkHeader{};
  WorkHeader.ancestorMaxGL = 53;
  WorkHeader.descendantMaxGL = 99;
  WorkHeader.options = 2;
  RWRKBuild(3, kDeepPerson);
}

void BM_Register(benchmark::State& state) {
  SetUp();
  for (auto _ : state) {
    OutputDevice.type = kOutputFile;
    OutputDevice.fileName = "REGR.TXT";
    RelationshipKind = 3;
    ReportId = "REGR";
    RegisterReportMain("PRINT");
  }
  state.counters["pages"] = PageState.pageNumber;
  state.counters["listed"] = static_cast<double>(RegisterList.size() - 1);
}
BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond)->Iterations(10);

// Reads a chain of misc-info records from `first`, each record giving the next through `next`.
template <class Next>
void ReadChain(int16_t first, Next next) {
  WalkChain(
      FromStoredRecord(first), MiscCount(),
      [&](int32_t link) -> std::optional<int32_t> {
        ReadMiscRecord(ToStoredRecord(link));
        return FromStoredRecord(next());
      },
      "");
}

void BM_WalkReadingFamilyRecords(benchmark::State& state) {
  SetUp();
  size_t persons = 0;
  for (auto _ : state) {
    OpenFamilyFiles("READ");
    OpenRelationshipWorkFile("READ", 3);
    std::vector<char> seen(static_cast<size_t>(PersonCount()) + 1, 0);
    int16_t result = 0;
    int32_t position = 0;
    persons = 0;
    ReadRelationshipWorkRecord("BASE", result, position);
    while (result >= 1 && result <= 8) {
      const int16_t p = WorkRec.person;
      if (p > 0 && !seen[static_cast<size_t>(p)]) {
        seen[static_cast<size_t>(p)] = 1;
        ++persons;
        ReadPerson(p);
        const PersonRecord self = Person;
        ReadChain(self.firstNote, [] { return NoteRec.next; });
        ReadChain(self.firstEvent, [] { return EventRec.next; });
        WalkChain(
            FromStoredRecord(self.firstMarriage), MiscCount(),
            [&](int32_t link) -> std::optional<int32_t> {
              ReadMiscRecord(ToStoredRecord(link));
              const MarriageRecord m = Marriage;
              const int16_t spouse = m.partner1 == p ? m.partner2 : m.partner1;
              if (spouse > 0) ReadPerson(spouse);
              return FromStoredRecord(m.partner1 == p ? m.partner1Next : m.partner2Next);
            },
            "");
        WalkChain(
            FromStoredRecord(self.firstChild), PersonCount(),
            [&](int32_t link) -> std::optional<int32_t> {
              ReadPerson(ToStoredRecord(link));
              return FromStoredRecord(Person.father == p ? Person.nextChildOfFather : Person.nextChildOfMother);
            },
            "");
        WalkChain(
            FromStoredRecord(self.firstAddress), AddressCount(),
            [](int32_t link) -> std::optional<int32_t> {
              ReadAddress(ToStoredRecord(link));
              return FromStoredRecord(AddressIndex.next);
            },
            "");
      }
      ReadRelationshipWorkRecord("WRKREC", result, position);
    }
    CloseFamilyFiles();
  }
  state.counters["persons"] = static_cast<double>(persons);
}
BENCHMARK(BM_WalkReadingFamilyRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor the output sets: the bytes of the register's text file, one line after another, written
// with a plain buffered write to a file of their own. The register is run once, outside the timed
// loop, to have its bytes.
void BM_WriteRegisterBytesBuffered(benchmark::State& state) {
  SetUp();
  OutputDevice.type = kOutputFile;
  OutputDevice.fileName = "REGR.TXT";
  RelationshipKind = 3;
  ReportId = "REGR";
  RegisterReportMain("PRINT");
  std::vector<std::string> lines;
  if (std::FILE* in = std::fopen("REGR.TXT", "rb")) {
    std::string line;
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
      line += static_cast<char>(c);
      if (c == '\n' || c == '\f') {
        lines.push_back(line);
        line.clear();
      }
    }
    if (!line.empty()) lines.push_back(line);
    std::fclose(in);
  }
  size_t bytes = 0;
  for (auto _ : state) {
    std::FILE* out = std::fopen("FLOOR.TXT", "wb");
    if (out == nullptr) {
      state.SkipWithError("cannot write FLOOR.TXT");
      break;
    }
    bytes = 0;
    for (const std::string& line : lines) bytes += std::fwrite(line.data(), 1, line.size(), out);
    std::fclose(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_WriteRegisterBytesBuffered)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
