/*
 * Routes a PRINT request to the report routine that matches ReportId and supplies the steps those
 * routines share: opening, walking, layout, headings and closing. BeginRelationshipRun fills the
 * three generation limits from the work file header, and RunLayoutInput hands them to the column
 * layout, so a run must begin before it is laid out. ApplyLayout copies the finished layout into
 * the globals used for printing, while the heading builders work from DetailLayout. Most steps
 * report through StatusFlag instead of a return value, so it has to be tested before the next step
 * overwrites it.
 */
#include "reports/relationship_report.h"

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/user_seam.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/person_texts.h"
#include "core/program_entry.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/program_entries.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_runner.h"
#include "reporting/report_texts.h"
#include "reports/report_columns.h"
#include "reports/report_state.h"
#include "reports/sheet_helpers.h"
#include "core/relationship_work_file.h"

namespace zodada {

std::string SummaryCode = "    ";
std::string ThirdReportCode = "    ";
int16_t AncestorGenerations = 0, DescendantGenerations = 0, LowestGeneration = 0;
std::vector<int16_t> ColumnFields, ColumnStarts, ColumnGaps;
int16_t SummaryVertical = 0;
std::vector<int16_t> PrintedPage, PrintedLine;
std::vector<int16_t> MarriageChainStack;
int16_t MarriageChainTop = 0, MarriageChainSize = 10, CurrentMarriage = 0, ReverseSpouses = 0;
ColumnLayout DetailLayout;

void CloseRelationshipRun() {
  CloseAllFilesQuietly();
  RunState.familyFilesOpen = 0;
}

bool BeginRelationshipRun(const std::string& code, int16_t kind, bool readBase) {
  BeginReport(code);
  // Nothing has been opened here yet, so this exit skips the close that the later failures need.
  if (StatusFlag != kTrue) return false;
  OpenFamilyFiles("READ");
  if (StatusFlag == kTrue) {
    OpenRelationshipWorkFile("READQ", kind);
    // After a failed quiet open the family files are closed and reopened, and StatusFlag then
    // tells whether they came back; only then is the second open tried.
    if (StatusFlag != kTrue) {
      CloseFamilyFiles();
      OpenFamilyFiles("READ");
      // The loud opening: the opener's own messages say what is wrong with the file, or where
      // a file not made yet is made.
      if (StatusFlag == kTrue) OpenRelationshipWorkFileToRead(kind);
    }
  }
  // One test covers a failure of the family files, of their reopening and of the second work file
  // open.
  if (StatusFlag != kTrue) {
    CloseRelationshipRun();
    return false;
  }
  // The limits are set before readBase is looked at, so a caller that skips the base read still
  // gets them.
  AncestorGenerations = WorkHeader.highestGeneration;
  DescendantGenerations = WorkHeader.greatestDepth;
  LowestGeneration = WorkHeader.lowestBelowBase;
  if (!readBase) return true;
  int16_t result = 0;
  int32_t position = 0;
  ReadRelationshipWorkRecord("BASE", result, position);
  // Stricter than WalkGoesOn, which accepts 1 to 8: the base read must give exactly 1.
  if (result != 1) {
    CloseRelationshipRun();
    return false;
  }
  MsgContext.subject = FixedText(PersonNameText(1), 52);
  return true;
}

// Reads the globals of the last record, so call it before the next read. Up 2 and depth 1 give
// relative -1; when the header's greatest depth is 0 the record's depth is ignored, and up 2 gives
// -2.
WorkGenerations CurrentGenerations() {
  WorkGenerations g;
  g.up = WorkGenRec.generation;
  g.down = WorkHeader.greatestDepth > 0 ? WorkPtrRec.depth : 0;
  g.relative = static_cast<int16_t>(g.down - g.up);
  return g;
}

// Esc is sticky: once AnswerKey holds it, every later call returns false until a caller clears the
// key, so clear it before starting a walk.
bool WalkGoesOn(int16_t result) {
  if (AnswerKey != kKeyEsc && User().EscPressed()) AnswerKey = kKeyEsc;
  return result >= 1 && result <= 8 && AnswerKey != kKeyEsc;
}

LayoutInput RunLayoutInput() {
  LayoutInput in;
  in.option = [](const std::string& keyword) {
    // The lookup must come before the test, because it reports its success through FoundFlag.
    LayoutOption o;
    o.value = GetReportOption(keyword);
    o.found = FoundFlag == kTrue;
    return o;
  };
  in.field = [](const std::string& code) {
    LayoutField f;
    int slot = 0;
    FindReportField(code, slot);
    if (FoundFlag != kTrue) return f;
    f.found = true;
    f.width = FieldWidth(code);
    for (int part = 1; part <= 3; ++part) f.parts[part - 1] = FieldWord(code, part);
    return f;
  };
  in.ancestors = AncestorGenerations;
  in.descendants = DescendantGenerations;
  in.lowest = LowestGeneration;
  in.margins = static_cast<int16_t>(PageState.insideMargin + PageState.outsideMargin);
  // A text width already set wins; otherwise a page of 80 with margins 5 and 3 leaves 72.
  in.lineWidth = PageState.textWidth != 0 ? PageState.textWidth
                                          : static_cast<int16_t>(OutputDevice.pageWidth - in.margins);
  in.printer = OutputDevice.type == kOutputPrinter;
  in.confirmWide = [](int available, int needed) {
    SetMessageNumber(1, available);
    SetMessageNumber(2, needed);
    ShowMessage("XXXXM009");
    // Clearing bit 0x20 makes the comparison ignore letter case, so 'y' matches 'Y'. An empty
    // answer or a missing letter counts as a refusal.
    return AnswerText.size() >= 1 && YesNoLetters.size() > 1 && !YesNoLetters[1].empty() &&
           (AnswerText[0] & ~0x20) == (YesNoLetters[1][0] & ~0x20);
  };
  in.longPlaces = RunState.longPlaceNames != 0;
  in.freeForm = ReportOptions[2] != 0;
  in.lifeLine = ReportOptions[3] != 0;
  in.indented = ReportOptions[5] != 0;
  in.idSwitch = ReportOptions[7];
  in.notesSwitch = ReportOptions[15];
  in.generation = ReportOptions[6] != 0;
  in.relationship = ReportOptions[8] != 0;
  in.sex = ReportOptions[10] != 0;
  in.age = ReportOptions[11] != 0;
  in.date = ReportOptions[12] != 0;
  in.place = ReportOptions[13] != 0;
  in.marriage = ReportOptions[14];
  in.vertical = SummaryVertical != 0;
  in.code = RTrim(SummaryCode);
  return in;
}

namespace {

// A finished layout into the unit's columns, the labels and the page state.
void ApplyLayout(const ColumnLayout& l) {
  // Columns, labels, status and line width are copied even from a refused layout; only the
  // widening below depends on success.
  ColumnFields = l.fields;
  ColumnStarts = l.starts;
  ColumnGaps = l.gaps;
  ReportLabels = l.words;
  ReportLabelCols = l.widths;
  StatusFlag = l.status;
  PageState.textWidth = l.lineWidth;
  PageState.rightLimit = l.lineWidth;
  if (l.status != kTrue) return;
  if (l.widenedTo > 0) {
    PageState.fullWidth = l.widenedTo;
    if (PrintLine.size() < static_cast<size_t>(l.widenedTo) + 1)
      PrintLine.resize(std::min<size_t>(static_cast<size_t>(l.widenedTo) + 1, kMaxPrintLine), ' ');
  }
}

// The layout would need a line longer than the engine's: said, not cut.
bool LineFits(const ColumnLayout& l) {
  // Text 100 with margins 5 and 3 needs 109, the last being one spare position. Both message
  // numbers leave that position out.
  const int needed = l.lineWidth + PageState.insideMargin + PageState.outsideMargin + 1;
  if (needed <= static_cast<int>(kMaxPrintLine)) return true;
  SetMessageNumber(1, static_cast<int32_t>(kMaxPrintLine) - 1);
  SetMessageNumber(2, needed - 1);
  ShowMessage("RELRM018");
  return false;
}

void RunReport(const std::string& code) {
  struct Entry {
    const char* code;
    int16_t kind;
    void (*procedure)(int16_t);
  };
  static const Entry kReports[] = {
      {"ARPT", 1, RelationshipDetailReport}, {"DRPT", 2, RelationshipDetailReport},
      {"RRPT", 3, RelationshipDetailReport}, {"ASUM", 1, GenerationSummaryReport},
      {"DSUM", 2, GenerationSummaryReport},  {"RSUM", 3, GenerationSummaryReport},
      {"ADUP", 1, DuplicateLinesReport},     {"DDUP", 2, DuplicateLinesReport},
      {"RELS", 3, RelationshipTableReport},
  };
  // The match is exact, so the caller trims ReportId first; an unknown code runs nothing.
  for (const Entry& e : kReports)
    if (code == e.code) {
      e.procedure(e.kind);
      break;
    }
}

}  // namespace

void LayoutDetailColumns() {
  const ColumnLayout l = LayoutDetailColumns(RunLayoutInput());
  // Tested before ApplyLayout, so a layout that is too wide changes only StatusFlag and leaves the
  // previous columns in place.
  if (l.status == kTrue && !LineFits(l)) {
    StatusFlag = kFalse;
    return;
  }
  ApplyLayout(l);
  if (l.status != kTrue) return;
  // The layout's decisions go back into the options; RunLayoutInput reads option 7 again, so a
  // later layout starts from the value chosen here.
  ReportOptions[4] = l.secondLine ? kTrue : kFalse;
  ReportOptions[7] = l.idSwitch;
  DetailLayout = l;
}

// Unlike the detail layout, this one writes no options back and replaces DetailLayout even when
// the status is a refusal, so test StatusFlag before using it.
void LayoutTableColumns() {
  const ColumnLayout l = LayoutTableColumns(RunLayoutInput());
  if (l.status == kTrue && !LineFits(l)) {
    StatusFlag = kFalse;
    return;
  }
  ApplyLayout(l);
  DetailLayout = l;
}


void BuildDetailHeading() {
  const std::string text =
      DetailHeadingText(DetailLayout, ReportOptions[2] != 0, TimelineStart, TimelineEnd);
  if (!text.empty()) {
    HeadingLines.push_back("T00" + text);
    // HeadingCount is raised with each line added, to stay in step with HeadingLines.
    ++HeadingCount;
  }
  StatusFlag = kTrue;
}

void BuildTableHeadings() {
  // One slot for each relative generation from -A to L, zero included: 3 ancestor generations and
  // a lowest of 2 give 6.
  const int16_t slots = static_cast<int16_t>(AncestorGenerations + LowestGeneration + 1);
  for (const std::string& text : TableHeadingTexts(DetailLayout, RunLayoutInput(), slots, PrintLine.size())) {
    HeadingLines.push_back("T00" + text);
    ++HeadingCount;
  }
  StatusFlag = kTrue;
}

void RelationshipReportMain(const std::string& word) {
  if (word == "PRINT") {
    PrintedPage.assign(2, 0);
    PrintedLine.assign(2, 0);
    ColumnFields.assign(2, 0);
    ColumnStarts.assign(2, 0);
    MarriageChainSize = 10;
    // One entry more than MarriageChainSize, so indexes 0 to 10 are valid.
    MarriageChainStack.assign(11, 0);
    PrintLine.assign(std::min<size_t>(512, kMaxPrintLine), ' ');
    ChartBaseId = 0;
    RunReport(RTrim(ReportId));
    CloseMessageWindow();
    return;
  }
  EnterProgram("KDRRELR");
  const std::string id = RTrim(ReportId);
  std::vector<std::string> codes;
  if (id == "ARPT" || id == "ASUM") codes = {"ARPT", "ASUM", "ADUP"};
  else if (id == "DRPT" || id == "DSUM") codes = {"DRPT", "DSUM", "DDUP"};
  else codes = {"RRPT", "RSUM", "RELS"};
  // Each set must keep its order, since its second and third entries are picked by position.
  SummaryCode = codes[1];
  ThirdReportCode = codes[2];
  OpenReportRunner(codes);
}

void RegisterRelationshipReport() { RegisterProgramEntry("RELR", RelationshipReportMain); }

// Restores the start values of the variables defined above; engine state such as PrintLine,
// ReportOptions and StatusFlag is left alone.
void ResetRelationshipReport() {
  SummaryCode = ThirdReportCode = "    ";
  AncestorGenerations = DescendantGenerations = LowestGeneration = 0;
  ColumnFields.clear();
  ColumnStarts.clear();
  ColumnGaps.clear();
  SummaryVertical = 0;
  PrintedPage.clear();
  PrintedLine.clear();
  MarriageChainStack.clear();
  MarriageChainTop = 0;
  MarriageChainSize = 10;
  CurrentMarriage = ReverseSpouses = 0;
  DetailLayout = ColumnLayout{};
}

}  // namespace zodada
