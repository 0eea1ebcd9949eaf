/*
 * Turns the chosen sort fields and options into one key per person that sorts correctly by plain
 * byte comparison. PrepareIndexKeys has to run first: it reads SortFieldTable and RunState, has
 * BuildIndexFields make the descriptors, and leaves options and lengths in IndexKeyRun.
 * BuildIndexKey then reads a person and joins the parts from TextKeyPart, DateKeyPart and the
 * person number in descriptor order. Each part has a fixed width, so a field lies at the same
 * offset in all keys of a run.
 */
#include "core/index_keys.h"

#include <cstdlib>

#include "common/fixed_text.h"
#include "common/numbers.h"
#include "core/calendar.h"
#include "core/person_texts.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/soundex.h"
#include "core/system_tables.h"
#include "core/index_file.h"

namespace zodada {

// Given name in second position, ascending, with length 15 is held as 2 * 256 + 15 = 527.
std::array<int16_t, kSortKinds + 1> SortFieldTable{};
std::string SortSeqMap;
IndexKeyRunRecord IndexKeyRun;

namespace {

constexpr int kSurnameField = 34;
constexpr size_t kDateBuffer = 11, kPlaceBuffer = 41;

int KindOf(int16_t descriptor) { return (descriptor >> 8) & 255; }
bool Descending(int16_t descriptor) { return (descriptor & kSortDescending) != 0; }

char Code(int v) { return static_cast<char>(static_cast<unsigned char>(v)); }

// The surname a key sorts by: her first husband's under the married-name rule.
std::string KeySurname() {
  const bool female = GenderLetters.size() > 2 && Person.gender == FixedText(GenderLetters[2], 1);
  // The husband's name is used only with a first marriage on record and flag 0x80 clear; otherwise
  // her own surname counts. Both ways the result has the same fixed width.
  if (RunState.marriedNames != 0 && female && Person.firstMarriage != 0 && (Person.flags & 0x80) == 0) {
    PersonNameText(1);
    return FixedText(LastPersonName, kSurnameField);
  }
  return FixedText(Trim(Person.surname), kSurnameField);
}

}  // namespace

void BuildIndexFields() {
  IndexFieldDescs.fill(0);
  for (int kind = 1; kind <= 8; ++kind) {
    const int16_t entry = SortFieldTable[static_cast<size_t>(kind)];
    const int p = (entry >> 8) & 255;
    if (p >= static_cast<int>(IndexFieldDescs.size())) continue;
    // Kinds are visited in ascending order, so the first to claim a position keeps it. Unused
    // kinds have position 0 and land in slot 0, which the next loop leaves out.
    if (IndexFieldDescs[static_cast<size_t>(p)] == 0)
      IndexFieldDescs[static_cast<size_t>(p)] = static_cast<int16_t>(kind * 256 + (entry & 255));
  }
  int16_t count = 0;
  for (size_t i = 1; i <= 8; ++i) {
    const int16_t d = IndexFieldDescs[i];
    if (d == 0) continue;
    // Cleared before the store, because both may be the same slot; the other order would wipe a
    // field that needs no move. Positions 1 and 3 become 1 and 2.
    IndexFieldDescs[i] = 0;
    IndexFieldDescs[static_cast<size_t>(++count)] = d;
  }
  // The number settles ties: persons equal in all chosen fields follow in number order, and no two
  // persons share a key.
  IndexFieldDescs[static_cast<size_t>(++count)] = kPersonNumberField;
  IndexFieldCount = count;
}

int16_t KeyPartLength(int16_t descriptor, int16_t nameOption, int16_t dateOption) {
  const int kind = KindOf(descriptor);
  const int16_t length = descriptor & 127;
  if (IsTextKind(kind)) {
    if (nameOption == 2) return 4;
    // A name of length 10 takes 14 bytes here, the four-character Soundex code and then the text.
    if (nameOption == 3) return static_cast<int16_t>(length + 4);
    return length;
  }
  if (IsDateKind(kind)) {
    constexpr int16_t kDateParts[8] = {4, 4, 4, 3, 3, 2, 1, 1};
    return kDateParts[dateOption & 7];
  }
  if (kind == kSortSexCode) return 1;
  return 2;
}

std::string TextKeyPart(const std::string& text, int length, bool ascending) {
  // Code 255 puts blank texts after the filled ones in ascending order; BuildIndexKey leaves the
  // rest of the part as spaces.
  if (ascending && Trim(text).empty()) return std::string(1, Code(255));
  std::string part;
  switch (IndexKeyRun.nameOption) {
    case 1: part = Uctran(text); break;
    case 2:
    case 3: {
      std::string code(4, '0');
      Soundex(text, code);
      // With the code in front, names that sound alike come together and are then ordered by
      // spelling.
      part = IndexKeyRun.nameOption == 2 ? code : code + text;
      break;
    }
    default: part = text;
  }
  // Translation comes last, so it also applies to capitals and Soundex codes made above.
  if (IndexKeyRun.sortSeq) SortSeqTable("TRAN", SortSeqMap, part, length);
  return part;
}

std::string DateKeyPart(int16_t monthDayIn, int16_t yearIn, bool ascending) {
  const int monthDay = std::abs(static_cast<int>(monthDayIn));
  const int year = std::abs(static_cast<int>(yearIn));
  // A missing date sorts last in ascending order. In descending order its zero bytes become 255 by
  // inversion, which puts it last as well.
  if (monthDay == 0 && year == 0 && ascending) return std::string(4, Code(255));
  auto cap = [](int v) { return Code(v > 255 ? 255 : v); };
  // Month-day 312 and year 1850 give the bytes 3, 12, 18 and 50, which compare in date order when
  // the century leads.
  const char month = cap(monthDay / 100), day = cap(monthDay % 100);
  const char century = cap(year / 100), yy = cap(year % 100);
  switch (IndexKeyRun.dateOption) {
    case 1: return {month, day, century, yy};
    case 2: return {day, month, century, yy};
    case 3: return {century, yy, month, ' '};
    case 4: return {month, day, ' ', ' '};
    case 5: return {century, yy, ' ', ' '};
    case 6: return {month, ' ', ' ', ' '};
    case 7: return {day, ' ', ' ', ' '};
    default: return {century, yy, month, day};
  }
}

// The high byte goes first so that bytes compare like numbers: person 1000 gives 3 and 232, since
// 3 * 256 + 232 = 1000.
char IdKeyHigh(int32_t n) { return Code((std::abs(n) / 256) & 255); }
char IdKeyLow(int32_t n) { return Code(std::abs(n) & 255); }

void SortSeqTable(const std::string& word, std::string& map, std::string& text, int length) {
  if (word == "BUILD") {
    // Characters without a row in the table keep code 0 and are therefore dropped by "TRAN".
    map.assign(255, '\0');
    int16_t index = 0;
    LoadTable("SORTSEQ", index, 0);
    for (const std::string& row : TableRowsOf(index)) {
      if (row.empty()) continue;
      const double n = LeadingNumber(Mid(row, 2, 3));
      const unsigned char c = static_cast<unsigned char>(row[0]);
      // A row "a065" stores 65 at index 96, so "a" sorts as "A".
      if (c > 0 && n >= 0 && n <= 255) map[c - 1] = Code(static_cast<int>(n));
    }
    ReleaseTable("SORTSEQ");
  } else if (word == "TRAN") {
    const size_t limit = std::min(text.size(), static_cast<size_t>(length < 0 ? 0 : length));
    std::string kept;
    for (size_t i = 0; i < limit; ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      // Code 0 has no place in the map, which starts at code 1, so it is kept as it is.
      if (c == 0) {
        kept += text[i];
      } else if (map.size() >= c && map[c - 1] != '\0') {
        kept += map[c - 1];
      }
    }
    // If the apostrophe is dropped and the letters are mapped, "O'Brien" with length 7 becomes six
    // characters and one code 0. Text past the limit is left alone.
    kept.resize(limit, '\0');
    text.replace(0, limit, kept);
  }
}

void PrepareIndexKeys() {
  IndexKeyRunRecord& run = IndexKeyRun;
  // The fresh record matters because the key length is summed up from 0 below.
  run = IndexKeyRunRecord{};
  bool textPlaced = false, datePlaced = false;
  for (int kind = 1; kind <= 8; ++kind) {
    if ((SortFieldTable[static_cast<size_t>(kind)] >> 8) == 0) continue;
    textPlaced |= IsTextKind(kind);
    datePlaced |= IsDateKind(kind);
  }
  if (textPlaced) {
    // The option word holds the name option in bits 0 and 1, the date option in bits 2 to 4 and
    // SORTSEQ in bit 6: 69 means Caps, MDY and SORTSEQ on.
    run.nameOption = static_cast<int16_t>(RunState.indexOptions & 3);
    run.sortSeq = (RunState.indexOptions & 64) != 0;
    if (run.sortSeq) SortSeqTable("BUILD", SortSeqMap, SortSeqMap, 0);
  }
  if (datePlaced) run.dateOption = static_cast<int16_t>((RunState.indexOptions / 4) & 7);
  BuildIndexFields();
  for (int i = 1; i <= IndexFieldCount; ++i) {
    const int16_t d = IndexFieldDescs[static_cast<size_t>(i)];
    run.partLength[static_cast<size_t>(i)] = KeyPartLength(d, run.nameOption, run.dateOption);
    // Surname 10, birth date 4 and person number 2 add up to a key of 16 bytes.
    run.keyLength = static_cast<int16_t>(run.keyLength + run.partLength[static_cast<size_t>(i)]);
    const int kind = KindOf(d);
    // The marriage date is left out because BuildIndexKey takes it from the marriage record, not
    // from the vital event texts.
    run.datesUsed |= kind == kSortBirthDate || kind == kSortDeathDate;
    run.placesUsed |= kind == kSortBirthPlace || kind == kSortDeathPlace;
  }
  if (run.datesUsed || run.placesUsed) UseConfiguredDateFormat();
}

std::string BuildIndexKey(int16_t m) {
  const IndexKeyRunRecord& run = IndexKeyRun;
  ReadPerson(m);
  std::string bdate, bplace, ddate, dplace, age;
  int16_t birthYear = 0, birthMonthDay = 0, deathYear = 0, deathMonthDay = 0;
  if (run.datesUsed || run.placesUsed) {
    bdate.assign(kDateBuffer, ' ');
    ddate.assign(kDateBuffer, ' ');
    if (run.placesUsed) {
      bplace.assign(kPlaceBuffer, ' ');
      dplace.assign(kPlaceBuffer, ' ');
    }
    VitalEventsText(bdate, bplace, ddate, dplace, age);
    // The dates are read back out of the formatted texts, so DateFormatCode has to match the
    // format they were written in.
    birthYear = DateTextYear(bdate, DateFormatCode);
    birthMonthDay = DateTextMonthDay(bdate, DateFormatCode);
    deathYear = DateTextYear(ddate, DateFormatCode);
    deathMonthDay = DateTextMonthDay(ddate, DateFormatCode);
  }
  // Filled with spaces, so a part shorter than its field is padded on the right.
  std::string key(static_cast<size_t>(run.keyLength), ' ');
  size_t offset = 0;
  for (int i = 1; i <= IndexFieldCount; ++i) {
    const int16_t d = IndexFieldDescs[static_cast<size_t>(i)];
    const size_t length = static_cast<size_t>(run.partLength[static_cast<size_t>(i)]);
    const bool ascending = !Descending(d);
    std::string part;
    switch (KindOf(d)) {
      case kSortSurname: part = TextKeyPart(KeySurname(), static_cast<int>(length), ascending); break;
      case kSortGivenName: part = TextKeyPart(Person.givenNames, static_cast<int>(length), ascending); break;
      case kSortBirthDate: part = DateKeyPart(birthMonthDay, birthYear, ascending); break;
      case kSortMarriageDate: {
        int16_t year = 0, monthDay = 0;
        // Without a marriage, or when its record cannot be read, both values stay 0 and count as a
        // missing date.
        if (Person.firstMarriage != 0) {
          ReadMiscRecord(Person.firstMarriage);
          if (StatusFlag) {
            year = Marriage.marriageYear;
            monthDay = Marriage.marriageMonthDay;
          }
        }
        part = DateKeyPart(monthDay, year, ascending);
        break;
      }
      case kSortDeathDate: part = DateKeyPart(deathMonthDay, deathYear, ascending); break;
      case kSortBirthPlace: part = TextKeyPart(bplace, static_cast<int>(length), ascending); break;
      case kSortDeathPlace: part = TextKeyPart(dplace, static_cast<int>(length), ascending); break;
      case kSortSexCode: part = FixedText(Person.gender, 1); break;
      default: part = {IdKeyHigh(m), IdKeyLow(m)};
    }
    // Both counts are cut to the field's length, so a longer part neither spills into the next
    // field nor lengthens the key.
    key.replace(offset, std::min(part.size(), length), part, 0, std::min(part.size(), length));
    // Inverting reverses the byte order: "A" (65) becomes 190 and "B" (66) becomes 189, so "B"
    // comes first. The padding is inverted too, keeping short texts in proper reverse order.
    if (!ascending)
      for (size_t k = offset; k < offset + length; ++k) key[k] = Code(static_cast<unsigned char>(key[k]) ^ 255);
    offset += length;
  }
  return key;
}

void ResetIndexKeys() {
  SortFieldTable.fill(0);
  SortSeqMap.clear();
  IndexKeyRun = IndexKeyRunRecord{};
}

}  // namespace zodada
