// The fixture family of the family group sheets on the engine's golden harness (fixed printer,
// fixed clock) with the shipped definition files.
//
// The family (person numbers):
//   2 George Grey (1870-1940) x 3 Ellen Stone (1875-death year unknown)
//   +- 1 Arthur Grey (1900-1970), the subject: two notes lines, a birth event with place and
//      status, an occupation event without date or status; addresses from 1950, 1980, 1965 (in
//      that chain order); one medical, education, work and military record (the military
//      record has an address and a note)
//      x 4 Mary Brown (1902-1960, her own note), married 1925 at York, ended 1940; an address
//      x nobody known (1945), with a marriage note
//      +- 5 Tom Grey (1926) x 9 Rose White (1928), married 1949
//      |   +- 7 Lucy Grey (1950), 8 Paul Grey (1952)
//      +- 6 Jane Grey (1930), adopted by Arthur (an adoptive father link)
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/fixed_text.h"
#include "core/chain_links.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/system_tables.h"
#include "core/program_entries.h"
#include "core/report_definitions.h"
#include "reporting/report_harness.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reports/group_report.h"
#include "selection/relationship_work_builder.h"
#include "core/relationship_work_file.h"
#include "core/selection.h"
#include "support/family_fixture.h"
#include "support/temp_dir.h"

namespace zodada::testing {

// Gives the group sheet tests a printer setup, a family and a way to run a report and get its
// text. The helpers work on global record buffers: read or append a record, change the buffer,
// write it back. A test makes the family first, since the work file and the selection are both
// built from its files; each of these steps opens the files itself and leaves them closed, and Run
// comes last.
class GroupReportTest : public ReportHarness {
 protected:
  void SetUp() override {
    ReportHarness::SetUp();
    // A fatal failure in a called function ends only that function; the macro makes SetUp stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(StartOnShippedData());
    // 140 characters by 66 lines; margins of 5 characters and 5 lines.
    SetPrinterSetup("Courier New", 1400, 1100, 83, 83, 50, 50, 3);
    OutputDevice.type = kOutputScreen;
    OutputDevice.fileName = FixedText(kScreenReportFile, 14);
    RegisterGroupReport();
  }

  // INIT creates the files under the names set here and the reopening with WRITE lets records be
  // added, so the files stay open for the helpers that follow.
  void CreateFamily(bool longAddresses) {
    FamilyPath = dir.path().string() + "/";
    FileNames[1] = FixedText("FAMILY.NAM", 12);
    FileNames[2] = FixedText("FAMILY.ADR", 12);
    FileNames[3] = FixedText("FAMILY.MSC", 12);
    // The answers are queued in the order in which creating the files asks for them; the second
    // picks the address form, 2 for long and 1 for short.
    user.AnswerNext("N");
    user.AnswerNext(longAddresses ? "2" : "1");
    OpenFamilyFiles("INIT");
    ASSERT_EQ(StatusFlag, kTrue);
    CloseFamilyFiles();
    OpenFamilyFiles("WRITE");
    ASSERT_EQ(StatusFlag, kTrue);
  }

  // Returns the number of the new record. Numbers follow the order of the calls, so a person added
  // between others shifts all later ones. A birth year of 0 also leaves the month and day 0, an
  // unknown date.
  int16_t AddPerson(const char* given, const char* surname, const char* gender, int16_t birth, int16_t death,
                    uint8_t certainty = 0) {
    AppendPerson();
    EXPECT_EQ(StatusFlag, kTrue);
    Person.givenNames = FixedText(given, 30);
    Person.surname = FixedText(surname, 20);
    Person.gender = gender;
    Person.birthYear = birth;
    Person.birthMonthDay = birth ? 412 : 0;
    Person.deathYear = death;
    Person.certainty = certainty;
    WritePerson();
    return Person.ownNumber;
  }

  int16_t Marry(int16_t husband, int16_t wife, int16_t year, int16_t endYear, const std::string& place) {
    return AddMarriage(husband, wife, year, 601, place, endYear, "");
  }

  // The chain is written first because the person needs the number of its first note. Reading p
  // afterwards makes it the current person, whatever record was in the buffer before.
  void PersonNote(int16_t p, const std::vector<std::string>& lines) {
    const int16_t first = AddNoteChain(kOwnerPerson, p, lines);
    ReadPerson(p);
    Person.firstNote = first;
    WritePerson();
  }

  // Events in chain order: each appended at the end.
  int16_t AddEvent(int16_t p, int16_t previous, const std::string& code, int16_t year, const std::string& status,
                   const std::string& place, uint8_t number) {
    // The type has to be set before the read: reading record 0 prepares a new record of that type,
    // and its number is then in ownNumber.
    MiscRecordHeader.type = kMiscEvent;
    ReadMiscRecord(0);
    EventRec = EventRecord{};
    EventRec.owner = p;
    EventRec.year = year;
    EventRec.monthDay = year ? 412 : 0;
    EventRec.code = FixedText(code, 8);
    EventRec.certainty = status;
    EventRec.place = FixedText(place, 22);
    EventRec.eventNumber = number;
    WriteMiscRecord();
    // Kept now, because reading the previous event or another record replaces the header.
    const int16_t e = MiscRecordHeader.ownNumber;
    // With a previous event the new one is linked behind it, so `previous` must be the last of the
    // chain or its old followers are cut off. With 0 the new event becomes the person's first.
    if (previous) {
      ReadMiscRecord(previous);
      EventRec.next = e;
      WriteMiscRecord();
    } else {
      ReadPerson(p);
      Person.firstEvent = e;
      WritePerson();
    }
    return e;
  }

