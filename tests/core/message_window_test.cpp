#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/message_display.h"
#include "core/message_window.h"
#include "core/message_window_state.h"
#include "core/shared_state.h"
#include "platform/qt_user_seam.h"
#include "platform/settings_store.h"
#include "platform/virtual_keys.h"
#include "support/reset_state.h"

namespace zodada::testing {
namespace {

class MessageWindowStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllState(); }
  void TearDown() override { ResetAllState(); }
};

TEST_F(MessageWindowStateTest, KeysAnswer) {
  struct Case {
    const char* name;
    int key;
    bool answers;
    int16_t answerKey;
  } cases[] = {
      {"a letter key", 'Y', true, 'Y'},
      {"Esc", kVkEscape, true, 27},
      {"Enter", kVkReturn, true, 13},
      {"keypad 1 is the digit", kVkNumpad0 + 1, true, '1'},
      {"keypad 0", kVkNumpad0, true, '0'},
      {"Shift alone", kVkShift, false, 27},
      {"Ctrl alone", kVkControl, false, 27},
      {"Alt alone", kVkMenu, false, 27},
  };
  for (const Case& c : cases) {
    MessageWindowState state;
    state.Load(28800, 21600);
    state.SetText("Go on? (Y/N)");
    EXPECT_EQ(state.KeyDown(c.key), c.answers) << c.name;
    EXPECT_EQ(AnswerKey, c.answerKey) << c.name;
    EXPECT_EQ(AnswerText, std::string(1, static_cast<char>(c.answerKey))) << c.name;
  }
}

TEST_F(MessageWindowStateTest, MousePicksOneCharacter) {
  // "Go on? (Y/N)": the box starts 5 cells into the window; "Y" lies after caret 8, "N" after 10.
  struct Case {
    const char* name;
    std::vector<double> moves;  // down at the first, moves to the rest
    bool unloads;
    int16_t answerKey;
    const char* answerText;
  } cases[] = {
      {"drag over Y", {13.0, 14.0}, true, 'Y', "Y"},
      {"drag backwards over N", {16.0, 15.0}, true, 'N', "N"},
      {"click without moving", {13.0}, true, 13, "\r"},
      {"two characters", {13.0, 15.0}, false, 27, "\x1b"},
      {"left of the box", {3.0}, true, 13, "\r"},
      {"past the end stays in the text", {17.4, 30.0}, true, 13, "\r"},
  };
  for (const Case& c : cases) {
    MessageWindowState state;
    state.Load(28800, 21600);
    state.SetText("Go on? (Y/N)");
    state.MouseDown(c.moves[0]);
    for (size_t i = 1; i < c.moves.size(); ++i) state.MouseMove(c.moves[i]);
    EXPECT_EQ(state.MouseUp(), c.unloads) << c.name;
    EXPECT_EQ(AnswerKey, c.answerKey) << c.name;
    EXPECT_EQ(AnswerText, c.answerText) << c.name;
    EXPECT_FALSE(state.boxEnabled()) << c.name;
  }
}

TEST_F(MessageWindowStateTest, PlaceAndWidth) {
  MessageWindowState fresh;
  fresh.Load(28800, 21600);
  EXPECT_TRUE(FormIsLoaded(9, 1));
  EXPECT_EQ(fresh.top(), 16200);     // three quarters down the screen
  EXPECT_EQ(fresh.center(), 14400);  // centred on it
  fresh.SetText("Twelve chars   ");
  EXPECT_EQ(fresh.boxWidth(), 12 * 120);
  EXPECT_EQ(fresh.windowWidth(), 12 * 120 + 1200);
  EXPECT_EQ(fresh.windowLeft(), 14400 - (12 * 120 + 1200) / 2);
  fresh.Unload(3000, 5000);
  EXPECT_FALSE(FormIsLoaded(9, 1));
  EXPECT_EQ(Settings().GetNumber(kAppName, "frmMSG", "TOP", 0), 3000);
  EXPECT_EQ(Settings().GetNumber(kAppName, "frmMSG", "Center", 0), 5000 + (12 * 120 + 1200) / 2);

  MessageWindowState again;
  again.Load(28800, 21600);
  EXPECT_EQ(again.top(), 3000);
  EXPECT_EQ(again.center(), 5000 + (12 * 120 + 1200) / 2);
}

