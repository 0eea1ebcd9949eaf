// PrintHorizontalChartSummary: the one-page "HSUM" description of a laid-out node work file,
// so that the user can judge a chart's size before printing it, with a small map of where the
// boxes of each level stand.
#include <algorithm>
#include <string>

#include "charts/horizontal_box_chart.h"
#include "charts/node_work_file.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "reporting/page_layer.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"

namespace zodada {

namespace {

// FindReportText reports through the shared FoundFlag, so each lookup overwrites the previous
// result. When nothing is found, `text` is emptied and no longer holds its earlier value.
bool SummaryText(const std::string& name, std::string& text) {
  int slot = 0;
  FindReportText(name, slot);
  text = FoundFlag == kTrue ? RTrim(ReportTextBody(slot)) : std::string();
  return FoundFlag == kTrue;
}

// `otherwise` replaces only a missing text; one that is found but blank is returned as blank.
std::string SummaryTextOr(const std::string& name, const std::string& otherwise) {
  std::string text;
  return SummaryText(name, text) ? text : otherwise;
}

void SetSubject(const std::string& text) { MsgContext.subject = FixedText(text, 52); }

// The variant picks which lines of section T are written. Message variables and the subject must
// be set beforehand, since the next caller overwrites them.
void TitleLines(char variant) {
  OutputDevice.headingVariant = variant;
  WritePageSection("T");
}

// The line is cleared first, or text left in the buffer would be printed.
void BlankLine() {
  ClearPrintLine();
  WriteReportLine();
}

// The person's number into [NVAR1] and name into [SUBJECT].
void PersonVariables(int16_t person) {
  SetMessageNumber(1, person);
  // The range is checked before reading, so number 0 or a stale number gives an empty subject. A
  // failed read does the same through StatusFlag.
  if (person >= 1 && person <= PersonCount()) {
    ReadPerson(person);
    SetSubject(StatusFlag == kTrue ? RTrim(PersonNameText(1)) : std::string());
  } else {
    SetSubject("");
  }
}

// The line being built holds at least `width` characters (at most the engine's line).
void WidenLine(int width) {
  // The width only grows here, so a narrower later request leaves it alone. The cap stays one
  // below kMaxPrintLine.
  width = std::min<int>(width, static_cast<int>(kMaxPrintLine) - 1);
  if (PageState.fullWidth < width) PageState.fullWidth = static_cast<int16_t>(width);
  ClearPrintLine();
}

// Pads on the left to five places: 42 becomes three blanks and "42". Longer numbers are returned
// whole, not cut.
std::string Right5(int value) {
  const std::string digits = std::to_string(value);
  return digits.size() >= 5 ? digits : std::string(5 - digits.size(), ' ') + digits;
}

// Settings of one run, filled by PrintHorizontalChartSummary before Page is called. The default
// pitch matches the other defaults: 15 + 0 + 2 = 17.
struct Summary {
  int16_t kind = 2;
  int dwth = 15, bsep = 0, pitch = 17;
  double multiply = 0;
  bool rootAtBottom = false, mirrored = false;
  int state = 0;

  // Work file columns count in half boxes: columns 1 and 3 are positions 1 and 2. A column between
  // them lands on a half, which goes to the even neighbour: column 2 (1.5) gives 2, and column 4
  // (2.5) also gives 2.
  int BoxPosition(int column) const {
    return static_cast<int>(RoundHalfEven((column + 1) / 2.0));
  }

