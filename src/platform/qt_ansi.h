// Conversions between the program's Windows-1252 bytes and Qt's strings, at the window boundary.
#pragma once
#include <QString>
#include <string>

#include "platform/ansi.h"

namespace zodada {

inline QString ToQString(const std::string& ansi) { return QString::fromStdString(Utf8FromAnsi(ansi)); }
inline std::string FromQString(const QString& text) { return AnsiFromUtf8(text.toStdString()); }

}  // namespace zodada
