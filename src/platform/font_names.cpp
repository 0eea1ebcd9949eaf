/*
 * Looks names up in one small table of Windows name and Linux face, which also supplies the font
 * list.
 */
#include "platform/font_names.h"

#include <array>
#include <utility>

#include "common/fixed_text.h"

namespace zodada {

namespace {

constexpr std::array<std::pair<const char*, const char*>, 6> kFaces = {{
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"MS LineDraw", "DejaVu Sans Mono"},
}};

}  // namespace

std::string LinuxFontFamily(const std::string& windowsName) {
  // Blanks around the name and its case do not count: " arial " becomes "ARIAL" and finds
  // Liberation Sans.
  const std::string key = AsciiUpper(Trim(windowsName));
  for (const auto& [windows, face] : kFaces)
    if (key == AsciiUpper(windows)) return face;
  // Unmapped names go back untrimmed, just as given.
  return windowsName;
}

std::vector<std::string> WindowsFontNames() {
  std::vector<std::string> names;
  for (const auto& face : kFaces) names.push_back(face.first);
  return names;
}

bool IsLineDrawingFont(const std::string& windowsName) {
  return AsciiUpper(Trim(windowsName)) == "MS LINEDRAW";
}

}  // namespace zodada
