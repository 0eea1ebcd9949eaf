// The relatives detail report (RRPT) of a person deep in the full-size made-up family, written
// to a text file, beside a plain walk of the same work file with "NEXT" and VitalEventsText
// per record. The work file is built once, outside the timed loops.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/person_texts.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "platform/fixed_printer.h"
#include "platform/printer.h"
#include "core/report_definitions.h"
#include "core/report_file.h"
#include "reporting/report_output.h"
#include "reports/relationship_report.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;

// SetUp prepares a family, a relatives work file and a report definition file once, and both
// benchmarks then read that same work file. One runs the whole report to a text file; the other
// steps through the records itself, which shows how much of the report's time goes on reading and
// vital events. Settings and results travel through globals such as WorkHeader, OutputDevice and
// PageState, so SetUp must run before either loop.
constexpr int16_t kDeepPerson = kMaxPersons - 7;

// Answers every question with "1": generation order, column format.
class AnswerOne : public BenchAnswers {
  char KeyFor(const std::string&) override { return '1'; }
};

// Both objects are installed by address, so they live at file scope to outlast every benchmark.
AnswerOne answers;
FixedMetricPrinter printer;

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  InstallUser(&answers);
  InstallPrinter(&printer);
  static const std::filesystem::path folder = synthetic::GenerateFullSizeFamily("zodada-bench-relationship");
  synthetic::UseFamilyFolder(folder);
  // Must follow UseFamilyFolder, since FamilyPath has to name the generated family by now.
  WorkPath = ReportPath = FamilyPath;
  FileNames[7] = FixedText("RELATIVE.WRK", 12);
  // A work file of an earlier run belongs to an earlier family: it is built anew.
  std::filesystem::remove(folder / "RELATIVE.WRK");
  GenderLetters = {"", "M", "F"};
  OpenFamilyFiles("READ");
  CloseFamilyFiles();
  WorkHeader = RelWorkHeader{};
  // RWRKBuild takes only the kind and the person, so the generation limits and options go into the
  // header before the call.
  WorkHeader.ancestorMaxGL = 53;
  WorkHeader.descendantMaxGL = 99;
  WorkHeader.options = 2;
  RWRKBuild(3, kDeepPerson);

  // A letter page of Courier, and the relatives report with its usual columns.
  UseBenchPrinter(1400, 1100, 75, 50);
  // The definitions take the full route: filled in here, turned into bytes, written to disk, then
  // loaded by LoadReportDefinitions.
  ReportFileContents contents;
  contents.tables = {{"RELATION", {" 1---Not Related ", " 2SlfSelf        ", " 3Fa Father      ", " 4Mo Mother      "}},
                     {"GENDER", {"1MMale", "2FFemale", "3?Unknown"}}};
  contents.defaultFields = {{ReportField{"07004", 24, {0, 0, 12}}, "Relationship"},
                            {ReportField{"01020", 35, {0, 0, 4}}, "Name"},
                            {ReportField{"01030", 12, {0, 0, 4}}, "Born"},
                            {ReportField{"01040", 12, {0, 0, 4}}, "Died"}};
  ReportFileReport report;
  report.def.code = "RRPT";
  report.def.reportNumber = 7;
  report.def.description = FixedText("Relatives", 40);
  report.def.messageCodes = {"", "M015", "M016", "M017", "M018", "M019"};
  report.headingLines = {"H00[DATE]<<[TITLE]>>Page [PAGE]", "F00<<- [PAGE] ->>"};
  report.options = {{"HEAD", 1}, {"FOOT", 1}, {"RELA", 1}, {"PRGL", 1}, {"SEX ", 1}, {"AGE ", 1},
                    {"DATE", 1}, {"PLAC", 2}, {"MARY", 1}, {"PRID", 2}, {"COMM", 2}};
  contents.reports = {report};
  std::string bytes, problem;
  ReportFileBytes(contents, bytes, problem);
  StartDir = FamilyPath;
  // The prefix matches the start of the file name written next, and StartDir the folder it goes
  // to.
  Config.reportPrefix = "KDR";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded below.
  std::ofstream(folder / "KDRRPTS.RDF", std::ios::binary) << bytes;
  SetReportCatalog({"    ", "RRPT"});
  LoadReportDefinitions("ALL");
}

void BM_RelativesReport(benchmark::State& state) {
  SetUp();
  for (auto _ : state) {
    OutputDevice.type = kOutputFile;
    OutputDevice.fileName = "RRPT.TXT";
    // The same code as in the definition and the catalog set up above; the three must agree.
    ReportId = "RRPT";
    RelationshipReportMain("PRINT");
  }
  state.counters["pages"] = PageState.pageNumber;
  state.counters["records"] = static_cast<double>(WorkHeader.records);
}
BENCHMARK(BM_RelativesReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WalkWithVitals(benchmark::State& state) {
  SetUp();
  size_t records = 0;
  for (auto _ : state) {
    OpenFamilyFiles("READ");
    // The kind must be the 3 that SetUp built the work file with.
    OpenRelationshipWorkFile("READ", 3);
    int16_t result = 0;
    int32_t position = 0;
    // Reset in each pass, so the counter reports one walk and not the sum of all three.
    records = 0;
    ReadRelationshipWorkRecord("BASE", result, position);
    // A result outside 1 to 8 ends the walk. "BASE" reads the first record and "NEXT" moves on
    // from there, with result and position carried from call to call.
    while (result >= 1 && result <= 8) {
      // New blank buffers for each record keep one person's texts from showing through in the
      // next; their creation is part of the measured time.
      std::string bdate(12, ' '), bplace(41, ' '), ddate(12, ' '), dplace(41, ' '), age(10, ' ');
      VitalEventsText(bdate, bplace, ddate, dplace, age);
      benchmark::DoNotOptimize(bdate);
      ++records;
      ReadRelationshipWorkRecord("NEXT", result, position);
    }
    CloseFamilyFiles();
  }
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_WalkWithVitals)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
