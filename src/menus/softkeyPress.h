// The six softkeys under the LCD: which item a softkey gives in the menu
// shown and the shift state, and the press, release and click entry points
// that the window's softkey buttons, the PC keys F1 to F6, PUTK and scripts
// use. The softkey string is "1" to "6"; a delayed execution of the f row
// uses "7" to "<" and of the g row "=" to "B" (the row survives the shift
// reset of the release).
#pragma once

#include "keyboard/keyboard.h"

#include <cstdint>

// Assignment codes that determineFunctionKeyItem_Pelmo answers in assign mode
#define ASSIGN_NAMED_VARIABLES   10000   // + (register - FIRST_NAMED_VARIABLE)
#define ASSIGN_LABELS            12000   // + (label - FIRST_LABEL)
#define ASSIGN_USER_MENU       (-10000)  // - the user menu's index

// Softkey code of softkey "1" (codes 38..43; 0 none)
#define SOFTKEY_CODE_FIRST          38

extern int16_t FN_key_pressed;      // code 38..43 of the softkey held, 0 none
extern bool    releaseOverride;     // the press acted already: the release skips the state machine

// The item of a softkey: positive an item, negative a menu to open,
// ITM_NOP nothing (in assign mode also the assignment codes). Sets
// dynamicMenuItem (-1 unless the menu shown is dynamic), and in some menus
// currentUserMenu and tam.value. A string character beyond '6' names a
// position in the f row ('7'..'<') or the g row ('='..'B'); shiftF and
// shiftG are then not read.
int16_t determineFunctionKeyItem_Pelmo(const char *softkeyString, bool shiftF, bool shiftG);

// A softkey went down (event may be NULL for a normal button-1 press) and up.
// Strings that are not one softkey character are ignored.
void btnFnPressed(void *notUsed, const keyPressEvent_t *event, const char *softkeyString);
void btnFnReleased(void *notUsed, const void *event, const char *softkeyString);
// The softkey acts at once, without timing (PUTK, scripts, shortcuts).
void btnFnClicked(void *notUsed, const char *softkeyString);
// Press and release with made-up events (the PC keys F1 to F6).
void btnFnClickedP(void *notUsed, const char *softkeyString);
void btnFnClickedR(void *notUsed, const char *softkeyString);

// Assign mode: puts itemToBeAssigned on a position of the menu shown;
// true when assign mode ended.
bool _assignToMenu(const char *softkeyString);
// Closes a catalog after a pick (nothing when none is open).
void _closeCatalog(void);
// Pops the menu shown when it is one of the catalog menus.
void closeAllCatalogMenus(void);

// The softkey index 0..17 of a softkey string (0..5 the bottom row, 6..11
// the f row, 12..17 the g row); -1 for anything else.
int16_t softkeyIndexOfString(const char *softkeyString);
