#include "core/message_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "core/message_display.h"
#include "platform/qt_ansi.h"
#include "platform/qt_captions.h"
#include "platform/qt_keys.h"
#include "platform/qt_screen.h"

namespace zodada {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kCellPixels = kTwipsPerCell / kTwipsPerPixel;
const QColor kLightCyan(192, 255, 255);

int Pixels(int twips) { return twips / kTwipsPerPixel; }

}  // namespace

// The text box KDRVMsg: the text drawn one character per cell, centred, with the picked
// characters shown selected while the mouse is down. The window takes its mouse events.
class MessageTextBox : public QWidget {
 public:
  MessageTextBox(QWidget* parent, const MessageWindowState& state) : QWidget(parent), state_(state) {
    setObjectName("KDRVMsg");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QFont font("DejaVu Sans Mono");
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kLightCyan);
    setPalette(p);
  }
  QString text() const { return ToQString(state_.text()); }

 protected:
  // Each wrapped line centred in the box, one character per cell, one cell high.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QString shown = text();
    int start = state_.selectionStart(), length = state_.selectionLength();
    const auto& lines = state_.lines();
    const int rowHeight = Pixels(kTwipsPerLine);
    for (int n = 0; n < static_cast<int>(lines.size()); ++n) {
      const int top = Pixels(kMessageLinePadding) + n * rowHeight;
      const double indent = state_.LineIndent(n) * kCellPixels;
      for (int c = 0; c < lines[n].length; ++c) {
        const int i = lines[n].start + c;
        QRect cell(static_cast<int>(indent) + c * kCellPixels, top, kCellPixels, rowHeight);
        bool selected = state_.boxEnabled() && i >= start && i < start + length;
        if (selected) painter.fillRect(cell, palette().color(QPalette::Highlight));
        painter.setPen(selected ? palette().color(QPalette::HighlightedText) : QColor(Qt::black));
        painter.drawText(cell, Qt::AlignCenter, shown.mid(i, 1));
      }
      const bool caretHere = start >= lines[n].start && start <= lines[n].start + lines[n].length;
      if (state_.boxEnabled() && length == 0 && caretHere) {
        const int x = static_cast<int>(indent) + (start - lines[n].start) * kCellPixels;
        painter.setPen(Qt::black);
        painter.drawLine(x, top + 2, x, top + rowHeight - 3);
      }
    }
    if (state_.typed()) PaintAnswerLine(painter, static_cast<int>(lines.size()));
  }

  // The answer typed so far, centred on the line below the text, with the caret after it.
  void PaintAnswerLine(QPainter& painter, int line) {
    const QString typed = ToQString(state_.typedText());
    const int rowHeight = Pixels(kTwipsPerLine);
    const int top = Pixels(kMessageLinePadding) + line * rowHeight;
    const int left = (width() - (static_cast<int>(typed.size()) + 1) * kCellPixels) / 2;
    painter.setPen(Qt::black);
    for (int c = 0; c < typed.size(); ++c)
      painter.drawText(QRect(left + c * kCellPixels, top, kCellPixels, rowHeight), Qt::AlignCenter, typed.mid(c, 1));
    const int caret = left + static_cast<int>(typed.size()) * kCellPixels + 1;
    painter.drawLine(caret, top + 2, caret, top + rowHeight - 3);
  }

 private:
  const MessageWindowState& state_;
};

frmKDRVMsg::frmKDRVMsg(QWidget* parent)
    : QtMessageWindow(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("frmKDRVMsg");
  setWindowTitle("KDRVMSG -  Message");
  setAttribute(Qt::WA_DeleteOnClose);
  setMouseTracking(true);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, kLightCyan);
  setPalette(p);
  QFont font("Liberation Sans");
  font.setPointSizeF(9.75);
  setFont(font);
  box_ = new MessageTextBox(this, state_);
  box_->setGeometry(0, Pixels(kMessageBoxTop), Pixels(6255), Pixels(kMessageBoxHeight));
  setFixedSize(Pixels(6255), Pixels(kMessageHeight));
  QScreen* screen = QGuiApplication::primaryScreen();
  QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
  state_.Load(size.width() * kTwipsPerPixel, size.height() * kTwipsPerPixel);
  PlaceWindow(*this, Pixels(state_.windowLeft()), Pixels(state_.windowTop()));
}

