/*
 * Zeroes the life-line years together with the note and event state.
 */
#include "reports/report_state.h"

namespace zodada {

int16_t TimelineStart = 0, TimelineEnd = 0;

void ResetReportState() {
  PendingNote = PendingNote2 = PendingIndent = EventCursor = ContinueColumn = 0;
  TimelineStart = TimelineEnd = 0;
}

}  // namespace zodada
