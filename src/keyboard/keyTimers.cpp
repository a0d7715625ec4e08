/*
 * Runs a table of one-shot timer slots against the uptime clock. Configuring a slot stores its
 * callback, starting it stores an absolute expiry in microseconds, and the periodic poll fires the
 * running slots whose expiry has passed. Several slots share refreshFn, which receives the slot
 * number as its param and hands control to the shift, long-press, softkey-hold or catalog code.
 * The reset has to precede the configuration, because it puts the dummy callback back into every
 * slot. Two items push a time onto the stack in tenths of a second.
 */
#include "keyboard/keyTimers.h"
#include "keyboard/keyHandling.h"

#include "core/defines.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/stack.h"
#include "keyboard/entryRouting.h"
#include "keyboard/keyboard.h"
#include "pelmo-gtk/hal/hal.h"
#include "menus/softkeyStateMachine.h"
#include "menus/softmenus.h"

#include <cstdio>

kb_timer_t timer[TMR_NUMBER];
int64_t    timerLastCalled = 0;
void     (*softkeyHoldHandler)(void) = nullptr;

// Operation times above 30 days (in tenths of a second) are taken as 0.

static inline bool validSlot(uint8_t nr) {
  return nr < TMR_NUMBER;
}

uint32_t getUptimeMs(void) {
  return (uint32_t)(halUptimeMicroseconds() / 1000u);
}

void fnTimerDummy1(uint16_t param) {
  printf("fnTimerDummy1 called  %u\n", param);
}

void fnTimerReset(void) {
  for(kb_timer_t &slot : timer) {
    slot.func              = fnTimerDummy1;
    slot.param             = 0;
    slot.timer_will_expire = 0;
    slot.state             = TMR_UNUSED;
  }
  timerLastCalled = 0;
  fnRebuildTimerRefresh();
}

void fnTimerConfig(uint8_t nr, void (*func)(uint16_t), uint16_t param) {
  if(!validSlot(nr)) {
    return;
  }
  timer[nr].func  = func;
  timer[nr].param = param;
  timer[nr].state = TMR_STOPPED;
  fnRebuildTimerRefresh();
}

void fnTimerStart(uint8_t nr, uint16_t param, uint32_t ms) {
  if(!validSlot(nr)) {
    return;
  }
  // The product wraps at 2^32: 4294967 ms still fits as 4294967000 µs, a longer time comes out
  // short. The widening to 64 bits happens after the multiplication, in the sum below.
  const uint32_t duration = ms * 1000u;   // in 32 bits, as the slot length is defined
  int64_t expiry = (int64_t)halUptimeMicroseconds() + (int64_t)duration;
  if(expiry < 0) {
    expiry = (int64_t)duration;
  }
  timer[nr].param             = param;
  timer[nr].timer_will_expire = expiry;
  timer[nr].state             = TMR_RUNNING;
  fnRebuildTimerRefresh();
}

static void fire(uint8_t nr) {
  // The state changes before the call, since Shft_handler and LongpressKey_handler return at once
  // unless they find TMR_COMPLETED, and both may start their slot again from inside the callback.
  timer[nr].state = TMR_COMPLETED;
  if(timer[nr].func != nullptr) {
    timer[nr].func(timer[nr].param);
  }
}

void fnTimerExec(uint8_t nr) {
  if(validSlot(nr) && timer[nr].state == TMR_RUNNING) {
    fire(nr);
  }
}

// The 5 ms tick, in a key scope of its own. While a computation lets the
// window breathe the timers wait: a timer's handler may run an item.
bool refreshTimer(void *data) {
  (void)data;
  if(keyEventsHeldBackNow()) {
    return true;
  }
  keyScopeBegin();
  const int64_t now = (int64_t)halUptimeMicroseconds();
  // Expiries were computed from the earlier, higher clock, so after a step back they could lie far
  // ahead; the running slots then fire at once instead of hanging.
  const bool wentBack = now < timerLastCalled;
  for(uint8_t nr = 0; nr < TMR_NUMBER; nr++) {
    if(timer[nr].state == TMR_RUNNING && (wentBack || timer[nr].timer_will_expire <= now)) {
      fire(nr);
    }
  }
  timerLastCalled = now;
  keyScopeEnd();
  return true;
}

void refreshFn(uint16_t type) {
  switch(type) {
    case 0: Shft_handler();                 break;
    case 1: LongpressKey_handler();         break;
    case 2: Shft_stop();                    break;
    case 3:
      // The handler stays null until the softkey code installs one, so a hold can expire with
      // nobody to tell.
      if(softkeyHoldHandler != nullptr) {
        softkeyHoldHandler();
      }
      break;
    case 9:
      if(catalog != CATALOG_NONE) {
        resetAlphaSelectionBuffer();
      }
      break;
    default: break;
  }
}

void shiftCutoff(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fnTimerStop(TO_3S_CTFF);
}

void keyTimersConfigure(void) {
  fnTimerConfig(TO_FG_LONG,    refreshFn,     TO_FG_LONG);
  fnTimerConfig(TO_CL_LONG,    refreshFn,     TO_CL_LONG);
  fnTimerConfig(TO_FG_TIMR,    refreshFn,     TO_FG_TIMR);
  fnTimerConfig(TO_FN_LONG,    refreshFn,     TO_FN_LONG);
  fnTimerConfig(TO_3S_CTFF,    shiftCutoff,   TO_3S_CTFF);
  fnTimerConfig(TO_CL_DROP,    fnTimerDummy1, TO_CL_DROP);
  fnTimerConfig(TO_ASM_ACTIVE, refreshFn,     TO_ASM_ACTIVE);
  resetSoftkeyState();   // TO_FN_EXEC and the softkey-hold handler
}

static void pushTenthsAsLongInteger(uint32_t tenths) {
  longInteger_t value;
  liftStack();
  longIntegerInit(value);
  uInt32ToLongInteger(tenths, value);
  convertLongIntegerToLongIntegerRegister(value, REGISTER_X);
  longIntegerFree(value);
}

void fnTicks(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // An uptime of 12345 ms gives 123; the division truncates. The 32-bit millisecond count starts
  // again from 0 after about 49.7 days, and so does the value pushed here.
  pushTenthsAsLongInteger(getUptimeMs() / 100u);
}

void fnLastT(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  pushTenthsAsLongInteger(timeLastOp);
}

// Diagnostic items of the device build: nothing to do in the simulator.
void fnSetInlineTest(uint16_t unusedButMandatoryParameter)      { (void)unusedButMandatoryParameter; }
void fnGetInlineTestBsToX(uint16_t unusedButMandatoryParameter) { (void)unusedButMandatoryParameter; }
void fnSetInlineTestXToBs(uint16_t unusedButMandatoryParameter) { (void)unusedButMandatoryParameter; }
void fnSysFreeMem(uint16_t unusedButMandatoryParameter)         { (void)unusedButMandatoryParameter; }

void zorb_show_calc_state(const char *text) {
  (void)text;
}

void zorb_show_comment(const char *text) {
  (void)text;
}
