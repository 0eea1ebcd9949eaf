/*
 * Prints the list report. PrintListReport asks for style and order, reads the options, lays out
 * the columns, opens the output and passes each selected person to PrintEntry. That fills Run with
 * the person, spouse and marriage, prints the line through PrintEntryLine and the notes, events
 * and address through PrintBlocks, then does the same for spouse lines. The record readers reuse
 * shared buffers such as Person and Marriage, so values are copied into Run before the next read,
 * or the record is read again.
 */
#include "selection/list_report.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "core/chain_walk.h"
#include "core/data_prompts.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/relationship_names.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/soundex.h"
#include "core/system_tables.h"
#include "reporting/page_layer.h"
#include "reporting/reference_file.h"
#include "reporting/report_columns.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "core/index_file.h"
#include "selection/latest_address.h"
#include "selection/list_program.h"
#include "core/relation_codes.h"

namespace zodada {

ListReportState ListRun;
// Marriage records still to print in reverse order, the next one on top. Element 0 is a 0 that
// ends the walk.
std::vector<int16_t> ListMarriageStack;
// The marriage record to take next; 0 when none is left.
int16_t MarriageCursor = 0;
int16_t ReverseSpouseOrder = 0;

namespace {

// The caption of each kind: its field and the part that labels it in Detail and LifeLine
// style and in Free Form style.
struct ListCaption {
  const char* code;
  int detailPart;
  int freeFormPart;
};
// Indexed by column kind, so an entry's place is its meaning. Kinds 27 and 28 label the address
// line and 30 to 34 the event block; they give captions without being laid out as columns.
const ListCaption kCaptions[kListKinds + 1] = {
    {"", 0, 0},        {"06010", 3, 3}, {"", 0, 0},      {"07004", 3, 3}, {"", 0, 0},      {"01020", 3, 3},
    {"01010", 3, 3},   {"01011", 3, 3}, {"01012", 3, 3}, {"02010", 3, 3}, {"01015", 3, 2}, {"01016", 3, 2},
    {"01030", 3, 2},   {"01032", 3, 2}, {"01034", 3, 2}, {"02020", 3, 2}, {"02021", 3, 2}, {"02024", 3, 2},
    {"02015", 3, 2},   {"01040", 3, 2}, {"01042", 3, 2}, {"01044", 3, 2}, {"07020", 3, 2}, {"07021", 3, 2},
    {"07015", 3, 2},   {"", 0, 0},      {"01027", 1, 2}, {"03030", 2, 2}, {"03031", 2, 2}, {"", 0, 0},
    {"04001", 3, 3},   {"04014", 2, 1}, {"04011", 2, 1}, {"04012", 2, 1}, {"04013", 2, 3},
};

// The sort column of an index's first sort field (kinds 3 to 8).
int SortColumnOf(int sortKind) {
  switch (sortKind) {
    case 3: return 12;
    case 4: return 15;
    case 5: return 19;
    case 6: return 13;
    case 7: return 20;
    case 8: return 10;
    default: return 0;
  }
}

bool SoundexNames() { return IndexNameOption == 2 || IndexNameOption == 3; }

// One person as a line shows it.
struct LinePerson {
  int16_t number = 0;   // 0 an unknown spouse
  int16_t father = 0, mother = 0;
  std::string fatherMark, motherMark;
  std::string gender = " ";
  std::string surname, givenNames;
  std::string bdate, bplace, ddate, dplace, age;
  int16_t birthYear = 0, deathYear = 0, deathMonthDay = 0;
};

// The marriage taken for a line.
struct LineMarriage {
  int16_t record = 0;
  int16_t note = 0, placeRecord = 0;
  int16_t year = 0, monthDay = 0, endYear = 0, endMonthDay = 0;
  // The mark is "*" when the years were counted to a death and not to a recorded end of the
  // marriage.
  std::string yearsMarried, mark = " ", place;
};

// The run's state beyond ListRun: options read once, texts, the relationship codes, the
// life-line set-up and the values of the entry being printed.
struct ListRunData {
  int16_t exad = 0, comm = 0, blkl = 0, lres = 0, eura = 0, longPlaces = 0;
  // The note indent found at the start of the run. Free Form sets the live value to 0, so it is
  // kept here for spouse lines and put back at the end.
  int16_t keptIndent = 0;
  int sortColumn = 0;
  // By person number: the high byte is the generations up, the low seven bits the generations
  // down, and bit 7 asks for a "*" before the name of the relationship. 0 means no relationship to
  // show.
  std::vector<int16_t> relationCodes;
  std::string spouseText, yearsText, atAgeText, unknownText;
  // Six marks by position: before the time line, birth, marriage, child, death, after the time
  // line.
  std::string lifeTemplate, background, lifeBar;
  // Years per column of the life-line bar.
  double scale = 1;
  int barWidth = 0;
  // The entry.
  int16_t listPerson = 0;
  std::string relationship;
  int up = 0, down = 0;
  LinePerson person, spouse;
  LineMarriage marriage;
  bool hasMarriage = false;
  int childCount = 0;
  std::string secondLine;
  int lineKind = 1;  // 1 the person's line, 3 a spouse line
};
ListRunData Run;

// A kind beyond the table has width 0, so a table that is not sized yet does no harm.
int16_t Width(int kind) { return ReportLabelCols.size() > static_cast<size_t>(kind) ? ReportLabelCols[kind] : 0; }
const std::string& Label(int kind) {
  static const std::string none;
  return ReportLabels.size() > static_cast<size_t>(kind) ? ReportLabels[static_cast<size_t>(kind)] : none;
}
int Start(int position) { return ListColumnStarts[static_cast<size_t>(position)]; }
int KindAt(int position) { return ListColumnKinds[static_cast<size_t>(position)]; }

// Both values switch ages on. With 3 an age is shown just for a person with a death year, and
// years married just for a marriage with an end year.
bool AgeOn() { return ListRun.age == 1 || ListRun.age == 3; }
// 1 puts the first marriage on the person's own line; 4 prints a spouse line below it for each
// marriage.
bool MaryOn() { return ListRun.mary == 1 || ListRun.mary == 4; }
bool FreeForm() { return ListRun.style == kListFreeForm; }

// Text into a line buffer at a 1-based column, keeping the buffer's length.
void PutText(std::string& line, int column, const std::string& text) {
  if (column < 1 || text.empty()) return;
  const size_t at = static_cast<size_t>(column - 1);
  if (at >= line.size()) return;
  line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
}

// The 1-based column of the first run of `count` blanks at or after `from` in `line`.
int BlanksAt(const std::string& line, int from, int count) {
  const size_t at = line.find(std::string(static_cast<size_t>(count), ' '), static_cast<size_t>(std::max(from, 1) - 1));
  return at == std::string::npos ? static_cast<int>(line.size()) + 1 : static_cast<int>(at) + 1;
}

std::string IdText(int16_t n) { return PadNumber(n, 5); }

// ---- Layout ----------------------------------------------------------------------------

void NarrowByStacking(bool& stacked) {
  const int birth = ColumnPosition(12), death = ColumnPosition(19);
  if (stacked || birth < 3 || death < 3) return;
  stacked = true;
  ListRun.twoLineLayout = kTrue;
  ListColumnKinds[static_cast<size_t>(birth)] = 14;
  RemoveColumn(ColumnPosition(13));
  // Looked up again, because removing column 13 moves the columns after it one position forward.
  ListColumnKinds[static_cast<size_t>(ColumnPosition(19))] = 21;
  RemoveColumn(ColumnPosition(20));
  if (MaryOn()) {
    if (const int married = ColumnPosition(15)) ListColumnKinds[static_cast<size_t>(married)] = 17;
    RemoveColumn(ColumnPosition(16));
    if (AgeOn()) RemoveColumn(ColumnPosition(18));
  }
}

// Takes the number columns out of the line and has PutSecondLineIds write them under the name
// instead, which frees their width at the cost of a possibly wider name column.
void NarrowByMovingIds() {
  const int id = ColumnPosition(6);
  if (id == 0) return;
  // The next column slides into the same position, so the position stays fixed while the parent
  // and spouse numbers behind it are removed too.
  RemoveColumn(id);
  while (id <= PageState.ColumnCount && (KindAt(id) == 7 || KindAt(id) == 8 || KindAt(id) == 9)) RemoveColumn(id);
  // The name column must hold all the numbers with their labels. With number columns 5 wide and
  // parents and spouse on, that is 5 + 18 + 5 + 5 + 5 = 38, and a narrower name column grows to
  // it.
  int room = Width(6) + 18;
  if (ListRun.parentIdsSwitch) room += Width(7) + Width(8);
  if (MaryOn()) room += Width(9);
  ReportLabelCols[5] = static_cast<int16_t>(std::max<int>(Width(5), room));
  ListRun.idsOnSecondLine = true;
}

}  // namespace

// Chooses the columns by style, order and options, then fits them to the usable width. The order
// of the AddColumn calls is the order on the page. It changes ListRun as well: index order may be
// switched off, and prid ends as the place of the numbers, 1 in columns or 2 on the second line.
void LayoutListColumns() {
  ListReportState& r = ListRun;
  ReadColumnGaps(r.minGap, r.maxGap);
  r.minm = std::min<int16_t>(GetReportOption("MINM"), 52);
  r.pnml = GetReportOption("PNML");
  if (r.pnml <= 0) r.pnml = RunState.longPlaceNames != 0 ? 30 : 22;
  r.parentIdsSwitch = r.prid != 0 && GetReportOption("PPID") == 1 ? kTrue : 0;
  r.listEventsSwitch = GetReportOption("EVNT") == 1 ? kTrue : 0;
  r.eventNotesSwitch = GetReportOption("PRXC") == 1 ? kTrue : 0;
  r.sndx = GetReportOption("SNDX") == 1 ? kTrue : 0;
  // This method sets kTrue on its last line, and PrintListReport ends the run on anything else, so
  // an early return stops the report.
  StatusFlag = kFalse;
  SizeColumnTable(kListKinds, kListKinds);
  // The stacked kinds 14, 17 and 21 take the place width as well, since the place under the date
  // is the longer of the two.
  for (int kind : {13, 14, 16, 17, 20, 21}) ReportLabelCols[static_cast<size_t>(kind)] = r.pnml;
  r.twoLineLayout = 0;
  r.idsOnSecondLine = false;
  Run.sortColumn = 0;

  if (r.rela) AddColumn(3);
  if (ListRun.indexOrder) {
    const int n = FirstSortKind;
    if (n >= 3 && n <= 8) {
      if ((n == 6 || n == 7) && SoundexNames()) AddColumn(24);
      Run.sortColumn = SortColumnOf(n);
      AddColumn(Run.sortColumn);
    } else if (n == 9) {
      // An index sorted first by person number is the same as number order, so the run changes
      // over and the layout below treats both alike.
      ListRun.indexOrder = false;
      UseIndexOrder = 0;
    }
  }
  if (!ListRun.indexOrder) FirstSortKind = 9;
  // Numbers lead the line in Free Form and in number order. Otherwise they follow the name further
  // down, where the test on FirstSortKind works because it is 9 exactly when index order is off.
  // Without that match the group would be added twice or not at all.
  if (r.prid && (FreeForm() || !ListRun.indexOrder)) {
    r.idGroupStart = AddColumn(6, static_cast<int16_t>(r.minGap + 1));
    if (MaryOn()) AddColumn(9);
    if (r.parentIdsSwitch) {
      AddColumn(7);
      AddColumn(8);
    }
  }
  if (ListRun.indexOrder && SoundexNames() && FirstSortKind == 1) AddColumn(24);
  if (PageState.ColumnCount >= 1) ListColumnGaps[static_cast<size_t>(KindAt(1))] = 1;
  // Columns added so far come before the name. Free Form prints these as cells and the rest as
  // running text, so its heading stops here too.
  PageState.LeadingColumns = PageState.ColumnCount;
  if (r.minm > 0 || FreeForm()) {
    AddColumn(5, static_cast<int16_t>(r.minGap + 1));
    ReportLabelCols[5] = FreeForm() ? 52 : r.minm;
  }
  if (!FreeForm()) {
    if (r.sndx && ColumnPosition(24) == 0) AddColumn(24);
    if (r.prid && FirstSortKind != 9) {
      r.idGroupStart = AddColumn(6);
      if (r.parentIdsSwitch) {
        AddColumn(7);
        AddColumn(8);
      }
      // In index order with a spouse line for each marriage there is no column 9; the spouse's
      // number then goes into column 6 of the spouse's own line.
      if (r.mary == 1) AddColumn(9);
    }
    if (r.style == kListLifeLine) {
      AddColumn(22);
      AddColumn(23);
    } else {
      const int sort = Run.sortColumn;
      if (r.sex && sort != 10) AddColumn(10);
      if (r.children == 1) AddColumn(26);
      if (AgeOn()) AddColumn(11);
      if (r.date) {
        if (sort != 12) AddColumn(12);
        if (MaryOn()) {
          if (sort != 15) AddColumn(15);
          if (AgeOn()) AddColumn(18);
        }
        if (sort != 19) AddColumn(19);
      }
      if (r.plac) {
        if (sort != 13) AddColumn(13);
        if (MaryOn()) AddColumn(16);
        if (sort != 20) AddColumn(20);
      }
    }
  }

  std::vector<ColumnCaption> captions(kListKinds + 1);
  for (int kind = 1; kind <= kListKinds; ++kind) {
    const ListCaption& c = kCaptions[kind];
    captions[static_cast<size_t>(kind)] = {c.code, FreeForm() ? c.freeFormPart : c.detailPart};
  }
  // Kind 29 has no column. It borrows the child-count field for the label that follows any count
  // but 1 in the running text.
  if (FreeForm()) captions[29] = {"01027", 3};
  ColumnLabelPass(captions, r.minGap);

  int16_t line = UsableLineWidth();
  int16_t width = ColumnTableWidth(-1);
  // Narrowing goes in steps, each tried only if the table is still too wide. With 80 usable
  // characters, a table of 110 may stack to 90 and then fit at 75 once the numbers move. It needs
  // both dates and places, since stacking puts one under the other.
  if (width > line && r.style == kListDetail && r.date && r.plac) {
    bool stacked = false;
    NarrowByStacking(stacked);
    width = ColumnTableWidth(-1);
    if (width > line && stacked && r.prid && ListRun.indexOrder && !r.idsOnSecondLine) {
      NarrowByMovingIds();
      width = ColumnTableWidth(-1);
    }
  }
  if (width > line) {
    if (!TableFitsReportLine(width)) return;
    const int margins = PageState.insideMargin + PageState.outsideMargin;
    // On a printer the user must agree to a line wider than the page: any answer but the second
    // entry of YesNoLetters stops the run. Other outputs just take the wider line.
    if (OutputDevice.type == kOutputPrinter) {
      SetMessageNumber(1, line + margins);
      SetMessageNumber(2, width + margins);
      ShowMessage("XXXXM009");
      if (AnswerKey == kKeyEsc || YesNoLetters.size() < 2 || AnswerText != YesNoLetters[1]) {
        // Cleared so that the key which refused the wide line does not count as an Esc later.
        AnswerKey = 0;
        return;
      }
    }
    line = width;
  } else if (width < line && !FreeForm()) {
    const int spare = line - width;
    if (r.style == kListLifeLine) {
      // The bar takes all the spare room: with a line of 80, a table of 60 and a bar of 20, it
      // grows to 40. SetUpLifeLine reads this final width.
      ReportLabelCols[23] = static_cast<int16_t>(ReportLabelCols[23] + spare);
    } else {
      SpreadColumns(spare, PageState.LeadingColumns, r.minGap, r.maxGap, [](int kind) { return kind != 7 && kind != 8; });
    }
  }
  // The starts depend on the final widths and gaps, so nothing may change a column after this.
  SetColumnStarts(0);
  ListTableWidth = width;
  PageState.textWidth = line;
  if (r.prid) r.prid = r.idsOnSecondLine ? 2 : 1;
  StatusFlag = kTrue;
}

void BuildListHeading() {
  std::string line(static_cast<size_t>(std::max<int>(PageState.textWidth, 1)), ' ');
  if (const int bar = ColumnPosition(23); bar != 0 && Start(bar) > 0) {
    const int start = Start(bar), w = Width(23);
    PutText(line, start, std::to_string(ListRun.timelineStart));
    const std::string last = std::to_string(ListRun.timelineEnd);
    // The last year is right-aligned in four characters. For a bar starting at column 31 and 40
    // wide, the first year stands at 31 and the last at 66 to 69, just inside the bar's end at 70.
    PutText(line, start + w - 5, std::string(4 - std::min<size_t>(4, last.size()), ' ') + last.substr(0, 4));
  }
  PlaceColumnLabels(line, FreeForm() ? PageState.LeadingColumns : PageState.ColumnCount);
  AddColumnHeading(line);
  StatusFlag = kTrue;
}

// In reverse order the chain is read once to its end and stacked, because its links lead forward.
// For marriages 12, 30 and 45 the stack is 0, 12, 30, 45 and the cursor starts at 45. In forward
// order the cursor already stands on the first marriage.
void StartMarriageWalk() {
  if (ReverseSpouseOrder == 0) return;
  ListMarriageStack.assign(1, 0);
  const int16_t person = Run.listPerson;
  WalkChain(FromStoredRecord(MarriageCursor), MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
    ReadMiscRecord(ToStoredRecord(link));
    if (StatusFlag != kTrue) return std::nullopt;
    ListMarriageStack.push_back(ToStoredRecord(link));
    if (Marriage.partner1 == person) return FromStoredRecord(Marriage.partner1Next);
    if (Marriage.partner2 == person) return FromStoredRecord(Marriage.partner2Next);
    return 0;
  }, "MARRIAGE");
  MarriageCursor = ListMarriageStack.back();
}

