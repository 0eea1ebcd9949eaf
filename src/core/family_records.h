// The records of a family file: the name file (one 100-byte person record per person), the
// address file (108- or 152-byte address records) and the misc-info file (50-byte records whose
// type byte selects the body: marriages, places, notes, events and other records). Record 0 of
// each file is its header. Each layout is one table of offsets in family_records.cpp, used by
// both the reader and the writer; integers are 16-bit little-endian, texts blank-padded, and
// record numbers, counts and links are kept in the stored form of core/binary_fields.h.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace zodada {

constexpr int kPersonSize = 100;
constexpr int kNameHeaderUsed = 23;      // bytes of the name header that carry fields
constexpr int kDataHeaderSize = 19;      // the address and misc-info headers
constexpr int kShortAddressSize = 108;
constexpr int kLongAddressSize = 152;
constexpr int kAddressPrefixSize = 18;
constexpr int kMiscSize = 50;
constexpr int kMiscPrefixSize = 3;
constexpr int kMiscHeaderSize = 17;      // the other-record header at record offset 3
constexpr int32_t kMaxPersons = 32767;

// Owner kinds of records that belong to another record.
constexpr uint8_t kOwnerPerson = 1;
constexpr uint8_t kOwnerAddress = 2;
constexpr uint8_t kOwnerMarriage = 3;
constexpr uint8_t kOwnerEvent = 6;
constexpr uint8_t kOwnerOther = 10;      // an address of an education, work, military or medical record

// Misc-info type codes as the system writes them.
constexpr uint8_t kMiscMarriage = 3;
constexpr uint8_t kMiscPlaces = 4;
constexpr uint8_t kMiscNote = 5;
constexpr uint8_t kMiscEvent = 6;
constexpr uint8_t kMiscEducation = 7;
constexpr uint8_t kMiscWork = 8;
constexpr uint8_t kMiscMilitary = 9;
constexpr uint8_t kMiscMedical = 10;
constexpr uint8_t kMiscEventOld = 11;    // older event records, same body
constexpr uint8_t kMiscLongPlace = 12;
constexpr uint8_t kMiscFree = 255;

// The body a type byte selects: the numeric code above for every accepted spelling ("3", "F",
// "A", 11, ...), 255 for a free record, 0 for a type no reader knows. A table of all 256 type
// bytes, as every record read asks it.
namespace detail {
constexpr std::array<uint8_t, 256> MiscBodyKinds() {
  std::array<uint8_t, 256> kinds{};
  const std::pair<uint8_t, uint8_t> spellings[] = {
      {kMiscMarriage, kMiscMarriage},   {'3', kMiscMarriage},   {kMiscPlaces, kMiscPlaces},
      {'4', kMiscPlaces},               {kMiscNote, kMiscNote}, {'F', kMiscNote},
      {kMiscEvent, kMiscEvent},         {kMiscEventOld, kMiscEvent},
      {kMiscEducation, kMiscEducation}, {'7', kMiscEducation},  {kMiscWork, kMiscWork},
      {'8', kMiscWork},                 {kMiscMilitary, kMiscMilitary}, {'9', kMiscMilitary},
      {kMiscMedical, kMiscMedical},     {'A', kMiscMedical},    {kMiscLongPlace, kMiscLongPlace},
      {kMiscFree, kMiscFree}};
  for (const auto& [type, kind] : spellings) kinds[type] = kind;
  return kinds;
}
inline constexpr std::array<uint8_t, 256> kMiscBodyKinds = MiscBodyKinds();
}  // namespace detail

inline uint8_t MiscBodyKind(uint8_t type) { return detail::kMiscBodyKinds[type]; }

struct FamilyStamp {
  int16_t year = 0;
  int16_t monthDay = 0;  // month * 100 + day
  int16_t time = 0;      // hour * 100 + minute
  bool operator==(const FamilyStamp&) const = default;
};

