// The date calculator's logic: differences between two dates in both calendars, a second
// date from a difference, the end-of-month days, a sweep over every pair of days in two years,
// the typing rules of the fields, the month calendar and the format and calendar lists.
#include "entry/date_calculator.h"

#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/config.h"
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "core/report_definitions.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"

namespace zodada {
namespace {

constexpr int16_t kGregorian = 0, kJulian = 1;

struct Ymd {
  int year, month, day;
  bool operator==(const Ymd&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Ymd& d) { return out << d.year << "-" << d.month << "-" << d.day; }

class DateCalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    static_cast<MemorySettingsStore&>(Settings()).Clear();
    ReportMonths = {"14", "00   ", "01Jan", "02Feb", "03Mar", "04Apr", "05May", "06Jun",
                    "07Jul", "08Aug", "09Sep", "10Oct", "11Nov", "12Dec", "13???"};
    Config.dateFormat = "0";
    InstallClock(&clock);
    calc.Load();
  }
  void TearDown() override {
    InstallClock(nullptr);
    static_cast<MemorySettingsStore&>(Settings()).Clear();
    testing::ResetAllState();
  }

  static DateWorkRecord Date(int year, int month, int day) {
    DateWork = DateWorkRecord{};
    DateWork.year = static_cast<int16_t>(year);
    DateWork.month = static_cast<int16_t>(month);
    DateWork.day = static_cast<int16_t>(day);
    DateToDayOfYear();
    DayNumberAndWeekday();
    return DateWork;
  }
  void SetDates(Ymd one, Ymd two) {
    calc.dates[0] = Date(one.year, one.month, one.day);
    calc.dates[1] = Date(two.year, two.month, two.day);
    calc.CalcDIFF();
  }
  Ymd Date2() const { return {calc.dates[1].year, calc.dates[1].month, calc.dates[1].day}; }
  // Types `keys` into field `index` from its focus on, one character at a time.
  FieldKey Type(int index, const std::string& keys) {
    FieldKey k = calc.FieldFocused(index);
    for (char c : keys) {
      k = calc.KeyTyped(index, static_cast<unsigned char>(c), k.caret);
      calc.fields[static_cast<size_t>(index)] = k.text;
    }
    return k;
  }

