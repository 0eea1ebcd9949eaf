#include "core/person_texts.h"

#include "core/config.h"
#include "core/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/numbers.h"
#include "platform/clock.h"
#include "reporting/report_definitions.h"

namespace zodada {

namespace {

// A stored record number as the count it stands for (negative values count from 65535).
int32_t AsStoredNumber(int16_t v) { return v < 0 ? v + 65535 : v; }

std::string RightAligned(const std::string& digits, int width, char fill) {
  if (static_cast<int>(digits.size()) >= width) return digits;
  return std::string(width - digits.size(), fill) + digits;
}

// The number at the start of `count` characters from `pos`; 0 when they form no number or
// when the number does not fit a 16-bit field (so an overflow never wraps).
int16_t FieldNumber(const std::string& text, size_t pos, size_t count) {
  return ToInt16(LeadingNumber(Mid(text, pos, count))).value_or(0);
}

// The last `width` characters of `fill` repeated and the digits of v.
std::string LastDigits(int16_t v, size_t width, const std::string& fill) {
  std::string text = fill + IntText(v);
  return text.size() > width ? text.substr(text.size() - width) : text;
}

// Where the month, day and year of a numeric date text stand for a date format code.
struct DateFieldPositions {
  size_t month, day, year;
};
DateFieldPositions DatePositions(int16_t code) {
  if (code == 1) return {4, 1, 7};
  if (code == 2) return {6, 9, 1};
  return {1, 4, 7};
}

}  // namespace

std::string IntText(int16_t v) { return std::to_string(v); }
std::string LongText(int32_t v) { return std::to_string(v); }

std::string PadNumber(int16_t v, int width) {
  return RightAligned(std::to_string(AsStoredNumber(v)), width, ' ');
}

std::string ZeroPadNumber(int16_t v, int width) {
  return RightAligned(std::to_string(AsStoredNumber(v)), width, '0');
}

std::string HHMMText(int16_t t) {
  std::string hours = "0" + IntText(static_cast<int16_t>(t / 100));
  std::string minutes = "0" + IntText(static_cast<int16_t>(t % 100));
  return hours.substr(hours.size() - 2) + ":" + minutes.substr(minutes.size() - 2);
}

int16_t TimeTextToHHMM(const std::string& text) {
  return static_cast<int16_t>(FieldNumber(text, 1, 2) * 100 + FieldNumber(text, 4, 2));
}

int16_t DateTextYear(const std::string& text, int16_t code) {
  return FieldNumber(text, DatePositions(code).year, 4);
}

int16_t DateTextMonthDay(const std::string& text, int16_t code) {
  const DateFieldPositions at = DatePositions(code);
  return static_cast<int16_t>(FieldNumber(text, at.month, 2) * 100 + FieldNumber(text, at.day, 2));
}

bool CheckDateText(const std::string& text, int16_t code) {
  const DateFieldPositions at = DatePositions(code);
  const double month = LeadingNumber(Mid(text, at.month, 2));
  const double day = LeadingNumber(Mid(text, at.day, 2));
  const double year = LeadingNumber(Mid(text, at.year, 4));
  const bool fits = month >= 0 && month <= 12 && day >= 0 && day <= 31 && year >= 0 && ToInt16(year).has_value();
  if (!fits) {
    SetMessageVariable(Trim(text));
    ShowMessage("XXXXM090");
  }
  return fits;
}

std::string NumericDateText(int16_t md, int16_t year) {
  const std::string month = LastDigits(static_cast<int16_t>(md / 100), 2, "0");
  const std::string day = LastDigits(static_cast<int16_t>(md % 100), 2, "0");
  const std::string yyyy = LastDigits(year, 4, "000");
  const std::string code = Mid(Config.dateFormat, 1, 1);
  if (code == "0") return month + "-" + day + "-" + yyyy;
  if (code == "1") return day + "." + month + "." + yyyy;
  if (code == "2") return yyyy + "." + month + "." + day;
  return std::string(6, ' ') + yyyy;
}

std::string DayMonthYearText(int16_t md, int16_t year, int16_t keep) {
  std::string text(11, ' ');
  if (md > 0 || year > 0) {
    int month = md / 100;
    const int day = md % 100;
    if (md == 0 && year == 9999) month = 13;
    else if (month > 13 || month < 0) month = 0;
    if (year > 0 && year < 9999) {
      const std::string digits = IntText(year);
      text.replace(11 - digits.size(), digits.size(), digits);
    }
    if (md > 0 || year == 9999) {
      const int row = month + 1;
      const std::string word = row < static_cast<int>(ReportMonths.size()) ? Mid(ReportMonths[row], 3, 3) : "";
      text.replace(3, 3, FixedText(word, 3));
    }
    if (day > 0) text.replace(0, 2, RightAligned(std::to_string(day), 2, ' '));
  }
  return keep == 0 ? Trim(text) : text;
}

std::string AgeText(int16_t md1, int16_t year1, int16_t md2, int16_t year2) {
  if (md2 == 0 && year2 == 0) {
    const std::string today = TodayText();
    year2 = DateTextYear(today, 0);
    md2 = DateTextMonthDay(today, 0);
  }
  if (year1 != 0 && year2 != 0 && year2 != 9999) {
    int age = year2 - year1;
    if (md2 < md1) --age;
    return age < 0 ? " --" : std::to_string(age);
  }
  return " ??";
}

}  // namespace zodada
