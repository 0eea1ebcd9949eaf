// The fixture family of the register, its three work files and the shipped definition files,
// on the relationship reports' harness (fixed printer, fixed clock).
//
// Four generations (person numbers):
//   1 Adam Reed (1800-1870) x 2 Beth Cole (1805-1880), married 1825 at Bath; Adam has a
//     medical record
//   +- 3 Carl Reed (1826-1890) x 4 Dora West (1830-1900), married 1850; Carl has a note, a
//   |  birth event and an event of a type not in the table, a work record with its address,
//   |  two addresses of his own (1860, 1880) and the couple's address (1850)
//   |  +- ten children 12 to 21 (1851-1860), all Dora's and Carl's
//   |     12 Lena x 22 Vic Ward (1875): 23 Wes Ward (1876); 13 Mark x 24 Zoe Hill (1878):
//   |     25 Amy Reed (1880); Mark has a military record, Lena an education record
//   +- 5 Edna Reed (1828-1850), a childless daughter with nothing of her own
//   +- 6 Fay Reed (1832-1910) x 7 Gus Hart (1852) and x 8 Hal Ince (1862): 9 Ida Hart (1855,
//   |  with a note), 10 Jon Ince (1865)
//   +- 11 Ken Reed (1835), adopted by Adam
// Work files: the ancestors of 23 Wes, the descendants of 1 Adam, the relatives of 12 Lena.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "reports/register_report.h"
#include "reports/relationship_fixture.h"
#include "core/selection.h"

namespace zodada::testing {

struct RegisterPerson {
  const char* given;
  const char* surname;
  const char* gender;
  int16_t birthYear, deathYear;
  int16_t father, mother;
  uint8_t certainty;
};

inline const std::vector<RegisterPerson>& RegisterPersons() {
  static const std::vector<RegisterPerson> people = {
      {"Adam", "Reed", "M", 1800, 1870, 0, 0, 0},   // 1
      {"Beth", "Cole", "F", 1805, 1880, 0, 0, 0},   // 2
      {"Carl", "Reed", "M", 1826, 1890, 1, 2, 0},   // 3
      {"Dora", "West", "F", 1830, 1900, 0, 0, 0},   // 4
      {"Edna", "Reed", "F", 1828, 1850, 1, 2, 0},   // 5
      {"Fay", "Reed", "F", 1832, 1910, 1, 2, 0},    // 6
      {"Gus", "Hart", "M", 1830, 1860, 0, 0, 0},    // 7
      {"Hal", "Ince", "M", 1825, 1900, 0, 0, 0},    // 8
      {"Ida", "Hart", "F", 1855, 0, 7, 6, 0},       // 9
      {"Jon", "Ince", "M", 1865, 0, 8, 6, 0},       // 10
      {"Ken", "Reed", "M", 1835, 0, 1, 2, 1},       // 11 adopted by Adam
      {"Lena", "Reed", "F", 1851, 0, 3, 4, 0},      // 12
      {"Mark", "Reed", "M", 1852, 0, 3, 4, 0},      // 13
      {"Nell", "Reed", "F", 1853, 0, 3, 4, 0},      // 14
      {"Otto", "Reed", "M", 1854, 0, 3, 4, 0},      // 15
      {"Pia", "Reed", "F", 1855, 0, 3, 4, 0},       // 16
      {"Quin", "Reed", "M", 1856, 0, 3, 4, 0},      // 17
      {"Rosa", "Reed", "F", 1857, 0, 3, 4, 0},      // 18
      {"Sam", "Reed", "M", 1858, 0, 3, 4, 0},       // 19
      {"Tess", "Reed", "F", 1859, 0, 3, 4, 0},      // 20
      {"Uly", "Reed", "M", 1860, 0, 3, 4, 0},       // 21
      {"Vic", "Ward", "M", 1848, 0, 0, 0, 0},       // 22
      {"Wes", "Ward", "M", 1876, 0, 22, 12, 0},     // 23
      {"Zoe", "Hill", "F", 1855, 0, 0, 0, 0},       // 24
      {"Amy", "Reed", "F", 1880, 0, 13, 24, 0},     // 25
  };
  return people;
}

class RegisterTest : public RelationshipReportTest {
 protected:
  void SetUp() override {
    RelationshipReportTest::SetUp();
    RegisterRegisterReport();
    namespace fs = std::filesystem;
    for (const auto& f : fs::directory_iterator(dir.path()))
      if (f.is_regular_file()) pristine[f.path().filename().string()] = dir.Read(f.path().filename().string());
  }
  // Every file of the test folder as it was after the set-up.
  void RestoreFamily() {
    for (const auto& [name, bytes] : pristine) dir.Write(name, bytes);
  }
  std::map<std::string, std::string> pristine;

  int16_t BaseOf(int kind) const override { return kind == 1 ? 23 : kind == 2 ? 1 : 12; }

