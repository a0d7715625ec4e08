// Argument entry: the rules for each input, in the order they are checked,
// and the completion of the argument (running the item, or inserting its
// step in program entry).
#pragma once

#include <cstdint>

// One input to argument entry (a digit, a letter, a register key, ENTER,
// BACKSPACE, an operator, ...), then the prompt is rebuilt.
void    tamProcessInput(uint16_t item);

// The glyph before the cursor of the name being typed (aimBuffer,
// alphaCursor) goes, and the cursor steps back.
void tamDeleteGlyphBeforeCursor(void);
