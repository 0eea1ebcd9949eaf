// The node work file form offscreen, found by its controls' names: applying boxes, the change
// marks, showing a file, Create File and the settings.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/run_state.h"

#include "charts/horizontal_box_chart_fixture.h"
#include "charts/node_work_form.h"
#include "platform/settings_store.h"
#include "support/number_fields.h"

namespace zodada::testing {
namespace {

class NodeWorkFormTest : public HorizontalChartTest {
 protected:
  template <class W>
  static W* Control(QWidget& form, const char* name) {
    W* w = form.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static QLineEdit* Box(QWidget& form, int n) {
    return Control<QLineEdit>(form, QString("NFValue(%1)").arg(n).toStdString().c_str());
  }
  // Types `text` into a box as the user does: focus, keys, then (unless `stay`) leaving it.
  static void Type(QLineEdit* box, const QString& text, bool stay = false) {
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(box, &in);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    if (stay) return;
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
  }
  static void Click(QWidget& form, const char* name) { Control<QPushButton>(form, name)->click(); }

  // A form over the chart family `kind`, not deleted when it closes.
  std::unique_ptr<frmKDRVNdWk> Form(int16_t kind) {
    ChartKind = kind;
    auto form = std::make_unique<frmKDRVNdWk>();
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    return form;
  }
};

TEST_F(NodeWorkFormTest, ShowsAFamilyPathFile) {
  Build(3, 8, 10, 3);
  auto form = Form(3);
  EXPECT_EQ(form->windowTitle(), "KDRVNDWK - Node Work File");
  EXPECT_EQ(Control<QComboBox>(*form, "NFType")->currentText(), "Family Path");
  EXPECT_FALSE(Control<QComboBox>(*form, "NFType")->isEnabled());
  EXPECT_EQ(Box(*form, 0)->text(), "NODEWORK.WRK");
  // The common ancestor in the Base ID box, the second person in the ID2 box.
  EXPECT_EQ(Box(*form, 1)->text(), "1");
  EXPECT_EQ(Box(*form, 2)->text(), "Adam Stone");
  EXPECT_EQ(Box(*form, 3)->text(), "10");
  EXPECT_EQ(Box(*form, 4)->text(), "Jan Roth");
  EXPECT_EQ(form->state().first, 8);
  EXPECT_EQ(Control<QComboBox>(*form, "cboAlign")->currentText(), "Between");
  EXPECT_EQ(Box(*form, 5)->text(), "2");
  EXPECT_EQ(Box(*form, 6)->text(), "6");
  EXPECT_EQ(Box(*form, 7)->text(), "4");
  EXPECT_TRUE(Control<QPushButton>(*form, "cmdLIST(1)")->isEnabled());
  EXPECT_TRUE(Control<QComboBox>(*form, "cboSIBLING")->isEnabled());
  EXPECT_EQ(form->state().changes, 0);
  EXPECT_FALSE(RunState.familyFilesOpen) << "loading the file left the family marked open";
  // An ancestor form does not show the family path file and keeps ID2 disabled.
  auto other = Form(1);
  EXPECT_EQ(Box(*other, 1)->text(), "");
  EXPECT_FALSE(Box(*other, 3)->isEnabled());
  EXPECT_FALSE(Control<QLabel>(*other, "NFLabel(10)")->isEnabled());
  EXPECT_EQ(Control<QComboBox>(*other, "cboAlign")->itemText(1).toStdString(), "Father");
  EXPECT_EQ(Control<QComboBox>(*Form(2), "cboAlign")->itemText(1).toStdString(), "First Child");
}

TEST_F(NodeWorkFormTest, PersonBoxes) {
  Build(2, 1);
  auto form = Form(2);
  ASSERT_EQ(Box(*form, 1)->text(), "1");
  struct Case {
    const char* typed;
    const char* shown;
    const char* name;
  } cases[] = {
      {"3", "3", "Carl Stone"},
      {"0", "3", "Carl Stone"},     // 0 restores the person
      {"999", "23", "Finn Berg"},   // above the count: the last person
      {"", "23", "Finn Berg"},      // empty: put back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(Box(*form, 1), c.typed);
    EXPECT_EQ(Box(*form, 1)->text(), c.shown);
    EXPECT_EQ(Box(*form, 2)->text(), c.name);
  }
  EXPECT_EQ(form->state().changes, NodeWorkFormState::kPersonChanged);
  EXPECT_EQ(Box(*form, 6)->text(), "");  // statistics cleared
  Type(Box(*form, 8), "7");
  EXPECT_EQ(form->state().maxGL, 7);
  EXPECT_EQ(form->state().changes, NodeWorkFormState::kPersonChanged | NodeWorkFormState::kMaxGLChanged);
}

TEST_F(NodeWorkFormTest, AClickIntoANumberSelectsIt) {
  Build(2, 1);
  auto form = Form(2);
  QApplication::setActiveWindow(form.get());
  // The first click gives the box the focus, the second is into the focused box.
  for (const char* typed : {"5", "6"}) EXPECT_EQ(ClickAndType(Box(*form, 8), typed), typed);
}

TEST_F(NodeWorkFormTest, OnlyAnAlignmentChangeOffersTheColumnsAlone) {
  Build(2, 1, 0, 0, 2);
  auto form = Form(2);
  // The same file name typed again is not read again, and sets no mark.
  Type(Box(*form, 0), "NODEWORK.WRK");
  EXPECT_EQ(form->state().changes, 0);
  Control<QComboBox>(*form, "cboAlign")->setCurrentIndex(3);
  EXPECT_EQ(form->state().changes, 0);
  user.Answer("HBOXM004", "2");
  Click(*form, "cmdCREATE");
  EXPECT_EQ(user.Count("HBOXM004"), 1);
  EXPECT_EQ(Box(*form, 7)->text(), "3");
  // After a person changed, Create File builds the whole file again.
  Type(Box(*form, 1), "3");
  user.Answer("XXXXM002", "Y");
  Click(*form, "cmdCREATE");
  EXPECT_EQ(user.Count("HBOXM004"), 1);
  EXPECT_EQ(form->state().changes, 0);
  EXPECT_EQ(Box(*form, 6)->text(), "3");  // Gus, Hilda and Kai below Carl
}

TEST_F(NodeWorkFormTest, EnterAppliesTheBoxAndKeepsTheWindow) {
  Build(2, 1);
  auto form = Form(2);
  form->show();
  QApplication::setActiveWindow(form.get());
  Type(Box(*form, 1), "4", true);
  Click(*form, "cmdOKAY");
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Box(*form, 2)->text(), "Dora Stone");
  // With no box in focus OKAY closes the window and keeps the settings.
  form->state().focused = NodeWorkFormState::kNoBox;
  Control<QComboBox>(*form, "cboAlign")->setCurrentIndex(2);
  Click(*form, "cmdOKAY");
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Settings().GetNumber(kAppName, "frmNDWK", "Align", 0), 2);
}

TEST_F(NodeWorkFormTest, CreateFileWithoutPersons) {
  auto form = Form(3);
  EXPECT_EQ(Box(*form, 1)->text(), "");
  Type(Box(*form, 1), "8");
  Click(*form, "cmdCREATE");
  ASSERT_FALSE(user.ids().empty());
  EXPECT_EQ(user.ids().back(), "Base Record(s) have not been selected...");
  EXPECT_FALSE(std::filesystem::exists(NodeFilePath()));
  Type(Box(*form, 3), "10");
  user.Answer("HBOXM013", "\r");
  Click(*form, "cmdCREATE");
  EXPECT_TRUE(std::filesystem::exists(NodeFilePath()));
  EXPECT_EQ(form->state().first, 8);  // the first person stays ID1
  EXPECT_EQ(Box(*form, 6)->text(), "6");
}

}  // namespace
}  // namespace zodada::testing
