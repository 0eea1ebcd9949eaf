// One family group sheet: the subject with parents, the spouse blocks, the children, the events,
// the addresses and the other records, gathered into fixed-width field records and laid out in
// fixed columns (FXGR, BLGR) or as running text (FFGR).
#include <algorithm>
#include <optional>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/user_seam.h"
#include "core/chain_walk.h"
#include "core/message_context.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/relationship_names.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "reporting/page_layer.h"
#include "reporting/reference_file.h"
#include "reporting/report_columns.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "reports/group_report.h"
#include "core/relationship_work_file.h"

namespace zodada {

namespace {

// The texts of one person as they go to the page. PrepareSheetFields gives the fields their widths
// through the blank record. All() lists the fields for underlining, so a new field must be added
// there too, and its pointers are good only while this object lives.
struct PersonFields {
  std::string number, otherNumber, name, birthDate, birthPlace, deathDate, deathPlace, sex, children;
  std::vector<std::string*> All() {
    return {&number, &otherNumber, &name, &birthDate, &birthPlace, &deathDate, &deathPlace, &sex, &children};
  }
};
struct ParentFields {
  std::string name, birthDate, deathDate, age;
  std::vector<std::string*> All() { return {&name, &birthDate, &deathDate, &age}; }
};
struct MarriageFields {
  std::string date, place, endDate, endPlace, spouseNumber, spouseName;
  std::vector<std::string*> All() { return {&date, &place, &endDate, &endPlace, &spouseNumber, &spouseName}; }
};
struct EventFields {
  std::string code, description, date, status, place, number;
  std::vector<std::string*> All() { return {&code, &description, &date, &status, &place, &number}; }
};

// Templates filled by PrepareSheetFields. Copying one resets a record to fill characters and also
// sets the width of each field, which Put relies on when it pads or cuts a value.
PersonFields BlankPerson;
ParentFields BlankParent;
MarriageFields BlankMarriage;
EventFields BlankEvent;

// The records of the entry being written.
PersonFields P;
ParentFields Father, Mother;
MarriageFields M;
// Zero when the parent is unknown or could not be read, in which case neither a reference nor a
// paragraph is made for that parent.
int16_t FatherId = 0, MotherId = 0;
int16_t SpouseCount = 0, ChildCount = 0, EventCount = 0;
// While set, entries are written from the templates: no event or other record is read and no
// reference is added.
bool WritingBlanks = false;
// First records of the medical, education, work and military chains at 1 to 4, matching the kinds
// in OtherRecords. Entry 0 is a filler.
int16_t OtherRecordHeads[5] = {0, 0, 0, 0, 0};
// Collects the addresses of the subject and, while the spouse blocks are printed, those of the
// marriages. AddressesSection prints them together afterwards.
AddressList Addresses;

bool Free() { return ReportOptions[2] != 0; }
bool Ids() { return ReportOptions[7] != 0; }
// Once the key has been seen it stays in AnswerKey, so the callers further up stop as well.
bool Esc() {
  if (AnswerKey != kKeyEsc && User().EscPressed()) AnswerKey = kKeyEsc;
  return AnswerKey == kKeyEsc;
}
const std::string& L(int n) { return ReportLabels[static_cast<size_t>(n)]; }
int Len(int n) { return ReportLabelCols[static_cast<size_t>(n)]; }

// True for an empty string too. When the fill character is a blank, this is simply a test for a
// blank field.
bool AllFill(const std::string& s) { return s.find_first_not_of(FillChar) == std::string::npos; }
// A field counts as filled in only if it is not blank and not made up of the fill character: with
// '_' as fill, "____" is absent and "A___" is present.
bool Present(const std::string& s) { return !RTrimView(s).empty() && !(FillChar != ' ' && AllFill(s)); }
bool Blank(std::string_view s) { return RTrimView(s).empty(); }

// A value written into a field: left-aligned and padded with blanks, in the field's storage.
void Put(std::string& field, std::string_view value) { AssignFixedText(field, value, field.size()); }

// The first `count` characters of a field, as the fixed columns cut it.
std::string_view Left(const std::string& field, size_t count) { return std::string_view(field).substr(0, count); }

// The birth and death dates and places of Person, and `gender`, into the fields they fill.
void PutVitalEvents(PersonFields& fields, const std::string& gender) {
  // Kept from person to person so that their storage is reused.
  static std::string b, bp, d, dp, none;
  // The buffers go in blank and at the width of the fields they serve. `none` takes the text that
  // is not wanted here.
  b.assign(12, ' ');
  bp.assign(41, ' ');
  d.assign(12, ' ');
  dp.assign(41, ' ');
  VitalEventsText(b, bp, d, dp, none);
  // Only texts that are there are put in, so a missing date or place keeps its fill characters and
  // shows as an empty field on the form.
  if (!Blank(b)) Put(fields.birthDate, LTrim(b));
  if (!Blank(bp)) Put(fields.birthPlace, bp);
  if (!Blank(d)) Put(fields.deathDate, LTrim(d));
  if (!Blank(dp)) Put(fields.deathPlace, dp);
  if (!Blank(gender)) Put(fields.sex, gender);
}

// The person bracket at the end of a 52- or 53-character name field, the number in its blanks.
void PutBracket(std::string& field, const std::string& number5) {
  // The bracket ends in column 52, so its five blanks fall in columns 47 to 51, where the number
  // goes. The tail of a long name is overwritten. A bracket longer than 52 characters is left out.
  const size_t l = PersonBracket.size();
  if (l > 52) return;
  field.replace(52 - l, l, PersonBracket);
  field.replace(46, 5, number5);
}

// Resets the texts but not FatherId and MotherId. Callers that do not gather parents must clear
// those two themselves, or the references would name the parents of the person before.
void Refresh() {
  P = BlankPerson;
  Father = Mother = BlankParent;
  M = BlankMarriage;
}

void At(int column, std::string_view text) {
  // A column worked out from label or bracket lengths can fall below 1, and such text is left out.
  if (column >= 1) SetPrintText(column, text);
}

// Kinds tell the role in which a person appears: 2 subject, 3 spouse, 4 child, 5 and 6 the
// subject's parents, 7 and 8 the spouse's parents, 9 a child's spouse. Blank entries and person 0
// add nothing.
void Reference(int16_t person, int16_t kind) {
  if (WritingBlanks || person <= 0) return;
  PageState.pendingPerson = person;
  PageState.pendingKind = kind;
  AddCrossReference();
}

// ---- composition of running text -------------------------------------------------------

// The storage of parts done with, handed to the next: a sheet composes a part for each of its
// events, addresses and records.
std::vector<std::string> spareParts;

std::string BlankPartText() {
  std::string text;
  if (!spareParts.empty()) {
    text = std::move(spareParts.back());
    spareParts.pop_back();
  }
  // Reused storage still holds old text, so it is always filled with blanks anew. Part finds the
  // end of a value by looking for blanks, which old text would upset.
  text.assign(400, ' ');
  return text;
}

// A line of text under composition, addressed by positions from 1. Values are put in at a
// position, Blanks finds where they end, and Wrap or the caller hands the result to the page.
struct Part {
  std::string s = BlankPartText();
  Part() = default;
  Part(Part&&) = default;
  Part& operator=(Part&& other) {
    // Swapping gives the old storage to the temporary, whose destructor returns it to the spare
    // list. `part = Part{}` therefore restarts with blanks and wastes nothing.
    std::swap(s, other.s);
    return *this;
  }
  ~Part() {
    // Keeps at most eight strings, and only those large enough for the 400 blanks. A string that
    // has been moved from normally fails the capacity test.
    if (spareParts.size() < 8 && s.capacity() >= 400) spareParts.push_back(std::move(s));
  }
  void Put(int pos, std::string_view text) {
    if (pos < 1) pos = 1;
    const size_t at = static_cast<size_t>(pos - 1);
    // Grows with 100 blanks beyond the text, so that a following search for blanks still finds the
    // end of the value.
    if (at + text.size() > s.size()) s.resize(at + text.size() + 100, ' ');
    s.replace(at, text.size(), text);
  }
  // The first of n consecutive blanks at or after pos.
  int Blanks(int pos, int n) const {
    if (pos < 1) pos = 1;
    static const std::string kBlanks(3, ' ');
    // Looks for at most three blanks, the length of kBlanks. After "Anna" at position 5 the result
    // is 9. Asking for three blanks lets single and double blanks inside a value pass. With no
    // such run the result is the position after the string.
    const size_t at = s.find(kBlanks.data(), static_cast<size_t>(pos - 1), static_cast<size_t>(std::min(n, 3)));
    return at == std::string::npos ? static_cast<int>(s.size() + 1) : static_cast<int>(at + 1);
  }
  void Wrap() {
    // Trailing blanks go before wrapping. The line is not flushed here, so the next part can
    // continue the same paragraph.
    WrapLine = RTrim(s);
    WrapReportText();
  }
};

// ---- notes ----------------------------------------------------------------------------------

int16_t WrapColumn = 0;

// Prints the pending notes or, if there are none, `count` ruled lines to write on. Running text
// gets no ruled lines and no note indent.
void PrintCommentLines(int16_t count) {
  if (Free()) {
    count = 0;
    PageState.noteIndent = 0;
  }
  // WrapColumn is a right limit for one call: it is used here and cleared at once, so that later
  // notes get the full width again.
  const int16_t wrap = WrapColumn > 0 ? WrapColumn : static_cast<int16_t>(PageState.textWidth - PageState.noteIndent);
  WrapColumn = 0;
  const int16_t savedLimit = PageState.rightLimit;
  PageState.rightLimit = wrap;
  // Real notes take the place of the ruled lines. The second note is told when it follows a first
  // one. Both are cleared afterwards so that they do not appear again under the next entry.
  if (PendingNote != 0 || PendingNote2 != 0) {
    int16_t continuation = 0;
    if (PendingNote != 0) {
      PrintNoteText(PendingNote, continuation);
      continuation = kTrue;
    }
    if (PendingNote2 != 0) PrintNoteText(PendingNote2, continuation);
    PendingNote = PendingNote2 = 0;
  } else if (count > 0) {
    WrapLine = L(1);
    WrapReportText();
    const int16_t savedIndent = PageState.indentColumn;
    PageState.indentColumn = static_cast<int16_t>(PageState.indentColumn + PageState.noteIndent);
    for (int16_t i = 0; i < count && !Esc(); ++i) {
      if (PageState.currentColumn == 0) PageState.currentColumn = PageState.indentColumn;
      // Fills from the current column up to the wrap column: with a limit of 58 and a start in
      // column 4 that makes 58 - 4 + 1 = 55 characters.
      WrapLine = std::string(static_cast<size_t>(std::max(wrap - PageState.currentColumn + 1, 0)), FillChar);
      WrapReportText();
      FlushReportLine();
    }
    PageState.indentColumn = savedIndent;
  }
  FlushReportLine();
  PageState.rightLimit = savedLimit;
}

// ---- gathering data ----------------------------------------------------------------------

void GatherParent(int16_t id, ParentFields& f, int16_t& keep) {
  // The number is kept at once and taken back if the record cannot be read. The parent is read
  // into Person, so the caller's person is no longer there afterwards.
  keep = id;
  if (id == 0) return;
  ReadPerson(id);
  if (StatusFlag != kTrue) {
    keep = 0;
    return;
  }
  Put(f.name, PersonNameText(0));
  if (!Free() && Ids()) PutBracket(f.name, PadNumber(id, 5));
  // Kept from parent to parent so that their storage is reused.
  static std::string b, d, none;
  b.assign(12, ' ');
  d.assign(12, ' ');
  VitalEventsText(b, none, d, none, none);
  if (!Blank(b)) Put(f.birthDate, LTrim(b));
  if (!Blank(d)) Put(f.deathDate, LTrim(d));
  // The age (3 characters, from the dates VitalEventsText completed) only where it is shown.
  if (Person.birthYear > 0 && Person.deathYear > 0 && Person.deathYear < 9999)
    Put(f.age, LTrim(AgeText(Person.birthMonthDay, Person.birthYear, Person.deathMonthDay, Person.deathYear).substr(0, 3)));
  if (UnderlineData)
    for (std::string* s : f.All()) UnderlineBlanks(*s);
}

// The subject or a spouse: Person read; its parents; its own data.
void GatherPerson(int16_t id) {
  Refresh();
  Put(P.name, PersonNameText(0));
  if (!Free() && Ids()) PutBracket(P.name, PadNumber(id, 5));
  // Both numbers are taken before the first parent is read, because GatherParent replaces Person.
  const int16_t father = Person.father, mother = Person.mother;
  GatherParent(father, Father, FatherId);
  GatherParent(mother, Mother, MotherId);
  // Brings the person back after the parents, both for the vital events and for callers that go on
  // using Person.
  ReadPerson(id);
  PutVitalEvents(P, Person.gender);
  if (UnderlineData)
    for (std::string* s : P.All()) UnderlineBlanks(*s);
}

std::string MarriageDate(int16_t year, int16_t md) {
  // Running text takes the plain form, trimmed. The fixed layout takes the padded form, so that
  // dates line up in their columns.
  const std::string t = DayMonthYearText(md, year, Free() ? 0 : 1);
  return Free() ? Trim(t) : t;
}

void GatherMarriageDates(bool places) {
  if (Marriage.marriageYear != 0 || Marriage.marriageMonthDay != 0)
    Put(M.date, MarriageDate(Marriage.marriageYear, Marriage.marriageMonthDay));
  if (Marriage.endYear != 0 || Marriage.endMonthDay != 0) Put(M.endDate, MarriageDate(Marriage.endYear, Marriage.endMonthDay));
  if (!places || Marriage.placeNames == 0) return;
  // Reading the place records goes through the shared record variables, so the marriage is kept
  // here and put back before returning.
  const MarriageRecord kept = Marriage;
  MarriagePlace.assign(41, ' ');
  EndPlace.assign(41, ' ');
  ReadMiscRecord(Marriage.placeNames);
  if (StatusFlag == kTrue) {
    const uint8_t kind = MiscBodyKind(MiscRecordHeader.type);
    // A long place record holds one place and says which: kind 3 is the place of the marriage,
    // kind 4 that of its end.
    auto take = [] {
      if (LongPlace.placeKind == 3) AssignFixedText(MarriagePlace, LongPlace.name, 41);
      if (LongPlace.placeKind == 4) AssignFixedText(EndPlace, LongPlace.name, 41);
    };
    // Places come either as one short record with both names or as one long record for each place.
    // The second long record is reached through `next`, so at most two are read.
    if (kind == kMiscPlaces) {
      AssignFixedText(MarriagePlace, ShortPlaces.place1, 41);
      AssignFixedText(EndPlace, ShortPlaces.place2, 41);
    } else if (kind == kMiscLongPlace) {
      take();
      if (LongPlace.next != 0) {
        ReadMiscRecord(LongPlace.next);
        if (StatusFlag == kTrue && MiscBodyKind(MiscRecordHeader.type) == kMiscLongPlace) take();
      }
    }
  }
  Marriage = kept;
  if (!Blank(MarriagePlace)) Put(M.place, MarriagePlace);
  if (!Blank(EndPlace)) Put(M.endPlace, EndPlace);
}

// ---- fixed layout ----------------------------------------------------------------------------

int Cut(int column) { return std::max(64 - column, 0); }

// A place from column c, cut so that it ends before column 65; a place cut there loses one more
// character, so that two blanks part it from the parents' block.
void PlaceAt(int column, const std::string& place) {
  size_t room = static_cast<size_t>(Cut(column));
  // Trailing blanks and fill characters are not counted as part of the place. From column 40 there
  // is room for 24, so a place of 30 characters is cut to 23 and ends in column 62.
  const size_t end = place.find_last_not_of(std::string{' ', FillChar});
  if (end != std::string::npos && end + 1 > room && room > 0) --room;
  At(column, Left(place, room));
}

void FixedVitalLeft(int dateLabel, int placeLabel, const std::string& date, const std::string& place, int placeLabelChars) {
  At(3, L(dateLabel));
  // Columns follow from the label lengths. With labels of 4 and 3 characters the date stands at 8,
  // the place label at 22 and the place at 26.
  const int d = Len(dateLabel) + 4;
  At(d, date);
  // A shortened place label still takes its full length in the column sum, so shortening does not
  // move the place.
  At(d + 14, placeLabelChars > 0 ? Left(L(placeLabel), static_cast<size_t>(placeLabelChars)) : std::string_view(L(placeLabel)));
  const int c = d + 14 + Len(placeLabel) + 1;
  PlaceAt(c, place);
}

void FixedParentDates(const ParentFields& f, bool firstDoubleBlank) {
  At(67, L(8));
  const int b = Len(8) + 68;
  At(b, f.birthDate);
  At(b + 14, L(10));
  const int d = b + 14 + Len(10) + 1;
  At(d, f.deathDate);
  // Without an age its label is left out as well.
  if (AllFill(f.age)) return;
  const int a = d + 12;
  At(a, L(12));
  if (firstDoubleBlank) {
    // Puts the age one blank after the text that is really on the line, whatever length the label
    // table gives. The search result counts from 0, so + 2 is the column of the second blank.
    const size_t x = PrintLine.find("  ", static_cast<size_t>(a - 1));
    At(x == std::string::npos ? a + Len(12) + 1 : static_cast<int>(x) + 2, f.age);
  } else {
    At(a + Len(12) + 1, f.age);
  }
}

void FixedNameLine(int label, const std::string& name, int16_t person, int16_t kind, int16_t parentKind) {
  At(1, L(label));
  // An empty label lets the name start in column 1; otherwise one blank stands between label and
  // name.
  const int c = Len(label) > 0 ? Len(label) + 2 : 1;
  At(c, Left(name, static_cast<size_t>(Cut(c))));
  At(65, L(6));
  At(Len(6) + 66, Father.name);
  Reference(person, kind);
  Reference(FatherId, parentKind);
}

// The mother's dates are left standing in the print line without a flush. The notes that follow
// start on that same line, to the left of them.
void FixedSubjectBlock(int16_t s) {
  FixedNameLine(5, P.name, s, 2, 5);
  FlushReportLine();
  FixedVitalLeft(8, 9, P.birthDate, P.birthPlace, 0);
  FixedParentDates(Father, false);
  FlushReportLine();
  if (!Esc()) {
    FixedVitalLeft(10, 11, P.deathDate, P.deathPlace, 6);
    At(65, L(7));
    At(Len(7) + 66, Mother.name);
    Reference(MotherId, 6);
    FlushReportLine();
  }
  FixedParentDates(Mother, false);
}

void FixedSpouseBlock(int16_t spouse) {
  WriteReportLine();
  At(1, L(13));
  const int c = Len(13) + 2;
  At(c, Left(P.name, static_cast<size_t>(Cut(c))));
  At(65, L(6));
  At(Len(6) + 66, Father.name);
  Reference(spouse, 3);
  Reference(FatherId, 7);
  FlushReportLine();
  FixedVitalLeft(8, 9, P.birthDate, P.birthPlace, 0);
  FixedParentDates(Father, false);
  FlushReportLine();
  if (Esc()) return;
  At(3, L(14));
  const int d = Len(14) + 4;
  At(d, M.date);
  At(d + 14, L(15));
  const int pc = d + 14 + Len(15) + 1;
  PlaceAt(pc, M.place);
  At(65, L(7));
  At(Len(7) + 66, Mother.name);
  Reference(MotherId, 8);
  FlushReportLine();
  // The line for the end of the marriage is printed if there is an end date, and also for an
  // unknown spouse and on blank entries, where it can be filled in by hand.
  const bool left = !AllFill(M.endDate) || spouse == 0 || WritingBlanks;
  if (left) {
    At(5, L(16));
    const int e = Len(16) + 6;
    At(e, M.endDate);
    At(e + 14, L(17));
    const int ec = e + 14 + Len(17) + 1;
    PlaceAt(ec, M.endPlace);
  }
  FixedParentDates(Mother, true);
  // If the left half was used, the line is finished and the death data get a line of their own.
  // Otherwise they go to the left of the mother's dates on the same line.
  if (left) {
    FlushReportLine();
    if (Esc()) return;
  }
  FixedVitalLeft(10, 11, P.deathDate, P.deathPlace, 0);
  FlushReportLine();
}

std::string EntryNumber(int n, const std::string& mark) {
  std::string t = PadNumber(static_cast<int16_t>(n), 2) + ".";
  // The certainty mark takes the place of the period: entry 12 is "12." or, with the mark "?",
  // "12?".
  if (!mark.empty()) t[2] = mark[0];
  return t;
}

// Writes two lines for a child: names and dates first, then places, the spouse's name and the
// numbers. The columns must agree with BuildChildrenHeading.
void FixedChildEntry(int16_t child, int16_t spouse, const std::string& mark, const std::string& otherMark) {
  At(1, EntryNumber(ChildCount, mark));
  At(5, P.sex);
  At(8, Left(P.name, 32));
  At(42, P.birthDate);
  At(61, P.children);
  At(66, P.deathDate);
  At(90, M.date);
  if (Ids()) {
    const int m = static_cast<int>(SpouseBracket.size());
    // Right-aligned so that the closing bracket stands in column 124, which puts the five blanks
    // for the spouse's number in columns 119 to 123.
    At(125 - m, SpouseBracket);
    At(119, M.spouseNumber);
  }
  Reference(child, 4);
  FlushReportLine();
  At(42, Left(P.birthPlace, 22));
  At(66, Left(P.deathPlace, 22));
  At(90, Left(M.spouseName, 35));
  if (Ids()) {
    const int l = static_cast<int>(PersonBracket.size()), n = static_cast<int>(OtherParentBracket.size());
    // The bracket starts in column 8, so its blanks start at l + 2 and its closing bracket is at l
    // + 7. The semicolon replaces that bracket, and the number of the other parent follows before
    // the final one.
    At(8, PersonBracket);
    At(l + 2, P.number);
    At(l + 7, ";");
    At(l + 9, OtherParentBracket);
    At(l + n + 3, P.otherNumber);
    if (!otherMark.empty()) At(l + n + 4, otherMark);
  }
  Reference(spouse, 9);
  FlushReportLine();
}

// ---- free layout ---------------------------------------------------------------------------

// Label and number "(" + label 2 + number + ")" from pos + 1; the position after it.
int FreeNumber(Part& part, int pos, int16_t id) {
  if (!Ids()) return pos;
  part.Put(pos + 1, "(" + L(2));
  // Cut to six characters, which is room for a number of five digits and the bracket.
  part.Put(pos + 2 + Len(2), Mid(IntText(id) + ")", 1, 6));
  return part.Blanks(pos + 2 + Len(2), 2);
}

// Writes a label at pos and its value one blank behind it. The position returned is directly after
// the value, so any space before the next label must come from that label's own text. Without a
// value it is the position after the label.
int FreeLabelValue(Part& part, int pos, int label, const std::string& value, bool writeValue = true) {
  part.Put(pos, L(label));
  pos += Len(label);
  if (writeValue && Present(value)) {
    part.Put(pos + 1, Trim(value));
    pos = part.Blanks(pos + 1, 3);
  }
  return pos;
}

int FreeVitals(Part& part, int pos) {
  // The label for birth is written even if only the place is known, because the place label
  // follows on from it. Death below works the same way.
  if (Present(P.birthDate) || Present(P.birthPlace)) {
    pos = FreeLabelValue(part, pos, 8, P.birthDate);
    if (Present(P.birthPlace)) pos = FreeLabelValue(part, pos, 9, P.birthPlace);
  }
  if (Present(P.deathDate) || Present(P.deathPlace)) {
    pos = FreeLabelValue(part, pos, 10, P.deathDate);
    if (Present(P.deathPlace)) pos = FreeLabelValue(part, pos, 11, P.deathPlace);
  }
  return pos;
}

void FreeParent(int label, const ParentFields& f, int16_t id, int16_t kind) {
  if (id == 0) return;
  Part part;
  part.Put(1, L(label));
  int pos = FreeNumber(part, Len(label) + 1, id);
  // The name field is cut to 52 characters, and three blanks mark its end, so that single blanks
  // between names do not count as the end.
  part.Put(pos + 1, Mid(f.name, 1, 52));
  pos = part.Blanks(pos + 1, 3);
  if (Present(f.birthDate)) pos = FreeLabelValue(part, pos, 8, f.birthDate);
  if (Present(f.deathDate)) {
    pos = FreeLabelValue(part, pos, 10, f.deathDate);
    // The age stands behind a date of death and is not shown without one.
    if (Present(f.age)) pos = FreeLabelValue(part, pos, 12, f.age);
  }
  // Person and kind are set just before the wrapping, so that they are in place when this
  // paragraph reaches the page.
  PageState.pendingPerson = id;
  PageState.pendingKind = kind;
  part.Wrap();
}

// Starts the subject's paragraph in column 1 and indents the lines after it to column 3. The
// parents follow in the same paragraph, because Wrap does not flush.
void FreeSubjectParagraph(int16_t s) {
  PageState.currentColumn = 1;
  PageState.indentColumn = 3;
  Part part;
  part.Put(1, L(5));
  int pos = Len(5) > 0 ? Len(5) + 1 : 0;
  pos = FreeNumber(part, pos, s);
  part.Put(pos + 1, Mid(P.name, 1, 52));
  pos = part.Blanks(pos + 1, 3);
  FreeVitals(part, pos);
  PageState.pendingPerson = s;
  PageState.pendingKind = 2;
  part.Wrap();
  FreeParent(6, Father, FatherId, 5);
  FreeParent(7, Mother, MotherId, 6);
}

// Gives the marriage first and then the spouse: date, place and end of the marriage, then name,
// number and vital events, and last the spouse's parents. An end place is shown only together with
// an end date.
void FreeSpouseParagraph(int16_t spouse) {
  WriteReportLine();
  PageState.currentColumn = 1;
  PageState.indentColumn = 3;
  Part part;
  part.Put(1, L(14));
  int pos = Len(14) + 1;
  if (Present(M.date)) {
    part.Put(pos + 1, Trim(M.date));
    pos = part.Blanks(pos + 1, 3);
  }
  if (Present(M.place)) pos = FreeLabelValue(part, pos, 15, M.place);
  if (Present(M.endDate)) {
    pos = FreeLabelValue(part, pos, 16, M.endDate);
    if (Present(M.endPlace)) pos = FreeLabelValue(part, pos, 17, M.endPlace);
  }
  part.Put(pos, L(13));
  pos += Len(13);
  // An unknown spouse has no number, so the name follows the label directly.
  if (spouse != 0) pos = FreeNumber(part, pos, spouse);
  part.Put(pos + 1, Mid(P.name, 1, 52));
  pos = part.Blanks(pos + 1, 3);
  FreeVitals(part, pos);
  PageState.pendingPerson = spouse;
  PageState.pendingKind = 3;
  part.Wrap();
  FreeParent(6, Father, FatherId, 7);
  FreeParent(7, Mother, MotherId, 8);
}

void FreeChildEntry(int16_t child, int16_t other, int16_t spouse, const std::string& mark, const std::string& otherMark,
                    int16_t grandchildren) {
  // The entry number goes straight into the print line, and the running text starts in column 5
  // beside it.
  At(1, EntryNumber(ChildCount, mark));
  PageState.currentColumn = 5;
  PageState.indentColumn = 8;
  Part part;
  part.Put(1, Blank(P.sex) ? " " : P.sex);
  int pos = 3;
  // Builds one bracket with the child's number and, if there is another parent, that parent's
  // number and certainty mark. The closing bracket is put at the first blank, after whatever was
  // written last.
  if (Ids()) {
    part.Put(4, "(" + L(2) + IntText(child));
    pos = part.Blanks(4, 2);
    if (other != 0) {
      part.Put(pos, L(3) + IntText(other));
      pos = part.Blanks(pos, 2);
      if (!otherMark.empty()) {
        part.Put(pos, otherMark);
        pos = part.Blanks(pos, 2);
      }
    }
    pos = part.Blanks(pos, 1);
    part.Put(pos, ")");
    pos += 1;
  }
  part.Put(pos + 1, Mid(P.name, 1, 52));
  pos = part.Blanks(pos + 1, 3);
  pos = FreeVitals(part, pos);
  // A single child of the child takes label 67, two or more take label 23. With none, nothing is
  // added.
  if (grandchildren > 0) {
    const std::string k = IntText(grandchildren);
    part.Put(pos, ", " + k);
    part.Put(pos + 2 + static_cast<int>(k.size()), grandchildren < 2 ? L(67) : L(23));
  }
  PageState.pendingPerson = child;
  PageState.pendingKind = 4;
  part.Wrap();
  // The spouse gets a part of its own, so that the reference for the spouse is set apart from that
  // of the child. The marriage place is shown only if there is a date.
  if (Present(M.spouseName)) {
    Part sp;
    sp.Put(1, L(25));
    int q = Len(25) + 1;
    if (spouse != 0) q = FreeNumber(sp, q, spouse);
    sp.Put(q + 1, Mid(M.spouseName, 1, 52));
    q = sp.Blanks(q + 1, 3);
    if (Present(M.date)) {
      q = FreeLabelValue(sp, q, 30, M.date);
      if (Present(M.place)) q = FreeLabelValue(sp, q, 15, M.place);
    }
    PageState.pendingPerson = spouse;
    PageState.pendingKind = 9;
    sp.Wrap();
  }
}

// ---- events ------------------------------------------------------------------------------

void PrintEventEntry(const std::string& word) {
  if (word == "HDR") {
    WriteReportLine();
    EventCount = 0;
    if (!Esc()) {
      At(1, L(42));
      FlushReportLine();
    }
    return;
  }
  ++EventCount;
  // Kept from entry to entry so that its storage is reused.
  static EventFields e;
  e = BlankEvent;
  PendingNote = 0;
  if (!WritingBlanks && EventCursor != 0) {
    ReadMiscRecord(EventCursor);
    if (StatusFlag != kTrue) {
      // Clearing the cursor ends the walk in EventsSection when an event cannot be read.
      EventCursor = 0;
      return;
    }
    // Kept as a copy because the long place below is read through the same record reader. The link
    // to the next event is taken from this copy.
    const EventRecord ev = EventRec;
    PendingNote = ev.firstNote;
    Put(e.code, ev.code);
    Put(e.description, EventDescription(ev.code));
    if (ev.year != 0 || ev.monthDay != 0) Put(e.date, Trim(DayMonthYearText(ev.monthDay, ev.year, 0)));
    if (!Blank(ev.certainty)) Put(e.status, RTrim(ev.certainty));
    std::string place = ev.place;
    if (ev.longPlace != 0) {
      ReadMiscRecord(ev.longPlace);
      // A readable long place replaces the short one held in the event; otherwise the short text
      // stays.
      if (StatusFlag == kTrue && MiscBodyKind(MiscRecordHeader.type) == kMiscLongPlace) place = LongPlace.name;
    }
    if (!Blank(place)) Put(e.place, place);
    if (ev.eventNumber > 0) Put(e.number, std::to_string(ev.eventNumber));
    EventCursor = ev.next;
    if (UnderlineData)
      for (std::string* s : e.All()) UnderlineBlanks(*s);
  }
  Part part;
  int p;
  if (Free()) {
    PageState.currentColumn = 3;
    PageState.indentColumn = 7;
    p = 4;
  } else {
    PageState.currentColumn = 3;
    PageState.indentColumn = 9;
    part.Put(3, L(43));
    p = 3 + Len(43);
  }
  part.Put(p + 1, Free() ? Trim(e.description) : e.description);
  // In the fixed layout the next item starts 25 columns after p, over the tail of a longer
  // description. `q` always holds that next fixed position.
  int q = p + 25;
  // Goes to the start of the next item. Running text puts a comma directly after the last value
  // and leaves a blank; the fixed layout jumps to the column prepared in q.
  auto before = [&]() {
    if (Free()) {
      p = part.Blanks(p, 2);
      part.Put(p, ",");
      p += 2;
    } else {
      p = q;
    }
  };
  // Running text leaves out missing items. The fixed layout prints their labels anyway, with the
  // fill characters as room to write.
  if (Present(e.date) || !Free()) {
    before();
    part.Put(p, L(44));
    p += Len(44);
    part.Put(p + 1, Mid(Blank(e.date) && !Free() ? e.date : Trim(e.date), 1, 12));
    q = p + 12;
    if (Present(e.status)) {
      if (Free()) q = part.Blanks(p, 2);
      part.Put(q, "(" + Trim(e.status) + ")");
      q += 5;
    }
  }
  if (Present(e.place) || !Free()) {
    before();
    part.Put(p, L(45));
    p += Len(45);
    // Without long place names the column is cut to 22 characters, which also moves the event
    // number to the left.
    const int width = RunState.longPlaceNames != 0 ? 41 : 22;
    part.Put(p + 1, Free() ? Trim(e.place) : Mid(e.place, 1, static_cast<size_t>(width)));
    q = p + width;
  }
  if (Present(e.number) || !Free()) {
    before();
    part.Put(p, L(46));
    p += Len(46);
    part.Put(p + 1, e.number);
  }
  if (Free()) {
    // The entry number and the composed text run on as one paragraph from column 1.
    ClearPrintLine();
    // The number takes positions 1 to 3, as in "01:", and the description was put at position 5,
    // so one blank parts them.
    part.Put(1, ZeroPadNumber(EventCount, 2) + ":");
    PageState.currentColumn = 1;
    part.Wrap();
  } else {
    At(1, RTrim(part.s));
    FlushReportLine();
  }
  if (Switch(kSheetOtherNotes) == '1') {
    PrintCommentLines(PrintCounts[kSheetOtherNotes].count);
  } else {
    // A note that is not to be printed must still be dropped, or it would appear with the next
    // entry.
    PendingNote = 0;
    FlushReportLine();
  }
}

void EventsSection(int16_t firstEvent) {
  EventCursor = firstEvent;
  // With no events the section is still printed if the count asks for blank entries.
  if (Switch(kSheetEvents) == '2' || (EventCursor == 0 && PrintCounts[kSheetEvents].count == 0)) return;
  PrintEventEntry("HDR");
  // The walk uses its link only to follow the chain; the entry itself is read through EventCursor,
  // which PrintEventEntry has moved on by the time the next link is returned.
  WalkChain(
      FromStoredRecord(EventCursor), MiscCount(),
      [&](int32_t) -> std::optional<int32_t> {
        if (Esc()) return std::nullopt;
        PrintEventEntry("DATA");
        return FromStoredRecord(EventCursor);
      },
      "event");
  const int16_t blanks = BlankEntries(PrintCounts[kSheetEvents], EventCount);
  WritingBlanks = true;
  for (int16_t i = 0; i < blanks && !Esc(); ++i) PrintEventEntry("DATA");
  // Goes back to the state of the run, not simply to false: on empty forms the rest of the sheet
  // must stay blank.
  WritingBlanks = BlankForms != 0;
}

// ---- addresses --------------------------------------------------------------------------

void AddressBlock(int16_t address) {
  // One address as a record of fixed positions: dates at 1 and 12, phone at 23, address lines at
  // 37 and 67, city at 97, state at 117, postal code at 129, country at 141. Address 0 leaves it
  // all fill characters, which gives a blank entry.
  std::string line(157, FillChar);
  PendingNote = 0;
  const bool longForm = AddressFormat != 0;
  // Pads or cuts the value to the width replaced, so that the positions behind it do not move.
  auto set = [&](int from, int width, const std::string& v) { line.replace(static_cast<size_t>(from - 1), static_cast<size_t>(width), FixedText(v, static_cast<size_t>(width))); };
  if (address != 0) {
    ReadAddress(address);
    // Nothing is printed for an address that cannot be read. StatusFlag stays as it is, which ends
    // the address walk in OtherRecords.
    if (StatusFlag != kTrue) return;
    PendingNote = AddressIndex.firstNote;
    auto date = [](int16_t y, int16_t md) {
      const std::string t = DayMonthYearText(md, y, Free() ? 0 : 1);
      return Free() ? Trim(t) : t;
    };
    if (AddressIndex.fromYear != 0 || AddressIndex.fromMonthDay != 0) set(1, 11, date(AddressIndex.fromYear, AddressIndex.fromMonthDay));
    if (AddressIndex.toYear != 0 || AddressIndex.toMonthDay != 0) set(12, 11, date(AddressIndex.toYear, AddressIndex.toMonthDay));
    if (longForm) {
      const std::string phone = AddressPhoneText(true);
      if (!phone.empty()) set(23, 14, phone);
      set(37, 30, AddressLong.line1);
      set(67, 30, AddressLong.line2);
      set(97, 20, AddressLong.city);
      set(117, 12, AddressLong.state);
      set(129, 12, AddressLong.postalCode);
      set(141, 16, AddressLong.country);
    } else {
      const ShortAddress& a = AddressShort;
      const std::string phone = AddressPhoneText(false);
      if (!phone.empty()) set(23, 14, phone);
      set(37, 30, a.line1);
      set(67, 30, a.line2);
      set(97, 15, a.city);
      set(117, 4, a.state);
      set(129, 5, a.zip);
    }
    if (UnderlineData) UnderlineBlanks(line);
  }
  auto field = [&](int from, int width) { return line.substr(static_cast<size_t>(from - 1), static_cast<size_t>(width)); };
  PageState.currentColumn = 2;
  PageState.indentColumn = 4;
  Part part;
  int p = 2;
  const std::string from = field(1, 11), to = field(12, 11), phone = field(23, 14);
  if (Present(from) || !Free()) {
    part.Put(p, L(32));
    p += Len(32);
    part.Put(p + 1, from);
    // Running text goes on right after the value; the fixed layout moves 13 columns, enough for
    // the blank, the 11-character date and one more blank.
    p = Free() ? part.Blanks(p + 1, 3) : p + 13;
  }
  if (Present(to) || !Free()) {
    part.Put(p, L(33));
    p += Len(33);
    part.Put(p + 1, to);
    p = Free() ? part.Blanks(p + 1, 3) : p + 14;
  }
  if (Present(phone) || !Free()) {
    part.Put(p, L(34));
    p += Len(34);
    part.Put(p + 1, LTrim(phone).substr(0, 14));
  }
  if (Free()) {
    p = part.Blanks(p, 3);
  } else {
    At(1, RTrim(part.s));
    FlushReportLine();
    // The fixed layout has written its first line and starts a second one with an empty part.
    // Running text keeps the same part and goes on behind the phone.
    part = Part{};
    p = 4;
    if (Esc()) return;
  }
  const std::string line1 = field(37, 30), line2 = field(67, 30);
  int s = p;
  if (Present(line1) || !Free()) {
    part.Put(p, L(35));
    p += Len(35);
    part.Put(p + 1, LTrim(line1));
    p += 1;
  }
  s = p;
  p = part.Blanks(p, 2);
  if (Present(line2)) {
    // The comma is written only if something stands before it; with no first address line in
    // running text, p is still at s.
    if (p > s) {
      part.Put(p, ",");
      p += 2;
    }
    part.Put(p, LTrim(line2));
  }
  // The short form keeps the same start positions but uses less of each: 15 characters for the
  // city, 4 for the state and 5 for the postal code.
  const int cityWidth = longForm ? 20 : 15, stateWidth = longForm ? 12 : 4, postalWidth = longForm ? 12 : 5;
  const std::string city = field(97, cityWidth), state = field(117, stateWidth), postal = field(129, postalWidth),
                    country = field(141, 16);
  if (Free()) {
    // The first half is wrapped without a flush, and the second half opens with a comma because it
    // continues the same paragraph.
    part.Wrap();
    part = Part{};
    p = 1;
    bool postalJustWritten = false;
    if (PostalFirst && Present(postal)) {
      part.Put(p, ",");
      p += 2;
      part.Put(p, Trim(postal));
      p = part.Blanks(p, 2);
      postalJustWritten = true;
    }
    if (Present(city)) {
      // A postal code written first stands before the city without a comma, as in ", 1234 City".
      // Without one, the city brings its own comma.
      if (!postalJustWritten) {
        part.Put(p, ",");
        p += 1;
      }
      p += 1;
      part.Put(p, Trim(city));
      p = part.Blanks(p, 2);
    }
    if (Present(state)) {
      part.Put(p, ",");
      part.Put(p + 2, Trim(state));
      p = part.Blanks(p + 2, 2);
    }
    if (!PostalFirst && Present(postal)) {
      // The postal code follows the state after two blanks and no comma.
      part.Put(p + 2, Trim(postal));
      p = part.Blanks(p + 2, 2);
    }
    if (longForm && Present(country)) {
      part.Put(p, ",");
      part.Put(p + 2, Trim(country));
    }
    part.Wrap();
  } else {
    // Writes label and value and leaves two blanks before the next item. `at` moves by the width
    // given, whether or not the value fills it, so the columns stay the same from address to
    // address.
    auto item = [&](int& at, int label, const std::string& value, int width) {
      part.Put(at, L(label));
      const int v = at + Len(label) + 1;
      part.Put(v, value);
      at = v + width + 2;
    };
    // The long form needs a third line for city, state, postal code and country. The short form
    // has room for them behind the two address lines.
    if (longForm) {
      At(1, RTrim(part.s));
      FlushReportLine();
      if (Esc()) return;
      part = Part{};
      int q = 4;
      if (PostalFirst) item(q, 40, postal, 12);
      item(q, 36, city, 20);
      item(q, 39, state, 12);
      if (!PostalFirst) item(q, 40, postal, 12);
      item(q, 41, country, 16);
      At(1, RTrim(part.s));
      FlushReportLine();
    } else {
      // s is the column of the first address line. Two lines of 30 characters with a comma and
      // blank between them take 62 columns, and two blanks follow.
      int q = s + 64;
      if (PostalFirst) item(q, 38, postal, 5);
      item(q, 36, city, 15);
      item(q, 37, state, 4);
      if (!PostalFirst) item(q, 38, postal, 5);
      At(1, RTrim(part.s));
      FlushReportLine();
    }
  }
  if (Switch(kSheetOtherNotes) == '1') PrintCommentLines(PrintCounts[kSheetOtherNotes].count);
  PendingNote = 0;
  FlushReportLine();
}

void AddressesSection() {
  if (Switch(kSheetAddresses) == '2' || (Addresses.Empty() && PrintCounts[kSheetAddresses].count == 0)) return;
  if (BlankLines) WriteReportLine();
  At(1, SectionSeparator);
  FlushReportLine();
  if (!Esc()) {
    At(1, L(31));
    FlushReportLine();
  }
  int printed = 0;
  for (int16_t a : Addresses.Order()) {
    if (Esc()) return;
    // Parts the addresses by an empty line, but puts none between the heading and the first one.
    if (printed > 0) WriteReportLine();
    AddressBlock(a);
    ++printed;
  }
  // Blank entries continue the same count, so the empty line also stands between the last real
  // address and the first blank one.
  const int16_t blanks = BlankEntries(PrintCounts[kSheetAddresses], printed);
  for (int16_t i = 0; i < blanks && !Esc(); ++i) {
    if (printed > 0) WriteReportLine();
    AddressBlock(0);
    ++printed;
  }
}

// ---- other records ------------------------------------------------------------------------

void OtherRecords() {
  struct Kind {
    int section, heading;
  };
  // Section and heading label for each kind; the index is the same as in OtherRecordHeads.
  static const Kind kinds[5] = {{0, 0}, {kSheetMedical, 54}, {kSheetEducation, 49}, {kSheetWork, 62}, {kSheetMilitary, 59}};
  for (int k = 1; k <= 4 && !Esc(); ++k) {
    const int section = kinds[k].section;
    int16_t cursor = OtherRecordHeads[k];
    const int total = PrintCounts[static_cast<size_t>(section)].count;
    if (Switch(section) != '1' || (cursor == 0 && total == 0)) continue;
    if (BlankLines) WriteReportLine();
    At(1, SectionSeparator);
    FlushReportLine();
    if (!Esc()) {
      At(1, L(kinds[k].heading));
      FlushReportLine();
    }
    int written = 0;
    // A chain cannot hold more records than the file has, so going beyond that means it leads in a
    // circle. It is reported and cut off there.
    int32_t guard = MiscCount() + 1;
    // Goes on while there are records or the count is not reached: one record and a count of 3
    // give two blank entries after it.
    while ((cursor != 0 || written < total) && !Esc()) {
      if (written > 0) {
        At(1, RecordSeparator);
        WriteReportLine();
      }
      PendingNote = 0;
      int16_t address = 0;
      // Every kind uses the same 52 characters: two dates of 11 each, then 30 for the fields of
      // the kind. Below, the pieces are cut out again at the positions used here.
      std::string line(52, FillChar);
      auto set = [&](int from, int width, const std::string& v) {
        if (!Blank(v)) line.replace(static_cast<size_t>(from - 1), static_cast<size_t>(width), FixedText(v, static_cast<size_t>(width)));
      };
      if (cursor != 0 && !WritingBlanks) {
        if (--guard < 0) {
          ReportDamagedChain("other record");
          cursor = 0;
          continue;
        }
        ReadMiscRecord(cursor);
        if (StatusFlag != kTrue) break;
        PendingNote = MiscHeader.firstNote;
        address = MiscHeader.firstAddress;
        auto date = [](int16_t y, int16_t md) {
          const std::string t = DayMonthYearText(md, y, Free() ? 0 : 1);
          return Free() ? Trim(t) : t;
        };
        if (MiscHeader.date1Year != 0 || MiscHeader.date1MonthDay != 0) set(1, 11, date(MiscHeader.date1Year, MiscHeader.date1MonthDay));
        if (MiscHeader.date2Year != 0 || MiscHeader.date2MonthDay != 0) set(12, 11, date(MiscHeader.date2Year, MiscHeader.date2MonthDay));
        if (k == 1) {
          set(23, 22, MiscBody3.diagnosis);
          set(45, 8, MiscBody3.status);
        } else if (k == 2) {
          set(23, 8, MiscBody.level);
          set(31, 4, MiscBody.degree);
          set(35, 9, MiscBody.major1);
          set(44, 9, MiscBody.major2);
        } else if (k == 3) {
          set(23, 30, OccupationTitle.title);
        } else {
          set(23, 22, MiscBody2.service);
          set(45, 8, MiscBody2.status);
        }
        // The link is taken at once, before notes and addresses of this entry are printed and
        // other records are read.
        cursor = MiscHeader.next;
      } else {
        cursor = 0;
      }
      if (UnderlineData) UnderlineBlanks(line);
      auto f = [&](int from, int width) { return line.substr(static_cast<size_t>(from - 1), static_cast<size_t>(width)); };
      PageState.currentColumn = 2;
      PageState.indentColumn = 4;
      Part part;
      int p = 2;
      // label at p, value from P + 1; then p as the layout says.
      auto item = [&](int label, const std::string& value, int fixedStep, int freeBlanks = 2, bool always = false) {
        // Running text skips missing values unless `always` asks for the label. The fixed layout
        // writes every item, so that its columns and empty fields stay in place.
        if (!(always || Present(value) || !Free())) return;
        part.Put(p, L(label));
        const int P0 = p + Len(label);
        if (Present(value) || !Free()) part.Put(P0 + 1, Free() ? Trim(value) : LTrim(value));
        // Running text moves to the blanks after the value, the fixed layout by the given step. A
        // step of 0 is used for the last item of a line, after which p is not needed.
        p = Free() ? part.Blanks(P0 + 1, freeBlanks) : P0 + fixedStep;
      };
      const std::string from = f(1, 11), to = f(12, 11);
      // Education, work and military entries open with both dates. Medical ones place the dates
      // among their other items below.
      if (k >= 2) {
        item(47, from, 14);
        item(48, to, 14);
      }
      if (k == 1) {
        if (!Free()) {
          item(55, from, 13);
          item(56, f(23, 22), 24);
          item(57, f(45, 8), 10);
          item(58, to, 0);
        } else {
          item(56, f(23, 22), 0);
          item(55, from, 0, 3);
          item(57, f(45, 8), 0);
          item(58, to, 0);
        }
      } else if (k == 2) {
        if (!Free()) {
          item(50, f(23, 8), 10);
          item(53, f(31, 4), 6);
          item(51, f(35, 9), 11);
          item(52, f(44, 9), 0);
        } else {
          item(51, f(35, 9), 0, 2, true);
          item(52, f(44, 9), 0);
          // The level is followed by a word of its own, label 66, so the two are written or left
          // out together.
          if (Present(f(23, 8))) {
            item(50, f(23, 8), 0);
            part.Put(p, L(66));
            p = part.Blanks(p + Len(66), 2);
          }
          item(53, f(31, 4), 0);
        }
      } else if (k == 3) {
        item(63, f(23, 30), 0);
      } else {
        item(60, f(23, 22), 24);
        item(61, f(45, 8), 0);
      }
      if (Free()) {
        part.Wrap();
        FlushReportLine();
      } else {
        At(1, RTrim(part.s));
        FlushReportLine();
      }
      ++written;
      if (Esc()) return;
      if (Switch(kSheetOtherNotes) == '1') PrintCommentLines(PrintCounts[kSheetOtherNotes].count);
      PendingNote = 0;
      // The addresses of this record are printed directly under it, not in the address section. A
      // record without any still gets blank ones if the count asks for them.
      if (Switch(kSheetOtherAddresses) == '1' && (address != 0 || PrintCounts[kSheetOtherAddresses].count >= 1)) {
        int printed = 0;
        WalkChain(
            FromStoredRecord(address), AddressCount(),
            [&](int32_t link) -> std::optional<int32_t> {
              if (Esc()) return std::nullopt;
              WriteReportLine();
              AddressBlock(ToStoredRecord(link));
              ++printed;
              // AddressBlock leaves the address it read in AddressIndex, and its link is followed
              // only if StatusFlag is still true.
              return StatusFlag == kTrue ? std::optional<int32_t>(FromStoredRecord(AddressIndex.next)) : std::nullopt;
            },
            "address");
        const int16_t blanks = BlankEntries(PrintCounts[kSheetOtherAddresses], printed);
        for (int16_t i = 0; i < blanks && !Esc(); ++i) {
          WriteReportLine();
          AddressBlock(0);
        }
      }
    }
  }
}

// ---- relationship line ------------------------------------------------------------------

void RelationshipLineOf(int16_t s) {
  if (!RelationshipLine || s <= 0 || static_cast<size_t>(s) >= PersonRelations.size()) return;
  const int16_t packed = PersonRelations[static_cast<size_t>(s)];
  if (packed == 0) return;
  // Undoes the packing: 513 gives 2 up and 1 down. The cast to unsigned keeps a high byte of 128
  // or more from coming out negative.
  const int16_t u = static_cast<int16_t>(static_cast<uint16_t>(packed) / 256), d = static_cast<int16_t>(packed & 127);
  const bool marked = (packed & 128) != 0;
  At(1, L(64));
  int col = Len(64) + 2;
  if (marked) At(col++, "*");
  // The name is asked for by generations relative to the base person: the common ancestor at -u
  // and the person at d - u. Two up and one down gives -2 and -1. A star before it marks a
  // relation not by birth.
  At(col, Mid(RelationshipName("M", Person.gender, static_cast<int16_t>(-u), static_cast<int16_t>(d - u), ReportRelations), 1, 12));
  col += 15;
  At(col, L(65));
  col += Len(65);
  int16_t result = 0;
  int32_t position = PersonWorkOffsets[static_cast<size_t>(s)];
  ReadRelationshipWorkRecord("RELREC", result, position);
  if (StatusFlag == kTrue && WorkHeader.highestGeneration > 0) {
    const std::string number = DoubleText(WorkAncestorRec.ahnentafel);
    At(col, number);
    // The first double blank after the number is its end on the line, so a link mark can follow
    // directly. The result of find counts from 0, hence + 1.
    const size_t x = PrintLine.find("  ", static_cast<size_t>(col - 1));
    col = x == std::string::npos ? col + static_cast<int>(number.size()) : static_cast<int>(x) + 1;
    const std::string mark = LinkCodeMark(WorkAncestorRec.flags, AdoptiveMarks);
    if (!mark.empty()) At(col++, mark);
  }
  col += 1;
  if (d > 0 && StatusFlag == kTrue && WorkHeader.greatestDepth > 0) {
    std::vector<int16_t> values(static_cast<size_t>(d) + 1, 0);
    // Climbs from the person towards the common ancestor and fills the list from the back, so that
    // it can be printed from the ancestor downwards. It stops early at a missing parent or a
    // failed read, leaving zeros.
    for (int k = d; k >= 1; --k) {
      // Packs the place among the siblings into the low byte and two bits of link code above it:
      // third child with code 1 is 3 + 256 = 259.
      values[static_cast<size_t>(k)] = static_cast<int16_t>((WorkRec.sequence & 0xFF) + 256 * (WorkRec.linkCode & 3));
      if (k == 1) break;
      position = WorkRec.parent;
      if (position == 0) break;
      ReadRelationshipWorkRecord("PTRREC", result, position);
      if (StatusFlag != kTrue) break;
    }
    At(col++, "(");
    for (int k = 1; k <= d; ++k) {
      const int16_t v = values[static_cast<size_t>(k)];
      const std::string n = IntText(static_cast<int16_t>(v & 0xFF));
      At(col, n);
      col += static_cast<int>(n.size());
      const std::string mark = LinkCodeMark(static_cast<int16_t>(v / 256), false);
      if (!mark.empty()) At(col++, mark);
      // Gives a list such as "(2,1,3)", with a link mark directly behind the number it belongs to.
      At(col++, k < d ? "," : ")");
      // Near the right limit the line is written and the list goes on in column 3 of the next one.
      if (col > PageState.rightLimit - 4) {
        FlushReportLine();
        col = 3;
      }
    }
  }
  FlushReportLine();
}

// ---- sections ----------------------------------------------------------------------------

void SubjectNotesAndEvents(int16_t firstEvent) {
  // Switch '2' leaves out the events as well as the notes. The flush is still needed, because
  // FixedSubjectBlock left the mother's dates in the print line.
  if (Switch(kSheetNotes) == '2') {
    FlushReportLine();
    return;
  }
  if (Free()) {
    PrintCommentLines(0);
  } else {
    PageState.currentColumn = 0;
    PageState.indentColumn = 3;
    // Keeps the notes within column 58, clear of the mother's dates that wait in the same line
    // from column 67 on.
    WrapColumn = 58;
    PrintCommentLines(PrintCounts[kSheetNotes].count);
    if (!Esc()) FlushReportLine();
  }
  EventsSection(firstEvent);
}

void SpouseNotes() {
  if (Esc() || Switch(kSheetNotes) == '2') return;
  // PendingNote holds the note of the marriage and PendingNote2 that of the spouse. Only switch
  // '4' prints both; otherwise the spouse's own is dropped here.
  if (Switch(kSheetNotes) != '4') PendingNote2 = 0;
  if (!Free()) PageState.currentColumn = PageState.indentColumn = 3;
  PrintCommentLines(PrintCounts[kSheetNotes].count);
}

void BlankSpouseBlock() {
  Refresh();
  PendingNote = PendingNote2 = 0;
  FatherId = MotherId = 0;
  const bool kept = WritingBlanks;
  // Set during the block so that the line for the end of the marriage appears and no references
  // are made. The former value comes back afterwards, since this also runs behind real spouses on
  // a normal sheet.
  WritingBlanks = true;
  FixedSpouseBlock(0);
  SpouseNotes();
  WritingBlanks = kept;
  ++SpouseCount;
}

void ChildrenHeadingLines() {
  WriteReportLine();
  At(1, ChildrenHeading);
  FlushReportLine();
}

}  // namespace

std::string AddressPhoneText(bool longForm) {
  if (longForm) {
    const std::string& t = AddressLong.telephone;
    // A number of zeros in one of three spellings counts as no phone, like a blank one, and the
    // field keeps its fill characters.
    const bool none = t.empty() || t[0] == '\0' || Blank(t) || t.rfind("000-000-0000", 0) == 0 ||
                      t.rfind("(000)000-0000", 0) == 0 || t.rfind("(000) 000-0000", 0) == 0;
    return none ? std::string() : FixedText(t, 14);
  }
  const ShortAddress& a = AddressShort;
  if (a.areaCode == 0 && a.exchange == 0 && a.number == 0) return std::string();
  // Padded to 14 characters like the long form: area 12, exchange 345 and number 67 give
  // "(012)345-0067" and one blank.
  return "(" + ZeroPadNumber(a.areaCode, 3) + ")" + ZeroPadNumber(a.exchange, 3) + "-" + ZeroPadNumber(a.number, 4) + " ";
}

void UnderlineBlanks(std::string& text) { std::replace(text.begin(), text.end(), ' ', '_'); }

// For the reversed order the whole chain is put on a stack first and then taken off from the top.
// In the stored order the stack is just emptied.
void StartGroupMarriageChain(int16_t person, int16_t first) {
  if (ReverseMarriages) StackMarriageChain(GroupMarriageStack, person, first);
  else GroupMarriageStack.top = 0;
}

// PrintGroupSheet calls this while the marriage just read is still in Marriage, before the spouse
// is read.
int16_t NextGroupMarriage(int16_t person) {
  if (ReverseMarriages) return PopMarriage(GroupMarriageStack);
  return NextMarriageOf(person);
}

void PrepareSheetFields() {
  // These widths hold for the whole run, as Put pads and cuts to the size of the field. The
  // layouts cut further where a column is narrower.
  auto fill = [](std::string& s, size_t w) { s.assign(w, FillChar); };
  fill(BlankPerson.number, 5);
  fill(BlankPerson.otherNumber, 5);
  fill(BlankPerson.name, 53);
  fill(BlankPerson.birthDate, 12);
  fill(BlankPerson.birthPlace, 41);
  fill(BlankPerson.deathDate, 12);
  fill(BlankPerson.deathPlace, 41);
  fill(BlankPerson.sex, 1);
  fill(BlankPerson.children, 3);
  fill(BlankParent.name, 52);
  fill(BlankParent.birthDate, 12);
  fill(BlankParent.deathDate, 12);
  fill(BlankParent.age, 3);
  fill(BlankMarriage.date, 11);
  fill(BlankMarriage.place, 41);
  fill(BlankMarriage.endDate, 11);
  fill(BlankMarriage.endPlace, 41);
  fill(BlankMarriage.spouseNumber, 5);
  fill(BlankMarriage.spouseName, 52);
  fill(BlankEvent.code, 8);
  fill(BlankEvent.description, 30);
  fill(BlankEvent.date, 11);
  fill(BlankEvent.status, 1);
  fill(BlankEvent.place, 41);
  fill(BlankEvent.number, 3);
  // The bracket is built into the empty names, so that blank entries show where a number belongs.
  // In running text, and without numbers, it is left out.
  if (!Free() && Ids()) {
    const std::string blanks(5, FillChar);
    PutBracket(BlankPerson.name, blanks);
    PutBracket(BlankParent.name, blanks);
  }
  WritingBlanks = BlankForms != 0;
}

void PrintGroupSheet(int16_t s) {
  // Sheet start.
  if (Person.ownNumber != s) ReadPerson(s);
  if (StatusFlag != kTrue) return;
  // The subject and each child as read, kept from sheet to sheet so that their storage is reused.
  static PersonRecord subject, c;
  // Everything the sheet needs later from the subject comes from this copy, since Person is
  // replaced again and again by parents, spouses and children.
  subject = Person;
  Addresses.Clear();
  Addresses.Append(subject.firstAddress);
  OtherRecordHeads[1] = subject.firstMedical;
  OtherRecordHeads[2] = subject.firstEducation;
  OtherRecordHeads[3] = subject.firstWork;
  OtherRecordHeads[4] = subject.firstMilitary;
  SpouseCount = ChildCount = 0;
  WritingBlanks = false;
  // Subject block.
  RelationshipLineOf(s);
  if (Esc()) return;
  ReadPerson(s);
  GatherPerson(s);
  std::string subjectText = RTrim(PersonNameText(0));
  ReadPerson(s);
  // This becomes the subject text for headings and messages, cut or padded to 52 characters. The
  // number is added only to a name of more than two characters.
  if (SubjectNumberOn && subjectText.size() > 2) subjectText += " (" + SubjectNumberWord + IntText(s) + ")";
  AssignFixedText(MsgContext.subject, subjectText, 52);
  // The notes are set before the block is written and printed by SubjectNotesAndEvents after it.
  PendingNote = subject.firstNote;
  PendingNote2 = 0;
  if (Free()) FreeSubjectParagraph(s);
  else FixedSubjectBlock(s);
  SubjectNotesAndEvents(subject.firstEvent);
  if (Esc()) return;
  // Spouse blocks.
  if (Switch(kSheetSpouses) != '2') {
    StartGroupMarriageChain(s, subject.firstMarriage);
    // In the reversed order the first marriage is looked up at the top of the stack; later ones
    // come from NextGroupMarriage.
    int16_t current = ReverseMarriages ? GroupMarriageStack.entries[static_cast<size_t>(GroupMarriageStack.top)]
                                       : subject.firstMarriage;
    // Limits the loop to the number of records in the file, so that a circular chain is reported
    // and does not run for ever.
    int32_t guard = MiscCount() + 1;
    while (current != 0 && !Esc()) {
      if (--guard < 0) {
        ReportDamagedChain("marriage");
        break;
      }
      ReadMiscRecord(current);
      if (StatusFlag != kTrue) break;
      const MarriageRecord marriage = Marriage;
      // The next marriage is settled before the spouse and the places are read, because those
      // reads change the shared records.
      current = NextGroupMarriage(s);
      const int16_t spouse = marriage.partner1 == s ? marriage.partner2 : marriage.partner1;
      PendingNote = marriage.firstNote;
      Addresses.Append(marriage.firstAddress);
      // An unknown spouse gets a block too, with the word for unknown in brackets as the name and
      // the other fields empty. The parents' numbers are cleared so that no reference goes to
      // those of an earlier person.
      if (spouse == 0) {
        PendingNote2 = 0;
        Refresh();
        FatherId = MotherId = 0;
        Put(P.name, "(" + UnknownWord + ")");
      } else {
        ReadPerson(spouse);
        if (StatusFlag != kTrue) break;
        PendingNote2 = Person.firstNote;
        GatherPerson(spouse);
      }
      // Puts the marriage back after the spouse and the spouse's parents were read, as the dates
      // and places are taken from it.
      Marriage = marriage;
      GatherMarriageDates(true);
      if (UnderlineData)
        for (std::string* f : M.All()) UnderlineBlanks(*f);
      if (Free()) FreeSpouseParagraph(spouse);
      else FixedSpouseBlock(spouse);
      if (Free()) {
        if (Switch(kSheetNotes) != '2' && !Esc()) {
          // The same choice as in SpouseNotes: the spouse's own note is printed only with switch
          // '4'.
          if (Switch(kSheetNotes) != '4') PendingNote2 = 0;
          PrintCommentLines(0);
        }
        ++SpouseCount;
      } else {
        SpouseNotes();
        ++SpouseCount;
      }
    }
    // Blank blocks exist to be filled in by hand, so running text has none.
    if (!Free()) {
      const int16_t blanks = BlankEntries(PrintCounts[kSheetSpouses], SpouseCount);
      for (int16_t i = 0; i < blanks && !Esc(); ++i) BlankSpouseBlock();
    }
  }
  if (Esc()) return;
  // Children.
  if (Switch(kSheetChildren) != '2' && (subject.firstChild != 0 || PrintCounts[kSheetChildren].count != 0)) {
    ChildrenHeadingLines();
    const bool isMother = GenderLetters.size() > 2 && subject.gender == GenderLetters[2];
    WalkChain(
        FromStoredRecord(subject.firstChild), PersonCount(),
        [&](int32_t link) -> std::optional<int32_t> {
          if (Esc()) return std::nullopt;
          const int16_t child = static_cast<int16_t>(link);
          ReadPerson(child);
          if (StatusFlag != kTrue) return std::nullopt;
          c = Person;
          // Decides from which side the subject is a parent. The gender settles it only when the
          // child names the subject as both father and mother. The other parent, the marks and the
          // link to the next child all follow from this.
          const bool motherSide = c.mother == s && (c.father != s || isMother);
          const int16_t other = motherSide ? c.father : c.mother;
          // The marks are taken while the child is still in Person. `mark` belongs to the link
          // with the subject, `otherMark` to that with the other parent.
          const std::string mark = CertaintyMark(motherSide ? "MID" : "FID");
          const std::string otherMark = CertaintyMark(motherSide ? "FID" : "MID");
          PendingNote = c.firstNote;
          Refresh();
          Put(P.number, PadNumber(child, 5));
          if (other != 0) Put(P.otherNumber, PadNumber(other, 5));
          Put(P.name, PersonNameText(0));
          ReadPerson(child);
          PutVitalEvents(P, c.gender);
          // The child's own children.
          int16_t k = 0;
          // Counts the child's children along the link of whichever parent the child is to each of
          // them. A record that names the child as neither parent ends the count.
          WalkChain(
              FromStoredRecord(c.firstChild), PersonCount(),
              [&](int32_t g) -> std::optional<int32_t> {
                ReadPerson(static_cast<int16_t>(g));
                if (StatusFlag != kTrue) return std::nullopt;
                if (Person.father == child) {
                  ++k;
                  return Person.nextChildOfFather;
                }
                if (Person.mother == child) {
                  ++k;
                  return Person.nextChildOfMother;
                }
                return std::nullopt;
              },
              "child");
          if (k > 0) Put(P.children, PadNumber(k, 3));
          if (UnderlineData)
            for (std::string* f : P.All()) UnderlineBlanks(*f);
          int16_t spouse = 0;
          if (c.firstMarriage != 0) {
            ReadMiscRecord(c.firstMarriage);
            if (StatusFlag == kTrue) {
              const MarriageRecord marriage = Marriage;
              // Places are gathered for running text alone; the fixed entry has no column for the
              // marriage place.
              GatherMarriageDates(Free());
              spouse = marriage.partner1 == child ? marriage.partner2 : marriage.partner1;
              if (spouse != 0) {
                ReadPerson(spouse);
                Put(M.spouseNumber, PadNumber(spouse, 5));
                Put(M.spouseName, PersonNameText(0));
              } else {
                Put(M.spouseName, "(" + UnknownWord + ")");
              }
              if (UnderlineData)
                for (std::string* f : M.All()) UnderlineBlanks(*f);
            }
          }
          ++ChildCount;
          PageState.currentColumn = 1;
          if (Free()) FreeChildEntry(child, other, spouse, mark, otherMark, k);
          else FixedChildEntry(child, spouse, mark, otherMark);
          if (Switch(kSheetChildNotes) != '2' && !Esc()) {
            PageState.indentColumn = 8;
            PageState.currentColumn = Free() ? PageState.currentColumn : 0;
            PrintCommentLines(0);
          } else {
            PendingNote = 0;
          }
          FlushReportLine();
          // The link comes from the copy of the child, because Person may hold a grandchild or the
          // spouse by now.
          const int32_t next = motherSide ? c.nextChildOfMother : c.nextChildOfFather;
          // No empty line follows the last child, unless the fixed layout has a count of 2 or more
          // and blank entries may come after it.
          if (BlankLines && (next != 0 || (!Free() && PrintCounts[kSheetChildren].count >= 2))) WriteReportLine();
          return next;
        },
        "child");
    if (!Free()) {
      const int16_t blanks = BlankEntries(PrintCounts[kSheetChildren], ChildCount);
      // Blank children make no references. The flag is put back so that addresses and other
      // records after them are read as usual.
      const bool kept = WritingBlanks;
      WritingBlanks = true;
      for (int16_t i = 0; i < blanks && !Esc(); ++i) {
        Refresh();
        ++ChildCount;
        FixedChildEntry(0, 0, "", "");
        if (BlankLines && i + 1 < blanks) WriteReportLine();
      }
      WritingBlanks = kept;
    }
  }
  if (Esc()) return;
  AddressesSection();
  if (Esc()) return;
  OtherRecords();
  FlushReportLine();
}

// Prints one empty form from the templates, in the order of a real sheet. It uses the fixed blocks
// throughout, with person 0 and no records. The first entries of a section depend on its count
// alone, since there are no real ones to set against it.
void PrintBlankSheet() {
  WritingBlanks = true;
  SpouseCount = ChildCount = 0;
  Addresses.Clear();
  for (int16_t& h : OtherRecordHeads) h = 0;
  Refresh();
  FatherId = MotherId = 0;
  PendingNote = PendingNote2 = 0;
  FixedSubjectBlock(0);
  if (Switch(kSheetNotes) != '2') {
    PageState.currentColumn = 0;
    PageState.indentColumn = 3;
    WrapColumn = 58;
    PrintCommentLines(PrintCounts[kSheetNotes].count);
    if (!Esc()) FlushReportLine();
    if (Switch(kSheetEvents) != '2' && PrintCounts[kSheetEvents].count != 0) EventsSection(0);
  } else {
    FlushReportLine();
  }
  if (Switch(kSheetSpouses) == '1' && PrintCounts[kSheetSpouses].count != 0)
    for (int16_t i = 0; i < PrintCounts[kSheetSpouses].count && !Esc(); ++i) BlankSpouseBlock();
  if (Switch(kSheetChildren) == '1' && PrintCounts[kSheetChildren].count > 0 && !Esc()) {
    ChildrenHeadingLines();
    for (int16_t i = 0; i < PrintCounts[kSheetChildren].count && !Esc(); ++i) {
      Refresh();
      // Replaces the template, which may hold the number bracket, by a plain line, since
      // FixedChildEntry writes the brackets in its second line.
      P.name = std::string(52, '_');
      // Labels 26 to 29 are printed inside the empty fields to show what to write there. Their
      // blanks and padding become underscores: "a b" in a field of 12 shows as "a_b" and nine more
      // underscores.
      Put(P.birthDate, L(26));
      UnderlineBlanks(P.birthDate);
      Put(P.birthPlace, L(27));
      UnderlineBlanks(P.birthPlace);
      Put(P.deathDate, L(28));
      UnderlineBlanks(P.deathDate);
      Put(P.deathPlace, L(29));
      UnderlineBlanks(P.deathPlace);
      ++ChildCount;
      FixedChildEntry(0, 0, "", "");
      if (BlankLines && i + 1 < PrintCounts[kSheetChildren].count) WriteReportLine();
    }
  }
  if (Switch(kSheetAddresses) == '1' && PrintCounts[kSheetAddresses].count != 0 && !Esc()) AddressesSection();
  // Uses the chain heads cleared above, so the kinds with a count of zero are passed over and the
  // others get blank entries.
  if (!Esc()) OtherRecords();
  FlushReportLine();
}

}  // namespace zodada
