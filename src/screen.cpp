/*
 * Draws and measures text in the frame buffer, one glyph at a time. The string drawers decode a
 * string, hand each code to showGlyphCode and take back the x where the next glyph starts;
 * measuring in a string mode is the same walk with noShow set. Font choice, scaling, boldness and
 * compression travel in globals, so a caller sets them just before a string and they must be put
 * back after it. Plain-font widths are summed separately in _calculateStringWidth. On top of these
 * sit the SHOW lines, the rule beneath them and the wrapped editor text.
 */
#include "screen.h"

#include "config.h"
#include "core/charString.h"
#include "core/error.h"
#include "core/stack.h"
#include "display.h"
#include "keyboard.h"

#include <cstdio>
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

// Asks for a full redraw only when a base was in force; with the base already 0 the manual and
// skip bits of screenUpdatingMode survive.
void setLastintegerBasetoZero(void) {
  if(lastIntegerBase != 0) {
    lastIntegerBase = 0;
    screenUpdatingMode = SCRUPD_AUTO;
  }
}

// ---------------------------------------------------------------------------
// Drawing state
// ---------------------------------------------------------------------------
uint8_t noShow           = 0;
uint8_t boldString       = 0;
uint8_t compressString   = 0;
uint8_t raiseString      = 0;
uint8_t combinationFonts = 2;
uint8_t maxiC            = 0;
uint8_t miniC            = 0;
uint8_t displaymode      = 0;

// Gives null for an unknown id. The id forms of showString and stringWidth test for that before
// they draw or measure.
static const font_t *fontOfId(int fontId) {
  switch(fontId) {
    case FONT_NUMERIC:  return &numericFont;
    case FONT_STANDARD: return &standardFont;
    case FONT_TINY:     return &tinyFont;
    default:            return nullptr;
  }
}

static int32_t lineHeightOf(const font_t *font) {
  return font == &tinyFont ? 8 : 20;
}

// The glyph of a code in a font: the font's own, or the substitute box
// rebuilt for a code the standard or numeric font lacks. Null after the fault
// screen of an unexpected lookup result, reported for the function named.
static const glyph_t *lookUpGlyph(const font_t *font, uint16_t charCode, const char *function) {
  // The substitute box is a single shared glyph, rebuilt at each miss, so a returned pointer must
  // be used up before the next lookup.
  const int16_t index = findGlyph(font, charCode);
  if(index >= 0) {
    return &font->glyphs[index];
  }
  if(index == -1 || index == -2) {
    generateNotFoundGlyph(index, charCode);
    return &glyphNotFound;
  }
  char message[200];
  snprintf(message, sizeof(message), bugScreenUnexpectedFindGlyph, function, index);
  displayBugScreen(message);
  return nullptr;
}

// One pixel of a glyph; columns beyond the screen are skipped here, rows were
// clamped by the caller.
static void glyphPixel(uint32_t px, int32_t py, videoMode_t videoMode) {
  // px is unsigned, so a column left of the screen has wrapped to a huge number and fails the same
  // test as one beyond the right edge.
  if(px >= SCREEN_WIDTH || py < 0 || py >= SCREEN_HEIGHT) {
    return;
  }
  if(videoMode == vmNormal) {
    setBlackPixel(px, (uint32_t)py);
  }
  else {
    setWhitePixel(px, (uint32_t)py);
  }
}

// Takes 64 bits so that y plus a glyph offset cannot overflow before it is clamped. Rows off the
// screen land on row 0 or 239 rather than vanish.
static int32_t clampRow(int64_t row) {
  return row < 0 ? 0 : row > SCREEN_HEIGHT - 1 ? SCREEN_HEIGHT - 1 : (int32_t)row;
}

