/*
 * Turns the shared Person record into the texts shown on screen and paper, and turns typed dates
 * and times back into numbers. Month and day travel together as month * 100 + day, and the small
 * number and date helpers are the base for the larger methods. PersonNameTextInto and
 * VitalEventsText work on shared state: they read marriage, place and event records into global
 * buffers, and the result of a read is found in StatusFlag straight after it. The caller must
 * therefore have Person loaded first. VitalEventsText fills gaps in Person before it formats dates
 * and age, so the age rests on the same dates that are shown.
 */
#include "core/person_texts.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/calendar.h"
#include "core/chain_walk.h"
#include "core/config.h"
#include "core/family_records.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/soundex.h"
#include "core/system_tables.h"
#include "platform/clock.h"
#include "core/report_definitions.h"
#include "core/report_options.h"

namespace zodada {

// Doubles as the work buffer of PersonNameTextInto, so it holds the surname as printed: trimmed,
// perhaps the husband's, and upper-cased for styles 3 and 4.
std::string LastPersonName;

namespace {

constexpr size_t kPlaceWidth = 41;

// Bit position and marks (values 1 and 2) of each two-bit field of the certainty byte.
struct CertaintyField {
  const char* name;
  int shift;
  const char* marks;
};
// Each field owns two neighbouring bits. A certainty byte of 0x90 holds 1 in bits 4 and 5 and 2 in
// bits 6 and 7, so BD shows "?" and DD shows "!", while FID and MID are 0 and stay blank.
constexpr CertaintyField kCertaintyFields[] = {{"FID", 0, "*?"}, {"MID", 2, "*?"}, {"BD", 4, "?!"}, {"DD", 6, "?!"}};
// Bit 7 of Person.flags, not of the certainty byte, which is why "SNU" is handled apart from the
// table above.
constexpr uint8_t kKeepsOwnSurname = 128;

// Null for a name outside the table, "SNU" included, so callers deal with that one first.
const CertaintyField* FindCertaintyField(std::string_view field) {
  for (const CertaintyField& f : kCertaintyFields)
    if (field == f.name) return &f;
  return nullptr;
}

// The mark of a certainty field of Person: its character for values 1 and 2, else a blank.
char FieldMark(const CertaintyField& f) {
  const int value = (Person.certainty >> f.shift) & 3;
  return value == 1 || value == 2 ? f.marks[value - 1] : ' ';
}

// A stored record number as the count it stands for (negative values count from 65535).
int32_t AsStoredNumber(int16_t v) { return v < 0 ? v + 65535 : v; }

// Pads only; a number wider than the field is returned whole and pushes the following columns
// along.
std::string RightAligned(std::string digits, int width, char fill) {
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), fill);
  return digits;
}

// The last `width` characters of `fill` followed by the digits of v.
std::string LastDigits(int16_t v, size_t width, const std::string& fill) {
  // Callers pass width - 1 zeros, so one digit is enough to reach the width: year 85 gives
  // "00085", cut to "0085".
  std::string text = fill + IntText(v);
  return text.size() > width ? text.substr(text.size() - width) : text;
}

// Where the month, day and year of a numeric date text stand for a date format code.
struct DateFieldPositions {
  size_t month, day, year;
};
// Positions are 1-based, as Mid expects. In "12.03.1890" with code 1 the day is at 1, the month at
// 4 and the year at 7.
DateFieldPositions DatePositions(int16_t code) {
  if (code == 1) return {4, 1, 7};
  if (code == 2) return {6, 9, 1};
  return {1, 4, 7};
}

