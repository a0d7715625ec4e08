// The one-line display of an equation (the list and the editor).
#pragma once

#include <cstdint>

// Lays out equation equationId (or EQUATION_AIM_BUFFER, solver/equation.h)
// on the display line from glyph startAt with the cursor after glyph
// cursorAt (EQUATION_NO_CURSOR for none); draws it unless dryRun. The
// laid-out line is left in tmpString.
void showEquation(uint16_t equationId, uint16_t startAt, uint16_t cursorAt, bool dryRun, bool *cursorShown, bool *rightEllipsis);
