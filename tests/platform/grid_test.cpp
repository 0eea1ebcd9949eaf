// The grid control: rows from tab-separated text, the current cell and selection, layout in
// twips, scrolling, and events that fire for the user's keys and mouse only.
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/qt_grid.h"

namespace zodada {
namespace {

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.resize(400, 130);
    grid.SetCols(4);
    grid.SetRows(1);
    grid.SetTextMatrix(0, 1, "Event");
    grid.SetTextMatrix(0, 2, "IMP");
    grid.SetTextMatrix(0, 3, "Date");
    for (int r = 1; r <= 12; ++r)
      grid.AddItem(std::to_string(r) + "\tBIRTH" + std::to_string(r) + "\t 0 \t01-02-1900");
    grid.SetRowHeight(-1, 240);
    grid.SetColWidth(0, 400);
    for (int c = 1; c < 4; ++c) grid.SetColWidth(c, 1200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.onRowColChange = [this] { ++rowColChanges; };
    grid.onSelChange = [this] { ++selChanges; };
  }

  QPoint CellCentre(int row, int col) {
    return grid.visualItemRect(grid.item(row - grid.FixedRows(), col - grid.FixedCols())).center();
  }

  Grid grid;
  int rowColChanges = 0;
  int selChanges = 0;
};

TEST_F(GridTest, RowsComeFromTabSeparatedText) {
  EXPECT_EQ(grid.Rows(), 13);
  EXPECT_EQ(grid.Cols(), 4);
  EXPECT_EQ(grid.TextMatrix(0, 2), "IMP");
  EXPECT_EQ(grid.TextMatrix(3, 0), "3");
  EXPECT_EQ(grid.TextMatrix(3, 1), "BIRTH3");
  EXPECT_EQ(grid.TextMatrix(3, 2), " 0 ");  // blanks kept
  EXPECT_EQ(grid.TextMatrix(3, 3), "01-02-1900");

  // Inserted before a row; fewer fields leave the rest empty, extra fields are dropped.
  grid.AddItem("   \tDEATH", 2);
  grid.AddItem("x\ta\tb\tc\td\te");
  EXPECT_EQ(grid.Rows(), 15);
  EXPECT_EQ(grid.TextMatrix(2, 0), "   ");
  EXPECT_EQ(grid.TextMatrix(2, 1), "DEATH");
  EXPECT_EQ(grid.TextMatrix(2, 3), "");
  EXPECT_EQ(grid.TextMatrix(3, 1), "BIRTH2");
  EXPECT_EQ(grid.TextMatrix(14, 3), "c");

  grid.RemoveItem(2);
  EXPECT_EQ(grid.TextMatrix(2, 1), "BIRTH2");
  grid.RemoveItem(0);  // the heading row is not a row to remove
  EXPECT_EQ(grid.TextMatrix(0, 1), "Event");

  // A grown grid shows empty cells, not numbers of its own, in the fixed column.
  grid.SetRows(20);
  EXPECT_EQ(grid.TextMatrix(19, 0), "");
  EXPECT_EQ(grid.verticalHeaderItem(18)->text(), "");
  grid.SetRows(3);
  EXPECT_EQ(grid.TextMatrix(2, 1), "BIRTH2");
  EXPECT_EQ(grid.TextMatrix(5, 1), "");  // out of range reads empty
}

TEST_F(GridTest, ProgramChangesFireNoEvents) {
  grid.SetRow(4);
  grid.SetCol(2);
  grid.SetCurrentCell(6, 3);
  grid.SetSelection(6, 1, 6, 3);
  grid.SetTopRow(3);
  grid.AddItem("13\tBURIAL", 1);
  grid.RemoveItem(1);
  grid.SetRows(14);
  grid.SetTextMatrix(2, 2, "9");
  EXPECT_EQ(rowColChanges, 0);
  EXPECT_EQ(selChanges, 0);
  EXPECT_EQ(grid.Row(), 6);
  EXPECT_EQ(grid.Col(), 3);
}

TEST_F(GridTest, UserClickAndArrowKeysFireEvents) {
  std::vector<std::string> downs;
  grid.onMouseDown = [&](int button, int, int x, int y) {
    downs.push_back(std::to_string(button) + " " + std::to_string(grid.MouseRow()) + "," +
                    std::to_string(grid.MouseCol()) + " row " + std::to_string(grid.Row()));
    EXPECT_GT(x, grid.ColPos(2));
    EXPECT_GT(y, grid.RowPos(3));
  };
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(3, 2));
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(rowColChanges, 1);
  EXPECT_GE(selChanges, 1);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0], "1 3,2 row 3");  // the grid has moved when the handler runs

  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.Row(), 4);
  EXPECT_EQ(rowColChanges, 2);

  // A handler that moves the grid back does not call itself again.
  grid.onRowColChange = [this] {
    ++rowColChanges;
    grid.SetRow(1);
  };
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(rowColChanges, 3);
  EXPECT_EQ(grid.Row(), 1);
}

