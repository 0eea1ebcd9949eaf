// The data prompt window driven as a user drives it, through the program's Qt seam: keys,
// clicks on prompt texts and frames, the close box, the OK buttons, the "<" picker and a header
// that is only shown.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "entry/data_prompt_window.h"
#include "core/data_prompts.h"
#include "core/message_display.h"
#include "core/message_window.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "platform/qt_screen.h"
#include "platform/qt_user_seam.h"
#include "platform/settings_store.h"
#include "platform/twips.h"
#include "support/reset_state.h"

namespace zodada {
namespace {

// Drives the real window while a prompt function is blocked in its modal wait. A test first queues
// its user actions with WhenShown, then calls the prompt, and afterwards checks the values handed
// back with AnswerKey and StatusFlag. Settings and clock are replaced by members of the fixture,
// so no stored setting or real date affects a result.
class DataPromptWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    InstallSettings(&settings);
    InstallUser(&seam);
    InstallClock(&clock);
    RegisterDataPromptWindow();
  }
  // The window goes first, while the services it may use are still installed. These are pointers
  // to members of this fixture, so they must be withdrawn before it is destroyed.
  void TearDown() override {
    frmKDRVMsgD::Unload();
    RegisterModal("frmKDRVList.SelectName", {});
    InstallClock(nullptr);
    InstallUser(nullptr);
    InstallSettings(nullptr);
    testing::ResetAllState();
  }
  // Runs `user` once the prompt's window is up (inside its modal wait).
  static void WhenShown(std::function<void(frmKDRVMsgD&)> user) {
    // A zero timer fires once an event loop runs, which is the prompt's own wait. The actions are
    // captured by value because WhenShown returns before they are used.
    QTimer::singleShot(0, [user] {
      frmKDRVMsgD* w = frmKDRVMsgD::Loaded();
      ASSERT_NE(w, nullptr);
      user(*w);
      // If the actions leave the window open, the prompt would wait forever. The failure is
      // recorded and the window hidden, so the test run goes on.
      if (frmKDRVMsgD::Loaded() && frmKDRVMsgD::Loaded()->isVisible()) {
        ADD_FAILURE() << "the prompt did not end";
        frmKDRVMsgD::Loaded()->hide();
      }
    });
  }
  // Looks a widget up by its Qt object name, index included, as in "Label(0)". A missing one is
  // reported by name.
  template <typename T>
  static T* Find(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static void Type(QWidget& w, const char* field, const char* text) {
    QLineEdit* e = Find<QLineEdit>(w, field);
    // The old text is selected so that typing replaces it. A field of five characters showing "
    // 0" is already full and would take no further digit.
    e->selectAll();
    QTest::keyClicks(e, text);
  }

  MemorySettingsStore settings;
  QtUserSeam seam;
  // With the year fixed at 2024, the year prompt's defaults can be checked as exact numbers.
  FixedClock clock{DateTime{2024, 5, 1, 10, 0, 0}};
};

TEST_F(DataPromptWindowTest, EnterAndEscEndTheBasePersonPrompt) {
  int16_t x = 0;
  WhenShown([](frmKDRVMsgD& w) {
    EXPECT_EQ(w.windowTitle(), "KDRVMSGD - Get Data");
    EXPECT_TRUE(FormIsLoaded(9, 2));
    QLineEdit* id = Find<QLineEdit>(w, "txtBRID");
    // The number is padded on the left to the field's five characters.
    EXPECT_EQ(id->text(), "    0");
    EXPECT_EQ(id->maxLength(), 5);
    EXPECT_TRUE(Find<QGroupBox>(w, "frameGetBRID")->isVisible());
    EXPECT_FALSE(Find<QGroupBox>(w, "FrameGetRANGE")->isVisible());
    Type(w, "txtBRID", "32001");
    QTest::keyClick(id, Qt::Key_Return);
  });
  GetBRID(x);
  EXPECT_EQ(x, 32001);
  EXPECT_EQ(AnswerKey, 13);
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(frmKDRVMsgD::Loaded(), nullptr);  // unloaded at the end of the prompt
  EXPECT_FALSE(FormIsLoaded(9, 2));

  WhenShown([](frmKDRVMsgD& w) {
    // The second prompt starts from the number that the first one handed back through x.
    EXPECT_EQ(Find<QLineEdit>(w, "txtBRID")->text(), "32001");
    Type(w, "txtBRID", "12");
    QTest::keyClick(Find<QLineEdit>(w, "txtBRID"), Qt::Key_Escape);
  });
  GetBRID(x);
  EXPECT_EQ(x, 12);  // handed back; the caller tests the number
  EXPECT_EQ(AnswerKey, 27);
  EXPECT_EQ(StatusFlag, 0);
}

TEST_F(DataPromptWindowTest, ClicksOnPromptTextsAndFrames) {
  int16_t x = 0;
  // Pressing the frame with the value 0 does nothing; with a number it ends the prompt.
  WhenShown([](frmKDRVMsgD& w) {
    QGroupBox* frame = Find<QGroupBox>(w, "frameGetBRID");
    // The point (2, 2) lies at the frame's corner, clear of the fields inside, so the frame itself
    // gets the click.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(w.isVisible());
    Type(w, "txtBRID", "7");
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(2, 2));
  });
  GetBRID(x);
  EXPECT_EQ(x, 7);
  // The frame ends the prompt with the Esc key code, yet the typed 7 is still handed back.
  EXPECT_EQ(AnswerKey, 27);

