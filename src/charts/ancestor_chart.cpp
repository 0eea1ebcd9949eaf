/*
 * Draws an ancestor chart as characters on a page in memory and prints that page, in side-by-side
 * strips when it is wider than the paper. The ancestors form a binary tree in which node n has its
 * father at 2n and its mother at 2n + 1; two layouts of node positions come from the
 * initialization file and are checked before use. AncestorChartMain loads the layouts and the line
 * characters, then asks which chart is wanted. DrawChartForm fills the page and PrintChartPage
 * sends it out. The steps tell each other of failure and cancelling through the shared StatusFlag
 * and AnswerKey.
 */
#include "charts/ancestor_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "common/text_input.h"
#include "common/user_seam.h"
#include "core/init_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/printer_setups.h"
#include "core/program_entry.h"
#include "core/run_state.h"
#include "core/system_tables.h"
#include "core/shared_state.h"
#include "core/program_entries.h"
#include "reporting/page_layer.h"
#include "reporting/report_output.h"
#include "reporting/report_runner.h"
#include "reporting/report_texts.h"

namespace zodada {

// Rows count from 0, while PutChartText counts columns from 1.
std::vector<std::string> ChartPage;
// Indexed directly by layout (1 or 2) and node number (from 1); index 0 of either is not filled.
std::array<std::array<ChartNode, kChartNodes + 1>, 3> ChartNodeLayout{};
// Slot 1 is the horizontal line, 2 the junction on the child's line, 3 the vertical line, 4 the
// father's corner, 5 the mother's corner and 6 the cross. Slot 0 stays blank.
std::string ChartLineChars = std::string(7, ' ');
ChartTexts ChartWords;
int ChartTitleEnd = 1;

namespace {

const ChartNode& Node(int16_t layout, int n) { return ChartNodeLayout[static_cast<size_t>(layout)][static_cast<size_t>(n)]; }
int C(int16_t layout, int n) { return Node(layout, n).column; }
int L(int16_t layout, int n) { return Node(layout, n).line; }

char LineChar(int slot) { return ChartLineChars[static_cast<size_t>(slot)]; }

// A horizontal run: at most 52 line characters, blanks after them.
void PutRun(int line, int column, int length) {
  // The blanks count too: a run of 60 writes 52 line characters and then clears 8 cells.
  if (length <= 0) return;
  std::string run(static_cast<size_t>(length), ' ');
  std::fill_n(run.begin(), std::min(length, 52), LineChar(1));
  PutChartText(line, column, run);
}

void PutChar(int line, int column, char c) { PutChartText(line, column, std::string(1, c)); }

// One-digit numbers get a leading blank so that the points line up: \" 7.\" and \"12.\".
std::string NodeNumberText(int n) { return n < 10 ? " " + std::to_string(n) + "." : std::to_string(n) + "."; }

// `first`, then `second` `gap` columns after the first two-blank place that follows it, in
// `width` characters.
std::string TwoLabels(const std::string& first, const std::string& second, int gap, int width) {
  // The 200 spare columns leave room to find two blanks and place the second label even when
  // `width` is small or negative; the cut to `width` comes last. A first label of 4 characters and
  // a gap of 16 put the second at index 20.
  std::string line(static_cast<size_t>(std::max(width, 0)) + 200, ' ');
  line.replace(0, first.size(), first);
  const size_t p = line.find("  ");
  line.replace(p + static_cast<size_t>(gap), second.size(), second);
  return line.substr(0, static_cast<size_t>(std::max(width, 0)));
}

// Gives an empty text for a slot not loaded yet, because the layout check measures the boxes
// before the labels are looked up.
const std::string& Label(int slot) {
  static const std::string none;
  return static_cast<size_t>(slot) < ReportLabels.size() ? ReportLabels[static_cast<size_t>(slot)] : none;
}

// The detail lines of a box on the blank form: (line offset, text).
std::vector<std::pair<int, std::string>> FormDetails(int16_t layout, int n, const NodeBox& b) {
  // Layout 1 puts one label on a line, layout 2 pairs them. A marriage entry pushes the last pair
  // down: in layout 2 it stands at offset 3 with one and at offset 2 without.
  const int m = b.marriage;
  if (layout == 1)
    return m ? std::vector<std::pair<int, std::string>>{{1, Label(5)}, {2, Label(6)}, {3, Label(8)},
                                                         {4, Label(9)}, {5, Label(11)}, {6, Label(12)}}
             : std::vector<std::pair<int, std::string>>{{1, Label(5)}, {2, Label(6)}, {3, Label(11)}, {4, Label(12)}};
  if (n >= 16 && n <= 31) return {{1, TwoLabels(Label(5), Label(11), 16, b.w2)}};
  std::vector<std::pair<int, std::string>> lines = {{1, TwoLabels(Label(5), Label(6), 13, b.w2)}};
  if (m) lines.emplace_back(2, TwoLabels(Label(8), Label(9), 13, b.w2));
  lines.emplace_back(2 + m, TwoLabels(Label(11), Label(12), 13, b.w2));
  return lines;
}

// The cells a node's box covers: (line, first column, width).
struct Span {
  int line, column, width;
};
// Built from the same box and detail lines as the drawing, so the check and the drawing agree.
// Only the offsets of the details matter here, not their texts.
std::vector<Span> BoxSpans(int16_t layout, int n) {
  const NodeBox b = ChartNodeBox(layout, n);
  std::vector<Span> spans = {{b.nameLine, b.s, b.w1}};
  // The spouse heading stands one line above the name, starts one column further left and is two
  // columns wider, as DrawChartForm writes it.
  if (n == kSpouseNode) spans.push_back({L(layout, n) - 1, C(layout, n) - 1, b.w1 + 2});
  for (const auto& [offset, text] : FormDetails(layout, n, b))
    spans.push_back({L(layout, n) + offset, b.detailColumn, b.w2});
  return spans;
}

// In layout 1 nodes 16 to 31 have no box, only the place for a continuation mark.
bool BoxedNode(int16_t layout, int n) { return n <= 15 || n == kSpouseNode || (layout == 2 && n <= 31); }

}  // namespace

// Needs a page already filled with rows, since the line is checked against the chart's size and
// not the page's. A negative `width` means the length of the text; a larger one pads with blanks,
// so an empty text with a width clears cells. What falls off the page is dropped: at column -1 the
// first two characters are skipped.
void PutChartText(int line, int column, const std::string& text, int width) {
  if (line < 0 || line >= kChartLines || column > kChartColumns) return;
  const int length = width >= 0 ? width : static_cast<int>(text.size());
  std::string& row = ChartPage[static_cast<size_t>(line)];
  // Written in place, character by character within the page: no copy of the text is made.
  for (int k = std::max(0, 1 - column); k < length && column + k <= kChartColumns; ++k)
    row[static_cast<size_t>(column + k - 1)] = static_cast<size_t>(k) < text.size() ? text[static_cast<size_t>(k)] : ' ';
}

// The first character is the sign, a blank or a minus; ChartIdText relies on this when it cuts it
// off.
std::string AhnentafelText(double number) {
  // A number worked out from the largest ones a work file may hold can overflow: it is shown
  // as unknown.
  if (!std::isfinite(number)) return std::string(number < 0 ? "-" : " ") + "?";
  char buffer[64];
  const double magnitude = std::fabs(number);
  std::string digits;
  // Whole numbers below 1e15 are written exactly and fractions are rounded to a whole number. From
  // 1e15 on the text has an exponent and 15 significant digits without trailing zeros: 1.5e16
  // becomes 1.5E+16.
  if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
    digits = std::to_string(static_cast<uint64_t>(magnitude));
  } else if (magnitude < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    digits = buffer;
  } else {
    std::snprintf(buffer, sizeof buffer, "%.14E", magnitude);
    std::string text = buffer;
    const size_t e = text.find('E');
    std::string mantissa = text.substr(0, e);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    // Needed when all decimals were zeros: 1e15 would otherwise read 1.E+15.
    if (mantissa.back() == '.') mantissa.pop_back();
    digits = mantissa + text.substr(e);
  }
  return (number < 0 ? "-" : " ") + digits;
}

