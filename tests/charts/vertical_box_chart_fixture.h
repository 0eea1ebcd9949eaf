// The vertical box chart's tests: the shipped definition files on the engine's golden harness
// (fixed printer, fixed clock), the CP437 line set, and small families built in each test.
#pragma once
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "charts/vertical_box_chart.h"
#include "common/fixed_text.h"
#include "core/chain_links.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/printer_setups.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/program_entries.h"
#include "platform/line_drawing.h"
#include "core/report_definitions.h"
#include "reporting/report_harness.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "setup/symbol_sets.h"
#include "support/family_fixture.h"
#include "support/temp_dir.h"

namespace zodada::testing {

class VerticalBoxChartTest : public ReportHarness {
 protected:
  void SetUp() override {
    ReportHarness::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartOnShippedData());
    // 90 characters by 66 lines; margins of 5 characters and 5 lines; the CP437 line set.
    SetPrinterSetup("MS LineDraw", 900, 1100, 83, 83, 50, 50, 3);
    CurrentPrinterSetup.lineSymbols = SymbolSetNamed("CP437")->lineSymbols;
    OutputDevice.type = kOutputScreen;
    OutputDevice.fileName = FixedText(kScreenReportFile, 14);
    RegisterVerticalBoxChart();
    OpenFamily();
  }

  // A person; dates as year and month * 100 + day.
  int16_t Add(const char* given, const char* surname, const char* sex, int16_t birthYear = 0,
              int16_t birthMonthDay = 0, int16_t deathYear = 0, int16_t deathMonthDay = 0) {
    AppendPerson();
    Person.givenNames = FixedText(given, 30);
    Person.surname = FixedText(surname, 20);
    Person.gender = sex;
    Person.birthYear = birthYear;
    Person.birthMonthDay = birthMonthDay;
    Person.deathYear = deathYear;
    Person.deathMonthDay = deathMonthDay;
    WritePerson();
    return Person.ownNumber;
  }

  void Parents(int16_t child, int16_t father, int16_t mother, uint8_t certainty = 0) {
    SetParents(child, father, mother, certainty);
  }

  void BirthPlace(int16_t person, const std::string& birth, const std::string& death = "") {
    ReadPerson(person);
    BirthPlaceEdit = DeathPlaceEdit = std::string(41, ' ');
    zodada::BirthPlace = FixedText(birth, 41);
    zodada::DeathPlace = FixedText(death, 41);
    int16_t first = Person.firstPlaceNames;
    SavePlaceNames(first, 1, person);
    ReadPerson(person);
    Person.firstPlaceNames = first;
    WritePerson();
  }

  int16_t Marry(int16_t husband, int16_t wife, int16_t year, int16_t monthDay = 0, const std::string& place = "",
                int16_t endYear = 0, const std::string& endPlace = "") {
    return AddMarriage(husband, wife, year, monthDay, place, endYear, endPlace);
  }


  // Closes the family built so far, so that a run opens it as the program would.
  void Done() {
    CloseFamilyFiles();
    OpenFamilyFiles("READQ");
    CloseFamilyFiles();
  }

  // Runs the chart `code` of `base` through the entry, as the runner's Print does; the chart
  // question answered `kind` ("2" the full chart). Gives the report file as UTF-8.
  std::string Chart(const std::string& code, int16_t base, const std::string& kind = "2") {
    ReportId = code;
    RelationshipKind = code[0] == 'A' ? 1 : 2;
    user.Answer("VBOXM002", kind);
    ModalResult r;
    r.status = kTrue;
    r.key = kKeyEnter;
    r.values = {std::to_string(base)};
    user.AnswerModal(r);
    VerticalBoxChartMain("PRINT");
    return DecodeLineDrawing(ReportFileText());
  }

  ScopedCurrentDir inDir{dir.path()};
};

// One step of the walk as the drawing sees it: a box begins (state 1) or writes its repeat note
// (state 4) on a chart line.
struct WalkStep {
  int line, level, person, state;
  bool operator==(const WalkStep&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const WalkStep& s) {
  return out << "{" << s.line << ", " << s.level << ", " << s.person << ", " << s.state << "}";
}

}  // namespace zodada::testing
