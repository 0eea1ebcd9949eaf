// Numbers as the stored texts and fields hold them: number texts with a leading sign blank,
// "take the number at the start of the text", 16-bit Integer limits, rounding halves to even.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zodada {

constexpr int32_t kInt16Min = -32768;
constexpr int32_t kInt16Max = 32767;

// Str$: the decimal text with a leading blank for a number that is not negative (" 5", "-5").
std::string NumberText(int64_t value);

// The shortest decimal text of a value, up to 15 significant digits ("21.59", "0.75", "-3").
std::string DecimalText(double value);
// The text of a Double with a leading sign blank: at most 15 significant digits, the exponent
// form ("1.2E+16", "5E-07") beyond them, no "0" before a leading decimal point (" .5").
std::string DoubleText(double value);

// Val: the number at the start of the text; blanks and tabs anywhere are skipped, reading
// stops at the first character that cannot continue a number; 0 when there is none.
// Also reads "&H" hexadecimal and "&O" octal numbers.
double LeadingNumber(std::string_view text);

// The whole number a user typed as an answer: digits only, with blanks around them, at most
// 32767; -1 for anything else (nothing typed among it).
int TypedWholeNumber(std::string_view text);

// Rounds halves to the even neighbour (CInt, CLng).
double RoundHalfEven(double value);

// CInt: rounded to even and checked against the 16-bit range; nullopt on overflow.
std::optional<int16_t> ToInt16(double value);
// CInt that raises run-time error 6 (overflow) outside the 16-bit range.
int16_t ToInt16OrThrow(double value);

// True when the whole 64-bit value fits a 16-bit Integer.
constexpr bool FitsInt16(int64_t v) { return v >= kInt16Min && v <= kInt16Max; }

}  // namespace zodada
