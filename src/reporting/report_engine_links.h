// What the report engine takes from the person texts that are not in the program yet: today's
// date as "DD MMM YYYY" for the [DATE] of reports. One small call, so it changes in one place.
#pragma once
#include <string>

namespace zodada {

std::string TodayDayMonthYear();

}  // namespace zodada
