// The clocks of the platform layer: the same for the window and for runs
// without one (the test stub has its own, injectable clock).
#include "pelmo-gtk/hal/hal.h"

#include <chrono>
#include <ctime>

static const auto startTime = std::chrono::steady_clock::now();

uint64_t halUptimeMicroseconds(void) {
  return (uint64_t)std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - startTime).count();
}

int64_t halRealTimeSeconds(void) {
  return (int64_t)time(nullptr);
}

int32_t halLocalTimeOffsetSeconds(void) {
  const time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  return (int32_t)local.tm_gmtoff;
}
