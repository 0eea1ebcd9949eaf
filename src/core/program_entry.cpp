/*
 * Switches the current program by way of its message group, the four characters from the fourth of
 * the id: "KDRRELR " gives "RELR". RunState changes only when the status is still set after
 * loading.
 */
#include "core/program_entry.h"

#include "common/channels.h"
#include "common/fixed_text.h"
#include "core/message_context.h"
#include "core/message_display.h"
#include "core/messages.h"
#include "core/run_state.h"
#include "core/shared_state.h"

namespace zodada {

void EnterProgram(const std::string& programId) {
  StatusFlag = kFalse;
  std::string id = FixedText(programId, 8);
  MsgContext.programId = id;
  std::string oldGroup = FixedText(Mid(RunState.currentProgramId, 4, 4), 4);
  std::string newGroup = FixedText(Mid(id, 4, 4), 4);
  int16_t index = FindMessageGroup(newGroup);
  if (index == 0) {
    ShowMessage("XXXXM025");
    CloseAllFiles();
    return;
  }
  LoadMessages(newGroup, index);
  bool loaded = StatusFlag == kTrue;
  // Releasing waits for a successful load, so a failed one drops nothing here; re-entering the
  // same group keeps it.
  if (oldGroup != "    " && loaded && oldGroup != newGroup && MessagesResident != kTrue)
    ReleaseMessages(oldGroup);
  if (StatusFlag != kFalse) {
    RunState.previousProgramId = RunState.currentProgramId;
    RunState.currentProgramId = id;
    RunState.programGroupIndex = index;
  }
  CloseAllFiles();
}

}  // namespace zodada
