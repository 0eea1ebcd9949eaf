// The key poll of long loops on the Qt side of the user seam: the keys pressed since the last
// poll, Esc before any other key, keys without a character ignored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "platform/qt_user_seam.h"

namespace zodada {
namespace {

TEST(QtUserSeamKeyPoll, TellsEscFromOtherKeys) {
  QtUserSeam seam;
  QWidget window;
  window.show();
  struct Row {
    const char* name;
    std::vector<std::pair<int, QString>> keys;
    int key;
  } rows[] = {
      {"nothing pressed", {}, 0},
      {"a letter", {{Qt::Key_X, "x"}}, 'x'},
      {"the first of two", {{Qt::Key_B, "b"}, {Qt::Key_C, "c"}}, 'b'},
      {"Esc after a letter", {{Qt::Key_X, "x"}, {Qt::Key_Escape, "\x1b"}}, 27},
      {"a key without a character", {{Qt::Key_Shift, ""}}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));  // the poll looks every 100 ms
    for (const auto& [key, text] : r.keys)
      QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    EXPECT_EQ(seam.KeyPressed(), r.key);
  }
  // The Esc poll sees Esc only; other keys are taken and dropped.
  for (const auto& [key, text, esc] : {std::tuple<int, QString, bool>{Qt::Key_X, "x", false},
                                       std::tuple<int, QString, bool>{Qt::Key_Escape, "\x1b", true}}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    EXPECT_EQ(seam.EscPressed(), esc);
  }
  EXPECT_EQ(seam.KeyPressed(), 0) << "within 100 ms of the last poll nothing is taken";
}

}  // namespace
}  // namespace zodada
