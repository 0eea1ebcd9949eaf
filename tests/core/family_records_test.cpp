// Every byte of the three family files: records written through the record access are compared
// with layouts built here from the offsets, independently of the program's own layout tables,
// and read back into equal buffers.
#include "core/family_records.h"

#include <functional>

#include "common/binary_fields.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "support/family_fixture.h"

namespace zodada {
namespace {

using testing::FamilyFileTest;

// The stored form is two bytes, so each use takes up two offsets; negative links such as -2 go
// through the same helper.
std::string I(int16_t v) { return Int16Bytes(v); }
// Takes an int so that values above 127, such as 0x9A or 200, can be written plainly; the cast
// keeps the low eight bits.
std::string B(int v) { return std::string(1, static_cast<char>(v)); }
std::string T(const std::string& s, size_t width) { return FixedText(s, width); }

// A record of `size` bytes with each field's bytes at its offset; every byte must be named.
std::string Layout(size_t size, const std::vector<std::pair<size_t, std::string>>& fields) {
  // The filler 0x7E is a value no new record is expected to hold, so a byte that no field names
  // also shows up as a difference in the later comparison.
  std::string rec(size, '\x7E');
  size_t covered = 0;
  for (const auto& [offset, bytes] : fields) {
    // Fields must come in ascending order without gaps or overlaps. With {0, 1 byte}, {1, 2
    // bytes}, the next offset has to be 3, because covered is then 1 + 2.
    EXPECT_EQ(offset, covered) << "fields of the expected layout must follow each other";
    rec.replace(offset, bytes.size(), bytes);
    covered = offset + bytes.size();
  }
  // Catches a list that stops early, and also one whose last field runs past the end, where
  // replace would make the string longer than size.
  EXPECT_EQ(covered, size) << "the expected layout must name every byte";
  return rec;
}

// Adds nothing to the fixture; the separate type only gives these tests a suite name of their own.
class FamilyRecordsTest : public FamilyFileTest {};

// Checks a person three ways: the record as appended, the bytes after every field is changed, and
// the buffer after reading those bytes back. Person is the shared buffer that the record access
// works on, so the test fills it before writing and inspects it after reading.
TEST_F(FamilyRecordsTest, PersonRecordHasEveryFieldAtItsOffset) {
  CreateFamily();
  OpenForWriting();
  AppendPerson();
  ASSERT_EQ(StatusFlag, -1);
  // A new person: status 1, its number, zero links and dates, blank gender letter and names.
  std::string fresh = Layout(100, {{0, B(1)}, {1, I(1)}, {3, std::string(34, '\0')}, {37, " "},
                                   {38, std::string(12, '\0')}, {50, std::string(50, ' ')}});
  // Record n starts at n * 100, and record 0 is the file's header, so person 1 takes bytes 100 to
  // 199.
  EXPECT_EQ(Bytes(1).substr(100, 100), fresh);

  // Starting from the appended record keeps its type and own number. The links get a different
  // value for each byte, such as 0x0203, so that exchanged fields or a reversed byte order cannot
  // go unnoticed.
  PersonRecord p = Person;
  p.father = 0x0203; p.mother = 0x0405; p.firstChild = 0x0607; p.nextChildOfFather = 0x0809;
  p.nextChildOfMother = 0x0A0B; p.firstPlaceNames = 0x0C0D; p.firstMarriage = 0x0E0F;
  p.firstAddress = 0x1011; p.firstNote = 0x1213; p.firstEducation = 0x1415; p.firstWork = 0x1617;
  p.firstMilitary = 0x1819; p.firstMedical = 0x1A1B; p.firstEvent = -2;
  // Writing adds the bit 0x40 to the flags: 0x83 becomes 0xC3 in the file, which is why the
  // expected layout and the later comparison use 0xC3.
  p.certainty = 0x9A; p.flags = 0x83; p.gender = "F";
  p.birthYear = 1901; p.birthMonthDay = 1231; p.birthTime = 2359;
  p.deathYear = 9999; p.deathMonthDay = 101; p.deathTime = 5;
  p.surname = T("Osterberg", 20); p.givenNames = T("Anna Maria", 30);
  Person = p;
  WritePerson();
  ASSERT_EQ(StatusFlag, -1);
  CloseFamilyFiles();

  std::string expected = Layout(100, {
      {0, B(1)}, {1, I(1)}, {3, I(0x0203)}, {5, I(0x0405)}, {7, I(0x0607)}, {9, I(0x0809)},
      {11, I(0x0A0B)}, {13, I(0x0C0D)}, {15, I(0x0E0F)}, {17, I(0)}, {19, I(0x1011)},
      {21, I(0x1213)}, {23, I(0x1415)}, {25, I(0x1617)}, {27, I(0x1819)}, {29, I(0x1A1B)},
      {31, I(-2)}, {33, B(0x9A)}, {34, B(0xC3)} /* own data changed added */, {35, std::string(2, '\0')},
      {37, "F"}, {38, I(1901)}, {40, I(1231)}, {42, I(2359)}, {44, I(9999)}, {46, I(101)},
      {48, I(5)}, {50, T("Osterberg", 20)}, {70, T("Anna Maria", 30)}});
  EXPECT_EQ(Bytes(1).substr(100, 100), expected);

  // Opening the files again makes the comparison depend on what was stored, not on what the open
  // files may still hold.
  OpenFamilyFiles("READ");
  ReadPerson(1);
  ASSERT_EQ(StatusFlag, -1);
  // The local copy was taken before the write, so it needs the added flag bit before it can equal
  // the record read back.
  p.flags = 0xC3;
  EXPECT_EQ(Person, p);
}

// One form of the address record. Both forms share the 18-byte prefix, so body lists only what
// follows it, and size is the full record length: 103 + 5 = 108 for the short form, 136 + 16 = 152
// for the long one.
struct AddressCase {
  const char* name;
  bool longForm;
  size_t size;
  std::function<void()> fill;
  std::vector<std::pair<size_t, std::string>> body;  // from offset 18
};

// Runs the same create, fill, write and read sequence for each form. The form is chosen when the
// family is created, and it decides which of AddressShort and AddressLong carries the body next to
// the shared AddressIndex.
TEST_F(FamilyRecordsTest, AddressRecordsOfBothFormsRoundTrip) {
  const AddressCase cases[] = {
      {"short", false, 108,
       [] {
         // The short form stores the telephone as three two-byte numbers at 18, 20 and 22, so its
         // first text starts at 24; the long form has a text telephone directly at 18.
         AddressShort.areaCode = 212; AddressShort.exchange = 555; AddressShort.number = 1234;
         AddressShort.line1 = T("12 Birch Lane", 30); AddressShort.line2 = T("Apt 3", 30);
         AddressShort.city = T("Springfield", 15); AddressShort.state = T("IL", 4);
         AddressShort.zip = T("62704", 5);
       },
       {{18, I(212)}, {20, I(555)}, {22, I(1234)}, {24, T("12 Birch Lane", 30)}, {54, T("Apt 3", 30)},
        {84, T("Springfield", 15)}, {99, T("IL", 4)}, {103, T("62704", 5)}}},
      {"long", true, 152,
       [] {
         AddressLong.telephone = T("+46 8 123 456", 14); AddressLong.line1 = T("Storgatan 5", 30);
         AddressLong.line2 = T("Lgh 1102", 30); AddressLong.city = T("Uppsala", 20);
         AddressLong.state = T("Uppland", 12); AddressLong.postalCode = T("753 20", 12);
         AddressLong.country = T("Sweden", 16);
       },
       {{18, T("+46 8 123 456", 14)}, {32, T("Storgatan 5", 30)}, {62, T("Lgh 1102", 30)},
        {92, T("Uppsala", 20)}, {112, T("Uppland", 12)}, {124, T("753 20", 12)}, {136, T("Sweden", 16)}}},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The record length differs between the forms, so each case starts without the files of the
    // case before it.
    std::filesystem::remove(Path(1));
    std::filesystem::remove(Path(2));
    std::filesystem::remove(Path(3));
    CreateFamily(c.longForm);
    EXPECT_EQ(Bytes(2).size(), c.size) << "a new address file is one header record";
    OpenForWriting();
    // Record number 0 asks for a new record, which is appended and becomes record 1 here.
    ReadAddress(0);
    ASSERT_EQ(StatusFlag, -1);
    std::string fresh = Bytes(2).substr(c.size, c.size);
    // Numbers start as zero and texts as blanks. The short form has zeros up to 24 because of its
    // numeric telephone (3 + 21), the long form only up to 18 (3 + 15).
    EXPECT_EQ(fresh, Layout(c.size, {{0, B(2)}, {1, I(1)}, {3, std::string(c.longForm ? 15 : 21, '\0')},
                                     {c.longForm ? 18u : 24u, std::string(c.size - (c.longForm ? 18 : 24), ' ')}}));
    AddressIndex.ownerKind = 3; AddressIndex.owner = 0x0102; AddressIndex.next = 0x0304;
    AddressIndex.firstNote = 0x0506; AddressIndex.fromYear = 1950; AddressIndex.fromMonthDay = 601;
    AddressIndex.toYear = 1960; AddressIndex.toMonthDay = 1130;
    c.fill();
    // Copies are taken after the fill and before the write, to compare with after the buffers are
    // loaded again. Both bodies are copied, but only the one of the current form is compared.
    AddressPrefix prefix = AddressIndex;
    ShortAddress shortBody = AddressShort;
    LongAddress longBody = AddressLong;
    WriteAddress();
    ASSERT_EQ(StatusFlag, -1);
    CloseFamilyFiles();
    std::vector<std::pair<size_t, std::string>> fields = {
        {0, B(2)}, {1, I(1)}, {3, B(3)}, {4, I(0x0102)}, {6, I(0x0304)}, {8, I(0x0506)},
        {10, I(1950)}, {12, I(601)}, {14, I(1960)}, {16, I(1130)}};
    // The body offsets continue at 18, where the prefix ends with a two-byte field at 16, so the
    // joined list still satisfies Layout.
    fields.insert(fields.end(), c.body.begin(), c.body.end());
    EXPECT_EQ(Bytes(2).substr(c.size, c.size), Layout(c.size, fields));

    OpenFamilyFiles("READ");
    // Clearing both bodies first means that a read which fills neither of them cannot pass with
    // leftovers of the write.
    AddressShort = ShortAddress{};
    AddressLong = LongAddress{};
    ReadAddress(1);
    ASSERT_EQ(StatusFlag, -1);
    EXPECT_EQ(AddressIndex, prefix);
    if (c.longForm) {
      EXPECT_EQ(AddressLong, longBody);
    } else {
      EXPECT_EQ(AddressShort, shortBody);
    }
    CloseFamilyFiles();
  }
}

// One record type of the third family file, whose records are all 50 bytes. A new record has 3
// prefix bytes, then zeros, then blanks to the end: for a marriage 3 + 23 + 24 = 50, the blanks
// being its two 12-character texts.
struct MiscCase {
  const char* name;
  uint8_t type;
  size_t zeros;  // zero bytes after the prefix in a new record
  std::function<void()> fill;
  std::vector<std::pair<size_t, std::string>> body;  // from offset 3
  std::function<bool()> readBackEqual;
};

// Puts one record of each type into the same file and checks it when new, after writing and after
// reading back. The lambdas keep the type-specific parts out of the common loop.
TEST_F(FamilyRecordsTest, EveryMiscRecordTypeRoundTrips) {
  // The fill lambdas store a copy of their buffer here, and the readBackEqual lambdas compare with
  // it later. They capture by reference, so these variables must outlive the cases.
  MarriageRecord marriage;
  PlaceNamesRecord places;
  NoteRecord note;
  EventRecord event;
  LongPlaceRecord longPlace;
  OtherRecordHeader other;
  EducationDetail education;
  WorkDetail work;
  MilitaryDetail military;
  MedicalDetail medical;
  // Types 7 to 10 share this header in bytes 3 to 19; only the 30 bytes from offset 20 differ
  // between them.
  auto otherHeader = [] {
    MiscHeader.ownerKind = 1; MiscHeader.owner = 7; MiscHeader.next = 0x0102;
    MiscHeader.firstAddress = 0x0304; MiscHeader.firstNote = 0x0506; MiscHeader.date1Year = 1971;
    MiscHeader.date1MonthDay = 915; MiscHeader.date2Year = 1975; MiscHeader.date2MonthDay = 630;
  };
  const std::vector<std::pair<size_t, std::string>> otherBytes = {
      {3, B(1)}, {4, I(7)}, {6, I(0x0102)}, {8, I(0x0304)}, {10, I(0x0506)}, {12, I(1971)},
      {14, I(915)}, {16, I(1975)}, {18, I(630)}};
  auto withOther = [&](std::vector<std::pair<size_t, std::string>> detail) {
    auto all = otherBytes;
    all.insert(all.end(), detail.begin(), detail.end());
    return all;
  };
  const MiscCase cases[] = {
      {"marriage", 3, 23,
       [&] {
         Marriage.ownerKind = 1; Marriage.partner1 = 4; Marriage.partner1Next = 0x0102; Marriage.firstAddress = 0x0304;
         Marriage.firstNote = 0x0506; Marriage.marriageYear = 1948; Marriage.marriageMonthDay = 612;
         Marriage.endYear = 1990; Marriage.endMonthDay = 1101; Marriage.placeNames = 0x0708;
         Marriage.partner2 = 5; Marriage.partner2Next = -3; Marriage.marriageType = T("CIVIL", 12);
         Marriage.endType = T("DEATH", 12);
         marriage = Marriage;
       },
       {{3, B(1)}, {4, I(4)}, {6, I(0x0102)}, {8, I(0x0304)}, {10, I(0x0506)}, {12, I(1948)},
        {14, I(612)}, {16, I(1990)}, {18, I(1101)}, {20, I(0x0708)}, {22, I(5)}, {24, I(-3)},
        {26, T("CIVIL", 12)}, {38, T("DEATH", 12)}},
       [&] { return Marriage == marriage; }},
      {"places", 4, 3,
       [&] {
         // With pairKind 3 the two names are also expected in MarriagePlace and EndPlace, which
         // the read-back check of this case compares without their trailing blanks.
         ShortPlaces.pairKind = 3; ShortPlaces.owner = 9; ShortPlaces.place1 = T("Ghent", 22);
         ShortPlaces.place2 = T("Bruges", 22);
         places = ShortPlaces;
       },
       {{3, B(3)}, {4, I(9)}, {6, T("Ghent", 22)}, {28, T("Bruges", 22)}},
       [&] { return ShortPlaces == places && RTrim(MarriagePlace) == "Ghent" && RTrim(EndPlace) == "Bruges"; }},
      {"note", 5, 9,
       [&] {
         NoteRec.ownerKind = 6; NoteRec.owner = 11; NoteRec.next = 12; NoteRec.previous = 10;
         NoteRec.lineNumber = 3; NoteRec.text = T("Served in the harbour pilots", 38);
         note = NoteRec;
       },
       {{3, B(6)}, {4, I(11)}, {6, I(12)}, {8, I(10)}, {10, I(3)}, {12, T("Served in the harbour pilots", 38)}},
       [&] { return NoteRec == note; }},
      {"event", 6, 16,
       [&] {
         // The event number takes a single byte, and 200 only survives if that byte is treated as
         // unsigned.
         EventRec.ownerKind = 1; EventRec.owner = 2; EventRec.next = 0x0102; EventRec.edited = -1; EventRec.firstNote = 0x0304;
         EventRec.longPlace = 0x0506; EventRec.eventNumber = 200; EventRec.year = 1899;
         EventRec.monthDay = 229; EventRec.certainty = "?"; EventRec.code = T("BAPTISM", 8);
         EventRec.place = T("Old Church", 22);
         event = EventRec;
       },
       {{3, B(1)}, {4, I(2)}, {6, I(0x0102)}, {8, I(-1)}, {10, I(0x0304)}, {12, I(0x0506)}, {14, B(200)},
        {15, I(1899)}, {17, I(229)}, {19, "?"}, {20, T("BAPTISM", 8)}, {28, T("Old Church", 22)}},
       [&] { return EventRec == event; }},
      {"long place", 12, 6,
       [&] {
         // The name is 40 characters in a field of 41, so nearly the whole width is used. With
         // placeKind 2 it is also expected in DeathPlace.
         LongPlace.ownerKind = 1; LongPlace.owner = 8; LongPlace.next = 0x0102; LongPlace.placeKind = 2;
         LongPlace.name = T("Saint-Jean-sur-Richelieu, Quebec, Canada", 41);
         longPlace = LongPlace;
       },
       {{3, B(1)}, {4, I(8)}, {6, I(0x0102)}, {8, B(2)}, {9, T("Saint-Jean-sur-Richelieu, Quebec, Canada", 41)}},
       [&] { return LongPlace == longPlace && RTrim(DeathPlace) == "Saint-Jean-sur-Richelieu, Quebec, Canada"; }},
      {"education", 7, 17,
       [&] {
         otherHeader();
         MiscBody.level = T("COLLEGE", 8); MiscBody.major1 = T("HISTORY", 9); MiscBody.major2 = T("LATIN", 9);
         MiscBody.degree = T("BA", 4);
         other = MiscHeader; education = MiscBody;
       },
       withOther({{20, T("COLLEGE", 8)}, {28, T("HISTORY", 9)}, {37, T("LATIN", 9)}, {46, T("BA", 4)}}),
       [&] { return MiscHeader == other && MiscBody == education; }},
      {"work", 8, 17,
       [&] {
         otherHeader();
         OccupationTitle.title = T("Lighthouse keeper", 30);
         other = MiscHeader; work = OccupationTitle;
       },
       withOther({{20, T("Lighthouse keeper", 30)}}),
       [&] { return MiscHeader == other && OccupationTitle == work; }},
      {"military", 9, 17,
       [&] {
         otherHeader();
         MiscBody2.service = T("Coast artillery", 22); MiscBody2.status = T("RESERVE", 8);
         other = MiscHeader; military = MiscBody2;
       },
       withOther({{20, T("Coast artillery", 22)}, {42, T("RESERVE", 8)}}),
       [&] { return MiscHeader == other && MiscBody2 == military; }},
      {"medical", 10, 17,
       [&] {
         otherHeader();
         MiscBody3.diagnosis = T("Scarlet fever", 22); MiscBody3.status = T("CURED", 8);
         other = MiscHeader; medical = MiscBody3;
       },
       withOther({{20, T("Scarlet fever", 22)}, {42, T("CURED", 8)}}),
       [&] { return MiscHeader == other && MiscBody3 == medical; }},
  };
  CreateFamily();
  for (const MiscCase& c : cases) {
    SCOPED_TRACE(c.name);
    OpenForWriting();
    // The type has to be set before the call, because a new record takes its type from this
    // header.
    MiscRecordHeader.type = c.type;
    ReadMiscRecord(0);
    ASSERT_EQ(StatusFlag, -1);
    // The number is taken from the new record, and its place follows from it: record 2 starts at 2
    // * 50 = 100.
    int16_t n = MiscRecordHeader.ownNumber;
    size_t at = static_cast<size_t>(n) * 50;
    EXPECT_EQ(Bytes(3).substr(at, 50),
              Layout(50, {{0, B(c.type)}, {1, I(n)}, {3, std::string(c.zeros, '\0')},
                          {3 + c.zeros, std::string(47 - c.zeros, ' ')}}))
        << "new record";
    c.fill();
    WriteMiscRecord();
    ASSERT_EQ(StatusFlag, -1);
    CloseFamilyFiles();
    auto fields = c.body;
    // Type and own number go in front, since Layout accepts fields only in ascending order.
    fields.insert(fields.begin(), {{0, B(c.type)}, {1, I(n)}});
    EXPECT_EQ(Bytes(3).substr(at, 50), Layout(50, fields));

    OpenFamilyFiles("READ");
    ReadMiscRecord(n);
    ASSERT_EQ(StatusFlag, -1);
    EXPECT_EQ(MiscRecordHeader.type, c.type);
    EXPECT_TRUE(c.readBackEqual());
    CloseFamilyFiles();
  }
}

// Each record is created with the usual code and its type byte is then changed in the file.
// Reading must still find the right body, and writing must leave the older spelling alone: a
// marriage stored as the character '3' (byte 51) stays 51 and does not become 3.
TEST_F(FamilyRecordsTest, OlderTypeCodesReadIntoTheirBodiesAndAreWrittenBackAsTheyAre) {
  struct Case { uint8_t stored; uint8_t kind; };
  const Case cases[] = {{'3', 3}, {'4', 4}, {'F', 5}, {11, 6}, {'7', 7}, {'8', 8}, {'9', 9}, {'A', 10}};
  CreateFamily();
  OpenForWriting();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    MiscRecordHeader.type = c.kind;
    ReadMiscRecord(0);
    int16_t n = MiscRecordHeader.ownNumber;
    // An older file spells the type differently; the body is the same.
    Patch(3, static_cast<size_t>(n) * 50, B(c.stored));
    ReadMiscRecord(n);
    ASSERT_EQ(StatusFlag, -1);
    EXPECT_EQ(MiscBodyKind(MiscRecordHeader.type), c.kind);
    // Both buffers are filled whatever the type is, so the loop needs no case distinction; the
    // note's text is looked at after the loop.
    NoteRec.text = T("kept", 38);
    Marriage.marriageType = T("kept", 12);
    WriteMiscRecord();
    ASSERT_EQ(StatusFlag, -1);
    EXPECT_EQ(static_cast<uint8_t>(Bytes(3)[static_cast<size_t>(n) * 50]), c.stored);
  }
  // The note spelled "F" kept its text in the note body.
  ReadMiscRecord(3);
  EXPECT_EQ(NoteRec.text, T("kept", 38));
}

// Type 2 belongs to no body, so reading must fail with StatusFlag 0 and leave the type as decimal
// text for the caller's message. No message may be shown by the read itself.
TEST_F(FamilyRecordsTest, UnknownMiscTypeFailsTheReadWithTheTypeInTheMessageVariable) {
  CreateFamily();
  OpenForWriting();
  MiscRecordHeader.type = 5;
  ReadMiscRecord(0);
  // Byte 50 is the type byte of record 1, the first one after the header.
  Patch(3, 50, B(2));
  size_t before = user.shown().size();
  ReadMiscRecord(1);
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(RTrim(MsgContext.variableText), "2");
  EXPECT_EQ(user.shown().size(), before) << "the caller reports an unknown type";
}

// Record numbers up to 65534 are kept in a signed 16-bit field: values above 32767 are stored
// minus 65535, so 32768 becomes -32767 and 65534 becomes -1. Values outside the range give 0,
// halves round to even, and a divisor of 0 leaves the value undivided.
TEST(RecordNumbers, StoredFormConversions) {
  struct Case { int32_t value; int16_t divisor; int16_t stored; };
  const Case cases[] = {
      {1, 1, 1}, {32767, 1, 32767}, {32768, 1, -32767}, {65534, 1, -1}, {65535, 1, 0},
      {65536, 1, 0}, {-32768, 1, 0}, {-5, 1, -5}, {3276700, 50, -1}, {125, 50, 2} /* 2.5 to even */,
      {175, 50, 4} /* 3.5 to even */, {100, 0, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(ToRecordNumber(c.value, c.divisor), c.stored) << c.value << " / " << c.divisor;
  // The way back adds 65535 to a negative number before multiplying: -1 stands for 65534, and
  // 65534 * 50 = 3276700.
  EXPECT_EQ(UnsignedTimes(-1, 50), 3276700);
  EXPECT_EQ(UnsignedTimes(-32767, 1), 32768);
  EXPECT_EQ(UnsignedTimes(32767, 100), 3276700);
}

}  // namespace
}  // namespace zodada
