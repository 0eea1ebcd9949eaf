#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "common/fixed_text.h"
#include "core/message_display.h"
#include "core/message_window.h"
#include "core/message_window_state.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "platform/qt_captions.h"
#include "platform/qt_user_seam.h"
#include "platform/settings_store.h"
#include "platform/virtual_keys.h"
#include "support/keyboard_windows.h"
#include "support/reset_state.h"
#include "support/shipped_data.h"
#include "support/temp_dir.h"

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

TEST_F(MessageWindowStateTest, AMessageThatAsksForANumberTakesTheWholeNumberTypedEndedByEnter) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, char>> keys;  // virtual key, character typed
    int16_t answerKey;
    const char* answerText;
  } cases[] = {
      {"two digits", {{'1', '1'}, {'2', '2'}, {kVkReturn, '\r'}}, 13, "12"},
      {"five digits", {{'3', '3'}, {'2', '2'}, {'7', '7'}, {'6', '6'}, {'7', '7'}, {kVkReturn, '\r'}}, 13, "32767"},
      {"keypad digits", {{kVkNumpad0 + 2, '2'}, {kVkNumpad0, '0'}, {kVkReturn, '\r'}}, 13, "20"},
      {"Backspace takes one back", {{'1', '1'}, {'9', '9'}, {kVkBack, '\b'}, {'2', '2'}, {kVkReturn, '\r'}}, 13, "12"},
      {"Enter alone is Enter", {{kVkReturn, '\r'}}, 13, "\r"},
      {"Esc gives up what was typed", {{'1', '1'}, {kVkEscape, '\x1b'}}, 27, "\x1b"},
  };
  for (const Case& c : cases) {
    MessageWindowState state;
    state.Load(28800, 21600);
    state.SetText("How many forms? Type the number and press Enter.", true);
    bool answered = false;
    for (size_t k = 0; k < c.keys.size(); ++k) {
      answered = state.KeyDown(c.keys[k].first, c.keys[k].second);
      EXPECT_EQ(answered, k + 1 == c.keys.size()) << c.name << ", key " << k;
    }
    EXPECT_EQ(AnswerKey, c.answerKey) << c.name;
    EXPECT_EQ(AnswerText, c.answerText) << c.name;
  }
  // The answer line stands below the text; a message of one key has none.
  MessageWindowState typed, key;
  typed.Load(28800, 21600);
  key.Load(28800, 21600);
  typed.SetText("How many forms?", true);
  key.SetText("How many forms?");
  EXPECT_EQ(typed.windowHeight(), key.windowHeight() + kTwipsPerLine);
  // A click is Enter with what was typed.
  typed.KeyDown('7', '7');
  typed.MouseDown(3.0);
  EXPECT_TRUE(typed.MouseUp());
  EXPECT_EQ(AnswerText, "7");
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

TEST_F(MessageWindowStateTest, AClickAnywhereAnswersEnterWhereverTheMouseWentBefore) {
  struct Case {
    const char* name;
    double x;
    int line;
  } cases[] = {{"on the text", 9.0, 0}, {"in the left margin", 1.0, 0}, {"in the right margin", 20.0, 0},
               {"below the text", 9.0, 3}};
  for (const Case& c : cases) {
    MessageWindowState state;
    state.Load(28800, 21600);
    state.SetText("Go on? (Y/N)");
    // The mouse passes over the text with no button down: nothing is picked by that.
    for (double x : {6.0, 12.0, 16.0, 30.0}) state.MouseMove(x);
    EXPECT_EQ(state.selectionLength(), 0) << c.name;
    state.MouseDown(c.x, c.line);
    EXPECT_TRUE(state.MouseUp()) << c.name;
    EXPECT_EQ(AnswerKey, kKeyEnter) << c.name;
    EXPECT_EQ(AnswerText, "\r") << c.name;
  }
}

