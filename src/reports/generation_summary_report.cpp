// The generation summaries ASUM, DSUM and RSUM: one walk of the work file counting persons,
// sexes, births, marriages, deaths, places, ages, parentless persons and duplicates per
// relative generation, printed as one row per generation (horizontal) or one row per count
// (vertical), then the totals; optionally a listing of the persons without parents or with one
// parent who have children, kept during the walk, with the whole table after it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "common/user_seam.h"
#include "core/chain_walk.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/relationship_names.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "reports/relationship_report.h"
#include "core/relationship_work_file.h"

namespace zodada {

// One set of counters, fields 1 to 26 (element 0 unused); counts are held wider than 16 bits
// so a large family's totals print whole.
struct GenerationCounterRecord {
  // Fields 1 and 2 hold the generation, 3 to 5 persons and sexes, 6 lines, 7 duplicates, 8 and 9
  // missing parents, 10 to 13 births, 14 to 19 marriages, 20 to 24 deaths, 25 and 26 the lowest
  // and highest age. In the lowest years (12, 18 and 23) a 0 means that none has been seen yet.
  std::array<int32_t, 27> field{};
  bool agesCounted = false;  // field 25 holds an age (0 is an age)
};

namespace {

// The counter field each label number shows.
int FieldOfLabel(int label) {
  // Labels and fields run in different orders: label 4 shows field 6, label 7 field 4, and labels
  // 9 to 25 the field one higher, so label 11 shows field 12. Other labels give 0, which CellText
  // leaves blank.
  switch (label) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 6;
    case 5: return 7;
    case 6: return 8;
    case 7: return 4;
    case 8: return 5;
    case 37: return 9;
    default: return label >= 9 && label <= 25 ? label + 1 : 0;
  }
}

// The settings and running state of one report, which the helpers below share instead of passing
// them along.
struct SummaryRun {
  std::string code;
  bool relationships = false, parents = false;
  bool noParents = false, oneParent = false, listing = false, duplicates = false, lines = false;
  bool dateCounts = false, dateRanges = false, ages = false, places = false, marriages = false;
  int16_t lineageWidth = 0;
  std::string totalsLabel;
  // One element per generation, from the farthest ancestors down, and a last one at index slots
  // for the totals.
  std::vector<GenerationCounterRecord> counters;
  int slots = 0;
  // Set when a new generation group begins and cleared once ListPerson has printed its heading.
  bool header = true;
  int16_t groupUp = 0, groupRelative = 0;
  size_t lineLength = 0;
};

// GenerationSummaryReport replaces this at its start, so nothing carries over from an earlier run.
SummaryRun sum;

// Pads on the left but does not cut: "123" at width 6 gets three blanks, while "1234567" stays
// whole and takes a seventh column.
std::string Right(const std::string& text, int width) {
  if (width <= 0) return std::string();
  if (static_cast<int>(text.size()) >= width) return text;
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// An index outside the table gives 0, which callers take as no column; a negative one becomes a
// huge size_t and fails the same test.
int16_t Col(int i) { return static_cast<size_t>(i) < ColumnFields.size() ? ColumnFields[static_cast<size_t>(i)] : 0; }
int16_t Start(int i) { return static_cast<size_t>(i) < ColumnStarts.size() ? ColumnStarts[static_cast<size_t>(i)] : 0; }
int16_t LabelWidth(int label) {
  return static_cast<size_t>(label) < ReportLabelCols.size() ? ReportLabelCols[static_cast<size_t>(label)] : 0;
}

// A slot of 0 counts as empty, so callers pass values above 0. The lowest age cannot use this,
// since 0 is an age; agesCounted stands in for it.
void Smaller(int32_t& slot, int32_t value) {
  if (slot == 0 || value < slot) slot = value;
}
void Larger(int32_t& slot, int32_t value) {
  if (value > slot) slot = value;
}

// The text of label L of a counter set ("" where the cell stays blank).
std::string CellText(const GenerationCounterRecord& c, int label, bool header, int width) {
  const auto& f = c.field;
  switch (label) {
    case 1:
      return header ? Right(IntText(static_cast<int16_t>(f[1])), width) : std::string();
    case 2:
      return header ? RelationshipName("M", "*", static_cast<int16_t>(f[2]), static_cast<int16_t>(f[1]), ReportRelations)
                    : std::string();
    case 3:
      // A star marks a generation in which some persons are counted under neither sex: 10 persons
      // with 4 and 5 give "10*". It comes after the padded number, one column beyond the width.
      return Right(std::to_string(f[3]), width) + (f[4] + f[5] < f[3] ? "*" : "");
    case 11:
    case 12:
      // The lowest and highest year stay blank unless a birth year was counted. The marriage years
      // below depend on field 16 in the same way.
      return f[10] > 0 ? ZeroPadNumber(static_cast<int16_t>(f[FieldOfLabel(label)]), width) : std::string();
    case 17:
    case 18:
      return f[16] > 0 ? ZeroPadNumber(static_cast<int16_t>(f[FieldOfLabel(label)]), width) : std::string();
    case 22:
    case 23:
      // Depends on field 21, not 20: a death year of 9999 raises field 20 but gives no year to
      // show.
      return f[21] > 0 ? ZeroPadNumber(static_cast<int16_t>(f[FieldOfLabel(label)]), width) : std::string();
    default: {
      const int field = FieldOfLabel(label);
      return field > 0 ? Right(std::to_string(f[static_cast<size_t>(field)]), width) : std::string();
    }
  }
}

// Prints one counter set across the columns, passing over columns without a label or a start. For
// the totals the generation cells stay blank, and the totals label is then written at the first
// column.
void PrintRow(const GenerationCounterRecord& c, bool totals) {
  for (int i = 1; i <= DetailLayout.columnCount; ++i) {
    const int16_t label = Col(i);
    if (label <= 0 || Start(i) <= 0) continue;
    SetPrintText(Start(i), CellText(c, label, !totals, LabelWidth(label)));
  }
  if (totals) SetPrintText(Start(1), FixedText(sum.totalsLabel, 5));
  FlushReportLine();
}

void PrintHorizontalTable() {
  for (int e = 0; e < sum.slots && AnswerKey != kKeyEsc; ++e) PrintRow(sum.counters[static_cast<size_t>(e)], false);
  WriteReportLine();
  PrintRow(sum.counters[static_cast<size_t>(sum.slots)], true);
}

// Turns the table round: one line per label from the third column on, one cell per generation, and
// the totals last because the loop runs up to slots itself. With a label width of 20 and a gap of
// 2, the cells start at 22, 30, 38 and so on.
void PrintVerticalTable() {
  const int g = DetailLayout.leastGap;
  for (int i = 3; i <= DetailLayout.columnCount && AnswerKey != kKeyEsc; ++i) {
    const int16_t label = Col(i);
    if (label <= 0) continue;
    SetPrintText(1, RTrim(ReportLabels[static_cast<size_t>(label)]));
    int p = LabelWidth(0) + g;
    for (int e = 0; e <= sum.slots; ++e) {
      // Width 1 and Trim remove the horizontal table's padding, so that the cells can be aligned
      // to 6 here.
      const std::string text = Trim(CellText(sum.counters[static_cast<size_t>(e)], label, true, 1));
      SetPrintText(p, Right(text, 6));
      p += g + 6;
    }
    FlushReportLine();
  }
}

void PrintTable() {
  if (SummaryVertical != 0) PrintVerticalTable();
  else PrintHorizontalTable();
}

// A parentless or one-parent person with children, under the header of its generation group.
void ListPerson(int32_t number, int16_t up, int16_t relative) {
  // The heading waits for the first person listed, so a generation without one prints no heading.
  if (sum.header) {
    SetPrintText(Start(1), Right(IntText(relative), LabelWidth(Col(1))));
    if (sum.relationships)
      SetPrintText(Start(2), FixedText(RelationshipName("M", "*", static_cast<int16_t>(-up), relative, ReportRelations),
                                       static_cast<size_t>(std::max<int16_t>(LabelWidth(Col(2)), 0))));
    FlushReportLine();
    sum.header = false;
  }
  const int c = sum.relationships ? 3 : 2;
  int p = Start(c) + LabelWidth(Col(c)) + 2;
  if (sum.code == "ASUM") {
    p += sum.lineageWidth;
    // "Lineage: " takes 9 columns and the number lineageWidth, so the step of lineageWidth + 11
    // leaves two blanks before the next item.
    SetPrintText(p, "Lineage: " + Right(LTrim(DoubleText(WorkAncestorRec.ahnentafel)), sum.lineageWidth));
    p += sum.lineageWidth + 11;
  }
  SetPrintText(p, FixedText("RELID: " + LTrim(NumberText(number)), 12));
  if (Person.father == 0 && Person.mother == 0) {
    SetPrintText(p + 13, "NO Parents");
  } else {
    // With one parent missing, that parent's number prints as 0.
    SetPrintText(p + 13, FixedText("FID: " + IntText(Person.father), 10));
    SetPrintText(p + 24, FixedText("MID: " + IntText(Person.mother), 10));
  }
  if (Person.birthYear > 0) SetPrintText(p + 35, ZeroPadNumber(Person.birthYear, 4));
  SetPrintText(p + 39, "-");
  if (Person.deathYear > 0) SetPrintText(p + 40, ZeroPadNumber(Person.deathYear, 4));
  SetPrintText(p + 46, FixedText(PersonNameText(0), 52));
  FlushReportLine();
}

// Adds the current work record to the counters of its generation and, if asked for, lists the
// person straight away. Person must still be the one belonging to WorkRec, since the record is not
// read again here.
void CountRecord(int16_t result, bool duplicate) {
  const int32_t number = WorkRec.person;
  const WorkGenerations g = CurrentGenerations();
  if (sum.listing && g.up != sum.groupUp) {
    sum.groupUp = g.up;
    sum.groupRelative = g.relative;
    sum.header = true;
  }
  // Moves the relative generation to an index from 0. With 4 ancestor generations and a lowest
  // generation of 2 there are 7 slots: -4 goes to 0, the base generation to 4 and 2 to 6. A
  // generation outside the slots is passed over.
  const int element = AncestorGenerations + g.relative;
  if (element < 0 || element >= sum.slots) return;
  GenerationCounterRecord& c = sum.counters[static_cast<size_t>(element)];
  auto& f = c.field;
  // Later occurrences have a negative number and count just when duplicates are asked for.
  // Otherwise a person is counted once, at the first occurrence.
  if (!(number > 0 || (sum.duplicates && duplicate))) return;
  f[1] = g.relative;
  f[2] = -g.up;
  std::string bdate(12, ' '), ddate(12, ' '), age;
  std::string bplace = sum.places ? std::string(41, ' ') : std::string();
  std::string dplace = bplace;
  VitalEventsText(bdate, bplace, ddate, dplace, age);
  if (sum.places) {
    if (!Trim(bplace).empty()) ++f[11];
    if (!Trim(dplace).empty()) ++f[22];
  }
  const int16_t birth = Person.birthYear, death = Person.deathYear;
  if (birth > 0) {
    ++f[10];
    Smaller(f[12], birth);
    Larger(f[13], birth);
  }
  if (death > 0) {
    ++f[20];
    // A death year of 9999 counts as a death but must stay out of the year range, where it would
    // become the highest year.
    if (death < 9999) {
      ++f[21];
      Smaller(f[23], death);
      Larger(f[24], death);
    }
  }
  if (sum.ages && death > 0 && death < 9999) {
    // An age of 0 (an infant's death) counts; "??" and "--" (unknown) do not.
    const std::string text = Trim(AgeText(Person.birthMonthDay, birth, Person.deathMonthDay, death));
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
      const int32_t years = static_cast<int32_t>(LeadingNumber(text));
      // The first age is taken whatever it is. After that a lower one replaces it, so an age of 0
      // is kept as the lowest.
      if (!c.agesCounted || years < f[25]) f[25] = years;
      Larger(f[26], years);
      c.agesCounted = true;
    }
  }
  if (sum.marriages) {
    // Later occurrences carry the number negated, while the marriage records are matched against
    // the positive one.
    const int16_t self = static_cast<int16_t>(std::abs(number));
    int32_t count = 0;
    // Follows the person's marriages, taking the next link from whichever partner's side the
    // person is on. A failed read ends the walk with what was counted so far. A marriage counts
    // once for each partner met, so a couple who are both in the work file add 2 to field 15.
    WalkChain(
        FromStoredRecord(Person.firstMarriage), MiscCount(),
        [&](int32_t link) -> std::optional<int32_t> {
          ReadMiscRecord(ToStoredRecord(link));
          if (StatusFlag != kTrue) return std::nullopt;
          ++count;
          ++f[15];
          if (Marriage.marriageYear > 0) {
            ++f[16];
            Smaller(f[18], Marriage.marriageYear);
            Larger(f[19], Marriage.marriageYear);
          }
          if (Marriage.placeNames != 0) ++f[17];
          return FromStoredRecord(Marriage.partner1 == self ? Marriage.partner1Next
                                  : Marriage.partner2 == self ? Marriage.partner2Next
                                                              : int16_t{0});
        },
        "marriage");
    // Counts persons with at least one marriage, where field 15 counts the marriages.
    if (count > 0) ++f[14];
  }
  const bool father = Person.father != 0, mother = Person.mother != 0;
  // Comparing the two flags for inequality picks out persons with exactly one parent recorded.
  if (sum.parents && father != mother) {
    if (sum.oneParent) ++f[9];
    // Printing happens during the walk, so the listing comes before the table.
    if (sum.listing && Person.firstChild != 0) ListPerson(number, g.up, g.relative);
  } else if (sum.parents && !father && !mother) {
    if (sum.noParents) ++f[8];
    if (sum.listing && Person.firstChild != 0) ListPerson(number, g.up, g.relative);
  }
  if (sum.duplicates && duplicate) ++f[7];
  if (sum.lines) {
    // The count of lines lies in a different record for each kind of result; results other than 1
    // and 3 add nothing.
    if (result == 1) f[6] += WorkGenRec.expanded;
    else if (result == 3) f[6] += WorkPtrRec.expanded;
  }
  ++f[3];
  if (GenderLetters.size() > 1 && Person.gender == GenderLetters[1]) ++f[4];
  if (GenderLetters.size() > 2 && Person.gender == GenderLetters[2]) ++f[5];
}

// Fills the element after the last generation from the finished generations. It has to run after
// Walk and before the table is printed. Counts are added up, while years and ages keep their
// extremes; fields 1 and 2 stay 0, as a total belongs to no generation.
void Totals() {
  GenerationCounterRecord t;
  bool agesSeen = false;
  for (int e = 0; e < sum.slots; ++e) {
    const GenerationCounterRecord& c = sum.counters[static_cast<size_t>(e)];
    for (int k : {3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 20, 21, 22}) t.field[static_cast<size_t>(k)] += c.field[static_cast<size_t>(k)];
    // Generations without a year hold 0 and are passed over, since Smaller would take 0 as the
    // lowest year.
    for (int k : {12, 18, 23})
      if (c.field[static_cast<size_t>(k)] > 0) Smaller(t.field[static_cast<size_t>(k)], c.field[static_cast<size_t>(k)]);
    for (int k : {13, 19, 24, 26}) Larger(t.field[static_cast<size_t>(k)], c.field[static_cast<size_t>(k)]);
    if (c.agesCounted && (!agesSeen || c.field[25] < t.field[25])) {
      t.field[25] = c.field[25];
      agesSeen = true;
    }
  }
  t.agesCounted = agesSeen;
  sum.counters[static_cast<size_t>(sum.slots)] = t;
}

void Walk() {
  // Sets the two lowest option bits to 01 and keeps the others: 6 becomes 5, and so does 7.
  WorkHeader.options = static_cast<uint8_t>((WorkHeader.options & ~3) + 1);
  AnswerKey = 0;
  PageState.indentColumn = 1;
  int16_t result = 0;
  int32_t position = 0;
  ReadRelationshipWorkRecord("BASE", result, position);
  if (result != 1) return;
  // A further pass must print its group headings again, so the group state starts afresh.
  sum.groupUp = sum.groupRelative = 0;
  sum.header = true;
  bool duplicate = false;
  do {
    CountRecord(result, duplicate);
    ReadRelationshipWorkRecord("NEXT", result, position);
    // Worked out after the read, so it describes the record counted in the next round. The base
    // record goes in with false.
    duplicate = WorkRec.nextSamePerson != 0 || WorkRec.person < 0;
  } while (WalkGoesOn(result));
}

}  // namespace

