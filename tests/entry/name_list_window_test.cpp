// The name list window driven as a user drives it: the picker ended by a click, CANCEL, Esc
// and the close box, a change of order while it is up, the modeless list with the switch,
// and the layout.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "entry/name_list.h"
#include "entry/name_list_window.h"
#include "platform/qt_screen.h"
#include "platform/qt_user_seam.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "core/selection.h"
#include "core/window_registry.h"
#include "support/family_fixture.h"

namespace zodada {
namespace {

class NameListWindowTest : public testing::FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    InstallSettings(&settings);
    CreateFamily();
    OpenForWriting();
    const char* names[][2] = {{"Smith", "John"}, {"Adams", "Mary"}, {"Smith", "Anne"}, {"Brown", "Carl"}};
    for (auto& n : names) {
      int16_t p = AddPerson(n[0]);
      ReadPerson(p);
      Person.givenNames = FixedText(n[1], 30);
      WritePerson();
    }
    CloseFamilyFiles();
  }
  void TearDown() override {
    frmKDRVList::Unload();
    InstallSettings(nullptr);
    FamilyFileTest::TearDown();
  }
  // Runs `user` once the picker is up (inside its modal wait).
  static void WhenShown(std::function<void(frmKDRVList&)> user) {
    QTimer::singleShot(0, [user] {
      frmKDRVList* w = frmKDRVList::Loaded();
      ASSERT_NE(w, nullptr);
      user(*w);
      if (frmKDRVList::Loaded() && frmKDRVList::Loaded()->isVisible()) {
        ADD_FAILURE() << "the pick did not end";
        frmKDRVList::Loaded()->hide();
      }
    });
  }
  template <typename T>
  static T* Find(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static QStringList Lines(QWidget& w) {
    QStringList lines;
    auto* list = Find<QListWidget>(w, "lstBOX");
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
  static void ClickLine(QWidget& w, const QString& text) {
    auto* list = Find<QListWidget>(w, "lstBOX");
    const auto items = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
  }
  MemorySettingsStore settings;
};

TEST_F(NameListWindowTest, AClickedLineEndsThePick) {
  int16_t id = 0;
  WhenShown([](frmKDRVList& w) {
    EXPECT_EQ(w.windowTitle(), "KDRVLIST - Name List");
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(Lines(w), (QStringList{"    1 John Smith", "    2 Mary Adams", "    3 Anne Smith", "    4 Carl Brown"}));
    EXPECT_EQ(Find<QLineEdit>(w, "NameCNT")->text(), "    4");
    EXPECT_FALSE(Find<QLineEdit>(w, "NameCNT")->isEnabled());
    EXPECT_EQ(Find<QComboBox>(w, "SortSEQ")->currentText(), "ID Number");
    ClickLine(w, "    3 Anne Smith");
  });
  frmKDRVList::SelectName(id);
  EXPECT_EQ(id, 3);
  EXPECT_EQ(AnswerKey, 13);
  EXPECT_TRUE(FormIsLoaded(2, 1));  // hidden, still loaded

  // The next pick preselects the person asked for and does not rebuild.
  WhenShown([](frmKDRVList& w) {
    EXPECT_EQ(Find<QListWidget>(w, "lstBOX")->currentRow(), 1);
    ClickLine(w, "    4 Carl Brown");
  });
  id = 2;
  frmKDRVList::SelectName(id);
  EXPECT_EQ(id, 4);
}

TEST_F(NameListWindowTest, CancelEscAndTheCloseBoxLeaveTheNumberUnchanged) {
  const std::vector<std::pair<const char*, std::function<void(frmKDRVList&)>>> endings = {
      {"CANCEL", [](frmKDRVList& w) { QTest::mouseClick(Find<QPushButton>(w, "cmdCANCEL"), Qt::LeftButton); }},
      {"Esc", [](frmKDRVList& w) { QTest::keyClick(Find<QListWidget>(w, "lstBOX"), Qt::Key_Escape); }},
      {"close box", [](frmKDRVList& w) { w.close(); }},
  };
  for (const auto& [what, end] : endings) {
    SCOPED_TRACE(what);
    int16_t id = 2;
    WhenShown(end);
    frmKDRVList::SelectName(id);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(AnswerKey, 27);
  }
  // The close box unloaded the window and saved its place.
  EXPECT_EQ(frmKDRVList::Loaded(), nullptr);
  EXPECT_FALSE(FormIsLoaded(2, 1));
  EXPECT_NE(settings.GetNumber(kAppName, "frmLIST", "Width", 0), 0);
}

TEST_F(NameListWindowTest, ChangingTheOrderKeepsThePickerUpWithThePersonSelected) {
  int16_t id = 4;
  WhenShown([](frmKDRVList& w) {
    Find<QComboBox>(w, "SortSEQ")->setCurrentIndex(kSortLastFirst);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Lines(w), (QStringList{"Adams, Mary [2]", "Brown, Carl [4]", "Smith, Anne [3]", "Smith, John [1]"}));
    EXPECT_EQ(Find<QListWidget>(w, "lstBOX")->currentItem()->text(), "Brown, Carl [4]");
    ClickLine(w, "Smith, John [1]");
  });
  frmKDRVList::SelectName(id);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(AnswerKey, 13);
}

TEST_F(NameListWindowTest, TheModelessListSwitchesToTheSelectList) {
  SelectionMarks = {0, 1, 0, 1, 0};
  int16_t opt = 0;
  frmKDRVList::ShowNames(opt);
  frmKDRVList* w = frmKDRVList::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(Lines(*w).size(), 4);
  // A click in the modeless list ends nothing.
  ClickLine(*w, "    2 Mary Adams");
  EXPECT_TRUE(w->isVisible());

  QTest::mouseClick(Find<QPushButton>(*w, "cmdSWITCH"), Qt::LeftButton);
  EXPECT_EQ(w->windowTitle(), "KDRVLIST - Select List");
  EXPECT_EQ(Lines(*w), (QStringList{"    1 John Smith", "    3 Anne Smith"}));
  EXPECT_EQ(Find<QLineEdit>(*w, "NameCNT")->text(), "    2");
  QTest::mouseClick(Find<QPushButton>(*w, "cmdSWITCH"), Qt::LeftButton);
  EXPECT_EQ(Lines(*w).size(), 4);

  // The selection window's call shows the select list.
  opt = -1;
  frmKDRVList::ShowNames(opt);
  EXPECT_EQ(w->windowTitle(), "KDRVLIST - Select List");
  EXPECT_EQ(Lines(*w).size(), 2);
}

// The select list shown by the selection window, modeless or modal (the utility runner's
// Select), comes up in front of it with the keyboard, and the main window's hiding of its own
// list leaves it up.
TEST_F(NameListWindowTest, TheSelectListOpensInFrontOfTheWindowThatAsksForIt) {
  RegisterNameListWindow();
  QWidget mainWindow;
  mainWindow.setObjectName("mnuKDRVMain");
  mainWindow.show();
  SelectionMarks = {0, 1, 0, 1, 0};
  for (const bool modal : {false, true}) {
    SCOPED_TRACE(modal ? "modal" : "modeless");
    QDialog selection;
    selection.setObjectName("frmKDRVSlct");
    selection.setGeometry(100, 100, 300, 150);
    auto askForTheList = [&] {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&selection));
      int16_t opt = -1;
      frmKDRVList::ShowNames(opt);
      frmKDRVList* w = frmKDRVList::Loaded();
      ASSERT_NE(w, nullptr);
      // The main window's ChangeEnable, run as the focus moves, hides only a list of its own.
      OpenRegisteredWindow("frmKDRVList.Hide", "The name list");
      EXPECT_TRUE(w->isVisible());
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
      // A key typed reaches the list, as the window system delivers it.
      auto* list = Find<QListWidget>(*w, "lstBOX");
      list->setFocus();
      list->setCurrentRow(0);
      QTest::keyClick(w->windowHandle(), Qt::Key_Down);
      EXPECT_EQ(list->currentRow(), 1);
      w->hide();
      selection.close();
    };
    if (modal) {
      QTimer::singleShot(0, askForTheList);
      selection.exec();
    } else {
      selection.show();
      askForTheList();
    }
  }
  // The list the main window showed goes when it hides it.
  mainWindow.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
  int16_t opt = 0;
  frmKDRVList::ShowNames(opt);
  OpenRegisteredWindow("frmKDRVList.Hide", "The name list");
  EXPECT_FALSE(frmKDRVList::Loaded()->isVisible());
}

