// Glyph and string drawing into the frame buffer: the rasteriser in its string
// modes and video modes, the measuring twins, the plain-font widths, the
// bounds of the frame buffer, the SHOW rules and lines, the editor text, and
// a stored picture of every font.

#include "support/calculatorFixture.h"
#include "support/screenPictures.h"

#include "core/charString.h"
#include "core/entryState.h"
#include "core/glyphNames.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "display/display.h"
#include "core/fonts.h"
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using screenPictures::compareWithStoredPicture;
using screenPictures::dark;
using screenPictures::darkIn;

// The charCode has to be compared because findGlyph can answer a missing code with the index of
// another glyph: for 0x7F the tiny font gives 0, its space. The other fonts give negative values.
// The result points into the font's table, or is nullptr when the font lacks the code.
const glyph_t *glyphOf(const font_t *font, uint16_t code) {
  const int16_t index = findGlyph(font, code);
  return index >= 0 && font->glyphs[index].charCode == code ? &font->glyphs[index] : nullptr;
}

// Columns of the whole cell, blank ones on both sides included. This is how far x moves when a
// glyph is drawn with its leading and ending columns.
int fullWidth(const glyph_t *g) {
  return g->colsBeforeGlyph + g->colsGlyph + g->colsAfterGlyph;
}

// Rows of the whole cell. The tests below count on 20 for the standard font, 32 for the numeric
// font and 8 for the tiny font.
int fullHeight(const glyph_t *g) {
  return g->rowsAboveGlyph + g->rowsGlyph + g->rowsBelowGlyph;
}

// Rows are padded to whole bytes and the leftmost pixel is the highest bit. With 13 columns a row
// takes 2 bytes, so r = 3, c = 9 reads data[7] with mask 0x40. r and c must lie inside the bitmap,
// as nothing checks them here.
bool bitmapBit(const glyph_t *g, int r, int c) {
  const int bytesPerRow = (g->colsGlyph + 7) / 8;
  return (g->data[r * bytesPerRow + c / 8] & (0x80 >> (c % 8))) != 0;
}

// The pixels of the whole screen, one character per pixel.
std::string picture(void) {
  // Row after row, so pixel (x, y) is at y * SCREEN_WIDTH + x. firstDifference and the bold test
  // index the string by this rule.
  std::string p(SCREEN_WIDTH * SCREEN_HEIGHT, '.');
  for(int y = 0; y < SCREEN_HEIGHT; y++) {
    for(int x = 0; x < SCREEN_WIDTH; x++) {
      if(dark(x, y)) {
        p[y * SCREEN_WIDTH + x] = '#';
      }
    }
  }
  return p;
}

// Where two pictures differ first, for failure messages.
std::string firstDifference(const std::string &a, const std::string &b) {
  for(size_t i = 0; i < a.size() && i < b.size(); i++) {
    if(a[i] != b[i]) {
      // Turns the string index back into a place: on a screen 400 wide, index 1205 is x = 5, y =
      // 3.
      return "first difference at x=" + std::to_string(i % SCREEN_WIDTH) + " y=" + std::to_string(i / SCREEN_WIDTH);
    }
  }
  return "no difference";
}

// With 0 the screen is light, with LCD_EMPTY_VALUE it is dark. A dark screen shows which pixels a
// drawing clears, a light one shows which it sets.
void clearScreen(int val) {
  lcd_fill_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, val);
}

// The bounding rows of the dark pixels (-1, -1 when none).
void darkRows(int *top, int *bottom) {
  *top = -1;
  *bottom = -1;
  for(int y = 0; y < SCREEN_HEIGHT; y++) {
    for(int x = 0; x < SCREEN_WIDTH; x++) {
      if(dark(x, y)) {
        if(*top < 0) {
          *top = y;
        }
        *bottom = y;
        // One dark pixel settles the row. top keeps the first such row, while bottom is
        // overwritten until the last one.
        break;
      }
    }
  }
}

// The text of one glyph code.
std::string glyphText(uint16_t code) {
  std::string s;
  if(code < 0x80) {
    s += (char)code;
  }
  else {
    // High byte first, the order in which strings hold two-byte codes: 0x83B1 becomes the bytes 83
    // B1.
    s += (char)(code >> 8);
    s += (char)(code & 0xFF);
  }
  return s;
}

// Every glyph of a font in code order, except codes whose bytes would hold a zero.
std::string everyGlyph(const font_t *font) {
  std::string s;
  for(int i = 0; i < font->numberOfGlyphs; i++) {
    const uint16_t code = font->glyphs[i].charCode;
    // A zero byte would end the C string there, and the glyphs after it would be neither drawn nor
    // measured.
    if(code != 0 && (code < 0x80 || (code & 0xFF) != 0)) {
      s += glyphText(code);
    }
  }
  return s;
}

// A text of one-byte glyphs (from "!" to "~") whose full widths add up to
// target, found by a subset-sum over the font's metrics; empty when none.
std::string textOfFullWidth(const font_t *font, int target) {
  // from[w] holds the last character of some text exactly w wide, or -1 while none is known; entry
  // 0 stands for the empty text. If the only glyphs were 10 and 12 wide, entries 10, 12, 20, 22
  // and 24 would be filled and 11 would stay -1.
  std::vector<int> from(target + 1, -1);
  from[0] = 0;
  for(int w = 1; w <= target; w++) {
    for(uint16_t code = '0'; code <= '9' && from[w] < 0; code++) {
      const glyph_t *g = glyphOf(font, code);
      // The rest, w minus this glyph, must already be reachable. A glyph of width 0 can't be
      // chosen, because it would need from[w] itself to be set. So each step of the walk back
      // below makes w smaller.
      if(g != nullptr && fullWidth(g) <= w && from[w - fullWidth(g)] >= 0) {
        from[w] = code;
      }
    }
    // Reached with effect only when no digit fits, so digits are preferred in the texts.
    for(uint16_t code = '!'; code <= '~' && from[w] < 0; code++) {
      const glyph_t *g = glyphOf(font, code);
      if(g != nullptr && fullWidth(g) <= w && from[w - fullWidth(g)] >= 0) {
        from[w] = code;
      }
    }
  }
  if(from[target] < 0) {
    return "";
  }
  std::string s;
  // Walks back from the target: takes the character stored for w, then goes on with the width left
  // before it, until 0 is reached.
  for(int w = target; w > 0; w -= fullWidth(glyphOf(font, (uint16_t)from[w]))) {
    s += (char)from[w];
  }
  return s;
}

class ScreenDrawing : public CalculatorTest {
protected:
  void SetUp() override {
    CalculatorTest::SetUp();
    // These four settings are changed by setClassicLook, or by the tests themselves, and TearDown
    // puts them back so that later tests don't inherit them.
    savedDisplayStack = displayStack;
    savedSignificantDigits = significantDigits;
    savedInputDefault = Input_Default;
    savedExponentLimit = exponentLimit;
    // Any value other than 1 here keeps the classic look off until setClassicLook asks for it.
    displayStack = 4;
    // The rasteriser reads these globals, so they have to start from the values that
    // expectDrawingStateAtRest compares with. combinationFonts rests at 2, the others at 0.
    noShow = 0;
    boldString = 0;
    compressString = 0;
    raiseString = 0;
    combinationFonts = 2;
    maxiC = 0;
    miniC = 0;
    displaymode = 0;
    overrideShowBottomLine = 0;
    // The SHOW tests read lines at fixed offsets in this buffer, and text left there would count
    // as a line in use.
    memset(tmpString, 0, TMP_STR_LENGTH);
    lcd_clear_buf();
    clearScreen(0);
  }

  void TearDown() override {
    displayStack = savedDisplayStack;
    significantDigits = savedSignificantDigits;
    Input_Default = savedInputDefault;
    exponentLimit = savedExponentLimit;
    calcMode = CM_NORMAL;
    temporaryInformation = TI_NO_INFO;
  }

  // Brings about the settings under which checkHP holds; the tests show numeric glyphs then being
  // widened to 15/8 and nearly doubled in height. A failed ASSERT leaves this helper but not the
  // calling test. The look stays on until a setting changes or TearDown runs.
  static void setClassicLook(void) {
    significantDigits = 16;
    displayStack = 1;
    exponentLimit = 99;
    Input_Default = ID_DP;
    calcMode = CM_NORMAL;
    ASSERT_TRUE(checkHP);
  }

  // String calls may change these globals while they work but have to put them back. A value left
  // over would make the next, unrelated string bold, packed, raised or invisible.
  static void expectDrawingStateAtRest(void) {
    EXPECT_EQ(noShow, 0);
    EXPECT_EQ(boldString, 0);
    EXPECT_EQ(compressString, 0);
    EXPECT_EQ(raiseString, 0);
    EXPECT_EQ(combinationFonts, 2);
    EXPECT_EQ(maxiC, 0);
    EXPECT_EQ(miniC, 0);
    EXPECT_EQ(displaymode, 0);
  }

