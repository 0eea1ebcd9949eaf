// Two windows for the tests of where the keyboard goes when a window over them closes: the main
// window, and a runner over it with the focus in its second field.
#pragma once
#include <QLineEdit>
#include <QWidget>

namespace zodada::testing {

struct RunnerOverMainWindow {
  RunnerOverMainWindow();
  // The runner is active with the keyboard in `field`.
  bool RunnerHasKeyboard() const;
  // Once both are shown, the main window has the keyboard, then the runner's field takes it;
  // true once it has it.
  bool GiveRunnerTheKeyboard();

  QWidget mainWindow;
  QLineEdit* menuField;
  QWidget runner;
  QLineEdit* field;
};

}  // namespace zodada::testing
