#include "platform/qt_captions.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>

namespace zodada {

namespace {

// Fits each window that is shown or captioned anew.
class CaptionWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::WindowTitleChange) && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow() && (type == QEvent::Show || widget->isVisible())) FitWidthToCaption(*widget);
    }
    return false;
  }
};

}  // namespace

int CaptionWidth(const QString& caption) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  const QFontMetrics metrics(font);
  // The window's icon and close button, with a margin at either end and between them.
  return metrics.horizontalAdvance(caption.trimmed()) + 4 * metrics.height();
}

void FitWidthToCaption(QWidget& window) {
  // Only windows with a title bar: not menus, lists that drop down or tooltips.
  const Qt::WindowType type = window.windowType();
  if ((type != Qt::Window && type != Qt::Dialog) || window.windowTitle().trimmed().isEmpty()) return;
  const int needed = CaptionWidth(window.windowTitle());
  if (window.width() >= needed) return;
  if (window.maximumWidth() < needed) {
    if (window.minimumWidth() == window.maximumWidth()) window.setFixedWidth(needed);
    else window.setMaximumWidth(needed);
  }
  window.setMinimumWidth(needed);
  window.resize(needed, window.height());
}

void KeepCaptionsWhole(bool keep) {
  static CaptionWatcher* watcher = nullptr;
  if (keep && watcher == nullptr) {
    watcher = new CaptionWatcher(qApp);
    qApp->installEventFilter(watcher);
  } else if (!keep && watcher != nullptr) {
    delete watcher;
    watcher = nullptr;
  }
}

}  // namespace zodada