// The first number of generation g is 2 to the power g, so number 10 in generation 3 is 10 - 8 + 1
// = 3 and the text is 3-3.
std::string ChartIdText(int16_t generation, double number) {
  const double position = number - std::ldexp(1.0, generation) + 1;
  return IntText(generation) + "-" + AhnentafelText(position).substr(1);
}

// Taken from the number, not from its text: the text of a number of 16 or more digits has
// lost its last digits.
int16_t AhnentafelParity(double number) { return std::fmod(std::fabs(number), 2.0) == 1.0 ? 1 : 0; }

// Works out a box from the columns of its neighbours, so moving a node also resizes the boxes
// beside it.
NodeBox ChartNodeBox(int16_t layout, int n) {
  NodeBox b;
  if (n == 1) {
    // The first person's box starts right of the parents' column, and its name may run up to the
    // column of node 16. Nodes 2 and 3 of layout 2 are built in a similar way.
    b.s = C(layout, 2) + 2;
    b.w1 = C(layout, 16) - b.s;
    b.w2 = C(layout, layout == 1 ? 4 : 8) - b.s - 1;
  } else if (layout == 2 && (n == 2 || n == 3)) {
    b.s = C(layout, 2 * n) + 1;
    b.w1 = C(layout, 16) - b.s;
    b.w2 = C(layout, 8) - b.s - 1;
  } else if (n >= 2 && n <= 15) {
    // The box fills the space up to the parents' column. With the node in column 40 and the
    // parents in 60, the name takes columns 41 to 59 and the details, indented by one, 42 to 59.
    b.s = C(layout, n) + 1;
    b.w1 = C(layout, 2 * n) - b.s;
    b.w2 = b.w1 - 1;
  } else if (n >= 16 && n <= 31) {
    b.s = C(layout, n) + 1;
    // Both the name and the details end in column 124.
    b.w1 = 125 - b.s;
    b.w2 = 124 - b.s;
  } else {
    b.s = C(layout, kSpouseNode) + 1;
    b.w1 = C(layout, layout == 1 ? 7 : 14) - b.s - 2;
    b.w2 = b.w1;
  }
  // The connecting line runs along the node's own line, so the name goes above it. The spouse has
  // no such line and keeps the name on its own.
  b.nameLine = n == kSpouseNode ? L(layout, n) : L(layout, n) - 1;
  b.detailColumn = (n == 1 || n == kSpouseNode) ? b.s : b.s + 1;
  // Node 1 and the fathers, who have even numbers, carry the marriage entry: node 4 does, node 5
  // does not. Nodes 16 to 31 of layout 2 lose it again because they have a single detail line.
  b.marriage = (n == 1 || (n % 2 == 0 && n != kSpouseNode)) ? 1 : 0;
  if (layout == 2 && n >= 16 && n <= 31) b.marriage = 0;
  return b;
}

