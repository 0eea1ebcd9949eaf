// The GEDCOM import's record loop and its person records: names, sex, birth and death, links
// and the blocks that open events, other records, addresses and notes.
#include "utilities/gedcom_import_run.h"

#include "common/channels.h"
#include "common/numbers.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "reporting/report_output.h"
#include "utilities/gedcom_tags.h"
#include "utilities/gedcom_values.h"

namespace zodada {

namespace gedcom_import_run {

// ---- Persons ----

using Block = PersonBlock;

bool IsLdsOrdinance() { return IsLiteral("BAPL") || IsLiteral("CONL") || IsLiteral("ENDL") || IsLiteral("SLGC"); }
// A tag whose first three characters name an event of its own.
bool NamesAnEvent() {
  const std::string_view head = std::string_view(LineTag).substr(0, 3);
  return head == "BAP" || head == "CHR" || head == "BUR" || head == "ENG";
}

PersonBlock PersonBlockAfter(PersonBlock block) {
  if ((Is(kBirth) || Is(kDeath)) && EventDenied()) return Block::Deeper;
  if (Is(kBirth)) return Block::Birth;
  if (Is(kDeath)) return Block::Death;
  if (Is(kSpouseFamily) && GedcomLineStyle == 3) return Block::Spouse;
  if (Is(kChildFamily) && GedcomLineStyle <= 3) return Block::Child;
  if (IsLdsOrdinance()) return block;
  if ((NamesAnEvent() || Is(kEvent)) && EventDenied()) return Block::Deeper;
  if (GedcomLineStyle == 3 && Is(kSiblingBlock)) return Block::Deeper;
  if (Option(7) && EventDenied() && !GedcomEventCode(LineTag).empty()) return Block::Deeper;
  return block;
}

// A birth or death place line; `checked` in a birth or death block (the length check).
void LifePlace(PersonBuild& p, bool birth, bool checked) {
  const std::string_view value = Value().substr(0, kPlaceKept);
  if (!Option(1) || value.empty()) {
    Exception();
    Next();
    return;
  }
  std::string& place = birth ? p.birthPlace : p.deathPlace;
  // A later block never takes the place of a place already read: its line is listed.
  if (!place.empty()) {
    Exception();
    Next();
    return;
  }
  place.assign(value);
  // A place longer than the family holds is cut, and its line listed (unless a note takes it).
  Take();
  if (TooLong(place) || Value().size() > kPlaceKept) {
    if (checked && R.placesToNotes) {
      if (Value().size() > kPlaceKept) Exception();
      // The place becomes a note of the person after the BORN or DIED text.
      const std::string& label = birth ? R.born : R.died;
      ImportNote(p.rec.firstNote, &label, place);
      return;
    }
    Exception();
  }
  Next();
}

// Whether the person has a birth (or death) date already.
bool HasLifeDate(const PersonBuild& p, bool birth) {
  const int16_t year = birth ? p.rec.birthYear : p.rec.deathYear;
  return (birth ? p.rec.birthMonthDay : p.rec.deathMonthDay) != 0 || (year != 0 && year != 9999);
}

// A birth or death date line. False when the date is not kept.
bool LifeDate(PersonBuild& p, bool birth) {
  int16_t& year = birth ? p.rec.birthYear : p.rec.deathYear;
  int16_t& md = birth ? p.rec.birthMonthDay : p.rec.deathMonthDay;
  LineMark = ' ';
  bool& withDate = p.withDate[birth ? 0 : 1];
  // A later block never takes the place of a date already read: its line is listed.
  withDate = !HasLifeDate(p, birth);
  if (!withDate) {
    Exception();
    return false;
  }
  if (birth) year = 0;
  withDate = DateOfLine(LineValue, year, md, LineMark);
  KeepNoDayWithoutYear(year, md);
  return withDate;
}

// A birth or death time line: taken with the date kept, once.
void LifeTime(PersonBuild& p, bool birth) {
  int16_t& time = birth ? p.rec.birthTime : p.rec.deathTime;
  if (!p.withDate[birth ? 0 : 1] || time != 0) {
    Exception();
  } else {
    ParseGedcomTime(LineValue, time);
    Take();
  }
}

// The certainty mark of a birth or death date: "?" uncertain, "!" certain.
void MarkOf(PersonBuild& p, char mark, bool birth) {
  if (mark == '?') p.rec.certainty |= birth ? 0x10 : 0x40;
  if (mark == '!') p.rec.certainty |= birth ? 0x20 : 0x80;
}

// A NAME line. The first is the person's name; a later one is not read. A name whose text
// does not all go into the fields (a part cut, or a text after the surname) is kept as it
// splits, and its line listed.
void ReadName(PersonBuild& p) {
  if (p.named) return NotRead();
  p.named = true;
  if (SplitGedcomName(LineValue, p.rec.surname, p.rec.givenNames)) Take();
  else Exception();
}

// The lines of a person record after its INDI line, up to the next level-0 line.
void PersonBody(PersonBuild& p) {
  int base = 1;
  Block block = Block::None;
  while (R.lineRead && LineLevel != 0) {
    if (LineLevel > base + (block != Block::None ? 1 : 0)) {
      Exception();
      Next();
      continue;
    }
    if (block != Block::None && LineLevel <= base) {
      base = LineLevel;
      block = Block::None;
      ReleaseBlock();
    }
    const bool life = block == Block::Birth || block == Block::Death;
    const bool birth = block == Block::Birth;
    const std::string_view head = std::string_view(LineTag).substr(0, 3);
    block = PersonBlockAfter(block);
    if (IsLiteral("CHEC")) {
      Take();
    } else if (Is(kRecordNumber) && LineLevel == 1) {
      // A record number is kept when it is the number the person's record has (a file this
      // program wrote, read into an empty family); any other no field holds.
      if (Value() == std::to_string(p.number)) Take();
      else NotRead();
    } else if (Is(kName)) {
      ReadName(p);
    } else if (Is(kOwnSurname)) {
      p.rec.flags |= 0x80;
      Take();
    } else if (Is(kSex)) {
      Store(p.rec.gender, Value(), 1);
    } else if (GedcomLineStyle == 4 && (Is(kBirthDate4) || Is(kDeathDate4))) {
      const bool b = Is(kBirthDate4);
      if (!b && p.rec.deathYear == 0) p.rec.deathYear = 9999;
      if (LifeDate(p, b)) MarkOf(p, LineMark, b);
    } else if (GedcomLineStyle == 4 && (Is(kBirthTime4) || Is(kDeathTime4))) {
      LifeTime(p, Is(kBirthTime4));
    } else if (GedcomLineStyle == 4 && (Is(kBirthPlace4) || Is(kDeathPlace4))) {
      LifePlace(p, Is(kBirthPlace4), false);
      continue;
    } else if ((Is(kBirth) || Is(kDeath)) && EventDenied()) {
      Take();
    } else if (Is(kBirth)) {
      // A later block that gives nothing is listed whole.
      if (p.lifeBlock[0]) HoldBlock();
      else Take();
      p.lifeBlock[0] = true;
      p.withDate[0] = !HasLifeDate(p, true);
    } else if (life && Is(kDate)) {
      if (LifeDate(p, birth) && (LineMark == 'A' || LineMark == 'B' || LineMark == 'F'))
        p.rec.certainty |= birth ? 0x10 : 0x40;
    } else if (life && Is(kQuality) && !p.withDate[birth ? 0 : 1]) {
      Exception();
    } else if (life && Is(kQuality)) {
      // "?" and "!" are the marks the export writes; 0 and 3 the qualities of GEDCOM 5.5.
      const char mark = LineValue[0];
      const double quality = LeadingNumber(LineValue);
      const char kept = mark == '!' || mark == '?' ? mark : quality == 3 ? '!' : quality == 0 ? '?' : ' ';
      MarkOf(p, kept, birth);
      if (kept != ' ') Take();
    } else if (life && Is(kTime)) {
      LifeTime(p, birth);
    } else if (life && Is(kPlace)) {
      LifePlace(p, birth, true);
      continue;
    } else if (Is(kDeath)) {
      if (p.rec.deathYear == 0) p.rec.deathYear = 9999;
      p.withDate[1] = !HasLifeDate(p, false);
      if (p.lifeBlock[1]) HoldBlock();
      else Take();
      p.lifeBlock[1] = true;
    } else if (Is(kSpouseFamily) && GedcomLineStyle <= 3) {
      // Line style 3 opens a block; in styles 1 and 2 the pre-scan took the pointer.
      ListUnknownFamily();
    } else if ((block == Block::Spouse || block == Block::Child) && Is(kRecordNumber)) {
      ListUnknownFamily();
    } else if (Is(kChildFamily) && GedcomLineStyle <= 3) {
      ListUnknownFamily();
    } else if (IsLdsOrdinance()) {
      // An LDS ordinance (whose date line may give a status) is no event the family file
      // keeps: it is listed with its lines.
      Exception();
    } else if ((NamesAnEvent() || Is(kEvent)) && EventDenied()) {
      Take();
    } else if (NamesAnEvent()) {
      if (!Option(7)) {
        Exception();
      } else {
        ImportEvent(p, head == "BAP" ? "BAPTISM" : head == "CHR" ? "CHRISTEN" : head == "BUR" ? "BURIAL" : "ENGAGED");
        continue;
      }
    } else if (Is(kAdoption)) {
      Take();  // the pre-scan took the adoption marks
    } else if (GedcomLineStyle == 3 && (Is(kMotherAdoptive) || Is(kFatherAdoptive) || Is(kSibling))) {
      ListUnknownPerson();
    } else if (GedcomLineStyle == 3 && Is(kSiblingBlock)) {
      Take();
    } else if (OwnStyle() && (Is(kFirstChild) || Is(kNextViaFather) || Is(kNextViaMother) || Is(kFirstFamily) ||
                              Is(kFather) || Is(kMother))) {
      if (Is(kFirstFamily)) ListUnknownFamily();
      else ListUnknownPerson();
    } else if (Is(kEducation) && Option(3)) {
      ImportOther(p, 0);
      continue;
    } else if (Is(kWork) && Option(4)) {
      ImportOther(p, 1);
      continue;
    } else if (Is(kMilitary) && Option(5)) {
      ImportOther(p, 2);
      continue;
    } else if (Is(kMedical) && Option(6)) {
      ImportOther(p, 3);
      continue;
    } else if (Is(kEvent) && Option(7)) {
      // A text on the event's line, which no field of the event holds, is listed.
      if (!Value().empty() && Value() != "Y") Exception();
      ImportEvent(p, "");
      continue;
    } else if ((Is(kAddress) || Is(kPhone)) && block != Block::None) {
      // An address inside a birth, death or other block is the event's, not the person's.
      Exception();
    } else if (Is(kAddress)) {
      ImportAddress(p.rec.firstAddress, p.lastAddress);
      continue;
    } else if (Is(kNote) && Option(8)) {
      ImportNote(p.rec.firstNote);
      continue;
    } else if (Is(kPhone)) {
      PhoneBesideAddress(p.lastAddress);
    } else if (const std::string code = Option(7) ? GedcomEventCode(LineTag) : ""; !code.empty()) {
      // An event under its GEDCOM 5.5 tag (CREM, CONF, ...). A text on its line, which no
      // field of the event holds, is listed.
      if (EventDenied()) {
        Take();
      } else {
        if (!Value().empty() && Value() != "Y") Exception();
        ImportEvent(p, code);
        continue;
      }
    } else {
      NotRead();
    }
    Next();
  }
  ReleaseBlock();
}

void ImportPerson() {
  const int16_t xref = PersonXref();
  const int16_t seq = PersonSeq(xref);
  ListedPersonNo = Listed(xref, seq);
  ListedFamilyNo = 0;
  // A person the pre-scan did not number, or a repeat of an xref already made, is left out:
  // every person made keeps the record number its sequence number gives.
  if (seq == 0 || R.recordOf[static_cast<size_t>(seq)] != 0) {
    Exception();
    Next();
    return;
  }
  AppendPerson();
  if (StatusFlag != kTrue) {
    R.failed = R.stopped = true;
    return;
  }
  static PersonBuild p;
  p.Begin(Person);
  R.recordOf[static_cast<size_t>(seq)] = p.number;
  ++R.created;
  Tally(1);
  Take();
  EndOwnerBlock(kOwnerPerson, p.number);
  Next();
  PersonBody(p);
  if (Option(1) && (!p.birthPlace.empty() || !p.deathPlace.empty()))
    p.rec.firstPlaceNames = ToStoredRecord(MakePlaces(p.birthPlace, p.deathPlace, kOwnerPerson, p.number, 1));
  Person = p.rec;
  WritePerson();
  if (StatusFlag != kTrue) R.failed = R.stopped = true;
}

// ---- The record loop ----

// The record loop's key poll: Esc stops the import at this record boundary; any other key,
// while the listing goes to the screen, shows how far the loop has come.
void PollRecordKey() {
  const int key = User().KeyPressed();
  if (key == 0) return;
  if (key == kKeyEsc) {
    R.stopped = true;
    return;
  }
  if (OutputDevice.type == kOutputScreen) {
    SetMessageNumber(1, R.personSeq);
    SetMessageNumber(2, R.familySeq);
    ShowMessage("GDCMM026");
  }
  AnswerText.clear();
}

// After a failed write: the records made since the last commit point are left out whole, and
// the files stay as they were at that point.
void LeaveOutUncommitted() {
  DropFamilyBatch();
  for (const Run::Made& made : R.uncommitted) {
    if (made.person > 0) R.recordOf[static_cast<size_t>(made.person)] = 0, --R.created;
    if (made.family > 0) FamilyMarriageRecords[static_cast<size_t>(made.family)] = 0, --GedcomCounters[3];
  }
  R.uncommitted.clear();
  R.failed = R.stopped = true;
}

// A commit point: the records made so far are on disk, or, when a write fails, left out.
void CommitRecords() {
  CommitFamilyBatch();
  if (StatusFlag == kTrue) R.uncommitted.clear();
  else LeaveOutUncommitted();
}

// The line last read begins a NOTE record that a note line points to.
bool PointedNoteRecord() {
  const auto found = R.noteRecords.find(LineXrefText);
  return found != R.noteRecords.end() && found->second.at == R.lineStart && R.notePointers.count(LineXrefText) != 0;
}

// The NOTE records that note lines point to but no note took (every line pointing there stood
// where no note is read): the record's line and its text lines, which the record loop passed
// over, are listed. The line the record loop ended on is then the line last read again.
void ListNotesNotTaken() {
  std::vector<Run::Place> places;
  for (const auto& [xref, taken] : R.notePointers) {
    const auto found = R.noteRecords.find(xref);
    if (!taken && found != R.noteRecords.end()) places.push_back(found->second);
  }
  if (places.empty()) return;
  std::sort(places.begin(), places.end(), [](const Run::Place& a, const Run::Place& b) { return a.at < b.at; });
  const int64_t at = R.lineStart;
  const int32_t lines = GedcomLineCount;
  const int16_t end = GedcomEnd;
  const bool read = R.lineRead;
  PutBackLine();  // read again below
  ListedPersonNo = ListedFamilyNo = 0;
  for (const Run::Place& place : places) {
    SeekChannel(kGedcomChannel, place.at);
    GedcomLineCount = place.line;
    GedcomEnd = 0;
    Next();
    Exception();
    for (Next(); R.lineRead && NoteGoesOn(); Next()) Exception();
    PutBackLine();  // the line after the text, not part of the record's note
  }
  SeekChannel(kGedcomChannel, at);
  if (read) {
    GedcomLineCount = lines - 1;
    GedcomEnd = 0;
    Next();
  } else {
    GedcomLineCount = lines;
    GedcomEnd = end;
    R.lineRead = false;
    LineLevel = 0;
  }
}

void RecordLoop() {
  while (R.lineRead && !R.stopped && !AtTrailer()) {
    PollRecordKey();
    if (R.stopped) break;
    if (LineLevel == 0 && !LineXrefText.empty() && (Is(kIndi) || Is(kFam))) {
      const int16_t seq = Is(kIndi) ? PersonSeq(PersonXref()) : 0, family = Is(kFam) ? FamilySeq(FamilyXref()) : 0;
      const int32_t created = R.created;
      const bool familyWasMade = family > 0 && FamilyMarriageRecords[static_cast<size_t>(family)] != 0;
      if (seq > 0) R.personSeq = seq;
      if (family > 0) R.familySeq = family;
      if (Is(kIndi)) ImportPerson();
      else ImportFamily();
      const bool madeFamily =
          family > 0 && !familyWasMade && FamilyMarriageRecords[static_cast<size_t>(family)] != 0;
      if (R.created != created || madeFamily)
        R.uncommitted.push_back({R.created != created ? seq : int16_t{0}, madeFamily ? family : int16_t{0}});
      // A record during which a write failed is left out whole, with those made after the
      // last commit point.
      if (R.failed) LeaveOutUncommitted();
      else if (R.uncommitted.size() >= kRecordsPerCommit) CommitRecords();
      continue;
    }
    // A NOTE record that a note line points to is taken there, with its text; the lines
    // after its text are listed. (A second record of the same xref is listed whole.)
    if (LineLevel == 0 && Is(kNote) && PointedNoteRecord()) {
      // The record's text is read where a note points to it (or listed at the end).
      PutBackLine();
      bool text = true;
      for (Next(); R.lineRead && LineLevel != 0; Next()) {
        text = text && NoteGoesOn();
        if (!text) Exception();
        else PutBackLine();
      }
      continue;
    }
    Exception();
    Next();
  }
  if (!R.stopped) ListNotesNotTaken();
  if (AtTrailer()) Take();
  if (!R.failed) CommitRecords();
}

}  // namespace gedcom_import_run

}  // namespace zodada
