// The tag table of the five styles, the month names and the written line syntax.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/channels.h"
#include "core/shared_state.h"
#include "core/report_definitions.h"
#include "core/system_tables.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"
#include "utilities/gedcom_files.h"
#include "utilities/gedcom_state.h"
#include "utilities/gedcom_tags.h"

namespace zodada {
namespace {

// The rows of the shipped table "GEDCOM", as the data tool reads them.
std::vector<std::string> ShippedRows() {
  std::ifstream in(std::string(ZODADA_SOURCE_DIR) + "/data/tables/GEDCOM.txt");
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') rows.push_back(line);
  return rows;
}

class GedcomTagsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ResetAllState(); }
  void TearDown() override { testing::ResetAllState(); }
  testing::TempDir dir;
  testing::ScriptedUser user;
};

TEST_F(GedcomTagsTest, FillsTheColumnOfEachStyle) {
  const auto rows = ShippedRows();
  FillGedcomTags(rows, 1, "EXPORT");
  EXPECT_EQ(GedcomTags[0], "....");
  EXPECT_EQ(GedcomTags[30], "INDI");
  EXPECT_EQ(GedcomTags[110], "FAM");
  EXPECT_EQ(GedcomTags[2], "");     // no code: stays empty
  EXPECT_EQ(GedcomTags[31], "RIN");
  FillGedcomTags(rows, 1, "IMPORT");
  EXPECT_EQ(GedcomTags[110], "FAM ");
  FillGedcomTags(rows, 4, "EXPORT");
  EXPECT_EQ(GedcomTags[0], "..");
  EXPECT_EQ(GedcomTags[30], "IN");
  FillGedcomTags(rows, 3, "EXPORT");
  EXPECT_EQ(GedcomTags[61], "....");  // PAF 2.0 has no father pointer: the placeholder
  // A code met twice keeps its last row; a code outside the table changes nothing.
  FillGedcomTags({"I000  xxxxyyyyzzzzwwww", "I000  ....AAAABBBBCCCC", "Q999  QQQQQQQQQQQQQQQQ"}, 2, "EXPORT");
  EXPECT_EQ(GedcomTags[30], "AAAA");
  EXPECT_EQ(std::count(GedcomTags.begin(), GedcomTags.end(), std::string()), kGedcomTagCount - 2);
}

TEST_F(GedcomTagsTest, StyleOneHasAGedcomTagOrAnUnderscoreTagForEveryCode) {
  FillGedcomTags(ShippedRows(), 1, "EXPORT");
  int filled = 0;
  for (int e = 1; e < kGedcomTagCount; ++e) {
    if (GedcomTags[e].empty()) continue;
    ++filled;
    EXPECT_NE(GedcomTags[e], "....") << "element " << e;
    for (char c : GedcomTags[e]) EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == '_' || (c >= '0' && c <= '9')) << e;
  }
  EXPECT_EQ(filled, 101);
}

TEST_F(GedcomTagsTest, MonthNamesOfTheLineStyles) {
  SetGedcomMonthNames(2);
  EXPECT_EQ(ReportMonths[1], " 0   ");
  EXPECT_EQ(ReportMonths[2], " 1JAN");
  EXPECT_EQ(ReportMonths[13], "12DEC");
  EXPECT_EQ(ReportMonths[14], "13???");
  SetGedcomMonthNames(5);
  EXPECT_EQ(ReportMonths[4], " 3Mar");
  EXPECT_EQ(GedcomStyleName(3), "PAFV20");
  EXPECT_EQ(GedcomStyleName(6), "");
}

TEST_F(GedcomTagsTest, WritesTheLineSyntaxOfEachLineStyle) {
  FillGedcomTags(ShippedRows(), 1, "EXPORT");
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "0 @I12@ INDI \r\n1 NAME John /Smith/\r\n1 SEX M\r\n"},
      {2, "0 @I12@ INDI \r\n1 NAME John /Smith/\r\n1 SEX M\r\n"},
      {3, "0 @I12@INDI \r\n1 NAME John /Smith/\r\n1 SEX M\r\n"},
      {4, "0@I12@INDI \r\n1NAME John /Smith/\r\n1SEX M\r\n"},
  };
  for (const auto& [lineStyle, bytes] : expected) {
    GedcomLineStyle = static_cast<int16_t>(lineStyle);
    OpenChannel(kGedcomChannel, dir.File("out.ged"), ChannelMode::Output);
    GedcomLevel = 0;
    WriteGedcomLine(30, "@I12@  ");
    GedcomLevel = 1;
    WriteGedcomLine(32, "", "John /Smith/   ");
    WriteGedcomLine(34, "", "M");
    CloseChannel(kGedcomChannel);
    EXPECT_EQ(dir.Read("out.ged"), bytes) << lineStyle;
  }
  EXPECT_EQ(GedcomIndiCount, 4);
  EXPECT_EQ(GedcomLineCount, 12);
}

