// The name index over a full-size made-up family (32,767 persons) with a reference file of
// three reports and three references per person, beside reading every entry of the file once
// with the reference file's reader. The report goes to the screen file under TMPDIR.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/printer_setups.h"
#include "platform/fixed_printer.h"
#include "platform/printer.h"
#include "reporting/reference_file.h"
#include "core/report_definitions.h"
#include "core/report_file.h"
#include "reporting/report_output.h"
#include "reports/report_index.h"
#include "core/index_file.h"
#include "synthetic_family/synthetic_family.h"

namespace {

using namespace zodada;

// This is both the number of reports in the reference file and the length of each person's chain,
// because every report gives each person one entry.
constexpr int kRefsPerPerson = 3;

// Answers every question with "1" (the column style).
class AnswerOne : public UserSeam {
 public:
  void ShowMessageWindow(const std::string&, bool) override {
    // The reply goes into the shared answer fields at once, so no question holds up a timed run.
    AnswerKey = kKeyEnter;
    AnswerText = "1";
  }
  void CloseMessageWindow() override {}
  void ShowPlainBox(const std::string&) override {}
  void OpenDocument(const std::string&, const std::function<void()>&) override {}
  ModalResult RunModal(const ModalRequest&) override { return {}; }
};

// What the benchmarks share about the generated family. The entry count is what
// BM_ReadEveryEntryOnce checks its own count against.
struct Setup {
  std::filesystem::path folder;
  int32_t persons = 0;
  int32_t entries = 0;
};

// Builds the whole file in memory and writes it in one go: the header, then for each report its
// record followed by one entry per person. Values known only later are patched into bytes already
// laid down, which works because each replacement has the size of what it replaces, so offsets
// already stored stay right.
void WriteReferenceFile(const std::filesystem::path& folder, int32_t persons) {
  RefFileHeader h;
  h.state = 0;
  // The stamp is copied from the name header in memory, so the family files have to be opened
  // before this function is called.
  h.stamp = {NameHeaderBuffer.stamp.year, NameHeaderBuffer.stamp.monthDay, NameHeaderBuffer.stamp.time};
  // Holds the header's place until the counts and the end offset are known.
  std::string bytes(kRefHeaderSize, '\0');
  // Offset of each person's latest entry, indexed by person number with slot 0 unused. Zero can
  // mean "no entry yet" because the header occupies the start of the file.
  std::vector<size_t> last(static_cast<size_t>(persons) + 1, 0);
  int16_t page = 1;
  for (int r = 0; r < kRefsPerPerson; ++r) {
    ReportRefRecord rec;
    rec.number = 1;
    rec.code = "BNCH";
    rec.title = FixedText("Bench report " + std::to_string(r + 1), 72);
    rec.firstPage = page;
    const size_t at = bytes.size();
    bytes += rec.ToBytes();
    for (int32_t p = 1; p <= persons; ++p) {
      RefEntry e;
      e.person = static_cast<int16_t>(p);
      // Sixty persons share a page: person 59 falls on the report's first page at position 60,
      // person 60 on the next page at position 1.
      e.page = static_cast<int16_t>(page + p / 60);
      e.position = p % 60 + 1;
      e.flags = 1;
      const size_t offset = bytes.size();
      bytes += e.ToBytes();
      // Links the person's entry in the previous report to this one by rewriting its next offset.
      // The entry in the last report is never patched and keeps the default.
      if (last[static_cast<size_t>(p)] != 0) {
        RefEntry prev = RefEntry::FromBytes(bytes.substr(last[static_cast<size_t>(p)], kRefEntrySize));
        prev.next = static_cast<int32_t>(offset);
        bytes.replace(last[static_cast<size_t>(p)], kRefEntrySize, prev.ToBytes());
      }
      last[static_cast<size_t>(p)] = offset;
      ++h.references;
    }
    // The next report starts on the page after this one's last. With 32,767 persons, 32767 / 60 is
    // 546, so the reports cover pages 1 to 547, 548 to 1094 and 1095 to 1641.
    page = static_cast<int16_t>(page + persons / 60 + 1);
    rec.lastPage = static_cast<int16_t>(page - 1);
    rec.persons = static_cast<int16_t>(persons);
    rec.references = persons;
    // One past the report's last entry, which is also where the next report's record begins.
    rec.entryEnd = static_cast<int32_t>(bytes.size());
    bytes.replace(at, kRefReportSize, rec.ToBytes());
    h.highestPage = rec.lastPage;
    ++h.reportCount;
  }
  h.persons = static_cast<int16_t>(persons);
  h.endOffset = static_cast<int32_t>(bytes.size());
  bytes.replace(0, kRefHeaderSize, h.ToBytes());
  std::ofstream(folder / "BENCH.REF", std::ios::binary) << bytes;
}

// A report definition file with the name index: the name and the references columns.
void WriteDefinitions(const std::filesystem::path& folder) {
  ReportFileContents contents;
  contents.defaultFields = {{ReportField{"01020", 30, {4, 4, 4}}, "NamenameName"},
                            {ReportField{"07030", 12, {4, 4, 9}}, "RefsrefsPage-Line"}};
  ReportFileReport report;
  report.def.code = "NDXR";
  report.def.reportNumber = 51;
  report.def.description = FixedText("Report Index", 40);
  report.def.messageCodes = {"", "M015", "M016", "M017", "M018", "M019"};
  report.def.linesAfterHeading = 1;
  report.def.linesAfterTitle = 1;
  report.def.linesBeforeFooting = 1;
  report.headingLines = {"H00[DATE]<<[TITLE]>>Page [PAGE]", "F00<<- [PAGE] ->>"};
  contents.reports = {report};
  std::string bytes, problem;
  ReportFileBytes(contents, bytes, problem);
  // The stream is a temporary, closed at the end of this statement, so the definitions are on disk
  // before they are loaded below.
  std::ofstream(folder / "KDRRPTS.RDF", std::ios::binary) << bytes;
  StartDir = folder.string() + "/";
  Config.reportPrefix = "KDR";
  SetReportCatalog({"    ", "NDXR"});
  LoadReportDefinitions("ALL");
}

// The static initialiser generates the family and its files on the first call only. Later calls
// just point the shared paths at that folder again.
Setup& UseSetup() {
  static Setup setup = [] {
    Setup s;
    s.folder = synthetic::GenerateFullSizeFamily("zodada-bench-rpix");
    GenderLetters = {"", "M", "F"};
    YesNoLetters = {"", "Y", "N"};
    Config.dateFormat = "0";
    OpenFamilyFiles("READ");
    s.persons = PersonCount();
    WorkPath = ReportPath = s.folder.string() + "/";
    FileNames[4] = FixedText("FAMILY.NDX", 12);
    FileNames[9] = FixedText("BENCH.REF", 12);
    IndexFieldDescs.fill(0);
    IndexFieldDescs[1] = kPersonNumberField;
    IndexFieldCount = 1;
    std::filesystem::remove(s.folder / "FAMILY.NDX");  // made anew for the family just generated
    // Slot 0 is a filler, so slot p holds person p and the index starts out in record number
    // order.
    IndexOrder.assign(1, 0);
    for (int32_t p = 1; p <= s.persons; ++p) IndexOrder.push_back(ToStoredRecord(p));
    OpenIndexFile("CREATE");
    // Has to come before the files are closed and after OpenFamilyFiles, which supplies the stamp
    // and the person count.
    WriteReferenceFile(s.folder, s.persons);
    CloseFamilyFiles();
    WriteDefinitions(s.folder);
    s.entries = s.persons * kRefsPerPerson;
    return s;
  }();
  synthetic::UseFamilyFolder(setup.folder);
  WorkPath = ReportPath = setup.folder.string() + "/";
  return setup;
}

void BM_NameIndex(benchmark::State& state) {
  UseSetup();
  // Static because the printer stays installed after this function returns. The user below is a
  // local, so it is uninstalled before it goes out of scope.
  static FixedMetricPrinter printer;
  InstallPrinter(&printer);
  AnswerOne user;
  InstallUser(&user);
  PrinterSetup ps;
  ps.fontSize = 10;
  ps.pageWidth = 850;
  ps.pageLength = 1100;
  ps.options = 3;
  CurrentPrinterSetup = ps;
  for (auto _ : state) {
    // Destination, report and answer key are set on every pass, so each run starts from the same
    // values whatever the last one left in them.
    OutputDevice.type = kOutputScreen;
    OutputDevice.fileName = FixedText(kScreenReportFile, 14);
    ReportId = "NDXR";
    AnswerKey = 0;
    ReportIndexMain("PRINT");
  }
  InstallUser(nullptr);
  state.counters["lines"] = static_cast<double>(PageState.totalLines);
}
BENCHMARK(BM_NameIndex)->Unit(benchmark::kMillisecond);

void BM_ReadEveryEntryOnce(benchmark::State& state) {
  Setup& s = UseSetup();
  OpenFamilyFiles("READ");
  int32_t read = 0;
  for (auto _ : state) {
    OpenReferenceFile("READQ");
    int16_t result = 0;
    // Reset on each pass, so the check after the loop compares one pass, not the sum of all, with
    // the expected 98,301 entries (32,767 times 3).
    read = 0;
    ReadReferenceRecord("FIRST", result);
    // Result 2 is counted as an entry and 9 ends the walk; other results are stepped over
    // uncounted.
    if (result == 2) ++read;
    while (result != 9) {
      ReadReferenceRecord("NEXT", result);
      if (result == 2) ++read;
    }
    CloseChannel(kReferenceChannel);
  }
  CloseFamilyFiles();
  if (read != s.entries) state.SkipWithError("not every entry was read");
  state.counters["entries"] = read;
}
BENCHMARK(BM_ReadEveryEntryOnce)->Unit(benchmark::kMillisecond);

// The floor of the name index's output: the lines one run of it writes, written again line by
// line to the same screen file through the same channel, with nothing else done.
void BM_WriteIndexLinesOnly(benchmark::State& state) {
  // The lines come from the screen file left by BM_NameIndex, which therefore has to run first. A
  // file that can't be opened gives no lines and the benchmark is skipped.
  Setup& s = UseSetup();
  const std::string path = (s.folder / kScreenReportFile).string();
  std::vector<std::string> lines;
  {
    // The inner block closes this stream before the timed loop opens the same path for output.
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t at = 0; at < bytes.size();) {
      const size_t end = bytes.find('\n', at);
      // Each piece keeps its own line feed, and a last line without one runs to the end: "ab\ncd"
      // gives "ab\n" and "cd".
      const size_t next = end == std::string::npos ? bytes.size() : end + 1;
      lines.push_back(bytes.substr(at, next - at));
      at = next;
    }
  }
  if (lines.empty()) {
    state.SkipWithError("run the name index first: no lines to write");
    return;
  }
  for (auto _ : state) {
    OpenChannel(4, path, ChannelMode::Output);
    for (const std::string& line : lines) WriteChannelText(4, line);
    CloseChannel(4);
  }
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_WriteIndexLinesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
