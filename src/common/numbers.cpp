/*
 * Turns numbers into text and text into numbers, and narrows doubles to 16-bit integers. The
 * formatters differ in whether they reserve a sign column and keep the zero before a decimal
 * point. Parsing rests on LeadingNumber, which takes the number a text starts with and ignores the
 * rest; TypedWholeNumber checks its characters first and then relies on it. Narrowing rounds first
 * and tests the range afterwards, giving either an empty optional or a RunError.
 */
#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/run_error.h"

namespace zodada {

std::string NumberText(int64_t value) {
  return (value < 0 ? "" : " ") + std::to_string(value);
}

// No sign column, and the zero before the point stays: 0.5 gives "0.5", where DoubleText gives "
// .5".
std::string DecimalText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

std::string DoubleText(double value) {
  // A whole number below 10^15 prints as its digits: the common case (counts, Ahnentafel
  // numbers) without the general formatting.
  if (value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value))) {
    char digits[24];
    digits[0] = value < 0 ? '-' : ' ';
    const auto end = std::to_chars(digits + 1, digits + sizeof digits, static_cast<int64_t>(std::fabs(value))).ptr;
    return std::string(digits, end);
  }
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text = buffer;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  // The sign is already off here, so -0.5 loses its zero too and ends as "-.5".
  if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
  return (negative ? "-" : " ") + text;
}

// Gives -1 for blank text, a sign, a point or a value above kInt16Max. Inner blanks must be
// refused here, since LeadingNumber would read "1 2" as 12.
int TypedWholeNumber(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return -1;
  const std::string_view digits = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return -1;
  const double number = LeadingNumber(digits);
  return number <= kInt16Max ? static_cast<int>(number) : -1;
}

double LeadingNumber(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;
  if (compact.size() >= 2 && compact[0] == '&') {
    char base = static_cast<char>(compact[1] & ~0x20);
    int radix = base == 'H' ? 16 : base == 'O' ? 8 : 0;
    if (radix) {
      uint64_t v = 0;
      size_t i = 2;
      for (; i < compact.size(); ++i) {
        char c = compact[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
        if (d >= radix) break;
        v = v * radix + d;
      }
      // Up to four hex digits make a 16-bit value (&HFFFF is -1).
      if (v <= 0xFFFF) return static_cast<int16_t>(v);
      // Only the low 32 bits count, as a signed value: &H10000 is 65536, &HFFFFFFFF is -1.
      return static_cast<double>(static_cast<int32_t>(v));
    }
  }
  size_t i = 0;
  std::string number;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) number += compact[i++];
  bool digits = false, point = false;
  for (; i < compact.size(); ++i) {
    char c = compact[i];
    if (c >= '0' && c <= '9') { number += c; digits = true; }
    else if (c == '.' && !point) { number += c; point = true; }
    else break;
  }
  if (!digits) return 0;
  if (i < compact.size() && (compact[i] == 'E' || compact[i] == 'e' || compact[i] == 'D' || compact[i] == 'd')) {
    // A D exponent is rewritten with "e", the form strtod accepts: "1D3" gives 1000.
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) exponent += compact[j++];
    size_t start = exponent.size();
    while (j < compact.size() && compact[j] >= '0' && compact[j] <= '9') exponent += compact[j++];
    if (exponent.size() > start) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

std::optional<int16_t> ToInt16(double value) {
  // NaN would pass both range comparisons below and reach the cast.
  if (!std::isfinite(value)) return std::nullopt;
  double r = RoundHalfEven(value);
  // Tested after rounding: 32767.4 fits, 32767.5 becomes 32768 and does not.
  if (r < kInt16Min || r > kInt16Max) return std::nullopt;
  return static_cast<int16_t>(r);
}

int16_t ToInt16OrThrow(double value) {
  auto v = ToInt16(value);
  if (!v) throw RunError(kErrOverflow, "16-bit integer");
  return *v;
}

}  // namespace zodada
