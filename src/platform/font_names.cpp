#include "platform/font_names.h"

#include <array>
#include <utility>

#include "core/fixed_text.h"

namespace zodada {

namespace {

constexpr std::array<std::pair<const char*, const char*>, 6> kFaces = {{
    {"MS SANS SERIF", "Liberation Sans"},
    {"ARIAL", "Liberation Sans"},
    {"TIMES NEW ROMAN", "Liberation Serif"},
    {"COURIER NEW", "Liberation Mono"},
    {"COURIER", "Liberation Mono"},
    {"MS LINEDRAW", "DejaVu Sans Mono"},
}};

}  // namespace

std::string LinuxFontFamily(const std::string& windowsName) {
  const std::string key = AsciiUpper(Trim(windowsName));
  for (const auto& [windows, face] : kFaces)
    if (key == windows) return face;
  return windowsName;
}

bool IsLineDrawingFont(const std::string& windowsName) {
  return AsciiUpper(Trim(windowsName)) == "MS LINEDRAW";
}

}  // namespace zodada