  uint8_t savedDisplayStack = 4;
  uint8_t savedSignificantDigits = 34;
  uint8_t savedInputDefault = ID_OMBRI;
  int16_t savedExponentLimit = 6145;
};

// ---------------------------------------------------------------------------
// One glyph
// ---------------------------------------------------------------------------

struct glyphCase_t {
  const font_t *font;
  uint16_t      code;
};

// Each font has one-byte and two-byte codes here or, for the numeric and tiny fonts, at least one
// of the two-byte kind, so both ways of coding a glyph are drawn.
const glyphCase_t glyphCases[] = {
  {&standardFont, 'A'}, {&standardFont, 'g'}, {&standardFont, 0x83B1 /* alpha */}, {&standardFont, 0xA2 * 256 + 0x1A /* root */},
  {&numericFont, '8'},  {&numericFont, '%'},  {&numericFont, 0xA21E /* infinity */},
  {&tinyFont, 'Q'},     {&tinyFont, 'j'},     {&tinyFont, 0x83B1},
};

// Rebuilds each pixel from the font's own data and compares it with the screen, for the four
// combinations of lead and end in both video modes. The background has the opposite colour of an
// empty cell, so a pixel that was not cleared counts as wrong.
TEST_F(ScreenDrawing, GlyphIsItsBitmapInACellClearedToTheVideoMode) {
  for(const glyphCase_t &gc : glyphCases) {
    const glyph_t *g = glyphOf(gc.font, gc.code);
    ASSERT_NE(g, nullptr) << std::hex << gc.code;
    for(int flags = 0; flags < 4; flags++) {
      const bool lead = (flags & 1) != 0;
      const bool end = (flags & 2) != 0;
      for(videoMode_t video : {vmNormal, vmReverse}) {
        const int x0 = 50;
        const int y0 = 30;
        clearScreen(video == vmNormal ? LCD_EMPTY_VALUE : 0);  // the other colour than the cell
        const uint32_t x = showGlyphCode(gc.code, gc.font, x0, y0, video, lead, end, false);
        // Without lead the bitmap starts at x0 itself. If a glyph had 2 columns before it, its ink
        // would begin at column 52 with lead and at 50 without.
        const int leadCols = lead ? g->colsBeforeGlyph : 0;
        const int cellWidth = leadCols + g->colsGlyph + (end ? g->colsAfterGlyph : 0);
        EXPECT_EQ(x, (uint32_t)(x0 + cellWidth)) << std::hex << gc.code << " flags " << flags;
        int wrong = 0;
        // Three pixels around the cell are looked at too, so that clearing or drawing beyond its
        // edges is noticed.
        for(int y = y0 - 3; y < y0 + fullHeight(g) + 3; y++) {
          for(int xx = x0 - 3; xx < x0 + cellWidth + 3; xx++) {
            bool expected = video == vmNormal;  // outside the cell: the background
            if(xx >= x0 && xx < x0 + cellWidth && y >= y0 && y < y0 + fullHeight(g)) {
              const int r = y - y0 - g->rowsAboveGlyph;
              const int c = xx - x0 - leadCols;
              // Rows above and below the bitmap and columns beside it belong to the cell but hold
              // no ink. The range checks also keep bitmapBit from being called outside its data.
              const bool ink = r >= 0 && r < g->rowsGlyph && c >= 0 && c < g->colsGlyph && bitmapBit(g, r, c);
              expected = video == vmNormal ? ink : !ink;
            }
            wrong += dark(xx, y) != expected;
          }
        }
        EXPECT_EQ(wrong, 0) << std::hex << gc.code << std::dec << " flags " << flags << " video " << video;
      }
    }
  }
}

TEST_F(ScreenDrawing, CodesMissingFromTheStandardFontShowTheirCodeInABox) {
  // 0x80A4 lacks in the standard font: the box shows 00 over A4.
  ASSERT_EQ(findGlyph(&standardFont, 0x80A4), -1);
  // 19 rows of 13 columns: the high byte's two digits stand in rows 2 to 8, the low byte's in rows
  // 10 to 16, each digit 4 columns wide.
  static const char *const box[19] = {
    "#############",
    "#...........#",
    "#..##...##..#", "#.#..#.#..#.#", "#.#..#.#..#.#", "#.#..#.#..#.#", "#.#..#.#..#.#", "#.#..#.#..#.#", "#..##...##..#",
    "#...........#",
    "#..##..#..#.#", "#.#..#.#..#.#", "#.#..#.#..#.#", "#.####.####.#", "#.#..#....#.#", "#.#..#....#.#", "#.#..#....#.#",
    "#...........#",
    "#############",
  };
  clearScreen(LCD_EMPTY_VALUE);
  EXPECT_EQ(showGlyphCode(0x80A4, &standardFont, 20, 40, vmNormal, true, true, false), 33u);
  // Row 19 is the last of the 20-row cell. It lies below the box and must be cleared, and since
  // the condition picks the blank text for it, box[19] isn't read.
  for(int r = 0; r < 20; r++) {
    std::string row;
    for(int c = 0; c < 13; c++) {
      row += dark(20 + c, 40 + r) ? '#' : '.';
    }
    EXPECT_EQ(row, r < 19 ? box[r] : ".............") << "row " << r;
  }
  EXPECT_TRUE(dark(33, 45));  // beyond the 13 columns: untouched
  EXPECT_EQ(stringWidth("\x80\xa4", &standardFont, true, true), 13);
}

TEST_F(ScreenDrawing, CodesMissingFromTheNumericFontShowTheBoxInTheNumericLine) {
  // The numeric font reports a missing code as -2, the standard font as -1. The same 19-row box is
  // centred in the 32-row cell: 6 empty rows, 19 of box, 7 empty. From y = 10 the box covers rows
  // 16 to 34, and its lower digits begin in row 26.
  ASSERT_EQ(findGlyph(&numericFont, 0x60), -2);
  clearScreen(LCD_EMPTY_VALUE);
  EXPECT_EQ(showGlyphCode(0x60, &numericFont, 100, 10, vmNormal, true, true, false), 113u);
  EXPECT_EQ(darkIn(100, 10, 113, 16), 0);      // 6 empty rows above the box
  EXPECT_EQ(darkIn(100, 16, 113, 17), 13);     // its top row
  EXPECT_EQ(darkIn(100, 34, 113, 35), 13);     // its bottom row
  EXPECT_EQ(darkIn(100, 35, 113, 42), 0);      // 7 empty rows below
  EXPECT_EQ(darkIn(100, 42, 113, 43), 13);     // the cell ends after 32 rows
  // "00" over "60": the 6 of the lower pair begins with the nibble 6 (.##.) in columns 2..5
  EXPECT_FALSE(dark(102, 26));
  EXPECT_TRUE(dark(103, 26));
  EXPECT_TRUE(dark(104, 26));
  EXPECT_FALSE(dark(105, 26));
}

// Index 0 is a real glyph, so a missing code is drawn as a blank cell of 6 by 8 pixels and not as
// a box. The column to the right and the row below must stay dark, which fixes the size of that
// cell.
TEST_F(ScreenDrawing, CodesMissingFromTheTinyFontShowItsSpace) {
  ASSERT_EQ(findGlyph(&tinyFont, 0x7F), 0);
  clearScreen(LCD_EMPTY_VALUE);
  EXPECT_EQ(showGlyphCode(0x7F, &tinyFont, 60, 70, vmNormal, true, true, false), 66u);
  EXPECT_EQ(darkIn(60, 70, 66, 78), 0);
  EXPECT_EQ(darkIn(66, 70, 67, 78), 8);
  EXPECT_EQ(darkIn(60, 78, 66, 79), 6);
  EXPECT_EQ(stringWidth("\x7f\x7f", &tinyFont, true, true), 12);
}

TEST_F(ScreenDrawing, TheFillerHasNoWidthAndNoPixels) {
  clearScreen(LCD_EMPTY_VALUE);
  const std::string before = picture();
  EXPECT_EQ(showGlyphCode(1, &standardFont, 77, 50, vmNormal, true, true, false), 77u);
  EXPECT_EQ(picture(), before);
  // The literal is split because "\x01B" would be read as one escape, 0x1B, instead of the filler
  // followed by B.
  EXPECT_EQ(stringWidth("A\x01" "B", &standardFont, true, true), stringWidth("AB", &standardFont, true, true));
  EXPECT_EQ(stringWidthPelmo("1\x01" "2", stdnumEnlarge, 0, true, true), stringWidthPelmo("12", stdnumEnlarge, 0, true, true));
}

