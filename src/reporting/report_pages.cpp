#include "reporting/report_pages.h"

#include <algorithm>

#include "core/channels.h"

namespace zodada {

namespace {
constexpr int kChannel = 4;
constexpr char kFormFeed = '\f';

// Closes channel 4 on every way out.
struct ChannelGuard {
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
  index.fileSize = static_cast<int32_t>(size);
  std::vector<bool> endsByFormFeed;
  size_t linesKept = 0;  // lines up to the last one ended by CR LF
  bool formFeedSeen = false;
  auto newPage = [&](int64_t at) {
    index.pageStarts.push_back(static_cast<double>(at));
    ++index.pageCount;
    if (progress) progress(index);
  };
  auto addLine = [&](int64_t start, int64_t width, bool byFormFeed) {
    index.lineStarts.push_back(static_cast<double>(start));
    index.lineWidths.push_back(static_cast<int16_t>(std::min<int64_t>(width, 32767)));
    endsByFormFeed.push_back(byFormFeed);
    index.lineCount = static_cast<int32_t>(index.lineStarts.size());
    if (!byFormFeed) linesKept = index.lineStarts.size();
  };
  int64_t blockStart = 1;
  if (size > 0) newPage(1);
  while (blockStart <= size) {
    const int64_t count = std::min<int64_t>(kViewerBlock, size - blockStart + 1);
    const std::string block = GetBytes(kChannel, blockStart, static_cast<size_t>(count));
    ++index.blocks;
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
  const double afterLastLine = linesKept ? index.lineStarts.back() : 0;
  while (index.pageCount > 0 && index.pageStarts.back() > afterLastLine) {
    index.pageStarts.pop_back();
    --index.pageCount;
  }
  int32_t previousFormFeedLine = 0;
  for (int32_t n = 1; n <= index.lineCount; ++n) {
    index.widestLine = std::max(index.widestLine, index.lineWidths[n - 1]);
    if (!endsByFormFeed[n - 1]) continue;
    const int32_t candidate = previousFormFeedLine == 0 ? n : n - (previousFormFeedLine - 1);
    index.pageLength = std::max(index.pageLength, candidate);
    previousFormFeedLine = n;
  }
  if (previousFormFeedLine == 0) index.pageLength = index.lineCount;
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
  auto first = std::find(index.lineStarts.begin(), index.lineStarts.end() - 1, start);
  if (first == index.lineStarts.end() - 1) return std::string();
  const int32_t firstNumber = static_cast<int32_t>(first - index.lineStarts.begin());
  if (firstLine) *firstLine = firstNumber + 1;
  ChannelGuard guard;
  CloseChannel(kChannel);
  OpenChannel(kChannel, path, ChannelMode::BinaryRead);
  std::string text;
  const bool lastPage = page == index.pageCount;
  for (int32_t n = firstNumber; n < index.lineCount; ++n) {
    if (!lastPage && index.lineStarts[n] >= end) break;
    const int width = index.lineWidths[n];
    // A line ended by a form feed (one byte after its text, not two) closes the page.
    if (index.lineStarts[n + 1] - index.lineStarts[n] == width + 1 && n + 1 < index.lineCount) break;
    std::string piece;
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

}  // namespace zodada
