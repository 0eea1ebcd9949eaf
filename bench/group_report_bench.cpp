// The fixed-format family group sheets (FXGR) of every person of the full-size made-up family,
// one after another to a text file, beside a plain read of every person with its marriages,
// children, events and addresses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "bench_support.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/chain_walk.h"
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
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "reports/group_report.h"
#include "core/selection.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;

// Answers the order question with "1" (person numbers) and the sheet question with "2"
// (continuous); every later question with "1".
class Answers : public BenchAnswers {
 public:
  int asked = 0;

 private:
  char KeyFor(const std::string&) override { return ++asked == 2 ? '2' : '1'; }
};

Answers answers;
// The lines and bytes the sheets wrote, set by the first benchmark (these values when it is
// filtered out).
int32_t SheetLines = 538839;
uintmax_t SheetBytes = 49437540;
FixedMetricPrinter printer;

// The least of the repetitions, beside the mean and median the library gives.
double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  InstallUser(&answers);
  InstallPrinter(&printer);
  static const std::filesystem::path folder = synthetic::GenerateFullSizeFamily("zodada-bench-group");
  synthetic::UseFamilyFolder(folder);
  WorkPath = ReportPath = FamilyPath;
  GenderLetters = {"", "M", "F"};
  UseBenchPrinter(1400, 1100, 75, 50);
  std::filesystem::copy_file(std::filesystem::path(ZODADA_RUN_DIR) / "KDRRPTS.RDF", folder / "KDRRPTS.RDF",
                             std::filesystem::copy_options::overwrite_existing);
  StartDir = FamilyPath;
  Config.reportPrefix = "KDR";
  SetReportCatalog({"    ", "FXGR"});
  LoadReportDefinitions("ALL");
  OpenFamilyFiles("READ");
  SelectionMarks.assign(static_cast<size_t>(PersonCount()) + 1, 1);
  SelectedCount = static_cast<int16_t>(PersonCount());
  CloseFamilyFiles();
}

void BM_FixedSheetsContinuous(benchmark::State& state) {
  SetUp();
  for (auto _ : state) {
    answers.asked = 0;
    OutputDevice.type = kOutputFile;
    OutputDevice.fileName = "FXGR.TXT";
    ReportId = "FXGR";
    GroupReportMain("PRINT");
  }
  state.counters["pages"] = PageState.pageNumber;
  state.counters["lines"] = static_cast<double>(PageState.totalLines);
  state.counters["persons"] = SelectedCount;
  SheetLines = PageState.totalLines;
  SheetBytes = std::filesystem::file_size(ReportFilePath());
  state.counters["bytes"] = static_cast<double>(SheetBytes);
}
BENCHMARK(BM_FixedSheetsContinuous)->Unit(benchmark::kMillisecond)->Iterations(3)->ComputeStatistics("min", Least);

void BM_ReadFamiliesOnce(benchmark::State& state) {
  SetUp();
  size_t records = 0;
  for (auto _ : state) {
    OpenFamilyFiles("READ");
    records = 0;
    const int32_t count = PersonCount();
    for (int32_t n = 1; n <= count; ++n) {
      ReadPerson(static_cast<int16_t>(n));
      const PersonRecord p = Person;
      ++records;
      const int16_t self = static_cast<int16_t>(n);
      WalkChain(FromStoredRecord(p.firstMarriage), MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
        ReadMiscRecord(ToStoredRecord(link));
        ++records;
        return FromStoredRecord(Marriage.partner1 == self ? Marriage.partner1Next
                                : Marriage.partner2 == self ? Marriage.partner2Next : 0);
      }, "");
      WalkChain(FromStoredRecord(p.firstChild), count, [&](int32_t link) -> std::optional<int32_t> {
        ReadPerson(static_cast<int16_t>(link));
        ++records;
        return FromStoredRecord(Person.father == self ? Person.nextChildOfFather
                                : Person.mother == self ? Person.nextChildOfMother : 0);
      }, "");
      WalkChain(FromStoredRecord(p.firstEvent), MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
        ReadMiscRecord(ToStoredRecord(link));
        ++records;
        return FromStoredRecord(EventRec.next);
      }, "");
      WalkChain(FromStoredRecord(p.firstAddress), AddressCount(), [&](int32_t link) -> std::optional<int32_t> {
        ReadAddress(ToStoredRecord(link));
        ++records;
        return FromStoredRecord(AddressIndex.next);
      }, "");
    }
    CloseFamilyFiles();
  }
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ReadFamiliesOnce)->Unit(benchmark::kMillisecond)->Iterations(3)->ComputeStatistics("min", Least);

// The page layer alone: as many lines of 125 characters through it to the same kind of file,
// with the same headings and footings.
void BM_WriteSameLines(benchmark::State& state) {
  SetUp();
  const std::string text(125, 'x');
  for (auto _ : state) {
    OutputDevice.type = kOutputFile;
    OutputDevice.fileName = "LINES.TXT";
    BeginReport("FXGR");
    OpenReportOutput();
    for (int32_t i = 0; i < SheetLines; ++i) {
      SetPrintText(1, text);
      FlushReportLine();
    }
    EndReport();
    CloseReportOutput();
  }
  state.counters["lines"] = static_cast<double>(SheetLines);
}
BENCHMARK(BM_WriteSameLines)->Unit(benchmark::kMillisecond)->Iterations(3)->ComputeStatistics("min", Least);

// The floor of the output size itself: as many lines and bytes as the sheets wrote, each line
// copied into a buffer of 64 KiB (the size of the report file channel's buffer) that goes to a
// file beside the report's, in the temporary folder, whenever it is full. No page layer, no
// formatting, no stream calls for each line.
void BM_PlainWriteSameBytes(benchmark::State& state) {
  SetUp();
  const std::string path = ReportPath + "FLOOR.TXT";
  const size_t lines = static_cast<size_t>(SheetLines), bytes = static_cast<size_t>(SheetBytes);
  // Lines of bytes / lines characters, the first bytes % lines of them one longer; each ends in
  // CR LF as the report's lines do.
  const size_t shortLength = bytes / lines, longer = bytes % lines;
  std::string shortLine(shortLength - 2, 'x'), longLine(shortLength - 1, 'x');
  shortLine += "\r\n";
  longLine += "\r\n";
  constexpr size_t kPiece = 64 * 1024;
  std::string buffer;
  buffer.reserve(kPiece);
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return state.SkipWithError("cannot open the floor file");
    std::setvbuf(f, nullptr, _IONBF, 0);
    for (size_t i = 0; i < lines; ++i) {
      const std::string& line = i < longer ? longLine : shortLine;
      if (buffer.size() + line.size() > kPiece) {
        std::fwrite(buffer.data(), 1, buffer.size(), f);
        buffer.clear();
      }
      buffer += line;
    }
    std::fwrite(buffer.data(), 1, buffer.size(), f);
    buffer.clear();
    std::fclose(f);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_PlainWriteSameBytes)->Unit(benchmark::kMillisecond)->Iterations(3)->ComputeStatistics("min", Least);

}  // namespace

BENCHMARK_MAIN();
