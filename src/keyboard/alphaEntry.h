// Alpha entry: a text typed glyph by glyph into aimBuffer at a movable
// cursor, closed into a string in X; the letter-case and num-lock mappings
// of the alpha keys; the text-cursor items, CLA and CLN; the short-name
// editing of argument entry and assignment names.
//
// Rules of this file:
//  1. T_cursorPos is a byte offset into aimBuffer and always stands on a
//     glyph boundary within the text; every routine that moves it clamps it.
//  2. Nothing here refuses silently what does not fit in aimBuffer: the item
//     router checks the room first (entryRouting.h); the pixel limit of the
//     text is checked here.
#pragma once

#include <cstdint>

#define AIM_TEXT_WIDTH_LIMIT  1984   // pixels: a text this wide takes no further glyph

extern int16_t T_cursorPos;   // alpha-entry cursor, byte offset into aimBuffer
// The cursor of argument-entry and assignment names (alphaCursor, in glyphs)
// is argument entry's (ui/tam.h).

// ---- Items -----------------------------------------------------------------
void fnAim(uint16_t unusedButMandatoryParameter);
void fnCla(uint16_t unusedButMandatoryParameter);
void fnCln(uint16_t unusedButMandatoryParameter);
// command: ITM_T_LEFT_ARROW .. ITM_T_END (the item's own number), or ITM_UP1
// (to the start) and ITM_DOWN1 (to the end).
void fnT_ARROW(uint16_t command);
void fnAlphaCursorLeft(uint16_t unusedButMandatoryParameter);
void fnAlphaCursorRight(uint16_t unusedButMandatoryParameter);
void fnAlphaCursorHome(uint16_t unusedButMandatoryParameter);
void fnAlphaCursorEnd(uint16_t unusedButMandatoryParameter);

// Ends alpha entry: the text becomes a string in X; an empty text (or one
// for which there is no memory) gives back the stack as it was before.
void closeAim(void);

// ---- Characters ------------------------------------------------------------
// The subscript (subOrSup 1) or superscript (2) form of a character item, or
// the item itself; with 1 or 2 nextChar returns to NC_NORMAL.
uint16_t convertItemToSubOrSup(uint16_t item, uint8_t subOrSup);
// Inserts the text of item at glyph position *currentCursor of aimBuffer and
// moves the cursor (short names; no length check, the callers bound them).
void insertAlphaCharacter(uint16_t item, int16_t *currentCursor);
// Deletes the glyph before glyph position *currentCursor (> 0) and moves it back.
void deleteAlphaCharacter(int16_t *currentCursor);
// The alpha-entry insertion of the router: the item's softmenu label at
// T_cursorPos. Answers false when the text is already too wide (nothing done).
bool aimInsertItem(uint16_t item);
// BACKSPACE in alpha entry: the glyph before the cursor goes.
void aimBackspace(void);

// ---- Key mappings of alpha mode ----------------------------------------------
// The cased letter in *itemOut; true when item is a letter A-Z or a-z.
bool    caseReplacements(uint8_t id, bool lowerCaseSelected, int16_t item, int16_t *itemOut);
// A replacement of item in *item1 (0 when none): the g-shifted symbols and the
// num-lock digits. True when one was found.
bool    keyReplacements(int16_t item, int16_t *item1, bool NL, bool fshift, bool gshift);
// The item after keyReplacements, as a positive item number.
int16_t numlockReplacements(uint8_t id, int16_t item, bool NL, bool fshift, bool gshift);

// ---- The editor view ---------------------------------------------------------
// displayAIMbufferoffset moved so that the end of aimBuffer fits the lines.
void findOffset(void);
// displayAIMbufferoffset moved on by at most one glyph when the cursor would
// leave the shown lines.
void incOffset(void);
// The X line during alpha entry (the text with its cursor).
void refreshAimLine(void);
// The line (0 first) and column where the editor puts the cursor standing
// at byte pos of aimBuffer, laid out from the start of the text.
void aimCursorPlace(int16_t pos, int16_t *line, int16_t *column);

// ---- Indicators ----------------------------------------------------------------
// The alpha mark of the status bar (case, num-lock, sub/superscript).
void showHideAlphaMode(void);
// The window's key captions for the current mode.
void refreshModeGui(void);
