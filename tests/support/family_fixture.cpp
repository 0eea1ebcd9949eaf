/*
 * Builds and alters family files for tests through the program's own shared state. SetUp points
 * the family path and file names at a fresh folder. CreateFamily makes the three files and closes
 * them, and OpenForWriting must come before persons or family records are added. The byte helpers
 * work on the same files by slot, and first bring buffered channel data to disk or go through a
 * channel themselves, so that test and program see the same content.
 */
#include "support/family_fixture.h"

#include <filesystem>
#include <fstream>
#include <cctype>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/chain_links.h"
#include "core/family_records.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "support/reset_state.h"

namespace zodada::testing {

namespace {
// Indexed by slot 1 to 3; entry 0 only fills the place.
const char* const kFileNames[] = {"", "FAMILY.NAM", "FAMILY.ADR", "FAMILY.MSC"};
}

void FamilyFileTest::SetUp() {
  ResetAllState();
  YesNoLetters = {"", "Y", "N"};
  FamilyPath = dir.path().string() + "/";
  for (int slot = 1; slot <= 3; ++slot) FileNames[slot] = FixedText(kFileNames[slot], 12);
  InstallClock(&clock);
}

// The clock is uninstalled here because the fixture that owns it is destroyed next.
void FamilyFileTest::TearDown() {
  InstallClock(nullptr);
  FamilyPath.clear();
  ResetAllState();
}

void FamilyFileTest::CreateFamily(bool longAddresses, bool longPlaces) {
  // Both answers are queued before the open, in the order in which the questions come.
  user.AnswerText(longPlaces ? "Y" : "N");   // long place names?
  user.AnswerText(longAddresses ? "2" : "1");  // address form
  OpenFamilyFiles("INIT");
  // A failed ASSERT returns from this helper only, so the calling test runs on unless it checks
  // for a fatal failure.
  ASSERT_EQ(StatusFlag, -1) << "creating the family failed";
  CloseFamilyFiles();
}

void FamilyFileTest::OpenForWriting() {
  size_t before = user.shown().size();
  OpenFamilyFiles("WRITE");
  ASSERT_EQ(StatusFlag, -1) << "opening the family failed";
  // The text after << is evaluated only on failure, so back() is not called when nothing was
  // shown.
  ASSERT_EQ(user.shown().size(), before) << "opening asked: " << user.shown().back().text;
}

std::string FamilyFileTest::Path(int slot) const { return dir.File(kFileNames[slot]); }
namespace {
// What the open channels hold in their buffers reaches the files before a test looks at them.
void FlushOpenChannels() {
  for (int ch = kFirstChannel; ch <= kLastChannel; ++ch)
    if (ChannelIsOpen(ch) && ChannelModeOf(ch) != ChannelMode::BinaryRead && ChannelModeOf(ch) != ChannelMode::Input)
      FlushChannel(ch);
}
}  // namespace

std::string FamilyFileTest::Bytes(int slot) const {
  FlushOpenChannels();
  return dir.Read(kFileNames[slot]);
}

void FamilyFileTest::SetBytes(int slot, const std::string& bytes) const {
  FlushOpenChannels();
  dir.Write(kFileNames[slot], bytes);
}

void FamilyFileTest::Patch(int slot, size_t offset, const std::string& bytes) const {
  // While the file is open the patch goes through the channel table, whose held blocks of the
  // file would not see a write from outside.
  if (ChannelIsOpen(slot) && ChannelPath(slot) == Path(slot)) {
    // Looks for a closed channel from the top down, away from the low numbers that the family
    // files use.
    int spare = kLastChannel;
    while (spare > kFirstChannel && ChannelIsOpen(spare)) --spare;
    OpenChannel(spare, Path(slot), ChannelMode::Binary);
    // Channel positions count from 1, so offset 3 is written at position 4.
    PutBytes(spare, static_cast<int64_t>(offset) + 1, bytes);
    CloseChannel(spare);
    return;
  }
  std::string all = Bytes(slot);
  // A patch past the end lengthens the file with zero bytes: 2 bytes at offset 12 of a 10-byte
  // file make it 14 long.
  if (all.size() < offset + bytes.size()) all.resize(offset + bytes.size(), '\0');
  all.replace(offset, bytes.size(), bytes);
  SetBytes(slot, all);
}

// Writes the count as two bytes at offset 3 of the file, then lengthens the file if it is too
// short. A longer file is not cut.
void FamilyFileTest::SetRecordCount(int slot, int32_t count) const {
  Patch(slot, 3, Int16Bytes(ToRecordNumber(count, 1)));
  const std::string bytes = Bytes(slot);
  int size = slot == 1 ? kPersonSize : slot == 3 ? kMiscSize : kShortAddressSize;
  // The address file tells its form in its second byte: any value but 0 means long records.
  if (slot == 2 && bytes.size() > 1 && bytes[1] != 0) size = kLongAddressSize;
  // One record length more than the count, so 5 records need 6 times size bytes.
  const auto length = static_cast<uintmax_t>(count + 1) * static_cast<uintmax_t>(size);
  if (std::filesystem::file_size(Path(slot)) < length) std::filesystem::resize_file(Path(slot), length);
}

std::vector<std::string> FamilyFileTest::ShownIds() const { return user.MessageIds(); }

// Stores the parent numbers in the new person only and leaves the parents' child chains alone;
// SetParents also links those. EXPECT is used because ASSERT cannot stand in a function that
// returns a value.
int16_t FamilyFileTest::AddPerson(const std::string& surname, int16_t birthYear, int16_t birthMonthDay,
                                  int16_t father, int16_t mother) {
  AppendPerson();
  EXPECT_EQ(StatusFlag, -1) << "AppendPerson failed";
  Person.surname = FixedText(surname, 20);
  Person.birthYear = birthYear;
  Person.birthMonthDay = birthMonthDay;
  Person.father = father;
  Person.mother = mother;
  WritePerson();
  EXPECT_EQ(StatusFlag, -1) << "WritePerson failed";
  return Person.ownNumber;
}

int16_t FamilyFileTest::AddFamilyRecord(int16_t p1, int16_t p2, int16_t year, int16_t monthDay) {
  // The type must be set before the read, since reading record 0 allocates a new record of that
  // type. The partners' own records are not changed here.
  MiscRecordHeader.type = 3;
  ReadMiscRecord(0);
  EXPECT_EQ(StatusFlag, -1) << "allocating a family record failed";
  Marriage.partner1 = p1;
  Marriage.partner2 = p2;
  Marriage.marriageYear = year;
  Marriage.marriageMonthDay = monthDay;
  WriteMiscRecord();
  EXPECT_EQ(StatusFlag, -1) << "writing a family record failed";
  return MiscRecordHeader.ownNumber;
}

}  // namespace zodada::testing

namespace zodada::testing {

void SetParents(int16_t child, int16_t father, int16_t mother, std::optional<uint8_t> certainty) {
  ReadPerson(child);
  Person.father = father;
  Person.mother = mother;
  if (certainty) Person.certainty = *certainty;
  // LinkChild is called with the child in PersonCopy, which must already hold the new parents.
  PersonCopy = Person;
  if (father) LinkChild("ADD", father);
  if (mother) LinkChild("ADD", mother);
  // Brings the child back, so that WritePerson stores it and not a record that the linking left in
  // Person.
  Person = PersonCopy;
  WritePerson();
}

}  // namespace zodada::testing
