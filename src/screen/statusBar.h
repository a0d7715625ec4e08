// The status bar: rows 0..19 of the LCD, one fixed slot per indicator, each
// redrawn only when its source changed since it was last drawn (the change
// bits of the flags and settings, or the caches below).
//
// Rules of this file:
// 1. A slot function draws inside its own columns and rows 0..19 only: the
//    rows below the bar that the cells of a lowered text (the fraction
//    icon, the hourglass) would cover are kept as they were.
// 2. Every change bit a slot reads is consumed by reading it; the caches
//    hold what is on screen for the slots that have no change bit.
// 3. forceSBupdate forgets all of it, so the next refresh draws every slot.
// The alpha mark and the letter-jump mark are drawn by the keyboard code
// (showHideAlphaMode, light_ASB_icon, kill_ASB_icon), which the refresh calls.
#pragma once

#include "core/fonts.h"
#include "screen/screen.h"

#include <cstdint>

// Slot columns
#define X_TIME               45
#define X_REAL_COMPLEX      (X_TIME + 91)                 // 136
#define X_HOURGLASS_GRAPHS  (X_REAL_COMPLEX + 4)          // 140
#define X_COMPLEX_MODE      (X_REAL_COMPLEX + 10)         // 146
#define X_COMPLEX_MODE_ADJ  (-8)
#define X_ANGULAR_MODE      (X_COMPLEX_MODE + 14)         // 160
#define X_FRAC_MODE         (X_ANGULAR_MODE + 27)         // 187
#define X_BASE_MODE          X_FRAC_MODE
#define X_INT_MX_TVM_MODE   (X_FRAC_MODE + 77)            // 264
#define X_OVERFLOW_CARRY    (X_INT_MX_TVM_MODE + 30)      // 294
#define X_ALPHA_MODE        (X_OVERFLOW_CARRY + 10)       // 304
#define X_HOURGLASS         (X_ALPHA_MODE + 11)           // 315
#define X_SSIZE_BEGIN       (X_HOURGLASS + 14)            // 329
#define X_ASM               (X_SSIZE_BEGIN + 11)          // 340
#define X_STOPWATCH         (X_ASM + 4)                   // 344
#define X_SERIAL_IO         (X_STOPWATCH + 18)            // 362
#define X_PRINTER            X_SERIAL_IO
#define X_SHIFT_R           (X_SERIAL_IO - 1)             // 361
#define X_USER_MODE         (X_PRINTER + 14)              // 376
#define X_BATTERY           (X_USER_MODE + 13)            // 389
#define X_SHIFT_L            0

// What is on screen, for the slots without change bits
extern uint8_t  SBlastIntegerBaseShown;     // pending base last shown, 255 unknown
extern uint8_t  SBhourglassShown[2];        // first two bytes of the run-mark text
extern char     oldTime[8];                 // time text last shown
extern bool     reInstateIntegerModeDisplay;  // the matrix or TVM text covered the integer mode
extern bool     reInstateOCModeDisplay;       // ... and the overflow/carry mark

// Icon switches (the last three are kept in the saved state)
extern bool     watchIconEnabled;
extern bool     serialIOIconEnabled;
extern bool     printerIconEnabled;

// Draws text in font at (x, y) and clears the rest of the slot of width
// columns: after the text over max(text height, height) rows (from row 0
// for a raised text), and rows 0..y - 1 above a lowered one; the rows a
// raised text leaves below it are cleared as well. An empty text clears the
// slot over rows 0..19. Answers the x after the text. Uses and resets
// compressString and raiseString like showString.
uint32_t showStringAndClear(const char *text, const font_t *font, uint32_t x, int32_t y, uint32_t width, uint32_t height, videoMode_t videoMode,
                            bool showLeadingCols, bool showEndingCols);

// Redraws every indicator that changed. Called by the screen refresh, the
// item dispatch, the key handling and the shell's key events.
void refreshStatusBar(void);
// Makes the next refresh draw every indicator.
void forceSBupdate(void);
// Reads the time text into oldTime; false when it is what oldTime held.
bool timeChanged(void);
// The clock slot (also from the 100 ms tick); true when it drew.
bool showDateTime(void);
// The run mark: P while a program runs, the inverted ! while it waits, the
// hourglass while a long item runs; pushed to the window at once.
void showHideHourGlass(void);
void showFracMode(void);
void showBaseMode(void);
void showRealComplexResult(void);
void showComplexMode(void);
void showAngularMode(void);
bool showMatrixMode(void);
bool showTvmMode(void);
bool showIntegerMode(void);
bool showOverflowCarry(void);
void clearINT_MX_TVM_MODE(void);
void showStackSize(void);
void showHideWatch(void);
void showHideSerialIO(void);
void showHidePrinter(void);
void showHideUserMode(void);
void showHideStackLift(void);
