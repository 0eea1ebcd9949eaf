#include "reporting/page_layer.h"

#include <algorithm>
#include <cstring>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/printer_setups.h"
#include "common/numbers.h"
#include "common/run_error.h"
#include "core/shared_state.h"
#include "platform/ansi.h"
#include "platform/printer.h"
#include "reporting/reference_file.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"

namespace zodada {

namespace {

constexpr char kFormFeed = '\f';

// True while StartNewPage writes a page's heading and title sections: a page whose headings
// alone fill it is not ended inside them (that would open the next page inside this one, and
// so on without end); it ends after its first body line.
bool writingHeadings = false;

bool Escaped() { return AnswerKey == kKeyEsc; }

// WriteReportLine for a PrintLine whose text without its trailing blanks is `length` long (the
// caller has looked; a new page's headings leave PrintLine as it was).
void WriteLineOfLength(size_t length);
bool HeadOn() { return ReportOptions[23] != 0; }
bool FootOn() { return ReportOptions[24] != 0; }

// One write to the destination, repeated after a failure until it succeeds or the user answers
// Esc to "XXXXM080". Returns false when abandoned.
template <typename Write>
bool WriteWithRetry(Write write) {
  for (;;) {
    try {
      write();
      return true;
    } catch (const RunError& e) {
      ShowErrorMessage("XXXXM080", e.number(), __LINE__);
      if (Escaped()) return false;
    }
  }
}

// Writes `count` columns of `line` from column `from` (counted from 0), then the line end.
// `line` is the buffer WriteReportLine reuses, so a line costs no allocation; the call may be
// repeated after a failure.
void OutputLine(std::string& line, size_t from, size_t count) {
  if (OutputDevice.type == kOutputPrinter) return ReportPrinter().PrintLine(line.substr(from, count));
  line.resize(from + count);
  line += LineEnd;
  WriteChannelText(4, std::string_view(line).substr(from));
}

void OutputPageEnd() {
  if (OutputDevice.type == kOutputPrinter) ReportPrinter().NewPage();
  else WriteChannelText(4, std::string(1, kFormFeed));
}

void WriteBlankLine() {
  ClearPrintLine();
  WriteReportLine();
}

std::string ReportMessage(int code) { return "XXXX" + FixedText(ReportDef.messageCodes[code], 4); }

// Whether a heading line's print condition holds on page `page`.
bool ConditionFits(char condition, int16_t page) {
  switch (condition) {
    case '0': return true;
    case '1': return page == PageState.firstPageNumber;
    case '2': return page > PageState.firstPageNumber;
    case '3': return page % 2 != 0;
    case '4': return page % 2 == 0;
    default: return false;
  }
}

}  // namespace

void SetPrintText(int column, std::string_view text) {
  // Text the line cannot hold would be lost without a word: the run ends, saying so, instead.
  // Trailing blanks are no text.
  const size_t used = RTrimView(text).size();
  if (used > 0 && (column < 1 || column - 1 + used > PrintLine.size()))
    EndRunForPage(false, std::max(column, 1) - 1 + static_cast<int>(used), static_cast<int>(PrintLine.size()));
  if (column < 1 || static_cast<size_t>(column) > PrintLine.size()) return;
  // Copied over the blanks in place (the text may be a piece of PrintLine itself).
  const size_t room = PrintLine.size() - (column - 1);
  const size_t count = std::min(room, text.size());
  if (count > 0) std::memmove(PrintLine.data() + (column - 1), text.data(), count);
}

namespace {

void WriteLineOfLength(size_t length) {
  if (Escaped()) return;
  const int16_t entryLinePage = PageState.linePage;
  if (PageState.linesOnPage == 0 && PageState.openingPage == 0) StartNewPage();
  if (Escaped()) return;
  ++PageState.linesOnPage;
  ++PageState.totalLines;
  if (PageState.pageNumber >= OutputDevice.firstOutputPage) {
    const int full = std::max<int>(PageState.fullWidth, 0);
    const int left = std::max<int>(PageState.leftMargin, 0);
    const std::string_view text = std::string_view(PrintLine).substr(0, length);
    // The page shows the margin and the full width after it; a line that runs past that is
    // not cut: the run ends, saying that the page is too narrow.
    if (left + static_cast<int>(text.size()) > full) {
      EndRunForPage(false, static_cast<int>(text.size()), full - left);
      return;
    }
    // Kept from line to line so that its storage is reused; the lines this call may start or end
    // a page with are written before it is built or after it went out. It holds the margin and
    // the text; the line-number marks fill it out to the full width first.
    static std::string line;
    line.assign(static_cast<size_t>(left), ' ');
    line.append(text);
    // A blank line is the line end alone: the margin is not written before nothing.
    int endColumn = text.empty() ? 0 : static_cast<int>(text.size()) + left;
    const int16_t bits = ReportOptions[21];
    if (PageState.openingPage == 0 && PageState.inFooting == 0 && (bits & 1) &&
        PageState.linesOnPage % 10 == 0) {
      if (line.size() < static_cast<size_t>(full)) line.resize(static_cast<size_t>(full), ' ');
      const bool odd = PageState.pageNumber % 2 != 0;
      const std::string digits = std::to_string(PageState.linesOnPage);
      if (((bits & 2) || ((bits & 8) && odd) || ((bits & 16) && !odd)) && left > 3) {
        const int p = std::max(left - 4, 1);
        const std::string mark = digits + ">";
        line.replace(p - 1, std::min(mark.size(), line.size() - (p - 1)), mark);
      }
      if (((bits & 4) || ((bits & 16) && odd) || ((bits & 8) && !odd)) && PageState.rightMargin > 3) {
        const int u = full - PageState.rightMargin + 2;
        const std::string mark = "<" + digits;
        if (line.size() < static_cast<size_t>(u - 1 + mark.size())) line.resize(u - 1 + mark.size(), ' ');
        line.replace(u - 1, mark.size(), mark);
        endColumn = full;
      }
    }
    if (endColumn > 0) endColumn -= OutputDevice.formOffset;  // a blank line stays the line end alone
    endColumn = std::min<int>(endColumn, OutputDevice.pageWidth);
    if (PageWrittenInPass(PageState.pageNumber)) {
      size_t from = 0, count = 0;
      if (endColumn > 0) {
        // A negative offset (an "FOFS" typed with "+") moves the text right by that many blanks.
        if (OutputDevice.formOffset < 0) line.insert(0, static_cast<size_t>(-OutputDevice.formOffset), ' ');
        else from = std::min(static_cast<size_t>(OutputDevice.formOffset), line.size());
        count = std::string_view(line).substr(from, static_cast<size_t>(endColumn)).size();
      }
      WriteWithRetry([&] { OutputLine(line, from, count); });
    }
  }
  ClearPrintLine();
  PageState.currentColumn = 0;
  PageState.openingPage = 0;
  if (entryLinePage == 0) {
    PageState.linePage = PageState.pageNumber;
    PageState.linePosition = PageState.linesOnPage;
  }
  if (PageState.linesOnPage >= PageState.lastBodyLine && OutputDevice.continuousForm == 0 &&
      PageState.endingPage == 0 && !writingHeadings)
    EndPage();
}

}  // namespace

void WriteReportLine() { WriteLineOfLength(RTrimView(PrintLine).size()); }

void FlushReportLine() {
  const size_t length = RTrimView(PrintLine).size();
  if (!Escaped() && length > 0) {
    PageState.linePage = 0;
    PageState.linePosition = 0;
    WriteLineOfLength(length);
    if (ReportOptions[19] != 0) {
      if (RefReport.firstPage == 0) RefReport.firstPage = PageState.pageNumber;
      if (PageState.queuedReferences > 0) WriteCrossReferences();
    }
  }
  PageState.currentColumn = PageState.indentColumn;
  PageState.rightLimit = PageState.textWidth;
}

void StartNewPage() {
  if (Escaped()) return;
  ++PageState.pageNumber;
  if (PageState.pageNumber % 2 == 0 && OutputDevice.sides != kTrue) {
    PageState.leftMargin = PageState.outsideMargin;
    PageState.rightMargin = PageState.insideMargin;
  } else {
    PageState.leftMargin = PageState.insideMargin;
    PageState.rightMargin = PageState.outsideMargin;
  }
  if (OutputDevice.endOfOutput != 0) return;
  const std::string pending = PrintLine;
  ClearPrintLine();
  WritePageSection("FC");
  PageState.lastBodyLine = static_cast<int16_t>(OutputDevice.pageLength -
                                                (FootOn() ? PageState.footingLineCount : 0) -
                                                PageState.bottomMargin);
  PageState.openingPage = kTrue;
  if (HeadOn()) {
    writingHeadings = true;
    WritePageSection("H");
    WritePageSection("T");
    writingHeadings = false;
  }
  PrintLine = pending;
}

void WritePageSection(const std::string& section) {
  if (section.empty()) return;
  const char letter = section[0];
  const bool countOnly = section.size() > 1 && section.back() == 'C';
  int before = 0, after = 0;
  switch (letter) {
    case 'H': before = PageState.topMargin; after = PageState.linesAfterHeading; break;
    case 'T': after = PageState.linesAfterTitle; break;
    case 'F': before = PageState.linesBeforeFooting; break;
    default: return;
  }
  if (!countOnly)
    for (int i = 0; i < before && !Escaped(); ++i) WriteBlankLine();
  const int16_t page = PageState.pageNumber;
  int used = 0;
  bool passOver = false;
  for (const std::string& line : HeadingLines) {
    if (line.size() < 3 || line[0] != letter) continue;
    if (line[1] != '0' && line[1] != OutputDevice.headingVariant) continue;
    const char condition = line[2];
    if (!ConditionFits(condition, page)) continue;
    if (passOver && condition >= '2' && condition <= '9') continue;
    if (condition == '0' || condition == '1') passOver = condition == '1';
    ++used;
    if (!countOnly) {
      ClearPrintLine();
      SetPrintText(1, std::string_view(line).substr(3));
      CenterMarkedText(PrintLine, PageState.textWidth);
      WriteReportLine();
    }
  }
  int count = used;
  if (used > 0) {
    count += after;
    if (!countOnly)
      for (int i = 0; i < after && !Escaped(); ++i) WriteBlankLine();
  }
  switch (letter) {
    case 'H': PageState.headingLineCount = static_cast<int16_t>(count); break;
    case 'T': PageState.titleLineCount = static_cast<int16_t>(count); break;
    case 'F': PageState.footingLineCount = static_cast<int16_t>(count + before); break;
  }
}

void EndPage() {
  if (Escaped() || PageState.linesOnPage == 0) return;
  if (OutputDevice.continuousForm != 0 || PageState.pageNumber < OutputDevice.firstOutputPage) {
    PageState.linesOnPage = 0;
    return;
  }
  const std::string pending = PrintLine;
  ClearPrintLine();
  PageState.endingPage = kTrue;
  while (PageState.linesOnPage < PageState.lastBodyLine && !Escaped()) WriteBlankLine();
  PageState.inFooting = kTrue;
  if (FootOn()) WritePageSection("F");
  const bool written = PageWrittenInPass(PageState.pageNumber);
  if (!Escaped() && written) {
    if (OutputDevice.formFeed != 0) {
      WriteWithRetry([] { OutputPageEnd(); });
    } else {
      while (PageState.linesOnPage < OutputDevice.pageLength && !Escaped()) WriteBlankLine();
    }
  }
  PageState.inFooting = 0;
  PrintLine = pending;
  if (written && PageState.pause != 0) PagePausePrompt();
  PageState.endingPage = 0;
  PageState.linesOnPage = 0;
}

void PadToEvenPage(const std::string& word) {
  if (PageState.pageNumber % 2 != 0 && ReportOptions[22] != 0) {
    EndPage();
    if (word == "EOF") OutputDevice.endOfOutput = kTrue;
    std::string text(PrintLine.size(), ' ');
    int slot = 0;
    FindReportText("BLANKPG", slot);
    if (FoundFlag == kTrue) {
      text = FixedText(ReportTextBody(slot), PrintLine.size());
      CenterMarkedText(text, PageState.textWidth);
    }
    const int blanks = static_cast<int>(RoundHalfEven(PageState.lastBodyLine / 3.0));
    for (int i = 0; i < blanks && !Escaped(); ++i) WriteBlankLine();
    PrintLine = FixedText(text, PrintLine.size());
    WriteReportLine();
  } else if (word == "EOF") {
    OutputDevice.endOfOutput = kTrue;
  }
  EndPage();
}

void PagePausePrompt() {
  if (Escaped()) return;
  const int code = OutputDevice.endOfOutput != 0 ? 5 : PageState.endingPage != 0 ? 3 : 2;
  ShowMessage(ReportMessage(code));
  // Without a page wait in the printer setup, the answer Q to a report program's pause asks
  // for a pause after every page from now on; any other answer takes it away.
  if (code == 2 && OutputDevice.pageWait == 0)
    PageState.pause = (AnswerKey == 'Q' || AnsiUpper(AnswerText) == "Q") ? kTrue : kFalse;
  if (!Escaped()) ShowMessage(ReportMessage(1));
}

void WriteSectionTitle() {
  // Just after a page ended, the next page opens now: its titles are the section's, even when
  // no line follows them (the totals at the end of a report).
  if (PageState.linesOnPage == 0) {
    if (PageState.openingPage == 0) StartNewPage();
    return;
  }
  WritePageSection("TC");
  WritePageSection("FC");
  PageState.lastBodyLine = static_cast<int16_t>(OutputDevice.pageLength - PageState.footingLineCount -
                                                PageState.bottomMargin);
  if (PageState.lastBodyLine - PageState.linesOnPage < PageState.titleLineCount + 2) {
    EndPage();
    StartNewPage();
  } else {
    WritePageSection("T");
  }
}

void EndRunForPage(bool down, int needed, int holds) {
  if (Escaped()) return;
  SetMessageVariable(RTrim(CurrentPrinterSetup.name));
  SetMessageNumber(1, needed);
  SetMessageNumber(2, holds);
  ShowMessage(down ? "XXXXM155" : "XXXXM154");
  OutputDevice.pageRefused = kTrue;
  AnswerKey = kKeyEsc;
  AnswerText = std::string(1, static_cast<char>(kKeyEsc));
  StatusFlag = kFalse;
}

void WriteReportText(std::string_view text) {
  if (Escaped() || OutputDevice.type == kOutputPrinter) return;
  if (PageState.linesOnPage == 0 && PageState.openingPage == 0) StartNewPage();
  if (Escaped() || PageState.pageNumber < OutputDevice.firstOutputPage ||
      !PageWrittenInPass(PageState.pageNumber)) {
    return;
  }
  WriteWithRetry([&] { WriteChannelText(4, text); });
}

}  // namespace zodada