frmKDRVMsg::~frmKDRVMsg() { UnloadOnce(); }

void frmKDRVMsg::SetMessageText(const std::string& text) {
  state_.SetText(text, ShownMessageTyped);
  // A short text's window is widened for the whole caption, the text centred in it, on the
  // same centre.
  widened_ = std::max(0, CaptionWidth(windowTitle()) - Pixels(state_.windowWidth()));
  box_->setGeometry(Pixels(kMessageBoxLeft) + widened_ / 2, Pixels(kMessageBoxTop), Pixels(state_.boxWidth()),
                    Pixels(state_.boxHeight()));
  setFixedSize(Pixels(state_.windowWidth()) + widened_, Pixels(state_.windowHeight()));
  PlaceWindow(*this, Pixels(state_.windowLeft()) - widened_ / 2, Pixels(state_.windowTop()));
  StandClearOfDataPrompt();
  box_->update();
}

// A question about what a data prompt shows (the GEDCOM header of a file to import) leaves the
// prompt in view: the message stands above it, or below it when there is no room above.
void frmKDRVMsg::StandClearOfDataPrompt() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this || w->objectName() != "frmKDRVMsgD" || !w->isVisible()) continue;
    // This window framed as the prompt is.
    const QRect prompt = w->frameGeometry(), inside = w->geometry();
    const QMargins frame(inside.left() - prompt.left(), inside.top() - prompt.top(), prompt.right() - inside.right(),
                         prompt.bottom() - inside.bottom());
    const QRect mine = geometry().marginsAdded(frame);
    if (!mine.intersects(prompt)) return;
    const int above = prompt.top() - mine.height();
    PlaceWindow(*this, geometry().left(), (above >= 0 ? above : prompt.bottom() + 1) + frame.top());
    return;
  }
}

void frmKDRVMsg::keyPressEvent(QKeyEvent* event) {
  const std::string typed = FromQString(event->text());
  const bool answered = state_.KeyDown(VirtualKey(*event), typed.size() == 1 ? typed[0] : '\0');
  if (answered) close();
  else box_->update();
}

double frmKDRVMsg::CellsAt(const QMouseEvent& event) const {
  return (event.position().x() - widened_ / 2) * kTwipsPerPixel / kTwipsPerCell;
}

// The wrapped line under the mouse; above the text counts as the first line (the state keeps
// a line below the text to the last).
int frmKDRVMsg::LineAt(const QMouseEvent& event) const {
  const double y = event.position().y() * kTwipsPerPixel - kMessageBoxTop - kMessageLinePadding;
  return y < 0 ? 0 : static_cast<int>(y / kTwipsPerLine);
}

void frmKDRVMsg::mousePressEvent(QMouseEvent* event) {
  state_.MouseDown(CellsAt(*event), LineAt(*event));
  box_->update();
}

void frmKDRVMsg::mouseMoveEvent(QMouseEvent* event) {
  state_.MouseMove(CellsAt(*event), LineAt(*event));
  box_->update();
}

void frmKDRVMsg::mouseReleaseEvent(QMouseEvent* event) {
  bool unloads = state_.MouseUp();
  box_->update();
  if (unloads) close();
}

void frmKDRVMsg::closeEvent(QCloseEvent* event) {
  UnloadOnce();
  QDialog::closeEvent(event);
}

void frmKDRVMsg::UnloadOnce() {
  if (unloaded_) return;
  unloaded_ = true;
  state_.Unload(geometry().y() * kTwipsPerPixel, (geometry().x() + widened_ / 2) * kTwipsPerPixel);
}

void RegisterMessageWindow() {
  SetMessageWindowMaker([]() -> QtMessageWindow* { return new frmKDRVMsg(); });
}

}  // namespace zodada