// "dd Mon yyyy" in the 11 characters at `text`, blank where a part is missing or out of range
// (the text DayMonthYearText keeps).
void PutDayMonthYear(char* text, int16_t md, int16_t year) {
  std::memset(text, ' ', 11);
  if (md <= 0 && year <= 0) return;
  int month = md / 100;
  const int day = md % 100;
  // A year of 9999 with no month or day selects month 13, which has a row of its own in the month
  // table; the year digits are then left out below.
  if (md == 0 && year == 9999) month = 13;
  else if (month > 13 || month < 0) month = 0;
  if (year > 0 && year < 9999) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, year).ptr;
    // The digits end at the last column, so a three-digit year such as 850 keeps a blank before it
    // and columns still line up.
    std::memcpy(text + 11 - (end - digits), digits, static_cast<size_t>(end - digits));
  }
  if (md > 0 || year == 9999) {
    // The month's three letters: characters 3 to 5 of its row of the month table.
    const int row = month + 1;
    const std::string_view line = row < static_cast<int>(ReportMonths.size()) ? std::string_view(ReportMonths[row]) : "";
    const std::string_view word = line.size() >= 3 ? line.substr(2, 3) : std::string_view();
    word.copy(text + 3, word.size());
  }
  if (day > 0) {
    // A day below 10 leaves the first column blank, giving " 5" and not "05".
    if (day >= 10) text[0] = static_cast<char>('0' + day / 10);
    text[1] = static_cast<char>('0' + day % 10);
  }
}

// Message "XXXXM090" naming a typed date or time that cannot be stored.
void RefuseDateOrTime(const std::string& text) {
  SetMessageVariable(Trim(text));
  ShowMessage("XXXXM090");
}

}  // namespace

int16_t FieldNumber(const std::string& text, size_t pos, size_t count) {
  return ToInt16(LeadingNumber(Mid(text, pos, count))).value_or(0);
}

std::string IntText(int16_t v) { return std::to_string(v); }
std::string LongText(int32_t v) { return std::to_string(v); }

std::string PadNumber(int16_t v, int width) {
  return RightAligned(std::to_string(AsStoredNumber(v)), width, ' ');
}

std::string ZeroPadNumber(int16_t v, int width) {
  return RightAligned(std::to_string(AsStoredNumber(v)), width, '0');
}

std::string HHMMText(int16_t t) {
  // Two digits are taken from the right of a zero-led number: 905 gives "09" and "05", hence
  // "09:05".
  std::string hours = "0" + IntText(static_cast<int16_t>(t / 100));
  std::string minutes = "0" + IntText(static_cast<int16_t>(t % 100));
  return hours.substr(hours.size() - 2) + ":" + minutes.substr(minutes.size() - 2);
}

int16_t TimeTextToHHMM(const std::string& text) {
  // The separator in the third column is not looked at, and no range is checked here;
  // CheckTimeText does that. "09:05" gives 905.
  return static_cast<int16_t>(FieldNumber(text, 1, 2) * 100 + FieldNumber(text, 4, 2));
}

int16_t DateTextYear(const std::string& text, int16_t code) {
  return FieldNumber(text, DatePositions(code).year, 4);
}

int16_t DateTextMonthDay(const std::string& text, int16_t code) {
  const DateFieldPositions at = DatePositions(code);
  // With code 1, "12.03.1890" gives 3 * 100 + 12 = 312.
  return static_cast<int16_t>(FieldNumber(text, at.month, 2) * 100 + FieldNumber(text, at.day, 2));
}

bool CheckDateText(const std::string& text, int16_t code) {
  const DateFieldPositions at = DatePositions(code);
  // The parts are read without FieldNumber, because that turns a number too large for its field
  // into 0, which would pass as an unknown part.
  const double month = LeadingNumber(Mid(text, at.month, 2));
  const double day = LeadingNumber(Mid(text, at.day, 2));
  const double year = LeadingNumber(Mid(text, at.year, 4));
  // The order matters: month and year are narrowed to 16 bits for DaysInMonth only after the
  // earlier tests have shown that they fit. "31.04.1890" with code 1 passes those and fails on the
  // day.
  const bool fits = month >= 0 && month <= 12 && day >= 0 && year >= 0 && ToInt16(year).has_value() &&
                    day <= DaysInMonth(static_cast<int16_t>(month), static_cast<int16_t>(year));
  if (!fits) RefuseDateOrTime(text);
  return fits;
}

