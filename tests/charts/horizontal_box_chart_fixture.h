// The fixture family of the horizontal box charts on the engine's golden harness (fixed
// printer, fixed clock, the shipped definition files, the CP437 symbol set).
//
// The family (person numbers):
//   1 Adam Stone (1900-1970) x 2 Bella Moss (1902-1980), married 1925 at Leeds
//   +- 3 Carl Stone (1926) x 6 Fay Lund (1927)
//   |   +- 7 Gus Stone (1950)
//   |   +- 8 Hilda Stone (1952) x 10 Jan Roth: 11 Kai Roth (1980), so Kai descends from Adam twice
//   +- 4 Dora Stone (1928) x 9 Ivan Roth (1925)
//   |   +- 10 Jan Roth (1955)
//   +- 5 Emil Stone (1930), adopted by Adam
//   2 Bella x 14 Otto Kern (1920): 13 Max Kern (1947), Carl's half-brother through the mother
//   12 Zed Null: related to nobody
//   15 Rolf Berg: children 16 Ada, 17 Bo, 18 Cy, 19 Di, 20 Ed; 16 has 21 Gil and 22 Hal; 20 has
//      23 Finn (a wide level above a narrow one)
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "charts/horizontal_box_chart.h"
#include "charts/node_work_builder.h"
#include "charts/node_work_file.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/chain_links.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "platform/line_drawing.h"
#include "core/report_definitions.h"
#include "reporting/report_harness.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "setup/symbol_sets.h"
#include "support/temp_dir.h"

namespace zodada::testing {

struct HorizontalChartPerson {
  const char* given;
  const char* surname;
  const char* gender;
  int16_t birthYear, deathYear;
  int16_t father, mother;
  uint8_t certainty;  // bits 0-1 the father link, 2-3 the mother link
};

inline const std::vector<HorizontalChartPerson>& HorizontalChartPersons() {
  static const std::vector<HorizontalChartPerson> people = {
      {"Adam", "Stone", "M", 1900, 1970, 0, 0, 0},   // 1
      {"Bella", "Moss", "F", 1902, 1980, 0, 0, 0},   // 2
      {"Carl", "Stone", "M", 1926, 0, 1, 2, 0},      // 3
      {"Dora", "Stone", "F", 1928, 0, 1, 2, 0},      // 4
      {"Emil", "Stone", "M", 1930, 0, 1, 2, 1},      // 5 adopted by Adam
      {"Fay", "Lund", "F", 1927, 0, 0, 0, 0},        // 6
      {"Gus", "Stone", "M", 1950, 0, 3, 6, 0},       // 7
      {"Hilda", "Stone", "F", 1952, 0, 3, 6, 0},     // 8
      {"Ivan", "Roth", "M", 1925, 0, 0, 0, 0},       // 9
      {"Jan", "Roth", "M", 1955, 0, 9, 4, 0},        // 10
      {"Kai", "Roth", "M", 1980, 0, 10, 8, 0},       // 11
      {"Zed", "Null", "M", 1960, 0, 0, 0, 0},        // 12
      {"Max", "Kern", "M", 1947, 0, 14, 2, 0},       // 13
      {"Otto", "Kern", "M", 1920, 0, 0, 0, 0},       // 14
      {"Rolf", "Berg", "M", 1900, 0, 0, 0, 0},       // 15
      {"Ada", "Berg", "F", 1920, 0, 15, 0, 0},       // 16
      {"Bo", "Berg", "M", 1921, 0, 15, 0, 0},        // 17
      {"Cy", "Berg", "M", 1922, 0, 15, 0, 0},        // 18
      {"Di", "Berg", "F", 1923, 0, 15, 0, 0},        // 19
      {"Ed", "Berg", "M", 1924, 0, 15, 0, 0},        // 20
      {"Gil", "Berg", "M", 1940, 0, 16, 0, 0},       // 21
      {"Hal", "Berg", "M", 1941, 0, 16, 0, 0},       // 22
      {"Finn", "Berg", "M", 1945, 0, 20, 0, 0},      // 23
  };
  return people;
}

class HorizontalChartTest : public ReportHarness {
 protected:
  void SetUp() override {
    ReportHarness::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartOnShippedData());
    // 100 characters by 60 lines; margins of 5 characters and 3 lines.
    SetPrinterSetup("MS LineDraw", 1000, 1000, 50, 50, 50, 50, 3);
    const SymbolSet set = *SymbolSetNamed("CP437");
    CurrentPrinterSetup.lineSymbols = set.lineSymbols;
    CurrentPrinterSetup.boxSymbols = set.boxSymbols;
    CurrentPrinterSetup.highlightSymbols = set.highlightSymbols;
    FileNames[8] = FixedText("NODEWORK.WRK", 12);
    OutputDevice.type = kOutputScreen;
    OutputDevice.fileName = FixedText(kScreenReportFile, 14);
    RegisterHorizontalBoxChart();
    MakeFamily();
  }

