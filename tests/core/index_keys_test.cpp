// The index keys: the sort field descriptors, each key part under the name and date options,
// the SORTSEQ translation and the keys of real persons.
#include <gtest/gtest.h>

#include "common/fixed_text.h"
#include "core/config.h"
#include "core/family_file.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "core/index_file.h"
#include "core/index_keys.h"
#include "support/family_fixture.h"
#include "support/reset_state.h"
#include "support/shipped_data.h"

namespace zodada {
namespace {

// Each code goes through unsigned char, so values from 128 to 255 become the intended byte, and
// appending one char at a time keeps zero bytes that a string literal would end at. Codes({1, 44})
// is therefore a two-byte string.
std::string Codes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(static_cast<unsigned char>(c));
  return s;
}

// Inverting every byte reverses the byte order of two keys of equal length, which is how a
// descending part can sit in a key that is compared ascending. A blank, 32, becomes 223. Applying
// it twice gives the text back.
std::string Xor(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ 255);
  return out;
}

// The part as the key holds it: cut to, or blank-filled up to, the part length, then inverted
// when descending.
std::string PartInKey(const std::string& part, size_t length, bool ascending) {
  // The blanks are laid down before the copy, so a short part is filled up and a long one is cut
  // at `length`. The inversion comes last and therefore covers the filler too: "SMITH" at length
  // 10 descending ends in five bytes of 223.
  std::string key(length, ' ');
  key.replace(0, std::min(part.size(), length), part, 0, std::min(part.size(), length));
  return ascending ? key : Xor(key);
}

// The shipped tables: SOUNDEX and UCTRAN for the name options, SORTSEQ.
void LoadShippedTables() { testing::LoadShippedTablesAndMessages(std::string(ZODADA_RUN_DIR) + "/"); }

// Index key tests that need no family file. They write globals such as SortFieldTable and
// IndexKeyRun directly, so state is reset on both sides of each test; the reset in SetUp has to
// come before the tables are loaded.
class IndexKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    LoadShippedTables();
  }
  void TearDown() override { testing::ResetAllState(); }
  testing::ScopedCurrentDir cwd{ZODADA_RUN_DIR};
};

