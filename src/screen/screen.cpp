/*
 * Draws the calculator's screen into the LCD buffer and sends it to the window. refreshScreen
 * chooses by calcMode; for the ordinary modes _refreshNormalScreen settles in screenUpdatingMode
 * which regions are redrawn, clears them and draws the register lines before the softkeys and the
 * status bar. A register line turns temporaryInformation into a notice or a prefix and formats its
 * value into the shared tmpString. The text ends in showGlyphCode, which sets the pixels. The
 * drawing globals (noShow, maxiC, miniC, combinationFonts and their neighbours) steer the glyph
 * drawing, so whoever sets them must put them back.
 */
#include "screen/screen.h"

#include "core/calculatorSettings.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/entryState.h"
#include "core/errorCodes.h"
#include "core/longIntegerType.h"
#include "core/notBuiltYet.h"
#include "core/programState.h"
#include "screen/statusBar.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "keyboard/alphaEntry.h"
#include "keyboard/calcModes.h"
#include "keyboard/stopwatch.h"
#include "screen/flagBrowser.h"
#include "screen/fontBrowser.h"
#include "screen/keyMapBrowser.h"
#include "screen/inputLines.h"
#include "screen/lcdTick.h"
#include "screen/matrixDisplay.h"
#include "screen/programScreen.h"
#include "screen/registerBrowser.h"
#include "screen/registerNames.h"
#include "screen/showView.h"
#include "screen/viewItems.h"
#include "screen/stackPreviews.h"
#include "screen/temporaryInfoLabels.h"
#include "mathematics/matrix.h"
#include "mathematics/matrixServices.h"
#include "ui/matrixEditor.h"
#include "settings/config.h"
#include "constants.h"
#include "core/charString.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/programState.h"
#include "core/registers.h"
#include "core/registerValueConversions.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "display/display.h"
#include "display/fractions.h"
#include "graphs/plotMemory.h"
#include "graphs/statisticsPlots.h"
#include "keyboard/keyboard.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/dateTime.h"
#include "mathematics/shortIntegers.h"
#include "pelmo-gtk/hal/hal.h"
#include "menus/softmenus.h"
#include "statistics/stats.h"
#include "ui/tam.h"

#include <cstdio>
#include <cstring>

int     refreshLcdCount      = 0;

// Flushes now while FLAG_MONIT is set: with mode 1 always, with mode 0 at
// most once per 1024 ms (bit 10 of the uptime in milliseconds against the
// tick byte, which flips when they are equal).
static uint8_t secTick1 = 0;

static bool forcedFlushDue(int mode) {
  if(!getSystemFlag(FLAG_MONIT)) {
    return false;
  }
  if(mode == 0) {
    // At the start secTick1 is 0. At 500 ms the bit is 0, equal, so a flush is due and secTick1
    // becomes 1; at 900 ms the bit is still 0 and the call is refused; at 1100 ms it is 1 and the
    // next flush is due. Mode 1 skips this and leaves the tick byte as it is.
    const uint8_t tick = (uint8_t)(((halUptimeMicroseconds() / 1000u) >> 10) & 1u);
    if(tick != secTick1) {
      return false;
    }
    secTick1 = (uint8_t)(secTick1 ^ 1u);
  }
  return true;
}

// While FLAG_MONIT is set a long computation shows its progress: the rows
// are flushed, inside a key at its end or when the window breathes
// (core/progress.h), which a long computation or running program lets it do
// every half second.
void force_refresh(int mode) {
  if(forcedFlushDue(mode)) {
    if(programRunStop == PGM_RUNNING) {
      refreshStatusBar();   // a running program's steps leave it to the flush
    }
    lcd_refresh();
  }
}

// Exactly force_refresh, so more than the status bar can reach the window.
void force_SBrefresh(int mode) {
  force_refresh(mode);
}

// How many stack lines fit above the matrix in X or in the editor, from
// the width its columns take in the numeric font.
void updateMatrixHeightCache(void) {
  // This default is what remains after the early returns below: no matrix, a matrix without rows
  // or columns, or one without elements. The count includes the X line, since _refreshRegisterLine
  // uses it as its displayStack.
  cachedDisplayStack = 4;
  const bool     editing = calcMode == CM_MIM && matrixIndex != INVALID_VARIABLE;
  const uint32_t type    = editing ? getRegisterDataType(matrixIndex) : getRegisterDataType(REGISTER_X);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    return;
  }
  int16_t colWidth[MATRIX_MAX_COLUMNS], rPadWidth[MATRIX_MAX_ROWS * MATRIX_MAX_COLUMNS], digits = 0;
  uint16_t rows, cols;
  int16_t  width;
  if(type == dtReal34Matrix) {
    real34Matrix_t matrix;
    if(editing) {
      matrix = openMatrixMIMPointer.real34Matrix;
    }
    else {
      linkToRealMatrixRegister(REGISTER_X, &matrix);
    }
    rows = (uint16_t)matrix.header.matrixRows;
    cols = (uint16_t)matrix.header.matrixColumns;
    if(matrix.matrixElements == nullptr || rows == 0 || cols == 0) {
      return;
    }
    bool integers[MATRIX_MAX_COLUMNS] = {};
    for(uint16_t j = 0; j < cols && j < MATRIX_MAX_COLUMNS; j++) {
      // A column counts as integer only when all its elements are; the inner loop stops at the
      // first one that is not.
      integers[j] = true;
      for(uint16_t i = 0; i < rows && integers[j]; i++) {
        integers[j] = real34IsAnInteger(&matrix.matrixElements[(uint32_t)i * cols + j]);
      }
    }
    // At most MATRIX_MAX_COLUMNS columns are measured, because colWidth and integers have no more
    // places than that. A wider matrix is judged by its leading columns.
    width = getRealMatrixColumnWidths(editing ? &openMatrixMIMPointer.real34Matrix : &matrix, 0, &numericFont, colWidth, rPadWidth, &digits,
                                      (uint16_t)(cols < MATRIX_MAX_COLUMNS ? cols : MATRIX_MAX_COLUMNS), integers);
  }
  else {
    complex34Matrix_t matrix;
    if(editing) {
      matrix = openMatrixMIMPointer.complex34Matrix;
    }
    else {
      linkToComplexMatrixRegister(REGISTER_X, &matrix);
    }
    rows = (uint16_t)matrix.header.matrixRows;
    cols = (uint16_t)matrix.header.matrixColumns;
    if(matrix.matrixElements == nullptr || rows == 0 || cols == 0) {
      return;
    }
    int16_t colWidthR[MATRIX_MAX_COLUMNS], colWidthI[MATRIX_MAX_COLUMNS], rPadWidthI[MATRIX_MAX_ROWS * MATRIX_MAX_COLUMNS];
    // The editor's matrix has no register tag, so one is put together from the current angular
    // mode and FLAG_POLAR. Further down the low four bits go on as the angle and the amPolar bit
    // as a separate flag.
    const uint32_t tag = editing ? (uint32_t)currentAngularMode | (getSystemFlag(FLAG_POLAR) ? amPolar : 0) : getRegisterTag(REGISTER_X);
    width = getComplexMatrixColumnWidths(editing ? &openMatrixMIMPointer.complex34Matrix : &matrix, 0, &numericFont, colWidth, colWidthR, colWidthI,
                                         rPadWidth, rPadWidthI, &digits, (uint16_t)(cols < MATRIX_MAX_COLUMNS ? cols : MATRIX_MAX_COLUMNS),
                                         (uint8_t)(tag & 0x0F), (tag & amPolar) != 0);
  }
  // A negative width counts by its size in the comparison with the line width.
  const int16_t mtxWidth = width < 0 ? (int16_t)-width : width;
  bool smallFont = rows > 4 || mtxWidth > MATRIX_LINE_WIDTH;
  int16_t lines = 4;
  // Stack lines drawn, X included: a matrix of 3 rows leaves 2 lines in the numeric font and 3 in
  // the small one. A single column skips the switch and keeps 4.
  if(cols > 1) {
    switch(rows) {
      case 1:  break;
      case 2:  lines = smallFont ? 4 : 3; break;
      case 3:  lines = smallFont ? 3 : 2; break;
      case 4:  lines = smallFont ? 2 : 1; break;
      default: lines = 2; break;
    }
  }
  // The editor takes two more lines. With 4 rows in the large font this gives 1 - 2 = -1, which
  // the next statement raises to 0; when X itself is being edited one line is added afterwards, so
  // the result there is 1.
  if(calcMode == CM_MIM) {
    lines = (int16_t)(lines - 2);
  }
  cachedDisplayStack = (uint8_t)(lines < 0 ? 0 : lines);
  if(calcMode == CM_MIM && matrixIndex == REGISTER_X) {
    cachedDisplayStack++;
  }
}

// The LCD tick: the changed rows go to the window.
void refreshLcd(void *unused) {
  (void)unused;
  refreshLcdCount++;
  // The three drawing steps come before lcd_refresh so that what they change goes out in the same
  // tick rather than one tick later.
  lcdTickCursorBlink();        // the entry cursor (keyboard)
  functionNamePreviewTick();   // the held key's preview runs out (keyboard)
  showDateTime();              // the status-bar clock follows the minute
  lcd_refresh();
}

// Removes the entry cursor drawn at (xCursor, yCursor): the small block of
// the standard font, the larger one of the numeric font, or the whole glyph
// under the classic look.
void hideCursor(void) {
  if(!cursorEnabled) {
    return;
  }
  if(cursorFont == &standardFont) {
    lcd_fill_rect(xCursor, yCursor + 10, 6, 6, 0);
  }
  else if(!checkHP) {
    lcd_fill_rect(xCursor, yCursor + 15, 13, 13, 0);
  }
  else {
    int16_t width, height;
    getStringBounds(STD_CURSOR, cursorFont, &width, &height);
    // With TI_NO_INFO the classic look lifts the X line by 50 rows, so the cursor is wiped 50 rows
    // higher too. A top above the screen is skipped: it would turn into a huge row number when
    // cast to unsigned.
    const int32_t top = temporaryInformation == TI_NO_INFO ? (int32_t)yCursor - 50 : (int32_t)yCursor;
    if(width > 0 && height > 0 && top >= 0) {
      lcd_fill_rect(xCursor, (uint32_t)top, (uint32_t)width, (uint32_t)height, 0);
    }
  }
}

void redrawAfterPendingBaseDropped(void) {
  // Without this reset a refresh in number entry could redraw X alone and leave T, Z and Y as they
  // were. The number passed on goes to the trace line.
  refreshNIMdone = false;
  refreshScreen(120);
}

// ---------------------------------------------------------------------------
// Drawing state
// ---------------------------------------------------------------------------
uint8_t noShow           = 0;
// At 1 each pixel is set a second time one column to the right, and the glyph's advance grows by
// that column.
uint8_t boldString       = 0;
// Pixels taken off after each glyph. _doShowString sets it back to 0 at its end, so it holds for
// one string and must be set again before the next, even between measuring a text and drawing it.
uint8_t compressString   = 0;
// Rows by which a string is lifted; like compressString it is used up by one string.
uint8_t raiseString      = 0;
// Chooses what is enlarged while maxiC is 1: with 2 or 4 a standard glyph that stands in for one
// the numeric font lacks, with 1 the standard glyphs themselves. showStringEdPelmo also picks its
// font by it: numeric for 2, standard otherwise.
uint8_t combinationFonts = 2;
uint8_t maxiC            = 0;
// Used as a shift: 1 halves the columns and rows of a glyph, 0 leaves them. Other values are not
// set here.
uint8_t miniC            = 0;
uint8_t displaymode      = 0;

static int32_t lineHeightOf(const font_t *font) {
  return font == &tinyFont ? 8 : 20;
}