TEST_F(ScreenDrawing, RowsAboveOrBelowTheScreenLandOnItsEdgeRows) {
  const glyph_t *g = glyphOf(&numericFont, '8');
  ASSERT_NE(g, nullptr);
  // A cell of 32 rows starting at -5 has 27 rows on the screen, and one starting at -31 has a
  // single row. Only those rows are cleared.
  struct { int y; int clearedRows; } cases[] = {{-5, 32 - 5}, {-10, 32 - 10}, {-31, 1}};
  for(const auto &cs : cases) {
    clearScreen(LCD_EMPTY_VALUE);
    showGlyphCode('8', &numericFont, 10, cs.y, vmNormal, true, true, false);
    std::vector<std::string> expected(SCREEN_HEIGHT, std::string(fullWidth(g), '#'));
    for(int y = 0; y < cs.clearedRows; y++) {
      expected[y] = std::string(fullWidth(g), '.');
    }
    for(int r = 0; r < g->rowsGlyph; r++) {
      for(int c = 0; c < g->colsGlyph; c++) {
        if(bitmapBit(g, r, c)) {
          // Ink rows above the screen are not dropped but gathered on row 0: one that would fall
          // on row -3 is drawn there, together with those that belong on row 0.
          const int y = std::max(0, cs.y + g->rowsAboveGlyph + r);
          expected[y][g->colsBeforeGlyph + c] = '#';
        }
      }
    }
    for(int y = 0; y < 40; y++) {
      std::string row;
      for(int c = 0; c < fullWidth(g); c++) {
        row += dark(10 + c, y) ? '#' : '.';
      }
      EXPECT_EQ(row, expected[y]) << "y " << cs.y << " row " << y;
    }
  }

  // Below the screen: no pre-clear (the cell does not fit) and every row past
  // 239 drawn on row 239.
  for(int y0 : {225, 239, 240, 1000}) {
    // A light screen here, because the cell isn't cleared when it runs past the bottom, and ink on
    // a dark screen could not be told apart.
    clearScreen(0);
    showGlyphCode('8', &numericFont, 10, y0, vmNormal, true, true, false);
    std::string expected239(fullWidth(g), '.');
    int expectedDarkAbove = 0;
    for(int r = 0; r < g->rowsGlyph; r++) {
      for(int c = 0; c < g->colsGlyph; c++) {
        if(bitmapBit(g, r, c)) {
          const int y = y0 + g->rowsAboveGlyph + r;
          // Rows from 239 down fold into a single row, so a column is dark there if any of those
          // rows has ink in it. Starting at 1000, the whole glyph is folded this way and nothing
          // may appear above row 239.
          if(y >= 239) {
            expected239[g->colsBeforeGlyph + c] = '#';
          }
          else {
            expectedDarkAbove++;
          }
        }
      }
    }
    std::string row;
    for(int c = 0; c < fullWidth(g); c++) {
      row += dark(10 + c, 239) ? '#' : '.';
    }
    EXPECT_EQ(row, expected239) << "y " << y0;
    EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, 239), expectedDarkAbove) << "y " << y0;
  }
}

// The halving is done glyph by glyph and drops fractions: if a glyph were 17 wide, two would take
// 8 + 8 = 16 and not 17. The height goes from 32 to 16 rows.
TEST_F(ScreenDrawing, HalfSizeGlyphsTakeHalfTheirWidthAndHeight) {
  const glyph_t *g = glyphOf(&numericFont, '8');
  ASSERT_NE(g, nullptr);
  const int half = fullWidth(g) / 2;
  EXPECT_EQ(stringWidthPelmo("8", numSmall, 0, true, true), half);
  EXPECT_EQ(stringWidthPelmo("88", numSmall, 0, true, true), 2 * half);

  clearScreen(LCD_EMPTY_VALUE);
  EXPECT_EQ(showStringPelmo("8", numSmall, 0, 100, 50, vmNormal, true, true), (uint32_t)(100 + half));
  const int inCell = darkIn(100, 50, 100 + half, 66);
  EXPECT_GT(inCell, 0);
  EXPECT_LT(inCell, half * 16);
  EXPECT_EQ(darkIn(100 + half, 50, 100 + half + 1, 66), 16);   // the cell is half as wide
  EXPECT_EQ(darkIn(100, 66, 100 + half, 67), half);             // and 16 rows high
  // Drawn again on a light screen, since darkRows would find the dark background instead of the
  // glyph.
  clearScreen(0);
  showStringPelmo("8", numSmall, 0, 100, 50, vmNormal, true, true);
  int top, bottom;
  darkRows(&top, &bottom);
  EXPECT_EQ(top, 50 + g->rowsAboveGlyph / 2);
  // Two bitmap rows share one screen row. With 5 rows above and 22 in the bitmap, the last one has
  // index 26 and lands 13 rows below the start.
  EXPECT_EQ(bottom, 50 + (g->rowsAboveGlyph + g->rowsGlyph - 1) / 2);
  expectDrawingStateAtRest();
}

TEST_F(ScreenDrawing, ThreeQuarterHeightDropsEveryFourthRow) {
  const glyph_t *g = glyphOf(&numericFont, '8');
  ASSERT_NE(g, nullptr);
  // The top row needs ink near its middle, else the first dark row would not be the first row of
  // the bitmap and the expected top would be off.
  ASSERT_TRUE(bitmapBit(g, 0, g->colsGlyph / 2) || bitmapBit(g, 0, g->colsGlyph / 2 - 1));
  int dropped = 0;
  // Counts rows 3, 7, 11 and so on, the fourth of each group of four. A bitmap of 22 rows would
  // lose 5 and be 17 high. The width isn't reduced.
  for(int r = 3; r < g->rowsGlyph; r += 4) {
    dropped++;
  }
  showStringPelmo("8", numHalf, 0, 20, 100, vmNormal, true, true);
  int top, bottom;
  darkRows(&top, &bottom);
  EXPECT_EQ(top, 100 + g->rowsAboveGlyph * 3 / 4);
  EXPECT_EQ(bottom - top + 1, g->rowsGlyph - dropped);
  EXPECT_EQ(stringWidthPelmo("8", numHalf, 0, true, true), fullWidth(g));
  expectDrawingStateAtRest();
}

TEST_F(ScreenDrawing, EnlargedStandardGlyphsDoubleAllRowsButTheFourthSeventhAndTenth) {
  const glyph_t *g = nullptr;
  for(int i = 0; i < standardFont.numberOfGlyphs && g == nullptr; i++) {
    const glyph_t *c = &standardFont.glyphs[i];
    // Looks for a glyph of 12 bitmap rows with ink in the first and the last of them, so that the
    // dark rows on the screen measure the whole bitmap.
    if(c->rowsGlyph == 12 && c->charCode < 0x80) {
      bool first = false, last = false;
      for(int col = 0; col < c->colsGlyph; col++) {
        first = first || bitmapBit(c, 0, col);
        last = last || bitmapBit(c, 11, col);
      }
      if(first && last) {
        g = c;
      }
    }
  }
  ASSERT_NE(g, nullptr);
  const std::string text = glyphText(g->charCode);

  clearScreen(LCD_EMPTY_VALUE);
  EXPECT_EQ(showStringPelmo(text.c_str(), stdEnlarge, 0, 30, 40, vmNormal, true, true), (uint32_t)(30 + fullWidth(g)));
  EXPECT_EQ(darkIn(30, 72, 30 + fullWidth(g), 73), fullWidth(g));  // a cell of (20 - 4) * 2 rows
  clearScreen(0);
  showStringPelmo(text.c_str(), stdEnlarge, 0, 30, 40, vmNormal, true, true);
  int top, bottom;
  darkRows(&top, &bottom);
  EXPECT_EQ(top, 40 + 2 * g->rowsAboveGlyph);
  // Twelve rows doubled make 24, less one for each of the three rows that are drawn once: 21.
  EXPECT_EQ(bottom - top + 1, 2 * 12 - 3);
  expectDrawingStateAtRest();
}