uint32_t showGlyphCode(uint16_t charCode, const font_t *font, uint32_t x, int32_t y, videoMode_t videoMode, bool showLeadingCols, bool showEndingCols, bool noPreClear) {
  // The filler returns before boldString is added, so it takes no width even in bold text.
  if(charCode == 1) {
    return x;
  }

  // Enlargement: the standard glyph of a code the numeric font lacks, or every
  // standard glyph in the enlarged standard mode
  bool enlarged = false;
  // This test runs on the code as given, before the classic replacement below. A code taken from
  // the standard font here therefore no longer meets font == &numericFont and is left unreplaced.
  if((combinationFonts == 2 || combinationFonts == 4) && maxiC == 1 && font == &numericFont && findGlyph(&numericFont, charCode) < 0) {
    font = &standardFont;
    enlarged = true;
  }
  else if(combinationFonts == 1 && maxiC == 1 && font == &standardFont) {
    enlarged = true;
  }

  const bool classic = checkHP;
  if(classic && font == &numericFont) {
    charCodeHPReplacement(&charCode);
  }

  const glyph_t *glyph = lookUpGlyph(font, charCode, "showGlyphCode");
  if(glyph == nullptr) {
    return 0;
  }

  const uint32_t lead = showLeadingCols ? glyph->colsBeforeGlyph : 0;
  const uint32_t end  = showEndingCols  ? glyph->colsAfterGlyph  : 0;
  const uint32_t fullCols = lead + glyph->colsGlyph + end;

  // Temporary information turns the classic enlargement off, so the same text changes width when
  // temporaryInformation changes; _calculateStringWidth applies the same condition.
  const bool     numDouble = font == &numericFont && classic && temporaryInformation == TI_NO_INFO;
  // Widths are kept in eighths to stay in integers: 16 columns at scale 15 give 16 * 15 >> 3 = 30
  // pixels, at scale 8 they stay 16.
  const uint32_t scale     = numDouble ? 15 : 8;  // in eighths
  const bool     vd        = numDouble || (enlarged && combinationFonts != 0);

  const int32_t fullRows = glyph->rowsAboveGlyph + glyph->rowsGlyph + glyph->rowsBelowGlyph;
  // Height of the cell on screen. A doubled glyph of 20 rows gives (20 - 4) * 2 = 32, one at half
  // size gives 10. A doubled glyph of fewer than 4 rows would go negative, hence the floor at 0.
  int32_t h = ((fullRows >> miniC) - (vd ? 4 : 0)) * (vd ? 2 : 1);
  if(h < 0) {
    h = 0;
  }

  if(!noShow && !noPreClear) {
    // A cell starting above the screen is cleared only over its visible part: y = -5 with h = 32
    // clears 27 rows from row 0.
    const int32_t clearHeight = h + (y < 0 ? y : 0);
    lcd_fill_rect(x, (uint32_t)(y > 0 ? y : 0), ((fullCols >> miniC) * scale) >> 3, (uint32_t)(clearHeight > 0 ? clearHeight : 0), videoMode == vmNormal ? 0 : LCD_EMPTY_VALUE);
  }

  const bool    half = displaymode == numHalf;
  int32_t rowsAbove = glyph->rowsAboveGlyph;
  if(half) {
    rowsAbove = rowsAbove * (classic ? 4 : 3) / 4;
  }
  // p is the screen row of the current glyph row. It starts below the blank rows above the glyph,
  // which count twice when rows are doubled.
  int64_t p = (int64_t)y + rowsAbove * (vd ? 2 : 1);
  // These two numbers choose the glyph rows that step back in numHalf mode. With 3 and 3 the test
  // below hits at r = 3, 7, 11 and so on, so an undoubled glyph puts four rows on three screen
  // rows. With 0 and 4 it hits at each row, taking back one of the rows that classic doubling
  // advances.
  const uint32_t c0 = (half && classic) ? 0 : 3;
  const uint32_t c1 = (half && classic) ? 4 : 3;

  const uint32_t bytesPerRow = ((uint32_t)glyph->colsGlyph + 7) / 8;
  const uint8_t *data = glyph->data;
  for(uint32_t r = 0; r < glyph->rowsGlyph; r++) {
    if(half && ((c0 + c1 * r) & 3) == 0) {
      p--;
    }
    if(!noShow) {
      // The offset is measured from the top of the cell, so miniC halves the distance within the
      // glyph and leaves y itself alone. Both it and the row after it, used for doubling, are
      // capped at h.
      const uint64_t rawOffset = (uint64_t)(uint32_t)(p - y) >> miniC;
      const uint64_t d  = rawOffset > (uint64_t)h ? (uint64_t)h : rawOffset;
      const uint64_t d2 = rawOffset >= (uint64_t)h ? (uint64_t)h : rawOffset + 1;
      const int32_t  py  = clampRow((int64_t)y + (int64_t)d);
      const int32_t  py2 = clampRow((int64_t)y + (int64_t)d2);
      for(uint32_t byteIndex = 0; byteIndex < bytesPerRow; byteIndex++) {
        uint8_t bits = data[r * bytesPerRow + byteIndex];
        if(miniC) {
          // Spreads each pixel one column to the left before the columns are halved, which
          // thickens strokes: with no leading columns, a pixel in column 4 also sets column 3 and
          // so reaches screen columns 2 and 1. The leftmost bit of a byte does not spill into the
          // byte before.
          bits = (uint8_t)(bits | (bits << 1));
        }
        for(uint32_t bit = 0; bit < 8; bit++) {
          const uint32_t c = 8 * byteIndex + bit;
          if(c >= glyph->colsGlyph || (bits & (0x80 >> bit)) == 0) {
            continue;
          }
          const uint32_t px = x + ((((lead + c) * scale) >> miniC) >> 3);
          // Guards column 0, where px - 1 would wrap around.
          const uint32_t left = px == 0 ? 0 : px - 1;
          glyphPixel(px, py, videoMode);
          if(boldString == 1) {
            glyphPixel(px + 1, py, videoMode);
          }
          // At 15/8 the glyph columns 0, 1, 2, 3 land on 0, 1, 3, 5. Setting the left neighbour
          // too closes the gaps.
          if(numDouble) {
            glyphPixel(left, py, videoMode);
          }
          if(vd) {
            glyphPixel(px, py2, videoMode);
            if(numDouble) {
              glyphPixel(left, py2, videoMode);
            }
          }
        }
      }
    }
    p++;
    // A doubled glyph moves two screen rows per glyph row except after these four, where the next
    // row overlaps the second copy of this one. A glyph of 16 rows thus advances 28 rows, not 32.
    if(vd && r != 3 && r != 6 && r != 9 && r != 12) {
      p++;
    }
  }

  // Reached with noShow set as well, since only the clearing and the pixel loop are skipped; that
  // keeps measured and drawn positions equal.
  return x + boldString + ((((fullCols * scale) >> miniC)) >> 3);
}

