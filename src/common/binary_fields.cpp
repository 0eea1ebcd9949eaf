#include "common/binary_fields.h"

#include <cstring>

#include "common/run_error.h"

namespace zodada {

namespace {
uint8_t ByteAt(std::string_view record, size_t pos) {
  return pos >= 1 && pos <= record.size() ? static_cast<uint8_t>(record[pos - 1]) : 0;
}
void Grow(std::string& record, size_t last) {
  if (record.size() < last) record.resize(last, '\0');
}
}  // namespace

uint8_t GetByte(std::string_view record, size_t pos) { return ByteAt(record, pos); }

int16_t GetInt16(std::string_view record, size_t pos) {
  return static_cast<int16_t>(ByteAt(record, pos) | (ByteAt(record, pos + 1) << 8));
}

int32_t GetInt32(std::string_view record, size_t pos) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | ByteAt(record, pos + i);
  return static_cast<int32_t>(v);
}

double GetDouble(std::string_view record, size_t pos) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | ByteAt(record, pos + i);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string GetText(std::string_view record, size_t pos, size_t width) {
  std::string out(width, ' ');
  for (size_t i = 0; i < width; ++i)
    if (pos + i <= record.size() && pos + i >= 1) out[i] = record[pos + i - 1];
  return out;
}

void PutByte(std::string& record, size_t pos, uint8_t value) {
  Grow(record, pos);
  record[pos - 1] = static_cast<char>(value);
}

void PutInt16(std::string& record, size_t pos, int16_t value) {
  Grow(record, pos + 1);
  uint16_t v = static_cast<uint16_t>(value);
  record[pos - 1] = static_cast<char>(v & 0xFF);
  record[pos] = static_cast<char>(v >> 8);
}

void PutInt32(std::string& record, size_t pos, int32_t value) {
  Grow(record, pos + 3);
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) record[pos - 1 + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutDouble(std::string& record, size_t pos, double value) {
  Grow(record, pos + 7);
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) record[pos - 1 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void PutText(std::string& record, size_t pos, size_t width, std::string_view text) {
  Grow(record, pos + width - 1);
  for (size_t i = 0; i < width; ++i) record[pos - 1 + i] = i < text.size() ? text[i] : ' ';
}

std::string Int16Bytes(int16_t value) {
  std::string out;
  PutInt16(out, 1, value);
  return out;
}

int32_t FromStoredRecord(int16_t stored) { return stored < 0 ? stored + 65535 : stored; }

int16_t ToStoredRecord(int32_t number) {
  if (number < 0 || number > kMaxStoredRecord) throw RunError(kErrOverflow, "record number");
  return static_cast<int16_t>(number > 32767 ? number - 65535 : number);
}

}  // namespace zodada
