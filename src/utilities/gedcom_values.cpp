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
  size_t p = 0;
  // A calendar escape ("@#DJULIAN@", in any case) before the date: the line reader took it for a
  // pointer, so the value begins with its closing "@".
  if (s[0] == '@') {
    const size_t close = s[1] == '#' ? s.find('@', 1) : 0;
    p = close == std::string::npos ? s.size() : close + 1;
    while (p < s.size() && s[p] == ' ') ++p;
  }
  int32_t day = 0, month = 0, found = 0, y = 0;
  // Qualifiers in any case: "ABT", "Abt", "abt".
  const std::string head = Uctran(s.substr(p, 2));
  if (head == "AB" || head == "AF" || head == "BE") {
    qualifier = 'A';
    while (p < s.size() && IsLetterChar(s[p])) ++p;
    while (p < s.size() && s[p] == ' ') ++p;
  }
  // A number of three or more digits is a year: the date ends there (so the first year of a
  // range is kept, and the qualifier of ABT, BEF, AFT or BET stays).
  auto takeYear = [&](int32_t digits) {
    y = digits;
    if (qualifier == ' ') qualifier = CharAt(s, p);
  };
  bool done = false;
  const size_t firstAt = p;
  if (ReadDigits(s, p, found)) {
    if (p - firstAt > 2) {
      takeYear(found);
      done = true;
    } else {
      day = found;
      if (qualifier == ' ') qualifier = CharAt(s, p);
      ++p;
      if (p >= s.size()) done = true;
    }
  }
  if (!done) {
    while (p < s.size() && s[p] == ' ') ++p;
    const size_t wordAt = p;
    while (p < s.size() && IsLetterChar(s[p])) ++p;
    if (p > wordAt) {
      month = MonthOfWord(s.substr(wordAt, p - wordAt));
      while (p < s.size() && s[p] == ' ') ++p;
    }
    int32_t digits = 0;
    if (p < s.size() && ReadDigits(s, p, digits)) takeYear(digits);
  }
  if (month == 0 && y == 0) {
    y = day;
    day = 0;
  }
  if (y > 9999) {
    qualifier = qualifierBefore;
    return false;
  }
  if (y > 0) year = Int16Of(y);
  monthDay = static_cast<int16_t>(month * 100 + std::min<int32_t>(day, 99));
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