TEST_F(MessageWindowStateTest, ALongTextWrapsToThreeQuartersOfTheScreen) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 8, {"one two", "three"}},
      {"one  two", 3, {"one", "two"}},
      {"abcdefghij klm", 4, {"abcd", "efgh", "ij", "klm"}},  // a longer word is cut
      {"short", 40, {"short"}},
      {"", 10, {""}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const auto& l : WrapMessageText(c.text, c.width)) got.push_back(std::string(c.text).substr(l.start, l.length));
    EXPECT_EQ(got, c.lines) << c.text;
  }

  // 1280 by 1024 pixels: at most 960 pixels wide, 110 cells of text a line.
  std::string text;
  while (text.size() < 300) text += "The person was not saved. ";
  MessageWindowState state;
  state.Load(19200, 15360);
  state.SetText(text);
  ASSERT_EQ(state.lines().size(), 3u);
  EXPECT_LE(state.windowWidth(), 19200 * 3 / 4);
  int longest = 0;
  for (const auto& l : state.lines()) {
    EXPECT_LE(l.length, 110);
    longest = std::max(longest, l.length);
    EXPECT_NE(text[static_cast<size_t>(l.start + l.length - 1)], ' ');  // each line ends on a word
  }
  EXPECT_GT(longest, 100);
  EXPECT_EQ(state.boxWidth(), longest * 120);
  EXPECT_EQ(state.windowHeight(), 600 + 2 * 240);
  EXPECT_EQ(state.boxHeight(), 375 + 2 * 240);
  EXPECT_EQ(state.windowLeft(), 9600 - state.windowWidth() / 2);
  EXPECT_EQ(state.windowTop(), 15360 * 3 / 4);
  // A pick on the second line answers with that line's character.
  const MessageWindowState::Line second = state.lines()[1];
  state.MouseDown(5.0 + state.LineIndent(1) + 4, 1);
  state.MouseMove(5.0 + state.LineIndent(1) + 5, 1);
  EXPECT_TRUE(state.MouseUp());
  EXPECT_EQ(AnswerText, text.substr(static_cast<size_t>(second.start) + 4, 1));
}

