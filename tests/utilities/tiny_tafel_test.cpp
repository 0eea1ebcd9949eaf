// The Tiny Tafel: the surname table's groups by key kind, its earliest and latest persons, the
// write-back of interest levels, a rebuild after another family file is opened, and the Tiny
// Tafel file line by line.
#include "utilities/tiny_tafel.h"

#include <array>
#include <filesystem>
#include <sstream>

#include "common/channels.h"
#include "core/config.h"
#include "core/message_context.h"
#include "core/program_entry.h"
#include "core/run_state.h"
#include "reporting/list_fixture.h"
#include "core/report_definitions.h"
#include "core/report_options.h"
#include "reporting/utility_runner.h"
#include "core/index_file.h"
#include "core/index_keys.h"
#include "core/selection.h"

namespace zodada::testing {
namespace {

// A birth year of 0 stands for an unknown one. The flags byte goes into the person record
// unchanged, so a test sets interest levels directly by their bits.
struct Member {
  const char* surname;
  int16_t birthYear;
  uint8_t flags = 0;
  const char* sex = "M";
};

// The usual order is Family, which leaves persons, index and selection behind, then Options, then
// a build; Build does the last two. The steps pass their results on through globals such as
// SelectionMarks and SurnameTable, so each relies on what the one before left there.
class TinyTafelTest : public ListProgramTest {
 protected:
  void SetUp() override {
    ListProgramTest::SetUp();
    // Slot 4 names the index file; slots 1 to 3 name the family's own data files.
    FileNames[4] = FixedText("FAMILY.NDX", 12);
    // The padding to eight characters shows in the printed F line: "ADAMS" is followed by three
    // blanks of padding and one of the line's own.
    CurrentFamilySetup.key = FixedText("ADAMS", 8);
  }

  // Persons in this order, written in this order to an index sorted by surname (key length
  // `keyLength`, name option `kind`), every one selected.
  void Family(const std::vector<Member>& members, int16_t kind = 0, int16_t keyLength = 10) {
    // AddPerson takes no flags, so a second write to the same record puts them in.
    for (const Member& m : members) {
      const int16_t n = AddPerson(m.surname, "Given", m.sex, m.birthYear);
      ChangePerson(n, [&m](PersonRecord& p) { p.flags = m.flags; });
    }
    CloseFamilyFiles();
    WriteIndex(static_cast<int16_t>(members.size()), kind, keyLength);
    // Numbering starts at 1, so there is one more mark than there are persons: five persons take
    // slots 1 to 5 of six.
    SelectionMarks.assign(members.size() + 1, 1);
    SelectionMarks[0] = 1;
    SelectedCount = PrimaryCount = static_cast<int16_t>(members.size());
  }
  // Opens the family files itself and leaves them closed. A failed ASSERT ends only this helper;
  // the test that called it goes on.
  void WriteIndex(int16_t persons, int16_t kind, int16_t keyLength) {
    OpenFamilyFiles("READ");
    ASSERT_EQ(StatusFlag, kTrue);
    IndexFieldCount = 2;
    // The field code sits in the high byte and the key length in the low one, so length 10 adds 10
    // to kSortSurname * 256. A length above 255 would spill into the field code.
    IndexFieldDescs[1] = static_cast<int16_t>(kSortSurname * 256 + keyLength);
    IndexFieldDescs[2] = kPersonNumberField;
    IndexOrder.assign(static_cast<size_t>(persons) + 1, 0);
    // The index lists the persons in number order; nothing is sorted here. A test therefore fixes
    // the order of the table's rows by the order of its members, as with SMITH before JONES.
    for (int16_t i = 1; i <= persons; ++i) IndexOrder[static_cast<size_t>(i)] = i;
    RunState.indexOptions = kind;
    // Comes from the fixture member, so a test that wants married names must set it before the
    // index is written.
    RunState.marriedNames = married;
    OpenIndexFile("CREATE");
    ASSERT_EQ(StatusFlag, kTrue);
    CloseFamilyFiles();
  }
  // Loads the report's definitions and then overwrites single option values in memory. A key that
  // matches no option in the report's chain is passed over without a word, so a misspelt one
  // leaves the loaded value in force.
  void Options(std::initializer_list<std::pair<const char*, int16_t>> options) {
    EnterProgram("KDRTTFL");
    ReportId = "TTFL";
    LoadReportDefinitions("TTFL");
    ASSERT_EQ(StatusFlag, kTrue);
    const int entry = FindReportEntry("TTFL");
    for (int16_t s : ChainSlots(ReportOptionLinks, ReportCatalog[static_cast<size_t>(entry)].firstOptionString)) {
      std::string& text = ReportOptionTexts[static_cast<size_t>(s)];
      // An option text begins with a four-character key followed by a two-byte binary number.
      // Replacing exactly two bytes keeps whatever follows at its place.
      for (const auto& [key, value] : options)
        if (text.substr(0, 4) == key) text.replace(4, 2, IntToBin2(value));
    }
    ReportCatalog[static_cast<size_t>(entry)].definitionFlag = kTrue;
  }
  std::vector<SurnameRow> Build(std::initializer_list<std::pair<const char*, int16_t>> options = {}) {
    Options(options);
    BuildSurnameTable();
    // Table rows count from 1, so slot 0 is left out and rows[0] of the result is SurnameTable[1].
    return std::vector<SurnameRow>(SurnameTable.begin() + 1, SurnameTable.end());
  }
  // A fresh family file and no index.
  void NewFamily() {
    CloseFamilyFiles();
    for (const char* name : {"FAMILY.NAM", "FAMILY.ADR", "FAMILY.MSC", "FAMILY.NDX"})
      std::filesystem::remove(dir.path() / name);
    // The two replies are queued before INIT asks for them and are used up in this order.
    user.AnswerNext("N");
    user.AnswerNext("1");
    OpenFamilyFiles("INIT");
    CloseFamilyFiles();
    // The files stay open for writing, ready for the persons that Family adds next.
    OpenFamilyFiles("WRITE");
    ASSERT_EQ(StatusFlag, kTrue);
  }
  // The flag bytes of the persons 1 to 3.
  std::array<int, 4> Flags() {
    // Slot 0 stays unused so that flags[2] belongs to person 2. The family must have at least
    // three persons.
    std::array<int, 4> flags{};
    OpenFamilyFiles("READ");
    for (int16_t n = 1; n <= 3; ++n) {
      ReadPerson(n);
      flags[static_cast<size_t>(n)] = Person.flags;
    }
    CloseFamilyFiles();
    return flags;
  }
  // The grid comes back with these row texts (after a Return or Save Changes).
  void GridReturns(const std::vector<std::string>& rows) { user.AnswerModal({kTrue, 0, "", rows}); }

