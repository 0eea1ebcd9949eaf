#include "common/fixed_text.h"

#include <cstdint>
#include <cstring>

namespace zodada {

std::string FixedText(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

void AssignFixedText(std::string& out, std::string_view text, size_t width) {
  text = text.substr(0, width);
  out.assign(text.data(), text.size());
  out.resize(width, ' ');
}

std::string RTrim(std::string_view text) { return std::string(RTrimView(text)); }

std::string_view RTrimView(std::string_view text) {
  // Eight blanks at a time, as one word: a print line is mostly blanks after its text, and
  // every report line and field is trimmed.
  constexpr uint64_t kEightBlanks = 0x2020202020202020ULL;
  size_t end = text.size();
  while (end >= 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + end - 8, 8);
    if (word != kEightBlanks) break;
    end -= 8;
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

std::string LTrim(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string() : std::string(text.substr(begin));
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string_view TrimView(std::string_view text) {
  text = RTrimView(text);
  const size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string_view() : text.substr(begin);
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