// The real window through the Qt side of the seam; `act` runs once the waiting window is up.
class MessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    InstallUser(&seam);
  }
  void TearDown() override {
    InstallUser(nullptr);
    ResetAllState();
  }
  void ShowWaiting(const std::string& text, std::function<void(frmKDRVMsg*)> act) {
    QTimer::singleShot(0, [this, act] {
      auto* w = dynamic_cast<frmKDRVMsg*>(seam.messageWindow());
      if (!w) {
        ADD_FAILURE() << "no message window";
        return;
      }
      act(w);
      if (seam.messageWindow() && seam.messageWindow()->isVisible()) {
        ADD_FAILURE() << "the window is still up";
        seam.messageWindow()->close();
      }
    });
    ShowMessage(text);
  }
  QtUserSeam seam;
};

TEST_F(MessageWindowTest, KeyAnswers) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    int16_t answerKey;
    const char* answerText;
  } cases[] = {
      {"y", {{Qt::Key_Y, Qt::NoModifier}}, 'Y', "Y"},
      {"keypad 1", {{Qt::Key_1, Qt::KeypadModifier}}, '1', "1"},
      {"Enter takes the default", {{Qt::Key_Return, Qt::NoModifier}}, 13, "\r"},
      {"Esc", {{Qt::Key_Escape, Qt::NoModifier}}, 27, "\x1b"},
      {"Shift alone, then n", {{Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_N, Qt::NoModifier}}, 'N', "N"},
  };
  for (const Case& c : cases) {
    ShowWaiting("Go on? (Y/N)", [&c](frmKDRVMsg* w) {
      for (auto [key, modifiers] : c.keys) QTest::keyClick(w, static_cast<Qt::Key>(key), modifiers);
    });
    EXPECT_EQ(AnswerKey, c.answerKey) << c.name;
    EXPECT_EQ(AnswerText, c.answerText) << c.name;
    EXPECT_FALSE(FormIsLoaded(9, 1)) << c.name;
  }
}

TEST_F(MessageWindowTest, MousePickAndCloseBox) {
  // 8 pixels a cell; the box begins at 40 pixels; "Y" of "Go on? (Y/N)" lies after caret 8.
  ShowWaiting("Go on? (Y/N)", [](frmKDRVMsg* w) {
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(104, 20));
    QTest::mouseMove(w, QPoint(112, 20));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(112, 20));
  });
  EXPECT_EQ(AnswerKey, 'Y');
  EXPECT_EQ(AnswerText, "Y");

  ShowWaiting("Go on? (Y/N)", [](frmKDRVMsg* w) { w->close(); });
  EXPECT_EQ(AnswerKey, kKeyEsc);
}

TEST_F(MessageWindowTest, ModelessWindowLooksAsItShould) {
  Settings().SaveNumber(kAppName, "frmMSG", "Top", 3000);
  Settings().SaveNumber(kAppName, "frmMSG", "Center", 6000);
  seam.ShowMessageWindow("Working on it ...", false);
  auto* w = dynamic_cast<frmKDRVMsg*>(seam.messageWindow());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  EXPECT_TRUE(FormIsLoaded(9, 1));
  EXPECT_EQ(w->windowTitle(), "KDRVMSG -  Message");
  EXPECT_EQ(w->palette().color(QPalette::Window), QColor(192, 255, 255));
  QWidget* box = w->findChild<QWidget*>("KDRVMsg");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->width(), 17 * 8);
  EXPECT_EQ(w->width(), 17 * 8 + 80);
  EXPECT_EQ(w->y(), 200);
  EXPECT_EQ(w->x(), 400 - (17 * 8 + 80) / 2);
  seam.CloseMessageWindow();
  QApplication::processEvents();
  EXPECT_EQ(seam.messageWindow(), nullptr);
  EXPECT_FALSE(FormIsLoaded(9, 1));
  EXPECT_EQ(Settings().GetNumber(kAppName, "frmMSG", "Top", 0), 3000);
  EXPECT_EQ(Settings().GetNumber(kAppName, "frmMSG", "Center", 0), 6000);
}

}  // namespace
}  // namespace zodada::testing
