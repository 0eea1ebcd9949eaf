/*
 * Prints the selected persons in the order of an index, with the first sort field leading the line
 * and its repeated part blanked so that equal values read as a group. PrintIndexList takes the
 * index's options first, since the layout, the Soundex codes and the date and name forms depend on
 * them, then lays out the columns and prints the body once per output pass. The opening and layout
 * steps report through StatusFlag, and a failure there ends the run. IndexListRun restores the
 * settings changed on the way.
 */
#include "selection/index_list.h"

#include <algorithm>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/soundex.h"
#include "reporting/page_layer.h"
#include "reporting/report_columns.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "core/index_file.h"
#include "selection/list_program.h"
#include "core/selection.h"

namespace zodada {

namespace {

constexpr int kPositions = 10;
const char* const kFields[kIndexListKinds + 1] = {"", "01010", "01020", "01015", "01030", "02020", "01040", "01032", "01042"};

// The column kind of a sort field's kind.
int ColumnOfSortKind(int sortKind) {
  // Surname and given names, sort kinds 1 and 2, share the one name column; 0 means no column.
  static const int columns[10] = {0, 2, 2, 4, 5, 6, 7, 8, 3, 1};
  return sortKind >= 1 && sortKind <= 9 ? columns[sortKind] : 0;
}

int SortKind(int field) { return (static_cast<uint16_t>(IndexFieldDescs[static_cast<size_t>(field)]) >> 8) & 255; }

bool SoundexNames() { return IndexNameOption == 2 || IndexNameOption == 3; }

bool SortedBy(int sortKind) {
  for (int f = 1; f <= IndexFieldCount; ++f)
    if (SortKind(f) == sortKind) return true;
  return false;
}

// Adds five characters, the four-place code and a blank; LayoutIndexListColumns widens the name
// and place columns by the same five.
std::string WithSoundex(const std::string& text) {
  std::string code = "    ";
  Soundex(RTrim(text), code);
  return FixedText(code, 4) + " " + text;
}

// K, P1 and P2 of the group display for the first sort field.
void GroupLengths(int& k, int& p1, int& p2) {
  // k is the length of the whole key, p1 and p2 are shorter beginnings to try when the whole
  // differs. With Soundex names k is 4, so only a repeated code is blanked and the name beside it
  // still prints.
  k = p1 = p2 = 0;
  switch (SortKind(1)) {
    case 1:
    case 2:
      k = SoundexNames() ? 4 : 57;
      p1 = SoundexNames() ? 0 : 1;  // the name part's length, taken per person
      break;
    case 3:
    case 4:
    case 5:
      switch (IndexDateOption) {
        case 0: k = 11; p1 = 7; p2 = 4; break;
        case 1: case 2: k = 11; p1 = 5; p2 = 2; break;
        case 3: k = 7; p2 = 4; break;
        case 4: k = 5; p2 = 2; break;
        case 5: k = 4; break;
        default: k = 2; break;
      }
      break;
    case 6:
    case 7: k = SoundexNames() ? 4 : 22; break;
    case 8: k = 1; break;
    default: k = 5; break;
  }
}

// The date part the date option keeps of an 11-character numeric date, as the index sorts it.
std::string DateKey(const std::string& date) {
  switch (IndexDateOption) {
    case 3: return date.substr(0, 7);
    case 4: return date.substr(0, 5);
    // The format tested here is the one PrintIndexList sets for the run, so the year is taken from
    // where that format puts it.
    case 5: return Mid(date, Config.dateFormat == "2" ? 1 : 7, 4);
    case 6: case 7: return date.substr(0, 2);
    default: return date;
  }
}

}  // namespace

// Tries k, then p1, then p2, and returns the first length over which both texts agree. With
// lengths 11, 7 and 4, 1850/03/25 after 1850/03/12 returns 7 when sameName is true, and 1850/07/02
// after that returns 4. A length of 0 never matches.
int GroupBlankLength(const std::string& previous, const std::string& current, int k, int p1, int p2,
                     bool sameName) {
  auto same = [&](int n) { return n > 0 && previous.compare(0, static_cast<size_t>(n), current, 0, static_cast<size_t>(n)) == 0; };
  if (same(k)) return k;
  // A name group goes on only while the name itself is the same: SMITH after SMITHSON starts
  // a group of its own although its letters begin the other.
  if (same(p1) && sameName) return p1;
  if (same(p2)) return p2;
  return 0;
}

void LayoutIndexListColumns() {
  int16_t minGap = 2, maxGap = 5;
  ReadColumnGaps(minGap, maxGap);
  const int16_t minm = std::min<int16_t>(GetReportOption("MINM"), 52);
  int16_t pnml = GetReportOption("PNML");
  if (pnml <= 0) pnml = RunState.longPlaceNames != 0 ? 30 : 22;
  // False until the last line, so leaving early when the user declines the wide line reports
  // failure to PrintIndexList.
  StatusFlag = kFalse;
  const int16_t line = UsableLineWidth();
  SizeColumnTable(kIndexListKinds, kPositions);
  // Sort fields come first, so that position 1 belongs to the first of them, which the grouping in
  // PrintIndexListBody relies on. The position test keeps surname and given names from adding the
  // name column twice.
  for (int f = 1; f <= IndexFieldCount && PageState.ColumnCount < kPositions; ++f) {
    const int kind = ColumnOfSortKind(SortKind(f));
    if (kind != 0 && ColumnPosition(kind) == 0) AddColumn(kind);
  }
  // Kinds 7 and 8, the places, appear only when the index sorts by them.
  for (int kind = 1; kind <= 6; ++kind)
    if (ColumnPosition(kind) == 0 && PageState.ColumnCount < kPositions) AddColumn(kind);
  PageState.LeadingColumns = 0;
  const int16_t extra = SoundexNames() ? 5 : 0;
  ReportLabelCols[2] = static_cast<int16_t>(minm + extra);
  ReportLabelCols[7] = ReportLabelCols[8] = static_cast<int16_t>(pnml + extra);
  for (int kind = 1; kind <= kIndexListKinds; ++kind) ListColumnGaps[static_cast<size_t>(kind)] = minGap;
  std::vector<ColumnCaption> captions(kIndexListKinds + 1);
  for (int kind = 1; kind <= kIndexListKinds; ++kind) captions[static_cast<size_t>(kind)] = {kFields[kind], 3};
  ColumnLabelPass(captions, minGap);
  int16_t width = ColumnTableWidth(0);
  int16_t usable = line;
  if (width > line) {
    const int margins = PageState.insideMargin + PageState.outsideMargin;
    SetMessageNumber(1, line + margins);
    SetMessageNumber(2, width + margins);
    ShowMessage("XXXXM009");
    if (AnswerKey == kKeyEsc || YesNoLetters.size() < 2 || AnswerText != YesNoLetters[1]) return;
    usable = width;
  } else if (width < line) {
    SpreadColumns(line - width, 1, minGap, maxGap, {});
  }
  SetColumnStarts(0);
  ListTableWidth = width;
  WidenReportLine(usable);
  StatusFlag = kTrue;
}

void BuildIndexListHeading() { AddColumnHeading(ColumnHeadingText(PageState.textWidth)); }

namespace {

// Closes every file and puts the date format back, however the run ends.
struct IndexListRun {
  std::string savedFormat = Config.dateFormat;
  int16_t savedNameOrder = ReportOptions[9];
  ~IndexListRun() {
    Config.dateFormat = savedFormat;
    ReportOptions[9] = savedNameOrder;
    IndexOrder.clear();
    CloseFamilyFiles();
  }
};

std::string Cell(int kind, const std::string& name, const std::string& bdate, const std::string& bplace,
                 const std::string& ddate, const std::string& dplace, const std::string& married) {
  switch (kind) {
    case 1: return PadNumber(Person.ownNumber, std::max<int>(ReportLabelCols[1], 1));
    case 2:
      return SoundexNames() && (SortedBy(1) || SortedBy(2)) ? WithSoundex(name) : name;
    case 3: return FixedText(Person.gender, 1);
    case 4: return bdate;
    case 5: return married;
    case 6: return ddate;
    case 7: return SoundexNames() && SortedBy(6) ? WithSoundex(bplace) : bplace;
    case 8: return SoundexNames() && SortedBy(7) ? WithSoundex(dplace) : dplace;
    default: return "";
  }
}

void PrintIndexListBody() {
  int k = 0, p1 = 0, p2 = 0;
  GroupLengths(k, p1, p2);
  std::string previous(static_cast<size_t>(k), ' ');
  std::string previousName;
  const int first = SortKind(1);
  const int32_t count = FromStoredRecord(NameHeaderBuffer.recordCount);
  for (int32_t j = 1; j <= count && AnswerKey != kKeyEsc; ++j) {
    // When IndexOrder is shorter than the person count, the missing places read as 0 and are
    // skipped.
    const int16_t n = static_cast<size_t>(j) < IndexOrder.size() ? IndexOrder[static_cast<size_t>(j)] : 0;
    if (n == 0 || !PersonSelected(FromStoredRecord(n), 3)) continue;
    ReadPerson(n);
    if (StatusFlag != kTrue) break;
    const std::string namePart = RTrim(first == 2 ? Person.givenNames : Person.surname);
    std::string bdate(11, ' '), ddate(11, ' '), bplace(41, ' '), dplace(41, ' '), age;
    VitalEventsText(bdate, bplace, ddate, dplace, age);
    // A date that is not known at all is left blank rather than printed as zeros.
    if (Person.birthYear == 0 && Person.birthMonthDay == 0) bdate.assign(11, ' ');
    if (Person.deathYear == 0 && Person.deathMonthDay == 0) ddate.assign(11, ' ');
    std::string married(11, ' ');
    if (Person.firstMarriage != 0) {
      // Person is shared, and the name and cells below still need this person, so it is put back
      // after the marriage is read.
      const PersonRecord person = Person;
      ReadMiscRecord(Person.firstMarriage);
      if (StatusFlag == kTrue && (Marriage.marriageYear != 0 || Marriage.marriageMonthDay != 0))
        married = FixedText(NumericDateText(Marriage.marriageMonthDay, Marriage.marriageYear), 11);
      Person = person;
    }
    const std::string name = RTrim(PersonNameText(0));
    for (int pos = 1; pos <= PageState.ColumnCount; ++pos) {
      const int kind = ListColumnKinds[static_cast<size_t>(pos)];
      const int start = ListColumnStarts[static_cast<size_t>(pos)];
      if (kind < 1 || start < 1) continue;
      std::string cell = Cell(kind, name, bdate, RTrim(bplace), ddate, RTrim(dplace), married);
      if (pos == 1) {
        std::string key = FixedText(first >= 3 && first <= 5 ? DateKey(cell) : cell, static_cast<size_t>(k));
        // The date is printed only as far as the index sorts it: option 3 leaves seven characters.
        if (first >= 3 && first <= 5) cell = key;
        const bool nameSort = first == 1 || first == 2;
        // The name part's real length replaces the 1 from GroupLengths. When SMITH JOHN follows
        // SMITH ANNA in an index led by surname, five characters are blanked and the given name
        // stays.
        const int p1Now = nameSort && p1 > 0 ? static_cast<int>(namePart.size()) : p1;
        int blank = GroupBlankLength(previous, key, k, p1Now, p2, !nameSort || namePart == previousName);
        // The first line of a page shows its value in full, even when the group began on the page
        // before.
        if (PageState.linesOnPage == 0) blank = 0;
        cell = FixedText(cell, std::max(cell.size(), static_cast<size_t>(blank)));
        cell.replace(0, static_cast<size_t>(blank), static_cast<size_t>(blank), ' ');
        // The key was taken before blanking, so the third line of a group still compares with the
        // full text.
        previous = key;
        previousName = namePart;
      }
      SetPrintText(start, FixedText(cell, static_cast<size_t>(std::max<int16_t>(ReportLabelCols[static_cast<size_t>(kind)], 0))));
    }
    FlushReportLine();
    if (User().EscPressed()) AnswerKey = kKeyEsc;
  }
}

}  // namespace

void PrintIndexList() {
  // Declared first so that its destructor also covers the early returns below.
  IndexListRun run;
  if (FromStoredRecord(NameHeaderBuffer.recordCount) < 1) {
    ShowMessage("LISTM041");
    return;
  }
  if (SelectedCount == 0) {
    ShowMessage("LISTM005");
    return;
  }
  OpenIndexFile("READ");
  if (StatusFlag != kTrue) return;
  TakeIndexOptions();
  IndexCount = IndexHeaderBuffer.count;
  BeginReport("INDX");
  if (StatusFlag != kTrue) return;
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return;
  OpenReportOutput();
  if (StatusFlag != kTrue) return;
  LayoutIndexListColumns();
  if (StatusFlag != kTrue) {
    // Nothing is written; the run was not stopped with Esc and does not say so.
    return AbandonReportOutput();
  }
  BuildIndexListHeading();
  // Names follow the index: 1 is added when the surname leads, 2 for name option 1. An index
  // without a name field keeps the setting already in force.
  if (SortedBy(1) || SortedBy(2))
    ReportOptions[9] = static_cast<int16_t>((SortKind(1) == 1 ? 1 : 0) + (IndexNameOption == 1 ? 2 : 0));
  // Dates have to be in the index's own form before the body runs, because DateKey and the group
  // lengths count characters in it.
  Config.dateFormat = IndexDateFormatCode(IndexDateOption);
  do {
    PrintIndexListBody();
    EndReport();
  } while (OutputDevice.anotherPass != 0);
}

}  // namespace zodada
