// The report viewer's page index and page texts over report files.
#include <gtest/gtest.h>

#include "core/run_error.h"
#include "reporting/report_pages.h"
#include "support/reset_state.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

using testing::TempDir;

std::string Lines(int count, int width, char fill) {
  std::string out;
  for (int i = 0; i < count; ++i) out += std::string(width, fill) + "\r\n";
  return out;
}

class ReportPagesTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ResetAllState(); }
  void TearDown() override { testing::ResetAllState(); }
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
  ASSERT_EQ(bytes.size(), 48010u);
  const ReportPageIndex index = Index(bytes);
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
  EXPECT_EQ(ReportPageText(dir.File("R.RPT"), empty, 1, 0), "");
  EXPECT_THROW(BuildPageIndex(dir.File("NONE.RPT")), RunError);
}

}  // namespace
}  // namespace zodada
