// The list program's tests: the shipped definition files read as start-up reads them, the
// screen destination, and a small family written through the program's record access, with
// helpers that add persons, marriages, addresses, notes and events.
#pragma once
#include <filesystem>
#include <string>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "reporting/report_harness.h"
#include "reporting/report_output.h"
#include "runner_fixture.h"

namespace zodada::testing {

class ListProgramTest : public ReportHarness {
 protected:
  void SetUp() override {
    ReportHarness::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartOnShippedData());
    InstallPrinterSetups({PrinterSetupOf("SCREEN", "To the screen", "SCRN:")}, 1);
    CurrentFamilySetup.key = FixedText("ADAMS", 8);
    CurrentFamilySetup.description = FixedText("The Adams family", 30);
    OutputDevice.type = kOutputScreen;
    OutputDevice.fileName = FixedText(kScreenReportFile, 14);
    OpenFamily();
  }

  // Appends a person; returns its number.
  int16_t AddPerson(const std::string& surname, const std::string& given, const std::string& sex,
                    int16_t birthYear = 0, int16_t birthMonthDay = 0, int16_t deathYear = 0,
                    int16_t deathMonthDay = 0, int16_t father = 0, int16_t mother = 0) {
    AppendPerson();
    EXPECT_EQ(StatusFlag, kTrue);
    Person.surname = FixedText(surname, 20);
    Person.givenNames = FixedText(given, 30);
    Person.gender = FixedText(sex, 1);
    Person.birthYear = birthYear;
    Person.birthMonthDay = birthMonthDay;
    Person.deathYear = deathYear;
    Person.deathMonthDay = deathMonthDay;
    Person.father = father;
    Person.mother = mother;
    WritePerson();
    EXPECT_EQ(StatusFlag, kTrue);
    return Person.ownNumber;
  }
  // Changes person n through `change`.
  template <typename Change>
  void ChangePerson(int16_t n, Change change) {
    ReadPerson(n);
    change(Person);
    WritePerson();
    EXPECT_EQ(StatusFlag, kTrue);
  }
  // A marriage of p1 and p2 (p2 0 for an unknown spouse), linked at the end of both partners'
  // marriage chains.
  int16_t AddMarriage(int16_t p1, int16_t p2, int16_t year, int16_t monthDay = 0, int16_t endYear = 0) {
    MiscRecordHeader.type = kMiscMarriage;
    ReadMiscRecord(0);
    EXPECT_EQ(StatusFlag, kTrue);
    const int16_t m = MiscRecordHeader.ownNumber;
    Marriage.partner1 = p1;
    Marriage.partner2 = p2;
    Marriage.marriageYear = year;
    Marriage.marriageMonthDay = monthDay;
    Marriage.endYear = endYear;
    WriteMiscRecord();
    LinkMarriage(p1, m);
    if (p2 != 0) LinkMarriage(p2, m);
    return m;
  }
  // An address of an owner (kind 1 a person, 3 a marriage).
  int16_t AddAddress(uint8_t ownerKind, int16_t owner, const std::string& line1, const std::string& city,
                     int16_t fromYear = 0) {
    ReadAddress(0);
    EXPECT_EQ(StatusFlag, kTrue);
    const int16_t a = AddressIndex.ownNumber;
    AddressIndex.ownerKind = ownerKind;
    AddressIndex.owner = owner;
    AddressIndex.fromYear = fromYear;
    AddressShort.line1 = FixedText(line1, 30);
    AddressShort.city = FixedText(city, 15);
    AddressShort.state = FixedText("ST", 4);
    AddressShort.zip = FixedText("12345", 5);
    AddressLong.line1 = FixedText(line1, 30);
    AddressLong.city = FixedText(city, 20);
    AddressLong.postalCode = FixedText("12345", 12);
    WriteAddress();
    EXPECT_EQ(StatusFlag, kTrue);
    return a;
  }
  // A one-record note of an owner.
  int16_t AddNote(uint8_t ownerKind, int16_t owner, const std::string& text) {
    MiscRecordHeader.type = kMiscNote;
    ReadMiscRecord(0);
    EXPECT_EQ(StatusFlag, kTrue);
    const int16_t n = MiscRecordHeader.ownNumber;
    NoteRec.ownerKind = ownerKind;
    NoteRec.owner = owner;
    NoteRec.lineNumber = 1;
    NoteRec.text = FixedText(text, 38);
    WriteMiscRecord();
    return n;
  }
  // An event of a person, at the end of the person's event chain.
  int16_t AddEvent(int16_t person, const std::string& code, int16_t year, int16_t monthDay,
                   const std::string& place) {
    MiscRecordHeader.type = kMiscEvent;
    ReadMiscRecord(0);
    EXPECT_EQ(StatusFlag, kTrue);
    const int16_t e = MiscRecordHeader.ownNumber;
    EventRec.ownerKind = kOwnerPerson;
    EventRec.owner = person;
    EventRec.code = FixedText(code, 8);
    EventRec.year = year;
    EventRec.monthDay = monthDay;
    EventRec.place = FixedText(place, 22);
    WriteMiscRecord();
    ReadPerson(person);
    if (Person.firstEvent == 0) {
      Person.firstEvent = e;
      WritePerson();
    } else {
      int16_t last = Person.firstEvent;
      for (;;) {
        ReadMiscRecord(last);
        if (EventRec.next == 0) break;
        last = EventRec.next;
      }
      EventRec.next = e;
      WriteMiscRecord();
    }
    return e;
  }

  // A place-names record of a person (kind 1: birth and death places) or a marriage (kind 3).
  int16_t AddPlaces(uint8_t kind, int16_t owner, const std::string& place1, const std::string& place2) {
    MiscRecordHeader.type = kMiscPlaces;
    ReadMiscRecord(0);
    EXPECT_EQ(StatusFlag, kTrue);
    const int16_t r = MiscRecordHeader.ownNumber;
    ShortPlaces.pairKind = kind;
    ShortPlaces.owner = owner;
    ShortPlaces.place1 = FixedText(place1, 22);
    ShortPlaces.place2 = FixedText(place2, 22);
    WriteMiscRecord();
    if (kind == kOwnerPerson) {
      ReadPerson(owner);
      Person.firstPlaceNames = r;
      WritePerson();
    } else {
      ReadMiscRecord(owner);
      Marriage.placeNames = r;
      WriteMiscRecord();
    }
    return r;
  }

 private:
  ScopedCurrentDir inDir{dir.path()};
  void LinkMarriage(int16_t person, int16_t m) {
    ReadPerson(person);
    if (Person.firstMarriage == 0) {
      Person.firstMarriage = m;
      WritePerson();
      return;
    }
    int16_t at = Person.firstMarriage;
    for (;;) {
      ReadMiscRecord(at);
      int16_t& next = Marriage.partner1 == person ? Marriage.partner1Next : Marriage.partner2Next;
      if (next == 0 || next == m) {
        if (next == 0 && at != m) {
          next = m;
          WriteMiscRecord();
        }
        return;
      }
      at = next;
    }
  }
};

}  // namespace zodada::testing
