#include "platform/qt_user_seam.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <QMessageBox>
#include <iostream>
#include <map>

#include "platform/qt_ansi.h"
#include "platform/qt_screen.h"

namespace zodada {

namespace {

std::map<std::string, ModalHandler>& Registry() {
  static std::map<std::string, ModalHandler> handlers;
  return handlers;
}

MessageWindowMaker& Maker() {
  static MessageWindowMaker maker;
  return maker;
}

constexpr const char* kProgramTitle = "ZODADA";

QWidgetList ShownWindows() {
  QWidgetList shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) shown.append(w);
  return shown;
}

}  // namespace

void SetMessageWindowMaker(MessageWindowMaker maker) { Maker() = std::move(maker); }

void RegisterModal(const std::string& window, ModalHandler handler) {
  if (handler) Registry()[window] = std::move(handler);
  else Registry().erase(window);
}

bool ModalIsRegistered(const std::string& window) { return Registry().count(window) != 0; }

QtUserSeam::~QtUserSeam() {
  if (window_) delete window_.data();
}

void QtUserSeam::ShowMessageWindow(const std::string& text, bool waits) {
  if (!Maker()) {
    std::cerr << text << '\n';
    if (waits) {
      AnswerKey = kKeyEsc;
      AnswerText = std::string(1, static_cast<char>(kKeyEsc));
    }
    return;
  }
  before_.Remember();
  if (waits) {
    if (window_) delete window_.data();
    window_ = Maker()();
    window_->SetMessageText(text);
    window_->setModal(true);
    window_->exec();  // deletes the window when it closes
    before_.GiveBack();
    return;
  }
  // A progress line already up takes the next one where it stands: hiding and showing it again
  // at once leaves a window manager reporting a wrong place for it, which its unload would save
  // as the place of every later message.
  if (!window_) window_ = Maker()();
  window_->SetMessageText(text);
  window_->setModal(false);
  window_->show();
  window_->raise();
  // Paint the progress line now; the user's keys wait until the operation ends.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUserSeam::CloseMessageWindow() {
  if (!window_) return;
  // A progress line may have taken the keyboard; a window opened meanwhile keeps it.
  QWidget* active = QApplication::activeWindow();
  const bool hadKeyboard = !active || active == window_.data();
  window_->close();
  if (hadKeyboard) before_.GiveBack();
}

namespace {

// The window the keyboard was last given back to, until it has it: the window manager answers
// the request a moment later, and a message shown before then would take the window the
// keyboard is leaving for the one to give it back to.
struct OwedKeyboard {
  QPointer<QWidget> window, focus;
};
OwedKeyboard& Owed() {
  static OwedKeyboard owed;
  return owed;
}

}  // namespace

void KeyboardHolder::Remember() {
  QWidget* active = QApplication::activeWindow();
  const OwedKeyboard owed = Owed();
  Owed() = {};
  if (owed.window && owed.window->isVisible() && active != owed.window) {
    window_ = owed.window;
    focus_ = owed.focus;
    return;
  }
  if (!active || dynamic_cast<QtMessageWindow*>(active)) return;
  window_ = active;
  focus_ = active->focusWidget();
}

void KeyboardHolder::GiveBack() const {
  QWidget* target = window_.data();
  if (!target || !target->isVisible()) return;
  target->activateWindow();
  QWidget* focus = focus_.data();
  if (focus && focus->window() == target && focus->isEnabled()) focus->setFocus(Qt::ActiveWindowFocusReason);
  Owed() = {target, focus_};
}

void QtUserSeam::ShowPlainBox(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, kProgramTitle, ToQString(text), QMessageBox::Ok);
  box.exec();
}

void QtUserSeam::OpenDocument(const std::string& target, const std::function<void()>& failed) {
  ShellOpen(target, failed);
}

ModalResult QtUserSeam::RunModal(const ModalRequest& request) {
  auto found = Registry().find(request.window);
  if (found == Registry().end()) {
    std::cerr << "no window is registered for " << request.window << '\n';
    return ModalResult{};
  }
  // The keyboard goes back to the window that had it when the modal window closes, so that the
  // window manager's choice (often the main window) is not what the next message gives back;
  // unless the call left a window of its own up (a modeless list it showed).
  KeyboardHolder before;
  before.Remember();
  const QWidgetList shownBefore = ShownWindows();
  ModalResult result = found->second(request);
  for (QWidget* w : ShownWindows())
    if (!shownBefore.contains(w)) return result;
  before.GiveBack();
  return result;
}

namespace {

// Watches the input delivered while the Esc poll takes the pending events.
class EscFilter : public QObject {
 public:
  bool escSeen = false;
  int key = 0;  // the first other key with a character
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
          escSeen = true;
        } else if (key == 0) {
          const QString text = static_cast<QKeyEvent*>(event)->text();
          key = text.isEmpty() ? 0 : std::clamp<int>(text.at(0).unicode(), 1, 255);
        }
        return true;
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

bool QtUserSeam::EscPressed() { return KeyPressed() == 27; }

int QtUserSeam::KeyPressed() {
  using Clock = std::chrono::steady_clock;
  static Clock::time_point last;
  const Clock::time_point now = Clock::now();
  if (now - last < std::chrono::milliseconds(100)) return 0;
  last = now;
  EscFilter filter;
  QCoreApplication::instance()->installEventFilter(&filter);
  QCoreApplication::processEvents();
  QCoreApplication::instance()->removeEventFilter(&filter);
  return filter.escSeen ? 27 : filter.key;
}

void QtUserSeam::RefreshOpenForms() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) w->update();
}

}  // namespace zodada
