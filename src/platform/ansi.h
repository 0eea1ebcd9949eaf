// Windows-1252, the code page of every byte on disk. Texts are held as bytes in std::string;
// windows convert at their boundary (UTF-8 for Qt).
#pragma once
#include <string>
#include <string_view>

namespace zodada {

// The Unicode code point of a Windows-1252 byte (the five unassigned bytes map to themselves).
char32_t AnsiToUnicode(unsigned char byte);
// The Windows-1252 byte of a code point, or '?' when the code page has none.
unsigned char UnicodeToAnsi(char32_t cp);

// Appends the UTF-8 bytes of code point `cp` to `out`.
void AppendUtf8(std::string& out, char32_t cp);

std::string Utf8FromAnsi(std::string_view ansi);
std::string AnsiFromUtf8(std::string_view utf8);

// Upper case of one byte in the code page (a-z, the accented letters, š œ ž ÿ); others unchanged.
unsigned char AnsiUpper(unsigned char byte);
std::string AnsiUpper(std::string_view text);

}  // namespace zodada
