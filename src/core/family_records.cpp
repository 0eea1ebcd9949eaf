/*
 * Turns the bytes of name, address and misc-info records into structs and back, and builds the
 * bytes of new records. Each record kind has one layout function that ties its fields to their
 * offsets; the codec macro runs that function with different field objects to measure a record,
 * read it or write it. Where a record has a prefix and a body, two layouts cover separate bytes of
 * one string, so both are encoded into the same record. No file is touched here, and the only
 * thing kept between calls is the record length each encoder works out once.
 */
#include "core/family_records.h"

#include <cmath>

#include "common/binary_fields.h"
#include "common/record_layout.h"
#include "common/numbers.h"

namespace zodada {

namespace {

// Each layout below lists every field once, at its record offset (counted from 0); the same
// listing drives the reader and the writer (core/record_layout.h).

template <class F, class H>
void NameHeaderLayout(F& f, H& h) {
  // Bytes 0 to 14 agree with DataHeaderLayout: the stamp has the six bytes 5 to 10, so the update
  // date starts at 11. The two headers part at offset 15, which is the reset date here.
  f.Byte(0, h.signature);
  f.Int(1, h.flags);
  f.Int(3, h.recordCount);
  StampLayout(f, h.stamp, 5);
  f.Int(11, h.updateYear);
  f.Int(13, h.updateMonthDay);
  f.Int(15, h.resetYear);
  f.Int(17, h.resetMonthDay);
  f.Int(19, h.ownChanges);
  f.Int(21, h.anyChanges);
}

// Offsets 15 and 17 hold the head and the length of the free-record chain where the name header
// has its reset date, so a header must be decoded with the layout of its own file.
template <class F, class H>
void DataHeaderLayout(F& f, H& h) {
  f.Byte(0, h.signature);
  f.Int(1, h.flags);
  f.Int(3, h.recordCount);
  StampLayout(f, h.stamp, 5);
  f.Int(11, h.updateYear);
  f.Int(13, h.updateMonthDay);
  f.Int(15, h.freeHead);
  f.Int(17, h.freeCount);
}

// Numbers and flags end before offset 50 and the two names fill 50 to 99 (20 + 30 characters);
// NewPersonBytes relies on this split for its zero half and its blank half.
template <class F, class P>
void PersonLayout(F& f, P& p) {
  f.Byte(0, p.status);
  f.Int(1, p.ownNumber);
  f.Int(3, p.father);
  f.Int(5, p.mother);
  f.Int(7, p.firstChild);
  f.Int(9, p.nextChildOfFather);
  f.Int(11, p.nextChildOfMother);
  f.Int(13, p.firstPlaceNames);
  f.Int(15, p.firstMarriage);
  f.Int(17, p.unused17);
  f.Int(19, p.firstAddress);
  f.Int(21, p.firstNote);
  f.Int(23, p.firstEducation);
  f.Int(25, p.firstWork);
  f.Int(27, p.firstMilitary);
  f.Int(29, p.firstMedical);
  f.Int(31, p.firstEvent);
  f.Byte(33, p.certainty);
  f.Byte(34, p.flags);
  f.Text(35, 2, p.unused35);
  f.Text(37, 1, p.gender);
  f.Int(38, p.birthYear);
  f.Int(40, p.birthMonthDay);
  f.Int(42, p.birthTime);
  f.Int(44, p.deathYear);
  f.Int(46, p.deathMonthDay);
  f.Int(48, p.deathTime);
  f.Text(50, 20, p.surname);
  f.Text(70, 30, p.givenNames);
}

// Common to both address forms and ends at byte 17; the body of either form continues at 18. The
// prefix does not tell which form follows: that is in the low byte of the file header's flags.
template <class F, class A>
void AddressPrefixLayout(F& f, A& a) {
  f.Byte(0, a.status);
  f.Int(1, a.ownNumber);
  f.Byte(3, a.ownerKind);
  f.Int(4, a.owner);
  f.Int(6, a.next);
  f.Int(8, a.firstNote);
  f.Int(10, a.fromYear);
  f.Int(12, a.fromMonthDay);
  f.Int(14, a.toYear);
  f.Int(16, a.toMonthDay);
}

// The telephone is three numbers at 18 to 23, so the texts start at 24, and the zip ends the
// record at 103 + 5 = 108 bytes.
template <class F, class A>
void ShortAddressLayout(F& f, A& a) {
  f.Int(18, a.areaCode);
  f.Int(20, a.exchange);
  f.Int(22, a.number);
  f.Text(24, 30, a.line1);
  f.Text(54, 30, a.line2);
  f.Text(84, 15, a.city);
  f.Text(99, 4, a.state);
  f.Text(103, 5, a.zip);
}

// The telephone is a text here, so the body has no numeric part and is blank from 18 on in a new
// record. The country ends it at 136 + 16 = 152 bytes.
template <class F, class A>
void LongAddressLayout(F& f, A& a) {
  f.Text(18, 14, a.telephone);
  f.Text(32, 30, a.line1);
  f.Text(62, 30, a.line2);
  f.Text(92, 20, a.city);
  f.Text(112, 12, a.state);
  f.Text(124, 12, a.postalCode);
  f.Text(136, 16, a.country);
}

// The misc-info bodies start at offset 3 and leave these three bytes alone, so encoding a body
// keeps the type and number already in the record.
template <class F, class M>
void MiscPrefixLayout(F& f, M& m) {
  f.Byte(0, m.type);
  f.Int(1, m.ownNumber);
}

// One record carries both partners, each with a next link of its own (offsets 6 and 24), so a
// chain walk must know which partner it came from before it follows a link.
template <class F, class M>
void MarriageLayout(F& f, M& m) {
  f.Byte(3, m.ownerKind);
  f.Int(4, m.partner1);
  f.Int(6, m.partner1Next);
  f.Int(8, m.firstAddress);
  f.Int(10, m.firstNote);
  f.Int(12, m.marriageYear);
  f.Int(14, m.marriageMonthDay);
  f.Int(16, m.endYear);
  f.Int(18, m.endMonthDay);
  f.Int(20, m.placeNames);
  f.Int(22, m.partner2);
  f.Int(24, m.partner2Next);
  f.Text(26, 12, m.marriageType);
  f.Text(38, 12, m.endType);
}

template <class F, class P>
void PlaceNamesLayout(F& f, P& p) {
  f.Byte(3, p.pairKind);
  f.Int(4, p.owner);
  f.Text(6, 22, p.place1);
  f.Text(28, 22, p.place2);
}

template <class F, class N>
void NoteLayout(F& f, N& n) {
  f.Byte(3, n.ownerKind);
  f.Int(4, n.owner);
  f.Int(6, n.next);
  f.Int(8, n.previous);
  f.Int(10, n.lineNumber);
  f.Text(12, 38, n.text);
}

// Fields are packed without alignment: the single byte at 14 puts the year and the month-day at
// the odd offsets 15 and 17.
template <class F, class E>
void EventLayout(F& f, E& e) {
  f.Byte(3, e.ownerKind);
  f.Int(4, e.owner);
  f.Int(6, e.next);
  f.Int(8, e.edited);
  f.Int(10, e.firstNote);
  f.Int(12, e.longPlace);
  f.Byte(14, e.eventNumber);
  f.Int(15, e.year);
  f.Int(17, e.monthDay);
  f.Text(19, 1, e.certainty);
  f.Text(20, 8, e.code);
  f.Text(28, 22, e.place);
}

template <class F, class P>
void LongPlaceLayout(F& f, P& p) {
  f.Byte(3, p.ownerKind);
  f.Int(4, p.owner);
  f.Int(6, p.next);
  f.Byte(8, p.placeKind);
  f.Text(9, 41, p.name);
}

// Fills bytes 3 to 19; the education, work, military and medical layouts below continue at 20 and
// end at 50, the record's end.
template <class F, class H>
void OtherHeaderLayout(F& f, H& h) {
  f.Byte(3, h.ownerKind);
  f.Int(4, h.owner);
  f.Int(6, h.next);
  f.Int(8, h.firstAddress);
  f.Int(10, h.firstNote);
  f.Int(12, h.date1Year);
  f.Int(14, h.date1MonthDay);
  f.Int(16, h.date2Year);
  f.Int(18, h.date2MonthDay);
}

template <class F, class D>
void EducationLayout(F& f, D& d) {
  f.Text(20, 8, d.level);
  f.Text(28, 9, d.major1);
  f.Text(37, 9, d.major2);
  f.Text(46, 4, d.degree);
}

template <class F, class D>
void WorkLayout(F& f, D& d) { f.Text(20, 30, d.title); }

template <class F, class D>
void MilitaryLayout(F& f, D& d) {
  f.Text(20, 22, d.service);
  f.Text(42, 8, d.status);
}

template <class F, class D>
void MedicalLayout(F& f, D& d) {
  f.Text(20, 22, d.diagnosis);
  f.Text(42, 8, d.status);
}

}  // namespace

// The decoder of a record shorter than its layout, or into a buffer whose texts do not have
// their widths, reads every field with its own test; it stays out of line, so that the common
// case of a whole record runs without it. (The extent and the widths are worked out from the
// layout where it is compiled: its offsets and widths are constants.)
#define ZODADA_RECORD_CODEC(Type, Name, Layout)                 \
  Type Decode##Name(std::string_view record) {                  \
    Type value;                                                 \
    DecodeInto(record, value);                                  \
    return value;                                               \
  }                                                             \
  [[gnu::noinline]] static void DecodeFieldByField(std::string_view record, Type& value) { \
    FieldReader f{record};                                      \
    Layout(f, value);                                           \
  }                                                             \
  void DecodeInto(std::string_view record, Type& value) {       \
    FieldExtent extent;                                         \
    Layout(extent, value);                                      \
    TextWidths widths;                                          \
    Layout(widths, value);                                      \
    if (record.size() < extent.end || !widths.fit) [[unlikely]] \
      return DecodeFieldByField(record, value);                 \
    WholeRecordReader f{record.data()};                         \
    Layout(f, value);                                           \
  }                                                             \
  void Encode##Name(std::string& record, const Type& value) {   \
    static const size_t extent =                                \
        LayoutExtent<Type>([](FieldExtent& f, Type& x) { Layout(f, x); }); \
    /* Grown once to its whole length, not field by field. */   \
    if (record.size() < extent) record.resize(extent, '\0');     \
    FieldWriter f{record};                                      \
    Layout(f, value);                                           \
  }