// The expected parts show where missing values sort. An empty surname starts with 255 when
// ascending and is all 223 when descending, above any inverted letter. A missing date is 255 in
// each byte both ways, so it comes last in either direction.
TEST_F(IndexKeysTest, KeyPartsByKindAndOption) {
  struct Case {
    const char* what;
    int nameOption, dateOption;
    std::string part;  // as written into the key
    std::string expected;
  };
  // The name option is not an argument of TextKeyPart but shared state, so it is set just before
  // each call. The lambdas run while the case table is being built, row by row, and the loop at
  // the end only compares finished strings.
  auto text = [](const std::string& t, int option, int length, bool asc) {
    IndexKeyRun.nameOption = static_cast<int16_t>(option);
    return PartInKey(TextKeyPart(FixedText(t, 34), length, asc), static_cast<size_t>(length), asc);
  };
  auto date = [](int16_t md, int16_t y, int option, int length, bool asc) {
    IndexKeyRun.dateOption = static_cast<int16_t>(option);
    return PartInKey(DateKeyPart(md, y, asc), static_cast<size_t>(length), asc);
  };
  // A date arrives as month * 100 + day plus the year, and the year is split into century and year
  // of century. 312 and 1850 give 18, 50, 3, 12 in YMD order, and 12, 3, 18, 50 in DMY order. Year
  // 0 with a month and day does not count as missing and keeps its zero bytes. Person 300 is 1 *
  // 256 + 44, high byte first so that byte order follows number order.
  const Case cases[] = {
      {"SMITH ascending", 0, 0, text("SMITH", 0, 10, true), "SMITH     "},
      {"SMITH descending", 0, 0, text("SMITH", 0, 10, false), Xor("SMITH     ")},
      {"empty surname ascending", 0, 0, text("", 0, 10, true), Codes({255}) + std::string(9, ' ')},
      {"empty surname descending", 0, 0, text("", 0, 10, false), std::string(10, static_cast<char>(223))},
      {"Caps", 1, 0, text("McKay", 1, 6, true), "MCKAY "},
      {"SNDX", 2, 0, text("Robert", 2, 4, true), "R163"},
      {"SNDX+Text", 3, 0, text("Robert", 3, 14, true), "R163Robert    "},
      {"12 March 1850 YMD", 0, 0, date(312, 1850, 0, 4, true), Codes({18, 50, 3, 12})},
      {"12 March 1850 MDY", 0, 1, date(312, 1850, 1, 4, true), Codes({3, 12, 18, 50})},
      {"12 March 1850 DMY", 0, 2, date(312, 1850, 2, 4, true), Codes({12, 3, 18, 50})},
      {"12 March 1850 YM", 0, 3, date(312, 1850, 3, 3, true), Codes({18, 50, 3})},
      {"12 March 1850 Y", 0, 5, date(312, 1850, 5, 2, true), Codes({18, 50})},
      {"12 March 1850 D", 0, 7, date(312, 1850, 7, 1, true), Codes({12})},
      {"missing date ascending", 0, 0, date(0, 0, 0, 4, true), Codes({255, 255, 255, 255})},
      {"missing date descending", 0, 0, date(0, 0, 0, 4, false), Codes({255, 255, 255, 255})},
      {"death year 9999", 0, 5, date(0, 9999, 5, 2, true), Codes({99, 99})},
      {"month and day of year 0", 0, 0, date(312, 0, 0, 4, true), Codes({0, 0, 3, 12})},
      {"person 300", 0, 0, std::string{IdKeyHigh(300), IdKeyLow(300)}, Codes({1, 44})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.part, c.expected) << c.what;
}

// A descriptor holds the kind in its high byte and the length in its low byte. Name options change
// text kinds: 0x010A has length 10, SNDX makes it 4 and SNDX+Text 4 + 10 = 14. Date options
// shorten the date kinds to between 1 and 4 bytes. Kinds 8 and 9 keep their own length whatever
// the options say.
TEST_F(IndexKeysTest, KeyPartLengths) {
  struct Case {
    int16_t descriptor;
    int16_t nameOption, dateOption, length;
  };
  const Case cases[] = {
      {0x010A, 0, 0, 10}, {0x010A, 1, 0, 10}, {0x010A, 2, 0, 4},  {0x010A, 3, 0, 14}, {0x0623, 2, 0, 4},
      {0x0304, 0, 0, 4},  {0x0404, 0, 2, 4},  {0x0504, 0, 3, 3},  {0x0304, 0, 4, 3},  {0x0304, 0, 5, 2},
      {0x0304, 0, 6, 1},  {0x0304, 0, 7, 1},  {0x0801, 3, 0, 1},  {0x0902, 3, 5, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyPartLength(c.descriptor, c.nameOption, c.dateOption), c.length)
        << std::hex << c.descriptor << " options " << c.nameOption << "/" << c.dateOption;
}

TEST_F(IndexKeysTest, DescriptorsCloseGapsAndEndWithThePersonNumber) {
  // The two sides use the high byte differently. In the table the entry's index is the kind and
  // the high byte its position in the key; in a descriptor the high byte is the kind and the place
  // in the list is the position. Table entry 9 holding 0x0402 thus becomes 0x0902 as the fourth
  // descriptor. A high byte of 0 means the kind is not placed, and 128 in the low byte marks
  // descending.
  struct Case {
    const char* what;
    std::array<int16_t, 10> table;  // entries 1..9 by kind
    std::vector<int16_t> descriptors;
  };
  const Case cases[] = {
      {"the defaults", {0, 0x010A, 0x020F, 0x0304, 4, 4, 12, 12, 1, 0x0402},
       {0x010A, 0x020F, 0x0304, 0x0902}},
      {"a gap closed, descending kept", {0, 0x0100 + 128 + 20, 0, 0x0504, 0, 0, 0, 0, 0x0301, 0},
       {0x0100 + 128 + 20, 0x0801, 0x0304, 0x0902}},
      {"two kinds at one position: the lower kind", {0, 0, 0x010F, 0, 0, 0, 0x010C, 0, 0, 0},
       {0x020F, 0x0902}},
      {"nothing chosen", {}, {0x0902}},
  };
  for (const Case& c : cases) {
    SortFieldTable = c.table;
    BuildIndexFields();
    // Descriptors are counted from 1, so slot 0 is skipped. The count includes the closing person
    // number, which is why even an empty table gives one descriptor, 0x0902.
    std::vector<int16_t> got(IndexFieldDescs.begin() + 1, IndexFieldDescs.begin() + 1 + IndexFieldCount);
    EXPECT_EQ(got, c.descriptors) << c.what;
  }
}

// The reverse of BuildIndexFields. Kinds absent from the descriptors lose their position but keep
// their length, so 0x010A becomes 10. Kinds that are present take position, direction and length
// from the descriptor: kind 7 in first place turns from 12 into 0x0100 + 128 + 20.
TEST_F(IndexKeysTest, ApplyIndexFieldsPutsAnIndexsFieldsBack) {
  SortFieldTable = {0, 0x010A, 0x020F, 0x0304, 4, 4, 12, 12, 1, 0x0402};
  IndexFieldDescs = {0, 0x0700 + 128 + 20, 0x0304 + 128, 0x0902};
  IndexFieldCount = 3;
  ApplyIndexFields();
  const std::array<int16_t, 10> expected = {0, 10, 15, 0x0200 + 128 + 4, 4, 4, 12, 0x0100 + 128 + 20, 1, 0x0302};
  EXPECT_EQ(SortFieldTable, expected);
}

// The shipped SORTSEQ table: blanks, digits and letters sort, case folded and accents on their
// base letter; punctuation is dropped and the freed places hold code 0.
TEST_F(IndexKeysTest, TheShippedSortSeqTableFoldsLettersAndDropsPunctuation) {
  std::string map;
  SortSeqTable("BUILD", map, map, 0);
  ASSERT_EQ(map.size(), 255u);
  // The map has no entry for code 0, so the value for code c is at c - 1. Reading it as unsigned
  // keeps values above 127 from comparing as negative.
  auto value = [&map](unsigned char c) { return static_cast<unsigned char>(map[c - 1]); };
  EXPECT_LT(value(' '), value('0'));
  EXPECT_LT(value('9'), value('A'));
  for (unsigned char c = 'A'; c <= 'Z'; ++c) {
    EXPECT_EQ(value(c), value(static_cast<unsigned char>(c + 32))) << c;
    // 'A' is left out because the character before it is '@', not a letter.
    if (c > 'A') {
      EXPECT_GT(value(c), value(static_cast<unsigned char>(c - 1))) << c;
    }
  }
  EXPECT_EQ(value(0xE9), value('E'));  // é
  EXPECT_EQ(value(0xC5), value('A'));  // Å
  EXPECT_EQ(value(0xDF), value('S'));  // ß
  // Every letter of the code page sorts: none is dropped.
  for (unsigned char c : {0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xAA, 0xB5, 0xBA})
    EXPECT_NE(value(c), 0) << static_cast<int>(c);
  // 0xD7 and 0xF7 are the multiplication and division signs, which stand among the accented
  // letters in the code page and are no letters themselves.
  for (int c = 0xC0; c <= 0xFF; ++c)
    if (c != 0xD7 && c != 0xF7) {
      EXPECT_NE(value(static_cast<unsigned char>(c)), 0) << c;
    }
  EXPECT_EQ(value('\''), 0);
  EXPECT_EQ(value('-'), 0);

  // Twelve characters are translated: ten of the name and two blanks. Dropping the apostrophe and
  // the hyphen closes the text up to eight letters and the two blanks, so two code 0 bytes fill
  // the end. The field keeps its 34 bytes.
  std::string text = FixedText("O'Neil-Ray", 34);
  SortSeqTable("TRAN", map, text, 12);
  EXPECT_EQ(text.substr(0, 12), "ONEILRAY  " + std::string(2, '\0'));
  EXPECT_EQ(text.size(), 34u);
  // Through the key part: SORTSEQ after Caps, then the part cut to its length.
  SortSeqMap = map;
  // "O'NEIL" fills the six places exactly. Without its apostrophe five letters remain, and the
  // freed sixth place holds code 0 rather than a blank.
  IndexKeyRun.sortSeq = true;
  IndexKeyRun.nameOption = 1;
  EXPECT_EQ(PartInKey(TextKeyPart(FixedText("o'neil", 34), 6, true), 6, true), std::string("ONEIL") + '\0');
}

// Keys of persons in a family file.
class PersonKeysTest : public testing::FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    LoadShippedTables();
    YesNoLetters = {"", "Y", "N"};
    GenderLetters = {"", "M", "F"};
    Config.dateFormat = "0";
    FileNames[4] = FixedText("FAMILY.NDX", 12);
    CreateFamily();
    OpenForWriting();
  }
  // PrepareIndexKeys works from the three globals set here, so they must be in place before the
  // call. In `options` the name option is the lowest part, the date option is multiplied by 4, and
  // 64 turns SORTSEQ on: 2 + 4 * 5 is SNDX with the year alone.
  void Prepare(std::array<int16_t, 10> table, int16_t options = 0, bool married = false) {
    SortFieldTable = table;
    RunState.indexOptions = options;
    RunState.marriedNames = married ? kTrue : kFalse;
    PrepareIndexKeys();
  }
  testing::ScopedCurrentDir cwd{ZODADA_RUN_DIR};
};