TEST_F(GedcomTagsTest, ConvertsOnlyTheElementsThatCarryTexts) {
  FillGedcomTags(ShippedRows(), 1, "EXPORT");
  GedcomLineStyle = 1;
  MixedCaseOn = -1;
  OpenChannel(kGedcomChannel, dir.File("out.ged"), ChannelMode::Output);
  std::string place = "NEW YORK", name = "JOHN /SMITH/", note = "BORN IN OHIO. MOVED", more = "WEST AGAIN";
  WriteGedcomLine(78, "", place);
  WriteGedcomLine(32, "", name);
  SentenceState = 0;  // as the note writer starts a note
  WriteGedcomLine(79, "", note);
  WriteGedcomLine(80, "", more);
  CloseChannel(kGedcomChannel);
  EXPECT_EQ(place, "New York");
  EXPECT_EQ(name, "JOHN /SMITH/");
  EXPECT_EQ(dir.Read("out.ged"),
            "0 PLAC New York\r\n0 NAME JOHN /SMITH/\r\n0 NOTE Born in ohio. Moved\r\n0 CONT West again\r\n");
}

TEST_F(GedcomTagsTest, AFailedWriteEndsTheFile) {
  FillGedcomTags(ShippedRows(), 1, "EXPORT");
  GedcomLineStyle = 1;
  GedcomFileName = dir.File("out.GED");
  OpenChannel(kGedcomChannel, GedcomFileName, ChannelMode::Output);
  GedcomEnd = 0;
  FailNthWrite(2);
  user.AnswerKey(13);
  WriteGedcomLine(1);
  WriteGedcomLine(140);
  EXPECT_EQ(GedcomEnd, -1);
  EXPECT_EQ(StatusFlag, 0);
  EXPECT_EQ(GedcomLineCount, 1);
  EXPECT_EQ(user.MessageIds(), std::vector<std::string>{"GDCMM042"});
}

// The GEDCOM 5.5 tag of a person's event: the event table's tag where GEDCOM 5.5 has it for a
// person and the style's table uses it for nothing else; and the event code of such a tag.
TEST_F(GedcomTagsTest, AnEventHasItsOwnTagOnlyWhereGedcomFiveFiveGivesAPersonOne) {
  std::vector<std::string> events;
  std::ifstream in(std::string(ZODADA_SOURCE_DIR) + "/data/tables/EVENTS.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') events.push_back(line);
  EventTable.assign(1, std::string(1, static_cast<char>(events.size())));
  EventTable.insert(EventTable.end(), events.begin(), events.end());
  const struct {
    const char* code;
    const char* tag;
  } cases[] = {{"BAPTISM", "BAPM"}, {"CREMATN", "CREM"}, {"CENSUS", "CENS"},
               {"BIRTH", ""},    // BIRT is the birth block
               {"EDUCATN", ""},  // EDUC is the education record
               {"ENGAGED", ""},  // a family's event in GEDCOM 5.5
               {"MILITARY", ""}, // a tag of its own program, not of GEDCOM 5.5
               {"Reunion", ""}};
  for (const char* mode : {"EXPORT", "IMPORT"}) {
    FillGedcomTags(ShippedRows(), 1, mode);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(mode) + " " + c.code);
      EXPECT_EQ(GedcomEventTag(c.code), c.tag);
      if (*c.tag) {
        EXPECT_EQ(GedcomEventCode(std::string(c.tag) + "  "), c.code);  // blanks at its end aside
      }
    }
    EXPECT_EQ(GedcomEventCode("EDUC"), "");
    EXPECT_EQ(GedcomEventCode("ENGA"), "");
  }
  EventTable.clear();
}

}  // namespace
}  // namespace zodada