// Returns the first broken rule and sets `node` to where it was found; an empty text and node 0
// mean the layout can be drawn.
std::string ChartLayoutProblem(int16_t layout, int16_t& node) {
  auto fail = [&](int n, const std::string& problem) {
    node = static_cast<int16_t>(n);
    return problem;
  };
  for (int n = 1; n <= kChartNodes; ++n) {
    const ChartNode& p = Node(layout, n);
    if (n != 32 && (p.line < 4 || p.line > kChartLines - 1 || p.column < 1 || p.column > kChartColumns))
      return fail(n, "the node lies off the page");
  }
  for (int n = 1; n <= 15; ++n) {
    // DrawChartForm counts on these relations: its vertical lines run from child to parent in one
    // shared column, and its horizontal runs go to the right.
    if (!(L(layout, 2 * n) < L(layout, n) && L(layout, n) < L(layout, 2 * n + 1)))
      return fail(n, "the father is not above and the mother not below");
    if (C(layout, 2 * n) != C(layout, 2 * n + 1)) return fail(n, "father and mother stand in different columns");
    if (C(layout, 2 * n) <= C(layout, n)) return fail(n, "the parents do not stand right of the child");
  }
  // Holds for each cell the node whose box covers it, 0 for a free one. A box may cover its own
  // cells twice, but not those of another node.
  std::vector<std::vector<int>> owner(kChartLines, std::vector<int>(kChartColumns + 1, 0));
  for (int n = 1; n <= kChartNodes; ++n) {
    if (n == 32) continue;
    const ChartNode& p = Node(layout, n);
    if (!BoxedNode(layout, n)) {
      if (p.column + 1 > kChartColumns) return fail(n, "the continuation mark lies off the page");
      continue;
    }
    // DrawChartLabels clears the cells from column 125 on, so a box must end before it.
    if (layout == 2 && n >= 16 && n <= 31 && p.column + 1 > 124) return fail(n, "the box reaches column 125");
    for (const Span& sp : BoxSpans(layout, n)) {
      if (sp.width < 1) return fail(n, "the box has no room");
      if (sp.line < 4 || sp.line > kChartLines - 1 || sp.column < 1 || sp.column + sp.width - 1 > kChartColumns)
        return fail(n, "the box lies off the page");
      for (int c = sp.column; c < sp.column + sp.width; ++c) {
        int& o = owner[static_cast<size_t>(sp.line)][static_cast<size_t>(c)];
        if (o != 0 && o != n) return fail(n, "the box overlaps the box of node " + std::to_string(o));
        o = n;
      }
    }
  }
  node = 0;
  return std::string();
}

