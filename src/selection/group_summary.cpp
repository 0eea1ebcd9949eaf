/*
 * Counts persons into sets of counters and prints them as a table with totals, either per group of
 * equal index keys or per decade of birth. PrintGroupSummary drives it: it reads the options into
 * Run, sizes SummaryCounterSets, lays out the columns, builds the heading, then counts and prints.
 * The decade report counts once before its first output pass and prints finished sets; the index
 * report counts while it prints and writes a group when the key changes. CountPersonInto, the
 * layout and the cell functions take their switches from Run, so it must be filled first.
 */
#include "selection/group_summary.h"

#include <algorithm>
#include <string>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "core/chain_walk.h"
#include "core/config.h"
#include "core/data_prompts.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/soundex.h"
#include "core/system_tables.h"
#include "reporting/page_layer.h"
#include "reporting/report_columns.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "core/index_file.h"
#include "selection/list_program.h"
#include "core/selection.h"

namespace zodada {

// In the decade report element d is decade d and the last element the totals; in the index report
// element 1 is the running group and 2 the totals.
std::vector<SummaryCounters> SummaryCounterSets;
int16_t DecadeStart = 0;
int16_t DecadeCount = 0;
int16_t VerticalSummary = 0;

namespace {

// Counter numbers of a set.
enum Counter {
  // kDeathYear counts each death year above 0, kKnownDeath just those up to 9998. The first, last,
  // lowest and highest entries are extremes, so AddIntoTotals must not add them up.
  kGroupValue = 0, kPersons = 1, kMales = 2, kFemales = 3, kGroups = 4,
  kBirthYear = 8, kBirthPlace = 9, kFirstBirth = 10, kLastBirth = 11,
  kMarried = 12, kMarriages = 13, kMarriageYear = 14, kMarriagePlace = 15, kFirstMarriage = 16, kLastMarriage = 17,
  kDeathYear = 18, kKnownDeath = 19, kDeathPlace = 20, kFirstDeath = 21, kLastDeath = 22,
  kLowestAge = 23, kHighestAge = 24,
};

// Indexed by column kind: the report-definition field whose label heads the column. The counters
// lie within kinds 3 to 25, the parts of the index key within 26 to 35; an empty code means no
// field.
const char* const kFields[kSummaryKinds + 1] = {
    "",      "08041", "",      "08001", "",      "",      "",      "08006", "08007", "08015", "08016", "08017",
    "08018", "08020", "08021", "08025", "08026", "08027", "08028", "08034", "08035", "08036", "08037", "08038",
    "08039", "08040", "07015", "",      "08009", "08010", "08011", "01022", "01021", "01032", "01042", "01015"};

// The counter a counter column shows, -1 for the other kinds.
int CounterOf(int kind) {
  // Must stay in step with kFields: position 9 is kBirthYear here and the field 08015 there.
  static const int counters[26] = {-1, -1, -1, kPersons, -1, -1, -1, kMales, kFemales, kBirthYear, kBirthPlace,
                                   kFirstBirth, kLastBirth, kMarried, kMarriages, kMarriageYear, kMarriagePlace,
                                   kFirstMarriage, kLastMarriage, kDeathYear, kKnownDeath, kDeathPlace, kFirstDeath,
                                   kLastDeath, kLowestAge, kHighestAge};
  return kind >= 0 && kind <= 25 ? counters[kind] : -1;
}

// The counter that gates a year column: the year is shown only when it is above 0.
int GateOf(int kind) {
  // Without a counted year the first-year entry still holds 10000 and the last-year entry 0, and
  // neither may be printed.
  switch (kind) {
    case 11: case 12: return kBirthYear;
    case 17: case 18: return kMarriageYear;
    case 22: case 23: return kKnownDeath;
    default: return -1;
  }
}

struct SummaryRun {
  bool yearly = false;
  int16_t dtct = 0, dtrg = 0, plct = 0, mcnt = 0, ages = 0, sndx = 0, skyl = 0;
  int16_t minGap = 2, maxGap = 5;
  int firstSort = 0;   // the index's first sort field kind
  int keyLength = 0;
  bool soundexSwitch = false;
  // The 1-based places of year, month and day in the key text, preset for a date with the year
  // first: 1 to 4, 6 to 7 and 9 to 10.
  int yearAt = 1, monthAt = 6, dayAt = 9;
  int groups = 0;
  std::string key, previousKey, soundex;
};
SummaryRun Run;

// Keeps the smaller value; 0 counts as not yet set, besides the 10000 that BlankCounters starts
// with.
void First(int32_t& counter, int32_t value) {
  if (counter == 0 || counter > value) counter = value;
}

std::string KeySoundex(const std::string& key) {
  std::string code = "    ";
  Soundex(RTrim(key), code);
  return FixedText(code, 4);
}

}  // namespace

SummaryCounters BlankCounters() {
  SummaryCounters set{};
  // 10000 lies above any four-digit year, so the first year counted replaces it, and merging an
  // empty group into the totals by minimum changes nothing.
  set[kFirstBirth] = set[kFirstMarriage] = set[kFirstDeath] = 10000;
  set[kLowestAge] = -1;  // no age yet: an age of 0 is a real value
  return set;
}

// Works on the record in Person, which the caller must have read. Places, ages and marriages are
// counted only when their option is on.
void CountPersonInto(SummaryCounters& set) {
  // Kept for the chain walk below, which needs this number to pick the right link of each
  // marriage.
  const int16_t self = Person.ownNumber;
  if (Run.plct && Person.firstPlaceNames != 0) {
    std::string bplace(41, ' '), dplace(41, ' '), none;
    VitalEventsText(none, bplace, none, dplace, none);
    if (!Trim(bplace).empty()) ++set[kBirthPlace];
    if (!Trim(dplace).empty()) ++set[kDeathPlace];
  }
  if (Person.birthYear > 0) {
    ++set[kBirthYear];
    First(set[kFirstBirth], Person.birthYear);
    set[kLastBirth] = std::max<int32_t>(set[kLastBirth], Person.birthYear);
  }
  if (Person.deathYear > 0) {
    ++set[kDeathYear];
    // A year of 9999 raises kDeathYear alone, so it cannot become the last death year or yield an
    // age.
    if (Person.deathYear <= 9998) {
      ++set[kKnownDeath];
      First(set[kFirstDeath], Person.deathYear);
      set[kLastDeath] = std::max<int32_t>(set[kLastDeath], Person.deathYear);
      // A death in the first year of life is an age of 0 and counts too.
      if (Run.ages && Person.birthYear > 0) {
        const std::string age = Trim(AgeText(Person.birthMonthDay, Person.birthYear, Person.deathMonthDay, Person.deathYear));
        // A text with anything but digits is passed over, which also keeps stoi from throwing on
        // it.
        if (!age.empty() && age.find_first_not_of("0123456789") == std::string::npos) {
          const int32_t years = std::stoi(age);
          // -1 means no age so far: ages 40, 0 and 71 leave a lowest of 0 and a highest of 71.
          if (set[kLowestAge] < 0 || set[kLowestAge] > years) set[kLowestAge] = years;
          set[kHighestAge] = std::max(set[kHighestAge], years);
        }
      }
    }
  }
  if (Run.mcnt && Person.firstMarriage != 0) {
    ++set[kMarried];
    const std::string gender = Person.gender;
    WalkChain(FromStoredRecord(Person.firstMarriage), MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
      ReadMiscRecord(ToStoredRecord(link));
      if (StatusFlag != kTrue) return std::nullopt;
      ++set[kMarriages];
      if (Marriage.marriageYear > 0) {
        ++set[kMarriageYear];
        First(set[kFirstMarriage], Marriage.marriageYear);
        set[kLastMarriage] = std::max<int32_t>(set[kLastMarriage], Marriage.marriageYear);
      }
      if (Marriage.placeNames != 0) ++set[kMarriagePlace];
      // A marriage has a next link for each partner; the other partner's link would lead into that
      // person's marriages.
      return FromStoredRecord(Marriage.partner1 == self ? Marriage.partner1Next : Marriage.partner2Next);
    }, "MARRIAGE");
  }
  const std::string sex = FixedText(Person.gender, 1);
  // A letter that matches neither element raises neither count, and CounterCell then stars the
  // person count.
  if (GenderLetters.size() > 1 && sex == FixedText(GenderLetters[1], 1)) ++set[kMales];
  else if (GenderLetters.size() > 2 && sex == FixedText(GenderLetters[2], 1)) ++set[kFemales];
  ++set[kPersons];
}

