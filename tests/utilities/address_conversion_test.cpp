// The long address conversion: every address kept field by field, the old file beside it, the
// free chain unchanged, a second conversion refused, and a failure part way leaving the family
// as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/family_file.h"
#include "core/family_records.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "utilities/address_conversion.h"
#include "validation_fixture.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

// The small family of the validation tests with twelve more addresses of person 1.
class AddressConversionTest : public ValidationTest {
 protected:
  // Adds the addresses inside Damage and takes the byte copy last, so oldBytes is the exact file
  // every conversion starts from.
  void SetUp() override {
    ValidationTest::SetUp();
    Damage([&] {
      for (int n = 1; n <= 12; ++n) {
        // Number 0 asks for a new record; its number is then found in AddressIndex.ownNumber and
        // kept for the later checks.
        ReadAddress(0);
        added.push_back(AddressIndex.ownNumber);
        AddressIndex.ownerKind = kOwnerPerson;
        AddressIndex.owner = 1;
        AddressIndex.fromYear = static_cast<int16_t>(1900 + n);
        AddressShort.areaCode = 201;
        // Addresses 2 to 4 carry the awkward telephone numbers: an exchange of 5 that needs
        // leading zeros, a number with five digits, and one where all three parts are 0.
        AddressShort.exchange = static_cast<int16_t>(n == 2 ? 5 : 555);
        AddressShort.number = static_cast<int16_t>(n == 3 ? 12345 : n == 4 ? 0 : 1234);
        if (n == 4) AddressShort.areaCode = AddressShort.exchange = 0;
        AddressShort.line1 = FixedText(std::to_string(n) + " Mill Lane", 30);
        AddressShort.line2 = FixedText("Upper Floor", 30);
        AddressShort.city = FixedText("Fifteen Letters", 15);
        AddressShort.state = FixedText("NJ", 4);
        AddressShort.zip = FixedText("07001", 5);
        WriteAddress();
      }
      // Index 6 is the seventh address. Deleting it leaves a free record amid used ones, so the
      // conversion has a free chain to carry over.
      DeleteAddress(added[6]);
    });
    oldBytes = Bytes();
  }

  std::string Bytes() const { return dir.Read("FAMILY.ADR"); }
  // An empty list gives an empty text, since back() must not be called on it.
  std::string LastId() const { return user.ids().empty() ? std::string() : user.ids().back(); }

  // Converts, answering yes to the question and Enter to the notices.
  void Convert() {
    // The answer has to be queued before the conversion, which asks its question while it runs.
    user.Answer("GDCMM051", "Y");
    ConvertAddressFileToLong();
  }

  // Record numbers in the order of adding: added[n - 1] belongs to the address "n Mill Lane", so
  // added[11] is "12 Mill Lane".
  std::vector<int16_t> added;
  std::string oldBytes;
};

// Compares the two files as raw bytes first, record by record, and then opens the family to see
// that the program reads the new layout too.
TEST_F(AddressConversionTest, KeepsEveryAddressAndTheOldFile) {
  Convert();
  EXPECT_EQ(StatusFlag, kTrue);
  const std::string oldPath = OldAddressFileName(dir.File("FAMILY.ADR"));
  EXPECT_EQ(fs::path(oldPath).filename(), "FAMILY.OAF");
  ASSERT_TRUE(fs::exists(oldPath));
  EXPECT_EQ(dir.Read("FAMILY.OAF"), oldBytes);
  const std::string converted = Bytes();
  // The header takes up the first record's place, so the count includes it and the new file must
  // have exactly as many places of the longer size.
  const size_t count = oldBytes.size() / kShortAddressSize;
  ASSERT_EQ(converted.size(), count * kLongAddressSize);

  const DataFileHeader before = DecodeDataHeader(oldBytes.substr(0, kDataHeaderSize));
  DataFileHeader after = DecodeDataHeader(converted.substr(0, kDataHeaderSize));
  // The low byte of the flags is 1 for long addresses. The flags are then made equal, so that the
  // comparison of the whole header speaks for the other fields.
  EXPECT_EQ(after.flags & 255, 1);
  after.flags = before.flags;
  EXPECT_EQ(after, before);  // counts, stamp, dates and free chain unchanged
  // The header is shorter than a long record; the 133 bytes that fill up its place must be zero.
  EXPECT_EQ(converted.substr(kDataHeaderSize, kLongAddressSize - kDataHeaderSize), std::string(133, '\0'));

  // Each text is 14 characters wide, padded with blanks. The five-digit number keeps all its
  // digits and has one blank less.
  const char* phones[] = {"201-555-1234  ", "201-005-1234  ", "201-555-12345 ", "000-000-0000  "};
  // Starts at 1 because place 0 holds the header.
  for (size_t n = 1; n < count; ++n) {
    SCOPED_TRACE(n);
    const std::string_view oldRecord = std::string_view(oldBytes).substr(n * kShortAddressSize, kShortAddressSize);
    const std::string_view newRecord = std::string_view(converted).substr(n * kLongAddressSize, kLongAddressSize);
    EXPECT_EQ(DecodeAddressPrefix(newRecord), DecodeAddressPrefix(oldRecord));
    const ShortAddress o = DecodeShortAddress(oldRecord);
    const LongAddress l = DecodeLongAddress(newRecord);
    // Only the first four added addresses have an expected telephone text; for other records the
    // fields below are compared.
    for (size_t i = 0; i < 4; ++i)
      if (static_cast<int16_t>(n) == added[i]) { EXPECT_EQ(l.telephone, phones[i]); }
    EXPECT_EQ(l.line1, o.line1);
    EXPECT_EQ(l.line2, o.line2);
    // The city grows from 15 to 20 characters, hence five blanks. State and postal code grow to
    // 12, and the country has no source in the short record, so it is blank.
    EXPECT_EQ(l.city, o.city + "     ");
    EXPECT_EQ(l.state, FixedText(o.state, 12));
    EXPECT_EQ(l.postalCode, FixedText(o.zip, 12));
    EXPECT_EQ(l.country, std::string(16, ' '));
  }
  // The family opens with its long addresses.
  OpenFamilyFiles("WRITEQ");
  // The format decides which record ReadAddress fills: 1 goes with AddressLong, 0 with
  // AddressShort.
  EXPECT_EQ(AddressFormat, 1);
  ReadAddress(added[11]);
  EXPECT_EQ(AddressLong.line1, FixedText("12 Mill Lane", 30));
  CloseFamilyFiles();
}

