// The character sets a GEDCOM file may be written in, and their conversion to the Windows-1252
// bytes the family file holds. ANSI, ASCII and a file that names no set are read as the bytes
// stand; UTF-8, ANSEL and the IBM PC code page 437 are converted character by character.
#pragma once
#include <string>
#include <string_view>

namespace zodada {

enum class GedcomCharSet { Bytes, Utf8, Ansel, IbmPc };

// The set a header CHAR value names ("UTF-8", "ANSEL", "IBMPC", ...); Bytes for any other.
GedcomCharSet GedcomCharSetOf(std::string_view value);

// `text` in `set` as Windows-1252 bytes. A character the code page has no form for becomes
// "?" and `lost` is set.
std::string ToWindows1252(std::string_view text, GedcomCharSet set, bool& lost);

// The bytes of a file that begins with a UTF-16 byte-order mark (little- or big-endian) as
// UTF-8 with its byte-order mark; false, and `utf8` untouched, for any other file. A lone
// surrogate becomes U+FFFD, which the reader then lists as a lost character.
bool Utf16AsUtf8(std::string_view bytes, std::string& utf8);

}  // namespace zodada
