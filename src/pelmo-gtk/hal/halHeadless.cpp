// The platform layer of runs without a window.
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

bool halKeyWaiting(void) {
  return false;
}

void halProcessPendingEvents(void) {
}

void halTransferLcdRow(uint32_t y, const uint8_t *pixels) {
  (void)y;
  (void)pixels;
}
