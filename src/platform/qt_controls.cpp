#include "platform/qt_controls.h"

#include <QPushButton>

#include "platform/qt_ansi.h"
#include "platform/qt_screen.h"

namespace zodada {

QString ArrayName(const char* array, int index) { return QString("%1(%2)").arg(array).arg(index); }

QPushButton* TwipsButton(QWidget* parent, const QString& name, const char* caption, int left, int top, int width,
                         int height) {
  auto* button = new QPushButton(ToQString(caption), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  PlaceTwips(*button, left, top, width, height);
  return button;
}

}  // namespace zodada
