// One entry of the register: running text, wrapped to the line width, that begins with the
// entry's number and hangs its further lines under the first word after it. The person part
// (number, name, birth and death, parents, notes, events) comes first; full entries go on with
// the marriages and their spouses, the children list, the addresses newest first and the other
// records. Labels carry their own leading punctuation; a label's value follows after one blank.
#include <algorithm>
#include <cstdlib>

#include "common/binary_fields.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "core/chain_links.h"
#include "core/chain_walk.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "reporting/page_layer.h"
#include "reporting/report_columns.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "reports/register_report.h"
#include "reports/sheet_helpers.h"
#include "core/relationship_work_file.h"
#include "core/selection.h"

namespace zodada {

namespace {

// Reference kinds of the pieces of an entry.
enum RefKind : int16_t {
  kRefEntry = 2, kRefSpouse = 3, kRefChild = 4, kRefFather = 5, kRefMother = 6,
  kRefSpouseFather = 7, kRefSpouseMother = 8, kRefChildSpouse = 9
};

// Holds copies of a person's texts, because each later ReadPerson replaces the shared Person. An
// empty string means there is nothing to print.
struct PersonBlock {
  int16_t number = 0, otherParent = 0, children = 0;
  std::string name, birthDate, birthPlace, deathDate, deathPlace;
};

struct ParentBlock {
  int16_t number = 0;
  std::string name, birthDate, deathDate, age;
  bool kept = false;  // filled from parent `number` in this run
};

struct MarriageBlock {
  std::string date, place, endDate, endPlace;
  int16_t spouse = 0;
  std::string spouseName;
};

struct EntryState {
  int16_t person = 0;
  int16_t eventCount = 0;
  AddressList addresses;
  int16_t firstChild = 0, firstMedical = 0, firstEducation = 0, firstWork = 0, firstMilitary = 0;
};
EntryState entry;

// The blocks of an entry, kept from entry to entry so that their texts reuse their storage.
struct EntryBlocks {
  PersonBlock own, spouse, child;
  ParentBlock father, mother;
  MarriageBlock marriage, childMarriage;
};
EntryBlocks blocks;

// Esc is latched in AnswerKey: once found, later calls answer true without asking the user layer
// again, as long as AnswerKey is left alone, so each caller can unwind in turn.
bool Escaped() {
  if (AnswerKey != kKeyEsc && User().EscPressed()) AnswerKey = kKeyEsc;
  return AnswerKey == kKeyEsc;
}

const std::string& W(int label) {
  static const std::string none;
  return label >= 0 && static_cast<size_t>(label) < ReportLabels.size() ? ReportLabels[static_cast<size_t>(label)] : none;
}

char S(int position) { return PrintSwitch(position); }

// Gives 0 for an unmarked person as well as for a number outside the table. A mark can be
// negative, so the callers that print it take the absolute value.
int16_t MarkOf(int16_t p) {
  return p > 0 && static_cast<size_t>(p) < SelectionMarks.size() ? SelectionMarks[static_cast<size_t>(p)] : 0;
}

PackedPlace PlaceOf(int16_t p) {
  return DecodePacked(p > 0 && static_cast<size_t>(p) < PackedGenerations.size() ? PackedGenerations[static_cast<size_t>(p)] : 0);
}

// The pieces of an entry's running text are put together in WrapLine, the wrap's own input.
std::string& NewText() {
  // Each call returns the same string, emptied. An older reference stays valid but sees the new
  // text, so a piece must be wrapped before the next one is begun.
  WrapLine.clear();
  return WrapLine;
}

template <class... Pieces>
void Add(std::string& text, const Pieces&... pieces) {
  (text.append(pieces), ...);
}

// Wraps the text in WrapLine onto the lines; `person` (when not 0) is the person it tells of.
void WrapText(int16_t person = 0, int16_t kind = 0) {
  if (person > 0) {
    PageState.pendingPerson = person;
    PageState.pendingKind = kind;
  }
  WrapReportText();
}

void SetColumns(int column) {
  PageState.currentColumn = static_cast<int16_t>(column);
  PageState.indentColumn = static_cast<int16_t>(column);
}

void AddIdText(std::string& text, int16_t number) {
  if (RegisterOptions.prid) Add(text, " (", W(2), IntText(number), ")");
}

// The Ahnentafel number of a person's work record, between "[" and "]".
std::string AhnentafelOf(int16_t p) {
  if (p <= 0 || static_cast<size_t>(p) >= WorkPositions.size()) return std::string();
  int16_t result = 0;
  int32_t position = WorkPositions[static_cast<size_t>(p)];
  ReadRelationshipWorkRecord("RELREC", result, position);
  return "[" + LTrim(DoubleText(WorkAncestorRec.ahnentafel)) + "]";
}

// The birth and death texts of the person just read, in buffers kept from call to call: the
// dates 12 characters wide, the places `placeWidth` (0 leaves them out); no age.
struct VitalTexts {
  std::string birthDate, birthPlace, deathDate, deathPlace, age;
};
const VitalTexts& ReadVitalTexts(size_t placeWidth) {
  // The one static buffer is refilled by each call, so callers copy the trimmed texts out before
  // calling again.
  static VitalTexts v;
  v.birthDate.assign(12, ' ');
  v.birthPlace.assign(placeWidth, ' ');
  v.deathDate.assign(12, ' ');
  v.deathPlace.assign(placeWidth, ' ');
  VitalEventsText(v.birthDate, v.birthPlace, v.deathDate, v.deathPlace, v.age);
  return v;
}

// The block of the person just read but its name.
void FillVitals(PersonBlock& b) {
  b.number = Person.ownNumber;
  b.otherParent = b.children = 0;
  const VitalTexts& v = ReadVitalTexts(41);
  b.birthDate.assign(TrimView(v.birthDate));
  b.birthPlace.assign(TrimView(v.birthPlace));
  b.deathDate.assign(TrimView(v.deathDate));
  b.deathPlace.assign(TrimView(v.deathPlace));
}

void FillPerson(PersonBlock& b) {
  const std::string name = PersonNameText(0);
  FillVitals(b);
  b.name.assign(RTrimView(name));
}

// A person block with a name only.
void NameOnly(PersonBlock& b, std::string_view name) {
  // Each field is reset, otherwise an unknown spouse would show the dates and places of the spouse
  // printed before.
  b.number = b.otherParent = b.children = 0;
  b.name.assign(name);
  b.birthDate.clear();
  b.birthPlace.clear();
  b.deathDate.clear();
  b.deathPlace.clear();
}

// A block filled in this run is kept while the same parent comes again (the entries of brothers
// and sisters follow each other): the parent is not read again.
void FillParent(int16_t parent, ParentBlock& b) {
  if (b.kept && b.number == parent) return;
  // The flag goes down before the read and up again at the very end, so a failed read leaves an
  // empty block that is tried afresh next time.
  b.kept = false;
  b.number = parent;
  b.name.clear();
  b.birthDate.clear();
  b.deathDate.clear();
  b.age.clear();
  ReadPerson(parent);
  if (StatusFlag != kTrue) return;
  b.name.assign(RTrimView(PersonNameText(0)));
  const VitalTexts& v = ReadVitalTexts(0);
  b.birthDate.assign(TrimView(v.birthDate));
  b.deathDate.assign(TrimView(v.deathDate));
  // The age at death (in the 3 columns of the vital texts), from the dates the events may have
  // given.
  if (Person.deathYear >= 1 && Person.deathYear <= 9998 && Person.birthYear > 0) {
    const std::string age = AgeText(Person.birthMonthDay, Person.birthYear, Person.deathMonthDay, Person.deathYear);
    b.age.assign(TrimView(std::string_view(age).substr(0, 3)));
  }
  b.kept = true;
}

// Label 9 or 11 introduces the place even when the date is missing: a birth with a place alone
// gives label 8, label 9, a blank and the place.
void AddVitalText(std::string& t, const PersonBlock& b) {
  if (!b.birthDate.empty() || !b.birthPlace.empty()) {
    Add(t, W(8));
    if (!b.birthDate.empty()) Add(t, " ", b.birthDate);
    if (!b.birthPlace.empty()) Add(t, W(9), " ", b.birthPlace);
  }
  if (!b.deathDate.empty() || !b.deathPlace.empty()) {
    Add(t, W(10));
    if (!b.deathDate.empty()) Add(t, " ", b.deathDate);
    if (!b.deathPlace.empty()) Add(t, W(11), " ", b.deathPlace);
  }
}

// The text of a parent under label 6 (father) or 7 (mother), wrapped.
void WrapParent(int label, const ParentBlock& b, int16_t kind) {
  std::string& t = NewText();
  Add(t, W(label));
  AddIdText(t, b.number);
  Add(t, " ", b.name);
  if (!b.birthDate.empty()) Add(t, W(8), " ", b.birthDate);
  if (!b.deathDate.empty() && b.deathDate.compare(0, 3, "999") != 0) Add(t, W(10), " ", b.deathDate);
  if (!b.age.empty()) Add(t, W(12), " ", b.age);
  WrapText(b.number, kind);
}

// The parents of the person just read, each on the same running line.
void WriteParents(int16_t father, int16_t mother, int16_t fatherKind, int16_t motherKind) {
  // A spouse's parents go into the same two blocks as the entry's own and displace them, so a
  // following sibling's entry then reads its parents again.
  if (father > 0) {
    FillParent(father, blocks.father);
    WrapParent(6, blocks.father, fatherKind);
  }
  if (Escaped()) return;
  if (mother > 0) {
    FillParent(mother, blocks.mother);
    WrapParent(7, blocks.mother, motherKind);
  }
}

// The marriage just read (Marriage) as seen from `self`.
void FillMarriage(MarriageBlock& m, int16_t self) {
  static std::string place, end;
  m.date = DayMonthYearText(Marriage.marriageMonthDay, Marriage.marriageYear, 0);
  m.endDate = DayMonthYearText(Marriage.endMonthDay, Marriage.endYear, 0);
  // With partners 12 and 40, self 12 gives 40 and self 40 gives 12. An absent partner comes out as
  // 0, which callers treat as unknown.
  m.spouse = Marriage.partner1 == self ? Marriage.partner2 : Marriage.partner1;
  m.place.clear();
  m.endPlace.clear();
  m.spouseName.clear();
  if (Marriage.placeNames != 0) {
    ReadPlaceNames(Marriage.placeNames, 3, place, end);
    m.place.assign(TrimView(place));
    m.endPlace.assign(TrimView(end));
  }
}

void UnknownName(std::string& name) {
  name.assign("(");
  Add(name, UnknownText, ")");
}

void PrintMarriages() {
  PersonBlock& spouse = blocks.spouse;
  MarriageBlock& m = blocks.marriage;
  int32_t guard = 0;
  while (RegisterMarriageCursor != 0) {
    // A sound chain cannot have more links than there are records. With 500 records the 501st step
    // shows a loop and ends the walk with a report.
    if (++guard > MiscCount()) {
      ReportDamagedChain("marriage");
      return;
    }
    ReadMiscRecord(RegisterMarriageCursor);
    if (StatusFlag != kTrue) return;
    // The cursor is moved on right after the read; the copy then restores Marriage for
    // FillMarriage, whatever the step to the next marriage has read.
    const MarriageRecord record = Marriage;
    NextMarriage();
    Marriage = record;
    PendingNote = record.firstNote;
    if (record.firstAddress > 0) entry.addresses.Append(record.firstAddress);
    FillMarriage(m, entry.person);
    int16_t father = 0, mother = 0;
    if (m.spouse == 0) {
      PendingNote2 = 0;
      NameOnly(spouse, "");
      UnknownName(spouse.name);
    } else {
      ReadPerson(m.spouse);
      if (StatusFlag != kTrue) return;
      PendingNote2 = Person.firstNote;
      father = Person.father;
      mother = Person.mother;
      FillPerson(spouse);
    }
    WriteReportLine();
    SetColumns(ContinueColumn);
    std::string& t = NewText();
    Add(t, W(14));
    if (!m.date.empty()) Add(t, " ", m.date);
    if (!m.place.empty()) Add(t, W(15), " ", m.place);
    if (!m.endDate.empty()) Add(t, W(16), " ", m.endDate);
    if (!m.endPlace.empty()) Add(t, W(17), " ", m.endPlace);
    Add(t, W(13));
    if (m.spouse != 0) {
      if (MarkOf(m.spouse) != 0 && PlaceOf(m.spouse).down == 0) Add(t, " ", AhnentafelOf(m.spouse));
      AddIdText(t, m.spouse);
    }
    Add(t, " ", spouse.name);
    AddVitalText(t, spouse);
    WrapText(m.spouse, kRefSpouse);
    if (m.spouse != 0) WriteParents(father, mother, kRefSpouseFather, kRefSpouseMother);
    // Switch 4 chooses the notes: '2' prints none, '4' prints the marriage's and the spouse's, and
    // other values drop the spouse's and keep the marriage's.
    if (S(4) != '2') {
      if (S(4) != '4') PendingNote2 = 0;
      PrintPendingNotes(PageState.textWidth);
    }
    PendingNote = PendingNote2 = 0;
    if (Escaped()) return;
  }
}

// The number of children of the person just read, each along the links of its own side.
int16_t ChildCount(int16_t parent) {
  // The walk starts at Person.firstChild, so the parent must be the one in Person. It reads each
  // child into Person, so callers must first copy what they still need.
  int16_t count = 0;
  WalkChain(
      FromStoredRecord(Person.firstChild), PersonCount(),
      [&](int32_t link) -> std::optional<int32_t> {
        ReadPerson(ToStoredRecord(link));
        if (StatusFlag != kTrue) return std::nullopt;
        ++count;
        // A child is linked into two chains; the father's link is followed when the parent is its
        // father, otherwise the mother's.
        return FromStoredRecord(Person.father == parent ? Person.nextChildOfFather : Person.nextChildOfMother);
      },
      "child");
  return count;
}

// The Roman numeral of a child and, after it, the mark of its link; the child's text column.
int PlaceChildNumber(int c, int16_t child, int16_t counter, int16_t ownCode) {
  int w = 4;
  const int16_t mark = MarkOf(child);
  if (!AncestorPass) {
    if (RegisterOptions.ngsa && mark > 0) SetPrintText(c - 1, "+");
    if (mark != 0) {
      const std::string number = IntText(static_cast<int16_t>(std::abs(mark))) + ".";
      SetPrintText(c, number);
      // Columns count from 1, string positions from 0. The number ends at the first two blanks:
      // "12345." takes 6 columns, while "7." still counts as 4.
      const size_t blanks = PrintLine.find("  ", static_cast<size_t>(c - 1));
      w = std::max(4, static_cast<int>(blanks == std::string::npos ? number.size() : blanks - static_cast<size_t>(c - 1)));
    }
  }
  const std::string numeral = LTrim(RomanNumeral(counter));
  // At c 5 with w 4, outside the ancestor pass, a numeral of three letters ends at column 15 and
  // starts at 13; the link mark takes 16 and the text begins at 17.
  const int end = ChildNumeralEnd(c, w, static_cast<int>(numeral.size()), AncestorPass);
  SetPrintText(end - static_cast<int>(numeral.size()) + 1, numeral);
  if (ownCode > 0) SetPrintText(end + 1, LinkCodeMark(ownCode, false).empty() ? " " : LinkCodeMark(ownCode, false));
  return end + 2;
}

// Walks the children of entry.person, printing each with its numeral, vital texts, first marriage
// and notes. What is needed from Person is copied early, because counting the child's own children
// and reading the spouse replace it.
void PrintChildren() {
  WriteReportLine();
  if (Escaped()) return;
  SetPrintText(ContinueColumn, W(21));
  FlushReportLine();
  int16_t counter = 0;
  const int16_t self = entry.person;
  PersonBlock& b = blocks.child;
  MarriageBlock& m = blocks.childMarriage;
  WalkChain(
      FromStoredRecord(entry.firstChild), PersonCount(),
      [&](int32_t link) -> std::optional<int32_t> {
        const int16_t child = ToStoredRecord(link);
        ReadPerson(child);
        if (StatusFlag != kTrue) return std::nullopt;
        PendingNote = Person.firstNote;
        // The side on which the entry's person stands decides which next link, other parent and
        // link code apply; anyone who is not the mother is taken as the father.
        const bool viaMother = Person.mother == self;
        const int16_t next = viaMother ? Person.nextChildOfMother : Person.nextChildOfFather;
        const int16_t other = viaMother ? Person.father : Person.mother;
        // The low two bits belong to the father's link, the next two to the mother's: a certainty
        // of 9 gives father 1 and mother 2.
        const int16_t motherCode = static_cast<int16_t>((Person.certainty >> 2) & 3), fatherCode = static_cast<int16_t>(Person.certainty & 3);
        const int16_t ownCode = viaMother ? motherCode : fatherCode, otherCode = viaMother ? fatherCode : motherCode;
        FillPerson(b);
        b.otherParent = other;
        const int16_t firstMarriage = Person.firstMarriage;
        b.children = ChildCount(child);
        // An empty name means no marriage is printed. The other fields of the reused block may
        // still hold an earlier child's marriage, so the name is tested before they are used.
        m.spouseName.clear();
        if (firstMarriage != 0) {
          ReadMiscRecord(firstMarriage);
          if (StatusFlag == kTrue) {
            FillMarriage(m, child);
            if (m.spouse == 0) {
              UnknownName(m.spouseName);
            } else {
              ReadPerson(m.spouse);
              if (StatusFlag == kTrue) m.spouseName.assign(RTrimView(PersonNameText(0)));
            }
          }
        }
        ++counter;
        const int column = PlaceChildNumber(ContinueColumn, child, counter, ownCode);
        SetColumns(column);
        std::string& t = NewText();
        if (RegisterOptions.plin && MarkOf(child) != 0 && PlaceOf(child).down == 0) Add(t, AhnentafelOf(child), " ");
        if (RegisterOptions.prid) Add(t, "(", W(2), IntText(child), W(3), IntText(other), LinkCodeMark(otherCode, false), ") ");
        Add(t, b.name);
        AddVitalText(t, b);
        if (b.children > 0) Add(t, ", ", IntText(b.children), " ", b.children == 1 ? W(67) : W(23));
        WrapText(child, kRefChild);
        if (!m.spouseName.empty()) {
          std::string& s = NewText();
          Add(s, W(25));
          if (m.spouse != 0) AddIdText(s, m.spouse);
          Add(s, " ", m.spouseName);
          if (!m.date.empty()) {
            Add(s, W(30), " ", m.date);
            if (!m.place.empty()) Add(s, W(15), " ", m.place);
          }
          WrapText(m.spouse, kRefChildSpouse);
        }
        if (S(12) != '2') PrintPendingNotes(PageState.textWidth);
        PendingNote = 0;
        FlushReportLine();
        if (Escaped()) return std::nullopt;
        return FromStoredRecord(next);
      },
      "child");
}

std::string Telephone() {
  if (AddressFormat != 0) {
    const std::string t = Trim(AddressLong.telephone);
    // Only the beginning is compared, so an all-zero number followed by other text also counts as
    // none.
    if (t.empty() || t.compare(0, 13, "(000)000-0000") == 0 || t.compare(0, 12, "000-000-0000") == 0) return std::string();
    return t;
  }
  const ShortAddress& a = AddressShort;
  if (a.areaCode == 0 && a.exchange == 0 && a.number == 0) return std::string();
  return ZeroPadNumber(a.areaCode, 3) + "-" + ZeroPadNumber(a.exchange, 3) + "-" + ZeroPadNumber(a.number, 4);
}

// Starts by writing out the line in hand, which may be the caller's heading. Esc and a failed read
// both simply return, so callers must look at Escaped, and on a chain at StatusFlag, afterwards.
void PrintOneAddress(int16_t address) {
  WriteReportLine();
  if (Escaped()) return;
  PendingNote = 0;
  ReadAddress(address);
  if (StatusFlag != kTrue) return;
  PendingNote = AddressIndex.firstNote;
  const bool longForm = AddressFormat != 0;
  const std::string from = DayMonthYearText(AddressIndex.fromMonthDay, AddressIndex.fromYear, 0);
  const std::string to = DayMonthYearText(AddressIndex.toMonthDay, AddressIndex.toYear, 0);
  const std::string phone = Telephone();
  // The views point into the shared address records, so no other address may be read until both
  // text pieces are wrapped.
  const std::string_view line1 = TrimView(longForm ? AddressLong.line1 : AddressShort.line1);
  const std::string_view line2 = TrimView(longForm ? AddressLong.line2 : AddressShort.line2);
  const std::string_view city = TrimView(longForm ? AddressLong.city : AddressShort.city);
  const std::string_view state = TrimView(longForm ? AddressLong.state : AddressShort.state);
  const std::string_view postal = TrimView(longForm ? AddressLong.postalCode : AddressShort.zip);
  const std::string_view country = longForm ? TrimView(AddressLong.country) : std::string_view();
  SetColumns(ContinueColumn + 2);
  std::string& t = NewText();
  if (!from.empty()) Add(t, W(32), " ", from);
  if (!to.empty()) Add(t, W(33), " ", to);
  if (!phone.empty()) Add(t, W(34), " ", phone);
  Add(t, W(35), " ", line1);
  if (!line2.empty()) Add(t, line1.empty() ? "" : ", ", line2);
  WrapText();
  std::string& s = NewText();
  // With eura the postal code stands before the city, as in ", 1234 Town, State"; otherwise it
  // follows the state after two blanks, as in ", Town, State  1234". The leading comma continues
  // the text already wrapped.
  if (RegisterOptions.eura && !postal.empty()) Add(s, ", ", postal);
  if (!city.empty()) Add(s, RegisterOptions.eura && !postal.empty() ? " " : ", ", city);
  if (!state.empty()) Add(s, ", ", state);
  if (!RegisterOptions.eura && !postal.empty()) Add(s, "  ", postal);
  if (!country.empty()) Add(s, ", ", country);
  if (!s.empty()) WrapText();
  if (S(10) == '1') PrintPendingNotes(PageState.textWidth);
  PendingNote = 0;
  FlushReportLine();
}

void PrintAddresses() {
  if (entry.addresses.Empty()) return;
  WriteReportLine();
  if (Escaped()) return;
  SetPrintText(ContinueColumn, W(31));
  for (int16_t address : entry.addresses.Order()) {
    PrintOneAddress(address);
    if (Escaped()) return;
  }
}

// The addresses of the other record just read, along their chain.
void PrintRecordAddresses(int16_t first) {
  // The next link is taken from AddressIndex after printing, so PrintOneAddress must leave the
  // address it read in place there.
  WalkChain(
      FromStoredRecord(first), AddressCount(),
      [](int32_t link) -> std::optional<int32_t> {
        PrintOneAddress(ToStoredRecord(link));
        if (Escaped() || StatusFlag != kTrue) return std::nullopt;
        return FromStoredRecord(AddressIndex.next);
      },
      "address");
}

// The text of the other record just read, of kind 1 (medical) to 4 (military).
void AddOtherRecordText(std::string& t, int kind) {
  const std::string from = DayMonthYearText(MiscHeader.date1MonthDay, MiscHeader.date1Year, 0);
  const std::string to = DayMonthYearText(MiscHeader.date2MonthDay, MiscHeader.date2Year, 0);
  // A value that begins with a blank is left out with its label.
  auto piece = [&t](int label, std::string_view value) {
    value = RTrimView(value);
    if (!value.empty() && value[0] != ' ') Add(t, W(label), " ", value);
  };
  if (kind != 1) {
    if (!from.empty()) Add(t, " ", W(47), " ", from);
    if (!to.empty()) Add(t, W(48), " ", to);
  }
  switch (kind) {
    case 1:
      piece(56, MiscBody3.diagnosis);
      piece(57, MiscBody3.status);
      if (!to.empty()) Add(t, W(58), " ", to);
      break;
    case 2: {
      // Label 51 is printed even without a first value; the level, by contrast, brings its labels
      // 50 and 66 only when it has a text.
      Add(t, W(51));
      const std::string_view first = RTrimView(MiscBody.major1), second = RTrimView(MiscBody.major2),
                             level = RTrimView(MiscBody.level);
      if (!first.empty() && first[0] != ' ') Add(t, " ", first);
      piece(52, second);
      if (!level.empty() && level[0] != ' ') Add(t, W(50), " ", level, W(66));
      piece(53, MiscBody.degree);
      break;
    }
    case 3:
      piece(63, OccupationTitle.title);
      break;
    default:
      piece(60, MiscBody2.service);
      piece(61, MiscBody2.status);
      break;
  }
}

void PrintOtherRecords() {
  struct Kind {
    int kind, switchPosition, heading;
    int16_t first;
  };
  // The rows stand in print order and give kind, switch position, heading label and first record:
  // {1, 5, 54} prints the medical records under label 54 when switch 5 is '1'.
  const Kind kinds[] = {{1, 5, 54, entry.firstMedical}, {2, 6, 49, entry.firstEducation},
                        {3, 7, 62, entry.firstWork}, {4, 8, 59, entry.firstMilitary}};
  for (const Kind& k : kinds) {
    if (S(k.switchPosition) != '1' || k.first == 0) continue;
    WriteReportLine();
    if (Escaped()) return;
    SetPrintText(ContinueColumn, W(k.heading));
    const ChainEnd end = WalkChain(
        FromStoredRecord(k.first), MiscCount(),
        [&](int32_t link) -> std::optional<int32_t> {
          WriteReportLine();
          if (Escaped()) return std::nullopt;
          PendingNote = 0;
          ReadMiscRecord(ToStoredRecord(link));
          if (StatusFlag != kTrue) return std::nullopt;
          // Copied now because the notes and addresses printed below may read other records before
          // the chain goes on.
          const int16_t next = MiscHeader.next, address = MiscHeader.firstAddress;
          PendingNote = MiscHeader.firstNote;
          SetColumns(ContinueColumn + 2);
          AddOtherRecordText(NewText(), k.kind);
          WrapText();
          if (S(10) == '1') PrintPendingNotes(PageState.textWidth);
          PendingNote = 0;
          FlushReportLine();
          if (Escaped()) return std::nullopt;
          if (S(9) == '1' && address != 0) PrintRecordAddresses(address);
          if (Escaped()) return std::nullopt;
          return FromStoredRecord(next);
        },
        "other record");
    // Esc ends the whole part. A record that cannot be read ends its own kind, and the next kind
    // still follows.
    if (end == ChainEnd::Stopped && Escaped()) return;
  }
}

}  // namespace

// The blocks outlive an entry, so this makes the next FillParent read its parent again even when
// the number is the same.
void ForgetRegisterParents() { blocks.father.kept = blocks.mother.kept = false; }

int ChildNumeralEnd(int c, int w, int length, bool ancestorPass) {
  // In the ancestor pass the numeral has at least 7 columns: at c 5 three letters end at column
  // 11.
  if (ancestorPass) return c + std::max(length, 7) - 1;
  // The numeral ends at c + 10 as long as it fits behind the number. With c 5 and w 4, seven
  // letters end at 15 and eight push the end to 16.
  return length <= 11 - w ? c + 10 : c + w + length - 1;
}

// Person must hold the entry's person, and entry.person must be set because NextMarriage uses it.
// With sp12 the chain goes onto a stack and the cursor comes from there, so sp12 must stay the
// same until the entry's marriages are done.
void FirstMarriage() {
  RegisterMarriages.top = 0;
  RegisterMarriageCursor = Person.firstMarriage;
  if (RegisterOptions.sp12)
    RegisterMarriageCursor = StackMarriageChain(RegisterMarriages, Person.ownNumber, Person.firstMarriage);
}

void NextMarriage() {
  RegisterMarriageCursor = RegisterOptions.sp12 ? PopMarriage(RegisterMarriages) : NextMarriageOf(entry.person);
}


// Called with HDR to write the heading and restart the numbering, then with DATA once per event,
// which it reads from EventCursor. Other words do nothing.
void PrintEventLines(const std::string& word) {
  if (word == "HDR") {
    WriteReportLine();
    entry.eventCount = 0;
    if (Escaped()) return;
    SetPrintText(ContinueColumn, W(42));
    FlushReportLine();
    return;
  }
  if (word != "DATA") return;
  ++entry.eventCount;
  PendingNote = 0;
  ReadMiscRecord(EventCursor);
  if (StatusFlag != kTrue) return;
  static EventRecord event;  // kept from call to call: its texts reuse their storage
  // Reading the long place may replace EventRec, so this copy is put back below; the walk over the
  // events takes its next link from EventRec.
  event = EventRec;
  PendingNote = event.firstNote;
  const std::string label = RTrim(EventDescription(event.code));
  const std::string date = DayMonthYearText(event.monthDay, event.year, 0);
  const char certainty = event.certainty.empty() ? ' ' : event.certainty[0];
  std::string_view place = TrimView(event.place);
  if (event.longPlace != 0) {
    ReadMiscRecord(event.longPlace);
    if (StatusFlag == kTrue) place = TrimView(LongPlace.name);
    EventRec = event;
  }
  SetColumns(ContinueColumn + 2);
  // Further lines hang 4 columns deeper than the first, which puts them under the label, behind
  // the four characters of "01: ".
  PageState.indentColumn = static_cast<int16_t>(ContinueColumn + 6);
  std::string& t = NewText();
  Add(t, ZeroPadNumber(entry.eventCount, 2), ": ", label);
  if (!date.empty()) {
    Add(t, ", ", W(44), " ", date);
    if (certainty != ' ') {
      Add(t, "(");
      t += certainty;
      Add(t, ")");
    }
  }
  if (!place.empty()) Add(t, ", ", W(45), " ", place);
  if (event.eventNumber > 0) Add(t, ", ", W(46), " ", IntText(event.eventNumber));
  ClearPrintLine();
  WrapText();
  if (S(10) == '1') PrintPendingNotes(PageState.textWidth);
  else FlushReportLine();
  PendingNote = 0;
}

// Writes the number line, parents, notes and events, and for full entries the marriages, children,
// addresses and other records. Person is shared by the readers, so it is read again after other
// reads, and what later parts need is stored in entry or in locals. If p cannot be read, nothing
// is printed.
void PrintRegisterEntry(int16_t p) {
  // Start of the entry: what the later parts need.
  entry.person = p;
  entry.eventCount = 0;
  entry.addresses.Clear();
  entry.firstChild = entry.firstMedical = entry.firstEducation = entry.firstWork = entry.firstMilitary = 0;
  ReadPerson(p);
  if (StatusFlag != kTrue) return;
  // The person's own address is collected first and PrintMarriages adds those of the marriages, so
  // it has to run before PrintAddresses.
  entry.addresses.Append(Person.firstAddress);
  FirstMarriage();
  ReadPerson(p);
  entry.firstChild = Person.firstChild;
  PendingNote = Person.firstNote;
  PendingNote2 = 0;
  EventCursor = Person.firstEvent;
  entry.firstMedical = Person.firstMedical;
  entry.firstEducation = Person.firstEducation;
  entry.firstWork = Person.firstWork;
  entry.firstMilitary = Person.firstMilitary;
  const int16_t father = Person.father, mother = Person.mother;
  const int16_t personNote = Person.firstNote;
  // The parents are read first (their blocks), then the person again.
  PersonBlock& own = blocks.own;
  const std::string name = PersonNameText(0);
  // Both blocks are filled ahead of the text, and WrapParent prints from them below without
  // another read.
  if (father > 0) FillParent(father, blocks.father);
  if (mother > 0) FillParent(mother, blocks.mother);
  ReadPerson(p);
  FillVitals(own);
  own.name.assign(RTrimView(name));
  PendingNote = personNote;

  // The number line.
  std::string number;
  // The ancestor pass numbers an entry by its ahnentafel value, other passes by its mark without
  // the sign.
  if (AncestorPass) {
    int16_t result = 0;
    int32_t position = WorkPositions[static_cast<size_t>(p)];
    ReadRelationshipWorkRecord("RELREC", result, position);
    number = LTrim(DoubleText(WorkAncestorRec.ahnentafel));
  } else {
    number = IntText(static_cast<int16_t>(std::abs(MarkOf(p))));
  }
  ClearPrintLine();
  SetColumns(1);
  // Number, period and one blank come before the text: "12" fills columns 1 to 3 with its period,
  // and further lines hang at column 5.
  ContinueColumn = static_cast<int16_t>(number.size() + 3);
  PageState.indentColumn = ContinueColumn;
  std::string& t = NewText();
  Add(t, number, ".");
  const bool lineage = !AncestorPass && RegisterOptions.plin;
  if (lineage) {
    int16_t result = 0;
    int32_t position = WorkPositions[static_cast<size_t>(p)];
    ReadRelationshipWorkRecord("RELREC", result, position);
    LineageText("BUILD");
    // With rela the number goes out first and the lineage is printed before the name; without it
    // the lineage follows the name further below.
    if (RegisterOptions.rela && LineagePartCount > 0) {
      WrapText();
      PageState.currentColumn = ContinueColumn;
      LineageText("PRINT");
      SetColumns(ContinueColumn);
      // Empties WrapLine for the name; t still refers to it, since NewText returns the same
      // string.
      NewText();
    }
  }
  if (ShortEntries) Add(t, " (", IntText(static_cast<int16_t>(std::abs(MarkOf(p)))), ")");
  Add(t, W(5));
  AddIdText(t, p);
  Add(t, " ", own.name);
  PageState.pendingPerson = p;
  PageState.pendingKind = kRefEntry;
  // The person at index 1 of the list gets no lineage here, and the size test keeps that index in
  // range.
  if (lineage && !RegisterOptions.rela && RegisterList.size() > 1 && p != RegisterList[1]) {
    LineageText("PRINT");
    NewText();
  }
  AddVitalText(t, own);
  WrapText(p, kRefEntry);

  // The parents.
  if (father > 0) WrapParent(6, blocks.father, kRefFather);
  if (mother > 0) WrapParent(7, blocks.mother, kRefMother);

  // Notes and events.
  if (S(4) != '2') {
    PrintPendingNotes(PageState.textWidth);
    FlushReportLine();
    if (S(11) != '2' && EventCursor != 0 && !Escaped()) {
      PrintEventLines("HDR");
      WalkChain(
          FromStoredRecord(EventCursor), MiscCount(),
          [](int32_t link) -> std::optional<int32_t> {
            // PrintEventLines takes no record number, so the link is handed over in EventCursor.
            EventCursor = ToStoredRecord(link);
            PrintEventLines("DATA");
            if (Escaped() || StatusFlag != kTrue) return std::nullopt;
            return FromStoredRecord(EventRec.next);
          },
          "event");
    }
  } else {
    PendingNote = 0;
    FlushReportLine();
  }
  EventCursor = 0;
  if (Escaped() || ShortEntries) return;
  if (S(1) != '2') PrintMarriages();
  if (Escaped()) return;
  if (S(2) != '2' && entry.firstChild != 0) PrintChildren();
  if (Escaped()) return;
  if (S(3) != '2') PrintAddresses();
  if (Escaped()) return;
  // No switch is tested here because PrintOtherRecords tests one for each kind.
  PrintOtherRecords();
  FlushReportLine();
}

}  // namespace zodada
