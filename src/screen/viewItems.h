// VIEW, AVIEW and PROMPT: a register shown on the T line without moving it
// to the stack, a text shown over the four lines, and the prompt that stops
// a running program; the HP-42 forms on the alpha register.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// The items. A register that does not exist raises the range error and
// leaves currentViewRegister and the temporary information as they were;
// the print after the view, and PROMPT's stop, follow all the same.
void fnView(uint16_t regist);
void fnAview(uint16_t regist);
void fnPrompt(uint16_t regist);
void fn42Aview(uint16_t unusedButMandatoryParameter);
void fn42Prompt(uint16_t unusedButMandatoryParameter);

// After AVIEW or PROMPT only: splits the text in tmpString at every STD_CR
// (whose bytes become a blank, ending its piece, and a terminator) into a
// packed list of count zero-terminated pieces in tmpString, empty ones
// added up to count (below 5). Any other last item: nothing.
void createSubstrings(int16_t count);

// The text of AVIEW or PROMPT on the lines, while TI_VIEW_REGISTER shows a
// string in viewRegister after one of them: for refreshRegist T, tmpString
// holds the T line's text (the first piece behind two blanks, none while
// SHOW is on screen); for X, Y and Z the prefix is the second, third or
// fourth piece (at most 199 bytes, whole glyphs) and prefixWidth its width
// plus 1. False, changing nothing, when it does not apply.
bool userTI(calcRegister_t viewRegister, calcRegister_t refreshRegist, char *prefix, int16_t *prefixWidth);