// Reads both layouts in one pass, layout 1 first, and within each the nodes in rising order. On
// failure it returns false, with StatusFlag not true, and the chart must not be drawn.
bool LoadChartNodeLayout() {
  SeekInitSection("ACHTNODE");
  if (StatusFlag != kTrue) return false;
  // Declared outside the try block so that the handler can still name the layout and node being
  // read.
  int16_t layout = 1;
  int n = 1;
  try {
    for (layout = 1; layout <= 2; ++layout)
      for (n = 1; n <= kChartNodes; ++n) {
        ChartNode& p = ChartNodeLayout[static_cast<size_t>(layout)][static_cast<size_t>(n)];
        // The column comes before the line in the section; swapping these reads would exchange the
        // two.
        p.column = InputInteger(kInitChannel);
        p.line = InputInteger(kInitChannel);
      }
  } catch (const RunError&) {
    // The section ends (or holds a number too large) before its 66 pairs: the node is named.
    CloseChannel(kInitChannel);
    SetMessageVariable("the section holds no usable pair of numbers for it");
    SetMessageNumber(1, layout);
    SetMessageNumber(2, n);
    ShowMessage("ACHTM008");
    StatusFlag = kFalse;
    return false;
  }
  CloseChannel(kInitChannel);
  // Both layouts are checked although one will be drawn, because the user chooses between them
  // only later.
  for (int16_t form = 1; form <= 2; ++form) {
    int16_t node = 0;
    const std::string problem = ChartLayoutProblem(form, node);
    if (problem.empty()) continue;
    SetMessageVariable(problem);
    SetMessageNumber(1, form);
    SetMessageNumber(2, node);
    ShowMessage("ACHTM008");
    StatusFlag = kFalse;
    return false;
  }
  StatusFlag = kTrue;
  return true;
}

