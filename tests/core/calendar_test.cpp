/*
 * Checks the date arithmetic in both calendars: leap years, day numbers, weekdays, carrying of
 * months and days, and the text formats. The functions take little by argument and work on shared
 * state: InitDateFormats sets calendar, format and day range, and DateWork holds the date being
 * converted. A test therefore chooses the calendar, fills DateWork, calls the conversion and reads
 * the result from the same record. From a date, DateToDayOfYear runs before DayNumberAndWeekday;
 * DayNumberToDate goes the other way.
 */
#include "core/calendar.h"

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/report_definitions.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"

namespace zodada {
namespace {

// These values are passed on as the calendar argument of InitDateFormats.
constexpr int16_t kGregorian = 0, kJulian = 1;

// Every test starts from the Gregorian calendar and format 0; a test that needs another calendar
// or format calls InitDateFormats again.
class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    // The first entry equals the number of entries after it, so month n stands at index n + 1. The
    // entries before January and after December are for unknown months.
    ReportMonths = {"14", "00   ", "01Jan", "02Feb", "03Mar", "04Apr", "05May", "06Jun",
                    "07Jul", "08Aug", "09Sep", "10Oct", "11Nov", "12Dec", "13???"};
    InitDateFormats(kGregorian, 0);
  }
  void TearDown() override { ReportMonths.clear(); }

  // The whole record is cleared first, so no day number, weekday or day of the year from an
  // earlier case can pass for a result.
  static void SetDate(int16_t year, int16_t month, int16_t day) {
    DateWork = DateWorkRecord{};
    DateWork.year = year;
    DateWork.month = month;
    DateWork.day = day;
  }
  testing::ScriptedUser user;
};

// 1900 tells the calendars apart: the Gregorian rule drops century years not divisible by 400, the
// Julian rule keeps every fourth year. SetLeapYear also changes the shared MonthLengths[2], so it
// has to run again whenever the year changes.
TEST_F(CalendarTest, LeapYearsInBothCalendars) {
  struct Case { int16_t calendar, year; bool leap; };
  const Case cases[] = {{kGregorian, 2000, true}, {kGregorian, 1900, false}, {kGregorian, 1600, true},
                        {kGregorian, 2004, true}, {kGregorian, 2001, false}, {kJulian, 1900, true},
                        {kJulian, 1700, true},    {kJulian, 2001, false},    {kJulian, 4, true}};
  for (const Case& c : cases) {
    InitDateFormats(c.calendar, 0);
    SetDate(c.year, 1, 1);
    SetLeapYear();
    EXPECT_EQ(DateWork.leapFlag, c.leap ? -1 : 0) << c.calendar << " " << c.year;
    EXPECT_EQ(MonthLengths[2], c.leap ? 29 : 28) << c.calendar << " " << c.year;
    EXPECT_EQ(DateWork.century, c.year / 100);
    EXPECT_EQ(DateWork.yearInCentury, c.year % 100);
  }
}

// One count of days serves both calendars. Julian 4 October 1582 is 577737 and Gregorian 15
// October is 577738, so the reform leaves no gap. The count begins at 1 on Julian 1 January of
// year 1, which is day 3 in the Gregorian calendar.
TEST_F(CalendarTest, DayNumbersAndWeekdays) {
  struct Case { int16_t calendar, year, month, day; double number; int16_t weekday; };
  const Case cases[] = {
      {kJulian, 1582, 10, 4, 577737, 5},      {kGregorian, 1582, 10, 15, 577738, 6},
      {kGregorian, 2000, 1, 1, 730122, 7},    {kJulian, 1, 1, 1, 1, 7},
      {kGregorian, 1, 1, 1, 3, 2},            {kGregorian, 9999, 12, 31, 3652061, 6},
      {kJulian, 9999, 12, 31, 3652134, 0},    {kJulian, 1900, 2, 29, 693669, 0},
      {kGregorian, 2026, 12, 26, 739978, 7},  {kJulian, 1700, 3, 1, 620620, 0}};
  for (const Case& c : cases) {
    InitDateFormats(c.calendar, 0);
    SetDate(c.year, c.month, c.day);
    DateToDayOfYear();
    DayNumberAndWeekday();
    EXPECT_EQ(DateWork.dayNumber, c.number) << c.year << "-" << c.month << "-" << c.day;
    // A weekday of 0 in the table means that it is not checked; real weekdays run from 1 for
    // Sunday to 7 for Saturday.
    if (c.weekday) { EXPECT_EQ(DateWork.weekday, c.weekday) << c.year << "-" << c.month << "-" << c.day; }
  }
  // The last case left the Julian calendar in force, where 2 is a valid day. Under the Gregorian
  // calendar it would be clamped to 3 and the weekday would be Monday.
  DateWork.dayNumber = 2;
  DayNumberToDate();
  EXPECT_EQ(DateWork.weekday, 1);
  EXPECT_EQ(DayNames[DateWork.weekday], "Sun");
  EXPECT_EQ(DayNames[7], "Sat");
}

