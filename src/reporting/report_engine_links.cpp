#include "reporting/report_engine_links.h"

#include "platform/clock.h"

namespace zodada {

// Gap: the person texts' DayMonthYearText; until it is in the program, the same text from the
// clock with English month abbreviations.
std::string TodayDayMonthYear() {
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  DateTime now = Now();
  std::string day = std::to_string(now.day);
  if (day.size() < 2) day = "0" + day;
  const char* month = now.month >= 1 && now.month <= 12 ? kMonths[now.month - 1] : "   ";
  return day + " " + month + " " + std::to_string(now.year);
}

}  // namespace zodada