  int16_t married = 0;
};

TEST_F(TinyTafelTest, EarliestAndLatestPersonsOfAGroup) {
  // Person 2 has no birth year: he counts towards the group's three but can be neither its
  // earliest nor its latest while others have a year.
  Family({{"SMITH", 1850}, {"SMITH", 0}, {"SMITH", 1790}, {"JONES", 0}, {"JONES", 0}});
  const auto rows = Build();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].count, 3);
  EXPECT_EQ(rows[0].earliest, 3);  // born 1790
  EXPECT_EQ(rows[0].latest, 1);    // born 1850
  // S is the 19th letter and SMITH has the digits 530, giving 19 * 1000 + 530.
  EXPECT_EQ(rows[0].soundexNumber, 19530);
  // Nobody with a birth year: the first person is the earliest, the last the latest.
  EXPECT_EQ(rows[1].earliest, 4);
  EXPECT_EQ(rows[1].latest, 5);
  // The order is the row's place in the table, not its rank by Soundex, where JONES would come
  // before SMITH.
  EXPECT_EQ(rows[1].order, 2);
  // The selection's count is left as it was.
  EXPECT_EQ(SelectedCount, 5);
}

TEST_F(TinyTafelTest, GroupsByKeyKind) {
  struct Case {
    int16_t kind;
    int16_t keyLength;
    size_t rows;
  };
  // Kind 0 keeps the three spellings apart, kind 1 joins SMITH with Smith, and kind 2 joins all
  // three under S530. In the last case the key is only two characters long, so kind 1 also sees
  // SMYTH as "SM" and one row is left.
  for (const Case c : {Case{0, 10, 3}, Case{1, 10, 2}, Case{2, 10, 1}, Case{3, 10, 3}, Case{1, 2, 1}}) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " length " << c.keyLength);
    // Without a new file the persons of each turn would be added to those of the last, and the
    // index and marks, made for four persons, would no longer fit.
    NewFamily();
    Family({{"SMITH", 1800}, {"Smith", 1810}, {"SMYTH", 1820}, {"12", 1830}}, c.kind, c.keyLength);
    EXPECT_EQ(Build().size(), c.rows);  // "12" has no letters (Soundex 0000): never a row
  }
}