// One pixel of a glyph; columns beyond the screen are skipped here, rows were
// clamped by the caller.
static void glyphPixel(uint32_t px, int32_t py, videoMode_t videoMode) {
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

// showGlyphCode computes a buffer address straight from this row, so it must never leave the range
// 0 to SCREEN_HEIGHT - 1. The input is 64 bits wide because it is a sum that has not been checked
// yet.
static int32_t clampRow(int64_t row) {
  return row < 0 ? 0 : row > SCREEN_HEIGHT - 1 ? SCREEN_HEIGHT - 1 : (int32_t)row;
}

// Draws one glyph and answers the x of the next one. With noShow nothing is painted but the same x
// is answered, which is how the width functions measure: they run the drawing code from x 0. Code
// 1 takes no room at all.
uint32_t showGlyphCode(uint16_t charCode, const font_t *font, uint32_t x, int32_t y, videoMode_t videoMode, bool showLeadingCols, bool showEndingCols, bool noPreClear) {
  if(charCode == 1) {
    return x;
  }

  // Enlargement: the standard glyph of a code the numeric font lacks, or every
  // standard glyph in the enlarged standard mode
  bool enlarged = false;
  if((combinationFonts == 2 || combinationFonts == 4) && maxiC == 1 && font == &numericFont && findGlyph(&numericFont, charCode) < 0) {
    font = &standardFont;
    enlarged = true;
  }
  else if(combinationFonts == 1 && maxiC == 1 && font == &standardFont) {
    enlarged = true;
  }

  // This comes after the choice of font on purpose: a code that fell back to the standard font
  // above is no longer in the numeric font and keeps its own glyph.
  const bool classic = checkHP;
  if(classic && font == &numericFont) {
    charCodeHPReplacement(&charCode);
  }

  const glyph_t *glyph = lookUpGlyph(font, charCode, "showGlyphCode");
  if(glyph == nullptr) {
    return 0;
  }

  // A margin left out here not only shortens the advance; lead also enters the pixel columns
  // below, so without it the glyph's first painted column moves to x itself.
  const uint32_t lead = showLeadingCols ? glyph->colsBeforeGlyph : 0;
  const uint32_t end  = showEndingCols  ? glyph->colsAfterGlyph  : 0;
  const uint32_t fullCols = lead + glyph->colsGlyph + end;

  const bool     numDouble = font == &numericFont && classic && temporaryInformation == TI_NO_INFO;
  // A glyph 10 columns wide takes 10 columns at scale 8 and (10 * 15) >> 3 = 18 at scale 15. Only
  // the numeric font under the classic look, with no temporary information, uses 15.
  const uint32_t scale     = numDouble ? 15 : 8;  // in eighths
  // Paints each glyph row on two screen rows. An enlarged standard glyph is stretched in height
  // only, since its column scale stays at 8; numDouble stretches both ways.
  const bool     vd        = numDouble || (enlarged && combinationFonts != 0);

  const int32_t fullRows = glyph->rowsAboveGlyph + glyph->rowsGlyph + glyph->rowsBelowGlyph;
  // Both the height that is cleared and the cap on the row offsets below. A glyph of 24 rows gives
  // 24, with doubling (24 - 4) * 2 = 40, with miniC 12.
  int32_t h = ((fullRows >> miniC) - (vd ? 4 : 0)) * (vd ? 2 : 1);
  if(h < 0) {
    h = 0;
  }

  if(!noShow && !noPreClear) {
    // A glyph starting above the screen loses the rows that are off it: y = -5 and h = 20 clear 15
    // rows from row 0. The background is the opposite of the ink, so the other video mode fills
    // the cell instead of emptying it.
    const int32_t clearHeight = h + (y < 0 ? y : 0);
    lcd_fill_rect(x, (uint32_t)(y > 0 ? y : 0), ((fullCols >> miniC) * scale) >> 3, (uint32_t)(clearHeight > 0 ? clearHeight : 0), videoMode == vmNormal ? 0 : LCD_EMPTY_VALUE);
  }

  const bool    half = displaymode == numHalf;
  int32_t rowsAbove = glyph->rowsAboveGlyph;
  if(half) {
    rowsAbove = rowsAbove * (classic ? 4 : 3) / 4;
  }
  // p is the screen row of the glyph row being drawn, before miniC and the clamping. It is kept in
  // 64 bits so that stepping it needs no overflow test.
  int64_t p = (int64_t)y + rowsAbove * (vd ? 2 : 1);
  const uint32_t c0 = (half && classic) ? 0 : 3;
  const uint32_t c1 = (half && classic) ? 4 : 3;

  const uint32_t bytesPerRow = ((uint32_t)glyph->colsGlyph + 7) / 8;
  const uint8_t *data = glyph->data;
  const bool     plainGlyph = miniC == 0 && !numDouble && !vd && boldString != 1;   // one pixel per bit, scale 1
  for(uint32_t r = 0; r < glyph->rowsGlyph; r++) {
    // Outside the classic look rows 3, 7, 11 and so on step back by one and fall on the row before
    // them, so 4 glyph rows take 3 screen rows. Under the classic look the test holds for each row
    // (4 * r has no low bits), which takes one row off each advance.
    if(half && ((c0 + c1 * r) & 3) == 0) {
      p--;
    }
    if(!noShow) {
      // The distance from the top of the cell, halved by miniC. d is the row painted and d2 the
      // one under it for doubled glyphs; both stop at h, so ink stays with the cell that was
      // cleared.
      const uint64_t rawOffset = (uint64_t)(uint32_t)(p - y) >> miniC;
      const uint64_t d  = rawOffset > (uint64_t)h ? (uint64_t)h : rawOffset;
      const uint64_t d2 = rawOffset >= (uint64_t)h ? (uint64_t)h : rawOffset + 1;
      const int32_t  py  = clampRow((int64_t)y + (int64_t)d);
      const int32_t  py2 = clampRow((int64_t)y + (int64_t)d2);
      if(plainGlyph) {
        // One pixel per glyph bit, in one row: the row's bytes are written
        // directly and the row is marked once.
        uint8_t *rowBytes = lcd_buffer + LCD_LINE_BYTES * (uint32_t)py + 2;
        bool drawn = false;
        for(uint32_t c = 0; c < glyph->colsGlyph; c++) {
          if((data[r * bytesPerRow + c / 8] & (0x80 >> (c % 8))) == 0) {
            continue;
          }
          const uint32_t px = x + lead + c;
          if(px >= SCREEN_WIDTH) {
            continue;
          }
          // Columns run backwards through the row's bytes: with 400 columns px 0 gives b = 399,
          // byte 49 and bit 7, while px 399 gives byte 0 and bit 0. The count starts after the two
          // bytes that rowBytes skips.
          const uint32_t b = SCREEN_WIDTH - 1 - px;
          if(videoMode == vmNormal) {
            rowBytes[b / 8] |= (uint8_t)(1u << (b % 8));
          }
          else {
            rowBytes[b / 8] &= (uint8_t)~(1u << (b % 8));
          }
          drawn = true;
        }
        // A row in which no bit was written is not marked, so blank rows of a glyph cause no
        // marking here.
        if(drawn) {
          lcdMarkRowDrawn((uint32_t)py);
        }
      }
      else for(uint32_t byteIndex = 0; byteIndex < bytesPerRow; byteIndex++) {
        uint8_t bits = data[r * bytesPerRow + byteIndex];
        if(miniC) {
          // Sets the left neighbour too, inside the byte only: 0010 0000 becomes 0110 0000. After
          // the halving of the columns a stroke one pixel wide can then cover two screen columns.
          bits = (uint8_t)(bits | (bits << 1));
        }
        for(uint32_t bit = 0; bit < 8; bit++) {
          const uint32_t c = 8 * byteIndex + bit;
          if(c >= glyph->colsGlyph || (bits & (0x80 >> bit)) == 0) {
            continue;
          }
          // At scale 15 the glyph columns 0, 1, 2 and 3 land on the screen columns 0, 1, 3 and 5.
          // The pixel at left fills the gaps at 2 and 4; without it the doubled digits would show
          // empty columns. left stays at 0 when px is 0.
          const uint32_t px = x + ((((lead + c) * scale) >> miniC) >> 3);
          const uint32_t left = px == 0 ? 0 : px - 1;
          glyphPixel(px, py, videoMode);
          if(boldString == 1) {
            glyphPixel(px + 1, py, videoMode);
          }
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
    // With doubling a glyph row moves p on by two, but rows 3, 6, 9 and 12 by one: rows 0 to 4
    // start at offsets 0, 2, 4, 6 and 7. The second screen row of those four is therefore shared
    // with the next glyph row.
    if(vd && r != 3 && r != 6 && r != 9 && r != 12) {
      p++;
    }
  }

  // The advance is taken from the scaled full width, so it does not depend on which pixels were
  // painted or lay beyond the screen.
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
  const int32_t  n      = (int32_t)strnlen(string, 32767);
  // One glyph is one byte, or two bytes when the first has its high bit set. In a string of one
  // glyph both margin switches apply to it; in a longer one the first glyph obeys showLeadingCols,
  // the last showEndingCols, and those between keep both margins.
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

    // Line breaking is tried past column 380 only, and the glyph is measured there before it is
    // drawn. If it would pass the right edge it starts a new line at x0, 20 rows lower (8 for
    // tinyFont). Clearing noShow afterwards is right because the condition found it clear.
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
    x = showGlyphCode(charCode, font, x, y - raiseString, videoMode, lead, end, false) - compressString;

    if(limit != nullptr) {
      if((int64_t)(int32_t)x > width) {
        if(!showEndingCols) {
          const uint8_t savedNoShow = noShow;
          // The glyph that overran is measured once more from its own start without its ending
          // columns, since those may be the only part that does not fit. noShow goes back to what
          // it was, as the caller is usually measuring as well.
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
      // The newlines are taken after the glyph before them, each moving down one line, so two in a
      // row leave an empty line.
      while(pos < n && bytes[pos] == '\n') {
        pos++;
        x = x0;
        y += lineHeightOf(font);
      }
    }
  }

  // Both settings end with the string, so a caller that measures a text and then draws it has to
  // set them for each of the two passes.
  compressString = 0;
  raiseString    = 0;
  return x;
}

uint32_t showString(const char *string, const font_t *font, uint32_t x, int32_t y, videoMode_t videoMode, bool showLeadingCols, bool showEndingCols) {
  return _doShowString(string, font, x, y, nullptr, 0, videoMode, showLeadingCols, showEndingCols, false);
}

// The same drawing with the font given by number; an unknown number draws nothing and answers x
// unchanged.
uint32_t showString(const char *str, int fontId, uint32_t x, uint32_t y, int videoMode, bool showLeadingCols, bool showEndingCols) {
  const font_t *font = fontOfId(fontId);
  if(font == nullptr) {
    return x;
  }
  return showString(str, font, x, (int32_t)y, videoMode, showLeadingCols, showEndingCols);
}

// Sets the drawing globals for one string and leaves bold, compress, raise and noShow at 0
// afterwards, whatever they held before. A caller that is itself measuring with noShow must set it
// again.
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

// Answers the font of a mode, or nullptr for an unknown one, which the callers take as nothing to
// draw. It changes combinationFonts, which _resetStringMode does not restore: the callers save it
// before this call and put it back themselves.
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
  // Turns the drawing below into a measurement. The flag must not be restored here:
  // _resetStringMode, at the end of showStringPelmo, clears it. As the text starts at column 0,
  // the x answered is its width.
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

// A result above limitWidth says that the string does not fit; it is not the full width, because
// measuring stops at the first glyph that passes the limit. With a limit of 400 a very long text
// answers little more than 400.
int32_t stringWidthWithLimitPelmo(const char *string, uint8_t mode, uint8_t comp, int32_t limitWidth, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  const char *after;
  return measureWithLimit(string, mode, comp, limitWidth, withLeadingEmptyRows, withEndingEmptyRows, &after);
}

// Answers a pointer into string itself, at the first glyph that does not fit, so it lives as long
// as the string does. When the whole text fits it points at the terminator.
const char *stringAfterPixelsPelmo(const char *string, uint8_t mode, uint8_t comp, int32_t width, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  const char *after;
  measureWithLimit(string, mode, comp, width, withLeadingEmptyRows, withEndingEmptyRows, &after);
  return after;
}

// Moves offset past the glyph it measured, which lets getStringBounds walk a string with it. A
// code the font lacks raises the fault screen and counts as size 0.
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
  // Widths add up and the height is that of the tallest glyph; an empty string gives 0 for both.
  // These are the font's own sizes, without the enlarging or halving that showGlyphCode may apply.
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
// Rules, SHOW lines and the multi-line editor text
// ---------------------------------------------------------------------------
uint8_t  overrideShowBottomLine = 0;
uint8_t  multiEdLines           = 1;
// Tells the refresh how much room the edited text takes: in CM_AIM _refreshNormalScreen draws T, Z
// and Y only while this is 3, otherwise just the X line with the text.
uint8_t  yMultiLineEdOffset     = 1;
uint8_t  xMultiLineEdOffset     = 0;
uint16_t current_cursor_x       = 0;
uint16_t current_cursor_y       = 0;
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
  const bool textBelow = (temporaryInformation == TI_SHOW_REGISTER_SMALL && tmpString[5 * SHOW_LINE_LENGTH] != 0)
                      || (temporaryInformation == TI_SHOW_REGISTER_TINY && tmpString[14 * SHOW_LINE_LENGTH] != 0);
  if(textBelow && overrideShowBottomLine == 0) {
    return;
  }
  int32_t row = 168;
  if(overrideShowBottomLine != 0) {
    // The override counts tenths of a 36-row line up from row 240: 10 gives row 204 and 20 gives
    // row 168.
    row = (int32_t)(240.0f - 36.0f * (float)overrideShowBottomLine / 10.0f);
  }
  if(temporaryInformation == TI_SHOW_REGISTER_BIG) {
    row -= 2;
  }
  drawSinglePixelFullWidthLine(row);
  // The override serves one rule. The early return above is taken only when it is 0 already, so
  // none survives the call.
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
  static const struct { uint8_t mode; uint8_t comp; } modes[] = {
    {stdnumEnlarge, 0}, {stdEnlarge, 0}, {stdNoEnlarge, 0}, {numSmall, 0}, {numSmall, 1},
  };
  if(offset >= TMP_STR_LENGTH) {
    return;
  }
  const char   *line = tmpString + offset;
  const int32_t y    = 21 + 37 * n;
  // From the largest form to the smallest: the first that stays within 399 columns is drawn and
  // ends the search. The measuring is cut off at the screen width, so for a text that fails w is
  // only known to be too large.
  for(const auto &m : modes) {
    const int32_t w = stringWidthWithLimitPelmo(line, m.mode, m.comp, SCREEN_WIDTH, true, true);
    if(w <= SCREEN_WIDTH - 1) {
      showStringPelmo(line, m.mode, m.comp, (uint32_t)(SCREEN_WIDTH - w), y, vmNormal, true, true);
      return;
    }
  }
  // Last resort when no form fits: the first two bytes (fewer in a shorter line) are dropped and
  // the rest is tried in the standard font. If that is too wide as well, nothing is drawn.
  const char *rest = line + (line[0] == 0 ? 0 : line[1] == 0 ? 1 : 2);
  const int32_t w = stringWidth(rest, &standardFont, true, true);
  if(w <= SCREEN_WIDTH - 1) {
    showString(rest, &standardFont, (uint32_t)(SCREEN_WIDTH - w), y, vmNormal, true, true);
  }
}

// Lays out and draws the text being edited from byte offset on, breaking it over a few lines, and
// leaves in xCursor and yCursor the place where the text ended. Besides drawing, it settles
// multiEdLines and yMultiLineEdOffset, which tell others how much of the stack area the text
// takes.
uint32_t showStringEdPelmo(uint8_t lastline, int16_t offset, int16_t edcursor, const char *string, uint32_t x, int32_t y, videoMode_t videoMode,
                           bool showLeadingCols, bool showEndingCols, bool noCursor) {
  const font_t *font = combinationFonts == 2 ? &numericFont : &standardFont;
  xMultiLineEdOffset = 0;

  int32_t pitch = 35;
  // A text of up to 350 columns in the numeric font gets the two-line layout, a longer one three
  // lines. The measure is the numeric font even when the drawing uses the standard one.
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

  // Opens the stack region for the next refresh: the text can grow or shrink by whole lines, and
  // what stood there before has to be cleared.
  screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STACK;
  last_CM = calcMode;

  // More lines asked for than the offset allows: the text starts at the left edge, higher up. With
  // the three-line layout y becomes (1 + 1) * 34 = 68, with the two-line layout (3 + 1) * 34 =
  // 136, and under the classic look 0.
  if(yMultiLineEdOffset < lastline) {
    x = 0;
    y = (yMultiLineEdOffset + 1) * (pitch - 1);
  }
  int32_t lineCounter = lastline;

  int16_t pos = offset;
  while(string[pos] != 0) {
    // The cursor is a bar two columns wide in front of its glyph. x moves on by 2 even with
    // noCursor, so the text does not shift when the bar is hidden. A cursor after the last glyph
    // is not met in this loop; xCursor and yCursor hold that place.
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
      x += 2;
    }

    const int16_t  start    = pos;
    const uint16_t charCode = charCodeFromString(string, &pos);
    // A code that does not move pos would keep the loop running for ever.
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
    // The last glyph is given 8 columns more, so the line breaks earlier when little would be left
    // behind it.
    if(string[pos] == 0) {
      w += 8;
    }

    // Line breaking by a countdown from lastline. With lastline 3 the first break (counter 3)
    // continues at column 0, the second (counter 2) at column 1, and at counter 1 the drawing
    // stops where it is: three lines in all. The early exit still records the cursor position.
    if((int64_t)x + w >= 388) {
      if(lineCounter == lastline) {
        x = 0;
      }
      else if(lineCounter >= 2) {
        x = 1;
      }
      else {
        xCursor = x;
        yCursor = (uint32_t)y;
        return x;
      }
      y += pitch;
      lineCounter--;
    }

    // A y still at -100 draws no glyph, while the layout variables set above keep their new
    // values. maxiC is raised for the glyph alone, so that enlargement applies, and goes back to
    // what it was.
    if(y != -100) {
      const uint8_t savedMaxiC = maxiC;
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

// ===========================================================================
// Register lines
//
// Rules of the register lines:
// 1. A line clears its band before it draws, and everything it draws stays
//    inside the frame buffer: right-aligned texts never start left of column
//    0 (rightAlignedX), glyphs beyond column 399 are skipped by the glyph
//    drawing, every rectangle is clipped to the screen.
// 2. Each call keeps its state in locals and leaves temporaryInformation and
//    displayStack as it found them: the calls re-enter (a notice with X
//    redraws all four lines).
// 3. A text that does not fit is replaced by a fixed message or cut with an
//    ellipsis as the value rules say; it is never clipped by the screen edge.
// ===========================================================================

int16_t  lineTWidth           = 0;
// Written by updateMatrixHeightCache and read for each line while X holds a matrix. It is not
// recomputed during drawing, so it has to be brought up to date after the matrix changes and
// before the lines are drawn.
uint8_t  cachedDisplayStack   = 4;
// True while T, Z and Y already stand on the screen during number entry, so that a keystroke
// redraws X alone. Whatever clears the stack area or changes those lines must set it to false, or
// they stay blank or old.
bool     refreshNIMdone       = false;
// When true, number entry does not take the short way through refreshNIMdone but draws the four
// lines like the other modes, unless the stack region is kept.
bool     skippedStackLines    = false;
int16_t  refreshScreenCounter = 0;
// May be null. The calls in the refresh test for that, and _selectiveClearScreen then leaves the
// softkey area alone, since nothing would fill it again.
void   (*softkeysDrawer)(void)                          = nullptr;
void   (*shiftAndArgumentLineDrawer)(bool clearShiftCell) = nullptr;

// Row 0 stands for any number outside 1 to 7. The rows count from Monday as 1, so a day number
// serves directly as the index.
const char nameOfWday_en[8][30] = {
  "invalid day of week", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
};

// The row with item 0 ends the search in getConfirmationTiId and is also the general question, so
// it must stay last; a new question goes above it.
const confirmationTI_t confirmationTI[11] = {
  {ITM_DELALL,  "Delete all?"},
  {ITM_CLFALL,  "Clear all flags?"},
  {ITM_DELPALL, "Delete all programs?"},
  {ITM_CLREGS,  "Clear registers?"},
  {ITM_RESET,   "Reset?"},
  {ITM_DELBKUP, "Delete both backup files?"},
  {ITM_CLMALL,  "Clear all user menus?"},
  {ITM_CLVALL,  "Clear all user variables?"},
  {ITM_DELMALL, "Delete all user menus?"},
  {ITM_DELVALL, "Delete all user variables?"},
  {0,           "Are you sure?"},
};

uint8_t getConfirmationTiId(void) {
  uint8_t row = 0;
  for(; confirmationTI[row].item != 0; row++) {
    // The match is by the function that waits for confirmation, not by an item number. With none
    // pending, or one that is not in the table, the loop runs to the closing row 10 and its
    // general question.
    if(confirmedFunction != nullptr && indexOfItems[confirmationTI[row].item].func == confirmedFunction) {
      break;
    }
  }
  return row;
}

#define FYREL_MODEL_NAME    "Fyrel Sim"
#define FYREL_VERSION_TEXT  "00.109.03.03b0"

static const char versionLine[]    = "  " FYREL_MODEL_NAME " " FYREL_VERSION_TEXT ", dated " __DATE__ ".";
static const char buildLine[]      = "  Fyrel custom build, " __DATE__ " " __TIME__;
static const char disclaimerText[] = "  This simulator comes without any warranty.\n"
                                     "  Do not use it where a wrong result does harm.\n"
                                     "  Press any key to continue.";
static const char creditsText[]    = "Fyrel, a simulator of an RPN scientific calculator,\n"
                                     "written by the Fyrel developers with the help of\n"
                                     "everyone who tested it and reported what went wrong.";

// The column at which a text of width pixels ends at column right, never
// left of column 0.
static uint32_t rightAlignedX(int32_t right, int32_t width) {
  return width >= right ? 0 : (uint32_t)(right - width);
}

static void drawStandardText(const char *text, int32_t x, int32_t y) {
  showString(text, &standardFont, (uint32_t)(x < 0 ? 0 : x), y, vmNormal, true, true);
}

// A notice right-aligned in the standard font, measured with both margins.
static void drawRightAlignedNotice(const char *text, int32_t y) {
  drawStandardText(text, (int32_t)rightAlignedX(SCREEN_WIDTH, stringWidth(text, &standardFont, true, true)), y);
}

// A value text that ends at column right: measured without the leading
// columns of its first glyph, drawn without them. It is measured by the
// rasteriser itself: under the classic look the plain-font width rounds
// each glyph's parts on their own and comes out a few columns short of what
// the enlarged digits take.
static int16_t drawRightAlignedValue(const char *text, const font_t *font, int32_t right, int32_t y) {
  const uint8_t savedNoShow = noShow;
  // showString does not touch noShow, so it is set and restored here by hand. Restoring the saved
  // value, not 0, lets this function run inside a measurement without painting.
  noShow = 1;
  const int16_t width = (int16_t)showString(text, font, 0, 0, vmNormal, false, true);
  noShow = savedNoShow;
  showString(text, font, rightAlignedX(right, width), y, vmNormal, false, true);
  return width;
}


static bool isMatrixType(uint32_t dataType) {
  return dataType == dtReal34Matrix || dataType == dtComplex34Matrix;
}

// Whether text holds the glyph code (compared glyph by glyph).
static bool textHoldsGlyph(const char *text, uint16_t code) {
  // Walks by glyph, because two neighbouring glyphs could hold the searched byte pair across their
  // border. A code that does not advance ends the search instead of looping.
  int16_t pos = 0;
  while(text[pos] != 0) {
    const int16_t start = pos;
    if(charCodeFromString(text, &pos) == code) {
      return true;
    }
    if(pos == start) {
      break;
    }
  }
  return false;
}

// Clears the band of one stack line, each higher register one line height further up. For X with
// both margins these are rows 128 to 128 + 36 + 7 - 1 = 170, right down to the softkey area at row
// 171. Without the top margin the band starts 4 rows lower and is 4 rows shorter.
void clearRegisterLine(calcRegister_t regist, bool clearTop, bool clearBottom) {
  if(regist < REGISTER_X || regist > REGISTER_T) {
    return;
  }
  uint32_t height = clearTop ? 36 : 32;
  if(clearBottom) {
    height += regist == REGISTER_X ? 7 : 4;
  }
  const uint32_t top = 128 - REGISTER_LINE_HEIGHT * (uint32_t)(regist - REGISTER_X) + (clearTop ? 0 : 4);
  lcd_fill_rect(0, top, SCREEN_WIDTH, height, 0);
}

bool displayTrueFalse(calcRegister_t regist) {
  (void)regist;  // the answer always goes on the Z line
  if(temporaryInformation == TI_FALSE) {
    // The blanks clear their own cells from row 64 on, as drawing a glyph empties its box first.
    // The word follows two rows lower, so what stood above and behind it is gone.
    drawStandardText("     ", 1, 64);
    drawStandardText("false", 1, 66);
    return true;
  }
  if(temporaryInformation == TI_TRUE) {
    drawStandardText("    ", 1, 64);
    drawStandardText("true", 1, 66);
    return true;
  }
  return false;
}

void displayTemporaryInformationOnX(const char *prefix) {
  const int16_t width = stringWidth(prefix, &standardFont, true, true);

  // The plain stack first, the notice laid over X after
  const uint8_t savedTemporaryInformation = temporaryInformation;
  // The lines are drawn by the same functions that led here. With the notice's code still set, the
  // X line would find the notice again and call this function without end; the code is put back
  // after the four lines.
  temporaryInformation = TI_NO_INFO;
  refreshRegisterLine(REGISTER_T);
  refreshRegisterLine(REGISTER_Z);
  refreshRegisterLine(REGISTER_Y);
  refreshRegisterLine(REGISTER_X);
  temporaryInformation = savedTemporaryInformation;

  // The room left for the value: a notice 60 wide leaves 400 - 1 - 60 = 339 columns.
  const int16_t maxWidth = (int16_t)(SCREEN_WIDTH - 1 - width);
  const uint32_t tag = getRegisterTag(REGISTER_X);
  switch(getRegisterDataType(REGISTER_X)) {
    case dtReal34:
    case dtComplex34: {
      // X was drawn just above with the full width to itself. It is cleared and formatted again
      // for the narrower room, so that the notice on the left and the value on the right do not
      // overlap.
      clearRegisterLine(REGISTER_X, true, true);
      if(getRegisterDataType(REGISTER_X) == dtComplex34) {
        complex34ToDisplayString(REGISTER_COMPLEX34_DATA(REGISTER_X), tmpString, &numericFont, maxWidth, NUMBER_OF_DISPLAY_DIGITS, true, true, LIMITIRFRAC,
                                 (uint16_t)(tag & ~(uint32_t)amPolar), (tag & amPolar) != 0);
      }
      else if(getSystemFlag(FLAG_FRACT)) {
        fractionToDisplayString(REGISTER_X, tmpString);
      }
      else {
        real34ToDisplayString(REGISTER_REAL34_DATA(REGISTER_X), tag, tmpString, &numericFont, maxWidth, NUMBER_OF_DISPLAY_DIGITS, true, true, LIMITIRFRAC);
      }
      drawStandardText(prefix, 1, 138);
      drawRightAlignedValue(tmpString, &numericFont, SCREEN_WIDTH, Y_POSITION_OF_REGISTER_X_LINE);
      break;
    }
    case dtLongInteger: {
      clearRegisterLine(REGISTER_X, true, true);
      longIntegerRegisterToDisplayString(REGISTER_X, tmpString, TMP_STR_LENGTH, maxWidth, 50, true);
      drawStandardText(prefix, 1, 138);
      // Three steps: the numeric font, then the standard font, then a fixed message in place of
      // the digits. The comparison uses the same room that the notice leaves.
      if(stringWidth(tmpString, &numericFont, false, true) > SCREEN_WIDTH - (width + 1)) {
        if(stringWidth(tmpString, &standardFont, false, true) > SCREEN_WIDTH - (width + 1)) {
          snprintf(tmpString, TMP_STR_LENGTH, "%s", "Long integer representation too wide!");
        }
        drawRightAlignedValue(tmpString, &standardFont, SCREEN_WIDTH, 138);
      }
      else {
        drawRightAlignedValue(tmpString, &numericFont, SCREEN_WIDTH, Y_POSITION_OF_REGISTER_X_LINE);
      }
      break;
    }
    // Values of other types stay as the plain stack drew them, with the notice laid over their
    // left end.
    default:
      drawStandardText(prefix, 1, 138);
      break;
  }
}

// ---------------------------------------------------------------------------
// Notices: temporary information that takes the place of a line's value
// ---------------------------------------------------------------------------

static void clearFourLines(void) {
  clearRegisterLine(REGISTER_T, true, true);
  clearRegisterLine(REGISTER_Z, true, true);
  clearRegisterLine(REGISTER_Y, true, true);
  clearRegisterLine(REGISTER_X, true, true);
}

// Starts at column 1 and breaks lines at newlines and at the right edge, each 20 rows below the
// one before.
static void drawEnhancedText(const char *text, int32_t y) {
  showStringEnhanced(text, &standardFont, 1, y, vmNormal, true, true, 0, 0, 0, 0, true);
}

static const char *dayName(uint32_t day) {
  return nameOfWday_en[day >= 1 && day <= 7 ? day : 0];
}

static void drawFirstGregorianDay(int32_t y) {
  // The date is formatted from the scratch register
  const uint32_t type = getRegisterDataType(TEMP_REGISTER_1);
  // These three types are reused as they are, since the date is written over their real34 data;
  // another type is reallocated first. If that did not yield a date, nothing is drawn. Either way
  // the former content of TEMP_REGISTER_1 is lost.
  if(type != dtReal34 && type != dtDate && type != dtTime) {
    reallocateRegister(TEMP_REGISTER_1, dtDate, REAL34_SIZE_IN_BLOCKS, amNone);
    if(getRegisterDataType(TEMP_REGISTER_1) != dtDate) {
      return;
    }
  }
  real34_t jd;
  uInt32ToReal34(&jd, firstGregorianDay);
  julianDayToInternalDate(&jd, REGISTER_REAL34_DATA(TEMP_REGISTER_1));
  setRegisterDataType(TEMP_REGISTER_1, dtDate, amNone);
  char date[64];
  dateToDisplayString(TEMP_REGISTER_1, date);
  char text[128];
  snprintf(text, sizeof(text), "First Gregorian day set: %s", date);
  drawStandardText(text, 1, y);
}

static void drawWeekOfYearRule(int32_t y) {
  char text[300];
  snprintf(text, sizeof(text), "Week of Year rule set: %.29s.%.29s", dayName(firstDayOfWeek), dayName(firstWeekOfYearDay));
  drawStandardText(text, 1, y);
}

// Draws the notice of the temporary information on line regist, if it has
// one there. Answers true when the line is done (no value is drawn).
static bool drawNotice(calcRegister_t regist) {
  const bool onX = regist == REGISTER_X;
  char text[300];

  // A notice that belongs to X answers false on the other lines, so these still show their values.
  // Notices that own the whole area answer true on each line. The caller has already cleared the
  // line's band when it asks.
  switch(temporaryInformation) {
    case TI_STATISTIC_LR:
      if(getRegisterDataType(REGISTER_X) == dtReal34) {
        return false;  // a prefix of the real X
      }
      if(onX) {
        if((lrSelection & 0x01FF) == 0) {
          snprintf(text, sizeof(text), "%s", "L.R. selected to OrthoF");
        }
        else {
          snprintf(text, sizeof(text), "L.R. selected to %03u.", (unsigned)(lrSelection & 0x01FF));
        }
        drawRightAlignedNotice(text, 138);
        moreInfoOnError("In function _refreshRegisterLine:", "BestF is set, but will not work until REAL data points are used.", "Invalid input data type for this operation",
                        nullptr);
      }
      return true;

    case TI_BATTV:
    case TI_BYTES:
    case TI_BITS:
    case TI_SAVED:
    case TI_PRINT_COMPLETE:
    case TI_NOT_AVAILABLE:
    case TI_WOY:
    case TI_STATEFILE_RESTORED:
    case TI_SETTINGS_RESTORED:
    case TI_SUMS_RESTORED:
    case TI_VARIABLES_RESTORED:
    case TI_PROGRAM_LOADED: {
      if(!onX) {
        return false;
      }
      const char *prefix = "";
      switch(temporaryInformation) {
        case TI_BATTV:              prefix = "V\xa0\x07=";                   break;
        case TI_BYTES:              prefix = "Bytes\xa0\x07=";               break;
        case TI_BITS:               prefix = "Bits\xa0\x07=";                break;
        case TI_SAVED:              prefix = "Saved";                        break;
        case TI_PRINT_COMPLETE:     prefix = "Print completed";              break;
        case TI_NOT_AVAILABLE:      prefix = errorMessages[ERROR_TEXT_124];  break;
        case TI_WOY:                prefix = "Week of Year\xa0\x07=";        break;
        case TI_STATEFILE_RESTORED: prefix = errorMessages[ERROR_TEXT_108];  break;
        case TI_SETTINGS_RESTORED:  prefix = errorMessages[ERROR_TEXT_113];  break;
        case TI_SUMS_RESTORED:      prefix = errorMessages[ERROR_TEXT_114];  break;
        case TI_VARIABLES_RESTORED: prefix = errorMessages[ERROR_TEXT_115];  break;
        default:                    prefix = errorMessages[ERROR_TEXT_116];  break;
      }
      // This redraws the four lines from inside the drawing of X, which _refreshNormalScreen does
      // after the other lines; nothing comes later that would paint over the notice.
      displayTemporaryInformationOnX(prefix);
      return true;
    }

    case TI_WOY_RULE:
      if(!onX) {
        return false;
      }
      snprintf(text, sizeof(text), "%.29s.%.29s", dayName(firstDayOfWeek), dayName(firstWeekOfYearDay));
      displayTemporaryInformationOnX(text);
      return true;

    case TI_ARE_YOU_SURE:
      if(!onX) {
        return false;
      }
      drawStandardText(confirmationTI[getConfirmationTiId()].question, 1, 138);
      return true;

    case TI_WHO:
      // The text begins at row 66 and runs on below it, and each line clears its own band before
      // it asks for a notice. Drawing it again for Z, Y and X repairs what the clearing took;
      // after X it stands complete.
      if(regist != REGISTER_T) {
        drawEnhancedText(creditsText, 66);
      }
      return true;

    case TI_VERSION:
      if(!onX) {
        return false;
      }
      // T, Z and Y have drawn their values by now, as they answered false above, and the three
      // texts at rows 30, 66 and 102 reach into their bands.
      clearFourLines();
      drawEnhancedText(versionLine, 30);
      drawEnhancedText(buildLine, 66);
      drawEnhancedText(disclaimerText, 102);
      return true;

    // There is no test for the line: the notice is drawn with each one, and the last time after X
    // has cleared the band in which row 144 lies. The same goes for the two cases that follow.
    case TI_DISP_JULIAN:
      drawFirstGregorianDay(144);
      return true;

    case TI_DISP_WOY:
      drawWeekOfYearRule(144);
      return true;

    case TI_DISP_JULIAN_WOY:
      drawFirstGregorianDay(108);
      drawWeekOfYearRule(144);
      return true;

    case TI_KEYS:
      if(!onX) {
        return false;
      }
      drawStandardText(errorMessage, 1, 138);
      return true;

    case TI_TRUE:
    case TI_FALSE:
      // On the other lines the answer is false and their values are drawn as usual; on Z the word
      // takes the value's place.
      return regist == REGISTER_Z && displayTrueFalse(REGISTER_Z);

    case TI_RESET:
    case TI_DEL_ALL_PRGMS:
    case TI_CLEAR_ALL_FLAGS:
    case TI_CLEAR_ALL_MENUS:
    case TI_CLEAR_ALL_VARIABLES:
    case TI_DEL_ALL_MENUS:
    case TI_DEL_ALL_VARIABLES: {
      if(!onX) {
        return false;
      }
      uint8_t row = ERROR_TEXT_118;
      switch(temporaryInformation) {
        case TI_DEL_ALL_PRGMS:       row = ERROR_TEXT_121; break;
        case TI_CLEAR_ALL_FLAGS:     row = ERROR_TEXT_117; break;
        case TI_CLEAR_ALL_MENUS:     row = ERROR_TEXT_119; break;
        case TI_CLEAR_ALL_VARIABLES: row = ERROR_TEXT_120; break;
        case TI_DEL_ALL_MENUS:       row = ERROR_TEXT_122; break;
        case TI_DEL_ALL_VARIABLES:   row = ERROR_TEXT_123; break;
        default:                     break;
      }
      drawRightAlignedNotice(errorMessages[row], 138);
      return true;
    }

    case TI_BACKUP_RESTORED:
      if(!onX) {
        return false;
      }
      clearFourLines();
      drawStandardText(errorMessages[ERROR_TEXT_107], 1, 66);
      drawEnhancedText(versionLine, 102);
      drawEnhancedText(buildLine, 138);
      return true;

    case TI_PROGRAMS_RESTORED:
    case TI_REGISTERS_RESTORED: {
      if(!onX) {
        return false;
      }
      const bool programs = temporaryInformation == TI_PROGRAMS_RESTORED;
      // The run of blanks serves as a notice without ink: its width keeps the value of X clear of
      // the two text lines that are drawn at rows 129 and 149 next.
      displayTemporaryInformationOnX(programs ? "                                " : "                                  ");
      drawStandardText(errorMessages[programs ? ERROR_TEXT_109 : ERROR_TEXT_111], 1, 129);
      drawStandardText(errorMessages[programs ? ERROR_TEXT_110 : ERROR_TEXT_112], 1, 149);
      return true;
    }

    case TI_UNDO_DISABLED:
      if(!onX) {
        return false;
      }
      drawStandardText(errorMessages[ERROR_TI_UNDO_FAILED], 1, 138);
      return true;

    case TI_SHOW_REGISTER_SMALL:
    case TI_SHOW_REGISTER:
    case TI_SHOW_REGISTER_TINY:
      // The SHOW lines wait in tmpString, 120 bytes each. The other lines must answer true without
      // drawing a value, as formatting one would overwrite them. The drawing is left to X because
      // clearing the area earlier would be followed by further line clearing.
      if(onX) {
        clearScreenOld(false, true, true);
        const uint8_t lines = temporaryInformation == TI_SHOW_REGISTER_TINY ? 21 : 10;
        for(uint8_t i = 0; i < lines; i++) {
          showDispSmall((uint16_t)(120 * i), i);
        }
        showBottomLine();
      }
      return true;

    case TI_SHOW_REGISTER_BIG:
      // The big text goes out with T, the first line drawn. _refreshRegisterLine does not clear
      // the bands under this code, so the lines after T leave it standing.
      if(regist == REGISTER_T) {
        for(uint8_t i = 0; i < 6; i++) {
          showDisp((uint16_t)(120 * i), i);
        }
        showBottomLine();
      }
      return true;

    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// Prefixes: labels in front of a value
// ---------------------------------------------------------------------------

// The state of one line being drawn.
typedef struct {
  calcRegister_t regist;         // the register shown
  int16_t        baseY;          // top row of numeric-font text
  int16_t        checkHPoffset;  // rows the classic large digits are lifted
  char           prefix[200];
  int16_t        prefixWidth;    // standard-font width of the prefix + 1, 0 = none
  int16_t        lineWidth;      // width of the value text
  bool           view;           // the T line of the VIEW display: values start after the prefix
  bool           fromShow;       // X holds a value copied out of SHOW: the prefix says so
  char           viewText[TMP_STR_LENGTH];  // the T line's text after AVIEW or PROMPT, empty when none
} registerLine_t;

// A value of the line: right-aligned, or on the VIEW line after the prefix.
static int16_t placeValue(const registerLine_t *line, const char *text, const font_t *font, int32_t y) {
  if(!line->view) {
    return drawRightAlignedValue(text, font, SCREEN_WIDTH, y);
  }
  const uint8_t savedNoShow = noShow;
  noShow = 1;
  const int16_t width = (int16_t)showString(text, font, 0, 0, vmNormal, false, true);
  noShow = savedNoShow;
  showString(text, font, (uint32_t)line->prefixWidth, y, vmNormal, false, true);
  return width;
}

static void setPrefix(registerLine_t *line, const char *text, bool withColumns) {
  copyWholeGlyphs(line->prefix, sizeof(line->prefix), text);
  // Width 0 means no prefix, and drawPrefix then draws nothing. For any other text the extra
  // column accounts for the start at column 1, so the width is also the first free column and what
  // the formatters subtract from the screen width.
  line->prefixWidth = line->prefix[0] == 0 ? 0 : (int16_t)(stringWidth(line->prefix, &standardFont, withColumns, withColumns) + 1);
}

// The fixed labels of real values: on X, Y and Z (null: none on that line).
typedef struct {
  uint8_t     ti;
  const char *x;
  const char *y;
  const char *z;
} realPrefix_t;

// Searched from the top by realPrefix. A code listed here never reaches the switch there, even on
// a line whose label is null, so a code that needs a computed label must not be entered in this
// table.
static const realPrefix_t realPrefixes[] = {
  {TI_THETA_RADIUS,         "\x83\xb8 =",                           "r =",                                  nullptr},
  {TI_RADIUS_THETA,         "r =",                                  "\x83\xb8 =",                           nullptr},
  {TI_RADIUS_THETA_SWAPPED, "\x83\xb8 =",                           "r =",                                  nullptr},
  {TI_PERC,                 " % :",                                 nullptr,                                nullptr},
  {TI_PERCD,                "\x83\x94% :",                          nullptr,                                nullptr},
  {TI_PERCD2,               "\x83\x94% :",                          " % :",                                 nullptr},
  {TI_X_Y,                  "x : Re =",                             "y : Im =",                             nullptr},
  {TI_X_Y_SWAPPED,          "y : Im =",                             "x : Re =",                             nullptr},
  {TI_RE_IM,                "Im\xa0\x07=",                          "Re\xa0\x07=",                          nullptr},
  {TI_SUMX_SUMY,            "\x83\xa3x =",                          "\x83\xa3y =",                          nullptr},
  {TI_XMIN_YMIN,            "x\xa4\xa8\xa4\xa4\xa4\xa9 =",          "y\xa4\xa8\xa4\xa4\xa4\xa9 =",          nullptr},
  {TI_XMAX_YMAX,            "x\xa4\xa8\xa4\x9c\xa4\xb3 =",          "y\xa4\xa8\xa4\x9c\xa4\xb3 =",          nullptr},
  {TI_SA,                   "s(a\xa0\x80) =",                       "s(a\xa0\x81) =",                       nullptr},
  {TI_MEANX_MEANY,          "\x83\x78 =",                           "\x82\x33 =",                           nullptr},
  {TI_MEANX,                "\x83\x78 =",                           nullptr,                                nullptr},
  {TI_PCTILEX_PCTILEY,      "pctile\xa4\xb3 =",                     "pctile\xa4\xb4 =",                     nullptr},
  {TI_MEDIANX_MEDIANY,      "md\xa4\xb3 =",                         "md\xa4\xb4 =",                         nullptr},
  {TI_Q1X_Q1Y,              "Q\xa0\x81\xa0\x04\xa4\xb3 =",          "Q\xa0\x81\xa0\x04\xa4\xb4 =",          nullptr},
  {TI_Q3X_Q3Y,              "Q\xa0\x83\xa0\x04\xa4\xb3 =",          "Q\xa0\x83\xa0\x04\xa4\xb4 =",          nullptr},
  {TI_MADX_MADY,            "mad\xa4\xb3 =",                        "mad\xa4\xb4 =",                        nullptr},
  {TI_IQRX_IQRY,            "iqr\xa4\xb3 =",                        "iqr\xa4\xb4 =",                        nullptr},
  {TI_RANGEX_RANGEY,        "rg\xa4\xb3 =",                         "rg\xa4\xb4 =",                         nullptr},
  {TI_SAMPLSTDDEV,          "s\xa4\xb3 =",                          "s\xa4\xb4 =",                          nullptr},
  {TI_POPLSTDDEV,           "\x83\xc3\xa4\xb3 =",                   "\x83\xc3\xa4\xb4 =",                   nullptr},
  {TI_STDERR,               "s\xa4\xa8\xa4\xb3 =",                  "s\xa4\xa8\xa4\xb4 =",                  nullptr},
  {TI_GEOMMEANX_GEOMMEANY,  "\x83\x78\xa4\xd6 =",                   "\x82\x33\xa4\xd6 =",                   nullptr},
  {TI_GEOMSAMPLSTDDEV,      "\x83\xb5\xa4\xb3 =",                   "\x83\xb5\xa4\xb4 =",                   nullptr},
  {TI_GEOMPOPLSTDDEV,       "\x83\xb5\xa4\xab\xa4\xb3 =",           "\x83\xb5\xa4\xab\xa4\xb4 =",           nullptr},
  {TI_GEOMSTDERR,           "\x83\xb5\xa4\xa8\xa4\xb3 =",           "\x83\xb5\xa4\xa8\xa4\xb4 =",           nullptr},
  {TI_WEIGHTEDMEANX,        "\x83\x78\xa4\xb2 =",                   nullptr,                                nullptr},
  {TI_WEIGHTEDSAMPLSTDDEV,  "s\xa4\xb2 =",                          nullptr,                                nullptr},
  {TI_WEIGHTEDPOPLSTDDEV,   "\x83\xc3\xa4\xb2 =",                   nullptr,                                nullptr},
  {TI_WEIGHTEDSTDERR,       "s\xa4\xa8\xa4\xb2 =",                  nullptr,                                nullptr},
  {TI_STATISTIC_HISTO,      "\xa1\x91" "BIN\xa0\x07:",              "\xa1\x93" "BIN\xa0\x07:",              "nBINS\xa0\x07:"},
  {TI_ROOTS3,               "Root\xa0\x07:",                        "Root\xa0\x07:",                        "Root\xa0\x07:"},
  {TI_ROOTS2,               "Root\xa0\x07:",                        "Root\xa0\x07:",                        nullptr},
  {TI_SMI,                  "s\xa4\xa8\xa4\xa4 =",                  nullptr,                                nullptr},
  {TI_HARMMEANX_HARMMEANY,  "\x83\x78\xa4\xd7 =",                   "\x82\x33\xa4\xd7 =",                   nullptr},
  {TI_RMSMEANX_RMSMEANY,    "\x83\x78\xa4\xe1\xa4\xdc\xa4\xe2 =",   "\x82\x33\xa4\xe1\xa4\xdc\xa4\xe2 =",   nullptr},
  {TI_ELLIPSE_K,            "eccentricity e=k=\xa2\x1am\xa0\x07:",  nullptr,                                nullptr},
  {TI_ELLIPSE_M,            "modulus m=k\xa1\x62\xa0\x07:",         nullptr,                                nullptr},
  {TI_ELLIPSE_Theta,        "eccentricity angle \x83\xb8\xa0\x07:", nullptr,                                nullptr},
  {TI_ACC,                  "ACC\xa0\x07:",                         nullptr,                                nullptr},
  {TI_ULIM,                 "\xa1\x91 Upper limit\xa0\x07:",        nullptr,                                nullptr},
  {TI_LLIM,                 "\xa1\x93 Lower limit\xa0\x07:",        nullptr,                                nullptr},
  {TI_INTEGRAL,             "\xa2\x2b\xa2\x48",                     "Accuracy \xa2\x48",                    nullptr},
  {TI_FUNCTION,             "f =",                                  nullptr,                                nullptr},
  {TI_FROM_DMS,             "decimal\x80\xb0:",                     nullptr,                                nullptr},
  {TI_FROM_HMS,             "decimal h:",                           nullptr,                                nullptr},
  {TI_FROM_MS_TIME,         "hh.mmss:",                             nullptr,                                nullptr},
  {TI_FROM_MS_DEG,          "dd.mmss:",                             nullptr,                                nullptr},
  {TI_AMORT_BAL,            "Balance remaining =",                  nullptr,                                nullptr},
  {TI_AMORT_PRN,            "\x83\xa3" " of principal to P2 =",     nullptr,                                nullptr},
  {TI_AMORT_INT,            "\x83\xa3" " of interest to P2 =",      nullptr,                                nullptr},
  {TI_AMORT_P1,             "From period P1:",                      nullptr,                                nullptr},
  {TI_AMORT_P2,             "To period P2:",                        nullptr,                                nullptr},
  {TI_TVM_EFF,              "EFF%/a = EFF%YR = EAR =",              nullptr,                                nullptr},
  {TI_TVM_IA,               "I%/a = I%YR = NAR =",                  nullptr,                                nullptr},
};

// The name of the chosen fit model in front of a forecast label: the name,
// an asterisk when several models are selected, a figure space.
static void appendModelName(char *text, size_t size) {
  if(lrChosen == 0) {
    return;
  }
  char name[64];
  snprintf(name, sizeof(name), "%s", getCurveFitModeName(lrChosen));
  size_t length = strlen(name);
  // Trailing blanks of the name are dropped, because the asterisk or the figure space follows
  // directly.
  while(length > 0 && name[length - 1] == ' ') {
    name[--length] = 0;
  }
  // Each of the low ten bits of lrSelection stands for one selected model: 0x003 has two bits set
  // and gives the asterisk, 0x004 has one and gives none.
  const bool several = __builtin_popcount(lrSelection & 0x03FF) > 1;
  snprintf(text + strlen(text), size - strlen(text), "%s%s" STD_SPACE_FIGURE, name, several ? STD_SUP_ASTERISK : "");
}

// The data-point count of the statistical sums (X only); with drawRule the
// full-width rule at row 94.
static void sigmaPlusPrefix(registerLine_t *line, bool drawRule) {
  // Without statistical sums the prefix stays as it is and no rule is drawn.
  if(statisticalSumsPointer == nullptr) {
    return;
  }
  bool error = false;
  // The first number of the sums block is the count. 1 gives "001 data point" and 7 gives "007
  // data points".
  const int32_t n = realToInt32Pelmo((const real_t *)statisticalSumsPointer, &error);
  char text[40];
  snprintf(text, sizeof(text), "%03d data point%s", (int)n, n > 1 ? "s" : "");
  setPrefix(line, text, true);
  if(drawRule) {
    drawSinglePixelFullWidthLine(94);
  }
}

// The register type after TYPE: X holds t.abc.
static void regTypePrefix(registerLine_t *line) {
  static const char typeName[10][14] = {"LongInteger", "Real", "Complex", "Time", "Date", "String", "RealMatrix", "ComplexMatrix", "ShortInteger", "Config"};
  static const char vecDim[6][3]     = {"", "", "2D", "3D", "3D", ""};
  static const char coordMode[6][6]  = {"RECT", "POLAR", "RECT", "RECT", "SPH", "CYL"};
  static const char angleSuffix[5][10] = {", MUL\x83\xc0", ", DMS", ", Degree", ", Grad", ", Radian"};

  real34_t x;
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    x = *REGISTER_REAL34_DATA(REGISTER_X);
  }
  else if(getRegisterDataType(REGISTER_X) == dtLongInteger) {
    convertLongIntegerRegisterToReal34(REGISTER_X, &x);
  }
  else {
    return;
  }
  real34_t whole;
  real34_t thousand;
  real34_t scaled;
  uint32_t status = 0;
  // Takes the number apart in decimal, dropping and not rounding what lies below the thousandths.
  // 6.142 gives t = 6, scaled = 6142, s = 142 and from it a = 1, p = 4, v = 2. An X that is
  // neither real nor long integer has left above without a prefix.
  real34ToIntegralValue(&whole, &x, &ctxtReal34, DEC_ROUND_DOWN);
  int32ToReal34(&thousand, 1000);
  real34Multiply(&scaled, &x, &thousand, &ctxtReal34);
  real34ToIntegralValue(&scaled, &scaled, &ctxtReal34, DEC_ROUND_DOWN);
  const int32_t t = real34ToInt32(&whole, &status);
  const int32_t s = real34ToInt32(&scaled, &status) - 1000 * t;
  const int32_t a = s / 100;
  const int32_t p = (s / 10) % 10;
  const int32_t v = s % 10;

  char text[100];
  // The range test protects the table of ten names; any other t shows a question mark.
  snprintf(text, sizeof(text), "%s", t >= 0 && t <= 9 ? typeName[t] : "?");
  const char *suffix = a >= 1 && a <= 5 ? angleSuffix[a - 1] : "";
  const size_t n = strlen(text);
  switch(t) {
    case dtShortInteger:
      // The first two decimals are the base: 8.160 gives a = 1 and p = 6, thus base 16.
      snprintf(text + n, sizeof(text) - n, ", base %d", (int)(10 * a + p));
      break;
    case dtReal34Matrix:
      if(p == 0 && v > 0) {
        snprintf(text + n, sizeof(text) - n, "%s", v == 2 ? ", col vector" : ", row vector");
      }
      else if(p >= 2 && p <= 4) {
        // m selects the coordinate name: p = 4 always gives CYL; p = 3 gives SPH with an angle
        // digit and RECT without; p = 2 gives POLAR or RECT in the same way. For 6.142 that is
        // "RealMatrix, 3D CYL", the first angle suffix and ", col".
        const int m = p == 4 ? 5 : a != 0 ? (p == 3 ? 4 : 1) : (p == 3 ? 3 : 2);
        snprintf(text + n, sizeof(text) - n, ", %s %s%s%s", vecDim[p], coordMode[m], suffix, v == 2 ? ", col" : "");
      }
      break;
    case dtComplex34Matrix:
      snprintf(text + n, sizeof(text) - n, ", %s%s%s", p != 0 ? "POLAR" : "RECT", suffix, v == 1 ? ", row" : v == 2 ? ", col" : "");
      break;
    case dtComplex34:
      snprintf(text + n, sizeof(text) - n, ", %s%s", a != 0 ? "POLAR" : "RECT", suffix);
      break;
    default:
      snprintf(text + n, sizeof(text) - n, "%s", suffix);
      break;
  }
  setPrefix(line, text, true);
}

// The label in front of a real value on its line, from the temporary
// information.
static void realPrefix(registerLine_t *line) {
  // Looks in the fixed table first, then in the switch for labels that are computed or depend on
  // flags. What neither knows goes to temporaryInformationRealLabel. A prefix set earlier by
  // _refreshRegisterLine stays unless one of these writes a new one.
  const calcRegister_t regist = line->regist;
  const bool onX = regist == REGISTER_X;
  char text[200] = "";

  for(const realPrefix_t &entry : realPrefixes) {
    if(entry.ti == temporaryInformation) {
      const char *label = regist == REGISTER_X ? entry.x : regist == REGISTER_Y ? entry.y : regist == REGISTER_Z ? entry.z : nullptr;
      if(label != nullptr) {
        if(temporaryInformation == TI_INTEGRAL && onX) {
          copyWholeGlyphs(line->prefix, sizeof(line->prefix), label);
          // This label is drawn in the numeric font by drawRealLine, so it is measured in that
          // font too; the standard font would give a width that does not match what is drawn.
          line->prefixWidth = (int16_t)(stringWidth(line->prefix, &numericFont, true, true) + 1);
        }
        else {
          setPrefix(line, label, true);
        }
      }
      return;
    }
  }

  switch(temporaryInformation) {
    case TI_CALCY:
    case TI_CALCX:
    case TI_CALCX2:
    case TI_CORR: {
      const char *label = nullptr;
      if(onX) {
        label = temporaryInformation == TI_CALCY ? "\x81\x77 =" : temporaryInformation == TI_CALCX ? "\x83\x79 =" : temporaryInformation == TI_CALCX2 ? "\x83\x79\xa0\x81 =" : "r =";
      }
      else if(regist == REGISTER_Y && temporaryInformation == TI_CALCX2) {
        label = "\x83\x79\xa0\x82 =";
      }
      if(label != nullptr) {
        appendModelName(text, sizeof(text));
        snprintf(text + strlen(text), sizeof(text) - strlen(text), "%s", label);
        setPrefix(line, text, false);
      }
      break;
    }
    case TI_STATISTIC_SUMS:
      if(onX) {
        sigmaPlusPrefix(line, true);
      }
      break;
    case TI_STATISTIC_LR:
      if(onX) {
        if((lrSelection & 0x01FF) == 0) {
          setPrefix(line, "L.R. selected to OrthoF", true);
        }
        else {
          snprintf(text, sizeof(text), "L.R. selected to %03u", (unsigned)(lrSelection & 0x01FF));
          setPrefix(line, text, true);
        }
      }
      break;
    case TI_1ST_DERIVATIVE:
    case TI_2ND_DERIVATIVE:
      if(onX) {
        // errorMessage carries the function's name here, not an error. At most 150 bytes of it are
        // taken, so the quote mark and the closing glyph still fit in text.
        snprintf(text, sizeof(text), "%.150sf%c\xa2\x48", errorMessage, temporaryInformation == TI_1ST_DERIVATIVE ? '\'' : '"');
        setPrefix(line, text, true);
      }
      break;
    case TI_CONV_MENU_STR:
      if(onX) {
        snprintf(text, sizeof(text), " %.150s:", errorMessage);
        setPrefix(line, text, true);
      }
      break;
    case TI_FROM_DATEX:
      if(onX) {
        setPrefix(line, getSystemFlag(FLAG_DMY) ? "dd.mmyyyy:" : getSystemFlag(FLAG_MDY) ? "mm.ddyyyy:" : "yyyy.mmdd:", true);
      }
      break;
    case TI_REGTYPE:
      if(onX) {
        regTypePrefix(line);
      }
      break;
    case TI_STORCL:
      if(onX) {
        viewStoRcl(line->prefix, &line->prefixWidth);
      }
      break;
    case TI_ABC:
    case TI_ABBCCA:
    case TI_012:
      elecTI(regist, line->prefix, &line->prefixWidth);
      break;
    default:
      temporaryInformationRealLabel(regist, line->prefix, &line->prefixWidth);
      break;
  }
}

// ---------------------------------------------------------------------------
// Value lines by data type
// ---------------------------------------------------------------------------

static void drawPrefix(const registerLine_t *line, int32_t y) {
  if(line->prefixWidth > 0) {
    drawStandardText(line->prefix, 1, y);
  }
}

static void drawTooWide(const char *message, const char *text) {
  moreInfoOnError("In function _refreshRegisterLine:", message, text, nullptr);
}

static void drawRealLine(registerLine_t *line) {
  const calcRegister_t regist = line->regist;
  const real34_t      *value  = REGISTER_REAL34_DATA(regist);
  const int16_t        lift   = line->checkHPoffset;

  // Fractions are used for zero and for sizes below const34_1e6; a larger value goes on to the
  // ordinary form even with FLAG_FRACT set. This branch does not call realPrefix, so it shows only
  // a prefix that was set before, such as the name of a viewed register.
  if(getSystemFlag(FLAG_FRACT) && (real34IsZero(value) || real34CompareAbsLessThan(value, const34_1e6))) {
    fractionToDisplayString(regist, tmpString);
    drawPrefix(line, line->baseY + 6 - lift);
    if(stringWidth(tmpString, &numericFont, false, true) <= SCREEN_WIDTH) {
      line->lineWidth = drawRightAlignedValue(tmpString, &numericFont, SCREEN_WIDTH, line->baseY - lift);
    }
    else {
      if(stringWidth(tmpString, &standardFont, false, true) > SCREEN_WIDTH) {
        drawTooWide("Fraction representation too wide!", tmpString);
        snprintf(tmpString, TMP_STR_LENGTH, "%s", "Fraction representation too wide!");
      }
      line->lineWidth = drawRightAlignedValue(tmpString, &standardFont, SCREEN_WIDTH, line->baseY);
    }
    return;
  }

  // The prefix has to be settled before the value is formatted, because the formatter is told the
  // room that is left: a prefix of 61 leaves 339 columns.
  realPrefix(line);
  real34ToDisplayString(value, getRegisterTag(regist), tmpString, &numericFont, (int16_t)(SCREEN_WIDTH - line->prefixWidth), NUMBER_OF_DISPLAY_DIGITS, true, true, FULLIRFRAC);
  if(line->prefixWidth > 0) {
    if(temporaryInformation == TI_INTEGRAL && regist == REGISTER_X) {
      showString(line->prefix, &numericFont, 1, line->baseY, vmNormal, true, true);
    }
    else {
      drawPrefix(line, line->baseY + 6 - lift);
    }
  }
  line->lineWidth = placeValue(line, tmpString, &numericFont, line->baseY - lift);
}

static void drawComplexLine(registerLine_t *line) {
  const calcRegister_t regist = line->regist;
  const uint32_t       tag    = getRegisterTag(regist);
  // The cases that test for prefixWidth 0 fill an empty prefix only, so the name set for VIEW or
  // INPUT stays. The roots label is written regardless. Only the first matching case is used.
  if(temporaryInformation == TI_SOLVER_VARIABLE_RESULT) {
    _displaySolverOutput(regist, line->prefix, &line->prefixWidth);
  }
  else if(temporaryInformation == TI_SOLVER_VARIABLE) {
    _displaySolverInput(regist, line->prefix, &line->prefixWidth);
  }
  else if(temporaryInformation == TI_ROOTS3 || temporaryInformation == TI_ROOTS2) {
    const bool labelled = regist == REGISTER_X || regist == REGISTER_Y || (regist == REGISTER_Z && temporaryInformation == TI_ROOTS3);
    if(labelled) {
      setPrefix(line, "Root\xa0\x07:", true);
    }
  }
  else if(line->prefixWidth == 0 && (temporaryInformation == TI_ABC || temporaryInformation == TI_ABBCCA || temporaryInformation == TI_012)) {
    elecTI(regist, line->prefix, &line->prefixWidth);
  }
  else if(line->prefixWidth == 0 && matrixIndexCodeOnLine(regist)) {
    _displayIJ(regist, line->prefix, &line->prefixWidth);
  }
  else if(line->prefixWidth == 0 && temporaryInformation == TI_STORCL && regist == REGISTER_X) {
    viewStoRcl(line->prefix, &line->prefixWidth);
  }
  // The tag holds the angle unit and the polar bit together; the formatter wants them apart, so
  // the bit is removed from the unit and handed over as a flag.
  complex34ToDisplayString(REGISTER_COMPLEX34_DATA(regist), tmpString, &numericFont, (int16_t)(SCREEN_WIDTH - line->prefixWidth), NUMBER_OF_DISPLAY_DIGITS, true, true,
                           FULLIRFRAC, (uint16_t)(tag & ~(uint32_t)amPolar), (tag & amPolar) != 0);
  drawPrefix(line, line->baseY + 6);
  line->lineWidth = placeValue(line, tmpString, &numericFont, line->baseY - line->checkHPoffset);
}

// The leading part of text that fits in width pixels of the standard font,
// followed by the ellipsis, into out (size bytes).
static void cutWithEllipsis(const char *text, int16_t width, char *out, size_t size) {
  const char  *end    = stringAfterPixels(text, &standardFont, width, false, true);
  const size_t length = (size_t)(end - text);
  // size - 3 keeps room for the two bytes of the ellipsis and the terminator. stringAfterPixels
  // ends between two glyphs, so a text that fits the buffer is not cut inside one.
  snprintf(out, size, "%.*s" STD_ELLIPSIS, (int)(length < size - 3 ? length : size - 3), text);
}

// Tries ever smaller ways of showing the text: enlarged for X, the half-height form for the other
// lines, then the standard font on one line, and last two lines or a cut with an ellipsis. The
// VIEW line skips the first two. Each way that succeeds records the width and returns.
static void drawStringLine(registerLine_t *line) {
  const calcRegister_t regist = line->regist;
  const int16_t        lift   = line->checkHPoffset;

  if(temporaryInformation == TI_LASTSTATEFILE) {
    clearRegisterLine(REGISTER_Y, true, false);
    drawStandardText("Last full state file loaded:", 1, 96);
    line->prefix[0]   = 0;
    line->prefixWidth = 0;
  }
  else if(regist == REGISTER_T && !SHOWMODE && line->prefixWidth == 0) {
    setPrefix(line, "  ", true);
  }
  drawPrefix(line, line->baseY + 6);

  // After AVIEW or PROMPT the line shows viewText, a copy already made by _refreshRegisterLine; in
  // other cases the string is read in place from the register.
  const char   *text      = line->viewText[0] != 0 ? line->viewText : REGISTER_STRING_DATA(regist);
  const int32_t room      = SCREEN_WIDTH - line->prefixWidth;
  const int32_t wEnlarged = stringWidthWithLimitPelmo(text, stdnumEnlarge, 0, SCREEN_WIDTH, false, true);

  if(regist == REGISTER_X && !line->view && wEnlarged <= SCREEN_WIDTH - 1) {
    showStringPelmo(text, stdnumEnlarge, 0, rightAlignedX(SCREEN_WIDTH, wEnlarged), lift != 0 ? 88 : 138, vmNormal, false, true);
    line->lineWidth = (int16_t)wEnlarged;
    return;
  }
  if(regist != REGISTER_X && !line->view) {
    const int32_t wHalf = stringWidthWithLimitPelmo(text, numHalf, 0, room, false, true);
    if(wHalf < room) {
      showStringPelmo(text, numHalf, 0, rightAlignedX(SCREEN_WIDTH, wHalf), line->baseY + 6 - lift, vmNormal, false, true);
      line->lineWidth = (int16_t)wHalf;
      return;
    }
  }
  const int16_t wStandard = stringWidth(text, &standardFont, false, true);
  if(wStandard < room) {
    line->lineWidth = line->view ? placeValue(line, text, &standardFont, line->baseY + 6)
                                 : drawRightAlignedValue(text, &standardFont, SCREEN_WIDTH, line->baseY + 6 - lift);
    return;
  }

  char cut[TMP_STR_LENGTH];
  if(line->view) {
    // Two lines after the prefix, at the top of the register area.
    const char  *rest  = stringAfterPixels(text, &standardFont, (int16_t)(room - 1), false, true);
    // Both pointers lie in the same text, so their difference is the number of bytes on the first
    // line. The copy is limited to the buffer and gets its terminator from snprintf.
    const size_t first = (size_t)(rest - text);
    snprintf(cut, sizeof(cut), "%.*s", (int)(first < sizeof(cut) - 1 ? first : sizeof(cut) - 1), text);
    line->lineWidth = placeValue(line, cut, &standardFont, 21);
    if(stringWidth(rest, &standardFont, false, true) >= room) {
      // 15 columns are held back so that the ellipsis still fits behind the text.
      cutWithEllipsis(rest, (int16_t)(room - 15), cut, sizeof(cut));
    }
    else {
      snprintf(cut, sizeof(cut), "%s", rest);
    }
    placeValue(line, cut, &standardFont, 42);
    return;
  }
  if(regist == REGISTER_X) {
    // Two lines: what fits, then the rest (cut with an ellipsis when it is
    // still too wide)
    const char  *rest  = stringAfterPixels(text, &standardFont, (int16_t)(room - 1), false, true);
    const size_t first = (size_t)(rest - text);
    snprintf(cut, sizeof(cut), "%.*s", (int)(first < sizeof(cut) - 1 ? first : sizeof(cut) - 1), text);
    // The two lines stand at rows 129 and 150, or 50 rows higher at 79 and 100 when the classic
    // look lifts X.
    line->lineWidth = drawRightAlignedValue(cut, &standardFont, SCREEN_WIDTH, lift != 0 ? 79 : 129);
    if(stringWidth(rest, &standardFont, false, true) >= room) {
      cutWithEllipsis(rest, (int16_t)(room - 15), cut, sizeof(cut));
    }
    else {
      snprintf(cut, sizeof(cut), "%s", rest);
    }
    drawRightAlignedValue(cut, &standardFont, SCREEN_WIDTH, lift != 0 ? 100 : 150);
    return;
  }
  // Lines other than X have room for a single row of text, so what does not fit is cut.
  cutWithEllipsis(text, (int16_t)(room - 15), cut, sizeof(cut));
  line->lineWidth = drawRightAlignedValue(cut, &standardFont, SCREEN_WIDTH, line->baseY + 6 - lift);
}

static void drawShortIntegerLine(registerLine_t *line) {
  const calcRegister_t regist = line->regist;
  shortIntegerToDisplayString(regist, tmpString, true, 0);
  const font_t *font = fontForShortInteger != nullptr ? fontForShortInteger : &numericFont;
  if(line->view) {
    lcd_fill_rect(0, 24, 50, 36, 0);
  }
  // Only the numeric font is lifted under the classic look; the standard font sits 6 rows lower in
  // the line instead, and any other font stays at the base row.
  const int32_t y = line->baseY + (font == &standardFont ? 6 : 0) - (font == &numericFont ? line->checkHPoffset : 0);
  line->lineWidth = drawRightAlignedValue(tmpString, font, SCREEN_WIDTH, y);

  if(regist != REGISTER_X) {
    return;
  }
  displayBaseMode(REGISTER_X);
  displayTrueFalse(REGISTER_X);

  char text[40];
  if(temporaryInformation == TI_DATA_LOSS || temporaryInformation == TI_DATA_NEG_OVRFL) {
    if(temporaryInformation == TI_DATA_LOSS) {
      snprintf(text, sizeof(text), "Ovrfl>%ubits:", (unsigned)shortIntegerWordSize);
    }
    else {
      snprintf(text, sizeof(text), "%s", "Ovrfl<0:");
    }
    setPrefix(line, text, true);
    // When the message and the number together would fill the line, the message shrinks to two
    // letters: 90 + 320 = 410 is too much for 400 columns.
    if(line->prefixWidth + line->lineWidth >= SCREEN_WIDTH) {
      setPrefix(line, "OF", true);
    }
  }
  else if(temporaryInformation == TI_STATISTIC_SUMS) {
    sigmaPlusPrefix(line, true);
  }
  if(line->prefixWidth > 0) {
    drawPrefix(line, line->baseY + 6);
    // The prefix clears the cell of each of its glyphs and may have wiped the start of a long
    // number, so the number is drawn once more on top.
    drawRightAlignedValue(tmpString, font, SCREEN_WIDTH, y);
  }
}

#define LONG_INTEGER_REAL_MARKER "\xa1%: "   // a marker glyph, a colon and a space

// The marker and the long integer as a real, fitted to what is left of the line.
static void longIntegerAsReal(registerLine_t *line, const font_t *markerFont, int32_t minimum, bool removeTrailingRadix) {
  // The marker goes to the front of tmpString and the formatter writes right behind it, so both
  // are drawn as one string. Its width and that of the prefix are taken off the room beforehand.
  // The buffer size passed on is shortened by the marker's bytes in the same way.
  const int16_t markerWidth = stringWidth(LONG_INTEGER_REAL_MARKER, markerFont, true, true);
  const size_t  markerBytes = strlen(LONG_INTEGER_REAL_MARKER);
  strcpy(tmpString, LONG_INTEGER_REAL_MARKER);
  longIntegerRegisterToRealDisplayString(line->regist, tmpString + markerBytes, (int32_t)(TMP_STR_LENGTH - markerBytes),
                                         (int16_t)(SCREEN_WIDTH - markerWidth - line->prefixWidth), minimum, removeTrailingRadix);
}

static void drawLongIntegerLine(registerLine_t *line) {
  const calcRegister_t regist = line->regist;

  if(temporaryInformation == TI_SOLVER_VARIABLE) {
    _displaySolverInput(regist, line->prefix, &line->prefixWidth);
  }
  else if(matrixIndexCodeOnLine(regist)) {
    _displayIJ(regist, line->prefix, &line->prefixWidth);
  }
  else if(regist == REGISTER_X && temporaryInformation == TI_STORCL) {
    viewStoRcl(line->prefix, &line->prefixWidth);
  }
  else if(regist == REGISTER_X && temporaryInformation == TI_REGTYPE) {
    regTypePrefix(line);
  }
  else if(temporaryInformation == TI_ABC || temporaryInformation == TI_ABBCCA || temporaryInformation == TI_012) {
    elecTI(regist, line->prefix, &line->prefixWidth);
  }
  else if(regist == REGISTER_X && temporaryInformation == TI_DAY_OF_WEEK) {
    longInteger_t value;
    longIntegerInit(value);
    convertLongIntegerRegisterToLongInteger(regist, value);
    uint32_t day = 0;
    // The range is tested on the long integer itself, since a large one would not fit in 32 bits.
    // Outside 1 to 7 day stays 0, which dayName shows as the invalid day. The long integer has to
    // be freed on both ways, hence after the test.
    if(longIntegerCompareUInt(value, 1) >= 0 && longIntegerCompareUInt(value, 7) <= 0) {
      longIntegerToUInt32(value, day);
    }
    longIntegerFree(value);
    char text[60];
    snprintf(text, sizeof(text), "[ISO day] %.29s", dayName(day));
    setPrefix(line, text, true);
  }
  else if(regist == REGISTER_X && (temporaryInformation == TI_AMORT_P1 || temporaryInformation == TI_AMORT_P2)) {
    setPrefix(line, temporaryInformation == TI_AMORT_P1 ? "From period P1:" : "To period P2:", true);
  }
  else if(regist == REGISTER_X && temporaryInformation == TI_STATISTIC_SUMS) {
    sigmaPlusPrefix(line, true);
  }

  // Puts two blanks in front on the T line. At most 197 bytes may be there before: with the two
  // blanks and the terminator that fills the 200 bytes of prefix. The width grows by a fixed 20
  // and is not measured again.
  if(regist == REGISTER_T && !SHOWMODE && strlen(line->prefix) < 198) {
    memmove(line->prefix + 2, line->prefix, strlen(line->prefix) + 1);
    line->prefix[0] = ' ';
    line->prefix[1] = ' ';
    line->prefixWidth = (int16_t)(line->prefixWidth + 20);
  }

  if(!SHOWMODE && calcMode != CM_PLOT_STAT && calcMode != CM_GRAPH && !showingProbMenu() && dispBase > 1 && !fmaPreviewDue()) {
    displayBaseMode(regist);
  }

  if(getSystemFlag(FLAG_DREAL)) {
    longIntegerAsReal(line, getSystemFlag(FLAG_LARGELI) ? &numericFont : &standardFont, 0, true);
  }
  else if(getSystemFlag(FLAG_2TO10) && displayFormat == DF_UN) {
    longIntegerAsReal(line, &standardFont, 1024, false);
  }
  else {
    longIntegerRegisterToDisplayString(regist, tmpString, TMP_STR_LENGTH, (int16_t)(SCREEN_WIDTH - line->prefixWidth), 50, getSystemFlag(FLAG_LARGELI));
    // The formatter's sign for the power of ten follows FLAG_MULTx, so the same choice is made
    // here; looking for the wrong one would miss a shortened number.
    const uint16_t multiplication = getSystemFlag(FLAG_MULTx) ? 0x80D7 : 0x80B7;
    if(textHoldsGlyph(tmpString, multiplication)) {
      // Shortened to a power of ten: shown as a real in ALL instead
      const uint8_t savedFormat = displayFormat;
      const uint8_t savedDigits = displayFormatDigits;
      // longIntegerAsReal reads the user's display format from these globals, so they are changed
      // for this one call and put back at once.
      displayFormat       = DF_ALL;
      displayFormatDigits = 42;
      longIntegerAsReal(line, &standardFont, 0, true);
      displayFormat       = savedFormat;
      displayFormatDigits = savedDigits;
    }
  }

  drawPrefix(line, line->baseY + 6);
  // The numeric font is tried first, then the standard font, and a text too wide for both is
  // replaced by a fixed message and reported.
  if(stringWidth(tmpString, &numericFont, false, true) <= SCREEN_WIDTH) {
    line->lineWidth = placeValue(line, tmpString, &numericFont, line->baseY - line->checkHPoffset);
  }
  else {
    if(stringWidth(tmpString, &standardFont, false, true) > SCREEN_WIDTH) {
      drawTooWide("Long integer representation too wide!", tmpString);
      snprintf(tmpString, TMP_STR_LENGTH, "%s", "Long integer representation too wide!");
    }
    line->lineWidth = placeValue(line, tmpString, &standardFont, line->baseY + 6);
  }
}

static void drawDateLine(registerLine_t *line) {
  // The weekday is computed from the day number, while the date itself is formatted from the
  // register. The label is put together in a local buffer because it contains the present prefix,
  // and setPrefix writes over that very field.
  real34_t jd;
  internalDateToJulianDay(REGISTER_REAL34_DATA(line->regist), &jd);
  char text[300];
  if(line->fromShow) {
    snprintf(text, sizeof(text), "%.199s", line->prefix);
  }
  else if(line->view) {
    // The register's name, the day and a space.
    snprintf(text, sizeof(text), "%.199s%.29s ", line->prefix, dayName(julianDayToDayOfWeek(&jd)));
  }
  else {
    snprintf(text, sizeof(text), "%s%.29s", line->regist == REGISTER_T && !SHOWMODE ? "  " : "", dayName(julianDayToDayOfWeek(&jd)));
  }
  setPrefix(line, text, true);
  drawPrefix(line, line->baseY + 6);
  dateToDisplayString(line->regist, tmpString);
  line->lineWidth = placeValue(line, tmpString, &numericFont, line->baseY - line->checkHPoffset);
}

// A matrix in X shows its elements; on the other lines a vector its
// components on one line, any other matrix its summary.
static void drawMatrixLine(registerLine_t *line, bool complexMatrix) {
  // Outside the editor a matrix in X is drawn element by element, starting after the label if
  // there is one, and neither way sets lineWidth. In CM_MIM the summary below is used even for X.
  if(line->regist == REGISTER_X && calcMode != CM_MIM) {
    if(matrixInXLabel(line->prefix, &line->prefixWidth)) {
      // the elements after the label: a vector's letters, an element position
      drawMatrixInRegister(REGISTER_X, line->prefixWidth, true);
      drawPrefix(line, line->baseY + 6);
      return;
    }
    drawMatrixInRegister(REGISTER_X, 0, true);  // the elements in place of the summary
    return;
  }
  char savedErrorMessage[ERROR_MESSAGE_LENGTH];
  // errorMessage is kept over the formatter calls, because lines drawn later may still read an
  // error text or a label from it.
  memcpy(savedErrorMessage, errorMessage, ERROR_MESSAGE_LENGTH);
  if(complexMatrix) {
    complex34MatrixToDisplayString(line->regist, tmpString);
  }
  else if(!vectorToDisplayString(line->regist, tmpString)) {  // a vector shows its components
    real34MatrixToDisplayString(line->regist, tmpString);
  }
  memcpy(errorMessage, savedErrorMessage, ERROR_MESSAGE_LENGTH);

  if(complexMatrix) {
    line->lineWidth = drawRightAlignedValue(tmpString, &numericFont, SCREEN_WIDTH - 2, line->baseY);
  }
  else if(stringWidth(tmpString, &numericFont, false, true) < SCREEN_WIDTH) {
    line->lineWidth = drawRightAlignedValue(tmpString, &numericFont, SCREEN_WIDTH - 1, line->baseY);
  }
  else {
    line->lineWidth = drawRightAlignedValue(tmpString, &standardFont, SCREEN_WIDTH + 2, line->baseY);
  }
  if(line->regist == REGISTER_X && temporaryInformation == TI_INACCURATE) {
    drawStandardText("This result may be inaccurate", 1, 60);
  }
}

static void drawValueLine(registerLine_t *line) {
  const calcRegister_t regist = line->regist;
  switch(getRegisterDataType(regist)) {
    case dtReal34:
      drawRealLine(line);
      break;
    case dtComplex34:
      drawComplexLine(line);
      break;
    case dtString:
      drawStringLine(line);
      break;
    case dtShortInteger:
      drawShortIntegerLine(line);
      break;
    case dtLongInteger:
      drawLongIntegerLine(line);
      break;
    case dtTime:
      timeToDisplayString(regist, tmpString, false);
      drawPrefix(line, line->baseY + 6);
      line->lineWidth = placeValue(line, tmpString, &numericFont, line->baseY - line->checkHPoffset);
      break;
    case dtDate:
      drawDateLine(line);
      break;
    case dtConfig:
      drawPrefix(line, line->baseY + 6);
      line->lineWidth = placeValue(line, "Configuration data", &numericFont, line->baseY - line->checkHPoffset);
      break;
    case dtReal34Matrix:
      drawMatrixLine(line, false);
      break;
    case dtComplex34Matrix:
      drawMatrixLine(line, true);
      break;
    default: {
      char text[80];
      snprintf(text, sizeof(text), "Displaying %s: to be coded!", getRegisterDataTypeName(regist, true, false));
      line->lineWidth = drawRightAlignedValue(text, &standardFont, SCREEN_WIDTH, line->baseY + 6);
      break;
    }
  }
}

// The error message on its line, at the line's standard-font row.
static void drawErrorLine(calcRegister_t regist) {
  const int32_t y = 138 - REGISTER_LINE_HEIGHT * (regist - REGISTER_X);
  char text[ERROR_MESSAGE_LENGTH + ERROR_MESSAGE_TEXT_SIZE + 4];
  // A code beyond the table has no text. It is left empty and sent by the test below to the
  // message that names the code by its number, so errorMessages is not read out of range.
  if(lastErrorCode >= NUMBER_OF_ERROR_CODES) {
    text[0] = 0;
  }
  else if(lastErrorCode == ERROR_RESERVED_VARIABLE_NAME) {
    // This one error adds detail from errorMessage, the name in question. The two precision limits
    // keep the line within text.
    snprintf(text, sizeof(text), "%.47s: %.511s", errorMessages[lastErrorCode], errorMessage);
  }
  else {
    snprintf(text, sizeof(text), "%.47s", errorMessages[lastErrorCode]);
  }
  if(lastErrorCode >= NUMBER_OF_ERROR_CODES || stringWidth(text, &standardFont, true, true) >= SCREEN_WIDTH) {
    char tooWide[48];
    snprintf(tooWide, sizeof(tooWide), "Error message %u is too wide!", (unsigned)lastErrorCode);
    drawTooWide(tooWide, text);
    drawRightAlignedNotice(tooWide, y);
    return;
  }
  drawStandardText(text, 1, y);
}

void refreshErrorLine(void) {
  if(lastErrorCode == 0 || errorMessageRegisterLine < REGISTER_X || errorMessageRegisterLine > REGISTER_T) {
    return;
  }
  // Redraws the error alone, without the rest of the stack. The bottom margin of Y is left
  // uncleared, just as _refreshRegisterLine does it.
  clearRegisterLine(errorMessageRegisterLine, true, errorMessageRegisterLine != REGISTER_Y);
  drawErrorLine(errorMessageRegisterLine);
}

// Stack lines given up to the base lines above X: a base is in play, X (in
// number entry Y) holds an integer, and no SHOW and no distribution menu is
// shown. 0 when none.
static uint8_t linesForOtherBases(void) {
  if(showingProbMenu()) {
    return 0;
  }
  const bool baseInPlay = lastIntegerBase != 0 || currentMenu() == -MNU_BASE || dispBase != 0;
  const uint32_t typeX = getRegisterDataType(REGISTER_X);
  const bool integer = (calcMode == CM_NORMAL && (typeX == dtShortInteger || typeX == dtLongInteger))
                    || (calcMode == CM_NIM && getRegisterDataType(REGISTER_Y) == dtShortInteger);
  // More than 3 base lines would leave no line for X itself, so such a setting counts as 0.
  const uint8_t lines = displayStackSHOIDISP;
  return (baseInPlay && integer && !SHOWMODE && lines <= 3) ? lines : 0;
}

// A reserved variable without a data block is shown through a copy.
static calcRegister_t viewedRegister(void) {
  const calcRegister_t viewed = (calcRegister_t)getCurrentViewRegister();
  if(viewed >= FIRST_RESERVED_VARIABLE && viewed <= LAST_RESERVED_VARIABLE
     && allReservedVariables[viewed - FIRST_RESERVED_VARIABLE].header.pointerToRegisterData == PELMO_NULL) {
    // The copy overwrites TEMP_REGISTER_1, and the caller then formats from that register; it must
    // not be used for anything else until the line is drawn.
    copySourceRegisterToDestRegister(viewed, TEMP_REGISTER_1);
    return TEMP_REGISTER_1;
  }
  return viewed;
}

// Draws one stack line in fixed steps: the number of lines in use is settled, the band is cleared,
// a notice is tried, and only without one are the position, the prefix and then the value, entry
// or error drawn. X should come after the others, since some of what it draws lies over the lines
// above it.
void _refreshRegisterLine(calcRegister_t regist, bool restoreRegisterT) {
  if(regist < REGISTER_X || regist > REGISTER_T) {
    return;
  }
  const uint8_t origDisplayStack = displayStack;
  const uint8_t otherBaseLines = linesForOtherBases();
  if(otherBaseLines != 0 && displayStack != 4 - otherBaseLines) {
    // For a short integer in X the base lines take their number off the stack: 2 of them leave X
    // and Y. For other types 3 lines remain.
    displayStack = getRegisterDataType(REGISTER_X) == dtShortInteger ? (uint8_t)(4 - otherBaseLines) : 3;
  }
  else if(otherBaseLines == 0 && fmaPreviewDue()) {
    displayStack = 3;  // X·Y+Z over the T line
  }

  if(regist == REGISTER_X && (SHOWMODE || temporaryInformation == TI_SHOW_REGISTER)) {
    drawSinglePixelFullWidthLine(20);
  }
  if(calcMode == CM_BUG_ON_SCREEN || calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH || calcMode == CM_LISTXY) {
    return;
  }
  // The big SHOW text is drawn with T and covers the lower bands as well; clearing them for Z, Y
  // and X would wipe it.
  if(temporaryInformation != TI_SHOW_REGISTER_BIG) {
    clearRegisterLine(regist, true, regist != REGISTER_Y);
  }
  const bool matrixInX = isMatrixType(getRegisterDataType(REGISTER_X));
  if(matrixInX) {
    displayStack = cachedDisplayStack;
  }

  registerLine_t line;
  line.regist        = regist;
  line.prefix[0]     = 0;
  line.prefixWidth   = 0;
  line.lineWidth     = 0;
  line.view          = false;
  line.fromShow      = false;
  line.viewText[0]   = 0;
  // Under the classic look the numeric text is lifted by 50 rows, but only with no temporary
  // information, the same condition under which showGlyphCode doubles the digits. The two must go
  // together.
  line.checkHPoffset = (checkHP && temporaryInformation == TI_NO_INFO) ? 50 : 0;

  if(!drawNotice(regist)) {
    // The smaller of the two counts is taken, so base lines, a preview or a matrix can reduce the
    // lines the user asked for but not add to them.
    const uint8_t lines     = displayStack < origDisplayStack ? displayStack : origDisplayStack;
    const bool    errorLine = lastErrorCode != 0 && regist == errorMessageRegisterLine;
    const bool    viewLine  = regist == REGISTER_T && temporaryInformation == TI_VIEW_REGISTER;
    // With lines = 2 the registers X and Y pass. An error message and a viewed register are drawn
    // on their line even when the stack shown is shorter than that.
    if(regist <= REGISTER_X - 1 + lines || errorLine || viewLine) {
      // Above a matrix the remaining lines move to the top of the area: with displayStack 2 the
      // shift is 2, and Y appears where T normally stands. The viewed register and a restored T
      // keep their home position.
      const int32_t shift = (matrixInX && !restoreRegisterT && !viewLine) ? 4 - displayStack : 0;
      line.baseY = (int16_t)(Y_POSITION_OF_REGISTER_X_LINE - REGISTER_LINE_HEIGHT * (regist - REGISTER_X) - REGISTER_LINE_HEIGHT * shift);
      if(line.baseY < 0) {
        printf("ILLEGAL BASE VALUE baseY<0 : baseY=%i regist=%u regist-REGISTER_X=%u cachedDisplayStack=%u displayStack=%u\n", line.baseY, (unsigned)regist,
               (unsigned)(regist - REGISTER_X), (unsigned)cachedDisplayStack, (unsigned)displayStack);
      }
      if(viewLine) {
        // The viewed register at T's home position, after its name.
        line.view   = true;
        // From here on line.regist and regist differ: the value comes from the viewed register,
        // the position and the notices still belong to T.
        line.regist = viewedRegister();
        viewRegName(line.prefix, &line.prefixWidth);
        // When userTI answers true the text is in tmpString. It is copied to viewText because
        // tmpString is the work buffer of the formatters. The prefix is emptied, as the text has
        // its own lead, and the width of 1 makes it start at column 1.
        if(userTI(line.regist, REGISTER_T, line.prefix, &line.prefixWidth)) {
          // the text of AVIEW or PROMPT, its lead included
          snprintf(line.viewText, sizeof(line.viewText), "%s", tmpString);
          line.prefix[0]   = 0;
          line.prefixWidth = 1;
        }
      }
      else if(regist == REGISTER_X && temporaryInformation == TI_COPY_FROM_SHOW) {
        _fnShowRecallTI(line.prefix, &line.prefixWidth);
        line.fromShow = true;
      }
      else if(regist == REGISTER_X && currentInputVariable != INVALID_VARIABLE) {
        inputRegName(line.prefix, &line.prefixWidth);
      }
      else if(temporaryInformation == TI_VIEW_REGISTER) {
        userTI(viewedRegister(), regist, line.prefix, &line.prefixWidth);
      }
      // The parameter lines and the preview lie over the stack lines above X. They are drawn with
      // X because T, Z and Y clear their bands when they are drawn and would wipe them.
      if(regist == REGISTER_X && parameterLinesDue()) {
        displayParameterLines();  // over the lines above X
      }
      if(regist == REGISTER_X && fmaPreviewDue()) {
        displayFmaPreview();
      }
      // An error takes precedence over what is being typed, and that over the stored value. During
      // text entry with an open argument prompt (tam.mode not 0) the value is drawn.
      if(errorLine) {
        drawErrorLine(regist);
      }
      else if(regist == REGISTER_X && calcMode == CM_NIM) {
        displayBaseMode(REGISTER_X);
        refreshNimLine();  // the number being typed
      }
      else if(regist == REGISTER_X && calcMode == CM_AIM && tam.mode == 0) {
        refreshAimLine();  // the text being typed, with its cursor
      }
      else {
        drawValueLine(&line);
      }
    }
  }

  // The width of the T text is kept for others to read; it is 0 when a notice took the line or T
  // was not shown.
  if(regist == REGISTER_T) {
    lineTWidth = line.lineWidth;
  }
  displayStack = origDisplayStack;
}

void refreshRegisterLine(calcRegister_t regist) {
  _refreshRegisterLine(regist, false);
}

// Draws T at its home row even while a matrix in X has moved the other lines up.
void refreshRegisterLineRestoreT(void) {
  _refreshRegisterLine(REGISTER_T, true);
}

void force_Registerrefresh(calcRegister_t regist, bool clearTop, bool clearBottom) {
  if(regist < REGISTER_X || regist > REGISTER_T) {
    return;
  }
  uint32_t top    = (uint32_t)(Y_POSITION_OF_REGISTER_X_LINE - REGISTER_LINE_HEIGHT * (regist - REGISTER_X));
  // The same sum as in clearRegisterLine: 32 rows, 4 more with the top margin, and 7 for X or 4
  // for the others with the bottom margin, so what that function cleared can be sent out as one
  // band.
  uint32_t height = 32;
  if(clearTop) {
    top    -= 4;
    height += 4;
  }
  if(clearBottom) {
    height += regist == REGISTER_X ? 7 : 4;
  }
  _lcdBandRefresh(top, height);
}

// ===========================================================================
// Screen refresh
// ===========================================================================

// Clears the regions that the mask leaves open. The softkey area is cleared
// only while a softkey drawer is there to fill it again.
static void _selectiveClearScreen(void) {
  const uint8_t mask = screenUpdatingMode;
  const bool    plot = calcMode == CM_PLOT_STAT || calcMode == CM_GRAPH;

  // With no bit set everything is redrawn, so one rectangle does for all regions. The status bar
  // has to be told that its pixels are gone, and it is drawn at once.
  if(mask == SCRUPD_AUTO) {
    lcd_fill_rect(0, 0, SCREEN_WIDTH, softkeysDrawer != nullptr ? SCREEN_HEIGHT : 171, 0);
    forceSBupdate();
    refreshStatusBar();
    refreshNIMdone = false;
    return;
  }
  if((mask & (SCRUPD_MANUAL_STATUSBAR | SCRUPD_SKIP_STATUSBAR_ONE_TIME)) == 0) {
    // In a graph only the left 158 columns belong to the text; the columns right of them hold the
    // plot and are left alone, here and in the two regions below.
    lcd_fill_rect(0, 0, calcMode == CM_GRAPH ? 158 : SCREEN_WIDTH, 20, 0);
    forceSBupdate();
  }
  else if((mask & SCRUPD_SKIP_STATUSBAR_ONE_TIME) != 0 && (mask & SCRUPD_MANUAL_STATUSBAR) == 0) {
    refreshStatusBar();
  }
  if((mask & (SCRUPD_MANUAL_STACK | SCRUPD_SKIP_STACK_ONE_TIME)) == 0) {
    lcd_fill_rect(0, 20, 158, 151, 0);
    if(!plot) {
      lcd_fill_rect(158, 20, SCREEN_WIDTH - 158, 151, 0);
    }
    // The cleared rows 20 to 170 held T, Z and Y, so number entry has to draw them again.
    refreshNIMdone = false;
  }
  if((mask & (SCRUPD_MANUAL_MENU | SCRUPD_SKIP_MENU_ONE_TIME)) == 0 && softkeysDrawer != nullptr) {
    lcd_fill_rect(0, 171, 158, SCREEN_HEIGHT - 171, 0);
    if(!plot) {
      lcd_fill_rect(0, 168, 20, 6, 0);
      lcd_fill_rect(158, 171, SCREEN_WIDTH - 158, SCREEN_HEIGHT - 171, 0);
    }
  }
}

// Clears chosen regions whatever the present mask says: for each one the mask is set so that the
// other two are closed, and the caller's mask is put back at the end. The side effects of
// clearing, such as the reset of refreshNIMdone, remain.
void clearScreenOld(bool clearStatusBar, bool clearRegisterLines, bool clearSoftkeys) {
  const uint8_t savedMask = screenUpdatingMode;
  if(clearStatusBar) {
    screenUpdatingMode = SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_MENU;
    _selectiveClearScreen();
  }
  if(clearRegisterLines) {
    screenUpdatingMode = SCRUPD_MANUAL_STATUSBAR | SCRUPD_MANUAL_MENU;
    _selectiveClearScreen();
  }
  if(clearSoftkeys) {
    screenUpdatingMode = SCRUPD_MANUAL_STATUSBAR | SCRUPD_MANUAL_STACK;
    _selectiveClearScreen();
  }
  screenUpdatingMode = savedMask;
}

static void _refreshNormalScreen(void) {
  if(calcMode != CM_NIM) {
    refreshNIMdone = false;
  }

  // In normal mode TI_SHOWNOTHING keeps the picture as it is unless the mask asks for everything;
  // only the mask is then updated at the end.
  if(!(calcMode == CM_NORMAL && screenUpdatingMode != SCRUPD_AUTO && temporaryInformation == TI_SHOWNOTHING)) {
    // X in other bases: the register area and the softkeys are redrawn
    if(!showingProbMenu() && (lastIntegerBase != 0 || currentMenu() == -MNU_BASE || dispBase != 0)) {
      const uint32_t typeX = getRegisterDataType(REGISTER_X);
      if(displayStackSHOIDISP != 0 && ((calcMode == CM_NORMAL && (typeX == dtShortInteger || typeX == dtLongInteger))
                                       || (calcMode == CM_NIM && getRegisterDataType(REGISTER_Y) == dtShortInteger))) {
        // Base lines reach over several stack lines and change with X, so neither the stack nor
        // the softkeys can be kept from the last picture.
        screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_MENU | SCRUPD_SKIP_STACK_ONE_TIME);
        if(calcMode == CM_NIM) {
          refreshNIMdone = false;
        }
      }
      showFracMode();
    }
    // Regions by mode: the first matching case
    const bool showing = calcMode == CM_NORMAL && showInformationShown();
    if(calcMode == CM_CONFIRMATION) {
      screenUpdatingMode = SCRUPD_SKIP_STATUSBAR_ONE_TIME;
    }
    else if(calcMode == CM_MIM) {
      screenUpdatingMode = aimBuffer[0] != 0 ? 0x1A : SCRUPD_SKIP_STATUSBAR_ONE_TIME;
    }
    else if(calcMode == CM_TIMER) {
      screenUpdatingMode = SCRUPD_AUTO;
    }
    else if(calcMode == CM_EIM) {
      screenUpdatingMode = (uint8_t)((screenUpdatingMode & ~SCRUPD_MANUAL_MENU) | SCRUPD_MANUAL_STACK);
    }
    else if(showing) {
      screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_MENU);
    }
    else if(calcMode == CM_PEM) {
      screenUpdatingMode |= SCRUPD_MANUAL_STATUSBAR;
    }
    else if(calcMode == CM_NORMAL && isMatrixType(getRegisterDataType(REGISTER_X))) {
      // A matrix in X can move and cover the lines above it, so the whole stack area is drawn anew
      // rather than kept.
      screenUpdatingMode &= (uint8_t)~(SCRUPD_MANUAL_STACK | SCRUPD_SKIP_STACK_ONE_TIME);
    }

    _selectiveClearScreen();

    // Register lines
    const bool stackKept = (screenUpdatingMode & (SCRUPD_MANUAL_STACK | SCRUPD_SKIP_STACK_ONE_TIME)) != 0;
    // With the stack region kept nothing is drawn here except in number entry, where X changes
    // with each key. T, Z and Y are then drawn once, until refreshNIMdone is reset.
    if((calcMode == CM_NIM && !skippedStackLines) || stackKept) {
      if(calcMode == CM_NIM) {
        if(!refreshNIMdone) {
          refreshRegisterLine(REGISTER_T);
          refreshRegisterLine(REGISTER_Z);
          refreshRegisterLine(REGISTER_Y);
          refreshNIMdone = true;
        }
        refreshRegisterLine(REGISTER_X);
      }
    }
    else if(calcMode == CM_AIM) {
      // A short text leaves the lines above it visible; a longer one spreads over them, and only
      // X, which holds the text, is drawn.
      if(yMultiLineEdOffset == 3) {
        refreshRegisterLine(REGISTER_T);
        refreshRegisterLine(REGISTER_Z);
        refreshRegisterLine(REGISTER_Y);
      }
      refreshRegisterLine(REGISTER_X);
    }
    else {
      // With VIEW the T line is held back and drawn after X. The other lines may draw into its
      // band, and the viewed register has to end up on top.
      if(calcMode != CM_TIMER && temporaryInformation != TI_VIEW_REGISTER) {
        refreshRegisterLine(REGISTER_T);
      }
      refreshRegisterLine(REGISTER_Z);
      refreshRegisterLine(REGISTER_Y);
      refreshRegisterLine(REGISTER_X);
      if(temporaryInformation == TI_VIEW_REGISTER) {
        clearRegisterLine(REGISTER_T, true, true);
        refreshRegisterLine(REGISTER_T);
      }
      if(showing) {
        // Closes the softkey region again, so that the test further down does not draw the
        // softkeys over the information shown.
        screenUpdatingMode |= SCRUPD_MANUAL_MENU;
      }
    }

    // The key-map browser draws over the cleared screen; the normal mode's
    // state goes with the entry it was opened from
    if(calcMode == CM_ASN_BROWSER) {
      fnAsnViewer(NOPARAM);
      calcModeNormal();
      // calcModeNormal leaves the browser's mode, so the mode is set again; otherwise the next
      // refresh would no longer show the browser.
      calcMode = CM_ASN_BROWSER;
    }

    // Shift indicator and argument line, softkeys, status bar
    if((screenUpdatingMode & SCRUPD_MANUAL_SHIFT_STATUS) == 0 && shiftAndArgumentLineDrawer != nullptr) {
      // The argument is true when the stack region was kept: its pixels are still there, so the
      // drawer has to clear the shift cell itself.
      shiftAndArgumentLineDrawer((screenUpdatingMode & (SCRUPD_MANUAL_STACK | SCRUPD_SKIP_STACK_ONE_TIME)) != 0);
    }
    if((screenUpdatingMode & (SCRUPD_MANUAL_MENU | SCRUPD_SKIP_MENU_ONE_TIME)) == 0 && softkeysDrawer != nullptr) {
      softkeysDrawer();
    }
    if(programRunStop == PGM_STOPPED || programRunStop == PGM_WAITING) {
      hourGlassIconEnabled = false;
      showHideHourGlass();
    }
    refreshStatusBar();
  }

  // After a refresh all three regions count as up to date. A later call clears and draws a region
  // only if someone has taken its bit away or a mode above opens it, so code that changes what is
  // shown must clear the matching bit.
  screenUpdatingMode |= SCRUPD_MANUAL_STATUSBAR | SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_MENU;
}

// The trace line of a refresh on standard output.
static void traceRefresh(uint16_t source) {
  const uint8_t mask = screenUpdatingMode;

  char maskText[16];
  int  n = 0;
  for(int bit = 7; bit >= 0; bit--) {
    // Writes the mask in binary without leading zeros: 5 becomes "101#2" and 0 becomes "0#2". The
    // last bit is written in any case.
    if((mask >> bit) & 1 || n > 0 || bit == 0) {
      maskText[n++] = (char)('0' + ((mask >> bit) & 1));
    }
  }
  snprintf(maskText + n, sizeof(maskText) - (size_t)n, "#2");

  char regions[40] = "";
  if(mask == SCRUPD_AUTO) {
    strcat(regions, "AUTO ");
  }
  else {
    // All six words together are 32 characters and the terminator, which fits in regions; a
    // further word has to be counted against its 40 bytes.
    if(mask & SCRUPD_SKIP_MENU_ONE_TIME)            strcat(regions, "SkpMEN ");
    if(mask & SCRUPD_SKIP_STACK_ONE_TIME)           strcat(regions, "SkpSTK ");
    if(!(mask & SCRUPD_MANUAL_SHIFT_STATUS))        strcat(regions, "SHFT ");
    if(!(mask & SCRUPD_MANUAL_MENU))                strcat(regions, "MENU ");
    if(!(mask & SCRUPD_MANUAL_STACK))               strcat(regions, "STK ");
    if(!(mask & SCRUPD_MANUAL_STATUSBAR))           strcat(regions, "STS ");
  }

  const int16_t menu  = currentMenu();
  const int     index = menu < 0 ? -menu : menu;
  char menuName[ITEM_NAME_LENGTH * 2] = "";
  // Menus are negative item numbers, so the sign is dropped for the lookup. An index beyond the
  // item table leaves the name empty.
  if(index < NUMBER_OF_ITEMS) {
    stringToASCII(indexOfItems[index].itemSoftmenuName, menuName, sizeof(menuName));
  }

  printf("   refrsh(%5u): Cnt=%3d %s CM=%2d scr..upd:%3d=%12s=>%26s TI=%4u CL=%s tam:%5i MENUid=%2d:%4i:%s\n", (unsigned)source, (int)refreshScreenCounter++,
         last_CM != calcMode ? "OVR" : "   ", (int)calcMode, (int)mask, maskText, regions, (unsigned)temporaryInformation, alphaCase == AC_LOWER ? "LO" : "UP",
         (int)tam.mode, (int)softmenuStackTop, (int)menu, menuName);
  fflush(stdout);
}

// The entry point for redrawing. The source number identifies the caller in the trace and is
// handed to the statistics plot; it does not choose what is drawn. That depends on calcMode and
// the screenUpdatingMode bits cleared beforehand. The changed rows go to the window at the end.
void refreshScreen(uint16_t source) {
  if(calcMode != CM_AIM && calcMode != CM_NIM && calcMode != CM_PLOT_STAT && calcMode != CM_GRAPH && calcMode != CM_LISTXY) {
    last_CM = last_CM == 240 ? calcMode : 254;
  }
  traceRefresh(source);
  if(distributionMenuShown()) {
    screenUpdatingMode = SCRUPD_SKIP_STATUSBAR_ONE_TIME;  // the parameter lines follow their registers
  }

  switch(calcMode) {
    case CM_NORMAL:
    case CM_AIM:
    case CM_NIM:
    case CM_ASSIGN:
    case CM_ERROR_MESSAGE:
    case CM_MIM:
    case CM_EIM:
    case CM_TIMER:
    case CM_ASN_BROWSER:
    case CM_CONFIRMATION:
      if(calcMode == CM_CONFIRMATION && previousCalcMode == CM_PEM) {
        _refreshPemScreen();  // the question keeps the listing
        break;
      }
      // A requested menu change opens the softkey region, but in normal mode not while information
      // is being shown there. Assigning opens it on each refresh.
      if((doRefreshSoftMenu && (calcMode != CM_NORMAL || !showInformationShown())) || calcMode == CM_ASSIGN) {
        screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
      }
      else if(calcMode == CM_MIM) {
        screenUpdatingMode = aimBuffer[0] != 0 ? 0x1A : SCRUPD_SKIP_STATUSBAR_ONE_TIME;
      }
      else if(calcMode == CM_TIMER) {
        screenUpdatingMode = SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_SHIFT_STATUS;
      }
      _refreshNormalScreen();
      if(calcMode == CM_MIM) {
        // The editor draws after the normal screen, which has just cleared the area and drawn the
        // stack lines below it.
        showMatrixEditor();  // the edited matrix over the stack lines
      }
      else if(calcMode == CM_TIMER) {
        fnShowTimerApp();
      }
      break;
    case CM_GRAPH:
      // The plot is drawn by its own function and the normal screen is not involved, so the
      // softkeys and the status bar are added here by hand.
      graph_plotmem();
      if(softkeysDrawer != nullptr) {
        softkeysDrawer();
      }
      refreshStatusBar();
      break;
    case CM_LISTXY:
      fnStatList();
      break;
    case CM_PLOT_STAT:
      refreshStatisticsPlot(source);
      break;
    case CM_PEM:
      screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_MENU;
      _refreshPemScreen();
      break;
    case CM_REGISTER_BROWSER:
    case CM_FLAG_BROWSER:
    case CM_FONT_BROWSER: {
      void (*browser)(uint16_t) = calcMode == CM_REGISTER_BROWSER ? registerBrowser : calcMode == CM_FLAG_BROWSER ? flagBrowser : fontBrowser;
      last_CM = calcMode;
      // A browser draws on an empty LCD. The status bar was wiped with it, so it is marked as lost
      // before and drawn after the list. As the mode is already set, registerBrowser draws here
      // instead of entering the mode.
      lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
      forceSBupdate();
      browser(NOPARAM);
      refreshStatusBar();
      force_refresh(1);
      break;
    }
    default:
      break;  // nothing is drawn over the fault screen and in the modes without a screen
  }

  // The request for new softkeys has been met by now; left standing, it would open their region
  // again on each later refresh.
  doRefreshSoftMenu = false;
  refreshLcd(nullptr);
}
