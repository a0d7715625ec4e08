// The platform layer: everything the portable core asks of the machine it
// runs on. Three implementations exist: the GTK window (fyrel), the headless
// script runner (ulmet) and the test stub (injectable clock and keys).
//
// Called by the core only, always on the one thread of the program; none of
// these functions re-enters the core.
#pragma once

#include <cstdint>

// Monotonic time since the program started, in microseconds. Never goes
// backwards; the test stub lets tests set and advance it.
uint64_t halUptimeMicroseconds(void);

// Seconds since 1970-01-01 00:00 UTC of the wall clock, and the local time
// zone's offset from UTC in seconds at that moment.
int64_t  halRealTimeSeconds(void);
int32_t  halLocalTimeOffsetSeconds(void);

// Whether a key press is waiting to be handled (long computations poll it
// to stop on EXIT).
bool     halKeyWaiting(void);

// Copies one frame-buffer row (50 bytes, least significant byte first, bit
// 399 - x is pixel x, a set bit dark) into the window's picture at row y
// (0..239) and asks for that band to be repainted.
void     halTransferLcdRow(uint32_t y, const uint8_t *pixels);

// Lets the shell's main loop handle its pending events. Does nothing where
// there is no window.
void     halProcessPendingEvents(void);
