// The keys of the index build: the sort field table the index creation form fills, the sort
// field descriptors built from it, and one fixed-length key per person whose plain byte order
// is the chosen order. The sort (index_build.h) only compares whole keys.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zodada {

// Field kinds, 1 to 9.
enum IndexFieldKind : int16_t {
  kSortSurname = 1, kSortGivenName, kSortBirthDate, kSortMarriageDate, kSortDeathDate,
  kSortBirthPlace, kSortDeathPlace, kSortSexCode, kSortIdNumber
};
constexpr int kSortKinds = 9;
constexpr int16_t kSortDescending = 128;
constexpr int kMaxTextFieldLength = 35;
// The default length of each kind (the text kinds' lengths may be changed on the form).
constexpr std::array<int16_t, kSortKinds + 1> kSortFieldLengths = {0, 10, 15, 4, 4, 4, 12, 12, 1, 2};

// Entry per kind (1 to 9): position * 256 + 128 when descending + length; position 0 unused.
extern std::array<int16_t, kSortKinds + 1> SortFieldTable;
// Translation of the character with code c at position c (index c - 1); code 0 drops it.
extern std::string SortSeqMap;

// What a run prepares before the first person: the options in force, each descriptor's key
// part length and the key length L.
struct IndexKeyRunRecord {
  int16_t nameOption = 0;   // 0 Unchanged, 1 Caps, 2 SNDX, 3 SNDX+Text
  int16_t dateOption = 0;   // 0 YMD, 1 MDY, 2 DMY, 3 YM, 4 MD, 5 Y, 6 M, 7 D
  bool sortSeq = false;
  bool datesUsed = false, placesUsed = false;
  std::array<int16_t, 13> partLength{};  // per descriptor 1..IndexFieldCount
  int16_t keyLength = 0;
};
extern IndexKeyRunRecord IndexKeyRun;

inline bool IsTextKind(int kind) {
  return kind == kSortSurname || kind == kSortGivenName || kind == kSortBirthPlace || kind == kSortDeathPlace;
}
inline bool IsDateKind(int kind) { return kind >= kSortBirthDate && kind <= kSortDeathDate; }

// IndexFieldDescs and IndexFieldCount from SortFieldTable: the used kinds in position order
// (of two at one position the lower kind), gaps closed, the person number always last.
void BuildIndexFields();
// The key part length of one descriptor under the given options.
int16_t KeyPartLength(int16_t descriptor, int16_t nameOption, int16_t dateOption);

// The part of a name or place text (`length` the key part length); the caller writes at most
// that many of its characters.
std::string TextKeyPart(const std::string& text, int length, bool ascending);
// The four characters of a date under the run's date option.
std::string DateKeyPart(int16_t monthDay, int16_t year, bool ascending);
char IdKeyHigh(int32_t n);
char IdKeyLow(int32_t n);
// "BUILD" loads `map` from the table SORTSEQ; "TRAN" translates the first `length` characters
// of `text` in place (dropped characters close up, the freed places get code 0).
void SortSeqTable(const std::string& word, std::string& map, std::string& text, int length);

// Takes the options from RunState and SortFieldTable, builds the descriptors, the part lengths
// and L, and loads the SORTSEQ map when it is used.
void PrepareIndexKeys();
// The key of person m (the family files open): L bytes.
std::string BuildIndexKey(int16_t m);

void ResetIndexKeys();

}  // namespace zodada
