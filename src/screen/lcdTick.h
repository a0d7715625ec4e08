// What the 100 ms LCD tick does besides the flush: the blink of the entry
// cursor. The same file provides the progress monitor of long computations
// (a counter on screen while FLAG_MONIT is set, and the EXIT poll), which
// the computations reach through core/progress.h.
#pragma once

#include "core/progress.h"
#include "core/fonts.h"

#include <cstdint>

// The entry cursor (drawn by the LCD tick every fourth tick, 400 ms, in
// cursorFont at xCursor, yCursor while cursorEnabled).
extern const font_t *cursorFont;
extern int8_t        cursorBlinkCounter;
void     lcdTickCursorBlink(void);
// The blink starts again with its count at 0, the next blink drawing.
void     lcdTickReset(void);

// The state of the progress monitor: the tick bits last seen by
// checkHalfSec and by progressHalfSecUpdate_Integer, and the time of the
// first status line (printStatus).
// Fills the progress poll of long computations (core/progress.h) with the
// screen's progress line and status line, the half-second breath of the
// window and the keyboard's EXIT test, and FACTORS' progress screen. Called
// once at start-up.
void installScreenProgressPoll(void);

// The pixel rows of FACTORS' progress screen: the number under test, the
// factor found last.
#define FACTORS_PROGRESS_TEST_ROW  66
#define FACTORS_PROGRESS_LAST_ROW 102

extern bool    halfSecTick2;
extern bool    halfSecTick3;
extern int32_t ttt;