  testing::ScriptedUser user;
  FixedClock clock{DateTime{2026, 3, 14, 9, 26, 0}};
  DateCalculator calc;
};

TEST_F(DateCalculatorTest, TheLoadShowsTodayInTheConfiguredFormatAndLeavesTheConfigurationAlone) {
  struct Case { const char* configured; int savedFormat, savedCalendar; int16_t format, calendar; const char* date1; };
  const Case cases[] = {
      {"0", -1, -1, 0, 0, "03-14-2026"},
      {"1", -1, -1, 1, 0, "14.03.2026"},  // nothing saved: the configured format
      {"1", 0, -1, 0, 0, "03-14-2026"},   // the saved format is shown, the configuration stays "1"
      {"2", 5, 1, 5, 1, "01 MAR 2026"},   // Julian: the same day is March 1
      {"1", 9, 7, 1, 0, "14.03.2026"},    // saved values out of range count as nothing saved
  };
  for (const Case& c : cases) {
    static_cast<MemorySettingsStore&>(Settings()).Clear();
    if (c.savedFormat >= 0) Settings().SaveNumber(kAppName, "frmDCLC", "DateFormat", c.savedFormat);
    if (c.savedCalendar >= 0) Settings().SaveNumber(kAppName, "frmDCLC", "CalendarType", c.savedCalendar);
    Config.dateFormat = c.configured;
    DateCalculator fresh;
    fresh.Load();
    EXPECT_EQ(fresh.formatIndex, c.format) << c.configured << " " << c.savedFormat;
    EXPECT_EQ(fresh.calendarIndex, c.calendar);
    EXPECT_EQ(DateFormatCode, c.format);
    EXPECT_EQ(JulianCalendar, c.calendar);
    EXPECT_EQ(fresh.fields[kDate1Field], c.date1);
    EXPECT_EQ(fresh.fields[kDate2Field], c.date1);
    EXPECT_EQ(fresh.fields[kWeekday1Field], "Sat");
    EXPECT_EQ(fresh.fields[kSignField], "+");
    EXPECT_EQ(fresh.fields[kTotalDaysField], "0");
    EXPECT_EQ(Config.dateFormat, c.configured);
    fresh.SaveSettings();
    EXPECT_EQ(Settings().GetNumber(kAppName, "frmDCLC", "DateFormat", -1), c.format);
    EXPECT_EQ(Settings().GetNumber(kAppName, "frmDCLC", "CalendarType", -1), c.calendar);
  }
}

TEST_F(DateCalculatorTest, DifferencesInEveryShape) {
  struct Case { Ymd one, two; const char* sign; int years, months, days, ydDays, weeks, ywdDays, total; };
  const Case cases[] = {
      {{1990, 5, 20}, {2000, 5, 10}, "+", 9, 11, 20, 356, 50, 6, 3643},
      {{2000, 5, 10}, {1990, 5, 20}, "-", 9, 11, 20, 356, 50, 6, 3643},
      {{2000, 5, 10}, {2000, 5, 10}, "+", 0, 0, 0, 0, 0, 0, 0},
      {{1999, 12, 20}, {2000, 1, 10}, "+", 0, 0, 21, 21, 3, 0, 21},
      {{2000, 2, 29}, {2001, 2, 28}, "+", 0, 11, 30, 365, 52, 1, 365},
      {{2000, 2, 29}, {2004, 2, 29}, "+", 4, 0, 0, 0, 0, 0, 1461},
      // The end of a month: when the earlier day does not fit the borrowed month, the days are
      // the later date's own day; where it fits, the borrowed month's length is added.
      {{2001, 1, 31}, {2001, 3, 1}, "+", 0, 1, 1, 29, 4, 1, 29},
      {{2001, 1, 31}, {2001, 4, 30}, "+", 0, 2, 30, 89, 12, 5, 89},
      {{2001, 3, 31}, {2001, 5, 1}, "+", 0, 1, 1, 31, 4, 3, 31},
      {{2000, 1, 30}, {2000, 3, 1}, "+", 0, 1, 1, 31, 4, 3, 31},
      {{2000, 2, 29}, {2001, 3, 1}, "+", 1, 0, 1, 0, 0, 0, 366},
      {{2003, 12, 31}, {2004, 3, 2}, "+", 0, 2, 2, 62, 8, 6, 62},
  };
  for (const Case& c : cases) {
    SetDates(c.one, c.two);
    const std::string at = ::testing::PrintToString(c.one) + " to " + ::testing::PrintToString(c.two);
    EXPECT_EQ(calc.fields[kSignField], c.sign) << at;
    for (int f : {kYmdYearsField, kYdYearsField, kYwdYearsField}) EXPECT_EQ(calc.fields[f], std::to_string(c.years)) << at;
    EXPECT_EQ(calc.fields[kYmdMonthsField], std::to_string(c.months)) << at;
    EXPECT_EQ(calc.fields[kYmdDaysField], std::to_string(c.days)) << at;
    EXPECT_EQ(calc.fields[kYdDaysField], std::to_string(c.ydDays)) << at;
    EXPECT_EQ(calc.fields[kYwdWeeksField], std::to_string(c.weeks)) << at;
    EXPECT_EQ(calc.fields[kYwdDaysField], std::to_string(c.ywdDays)) << at;
    EXPECT_EQ(calc.fields[kTotalDaysField], std::to_string(c.total)) << at;
  }
}

TEST_F(DateCalculatorTest, ADifferenceAppliedToDate1GivesDate2) {
  struct Case { Ymd one; int sign, kind, years, months, days, ydDays, weeks, ywdDays, total; Ymd two; };
  const Case cases[] = {
      {{1990, 5, 20}, 1, kDiffYmd, 9, 11, 20, 0, 0, 0, 0, {2000, 5, 10}},
      {{2000, 5, 10}, -1, kDiffYmd, 9, 11, 20, 0, 0, 0, 0, {1990, 5, 20}},
      {{2001, 1, 31}, 1, kDiffYmd, 0, 1, 1, 0, 0, 0, 0, {2001, 3, 1}},   // cut to February 28, then a day
      {{2001, 1, 31}, 1, kDiffYmd, 0, 1, 0, 0, 0, 0, 0, {2001, 2, 28}},
      {{1999, 11, 15}, 1, kDiffYmd, 0, 14, 0, 0, 0, 0, 0, {2001, 1, 15}}, // months carry into the years
      {{1990, 5, 20}, 1, kDiffYd, 9, 0, 0, 356, 0, 0, 0, {2000, 5, 10}},
      {{1990, 5, 20}, 1, kDiffYwd, 9, 0, 0, 0, 50, 6, 0, {2000, 5, 10}},
      {{2000, 5, 10}, -1, kDiffYd, 9, 0, 0, 356, 0, 0, 0, {1990, 5, 20}},
      {{1990, 5, 20}, 1, kDiffDays, 0, 0, 0, 0, 0, 0, 3643, {2000, 5, 10}},
      {{2000, 5, 10}, -1, kDiffDays, 0, 0, 0, 0, 0, 0, 3643, {1990, 5, 20}},
      // Subtracting past year 1 stops at year 1.
      {{5, 6, 7}, -1, kDiffYmd, 10, 0, 0, 0, 0, 0, 0, {1, 6, 7}},
      {{5, 6, 7}, -1, kDiffYd, 10, 0, 0, 3, 0, 0, 0, {1, 6, 4}},
      {{5, 6, 7}, -1, kDiffYwd, 10, 0, 0, 0, 1, 0, 0, {1, 5, 31}},
      // Past December 31, 9999 the date stays there.
      {{9990, 1, 1}, 1, kDiffYmd, 50, 0, 0, 0, 0, 0, 0, {9999, 12, 31}},
      {{9990, 1, 1}, 1, kDiffDays, 0, 0, 0, 0, 0, 0, 9999999, {9999, 12, 31}},
      {{10, 1, 1}, -1, kDiffDays, 0, 0, 0, 0, 0, 0, 9999999, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    calc.dates[0] = Date(c.one.year, c.one.month, c.one.day);
    calc.sign = static_cast<int16_t>(c.sign);
    calc.years = static_cast<int16_t>(c.years);
    calc.months = static_cast<int16_t>(c.months);
    calc.days = static_cast<int16_t>(c.days);
    calc.ydDays = c.ydDays;
    calc.weeks = static_cast<int16_t>(c.weeks);
    calc.ywdDays = c.ywdDays;
    calc.totalDays = c.total;
    calc.ApplyDIFF(c.kind);
    EXPECT_EQ(Date2(), c.two) << "from " << c.one << " kind " << c.kind << " sign " << c.sign;
  }
}

// Every pair of days of 2003 and 2004 in both calendars: no count is negative, the y-m-d
// difference applied to the earlier date gives the later one back, and the total days give
// Date 2 back in both directions.
TEST_F(DateCalculatorTest, EveryPairOfDaysInTwoYearsGoesBackToDate2) {
  for (int16_t calendar : {kGregorian, kJulian}) {
    calc.ChooseCalendar(calendar);
    const double first = Date(2003, 1, 1).dayNumber, last = Date(2004, 12, 31).dayNumber;
    ASSERT_EQ(last - first, 730);
    std::vector<DateWorkRecord> all;
    for (double n = first; n <= last; ++n) {
      DateWork.dayNumber = n;
      DayNumberToDate();
      all.push_back(DateWork);
    }
    int failures = 0;
    for (const DateWorkRecord& one : all) {
      for (const DateWorkRecord& two : all) {
        calc.dates[0] = one;
        calc.dates[1] = two;
        calc.CalcDIFF();
        const bool forward = one.dayNumber <= two.dayNumber;
        const bool counts = calc.days >= 0 && calc.months >= 0 && calc.months <= 11 && calc.years >= 0 &&
                            calc.ydDays >= 0 && calc.ywdDays >= 0 && calc.ywdDays < 7 && calc.totalDays >= 0;
        const DateCalculator computed = calc;
        calc.ApplyDIFF(kDiffDays);
        const bool days = calc.dates[1].dayNumber == two.dayNumber;
        bool ymd = true;
        if (forward) {
          calc = computed;
          calc.ApplyDIFF(kDiffYmd);
          ymd = calc.dates[1].dayNumber == two.dayNumber;
        }
        if ((!counts || !days || !ymd) && ++failures <= 5)
          ADD_FAILURE() << "calendar " << calendar << ": " << one.year << "-" << one.month << "-" << one.day << " to "
                        << two.year << "-" << two.month << "-" << two.day << " counts " << counts << " days " << days
                        << " ymd " << ymd;
      }
    }
    EXPECT_EQ(failures, 0);
  }
}

TEST_F(DateCalculatorTest, ComputeWorksByTheFieldThatLastHadTheFocus) {
  calc.fields[kDate1Field] = "05-20-1990";
  calc.FieldFocused(kDate1Field);
  calc.Compute();
  EXPECT_EQ(calc.fields[kWeekday1Field], "Sun");
  EXPECT_EQ(calc.fields[kTotalDaysField], "13082");  // to today, March 14, 2026
  EXPECT_EQ(calc.fields[kSignField], "+");

  calc.FieldFocused(kTotalDaysField);
  calc.fields[kTotalDaysField] = "3643";
  calc.Compute();
  EXPECT_EQ(calc.fields[kDate2Field], "05-10-2000");
  EXPECT_EQ(calc.lastKind, kDiffDays);
  EXPECT_EQ(calc.fields[kYmdMonthsField], "11");

  // The sign field applies the kind last applied: now backwards from Date 1.
  Type(kSignField, "-");
  EXPECT_EQ(calc.sign, -1);
  calc.Compute();
  EXPECT_EQ(calc.fields[kDate2Field], "05-29-1980");
  EXPECT_EQ(calc.fields[kSignField], "-");

  // A difference field's value stays when it loses the focus; Clear leaves the dates.
  calc.FieldFocused(kYmdYearsField);
  calc.fields[kYmdYearsField] = "12";
  calc.FieldLostFocus(kYmdYearsField);
  EXPECT_EQ(calc.years, 12);
  calc.Clear();
  EXPECT_EQ(calc.fields[kSignField], "+");
  EXPECT_EQ(calc.fields[kTotalDaysField], "0");
  EXPECT_EQ(calc.fields[kYmdYearsField], "0");
  EXPECT_EQ(calc.fields[kDate2Field], "05-29-1980");

  // A fresh calculator's sign field applies the y-m-d row.
  DateCalculator fresh;
  fresh.Load();
  fresh.FieldFocused(kSignField);
  fresh.years = 1;
  fresh.Compute();
  EXPECT_EQ(fresh.fields[kDate2Field], "03-14-2027");
}

TEST_F(DateCalculatorTest, TypedDatesAreKeptWithinTheCalendar) {
  struct Case { int16_t calendar, format; const char* text; Ymd date; };
  const Case cases[] = {
      {kGregorian, 6, "1", {1, 1, 1}},          // below the minimum day number 3
      {kJulian, 6, "0", {1, 1, 1}},             // the Julian minimum is 1
      {kGregorian, 6, "730122", {2000, 1, 1}},
      {kGregorian, 6, "9999999", {9999, 12, 31}},
      {kGregorian, 0, "01-01-0000", {1, 1, 1}},  // no year 0
      {kGregorian, 0, "12-99-9999", {9999, 12, 31}},
      {kGregorian, 3, "1999 060", {1999, 3, 1}},
      {kGregorian, 4, "FEB 29,2000", {2000, 2, 29}},
      {kGregorian, 5, "31 DEC 1999", {1999, 12, 31}},
  };
  for (const Case& c : cases) {
    calc.ChooseCalendar(c.calendar);
    calc.ChooseFormat(c.format, true);
    calc.FieldFocused(kDate1Field);
    calc.fields[kDate1Field] = c.text;
    calc.Compute();
    EXPECT_EQ((Ymd{calc.dates[0].year, calc.dates[0].month, calc.dates[0].day}), c.date) << c.text;
    EXPECT_GE(calc.dates[0].dayNumber, MinDayNumber);
  }
}

TEST_F(DateCalculatorTest, TypingOvertypesThroughTheMaskAndCompletesMonthWords) {
  struct Case { int16_t format; int field; const char* start; int caret; const char* keys; const char* text; int endCaret; };
  const Case cases[] = {
      {0, kDate1Field, "05-20-1990", 0, "0704x1951", "07-04-1951", 10},  // a letter is refused
      {0, kDate1Field, "05-20-1990", 0, "12 25", "12-22-5990", 7},       // a blank moves on
      {0, kDate1Field, "05-20-1990", 9, "77", "05-20-1997", 10},         // nothing past the mask
      {0, kDate1Field, "05-20", 0, "1", "15-20-1990", 1},                 // a shortened text comes back
      {1, kDate1Field, "20.05.1990", 0, "3112", "31.12.1990", 6},
      {5, kDate1Field, "20 MAY 1990", 3, "m", "20 MAR 1990", 4},          // M begins MAR first
      {5, kDate1Field, "20 MAY 1990", 3, "may", "20 MAY 1990", 7},
      {5, kDate1Field, "20 MAY 1990", 3, "mx", "20 MAR 1990", 4},         // no month begins MX
      {5, kDate1Field, "20 MAY 1990", 3, "5", "20 MAY 1990", 3},          // no digit in the word
      {5, kDate1Field, "20 MAY 1990", 0, "o", "20 MAY 1990", 0},          // no letter in the day
      {4, kDate1Field, "MAY 20,1990", 0, "jul", "JUL 20,1990", 4},
      {4, kDate1Field, "MAY 20,1990", 0, "jun04", "JUN 04,1990", 7},
      {4, kDate1Field, "MAY 20,1990", 0, "ju0", "JUN 20,1990", 2},       // a digit in the word is refused
      {6, kDate1Field, "730122", 0, "7x", "730122", 0},                   // digits only, typed by the field
  };
  for (const Case& c : cases) {
    calc.ChooseFormat(c.format, false);
    calc.fields[static_cast<size_t>(c.field)] = c.start;
    FieldKey k = calc.FieldFocused(c.field);
    EXPECT_EQ(k.caret, 0);
    // A text shorter than the mask was cut after the focus, which kept the whole date.
    if (std::string(c.start) == "05-20") DateWorkText = "05-20-1990";
    k.caret = c.caret;
    for (const char* key = c.keys; *key; ++key) {
      k = calc.KeyTyped(c.field, static_cast<unsigned char>(*key), k.caret);
      calc.fields[static_cast<size_t>(c.field)] = k.text;
    }
    EXPECT_EQ(k.text, c.text) << c.start << " + " << c.keys;
    EXPECT_EQ(k.caret, c.endCaret) << c.start << " + " << c.keys;
  }
  // Backspace only moves the caret; at the start it is refused like any other key.
  calc.ChooseFormat(0, false);
  calc.fields[kDate1Field] = "05-20-1990";
  calc.FieldFocused(kDate1Field);
  EXPECT_EQ(calc.KeyTyped(kDate1Field, 8, 4).caret, 3);
  EXPECT_EQ(calc.KeyTyped(kDate1Field, 8, 4).text, "05-20-1990");
  EXPECT_EQ(calc.KeyTyped(kDate1Field, 8, 0).caret, 0);
}

TEST_F(DateCalculatorTest, TheSignAndNumberFieldsTakeTheirOwnKeys) {
  FieldKey k = Type(kSignField, "-");
  EXPECT_EQ(k.text, "-");
  EXPECT_EQ(calc.sign, -1);
  EXPECT_EQ(k.selection, 1);
  k = Type(kSignField, "x");
  EXPECT_EQ(k.text, "+");
  EXPECT_EQ(calc.sign, 1);
  for (int field : {kYmdYearsField, kYdDaysField, kTotalDaysField, kYwdWeeksField}) {
    calc.fields[static_cast<size_t>(field)] = "12";
    EXPECT_EQ(calc.FieldFocused(field).selection, 2);
    EXPECT_TRUE(calc.KeyTyped(field, '7', 0).typed);
    EXPECT_FALSE(calc.KeyTyped(field, 'a', 0).typed);
    EXPECT_FALSE(calc.KeyTyped(field, '-', 0).typed);
    EXPECT_EQ(calc.KeyTyped(field, 'a', 0).text, "12");
  }
  EXPECT_EQ(DateFieldLimit(kTotalDaysField), 7);
  EXPECT_EQ(DateFieldLimit(kSignField), 1);
}

TEST_F(DateCalculatorTest, TheCalendarSwitchKeepsTheDayNumbers) {
  SetDates({1582, 10, 15}, {2000, 1, 1});
  const double one = calc.dates[0].dayNumber, two = calc.dates[1].dayNumber;
  calc.ShowCalendarFor(1);
  calc.ChooseCalendar(kJulian);
  EXPECT_EQ(calc.fields[kDate1Field], "10-05-1582");
  EXPECT_EQ(calc.fields[kDate2Field], "12-19-1999");
  EXPECT_EQ(calc.dates[0].dayNumber, one);
  EXPECT_EQ(calc.dates[1].dayNumber, two);
  EXPECT_EQ(calc.fields[kTotalDaysField], std::to_string(static_cast<int>(two - one)));
  EXPECT_EQ(calc.calendar.monthYear, "Dec 1999");
  EXPECT_EQ(calc.calendarDate.day, 19);
  calc.ChooseCalendar(kGregorian);
  EXPECT_EQ(calc.fields[kDate1Field], "10-15-1582");
}

TEST_F(DateCalculatorTest, OnlyTheFirstThreeFormatsChangeTheConfiguration) {
  struct Case { int16_t format; const char* config; const char* date1; };
  const Case cases[] = {{1, "1", "14.03.2026"}, {3, "1", "2026 073"}, {6, "1", "739691"},
                        {2, "2", "2026.03.14"}, {4, "2", "MAR 14,2026"}, {0, "0", "03-14-2026"}};
  for (const Case& c : cases) {
    calc.ChooseFormat(c.format, true);
    EXPECT_EQ(Config.dateFormat, c.config) << c.format;
    EXPECT_EQ(calc.fields[kDate1Field], c.date1);
    EXPECT_EQ(DateFormatMask, DateMasks[static_cast<size_t>(c.format)]);
  }
}

TEST_F(DateCalculatorTest, TheMonthCalendarShowsPicksAndSteps) {
  struct Rows { Ymd date; size_t rows; int row, col; };
  const Rows shapes[] = {
      {{2022, 1, 15}, 7, 3, 6},   // 31 days from a Saturday: six weeks
      {{2015, 2, 1}, 5, 1, 0},    // a common February from a Sunday: four weeks
      {{2026, 3, 14}, 6, 2, 6},
  };
  for (const Rows& s : shapes) {
    SetDates(s.date, s.date);
    calc.ShowCalendarFor(0);
    EXPECT_EQ(calc.calendar.cells.size(), s.rows) << s.date;
    EXPECT_EQ(calc.calendar.selectedRow, s.row) << s.date;
    EXPECT_EQ(calc.calendar.selectedCol, s.col) << s.date;
    EXPECT_EQ(calc.calendar.cells[static_cast<size_t>(s.row)][static_cast<size_t>(s.col)], std::to_string(s.date.day));
  }
  EXPECT_EQ(calc.calendar.monthYear, "Mar 2026");
  EXPECT_EQ((calc.calendar.cells[0]), (std::array<std::string, 7>{"S", "M", "T", "W", "T", "F", "S"}));
  EXPECT_EQ(calc.calendar.cells[1][0], "1");  // March 2026 begins on a Sunday

  // Stepping changes only the calendar's own date.
  calc.ShowCalendarFor(1);
  calc.ChangeCalendarPage(0);
  EXPECT_EQ(calc.calendar.monthYear, "Feb 2026");
  EXPECT_EQ(calc.calendarDate.day, 14);
  EXPECT_EQ(calc.fields[kDate2Field], "03-14-2026");
  calc.PickDay(4, 6);  // the 28th
  EXPECT_EQ(calc.fields[kDate2Field], "02-28-2026");
  EXPECT_EQ(calc.fields[kSignField], "-");
  EXPECT_EQ(calc.fields[kTotalDaysField], "14");
  calc.PickDay(1, 0);  // February 2026 begins on a Sunday: no empty cell before it
  EXPECT_EQ(calc.fields[kDate2Field], "02-01-2026");
  calc.ChangeCalendarPage(1);
  EXPECT_EQ(calc.calendar.cells[5][3], "");  // after Tuesday, March 31
  calc.PickDay(5, 3);                        // an empty cell does nothing
  calc.PickDay(0, 0);                        // nor does the heading row
  EXPECT_EQ(calc.fields[kDate2Field], "02-01-2026");

  struct Step { Ymd from; int step; Ymd to; };
  const Step steps[] = {
      {{9999, 12, 31}, 1, {9999, 12, 31}}, {{1, 1, 1}, 0, {1, 1, 1}},     {{2026, 12, 5}, 1, {2027, 1, 5}},
      {{2026, 1, 5}, 0, {2025, 12, 5}},    {{2024, 2, 29}, 3, {2025, 2, 28}}, {{2026, 3, 31}, 0, {2026, 2, 28}},
      {{1, 5, 5}, 2, {1, 5, 5}},           {{9999, 5, 5}, 3, {9999, 5, 5}},
  };
  for (const Step& s : steps) {
    SetDates(s.from, s.from);
    calc.ShowCalendarFor(0);
    calc.ChangeCalendarPage(s.step);
    EXPECT_EQ((Ymd{calc.calendarDate.year, calc.calendarDate.month, calc.calendarDate.day}), s.to) << s.from << " " << s.step;
  }
  calc.HideCalendar();
  EXPECT_FALSE(calc.calendarShown);
}

}  // namespace
}  // namespace zodada
