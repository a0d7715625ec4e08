// The menu a program builds for itself: KEY n GTO/XEQ label gives softkey
// n (1-18), UP (19), DOWN (20) or EXIT (21) a target and, for softkeys, a
// caption; MENU shows the menu and runs the target of the key pressed in
// it; CLMENU empties it.
#pragma once

#include <cstdint>

#define PROGRAMMABLE_MENU_KEYS      21   // 18 softkeys, UP, DOWN, EXIT
#define PROGRAMMABLE_MENU_CAPTIONS  18
#define PROGRAMMABLE_MENU_XEQ       0x8000u

// A target is a local label number (itemParam, no name) or a global label
// kept by its name (labelName): label ids change whenever the label list is
// rebuilt, so a global target is looked up when its key is pressed.
// itemParam is INVALID_VARIABLE for a key without target; bit 15 marks XEQ
// (call as subroutine), else GTO.
typedef struct {
  char     itemName[PROGRAMMABLE_MENU_CAPTIONS][16];   // at most 7 glyphs
  uint16_t itemParam[PROGRAMMABLE_MENU_KEYS];
  char     labelName[PROGRAMMABLE_MENU_KEYS][16];     // empty for a local label
} programmableMenu_t;

extern programmableMenu_t programmableMenu;

// The 18 captions, NUL-separated, into the dynamic softmenu row of the
// programmable menu (called by initVariableSoftmenu).
void fillProgrammableSoftmenu(int16_t row);

// KEY n GTO/XEQ label, the step under currentStep: the label of the
// embedded GTO or XEQ is resolved and assigned to key keyNum (1-21).
void fnKeyGtoXeq(uint16_t keyNum);
// KEYG, KEYX (and their 42 forms) from the keyboard: the key number that
// argument entry collected (tam.key) gets the label, as GTO or XEQ target.
void fnKeyGto(uint16_t label);
void fnKeyXeq(uint16_t label);
// Opens the menu (dynamicMenuItem -1 or another menu shown), or acts on the
// key dynamicMenuItem of the menu shown (0-17 softkeys, 18 UP, 19 DOWN, 20
// EXIT): runs its target, closes the menu on EXIT without target.
void fnProgrammableMenu(uint16_t unusedButMandatoryParameter);
// Every caption empty, every key without target; RESET runs it too.
void fnClearMenu(uint16_t unusedButMandatoryParameter);