bool CheckTimeText(const std::string& text) {
  const double hour = LeadingNumber(Mid(text, 1, 2));
  const double minute = LeadingNumber(Mid(text, 4, 2));
  const bool fits = hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
  if (!fits) RefuseDateOrTime(text);
  return fits;
}

std::string NumericDateText(int16_t md, int16_t year) {
  // For md 312 this yields "03" and the next line "12"; a part of 0 becomes "00".
  const std::string month = LastDigits(static_cast<int16_t>(md / 100), 2, "0");
  const std::string day = LastDigits(static_cast<int16_t>(md % 100), 2, "0");
  const std::string yyyy = LastDigits(year, 4, "000");
  const std::string code = Mid(Config.dateFormat, 1, 1);
  if (code == "0") return month + "-" + day + "-" + yyyy;
  if (code == "1") return day + "." + month + "." + yyyy;
  if (code == "2") return yyyy + "." + month + "." + day;
  // A format code that is none of the three shows the year alone, still in ten characters, so that
  // a mark added after it stays in its column.
  return std::string(6, ' ') + yyyy;
}

std::string DayMonthYearText(int16_t md, int16_t year, int16_t keep) {
  char text[11];
  PutDayMonthYear(text, md, year);
  const std::string_view all(text, sizeof text);
  return std::string(keep == 0 ? TrimView(all) : all);
}

std::string AgeText(int16_t md1, int16_t year1, int16_t md2, int16_t year2) {
  // Without a birth year there is no age, and today's date is not needed.
  if (year1 == 0) return " ??";
  // Only a second date that is wholly unknown means today. A month and day without a year goes on
  // to the unknown result at the end.
  if (md2 == 0 && year2 == 0) {
    const DateTime today = Now();
    year2 = static_cast<int16_t>(today.year);
    md2 = static_cast<int16_t>(today.month * 100 + today.day);
  }
  if (year2 != 0 && year2 != 9999) {
    int age = year2 - year1;
    // One year less when the birthday is not yet reached: from 315 in 1850 to 102 in 1900 is 50 -
    // 1 = 49. An unknown second month and day is 0 and so comes before any known birthday.
    if (md2 < md1) --age;
    return age < 0 ? " --" : std::to_string(age);
  }
  return " ??";
}

std::string CertaintyMark(std::string_view field) {
  if (field == "SNU") {
    const bool set = (Person.flags & kKeepsOwnSurname) != 0;
    return set && YesNoLetters.size() > 1 ? FixedText(YesNoLetters[1], 1) : " ";
  }
  const CertaintyField* f = FindCertaintyField(field);
  return f ? std::string(1, FieldMark(*f)) : " ";
}

uint8_t ApplyCertaintyMark(const std::string& field, const std::string& mark) {
  if (field == "SNU") {
    // The other seven flags are kept, since the caller stores the returned byte as a whole.
    const uint8_t cleared = Person.flags & ~kKeepsOwnSurname;
    return mark == "Y" ? cleared | kKeepsOwnSurname : cleared;
  }
  const CertaintyField* f = FindCertaintyField(field);
  if (!f) return Person.certainty;
  // Both bits are cleared first, so a mark that is neither of the field's two resets it to 0.
  // Setting "!" for BD in 0x90 gives 0x80 and then 0xA0.
  uint8_t byte = Person.certainty & ~(3 << f->shift);
  if (mark.size() == 1 && mark[0] == f->marks[0]) byte |= 1 << f->shift;
  if (mark.size() == 1 && mark[0] == f->marks[1]) byte |= 2 << f->shift;
  return byte;
}