// A header's flags word holds bits, not a number: the in-use mark is set when any bit from the
// in-use bit (256) upward is, bit 15 included.
inline bool HeaderInUse(int16_t flags) { return static_cast<uint16_t>(flags) >= 256; }

struct NameFileHeader {
  uint8_t signature = 'N';
  int16_t flags = 0;          // bit 0 long place names; 256 in use; bits 1-7 must be 0
  int16_t recordCount = 0;    // stored form
  FamilyStamp stamp;
  int16_t updateYear = 0, updateMonthDay = 0;
  int16_t resetYear = 0, resetMonthDay = 0;
  int16_t ownChanges = 0;     // persons whose own data changed since the reset
  int16_t anyChanges = 0;     // persons changed in any way since the reset
  bool operator==(const NameFileHeader&) const = default;
};

struct DataFileHeader {
  uint8_t signature = 'A';    // "A" address file, "M" misc-info file
  int16_t flags = 0;          // low byte the form (address: 0 short, 1 long); 256 in use
  int16_t recordCount = 0;    // stored form
  FamilyStamp stamp;
  int16_t updateYear = 0, updateMonthDay = 0;
  int16_t freeHead = 0;       // stored form
  int16_t freeCount = 0;      // stored form
  bool operator==(const DataFileHeader&) const = default;
};

struct PersonRecord {
  uint8_t status = 1;
  int16_t ownNumber = 0;
  int16_t father = 0, mother = 0;
  int16_t firstChild = 0, nextChildOfFather = 0, nextChildOfMother = 0;
  int16_t firstPlaceNames = 0, firstMarriage = 0, unused17 = 0, firstAddress = 0, firstNote = 0;
  int16_t firstEducation = 0, firstWork = 0, firstMilitary = 0, firstMedical = 0, firstEvent = 0;
  uint8_t certainty = 0;
  uint8_t flags = 0;          // 32 related data changed, 64 own data changed, 128 keeps own surname
  std::string unused35 = std::string(2, '\0');
  std::string gender = " ";
  int16_t birthYear = 0, birthMonthDay = 0, birthTime = 0;
  int16_t deathYear = 0, deathMonthDay = 0, deathTime = 0;  // death year 9999: deceased, year unknown
  std::string surname = std::string(20, ' ');
  std::string givenNames = std::string(30, ' ');
  bool operator==(const PersonRecord&) const = default;
};

struct AddressPrefix {
  uint8_t status = 2;         // 2 in use, 255 free
  int16_t ownNumber = 0;
  uint8_t ownerKind = 0;
  int16_t owner = 0;
  int16_t next = 0;           // next address of the owner; in a free record the next free one
  int16_t firstNote = 0;
  int16_t fromYear = 0, fromMonthDay = 0, toYear = 0, toMonthDay = 0;
  bool operator==(const AddressPrefix&) const = default;
};

struct ShortAddress {
  int16_t areaCode = 0, exchange = 0, number = 0;
  std::string line1 = std::string(30, ' '), line2 = std::string(30, ' ');
  std::string city = std::string(15, ' '), state = std::string(4, ' '), zip = std::string(5, ' ');
  bool operator==(const ShortAddress&) const = default;
};

struct LongAddress {
  std::string telephone = std::string(14, ' ');
  std::string line1 = std::string(30, ' '), line2 = std::string(30, ' ');
  std::string city = std::string(20, ' '), state = std::string(12, ' ');
  std::string postalCode = std::string(12, ' '), country = std::string(16, ' ');
  bool operator==(const LongAddress&) const = default;
};

struct MiscPrefix {
  uint8_t type = 0;
  int16_t ownNumber = 0;
  bool operator==(const MiscPrefix&) const = default;
};

struct MarriageRecord {
  uint8_t ownerKind = kOwnerPerson;
  int16_t partner1 = 0, partner1Next = 0;
  int16_t firstAddress = 0, firstNote = 0;
  int16_t marriageYear = 0, marriageMonthDay = 0, endYear = 0, endMonthDay = 0;
  int16_t placeNames = 0;
  int16_t partner2 = 0, partner2Next = 0;
  std::string marriageType = std::string(12, ' '), endType = std::string(12, ' ');
  bool operator==(const MarriageRecord&) const = default;
};

