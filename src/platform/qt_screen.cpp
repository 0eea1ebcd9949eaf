#include "platform/qt_screen.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include "platform/qt_ansi.h"
#include "platform/twips.h"

namespace zodada {

int ScreenWidthTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? PixelsToTwips(screen->geometry().width()) : 0;
}

int ScreenHeightTwips() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? PixelsToTwips(screen->geometry().height()) : 0;
}

void PlaceTwips(QWidget& widget, int left, int top, int width, int height) {
  if (widget.isWindow()) {
    widget.resize(TwipsToPixels(width), TwipsToPixels(height));
    widget.move(TwipsToPixels(left), TwipsToPixels(top));
  } else {
    widget.setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                       TwipsToPixels(height));
  }
}

void MoveTwips(QWidget& widget, int left, int top) {
  widget.move(TwipsToPixels(left), TwipsToPixels(top));
}

int LeftTwips(const QWidget& widget) { return PixelsToTwips(widget.pos().x()); }
int TopTwips(const QWidget& widget) { return PixelsToTwips(widget.pos().y()); }
int WidthTwips(const QWidget& widget) {
  return PixelsToTwips(widget.isWindow() ? widget.frameGeometry().width() : widget.width());
}
int HeightTwips(const QWidget& widget) {
  return PixelsToTwips(widget.isWindow() ? widget.frameGeometry().height() : widget.height());
}

void Beep() { QApplication::beep(); }

void ShellOpen(const std::string& target) {
  const QString text = ToQString(target);
  QUrl url(text);
  if (url.scheme().size() < 2)  // a path (no scheme, or a single letter before ":")
    url = QUrl::fromLocalFile(QFileInfo(QDir::current(), text).absoluteFilePath());
  QDesktopServices::openUrl(url);
}

}  // namespace zodada
