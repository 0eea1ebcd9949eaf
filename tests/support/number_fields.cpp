/*
 * Sends a real click and real keystrokes to the field through QTest, then returns the text it ends
 * up with.
 */
#include "support/number_fields.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace zodada::testing {

std::string ClickAndType(QLineEdit* field, const char* typed) {
  QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width() - 4, field->height() / 2));
  // Events posted by the click are handled before the first key arrives.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  QTest::keyClicks(field, typed);
  return field->text().toStdString();
}

}  // namespace zodada::testing
