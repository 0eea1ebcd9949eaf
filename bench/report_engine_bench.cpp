// The report engine writing a 10,000-page report to a report file, beside one plain loop that
// writes a file of the same shape (66 lines a page, a form feed after each page). The files go
// under TMPDIR; the set-up is outside the timed loops.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

#include "bench_support.h"
#include "common/channels.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/printer_setups.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "platform/fixed_printer.h"
#include "platform/printer.h"
#include "reporting/page_layer.h"
#include "core/config.h"
#include "core/report_definitions.h"
#include "core/report_file.h"
#include "reporting/report_output.h"

namespace {

using namespace zodada;

constexpr int kPages = 10000;

std::filesystem::path BenchDir() {
  auto dir = std::filesystem::temp_directory_path() / "zodada_report_bench";
  std::filesystem::create_directories(dir);
  return dir;
}

// A letter page (66 lines of 85 characters) with a heading, a title and a footing.
void SetUpReport() {
  ResetReportOutput();
  ReportPath = BenchDir().string() + "/";
  UseBenchPrinter(850, 1100, 75, 70);
  ReportFileContents contents;
  contents.defaultOptions = {{"HEAD", 1}, {"FOOT", 1}};
  ReportFileReport report;
  report.def.code = "BNCH";
  report.def.description = FixedText("Engine Benchmark", 40);
  report.def.messageCodes = {"", "M015", "M016", "M017", "M018", "M019"};
  report.def.linesAfterHeading = 1;
  report.def.linesAfterTitle = 1;
  report.def.linesBeforeFooting = 1;
  report.headingLines = {"H00[DATE]<<[RPTNAME]>>Page [PAGE]", "T00<<Persons and their families>>",
                         "F00<<- [PAGE] ->>"};
  contents.reports = {report};
  std::string bytes, problem;
  ReportFileBytes(contents, bytes, problem);
  StartDir = BenchDir().string() + "/";
  Config.reportPrefix = "KDR";
  std::ofstream(BenchDir() / "KDRRPTS.RDF", std::ios::binary) << bytes;
  SetReportCatalog({"    ", "BNCH"});
  LoadReportDefinitions("ALL");
  OutputDevice.type = kOutputScreen;
  OutputDevice.fileName = kScreenReportFile;
}

void BM_ReportEngine(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SetUpReport();
    state.ResumeTiming();
    BeginReport("BNCH");
    OpenReportOutput();
    if (StatusFlag != kTrue) state.SkipWithError("the report did not open");
    int n = 0;
    while (PageState.pageNumber < kPages || PageState.linesOnPage != 0) {
      SetPrintText(1, "Person " + std::to_string(++n) + "  born 12 MAR 1890 in Kadrevo, married 1912");
      FlushReportLine();
      if (PageState.pageNumber == kPages && PageState.linesOnPage == 0) break;
    }
    EndReport();
    bytes = std::filesystem::file_size(BenchDir() / kScreenReportFile);
  }
  state.counters["pages"] = PageState.pageNumber;
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportEngine)->Unit(benchmark::kMillisecond)->Iterations(3);

// A file of the report's shape, written line by line (a line end or form feed each) with one
// plain loop: on each page the margin lines, the heading and title, 53 body lines and the
// footing, as BM_ReportEngine writes them.
void BM_PlainWrite(benchmark::State& state) {
  std::vector<std::string> pieces;
  const std::string blank = "\r\n", margin(7, ' ');
  for (int page = 1, n = 0; page <= kPages; ++page) {
    if (page > 1) pieces.push_back("\f");
    for (int line = 0; line < 4; ++line) pieces.push_back(blank);
    pieces.push_back(margin + "29     2026                 Engine Benchmark                       Page " +
                     std::to_string(page) + blank);
    pieces.push_back(blank);
    pieces.push_back(std::string(30, ' ') + "Persons and their families" + blank);
    pieces.push_back(blank);
    for (int line = 0; line < 53; ++line)
      pieces.push_back(margin + "Person " + std::to_string(++n) + "  born 12 MAR 1890 in Kadrevo, married 1912" + blank);
    pieces.push_back(blank);
    pieces.push_back(std::string(40, ' ') + "- " + std::to_string(page) + " -" + blank);
  }
  pieces.push_back("\f");
  size_t bytes = 0;
  for (const std::string& p : pieces) bytes += p.size();
  const std::string path = (BenchDir() / "PLAIN.RPT").string();
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    for (const std::string& p : pieces) std::fwrite(p.data(), 1, p.size(), f);
    std::fclose(f);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
