// The index file: the persons of one family file in a chosen sort order. One procedure,
// OpenIndexFile, opens, checks, reads and writes it, driven by a mode word.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/family_records.h"

namespace zodada {

constexpr int kIndexChannel = 4;
constexpr int kIndexHeaderSize = 16;
constexpr int16_t kPersonNumberField = 0x0902;  // the last sort field: person number, ascending

struct IndexHeader {
  uint8_t signature = 'X';
  uint8_t version = 1;
  int16_t layout = 0;  // bits 0-4 field count, bit 5 married names, bits 6+ option word x 64
  FamilyStamp stamp;
  int16_t createdYear = 0, createdMonthDay = 0;
  int16_t count = 0;   // persons indexed
};

std::string EncodeIndexHeader(const IndexHeader& h);
IndexHeader DecodeIndexHeader(const std::string& bytes);

extern IndexHeader IndexHeaderBuffer;
extern int16_t IndexFieldCount;
extern std::array<int16_t, 13> IndexFieldDescs;  // 1..IndexFieldCount used
extern std::vector<int16_t> IndexOrder;          // 1..N used
extern int16_t IndexCount;

// The full path of the index file of the current setup.
std::string IndexFilePath();

// "CREATE", "CHECK", "READ" or "WRITE", each optionally followed by "Q" (quietly).
void OpenIndexFile(const std::string& mode);

// Puts the sort fields of the index just opened into SortFieldTable (index_keys.h): each
// descriptor's kind at its position with its descending bit, the text kinds with their length.
void ApplyIndexFields();

void ResetIndexFile();

}  // namespace zodada
