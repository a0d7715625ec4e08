// The equation on the line above the softkeys: the current one under the
// equation menu, the solver's tool menus and its variables (while the solver
// works on the equation interactively), the one being edited, fitted
// so that its cursor shows, under the editor's menus.
#pragma once

#include <cstdint>

// Draws the equation that menu id (the menu shown, negative) shows above
// its softkeys; nothing for any other menu, nor with no equation stored.
// In the editor yCursor becomes the first glyph shown: the cursor xCursor
// is on the line, and as much of the text before it as fits.
void showEquationOfMenu(int16_t id);
