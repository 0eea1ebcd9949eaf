// Opening and closing the family file: the questions asked for each file state and mode word,
// the repairs the user can accept, the headers of a new family, and the closing stamp.
#include "core/family_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "support/family_fixture.h"

namespace zodada {
namespace {

using testing::FamilyFileTest;
using Ids = std::vector<std::string>;

// Turns a header word into the two bytes stored in the file. Patch counts its offsets from 0,
// while GetInt16 and GetText count from 1, so the flags word patched at offset 1 is read back at
// position 2.
std::string I(int16_t v) { return Int16Bytes(v); }

class FamilyFileOpenTest : public FamilyFileTest {
 protected:
  // A small family: two persons, an address and a family record, closed cleanly.
  void MakePristine(bool longAddresses = false) {
    // Old files go first so that the creation finds no earlier family; an INIT over existing files
    // asks before it replaces them, and those questions would use up answers meant for the case
    // under test.
    for (int slot = 1; slot <= 3; ++slot) std::filesystem::remove(Path(slot));
    CreateFamily(longAddresses);
    OpenForWriting();
    int16_t a = AddPerson("Holm", 1920);
    int16_t b = AddPerson("Berg", 1922);
    // Record number 0 asks for a new record, which the write then stores, so the address file
    // holds its header and one record.
    ReadAddress(0);
    WriteAddress();
    AddFamilyRecord(a, b, 1945);
    CloseFamilyFiles();
  }
  // Queues the replies in the order the messages will come. This must run before the open, since
  // the questions are asked while the open is running. An empty string answers a message that only
  // waits to be read.
  void Answer(const std::vector<std::string>& answers) {
    for (const std::string& a : answers) {
      if (a == "ESC") user.AnswerKey(27);
      else user.AnswerText(a);
    }
  }
  Ids IdsSince(size_t from) const {
    Ids all = ShownIds();
    // A start past the end is cut back to the end, so it gives an empty list and not an iterator
    // out of range.
    return Ids(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
  }
};

enum class Left { Unchanged, Recreated, NameMissing };

// One row of the table: the damage done to a fresh family, the mode word, the replies queued, and
// what must follow. The message ids in asked are compared whole and in order, so an extra, missing
// or swapped question fails the row. The status is -1 for an open family and 0 for a refused one.
struct OpenCase {
  const char* name;
  std::function<void(FamilyFileOpenTest&)> damage;
  const char* mode;
  std::vector<std::string> answers;
  Ids asked;
  int16_t status;
  Left files;
};

TEST_F(FamilyFileOpenTest, QuestionsResultsAndFilesForEachStateAndMode) {
  auto none = [](FamilyFileOpenTest&) {};
  auto nameMissing = [](FamilyFileOpenTest& t) { std::filesystem::remove(t.Path(1)); };
  auto allMissing = [](FamilyFileOpenTest& t) {
    for (int s = 1; s <= 3; ++s) std::filesystem::remove(t.Path(s));
  };
  auto nameSignature = [](FamilyFileOpenTest& t) { t.Patch(1, 0, "X"); };
  // Bit 1 of the flags word must be 0; bit 0 (long place names) and 256 (in use) are the values
  // with a meaning in these tests.
  auto nameFlags = [](FamilyFileOpenTest& t) { t.Patch(1, 1, I(2)); };
  auto nameInUse = [](FamilyFileOpenTest& t) { t.Patch(1, 1, I(256)); };
  auto addressSignature = [](FamilyFileOpenTest& t) { t.Patch(2, 0, "Z"); };
  // The address header's word is 0 for short and 1 for long addresses, so 7 is neither.
  auto addressForm = [](FamilyFileOpenTest& t) { t.Patch(2, 1, I(7)); };
  // The stamp takes three words at offsets 5, 7 and 9: year, month and day, time. Here the year
  // differs from the name file's; miscStamp changes the time instead, so a difference in either
  // word is enough to be asked about.
  auto addressStamp = [](FamilyFileOpenTest& t) { t.Patch(2, 5, I(1999)); };
  auto miscSignature = [](FamilyFileOpenTest& t) { t.Patch(3, 0, "Q"); };
  auto miscFlags = [](FamilyFileOpenTest& t) { t.Patch(3, 1, I(1)); };
  auto miscStamp = [](FamilyFileOpenTest& t) { t.Patch(3, 9, I(1234)); };

  // A final Q does not silence everything. It drops the messages for a missing or foreign name
  // file and for a damaged misc file, and the open just fails; name flags, address repairs and the
  // left-open notice still appear. In the first INIT row the answers pair with the messages by
  // position: N goes to XXXXM056 and 1 to XXXXM053, the two questions that are also asked when no
  // files exist.
  const OpenCase cases[] = {
      {"clean READ", none, "READ", {}, {}, -1, Left::Unchanged},
      {"clean WRITE", none, "WRITE", {}, {}, -1, Left::Unchanged},
      {"unknown mode word", none, "OPEN", {}, {}, 0, Left::Unchanged},
      {"name missing READ", nameMissing, "READ", {""}, {"XXXXM030"}, 0, Left::NameMissing},
      {"name missing READQ", nameMissing, "READQ", {}, {}, 0, Left::NameMissing},
      {"name signature READ", nameSignature, "READ", {""}, {"XXXXM033"}, 0, Left::Unchanged},
      {"name signature READQ", nameSignature, "READQ", {}, {}, 0, Left::Unchanged},
      {"name flags READ yes", nameFlags, "READ", {"Y"}, {"XXXXM036"}, -1, Left::Unchanged},
      {"name flags READQ still asks", nameFlags, "READQ", {"N"}, {"XXXXM036"}, 0, Left::Unchanged},
      {"name flags WRITE yes marks in use", nameFlags, "WRITE", {"Y", ""}, {"XXXXM036", "XXXXM073"}, -1,
       Left::Unchanged},
      {"left open READ", nameInUse, "READ", {""}, {"XXXXM073"}, -1, Left::Unchanged},
      {"left open READQ", nameInUse, "READQ", {""}, {"XXXXM073"}, -1, Left::Unchanged},
      {"left open VLDT", nameInUse, "VLDT", {}, {}, -1, Left::Unchanged},
      {"left open VLDTQ", nameInUse, "VLDTQ", {}, {}, -1, Left::Unchanged},
      {"address signature READQ yes", addressSignature, "READQ", {"Y"}, {"XXXXM033"}, -1, Left::Unchanged},
      {"address signature READ no", addressSignature, "READ", {"N"}, {"XXXXM033"}, 0, Left::Unchanged},
      {"address form READQ yes", addressForm, "READQ", {"Y"}, {"XXXXM036"}, -1, Left::Unchanged},
      {"address form WRITE esc", addressForm, "WRITE", {"ESC"}, {"XXXXM036"}, 0, Left::Unchanged},
      {"address stamp READQ yes", addressStamp, "READQ", {"Y"}, {"XXXXM034"}, -1, Left::Unchanged},
      {"address stamp WRITE yes marks in use", addressStamp, "WRITE", {"Y", ""}, {"XXXXM034", "XXXXM073"}, -1,
       Left::Unchanged},
      {"address stamp READ no", addressStamp, "READ", {"N"}, {"XXXXM034"}, 0, Left::Unchanged},
      {"misc signature READ yes", miscSignature, "READ", {"Y"}, {"XXXXM033"}, -1, Left::Unchanged},
      {"misc signature READQ fails unasked", miscSignature, "READQ", {}, {}, 0, Left::Unchanged},
      {"misc flags WRITE yes", miscFlags, "WRITE", {"Y", ""}, {"XXXXM036", "XXXXM073"}, -1, Left::Unchanged},
      {"misc flags READQ fails unasked", miscFlags, "READQ", {}, {}, 0, Left::Unchanged},
      {"misc stamp READ yes", miscStamp, "READ", {"Y"}, {"XXXXM034"}, -1, Left::Unchanged},
      {"misc stamp WRITEQ fails unasked", miscStamp, "WRITEQ", {}, {}, 0, Left::Unchanged},
      {"INIT on an existing family", none, "INIT", {"Y", "Y", "Y", "Y", "N", "Y", "1", "Y"},
       {"XXXXM051", "XXXXM051", "XXXXM051", "XXXXM002", "XXXXM056", "XXXXM002", "XXXXM053", "XXXXM002"}, -1,
       Left::Recreated},
      {"INIT kept at the first question", none, "INIT", {"N"}, {"XXXXM051"}, 0, Left::Unchanged},
      {"INIT kept at the replace question", none, "INIT", {"Y", "Y", "Y", "N"},
       {"XXXXM051", "XXXXM051", "XXXXM051", "XXXXM002"}, 0, Left::Unchanged},
      {"INITQ on an existing family", none, "INITQ", {}, {}, 0, Left::Unchanged},
      {"INIT with nothing there", allMissing, "INIT", {"N", "2"}, {"XXXXM056", "XXXXM053"}, -1, Left::Recreated},
      {"INIT with nothing there, esc at the first question", allMissing, "INIT", {"ESC"}, {"XXXXM056"}, 0,
       Left::NameMissing},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakePristine();
    c.damage(*this);
    // Taken after the damage, so Left::Unchanged means the damaged bytes are still there: an
    // accepted repair stays in memory until something is written.
    std::string before[4] = {"", Bytes(1), Bytes(2), Bytes(3)};
    size_t from = user.shown().size();
    Answer(c.answers);
    OpenFamilyFiles(c.mode);
    EXPECT_EQ(StatusFlag, c.status);
    EXPECT_EQ(RunState.familyFilesOpen, c.status);
    EXPECT_EQ(IdsSince(from), c.asked);
    // A leftover reply means that a question the row expects was never asked.
    EXPECT_EQ(user.pending(), 0u);
    if (c.status == 0) {
      // Checked before the close below, which would otherwise hide a channel that the failed open
      // had left open.
      for (int ch = 1; ch <= 3; ++ch) EXPECT_FALSE(ChannelIsOpen(ch)) << "a failed open leaves every file closed";
    }
    // Closing comes before the files are compared, so the rows opened with WRITE also show that an
    // open and close without a write leaves each byte alone, with no in-use mark and no new date.
    CloseFamilyFiles();
    switch (c.files) {
      case Left::Unchanged:
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(Bytes(s), before[s]) << "file " << s;
        break;
      case Left::Recreated:
        // A new name file is its 100-byte header alone and a new misc file its 19-byte header. The
        // address file is not measured here, as its header is 108 or 152 bytes long depending on
        // the form.
        EXPECT_EQ(Bytes(1).size(), 100u);
        EXPECT_EQ(Bytes(3).size(), 19u);
        break;
      case Left::NameMissing:
        EXPECT_FALSE(std::filesystem::exists(Path(1)));
        break;
    }
  }
}

TEST_F(FamilyFileOpenTest, NewFamilyHeadersCarryTheStampAndTheChosenForms) {
  struct Case { bool longAddresses, longPlaces; };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.longAddresses);
    for (int s = 1; s <= 3; ++s) std::filesystem::remove(Path(s));
    CreateFamily(c.longAddresses, c.longPlaces);
    // 14 March 2026, 9:26.
    std::string stamp = I(2026) + I(314) + I(926);
    // The fields are the letter, flags, record count, three stamp words, two date pairs and two
    // zero words: 1 + 11 * 2 = 23 bytes, and 77 zeros fill the 100-byte record. Month and day
    // share one word, so 14 March is 314.
    std::string name = "N" + I(c.longPlaces ? 1 : 0) + I(0) + stamp + I(2026) + I(314) + I(2026) + I(314) +
                       I(0) + I(0) + std::string(77, '\0');
    EXPECT_EQ(Bytes(1), name);
    size_t size = c.longAddresses ? 152 : 108;
    std::string address = "A" + I(c.longAddresses ? 1 : 0) + I(0) + stamp + I(2026) + I(314) + I(0) + I(0);
    // The 19 bytes of fields are padded to one full record, so that address n starts at n times
    // the record size. The misc header below has no such padding.
    EXPECT_EQ(Bytes(2), address + std::string(size - 19, '\0'));
    EXPECT_EQ(Bytes(3), "M" + I(0) + I(0) + stamp + I(2026) + I(314) + I(0) + I(0));
    OpenFamilyFiles("READQ");
    EXPECT_EQ(RunState.longPlaceNames, c.longPlaces ? -1 : 0);
    EXPECT_EQ(AddressFormat, c.longAddresses ? 1 : 0);
  }
}

TEST_F(FamilyFileOpenTest, ClosingAfterAWriteStampsTodayIntoTheHeadersThatWereWritten) {
  MakePristine();
  std::string address = Bytes(2), misc = Bytes(3);
  // The clock moves on only after the family is made, so the closing date can be told from the
  // creation date. 2 November becomes 11 * 100 + 2 = 1102.
  clock.Set(DateTime{2027, 11, 2, 8, 0, 0});
  OpenForWriting();
  ReadPerson(1);
  WritePerson();
  EXPECT_EQ(GetInt16(Bytes(1), 2), 256) << "the first write marks the name file in use";
  CloseFamilyFiles();
  std::string name = Bytes(1);
  EXPECT_EQ(GetInt16(name, 2), 0);
  EXPECT_EQ(GetInt16(name, 12), 2027);
  EXPECT_EQ(GetInt16(name, 14), 1102);
  // Only a person was written, so the other two files must keep their old dates, byte for byte.
  EXPECT_EQ(Bytes(2), address);
  EXPECT_EQ(Bytes(3), misc);
  size_t from = user.shown().size();
  OpenFamilyFiles("READ");
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(IdsSince(from), Ids{}) << "a clean close leaves no in-use mark behind";
}

// A flags word is bits: one with its top bit set is marked in use, so that the person write
// leaves it as it is and the close writes the header with the day's date and the low byte only.
TEST_F(FamilyFileOpenTest, AFlagsWordWithItsTopBitSetIsInUseAndClosedCleanly) {
  MakePristine();
  // As a signed word this is -32768, so a test for "256 or more" would take it for not in use; the
  // mark has to be found by looking at the bits of the high byte.
  const int16_t topBit = static_cast<int16_t>(0x8000);
  Patch(1, 1, I(topBit));
  clock.Set(DateTime{2027, 11, 2, 8, 0, 0});
  user.AnswerText("");  // the family was left open
  OpenFamilyFiles("WRITE");
  ASSERT_EQ(StatusFlag, -1);
  ReadPerson(1);
  WritePerson();
  WritePerson();
  EXPECT_EQ(GetInt16(Bytes(1), 2), topBit) << "a word already in use is left as it is";
  CloseFamilyFiles();
  const std::string name = Bytes(1);
  EXPECT_EQ(GetInt16(name, 2), 0);
  EXPECT_EQ(GetInt16(name, 12), 2027);
  EXPECT_EQ(GetInt16(name, 14), 1102);
}

TEST_F(FamilyFileOpenTest, LongPlaceNamesFollowBitZeroNotTheInUseMark) {
  struct Case { int16_t flags; int16_t longPlaces; };
  // 257 is the in-use mark plus bit 0, and 256 is the mark alone: the high byte must not switch
  // long place names on.
  for (Case c : {Case{256, 0}, Case{257, -1}, Case{1, -1}, Case{0, 0}}) {
    SCOPED_TRACE(c.flags);
    MakePristine();
    Patch(1, 1, I(c.flags));
    // A marked family shows the left-open message, which needs a reply; the unmarked rows ask
    // nothing.
    if (c.flags >= 256) user.AnswerText("");
    OpenFamilyFiles("READ");
    EXPECT_EQ(StatusFlag, -1);
    EXPECT_EQ(RunState.longPlaceNames, c.longPlaces);
    CloseFamilyFiles();
  }
}

TEST_F(FamilyFileOpenTest, RepairedNameFlagsReachTheDiskWithTheNextWriteAndHold) {
  MakePristine();
  Patch(1, 1, I(2 | 1 | 64));  // long place names and two bits that must be 0
  user.AnswerText("Y");
  user.AnswerText("");
  OpenFamilyFiles("WRITE");
  ASSERT_EQ(StatusFlag, -1);
  // The stored word was 2 + 1 + 64 = 67. The repair keeps bit 0 and drops the other two, and
  // opening for writing adds 256, giving 257. The write takes this to the disk, and the close
  // removes the mark, which leaves 1.
  EXPECT_EQ(NameHeaderBuffer.flags, 257);
  ReadPerson(1);
  WritePerson();
  CloseFamilyFiles();
  EXPECT_EQ(GetInt16(Bytes(1), 2), 1);
  size_t from = user.shown().size();
  OpenFamilyFiles("READ");
  EXPECT_EQ(StatusFlag, -1);
  EXPECT_EQ(IdsSince(from), Ids{}) << "the repair holds: nothing is asked again";
}

TEST_F(FamilyFileOpenTest, RepairedAddressFormLetsAddressWritesWrite) {
  for (bool longForm : {false, true}) {
    SCOPED_TRACE(longForm);
    MakePristine(longForm);
    // 5 is no valid form, so the word cannot tell which one the file has. With a header and one
    // address the file is 2 * 108 = 216 or 2 * 152 = 304 bytes, and neither length is a whole
    // number of the other form's records.
    Patch(2, 1, I(5));
    user.AnswerText("Y");
    user.AnswerText("");
    OpenFamilyFiles("WRITE");
    ASSERT_EQ(StatusFlag, -1);
    EXPECT_EQ(AddressFormat, longForm ? 1 : 0) << "the form follows the file's record length";
    ReadAddress(1);
    ASSERT_EQ(StatusFlag, -1);
    // Both buffers are filled so that the test need not know which one the write uses for the
    // current form.
    AddressShort.city = FixedText("Lund", 15);
    AddressLong.city = FixedText("Lund", 20);
    WriteAddress();
    EXPECT_EQ(StatusFlag, -1);
    CloseFamilyFiles();
    std::string bytes = Bytes(2);
    EXPECT_EQ(GetInt16(bytes, 2), longForm ? 1 : 0);
    // Address 1 follows the header record, and its city lies 84 bytes in for the short form and 92
    // for the long one. The short city is thus at offset 192, which is position 193 for GetText.
    EXPECT_EQ(GetText(bytes, (longForm ? 152 + 92 : 108 + 84) + 1, 4), "Lund");
  }
}

TEST_F(FamilyFileOpenTest, ReadOnlyFamilyOpensForReadingAndRefusesWrites) {
  MakePristine();
  for (int s = 1; s <= 3; ++s) chmod(Path(s).c_str(), 0444);
  // The directory is closed to writing too, so nothing can be created or replaced beside the
  // files.
  chmod(dir.path().c_str(), 0555);
  OpenFamilyFiles("READ");
  ASSERT_EQ(StatusFlag, -1);
  ReadPerson(2);
  ASSERT_EQ(StatusFlag, -1);
  EXPECT_EQ(RTrim(Person.surname), "Berg");
  user.AnswerText("");
  WritePerson();
  EXPECT_EQ(StatusFlag, 0) << "a write to a file opened for reading is refused";
  EXPECT_EQ(ShownIds().back(), "XXXXM030");
  EXPECT_EQ(FilesChanged, 0);
  CloseFamilyFiles();
  // Write permission comes back so that the files in the directory can be removed again.
  chmod(dir.path().c_str(), 0755);
}

TEST_F(FamilyFileOpenTest, TruncatedAndForeignFilesGiveTheirMessagesAndNeverLoadHalfway) {
  struct Case {
    const char* name;
    int slot;
    std::function<std::string(const std::string&)> change;
    std::vector<std::string> answers;
    Ids asked;
  };
  // Each row spoils one file and gives a reply that does not accept a repair, so no row may end
  // with an open family. The last row replaces bytes 5 and 6, the year of the stamp, and keeps the
  // length as it was.
  const Case cases[] = {
      {"empty name file", 1, [](const std::string&) { return std::string(); }, {""}, {"XXXXM033"}},
      // The header that is left reads as a family with no stamp: the address file belongs elsewhere.
      {"name file cut in its header", 1, [](const std::string& b) { return b.substr(0, 3); }, {"N"}, {"XXXXM034"}},
      {"a text file as name file", 1, [](const std::string&) { return std::string("Hello\r\n"); }, {""},
       {"XXXXM033"}},
      {"empty address file", 2, [](const std::string&) { return std::string(); }, {"N"}, {"XXXXM033"}},
      {"empty misc file", 3, [](const std::string&) { return std::string(); }, {"N"}, {"XXXXM033"}},
      {"address file of another family", 2, [](const std::string& b) { return b.substr(0, 5) + I(1) + b.substr(7); },
       {"N"}, {"XXXXM034"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakePristine();
    SetBytes(c.slot, c.change(Bytes(c.slot)));
    size_t from = user.shown().size();
    Answer(c.answers);
    OpenFamilyFiles("READ");
    EXPECT_EQ(StatusFlag, 0);
    EXPECT_EQ(IdsSince(from), c.asked);
    EXPECT_EQ(RunState.familyFilesOpen, 0);
    // StatusFlag is already 0 here, so the read has to leave it at 0; a success would mean that a
    // channel or header of the refused family was still in use.
    ReadPerson(1);
    EXPECT_EQ(StatusFlag, 0) << "nothing is read from a family that did not open";
  }
}

TEST_F(FamilyFileOpenTest, NewOnAnExistingFileAnsweredNoLeavesItUntouched) {
  MakePristine();
  std::string before = Bytes(1);
  user.AnswerText("N");
  OpenNameFile("NEW");
  EXPECT_EQ(StatusFlag, 0);
  // The list covers the whole test: XXXXM056 and XXXXM053 come from making the family, and only
  // XXXXM002 from the NEW open, where it takes the single N.
  EXPECT_EQ(ShownIds(), (Ids{"XXXXM056", "XXXXM053", "XXXXM002"}));
  CloseFamilyFiles();
  EXPECT_EQ(Bytes(1), before);
}

}  // namespace
}  // namespace zodada