struct PlaceNamesRecord {
  uint8_t pairKind = 0;       // 1 birth and death places, 3 marriage and end places
  int16_t owner = 0;
  std::string place1 = std::string(22, ' '), place2 = std::string(22, ' ');
  bool operator==(const PlaceNamesRecord&) const = default;
};

struct NoteRecord {
  uint8_t ownerKind = 0;
  int16_t owner = 0;
  int16_t next = 0, previous = 0;
  int16_t lineNumber = 0;     // in the first line: the number of lines
  std::string text = std::string(38, ' ');
  bool operator==(const NoteRecord&) const = default;
};

struct EventRecord {
  uint8_t ownerKind = kOwnerPerson;
  int16_t owner = 0;
  int16_t next = 0;
  int16_t edited = 0;
  int16_t firstNote = 0;
  int16_t longPlace = 0;
  uint8_t eventNumber = 0;
  int16_t year = 0, monthDay = 0;
  std::string certainty = " ";
  std::string code = std::string(8, ' ');
  std::string place = std::string(22, ' ');
  bool operator==(const EventRecord&) const = default;
};

struct LongPlaceRecord {
  uint8_t ownerKind = 0;
  int16_t owner = 0;
  int16_t next = 0;
  uint8_t placeKind = 0;      // 1 birth, 2 death, 3 marriage, 4 end of marriage, 0 an event's place
  std::string name = std::string(41, ' ');
  bool operator==(const LongPlaceRecord&) const = default;
};

// The header of an education, work, military or medical record; in a free record its `next`
// (record offset 6) holds the next free record.
struct OtherRecordHeader {
  uint8_t ownerKind = kOwnerPerson;
  int16_t owner = 0;
  int16_t next = 0;
  int16_t firstAddress = 0, firstNote = 0;
  int16_t date1Year = 0, date1MonthDay = 0, date2Year = 0, date2MonthDay = 0;
  bool operator==(const OtherRecordHeader&) const = default;
};

struct EducationDetail {
  std::string level = std::string(8, ' ');
  std::string major1 = std::string(9, ' '), major2 = std::string(9, ' ');
  std::string degree = std::string(4, ' ');
  bool operator==(const EducationDetail&) const = default;
};

struct WorkDetail {
  std::string title = std::string(30, ' ');
  bool operator==(const WorkDetail&) const = default;
};

struct MilitaryDetail {
  std::string service = std::string(22, ' '), status = std::string(8, ' ');
  bool operator==(const MilitaryDetail&) const = default;
};

struct MedicalDetail {
  std::string diagnosis = std::string(22, ' '), status = std::string(8, ' ');
  bool operator==(const MedicalDetail&) const = default;
};

// Decoders take the record's bytes (shorter input reads as zeros and blanks); encoders write
// their fields into `record` at the record's own offsets (growing it as needed), so a prefix and
// a body encode into one record string.
NameFileHeader DecodeNameHeader(std::string_view record);
void EncodeNameHeader(std::string& record, const NameFileHeader& h);
DataFileHeader DecodeDataHeader(std::string_view record);
void EncodeDataHeader(std::string& record, const DataFileHeader& h);

PersonRecord DecodePerson(std::string_view record);
void EncodePerson(std::string& record, const PersonRecord& p);

AddressPrefix DecodeAddressPrefix(std::string_view record);
void EncodeAddressPrefix(std::string& record, const AddressPrefix& a);
ShortAddress DecodeShortAddress(std::string_view record);
void EncodeShortAddress(std::string& record, const ShortAddress& a);
LongAddress DecodeLongAddress(std::string_view record);
void EncodeLongAddress(std::string& record, const LongAddress& a);

