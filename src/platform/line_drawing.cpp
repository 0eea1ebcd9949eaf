/*
 * Turns single bytes into Unicode through a table for codes 179 to 218 and through AnsiToUnicode
 * for the rest, then appends them as UTF-8. TextInFont picks this path or plain Windows-1252 by
 * the font's name.
 */
#include "platform/line_drawing.h"

#include <array>

#include "platform/ansi.h"
#include "platform/font_names.h"

namespace zodada {

namespace {

constexpr unsigned char kFirstCode = 179;
constexpr unsigned char kLastCode = 218;

// The box-drawing characters of codes 179 to 218, in code order.
constexpr std::array<char32_t, kLastCode - kFirstCode + 1> kBoxChars = {
    U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556', U'\u2555', U'\u2563',  // 179-185
    U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',             // 186-191
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E',  // 192-198
    U'\u255F', U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550',  // 199-205
    U'\u256C', U'\u2567', U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558',  // 206-212
    U'\u2552', U'\u2553', U'\u256B', U'\u256A', U'\u2518', U'\u250C',             // 213-218
};

}  // namespace

char32_t LineDrawingChar(unsigned char code) {
  // No table entry is 0, so 0 can tell the caller that the code has no box character. Code 196
  // takes index 196 - 179 = 17, U+2500.
  if (code < kFirstCode || code > kLastCode) return 0;
  return kBoxChars[code - kFirstCode];
}

std::string DecodeLineDrawing(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // char may be signed, which would make codes above 127 negative.
    const auto byte = static_cast<unsigned char>(c);
    const char32_t box = LineDrawingChar(byte);
    AppendUtf8(out, box != 0 ? box : AnsiToUnicode(byte));
  }
  return out;
}

std::string TextInFont(std::string_view text, const std::string& windowsFont) {
  return IsLineDrawingFont(windowsFont) ? DecodeLineDrawing(text) : Utf8FromAnsi(text);
}

}  // namespace zodada
