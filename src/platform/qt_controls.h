// Helpers the windows build their controls with: the object name of one element of a control
// array, and a push button placed in twips.
#pragma once
#include <QString>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zodada {

// "name(index)": the object name of element `index` of the control array `array`.
QString ArrayName(const char* array, int index);

// A push button with the object name `name` and the Windows-1252 text `caption`, placed at
// `left`, `top` twips and sized `width` by `height` twips; it never becomes the default button.
QPushButton* TwipsButton(QWidget* parent, const QString& name, const char* caption, int left, int top, int width,
                         int height = 375);

// A letter typed into a box whose letters are upper case: it goes into `field` upper-cased.
// True when the key was taken.
bool TypeUpperCase(QLineEdit& field, const QKeyEvent& key);

}  // namespace zodada