void PersonNameTextInto(int16_t style, std::string& name) {
  // The report option counts from 0 and the styles from 1, so option 1 gives style 2.
  if (style == 0) style = static_cast<int16_t>(ReportOptions[9] + 1);
  // The surname (in LastPersonName) and `name` keep their storage from call to call: every line
  // of a name list makes one.
  std::string& surname = LastPersonName;
  surname.assign(TrimView(Person.surname));
  std::string_view given = TrimView(Person.givenNames);
  // An empty letter in the table is compared as a blank.
  const bool female = GenderLetters.size() > 2 && Person.gender.size() == 1 &&
                      Person.gender[0] == (GenderLetters[2].empty() ? ' ' : GenderLetters[2][0]);
  if (female && RunState.marriedNames != 0 && Person.firstMarriage != 0 && (Person.flags & kKeepsOwnSurname) == 0) {
    // Person is read anew below: the given names are kept, with her own surname after them
    // when her husband's is taken.
    static std::string marriedGiven;
    // Static because the view `given` points into it until the name is put together at the end.
    // Person.givenNames cannot serve for that, as it is overwritten by the reads below.
    marriedGiven.assign(given);
    // A real copy is needed: `surname` is a reference to LastPersonName, which is about to receive
    // the husband's surname.
    const std::string own = surname;
    const int16_t self = Person.ownNumber;
    ReadMiscRecord(Person.firstMarriage);
    if (StatusFlag && MiscBodyKind(MiscRecordHeader.type) == kMiscMarriage) {
      // She may stand on either side of the marriage record, so the spouse is whichever partner is
      // not her. A spouse number of 0 leaves her name as it is.
      const int16_t spouse = Marriage.partner1 == self ? Marriage.partner2 : Marriage.partner1;
      if (spouse > 0) {
        ReadPerson(spouse);
        if (StatusFlag) {
          surname.assign(TrimView(Person.surname));
          // With given names "Given", surname "Own" and a husband "His", style 1 gives "Given Own
          // His" and style 2 "His, Given Own".
          marriedGiven += ' ';
          marriedGiven += own;
        }
        // Runs even when the husband could not be read, because callers go on using Person as her
        // record.
        ReadPerson(self);
      }
    }
    given = marriedGiven;
  }
  // Only the surname is raised; a married woman's own surname, now among the given names, keeps
  // its case.
  if (style == 3 || style == 4) surname = Uctran(surname);
  if (style == 2 || style == 4) {
    name.assign(surname);
    name += ", ";
    name += given;
  } else {
    name.assign(given);
    name += ' ';
    name += surname;
  }
}

std::string PersonNameText(int16_t style) {
  std::string name;
  PersonNameTextInto(style, name);
  return name;
}

