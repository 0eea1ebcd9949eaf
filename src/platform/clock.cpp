/*
 * Supplies the current local time, from an installed clock if there is one and else from the
 * system, and formats it as date and time texts.
 */
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace zodada {

namespace {
class SystemClock : public Clock {
 public:
  DateTime Now() override {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour, local.tm_min, local.tm_sec};
  }
};
SystemClock systemClock;
Clock* installed = nullptr;
}  // namespace

DateTime Now() { return (installed ? installed : &systemClock)->Now(); }
// The pointer is not owned: the clock must outlive its use here, and nullptr brings back the
// system clock.
void InstallClock(Clock* clock) { installed = clock; }

std::string TodayText() {
  DateTime n = Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", n.month, n.day, n.year);
  return buf;
}

std::string TimeText() {
  DateTime n = Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", n.hour, n.minute, n.second);
  return buf;
}

}  // namespace zodada
