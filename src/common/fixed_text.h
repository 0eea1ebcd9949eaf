// Fixed-width texts: every text field on disk is blank-padded on the right to its width.
#pragma once
#include <string>
#include <string_view>

namespace zodada {

// The text left-aligned in exactly `width` characters: cut, or padded with blanks.
std::string FixedText(std::string_view text, size_t width);

// Blanks removed: only the blank, code 32; tabs and other spaces stay.
std::string RTrim(std::string_view text);
// RTrim without a copy: a view of `text` without its trailing blanks.
std::string_view RTrimView(std::string_view text);
std::string LTrim(std::string_view text);
std::string Trim(std::string_view text);
// Trim without a copy: a view of `text` without its leading and trailing blanks.
std::string_view TrimView(std::string_view text);

// Characters `start` (1-based) to `start + count - 1`, clipped to the text (Mid$).
std::string Mid(std::string_view text, size_t start, size_t count = std::string::npos);

// Upper-cases the ASCII letters only; the code page's own letters go through Uctran.
std::string AsciiUpper(std::string_view text);

}  // namespace zodada
