#include "selection/relationship_work_form.h"

#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "common/binary_fields.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/relationship_work_file.h"
#include "support/family_fixture.h"
#include "support/number_fields.h"

namespace zodada {
namespace {

// Three generations: 1 the son of 2 and 3, 2 the son of 4.
class WorkFileFormTest : public testing::FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    GenderLetters = {"", "M", "F"};
    WorkPath = FamilyPath;
    FileNames[5] = FixedText("FAMILYA.WRK", 12);
    FileNames[6] = FixedText("FAMILYD.WRK", 12);
    FileNames[7] = FixedText("FAMILYR.WRK", 12);
    CreateFamily();
    OpenForWriting();
    AddPerson("Son", 1900, 0, 2, 3);
    AddPerson("Father", 1870, 0, 4, 0);
    AddPerson("Mother");
    AddPerson("Grandfather");
    CloseFamilyFiles();
    OpenFamilyFiles("READQ");
    CloseFamilyFiles();
    BaseId = 0;
  }
  void TearDown() override {
    WorkPath.clear();
    FamilyFileTest::TearDown();
  }

  template <class W>
  static W* Control(QWidget& form, const char* name) {
    W* w = form.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Types `text` into a field as the user does: focus, keys, leaving it.
  static void Type(QLineEdit* field, const QString& text) {
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(field, &in);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(field, &out);
  }
  static void Click(QWidget& form, const char* name) { Control<QPushButton>(form, name)->click(); }
  // The bytes of a relatives work file built by the form for base person 4; empty when the
  // build did not end.
  std::string CleanRelativesFile() {
    frmKDRVRelW form;
    int16_t X = 3;
    form.Prepare(X);
    Type(form.WFValue[2], "4");
    Click(form, "cmdCREATE");
    return StatusFlag == -1 ? dir.Read("FAMILYR.WRK") : std::string();
  }
};

TEST_F(WorkFileFormTest, WithoutAWorkTypeItOpensForRelativesWithTheTypeListEnabled) {
  frmKDRVRelW form;
  int16_t X = 0;
  form.Prepare(X);
  form.show();
  EXPECT_EQ(X, 3);
  EXPECT_TRUE(form.cboWFType->isEnabled());
  EXPECT_EQ(form.cboWFType->currentText(), "Relative");
  EXPECT_EQ(form.WFValue[1]->text(), "FAMILYR.WRK");
  EXPECT_EQ(form.WFValue[4]->text(), "53");
  EXPECT_EQ(form.WFValue[5]->text(), "99");
  EXPECT_EQ(form.cboValue[2]->currentText(), "Family");
  // Choosing another type switches the form to its file and fields.
  form.cboWFType->setCurrentIndex(0);
  emit form.cboWFType->activated(0);
  EXPECT_EQ(form.WFValue[1]->text(), "FAMILYA.WRK");
  EXPECT_FALSE(form.WFValue[5]->isEnabled());
  EXPECT_EQ(form.WFValue[5]->text(), "0");
  Click(form, "cmdCANCEL");
  int16_t fixed = 2;
  frmKDRVRelW second;
  second.Prepare(fixed);
  EXPECT_FALSE(second.cboWFType->isEnabled());
  EXPECT_FALSE(second.WFValue[4]->isEnabled());
  EXPECT_EQ(second.WFValue[4]->text(), "0");
}

TEST_F(WorkFileFormTest, OkayAppliesARuleChangeThenCloses) {
  frmKDRVRelW form;
  int16_t X = 3;
  form.Prepare(X);
  form.show();
  Type(form.WFValue[4], "7");
  Click(form, "cmdOKAY");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.state().rememberedAncestorMax, 7);
  EXPECT_EQ(StatusFlag, -1);
  // No base and no file: OKAY closes without asking.
  Click(form, "cmdOKAY");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(AnswerKey, 0);
}

TEST_F(WorkFileFormTest, CancelRevertsChangesThenCloses) {
  frmKDRVRelW form;
  int16_t X = 3;
  form.Prepare(X);
  form.show();
  Type(form.WFValue[5], "300");
  EXPECT_EQ(form.WFValue[5]->text(), "255");  // one-byte fields
  Click(form, "cmdCANCEL");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.WFValue[5]->text(), "99");
  Click(form, "cmdCANCEL");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(AnswerKey, 27);
}

TEST_F(WorkFileFormTest, TheBaseKeepsItsValueForZeroAndStopsAtTheLastPerson) {
  frmKDRVRelW form;
  int16_t X = 3;
  form.Prepare(X);
  form.show();
  Type(form.WFValue[2], "2");
  EXPECT_EQ(BaseId, 2);
  EXPECT_EQ(form.WFValue[3]->text(), "Father");
  Type(form.WFValue[2], "0");
  EXPECT_EQ(form.WFValue[2]->text(), "2");
  Type(form.WFValue[2], "999");
  EXPECT_EQ(form.WFValue[2]->text(), "4");
  EXPECT_EQ(BaseId, 4);
  Type(form.WFValue[2], "1x");  // digits only
  EXPECT_EQ(form.WFValue[2]->text(), "1");
}

TEST_F(WorkFileFormTest, AClickIntoANumberSelectsIt) {
  frmKDRVRelW form;
  int16_t X = 3;
  form.Prepare(X);
  form.show();
  QApplication::setActiveWindow(&form);
  // The first click gives the field the focus, the second is into the focused field.
  for (const char* typed : {"2", "3"}) EXPECT_EQ(testing::ClickAndType(form.WFValue[2], typed), typed);
}

