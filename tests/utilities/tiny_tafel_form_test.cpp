// The Tiny Tafel table window driven by its control names: edit a deletion and an interest
// level, Save Changes; the close box takes nothing; every surname shows whole; the cursor's
// moves and the keys a cell takes.
#include "utilities/tiny_tafel_form.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/fixed_text.h"
#include "platform/qt_grid.h"
#include "platform/twips.h"
#include "support/reset_state.h"

namespace zodada::testing {
namespace {

std::vector<std::string> Rows() {
  return {"     21790 1850." + FixedText("SMITH", 20) + " ", "     11800 1800 " + FixedText("BROWN", 20) + " "};
}

// Runs the window modally while `act` drives it.
bool RunForm(std::vector<std::string>& rows, std::function<void(frmKDRVTTFL&)> act) {
  frmKDRVTTFL form;
  QTimer::singleShot(0, [&form, act] { act(form); });
  return form.ShowTABLE(rows);
}

QPushButton* Button(frmKDRVTTFL& form, int i) {
  return form.findChild<QPushButton*>(QString("cmdButton_%1").arg(i));
}

TEST(TinyTafelForm, EditsADeletionAndALevelAndSaves) {
  ResetAllState();
  std::vector<std::string> rows = Rows();
  const bool taken = RunForm(rows, [](frmKDRVTTFL& form) {
    EXPECT_EQ(form.windowTitle(), "Tiny Tafel Surname Table");
    auto* grid = form.findChild<Grid*>("grdTTFLTable");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->TextMatrix(0, 1), " DEL");
    EXPECT_EQ(grid->TextMatrix(1, 7), FixedText("SMITH", 20));
    EXPECT_EQ(Button(form, 0)->text(), "Change Table");
    QTest::mouseClick(Button(form, 0), Qt::LeftButton);
    EXPECT_EQ(Button(form, 0)->text(), "Save Changes");
    EXPECT_EQ(Button(form, 1)->text(), "End");
    QTest::keyClick(grid, Qt::Key_X);      // DEL of row 1
    QTest::keyClick(grid, Qt::Key_Right);  // to AIL
    QTest::keyClick(grid, Qt::Key_Right);  // to DIL
    QTest::keyClick(grid, Qt::Key_5);      // not a level: nothing
    EXPECT_EQ(grid->TextMatrix(1, 6), ".");
    QTest::keyClick(grid, Qt::Key_3);
    EXPECT_EQ(grid->TextMatrix(1, 1), "X");
    EXPECT_EQ(grid->TextMatrix(1, 6), "*");
    QTest::mouseClick(Button(form, 0), Qt::LeftButton);  // Save Changes
  });
  ASSERT_TRUE(taken);
  EXPECT_EQ(rows[0][1], 'X');
  EXPECT_EQ(rows[0][15], '*');
  EXPECT_EQ(rows[1], Rows()[1]);
}

TEST(TinyTafelForm, TheCloseBoxTakesNothing) {
  ResetAllState();
  std::vector<std::string> rows = Rows();
  const bool taken = RunForm(rows, [](frmKDRVTTFL& form) {
    QTest::mouseClick(Button(form, 0), Qt::LeftButton);
    form.editor.KeyPress('x');
    form.close();
  });
  EXPECT_FALSE(taken);
  EXPECT_EQ(rows, Rows());
}

// A surname of twenty wide letters shows whole: its column is widened to its longest text.
TEST(TinyTafelForm, TheSurnameColumnShowsEveryNameWhole) {
  ResetAllState();
  std::vector<std::string> rows = Rows();
  rows.push_back("     31700 1900 " + std::string(20, 'W') + " ");
  RunForm(rows, [](frmKDRVTTFL& form) {
    auto* grid = form.findChild<Grid*>("grdTTFLTable");
    ASSERT_NE(grid, nullptr);
    for (int r = 1; r < grid->Rows(); ++r) {
      const QString name = QString::fromStdString(grid->TextMatrix(r, 7));
      EXPECT_LE(grid->fontMetrics().horizontalAdvance(name) + 6, TwipsToPixels(grid->ColWidth(7))) << name.toStdString();
    }
    form.close();
  });
}

TEST(SurnameTableEditor, CursorMovesAndTheKeysACellTakes) {
  SurnameTableEditor e;
  e.Load(Rows());
  e.KeyPress('x');  // view mode: nothing
  EXPECT_EQ(e.Cell(1, 1), " ");
  e.BeginTableEdit();
  e.RowColChange(1, 3);  // a year cell: back to the last accepted cell
  EXPECT_EQ(e.col, 1);
  e.KeyDown(40);
  EXPECT_EQ(e.row, 2);
  e.KeyDown(40);  // the last row: stays
  EXPECT_EQ(e.row, 2);
  e.KeyDown(9);
  e.KeyDown(9);
  EXPECT_EQ(e.col, 6);
  e.KeyDown(9);  // DIL of the last row wraps to its DEL without moving down
  EXPECT_EQ(e.row, 2);
  EXPECT_EQ(e.col, 1);
  e.KeyDown(37);  // DEL back to the DIL of the previous row
  EXPECT_EQ(e.row, 1);
  EXPECT_EQ(e.col, 6);
  for (char k : {'A', '2'}) e.KeyPress(k);
  EXPECT_EQ(e.Cell(1, 6), ":");
  e.KeyDown(27);
  EXPECT_FALSE(e.editing);
  EXPECT_EQ(e.RowTexts()[0][15], ':');
}

}  // namespace
}  // namespace zodada::testing
