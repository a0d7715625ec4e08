#include "screen.h"

#include "core/charString.h"
#include "keyboard.h"

#include <cstring>

uint8_t screenUpdatingMode   = SCRUPD_AUTO;
uint8_t temporaryInformation = TI_NO_INFO;
bool    cursorEnabled        = false;
int     refreshLcdCount      = 0;
uint8_t lcdPixels[SCREEN_HEIGHT][SCREEN_WIDTH / 8];

void refreshStatusBar(void) {
}

void showHideHourGlass(void) {
}

void force_refresh(int mode) {
  (void)mode;
}

void forceSBupdate(void) {
}

void updateMatrixHeightCache(void) {
}

void refreshLcd(void *unused) {
  (void)unused;
  refreshLcdCount++;
}

void hideCursor(void) {
}

void lcd_fill_rect(uint32_t x, uint32_t y, uint32_t dx, uint32_t dy, int value) {
  if(x + dx > SCREEN_WIDTH || y + dy > SCREEN_HEIGHT) {
    return;
  }
  for(uint32_t row = y; row < y + dy; row++) {
    for(uint32_t col = x; col < x + dx; col++) {
      if(value) {
        lcdPixels[row][col / 8] |= (uint8_t)(0x80 >> (col % 8));
      }
      else {
        lcdPixels[row][col / 8] &= (uint8_t)~(0x80 >> (col % 8));
      }
    }
  }
}

// Until the raster fonts exist every glyph measures the standard font's
// space: 8 columns.
int stringWidth(const char *str, int fontId, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  (void)fontId;
  (void)withLeadingEmptyRows;
  (void)withEndingEmptyRows;
  int width = 0;
  for(int length; (length = glyphLength(str)) != 0; str += length) {
    width += 8;
  }
  return width;
}

uint32_t showString(const char *str, int fontId, uint32_t x, uint32_t y, int videoMode, bool showLeadingCols, bool showEndingCols) {
  (void)y;
  (void)videoMode;
  return x + (uint32_t)stringWidth(str, fontId, showLeadingCols, showEndingCols);
}

void setLastintegerBasetoZero(void) {
  if(lastIntegerBase != 0) {
    lastIntegerBase = 0;
    screenUpdatingMode = SCRUPD_AUTO;
  }
}