  WhenShown([](frmKDRVMsgD& w) { QTest::mouseClick(Find<QLabel>(w, "Label(0)"), Qt::LeftButton); });
  GetBRID(x);
  EXPECT_EQ(AnswerKey, 13);

  int16_t byr = 0, eyr = 0;
  WhenShown([](frmKDRVMsgD& w) {
    // Years passed in as 0 are filled from the clock: 2024 and, 200 years earlier, 1824.
    EXPECT_EQ(Find<QLineEdit>(w, "txtYEAR1")->text(), "1824");
    EXPECT_EQ(Find<QLineEdit>(w, "txtYEAR2")->text(), "2024");
    QTest::mouseClick(Find<QLabel>(w, "Label(2)"), Qt::LeftButton);  // the "-": nothing
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(Find<QLabel>(w, "Label(1)"), Qt::LeftButton);
  });
  GetTLYears(byr, eyr);
  EXPECT_EQ(byr, 1824);
  EXPECT_EQ(eyr, 2024);
  EXPECT_EQ(AnswerKey, 13);
  // This prompt leaves StatusFlag at 0 even when it ends with 13, unlike the base person prompt,
  // which sets -1 on Enter. A caller cannot read the flag alike for every prompt.
  EXPECT_EQ(StatusFlag, 0);

  std::string first = "1900", count = "10";
  WhenShown([](frmKDRVMsgD& w) {
    // The alignment also holds a vertical part, so only the horizontal bit is compared.
    EXPECT_EQ(Find<QLineEdit>(w, "txtDECADE(0)")->alignment() & Qt::AlignRight, Qt::AlignRight);
    QTest::mouseDClick(Find<QGroupBox>(w, "frameGetDECADE"), Qt::LeftButton, {}, QPoint(2, 2));
  });
  GetDECADES(first, count);
  EXPECT_EQ(AnswerKey, 27);
  // The double click gives the Esc key code together with a StatusFlag of -1, and both texts come
  // back as passed in.
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(first, "1900");
  EXPECT_EQ(count, "10");
}

TEST_F(DataPromptWindowTest, TheSetupNameIsTypedInUpperCase) {
  std::string name;
  WhenShown([](frmKDRVMsgD& w) {
    QLineEdit* field = Find<QLineEdit>(w, "txtSETUP");
    EXPECT_EQ(field->maxLength(), 15);
    QTest::keyClicks(field, "home ab");
    EXPECT_EQ(field->text(), "HOME AB");
    QTest::mouseClick(Find<QLabel>(w, "Label(3)"), Qt::LeftButton);
  });
  GetSETUP(name);
  EXPECT_EQ(name, "HOME AB");
  EXPECT_EQ(AnswerKey, 13);

  // The close box ends the prompt as Esc does.
  WhenShown([](frmKDRVMsgD& w) {
    QTest::keyClicks(Find<QLineEdit>(w, "txtSETUP"), "x");
    w.close();
  });
  GetSETUP(name);
  EXPECT_EQ(AnswerKey, 27);
  EXPECT_EQ(StatusFlag, 0);
  // Closing the window still hands back what was typed. The result is "X" alone, so nothing of the
  // earlier "HOME AB" stayed in the field.
  EXPECT_EQ(name, "X");
}

