// The initialization file and the table file built into the run folder load as the start-up
// loads them, and hold what the program looks for.
#include <gtest/gtest.h>

#include "common/channels.h"
#include "core/config.h"
#include "common/fixed_text.h"
#include "core/init_file.h"
#include "common/numbers.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"
#include "common/text_input.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

// Loads the initialization file and the table file from the run folder and checks the contents
// that other code indexes by fixed numbers. `SetUp` sets the table prefix and moves to section
// "INIT" before a test calls `LoadSystemTables`, so that order has to be kept. The section tests
// read values one after another from the shared `kInitChannel`, where each read depends on the
// ones before it. Most lists keep element 0 for a count or a fallback and start their real entries
// at 1.
class ShippedTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    StartDir = std::string(ZODADA_RUN_DIR) + "/";
    Config.tablePrefix = "KDR";
    RunState.tablePrefix = "KDR";
    SeekInitSection("INIT");
    ASSERT_EQ(StatusFlag, kTrue);
  }
  void TearDown() override { testing::ResetAllState(); }

  // The lines of a section that starts with its count.
  std::vector<std::string> CountedSection(const std::string& name) {
    SeekInitSection(name);
    EXPECT_EQ(StatusFlag, kTrue) << name;
    std::vector<std::string> lines;
    // The check above does not end the function, and a fatal assertion is not possible in a
    // function that returns a value. Without this return the count would be read although the
    // section was not found.
    if (StatusFlag != kTrue) return lines;
    int16_t n = InputInteger(kInitChannel);
    for (int i = 0; i < n; ++i) lines.push_back(InputText(kInitChannel));
    CloseChannel(kInitChannel);
    return lines;
  }

  testing::ScopedCurrentDir cwd{ZODADA_RUN_DIR};
  testing::ScriptedUser user;
};

TEST_F(ShippedTablesTest, TheStartUpTablesLoadWithoutAMessage) {
  LoadSystemTables();
  ASSERT_EQ(StatusFlag, kTrue) << TableLoadProblem;
  EXPECT_TRUE(user.Messages().empty());

  // Answers are stored as element numbers, not letters, so these positions must not move. "A"
  // stands at both 4 and 14, and a letter alone does not identify an answer.
  struct Letter {
    size_t element;
    const char* letter;
  } letters[] = {{1, "Y"}, {2, "N"}, {4, "A"}, {14, "A"}, {15, "D"}, {18, "C"}};
  for (const Letter& l : letters) {
    ASSERT_LT(l.element, YesNoLetters.size());
    EXPECT_EQ(YesNoLetters[l.element], l.letter) << l.element;
  }
  ASSERT_GE(GenderLetters.size(), 3u);
  EXPECT_EQ(GenderLetters[1], "M");
  EXPECT_EQ(GenderLetters[2], "F");
  // Element 0 comes on top of the 34 words, which run from 1 to 34.
  EXPECT_GE(RelCodeTexts.size(), 35u);  // the 34 relationship words
  for (size_t e = 1; e <= 34; ++e) EXPECT_GT(RelCodeTexts[e].size(), 5u) << e;
  EXPECT_EQ(RelRuleTexts[0], "Common");

  std::vector<std::string> events;
  for (size_t r = 1; r < EventTable.size(); ++r) events.push_back(RTrim(Mid(EventTable[r], 1, 8)));
  // The first byte of row 0 is the number of event rows. The cast keeps a count above 127 from
  // turning negative.
  EXPECT_EQ(static_cast<unsigned char>(EventTable[0][0]), events.size());
  for (const char* code : {"BIRTH", "BAPTISM", "DEATH", "BURIAL", "UNKNOWN", "MARRIAGE"})
    EXPECT_NE(std::find(events.begin(), events.end(), code), events.end()) << code;

  // Accented letters compare in plain upper case and carry sound digits.
  auto row = [](unsigned char c) { return static_cast<unsigned char>(UpperCaseMap[c - 1]); };
  // The map has one byte for each character code, starting with code 1, so 0xe9 is looked up at
  // index 232. The byte found is a row of `UpperCaseTexts`; 0 means the character has no row.
  ASSERT_GT(row(0xe9), 0);
  EXPECT_EQ(UpperCaseTexts[row(0xe9)], "E");
  EXPECT_EQ(UpperCaseTexts[row(0xdf)], "SS");
  // Sound digits use the same code-less-one index but are stored directly as characters, without a
  // second table.
  EXPECT_EQ(SoundexCodes[0xfc - 1], '0');
  EXPECT_EQ(SoundexCodes[0xe7 - 1], '2');
}

TEST_F(ShippedTablesTest, EveryRunTimeErrorHasItsText) {
  LoadSystemTables();
  ASSERT_EQ(StatusFlag, kTrue) << TableLoadProblem;
  EXPECT_EQ(Mid(ErrorTexts[0], 1, 3), "000");  // the text of any error not listed
  for (int number : {3, 5, 6, 7, 9, 13, 52, 53, 54, 55, 57, 58, 59, 61, 62, 63, 64, 67, 70, 71, 74, 75, 76}) {
    bool found = false;
    // The first three characters of an entry are its error number. The entries are searched by
    // number, so their order in the file does not matter.
    for (int e = 1; e <= ErrorTextCount; ++e) found |= LeadingNumber(Mid(ErrorTexts[e], 1, 3)) == number;
    EXPECT_TRUE(found) << number;
  }
}

