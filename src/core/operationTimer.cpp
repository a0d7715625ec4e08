#include "core/operationTimer.h"

#include "pelmo-gtk/hal/hal.h"

// 0 at start, as RESET sets them.
uint32_t timeLastOp0;
uint32_t timeLastOp1;
uint32_t timeLastOp;

// 30 days in tenths of a second: a longer lap is taken as a clock jump.
#define LAST_OP_TIME_LIMIT 25920000u

static uint32_t uptimeTenths(void) {
  return (uint32_t)(halUptimeMicroseconds() / 1000u) / 100u;
}

void LastOpTimerReStart(int16_t item) {
  (void)item;
  timeLastOp0 = uptimeTenths();
}

void LastOpTimerLap(int16_t item) {
  (void)item;
  timeLastOp1 = uptimeTenths();
  timeLastOp  = timeLastOp1 - timeLastOp0;
  if(timeLastOp > LAST_OP_TIME_LIMIT) {
    timeLastOp = 0;
  }
}