// Counts are added, first years merged by minimum, last years and the highest age by maximum:
// groups of 3 and 5 persons with first births 1850 and 1820 give 8 persons and 1820. `countGroup`
// is off for decades, where no group count is printed.
void AddIntoTotals(const SummaryCounters& group, SummaryCounters& totals, bool countGroup) {
  if (countGroup) ++totals[kGroups];
  for (int c : {kPersons, kMales, kFemales, kBirthYear, kBirthPlace, kMarried, kMarriages, kMarriageYear,
                kMarriagePlace, kDeathYear, kKnownDeath, kDeathPlace})
    totals[static_cast<size_t>(c)] += group[static_cast<size_t>(c)];
  for (int c : {kFirstBirth, kFirstMarriage, kFirstDeath})
    if (group[static_cast<size_t>(c)] != 0) totals[static_cast<size_t>(c)] = std::min(totals[static_cast<size_t>(c)], group[static_cast<size_t>(c)]);
  for (int c : {kLastBirth, kLastMarriage, kLastDeath, kHighestAge})
    totals[static_cast<size_t>(c)] = std::max(totals[static_cast<size_t>(c)], group[static_cast<size_t>(c)]);
  // A group without an age holds -1, which a plain minimum would carry into the totals.
  if (group[kLowestAge] >= 0 && (totals[kLowestAge] < 0 || totals[kLowestAge] > group[kLowestAge]))
    totals[kLowestAge] = group[kLowestAge];
}

