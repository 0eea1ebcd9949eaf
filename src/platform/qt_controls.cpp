/*
 * Builds controls placed in twips and helps fields take typed letters as capitals.
 */
#include "platform/qt_controls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt_ansi.h"
#include "platform/qt_screen.h"

namespace zodada {

QString ArrayName(const char* array, int index) { return QString("%1(%2)").arg(array).arg(index); }

QPushButton* TwipsButton(QWidget* parent, const QString& name, const char* caption, int left, int top, int width,
                         int height) {
  auto* button = new QPushButton(ToQString(caption), parent);
  button->setObjectName(name);
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // this one.
  button->setAutoDefault(false);
  PlaceTwips(*button, left, top, width, height);
  return button;
}

bool TypeUpperCase(QLineEdit& field, const QKeyEvent& key) {
  const QString text = key.text();
  // Shortcuts, capitals and digits return false and are left to the caller.
  if (text.size() != 1 || !text.at(0).isLower() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  field.insert(text.toUpper());
  return true;
}

}  // namespace zodada
