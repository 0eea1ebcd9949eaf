// The date calculator's logic: two dates and their distance in four shapes (years, months and
// days; years and days; years, weeks and days; days), a second date from the first and a
// distance, the typing rules of its fields and the month calendar to pick a day from. The
// arithmetic is the calendar's (core/calendar.h) on its work record DateWork. frmKDRVDCLC
// copies the field texts in before a step and shows what the step left in `fields`.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/calendar.h"

namespace zodada {

// The DataField indexes.
constexpr int kDate1Field = 0, kDate2Field = 1, kWeekday1Field = 2, kWeekday2Field = 3;
constexpr int kSignField = 10;
constexpr int kYmdYearsField = 11, kYmdMonthsField = 12, kYmdDaysField = 13;
constexpr int kYdYearsField = 14, kYdDaysField = 15, kTotalDaysField = 16;
constexpr int kYwdYearsField = 17, kYwdWeeksField = 18, kYwdDaysField = 19;
constexpr int kMonthYearField = 20;
constexpr int kDateCalcFields = 21;

// The typing limit of a DataField in characters (0: shown only).
int DateFieldLimit(int index);

// The kinds of difference ApplyDIFF adds or subtracts.
enum DiffKind { kNoDiff = 0, kDiffYmd = 1, kDiffYd = 2, kDiffDays = 3, kDiffYwd = 4 };

constexpr int16_t kCalendarTypes = 2;  // 0 Gregorian, 1 Julian
constexpr int kDateCalcHeight = 3430;  // the window's height without the month calendar

// The month calendar as drawn: row 0 the day letters, then one row per week, seven columns
// from Sunday; empty texts where no day falls.
struct MonthCalendar {
  std::string monthYear;
  std::vector<std::array<std::string, 7>> cells;
  int selectedRow = 0, selectedCol = 0;
};

// What a typed key left in a field: its text, the caret and the length of the selection from
// it. `typed` is true when the field itself takes the key as typed (digits of a number field).
struct FieldKey {
  std::string text;
  int caret = 0;
  int selection = 0;
  bool typed = false;
};

class DateCalculator {
 public:
  // The load: today in both dates, then the saved calendar and format ("CalendarType" and
  // "DateFormat" under "frmDCLC"; with no format saved, the configured one). Loading never
  // changes the configured date format.
  void Load();
  // The unload's settings: "DateFormat" and "CalendarType".
  void SaveSettings() const;

  void ShowDate(int slot);
  void CalcDIFF();
  void ShowDIFF();
  void ApplyDIFF(int kind);

  // Compute, by the field that last had the focus; Clear.
  void Compute();
  void Clear();

  // A field got the focus (the caret goes to the start); what it then selects.
  FieldKey FieldFocused(int index);
  void FieldLostFocus(int index);
  // A typed character (its Windows-1252 code; 8 Backspace) in field `index` whose caret is at
  // `caret`, the field's text in `fields`.
  FieldKey KeyTyped(int index, int key, int caret);

  // The two lists. A format the user chooses among the first three becomes the configured
  // date format of the run; `byUser` false (the load) leaves the configuration alone.
  void ChooseCalendar(int16_t index);
  void ChooseFormat(int16_t index, bool byUser);

  // The month calendar: opened for a date slot, hidden, stepped by month or year (0 month
  // back, 1 month forward, 2 year back, 3 year forward), a day picked by its cell.
  void ShowCalendarFor(int slot);
  void HideCalendar();
  void ChangeCalendarPage(int step);
  void PickDay(int row, int col);
  void ShowCALENDAR();

  std::array<std::string, kDateCalcFields> fields;
  std::array<DateWorkRecord, 2> dates;
  DateWorkRecord earlier, later;
  int16_t sign = 1;
  int16_t years = 0, months = 0, days = 0, weeks = 0;
  double ydDays = 0, totalDays = 0, ywdDays = 0;
  int lastKind = kNoDiff;
  int focused = -1;
  int16_t calendarIndex = 0, formatIndex = 0;

  bool calendarShown = false;
  int calendarSlot = 0;
  DateWorkRecord calendarDate;
  MonthCalendar calendar;

 private:
  void ParseDateField(int slot);
  void TakeValue(int index);
  FieldKey TypeIntoMask(const std::string& text, int key, int caret) const;
};

}  // namespace zodada