  void Marry(int16_t husband, int16_t wife, int16_t year, const std::string& place = "") {
    AddMarriage(husband, wife, year, 601, place, 0, "");
  }

  void MakeFamily() {
    OpenFamily();
    const auto& people = HorizontalChartPersons();
    for (const HorizontalChartPerson& f : people) {
      AppendPerson();
      ASSERT_EQ(StatusFlag, kTrue);
      Person.givenNames = FixedText(f.given, 30);
      Person.surname = FixedText(f.surname, 20);
      Person.gender = f.gender;
      Person.birthYear = f.birthYear;
      Person.deathYear = f.deathYear;
      Person.certainty = f.certainty;
      WritePerson();
    }
    Marry(1, 2, 1925, "Leeds");
    Marry(3, 6, 1949);
    Marry(9, 4, 1953);
    Marry(10, 8, 1978);
    Marry(14, 2, 1946);
    for (int16_t child = 1; child <= static_cast<int16_t>(people.size()); ++child) {
      const HorizontalChartPerson& f = people[static_cast<size_t>(child - 1)];
      if (f.father == 0 && f.mother == 0) continue;
      ReadPerson(child);
      Person.father = f.father;
      Person.mother = f.mother;
      PersonCopy = Person;
      if (f.father) LinkChild("ADD", f.father);
      if (f.mother) LinkChild("ADD", f.mother);
      Person = PersonCopy;
      WritePerson();
    }
    CloseFamilyFiles();
    OpenFamilyFiles("READQ");
    CloseFamilyFiles();
  }

  // Builds the node work file; the yes answer replaces an earlier file.
  void Build(int16_t kind, int16_t id1, int16_t id2 = 0, int align = 0, int16_t maxGL = 99, int siblings = 0) {
    NodeBuildRequest r;
    r.chartKind = kind;
    r.id1 = id1;
    r.id2 = id2;
    r.align = align;
    r.maxGL = maxGL;
    r.siblings = siblings;
    r.changes = 7;
    user.Answer("XXXXM002", "Y");
    NodeWorkBuild(r);
    ASSERT_EQ(StatusFlag, kTrue) << "building the node work file; messages: " << ::testing::PrintToString(user.ids()) << " last: " << (user.shown().empty() ? "" : user.shown().back().text);
  }

  // The nodes of the file: (person, column, group marks) in node order.
  struct NodeRow {
    int person, column, marks;
    bool operator==(const NodeRow&) const = default;
  };
  std::vector<NodeRow> Nodes() {
    std::vector<NodeRow> rows;
    OpenFamilyFiles("READ");
    OpenNodeWorkFile("READQ");
    EXPECT_EQ(StatusFlag, kTrue);
    if (StatusFlag != kTrue) return rows;
    for (int n = 1; n <= NodeCount(); ++n) {
      ReadNodeRecord("NODEREC", n);
      rows.push_back({NodeRecord.personNumber, NodeRecord.column, NodeRecord.nodeFlags & 0x300});
    }
    CloseFamilyFiles();
    return rows;
  }

  // Runs chart `code` of `kind` to the screen file and gives its text with the line-drawing
  // codes shown as box-drawing characters.
  std::string Run(int16_t kind, const std::string& code) {
    ChartKind = kind;
    ReportId = code;
    HorizontalBoxChartMain("PRINT");
    return DecodeLineDrawing(ReportFileText());
  }


  std::string NodeFilePath() const { return (dir.path() / "NODEWORK.WRK").string(); }

  ScopedCurrentDir inDir{dir.path()};
};

}  // namespace zodada::testing
