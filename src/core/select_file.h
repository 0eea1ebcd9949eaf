// The select file: a selection kept on disk, the search rules that made it and one flag byte
// per person (0 not selected, 1 primary, 2 secondary). Read and written on channel 6.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/family_records.h"

namespace zodada {

constexpr int kSelectChannel = 6;
constexpr int kSelectHeaderSize = 32;
constexpr int kSelectRuleSize = 159;

struct SelectHeader {
  uint8_t signature = 'W';
  uint8_t kind = 5;
  uint8_t state = 255;       // 255 while written, 2 complete
  FamilyStamp stamp;
  int16_t createdYear = 0, createdMonthDay = 0;
  std::string program = std::string(4, '\0');  // code of the writing program
  uint8_t zero = 0;
  uint8_t ruleCount = 0;
  uint8_t secondSelect = 0;
  int16_t personCount = 0;
  int16_t primary = 0, secondary = 0, total = 0;
  int16_t lowest = 32767, highest = 0;
};

std::string EncodeSelectHeader(const SelectHeader& h);
SelectHeader DecodeSelectHeader(const std::string& bytes);

extern SelectHeader SelectHeaderBuffer;

// "NEW", "READ" or "WRITE", a trailing "Q" quietly (no chooser, no questions).
void OpenSelectFile(const std::string& mode);
// Mode 0: byte n into flags[n], count = highest n with a non-zero byte; mode 1: the selected
// person numbers from flags[1] on, count = how many. flags[0] = the header's lowest.
void ReadSelectFlags(std::vector<int16_t>& flags, int16_t& count, int mode);
// Mode 0: flags[1..count] are per-person values; mode 1: ascending person numbers.
void WriteSelectFlags(const std::vector<int16_t>& flags, int16_t count, int mode);

void ResetSelectFile();

// Counts one flag byte v written for person n into the header's counts and bounds.
void CountSelectFlag(SelectHeader& h, int16_t n, uint8_t v);

}  // namespace zodada
