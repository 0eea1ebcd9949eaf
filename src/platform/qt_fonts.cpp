#include "platform/qt_fonts.h"

#include "platform/font_names.h"
#include "platform/qt_ansi.h"

namespace zodada {

QFont WindowsFont(const std::string& name, double points, bool bold, bool italic) {
  QFont font(ToQString(LinuxFontFamily(name)));
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  if (IsLineDrawingFont(name) || font.family().contains("Mono")) font.setFixedPitch(true);
  font.setStyleHint(font.fixedPitch() ? QFont::TypeWriter : QFont::SansSerif);
  return font;
}

}  // namespace zodada
