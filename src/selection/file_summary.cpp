/*
 * Fills one 13 by 13 table of counts in three passes and prints it as a report. The person,
 * address and misc-info passes read their file record by record and raise cells through Cell; the
 * last two then walk the chain of free records, so free space is also counted from the links,
 * beside the header's own figure. CountFileSummary must run before the print body, which works
 * from the table and the file header buffers. The passes share record buffers such as Person,
 * AddressIndex and MiscRecordHeader, and StatusFlag tells whether a read succeeded.
 */
#include "selection/file_summary.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "reporting/page_layer.h"
#include "reporting/report_output.h"
#include "reporting/report_runner.h"
#include "reporting/report_texts.h"

namespace zodada {

// Broadly, a column is the kind of record counted and a row its owner or link, but column 0 and
// parts of row 4 and column 4 hold other figures, so a new count needs a cell that no pass raises
// yet.
FileSummaryTable FileSummaryCounts{};

namespace {

int32_t& Cell(int row, int column) { return FileSummaryCounts[static_cast<size_t>(row)][static_cast<size_t>(column)]; }

bool OtherKind(int k) { return k >= kMiscEducation && k <= kMiscMedical; }

// An Esc pressed during a counting pass ends that pass; the report still prints.
bool EscPending() { return User().EscPressed(); }

// Counts the heads of chains, not their length: a person with three notes adds 1 to cell (5, 1).
// The note records themselves are counted by CountMiscRecord.
void CountPersons() {
  const int32_t count = PersonCount();
  for (int32_t n = 1; n <= count; ++n) {
    ReadPerson(ToStoredRecord(n));
    ++Cell(1, 0);
    ++Cell(0, 1);
    if (Person.father != 0) ++Cell(2, 0);
    if (Person.mother != 0) ++Cell(3, 0);
    // A person with both parents raises three cells, so the father and mother counts include these
    // persons.
    if (Person.father != 0 && Person.mother != 0) ++Cell(4, 0);
    if (Person.firstChild != 0) ++Cell(5, 0);
    if (Person.firstAddress != 0) ++Cell(2, 1);
    if (Person.firstMarriage != 0) ++Cell(3, 1);
    if (Person.firstPlaceNames != 0) ++Cell(4, 1);
    if (Person.firstNote != 0) ++Cell(5, 1);
    if (Person.firstEvent != 0) ++Cell(6, 1);
    if (Person.firstEducation != 0) ++Cell(7, 1);
    if (Person.firstWork != 0) ++Cell(8, 1);
    if (Person.firstMilitary != 0) ++Cell(9, 1);
    if (Person.firstMedical != 0) ++Cell(10, 1);
    if (EscPending()) break;
  }
}

// The row of the note count of an address by its owner kind: 5 a person's, 6 a marriage's,
// k an other record's; 0 for any other owner.
int AddressNoteRow(int ownerKind) {
  // Rows 1 and 3 of column 4 already hold the place-name records of persons and marriages, so the
  // address notes of these owners go to rows 5 and 6.
  if (ownerKind == kOwnerPerson) return 5;
  if (ownerKind == kOwnerMarriage) return 6;
  return OtherKind(ownerKind) ? ownerKind : 0;
}

void CountAddresses() {
  const int32_t count = AddressCount();
  for (int32_t n = 1; n <= count; ++n) {
    ReadAddress(ToStoredRecord(n));
    if (StatusFlag != kTrue) break;
    if (AddressIndex.status == kMiscFree) continue;
    ++Cell(0, 2);
    const int k = AddressIndex.ownerKind;
    // An address with another owner kind is in the total (0, 2) but in no owner row, so the owner
    // rows can add up to less than the total.
    if (k != kOwnerPerson && k != kOwnerMarriage && !OtherKind(k)) continue;
    ++Cell(k, 2);
    if (AddressIndex.firstNote != 0) ++Cell(AddressNoteRow(k), 4);
  }
  // Returning nullopt ends the walk, here on a failed read. The file's record count is the bound,
  // since a chain without a loop cannot be longer.
  WalkChain(FromStoredRecord(AddressFileHeader.freeHead), count, [&](int32_t link) -> std::optional<int32_t> {
    ReadAddress(ToStoredRecord(link));
    if (StatusFlag != kTrue) return std::nullopt;
    ++Cell(9, 0);
    return FromStoredRecord(AddressIndex.next);
  }, "ADDRESS");
}

// A note owned by an address counts by the address's owner, when that address is in use.
void CountAddressNote(int16_t address) {
  const int32_t a = FromStoredRecord(address);
  // The owner number comes from the note record, so its range is tested before it is used to read
  // an address.
  if (a < 1 || a > AddressCount()) return;
  ReadAddress(address);
  if (StatusFlag != kTrue || AddressIndex.status != 2) return;
  const int k = AddressIndex.ownerKind;
  // Persons and marriages use columns 5 and 6 here, because columns 1 and 3 of row 4 count their
  // place-name links.
  if (k == kOwnerPerson) ++Cell(4, 5);
  else if (k == kOwnerMarriage) ++Cell(4, 6);
  else if (OtherKind(k)) ++Cell(4, k);
}

void CountMiscRecord() {
  ++Cell(0, 3);
  // The body kind decides which view of the record just read (Marriage, NoteRec, EventRec and so
  // on) applies. A kind that no case takes is counted in the total (0, 3) alone.
  const int t = MiscBodyKind(MiscRecordHeader.type);
  switch (t) {
    case kMiscMarriage:
      ++Cell(1, 3);
      if (Marriage.firstAddress != 0) ++Cell(2, 3);
      if (Marriage.placeNames != 0) ++Cell(4, 3);
      if (Marriage.firstNote != 0) ++Cell(5, 3);
      break;
    case kMiscPlaces:
      ++Cell(0, 4);
      if (ShortPlaces.pairKind == kOwnerPerson) ++Cell(1, 4);
      else if (ShortPlaces.pairKind == kOwnerMarriage) ++Cell(3, 4);
      break;
    case kMiscNote: {
      ++Cell(0, 5);
      const int k = NoteRec.ownerKind;
      if (k == kOwnerPerson || k == kOwnerMarriage || (k >= kOwnerEvent && k <= 10)) ++Cell(k, 5);
      else if (k == kOwnerAddress) CountAddressNote(NoteRec.owner);
      break;
    }
    case kMiscEvent:
    case kMiscEventOld:
      ++Cell(1, t);
      if (EventRec.firstNote != 0) ++Cell(5, t);
      break;
    // Long place records go to column 12 and short ones to column 4; the print adds the two for
    // persons and marriages.
    case kMiscLongPlace: {
      ++Cell(0, 12);
      const int k = LongPlace.ownerKind;
      if (k == kOwnerPerson || k == kOwnerMarriage || k == kOwnerEvent || k == kMiscEventOld) ++Cell(k, 12);
      break;
    }
    default:
      if (!OtherKind(t)) break;
      ++Cell(1, t);
      if (MiscHeader.firstAddress != 0) ++Cell(2, t);
      if (MiscHeader.firstNote != 0) ++Cell(5, t);
  }
}

void CountMiscRecords() {
  const int32_t count = MiscCount();
  for (int32_t n = 1; n <= count; ++n) {
    ReadMiscRecord(ToStoredRecord(n));
    if (StatusFlag != kTrue) break;
    // The note of an address reads that address, which leaves the misc-info buffers alone.
    if (MiscRecordHeader.type != kMiscFree) CountMiscRecord();
    if (EscPending()) break;
  }
  WalkChain(FromStoredRecord(MiscFileHeader.freeHead), count, [&](int32_t link) -> std::optional<int32_t> {
    ReadMiscRecord(ToStoredRecord(link));
    // A record in the free chain that is not marked free also ends the walk, so a chain that runs
    // into used records is counted no further.
    if (StatusFlag != kTrue || MiscRecordHeader.type != kMiscFree) return std::nullopt;
    ++Cell(10, 0);
    return FromStoredRecord(MiscHeader.next);
  }, "MISCINFO");
}

// The 1-based position of the first two blanks at or after `from` in PrintLine.
int TwoBlanksAt(int from) {
  const size_t at = PrintLine.find("  ", static_cast<size_t>(std::max(from, 1) - 1));
  return at == std::string::npos ? static_cast<int>(PrintLine.size()) : static_cast<int>(at) + 1;
}

// A count right-aligned in `width` characters at `column`; a longer number is printed whole.
void PutCount(int column, int64_t value, int width = 5) {
  const std::string digits = std::to_string(value);
  // With width 5, 42 gets three blanks in front, so at column 35 its last digit stands in column
  // 39; a 6-digit number ends in column 40.
  const int lead = std::max(0, width - static_cast<int>(digits.size()));
  SetPrintText(column, std::string(static_cast<size_t>(lead), ' ') + digits);
}

// One table row: its text and the counts at 35, 45, 55 and 65 (nullopt: left blank).
struct Row {
  std::string text;
  int at;
  int width;
  std::array<std::optional<int64_t>, 4> counts;
};

void WriteRow(const Row& row) {
  SetPrintText(row.at, FixedText(row.text, static_cast<size_t>(row.width)));
  for (size_t i = 0; i < 4; ++i)
    if (row.counts[i]) PutCount(35 + 10 * static_cast<int>(i), *row.counts[i]);
  WriteReportLine();
}

// `data` is null for the name file, whose free-record column then stays blank.
void WriteFileLine(int slot, const DataFileHeader* data, int16_t flags, int16_t year, int16_t monthDay,
                   int16_t recordCount, int recordSize) {
  SetPrintText(3, FixedText(FileKeys[static_cast<size_t>(slot)], 8));
  PutCount(14, flags, 3);
  SetPrintText(21, FixedText(NumericDateText(monthDay, year), 10));
  const int64_t records = FromStoredRecord(recordCount);
  PutCount(36, records);
  if (data) PutCount(45, FromStoredRecord(data->freeCount));
  // One record more than the count is multiplied: 100 records of size s give 101 * s. `records`
  // has 64 bits, which keeps the product from overflowing an int.
  PutCount(55, (records + 1) * recordSize, 12);
  WriteReportLine();
}

void PrintFileSummaryBody() {
  OutputDevice.headingVariant = '0';
  WriteReportLine();
  const std::string setup = NamedText("FFSETUP");
  SetPrintText(1, FixedText(setup, 25));
  // The search starts just past the label, so the key and description follow it after one blank
  // whatever the label's length.
  SetPrintText(TwoBlanksAt(static_cast<int>(RTrim(setup).size()) + 1) + 1,
               (RTrim(CurrentFamilySetup.key) + ", " + RTrim(CurrentFamilySetup.description)).substr(0, 50));
  WriteReportLine();

  OutputDevice.headingVariant = 'F';
  WriteSectionTitle();
  const NameFileHeader& names = NameHeaderBuffer;
  WriteFileLine(1, nullptr, names.flags, names.updateYear, names.updateMonthDay, names.recordCount, kPersonSize);
  // The low byte of the address file's flags decides whether the long or the short record size is
  // used.
  WriteFileLine(2, &AddressFileHeader, AddressFileHeader.flags, AddressFileHeader.updateYear,
                AddressFileHeader.updateMonthDay, AddressFileHeader.recordCount,
                (AddressFileHeader.flags & 255) != 0 ? kLongAddressSize : kShortAddressSize);
  WriteFileLine(3, &MiscFileHeader, MiscFileHeader.flags, MiscFileHeader.updateYear, MiscFileHeader.updateMonthDay,
                MiscFileHeader.recordCount, kMiscSize);
  WriteReportLine();

  SetPrintText(3, NamedText("CHANGES"));
  // Worked out once from the printed CHANGES text and used for the next two lines as well, so the
  // three labels stand under each other.
  const int c = TwoBlanksAt(3) + 3;
  SetPrintText(c, NamedText("CHGDATE"));
  SetPrintText(TwoBlanksAt(c) + 1, NumericDateText(names.resetMonthDay, names.resetYear));
  WriteReportLine();
  SetPrintText(c, NamedText("CHGNAME"));
  SetPrintText(TwoBlanksAt(c), NumberText(names.ownChanges));
  WriteReportLine();
  SetPrintText(c, NamedText("CHGXNAME"));
  SetPrintText(TwoBlanksAt(c), NumberText(names.anyChanges));
  WriteReportLine();
  WriteReportLine();

  OutputDevice.headingVariant = 'D';
  WriteSectionTitle();
  std::array<std::string, 13> name;
  for (int n = 1; n <= 12; ++n) name[static_cast<size_t>(n)] = NamedText(("RTYPE" + std::to_string(n)).c_str());
  auto at = [](int row, int column) -> std::optional<int64_t> { return Cell(row, column); };
  auto sum = [](int r1, int c1, int r2, int c2) -> std::optional<int64_t> {
    // Widened before adding, since two 32-bit cells can pass the 32-bit range together.
    return static_cast<int64_t>(Cell(r1, c1)) + Cell(r2, c2);
  };
  const std::nullopt_t none = std::nullopt;
  // In the link rows the count at column 35 tells how many owners hold a link, and the one further
  // right how many records name such an owner: one person with three notes adds 1 at column 35 and
  // 3 at column 65.
  const std::vector<Row> rows = {
      {"1 " + name[1], 2, 32, {at(1, 0), at(0, 1), none, none}},
      {NamedText("FATHER"), 6, 30, {at(2, 0), none, none, none}},
      {NamedText("MOTHER"), 6, 30, {at(3, 0), none, none, none}},
      {NamedText("BOTHPAR"), 6, 30, {at(4, 0), none, none, none}},
      {NamedText("CHILDREN"), 6, 30, {at(5, 0), none, none, none}},
      {name[4], 6, 30, {at(4, 1), none, none, sum(1, 4, 1, 12)}},
      {name[5], 6, 30, {at(5, 1), none, none, at(1, 5)}},
      {"2 " + name[2], 2, 32, {at(2, 1), none, at(1, 2), none}},
      {name[5], 6, 30, {at(5, 4), none, none, at(4, 5)}},
      {"3 " + name[3], 2, 32, {at(3, 1), none, none, at(1, 3)}},
      {name[4], 6, 30, {at(4, 3), none, none, sum(3, 4, 3, 12)}},
      {name[5], 6, 30, {at(5, 3), none, none, at(3, 5)}},
      {name[2], 6, 30, {at(2, 3), none, at(3, 2), none}},
      {name[5], 8, 30, {at(6, 4), none, none, at(4, 6)}},
      {"4 " + name[4], 2, 32, {at(0, 4), none, none, none}},
      {"5 " + name[5], 2, 32, {at(0, 5), none, none, none}},
  };
  for (const Row& row : rows) WriteRow(row);
  for (int t = 6; t <= 11; ++t) {
    // Padded to two places, so 6 and 10 end in the same column; WriteRow then adds the name from
    // column 4 to the same line.
    const std::string number = t < 10 ? " " + std::to_string(t) : std::to_string(t);
    SetPrintText(1, number);
    WriteRow({name[static_cast<size_t>(t)], 4, 30, {at(t, 1), none, none, at(1, t)}});
    if (t == 6 || t == 11) WriteRow({name[12], 6, 30, {none, none, none, at(t, 12)}});
    if (t >= 7 && t <= 10) {
      WriteRow({name[5], 6, 30, {at(5, t), none, none, at(t, 5)}});
      WriteRow({name[2], 6, 30, {at(2, t), none, at(t, 2), none}});
      WriteRow({name[5], 8, 30, {at(t, 4), none, none, at(4, t)}});
    }
  }
  WriteRow({"12 " + name[12], 1, 33, {at(0, 12), none, none, none}});
  WriteReportLine();
  // The first total line gives the records in use, the second the free ones found by walking the
  // chains; persons have no free count.
  WriteRow({NamedText("TOTAL1"), 4, 30, {none, at(0, 1), at(0, 2), at(0, 3)}});
  WriteRow({NamedText("TOTAL2"), 4, 30, {none, none, at(9, 0), at(10, 0)}});
}

}  // namespace

void CountFileSummary() {
  FileSummaryCounts = FileSummaryTable{};
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return;
  CountPersons();
  CountAddresses();
  CountMiscRecords();
  CloseFamilyFiles();
  // A pass ended by a failed read leaves the flag off. It is set again so that PrintFileSummary
  // goes on with what was counted.
  StatusFlag = kTrue;
}

void PrintFileSummary() {
  SetReportRunnerHourglass(true);
  CountFileSummary();
  SetReportRunnerHourglass(false);
  if (StatusFlag != kTrue) return;
  BeginReport("FSUM");
  if (StatusFlag == kTrue) OpenReportOutput();
  if (StatusFlag != kTrue) {
    CloseReportOutput();
    return;
  }
  // A further pass prints the same table again without a new count.
  do {
    PrintFileSummaryBody();
    EndReport();
  } while (OutputDevice.anotherPass != 0);
  CloseFamilyFiles();
}

}  // namespace zodada
