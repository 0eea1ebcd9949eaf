#include "platform/qt_screen.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QUrl>
#include <QWidget>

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
