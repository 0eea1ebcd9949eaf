// The report viewer's page index and page texts over report files.
#include <gtest/gtest.h>

#include "common/run_error.h"
#include "core/shared_state.h"
#include "platform/fixed_printer.h"
#include "platform/printer.h"
#include "reporting/report_output.h"
#include "reporting/report_pages.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

using testing::ScriptedUser;
using testing::TempDir;

// Each line takes width + 2 bytes with its CR LF, so Lines(60, 78, 'a') is 60 * 80 = 4800 bytes.
// The size and position checks below build on this.
std::string Lines(int count, int width, char fill) {
  std::string out;
  for (int i = 0; i < count; ++i) out += std::string(width, fill) + "\r\n";
  return out;
}

class ReportPagesTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ResetAllState(); }
  void TearDown() override { testing::ResetAllState(); }
  // Each call writes the same R.RPT, so a test that indexes twice has to read the page texts of
  // the first content before it makes the second index.
  ReportPageIndex Index(const std::string& bytes) {
    dir.Write("R.RPT", bytes);
    return BuildPageIndex(dir.File("R.RPT"));
  }
  TempDir dir;
};

TEST_F(ReportPagesTest, PagesEndedByFormFeeds) {
  // Ten pages of 60 lines of 78 characters; each page after the first begins with a form feed
  // and the file ends with one.
  std::string bytes;
  for (int p = 0; p < 10; ++p) bytes += (p ? "\f" : "") + Lines(60, 78, static_cast<char>('a' + p));
  bytes += "\f";
  // Ten pages of 4800 bytes, nine form feeds between them and one at the end: 48000 + 9 + 1.
  ASSERT_EQ(bytes.size(), 48010u);
  const ReportPageIndex index = Index(bytes);
  // The line total is the 600 text lines plus one for each of the nine form feeds that begin a
  // page; the last form feed begins none and is not counted.
  EXPECT_EQ(FileStatsText(index),
            "Total of:609 Lines, 10 Pages; Page Width=78, Page Length=62;  File Size=48010; #Buffers=2");
  for (int p = 1; p <= 10; ++p) {
    int32_t first = 0;
    const std::string text = ReportPageText(dir.File("R.RPT"), index, p, 0, &first);
    const std::string line(78, static_cast<char>('a' + p - 1));
    std::string expected = line;
    for (int i = 1; i < 60; ++i) expected += "\r\n" + line;
    EXPECT_EQ(text, expected) << "page " << p;
    EXPECT_EQ(first, p == 1 ? 1 : 1 + 61 * (p - 1));
  }
}

TEST_F(ReportPagesTest, AFileWithoutFormFeedsIsPagedByBlocks) {
  const ReportPageIndex index = Index(Lines(600, 75, 'x'));
  EXPECT_EQ(index.pageCount, 2);
  EXPECT_EQ(index.lineCount, 600);
  // The block boundary adds a page but does not restart the length count, so the length is that of
  // the whole file although there are two pages.
  EXPECT_EQ(index.pageLength, 600);
  // The second page begins with the line that starts the second block.
  EXPECT_EQ(index.pageStarts[1], 425 * 77 + 1);
}

struct PieceCase {
  const char* what;
  int width;
  int offset;
  size_t shown;  // characters shown of the line
};

// The short second line puts a CR LF behind the first one, so the place of the first CR LF is the
// number of characters shown. At width 700 and offset 100, 600 characters are left and the piece
// is cut at 512; an offset of 30 in a line of 20 leaves an empty line, not an error.
TEST_F(ReportPagesTest, LinePiecesFromTheColumnOffset) {
  const PieceCase cases[] = {{"short line", 20, 0, 20},
                             {"from the offset", 20, 5, 15},
                             {"offset past the end", 20, 30, 0},
                             {"long line", 700, 0, 512},
                             {"long line scrolled", 700, 100, 512}};
  for (const auto& c : cases) {
    const ReportPageIndex index = Index(Lines(1, c.width, 'y') + Lines(1, 3, 'z'));
    const std::string text = ReportPageText(dir.File("R.RPT"), index, 1, c.offset);
    EXPECT_EQ(text.find("\r\n"), c.shown) << c.what;
  }
}

TEST_F(ReportPagesTest, ZeroBytesShowAsBlanksAndTheTextIsBounded) {
  // The length is passed because a string made from the bare literal would end at the zero byte.
  const ReportPageIndex zero = Index(std::string("a\0b\r\n", 5));
  EXPECT_EQ(ReportPageText(dir.File("R.RPT"), zero, 1, 0), "a b");
  // Once a form feed was seen, blocks no longer begin pages: a long page is cut at the buffer.
  const ReportPageIndex big = Index("a\r\n\f" + Lines(200, 200, 'w') + "\f" + Lines(1, 3, 'z'));
  EXPECT_EQ(big.pageCount, 3);
  EXPECT_EQ(ReportPageText(dir.File("R.RPT"), big, 2, 0).size(), static_cast<size_t>(kViewerBlock));
}

