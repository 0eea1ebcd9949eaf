/*
 * Tests the loading of system tables from a table file and the index that lists them. The fixture
 * writes both files into a temporary folder, LoadSystemTables reads the index and builds the
 * global arrays, and LoadTable and ReleaseTable then move single tables in and out of a shared
 * pool of row slots. Results come back through globals: StatusFlag tells success, TableLoadProblem
 * the reason for a failed start, and MsgContext the details of the last message. Later tests
 * damage the files, leave parts out or switch the language prefix, and check that the loader
 * reports it, closes its channel and keeps the slots in order.
 */
#include "core/system_tables.h"

#include <gtest/gtest.h>

#include "common/channels.h"
#include "core/config.h"
#include "common/fixed_text.h"
#include "core/init_file.h"
#include "core/message_context.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

using testing::ScopedCurrentDir;
using testing::ScriptedUser;
using testing::TempDir;

// A table of the fixture: its rows, and the entry length section "TABLES" gives it.
struct FixtureTable {
  std::string name;
  int16_t entryLength;
  std::vector<std::string> rows;
};

std::vector<FixtureTable> StandardTables() {
  // Rows include cases meant to be trimmed, cut or ignored. The order counts too: other tests use
  // positions 0 and 5, the first three tables, and EVENTS as the last. The literals "\xf1" "5x"
  // are split because a hex escape would otherwise take the 5 as another digit.
  return {
      {"SINGLKEY", 20, {"01Y Yes", "02N No", "03Q Quit", "04A All"}},
      {"RPTOPTS", 80, {std::string(40, 'o') + "0123456789" + "tail"}},
      {"ERRMSGS", 60, {"000 Unexpected error", "053 File not found   ", "062 Input past end"}},
      {"RELRULES", 40, {"00Common      xx", "01Civil", "09Out of range", "02Latin"}},
      {"RELCODES", 40, {"01N/ANot Related   extra", "02SLFSelf"}},
      {"GENDER", 10, {"1MMale", "2FFemale", "3?Other"}},
      {"REFERENC", 20, {"0101Ancestor", "02 7Descendant"}},
      {"UCTRAN", 4, {"a\xc4", "\xdfSS", "\xe9\xc9"}},
      {"SOUNDEX", 5, {"A7", "\xe7", "\xf1" "5x", "\xf1" "9"}},
      {"EVENTS", 40, {"BIRTH   BIRTBirth", "DEATH   DEATDeath"}},
  };
}

// Gives each test an empty folder as current directory and a scripted user. Tests must write the
// table file and the index before they load, since SetUp creates neither.
class SystemTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    StartDir = dir.path().string() + "/";
    // Both prefixes start equal, so a load sees no change of language until a test alters the one
    // in Config.
    Config.tablePrefix = "KDR";
    RunState.tablePrefix = "KDR";
  }
  void TearDown() override { testing::ResetAllState(); }

  // Writes the table file `name` holding `tables` (status byte `status`, kind `kind`).
  void WriteTableFile(const std::vector<FixtureTable>& tables, const std::string& name = "KDRTABLE.TDF",
                      uint8_t status = 0, const std::string& kind = "TDF") {
    std::vector<TableFileTable> file;
    for (const FixtureTable& t : tables) {
      TableFileTable f;
      f.name = t.name;
      f.length = t.entryLength;
      f.rows = t.rows;
      file.push_back(f);
    }
    std::string bytes, problem;
    ASSERT_TRUE(MakeTableFile(file, bytes, problem)) << problem;
    // MakeTableFile builds a valid file first; the kind (bytes 0 to 2) and status (byte 3) are
    // patched afterwards. A kind must have three characters, or everything behind it would shift.
    bytes[3] = static_cast<char>(status);
    bytes.replace(0, 3, kind);
    dir.Write(name, bytes);
  }

  // Writes ZODADAIT.DAT listing `listed` in section TABLES, with an answer-set section.
  void WriteInitFile(const std::vector<FixtureTable>& listed, bool withSkeg = true) {
    // The section starts with the number of tables, followed by one line for each, such as
    // "GENDER",3,10 for three rows of entry length 10.
    std::vector<std::string> tables{std::to_string(listed.size())};
    for (const FixtureTable& t : listed)
      tables.push_back("\"" + t.name + "\"," + std::to_string(t.rows.size()) + "," + std::to_string(t.entryLength));
    std::vector<InitSection> sections{{"TABLES", tables}};
    // The first number is the highest index, not the count: 4 is followed by five values, for
    // indexes 0 to 4.
    if (withSkeg) sections.push_back({"SKEGTAB", {"4", "1", "3", "5", "1", "2"}});
    std::string bytes, problem;
    ASSERT_TRUE(MakeInitFile(sections, bytes, problem)) << problem;
    dir.Write(kInitFileName, bytes);
    SeekInitSection("INIT");
  }

  void LoadStandard() {
    WriteTableFile(StandardTables());
    WriteInitFile(StandardTables());
    LoadSystemTables();
  }

  std::vector<std::string> RowsOf(const std::string& name) {
    // Directory indexes start at 1 and names are compared without trailing blanks. An unknown name
    // gives an empty list, the same as a table without rows.
    for (int i = 1; i <= TableCount; ++i)
      if (RTrim(TableList[i].name) == name) return TableRowsOf(static_cast<int16_t>(i));
    return {};
  }

  int16_t IndexOf(const std::string& name) {
    for (int i = 1; i <= TableCount; ++i)
      if (RTrim(TableList[i].name) == name) return static_cast<int16_t>(i);
    // Zero can stand for "not found" because no table has that index.
    return 0;
  }

  bool Shown(const std::string& id) const {
    // Searches every message recorded so far, not just the latest.
    for (const std::string& m : user.MessageIds())
      if (m.find(id) != std::string::npos) return true;
    return false;
  }

  TempDir dir;
  ScopedCurrentDir cwd{dir.path()};
  ScriptedUser user;
};

