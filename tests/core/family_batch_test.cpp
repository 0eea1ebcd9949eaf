// Long runs write the family in a batch: the files get the same bytes as when every record is
// written through; a write that fails at a commit point or at the close is shown and leaves the
// family of the last commit point; a program killed inside a batch leaves a family that opens
// with everything up to the last commit point.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "../../tools/synthetic_family/synthetic_family.h"
#include "common/fixed_text.h"
#include "core/family_file.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "support/family_fixture.h"
#include "support/file_size_limit.h"

namespace zodada::testing {
namespace {

class FamilyBatchTest : public FamilyFileTest {
 protected:
  std::string Name(int n) const { return "Person " + std::to_string(n); }

  // Appends persons `from` to `to` named after their number, with a commit point after every
  // `commitEvery` of them.
  void AppendNamed(int from, int to, int commitEvery) {
    for (int n = from; n <= to; ++n) {
      AddPerson(Name(n));
      if (n % commitEvery == 0) CommitFamilyBatch();
    }
  }

  // Opens the family to read it; the open tells that it was not closed properly.
  void OpenAfterTheFailure() {
    user.AnswerKey(kKeyEnter);
    OpenFamilyFiles("READ");
    ASSERT_EQ(StatusFlag, kTrue);
    EXPECT_EQ(ShownIds().back(), "XXXXM073");
  }

  void ExpectPersons(int count) {
    ASSERT_EQ(PersonCount(), count);
    for (int n = 1; n <= count; ++n) {
      ReadPerson(static_cast<int16_t>(n));
      EXPECT_EQ(RTrim(Person.surname), Name(n));
    }
  }

  int64_t SizeOnDisk(int slot) const { return static_cast<int64_t>(std::filesystem::file_size(Path(slot))); }
};

TEST_F(FamilyBatchTest, ABatchWritesTheSameBytesAsWritingThrough) {
  std::string files[2][4];
  const int32_t commitEvery[] = {0, 7};
  for (int run = 0; run < 2; ++run) {
    synthetic::Options options;
    options.persons = 400;
    options.commitEvery = commitEvery[run];
    synthetic::GenerateFamily(options);
    ASSERT_EQ(StatusFlag, kTrue);
    for (int slot = 1; slot <= 3; ++slot) files[run][slot] = Bytes(slot);
  }
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_GT(files[0][slot].size(), 1000u) << slot;
    EXPECT_TRUE(files[0][slot] == files[1][slot]) << "slot " << slot;
  }
}

TEST_F(FamilyBatchTest, AFailedWriteAtACommitPointIsShownAndCountsNothingUnwritten) {
  CreateFamily();
  OpenForWriting();
  BeginFamilyBatch();
  AppendNamed(1, 10, 10);
  ASSERT_EQ(StatusFlag, kTrue);
  AppendNamed(11, 19, 100);
  {
    FileSizeLimit limit(SizeOnDisk(1));
    user.AnswerKey(kKeyEnter);  // the write error
    AddPerson(Name(20));
    CommitFamilyBatch();
    EXPECT_EQ(StatusFlag, kFalse);
  }
  EXPECT_EQ(ShownIds().back(), "XXXXM030");
  EXPECT_NE(user.shown().back().text.find("FAMILY.NAM"), std::string::npos);
  EXPECT_EQ(PersonCount(), 10);
  CloseFamilyFiles();
  OpenFamilyFiles("READ");
  ASSERT_EQ(StatusFlag, kTrue);
  ExpectPersons(10);
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(FamilyBatchTest, AFailedWriteAtTheCloseIsShownAndKeepsTheLastCommitPoint) {
  CreateFamily();
  OpenForWriting();
  BeginFamilyBatch();
  AppendNamed(1, 30, 20);
  ASSERT_EQ(StatusFlag, kTrue);
  {
    FileSizeLimit limit(SizeOnDisk(1));
    user.AnswerKey(kKeyEnter);  // the write error
    CloseFamilyFiles();
  }
  EXPECT_EQ(ShownIds().back(), "XXXXM030");
  EXPECT_NE(user.shown().back().text.find("FAMILY.NAM"), std::string::npos);
  OpenAfterTheFailure();
  ExpectPersons(20);
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(FamilyBatchTest, AProgramKilledInABatchLeavesTheLastCommitPoint) {
  CreateFamily();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OpenFamilyFiles("WRITE");
    BeginFamilyBatch();
    AppendNamed(1, 250, 100);
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  OpenAfterTheFailure();
  ExpectPersons(200);
}

}  // namespace
}  // namespace zodada::testing
