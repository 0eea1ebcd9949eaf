// Note, event and time-line state shared by the report bodies: the note chains waiting to be
// printed after the current entry, the event being printed, where continuation lines start,
// and the years of a life line.
#pragma once
#include <cstdint>

namespace zodada {

extern int16_t PendingNote, PendingNote2;  // note chains (stored record numbers), 0 none
extern int16_t PendingIndent;
extern int16_t EventCursor;                // the event being printed (stored record number)
extern int16_t ContinueColumn;             // where continuation lines start
extern int16_t TimelineStart, TimelineEnd; // the years of a life line

void ResetReportState();

}  // namespace zodada
