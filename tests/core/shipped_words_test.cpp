// Upper-case translation, sound codes and relationship names over the tables shipped in the
// run folder, as the start-up loads them.
#include <fstream>
#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/config.h"
#include "core/init_file.h"
#include "core/relationship_names.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/soundex.h"
#include "core/system_tables.h"
#include "platform/ansi.h"
#include "core/report_definitions.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

// Runs upper-casing, sound codes, relationship names and date words over the shipped tables
// instead of hand-made ones. `SetUp` loads the system tables, which the first two tests use
// directly. The last test also loads the report definitions, which bring their own month, day and
// relationship words.
class ShippedWordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    StartDir = std::string(ZODADA_RUN_DIR) + "/";
    Config.tablePrefix = "KDR";
    RunState.tablePrefix = "KDR";
    SeekInitSection("INIT");
    ASSERT_EQ(StatusFlag, kTrue);
    LoadSystemTables();
    ASSERT_EQ(StatusFlag, kTrue) << TableLoadProblem;
  }
  void TearDown() override { testing::ResetAllState(); }
  testing::ScopedCurrentDir cwd{ZODADA_RUN_DIR};
  testing::ScriptedUser user;
};

TEST_F(ShippedWordsTest, UpperCaseAndSoundCodes) {
  // The tables are indexed by single-byte characters, so UTF-8 text has to be converted first. One
  // character may become two: "Æ" gives "AE" and "ß" gives "SS".
  EXPECT_EQ(Uctran(AnsiFromUtf8("Ærø Müller Straße")), "AERO MULLER STRASSE");
  struct Case { const char* name; const char* code; };
  const Case cases[] = {{"Pfister", "P123"}, {"Tymczak", "T520"}, {"Müller", "M460"},
                        {"Ærø", "A600"},     {"Ñúñez", "N520"},   {"Smith-Jones", "S530"}};
  for (const Case& c : cases) {
    std::string code(4, ' ');
    Soundex(AnsiFromUtf8(c.name), code);
    EXPECT_EQ(code, c.code) << c.name;
  }
}

TEST_F(ShippedWordsTest, RelationshipNamesFromTheCalculatorsWords) {
  struct Case { int16_t rule; const char* style; int16_t gender; int16_t p, q; const char* name; };
  // The rule changes the name for the same pair: -2, 1 is "1 Cousin 1 Removed" under rule 0 and "2
  // Cousin" under rule 1. Names end in a blank, which the comparison includes.
  const Case cases[] = {{0, "L", 1, -4, -4, "2 Great Grand Father "}, {0, "L", 2, -2, -2, "Grand Mother "},
                        {0, "L", 1, -2, 1, "1 Cousin 1 Removed "},    {1, "L", 1, -2, 1, "2 Cousin "},
                        {2, "L", 1, -3, -3, "2 Avus "},                {0, "M", 2, -3, -2, "GRAunt "},
                        {0, "S", 1, 0, 2, "GRSO "},                   {0, "L", 0, -1, 0, "Sibling "}};
  for (const Case& c : cases) {
    RunState.relationshipRule = c.rule;
    // Gender 0 has no letter here and is passed as "?", which yields the neutral "Sibling".
    const std::string gender = c.gender ? GenderLetters[c.gender] : "?";
    EXPECT_EQ(RelationshipName(c.style, gender, c.p, c.q, RelCodeTexts), c.name) << c.p << " " << c.q;
  }
}

// The month words and relationship words of the shipped report definitions.
TEST_F(ShippedWordsTest, TheReportTablesGiveMonthWordsAndRelationshipWords) {
  // Set before the definitions are loaded, as the fixture sets only the table prefix.
  Config.reportPrefix = "KDR";
  // Every code of section "REPORTS", as start-up lists them, so that no stored report is foreign.
  std::vector<std::string> codes{"    "};
  std::ifstream init(std::string(ZODADA_SOURCE_DIR) + "/data/init/ZODADAIT.src");
  bool inReports = false;
  for (std::string line; std::getline(init, line);) {
    // `rfind` with position 0 tests only the start of the line. Any other heading ends the
    // section.
    if (line.rfind("[", 0) == 0) inReports = line.rfind("[REPORTS", 0) == 0;
    else if (inReports && !line.empty() && line[0] != '#') codes.push_back(line);
  }
  SetReportCatalog(codes);
  LoadReportDefinitions("INITIAL");
  ASSERT_EQ(StatusFlag, kTrue);
  InitDateFormats(0, 5);
  EXPECT_EQ(MonthWords[1], "JAN");
  EXPECT_EQ(MonthWords[12], "DEC");
  // Parsing leaves its result in the shared `DateWork`, which `FormatWorkDate` and the weekday
  // check read, so no other date may be parsed in between.
  ParseWorkDate("04 jul 1776", -1);
  EXPECT_EQ(DateWork.month, 7);
  EXPECT_EQ(FormatWorkDate(), "04 JUL 1776");
  EXPECT_EQ(DayNames[DateWork.weekday], "Thu");
  RunState.relationshipRule = 0;
  EXPECT_EQ(RelationshipName("L", GenderLetters[1], -4, -4, ReportRelations), "2 Great Grand Father ");
  // Style "M" shortens the words: -3, 2 under rule 0 is a second cousin twice removed, "2C2R ".
  EXPECT_EQ(RelationshipName("M", GenderLetters[2], -3, 2, ReportRelations), "2C2R ");
}

}  // namespace
}  // namespace zodada
