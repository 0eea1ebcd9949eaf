// The pointer validation: a clean family reports nothing; a table of single faults, each found
// with its error line and kind, repaired so that the family check finds the family sound with
// every person kept, after which the next runs report nothing; the golden page of a damaged
// family; the counters; Esc; the claim file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/run_error.h"
#include "common/fixed_text.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "reporting/report_output.h"
#include "reporting/utility_runner.h"
#include "core/selection.h"
#include "utilities/file_validation.h"
#include "utilities/pointer_validation.h"
#include "validation_fixture.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

// Matches a part of a line, so a row of the fault table can name just the telling words of a
// message and leave out page columns and record numbers. An empty list gives false.
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// Puts each line on its own row for the failure messages; an empty list gives an empty string, so
// a failed check for a missing line prints nothing after it.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// The baseline for the other tests. The fixture's own check, Problems(), must be empty first,
// otherwise an error line could come from the fixture and not from the validation. The report run
// must then list no error, leave both counters at 0, show its no-errors message once, still print
// the summary, and leave no claim file behind. The repair run comes last, because it may write to
// the files.
TEST_F(ValidationTest, CleanFamilyReportsNothingAndLeavesTheFilesAlone) {
  ASSERT_TRUE(Problems().empty()) << Joined(Problems());
  const std::string before = dir.Read("FAMILY.NAM") + dir.Read("FAMILY.ADR") + dir.Read("FAMILY.MSC");
  const std::string report = RunPointers(false);
  EXPECT_TRUE(ErrorLines(report).empty()) << report;
  // The slot at index kTotalKinds holds the sum over the kinds, so one comparison covers them all.
  EXPECT_EQ(ErrorKindCounts[kTotalKinds], 0);
  EXPECT_EQ(ValidationCounts[0], 0);
  EXPECT_EQ(user.Count("No Errors Found..."), 1);
  EXPECT_NE(report.find("Errors in all"), std::string::npos) << report;
  EXPECT_FALSE(fs::exists(ClaimFilePath()));
  // Repair of a sound family changes no record.
  RunPointers(true);
  const std::string after = dir.Read("FAMILY.NAM") + dir.Read("FAMILY.ADR") + dir.Read("FAMILY.MSC");
  EXPECT_EQ(after.size(), before.size());
  OpenFamilyFiles("READQ");
  for (int16_t n = 1; n <= 4; ++n) ReadPerson(n);
  CloseFamilyFiles();
}

// One row of the table: a single fault, how to cause it and what the validation must say of it. A
// row sets damage or patch and leaves the other null; the null becomes an empty std::function,
// which the test checks for before calling.
struct Fault {
  const char* name;
  // Goes through the record buffers with SetPerson, SetMisc or SetAddress, and so needs the family
  // open; the test runs it inside Damage().
  std::function<void(ValidationTest&, const SmallFamily&)> damage;  // on the open family
  // Overwrites bytes at a fixed offset of one record. The rows use it for type and status bytes,
  // for a record's own number and for header fields.
  std::function<void(ValidationTest&, const SmallFamily&)> patch;   // on the closed files
  // Index into ErrorKindCounts; that count must be above 0 after the report run. It is not looked
  // at when line is null.
  int16_t kind;
  // Null means that the change is no fault: the report run must then list nothing, as for the
  // event whose type byte is set to 11.
  const char* line;        // a part of the expected error line
  const char* left = nullptr;  // what the run after a repair still reports (nothing when null)
};

// Reads person n into the global Person buffer, lets change edit it there and writes the buffer
// back. WritePerson takes no number, so change must not read another person, or the write would no
// longer concern n. The family files must be open.
void SetPerson(int16_t n, const std::function<void(PersonRecord&)>& change) {
  ReadPerson(n);
  change(Person);
  WritePerson();
}

// Like SetPerson, but change gets no argument: a misc record is edited through the global view of
// its type, such as Marriage, EventRec, NoteRec or ShortPlaces. The caller must pick the view that
// fits record n. MiscHeader serves for links such as next and firstAddress.
void SetMisc(int16_t n, const std::function<void()>& change) {
  ReadMiscRecord(n);
  change();
  WriteMiscRecord();
}

// The same read, edit and write for an address record, edited through the global AddressIndex. The
// order matters here too, since the read fills the buffer that the write sends back.
void SetAddress(int16_t n, const std::function<void()>& change) {
  ReadAddress(n);
  change();
  WriteAddress();
}

using V = ValidationTest;
using F = SmallFamily;