uint32_t showGlyph(const char *text, const font_t *font, uint32_t x, int32_t y, videoMode_t videoMode, bool showLeadingCols, bool showEndingCols, bool noPreClear) {
  return showGlyphCode(charCodeFromString(text, nullptr), font, x, y, videoMode, showLeadingCols, showEndingCols, noPreClear);
}

// The common body of the string drawers. With limit (measuring a fit) the
// loop stops at the first glyph passing width, *limit is left on it (or past
// it when it fits without its ending columns), and the x reached with it is
// answered.
static uint32_t _doShowString(const char *string, const font_t *font, uint32_t x, int32_t y, const char **limit, int32_t width, videoMode_t videoMode,
                              bool showLeadingCols, bool showEndingCols, bool lf) {
  const uint8_t *bytes  = (const uint8_t *)string;
  // Capped at 32767 because pos is an int16_t and must be able to reach n.
  const int32_t  n      = (int32_t)strnlen(string, 32767);
  // A byte of 0x80 or more opens a two-byte code. A string of one glyph is both first and last, so
  // both column flags apply to it; the branches below would give it only one of them.
  const bool     single = n == 1 || (n == 2 && bytes[0] >= 0x80);
  const uint32_t x0     = x;

  int16_t pos = 0;
  while(pos < n) {
    const int32_t start = pos;
    bool lead = true;
    bool end  = true;
    if(single) {
      lead = showLeadingCols;
      end  = showEndingCols;
    }
    else if(start == 0) {
      lead = showLeadingCols;
    }
    else if(start == n - 1 || (start == n - 2 && bytes[n - 2] >= 0x80)) {
      end = showEndingCols;
    }

    const uint16_t charCode = charCodeFromString(string, &pos);

    // Looks ahead only near the right edge and only while drawing, so noShow is known to be 0 and
    // can be put back to 0. With x = 390, a glyph of 12 and compressString 1 the end would be 401,
    // past 400, so the glyph moves to the next line.
    if(lf && !noShow && x > 380) {
      noShow = 1;
      const uint32_t glyphWidth = showGlyphCode(charCode, font, 0, 0, vmNormal, lead, end, true);
      noShow = 0;
      if((int64_t)x + glyphWidth - compressString > SCREEN_WIDTH) {
        x = x0;
        y += lineHeightOf(font);
      }
    }

    const uint32_t previousX = x;
    // Compression is taken off after each glyph, the filler and the last one included, so x can
    // fall below its start. The limit test therefore reads x as signed.
    x = showGlyphCode(charCode, font, x, y - raiseString, videoMode, lead, end, false) - compressString;

    if(limit != nullptr) {
      if((int64_t)(int32_t)x > width) {
        // A glyph may pass the limit by its blank ending columns alone. With width 100, a start at
        // 90, 9 columns and 3 ending ones, x becomes 102 but 99 without them, so *limit moves past
        // the glyph. The loop still stops and the returned x stays 102.
        if(!showEndingCols) {
          const uint8_t savedNoShow = noShow;
          noShow = 1;
          const uint32_t without = showGlyphCode(charCode, font, previousX, y - raiseString, videoMode, lead, false, true) - compressString;
          noShow = savedNoShow;
          if((int64_t)(int32_t)without <= width) {
            *limit = string + pos;
          }
        }
        break;
      }
      *limit = string + pos;
    }

    if(lf) {
      // A run of line feeds moves down one line for each of them, and none reaches the glyph
      // drawer as a code.
      while(pos < n && bytes[pos] == '\n') {
        pos++;
        x = x0;
        y += lineHeightOf(font);
      }
    }
  }

  // Both settings last for one string; a caller that sets them directly has to do so again before
  // the next. boldString and noShow are left for the callers to clear.
  compressString = 0;
  raiseString    = 0;
  return x;
}