// In forward order the link comes from the Marriage buffer, which must still hold the marriage
// just taken; call this before another marriage is read.
void NextListMarriage() {
  if (ReverseSpouseOrder != 0) {
    // The stack's top is the marriage just taken; the one below comes next (element 0 ends).
    if (!ListMarriageStack.empty()) ListMarriageStack.pop_back();
    MarriageCursor = ListMarriageStack.empty() ? 0 : ListMarriageStack.back();
    return;
  }
  if (Marriage.partner1 == Run.listPerson) MarriageCursor = Marriage.partner1Next;
  else if (Marriage.partner2 == Run.listPerson) MarriageCursor = Marriage.partner2Next;
  else MarriageCursor = 0;
}

namespace {

// ---- Entries ---------------------------------------------------------------------------

// Person's values after VitalEventsText, which may take missing years from events.
LinePerson TakeLinePerson() {
  LinePerson p;
  p.number = Person.ownNumber;
  p.father = Person.father;
  p.mother = Person.mother;
  p.fatherMark = CertaintyMark("FID");
  p.motherMark = CertaintyMark("MID");
  p.gender = FixedText(Person.gender, 1);
  p.surname = Person.surname;
  p.givenNames = Person.givenNames;
  p.bdate = std::string(12, ' ');
  p.ddate = std::string(12, ' ');
  p.bplace = std::string(41, ' ');
  p.dplace = std::string(41, ' ');
  p.age = std::string(static_cast<size_t>(std::max<int16_t>(Width(11), 3)), ' ');
  VitalEventsText(p.bdate, p.bplace, p.ddate, p.dplace, p.age);
  p.birthYear = Person.birthYear;
  p.deathYear = Person.deathYear;
  p.deathMonthDay = Person.deathMonthDay;
  return p;
}

// Follows the father's or the mother's chain of children, whichever parent the person is, and
// stops at a child who names neither. Person must hold the parent on entry; the walk overwrites
// it, so it is read again at the end.
int CountChildren(int16_t person) {
  int count = 0;
  WalkChain(FromStoredRecord(Person.firstChild), PersonCount(), [&](int32_t link) -> std::optional<int32_t> {
    ReadPerson(ToStoredRecord(link));
    if (StatusFlag != kTrue) return std::nullopt;
    ++count;
    if (Person.father == person) return FromStoredRecord(Person.nextChildOfFather);
    if (Person.mother == person) return FromStoredRecord(Person.nextChildOfMother);
    return std::nullopt;
  }, "CHILD");
  ReadPerson(person);
  return count;
}

// The years married: to the marriage's end, else to the first death of the two (marked "*"),
// else to today.
void YearsMarried(LineMarriage& m, int16_t spouseDeathYear, int16_t spouseDeathMonthDay) {
  int16_t endYear = m.endYear, endMonthDay = m.endMonthDay;
  m.mark = " ";
  const LinePerson& p = Run.person;
  if (endYear < 1 && endMonthDay < 1 && (p.deathYear > 0 || spouseDeathYear > 0)) {
    endYear = spouseDeathYear;
    endMonthDay = spouseDeathMonthDay;
    m.mark = "*";
    if (p.deathYear > 0 && (spouseDeathYear <= 0 || p.deathYear < spouseDeathYear ||
                            (p.deathYear == spouseDeathYear && p.deathMonthDay < spouseDeathMonthDay))) {
      endYear = p.deathYear;
      endMonthDay = p.deathMonthDay;
    }
  }
  const std::string years = Trim(AgeText(m.monthDay, m.year, endMonthDay, endYear));
  const size_t w = static_cast<size_t>(std::max<int16_t>(Width(18), 3));
  m.yearsMarried = std::string(w - std::min(w, years.size()), ' ') + years.substr(0, w);
}

// Copies the marriage at MarriageCursor into Run, moves the cursor on and loads the spouse. With
// `spouseLine` the spouse becomes the owner of the next line; otherwise Person is put back to the
// listed person.
void TakeMarriage(bool spouseLine) {
  ReadMiscRecord(MarriageCursor);
  LineMarriage m;
  m.record = MarriageCursor;
  m.note = Marriage.firstNote;
  m.placeRecord = Marriage.placeNames;
  m.year = Marriage.marriageYear;
  m.monthDay = Marriage.marriageMonthDay;
  m.endYear = Marriage.endYear;
  m.endMonthDay = Marriage.endMonthDay;
  const int16_t spouse = Marriage.partner1 == Run.listPerson ? Marriage.partner2 : Marriage.partner1;
  // The cursor moves here while Marriage still holds this record; the place record below is
  // fetched with the same reader. When one marriage goes on the person's line, the cursor is set
  // to 0 so that no other follows.
  if (ListRun.mary == 1) MarriageCursor = 0;
  else NextListMarriage();
  Run.spouse = LinePerson{};
  int16_t spouseDeathYear = 0, spouseDeathMonthDay = 0;
  if (spouse != 0) {
    ReadPerson(spouse);
    Run.spouse = TakeLinePerson();
    // A spouse line prints the spouse's own notes, so PrintBlocks must find their chain here in
    // place of the listed person's.
    if (ListRun.mary == 4) PendingNote = Person.firstNote;
    spouseDeathYear = Run.spouse.deathYear;
    spouseDeathMonthDay = Run.spouse.deathMonthDay;
    if (!spouseLine) ReadPerson(Run.listPerson);
    else Run.relationship.clear();
  }
  if (AgeOn()) YearsMarried(m, spouseDeathYear, spouseDeathMonthDay);
  if (ListRun.plac && m.placeRecord != 0) {
    MarriagePlace = std::string(41, ' ');
    ReadMiscRecord(m.placeRecord);
    m.place = StatusFlag == kTrue ? MarriagePlace : std::string();
  }
  if (spouseLine && spouse != 0) {
    PageState.pendingPerson = spouse;
    PageState.pendingKind = 3;
    AddCrossReference();
  }
  Run.marriage = m;
  Run.hasMarriage = true;
}

// ---- Cells -----------------------------------------------------------------------------

const LinePerson& LineOwner() { return Run.lineKind == 3 ? Run.spouse : Run.person; }
// False just for a spouse line without a known spouse; the personal cells of that line stay blank.
bool OwnLine() { return Run.lineKind == 1 || Run.spouse.number != 0; }
// A spouse line shows its marriage even when the spouse is unknown. On the person's own line the
// spouse must be known.
bool MarriageShown() { return Run.hasMarriage && (Run.lineKind == 3 || Run.spouse.number != 0); }

// Draws in layers, each over the one before: life from birth to the right edge, then children,
// marriages and death. Drawing death last matters, because it wipes everything to its right back
// to the background, including marks for later events.
std::string LifeLineBar(const LinePerson& p) {
  const int w = Run.barWidth;
  std::string bar = Run.background;
  // Returns the column used for a year. From 1800 to 2000 on 50 columns a column is 4 years: 1920
  // gives 120 / 4 = column 30, and 1850 gives 12.5, which rounds to the even 12. A year that
  // rounds to 0 goes to column 1; years outside go to an end column with the "<" or ">" mark.
  auto place = [&](int16_t year, int mark) -> int {
    int at = 0;
    char c = Run.lifeTemplate[static_cast<size_t>(mark)];
    if (year > ListRun.timelineEnd) {
      at = w;
      c = Run.lifeTemplate[5];
    } else {
      const double p0 = RoundHalfEven((year - ListRun.timelineStart) / Run.scale);
      if (p0 < 0) {
        at = 1;
        c = Run.lifeTemplate[0];
      } else if (p0 == 0) {
        at = 1;
      } else if (p0 > w) {
        at = w;
        c = Run.lifeTemplate[5];
      } else {
        at = static_cast<int>(p0);
      }
    }
    if (at >= 1 && at <= w) bar[static_cast<size_t>(at - 1)] = c;
    return at;
  };
  if (p.birthYear > 0) {
    const int at = place(p.birthYear, 1);
    if (at < w && p.deathYear != 9999)
      for (int i = at + 1; i <= w; ++i) bar[static_cast<size_t>(i - 1)] = Run.lifeBar[static_cast<size_t>(i - 1)];
  }
  // A blank child mark switches the children off and saves the walk. The same holds for the
  // marriage mark below.
  if (Run.lifeTemplate[3] != ' ' && p.number != 0) {
    std::vector<int16_t> years;
    ReadPerson(p.number);
    const int16_t self = p.number;
    WalkChain(FromStoredRecord(Person.firstChild), PersonCount(), [&](int32_t link) -> std::optional<int32_t> {
      ReadPerson(ToStoredRecord(link));
      if (StatusFlag != kTrue) return std::nullopt;
      // The links are copied first because TakeLinePerson may change what the buffers hold. It is
      // called just for its effect on Person.birthYear, which may come from the child's events;
      // its result is not used.
      const int16_t father = Person.father, mother = Person.mother;
      const int16_t nextFather = Person.nextChildOfFather, nextMother = Person.nextChildOfMother;
      TakeLinePerson();
      years.push_back(Person.birthYear);
      if (father == self) return FromStoredRecord(nextFather);
      if (mother == self) return FromStoredRecord(nextMother);
      return std::nullopt;
    }, "CHILD");
    for (int16_t y : years) if (y > 0) place(y, 3);
    ReadPerson(self);
  }
  if (Run.lifeTemplate[2] != ' ' && p.number != 0) {
    std::vector<int16_t> years;
    ReadPerson(p.number);
    const int16_t self = p.number;
    WalkChain(FromStoredRecord(Person.firstMarriage), MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
      ReadMiscRecord(ToStoredRecord(link));
      if (StatusFlag != kTrue) return std::nullopt;
      years.push_back(Marriage.marriageYear);
      if (Marriage.partner1 == self) return FromStoredRecord(Marriage.partner1Next);
      if (Marriage.partner2 == self) return FromStoredRecord(Marriage.partner2Next);
      return 0;
    }, "MARRIAGE");
    for (int16_t y : years) if (y > 0) place(y, 2);
  }
  if (p.deathYear >= 1 && p.deathYear <= 9998) {
    const int at = place(p.deathYear, 4);
    if (at < w) for (int i = at + 1; i <= w; ++i) bar[static_cast<size_t>(i - 1)] = Run.background[static_cast<size_t>(i - 1)];
  }
  return bar;
}

