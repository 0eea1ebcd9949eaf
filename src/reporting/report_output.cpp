/*
 * Takes one report from preparation to a closed destination, working on the shared records
 * OutputDevice and PageState. BeginReport loads the definition and settles text width and heading
 * lines; OpenReportOutput asks the questions, checks the page and opens the printer or channel 4;
 * EndReport then starts another pass or closes. StatusFlag carries success between these steps,
 * and an AnswerKey of Esc marks the run as cancelled. BeginPrinterPage runs in both of the first
 * two steps and resets page numbers and margins each time, so values that depend on them are
 * worked out after it.
 */
#include "reporting/report_output.h"

#include <cmath>
#include <cstring>

#include "common/channels.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/numbers.h"
#include "core/person_texts.h"
#include "core/printer_setups.h"
#include "common/run_error.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "reporting/page_layer.h"
#include "reporting/reference_file.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_texts.h"

namespace zodada {

namespace {

ReportViewerHook viewerHook = nullptr;

// Esc cancels the run.
void Cancel() {
  // Key, text and status change together because later code tests any one of them: EndReport looks
  // at the key, for example, and OpenReportOutput at the text.
  AnswerKey = kKeyEsc;
  AnswerText = std::string(1, static_cast<char>(kKeyEsc));
  StatusFlag = kFalse;
}

// The setup's sheet: its orientation (a refusal is ignored) and its size.
void ApplySetupPage(const PrinterSetup& setup) {
  Printer& printer = ReportPrinter();
  printer.SetOrientation(OrientationOfOptions(setup.options));
  // Setup sizes are in hundredths, and dividing by 100.0 keeps the fraction: 850 becomes 8.5.
  printer.SetPageSize(setup.pageWidth / 100.0, setup.pageLength / 100.0);
}

// The size test comes first, so a short letter list gives false instead of a read past its end.
bool AnswerIsLetter(size_t n) { return YesNoLetters.size() > n && AnswerText == YesNoLetters[n]; }

std::string ReportMessage(int code) { return "XXXX" + FixedText(ReportDef.messageCodes[code], 4); }

bool HeadOn() { return ReportOptions[23] != 0; }
bool FootOn() { return ReportOptions[24] != 0; }

// Whether the current setup's page leaves room for a report, said when it does not.
bool SetupHoldsPage() {
  const PageRoom room = MeasurePageRoom(CurrentPrinterSetup);
  const PageFault fault = PageRoomFault(CurrentPrinterSetup, room);
  ShowPageFault(fault, CurrentPrinterSetup, room);
  return fault == PageFault::kNone;
}

// Whether the page of the run holds the report, said when it does not: the setup's own check in
// the font the run prints with, then the report's line (its text width and both margins) and,
// on pages that are ended, its heading, title and footing with at least one body line.
bool PageHoldsReport() {
  if (!SetupHoldsPage()) return false;
  // A text width below 1 means the margins used up the line. The full width may then be 0 or
  // negative, so the message gets at least 1.
  if (PageState.textWidth < 1 || PageState.fullWidth > kMaxPageCharacters) {
    EndRunForPage(false, std::max<int>(PageState.fullWidth, 1), kMaxPageCharacters);
    return false;
  }
  // A continuous form has no page end to reach, so only the width matters for it.
  if (OutputDevice.continuousForm != 0) return true;
  // The sections of the first page, counted as StartNewPage will write them.
  const int16_t page = PageState.pageNumber;
  // The sections are written for the first page, so the page number is moved there for the count
  // and put back afterwards.
  PageState.pageNumber = PageState.firstPageNumber;
  WritePageSection("HC");
  WritePageSection("TC");
  WritePageSection("FC");
  PageState.pageNumber = page;
  const int used = PageState.topMargin + PageState.bottomMargin +
                   (HeadOn() ? PageState.headingLineCount + PageState.titleLineCount : 0) +
                   (FootOn() ? PageState.footingLineCount : 0);
  // Equality is refused too, because it leaves no body line: on a 60-line page 59 used lines pass,
  // while 60 are refused and reported as needing 61.
  if (used >= OutputDevice.pageLength) {
    EndRunForPage(true, used + 1, OutputDevice.pageLength);
    return false;
  }
  return true;
}
}  // namespace

PrinterOrientation OrientationOfOptions(int16_t options) {
  // Only the value 2 in these two bits is landscape: 0x20 gives 2, while 0x10 gives 1 and 0x30
  // gives 3, both portrait.
  return ((options & 0x30) / 16) == 2 ? PrinterOrientation::Landscape : PrinterOrientation::Portrait;
}

void InstallReportViewerHook(ReportViewerHook hook) { viewerHook = hook; }

bool PageWrittenInPass(int16_t page) {
  // An odd page gives 2 and an even page 1, so sides 2 selects odd pages, 1 even pages and 3 both.
  // Adding 2 before the second remainder keeps negative page numbers right: -1 gives 2, as 1 does.
  return (((page % 2 + 2) % 2 + 1) & OutputDevice.sides) != 0;
}

void ClearPrintLine() {
  // A full width of 80 gives 81 blanks; a negative width counts as 0 and still leaves one.
  const size_t length = std::min(static_cast<size_t>(std::max<int>(PageState.fullWidth, 0)) + 1, kMaxPrintLine);
  // Every line written clears it: blanked in place when it already has its length.
  if (PrintLine.size() == length) std::memset(PrintLine.data(), ' ', length);
  else PrintLine.assign(length, ' ');
}

void WidenReportLine(int textWidth) {
  const int margins = PageState.insideMargin + PageState.outsideMargin;
  PageState.textWidth = static_cast<int16_t>(textWidth);
  PageState.rightLimit = PageState.textWidth;
  PageState.fullWidth = static_cast<int16_t>(std::min(textWidth + margins, kMaxPageCharacters));
  if (OutputDevice.type != kOutputPrinter) OutputDevice.pageWidth = PageState.fullWidth;
  const size_t length = static_cast<size_t>(PageState.fullWidth) + 1;
  // The line only grows here, so characters already placed in it are kept.
  if (PrintLine.size() < length) PrintLine.resize(length, ' ');
}

std::string ReportFilePath() { return ReportPath + RTrim(OutputDevice.fileName); }

int16_t PrinterPageWidth() { return PrinterCharsFromHundredths(CurrentPrinterSetup.pageWidth); }

// With a page of 80 and a report of 200 characters, offsets 0 and 80 answer true and 160 answers
// false, which makes three strips.
bool AnotherStripNeeded(int formOffset, int pageWidth, int fullWidth) {
  // A page that holds no character would never reach the end of the lines.
  return pageWidth > 0 && formOffset + pageWidth < fullWidth;
}

void BeginPrinterPage() {
  Printer& printer = ReportPrinter();
  printer.EndDocument();
  const PrinterSetup& setup = CurrentPrinterSetup;
  ApplySetupPage(setup);
  // The font goes in before the margins and page sizes below are converted, since the number of
  // characters and lines that fit depends on it.
  ApplySetupFont(setup, CurrentPrinterFont());
  if (PageState.firstPageNumber == 0) PageState.firstPageNumber = 1;
  PageState.linesOnPage = 0;
  PageState.totalLines = 0;
  PageState.openingPage = 0;
  // Stands one below the first page, 4 for a report that begins at page 5; EndReport restores the
  // same value before another pass.
  PageState.pageNumber = static_cast<int16_t>(PageState.firstPageNumber - 1);
  PageState.topMargin = PrinterLinesFromHundredths(setup.topMargin);
  PageState.bottomMargin = PrinterLinesFromHundredths(setup.bottomMargin);
  PageState.insideMargin = PrinterCharsFromHundredths(setup.insideMargin);
  PageState.outsideMargin = PrinterCharsFromHundredths(setup.outsideMargin);
  OutputDevice.pageWidth = PrinterPageWidth();
  OutputDevice.pageLength = PrinterLinesFromHundredths(setup.pageLength);
  // Options 5, for example, turn on sides and pageWait and leave formFeed off.
  OutputDevice.sides = (setup.options & 1) ? kTrue : kFalse;
  OutputDevice.formFeed = (setup.options & 2) ? kTrue : kFalse;
  OutputDevice.pageWait = (setup.options & 4) ? kTrue : kFalse;
}

// Sends the sheet and font to the printer again without touching PageState or OutputDevice, unlike
// BeginPrinterPage, so it can be used once the run's values are settled.
void ApplyPrinterFont() {
  const PrinterSetup& setup = CurrentPrinterSetup;
  ApplySetupPage(setup);
  ApplySetupFont(setup, CurrentPrinterFont());
}

// An empty code skips loading and prepares the definition that is already current. Every path that
// ends without StatusFlag at kTrue closes the family files.
void BeginReport(const std::string& reportCode) {
  AnswerKey = 0;
  const std::string code = RTrim(reportCode);
  if (!code.empty()) {
    LoadReportDefinitions(code);
    if (StatusFlag != kTrue) {
      if (AnswerKey == kKeyEsc) StatusFlag = kFalse;
      CloseFamilyFiles();
      return;
    }
    PrepareReportOptions();
  }
  if (RunState.currentReportDefinition != 0) {
    const ReportDefinition& def = ReportDef;
    PageState.firstPageNumber = GetReportOption("BGNP");
    BeginPrinterPage();
    // Checked before any layout is made on the page.
    if (!SetupHoldsPage()) {
      StatusFlag = kFalse;
      CloseFamilyFiles();
      return;
    }
    PageState.chartFlag = 0;
    PageState.linesAfterHeading = def.linesAfterHeading;
    PageState.linesAfterTitle = def.linesAfterTitle;
    PageState.reserved = def.reserved;
    PageState.linesBeforeFooting = def.linesBeforeFooting;
    PageState.textWidth = def.textWidth;
    // A definition without a width takes what the margins leave: a page of 80 with margins of 5
    // and 5 gives 70.
    if (PageState.textWidth <= 0)
      PageState.textWidth = static_cast<int16_t>(OutputDevice.pageWidth - PageState.insideMargin -
                                                 PageState.outsideMargin);
    // For "4PRT" the title already in RunState stays, unless a T49 line below replaces it.
    if (FixedText(code, 4) != "4PRT") RunState.reportTitle = FixedText(def.description, 72);
    HeadingLines.clear();
    const int entry = RunState.currentReportDefinition;
    const int16_t first = entry < static_cast<int>(ReportCatalog.size()) ? ReportCatalog[entry].firstHeadingLine : 0;
    for (int16_t headingSlot : ChainSlots(HeadingLineLinks, first)) {
      const std::string& line = DefinitionHeadingLines[headingSlot];
      // A T49 line sets the report title and is not kept as a heading line; with several of them
      // the last one wins.
      if (line.compare(0, 3, "T49") == 0) {
        RunState.reportTitle = FixedText(RTrim(Mid(line, 4)), 72);
        continue;
      }
      HeadingLines.push_back(RTrim(line));
    }
    HeadingCount = static_cast<int16_t>(HeadingLines.size());
    int slot = 0;
    if (ReportOptions[25] != 0) {
      FindReportText("COPYRITE", slot);
      if (FoundFlag == kTrue) {
        std::string footing = FixedText(ReportTextBody(slot), std::max<int>(PageState.textWidth, 0));
        ExpandReportVariables(footing, 0);
        // The footing is added after HeadingCount was taken from the list, so the count has to be
        // raised with it.
        HeadingLines.push_back("F00" + footing);
        ++HeadingCount;
      }
    }
    ReportOptions[20] = 0;
    StatusFlag = kTrue;
  }
  if (AnswerKey == kKeyEsc) StatusFlag = kFalse;
  if (StatusFlag != kTrue) CloseFamilyFiles();
}

// Each way out through Cancel happens before openMark is set, so a later CloseReportOutput finds
// nothing to close.
void OpenReportOutput() {
  const DateTime today = Now();
  MsgContext.date = DayMonthYearText(static_cast<int16_t>(today.month * 100 + today.day),
                                     static_cast<int16_t>(today.year), 1);
  // The reference file: only for the printer and file destinations.
  ReportOptions[19] = 0;
  if (RunState.startSwitch != 0 && OutputDevice.type != kOutputScreen) {
    ReportOptions[19] = GetReportOption("AREF") == 1 ? kTrue : kFalse;
    if (ReportOptions[19] != 0) {
      ShowMessage("XXXXM061");
      if (AnswerKey == kKeyEsc) return Cancel();
      // Any answer but the letter at index 1 carries on without the reference file.
      if (!AnswerIsLetter(1)) ReportOptions[19] = 0;
    }
    if (ReportOptions[19] != 0) {
      OpenReferenceFile("WRITE");
      if (StatusFlag != kTrue || AnswerKey == kKeyEsc) {
        ReportOptions[19] = 0;
        return Cancel();
      }
    }
  }
  BeginPrinterPage();
  GetReportOption("CMIN");
  OutputDevice.formOffset = GetReportOption("FOFS");
  OutputDevice.continuousForm = GetReportOption("CFRM") == 1 ? kTrue : kFalse;
  const int16_t passes = GetReportOption("APST");
  OutputDevice.automaticPasses = passes == 4 ? kTrue : kFalse;
  // Values 1 and 4 both allow further strips; 4 also takes them without asking. With any other
  // value EndReport closes after the first pass.
  OutputDevice.anotherPass = (passes == 1 || passes == 4) ? kTrue : kFalse;
  PageState.currentColumn = 1;
  PageState.indentColumn = 1;
  PageState.linePosition = 0;
  PageState.linePage = 0;
  PageState.pause = OutputDevice.pageWait;
  OutputDevice.endOfOutput = 0;
  // Without a text width the page decides: 80 less margins of 5 and 5 gives 70. Otherwise the text
  // decides, and 120 with the same margins makes a full width of 130, wider than the page.
  if (PageState.textWidth <= 0) {
    PageState.fullWidth = OutputDevice.pageWidth;
    PageState.textWidth =
        static_cast<int16_t>(PageState.fullWidth - PageState.insideMargin - PageState.outsideMargin);
  } else {
    PageState.fullWidth =
        static_cast<int16_t>(PageState.textWidth + PageState.insideMargin + PageState.outsideMargin);
  }
  PageState.rightLimit = PageState.textWidth;
  OutputDevice.pageRefused = 0;
  // Checked before the destination is opened, so a refused report never opens the report file.
  if (!PageHoldsReport()) return Cancel();
  // The screen and the file take whole lines, so their page is made as wide as the report.
  if (OutputDevice.type != kOutputPrinter) OutputDevice.pageWidth = PageState.fullWidth;
  ClearPrintLine();
  WrapLine = PrintLine + std::string(55, ' ');
  GetReportOption("LREF");
  GetReportOption("REFL");
  int16_t bits = ReportOptions[21];
  if (OutputDevice.sides == kTrue) {
    // Integer division by 4 moves the higher bits down two places: 9 becomes 3 and 17 becomes 5.
    if ((bits & 1) && (bits & (8 | 16))) ReportOptions[21] = static_cast<int16_t>(bits / 4 + 1);
  } else {
    ShowMessage("XXXXM072");
    if (!AnswerText.empty() && AnswerText[0] == static_cast<char>(kKeyEsc)) return Cancel();
    const int answer = static_cast<int>(LeadingNumber(AnswerText));
    // Answer 1 prints the odd pages first, and EndReport may offer the even ones later; 2 prints
    // the even pages, and any other number prints both.
    OutputDevice.sides = answer == 1 ? 2 : answer == 2 ? 1 : 3;
  }
  if (OutputDevice.type == kOutputPrinter) {
    SetMessageFileName(FixedText(OutputDevice.fileName, 14));
  } else {
    OutputDevice.fileName = RTrim(OutputDevice.fileName);
    SetMessageFileName(ReportFilePath());
  }
  LineEnd = "\r\n";
  try {
    if (OutputDevice.type == kOutputPrinter) {
      ReportPrinter().SetDocumentName(RTrim(ReportDef.code));
      ApplyPrinterFont();
    } else {
      // The page viewer reads through the same channel, so it is freed before the report file is
      // opened on it.
      CloseChannel(4);
      OpenChannel(4, ReportFilePath(), ChannelMode::Output);
      if (OutputDevice.type == kOutputFile) FileNames[14] = OutputDevice.fileName;
    }
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), __LINE__);
    return Cancel();
  }
  StatusFlag = kTrue;
  // Set last, once the destination is open; CloseReportOutput does its work only when it finds
  // this mark.
  OutputDevice.openMark = static_cast<char>(255);
}