TEST_F(TinyTafelTest, MinimumLevelAndGroupSize) {
  // Bits 0-1 hold a person's level as the latest of a group, bits 2-3 the level as the earliest.
  // 0x02 is thus level 2 as latest, and 0x08 is level 2 as earliest (8 / 4 = 2). The BROWN persons
  // have level 0 in both.
  Family({{"ADAMS", 1800, 0x02}, {"BROWN", 1800}, {"BROWN", 1810}, {"BROWN", 1820}, {"CLARK", 1800, 0x08}});
  EXPECT_EQ(Build({{"MNLV", 2}}).size(), 2u);                  // ADAMS (latest :) and CLARK (earliest :)
  EXPECT_EQ(Build({{"MNLV", 0}, {"MNSG", 3}}).size(), 1u);     // BROWN alone has three
  EXPECT_EQ(Build({{"MNLV", 0}, {"MNSG", 1}}).size(), 3u);
}

TEST_F(TinyTafelTest, AMarriedWomanIsFiledUnderHerHusbandsSurnameInAMarriedNameIndex) {
  AddPerson("ZELLER", "Hans", "M", 1800);
  AddPerson("ALBER", "Eva", "F", 1805);
  AddMarriage(1, 2, 1825);
  CloseFamilyFiles();
  // Must be set before WriteIndex, which copies it into the run state for the new index. Family is
  // not used here because the marriage has to exist before the index is written.
  married = kTrue;
  WriteIndex(2, 0, 10);
  SelectionMarks.assign(3, 1);
  SelectedCount = 2;
  auto rows = Build();
  ASSERT_EQ(rows.size(), 1u);  // both ZELLER
  EXPECT_EQ(rows[0].count, 2);

  OpenFamilyFiles("WRITE");
  // Bit 0x80 on the wife's record brings her own surname back. The index is not written again, so
  // the second row, ALBER, comes from what the build finds in the record.
  ChangePerson(2, [](PersonRecord& p) { p.flags |= 0x80; });
  CloseFamilyFiles();
  EXPECT_EQ(Build().size(), 2u);
}

TEST_F(TinyTafelTest, TheWriteBackChangesOnlyTheInterestBitsOfTheRowsPersons) {
  // Both SMITH persons have level 1 in bits 0-1, and the high bits differ so that a write touching
  // more than the level would show.
  Family({{"SMITH", 1790, 0x41}, {"SMITH", 1850, 0x81}, {"BROWN", 1800, 0x00}});
  const std::array<int, 4> before = Flags();
  Options({});
  BuildSurnameTable();
  // The reply has to be queued before the table is shown, because the grid is modal.
  user.AnswerModal({0, 27, "", {}});  // the grid closed with its close box: nothing taken
  ShowSurnameTable();
  ASSERT_EQ(SurnameRowCount, 2);
  EXPECT_EQ(SurnameGridRows[1], "     21790 1850." + FixedText("SMITH", 20) + " ");
  EXPECT_EQ(TableChangeCount, 0);
  // The latest level "." becomes "*", BROWN's row is marked deleted.
  std::vector<std::string> rows = {SurnameGridRows[1], SurnameGridRows[2]};
  // In a row text, character 1 is the deletion mark, 2 to 5 the count, 6 to 9 the earliest year,
  // 10 its level, 11 to 14 the latest year and 15 its level. Levels 0 to 3 are written as blank,
  // ".", ":" and "*".
  rows[0][15] = '*';
  rows[1][1] = 'X';
  GridReturns(rows);
  user.Answer("TTFLM013", "Y");
  TinyTafelExportMain("SHOW");
  const std::array<int, 4> flags = Flags();
  // With 0x81 stored, clearing the two low bits gives 0x80 and setting level 3 gives 0x83.
  EXPECT_EQ(flags[2], (before[2] & ~3) | 3);  // the latest SMITH: bits 0-1 now 3, the rest kept
  EXPECT_EQ(flags[1], before[1]);             // the earliest SMITH unchanged
  EXPECT_EQ(flags[3], before[3]);
  EXPECT_EQ(SurnameTable[1].flags & 3, 3);
  EXPECT_NE(SurnameTable[2].flags & kRowDeleted, 0);
  // Saving brings the count of pending changes back to zero.
  EXPECT_EQ(TableChangeCount, 0);

  // Only a deletion: the question is still asked, a yes writes no person.
  rows = {SurnameGridRows[1], SurnameGridRows[2]};
  // The first character is no part of the data taken back, so a NUL there must make no difference.
  for (auto& r : rows) r[0] = '\0';
  rows[1][1] = ' ';
  GridReturns(rows);
  user.Answer("TTFLM013", "Y");
  // The first 100 bytes are left out of the comparison; from there on the file must stay the same
  // byte for byte.
  const std::string records = dir.Read("FAMILY.NAM").substr(100);
  TinyTafelExportMain("SHOW");
  // The count runs over the whole test: one question for the first save and one for this.
  EXPECT_EQ(user.Count("TTFLM013"), 2);
  EXPECT_EQ(dir.Read("FAMILY.NAM").substr(100), records);
  EXPECT_EQ(SurnameTable[2].flags & kRowDeleted, 0);
}