// The table behind PointerFaults. In the small family, persons 3 and 4 are the children of father
// 1 and mother 2, persons 1 and 2 are the partners of the family record, and person 1 owns the
// note, address and places most rows damage. The messages depend on that layout: with partner2 set
// to 4, person 2 still links the record, so the line reads "neither partner (1, 4)", and after the
// repair the record is linked from partner 1 only, which is the one row that sets left.
const std::vector<Fault>& Faults() {
  // Built on the first call and kept for the whole run, so the references that Faults() returns
  // stay valid. Expected numbers follow from the damage. The status byte "X" has the character
  // code 88, hence "is 88, not 1". A first marriage of -100 is 65436 when read as an unsigned
  // 16-bit number, and the message shows one less, 65435. Father and mother numbers are shown
  // signed, as in "The father -3".
  static const std::vector<Fault> faults = {
      {"status", nullptr, [](V& t, const F&) { t.PatchRecord(1, 2, 0, "X"); }, kKindPerson,
       "The status of the person record is 88, not 1."},
      {"own number", nullptr, [](V& t, const F&) { t.PatchRecord(1, 2, 1, Int16Bytes(7)); }, kKindPerson,
       "The person record holds the number 7."},
      {"mother out of range", [](V&, const F&) { SetPerson(4, [](PersonRecord& p) { p.mother = 5000; }); }, nullptr,
       kKindPerson, "The mother 5000 is not in the file."},
      {"father out of range", [](V&, const F&) { SetPerson(4, [](PersonRecord& p) { p.father = -3; }); }, nullptr,
       kKindPerson, "The father -3 is not in the file."},
      {"next child without father", [](V&, const F&) { SetPerson(4, [](PersonRecord& p) { p.nextChildOfFather = 2; }); },
       nullptr, kKindPerson, "Child 3, person 2 (mother 0, father 0), after 4, is not a child"},
      {"first marriage beyond the file", [](V&, const F&) { SetPerson(3, [](PersonRecord& p) { p.firstMarriage = -100; }); },
       nullptr, kKindPerson, "The first family record 65435 is not in the file."},
      {"father is mother", [](V&, const F&) { SetPerson(2, [](PersonRecord& p) { p.father = p.mother = 1; }); },
       nullptr, kKindPerson, "The father and the mother are the same person, 1."},
      {"child chain loops", [](V&, const F&) { SetPerson(4, [](PersonRecord& p) { p.nextChildOfMother = 3; }); }, nullptr,
       kKindPerson, "Child 2, person 4, links back to an earlier child."},
      {"negative birth year", [](V&, const F&) { SetPerson(3, [](PersonRecord& p) { p.birthYear = -5; }); }, nullptr,
       kKindPerson, "The birth year -5 is negative."},
      {"code 0 in the name", [](V&, const F&) { SetPerson(3, [](PersonRecord& p) { p.surname[3] = '\0'; }); }, nullptr,
       kKindPerson, "The name holds a character of code 0."},
      {"places shared", [](V&, const F& f) { SetPerson(2, [&](PersonRecord& p) { p.firstPlaceNames = f.places; }); },
       nullptr, kKindDuplicate, "is already used (claim 1089)."},
      {"places of a note", [](V&, const F& f) { SetPerson(2, [&](PersonRecord& p) { p.firstPlaceNames = f.addressNote; }); },
       nullptr, kKindDuplicate, "is already used (claim 1297)."},
      {"places of another owner", [](V&, const F& f) { SetMisc(f.places, [] { ShortPlaces.owner = 2; }); }, nullptr,
       kKindOther, "belongs to 2."},
      {"places with owner kind 2", [](V&, const F& f) { SetMisc(f.places, [] { ShortPlaces.pairKind = 2; }); }, nullptr,
       kKindOther, "has owner kind 2."},
      {"places own number", nullptr, [](V& t, const F& f) { t.PatchRecord(3, f.places, 1, Int16Bytes(1)); },
       kKindOther, "holds the number 1."},
      {"marriage type", nullptr, [](V& t, const F& f) { t.PatchRecord(3, f.marriage, 0, std::string(1, '\x07')); },
       kKindMarriage, "is of type 7."},
      {"marriage year", [](V&, const F& f) { SetMisc(f.marriage, [] { Marriage.marriageYear = -2; }); }, nullptr,
       kKindMarriage, "the marriage year -2 is negative."},
      {"marriage place type", [](V&, const F& f) { SetMisc(f.marriage, [&] { Marriage.placeNames = f.freeMisc; }); },
       nullptr, kKindOther, "the place record is of type 255."},
      {"marriage place of a person", [](V&, const F& f) { SetMisc(f.marriage, [&] { Marriage.placeNames = f.places; }); },
       nullptr, kKindDuplicate, "The place names record 4 is already used (claim 1089)."},
      {"marriage of neither partner", [](V&, const F& f) { SetMisc(f.marriage, [] { Marriage.partner2 = 4; }); },
       nullptr, kKindMarriage, "this person is neither partner (1, 4).", "is linked from partner 1 only."},
      // A marriage linked only by persons who are not its partners: nothing of it is walked,
      // so the repair frees it with its places, note and address.
      {"marriage of neither person linking it", [](V&, const F& f) {
         // Persons 1 and 2 still link the family record, but it now names 3 and 4, whose own links
         // do not lead to it. Both ends must change: with one real partner left, the record would
         // still be walked from that side.
         SetMisc(f.marriage, [] {
           Marriage.partner1 = 3;
           Marriage.partner2 = 4;
         });
       },
       nullptr, kKindMarriage, "this person is neither partner (3, 4)."},
      // A long-place chain cut at its second record: the first, claimed before the cut, is freed
      // by the same run.
      {"long-place chain into a note", [](V&, const F& f) {
         // The type is set before ReadMiscRecord(0), and the number of the record then comes from
         // MiscRecordHeader.ownNumber, so no existing record of the family is overwritten.
         MiscRecordHeader.type = kMiscLongPlace;
         ReadMiscRecord(0);
         // Kept in a local, since the buffer is shared by later record calls, and person 1 must
         // link exactly this record.
         const int16_t first = MiscRecordHeader.ownNumber;
         LongPlace.ownerKind = kOwnerPerson;
         LongPlace.owner = 1;
         // The second link of the chain leads to a note line, whose type is 5; that is the type
         // the expected message quotes. The first record itself is valid, with person 1 as its
         // owner.
         LongPlace.next = f.note2;
         WriteMiscRecord();
         SetPerson(1, [&](PersonRecord& p) { p.firstPlaceNames = first; });
       },
       nullptr, kKindOther, "is of type 5."},
      {"event place is a family record's places",
       [](V&, const F& f) { SetMisc(f.event, [&] { EventRec.longPlace = f.marriagePlaces; }); }, nullptr,
       kKindDuplicate, "The place names record 6 is already used (claim 1057)."},
      {"event place of another type", [](V&, const F& f) { SetMisc(f.event, [&] { EventRec.longPlace = f.freeMisc; }); },
       nullptr, kKindOther, "The place names record 11 is of type 255."},
      {"marriage loops", [](V&, const F& f) { SetMisc(f.marriage, [&] { Marriage.partner1Next = f.marriage; }); },
       nullptr, kKindMarriage, "is met twice from this person's side."},
      {"event of another person", [](V&, const F& f) { SetMisc(f.event, [] { EventRec.owner = 4; }); }, nullptr,
       kKindEvent, "event record 1 belongs to person 4."},
      {"event own number", nullptr, [](V& t, const F& f) { t.PatchRecord(3, f.event, 1, Int16Bytes(2)); },
       kKindEvent, "holds the number 2."},
      {"old event type", nullptr, [](V& t, const F& f) { t.PatchRecord(3, f.event, 0, std::string(1, '\x0b')); },
       kKindNone, nullptr},
      {"work address out of range", [](V&, const F& f) { SetMisc(f.work, [] { MiscHeader.firstAddress = 8; }); },
       nullptr, kKindAddress, "Address 1 of the work record: the link 8 is not in the file."},
      {"address status", [](V&, const F& f) { SetAddress(f.address, [] { AddressIndex.status = 3; }); }, nullptr,
       kKindAddress, "Address 1 of the person record has the status 3."},
      {"address owner kind", [](V&, const F& f) { SetAddress(f.marriageAddress, [] { AddressIndex.ownerKind = 5; }); },
       nullptr, kKindAddress, "Address 1 of the family record has owner kind 5."},
      {"address of another owner", [](V&, const F& f) { SetAddress(f.address, [] { AddressIndex.owner = 2; }); },
       nullptr, kKindAddress, "Address 1 of the person record 1 belongs to 2."},
      {"note type", nullptr, [](V& t, const F& f) { t.PatchRecord(3, f.note2, 0, std::string(1, '\x04')); },
       kKindNote, "Note line 2 of the person record is of type 4."},
      {"note owner kind", [](V&, const F& f) { SetMisc(f.eventNote, [] { NoteRec.ownerKind = 3; }); }, nullptr,
       kKindNote, "Note line 1 of the event record has owner kind 3."},
      {"note previous link", [](V&, const F& f) { SetMisc(f.note2, [] { NoteRec.previous = 0; }); }, nullptr,
       kKindNote, "links back to 0, not"},
      {"note line count", [](V&, const F& f) { SetMisc(f.note1, [] { NoteRec.lineNumber = 3; }); }, nullptr,
       kKindNote, "The note of the person record counts 3 lines but has 2."},
      {"note of an address cut off", [](V&, const F& f) { SetAddress(f.address, [] { AddressIndex.firstNote = 0; }); },
       nullptr, kKindUnreferenced, "is used by nothing."},
      {"address unreferenced", [](V&, const F&) { SetPerson(1, [](PersonRecord& p) { p.firstAddress = 0; }); },
       nullptr, kKindUnreferenced, "(status 2, owner 1, kind 1) is used by nothing."},
      {"address free count", nullptr, [](V& t, const F&) { t.PatchRecord(2, 0, 17, Int16Bytes(3)); },
       kKindFreeChain, "The address file counts 3 free records; the chain has 1."},
      {"misc free count", nullptr, [](V& t, const F&) { t.PatchRecord(3, 0, 17, Int16Bytes(0)); },
       kKindFreeChain, "The misc-info file counts 0 free records; the chain has 1."},
      // A header whose flags word has its top bit set keeps the repair of its free count.
      {"address free count under the top flag bit", nullptr,
       [](V& t, const F&) {
         // Record 0 is the header. The flags word at offset 1 becomes 0x8000, which is negative as
         // a signed 16-bit number; the cast is needed because 0x8000 does not fit int16_t.
         t.PatchRecord(2, 0, 1, Int16Bytes(static_cast<int16_t>(0x8000)));
         // The free count at offset 17 says 3 while the free chain holds one record. The test then
         // demands that the repaired count survives to the next run in spite of the flag bit.
         t.PatchRecord(2, 0, 17, Int16Bytes(3));
       },
       kKindFreeChain, "The address file counts 3 free records; the chain has 1."},
      {"misc free count under the top flag bit", nullptr,
       [](V& t, const F&) {
         // The same pair of patches on the misc-info file, this time with a count that is too low:
         // 0 against a chain of one record.
         t.PatchRecord(3, 0, 1, Int16Bytes(static_cast<int16_t>(0x8000)));
         t.PatchRecord(3, 0, 17, Int16Bytes(0));
       },
       kKindFreeChain, "The misc-info file counts 0 free records; the chain has 1."},
      {"misc free chain into use", [](V&, const F& f) { SetMisc(f.freeMisc, [&] { MiscHeader.next = f.note1; }); },
       nullptr, kKindDuplicate, "Free misc-info record 2 is in use (claim 1345)."},
      {"first child out of range", [](V&, const F&) { SetPerson(1, [](PersonRecord& p) { p.firstChild = 999; }); },
       nullptr, kKindPerson, "The first child 999 is not in the file."},
      {"next child by the father out of range",
       [](V&, const F&) { SetPerson(3, [](PersonRecord& p) { p.nextChildOfFather = 999; }); }, nullptr, kKindPerson,
       "The next child by the father, 999, is not in the file."},
      {"next child by the mother out of range",
       [](V&, const F&) { SetPerson(3, [](PersonRecord& p) { p.nextChildOfMother = 999; }); }, nullptr, kKindPerson,
       "Child 1 after 3: the link is not a person of the file."},
      {"next child without a father", [](V&, const F&) { SetPerson(2, [](PersonRecord& p) { p.nextChildOfFather = 3; }); },
       nullptr, kKindPerson, "No father, but a next child by the father: 3."},
      {"places beyond the file", [](V&, const F&) { SetPerson(1, [](PersonRecord& p) { p.firstPlaceNames = 999; }); },
       nullptr, kKindPerson, "The place names record 999 is not in the file."},
      {"marriage own number", nullptr, [](V& t, const F& f) { t.PatchRecord(3, f.marriage, 1, Int16Bytes(9)); },
       kKindMarriage, "Family record 1 holds the number 9."},
      {"negative end year", [](V&, const F& f) { SetMisc(f.marriage, [] { Marriage.endYear = -3; }); }, nullptr,
       kKindMarriage, "the end year -3 is negative."},
      {"marriage place beyond the file", [](V&, const F& f) { SetMisc(f.marriage, [] { Marriage.placeNames = 999; }); },
       nullptr, kKindMarriage, "the place record 999 is not in the file."},
      {"marriage place owner kind", [](V&, const F& f) { SetMisc(f.marriagePlaces, [] { ShortPlaces.pairKind = 1; }); },
       nullptr, kKindOther, "the place record has owner kind 1."},
      {"marriage place of another owner", [](V&, const F& f) { SetMisc(f.marriagePlaces, [] { ShortPlaces.owner = 99; }); },
       nullptr, kKindOther, "belongs to 99."},
      {"event beyond the file", [](V&, const F&) { SetPerson(3, [](PersonRecord& p) { p.firstEvent = 999; }); }, nullptr,
       kKindEvent, "event record 1: record 999 is not in the file."},
      {"event owner kind", [](V&, const F& f) { SetMisc(f.event, [] { EventRec.ownerKind = 3; }); }, nullptr, kKindEvent,
       "event record 1 has owner kind 3."},
      {"address shared", [](V&, const F& f) { SetPerson(2, [&](PersonRecord& p) { p.firstAddress = f.address; }); },
       nullptr, kKindDuplicate, "is already used (claim 577)."},
      {"address own number", nullptr, [](V& t, const F& f) { t.PatchRecord(2, f.address, 1, Int16Bytes(3)); },
       kKindAddress, "Address 1 of the person record: record 1 holds the number 3."},
      {"note beyond the file", [](V&, const F&) { SetPerson(1, [](PersonRecord& p) { p.firstNote = 999; }); }, nullptr,
       kKindNote, "Note line 1 of the person record: record 999 is not in the file."},
      {"note own number", nullptr, [](V& t, const F& f) { t.PatchRecord(3, f.note2, 1, Int16Bytes(1)); }, kKindNote,
       "Note line 2 of the person record: record"},
      {"note of another owner", [](V&, const F& f) { SetMisc(f.note1, [] { NoteRec.owner = 2; }); }, nullptr, kKindNote,
       "Note line 1 of the person record 1 belongs to 2."},
      {"address free chain beyond the file", [](V&, const F& f) { SetAddress(f.freeAddress, [] { AddressIndex.next = 999; }); },
       nullptr, kKindFreeChain, "Free address 2: the link 999 is not in the file."},
      {"address free chain into use", [](V&, const F& f) { SetAddress(f.freeAddress, [&] { AddressIndex.next = f.address; }); },
       nullptr, kKindDuplicate, "Free address 2 is in use (claim 577)."},
      {"misc free chain beyond the file", [](V&, const F& f) { SetMisc(f.freeMisc, [] { MiscHeader.next = 999; }); },
       nullptr, kKindFreeChain, "Free misc-info record 2: the link 999 is not in the file."},
      {"child missing from mother's chain", [](V&, const F&) { SetPerson(3, [](PersonRecord& p) { p.nextChildOfMother = 0; }); },
       nullptr, kKindPerson, "Not found among the children of the mother 2."},
      {"child missing from father's chain", [](V&, const F&) { SetPerson(3, [](PersonRecord& p) { p.nextChildOfFather = 0; }); },
       nullptr, kKindPerson, "Not found among the children of the father 1."},
      {"negative death year", [](V&, const F&) { SetPerson(3, [](PersonRecord& p) { p.deathYear = -7; }); }, nullptr,
       kKindPerson, "The death year -7 is negative."},
      {"marriage place own number", nullptr, [](V& t, const F& f) { t.PatchRecord(3, f.marriagePlaces, 1, Int16Bytes(9)); },
       kKindOther, "Family record 1: the place record 6 holds the number 9."},
      {"work record of another type", nullptr, [](V& t, const F& f) { t.PatchRecord(3, f.work, 0, std::string(1, '\x05')); },
       kKindOther, "work record 1 is of type 5."},
  };
  return faults;
}

