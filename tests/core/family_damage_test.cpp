// Damage on purpose: a small valid family whose headers and first records get bytes flipped,
// opened in every mode with any answers, read whole, written to and closed. Each run must end
// in a clean message or a valid load, never a crash (the sanitizers watch) and never a hang
// (every chain walk is bounded).
#include <functional>
#include <random>

#include "common/binary_fields.h"
#include "common/channels.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "common/user_seam.h"
#include "core/selection.h"
#include "support/family_fixture.h"
#include "synthetic_family/synthetic_family.h"

namespace zodada {
namespace {

using testing::FamilyFileTest;

// Answers every waiting message with a seeded pick among yes, no, the address forms and Esc.
class AnyAnswers : public UserSeam {
 public:
  explicit AnyAnswers(uint32_t seed) : rng_(seed) {}
  void ShowMessageWindow(const std::string&, bool waits) override {
    ++shown;
    if (!waits) return;
    static const char* const kAnswers[] = {"Y", "N", "1", "2", "\x1b", ""};
    std::string a = kAnswers[std::uniform_int_distribution<int>(0, 5)(rng_)];
    AnswerText = a;
    AnswerKey = a.empty() ? kKeyEnter : static_cast<int16_t>(a[0]);
  }
  void CloseMessageWindow() override {}
  void ShowPlainBox(const std::string&) override { ++shown; }
  void OpenDocument(const std::string&, const std::function<void()>&) override {}
  ModalResult RunModal(const ModalRequest&) override { return ModalResult{}; }
  int shown = 0;

