// Assign mode (ASSIGN): the user picks a source (an item, a menu, a user
// menu, a program label or a variable: by its key, its softkey or its typed
// name) and then a target (a key in one of its shift states, or a slot of
// MyMenu, MyAlpha or a user menu). itemToBeAssigned (keyboard/keyboard.h)
// holds the source in the codes of menus/userMenus.h; tamBuffer shows
// "ASSIGN source target" meanwhile. The keyboard hands the presses of the
// mode to the functions below; the keys themselves change in
// menus/keyAssignments.h, the menu slots in menus/userMenus.h.
#pragma once

#include <cstdint>

// Item function of ASSIGN. mode 0: the mode starts (the mode before it is
// kept in previousCalcMode), with no source yet. Any other mode: the end of
// typing a new menu's name (USER during the mode): the user menu named by
// aimBuffer is made and aimBuffer emptied.
void fnAssign(uint16_t mode);
// Rebuilds tamBuffer: "ASSIGN " + source + " " + target, where a name being
// typed shows between quotes with the cursor, an f or g pending shows beside
// the cursor, and "_" stands for what is not chosen yet. An empty tamBuffer
// marks a target key pressed, which the key's release assigns to.
void updateAssignTamBuffer(void);
// Start and end typing a name (the source's, or the target key's).
void assignEnterAlpha(void);
void assignLeaveAlpha(void);
// The typed name in aimBuffer as the source: ENTER, EXIT, USER, UP, DOWN,
// BKSPC; a user menu; a menu of the table by its catalog name; a program
// label; a function of the catalog. Matching nothing, the source is "NULL"
// (the assignment then empties its target); an empty name chooses nothing.
void assignGetName1(void);
// The typed name in aimBuffer as the target: one of the six key names of
// assignGetName1, assigned to the first key that carries its item. Anything
// else raises ERROR_CANNOT_ASSIGN_HERE ("is invalid name."). Either way the
// mode returns to previousCalcMode.
void assignGetName2(void);

// ---- The keys of the mode, as the keyboard hands them over --------------------
// Each is called only in assign mode (calcMode CM_ASSIGN) at the press of a
// key whose item is given; each answers whether the press is consumed.
bool assignModeEnter(void);
bool assignModeComplexKey(int16_t item);
// USER and the alpha key, before argument entry sees the item.
bool assignModeEarlyItem(int16_t item);
// Any other item: the source, or a key pressed as the target.
bool assignModeItem(int16_t item);
// After a character typed into a name of the assignment went to argument
// entry: a name that has grown to its length (argument entry then closed)
// is ended and resolved.
void assignModeAfterNameInput(void);
// BACKSPACE, UP, DOWN and EXIT of the mode (the item functions of those keys
// call them in assign mode).
void assignModeBackspace(void);
void assignModeUpDown(bool up);
void assignModeExit(void);
// The release of the key keyString (a two-digit key code): true when it was
// pressed as the target and has now been assigned to.
bool assignModeRelease(const char *keyString);
