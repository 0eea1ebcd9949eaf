// The report engine's records are not in the program yet: the options that set them do
// nothing. The engine's unit removes this file when it defines these.
#include "reporting/report_engine_state.h"

namespace zodada {

void SetFirstOutputPage(int16_t) {}
void ClearNoteIndent() {}

}  // namespace zodada
