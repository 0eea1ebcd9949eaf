// The family file summary: its counts over a small family with every kind of link, the golden
// page, a damaged free chain, and the runner's entry that lists it alone.
#include <fstream>

#include "core/message_context.h"
#include "core/program_entries.h"
#include "list_fixture.h"
#include "reporting/report_runner.h"
#include "selection/file_summary.h"
#include "selection/list_program.h"
#include "core/selection.h"

namespace zodada::testing {
namespace {

// Builds a small family whose records are linked in several ways, then counts and prints the file
// summary. SetUp adds the records, sets the links that lead from owners to them and closes the
// files, so each test starts from the same family. Print selects the report through the global
// ReportId and returns the printed text, while the counts stay in the global FileSummaryCounts,
// indexed by row and then column. A change to the family in SetUp therefore changes the expected
// counts and the golden page together.
class FileSummaryTest : public ListProgramTest {
 protected:
  void SetUp() override {
    ListProgramTest::SetUp();
    const int16_t adam = AddPerson("ADAMS", "Adam", "M", 1900);
    const int16_t eve = AddPerson("ADAMS", "Eve", "F", 1902);
    const int16_t cain = AddPerson("ADAMS", "Cain", "M", 1925, 0, 0, 0, adam, eve);
    AddPerson("ADAMS", "Abel", "M", 1927, 0, 0, 0, adam, 0);  // a father only
    // The links run both ways: Cain's record needs his parents' numbers when it is added, so Adam
    // can be given his first child only afterwards.
    ChangePerson(adam, [&](PersonRecord& p) { p.firstChild = cain; });
    const int16_t m = AddMarriage(adam, eve, 1924);
    const int16_t home = AddAddress(kOwnerPerson, adam, "1 Elm Street", "Springfield", 1950);
    ChangePerson(adam, [&](PersonRecord& p) { p.firstAddress = home; });
    const int16_t couple = AddAddress(kOwnerMarriage, m, "2 Oak Road", "Shelbyville", 1930);
    const int16_t wedding = AddNote(kOwnerMarriage, m, "Married in the old church.");
    // The read fills a shared record, the links are set in it, and the write stores it without
    // being told a number. No other misc record may be read in between.
    ReadMiscRecord(m);
    Marriage.firstAddress = couple;
    Marriage.firstNote = wedding;
    WriteMiscRecord();
    // Ten short addresses in all; the last is deleted again, with a note still naming it.
    int16_t last = 0;
    // Eight passes and the two addresses above make ten; only the number of the tenth is kept, for
    // the deletion.
    for (int i = 3; i <= 10; ++i) last = AddAddress(kOwnerPerson, cain, "Street " + std::to_string(i), "Town");
    const int16_t house = AddNote(kOwnerAddress, home, "The house by the river.");
    ReadAddress(home);
    AddressIndex.firstNote = house;
    WriteAddress();
    AddNote(kOwnerAddress, last, "A note of a deleted address.");
    DeleteAddress(last);
    const int16_t birth = AddEvent(cain, "BAPM", 1925, 601, "St Mary");
    const int16_t godparents = AddNote(kOwnerEvent, birth, "Godparents were named.");
    ReadMiscRecord(birth);
    EventRec.firstNote = godparents;
    WriteMiscRecord();
    const int16_t farm = AddNote(kOwnerPerson, eve, "Born on a farm.");
    ChangePerson(eve, [&](PersonRecord& p) { p.firstNote = farm; });
    // The free chain test patches the address file through its own stream, so the family must be
    // complete on disk by now.
    CloseFamilyFiles();
  }
  std::string Print() {
    ReportId = "FSUM";
    ListProgramMain("PRINT");
    return ReportFileText();
  }
};

TEST_F(FileSummaryTest, GoldenCountsOfEveryKindOfRecord) {
  const std::string text = Print();
  ExpectGolden("file_summary.txt", text);
  auto cell = [](int r, int c) { return FileSummaryCounts[static_cast<size_t>(r)][static_cast<size_t>(c)]; };
  EXPECT_EQ(cell(1, 0), 4);
  // Cain and Abel both name Adam as father, which gives 2; only Cain has a mother as well, which
  // gives the 1 below.
  EXPECT_EQ(cell(2, 0), 2) << "persons with a father";
  EXPECT_EQ(cell(4, 0), 1) << "a father only is not both parents";
  EXPECT_EQ(cell(0, 2), 9) << "active addresses";
  EXPECT_EQ(cell(9, 0), 1) << "the deleted address is on the free chain";
  EXPECT_EQ(cell(3, 2), 1);
  EXPECT_EQ(cell(5, 4), 1) << "a person's address with a note";
  // The five are the notes of the marriage, the home, the deleted address, the baptism and Eve.
  EXPECT_EQ(cell(0, 5), 5) << "every note";
  EXPECT_EQ(cell(4, 5), 1) << "the note of a free address counts as a note only";
  EXPECT_EQ(cell(6, 5), 1);
  EXPECT_EQ(cell(1, 6), 1);
  EXPECT_EQ(cell(5, 6), 1);
  EXPECT_EQ(cell(5, 3), 1);
  EXPECT_EQ(cell(2, 3), 1);
  // Ten short addresses and the header: 11 x 108 bytes.
  EXPECT_NE(text.find("ADDRFILE"), std::string::npos);
  // The leading blanks keep a longer number that ends in 1188 from matching.
  EXPECT_NE(text.find("        1188"), std::string::npos);
  EXPECT_EQ(viewerOpened, 1);
}

// The plain base fixture is used here because the family built above already holds a marriage and
// an event.
TEST_F(ListProgramTest, AFamilyWithoutMiscInfoRecordsHasAllTypeRowsZero) {
  AddPerson("BAKER", "Ann", "F", 1950);
  CloseFamilyFiles();
  CountFileSummary();
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(FileSummaryCounts[0][1], 1);
  EXPECT_EQ(FileSummaryCounts[0][3], 0);
  for (int t = 3; t <= 12; ++t) EXPECT_EQ(FileSummaryCounts[1][static_cast<size_t>(t)], 0) << t;
  ReportId = "FSUM";
  ListProgramMain("PRINT");
  const std::string text = ReportFileText();
  const size_t misc = text.find("MISCFILE");
  ASSERT_NE(misc, std::string::npos);
  const std::string line = text.substr(misc, text.find('\n', misc) - misc);
  EXPECT_EQ(line.substr(line.size() - 27), "0        0               50") << "an empty file is its header";
}

TEST_F(FileSummaryTest, ALoopInTheFreeChainIsReportedNotFollowed) {
  // The deleted address (record 10) links to itself.
  {
    // Opening for both reading and writing keeps the file's contents; output alone would empty it.
    std::fstream f(dir.File("FAMILY.ADR"), std::ios::in | std::ios::out | std::ios::binary);
    // The header fills the place of record 0, so record 10 starts at ten record lengths, and its
    // link lies 6 bytes in. The two bytes written are the number 10, low byte first. The closing
    // brace ends the stream, so the change is on disk before the count.
    f.seekp(10 * kShortAddressSize + 6);
    const char self[2] = {10, 0};
    f.write(self, 2);
  }
  CountFileSummary();
  EXPECT_EQ(user.Count("XXXXM058"), 1);
  EXPECT_LE(FileSummaryCounts[9][0], 10) << "never more than the file's records";
}

TEST_F(FileSummaryTest, ItPrintsWithoutASelectionAndTheRunnerListsItAlone) {
  ASSERT_EQ(SelectedCount, 0);
  Print();
  EXPECT_EQ(user.Count("LISTM005"), 0);
  EXPECT_EQ(viewerOpened, 1);
  // The program must be registered before its entry is called by name, and the two ids tell that
  // entry what to list.
  RegisterListProgram();
  ProgramId = "LIST";
  ReportId = "FSUM";
  CallProgramEntry("LIST", "INIT");
  EXPECT_EQ(RPgm().codes, std::vector<std::string>{"FSUM"});
  EXPECT_EQ(RunState.currentProgramId, "KDRLIST ");
}

}  // namespace
}  // namespace zodada::testing

namespace zodada::testing {
namespace {

// The file summary on every page of the printer page table.
TEST_F(FileSummaryTest, EveryPageKeepsOrTells) {
  ExpectEveryPageKeepsOrTells([&] { return Print(); });
}

}  // namespace
}  // namespace zodada::testing
