// The GEDCOM export of a full-size made-up family (32,767 persons) in line style 1, and a plain
// write of the same bytes, line by line through the channel layer, for comparison. The family
// is generated once, before the timed loops, under TMPDIR.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/init_file.h"
#include "core/message_display.h"
#include "core/messages.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/selection.h"
#include "synthetic_family/synthetic_family.h"
#include "utilities/gedcom_export.h"
#include "utilities/gedcom_state.h"

namespace {

using namespace zodada;

// Answers the export's questions: person-number order, style 1, no mixed case, replace the file.
class ExportAnswers : public BenchAnswers {
  // The choice rests on ShownMessageId and not on the text, so the id must be set before the
  // window is shown. An id not listed here gets 13, the Enter key.
  char KeyFor(const std::string&) override {
    const std::string& id = ShownMessageId;
    return id == "GDCMM004" || id == "GDCMM005" ? '1' : id == "GDCMM019" ? 'N' : id == "GDCMM055" ? 'Y' : 13;
  }
  ModalResult ModalAnswer() override { return ModalResult{-1, 13, "", {}}; }
};

std::string Folder() {
  static const std::filesystem::path folder = synthetic::GenerateFullSizeFamily("zodada-bench-gedcom");
  // The closing slash lets callers append a file name directly.
  return folder.string() + "/";
}

void SetUp() {
  static ExportAnswers answers;
  static bool done = false;
  InstallUser(&answers);
  Folder();
  // This is repeated on every call, ahead of the flag, so each benchmark starts on this family.
  synthetic::UseFamilyFolder(Folder());
  if (done) return;
  done = true;
  StartDir = std::string(ZODADA_RUN_DIR) + "/";
  std::filesystem::current_path(ZODADA_RUN_DIR);
  Config.tablePrefix = RunState.tablePrefix = "KDR";
  Config.messagePrefix = RunState.messagePrefix = "KDR";
  SeekInitSection("INIT");
  LoadSystemTables();
  SizeMessageGroups(2);
  MsgGroups[1].name = "XXXX";
  MsgGroups[2].name = "GDCM";
  LoadMessages("ALL");
  // The export's path and file name must agree with the FAMILY.GED that the plain write reads back
  // from Folder().
  WorkPath = TransferPath = Folder();
  FileNames[11] = FixedText("FAMILY.GED", 12);
  // Opening the files once makes the count known: BM_ExportStyleOne calls PersonCount() after they
  // are closed again.
  OpenFamilyFiles("READQ");
  CloseFamilyFiles();
}

void BM_ExportStyleOne(benchmark::State& state) {
  SetUp();
  const int32_t persons = PersonCount();
  for (auto _ : state) {
    // The marks are indexed by person number, so there is one more than there are persons and slot
    // 0 stays clear.
    SelectionMarks.assign(static_cast<size_t>(persons) + 1, 1);
    SelectionMarks[0] = 0;
    // The count must fit 16 bits signed; the full family of 32,767 is the largest that does.
    SelectedCount = static_cast<int16_t>(persons);
    // 1022 sets bits 1 to 9 and leaves bit 0 clear. It is set again before each export, so every
    // pass starts with the same options.
    GedcomOptions = 1023 - 1;
    ExportSelectedPersons();
  }
  if (GedcomIndiCount != persons) state.SkipWithError("not every person was exported");
  state.counters["persons"] = static_cast<double>(GedcomIndiCount);
  state.counters["lines"] = static_cast<double>(GedcomLineCount);
}
BENCHMARK(BM_ExportStyleOne)->Unit(benchmark::kMillisecond);

void BM_PlainWriteOfTheSameBytes(benchmark::State& state) {
  SetUp();
  // Binary mode keeps any CR in the line, and the LF that getline drops is put back, so the lines
  // carry the export's own bytes. Loading them here keeps the reading out of the timed loop.
  std::ifstream in(Folder() + "FAMILY.GED", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  // A file that is missing or empty gives no lines, and the benchmark is skipped.
  if (lines.empty()) return state.SkipWithError("run BM_ExportStyleOne first");
  const std::string path = Folder() + "PLAIN.GED";
  for (auto _ : state) {
    // The copy goes to its own file, so the export stays as it was.
    OpenChannel(kGedcomChannel, path, ChannelMode::Output);
    for (const std::string& line : lines) WriteChannelText(kGedcomChannel, line);
    CloseChannel(kGedcomChannel);
  }
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_PlainWriteOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