// The code is built from the text the index is sorted by, so it agrees with the order of the
// lines. Other sort fields use the name, with the surname standing in when LastPersonName is
// empty.
std::string SoundexCell(const LinePerson& p) {
  std::string source;
  switch (ListRun.soundexSource) {
    case 2: source = p.givenNames; break;
    case 6: source = p.bplace; break;
    case 7: source = p.dplace; break;
    default: source = LastPersonName.empty() ? p.surname : LastPersonName;
  }
  std::string code = "    ";
  Soundex(RTrim(source), code);
  return FixedText(code, 4);
}

// Writes one cell of the current line. On a spouse line the personal cells show the spouse. With
// the two-line layout the place goes to Run.secondLine at the same column, to be printed under its
// date.
void PutCell(int kind, int start) {
  const bool own = OwnLine();
  const LinePerson& p = LineOwner();
  const LineMarriage& m = Run.marriage;
  const bool stacked = ListRun.twoLineLayout != 0;
  const int pnml = ListRun.pnml;
  switch (kind) {
    case 3:
      if (Run.lineKind == 1) SetPrintText(start, FixedText(Run.relationship, static_cast<size_t>(Width(3))));
      break;
    case 6:
      if (!own) break;
      // In these layouts a spouse's number has its own column 9, so column 6 stays empty on a
      // spouse line.
      if (Run.lineKind == 3 && (FreeForm() || !ListRun.indexOrder || FirstSortKind == 9)) break;
      SetPrintText(start, IdText(p.number));
      break;
    case 7:
      if (own) SetPrintText(start, IdText(p.father) + p.fatherMark);
      break;
    case 8:
      if (own) SetPrintText(start, IdText(p.mother) + p.motherMark);
      break;
    case 9: {
      if (Run.spouse.number != 0 && Run.hasMarriage) SetPrintText(start, IdText(Run.spouse.number));
      break;
    }
    case 10:
      if (own) SetPrintText(start, Mid(GenderRow(p.gender), 2, 1));
      break;
    case 11:
      if (own && (ListRun.age != 3 || p.deathYear > 0)) SetPrintText(start, p.age.substr(0, 10));
      break;
    case 12:
    case 14:
      if (own && p.birthYear != 0) SetPrintText(start, p.bdate.substr(0, 12));
      if (own && stacked) PutText(Run.secondLine, start, p.bplace.substr(0, static_cast<size_t>(pnml)));
      break;
    case 13:
      if (own && !stacked) SetPrintText(start, p.bplace.substr(0, static_cast<size_t>(pnml)));
      break;
    case 15:
    case 17:
      if (MarriageShown() && m.year != 0) {
        SetPrintText(start, FixedText(DayMonthYearText(m.monthDay, m.year, 1), 11));
        // The stacked layout has no column 18, so the years share the date's cell. In a cell
        // starting at 40 the date takes 40 to 50, the years 52 to 54, the mark 55 and the word for
        // years starts at 57.
        if (AgeOn() && stacked && (ListRun.age != 3 || m.endYear > 0)) {
          SetPrintText(start + 12, Trim(m.yearsMarried).substr(0, 3));
          SetPrintText(start + 15, m.mark);
          SetPrintText(start + 17, FixedText(Run.yearsText, 5));
        }
      }
      if (MarriageShown() && stacked) PutText(Run.secondLine, start, RTrim(m.place).substr(0, static_cast<size_t>(pnml)));
      break;
    case 16:
      if (MarriageShown() && !stacked && m.placeRecord != 0)
        SetPrintText(start, RTrim(m.place).substr(0, static_cast<size_t>(pnml)));
      break;
    case 18:
      if (MarriageShown() && m.year != 0 && (ListRun.age != 3 || m.endYear > 0))
        SetPrintText(start, m.yearsMarried.substr(0, 10) + m.mark);
      break;
    case 19:
    case 21:
      if (own && p.deathYear >= 1 && p.deathYear <= 9998) SetPrintText(start, p.ddate.substr(0, 12));
      if (own && stacked) PutText(Run.secondLine, start, p.dplace.substr(0, static_cast<size_t>(pnml)));
      break;
    case 20:
      if (own && !stacked) SetPrintText(start, p.dplace.substr(0, static_cast<size_t>(pnml)));
      break;
    case 22:
      if (own && p.birthYear > 0) {
        SetPrintText(start, PadNumber(p.birthYear, 4));
        SetPrintText(start + 4, "-");
        if (p.deathYear == 9999) SetPrintText(start + 5, " ???");
        else if (p.deathYear >= 1) SetPrintText(start + 5, PadNumber(p.deathYear, 4));
      }
      break;
    case 23:
      if (own) SetPrintText(start, LifeLineBar(p));
      break;
    case 24:
      // In index order this column belongs to the sort key of the listed person, so spouse lines
      // leave it blank.
      if (own && (Run.lineKind == 1 || !ListRun.indexOrder)) SetPrintText(start, SoundexCell(p));
      break;
    case 26:
      if (Run.childCount > 0) SetPrintText(start, PadNumber(static_cast<int16_t>(Run.childCount), std::max<int>(Width(26), 1)));
      break;
    default:
      break;
  }
}