  // An address whose next link is `next`.
  int16_t AddAddress(uint8_t kind, int16_t owner, int16_t fromYear, const std::string& line1, const std::string& city,
                     int16_t next, int16_t area = 0, int16_t exchange = 0, int16_t number = 0) {
    ReadAddress(0);
    EXPECT_EQ(StatusFlag, kTrue);
    // Number 0 asks for a new address; its number is kept here to be returned for linking. The
    // caller sets the owner's firstAddress, as nothing here touches the owner.
    const int16_t a = AddressIndex.ownNumber;
    AddressIndex.ownerKind = kind;
    AddressIndex.owner = owner;
    AddressIndex.fromYear = fromYear;
    AddressIndex.fromMonthDay = 101;
    AddressIndex.toYear = 0;
    AddressIndex.next = next;
    AddressIndex.firstNote = 0;
    // Both the short and the long form are filled, so the same call serves a family created with
    // either form.
    AddressShort = ShortAddress{};
    AddressShort.areaCode = area;
    AddressShort.exchange = exchange;
    AddressShort.number = number;
    AddressShort.line1 = FixedText(line1, 30);
    AddressShort.city = FixedText(city, 15);
    AddressShort.state = FixedText("YK", 4);
    AddressShort.zip = FixedText("12345", 5);
    AddressLong = LongAddress{};
    // Depends on the area code alone: the 1950 address has exchange 555 but area 0, and so gets
    // the zero number in the long form.
    AddressLong.telephone = FixedText(area ? "0113 496 0000" : "000-000-0000", 14);
    AddressLong.line1 = FixedText(line1, 30);
    AddressLong.line2 = FixedText("Flat 2", 30);
    AddressLong.city = FixedText(city, 20);
    AddressLong.state = FixedText("Yorkshire", 12);
    AddressLong.postalCode = FixedText("YO1 7HH", 12);
    AddressLong.country = FixedText("England", 16);
    WriteAddress();
    EXPECT_EQ(StatusFlag, kTrue);
    return a;
  }

  // Makes a record of the given type but does not link it: the caller puts the returned number in
  // the person's matching first link.
  int16_t AddOther(uint8_t type, int16_t p, int16_t from, int16_t to, int16_t address) {
    MiscRecordHeader.type = type;
    ReadMiscRecord(0);
    EXPECT_EQ(StatusFlag, kTrue);
    const int16_t r = MiscRecordHeader.ownNumber;
    MiscHeader = OtherRecordHeader{};
    MiscHeader.owner = p;
    MiscHeader.date1Year = from;
    MiscHeader.date2Year = to;
    MiscHeader.firstAddress = address;
    // All four details are filled whatever the type, so one helper serves medical, education, work
    // and military records.
    MiscBody = EducationDetail{FixedText("College", 8), FixedText("History", 9), FixedText("Latin", 9), FixedText("BA", 4)};
    OccupationTitle = WorkDetail{FixedText("Carpenter", 30)};
    MiscBody2 = MilitaryDetail{FixedText("Royal Navy", 22), FixedText("Able", 8)};
    MiscBody3 = MedicalDetail{FixedText("Measles", 22), FixedText("Cured", 8)};
    WriteMiscRecord();
    return r;
  }

