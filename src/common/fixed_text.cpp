#include "common/fixed_text.h"

#include <algorithm>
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
  // Eight blanks at a time, compared as one word: a print line is mostly blanks after its text,
  // and every report line is trimmed before it is written.
  constexpr uint64_t kBlankWord = 0x2020202020202020ULL;
  const char* data = text.data();
  size_t end = text.size();
  for (uint64_t word; end >= 8; end -= 8) {
    std::memcpy(&word, data + end - 8, 8);
    if (word != kBlankWord) break;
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
