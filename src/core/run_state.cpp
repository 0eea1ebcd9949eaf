/*
 * Holds the single shared run state record and restores its defaults.
 */
#include "core/run_state.h"

namespace zodada {

RunStateRecord RunState;

void ResetRunState() { RunState = RunStateRecord{}; }

}  // namespace zodada
