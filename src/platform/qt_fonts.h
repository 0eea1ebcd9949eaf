// The fonts windows and the printer ask for by their Windows names, as the Linux faces of
// platform/font_names.h, at the asked point size.
#pragma once
#include <QFont>
#include <QSize>
#include <string>

class QString;

namespace zodada {

QFont WindowsFont(const std::string& name, double points, bool bold = false, bool italic = false);

// `font` at the largest size, from its own down to 6 points in quarter points, at which `text`
// fits `room` pixels: on one line, or wrapped at blanks within the room's height when `wrap`.
// At 6 points when none does.
QFont FittingFont(QFont font, const QString& text, QSize room, bool wrap);

}  // namespace zodada
