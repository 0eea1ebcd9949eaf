/*
 * Follows the initialization file section by section: the tables first, then the number and names
 * of the message groups, then the messages themselves.
 */
#include "support/shipped_data.h"

#include <gtest/gtest.h>

#include "common/channels.h"
#include "common/fixed_text.h"
#include "common/text_input.h"
#include "core/config.h"
#include "core/init_file.h"
#include "core/messages.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "core/system_tables.h"

namespace zodada::testing {

void LoadShippedTablesAndMessages(const std::string& startDir) {
  // Must be set before the loads below, which take their files from this folder.
  StartDir = startDir;
  Config.tablePrefix = Config.messagePrefix = "KDR";
  RunState.tablePrefix = RunState.messagePrefix = "KDR";
  SeekInitSection("INIT");
  // A failed ASSERT leaves this function but not the calling test, which goes on with its next
  // line.
  ASSERT_EQ(StatusFlag, kTrue) << "no ZODADAIT.DAT in the current folder";
  LoadSystemTables();
  ASSERT_EQ(StatusFlag, kTrue) << TableLoadProblem;
  SeekInitSection("GROUPS");
  ASSERT_EQ(StatusFlag, kTrue);
  // The section starts with the number of groups, followed by one name a line, so the count has to
  // be read first.
  SizeMessageGroups(InputInteger(kInitChannel));
  for (int g = 1; g <= MsgGroupCount; ++g) MsgGroups[g].name = FixedText(Mid(InputText(kInitChannel), 1, 4), 4);
  CloseChannel(kInitChannel);
  LoadMessages("INITIAL");
  ASSERT_EQ(StatusFlag, kTrue);
}

}  // namespace zodada::testing
