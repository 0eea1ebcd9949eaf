/*
 * Builds a small fixed-size window in twips, places it over the main window and closes it on a
 * click or on loss of focus. The labels let mouse presses through to the frame, where an event
 * filter catches them, so a click on a text closes the window too.
 */
#include "core/about_window.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>

#include "platform/qt_fonts.h"
#include "platform/qt_screen.h"
#include "platform/twips.h"

namespace zodada {

namespace {

constexpr int kWidth = 5175;   // twips
constexpr int kHeight = 2745;

QLabel* CentredLabel(QWidget* parent, const char* name, const QString& text, double points,
                     bool bold, int left, int top, int width, int height) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setFont(WindowsFont("MS Sans Serif", points, bold));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);  // a click goes to the frame
  PlaceTwips(*label, left, top, width, height);
  return label;
}

}  // namespace

// CustomizeWindowHint drops the default title bar buttons, so the title and the close button are
// asked for by name.
frmZODADAFO::frmZODADAFO(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName("frmZODADAFO");
  setWindowTitle("ZODADAFO - About the Kadrevo Kinship Works");
  // Closing destroys the object, so a pointer kept from Load is invalid after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  PlaceTwips(*Frame1, 120, 0, 4935, 2655);
  Frame1->installEventFilter(this);

  Label1 = CentredLabel(Frame1, "Label1", "Kadrevo Kinship Works", 13.5, true, 720, 480, 3495, 495);
  Label2 = CentredLabel(Frame1, "Label2", "for Windows", 13.5, false, 1200, 840, 2295, 375);
  Label3 = CentredLabel(Frame1, "Label3", "Release 1.0", 12, false, 1200, 1320, 2295, 615);
  Label4 = CentredLabel(Frame1, "Label4", "\u00A9 The ZODADA project", 9.75, false, 600, 2160,
                        3735, 255);
}

frmZODADAFO* frmZODADAFO::Load(QWidget* mainWindow) {
  auto* about = new frmZODADAFO(mainWindow);
  if (mainWindow) {
    const int top = TopTwips(*mainWindow) + 1075;
    // Half the difference in width centres it: a main window at 1000 and 12175 wide gives 1000 +
    // 3500 = 4500.
    const int left = LeftTwips(*mainWindow) + (WidthTwips(*mainWindow) - kWidth) / 2;
    MoveTwips(*about, left, top);
  }
  ShowInFront(*about);
  return about;
}

bool frmZODADAFO::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Frame1 && event->type() == QEvent::MouseButtonPress) {
    close();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Losing the focus to another window closes it.
void frmZODADAFO::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // ActivationChange also arrives when the window gains the focus, hence the isActiveWindow test;
  // isVisible keeps a window that is not showing from being closed.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) close();
}

}  // namespace zodada