TEST_F(TinyTafelTest, ARebuildAfterAnotherFamilyFileShowsNoStaleRow) {
  Family({{"SMITH", 1790}, {"BROWN", 1800}});
  Options({});
  BuildSurnameTable();
  ASSERT_EQ(SurnameRowCount, 2);
  // Another family file: the old table is not shown, printed or written back.
  FileNames[1] = FixedText("OTHER.NAM", 12);
  // Slot 4 is not changed, so the index name still belongs to the first family while the data
  // files are those of the second.
  FileNames[2] = FixedText("OTHER.ADR", 12);
  FileNames[3] = FixedText("OTHER.MSC", 12);
  user.AnswerNext("N");
  user.AnswerNext("1");
  OpenFamilyFiles("INIT");
  CloseFamilyFiles();
  OpenFamilyFiles("WRITE");
  AddPerson("OLSEN", "Ole", "M", 1700);
  CloseFamilyFiles();
  TinyTafelExportMain("SHOW");
  EXPECT_EQ(SurnameRowCount, 0);
  EXPECT_EQ(user.Count("TTFLM009"), 1);
  // A build that stops early leaves no earlier rows behind.
  SelectedCount = 0;
  TinyTafelExportMain("BUILD");
  EXPECT_EQ(SurnameRowCount, 0);
  EXPECT_EQ(user.Count("TTFLM004"), 1);
}

// The table form's helpers and the Tiny Tafel file.
class TinyTafelFileTest : public TinyTafelTest {
 protected:
  // Prints the table that was built before and returns the report text. The options given here
  // take effect at printing, without a new build. The reply to TTFLM010, the order of the lines,
  // must be set by the caller beforehand.
  std::string Print(std::initializer_list<std::pair<const char*, int16_t>> options = {},
                    std::vector<std::string> header = {}) {
    Options(options);
    if (header.empty()) header = {"Ann Adams", "1 Main St", "Springfield", "", "(000)000-0000", "", "", "", "", ""};
    user.AnswerModal({kTrue, 13, "", header});
    TinyTafelExportMain("PRINT");
    return ReportFileText();
  }
};

TEST_F(TinyTafelFileTest, GoldenTinyTafel) {
  // SMITH gets ":" from person 1 (0x08, level 2 as earliest) and "*" from person 2 (0x03, level 3
  // as latest). ADAMS is one person, so the same year appears twice, and 0x01 marks only the
  // second. BROWN has no year, which leaves both year fields blank.
  Family({{"SMITH", 1790, 0x08}, {"SMITH", 1850, 0x03}, {"BROWN", 0}, {"ADAMS", 1820, 0x01}});
  OpenFamilyFiles("WRITE");
  // The earliest person's place is printed after the backslash and the latest person's after the
  // slash, hence \Boston/Chicago.
  AddPlaces(kOwnerPerson, 1, "Boston", "");
  AddPlaces(kOwnerPerson, 2, "Chicago", "");
  CloseFamilyFiles();
  Options({});
  BuildSurnameTable();
  ASSERT_EQ(SurnameRowCount, 3);
  user.Answer("TTFLM010", "2");  // Soundex order
  const std::string text = Print();
  ExpectGolden("tiny_tafel.txt", text);
  EXPECT_EQ(text.find('\f'), std::string::npos);
  EXPECT_EQ(text.find("<FF>"), std::string::npos);
  const std::vector<std::string> expected = {
      "N Ann Adams",
      "A 1 Main St",
      "A Springfield",
      "F Kadrevo Kinship Works (ADAMS    File)",
      "Z     3 T=4  F=4",
      "A352 1820 1820.ADAMS",
      "B650           BROWN",
      "S530 1790:1850*SMITH\\Boston/Chicago",
      "W 26 Dec 2026",
  };
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // The std::min keeps substr from throwing on a line shorter than the five-character margin.
    if (!line.empty()) lines.push_back(line.substr(std::min<size_t>(line.size(), 5)));  // the page margin
  }
  EXPECT_EQ(lines, expected);
}

