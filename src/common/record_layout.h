// One listing per record layout: a template lists every field once, at its offset from 0, and
// the same listing reads the record (FieldReader) and writes it (FieldWriter), so a reader and
// its writer can never disagree on where a field lies.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "common/binary_fields.h"

namespace zodada {

struct FieldReader {
  std::string_view rec;
  void Byte(size_t off, uint8_t& v) const { v = GetByte(rec, off + 1); }
  void Int(size_t off, int16_t& v) const { v = GetInt16(rec, off + 1); }
  void Long(size_t off, int32_t& v) const { v = GetInt32(rec, off + 1); }
  void Double(size_t off, double& v) const { v = GetDouble(rec, off + 1); }
  void Text(size_t off, size_t width, std::string& v) const { GetTextInto(rec, off + 1, width, v); }
};

struct FieldWriter {
  std::string& rec;
  void Byte(size_t off, uint8_t v) const { PutByte(rec, off + 1, v); }
  void Int(size_t off, int16_t v) const { PutInt16(rec, off + 1, v); }
  void Long(size_t off, int32_t v) const { PutInt32(rec, off + 1, v); }
  void Double(size_t off, double v) const { PutDouble(rec, off + 1, v); }
  // Texts are written whole at their width: padded with blanks or cut.
  void Text(size_t off, size_t width, const std::string& v) const { PutText(rec, off + 1, width, v); }
};

// A family stamp (year, month*100+day, hour*100+minute) at `off`.
template <class F, class S>
void StampLayout(F& f, S& s, size_t off) {
  f.Int(off, s.year);
  f.Int(off + 2, s.monthDay);
  f.Int(off + 4, s.time);
}

// The bytes of record `r` of `size` bytes, written through `layout`.
template <class R, class L>
std::string EncodeWith(const R& r, size_t size, L layout) {
  std::string bytes(size, '\0');
  FieldWriter f{bytes};
  layout(f, r);
  return bytes;
}

template <class R, class L>
R DecodeWith(std::string_view bytes, L layout) {
  R r;
  FieldReader f{bytes};
  layout(f, r);
  return r;
}

}  // namespace zodada