TEST_F(CalendarTest, DayNumbersGoBackToTheirDatesAcrossTheWholeRange) {
  for (int16_t calendar : {kGregorian, kJulian}) {
    InitDateFormats(calendar, 0);
    // every 97th day of the range comes back to its own number
    for (double n = MinDayNumber; n <= MaxDayNumber; n += 97) {
      DateWork.dayNumber = n;
      DayNumberToDate();
      ASSERT_EQ(DateWork.dayNumber, n);
    }
    // and in stretches of two years around the start, the reform, leap centuries and the end,
    // each day is the day after the one before
    for (double start : {MinDayNumber, 577000.0, 620000.0, 693300.0, 730000.0, MaxDayNumber - 800}) {
      // The day before the stretch is converted first to give the loop a year and day of the year
      // to compare with.
      DateWork.dayNumber = start;
      DayNumberToDate();
      int16_t lastYear = DateWork.year, lastDayOfYear = DateWork.dayOfYear;
      for (double n = start + 1; n <= start + 800; n += 1) {
        DateWork.dayNumber = n;
        DayNumberToDate();
        ASSERT_EQ(DateWork.dayNumber, n);
        // A step either opens a new year on 1 January or adds one to the day of the year. A wrong
        // leap day would break this at the year's end, even where the day number itself comes back
        // right.
        if (DateWork.dayOfYear == 1) {
          ASSERT_EQ(DateWork.year, lastYear + 1) << n;
          ASSERT_TRUE(DateWork.month == 1 && DateWork.day == 1) << n;
        } else {
          ASSERT_EQ(DateWork.year, lastYear) << n;
          ASSERT_EQ(DateWork.dayOfYear, lastDayOfYear + 1) << n;
          ASSERT_GE(DateWork.month, 1) << n;
          ASSERT_GE(DateWork.day, 1) << n;
        }
        lastYear = DateWork.year;
        lastDayOfYear = DateWork.dayOfYear;
      }
    }
  }
  // The last stretch starts 800 days before MaxDayNumber and runs 800 days, so DateWork is left on
  // the final day of the range. No message may have been shown on the way.
  EXPECT_EQ(DateWork.year, 9999);
  EXPECT_TRUE(user.Messages().empty());
}

// The limits depend on the calendar: 3 to 3652061 for Gregorian, 1 to 3652134 for Julian. The
// clamped number is written back to DateWork, so number and date still agree afterwards.
TEST_F(CalendarTest, DayNumbersOutsideTheRangeAreClamped) {
  struct Case { int16_t calendar; double in, clamped; int16_t year, month, day; };
  const Case cases[] = {{kGregorian, 3652061, 3652061, 9999, 12, 31}, {kGregorian, 0, 3, 1, 1, 1},
                        {kGregorian, 9e9, 3652061, 9999, 12, 31},     {kJulian, -5, 1, 1, 1, 1},
                        {kJulian, 3652135, 3652134, 9999, 12, 31}};
  for (const Case& c : cases) {
    InitDateFormats(c.calendar, 0);
    DateWork.dayNumber = c.in;
    DayNumberToDate();
    EXPECT_EQ(DateWork.dayNumber, c.clamped) << c.in;
    EXPECT_EQ(DateWork.year, c.year) << c.in;
    EXPECT_EQ(DateWork.month, c.month) << c.in;
    EXPECT_EQ(DateWork.day, c.day) << c.in;
  }
}

