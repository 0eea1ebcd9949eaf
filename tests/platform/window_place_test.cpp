// Where a window opens: the place it was closed at, the same place however often it opens and
// whether it is placed before or after it is shown, and always wholly on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <string>

#include "platform/qt_screen.h"
#include "platform/settings_store.h"
#include "platform/twips.h"

namespace zodada {
namespace {

constexpr const char* kSection = "frmTEST";

class WindowPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallSettings(&settings); }
  void TearDown() override { InstallSettings(nullptr); }

  // Opens the window as the forms do (placed from its settings section, shown) and closes it,
  // saving its place; returns where its client area stood.
  QPoint OpenAndClose(bool placedBeforeShown) {
    QDialog window;
    window.resize(300, 200);
    if (placedBeforeShown) PlaceBelowMainWindow(window, kSection, 0);
    window.show();
    if (!placedBeforeShown) PlaceBelowMainWindow(window, kSection, 0);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint at = window.geometry().topLeft();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(free.contains(window.frameGeometry()))
        << "frame at " << window.frameGeometry().x() << "," << window.frameGeometry().y();
    SaveWindowPlace(window, kSection);
    window.close();
    return at;
  }
  void Save(int left, int top) {
    settings.SaveNumber(kAppName, kSection, "Top", top);
    settings.SaveNumber(kAppName, kSection, "Left", left);
  }

  MemorySettingsStore settings;
};

TEST_F(WindowPlaceTest, AWindowOpenedTenTimesStandsWhereItStood) {
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "placed before it is shown" : "placed once shown");
    Save(3000, 2400);
    const QPoint first = OpenAndClose(before);
    // The place saved is the place it is put at: its client area's corner.
    EXPECT_EQ(first, QPoint(TwipsToPixels(3000), TwipsToPixels(2400)));
    EXPECT_EQ(settings.GetNumber(kAppName, kSection, "Top", 0), 2400);
    EXPECT_EQ(settings.GetNumber(kAppName, kSection, "Left", 0), 3000);
    for (int i = 2; i <= 10; ++i) EXPECT_EQ(OpenAndClose(before), first) << "opening " << i;
  }
}

TEST_F(WindowPlaceTest, APlaceOffTheScreenIsBroughtBackOntoIt) {
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  const int right = PixelsToTwips(free.right()), bottom = PixelsToTwips(free.bottom());
  struct Case {
    const char* name;
    int left, top;
  } cases[] = {
      {"title bar above the screen", 3000, -300},
      {"at the very top", 3000, 0},
      {"left of the screen", -2000, 2400},
      {"past the right edge", right - 1000, 2400},
      {"past the bottom", 3000, bottom - 500},
      {"far off at both corners", -99999, 99999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool before : {true, false}) {
      Save(c.left, c.top);
      OpenAndClose(before);  // checks that the whole frame is on the screen
      // What is saved then opens at the same place.
      const int top = settings.GetNumber(kAppName, kSection, "Top", 0);
      const int left = settings.GetNumber(kAppName, kSection, "Left", 0);
      EXPECT_EQ(OpenAndClose(before), QPoint(TwipsToPixels(left), TwipsToPixels(top)));
    }
  }
}

}  // namespace
}  // namespace zodada