// Each parameter is an index into Faults(), not a copy of the row, so every row becomes a test of
// its own with a fresh fixture and no damage carries over from one fault to the next.
class PointerFaults : public ValidationTest, public ::testing::WithParamInterface<size_t> {};

// Takes one fault through four runs: report, repair, repair again, report again. The first must
// name the fault without changing the name file, the second must mend it, the third must write
// nothing, and the fourth must list the same as the third.
TEST_P(PointerFaults, FoundRepairedAndThenClean) {
  const Fault& fault = Faults()[GetParam()];
  SCOPED_TRACE(fault.name);
  if (fault.damage) Damage([&] { fault.damage(*this, f); });
  if (fault.patch) fault.patch(*this, f);
  // Taken after the damage, so the comparison below shows what the report run wrote and not what
  // the test itself changed.
  const std::string before = dir.Read("FAMILY.NAM");

  const std::vector<std::string> lines = ErrorLines(RunPointers(false));
  if (fault.line) {
    EXPECT_TRUE(Contains(lines, fault.line)) << Joined(lines);
    // Greater than 0 and not equal to 1, because a single broken link can give several errors. A
    // place record shared by two persons, for example, can be both a duplicate and a record of
    // another owner.
    EXPECT_GT(ErrorKindCounts[static_cast<size_t>(fault.kind)], 0);
  } else {
    EXPECT_TRUE(lines.empty()) << Joined(lines);
  }
  EXPECT_EQ(dir.Read("FAMILY.NAM"), before) << "the report run wrote to the family";

  RunPointers(true);
  // Problems() judges the files apart from the validation's own messages, so a repair that merely
  // silenced its report would still fail here.
  EXPECT_TRUE(Problems().empty()) << Joined(Problems());
  OpenFamilyFiles("READQ");
  // A repair may cut links and free records, but the four persons must all remain.
  EXPECT_EQ(PersonCount(), 4);
  CloseFamilyFiles();
  // One repair is enough: a second run with repair finds nothing to mend and writes no byte.
  const std::string repaired = dir.Read("FAMILY.NAM") + dir.Read("FAMILY.ADR") + dir.Read("FAMILY.MSC");
  const std::vector<std::string> second = ErrorLines(RunPointers(true));
  if (!fault.left) {
    EXPECT_TRUE(second.empty()) << Joined(second);
  } else {
    // Exactly one line may remain, so a row with left set also proves that nothing else survived
    // the repair.
    EXPECT_EQ(second.size(), 1u) << Joined(second);
    EXPECT_TRUE(Contains(second, fault.left)) << Joined(second);
  }
  EXPECT_EQ(dir.Read("FAMILY.NAM") + dir.Read("FAMILY.ADR") + dir.Read("FAMILY.MSC"), repaired);
  const std::vector<std::string> third = ErrorLines(RunPointers(false));
  // With nothing left to mend, the repair setting must make no difference to the error lines.
  EXPECT_EQ(third, second);
}

