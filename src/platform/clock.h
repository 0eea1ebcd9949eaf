// The clock: today's date and the time. Stamps, change dates and ages depend on it, so tests
// install a fixed clock.
#pragma once
#include <string>

namespace zodada {

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime now) : now_(now) {}
  DateTime Now() override { return now_; }
  void Set(DateTime now) { now_ = now; }

 private:
  DateTime now_;
};

DateTime Now();
void InstallClock(Clock* clock);  // not owned; nullptr goes back to the system clock

// Today as "MM-DD-YYYY" (the system date in month-day-year order) and the time as "HH:MM:SS".
std::string TodayText();
std::string TimeText();

}  // namespace zodada
