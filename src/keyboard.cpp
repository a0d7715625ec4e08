/*
 * Holds the mode and entry state shared with the rest of the program, and enters or leaves alpha
 * entry by changing calcMode and FLAG_ALPHA together, so that code testing either one sees the
 * same mode.
 */
#include "keyboard.h"

#include "core/flags.h"
#include "pelmo-gtk/hal/hal.h"

uint8_t  calcMode            = CM_NORMAL;
uint8_t  previousCalcMode    = CM_NORMAL;
uint8_t  currentKeyCode      = 255;
char     aimBuffer[AIM_BUFFER_LENGTH];
uint8_t  nimNumberPart       = NP_EMPTY;
uint32_t lastIntegerBase     = 0;
uint8_t  alphaCase           = AC_UPPER;
uint8_t  scrLock             = 0;
uint8_t  nextChar            = 0;
uint64_t timeLastOp0         = 0;
int      keyTimersResetCount = 0;

static uint64_t timeLastOpLap = 0;

void resetKeytimers(void) {
  keyTimersResetCount++;
}

void LastOpTimerReStart(int16_t item) {
  (void)item;
  timeLastOp0 = halUptimeMicroseconds();
  // Zero means that no timer is running, so a clock reading of exactly 0 is stored as 1.
  if(timeLastOp0 == 0) {
    timeLastOp0 = 1;
  }
}

void LastOpTimerLap(int16_t item) {
  (void)item;
  timeLastOpLap = halUptimeMicroseconds();
}

void calcModeAim(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  calcMode = CM_AIM;
  _setSystemFlag(FLAG_ALPHA);
}

void calcModeNormal(void) {
  calcMode = CM_NORMAL;
  _clearSystemFlag(FLAG_ALPHA);
}

void showAlphaModeonGui(void) {
}

void fnChangeBaseZorb(uint16_t base) {
  (void)base;
}