TEST_F(SystemTablesTest, StartUpBuildsTheArraysOfTheNineTables) {
  LoadStandard();
  ASSERT_EQ(StatusFlag, kTrue) << TableLoadProblem;
  EXPECT_TRUE(user.Messages().empty());
  EXPECT_EQ(TableLoadProblem, "");

  EXPECT_EQ(ErrorTextCount, 3);
  // The trailing blanks of row 053 are gone, and one empty entry follows the three texts.
  EXPECT_EQ(ErrorTexts, (std::vector<std::string>{"000 Unexpected error", "053 File not found", "062 Input past end", ""}));
  // The two leading digits choose the entry: 00, 01 and 02 fill the first three. Rule 09 lies
  // outside the five entries and is dropped, and "xx" is cut off behind the text's column.
  EXPECT_EQ(RelRuleTexts, (std::vector<std::string>{"Common", "Civil", "Latin", "", ""}));
  EXPECT_EQ(RelCodeTexts, (std::vector<std::string>{"", "01N/ANot Related", "02SLFSelf"}));
  EXPECT_EQ(GenderLetters, (std::vector<std::string>{"", "M", "F", "?"}));
  // Characters 3 and 4 hold the code, possibly blank-padded: "0101Ancestor" gives 1 and "02
  // 7Descendant" gives 7. Entry 0 is unused.
  EXPECT_EQ(RefKindCodes, (std::vector<int16_t>{0, 1, 7}));
  EXPECT_EQ(RefKindTexts, (std::vector<std::string>(3)));
  // Entry 0 holds the number of letters as a character, here 4; the letters come from the third
  // column of the rows. EventTable below starts with its count in the same way.
  EXPECT_EQ(YesNoLetters, (std::vector<std::string>{"\x04", "Y", "N", "Q", "A"}));
  EXPECT_EQ(SkegTable, (std::vector<int16_t>{1, 3, 5, 1, 2}));

  ASSERT_EQ(EventTable.size(), 3u);
  EXPECT_EQ(EventTable[0], "\x02");
  EXPECT_EQ(EventTable[1], "BIRTH   BIRTBirth");
  EXPECT_EQ(EventTableDir.loaded, kTrue);
  EXPECT_EQ(RTrim(EventTableDir.name), "EVENTS");
  EXPECT_EQ(EventTableDir.entryCount, 2);

  // Only EVENTS and the two initial tables stay loaded.
  for (int i = 1; i <= TableCount; ++i) {
    std::string name = RTrim(TableList[i].name);
    // SINGLKEY is expected not to be loaded at this point, although its letters are in
    // YesNoLetters.
    bool loaded = name == "EVENTS" || name == "RPTOPTS";
    EXPECT_EQ(TableDir[i].loaded == kTrue, loaded) << name;
  }
  EXPECT_FALSE(ChannelIsOpen(kTableChannel));
  EXPECT_FALSE(ChannelIsOpen(kInitChannel));
}

