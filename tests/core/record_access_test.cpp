// Record access: range checks, change counters, free chains, the stored record numbers at the
// 16-bit limits, full files, failed allocations and failed writes.
#include "core/record_access.h"

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "support/family_fixture.h"

namespace zodada {
namespace {

using testing::FamilyFileTest;
using Ids = std::vector<std::string>;

std::string I(int16_t v) { return Int16Bytes(v); }

class RecordAccessTest : public FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    CreateFamily();
  }
  // Record number 0 asks ReadMiscRecord for a new record, whose type is taken from the shared
  // MiscRecordHeader, so the type must be set before the call. The result is the 16-bit stored
  // form, which is negative for numbers above 32767.
  int16_t NewMisc(uint8_t type) {
    MiscRecordHeader.type = type;
    ReadMiscRecord(0);
    EXPECT_EQ(StatusFlag, -1);
    return MiscRecordHeader.ownNumber;
  }
  // Closes the family, lets `change` patch the files, and opens it again for writing.
  void Reopen(const std::function<void()>& change = [] {}) {
    // The close comes first because it writes the header, which would overwrite the patch; opening
    // afterwards makes the patched bytes the ones that are read.
    CloseFamilyFiles();
    change();
    OpenForWriting();
  }
};

TEST_F(RecordAccessTest, ReadsOutsideTheFileShowTheirMessageWithTheNumber) {
  OpenForWriting();
  AddPerson("Lind");
  NewMisc(5);
  ReadAddress(0);
  struct Case { std::function<void()> read; const char* id; const char* number; };
  // Each file holds one record, so 2 is the first number past the end. A negative number is a
  // large one in stored form: -1 is 65535 - 1 = 65534 and -32767 is 65535 - 32767 = 32768, and the
  // message must show that value.
  const Case cases[] = {
      {[] { ReadPerson(0); }, "XXXXM050", "0"},
      {[] { ReadPerson(2); }, "XXXXM050", "2"},
      {[] { ReadPerson(-1); }, "XXXXM050", "65534"},
      {[] { ReadAddress(2); }, "XXXXM052", "2"},
      {[] { ReadMiscRecord(-32767); }, "XXXXM054", "32768"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    user.AnswerText("");
    c.read();
    EXPECT_EQ(StatusFlag, 0);
    EXPECT_EQ(ShownIds().back(), c.id);
    EXPECT_EQ(RTrim(MsgContext.variableText), c.number);
  }
  CloseFamilyFiles();
  size_t shown = user.shown().size();
  ReadPerson(1);
  EXPECT_EQ(StatusFlag, 0) << "nothing is read while the files are closed";
  EXPECT_EQ(user.shown().size(), shown);
}

TEST_F(RecordAccessTest, PersonNumbersAreCheckedAgainstTheRecordCount) {
  OpenForWriting();
  AddPerson("Lind");
  AddPerson("Berg");
  struct Case { int32_t number; int16_t status; };
  // Only the upper end is checked here: with two persons 2 passes and 3 fails, while 0 and -4
  // pass, although ReadPerson refuses 0.
  for (Case c : {Case{2, -1}, Case{3, 0}, Case{0, -1}, Case{-4, -1}, Case{70000, 0}}) {
    CheckPersonNumber(c.number);
    EXPECT_EQ(StatusFlag, c.status) << c.number;
  }
}

TEST_F(RecordAccessTest, WritesCountEachChangedPersonOnceAndMarkRelatedChanges) {
  OpenForWriting();
  int16_t a = AddPerson("Lind");  // appended and written once: own data changed
  EXPECT_EQ(NameHeaderBuffer.ownChanges, 1);
  EXPECT_EQ(NameHeaderBuffer.anyChanges, 1);
  ReadPerson(a);
  WritePerson();
  EXPECT_EQ(NameHeaderBuffer.ownChanges, 1) << "a second write of the same person counts nothing";
  EXPECT_EQ(NameHeaderBuffer.anyChanges, 1);

  AppendPerson();
  int16_t b = Person.ownNumber;
  ReadAddress(0);
  // Writing an address sets RecordWritten, which the next WritePerson uses up: that write sets
  // only bit 32 (related data) and leaves ownChanges at 1. The write after it finds RecordWritten
  // at 0 and adds bit 64, giving 32 + 64 = 96, so ownChanges moves to 2 while anyChanges, already
  // counted for this person, stays at 2.
  WriteAddress();
  EXPECT_EQ(RecordWritten, -1);
  ReadPerson(b);
  WritePerson();
  EXPECT_EQ(Person.flags & 96, 32) << "written after an address: related data changed";
  EXPECT_EQ(RecordWritten, 0);
  EXPECT_EQ(NameHeaderBuffer.ownChanges, 1);
  EXPECT_EQ(NameHeaderBuffer.anyChanges, 2);
  WritePerson();
  EXPECT_EQ(Person.flags & 96, 96) << "the next write is a change of its own data";
  EXPECT_EQ(NameHeaderBuffer.ownChanges, 2);
  EXPECT_EQ(NameHeaderBuffer.anyChanges, 2);
  CloseFamilyFiles();
  EXPECT_EQ(GetInt16(Bytes(1), 20), 2);
  EXPECT_EQ(GetInt16(Bytes(1), 22), 2);
}

TEST_F(RecordAccessTest, FreeChainsHandOutTheRecordDeletedLastFirst) {
  OpenForWriting();
  for (int i = 0; i < 10; ++i) NewMisc(5);
  // Freeing 7 and then 9 links the chain as 9, 7, end. Allocation therefore returns 9, then 7, and
  // only then extends the file with record 11.
  DeleteMiscRecord(7);
  DeleteMiscRecord(9);
  EXPECT_EQ(FromStoredRecord(MiscFileHeader.freeCount), 2);
  // Misc records are 50 bytes and the header takes the place of record 0, so record 7 starts at
  // byte 350. A type byte of 255 marks it as free, and the number at position 7 is its link to the
  // next free record.
  std::string seven = Bytes(3).substr(7 * 50, 50);
  EXPECT_EQ(static_cast<uint8_t>(seven[0]), 255);
  EXPECT_EQ(GetInt16(seven, 7), 0) << "the first free record ends the chain";
  size_t fileSize = Bytes(3).size();
  DeleteMiscRecord(9);
  EXPECT_EQ(FromStoredRecord(MiscFileHeader.freeCount), 2) << "deleting a free record changes nothing";
  EXPECT_EQ(NewMisc(4), 9);
  EXPECT_EQ(FromStoredRecord(MiscFileHeader.freeCount), 1);
  EXPECT_EQ(NewMisc(6), 7);
  EXPECT_EQ(FromStoredRecord(MiscFileHeader.freeCount), 0);
  EXPECT_EQ(NewMisc(5), 11) << "an empty chain appends";
  EXPECT_EQ(Bytes(3).size(), fileSize + 50);

  for (int i = 0; i < 4; ++i) ReadAddress(0);
  DeleteAddress(2);
  DeleteAddress(4);
  // The second delete of 4 must be ignored; linking it again would make the record point to itself
  // and be handed out twice.
  DeleteAddress(4);
  EXPECT_EQ(FromStoredRecord(AddressFileHeader.freeCount), 2);
  ReadAddress(0);
  EXPECT_EQ(AddressIndex.ownNumber, 4);
  ReadAddress(0);
  EXPECT_EQ(AddressIndex.ownNumber, 2);
  ReadAddress(0);
  EXPECT_EQ(AddressIndex.ownNumber, 5);
  CloseFamilyFiles();
  EXPECT_EQ(GetInt16(Bytes(3), 18), 0);
  EXPECT_EQ(GetInt16(Bytes(2), 18), 0);
}

TEST_F(RecordAccessTest, RecordNumbersAroundTheSignedLimitsAreStoredAndReadBack) {
  struct Case { int16_t countBefore; int32_t number; std::string bytes; };
  // A negative stored number stands for itself plus 65535. The count -3 means 65532, so the next
  // record is 65533, stored as -2, which is FE FF with the low byte first. The number after 32767
  // is stored as -32767, which gives 01 80.
  const Case cases[] = {{32766, 32767, "\xFF\x7F"}, {32767, 32768, std::string("\x01\x80", 2)},
                        {-3, 65533, "\xFE\xFF"}, {-2, 65534, "\xFF\xFF"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    CloseFamilyFiles();
    SetRecordCount(3, FromStoredRecord(c.countBefore));
    OpenForWriting();
    int16_t n = NewMisc(5);
    EXPECT_EQ(FromStoredRecord(n), c.number);
    NoteRec.text = FixedText("far out", 38);
    WriteMiscRecord();
    CloseFamilyFiles();
    std::string misc = Bytes(3);
    // The extra one is the header, which fills the first 50 bytes.
    EXPECT_EQ(misc.size(), static_cast<size_t>(c.number + 1) * 50);
    EXPECT_EQ(misc.substr(static_cast<size_t>(c.number) * 50 + 1, 2), c.bytes) << "own number";
    EXPECT_EQ(misc.substr(3, 2), c.bytes) << "record count";
    OpenFamilyFiles("READ");
    ReadMiscRecord(n);
    ASSERT_EQ(StatusFlag, -1);
    EXPECT_EQ(NoteRec.text, FixedText("far out", 38));
  }
}

TEST_F(RecordAccessTest, FullFilesRefuseNewRecordsAndKeepTheirCounts) {
  // Misc-info and address files end at record 65534, the name file at person 32767.
  CloseFamilyFiles();
  // Each count is set one below its limit, so exactly one more record fits in each file.
  SetRecordCount(1, 32766);
  SetRecordCount(3, 65533);
  SetRecordCount(2, 65533);
  OpenForWriting();
  AppendPerson();
  ASSERT_EQ(StatusFlag, -1);
  EXPECT_EQ(Person.ownNumber, 32767);
  EXPECT_EQ(Bytes(1).substr(32767 * 100 + 1, 2), "\xFF\x7F");
  size_t nameSize = Bytes(1).size();
  AppendPerson();
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(Bytes(1).size(), nameSize) << "nothing is written past person 32767";
  EXPECT_EQ(NameHeaderBuffer.recordCount, 32767);

  // One more would be 65535, whose stored form is 0, the number that asks for a new record, so the
  // file has to end here.
  EXPECT_EQ(NewMisc(5), -1);  // 65534
  EXPECT_EQ(Bytes(3).substr(65534 * 50 + 1, 2), "\xFF\xFF");
  ReadAddress(0);
  EXPECT_EQ(AddressIndex.ownNumber, -1);
  MiscRecordHeader.type = 5;
  ReadMiscRecord(0);
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(MiscFileHeader.recordCount, -1);
  ReadAddress(0);
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(AddressFileHeader.recordCount, -1);
}

TEST_F(RecordAccessTest, AFailedAllocationNeverOverwritesTheRecordReadLast) {
  CloseFamilyFiles();
  SetRecordCount(3, 65533);
  SetRecordCount(2, 65533);
  OpenForWriting();
  int16_t last = NewMisc(5);
  NoteRec.text = FixedText("the last note", 38);
  WriteMiscRecord();
  // Reading the last record makes it the current one, so a write after the failed allocation would
  // land on it unless the failure also drops the current record.
  ReadMiscRecord(last);
  MiscRecordHeader.type = 5;
  ReadMiscRecord(0);  // the file is full
  ASSERT_EQ(StatusFlag, 0);
  NoteRec.text = FixedText("a new note", 38);
  WriteMiscRecord();
  EXPECT_EQ(StatusFlag, 0) << "a write after a failed allocation must not pass";
  ReadMiscRecord(last);
  EXPECT_EQ(NoteRec.text, FixedText("the last note", 38));

  ReadAddress(0);  // 65534, the last one
  AddressShort.city = FixedText("Kept", 15);
  WriteAddress();
  ReadAddress(0);  // full
  ASSERT_EQ(StatusFlag, 0);
  AddressShort.city = FixedText("Lost", 15);
  WriteAddress();
  EXPECT_EQ(StatusFlag, 0);
  ReadAddress(-1);
  EXPECT_EQ(AddressShort.city, FixedText("Kept", 15));
}

TEST_F(RecordAccessTest, DamagedFreeChainHeadsFallBackToAppending) {
  OpenForWriting();
  for (int i = 0; i < 3; ++i) NewMisc(5);
  for (int i = 0; i < 3; ++i) ReadAddress(0);
  struct Case { const char* name; int16_t head; int16_t count; };
  // A count without a head, a head past the end, and a head naming a record in use.
  const Case cases[] = {{"count without head", 0, 4}, {"head past the end", 30, 1}, {"head in use", 2, 1}};
  // Three records exist in both files and each damaged header leads to one append in each, so the
  // cases expect 4, 5 and 6.
  int16_t expected = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen([&] {
      // Patch counts bytes from 0 and GetInt16 from 1: the head goes to bytes 15 and 16 and the
      // free count to 17 and 18, which GetInt16 reads at position 18.
      Patch(3, 15, I(c.head) + I(c.count));
      Patch(2, 15, I(c.head) + I(c.count));
    });
    EXPECT_EQ(NewMisc(5), expected);
    ReadAddress(0);
    EXPECT_EQ(StatusFlag, -1);
    EXPECT_EQ(AddressIndex.ownNumber, expected);
    ++expected;
  }
  ReadMiscRecord(2);
  EXPECT_EQ(MiscRecordHeader.type, 5) << "a record in use is never handed out again";
}

TEST_F(RecordAccessTest, AddressFreeCountPassesTheSignedLimitWithoutWrapping) {
  CloseFamilyFiles();
  SetRecordCount(2, 65533);
  Patch(2, 15, I(0) + I(32767));  // a count already at the 16-bit limit, head empty
  OpenForWriting();
  ReadAddress(0);  // appends record 65534
  ASSERT_EQ(StatusFlag, -1);
  // Record -1 is 65534. The free count goes from 32767 to 32768, stored as -32767, and the next
  // allocation takes it back to 32767. Plain 16-bit addition would give -32768 instead, which
  // reads back as 32767.
  DeleteAddress(-1);
  EXPECT_EQ(FromStoredRecord(AddressFileHeader.freeCount), 32768);
  ReadAddress(0);
  EXPECT_EQ(AddressIndex.ownNumber, -1) << "the freed record comes back";
  EXPECT_EQ(FromStoredRecord(AddressFileHeader.freeCount), 32767);
}

TEST_F(RecordAccessTest, AppendingAndAllocatingAloneStillClearTheInUseMarkAtClose) {
  struct Case { const char* name; std::function<void()> change; int slot; };
  const Case cases[] = {
      {"append a person", [] { AppendPerson(); }, 1},
      {"allocate an address", [] { ReadAddress(0); }, 2},
      {"allocate a misc record", [] {
         MiscRecordHeader.type = 5;
         ReadMiscRecord(0);
       }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenForWriting();
    c.change();
    ASSERT_EQ(StatusFlag, -1);
    // An allocation counts as a change by itself, with no Write call after it.
    EXPECT_EQ(FilesChanged, -1);
    CloseFamilyFiles();
    EXPECT_EQ(GetInt16(Bytes(c.slot), 2) & 256, 0) << "the in-use mark is cleared at close";
  }
}

TEST_F(RecordAccessTest, FailedWritesAreNeverReportedAsSaved) {
  OpenForWriting();
  int16_t p = AddPerson("Lind");
  int16_t note = NewMisc(5);
  ReadAddress(0);
  int16_t address = AddressIndex.ownNumber;
  struct Case { const char* name; std::function<void()> write; };
  const Case cases[] = {
      {"person", [&] { ReadPerson(p); WritePerson(); }},
      {"append", [] { AppendPerson(); }},
      {"address", [&] { ReadAddress(address); WriteAddress(); }},
      {"new address", [] { ReadAddress(0); }},
      {"delete address", [&] { DeleteAddress(address); }},
      {"misc record", [&] { ReadMiscRecord(note); WriteMiscRecord(); }},
      {"new misc record", [] { MiscRecordHeader.type = 6; ReadMiscRecord(0); }},
      {"delete misc record", [&] { DeleteMiscRecord(note); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The headers are copied before the failing call, because a write that fails must leave the
    // counts and free chain heads in memory as they were.
    NameFileHeader name = NameHeaderBuffer;
    DataFileHeader addressHeader = AddressFileHeader, misc = MiscFileHeader;
    user.AnswerText("");
    // The first write from here on fails; setting 0 afterwards lets writes through again, so a
    // failure cannot leak into the next case.
    FailNthWrite(1);
    c.write();
    FailNthWrite(0);
    EXPECT_EQ(StatusFlag, 0);
    EXPECT_EQ(ShownIds().back(), "XXXXM030");
    EXPECT_EQ(NameHeaderBuffer.recordCount, name.recordCount);
    EXPECT_EQ(AddressFileHeader.recordCount, addressHeader.recordCount);
    EXPECT_EQ(AddressFileHeader.freeHead, addressHeader.freeHead);
    EXPECT_EQ(MiscFileHeader.recordCount, misc.recordCount);
    EXPECT_EQ(MiscFileHeader.freeHead, misc.freeHead);
  }
  // The header write that follows an allocation's record write fails too: nothing is counted.
  user.AnswerText("");
  // The first write, of the record itself, succeeds and the second, of the header, fails.
  // MiscCount stays at 1, for the note made at the start, whose deletion failed above.
  FailNthWrite(2);
  MiscRecordHeader.type = 5;
  ReadMiscRecord(0);
  FailNthWrite(0);
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(MiscCount(), 1);
}

}  // namespace
}  // namespace zodada