// Loads slots 1 to 12 of ReportLabels, which FormDetails picks by number; changing the order of
// the codes moves the words to other places on the chart.
void LoadAncestorChartLabels(int16_t layout) {
  const int16_t margins = static_cast<int16_t>(PageState.insideMargin + PageState.outsideMargin);
  int16_t width = PageState.textWidth > 0 ? PageState.textWidth
                                          : static_cast<int16_t>(OutputDevice.pageWidth - margins);
  static const char* const kCodes[] = {"07011", "01020", "01010", "01016", "01030", "01032",
                                       "02011", "02020", "02021", "02015", "01040", "01042"};
  ReportLabels.assign(13, std::string());
  for (int slot = 1; slot <= 12; ++slot) {
    const std::string code = kCodes[slot - 1];
    // Layout 1 takes the second form of each word. Layout 2 takes the first, except for slot 3.
    const bool longForm = layout == 1 || slot == 3;
    ReportLabels[static_cast<size_t>(slot)] = FieldWord(code, longForm ? 2 : 1);
  }
  // The chart needs 132 columns besides the margins. With margins of 10 in all, a page of 100 is
  // below 142 and the user is asked; any answer but yes sets the text width to 0.
  if (OutputDevice.pageWidth < margins + 132) {
    SetMessageNumber(1, OutputDevice.pageWidth);
    SetMessageNumber(2, margins + 132);
    ShowMessage("XXXXM009");
    if (!AnswerIsYes()) width = 0;
  }
  PageState.textWidth = width;
  StatusFlag = kTrue;
}

// Clears each box line to its full width while writing it, and so must run after the connecting
// lines are drawn and before the crosses.
void DrawChartLabels(int16_t layout, bool numbers) {
  for (int n = 1; n <= kChartNodes; ++n) {
    if (n > 15 && n != kSpouseNode) continue;
    const NodeBox b = ChartNodeBox(layout, n);
    PutChartText(b.nameLine, b.s, numbers && n >= 2 && n <= 31 ? NodeNumberText(n) : "", b.w1);
    for (const auto& [offset, text] : FormDetails(layout, n, b))
      PutChartText(L(layout, n) + offset, b.detailColumn, text, b.w2);
    if (n >= 8 && n <= 15) {
      // Nodes 16 to 31 are handled with their child, so that node 8 does 16 and 17.
      for (int g : {2 * n, 2 * n + 1}) {
        if (layout == 2) {
          const int c = C(layout, g);
          PutChartText(L(layout, g) - 1, c + 1, numbers ? NodeNumberText(g) : "", 124 - c);
          PutChartText(L(layout, g) + 1, c + 2, TwoLabels(Label(5), Label(11), 16, 123 - c), 123 - c);
        }
        // In layout 2 this clears column 125, where the parents' line drawn by DrawChartForm ends,
        // so the line stops at 124. In layout 1 it clears the cells right of the node.
        PutChartText(L(layout, g), (layout == 1 ? C(layout, g) : 124) + 1, std::string(50, ' '));
      }
    }
    if (n == 1 && numbers) PutChartText(L(layout, 1) - 1, C(layout, 1) + 2, "1.");
  }
}

// Starts from an empty page, so texts of the caller's own must be added afterwards.
void DrawChartForm(int16_t layout, bool numbers) {
  ChartPage.assign(kChartLines, std::string(kChartColumns, ' '));
  PutChartText(0, 1, FixedText(RunState.reportTitle, 40));
  // The place is found from the first two blanks: a title of 10 characters without double blanks
  // gives 12.
  ChartTitleEnd = static_cast<int>(ChartPage[0].find("  ")) + 2;
  for (int n = 1; n <= 15; ++n) {
    const int c = C(layout, n), l = L(layout, n), f = 2 * n, m = 2 * n + 1;
    // The run reaches the parents' column, where the junction then replaces its last character.
    // From column 20 to 40 it fills 21 to 40.
    PutRun(l, c + 1, C(layout, f) - c);
    PutChar(l, C(layout, f), LineChar(2));
    for (int line = l - 1; line >= L(layout, f) + 1; --line) PutChar(line, C(layout, f), LineChar(3));
    PutChar(L(layout, f), C(layout, f), LineChar(4));
    for (int line = l + 1; line <= L(layout, m) - 1; ++line) PutChar(line, C(layout, m), LineChar(3));
    PutChar(L(layout, m), C(layout, m), LineChar(5));
    if (layout == 2 && n >= 8) {
      PutRun(L(layout, f), C(layout, f) + 1, 125 - C(layout, f));
      PutRun(L(layout, m), C(layout, m) + 1, 125 - C(layout, m));
    }
  }
  DrawChartLabels(layout, numbers);
  const NodeBox spouse = ChartNodeBox(layout, kSpouseNode);
  PutChartText(L(layout, kSpouseNode) - 1, C(layout, kSpouseNode) - 1, ChartWords.spouse1, spouse.w1 + 2);
  // Where a box lies right of the parents' column, the junction becomes a cross and the line goes
  // on between the name and the details.
  const auto cross = [&](int line, int column) {
    PutChar(line, column, LineChar(6));
    PutRun(line, column + 1, 52);
  };
  cross(L(layout, 1), C(layout, 2));
  if (layout == 2) {
    cross(L(layout, 2), C(layout, 4));
    cross(L(layout, 3), C(layout, 6));
  }
}

