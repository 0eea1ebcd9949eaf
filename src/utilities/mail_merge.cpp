/*
 * Builds one comma-separated line at a time for the selected persons and writes it to channel 5,
 * or prints such a file back through the report output. For the export, the report options become
 * bits, PrepareRun asks its questions and opens the files, and WritePersonLine is then called for
 * the persons in the chosen order. Record reads fill shared buffers such as Person, Marriage and
 * AddressIndex, so facts are copied out before the next read. WriteColumnNames and WritePersonLine
 * test the same options in the same order and must change together. StatusFlag and AnswerKey carry
 * failure and Esc from step to step.
 */
#include "utilities/mail_merge.h"

#include <algorithm>
#include <map>
#include <vector>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/relationship_names.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/program_entries.h"
#include "core/file_chooser.h"
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "reporting/utility_runner.h"
#include "core/index_file.h"
#include "core/relation_codes.h"
#include "core/selection.h"

namespace zodada {

int16_t MailMergeOptions = 0;
// Slot 0 counts lines, 1 given names, 2 marriages, 3 dates, 4 places, 5 addresses and 10 couple
// lines; this code counts nothing in the others.
std::array<int32_t, 11> MailMergeCounters{};
std::string MailMergeFileName;

namespace {

constexpr int kMailMergeChannel = 5;
constexpr size_t kFieldWidth = 75;
constexpr int kMailMergeSlot = 12;

// Column numbers of the "MAILMERG" table.
enum Column {
  // These numbers are keys into the name table, not positions in a line: a column whose option is
  // off is left out and the later ones move up.
  kColPerson = 0, kColFather = 1, kColMother = 2, kColSpouse = 3, kColTitle = 4, kColSurname = 5,
  kColGiven = 11, kColRelation = 12, kColSex = 13, kColBirthDate = 14, kColBirthPlace = 15,
  kColDeathDate = 16, kColDeathPlace = 17, kColMarriageDate = 20, kColMarriagePlace = 21,
  kColSpouseGiven = 31,  // 32 to 37 the spouse's relationship, sex, dates and places
  kColCountry = 50,      // the long form's country
  kColPhone = 51,        // 51 to 56 telephone, line 1, line 2, city, state, postal code
};

// The path the last successful open of the mail-merge file used: the listing's repeat pass
// reads the file it has just printed.
std::string LastOpenedPath;

// The shift binds tighter than the &, so with options 10 (bits 1 and 3) On(3) is 10 >> 3 = 1, & 1
// = 1, and On(2) is 2 & 1 = 0.
bool On(int option) { return (MailMergeOptions >> option & 1) != 0; }

// Counter 0 shows in screen field 0, counter 10 in field 1 and the others one field further on, so
// counter 3 shows in field 4. Only the shown value stops at 32767, because PadNumber is given an
// int16_t; the counter itself runs on.
void CountUp(int counter) {
  ++MailMergeCounters[static_cast<size_t>(counter)];
  const int32_t value = MailMergeCounters[static_cast<size_t>(counter)];
  if (counter == 10) ShowStats("MAILMERG", 1, PadNumber(static_cast<int16_t>(std::min(value, 32767)), 5));
  else ShowStats("MAILMERG", static_cast<int16_t>(counter == 0 ? 0 : counter + 1),
                 PadNumber(static_cast<int16_t>(std::min(value, 32767)), 6));
}

// One line of the file as it is built.
class MergeLine {
 public:
  // The first column: a number as it stands, or the column-name line's first name in quotes.
  void First(const std::string& text, bool quoted) { line_ = quoted ? Quoted(text) : text; }
  // A text column; counts in `counter` when not empty. Returns whether the value was empty.
  bool Text(const std::string& value, int counter = -1) { return Add(value, true, counter); }
  // The value goes out without quotes, so it must hold no comma or quote: record numbers and
  // eight-digit dates do.
  bool Number(const std::string& value, int counter = -1) { return Add(value, false, counter); }
  // The line is counted after the write, so a write that throws is not counted.
  void Write() {
    WriteChannelText(kMailMergeChannel, line_ + "\r\n");
    CountUp(0);
  }

