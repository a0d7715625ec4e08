// Text steps of program entry: string literals and REM remarks typed in
// alpha entry straight into the step under the cursor.
//
// Rules of this file:
//  1. While FLAG_ALPHA is set in CM_PEM outside argument entry, the step
//     under the cursor is the text step being typed (opcode, 253, length,
//     text) and aimBuffer holds its text; every key that changes the text
//     rewrites the step at once.
//  2. Only a text step is ever deleted or rewritten here. A rewrite that
//     program memory cannot hold keeps the step and the text as they were.
#pragma once

#include <cstddef>
#include <cstdint>

// One key of alpha entry into a text step: ITM_AIM and ITM_REM start it (or
// go on with it), ITM_EDIT reopens the text step under the cursor, any other
// item is a key of the text (characters, BACKSPACE, ENTER, CLA, the case and
// num-lock items, the text-cursor items). tam.function names the item of a
// new step: ITM_LITERAL or ITM_REM.
void pemAlpha(int16_t item);
// Ends alpha entry of a text step; the cursor goes to the step after it.
void pemCloseAlphaInput(void);
// EDIT of a string literal or REM step under the cursor.
void pemAlphaEdit(uint16_t unusedButMandatoryParameter);
// Closes the alpha character menus opened for the text.
void _closeAlphaMenus(void);
// The text cursor glyph put into text, the decoded text of the step being
// typed (size bytes of room), T_cursorPos bytes into the typed text: behind
// the opening quote, and behind "REM " or the name of a 42-style alpha item.
// A text without room for it stays as it is.
void pemPutTextCursor(char *text, size_t size);