// The range excludes its end, so it yields the indexes 0 to size - 1, and a new row in the table
// becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(Table, PointerFaults, ::testing::Range<size_t>(0, Faults().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           // The row's name becomes the test's name. GoogleTest accepts letters,
                           // digits and underscores there and needs the names to be unique, so
                           // "child missing from mother's chain" turns into
                           // child_missing_from_mother_s_chain. Two rows that differ in
                           // punctuation alone would collide.
                           std::string name = Faults()[info.param].name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Address records above 32,767 are stored as negative numbers; a person's, a family record's
// and a work record's links to them are valid and are neither reported nor cut.
TEST_F(ValidationTest, AddressLinksAbove32767AreValid) {
  // Above 32,767, the largest value of int16_t, so a stored link to this record or to the two
  // after it wraps to a negative number.
  const int32_t high = 40000;
  std::string bytes = dir.Read("FAMILY.ADR");
  // Room for the records 0 to 40002: high + 3 is 40003 records, counting the header. The records
  // between the family's own addresses and the high ones are filled with zero bytes.
  bytes.resize(static_cast<size_t>(high + 3) * kShortAddressSize, '\0');
  // The two bytes at offset 3 of the header get the number of the last record, high + 2; without
  // this the new links would lie beyond the end that the header states.
  bytes.replace(3, 2, Int16Bytes(ToRecordNumber(high + 2, 1)));
  // Overwrites the start of record n in place. The replaced length equals that of the encoded
  // prefix, so the file keeps its size and the later records stay where they are. Status 2 is that
  // of an address in use. The owner is a person, a work record or a family record, according to
  // kind.
  auto address = [&](int32_t n, uint8_t kind, int16_t owner, int16_t next = 0) {
    AddressPrefix a;
    a.status = 2;
    a.ownNumber = ToRecordNumber(n, 1);
    a.ownerKind = kind;
    a.owner = owner;
    a.next = next;
    std::string record;
    EncodeAddressPrefix(record, a);
    bytes.replace(static_cast<size_t>(n) * kShortAddressSize, record.size(), record);
  };
  address(high, kOwnerPerson, 1);
  address(high + 1, kMiscWork, f.work);
  // The family record's chain: the high address first, then its own address.
  address(high + 2, kOwnerMarriage, f.marriage, f.marriageAddress);
  // Written before Damage() opens the family, so the records are already in the file when the
  // links to them are set.
  dir.Write("FAMILY.ADR", bytes);
  Damage([&] {
    // Each link must match the owner and owner kind written above, or the validation would rightly
    // report the address.
    SetPerson(1, [&](PersonRecord& p) { p.firstAddress = ToRecordNumber(high, 1); });
    SetMisc(f.work, [&] { MiscHeader.firstAddress = ToRecordNumber(high + 1, 1); });
    SetMisc(f.marriage, [&] { Marriage.firstAddress = ToRecordNumber(high + 2, 1); });
  });
  // Guards the premise: should high ever be lowered below the limit, the test would pass without
  // trying negative links.
  ASSERT_LT(ToRecordNumber(high, 1), 0);
  RunPointers(false);
  // Just these two kinds are checked before the repair. The whole listing must be empty only at
  // the end, after the repair has dealt with the rest of the enlarged file.
  EXPECT_EQ(ErrorKindCounts[kKindAddress], 0);
  EXPECT_EQ(ErrorKindCounts[kKindDuplicate], 0);
  RunPointers(true);
  OpenFamilyFiles("READQ");
  // From here on each high address must still be in use and still be linked by its owner: a repair
  // that took a negative number for an invalid link would have cut the link or freed the record.
  ReadAddress(ToRecordNumber(high, 1));
  EXPECT_EQ(AddressIndex.status, 2);
  ReadAddress(ToRecordNumber(high + 1, 1));
  EXPECT_EQ(AddressIndex.status, 2);
  ReadPerson(1);
  EXPECT_EQ(Person.firstAddress, ToRecordNumber(high, 1));
  ReadMiscRecord(f.work);
  EXPECT_EQ(MiscHeader.firstAddress, ToRecordNumber(high + 1, 1));
  ReadMiscRecord(f.marriage);
  EXPECT_EQ(Marriage.firstAddress, ToRecordNumber(high + 2, 1));
  ReadAddress(ToRecordNumber(high + 2, 1));
  EXPECT_EQ(AddressIndex.status, 2);
  // The chain of the family record has two members, one with a high number and one with a low one;
  // the second must survive too.
  EXPECT_EQ(AddressIndex.next, f.marriageAddress);
  ReadAddress(f.marriageAddress);
  EXPECT_EQ(AddressIndex.status, 2);
  CloseFamilyFiles();
  EXPECT_TRUE(Problems().empty()) << Joined(Problems());
  EXPECT_TRUE(ErrorLines(RunPointers(false)).empty());
}

