// The line-drawing codes that report and chart texts carry in their bytes. The printer setups'
// symbol sets draw lines and boxes with the classic OEM box-drawing codes 179 to 218 (single
// and double lines, corners, T pieces and crosses), shown in the line-drawing font. Linux fonts
// have no such font, so the viewer and the printer show these codes as the Unicode
// box-drawing characters and every other byte as its Windows-1252 character.
#pragma once
#include <string>
#include <string_view>

namespace zodada {

// The box-drawing code point of a line-drawing code (179 to 218), or 0 for any other byte.
char32_t LineDrawingChar(unsigned char code);

// `text` (Windows-1252 bytes in the line-drawing font) as UTF-8: line-drawing codes become
// box-drawing characters, every other byte its Windows-1252 character.
std::string DecodeLineDrawing(std::string_view text);

// `text` (Windows-1252 bytes) as UTF-8 as it shows in the Windows font `windowsFont`: through
// DecodeLineDrawing in the line-drawing face, every byte its Windows-1252 character in others.
std::string TextInFont(std::string_view text, const std::string& windowsFont);

}  // namespace zodada
