// The shapes in which reports, lists, charts and entry forms show a person's name, dates,
// certainty marks, age, places and plain numbers, and the parsers that take dates and times
// back out of entry texts. Only PersonNameText and VitalEventsText read records.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zodada {

// The number at the start of `count` characters of `text` from 1-based `pos`, blanks ignored;
// 0 when they form no number or the number does not fit a 16-bit field (it never wraps).
int16_t FieldNumber(const std::string& text, size_t pos, size_t count);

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
// above 12, a day beyond the month's length in that year of the current calendar (29 February
// only in a leap year), a negative part or a year that a 16-bit field cannot hold. A day or
// month of 0 (a date known only in part) passes. Entry forms check a typed date with it before
// storing it.
bool CheckDateText(const std::string& text, int16_t code);
// False, after message "XXXXM090" naming the text, when an "HH:MM" time text holds an hour
// above 23, a minute above 59 or a negative part.
bool CheckTimeText(const std::string& text);

// month * 100 + day and year as a 10-character numeric date in the configured format, zeros
// for unknown parts ("00-00-0000").
std::string NumericDateText(int16_t md, int16_t year);
// "DD MMM YYYY" with the month words of ReportMonths; keep 0 trims the blanks at both ends.
std::string DayMonthYearText(int16_t md, int16_t year, int16_t keep);

// The whole years from the first date to the second (today when the second is 0, 0), " ??"
// when a year is unknown, " --" when the second date comes first.
std::string AgeText(int16_t md1, int16_t year1, int16_t md2, int16_t year2);

// The surname that the last PersonNameText used.
extern std::string LastPersonName;

// The one-character mark of a certainty field of Person: "FID" and "MID" ("*" adoptive, "?"),
// "BD" and "DD" ("?", "!"), "SNU" (the yes letter when the married surname is not used).
std::string CertaintyMark(std::string_view field);
// Person's certainty byte with the field's bits set from `mark` (for "SNU" the flag byte, bit 7
// set by "Y"); any other field gives the certainty byte unchanged. The caller stores it.
uint8_t ApplyCertaintyMark(const std::string& field, const std::string& mark);

// The name of Person: style 1 "given surname", 2 "surname, given", 3 and 4 the same with the
// surname upper-cased, 0 the running report's name style. With the married-name switch a
// woman's name takes her first husband's surname (the family files must be open); Person then
// holds her own record again and Marriage her first family record.
std::string PersonNameText(int16_t style);
// PersonNameText into `name` (not LastPersonName), reusing its storage.
void PersonNameTextInto(int16_t style, std::string& name);

// Fills each buffer that is not empty, keeping its length: the birth and death dates (11
// characters: the numeric date and its mark; 12: "DD MMM YYYY" and its mark), the birth and
// death places and the age. Missing birth or death dates are taken from the first BIRTH or
// BAPTISM and DEATH or BURIAL events, into Person in memory only.
void VitalEventsText(std::string& bdate, std::string& bplace, std::string& ddate, std::string& dplace,
                     std::string& age);

void ResetPersonTexts();

}  // namespace zodada
