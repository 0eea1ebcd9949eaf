#include "common/fixed_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zodada {

std::string FixedText(std::string_view text, size_t width) {
  std::string out;
  AssignFixedText(out, text, width);
  return out;
}

void AssignFixedText(std::string& out, std::string_view text, size_t width) {
  if (out.size() != width) {
    out.assign(text.substr(0, width));
    out.resize(width, ' ');
    return;
  }
  // A field of that width already (the common case): overwritten in place; the text may be a
  // piece of the field itself.
  const size_t count = std::min(text.size(), width);
  if (count > 0) std::memmove(out.data(), text.data(), count);
  std::memset(out.data() + count, ' ', width - count);
}

std::string RTrim(std::string_view text) { return std::string(RTrimView(text)); }

std::string_view RTrimView(std::string_view text) {
  // Eight characters at a time, read as one word: a print line is mostly blanks after its text,
  // and every report line and name field is trimmed. In the first word that is not all blanks
  // the last character that is not a blank is found from the word's bits.
  constexpr uint64_t kEightBlanks = 0x2020202020202020u;
  const char* const data = text.data();
  size_t end = text.size();
  if constexpr (std::endian::native == std::endian::little) {
    if (end >= 8) {
      for (; end >= 8; end -= 8) {
        uint64_t word;
        std::memcpy(&word, data + end - 8, 8);
        const uint64_t others = word ^ kEightBlanks;  // a byte that is not 0: not a blank
        if (others != 0) return text.substr(0, end - static_cast<size_t>(std::countl_zero(others)) / 8);
      }
      if (end == 0) return text.substr(0, 0);
      // The first `end` characters, read with the word they begin.
      uint64_t word;
      std::memcpy(&word, data, 8);
      const uint64_t others = (word ^ kEightBlanks) & ((uint64_t{1} << (8 * end)) - 1);
      return text.substr(0, others == 0 ? 0 : 8 - static_cast<size_t>(std::countl_zero(others)) / 8);
    }
  }
  while (end > 0 && data[end - 1] == ' ') --end;
  return text.substr(0, end);
}

std::string LTrim(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string() : std::string(text.substr(begin));
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string_view TrimView(std::string_view text) {
  const std::string_view right = RTrimView(text);
  const size_t begin = right.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string_view() : right.substr(begin);
}

std::string Mid(std::string_view text, size_t start, size_t count) {
  if (start < 1 || start > text.size()) return std::string();
  return std::string(text.substr(start - 1, count));
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace zodada
