// The filled-in ancestor charts (five generations a page) and the ancestor map over an ancestors
// work file of 13 generations (8191 ancestors: the full-size made-up family relinked as one
// pedigree, person n's parents 2n and 2n + 1), written to text files, beside reading every work
// record and its person once and writing the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "charts/ancestor_chart.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/init_file.h"
#include "core/messages.h"
#include "core/person_texts.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "platform/fixed_printer.h"
#include "platform/printer.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"
#include "setup/symbol_sets.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;

// 8191 is 2^13 - 1, so with parents 2n and 2n + 1 the thirteenth generation is persons 4096 to
// 8191.
constexpr int32_t kPedigree = 8191;  // 13 generations

// Filled charts of five generations, all of them; every other question its default.
class ChartAnswers : public BenchAnswers {
  // The questions are told apart by their text, so a reworded message falls through to 13, the
  // Enter key. "Select:" counts only at the start of the text, while the other two phrases may
  // stand anywhere in it.
  char KeyFor(const std::string& text) override {
    return text.rfind("Select:", 0) == 0 ? '2' : text.find("chart form") != std::string::npos ? '2'
           : text.find("Print chart") != std::string::npos                                  ? 'A'
                                                                                            : 13;
  }
  ModalResult ModalAnswer() override { return ModalResult{-1, 13, "", {}}; }
};

ChartAnswers answers;
FixedMetricPrinter printer;

// The static folder is filled by the lambda on the first call only, and later calls just return
// the path. The relinking is done on copies, so the generated family keeps its own parents.
std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path from = synthetic::GenerateFullSizeFamily("zodada-bench-relationship");
    const std::filesystem::path to = std::filesystem::temp_directory_path() / "zodada-bench-ancestors";
    std::filesystem::create_directories(to);
    for (int slot = 1; slot <= 3; ++slot)
      std::filesystem::copy_file(from / synthetic::kFamilyFileNames[slot], to / synthetic::kFamilyFileNames[slot],
                                 std::filesystem::copy_options::overwrite_existing);
    // This comes before the open, so that the loop below rewrites the copies and not the family
    // they were taken from.
    synthetic::UseFamilyFolder(to);
    OpenFamilyFiles("WRITE");
    const int32_t count = PersonCount();
    for (int32_t n = 1; n <= count; ++n) {
      ReadPerson(static_cast<int16_t>(n));
      // Person 4095 gets parents 8190 and 8191. Person 4096 would need 8192, so it gets 0 for
      // both, as does everyone above 8191. Only these two links change: the child and marriage
      // chains still describe the generated family, so the pedigree holds only when climbing from
      // child to parent.
      Person.father = static_cast<int16_t>(n <= kPedigree && 2 * n <= kPedigree ? 2 * n : 0);
      Person.mother = static_cast<int16_t>(n <= kPedigree && 2 * n + 1 <= kPedigree ? 2 * n + 1 : 0);
      WritePerson();
    }
    CloseFamilyFiles();
    return to;
  }();
  return folder;
}

// The user and the printer are installed on every call, the rest once for the whole run. The flag
// is set before the work starts, so a setup that fails is not tried again.
void SetUp() {
  static bool done = false;
  InstallUser(&answers);
  InstallPrinter(&printer);
  if (done) return;
  done = true;
  const std::filesystem::path folder = Folder();
  StartDir = std::string(ZODADA_RUN_DIR) + "/";
  std::filesystem::current_path(ZODADA_RUN_DIR);
  Config.tablePrefix = RunState.tablePrefix = "KDR";
  Config.messagePrefix = RunState.messagePrefix = "KDR";
  Config.reportPrefix = "KDR";
  SeekInitSection("INIT");
  LoadSystemTables();
  SizeMessageGroups(2);
  MsgGroups[1].name = "XXXX";
  MsgGroups[2].name = "ACHT";
  LoadMessages("ALL");
  SetReportCatalog({"    ", "ACHT", "AMAP"});
  LoadReportDefinitions("ALL");
  synthetic::UseFamilyFolder(folder);
  // Reports go to the family's folder, which is where the benchmarks look for ACHT.TXT and
  // AMAP.TXT when they take the file sizes.
  WorkPath = ReportPath = FamilyPath;
  FileNames[5] = FixedText("FAMILYA.WRK", 12);
  std::filesystem::remove(folder / "FAMILYA.WRK");
  OpenFamilyFiles("READ");
  CloseFamilyFiles();
  WorkHeader = RelWorkHeader{};
  // Twelve steps up from person 1 reach 2^12 = 4096, the first person of the last generation.
  WorkHeader.ancestorMaxGL = 12;
  WorkHeader.options = 2;
  RWRKBuild(1, 1);
  if (StatusFlag != kTrue) std::fprintf(stderr, "the ancestors work file was not built\n");
  // UseBenchPrinter replaces the whole current setup, so the line symbols have to be set after it,
  // through the reference it returns.
  UseBenchPrinter(1500, 1300, 50, 50).lineSymbols = SymbolSetNamed("CP437")->lineSymbols;
}