// Written to a file, every record starts in column 1 whatever the setup's margins; on the
// screen the page keeps them.
TEST_F(TinyTafelFileTest, AFileStartsEveryRecordInColumnOne) {
  Family({{"SMITH", 1790}, {"BROWN", 1800}});
  Options({});
  BuildSurnameTable();
  // With a margin of zero the check on column 1 would pass without proving anything.
  ASSERT_GT(PrinterCharsFromHundredths(CurrentPrinterSetup.insideMargin), 0);
  user.Answer("TTFLM010", "2");
  OutputDevice.type = kOutputFile;
  OutputDevice.fileName = FixedText("FAMILY.TT", 14);
  Print();
  std::stringstream in(dir.Read("FAMILY.TT"));
  std::string letters;
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(" \r") == std::string::npos) continue;
    EXPECT_NE(line[0], ' ') << line;
    letters += line[0];
  }
  // One letter for each record: name, two address lines, the F and Z lines, B650, S530 and the
  // closing W. The empty address line and the all-zero phone number give no record.
  EXPECT_EQ(letters, "NAAFZBSW");
}

TEST_F(TinyTafelFileTest, ZLineItemsCountsAndTheEmptyPhone) {
  Family({{"SMITH", 1790, 0x0a}, {"SMITH", 1850}, {"SMITH", 1860}, {"BROWN", 1800}});
  Options({});
  BuildSurnameTable();
  user.Answer("TTFLM010", "1");
  // The table holds both surnames. The level limit of 2 drops BROWN at printing, so the Z line
  // counts 1 and shows the limit as I=2.
  std::string text = Print({{"MNLV", 2}, {"TTCT", 1}},
                           {"Ann", "", "", "", "(000) 000-0000", "", "", "", "", ""});
  EXPECT_NE(text.find("     Z     1 I=2  T=3  F=4"), std::string::npos) << text;
  EXPECT_NE(text.find("     S530 1790:1860 (   3) SMITH"), std::string::npos) << text;
  // A phone number of zeros only counts as empty and its T line is left out.
  EXPECT_EQ(text.find("\n     T "), std::string::npos) << text;

  user.Answer("TTFLM010", "1");
  text = Print({{"MNLV", 0}, {"MNSG", 3}, {"TTCT", 2}}, {"Ann", "", "", "", "555-1234", "", "", "", "", ""});
  EXPECT_NE(text.find("     Z     1 M=3  T=3  F=4"), std::string::npos) << text;
  EXPECT_NE(text.find("\n     T 555-1234"), std::string::npos) << text;
}

TEST_F(TinyTafelFileTest, SoundexOrderKeepsEqualCodesInTheirOrder) {
  // SMITH and SMYTH share S530 and BROWN has B650, so the order must be BROWN, SMITH, SMYTH. An
  // unstable sort could swap the last two.
  Family({{"SMITH", 1790}, {"BROWN", 1800}, {"SMYTH", 1810}});
  Options({});
  BuildSurnameTable();
  ASSERT_EQ(SurnameRowCount, 3);
  user.Answer("TTFLM010", "2");
  const std::string text = Print();
  const size_t b = text.find("B650"), s1 = text.find("SMITH"), s2 = text.find("SMYTH");
  EXPECT_LT(b, s1);
  EXPECT_LT(s1, s2);
  EXPECT_EQ(SurnameTable[1].order, 2);
  EXPECT_EQ(SoundexOfNumber(19530), "S530");
}

}  // namespace
}  // namespace zodada::testing