// Asks for the table's direction, reads the options, lays out the columns and then walks, totals
// and prints for each output pass. Failures before the output is opened leave through
// CloseRelationshipRun alone; once it has been opened it has to be closed as well.
void GenerationSummaryReport(int16_t kind) {
  sum = SummaryRun{};
  sum.code = kind == 1 ? "ASUM" : kind == 2 ? "DSUM" : "RSUM";
  SummaryCode = sum.code;
  if (!BeginRelationshipRun(sum.code, kind, false)) return;
  try {
    ShowMessage("XXXXM044");
    if (AnswerKey == kKeyEsc) return CloseRelationshipRun();
    // An answer beginning with 2 chooses the vertical table; another answer, or an empty one,
    // gives the horizontal one.
    SummaryVertical = !AnswerText.empty() && AnswerText[0] == '2' ? kTrue : kFalse;
    int16_t result = 0;
    int32_t position = 0;
    ReadRelationshipWorkRecord("BASE", result, position);
    if (result != 1) return CloseRelationshipRun();
    MsgContext.subject = FixedText(PersonNameText(1), 52);

    sum.parents = sum.code != "DSUM";
    auto on = [](const char* key) { return GetReportOption(key) == 1; };
    sum.relationships = ReportOptions[8] != 0;
    sum.noParents = sum.parents && on("CNOP");
    sum.oneParent = sum.parents && on("CO1P");
    // Persons are listed with the horizontal table alone, because their lines use its column
    // starts.
    sum.listing = sum.parents && SummaryVertical == 0 && on("LNOP");
    sum.duplicates = on("CDUP");
    sum.lines = on("CLIN");
    sum.dateCounts = on("DTCT");
    sum.dateRanges = on("DTRG");
    sum.ages = on("AGES");
    sum.places = on("PLCT");
    sum.marriages = on("MCNT");
    // The room for lineage numbers follows from 2 to the power of the ancestor generations: 10
    // generations give 1024.
    if (sum.code == "ASUM") sum.lineageWidth = static_cast<int16_t>(DoubleText(std::pow(2.0, AncestorGenerations)).size());
    // Counts both ends and the base generation: 4 above and 2 below make 4 + 2 + 1 = 7.
    sum.slots = AncestorGenerations + LowestGeneration + 1;
    sum.counters.assign(static_cast<size_t>(sum.slots) + 1, GenerationCounterRecord{});
    sum.totalsLabel = SummaryVertical == 0 ? RTrim(FieldWord("08001", 2)) : std::string();

    LayoutTableColumns();
    if (StatusFlag != kTrue) return CloseRelationshipRun();
    // Kept because the line may be shorter once the output is open; it is then widened again so
    // that the table's columns still fit.
    sum.lineLength = PrintLine.size();
    OpenReportOutput();
    if (StatusFlag != kTrue) {
      CloseReportOutput();
      return CloseRelationshipRun();
    }
    if (PrintLine.size() < sum.lineLength) PrintLine.resize(sum.lineLength, ' ');
    BuildTableHeadings();
    ShowMessage("XXXXM015");

    bool walked = false;
    do {
      // The horizontal report walks again on each pass, since its listing is printed during the
      // walk. The vertical one prints nothing there, so the first walk's counters serve later
      // passes.
      if (SummaryVertical == 0 || !walked) {
        sum.counters.assign(static_cast<size_t>(sum.slots) + 1, GenerationCounterRecord{});
        Walk();
        walked = true;
        Totals();
      }
      const int16_t key = AnswerKey;
      AnswerKey = 0;  // Esc ends the walk; the table shows what was counted
      PrintTable();
      // The key is put back so that the loop's condition still sees an Esc pressed during the
      // walk.
      AnswerKey = key;
      EndReport();
    } while (OutputDevice.anotherPass != 0 && AnswerKey != kKeyEsc);
    CloseFamilyFiles();
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM098", e.number(), __LINE__);
    // Cleared so that no further pass is asked for after the error; the run itself is closed
    // below, as after a normal end.
    OutputDevice.anotherPass = 0;
    CloseReportOutput();
  }
  CloseRelationshipRun();
}

}  // namespace zodada