// StatusFlag stays off on each early return, so the caller stops when the table does not fit or
// the user declines. SummaryCounterSets must already have its final size, as the width of the
// vertical form depends on it.
void LayoutSummaryColumns() {
  ReadColumnGaps(Run.minGap, Run.maxGap);
  StatusFlag = kFalse;
  const int16_t line = UsableLineWidth();
  SizeColumnTable(kSummaryKinds, kSummaryKinds + 1);
  ListColumnStarts[0] = Run.minGap;
  AddColumn(1);
  const int sort = Run.firstSort;
  if (!Run.yearly) {
    if (sort >= 3 && sort <= 5) {
      // By date option 0 to 7: year, month, day; month, day, year; day, month, year; year, month;
      // month, day; then year, month or day alone. The mask below keeps the option within these
      // eight.
      static const std::vector<int> byOption[8] = {{28, 29, 30}, {29, 30, 28}, {30, 29, 28}, {28, 29},
                                                   {29, 30},     {28},         {29},         {30}};
      for (int kind : byOption[IndexDateOption & 7]) AddColumn(kind);
    } else if (sort == 1 || sort == 2 || sort == 6 || sort == 7) {
      const bool soundexNames = IndexNameOption == 2 || IndexNameOption == 3;
      // With name options 2 and 3 the soundex column stands before the key text; otherwise it
      // follows the text and needs the SNDX option.
      if (soundexNames) AddColumn(26);
      const int text = sort == 1 ? 31 : sort == 2 ? 32 : sort == 6 ? 33 : 34;
      AddColumn(text);
      // The column must hold the whole key, and SKYL can widen it: key length 12 and SKYL 20 give
      // 20.
      ReportLabelCols[static_cast<size_t>(text)] = static_cast<int16_t>(std::max<int>(Run.keyLength, Run.skyl));
      if (!soundexNames && Run.sndx) AddColumn(26);
    } else if (sort == 8) {
      AddColumn(35);
    }
  }
  // Drops the columns that the group key already tells. Sorted by birth date, for example, a group
  // shares one date, so the birth count and the first and last birth year would just repeat it.
  auto leftOut = [&](int kind) {
    if (Run.yearly) return false;
    switch (sort) {
      case 8: return kind == 7 || kind == 8;
      case 3: return kind == 9 || kind == 11 || kind == 12;
      case 6: return kind == 10;
      case 4: return kind == 13 || kind == 14 || kind == 15 || kind == 17 || kind == 18;
      case 5: return kind == 19 || kind == 20 || kind == 22 || kind == 23;
      case 7: return kind == 21;
      default: return false;
    }
  };
  auto add = [&](int kind) {
    if (!leftOut(kind)) AddColumn(kind);
  };
  add(7);
  add(8);
  add(3);
  if (Run.dtct) add(9);
  if (Run.dtrg) { add(11); add(12); }
  if (Run.plct) add(10);
  if (Run.mcnt) {
    add(13);
    add(14);
    if (Run.dtct) add(15);
    if (Run.dtrg) { add(17); add(18); }
    if (Run.plct) add(16);
  }
  if (Run.dtct) { add(19); add(20); }
  if (Run.dtrg) { add(22); add(23); }
  if (Run.ages) { add(24); add(25); }
  if (Run.plct) add(21);
  if (VerticalSummary) AddColumn(3);  // closes the rows; not printed
  std::vector<ColumnCaption> captions(kSummaryKinds + 1);
  for (int kind = 1; kind <= kSummaryKinds; ++kind)
    captions[static_cast<size_t>(kind)] = {kFields[kind], VerticalSummary ? 2 : 3};
  ColumnLabelPass(captions, Run.minGap);
  int16_t usable = line;
  int width = 0;
  const int sets = static_cast<int>(SummaryCounterSets.size());  // G + 1
  if (VerticalSummary) {
    int labels = 0;
    for (int p = 1; p <= PageState.ColumnCount; ++p) labels = std::max<int>(labels, ColumnLabelLength(ListColumnKinds[static_cast<size_t>(p)]));
    ReportLabelCols[0] = static_cast<int16_t>(labels);
    // Each set takes 6 characters and a gap: 10 decades and the totals at a gap of 2 need 11 * 8 =
    // 88 characters beside the labels.
    width = labels + (sets - 1 + 1) * (Run.minGap + 6);
  } else {
    width = ColumnTableWidth(1);
  }
  if (width > line) {
    // A table wider than the line goes on only if TableFitsReportLine accepts it and the user
    // agrees; the message gives both widths with the margins added.
    if (!TableFitsReportLine(width)) return;
    const int margins = PageState.insideMargin + PageState.outsideMargin;
    SetMessageNumber(1, line + margins);
    SetMessageNumber(2, width + margins);
    ShowMessage("XXXXM009");
    if (AnswerKey == kKeyEsc || YesNoLetters.size() < 2 || AnswerText != YesNoLetters[1]) return;
    usable = static_cast<int16_t>(width);
  } else if (width < line && !VerticalSummary) {
    SpreadColumns(line - width, 2, Run.minGap, Run.maxGap, {});
    // Spreading changes the gaps, so the width is measured again before centring.
    width = ColumnTableWidth(1);
  }
  // Half of the room left goes in front: 80 usable and 70 wide shift the table by 5. The vertical
  // form gets no starts here, as VerticalBody works out its own positions.
  if (!VerticalSummary) SetColumnStarts(width < usable ? (usable - width) / 2 : 0);
  ListTableWidth = static_cast<int16_t>(width);
  PageState.textWidth = usable;
  StatusFlag = kTrue;
}

