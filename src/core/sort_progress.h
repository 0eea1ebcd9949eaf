// The timing and progress panel of the index build: a timer per phase and the counters, shown
// in the index creation form's progress panel only while the sort statistics switch
// (RunState.indexStatistics) is on. The form installs the panel hooks while it is loaded.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/run_state.h"

namespace zodada {

// Phases: 1 IN (key building), 2 Sort, 3 Work (work file), 4 Merge, 5 OUT (index writing).
enum SortPhaseNumber : int16_t { kPhaseNone = 0, kPhaseIn, kPhaseSort, kPhaseWork, kPhaseMerge, kPhaseOut };
// Timers: 0 the last mark (seconds), 1-5 the phase times, 6 persons read, 7 keys written to the
// work file, 9 keys read back, 10 entries produced by the merge or written to the index.
constexpr int kTimerMark = 0, kCountRead = 6, kCountWritten = 7, kCountReadBack = 9, kCountOut = 10;
extern std::array<float, 11> SortTimers;
extern int16_t SortPhase;
extern int16_t SortPass;
// SPValue 0 to 17 as texts: 0-6 the run's sizes, 7 the segment, 8-10 I/O, 11-15 times, 16 Begin, 17 End.
extern std::array<std::string, 18> SortPanelValues;

struct SortPanelHooks {
  std::function<void(bool)> show;   // shows or hides the panel (the option frames the other way)
  std::function<void()> refresh;    // copies SortPanelValues into the panel
};
extern SortPanelHooks SortPanel;

inline bool SortStatsOn() { return RunState.indexStatistics != 0; }
// Adds the time since the last mark to the current phase; marks now.
void AccumulatePhaseTime();
// Accumulates, then makes `phase` current.
void SwitchSortPhase(int16_t phase);
// Accumulates, then writes the segment, the counters, the phase times and the time into the panel.
void ShowSortProgress();
// The panel's first values (step 8 of the run) and its Begin time.
void FillSortPanel(int32_t persons, int64_t data, int64_t memory, int64_t disk, int32_t segments,
                   int32_t segmentSize, int32_t remainder);

void ResetSortProgress();

}  // namespace zodada
