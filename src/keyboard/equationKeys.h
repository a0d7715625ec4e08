// The equation editor's keys (calculator mode CM_EIM): the key action at the
// press, ENTER and EXIT. BACKSPACE and the cursor items are the editor's own
// (solver/equation.h).
#pragma once

#include <cstdint>

// A key pressed in the editor: a character goes into the equation text at
// the cursor and the key is consumed; any other item (a menu, CLA, OFF) is
// left to run at the release. The softkeys are redrawn.
void equationEditorKeyAction(int16_t item);

// ENTER: the typed text is checked and stored as the current equation. With
// the editing menu on top the editor is left (an entry still without text
// goes); with another menu on top that menu closes and the editor stays. A
// refused text keeps the editor open with the text and the error.
void equationEditorKeyEnter(void);

// EXIT: a shown error is only cleared. With the editing menu on top the
// typed text is dropped and the editor left (an entry without text, or one
// whose stored text no longer passes the check, goes); with another menu on
// top that menu closes.
void equationEditorKeyExit(void);
