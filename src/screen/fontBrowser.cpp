/*
 * Pages through the glyphs of three fonts in a grid of 16 columns. initFontBrowser must run first:
 * it fills one row table for the fonts in sequence and derives the page counts. drawPage then
 * turns a page number into a font and a range of that table, so the order of the fonts has to be
 * the same in both. fontBrowser enters the mode or draws, and fontBrowserUpDown moves
 * currentFntScr within the page counts.
 */
#include "screen/fontBrowser.h"

#include "core/entryState.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/textWidth.h"
#include "keyboard/calcModes.h"
#include "screen/screen.h"

#include <cstdio>

uint16_t glyphRow[NUMBER_OF_GLYPH_ROWS];
uint8_t  numLinesNumericFont    = 0;
uint8_t  numLinesStandardFont   = 0;
uint8_t  numLinesTinyFont       = 0;
uint8_t  numScreensNumericFont  = 0;
uint8_t  numScreensStandardFont = 0;
uint8_t  numScreensTinyFont     = 0;
uint8_t  currentFntScr          = 1;

#define NUMERIC_ROWS_PER_PAGE 5
#define OTHER_ROWS_PER_PAGE   8

// Appends the rows of font to glyphRow from index *rows on; answers the
// number of rows the font has.
static uint8_t addRows(const font_t *font, uint16_t *rows) {
  // Clearing the low four bits of a code gives the first code of its row. A row is counted when
  // this value differs from that of the glyph before, so glyphs of one row must stand together in
  // the font. Codes 0x41, 0x42 and 0x50 give the two rows 0x40 and 0x50.
  uint8_t count = 0;
  for(uint16_t g = 0; g < font->numberOfGlyphs; g++) {
    const uint16_t first = (uint16_t)(font->glyphs[g].charCode & 0xFFF0);
    if(g == 0 || first != (font->glyphs[g - 1].charCode & 0xFFF0)) {
      if(*rows < NUMBER_OF_GLYPH_ROWS) {  // never short: the build counts the rows
        glyphRow[(*rows)++] = first;
      }
      count++;
    }
  }
  return count;
}

void initFontBrowser(void) {
  uint16_t rows = 0;
  numLinesNumericFont    = addRows(&numericFont, &rows);
  numLinesStandardFont   = addRows(&standardFont, &rows);
  numLinesTinyFont       = addRows(&tinyFont, &rows);
  // Rounds up so that a partly filled page counts: 11 rows at 5 to a page give (11 + 4) / 5 = 3.
  numScreensNumericFont  = (uint8_t)((numLinesNumericFont + NUMERIC_ROWS_PER_PAGE - 1) / NUMERIC_ROWS_PER_PAGE);
  numScreensStandardFont = (uint8_t)((numLinesStandardFont + OTHER_ROWS_PER_PAGE - 1) / OTHER_ROWS_PER_PAGE);
  numScreensTinyFont     = (uint8_t)((numLinesTinyFont + OTHER_ROWS_PER_PAGE - 1) / OTHER_ROWS_PER_PAGE);
  currentFntScr          = 1;
}

static int totalPages(void) {
  return numScreensNumericFont + numScreensStandardFont + numScreensTinyFont;
}

typedef struct {
  const font_t *font;
  int           labelY, glyphY, glyphX, lineStep;
} fontLayout_t;

// Indexed by fontIndex, in the order of the row table. Labels use the standard font on each page,
// so labelY is set apart from glyphY to line them up with glyphs of another height.
static const fontLayout_t layouts[3] = {
  {&numericFont,  43, 40, 46, 36},
  {&standardFont, 40, 40, 50, 22},
  {&tinyFont,     40, 46, 52, 22},
};