uint32_t showString(const char *string, const font_t *font, uint32_t x, int32_t y, videoMode_t videoMode, bool showLeadingCols, bool showEndingCols) {
  return _doShowString(string, font, x, y, nullptr, 0, videoMode, showLeadingCols, showEndingCols, false);
}

uint32_t showString(const char *str, int fontId, uint32_t x, uint32_t y, int videoMode, bool showLeadingCols, bool showEndingCols) {
  const font_t *font = fontOfId(fontId);
  if(font == nullptr) {
    return x;
  }
  // Converting y back to signed restores a negative row that was passed through the unsigned
  // parameter.
  return showString(str, font, x, (int32_t)y, videoMode, showLeadingCols, showEndingCols);
}

uint32_t showStringEnhanced(const char *string, const font_t *font, uint32_t x, int32_t y, videoMode_t videoMode, bool showLeadingCols, bool showEndingCols,
                            uint8_t compress, uint8_t raise, uint8_t noShow1, uint8_t bold, bool lf) {
  boldString     = bold;
  compressString = compress;
  raiseString    = raise;
  noShow         = noShow1 != 0;
  x = _doShowString(string, font, x, y, nullptr, 0, videoMode, showLeadingCols, showEndingCols, lf);
  boldString     = 0;
  compressString = 0;
  raiseString    = 0;
  noShow         = 0;
  return x;
}

// Loads the globals for a string mode and picks the font. It leaves noShow alone, because the
// measuring callers set it beforehand. An unknown mode gives null after compressString and
// displaymode were already changed, so _resetStringMode must follow in that case too.
static const font_t *_setStringMode(uint8_t mode, uint8_t comp) {
  compressString = comp;
  displaymode    = mode;
  switch(mode) {
    case stdNoEnlarge:  miniC = 0; maxiC = 0; combinationFonts = 2; return &standardFont;
    case stdEnlarge:    miniC = 0; maxiC = 1; combinationFonts = 1; return &standardFont;
    case stdnumEnlarge: miniC = 0; maxiC = 1; combinationFonts = 2; return &numericFont;
    case numSmall:      miniC = 1; maxiC = 0; combinationFonts = 2; return &numericFont;
    case numHalf:       miniC = 0; maxiC = 1; combinationFonts = 4; return &numericFont;
    default:            return nullptr;
  }
}