TEST_F(ScreenDrawing, CodesTheNumericFontLacksAreEnlargedStandardGlyphs) {
  // 0x80A9 is in the standard font only.
  ASSERT_EQ(findGlyph(&numericFont, 0x80A9), -2);
  const glyph_t *g = glyphOf(&standardFont, 0x80A9);
  ASSERT_NE(g, nullptr);
  showStringPelmo("\x80\xa9", stdEnlarge, 0, 30, 40, vmNormal, true, true);
  const std::string enlarged = picture();
  // Without this, two empty pictures could pass as equal further down.
  ASSERT_GT(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
  clearScreen(0);
  EXPECT_EQ(showStringPelmo("\x80\xa9", stdnumEnlarge, 0, 30, 40, vmNormal, true, true), (uint32_t)(30 + fullWidth(g)));
  EXPECT_EQ(picture(), enlarged) << firstDifference(picture(), enlarged);
  // Outside a string mode the numeric font shows the box instead.
  EXPECT_EQ(stringWidth("\x80\xa9", &numericFont, true, true), 13);
}

TEST_F(ScreenDrawing, TheClassicLookWidensAndRaisesNumericGlyphs) {
  const glyph_t *space = glyphOf(&numericFont, ' ');
  // The expected numbers rest on this width: 16 * 15 / 8 = 30 for one space and 60 for two.
  ASSERT_EQ(fullWidth(space), 16);
  setClassicLook();
  EXPECT_EQ(showGlyphCode(' ', &numericFont, 0, 0, vmNormal, true, true, false), 30u);
  EXPECT_EQ(stringWidth("  ", &numericFont, true, true), 60);
  EXPECT_EQ(stringWidth("  ", &standardFont, true, true), 16);  // only the numeric font
  // This code alone suspends the look although the settings stay classic, so the numeric font is
  // back at its own widths until the code is cleared.
  temporaryInformation = TI_TRUE;
  EXPECT_EQ(showGlyphCode(' ', &numericFont, 0, 0, vmNormal, true, true, false), 16u);
  EXPECT_EQ(stringWidth("  ", &numericFont, true, true), 32);
  temporaryInformation = TI_NO_INFO;

  // The digits take their classic glyphs: "1" draws as STD_HP_1 does.
  const glyph_t *one = glyphOf(&numericFont, '1');
  const glyph_t *hpOne = glyphOf(&numericFont, 0xA4F5);
  ASSERT_NE(hpOne, nullptr);
  // Makes sure that the two glyphs differ in the font, otherwise equal pictures would prove
  // nothing. memcmp runs only when the sizes agree, so it doesn't compare bitmaps of different
  // lengths.
  ASSERT_TRUE(one->colsGlyph != hpOne->colsGlyph || one->rowsGlyph != hpOne->rowsGlyph
              || memcmp(one->data, hpOne->data, (size_t)((one->colsGlyph + 7) / 8 * one->rowsGlyph)) != 0);
  showGlyphCode('1', &numericFont, 100, 60, vmNormal, true, true, false);
  const std::string classicOne = picture();
  clearScreen(0);
  showGlyphCode(0xA4F5, &numericFont, 100, 60, vmNormal, true, true, false);
  EXPECT_EQ(picture(), classicOne) << firstDifference(picture(), classicOne);

  // Nearly twice as high: 2 * (32 - 4) rows of cell, bitmap rows doubled.
  const glyph_t *eight = glyphOf(&numericFont, '8');
  clearScreen(LCD_EMPTY_VALUE);
  showGlyphCode('8', &numericFont, 100, 60, vmNormal, true, true, false);
  // The cell is 2 * (32 - 4) = 56 rows high, from 60 to 115, so row 116 must still be dark over
  // the whole widened width.
  EXPECT_EQ(darkIn(100, 116, 100 + fullWidth(eight) * 15 / 8, 117), fullWidth(eight) * 15 / 8);
  EXPECT_EQ(darkIn(100, 60, 100 + fullWidth(eight) * 15 / 8, 61), 0);
  clearScreen(0);
  showGlyphCode('8', &numericFont, 100, 60, vmNormal, true, true, false);
  int top, bottom;
  darkRows(&top, &bottom);
  EXPECT_EQ(top, 60 + 2 * eight->rowsAboveGlyph);
  EXPECT_GT(bottom - top + 1, 2 * eight->rowsGlyph - 6);

  // Leaving the classic settings leaves the look.
  displayStack = 2;
  // The setting changed by the line above is enough: checkHP follows it at once, without a call in
  // between.
  EXPECT_FALSE(checkHP);
  EXPECT_EQ(showGlyphCode(' ', &numericFont, 0, 0, vmNormal, true, true, false), 16u);
}

TEST_F(ScreenDrawing, ClassicWidthsTruncateEachPartOnItsOwn) {
  // A glyph whose columns before and after-plus-glyph lose different eighths.
  const glyph_t *g = nullptr;
  for(uint16_t code = '!'; code <= '~' && g == nullptr; code++) {
    const glyph_t *c = glyphOf(&numericFont, code);
    // '1' takes another glyph in the classic look, as the test above shows, so the metrics read
    // here would not be the ones drawn; three more characters are left out with it. The loop then
    // stops at the first glyph for which the two ways of rounding differ.
    if(c != nullptr && code != '1' && code != '-' && code != '+' && code != '0'
       && c->colsBeforeGlyph * 15 / 8 + (c->colsGlyph + c->colsAfterGlyph) * 15 / 8 != fullWidth(c) * 15 / 8) {
      g = c;
    }
  }
  ASSERT_NE(g, nullptr);
  setClassicLook();
  const std::string text = glyphText(g->charCode);
  // The columns before the glyph are scaled apart from the rest. With 1 before and 15 for the rest
  // this gives 1 + 28 = 29, while scaling all 16 at once would give 30.
  EXPECT_EQ(stringWidth(text.c_str(), &numericFont, true, true), g->colsBeforeGlyph * 15 / 8 + (g->colsGlyph + g->colsAfterGlyph) * 15 / 8);
  EXPECT_EQ(stringWidth(text.c_str(), &numericFont, false, false), g->colsGlyph * 15 / 8);
}

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------

TEST_F(ScreenDrawing, OnlyTheFirstGlyphLosesItsLeadingAndOnlyTheLastItsEndingColumns) {
  const char *texts[] = {"A", "AB", "ABC", "W" STD_alpha "j", STD_alpha, STD_alpha "A", "A" STD_alpha};
  for(const font_t *font : {&standardFont, &numericFont, &tinyFont}) {
    for(const char *text : texts) {
      std::vector<const glyph_t *> glyphs;
      for(int16_t pos = 0; text[pos] != 0;) {
        // charCodeFromString moves pos past the one or two bytes it has read, so this loop steps
        // by glyph and not by byte.
        glyphs.push_back(glyphOf(font, charCodeFromString(text, &pos)));
        ASSERT_NE(glyphs.back(), nullptr);
      }
      int full = 0;
      for(const glyph_t *g : glyphs) {
        full += fullWidth(g);
      }
      for(int flags = 0; flags < 4; flags++) {
        const bool lead = (flags & 1) != 0;
        const bool end = (flags & 2) != 0;
        // For a text of one glyph, front and back are the same glyph, and it can lose its columns
        // on both sides.
        const int expected = full - (lead ? 0 : glyphs.front()->colsBeforeGlyph) - (end ? 0 : glyphs.back()->colsAfterGlyph);
        EXPECT_EQ(stringWidth(text, font, lead, end), expected) << text << " font " << (int)font->id << " flags " << flags;
        EXPECT_EQ(showString(text, font, 7, 100, vmNormal, lead, end), (uint32_t)(7 + expected)) << text << " flags " << flags;
        // The string modes have no form for the tiny font, so the third measure is compared for
        // the other two only.
        if(font != &tinyFont) {
          const uint8_t mode = font == &standardFont ? stdNoEnlarge : stdnumEnlarge;
          EXPECT_EQ(stringWidthPelmo(text, mode, 0, lead, end), expected) << text << " flags " << flags;
        }
      }
    }
  }
}

TEST_F(ScreenDrawing, MeasuringDrawsNothingAndAgreesWithDrawing) {
  // Besides ordinary text: the empty string, the filler, a code that no glyph stands for in the
  // standard font, and one that the numeric font lacks. These are the places where measuring and
  // drawing could part ways.
  const char *texts[] = {"", "0", "-12.345e-67", "Ab" STD_alpha "\x01" "y" STD_INFINITY, "\x80\xa4" "x" "\x80\xa9", STD_SUP_MINUS "1" STD_SUB_10 "9"};
  // The plain look has to come first, because nothing inside the loops switches the classic look
  // off again.
  for(int classic = 0; classic < 2; classic++) {
    if(classic) {
      setClassicLook();
    }
    for(uint8_t mode = stdNoEnlarge; mode <= numHalf; mode++) {
      for(uint8_t comp = 0; comp < 2; comp++) {
        for(const char *text : texts) {
          clearScreen(0);
          const int32_t w = stringWidthPelmo(text, mode, comp, true, false);
          EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0) << text << " mode " << (int)mode;
          expectDrawingStateAtRest();
          // A limit of 10000 is beyond each of these texts, so the limited measure must give the
          // plain width and the cut must point at the terminator.
          EXPECT_EQ(stringWidthWithLimitPelmo(text, mode, comp, 10000, true, false), w);
          EXPECT_EQ(stringAfterPixelsPelmo(text, mode, comp, 10000, true, false), text + strlen(text));
          const uint32_t x = showStringPelmo(text, mode, comp, 10, 60, vmNormal, true, false);
          EXPECT_EQ((int32_t)x - 10, w) << text << " mode " << (int)mode << " comp " << (int)comp << " classic " << classic;
          expectDrawingStateAtRest();
          // After the two column flags come compression, raise, measure only, bold and line feeds.
          // The two calls differ in the measure-only argument and must return the same end
          // position.
          const uint32_t measured = showStringEnhanced(text, &numericFont, 10, 60, vmNormal, true, true, comp, 0, 1, 0, false);
          const uint32_t drawn = showStringEnhanced(text, &numericFont, 10, 60, vmNormal, true, true, comp, 0, 0, 0, false);
          EXPECT_EQ(measured, drawn) << text;
          expectDrawingStateAtRest();
        }
      }
    }
  }
  EXPECT_EQ(stringWidthPelmo("", stdnumEnlarge, 0, true, true), 0);
}