void VitalEventsText(std::string& bdate, std::string& bplace, std::string& ddate, std::string& dplace,
                     std::string& age) {
  // The marks start from Person's certainty byte and are replaced below if an event supplies the
  // date.
  std::string birthMark(1, FieldMark(kCertaintyFields[2]));
  std::string deathMark(1, FieldMark(kCertaintyFields[3]));
  // Blanked on each call, wanted or not, so that no place of the person shown before remains.
  BirthPlace.assign(kPlaceWidth, ' ');
  DeathPlace.assign(kPlaceWidth, ' ');

  auto takeLongPlace = [] {
    if (LongPlace.placeKind == 1) AssignFixedText(BirthPlace, LongPlace.name, kPlaceWidth);
    if (LongPlace.placeKind == 2) AssignFixedText(DeathPlace, LongPlace.name, kPlaceWidth);
  };
  if ((!bplace.empty() || !dplace.empty()) && Person.firstPlaceNames != 0) {
    ReadMiscRecord(Person.firstPlaceNames);
    const uint8_t kind = StatusFlag ? MiscBodyKind(MiscRecordHeader.type) : 0;
    if (kind == kMiscPlaces) {
      AssignFixedText(BirthPlace, ShortPlaces.place1, kPlaceWidth);
      AssignFixedText(DeathPlace, ShortPlaces.place2, kPlaceWidth);
    } else if (kind == kMiscLongPlace) {
      takeLongPlace();
      // A long place record holds one place, birth or death, so the other one can only be in the
      // record that follows; no further record is read.
      if (LongPlace.next != 0) {
        ReadMiscRecord(LongPlace.next);
        if (StatusFlag && MiscBodyKind(MiscRecordHeader.type) == kMiscLongPlace) takeLongPlace();
      }
    }
  }

  if (Person.birthYear == 0 || Person.deathYear == 0) {
    // The walk is needed only if a year is missing. The callback returns the next link, or nothing
    // to stop at a record that is unreadable or not an event.
    WalkChain(Person.firstEvent, MiscCount(), [&](int32_t link) -> std::optional<int32_t> {
      ReadMiscRecord(static_cast<int16_t>(link));
      if (!StatusFlag || MiscBodyKind(MiscRecordHeader.type) != kMiscEvent) return std::nullopt;
      const std::string_view code = RTrimView(EventRec.code);
      // The first event in the chain with a year wins, because the year is then no longer 0. One
      // without a year still leaves its mark and month and day, until a later event replaces them.
      if (Person.birthYear == 0 && (code == "BIRTH" || code == "BAPTISM")) {
        Person.birthYear = EventRec.year;
        Person.birthMonthDay = EventRec.monthDay;
        if (RTrimView(BirthPlace).empty()) AssignFixedText(BirthPlace, EventRec.place, kPlaceWidth);
        // "+" tells the reader that the date is that of the baptism and not of the birth; below it
        // does the same for a burial.
        birthMark = code == "BIRTH" ? FixedText(EventRec.certainty, 1) : "+";
      }
      if (Person.deathYear == 0 && (code == "DEATH" || code == "BURIAL")) {
        Person.deathYear = EventRec.year;
        Person.deathMonthDay = EventRec.monthDay;
        if (RTrimView(DeathPlace).empty()) AssignFixedText(DeathPlace, EventRec.place, kPlaceWidth);
        deathMark = code == "DEATH" ? FixedText(EventRec.certainty, 1) : "+";
      }
      if (Person.birthYear != 0 && Person.deathYear != 0) return std::nullopt;
      return EventRec.next;
    }, "EVENT");
  }

  // Each buffer keeps its width; an empty one is not wanted.
  auto fill = [](std::string& buffer, std::string_view text) {
    if (!buffer.empty()) AssignFixedText(buffer, text, buffer.size());
  };
  // The length of the birth buffer picks the form for both dates. With any other length, empty
  // included, neither date is filled, so a caller that wants only the death date must still pass a
  // birth buffer.
  if (bdate.size() == 11) {
    fill(bdate, NumericDateText(Person.birthMonthDay, Person.birthYear) + birthMark);
    fill(ddate, NumericDateText(Person.deathMonthDay, Person.deathYear) + deathMark);
  } else if (bdate.size() == 12) {
    // The date in 11 characters and its mark after it.
    auto dateWithMark = [&fill](std::string& buffer, int16_t md, int16_t year, const std::string& mark) {
      char text[12];
      PutDayMonthYear(text, md, year);
      const size_t markLength = std::min<size_t>(mark.size(), 1);
      mark.copy(text + 11, markLength);
      fill(buffer, std::string_view(text, 11 + markLength));
    };
    dateWithMark(bdate, Person.birthMonthDay, Person.birthYear, birthMark);
    dateWithMark(ddate, Person.deathMonthDay, Person.deathYear, deathMark);
  }
  // An empty birth place buffer also leaves the death place unfilled.
  if (!bplace.empty()) {
    fill(bplace, BirthPlace);
    fill(dplace, DeathPlace);
  }
  if (!age.empty()) {
    const std::string text = AgeText(Person.birthMonthDay, Person.birthYear, Person.deathMonthDay, Person.deathYear);
    // Right-aligned: "49" in a buffer of four becomes two blanks and "49". A text too long loses
    // its end.
    age = text.size() >= age.size() ? text.substr(0, age.size()) : std::string(age.size() - text.size(), ' ') + text;
  }
}

void ResetPersonTexts() { LastPersonName.clear(); }

}  // namespace zodada
