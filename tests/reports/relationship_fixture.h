// The fixture family of the relationship reports, its three work files and the shipped
// definition files, on the engine's golden harness (fixed printer, fixed clock).
//
// The family (person numbers):
//   8 George Adams (1810-1880) x 9 Grace Lee (1815-1890)
//   +- 5 Eve Adams (1845-death year unknown) x 4 William Baker (1840-1900)
//   |   +- 2 John Baker (1870-Mar 1940)
//   +- 6 Tom Adams (1843-1910, adopted by George) x 7 Rose Hill (1848-1920)
//       +- 3 Mary Carter (1872-Jan 1940; her mother link questionable)
//   2 x 3 (first cousins, married 1895): 1 Ann Baker (1900-1980), the base, and 16 Ruth Baker
//   1 married 10 Paul Dean (1920), 11 Carl Evans (1927, ended 1935), 12 Hugo Fox (1940)
//     13 Lily Dean (1921, of 10); 14 Mark Evans (1928, of 11); 15 Nora Evans (1950, of 14 and
//     13, so a descendant of Ann through two children); 14 first married a wife not known (1947)
// Ann has two note lines, a birth event with a status and a burial event without one.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "core/chain_links.h"
#include "core/family_file.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/config.h"
#include "core/family_setups.h"
#include "core/program_entries.h"
#include "core/report_definitions.h"
#include "reporting/report_harness.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reports/relationship_report.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"
#include "support/family_fixture.h"
#include "support/temp_dir.h"

namespace zodada::testing {

struct FixturePerson {
  const char* given;
  const char* surname;
  const char* gender;
  int16_t birthYear, birthMonthDay, deathYear, deathMonthDay;
  int16_t father, mother;
  uint8_t certainty;  // bits 0-1 the father link, 2-3 the mother link
};

inline const std::vector<FixturePerson>& FixturePersons() {
  static const std::vector<FixturePerson> people = {
      {"Ann", "Baker", "F", 1900, 304, 1980, 1115, 2, 3, 0},       // 1
      {"John", "Baker", "M", 1870, 612, 1940, 320, 4, 5, 0},       // 2
      {"Mary", "Carter", "F", 1872, 101, 1940, 115, 6, 7, 8},      // 3 questionable mother
      {"William", "Baker", "M", 1840, 0, 1900, 0, 0, 0, 0},        // 4
      {"Eve", "Adams", "F", 1845, 0, 9999, 0, 8, 9, 0},            // 5
      {"Tom", "Adams", "M", 1843, 0, 1910, 0, 8, 9, 1},            // 6 adopted by George
      {"Rose", "Hill", "F", 1848, 0, 1920, 0, 0, 0, 0},            // 7
      {"George", "Adams", "M", 1810, 0, 1880, 0, 0, 0, 0},         // 8
      {"Grace", "Lee", "F", 1815, 0, 1890, 0, 0, 0, 0},            // 9
      {"Paul", "Dean", "M", 1898, 0, 1925, 0, 0, 0, 0},            // 10
      {"Carl", "Evans", "M", 1895, 0, 1950, 0, 0, 0, 0},           // 11
      {"Hugo", "Fox", "M", 1890, 0, 1970, 0, 0, 0, 0},             // 12
      {"Lily", "Dean", "F", 1921, 0, 0, 0, 10, 1, 0},              // 13
      {"Mark", "Evans", "M", 1928, 0, 0, 0, 11, 1, 0},             // 14
      {"Nora", "Evans", "F", 1950, 0, 0, 0, 14, 13, 0},            // 15 of 14 and 13
      {"Ruth", "Baker", "F", 1905, 0, 1907, 0, 2, 3, 0},           // 16
  };
  return people;
}

class RelationshipReportTest : public ReportHarness {
 protected:
  void SetUp() override {
    ReportHarness::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartOnShippedData());
    // 130 characters by 66 lines; margins of 5 characters and 5 lines.
    SetPrinterSetup("Courier New", 1300, 1100, 83, 83, 50, 50, 3);
    OutputDevice.type = kOutputScreen;
    OutputDevice.fileName = FixedText(kScreenReportFile, 14);
    RegisterRelationshipReport();
    MakeFamily();
    for (int kind = 1; kind <= 3; ++kind) BuildWorkFile(kind, BaseOf(kind));
  }