TEST_F(ShippedTablesTest, EveryListedTableIsInTheFile) {
  LoadSystemTables();
  ASSERT_GT(TableCount, 0);
  // Start-up does not have to load every table, so "ALL" is requested before each one is expected
  // to be loaded.
  LoadTable("ALL");
  EXPECT_EQ(StatusFlag, kTrue);
  for (int i = 1; i <= TableCount; ++i) {
    EXPECT_GT(TableList[i].position, 0) << TableList[i].name;
    EXPECT_EQ(TableDir[i].loaded, kTrue) << TableList[i].name;
  }
  // The table of tables names every table of the file.
  std::vector<std::string> names;
  for (int i = 1; i <= TableCount; ++i) names.push_back(RTrim(TableList[i].name));
  EXPECT_EQ(names.front(), "TABLES");
  // "TABLES" is table 1 and describes itself, so its row count must equal the number of tables in
  // the file header.
  EXPECT_EQ(TableRowsOf(1).size(), static_cast<size_t>(TableFileHeader.values[0]));
}

TEST_F(ShippedTablesTest, TheSectionsHoldTheirLines) {
  SeekInitSection("FILES");
  ASSERT_EQ(StatusFlag, kTrue);
  std::vector<std::string> names;
  // Each slot is four values in a fixed order: its number, a description, one character and a file
  // name. Checking the number first shows at once where the reading has slipped. Twelve characters
  // hold an 8.3 name: 8 + 1 + 3.
  for (int slot = 0; slot <= 14; ++slot) {
    EXPECT_EQ(InputInteger(kInitChannel), slot);
    EXPECT_FALSE(Trim(InputText(kInitChannel)).empty());
    EXPECT_EQ(InputText(kInitChannel).size(), 1u);
    std::string name = InputText(kInitChannel);
    EXPECT_LE(name.size(), 12u);
    names.push_back(name);
  }
  CloseChannel(kInitChannel);
  EXPECT_EQ(names[4].substr(names[4].size() - 4), ".NDX");
  EXPECT_EQ(names[9].substr(names[9].size() - 4), ".REF");

  std::vector<std::string> groups = CountedSection("GROUPS");
  for (const char* g : {"XXXX", "RELR", "GRPR", "REGR", "RPIX", "ACHT", "VBOX", "HBOX", "LIST", "INDX", "GDCM",
                        "MLMG", "TTFL", "VLDT", "FILE", "PRTC", "CUST", "TABL", "MSGS", "UPDT"}) {
    bool found = false;
    // Only the first four characters of a line are the group code.
    for (const std::string& line : groups) found |= line.substr(0, 4) == g;
    EXPECT_TRUE(found) << g;
  }
  std::vector<std::string> reports = CountedSection("REPORTS");
  EXPECT_GE(reports.size(), 39u);

  SeekInitSection("SBOXCHAR");
  ASSERT_EQ(StatusFlag, kTrue);
  for (int k = 0; k <= 31; ++k) InputInteger(kInitChannel);
  SeekInitSection("ACHTNODE");
  ASSERT_EQ(StatusFlag, kTrue);
  // 66 pairs, so 132 numbers must follow the section's heading, column before line.
  for (int k = 0; k < 66; ++k) {
    int16_t column = InputInteger(kInitChannel);
    int16_t line = InputInteger(kInitChannel);
    EXPECT_GE(column, 0);
    EXPECT_TRUE(line >= 0 && line <= 62) << k;
  }
  CloseAllFiles();
  EXPECT_TRUE(user.Messages().empty());
}

TEST_F(ShippedTablesTest, AnswerSetsNameLettersOfTheAnswerTable) {
  LoadSystemTables();
  ASSERT_EQ(StatusFlag, kTrue) << TableLoadProblem;
  // Element 0 is the number of sets, the next elements are the start of each set, and one more
  // start marks the end. Two sets of 2 and 3 codes would be 2, 4, 6, 9 and then five codes: set 1
  // at 4-5, set 2 at 6-8, and 9 is the size of the table.
  int sets = SkegTable.at(0);
  ASSERT_GT(sets, 0);
  ASSERT_EQ(static_cast<size_t>(SkegTable.at(sets + 1)), SkegTable.size());
  for (int n = 1; n <= sets; ++n) {
    // Strictly less, so no set may be empty.
    ASSERT_LT(SkegTable[n], SkegTable[n + 1]) << "set " << n;
    for (int e = SkegTable[n]; e < SkegTable[n + 1]; ++e) {
      int code = SkegTable[e];
      // Code 0 is not an answer, and the range must hold before the code is used as an index
      // below.
      ASSERT_TRUE(code >= 1 && static_cast<size_t>(code) < YesNoLetters.size()) << "set " << n;
      EXPECT_EQ(YesNoLetters[code].size(), 1u);
    }
  }
}

}  // namespace
}  // namespace zodada