TEST_F(SystemTablesTest, UpperCaseAndSoundexTranslations) {
  LoadStandard();
  ASSERT_EQ(StatusFlag, kTrue) << TableLoadProblem;
  // Character c is stored at c - 1, so the 255 entries cover 1 to 255 and character 0 must not be
  // looked up. The casts keep codes above 127 from turning negative.
  auto mapped = [](unsigned char c) { return static_cast<int>(static_cast<unsigned char>(UpperCaseMap[c - 1])); };
  ASSERT_EQ(UpperCaseMap.size(), 255u);
  EXPECT_EQ(mapped('a'), 1);     // a UCTRAN row whose first character is "a"
  EXPECT_EQ(mapped(0xdf), 2);
  EXPECT_EQ(mapped(0xe9), 3);
  EXPECT_EQ(mapped('b'), 0);
  // The map gives an index into these texts rather than a character, which lets one character
  // become two: 0xdf maps to 2, and entry 2 is "SS". Index 0 means no translation.
  EXPECT_EQ(UpperCaseTexts, (std::vector<std::string>{"", "\xc4", "SS", "\xc9"}));

  // The code '\xff' marks a character that has no Soundex digit, such as a blank or a numeral.
  struct Case {
    unsigned char c;
    char digit;
  } cases[] = {
      {'A', '7'},           // a 2-character row redefines a letter
      {'a', '0'},           // its lower case keeps the default
      {'B', '1'}, {'z', '2'}, {'R', '6'},
      {0xe7, '\xff'},       // a 1-character row changes nothing
      {0xf1, '9'},          // a 3-character row changes nothing, the 2-character one applies
      {'1', '\xff'}, {' ', '\xff'},
  };
  ASSERT_EQ(SoundexCodes.size(), 255u);
  for (const Case& c : cases) EXPECT_EQ(SoundexCodes[c.c - 1], c.digit) << "character " << int(c.c);
}

TEST_F(SystemTablesTest, InitialLoadsTheAnswerLettersAndReportOptionsAtFixedLengths) {
  WriteTableFile(StandardTables());
  WriteInitFile(StandardTables());
  // A value that cannot be mistaken for the result: loading "INITIAL" must set it to 0.
  int16_t index = 9;
  // Read section TABLES as the start-up does, then the initial load alone.
  SeekInitSection("TABLES");
  CloseAllFiles();
  LoadSystemTables();
  ASSERT_EQ(StatusFlag, kTrue);
  LoadTable("INITIAL", index, 0);
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(index, 0);
  int16_t singlkey = IndexOf("SINGLKEY"), rptopts = IndexOf("RPTOPTS");
  EXPECT_EQ(TableDir[singlkey].loadedLength, 3);
  EXPECT_EQ(RowsOf("SINGLKEY"), (std::vector<std::string>{"01Y", "02N", "03Q", "04A"}));
  // The initial load uses its own lengths, not the entry lengths 20 and 80. At 45, the row of 54
  // characters keeps its 40 letters and the first five digits.
  EXPECT_EQ(TableDir[rptopts].loadedLength, 45);
  EXPECT_EQ(RowsOf("RPTOPTS"), (std::vector<std::string>{std::string(40, 'o') + "01234"}));
  EXPECT_EQ(RunState.reportOptionsTable, rptopts);
  // The first row's previous link names its table.
  EXPECT_EQ(TableLinks[TableDir[rptopts].firstSlot].previous, -rptopts);
}

