#include "utilities/gedcom_values.h"

#include <cmath>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "core/record_access.h"
#include "core/soundex.h"
#include "core/report_definitions.h"
#include "utilities/gedcom_state.h"

namespace zodada {

namespace {

bool IsDigitChar(char c) { return c > '/' && c < ':'; }
bool IsLetterChar(char c) { return (c > '@' && c < '[') || (c > '`' && c < '{'); }

int16_t Int16Of(double value) { return FitsInt16(static_cast<int64_t>(value)) ? static_cast<int16_t>(value) : 0; }

// The run of digits at p (0-based): its value, with p moved past it; false when there is none.
bool ReadDigits(const std::string& s, size_t& p, int32_t& value) {
  const size_t start = p;
  value = 0;
  while (p < s.size() && IsDigitChar(s[p])) {
    value = std::min<int32_t>(value * 10 + (s[p] - '0'), 99999);
    ++p;
  }
  return p > start;
}

// The month of a word from ReportMonths (entries 13 down to 1, month = entry - 1); 0 for none.
int MonthOfWord(const std::string& word) {
  const std::string key = Uctran(Mid(word, 1, 3));
  for (int entry = 13; entry >= 1; --entry) {
    if (entry >= static_cast<int>(ReportMonths.size())) continue;
    // The three letters from the third character of the entry (none when it is shorter).
    const std::string_view name = ReportMonths[static_cast<size_t>(entry)];
    if ((name.size() >= 3 ? name.substr(2, 3) : std::string_view()) == key) return entry - 1;
  }
  return 0;
}

char CharAt(const std::string& s, size_t p) { return p < s.size() ? s[p] : ' '; }

void PassBlanks(const std::string& s, size_t& p) {
  while (p < s.size() && s[p] == ' ') ++p;
}

// The word at p, upper-cased (empty when no letter stands there).
std::string WordAt(const std::string& s, size_t p) {
  size_t end = p;
  while (end < s.size() && IsLetterChar(s[end])) ++end;
  return end > p ? Uctran(s.substr(p, end - p)) : std::string();
}

// Past the word at p, the dots that close it ("Abt.", "Jan.") and the blanks after it.
void PassWord(const std::string& s, size_t& p) {
  while (p < s.size() && IsLetterChar(s[p])) ++p;
  while (p < s.size() && s[p] == '.') ++p;
  PassBlanks(s, p);
}

// A word before a date that makes it approximate: about, after, before, between, estimated,
// calculated, interpreted (in any case, abbreviated or whole), and the FROM and TO of a period,
// which one date can only give approximately.
bool IsApproximateWord(const std::string& word) {
  const std::string two = word.substr(0, 2), three = word.substr(0, 3);
  return two == "AB" || two == "AF" || two == "BE" || three == "EST" || three == "CAL" || three == "INT" ||
         word == "FROM" || word == "TO";
}

// A word between the two dates of a range or a period.
bool IsJoiningWord(const std::string& word) { return word == "AND" || word == "TO" || word == "UNTIL"; }

// A calendar escape at p ("@#DJULIAN@"), passed with the blanks after it. A value that begins
// with a lone "@" is one whose escape the line reader took for a pointer: the escape is the
// pointer text of the line last read. False for a calendar the family file does not hold (only
// Gregorian and Julian dates are read, alike).
bool PassCalendar(const std::string& s, size_t& p) {
  if (CharAt(s, p) != '@') return true;
  std::string escape;
  if (CharAt(s, p + 1) == '#') {
    const size_t close = s.find('@', p + 1);
    if (close == std::string::npos) return false;
    escape = s.substr(p + 1, close - p - 1);
    p = close + 1;
  } else {
    if (p == 0) escape = LinePointerText;
    ++p;
  }
  PassBlanks(s, p);
  escape = Uctran(escape);
  return escape == "#DGREGORIAN" || escape == "#DJULIAN";
}

// One date of a value: day, month and year, 0 when not given; `yearUnknown` for the "???" that
// stands for a year not known (as the export writes a death of an unknown year); `joined` when it
// ended without a year at the word that leads to a second date.
struct DateParts {
  int32_t day = 0, month = 0, year = 0;
  bool yearUnknown = false, joined = false;
};

// The date at p: [day] [month word] [year]. A number of three or more digits is a year and ends
// the date; a number of one or two digits before the month word is the day. Words before the
// date that name no month (a qualifier this reader does not know) are passed over, so that a day
// after them is never read as a year. The qualifier, while blank, becomes the character after
// the date's last number. False for a date the family file cannot hold: another calendar, or a
// year before our era ("560 BC", "510 B.C.", "BCE").
bool ReadDate(const std::string& s, size_t& p, DateParts& d, char& qualifier) {
  if (!PassCalendar(s, p)) return false;
  for (std::string word = WordAt(s, p); !word.empty() && !IsJoiningWord(word) && MonthOfWord(word) == 0;
       word = WordAt(s, p))
    PassWord(s, p);
  bool yearRead = false;
  auto takeYear = [&](int32_t digits) {
    d.year = digits;
    yearRead = true;
    if (qualifier == ' ') qualifier = CharAt(s, p);
  };
  int32_t found = 0;
  const size_t firstAt = p;
  if (ReadDigits(s, p, found)) {
    if (p - firstAt > 2) {
      takeYear(found);
    } else {
      d.day = found;
      if (qualifier == ' ') qualifier = CharAt(s, p);
      if (p < s.size()) ++p;
    }
  }
  if (!yearRead) {
    PassBlanks(s, p);
    if (s.compare(p, 3, "???") == 0) {
      d.yearUnknown = true;
      p += 3;
    }
    const std::string word = WordAt(s, p);
    if (!word.empty() && !IsJoiningWord(word)) {
      d.month = MonthOfWord(word);
      PassWord(s, p);
    }
    int32_t digits = 0;
    if (ReadDigits(s, p, digits)) takeYear(digits);
  }
  if (!yearRead) {
    size_t at = p;
    PassBlanks(s, at);
    d.joined = IsJoiningWord(WordAt(s, at));
    if (d.joined) p = at;
    return true;
  }
  size_t at = p;
  PassBlanks(s, at);
  std::string era;
  for (; at < s.size() && (IsLetterChar(s[at]) || s[at] == '.'); ++at)
    if (s[at] != '.') era += s[at];
  era = Uctran(era);
  return era != "BC" && era != "BCE";
}

// The day and month a first date of a range lacks, from the second: "1" of "BET 1 AND 5 JAN
// 1900" is the first of January 1900.
void Complete(DateParts& first, const DateParts& second) {
  if (first.day == 0 && first.month == 0) return;
  if (first.month == 0) first.month = second.month;
  first.year = second.year;
}

// A date with no month and no year is a year alone. False when the value gave nothing of a
// date, or a year above 9999.
bool FinishDate(DateParts& d) {
  if (d.month == 0 && d.year == 0) {
    d.year = d.day;
    d.day = 0;
  }
  return (d.year > 0 || d.month > 0 || d.day > 0 || d.yearUnknown) && d.year <= 9999;
}

// The date into the caller's year (kept when the date has none) and month-day.
void StoreDate(const DateParts& d, int16_t& year, int16_t& monthDay) {
  if (d.year > 0) year = Int16Of(d.year);
  monthDay = static_cast<int16_t>(d.month * 100 + std::min<int32_t>(d.day, 99));
}

// `text` cut or padded with blanks to `width`, into `out`: a person's name fields are filled
// for every person of a file, and their room is kept.
void PutFixedText(std::string& out, std::string_view text, size_t width) {
  out.assign(text.substr(0, width));
  out.resize(width, ' ');
}

}  // namespace

bool ParseGedcomDate(const std::string& value, int16_t& year, int16_t& monthDay, char& qualifier) {
  const std::string s = RTrim(value);
  if (s.empty()) {
    monthDay = 0;
    return true;
  }
  if (GedcomLineStyle == 3 || GedcomLineStyle == 4) {
    const size_t start = s[0] == 'D' ? 7 : 1;
    const std::string date = Mid(value, start, 8);
    qualifier = CharAt(value, start + 7);
    year = Int16Of(LeadingNumber(Mid(date, 1, 4)));
    monthDay = Int16Of(100 * LeadingNumber(Mid(date, 5, 2)) + LeadingNumber(Mid(date, 7, 2)));
    return true;
  }
  const char qualifierBefore = qualifier;
  qualifier = ' ';
  auto noDate = [&] {
    qualifier = qualifierBefore;
    return false;
  };
  size_t p = 0;
  if (!PassCalendar(s, p)) return noDate();
  if (IsApproximateWord(WordAt(s, p))) {
    qualifier = 'A';
    PassWord(s, p);
  }
  DateParts date;
  if (!ReadDate(s, p, date, qualifier)) return noDate();
  // "BET 1 AND 5 JAN 1900": a first date without a year takes that of the second.
  if (date.joined) {
    PassWord(s, p);
    DateParts second;
    char ignored = ' ';
    if (!ReadDate(s, p, second, ignored)) return noDate();
    Complete(date, second);
  }
  if (!FinishDate(date)) return noDate();
  StoreDate(date, year, monthDay);
  return true;
}

bool ParseGedcomPeriod(const std::string& value, int16_t& fromYear, int16_t& fromMd, int16_t& toYear, int16_t& toMd) {
  const std::string s = RTrim(value);
  size_t p = 0;
  if (s.empty()) return true;
  if (!PassCalendar(s, p)) return false;
  DateParts from, to;
  bool fromGiven = false, toGiven = false;
  while (p < s.size()) {
    if (!IsLetterChar(s[p]) || (p > 0 && IsLetterChar(s[p - 1]))) {
      ++p;
      continue;
    }
    const std::string word = WordAt(s, p);
    PassWord(s, p);
    char ignored = ' ';
    if (word == "FROM" && !fromGiven) {
      fromGiven = true;
      if (!ReadDate(s, p, from, ignored)) return false;
    } else if ((word == "TO" || word == "UNTIL") && !toGiven) {
      toGiven = true;
      if (!ReadDate(s, p, to, ignored)) return false;
    }
  }
  if (!fromGiven && !toGiven) return false;
  if (fromGiven && toGiven && from.joined) Complete(from, to);
  if ((fromGiven && !FinishDate(from)) || (toGiven && !FinishDate(to))) return false;
  if (fromGiven) StoreDate(from, fromYear, fromMd);
  if (toGiven) StoreDate(to, toYear, toMd);
  return true;
}

bool SplitGedcomName(const std::string& value, std::string& surname, std::string& givenNames) {
  std::string_view sur, given;
  bool whole = true;
  const std::string_view text = RTrimView(value);
  const size_t n = text.size();
  if (n > 0) {
    const size_t s = text.find('/');
    if (s != std::string_view::npos) {
      given = text.substr(0, s);
      const size_t e = text.find('/', s + 1);
      sur = text.substr(s + 1, e == std::string_view::npos ? std::string_view::npos : e - s - 1);
      whole = e == std::string_view::npos || RTrimView(text.substr(e + 1)).empty();
    } else {
      const size_t comma = text.find(',');
      const size_t c = comma == std::string_view::npos ? 0 : comma + 1;  // 1-based, 0 for none
      if (c > 1) sur = text.substr(0, c - 1);
      if (c + 1 < n) {
        given = text.substr(c);
        const size_t first = given.find_first_not_of(' ');
        given = first == std::string_view::npos ? std::string_view() : given.substr(first);
      }
    }
  }
  PutFixedText(surname, sur, 20);
  for (char& ch : surname)
    if (ch == '_') ch = ' ';
  PutFixedText(givenNames, given, 30);
  return whole && RTrimView(sur).size() <= 20 && RTrimView(given).size() <= 30;
}

void ParseGedcomTime(const std::string& value, int16_t& hourMinute) {
  const std::string text = RTrim(value);
  const size_t colon = text.find(':');
  double result = 0;
  if (colon != std::string::npos) {
    result = 100 * LeadingNumber(text.substr(0, colon));
    if (colon + 1 < text.size()) result += LeadingNumber(text.substr(colon + 1));
  } else {
    result = LeadingNumber(text);
  }
  const auto rounded = ToInt16(result);
  hourMinute = rounded ? *rounded : 0;
}

void ParsePhoneNumbers(const std::string& value, int16_t& area, int16_t& exchange, int16_t& number) {
  int16_t* targets[3] = {&area, &exchange, &number};
  area = exchange = number = 0;
  size_t p = 0;
  for (int16_t* target : targets) {
    while (p < value.size() && !IsDigitChar(value[p])) ++p;
    int32_t digits = 0;
    if (!ReadDigits(value, p, digits)) return;
    if (digits < 32767) *target = static_cast<int16_t>(digits);
  }
}

void ParsePhoneNumbers(const std::string& value) {
  ParsePhoneNumbers(value, AddressShort.areaCode, AddressShort.exchange, AddressShort.number);
}

}  // namespace zodada
