/*
 * Measures how long each phase of the index build takes and turns timers and counters into panel
 * texts. All timing hangs on one mark in SortTimers: each accumulation charges the time since the
 * mark to the current phase and moves the mark. Phase changes must therefore go through
 * SwitchSortPhase.
 */
#include "core/sort_progress.h"

#include <chrono>
#include <cstdio>

#include "platform/clock.h"

namespace zodada {

std::array<float, 11> SortTimers{};
int16_t SortPhase = 0;
int16_t SortPass = 0;
std::array<std::string, 18> SortPanelValues{};
SortPanelHooks SortPanel;

namespace {

// Counts from the first call, not from the clock's own origin, so the values stay small enough for
// a float to keep the fractions.
float Seconds() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return duration<float>(steady_clock::now() - start).count();
}

std::string TwoDecimals(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(seconds));
  return text;
}

std::string Count(float value) { return std::to_string(static_cast<int64_t>(value)); }

}  // namespace

void AccumulatePhaseTime() {
  const float now = Seconds();
  // With no phase running the elapsed time is dropped; index 0 is the mark itself and must not
  // collect time.
  if (SortPhase != kPhaseNone) SortTimers[static_cast<size_t>(SortPhase)] += now - SortTimers[kTimerMark];
  SortTimers[kTimerMark] = now;
}

void SwitchSortPhase(int16_t phase) {
  // Charges the elapsed time to the old phase before the number changes.
  AccumulatePhaseTime();
  SortPhase = phase;
}

void ShowSortProgress() {
  AccumulatePhaseTime();
  SortPanelValues[7] = std::to_string(SortPass);
  SortPanelValues[8] = Count(SortTimers[kCountRead]);
  SortPanelValues[9] = Count(SortTimers[kCountWritten] + SortTimers[kCountReadBack]);
  SortPanelValues[10] = Count(SortTimers[kCountOut]);
  for (int phase = kPhaseIn; phase <= kPhaseOut; ++phase)
    SortPanelValues[static_cast<size_t>(10 + phase)] = TwoDecimals(SortTimers[static_cast<size_t>(phase)]);
  SortPanelValues[17] = TimeText();
  if (SortPanel.refresh) SortPanel.refresh();
  // Marks again after the refresh, so time spent drawing the panel is charged to no phase.
  SortTimers[kTimerMark] = Seconds();
}

void FillSortPanel(int32_t persons, int64_t data, int64_t memory, int64_t disk, int32_t segments,
                   int32_t segmentSize, int32_t remainder) {
  SortPanelValues[0] = std::to_string(persons);
  SortPanelValues[1] = std::to_string(data);
  SortPanelValues[2] = std::to_string(memory);
  SortPanelValues[3] = std::to_string(disk);
  SortPanelValues[4] = std::to_string(segments);
  SortPanelValues[5] = std::to_string(segmentSize);
  SortPanelValues[6] = std::to_string(remainder);
  SortPanelValues[16] = TimeText();
}

// The installed panel hooks stay in place.
void ResetSortProgress() {
  SortTimers.fill(0);
  SortPhase = 0;
  SortPass = 0;
  for (std::string& v : SortPanelValues) v.clear();
}

}  // namespace zodada
