// The horizontal box chart program (program "HBOX", id "KDRHBOX"): the ancestor chart "AHBX",
// the descendant chart "DHBX" and the family path "FPTH", each printed from a node work file
// laid out by the node file builder, and the summary "HSUM" of that file. One band of boxes per
// level, drawn with the current printer setup's line and box characters and joined by connector
// rows; a chart wider than the page is printed in strips.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

// "PRINT" prints the runner's code; any other word sets up the report runner with the menu's
// code and "HSUM".
void HorizontalBoxChartMain(const std::string& word);
void RegisterHorizontalBoxChart();

void PrintHorizontalBoxChart(int16_t chartKind);
void PrintHorizontalChartSummary(int16_t chartKind);

// The ten label words of the boxes, from report fields "01030", "01032", "02011", "02020",
// "02021", "01040", "01042", "02032", "02030", "02031" of the running definition: element i is
// label i (element 0 unused), each the field's short form. StatusFlag -1.
extern std::array<std::string, 11> HorizontalChartLabels;
extern std::array<int16_t, 11> HorizontalChartLabelColumns;
void LoadHorizontalChartLabels();

// The column helpers over node columns: the column as printed (mirrored: HighColumn - c + 1),
// and the width of half position `c` without a box for pitch `pitch` (the odd half of an odd
// pitch goes to even columns).
int16_t MirroredColumn(int16_t column, int16_t highColumn, bool mirrored);
int HalfPositionWidth(int column, int pitch);
// The chart width in characters: a pitch per box position, and half a pitch more when
// HighColumn is even.
int HorizontalChartWidth(int highColumn, int pitch);

// The 31 symbols of the charts from the current printer setup: the 10 box characters (1-10),
// the first 11 line symbols (11-21) and the 10 highlighted box characters (22-31); element 0
// unused.
std::array<char, 32> HorizontalChartSymbols();

// The questions both the chart and the summary ask: "HBOXM022" (root at the bottom) and, when
// the chart has more than one box position, "HBOXM023" or "HBOXM024" (mirrored). False on Esc.
bool AskChartPlacement(int16_t chartKind, bool& rootAtBottom, bool& mirrored);

void ResetHorizontalBoxChart();

}  // namespace zodada
