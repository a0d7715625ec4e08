// What the headless platform layer (halHeadless.cpp) tells about itself,
// beyond the calls of hal.h it implements: for the benchmarks that link it.
// No call here runs code of the calculator.
#pragma once

#include <cstdint>

// The number of calls of halProcessPendingEvents since the program started
// (the layer runs no event in them; it only counts them), so that a caller
// can tell how often a key or a command would have let the window's events
// run inside it. Never reset; wraps after 2^32 calls.
uint32_t halHeadlessPendingEventCalls(void);
