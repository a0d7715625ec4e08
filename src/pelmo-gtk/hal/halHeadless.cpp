// The platform layer of runs without a window: the developers' tools and
// the benchmarks (the clocks: halClock.cpp). There is no picture, no event,
// no key face and no window to post keys to.
#include "pelmo-gtk/hal/hal.h"

void halProcessPendingEvents(void) {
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
