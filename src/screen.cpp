#include "screen.h"

#include "core/charString.h"
#include "keyboard.h"

#include <cstring>

uint8_t screenUpdatingMode   = SCRUPD_AUTO;
uint8_t temporaryInformation = TI_NO_INFO;
bool    cursorEnabled        = false;
int     refreshLcdCount      = 0;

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
