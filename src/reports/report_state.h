// Time-line state of the report bodies: the years of a life line. The note and event state they
// share (PendingNote, EventCursor, ContinueColumn ...) is the report framework's.
#pragma once
#include <cstdint>

#include "reporting/report_columns.h"

namespace zodada {

extern int16_t TimelineStart, TimelineEnd; // the years of a life line

void ResetReportState();

}  // namespace zodada
