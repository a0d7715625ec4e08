// SHOW: one register's value in full over the whole register area, paged
// with R/S and stepped through the registers with UP and DOWN.
//
// Rules of this file
//  1. SHOW only prepares text lines and a temporary-information code; the
//     screen refresh draws them (screen.cpp: showDisp, showDispSmall,
//     showBottomLine). A matrix is the exception: dispM draws it straight
//     onto the screen and TI_SHOWNOTHING keeps the refresh off it. Line k is the glyph string at tmpString + 120 k; no
//     line holds more than 119 bytes and its terminator, and nothing is
//     written at or past byte SHOW_TEXT_CAP of tmpString.
//  2. The display format, its digits and the system flags are put back
//     before fnPelmoShow returns, whatever the page set for the moment.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

#define SHOW_LINE_BYTES   120    // one SHOW line in tmpString
#define SHOW_LINES        22     // lines 0..21 are cleared by SHOW_reset
#define SHOW_TEXT_CAP     2553   // no SHOW line reaches this byte of tmpString
#define SHOW_NO_REGISTER  9999   // showRegis when no register is shown
#define SHOW_MATRIX_PREFIX_ROW 20  // SHOW of a matrix: the name's top row, and the rule across the screen

extern uint16_t showRegis;      // the register shown; SHOW_NO_REGISTER: none (the next SHOW starts at X)
extern int16_t  IntShowMode;    // a long text in 0 the numeric font, 1 the standard font in pages, 2 the tiny font
extern int16_t  startingLine;   // line of the current standard-font page: 0, 10 or 20
extern int16_t  source;         // byte of the long text where the next page begins

// The item SHOW. NOPARAM opens the SHOW menu on register X; ITM_RS pages a
// long integer (and the product-sum view); ITM_UP1 and ITM_DOWN1 step to
// the next and the previous register (0..99, X..W, the named variables);
// ITM_NOP only draws again.
void fnPelmoShow(uint16_t fnShow_param);

// Draws the real or complex matrix in regist in full over the register area
// (SHOW of a matrix): the elements below the top of the screen right of a
// name prefix, the message of a pending error on its line, and the prefix
// in the standard font at row 20. The caller has cleared the register lines
// and draws the rule. Any other register draws nothing.
void dispM(calcRegister_t regist, const char *prefix);

// Clears lines 0..21, sets TI_SHOW_REGISTER_SMALL and takes the name of
// showRegis as the prefix of the lines.
void SHOW_reset(void);

// The name of showRegis followed by ":" (no lead while SHOW is shown).
void viewRegName2(char *prefix, int16_t *prefixWidth);

// The label of a value copied out of SHOW with RCL: "SHOW RCL" and the name
// of the SHOW register. Drawing leaves TI_COPY_FROM_SHOW set: like every
// code it lasts until the next key.
void _fnShowRecallTI(char *prefix, int16_t *prefixWidth);

// Splits the long text text[from..length) into numberOfLines lines of
// tmpString (line 0 first) narrower than maxWidth pixels in the font of
// fontMode (0 numeric, 1 standard, 2 tiny), breaking before a digit-group
// separator where one lies near the end of a line. Returns the byte of the
// text after the last line; *textLeft tells whether text follows it.
int32_t prepLongintIntoLines(const char *text, int32_t length, int32_t from, uint8_t fontMode, int16_t maxWidth, int16_t numberOfLines, bool *textLeft);
