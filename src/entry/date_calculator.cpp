/*
 * Calculates between two dates and their difference in either direction. An edited date is parsed
 * and CalcDIFF derives the whole difference from it; an edited difference goes through TakeValue
 * and ApplyDIFF, which moves the second date away from the first and then has CalcDIFF restate the
 * result. The conversions work on the shared record DateWork and the shared format settings, so
 * methods load a date into DateWork, convert it and copy it back. Load comes first, since it sets
 * the formats and gives both dates today's value. The calendar page leafs through a copy that
 * reaches a date only when a day is picked.
 */
#include "entry/date_calculator.h"

#include <algorithm>
#include <cmath>

#include "core/config.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "core/person_texts.h"
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "core/report_definitions.h"

namespace zodada {

namespace {

constexpr const char* kSection = "frmDCLC";
// The most characters a field takes, in the order of the field constants. TakeValue cuts its text
// to this length before reading the number.
constexpr int kLimits[kDateCalcFields] = {11, 11, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4, 2, 3, 4, 3, 7, 4, 2, 3, 0};

bool IsDateField(int index) { return index == kDate1Field || index == kDate2Field; }
// Relies on the constants of the difference fields being consecutive, as Compute does.
bool IsDifferenceField(int index) { return index >= kYmdYearsField && index <= kYwdDaysField; }

// The length of a month in a year, by the leap rule of the current calendar.
int16_t MonthLength(int16_t year, int16_t month) {
  // SetLeapYear works from DateWork and changes the shared month table, so the record is put back
  // and the table set again for the caller's year. A month outside 1 to 12 reads entry 0.
  const DateWorkRecord kept = DateWork;
  DateWork.year = year;
  SetLeapYear();
  const int16_t length = MonthLengths[month >= 1 && month <= 12 ? month : 0];
  DateWork = kept;
  SetLeapYear();
  return length;
}

// DateWork's day of year, day number and weekday from its year, month and day.
void WorkOutDate() {
  DateToDayOfYear();
  DayNumberAndWeekday();
}

// DateWork's date from its day number, kept within the calendar's limits.
void DateFromDayNumber(double dayNumber) {
  DateWork.dayNumber = dayNumber;
  DayNumberToDate();
}

// A typed date whose day number lies outside the calendar (a year 0, a year past 9999) is kept
// within the limits, as every other way of reaching a date is.
void KeepWithinLimits() {
  // The year is tested besides the day number, so a year below 1 goes to the first day whatever
  // day number it produced.
  if (DateWork.year < 1 || DateWork.dayNumber < MinDayNumber || DateWork.dayNumber > MaxDayNumber)
    DateFromDayNumber(DateWork.dayNumber < MinDayNumber || DateWork.year < 1 ? MinDayNumber : MaxDayNumber);
}

// A mask character that typing skips: anything but a digit, "A" to "Z" or a code of 160 and up.
bool IsSeparator(char c) {
  // Where char is signed, codes from 160 up are negative; without the cast they would fail the
  // last test.
  const unsigned char u = static_cast<unsigned char>(c);
  return !((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || u >= 160);
}

std::string WholeText(double value) { return std::to_string(static_cast<int64_t>(value)); }

int16_t SavedIndex(const char* key, int16_t fallback, int16_t count) {
  // A saved index outside the list is replaced by the fallback: with a count of 3, a stored 3 or
  // -1 is refused.
  const int value = Settings().GetNumber(kAppName, kSection, key, fallback);
  return value >= 0 && value < count ? static_cast<int16_t>(value) : fallback;
}

}  // namespace

int DateFieldLimit(int index) { return index >= 0 && index < kDateCalcFields ? kLimits[index] : 0; }

void DateCalculator::Load() {
  calendarShown = false;
  // Today's text is parsed under calendar 0 and format 0; the saved choices follow once both dates
  // exist, because choosing a calendar converts them.
  InitDateFormats(0, 0);
  DateWork = DateWorkRecord{};
  ParseWorkDate(TodayText(), 0);
  dates[0] = dates[1] = DateWork;
  CalcDIFF();
  int16_t configured = FieldNumber(Config.dateFormat, 1, 1);
  if (configured < 0 || configured > 2) configured = 0;
  ChooseCalendar(SavedIndex("CalendarType", 0, kCalendarTypes));
  // Passing false keeps the saved choice from being written into Config as if the user had just
  // made it.
  ChooseFormat(SavedIndex("DateFormat", configured, kDateFormats), false);
  InitDateFormats(calendarIndex, formatIndex);
}

void DateCalculator::SaveSettings() const {
  Settings().SaveNumber(kAppName, kSection, "DateFormat", formatIndex);
  Settings().SaveNumber(kAppName, kSection, "CalendarType", calendarIndex);
}

void DateCalculator::ShowDate(int slot) {
  // DateWork is overwritten here, so a caller must have stored its own result before showing a
  // date.
  DateWork = dates[slot];
  fields[slot] = FormatWorkDate();
  const int16_t weekday = dates[slot].weekday;
  fields[slot + 2] = weekday >= 1 && weekday <= 7 ? DayNames[weekday] : IntText(weekday);
  if (calendarShown && calendarSlot == slot) ShowCALENDAR();
}

// Takes the dates in time order and keeps their direction in `sign`; equal dates count as plus.
// Example: from 15 Nov 2020 to 10 Feb 2023 the days are 10 - 15 = -5, so January lends 31 and 26
// remain. November lies after January, so the anniversary is in 2022: 2 years, 2 months, 26 days.
// From 15 Nov 2022 there are 87 days, or 12 weeks and 3 days.
void DateCalculator::CalcDIFF() {
  const bool date1After = dates[0].dayNumber > dates[1].dayNumber;
  earlier = dates[date1After ? 1 : 0];
  later = dates[date1After ? 0 : 1];
  sign = date1After ? -1 : 1;
  totalDays = later.dayNumber - earlier.dayNumber;

  // Days, borrowing a month from the later date when its day comes before the earlier one's.
  DateWorkRecord borrowed = later;
  int dayCount = later.day - earlier.day;
  if (dayCount < 0) {
    borrowed.month = static_cast<int16_t>(later.month - 1);
    // A later date in January borrows from December of the year before.
    if (borrowed.month < 1) {
      borrowed.month = 12;
      borrowed.year = static_cast<int16_t>(later.year - 1);
    }
    const int16_t c = MonthLength(borrowed.year, borrowed.month);
    borrowed.day = static_cast<int16_t>(later.day + c);
    // When the earlier day does not fit the borrowed month, the days count from that month's
    // last day (where adding the months lands), so they are the later date's own day.
    dayCount = earlier.day > c ? later.day : dayCount + c;
  }
  days = static_cast<int16_t>(dayCount);

  // The anniversary: the earlier month and day in the later (borrowed) year, or the year before.
  int16_t anniversaryYear = borrowed.year;
  if (earlier.month > borrowed.month) --anniversaryYear;
  years = static_cast<int16_t>(anniversaryYear - earlier.year);
  months = static_cast<int16_t>(borrowed.month - earlier.month);
  if (months < 0) months = static_cast<int16_t>(months + 12);

  DateWork = DateWorkRecord{};
  DateWork.year = anniversaryYear;
  DateWork.month = earlier.month;
  DateWork.day = earlier.day;
  WorkOutDate();  // February 29 in a common year becomes March 1
  ydDays = later.dayNumber - DateWork.dayNumber;
  weeks = static_cast<int16_t>(std::floor(ydDays / 7));
  ywdDays = ydDays - 7.0 * weeks;
  ShowDIFF();
}

void DateCalculator::ShowDIFF() {
  fields[kSignField] = std::string(1, sign < 0 ? '-' : '+');
  // The three groups share the year count, since all of them measure from the same anniversary.
  fields[kYmdYearsField] = fields[kYdYearsField] = fields[kYwdYearsField] = IntText(years);
  fields[kYmdMonthsField] = IntText(months);
  fields[kYmdDaysField] = IntText(days);
  fields[kYdDaysField] = WholeText(ydDays);
  fields[kTotalDaysField] = WholeText(totalDays);
  fields[kYwdWeeksField] = IntText(weeks);
  fields[kYwdDaysField] = WholeText(ywdDays);
}

// Counts from the first date and replaces the second; a minus sign counts back. `years`, `months`
// and the other values must be current, which TakeValue sees to for the edited field.
void DateCalculator::ApplyDIFF(int kind) {
  DateWork = dates[0];
  const bool subtract = sign < 0;
  if (kind == kDiffYmd && !subtract) {
    DateWork.year = static_cast<int16_t>(DateWork.year + years);
    DateWork.month = static_cast<int16_t>(DateWork.month + months);
    while (DateWork.month > 12) {
      DateWork.month = static_cast<int16_t>(DateWork.month - 12);
      ++DateWork.year;
    }
    // The day is cut to the new month before the days are added. 31 Jan 2023 plus 1 month 1 day
    // goes to 28 February, then to day 29, which becomes 1 March; CalcDIFF reads the same 1 month
    // 1 day from those dates.
    const int16_t length = MonthLength(DateWork.year, DateWork.month);
    if (DateWork.day > length) DateWork.day = length;
    DateWork.day = static_cast<int16_t>(DateWork.day + days);
    WorkOutDate();  // a day past its month's length goes on into the following months
  } else if (kind == kDiffYmd) {
    // Counting back runs in the opposite order, days before months and years. 10 Mar 2023 less 1
    // month 18 days goes to 20 February and then 20 January.
    DateFromDayNumber(DateWork.dayNumber - days);
    DateWork.month = static_cast<int16_t>(DateWork.month - months);
    while (DateWork.month <= 0) {
      DateWork.month = static_cast<int16_t>(DateWork.month + 12);
      --DateWork.year;
    }
    DateWork.year = static_cast<int16_t>(DateWork.year - years);
    if (DateWork.year < 1) DateWork.year = 1;
    WorkOutDate();
  } else if (kind == kDiffYd || kind == kDiffYwd) {
    const double count = kind == kDiffYwd ? 7.0 * weeks + ywdDays : ydDays;
    if (!subtract) {
      DateWork.year = static_cast<int16_t>(DateWork.year + years);
      DateWork.dayOfYear = static_cast<int16_t>(DateWork.dayOfYear + RoundHalfEven(count));
      DayOfYearToDate();
    } else {
      DateFromDayNumber(DateWork.dayNumber - count);
      DateWork.year = static_cast<int16_t>(DateWork.year - years);
      if (DateWork.year < 1) DateWork.year = 1;
    }
    WorkOutDate();
  } else if (kind == kDiffDays) {
    DateFromDayNumber(DateWork.dayNumber + sign * totalDays);
  }
  // Added years and months don't pass through a day number, so a result beyond the calendar's end
  // is cut back here.
  if (DateWork.dayNumber > MaxDayNumber) DateFromDayNumber(MaxDayNumber);
  dates[1] = DateWork;
  ShowDate(1);
  // Restates the typed difference in normal form: 14 months come back as 1 year 2 months. If the
  // date was cut at a limit, the fields show the span really reached.
  CalcDIFF();
}

void DateCalculator::ParseDateField(int slot) {
  std::string text = fields[slot];
  // Under format code 6 the field holds a day number, which is raised to the first valid one
  // before parsing.
  if (DateFormatCode == 6 && LeadingNumber(text) < MinDayNumber) text = WholeText(MinDayNumber);
  DateWorkText = text;
  DateWork = dates[slot];  // a month word that names no month keeps the slot's month
  ParseWorkDate(text, -1);
  KeepWithinLimits();
  dates[slot] = DateWork;
}

// Only stores the number; the second date stays as it is until Compute runs. Day counts are read
// as doubles, because a total can pass the 32767 an int16_t holds.
void DateCalculator::TakeValue(int index) {
  const std::string text = Mid(fields[index], 1, static_cast<size_t>(DateFieldLimit(index)));
  const int16_t whole = FieldNumber(text, 1, text.size());
  switch (index) {
    case kYmdYearsField: case kYdYearsField: case kYwdYearsField: years = whole; break;
    case kYmdMonthsField: months = whole; break;
    case kYmdDaysField: days = whole; break;
    case kYwdWeeksField: weeks = whole; break;
    case kYdDaysField: ydDays = std::floor(LeadingNumber(text)); break;
    case kTotalDaysField: totalDays = std::floor(LeadingNumber(text)); break;
    case kYwdDaysField: ywdDays = std::floor(LeadingNumber(text)); break;
    default: break;
  }
}

void DateCalculator::Compute() {
  if (IsDateField(focused)) {
    ParseDateField(focused);
    ShowDate(focused);
    CalcDIFF();
  } else if (focused == kSignField) {
    // The sign alone doesn't say which group to apply, so the group last computed is used, or
    // years, months and days if there was none.
    ApplyDIFF(lastKind == kNoDiff ? kDiffYmd : lastKind);
  } else if (IsDifferenceField(focused)) {
    TakeValue(focused);
    // The comparisons depend on the order of the constants: the years-months-days group, then
    // years and days, then the total, then the weeks group.
    const int kind = focused <= kYmdDaysField ? kDiffYmd
                     : focused <= kYdDaysField ? kDiffYd
                     : focused == kTotalDaysField ? kDiffDays
                                                  : kDiffYwd;
    lastKind = kind;
    ApplyDIFF(kind);
  }
}

// Zeroes the difference only; both dates keep their values.
void DateCalculator::Clear() {
  sign = 1;
  years = months = days = weeks = 0;
  ydDays = totalDays = ywdDays = 0;
  ShowDIFF();
}

FieldKey DateCalculator::FieldFocused(int index) {
  focused = index;
  FieldKey shown{fields[index], 0, 0, false};
  if (IsDateField(index) && DateFormatCode <= 5) {
    // Keeps the shown text for TypeIntoMask, which falls back on it when the field's text is
    // shorter than the mask. A masked date is typed over one character at a time, hence the
    // selection of 1.
    DateWorkText = fields[index];
    shown.selection = 1;
  } else {
    shown.selection = static_cast<int>(fields[index].size());
  }
  return shown;
}

// The difference isn't recalculated on leaving a field; that is left to Compute.
void DateCalculator::FieldLostFocus(int index) {
  if (IsDateField(index)) {
    // The field shows the date it became: a day beyond its month has rolled into the next.
    ParseDateField(index);
    ShowDate(index);
  } else if (IsDifferenceField(index)) TakeValue(index);
}

FieldKey DateCalculator::KeyTyped(int index, int key, int caret) {
  const bool masked = IsDateField(index) && DateFormatCode <= 5;
  FieldKey result{fields[index], caret, masked ? 1 : 0, false};
  // Backspace moves the caret back and removes nothing.
  if (key == 8 && caret > 0) {
    result.caret = caret - 1;
    return result;
  }
  if (index == kSignField) {
    // Any key other than "-" sets plus.
    sign = key == '-' ? -1 : 1;
    result.text = std::string(1, sign < 0 ? '-' : '+');
    result.caret = 0;
    result.selection = 1;
    return result;
  }
  if (masked) return TypeIntoMask(fields[index], key, caret);
  // `typed` tells the caller that the digit is welcome; the text is not changed here.
  result.typed = (IsDifferenceField(index) || IsDateField(index)) && key >= '0' && key <= '9';
  return result;
}

FieldKey DateCalculator::TypeIntoMask(const std::string& text, int key, int caret) const {
  const std::string& mask = DateFormatMask;
  FieldKey result{text, caret, 1, false};
  if (result.text.size() < mask.size()) result.text = DateWorkText;
  // Padding with blanks makes every mask position a valid index into the text.
  if (result.text.size() < mask.size()) result.text.resize(mask.size(), ' ');
  if (caret < 0 || static_cast<size_t>(caret) >= mask.size()) return result;
  // Under a mask such as MM/DD/YYYY, a digit typed at position 1 moves the caret to 3, past the
  // slash. After the last character the caret equals the mask length, and the range test above
  // refuses further keys.
  auto moveOn = [&](int from) {
    size_t at = static_cast<size_t>(from);
    while (at < mask.size() && IsSeparator(mask[at])) ++at;
    result.caret = static_cast<int>(at);
  };
  if (key == ' ') {
    moveOn(caret + 1);
    return result;
  }
  if (key < '0' || (key > '9' && key < 'A') || (key > 'Z' && key < 'a') || (key >= 123 && key <= 159)) return result;
  // Capitals are needed for the comparison with the month words below.
  if (key >= 'a' && key <= 'z') key -= 32;
  // MonthWordStart counts from 1, and 0 means that the month is written in digits.
  const bool monthWord = MonthWordStart != 0 && mask[static_cast<size_t>(caret)] == 'M';
  if (monthWord ? !(key >= 'A' && key <= 'Z') : !(key >= '0' && key <= '9')) return result;
  std::string edited = result.text;
  edited[static_cast<size_t>(caret)] = static_cast<char>(key);
  if (monthWord) {
    // The letters typed so far must begin a month word; the first such month fills the word.
    const size_t start = static_cast<size_t>(MonthWordStart - 1);
    // With English month words, "J" fills in JAN, "U" at the next place turns it into JUN, and "L"
    // makes it JUL. A letter that fits no month leaves text and caret unchanged.
    const std::string prefix = edited.substr(start, static_cast<size_t>(caret) - start + 1);
    int found = 0;
    for (int m = 1; m <= 12 && found == 0; ++m)
      if (MonthWords[m].compare(0, prefix.size(), prefix) == 0) found = m;
    if (found == 0) return result;
    // Exactly three characters are replaced, so the rest of the text stays aligned with the mask.
    edited.replace(start, 3, FixedText(MonthWords[found], 3));
  }
  result.text = edited;
  moveOn(caret + 1);
  return result;
}

void DateCalculator::ChooseCalendar(int16_t index) {
  calendarIndex = index;
  // The new calendar must be set before the conversion. The day number is what stays fixed; year,
  // month and day are worked out anew from it.
  InitDateFormats(calendarIndex, formatIndex);
  for (DateWorkRecord& date : dates) {
    DateWork = date;
    DateFromDayNumber(date.dayNumber);
    date = DateWork;
  }
  ShowDate(0);
  ShowDate(1);
  CalcDIFF();
  if (calendarShown) {
    DateWork = calendarDate;
    DateFromDayNumber(calendarDate.dayNumber);
    calendarDate = DateWork;
    ShowCALENDAR();
  }
}

void DateCalculator::ChooseFormat(int16_t index, bool byUser) {
  formatIndex = index;
  InitDateFormats(calendarIndex, formatIndex);
  // Only the first three formats are carried into Config, the same range Load accepts from there.
  if (byUser && index >= 0 && index <= 2) Config.dateFormat = std::to_string(index);
  ShowDate(0);
  ShowDate(1);
}

void DateCalculator::ShowCalendarFor(int slot) {
  calendarDate = dates[slot];
  calendarSlot = slot;
  calendarShown = true;
  ShowCALENDAR();
}

void DateCalculator::HideCalendar() { calendarShown = false; }

void DateCalculator::ShowCALENDAR() {
  if (!calendarShown) return;
  const DateWorkRecord date = calendarDate;
  const int month = date.month >= 1 && date.month <= 12 ? date.month : 1;
  // The month names stand one place further on in ReportMonths, with the name from the third
  // character; a list that is too short gives a blank name.
  const std::string monthRow = month + 1 < static_cast<int>(ReportMonths.size()) ? ReportMonths[month + 1] : "";
  calendar.monthYear = RTrim(Mid(monthRow, 3)) + " " + ZeroPadNumber(date.year, 4);

  const int16_t length = MonthLength(date.year, static_cast<int16_t>(month));
  DateWork = DateWorkRecord{};
  DateWork.year = date.year;
  DateWork.month = static_cast<int16_t>(month);
  DateWork.day = length;
  WorkOutDate();
  const int lastWeekday = DateWork.weekday - 1;  // 0 Sunday
  // One row for the weekday letters plus the weeks. A month of 31 days ending on a Tuesday gives 2
  // + (31 - 2 + 5) / 7 = 6 rows, so five weeks.
  const int rows = 2 + (length - lastWeekday + 5) / 7;
  calendar.cells.assign(static_cast<size_t>(rows), {});
  for (int d = 1; d <= 7; ++d) calendar.cells[0][static_cast<size_t>(d - 1)] = Mid(DayNames[d], 1, 1);
  // The remainder of a negative number is negative in C++, hence the added 7. With 30 days ending
  // on a Sunday, -29 % 7 is -1, which becomes 6, a Saturday.
  const int firstWeekday = ((lastWeekday - (length - 1)) % 7 + 7) % 7;
  for (int day = 1; day <= length; ++day) {
    const int place = firstWeekday + day - 1;
    calendar.cells[static_cast<size_t>(1 + place / 7)][static_cast<size_t>(place % 7)] = std::to_string(day);
  }
  // The same place worked out from the date's own weekday: day 15 on a Sunday, weekday 1, gives
  // (15 + 6 - 1) / 7 + 1 = row 3.
  calendar.selectedRow = (date.day + 6 - date.weekday) / 7 + 1;
  calendar.selectedCol = date.weekday - 1;
  // DateWork was used for the month's last day; it is left holding the calendar's date.
  DateWork = date;
}

// Steps 0 and 1 go a month back and on, 2 and 3 a year. The page stays put before January of year
// 1 and after December 9999.
void DateCalculator::ChangeCalendarPage(int step) {
  DateWork = calendarDate;
  int year = DateWork.year, month = DateWork.month;
  switch (step) {
    case 0:
      if (month > 1) --month;
      else if (year > 1) month = 12, --year;
      break;
    case 1:
      if (month < 12) ++month;
      else if (year < 9999) month = 1, ++year;
      break;
    case 2: --year; break;
    case 3: ++year; break;
    default: break;
  }
  DateWork.year = static_cast<int16_t>(std::clamp(year, 1, 9999));
  DateWork.month = static_cast<int16_t>(month);
  const int16_t length = MonthLength(DateWork.year, DateWork.month);
  // From 31 January, a step on lands on the last day of February instead of running over into
  // March.
  if (DateWork.day > length) DateWork.day = length;
  WorkOutDate();
  calendarDate = DateWork;
  ShowCALENDAR();
}

void DateCalculator::PickDay(int row, int col) {
  // Row 0 holds the weekday letters, so it can't be picked; below it a cell is either blank or a
  // number, which std::stoi needs.
  if (!calendarShown || row < 1 || row >= static_cast<int>(calendar.cells.size()) || col < 0 || col > 6) return;
  const std::string& cell = calendar.cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
  if (cell.empty()) return;
  DateWork = calendarDate;
  DateWork.day = static_cast<int16_t>(std::stoi(cell));
  WorkOutDate();
  // Stored before ShowDate, which redraws the open page from calendarDate and so moves the mark to
  // the picked day.
  calendarDate = DateWork;
  dates[static_cast<size_t>(calendarSlot)] = calendarDate;
  ShowDate(calendarSlot);
  CalcDIFF();
}

}  // namespace zodada