TEST_F(SystemTablesTest, ALoadedTableIsReadAgainOnlyForALongerLength) {
  LoadStandard();
  int16_t index = 0;
  LoadTable("GENDER", index, 0);
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(index, IndexOf("GENDER"));
  int16_t slots = TableSlotCount();
  std::filesystem::remove(dir.File("KDRTABLE.TDF"));  // nothing may be read now
  // Length 0 above loaded the full entry length of 10, so requests for 2 and 10 are already met.
  // An attempt to read would fail on the removed file and show a message.
  LoadTable("GENDER", index, 2);
  EXPECT_EQ(StatusFlag, kTrue);
  LoadTable("GENDER", index, 10);
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(user.Messages().empty());

  WriteTableFile(StandardTables());
  LoadTable("GENDER", index, 0);  // entry length 10 is loaded already
  // 12 is more than the 10 held, so the rows are read again, even though it exceeds the table's
  // entry length.
  LoadTable("GENDER", index, 12);
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(TableDir[index].loadedLength, 12);
  EXPECT_EQ(RowsOf("GENDER"), (std::vector<std::string>{"1MMale", "2FFemale", "3?Other"}));
  // The shorter copy's slots were given back and taken again.
  EXPECT_EQ(TableSlotCount(), slots);
}

TEST_F(SystemTablesTest, ReleasedRowsReturnToTheFreeChainAndLoadAgain) {
  LoadStandard();
  int16_t index = 0;
  LoadTable("ERRMSGS", index, 0);
  int16_t first = TableDir[index].firstSlot;
  ReleaseTable("ERRMSGS");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_NE(TableDir[index].loaded, kTrue);
  EXPECT_EQ(TableDir[index].firstSlot, 0);
  // The released rows go to the front of the free chain, with the table's first slot as the new
  // head, and their texts are emptied.
  EXPECT_EQ(TableFreeHead, first);
  EXPECT_EQ(TableRows[first], "");
  LoadTable("ERRMSGS", index, 0);
  EXPECT_EQ(RowsOf("ERRMSGS").size(), 3u);
  ReleaseTable("ALL");
  for (int i = 1; i <= TableCount; ++i) EXPECT_NE(TableDir[i].loaded, kTrue) << i;
  // Releasing an unknown name is no error, whereas loading one is.
  ReleaseTable("NOSUCH");
  EXPECT_EQ(StatusFlag, kTrue);
}

TEST_F(SystemTablesTest, AllLoadsEveryTableAtItsEntryLength) {
  LoadStandard();
  // Loading "ALL" concerns no single table and must leave the caller's index as it was.
  int16_t index = 77;
  LoadTable("ALL", index, 0);
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(index, 77);
  for (int i = 1; i <= TableCount; ++i) EXPECT_EQ(TableDir[i].loaded, kTrue) << i;
  // The full text shows that the entry length of 20 applied here, not the 3 characters of the
  // initial load.
  EXPECT_EQ(RowsOf("SINGLKEY").front(), "01Y Yes");
  EXPECT_EQ(RowsOf("UCTRAN").size(), 3u);
  EXPECT_EQ(TableSlotCount(), TableFileHeader.values[1]);
}

