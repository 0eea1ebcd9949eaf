// The detail reports ARPT, DRPT and RRPT: one entry per work record in generation or family
// order, in column format, free form or as a life line; a person met again gets a see-prior
// reference to where he or she was printed; marriages on the person's line or one spouse line
// each; the person's notes and events after the entry.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "core/chain_links.h"
#include "core/chain_walk.h"
#include "core/data_prompts.h"
#include "core/family_file.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/relationship_names.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "reporting/page_layer.h"
#include "reporting/reference_file.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "reports/life_line.h"
#include "reports/relationship_report.h"
#include "reports/report_state.h"
#include "core/relationship_work_file.h"

namespace zodada {

namespace {

constexpr int kMainLine = 1, kSpouseLine = 3;

// The vital texts of the person of a line.
struct Vitals {
  std::string birthDate = std::string(12, ' '), birthPlace = std::string(41, ' ');
  std::string deathDate = std::string(12, ' '), deathPlace = std::string(41, ' ');
  std::string age;
  int16_t birthYear = 0, deathYear = 0, deathMonthDay = 0;
};

// The state of one report run. The switches are set once from the answers and options; the rest
// changes from record to record. The previous lineage and ancestor, lastGeneration and entryNumber
// must survive from one PrintRecord call to the next, so they cannot be locals there.
struct DetailRun {
  // Switches for the run.
  bool freeForm = false, lifeLine = false, indented = false;
  bool agesAtDeathOnly = false, idsOnSecondLine = false;
  bool sameLine = false, spouseLines = false, adoptionMark = false;
  bool relationships = false, blankLines = false;
  int16_t ageSwitch = 0;
  int placeWidth = 22;
  std::string spouseWord, yearsWord, atAgeWord, unknownWord, seePriorWord, lineWord;
  LifeLineStyle style;

  // The record and its entry.
  int16_t result = 0;
  int32_t position = 0;
  int16_t person = 0;
  // repeat comes from the work file, which stores a negative person number; seen comes from
  // PrintedPage, that is, from what this pass has already printed. A person first printed on a
  // spouse line can therefore be seen without being a repeat.
  bool repeat = false, seen = false;
  WorkGenerations gen;
  double lineage = 0, previousLineage = 0;
  int16_t ancestor = 0, previousAncestor = 0, linkCode = 0;
  bool adoption = false;
  int16_t lastGeneration = -1;
  int16_t entryNumber = 0;
  std::string relationship;
  Vitals own, spouseVitals;
  const Vitals* line = &own;  // the vitals the writers read