TEST_F(ScreenDrawing, ModesBeyondTheLastDrawAndMeasureNothing) {
  const char *text = "123";
  for(uint8_t mode : {5, 6, 200}) {
    // The return value is 0 and not the given x of 10, so a caller can't go on drawing from it.
    // The cut returns the start of the text, as though nothing fitted.
    EXPECT_EQ(showStringPelmo(text, mode, 0, 10, 10, vmNormal, true, true), 0u);
    EXPECT_EQ(stringWidthPelmo(text, mode, 0, true, true), 0);
    EXPECT_EQ(stringWidthWithLimitPelmo(text, mode, 0, 5, true, true), 0);
    EXPECT_EQ(stringAfterPixelsPelmo(text, mode, 0, 5, true, true), text);
    expectDrawingStateAtRest();
  }
  EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
}

// The limited width includes the glyph that passes the limit, while the cut points at the first
// glyph left out. If each glyph were 16 wide with 2 columns after it, limit 45 without end would
// give width 46 and a cut after 2 glyphs.
TEST_F(ScreenDrawing, MeasuringAgainstALimit) {
  const glyph_t *a = glyphOf(&numericFont, '4');
  const glyph_t *b = glyphOf(&numericFont, '7');
  const glyph_t *c = glyphOf(&numericFont, '2');
  ASSERT_GT(b->colsAfterGlyph, 0);
  ASSERT_GT(c->colsAfterGlyph, 0);
  const char *text = "472";
  const int withoutEnd = fullWidth(a) + fullWidth(b) + fullWidth(c) - c->colsAfterGlyph;
  struct { int32_t limit; bool end; int32_t width; int after; } cases[] = {
    {withoutEnd, false, withoutEnd, 3},                                     // exactly the width: everything fits
    {withoutEnd - 1, false, withoutEnd, 2},                                 // the last glyph passes the limit
    {withoutEnd + c->colsAfterGlyph - 1, true, withoutEnd + c->colsAfterGlyph, 2},
    {fullWidth(a) + fullWidth(b) - b->colsAfterGlyph, false, fullWidth(a) + fullWidth(b), 2},  // passes only by its ending columns
    {fullWidth(a) + fullWidth(b) - b->colsAfterGlyph, true, fullWidth(a) + fullWidth(b), 1},
    {0, true, fullWidth(a), 0},
  };
  // In the fourth and fifth case the limit is short by just the second glyph's columns after it.
  // Both widths count that glyph in full, but the cut keeps it when ending columns aren't wanted
  // and drops it when they are.
  for(const auto &cs : cases) {
    EXPECT_EQ(stringWidthWithLimitPelmo(text, stdnumEnlarge, 0, cs.limit, true, cs.end), cs.width) << "limit " << cs.limit;
    EXPECT_EQ(stringAfterPixelsPelmo(text, stdnumEnlarge, 0, cs.limit, true, cs.end), text + cs.after) << "limit " << cs.limit << " end " << cs.end;
    expectDrawingStateAtRest();
  }
}

TEST_F(ScreenDrawing, CuttingInAPlainFont) {
  const glyph_t *a = glyphOf(&standardFont, 'A');
  const glyph_t *b = glyphOf(&standardFont, 'B');
  ASSERT_GT(b->colsAfterGlyph, 0);
  const char *text = "ABC";
  // The cases sit around this sum: without B's ending columns it is the least width that still
  // holds AB. One pixel less leaves A alone, and asking for the ending columns does the same.
  const int ab = fullWidth(a) + fullWidth(b);
  struct { int16_t width; bool end; int after; } cases[] = {
    {10000, false, 3},
    {(int16_t)stringWidth(text, &standardFont, true, false), false, 3},
    {(int16_t)stringWidth(text, &standardFont, true, true), true, 3},
    {(int16_t)(ab - b->colsAfterGlyph), false, 2},  // B passes only by its columns after
    {(int16_t)(ab - b->colsAfterGlyph), true, 1},
    {(int16_t)(ab - 1 - b->colsAfterGlyph), false, 1},
    {0, true, 0},
  };
  for(const auto &cs : cases) {
    EXPECT_EQ(stringAfterPixels(text, &standardFont, cs.width, true, cs.end), text + cs.after) << "width " << cs.width << " end " << cs.end;
  }
  const char *empty = "";
  EXPECT_EQ(stringAfterPixels(empty, &standardFont, 0, true, true), empty);
  EXPECT_EQ(stringWidth(empty, &standardFont, true, true), 0);
  char buffer[] = "A" STD_alpha "B";
  // The pointer moves by bytes: one for A and two for alpha make 3, so a cut does not fall inside
  // a two-byte code.
  EXPECT_EQ(stringAfterPixels(buffer, &standardFont, (int16_t)stringWidth("A" STD_alpha, &standardFont, true, false), true, false), buffer + 3);
}

TEST_F(ScreenDrawing, BoldCompressedRaisedAndMeasureOnlyText) {
  const char *text = "x=12";
  const int glyphs = 4;
  const uint32_t plain = showString(text, &standardFont, 20, 100, vmNormal, true, true);
  const std::string plainPicture = picture();

  clearScreen(0);
  // Bold widens each glyph by one column, so the end position moves by 4 for these four glyphs.
  EXPECT_EQ(showStringEnhanced(text, &standardFont, 20, 100, vmNormal, true, true, 0, 0, 0, 1, false), plain + glyphs);
  expectDrawingStateAtRest();
  // Every pixel of the plain text is there, and also one column to its right
  // (the glyphs move right by one column each).
  std::string bold = picture();
  int xPlain = 20;
  int xBold = 20;
  // Both x positions run side by side: a glyph's own shift is the number of glyphs before it, so
  // the fourth one starts 3 columns further right than in the plain picture.
  for(int16_t pos = 0; text[pos] != 0;) {
    const glyph_t *g = glyphOf(&standardFont, charCodeFromString(text, &pos));
    for(int y = 100; y < 120; y++) {
      for(int c = 0; c < fullWidth(g); c++) {
        if(plainPicture[y * SCREEN_WIDTH + xPlain + c] == '#') {
          EXPECT_EQ(bold[y * SCREEN_WIDTH + xBold + c], '#');
          EXPECT_EQ(bold[y * SCREEN_WIDTH + xBold + c + 1], '#');
        }
      }
    }
    xPlain += fullWidth(g);
    xBold += fullWidth(g) + 1;
  }

  clearScreen(0);
  // Packing takes one column from each glyph, so the end lies 4 pixels before the plain one.
  EXPECT_EQ(showStringEnhanced(text, &standardFont, 20, 100, vmNormal, true, true, 1, 0, 0, 0, false), plain - glyphs);
  expectDrawingStateAtRest();

  // Raised text is the plain text drawn higher.
  clearScreen(0);
  // Raising by 7 from row 100 must match plain text at row 93.
  showString(text, &standardFont, 20, 93, vmNormal, true, true);
  const std::string higher = picture();
  clearScreen(0);
  showStringEnhanced(text, &standardFont, 20, 100, vmNormal, true, true, 0, 7, 0, 0, false);
  EXPECT_EQ(picture(), higher) << firstDifference(picture(), higher);
  expectDrawingStateAtRest();

  // Measure only
  clearScreen(0);
  // Measuring takes bold into account too: it gives the width of the bold text, 4 more than the
  // plain one, and leaves the screen light.
  EXPECT_EQ(showStringEnhanced(text, &standardFont, 20, 100, vmNormal, true, true, 0, 0, 1, 1, false), plain + glyphs);
  EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
  expectDrawingStateAtRest();
}

