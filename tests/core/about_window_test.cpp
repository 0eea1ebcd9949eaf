// The About window: placed centred over the main window a little below its top, closed by a
// click on it or by switching to another window.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "core/about_window.h"
#include "platform/qt_screen.h"
#include "platform/twips.h"

namespace zodada {
namespace {

class AboutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mainWindow.setGeometry(300, 200, 800, 600);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
  }
  // A deferred delete waits for the event loop, which does not run here, so it is delivered by
  // hand. The QPointer turns null only once the window is really destroyed, not merely hidden.
  static bool Gone(const QPointer<frmZODADAFO>& about) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return about.isNull();
  }
  QWidget mainWindow;
};

// Two owner positions show that the place is worked out from the owner at each Load. The 5175
// twips are the window's own width: 345 pixels at 15 twips each.
TEST_F(AboutWindowTest, OpensCentredOverItsOwnerWithItsTexts) {
  for (QPoint where : {QPoint(100, 200), QPoint(40, 300)}) {
    mainWindow.move(where);
    QPointer<frmZODADAFO> about = frmZODADAFO::Load(&mainWindow);
    ASSERT_TRUE(about);
    const int top = TopTwips(mainWindow) + 1075;
    const int left = LeftTwips(mainWindow) + (WidthTwips(mainWindow) - 5175) / 2;
    EXPECT_EQ(about->geometry().topLeft(), QPoint(TwipsToPixels(left), TwipsToPixels(top)));
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), "ZODADAFO - About the Kadrevo Kinship Works");
    EXPECT_EQ(about->findChild<QLabel*>("Label1")->text(), "Kadrevo Kinship Works");
    EXPECT_EQ(about->findChild<QLabel*>("Label2")->text(), "for Windows");
    EXPECT_EQ(about->size(), QSize(345, 183));
    about->close();
    EXPECT_TRUE(Gone(about));
  }
}

TEST_F(AboutWindowTest, AClickOnTheFrameOrALabelClosesIt) {
  for (const char* target : {"Frame1", "Label3"}) {
    QPointer<frmZODADAFO> about = frmZODADAFO::Load(&mainWindow);
    QWidget* widget = about->findChild<QWidget*>(target);
    ASSERT_NE(widget, nullptr);
    // The click is sent to Frame1 at the point over the target's centre, so a label counts as part
    // of the frame's surface. mapTo needs the target to lie inside Frame1.
    const QPoint inFrame = widget->mapTo(about->Frame1, widget->rect().center());
    QTest::mouseClick(about->Frame1, Qt::LeftButton, {}, inFrame);
    EXPECT_TRUE(Gone(about)) << target;
  }
}

TEST_F(AboutWindowTest, SwitchingToAnotherWindowClosesIt) {
  QPointer<frmZODADAFO> about = frmZODADAFO::Load(&mainWindow);
  // The window must be active first, or activating the other one would take nothing away from it
  // and the test would prove nothing.
  QApplication::setActiveWindow(about);
  ASSERT_TRUE(about->isActiveWindow());
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  EXPECT_TRUE(Gone(about));
}

}  // namespace
}  // namespace zodada
