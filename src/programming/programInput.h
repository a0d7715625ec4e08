// Items by which a running program talks to the user: INPUT asks for a
// value, PAUSE waits, PUTK presses a key, KEY? reads the key pressed while the program ran, KTYP classifies a
// key code and ENTRY? tells whether the user has begun typing.
#pragma once

#include <cstdint>

// The type KTYP gives a key code (0-9 the digit keys, 10 the radix mark,
// EXP and change-sign keys, 11 the two keys after them, 12 any other key, 13
// a softkey), or -1 for a code that names no key.
int8_t keyTypeOfCode(uint32_t keyCode);

void fnInput   (uint16_t regist);
// Open the variable menu of the program at the global label (its id).
void fnVarMnu  (uint16_t label);
void fn42VarMnu(uint16_t label);
// Waits tenths + 1 tenths of a second, 99 until a key; a key pressed
// meanwhile is kept for KEY? and its release ends the pause, R/S or EXIT
// stop the program. Also called by SHOW with 10.
void fnPause   (uint16_t tenths);
void fnKey     (uint16_t regist);
void fnKeyType (uint16_t regist);
void fnEntryQ  (uint16_t unusedButMandatoryParameter);
// Stops the program and presses the key of the code in regist (a softkey
// for 11-16): at once from the keyboard, from a program once the run loop
// has unwound (clickKeyPutByProgram).
void fnPutKey  (uint16_t regist);
// Presses the key PUTK left, if any; the outermost run loop calls it as it
// ends.
void clickKeyPutByProgram(void);
