// The state of the running report that the program's lower parts read and reset: the
// destination record, the page state, the line buffers and the heading lines. The report engine
// (reporting/report_output.h) fills them; closing all files marks the destination closed, and
// messages show the page and line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zodada {

// Destination types.
constexpr int16_t kOutputScreen = 1;
constexpr int16_t kOutputPrinter = 2;
constexpr int16_t kOutputFile = 3;

// The report file of the screen destination, in the report path.
inline const std::string kScreenReportFile = "$PRTSCRN.RPT";

struct OutputDeviceRecord {
  int16_t type = kOutputScreen;           // 1 screen, 2 printer, 3 file (set by the runner)
  std::string fileName = "$PRTSCRN.RPT  ";  // 14 characters (set by the runner)
  char headingVariant = '0';              // heading lines of this variant are printed
  char openMark = '\0';                   // character 255 while the destination is open
  int16_t anotherPass = 0;                // -1: the body runs again after this pass
  int16_t automaticPasses = 0;            // -1: further passes start without asking
  int16_t firstOutputPage = 0;            // earlier pages are laid out but not written
  int16_t endOfOutput = 0;                // -1 while the last page is being finished
  int16_t formOffset = 0;                 // leading columns of each line not output
  int16_t continuousForm = 0;             // -1: pages are never filled or ended on the form
  int16_t pageWidth = 0;                  // characters per printed line
  int16_t pageLength = 0;                 // lines per page
  int16_t sides = -1;                     // -1 single-sided; 2 odd, 1 even, 3 all pages
  int16_t formFeed = 0;                   // -1: a page ends with a form feed
  int16_t pageWait = 0;                   // -1: output pauses after every page
  int16_t pageRefused = 0;                // -1: the run ended because its page cannot hold it
};

struct PageStateRecord {
  int16_t topMargin = 0;          // lines before the heading section
  int16_t bottomMargin = 0;       // lines left empty at the bottom of the page
  int16_t insideMargin = 0;       // characters; left margin of odd pages
  int16_t outsideMargin = 0;      // characters; right margin of odd pages
  int16_t linesAfterHeading = 0;
  int16_t linesAfterTitle = 0;
  int16_t reserved = 0;
  int16_t linesBeforeFooting = 0;
  int16_t noteIndent = 0;         // extra indent of note text
  int16_t firstPageNumber = 0;    // number of the report's first page
  int16_t leftMargin = 0;         // characters before the text on the current page
  int16_t rightMargin = 0;        // characters after the text on the current page
  int16_t fullWidth = 0;          // text width + inside margin + outside margin
  int16_t chartFlag = 0;          // used by the chart programs
  int16_t textWidth = 0;          // characters of report text per line
  int16_t lastBodyLine = 0;       // lines of the page that body text may use
  int16_t rightLimit = 0;         // last column the word wrap may fill
  int32_t linesOnPage = 0;        // lines written on the current page, headings included
  int32_t totalLines = 0;         // lines written in the run
  int16_t pageNumber = 0;
  int16_t queuedReferences = 0;   // person references waiting for the reference file
  int16_t pendingPerson = 0;      // person of the reference of the line being built, 0 none
  int16_t pendingKind = 0;        // reference kind of the pending person
  double linePosition = 0;        // position recorded in reference entries
  int16_t linePage = 0;           // page recorded in reference entries; 0: the written page
  int16_t currentColumn = 0;      // next column of PrintLine the word wrap fills
  int16_t indentColumn = 0;       // column where wrapped lines begin
  int16_t pause = 0;              // -1 while a pause is made after each page
  int16_t openingPage = 0;        // -1 while a new page's headings are being written
  int16_t inFooting = 0;          // -1 while the footing and page end are being written
  int16_t endingPage = 0;         // -1 while a page is being ended
  int16_t headingLineCount = 0;   // lines of the last heading section written or counted
  int16_t titleLineCount = 0;     // lines of the last title section written or counted
  int16_t footingLineCount = 0;   // lines of the footing section, blank lines before included
  // Kept by the column reports for their own layout (report_columns.h).
  int16_t ColumnCount = 0;        // positions of the column table in use
  int16_t LeadingColumns = 0;     // positions before the name column
  int16_t currentSpouse = 0;      // the spouse whose line is being built
};

extern OutputDeviceRecord OutputDevice;
extern PageStateRecord PageState;

// The line being built, blank-filled to the full width + 1 and at most 255 characters; the
// overflow text of word wrapping (PrintLine's length + 55); the line end of the report file.
constexpr size_t kMaxPrintLine = 255;
extern std::string PrintLine;
extern std::string WrapLine;
extern std::string LineEnd;

// The heading, title and footing lines of the running report: three head characters (section,
// variant, print condition) followed by the text.
extern std::vector<std::string> HeadingLines;
extern int16_t HeadingCount;

}  // namespace zodada
