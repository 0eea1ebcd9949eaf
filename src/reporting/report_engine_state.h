// The two pieces of report-engine state that report options set outside the option block:
// the first page to be output ("BGPP") and the note indent ("CMIN"). The engine's records own
// them; these calls are the options' only way in.
#pragma once
#include <cstdint>

namespace zodada {

void SetFirstOutputPage(int16_t page);
void ClearNoteIndent();

}  // namespace zodada