// Prints the page once, in as many strips as the paper needs. All strips carry the same page
// number, and the form offset is put back at the end so the next page starts at the left again.
void PrintChartPage(bool askStrips) {
  AnswerKey = 0;
  const int16_t counter = PageState.pageNumber;
  SetMessageVariable(MsgContext.chartId);
  const int16_t start = OutputDevice.formOffset;
  int strips = 0;
  int16_t after = counter;
  for (;;) {
    ++strips;
    for (int line = 0; line < kChartLines; ++line) {
      if (AnswerKey != kKeyEsc && User().EscPressed()) AnswerKey = kKeyEsc;
      if (AnswerKey == kKeyEsc) break;
      const std::string& row = ChartPage[static_cast<size_t>(line)];
      const size_t n = std::min(row.size(), PrintLine.size());
      // Replaces characters in place and blanks the rest, so PrintLine keeps its length and
      // nothing of the previous line shows through.
      PrintLine.replace(0, n, row, 0, n);
      std::fill(PrintLine.begin() + static_cast<std::ptrdiff_t>(n), PrintLine.end(), ' ');
      FlushReportLine();
    }
    EndPage();
    after = PageState.pageNumber;
    if (AnswerKey == kKeyEsc) break;
    if (!AnotherStripNeeded(OutputDevice.formOffset, OutputDevice.pageWidth, PageState.fullWidth)) break;
    if (askStrips) {
      // Message number 1 is borrowed for the column reached. PrintBlankCharts keeps its copy
      // number there, so it is restored.
      const int32_t saved = MsgContext.numbers[1];
      SetMessageNumber(1, OutputDevice.formOffset + OutputDevice.pageWidth);
      ShowMessage("XXXXM007");
      SetMessageNumber(1, saved);
      if (YesNoLetters.size() > 2 && AnswerText == YesNoLetters[2]) break;
      if (AnswerKey == kKeyEsc) break;
    }
    PageState.pageNumber = counter;
    // Moves one paper width to the right: with 80 columns the strips start at 0, 80, 160.
    OutputDevice.formOffset = static_cast<int16_t>(OutputDevice.formOffset + OutputDevice.pageWidth);
  }
  if (strips > 1) {
    PageState.pageNumber = after;
    OutputDevice.formOffset = start;
  }
}

namespace {

void LookUpChartTexts() {
  ChartWords.atAge = NamedText("ATAGE");
  ChartWords.forWord = NamedText("FOR");
  ChartWords.contFrom = NamedText("CONTFROM");
  ChartWords.chart = NamedText("CHART");
  ChartWords.page = NamedText("PAGE");
  ChartWords.ind1Lin = NamedText("IND1LIN");
  ChartWords.datePrep = NamedText("DATEPREP");
  ChartWords.spouse1 = NamedText("SPOUSE1");
}

// Blank charts in copies.
void PrintBlankCharts(int16_t layout) {
  OpenReportOutput();
  if (AnswerKey == kKeyEsc || StatusFlag != kTrue) {
    CloseAllFilesQuietly();
    return;
  }
  int copies = 1;
  // The number of copies is asked only when the output is not the screen, which gets one.
  if (OutputDevice.type != kOutputScreen) {
    ShowMessage("ACHTM004");
    // The whole number typed; anything else prints no copy.
    copies = std::max(TypedWholeNumber(AnswerText), 0);
  }
  if (copies < 1) {
    // The output was opened: it is ended as cancelled, so that no empty report is left open.
    AnswerKey = kKeyEsc;
    OutputDevice.anotherPass = 0;
    EndReport();
    CloseMessageWindow();
    CloseAllFilesQuietly();
    return;
  }
  MsgContext.chartId = std::string(35, ' ');
  SetMessageNumber(2, copies);
  // Drawn once and printed for each copy. The texts below must follow, because drawing clears the
  // page and sets ChartTitleEnd.
  DrawChartForm(layout, true);
  PutChartText(0, ChartTitleEnd + 20, ChartWords.forWord);
  PutChartText(1, 1, ChartWords.contFrom);
  PutChartText(3, 1, ChartWords.datePrep);
  for (int k = 1; k <= copies; ++k) {
    SetMessageNumber(1, k);
    ShowMessage("ACHTM005");
    PrintChartPage(true);
    // Esc drops the remaining copies, but the report is still ended below.
    if (AnswerKey == kKeyEsc) break;
  }
  OutputDevice.anotherPass = 0;
  EndReport();
  CloseMessageWindow();
  CloseAllFilesQuietly();
}

}  // namespace

