// Calendar arithmetic and date formats: one work record (DateWork) converted between a date,
// its day of the year and its day number, in the Gregorian or the Julian calendar, and shown
// or read in seven formats. The date calculator and the masked date fields use it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zodada {

struct DateWorkRecord {
  int16_t century = 0;        // year / 100
  int16_t yearInCentury = 0;  // year mod 100
  int16_t year = 0;
  int16_t month = 0;          // 1 to 12, 0 while unset
  int16_t day = 0;
  int16_t dayOfYear = 0;      // 1 to 366
  double dayNumber = 0;       // whole days counted from January 1 of year 1
  int16_t leapFlag = 0;       // -1 in a leap year
  int16_t weekday = 0;        // 1 Sunday to 7 Saturday
};

extern DateWorkRecord DateWork;

// Calendar state set by InitDateFormats.
constexpr int kDateFormats = 7;
extern int16_t JulianCalendar;   // 0 Gregorian, otherwise the Julian leap rule
extern int16_t DateFormatCode;   // current format index, 0 to 6
extern std::array<std::string, kDateFormats> DateMasks;
extern std::string DateFormatMask;
extern int16_t MonthWordStart;   // position of the month word in the mask (1, 4) or 0
extern std::array<int16_t, 13> MonthLengths;   // index 1 to 12; index 0 is 0
extern std::array<std::string, 13> MonthWords; // index 0 the word for an unknown month
extern std::array<std::string, 8> DayNames;    // index 1 Sun to 7 Sat
extern int16_t DaysPerWeek;
extern double MinDayNumber;
extern double MaxDayNumber;
extern std::string DateWorkText;  // what FormatWorkDate built last

// Sets the calendar state; a negative index takes the configured date format code.
void InitDateFormats(int16_t calendar, int16_t index);
// Sets DateFormatCode and DateFormatMask from the configuration's date format, as every entry
// form does before it shows or reads dates.
void UseConfiguredDateFormat();
// Century, year in century, leap flag and February's length from DateWork's year.
void SetLeapYear();
// Whether `year` is a leap year in the current calendar (JulianCalendar): every fourth year,
// and a century year only when the century divides by 4 or the calendar is the Julian one.
bool IsLeapYear(int16_t year);
// The number of days of `month` (1 to 12) in `year` in the current calendar; 31 for any other
// month, as a date known only in part (month 0) may have any day up to 31.
int16_t DaysInMonth(int16_t month, int16_t year);
// Carries months above 12 into the year and sets the day of year from month and day.
void DateToDayOfYear();
// Month and day from the day of year, carrying into later years.
void DayOfYearToDate();
// Day number and weekday from the year and the day of year.
void DayNumberAndWeekday();
// Year, month, day, day of year and weekday from the day number (clamped to the limits).
void DayNumberToDate();
// DateWork's date in the current format; also kept in DateWorkText.
std::string FormatWorkDate();
// DateWork from a text in format `index` (negative: the current one).
void ParseWorkDate(const std::string& text, int16_t index);

void ResetCalendar();

}  // namespace zodada