// Leaves combinationFonts out: its callers save it before _setStringMode and restore it
// themselves.
static void _resetStringMode(void) {
  miniC          = 0;
  maxiC          = 0;
  compressString = 0;
  noShow         = 0;
  displaymode    = 0;
}

uint32_t showStringPelmo(const char *string, uint8_t mode, uint8_t comp, uint32_t x, int32_t y, videoMode_t videoMode, bool showLeadingCols, bool showEndingCols) {
  const uint8_t savedCombinationFonts = combinationFonts;
  const font_t *font = _setStringMode(mode, comp);
  uint32_t result = 0;
  if(font != nullptr) {
    result = showString(string, font, x, y, videoMode, showLeadingCols, showEndingCols);
  }
  combinationFonts = savedCombinationFonts;
  _resetStringMode();
  return result;
}

int32_t stringWidthPelmo(const char *string, uint8_t mode, uint8_t comp, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  // showStringPelmo passes this on to the glyph drawer, and its closing reset clears it, so
  // nothing has to be undone here.
  noShow = 1;
  return (int32_t)showStringPelmo(string, mode, comp, 0, 0, vmNormal, withLeadingEmptyRows, withEndingEmptyRows);
}

// Measures string in a mode up to width: the x reached, and in *after the
// first glyph that does not fit.
static int32_t measureWithLimit(const char *string, uint8_t mode, uint8_t comp, int32_t width, bool withLeadingEmptyRows, bool withEndingEmptyRows, const char **after) {
  noShow = 1;
  const uint8_t savedCombinationFonts = combinationFonts;
  const font_t *font = _setStringMode(mode, comp);
  *after = string;
  int32_t result = 0;
  if(font != nullptr) {
    result = (int32_t)_doShowString(string, font, 0, 0, after, width, vmNormal, withLeadingEmptyRows, withEndingEmptyRows, false);
  }
  combinationFonts = savedCombinationFonts;
  _resetStringMode();
  return result;
}

int32_t stringWidthWithLimitPelmo(const char *string, uint8_t mode, uint8_t comp, int32_t limitWidth, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  const char *after;
  return measureWithLimit(string, mode, comp, limitWidth, withLeadingEmptyRows, withEndingEmptyRows, &after);
}

const char *stringAfterPixelsPelmo(const char *string, uint8_t mode, uint8_t comp, int32_t width, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  const char *after;
  measureWithLimit(string, mode, comp, width, withLeadingEmptyRows, withEndingEmptyRows, &after);
  return after;
}

// Uses findGlyph directly, so a negative index is a fault here and no substitute box is measured.
// *offset has already moved past the code by then, which lets getStringBounds go on with the next
// glyph.
void getGlyphBounds(const char *text, int16_t *offset, const font_t *font, int16_t *col, int16_t *row) {
  const uint16_t charCode = charCodeFromString(text, offset);
  const int16_t  index    = findGlyph(font, charCode);
  if(index < 0) {
    char message[200];
    snprintf(message, sizeof(message), bugScreenUnexpectedFindGlyph, "getGlyphBounds", index);
    displayBugScreen(message);
    *col = 0;
    *row = 0;
    return;
  }
  const glyph_t *glyph = &font->glyphs[index];
  *col = (int16_t)(glyph->colsBeforeGlyph + glyph->colsGlyph + glyph->colsAfterGlyph);
  *row = (int16_t)(glyph->rowsAboveGlyph + glyph->rowsGlyph + glyph->rowsBelowGlyph);
}