// Each line defines the decoder, its in-place form and the encoder of one struct; a new record
// kind needs a layout, a line here and the declarations in the header. Encoders write just the
// bytes of their layout, so the other bytes of an existing record survive. A 60-byte input to
// DecodePerson, for instance, is short of the 100 bytes its layout spans and takes the
// field-by-field path.
ZODADA_RECORD_CODEC(NameFileHeader, NameHeader, NameHeaderLayout)
ZODADA_RECORD_CODEC(DataFileHeader, DataHeader, DataHeaderLayout)
ZODADA_RECORD_CODEC(PersonRecord, Person, PersonLayout)
ZODADA_RECORD_CODEC(AddressPrefix, AddressPrefix, AddressPrefixLayout)
ZODADA_RECORD_CODEC(ShortAddress, ShortAddress, ShortAddressLayout)
ZODADA_RECORD_CODEC(LongAddress, LongAddress, LongAddressLayout)
ZODADA_RECORD_CODEC(MiscPrefix, MiscPrefix, MiscPrefixLayout)
ZODADA_RECORD_CODEC(MarriageRecord, Marriage, MarriageLayout)
ZODADA_RECORD_CODEC(PlaceNamesRecord, PlaceNames, PlaceNamesLayout)
ZODADA_RECORD_CODEC(NoteRecord, Note, NoteLayout)
ZODADA_RECORD_CODEC(EventRecord, Event, EventLayout)
ZODADA_RECORD_CODEC(LongPlaceRecord, LongPlace, LongPlaceLayout)
ZODADA_RECORD_CODEC(OtherRecordHeader, OtherHeader, OtherHeaderLayout)
ZODADA_RECORD_CODEC(EducationDetail, Education, EducationLayout)
ZODADA_RECORD_CODEC(WorkDetail, Work, WorkLayout)
ZODADA_RECORD_CODEC(MilitaryDetail, Military, MilitaryLayout)
ZODADA_RECORD_CODEC(MedicalDetail, Medical, MedicalLayout)

