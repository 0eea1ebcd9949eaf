// Small message files for the message tests: written through the program's own writer into a
// temporary folder that becomes StartDir, with the groups named as section "GROUPS" names them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config.h"
#include "core/messages.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "support/reset_state.h"
#include "support/scripted_user.h"
#include "support/temp_dir.h"

namespace zodada::testing {

// Each entry is a four-character id, then W if the message waits, then the default answer, one
// more character, and the text from the eighth place on. "M001WY0Go on? (Y/N)" waits and defaults
// to Y; "M003W 0" has no text at all.
inline std::vector<MessageGroupSource> SampleGroups() {
  return {
      {"XXXX", 0, {"M000W 0Message [MVAR] is missing.", "M001WY0Go on? (Y/N)", "M002 -0Working ...",
                   "M003W 0", "M024W 0Group [MVAR] is unknown.",
                   "M030W 0Problem with [FILENAME]: [EMSG] ([NVAR1])",
                   "M078W 0Could not load [MVAR] ([NVAR1])."}},
      {"RELR", 0, {"M001W 0Relationship report one.", "M002W 0Relationship report two."}},
      {"LIST", 0, {"M001W 0List one."}},
  };
}

class MessageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllState();
    // The slash at the end matters where file names are appended directly to StartDir.
    StartDir = dir.path().string() + "/";
    ApplyConfigDefaults(Config);
    NameGroups({"XXXX", "RELR", "LIST", "GDCM"});
  }
  void TearDown() override { ResetAllState(); }

  void NameGroups(const std::vector<std::string>& names) {
    SizeMessageGroups(static_cast<int>(names.size()));
    // Groups are counted from 1, so names[0] goes to slot 1. SizeMessageGroups comes first because
    // it makes the slots written here.
    for (size_t g = 0; g < names.size(); ++g) MsgGroups[g + 1].name = names[g];
  }
  void WriteMessages(const std::vector<MessageGroupSource>& groups, const std::string& prefix = "KDR") {
    std::string problem;
    std::string bytes = MessageFileBytes(groups, problem);
    // Stops before the write, so no file is made from groups the writer has refused.
    ASSERT_EQ(problem, "");
    dir.Write(prefix + "MSGS.MDF", bytes);
  }
  std::string Text(const std::string& id) {
    int16_t slot = 0;
    FindMessage(id, slot);
    // The slot is used only when FindMessage has set FoundFlag; otherwise it may still be the 0
    // from above.
    return FoundFlag ? MsgTexts[slot] : "(not found)";
  }

  TempDir dir;
  ScriptedUser user;
};

}  // namespace zodada::testing
