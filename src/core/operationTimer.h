// The timing of the last operation that the dispatcher ran (LASTT shows it):
// its start and its length, in tenths of a second of uptime.
#pragma once

#include <cstdint>

extern uint32_t timeLastOp0;   // start of the operation
extern uint32_t timeLastOp1;   // the last lap
extern uint32_t timeLastOp;    // length: lap minus start, 0 when beyond 30 days

// Starts the timing of item.
void LastOpTimerReStart(int16_t item);
// Takes a lap: timeLastOp becomes the time since the start.
void LastOpTimerLap(int16_t item);