  // The order of the nine AddPerson calls gives the numbers in the family tree above, Arthur 1 to
  // Rose 9. Add new persons after Rose, or the numbers used by the tests change.
  void MakeFamily(bool longAddresses = false) {
    CreateFamily(longAddresses);
    const int16_t arthur = AddPerson("Arthur", "Grey", "M", 1900, 1970);
    const int16_t george = AddPerson("George", "Grey", "M", 1870, 1940);
    const int16_t ellen = AddPerson("Ellen", "Stone", "F", 1875, 9999);
    const int16_t mary = AddPerson("Mary", "Brown", "F", 1902, 1960);
    const int16_t tom = AddPerson("Tom", "Grey", "M", 1926, 0);
    const int16_t jane = AddPerson("Jane", "Grey", "F", 1930, 0, 1);  // adoptive father link
    const int16_t lucy = AddPerson("Lucy", "Grey", "F", 1950, 0);
    const int16_t paul = AddPerson("Paul", "Grey", "M", 1952, 0);
    const int16_t rose = AddPerson("Rose", "White", "F", 1928, 0);
    Marry(george, ellen, 1898, 0, "");
    const int16_t first = Marry(arthur, mary, 1925, 1940, "York");
    // Wife 0 means that nobody is known, which gives Arthur a second marriage without a spouse
    // record.
    const int16_t second = Marry(arthur, 0, 1945, 0, "");
    Marry(tom, rose, 1949, 0, "");
    SetParents(arthur, george, ellen);
    SetParents(tom, arthur, mary);
    SetParents(jane, arthur, mary);
    SetParents(lucy, tom, rose);
    SetParents(paul, tom, rose);
    PersonNote(arthur, {"Built boats in Whitby until the war.", "Kept bees in later life."});
    PersonNote(mary, {"Taught at the village school."});
    ReadMiscRecord(second);
    // The marriage is already in the buffer while the note chain is made, so this holds only as
    // long as AddNoteChain leaves that buffer alone; PersonNote reads its record afterwards
    // instead.
    Marriage.firstNote = AddNoteChain(kOwnerMarriage, second, {"Second wife's name is not recorded."});
    WriteMiscRecord();
    // The number returned is passed as `previous` to the next call, which puts the occupation
    // behind the birth.
    const int16_t birth = AddEvent(arthur, 0, "BIRTH", 1900, "?", "Whitby", 3);
    AddEvent(arthur, birth, "OCCUP", 0, " ", "", 0);
    // Chain order 1950, 1980, 1965; the short form's phone: area 0, exchange 555, number 0.
    const int16_t a1965 = AddAddress(kOwnerPerson, arthur, 1965, "3 Harbour Row", "Whitby", 0);
    // Addresses are made from the last of the chain to the first, since each needs the number of
    // the one that follows it.
    const int16_t a1980 = AddAddress(kOwnerPerson, arthur, 1980, "9 Mill Lane", "Scarborough", a1965);
    const int16_t a1950 = AddAddress(kOwnerPerson, arthur, 1950, "1 Quay Street", "York", a1980, 0, 555, 0);
    ReadPerson(arthur);
    Person.firstAddress = a1950;
    WritePerson();
    const int16_t married = AddAddress(kOwnerMarriage, first, 1930, "12 Church Street", "York", 0);
    ReadMiscRecord(first);
    Marriage.firstAddress = married;
    WriteMiscRecord();
    // Owner 0, because the military record that points to this address is made only later.
    const int16_t shipAddress = AddAddress(kOwnerOther, 0, 1941, "HMS Tern", "Portsmouth", 0);
    const int16_t medical = AddOther(kMiscMedical, arthur, 1908, 1908, 0);
    const int16_t education = AddOther(kMiscEducation, arthur, 1918, 1921, 0);
    const int16_t work = AddOther(kMiscWork, arthur, 1922, 1965, 0);
    const int16_t military = AddOther(kMiscMilitary, arthur, 1940, 1945, shipAddress);
    // Reads Arthur again, since the buffer may hold another record by now, and sets all four links
    // with one write.
    ReadPerson(arthur);
    Person.firstMedical = medical;
    Person.firstEducation = education;
    Person.firstWork = work;
    Person.firstMilitary = military;
    WritePerson();
    CloseFamilyFiles();
  }

  // Needs the family files from MakeFamily, which it opens for reading. A failed ASSERT returns
  // from here with the files open and RelationshipKind not set, and the test itself goes on.
  void BuildWorkFile() {
    FileNames[7] = FixedText("FAMILYR.WRK", 12);
    OpenFamilyFiles("READ");
    WorkHeader = RelWorkHeader{};
    WorkHeader.ancestorMaxGL = 20;
    WorkHeader.descendantMaxGL = 20;
    WorkHeader.options = static_cast<uint8_t>(2 + 64);
    RWRKBuild(3, 1);
    ASSERT_EQ(StatusFlag, kTrue);
    CloseFamilyFiles();
    // The same 3 as passed to RWRKBuild; change the two together.
    RelationshipKind = 3;
  }

  // Selects `persons` (mark 1 each) out of the family's persons.
  void Select(const std::vector<int16_t>& persons) {
    // PersonCount is asked while the files are open. For the nine persons it gives ten marks, slot
    // 0 being unused, so a person number is also its index.
    OpenFamilyFiles("READ");
    SelectionMarks.assign(static_cast<size_t>(PersonCount()) + 1, 0);
    CloseFamilyFiles();
    for (int16_t p : persons) SelectionMarks[static_cast<size_t>(p)] = 1;
    // The length of the list, not the number of marks: naming a person twice would count two for
    // one mark. The numbers are not checked against the family either.
    SelectedCount = static_cast<int16_t>(persons.size());
  }


  // GroupReportMain takes only the word, so the code goes through ReportId. The text returned is
  // that of the screen report file, which SetUp chose as the output.
  std::string Run(const std::string& code) {
    ReportId = code;
    GroupReportMain("PRINT");
    return ReportFileText();
  }

  // A member of the derived class, so it is set up after the base's `dir` and destroyed before it:
  // the folder still exists when the test leaves it.
  ScopedCurrentDir inDir{dir.path()};
};

}  // namespace zodada::testing
