#include "support/reset_state.h"

#include "core/channels.h"
#include "core/message_context.h"
#include "core/run_state.h"
#include "core/shared_state.h"
#include "entry/main_state.h"

namespace zodada::testing {

void ResetAllState() {
  CloseAllFiles();
  FailNthWrite(0);
  ResetSharedState();
  ResetRunState();
  ResetMessageContext();
  ResetMainState();
}

}  // namespace zodada::testing