// Runs the validation over a family that was not built by the fixture, so its records need not
// share the fixture's habits.
TEST_F(ValidationTest, TheSampleFamilyIsClean) {
  for (const char* name : {"SAMPLE.NAM", "SAMPLE.ADR", "SAMPLE.OTH"})
    fs::copy_file(fs::path(ZODADA_RUN_DIR) / "SAMPLE" / name, dir.path() / name, fs::copy_options::overwrite_existing);
  // The run opens the files by the names in FileNames, so these must be set before it. Index 1 is
  // the name file, 2 the address file and 3 the misc-info file, which has the extension OTH here.
  FileNames[1] = FixedText("SAMPLE.NAM", 12);
  FileNames[2] = FixedText("SAMPLE.ADR", 12);
  FileNames[3] = FixedText("SAMPLE.OTH", 12);
  const std::vector<std::string> lines = ErrorLines(RunPointers(false));
  EXPECT_TRUE(lines.empty()) << Joined(lines);
  // Shows that the persons were really visited; an empty error list alone would also come from a
  // run that examined nothing.
  EXPECT_EQ(UPgm().panels["PTRVLDT"].values[10], "31");  // persons examined
}

// Seeded byte flips over the records of all three files: every run ends, the repair leaves a
// sound family, and a second repair run reports only what no repair changes (a person whose
// father is the mother, a family record met from one partner only) and writes no byte.
TEST_F(ValidationTest, RandomDamageIsRepaired) {
  const std::string clean[] = {dir.Read("FAMILY.NAM"), dir.Read("FAMILY.ADR"), dir.Read("FAMILY.MSC")};
  const char* names[] = {"FAMILY.NAM", "FAMILY.ADR", "FAMILY.MSC"};
  // The order must match names and clean, since one index picks from all three arrays.
  const size_t sizes[] = {kPersonSize, kShortAddressSize, kMiscSize};
  // A fixed seed makes each round's damage repeatable, so the round number in the trace is enough
  // to find a failure again.
  std::mt19937 random(20261229);
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    // Each round starts from the sound family, so at most four flipped bits are in play and damage
    // does not pile up over the rounds.
    for (int file = 0; file < 3; ++file) dir.Write(names[file], clean[file]);
    for (int flip = 0; flip < 4; ++flip) {
      const int file = static_cast<int>(random() % 3);
      std::string bytes = dir.Read(names[file]);
      // Record 0 is the header: its damage is the open's business, not the validation's.
      const size_t at = sizes[file] + random() % (bytes.size() - sizes[file]);
      // Flips one of the eight bits. The flips are independent, so two may hit the same record, or
      // even undo each other.
      bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
      dir.Write(names[file], bytes);
    }
    // The report run goes first to show that damaged links do not keep it from ending; its lines
    // are not compared, since the right answer differs from round to round.
    RunPointers(false);
    RunPointers(true);
    // The line numbers of a note's later lines are not links: the validation leaves them.
    std::vector<std::string> problems = Problems();
    // Must come before the check for emptiness, as these lines are an accepted remainder. Any
    // other problem still fails the round.
    std::erase_if(problems, [](const std::string& p) { return p.find("a wrong line number") != std::string::npos; });
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    const std::string repaired = dir.Read("FAMILY.NAM") + dir.Read("FAMILY.ADR") + dir.Read("FAMILY.MSC");
    const std::vector<std::string> second = ErrorLines(RunPointers(true));
    for (const std::string& line : second)
      EXPECT_TRUE(line.find("are the same person") != std::string::npos ||
                  line.find("is linked from partner") != std::string::npos)
          << Joined(second);
    EXPECT_EQ(dir.Read("FAMILY.NAM") + dir.Read("FAMILY.ADR") + dir.Read("FAMILY.MSC"), repaired)
        << "a second repair changed the family";
    // A report without repair must agree with the second repair run, including the lines that no
    // repair removes.
    EXPECT_EQ(ErrorLines(RunPointers(false)), second);
  }
}

