// The vertical box chart's entry and run: the options, the label words, the strips and their
// lines. The chart makes its own strips across a wide chart, so the engine's further pass is
// switched off; every way out of a run that opened the output ends the report.
#include "charts/vertical_box_chart.h"

#include <algorithm>
#include <cmath>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/run_error.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/data_prompts.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/program_entries.h"
#include "reporting/page_layer.h"
#include "reporting/reference_file.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_runner.h"
#include "reporting/report_texts.h"

namespace zodada {

int16_t ChartDirection = kDescendantChart;
ChartOptionsRecord ChartOptions;
std::string ChartUnknownText, SameAsText, FatherWord, MotherWord;

namespace {

constexpr int16_t kMaxBoxWidth = 55;

// What a run keeps to put back at its end.
struct RunSaved {
  int16_t referenceOption = 0;
  int16_t lineOption = 0;
  int16_t formOffset = 0;
  int16_t insideMargin = 0, outsideMargin = 0;
  int16_t firstPage = 0;
};
RunSaved saved;
bool continuous = false;

// Whether `id` is a person of the family; otherwise says so ("VBOXM003").
bool NamesAPerson(int16_t id) {
  if (id >= 1 && id <= PersonCount()) return true;
  SetMessageNumber(1, id);
  ShowMessage("VBOXM003");
  return false;
}

std::string NamedReportText(const std::string& name) {
  int slot = 0;
  FindReportText(FixedText(name, 8), slot);
  return FoundFlag == kTrue ? RTrim(ReportTextBody(slot)) : std::string();
}

// The digits of a whole number; beyond 18 digits (2 to a power of 60 and more) every box is as
// wide as it may be anyway.
int Digits(double n) {
  if (!(n < 1e18)) return kMaxBoxWidth;
  return static_cast<int>(std::to_string(static_cast<int64_t>(std::max(n, 1.0))).size());
}

void ReadChartOptions() {
  ChartOptionsRecord o;
  o.numbersOnly = ChartOptions.numbersOnly;
  o.boxWidth = std::clamp<int16_t>(GetReportOption("DWTH"), 1, kMaxBoxWidth);
  if (!o.numbersOnly) {
    o.splitName = GetReportOption("SPLT") == 1;
    o.surnameUpper = GetReportOption("SURU") == 1;
    o.noFrames = GetReportOption("NBOX") == 2;
    o.dates = GetReportOption("DATE");
    GetReportOption("PLAC");
    o.places = ReportOptions[13] != 0;
    GetReportOption("MARY");
    o.marriages = ReportOptions[14] == 1 ? 1 : ReportOptions[14] == 2 ? 4 : 0;
    o.combine = GetReportOption("CMBD");
  } else {
    o.dates = 0;
    o.combine = 2;
  }
  o.head = GetReportOption("HEAD");
  o.cutBoxes = GetReportOption("SPBX") == 1;
  o.nest = GetReportOption("NEST") == 1;
  o.surnameFirst = GetReportOption("SURF") == 1;
  o.personNumbers = GetReportOption("PRID") == 1;
  const bool ancestors = ChartDirection == kAncestorChart;
  o.lastGeneration = std::max<int16_t>(GetReportOption(ancestors ? "MXAL" : "MXDL"), 0);
  o.lineRule = GetReportOption(ancestors ? "ALNS" : "DLNS");
  if (o.lineRule < 1 || o.lineRule > 3) o.lineRule = 1;
  if (ancestors) {
    o.ahnentafel = GetReportOption("ALIN") == 1;
    o.parentWords = GetReportOption("PCOD") == 1;
  }
  o.adoptive = GetReportOption("ADOP") == 1;
  ChartOptions = o;
}

// The chart lines drawn while a box is open, held back until every box is closed so that boxes
// that would not fit the rest of the page start the next one whole; and the references made
// while they were drawn, each with the held line it belongs to.
struct HeldReference {
  size_t heldLine;
  int16_t person, kind, level;
  int32_t line;
};
std::vector<std::string> heldLines;
std::vector<HeldReference> heldReferences;
bool holding = false;

// The page of the line being built, and the cross reference of one chart entry.
void MakeChartReference(int16_t person, int16_t kind, int16_t level, int32_t line) {
  if (ReportOptions[19] == 0) return;
  if (holding) {
    heldReferences.push_back({heldLines.size(), person, kind, level, line});
    return;
  }
  const bool pageOpen = PageState.linesOnPage != 0 || PageState.openingPage != 0;
  const int16_t page = continuous || pageOpen ? PageState.pageNumber : static_cast<int16_t>(PageState.pageNumber + 1);
  const uint8_t generations = static_cast<uint8_t>(std::min<int>(level, 255));
  if (ChartDirection == kAncestorChart) RefEntryBuffer.up = generations;
  else RefEntryBuffer.down = generations;
  RefText = IntText(page) + "-" + LongText(line) + ":" + IntText(level);
  PageState.pendingPerson = person;
  PageState.pendingKind = kind;
  PageState.linePage = page;
  PageState.linePosition = 0;
  AddCrossReference();
  WriteCrossReferences();
  PageState.linePage = 0;
  RefText.clear();
}

bool EscPolled() {
  if (AnswerKey != kKeyEsc && User().EscPressed()) AnswerKey = kKeyEsc;
  return AnswerKey == kKeyEsc;
}

// Writes one chart line: straight to the file in the continuous form, else through PrintLine.
void WriteChartLine(const std::string& raw) {
  if (continuous) {
    ClearPrintLine();
    WriteReportText(RTrimView(raw));
  }
  WriteReportLine();
}

// The ruler: one piece per level, the level number in its middle.
std::string RulerPiece(int16_t level) {
  const int w = ChartOptions.boxWidth;
  std::string piece = "+" + std::string(static_cast<size_t>(w + 4), '-');
  const std::string digits = std::to_string(level);
  const size_t at = static_cast<size_t>((w + 5 - static_cast<int>(digits.size())) / 2 + 2);
  if (at - 1 + digits.size() <= piece.size()) piece.replace(at - 1, digits.size(), digits);
  return piece;
}

enum class StripEnd { Complete, More, Escaped };

// Whether no box is open: every level is before its box's top frame, past its bottom frame, or
// free.
bool NoBoxOpen() {
  for (int16_t s : LevelState)
    if (s >= 2 && s <= 9) return false;
  return true;
}

// Starts a page of the strip: its headings stand at the strip's margin; the chart lines then
// carry their own margin, so the page layer adds none.
void StartChartPage(int16_t margin) {
  PageState.insideMargin = PageState.outsideMargin = margin;
  StartNewPage();
  PageState.insideMargin = PageState.outsideMargin = 0;
  PageState.leftMargin = PageState.rightMargin = 0;
}

// One strip from chart column S: the ruler, then the chart lines until level 0 is free.
StripEnd PrintStrip(int16_t S, int16_t base, int32_t& lines, StripLayout& lay) {
  const int16_t w = ChartOptions.boxWidth, span = static_cast<int16_t>(w + 5);
  const int16_t last = ChartOptions.lastGeneration;
  SizeChartTables(last, PersonCount());
  if (S > 0) {
    for (std::string& h : HeadingLines) h = h.substr(0, 3);
    PageState.insideMargin = PageState.outsideMargin = 0;
  }
  lay = LayOutStrip(S, w, ReportDef.textWidth, OutputDevice.pageWidth, S == 0 ? saved.insideMargin : 0,
                    saved.lineOption, !ChartOptions.cutBoxes || continuous);
  PageState.textWidth = lay.width;
  PageState.pageNumber = static_cast<int16_t>(saved.firstPage - 1);
  if (continuous) ShowMessage("XXXX" + FixedText(ReportDef.messageCodes[1], 4));
  if (ChartOptions.head != 0 && ReportOptions[23] != 0) StartChartPage(lay.margin);
  PageState.insideMargin = PageState.outsideMargin = 0;
  PageState.leftMargin = PageState.rightMargin = 0;
  ReportOptions[21] = static_cast<int16_t>(ReportOptions[21] & ~1);
  bool more = false;
  // Places the parts of the level columns in the line; `raw` collects the continuous form.
  auto place = [&](int16_t L, const std::string& column, int& p, std::string& raw) {
    if (continuous) {
      raw += column;
      return;
    }
    const ColumnPart part = SelectColumnPart(column, L * span + 1, S, lay.width, lay.whole, more);
    if (part.count == 0) return;
    if (lay.whole && p + part.count > lay.margin + lay.width) {
      if (!RTrimView(column).empty()) more = true;  // a whole box that does not fit goes on in the next strip
      return;
    }
    if (static_cast<size_t>(p) < PrintLine.size()) {
      const size_t n = std::min<size_t>(static_cast<size_t>(part.count), PrintLine.size() - static_cast<size_t>(p));
      PrintLine.replace(static_cast<size_t>(p), n, column, static_cast<size_t>(part.first - 1), n);
    }
    p += part.count;
  };
  if (ChartOptions.head != 0) {
    ClearPrintLine();
    int p = lay.firstColumn;
    std::string raw(static_cast<size_t>(lay.margin), ' ');
    for (int16_t L = 0; L <= last; ++L) place(L, RulerPiece(L), p, raw);
    WriteChartLine(raw);
    if (EscPolled()) return StripEnd::Escaped;
    if (ChartOptions.noFrames) WriteChartLine(std::string());
  }
  ReadPerson(base);
  int16_t person = base, level = 0;
  AdvanceChartWalk(0, person, level);
  lines = 0;
  // The lines a page holds below its headings (and, on the first, the ruler).
  int chartTop = PageState.linesOnPage;
  // Writes the held lines; on a new page when they do not fit the rest of this one but do fit
  // a page of their own.
  auto writeHeld = [&] {
    holding = false;
    const int n = static_cast<int>(heldLines.size());
    const bool pageOpen = PageState.linesOnPage != 0 || PageState.openingPage != 0;
    if (pageOpen && PageState.linesOnPage + n > PageState.lastBodyLine && n <= PageState.lastBodyLine - chartTop)
      EndPage();
    for (size_t i = 0; i < heldLines.size(); ++i) {
      // A line that opens a page: the page's headings at the margin of the first.
      if (PageState.linesOnPage == 0 && PageState.openingPage == 0 && ReportOptions[23] != 0) {
        StartChartPage(lay.margin);
        chartTop = PageState.linesOnPage;
      }
      for (const HeldReference& r : heldReferences)
        if (r.heldLine == i) MakeChartReference(r.person, r.kind, r.level, r.line);
      PrintLine = heldLines[i];
      WriteReportLine();
    }
    heldLines.clear();
    heldReferences.clear();
    holding = !continuous;
  };
  holding = !continuous;
  while (LevelState[0] != 0) {
    ClearPrintLine();
    const int32_t number = lines + 1;
    const std::string margin = LineNumberMargin(number, lay.margin, lay.lineNumbers);
    SetPrintText(1, margin);
    static std::string raw;
    raw = margin;
    int p = lay.firstColumn;
    for (int16_t L = 0; L < static_cast<int16_t>(LevelState.size()) && LevelState[L] != 0; ++L) {
      const int16_t drawn = L;
      place(drawn, DrawLevelColumn(L, number), p, raw);
    }
    if (continuous) {
      WriteChartLine(raw);
    } else {
      heldLines.push_back(PrintLine);
      if (NoBoxOpen()) writeHeld();
    }
    ++lines;
    if (EscPolled()) {
      writeHeld();
      holding = false;
      return StripEnd::Escaped;
    }
  }
  writeHeld();
  holding = false;
  if (PageState.linesOnPage > 0) EndPage();
  if (ReportOptions[19] != 0) {
    CommitReferenceFile();
    ReportOptions[19] = 0;
  }
  return more && !continuous ? StripEnd::More : StripEnd::Complete;
}

// Every way out of a run that opened the output: the report ended (cancelled after Esc), or
// for a run that failed its output closed without a word; the options put back and every file
// closed.
void EndChartRun(bool failed = false) {
  OutputDevice.anotherPass = 0;  // the chart made its own strips
  if (failed) AbandonReportOutput();
  else EndReport();
  ReportOptions[19] = saved.referenceOption;
  ReportOptions[21] = saved.lineOption;
  OutputDevice.formOffset = saved.formOffset;
  OutputDevice.continuousForm = 0;
  PageState.insideMargin = saved.insideMargin;
  PageState.outsideMargin = saved.outsideMargin;
  ChartReference = nullptr;
  heldLines.clear();
  heldReferences.clear();
  holding = false;
  CloseAllFilesQuietly();
  RunState.familyFilesOpen = 0;
}

void CancelChartRun() {
  AnswerKey = kKeyEsc;
  EndChartRun();
}

// A file or the base person could not be read, or a run-time error: that was said already.
void FailChartRun() { EndChartRun(true); }

void RunChart() {
  ShowMessage("VBOXM002");
  ChartOptions.numbersOnly = AnswerText == "1";
  ReadChartOptions();
  ChartUnknownText = NamedReportText("UNKNOWN");
  SameAsText = NamedReportText("SAMEAS");
  AnswerKey = 0;
  OpenReportOutput();
  if (StatusFlag != kTrue) {
    CloseAllFilesQuietly();
    return;
  }
  saved.firstPage = PageState.firstPageNumber;
  saved.referenceOption = ReportOptions[19];
  saved.lineOption = ReportOptions[21];
  saved.formOffset = OutputDevice.formOffset;
  saved.insideMargin = PageState.insideMargin;
  saved.outsideMargin = PageState.outsideMargin;
  if (ReportOptions[19] != 0) {
    RefReport.firstPage = saved.firstPage;
    RefEntryBuffer.up = RefEntryBuffer.down = 0;
  }
  try {
    OpenFamilyFiles("READ");
    if (StatusFlag != kTrue) return FailChartRun();
    if (!NamesAPerson(ChartBaseId)) return FailChartRun();
    ReadPerson(ChartBaseId);
    if (StatusFlag != kTrue) return FailChartRun();
    if (ChartOptions.numbersOnly) {
      int width = 2;
      if (ChartOptions.personNumbers) width = std::max(width, Digits(PersonCount()));
      // A child's box also holds its child number and "." before the person number.
      if (ChartOptions.personNumbers && ChartDirection != kAncestorChart) width += 2;
      if (ChartOptions.ahnentafel) width = std::max(width, Digits(std::pow(2.0, ChartOptions.lastGeneration)));
      ChartOptions.boxWidth = static_cast<int16_t>(std::min<int>(width, kMaxBoxWidth));
    }
    MsgContext.subject = FixedText(PersonNameText(1), 52);
    ExpandReportVariables(RunState.reportTitle, 1);
    LoadVerticalChartLabels();
    continuous = false;
    if (OutputDevice.type == kOutputFile) {
      ShowMessage("XXXXM070");
      if (AnswerKey == kKeyEsc) return CancelChartRun();
      continuous = AnswerText != "1";
      AnswerKey = 0;
    }
    if (continuous) OutputDevice.continuousForm = kTrue;
    BuildChartLineSet();
    FatherWord = ReportRelations.size() > 3 ? RTrim(Mid(ReportRelations[3], 3, 3)) : "";
    MotherWord = ReportRelations.size() > 4 ? RTrim(Mid(ReportRelations[4], 3, 3)) : "";
    ChartReference = MakeChartReference;
    // "FOFS" places the first strip; the page layer leaves no columns out while the chart writes.
    int16_t S = saved.formOffset;
    OutputDevice.formOffset = 0;
    for (;;) {
      int32_t lines = 0;
      StripLayout lay;
      const StripEnd end = PrintStrip(S, ChartBaseId, lines, lay);
      if (end == StripEnd::Escaped) return CancelChartRun();
      if (end != StripEnd::More) break;
      SetMessageNumber(1, lay.nextStart);
      SetMessageNumber(2, lines);
      ShowMessage("VBOXM004");
      if (!AnswerIsYes()) {
        AnswerKey = 0;
        break;
      }
      S = lay.nextStart;
    }
    if (!ChartOptions.numbersOnly && LongestChartText > ChartOptions.boxWidth) {
      SetMessageNumber(1, LongestChartText);
      SetMessageNumber(2, ChartOptions.boxWidth);
      ShowMessage("VBOXM005");
      AnswerKey = 0;
    }
    EndChartRun();
  } catch (const RunError& e) {
    SetMessageVariable("");
    ShowErrorMessage("VBOXM009", e.number(), __LINE__);
    FailChartRun();
  }
}

}  // namespace

StripLayout LayOutStrip(int16_t start, int16_t boxWidth, int16_t textWidth, int16_t pageWidth, int16_t pageMargin,
                        int16_t lineOption, bool whole) {
  StripLayout l;
  const int span = boxWidth + 5;
  l.whole = whole;
  l.lineNumbers = start == 0 && (lineOption & 1) != 0;
  l.margin = start == 0 ? (l.lineNumbers ? std::max<int16_t>(pageMargin, 6) : pageMargin) : 0;
  l.width = textWidth > 0 ? textWidth : static_cast<int16_t>(pageWidth - l.margin);
  l.firstColumn = whole ? static_cast<int16_t>(l.margin + (l.width % span) / 2) : l.margin;
  const int step = whole ? (l.width / span) * span : l.width;
  l.nextStart = static_cast<int16_t>(start + (step > 0 ? step : std::max<int>(l.width, 1)));
  return l;
}

ColumnPart SelectColumnPart(const std::string& column, int a, int start, int width, bool whole, bool& more) {
  const int size = static_cast<int>(column.size());
  if (a > start + width) {
    more = true;
    return {};
  }
  const int first = std::max(a, start + 1), last = std::min(a + size - 1, start + width);
  if (first > last) return {};
  ColumnPart part{first - a + 1, last - first + 1};
  if (last < a + size - 1 && column[static_cast<size_t>(last - a + 1)] != ' ') more = true;
  if (whole && part.first >= 2) part.count = 0;
  return part;
}

std::string LineNumberMargin(int32_t number, int16_t margin, bool lineNumbers) {
  std::string m(static_cast<size_t>(std::max<int16_t>(margin, 0)), ' ');
  if (!lineNumbers || number % 10 != 0 || margin < 2) return m;
  const std::string mark = std::to_string(number) + ">";
  if (mark.size() <= m.size()) m.replace(m.size() - mark.size(), mark.size(), mark);
  return m;
}

void LoadVerticalChartLabels() {
  static const char* const kCodes[13] = {"",      "01030", "01032", "02011", "02020", "02021", "02015",
                                         "01040", "01042", "01016", "02032", "02030", "02031"};
  ReportLabels.assign(13, std::string());
  for (int k = 1; k <= 12; ++k) {
    int slot = 0;
    FindReportField(kCodes[k], slot);
    if (FoundFlag != kTrue) continue;
    const std::string head = ReportFieldHead(slot);
    const size_t length = head.size() > 6 ? static_cast<unsigned char>(head[6]) : 0;
    ReportLabels[k] = RTrim(Mid(ReportFieldText(slot), 1, length));
  }
  PageState.textWidth = ReportDef.textWidth > 0
                            ? ReportDef.textWidth
                            : static_cast<int16_t>(OutputDevice.pageWidth - PageState.insideMargin -
                                                   PageState.outsideMargin);
}

void PrintVerticalBoxChart() {
  ResetChartWalk();
  LongestChartText = 0;
  BeginReport(ReportId);
  if (StatusFlag != kTrue) {
    CloseAllFilesQuietly();
    return;
  }
  RunChart();
}

void VerticalBoxChartMain(const std::string& word) {
  ResetChartWalk();
  LoadReportDefinitions("DVBX");
  LoadReportDefinitions("AVBX");
  ChartDirection = RelationshipKind == 1 ? kAncestorChart : kDescendantChart;
  ChartOptions.nest = false;
  ChartOptions.lastGeneration = 0;
  ChartOptions.marriages = 0;
  ChartOptions.lineRule = 1;
  if (word == "PRINT") {
    // A number that names nobody is told at once and asked again.
    int16_t base = ChartBaseId;
    do {
      GetBRID(base);
      if (AnswerKey == kKeyEsc || StatusFlag != kTrue || base == 0) return;
    } while (!NamesAPerson(base));
    ChartBaseId = base;
    PrintVerticalBoxChart();
    return;
  }
  EnterProgram("KDRVBOX");
  OpenReportRunner({RTrim(ReportId)});
}

void RegisterVerticalBoxChart() { RegisterProgramEntry("VBOX", VerticalBoxChartMain); }

void ResetVerticalBoxChart() {
  ChartDirection = kDescendantChart;
  ChartOptions = ChartOptionsRecord{};
  ChartUnknownText.clear();
  SameAsText.clear();
  FatherWord.clear();
  MotherWord.clear();
  ResetChartWalk();
  LongestChartText = 0;
  ChartReference = nullptr;
  heldLines.clear();
  heldReferences.clear();
  holding = false;
  saved = RunSaved{};
  continuous = false;
}

}  // namespace zodada
