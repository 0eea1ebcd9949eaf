#include "core/person_texts.h"

#include "core/fixed_text.h"
#include "core/numbers.h"

namespace zodada {

namespace {

// A stored record number as the count it stands for (negative values count from 65535).
int32_t AsStoredNumber(int16_t v) { return v < 0 ? v + 65535 : v; }

std::string RightAligned(const std::string& digits, int width, char fill) {
  if (static_cast<int>(digits.size()) >= width) return digits;
  return std::string(width - digits.size(), fill) + digits;
}

// The number at the start of `count` characters from `pos`; 0 when they form no number or
// when the number does not fit a 16-bit field (so an overflow never wraps).
int16_t FieldNumber(const std::string& text, size_t pos, size_t count) {
  return ToInt16(LeadingNumber(Mid(text, pos, count))).value_or(0);
}

}  // namespace

std::string IntText(int16_t v) { return std::to_string(v); }
std::string LongText(int32_t v) { return std::to_string(v); }

std::string PadNumber(int16_t v, int width) {
  return RightAligned(std::to_string(AsStoredNumber(v)), width, ' ');
}

std::string ZeroPadNumber(int16_t v, int width) {
  return RightAligned(std::to_string(AsStoredNumber(v)), width, '0');
}

std::string HHMMText(int16_t t) {
  std::string hours = "0" + IntText(static_cast<int16_t>(t / 100));
  std::string minutes = "0" + IntText(static_cast<int16_t>(t % 100));
  return hours.substr(hours.size() - 2) + ":" + minutes.substr(minutes.size() - 2);
}

int16_t TimeTextToHHMM(const std::string& text) {
  return static_cast<int16_t>(FieldNumber(text, 1, 2) * 100 + FieldNumber(text, 4, 2));
}

int16_t DateTextYear(const std::string& text, int16_t code) {
  return FieldNumber(text, code == 2 ? 1 : 7, 4);
}

int16_t DateTextMonthDay(const std::string& text, int16_t code) {
  size_t monthAt = code == 1 ? 4 : code == 2 ? 6 : 1;
  size_t dayAt = code == 1 ? 1 : code == 2 ? 9 : 4;
  return static_cast<int16_t>(FieldNumber(text, monthAt, 2) * 100 + FieldNumber(text, dayAt, 2));
}

}  // namespace zodada
