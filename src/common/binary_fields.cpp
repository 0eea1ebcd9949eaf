#include "common/binary_fields.h"

#include <cstring>

#include "common/run_error.h"

namespace zodada {

namespace {
void Grow(std::string& record, size_t last) {
  if (record.size() < last) record.resize(last, '\0');
}
}  // namespace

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

int16_t ToStoredRecord(int32_t number) {
  if (number < 0 || number > kMaxStoredRecord) throw RunError(kErrOverflow, "record number");
  return static_cast<int16_t>(number > 32767 ? number - 65535 : number);
}

}  // namespace zodada
