// The Tiny Tafel utility (program "KDRTTFL", utility and setup code "TTFL"): one line per
// surname of the selected persons with the earliest and latest birth year, two interest levels,
// the person count and the earliest and latest birth places. "BUILD" makes the surname table
// from the index order (the index must be sorted by surname first) and shows it in the table
// window, where rows can be marked deleted and levels changed and written back to the persons;
// "PRINT" writes the Tiny Tafel through report "TTFL".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/family_records.h"

namespace zodada {

// Flags of a surname row.
constexpr int16_t kLatestLevelMask = 3, kEarliestLevelMask = 12;
constexpr int16_t kLatestChanged = 0x10, kEarliestChanged = 0x20, kRowDeleted = 0x80;
constexpr const char* kInterestCharacters = " .:*";

struct SurnameRow {
  int16_t earliest = 0;   // person number; the latest person when the group has no earliest
  int16_t latest = 0;
  int16_t count = 0;
  int16_t flags = 0;
  int16_t order = 0;      // the row written at this position of the file
  int16_t soundexNumber = 0;
};

extern std::vector<SurnameRow> SurnameTable;  // rows 1 to SurnameRowCount
extern int16_t SurnameRowCount;
extern int16_t SurnameKeyKind;    // 0 as stored, 1 upper-cased, 2 Soundex, 3 Soundex and surname
extern int16_t SurnameKeyLength;
extern std::string CurrentSurnameKey, PreviousSurnameKey;
extern int16_t TableChangeCount;  // edited cells of the last showing; -1 levels not yet written back
extern std::vector<std::string> SurnameGridRows;  // 37-character row texts, 1 to SurnameRowCount

void TinyTafelExportMain(const std::string& word);
// The filing surname of the person in Person into CurrentSurnameKey; Person is left as found.
void SurnameKey();
void BuildSurnameTable();
void ShowSurnameTable();
// Shows the rows in the table window; the edited cells come back in `rows` and `changes`.
void ShowSurnameTableWindow(std::vector<std::string>& rows, int16_t count, int16_t& changes);
void ApplyTableEdits();
void WriteTinyTafelFile();
void RegisterTinyTafel();

// The row's Soundex code from its number (19530: "S530").
std::string SoundexOfNumber(int16_t number);

void ResetTinyTafel();

}  // namespace zodada