namespace {

std::string CountText(int32_t value, int width) {
  const std::string digits = std::to_string(value);
  return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(digits.size()))), ' ') + digits;
}

// The text of a counter column for a set, right-aligned in the kind's width.
std::string CounterCell(int kind, const SummaryCounters& set) {
  const int w = std::max<int>(ReportLabelCols[static_cast<size_t>(kind)], 1);
  const int c = CounterOf(kind);
  if (c < 0) return "";
  const int gate = GateOf(kind);
  if (gate >= 0) return set[static_cast<size_t>(gate)] > 0 ? CountText(set[static_cast<size_t>(c)], w).replace(0, 0, "") : "";
  if (c == kLowestAge && set[static_cast<size_t>(c)] < 0) return "";
  std::string text = CountText(set[static_cast<size_t>(c)], w);
  // The star tells that some persons are counted as neither male nor female: 5 persons with 2
  // males and 2 females print as 5*. It stands one place past the right-aligned number.
  if (kind == 3 && set[kMales] + set[kFemales] < set[kPersons]) text += "*";
  return text;
}

// The cells of a key column from the group key.
std::string KeyCell(int kind) {
  // A group's line is written after the next person's key has been read, so the cells come from
  // the key kept for the finished group.
  const std::string& key = Run.previousKey;
  switch (kind) {
    case 26: return Run.soundex;
    case 28: return Mid(key, static_cast<size_t>(Run.yearAt), 4);
    case 29: {
      const int month = std::atoi(Mid(key, static_cast<size_t>(Run.monthAt), 2).c_str());
      // Month m is looked up at element m + 1, characters 3 to 5, so month 1 uses element 2. Month
      // 0, or one beyond the table, gives an empty cell.
      return month >= 1 && static_cast<size_t>(month + 1) < ReportMonths.size() ? Mid(ReportMonths[static_cast<size_t>(month + 1)], 3, 3) : "";
    }
    case 30: {
      const std::string day = Mid(key, static_cast<size_t>(Run.dayAt), 2);
      return std::atoi(day.c_str()) > 0 ? day : "";
    }
    case 31: case 32: case 33: case 34: case 35: return key;
    default: return "";
  }
}