  void MapRow(int level) {
    const NodeFileHeader& h = NodeHeader;
    const int t = OutputDevice.pageWidth, m = PageState.insideMargin, o = PageState.outsideMargin;
    // The 30 characters before the map hold the figures; a narrow page still gets 20 cells.
    int cells = std::max(t - m - o - 30, 20);
    // Box positions per map cell. With highColumn 399 and 100 cells it is 400 / 200 = 2, so two
    // positions share a cell. With highColumn 59 it would be 0.3, so the map shrinks to 30 cells
    // of one position each instead of being stretched.
    double perCell = (h.highColumn + 1) / (2.0 * cells);
    if (perCell < 1) {
      cells = (h.highColumn + 1) / 2;
      perCell = 1;
    }
    ReadNodeRecord("GLREC", level);
    // A copy, so the loop bounds stay fixed while node records are read.
    const NodeFileLevel range = NodeLevel;
    int first = BoxPosition(range.firstColumn), last = BoxPosition(range.lastColumn);
    // Mirroring swaps the ends: the level's last column becomes its leftmost position.
    if (mirrored) {
      first = BoxPosition(MirroredColumn(range.lastColumn, h.highColumn, true));
      last = BoxPosition(MirroredColumn(range.firstColumn, h.highColumn, true));
    }
    WidenLine(30 + cells);
    ClearPrintLine();
    SetPrintText(2, Right5(level));
    SetPrintText(8, Right5(first));
    SetPrintText(14, Right5(last));
    SetPrintText(20, Right5(range.lastNode - range.firstNode + 1));
    std::string map(static_cast<size_t>(cells), ' ');
    // A level whose firstNode is below 1 leaves the map blank.
    for (int node = range.firstNode; node >= 1 && node <= range.lastNode; ++node) {
      ReadNodeRecord("NODEREC", node);
      int cell = static_cast<int>(RoundHalfEven((NodeRecord.column + 1) / (2 * perCell)));
      // Rounding can give 0 or pass the end, and the cell indexes the string below.
      cell = std::clamp(cell, 1, cells);
      // With 30 cells, cell 1 becomes 30.
      if (mirrored) cell = cells - cell + 1;
      char& mark = map[static_cast<size_t>(cell - 1)];
      // Several nodes may share a cell. An 'x', for a negative firstChild, replaces an 'o' and is
      // never replaced by one.
      if (NodeRecord.firstChild < 0) mark = 'x';
      else if (mark == ' ') mark = 'o';
    }
    SetPrintText(31, map);
    FlushReportLine();
  }

