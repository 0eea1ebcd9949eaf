// The strip arithmetic of the vertical box chart: the margin, the line width, the centring of
// whole columns, where the next strip starts and which part of a level column a strip shows.
#include <gtest/gtest.h>

#include "charts/vertical_box_chart.h"

namespace zodada::testing {
namespace {

// The arguments of one LayOutStrip call, then the layout expected from it. A level column takes
// boxWidth + 5 characters, so a box of 15 needs 20.
struct StripCase {
  const char* what;
  int16_t start, boxWidth, textWidth, pageWidth, pageMargin, lineOption;
  bool whole;
  int16_t margin, width, firstColumn, nextStart;
  bool lineNumbers;
};

TEST(VerticalBoxChartStrips, LayOutStripTable) {
  const StripCase cases[] = {
      {"W 15, T 80: four columns, no centring", 0, 15, 80, 0, 0, 0, true, 0, 80, 0, 80, false},
      {"T 74: three columns centred by 7", 0, 15, 74, 0, 0, 0, true, 0, 74, 7, 60, false},
      {"cut boxes: the next strip at S + T", 0, 15, 74, 0, 0, 0, false, 0, 74, 0, 74, false},
      {"cut boxes from a later strip", 74, 15, 74, 0, 5, 1, false, 0, 74, 0, 148, false},
      {"no text width: the page width less m", 0, 15, 0, 90, 5, 0, true, 5, 85, 7, 80, false},
      {"line numbers raise the margin to 6", 0, 15, 80, 0, 2, 1, true, 6, 80, 6, 80, true},
      {"a wider margin stays", 0, 15, 80, 0, 8, 1, true, 8, 80, 8, 80, true},
      {"line numbers only in the first strip", 60, 15, 80, 0, 8, 1, true, 0, 80, 0, 140, false},
      {"a strip narrower than a column still moves on", 0, 15, 12, 0, 0, 0, true, 0, 12, 6, 12, false},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.what);
    // With whole columns, a text width of 74 holds three of 20; the 14 characters left over centre
    // them by 7, and the next strip starts at 60. Without a text width, 90 less the margin 5
    // leaves 85: four columns, centred by 2 behind the margin, give first column 7.
    const StripLayout l =
        LayOutStrip(c.start, c.boxWidth, c.textWidth, c.pageWidth, c.pageMargin, c.lineOption, c.whole);
    EXPECT_EQ(l.margin, c.margin);
    EXPECT_EQ(l.width, c.width);
    EXPECT_EQ(l.firstColumn, c.firstColumn);
    // The next start must always lie beyond the current one, even when no column fits: a width of
    // 12 then moves on by 12.
    EXPECT_EQ(l.nextStart, c.nextStart);
    EXPECT_EQ(l.lineNumbers, c.lineNumbers);
  }
}

TEST(VerticalBoxChartStrips, SelectColumnPartTable) {
  // A level column of W 15: 20 characters, text in positions 4 to 18.
  const std::string column = " -+Ann Baker      +-";
  struct Case {
    const char* what;
    int a, start, width;
    bool whole;
    int first, count;
    bool more;
  } cases[] = {
      {"wholly inside", 21, 0, 80, true, 1, 20, false},
      {"right of the strip", 81, 0, 80, true, 1, 0, true},
      {"left of the strip", 1, 40, 80, true, 1, 0, false},
      {"cut on the right after a non-blank", 61, 0, 69, false, 1, 9, true},
      {"cut on the right in blanks", 61, 0, 74, false, 1, 14, false},
      {"its rest at S + T + 1", 61, 74, 74, false, 15, 6, false},
      {"cut on the left is not shown whole", 61, 74, 74, true, 15, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool more = false;
    // The column's first character stands at chart position a, counted from 1, and the strip shows
    // start + 1 to start + width. With a = 61 and start 74 the strip begins at 75, so the part
    // starts at character 15 and has 6 characters. A cut at width 74 falls in the blanks and does
    // not ask for more, although the frame's end is still to come.
    const ColumnPart part = SelectColumnPart(column, c.a, c.start, c.width, c.whole, more);
    EXPECT_EQ(part.count, c.count);
    // An empty part has no meaningful first character, so the table's value is not checked there.
    if (c.count > 0) { EXPECT_EQ(part.first, c.first); }
    EXPECT_EQ(more, c.more);
  }
}

TEST(VerticalBoxChartStrips, LineNumbersEveryTenthLine) {
  EXPECT_EQ(LineNumberMargin(10, 6, true), "   10>");
  EXPECT_EQ(LineNumberMargin(120, 6, true), "  120>");
  // Lines without a number still get blanks of the full margin width, which keeps the chart
  // columns aligned.
  EXPECT_EQ(LineNumberMargin(9, 6, true), "      ");
  EXPECT_EQ(LineNumberMargin(10, 6, false), "      ");
  EXPECT_EQ(LineNumberMargin(10, 0, true), "");
}

}  // namespace
}  // namespace zodada::testing
