// The GEDCOM import on a disk that fills up: real failed writes from a file size limit, not the
// write-failure seam. The import stops at the batch it could not write, and the family is as the
// last whole batch left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/fixed_text.h"
#include "core/family_file.h"
#include "core/family_setups.h"
#include "core/record_access.h"
#include "core/shared_state.h"
#include "reporting/report_output.h"
#include "reporting/runner_fixture.h"
#include "support/family_check.h"
#include "support/file_size_limit.h"
#include "utilities/gedcom_program.h"
#include "validation_fixture.h"

namespace zodada {
namespace {

namespace fs = std::filesystem;

class GedcomFullDiskTest : public testing::ValidationTest {};

// Each person has a note: the misc-info file, written first at a commit, takes the notes of a
// batch that the name file, 100 bytes a person, then has no room for.
TEST_F(GedcomFullDiskTest, AnImportStoppedByAFullDiskLeavesTheLastWholeBatch) {
  for (const char* name : {"FAMILY.NAM", "FAMILY.ADR", "FAMILY.MSC"}) fs::remove(dir.path() / name);
  OpenFamily();
  CloseFamilyFiles();
  std::ofstream ged(dir.path() / "FULL.GED", std::ios::binary);
  ged << "0 HEAD\n1 GEDC\n2 VERS 5.5\n";
  for (int n = 1; n <= 600; ++n)
    ged << "0 @I" << n << "@ INDI\n1 NAME Ann /Lee/\n1 SEX F\n1 NOTE A note of person " << n << "\n";
  ged << "0 TRLR\n";
  ged.close();
  TransferPath = dir.path().string() + "/";
  FileNames[11] = FixedText("FULL.GED", 12);
  ReportId = "GDIM";
  UtilityId = "GDCM";
  user.AnswerModal(ModalResult{-1, 0, std::string(1, '\0'), {}});  // the file chooser
  user.AnswerModal(ModalResult{-1, 27, "", {}});                    // the header shown
  user.Answer("GDCMM005", "1");
  user.Answer("GDCMM024", "Y");
  {
    // Room for 400 persons in the name file, and for the notes of every person in the other.
    testing::FileSizeLimit limit(401 * kPersonSize);
    GedcomExchangeMain("PROCESS");
  }
  ASSERT_EQ(user.Count("GDCMM038"), 1) << "the import was not stopped by the full disk";
  OpenFamilyFiles("READQ");
  const int32_t persons = PersonCount();
  EXPECT_EQ(testing::FamilyProblems(), std::vector<std::string>{});
  CloseFamilyFiles();
  EXPECT_GT(persons, 0);
  EXPECT_LT(persons, 400);
  EXPECT_EQ(persons % 256, 0) << "a batch written in part";
  const auto at = std::find(user.ids().begin(), user.ids().end(), "GDCMM038") - user.ids().begin();
  EXPECT_NE(user.texts()[static_cast<size_t>(at)].find(std::to_string(persons)), std::string::npos)
      << user.texts()[static_cast<size_t>(at)];
}

}  // namespace
}  // namespace zodada