// `groupLine` is false for the totals line, which shows no decade or key and, in the index report,
// leaves out the ages (kinds 24 and 25).
void WriteSetLine(const SummaryCounters& set, bool groupLine) {
  for (int p = 1; p <= PageState.ColumnCount; ++p) {
    const int kind = ListColumnKinds[static_cast<size_t>(p)];
    const int start = ListColumnStarts[static_cast<size_t>(p)];
    if (kind < 1 || start < 1) continue;
    std::string cell;
    if (kind == 1) cell = groupLine && Run.yearly ? std::to_string(set[kGroupValue]) : "";
    else if (kind >= 26) cell = groupLine ? KeyCell(kind) : "";
    else if (groupLine || kind <= 23 || Run.yearly) cell = CounterCell(kind, set);
    if (!cell.empty()) SetPrintText(start, cell);
  }
  FlushReportLine();
}

std::string TotalsLabel() {
  int slot = 0;
  FindReportField("08001", slot);
  if (FoundFlag != kTrue) return "";
  const std::string head = ReportFieldHead(slot), text = ReportFieldText(slot);
  // The labels of a field follow each other in its text, with their lengths in the head from byte
  // 6 on. Lengths 5 and 6 make the second label start at character 6. The unsigned cast keeps a
  // length above 127 from turning negative.
  return Mid(text, static_cast<size_t>(static_cast<unsigned char>(head[6])) + 1, static_cast<unsigned char>(head[7])).substr(0, 5);
}

void WriteTotals(const SummaryCounters& totals) {
  WriteReportLine();
  for (int p = 1; p <= PageState.ColumnCount; ++p)
    if (ListColumnStarts[static_cast<size_t>(p)] > 0) {
      // The label goes into the line first and WriteSetLine adds the counters and sends the line
      // out; on a totals line it writes no decade or key cell that could cover the label.
      SetPrintText(ListColumnStarts[static_cast<size_t>(p)], TotalsLabel());
      break;
    }
  WriteSetLine(totals, false);
}

std::string GroupKeyOfPerson() {
  std::string key;
  switch (Run.firstSort) {
    // PersonNameText is called for the LastPersonName it leaves, which the comma expression then
    // takes.
    case 1: key = RunState.marriedNames ? (PersonNameText(1), LastPersonName) : Person.surname; break;
    case 2: key = Person.givenNames; break;
    case 3: key = NumericDateText(Person.birthMonthDay, Person.birthYear); break;
    case 4:
      if (Person.firstMarriage != 0) {
        // Copied back after the marriage is read, so CountPersonInto still counts this person
        // whatever the read does to the shared buffer.
        const PersonRecord person = Person;
        ReadMiscRecord(Person.firstMarriage);
        if (StatusFlag == kTrue) key = NumericDateText(Marriage.marriageMonthDay, Marriage.marriageYear);
        Person = person;
      }
      break;
    case 5: key = NumericDateText(Person.deathMonthDay, Person.deathYear); break;
    case 6:
    case 7: {
      std::string bplace(41, ' '), dplace(41, ' '), none;
      VitalEventsText(none, bplace, none, dplace, none);
      key = Run.firstSort == 6 ? bplace : dplace;
      break;
    }
    case 8: key = Person.gender; break;
    default: break;
  }
  // Cut or padded to the index's key length, so names that agree that far share a group: at length
  // 5, Johnson and Johnston both give Johns.
  key = FixedText(key, static_cast<size_t>(std::max(Run.keyLength, 1)));
  // With name option 1, spellings that differ just in case fall into one group; date keys are left
  // as they are.
  if ((Run.firstSort < 3 || Run.firstSort > 5) && IndexNameOption == 1) key = Uctran(key);
  return key;
}