  void AddNote(int16_t person, const std::vector<std::string>& lines) {
    const int16_t first = AddNoteChain(kOwnerPerson, person, lines);
    ReadPerson(person);
    Person.firstNote = first;
    WritePerson();
  }

  // Events are added latest first: each becomes the person's first.
  void AddEvent(int16_t person, const std::string& code, int16_t year, const std::string& status,
                const std::string& place) {
    ReadPerson(person);
    const int16_t next = Person.firstEvent;
    MiscRecordHeader.type = kMiscEvent;
    ReadMiscRecord(0);
    EventRec.ownerKind = kOwnerPerson;
    EventRec.owner = person;
    EventRec.next = next;
    EventRec.year = year;
    EventRec.code = FixedText(code, 8);
    EventRec.certainty = status;
    EventRec.place = FixedText(place, 22);
    WriteMiscRecord();
    const int16_t event = MiscRecordHeader.ownNumber;
    ReadPerson(person);
    Person.firstEvent = event;
    WritePerson();
  }

  int16_t Marry(int16_t husband, int16_t wife, int16_t year, int16_t endYear = 0, const std::string& place = "") {
    return AddMarriage(husband, wife, year, 601, place, endYear, "");
  }

  // The base person of the work file of `kind`.
  virtual int16_t BaseOf(int /*kind*/) const { return 1; }

  virtual void MakeFamily() {
    OpenFamily();
    const auto& people = FixturePersons();
    for (const FixturePerson& f : people) {
      AppendPerson();
      ASSERT_EQ(StatusFlag, kTrue);
      Person.givenNames = FixedText(f.given, 30);
      Person.surname = FixedText(f.surname, 20);
      Person.gender = f.gender;
      Person.birthYear = f.birthYear;
      Person.birthMonthDay = f.birthMonthDay;
      Person.deathYear = f.deathYear;
      Person.deathMonthDay = f.deathMonthDay;
      Person.certainty = f.certainty;
      WritePerson();
    }
    Marry(8, 9, 1840);
    Marry(4, 5, 1866);
    Marry(6, 7, 1870);
    Marry(2, 3, 1895, 0, "Leeds");
    Marry(10, 1, 1920, 0, "York");
    Marry(11, 1, 1927, 1935);
    Marry(12, 1, 1940);
    Marry(14, 0, 1947);
    Marry(14, 13, 1949);
    for (int16_t child = 1; child <= static_cast<int16_t>(people.size()); ++child) {
      const FixturePerson& f = people[static_cast<size_t>(child - 1)];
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
    AddNote(1, {"Kept the village shop from 1931.", "Moved to York in 1960."});
    AddEvent(1, "BURIAL", 1980, " ", "York");
    AddEvent(1, "BIRTH", 1900, "?", "Leeds");
    CloseFamilyFiles();
    OpenFamilyFiles("READQ");
    CloseFamilyFiles();
  }

  void BuildWorkFile(int kind, int16_t base = 1) {
    FileNames[5] = FixedText("FAMILYA.WRK", 12);
    FileNames[6] = FixedText("FAMILYD.WRK", 12);
    FileNames[7] = FixedText("FAMILYR.WRK", 12);
    std::filesystem::remove(dir.path() / RTrim(FileNames[static_cast<size_t>(4 + kind)]));
    WorkHeader = RelWorkHeader{};
    WorkHeader.ancestorMaxGL = kind == 2 ? 0 : 20;
    WorkHeader.descendantMaxGL = kind == 1 ? 0 : 20;
    WorkHeader.options = static_cast<uint8_t>(2 + 64);  // family order, adoptive links followed
    RWRKBuild(static_cast<int16_t>(kind), base);
    ASSERT_EQ(StatusFlag, kTrue) << "building work file " << kind;
  }


  // Runs report `code` to the screen file and gives its text.
  std::string Run(const std::string& code) {
    ReportId = code;
    RelationshipReportMain("PRINT");
    return ReportFileText();
  }

  ScopedCurrentDir inDir{dir.path()};
};

}  // namespace zodada::testing