std::string NameText() {
  if (Run.lineKind == 3 && Run.spouse.number == 0) return "(" + RTrim(Run.unknownText) + ")";
  // Earlier steps may have left another person in the buffer, so the one whose name is wanted is
  // read first.
  ReadPerson(Run.lineKind == 3 ? Run.spouse.number : Run.listPerson);
  return RTrim(PersonNameText(0));
}

// Label lengths vary, so each number goes to the first three blanks after its label. For a name at
// column 10 and a two-letter label, "Xx=" stands at 13 to 15, the number at 16 to 20 and the next
// label starts at 23.
void PutSecondLineIds(int column) {
  const LinePerson& p = LineOwner();
  std::string& line = Run.secondLine;
  PutText(line, column + 3, RTrim(Label(6)) + "=");
  const int id = BlanksAt(line, column + 3, 3);
  PutText(line, id, IdText(p.number));
  int point = id;
  if (ListRun.parentIdsSwitch) {
    PutText(line, id + 7, RTrim(Label(7)) + "=");
    const int father = BlanksAt(line, id + 6, 3);
    PutText(line, father, IdText(p.father) + p.fatherMark);
    const int gap = BlanksAt(line, father + 6, 3);
    PutText(line, gap + 2, RTrim(Label(8)) + "=");
    const int mother = BlanksAt(line, gap + 2, 3);
    PutText(line, mother, IdText(p.mother) + p.motherMark);
    point = BlanksAt(line, mother, 3);
  }
  if (ListRun.mary == 1 && Run.spouse.number != 0) {
    PutText(line, point + 7, RTrim(Label(9)) + "=");
    PutText(line, BlanksAt(line, point + 6, 3), IdText(Run.spouse.number));
  }
}

