/*
 * Turns numbers into their 16-bit stored form, as raw bytes or as a signed record link.
 */
#include "common/binary_fields.h"

#include <cstring>

#include "common/run_error.h"

namespace zodada {

std::string Int16Bytes(int16_t value) {
  std::string out;
  PutInt16(out, 1, value);
  return out;
}

int16_t ToStoredRecord(int32_t number) {
  // 65535 must be refused, since less 65535 it would be stored as 0, meaning none; 65534 still
  // fits, as -1.
  if (number < 0 || number > kMaxStoredRecord) throw RunError(kErrOverflow, "record number");
  return static_cast<int16_t>(number > 32767 ? number - 65535 : number);
}

}  // namespace zodada