 private:
  std::mt19937 rng_;
};

TEST_F(FamilyFileTest, FlippedHeaderAndRecordBytesNeverCrashOrHang) {
  synthetic::Options options;
  options.persons = 40;
  options.seed = 7;
  synthetic::GenerateFamily(options);
  ASSERT_EQ(StatusFlag, -1);
  const std::string pristine[4] = {"", Bytes(1), Bytes(2), Bytes(3)};
  // The headers and the first records of each file.
  const size_t reach[4] = {0, 100 * 8, 108 * 4, 50 * 12};
  const char* const modes[] = {"READ", "WRITE", "VLDT", "READQ", "WRITEQ"};
  std::mt19937 rng(20261226);
  int loads = 0;
  for (int run = 0; run < 300; ++run) {
    SCOPED_TRACE(run);
    for (int s = 1; s <= 3; ++s) SetBytes(s, pristine[s]);
    int flips = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int f = 0; f < flips; ++f) {
      int slot = std::uniform_int_distribution<int>(1, 3)(rng);
      std::string bytes = Bytes(slot);
      size_t at = std::uniform_int_distribution<size_t>(0, std::min(reach[slot], bytes.size()) - 1)(rng);
      bytes[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
      SetBytes(slot, bytes);
    }
    AnyAnswers answers(static_cast<uint32_t>(run));
    InstallUser(&answers);
    std::string mode = modes[std::uniform_int_distribution<int>(0, 4)(rng)];
    OpenFamilyFiles(mode);
    bool opened = StatusFlag != 0;
    if (opened) {
      ++loads;
      synthetic::ReadWholeFamily();
      // A write, an allocation and a deletion, as an entry form would do them.
      ReadPerson(1);
      if (StatusFlag) WritePerson();
      MiscRecordHeader.type = 5;
      ReadMiscRecord(0);
      if (StatusFlag) DeleteMiscRecord(MiscRecordHeader.ownNumber);
      ReadAddress(0);
    } else if (mode.back() != 'Q') {
      EXPECT_GT(answers.shown, 0) << "a failed open says why, mode " << mode;
    }
    CloseFamilyFiles();
    InstallUser(&user);
    EXPECT_EQ(RunState.familyFilesOpen, 0);
    for (int ch = 1; ch <= 3; ++ch) EXPECT_FALSE(ChannelIsOpen(ch));
  }
  EXPECT_GT(loads, 30) << "most damage still loads";
}

TEST_F(FamilyFileTest, GeneratedFamilyOpensCleanlyAndReadsWhole) {
  synthetic::Options options;
  options.persons = 200;
  synthetic::Counts written = synthetic::GenerateFamily(options);
  ASSERT_EQ(StatusFlag, -1);
  EXPECT_EQ(written.persons, 200);
  size_t from = user.shown().size();
  OpenFamilyFiles("READ");
  ASSERT_EQ(StatusFlag, -1);
  EXPECT_EQ(user.shown().size(), from) << "a clean family asks nothing";
  synthetic::Counts read = synthetic::ReadWholeFamily();
  EXPECT_EQ(read.persons, 200);
  // Every child is in its father's and its mother's chain, every marriage in both partners'.
  EXPECT_EQ(read.children, 2 * written.children);
  EXPECT_EQ(read.marriages, 2 * written.marriages);
  EXPECT_EQ(read.events, written.events);
  EXPECT_EQ(read.notes, written.notes);
  EXPECT_EQ(read.addresses, written.addresses);
  EXPECT_EQ(read.others, written.others);
  EXPECT_EQ(user.shown().size(), from) << "reading a sound family shows nothing";
}

// A record whose stored own number names another record is written back where it was read:
// saving it never replaces the record the damaged number names (here a person with a child and
// a marriage, a note, an address).
TEST_F(FamilyFileTest, ADamagedOwnNumberIsToldAndNeverFollowed) {
  CreateFamily();
  OpenForWriting();
  const int16_t damaged = AddPerson("DAMAGED");
  const int16_t parent = AddPerson("PARENT");
  const int16_t child = AddPerson("CHILD", 2001, 0, parent);
  ReadPerson(parent);
  Person.firstChild = child;
  Person.firstMarriage = AddFamilyRecord(parent, 0, 1999);
  WritePerson();
  for (int i = 0; i < 2; ++i) {
    MiscRecordHeader.type = 5;
    ReadMiscRecord(0);
    NoteRec.text = FixedText("note " + std::to_string(i + 2), 38);
    WriteMiscRecord();
  }
  for (int i = 0; i < 2; ++i) {
    ReadAddress(0);
    AddressShort.city = FixedText("City " + std::to_string(i + 1), 15);
    WriteAddress();
  }
  CloseFamilyFiles();

  struct Case {
    const char* name;
    int slot;
    size_t ownAt;       // byte offset of the damaged record's own number
    int16_t read;       // the record read and written
    int16_t named;      // the record its damaged number names
    int recordSize;
    std::function<void()> readAndWrite;
  };
  const Case cases[] = {
      {"person", 1, static_cast<size_t>(100 * damaged + 1), damaged, parent, 100, [&] {
         ReadPerson(damaged);
         Person.givenNames = FixedText("Saved", 30);
         WritePerson();
       }},
      {"note", 3, 50 * 2 + 1, 2, 3, 50, [] {
         ReadMiscRecord(2);
         NoteRec.text = FixedText("saved note", 38);
         WriteMiscRecord();
       }},
      {"address", 2, 108 * 1 + 1, 1, 2, 108, [] {
         ReadAddress(1);
         AddressShort.city = FixedText("Saved", 15);
         WriteAddress();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Patch(c.slot, c.ownAt, Int16Bytes(c.named));
    const std::string before = Bytes(c.slot);
    OpenForWriting();
    user.AnswerKey(kKeyEnter);
    c.readAndWrite();
    EXPECT_EQ(StatusFlag, -1);
    CloseFamilyFiles();
    ASSERT_FALSE(user.shown().empty());
    EXPECT_EQ(user.MessageIds().back(), "XXXXM121");
    EXPECT_EQ(MsgContext.numbers[1], c.read);
    EXPECT_EQ(MsgContext.numbers[2], c.named);
    EXPECT_EQ(RTrim(MsgContext.fileName), Path(c.slot)) << "the message names the file";
    const std::string after = Bytes(c.slot);
    const size_t at = static_cast<size_t>(c.named) * c.recordSize;
    EXPECT_EQ(after.substr(at, c.recordSize), before.substr(at, c.recordSize)) << "the named record is untouched";
    EXPECT_EQ(GetInt16(after, static_cast<int>(c.ownAt) + 1), c.read) << "the record keeps its own number";
    EXPECT_NE(after.substr(static_cast<size_t>(c.read) * c.recordSize, c.recordSize),
              before.substr(static_cast<size_t>(c.read) * c.recordSize, c.recordSize)) << "the change was saved";
  }
}

// A record count that does not fit the file (a damaged stored count, a count past the file's
// end) is told when the family is opened, also by the quiet check at start-up; "yes" opens the
// records the file holds, "no" leaves the family closed, and nothing is sized by the count.
TEST_F(FamilyFileTest, ACountThatDoesNotFitTheFileIsToldAndNeverSizesAnything) {
  CreateFamily();
  OpenForWriting();
  for (int i = 0; i < 3; ++i) AddPerson("P" + std::to_string(i));
  MiscRecordHeader.type = 5;
  ReadMiscRecord(0);
  WriteMiscRecord();
  ReadAddress(0);
  WriteAddress();
  CloseFamilyFiles();
  const std::string pristine[4] = {"", Bytes(1), Bytes(2), Bytes(3)};
  struct Case { const char* name; int slot; int16_t count; int32_t claimed; int32_t holds; };
  const Case cases[] = {
      {"name count stored negative", 1, -1, 65534, 3},
      {"name count past the end", 1, 40, 40, 3},
      {"address count past the end", 2, 9, 9, 1},
      {"misc-info count stored negative", 3, -32767, 32768, 1},
  };
  for (const Case& c : cases) {
    for (const char* answer : {"N", "Y"}) {
      SCOPED_TRACE(std::string(c.name) + ", answered " + answer);
      for (int s = 1; s <= 3; ++s) SetBytes(s, pristine[s]);
      Patch(c.slot, 3, Int16Bytes(c.count));
      user.AnswerText(answer);
      OpenFamilyFiles("VLDTQ");
      EXPECT_EQ(user.MessageIds().back(), "XXXXM122");
      EXPECT_EQ(MsgContext.numbers[1], c.claimed);
      EXPECT_EQ(MsgContext.numbers[2], c.holds);
      if (*answer == 'N') {
        EXPECT_EQ(StatusFlag, 0);
      } else {
        ASSERT_EQ(StatusFlag, -1);
        const int32_t counts[4] = {0, PersonCount(), AddressCount(), MiscCount()};
        EXPECT_EQ(counts[c.slot], c.holds);
        BuildSelection(0);
        EXPECT_EQ(SelectionMarks.size(), static_cast<size_t>(PersonCount()) + 1);
      }
      CloseFamilyFiles();
    }
  }
  // The header of a refused open stays in its buffer; the selection is still sized within
  // the format's limit.
  NameHeaderBuffer.recordCount = -1;
  BuildSelection(0);
  EXPECT_EQ(SelectionMarks.size(), 32768u);
  EXPECT_EQ(SelectedCount, 32767);
}

}  // namespace
}  // namespace zodada