// Four faults at once, to fix the layout of the page as well as the wording. Any change to a
// message, column or order of the checks shows up as a difference from the golden file.
TEST_F(ValidationTest, GoldenPageOfADamagedFamily) {
  Damage([&] {
    SetPerson(4, [](PersonRecord& p) { p.mother = 5000; });
    SetPerson(2, [&](PersonRecord& p) { p.firstPlaceNames = f.places; });
    SetMisc(f.note1, [] { NoteRec.lineNumber = 3; });
    SetAddress(f.address, [] { AddressIndex.firstNote = 0; });
  });
  const std::string report = RunPointers(false);
  ExpectGolden("pointer_validation_damaged.txt", report);
  // Person 2's and person 4's errors, the line of the phases without a person, each person
  // counted once.
  EXPECT_EQ(ValidationCounts[0], 3);
  // The other slots count errors by person number. Person 2 has two: places that person 1 already
  // uses, and child 4, which now names another mother.
  EXPECT_EQ(ValidationCounts[2], 2);
}

TEST_F(ValidationTest, PersonColumnAndInErrCountEachPersonOnce) {
  // Person 3 has errors before and after the errors of its children's chain of person 4.
  Damage([&] {
    SetPerson(3, [](PersonRecord& p) {
      p.birthYear = -1;
      p.deathYear = -2;
      p.status = 'Z';
    });
  });
  const std::vector<std::string> lines = ErrorLines(RunPointers(false));
  ASSERT_GE(lines.size(), 3u) << Joined(lines);
  // The person number stands right-aligned in the five columns from position 5, so person 3
  // appears as four spaces and the digit.
  EXPECT_EQ(lines[0].substr(5, 5), "    3");
  // Later lines of the same person leave the column blank.
  EXPECT_EQ(lines[1].substr(5, 7), std::string(7, ' '));
  // The slot of person 3 holds its three errors, birth year, death year and status, while slot 0
  // counts the person once. The panel values checked below must show the same two numbers.
  EXPECT_EQ(ValidationCounts[3], 3);
  EXPECT_EQ(ValidationCounts[0], 1);
  EXPECT_EQ(UPgm().panels["PTRVLDT"].values[11], "1");
  EXPECT_EQ(UPgm().panels["PTRVLDT"].values[0], "3");
  EXPECT_EQ(UPgm().panels["PTRVLDT"].values[9], "3");
}

