#include "entry/named_window.h"

#include <QApplication>
#include <QWidget>

namespace zodada {

QWidget* NamedWindow(const char* name) {
  // A window closed a moment ago may still wait for its deletion, hidden: a shown one wins.
  QWidget* hidden = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() != name) continue;
    if (w->isVisible()) return w;
    hidden = w;
  }
  return hidden;
}

void EnableNamedWindow(const char* name, bool enabled, bool focus) {
  QWidget* w = NamedWindow(name);
  if (w == nullptr) return;
  w->setEnabled(enabled);
  if (enabled && focus) {
    w->raise();
    w->activateWindow();
  }
}

}  // namespace zodada
