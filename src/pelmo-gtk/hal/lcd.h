// The frame buffer: 240 rows of 52 bytes laid out as a memory LCD's lines
// (dirty flag, the LCD's own row number, 400 pixels with a set bit dark),
// its drawing primitive and the transfer of changed rows to the platform.
//
// Called by the screen code of the core only. Coordinates: x 0..399 from the
// left, y 0..239 from the top. Inside a row the 50 pixel bytes form a 400-bit
// number stored least significant byte first, bit 399 - x being pixel x.
#pragma once

#include <cstdint>

#define SCREEN_WIDTH      400
#define SCREEN_HEIGHT     240
#define LCD_LINE_BYTES    52
#define LCD_EMPTY_VALUE   255
#define LCD_SET_VALUE     0

#define BLT_OR     0
#define BLT_ANDN   1
#define BLT_XOR    2

extern uint8_t lcd_buffer[SCREEN_HEIGHT * LCD_LINE_BYTES];
// Flushes that transferred rows (lcd_refresh) and the rows they transferred,
// since the start: read by tests and benchmarks, never reset by the
// calculator.
extern uint32_t lcdFlushCount;
extern uint32_t lcdTransferredRowCount;
// Set by the shell while the user moves or resizes the window: the pending
// events are not run then (halProcessPendingEvents).
extern bool    ui_is_active;

// Combines the low dx (1..24) bits of val into row y from column x: bit 0 on
// pixel x + dx - 1. A run past column 399 is reported and not drawn; a row
// outside 0..239 is ignored.
void bitblt24(uint32_t x, uint32_t dx, uint32_t y, uint32_t val, int blt_op, int fill);
// Marks row y (0..239) as drawn into, for a drawer that wrote the row's
// pixel bytes itself.
void lcdMarkRowDrawn(uint32_t y);
void setBlackPixel(uint32_t x, uint32_t y);
void setWhitePixel(uint32_t x, uint32_t y);
void flipPixel(uint32_t x, uint32_t y);
// val 0 makes the rectangle light, any other value dark; a rectangle
// reaching beyond the screen draws nothing.
void lcd_fill_rect(uint32_t x, uint32_t y, uint32_t dx, uint32_t dy, int val);
// Darkens the pixels of the rectangle whose x + y is even (a grey
// checkerboard); the part outside the screen is left out.
void lcdDarkenChecker(int32_t x, int32_t y, int32_t dx, int32_t dy);
int  lcd_buffer_pixel_on(uint32_t x, uint32_t y);
// Makes every row dark, numbers the rows and transfers them all.
void lcd_clear_buf(void);
// Transfers one row and clears its dirty flag.
void LCD_write_line(uint8_t *line_buf);
// Transfers every dirty row to the platform (halTransferLcdRow) and returns:
// it never runs the shell's events. While flushes are held it transfers
// nothing and leaves the rows dirty.
void lcd_refresh(void);
// Transfers every dirty row even while flushes are held: the progress poll
// of a long computation, which shows what was drawn so far.
void lcdFlushNow(void);
// Holds and releases flushes; holds nest. Called by the interaction layer
// around each key, each item run from a script and each program stop: the
// release of the outermost hold transfers the dirty rows, once.
void lcdHoldFlushes(void);
void lcdReleaseFlushes(void);
bool lcdFlushesHeld(void);
// Transfers rows ln .. ln + cnt - 1 whether dirty or not; refuses a band
// reaching past the last row.
void lcd_refresh_lines(int ln, int cnt);
void _lcdBandRefresh(uint32_t y, uint32_t dy);