// The name cell at `column`, cut to `width`, with the spouse word before a spouse's name.
void PutNameCell(int column, int width, const std::string& name) {
  if (Run.lineKind == 3) {
    // Without blank lines between entries, the indent is what sets a spouse line apart from the
    // next person.
    if (Run.blkl == 0) column += Run.keptIndent;
    if (!RTrim(Run.spouseText).empty()) {
      column += 2;
      PageState.indentColumn = static_cast<int16_t>(column);
      SetPrintText(column, Run.spouseText);
      // Leaves one blank between the spouse word and the name. In the styles with fixed columns,
      // the room the word takes comes off the name's width on the next line.
      const int after = BlanksAt(PrintLine, column + static_cast<int>(RTrim(Run.spouseText).size()), 2) + 1;
      if (!FreeForm()) width -= after - column;
      column = after;
    }
  }
  SetPrintText(column, name.substr(0, static_cast<size_t>(std::max(width, 0))));
  // Event and address lines take their indent from where the name starts, so this must be set
  // before PrintBlocks runs.
  ContinueColumn = static_cast<int16_t>(column);
  PageState.indentColumn = static_cast<int16_t>(column + 2 + (FreeForm() && Run.lineKind == 1 ? Run.keptIndent : 0));
  if (ListRun.idsOnSecondLine) PutSecondLineIds(column);
  if (FreeForm()) PageState.currentColumn = static_cast<int16_t>(BlanksAt(PrintLine, column + static_cast<int>(std::min<size_t>(name.size(), static_cast<size_t>(std::max(width, 0)))), 3));
}

// ---- Free Form running text --------------------------------------------------------------

void Wrap(const std::string& text) {
  if (text.empty()) return;
  WrapLine = text;
  WrapReportText();
}

// Skips blank items, so a missing date or place leaves no double space: "Born", " 1850 " and ""
// give "Born 1850".
std::string Joined(std::initializer_list<std::string> items) {
  std::string out;
  for (const std::string& item : items) {
    const std::string t = Trim(item);
    if (t.empty()) continue;
    if (!out.empty()) out += " ";
    out += t;
  }
  return out;
}

// Adds the facts after the name as one wrapped sentence. Each part brings its own leading
// separator and is left out whole when it has nothing to say. A place without a date must have at
// least two characters to open a part.
void FreeFormText() {
  const bool own = OwnLine();
  const LinePerson& p = LineOwner();
  const LineMarriage& m = Run.marriage;
  if (own && ListRun.sex) Wrap(", " + RTrim(Mid(GenderRow(p.gender), 3, 10)));
  // The age of a person without a death year stands alone here; for the dead it is joined to the
  // death text further down.
  if (own && AgeOn() && ListRun.age != 3 && p.deathYear == 0 && !Trim(p.age).empty())
    Wrap(", " + Joined({Label(11), LTrim(p.age)}));
  const std::string bplace = ListRun.plac ? RTrim(p.bplace).substr(0, static_cast<size_t>(ListRun.pnml)) : "";
  if (own && (!Trim(p.bdate).empty() || bplace.size() >= 2))
    Wrap(", " + Joined({Label(12), p.bdate, bplace.empty() ? "" : Label(13), bplace}));
  if (MarriageShown()) {
    const std::string place = ListRun.plac ? RTrim(m.place).substr(0, static_cast<size_t>(ListRun.pnml)) : "";
    if (m.year != 0 || m.monthDay != 0 || place.size() >= 2) {
      const std::string date = (m.year != 0 || m.monthDay != 0) ? DayMonthYearText(m.monthDay, m.year, 0) : "";
      std::string years;
      if (AgeOn() && m.year != 0 && (ListRun.age != 3 || m.endYear > 0))
        years = Joined({Label(18), Trim(m.yearsMarried) + Trim(m.mark), Run.yearsText});
      Wrap(", " + Joined({Label(15), date, place.empty() ? "" : Label(16), place, years}));
    }
  }
  const std::string dplace = ListRun.plac ? RTrim(p.dplace).substr(0, static_cast<size_t>(ListRun.pnml)) : "";
  if (own && (!Trim(p.ddate).empty() || dplace.size() >= 2)) {
    std::string age;
    if (AgeOn() && Trim(p.age) != "" && p.age.substr(0, 3) != "   ") age = Joined({Run.atAgeText, p.age});
    Wrap(", " + Joined({Label(19), p.ddate, dplace.empty() ? "" : Label(20), dplace, age}));
  }
  if (ListRun.children == 1 && Run.childCount > 0)
    Wrap(";" + NumberText(Run.childCount) + " " + RTrim(Run.childCount == 1 ? Label(26) : Label(29)));
}

