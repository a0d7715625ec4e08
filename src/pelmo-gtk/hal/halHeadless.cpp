// The platform layer of runs without a window (the clocks: halClock.cpp).
#include "pelmo-gtk/hal/hal.h"

bool halKeyWaiting(void) {
  return false;
}

void halProcessPendingEvents(void) {
}

void halTransferLcdRow(uint32_t y, const uint8_t *pixels) {
  (void)y;
  (void)pixels;
}
