// Fields of fixed-length records held as byte strings: 16- and 32-bit little-endian integers,
// IEEE doubles and fixed texts at 1-based byte positions, and the stored form of record numbers.
// Every record layout reads and writes its fields through these, from one table of positions.
// The readers are inline: a chain walk decodes a record for every step.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zodada {

// Reads past the end of `record` give zero bytes (and blanks for texts), never a fault.
inline uint8_t GetByte(std::string_view record, size_t pos) {
  return pos >= 1 && pos <= record.size() ? static_cast<uint8_t>(record[pos - 1]) : 0;
}

inline int16_t GetInt16(std::string_view record, size_t pos) {
  if (pos >= 1 && pos + 1 <= record.size())
    return static_cast<int16_t>(static_cast<uint8_t>(record[pos - 1]) |
                                (static_cast<uint8_t>(record[pos]) << 8));
  return static_cast<int16_t>(GetByte(record, pos) | (GetByte(record, pos + 1) << 8));
}

inline int32_t GetInt32(std::string_view record, size_t pos) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | GetByte(record, pos + i);
  return static_cast<int32_t>(v);
}

inline double GetDouble(std::string_view record, size_t pos) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | GetByte(record, pos + i);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Reads the text into `out`, reusing its storage.
inline void GetTextInto(std::string_view record, size_t pos, size_t width, std::string& out) {
  if (pos >= 1 && pos - 1 + width <= record.size()) {
    if (out.size() == width) std::memcpy(out.data(), record.data() + pos - 1, width);
    else out.assign(record.data() + pos - 1, width);
    return;
  }
  out.assign(width, ' ');
  for (size_t i = 0; i < width; ++i)
    if (pos + i <= record.size() && pos + i >= 1) out[i] = record[pos + i - 1];
}

inline std::string GetText(std::string_view record, size_t pos, size_t width) {
  std::string out;
  GetTextInto(record, pos, width, out);
  return out;
}

// Writes grow `record` with zero bytes when it is too short. They are inline as well: every
// record written is encoded field by field.
inline void GrowRecord(std::string& record, size_t last) {
  if (record.size() < last) [[unlikely]]
    record.resize(last, '\0');
}

inline void PutByte(std::string& record, size_t pos, uint8_t value) {
  GrowRecord(record, pos);
  record[pos - 1] = static_cast<char>(value);
}

inline void PutInt16(std::string& record, size_t pos, int16_t value) {
  GrowRecord(record, pos + 1);
  const uint16_t v = static_cast<uint16_t>(value);
  record[pos - 1] = static_cast<char>(v & 0xFF);
  record[pos] = static_cast<char>(v >> 8);
}

inline void PutInt32(std::string& record, size_t pos, int32_t value) {
  GrowRecord(record, pos + 3);
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) record[pos - 1 + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void PutDouble(std::string& record, size_t pos, double value) {
  GrowRecord(record, pos + 7);
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) record[pos - 1 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// The text cut to `width` or filled out with blanks.
inline void PutText(std::string& record, size_t pos, size_t width, std::string_view text) {
  GrowRecord(record, pos + width - 1);
  const size_t n = text.size() < width ? text.size() : width;
  if (n > 0) std::memcpy(record.data() + pos - 1, text.data(), n);
  if (n < width) std::memset(record.data() + pos - 1 + n, ' ', width - n);
}

// Two little-endian bytes of a 16-bit value (what a 2-character text field holds).
std::string Int16Bytes(int16_t value);

// Record numbers, counts and links are 16-bit fields: 1 to 32767 stand for themselves,
// 32768 to 65534 are stored as the number less 65535, 0 means none.
constexpr int32_t kMaxStoredRecord = 65534;
inline int32_t FromStoredRecord(int16_t stored) { return stored < 0 ? stored + 65535 : stored; }
int16_t ToStoredRecord(int32_t number);  // throws RunError 6 (overflow) outside 0..65534

}  // namespace zodada
