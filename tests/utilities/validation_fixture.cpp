/*
 * Gives the validation tests a small family on disk in which persons, marriage, notes, places,
 * event, work and addresses point at one another, together with the means to break it and look at
 * the outcome. SetUp builds the family and fills f with the record numbers. A test then breaks
 * links through Damage or writes raw bytes through PatchRecord, starts the validation with
 * RunPointers, and reads the result with ErrorLines or Problems. Records are edited in global
 * buffers, so each change is a read, some assignments and a write.
 */
#include "validation_fixture.h"

#include <filesystem>
#include <sstream>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/family_setups.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/run_state.h"
#include "core/startup.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/runner_fixture.h"
#include "core/selection.h"
#include "support/family_check.h"
#include "utilities/file_validation.h"

namespace zodada::testing {

namespace fs = std::filesystem;

void ValidationTest::SetUp() {
  ReportHarness::SetUp();
  previousDir_ = fs::current_path();
  fs::current_path(dir.path());
  // If the start fails, SetUp returns here and no family is built.
  ASSERT_NO_FATAL_FAILURE(StartOnShippedData());
  // 130 columns, so that no error line is cut.
  PrinterSetup wide = PrinterSetupOf("SCREEN", "To the screen", "SCRN:");
  wide.pageWidth = 1400;
  InstallPrinterSetups({wide}, 1);
  OutputDevice.type = kOutputScreen;
  OutputDevice.fileName = FixedText(kScreenReportFile, 14);
  CurrentFamilySetup.key = FixedText("SMALL", 8);
  ReportId = "PVLD";
  UtilityId = "VLDT";
  BuildFamily();
}

// The working directory is put back first, so the process has left the temporary directory before
// the harness cleans up.
void ValidationTest::TearDown() {
  fs::current_path(previousDir_);
  ReportHarness::TearDown();
}

namespace {

// Reading record 0 hands out a new record, and its number is then in the header. The type must be
// set before that call. EXPECT is used because ASSERT cannot stand in a function that returns a
// value.
int16_t NewMisc(uint8_t type) {
  MiscRecordHeader.type = type;
  ReadMiscRecord(0);
  EXPECT_EQ(StatusFlag, kTrue);
  return MiscRecordHeader.ownNumber;
}

int16_t NewAddress() {
  ReadAddress(0);
  EXPECT_EQ(StatusFlag, kTrue);
  return AddressIndex.ownNumber;
}

int16_t NewPerson(const std::string& surname, int16_t birthYear) {
  AppendPerson();
  Person.surname = FixedText(surname, 20);
  Person.givenNames = FixedText("Ann", 30);
  Person.birthYear = birthYear;
  WritePerson();
  return Person.ownNumber;
}

// The read brings in the record with the type NewMisc gave it, and only the note's own fields are
// overwritten. A next or previous of 0 ends the chain.
void Note(int16_t n, uint8_t kind, int16_t owner, int16_t next, int16_t previous, int16_t line) {
  ReadMiscRecord(n);
  NoteRec.ownerKind = kind;
  NoteRec.owner = owner;
  NoteRec.next = next;
  NoteRec.previous = previous;
  NoteRec.lineNumber = line;
  NoteRec.text = FixedText("A line of a note", 38);
  WriteMiscRecord();
}

void Address(int16_t n, uint8_t kind, int16_t owner, int16_t firstNote) {
  ReadAddress(n);
  AddressIndex.ownerKind = kind;
  AddressIndex.owner = owner;
  AddressIndex.firstNote = firstNote;
  AddressShort.line1 = FixedText("1 Mill Lane", 30);
  WriteAddress();
}

}  // namespace

// All records are created before any is linked, because the links run both ways: the marriage
// needs its note's number and the note needs the marriage's. The persons get the numbers 1 to 4,
// which the code below uses directly: 1 and 2 are the parents, 3 and 4 their children.
void ValidationTest::BuildFamily() {
  OpenFamily();
  for (const char* name : {"Adams", "Baker", "Adams", "Adams"}) NewPerson(name, 1900);
  f.marriage = NewMisc(kMiscMarriage);
  f.note1 = NewMisc(kMiscNote);
  f.note2 = NewMisc(kMiscNote);
  f.places = NewMisc(kMiscPlaces);
  f.marriageNote = NewMisc(kMiscNote);
  f.marriagePlaces = NewMisc(kMiscPlaces);
  f.event = NewMisc(kMiscEvent);
  f.eventNote = NewMisc(kMiscNote);
  f.work = NewMisc(kMiscWork);
  f.addressNote = NewMisc(kMiscNote);
  f.freeMisc = NewMisc(kMiscNote);
  f.address = NewAddress();
  f.marriageAddress = NewAddress();
  f.workAddress = NewAddress();
  f.freeAddress = NewAddress();

  ReadMiscRecord(f.marriage);
  Marriage.partner1 = 1;
  Marriage.partner2 = 2;
  Marriage.marriageYear = 1925;
  Marriage.firstNote = f.marriageNote;
  Marriage.firstAddress = f.marriageAddress;
  Marriage.placeNames = f.marriagePlaces;
  WriteMiscRecord();
  // Both notes of this chain carry 2 as line number, while the notes that stand alone carry 1.
  Note(f.note1, kOwnerPerson, 1, f.note2, 0, 2);
  Note(f.note2, kOwnerPerson, 1, 0, f.note1, 2);
  Note(f.marriageNote, kOwnerMarriage, f.marriage, 0, 0, 1);
  Note(f.eventNote, kOwnerEvent, f.event, 0, 0, 1);
  Note(f.addressNote, kOwnerAddress, f.address, 0, 0, 1);
  ReadMiscRecord(f.places);
  ShortPlaces.pairKind = kOwnerPerson;
  ShortPlaces.owner = 1;
  ShortPlaces.place1 = FixedText("Leeds", 22);
  WriteMiscRecord();
  ReadMiscRecord(f.marriagePlaces);
  ShortPlaces.pairKind = kOwnerMarriage;
  ShortPlaces.owner = f.marriage;
  WriteMiscRecord();
  ReadMiscRecord(f.event);
  EventRec.ownerKind = kOwnerPerson;
  EventRec.owner = 3;
  EventRec.firstNote = f.eventNote;
  EventRec.year = 1950;
  WriteMiscRecord();
  ReadMiscRecord(f.work);
  MiscHeader.ownerKind = kOwnerPerson;
  MiscHeader.owner = 4;
  MiscHeader.firstAddress = f.workAddress;
  WriteMiscRecord();
  Address(f.address, kOwnerPerson, 1, f.addressNote);
  Address(f.marriageAddress, kOwnerMarriage, f.marriage, 0);
  // For a work record the owner kind is its record type.
  Address(f.workAddress, kMiscWork, f.work, 0);
  // Deleted only after all others exist, so that no new record can take these numbers.
  DeleteAddress(f.freeAddress);
  DeleteMiscRecord(f.freeMisc);

  ReadPerson(1);
  Person.firstChild = 3;
  Person.firstMarriage = f.marriage;
  Person.firstNote = f.note1;
  Person.firstAddress = f.address;
  Person.firstPlaceNames = f.places;
  WritePerson();
  ReadPerson(2);
  Person.firstChild = 3;
  Person.firstMarriage = f.marriage;
  WritePerson();
  ReadPerson(3);
  Person.father = 1;
  Person.mother = 2;
  // One assignment puts person 4 after person 3 in both the father's and the mother's list of
  // children. Person 4 ends both lists.
  Person.nextChildOfFather = Person.nextChildOfMother = 4;
  Person.firstEvent = f.event;
  WritePerson();
  ReadPerson(4);
  Person.father = 1;
  Person.mother = 2;
  Person.firstWork = f.work;
  WritePerson();
  CloseFamilyFiles();
}

// QuietOwnNumbers is on only while the change runs and is reset before the files are closed.
void ValidationTest::Damage(const std::function<void()>& change) {
  OpenFamilyFiles("WRITEQ");
  ASSERT_EQ(StatusFlag, kTrue);
  QuietOwnNumbers = kTrue;
  change();
  QuietOwnNumbers = kFalse;
  CloseFamilyFiles();
}

// Works on the file itself, past the record buffers, so the family files must be closed. Record n
// begins at n times the record size, so record 3 with offset 4 is changed at 3 * size + 4. Slot 1
// is persons, 2 addresses, 3 misc records.
void ValidationTest::PatchRecord(int slot, int32_t n, size_t offset, const std::string& bytes) {
  const char* names[] = {"", "FAMILY.NAM", "FAMILY.ADR", "FAMILY.MSC"};
  const size_t size = slot == 1 ? kPersonSize : slot == 2 ? kShortAddressSize : kMiscSize;
  std::string all = dir.Read(names[slot]);
  all.replace(static_cast<size_t>(n) * size + offset, bytes.size(), bytes);
  dir.Write(names[slot], all);
}

std::string ValidationTest::RunPointers(bool repair) {
  // An old report is removed first, so an empty result means that this run wrote none.
  fs::remove(ReportFilePath());
  SelectionMarks.clear();
  AnswerKey = 0;
  user.Answer("VLDTM002", repair ? "Y" : "N");
  OpenFamilyFiles("READQ");
  CloseFamilyFiles();
  FileValidationMain("PROCESS");
  return fs::exists(ReportFilePath()) ? ReportFileText() : std::string();
}

std::vector<std::string> ValidationTest::Problems() {
  OpenFamilyFiles("READQ");
  std::vector<std::string> problems = FamilyProblems();
  CloseFamilyFiles();
  return problems;
}

// Collects the lines between the "No.  Error" heading and the totals. A heading repeated further
// down is skipped as well, and blank lines are dropped. Without a heading the result is empty.
std::vector<std::string> ValidationTest::ErrorLines(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  std::string line;
  bool inList = false;
  while (std::getline(in, line)) {
    if (line.find("No.  Error") != std::string::npos) {
      inList = true;
      continue;
    }
    if (line.find("Totals") != std::string::npos || line.find("errors found in") != std::string::npos) break;
    if (inList && !RTrim(line).empty()) lines.push_back(RTrim(line));
  }
  return lines;
}

}  // namespace zodada::testing
