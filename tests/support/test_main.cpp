// The test program's main: an offscreen Qt application (forms are tested without a display),
// with the program's message window for the Qt side of the user seam, then every test.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "core/message_window.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  zodada::RegisterMessageWindow();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