TEST_F(GridTest, KeyDownCanSwallowAKeyAndKeyPressStillComes) {
  std::vector<int> downs, presses;
  grid.onKeyDown = [&](int& key, int shift) {
    downs.push_back(key * 10 + shift);
    key = 0;
  };
  grid.onKeyPress = [&](int& ascii) { presses.push_back(ascii); };
  grid.SetCurrentCell(2, 1);
  QTest::keyClick(&grid, Qt::Key_Down);
  QTest::keyClick(&grid, 'X', Qt::ShiftModifier);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.Row(), 2);  // the arrow was swallowed
  EXPECT_EQ(downs, (std::vector<int>{400, 161, 881, 130}));  // Shift itself comes too
  EXPECT_EQ(presses, (std::vector<int>{'X', 13}));
  EXPECT_EQ(rowColChanges, 0);

  // Without a key-down handler a typed letter does not jump to a row starting with it.
  grid.onKeyDown = nullptr;
  QTest::keyClick(&grid, Qt::Key_B);
  EXPECT_EQ(grid.Row(), 2);
}

TEST_F(GridTest, MouseOnTheFixedColumnMovesToItsRow) {
  grid.SetCurrentCell(1, 3);
  int downs = 0;
  grid.onMouseDown = [&](int, int, int, int) {
    ++downs;
    EXPECT_EQ(grid.MouseCol(), 0);
    EXPECT_EQ(grid.MouseRow(), 5);
  };
  const int y = grid.verticalHeader()->sectionViewportPosition(4) + 4;
  QTest::mouseClick(grid.verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, y));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(grid.Row(), 5);
  EXPECT_EQ(grid.Col(), 3);
  EXPECT_EQ(rowColChanges, 1);
}

TEST_F(GridTest, SelectionRectangleAndHighlight) {
  grid.SetCurrentCell(4, 2);
  EXPECT_EQ(grid.RowSel(), 4);
  EXPECT_EQ(grid.ColSel(), 2);
  grid.SetSelection(4, 1, 4, 3);  // the row highlighted, the current cell kept
  EXPECT_EQ(grid.Row(), 4);
  EXPECT_EQ(grid.Col(), 2);
  ASSERT_EQ(grid.selectedRanges().size(), 1);
  EXPECT_EQ(grid.selectedRanges()[0].columnCount(), 3);
  grid.SetCurrentCell(2, 1);
  grid.SetSelection(2, 1, 5, 3);
  EXPECT_EQ(grid.RowSel(), 5);
  EXPECT_EQ(grid.ColSel(), 3);

  grid.SetHighlight(false);
  EXPECT_FALSE(grid.Highlight());
  EXPECT_EQ(grid.palette().color(QPalette::Active, QPalette::Highlight),
            grid.palette().color(QPalette::Active, QPalette::Base));
  grid.SetHighlight(true);
  EXPECT_NE(grid.palette().color(QPalette::Active, QPalette::Highlight),
            grid.palette().color(QPalette::Active, QPalette::Base));
}

TEST_F(GridTest, LayoutInTwips) {
  EXPECT_EQ(grid.ColWidth(0), 405);  // 400 twips is 27 pixels
  EXPECT_EQ(grid.ColWidth(2), 1200);
  EXPECT_EQ(grid.RowHeight(1), 240);
  EXPECT_EQ(grid.RowHeight(0), 240);
  EXPECT_EQ(grid.ColPos(2) - grid.ColPos(1), 1200);
  EXPECT_EQ(grid.ColPos(1), grid.ColPos(0) + grid.ColWidth(0));
  EXPECT_EQ(grid.RowPos(1), grid.RowPos(0) + grid.RowHeight(0));
  EXPECT_EQ(grid.RowPos(3) - grid.RowPos(2), 240);

  grid.SetColAlignment(2, Grid::Align::Center);
  EXPECT_EQ(grid.item(0, 1)->textAlignment(), int(Qt::AlignCenter));
  grid.AddItem("x\ty\tz");
  EXPECT_EQ(grid.item(grid.rowCount() - 1, 1)->textAlignment(), int(Qt::AlignCenter));
}

TEST_F(GridTest, ScrollingByTopRow) {
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_TRUE(grid.RowIsVisible(1));
  EXPECT_FALSE(grid.RowIsVisible(12));
  grid.SetTopRow(4);
  EXPECT_EQ(grid.TopRow(), 4);
  EXPECT_FALSE(grid.RowIsVisible(1));
  EXPECT_TRUE(grid.RowIsVisible(4));
  EXPECT_EQ(grid.RowPos(4), grid.RowPos(0) + grid.RowHeight(0));
  // Setting the current cell does not scroll; the user's arrow keys do.
  grid.SetCurrentCell(1, 1);
  EXPECT_EQ(grid.TopRow(), 4);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_TRUE(grid.RowIsVisible(2));
}

TEST_F(GridTest, WithoutFixedRowOrColumn) {
  grid.SetFixedRows(0);
  grid.SetFixedCols(0);
  EXPECT_EQ(grid.Rows(), 13);
  EXPECT_EQ(grid.Cols(), 4);
  EXPECT_EQ(grid.TextMatrix(0, 1), "Event");  // the heading is now a row of cells
  EXPECT_EQ(grid.TextMatrix(3, 0), "3");
  EXPECT_TRUE(grid.horizontalHeader()->isHidden());
  grid.SetCurrentCell(0, 0);
  EXPECT_EQ(grid.Row(), 0);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  EXPECT_EQ(grid.TextMatrix(0, 1), "Event");
  EXPECT_EQ(grid.TextMatrix(3, 1), "BIRTH3");
  EXPECT_EQ(grid.Rows(), 13);
}

}  // namespace
}  // namespace zodada
