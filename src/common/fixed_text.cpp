#include "common/fixed_text.h"

#include <cstring>

namespace zodada {

std::string FixedText(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string RTrim(std::string_view text) { return std::string(RTrimView(text)); }

std::string_view RTrimView(std::string_view text) {
  // Thirty-two and then eight blanks at a time: a print line is mostly blanks after its text,
  // and every report line is trimmed before it is written.
  static constexpr char kBlanks[] = "                                ";
  size_t end = text.size();
  while (end >= 32 && std::memcmp(text.data() + end - 32, kBlanks, 32) == 0) end -= 32;
  while (end >= 8 && std::memcmp(text.data() + end - 8, kBlanks, 8) == 0) end -= 8;
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

std::string LTrim(std::string_view text) {
  size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string() : std::string(text.substr(begin));
}

std::string_view TrimView(std::string_view text) {
  const std::string_view right = RTrimView(text);
  const size_t begin = right.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string_view() : right.substr(begin);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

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