 private:
  // Double quotes inside a value are doubled, as CSV readers expect.
  static std::string Quoted(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
      if (c == '"') out += '"';
      out += c;
    }
    return out + "\"";
  }
  // Adds the comma before anything else, so that an empty value still holds its place and the
  // columns after it keep theirs. The value is cut to 75 characters before its quotes are doubled,
  // so the written column can be longer than that.
  bool Add(const std::string& raw, bool text, int counter) {
    const std::string value = RTrim(FixedText(raw, kFieldWidth));
    line_ += ',';
    if (value.empty()) {
      // Option 10 decides how an empty column looks: two quotes between the commas, or nothing at
      // all. Either way it is not counted.
      if (On(10)) line_ += "\"\"";
      return true;
    }
    line_ += text ? Quoted(value) : value;
    if (counter >= 0) CountUp(counter);
    return false;
  }
  std::string line_;
};

// What one export needs beside the option bits. WriteMailMergeFile starts each run with a fresh
// one, so no name, title or relationship code of an earlier run is left.
struct MergeWords {
  std::map<int, std::string> names;
  // Entries 1 to 6 are loaded when option 11 is on. Entry 0 stays empty and serves a person whose
  // gender letter is neither male nor female.
  std::array<std::string, 7> titles;
  // Compared with the trimmed end type of a marriage; the named text "DIVORCED" takes its place
  // when it is found.
  std::string divorced = "Divorced";
  // Indexed by person number; 0 means no relationship. RelationText unpacks the codes.
  std::vector<int16_t> relationCodes;
  bool markSpecial = false;
  bool relations = false;     // MM09, unless the work file could not be used
  // Whether a married woman is listed under her husband's surname: option 6 in number order,
  // RunState.marriedNames in index order.
  bool marriedSurname = false;
};

MergeWords Words;

// A number without a name gives empty text, which is still written as a column, so the name line
// keeps as many columns as the person lines. The lookup uses find so that it adds no entry to the
// map.
std::string ColumnName(int n) {
  auto it = Words.names.find(n);
  return it == Words.names.end() ? std::string() : it->second;
}

void LoadColumnNames() {
  Words.names.clear();
  int16_t index = 0;
  LoadTable("MAILMERG", index, 0);
  // Without the table the names stay empty and the name line is written with blank columns.
  if (StatusFlag != kTrue) return;
  for (const std::string& row : TableRowsOf(index)) {
    // Characters 3 and 4 of a row are the column number and the name starts at character 9; a
    // number outside 0 to 56 is passed over.
    const double n = LeadingNumber(Mid(row, 3, 2));
    if (n < 0 || n > 56) continue;
    Words.names[static_cast<int>(n)] = RTrim(Mid(row, 9));
  }
  ReleaseTable("MAILMERG");
}

// The facts of one person the line needs, taken before the next read.
struct MergePerson {
  PersonRecord record;
  std::string birthPlace, deathPlace;
  // Both stay false when the gender letter matches neither of the first two GenderLetters.
  bool male = false, female = false;
};

// Gives 1 for male, 2 for female and 3 for anything else. The size tests let a short or empty
// GenderLetters fall through to 3.
int Sex(const std::string& letter) {
  if (GenderLetters.size() > 1 && letter == FixedText(GenderLetters[1], 1)) return 1;
  if (GenderLetters.size() > 2 && letter == FixedText(GenderLetters[2], 1)) return 2;
  return 3;
}

// The place texts of a chain's first record, and of the next one when a long place record
// links one.
void ReadPlaces(int16_t first) {
  // The reads are made for their side effect: the texts land in BirthPlace, DeathPlace or
  // MarriagePlace, which the callers blank beforehand and copy afterwards.
  if (first == 0) return;
  ReadMiscRecord(first);
  if (StatusFlag == kTrue && MiscRecordHeader.type == kMiscLongPlace && LongPlace.next != 0)
    ReadMiscRecord(LongPlace.next);
}

// Copies Person and its places into a value of its own, because the caller goes on to read the
// marriage, the spouse and the addresses.
MergePerson TakePerson() {
  MergePerson p;
  p.record = Person;
  const int sex = Sex(FixedText(Person.gender, 1));
  p.male = sex == 1;
  p.female = sex == 2;
  // Blanked first, so that a person without a place record does not take over the places of the
  // person before.
  BirthPlace.assign(41, ' ');
  DeathPlace.assign(41, ' ');
  ReadPlaces(p.record.firstPlaceNames);
  p.birthPlace = BirthPlace;
  p.deathPlace = DeathPlace;
  return p;
}

// Gives year, month and day as eight digits, with zeros for the parts that are not known. Year
// 1850 and month-day 312 give "18500312", 1850 and 0 give "18500000", and 0 and 1225 give
// "00001225". A date with neither part gives empty text, so it is not counted as a date.
std::string DateText(int16_t year, int16_t monthDay) {
  if (year <= 0 && monthDay <= 0) return std::string();
  std::string text = "00000000";
  if (year > 0) text.replace(0, 4, ZeroPadNumber(year, 4));
  if (monthDay / 100 > 0) text.replace(4, 2, ZeroPadNumber(static_cast<int16_t>(monthDay / 100), 2));
  if (monthDay % 100 > 0) text.replace(6, 2, ZeroPadNumber(static_cast<int16_t>(monthDay % 100), 2));
  return text;
}

// Unpacks a relationship code: the part above 255 gives the first number, negated, and the low
// seven bits are added to that for the second. Code 515 is 2 * 256 + 3, so first is -2 and second
// is 1. Bit 128 only asks for the star: 643 gives the same pair, with a "*" in front when
// markSpecial is on.
std::string RelationText(const MergePerson& p) {
  const int16_t n = p.record.ownNumber;
  const int16_t c = n > 0 && static_cast<size_t>(n) < Words.relationCodes.size()
                        ? Words.relationCodes[static_cast<size_t>(n)] : 0;
  if (c == 0) return std::string();
  const int16_t first = static_cast<int16_t>(-(c / 256));
  const int16_t second = static_cast<int16_t>(first + (c & 127));
  std::string text = RelationshipName("M", FixedText(p.record.gender, 1), first, second, ReportRelations);
  if (Words.markSpecial && (c & 128) != 0) text = "*" + text;
  return text;
}

// The letter is the second character of the person's row in ReportGenders; a missing row gives an
// empty column.
std::string SexText(const MergePerson& p) {
  const size_t row = p.male ? 1 : p.female ? 2 : 3;
  return row < ReportGenders.size() ? Mid(ReportGenders[row], 2, 1) : std::string();
}

// The columns a person and a spouse share: relationship, sex, dates and places.
void PersonFacts(MergeLine& line, const MergePerson* p) {
  // A null `p` writes the same columns blank, so a line without a couple has as many columns as
  // one with a couple. The order here must match the two runs of names in WriteColumnNames.
  if (On(9) && Words.relations) line.Text(p ? RelationText(*p) : "");
  if (On(8)) line.Text(p ? SexText(*p) : "");
  if (On(3)) line.Number(p ? DateText(p->record.birthYear, p->record.birthMonthDay) : "", 3);
  if (On(4)) line.Text(p ? p->birthPlace : "", 4);
  if (On(3)) line.Number(p ? DateText(p->record.deathYear, p->record.deathMonthDay) : "", 3);
  if (On(4)) line.Text(p ? p->deathPlace : "", 4);
}

// Each condition has its twin in WritePersonLine, PersonFacts or AddressColumns; a column added or
// moved on one side alone would put the names above the wrong values. The line goes through Write
// and so counts in counter 0 too.
void WriteColumnNames() {
  MergeLine line;
  line.First(ColumnName(kColPerson), true);
  auto name = [&line](int n) { line.Text(ColumnName(n)); };
  if (On(1)) name(kColFather), name(kColMother);
  if (On(1) && (On(2) || On(7))) name(kColSpouse);
  if (On(11)) name(kColTitle);
  name(kColSurname);
  name(kColGiven);
  if (On(9) && Words.relations) name(kColRelation);
  if (On(8)) name(kColSex);
  if (On(3)) name(kColBirthDate);
  if (On(4)) name(kColBirthPlace);
  if (On(3)) name(kColDeathDate);
  if (On(4)) name(kColDeathPlace);
  if (On(2) && On(3)) name(kColMarriageDate);
  if (On(2) && On(4)) name(kColMarriagePlace);
  if (On(7)) {
    name(kColSpouseGiven);
    // The spouse's columns carry the person's own numbers plus 20: relationship 12 becomes 32,
    // death place 17 becomes 37.
    if (On(9) && Words.relations) name(32);
    if (On(8)) name(33);
    if (On(3)) name(34);
    if (On(4)) name(35);
    if (On(3)) name(36);
    if (On(4)) name(37);
  }
  if (On(5)) {
    for (int n = kColPhone; n <= kColPhone + 5; ++n) name(n);
    // The country comes last in the line although its number is lower than the telephone's, as
    // AddressColumns writes it last.
    if (AddressFormat == 1) name(kColCountry);
  }
  line.Write();
}

// A number outside the selection list counts as not selected, so callers may pass a spouse number
// unchecked.
bool Selected(int16_t n) {
  return n > 0 && static_cast<size_t>(n) < SelectionMarks.size() && SelectionMarks[static_cast<size_t>(n)] != 0;
}

// Compares the year first, then the month-day. Equal dates are not earlier, and an unknown date of
// zeros comes before any known one.
bool EarlierDate(int16_t y1, int16_t md1, int16_t y2, int16_t md2) {
  return y1 < y2 || (y1 == y2 && md1 < md2);
}

void AddressColumns(MergeLine& line, int16_t address) {
  const int columns = AddressFormat == 1 ? 7 : 6;
  if (address != 0) ReadAddress(address);
  // No address, or one that cannot be read, still writes its six or seven blank columns and is not
  // counted.
  if (address == 0 || StatusFlag != kTrue) {
    for (int i = 0; i < columns; ++i) line.Text("");
    return;
  }
  CountUp(5);
  if (AddressFormat == 1) {
    line.Text(AddressLong.telephone);
    line.Text(AddressLong.line1);
    line.Text(AddressLong.line2);
    line.Text(AddressLong.city);
    line.Text(AddressLong.state);
    line.Text(AddressLong.postalCode);
    line.Text(AddressLong.country);
    return;
  }
  std::string phone;
  // A telephone with all three parts at zero is left blank. Otherwise the parts are laid over the
  // pattern at offsets 1, 6 and 10: area 0, exchange 555 and number 123 give "(000) 555-0123".
  if (AddressShort.areaCode >= 1 || AddressShort.exchange >= 1 || AddressShort.number >= 1) {
    phone = "(000) 000-0000";
    phone.replace(1, 3, ZeroPadNumber(AddressShort.areaCode, 3));
    phone.replace(6, 3, ZeroPadNumber(AddressShort.exchange, 3));
    phone.replace(10, 4, ZeroPadNumber(AddressShort.number, 4));
  }
  line.Text(phone);
  line.Text(AddressShort.line1);
  line.Text(AddressShort.line2);
  line.Text(AddressShort.city);
  line.Text(AddressShort.state);
  line.Text(AddressShort.zip);
}

// The line of the person in Person; nothing for a wife whose husband's line carries the couple.
void WritePersonLine() {
  // Taken first, because the spouse's read below puts another record into Person.
  const MergePerson person = TakePerson();
  const PersonRecord& r = person.record;

  bool married = r.firstMarriage != 0;
  MarriageRecord marriage;
  int16_t spouseNumber = 0;
  bool divorced = false;
  std::string marriagePlace;
  if (married) {
    ReadMiscRecord(r.firstMarriage);
    // A first marriage that cannot be read, or whose record is of another type, makes the person
    // unmarried for the whole line.
    if (StatusFlag == kTrue && MiscRecordHeader.type == kMiscMarriage) {
      marriage = Marriage;
      spouseNumber = marriage.partner1 == r.ownNumber ? marriage.partner2 : marriage.partner1;
      divorced = RTrim(marriage.endType) == Words.divorced;
      MarriagePlace.assign(41, ' ');
      ReadPlaces(marriage.placeNames);
      marriagePlace = MarriagePlace;
    } else {
      married = false;
    }
  }

  bool couple = false;
  MergePerson spouse;
  bool spouseRead = false;
  if (married && spouseNumber > 0) {
    ReadPerson(spouseNumber);
    if (StatusFlag == kTrue) {
      spouse = TakePerson();
      spouseRead = true;
    }
  }
  // A couple shares one line only if option 7 is on, the marriage stands, the spouse was read and
  // is selected too, and the two gender letters differ.
  if (On(7) && married && !divorced && spouseRead && Selected(spouseNumber) &&
      spouse.record.gender != r.gender) {
    // Bit 0x80 marks a wife who keeps her own surname, and such a couple gets two lines. The
    // spouse's first marriage link must also lead to this same marriage; a spouse with another
    // marriage in front gets a line alone.
    const PersonRecord& wife = person.male ? spouse.record : r;
    couple = spouse.record.firstMarriage == r.firstMarriage && (wife.flags & 0x80) == 0;
    if (couple && person.female) return;  // her husband's line carries the couple
  }

  // The person's own address and the marriage's compete by their starting dates, and the later one
  // wins. With equal dates the marriage's address is taken; own 1990 against 1985 for the marriage
  // keeps the own one.
  int16_t address = r.firstAddress;
  if (married && marriage.firstAddress != 0) {
    if (address == 0) {
      address = marriage.firstAddress;
    } else {
      ReadAddress(address);
      // Copied because the next ReadAddress fills AddressIndex again. If that read fails, the
      // person's own address stays.
      const int16_t personYear = AddressIndex.fromYear, personMonthDay = AddressIndex.fromMonthDay;
      ReadAddress(marriage.firstAddress);
      if (StatusFlag == kTrue &&
          !EarlierDate(AddressIndex.fromYear, AddressIndex.fromMonthDay, personYear, personMonthDay))
        address = marriage.firstAddress;
    }
  }

  const bool ownSurname = (r.flags & 0x80) != 0;
  // Index into Words.titles: 1 single man, 2 single woman, 3 married man, 4 wife under her
  // husband's surname, 5 wife under her own, 6 couple.
  int title = 0;
  if (couple) title = 6;
  else if (person.male) title = married ? 3 : 1;
  else if (person.female) title = !married ? 2 : (Words.marriedSurname && !ownSurname ? 4 : 5);

  std::string surname = r.surname;
  // The husband's surname replaces hers only when his record was really read; otherwise her own
  // stays in the column.
  if (person.female && married && Words.marriedSurname && !ownSurname && spouseNumber > 0 && spouseRead)
    surname = spouse.record.surname;

  MergeLine line;
  line.First(IntText(r.ownNumber), false);
  if (couple) CountUp(10);
  if (On(1)) {
    line.Number(IntText(r.father));
    line.Number(IntText(r.mother));
  }
  // With option 2 the column holds the spouse of any marriage; with option 7 alone it is filled
  // only on a couple's line, and 0 is passed otherwise.
  if (On(1) && (On(2) || On(7)))
    line.Number(IntText(On(2) ? (married ? spouseNumber : int16_t{0}) : (couple ? spouseNumber : int16_t{0})));
  if (On(11)) line.Text(Words.titles[static_cast<size_t>(title)]);
  line.Text(surname);
  line.Text(r.givenNames, 1);
  PersonFacts(line, &person);
  if (On(2)) {
    if (married) CountUp(2);
    if (On(3)) line.Number(married ? DateText(marriage.marriageYear, marriage.marriageMonthDay) : "", 3);
    if (On(4)) line.Text(married ? marriagePlace : "", 4);
  }
  if (On(7)) {
    // The spouse's given names count in counter 1 as well, so a couple adds two names for one
    // line.
    line.Text(couple ? spouse.record.givenNames : "", 1);
    PersonFacts(line, couple ? &spouse : nullptr);
  }
  if (On(5)) AddressColumns(line, address);
  line.Write();
}

// Step 4's add-spouses step: the spouses of the selected persons join the selection, when
// the marriage is not ended by divorce, it is the spouse's latest marriage and the wife goes by
// her married surname; after a yes to "MLMGM012" only spouses with no death year.
void AddSpouses(bool livingOnly) {
  ShowMessage("MLMGM013");
  // Cleared so that the Esc test after the loop sees only a key pressed during this step.
  AnswerText.clear();
  AnswerKey = 0;
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return;
  const int32_t persons = PersonCount();
  // The list is fixed before the first mark is added, so the loop does not go on to visit the
  // spouses it adds.
  std::vector<int16_t> start;
  for (int32_t n = 1; n <= persons && static_cast<size_t>(n) < SelectionMarks.size(); ++n)
    if (SelectionMarks[static_cast<size_t>(n)] != 0) start.push_back(static_cast<int16_t>(n));
  int16_t added = 0;
  for (int16_t n : start) {
    if (User().EscPressed()) {
      AnswerKey = kKeyEsc;
      break;
    }
    ReadPerson(n);
    if (StatusFlag != kTrue || Person.firstMarriage == 0) continue;
    // A copy, because reading the spouse replaces Person while the marriage link is still to be
    // compared.
    const PersonRecord p = Person;
    const int sex = Sex(FixedText(p.gender, 1));
    if (sex == 2 && (p.flags & 0x80) != 0) continue;
    ReadMiscRecord(p.firstMarriage);
    if (StatusFlag != kTrue || MiscRecordHeader.type != kMiscMarriage) continue;
    if (RTrim(Marriage.endType) == Words.divorced) continue;
    const int16_t s = Marriage.partner1 == n ? Marriage.partner2 : Marriage.partner1;
    // Skipping a spouse already selected also keeps `added` right: nobody is counted twice.
    if (s <= 0 || s > persons || Selected(s)) continue;
    ReadPerson(s);
    if (StatusFlag != kTrue || Person.firstMarriage != p.firstMarriage) continue;
    if (livingOnly && Person.deathYear != 0) continue;
    if (sex != 2 && (Person.flags & 0x80) != 0) continue;  // the wife keeps her own surname
    if (static_cast<size_t>(s) >= SelectionMarks.size()) SelectionMarks.resize(static_cast<size_t>(s) + 1, 0);
    SelectionMarks[static_cast<size_t>(s)] = 1;
    ++added;
  }
  CloseFamilyFiles();
  if (AnswerKey == kKeyEsc) return;
  if (added > 0) {
    SelectedCount = static_cast<int16_t>(SelectedCount + added);
    PrimaryCount = static_cast<int16_t>(PrimaryCount + added);
    SetMessageNumber(1, added);
    ShowMessage("MLMGM014");
  }
}

// Steps 4 to 8: the questions, the order, the relationship codes, the open files. Returns the
// order list, or false when the run ends.
bool PrepareRun(std::vector<int16_t>& order) {
  Words.relations = On(9);
  // With everybody selected there is no spouse left to add, and without option 7 no line carries a
  // couple, so the question is not asked.
  if (SelectedCount < PersonCount() && On(7)) {
    ShowMessage("MLMGM011");
    if (AnswerKey == kKeyEsc) return false;
    if (AnswerIsYes()) {
      ShowMessage("MLMGM012");
      if (AnswerKey == kKeyEsc) return false;
      AddSpouses(AnswerIsYes());
      if (AnswerKey == kKeyEsc) return false;
    }
  }

  bool indexOrder = false;
  for (;;) {
    ShowMessage("MLMGM004");
    if (AnswerKey == kKeyEsc) return false;
    if (AnswerText == "1") break;
    // Only "1" (number order) and "2" (index order) are taken; any other answer sounds and asks
    // again, and so does an index that does not open.
    if (AnswerText != "2") {
      SoundHook(0);
      continue;
    }
    OpenIndexFile("READ");
    if (AnswerKey == kKeyEsc) return false;
    if (StatusFlag != kTrue) continue;
    indexOrder = true;
    IndexCount = IndexHeaderBuffer.count;
    Words.marriedSurname = RunState.marriedNames != 0;
    break;
  }

  if (Words.relations) {
    Words.markSpecial = GetReportOption("EXAD") == 1;
    CloseAllFiles();
    BuildRelationCodes(0, Words.markSpecial, Words.relationCodes);
    if (StatusFlag != kTrue) {
      // The work file did not open (its opener has said why): go on without the column?
      ShowMessage("MLMGM010");
      if (!AnswerIsYes()) return false;
      // Turns the relationship columns off in the name line and the person lines alike, since both
      // test Words.relations.
      Words.relations = false;
    }
  }
  if (!indexOrder) Words.marriedSurname = On(6);

  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return false;
  const int32_t persons = PersonCount();
  // Entry i is the i-th person to write, entry 0 is unused, and a 0 elsewhere means nobody, which
  // the writing loop passes over.
  order.assign(static_cast<size_t>(std::max(persons, 0)) + 1, 0);
  if (indexOrder) {
    const int32_t count = std::min<int32_t>(std::max<int16_t>(IndexCount, 0), persons);
    for (int32_t i = 1; i <= count && static_cast<size_t>(i) < IndexOrder.size(); ++i)
      order[static_cast<size_t>(i)] = IndexOrder[static_cast<size_t>(i)];
  } else {
    for (int32_t i = 1; i <= persons; ++i) order[static_cast<size_t>(i)] = static_cast<int16_t>(i);
  }
  // Opened last, so a run that ends at one of the questions above has not touched the output file.
  OpenMailMergeFile("WRITE");
  if (StatusFlag != kTrue) return false;
  ShowMessage("MLMGM005");
  MailMergeCounters.fill(0);
  return true;
}

}  // namespace