// ---- Lines -------------------------------------------------------------------------------

void PrintEntryLine() {
  const std::string name = NameText();
  for (int pos = 1; pos <= PageState.LeadingColumns; ++pos)
    if (ColumnInUse(pos) && Start(pos) > 0) PutCell(KindAt(pos), Start(pos));
  const int namePos = ColumnPosition(5);
  if (FreeForm()) {
    if (namePos > 0) PutNameCell(Start(namePos), Width(5), name);
    FreeFormText();
    return;
  }
  for (int pos = PageState.LeadingColumns + 1; pos <= PageState.ColumnCount; ++pos) {
    if (!ColumnInUse(pos) || Start(pos) <= 0) continue;
    if (KindAt(pos) == 5) PutNameCell(Start(pos), Width(5), name);
    else PutCell(KindAt(pos), Start(pos));
  }
  FlushReportLine();
  // The second line passes through the same print buffer, so the first must be flushed before it.
  // It is blanked afterwards, or its places and numbers would show up under the next person.
  if (ListRun.twoLineLayout != 0 || ListRun.idsOnSecondLine) {
    PrintLine.replace(0, std::min(PrintLine.size(), Run.secondLine.size()), Run.secondLine.substr(0, PrintLine.size()));
    FlushReportLine();
    std::fill(Run.secondLine.begin(), Run.secondLine.end(), ' ');
  }
}

// ---- Blocks after a line -------------------------------------------------------------------

void PrintListEventNotes() {
  if (FreeForm()) PageState.noteIndent = 0;
  int16_t flag = 0;
  PrintNoteText(PendingNote, flag);
  PendingNote = 0;
  FlushReportLine();
}

int ListEventNumber = 0;

// "HDR" prints the caption and restarts the numbering. "DATA" prints the event at EventCursor and
// moves the cursor to the next one, or to 0 if the record cannot be read, which ends the caller's
// loop.
void PrintListEvent(const std::string& word) {
  if (word == "HDR") {
    ListEventNumber = 0;
    ClearPrintLine();
    SetPrintText(ContinueColumn + 2, Label(30));
    FlushReportLine();
    return;
  }
  if (word != "DATA") return;
  ++ListEventNumber;
  PendingNote = 0;
  ReadMiscRecord(EventCursor);
  if (StatusFlag != kTrue) {
    EventCursor = 0;
    return;
  }
  // Copied because reading the long place below uses the same reader, while the date, the note and
  // the link to the next event are still needed.
  const EventRecord event = EventRec;
  PendingNote = event.firstNote;
  std::string description = RTrim(event.code);
  // Row 0 of the table starts with the number of rows as a byte. A row has the code in its first 8
  // characters and the description from character 13. A code not in the table is printed as it is.
  const int rows = EventTable.empty() || EventTable[0].empty() ? 0 : static_cast<unsigned char>(EventTable[0][0]);
  for (int i = 1; i <= rows && static_cast<size_t>(i) < EventTable.size(); ++i)
    if (RTrim(Mid(EventTable[static_cast<size_t>(i)], 1, 8)) == RTrim(event.code)) {
      description = Mid(EventTable[static_cast<size_t>(i)], 13);
      break;
    }
  const std::string date = Trim(DayMonthYearText(event.monthDay, event.year, 1));
  const std::string status = RTrim(event.certainty);
  std::string place = event.place;
  if (event.longPlace != 0) {
    ReadMiscRecord(event.longPlace);
    if (StatusFlag == kTrue) place = LongPlace.name;
  }
  place = RTrim(place);
  const std::string importance = event.eventNumber > 0 ? NumberText(event.eventNumber) : "";
  int s = 0;
  PageState.currentColumn = static_cast<int16_t>(ContinueColumn + 4);
  if (FreeForm()) {
    PageState.indentColumn = static_cast<int16_t>(PageState.currentColumn + 4);
    // Free Form uses the print line as a scratch area from column 1; the finished text is taken
    // out, the line cleared and the text wrapped at the real indent.
    SetPrintText(1, ZeroPadNumber(static_cast<int16_t>(ListEventNumber), 2) + ":");
    s = 4;
  } else {
    PageState.indentColumn = static_cast<int16_t>(PageState.currentColumn + 6);
    SetPrintText(PageState.currentColumn, Label(31));
    s = PageState.currentColumn + static_cast<int>(Label(31).size());
  }
  SetPrintText(s + 1, RTrim(description));
  // Free Form items follow one blank after the first run of two blanks of what is written.
  auto nextFree = [&](int from) { return BlanksAt(PrintLine, from, 2) + 1; };
  // The other styles use fixed offsets so that events line up. If the label of 5 characters starts
  // at column 10, s is 15, the description starts at 16 and the date label at 40.
  int b = FreeForm() ? nextFree(s) : s + 25;
  if (!FreeForm() || !date.empty()) {
    SetPrintText(b, Label(32));
    s = b + static_cast<int>(Label(32).size());
    SetPrintText(s + 1, FixedText(date, 12));
    b = s + 12;
    if (!status.empty()) {
      SetPrintText(FreeForm() ? nextFree(s) : b, "(" + status + ")");
      b += 5;
    }
  }
  if (FreeForm()) b = nextFree(s);
  if (!FreeForm() || !place.empty()) {
    SetPrintText(b, Label(33));
    s = b + static_cast<int>(Label(33).size());
    SetPrintText(s + 1, place.substr(0, 41));
    b = s + (Run.longPlaces ? 41 : 22);
  }
  if (FreeForm()) b = nextFree(s);
  if (!FreeForm() || !importance.empty()) SetPrintText(b, Label(34) + importance);
  if (FreeForm()) {
    WrapLine = RTrim(PrintLine);
    ClearPrintLine();
    WrapReportText();
  } else {
    FlushReportLine();
  }
  // The cursor moves on before the notes are printed, using the copied link, so the note reads
  // cannot disturb it.
  EventCursor = event.next;
  if (PendingNote != 0 && ListRun.eventNotesSwitch) PrintListEventNotes();
  else FlushReportLine();
}

// The address of the address buffers as one text of fixed fields.
struct AddressParts {
  std::string telephone, line1, line2, city, state, postalCode, country;
};

// Brings both address layouts to one form, so that AddressLine need not know which was read. A
// telephone of all zeros counts as none; the short layout's numbers 31, 5 and 42 become
// "031-005-0042", and it has no country.
AddressParts TakeAddress() {
  AddressParts a;
  if (AddressFormat != 0) {
    const LongAddress& l = AddressLong;
    if (!l.telephone.empty() && l.telephone[0] != '\0' && l.telephone.substr(0, 13) != "(000)000-0000")
      a.telephone = Trim(l.telephone);
    a.line1 = Trim(l.line1);
    a.line2 = Trim(l.line2);
    a.city = Trim(l.city);
    a.state = Trim(l.state);
    a.postalCode = Trim(l.postalCode);
    a.country = Trim(l.country);
  } else {
    const ShortAddress& s = AddressShort;
    if (s.areaCode != 0 || s.exchange != 0 || s.number != 0)
      a.telephone = ZeroPadNumber(s.areaCode, 3) + "-" + ZeroPadNumber(s.exchange, 3) + "-" + ZeroPadNumber(s.number, 4);
    a.line1 = Trim(s.line1);
    a.line2 = Trim(s.line2);
    a.city = Trim(s.city);
    a.state = Trim(s.state);
    a.postalCode = Trim(s.zip);
  }
  return a;
}

