// The page index of a report file, as the report file viewer keeps it: the byte position of
// every page and line, each line's width and the file's statistics. The file is indexed once in
// blocks of 32766 bytes; a page's text is then read from the file line by line when it is shown,
// so a file of any size needs only the positions in memory. Channel 4 is open only while
// indexing and while one page is read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

constexpr int32_t kViewerBlock = 32766;
constexpr int32_t kViewerLinePiece = 512;

struct ReportPageIndex {
  std::vector<double> pageStarts;   // 1-based byte positions; one more entry marks the end
  std::vector<double> lineStarts;   // the same for lines
  std::vector<int16_t> lineWidths;  // characters before the line end or the form feed
  int16_t pageCount = 0;
  int32_t lineCount = 0;
  int16_t widestLine = 0;
  int32_t pageLength = 0;
  int32_t fileSize = 0;
  int16_t blocks = 0;
};

// Indexes the file `path` (channel 4). RunError when it cannot be read. `progress` is called
// at each new page with the index so far (the viewer shows its statistics line).
ReportPageIndex BuildPageIndex(const std::string& path, void (*progress)(const ReportPageIndex&) = nullptr);

// The statistics line: "Total of:609 Lines, 10 Pages; Page Width=78, Page Length=62;  File
// Size=48010; #Buffers=2".
std::string FileStatsText(const ReportPageIndex& index);

// The text of page `page` (1 to the page count) from column offset `offset`: each line at most
// 512 characters (a longer line is cut there), character 0 shown as a blank, lines joined by
// CR LF; at most 32766 characters in all. `firstLine` receives the page's first line number.
// Empty for a page number outside the index. RunError when the file cannot be read.
std::string ReportPageText(const std::string& path, const ReportPageIndex& index, int page,
                           int offset, int32_t* firstLine = nullptr);

}  // namespace zodada
