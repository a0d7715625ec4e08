// The key timers: eleven one-shot slots that every timed key behaviour uses
// (long presses, double and triple presses, the expiry of a pending shift,
// the softkey hold, the catalog letter jump, the stopwatch tick), the uptime
// clock, and the timing of the last operation.
//
// Rules of this file:
//  1. All times come from the platform's monotonic clock (halUptimeMicroseconds),
//     so tests drive every timer by advancing the stub clock; nothing sleeps.
//  2. A slot fires at most once per start: its state becomes TMR_COMPLETED
//     before its callback runs, and the callback may start it again.
//  3. Slot numbers above TMR_NUMBER - 1 are ignored by every function.
#pragma once

#include <cstdint>
#include "core/operationTimer.h"

#define TMR_NUMBER      11

// Slots
#define TO_FG_LONG       0   // long press of a shift key
#define TO_CL_LONG       1   // long press of an ordinary key
#define TO_FG_TIMR       2   // expiry of a pending shift (4 s)
#define TO_FN_LONG       3   // softkey hold
#define TO_FN_EXEC       4   // softkey execution waiting for a double tap
#define TO_3S_CTFF       5   // triple-press window of the f/g key
#define TO_CL_DROP       6   // BACKSPACE double-press window
#define TO_AUTO_REPEAT   7   // never started
#define TO_TIMER_APP     8   // stopwatch tick
#define TO_ASM_ACTIVE    9   // catalog letter jump
#define TO_KB_ACTV      10   // progress updates of long computations

#define TO_KB_ACTV_MEDIUM 6000

// States
#define TMR_UNUSED       0
#define TMR_STOPPED      1
#define TMR_RUNNING      2
#define TMR_COMPLETED    3

// Durations in milliseconds
#define Zorb_TO_FG_LONG      580   // steps of the held f/g key
#define Zorb_TO_FG_LONG_FG   870   // long press of a separate f or g key
#define Zorb_SHIFT_TIMER    4000   // pending-shift expiry
#define Zorb_TO_3S_CTFF      600   // triple-press window
#define Zorb_TO_CL_LONG      800   // long-press step of an ordinary key
#define Zorb_CLRDROP_TIMER   500   // BACKSPACE double press

typedef struct {
  void   (*func)(uint16_t);
  uint16_t param;
  int64_t  timer_will_expire;   // monotonic clock in microseconds at which the slot is due
  uint8_t  state;               // TMR_...
} kb_timer_t;

extern kb_timer_t timer[TMR_NUMBER];
extern int64_t    timerLastCalled;   // monotonic time of the previous poll, 0 after a reset


// Every slot TMR_UNUSED with callback fnTimerDummy1 and param 0; timerLastCalled 0.
void     fnTimerReset(void);
// Callback and param of slot nr; state TMR_STOPPED.
void     fnTimerConfig(uint8_t nr, void (*func)(uint16_t), uint16_t param);
// Starts slot nr for ms milliseconds from now with param.
void     fnTimerStart(uint8_t nr, uint16_t param, uint32_t ms);
// The hook after a change of the slots (nothing to do in the simulator).
inline void fnRebuildTimerRefresh(void) {
}
// A slot that is not TMR_UNUSED becomes TMR_STOPPED. Inline, as every item
// stops the key slots.
inline void fnTimerStop(uint8_t nr) {
  if(nr < TMR_NUMBER && timer[nr].state != TMR_UNUSED) {
    timer[nr].state = TMR_STOPPED;
  }
  fnRebuildTimerRefresh();
}
// A running slot fires now.
void     fnTimerExec(uint8_t nr);
// The state of slot nr (TMR_UNUSED for nr out of range).
inline uint8_t fnTimerGetStatus(uint8_t nr) {
  return nr < TMR_NUMBER ? timer[nr].state : TMR_UNUSED;
}
// The poll, called by the shell every 5 ms: fires the slots that are due, in
// slot order (all running ones when the clock went back). Answers true (keep
// polling). data is not read.
bool     refreshTimer(void *data);
void     fnTimerDummy1(uint16_t param);
// Dispatches the timer callbacks of the key handling by type (0 shift long
// press, 1 key long press, 2 shift expiry, 3 softkey hold, 9 catalog letters).
void     refreshFn(uint16_t type);
// The triple-press window ended.
void     shiftCutoff(uint16_t unusedButMandatoryParameter);
// Configures the slots of the interactive calculator (after fnTimerReset).
void     keyTimersConfigure(void);
// Softkey-hold callback, set by the softkey code when it exists.
extern void (*softkeyHoldHandler)(void);

// Monotonic clock in milliseconds, truncated to 32 bits.
uint32_t getUptimeMs(void);

// TICKS: the uptime in tenths of a second into X, as a long integer.
void     fnTicks(uint16_t unusedButMandatoryParameter);
// LASTT: the length of the last operation in tenths of a second into X.
void     fnLastT(uint16_t unusedButMandatoryParameter);
// Diagnostic items of the device build: nothing to do in the simulator.
void     fnSetInlineTest(uint16_t unusedButMandatoryParameter);
void     fnGetInlineTestBsToX(uint16_t unusedButMandatoryParameter);
void     fnSetInlineTestXToBs(uint16_t unusedButMandatoryParameter);
void     fnSysFreeMem(uint16_t unusedButMandatoryParameter);

// Trace hooks of the key paths: they write nothing.
void     zorb_show_calc_state(const char *text);
void     zorb_show_comment(const char *text);
