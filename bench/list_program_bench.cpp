// The list program over a generated family of 32,767 persons: the list report in Detail style
// over everyone and the family file summary, beside reading every person with every linked
// record once. The family is generated once under TMPDIR; the shipped definition files are
// read from the run folder beside the benchmark.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/message_display.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "platform/fixed_printer.h"
#include "platform/printer.h"
#include "reporting/report_output.h"
#include "selection/file_summary.h"
#include "selection/list_program.h"
#include "core/selection.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;
namespace fs = std::filesystem;

// Answers the list's style and order questions (Detail, person-number order), Enter to the rest.
class BenchUser : public BenchAnswers {
  char KeyFor(const std::string&) override {
    return ShownMessageId == "LISTM008" ? '2' : ShownMessageId == "LISTM007" ? '1' : '\r';
  }
};

BenchUser benchUser;
FixedMetricPrinter benchPrinter;

const fs::path& Family() {
  static const fs::path dir = synthetic::GenerateFullSizeFamily("zodada-bench-list-family");
  return dir;
}

// Start-up in a folder with the shipped definition files, then the family and everyone selected.
void SetUpListProgram() {
  static bool done = false;
  const fs::path family = Family();
  if (!done) {
    const fs::path run = fs::canonical("/proc/self/exe").parent_path() / "run";
    const fs::path start = fs::temp_directory_path() / "zodada-bench-list-start";
    fs::create_directories(start);
    for (const char* name : {"ZODADAIT.DAT", "KDRTABLE.TDF", "KDRMSGS.MDF", "KDRRPTS.RDF"})
      fs::copy_file(run / name, start / name, fs::copy_options::overwrite_existing);
    if (chdir(start.c_str()) != 0) std::fprintf(stderr, "cannot enter %s\n", start.c_str());
    InstallUser(&benchUser);
    InstallPrinter(&benchPrinter);
    InstallMainWindowShow([] {});
    StartUp();
    done = true;
  }
  synthetic::UseFamilyFolder(family);
  ReportPath = WorkPath = (fs::temp_directory_path() / "zodada-bench-list-start").string() + "/";
  OpenFamilyFiles("READQ");
  CloseFamilyFiles();
  const int16_t persons = static_cast<int16_t>(kMaxPersons);
  SelectionMarks.assign(static_cast<size_t>(persons) + 1, 1);
  SelectedCount = PrimaryCount = persons;
  SecondaryCount = 0;
  OutputDevice.type = kOutputScreen;
  OutputDevice.fileName = FixedText(kScreenReportFile, 14);
  ProgramId = "LIST";
}

void BM_ReadEveryPersonWithItsRecords(benchmark::State& state) {
  SetUpListProgram();
  for (auto _ : state) {
    OpenFamilyFiles("READQ");
    benchmark::DoNotOptimize(synthetic::ReadWholeFamily());
    CloseFamilyFiles();
  }
}

void BM_ListDetailOverEveryone(benchmark::State& state) {
  SetUpListProgram();
  for (auto _ : state) {
    ReportId = "LIST";
    ListProgramMain("PRINT");
  }
  state.counters["report_bytes"] = static_cast<double>(fs::file_size(ReportFilePath()));
}

void BM_FileSummary(benchmark::State& state) {
  SetUpListProgram();
  for (auto _ : state) {
    ReportId = "FSUM";
    ListProgramMain("PRINT");
  }
  state.counters["persons"] = static_cast<double>(FileSummaryCounts[1][0]);
}

BENCHMARK(BM_ReadEveryPersonWithItsRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListDetailOverEveryone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileSummary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
