/*
 * Indexes a report file by the byte positions of its pages and lines, then reads or prints single
 * pages through that index. BuildPageIndex scans the file once and ends both start lists with an
 * extra entry, on which ReportPageText relies for the end of the last page and line. Reading goes
 * through channel 4, which is closed before it is opened and again on every way out.
 * BuildPageIndex and ReportPageText let a RunError pass to their caller, while OpenReportIndex and
 * PrintReportPages turn it into a message and a status.
 */
#include "reporting/report_pages.h"

#include <algorithm>

#include "common/channels.h"
#include "core/family_file.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "common/run_error.h"
#include "core/shared_state.h"
#include "platform/printer.h"
#include "reporting/report_output.h"

namespace zodada {

namespace {
constexpr int kChannel = 4;
constexpr char kFormFeed = '\f';

// Closes channel 4 on every way out.
struct ChannelGuard {
  // The destructor may run while a RunError is already on its way out, and a second exception
  // leaving it would end the program, so whatever the close throws is dropped.
  ~ChannelGuard() {
    try {
      CloseChannel(kChannel);
    } catch (...) {
    }
  }
};
}  // namespace

ReportPageIndex BuildPageIndex(const std::string& path, void (*progress)(const ReportPageIndex&)) {
  ReportPageIndex index;
  ChannelGuard guard;
  CloseChannel(kChannel);
  OpenChannel(kChannel, path, ChannelMode::BinaryRead);
  const int64_t size = ChannelLength(kChannel);
  // Tested on the 64-bit size, before the cast below could cut it.
  if (size > INT32_MAX) throw RunError(kErrOverflow, path);
  index.fileSize = static_cast<int32_t>(size);
  std::vector<bool> endsByFormFeed;
  size_t linesKept = 0;  // lines up to the last one ended by CR LF
  bool formFeedSeen = false;
  // Pages are counted wide while indexing: a form feed that ends the file begins no page, so
  // the 16-bit count is checked once that last start is dropped.
  int32_t pages = 0;
  auto newPage = [&](int64_t at) {
    index.pageStarts.push_back(static_cast<double>(at));
    ++pages;
    // One page more than the count holds is let through here, 32768, because the last start may
    // still be dropped; until then the count that progress sees stops at 32767.
    if (pages > INT16_MAX + 1) throw RunError(kErrOverflow, path);
    index.pageCount = static_cast<int16_t>(std::min<int32_t>(pages, INT16_MAX));
    if (progress) progress(index);
  };
  auto addLine = [&](int64_t start, int64_t width, bool byFormFeed) {
    index.lineStarts.push_back(static_cast<double>(start));
    index.lineWidths.push_back(static_cast<int16_t>(std::min<int64_t>(width, 32767)));
    endsByFormFeed.push_back(byFormFeed);
    index.lineCount = static_cast<int32_t>(index.lineStarts.size());
    // Only a CR LF line moves this mark, so lines ended by a form feed after the last CR LF are
    // cut off at the end.
    if (!byFormFeed) linesKept = index.lineStarts.size();
  };
  int64_t blockStart = 1;
  if (size > 0) newPage(1);
  while (blockStart <= size) {
    // Each block starts right after the last line that ended in the one before, so a line is not
    // split unless it is longer than a block. If that line ended with byte 32700, the next block
    // starts at 32701.
    const int64_t count = std::min<int64_t>(kViewerBlock, size - blockStart + 1);
    const std::string block = GetBytes(kChannel, blockStart, static_cast<size_t>(count));
    ++index.blocks;
    // Until a form feed turns up, every further block starts a page, so a file without any is
    // still divided into pages.
    if (index.blocks > 1 && !formFeedSeen) newPage(blockStart);
    int64_t lineStart = 0;  // offset in the block
    int64_t consumed = 0;   // bytes of lines that ended in this block
    for (int64_t i = 0; i < count; ++i) {
      const char c = block[i];
      if (c == kFormFeed) {
        addLine(blockStart + lineStart, i - lineStart, true);
        formFeedSeen = true;
        lineStart = i + 1;
        consumed = lineStart;
        newPage(blockStart + lineStart);
      } else if (c == '\n' && i > lineStart && block[i - 1] == '\r') {
        addLine(blockStart + lineStart, i - 1 - lineStart, false);
        lineStart = i + 1;
        consumed = lineStart;
      }
    }
    if (blockStart + count > size) break;  // the rest after the last line end is no line
    if (consumed == 0) consumed = count;   // a line longer than a block: go on after it
    blockStart += consumed;
  }
  // What follows the last CR LF is no line, and a page it begins is no page.
  index.lineStarts.resize(linesKept);
  index.lineWidths.resize(linesKept);
  endsByFormFeed.resize(linesKept);
  index.lineCount = static_cast<int32_t>(linesKept);
  // Page starts beyond the last kept line are dropped. With "A", CR LF and a form feed the starts
  // are 1 and 5 and the last line starts at 1, so one page remains. With no line kept the limit is
  // 0 and every page goes.
  const double afterLastLine = linesKept ? index.lineStarts.back() : 0;
  while (pages > 0 && index.pageStarts.back() > afterLastLine) {
    index.pageStarts.pop_back();
    --pages;
  }
  if (pages > INT16_MAX) throw RunError(kErrOverflow, path);
  index.pageCount = static_cast<int16_t>(pages);
  int32_t previousFormFeedLine = 0;
  for (int32_t n = 1; n <= index.lineCount; ++n) {
    index.widestLine = std::max(index.widestLine, index.lineWidths[n - 1]);
    if (!endsByFormFeed[n - 1]) continue;
    const int32_t candidate = previousFormFeedLine == 0 ? n : n - (previousFormFeedLine - 1);
    index.pageLength = std::max(index.pageLength, candidate);
    previousFormFeedLine = n;
  }
  if (previousFormFeedLine == 0) index.pageLength = index.lineCount;
  // These end marks are not counted in pageCount or lineCount; loops have to stop at the counts,
  // not at the vector sizes.
  index.pageStarts.push_back(static_cast<double>(size));
  index.lineStarts.push_back(static_cast<double>(size));
  if (progress) progress(index);
  return index;
}

std::string FileStatsText(const ReportPageIndex& index) {
  return "Total of:" + std::to_string(index.lineCount) + " Lines, " + std::to_string(index.pageCount) +
         " Pages; Page Width=" + std::to_string(index.widestLine) +
         ", Page Length=" + std::to_string(index.pageLength) +
         ";  File Size=" + std::to_string(index.fileSize) + "; #Buffers=" + std::to_string(index.blocks);
}

std::string ReportPageText(const std::string& path, const ReportPageIndex& index, int page, int offset,
                           int32_t* firstLine) {
  if (page < 1 || page > index.pageCount) return std::string();
  const double start = index.pageStarts[page - 1], end = index.pageStarts[page];
  // The search leaves out the end mark, so a result equal to it means the page starts at no known
  // line.
  auto first = std::find(index.lineStarts.begin(), index.lineStarts.end() - 1, start);
  ChannelGuard guard;
  CloseChannel(kChannel);
  OpenChannel(kChannel, path, ChannelMode::BinaryRead);
  if (first == index.lineStarts.end() - 1) {
    const int64_t count = std::min<int64_t>(static_cast<int64_t>(end - start), kViewerBlock);
    return count > 0 ? GetBytes(kChannel, static_cast<int64_t>(start), static_cast<size_t>(count)) : std::string();
  }
  const int32_t firstNumber = static_cast<int32_t>(first - index.lineStarts.begin());
  // Set only when the page starts at a line; for a raw page or a bad page number the caller's
  // value is left as it was.
  if (firstLine) *firstLine = firstNumber + 1;
  std::string text;
  const bool lastPage = page == index.pageCount;
  for (int32_t n = firstNumber; n < index.lineCount; ++n) {
    if (!lastPage && index.lineStarts[n] >= end) break;
    const int width = index.lineWidths[n];
    // A line ended by a form feed (one byte after its text, not two) closes the page.
    if (index.lineStarts[n + 1] - index.lineStarts[n] == width + 1 && n + 1 < index.lineCount) break;
    std::string piece;
    // A line that ends before the offset still adds an empty piece, so lines keep their rows in
    // every strip. Width 200 at offset 80 takes 120 characters.
    if (width > offset) {
      const int take = std::min(width - offset, kViewerLinePiece);
      piece = GetBytes(kChannel, static_cast<int64_t>(index.lineStarts[n]) + offset, take);
      std::replace(piece.begin(), piece.end(), '\0', ' ');
    }
    std::string add = (text.empty() && n == firstNumber ? "" : "\r\n") + piece;
    if (text.size() + add.size() > static_cast<size_t>(kViewerBlock)) {
      text += add.substr(0, kViewerBlock - text.size());
      break;
    }
    text += add;
  }
  return text;
}

ReportPageIndex OpenReportIndex(const std::string& path, void (*progress)(const ReportPageIndex&)) {
  AnswerKey = 0;
  SetMessageFileName(path);
  ReportPageIndex index;
  try {
    index = BuildPageIndex(path, progress);
  } catch (const RunError& e) {
    ShowErrorMessage("XXXXM030", e.number(), __LINE__);
    // Set after the message, whose answer may change AnswerKey.
    AnswerKey = kKeyEsc;
    AnswerText = std::string(1, static_cast<char>(kKeyEsc));
    StatusFlag = kFalse;
    index = ReportPageIndex{};
  }
  CloseFamilyFiles();
  return index;
}

// An unknown choice keeps the default 1 to 0, which prints nothing. In a file of 10 pages, 3 to 12
// becomes 3 to 10, while 12 to 15 becomes 12 to 10 and is empty.
PageRange PrintRangeOf(const std::string& what, int thisPage, int fromPage, int toPage, int pageCount) {
  PageRange range;
  if (what == "All Pages") range = {1, pageCount};
  else if (what == "ThisPage") range = {thisPage, thisPage};
  else if (what == "Pages") range = {fromPage, toPage};
  // A number outside the file names no page: printing it would repeat the page shown.
  range.first = std::max(range.first, 1);
  range.last = std::min(range.last, pageCount);
  return range;
}

void AdjustPageRange(bool toChanged, int& fromPage, int& toPage, int pageCount) {
  const int oldTo = toPage;
  if (!toChanged) {
    if (fromPage < 0) fromPage = 1;
    if (toPage < fromPage) toPage = fromPage;
    // With the last page unchanged, its own rule is not applied. Otherwise it follows: from 12 and
    // to 5 in a file of 10 pages raises to to 12, lowers it to 10 and brings from down to 10.
    if (toPage == oldTo) return;
  }
  if (toPage < 0) toPage = fromPage;
  if (toPage > pageCount) toPage = pageCount;
  if (fromPage > toPage) fromPage = toPage;
}

void PrintReportPages(const std::string& path, const ReportPageIndex& index, int first, int last,
                      int offset, const std::string& documentName) {
  AnswerKey = 0;
  OutputDevice.type = kOutputPrinter;
  Printer& printer = ReportPrinter();
  first = std::max(first, 1);
  last = std::min<int>(last, index.pageCount);
  try {
    ApplyPrinterFont();
    printer.SetDocumentName(documentName);
    const int width = PrinterPageWidth();
    // The strips are the outer loop, so the whole range comes out for one strip before the next
    // begins. An empty range prints no page, yet the document is still ended.
    for (int strip = offset; first <= last; strip += width) {
      for (int page = first; page <= last; ++page) {
        // The added CR LF lets the loop below find the end of the last line too; an empty page
        // prints one empty line.
        const std::string text = ReportPageText(path, index, page, strip) + "\r\n";
        for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
          printer.PrintLine(text.substr(at, std::min<size_t>(end - at, width > 0 ? width : end - at)));
        printer.NewPage();
      }
      // With a width of 0 this answers that no strip follows, which ends a loop whose offset would
      // otherwise stand still.
      if (!AnotherStripNeeded(strip, width, index.widestLine)) break;
    }
    printer.EndDocument();
  } catch (const RunError& e) {
    printer.AbortDocument();
    ShowErrorMessage("XXXXM030", e.number(), __LINE__);
    StatusFlag = kFalse;
  }
  // Reached after a RunError as well, so the viewer gets the screen destination back either way.
  OutputDevice.type = kOutputScreen;
}

int FontSizeEntry(double points) {
  // The fraction is cut, not rounded: 11.9 points counts as 11 and gives entry 7, and 0.5 counts
  // as 0 and so as 8, entry 4.
  int whole = static_cast<int>(points);
  if (whole == 0) whole = 8;
  const int entry = whole - 4;
  return entry >= 0 && entry <= 8 ? entry : -1;
}

}  // namespace zodada