void getStringBounds(const char *string, const font_t *font, int16_t *col, int16_t *row) {
  int16_t offset = 0;
  *col = 0;
  *row = 0;
  while(string[offset] != 0) {
    int16_t glyphCol;
    int16_t glyphRow;
    getGlyphBounds(string, &offset, font, &glyphCol, &glyphRow);
    *col = (int16_t)(*col + glyphCol);
    if(glyphRow > *row) {
      *row = glyphRow;
    }
  }
}

// ---------------------------------------------------------------------------
// Widths in a plain font
// ---------------------------------------------------------------------------

int16_t _calculateStringWidth(const char *str, const font_t *font, bool withLeadingEmptyRows, bool withEndingEmptyRows, const int16_t *width, const char **resultStr) {
  // The sum is built in 32 bits and cut to 16 on return. width is read only when resultStr is
  // given, which is why stringWidth may pass null for both.
  const bool    classic = checkHP;
  const int32_t scale   = (font == &numericFont && temporaryInformation == TI_NO_INFO && classic) ? 15 : 8;

  int32_t sum       = 0;
  bool    measured  = false;
  bool    stopped   = false;
  int32_t lastAfter = 0;
  int16_t pos       = 0;
  while(str[pos] != 0) {
    const int16_t start = pos;
    uint16_t charCode = charCodeFromString(str, &pos);
    // A code that does not move pos would otherwise loop forever.
    if(pos == start) {
      break;
    }
    if(classic && font == &numericFont) {
      charCodeHPReplacement(&charCode);
    }
    // The filler adds nothing to the sum, so it fits whenever the text before it did, and
    // *resultStr passes over it.
    if(charCode == 1) {
      if(resultStr != nullptr) {
        *resultStr = str + pos;
      }
      continue;
    }
    const glyph_t *glyph = lookUpGlyph(font, charCode, "_calculateStringWidth");
    if(glyph == nullptr) {
      return 0;
    }
    // Leading columns are scaled apart from the rest, and each product is truncated: 1 before, 7
    // and 2 after at scale 15 give 9 * 15 / 8 = 16 plus 1, so 17, where 10 columns scaled at once
    // would give 18.
    sum += (glyph->colsGlyph + glyph->colsAfterGlyph) * scale / 8;
    // Tests the byte position, so a glyph that follows an opening filler keeps its leading
    // columns.
    if(start != 0 || withLeadingEmptyRows) {
      sum += glyph->colsBeforeGlyph * scale / 8;
    }
    lastAfter = glyph->colsAfterGlyph * scale / 8;
    measured  = true;
    if(resultStr != nullptr) {
      if(sum > *width) {
        stopped = true;
        break;
      }
      *resultStr = str + pos;
    }
  }

  if(measured && !withEndingEmptyRows) {
    sum -= lastAfter;
  }
  // pos already stands behind the glyph that stopped the loop. If dropping its columns after
  // brings the sum back within *width, that glyph counts as fitting.
  if(resultStr != nullptr && stopped && sum <= *width) {
    *resultStr = str + pos;
  }
  return (int16_t)sum;
}

int16_t stringWidth(const char *str, const font_t *font, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  return _calculateStringWidth(str, font, withLeadingEmptyRows, withEndingEmptyRows, nullptr, nullptr);
}

int stringWidth(const char *str, int fontId, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  const font_t *font = fontOfId(fontId);
  if(font == nullptr) {
    return 0;
  }
  return stringWidth(str, font, withLeadingEmptyRows, withEndingEmptyRows);
}

const char *stringAfterPixels(const char *str, const font_t *font, int16_t width, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  // Starts at str so that the answer is the beginning of the string when even the first glyph is
  // too wide.
  const char *result = str;
  _calculateStringWidth(str, font, withLeadingEmptyRows, withEndingEmptyRows, &width, &result);
  return result;
}

// ---------------------------------------------------------------------------
// Rules, SHOW lines and the multi-line editor text
// ---------------------------------------------------------------------------
uint8_t  overrideShowBottomLine = 0;
uint8_t  multiEdLines           = 1;
uint8_t  yMultiLineEdOffset     = 1;
uint8_t  xMultiLineEdOffset     = 0;
uint16_t current_cursor_x       = 0;
uint16_t current_cursor_y       = 0;
uint32_t xCursor                = 0;
uint32_t yCursor                = 0;
int16_t  displayAIMbufferoffset = 0;
uint8_t  last_CM                = 0;

