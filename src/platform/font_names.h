// The Windows font names the windows and printer setups use, mapped to the faces Linux has:
// "MS Sans Serif" and "Arial" to Liberation Sans, "Times New Roman" to Liberation Serif,
// "Courier New" to Liberation Mono, and "MS LineDraw" (a fixed-width face whose codes 179 to
// 218 draw lines) to DejaVu Sans Mono, which has the box-drawing characters. Names are
// compared without regard to case; any other name is kept as it stands.
#pragma once
#include <string>
#include <vector>

namespace zodada {

std::string LinuxFontFamily(const std::string& windowsName);

// The Windows names mapped above ("MS Sans Serif", "MS LineDraw", ...), as a font list offers
// them.
std::vector<std::string> WindowsFontNames();

// True for the line-drawing face, whose texts are shown through DecodeLineDrawing.
bool IsLineDrawingFont(const std::string& windowsName);

}  // namespace zodada
