// The pointer validation of a made-up family of 32,767 persons in report mode, beside one read
// of every person, address and misc-info record of the same family through the record access.
// The family and a small report definition are made once, under TMPDIR, before the timed loops.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/family_setups.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/report_definitions.h"
#include "core/report_file.h"
#include "reporting/report_output.h"
#include "core/selection.h"
#include "synthetic_family/synthetic_family.h"
#include "utilities/file_validation.h"

namespace {

using namespace zodada;

std::filesystem::path BenchDir() {
  auto dir = std::filesystem::temp_directory_path() / "zodada-bench-validation";
  std::filesystem::create_directories(dir);
  return dir;
}

void SetUpFamily() {
  static bool done = false;
  const std::filesystem::path dir = BenchDir();
  synthetic::UseFamilyFolder(dir);
  if (done) return;
  synthetic::Options options;
  options.persons = kMaxPersons;
  synthetic::GenerateFamily(options);
  done = true;
}

// The screen destination and a definition "PVLD" with its headings and the total's text.
void SetUpReport() {
  ResetReportOutput();
  ReportPath = WorkPath = BenchDir().string() + "/";
  UseBenchPrinter(850, 1100, 75, 70);
  ReportFileContents contents;
  ReportFileReport report;
  report.def.code = "PVLD";
  report.def.description = FixedText("Pointer validation", 40);
  report.def.messageCodes = {"", "M015", "M016", "M017", "M018", "M019"};
  report.headingLines = {"H00[DATE]<<[TITLE]>>Page [PAGE]", "TE0  No.  Error", "TT0Totals"};
  report.texts = {{"ETOT", "Errors in all"}};
  contents.reports = {report};
  std::string bytes, problem;
  ReportFileBytes(contents, bytes, problem);
  StartDir = BenchDir().string() + "/";
  Config.reportPrefix = "KDR";
  std::ofstream(BenchDir() / "KDRRPTS.RDF", std::ios::binary) << bytes;
  SetReportCatalog({"    ", "PVLD"});
  LoadReportDefinitions("ALL");
  OutputDevice.type = kOutputScreen;
  OutputDevice.fileName = kScreenReportFile;
  ReportId = "PVLD";
}

// A user who answers "N" to every question (no repair) and Enter to every notice.
class NoRepairUser : public BenchAnswers {
  char KeyFor(const std::string&) override { return 'N'; }
};

void BM_PointerValidation(benchmark::State& state) {
  SetUpFamily();
  SetUpReport();
  NoRepairUser user;
  InstallUser(&user);
  for (auto _ : state) {
    SelectionMarks.clear();
    AnswerKey = 0;
    OpenFamilyFiles("READQ");
    CloseFamilyFiles();
    FileValidationMain("PROCESS");
    if (ErrorKindCounts[kTotalKinds] != 0) state.SkipWithError("the made-up family has errors");
    if (PageState.pageNumber == 0) state.SkipWithError("the validation did not run");
  }
  InstallUser(nullptr);
}
BENCHMARK(BM_PointerValidation)->Unit(benchmark::kMillisecond);

void BM_ReadEveryRecordOnce(benchmark::State& state) {
  SetUpFamily();
  for (auto _ : state) {
    OpenFamilyFiles("READQ");
    for (int32_t n = 1; n <= PersonCount(); ++n) ReadPerson(ToRecordNumber(n, 1));
    for (int32_t n = 1; n <= AddressCount(); ++n) ReadAddress(ToRecordNumber(n, 1));
    for (int32_t n = 1; n <= MiscCount(); ++n) ReadMiscRecord(ToRecordNumber(n, 1));
    CloseFamilyFiles();
  }
}
BENCHMARK(BM_ReadEveryRecordOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