void OpenMailMergeFile(const std::string& modeWord) {
  std::string mode = modeWord;
  const bool quiet = mode.size() > 1 && mode.back() == 'Q';
  if (quiet) mode.pop_back();
  for (;;) {
    std::string path = TransferPath + RTrim(MailMergeFileName);
    CloseChannel(kMailMergeChannel);
    // Set before any attempt, so that each early return below reports failure; only the end of a
    // successful pass sets it to kTrue.
    StatusFlag = kFalse;
    bool chosen = false;
    if (quiet && mode == "READ" && !LastOpenedPath.empty()) path = LastOpenedPath;
    if (!quiet) {
      LocateFile("MAILMERG", "FULL");
      if (AnswerKey == kKeyEsc) {
        StatusFlag = kFalse;
        return;
      }
      chosen = true;
      path = TransferPath + RTrim(FileNames[kMailMergeSlot]);
    }
    SetMessageFileName(path);
    try {
      if (mode == "WRITE") {
        OpenChannel(kMailMergeChannel, path, ChannelMode::Output);
      } else if (mode == "READ") {
        OpenChannel(kMailMergeChannel, path, ChannelMode::Input);
        // An empty file is refused after a message. With the chooser the loop asks for another
        // file; without it the open fails.
        if (ChannelAtEnd(kMailMergeChannel)) {
          CloseChannel(kMailMergeChannel);
          SoundHook(0);
          ShowMessage("MLMGM007");
          if (quiet) return;  // no chooser to go back to: the empty file ends the run
          continue;
        }
      } else {
        return;
      }
    } catch (const RunError& e) {
      CloseChannel(kMailMergeChannel);
      if (!quiet) ShowErrorMessage("XXXXM030", e.number(), 0);
      StatusFlag = kFalse;
      return;
    }
    StatusFlag = kTrue;
    LastOpenedPath = path;
    const std::string drive = FixedText(CurrentFamilySetup.locations[2].drive, 1);
    // The chosen name serves this open only: the slot gets back the name it had when the utility
    // was entered, unless the drive of location 2 is A or B.
    if (chosen && drive != "A" && drive != "B") FileNames[kMailMergeSlot] = MailMergeFileName;
    return;
  }
}

