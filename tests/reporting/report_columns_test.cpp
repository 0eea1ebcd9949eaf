// The shared column table: the label pass from a definition's fields, the spreading of spare
// room among the receiving columns, the starts with data centred under wider labels, and the
// heading line.
#include "reporting/report_columns.h"

#include "common/fixed_text.h"
#include "reporting/report_harness.h"
#include "reporting/report_output.h"
#include "reporting/report_texts.h"

namespace zodada::testing {
namespace {

class ReportColumnsTest : public ReportHarness {
 protected:
  // Columns of these kinds at positions 1.., each with `gap` and `width`.
  void Table(const std::vector<int>& kinds, int16_t gap, int16_t width) {
    SizeColumnTable(10, 10);
    for (int k : kinds) {
      AddColumn(k, gap);
      ReportLabelCols[static_cast<size_t>(k)] = width;
    }
  }
  std::vector<int16_t> Gaps(const std::vector<int>& kinds) {
    std::vector<int16_t> out;
    for (int k : kinds) out.push_back(ListColumnGaps[static_cast<size_t>(k)]);
    return out;
  }
};

TEST_F(ReportColumnsTest, SpareRoomIsSharedUpToTheMaximumGap) {
  struct Case {
    int spare;
    std::vector<int16_t> gaps;
    const char* what;
  } cases[] = {
      {10, {5, 5, 5}, "10 over 3: +3 each, the maximum; one character stays at the line's end"},
      {7, {5, 4, 4}, "7 over 3: 2 each and the remainder to the first"},
      {2, {3, 3, 2}, "less than one each"},
      {0, {2, 2, 2}, "a table as wide as the line"},
  };
  for (const Case& c : cases) {
    Table({2, 4, 6}, 2, 8);
    SpreadColumns(c.spare, 1, 2, 5, {});
    EXPECT_EQ(Gaps({2, 4, 6}), c.gaps) << c.what;
  }
  // Positions before the first receiving one and kinds left out get nothing.
  Table({2, 4, 6, 8}, 2, 8);
  SpreadColumns(4, 2, 2, 5, [](int kind) { return kind != 6; });
  EXPECT_EQ(Gaps({2, 4, 6, 8}), (std::vector<int16_t>{2, 4, 2, 4}));
}

TEST_F(ReportColumnsTest, StartsCentreDataUnderWiderLabelsAndTheHeadingOverIt) {
  Table({1, 2, 3}, 2, 4);
  ReportLabels[1] = "Name";
  ReportLabels[2] = "Birth date";  // wider than its data: the data is centred under it
  ReportLabels[3] = "";
  EXPECT_EQ(ColumnTableWidth(0), 6 + 12 + 6);
  SetColumnStarts(0);
  EXPECT_EQ(ListColumnStarts[1], 2) << "a gap of 2: one blank, then the data";
  EXPECT_EQ(ListColumnStarts[2], 6 + 2 + 3);
  EXPECT_EQ(ListColumnStarts[3], 6 + 12 + 2) << "the next column follows the label's room";
  EXPECT_EQ(RTrim(ColumnHeadingText(40)), " Name  Birth date");
  // A gap of 0 leaves a position out of the measure and the starts.
  ListColumnGaps[2] = 0;
  EXPECT_EQ(ColumnTableWidth(-1), 11);
  SetColumnStarts(5);
  EXPECT_EQ(ListColumnStarts[2], 0);
  EXPECT_EQ(ListColumnStarts[3], 5 + 6 + 2);
}

TEST_F(ReportColumnsTest, TheLabelPassTakesTheCaptionPartAndKeepsPresetWidths) {
  contents.defaultFields = {{ReportField{"01010", 5, {4, 2, 6}}, "Bornb.Births"},
                            {ReportField{"01020", 20, {4, 0, 4}}, "NameName"}};
  Load();
  SizeColumnTable(4, 4);
  ReportLabelCols[2] = 30;  // preset, as MINM sets the name's width
  ListColumnGaps[3] = 4;
  ColumnLabelPass({{}, {"01010", 3}, {"01020", 1}, {"09999", 3}}, 2);
  EXPECT_EQ(ReportLabels[1], "Births");
  EXPECT_EQ(ReportLabelCols[1], 5);
  EXPECT_EQ(ReportLabels[2], "Name");
  EXPECT_EQ(ReportLabelCols[2], 30);
  EXPECT_EQ(ListColumnGaps[1], 2);
  EXPECT_EQ(ListColumnGaps[3], 4) << "a gap already set stays";
  EXPECT_EQ(ReportLabels[3], "") << "a field not found leaves no label";
  EXPECT_EQ(ReportLabelCols[3], 0);
}

TEST_F(ReportColumnsTest, TheHeadingBecomesATitleLineOnlyWhenNotBlank) {
  const int16_t before = HeadingCount;
  AddColumnHeading("      ");
  EXPECT_EQ(HeadingCount, before);
  AddColumnHeading("  Name   Born   ");
  EXPECT_EQ(HeadingCount, before + 1);
  EXPECT_EQ(HeadingLines.back(), "T00  Name   Born");
}

}  // namespace
}  // namespace zodada::testing
