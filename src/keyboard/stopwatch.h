// The stopwatch (STOPW): the calculator mode CM_TIMER. It measures laps on
// the wall clock in milliseconds, keeps a total over laps, counts down from
// a recalled time and beeps when that is over, and hands times to numbered
// registers (as time values) and to the statistical sums (lap number and
// hours). It keeps running outside its mode; its one-line display in the T
// line is redrawn every 100 ms by the key-timer slot TO_TIMER_APP while it
// runs.
//
// Rules of this file:
//  1. Time of day is the wall clock modulo one day, in ms (currentTime).
//  2. Every reading of a running watch first runs antirewinder, which moves
//     the start forward by whole hours, and across midnight, so that the
//     difference now - timerStartTime is never taken over a day boundary.
#pragma once

#include <cstdint>

#define TIMER_STOPPED 0xFFFFFFFFu

extern uint32_t timerStartTime;          // ms since midnight at the start of the running part; TIMER_STOPPED
extern uint32_t timerValue;              // ms of the current lap before the running part
extern uint32_t timerTotalTime;          // ms of the laps taken; 0: no lap yet
extern uint32_t remainingMsecCountdown;  // countdown in ms; 0: none
extern uint8_t  timerCraAndDeciseconds;  // bit 7: tenths shown; bits 0..6: the register times go to

// The ms since midnight of the wall clock.
uint32_t currentTime(void);
// The correction of rule 2 for the time of day now.
void     antirewinder(uint32_t now);
// The current lap time in ms.
uint32_t getTimerValue(void);
// The stopwatch line as the display shows it (without the countdown line).
void     timerLineText(char *text, uint32_t lap);

void fnItemTimerApp(uint16_t unusedButMandatoryParameter);
void fnStartStopTimerApp(uint16_t unusedButMandatoryParameter);
void fnStopTimerApp(void);
void fnResetTimerApp(uint16_t unusedButMandatoryParameter);
void fnAddTimerApp(uint16_t unusedButMandatoryParameter);
void fnAddLapTimerApp(uint16_t unusedButMandatoryParameter);
void fnRegAddTimerApp(uint16_t unusedButMandatoryParameter);
void fnRegAddLapTimerApp(uint16_t unusedButMandatoryParameter);
void fnRecallTimerApp(uint16_t regist);
void fnSetCountDownTimerApp(uint16_t regist);
void fnDecisecondTimerApp(uint16_t unusedButMandatoryParameter);
void fnDigitKeyTimerApp(uint16_t digit);
void fnUpTimerApp(void);
void fnDownTimerApp(void);
void fnBackspaceTimerApp(void);
void fnLeaveTimerApp(void);

// A key item in CM_TIMER at its press: RCL recalls a time (argument entry of
// TIM.RCL), + and Σ+ hand the lap to the statistics, a digit types the
// register number, "." stores the lap, R/S starts or stops; others nothing.
void stopwatchKey(int16_t item);

// Draws the display (in CM_TIMER only): the line in the T line, the
// countdown in the Z line; a countdown that has passed beeps once.
void fnShowTimerApp(void);
// The tick of TO_TIMER_APP: restarts itself and redraws in CM_TIMER.
void execTimerApp(uint16_t unusedButMandatoryParameter);

// The state of a first start: stopped, no laps, no countdown, tenths on,
// register 0.
void resetStopwatch(void);