TEST_F(SystemTablesTest, TablesNotListedOrNotHeld) {
  std::vector<FixtureTable> listed = StandardTables();
  // Listed in the index but absent from the table file, which gives a different message from a
  // name that is not listed at all.
  listed.push_back({"GEDCOM", 22, {}});
  WriteTableFile(StandardTables());
  WriteInitFile(listed);
  LoadSystemTables();
  ASSERT_EQ(StatusFlag, kTrue);

  // Must stand after the load, because IndexOf searches the directory the load fills. GEDCOM keeps
  // its own index even though its rows cannot be found; NOSUCH gets 0.
  struct Case {
    const char* name;
    const char* message;  // nullptr: none
    int16_t index;
  } cases[] = {
      {"NOSUCH", "XXXXM013", 0},
      {"GEDCOM", "XXXXM014", IndexOf("GEDCOM")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user.AnswerKey(kKeyEnter);
    int16_t index = 5;
    // The case before left kFalse here; setting kTrue proves that this load reports the failure
    // itself.
    StatusFlag = kTrue;
    LoadTable(c.name, index, 0);
    EXPECT_EQ(StatusFlag, kFalse);
    EXPECT_EQ(index, c.index);
    EXPECT_TRUE(Shown(c.message));
    EXPECT_EQ(RTrim(MsgContext.variableText), c.name);
  }
}

TEST_F(SystemTablesTest, MissingTranslationTablesAreSilent) {
  std::vector<FixtureTable> held;
  for (const FixtureTable& t : StandardTables())
    if (t.name != "UCTRAN" && t.name != "SOUNDEX") held.push_back(t);
  WriteTableFile(held);
  WriteInitFile(StandardTables());
  LoadSystemTables();
  EXPECT_EQ(StatusFlag, kTrue) << TableLoadProblem;
  EXPECT_TRUE(user.Messages().empty());
  EXPECT_EQ(UpperCaseMap, std::string(255, '\0'));
  // Without the SOUNDEX table the default digit for A stays; the fixture's row "A7" would have
  // made it 7.
  EXPECT_EQ(SoundexCodes['A' - 1], '0');
}

TEST_F(SystemTablesTest, AFileOfAnotherKindOrWithABadStatus) {
  struct Case {
    const char* what;
    std::string kind;
    uint8_t status;
    int answer;
    const char* message;
    bool accepted;
  } cases[] = {
      {"another kind", "MDF", 0, kKeyEnter, "TABLM010", false},
      {"bad status answered yes", "TDF", 1, 'Y', "TABLM011", true},
      {"bad status answered no", "TDF", 1, 'N', "TABLM011", false},
      {"bad status answered Esc", "TDF", 3, kKeyEsc, "TABLM011", false},
  };
  // A wrong kind is refused outright, while a bad status is put to the user, and only Y opens the
  // file. An accepted file stays open, so each pass closes it before the next one writes the file
  // again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTableFile(StandardTables(), "KDRTABLE.TDF", c.status, c.kind);
    user.AnswerKey(c.answer);
    OpenTableFile("READ");
    EXPECT_EQ(StatusFlag, c.accepted ? kTrue : kFalse);
    EXPECT_EQ(ChannelIsOpen(kTableChannel), c.accepted);
    EXPECT_TRUE(Shown(c.message));
    CloseAllFiles();
  }
  EXPECT_EQ(user.pending(), 0u);
}

TEST_F(SystemTablesTest, AMissingFileNamesItsPathAndEscGivesUp) {
  WriteInitFile(StandardTables());
  user.AnswerKey(kKeyEnter);  // try again: still missing
  user.AnswerKey(kKeyEsc);
  LoadSystemTables();
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_EQ(user.pending(), 0u);
  // One message for each failed attempt: Enter leads to the second, Esc ends the trying.
  EXPECT_EQ(user.Messages().size(), 2u);
  EXPECT_EQ(RTrim(MsgContext.fileName), dir.File("KDRTABLE.TDF"));
  EXPECT_NE(TableLoadProblem.find(dir.File("KDRTABLE.TDF")), std::string::npos) << TableLoadProblem;
}

