/*
 * Converts the shared record DateWork between a date, its day of the year and its day number, and
 * to and from text. A date goes forward through DateToDayOfYear and then DayNumberAndWeekday; a
 * day number comes back through DayNumberToDate, which relies on DayOfYearToDate. The steps pass
 * their results on in DateWork, so their order matters. InitDateFormats must run first, because
 * the month lengths, masks and month words are empty until then.
 */
#include "core/calendar.h"

#include <cmath>
#include <cstdlib>

#include "core/config.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "core/person_texts.h"
#include "core/soundex.h"
#include "core/report_definitions.h"

namespace zodada {

DateWorkRecord DateWork;
int16_t JulianCalendar = 0;
int16_t DateFormatCode = 0;
std::array<std::string, kDateFormats> DateMasks;
std::string DateFormatMask;
int16_t MonthWordStart = 0;
std::array<int16_t, 13> MonthLengths{};
std::array<std::string, 13> MonthWords;
std::array<std::string, 8> DayNames;
int16_t DaysPerWeek = 7;
double MinDayNumber = 3;
double MaxDayNumber = 3652061;
std::string DateWorkText;

namespace {

constexpr std::array<int16_t, 13> kMonthLengths = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kMasks[kDateFormats] = {"MM-DD-YYYY", "DD.MM.YYYY",  "YYYY.MM.DD", "YYYY DDD",
                                             "MMM DD,YYYY", "DD MMM YYYY", "DDDDDDD"};
constexpr const char* kDayNames[8] = {"", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// A 16-bit field of DateWork moved on by `delta`; past the 16-bit range it is run-time
// error 6 (overflow), never a wrapped value.
int16_t Moved(int16_t value, int delta) { return ToInt16OrThrow(static_cast<double>(value) + delta); }

// Writes `piece` over `text` from 1-based `pos`, exactly `width` characters of it.
void Overwrite(std::string& text, size_t pos, size_t width, const std::string& piece) {
  std::string part = FixedText(piece, width);
  // A short text is first filled up with blanks, since replace throws when its start lies past the
  // end.
  if (text.size() < pos - 1 + width) text.resize(pos - 1 + width, ' ');
  text.replace(pos - 1, width, part);
}

// Month from a month word: the first of the twelve candidates equal to it, else unchanged.
template <typename Candidate>
void MonthFromWord(const std::string& word, Candidate candidate) {
  std::string wanted = Uctran(word);
  for (int16_t m = 1; m <= 12; ++m) {
    if (candidate(m) == wanted) {
      DateWork.month = m;
      return;
    }
  }
}

std::string ReportMonthWord(int row) {
  return row < static_cast<int>(ReportMonths.size()) ? Mid(ReportMonths[row], 3, 3) : "";
}

}  // namespace

// The month words are copied from ReportMonths here, so a list loaded later shows in MonthWords
// after another call. The limits are January 1 of year 1 and December 31 of year 9999 in the
// chosen calendar.
void InitDateFormats(int16_t calendar, int16_t index) {
  JulianCalendar = calendar;
  if (index < 0) {
    index = FieldNumber(Config.dateFormat, 1, 1);
    if (index < 0) index = 0;
  }
  // The seven masks are all there is: any other index would read past them.
  if (index >= kDateFormats) index = 0;
  DateFormatCode = index;
  MinDayNumber = calendar <= 0 ? 3 : 1;
  MaxDayNumber = calendar <= 0 ? 3652061 : 3652134;
  DaysPerWeek = 7;
  for (int m = 0; m <= 12; ++m) MonthWords[m] = Uctran(ReportMonthWord(m + 1));
  for (int d = 1; d <= 7; ++d) DayNames[d] = std::string(kDayNames[d]).substr(0, 3);
  MonthLengths = kMonthLengths;
  for (int i = 0; i < kDateFormats; ++i) DateMasks[i] = kMasks[i];
  DateFormatMask = DateMasks[index];
  MonthWordStart = index == 4 ? 1 : index == 5 ? 4 : 0;
}

void UseConfiguredDateFormat() {
  int16_t code = static_cast<int16_t>(LeadingNumber(Config.dateFormat));
  if (code < 0 || code >= kDateFormats) code = 0;
  DateFormatCode = code;
  // Until InitDateFormats has filled the masks, the previous mask text stays.
  if (!DateMasks[code].empty()) DateFormatMask = DateMasks[code];
}

bool IsLeapYear(int16_t year) {
  const int yearInCentury = year % 100, century = year / 100;
  // 1900 has century 19, which does not divide by 4, so it is a leap year in the Julian calendar
  // alone; 2000 is one in both.
  return yearInCentury != 0 ? yearInCentury % 4 == 0 : (century % 4 == 0 || JulianCalendar != 0);
}

int16_t DaysInMonth(int16_t month, int16_t year) {
  if (month < 1 || month > 12) return 31;
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  // Reads the constant table, because February in MonthLengths follows the year in DateWork and
  // not the year asked for.
  return kMonthLengths[static_cast<size_t>(month)];
}

void SetLeapYear() {
  DateWork.century = static_cast<int16_t>(DateWork.year / 100);
  DateWork.yearInCentury = static_cast<int16_t>(DateWork.year % 100);
  const bool leap = IsLeapYear(DateWork.year);
  DateWork.leapFlag = leap ? -1 : 0;
  MonthLengths[2] = leap ? 29 : 28;
}

// Days beyond the end of a month run on into the next ones. April 31 of a common year leaves day 1
// in May, and 1 + 120 days before May gives day 121. Month 0 has length 0, so a positive day with
// an unknown month is counted from January.
void DateToDayOfYear() {
  // A month below 0 has no length to walk from; it counts as the unknown month 0.
  if (DateWork.month < 0) DateWork.month = 0;
  for (;;) {
    SetLeapYear();
    while (DateWork.month >= 13) {
      DateWork.year = Moved(DateWork.year, 1);
      DateWork.month = static_cast<int16_t>(DateWork.month - 12);
      SetLeapYear();
    }
    for (; DateWork.month <= 12; DateWork.month = static_cast<int16_t>(DateWork.month + 1)) {
      if (MonthLengths[DateWork.month] >= DateWork.day) {
        int before = 0;
        for (int m = 0; m < DateWork.month; ++m) before += MonthLengths[m];
        DateWork.dayOfYear = static_cast<int16_t>(DateWork.day + before);
        return;
      }
      DateWork.day = static_cast<int16_t>(DateWork.day - MonthLengths[DateWork.month]);
    }
  }
}

// Takes month lengths off the day of the year until the rest fits. Day 60 becomes 29 after
// January; that fits February in a leap year and is otherwise March 1.
void DayOfYearToDate() {
  DateWork.month = 0;
  SetLeapYear();
  DateWork.day = DateWork.dayOfYear;
  for (;;) {
    if (DateWork.month == 13) {
      DateWork.year = Moved(DateWork.year, 1);
      // leapFlag still describes the year just finished, so its length must come off before
      // SetLeapYear moves on to the new year.
      DateWork.dayOfYear = Moved(DateWork.dayOfYear, DateWork.leapFlag != 0 ? -366 : -365);
      DateWork.month = 1;
      SetLeapYear();
    }
    if (MonthLengths[DateWork.month] >= DateWork.day) return;
    DateWork.day = static_cast<int16_t>(DateWork.day - MonthLengths[DateWork.month]);
    DateWork.month = static_cast<int16_t>(DateWork.month + 1);
  }
}

// Needs the year and dayOfYear to be set. The leap days include that of the current year, which
// dayOfYear counts as well, so leapFlag takes one back. The extra 2 in the Gregorian sum puts both
// calendars on one count: October 15, 1582 Gregorian and October 5, 1582 Julian get the same
// number.
void DayNumberAndWeekday() {
  SetLeapYear();
  int64_t century = DateWork.century;
  int64_t leapDaysBefore = JulianCalendar != 0 ? century * 25 : century * 24 + century / 4 + 2;
  int64_t n = (static_cast<int64_t>(DateWork.year) - 1) * 365 + DateWork.dayOfYear + leapDaysBefore +
              DateWork.yearInCentury / 4 + DateWork.leapFlag;
  if (n < 0) {
    DateWork.year = Moved(DateWork.year, -1);
    n += 365;
  }
  DateWork.dayNumber = static_cast<double>(n);
  int64_t weekday = (n - 2) % 7 + 1;
  // The remainder is negative for n below 2: n = 1 gives -1 + 1 = 0, which becomes 7, Saturday.
  if (weekday < 1) weekday += 7;
  DateWork.weekday = static_cast<int16_t>(weekday);
}

void DayNumberToDate() {
  double n = std::floor(DateWork.dayNumber);
  if (n < MinDayNumber) n = MinDayNumber;
  if (n > MaxDayNumber) n = MaxDayNumber;
  DateWork.month = 1;
  DateWork.day = 1;
  DateWork.dayOfYear = 1;
  // Dividing by 366 guesses a year at or before the right one, apart from the case below, and the
  // days left over carry it forward. 730122 gives 1995, whose January 1 is 728296; day of year
  // 1827 then runs on to January 1, 2000.
  DateWork.year = static_cast<int16_t>(static_cast<int64_t>(n) / 366 + 1);
  DayNumberAndWeekday();
  // The Gregorian count starts on day 3, so for the last days of year 1 the first guess is
  // a year too late; start from the year before instead of a day of year below 1.
  if (n < DateWork.dayNumber) {
    DateWork.year = Moved(DateWork.year, -1);
    DayNumberAndWeekday();
  }
  DateWork.dayOfYear = static_cast<int16_t>(n - DateWork.dayNumber + 1);
  DayOfYearToDate();
  DayNumberAndWeekday();
  // The date found is turned back into a number as a check, and a difference is shown to the user.
  if (DateWork.dayNumber != n) {
    SetMessageVariable(std::to_string(static_cast<int64_t>(DateWork.dayNumber - n)));
    ShowMessage("DateW.adat - adat=[MVAR]...");
    AfterMessageHook();
    CloseMessageWindow();
  }
}

// Writes over a copy of the mask, so its separators stay: March 5, 2001 in format 1 gives
// 05.03.2001. Nothing is calculated here; formats 3 and 6 need dayOfYear and dayNumber to be up to
// date.
std::string FormatWorkDate() {
  const bool known = DateFormatCode >= 0 && DateFormatCode < kDateFormats;
  std::string text = known ? DateMasks[DateFormatCode] : "";
  auto number = [&](size_t pos, int16_t value, int width) {
    Overwrite(text, pos, width, ZeroPadNumber(value, width));
  };
  auto word = [&](size_t pos) {
    int m = DateWork.month >= 0 && DateWork.month <= 12 ? DateWork.month : 0;
    Overwrite(text, pos, 3, MonthWords[m]);
  };
  switch (DateFormatCode) {
    case 0: number(1, DateWork.month, 2); number(4, DateWork.day, 2); number(7, DateWork.year, 4); break;
    case 1: number(1, DateWork.day, 2); number(4, DateWork.month, 2); number(7, DateWork.year, 4); break;
    case 2: number(1, DateWork.year, 4); number(6, DateWork.month, 2); number(9, DateWork.day, 2); break;
    case 3: number(1, DateWork.year, 4); number(6, DateWork.dayOfYear, 3); break;
    case 4: word(1); number(5, DateWork.day, 2); number(8, DateWork.year, 4); break;
    case 5: number(1, DateWork.day, 2); word(4); number(8, DateWork.year, 4); break;
    case 6: text = FixedText(std::to_string(static_cast<int64_t>(DateWork.dayNumber)), 7); break;
    default: break;
  }
  DateWorkText = RTrim(text);
  return DateWorkText;
}

void ParseWorkDate(const std::string& text, int16_t index) {
  if (index < 0) index = DateFormatCode;
  switch (index) {
    case 0:
    case 1:
    case 2: {
      const size_t monthAt = index == 0 ? 1 : index == 1 ? 4 : 6;
      const size_t dayAt = index == 0 ? 4 : index == 1 ? 1 : 9;
      const size_t yearAt = index == 2 ? 1 : 7;
      DateWork.month = FieldNumber(text, monthAt, 2);
      DateWork.day = FieldNumber(text, dayAt, 2);
      DateWork.year = FieldNumber(text, yearAt, 4);
      break;
    }
    case 3:
      DateWork.year = FieldNumber(text, 1, 4);
      DateWork.dayOfYear = FieldNumber(text, 6, 3);
      DayOfYearToDate();
      break;
    case 4:
      MonthFromWord(Mid(text, 1, 3), [](int16_t m) { return MonthWords[m]; });
      DateWork.day = FieldNumber(text, 5, 2);
      DateWork.year = FieldNumber(text, 8, 4);
      break;
    case 5:
      DateWork.day = FieldNumber(text, 1, 2);
      MonthFromWord(Mid(text, 4, 3), [](int16_t m) { return Uctran(ReportMonthWord(m + 1)); });
      DateWork.year = FieldNumber(text, 8, 4);
      break;
    case 6:
      DateWork.dayNumber = std::floor(LeadingNumber(text));
      // A value that is not finite becomes 0, which DayNumberToDate raises to its lower limit,
      // January 1 of year 1.
      if (!std::isfinite(DateWork.dayNumber)) DateWork.dayNumber = 0;
      DayNumberToDate();
      DayOfYearToDate();
      break;
    default:
      break;
  }
  // Brings an impossible date such as April 31 into range and fills in the day of the year, day
  // number and weekday for every format.
  DateToDayOfYear();
  DayNumberAndWeekday();
}

void ResetCalendar() {
  DateWork = DateWorkRecord{};
  InitDateFormats(0, 0);
  DateWorkText.clear();
}

}  // namespace zodada