// Relies on ListedPersons giving persons with equal keys one after another; a key that came back
// later would print as a second group.
void IndexSummaryBody() {
  Run.previousKey = std::string(static_cast<size_t>(std::max(Run.keyLength, 1)), ' ');
  Run.soundex = "    ";
  OutputDevice.headingVariant = 'S';
  SummaryCounters& group = SummaryCounterSets[1];
  SummaryCounters& totals = SummaryCounterSets[2];
  // Cleared here because this body runs again, with a new count, for each output pass.
  group = totals = BlankCounters();
  const bool soundex = IndexNameOption == 2 || IndexNameOption == 3 || Run.soundexSwitch;
  for (int32_t number : ListedPersons(true)) {
    if (!PersonSelected(number, 3)) continue;
    ReadPerson(ToStoredRecord(number));
    if (StatusFlag != kTrue) break;
    const std::string key = GroupKeyOfPerson();
    // With keys A, A, B the first A opens the group, the second joins it, and B writes the line of
    // A, adds it to the totals and opens the next group.
    if (group[kPersons] > 0 && key != Run.previousKey) {
      WriteSetLine(group, true);
      AddIntoTotals(group, totals, true);
      group = BlankCounters();
      Run.previousKey = key;
      Run.soundex = soundex ? KeySoundex(key) : "    ";
    } else if (group[kPersons] == 0) {
      Run.previousKey = key;
      Run.soundex = soundex ? KeySoundex(key) : "    ";
    }
    CountPersonInto(group);
    if (User().EscPressed()) AnswerKey = kKeyEsc;
    // Esc ends the count but not the report: the group gathered so far and the totals are still
    // written.
    if (AnswerKey == kKeyEsc) break;
  }
  // No further key follows the last group to close it, so it is written here.
  if (group[kPersons] > 0) {
    WriteSetLine(group, true);
    AddIntoTotals(group, totals, true);
  }
  WriteTotals(totals);
  WriteReportLine();
  OutputDevice.headingVariant = 'T';
  SetMessageNumber(1, totals[kGroups]);
  WriteSectionTitle();
}

void VerticalBody() {
  const int g = DecadeCount;
  const int labelWidth = ReportLabelCols[0];
  // The first column is the decade and the last one merely closes the table, so neither becomes a
  // row.
  for (int p = 2; p < PageState.ColumnCount; ++p) {
    const int kind = ListColumnKinds[static_cast<size_t>(p)];
    SetPrintText(1, ReportLabels[static_cast<size_t>(kind)]);
    int at = labelWidth + Run.minGap;
    for (int d = 0; d <= g; ++d) {
      const std::string cell = CounterCell(kind, SummaryCounterSets[static_cast<size_t>(d)]);
      // Right-aligns in 6 places: with labels of 20 and a gap of 2, `at` is 22 and 134 starts at
      // 25 and ends at 27. The extra 1 for a star lets it hang past the edge, so the digits stay
      // in line.
      if (!cell.empty()) SetPrintText(at + 6 - static_cast<int>(RTrim(cell).size()) + (kind == 3 && cell.back() == '*' ? 1 : 0), cell);
      at += 6 + Run.minGap;
    }
    FlushReportLine();
  }
}

}  // namespace