TEST_F(WorkFileFormTest, CreateFileBuildsWithTheFieldsShown) {
  frmKDRVRelW form;
  int16_t X = 1;
  form.Prepare(X);
  form.show();
  Type(form.WFValue[2], "1");
  Type(form.WFValue[4], "1");
  Click(form, "cmdCREATE");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(WorkHeader.state, 3);
  EXPECT_EQ(WorkHeader.ancestorMaxGL, 1);
  EXPECT_EQ(form.WFValue[6]->text(), "1");  // parents only
  EXPECT_EQ(form.WFValue[7]->text(), "2");
  EXPECT_EQ(form.WFValue[10]->text(), "2");
  Click(form, "cmdOKAY");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(StatusFlag, -1);
  // Opened again, the form shows the file and its rules.
  frmKDRVRelW again;
  again.Prepare(X);
  EXPECT_EQ(again.WFValue[2]->text(), "1");
  EXPECT_EQ(again.WFValue[3]->text(), "Son");
  EXPECT_EQ(again.WFValue[4]->text(), "1");
  EXPECT_EQ(again.WFValue[7]->text(), "2");
}

// Counts in the header that the file cannot hold are a damaged file: its message, the rules
// remembered and empty statistics.
TEST_F(WorkFileFormTest, HeaderCountsTheFileCannotHoldAreShownAsDamage) {
  const std::string clean = CleanRelativesFile();
  ASSERT_FALSE(clean.empty());
  struct Case { const char* name; int32_t ancestors, persons; };
  for (const Case& c : {Case{"persons far below zero", 1, INT32_MIN}, Case{"ancestors past the file", INT32_MAX, 3}}) {
    SCOPED_TRACE(c.name);
    std::string bytes = clean;
    PutInt32(bytes, 23, c.ancestors);  // positions from 1
    PutInt32(bytes, 27, c.persons);
    dir.Write("FAMILYR.WRK", bytes);
    user.AnswerKey(13);
    frmKDRVRelW form;
    int16_t X = 3;
    form.Prepare(X);
    EXPECT_EQ(ShownIds().back(), "XXXXM033");
    for (int i = 6; i <= 10; ++i) EXPECT_EQ(form.WFValue[i]->text(), "") << i;
  }
}

// A build that does not end shows no statistics, whatever header it leaves behind: the zero
// counts of a replacement declined, or the counts of a damaged file loaded before, left as
// they were when the family cannot be read (their difference would overflow).
TEST_F(WorkFileFormTest, ABuildThatDoesNotEndShowsNoStatistics) {
  const std::string clean = CleanRelativesFile();
  ASSERT_FALSE(clean.empty());
  struct Case { const char* name; bool damaged; };
  for (const Case& c : {Case{"replacing the file declined", false}, Case{"a damaged header and no family", true}}) {
    SCOPED_TRACE(c.name);
    std::string bytes = clean;
    if (c.damaged) {
      bytes[19] = 1;           // a greatest depth, so that descendants are counted
      PutInt32(bytes, 23, 1);  // the ancestors and persons counts, positions from 1
      PutInt32(bytes, 27, INT32_MIN);
    }
    dir.Write("FAMILYR.WRK", bytes);
    if (c.damaged) user.AnswerKey(13);  // the damaged file
    frmKDRVRelW form;
    int16_t X = 3;
    form.Prepare(X);
    ASSERT_EQ(form.WFValue[10]->text().isEmpty(), c.damaged);
    if (c.damaged) {
      std::filesystem::rename(Path(1), Path(1) + ".away");
      user.AnswerKey(27);  // give up at the name file not found
    } else {
      Type(form.WFValue[2], "1");
      user.AnswerKey('N');  // keep the file
    }
    Click(form, "cmdCREATE");
    EXPECT_EQ(StatusFlag, 0);
    for (int i = 6; i <= 10; ++i) EXPECT_EQ(form.WFValue[i]->text(), "") << i;
    EXPECT_EQ(user.pending(), 0u);
    if (c.damaged) std::filesystem::rename(Path(1) + ".away", Path(1));
  }
}

// OKAY never closes with a base that is not the base of the file: it offers to create it.
TEST_F(WorkFileFormTest, OkayWithAnotherBaseThanTheFilesAsksToCreateIt) {
  frmKDRVRelW form;
  int16_t X = 3;
  form.Prepare(X);
  form.show();
  Type(form.WFValue[2], "1");
  Click(form, "cmdCREATE");
  ASSERT_EQ(StatusFlag, -1);
  Type(form.WFValue[2], "2");
  Click(form, "cmdOKAY");  // applies the base change
  EXPECT_TRUE(form.isVisible());
  user.AnswerKey('N');
  Click(form, "cmdOKAY");
  EXPECT_EQ(ShownIds().back(), "XXXXM065");
  EXPECT_TRUE(form.isVisible());
  user.AnswerKey('Y');  // create it
  user.AnswerKey('Y');  // replace the file
  Click(form, "cmdOKAY");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(StatusFlag, -1);
  OpenRelationshipWorkFile("READ", 3);
  EXPECT_EQ(WorkAncestorRec.person, 2);
  CloseFamilyFiles();
  EXPECT_EQ(user.pending(), 0u);
}

}  // namespace
}  // namespace zodada
