// The vertical box chart program (program "VBOX", id "KDRVBOX"): an ancestor ("AVBX") or a
// descendant ("DVBX") chart of one base person, read straight from the family file and drawn
// as boxes in level columns, one column per generation, base person leftmost. Each output line
// is built level by level: the walk (vertical_box_chart_walk.cpp) decides which person stands
// at each level and when a box may begin, the boxes (vertical_box_chart_boxes.cpp) draw one
// line of a level column, and the run (vertical_box_chart.cpp) places the columns side by side
// in page-wide strips and hands the lines to the report engine.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/family_records.h"

namespace zodada {

// 2 ancestor chart (RelationshipKind 1), otherwise 1 descendant chart.
extern int16_t ChartDirection;
constexpr int16_t kDescendantChart = 1;
constexpr int16_t kAncestorChart = 2;

// The options of one run, read in this order.
struct ChartOptionsRecord {
  int16_t boxWidth = 15;       // DWTH: characters inside a box, 1 to 55
  bool splitName = false;      // SPLT 1: surname and given names on two lines
  bool surnameUpper = false;   // SURU 1
  bool noFrames = false;       // NBOX 2
  int16_t dates = 0;           // DATE: 1 dates, 4 also the end of each marriage, else none
  bool places = false;         // PLAC (the option block's places flag)
  int16_t marriages = 0;       // MARY: 1 first marriage, 4 all, else none
  int16_t combine = 1;         // CMBD: 2 every item on its own line, 4 also after a birth place
  int16_t head = 0;            // HEAD: non-zero the ruler and the chart's own first page
  bool cutBoxes = false;       // SPBX 1: a box may be cut at a strip's edge
  bool nest = false;           // NEST 1
  bool surnameFirst = false;   // SURF 1
  bool personNumbers = false;  // PRID 1
  int16_t lastGeneration = 0;  // MXDL or MXAL, 0 or more
  int16_t lineRule = 1;        // DLNS or ALNS: 1 all, 2 males, 3 females
  bool ahnentafel = false;     // ALIN 1 (ancestor chart)
  bool parentWords = false;    // PCOD 1 (ancestor chart)
  bool adoptive = false;       // ADOP 1: adoptive links are followed
  bool numbersOnly = false;    // "VBOXM002" answered "1"
  bool showDates() const { return dates == 1 || dates == 4; }
};
extern ChartOptionsRecord ChartOptions;

// The named texts "UNKNOWN" and "SAMEAS" and the father and mother words of "PCOD".
extern std::string ChartUnknownText, SameAsText, FatherWord, MotherWord;

// The walk's tables (levels 0 to M + 1, LevelState to M + 2, persons 0 to the person count).
extern std::vector<int16_t> LevelState, LevelPerson, NextAtLevel;
extern std::vector<int16_t> LevelParent, ChildNumber, FirstChildToShow;
extern std::vector<int16_t> LevelChild, FatherToShow, MotherToShow;
extern std::vector<double> AhnentafelNumber;
extern std::vector<std::string> ParentLinkMarks;
// ShownMarriage is the marriage record shown (CurrentMarriage of the walk; that name is the
// relationship reports').
extern std::vector<int16_t> MarriageStep, ShownMarriage, FollowingMarriage, LevelSpouse;
extern std::vector<int16_t> ShownAtLine, ShownAtLevel;
// The drawing's per-level values.
extern std::vector<char> Connector;
extern std::vector<int16_t> LevelIndent, LevelNameColumn, LevelTextWidth;
extern std::vector<std::vector<std::string>> LevelVitals;  // birth date, place, death date, place

// What a level keeps of the records it shows, since every read overwrites the shared buffers.
struct LevelRecords {
  PersonRecord person;
  PersonRecord spouse;
  int16_t marriageYear = 0, marriageMonthDay = 0, endYear = 0, endMonthDay = 0;
  std::string marriagePlace, endPlace;
  std::vector<int16_t> marriagesSeen;  // the marriage records shown, against looping chains
};
extern std::vector<LevelRecords> LevelData;

// Clears and sizes every table for a strip with last generation `last` and `persons` persons.
void SizeChartTables(int16_t last, int32_t persons);
// Empties the tables and allows the damaged-chain message again (once per run).
void ResetChartWalk();

// mode 0 start (person the base person, already read, level 0); mode 1 advance a finished
// level. `level` comes back one past a new chain whose neighbour was free (the line ends).
void AdvanceChartWalk(int mode, int16_t& person, int16_t& level);
// The marriage section's take of the next marriage of level L (MarriageStep -1).
void TakeNextMarriage(int16_t L);
// True when the person at L has followers (children or parents still to show).
bool HasFollowers(int16_t L);
// A person number read from the family file that stands for a person: 1 to the person count.
bool ValidPerson(int32_t p);

// The drawing: the working line characters and frames of the run, from the printer setup.
struct ChartLineSet {
  char topLeft = '+', topRight = '+', vertical = '|', leftTee = '+', rightTee = '+';
  char horizontal = '-', bottomLeft = '+', downTee = '+', bottomRight = '+';
  std::string topFrame, bottomFrame, rule;
};
extern ChartLineSet ChartLines;
void BuildChartLineSet();

// One line of level L's column (W + 5 characters) for chart line `line` (1-based); moves the
// level on and advances the walk for a finished box. `level` may come back changed as
// AdvanceChartWalk says.
// The column is valid until the next call.
const std::string& DrawLevelColumn(int16_t& level, int32_t line);
// The longest text line of the run, before it was cut to the box width.
extern int16_t LongestChartText;

// The cross reference of a box (kind 1) or spouse entry (kind 3) of `person` at `level`, first
// shown on chart line `line`; installed by the run, nothing without one.
using ChartReferenceHook = void (*)(int16_t person, int16_t kind, int16_t level, int32_t line);
extern ChartReferenceHook ChartReference;

// The label words of the running report, slots 1 to 12 of ReportLabels.
void LoadVerticalChartLabels();

// "PRINT" asks the base person and prints; any other word sets up the report runner.
void VerticalBoxChartMain(const std::string& word);
void PrintVerticalBoxChart();
void RegisterVerticalBoxChart();

// The strip arithmetic of one strip start S.
struct StripLayout {
  int16_t margin = 0;      // m
  int16_t width = 0;       // T
  int16_t firstColumn = 0; // c0
  bool lineNumbers = false;
  bool whole = true;
  int16_t nextStart = 0;   // S' when another strip is needed
};
// `textWidth` the report's text width (0: the page width less m), `pageMargin` the page
// layer's left margin, `lineOption` the line-numbering option.
StripLayout LayOutStrip(int16_t start, int16_t boxWidth, int16_t textWidth, int16_t pageWidth,
                        int16_t pageMargin, int16_t lineOption, bool whole);
// The part of a level column (chart column `a` of its first character) that strip (S, T)
// shows: the first character f (1-based) and the count; `more` set when something of it lies
// right of the strip. Count 0 when nothing is shown.
struct ColumnPart {
  int first = 1;
  int count = 0;
};
ColumnPart SelectColumnPart(const std::string& column, int a, int start, int width, bool whole, bool& more);
// The margin of chart line `number` (m characters): "   10>" every tenth line.
std::string LineNumberMargin(int32_t number, int16_t margin, bool lineNumbers);

void ResetVerticalBoxChart();

}  // namespace zodada