// Errors of the phases that follow no person get dashes on the first line and blanks after it.
// They raise the counts of their kind but not the count of persons with errors.
TEST_F(ValidationTest, LinesWithoutAPersonShowDashesOnce) {
  Damage([&] {
    SetPerson(1, [](PersonRecord& p) { p.firstAddress = 0; });
  });
  const std::vector<std::string> lines = ErrorLines(RunPointers(false));
  ASSERT_EQ(lines.size(), 4u) << Joined(lines);  // the address, its note, two summaries
  EXPECT_EQ(lines[0].substr(5, 5), "-----");
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(5, 5), "     ");
  EXPECT_EQ(ValidationCounts[0], 0);
  EXPECT_EQ(ErrorKindCounts[kKindUnreferenced], 2);
  EXPECT_EQ(ErrorKindCounts[kKindNone], 2);
  // The total leaves out kKindNone: four lines are printed, yet only the unreferenced address and
  // its note count as errors.
  EXPECT_EQ(ErrorKindCounts[kTotalKinds], 2);
}

// With some of the persons selected, records owned by the others are not claimed, and the search
// for unused records would report them all. Such a run must therefore skip that phase, and the
// address cut off from person 1 stays unmentioned.
TEST_F(ValidationTest, PartOfThePersonsSkipsTheFileWidePhases) {
  Damage([&] { SetPerson(1, [](PersonRecord& p) { p.firstAddress = 0; }); });
  // Removes an earlier listing, so the text read at the end can come from this run alone.
  fs::remove(ReportFilePath());
  // Marks are indexed by person number, so the mark at index 2 selects person 2 and leaves out the
  // damaged person 1.
  SelectionMarks = {1, 0, 1, 0, 0};
  SelectedCount = 1;
  user.Answer("VLDTM002", "N");
  FileValidationMain("PROCESS");
  EXPECT_EQ(user.Count("Checking [NVAR1] of [NVAR2] records..."), 0);
  EXPECT_TRUE(ErrorLines(ReportFileText()).empty());
}

// Tries both kinds of key with both answers. The key that pauses the run does not decide its fate,
// even when it is Esc; the answer to the pause message does.
TEST_F(ValidationTest, AKeyPausesTheRunAndEscThereStopsIt) {
  struct Row {
    int key;  // the key that pauses the run: Esc or any other
    const char* answer;
    bool finished;
  } rows[] = {{27, "X", true}, {27, "\x1b", false}, {'x', "X", true}, {'x', "\x1b", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.key << " " << row.answer);
    // Renewed for each row, because a run that finishes has repaired it.
    Damage([&] { SetPerson(1, [](PersonRecord& p) { p.firstAddress = 0; }); });
    // The user object serves all four rows and its counts keep growing, so each row compares with
    // the counts before it.
    const int paused = user.Count("VLDTM012"), resumed = user.Count("VLDTM013");
    user.KeyAfterPolls(2, row.key);  // during the second person
    user.Answer("VLDTM012", row.answer);
    const std::string report = RunPointers(true);
    EXPECT_EQ(user.Count("VLDTM012"), paused + 1);
    EXPECT_EQ(user.Count("VLDTM013"), resumed + (row.finished ? 1 : 0));
    EXPECT_EQ(report.find("Errors in all") != std::string::npos, row.finished) << report;
    // A stopped run leaves RepairMode off although repair was asked for; a finished one leaves it
    // on. The family files must be closed in both cases.
    EXPECT_EQ(RepairMode, row.finished ? kTrue : kFalse);
    EXPECT_FALSE(RunState.familyFilesOpen);
  }
}

// A user whose key poll fails once person 2 has been examined: a run-time error in the middle
// of the person pass.
class FailingPollUser : public ReportUser {
 public:
  int KeyPressed() override {
    // CheckedPerson is 2 at a poll during the person pass, so the damage of person 1 has been
    // found and repaired by the time the error is thrown.
    if (CheckedPerson == 2) throw RunError(kErrDeviceIo, "the key poll");
    return ReportUser::KeyPressed();
  }
};

// The error must end the run with its message and not escape to the caller. What was reported and
// repaired for person 1 before the error stays, and the claim file stays as well until the next
// run.
TEST_F(ValidationTest, ARunTimeErrorStopsTheRunWithItsMessageAndClosesEverything) {
  Damage([&] { SetPerson(1, [](PersonRecord& p) { p.birthYear = -5; }); });
  {
    FailingPollUser failing;
    failing.Answer("VLDTM002", "Y");
    fs::remove(ReportFilePath());
    SelectionMarks.clear();
    AnswerKey = 0;
    OpenFamilyFiles("READQ");
    CloseFamilyFiles();
    FileValidationMain("PROCESS");
    ASSERT_EQ(failing.Count("VLDTM027"), 1);
    // The ids and texts of the messages run in parallel, so the position of the id gives its text.
    // The assertion above ensures that the id is found.
    const auto at = std::find(failing.ids().begin(), failing.ids().end(), "VLDTM027") - failing.ids().begin();
    const std::string& text = failing.texts()[static_cast<size_t>(at)];
    EXPECT_NE(text.find("error 57"), std::string::npos) << text;
  }
  // The failing user is gone at the end of the block, so the fixture's own user must be put back
  // before anything else asks for one.
  InstallUser(&user);
  EXPECT_FALSE(RunState.familyFilesOpen);
  // Covers every channel, not just those of the family files: the listing and the claim file must
  // not be left open either.
  for (int c = kFirstChannel; c <= kLastChannel; ++c) EXPECT_FALSE(ChannelIsOpen(c)) << c;
  EXPECT_EQ(UPgm().PanelShown, 0);
  EXPECT_TRUE(fs::exists(ClaimFilePath())) << "the next run deletes it";
  // The output holds what was found before the error; the repair made then is kept.
  EXPECT_TRUE(Contains(ErrorLines(ReportFileText()), "The birth year -5 is negative."));
  OpenFamilyFiles("READQ");
  ReadPerson(1);
  EXPECT_EQ(Person.birthYear, 0);
  CloseFamilyFiles();
  EXPECT_TRUE(ErrorLines(RunPointers(false)).empty());
  EXPECT_FALSE(fs::exists(ClaimFilePath()));
}