TEST_F(MessageWindowStateTest, APlaceOffTheScreenIsNeitherUsedNorSaved) {
  // Screen 19200 by 15360 twips; the window of "Twelve chars" is 2640 wide and 600 high.
  struct Case {
    const char* name;
    int top, center;
    bool used;
  } cases[] = {
      {"on the screen", 3000, 5000, true},
      {"its border touching the right edge", 3000, 19200 - 1320 - kMessageSides, true},
      {"its border past the right edge", 3000, 19200 - 1320 - kMessageSides + 15, false},
      {"past the left edge", 3000, 1000, false},
      {"below the bottom", 15000, 9600, false},
      {"above the top", -200, 9600, false},
      {"the squeezed place of a window wider than the screen", 12120, 12360 + 9000, false},
  };
  for (const Case& c : cases) {
    Settings().SaveNumber(kAppName, "frmMSG", "Top", c.top);
    Settings().SaveNumber(kAppName, "frmMSG", "Center", c.center);
    MessageWindowState state;
    state.Load(19200, 15360);
    state.SetText("Twelve chars");
    const int left = c.used ? c.center - 1320 : 9600 - 1320;
    EXPECT_EQ(state.windowLeft(), left) << c.name;
    EXPECT_EQ(state.windowTop(), c.used ? c.top : 15360 * 3 / 4) << c.name;
    // Closed where it stood: saved only when that is on the screen.
    state.Unload(c.top, c.center - 1320);
    EXPECT_EQ(Settings().GetNumber(kAppName, "frmMSG", "Top", 0), c.top) << c.name;
    state.Unload(c.used ? c.top : state.windowTop(), left);
    EXPECT_EQ(Settings().GetNumber(kAppName, "frmMSG", "Top", 0), c.used ? c.top : 15360 * 3 / 4) << c.name;
    EXPECT_EQ(Settings().GetNumber(kAppName, "frmMSG", "Center", 0), left + 1320) << c.name;
  }
  // A window that does not fit below its default top is moved up until it does.
  Settings().SaveNumber(kAppName, "frmMSG", "Top", 0);
  Settings().SaveNumber(kAppName, "frmMSG", "Center", 0);
  std::string text;
  while (text.size() < 2000) text += "words ";
  MessageWindowState tall;
  tall.Load(19200, 15360);
  tall.SetText(text);
  EXPECT_GT(tall.windowHeight(), 15360 / 4);
  EXPECT_EQ(tall.windowTop(), 15360 - tall.windowHeight() - kMessageCaption);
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

TEST_F(MessageWindowTest, TheShippedMessagesThatAskForANumberTakeItWhole) {
  {
    ScopedCurrentDir cwd{ZODADA_RUN_DIR};
    LoadShippedTablesAndMessages(std::string(ZODADA_RUN_DIR) + "/");
  }
  LoadMessages("ALL");
  ASSERT_EQ(StatusFlag, kTrue);
  for (const char* id : {"GRPRM003", "ACHTM004"}) {
    ShowWaiting(id, [](frmKDRVMsg* w) { QTest::keyClicks(w, "12"); QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(AnswerText, "12") << id;
    EXPECT_EQ(AnswerKey, kKeyEnter) << id;
    // Enter alone takes the default answer, as in every message.
    ShowWaiting(id, [](frmKDRVMsg* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(AnswerText, "1") << id;
  }
  // A question of one key still answers with the first key.
  ShowWaiting("GRPRM004", [](frmKDRVMsg* w) { QTest::keyClick(w, Qt::Key_2); });
  EXPECT_EQ(AnswerText, "2");
}

TEST_F(MessageWindowTest, MousePickAndCloseBox) {
  // 8 pixels a cell; "Y" of "Go on? (Y/N)" lies after caret 8 of the text box (which begins at
  // 40 pixels, further right in a window widened for its caption).
  ShowWaiting("Go on? (Y/N)", [](frmKDRVMsg* w) {
    const int box = w->findChild<QWidget*>("KDRVMsg")->x();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(box + 64, 20));
    QTest::mouseMove(w, QPoint(box + 72, 20));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(box + 72, 20));
  });
  EXPECT_EQ(AnswerKey, 'Y');
  EXPECT_EQ(AnswerText, "Y");

  ShowWaiting("Go on? (Y/N)", [](frmKDRVMsg* w) { w->close(); });
  EXPECT_EQ(AnswerKey, kKeyEsc);
}

TEST_F(MessageWindowTest, AClickInTheMarginAfterPassingOverTheTextAnswersEnter) {
  ShowWaiting("Go on? (Y/N)", [](frmKDRVMsg* w) {
    QTest::mouseMove(w, QPoint(60, 20));
    QTest::mouseMove(w, QPoint(130, 20));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 20));
  });
  EXPECT_EQ(AnswerKey, kKeyEnter);
  EXPECT_FALSE(FormIsLoaded(9, 1));
}

TEST_F(MessageWindowTest, ATextWiderThanTheScreenWrapsAndAnOffScreenPlaceIsNotUsed) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  Settings().SaveNumber(kAppName, "frmMSG", "Top", screen.height() * 15 / 2);
  Settings().SaveNumber(kAppName, "frmMSG", "Center", screen.width() * 15);  // half off the right edge
  std::string text;
  while (static_cast<int>(text.size()) * 8 < 2 * screen.width()) text += "A long message. ";
  seam.ShowMessageWindow(text, false);
  auto* w = dynamic_cast<frmKDRVMsg*>(seam.messageWindow());
  ASSERT_NE(w, nullptr);
  EXPECT_LE(w->width(), screen.width() * 3 / 4);
  EXPECT_TRUE(screen.contains(w->geometry())) << w->x() << "," << w->y() << " " << w->width() << "x" << w->height();
  QWidget* box = w->findChild<QWidget*>("KDRVMsg");
  ASSERT_NE(box, nullptr);
  EXPECT_GE(box->height(), 25 + 2 * 16);  // three lines at least
  EXPECT_LE(box->x() + box->width(), w->width());
  std::string joined;
  for (const auto& l : w->state().lines()) joined += text.substr(static_cast<size_t>(l.start), static_cast<size_t>(l.length)) + " ";
  EXPECT_EQ(RTrim(joined), RTrim(text));
  // The window is dragged half off the screen and closed there: that place is not kept.
  const int savedTop = Settings().GetNumber(kAppName, "frmMSG", "Top", 0);
  w->setGeometry(QRect(QPoint(screen.width() - w->width() / 2, w->geometry().y()), w->size()));
  seam.CloseMessageWindow();
  QApplication::processEvents();
  EXPECT_EQ(Settings().GetNumber(kAppName, "frmMSG", "Top", 0), savedTop);
  EXPECT_EQ(Settings().GetNumber(kAppName, "frmMSG", "Center", 0), screen.width() * 15);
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
  // As wide as the text needs, or as the whole caption needs, the text in the middle.
  EXPECT_EQ(w->width(), std::max(17 * 8 + 80, CaptionWidth(w->windowTitle())));
  EXPECT_NEAR(box->x() + box->width() / 2, w->width() / 2, 1);
  EXPECT_EQ(w->geometry().y(), 200);
  EXPECT_NEAR(w->geometry().x(), 400 - w->width() / 2, 1);
  seam.CloseMessageWindow();
  QApplication::processEvents();
  EXPECT_EQ(seam.messageWindow(), nullptr);
  EXPECT_FALSE(FormIsLoaded(9, 1));
  EXPECT_EQ(Settings().GetNumber(kAppName, "frmMSG", "Top", 0), 3000);
  EXPECT_EQ(Settings().GetNumber(kAppName, "frmMSG", "Center", 0), 6000);
}