TEST_F(ScreenDrawing, LineFeedsAndWrappingStartNewLines) {
  for(const font_t *font : {&standardFont, &tinyFont}) {
    // The distance between lines is the height of the font's cell. The empty line in the text also
    // takes one, so in the standard font E starts at 50 + 3 * 20 = 110.
    const int lineHeight = font == &tinyFont ? 8 : 20;
    clearScreen(0);
    showString("AB", font, 30, 50, vmNormal, true, true);
    showString("CD", font, 30, 50 + lineHeight, vmNormal, true, true);
    showString("E", font, 30, 50 + 3 * lineHeight, vmNormal, true, true);
    const std::string separate = picture();
    clearScreen(0);
    // Each line feed goes back to the starting x of 30, so the end position is that of E alone.
    // Both calls draw, so the screen is cleared again before the pictures are compared.
    EXPECT_EQ(showStringEnhanced("AB\nCD\n\nE", font, 30, 50, vmNormal, true, true, 0, 0, 0, 0, true), showString("E", font, 30, 0, vmNormal, true, true));
    clearScreen(0);
    showStringEnhanced("AB\nCD\n\nE", font, 30, 50, vmNormal, true, true, 0, 0, 0, 0, true);
    EXPECT_EQ(picture(), separate) << firstDifference(picture(), separate);
    // Without lf the line feed is a glyph like any other.
    EXPECT_GT(showStringEnhanced("AB\nCD", font, 30, 50, vmNormal, true, true, 0, 0, 1, 0, false), (uint32_t)(30 + stringWidth("ABCD", font, true, true)));
  }

  // A long text wraps once past column 380 and no glyph crosses column 400.
  std::string text;
  for(int i = 0; i < 60; i++) {
    text += "M";
  }
  const glyph_t *m = glyphOf(&standardFont, 'M');
  clearScreen(0);
  const uint32_t x = showStringEnhanced(text.c_str(), &standardFont, 0, 20, vmNormal, true, true, 0, 0, 0, 0, true);
  // The rule: a glyph starts a new line when x is beyond 380 and the glyph
  // would pass column 400.
  int expectedX = 0;
  int lines = 1;
  for(int i = 0; i < 60; i++) {
    // Both conditions are needed. If M were 14 wide, the glyph at 378 would fit and be drawn up to
    // 392; the next, at 392, would reach 406 and goes to column 0 of a new line.
    if(expectedX > 380 && expectedX + fullWidth(m) > SCREEN_WIDTH) {
      expectedX = 0;
      lines++;
    }
    expectedX += fullWidth(m);
    EXPECT_LE(expectedX, SCREEN_WIDTH);
  }
  ASSERT_GE(lines, 2);
  EXPECT_EQ(x, (uint32_t)expectedX);
  // Text must show on each of the expected lines, 20 rows apart, and the rows after the last must
  // be empty, so the number of lines is checked from both sides.
  for(int line = 0; line < lines; line++) {
    EXPECT_GT(darkIn(0, 20 + 20 * line, SCREEN_WIDTH, 40 + 20 * line), 0) << "line " << line;
  }
  EXPECT_EQ(darkIn(0, 20 + 20 * lines, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
  // Measuring does not wrap.
  EXPECT_EQ(showStringEnhanced(text.c_str(), &standardFont, 0, 20, vmNormal, true, true, 0, 0, 1, 0, true), (uint32_t)(60 * fullWidth(m)));
}

TEST_F(ScreenDrawing, NothingIsWrittenOutsideTheFrameBuffer) {
  struct { uint32_t x; int32_t y; } places[] = {
    {390, 0}, {0, 239}, {399, 230}, {0, -40}, {200, 250}, {1000, 100}, {5, -100000}, {5, 100000},
  };
  const font_t *fonts[] = {&numericFont, &standardFont, &tinyFont};
  // Drawing too far to the right would leave a message with the primitive's name on stdout. The
  // output is captured so that it can be searched after the loops.
  testing::internal::CaptureStdout();
  for(int classic = 0; classic < 2; classic++) {
    if(classic) {
      setClassicLook();
    }
    for(const font_t *font : fonts) {
      // All drawable glyphs in one string, so each shape of the font meets the places at and
      // beyond the screen's edges.
      const std::string all = everyGlyph(font);
      const int w = stringWidth(all.c_str(), font, true, true);
      EXPECT_GT(w, 0);
      EXPECT_EQ(stringAfterPixels(all.c_str(), font, 400, true, true) - all.c_str() > 0, true);
      for(const auto &pl : places) {
        showString(all.c_str(), font, pl.x, pl.y, vmNormal, true, true);
        // Reverse video, compression, raise, bold and wrapping together, so the bounds also hold
        // when x and y are changed along the way.
        showStringEnhanced(all.c_str(), font, pl.x, pl.y, vmReverse, true, true, 1, 3, 0, 1, true);
      }
    }
    const std::string numeric = everyGlyph(&numericFont);
    const std::string standard = everyGlyph(&standardFont);
    for(uint8_t mode = stdNoEnlarge; mode <= numHalf; mode++) {
      for(const auto &pl : places) {
        showStringPelmo(numeric.c_str(), mode, 0, pl.x, pl.y, vmNormal, true, true);
        showStringPelmo(standard.c_str(), mode, 1, pl.x, pl.y, vmReverse, false, false);
      }
      EXPECT_GT(stringWidthPelmo(standard.c_str(), mode, 0, true, true), 0);
    }
  }
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("bitblt24"), std::string::npos);  // columns past 399 are not even tried
  for(int y = 0; y < SCREEN_HEIGHT; y++) {
    // The second byte of each line in the buffer holds its row number, counted from the bottom:
    // 239 for row 0, 0 for row 239. Pixel writes that stray out of their line would damage it.
    EXPECT_EQ(lcd_buffer[LCD_LINE_BYTES * y + 1], 239 - y) << "row number of row " << y;
  }
  EXPECT_EQ(bugScreenCount, 0);
}

TEST_F(ScreenDrawing, TheFrameBufferPrimitiveIgnoresRowsOutsideTheScreen) {
  const std::string before = picture();
  uint8_t rowNumbers[SCREEN_HEIGHT];
  for(int y = 0; y < SCREEN_HEIGHT; y++) {
    rowNumbers[y] = lcd_buffer[LCD_LINE_BYTES * y + 1];
  }
  // 240 is the first row below the screen, and 0xFFFFFFFF is what -1 becomes as an unsigned value.
  for(uint32_t y : {240u, 241u, 1000u, 0xFFFFFFFFu}) {
    bitblt24(0, 24, y, 0xFFFFFF, BLT_OR, 0);
    setBlackPixel(5, y);
  }
  EXPECT_EQ(picture(), before);
  for(int y = 0; y < SCREEN_HEIGHT; y++) {
    EXPECT_EQ(lcd_buffer[LCD_LINE_BYTES * y + 1], rowNumbers[y]);
  }
}

TEST_F(ScreenDrawing, GlyphAndStringBounds) {
  const char *text = "A" STD_alpha "g";
  int16_t offset = 0;
  int16_t col = -1;
  int16_t row = -1;
  // The offset is passed by address and moves past the glyph just read: from 0 to 1 after A, and
  // from 1 to 3 after the two bytes of alpha. So the next call goes on from there, here even in
  // another font.
  getGlyphBounds(text, &offset, &standardFont, &col, &row);
  EXPECT_EQ(offset, 1);
  EXPECT_EQ(col, fullWidth(glyphOf(&standardFont, 'A')));
  EXPECT_EQ(row, 20);
  getGlyphBounds(text, &offset, &numericFont, &col, &row);
  EXPECT_EQ(offset, 3);
  EXPECT_EQ(col, fullWidth(glyphOf(&numericFont, 0x83B1)));
  EXPECT_EQ(row, 32);

  getStringBounds(text, &tinyFont, &col, &row);
  EXPECT_EQ(col, fullWidth(glyphOf(&tinyFont, 'A')) + fullWidth(glyphOf(&tinyFont, 0x83B1)) + fullWidth(glyphOf(&tinyFont, 'g')));
  EXPECT_EQ(row, 8);

  offset = 0;
  getGlyphBounds("\x7f", &offset, &tinyFont, &col, &row);  // the tiny font's space
  EXPECT_EQ(col, 6);
  EXPECT_EQ(row, 8);
  EXPECT_EQ(bugScreenCount, 0);

  offset = 0;
  getGlyphBounds("\x80\xa4", &offset, &standardFont, &col, &row);
  EXPECT_EQ(bugScreenCount, 1);
  // rfind with position 0 can match at the start only, so this tests that the message begins with
  // the text. The offset still moves past the bad code, and a loop over the string would not hang
  // on it.
  EXPECT_EQ(std::string(lastBugScreenText).rfind("In function getGlyphBounds: -1 is an unexpected value returned by findGlyph!", 0), 0u) << lastBugScreenText;
  EXPECT_EQ(offset, 2);
}

TEST_F(ScreenDrawing, TheFontIdFormsAreThePointerForms) {
  const char *text = "Id " STD_alpha "9";
  EXPECT_EQ(stringWidth(text, FONT_NUMERIC, true, false), stringWidth(text, &numericFont, true, false));
  EXPECT_EQ(stringWidth(text, FONT_STANDARD, false, true), stringWidth(text, &standardFont, false, true));
  EXPECT_EQ(stringWidth(text, FONT_TINY, true, true), stringWidth(text, &tinyFont, true, true));
  // Guards the comparisons above: were the fonts equally wide for this text, a mixed-up id would
  // go unnoticed.
  EXPECT_NE(stringWidth(text, FONT_NUMERIC, true, true), stringWidth(text, FONT_STANDARD, true, true));
  const uint32_t x = showString(text, &standardFont, 3, 30, vmReverse, true, true);
  const std::string byPointer = picture();
  clearScreen(0);
  EXPECT_EQ(showString(text, FONT_STANDARD, 3u, 30u, vmReverse, true, true), x);
  EXPECT_EQ(picture(), byPointer);
  // An id that names no font returns the given x unchanged and measures 0.
  EXPECT_EQ(showString(text, 9, 3u, 30u, vmNormal, true, true), 3u);
  EXPECT_EQ(stringWidth(text, 9, true, true), 0);
}

// ---------------------------------------------------------------------------
// The stored pictures: one fixed text per font and per string mode, so that an
// unintended change to the fonts or the drawing shows. They are one-bit PBM
// files in tests/data/screen; a run with FYREL_WRITE_SCREEN_PICTURES set
// rewrites them from the drawing, to be looked at before they are kept. A
// failing comparison leaves the drawing in the test's temporary folder.
// ---------------------------------------------------------------------------

TEST_F(ScreenDrawing, EachFontDrawsAsTheStoredPicture) {
  // Each text has its own place on one screen, and the whole screen is compared. Moving or
  // changing one of them therefore calls for a new stored picture.
  showString("tiny: ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", &tinyFont, 0, 0, vmNormal, true, true);
  showString("0123456789 +-*/=()[]{}<>.,;:!?'\"#$%&@^_|~ " STD_alpha STD_beta STD_gamma STD_delta STD_mu STD_SIGMA STD_OMEGA STD_a_GRAVE STD_EURO,
             &tinyFont, 0, 9, vmNormal, true, true);
  showString("Standard: ABCDEFGHIJKLMNOPQRSTUVWXYZ", &standardFont, 0, 20, vmNormal, true, true);
  showString("abcdefghijklmnopqrstuvwxyz 0123456789 &@#$", &standardFont, 0, 40, vmNormal, true, true);
  showString("+-" STD_CROSS STD_DIVIDE STD_SQUARE_ROOT STD_pi STD_INTEGRAL STD_INFINITY STD_ALMOST_EQUAL STD_NOT_EQUAL " " STD_alpha STD_beta STD_gamma
             STD_delta STD_mu STD_SIGMA STD_OMEGA " x" STD_SUP_2 " y" STD_SUB_0 " 5" STD_DEGREE " \x80\xa4",
             &standardFont, 0, 60, vmNormal, true, true);
  showString("-1.234567890e-12", &numericFont, 0, 82, vmNormal, true, true);
  // The backquote at the end isn't in the numeric font, so the picture holds its code box as well,
  // just as the line above ends with the box of the standard font.
  showString("x" STD_SUP_2 " " STD_alpha STD_beta " " STD_INFINITY STD_SQUARE_ROOT "[7] `", &numericFont, 0, 116, vmNormal, true, true);
  showString(" Reverse video: AaBb 123 ", &standardFont, 0, 152, vmReverse, true, true);
  showStringEnhanced("Bold and raised, compressed", &standardFont, 0, 180, vmNormal, true, true, 1, 3, 0, 1, false);
  showStringEnhanced("Two lines\nwith a line feed", &standardFont, 230, 200, vmNormal, true, true, 0, 0, 0, 0, true);
  compareWithStoredPicture("screen", "fonts.pbm");
}

TEST_F(ScreenDrawing, EachStringModeDrawsAsTheStoredPicture) {
  showStringPelmo("Enlarged: Abg 123 " STD_alpha "\x80\xa9", stdEnlarge, 0, 0, 0, vmNormal, true, true);
  showStringPelmo("-12.5 " STD_INFINITY " Sum\x80\xa9 x" STD_SUP_2, stdnumEnlarge, 0, 0, 34, vmNormal, true, true);
  showStringPelmo("Small: 0123456789 -1.5e-9", numSmall, 0, 0, 68, vmNormal, true, true);
  showStringPelmo("Packed: 0123456789", numSmall, 1, 230, 68, vmNormal, true, true);
  showStringPelmo("Half: 0123456789 ab", numHalf, 0, 0, 86, vmNormal, true, true);
  showStringPelmo("Plain std 0123", stdNoEnlarge, 0, 250, 218, vmNormal, true, true);
  // Has to follow the lines above, because it changes how numeric glyphs are drawn from here on.
  // The last line is drawn under TI_TRUE, which brings back the normal numeric glyphs within the
  // same picture.
  setClassicLook();
  showString("-1.2345" STD_SUB_10 "9", &numericFont, 0, 120, vmNormal, true, true);
  showStringPelmo("67", numHalf, 0, 300, 120, vmNormal, true, true);
  temporaryInformation = TI_TRUE;
  showString("-1.2345 x" STD_SUP_MINUS "1", &numericFont, 0, 180, vmNormal, true, true);
  compareWithStoredPicture("screen", "stringModes.pbm");
}

// ---------------------------------------------------------------------------
// Rules, SHOW lines and the editor text
// ---------------------------------------------------------------------------

TEST_F(ScreenDrawing, TheShowRuleSitsUnderTheView) {
  struct { uint8_t ti; bool line5; bool line14; uint8_t override_; int row; } cases[] = {
    {TI_SHOW_REGISTER_SMALL, false, false, 0, 168},
    {TI_SHOW_REGISTER_SMALL, true,  false, 0, -1},
    {TI_SHOW_REGISTER_SMALL, true,  false, 5, 222},
    {TI_SHOW_REGISTER_TINY,  false, true,  0, -1},
    {TI_SHOW_REGISTER_TINY,  true,  false, 0, 168},
    {TI_SHOW_REGISTER_TINY,  false, true,  2, 232},
    {TI_SHOW_REGISTER_BIG,   true,  true,  0, 166},
    {TI_SHOW_REGISTER_BIG,   false, false, 5, 220},
    {TI_SHOW_REGISTER,       false, false, 1, 236},
  };
  for(const auto &cs : cases) {
    clearScreen(0);
    memset(tmpString, 0, TMP_STR_LENGTH);
    if(cs.line5) {
      strcpy(tmpString + 600, "5");
    }
    if(cs.line14) {
      strcpy(tmpString + 1680, "14");
    }
    temporaryInformation = cs.ti;
    overrideShowBottomLine = cs.override_;
    showBottomLine();
    if(cs.row < 0) {
      EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
      EXPECT_EQ(overrideShowBottomLine, cs.override_);
    }
    else {
      EXPECT_EQ(darkIn(0, cs.row, SCREEN_WIDTH, cs.row + 1), SCREEN_WIDTH) << "row " << cs.row;
      // The same count over the whole screen as over the one row: the rule is the only thing
      // drawn.
      EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), SCREEN_WIDTH) << "row " << cs.row;
      // The override serves for one rule and is reset by drawing it, so the next view gets its
      // usual row.
      EXPECT_EQ(overrideShowBottomLine, 0);
    }
  }
  clearScreen(0);
  drawSinglePixelFullWidthLine(240);
  drawSinglePixelFullWidthLine(-1);
  EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
}