// A click into a number field selects the number already there, whether the click gives the
// field the focus or it had it already, so that what is typed replaces it.
TEST_F(DataPromptWindowTest, AClickIntoANumberSelectsIt) {
  struct Case {
    const char* field;
    // Each function takes its number by value and lets the prompt change that copy, so every round
    // starts again from 1776.
    std::function<int(int16_t)> ask;  // shows the prompt with the number, gives back the field's
  } cases[] = {
      {"txtBRID",
       [](int16_t n) {
         GetBRID(n);
         return n;
       }},
      {"txtID1",
       [](int16_t n) {
         int16_t other = 9;
         GetIDRange(n, other);
         return n;
       }},
      {"txtID2",
       [](int16_t n) {
         int16_t other = 9;
         GetIDRange(other, n);
         return n;
       }},
      {"txtYEAR1",
       [](int16_t n) {
         int16_t other = 1999;
         GetTLYears(n, other);
         return n;
       }},
  };
  for (const Case& c : cases) {
    for (const int clicks : {1, 2}) {
      SCOPED_TRACE(std::string(c.field) + (clicks == 1 ? ", one click" : ", a click into the focused field"));
      WhenShown([&](frmKDRVMsgD& w) {
        QLineEdit* e = Find<QLineEdit>(w, c.field);
        // The click lands near the right edge, past the digits, where a plain click would only set
        // the cursor and the typed 1 would not replace 1776.
        const QPoint end(e->width() - 4, e->height() / 2);
        for (int i = 0; i < clicks; ++i) {
          QTest::mouseClick(e, Qt::LeftButton, {}, end);
          // Pending events are handled after each click, so the second one meets a field that
          // already has the focus, and typing starts only when the selection is settled.
          QApplication::processEvents();
        }
        EXPECT_TRUE(e->hasFocus());
        QTest::keyClicks(e, "1");
        QTest::keyClick(e, Qt::Key_Return);
      });
      EXPECT_EQ(c.ask(1776), 1);
    }
  }
}

TEST_F(DataPromptWindowTest, TheRangeTakesFiveDigitsAndTheBackgroundDoubleClickIsOk) {
  int16_t a = 100, b = 200;
  WhenShown([](frmKDRVMsgD& w) {
    EXPECT_EQ(Find<QLineEdit>(w, "txtID1")->maxLength(), 5);
    Type(w, "txtID1", "12345");
    // 32767 is the largest number an int16_t holds, and it must come back unchanged.
    Type(w, "txtID2", "32767");
    // Two pixels in from the lower right corner, the double click is meant for the window's
    // background, not a frame or field.
    QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(w.width() - 2, w.height() - 2));
  });
  GetIDRange(a, b);
  EXPECT_EQ(a, 12345);
  EXPECT_EQ(b, 32767);
  EXPECT_EQ(StatusFlag, -1);
}