TEST_F(NameListWindowTest, TheLayoutFollowsTheWindowsSize) {
  int16_t opt = 0;
  frmKDRVList::ShowNames(opt);
  frmKDRVList* w = frmKDRVList::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(PixelsToTwips(w->width()), 6870);
  EXPECT_EQ(PixelsToTwips(w->height()), 4155);  // 4150 to the nearest pixel
  auto* list = Find<QListWidget>(*w, "lstBOX");
  EXPECT_EQ(LeftTwips(*list), 120);
  EXPECT_EQ(TopTwips(*list), 360);
  EXPECT_EQ(WidthTwips(*list), 6870 - 375);
  PlaceTwips(*w, LeftTwips(*w), TopTwips(*w), 9000, 5000);
  // Each within a pixel: the window is sized in whole pixels.
  const int e = 120 + 9000 - 375;
  EXPECT_NEAR(WidthTwips(*list), 9000 - 375, 8);
  EXPECT_NEAR(HeightTwips(*list), 5000 - 900, 8);
  EXPECT_NEAR(LeftTwips(*Find<QPushButton>(*w, "cmdCANCEL")), e - 855, 8);
  EXPECT_NEAR(LeftTwips(*Find<QPushButton>(*w, "cmdSWITCH")), e - 1295, 8);
  auto* sort = Find<QComboBox>(*w, "SortSEQ");
  EXPECT_NEAR(LeftTwips(*sort) + WidthTwips(*sort), e - 2495 + 1155, 8);  // grown to the left only
  EXPECT_GE(WidthTwips(*sort), 1155);
  // Not smaller than 5000 by 2500.
  w->resize(10, 10);
  EXPECT_GE(PixelsToTwips(w->width()), 4995);
  EXPECT_GE(PixelsToTwips(w->height()), 2490);
}