TEST_F(AddressConversionTest, ASecondConversionIsRefused) {
  Convert();
  const std::string once = Bytes();
  // No answer is queued this time: the refusal must come in place of the question, and the file
  // must keep its bytes.
  ConvertAddressFileToLong();
  EXPECT_EQ(LastId(), "GDCMM050");
  EXPECT_EQ(Bytes(), once);
}

// Covers both places where the user can back out: the question itself, and the notice after it,
// when the file already has its other name.
TEST_F(AddressConversionTest, AnswersOtherThanYesChangeNothing) {
  user.Answer("GDCMM051", "N");
  ConvertAddressFileToLong();
  EXPECT_EQ(Bytes(), oldBytes);
  EXPECT_FALSE(fs::exists(dir.File("FAMILY.OAF")));
  // Esc at the notice of the renaming: the file gets its own name back.
  user.Answer("GDCMM051", "Y");
  user.AnswerNext("\x1b");
  ConvertAddressFileToLong();
  EXPECT_EQ(Bytes(), oldBytes);
  EXPECT_FALSE(fs::exists(dir.File("FAMILY.OAF")));
}

// A file left under the old-file name must neither stop the conversion nor survive it.
TEST_F(AddressConversionTest, AnOlderOldFileIsReplaced) {
  dir.Write("FAMILY.OAF", "stale");
  Convert();
  EXPECT_EQ(dir.Read("FAMILY.OAF"), oldBytes);
}

TEST_F(AddressConversionTest, AFailureAtTheTenthRecordPutsTheOldFileBack) {
  user.Answer("GDCMM051", "Y");
  // Write 1 is the header and writes 2 to 10 are nine records, so write 11 is the tenth record,
  // with part of the new file already written.
  FailNthWrite(11);  // the header, then nine records
  ConvertAddressFileToLong();
  // Switched off before the family is opened again, so the checks below run without a planned
  // failure.
  FailNthWrite(0);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(LastId(), "GDCMM056");
  EXPECT_FALSE(fs::exists(dir.File("FAMILY.OAF")));
  EXPECT_EQ(Bytes(), oldBytes);
  OpenFamilyFiles("WRITEQ");
  // Format 0 shows that the header, too, is the one from before the conversion.
  EXPECT_EQ(AddressFormat, 0);
  ReadAddress(added[11]);
  EXPECT_EQ(AddressShort.line1, FixedText("12 Mill Lane", 30));
  CloseFamilyFiles();
}

TEST(OldAddressFileName, ReplacesOrAddsTheExtension) {
  EXPECT_EQ(OldAddressFileName("/a/b/FAMILY.ADR"), "/a/b/FAMILY.OAF");
  EXPECT_EQ(OldAddressFileName("/a/b/FAMILY"), "/a/b/FAMILY.OAF");
  // The dot in the folder name b.c must not be taken for the start of an extension.
  EXPECT_EQ(OldAddressFileName("/a/b.c/FAMILY"), "/a/b.c/FAMILY.OAF");
}

}  // namespace
}  // namespace zodada::testing