TEST_F(DataPromptWindowTest, ThePickerFillsTheBasePerson) {
  // Stands in for the list of names. It returns at once with key 13 and person 42, and that alone
  // fills the field and ends the prompt without another key.
  RegisterModal("frmKDRVList.SelectName", [](const ModalRequest& r) {
    EXPECT_EQ(r.args, std::vector<std::string>{"0"});  // no person preselected
    ModalResult picked;
    picked.key = 13;
    picked.values = {"42"};
    return picked;
  });
  int16_t x = 0;
  WhenShown([](frmKDRVMsgD& w) { QTest::mouseClick(Find<QPushButton>(w, "cmdLIST"), Qt::LeftButton); });
  GetBRID(x);
  EXPECT_EQ(x, 42);
  EXPECT_EQ(AnswerKey, 13);

  // A cancelled list leaves the prompt up.
  RegisterModal("frmKDRVList.SelectName", [](const ModalRequest&) { return ModalResult{}; });
  WhenShown([](frmKDRVMsgD& w) {
    QTest::mouseClick(Find<QPushButton>(w, "cmdLIST"), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  GetBRID(x);
  EXPECT_EQ(AnswerKey, 27);
}

TEST_F(DataPromptWindowTest, HeadersAskWithOkAndShowWithoutWaiting) {
  // Element 0 has no field: GCHText(0) edits element 1, and GCHText(7) shows element 8, "c2".
  std::vector<std::string> lines = {"", "Me", "1 Road", "Town", "555", "src", "dst", "c1", "c2"};
  WhenShown([](frmKDRVMsgD& w) {
    EXPECT_EQ(Find<QGroupBox>(w, "GEDCOMHeader")->title(), "GEDCOM Header");
    EXPECT_EQ(Find<QLabel>(w, "GCHLbl(3)")->text(), "Source:");
    EXPECT_EQ(Find<QLineEdit>(w, "GCHText(7)")->text(), "c2");
    Type(w, "GCHText(0)", "You");
    QTest::mouseClick(Find<QPushButton>(w, "cmdOK(0)"), Qt::LeftButton);
  });
  GetGCHdrInfo(lines, "GET");
  EXPECT_EQ(lines[1], "You");
  EXPECT_EQ(lines[8], "c2");
  EXPECT_EQ(AnswerKey, 13);

  std::vector<std::string> tafel(11, "t");
  // With "SHOW" the call returns at once and the window stays up, so no actions are queued and the
  // checks follow directly. It stays loaded until UnloadDataPrompt or its close box.
  GetTTHdrInfo(tafel, "SHOW");
  frmKDRVMsgD* w = frmKDRVMsgD::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(Find<QLabel>(*w, "TTHdrLbl(6)")->text(), "Remarks:");
  EXPECT_EQ(Find<QLineEdit>(*w, "TTHdrTxt(9)")->text(), "t");
  EXPECT_TRUE(Find<QPushButton>(*w, "cmdOK(1)")->isDefault());
  EXPECT_TRUE(FormIsLoaded(9, 2));
  UnloadDataPrompt();
  EXPECT_EQ(frmKDRVMsgD::Loaded(), nullptr);
  EXPECT_FALSE(FormIsLoaded(9, 2));

  // The close box of a header only shown unloads it.
  GetGCHdrInfo(lines, "SHOW");
  ASSERT_NE(frmKDRVMsgD::Loaded(), nullptr);
  frmKDRVMsgD::Loaded()->close();
  EXPECT_EQ(frmKDRVMsgD::Loaded(), nullptr);
  EXPECT_FALSE(FormIsLoaded(9, 2));
  // Carries out deletions that Qt has put off, so that they happen within this test and not during
  // a later one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A tall header stays whole on the screen, and a question asked while a header is shown (the
// GEDCOM import's "Import this GEDCOM file?") stands clear of it.
TEST_F(DataPromptWindowTest, HeadersStayOnTheScreenAndAQuestionLeavesThemInView) {
  // The question below needs the real message window, which the fixture does not register.
  RegisterMessageWindow();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  std::vector<std::string> tafel(11, "t");
  GetTTHdrInfo(tafel, "SHOW");
  frmKDRVMsgD* w = frmKDRVMsgD::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(screen.contains(w->frameGeometry())) << "the Tiny Tafel header runs off the screen";
  UnloadDataPrompt();

  std::vector<std::string> lines(9, "h");
  GetGCHdrInfo(lines, "SHOW");
  w = frmKDRVMsgD::Loaded();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(screen.contains(w->frameGeometry()));
  bool asked = false;
  // The timer runs inside the question's own wait, while the header is still on the screen.
  QTimer::singleShot(0, [&] {
    for (QWidget* m : QApplication::topLevelWidgets()) {
      if (m->objectName() != "frmKDRVMsg" || !m->isVisible()) continue;
      // Without this flag the test would pass even if no question window were found, since the
      // checks in the loop would never run.
      asked = true;
      EXPECT_FALSE(m->frameGeometry().intersects(w->frameGeometry()))
          << "the question covers the header it asks about";
      // The Y answers the question and lets ShowMessage return.
      QTest::keyClick(m, Qt::Key_Y);
    }
  });
  ShowMessage("Import this GEDCOM file? (Y/N)");
  EXPECT_TRUE(asked);
  UnloadDataPrompt();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DataPromptWindowTest, TheWindowIsSizedToItsFrameAndCentred) {
  int16_t x = 0;
  WhenShown([](frmKDRVMsgD& w) {
    QGroupBox* frame = Find<QGroupBox>(w, "frameGetBRID");
    EXPECT_EQ(frame->y(), 0);
    // The width is worked out in twips: 5150 + 100 is 5250, which at 15 twips to the pixel makes
    // 350 pixels.
    EXPECT_EQ(w.width(), TwipsToPixels(5150 + 100));
    const int centre = LeftTwips(w) + WidthTwips(w) / 2;
    EXPECT_NEAR(centre, ScreenWidthTwips() / 2, 45);  // within three pixels
    // The top edge belongs three quarters of the way down the screen, within one pixel.
    EXPECT_NEAR(TopTwips(w), ScreenHeightTwips() * 3 / 4, 15);
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  GetBRID(x);
  // The prompt also stores its position. The default here is 0, so any other value shows that an
  // entry was written.
  EXPECT_NE(settings.GetNumber(kAppName, "frmMSGD", "Center", 0), 0);
}

}  // namespace
}  // namespace zodada
