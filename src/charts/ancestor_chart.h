// The ancestor chart program (program "ACHT", id "KDRACHT"): the ancestors of the relationship
// base as ancestor charts "ACHT" (a blank form in copies, or filled in from the ancestor work
// file with continuation charts every four generations) and as the ancestor map "AMAP" (an
// indented tree, ancestor_map.cpp). The charts draw one page at a time into ChartPage at the
// node positions of the section "ACHTNODE" of the initialization file and print it through
// the report engine, in strips when it is wider than the printer's page.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

constexpr int kChartLines = 63;
constexpr int kChartColumns = 160;
constexpr int kChartNodes = 33;     // node 32 is never used; node 33 is the root's spouse
constexpr int kSpouseNode = 33;

struct ChartNode {
  int16_t column = 0;  // 1-based
  int16_t line = 0;    // 0 to 62
};

// Lines 0 to 62 of 160 characters.
extern std::vector<std::string> ChartPage;
// Layout 1 (four generations) and 2 (five generations), nodes 1 to 33; element 0 unused.
extern std::array<std::array<ChartNode, kChartNodes + 1>, 3> ChartNodeLayout;
// Slots 1 to 6: horizontal, junction to the left, vertical, upper-left corner, lower-left
// corner, crossing; element 0 unused.
extern std::string ChartLineChars;

// " 1", " 1.12589990684262E+15": an Ahnentafel number as text with its sign blank; 16 or more
// digits in exponent form with at most 15 significant digits.
std::string AhnentafelText(double number);
// "4-16": generation g and the position of number A within it (A - 2^g + 1).
std::string ChartIdText(int16_t generation, double number);
// 0 for an even number (a father), 1 for an odd one (a mother or the base).
int16_t AhnentafelParity(double number);

// The label words (ReportLabels 1 to 12) and the line width of a chart run (layout 1 or 2),
// asking "XXXXM009" when the page is narrower than the chart's 132 columns.
void LoadAncestorChartLabels(int16_t layout);
// The same for the map: short labels, the width its generations need, or `widest` when its
// longest line, measured on the persons it maps, needs more.
void LoadAncestorMapLabels(int widest = 0);

// The problem of layout `layout` as it stands in ChartNodeLayout: empty when every node and
// line lies on the page, fathers above and mothers below their child in one column, the
// generation-5 boxes end before column 125 and no two boxes overlap; else the problem, with
// `node` the node it concerns.
std::string ChartLayoutProblem(int16_t layout, int16_t& node);
// Reads "ACHTNODE" into ChartNodeLayout and checks both layouts; false after a message.
bool LoadChartNodeLayout();

// Draws the chart form of `layout` into ChartPage (`numbers`: the node numbers are shown).
void DrawChartForm(int16_t layout, bool numbers);
// Redraws the label words of the form, wiping the entries of the previous chart.
void DrawChartLabels(int16_t layout, bool numbers);
// Prints ChartPage as one page (in strips when wider than the page); `askStrips` false skips
// the strip question.
void PrintChartPage(bool askStrips);
// Writes `text` into ChartPage at `column` (1-based) of `line`, clipped to the page and to
// `width` characters when `width` is not negative.
void PutChartText(int line, int column, const std::string& text, int width = -1);

// The report "ACHT": `answer` "1" prints blank charts, anything else filled-in charts.
void PrintAncestorCharts(const std::string& answer);
// The filled-in charts after the form's set-up (ancestor_chart_filled.cpp).
void PrintFilledAncestorCharts(int16_t layout);
// The report "AMAP".
void PrintAncestorMap();

// The geometry of node n of a layout.
struct NodeBox {
  int s = 0, w1 = 0, w2 = 0;  // text column, name width, detail width
  int nameLine = 0, detailColumn = 0;
  int marriage = 0;           // 1: the box carries a marriage
};
NodeBox ChartNodeBox(int16_t layout, int n);

// The named texts of the run, looked up at its start.
struct ChartTexts {
  std::string atAge, forWord, contFrom, chart, page, ind1Lin, datePrep, spouse1;
  std::string sameAs, onChart, onPage, unknown;
};
extern ChartTexts ChartWords;
// The title end column of line 0.
extern int ChartTitleEnd;

// The program entry: "PRINT" runs the report of ReportId; any other word sets up the runner.
void AncestorChartMain(const std::string& word);
void RegisterAncestorChart();
void ResetAncestorChart();

}  // namespace zodada
