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

void setBlackPixel(uint32_t x, uint32_t y) {
  bitblt24(x, 1, y, 1, BLT_OR, 0);
}

void setWhitePixel(uint32_t x, uint32_t y) {
  bitblt24(x, 1, y, 1, BLT_ANDN, 0);
}

void flipPixel(uint32_t x, uint32_t y) {
  bitblt24(x, 1, y, 1, BLT_XOR, 0);
}

void lcd_fill_rect(uint32_t x, uint32_t y, uint32_t dx, uint32_t dy, int val) {
  if(x + dx > SCREEN_WIDTH || y + dy > SCREEN_HEIGHT) {
    return;
  }
  for(uint32_t strip = x; strip < x + dx; strip += 24) {
    const uint32_t width = (x + dx - strip < 24) ? x + dx - strip : 24;
    for(uint32_t row = y; row < y + dy; row++) {
      bitblt24(strip, width, row, 0xFFFFFF, val == 0 ? BLT_ANDN : BLT_OR, 0);
    }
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
