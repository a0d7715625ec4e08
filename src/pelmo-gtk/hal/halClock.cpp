// The clocks of the platform layer: the same for the window and for runs
// without one (the test stub has its own, injectable clock).
#include "pelmo-gtk/hal/hal.h"

#include <chrono>
#include <ctime>

// The uptime is read twice for every item the calculator runs (its
// operation timer counts tenths of a second) and by the key timers, none
// of which needs more than a millisecond: where the system has a coarse
// monotonic clock (a few milliseconds' resolution, read without asking the
// hardware) that one serves.
#if defined(CLOCK_MONOTONIC_COARSE)
static uint64_t monotonicMicroseconds(void) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return (uint64_t)now.tv_sec * 1000000u + (uint64_t)now.tv_nsec / 1000u;
}
#else
static uint64_t monotonicMicroseconds(void) {
  return (uint64_t)std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
#endif

static const uint64_t startTime = monotonicMicroseconds();

uint64_t halUptimeMicroseconds(void) {
  return monotonicMicroseconds() - startTime;
}

int64_t halRealTimeSeconds(void) {
  return (int64_t)time(nullptr);
}

int64_t halRealTimeMilliseconds(void) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return (int64_t)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

int32_t halLocalTimeOffsetSeconds(void) {
  const time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  return (int32_t)local.tm_gmtoff;
}
