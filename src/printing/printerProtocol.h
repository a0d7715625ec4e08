// The printer's byte stream: the line geometry with its column count, the
// byte forms of characters, blank columns, graphics and line feeds, and the
// byte sink that hands every byte to a printer emulator listening on UDP
// port 5025 of the loopback address.
//
// Rules of this file:
//  1. A line is 166 dot columns; a character cell is 7 columns, 6 when it
//     starts at column 0 or 160, so a line holds 24 characters.
//  2. printerColumn follows every byte this file sends; a raw byte sent with
//     printIR alone (PRINT #) does not move it.
//  3. The sink never fails the calculator: a byte that cannot be sent is
//     lost, and each kind of failure is told once on standard output until
//     a byte goes through again.
// Called on the program's one thread only; nothing here is re-entrant.
#pragma once

#include "core/printerState.h"

#include <cstdint>

#define PRINTER_LINE_COLUMNS 166
#define PRINTER_PORT         5025

// The print head's dot column in the current line, 0..166.
extern uint16_t printerColumn;

// The Unicode code point that each printer byte prints, 0 where none.
extern const uint16_t hp82240CharMap[256];

// Sends one byte as one datagram to 127.0.0.1:PRINTER_PORT over one socket
// kept for the run. Failures: see rule 3.
void     sendByteIR(uint8_t byte);
// Sends the byte and restarts the BACKSPACE double-press timer with 500 ms
// while it runs, so that a long print does not end that window.
void     printIR(uint8_t byte);
// Column 0 and a line feed (two with print_blank_line); newLineMode is 0.
void     printAdvance(uint8_t newLineMode);
// Moves the head to column (0..166), a new line first when the column lies
// left of the head.
void     printTab(uint16_t column);
// ESC, n and the n bytes; nothing for n 0.
void     printGraphic(uint8_t n, const uint8_t *bytes);
// One 8-dot glyph of n columns with its gap columns (7 columns inside a
// line, 6 at either end).
void     printGraphic8(uint8_t n, const uint8_t *columns);
// One 24-dot block of n bytes (n / 3 columns).
void     printGraphic24(uint8_t n, const uint8_t *bytes);
// The glyph of the printer font (the checkerboard for a code it lacks).
void     printGlyph8(uint16_t charCode);
// The 24-dot glyph of the Martel font, or the 8-dot glyph when it has none.
void     printMartelGlyph(uint16_t charCode);
// The printer byte 128..254 of a two-byte glyph code, 0 when none.
uint8_t  charMap(uint16_t charCode);
// A line feed first when a cell of width columns does not fit the line.
void     wrap(uint8_t width);
// Prints text (calculator character set, NUL-ended), then a line feed
// with lineFeed. Characters are printed only in PMODE_DEFAULT.
void     printLine(const char *text, bool lineFeed);
// The text right-aligned on the line, then a line feed.
void     printJustified(const char *text);
// The text right-aligned at column 76, no line feed.
void     printJustifiedLeft(const char *text);
// Shows or hides the printer icon of the status bar.
void     setPrinterSBI(bool on);
// The platform's line delay: always 0; setting it has no effect.
uint16_t getLineDelay(void);
void     setLineDelay(uint16_t delay);

// Forgets the socket and the failures told (tests: a listener that came
// or went). The next byte opens a new socket.
void     resetByteSink(void);