TEST_F(PersonKeysTest, DefaultFieldsGiveThirtyOneBytes) {
  const int16_t m = AddPerson("Smith", 1850, 312);
  ReadPerson(m);
  Person.givenNames = FixedText("Anna", 30);
  WritePerson();
  Prepare({0, 0x010A, 0x020F, 0x0304, 4, 4, 12, 12, 1, 0x0402});
  // 10 for the surname, 15 for the given names, 4 for the birth date and 2 for the person number.
  ASSERT_EQ(IndexKeyRun.keyLength, 31);
  EXPECT_EQ(BuildIndexKey(m), "Smith     " + FixedText("Anna", 15) + Codes({18, 50, 3, 12, 0, 1}));
}

TEST_F(PersonKeysTest, TheMarriedSurnameAndTheFirstMarriageDate) {
  const int16_t husband = AddPerson("Brown");
  const int16_t wife = AddPerson("Smith");
  const int16_t kept = AddPerson("Green");
  const int16_t family = AddFamilyRecord(husband, wife, 1872, 615);
  for (int16_t p : {husband, wife, kept}) {
    ReadPerson(p);
    Person.gender = p == husband ? "M" : "F";
    // The third person gets no marriage, so her key must show both her own surname and the filler
    // for a missing date, even with married names switched on.
    if (p != kept) Person.firstMarriage = family;
    WritePerson();
  }
  // Surname (10), marriage date descending, ID.
  const std::array<int16_t, 10> table = {0, 0x010A, 0, 0, 0x0204 + 128, 0, 0, 0, 0, 0x0302};
  Prepare(table, 0, true);
  ASSERT_EQ(IndexKeyRun.keyLength, 16);
  EXPECT_EQ(BuildIndexKey(wife), "Brown     " + Xor(Codes({18, 72, 6, 15})) + Codes({0, 2}));
  EXPECT_EQ(BuildIndexKey(kept), "Green     " + Codes({255, 255, 255, 255}) + Codes({0, 3}));
  // A wife who keeps her own surname, and the switch off.
  ReadPerson(wife);
  // Bit 0x80 makes this wife keep her own surname. The key changes without another Prepare, so the
  // flag is taken from the person record for each key.
  Person.flags = 0x80;
  WritePerson();
  EXPECT_EQ(BuildIndexKey(wife).substr(0, 10), "Smith     ");
  ReadPerson(wife);
  // The flag is cleared again so that the next result can come only from the switch being off.
  Person.flags = 0;
  WritePerson();
  Prepare(table, 0, false);
  EXPECT_EQ(BuildIndexKey(wife).substr(0, 10), "Smith     ");
}