// The check is off until its option is set, so the first run finds nothing. With the age limit at
// 110, a birth in 1850 gives 176 years, which is above it. The repair stores 9999 as the death
// year, and that value ends the matter for the next run.
TEST_F(ValidationTest, PresumedDeadUnderItsOption) {
  Damage([&] { SetPerson(3, [](PersonRecord& p) { p.birthYear = 1850; }); });
  EXPECT_TRUE(ErrorLines(RunPointers(false)).empty());
  SetOption("PVLD", "CKDD", 1);
  SetOption("PVLD", "HIAG", 110);
  const std::vector<std::string> lines = ErrorLines(RunPointers(true));
  EXPECT_TRUE(Contains(lines, "Born 176 years ago with no death date: presumed dead.")) << Joined(lines);
  OpenFamilyFiles("READQ");
  ReadPerson(3);
  EXPECT_EQ(Person.deathYear, 9999);
  CloseFamilyFiles();
  EXPECT_TRUE(ErrorLines(RunPointers(false)).empty());
}

// A repair run that ends with writes of other records (here the rebuilt free chains) leaves
// nothing behind for the next run: person 1, which nothing of the second run repairs, keeps
// its change marks as they are.
TEST_F(ValidationTest, ASecondRepairLeavesAPersonItDoesNotRepairUnmarked) {
  Damage([&] { SetPerson(1, [](PersonRecord& p) { p.firstAddress = 0; }); });
  RunPointers(true);
  // The first repair changed person 1, so its marks are cleared by hand; bits found set afterwards
  // can then come from the second run alone.
  PatchRecord(1, 1, 34, std::string(1, '\0'));  // person 1's change marks cleared
  EXPECT_TRUE(ErrorLines(RunPointers(true)).empty());
  OpenFamilyFiles("READQ");
  ReadPerson(1);
  // The mask 0x60 picks the two change marks and ignores the other flags.
  EXPECT_EQ(Person.flags & 0x60, 0) << "person 1 marked changed";
  CloseFamilyFiles();
}

// A negative death year cleared by the repair is checked as the next run would check it: a
// person born long ago is presumed dead at once, and the next run finds nothing.
TEST_F(ValidationTest, ARepairedDeathYearIsFinalUnderThePresumedDeadCheck) {
  Damage([&] {
    SetPerson(3, [](PersonRecord& p) {
      // Both faults are in one person on purpose. The repair clears -7, and the check for a
      // presumed death must then look at the cleared year, not at the damaged one; otherwise the
      // 1850 birth would surface a run later.
      p.birthYear = 1850;
      p.deathYear = -7;
    });
  });
  SetOption("PVLD", "CKDD", 1);
  SetOption("PVLD", "HIAG", 110);
  const std::vector<std::string> lines = ErrorLines(RunPointers(true));
  EXPECT_TRUE(Contains(lines, "The death year -7 is negative.")) << Joined(lines);
  EXPECT_TRUE(Contains(lines, "presumed dead.")) << Joined(lines);
  OpenFamilyFiles("READQ");
  ReadPerson(3);
  EXPECT_EQ(Person.deathYear, 9999);
  CloseFamilyFiles();
  const std::string repaired = dir.Read("FAMILY.NAM");
  EXPECT_TRUE(ErrorLines(RunPointers(true)).empty());
  EXPECT_EQ(dir.Read("FAMILY.NAM"), repaired);
}

// Esc at the question must end the run before any output or family file is opened and before a
// panel is left on the screen.
TEST_F(ValidationTest, EscAtTheRepairQuestionOpensNothing) {
  user.Answer("VLDTM002", "\x1b");
  AnswerKey = 0;
  FileValidationMain("PROCESS");
  EXPECT_FALSE(fs::exists(ReportFilePath()));
  EXPECT_FALSE(RunState.familyFilesOpen);
  EXPECT_EQ(UPgm().PanelShown, 0);
}

TEST_F(ValidationTest, EmptyNameFileShowsOnlyItsMessage) {
  // Changes the header in memory alone; the file still has its persons. The run must judge by this
  // count before it does anything else.
  NameHeaderBuffer.recordCount = 0;
  // The user may already hold messages from the setup, so the comparison starts at the first id
  // added by this run. The equality also rules out the repair question.
  const size_t before = user.ids().size();
  FileValidationMain("PROCESS");
  EXPECT_EQ(std::vector<std::string>(user.ids().begin() + static_cast<std::ptrdiff_t>(before), user.ids().end()),
            std::vector<std::string>{"VLDTM015"});
}

}  // namespace
}  // namespace zodada::testing

namespace zodada::testing {
namespace {

// The validation's listing on every page of the printer page table.
TEST_F(ValidationTest, EveryPageKeepsOrTells) {
  // Passed as a callable so that the listing can be produced afresh for a page. Repair is off, so
  // the family stays the same however often it runs.
  ExpectEveryPageKeepsOrTells([&] { return RunPointers(false); });
}

}  // namespace
}  // namespace zodada::testing