// Both reports run through the same entry point under program "ACHT"; only ReportId tells the
// charts from the map.
void Print(const std::string& code, const std::string& file) {
  OutputDevice.type = kOutputFile;
  OutputDevice.fileName = file;
  ReportId = code;
  ProgramId = "ACHT";
  AncestorChartMain("PRINT");
}

void BM_FilledAncestorCharts(benchmark::State& state) {
  SetUp();
  for (auto _ : state) Print("ACHT", "ACHT.TXT");
  // PageState is shared, so the check and the counters show what the last print left there.
  if (PageState.pageNumber == 0) state.SkipWithError("no chart was printed");
  state.counters["pages"] = PageState.pageNumber;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Folder() / "ACHT.TXT"));
}
BENCHMARK(BM_FilledAncestorCharts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AncestorMap(benchmark::State& state) {
  SetUp();
  for (auto _ : state) Print("AMAP", "AMAP.TXT");
  if (PageState.pageNumber == 0) state.SkipWithError("no map was printed");
  state.counters["pages"] = PageState.pageNumber;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Folder() / "AMAP.TXT"));
}
BENCHMARK(BM_AncestorMap)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every work record and its person read once, and `bytes` written in lines of 160.
void ReadAndWrite(benchmark::State& state, const std::string& report) {
  SetUp();
  // file_size throws for a missing file, hence the test first. A report left in the folder by an
  // earlier run also counts, as Folder() itself deletes none.
  const auto bytes = std::filesystem::exists(Folder() / report) ? std::filesystem::file_size(Folder() / report) : 0;
  if (bytes == 0) return state.SkipWithError("run the report first");
  // 158 characters and the CR LF make the 160 bytes of a line.
  const std::string line(158, 'x');
  size_t records = 0;
  for (auto _ : state) {
    OpenFamilyFiles("READ");
    OpenRelationshipWorkFile("READ", 1);
    int16_t result = 0;
    int32_t position = 0;
    records = 0;
    ReadRelationshipWorkRecord("BASE", result, position);
    // A result outside 1 to 8 ends the walk, whether it comes from the first read or a later one.
    while (result >= 1 && result <= 8) {
      std::string bdate(12, ' '), bplace(41, ' '), ddate(12, ' '), dplace(41, ' '), age(3, ' ');
      VitalEventsText(bdate, bplace, ddate, dplace, age);
      benchmark::DoNotOptimize(bdate);
      ++records;
      ReadRelationshipWorkRecord("NEXT", result, position);
    }
    CloseFamilyFiles();
    const std::string path = (Folder() / "PLAIN.TXT").string();
    OpenChannel(4, path, ChannelMode::Output);
    // The last line is written whole, so the output can pass the target by up to 159 bytes: for
    // 1000 bytes, 7 lines or 1120 bytes go out.
    for (size_t written = 0; written < bytes; written += line.size() + 2) WriteChannelText(4, line + "\r\n");
    CloseChannel(4);
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Benchmarks run in the order they are registered, so this one and the next stand after the
// reports whose sizes they need.
void BM_ReadOnceWriteChartBytes(benchmark::State& state) { ReadAndWrite(state, "ACHT.TXT"); }
BENCHMARK(BM_ReadOnceWriteChartBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_ReadOnceWriteMapBytes(benchmark::State& state) { ReadAndWrite(state, "AMAP.TXT"); }
BENCHMARK(BM_ReadOnceWriteMapBytes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
