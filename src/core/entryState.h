// The calculator mode and the state of what is being typed: the mode of
// the mode state machine, the number part of number entry with its pending
// base and default denominator, the alpha buffer with its case and sub- or
// superscript state, and the entry cursor.
// The keyboard changes them; every part of the calculator may read them.
#pragma once

#include <cstdint>

#include "core/modeCodes.h"

#define AIM_BUFFER_LENGTH  1024

extern uint8_t  calcMode;
extern uint8_t  previousCalcMode;
extern char     aimBuffer[AIM_BUFFER_LENGTH];
extern uint8_t  nimNumberPart;
extern uint32_t lastIntegerBase;       // base pending for number entry, 0 none
extern uint32_t lastDenominator;       // denominator of a fraction typed without one; 4 at start
extern uint8_t  alphaCase;
extern uint8_t  scrLock;
extern uint8_t  nextChar;

// True in number entry (CM_NIM) while the integer typed waits on its base:
// a base mark "#" typed last (NP_INT_BASE), or decimal digits with a base
// chosen for them (NP_INT_10 and lastIntegerBase not 0). Number entry
// itself answers ->I then, so the item leaves X alone. Reads only the state
// above; any layer may call it.
bool numberEntryAwaitsBase(void);

// Drops the pending base: when lastIntegerBase was set it becomes 0, the
// next refresh leaves the status bar's unchanged fields alone and the
// screen is drawn anew at once (the presentation's pendingBaseDropped);
// the softkeys are redrawn in any case.
void setLastintegerBasetoZero(void);

// The entry cursor is drawn at the end of the text being typed (the LCD
// tick blinks it) while this is set; whoever clears it hides the cursor
// first.
extern bool cursorEnabled;
// Where the entry cursor is: the screen keeps the pixel position of the
// cursor it blinks there, the equation editor its glyph index in aimBuffer
// (yCursor 0).
extern uint32_t xCursor;
extern uint32_t yCursor;

// The entry of a dynamic menu chosen (its softkey pressed), -1 none.
extern int16_t dynamicMenuItem;

// The confirmation mode: the item that asked runs again with CONFIRMED
// when the user confirms.
extern void  (*confirmedFunction)(uint16_t);
// Enters the confirmation mode; on confirmation `function` runs again with
// CONFIRMED. The entry cursor goes and the YES/NO menu opens (the
// presentation's confirmationAsked).
void setConfirmationMode(void (*function)(uint16_t));