TEST_F(ReportPagesTest, EmptyAndMissingFiles) {
  const ReportPageIndex empty = Index("");
  EXPECT_EQ(empty.pageCount, 0);
  // Asking for page 1 of an index without pages gives an empty text; only the missing file throws.
  EXPECT_EQ(ReportPageText(dir.File("R.RPT"), empty, 1, 0), "");
  EXPECT_THROW(BuildPageIndex(dir.File("NONE.RPT")), RunError);
}

TEST_F(ReportPagesTest, APageThatBeginsInsideALineShowsItsRawBytes) {
  // No line ends in the first block, so the first line begins with the second block and page 1
  // has no line of its own.
  const ReportPageIndex index = Index(std::string(40000, 'x') + "\r\n");
  ASSERT_EQ(index.pageCount, 2);
  EXPECT_EQ(index.lineStarts[0], kViewerBlock + 1);
  // Raw bytes are not cut to a line piece: page 1 returns the whole block, while page 2 starts
  // with an indexed line and so is cut to kViewerLinePiece.
  EXPECT_EQ(ReportPageText(dir.File("R.RPT"), index, 1, 0), std::string(kViewerBlock, 'x'));
  EXPECT_EQ(ReportPageText(dir.File("R.RPT"), index, 2, 0), std::string(kViewerLinePiece, 'x'));
}

TEST_F(ReportPagesTest, PageCountBeyondSixteenBitsIsAnOverflow) {
  std::string pages;
  for (int p = 0; p < 32767; ++p) pages += "a\r\n\f";
  // 32767 pages: the form feed that ends the file begins no page.
  EXPECT_EQ(Index(pages).pageCount, 32767);
  try {
    // The added line turns the closing form feed into the start of page 32768, one more than a
    // signed 16-bit count can hold.
    Index(pages + "b\r\n");
    ADD_FAILURE() << "32768 pages indexed";
  } catch (const RunError& e) {
    EXPECT_EQ(e.number(), kErrOverflow);
  }
}

// OpenReportIndex turns the read error into a message and an empty index. The shared answer fields
// then look as if Esc had been pressed, although the user answered with Enter, so callers can
// treat it like any cancel.
TEST_F(ReportPagesTest, OpeningAFileThatCannotBeReadCancels) {
  ScriptedUser user;
  user.AnswerKey(kKeyEnter);
  const ReportPageIndex index = OpenReportIndex(dir.File("NONE.RPT"));
  EXPECT_EQ(index.pageCount, 0);
  EXPECT_EQ(user.MessageIds(), std::vector<std::string>{"XXXXM030"});
  EXPECT_EQ(AnswerKey, kKeyEsc);
  EXPECT_EQ(AnswerText, "\x1b");
  EXPECT_EQ(StatusFlag, kFalse);
  dir.Write("R.RPT", Lines(3, 5, 'a'));
  // A key left over from before is set on purpose: the 0 checked below shows that a successful
  // open clears it.
  AnswerKey = 13;
  EXPECT_EQ(OpenReportIndex(dir.File("R.RPT")).lineCount, 3);
  EXPECT_EQ(AnswerKey, 0);
}

struct RangeCase {
  const char* what;
  int thisPage, from, to;
  int first, last;
};

// "Pages" is clipped to the file, so 0-12 of ten pages becomes 1-10, but 6-5 is not swapped. A
// range whose last page is below its first, such as the 1-0 of page 0, means nothing to print.
TEST_F(ReportPagesTest, PrintRangeOfEachChoice) {
  const RangeCase cases[] = {{"All Pages", 4, 2, 3, 1, 10},   {"ThisPage", 4, 2, 3, 4, 4},
                             {"Pages", 4, 3, 5, 3, 5},        {"Pages", 4, 0, 12, 1, 10},
                             {"ThisPage", 0, 1, 1, 1, 0},     {"Pages", 4, 6, 5, 6, 5}};
  for (const auto& c : cases) {
    const PageRange range = PrintRangeOf(c.what, c.thisPage, c.from, c.to, 10);
    EXPECT_EQ(range.first, c.first) << c.what << " " << c.thisPage << " " << c.from << "-" << c.to;
    EXPECT_EQ(range.last, c.last) << c.what << " " << c.thisPage << " " << c.from << "-" << c.to;
  }
}

