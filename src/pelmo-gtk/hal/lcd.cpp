#include "pelmo-gtk/hal/lcd.h"

#include "pelmo-gtk/hal/hal.h"

#include <cstdio>
#include <cstring>

uint8_t lcd_buffer[SCREEN_HEIGHT * LCD_LINE_BYTES];
bool    ui_is_active = false;

// Whether some row was drawn into since the last refresh: every item ends
// with a refresh, and most draw nothing, so the refresh need not look at
// each row's mark to find that out.
static bool someRowChanged = false;

uint32_t lcdFlushCount       = 0;
uint32_t lcdTransferredRowCount = 0;

void bitblt24(uint32_t x, uint32_t dx, uint32_t y, uint32_t val, int blt_op, int fill) {
  if(dx == 0 || dx > 24) {
    return;
  }
  if(x >= SCREEN_WIDTH || x + dx > SCREEN_WIDTH) {
    printf("In function bitblt24: xmin=%u xmax=%u, y=%u dx=%u val=0x%x blt_op=%d fill=%d\n", x, x + dx - 1, y, dx, val, blt_op, fill);
    return;
  }
  if(y >= SCREEN_HEIGHT || blt_op < BLT_OR || blt_op > BLT_XOR) {
    return;
  }
  uint32_t bits = (fill && blt_op != BLT_XOR) ? 0xFFFFFFu : val;
  bits &= (1u << dx) - 1u;
  const uint32_t s = SCREEN_WIDTH - (x + dx);
  const uint32_t k = s % 8;
  uint8_t *row = lcd_buffer + LCD_LINE_BYTES * y;
  uint8_t *first = row + 2 + s / 8;
  uint64_t shifted = (uint64_t)bits << k;
  const uint32_t n = (k + dx + 7) / 8;
  for(uint32_t i = 0; i < n; i++, shifted >>= 8) {
    const uint8_t b = (uint8_t)shifted;
    switch(blt_op) {
      case BLT_OR:   first[i] |= b;           break;
      case BLT_ANDN: first[i] &= (uint8_t)~b; break;
      default:       first[i] ^= b;           break;
    }
  }
  row[0] = 1;
  someRowChanged = true;
}

// One pixel: bit 399 - x of row y. Outside the screen the general routine
// reports or ignores it as it does any run.
static inline bool pixelOnScreen(uint32_t x, uint32_t y) {
  return x < SCREEN_WIDTH && y < SCREEN_HEIGHT;
}

static inline uint8_t *pixelByte(uint32_t x, uint32_t y, uint8_t *mask) {
  const uint32_t bit = SCREEN_WIDTH - 1 - x;
  uint8_t *row = lcd_buffer + LCD_LINE_BYTES * y;
  row[0] = 1;
  someRowChanged = true;
  *mask = (uint8_t)(1u << (bit % 8));
  return row + 2 + bit / 8;
}

void lcdMarkRowDrawn(uint32_t y) {
  if(y < SCREEN_HEIGHT) {
    lcd_buffer[LCD_LINE_BYTES * y] = 1;
    someRowChanged = true;
  }
}

void setBlackPixel(uint32_t x, uint32_t y) {
  if(!pixelOnScreen(x, y)) {
    bitblt24(x, 1, y, 1, BLT_OR, 0);
    return;
  }
  uint8_t mask;
  *pixelByte(x, y, &mask) |= mask;
}

void setWhitePixel(uint32_t x, uint32_t y) {
  if(!pixelOnScreen(x, y)) {
    bitblt24(x, 1, y, 1, BLT_ANDN, 0);
    return;
  }
  uint8_t mask;
  *pixelByte(x, y, &mask) &= (uint8_t)~mask;
}

void flipPixel(uint32_t x, uint32_t y) {
  if(!pixelOnScreen(x, y)) {
    bitblt24(x, 1, y, 1, BLT_XOR, 0);
    return;
  }
  uint8_t mask;
  *pixelByte(x, y, &mask) ^= mask;
}

// Sets (dark) or clears the pixels x .. x + dx - 1 of one row that the byte
// pattern selects (0xFF: all): bits 400 - x - dx .. 399 - x of the row's
// number, whole bytes at once. The row is marked only when a pixel is hit.
static inline uint8_t bitsFromTo(uint32_t from, uint32_t to) {
  return (uint8_t)((0xFFu << from) & (0xFFu >> (7 - to)));
}