TEST_F(ScreenDrawing, SmallAndTinyShowLinesAreRightAligned) {
  struct { uint8_t ti; uint8_t n; const font_t *font; int top; } cases[] = {
    {TI_SHOW_REGISTER_SMALL, 0, &standardFont, 24},
    {TI_SHOW_REGISTER_SMALL, 3, &standardFont, 24 + 63},
    {TI_SHOW_REGISTER_TINY,  0, &tinyFont, 24},
    {TI_SHOW_REGISTER_TINY,  20, &tinyFont, 224},
  };
  for(const auto &cs : cases) {
    clearScreen(0);
    memset(tmpString, 0, TMP_STR_LENGTH);
    strcpy(tmpString + 120 * cs.n, "R07: 12.5o");
    temporaryInformation = cs.ti;
    showDispSmall((uint16_t)(120 * cs.n), cs.n);
    const glyph_t *last = glyphOf(cs.font, 'o');
    const glyph_t *first = glyphOf(cs.font, 'R');
    int left = SCREEN_WIDTH, right = -1;
    for(int x = 0; x < SCREEN_WIDTH; x++) {
      if(darkIn(x, 0, x + 1, SCREEN_HEIGHT) > 0) {
        left = std::min(left, x);
        right = x;
      }
    }
    // The text ends with its ending columns at the screen's edge, so the last ink is that many
    // columns before column 399.
    EXPECT_EQ(right, SCREEN_WIDTH - 1 - last->colsAfterGlyph) << (int)cs.n;
    EXPECT_EQ(left, SCREEN_WIDTH - stringWidth("R07: 12.5o", cs.font, true, true) + first->colsBeforeGlyph);
    int top, bottom;
    darkRows(&top, &bottom);
    EXPECT_GE(top, cs.top);
    EXPECT_LT(bottom, cs.top + fullHeight(last));
  }
  clearScreen(0);
  memset(tmpString, 0, TMP_STR_LENGTH);
  showDispSmall(240, 2);
  EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
}

