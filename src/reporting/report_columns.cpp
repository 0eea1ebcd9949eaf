/*
 * Lays out the columns of a report line from tables indexed by position (kind, start) and by kind
 * (gap, width, label). The table is sized and filled with kinds first; the label pass then
 * supplies gaps, widths and labels, the measured width shows how much room is spare, and spreading
 * it widens the gaps. Starts are computed after that, because they depend on the final gaps, and
 * the heading text is placed from the starts. Note printing and the gender row lookup stand apart
 * from this.
 */
#include "reporting/report_columns.h"

#include <algorithm>

#include "common/fixed_text.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/report_definitions.h"
#include "reporting/page_layer.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"

namespace zodada {

std::vector<int16_t> ListColumnKinds;
std::vector<int16_t> ListColumnStarts;
std::vector<int16_t> ListColumnGaps;
int16_t ListTableWidth = 0;
int16_t PendingNote = 0;
int16_t PendingNote2 = 0;
int16_t PendingIndent = 0;
int16_t EventCursor = 0;
int16_t ContinueColumn = 0;

namespace {

int16_t KindAt(int position) {
  return position >= 1 && position < static_cast<int>(ListColumnKinds.size()) ? ListColumnKinds[position] : 0;
}

// Grows the table with zeros up to `i` and treats a negative index as 0. The reference may dangle
// once another call grows the same vector.
int16_t& Of(std::vector<int16_t>& v, int i) {
  if (i < 0) i = 0;
  if (static_cast<size_t>(i) >= v.size()) v.resize(static_cast<size_t>(i) + 1, 0);
  return v[static_cast<size_t>(i)];
}

}  // namespace

void SizeColumnTable(int kinds, int positions) {
  ListColumnKinds.assign(static_cast<size_t>(positions) + 1, 0);
  ListColumnStarts.assign(static_cast<size_t>(positions) + 1, 0);
  ListColumnGaps.assign(static_cast<size_t>(kinds) + 1, 0);
  ReportLabelCols.assign(static_cast<size_t>(kinds) + 1, 0);
  ReportLabels.assign(static_cast<size_t>(kinds) + 1, std::string());
  ListTableWidth = 0;
  PageState.ColumnCount = 0;
  PageState.LeadingColumns = 0;
}

// A gap of 0 leaves the kind's gap alone; if that is still 0, ColumnLabelPass can fill in the
// minimum.
int AddColumn(int kind, int16_t gap) {
  const int position = ++PageState.ColumnCount;
  Of(ListColumnKinds, position) = static_cast<int16_t>(kind);
  Of(ListColumnStarts, position) = 0;
  if (gap > 0) Of(ListColumnGaps, kind) = gap;
  return position;
}

// Moves the kinds alone: removing position 2 from 4, 7, 9 leaves 4, 9. Starts keep their old
// values, so SetColumnStarts must run again.
void RemoveColumn(int position) {
  if (position < 1 || position > PageState.ColumnCount) return;
  for (int p = position; p < PageState.ColumnCount; ++p) ListColumnKinds[p] = ListColumnKinds[p + 1];
  ListColumnKinds[PageState.ColumnCount] = 0;
  --PageState.ColumnCount;
  if (PageState.LeadingColumns >= position) --PageState.LeadingColumns;
}

int ColumnPosition(int kind) {
  for (int p = 1; p <= PageState.ColumnCount; ++p)
    if (KindAt(p) == kind) return p;
  return 0;
}

bool ColumnInUse(int position) {
  const int kind = KindAt(position);
  return kind >= 1 && Of(ListColumnGaps, kind) >= 1;
}

void ReadColumnGaps(int16_t& minGap, int16_t& maxGap) {
  minGap = GetReportOption("MNGP");
  if (minGap == 0) minGap = 2;
  maxGap = GetReportOption("MXGP");
  if (maxGap == 0) maxGap = 5;
}

int16_t UsableLineWidth() {
  if (PageState.textWidth > 0) return PageState.textWidth;
  return static_cast<int16_t>(OutputDevice.pageWidth - PageState.insideMargin - PageState.outsideMargin);
}

int16_t ColumnLabelLength(int kind) {
  return kind >= 0 && static_cast<size_t>(kind) < ReportLabels.size()
             ? static_cast<int16_t>(ReportLabels[static_cast<size_t>(kind)].size())
             : 0;
}

void ColumnLabelPass(const std::vector<ColumnCaption>& captions, int16_t minGap) {
  for (size_t kind = 1; kind < captions.size(); ++kind) {
    const ColumnCaption& caption = captions[kind];
    if (caption.code.empty()) continue;
    int slot = 0;
    FindReportField(caption.code, slot);
    // Set before the found test, so a kind whose field is missing still gets a gap and counts as
    // in use.
    if (Of(ListColumnGaps, static_cast<int>(kind)) == 0) ListColumnGaps[kind] = minGap;
    if (FoundFlag != kTrue) continue;
    const std::string head = ReportFieldHead(slot);
    const std::string text = ReportFieldText(slot);
    // The field's text holds three parts end to end, with these lengths. For 3, 5 and 8, part 1 is
    // characters 1 to 3, part 2 is 4 to 8 and part 3 is 9 to 16.
    const size_t a = static_cast<unsigned char>(head[6]), l = static_cast<unsigned char>(head[7]),
                 h = static_cast<unsigned char>(head[8]);
    int16_t& width = Of(ReportLabelCols, static_cast<int>(kind));
    if (width == 0) width = static_cast<unsigned char>(head[5]);
    if (ReportLabels.size() <= kind) ReportLabels.resize(kind + 1);
    ReportLabels[kind] = caption.part == 1 ? Mid(text, 1, a) : caption.part == 2 ? Mid(text, a + 1, l)
                                                                                 : Mid(text, a + l + 1, h);
  }
}

// From base 0, a column with gap 2, width 10 and label length 6 adds 12, and one with gap 2, width
// 4 and label length 7 adds 9, giving 21. The sum is capped to fit an int16_t.
int16_t ColumnTableWidth(int base) {
  int width = base;
  for (int p = 1; p <= PageState.ColumnCount; ++p) {
    if (!ColumnInUse(p)) continue;
    const int kind = KindAt(p);
    width += ListColumnGaps[kind] + std::max<int>(Of(ReportLabelCols, kind), ColumnLabelLength(kind));
  }
  return static_cast<int16_t>(std::min(width, 32767));
}

// With gaps 2 to 5 and four columns, a spare of 11 gives 3, 3, 3 and 2. A spare of 20 would give 5
// each, so each gets the limit of 3 and 8 characters stay unused. An empty `receives` accepts all
// kinds.
void SpreadColumns(int spare, int firstPosition, int16_t minGap, int16_t maxGap,
                   const std::function<bool(int kind)>& receives) {
  std::vector<int> receiving;
  for (int p = std::max(firstPosition, 1); p <= PageState.ColumnCount; ++p)
    if (ColumnInUse(p) && (!receives || receives(KindAt(p)))) receiving.push_back(p);
  if (receiving.empty() || spare <= 0) return;
  const int n = static_cast<int>(receiving.size());
  int each = spare / n, rest = 0;
  if (each < maxGap - minGap) rest = spare % n;
  else each = maxGap - minGap;
  for (int p : receiving) {
    int16_t& gap = ListColumnGaps[KindAt(p)];
    gap = static_cast<int16_t>(gap + each + (rest > 0 ? 1 : 0));
    if (rest > 0) --rest;
  }
}

void SetColumnStarts(int origin) {
  int r = origin;
  for (int p = 1; p <= PageState.ColumnCount; ++p) {
    // A start of 0 marks a column that is not printed, and PlaceColumnLabels skips it.
    Of(ListColumnStarts, p) = 0;
    if (!ColumnInUse(p)) continue;
    const int kind = KindAt(p);
    const int w = Of(ReportLabelCols, kind);
    const int u = std::max<int>(w, ColumnLabelLength(kind));
    // The data is centred in the room of the wider label; the next column follows that room.
    ListColumnStarts[p] = static_cast<int16_t>(r + ListColumnGaps[kind] + (u + 1) / 2 - (w + 1) / 2);
    r += ListColumnGaps[kind] + u;
  }
}

std::string ColumnHeadingText(int width) {
  std::string line(static_cast<size_t>(std::max(width, 0)), ' ');
  PlaceColumnLabels(line, PageState.ColumnCount);
  return line;
}

void PlaceColumnLabels(std::string& line, int lastPosition) {
  for (int p = 1; p <= std::min<int>(lastPosition, PageState.ColumnCount); ++p) {
    const int kind = KindAt(p);
    const int start = p < static_cast<int>(ListColumnStarts.size()) ? ListColumnStarts[p] : 0;
    if (kind < 1 || start < 1) continue;
    const std::string label = kind < static_cast<int>(ReportLabels.size()) ? ReportLabels[kind] : "";
    if (label.empty()) continue;
    const int at = start + (Of(ReportLabelCols, kind) + 1) / 2 - (static_cast<int>(label.size()) + 1) / 2;
    if (at <= 0) continue;
    // The line grows when a label reaches past its end, so the heading can come out longer than
    // the width asked for.
    if (line.size() < at - 1 + label.size()) line.resize(at - 1 + label.size(), ' ');
    line.replace(static_cast<size_t>(at - 1), label.size(), label);
  }
}

void AddColumnHeading(const std::string& text) {
  const std::string trimmed = RTrim(text);
  if (trimmed.empty()) return;
  HeadingLines.push_back("T00" + trimmed);
  ++HeadingCount;
}

// The configured letters are brought to one character before comparing, so `letter` must be
// exactly one character to match. The static empty string keeps the returned reference valid when
// the row is absent.
const std::string& GenderRow(const std::string& letter) {
  static const std::string none;
  size_t row = 3;
  if (GenderLetters.size() > 1 && letter == FixedText(GenderLetters[1], 1)) row = 1;
  else if (GenderLetters.size() > 2 && letter == FixedText(GenderLetters[2], 1)) row = 2;
  return row < ReportGenders.size() ? ReportGenders[row] : none;
}

void ResetReportColumns() {
  ListColumnKinds.clear();
  ListColumnStarts.clear();
  ListColumnGaps.clear();
  ReportLabelCols.clear();
  ListTableWidth = 0;
  PendingNote = PendingNote2 = PendingIndent = EventCursor = ContinueColumn = 0;
}

// PendingIndent replaces the width for one call and is then cleared. Both chains share `printed`,
// and the flush comes last, after the pending state is reset.
void PrintPendingNotes(int16_t width) {
  PageState.rightLimit = PendingIndent != 0 ? PendingIndent : width;
  PendingIndent = 0;
  int16_t printed = 0;
  if (PendingNote != 0) PrintNoteText(PendingNote, printed);
  if (PendingNote2 != 0) PrintNoteText(PendingNote2, printed);
  PendingNote = PendingNote2 = 0;
  FlushReportLine();
}

}  // namespace zodada
