#include "utilities/gedcom_export.h"

#include <cstdio>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "core/chain_walk.h"
#include "core/config.h"
#include "core/data_prompts.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/soundex.h"
#include "core/system_tables.h"
#include "platform/clock.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_texts.h"
#include "reporting/utility_runner.h"
#include "core/index_file.h"
#include "core/relationship_work_file.h"
#include "core/selection.h"
#include "utilities/gedcom_files.h"
#include "utilities/gedcom_pointer_files.h"
#include "utilities/gedcom_program.h"
#include "utilities/gedcom_state.h"
#include "utilities/gedcom_tags.h"

namespace zodada {

int16_t GedcomOptions = 0;
int16_t GedcomPersonTotal = 0;
int16_t GedcomFamilyTotal = 0;
std::vector<int16_t> FamilyNumberOf;
std::vector<std::string> GedcomHeaderTexts;
int32_t GedcomAddressesLeftOut = 0;

namespace {

// The highest marriage record number that can be given a family number.
constexpr int32_t kLastNumberedMarriage = 65532;

bool OwnStyle() { return GedcomLineStyle == 4 || GedcomLineStyle == 5; }
bool Option(int bit) { return (GedcomOptions >> bit) & 1; }
bool Present(int element) { return GedcomTags[static_cast<size_t>(element)] != GedcomTags[0]; }
bool Cancelled() { return AnswerText == std::string(1, static_cast<char>(kKeyEsc)); }

std::string PersonPointer(int seq) {
  const bool prefixed = GedcomLineStyle == 1 || GedcomLineStyle == 2 || GedcomLineStyle == 5;
  std::string pointer = prefixed ? "@I" : "@";
  pointer += std::to_string(seq);
  pointer += '@';
  return pointer;
}
std::string FamilyPointer(int family) {
  std::string pointer = GedcomLineStyle == 4 ? "@M" : GedcomLineStyle == 3 ? "@" : "@F";
  pointer += std::to_string(family);
  pointer += '@';
  return pointer;
}

// One line at `level`; a tag the style does not have (the placeholder) is left out.
void Line(int level, int element, const std::string& value = "", const std::string& xref = "") {
  if (!Present(element)) return;
  GedcomLevel = static_cast<int16_t>(level);
  std::string v = value;
  WriteGedcomLine(element, xref, v);
}

// A line whose tag no element of the table holds (the GEDCOM 5.5 header's FORM, an event's own
// 5.5 tag), written through an element that has no code.
constexpr int kSpareElement = 29;
void TaggedLine(int level, const std::string& tag, const std::string& value = "") {
  GedcomTags[kSpareElement] = tag;
  Line(level, kSpareElement, value);
}

void Tally(int kind) {
  TallyKind = static_cast<int16_t>(kind);
  TallyGedcomLine();
}

// Takes a key pressed since the last poll into AnswerKey and AnswerText: its code, 0 for none.
int PolledKey() {
  const int key = User().KeyPressed();
  if (key == 0) return 0;
  AnswerKey = static_cast<int16_t>(key);
  AnswerText = std::string(1, static_cast<char>(key));
  return key;
}

// Esc pressed since the last poll: the run ends after the record under way.
bool EscPolled() { return PolledKey() == kKeyEsc; }

// The family-link passes' key poll after item `done` of `total`: Esc stops the passes (no
// output follows); any other key shows how far they have come.
bool PassStopped(int done, int total) {
  const int key = PolledKey();
  if (key == kKeyEsc) {
    StatusFlag = kFalse;
    return true;
  }
  if (key != 0) {
    SetMessageNumber(1, done);
    SetMessageNumber(2, total);
    ShowMessage("GDCMM012");
  }
  return false;
}

std::string Pad(std::string text, size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text.substr(text.size() - width);
}

// A link that names a family record of the work file. A partner's link that still holds a
// marriage record number (the partner's own chain never reached that marriage, as in a damaged
// file) names none and ends the chain.
bool IsFamily(int32_t f) { return f >= 1 && f <= GedcomFamilyTotal; }

int32_t Mark(int32_t person) {
  return person > 0 && person < static_cast<int32_t>(SelectionMarks.size()) ? SelectionMarks[static_cast<size_t>(person)] : 0;
}

// ---- The family-link passes ----

// From `child` on along a parent's chain of children (`parent` the parent's record number),
// the first exported child: its sequence number, 0 when there is none.
int16_t NextExportedChild(int32_t child, int32_t parent) {
  int16_t found = 0;
  WalkChain(child, PersonCount(), [&](int32_t c) -> std::optional<int32_t> {
    if (Mark(c) > 0) {
      found = static_cast<int16_t>(Mark(c));
      return std::nullopt;
    }
    ReadPerson(static_cast<int16_t>(c));
    if (StatusFlag != kTrue) return std::nullopt;
    if (Person.father == parent) return Person.nextChildOfFather;
    if (Person.mother == parent) return Person.nextChildOfMother;
    return std::nullopt;
  }, "children");
  return found;
}

// The sex letter of person `p` of the family file; a blank when there is no such person.
std::string SexLetterOf(int32_t p) {
  if (p <= 0 || p > PersonCount()) return " ";
  ReadPerson(static_cast<int16_t>(p));
  if (StatusFlag != kTrue) {
    StatusFlag = kTrue;
    return " ";
  }
  return Person.gender;
}

// Whether person `p` (record `self`) is the husband of the marriage record just read, whose
// other partner is `spouse`. The record's own order holds (partner 1 the husband, partner 2
// the wife), whatever sex letters are missing; the letters turn it round only where they say
// the order is the other way, as in a family added from the wife's form, which makes her
// partner 1.
bool IsHusband(int16_t p, const PersonRecord& self, int32_t spouse) {
  auto is = [](const std::string& letter, size_t code) {
    return code < GenderLetters.size() && !GenderLetters[code].empty() && letter == GenderLetters[code];
  };
  if (Marriage.partner1 != p && Marriage.partner2 != p) return is(self.gender, 1);
  const bool first = Marriage.partner1 == p;
  const std::string spouseLetter = SexLetterOf(spouse);
  const std::string& partner1 = first ? self.gender : spouseLetter;
  const std::string& partner2 = first ? spouseLetter : self.gender;
  const bool turned = (is(partner1, 2) && !is(partner2, 2)) || (is(partner2, 1) && !is(partner1, 1));
  return first != turned;
}

void NumberFamiliesOf(int16_t p, int16_t s, const PersonRecord& self, PersonLinkRecord& link) {
  int32_t first = 0, previous = 0;
  WalkChain(FromStoredRecord(self.firstMarriage), MiscCount(), [&](int32_t m) -> std::optional<int32_t> {
    FamilyLinkRecord fam;
    int32_t next = 0;
    int32_t f = m < static_cast<int32_t>(FamilyNumberOf.size()) ? FamilyNumberOf[static_cast<size_t>(m)] : 0;
    if (m > kLastNumberedMarriage || m >= static_cast<int32_t>(FamilyNumberOf.size())) {
      // No family number can name this marriage: it is left out, and the user told.
      ReadMiscRecord(static_cast<int16_t>(ToStoredRecord(m)));
      SetMessageNumber(1, m);
      ShowMessage("GDCMM048");
      if (StatusFlag != kTrue) return std::nullopt;
      return FromStoredRecord(Marriage.partner1 == p ? Marriage.partner1Next : Marriage.partner2Next);
    }
    if (f == 0) {
      f = ++GedcomFamilyTotal;
      FamilyNumberOf[static_cast<size_t>(m)] = static_cast<int16_t>(f);
      ReadMiscRecord(ToStoredRecord(m));
      if (StatusFlag != kTrue) return std::nullopt;
      int32_t personNext = 0, spouse = 0, spouseNext = 0;
      if (Marriage.partner1 == p) {
        personNext = FromStoredRecord(Marriage.partner1Next);
        spouse = Marriage.partner2;
        spouseNext = FromStoredRecord(Marriage.partner2Next);
      } else if (Marriage.partner2 == p) {
        personNext = FromStoredRecord(Marriage.partner2Next);
        spouse = Marriage.partner1;
        spouseNext = FromStoredRecord(Marriage.partner1Next);
      }
      fam.marriageNumber = m;
      const bool wife = !IsHusband(p, self, spouse);
      const int16_t spouseSeq = static_cast<int16_t>(Mark(spouse));
      const int32_t own = OwnStyle() ? personNext : previous;
      const int32_t other = spouseSeq > 0 ? spouseNext : 0;
      if (wife) {
        fam.wifeSeq = s, fam.husbandSeq = spouseSeq, fam.wifeNext = own, fam.husbandNext = other;
      } else {
        fam.husbandSeq = s, fam.wifeSeq = spouseSeq, fam.husbandNext = own, fam.wifeNext = other;
      }
      next = personNext;
    } else {
      fam = ReadFamilyLink(static_cast<int16_t>(f));
      if (s == fam.husbandSeq) {
        next = fam.husbandNext;
        if (!OwnStyle()) fam.husbandNext = previous;
      } else if (s == fam.wifeSeq) {
        next = fam.wifeNext;
        if (!OwnStyle()) fam.wifeNext = previous;
      } else {
        return std::nullopt;
      }
    }
    WriteFamilyLink(static_cast<int16_t>(f), fam);
    if (first == 0) first = f;
    if (OwnStyle() && IsFamily(previous)) {
      FamilyLinkRecord before = ReadFamilyLink(static_cast<int16_t>(previous));
      (s == before.husbandSeq ? before.husbandNext : before.wifeNext) = f;
      WriteFamilyLink(static_cast<int16_t>(previous), before);
    }
    previous = f;
    return next;
  }, "marriages");
  link.familyChain = OwnStyle() ? first : previous;
}

void PassOne() {
  GedcomFamilyTotal = 0;
  for (int k = 1; k <= IndexCount && StatusFlag == kTrue; ++k) {
    const int16_t p = IndexOrder[static_cast<size_t>(k)];
    const int16_t s = static_cast<int16_t>(Mark(p));
    if (s <= 0) continue;
    ReadPerson(p);
    if (StatusFlag != kTrue) return;
    if (PassStopped(k, IndexCount)) return;
    const PersonRecord self = Person;
    PersonLinkRecord link;
    link.personNumber = p;
    link.fatherSeq = static_cast<int16_t>(Mark(self.father));
    link.motherSeq = static_cast<int16_t>(Mark(self.mother));
    link.firstChildSeq = NextExportedChild(self.firstChild, p);
    link.nextViaFather = link.fatherSeq > 0 ? NextExportedChild(self.nextChildOfFather, self.father) : 0;
    link.nextViaMother = link.motherSeq > 0 ? NextExportedChild(self.nextChildOfMother, self.mother) : 0;
    link.gender = self.gender.empty() ? ' ' : self.gender[0];
    link.certainty = self.certainty;
    WritePersonLink(s, link);
    if (Option(2)) {
      NumberFamiliesOf(p, s, self, link);
      WritePersonLink(s, link);
    }
    GedcomPersonTotal = s;
  }
}

// The chain of children of person `parent` through the link records, from `first` on.
template <class Visit>
void WalkChildLinks(int16_t first, int16_t parent, Visit&& visit) {
  WalkChain(first, GedcomPersonTotal, [&](int32_t c) -> std::optional<int32_t> {
    PersonLinkRecord child = ReadPersonLink(static_cast<int16_t>(c));
    const int32_t next = child.fatherSeq == parent ? child.nextViaFather : child.motherSeq == parent ? child.nextViaMother : 0;
    if (!visit(static_cast<int16_t>(c), child)) return std::nullopt;
    return next;
  }, "children");
}

void PassTwo() {
  ShowMessage("GDCMM013");
  for (int s = 1; s <= GedcomPersonTotal; ++s) {
    PersonLinkRecord self = ReadPersonLink(s);
    int16_t before = 0;
    WalkChildLinks(self.firstChildSeq, s, [&](int16_t c, PersonLinkRecord& child) {
      (child.fatherSeq == s ? child.nextViaFather : child.nextViaMother) = before;
      WritePersonLink(c, child);
      before = c;
      return true;
    });
    self = ReadPersonLink(s);
    self.firstChildSeq = before;
    WritePersonLink(s, self);
    if (PassStopped(s, GedcomPersonTotal)) return;
  }
}

void PassThree() {
  ShowMessage("GDCMM014");
  int newFamilies = 0;
  for (int s = 1; s <= GedcomPersonTotal; ++s) {
    const PersonLinkRecord self = ReadPersonLink(s);
    if (PassStopped(s, GedcomPersonTotal)) return;
    if (self.childOfFamily != 0) continue;
    const int16_t F = self.fatherSeq, M = self.motherSeq, P = F > 0 ? F : M;
    if (P == 0) continue;
    PersonLinkRecord parent = ReadPersonLink(P);
    int16_t family = 0;
    WalkChain(parent.familyChain, GedcomFamilyTotal, [&](int32_t f) -> std::optional<int32_t> {
      if (!IsFamily(f)) return std::nullopt;
      const FamilyLinkRecord fam = ReadFamilyLink(static_cast<int16_t>(f));
      if ((fam.husbandSeq == F && fam.wifeSeq == M) || (fam.husbandSeq == M && fam.wifeSeq == F)) {
        family = static_cast<int16_t>(f);
        return std::nullopt;
      }
      if (EscPolled()) {
        StatusFlag = kFalse;
        return std::nullopt;
      }
      return P == fam.husbandSeq ? fam.husbandNext : fam.wifeNext;
    }, "families");
    if (StatusFlag != kTrue) return;
    FamilyLinkRecord fam;
    if (family == 0) {
      family = ++GedcomFamilyTotal;
      ++newFamilies;
      fam.husbandSeq = F;
      fam.wifeSeq = M;
      if (F > 0) {
        PersonLinkRecord father = ReadPersonLink(F);
        fam.husbandNext = father.familyChain;
        father.familyChain = family;
        WritePersonLink(F, father);
      }
      if (M > 0) {
        PersonLinkRecord mother = ReadPersonLink(M);
        fam.wifeNext = mother.familyChain;
        mother.familyChain = family;
        WritePersonLink(M, mother);
      }
    } else {
      fam = ReadFamilyLink(family);
    }
    parent = ReadPersonLink(P);
    WalkChildLinks(parent.firstChildSeq, P, [&](int16_t c, PersonLinkRecord& child) {
      if ((child.fatherSeq == F && child.motherSeq == M) || (child.fatherSeq == M && child.motherSeq == F)) {
        child.childOfFamily = family;
        WritePersonLink(c, child);
        if (fam.firstChildSeq == 0) fam.firstChildSeq = c;
      }
      const int key = PolledKey();
      if (key != 0 && key != kKeyEsc) {
        SetMessageNumber(1, s);
        SetMessageNumber(2, GedcomPersonTotal);
        SetMessageNumber(3, P == child.fatherSeq ? child.nextViaFather : child.nextViaMother);
        ShowMessage("Processing [NVAR1] of [NVAR2], Sibling=[NVAR3]");
      }
      // Esc, pressed or given as the answer to the progress box, stops the pass.
      if (AnswerKey == kKeyEsc) StatusFlag = kFalse;
      return StatusFlag == kTrue;
    });
    WriteFamilyLink(family, fam);
    if (StatusFlag != kTrue) return;
  }
  if (StatusFlag == kTrue && newFamilies > 0) {
    SetMessageNumber(1, newFamilies);
    ShowMessage("GDCMM015");
  }
}

// The passes; false after an error, which has been shown (Esc only leaves StatusFlag 0).
bool RunFamilyLinkPasses() {
  try {
    PassOne();
    if (StatusFlag == kTrue && GedcomLineStyle == 3) PassTwo();
    if (StatusFlag == kTrue && GedcomLineStyle <= 3 && Option(2)) PassThree();
  } catch (const RunError& e) {
    ShowErrorMessage("GDCMM018", e.number(), 0);
    StatusFlag = kFalse;
    return false;
  }
  return true;
}

// ---- Attached records and values ----

// The longest note line, and the tag element (one the table leaves without a code) of the
// GEDCOM 5.5 line that goes on with the text of the line before without a blank.
constexpr size_t kNoteLineWidth = 70;
constexpr int kTagNoteJoin = 137;

// How many characters of `text`, which is longer than a note line, the next line takes.
// Where the next line joins it without a blank (`joins`, GEDCOM 5.5's CONC): up to the last run
// of blanks that begins at or before position 71, which then opens the next line whole, so that
// a reader keeps every blank. Otherwise up to the last lone blank at or before position 71 (the
// blank right after a full line): the line break stands for that blank, and a reader gives it
// back as one; failing that, up to the end of the last run of blanks there, which a reader
// gives back as one blank. Failing both, inside a word longer than the line, after character 70.
size_t NoteCut(const std::string& text, bool joins) {
  size_t lone = std::string::npos, any = std::string::npos, run = std::string::npos;
  for (size_t i = 0; i <= kNoteLineWidth && i < text.size(); ++i) {
    if (text[i] != ' ') continue;
    any = i;
    if (i > 0 && text[i - 1] != ' ') run = i;
    if (i > 0 && text[i - 1] != ' ' && i + 1 < text.size() && text[i + 1] != ' ') lone = i;
  }
  if (joins) return run != std::string::npos ? run : kNoteLineWidth;
  if (lone != std::string::npos) return lone + 1;
  if (any != std::string::npos) return any + 1;
  return kNoteLineWidth;
}

void WriteNotes(int32_t first, int element) {
  if (!Option(9) || !Present(element) || first == 0) return;
  const int level = GedcomLevel;
  // GEDCOM 5.5 writes a stored line break ("\") as a CONT line and a wrap as a CONC line; the
  // other styles write the text as it stands and a wrap as a continuation line.
  const bool gedcom55 = GedcomStyle == 1;
  const bool ownLevel = GedcomLineStyle == 3 || GedcomLineStyle == 4;
  int lineLevel = level, use = element;
  SentenceState = 0;
  auto write = [&](std::string line) {
    if (use == kTagNoteJoin && MixedCaseOn != 0) MixedCaseText("TEXT", line, SentenceState);
    Line(lineLevel, use, line);
    SentenceState = 1;
    if (!ownLevel) lineLevel = level + 1;
  };
  // The text not yet written: each record's text but its trailing blanks, and one blank after
  // a record that does not fill its 38 characters, so that consecutive records are joined by
  // one blank and a word that a full record cuts runs on into the next record.
  std::string text;
  // Writes the lines the text holds so far: each line a line break ends within a line's width,
  // and each line of a text longer than a line (a record that ends inside a word first gets the
  // rest of the word).
  auto writeLines = [&] {
    for (;;) {
      const size_t lineBreak = gedcom55 ? text.find('\\') : std::string::npos;
      if (lineBreak != std::string::npos && lineBreak <= kNoteLineWidth) {
        // The blanks before the break open the next line, where a reader keeps them.
        size_t end = lineBreak;
        while (end > 0 && text[end - 1] == ' ') --end;
        write(text.substr(0, end));
        text.erase(lineBreak, 1);
        text.erase(0, end);
        use = element + 1;
      } else if (text.size() > kNoteLineWidth) {
        const size_t cut = NoteCut(text, gedcom55);
        write(text.substr(0, cut));
        text.erase(0, cut);
        if (!ownLevel) {
          use = element + 1;
          if (gedcom55) {
            GedcomTags[kTagNoteJoin] = "CONC";
            use = kTagNoteJoin;
          }
        }
      } else {
        return;
      }
    }
  };
  WalkChain(first, MiscCount(), [&](int32_t n) -> std::optional<int32_t> {
    Tally(10);
    ReadMiscRecord(ToStoredRecord(n));
    if (StatusFlag != kTrue) return std::nullopt;
    const NoteRecord note = NoteRec;
    const std::string record = FixedText(note.text, 38);
    text += RTrimView(record);
    if (record.back() == ' ') text += ' ';
    writeLines();
    return FromStoredRecord(note.next);
  }, "notes");
  if (AnswerKey != kKeyEsc) {
    // The rest of a run of blanks that a line break stood for is dropped; a GEDCOM 5.5 line
    // after the first keeps its blanks.
    const bool keepsBlanks = gedcom55 && use != element;
    write(keepsBlanks ? text : LTrim(text));
  }
  GedcomLevel = static_cast<int16_t>(level);
}

// Reads the place records from `record` on: a pair of short places, or a long place record and
// the one its next link names. Each place comes into the text of its kind (BirthPlace,
// DeathPlace, MarriagePlace, EndPlace); the result is the whole name of a long place record,
// the only text of an event's long place.
std::string ReadPlaces(int16_t record) {
  BirthPlace = DeathPlace = MarriagePlace = EndPlace = std::string(41, ' ');
  ReadMiscRecord(record);
  if (StatusFlag != kTrue || MiscBodyKind(MiscRecordHeader.type) != kMiscLongPlace) return "";
  const std::string name = LongPlace.name;
  if (LongPlace.next != 0) ReadMiscRecord(LongPlace.next);
  return name;
}

// Whether a date of `year` with the certainty mark `mark` is written as ABT: in GEDCOM 5.5 an
// uncertain date ("?", or the "A" an approximate date was once read as) that has a year, so that
// other programs read it as uncertain, and no mark line goes with it.
bool AboutDate(int16_t year, char mark) {
  return GedcomStyle == 1 && (mark == '?' || mark == 'A') && year >= 1 && year <= 9998;
}

// The from- and to-dates of an address or other record at `level`; GEDCOM 5.5 writes them as
// its period, FROM x TO y.
void WriteFromTo(int level, int16_t fromYear, int16_t fromMd, int16_t toYear, int16_t toMd) {
  const bool gedcom55 = GedcomStyle == 1;
  std::string collected;
  if (fromYear >= 1 || fromMd >= 1) {
    if (OwnStyle()) Line(level, 81, GedcomDateText(fromYear, fromMd));
    else collected += (gedcom55 ? "FROM " : "from ") + Trim(GedcomDateText(fromYear, fromMd)) + " ";
  }
  if (toYear >= 1 || toMd >= 1) {
    if (OwnStyle()) Line(level, 82, GedcomDateText(toYear, toMd));
    else collected += (gedcom55 ? "TO " : "until ") + Trim(GedcomDateText(toYear, toMd));
  }
  if (!OwnStyle() && !collected.empty()) Line(level, 75, collected);
}

void Text(int level, int element, const std::string& text) {
  if (!RTrimView(text).empty()) Line(level, element, text);
}

void WriteAddresses(int32_t first) {
  if (!Option(8) || !Present(100)) return;
  const int level = GedcomLevel;
  // GEDCOM 5.5 gives a person, an event or a record one address, with its phone beside it; the
  // further addresses of the chain are counted as not exported, and the user told at the end.
  const bool gedcom55 = GedcomStyle == 1;
  bool written = false;
  WalkChain(first, AddressCount(), [&](int32_t n) -> std::optional<int32_t> {
    if (gedcom55 && written) {
      ReadAddress(ToStoredRecord(n));
      if (StatusFlag != kTrue) return std::nullopt;
      ++GedcomAddressesLeftOut;
      return FromStoredRecord(AddressIndex.next);
    }
    written = true;
    Tally(9);
    ReadAddress(ToStoredRecord(n));
    if (StatusFlag != kTrue) return std::nullopt;
    const AddressPrefix index = AddressIndex;
    const ShortAddress shortForm = AddressShort;
    const LongAddress longForm = AddressLong;
    Line(level, 100);
    const int in = level + 1;
    WriteFromTo(in, index.fromYear, index.fromMonthDay, index.toYear, index.toMonthDay);
    const bool isLong = AddressFormat == 1;
    const std::string& line1 = isLong ? longForm.line1 : shortForm.line1;
    const std::string& line2 = isLong ? longForm.line2 : shortForm.line2;
    Text(in, 101, line1);
    if (!RTrimView(line1).empty()) Text(in, 102, line2);
    Text(in, 103, isLong ? longForm.city : shortForm.city);
    Text(in, 104, isLong ? longForm.state : shortForm.state);
    Text(in, 105, isLong ? longForm.postalCode : shortForm.zip);
    if (isLong) Text(in, 106, longForm.country);
    std::string phone;
    if (isLong) {
      phone = longForm.telephone;
    } else if (shortForm.areaCode >= 1 || shortForm.exchange >= 1 || shortForm.number >= 1) {
      const std::string a = Pad(std::to_string(shortForm.areaCode), 3), e = Pad(std::to_string(shortForm.exchange), 3),
                        n4 = Pad(std::to_string(shortForm.number), 4);
      phone = GedcomLineStyle == 4 ? a + "-" + e + "-" + n4 : "(" + a + ") " + e + "-" + n4;
    }
    if (!gedcom55) Text(in, 107, phone);
    GedcomLevel = static_cast<int16_t>(in);
    WriteNotes(FromStoredRecord(index.firstNote), 108);
    if (gedcom55) Text(level, 107, phone);
    return FromStoredRecord(index.next);
  }, "addresses");
  GedcomLevel = static_cast<int16_t>(level);
}

void WriteEvents(int32_t first) {
  if (!Option(7) || !Present(70)) return;
  const int level = GedcomLevel;
  WalkChain(first, MiscCount(), [&](int32_t n) -> std::optional<int32_t> {
    Tally(8);
    ReadMiscRecord(ToStoredRecord(n));
    if (StatusFlag != kTrue) return std::nullopt;
    const EventRecord event = EventRec;
    // GEDCOM 5.5 writes an event that has a tag of its own under that tag, without its type.
    const std::string tag = GedcomStyle == 1 ? GedcomEventTag(event.code) : "";
    if (tag.empty()) Line(level, 70);
    else TaggedLine(level, tag);
    const int in = level + 1;
    if (tag.empty()) Line(in, 71, event.code);
    Line(in, 72, " " + std::to_string(event.eventNumber));
    if (event.year >= 1 || event.monthDay >= 1) {
      // Line style 3 carries the status after the date's eight digits, as it does a birth's.
      const std::string status = GedcomLineStyle == 3 && !event.certainty.empty() ? event.certainty.substr(0, 1) : "";
      const bool about = AboutDate(event.year, event.certainty.empty() ? ' ' : event.certainty[0]);
      Line(in, 75, (about ? "ABT " : "") + GedcomDateText(event.year, event.monthDay) + status);
      if (event.certainty != " " && !event.certainty.empty() && !about) Line(in, 76, event.certainty);
    }
    // An event's long place is whole in its long place record; its own field holds the first
    // 22 characters.
    std::string place = event.place;
    if (event.longPlace != 0) {
      const std::string whole = ReadPlaces(event.longPlace);
      if (!RTrimView(whole).empty()) place = whole;
    }
    Text(in, 78, place);
    GedcomLevel = static_cast<int16_t>(in);
    WriteNotes(FromStoredRecord(event.firstNote), 79);
    GedcomLevel = static_cast<int16_t>(level);
    if (EscPolled()) return std::nullopt;
    return FromStoredRecord(event.next);
  }, "events");
  GedcomLevel = static_cast<int16_t>(level);
}

void WriteOtherRecords(const PersonRecord& person) {
  struct Kind {
    int16_t first;
    int element, option;
  } kinds[] = {{person.firstEducation, 86, 3}, {person.firstWork, 90, 4}, {person.firstMilitary, 92, 5},
               {person.firstMedical, 95, 6}};
  const int level = GedcomLevel;
  for (int k = 0; k < 4; ++k) {
    if (!Option(kinds[k].option) || !Present(kinds[k].element)) continue;
    WalkChain(FromStoredRecord(kinds[k].first), MiscCount(), [&](int32_t n) -> std::optional<int32_t> {
      Tally(4 + k);
      ReadMiscRecord(ToStoredRecord(n));
      if (StatusFlag != kTrue) return std::nullopt;
      const OtherRecordHeader header = MiscHeader;
      const EducationDetail education = MiscBody;
      const WorkDetail work = OccupationTitle;
      const MilitaryDetail military = MiscBody2;
      const MedicalDetail medical = MiscBody3;
      // GEDCOM 5.5 gives the occupation as the value of the work line itself, converted as the
      // title line would be.
      const bool titleInBlock = k == 1 && GedcomStyle == 1;
      std::string blockValue = titleInBlock ? RTrim(work.title) : "";
      if (titleInBlock && MixedCaseOn != 0) MixedCaseText("NAME", blockValue, SentenceState);
      Line(level, kinds[k].element, blockValue);
      const int in = level + 1;
      WriteFromTo(in, header.date1Year, header.date1MonthDay, header.date2Year, header.date2MonthDay);
      if (k == 0) {
        Text(in, 88, education.level);
        Text(in, 87, education.major1);
        Text(in, 87, education.major2);
        Text(in, 89, education.degree);
      } else if (k == 1) {
        if (!titleInBlock) Text(in, 91, work.title);
      } else if (k == 2) {
        Text(in, 93, military.service);
        Text(in, 83, military.status);
      } else {
        Text(in, 96, medical.diagnosis);
        Text(in, 83, medical.status);
      }
      GedcomLevel = static_cast<int16_t>(in);
      WriteNotes(FromStoredRecord(header.firstNote), 84);
      WriteAddresses(FromStoredRecord(header.firstAddress));
      GedcomLevel = static_cast<int16_t>(level);
      if (EscPolled()) return std::nullopt;
      return FromStoredRecord(header.next);
    }, "other records");
  }
  GedcomLevel = static_cast<int16_t>(level);
}

// ---- The individual record ----

char CertaintyMark(uint8_t certainty, const std::string& which) {
  if (which == "FID") return (certainty & 3) == 1 ? '*' : (certainty & 3) == 2 ? '?' : ' ';
  if (which == "MID") return (certainty & 12) == 4 ? '*' : (certainty & 12) == 8 ? '?' : ' ';
  if (which == "BD") return (certainty & 0x30) == 0x10 ? '?' : (certainty & 0x30) == 0x20 ? '!' : ' ';
  return (certainty & 0xC0) == 0x40 ? '?' : (certainty & 0xC0) == 0x80 ? '!' : ' ';
}

std::string NameText(const PersonRecord& person) {
  std::string given = person.givenNames, surname = person.surname;
  if (MixedCaseOn != 0) {
    int16_t state = 0;
    MixedCaseText("NAME", given, state);
    MixedCaseText("NAME", surname, state);
  }
  // Every character of both fields but their trailing blanks, also after a run of blanks
  // inside a name. GEDCOM 5.5 puts a blank between the given names and the surname.
  const std::string gap = GedcomStyle == 1 && !RTrimView(given).empty() ? " " : "";
  std::string text = GedcomLineStyle == 4 ? RTrim(surname) + ", " + given
                                          : RTrim(given) + gap + "/" + RTrim(surname) + "/";
  return text.substr(0, 55);
}

void WriteLifeEvent(const PersonRecord& person, bool birth, const std::string& place) {
  const bool ls4 = GedcomLineStyle == 4;
  const int16_t year = birth ? person.birthYear : person.deathYear;
  const int16_t md = birth ? person.birthMonthDay : person.deathMonthDay;
  const int16_t time = birth ? person.birthTime : person.deathTime;
  const uint8_t bits = person.certainty & (birth ? 0x30 : 0xC0);
  const uint8_t approximate = birth ? 0x10 : 0x40;
  const int dateEl = ls4 ? (birth ? 36 : 41) : 75, timeEl = ls4 ? (birth ? 38 : 43) : 77,
            placeEl = ls4 ? (birth ? 39 : 45) : 78;
  const char mark = CertaintyMark(person.certainty, birth ? "BD" : "DD");
  const bool placeGiven = !RTrimView(place).empty();
  if (!(year != 0 || md != 0 || (time != 0 && Present(timeEl)) || placeGiven || (!birth && bits))) return;
  int level = 1;
  if (!ls4) {
    Line(1, birth ? 35 : 40);
    level = 2;
  }
  const bool dateLine = birth ? (year > 0 || md > 0 || bits)
                              : (md > 0 || (year > 0 && year < 9999) || (year == 9999 && ls4) || bits);
  if (dateLine) {
    const bool about = AboutDate(year, mark);
    std::string date = (about ? "ABT " : "") + GedcomDateText(year, md);
    if (GedcomLineStyle == 3) date += (person.certainty & approximate) ? 'A' : ' ';
    if (ls4) date += mark;
    Line(level, dateEl, date);
    if ((GedcomLineStyle == 1 || GedcomLineStyle == 2 || GedcomLineStyle == 5) && bits && !about)
      Line(level, 76, std::string(1, mark));
  }
  if (time >= 1 && Present(timeEl)) {
    char text[16];
    if (ls4) std::snprintf(text, sizeof text, "%04d", time);
    else std::snprintf(text, sizeof text, "%02d:%02d", time / 100, time % 100);
    Line(level, timeEl, text);
  }
  if (placeGiven) {
    Tally(2);
    Line(level, placeEl, place);
  }
}

void WriteIndividualRecord(int16_t s, const PersonLinkRecord& link, const PersonRecord& person) {
  Tally(1);
  Line(0, 30, "", PersonPointer(s));
  Line(1, 31, std::to_string(link.personNumber));
  Line(1, 32, NameText(person));
  if ((person.flags & 0x80) && Present(33)) Line(1, 33, "Y");
  if (person.gender != " " && !person.gender.empty()) Line(1, 34, person.gender);
  std::string birthPlace = std::string(41, ' '), deathPlace = birthPlace;
  if (Option(1) && person.firstPlaceNames != 0) {
    ReadPlaces(person.firstPlaceNames);
    birthPlace = BirthPlace;
    deathPlace = DeathPlace;
  }
  WriteLifeEvent(person, true, birthPlace);
  WriteLifeEvent(person, false, deathPlace);
  if (OwnStyle()) {
    if (link.fatherSeq > 0) Line(1, 61, PersonPointer(link.fatherSeq) + CertaintyMark(link.certainty, "FID"));
    if (link.motherSeq > 0) Line(1, 63, PersonPointer(link.motherSeq) + CertaintyMark(link.certainty, "MID"));
    if (link.nextViaFather > 0) Line(1, 62, PersonPointer(link.nextViaFather));
    if (link.nextViaMother > 0) Line(1, 64, PersonPointer(link.nextViaMother));
    if (link.firstChildSeq > 0) Line(1, 60, PersonPointer(link.firstChildSeq));
    const int32_t m = FromStoredRecord(person.firstMarriage);
    if (Option(2) && m > 0 && m < static_cast<int32_t>(FamilyNumberOf.size()) && FamilyNumberOf[static_cast<size_t>(m)] > 0)
      Line(1, 51, FamilyPointer(FamilyNumberOf[static_cast<size_t>(m)]));
  } else {
    if (link.childOfFamily != 0) {
      const std::string pointer = FamilyPointer(link.childOfFamily);
      const bool fatherAdoptive = link.certainty & 0x01, motherAdoptive = link.certainty & 0x04;
      if (GedcomLineStyle != 3) {
        Line(1, 54, pointer);
        if (GedcomLineStyle == 1 && (fatherAdoptive || motherAdoptive))
          Line(2, 55, fatherAdoptive && motherAdoptive ? "BOTH" : fatherAdoptive ? "HUSB" : "WIFE");
      } else {
        Line(1, 54);
        Line(2, 31, pointer);
        if (fatherAdoptive) Line(2, 57);
        if (motherAdoptive) Line(2, 56);
      }
    }
    bool firstFamily = true;
    WalkChain(link.familyChain, GedcomFamilyTotal, [&](int32_t f) -> std::optional<int32_t> {
      if (!IsFamily(f)) return std::nullopt;
      const FamilyLinkRecord fam = ReadFamilyLink(static_cast<int16_t>(f));
      if (GedcomLineStyle != 3) {
        Line(1, 50, FamilyPointer(f));
      } else {
        Line(1, 50);
        if (firstFamily) Line(2, 31, FamilyPointer(f));
      }
      firstFamily = false;
      return s == fam.husbandSeq ? fam.husbandNext : fam.wifeNext;
    }, "families");
    const int16_t P = link.fatherSeq > 0 ? link.fatherSeq : link.motherSeq;
    if (GedcomLineStyle == 3 && P > 0) {
      int16_t sibling = 0;
      WalkChildLinks(P == link.fatherSeq ? link.nextViaFather : link.nextViaMother, P, [&](int16_t c, PersonLinkRecord& child) {
        if (child.fatherSeq == link.fatherSeq && child.motherSeq == link.motherSeq) {
          sibling = c;
          return false;
        }
        return true;
      });
      if (sibling > 0) {
        Line(1, 58);
        Line(2, 59, "@" + std::to_string(sibling) + "@");
      }
    }
  }
  GedcomLevel = 1;
  WriteNotes(FromStoredRecord(person.firstNote), 79);
  WriteAddresses(FromStoredRecord(person.firstAddress));
  WriteEvents(FromStoredRecord(person.firstEvent));
  WriteOtherRecords(person);
}

// ---- The family record ----

// Whether a marriage's kind says more than the family record itself: not blank, not the kind
// the import gives a family whose lines name none (the text "MARRIED"), and not the kind of a
// record made only to join parents (the text "PARNTREC"), which is no marriage.
bool KindToWrite(const std::string& kind) {
  auto named = [](const char* name, const char* fallback) {
    const std::string text = RTrim(NamedText(name));
    return RTrim(FixedText(text.empty() ? fallback : text, 12));
  };
  const std::string k = RTrim(kind);
  return !k.empty() && k != named("MARRIED", "Married") && k != named("PARNTREC", "Parent REC");
}

void WriteFamilyRecord(int16_t f) {
  Tally(3);
  const FamilyLinkRecord fam = ReadFamilyLink(f);
  const int32_t m = fam.marriageNumber;
  const int16_t husbandNext = IsFamily(fam.husbandNext) ? static_cast<int16_t>(fam.husbandNext) : 0;
  const int16_t wifeNext = IsFamily(fam.wifeNext) ? static_cast<int16_t>(fam.wifeNext) : 0;
  MarriageRecord marriage;
  if (m != 0) {
    ReadMiscRecord(ToStoredRecord(m));
    marriage = Marriage;
  }
  Line(0, 110, "", FamilyPointer(f));
  if (m == 0) Line(1, 111);
  auto partner = [&](int16_t seq, int element, int16_t next) {
    if (seq == 0) return;
    if (GedcomLineStyle == 3) {
      Line(1, element);
      Line(2, 113, PersonPointer(seq));
      if (next >= 1) Line(2, 114, FamilyPointer(next));
    } else {
      Line(1, element, PersonPointer(seq));
    }
  };
  partner(fam.husbandSeq, 112, husbandNext);
  partner(fam.wifeSeq, 115, wifeNext);
  if (OwnStyle()) {
    if (husbandNext > 0) Line(1, 130, FamilyPointer(husbandNext));
    if (wifeNext > 0) Line(1, 131, FamilyPointer(wifeNext));
  }
  if (fam.firstChildSeq != 0) {
    if (GedcomLineStyle == 3) {
      Line(1, 132);
      Line(2, 133, PersonPointer(fam.firstChildSeq));
    } else if (GedcomLineStyle <= 2) {
      // The children are those whose father and mother are the two partners, in either role,
      // as the child-family links were given; they are found along the chain in which the
      // first of them was found.
      const PersonLinkRecord firstChild = ReadPersonLink(fam.firstChildSeq);
      const int16_t P = firstChild.fatherSeq > 0 ? firstChild.fatherSeq : firstChild.motherSeq;
      WalkChildLinks(fam.firstChildSeq, P, [&](int16_t c, PersonLinkRecord& child) {
        if ((child.fatherSeq == fam.husbandSeq && child.motherSeq == fam.wifeSeq) ||
            (child.fatherSeq == fam.wifeSeq && child.motherSeq == fam.husbandSeq)) {
          Line(1, 132, PersonPointer(c));
          const bool fatherAdoptive = child.certainty & 0x01, motherAdoptive = child.certainty & 0x04;
          if (GedcomLineStyle == 2 && (fatherAdoptive || motherAdoptive))
            Line(2, 134, fatherAdoptive && motherAdoptive ? "BOTH" : fatherAdoptive ? "HUSB" : "WIFE");
        }
        return child.fatherSeq == P || child.motherSeq == P;
      });
    }
  }
  if (m == 0) return;
  std::string marriagePlace(41, ' '), endPlace(41, ' ');
  if (Option(1) && marriage.placeNames != 0) {
    ReadPlaces(marriage.placeNames);
    marriagePlace = MarriagePlace;
    endPlace = EndPlace;
  }
  const bool hasPlace = !RTrimView(marriagePlace).empty(), hasEndPlace = !RTrimView(endPlace).empty();
  const bool hasType = !RTrimView(marriage.marriageType).empty(), hasEnd = !RTrimView(marriage.endType).empty();
  const int16_t y = marriage.marriageYear, md = marriage.marriageMonthDay;
  const int16_t ey = marriage.endYear, emd = marriage.endMonthDay;
  const bool endDate = emd > 0 || (ey >= 1 && ey <= 9998);
  if (OwnStyle()) {
    if (hasType) Line(1, 121, marriage.marriageType);
    if (y > 0 || md > 0) Line(1, 122, GedcomDateText(y, md));
    if (hasPlace) Tally(2), Line(1, 124, marriagePlace);
    if (hasEnd) Line(1, 127, marriage.endType);
    if (ey >= 1 || emd >= 1) Line(1, 128, GedcomDateText(ey, emd));
    if (hasEndPlace) Tally(2), Line(1, 129, endPlace);
  } else {
    bool marriageWritten = false;
    // Line style 1 carries the kind: a marriage known only by its kind is written too.
    if (y >= 1 || md >= 1 || hasPlace || (GedcomLineStyle == 1 && KindToWrite(marriage.marriageType))) {
      marriageWritten = true;
      if (GedcomStyle == 1) {
        // The couple's marriage, of the kind its type gives.
        Line(1, 120);
        if (hasType) Line(2, 71, marriage.marriageType);
      } else if (GedcomLineStyle == 1) {
        Line(1, 70);
        if (hasType) Line(2, 71, marriage.marriageType);
      } else {
        Line(1, 120);
      }
      if (y > 0 || md > 0) Line(2, 75, GedcomDateText(y, md));
      if (hasPlace) Tally(2), Line(2, 78, marriagePlace);
    }
    // GEDCOM 5.5 has no address directly under FAM: the marriage's address stands in its
    // marriage block.
    if (GedcomStyle == 1 && Option(8) && marriage.firstAddress != 0) {
      if (!marriageWritten) Line(1, 120);
      GedcomLevel = 2;
      WriteAddresses(FromStoredRecord(marriage.firstAddress));
    }
    const bool divorce = Uctran(Mid(marriage.endType, 1, 7)) == "DIVORCE";
    if (GedcomStyle == 1 && divorce) {
      // A divorce under its own tag: "Y" when it happened in a year not known; an end text
      // other than the one the import gives a divorce goes with it.
      Line(1, 125, endDate ? "" : "Y");
      if (RTrim(marriage.endType) != "Divorced") Line(2, 71, marriage.endType);
      if (endDate) Line(2, 75, GedcomDateText(ey, emd));
      if (hasEndPlace) Tally(2), Line(2, 78, endPlace);
    } else if (GedcomLineStyle == 1) {
      if (ey > 0 || emd > 0 || hasEnd || hasEndPlace) {
        // Ended in a year not known: "Y", the event happened.
        Line(1, 70, !endDate && ey == 9999 ? "Y" : "");
        Line(2, 71, "TERM");
        if (hasEnd) Line(2, 71, marriage.endType);
        if (endDate) Line(2, 75, GedcomDateText(ey, emd));
        if (hasEndPlace) Tally(2), Line(2, 78, endPlace);
      }
    } else if (divorce) {
      if (Present(125)) {
        Line(1, 125);
        if (endDate) Line(2, 75, GedcomDateText(ey, emd));
        if (hasEndPlace) Tally(2), Line(2, 78, endPlace);
      } else {
        Line(1, 126, "Y");
      }
    }
  }
  GedcomLevel = 1;
  WriteNotes(FromStoredRecord(marriage.firstNote), 135);
  if (GedcomStyle != 1) WriteAddresses(FromStoredRecord(marriage.firstAddress));
}

// ---- The header ----

bool HeaderText(int k) {
  const std::string& t = GedcomHeaderTexts[static_cast<size_t>(k)];
  return !RTrimView(t).empty() && RTrim(t) != "(000) 000-0000";
}

void WriteHeader() {
  const bool shortStyle = GedcomLineStyle == 3 || GedcomLineStyle == 4;
  auto text = [&](int level, int k, int element) {
    if (HeaderText(k)) Line(level, element, GedcomHeaderTexts[static_cast<size_t>(k)]);
  };
  Line(0, 1);
  if (!shortStyle) {
    // GEDCOM 5.5 wants the system that wrote the file named.
    if (GedcomStyle == 1 && !HeaderText(5)) Line(1, 10, "ZODADA");
    else text(1, 5, 10);
    text(1, 6, 13);
    const DateTime now = Now();
    Line(1, 14, DayMonthYearText(static_cast<int16_t>(now.month * 100 + now.day), static_cast<int16_t>(now.year), 0));
    Line(1, 15, GedcomFileName);
  }
  Line(1, 16, std::to_string(GedcomPersonTotal));
  Line(1, 17, std::to_string(GedcomFamilyTotal));
  Line(1, 20, GedcomStyleName(GedcomLineStyle));
  if (GedcomLineStyle == 1) {
    GedcomTags[21] = "GEDC";
    GedcomTags[22] = "VERS";
    Line(1, 21);
    Line(2, 22, "5.5");
    if (GedcomStyle == 1) TaggedLine(2, "FORM", "LINEAGE-LINKED");
    // The bytes are written as the family file holds them, in the Windows code page; a 5.5
    // reader would otherwise take them for ANSEL.
    GedcomTags[23] = "CHAR";
    Line(1, 23, "ANSI");
  }
  if (GedcomStyle == 1) {
    // GEDCOM 5.5 wants the header to point to a submitter record that has a name, and keeps
    // the comment in the header itself.
    Line(1, 4, "@U1@");
    text(1, 7, 18);
    text(2, 8, 19);
    Line(0, 4, "", "@U1@");
    Line(1, 5, HeaderText(1) ? GedcomHeaderTexts[1] : "Unknown");
    text(1, 2, 6);
    text(2, 3, 7);
    text(1, 4, 8);
    return;
  }
  int level = 1;
  if (GedcomLineStyle == 1 || GedcomLineStyle == 2) {
    Line(0, 4, "", "@S1@");
  } else if (GedcomLineStyle == 3) {
    Line(1, 4);
    level = 2;
  }
  const int deeper = shortStyle ? level : level + 1;
  text(level, 1, 5);
  text(level, 2, 6);
  text(deeper, 3, 7);
  text(level, 4, 8);
  text(level, 7, 18);
  text(deeper, 8, 19);
  if (shortStyle) {
    if (GedcomLineStyle == 3) Line(1, 9);
    text(level, 5, 10);
    text(level, 6, 13);
  }
}

}  // namespace

std::string GedcomDateText(int16_t year, int16_t monthDay) {
  if (GedcomLineStyle == 3 || GedcomLineStyle == 4) {
    std::string digits = "00000000";
    if (year > 0 || monthDay > 0) {
      if (year >= 1) digits.replace(0, 4, Pad(std::to_string(year), 4));
      if (monthDay / 100 > 0) digits.replace(4, 2, Pad(std::to_string(monthDay / 100), 2));
      if (monthDay % 100 > 0) digits.replace(6, 2, Pad(std::to_string(monthDay % 100), 2));
    }
    return digits;
  }
  return DayMonthYearText(monthDay, year, 0);
}

void GedcomExport() {
  LoadReportDefinitions("GDEX");
  if (StatusFlag != kTrue) return;
  GedcomOptions = 0;
  for (int i = 0; i <= 9; ++i) {
    char keyword[16];
    std::snprintf(keyword, sizeof keyword, "GD%02d", i);
    if (GetReportOption(keyword) == 1) GedcomOptions = static_cast<int16_t>(GedcomOptions | (1 << i));
  }
  ExportSelectedPersons();
}

void ExportSelectedPersons() {
  const std::vector<std::string> savedMonths = ReportMonths;
  const std::vector<int16_t> savedMarks = SelectionMarks;
  const int16_t savedCount = SelectedCount;
  bool panelShown = false, workFiles = false, incomplete = false;
  auto close = [&] {
    CloseFamilyFiles();
    if (panelShown) ShowStats("GEDCOM", 99, "");
    if (workFiles) OpenPointerWorkFiles("DELETE");
    ReportMonths = savedMonths;
    // The marks held sequence numbers during the run: the selection is put back as it was.
    SelectionMarks = savedMarks;
    SelectedCount = savedCount;
    if (incomplete) std::remove(GedcomFileName.c_str());
  };
  try {
    const int32_t marriages = MiscCount();
    FamilyNumberOf.assign(static_cast<size_t>(std::max<int32_t>(marriages, 0)) + 1, 0);
    if (SelectedCount == 0) {
      ShowMessage("No records have been selected...");
      return close();
    }
    const int32_t persons = std::min<int32_t>(static_cast<int32_t>(SelectionMarks.size()) - 1, PersonCount());
    int32_t highest = 0;
    if (!SelectionMarks.empty()) SelectionMarks[0] = 0;
    for (int32_t p = 1; p <= persons; ++p)
      if (SelectionMarks[static_cast<size_t>(p)] != 0) SelectionMarks[static_cast<size_t>(p)] = -1, highest = p;
    ShowStats("GEDCOM", -1, "0");
    panelShown = true;
    for (;;) {
      ShowMessage("GDCMM004");
      if (AnswerKey == kKeyEsc) return close();
      const std::string order = AnswerText;
      if (order == "1") {
        IndexOrder.assign(static_cast<size_t>(persons) + 1, 0);
        for (int32_t k = 1; k <= persons; ++k) IndexOrder[static_cast<size_t>(k)] = static_cast<int16_t>(k);
        IndexCount = static_cast<int16_t>(persons);
        break;
      }
      if (order == "2") {
        OpenRelationshipWorkFile("READ", 0);
        if (StatusFlag != kTrue) continue;
        IndexOrder.assign(1, 0);
        ShowMessage("XXXXM064");
        int16_t result = 0;
        int32_t position = 0;
        ReadRelationshipWorkRecord("BASE", result, position);
        while (result >= 1 && result <= 8) {
          const int16_t p = WorkRec.person;
          if (p > 0 && p <= persons && SelectionMarks[static_cast<size_t>(p)] == -1) {
            IndexOrder.push_back(p);
            SelectionMarks[static_cast<size_t>(p)] = 1;
          }
          ReadRelationshipWorkRecord("WRKREC", result, position);
        }
        CloseChannel(5);
        for (int32_t p = 1; p <= highest; ++p) {
          int16_t& mark = SelectionMarks[static_cast<size_t>(p)];
          if (mark == -1) IndexOrder.push_back(static_cast<int16_t>(p));
          else if (mark == 1) mark = -1;
        }
        IndexCount = static_cast<int16_t>(IndexOrder.size() - 1);
        ShowMessage("");
        break;
      }
      if (order == "3") {
        OpenIndexFile("READ");
        if (StatusFlag != kTrue) continue;
        IndexCount = static_cast<int16_t>(std::min<int32_t>(IndexHeaderBuffer.count, static_cast<int32_t>(IndexOrder.size()) - 1));
        break;
      }
      SoundHook(0);
    }
    int16_t n = 0;
    for (int k = 1; k <= IndexCount; ++k) {
      const int16_t p = IndexOrder[static_cast<size_t>(k)];
      if (p > 0 && p <= persons && SelectionMarks[static_cast<size_t>(p)] == -1) SelectionMarks[static_cast<size_t>(p)] = ++n;
    }
    GedcomPersonTotal = n;
    IndexOrder.resize(static_cast<size_t>(IndexCount) + 1);
    for (int32_t p = 1; p <= persons; ++p)
      if (SelectionMarks[static_cast<size_t>(p)] == -1) SelectionMarks[static_cast<size_t>(p)] = 0;
    LoadGedcomTags("EXPORT");
    if (StatusFlag != kTrue) return close();
    GedcomLineStyle = GedcomStyle;
    if (GedcomStyle == 5) {
      ShowMessage("GDCMM006");
      if (AnswerKey == kKeyEsc) return close();
      int lineStyle = static_cast<int>(LeadingNumber(AnswerText));
      if (lineStyle == 4) lineStyle = 5;
      if (lineStyle < 2 || lineStyle > 5) lineStyle = 1;
      GedcomLineStyle = static_cast<int16_t>(lineStyle);
    }
    if (!((GedcomStyle == 4 || GedcomStyle == 5) && Option(0))) SetGedcomMonthNames(GedcomLineStyle);
    ShowMessage("GDCMM019");
    if (AnswerKey == kKeyEsc) return close();
    MixedCaseOn = AnswerIsYes() ? -1 : 0;
    OpenPointerWorkFiles("OPEN");
    if (StatusFlag != kTrue) return close();
    workFiles = true;
    GedcomHeaderTexts.assign(11, std::string());
    for (size_t i = 1; i <= 3; ++i) GedcomHeaderTexts[i] = ConfigAddressLines[i];
    GetGCHdrInfo(GedcomHeaderTexts, "GET");
    if (AnswerKey == kKeyEsc) return close();
    GedcomHeaderTexts.resize(11);
    OpenFamilyFiles("READ");
    if (StatusFlag != kTrue) return close();
    OpenGedcomFile("WRITE");
    if (StatusFlag != kTrue) return close();
  } catch (const RunError& e) {
    ShowErrorMessage("GDCMM016", e.number(), 0);
    return close();
  }
  // From here on the file is there under the name given: a run that does not come to its end
  // (stopped by Esc, or by a failed write or read) removes it.
  incomplete = true;
  StatusFlag = kTrue;
  GedcomAddressesLeftOut = 0;
  ShowMessage("GDCMM011");
  // An error in the passes has said that nothing was written.
  if (!RunFamilyLinkPasses()) return close();
  bool ended = false;
  if (StatusFlag == kTrue && AnswerKey != kKeyEsc) {
    try {
      GedcomLevel = 0;
      WriteHeader();
      ShowMessage("GDCMM008");
      int32_t shownAt = 0;
      auto refresh = [&](bool key) {
        if (key || GedcomLineCount - shownAt > 200) {
          ShowGedcomCounts();
          shownAt = GedcomLineCount;
        }
      };
      for (int s = 1; s <= GedcomPersonTotal && GedcomEnd != -1 && !Cancelled(); ++s) {
        const PersonLinkRecord link = ReadPersonLink(s);
        ReadPerson(link.personNumber);
        if (StatusFlag != kTrue) throw RunError(kErrBadRecordNumber, "person");
        WriteIndividualRecord(s, link, Person);
        refresh(PolledKey() != 0);
      }
      if (!Cancelled() && GedcomEnd != -1) {
        bool stopped = false;
        for (int f = 1; f <= GedcomFamilyTotal && GedcomEnd != -1; ++f) {
          WriteFamilyRecord(f);
          const int key = PolledKey();
          if (key == kKeyEsc) {
            stopped = true;
            break;
          }
          if (key != 0) {
            SetMessageNumber(1, f);
            SetMessageNumber(2, GedcomFamilyTotal);
            ShowMessage("GDCMM010");
          }
          refresh(key != 0);
        }
        if (!stopped && GedcomEnd != -1) Line(0, 140);
        ended = !stopped && GedcomEnd != -1;
      }
    } catch (const RunError& e) {
      ShowGedcomCounts();
      ShowErrorMessage("GDCMM017", e.number(), 0);
      StatusFlag = kFalse;
      AnswerKey = kKeyEsc;
      AnswerText = std::string(1, static_cast<char>(kKeyEsc));
      ended = false;
    }
  }
  ShowGedcomCounts();
  SetMessageFileName(GedcomFileName);
  // The file's last buffered lines reach the disk before the user is told it is written.
  if (ended) {
    try {
      CloseChannel(kGedcomChannel);
    } catch (const RunError& e) {
      ShowErrorMessage("GDCMM042", e.number(), 0);
      ended = false;
    }
  }
  if (ended && GedcomAddressesLeftOut > 0) {
    SetMessageNumber(1, GedcomAddressesLeftOut);
    ShowMessage("GDCMM059");
  }
  // A file cut short, by Esc or by a failed write, is no export: it is removed and the user told.
  incomplete = !ended;
  if (incomplete) {
    // The file is gone before the user reads that it was removed; a failed write at its close
    // changes nothing of that.
    try {
      CloseChannel(kGedcomChannel);
    } catch (const RunError&) {
    }
    std::remove(GedcomFileName.c_str());
  }
  ShowMessage(ended ? "GDCMM009" : "GDCMM047");
  ShowMessage("");
  close();
}

void ResetGedcomExport() {
  GedcomOptions = GedcomPersonTotal = GedcomFamilyTotal = 0;
  FamilyNumberOf.clear();
  GedcomHeaderTexts.clear();
  GedcomAddressesLeftOut = 0;
}

}  // namespace zodada
