// The relationship table RELS of the relatives work file: how many distinct relatives the base
// has for each pair of generations up (to the common ancestor) and relative generation, with
// the short relationship names over the counts when asked, row, column and running totals.
#include <algorithm>
#include <cstdlib>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/relationship_names.h"
#include "core/shared_state.h"
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"
#include "reports/relationship_report.h"
#include "core/relationship_work_file.h"

namespace zodada {

namespace {

// Pads on the left but never cuts: "12" in width 5 gets three blanks, while "123456" in width 4
// stays whole. A width of zero or less gives an empty text.
std::string Right(const std::string& text, int width) {
  if (width <= 0) return std::string();
  if (static_cast<int>(text.size()) >= width) return text;
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

// An index outside the layout gives 0, which PutAt ignores as a column.
int16_t Start(int i) { return static_cast<size_t>(i) < ColumnStarts.size() ? ColumnStarts[static_cast<size_t>(i)] : 0; }
int16_t Width(int label) {
  return static_cast<size_t>(label) < ReportLabelCols.size() ? ReportLabelCols[static_cast<size_t>(label)] : 0;
}

// Columns count from 1, and the line never grows: "ABCDE" at column 8 of a 10-character line
// writes only "ABC".
void PutAt(std::string& line, int column, const std::string& text) {
  if (column < 1 || static_cast<size_t>(column - 1) >= line.size()) return;
  const size_t at = static_cast<size_t>(column - 1);
  line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
}

// Rows run over the relative generation g, columns over v, the negated generations up. Column 1
// holds g, column 2 - v a count and column A + 3 the row total; with A = 3, v = -3 lands in column
// 5 and the total in 6.
void PrintTable(int16_t A, int16_t L, const std::vector<std::vector<int32_t>>& counts, bool names,
                const std::string& totalsLabel, const std::string& runningLabel) {
  const int last = A + 3;
  std::vector<int32_t> columnTotals(static_cast<size_t>(A) + 1, 0);
  int64_t grand = 0;
  std::string namesLine(PrintLine.size(), ' ');
  for (int g = -A; g <= L && AnswerKey != kKeyEsc; ++g) {
    WriteReportLine();
    SetPrintText(Start(1), Right(IntText(static_cast<int16_t>(g)), 8));
    int64_t rowTotal = 0;
    for (int v = 0; v >= -A; --v) {
      const int column = 2 - v;
      // Both indexes are shifted to start at 0: with A = 3, g = -1 and v = -2 read counts[2][2].
      const int32_t n = counts[static_cast<size_t>(g + A)][static_cast<size_t>(-v)];
      const int w = Width(column);
      // With no negative depth, g cannot lie below v: two generations up and none down already
      // gives -2. Such cells and zero counts get a dot.
      if (g >= v && n != 0) {
        if (names) {
          // A name longer than the column is cut to it, so that it never runs into the next one.
          const std::string name =
              RelationshipName("S", "*", static_cast<int16_t>(v), static_cast<int16_t>(g), ReportRelations);
          PutAt(namesLine, Start(column), Right(name.substr(0, static_cast<size_t>(std::max(w, 0))), w));
        }
        if (n > 0) SetPrintText(Start(column), Right(std::to_string(n), w));
        columnTotals[static_cast<size_t>(-v)] += n;
        rowTotal += n;
      } else {
        // Puts the dot in the column's last position, under the final digit of the right-aligned
        // counts.
        SetPrintText(Start(column) + w - 1, ".");
      }
    }
    SetPrintText(Start(last), Right(std::to_string(rowTotal), Width(last)));
    if (names) {
      // FlushReportLine works on PrintLine, so the counts are set aside while the names go out
      // first, then put back. This local string hides the table of the same name inside the block.
      const std::string counts = PrintLine;
      PrintLine = namesLine;
      FlushReportLine();
      namesLine.assign(counts.size(), ' ');
      PrintLine = counts;
    }
    FlushReportLine();
    grand += rowTotal;
  }
  // Esc ends only the row loop; the totals below still print and cover the rows done so far.
  WriteReportLine();
  SetPrintText(Start(1), totalsLabel);
  for (int v = 0; v >= -A; --v)
    SetPrintText(Start(2 - v), Right(std::to_string(columnTotals[static_cast<size_t>(-v)]), Width(2 - v)));
  SetPrintText(Start(last), Right(std::to_string(grand), Width(last)));
  FlushReportLine();
  SetPrintText(Start(1), runningLabel);
  int64_t running = 0;
  for (int v = 0; v >= -A; --v) {
    // Column totals 1, 4 and 6 print as 1, 5 and 11, so the last figure agrees with the grand
    // total.
    running += columnTotals[static_cast<size_t>(-v)];
    SetPrintText(Start(2 - v), Right(std::to_string(running), Width(2 - v)));
  }
  FlushReportLine();
}

}  // namespace

void RelationshipTableReport(int16_t kind) {
  // Set before the layout, because RunLayoutInput passes this code on.
  SummaryCode = "RELS";
  if (!BeginRelationshipRun("RELS", kind)) return;
  // Each return after this point puts the value back.
  const int16_t keptVertical = SummaryVertical;
  try {
    const bool names = ReportOptions[8] != 0;
    const int16_t A = AncestorGenerations, L = LowestGeneration;
    // With A = 3 and L = 2 this is 6 rows by 4 columns.
    std::vector<std::vector<int32_t>> counts(static_cast<size_t>(A + L) + 1, std::vector<int32_t>(static_cast<size_t>(A) + 1, 0));
    const std::string totalsLabel = RTrim(FieldWord("08001", 2));
    const std::string runningLabel = RTrim(FieldWord("08008", 2));
    SummaryVertical = 0;  // the table is always horizontal
    LayoutTableColumns();
    if (StatusFlag != kTrue) {
      SummaryVertical = keptVertical;
      return CloseRelationshipRun();
    }
    const size_t lineLength = PrintLine.size();
    ShowMessage("XXXXM015");
    PageState.indentColumn = 1;
    AnswerKey = 0;
    ShowMessage("XXXXM064");
    // Cleared again so that a key given to the message cannot stop the walk.
    AnswerKey = 0;

    int16_t result = 0;
    int32_t position = 0;
    // Reads the base again to start the walk there, so the first turn of the loop handles the base
    // record itself.
    ReadRelationshipWorkRecord("BASE", result, position);
    while (WalkGoesOn(result)) {
      if (WorkRec.person > 0) {
        const WorkGenerations g = CurrentGenerations();
        // Keeps both indexes inside the table; a record outside the limits is left out of the
        // counts.
        if (g.relative >= -A && g.relative <= L && g.up >= 0 && g.up <= A)
          ++counts[static_cast<size_t>(g.relative + A)][static_cast<size_t>(g.up)];
      }
      ReadRelationshipWorkRecord("WRKREC", result, position);
    }
    // The walk's key is held back while output is opened and printed, then restored for EndReport.
    // A walk ended by Esc therefore still prints what it had counted.
    const int16_t walkKey = AnswerKey;
    AnswerKey = 0;

    OpenReportOutput();
    if (StatusFlag != kTrue) {
      SummaryVertical = keptVertical;
      CloseReportOutput();
      return CloseRelationshipRun();
    }
    // Brings the line back to at least its laid-out length in case opening the output left it
    // shorter.
    if (PrintLine.size() < lineLength) PrintLine.resize(lineLength, ' ');
    const int margins = PageState.insideMargin + PageState.outsideMargin;
    if (OutputDevice.type != kOutputPrinter && OutputDevice.pageWidth - margins < PageState.textWidth) {
      ShowMessage("XXXXM070");
      if (AnswerKey == kKeyEsc) {
        SummaryVertical = keptVertical;
        CloseReportOutput();
        return CloseRelationshipRun();
      }
      // Any answer not starting with 1, an empty one included, widens the line to the full text
      // width.
      if (AnswerText.empty() || AnswerText[0] != '1') {
        WidenReportLine(PageState.textWidth);
      }
    }
    BuildTableHeadings();
    PrintTable(A, L, counts, names, totalsLabel, runningLabel);
    AnswerKey = walkKey;
    OutputDevice.anotherPass = 0;
    EndReport();
    CloseFamilyFiles();
  } catch (const RunError& e) {
    // Control then falls through to the restore and close below, as after a normal run.
    ShowErrorMessage("XXXXM098", e.number(), __LINE__);
    OutputDevice.anotherPass = 0;
    CloseReportOutput();
  }
  SummaryVertical = keptVertical;
  CloseRelationshipRun();
}

}  // namespace zodada
