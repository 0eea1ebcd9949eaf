// The report definition file the data tool built into the run directory from data/reports/
// loads whole: the default report's texts and labels, the tables, and every report
// definition of the sources with its title.
#include <filesystem>
#include <fstream>

#include "common/fixed_text.h"
#include "core/init_file.h"
#include "common/numbers.h"
#include "report_fixture.h"

namespace zodada::testing {
namespace {

namespace fs = std::filesystem;

// The codes and titles of the REPORT lines of data/reports/*.txt.
std::vector<std::pair<std::string, std::string>> SourceReports() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : fs::directory_iterator(fs::path(ZODADA_SOURCE_DIR) / "data" / "reports")) {
    if (e.path().extension() != ".txt") continue;
    std::ifstream in(e.path());
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("REPORT|", 0) != 0) continue;
      const size_t a = line.find('|', 7), b = line.find('|', a + 1);
      out.emplace_back(line.substr(7, a - 7), line.substr(b + 1));
    }
  }
  return out;
}

class ShippedReportFileTest : public ReportFileTest {
 protected:
  void SetUp() override {
    ReportFileTest::SetUp();
    StartDir = std::string(ZODADA_RUN_DIR) + "/";
  }
};

TEST_F(ShippedReportFileTest, LoadsWithTheDefaultReportAndItsTables) {
  const auto reports = SourceReports();
  std::vector<std::string> codes;
  for (const auto& r : reports) codes.push_back(r.first);
  codes.push_back("NONE");  // a listed code whose definition is not in the file
  ListReportCodes(codes);
  LoadReportDefinitions("INITIAL");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(user.Messages().empty());
  EXPECT_EQ(ReportFileHeader.kind, "RDF");

  std::vector<std::string> names;
  for (int16_t s : ChainSlots(ReportTextLinks, ReportCatalog[0].firstNamedText))
    names.push_back(RTrim(ReportTextHeads[s].substr(0, 8)));
  EXPECT_NE(std::find(names.begin(), names.end(), "COPYRITE"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "BLANKPG"), names.end());
  EXPECT_FALSE(ChainSlots(ReportFieldLinks, ReportCatalog[0].firstFieldLabel).empty());

  ASSERT_EQ(ReportMonths.size(), 15u);
  EXPECT_EQ(ReportMonths[0], "14");
  EXPECT_EQ(ReportMonths[8].substr(2, 3), "Jul");  // row k + 1 holds month k
  ASSERT_EQ(ReportRelations.size(), 35u);
  for (size_t n = 1; n <= 34; ++n) {
    EXPECT_EQ(LeadingNumber(ReportRelations[n].substr(0, 2)), static_cast<double>(n)) << ReportRelations[n];
    EXPECT_LE(ReportRelations[n].size(), 17u) << ReportRelations[n];
    EXPECT_NE(Trim(Mid(ReportRelations[n], 6, 12)), "") << n;
  }
  EXPECT_EQ(RTrim(Mid(ReportRelations[3], 6, 12)), "Father");
  EXPECT_EQ(RTrim(Mid(ReportRelations[18], 6, 12)), "Cousin");
  ASSERT_EQ(ReportGenders.size(), 4u);
  EXPECT_EQ(ReportGenders[2].substr(1, 1), "F");
  ASSERT_GE(RefKindTexts.size(), 10u);
  for (size_t k = 1; k <= 9; ++k) EXPECT_FALSE(RefKindTexts[k].empty()) << k;
  EXPECT_FALSE(ReportEvents.empty());

  for (size_t i = 0; i < reports.size(); ++i) {
    LoadReportDefinitions(reports[i].first);
    EXPECT_EQ(StatusFlag, kTrue) << reports[i].first;
    EXPECT_EQ(RTrim(ReportDef.description), RTrim(reports[i].second)) << reports[i].first;
  }
  LoadReportDefinitions("NONE");
  EXPECT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(RTrim(ReportDef.description), "*** NONE ***");
}

// With the shipped system tables loaded as the start-up loads them, every option the report
// engine reads is described in RPTOPTS with a usable edit type, and the defaults hold.
TEST_F(ShippedReportFileTest, TheShippedOptionTableDescribesTheEngineOptions) {
  ScopedCurrentDir cwd{ZODADA_RUN_DIR};
  Config.tablePrefix = "KDR";
  RunState.tablePrefix = "KDR";
  SeekInitSection("INIT");
  LoadSystemTables();
  ASSERT_EQ(StatusFlag, kTrue) << TableLoadProblem;
  std::vector<std::string> codes;
  for (const auto& r : SourceReports()) codes.push_back(r.first);
  codes.push_back("NONE");
  ListReportCodes(codes);
  LoadReportDefinitions("INITIAL");
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_TRUE(user.Messages().empty());

  for (const char* key : {"APST", "FOFS", "CFRM", "BGNP", "BGPP", "CMIN", "HEAD", "FOOT", "EVPG",
                          "LREF", "REFL", "AREF", "CPRT", "BRKT", "PRGL", "PRID", "PIDH", "RELA",
                          "SURF", "SURU", "SEX ", "AGE ", "DATE", "PLAC", "MARY", "COMM", "BLKL",
                          "RRUL", "SURH"}) {
    std::string option = OptionString(key, 0);
    LookUpOptionDefault(option);
    EXPECT_EQ(FoundFlag, kTrue) << key;
    const int type = static_cast<uint8_t>(option[8]);
    EXPECT_TRUE(type >= 1 && type <= 25) << key << " type " << type;
    option.replace(4, 2, option.substr(9, 2));  // shown with its default value
    FormatOptionValue(option);
    EXPECT_NE(Trim(option.substr(11, 5)), "") << key;
  }
  LoadReportDefinitions("NONE");
  PrepareReportOptions();
  EXPECT_EQ(ReportOptions[23], kTrue);  // headings on every page
  EXPECT_EQ(ReportOptions[24], kTrue);  // footings on every page
  EXPECT_EQ(ReportOptions[19], 0);      // no reference file unless asked
  EXPECT_EQ(GetReportOption("APST"), 1);
  EXPECT_EQ(GetReportOption("BGNP"), 1);
  EXPECT_EQ(GetReportOption("BGPP"), 1);
}

}  // namespace
}  // namespace zodada::testing
