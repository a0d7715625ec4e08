// Long computations (the solver, eigenvalues, long series) poll this while
// they run: a progress counter on screen about once a second while
// FLAG_MONIT is set, and the EXIT key, which stops them.
//
// Declared here so that the computations need no screen or keyboard
// header. The polling and the progress text are provided by the screen
// layer (screen/lcdTick.cpp), the EXIT test by the keyboard layer
// (keyboard/keyboard.cpp). Polling lets the shell handle its pending
// events (see halProcessPendingEvents): keys pressed meanwhile arrive then.
#pragma once

#include <cstdint>

// The code of the key being handled. A computation sets it to 255 before
// its first poll so that the key that started it does not stop it.
extern uint8_t  currentKeyCode;
// Solver-like computations running one inside the other (the solver, the
// eigenvalue iteration); 0 when none runs.
extern uint16_t currentSolverNestingDepth;
// While set the progress text is not drawn.
extern bool     blockMonitoring;

// True when the key being handled is EXIT of the active layout.
bool     exitKeyWaiting(void);

// Lets the shell handle its pending events; then true once per 1024 ms
// while FLAG_MONIT is set (time to show progress), false otherwise.
bool     checkHalfSec(void);
// Shows "txt loop" on the progress line of mode (0 at most once per 1024 ms,
// 1 and 2 at once), clearing the T and Z lines as asked, and flushes the
// LCD. False, drawing nothing, while FLAG_MONIT is clear.
bool     progressHalfSecUpdate_Integer(uint8_t mode, const char *txt, int32_t loop, bool clearZ, bool clearT, bool disp);
// One round of a loop: counts it in *loop, shows progress with str, and
// is true when EXIT is held (the loop must stop).
bool     monitorExit(int32_t *loop, const char *str);
// A status line of a long computation: on standard output with the time
// since the first one, and on the T line; forced 1 flushes the LCD at once.
void     printStatus(uint8_t row, const char *line1, uint8_t forced);
