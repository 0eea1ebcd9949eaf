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

// Indexes the file `path` (channel 4). RunError when it cannot be read, and the overflow error
// (6) for a file of more pages than the 16-bit page count holds or of more bytes than its
// 32-bit size. `progress` is called at each new page with the index so far (the viewer shows
// its statistics line).
ReportPageIndex BuildPageIndex(const std::string& path, void (*progress)(const ReportPageIndex&) = nullptr);

// The statistics line: "Total of:609 Lines, 10 Pages; Page Width=78, Page Length=62;  File
// Size=48010; #Buffers=2".
std::string FileStatsText(const ReportPageIndex& index);

// The text of page `page` (1 to the page count) from column offset `offset`: each line at most
// 512 characters (a longer line is cut there), character 0 shown as a blank, lines joined by
// CR LF; at most 32766 characters in all. `firstLine` receives the page's first line number.
// A page that begins inside a line shows its raw bytes (at most 32766). Empty for a page
// number outside the index. RunError when the file cannot be read.
std::string ReportPageText(const std::string& path, const ReportPageIndex& index, int page,
                           int offset, int32_t* firstLine = nullptr);

// The viewer's opening of a report file: [FILENAME] names it, the file is indexed and every
// file is closed again (CloseFamilyFiles). A file that cannot be read shows "XXXXM030" with
// the error number and leaves AnswerKey 27, AnswerText Esc and StatusFlag 0 (the viewer then
// unloads); otherwise AnswerKey is 0.
ReportPageIndex OpenReportIndex(const std::string& path,
                                void (*progress)(const ReportPageIndex&) = nullptr);

// The pages the viewer's Print prints for the choice of its list ("All Pages", "ThisPage",
// "Pages"), kept within the file's pages; `last` below `first` when there is none to print.
struct PageRange {
  int first = 1;
  int last = 0;
};
PageRange PrintRangeOf(const std::string& what, int thisPage, int fromPage, int toPage, int pageCount);

// The page range fields after the user changed one of them (`toChanged` false: the first).
// The first page may not be negative (it goes back to 1) and the last not below the first;
// the last may not be negative (it goes back to the first) nor above the page count, and the
// first is lowered to it. A change that moves the other field applies that field's rule too.
void AdjustPageRange(bool toChanged, int& fromPage, int& toPage, int pageCount);

// Prints pages `first` to `last` of the report file from column offset `offset` on the report
// printer, each page's lines followed by a line end and each page on a printer page of its
// own, then ends the document, named `documentName` (the report's code). The printer takes the
// printer setup's orientation and font first (ApplyPrinterFont). A file wider than the
// printer's page (PrinterPageWidth) is printed whole in strips of that width, every page of
// the range once per strip, as long as its widest line goes beyond the strips printed
// (AnotherStripNeeded), as the runner prints a report. OutputDevice is the printer while it
// prints and the screen after. A printer or file error shows "XXXXM030" with its number and
// abandons the document, so nothing of a failed print comes out.
void PrintReportPages(const std::string& path, const ReportPageIndex& index, int first, int last,
                      int offset, const std::string& documentName = std::string());

// The entry (0 for 4 points to 8 for 12 points) of the viewer's size list for a printer font
// size: its whole points, 8 for a size of 0, less 4; -1 for a size outside the list.
int FontSizeEntry(double points);

}  // namespace zodada
