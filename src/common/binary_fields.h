// Fields of fixed-length records held as byte strings: 16- and 32-bit little-endian integers,
// IEEE doubles and fixed texts at 1-based byte positions, and the stored form of record numbers.
// Every record layout reads and writes its fields through these, from one table of positions.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zodada {

// Reads past the end of `record` give zero bytes (and blanks for texts), never a fault.
int16_t GetInt16(std::string_view record, size_t pos);
int32_t GetInt32(std::string_view record, size_t pos);
double GetDouble(std::string_view record, size_t pos);
uint8_t GetByte(std::string_view record, size_t pos);
std::string GetText(std::string_view record, size_t pos, size_t width);

// Writes grow `record` with zero bytes when it is too short.
void PutInt16(std::string& record, size_t pos, int16_t value);
void PutInt32(std::string& record, size_t pos, int32_t value);
void PutDouble(std::string& record, size_t pos, double value);
void PutByte(std::string& record, size_t pos, uint8_t value);
void PutText(std::string& record, size_t pos, size_t width, std::string_view text);

// Two little-endian bytes of a 16-bit value (what a 2-character text field holds).
std::string Int16Bytes(int16_t value);

// Record numbers, counts and links are 16-bit fields: 1 to 32767 stand for themselves,
// 32768 to 65534 are stored as the number less 65535, 0 means none.
constexpr int32_t kMaxStoredRecord = 65534;
int32_t FromStoredRecord(int16_t stored);
int16_t ToStoredRecord(int32_t number);  // throws RunError 6 (overflow) outside 0..65534

}  // namespace zodada
