// Controls of the test platform layer (halStub.cpp), which implements
// pelmo-gtk/hal/hal.h for the unit tests.
#pragma once

#include <cstdint>

void halStubSetUptime(uint64_t microseconds);
void halStubAdvance(uint64_t microseconds);
void halStubSetRealTime(int64_t secondsSince1970, int32_t localOffsetSeconds);
// Called by every processing of pending events (long computations do it at
// every pass), standing for the window's key handling; null for none.
void halStubSetPendingEventsHook(void (*hook)(void));

// Rows handed to the platform since the last reset, and the picture they made.
uint32_t       halStubTransferredRows(void);
void           halStubResetTransferredRows(void);
const uint8_t *halStubPictureRow(uint32_t y);
