// The configuration parameters window's logic: the working copy against the run's
// configuration, LOAD of a missing file, SAVE refusing the "INVALID" date format.
#include "setup/config_parameters.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/config.h"
#include "core/shared_state.h"
#include "setup/config_file.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada {
namespace {

// Gives each test a run configuration with known names and a working copy taken from it before the
// window's texts are shown. The copy must come after the Config fields are filled, or it would
// differ from the run at the start. dir stands before inDir because inDir's initializer reads
// dir.path().
class ConfigParametersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetAllState();
    Config.signature = "KDRCONFG";
    Config.familyFile = "KDRFILES";
    Config.printerFile = "KDRPRINT";
    Config.tablePrefix = Config.messagePrefix = Config.reportPrefix = Config.thirdPrefix = "KDR";
    Config.dateFormat = "0";
    for (int j = 1; j <= 5; ++j) ConfigAddressLines[j] = std::string(32, ' ');
    ConfigAddressLines[1] = "Ann Example";
    params.CopyRunConfig();
    params.ShowRunConfig();
  }
  void TearDown() override { testing::ResetAllState(); }

  testing::TempDir dir;
  testing::ScopedCurrentDir inDir{dir.path()};
  testing::ScriptedUser user;
  ConfigParameters params;
};

TEST_F(ConfigParametersTest, TheButtonSaysWhetherTheWorkingCopyDiffers) {
  EXPECT_EQ(params.Data[2], "KDRFILES");
  EXPECT_EQ(params.returnCaption, "RETURN");
  // DataChange writes through to ConfigWork and updates the caption at once; CompareWithRun then
  // has to reach the same answer.
  params.DataChange(4, "ENG");
  EXPECT_EQ(ConfigWork.tablePrefix, "ENG");
  EXPECT_EQ(params.returnCaption, "RESTORE");
  params.CompareWithRun();
  EXPECT_EQ(params.returnCaption, "RESTORE");
  // The caption decides what the click does: RESTORE copies the run's values back and leaves the
  // window open, RETURN closes it.
  params.cmdRETURNClick();  // RESTORE
  EXPECT_EQ(params.Data[4], "KDR");
  EXPECT_EQ(params.returnCaption, "RETURN");
  EXPECT_FALSE(params.closed);
  // Lines are compared without their outer blanks.
  params.Data1Change(1, "  Ann Example ");
  params.CompareWithRun();
  EXPECT_EQ(params.returnCaption, "RETURN");
  params.cmdRETURNClick();
  EXPECT_TRUE(params.closed);
  EXPECT_EQ(Config.tablePrefix, "KDR");  // the run's configuration never changes
}

TEST_F(ConfigParametersTest, LoadOfAMissingFileShowsTheDefaults) {
  params.DataChange(1, "NOSUCH");
  params.cmdLOADClick();
  EXPECT_EQ(params.Data[1], "NOTFOUND");
  EXPECT_EQ(params.Data[3], "KDRPRINT");
  EXPECT_EQ(params.lbDateFMT, 0);
  EXPECT_EQ(params.Data1[1], std::string(32, ' '));
  EXPECT_EQ(params.returnCaption, "RESTORE");  // the first line differs from the run's
}

TEST_F(ConfigParametersTest, SaveRefusesTheInvalidDateFormat) {
  params.lbDateFMTClick(3);
  EXPECT_EQ(params.returnCaption, "RESTORE");
  // The key for the refusal message is queued first, because the click asks for it before it
  // returns.
  user.AnswerKey(kKeyEnter);
  params.cmdSAVEClick();
  EXPECT_EQ(user.MessageIds().back(), "CUSTM003");
  EXPECT_FALSE(std::filesystem::exists(dir.File("KDRCONFG.CFG")));

  params.lbDateFMTClick(1);
  user.AnswerKey('Y');
  params.cmdSAVEClick();
  ASSERT_TRUE(std::filesystem::exists(dir.File("KDRCONFG.CFG")));
  // The date format is the twelfth character of the file, and list index 1 is stored there as the
  // digit "1".
  EXPECT_EQ(dir.Read("KDRCONFG.CFG").substr(11, 1), "1");
  EXPECT_EQ(params.returnCaption, "RETURN");
}

}  // namespace
}  // namespace zodada