  void Page() {
    const NodeFileHeader& h = NodeHeader;
    OutputDevice.headingVariant = ' ';
    StartNewPage();
    // If the text is missing, the key itself is shown, such as CTYPE2.
    std::string kindText = SummaryTextOr("CTYPE" + std::to_string(kind), "CTYPE" + std::to_string(kind));
    if (kind == 3) kindText += " " + SummaryTextOr((h.flags & kNodeWithoutSiblings) ? "WOUTSIB" : "WITHSIB", "");
    SetMessageVariable(kindText);
    TitleLines('1');
    BlankLine();
    if (kind == 3) {
      TitleLines('3');
      // Both persons go through the same variables, so the first must be printed before the second
      // is loaded.
      PersonVariables(h.id1);
      TitleLines('4');
      PersonVariables(h.id2);
      TitleLines('5');
    } else {
      PersonVariables(h.rootPerson);
      TitleLines('2');
    }
    BlankLine();
    SetMessageNumber(1, h.lastNodeIndex);
    SetMessageNumber(2, h.highLevel);
    // Half columns turned into box positions: highColumn 39 gives 20.
    SetMessageNumber(3, (h.highColumn + 1) / 2);
    TitleLines('A');
    BlankLine();
    std::string text;
    if (SummaryText("GARANGE1", text)) {
      SetMessageVariable(text);
      TitleLines('B');
    }
    SetMessageVariable(SummaryTextOr("BASELOC" + std::to_string(rootAtBottom ? 2 : 1), ""));
    SetSubject(SummaryTextOr((kind == 1 ? "PARANGE" : "CARANGE") + std::to_string(mirrored ? 2 : 1), ""));
    TitleLines(kind == 1 ? 'C' : 'D');
    if (SummaryText("ALIGN" + std::to_string(state), text)) {
      SetMessageVariable(text);
      TitleLines('E');
    }
    BlankLine();
    const int width = HorizontalChartWidth(h.highColumn, pitch);
    // At least 1, because the page count divides by it.
    const int m = PageState.insideMargin, o = PageState.outsideMargin, t = std::max<int>(OutputDevice.pageWidth, 1);
    // Rounds up: width 250 with margins of 10 on a page of 132 gives (260 + 131) / 132 = 2 pages.
    const int pages = (width + m + o + t - 1) / t;
    SetMessageNumber(1, dwth);
    SetMessageNumber(2, bsep);
    SetMessageVariable(std::to_string(width));
    TitleLines('F');
    SetMessageVariable(Trim(DecimalText((width + m + o) * multiply)));
    TitleLines('G');
    SetMessageNumber(1, t);
    SetMessageVariable("(" + std::to_string(m) + "," + std::to_string(o) + ")");
    SetMessageNumber(3, pages);
    TitleLines('H');
    // Whole boxes that fit between the margins: (132 - 10) / 17 = 7. Twenty positions then need
    // (20 - 1) / 7 + 1 = 3 strips, printed only when this differs from the page count. The
    // perStrip test also prevents a division by zero.
    const int perStrip = (t - m - o) / pitch;
    if (state != kAlignBetween && state != kAlignPlacing && state != kAlignParents && perStrip > 0) {
      const int strips = ((h.highColumn + 1) / 2 - 1) / perStrip + 1;
      if (strips != pages) {
        SetMessageNumber(1, strips);
        TitleLines('I');
      }
    }
    BlankLine();
    TitleLines('T');
    // With the root at the bottom the highest level comes first, so rows run down the page as in
    // the chart. Esc ends the map early.
    for (int i = 0; i <= h.highLevel && AnswerKey != kKeyEsc; ++i) MapRow(rootAtBottom ? h.highLevel - i : i);
  }
};

}  // namespace

void PrintHorizontalChartSummary(int16_t chartKind) {
  Summary s;
  s.kind = chartKind;
  try {
    static constexpr const char* kCodes[] = {"", "AHBX", "DHBX", "FPTH"};
    // The width options are read from the chart's own definitions, before HSUM begins. A kind
    // outside 1 to 3 uses DHBX.
    LoadReportDefinitions(kCodes[chartKind >= 1 && chartKind <= 3 ? chartKind : 2]);
    s.dwth = GetReportOption("DWTH");
    if (s.dwth <= 0) s.dwth = 15;
    s.bsep = std::max<int>(GetReportOption("BSEP"), 0);
    s.pitch = s.dwth + s.bsep + 2;
    BeginReport("HSUM");
    if (StatusFlag != kTrue) return;
    std::string multiply;
    SummaryText("MULTIPLY", multiply);
    s.multiply = LeadingNumber(multiply);
    OpenFamilyFiles("READ");
    if (StatusFlag == kTrue) OpenNodeWorkFile("READQ");
    // StatusFlag is tested first, so the header is examined only after both opens succeeded.
    if (StatusFlag != kTrue || NodeHeader.rootPerson == 0 || !NodeFileFitsChart(chartKind, true)) {
      CloseFamilyFiles();
      return;
    }
    s.state = NodeHeader.flags & kNodeAlignMask;
    // In these two states the summary stops with a message before any output is opened.
    if (s.state == kAlignNothing || s.state == kAlignPlacing) {
      ShowMessage("HBOXM021");
      CloseFamilyFiles();
      return;
    }
    PersonVariables(NodeHeader.rootPerson);
    if (!AskChartPlacement(chartKind, s.rootAtBottom, s.mirrored)) {
      CloseFamilyFiles();
      return;
    }
    OpenReportOutput();
    if (StatusFlag != kTrue) {
      CloseFamilyFiles();
      return;
    }
    WidenLine(99);
    // Each pass prints the complete page again, until no further pass is wanted or Esc is pressed.
    do {
      s.Page();
      EndReport();
    } while (OutputDevice.anotherPass != 0 && AnswerKey != kKeyEsc);
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), 0);
    CloseReportOutput();
  }
  // Reached after normal printing and after a caught RunError alike; the early returns above close
  // the family files themselves.
  CloseFamilyFiles();
  CloseAllFilesQuietly();
}

}  // namespace zodada