TEST_F(PersonKeysTest, OptionsApplyOnlyWhereTheirKindIsPlaced) {
  AddPerson("Smith", 1850, 312);
  // SNDX and the Y date option with only the ID number and the sex code placed.
  Prepare({0, 10, 15, 4, 4, 4, 12, 12, 0x0101, 0x0202}, static_cast<int16_t>(2 + 4 * 5 + 64));
  // Options whose kinds are not in the key fall back to 0, which leaves 1 byte for the sex code
  // and 2 for the person number.
  EXPECT_EQ(IndexKeyRun.nameOption, 0);
  EXPECT_EQ(IndexKeyRun.dateOption, 0);
  EXPECT_FALSE(IndexKeyRun.sortSeq);
  EXPECT_EQ(IndexKeyRun.keyLength, 3);
  // With the surname and the birth date placed they count.
  Prepare({0, 0x010A, 15, 0x0204, 4, 4, 12, 12, 1, 0x0302}, static_cast<int16_t>(2 + 4 * 5));
  EXPECT_EQ(IndexKeyRun.keyLength, 4 + 2 + 2);
  EXPECT_EQ(BuildIndexKey(1), "S530" + Codes({18, 50, 0, 1}));
}

TEST_F(PersonKeysTest, AnIndexOfThreePersonsIsThirtyBytes) {
  AddPerson("Jones", 1900, 101);
  AddPerson("Adams");
  AddPerson("Jones", 1850, 312);
  Prepare({0, 0x010A, 0x020F, 0x0304, 4, 4, 12, 12, 1, 0x0402});
  // The order is set by hand, counted from 1: Adams, then Jones of 1850, then Jones of 1900. This
  // test covers the file layout, not the sorting.
  IndexOrder = {0, 2, 3, 1};
  CloseFamilyFiles();
  OpenFamilyFiles("READ");
  ASSERT_EQ(StatusFlag, kTrue);
  OpenIndexFile("CREATE");
  ASSERT_EQ(StatusFlag, kTrue);
  const std::string bytes = dir.Read("FAMILY.NDX");
  ASSERT_EQ(bytes.size(), 30u);
  std::string expected = Codes({'X', 1, 4, 0});
  // The stamp is copied from the file itself, so the comparison does not pin its value. The 30
  // bytes are 4 + 6 + 6 + 8 + 6, and the 16-bit numbers are stored low byte first, unlike the
  // person number inside a key.
  expected += bytes.substr(4, 6);  // the family stamp
  expected += Codes({0xEA, 0x07, 0x3A, 0x01, 3, 0});  // 2026, 314, N = 3
  expected += Codes({0x0A, 0x01, 0x0F, 0x02, 0x04, 0x03, 0x02, 0x09});
  expected += Codes({2, 0, 3, 0, 1, 0});
  EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace zodada
