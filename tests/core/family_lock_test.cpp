// Two copies of the program on one family: the files are locked while one copy has them open
// for writing, so the other is told and reads only, and no record is lost. Each copy is a
// process of its own (fork), as two runs of the program are.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "common/channels.h"
#include "core/family_file.h"
#include "common/fixed_text.h"
#include "core/message_display.h"
#include "core/record_access.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "common/user_seam.h"
#include "support/family_fixture.h"

namespace zodada {
namespace {

using testing::FamilyFileTest;

// The user of a copy running in a child process: Enter to every message, and a count of the
// messages that say the family is open in another window.
class ChildUser : public UserSeam {
 public:
  void ShowMessageWindow(const std::string&, bool) override {
    if (ShownMessageId == "XXXXM124") ++toldOpenElsewhere;
    AnswerKey = kKeyEnter;
    AnswerText.clear();
  }
  void CloseMessageWindow() override {}
  void ShowPlainBox(const std::string&) override {}
  void OpenDocument(const std::string&, const std::function<void()>&) override {}
  ModalResult RunModal(const ModalRequest&) override { return ModalResult{}; }
  int toldOpenElsewhere = 0;
};

// Runs `body` in a child process with its own user; the child's exit status is body's result.
pid_t RunCopy(const std::function<int(ChildUser&)>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    ChildUser user;
    InstallUser(&user);
    _exit(body(user));
  }
  return pid;
}

int ExitStatusOf(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

class FamilyLockTest : public FamilyFileTest {
 protected:
  void SetUp() override {
    FamilyFileTest::SetUp();
    CreateFamily();
  }
};

TEST_F(FamilyLockTest, TwoCopiesAppendingLoseNoPerson) {
  // Each copy appends 20 persons, one save at a time as the person form does; a save that finds
  // the family open in the other copy is refused, and the copy tries again.
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  auto copy = [&start](const std::string& name) {
    return [name, &start](ChildUser& user) {
      char go = 0;
      if (read(start[0], &go, 1) != 1) return 4;  // both copies start together
      for (int i = 0; i < 20; ++i) {
        for (int attempt = 0;; ++attempt) {
          if (attempt > 20000) return 2;
          OpenFamilyFiles("WRITE");
          if (StatusFlag == kTrue) break;
          usleep(200);
        }
        AppendPerson();
        if (StatusFlag != kTrue) return 3;
        Person.surname = FixedText(name + std::to_string(i), 20);
        WritePerson();
        if (StatusFlag != kTrue) return 3;
        usleep(1000);  // the family stays open a moment, as it does while a form is up
        CloseFamilyFiles();
      }
      return user.toldOpenElsewhere > 0 ? 1 : 0;
    };
  };
  pid_t first = RunCopy(copy("FIRST"));
  pid_t second = RunCopy(copy("SECOND"));
  ASSERT_EQ(write(start[1], "gg", 2), 2);
  close(start[0]);
  close(start[1]);
  const int firstStatus = ExitStatusOf(first), secondStatus = ExitStatusOf(second);
  // 1: the copy was refused at least once while the other had the family open.
  EXPECT_LE(firstStatus, 1);
  EXPECT_LE(secondStatus, 1);

  OpenFamilyFiles("READ");
  ASSERT_EQ(StatusFlag, kTrue);
  ASSERT_EQ(PersonCount(), 40);
  std::set<std::string> names;
  for (int16_t n = 1; n <= 40; ++n) {
    ReadPerson(n);
    EXPECT_EQ(Person.ownNumber, n);
    names.insert(RTrim(Person.surname));
  }
  EXPECT_EQ(names.size(), 40u) << "every person appended is there once";
  CloseFamilyFiles();
}

TEST_F(FamilyLockTest, TheSecondCopyIsToldAndReadsOnlyUntilTheFirstCloses) {
  int toFirst[2], fromFirst[2];
  ASSERT_EQ(pipe(toFirst), 0);
  ASSERT_EQ(pipe(fromFirst), 0);
  pid_t first = RunCopy([&](ChildUser&) {
    OpenFamilyFiles("WRITE");
    char c = StatusFlag == kTrue ? 'o' : 'x';
    (void)!write(fromFirst[1], &c, 1);
    (void)!read(toFirst[0], &c, 1);  // holds the family open until told to close it
    CloseFamilyFiles();
    return 0;
  });
  char c = 0;
  ASSERT_EQ(read(fromFirst[0], &c, 1), 1);
  ASSERT_EQ(c, 'o');

  // An operation that must write is refused; the start-up check opens the family to read it.
  user.AnswerKey(kKeyEnter);
  OpenFamilyFiles("WRITE");
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(ShownIds().back(), "XXXXM124");
  EXPECT_EQ(RunState.familyFilesOpen, 0);
  user.AnswerKey(kKeyEnter);
  OpenFamilyFiles("VLDTQ");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(ShownIds().back(), "XXXXM123");
  user.AnswerKey(kKeyEnter);  // the write error
  AppendPerson();
  EXPECT_EQ(StatusFlag, 0) << "a family opened to read takes no new person";
  CloseFamilyFiles();

  c = 'c';
  ASSERT_EQ(write(toFirst[1], &c, 1), 1);
  EXPECT_EQ(ExitStatusOf(first), 0);
  const size_t before = user.shown().size();
  OpenFamilyFiles("WRITE");
  EXPECT_EQ(StatusFlag, kTrue) << "the lock went with the first copy's close";
  EXPECT_EQ(user.shown().size(), before);
  CloseFamilyFiles();
  for (int fd : {toFirst[0], toFirst[1], fromFirst[0], fromFirst[1]}) close(fd);
}

TEST_F(FamilyLockTest, ACopyThatDiesLeavesNoLockButTheInUseMark) {
  pid_t crashed = RunCopy([](ChildUser&) {
    OpenFamilyFiles("WRITE");
    AppendPerson();
    FlushChannel(1);
    _exit(0);  // ends without closing the family
    return 0;
  });
  EXPECT_EQ(ExitStatusOf(crashed), 0);
  user.AnswerKey(kKeyEnter);
  OpenFamilyFiles("WRITE");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(ShownIds().back(), "XXXXM073") << "the in-use mark still tells of the copy that died";
  CloseFamilyFiles();
}

}  // namespace
}  // namespace zodada
