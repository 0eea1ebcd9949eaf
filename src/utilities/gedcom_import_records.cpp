// The GEDCOM import's sub-records: events, other records, addresses and notes, with the places
// and dates they store.
#include "utilities/gedcom_import_run.h"

#include "common/channels.h"
#include "common/numbers.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "utilities/gedcom_values.h"

namespace zodada {

namespace gedcom_import_run {

// ---- Notes ----

// The chain of an owner's notes built by the import: its first and last line and the count.
struct NoteChain {
  int32_t first = 0, last = 0;
  int16_t count = 0;
};

void WriteNoteLine(NoteChain& chain, const std::string& text) {
  const int32_t n = Allocate(kMiscNote);
  if (n == 0) return;
  Tally(10);
  NoteRecord note;
  note.ownerKind = R.ownerKind;
  note.owner = ToStoredRecord(R.owner);
  note.text = FixedText(text, kNoteLine);
  note.lineNumber = ++chain.count;
  note.previous = ToStoredRecord(chain.last);
  NoteRec = note;
  PutMisc(kMiscNote, n);
  if (chain.first == 0) chain.first = n;
  if (chain.last != 0 && ReadMisc(chain.last)) {
    NoteRec.next = ToStoredRecord(n);
    PutMisc(kMiscNote, chain.last);
  }
  chain.last = n;
}

bool IsNoteLine() { return Is(kNote) || Is(kOtherNote) || Is(kAddressNote) || Is(kFamilyNote); }
bool IsNoteMore() { return Is(kNoteMore) || Is(kOtherNoteMore) || Is(kAddressNoteMore) || Is(kFamilyNoteMore); }
// GEDCOM's CONC: the value goes on right after the text before it, without a blank.
bool IsConc() { return IsLiteral("CONC"); }
// A continuation line's value as the file has it. One blank parts the tag from the value;
// the reader skips any further blanks, as for every other value, but in a note they are text.
std::string ContinuationValue() {
  const std::string& line = GedcomLineText;
  const std::string_view tag = RTrimView(LineTag);
  size_t blanks = 0;
  if (const size_t at = line.find(tag); !tag.empty() && at != std::string::npos)
    for (size_t i = at + tag.size() + 1; i < line.size() && line[i] == ' '; ++i) ++blanks;
  return std::string(blanks, ' ') + std::string(Value());
}
// The line last read goes on with the note before it: a further note line or a continuation
// (a level-0 line, and a note line that points to a NOTE record, begin something else).
bool NoteGoesOn() {
  return LineLevel != 0 && LinePointerText.empty() && (IsNoteLine() || IsNoteMore() || IsConc());
}
// The line last read ends in a blank as the file wrote it (after a value the reader kept whole).
bool EndsInBlank() {
  return !GedcomLineText.empty() && GedcomLineText.back() == ' ' && (LineFaults & kLineValueCut) == 0;
}

// A note of the current owner, whose first note is `firstNote` (stored form; set when the
// chain begins). From the line last read on; the line that ends the note stays read. A place
// note (`label` given) takes the one line, after its label, and reads the next line.
void ImportNote(int16_t& firstNote, const std::string* label, const std::string& place) {
  NoteChain chain;
  chain.first = FromStoredRecord(firstNote);
  if (chain.first != 0 && ReadMisc(chain.first)) {
    chain.count = NoteRec.lineNumber;
    chain.last = chain.first;
    int32_t steps = 0;
    for (int32_t n = FromStoredRecord(NoteRec.next); n != 0 && steps < MiscCount() && ReadMisc(n); ++steps) {
      chain.last = n;
      n = FromStoredRecord(NoteRec.next);
    }
  }
  const bool hadFirst = chain.first != 0;
  std::string buffer;
  size_t p = 1;
  if (label != nullptr && !label->empty()) {
    buffer = *label + ":";
    p = buffer.size() + 1;
  }
  // Whether the note has text so far (also when it all went into note lines already), and
  // whether the value appended last ended in a blank in the file.
  bool hasText = false, blankEnded = false;
  auto blank = [&] {
    buffer.resize(p - 1, ' ');
    buffer += ' ';
    ++p;
  };
  auto append = [&](std::string_view value) {
    Take();
    if (RTrimView(value).empty()) return;
    hasText = true;
    blankEnded = EndsInBlank();
    buffer.resize(p - 1, ' ');
    buffer += RTrimView(value);
    p = RTrimView(buffer).size() + 1;
    while (p > kNoteLine) {
      WriteNoteLine(chain, buffer.substr(0, kNoteLine));
      buffer.erase(0, kNoteLine);
      p = RTrimView(buffer).size() + 1;
    }
  };
  // The note and continuation lines that follow, up to any other line, a level-0 line or a
  // note line that points to a NOTE record (a note of its own).
  auto readOn = [&] {
    for (Next(); R.lineRead && NoteGoesOn(); Next()) {
      // Line styles 3 and 4 write a long note as several note lines: there a further one goes
      // on after a blank, as a continuation line does. A blank stands between any two lines of
      // text, however many note lines the text before has filled; CONC joins without one,
      // unless the line before ended in a blank.
      if (IsNoteLine() && GedcomLineStyle != 3 && GedcomLineStyle != 4) {
        buffer.resize(p - 1, ' ');
        buffer += '\\';
        ++p;
      } else if (IsConc()) {
        if (hasText && blankEnded) blank();
      } else if (p > 1 || hasText) {
        blank();
      }
      append(IsNoteLine() ? Value() : ContinuationValue());
    }
  };
  if (label != nullptr) {
    append(place);
  } else if (!LinePointerText.empty()) {
    // A pointer to a NOTE record: that record's text, as if it stood here.
    const auto found = R.noteRecords.find(LinePointerText);
    if (found == R.noteRecords.end()) {
      Exception();
    } else {
      R.notePointers[found->first] = true;
      Take();
      const int64_t back = ChannelPosition(kGedcomChannel);
      const int32_t lines = GedcomLineCount;
      const int16_t end = GedcomEnd;
      SeekChannel(kGedcomChannel, found->second.at);
      GedcomLineCount = found->second.line;
      GedcomEnd = 0;
      Next();
      append(Value());
      readOn();
      PutBackLine();  // the line after the record's text is read in its own place
      SeekChannel(kGedcomChannel, back);
      GedcomLineCount = lines;
      GedcomEnd = end;
    }
    readOn();
  } else {
    append(Value());
    readOn();
  }
  if (!RTrimView(buffer).empty()) WriteNoteLine(chain, buffer);
  if (chain.first != 0 && chain.count > 1 && ReadMisc(chain.first)) {
    NoteRec.lineNumber = chain.count;
    PutMisc(kMiscNote, chain.first);
  }
  if (!hadFirst) firstNote = ToStoredRecord(chain.first);
  if (label != nullptr) Next();
}

// ---- Places and dates ----

bool TooLong(const std::string& place) { return place.size() >= (R.longPlaces ? 42u : 23u); }

// The place records of a person (kinds 1 and 2) or a family (3 and 4): a place-names record, or
// long place records when a place is longer than the short form holds. Returns the link.
int32_t MakePlaces(const std::string& first, const std::string& second, uint8_t ownerKind, int32_t owner,
                   uint8_t firstKind) {
  auto shortText = [&](const std::string& place) -> const std::string& {
    return R.placesToNotes && place.size() > 22 ? R.seeNotes : place;
  };
  if (!R.longPlaces || (first.size() <= 22 && second.size() <= 22)) {
    const int32_t m = Allocate(kMiscPlaces);
    if (m == 0) return 0;
    PlaceNamesRecord places;
    places.pairKind = ownerKind;
    places.owner = ToStoredRecord(owner);
    places.place1 = FixedText(shortText(first), 22);
    places.place2 = FixedText(shortText(second), 22);
    ShortPlaces = places;
    PutMisc(kMiscPlaces, m);
    if (!first.empty()) Tally(2);
    if (!second.empty()) Tally(2);
    return m;
  }
  auto longPlace = [&](const std::string& place, uint8_t kind, int32_t next) -> int32_t {
    const int32_t m = Allocate(kMiscLongPlace);
    if (m == 0) return 0;
    LongPlaceRecord record;
    record.ownerKind = ownerKind;
    record.owner = ToStoredRecord(owner);
    record.placeKind = kind;
    record.name = FixedText(place, 41);
    record.next = ToStoredRecord(next);
    LongPlace = record;
    PutMisc(kMiscLongPlace, m);
    Tally(2);
    return m;
  };
  const int32_t end = second.empty() ? 0 : longPlace(second, static_cast<uint8_t>(firstKind + 1), 0);
  if (first.empty()) return end;
  return longPlace(first, firstKind, end);
}

// A date value of the line last read; a value that is no date (no year, day or month in it, a
// year outside 1 to 9999, a calendar the family file does not hold) stores nothing and the line
// is listed. True when the date went in.
bool DateOfLine(const std::string& value, int16_t& year, int16_t& monthDay, char& qualifier) {
  if (ParseGedcomDate(value, year, monthDay, qualifier)) {
    Take();
    return true;
  }
  Exception();
  return false;
}

// The from and to dates of an "E003" line of an address or other record ("FROM x TO y", or
// "from x until y"); a date line that is no such period is listed.
void FromUntil(int16_t& fromYear, int16_t& fromMd, int16_t& toYear, int16_t& toMd) {
  if (ParseGedcomPeriod(LineValue, fromYear, fromMd, toYear, toMd)) Take();
  else Exception();
}

// A month and day without a year (year 9999, "year unknown") are not kept.
void KeepNoDayWithoutYear(int16_t year, int16_t& monthDay) {
  if (year == 9999) monthDay = 0;
}

// ---- Addresses ----

// An address of the current owner, from its "A010" line at `level`; the line that ends it
// stays read. `first` and `last` are the owner's first and last address (stored, plain).
void ImportAddress(int16_t& first, int32_t& last) {
  const int level = LineLevel;
  if (!Option(7)) {
    Exception();
    Next();
    return;
  }
  ReadAddress(0);
  if (StatusFlag != kTrue) {
    R.failed = R.stopped = true;
    Exception();
    Next();
    return;
  }
  Tally(9);
  Take();
  const int32_t n = FromStoredRecord(AddressIndex.ownNumber);
  AddressPrefix prefix = AddressIndex;
  ShortAddress shortForm = AddressShort;
  LongAddress longForm = AddressLong;
  prefix.ownerKind = R.ownerKind;
  prefix.owner = ToStoredRecord(R.owner);
  const uint8_t ownerKind = R.ownerKind;
  const int32_t owner = R.owner;
  R.ownerKind = kOwnerAddress;
  R.owner = n;
  auto put = [&](std::string& field, size_t width) { Store(field, Value(), width); };
  // The address line's own value is the first line; a first-line sub-line that says the same
  // again is taken, one that says something else is listed.
  std::string& firstLine = R.longAddresses ? longForm.line1 : shortForm.line1;
  if (!Value().empty()) put(firstLine, 30);
  const bool valueGiven = !Value().empty();
  for (Next(); R.lineRead && LineLevel > level;) {
    const bool isLong = R.longAddresses;
    if (LineLevel > level + 1) NotRead();
    else if (Is(kLine1) && valueGiven && FixedText(Value(), 30) == firstLine) Take();
    else if (Is(kLine1) && valueGiven) Exception();
    else if (Is(kDate)) FromUntil(prefix.fromYear, prefix.fromMonthDay, prefix.toYear, prefix.toMonthDay);
    else if (Is(kFrom)) DateOfLine(LineValue, prefix.fromYear, prefix.fromMonthDay, LineMark);
    else if (Is(kTo)) DateOfLine(LineValue, prefix.toYear, prefix.toMonthDay, LineMark);
    else if (Is(kLine1)) put(isLong ? longForm.line1 : shortForm.line1, 30);
    else if (Is(kLine2)) put(isLong ? longForm.line2 : shortForm.line2, 30);
    else if (Is(kCity)) put(isLong ? longForm.city : shortForm.city, isLong ? 20 : 15);
    else if (Is(kState)) put(isLong ? longForm.state : shortForm.state, isLong ? 12 : 4);
    else if (Is(kPostal)) put(isLong ? longForm.postalCode : shortForm.zip, isLong ? 12 : 5);
    else if (Is(kCountry) && isLong) put(longForm.country, 16);
    else if (Is(kPhone) && isLong) put(longForm.telephone, 14);
    else if (Is(kPhone)) {
      ParsePhoneNumbers(LineValue, shortForm.areaCode, shortForm.exchange, shortForm.number);
      Take();
    } else if (Is(kAddressNote) && Option(8)) {
      ImportNote(prefix.firstNote);
      continue;
    } else NotRead();
    Next();
  }
  AddressIndex = prefix;
  AddressShort = shortForm;
  AddressLong = longForm;
  WriteAddress();
  if (StatusFlag != kTrue) R.failed = R.stopped = true;
  if (last != 0) {
    ReadAddress(ToStoredRecord(last));
    if (StatusFlag == kTrue) {
      AddressIndex.next = ToStoredRecord(n);
      WriteAddress();
    }
  }
  last = n;
  if (first == 0) first = ToStoredRecord(n);
  R.ownerKind = ownerKind;
  R.owner = owner;
}

// A phone line beside an address line, where GEDCOM 5.5 puts it: the phone of the owner's
// address made last (`last`), when that address has none yet; otherwise the line is listed.
void PhoneBesideAddress(int32_t last) {
  if (last != 0) {
    ReadAddress(ToStoredRecord(last));
    const bool isLong = R.longAddresses;
    if (StatusFlag == kTrue && (isLong ? RTrimView(AddressLong.telephone).empty()
                                       : AddressShort.areaCode == 0 && AddressShort.exchange == 0 && AddressShort.number == 0)) {
      if (isLong) {
        Store(AddressLong.telephone, Value(), 14);
      } else {
        ParsePhoneNumbers(LineValue, AddressShort.areaCode, AddressShort.exchange, AddressShort.number);
        Take();
      }
      WriteAddress();
      if (StatusFlag != kTrue) R.failed = R.stopped = true;
      return;
    }
  }
  Exception();
}

// ---- Events and other records ----

void EndOwnerBlock(uint8_t kind, int32_t number) {
  R.ownerKind = kind;
  R.owner = number;
}

// An event of the person (named `code`, or by its "E001" line), from its first line.
void ImportEvent(PersonBuild& p, const std::string& code) {
  const int level = LineLevel;
  const int32_t n = Allocate(kMiscEvent);
  if (n == 0) {
    Exception();
    Next();
    return;
  }
  Tally(8);
  Take();
  EventRecord event;
  event.ownerKind = kOwnerPerson;
  event.owner = ToStoredRecord(p.number);
  event.code = FixedText(code, 8);
  R.ownerKind = kOwnerEvent;
  R.owner = n;
  // The event's first place line gives its place; a further one is listed, as a birth's is.
  bool placeRead = false;
  for (Next(); R.lineRead && LineLevel > level;) {
    if (LineLevel > level + 1) {
      NotRead();
    } else if (Is(kType) && !code.empty()) {
      // The tag names the event: its kind stays, and the type line is listed.
      Exception();
    } else if (Is(kType)) {
      Store(event.code, Value(), 8);
    } else if (Is(kImportance)) {
      event.eventNumber = static_cast<uint8_t>(std::clamp(LeadingNumber(LineValue), 0.0, 255.0));
      Take();
    } else if (Is(kDate)) {
      char status = event.certainty.empty() ? ' ' : event.certainty[0];
      DateOfLine(LineValue, event.year, event.monthDay, status);
      // An approximate date is an uncertain one, the "?" an event's status has for it.
      event.certainty = std::string(1, status == 'A' ? '?' : status);
    } else if (Is(kQuality)) {
      Store(event.certainty, Value(), 1);
    } else if (Is(kPlace)) {
      const std::string place(Value());
      if (!Option(1) || place.empty() || placeRead) {
        Exception();
      } else if (R.placesToNotes && TooLong(place)) {
        placeRead = true;
        event.place = FixedText(R.seeNotes, 22);
        ImportNote(event.firstNote);
        continue;
      } else if (place.size() <= 22 || !R.longPlaces) {
        placeRead = true;
        Store(event.place, place, 22);
      } else {
        // The event keeps the place's first characters, a long place record the whole place.
        placeRead = true;
        event.place = FixedText(place, 22);
        const int32_t m = Allocate(kMiscLongPlace);
        if (m != 0) {
          LongPlaceRecord record;
          record.ownerKind = kOwnerEvent;
          record.owner = ToStoredRecord(n);
          Store(record.name, place, 41);
          LongPlace = record;
          PutMisc(kMiscLongPlace, m);
          event.longPlace = ToStoredRecord(m);
        }
      }
    } else if (Is(kNote) && Option(8)) {
      ImportNote(event.firstNote);
      continue;
    } else {
      NotRead();
    }
    Next();
  }
  EventRec = event;
  PutMisc(kMiscEvent, n);
  if (p.rec.firstEvent == 0) p.rec.firstEvent = ToStoredRecord(n);
  if (p.lastEvent != 0 && ReadMisc(p.lastEvent)) {
    EventRec.next = ToStoredRecord(n);
    PutMisc(kMiscEvent, p.lastEvent);
  }
  p.lastEvent = n;
  EndOwnerBlock(kOwnerPerson, p.number);
}

// An education (k 0), work, military or medical (k 3) record of the person.
void ImportOther(PersonBuild& p, int k) {
  const int level = LineLevel;
  const uint8_t type = static_cast<uint8_t>(kMiscEducation + k);
  const int32_t n = Allocate(type);
  if (n == 0) {
    Exception();
    Next();
    return;
  }
  Tally(4 + k);
  Take();
  OtherRecordHeader header;
  header.ownerKind = kOwnerPerson;
  header.owner = ToStoredRecord(p.number);
  EducationDetail education;
  WorkDetail work;
  MilitaryDetail military;
  MedicalDetail medical;
  int subjects = 0;
  int32_t lastAddress = 0;
  R.ownerKind = type;
  R.owner = n;
  // A work line's own value is the job title (GEDCOM 5.5's OCCU gives the occupation there); a
  // title sub-line that says the same again is taken, one that says something else is listed.
  // No field holds the value of the other lines, nor the part of a title beyond its field.
  const bool titleGiven = k == 1 && !Value().empty();
  if (titleGiven) work.title = FixedText(Value(), 30);
  if (!Value().empty() && (k != 1 || Value().size() > 30)) Exception();
  for (Next(); R.lineRead && LineLevel > level;) {
    if (LineLevel > level + 1) {
      NotRead();
    } else if (Is(kDate)) {
      FromUntil(header.date1Year, header.date1MonthDay, header.date2Year, header.date2MonthDay);
    } else if (Is(kFrom)) {
      DateOfLine(LineValue, header.date1Year, header.date1MonthDay, LineMark);
    } else if (Is(kTo)) {
      DateOfLine(LineValue, header.date2Year, header.date2MonthDay, LineMark);
    } else if (k == 0 && Is(kSubject) && subjects < 2) {
      Store(subjects++ == 0 ? education.major1 : education.major2, Value(), 9);
    } else if (k == 0 && Is(kLevel)) {
      Store(education.level, Value(), 8);
    } else if (k == 0 && Is(kDegree)) {
      Store(education.degree, Value(), 4);
    } else if (k == 1 && Is(kJobTitle) && titleGiven && FixedText(Value(), 30) != work.title) {
      Exception();
    } else if (k == 1 && Is(kJobTitle) && titleGiven) {
      Take();
    } else if (k == 1 && Is(kJobTitle)) {
      Store(work.title, Value(), 30);
    } else if (k == 2 && Is(kMilitaryText)) {
      Store(military.service, Value(), 22);
    } else if (k == 3 && Is(kMedicalText)) {
      Store(medical.diagnosis, Value(), 22);
    } else if (k >= 2 && Is(kSecondText)) {
      Store(k == 2 ? military.status : medical.status, Value(), 8);
    } else if (Is(kAddress)) {
      ImportAddress(header.firstAddress, lastAddress);
      continue;
    } else if (Is(kPhone)) {
      PhoneBesideAddress(lastAddress);
    } else if (Is(kOtherNote) && Option(8)) {
      ImportNote(header.firstNote);
      continue;
    } else {
      NotRead();
    }
    Next();
  }
  // The address chain was written while the record was open: its first link is kept.
  MiscHeader = header;
  MiscBody = education;
  OccupationTitle = work;
  MiscBody2 = military;
  MiscBody3 = medical;
  PutMisc(type, n);
  int16_t* firstLink[4] = {&p.rec.firstEducation, &p.rec.firstWork, &p.rec.firstMilitary, &p.rec.firstMedical};
  if (*firstLink[k] == 0) *firstLink[k] = ToStoredRecord(n);
  if (p.lastOther[k] != 0 && ReadMisc(p.lastOther[k])) {
    MiscHeader.next = ToStoredRecord(n);
    PutMisc(type, p.lastOther[k]);
  }
  p.lastOther[k] = n;
  EndOwnerBlock(kOwnerPerson, p.number);
}

}  // namespace gedcom_import_run

}  // namespace zodada
