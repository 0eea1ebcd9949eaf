// The relationship reports and the horizontal box charts over a damaged work or node file of
// the sample family: whatever the file holds and whatever the user answers, the program ends
// with no channel open, no family lock held and the family not marked open. A broken promise
// aborts the run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "charts/horizontal_box_chart.h"
#include "charts/node_work_builder.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/family_file.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "support/printer_pages.h"
#include "fuzz/shipped_start.h"
#include "reports/relationship_report.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"

namespace zodada::fuzz {

namespace {

namespace fs = std::filesystem;

// Slots 5 to 7 the work files of the three kinds, slot 8 the node file.
const char* const kFiles[] = {"", "", "", "", "", "SAMPLEA.WRK", "SAMPLED.WRK", "SAMPLER.WRK", "SAMPLE.NOD"};

struct Scratch {
  std::string dir;
  // The sound files of the sample family: a work file of each kind and the node files of the
  // three chart kinds, of a person with a grandfather (his grandfather for the descendants).
  std::string work[4], nodes[4];
};

void UseFolder(const std::string& dir) {
  UseSampleFamily(dir);
  for (int slot = 5; slot <= 8; ++slot) FileNames[slot] = FixedText(kFiles[slot], 12);
}

const Scratch& StartOnce(const std::string& runDir) {
  static Scratch scratch;
  if (!scratch.dir.empty() && StartDir == scratch.dir) return scratch;
  scratch.dir = ScratchDir() + "reports/";
  StartOnShippedFiles(runDir, scratch.dir);
  const fs::path before = fs::current_path();
  fs::current_path(scratch.dir);
  UseFolder(scratch.dir);
  RegisterRelationshipReport();
  RegisterHorizontalBoxChart();
  // A person with a grandfather on the father's side, and a brother or sister of that person:
  // the bases of the files, so that each holds a few generations.
  int16_t base = 1, sibling = 0, grandfather = 1;
  OpenFamilyFiles("READQ");
  for (int16_t p = 1; p <= PersonCount() && sibling == 0; ++p) {
    ReadPerson(p);
    const int16_t father = Person.father, next = Person.nextChildOfFather;
    if (father == 0) continue;
    ReadPerson(father);
    if (Person.father == 0) continue;
    const int16_t first = Person.firstChild, g = Person.father;
    const int16_t other = first != p ? first : next;
    if (other == 0) continue;
    base = p;
    sibling = other;
    grandfather = g;
  }
  CloseFamilyFiles();
  for (int kind = 1; kind <= 3; ++kind) {
    WorkHeader = RelWorkHeader{};
    WorkHeader.ancestorMaxGL = kind == 2 ? 0 : 20;
    WorkHeader.descendantMaxGL = kind == 1 ? 0 : 20;
    WorkHeader.options = 2 + 64;
    RWRKBuild(static_cast<int16_t>(kind), kind == 2 ? grandfather : base);
    scratch.work[kind] = ReadBytes(scratch.dir + kFiles[4 + kind]);
    NodeBuildRequest r;
    r.chartKind = static_cast<int16_t>(kind);
    r.id1 = kind == 2 ? grandfather : base;
    r.id2 = kind == 3 ? sibling : 0;
    r.changes = 7;
    NodeWorkBuild(r);
    scratch.nodes[kind] = ReadBytes(scratch.dir + kFiles[8]);
  }
  CloseFamilyFiles();
  fs::current_path(before);
  return scratch;
}

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "reports and charts fuzz: %s\n", what.c_str());
  std::abort();
}

void NothingLeftOpen(const std::string& program) {
  if (RunState.familyFilesOpen) Broken(program + " left the family marked open");
  if (FamilyLocked()) Broken(program + " left a family lock");
  for (int c = kFirstChannel; c <= kLastChannel; ++c)
    if (ChannelIsOpen(c)) Broken(program + " left channel " + std::to_string(c) + " open");
}


}  // namespace

size_t FuzzPageCount() { return testing::PrinterPageTable().size() + 1; }

std::vector<std::pair<std::string, std::string>> ReportChartSeeds(const std::string& runDir) {
  const Scratch& s = StartOnce(runDir);
  std::vector<std::pair<std::string, std::string>> seeds;
  for (int kind = 1; kind <= 3; ++kind)
    for (int program = 0; program < 3; ++program) {
      const char which = static_cast<char>(program * 6 + kind - 1);
      seeds.emplace_back("work_" + std::to_string(kind) + "_" + std::to_string(program), which + s.work[kind]);
      const char chart = static_cast<char>(program * 6 + kind + 2);
      seeds.emplace_back("nodes_" + std::to_string(kind) + "_" + std::to_string(program), chart + s.nodes[kind]);
    }
  return seeds;
}

int FuzzReportsCharts(const std::string& runDir, const uint8_t* data, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return FuzzReportsChartsOnPage(runDir, data, size, (hash >> 16) % FuzzPageCount());
}

int FuzzReportsChartsOnPage(const std::string& runDir, const uint8_t* data, size_t size, size_t page) {
  if (size < 1) return 0;
  const Scratch& s = StartOnce(runDir);
  // The questions of the programs are answered as the input's hash picks.
  static FuzzUser* answers = nullptr;
  if (answers == nullptr) answers = new FuzzUser;
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  answers->Reseed(hash);
  InstallUser(answers);
  const fs::path before = fs::current_path();
  fs::current_path(s.dir);
  UseFolder(s.dir);
  // Page 0 is the shipped setup's own; the others replace its page values.
  SelectPrinterSetup("DEFAULT");
  if (page > 0 && page < FuzzPageCount()) testing::UsePrinterPage(testing::PrinterPageTable()[page - 1]);
  AnswerKey = 0;
  StatusFlag = kTrue;
  // [which, 1 byte][the file]: which % 6 below 3 is the work file of kind 1 to 3 under one of
  // the kind's three reports (which / 6 % 3); 3 to 5 the node file of chart kind 1 to 3 under
  // the chart or its summary.
  const int which = data[0] % 6, program = data[0] / 6 % 3;
  for (int kind = 1; kind <= 3; ++kind) WriteFile(s.dir + kFiles[4 + kind], s.work[kind]);
  std::string name;
  if (which < 3) {
    const int kind = which + 1;
    WriteFile(s.dir + kFiles[4 + kind], data + 1, size - 1);
    static const char* const kCodes[4][3] = {
        {}, {"ARPT", "ASUM", "ADUP"}, {"DRPT", "DSUM", "DDUP"}, {"RRPT", "RSUM", "RELS"}};
    name = kCodes[kind][program];
    ReportId = name;
    RelationshipReportMain("PRINT");
  } else {
    ChartKind = static_cast<int16_t>(which - 2);
    WriteFile(s.dir + kFiles[8], data + 1, size - 1);
    static const char* const kCodes[] = {"", "AHBX", "DHBX", "FPTH"};
    name = program == 2 ? "HSUM" : kCodes[ChartKind];
    ReportId = name;
    HorizontalBoxChartMain("PRINT");
  }
  NothingLeftOpen(name);
  fs::current_path(before);
  return 0;
}

}  // namespace zodada::fuzz
