// The column table of the column reports (the list report, the index list, the summaries and
// the relationship reports): which column kind stands at each position, its gap, width, label
// and start in PrintLine, and the steps that lay a table out in the line: the label pass, the
// measure, the spreading of spare room, the starts and the column heading line. The counts of
// positions in use are PageState's ColumnCount and LeadingColumns.
//
// Also here: the note and event state that the report bodies share while an entry is printed.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reporting/report_texts.h"  // ReportLabels and ReportLabelCols

namespace zodada {

// By position (1-based): the kind printed there (0 nothing) and its first column in PrintLine
// (0 not placed).
extern std::vector<int16_t> ListColumnKinds;
extern std::vector<int16_t> ListColumnStarts;
// By kind: the blanks before the column, and the width of its data.
extern std::vector<int16_t> ListColumnGaps;
// The width of the laid-out table.
extern int16_t ListTableWidth;

// Note chains to print after the current entry (0 none), their indent, the event being printed
// and the column where continuation lines start.
extern int16_t PendingNote;
extern int16_t PendingNote2;
extern int16_t PendingIndent;
extern int16_t EventCursor;
extern int16_t ContinueColumn;
// Prints the pending note chains within `width` columns (PendingIndent instead when set) and
// clears them.
void PrintPendingNotes(int16_t width);

// The caption of a column kind: its field code and the part of the field's text that labels it
// (1 to 3); an empty code for a kind without a field.
struct ColumnCaption {
  std::string code;
  int part = 3;
};

// Empties the table for `kinds` kinds and `positions` positions (ReportLabels too) and sets
// ColumnCount and LeadingColumns to 0.
void SizeColumnTable(int kinds, int positions);
// Puts `kind` at the next position; a `gap` above 0 becomes the kind's gap. Returns the position.
int AddColumn(int kind, int16_t gap = 0);
// Takes the column at `position` out, moving the later ones up.
void RemoveColumn(int position);
// The position of `kind` (1 to ColumnCount), 0 when it is not placed.
int ColumnPosition(int kind);
// True when the column at `position` is printed: a kind and a gap of 1 or more.
bool ColumnInUse(int position);

// The minimum and maximum gaps of options MNGP and MXGP (2 and 5 for a value of 0).
void ReadColumnGaps(int16_t& minGap, int16_t& maxGap);
// The usable line width: PageState's text width, else the destination's width less margins.
int16_t UsableLineWidth();

// In kind order: a kind's gap still 0 becomes `minGap`; a found field gives the kind its default
// width (unless one is preset) and its label, the caption's part of the field's text.
void ColumnLabelPass(const std::vector<ColumnCaption>& captions, int16_t minGap);
// Gap plus the larger of width and label length, summed over the printed positions, from `base`.
int16_t ColumnTableWidth(int base);
// Shares `spare` characters among the printed positions from `firstPosition` to ColumnCount
// that `receives` accepts, each at most maxGap - minGap more, the remainder to the first ones.
void SpreadColumns(int spare, int firstPosition, int16_t minGap, int16_t maxGap,
                   const std::function<bool(int kind)>& receives);
// The start of every printed column, from column `origin`, each column's data centred under
// its label when the label is the wider.
void SetColumnStarts(int origin);
// The labels of positions 1 to `lastPosition` centred over their columns in `line`.
void PlaceColumnLabels(std::string& line, int lastPosition);
// The labels centred over their columns, in a text of `width` characters.
std::string ColumnHeadingText(int width);
// Adds a non-blank heading text as a "T00" title line of the run.
void AddColumnHeading(const std::string& text);
// The label length of a kind (ReportLabels), 0 for none.
int16_t ColumnLabelLength(int kind);

// The GENDER row of the running report for a sex letter: row 1 for the male letter, 2 for the
// female letter, 3 for any other; empty when the report has no such row.
const std::string& GenderRow(const std::string& letter);

void ResetReportColumns();

}  // namespace zodada
