// The fonts windows and the printer ask for by their Windows names, as the Linux faces of
// platform/font_names.h, at the asked point size.
#pragma once
#include <QFont>
#include <string>

namespace zodada {

QFont WindowsFont(const std::string& name, double points, bool bold = false, bool italic = false);

}  // namespace zodada