#define SHOW_LINE_LENGTH 120   // bytes of one SHOW line in tmpString

void drawSinglePixelFullWidthLine(int32_t y) {
  if(y < 0 || y >= SCREEN_HEIGHT) {
    return;
  }
  lcd_fill_rect(0, (uint32_t)y, SCREEN_WIDTH, 1, LCD_EMPTY_VALUE);
}

void showBottomLine(void) {
  // Text on the sixth small line (offset 600) or the fifteenth tiny line (offset 1680) would be
  // crossed by the rule, so the rule is left out unless a position was requested.
  const bool textBelow = (temporaryInformation == TI_SHOW_REGISTER_SMALL && tmpString[5 * SHOW_LINE_LENGTH] != 0)
                      || (temporaryInformation == TI_SHOW_REGISTER_TINY && tmpString[14 * SHOW_LINE_LENGTH] != 0);
  if(textBelow && overrideShowBottomLine == 0) {
    return;
  }
  int32_t row = 168;
  if(overrideShowBottomLine != 0) {
    // For example 20 gives 240 - 72 = 168, the usual row. Values above 66 give a negative row,
    // which the line drawer ignores.
    row = (int32_t)(240.0f - 36.0f * (float)overrideShowBottomLine / 10.0f);
  }
  if(temporaryInformation == TI_SHOW_REGISTER_BIG) {
    row -= 2;
  }
  drawSinglePixelFullWidthLine(row);
  overrideShowBottomLine = 0;
}

void showDispSmall(uint16_t offset, uint8_t n) {
  const char *line = tmpString + offset;
  if(offset >= TMP_STR_LENGTH || line[0] == 0) {
    return;
  }
  const bool     small = temporaryInformation == TI_SHOW_REGISTER_SMALL;
  const font_t  *font  = small ? &standardFont : &tinyFont;
  const int32_t  w     = stringWidth(line, font, true, true);
  showString(line, font, (uint32_t)(SCREEN_WIDTH - w), small ? 24 + 21 * n : 24 + 10 * n, vmNormal, true, true);
}

void showDisp(uint16_t offset, uint8_t n) {
  // Tried in order from the largest look to the tightest, the last one taking back one column per
  // glyph.
  static const struct { uint8_t mode; uint8_t comp; } modes[] = {
    {stdnumEnlarge, 0}, {stdEnlarge, 0}, {stdNoEnlarge, 0}, {numSmall, 0}, {numSmall, 1},
  };
  if(offset >= TMP_STR_LENGTH) {
    return;
  }
  const char   *line = tmpString + offset;
  const int32_t y    = 21 + 37 * n;
  for(const auto &m : modes) {
    // A line too wide for the mode gives a value above SCREEN_WIDTH, so it fails the test below
    // and the next mode is tried. Exactly 400 fails as well, so a line that is drawn starts at
    // column 1 or later.
    const int32_t w = stringWidthWithLimitPelmo(line, m.mode, m.comp, SCREEN_WIDTH, true, true);
    if(w <= SCREEN_WIDTH - 1) {
      showStringPelmo(line, m.mode, m.comp, (uint32_t)(SCREEN_WIDTH - w), y, vmNormal, true, true);
      return;
    }
  }
  // When no mode fits, the first two bytes are dropped and the remainder is tried in the plain
  // standard font. If that is still wider than 399, nothing is drawn.
  const char *rest = line + (line[0] == 0 ? 0 : line[1] == 0 ? 1 : 2);
  const int32_t w = stringWidth(rest, &standardFont, true, true);
  if(w <= SCREEN_WIDTH - 1) {
    showString(rest, &standardFont, (uint32_t)(SCREEN_WIDTH - w), y, vmNormal, true, true);
  }
}

