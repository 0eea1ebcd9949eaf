// The values of GEDCOM lines turned into family-file fields: dates, names, times and phones.
// The parsers never fail: a value they cannot read gives zeros or blanks (a date whose year lies
// outside 1 to 9999 is refused, below).
#pragma once
#include <cstdint>
#include <string>

namespace zodada {

// A date value into the caller's year (kept when the value has none) and month-day
// (month * 100 + day); `qualifier` gets "A" for an approximate date (ABT, AFT, BEF, BET, EST,
// CAL, INT, FROM, TO) or the character after the date's last number. Of a range or period the
// first date is taken. A value that gives nothing of a date, a year above 9999 or before our era,
// or a calendar other than the Gregorian and the Julian makes it no date: year, month-day and
// qualifier stay as they were, and the answer is false.
bool ParseGedcomDate(const std::string& value, int16_t& year, int16_t& monthDay, char& qualifier);
// A period, "FROM x TO y" (either part alone, and "until" for TO) into the from and to dates,
// each read as ParseGedcomDate reads a date. False, and nothing stored, when the value is no
// period or a date of it is no date; an empty value stores nothing and is true.
bool ParseGedcomPeriod(const std::string& value, int16_t& fromYear, int16_t& fromMd, int16_t& toYear, int16_t& toMd);
// "Given /Surname/" or "Surname, Given" into the person record's fields (20 and 30 characters).
// True when the whole value went in: nothing after the surname's closing "/", no part cut.
bool SplitGedcomName(const std::string& value, std::string& surname, std::string& givenNames);
// "14:30" or "1430" into the hour-minute number 1430.
void ParseGedcomTime(const std::string& value, int16_t& hourMinute);
// The first three runs of digits into the area code, exchange and line number of AddressShort.
void ParsePhoneNumbers(const std::string& value);
void ParsePhoneNumbers(const std::string& value, int16_t& area, int16_t& exchange, int16_t& number);

}  // namespace zodada