  // The marriage of the line.
  int16_t marriageYear = 0, marriageMonthDay = 0, endYear = 0, endMonthDay = 0;
  int16_t marriageNote = 0, marriagePlaceRecord = 0;
  std::string marriagePlace, duration;
  char durationMark = ' ';
  int16_t spouse = 0;
  std::string secondLine;
  int16_t eventNumber = 0;
};

DetailRun run;

// A label number outside the table gives width 0 here and an empty text in Word, so callers need
// no bounds check of their own.
int16_t Width(int label) {
  return label >= 0 && static_cast<size_t>(label) < ReportLabelCols.size() ? ReportLabelCols[static_cast<size_t>(label)] : 0;
}
std::string Word(int label) {
  return label >= 0 && static_cast<size_t>(label) < ReportLabels.size() ? ReportLabels[static_cast<size_t>(label)] : std::string();
}

// A text that is too long keeps its first characters: with width 3, "12" becomes " 12" and "12345"
// becomes "123".
std::string RightAligned(const std::string& text, int width) {
  if (width <= 0) return std::string();
  if (static_cast<int>(text.size()) >= width) return text.substr(0, static_cast<size_t>(width));
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// Overlays text at a 1-based column without ever changing the length of the second line. What runs
// past the end is cut: in a line of 10, "abcd" at column 9 leaves "ab" in columns 9 and 10. A
// column outside the line is ignored.
void PutSecond(int column, const std::string& text) {
  if (column < 1) return;
  const size_t at = static_cast<size_t>(column - 1);
  if (at >= run.secondLine.size()) return;
  run.secondLine.replace(at, std::min(text.size(), run.secondLine.size() - at), text.substr(0, run.secondLine.size() - at));
}

// The first position from `column` where three blanks begin in PrintLine.
int ThreeBlanksFrom(const std::string& line, int column) {
  const size_t at = line.find("   ", static_cast<size_t>(std::max(column, 1) - 1));
  return at == std::string::npos ? static_cast<int>(line.size()) + 1 : static_cast<int>(at) + 1;
}

bool Escaped() { return AnswerKey == kKeyEsc; }

// A question of the report; false on Esc.
bool Ask(const std::string& id, std::string& answer) {
  ShowMessage(id);
  if (AnswerKey == kKeyEsc || (!AnswerText.empty() && AnswerText[0] == '\x1b')) return false;
  answer = AnswerText.empty() ? std::string() : AnswerText.substr(0, 1);
  return true;
}

// Position 1 of GenderLetters is male and 2 female. A letter that matches neither makes both tests
// false, and the writers then take the third entry of ReportGenders.
bool IsMale(const std::string& g) { return GenderLetters.size() > 1 && g == GenderLetters[1]; }
bool IsFemale(const std::string& g) { return GenderLetters.size() > 2 && g == GenderLetters[2]; }

void ClearMarriage() {
  run.marriageYear = run.marriageMonthDay = run.endYear = run.endMonthDay = 0;
  run.marriageNote = run.marriagePlaceRecord = 0;
  run.marriagePlace.clear();
  run.duration.clear();
  run.durationMark = ' ';
  run.spouse = 0;
}

// Works on the shared Person record, so the caller must have read the right person first. The age
// text is given at least 10 blanks before VitalEventsText receives it, whatever the width of
// column 11.
void FillVitals(Vitals& v) {
  v = Vitals{};
  v.age = std::string(static_cast<size_t>(std::max<int16_t>(Width(11), 10)), ' ');
  VitalEventsText(v.birthDate, v.birthPlace, v.deathDate, v.deathPlace, v.age);
  v.birthYear = Person.birthYear;
  v.deathYear = Person.deathYear;
  v.deathMonthDay = Person.deathMonthDay;
}


}  // namespace

void StartMarriageChain() {
  // Pushes begin at position 1 and new positions are filled with 0, so position 0 serves as the
  // end mark. Marriages 4, 9, 12 stack as 0, 4, 9, 12: the run starts with 12, then
  // NextChainMarriage gives 9, 4 and finally 0, which ends the spouse lines.
  MarriageChainTop = 0;
  if (ReverseSpouses == 0) return;
  // The whole chain is stacked; popping it gives the chain's last marriage first.
  WalkChain(
      CurrentMarriage, MiscCount(),
      [](int32_t link) -> std::optional<int32_t> {
        ++MarriageChainTop;
        if (MarriageChainTop > MarriageChainSize) {
          // The vector gets one element more than MarriageChainSize, because position 0 is not
          // used for a marriage.
          MarriageChainSize = static_cast<int16_t>(MarriageChainSize + 5);
          MarriageChainStack.resize(static_cast<size_t>(MarriageChainSize) + 1, 0);
        }
        MarriageChainStack[static_cast<size_t>(MarriageChainTop)] = ToStoredRecord(link);
        ReadMiscRecord(ToStoredRecord(link));
        if (StatusFlag != kTrue) return std::nullopt;
        return FromStoredRecord(NextMarriageOf(run.person));
      },
      "marriage");
  if (MarriageChainStack.empty()) MarriageChainStack.assign(1, 0);
  CurrentMarriage = MarriageChainStack[static_cast<size_t>(MarriageChainTop)];
}

// Moves CurrentMarriage on. In stored order the link comes from the marriage record read last, so
// this has to be called before another marriage is read; in reversed order only the stack counts.
void NextChainMarriage() {
  if (ReverseSpouses != 0) {
    if (MarriageChainTop > 0) --MarriageChainTop;
    CurrentMarriage = MarriageChainStack[static_cast<size_t>(MarriageChainTop)];
  } else {
    CurrentMarriage = NextMarriageOf(run.person);
  }
}

namespace {

std::string PointerTo(int16_t p) {
  return ">" + IntText(static_cast<int16_t>(std::abs(PrintedPage[static_cast<size_t>(p)]))) + " " +
         IntText(PrintedLine[static_cast<size_t>(p)]);
}

bool Printed(int16_t p) { return p > 0 && static_cast<size_t>(p) < PrintedPage.size() && PrintedPage[static_cast<size_t>(p)] != 0; }

// Loads the marriage of CurrentMarriage for the person's own line or for a spouse line.
void LoadMarriage(bool spouseLine) {
  const int16_t p = run.person;
  if (DescendantGenerations == 0) {
    // Ancestors only: the mother carries the couple's marriage, found by her husband, the
    // ancestor just before her.
    run.spouse = 0;
    int16_t found = 0;
    // A mother's lineage number is her husband's plus one, and the records come in that order.
    // Number 5 right after 4 is matched with the ancestor of 4; number 5 after 3 has no husband
    // before her and gets no marriage. The gender test keeps out a man who merely follows a woman,
    // such as 4 after 3.
    if (IsFemale(Person.gender) && run.lineage == run.previousLineage + 1) {
      WalkChain(
          FromStoredRecord(CurrentMarriage), MiscCount(),
          [&](int32_t link) -> std::optional<int32_t> {
            ReadMiscRecord(ToStoredRecord(link));
            if (StatusFlag != kTrue) return std::nullopt;
            const int16_t other = Marriage.partner1 == p ? Marriage.partner2 : Marriage.partner1;
            if (other == run.previousAncestor) {
              found = ToStoredRecord(link);
              return std::nullopt;
            }
            return FromStoredRecord(NextMarriageOf(p));
          },
          "marriage");
    }
    // When no marriage with the previous ancestor is found this becomes 0, and with spouse 0 as
    // well the test below leaves the marriage fields cleared.
    CurrentMarriage = found;
  }
  if (CurrentMarriage == 0 && run.spouse == 0) return;
  ReadMiscRecord(CurrentMarriage);
  // The marriage is copied into run because later steps, such as the life line's marriage walk,
  // read other records into the same shared Marriage.
  run.marriageNote = Marriage.firstNote;
  run.marriagePlaceRecord = Marriage.placeNames;
  run.marriageYear = Marriage.marriageYear;
  run.marriageMonthDay = Marriage.marriageMonthDay;
  run.endYear = Marriage.endYear;
  run.endMonthDay = Marriage.endMonthDay;
  run.spouse = Marriage.partner1 == p ? Marriage.partner2 : Marriage.partner1;
  // The step to the next marriage is made here, while Marriage still holds the current one.
  // Without spouse lines only one marriage is shown, so the cursor is ended instead.
  if (run.spouseLines) NextChainMarriage();
  else CurrentMarriage = 0;

  int16_t spouseDeathYear = 0, spouseDeathMonthDay = 0;
  if (run.spouse > 0) {
    ReadPerson(run.spouse);
    if (spouseLine) PendingNote = Person.firstNote;
    FillVitals(run.spouseVitals);
    spouseDeathYear = run.spouseVitals.deathYear;
    spouseDeathMonthDay = run.spouseVitals.deathMonthDay;
    // The column writers take name, numbers and gender from Person. On the main line the entry
    // person must therefore be read back; on a spouse line the spouse stays loaded, and
    // PrintRecord restores the person after the line.
    if (!spouseLine) {
      ReadPerson(p);
    } else {
      run.seen = Printed(run.spouse);
      if (run.relationships) run.relationship = run.seen ? PointerTo(run.spouse) : std::string();
    }
  }
  if (run.ageSwitch != 0) {
    int16_t toYear = run.endYear, toMonthDay = run.endMonthDay;
    run.durationMark = ' ';
    const int16_t ownYear = run.own.deathYear, ownMonthDay = run.own.deathMonthDay;
    // A marriage without an end date is counted to the earlier known death and marked "*". With
    // deaths in 1900 and 1890 it runs to 1890; if only one death year is known, that one is used.
    // In the same year the month and day decide.
    if (toYear == 0 && toMonthDay == 0 && (ownYear != 0 || spouseDeathYear != 0)) {
      const bool ownFirst = (ownYear != 0 && spouseDeathYear == 0) || (ownYear != 0 && ownYear < spouseDeathYear) ||
                            (ownYear != 0 && ownYear == spouseDeathYear && ownMonthDay < spouseDeathMonthDay);
      toYear = ownFirst ? ownYear : spouseDeathYear;
      toMonthDay = ownFirst ? ownMonthDay : spouseDeathMonthDay;
      run.durationMark = '*';
    }
    run.duration = RightAligned(LTrim(AgeText(run.marriageMonthDay, run.marriageYear, toMonthDay, toYear)),
                                std::max<int16_t>(Width(18) - 1, 3));
  }
  if (ReportOptions[13] != 0 && run.marriagePlaceRecord != 0) {
    std::string place, end;
    ReadPlaceNames(run.marriagePlaceRecord, 3, place, end);
    run.marriagePlace = place;
  }
}

bool WithSpouse() { return run.spouse > 0; }

// The place texts go to the second line when it is on, else into the entry line.
void WritePlace(int c, const std::string& place) {
  const std::string text = FixedText(RTrim(place), static_cast<size_t>(std::max(run.placeWidth, 0)));
  // With option 4 on, the place goes under its date in the second line, in the same column;
  // otherwise it takes its own place in the entry line.
  if (ReportOptions[4] != 0) PutSecond(c, text);
  else SetPrintText(c, text);
}

// Writes the child numbers of the descent, three columns a generation, and returns the column
// after them. Numbers 2, 11, 4 from column 5 go to 5, 8 and 11, and 14 is returned. Indented, the
// first two become dots in columns 6 and 9. A spouse line writes nothing but gets the same return
// value, so its name lines up with the person's.
int WriteDescent(int c, int kind) {
  const int16_t D = run.gen.down;
  int q = c;
  for (int j = 1; j <= D && static_cast<size_t>(j) < GenChildNumbers.size() && GenChildNumbers[static_cast<size_t>(j)] != 0; ++j) {
    if (kind == kMainLine || run.indented) {
      const int16_t value = GenChildNumbers[static_cast<size_t>(j)];
      if (kind == kMainLine) {
        if (run.indented && j < D) {
          SetPrintText(q + 1, ".");
        } else {
          // The low byte is the child number and the high byte its link bits: 259 is 256 + 3,
          // child 3 with link bit 1, written " 3*".
          const int16_t link = static_cast<int16_t>((value >> 8) & 0xFF);
          SetPrintText(q, RightAligned(IntText(static_cast<int16_t>(value & 0xFF)), 2));
          SetPrintText(q + 2, (link & 1) ? "*" : (link & 2) ? "?" : " ");
        }
      }
    }
    q += 3;
  }
  return q;
}

// Lays the three numbers with their labels into the second line, from the name's column on. Each
// position is found by looking for three blanks after the text just put, so the line must be blank
// there beforehand; PrintEntry blanks it again after each printing.
void BuildIdLine(int nameStart) {
  std::string& s = run.secondLine;
  auto put = [&](int at, const std::string& t) { PutSecond(at, t); };
  put(nameStart, RTrim(Word(6)) + "=");
  int at = ThreeBlanksFrom(s, nameStart);
  put(at, PadNumber(Person.ownNumber, 5));
  const int fatherWord = at + 7;
  put(fatherWord, RTrim(Word(7)) + "=");
  at = ThreeBlanksFrom(s, fatherWord);
  put(at, PadNumber(Person.father, 5) + CertaintyMark("FID"));
  const int motherWord = ThreeBlanksFrom(s, at) + 2;
  put(motherWord, RTrim(Word(8)) + "=");
  at = ThreeBlanksFrom(s, motherWord);
  put(at, PadNumber(Person.mother, 5) + CertaintyMark("MID"));
}

void WriteName(int c, int w, int kind) {
  int start = c;
  if (run.indented) {
    start = WriteDescent(c, kind);
    // In column format the name gives up what the indentation takes, so that it stays out of the
    // next column: two generations move the start by 6, and a width of 30 becomes 24. Free form
    // has no next column to protect.
    if (!run.freeForm) w -= start - c;
  }
  if (kind == kSpouseLine) {
    SetPrintText(start, run.spouseWord);
    const int after = start + static_cast<int>(RTrim(run.spouseWord).size()) + (RTrim(run.spouseWord).empty() ? 0 : 1);
    w -= after - start;
    start = after;
  }
  // The event heading and event lines are placed relative to this column, so they follow the name
  // of the entry printed last.
  ContinueColumn = static_cast<int16_t>(start);
  std::string name = (kind == kMainLine || WithSpouse()) ? RTrim(PersonNameText(0)) : "(" + run.unknownWord + ")";
  if (w >= 0 && static_cast<int>(name.size()) > w) name = name.substr(0, static_cast<size_t>(w));
  SetPrintText(start, name);
  PageState.indentColumn = static_cast<int16_t>(start + 3);
  if (run.idsOnSecondLine) BuildIdLine(start);
  // Free form continues from here: the running text begins at the first three blanks after the
  // name.
  if (run.freeForm) PageState.currentColumn = static_cast<int16_t>(ThreeBlanksFrom(PrintLine, start + static_cast<int>(name.size())));
}

// Writes one column by its label number. personData is false only on a spouse line whose spouse is
// unknown; marriageData is true on every spouse line, but on the main line only when a spouse was
// loaded. Person, run.line and the marriage fields must belong to the line before the call.
void WriteColumn(int label, int c, int kind) {
  const int w = Width(label);
  const bool personData = kind == kMainLine || WithSpouse();
  const bool marriageData = kind == kSpouseLine || WithSpouse();
  const Vitals& v = *run.line;
  switch (label) {
    case 2:
      if (kind == kMainLine && (run.result == 1 || run.result == 2)) {
        SetPrintText(c, RightAligned(LTrim(DoubleText(run.lineage)), w));
        // The mark stands one column beyond the number's width, so the layout has to leave that
        // column free.
        SetPrintText(c + w, run.linkCode == 1 ? "*" : run.linkCode == 2 ? "?" : " ");
      }
      break;
    case 3:
      SetPrintText(c, FixedText(run.relationship, static_cast<size_t>(std::max(w, 0))));
      // Cleared once printed, so that a following spouse line does not repeat it; LoadMarriage
      // sets a new text when the spouse was printed before.
      run.relationship.clear();
      break;
    case 4:
      WriteDescent(c, kind);
      break;
    case 5:
      WriteName(c, w, kind);
      break;
    case 6:
      SetPrintText(c, PadNumber(Person.ownNumber, 5));
      break;
    case 7:
      SetPrintText(c, PadNumber(Person.father, 5));
      SetPrintText(c + 5, CertaintyMark("FID"));
      break;
    case 8:
      SetPrintText(c, PadNumber(Person.mother, 5));
      SetPrintText(c + 5, CertaintyMark("MID"));
      break;
    case 9:
      if (WithSpouse()) SetPrintText(c, PadNumber(run.spouse, 5));
      break;
    case 10:
      if (personData) {
        const size_t n = IsMale(Person.gender) ? 1 : IsFemale(Person.gender) ? 2 : 3;
        if (n < ReportGenders.size()) SetPrintText(c, Mid(ReportGenders[n], 2, 1));
      }
      break;
    case 11:
      // With ages at death only, a person without a death year gets no age.
      if (personData && !(run.agesAtDeathOnly && v.deathYear == 0)) SetPrintText(c, Mid(v.age, 1, 10));
      break;
    case 12:
    case 14:
      if (personData) {
        if (v.birthYear > 0) SetPrintText(c, Mid(v.birthDate, 1, 12));
        if (ReportOptions[4] != 0) WritePlace(c, v.birthPlace);
      }
      break;
    case 13:
      if (personData) WritePlace(c, v.birthPlace);
      break;
    case 15:
    case 17:
      if (marriageData && run.marriageYear > 0) {
        SetPrintText(c, FixedText(DayMonthYearText(run.marriageMonthDay, run.marriageYear, 1), 11));
        // With the second line on, the duration follows the date here: the date takes 11 columns,
        // the figure starts 12 after it, the mark 15 and the word for years 17. With ages at death
        // only, a marriage needs a stored end year to show it.
        if (run.ageSwitch != 0 && ReportOptions[4] != 0 && !(run.agesAtDeathOnly && run.endYear == 0)) {
          SetPrintText(c + 12, RightAligned(LTrim(run.duration), 3));
          SetPrintText(c + 15, std::string(1, run.durationMark));
          SetPrintText(c + 17, FixedText(run.yearsWord, 5));
        }
        if (ReportOptions[4] != 0 && run.marriagePlaceRecord != 0) WritePlace(c, run.marriagePlace);
      }
      break;
    case 16:
      if (run.marriagePlaceRecord != 0) WritePlace(c, run.marriagePlace);
      break;
    case 18:
      if (marriageData && run.marriageYear > 0 && !(run.agesAtDeathOnly && run.endYear == 0))
        SetPrintText(c, FixedText(run.duration + run.durationMark, 10));
      break;
    case 19:
    case 21:
      if (personData) {
        if (v.deathYear > 0 && v.deathYear < 9999) SetPrintText(c, Mid(v.deathDate, 1, 12));
        if (ReportOptions[4] != 0) WritePlace(c, v.deathPlace);
      }
      break;
    case 20:
      if (personData) WritePlace(c, v.deathPlace);
      break;
    case 22:
      // The dash is always written, so a missing year leaves its side blank: birth 1850 without a
      // death year gives "1850-".
      if (v.birthYear > 0) SetPrintText(c, ZeroPadNumber(v.birthYear, 4));
      SetPrintText(c + 4, "-");
      if (v.deathYear == 9999) SetPrintText(c + 5, " ???");
      else if (v.deathYear > 0) SetPrintText(c + 5, ZeroPadNumber(v.deathYear, 4));
      break;
    case 23: {
      LifeLineStyle style = run.style;
      style.width = w;
      LifeLineYears years;
      years.birth = v.birthYear;
      years.death = v.deathYear;
      const int16_t who = Person.ownNumber;
      // Mark 3 is the one for children's births and mark 2 the one for marriages. A mark set to
      // blank would not show on the bar, so its chain is not read at all.
      if (style.marks[3] != ' ' && w > 0) {
        WalkChain(
            FromStoredRecord(Person.firstChild), PersonCount(),
            [&](int32_t link) -> std::optional<int32_t> {
              ReadPerson(ToStoredRecord(link));
              if (StatusFlag != kTrue) return std::nullopt;
              // The children of one person are linked on the side of that parent, so the father's
              // link is followed only when this person is the child's father, and otherwise the
              // mother's.
              const int16_t next = Person.father == who ? Person.nextChildOfFather : Person.nextChildOfMother;
              Vitals child;
              FillVitals(child);
              years.children.push_back(child.birthYear);
              return FromStoredRecord(next);
            },
            "children");
        // The walk left a child in Person, while the marriage walk below and the columns still to
        // come need the person of the line.
        ReadPerson(who);
      }
      if (style.marks[2] != ' ' && w > 0) {
        WalkChain(
            FromStoredRecord(Person.firstMarriage), MiscCount(),
            [&](int32_t link) -> std::optional<int32_t> {
              ReadMiscRecord(ToStoredRecord(link));
              if (StatusFlag != kTrue) return std::nullopt;
              years.marriages.push_back(Marriage.marriageYear);
              return FromStoredRecord(NextMarriageOf(who));
            },
            "marriage");
      }
      SetPrintText(c, LifeLineBar(style, years));
      break;
    }
    case 24:
      // The generation is printed only where it changes, which makes it a heading for the entries
      // below it.
      if (kind == kMainLine && run.gen.relative != run.lastGeneration) {
        SetPrintText(c, RightAligned(IntText(run.gen.relative), w));
        run.lastGeneration = run.gen.relative;
      }
      break;
    case 25:
      // This repeats the condition under which PrintRecord raises entryNumber. If the two
      // differed, a person met again would be printed with the number of the entry before.
      if (kind == kMainLine && (!run.seen || run.gen.down == 0)) SetPrintText(c, PadNumber(run.entryNumber, w));
      break;
    default:
      break;
  }
}

int16_t Column(int i) { return static_cast<size_t>(i) < ColumnFields.size() ? ColumnFields[static_cast<size_t>(i)] : 0; }
int16_t Start(int i) { return static_cast<size_t>(i) < ColumnStarts.size() ? ColumnStarts[static_cast<size_t>(i)] : 0; }

void Wrap(const std::string& text) {
  WrapLine = text;
  WrapReportText();
}

// The running text of a full entry in free form.
void WriteFreeFormText(int kind) {
  // Each piece brings its own leading ", " and a piece without data adds nothing, so any of them
  // can be missing without leaving a stray comma. Wrap passes the pieces on one by one to the line
  // filler.
  const bool personData = kind == kMainLine || WithSpouse();
  const bool marriageData = kind == kSpouseLine || WithSpouse();
  const Vitals& v = *run.line;
  const bool dates = ReportOptions[12] != 0, places = ReportOptions[13] != 0;
  if (ReportOptions[10] != 0 && personData) {
    const size_t n = IsMale(Person.gender) ? 1 : IsFemale(Person.gender) ? 2 : 3;
    if (n < ReportGenders.size()) Wrap(", " + RTrim(Mid(ReportGenders[n], 3, 10)));
  }
  // Only age switch 1 gives the age of a person without a death year; switch 2 leaves ages to the
  // death text below.
  if (personData && v.deathYear == 0 && run.ageSwitch == 1 && !Trim(v.age).empty())
    Wrap(", " + RTrim(Word(11)) + " " + LTrim(RTrim(v.age)));
  auto part = [&](int dateLabel, int placeLabel, const std::string& date, const std::string& place) {
    const std::string d = dates ? Trim(date) : std::string();
    const std::string p = places ? RTrim(place) : std::string();
    // Without a date and a place even the label is dropped. With a place alone, both the date
    // label and the place label are still written before it.
    if (d.empty() && p.empty()) return std::string();
    std::string text = ", " + RTrim(Word(dateLabel));
    if (!d.empty()) text += " " + d;
    if (!p.empty()) text += " " + RTrim(Word(placeLabel)) + " " + p;
    return text;
  };
  if (personData) {
    const std::string birth = part(12, 13, v.birthYear > 0 ? v.birthDate : std::string(), v.birthPlace);
    if (!birth.empty()) Wrap(birth);
  }
  if (marriageData) {
    const std::string date = run.marriageYear > 0 || run.marriageMonthDay > 0
                                 ? DayMonthYearText(run.marriageMonthDay, run.marriageYear, 0)
                                 : std::string();
    std::string text = part(15, 16, date, run.marriagePlace);
    if (!text.empty()) {
      // The duration needs a marriage year to count from, so a date with only month and day is
      // printed without one.
      if (run.marriageYear > 0 && run.ageSwitch != 0 && (run.endYear != 0 || !run.agesAtDeathOnly))
        text += " " + RTrim(Word(18)) + " " + LTrim(run.duration) + std::string(1, run.durationMark) + " " + run.yearsWord;
      Wrap(RTrim(text));
    }
  }
  if (personData) {
    std::string text = part(19, 20, v.deathYear > 0 && v.deathYear < 9999 ? v.deathDate : std::string(), v.deathPlace);
    if (!text.empty()) {
      if (run.ageSwitch != 0 && !Trim(v.age).empty() && v.deathYear > 0)
        text += " " + run.atAgeWord + " " + LTrim(RTrim(v.age));
      Wrap(text);
    }
  }
}

}  // namespace

void PrintEventNotes() {
  if (ReportLabels.size() > 1) ReportLabels[1] = std::string(ReportLabels[1].size(), ' ');
  if (run.freeForm) PageState.noteIndent = 0;
  // Notes get the text width less the note indent; in free form the indent is set to 0 and they
  // use the full width.
  PrintPendingNotes(static_cast<int16_t>(PageState.textWidth - PageState.noteIndent));
}

// "HDR" restarts the event count and prints the heading; "DATA" prints the event EventCursor
// points to; other words do nothing. After "DATA", EventRec must still hold that event, because
// the caller takes the next link from it.
void PrintEventLine(const std::string& mode) {
  if (mode == "HDR") {
    run.eventNumber = 0;
    ClearPrintLine();
    SetPrintText(ContinueColumn + 3, RTrim(Word(26)));
    FlushReportLine();
    return;
  }
  if (mode != "DATA") return;
  ++run.eventNumber;
  ReadMiscRecord(EventCursor);
  if (StatusFlag != kTrue) return;
  PendingNote = EventRec.firstNote;
  const std::string code = RTrim(EventRec.code);
  std::string description = code;
  const int rows = EventTable.empty() || EventTable[0].empty() ? 0 : static_cast<unsigned char>(EventTable[0][0]);
  // The first byte of row 0 is the row count. A row holds the code in positions 1 to 8 and the
  // description from 13; a code without a row is printed as it is.
  for (int r = 1; r <= rows && static_cast<size_t>(r) < EventTable.size(); ++r)
    if (RTrim(Mid(EventTable[static_cast<size_t>(r)], 1, 8)) == code) {
      description = Mid(EventTable[static_cast<size_t>(r)], 13);
      break;
    }
  description = FixedText(RTrim(description), 30);
  const std::string date = Trim(DayMonthYearText(EventRec.monthDay, EventRec.year, 0));
  const char status = EventRec.certainty.empty() ? ' ' : EventRec.certainty[0];
  std::string place;
  if (EventRec.longPlace != 0) {
    const int16_t cursor = EventCursor;
    ReadMiscRecord(EventRec.longPlace);
    place = RTrim(LongPlace.name);
    // The long place was read through the same call as the event, so the event is read again to
    // have its fields and its next link in place.
    ReadMiscRecord(cursor);
  } else {
    place = RTrim(EventRec.place);
  }
  const std::string importance = EventRec.eventNumber != 0 ? NumberText(EventRec.eventNumber) : std::string();
  if (!run.freeForm) {
    PageState.currentColumn = static_cast<int16_t>(ContinueColumn + 5);
    PageState.indentColumn = static_cast<int16_t>(PageState.currentColumn + 7);
    const int c = PageState.currentColumn;
    SetPrintText(c, RTrim(Word(27)));
    const int s = c + static_cast<int>(RTrim(Word(27)).size());
    SetPrintText(s + 1, description);
    SetPrintText(s + 25, RTrim(Word(28)));
    const int t = s + 25 + static_cast<int>(RTrim(Word(28)).size());
    SetPrintText(t + 1, FixedText(date, 12));
    int b = t + 12;
    if (status != ' ') {
      SetPrintText(b, std::string("(") + status + ")");
      b += 5;
    }
    if (!place.empty()) {
      SetPrintText(b, RTrim(Word(29)));
      SetPrintText(b + static_cast<int>(RTrim(Word(29)).size()) + 1, place);
    }
  } else {
    PageState.currentColumn = static_cast<int16_t>(ContinueColumn + 5);
    PageState.indentColumn = static_cast<int16_t>(PageState.currentColumn + 5);
    // The running number is zero-filled to two digits, so the third event begins "03:" and the
    // descriptions line up.
    std::string text = ZeroPadNumber(run.eventNumber, 2) + ":" + std::string(2, ' ') + RTrim(description);
    auto piece = [&](const std::string& add) { text = RTrim(text) + " " + add; };
    if (!date.empty()) piece(RTrim(Word(28)) + " " + date + (status != ' ' ? std::string(" (") + status + ")" : ""));
    if (!place.empty()) piece(RTrim(Word(29)) + " " + place);
    if (!importance.empty()) piece(RTrim(Word(30)) + importance);
    ClearPrintLine();
    Wrap(text);
  }
  if (PendingNote != 0 && DetailLayout.eventNotes) PrintEventNotes();
  else FlushReportLine();
}

namespace {

// Prints the entry of the line (kind 1 the main line, 3 a spouse line).
void PrintEntry(int kind) {
  const int left = DetailLayout.leftCount;
  PageState.indentColumn = Start(left + 1);
  if (PageState.currentColumn == 0) PageState.currentColumn = Start(1);
  // The columns left of the name are printed for everyone, even a person met again. Only what
  // follows depends on the format and on whether the entry is full.
  for (int i = 1; i <= left; ++i)
    if (Column(i) > 0 && Start(i) > 0) {
      PageState.currentColumn = Start(i);
      WriteColumn(Column(i), Start(i), kind);
    }
  // With relationships on, a descendant or spouse met again keeps the full entry, because the
  // relationship column then carries the ">page line" pointer. Otherwise the entry stops after the
  // name and refers to the earlier one.
  const bool full = !run.seen || (run.relationships && (run.gen.down > 0 || WithSpouse()));
  if (full && !run.freeForm) {
    for (int i = left + 1; i <= DetailLayout.columnCount; ++i)
      if (Column(i) > 0 && Start(i) > 0) {
        PageState.currentColumn = Start(i);
        WriteColumn(Column(i), Start(i), kind);
      }
  } else {
    PageState.currentColumn = Start(left + 1);
    WriteColumn(5, Start(left + 1), kind);
    if (full) {
      WriteFreeFormText(kind);
    } else {
      const int16_t p = kind == kSpouseLine ? run.spouse : run.person;
      // The page and the line are printed whole, whatever their size.
      const std::string text = "(" + run.seePriorWord + " " + IntText(static_cast<int16_t>(std::abs(PrintedPage[static_cast<size_t>(p)]))) +
                               " " + run.lineWord + " " + IntText(PrintedLine[static_cast<size_t>(p)]) + ")";
      if (run.freeForm) {
        PageState.currentColumn = static_cast<int16_t>(ThreeBlanksFrom(PrintLine, PageState.currentColumn) + 1);
        Wrap(text);
      } else {
        // The reference goes into the first column in use after the name's, so it lines up with
        // the data of full entries.
        int next = 0;
        for (int i = left + 2; i <= DetailLayout.columnCount && next == 0; ++i)
          if (Column(i) > 0 && Start(i) > 0) next = Start(i);
        if (next > 0) SetPrintText(next, text);
      }
    }
  }
  if (!run.freeForm) {
    FlushReportLine();
    if (ReportOptions[4] != 0 || run.idsOnSecondLine) {
      // FlushReportLine takes its text from PrintLine, so the second line is swapped in to be
      // printed. It is then refilled with blanks at full length, since PutSecond cannot lengthen
      // it.
      PrintLine.swap(run.secondLine);
      FlushReportLine();
      ClearPrintLine();
      run.secondLine.assign(PrintLine.size(), ' ');
    }
  }
  // Notes are printed with the first entry of a person only. They must come before the events,
  // because every event line puts its own note into PendingNote. A spouse line gives the marriage
  // note first, the main line the person's.
  if (ReportOptions[15] != 0 && !run.seen && !run.repeat) {
    PageState.rightLimit = static_cast<int16_t>(PageState.textWidth - PageState.noteIndent);
    int16_t printed = 0;
    if (kind == kSpouseLine) {
      if (run.marriageNote != 0) PrintNoteText(run.marriageNote, printed);
      if (PendingNote != 0) PrintNoteText(PendingNote, printed);
    } else {
      if (PendingNote != 0) PrintNoteText(PendingNote, printed);
      if (run.marriageNote != 0) PrintNoteText(run.marriageNote, printed);
    }
  }
  FlushReportLine();
  if (DetailLayout.events && EventCursor != 0) {
    PrintEventLine("HDR");
    WalkChain(
        FromStoredRecord(EventCursor), MiscCount(),
        [](int32_t link) -> std::optional<int32_t> {
          EventCursor = ToStoredRecord(link);
          PrintEventLine("DATA");
          if (Escaped() || StatusFlag != kTrue) return std::nullopt;
          return FromStoredRecord(EventRec.next);
        },
        "event");
    // Ends the event list for this person; otherwise the spouse lines that follow would print the
    // same events again.
    EventCursor = 0;
  }
}

// Keeps where an entry was printed, for later references. A page of 0 means not printed, so
// linePage must have been set by the printing before this is called; a sign of -1 marks a spouse
// line.
void RememberPrint(int16_t p, int sign) {
  if (p <= 0 || static_cast<size_t>(p) >= PrintedPage.size()) return;
  PrintedPage[static_cast<size_t>(p)] = static_cast<int16_t>(sign * PageState.linePage);
  PrintedLine[static_cast<size_t>(p)] = static_cast<int16_t>(RoundHalfEven(PageState.linePosition));
}

// Prints the entry of the work record just read, then the spouse lines. Person must already hold
// the record's person, since it is not read here. The order matters: place in the line of
// ancestors, cross reference, vitals, marriage, relationship, and only then the printing.
void PrintRecord(bool first) {
  run.repeat = !first && WorkRec.person < 0;
  run.person = static_cast<int16_t>(std::abs(WorkRec.person));
  const int16_t p = run.person;
  if (static_cast<size_t>(p) >= PrintedPage.size()) {
    PrintedPage.resize(static_cast<size_t>(p) + 1, 0);
    PrintedLine.resize(static_cast<size_t>(p) + 1, 0);
  }
  run.seen = Printed(p);
  run.gen = CurrentGenerations();
  // A person met again is counted only at generation 0 down. After entries 1 and 2, a repeated
  // descendant leaves the count at 2 and prints no number.
  if (!run.seen || run.gen.down == 0) ++run.entryNumber;
  const bool ancestorRecord = run.result == 1 || run.result == 2;
  if (ancestorRecord) {
    // The ancestor before this one is kept before it is overwritten; LoadMarriage needs both to
    // find a mother's husband.
    run.previousLineage = run.lineage;
    run.previousAncestor = run.ancestor;
    run.lineage = WorkAncestorRec.ahnentafel;
    run.ancestor = static_cast<int16_t>(std::abs(WorkAncestorRec.person));
    run.linkCode = static_cast<int16_t>(WorkAncestorRec.flags & 3);
  }
  // A blank line goes between entries but never at the top of a page. Ancestor records get one
  // whenever descendants are also in the report, even with the blank-line option off.
  if (PageState.linesOnPage > 0 &&
      ((ancestorRecord && (DescendantGenerations > 0 || run.blankLines)) || (!ancestorRecord && run.blankLines)))
    WriteReportLine();
  // Bit 1 or bit 4 counts as adoption: code 4 gives true, code 2 false.
  run.adoption = (WorkRec.linkCode & 5) != 0;
  PageState.linePage = 0;
  PageState.linePosition = 0;
  PageState.pendingPerson = p;
  PageState.pendingKind = kMainLine;
  RefEntryBuffer.up = static_cast<uint8_t>(run.gen.up);
  RefEntryBuffer.down = static_cast<uint8_t>(run.gen.down);
  AddCrossReference();

  // Note and event links are taken now, since LoadMarriage may read the spouse into Person.
  PendingNote = Person.firstNote;
  EventCursor = Person.firstEvent;
  FillVitals(run.own);
  // The writers read vitals only through this pointer. The spouse loop turns it to spouseVitals
  // and sets it back when it ends.
  run.line = &run.own;
  ClearMarriage();
  if (ReportOptions[14] != 0) {
    CurrentMarriage = Person.firstMarriage;
    // One marriage is loaded into the main line, or the chain is prepared for spouse lines. A
    // report of ancestors alone takes the first way whatever the marriage option, as the couple's
    // marriage is shown with the mother.
    if (CurrentMarriage != 0 && (run.sameLine || DescendantGenerations == 0)) LoadMarriage(false);
    else if (run.spouseLines) StartMarriageChain();
  }
  if (run.relationships) {
    if (run.gen.down > 0 && run.seen) {
      run.relationship = PointerTo(p);
    } else {
      run.relationship = RelationshipName("M", Person.gender, static_cast<int16_t>(-run.gen.up), run.gen.relative, ReportRelations);
      if (run.adoptionMark && run.adoption) run.relationship = "*" + run.relationship;
    }
  }
  PrintEntry(kMainLine);
  if (Escaped()) return;
  RememberPrint(p, 1);

  // A repeated descendant gets no spouse lines, as they were printed at the first entry.
  if (run.spouseLines && DescendantGenerations > 0 && !(run.repeat && run.gen.down > 0)) {
    PageState.pendingKind = kSpouseLine;
    int32_t lines = 0;
    while (CurrentMarriage != 0 && !Escaped()) {
      // Marriages are misc records, so a sound chain cannot hold more of them than MiscCount. The
      // loop does not run through WalkChain and needs this bound of its own to end on a circular
      // chain.
      if (++lines > MiscCount()) {
        ReportDamagedChain("marriage");
        break;
      }
      // Both flags still describe the main person. They are cleared before LoadMarriage, which
      // sets seen again when the spouse was already printed; an unknown spouse keeps false and
      // gets a full line.
      run.repeat = run.seen = false;
      PageState.linePage = 0;
      PageState.linePosition = 0;
      ClearMarriage();
      LoadMarriage(true);
      PageState.pendingPerson = run.spouse;
      PageState.pendingKind = kSpouseLine;
      AddCrossReference();
      run.line = &run.spouseVitals;
      const bool before = Printed(run.spouse);
      PrintEntry(kSpouseLine);
      // The sign is negative only when this line is the spouse's first appearance. The page test
      // keeps an earlier place from being overwritten by 0 when nothing was printed.
      if (PageState.linePage > 0 && run.spouse > 0) RememberPrint(run.spouse, before ? 1 : -1);
      if (Escaped()) CurrentMarriage = 0;
      run.spouseVitals.deathDate = std::string(12, ' ');
      // The next round looks up links and partners for the main person, so Person must leave the
      // spouse.
      ReadPerson(p);
    }
    run.line = &run.own;
  }
  FlushReportLine();
}

}  // namespace

// Asks the questions, lays out the columns, opens the output and then prints the work file once
// per pass. Once BeginRelationshipRun has succeeded, every way out goes through
// CloseRelationshipRun, also after Esc or a failed layout.
void RelationshipDetailReport(int16_t kind) {
  const std::string code = kind == 1 ? "ARPT" : kind == 2 ? "DRPT" : "RRPT";
  if (!BeginRelationshipRun(code, kind)) return;
  run = DetailRun{};

  // The questions.
  bool generationOrder = true;
  std::string answer;
  ReportOptions[5] = 0;
  if (DescendantGenerations > 0) {
    if (!Ask("RELRM011", answer)) return CloseRelationshipRun();
    generationOrder = answer == "1";
    // Indentation is offered only in family order, where descendants stand below their parents;
    // any answer but "2" turns it on.
    if (!generationOrder) {
      if (!Ask("RELRM012", answer)) return CloseRelationshipRun();
      run.indented = answer != "2";
    }
  }
  if (!Ask("RELRM013", answer)) return CloseRelationshipRun();
  run.freeForm = answer == "2";
  run.lifeLine = answer == "3";
  if (run.lifeLine) {
    for (;;) {
      GetTLYears(TimelineStart, TimelineEnd);
      if (AnswerKey == kKeyEsc) return CloseRelationshipRun();
      // The life line needs a span of at least one year: 1800 to 1800 is refused with a sound and
      // asked again, 1800 to 1801 is taken.
      if (TimelineEnd > TimelineStart) break;
      SoundHook(0);
    }
  }
  // The answers are copied to ReportOptions because run is private to this source, and
  // LayoutDetailColumns takes no arguments.
  ReportOptions[2] = run.freeForm ? kTrue : kFalse;
  ReportOptions[3] = run.lifeLine ? kTrue : kFalse;
  ReportOptions[5] = run.indented ? kTrue : kFalse;

  LayoutDetailColumns();
  if (StatusFlag != kTrue) return CloseRelationshipRun();
  run.ageSwitch = ReportOptions[11];
  run.agesAtDeathOnly = run.ageSwitch == 2;
  // Bit 2 has to be read before the next line reduces the option to true or false. Value 3 turns
  // the second-line numbers on and becomes kTrue; value 1 also becomes kTrue but leaves them off.
  run.idsOnSecondLine = (ReportOptions[7] & 2) != 0;
  ReportOptions[7] = ReportOptions[7] > 0 ? kTrue : kFalse;

  OpenReportOutput();
  if (StatusFlag != kTrue) {
    CloseReportOutput();
    return CloseRelationshipRun();
  }
  ClearPrintLine();
  run.secondLine.assign(PrintLine.size(), ' ');
  // Only the two low bits change, to 1 for generation order or 2 for family order: options 13
  // becomes 12 + 2 = 14 in family order.
  WorkHeader.options = static_cast<uint8_t>((WorkHeader.options & ~3) + (generationOrder ? 1 : 2));
  BuildDetailHeading();
  run.spouseWord = RTrim(NamedText("SPOUSE"));
  run.yearsWord = RTrim(NamedText("YEARS"));
  run.atAgeWord = RTrim(NamedText("ATAGE"));
  run.unknownWord = RTrim(NamedText("UNKNOWN"));
  run.seePriorWord = RTrim(NamedText("SEEPRIOR"));
  run.lineWord = RTrim(NamedText("LINE"));

  run.sameLine = ReportOptions[14] == 1;
  run.spouseLines = ReportOptions[14] == 2;
  // Reversal has no effect without spouse lines, since only they go through more than one
  // marriage.
  ReverseSpouses = run.spouseLines && GetReportOption("SP12") == 1 ? kTrue : kFalse;
  run.adoptionMark = GetReportOption("EXAD") == 1;
  run.relationships = ReportOptions[8] != 0;
  run.blankLines = ReportOptions[18] != 0;
  if (run.freeForm) PageState.noteIndent = 0;
  run.placeWidth = Width(13);
  if (run.lifeLine) {
    // The option holds a character code. Zero, a negative value or one above 255 falls back to the
    // built-in mark, while 32, a blank, is accepted and switches that mark off.
    auto character = [](const char* key, char fallback) {
      const int16_t v = GetReportOption(key);
      return v > 0 && v < 256 ? static_cast<char>(v) : fallback;
    };
    run.style.firstYear = TimelineStart;
    run.style.lastYear = TimelineEnd;
    // The order is fixed, because WriteColumn tests position 2 for marriages and position 3 for
    // children; position 0 is the "<".
    run.style.marks = std::string("<") + character("TLBD", 'B') + character("TLMD", 'M') + character("TLBC", 'C') +
                      character("TLDD", 'D') + ">";
    run.style.blank = character("TLBL", ' ');
    run.style.life = character("TLLL", '-');
  }

  do {
    ShowMessage("XXXXM015");
    // Every pass starts with no one printed; places kept from the pass before would turn all
    // entries into references. One element more than the person count lets the person number serve
    // as the index.
    PrintedPage.assign(static_cast<size_t>(PersonCount()) + 1, 0);
    PrintedLine.assign(static_cast<size_t>(PersonCount()) + 1, 0);
    AnswerKey = 0;
    run.lastGeneration = -1;
    run.repeat = false;
    run.entryNumber = 0;
    run.spouse = 0;
    run.lineage = run.previousLineage = 0;
    run.ancestor = run.previousAncestor = 0;
    ReadRelationshipWorkRecord("BASE", run.result, run.position);
    // Only a base record starts the pass; any other result goes straight to the closing steps.
    if (run.result == 1) {
      bool first = true;
      do {
        PrintRecord(first);
        first = false;
        // Esc is tested before the next read, so a cancelled entry is not followed by another
        // record.
        if (Escaped()) break;
        ReadRelationshipWorkRecord("NEXT", run.result, run.position);
      } while (WalkGoesOn(run.result));
    }
    // A damaged work file (its message shown) ends the run without ending the report.
    CloseMessageWindow();
    if (run.result == 9) AbandonReportOutput();
    else EndReport();
  } while (OutputDevice.anotherPass != 0 && AnswerKey != kKeyEsc);
  CloseFamilyFiles();
  PrintedPage.clear();
  PrintedLine.clear();
  CloseRelationshipRun();
}

}  // namespace zodada