TEST_F(NameListWindowTest, TheSortChoicesAndTheirLabelShowWhole) {
  int16_t opt = 0;
  frmKDRVList::ShowNames(opt);
  frmKDRVList* w = frmKDRVList::Loaded();
  ASSERT_NE(w, nullptr);
  auto* sort = Find<QComboBox>(*w, "SortSEQ");
  auto* names = Find<QLabel>(*w, "Labels(0)");
  auto* sequence = Find<QLabel>(*w, "Labels(1)");
  for (int width : {6870, 0}) {  // the window as it opens, then as narrow as it goes
    SCOPED_TRACE(width);
    if (width == 0) w->resize(10, w->height());
    QApplication::processEvents();
    QStyleOptionComboBox option;
    option.initFrom(sort);
    option.rect = sort->rect();
    const QRect field = sort->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, sort);
    for (int i = 0; i < sort->count(); ++i)
      EXPECT_LE(sort->fontMetrics().horizontalAdvance(sort->itemText(i)), field.width()) << sort->itemText(i).toStdString();
    const int sequenceEnd = sequence->x() + sequence->fontMetrics().horizontalAdvance(sequence->text());
    EXPECT_LE(sequenceEnd, sort->x());
    EXPECT_LE(names->x() + names->fontMetrics().horizontalAdvance(names->text()), sequence->x());
    EXPECT_GE(sequence->width(), sequence->fontMetrics().horizontalAdvance(sequence->text()));
  }
}

}  // namespace
}  // namespace zodada
