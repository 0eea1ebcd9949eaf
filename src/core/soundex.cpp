/*
 * Translates text to upper case and derives sound codes, taking both mappings from the loaded
 * system tables. Soundex uses Uctran for its first letter, so that letter follows the same
 * language rules.
 */
#include "core/soundex.h"

#include "common/fixed_text.h"
#include "core/system_tables.h"
#include "platform/ansi.h"

namespace zodada {

namespace {

constexpr size_t kUctranWidth = 100;
constexpr unsigned char kNoDigit = 255;

// The UCTRAN row that replaces the character with code `c` (1 to 255), or 0 for none.
size_t UpperCaseRow(unsigned char c) {
  // Tables start at code 1, so code c sits at index c - 1. Row 0 means no replacement, and a row
  // outside UpperCaseTexts is treated likewise.
  if (c == 0 || c > UpperCaseMap.size()) return 0;
  size_t row = static_cast<unsigned char>(UpperCaseMap[c - 1]);
  return row < UpperCaseTexts.size() ? row : 0;
}

unsigned char SoundDigit(unsigned char c) {
  if (c == 0 || c > SoundexCodes.size()) return kNoDigit;
  return static_cast<unsigned char>(SoundexCodes[c - 1]);
}

}  // namespace

std::string Uctran(const std::string& text) {
  const std::string source = RTrim(text);
  std::string result;
  for (char ch : source) {
    if (result.size() >= kUctranWidth) break;
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == 0) c = ' ';
    if (size_t row = UpperCaseRow(c)) result += UpperCaseTexts[row];
    else result += static_cast<char>(AnsiUpper(c));
  }
  // A replacement of several characters can overshoot the limit tested before it was added.
  if (result.size() > kUctranWidth) result.resize(kUctranWidth);
  return RTrim(result);
}

// With length 4, if the letters after the first have digits 2, 2, 0, 2, 5, the code is the first
// letter followed by 250.
void Soundex(const std::string& name, std::string& code) {
  const size_t length = code.size();
  code.assign(length, '0');
  size_t out = 1;
  unsigned char last = 0;
  for (char ch : name) {
    if (out > length) break;
    unsigned char digit = SoundDigit(static_cast<unsigned char>(ch));
    if (digit == kNoDigit) {
      // Characters without a digit are skipped only before the first letter.
      if (out == 1) continue;
      break;
    }
    if (out == 1) {
      std::string upper = Uctran(std::string(1, ch));
      if (!upper.empty()) code[0] = upper[0];
      out = 2;
      continue;
    }
    if (digit == '0' || digit == last) continue;
    code[out - 1] = static_cast<char>(digit);
    last = digit;
    ++out;
  }
}

}  // namespace zodada
