// The six softkeys under the LCD: which item a softkey gives in the menu
// shown and the shift state, and the press, release and click entry points
// that the window's softkey buttons, the PC keys F1 to F6, PUTK and scripts
// use. The softkey string is "1" to "6".
#pragma once

#include "keyboard.h"

#include <cstdint>

// The item of a softkey: positive an item, negative a menu to open,
// ITM_NOP nothing (in assign mode also the assignment codes).
int16_t determineFunctionKeyItem_Pelmo(const char *softkeyString, bool shiftF, bool shiftG);

// A softkey went down (event may be NULL for a normal button-1 press) and up.
void btnFnPressed(void *notUsed, const keyPressEvent_t *event, const char *softkeyString);
void btnFnReleased(void *notUsed, const void *event, const char *softkeyString);
// The softkey acts at once, without timing (PUTK, scripts, shortcuts).
void btnFnClicked(void *notUsed, const char *softkeyString);
// Press and release with made-up events (the PC keys F1 to F6).
void btnFnClickedP(void *notUsed, const char *softkeyString);
void btnFnClickedR(void *notUsed, const char *softkeyString);
