// The font browser: rows and pages counted apart from the fonts' glyph
// tables, the footer and page counter drawn on the pages, the page limits,
// and a two-byte row's label without its top bit.

#include "support/keySequence.h"
#include "support/screenPictures.h"

#include "core/fonts.h"
#include "core/glyphNames.h"
#include "pelmo-gtk/hal/lcd.h"
#include "screen/fontBrowser.h"
#include "screen/screen.h"
#include "settings/reset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

using screenPictures::pixelText;

// The distinct codes >> 4 of a font: its rows of 16 codes.
std::set<int> rowsOf(const font_t &font) {
  // A set drops duplicates and iterates in ascending order. The page tests rely on both: its size
  // is the row count, and its order is the order expected in glyphRow. Codes 0x0041 and 0x004F
  // both give row 0x004.
  std::set<int> rows;
  for(uint16_t g = 0; g < font.numberOfGlyphs; g++) {
    rows.insert(font.glyphs[g].charCode >> 4);
  }
  return rows;
}

class FontBrowserTest : public KeySequenceTest {
protected:
  void SetUp() override {
    KeySequenceTest::SetUp();
    // A page other than 1 is put here before the reset, so that finding page 1 afterwards shows
    // that the reset set it.
    currentFntScr = 7;
    doFnReset(CONFIRMED, false);
    KeySequenceTest::SetUp();
  }

  // Columns x0..x1 - 1 of the 20 rows from y, drawn now; then the same with
  // only text drawn at x.
  static void compareText(const char *text, int x, int y, int x0, int x1) {
    // The shown pixels must be read before the fill wipes the screen. Afterwards only the
    // reference text is left, so a caller has to draw the page again before comparing anything
    // else on it.
    const std::string shown = pixelText(x0, y, x1, y + 20);
    lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    showString(text, &standardFont, (uint32_t)x, y, vmNormal, true, true);
    EXPECT_EQ(shown, pixelText(x0, y, x1, y + 20)) << text;
  }

  // Sets the page directly instead of paging to it with keys, so the refresh is needed to draw it.
  void openOn(int page) {
    runFunction(ITM_FBR);
    ASSERT_EQ(calcMode, CM_FONT_BROWSER);
    currentFntScr = (uint8_t)page;
    refreshScreen(0);
  }
};

TEST_F(FontBrowserTest, RowsAndPagesComeFromTheGlyphTables) {
  const size_t numeric = rowsOf(numericFont).size(), standard = rowsOf(standardFont).size(), tiny = rowsOf(tinyFont).size();
  EXPECT_EQ(numLinesNumericFont, numeric);
  EXPECT_EQ(numLinesStandardFont, standard);
  EXPECT_EQ(numLinesTinyFont, tiny);
  // Rounds up to whole pages, five rows each for the numeric font and eight for the other two: 11
  // numeric rows give (11 + 4) / 5 = 3 pages.
  EXPECT_EQ(numScreensNumericFont, (numeric + 4) / 5);
  EXPECT_EQ(numScreensStandardFont, (standard + 7) / 8);
  EXPECT_EQ(numScreensTinyFont, (tiny + 7) / 8);
  EXPECT_LE(numeric + standard + tiny, (size_t)NUMBER_OF_GLYPH_ROWS);
  EXPECT_EQ(currentFntScr, 1) << "the reset starts on page 1";
  // k runs on across the three fonts, because glyphRow holds their rows end to end. Each entry is
  // the first code of its row, so row 0x004 is expected as 0x0040.
  size_t k = 0;
  for(const font_t *font : {&numericFont, &standardFont, &tinyFont}) {
    for(int row : rowsOf(*font)) {
      ASSERT_EQ(glyphRow[k], row << 4) << "row " << k;
      k++;
    }
  }
}

TEST_F(FontBrowserTest, FootersAndCountersOfTheFirstAndLastPages) {
  const int total = (int)((rowsOf(numericFont).size() + 4) / 5 + (rowsOf(standardFont).size() + 7) / 8 + (rowsOf(tinyFont).size() + 7) / 8);
  const int numericPages = (int)(rowsOf(numericFont).size() + 4) / 5;
  // The first page offers no up arrow and the last no down arrow. The second entry needs a numeric
  // font of at least two pages.
  const struct { int page; const char *footer; } pages[] = {
    {1, "Numeric font. Press " STD_DOWN_ARROW " or EXIT"},
    {2, "Numeric font. Press " STD_UP_ARROW ", " STD_DOWN_ARROW " or EXIT"},
    {numericPages + 1, "Standard font. Press " STD_UP_ARROW ", " STD_DOWN_ARROW " or EXIT"},
    {total, "Tiny font. Press " STD_UP_ARROW " or EXIT"},
  };
  for(const auto &p : pages) {
    SCOPED_TRACE(p.page);
    openOn(p.page);
    char counter[16];
    snprintf(counter, sizeof(counter), "%d/%d", p.page, total);
    compareText(p.footer, 5, 220, 0, 280);
    // compareText wiped the page, so it is drawn again for the counter.
    openOn(p.page);
    const int width = stringWidth(counter, &standardFont, true, true);
    // The counter ends at column 400: one 30 pixels wide starts at 370.
    compareText(counter, 400 - width, 220, 300, 400);
    keys({"EXIT"});
  }
  openOn(1);
  char label[8];
  snprintf(label, sizeof(label), "%04X", *rowsOf(numericFont).begin() << 4);
  compareText(label, 5, 43, 0, 45);
}

TEST_F(FontBrowserTest, PagingStopsAtBothEnds) {
  const int total = numScreensNumericFont + numScreensStandardFont + numScreensTinyFont;
  openOn(1);
  keys({"UP"});
  EXPECT_EQ(currentFntScr, 1);
  keys({"DOWN", "DOWN"});
  EXPECT_EQ(currentFntScr, 3);
  currentFntScr = (uint8_t)total;
  keys({"DOWN"});
  EXPECT_EQ(currentFntScr, total);
  keys({"UP"});
  EXPECT_EQ(currentFntScr, total - 1);
  keys({"EXIT"});
  EXPECT_EQ(calcMode, CM_NORMAL);
  EXPECT_EQ(currentFntScr, total - 1) << "the page is kept while the browser is closed";
}

TEST_F(FontBrowserTest, ATwoByteRowIsLabelledWithoutItsTopBit) {
  // the first standard-font row of two-byte codes, and its page and line
  int index = numLinesNumericFont, line = -1, page = 0;
  for(int row : rowsOf(standardFont)) {
    if((row << 4) & 0x8000) {
      page = numScreensNumericFont + 1 + (index - numLinesNumericFont) / 8;
      line = (index - numLinesNumericFont) % 8;
      char label[8];
      // The mask turns a row starting at 0x8010 into the label 0010.
      snprintf(label, sizeof(label), "%04X", (row << 4) & 0x7FFF);
      openOn(page);
      compareText(label, 5, 40 + 22 * line, 0, 45);
      // One row is enough; the failure below is reached only when no row has the top bit.
      return;
    }
    index++;
  }
  FAIL() << "no two-byte row in the standard font";
}

}  // namespace
