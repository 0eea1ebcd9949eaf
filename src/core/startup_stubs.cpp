// Start-up steps whose units are not built yet: each succeeds and does nothing. A unit that is
// built removes its line here.
#include "core/calendar.h"
#include "core/shared_state.h"

namespace zodada {

void InitDateFormats(int16_t, int16_t) {}

}  // namespace zodada