// Strips come first, then sides: all strips of the current pages are finished before the even
// pages are offered. The output stays open between passes and is closed only when no further pass
// follows.
void EndReport() {
  CloseMessageWindow();
  if (AnswerKey == kKeyEsc) {
    // A run the page could not hold has said so already.
    if (OutputDevice.pageRefused == 0) ShowMessage(ReportMessage(4));
    AnswerKey = kKeyEsc;  // the run stays cancelled whatever the message answered
  } else {
    PadToEvenPage("EOF");
    if (!RTrim(RunState.reportTitle).empty()) ExpandReportVariables(RunState.reportTitle, 1);
    if (ReportOptions[19] != 0) {
      CommitReferenceFile();
      ReportOptions[19] = 0;
    }
  }
  if (AnswerKey != kKeyEsc && OutputDevice.anotherPass != 0) {
    if (OutputDevice.type == kOutputPrinter) {
      if (!AnotherStripNeeded(OutputDevice.formOffset, OutputDevice.pageWidth, PageState.fullWidth))
        OutputDevice.anotherPass = 0;
    } else {
      OutputDevice.anotherPass = 0;
    }
    if (OutputDevice.anotherPass == 0) OutputDevice.automaticPasses = 0;
    if (OutputDevice.anotherPass != 0) {
      // Moves to the next strip: with a page width of 80 the offsets run 0, 80, 160.
      OutputDevice.formOffset = static_cast<int16_t>(OutputDevice.formOffset + OutputDevice.pageWidth);
      if (OutputDevice.automaticPasses == 0) {
        SetMessageNumber(1, OutputDevice.formOffset);
        ShowMessage("XXXXM007");
        // The letter at index 4 takes this strip and the rest without asking, the one at index 1
        // takes this strip only, and any other answer ends the strips.
        if (AnswerIsLetter(4)) OutputDevice.automaticPasses = kTrue;
        if (!AnswerIsLetter(4) && !AnswerIsLetter(1)) OutputDevice.anotherPass = 0;
      }
    }
    // Sides 2 means the odd pages are done. The even pages start again at the first strip, and
    // sides becomes 1, so the offer is not made twice.
    if (OutputDevice.sides == 2 && OutputDevice.anotherPass == 0) {
      ShowMessage("XXXXM081");
      if (AnswerIsLetter(1)) {
        OutputDevice.anotherPass = kTrue;
        OutputDevice.formOffset = GetReportOption("FOFS");
        OutputDevice.sides = 1;
      }
    }
  } else {
    OutputDevice.anotherPass = 0;
    OutputDevice.automaticPasses = 0;
  }
  if (OutputDevice.anotherPass != 0) {
    PageState.pageNumber = static_cast<int16_t>(PageState.firstPageNumber - 1);
    ShowMessage(ReportMessage(1));
  } else {
    CloseReportOutput();
  }
  OutputDevice.endOfOutput = 0;
}

