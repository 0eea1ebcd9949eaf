/*
 * Sets up a main window with a second window over it, and moves the keyboard focus to the second
 * one's lower field.
 */
#include "support/keyboard_windows.h"

#include <QApplication>
#include <QTest>

namespace zodada::testing {

RunnerOverMainWindow::RunnerOverMainWindow() {
  mainWindow.setObjectName("mnuKDRVMain");
  mainWindow.setGeometry(0, 0, 600, 400);
  menuField = new QLineEdit(&mainWindow);
  runner.setObjectName("frmKDRVUPgm");
  runner.setGeometry(100, 100, 300, 200);
  new QLineEdit(&runner);
  field = new QLineEdit(&runner);
  field->move(0, 40);
  mainWindow.show();
  runner.show();
}

bool RunnerOverMainWindow::RunnerHasKeyboard() const {
  return QApplication::activeWindow() == &runner && QApplication::focusWidget() == field;
}

bool RunnerOverMainWindow::GiveRunnerTheKeyboard() {
  if (!QTest::qWaitForWindowExposed(&runner)) return false;
  // Focus goes to the main window first, so the runner has to take it over.
  mainWindow.activateWindow();
  menuField->setFocus();
  runner.activateWindow();
  field->setFocus();
  // Activation arrives through the event loop, so this waits up to a second for it.
  return QTest::qWaitFor([this] { return RunnerHasKeyboard(); }, 1000);
}

}  // namespace zodada::testing
