// The router of character items: every digit, letter, symbol and register
// letter item runs addItemToBuffer, which hands the item to the entry that
// wants it by mode: alpha text, equation text, an argument-entry name or
// argument, the catalog letter jump, number entry or the matrix editor.
#pragma once

#include <cstdint>

#define ASM_BUFFER_LENGTH 5   // at most two glyphs and the terminator

extern char asmBuffer[ASM_BUFFER_LENGTH];   // letters typed to jump within a catalog

// Item function of the character items. Sets funcOK (false when no entry
// took the item).
void    addItemToBuffer(uint16_t item);
// Whether item com is in matrix-editor list fType: 0 the element entry's own
// keys, 1 items that end the element entry and run, 2 one-argument functions,
// any other value the unit conversions.
bool    isFunctionInMim(uint16_t com, uint8_t fType);
// Position in the top menu of the first entry whose name is not below the
// letters (the last entry when all are below).
int16_t findFirstItem(const char *twoLetters);
// Ends a catalog letter jump: letters forgotten, timer and mark removed.
void    resetAlphaSelectionBuffer(void);
// The letter-jump mark of the status bar and its letters.
void    light_ASB_icon(void);
void    kill_ASB_icon(void);
// The equation-editor text of item and the cursor advance in glyphs.
void    equationTemplate(uint16_t item, char *text, uint16_t size, int16_t *advance);