namespace zodada::testing {
namespace {

// A build that makes no table says why and offers neither Show Table nor Print.
TEST_F(TinyTafelTest, ABuildThatKeepsNoSurnameSaysWhichLimitLeftThemOut) {
  RegisterTinyTafel();
  Family({{"SMITH", 1800}, {"JONES", 1810}});
  struct Case {
    const char* name;
    std::initializer_list<std::pair<const char*, int16_t>> options;
    const char* id;
    int32_t limit;
  } cases[] = {
      {"a level above 3 is cut to 3", {{"MNLV", 9}}, "TTFLM016", 3},
      {"a group size", {{"MNLV", 0}, {"MNSG", 5}}, "TTFLM017", 5},
  };
  for (const Case& c : cases) {
    UtilityId = "TTFL";
    TinyTafelExportMain("INIT");
    UtilityRunner& u = UPgm();
    // INIT leaves the button off, so it is switched on by hand before the click.
    u.buttonEnabled[2] = true;
    Options(c.options);
    u.ButtonClick(2);  // Build Table
    EXPECT_EQ(SurnameRowCount, 0) << c.name;
    ASSERT_FALSE(user.ids().empty()) << c.name;
    EXPECT_EQ(user.ids().back(), c.id) << c.name;
    // The message carries the limit actually applied: 9 was asked for, but 3 is the highest level
    // two bits can hold.
    EXPECT_EQ(MsgContext.numbers[1], c.limit) << c.name;
    EXPECT_EQ(u.buttonCaptions[2], "Build Table") << c.name;
    EXPECT_FALSE(u.buttonEnabled[3]) << c.name << ": Print";
  }
  // A build with rows offers both.
  Options({{"MNLV", 0}, {"MNSG", 1}});
  // Accepts the grid that a build with rows opens, and hands back no rows, so nothing is edited.
  GridReturns({});
  UPgm().ButtonClick(2);
  EXPECT_EQ(SurnameRowCount, 2);
  EXPECT_EQ(UPgm().buttonCaptions[2], "Show Table");
  EXPECT_TRUE(UPgm().buttonEnabled[3]);
}

TEST_F(TinyTafelTest, WithoutAnIndexFileTheBuildSaysHowToMakeOne) {
  RegisterTinyTafel();
  Family({{"SMITH", 1800}});
  // Family has just written the index. Deleting it afterwards leaves persons and selection in
  // place, so the index is the one thing lacking.
  std::filesystem::remove(dir.path() / "FAMILY.NDX");
  UtilityId = "TTFL";
  TinyTafelExportMain("INIT");
  UtilityRunner& u = UPgm();
  u.buttonEnabled[2] = true;
  Options({});
  u.ButtonClick(2);
  EXPECT_EQ(user.Count("XXXXM132"), 1);
  EXPECT_EQ(user.Count("XXXXM030"), 0) << "no error to give up or go on from";
  EXPECT_NE(user.texts().back().find("FAMILY.NDX"), std::string::npos) << user.texts().back();
  EXPECT_FALSE(u.buttonEnabled[3]) << "Print";
  EXPECT_FALSE(RunState.familyFilesOpen);
}

TEST_F(TinyTafelTest, InitSetsUpTheRunnerWithItsTwoButtonsOff) {
  CloseFamilyFiles();
  UtilityId = "TTFL";
  // Emptied first, so that the value checked below can only come from INIT.
  ReportId.clear();
  TinyTafelExportMain("INIT");
  EXPECT_EQ(ReportId, "TTFL");
  const UtilityRunner& u = UPgm();
  EXPECT_EQ(u.codes, std::vector<std::string>{"TTFL"});
  EXPECT_EQ(u.buttonCaptions[2], "Build Table");
  EXPECT_EQ(u.buttonCaptions[3], "Print");
  EXPECT_FALSE(u.buttonEnabled[2]);
  EXPECT_FALSE(u.buttonEnabled[3]);
}

}  // namespace
}  // namespace zodada::testing

namespace zodada::testing {
namespace {

// The Tiny Tafel on every page of the printer page table.
TEST_F(TinyTafelFileTest, EveryPageKeepsOrTells) {
  Family({{"SMITH", 1790, 0x08}, {"BROWN", 1800, 0x03}});
  Options({});
  BuildSurnameTable();
  ExpectEveryPageKeepsOrTells([&] {
    // Answered inside the lambda so that every run of it has its reply; the table itself is built
    // only once.
    user.Answer("TTFLM010", "2");
    return Print();
  });
}

}  // namespace
}  // namespace zodada::testing