struct AdjustCase {
  const char* what;
  // Tells which of the two fields was just edited; the other one gives way to it.
  bool toChanged;
  int from, to;
  int wantFrom, wantTo;
};

// The order is restored first and the file's limit applied after it: with ten pages, a first page
// of 15 raises the last from 5 to 15, and then both come down to 10.
TEST_F(ReportPagesTest, PageRangeFieldsKeepTheirOrder) {
  const AdjustCase cases[] = {{"first negative", false, -2, 5, 1, 5},
                              {"first above last raises it", false, 7, 5, 7, 7},
                              {"raised last kept in the file", false, 15, 5, 10, 10},
                              {"first in order", false, 3, 5, 3, 5},
                              {"last negative", true, 3, -1, 3, 3},
                              {"last above the pages", true, 3, 12, 3, 10},
                              {"last below first lowers it", true, 6, 4, 4, 4},
                              {"last in order", true, 3, 8, 3, 8}};
  for (const auto& c : cases) {
    // Copies, because AdjustPageRange changes its two page arguments in place.
    int from = c.from, to = c.to;
    AdjustPageRange(c.toChanged, from, to, 10);
    EXPECT_EQ(from, c.wantFrom) << c.what;
    EXPECT_EQ(to, c.wantTo) << c.what;
  }
}

TEST_F(ReportPagesTest, PrintingPagesAtTheColumnOffset) {
  std::string bytes;
  for (int p = 1; p <= 6; ++p) bytes += (p > 1 ? "\f" : "") + Lines(3, 12, static_cast<char>('0' + p));
  const ReportPageIndex index = Index(bytes + "\f");
  FixedMetricPrinter printer;
  InstallPrinter(&printer);
  printer.SetFontName("Arial");  // chosen in the viewer; printing takes the setup's font
  // Column offset 8 leaves the last 4 of the 12 characters in each line, which is what the
  // expected pages hold.
  PrintReportPages(dir.File("R.RPT"), index, 3, 5, 8);
  ASSERT_EQ(printer.documents().size(), 1u);
  const auto& pages = printer.documents()[0];
  ASSERT_EQ(pages.size(), 3u);
  for (int p = 3; p <= 5; ++p)
    EXPECT_EQ(pages[p - 3], FixedMetricPrinter::Page(3, std::string(4, static_cast<char>('0' + p))))
        << "page " << p;
  EXPECT_NE(printer.FontName(), "Arial");
  EXPECT_EQ(OutputDevice.type, kOutputScreen);
  // Numbers outside the file print nothing.
  printer.Clear();
  // The file has six pages. Either no document or an empty one is accepted here.
  PrintReportPages(dir.File("R.RPT"), index, 7, 9, 0);
  EXPECT_TRUE(printer.documents().empty() || printer.documents()[0].empty());
  // The printer is a local object, so it is taken out before it goes away.
  InstallPrinter(nullptr);
}

// A print that fails half way is abandoned: none of it comes out, and the user is told.
TEST_F(ReportPagesTest, AFailedPrintIsAbandoned) {
  const ReportPageIndex index = Index(Lines(3, 12, '1') + "\f" + Lines(3, 12, '2') + "\f");
  FixedMetricPrinter printer;
  InstallPrinter(&printer);
  ScriptedUser user;
  user.AnswerKey(kKeyEnter);
  // Lines are counted through the whole document: three on page 1, so the fifth is the second line
  // of page 2. Page 1 had already gone through, yet no document may remain.
  printer.FailOnLine(5);  // on the second page
  PrintReportPages(dir.File("R.RPT"), index, 1, 2, 0);
  EXPECT_FALSE(printer.DocumentOpen());
  EXPECT_TRUE(printer.documents().empty()) << printer.Transcript();
  EXPECT_EQ(user.MessageIds(), std::vector<std::string>{"XXXXM030"});
  EXPECT_EQ(OutputDevice.type, kOutputScreen);
  InstallPrinter(nullptr);
}

// The entries that exist fit size minus 4, from 4 points at 0 to 12 points at 8. A fraction does
// not move 8.5 off the entry of 8, a size of 0 takes that entry too, and 3 or 14 has none.
TEST_F(ReportPagesTest, FontSizeEntries) {
  const std::pair<double, int> cases[] = {{4, 0}, {8, 4}, {8.5, 4}, {12, 8}, {0, 4}, {3, -1}, {14, -1}};
  for (const auto& [points, entry] : cases) EXPECT_EQ(FontSizeEntry(points), entry) << points;
}

}  // namespace
}  // namespace zodada