TEST_F(SystemTablesTest, StartUpFailsWithoutItsSections) {
  struct Case {
    const char* what;
    bool tables;
    bool skeg;
    const char* problem;
  } cases[] = {{"no TABLES", false, true, "TABLES"}, {"no SKEGTAB", true, false, "SKEGTAB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTableFile(StandardTables());
    std::vector<InitSection> sections;
    if (c.tables) {
      std::vector<std::string> lines{std::to_string(StandardTables().size())};
      // The row counts are given as 0, yet the expected problem is still the missing SKEGTAB, so a
      // wrong count must not be what stops the start.
      for (const FixtureTable& t : StandardTables()) lines.push_back("\"" + t.name + "\",0," + std::to_string(t.entryLength));
      sections.push_back({"TABLES", lines});
    }
    if (c.skeg) sections.push_back({"SKEGTAB", {"0", "1"}});
    sections.push_back({"OTHER", {"1"}});
    std::string bytes, problem;
    ASSERT_TRUE(MakeInitFile(sections, bytes, problem));
    dir.Write(kInitFileName, bytes);
    SeekInitSection("INIT");
    user.AnswerKey(kKeyEnter);  // the missing-section message
    LoadSystemTables();
    EXPECT_EQ(StatusFlag, kFalse);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_NE(TableLoadProblem.find(c.problem), std::string::npos) << TableLoadProblem;
  }
}

TEST_F(SystemTablesTest, ADamagedTableIsReportedAndGivesItsSlotsBack) {
  LoadStandard();
  std::string bytes = dir.Read("KDRTABLE.TDF");
  // Cut the file inside the last table's rows (EVENTS).
  dir.Write("KDRTABLE.TDF", bytes.substr(0, bytes.size() - 5));
  // EVENTS is still loaded from the start, and a loaded table would not be read again, so the
  // damage would go unnoticed.
  ReleaseTable("EVENTS");
  // Taken after the release and compared after the failed load: slots used for rows read before
  // the cut must be back on the chain, with the same head.
  int16_t free = TableFreeHead;
  user.AnswerKey(kKeyEnter);
  int16_t index = 0;
  LoadTable("EVENTS", index, 0);
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_TRUE(Shown("XXXXM079"));
  EXPECT_EQ(RTrim(MsgContext.variableText), "EVENTS");
  EXPECT_EQ(MsgContext.numbers[1], 62);  // input past end
  EXPECT_NE(TableDir[index].loaded, kTrue);
  EXPECT_EQ(TableFreeHead, free);
  EXPECT_FALSE(ChannelIsOpen(kTableChannel));
}

TEST_F(SystemTablesTest, AReportOptionDefaultNoValueCanHoldRefusesTheTable) {
  std::vector<FixtureTable> tables = StandardTables();
  for (FixtureTable& t : tables)
    if (t.name == "RPTOPTS") t.rows = {"HEAD 1  YHeadings", "BGNP25  1First page", "FOFS239E9Columns left off"};
  WriteTableFile(tables);
  WriteInitFile(tables);
  user.AnswerKey(kKeyEnter);
  LoadSystemTables();
  EXPECT_EQ(StatusFlag, kFalse);
  EXPECT_TRUE(Shown("XXXXM079"));
  EXPECT_EQ(RTrim(MsgContext.variableText), "RPTOPTS");
  EXPECT_EQ(MsgContext.numbers[1], 6);  // overflow
  EXPECT_EQ(RunState.reportOptionsTable, 0);
}

TEST_F(SystemTablesTest, ANewLanguageWhoseFileCannotBeUsedFallsBack) {
  LoadStandard();
  WriteTableFile(StandardTables(), "FRATABLE.TDF", 0, "XYZ");
  // Only Config changes; RunState still says KDR, and that difference makes the next LoadTable
  // turn to the other file. When it is refused, Config is set back and GENDER comes from the old
  // file.
  Config.tablePrefix = "FRA";
  user.AnswerKey(kKeyEnter);  // the wrong-kind message
  int16_t index = 0;
  LoadTable("GENDER", index, 0);
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(Shown("TABLM010"));
  EXPECT_EQ(Config.tablePrefix, "KDR");
  EXPECT_EQ(RowsOf("GENDER").size(), 3u);
}

TEST_F(SystemTablesTest, ANewLanguageReadsItsDirectoryAndReloadsTheInitialTables) {
  LoadStandard();
  std::vector<FixtureTable> french = StandardTables();
  // Positions 0 and 5 are SINGLKEY and GENDER. The index still lists four and three rows for them,
  // so the two rows expected below can only come from the new file's own directory.
  french[0].rows = {"01O Oui", "02N Non"};
  french[5].rows = {"1HHomme", "2FFemme"};
  WriteTableFile(french, "FRATABLE.TDF");
  Config.tablePrefix = "FRA";
  int16_t index = 0;
  LoadTable("GENDER", index, 0);
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(RunState.tablePrefix, "FRA");
  EXPECT_EQ(RowsOf("GENDER"), (std::vector<std::string>{"1HHomme", "2FFemme"}));
  EXPECT_EQ(RowsOf("SINGLKEY"), (std::vector<std::string>{"01O", "02N"}));
  EXPECT_EQ(RowsOf("RPTOPTS").size(), 1u);
  EXPECT_NE(TableDir[IndexOf("EVENTS")].loaded, kTrue);  // every earlier row was dropped
}

TEST_F(SystemTablesTest, TheWriterRefusesWhatDoesNotFitItsFields) {
  // Each case goes past one limit, and the problem text must name the table at fault. In the last
  // one BIG itself fits, but its 140 rows of 250 characters take 35000 bytes, so LATE would begin
  // beyond 32767.
  struct Case {
    const char* what;
    std::vector<TableFileTable> tables;
    const char* named;
  } cases[] = {
      {"long name", {{"TOOLONGNAME", 0, 10, 1, 0, {"x"}}}, "TOOLONGNAME"},
      {"long row", {{"ROWS", 0, 10, 1, 0, {std::string(256, 'r')}}}, "ROWS"},
      {"position past 32767",
       {{"BIG", 0, 10, 1, 0, std::vector<std::string>(140, std::string(250, 'b'))}, {"LATE", 0, 10, 1, 0, {"x"}}},
       "LATE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes, problem;
    EXPECT_FALSE(MakeTableFile(c.tables, bytes, problem));
    EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
  }
}

// Answers every question with Esc and keeps nothing: for sweeps that show many messages.
class EscUser : public UserSeam {
 public:
  // Takes the place of the fixture's scripted user, which would need an answer queued for each
  // message. After the destructor no user is installed at all.
  EscUser() { InstallUser(this); }
  ~EscUser() override { InstallUser(nullptr); }
  void ShowMessageWindow(const std::string&, bool) override {
    // The answer is set while the message is being shown, so the caller finds it at once and never
    // waits.
    AnswerKey = kKeyEsc;
    AnswerText = "\x1b";
  }
  void CloseMessageWindow() override {}
  void ShowPlainBox(const std::string&) override {}
  void OpenDocument(const std::string&, const std::function<void()>&) override {}
  ModalResult RunModal(const ModalRequest&) override { return {}; }
};

TEST_F(SystemTablesTest, ADamagedHeaderOrDirectoryNeverBreaksTheLoad) {
  std::vector<FixtureTable> all = StandardTables();
  std::vector<FixtureTable> tables(all.begin(), all.begin() + 3);
  WriteTableFile(tables);
  WriteInitFile(tables);
  const std::string pristine = dir.Read("KDRTABLE.TDF");
  // The part to damage: 10 header bytes and the directory entries of the three tables, but not the
  // rows.
  const size_t covered = 10 + 3 * kTableDirEntrySize;
  EscUser esc;
  for (size_t pos = 0; pos < covered; ++pos) {
    // The ends of the signed and unsigned byte ranges, which turn counts, lengths and positions
    // into zero, huge or negative numbers.
    for (unsigned char value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
      // Starts from the intact bytes each time, so exactly one byte is under test.
      std::string damaged = pristine;
      damaged[pos] = static_cast<char>(value);
      dir.Write("KDRTABLE.TDF", damaged);
      LoadSystemTables();
      // Either result is accepted, as some damage does no harm; what matters is that the load
      // returns.
      ASSERT_TRUE(StatusFlag == kTrue || StatusFlag == kFalse) << pos;
      LoadTable("ALL");
      for (int i = 1; i <= TableCount; ++i) {
        std::vector<std::string> rows = TableRowsOf(static_cast<int16_t>(i));
        // A chain of rows that ran in a circle would give more rows than there are slots.
        ASSERT_LE(rows.size(), static_cast<size_t>(TableSlotCount())) << pos;
      }
      ASSERT_FALSE(ChannelIsOpen(kTableChannel)) << pos;
    }
  }
}

TEST_F(SystemTablesTest, DirectoryEntriesRoundTrip) {
  TableDirEntry e;
  e.name = "RPTOPTS ";
  e.flags = 0x83;
  e.rowCount = 12;
  e.position = 32767;
  e.length = 45;
  e.keyColumn = 1;
  e.keyLength = 4;
  std::string bytes = TableDirEntryToBytes(e);
  ASSERT_EQ(bytes.size(), kTableDirEntrySize);
  EXPECT_EQ(bytes.substr(0, 8), "RPTOPTS ");
  // The position is stored low byte first: 32767 is 0x7fff, so ff comes before 7f. It is also the
  // largest value the field takes.
  EXPECT_EQ(bytes.substr(12, 2), std::string("\xff\x7f"));
  TableDirEntry back = TableDirEntryFromBytes(bytes);
  EXPECT_EQ(back.name, e.name);
  EXPECT_EQ(back.flags, e.flags);
  EXPECT_EQ(back.position, e.position);
  EXPECT_EQ(back.keyLength, e.keyLength);
}

}  // namespace
}  // namespace zodada
