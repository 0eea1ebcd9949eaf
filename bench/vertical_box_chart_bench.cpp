// The descendant vertical box chart (DVBX) of the most-descended person of the full-size made-up
// family (32,767 persons), written to a text file as one continuous form, beside reading every
// person once and writing the same number of bytes in one loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "charts/vertical_box_chart.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "platform/fixed_printer.h"
#include "platform/printer.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;

// Answers the chart's questions: the full chart, the continuous form; the base prompt gets the
// chosen person.
class Answers : public BenchAnswers {
 public:
  // SetUp replaces this with the result of MostDescended before a chart is made.
  int16_t base = 1;

 private:
  // The question's text is ignored: every key question gets the same answer.
  char KeyFor(const std::string&) override { return '2'; }
  ModalResult ModalAnswer() override {
    ModalResult r;
    r.status = kTrue;
    r.key = kKeyEnter;
    r.values = {std::to_string(base)};
    return r;
  }
};

// These live at namespace scope because SetUp installs pointers to them that stay in use across
// both benchmarks.
Answers answers;
FixedMetricPrinter printer;
std::filesystem::path folder;

// The person with the most descendants counted along every line (a descendant reached by two
// lines counts twice), by a memoised walk of the child chains.
int16_t MostDescended() {
  OpenFamilyFiles("READ");
  const int32_t count = PersonCount();
  // ReadPerson leaves its result in the shared Person, so each record is copied out, and the walk
  // below needs no further file reads. Slot 0 is unused.
  std::vector<PersonRecord> people(static_cast<size_t>(count) + 1);
  for (int32_t p = 1; p <= count; ++p) {
    ReadPerson(static_cast<int16_t>(p));
    people[static_cast<size_t>(p)] = Person;
  }
  CloseFamilyFiles();
  // A negative value marks a person not yet counted. Counts run along lines of descent, so they
  // can exceed the number of persons.
  std::vector<double> below(static_cast<size_t>(count) + 1, -1);
  for (int32_t start = 1; start <= count; ++start) {
    // An explicit stack takes the place of recursion. A person stays on it until all children have
    // counts, then is summed afresh: children with 0 and 2 below them give (1 + 0) + (1 + 2) = 4.
    std::vector<int32_t> stack{start};
    while (!stack.empty()) {
      const int32_t p = stack.back();
      // A person can be pushed more than once before being counted, for instance through both
      // parents; the later copies are dropped here.
      if (below[static_cast<size_t>(p)] >= 0) {
        stack.pop_back();
        continue;
      }
      double sum = 0;
      bool ready = true;
      // Caps the steps along one child chain, so a chain that loops back on itself still ends.
      int guard = 0;
      for (int32_t c = people[static_cast<size_t>(p)].firstChild; c > 0 && c <= count && guard < count; ++guard) {
        if (below[static_cast<size_t>(c)] < 0) {
          ready = false;
          stack.push_back(c);
        } else {
          sum += 1 + below[static_cast<size_t>(c)];
        }
        const PersonRecord& child = people[static_cast<size_t>(c)];
        // Each child carries two sibling links, one per parent. The one belonging to p has to be
        // followed, or the walk would slip into the other parent's children.
        c = child.father == p ? child.nextChildOfFather : child.nextChildOfMother;
      }
      if (ready) {
        below[static_cast<size_t>(p)] = sum;
        // Nothing was pushed when every child was ready, so the top of the stack is still p.
        stack.pop_back();
      } else if (stack.size() > static_cast<size_t>(count) * 2) {
        below[static_cast<size_t>(p)] = sum;  // a looping family: give up on this one
      }
    }
  }
  int16_t best = 1;
  // The strict comparison keeps the lowest number on a tie.
  for (int32_t p = 1; p <= count; ++p)
    if (below[static_cast<size_t>(p)] > below[static_cast<size_t>(best)]) best = static_cast<int16_t>(p);
  return best;
}

// Runs once for both benchmarks. The family folder has to be in use before MostDescended opens the
// files, and the definitions loaded before their options are edited.
void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  InstallUser(&answers);
  InstallPrinter(&printer);
  folder = synthetic::GenerateFullSizeFamily("zodada-bench-relationship");
  synthetic::UseFamilyFolder(folder);
  WorkPath = ReportPath = FamilyPath;
  GenderLetters = {"", "M", "F"};
  YesNoLetters = {"", "Y", "N"};
  answers.base = MostDescended();
  UseBenchPrinter(1400, 1100, 75, 50).lineSymbols = FixedText("+++|++-+++++", 12);
  StartDir = std::string(ZODADA_RUN_DIR) + "/";
  Config.reportPrefix = "KDR";
  SetReportCatalog({"    ", "AVBX", "DVBX"});
  LoadReportDefinitions("ALL");
  // Every generation, with dates, places and all marriages.
  LoadReportDefinitions("DVBX");
  const int entry = FindReportEntry("DVBX");
  for (int16_t slot : ChainSlots(ReportOptionLinks, ReportCatalog[static_cast<size_t>(entry)].firstOptionString)) {
    // A reference, so the edits below change the shared option text itself.
    std::string& option = ReportOptionTexts[static_cast<size_t>(slot)];
    // The value is two binary bytes straight after the four-letter code; the rest of the text is
    // left alone.
    if (option.compare(0, 4, "MXDL") == 0) option.replace(4, 2, IntToBin2(99));
    if (option.compare(0, 4, "MARY") == 0) option.replace(4, 2, IntToBin2(4));
  }
  ReportCatalog[static_cast<size_t>(entry)].definitionFlag = kTrue;
}

std::string ChartFile() { return (folder / "DVBX.TXT").string(); }

void BM_DescendantChart(benchmark::State& state) {
  SetUp();
  for (auto _ : state) {
    OutputDevice.type = kOutputFile;
    OutputDevice.fileName = "DVBX.TXT";
    ReportId = "DVBX";
    RelationshipKind = 2;
    VerticalBoxChartMain("PRINT");
  }
  state.counters["base"] = answers.base;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(ChartFile()));
}
BENCHMARK(BM_DescendantChart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadPersonsWriteBytes(benchmark::State& state) {
  SetUp();
  const std::string line(99, 'x');
  for (auto _ : state) {
    OpenFamilyFiles("READ");
    const int32_t count = PersonCount();
    for (int32_t p = 1; p <= count; ++p) {
      ReadPerson(static_cast<int16_t>(p));
      benchmark::DoNotOptimize(Person.surname);
    }
    CloseFamilyFiles();
    // Zero when no chart has been written yet, in which case the pass times little more than the
    // reads.
    const uintmax_t bytes = std::filesystem::exists(ChartFile()) ? std::filesystem::file_size(ChartFile()) : 0;
    std::FILE* out = std::fopen((folder / "PLAIN.TXT").c_str(), "wb");
    // Whole lines of 101 bytes are written until the chart's size is reached, so the total may run
    // over by part of a line: a chart of 1,000 bytes gives ten lines, 1,010 bytes.
    for (uintmax_t written = 0; written < bytes; written += line.size() + 2) {
      std::fwrite(line.data(), 1, line.size(), out);
      std::fwrite("\r\n", 1, 2, out);
    }
    std::fclose(out);
  }
}
BENCHMARK(BM_ReadPersonsWriteBytes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