static void fillRowRun(uint8_t *row, uint32_t x, uint32_t dx, bool dark, uint8_t pattern) {
  const uint32_t low  = SCREEN_WIDTH - (x + dx);
  const uint32_t high = SCREEN_WIDTH - 1 - x;
  uint8_t *bytes = row + 2;
  const uint32_t firstByte = low / 8, lastByte = high / 8;
  uint8_t hit;
  if(firstByte == lastByte) {
    const uint8_t mask = (uint8_t)(bitsFromTo(low % 8, high % 8) & pattern);
    bytes[firstByte] = dark ? (uint8_t)(bytes[firstByte] | mask) : (uint8_t)(bytes[firstByte] & ~mask);
    hit = mask;
  }
  else {
    const uint8_t first = (uint8_t)(bitsFromTo(low % 8, 7) & pattern);
    const uint8_t last  = (uint8_t)(bitsFromTo(0, high % 8) & pattern);
    if(dark) {
      bytes[firstByte] |= first;
      bytes[lastByte]  |= last;
    }
    else {
      bytes[firstByte] &= (uint8_t)~first;
      bytes[lastByte]  &= (uint8_t)~last;
    }
    const uint32_t inner = lastByte - firstByte - 1;
    uint8_t *middle = bytes + firstByte + 1;
    if(pattern == 0xFF) {
      memset(middle, dark ? 0xFF : 0x00, inner);
    }
    else {
      for(uint32_t i = 0; i < inner; i++) {
        middle[i] = dark ? (uint8_t)(middle[i] | pattern) : (uint8_t)(middle[i] & ~pattern);
      }
    }
    hit = (uint8_t)(first | last | (inner != 0 ? pattern : 0));
  }
  if(hit != 0) {
    row[0] = 1;
    someRowChanged = true;
  }
}

void lcd_fill_rect(uint32_t x, uint32_t y, uint32_t dx, uint32_t dy, int val) {
  if(x >= SCREEN_WIDTH || dx > SCREEN_WIDTH - x || y >= SCREEN_HEIGHT || dy > SCREEN_HEIGHT - y || dx == 0 || dy == 0) {
    return;
  }
  for(uint32_t row = y; row < y + dy; row++) {
    fillRowRun(lcd_buffer + LCD_LINE_BYTES * row, x, dx, val != 0, 0xFF);
  }
}

void lcdDarkenChecker(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  const int32_t x0 = x < 0 ? 0 : x, x1 = x + dx > SCREEN_WIDTH ? SCREEN_WIDTH : x + dx;
  const int32_t y0 = y < 0 ? 0 : y, y1 = y + dy > SCREEN_HEIGHT ? SCREEN_HEIGHT : y + dy;
  for(int32_t row = y0; row < y1 && x0 < x1; row++) {
    // Pixel x is bit 399 - x: an even column is an odd bit.
    const uint8_t pattern = (row % 2 == 0) ? 0xAA : 0x55;
    fillRowRun(lcd_buffer + LCD_LINE_BYTES * row, (uint32_t)x0, (uint32_t)(x1 - x0), true, pattern);
  }
}

int lcd_buffer_pixel_on(uint32_t x, uint32_t y) {
  if(x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) {
    return 0;
  }
  const uint32_t bit = SCREEN_WIDTH - 1 - x;
  return (lcd_buffer[LCD_LINE_BYTES * y + 2 + bit / 8] >> (bit % 8)) & 1;
}

void LCD_write_line(uint8_t *line_buf) {
  const uint8_t r = line_buf[1];
  if(r >= SCREEN_HEIGHT) {
    fprintf(stderr, "line_buf[1] = %u, it should be >= 0 and < %i!\n", r, SCREEN_HEIGHT);
    return;
  }
  halTransferLcdRow((uint32_t)(SCREEN_HEIGHT - 1 - r), line_buf + 2);
  line_buf[0] = 0;
}

void lcd_clear_buf(void) {
  for(uint32_t y = 0; y < SCREEN_HEIGHT; y++) {
    uint8_t *row = lcd_buffer + LCD_LINE_BYTES * y;
    memset(row + 2, 0xFF, LCD_LINE_BYTES - 2);
    row[1] = (uint8_t)(SCREEN_HEIGHT - 1 - y);
    row[0] = 1;
    LCD_write_line(row);
  }
}

// While held (a key, a script item or a program stop being handled), a
// flush leaves the rows dirty: the handler's end flushes them once.
static uint32_t flushHolds = 0;

static void transferDirtyRows(void) {
  if(!someRowChanged) {
    return;
  }
  someRowChanged = false;
  bool transferred = false;
  for(uint32_t y = 0; y < SCREEN_HEIGHT; y++) {
    uint8_t *row = lcd_buffer + LCD_LINE_BYTES * y;
    if(row[0]) {
      LCD_write_line(row);
      lcdTransferredRowCount++;
      transferred = true;
    }
  }
  if(transferred) {
    lcdFlushCount++;
  }
}

void lcd_refresh(void) {
  if(flushHolds == 0) {
    transferDirtyRows();
  }
}

void lcdFlushNow(void) {
  transferDirtyRows();
}

void lcdHoldFlushes(void) {
  flushHolds++;
}

void lcdReleaseFlushes(void) {
  if(flushHolds > 0 && --flushHolds == 0) {
    transferDirtyRows();
  }
}

bool lcdFlushesHeld(void) {
  return flushHolds != 0;
}

void lcd_refresh_lines(int ln, int cnt) {
  if(ln < 0 || cnt < 0 || ln + cnt > SCREEN_HEIGHT) {
    fprintf(stderr, "ln + cnt = %d + %d = %d, it should be >= 0 and < %i!\n", ln, cnt, ln + cnt, SCREEN_HEIGHT + 1);
    return;
  }
  for(int y = ln; y < ln + cnt; y++) {
    LCD_write_line(lcd_buffer + LCD_LINE_BYTES * y);
  }
}

void _lcdBandRefresh(uint32_t y, uint32_t dy) {
  (void)y;
  (void)dy;
  lcd_refresh();
}
