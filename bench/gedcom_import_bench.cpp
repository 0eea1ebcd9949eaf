// The GEDCOM import of a file of 30,100 persons (royal92.ged ten times over, its xrefs
// renumbered for each copy) into an empty family, beside a bare scan of the same file's lines
// through the channel layer and a scan through the GEDCOM line reader, and two floors of the
// import: its two passes over the lines, and plain writes of the bytes it leaves. The file
// and the shipped definition files are set up once, under TMPDIR, before the timed loops.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "bench_support.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/message_display.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "synthetic_family/synthetic_family.h"
#include "core/report_definitions.h"
#include "reporting/report_output.h"
#include "utilities/gedcom_files.h"
#include "utilities/gedcom_import.h"
#include "utilities/gedcom_program.h"
#include "utilities/gedcom_state.h"

namespace {

using namespace zodada;
namespace fs = std::filesystem;

constexpr int kCopies = 10;

fs::path BenchDir() {
  static const fs::path dir = fs::temp_directory_path() / "zodada-bench-gedcom-import";
  return dir;
}

// Answers: style 1, yes to the import and to long places into notes, short places and
// addresses for the new family, Enter to every notice.
class ImportAnswers : public BenchAnswers {
  char KeyFor(const std::string&) override {
    const std::string& id = ShownMessageId;
    return id == "GDCMM005" ? '1' : id == "GDCMM024" || id == "GDCMM023" ? 'Y' : 13;
  }
  ModalResult ModalAnswer() override { return ModalResult{-1, 0, std::string(1, '\0'), {}}; }
};

// royal92.ged with the records of each copy renumbered: persons and families of copy k get
// xrefs k * 3010 + n and k * 1422 + n.
void WriteFile() {
  std::ifstream in(fs::path(ZODADA_SOURCE_DIR) / "tests/fixtures/gedcom/royal92.ged", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  size_t first = 0, trailer = lines.size() - 1;
  while (first < lines.size() && lines[first].rfind("0 @I", 0) != 0) ++first;
  std::ofstream out(BenchDir() / "ROYALS.GED", std::ios::binary);
  for (size_t i = 0; i < first; ++i) out << lines[i] << "\n";
  const std::regex xref("@([IF])([0-9]+)@");
  for (int k = 0; k < kCopies; ++k) {
    for (size_t i = first; i < trailer; ++i) {
      std::string line;
      std::sregex_iterator it(lines[i].begin(), lines[i].end(), xref), end;
      size_t at = 0;
      for (; it != end; ++it) {
        const std::smatch& m = *it;
        line += lines[i].substr(at, static_cast<size_t>(m.position()) - at);
        const int n = std::stoi(m[2]) + k * (m[1] == "I" ? 3010 : 1422);
        line += "@" + m[1].str() + std::to_string(n) + "@";
        at = static_cast<size_t>(m.position() + m.length());
      }
      out << line << lines[i].substr(at) << "\n";
    }
  }
  out << "0 TRLR\n";
}

ImportAnswers answers;

void SetUp() {
  static bool done = false;
  InstallUser(&answers);
  if (done) return;
  done = true;
  fs::create_directories(BenchDir());
  for (const char* name : {"ZODADAIT.DAT", "KDRTABLE.TDF", "KDRMSGS.MDF", "KDRRPTS.RDF"})
    fs::copy_file(fs::path(ZODADA_RUN_DIR) / name, BenchDir() / name, fs::copy_options::overwrite_existing);
  fs::current_path(BenchDir());
  InstallMainWindowShow([] {});
  StartUp();
  WriteFile();
  ReportPath = WorkPath = TransferPath = FamilyPath = BenchDir().string() + "/";
  FileNames[1] = FixedText("FAMILY.NAM", 12);
  FileNames[2] = FixedText("FAMILY.ADR", 12);
  FileNames[3] = FixedText("FAMILY.MSC", 12);
  UseBenchPrinter(1400, 1100, 75, 70);
  OutputDevice.type = kOutputScreen;
  OutputDevice.fileName = kScreenReportFile;
}

// An empty family: short place names and short addresses.
void NewFamily() {
  for (int slot = 1; slot <= 3; ++slot) fs::remove(FamilyFilePath(slot));
  synthetic::detail::CreateAnswers create({"N", "1"});
  InstallUser(&create);
  OpenFamilyFiles("INIT");
  CloseFamilyFiles();
  InstallUser(&answers);
}

void BM_ImportThirtyThousandPersons(benchmark::State& state) {
  SetUp();
  int32_t persons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NewFamily();
    UtilityId = "GDCM";
    ReportId = "GDIM";
    FileNames[11] = FixedText("ROYALS.GED", 12);
    state.ResumeTiming();
    GedcomExchangeMain("PROCESS");
    state.PauseTiming();
    OpenFamilyFiles("READQ");
    persons = PersonCount();
    CloseFamilyFiles();
    state.ResumeTiming();
  }
  if (persons != 3010 * kCopies) state.SkipWithError("not every person was imported");
  state.counters["persons"] = persons;
  state.counters["persons/s"] = benchmark::Counter(persons, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportThirtyThousandPersons)->Unit(benchmark::kMillisecond);

void BM_BareScanOfTheSameLines(benchmark::State& state) {
  SetUp();
  int64_t lines = 0;
  for (auto _ : state) {
    lines = 0;
    OpenChannel(kGedcomChannel, (BenchDir() / "ROYALS.GED").string(), ChannelMode::Input);
    while (!ChannelAtEnd(kGedcomChannel)) {
      benchmark::DoNotOptimize(ReadChannelLine(kGedcomChannel));
      ++lines;
    }
    CloseChannel(kGedcomChannel);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_BareScanOfTheSameLines)->Unit(benchmark::kMillisecond);

void BM_LineReaderScan(benchmark::State& state) {
  SetUp();
  for (auto _ : state) {
    GedcomFileName = (BenchDir() / "ROYALS.GED").string();
    OpenGedcomFile("READQ");
    while (GedcomEnd == 0) ReadGedcomLine();
    CloseChannel(kGedcomChannel);
  }
  state.counters["lines"] = static_cast<double>(GedcomLineCount);
}
BENCHMARK(BM_LineReaderScan)->Unit(benchmark::kMillisecond);

// The floor of the import's reading: the pre-scan and the record loop each take every line
// through the GEDCOM line reader, and nothing more is done with the lines.
void BM_TwoLineReaderScans(benchmark::State& state) {
  SetUp();
  for (auto _ : state) {
    for (int pass = 0; pass < 2; ++pass) {
      GedcomFileName = (BenchDir() / "ROYALS.GED").string();
      OpenGedcomFile("READQ");
      while (GedcomEnd == 0) ReadGedcomLine();
      CloseChannel(kGedcomChannel);
    }
  }
  state.counters["lines"] = static_cast<double>(GedcomLineCount);
}
BENCHMARK(BM_TwoLineReaderScans)->Unit(benchmark::kMillisecond);

// The floor of the import's writing: the bytes an import of the file leaves in the family
// files and the pointer work files, written with plain buffered writes.
void BM_PlainWritesOfTheImportedFiles(benchmark::State& state) {
  SetUp();
  NewFamily();
  UtilityId = "GDCM";
  ReportId = "GDIM";
  FileNames[11] = FixedText("ROYALS.GED", 12);
  GedcomExchangeMain("PROCESS");
  std::vector<std::pair<fs::path, std::string>> files;
  for (const char* name : {"FAMILY.NAM", "FAMILY.MSC", "FAMILY.ADR", "KD$PTR1", "KD$PTR2"}) {
    std::ifstream in(BenchDir() / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files.emplace_back(BenchDir() / (std::string(name) + ".COPY"), bytes.str());
  }
  int64_t written = 0;
  for (auto _ : state) {
    written = 0;
    for (const auto& [path, bytes] : files) {
      std::FILE* out = std::fopen(path.c_str(), "wb");
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
      written += static_cast<int64_t>(bytes.size());
    }
  }
  state.counters["bytes"] = static_cast<double>(written);
}
BENCHMARK(BM_PlainWritesOfTheImportedFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
