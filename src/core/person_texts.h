// The shapes in which reports, lists, charts and entry forms show a person's name, dates,
// certainty marks, age, places and plain numbers, and the parsers that take dates and times
// back out of entry texts. Only PersonNameText and VitalEventsText read records.
#pragma once
#include <cstdint>
#include <string>

namespace zodada {

// Decimal digits with no leading blank ("-" first when negative).
std::string IntText(int16_t v);
std::string LongText(int32_t v);
// v taken as a stored record number (negative: v + 65535), right-aligned in `width` blanks
// or zeros; digits longer than the width come back alone.
std::string PadNumber(int16_t v, int width);
std::string ZeroPadNumber(int16_t v, int width);

// hour * 100 + minute as "HH:MM", and back from a time text.
std::string HHMMText(int16_t t);
int16_t TimeTextToHHMM(const std::string& text);

// The year and month * 100 + day of a numeric date text in a date format code
// ("0" MM-DD-YYYY, "1" DD.MM.YYYY, "2" YYYY.MM.DD; any other code as "0").
int16_t DateTextYear(const std::string& text, int16_t code);
int16_t DateTextMonthDay(const std::string& text, int16_t code);

// False, after message "XXXXM090" naming the text, when a numeric date text holds a month
// above 12, a day above 31, a negative part or a year that a 16-bit field cannot hold; entry
// forms check a typed date with it before storing it.
bool CheckDateText(const std::string& text, int16_t code);

// month * 100 + day and year as a 10-character numeric date in the configured format, zeros
// for unknown parts ("00-00-0000").
std::string NumericDateText(int16_t md, int16_t year);
// "DD MMM YYYY" with the month words of ReportMonths; keep 0 trims the blanks at both ends.
std::string DayMonthYearText(int16_t md, int16_t year, int16_t keep);

// The whole years from the first date to the second (today when the second is 0, 0), " ??"
// when a year is unknown, " --" when the second date comes first.
std::string AgeText(int16_t md1, int16_t year1, int16_t md2, int16_t year2);

}  // namespace zodada