// The address line: an end mark, the telephone and the address with their labels.
std::string AddressLine(const AddressParts& a) {
  std::string text;
  if (AddressIndex.toYear > 0 || AddressIndex.toMonthDay > 0) text += "*";
  if (!a.telephone.empty()) text += RTrim(Label(27)) + ":" + a.telephone + "  ";
  text += RTrim(Label(28)) + ":";
  std::string parts;
  auto add = [&](const std::string& part, const std::string& after) {
    if (!part.empty()) parts += part + after;
  };
  add(a.line1, ", ");
  add(a.line2, ", ");
  if (Run.eura == 1) add(a.postalCode, " ");
  add(a.city, ", ");
  add(a.state, Run.eura == 1 ? ", " : " ");
  if (Run.eura != 1) add(a.postalCode, ", ");
  add(a.country, ", ");
  // A separator at the end is not printed.
  while (!parts.empty() && (parts.back() == ' ' || parts.back() == ',')) parts.pop_back();
  return text + parts;
}

void PrintAddressBlock() {
  // Read again because FindLatestAddress ran before the line was printed and the buffers may hold
  // something else by now.
  ReadAddress(LatestAddressRecord);
  if (StatusFlag != kTrue) return;
  const int16_t note = AddressIndex.firstNote;
  PageState.currentColumn = static_cast<int16_t>(ContinueColumn + 2);
  PageState.indentColumn = static_cast<int16_t>(ContinueColumn + 4);
  WrapLine = AddressLine(TakeAddress());
  WrapReportText();
  FlushReportLine();
  if (Run.comm && note != 0) {
    int16_t chain = note, flag = 0;
    PrintNoteText(chain, flag);
  }
  FlushReportLine();
}

void PrintBlocks() {
  const bool unknownSpouse = Run.lineKind == 3 && Run.spouse.number == 0;
  if (Run.comm) {
    int16_t flag = 0;
    int16_t marriageNote = Run.hasMarriage ? Run.marriage.note : 0;
    // On a spouse line the marriage note comes before the spouse's notes. On the person's own line
    // it follows the person's notes, and just when that line carries the marriage.
    if (Run.lineKind == 3) PrintNoteText(marriageNote, flag);
    if (!unknownSpouse) PrintNoteText(PendingNote, flag);
    if (Run.lineKind == 1 && ListRun.mary == 1) PrintNoteText(marriageNote, flag);
  }
  PendingNote = 0;
  FlushReportLine();
  if (ListRun.listEventsSwitch && EventCursor != 0 && Run.lineKind == 1) {
    PrintListEvent("HDR");
    // The guard ends a chain that loops back on itself: no chain can hold more events than there
    // are records, so a cursor still set after that many brings up a message.
    for (int guard = 0; EventCursor != 0 && AnswerKey != kKeyEsc && guard <= MiscCount(); ++guard)
      PrintListEvent("DATA");
    if (EventCursor != 0 && AnswerKey != kKeyEsc) {
      SetMessageVariable("EVENT");
      ShowMessage("XXXXM058");
    }
    EventCursor = 0;
  }
  const int16_t lineSpouse = Run.lineKind == 3 ? Run.spouse.number : 0;
  // With spouse lines, a couple address goes under the partner it belongs to and the person's own
  // under the person. A couple address with an unknown partner has spouse 0, so it prints under
  // the person; the test on unknownSpouse keeps it from printing again on the unknown spouse's
  // line.
  if (Run.lres == 1 && LatestAddressRecord != 0 && !unknownSpouse &&
      (ListRun.mary != 4 || LatestAddressSpouse == lineSpouse))
    PrintAddressBlock();
}

// ---- One entry -------------------------------------------------------------------------------

void PrintEntry(int32_t number) {
  const int16_t n = ToStoredRecord(number);
  Run.listPerson = n;
  ReadPerson(n);
  if (StatusFlag != kTrue) return;
  if (Run.lres == 1) {
    FindLatestAddress();
    // The search for the address may read other records, so the person is fetched again before
    // anything is taken from the buffer.
    ReadPerson(n);
  }
  Run.relationship.clear();
  Run.up = Run.down = 0;
  if (ListRun.rela) {
    const int16_t c = static_cast<size_t>(number) < Run.relationCodes.size() ? Run.relationCodes[static_cast<size_t>(number)] : 0;
    if (c != 0) {
      // A code of 643 is 2 * 256 + 131: 2 up, 131 & 127 = 3 down, and the bit of 128 is set, so
      // the name gets a "*" if EXAD is on. RelationshipName then receives -2 and 1.
      Run.up = (static_cast<uint16_t>(c) >> 8) & 255;
      Run.down = c & 127;
      Run.relationship = RelationshipName("M", FixedText(Person.gender, 1), static_cast<int16_t>(-Run.up),
                                          static_cast<int16_t>(Run.down - Run.up), ReportRelations);
      if (Run.exad == 1 && (c & 128) != 0) Run.relationship = "*" + Run.relationship;
    }
  }
  // No blank line directly under the heading, where it would only waste space at the top of the
  // page.
  if (Run.blkl && PageState.linesOnPage > PageState.headingLineCount + PageState.titleLineCount) WriteReportLine();
  PageState.pendingPerson = n;
  PageState.pendingKind = 1;
  RefEntryBuffer.up = static_cast<uint8_t>(Run.up);
  RefEntryBuffer.down = static_cast<uint8_t>(Run.down);
  AddCrossReference();
  // The note and event chains are taken now, before the work below can replace the person in the
  // buffer.
  PendingNote = Person.firstNote;
  EventCursor = Person.firstEvent;
  Run.person = TakeLinePerson();
  Run.childCount = ListRun.children == 1 ? CountChildren(n) : 0;
  Run.spouse = LinePerson{};
  Run.marriage = LineMarriage{};
  Run.hasMarriage = false;
  Run.lineKind = 1;
  if (MaryOn()) {
    ReadPerson(n);
    MarriageCursor = Person.firstMarriage;
    // This marriage shares the person's line, so it must be taken before that line is printed.
    // Spouse lines are taken one by one after it.
    if (ListRun.mary == 1 && MarriageCursor != 0) TakeMarriage(false);
    if (ListRun.mary == 4) StartMarriageWalk();
  }
  PrintEntryLine();
  PrintBlocks();
  if (AnswerKey == kKeyEsc) return;
  if (ListRun.mary == 4) {
    const int16_t firstEvent = EventCursor;
    // Each turn takes one marriage and moves the cursor. The guard stops a run whose marriage
    // chain does not end.
    for (int guard = 0; MarriageCursor != 0 && AnswerKey != kKeyEsc && guard <= MiscCount(); ++guard) {
      Run.lineKind = 3;
      PendingNote = 0;
      TakeMarriage(true);
      PrintEntryLine();
      PrintBlocks();
    }
    EventCursor = firstEvent;
  }
  FlushReportLine();
}