MiscPrefix DecodeMiscPrefix(std::string_view record);
void EncodeMiscPrefix(std::string& record, const MiscPrefix& m);
MarriageRecord DecodeMarriage(std::string_view record);
void EncodeMarriage(std::string& record, const MarriageRecord& m);
PlaceNamesRecord DecodePlaceNames(std::string_view record);
void EncodePlaceNames(std::string& record, const PlaceNamesRecord& p);
NoteRecord DecodeNote(std::string_view record);
void EncodeNote(std::string& record, const NoteRecord& n);
EventRecord DecodeEvent(std::string_view record);
void EncodeEvent(std::string& record, const EventRecord& e);
LongPlaceRecord DecodeLongPlace(std::string_view record);
void EncodeLongPlace(std::string& record, const LongPlaceRecord& p);
OtherRecordHeader DecodeOtherHeader(std::string_view record);
void EncodeOtherHeader(std::string& record, const OtherRecordHeader& h);
EducationDetail DecodeEducation(std::string_view record);
void EncodeEducation(std::string& record, const EducationDetail& d);
WorkDetail DecodeWork(std::string_view record);
void EncodeWork(std::string& record, const WorkDetail& d);
MilitaryDetail DecodeMilitary(std::string_view record);
void EncodeMilitary(std::string& record, const MilitaryDetail& d);
MedicalDetail DecodeMedical(std::string_view record);
void EncodeMedical(std::string& record, const MedicalDetail& d);

// Each decoder also as DecodeInto(record, value): the same fields into an existing buffer,
// reusing the storage of its texts (the record buffers of a chain walk).
void DecodeInto(std::string_view record, NameFileHeader& value);
void DecodeInto(std::string_view record, DataFileHeader& value);
void DecodeInto(std::string_view record, PersonRecord& value);
void DecodeInto(std::string_view record, AddressPrefix& value);
void DecodeInto(std::string_view record, ShortAddress& value);
void DecodeInto(std::string_view record, LongAddress& value);
void DecodeInto(std::string_view record, MiscPrefix& value);
void DecodeInto(std::string_view record, MarriageRecord& value);
void DecodeInto(std::string_view record, PlaceNamesRecord& value);
void DecodeInto(std::string_view record, NoteRecord& value);
void DecodeInto(std::string_view record, EventRecord& value);
void DecodeInto(std::string_view record, LongPlaceRecord& value);
void DecodeInto(std::string_view record, OtherRecordHeader& value);
void DecodeInto(std::string_view record, EducationDetail& value);
void DecodeInto(std::string_view record, WorkDetail& value);
void DecodeInto(std::string_view record, MilitaryDetail& value);
void DecodeInto(std::string_view record, MedicalDetail& value);

// The bytes of new records: a person (50 zero bytes, then 50 blanks, status 1, its number, a
// blank gender letter), an address of form 0 short or 1 long, a misc-info record of `type`.
std::string NewPersonBytes(int16_t storedNumber);
std::string NewAddressBytes(int form, int16_t storedNumber);
std::string NewMiscBytes(uint8_t type, int16_t storedNumber);

// Record-number helpers. UnsignedTimes: (stored + 65535 when negative, else stored) * factor.
int32_t UnsignedTimes(int16_t stored, int16_t factor);
// The stored form of `value` / `divisor` (divided, rounded halves to even, when divisor > 0):
// 32768 to 65534 become value - 65535; 65535 and above, and values below -32767, become 0.
// Inline: every record read checks its own number with it (divisor 1, no division).
int64_t RoundedQuotient(int32_t value, int16_t divisor);
inline int16_t ToRecordNumber(int32_t value, int16_t divisor) {
  int64_t v = divisor > 1 ? RoundedQuotient(value, divisor) : value;
  if (v >= 32768 && v <= 65535) v -= 65535;
  else if (v > 65535 || v < -32767) v = 0;
  return static_cast<int16_t>(v);
}

}  // namespace zodada
