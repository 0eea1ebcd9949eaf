// The setup files the data tool ships into the run folder load as the program loads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/font_names.h"
#include "core/config.h"
#include "core/definition_files.h"
#include "core/family_setups.h"
#include "common/fixed_text.h"
#include "core/printer_setups.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "setup/symbol_sets.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

// Runs the program's own loaders on the files in `ZODADA_RUN_DIR` and checks the shared state they
// fill. Each test begins from reset state and reads the configuration first, since that names the
// family and printer definition files; only then does it load setups. Selecting a family setup
// afterwards changes the current file names and paths. The scripted user records messages, so a
// quiet load can be told from one that complained.
class ShippedSetupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    StartDir = std::string(ZODADA_RUN_DIR) + "/";
  }
  void TearDown() override { testing::ResetAllState(); }
  testing::ScopedCurrentDir inRun{ZODADA_RUN_DIR};
  testing::ScriptedUser user;
};

TEST_F(ShippedSetupsTest, ConfigurationNamesTheShippedDefinitionFiles) {
  ReadConfigFile("KDRCONFG");
  EXPECT_EQ(Config.signature, "KDRCONFG");
  EXPECT_EQ(Config.familyFile, "KDRFILES");
  EXPECT_EQ(Config.printerFile, "KDRPRINT");
  EXPECT_EQ(Config.tablePrefix, "KDR");
  EXPECT_FALSE(ConfigAddressLines[1].empty());
}

TEST_F(ShippedSetupsTest, FamilySetupsSampleFirstAndTheUsersOwn) {
  ReadConfigFile("KDRCONFG");
  LoadFamilySetups();
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(SetupFileHeader.kind, "FDF");
  // A newcomer starts on the sample family.
  EXPECT_EQ(RTrim(CurrentFamilySetup.key), "SAMPLE");
  // The folder is normalized because the paths are compared as text: "/a/b/../run" and "/a/run"
  // are one folder but different strings.
  const std::string run = std::filesystem::path(ZODADA_RUN_DIR).lexically_normal().string();
  SelectFamilySetup("FAMILY");
  ASSERT_EQ(StatusFlag, kTrue);
  // The user's own family keeps to a folder of its own in the data folder.
  EXPECT_EQ(FamilyPath, run + "/FAMILY/");
  EXPECT_EQ(WorkPath, run + "/FAMILY/");
  EXPECT_EQ(ReportPath, run + "/FAMILY/");
  // Going back after FAMILY shows that names and paths follow the latest selection and nothing of
  // the earlier one remains.
  SelectFamilySetup("SAMPLE");
  ASSERT_EQ(StatusFlag, kTrue);
  // File names are kept at a fixed 12 characters, so the ten of "SAMPLE.NAM" are followed by two
  // blanks.
  EXPECT_EQ(FileNames[1], FixedText("SAMPLE.NAM", 12));
  EXPECT_EQ(FamilyPath, run + "/SAMPLE/");
  EXPECT_EQ(ReportPath, run + "/SAMPLE/");
  EXPECT_TRUE(std::filesystem::is_directory(FamilyPath));
  EXPECT_TRUE(user.Messages().empty());
}

TEST_F(ShippedSetupsTest, PrinterSetupsForScreenFilePrinterAndCharts) {
  ReadConfigFile("KDRCONFG");
  LoadPrinterSetups();
  ASSERT_EQ(StatusFlag, kTrue);
  EXPECT_EQ(PrinterFileHeader.kind, "PDF");
  // This must stop the test on failure, because the loop below indexes setups 1 to 4.
  ASSERT_EQ(PrinterSetupCount, 4);
  EXPECT_EQ(CurrentPrinterSetup.destination, "SCRN:");
  std::set<std::string> destinations;
  for (int s = 1; s <= 4; ++s) {
    destinations.insert(RTrim(PrinterSetups[s].destination));
    // The box lines of the CP437 symbols show only in the line-drawing face.
    if (RTrim(PrinterSetups[s].charSetName) == "CP437")
      EXPECT_TRUE(IsLineDrawingFont(PrinterFonts[s])) << PrinterFonts[s];
    else
      EXPECT_TRUE(PrinterFonts[s] == "DejaVu Sans Mono" || PrinterFonts[s] == "Liberation Mono") << PrinterFonts[s];
    EXPECT_EQ(PrinterSetups[s].lineSymbols, SymbolSetNamed(PrinterSetups[s].charSetName)->lineSymbols);
  }
  // Four setups give three destinations, so two of them share one; the set drops the repeat.
  EXPECT_EQ(destinations, (std::set<std::string>{"SCRN:", "FILE", "LPT1:"}));
  EXPECT_TRUE(user.Messages().empty());
}

}  // namespace
}  // namespace zodada
