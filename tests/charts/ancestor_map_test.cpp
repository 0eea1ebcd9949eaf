// The ancestor map: the tree's corners, junctions and verticals, repeats, the lines per entry,
// the blank lines, the width question and the limit of 53 generations (golden pages).
#include <filesystem>

#include "charts/ancestor_chart.h"
#include "charts/ancestor_chart_fixture.h"
#include "common/channels.h"
#include "core/chain_links.h"
#include "core/message_context.h"
#include "core/run_state.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

class AncestorMapTest : public AncestorChartTest {};

TEST_F(AncestorMapTest, GoldenTheBaseAloneAndThreeGenerations) {
  BuildWorkFile(0);
  ExpectGolden("amap_base.txt", Run("AMAP"));
  EXPECT_TRUE(NoFileOpen());
  BuildWorkFile(2);
  ExpectGolden("amap_three_generations.txt", Run("AMAP"));
}

TEST_F(AncestorMapTest, GoldenLinesPerEntryAndBlankLinesWithARepeat) {
  const struct {
    int16_t ndln, blkl;
    const char* golden;
  } cases[] = {{1, 2, "amap_ndln1.txt"}, {2, 2, "amap_ndln2.txt"}, {3, 2, "amap_ndln3.txt"}, {1, 1, "amap_blkl.txt"}};
  for (const auto& c : cases) {
    SetOption("AMAP", "NDLN", c.ndln);
    SetOption("AMAP", "BLKL", c.blkl);
    const std::string text = Run("AMAP");
    ExpectGolden(c.golden, text);
    // George and Grace stand again as the parents of Tom, quoting their first numbers.
    EXPECT_NE(text.find("George Baker (see 8)"), std::string::npos) << c.golden;
    EXPECT_NE(text.find("Grace Lee (see 9)"), std::string::npos) << c.golden;
  }
}

TEST_F(AncestorMapTest, ANarrowPageAsksWithTheWidthsIncludingTheMargins) {
  // 110 characters less margins of 5 and 5 leave 100; eight generations, names of 40 and the
  // labels "b." and "d." need 3 x 8 + 3 + 40 + 2 + 2 + 50 - 1 = 120.
  Printer(1100, 1300);
  SetOption("AMAP", "MINM", 40);
  user.Answer("XXXXM009", "N");
  Run("AMAP");
  EXPECT_EQ(user.Count("XXXXM009"), 1);
  EXPECT_EQ(MsgContext.numbers[1], 110);
  EXPECT_EQ(MsgContext.numbers[2], 130);
}

// The width asked for is that of the map's longest line, places and all: on the wider page no
// line is cut; a page kept narrow cuts them.
TEST_F(AncestorMapTest, TheWiderPageHoldsEveryLineWhole) {
  OpenFamilyFiles("WRITE");
  for (int16_t p = 1; p <= 21; ++p) {
    ReadPerson(p);
    BirthPlaceEdit = DeathPlaceEdit = std::string(41, ' ');
    BirthPlace = FixedText("Infirmary of Lower W" + std::to_string(p), 41);
    DeathPlace = FixedText("Brackenford Parish " + std::to_string(p), 41);
    int16_t first = Person.firstPlaceNames;
    SavePlaceNames(first, 1, p);
    ReadPerson(p);
    Person.firstPlaceNames = first;
    WritePerson();
  }
  CloseFamilyFiles();
  OpenFamilyFiles("READQ");
  CloseFamilyFiles();
  BuildWorkFile();
  Printer(1100, 1300);  // 100 characters between the margins
  user.Answer("XXXXM009", "Y");
  const std::string text = Run("AMAP");
  ASSERT_EQ(user.Count("XXXXM009"), 1);
  // Ralph, generation 8: 28 columns of tree, his name and both details with their places.
  const std::string ralph =
      "Ralph Baker,b.1 Jan 1660, Infirmary of Lower W19,d.31 Dec 1730, Brackenford Parish 19 at age 70\n";
  EXPECT_NE(text.find(ralph), std::string::npos) << text;
  for (int p = 1; p <= 20; ++p) {  // every ancestor (Nell, 17, is none), the age at the end of the line
    if (p == 17) continue;
    EXPECT_NE(text.find("Brackenford Parish " + std::to_string(p) + " at age "), std::string::npos) << p;
  }
  EXPECT_GE(MsgContext.numbers[2], 28 + static_cast<int>(ralph.size()) + 10) << "the longest line and the margins";

  user.Answer("XXXXM009", "N");
  const std::string narrow = Run("AMAP");
  EXPECT_EQ(narrow.find(ralph), std::string::npos) << "kept to the page, the long lines are cut";
}

TEST_F(AncestorMapTest, MoreThan53GenerationsAreAskedAbout) {
  std::string bytes = dir.Read("FAMILYA.WRK");
  ASSERT_EQ(DecodeRelWorkHeader(bytes.substr(0, kRelWorkHeaderSize)).highestGeneration, 8);
  bytes[18] = 60;
  ASSERT_EQ(DecodeRelWorkHeader(bytes.substr(0, kRelWorkHeaderSize)).highestGeneration, 60);
  dir.Write("FAMILYA.WRK", bytes);
  user.Answer("ACHTM007", "N");
  Run("AMAP");
  EXPECT_EQ(user.Count("ACHTM007"), 1);
  EXPECT_FALSE(fs::exists(dir.path() / "$PRTSCRN.RPT"));
  EXPECT_TRUE(NoFileOpen());
  user.Answer("ACHTM007", "Y");
  const std::string text = Run("AMAP");
  EXPECT_NE(text.find("Ralph Baker"), std::string::npos);
  EXPECT_TRUE(NoFileOpen());
}

}  // namespace
}  // namespace zodada::testing

namespace zodada::testing {
namespace {

// The ancestor map on every page of the printer page table.
TEST_F(AncestorMapTest, EveryPageKeepsOrTells) {
  BuildWorkFile(2);
  ExpectEveryPageKeepsOrTells([&] { return Run("AMAP"); }, {"XXXXM009"});
}

}  // namespace
}  // namespace zodada::testing