// A message over a window (a runner with its focus in a field) gives the keyboard back to that
// window when it closes, not to another window of the program such as the main window.
TEST_F(MessageWindowTest, AClosedMessageGivesTheKeyboardBack) {
  RunnerOverMainWindow windows;
  auto answer = [](frmKDRVMsg* w) { QTest::keyClick(w, Qt::Key_Return); };
  // A window manager may give the keyboard to a progress line as it comes up.
  auto progress = [&] {
    seam.ShowMessageWindow("Importing ...", false);
    seam.messageWindow()->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == seam.messageWindow(); }, 500));
  };
  struct Row {
    const char* name;
    std::function<void()> show;
  } rows[] = {
      {"a message answered with Enter", [&] { ShowWaiting("The import is done.", answer); }},
      {"a progress line that took the keyboard, then the message that waits",
       [&] {
         progress();
         ShowWaiting("The import is done.", answer);
       }},
      {"a progress line that took the keyboard, closed",
       [&] {
         progress();
         ShowMessage("");
       }},
      // An export: the file chooser, after which the window manager hands the keyboard to the
      // main window, then a progress line and the message that the file is written.
      {"a modal window, then the message that waits",
       [&] {
         RegisterModal("frmTEST.Modal", [&](const ModalRequest&) {
           QDialog chooser;
           QTimer::singleShot(0, &chooser, [&] { chooser.accept(); });
           chooser.exec();
           windows.mainWindow.activateWindow();
           windows.menuField->setFocus();
           EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &windows.mainWindow; }, 500));
           return ModalResult{};
         });
         seam.RunModal(ModalRequest{"frmTEST.Modal", {}});
         RegisterModal("frmTEST.Modal", nullptr);
         progress();
         ShowWaiting("The GEDCOM file is written.", answer);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(windows.GiveRunnerTheKeyboard());
    r.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows.RunnerHasKeyboard(); }, 500));
    EXPECT_EQ(QApplication::activeWindow(), &windows.runner);
    EXPECT_EQ(QApplication::focusWidget(), windows.field);
  }
}

// A text shorter than the caption: the window is as wide as its whole caption, the text in its
// middle, and it stands, and is saved, on the same centre as a wider window.
TEST_F(MessageWindowTest, AShortMessageShowsItsWholeCaption) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  int width = 0, boxMiddle = 0, middle = 0;
  ShowWaiting("Saved.", [&](frmKDRVMsg* w) {
    width = w->width();
    const QWidget* box = w->findChild<QWidget*>("KDRVMsg");
    boxMiddle = box->x() + box->width() / 2;
    middle = w->geometry().x() + w->width() / 2;
    QTest::keyClick(w, Qt::Key_Return);
  });
  EXPECT_GT(CaptionWidth("KDRVMSG -  Message"), 6 * 8 + 80) << "the case needs a caption wider than the text";
  EXPECT_GE(width, CaptionWidth("KDRVMSG -  Message"));
  EXPECT_NEAR(boxMiddle, width / 2, 1);
  EXPECT_NEAR(middle, screen.width() / 2, 1);
  EXPECT_NEAR(Settings().GetNumber(kAppName, "frmMSG", "Center", 0), screen.width() / 2 * 15, 15);
}

// Progress lines follow one another in the one window, which stays up between them: a window
// hidden and shown again at once is where a window manager reports a wrong place, which the
// window's unload would then save for every later message.
TEST_F(MessageWindowTest, ProgressLinesFollowInTheWindowThatStaysUp) {
  struct HideCounter : QObject {
    int hides = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Hide) ++hides;
      return false;
    }
  } counter;
  seam.ShowMessageWindow("Checking the names ...", false);
  QtMessageWindow* w = seam.messageWindow();
  ASSERT_NE(w, nullptr);
  w->installEventFilter(&counter);
  for (const char* line : {"Checking the spouses ...", "Checking the addresses ...", "Done"}) {
    seam.ShowMessageWindow(line, false);
    EXPECT_EQ(seam.messageWindow(), w) << line;
    EXPECT_TRUE(w->isVisible()) << line;
  }
  EXPECT_EQ(counter.hides, 0);
  const int top = w->geometry().y(), middle = w->geometry().x() + w->width() / 2;
  w->removeEventFilter(&counter);
  seam.CloseMessageWindow();
  QApplication::processEvents();
  EXPECT_EQ(Settings().GetNumber(kAppName, "frmMSG", "Top", 0), top * 15);
  EXPECT_NEAR(Settings().GetNumber(kAppName, "frmMSG", "Center", 0), middle * 15, 15);
}

}  // namespace
}  // namespace zodada::testing
