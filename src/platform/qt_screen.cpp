#include "platform/qt_screen.h"

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include "platform/qt_ansi.h"
#include "platform/settings_store.h"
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

namespace {

QMargins MarginsOf(const QWidget& window) {
  const QRect frame = window.frameGeometry(), client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// The frame around a window's client area: its own once the window manager has framed it, else
// that of another framed window, else a title bar of the style's height within a thin border.
QMargins FrameMargins(const QWidget& window) {
  if (!MarginsOf(window).isNull()) return MarginsOf(window);
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !MarginsOf(*w).isNull()) return MarginsOf(*w);
  constexpr int kBorder = 4;
  return {kBorder, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + kBorder, kBorder, kBorder};
}

}  // namespace

void PlaceWindow(QWidget& window, int x, int y) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect free = screen->availableGeometry();
    const QMargins m = FrameMargins(window);
    // Right and bottom edges first, so that a window larger than the screen keeps its title bar
    // and its left edge on it.
    x = std::max(std::min(x, free.right() + 1 - m.right() - window.width()), free.left() + m.left());
    y = std::max(std::min(y, free.bottom() + 1 - m.bottom() - window.height()), free.top() + m.top());
  }
  window.setGeometry(QRect(QPoint(x, y), window.size()));
}

void ShowInFront(QWidget& window) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != &window && !window.isModal()) {
    // A window that belongs to the modal one is not blocked by it, and the window manager keeps
    // it above it.
    window.winId();
    if (window.windowHandle() != nullptr) window.windowHandle()->setTransientParent(modal->windowHandle());
  }
  window.show();
  window.raise();
  window.activateWindow();
}

QWidget* WindowInFront() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return TopLevelWindow("mnuKDRVMain");
}

void PlaceTwips(QWidget& widget, int left, int top, int width, int height) {
  if (widget.isWindow()) {
    widget.resize(TwipsToPixels(width), TwipsToPixels(height));
    PlaceWindow(widget, TwipsToPixels(left), TwipsToPixels(top));
  } else {
    widget.setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                       TwipsToPixels(height));
  }
}

void MoveTwips(QWidget& widget, int left, int top) {
  if (widget.isWindow()) PlaceWindow(widget, TwipsToPixels(left), TwipsToPixels(top));
  else widget.move(TwipsToPixels(left), TwipsToPixels(top));
}

int LeftTwips(const QWidget& widget) { return PixelsToTwips(widget.geometry().x()); }
int TopTwips(const QWidget& widget) { return PixelsToTwips(widget.geometry().y()); }
int WidthTwips(const QWidget& widget) {
  return PixelsToTwips(widget.isWindow() ? widget.frameGeometry().width() : widget.width());
}
int HeightTwips(const QWidget& widget) {
  return PixelsToTwips(widget.isWindow() ? widget.frameGeometry().height() : widget.height());
}

void Beep() { QApplication::beep(); }

namespace {

std::string& ShellOpener() {
  static std::string opener = "xdg-open";
  return opener;
}

}  // namespace

void SetShellOpener(const std::string& program) { ShellOpener() = program; }

void ShellOpen(const std::string& target, const std::function<void()>& failed) {
  const QString text = ToQString(target);
  QUrl url(text);
  if (url.scheme().size() < 2)  // a path (no scheme, or a single letter before ":")
    url = QUrl::fromLocalFile(QFileInfo(QDir::current(), text).absoluteFilePath());
  // The opener is watched until it ends; it is not owned by the application, so that a
  // browser it keeps in the foreground is not ended when the program ends.
  auto* opener = new QProcess();
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  auto fail = [opener, failed] {
    if (failed) failed();
    opener->deleteLater();
  };
  QObject::connect(opener, &QProcess::finished, opener, [opener, fail](int code, QProcess::ExitStatus status) {
    if (code != 0 || status != QProcess::NormalExit) fail();
    else opener->deleteLater();
  });
  QObject::connect(opener, &QProcess::errorOccurred, opener, [fail](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) fail();
  });
  opener->start(ToQString(ShellOpener()), {url.isLocalFile() ? url.toLocalFile() : url.toString()});
}

}  // namespace zodada

namespace zodada {

QWidget* TopLevelWindow(const char* objectName) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == objectName) return w;
  return nullptr;
}

void PlaceBelowMainWindow(QWidget& window, const char* section, int belowMain) {
  int top = 1440, left = 1440;
  if (Settings().GetNumber(kAppName, section, "TOP", 0) == 0) {
    QWidget* main = TopLevelWindow("mnuKDRVMain");
    const int mainTop = main != nullptr ? TopTwips(*main) : 0, mainLeft = main != nullptr ? LeftTwips(*main) : 0;
    const int mainWidth = main != nullptr ? WidthTwips(*main) : 0;
    top = mainTop + belowMain;
    left = mainLeft + (mainWidth - WidthTwips(window)) / 2;
    if (left < 0) left = 1;
  }
  MoveTwips(window, Settings().GetNumber(kAppName, section, "Left", left), Settings().GetNumber(kAppName, section, "Top", top));
}

void SaveWindowPlace(const QWidget& window, const std::string& section) {
  Settings().SaveNumber(kAppName, section, "Top", TopTwips(window));
  Settings().SaveNumber(kAppName, section, "Left", LeftTwips(window));
}

}  // namespace zodada
