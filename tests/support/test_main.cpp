// The test program's main: an offscreen Qt application (forms are tested without a display),
// the user data folder pointed at a fresh temporary folder (no test ever touches the user's
// own) and the program's message window for the Qt side of the user seam, then every test;
// what a test leaves open is a failure of that test.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "core/message_window.h"
#include "core/user_data.h"
#include "support/reset_state.h"
#include "support/temp_dir.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  zodada::testing::TempDir dataHome;
  setenv(zodada::kDataDirVariable, dataHome.File("zodada").c_str(), 1);
  setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
  QApplication app(argc, argv);
  zodada::RegisterMessageWindow();
  testing::InitGoogleTest(&argc, argv);
  zodada::testing::LeftOpenHandler = [](const std::string& finding) { ADD_FAILURE() << "left behind: " << finding; };
  return RUN_ALL_TESTS();
}
