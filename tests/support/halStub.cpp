// The platform layer of the unit tests: the clocks and the processing of
// pending events are set by the tests; there is no key face and no window
// to post keys to.
#include "pelmo-gtk/hal/hal.h"
#include "support/halStub.h"

static uint64_t uptime = 1000;
static int64_t  realTime = 1767225600;  // 2026-01-01 00:00 UTC
static int32_t  localOffset = 0;
static uint32_t transferredRows = 0;
static void   (*pendingEventsHook)(void) = nullptr;
static uint8_t  picture[240][50];

void halStubSetUptime(uint64_t microseconds) {
  uptime = microseconds;
}

void halStubAdvance(uint64_t microseconds) {
  uptime += microseconds;
}

void halStubSetRealTime(int64_t secondsSince1970, int32_t localOffsetSeconds) {
  realTime = secondsSince1970;
  localOffset = localOffsetSeconds;
}

uint64_t halUptimeMicroseconds(void) {
  return uptime;
}

int64_t halRealTimeSeconds(void) {
  return realTime;
}

int32_t halLocalTimeOffsetSeconds(void) {
  return localOffset;
}

void halStubSetPendingEventsHook(void (*hook)(void)) {
  pendingEventsHook = hook;
}

void halProcessPendingEvents(void) {
  if(pendingEventsHook != nullptr) {
    pendingEventsHook();
  }
}

void halTransferLcdRow(uint32_t y, const uint8_t *pixels) {
  transferredRows++;
  for(int i = 0; i < 50; i++) {
    picture[y][i] = pixels[i];
  }
}

uint32_t halStubTransferredRows(void) {
  return transferredRows;
}

void halStubResetTransferredRows(void) {
  transferredRows = 0;
}

const uint8_t *halStubPictureRow(uint32_t y) {
  return picture[y];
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