TEST_F(ScreenDrawing, TheLargeShowLineTakesTheLargestModeThatFits) {
  // Two texts on either side of the limit: 399 pixels still take the numeric font, 400 no longer
  // do.
  const std::string exact = textOfFullWidth(&numericFont, 399);
  const std::string wider = textOfFullWidth(&numericFont, 400);
  ASSERT_FALSE(exact.empty());
  ASSERT_FALSE(wider.empty());

  // 399 pixels in the numeric font: drawn at x = 1 in that mode.
  memset(tmpString, 0, TMP_STR_LENGTH);
  strcpy(tmpString + 240, exact.c_str());
  temporaryInformation = TI_SHOW_REGISTER_BIG;
  showDisp(240, 1);
  const std::string shown = picture();
  clearScreen(0);
  showStringPelmo(exact.c_str(), stdnumEnlarge, 0, 1, 58, vmNormal, true, true);
  EXPECT_EQ(shown, picture()) << firstDifference(shown, picture());

  // 400 pixels: the enlarged standard font, right-aligned.
  clearScreen(0);
  strcpy(tmpString + 240, wider.c_str());
  showDisp(240, 1);
  const std::string shownWider = picture();
  clearScreen(0);
  const int32_t w = stringWidthPelmo(wider.c_str(), stdEnlarge, 0, true, true);
  // The wider text has to fit in the enlarged standard font, or the line would go on to a smaller
  // mode and the picture below would be the wrong reference.
  ASSERT_LE(w, 399);
  showStringPelmo(wider.c_str(), stdEnlarge, 0, (uint32_t)(400 - w), 58, vmNormal, true, true);
  EXPECT_EQ(shownWider, picture()) << firstDifference(shownWider, picture());

  // Too wide for every mode: the standard font without the first two bytes,
  // or nothing.
  std::string longText = "@@";
  // Grows the text until it is at least 420 wide even in the small mode with compression. showDisp
  // must then leave the line blank and still restore the drawing state.
  while(stringWidthPelmo(longText.c_str(), numSmall, 1, true, true) < 420) {
    longText += "W";
  }
  clearScreen(0);
  strcpy(tmpString + 240, longText.c_str());
  showDisp(240, 1);
  EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
  expectDrawingStateAtRest();
}

TEST_F(ScreenDrawing, TheEditorTextTakesTwoOrThreeLines) {
  const std::string narrow = textOfFullWidth(&numericFont, 350);
  const std::string wide = textOfFullWidth(&numericFont, 351);
  ASSERT_FALSE(narrow.empty());
  ASSERT_FALSE(wide.empty());
  // Drawn far above the screen, so that only the choice of layout is seen: up to 350 pixels the
  // text takes two lines, from 351 three. The darkIn check below confirms that nothing reaches the
  // screen.
  showStringEdPelmo(1, 0, -1, narrow.c_str(), 0, -100, vmNormal, true, true, true);
  EXPECT_EQ(multiEdLines, 2);
  EXPECT_EQ(yMultiLineEdOffset, 3);
  showStringEdPelmo(1, 0, -1, wide.c_str(), 0, -100, vmNormal, true, true, true);
  EXPECT_EQ(multiEdLines, 3);
  EXPECT_EQ(yMultiLineEdOffset, 1);
  EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
  // The offset counts from where the text is measured.
  showStringEdPelmo(1, 1, -1, wide.c_str(), 0, -100, vmNormal, true, true, true);
  // The second argument is the byte at which measuring starts. Without its first glyph the
  // 351-pixel text is back under the limit and needs two lines.
  EXPECT_EQ(multiEdLines, 2);
  setClassicLook();
  showStringEdPelmo(1, 0, -1, wide.c_str(), 0, -100, vmNormal, true, true, true);
  // The same text and start byte that gave three lines above give one line in the classic look.
  EXPECT_EQ(multiEdLines, 1);
  EXPECT_EQ(yMultiLineEdOffset, 1);
}

TEST_F(ScreenDrawing, TheEditorCursorStandsBeforeItsGlyph) {
  const glyph_t *one = glyphOf(&numericFont, '1');
  const glyph_t *two = glyphOf(&numericFont, '2');
  // Two marks are set so that it shows which one the cursor clears: the stack's goes, the menu's
  // stays.
  screenUpdatingMode = SCRUPD_MANUAL_STACK | SCRUPD_MANUAL_MENU;
  calcMode = CM_NIM;
  const uint32_t x = showStringEdPelmo(1, 0, 1, "12", 10, 100, vmNormal, true, true, false);
  const int cursorX = 10 + fullWidth(one);
  // The cursor bar takes two columns of its own, and the glyph at the cursor moves right by that
  // much.
  EXPECT_EQ(x, (uint32_t)(cursorX + 2 + fullWidth(two)));
  EXPECT_EQ(current_cursor_x, cursorX);
  EXPECT_EQ(current_cursor_y, 100);
  EXPECT_EQ(xCursor, x);
  EXPECT_EQ(yCursor, 100u);
  EXPECT_EQ(darkIn(cursorX, 99, cursorX + 2, 136), 2 * 37);  // rows y - 1 to y + 35
  EXPECT_EQ(darkIn(cursorX, 98, cursorX + 2, 99), 0);
  EXPECT_EQ(darkIn(cursorX, 136, cursorX + 2, 137), 0);
  EXPECT_EQ(screenUpdatingMode, SCRUPD_MANUAL_MENU);
  EXPECT_EQ(last_CM, CM_NIM);

  // Without the bar, and at the terminator no cursor at all.
  clearScreen(0);
  showStringEdPelmo(1, 0, 1, "12", 10, 100, vmNormal, true, true, true);
  EXPECT_EQ(darkIn(cursorX, 99, cursorX + 2, 136), 0);
  clearScreen(0);
  // Cleared by hand, since the earlier calls stored a position here. It must still be 0
  // afterwards, because the cursor at byte 2 stands on the terminator and isn't drawn.
  current_cursor_x = 0;
  // No 2 is added here: without a bar the two glyphs follow each other directly.
  EXPECT_EQ(showStringEdPelmo(1, 0, 2, "12", 10, 100, vmNormal, true, true, false), (uint32_t)(cursorX + fullWidth(two)));
  EXPECT_EQ(current_cursor_x, 0);
  EXPECT_EQ(darkIn(0, 99, SCREEN_WIDTH, 100), 0);
}

TEST_F(ScreenDrawing, TheEditorTextWrapsOverItsLinesAndStops) {
  const glyph_t *eight = glyphOf(&numericFont, '8');
  const int w = fullWidth(eight);
  const std::string text(100, '8');
  // Three lines (the text is wider than 350 pixels) from row 68: the first
  // wraps to x 0, the second to x 1, the third stops before column 388.
  const uint32_t x = showStringEdPelmo(3, 0, -1, text.c_str(), 0, 24, vmNormal, true, true, true);
  int onLastLine = 0;
  // Counts the glyphs that end before column 388 on a line starting at x 1. If w were 16, 24
  // glyphs would end at 385 and a 25th at 401, so x would be 385.
  while(1 + (onLastLine + 1) * w < 388) {
    onLastLine++;
  }
  EXPECT_EQ(x, (uint32_t)(1 + onLastLine * w));
  EXPECT_EQ(xCursor, x);
  // Lines are 35 rows apart, at 68, 103 and 138, and the cursor position is left on the third.
  EXPECT_EQ(yCursor, 68u + 70u);
  EXPECT_GT(darkIn(0, 68, SCREEN_WIDTH, 100), 0);
  EXPECT_GT(darkIn(0, 103, SCREEN_WIDTH, 135), 0);
  EXPECT_GT(darkIn(0, 138, SCREEN_WIDTH, 170), 0);
  EXPECT_EQ(darkIn(0, 0, SCREEN_WIDTH, 68), 0);
  EXPECT_EQ(darkIn(0, 170, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
  // The third line starts one column further right than the second.
  int leftSecond = -1, leftThird = -1;
  // Scans from right to left, so the last column stored is the leftmost one with ink.
  for(int xx = SCREEN_WIDTH - 1; xx >= 0; xx--) {
    if(darkIn(xx, 103, xx + 1, 135) > 0) {
      leftSecond = xx;
    }
    if(darkIn(xx, 138, xx + 1, 170) > 0) {
      leftThird = xx;
    }
  }
  EXPECT_EQ(leftThird, leftSecond + 1);
}

}  // namespace
