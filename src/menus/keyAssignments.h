// What the user assigned to the keys: the items in the user layout kbd_usr
// (core/keySettings.h) and, beside them, the argument name of each key and
// shift state (the label of an XEQ, the variable of an RCL, the name of a
// user menu).
//
// Rules of this file:
// 1. The argument names lie packed in one run of calculator memory,
//    userKeyLabel: USER_KEY_ARGUMENTS NUL-terminated strings end to end (string
//    key x 6 + shift state), then one more NUL; userKeyLabelSize counts the
//    bytes. The empty table is 223 zero bytes.
// 2. A name is a bounded copy: at most 15 bytes, cut on a glyph boundary.
// 3. Every change either completes or leaves keys and names as they were
//    (ERROR_RAM_FULL when the calculator memory is short): the names are
//    allocated before any column of kbd_usr changes.
#pragma once

#include "core/keySettings.h"

#include <cstdint>

#define USER_KEY_ARGUMENTS      (KEYS_IN_LAYOUT * 6)      // 222 strings
#define USER_KEY_ARGUMENTS_SIZE (USER_KEY_ARGUMENTS + 1)  // the empty table

extern char    *userKeyLabel;       // the packed names, null before the first reset
extern uint16_t userKeyLabelSize;   // bytes of userKeyLabel

// The argument name of key key (0..36) in shift state state (0..5: none, f,
// g, then the same in alpha mode), as string number key x 6 + state. "" for
// none, for a position out of range and before the table exists. The text
// stays valid until the next change of the table.
const char *userKeyArgument(uint16_t position);

// Lays out the empty table (every name empty, 223 bytes) and gives back the
// table it replaces, if any. The reset clears userKeyLabel first, since its
// memory is laid out anew.
void initUserKeyArgument(void);
// Replaces string position (0..221) by name (cut to 15 bytes). False, with
// ERROR_RAM_FULL shown and the table unchanged, when memory is short; false
// for a position out of range.
bool setUserKeyArgument(uint16_t position, const char *name);
// Replaces the whole table by the packed bytes of size bytes (the form of
// rule 1, as userKeyLabel holds it). False and unchanged for bytes of another
// form or when memory is short.
bool replaceUserKeyArguments(const char *packed, uint16_t size);

// Whether userKeyLabel holds the table of rule 1 within userKeyLabelSize
// bytes (a null table is well formed: it is the empty one still to come).
bool userKeyArgumentsWellFormed(void);

// The kind of item for the columns an assignment changes: 0 nothing (the
// built-in item comes back), 1 the navigation keys (ENTER, UP, DOWN, EXIT,
// BACKSPACE), 2 the operators, digits and the period, 3 the letters that have
// a register twin in argument entry (A..E, H..L, O), 4 anything else.
uint8_t _typeOfFunction(int16_t item);
// The register letter of argument entry of a letter item (ITM_A gives
// ITM_REG_A), 0 when it has none.
int16_t assignTamLetter(int16_t item);

// Puts itemToBeAssigned (the assignment codes of menus/userMenus.h) on key
// key (0..36) in shift state state (0..5): the key's columns change by the
// kind of the item and the state, the argument name goes to string key x 6 +
// state. Nothing changes for a key or state out of range, nor (false, with
// ERROR_RAM_FULL) when the name finds no memory.
bool assignToKeyState(uint8_t key, uint8_t state);
// Assign mode's target key, given as its two-digit key code ("00".."36"):
// the state is 3 more when the mode before assign mode was alpha entry, plus
// 2 after g, else 1 after f. A code that names no key changes nothing.
void assignToKey(const char *keyCode);
// Assigns to the first key (rows unshifted, f, g; keys in order) whose item
// in the layout in use is keyFunc, and where the user layout holds no
// argument name; true when one was found.
bool _assignToKey(int16_t keyFunc);
