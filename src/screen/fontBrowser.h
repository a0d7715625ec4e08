// The font browser (FBR): every glyph of the three LCD fonts in rows of 16
// consecutive codes, 5 rows to a page of the numeric font, 8 of the
// standard and the tiny font, numeric pages first. It is the calculator
// mode CM_FONT_BROWSER: the screen refresh draws it, UP and DOWN page.
#pragma once

#include "core/fonts.h"

#include <cstdint>

extern uint16_t glyphRow[NUMBER_OF_GLYPH_ROWS];  // first code of each row: numeric, then standard, then tiny font
extern uint8_t  numLinesNumericFont, numLinesStandardFont, numLinesTinyFont;
extern uint8_t  numScreensNumericFont, numScreensStandardFont, numScreensTinyFont;
extern uint8_t  currentFntScr;                    // the page shown, 1 = first

// Builds the row table and the page counts from the fonts, page 1; run by
// every reset. The build refuses fonts of more rows than the table holds.
void initFontBrowser(void);

// The item FBR and the drawing entry: outside the mode it enters it (the
// next screen refresh draws); inside it draws page currentFntScr.
void fontBrowser(uint16_t unusedButMandatoryParameter);

// UP (up true: one page back, not below 1) and DOWN (one page on, not past
// the last).
void fontBrowserUpDown(bool up);