uint32_t showStringEdPelmo(uint8_t lastline, int16_t offset, int16_t edcursor, const char *string, uint32_t x, int32_t y, videoMode_t videoMode,
                           bool showLeadingCols, bool showEndingCols, bool noCursor) {
  const font_t *font = combinationFonts == 2 ? &numericFont : &standardFont;
  xMultiLineEdOffset = 0;

  int32_t pitch = 35;
  // The line count is decided on the numeric font's width, whichever font is drawn: up to 350
  // pixels takes two lines, more takes three. The classic look then overrides both with a single
  // line.
  if(stringWidth(string + offset, &numericFont, true, true) <= 350) {
    multiEdLines       = 2;
    yMultiLineEdOffset = 3;
  }
  else {
    multiEdLines       = 3;
    yMultiLineEdOffset = 1;
  }
  if(checkHP) {
    multiEdLines       = 1;
    yMultiLineEdOffset = 1;
    pitch              = 1;
  }

  // Clears the bit that would make the next refresh leave the stack area alone.
  screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STACK;
  last_CM = calcMode;

  // Text that needs more lines ignores the caller's position and starts at the left: with
  // yMultiLineEdOffset 1 and pitch 35, y becomes 2 * 34 = 68.
  if(yMultiLineEdOffset < lastline) {
    x = 0;
    y = (yMultiLineEdOffset + 1) * (pitch - 1);
  }
  // Counts down at each wrap. From lastline 3 the text wraps at 3 and at 2 and ends at 1, which
  // makes three lines.
  int32_t lineCounter = lastline;

  int16_t pos = offset;
  while(string[pos] != 0) {
    // Looked at before each glyph, so a cursor at the terminator gets no bar here; xCursor and
    // yCursor then mark the end of the text.
    if(pos == edcursor) {
      current_cursor_x = (uint16_t)x;
      current_cursor_y = (uint16_t)y;
      if(!noCursor && y + pitch >= 0) {
        const int32_t top = y - 1 > 0 ? y - 1 : 0;
        const int32_t bottom = y + pitch < SCREEN_HEIGHT - 1 ? y + pitch : SCREEN_HEIGHT - 1;
        if(top <= bottom && x + 2 <= SCREEN_WIDTH) {
          lcd_fill_rect(x, (uint32_t)top, 2, (uint32_t)(bottom - top + 1), LCD_EMPTY_VALUE);
        }
      }
      // The two columns are taken with noCursor too, so the text does not shift when the bar is
      // switched on and off.
      x += 2;
    }

    const int16_t  start    = pos;
    const uint16_t charCode = charCodeFromString(string, &pos);
    if(pos == start) {
      break;
    }
    int32_t w = 0;
    if(charCode != 1) {
      int16_t index = findGlyph(font, charCode);
      const glyph_t *glyph = &glyphNotFound;
      if(index >= 0) {
        glyph = &font->glyphs[index];
      }
      else {
        generateNotFoundGlyph(index, charCode);
      }
      w = glyph->colsBeforeGlyph + glyph->colsGlyph + glyph->colsAfterGlyph;
    }
    // The last glyph claims 8 more columns and so wraps earlier: at x = 375 a glyph of 10 gives
    // 393, past the limit of 388, while in mid-text it would stay on the line.
    if(string[pos] == 0) {
      w += 8;
    }

    if((int64_t)x + w >= 388) {
      if(lineCounter == lastline) {
        x = 0;
      }
      else if(lineCounter >= 2) {
        x = 1;
      }
      else {
        // No line is left: the text is cut before this glyph and the cursor position is the end of
        // what was drawn.
        xCursor = x;
        yCursor = (uint32_t)y;
        return x;
      }
      y += pitch;
      lineCounter--;
    }

    if(y != -100) {
      const uint8_t savedMaxiC = maxiC;
      // Allows enlargement for this glyph only: standard glyphs when combinationFonts is 1, the
      // standard fallback for codes the numeric font lacks when it is 2.
      maxiC = 1;
      x = showGlyphCode(charCode, font, x, y - raiseString, videoMode, showLeadingCols, showEndingCols, false) - compressString;
      maxiC = savedMaxiC;
    }
  }

  raiseString    = 0;
  compressString = 0;
  xCursor = x;
  yCursor = (uint32_t)y;
  return x;
}
