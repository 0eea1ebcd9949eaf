// The fixture family of the ancestor charts and the map, its ancestors work file (from the
// work file builder) and the shipped definition files, on the engine's golden harness.
//
// Person numbers, Ahnentafel numbers in brackets. The base 1 [1] is the child of 2 [2] and
// 3 [3], who are first cousins: 4 [4] and 6 [6] are both children of 8 and 9, so 8 and 9
// stand twice ([8], [9] first, [12], [13] repeated). The father's line goes on up to
// generation 8: 12 [16] and 13 [17], 14 [32], 16 [64], 18 [128], 19 [256] and 20 [257]. Ada 15
// [33], Henry's mother, is also the mother of Mark 16 and stands again as [129].
// 5 [5] is the child of 10 [10] and 11 [11]. The base married 21 (1920, York).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "charts/ancestor_chart.h"
#include "common/fixed_text.h"
#include "core/chain_links.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/program_entries.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "platform/line_drawing.h"
#include "core/report_definitions.h"
#include "reporting/report_harness.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reports/relationship_report.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"
#include "setup/symbol_sets.h"
#include "support/temp_dir.h"

namespace zodada::testing {

struct ChartPerson {
  const char* given;
  const char* surname;
  const char* gender;
  int16_t birthYear, deathYear;
  int16_t father, mother;
};

inline const std::vector<ChartPerson>& ChartPersons() {
  static const std::vector<ChartPerson> people = {
      {"Ann", "Baker", "F", 1900, 1980, 2, 3},     // 1
      {"John", "Baker", "M", 1870, 1940, 4, 5},    // 2
      {"Mary", "Adams", "F", 1872, 1941, 6, 7},    // 3
      {"Paul", "Baker", "M", 1840, 1900, 8, 9},    // 4
      {"Eve", "Cole", "F", 1845, 1920, 10, 11},    // 5
      {"Tom", "Adams", "M", 1843, 1910, 8, 9},     // 6 Paul's brother, by another name
      {"Rose", "Hill", "F", 1848, 1921, 0, 0},     // 7
      {"George", "Baker", "M", 1810, 1880, 12, 13},  // 8
      {"Grace", "Lee", "F", 1815, 1890, 0, 0},     // 9
      {"Carl", "Cole", "M", 1815, 1870, 0, 0},     // 10
      {"Lily", "Dean", "F", 1818, 1880, 0, 0},     // 11
      {"Henry", "Baker", "M", 1780, 1850, 14, 15},  // 12
      {"Jane", "Fox", "F", 1785, 1851, 0, 0},      // 13
      {"Hugh", "Baker", "M", 1750, 1820, 16, 0},   // 14
      {"Ada", "Gray", "F", 1755, 1821, 0, 0},      // 15
      {"Mark", "Baker", "M", 1720, 1790, 18, 15},  // 16 a son of Ada as well
      {"Nell", "Ward", "F", 1725, 1791, 0, 0},     // 17
      {"Owen", "Baker", "M", 1690, 1760, 19, 20},  // 18
      {"Ralph", "Baker", "M", 1660, 1730, 0, 0},   // 19
      {"Sarah", "Penn", "F", 1665, 1731, 0, 0},    // 20
      {"Paul", "Dean", "M", 1898, 1925, 0, 0},     // 21
  };
  return people;
}

class AncestorChartTest : public ReportHarness {
 protected:
  void SetUp() override {
    ReportHarness::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartOnShippedData());
    // 150 characters by 78 lines; margins of 5 characters and 5 lines.
    Printer(1500, 1300);
    OutputDevice.type = kOutputScreen;
    OutputDevice.fileName = FixedText(kScreenReportFile, 14);
    MakeFamily();
    BuildWorkFile();
  }

  // The test printer setup with the CP437 line set, `width` x `length` hundredths of an inch.
  void Printer(int16_t width, int16_t length) {
    SetPrinterSetup("Courier New", width, length, 83, 83, 50, 50, 3);
    CurrentPrinterSetup.lineSymbols = SymbolSetNamed("CP437")->lineSymbols;
  }

  void Marry(int16_t husband, int16_t wife, int16_t year, const std::string& place = "") {
    AddMarriage(husband, wife, year, 601, place, 0, "");
  }

  void MakeFamily() {
    OpenFamily();
    const auto& people = ChartPersons();
    for (const ChartPerson& f : people) {
      AppendPerson();
      ASSERT_EQ(StatusFlag, kTrue);
      Person.givenNames = FixedText(f.given, 30);
      Person.surname = FixedText(f.surname, 20);
      Person.gender = f.gender;
      Person.birthYear = f.birthYear;
      Person.birthMonthDay = 101;
      Person.deathYear = f.deathYear;
      Person.deathMonthDay = 1231;
      WritePerson();
    }
    Marry(1, 21, 1920, "York");
    Marry(2, 3, 1895, "Leeds");
    Marry(4, 5, 1866);
    Marry(6, 7, 1868);
    Marry(8, 9, 1838);
    Marry(10, 11, 1840);
    Marry(12, 13, 1805);
    Marry(14, 15, 1775);
    for (int16_t child = 1; child <= static_cast<int16_t>(people.size()); ++child) {
      const ChartPerson& f = people[static_cast<size_t>(child - 1)];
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

  // The ancestors work file up to generation `generations`.
  void BuildWorkFile(int16_t generations = 20) {
    FileNames[5] = FixedText("FAMILYA.WRK", 12);
    std::filesystem::remove(dir.path() / "FAMILYA.WRK");
    WorkHeader = RelWorkHeader{};
    WorkHeader.ancestorMaxGL = generations;
    WorkHeader.descendantMaxGL = 0;
    WorkHeader.options = static_cast<uint8_t>(2 + 64);
    RWRKBuild(1, 1);
    ASSERT_EQ(StatusFlag, kTrue) << "building the ancestors work file";
  }


  // Runs report `code` ("ACHT" or "AMAP") and gives the screen file as UTF-8.
  std::string Run(const std::string& code) {
    ReportId = code;
    ProgramId = "ACHT";
    AncestorChartMain("PRINT");
    return DecodeLineDrawing(ReportFileText());
  }

  static constexpr const char* kSelect = "Select:  1) Blank Chart  2) Filled in Chart";

  ScopedCurrentDir inDir{dir.path()};
};

}  // namespace zodada::testing