void WriteMailMergeFile() {
  if (SelectedCount == 0) {
    ShowMessage("No Records have been selected...");
    return;
  }
  ShowStats("MAILMERG", -1, "");
  // Saved here and put back at the end, so that whatever the run does to ReportMonths does not
  // outlast it.
  const std::vector<std::string> months = ReportMonths;
  Words = MergeWords();
  std::vector<int16_t> order;
  bool prepared = false;
  bool written = false;
  try {
    LoadReportDefinitions("MMEX");
    if (StatusFlag == kTrue) {
      const std::string divorced = RTrim(NamedText("DIVORCED"));
      if (FoundFlag == kTrue) Words.divorced = divorced;
      MailMergeOptions = 0;
      for (int n = 0; n <= 11; ++n) {
        const int16_t value = GetReportOption("MM" + ZeroPadNumber(static_cast<int16_t>(n), 2));
        // An option is on when it is found and its value is not 2: MM03 found with 1 sets bit 3
        // and adds 8 to the mask. One that is not found stays off.
        if (FoundFlag == kTrue && value != 2) MailMergeOptions = static_cast<int16_t>(MailMergeOptions | 1 << n);
      }
      if (On(0)) LoadColumnNames();
      if (On(11))
        for (int n = 1; n <= 6; ++n) Words.titles[static_cast<size_t>(n)] = NamedText("TITL0" + std::to_string(n));
      prepared = PrepareRun(order);
    }
  } catch (const RunError& e) {
    ShowErrorMessage("MLMGM008", e.number(), 0);
    prepared = false;
  }
  if (prepared) {
    written = true;
    try {
      if (On(0)) WriteColumnNames();
      const int32_t persons = PersonCount();
      for (int32_t i = 1; i <= persons && static_cast<size_t>(i) < order.size(); ++i) {
        const int16_t n = order[static_cast<size_t>(i)];
        if (n <= 0 || !Selected(n)) continue;
        ReadPerson(n);
        if (StatusFlag != kTrue) continue;
        WritePersonLine();
        // Tested after a complete person, so Esc never leaves half a line in the file.
        if (User().EscPressed()) {
          AnswerKey = kKeyEsc;
          break;
        }
      }
      // Flushed inside the try, so that a write failing only now is reported like any other.
      FlushChannel(kMailMergeChannel);
    } catch (const RunError& e) {
      ShowErrorMessage("MLMGM009", e.number(), 0);
      StatusFlag = kFalse;
      AnswerKey = kKeyEsc;
    }
    ShowMessage("MLMGM006");
  }
  if (written || AnswerKey == kKeyEsc) ShowMessage("");
  CloseAllFilesQuietly();
  CloseFamilyFiles();
  ShowStats("MAILMERG", 99, "");
  ReportMonths = months;
}

