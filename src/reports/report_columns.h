// The column layout of the relationship reports: which label numbers get a column, in what
// order, how wide, and where each column starts so the line fits the destination. The detail
// reports (ARPT, DRPT, RRPT) use LayoutDetailColumns; the generation summaries and the
// relationship table use LayoutTableColumns. Each layout is a plain function over a small input
// (options, generations, line width, label fields), so a table test can drive it; the run calls
// the wrappers without arguments, which read the running report and fill the unit's columns.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zodada {

// An option as GetReportOption gives it: its value and whether any definition or RPTOPTS has it.
struct LayoutOption {
  int16_t value = 0;
  bool found = false;
};

// A report field: found, its default data width and the three parts of its label text.
struct LayoutField {
  bool found = false;
  int16_t width = 0;
  std::string parts[3];
};

// What both layouts read.
struct LayoutInput {
  std::function<LayoutOption(const std::string& keyword)> option;
  std::function<LayoutField(const std::string& code)> field;
  int16_t ancestors = 0;     // A: AncestorGenerations
  int16_t descendants = 0;   // D: DescendantGenerations
  int16_t lowest = 0;        // L: LowestGeneration (table layouts)
  int16_t lineWidth = 0;     // r: the reference line width
  int16_t margins = 0;       // left + right margin, for the message and the widened line length
  bool printer = false;      // the destination is the printer: a too-wide layout asks XXXXM009
  // XXXXM009 with the characters available and needed; true goes on.
  std::function<bool(int available, int needed)> confirmWide;

  // Detail layout: the switches of ReportOptions and the answers of the questions.
  bool longPlaces = false;
  bool freeForm = false, lifeLine = false, indented = false;
  int16_t idSwitch = 0;      // -1 or 2 on, 0 off
  int16_t notesSwitch = 0;   // the answer code of "COMM", 0 for no
  bool generation = false, relationship = false, sex = false, age = false, date = false, place = false;
  int16_t marriage = 0;      // 1 same line, 2 spouse lines, 0 none

  // Table layout.
  std::string code;          // "ASUM", "DSUM", "RSUM" or "RELS"
  bool vertical = false;     // SummaryVertical
};

// A finished layout. Columns are numbered from 1 (element 0: see the fields); label numbers
// index widths, gaps and words.
struct ColumnLayout {
  int16_t status = 0;                  // -1 laid out, 0 refused at XXXXM009
  std::vector<int16_t> fields;         // ColumnFields: label of column i, 0 none
  std::vector<int16_t> starts;         // ColumnStarts: first position of column i (1-based)
  std::vector<int16_t> gaps;           // ColumnGaps by label
  std::vector<int16_t> widths;         // ReportLabelCols by label
  std::vector<std::string> words;      // ReportLabels by label
  int16_t columnCount = 0;
  int16_t leftCount = 0;
  int16_t total = 0;                   // the measured width
  int16_t lineWidth = 0;               // r when done
  int16_t widenedTo = 0;               // line length with margins when the line was widened, else 0
  int16_t leastGap = 2;                // g
  bool secondLine = false;             // dates on the entry line, places (and IDs) on a second
  bool idsMoved = false;
  int16_t idSwitch = 0;                // final: 2 IDs on the second line, 1 in columns, 0 off
  bool events = false, eventNotes = false;
};

// The width of the lineage column for A ancestor generations: the text of -(2^(A+1) - 1) as a
// Double, minus sign included.
int16_t LineageWidth(int16_t ancestors);

ColumnLayout LayoutDetailColumns(const LayoutInput& in);
ColumnLayout LayoutTableColumns(const LayoutInput& in);
// The trimmed heading line of a detail layout ("" when it has no words).
std::string DetailHeadingText(const ColumnLayout& layout, bool freeForm, int16_t firstYear, int16_t lastYear);
// The table heading lines: the first line and, in the vertical layout, its dash line.
std::vector<std::string> TableHeadingTexts(const ColumnLayout& layout, const LayoutInput& in, int16_t slots,
                                           size_t printLineLength);

}  // namespace zodada