// Months carry into the year first, then days into later months and years. For 1999-12-32 the day
// of the year is 334 + 32 = 366, one more than 1999 has, so it becomes day 1 of 2000. Days do not
// carry backwards: day 0 of March gives day 59, yet the month stays 3.
TEST_F(CalendarTest, MonthsAndDaysCarry) {
  struct Case { int16_t year, month, day; int16_t toYear, toMonth, dayOfYear; };
  const Case cases[] = {
      {1999, 14, 1, 2000, 2, 32},  // month 14 is February of the next year
      {1999, 3, 0, 1999, 3, 59},   // day 0 of March: the last day of February
      {2000, 3, 0, 2000, 3, 60},
      {1999, 1, 40, 1999, 2, 40},  // day 40 of January walks into February
      {1999, 12, 32, 2000, 1, 1},
      {1999, 0, 5, 1999, 1, 5},    // the unknown month 0 has no days
      {1999, -3, 5, 1999, 1, 5},   // a negative month counts as month 0
      {1999, 25, 1, 2001, 1, 1}};
  for (const Case& c : cases) {
    SetDate(c.year, c.month, c.day);
    DateToDayOfYear();
    EXPECT_EQ(DateWork.year, c.toYear) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(DateWork.month, c.toMonth) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(DateWork.dayOfYear, c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
  }
}

// Whole years are taken off until the rest fits: 800 - 365 for 1999 - 366 for 2000 leaves 69,
// which is 10 March 2001. Day 0 gives month 0 and day 0.
TEST_F(CalendarTest, DayOfYearToDate) {
  struct Case { int16_t year, dayOfYear; int16_t toYear, month, day; };
  const Case cases[] = {{1999, 60, 1999, 3, 1},  {2000, 60, 2000, 2, 29}, {1999, 365, 1999, 12, 31},
                        {2000, 366, 2000, 12, 31}, {1999, 366, 2000, 1, 1}, {2000, 367, 2001, 1, 1},
                        {1999, 800, 2001, 3, 10}, {1999, 0, 1999, 0, 0}};
  for (const Case& c : cases) {
    SetDate(c.year, 0, 0);
    // Set after SetDate, which clears the record.
    DateWork.dayOfYear = c.dayOfYear;
    DayOfYearToDate();
    EXPECT_EQ(DateWork.year, c.toYear) << c.year << " " << c.dayOfYear;
    EXPECT_EQ(DateWork.month, c.month) << c.year << " " << c.dayOfYear;
    EXPECT_EQ(DateWork.day, c.day) << c.year << " " << c.dayOfYear;
  }
}

TEST_F(CalendarTest, TheSevenFormatsBothWays) {
  struct Case { int16_t index; const char* text; };
  const Case cases[] = {{0, "03-05-1999"},  {1, "05.03.1999"},  {2, "1999.03.05"}, {3, "1999 064"},
                        {4, "MAR 05,1999"}, {5, "05 MAR 1999"}, {6, "729820"}};
  for (const Case& c : cases) {
    InitDateFormats(kGregorian, c.index);
    SetDate(1999, 3, 5);
    // Format 3 prints the day of the year and format 6 the day number, so both must be worked out
    // before FormatWorkDate. Here they are 31 + 28 + 5 = 64 and 729820.
    DateToDayOfYear();
    DayNumberAndWeekday();
    EXPECT_EQ(FormatWorkDate(), c.text) << c.index;
    EXPECT_EQ(DateWorkText, c.text);
    // The record is emptied so that the checks below see only what was read from the text. An
    // index of -1 reads in the format set by InitDateFormats.
    DateWork = DateWorkRecord{};
    ParseWorkDate(c.text, -1);
    EXPECT_EQ(DateWork.year, 1999) << c.text;
    EXPECT_EQ(DateWork.month, 3) << c.text;
    EXPECT_EQ(DateWork.day, 5) << c.text;
    EXPECT_EQ(DateWork.dayNumber, 729820) << c.text;
    EXPECT_EQ(DateWork.weekday, 6) << c.text;  // a Friday
  }
}

TEST_F(CalendarTest, ParsingReadsWhatTheTextHolds) {
  struct Case { int16_t index; const char* text; int16_t year, month, day; };
  const Case cases[] = {
      {3, "1999 060", 1999, 3, 1},     {3, "2000 060", 2000, 2, 29},
      {4, "mar 05,1999", 1999, 3, 5},  {5, "05 dEc 1999", 1999, 12, 5},
      {4, "XYZ 05,1999", 1999, 7, 5},  // no month word matches: the month stays as it was
      // year 0 (also an overflowing year, read as 0) gives a day number below 0: the year before
      {0, "  -  -    ", -1, 0, 0},     {0, "12-25-9e99", -1, 12, 25},
      {2, "9999.12.31", 9999, 12, 31}, {7, "01-01-2000", 1999, 7, 4},  // an unknown index reads nothing
      {6, "3652061", 9999, 12, 31},    {6, "", 1, 1, 1}};
  for (const Case& c : cases) {
    // The starting date shows which fields the parser leaves alone: a month word that matches
    // nothing keeps July, and an unknown index keeps the whole date. An index given here overrides
    // the format 0 set up for the test.
    SetDate(1999, 7, 4);
    ParseWorkDate(c.text, c.index);
    EXPECT_EQ(DateWork.year, c.year) << c.text;
    EXPECT_EQ(DateWork.month, c.month) << c.text;
    EXPECT_EQ(DateWork.day, c.day) << c.text;
  }
}

TEST_F(CalendarTest, FormatsWriteNumbersWithLeadingZeros) {
  InitDateFormats(kGregorian, 5);
  SetDate(33, 0, 5);
  EXPECT_EQ(FormatWorkDate(), "05     0033");  // month 0 has the blank word of the unknown month
  InitDateFormats(kGregorian, 3);
  SetDate(1999, 1, 1);
  // The day of the year is printed as it stands in the record and not worked out from the date: 1
  // January would be 001.
  DateWork.dayOfYear = 7;
  EXPECT_EQ(FormatWorkDate(), "1999 007");
}

// An index from 0 to 6 picks the format. With -1 the configured character decides, and anything
// unusable there, like an index of 12, falls back to format 0. The start value is the position of
// the month word in the mask counted from 1, so "DD MMM YYYY" gives 4, and 0 means the mask has no
// month word.
TEST_F(CalendarTest, InitDateFormatsSetsTheCalendarState) {
  struct Case { int16_t calendar, index; const char* configured; const char* mask; int16_t start, code; double min, max; };
  const Case cases[] = {
      {kGregorian, 0, " ", "MM-DD-YYYY", 0, 0, 3, 3652061},   {kJulian, 4, " ", "MMM DD,YYYY", 1, 4, 1, 3652134},
      {kGregorian, 5, " ", "DD MMM YYYY", 4, 5, 3, 3652061},  {-1, 6, " ", "DDDDDDD", 0, 6, 3, 3652061},
      {kGregorian, -1, "1", "DD.MM.YYYY", 0, 1, 3, 3652061},  {kGregorian, -1, "2", "YYYY.MM.DD", 0, 2, 3, 3652061},
      {kGregorian, -1, " ", "MM-DD-YYYY", 0, 0, 3, 3652061},  {kGregorian, -1, "-", "MM-DD-YYYY", 0, 0, 3, 3652061},
      {kGregorian, -1, "9", "MM-DD-YYYY", 0, 0, 3, 3652061},  {kGregorian, 12, " ", "MM-DD-YYYY", 0, 0, 3, 3652061}};
  for (const Case& c : cases) {
    Config.dateFormat = c.configured;
    InitDateFormats(c.calendar, c.index);
    EXPECT_EQ(DateFormatMask, c.mask) << c.calendar << " " << c.index << " " << c.configured;
    EXPECT_EQ(MonthWordStart, c.start) << c.index;
    EXPECT_EQ(DateFormatCode, c.code) << c.index;
    EXPECT_EQ(MinDayNumber, c.min);
    EXPECT_EQ(MaxDayNumber, c.max);
    // The calendar value is stored as given, even -1, which gets the Gregorian day range.
    EXPECT_EQ(JulianCalendar, c.calendar);
  }
  EXPECT_EQ(MonthWords[0], "");
  EXPECT_EQ(MonthWords[12], "DEC");
  EXPECT_EQ(DaysPerWeek, 7);
}

}  // namespace
}  // namespace zodada
