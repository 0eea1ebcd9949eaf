/*
 * Turns Windows font names into QFonts and shrinks a font in quarter-point steps until a text fits
 * its room.
 */
#include "platform/qt_fonts.h"

#include <QFontMetrics>
#include <QRect>
#include <QString>

#include "platform/font_names.h"
#include "platform/qt_ansi.h"

namespace zodada {

QFont WindowsFont(const std::string& name, double points, bool bold, bool italic) {
  QFont font(ToQString(LinuxFontFamily(name)));
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  // Either test is enough: the Windows name is checked for line drawing, the chosen family for
  // "Mono".
  if (IsLineDrawingFont(name) || font.family().contains("Mono")) font.setFixedPitch(true);
  font.setStyleHint(font.fixedPitch() ? QFont::TypeWriter : QFont::SansSerif);
  return font;
}

QFont FittingFont(QFont font, const QString& text, QSize room, bool wrap) {
  constexpr double kSmallest = 6;
  // A font of 8 points is measured at 8, 7.75 and so on to 6.25; 6 is returned unmeasured.
  for (double points = font.pointSizeF(); points > kSmallest; points -= 0.25) {
    font.setPointSizeF(points);
    const QFontMetrics metrics(font);
    const QSize needed = wrap ? metrics.boundingRect(QRect(QPoint(0, 0), room), Qt::TextWordWrap, text).size()
                              : QSize(metrics.horizontalAdvance(text), metrics.height());
    if (needed.width() <= room.width() && needed.height() <= room.height()) return font;
  }
  font.setPointSizeF(kSmallest);
  return font;
}

}  // namespace zodada