// The questions of a run: the style (LifeLine with its years) and the order. False after Esc.
bool AskStyleAndOrder() {
  for (;;) {
    ShowMessage("LISTM007");
    if (AnswerKey == kKeyEsc) return false;
    const std::string answer = AnswerText.substr(0, 1);
    ListRun.style = answer == "2" ? kListFreeForm : answer == "3" ? kListLifeLine : kListDetail;
    if (ListRun.style != kListLifeLine) {
      MsgContext.subject = ListRun.style == kListFreeForm ? "Free Form" : "Detail";
      break;
    }
    // Esc at the years leads back to the question of style; Esc at that question ends the run.
    bool back = false;
    for (;;) {
      GetTLYears(ListRun.timelineStart, ListRun.timelineEnd);
      if (AnswerKey == kKeyEsc) {
        back = true;
        break;
      }
      // The first year must be below the last, otherwise the user hears a signal and is asked
      // again. The scale of the bar depends on this.
      if (ListRun.timelineStart < ListRun.timelineEnd) break;
      SoundHook(0);
    }
    if (!back) {
      MsgContext.subject = "LifeLine";
      break;
    }
  }
  ShowMessage("LISTM008");
  // Esc is looked for both as the first character of the answer and as the answer key.
  if (!AnswerText.empty() && AnswerText[0] == static_cast<char>(kKeyEsc)) return false;
  if (AnswerKey == kKeyEsc) return false;
  ListRun.indexOrder = LeadingNumber(AnswerText) == 1;
  UseIndexOrder = ListRun.indexOrder ? kTrue : 0;
  return true;
}

// Must follow LayoutListColumns, which settles the width of the bar. The marks are character codes
// from the options; a value outside 1 to 255 takes the built-in mark, so blank has to be given as
// its own code.
void SetUpLifeLine() {
  auto mark = [](const char* key, char fallback) {
    const int16_t v = GetReportOption(key);
    return v > 0 && v < 256 ? static_cast<char>(v) : fallback;
  };
  Run.lifeTemplate = "<    >";
  Run.lifeTemplate[1] = mark("TLBD", '*');
  Run.lifeTemplate[2] = mark("TLMD", 'M');
  Run.lifeTemplate[3] = mark("TLBC", 'c');
  Run.lifeTemplate[4] = mark("TLDD", '+');
  Run.barWidth = std::max<int>(Width(23), 1);
  Run.background = std::string(static_cast<size_t>(Run.barWidth), mark("TLBL", '.'));
  Run.lifeBar = std::string(static_cast<size_t>(Run.barWidth), mark("TLLL", '='));
  Run.scale = static_cast<double>(ListRun.timelineEnd - ListRun.timelineStart) / Run.barWidth;
  if (Run.scale <= 0) Run.scale = 1;
}

void EndRun() {
  CloseFamilyFiles();
  CloseReportOutput();
}

}  // namespace

// Runs the whole report. The order matters: the index decides the first columns, the options
// decide the layout, and the layout must succeed before the output is opened. A step that fails
// goes through EndRun, which closes files and output.
void PrintListReport() {
  BeginReport("LIST");
  if (StatusFlag != kTrue) return;
  if (!AskStyleAndOrder()) return EndRun();
  ReportOptions[2] = FreeForm() ? kTrue : 0;
  ReportOptions[3] = ListRun.style == kListLifeLine ? kTrue : 0;
  ListRun.prid = GetReportOption("PRID") == 1 ? kTrue : 0;
  if (ListRun.indexOrder) {
    OpenIndexFile("READ");
    if (StatusFlag != kTrue) return EndRun();
    TakeIndexOptions();
    IndexCount = IndexHeaderBuffer.count;
    // The high byte of the first field descriptor is the sort kind, so 9 * 256 below stands for an
    // index with person number as its one field.
    FirstSortKind = static_cast<int16_t>((static_cast<uint16_t>(IndexFieldDescs[1]) >> 8) & 255);
    ListRun.soundexSource = FirstSortKind;
    // Dates, sex and numbers have no text worth coding, so the code is built from the name.
    if (FirstSortKind == 3 || FirstSortKind == 4 || FirstSortKind == 5 || FirstSortKind == 8 || FirstSortKind == 9)
      ListRun.soundexSource = 1;
    CloseChannel(kIndexChannel);
  } else {
    IndexFieldCount = 1;
    IndexFieldDescs[1] = 9 * 256;
    FirstSortKind = 9;
    // In number order the numbers are what the list is read by, so they are shown whatever the
    // option says.
    ListRun.prid = kTrue;
    ListRun.soundexSource = 1;
  }
  ListRun.rela = GetReportOption("RELA") == 1 ? kTrue : 0;
  if (ListRun.rela) {
    Run.exad = GetReportOption("EXAD") == 1 ? 1 : 0;
    BuildRelationCodes(0, Run.exad == 1, Run.relationCodes);
    // Without the codes the list is still useful, so the run goes on and drops the relationship
    // column.
    if (StatusFlag != kTrue) ListRun.rela = 0;
  }
  OpenFamilyFiles("READ");
  if (StatusFlag != kTrue) return EndRun();
  Run.longPlaces = RunState.longPlaceNames != 0 ? 1 : 0;
  ListRun.sex = GetReportOption("SEX ") == 1 ? kTrue : 0;
  ListRun.age = GetReportOption("AGE ");
  if (ListRun.age != 1 && ListRun.age != 3) ListRun.age = 0;
  ListRun.date = GetReportOption("DATE") == 1 ? kTrue : 0;
  ListRun.plac = GetReportOption("PLAC") == 1 ? kTrue : 0;
  ListRun.mary = GetReportOption("MARY");
  if (ListRun.mary != 1 && ListRun.mary != 4) ListRun.mary = 0;
  ListRun.children = GetReportOption("#CH ") == 1 ? 1 : 0;
  const int16_t comm = GetReportOption("COMM");
  // 2 switches notes off just as 0 does.
  Run.comm = comm != 0 && comm != 2 ? 1 : 0;
  Run.blkl = GetReportOption("BLKL") == 1 ? 1 : 0;
  LayoutListColumns();
  if (StatusFlag != kTrue) return EndRun();
  Run.lres = GetReportOption("LRES") == 1 ? 1 : 0;
  Run.eura = GetReportOption("EURA") == 1 ? 1 : 0;
  OpenReportOutput();
  if (StatusFlag != kTrue) return EndRun();
  // The second line is copied over PrintLine, so it takes that buffer's length once the output is
  // open.
  Run.secondLine = std::string(PrintLine.size(), ' ');
  BuildListHeading();
  Run.spouseText = NamedText("SPOUSE");
  Run.yearsText = NamedText("YEARS");
  Run.atAgeText = NamedText("ATAGE");
  Run.unknownText = NamedText("UNKNOWN");
  ReverseSpouseOrder = ListRun.mary == 4 && GetReportOption("SP12") == 1 ? kTrue : 0;
  ListMarriageStack.assign(1, 0);
  ListMarriageStack.reserve(10);
  Run.keptIndent = PageState.noteIndent;
  if (FreeForm()) PageState.noteIndent = 0;
  if (ListRun.style == kListLifeLine) SetUpLifeLine();
  const std::vector<int32_t> persons = ListedPersons(ListRun.indexOrder);
  // Some output needs the whole list more than once, so the order is worked out one time and
  // walked again on each pass. Esc leaves the walk, but EndReport still closes the pass.
  do {
    for (int32_t number : persons) {
      if (!PersonSelected(number, SelectionKindMask)) continue;
      if (User().EscPressed()) AnswerKey = kKeyEsc;
      if (AnswerKey == kKeyEsc) break;
      PrintEntry(number);
      if (AnswerKey == kKeyEsc) break;
    }
    EndReport();
  } while (OutputDevice.anotherPass != 0);
  CloseFamilyFiles();
  // The page state outlives this run, so the indent that Free Form set to 0 goes back to its old
  // value.
  PageState.noteIndent = Run.keptIndent;
}

void ResetListReport() {
  ListRun = ListReportState{};
  Run = ListRunData{};
  ListMarriageStack.clear();
  MarriageCursor = 0;
  ReverseSpouseOrder = 0;
}

}  // namespace zodada
