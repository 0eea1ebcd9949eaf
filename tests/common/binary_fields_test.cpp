/*
 * Checks the helpers that put numbers and fixed-width text into a record string at one-based
 * positions and read them back, and the mapping of record numbers up to 65534 onto a signed 16-bit
 * field.
 */
#include "common/binary_fields.h"

#include <gtest/gtest.h>

#include "common/fixed_text.h"
#include "common/run_error.h"

namespace zodada {
namespace {

TEST(BinaryFields, IntegersAreLittleEndianAtOneBasedPositions) {
  std::string rec(12, '\0');
  PutInt16(rec, 1, -2);
  PutInt32(rec, 3, 0x01020304);
  PutDouble(rec, 7 - 2, 0.0);  // overlapping write grows nothing beyond what is needed
  // Has to follow the PutDouble, whose eight bytes from position 5 run to 12 and would zero these
  // two.
  PutInt16(rec, 11, 0x1234);
  EXPECT_EQ(GetInt16(rec, 1), -2);
  EXPECT_EQ(static_cast<unsigned char>(rec[0]), 0xFE);
  EXPECT_EQ(static_cast<unsigned char>(rec[1]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(rec[10]), 0x34);
  EXPECT_EQ(static_cast<unsigned char>(rec[11]), 0x12);
  std::string d;
  PutDouble(d, 1, 1234.5);
  EXPECT_EQ(d.size(), 8u);
  EXPECT_EQ(GetDouble(d, 1), 1234.5);
}

TEST(BinaryFields, ReadsPastTheEndGiveZerosAndBlanks) {
  std::string rec = "AB";
  // Only the low byte exists; the absent high byte counts as zero, so the result is 66.
  EXPECT_EQ(GetInt16(rec, 2), 'B');
  EXPECT_EQ(GetInt32(rec, 5), 0);
  EXPECT_EQ(GetText(rec, 2, 4), "B   ");
}

TEST(BinaryFields, TextsArePaddedAndCut) {
  std::string rec(6, 'x');
  PutText(rec, 2, 3, "abcdef");
  EXPECT_EQ(rec, "xabcxx");
  PutText(rec, 2, 3, "a");
  EXPECT_EQ(rec, "xa  xx");
  EXPECT_EQ(FixedText("ab", 4), "ab  ");
  EXPECT_EQ(FixedText("abcdef", 4), "abcd");
  EXPECT_EQ(RTrim("  a b  "), "  a b");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Mid("abc", 5, 1), "");
}

TEST(StoredRecordNumbers, RoundTripAcrossTheSignedRange) {
  struct Case { int32_t number; int16_t stored; };
  // Above 32767 the stored value is the number less 65535, so 32768 gives -32767.
  const Case cases[] = {{0, 0}, {1, 1}, {32767, 32767}, {32768, -32767}, {65534, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(ToStoredRecord(c.number), c.stored) << c.number;
    EXPECT_EQ(FromStoredRecord(c.stored), c.number) << c.number;
  }
  // 65535 less 65535 would be 0, which already stands for number 0.
  EXPECT_THROW(ToStoredRecord(65535), RunError);
  EXPECT_THROW(ToStoredRecord(-1), RunError);
  // -32768 is never written; read back it names no valid record above the limit.
  EXPECT_EQ(FromStoredRecord(-32768), 32767);
}

}  // namespace
}  // namespace zodada