void PrintAncestorCharts(const std::string& answer) {
  BeginReport("ACHT");
  if (StatusFlag != kTrue) {
    CloseAllFilesQuietly();
    return;
  }
  LookUpChartTexts();
  ShowMessage("ACHTM003");
  if (AnswerKey == kKeyEsc) {
    CloseAllFilesQuietly();
    return;
  }
  int16_t layout = static_cast<int16_t>(std::atoi(AnswerText.c_str()));
  // Anything that does not begin with the number 1 or 2 falls back to layout 1; a text without
  // digits is read as 0.
  if (layout != 1 && layout != 2) layout = 1;
  LoadAncestorChartLabels(layout);
  if (answer == "1") PrintBlankCharts(layout);
  else PrintFilledAncestorCharts(layout);
  CloseAllFilesQuietly();
}

// Any word but PRINT only opens the report runner. PRINT does the work and takes the report to
// print from ReportId.
void AncestorChartMain(const std::string& word) {
  if (word != "PRINT") {
    EnterProgram("KDRACHT");
    OpenReportRunner({"ACHT", "AMAP"});
    return;
  }
  ChartPage.assign(kChartLines, std::string(kChartColumns, ' '));
  ChartNodeLayout = {};
  if (!LoadChartNodeLayout()) {
    CloseAllFilesQuietly();
    return;
  }
  const std::string& set = CurrentPrinterSetup.lineSymbols;
  ChartLineChars = std::string(7, ' ');
  // Positions in the printer's symbol set, counted from 1: slot 1 takes the 7th character and slot
  // 6 the 11th. A set too short for a position gives a blank.
  const int positions[] = {7, 5, 4, 1, 8, 11};
  for (int slot = 1; slot <= 6; ++slot)
    ChartLineChars[static_cast<size_t>(slot)] = set.size() >= static_cast<size_t>(positions[slot - 1])
                                                    ? set[static_cast<size_t>(positions[slot - 1] - 1)]
                                                    : ' ';
  PrintLine.assign(std::min<size_t>(255, kMaxPrintLine), ' ');
  const std::string id = RTrim(ReportId);
  if (id == "ACHT") {
    ShowMessage("Select:  1) Blank Chart  2) Filled in Chart");
    AfterMessageHook();
    const std::string answer = AnswerText;  // the layout question answers into AnswerText next
    PrintAncestorCharts(answer);
  } else if (id == "AMAP") {
    PrintAncestorMap();
  }
  CloseMessageWindow();
}

void RegisterAncestorChart() { RegisterProgramEntry("ACHT", AncestorChartMain); }

// Leaves the page without rows, so AncestorChartMain has to fill it again before anything is
// drawn.
void ResetAncestorChart() {
  ChartPage.clear();
  ChartNodeLayout = {};
  ChartLineChars = std::string(7, ' ');
  ChartWords = ChartTexts{};
  ChartTitleEnd = 1;
}

}  // namespace zodada