void ListMailMergeFile() {
  BeginReport("MMLS");
  if (StatusFlag == kTrue) OpenMailMergeFile("READ");
  if (StatusFlag == kTrue && AnswerKey != kKeyEsc) OpenReportOutput();
  if (StatusFlag == kTrue && AnswerKey != kKeyEsc) {
    bool open = true;
    while (open) {
      // At least 5, because continuation lines have four characters less: with a smaller width
      // `room` could reach 0 and the loop would make no progress.
      const size_t width = static_cast<size_t>(std::max<int16_t>(PageState.textWidth, 5));
      try {
        while (!ChannelAtEnd(kMailMergeChannel) && AnswerKey != kKeyEsc) {
          const std::string line = RTrim(ReadChannelLine(kMailMergeChannel));
          size_t start = 0;
          int column = 1;
          size_t room = width;
          while (start < line.size()) {
            SetPrintText(column, line.substr(start, room));
            FlushReportLine();
            if (AnswerKey == kKeyEsc) break;
            // Long lines are folded: at a width of 80, a line of 200 characters without blanks at
            // the breaks prints 80 from column 1, then 76 and 44 from column 5. Blanks at a break
            // are dropped.
            start += room;
            while (start < line.size() && line[start] == ' ') ++start;
            column = 5;
            room = width - 4;
          }
        }
      } catch (const RunError& e) {
        ShowErrorMessage("XXXXM030", e.number(), 0);
        AnswerKey = kKeyEsc;
      }
      EndReport();
      open = false;
      if (OutputDevice.anotherPass != 0) {
        // "READQ" opens the same path again without the chooser, and the file is read from its
        // start for the next pass.
        OpenMailMergeFile("READQ");
        open = StatusFlag == kTrue;
      }
    }
  } else {
    CloseReportOutput();
  }
  CloseAllFilesQuietly();
}

void MailMergeMain(const std::string& word) {
  // Taken on each entry, before anything can choose another file, because OpenMailMergeFile puts
  // this name back into the slot.
  MailMergeFileName = FileNames[kMailMergeSlot];
  if (word == "PROCESS" || word == "PRINT") {
    const std::string code = FixedText(ReportId, 4);
    if (code == "MMEX") WriteMailMergeFile();
    else if (code == "MMLS") ListMailMergeFile();
    return;
  }
  EnterProgram("KDRMLMG");
  LoadUtilityRunner();
  LoadReportDefinitions("MMEX");
  LoadReportDefinitions("MMLS");
  OpenUtilityRunner({"MMEX", "MMLS"});
}

void RegisterMailMerge() { RegisterProgramEntry("MLMG", MailMergeMain); }

void ResetMailMerge() {
  MailMergeOptions = 0;
  MailMergeCounters.fill(0);
  MailMergeFileName.clear();
  LastOpenedPath.clear();
  Words = MergeWords();
}

}  // namespace zodada
