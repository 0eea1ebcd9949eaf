// The report engine driven by a small report program, pinned by expected page files.
#include <gtest/gtest.h>

#include "common/fixed_text.h"
#include "common/channels.h"
#include "core/message_context.h"
#include "core/run_state.h"
#include "core/printer_setups.h"
#include "core/shared_state.h"
#include "reporting/page_layer.h"
#include "reporting/report_pages.h"
#include "reporting/report_harness.h"
#include "reporting/report_output.h"

namespace zodada {
namespace {

using testing::ReportHarness;

// One row is a whole run: the settings to make, the answers to give, the questions expected and
// the golden file to compare with.
struct GoldenCase {
  const char* name;        // also the golden file
  int16_t destination;
  std::vector<std::pair<const char*, int16_t>> options;
  int16_t printerOptions;  // printer setup option bits
  int lines;
  int width;               // 0: short lines; otherwise a ruler this wide
  int16_t textWidth;       // of the report definition; 0 the page's
  int16_t pageWidth;       // of the printer setup, hundredths of an inch
  std::vector<std::pair<const char*, const char*>> answers;
  std::vector<const char*> asked;  // ids the run must ask, in order
};

class ReportGolden : public ReportHarness, public ::testing::WithParamInterface<GoldenCase> {};

// The settings and the answers are all in place before RunReport, because the run asks its
// questions while it prints and takes the answers by message id.
TEST_P(ReportGolden, PagesMatchTheGoldenFile) {
  const GoldenCase& c = GetParam();
  for (const auto& [k, v] : c.options) Option(k, v);
  CurrentPrinterSetup.options = c.printerOptions;
  CurrentPrinterSetup.pageWidth = c.pageWidth;
  contents.reports[0].def.textWidth = c.textWidth;
  // The text width was changed in contents, the definition file's data, so it is loaded before the
  // run.
  Load();
  OutputDevice.type = c.destination;
  OutputDevice.fileName = c.destination == kOutputScreen ? kScreenReportFile : "EXPECTED.TXT";
  for (const auto& [id, answer] : c.answers) user.Answer(id, answer);
  RunReport(c.lines, c.width);
  std::vector<std::string> asked;
  // rfind with position 0 is a prefix test. Only ids that start with XXXXM0 are compared, without
  // XXXXM015, the notice that printing goes on; an XXXXM1.. message would not show up in this
  // list.
  for (const auto& id : user.ids())
    if (id.rfind("XXXXM0", 0) == 0 && id != "XXXXM015") asked.push_back(id);
  EXPECT_EQ(asked, std::vector<std::string>(c.asked.begin(), c.asked.end()));
  // A cleared open mark means that the run closed its output, whatever the destination was.
  EXPECT_EQ(OutputDevice.openMark, '\0');
  // A printer run leaves its result in the fake printer, the others in the report file, so the
  // same comparison serves both.
  const std::string text = c.destination == kOutputPrinter ? printer.Transcript() : ReportFileText();
  ExpectGolden(std::string(c.name) + ".txt", text);
}

// The two wide_strips rows share one golden file: APST 1 asks XXXXM007 before each further strip
// and APST 4 asks nothing, but the pages must be equal. The 190 characters plus 10 of margins need
// three strips of 80, hence two questions. In the odd and even rows, APST 1 asks XXXXM081 before
// the even pages, while APST 0 ends after the odd ones.
const GoldenCase kGoldenCases[] = {
    {"headings_footings", kOutputScreen, {{"CPRT", 1}}, 3, 25, 0, 0, 400, {}, {}},
    {"no_headings", kOutputScreen, {{"HEAD", 0}, {"FOOT", 0}}, 3, 20, 0, 0, 400, {}, {}},
    {"blank_fill_pages", kOutputScreen, {}, 1, 14, 0, 0, 400, {}, {}},
    {"line_numbers_left", kOutputScreen, {{"LREF", 1}, {"REFL", 6}}, 3, 24, 0, 0, 400, {}, {}},
    {"line_numbers_right", kOutputScreen, {{"LREF", 1}, {"REFL", 7}}, 3, 24, 0, 0, 400, {}, {}},
    {"line_numbers_inside", kOutputPrinter, {{"LREF", 1}, {"REFL", 8}}, 2, 24, 0, 0, 400,
     {{"XXXXM072", "3"}}, {"XXXXM072"}},
    {"wide_strips", kOutputPrinter, {{"APST", 1}, {"HEAD", 0}, {"FOOT", 0}}, 3, 3, 190, 190, 800,
     {{"XXXXM007", "Y"}, {"XXXXM007", "Y"}}, {"XXXXM007", "XXXXM007"}},
    {"wide_strips", kOutputPrinter, {{"APST", 4}, {"HEAD", 0}, {"FOOT", 0}}, 3, 3, 190, 190, 800, {}, {}},
    {"odd_then_even", kOutputPrinter, {{"APST", 1}}, 2, 40, 0, 0, 400,
     {{"XXXXM072", "1"}, {"XXXXM081", "Y"}}, {"XXXXM072", "XXXXM081"}},
    {"odd_only", kOutputPrinter, {{"APST", 0}}, 2, 40, 0, 0, 400, {{"XXXXM072", "1"}}, {"XXXXM072"}},
    {"first_page_number", kOutputScreen, {{"BGNP", 5}}, 3, 14, 0, 0, 400, {}, {}},
    {"first_output_page", kOutputScreen, {{"BGPP", 3}}, 3, 40, 0, 0, 400, {}, {}},
    {"continuous_form", kOutputScreen, {{"CFRM", 1}}, 3, 25, 0, 0, 400, {}, {}},
    {"even_page_count", kOutputScreen, {{"EVPG", 1}}, 3, 16, 0, 0, 400, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Reports, ReportGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) {
                           // The index keeps the names unique, which googletest requires: the two
                           // wide_strips rows become wide_strips_6 and wide_strips_7.
                           return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace zodada

namespace zodada {
namespace {

using testing::ReportHarness;

// The plain tests need a fixture of their own because ReportGolden takes parameters. The later
// namespace blocks can use it too, since an unnamed namespace is the same one throughout a source
// file.
class ReportRunTest : public ReportHarness {};

TEST_F(ReportRunTest, TheScreenReportOpensTheViewerOnItsFile) {
  RunReport(3);
  EXPECT_EQ(viewerOpened, 1);
  // Only as many characters as the path has are compared, so whatever follows it in
  // MsgContext.fileName does not matter.
  EXPECT_EQ(MsgContext.fileName.substr(0, dir.File(kScreenReportFile).size()), dir.File(kScreenReportFile));
  EXPECT_EQ(user.Count("XXXXM061"), 0) << "the screen never asks for a reference file";
}

TEST_F(ReportRunTest, EscAtAPauseCancelsTheReport) {
  CurrentPrinterSetup.options = 3 | 4;  // a pause after every page
  user.Answer("XXXXM017", "\x1b");
  RunReport(30);
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_EQ(user.Count("XXXXM018"), 1) << "the report's cancel message";
  EXPECT_EQ(user.Count("XXXXM015"), 0) << "no 'printing goes on' after Esc";
  EXPECT_EQ(viewerOpened, 0);
  EXPECT_EQ(OutputDevice.openMark, '\0');
  const std::string text = ReportFileText();
  EXPECT_NE(text.find("Line 7"), std::string::npos);
  EXPECT_EQ(text.find("Line 8"), std::string::npos) << "nothing is written after Esc";
}

// The first run without a failure gives the text to compare with. XXXXM080 gets no scripted
// answer, so the harness's own reply leads to the retry. A retry that lost or doubled the failed
// piece would make the two texts differ.
TEST_F(ReportRunTest, AWriteErrorIsAskedAboutAndRetried) {
  RunReport(20);
  const std::string whole = ReportFileText();
  // Calling TearDown and SetUp by hand gives the second run a fresh state, so that nothing of the
  // first run reaches its file or its message counts.
  TearDown();
  SetUp();
  FailNthWrite(12);
  RunReport(20);
  EXPECT_EQ(user.Count("XXXXM080"), 1);
  EXPECT_EQ(ReportFileText(), whole) << "the repeated write completes the report";
}

// The same failing write as in the test above, but answered with Esc: the report ends with its
// cancel message and no viewer, as it does at a pause.
TEST_F(ReportRunTest, EscAtAWriteErrorGivesUpTheReport) {
  FailNthWrite(12);
  user.Answer("XXXXM080", "\x1b");
  RunReport(20);
  EXPECT_EQ(user.Count("XXXXM018"), 1);
  EXPECT_EQ(viewerOpened, 0);
}

TEST_F(ReportRunTest, EscAtTheSidesQuestionCancelsBeforeAnyOutput) {
  CurrentPrinterSetup.options = 2;  // two-sided
  OutputDevice.type = kOutputPrinter;
  user.Answer("XXXXM072", "\x1b");
  // The two opening steps are called directly, without RunReport, so the state they leave can be
  // seen before a line is printed. StatusFlag is how they tell the caller not to go on.
  BeginReport("TEST");
  OpenReportOutput();
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_EQ(OutputDevice.openMark, '\0');
}

TEST_F(ReportRunTest, AnUnknownReportCodeFails) {
  // The failure is told through StatusFlag and not by an exception, so a caller has to look at the
  // flag before it opens the output.
  BeginReport("NONE");
  EXPECT_EQ(StatusFlag, kFalse);
}

TEST_F(ReportRunTest, PageMetricsAndOrientationFollowThePrinterSetup) {
  // The same rule for the page metrics and the printer font: bits 4-5 of the option word, 2
  // (32) landscape, anything else portrait.
  const std::pair<int16_t, PrinterOrientation> cases[] = {
      {0x00, PrinterOrientation::Portrait}, {0x10, PrinterOrientation::Portrait},
      {0x20, PrinterOrientation::Landscape}, {0x30, PrinterOrientation::Portrait}};
  for (const auto& [bits, orientation] : cases) {
    // The two bits are read as one number: 0x30 has the bit 32 set too, but its value is 3 and so
    // it is portrait. A test of that single bit would turn such a page.
    CurrentPrinterSetup.options = static_cast<int16_t>(3 | bits);
    printer.SetOrientation(PrinterOrientation::Portrait);
    BeginPrinterPage();
    EXPECT_EQ(printer.Orientation(), orientation) << "BeginPrinterPage, options " << bits;
    // Set back between the two calls; otherwise ApplyPrinterFont could pass on the orientation
    // that BeginPrinterPage had just set.
    printer.SetOrientation(PrinterOrientation::Portrait);
    ApplyPrinterFont();
    EXPECT_EQ(printer.Orientation(), orientation) << "ApplyPrinterFont, options " << bits;
  }
  EXPECT_EQ(OutputDevice.pageWidth, 40);
  EXPECT_EQ(OutputDevice.pageLength, 18);
  EXPECT_EQ(PageState.topMargin, 3);
  EXPECT_EQ(PageState.bottomMargin, 2);
  // The inside margin of 6 and the outside margin of 4 are the 10 characters by which a printed
  // line is wider than its text.
  EXPECT_EQ(PageState.insideMargin, 6);
  EXPECT_EQ(PageState.outsideMargin, 4);
  EXPECT_EQ(printer.FontName(), "Courier New");
}

// The line is the text width plus 11, cut at 255: 190 gives 201, 244 just reaches 255, and 245
// would need 256. The wrap line keeps its 55 characters more in each case, so it can be 310 long.
TEST_F(ReportRunTest, PrintLineHoldsAtMost255Characters) {
  const std::pair<int16_t, size_t> cases[] = {{190, 201}, {244, 255}, {245, 255}, {2000, 255}};
  for (const auto& [width, length] : cases) {
    contents.reports[0].def.textWidth = width;
    Load();
    BeginReport("TEST");
    OpenReportOutput();
    EXPECT_EQ(PrintLine.size(), length) << "text width " << width;
    EXPECT_EQ(WrapLine.size(), length + 55);
    // Each round opens the output anew with another width, so it has to be closed first.
    CloseReportOutput();
  }
}

TEST_F(ReportRunTest, TheReportTitleComesFromAT49Line) {
  // The text after the T49 prefix becomes the title, with [RPTNAME] replaced by the report's own
  // name.
  contents.reports[0].headingLines.push_back("T49Title of [RPTNAME]");
  Load();
  RunReport(1);
  EXPECT_EQ(RTrim(RunState.reportTitle), "Title of Engine Test Report");
  EXPECT_EQ(HeadingCount, 5);
}

}  // namespace
}  // namespace zodada

namespace zodada {
namespace {

// A page whose headings alone fill it (5 lines a page, 3 of them the top margin) is told at
// the start of the run, which then ends.
TEST_F(ReportRunTest, APageTooShortForItsHeadingsIsTold) {
  // The length of 84 hundredths of an inch gives the 5 lines and the top margin of 50 takes 3,
  // which leaves two. There is still room below the margins, so the message is not the XXXXM153 of
  // a page with no line down.
  testing::SetPrinterSetup("Courier New", 400, 84, 50, 0, 60, 40, 3);
  RunReport(3);
  EXPECT_EQ(user.Count("XXXXM155"), 1);
  EXPECT_EQ(viewerOpened, 0);
  EXPECT_EQ(OutputDevice.openMark, '\0');
}

}  // namespace
}  // namespace zodada

namespace zodada {
namespace {

// The runner writes the file and the viewer's index reads it, so both must agree on where a page
// ends. The form feed between two pages belongs to neither text, and the last line of the report
// has to turn up on the fourth page.
TEST_F(ReportRunTest, TheViewerFindsThePagesOfTheScreenReport) {
  RunReport(25);
  const ReportPageIndex index = BuildPageIndex(ReportFilePath());
  ASSERT_EQ(index.pageCount, 4);
  for (int page = 1; page <= 4; ++page) {
    const std::string text = ReportPageText(ReportFilePath(), index, page, 0);
    EXPECT_EQ(text.find('\f'), std::string::npos) << "page " << page;
    EXPECT_NE(text.find("Page " + std::to_string(page)), std::string::npos) << "page " << page;
  }
  EXPECT_NE(ReportPageText(ReportFilePath(), index, 4, 0).find("Line 25"), std::string::npos);
}

// The viewer prints a report wider than the printer's page as the runner prints it: in strips
// of the page width, every page once per strip, in one document.
TEST_F(ReportRunTest, TheViewerPrintsAWideReportInTheRunnersStrips) {
  // The strips are (text width + 10) / 80, rounded up: 70 fills exactly one, 75 gives 85
  // characters and needs two, 150 fills two, and 190 needs three.
  struct Case { int16_t textWidth; size_t strips; };
  // The page is 80 characters wide; the margins add 10 to the text width.
  const Case cases[] = {{30, 1}, {70, 1}, {75, 2}, {150, 2}, {190, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textWidth);
    contents.reports[0].def.textWidth = c.textWidth;
    // With APST at 4 the strips follow each other without a question, so no answers have to be
    // scripted.
    Option("APST", 4);
    CurrentPrinterSetup.pageWidth = 800;
    OutputDevice.type = kOutputPrinter;
    OutputDevice.fileName = "PRINTER";
    printer.Clear();
    // The printer run comes first and its transcript is the measure. The same report then goes to
    // the screen file, and the viewer's print of that file must give the same transcript.
    RunReport(20, c.textWidth);
    const std::string runner = printer.Transcript();
    OutputDevice.type = kOutputScreen;
    OutputDevice.fileName = kScreenReportFile;
    RunReport(20, c.textWidth);
    const ReportPageIndex index = BuildPageIndex(ReportFilePath());
    printer.Clear();
    PrintReportPages(ReportFilePath(), index, 1, index.pageCount, 0);
    EXPECT_EQ(printer.Transcript(), runner);
    ASSERT_EQ(printer.documents().size(), 1u);
    // The index counts the pages of the file, which is not cut into strips, so the printed
    // document has that number once for each strip.
    EXPECT_EQ(printer.documents()[0].size(), c.strips * index.pageCount);
  }
}

// Whatever setup reaches a run, the run either prints every line or says at its start that the
// page cannot hold the report, and ends: no loop, no stop with Esc, no viewer.
TEST_F(ReportRunTest, ARunSaysWhenItsPageCannotHoldTheReport) {
  struct Case {
    const char* what;
    // In hundredths of an inch, ten of them to a character across: 130 is 13 characters, and
    // margins of 70 and 50 leave one column.
    int16_t width, length, top, bottom, inside, outside;
    int16_t textWidth;    // of the report definition; 0 the page's
    const char* message;  // "" when it prints
  };
  // The limits follow from the numbers: 2540 is 254 characters and prints, while 2800 is 280, more
  // than the 255 a print line holds. Margins of 700 on both sides take 140 characters from a page
  // of 130. In the last row the margins of 75 and 50 together are longer than the page of 100.
  const Case cases[] = {
      {"a letter page", 850, 1100, 75, 50, 70, 50, 0, ""},
      {"the narrowest page", 130, 1100, 75, 50, 70, 50, 0, "XXXXM154"},  // "Line 1" on one column
      {"the widest page", 2540, 1100, 75, 50, 70, 50, 0, ""},
      {"no character across", 0, 1100, 75, 50, 70, 50, 30, "XXXXM151"},
      {"margins wider than the page", 1300, 1100, 75, 50, 700, 700, 0, "XXXXM151"},
      {"negative margins", 850, 1100, 75, 50, -50, -50, 0, "XXXXM150"},
      {"wider than a report line", 2800, 1100, 75, 50, 70, 50, 0, "XXXXM152"},
      {"far wider", 32700, 1100, 75, 50, 70, 50, 0, "XXXXM152"},
      {"a wide report and wide margins", 2540, 1100, 75, 50, 700, 700, 132, "XXXXM154"},
      {"no line down", 850, 100, 75, 50, 70, 50, 0, "XXXXM153"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    contents.reports[0].def.textWidth = c.textWidth;
    Load();
    CurrentPrinterSetup.pageWidth = c.width;
    CurrentPrinterSetup.pageLength = c.length;
    CurrentPrinterSetup.topMargin = c.top;
    CurrentPrinterSetup.bottomMargin = c.bottom;
    CurrentPrinterSetup.insideMargin = c.inside;
    CurrentPrinterSetup.outsideMargin = c.outside;
    // The harness counts the viewer's openings over all cases, so each case compares with the
    // count before its own run.
    const int opened = viewerOpened;
    RunReport(20, 0);
    EXPECT_EQ(OutputDevice.openMark, '\0');
    EXPECT_EQ(user.Count("XXXXM018"), 0) << "not a stop with Esc";
    if (*c.message) {
      // The reason must be the last message of the run: nothing may be asked or told after it.
      EXPECT_EQ(user.ids().back(), c.message);
      EXPECT_EQ(viewerOpened, opened);
    } else {
      EXPECT_EQ(viewerOpened, opened + 1);
      EXPECT_NE(ReportFileText().find("Line"), std::string::npos);
    }
    // The answer key is shared state; it is cleared so that a key left by one case does not reach
    // the next run.
    AnswerKey = 0;
  }
}

// The first-column offset "FOFS" leaves columns off each line; a negative one (typed "+n")
// moves the text right instead, and one past the line's end leaves an empty line.
TEST_F(ReportRunTest, TheFormOffsetStaysInsideEveryLine) {
  // Runs the report with one offset and cuts its text at the line feeds. A last piece without a
  // line feed is still taken, and a text that ends with one gives no extra empty line, so the
  // counts of two runs can be compared.
  auto lines = [this](int16_t offset) {
    Option("FOFS", offset);
    RunReport(3);
    std::vector<std::string> out;
    std::string text = ReportFileText();
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      out.push_back(text.substr(at, end - at));
    }
    return out;
  };
  // The run with offset 0 is the measure from which each expected line is worked out.
  const std::vector<std::string> plain = lines(0);
  struct Case { int16_t offset; std::function<std::string(const std::string&)> expected; };
  // The page break marks, shown as <FF>, are not moved by an offset, and an empty line gets no
  // blanks in front. The min is needed because substr throws when its start lies beyond the end of
  // the string.
  const Case cases[] = {
      {-3, [](const std::string& l) { return l.empty() || l == "<FF>" ? l : "   " + l; }},
      {2, [](const std::string& l) { return l == "<FF>" ? l : l.substr(std::min<size_t>(2, l.size())); }},
      {1000, [](const std::string& l) { return l == "<FF>" ? l : std::string(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    const std::vector<std::string> shifted = lines(c.offset);
    // Stops here when the line counts differ, since the loop below uses one index for both lists.
    ASSERT_EQ(shifted.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(shifted[i], c.expected(plain[i])) << "line " << i;
  }
}

}  // namespace
}  // namespace zodada