void CloseReportOutput() {
  CloseMessageWindow();
  if (OutputDevice.openMark != static_cast<char>(255)) return;
  bool closed = true;
  bool printed = false;
  try {
    if (OutputDevice.type == kOutputPrinter) {
      // Read before EndDocument, which would leave no open document to ask about.
      printed = ReportPrinter().DocumentOpen();
      ReportPrinter().EndDocument();
    } else {
      CloseChannel(4);
    }
  } catch (const RunError& e) {
    // The report did not reach its destination whole: say so rather than show it as done.
    closed = false;
    ShowErrorMessage("XXXXM030", e.number(), __LINE__);
  }
  // Cleared after a failed close as well, so a second call does not close again.
  OutputDevice.openMark = '\0';
  // Runs after channel 4 is closed, because the viewer reads the report file through that channel.
  if (OutputDevice.type == kOutputScreen && AnswerKey != kKeyEsc && closed && viewerHook) viewerHook();
  // With no printer the pages went to a file: say where, since no paper comes out.
  const std::string file = ReportPrinter().DocumentFile();
  if (OutputDevice.type == kOutputPrinter && printed && closed && !file.empty()) {
    SetMessageFileName(file);
    ShowMessage("XXXXM116");
  }
}

void AbandonReportOutput() {
  // Esc is set before the close so that CloseReportOutput does not open the viewer on an
  // incomplete report.
  AnswerKey = kKeyEsc;
  OutputDevice.anotherPass = 0;
  OutputDevice.automaticPasses = 0;
  CloseReportOutput();
  OutputDevice.endOfOutput = 0;
}

void ResetReportOutput() {
  OutputDevice = OutputDeviceRecord{};
  PageState = PageStateRecord{};
  PrintLine = " ";
  WrapLine.clear();
  LineEnd = "\r\n";
  HeadingLines.clear();
  HeadingCount = 0;
  // The hook goes too, so a screen report opens no viewer until one is installed again.
  viewerHook = nullptr;
}

}  // namespace zodada