  // The same family with the persons given, linked as their parents say.
  void AddPersons(const std::vector<RegisterPerson>& people) {
    for (const RegisterPerson& f : people) {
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
  }
  void LinkChildren(const std::vector<RegisterPerson>& people) {
    for (int16_t child = 1; child <= static_cast<int16_t>(people.size()); ++child) {
      const RegisterPerson& f = people[static_cast<size_t>(child - 1)];
      if (f.father == 0 && f.mother == 0) continue;
      SetParents(child, f.father, f.mother);
    }
  }

  int16_t AddAddress(uint8_t ownerKind, int16_t owner, const std::string& line1, const std::string& city,
                     int16_t fromYear) {
    ReadAddress(0);
    const int16_t a = AddressIndex.ownNumber;
    AddressIndex.ownerKind = ownerKind;
    AddressIndex.owner = owner;
    AddressIndex.fromYear = fromYear;
    AddressShort.line1 = AddressLong.line1 = FixedText(line1, 30);
    AddressShort.city = FixedText(city, 15);
    AddressLong.city = FixedText(city, 20);
    AddressShort.state = FixedText("YK", 4);
    AddressLong.state = FixedText("YK", 12);
    AddressShort.zip = FixedText("12345", 5);
    AddressLong.postalCode = FixedText("12345", 12);
    AddressLong.telephone = FixedText("000-000-0000", 14);
    WriteAddress();
    return a;
  }

  // An other record (kind the misc type) of a person, first of its chain.
  int16_t AddOther(uint8_t type, int16_t person, int16_t from, int16_t to) {
    MiscRecordHeader.type = type;
    ReadMiscRecord(0);
    const int16_t r = MiscRecordHeader.ownNumber;
    MiscHeader.ownerKind = kOwnerPerson;
    MiscHeader.owner = person;
    MiscHeader.date1Year = from;
    MiscHeader.date2Year = to;
    if (type == kMiscMedical) MiscBody3 = MedicalDetail{FixedText("Gout", 22), FixedText("mild", 8)};
    if (type == kMiscEducation) MiscBody = EducationDetail{FixedText("College", 8), FixedText("Law", 9), FixedText("History", 9), FixedText("BA", 4)};
    if (type == kMiscWork) OccupationTitle = WorkDetail{FixedText("Farmer", 30)};
    if (type == kMiscMilitary) MiscBody2 = MilitaryDetail{FixedText("", 22), FixedText("Private", 8)};
    WriteMiscRecord();
    ReadPerson(person);
    (type == kMiscMedical ? Person.firstMedical : type == kMiscEducation ? Person.firstEducation
     : type == kMiscWork ? Person.firstWork : Person.firstMilitary) = r;
    WritePerson();
    return r;
  }

  void MakeFamily() override {
    OpenFamily();
    AddPersons(RegisterPersons());
    Marry(1, 2, 1825, 0, "Bath");
    const int16_t carlDora = Marry(3, 4, 1850);
    Marry(6, 7, 1852, 1860);
    Marry(6, 8, 1862);
    Marry(22, 12, 1875);
    Marry(13, 24, 1878);
    LinkChildren(RegisterPersons());
    AddNote(3, {"Farmed at Hill End all his life."});
    AddNote(9, {"Went to Canada."});
    AddEvent(3, "FLOOD", 1850, " ", "Kent");
    AddEvent(3, "BIRTH", 1826, "?", "Bath");
    const int16_t second = AddAddress(kOwnerPerson, 3, "2 Kirk Road", "Leeds", 1880);
    const int16_t first = AddAddress(kOwnerPerson, 3, "1 Mill Lane", "York", 1860);
    ReadAddress(first);
    AddressIndex.next = second;
    WriteAddress();
    ReadPerson(3);
    Person.firstAddress = first;
    WritePerson();
    const int16_t couple = AddAddress(kOwnerMarriage, carlDora, "Hill End", "Selby", 1850);
    ReadMiscRecord(carlDora);
    Marriage.firstAddress = couple;
    WriteMiscRecord();
    AddOther(kMiscMedical, 1, 1860, 1865);
    const int16_t work = AddOther(kMiscWork, 3, 1846, 1888);
    const int16_t workAddress = AddAddress(kOwnerOther, work, "Hill End Farm", "Selby", 1846);
    ReadMiscRecord(work);
    MiscHeader.firstAddress = workAddress;
    WriteMiscRecord();
    AddOther(kMiscEducation, 12, 1865, 1869);
    AddOther(kMiscMilitary, 13, 1870, 1872);
    CloseFamilyFiles();
    OpenFamilyFiles("READQ");
    CloseFamilyFiles();
  }

  // Runs the register on the work file of `kind` to the screen file and gives its text.
  std::string Register(int16_t kind) {
    RelationshipKind = kind;
    ReportId = "REGR";
    RegisterReportMain("PRINT");
    return ReportFileText();
  }
  void SetRegisterOption(const std::string& keyword, int16_t value) { SetOption("REGR", keyword, value); }
};

}  // namespace zodada::testing