// Needs the layout done and headingVariant set, since widths and line prefix come from them.
// HeadingCount is raised by as many lines as are pushed.
void BuildSummaryHeading() {
  const std::string prefix = std::string("T") + OutputDevice.headingVariant + "0";
  if (!VerticalSummary) {
    const std::string line = RTrim(ColumnHeadingText(PageState.textWidth));
    if (!line.empty()) {
      HeadingLines.push_back(prefix + line);
      ++HeadingCount;
    }
    return;
  }
  std::string line(static_cast<size_t>(std::max<int>(PageState.textWidth, 1)), ' '), dashes = line;
  SetPrintText(1, "");
  line.replace(0, std::min(line.size(), ReportLabels[1].size()), ReportLabels[1].substr(0, line.size()));
  int at = ReportLabelCols[0] + Run.minGap;
  int slot = 0;
  FindReportField("08001", slot);
  std::string total;
  if (FoundFlag == kTrue) {
    const std::string head = ReportFieldHead(slot), text = ReportFieldText(slot);
    const size_t a = static_cast<unsigned char>(head[6]), l = static_cast<unsigned char>(head[7]), h = static_cast<unsigned char>(head[8]);
    total = Mid(text, a + l + 1, h);
  }
  for (int d = 0; d <= DecadeCount; ++d) {
    // The column after the last decade is headed by the third label of field 08001, cut to 6
    // characters so that the padding below cannot go negative.
    const std::string cell = d < DecadeCount ? std::to_string(DecadeStart + 10 * d) : RTrim(total).substr(0, 6);
    const std::string right = std::string(6 - cell.size(), ' ') + cell;
    if (static_cast<size_t>(at - 1 + 6) <= line.size()) {
      line.replace(static_cast<size_t>(at - 1), 6, right);
      dashes.replace(static_cast<size_t>(at - 1), 6, std::string(6, '-'));
    }
    at += 6 + Run.minGap;
  }
  HeadingLines.push_back(prefix + RTrim(line));
  HeadingLines.push_back("T00" + RTrim(dashes));
  HeadingCount = static_cast<int16_t>(HeadingCount + 2);
}

namespace {

// Its destructor puts the date format back and closes the family files on each way out of
// PrintGroupSummary, early returns included.
struct SummaryFrame {
  std::string savedFormat = Config.dateFormat;
  int16_t savedNameOrder = ReportOptions[9];
  ~SummaryFrame() {
    Config.dateFormat = savedFormat;
    CloseFamilyFiles();
  }
};

bool AskDecades() {
  if (SelectedCount == 0) {
    ShowMessage("XXXXM003");
    return false;
  }
  // The answers of the run before are offered again; a DecadeCount of 0 means there are none and
  // gives 1900 and 10.
  std::string start = std::to_string(DecadeCount == 0 ? 1900 : DecadeStart);
  std::string count = std::to_string(DecadeCount == 0 ? 10 : DecadeCount);
  GetDECADES(start, count);
  const int year = static_cast<int>(LeadingNumber(start));
  if (AnswerKey == kKeyEsc || year <= 0) return false;
  // Rounded down to the decade: 1887 becomes 1880. A count outside 1 to 99 becomes 10, so the
  // range then ends before 1980.
  DecadeStart = static_cast<int16_t>(year - year % 10);
  const int n = static_cast<int>(LeadingNumber(count));
  DecadeCount = static_cast<int16_t>(n <= 0 || n > 99 ? 10 : n);
  SetMessageNumber(5, DecadeStart);
  SetMessageNumber(6, DecadeStart + 10 * DecadeCount);
  ShowMessage("XXXXM044");
  if (AnswerKey == kKeyEsc) return false;
  VerticalSummary = AnswerText.substr(0, 1) == "2" ? kTrue : 0;
  return true;
}

}  // namespace

