// One listing per record layout: a template lists every field once, at its offset from 0, and
// the same listing reads the record (FieldReader) and writes it (FieldWriter), so a reader and
// its writer can never disagree on where a field lies.
#pragma once
#include <cstdint>
#include <cstring>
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

// Whether every text of a buffer already has its width, so that WholeRecordReader can copy
// the record's texts into their storage as it stands.
struct TextWidths {
  bool fit = true;
  template <class T> void Byte(size_t, const T&) {}
  template <class T> void Int(size_t, const T&) {}
  template <class T> void Long(size_t, const T&) {}
  template <class T> void Double(size_t, const T&) {}
  void Text(size_t, size_t width, const std::string& v) { fit = fit && v.size() == width; }
};

// The reader of a record that holds every byte its layout reads, into a buffer whose texts
// have their widths (the caller checks both once, against LayoutExtent and TextWidths): the
// same fields as FieldReader, without a test for each. A record read is decoded field by
// field, so this is the hot path of every walk over a family.
struct WholeRecordReader {
  const char* rec;
  uint8_t At(size_t off) const { return static_cast<uint8_t>(rec[off]); }
  void Byte(size_t off, uint8_t& v) const { v = At(off); }
  void Int(size_t off, int16_t& v) const { v = static_cast<int16_t>(At(off) | (At(off + 1) << 8)); }
  void Long(size_t off, int32_t& v) const {
    v = static_cast<int32_t>(static_cast<uint32_t>(At(off)) | (static_cast<uint32_t>(At(off + 1)) << 8) |
                             (static_cast<uint32_t>(At(off + 2)) << 16) | (static_cast<uint32_t>(At(off + 3)) << 24));
  }
  void Double(size_t off, double& v) const {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | At(off + static_cast<size_t>(i));
    std::memcpy(&v, &bits, sizeof v);
  }
  void Text(size_t off, size_t width, std::string& v) const { std::memcpy(v.data(), rec + off, width); }
};

// Walks a layout to find how far it reaches: one past its last byte.
struct FieldExtent {
  size_t end = 0;
  void Reach(size_t to) { end = to > end ? to : end; }
  template <class T> void Byte(size_t off, const T&) { Reach(off + 1); }
  template <class T> void Int(size_t off, const T&) { Reach(off + 2); }
  template <class T> void Long(size_t off, const T&) { Reach(off + 4); }
  template <class T> void Double(size_t off, const T&) { Reach(off + 8); }
  template <class T> void Text(size_t off, size_t width, const T&) { Reach(off + width); }
};

template <class R, class L>
size_t LayoutExtent(L layout) {
  R r;
  FieldExtent f;
  layout(f, r);
  return f.end;
}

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