static void drawPage(int page) {
  const int pages = totalPages();
  // Also covers the time before the counts are built, when there are 0 pages and nothing is drawn.
  if(page < 1 || page > pages) {
    return;
  }
  char text[48];
  for(int i = 0; i < 16; i++) {
    snprintf(text, sizeof(text), "%X", i);
    // Both forms give 50 + 20 * i, the same step of 20 pixels as the glyphs below.
    showString(text, &standardFont, (uint32_t)(i < 10 ? 50 + 20 * i : 250 + 20 * (i - 10)), 20, vmNormal, true, true);
  }

  int fontIndex, firstRow, lastRow;  // rows of glyphRow, lastRow excluded
  const char *footer;
  if(page <= numScreensNumericFont) {
    fontIndex = 0;
    firstRow  = NUMERIC_ROWS_PER_PAGE * (page - 1);
    lastRow   = firstRow + NUMERIC_ROWS_PER_PAGE;
    // Cuts the last page at the font's own rows; otherwise it would run on into those of the next
    // font.
    if(lastRow > numLinesNumericFont) {
      lastRow = numLinesNumericFont;
    }
    footer = page == 1 ? "Numeric font. Press " STD_DOWN_ARROW " or EXIT" : "Numeric font. Press " STD_UP_ARROW ", " STD_DOWN_ARROW " or EXIT";
  }
  else if(page <= numScreensNumericFont + numScreensStandardFont) {
    fontIndex = 1;
    // Skips the rows of the numeric font, then counts pages from its end. With 3 numeric pages,
    // page 5 is the second standard page and starts 8 rows into that font.
    firstRow  = numLinesNumericFont + OTHER_ROWS_PER_PAGE * (page - numScreensNumericFont - 1);
    lastRow   = firstRow + OTHER_ROWS_PER_PAGE;
    if(lastRow > numLinesNumericFont + numLinesStandardFont) {
      lastRow = numLinesNumericFont + numLinesStandardFont;
    }
    footer = page == pages ? "Standard font. Press " STD_UP_ARROW " or EXIT" : "Standard font. Press " STD_UP_ARROW ", " STD_DOWN_ARROW " or EXIT";
  }
  else {
    fontIndex = 2;
    firstRow  = numLinesNumericFont + numLinesStandardFont + OTHER_ROWS_PER_PAGE * (page - numScreensNumericFont - numScreensStandardFont - 1);
    lastRow   = firstRow + OTHER_ROWS_PER_PAGE;
    if(lastRow > numLinesNumericFont + numLinesStandardFont + numLinesTinyFont) {
      lastRow = numLinesNumericFont + numLinesStandardFont + numLinesTinyFont;
    }
    footer = page == pages ? "Tiny font. Press " STD_UP_ARROW " or EXIT" : "Tiny font. Press " STD_UP_ARROW ", " STD_DOWN_ARROW " or EXIT";
  }

  const fontLayout_t &layout = layouts[fontIndex];
  for(int row = firstRow; row < lastRow; row++) {
    const int k = row - firstRow;
    // The label leaves out the top bit of the code, so row 0xA160 is labelled 2160.
    snprintf(text, sizeof(text), "%04X", (unsigned)(glyphRow[row] & 0x7FFF));
    showString(text, &standardFont, 5, layout.labelY + layout.lineStep * k, vmNormal, true, true);
    for(int c = 0; c < 16; c++) {
      showGlyphCode((uint16_t)(glyphRow[row] + c), layout.font, (uint32_t)(layout.glyphX + 20 * c), layout.glyphY + layout.lineStep * k, vmNormal,
                    true, true, false);
    }
  }

  showString(footer, &standardFont, 5, 220, vmNormal, true, true);
  // The page number is set flush with the right edge at x = 400, whatever its width.
  snprintf(text, sizeof(text), "%d/%d", page, pages);
  showString(text, &standardFont, (uint32_t)(400 - stringWidth(text, &standardFont, true, true)), 220, vmNormal, true, true);
}

void fontBrowser(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(calcMode != CM_FONT_BROWSER) {
    // Entering leaves currentFntScr alone, so the browser opens again on the page shown last.
    enterBrowserMode(CM_FONT_BROWSER);
    return;
  }
  drawPage(currentFntScr);
}

void fontBrowserUpDown(bool up) {
  // UP lowers the page number here, while in the flag browser it raises it. The page stops at both
  // ends instead of wrapping.
  if(up) {
    if(currentFntScr > 1) {
      currentFntScr--;
    }
  }
  else if(currentFntScr < totalPages()) {
    currentFntScr++;
  }
}