void PrintGroupSummary() {
  SummaryFrame frame;
  Run = SummaryRun{};
  Run.yearly = FixedText(ReportId, 4) == "YSUM";
  VerticalSummary = 0;
  BeginReport(Run.yearly ? "YSUM" : "ISUM");
  if (StatusFlag != kTrue) return;
  Run.dtct = GetReportOption("DTCT") == 1;
  Run.dtrg = GetReportOption("DTRG") == 1;
  Run.plct = GetReportOption("PLCT") == 1;
  Run.mcnt = GetReportOption("MCNT") == 1;
  Run.ages = GetReportOption("AGES") == 1;
  Run.sndx = GetReportOption("SNDX") == 1;
  Run.skyl = GetReportOption("SKYL");
  if (!Run.yearly) {
    OpenIndexFile("READ");
    if (StatusFlag != kTrue) return;
    TakeIndexOptions();
    IndexCount = IndexHeaderBuffer.count;
    // The high byte of the first field description is the sort kind, the low 7 bits the key length
    // used further down: 0x0114 is kind 1 with 20 characters.
    Run.firstSort = (static_cast<uint16_t>(IndexFieldDescs[1]) >> 8) & 255;
    FirstSortKind = static_cast<int16_t>(Run.firstSort);
    if (Run.firstSort == 9) {
      ShowMessage("LISTM025");
      return;
    }
    Run.soundexSwitch = (Run.firstSort <= 2 || Run.firstSort == 6 || Run.firstSort == 7) && IndexNameOption <= 1 && Run.sndx;
    int slot = 0;
    FindReportText("SFLD" + std::to_string(Run.firstSort), slot);
    if (FoundFlag == kTrue) MsgContext.subject = ReportTextBody(slot);
    if (IndexNameOption == 2) ReportOptions[9] = static_cast<int16_t>(ReportOptions[9] | 2);
    else ReportOptions[9] = static_cast<int16_t>(ReportOptions[9] & ~2);
    if (Run.firstSort >= 3 && Run.firstSort <= 5) {
      // The index's own date format is used for the run, so the positions set below match the text
      // that GroupKeyOfPerson builds.
      Config.dateFormat = IndexDateFormatCode(IndexDateOption);
      static const int lengths[8] = {11, 11, 11, 7, 5, 4, 2, 2};
      Run.keyLength = lengths[IndexDateOption & 7];
      if (Config.dateFormat == "0") { Run.monthAt = 1; Run.dayAt = 4; Run.yearAt = 7; }
      else if (Config.dateFormat == "1") { Run.dayAt = 1; Run.monthAt = 4; Run.yearAt = 7; }
      // A key shorter than the date keeps its leading parts: YM and MD, Y, M or D.
      if (IndexDateOption >= 3) {
        // Option 3 has the year at 1 and the month at 6, option 4 the month at 1 and the day at 4;
        // a single part starts at 1.
        Run.yearAt = 1; Run.monthAt = IndexDateOption == 3 ? 6 : 1; Run.dayAt = IndexDateOption == 4 ? 4 : 1;
      }
    } else if (Run.firstSort == 8) {
      Run.keyLength = 1;
    } else {
      Run.keyLength = IndexFieldDescs[1] & 127;
    }
  }
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return;
  if (Run.yearly && !AskDecades()) return;
  // Sized before the layout, which reads the number of sets: 10 decades make 11, with the totals
  // last.
  SummaryCounterSets.assign(static_cast<size_t>(Run.yearly ? DecadeCount + 1 : 3), BlankCounters());
  SummaryCounterSets[0] = SummaryCounters{};
  LayoutSummaryColumns();
  if (StatusFlag != kTrue) return;
  OpenReportOutput();
  if (StatusFlag != kTrue) return;
  if (!Run.yearly) OutputDevice.headingVariant = 'S';
  BuildSummaryHeading();
  if (Run.yearly) {
    const int end = DecadeStart + 10 * DecadeCount;
    SummaryCounterSets[0] = BlankCounters();
    for (int32_t n = 1; n <= PersonCount() && AnswerKey != kKeyEsc; ++n) {
      if (!PersonSelected(n, 3)) continue;
      ReadPerson(ToStoredRecord(n));
      if (StatusFlag != kTrue) {
        AnswerKey = kKeyEsc;
        break;
      }
      const int y = Person.birthYear;
      // A birth year outside the range is counted nowhere, not even in the totals. With start
      // 1880, 1887 goes to set 0 and 1895 to set 1.
      if (y >= DecadeStart && y < end) CountPersonInto(SummaryCounterSets[static_cast<size_t>((y - DecadeStart) / 10)]);
    }
    SummaryCounters totals = BlankCounters();
    for (int d = 0; d < DecadeCount; ++d) {
      SummaryCounterSets[static_cast<size_t>(d)][kGroupValue] = DecadeStart + 10 * d;
      AddIntoTotals(SummaryCounterSets[static_cast<size_t>(d)], totals, false);
    }
    SummaryCounterSets[static_cast<size_t>(DecadeCount)] = totals;
  }
  do {
    if (!Run.yearly) {
      IndexSummaryBody();
    } else if (VerticalSummary) {
      VerticalBody();
    } else {
      for (int d = 0; d < DecadeCount; ++d) WriteSetLine(SummaryCounterSets[static_cast<size_t>(d)], true);
      WriteTotals(SummaryCounterSets[static_cast<size_t>(DecadeCount)]);
    }
    EndReport();
  } while (OutputDevice.anotherPass != 0);
}

// Also forgets the last decade answers, so AskDecades offers its defaults again.
void ResetGroupSummary() {
  SummaryCounterSets.clear();
  DecadeStart = DecadeCount = VerticalSummary = 0;
  Run = SummaryRun{};
}

}  // namespace zodada
