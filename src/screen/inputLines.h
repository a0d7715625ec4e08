// The input lines drawn outside the register formatting: the number being
// typed on the X line, the preview of the held key's item name on the T
// line, the shift indicator and the argument prompt.
#pragma once

#include <cstdint>

// ---- The number-entry line ----------------------------------------------------
// Draws the entry text nim on the X line with the suffix lastBase (the
// pending base or the offered denominator; may be empty) whose widths in
// the numeric and the standard font are given. Places the text cursor.
void displayNim(const char *nim, const char *lastBase, int16_t wLastBaseNumeric, int16_t wLastBaseStandard);
// The X line during number entry: the suffix, then displayNim.
void refreshNimLine(void);
// Whether a display copy fits the X line with its suffix (one line in the
// numeric or the standard font, or two standard-font lines).
bool nimTextFitsLine(const char *nim);

// ---- The function-name preview of a held key ----------------------------------
// The name an item shows: with priority its catalog name unless that is
// empty, else its softmenu name unless that is empty (the sign is ignored).
const char *pickValidItemFromItems(int16_t item, bool priority);
// Shows the name of item (or arg, for XEQ, RCL and dynamic menu entries) on
// the T line and makes item the pending item of the held key for delayInMs.
void showFunctionName(int16_t item, int16_t delayInMs, const char *arg);
// Takes the preview away: the T line is redrawn, no item is pending.
void hideFunctionName(void);
// Leaves the SHOW view of a register: its menu goes, the normal mode and the
// automatic screen updates come back and the screen is redrawn.
void closeShowMenu(void);

// ---- The shift indicator and the argument prompt -------------------------------
// The shift indicator (f or g in a corner of the screen) and the argument
// prompt (tamBuffer) on the T line, or over the program listing in program
// entry. The screen refresh draws both through shiftAndArgumentLineDrawer.
void showShiftStateF(void);
void showShiftStateG(void);
void clearShiftState(void);
// Clears the prompt line (rows 24..55), sparing the shift cell while a shift is pending.
void clearTamBuffer(void);
void displayShiftAndTamBuffer(void);