#undef ZODADA_RECORD_CODEC

std::string NewPersonBytes(int16_t storedNumber) {
  std::string rec = std::string(50, '\0') + std::string(50, ' ');
  PersonRecord p = DecodePerson(rec);
  p.status = 1;
  p.ownNumber = storedNumber;
  // The gender letter lies at offset 37, in the zero half, so its blank has to be set separately.
  p.gender = " ";
  EncodePerson(rec, p);
  return rec;
}

std::string NewAddressBytes(int form, int16_t storedNumber) {
  size_t size = form ? kLongAddressSize : kShortAddressSize;
  size_t blanksFrom = form ? 18 : 24;
  std::string rec = std::string(blanksFrom, '\0') + std::string(size - blanksFrom, ' ');
  // These helpers count positions from 1, so 1 and 2 are the status and the own number that the
  // layouts list at offsets 0 and 1.
  PutByte(rec, 1, 2);
  PutInt16(rec, 2, storedNumber);
  return rec;
}

std::string NewMiscBytes(uint8_t type, int16_t storedNumber) {
  // Zero bytes between the 3-byte prefix and the first text of the body; they must follow the
  // layouts above. A note has 9, as its text starts at 3 + 9 = 12; the default 17 leads to offset
  // 20, where the four detail bodies begin.
  size_t zeros = 17;
  switch (type) {
    case kMiscMarriage: zeros = 23; break;
    case kMiscPlaces: zeros = 3; break;
    case kMiscNote: zeros = 9; break;
    case kMiscEvent: case kMiscEventOld: zeros = 16; break;
    case kMiscLongPlace: zeros = 6; break;
    default: break;
  }
  std::string rec = std::string(kMiscPrefixSize + zeros, '\0');
  rec += std::string(kMiscSize - rec.size(), ' ');
  EncodeMiscPrefix(rec, MiscPrefix{type, storedNumber});
  return rec;
}

// Undoes the stored form: -32767 stands for 32768 and -1 for 65534. The largest product, 65534 *
// 32767, still fits 32 bits.
int32_t UnsignedTimes(int16_t stored, int16_t factor) {
  int32_t number = stored < 0 ? stored + 65535 : stored;
  return number * factor;
}

// Halves go to the even neighbour: 5 / 2 gives 2 and 7 / 2 gives 4. ToRecordNumber calls it only
// for divisors above 1, so zero does not reach the division from there.
int64_t RoundedQuotient(int32_t value, int16_t divisor) {
  return static_cast<int64_t>(RoundHalfEven(static_cast<double>(value) / divisor));
}

}  // namespace zodada
