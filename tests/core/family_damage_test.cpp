// Damage on purpose: a small valid family whose headers and first records get bytes flipped,
// opened in every mode with any answers, read whole, written to and closed. Each run must end
// in a clean message or a valid load, never a crash (the sanitizers watch) and never a hang
// (every chain walk is bounded).
#include <random>

#include "common/channels.h"
#include "core/family_file.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "common/user_seam.h"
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
  void OpenDocument(const std::string&) override {}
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

}  // namespace
}  // namespace zodada
