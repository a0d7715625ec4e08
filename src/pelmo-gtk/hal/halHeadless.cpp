// The platform layer of runs without a window: the developers' tools and
// the benchmarks (the clocks: halClock.cpp). There is no picture, no event,
// no key face, no window to post keys to and no file dialog. The calls of
// pending events are counted (halHeadless.h).
#include "pelmo-gtk/hal/halHeadless.h"

#include "pelmo-gtk/hal/hal.h"

#include <chrono>
#include <cstdio>
#include <thread>

static uint32_t pendingEventCalls = 0;

void halProcessPendingEvents(void) {
  pendingEventCalls++;
}

uint32_t halHeadlessPendingEventCalls(void) {
  return pendingEventCalls;
}

bool halKeysCanArrive(void) {
  return false;
}

void halWaitForEvents(uint64_t untilMicroseconds) {
  const uint64_t now = halUptimeMicroseconds();
  if(now < untilMicroseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(untilMicroseconds - now));
  }
}

void halTransferLcdRow(uint32_t y, const uint8_t *pixels) {
  (void)y;
  (void)pixels;
}

void halShowNormalKeyCaptions(void) {
}

void halShowAlphaKeyCaptions(void) {
}

void halShowArgumentKeyCaptions(void) {
}

bool halInjectPcKey(uint32_t keyval) {
  (void)keyval;
  return false;
}

int halChooseFile(const char *title, const char *folder, const char *pattern, bool save, char *path, size_t size) {
  (void)folder;
  (void)pattern;
  (void)save;
  (void)path;
  (void)size;
  fprintf(stderr, HAL_NO_FILE_DIALOG_LINE, title);
  return HAL_FILE_CANCELLED;
}
