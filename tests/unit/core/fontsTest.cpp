// The three LCD fonts (contents, metrics, collation ranks), the glyph lookup
// and the substitute glyph of missing codes.

#include "core/glyphNames.h"
#include "core/fonts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The code of a one- or two-byte glyph string such as STD_SUP_0
uint16_t code(const char *glyph) {
  // The bytes are read as unsigned because plain char may be signed, and a lead byte such as 0xA1
  // would then be negative and pass the test for one-byte codes.
  const unsigned char *g = (const unsigned char *)glyph;
  // A lead byte of 0x80 or more starts a two-byte code, high byte first: a1 91 gives 0xA191.
  return g[0] < 0x80 ? g[0] : (uint16_t)(g[0] << 8 | g[1]);
}

// Turns a list such as "0020..0022, 007C" into the codes 20, 21, 22 and 7C, in the order written.
// Both ends of a range are included.
std::vector<uint16_t> expand(const char *list) {
  std::vector<uint16_t> codes;
  std::stringstream stream(list);
  std::string item;
  while(std::getline(stream, item, ',')) {
    unsigned first, last;
    int n = sscanf(item.c_str(), " %x..%x", &first, &last);
    // A single code has no ".." part, so sscanf fills in just the first number; the item is then a
    // range of one.
    if(n == 1) {
      last = first;
    }
    // The counter is wider than 16 bits, so a range ending at FFFF would still end instead of
    // wrapping to 0.
    for(unsigned c = first; c <= last; c++) {
      codes.push_back((uint16_t)c);
    }
  }
  return codes;
}

// What is expected of one font. The tests below walk the table of these, so a change to a font's
// glyphs has to be matched in its row here.
struct fontCase_t {
  const font_t *font;
  const char   *name;
  int           id;
  int           glyphs;
  // How many glyphs have a code below 0x80. For the numeric font these are 64 + 26 + 1 + 2 = 93
  // from the first four ranges of its list.
  int           oneByte;
  // Rows of a text line in this font: the blank rows above and below a glyph plus its bitmap rows.
  int           fullHeight;
  // Upper limit for the bitmap columns of glyphs with ink; the blank ones are not held to it.
  int           largestWidth;
  int           spaceWidth;
  // The answer of findGlyph for a code the font lacks. The 0 of the tiny font is also the index of
  // its space, so there a miss cannot be told from a found space.
  int16_t       missing;
  // Must be in ascending order, as the list is compared with the glyph table position by position.
  const char   *codes;
};

const fontCase_t fonts[] = {
  {&numericFont, "numeric", 0, 441, 93, 32, 23, 16, -2,
   "0020..005F, 0061..007A, 007C, 007E..007F, 80A1..80A3, 80A5, 80A7, 80B0..80B1, 80B5, 80B7, 80BF, 80D7..80D8, 80EE, "
   "80F7, 8135, 8137, 8175, 8177, 8232..8233, 82B0, 82B3, 82BC, 82E3, 8378..8379, 837F..8383, 838B, 838D, 8391..83A9, "
   "83B1..83C1, 83C3..83C9, 83D1, 83D5, 83D8..83D9, 83DC..83DD, 83E0..83E1, 9D40, 9D4D, 9DA0, 9E9D, 9E9F, A003, A005, "
   "A007..A008, A00A, A018..A019, A01C..A01D, A024, A073, A080..A08B, A08F, A09E..A09F, A0AC, A102, A10E..A110, A113, "
   "A115, A11A, A11D, A124..A125, A145, A147..A149, A160..A16B, A190..A193, A1C0, A1C4, A1C8, A1CA, A1D2, A1D4, A205, "
   "A20F, A211, A219..A21C, A21E, A221, A22B, A248, A260, A264..A265, A295..A298, A29A, A2C5, A393, A399, A3A1..A3A6, "
   "A3E6, A3F1, A427..A429, A42D..A42E, A460..A46F, A473..A47D, A482..A4EA, A4F5..A4FF, A67A, A788..A789, A9D6, "
   "AB60..AB63, AC64..AC66, AC6F"},
  {&standardFont, "standard", 1, 693, 95, 20, 16, 8, -1,
   "0020..005F, 0061..007F, 80A1..80A3, 80A5, 80A7, 80A9, 80AB..80AC, 80B0..80B1, 80B5, 80B7, 80BB..80BD, 80BF..80DD, "
   "80DF..80FD, 80FF, 8101..8107, 810C..811B, 811E..811F, 8127, 812A..8131, 8135, 8137, 8139..813A, 813D..813E, "
   "8141..8144, 8147..8148, 814C..814F, 8152..8155, 8158..815B, 815E..8165, 8168..816F, 8172..817F, 8232..8233, 82B0, "
   "82B3, 82BC, 82E3, 8378..8379, 837F..8383, 838B, 838D, 8390..83CE, 83D1, 83D5, 83D8..83D9, 83DC..83DD, 83E0..83E1, "
   "8450..8458, 9D40, 9D4D, 9DA0, 9E9D, 9E9F, A003..A008, A00A, A018..A01F, A026..A027, A073, A080..A08B, A08F, "
   "A09E..A09F, A0AC, A102, A10E..A110, A113, A115, A11A, A11D, A124..A125, A138, A145, A147..A149, A160..A16B, "
   "A190..A195, A1B5, A1C0, A1C4, A1C9, A1CB..A1CC, A1D2, A1D4, A1E0..A1E3, A1E7, A1E9, A201..A209, A20B..A20C, "
   "A20E..A20F, A211, A213, A218..A230, A236, A243, A248, A254, A258..A259, A260..A261, A264..A265, A26A..A26B, A282, "
   "A284, A295..A29A, A2A2, A2A4..A2A5, A2BB..A2BD, A2C5, A31A..A31B, A38C, A393, A399, A3A1..A3A6, A3B5, A3E6, A3F1, "
   "A3FB, A421..A423, A425..A435, A460..A46F, A47D, A482..A4EA, A5A2, A5A6, A5C7..A5C8, A5ED..A5EF, A610, A612, "
   "A67A..A67B, A67E, A713, A788..A789, A9BF, A9D6, A9F0..A9F1, AB60..AB63, AC64..AC66, AC6F"},
  {&tinyFont, "tiny", 2, 664, 95, 8, 6, 6, 0,
   "0020..007E, 80A1..80FF, 8101..8131, 8139..813A, 813D..813E, 8141..8144, 8147..8148, 814C..814F, 8152..8155, "
   "8158..815B, 815E..8165, 8168..816F, 8172..817F, 8192, 8232..8233, 8378..8379, 837F, 8390..83A1, 83A3..83CE, "
   "83D8..83D9, 83DC..83DD, 83E0..83E1, A004..A005, A007, A018..A01F, A026..A027, A073, A080..A08B, A08F, A09E..A09F, "
   "A0AC, A102, A10E..A10F, A115, A11A, A11D, A124, A148..A149, A160..A16B, A190..A193, A195, A1C0, A1C4, A1C9, "
   "A1CB..A1CC, A1D2, A1E0..A1E3, A1E7, A1E9, A200..A209, A20B..A20C, A20E..A20F, A213, A218..A230, A236, A243, A248, "
   "A254, A258..A259, A260..A261, A264..A265, A26A..A26B, A295..A29A, A2A2, A2A4..A2A5, A2BB..A2BD, A2C5, A31A..A31B, "
   "A38C, A399, A3A1..A3A6, A3B5, A3F1, A421..A423, A425..A434, A460..A46F, A47D, A482..A4E9, A67A..A67B, A67E, A713, "
   "A788..A789, AB60..AB63, AC64..AC66, AC6F"},
};

// One set serves all three fonts. A code that a font lacks, such as A004 in the numeric font, does
// no harm, since the tests go through the glyphs a font has.
const std::set<uint16_t> blankCodes = {0x0020, 0xA003, 0xA004, 0xA005, 0xA006, 0xA007, 0xA008, 0xA00A};

// Rows are padded to whole bytes and the highest bit is the leftmost column. With 13 columns a row
// takes 2 bytes, so row 1, column 12 is bit 0x08 of byte 3.
bool pixel(const glyph_t &g, int row, int col) {
  int bytesPerRow = (g.colsGlyph + 7) / 8;
  return (g.data[row * bytesPerRow + col / 8] & (0x80 >> (col % 8))) != 0;
}

}  // namespace

TEST(FontsTest, GlyphCountsAndCodeLists) {
  for(const auto &f : fonts) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.font->id, f.id);
    ASSERT_EQ(f.font->numberOfGlyphs, f.glyphs);
    std::vector<uint16_t> expected = expand(f.codes);
    // Both sizes are asserted before the loop, because it indexes the glyph table and the expanded
    // list with the same counter.
    ASSERT_EQ((int)expected.size(), f.glyphs);
    int oneByte = 0;
    for(int i = 0; i < f.glyphs; i++) {
      EXPECT_EQ(f.font->glyphs[i].charCode, expected[i]) << "glyph " << i;
      oneByte += f.font->glyphs[i].charCode < 0x80;
    }
    EXPECT_EQ(oneByte, f.oneByte);
  }
}

TEST(FontsTest, GlyphsSortedStrictlyByCode) {
  for(const auto &f : fonts) {
    SCOPED_TRACE(f.name);
    for(int i = 1; i < f.font->numberOfGlyphs; i++) {
      // Strictly less also rules out a code that occurs twice, which could not be found at both of
      // its indexes.
      EXPECT_LT(f.font->glyphs[i - 1].charCode, f.font->glyphs[i].charCode) << "glyph " << i;
    }
  }
}

TEST(FontsTest, EveryGlyphHasTheFullHeightAndFitsTheLargestWidth) {
  for(const auto &f : fonts) {
    SCOPED_TRACE(f.name);
    int largest = 0;
    for(int i = 0; i < f.font->numberOfGlyphs; i++) {
      const glyph_t &g = f.font->glyphs[i];
      EXPECT_EQ(g.rowsAboveGlyph + g.rowsGlyph + g.rowsBelowGlyph, f.fullHeight) << std::hex << g.charCode;
      EXPECT_GT(g.colsGlyph, 0) << std::hex << g.charCode;
      ASSERT_NE(g.data, nullptr) << std::hex << g.charCode;
      // Spaces may be wider than any drawn character, so they stay out of the maximum.
      if(blankCodes.count(g.charCode) == 0) {
        largest = std::max(largest, (int)g.colsGlyph);
      }
    }
    EXPECT_LE(largest, f.largestWidth);
  }
}

TEST(FontsTest, OnlyTheSpacesAreBlank) {
  for(const auto &f : fonts) {
    SCOPED_TRACE(f.name);
    for(int i = 0; i < f.font->numberOfGlyphs; i++) {
      const glyph_t &g = f.font->glyphs[i];
      int dark = 0;
      for(int row = 0; row < g.rowsGlyph; row++) {
        for(int col = 0; col < g.colsGlyph; col++) {
          dark += pixel(g, row, col);
        }
      }
      // A blank glyph must have no dark pixel in its bitmap, and any other glyph at least one.
      // This way a lost bitmap shows up as well as stray ink in a space.
      if(blankCodes.count(g.charCode) != 0) {
        EXPECT_EQ(dark, 0) << std::hex << g.charCode;
      }
      else {
        EXPECT_GT(dark, 0) << std::hex << g.charCode;
        // The bitmap is trimmed: its first and last rows and columns hold ink.
        bool top = false, bottom = false, left = false, right = false;
        // Empty margins belong in the before, after, above and below counts of the glyph, not in
        // its bitmap.
        for(int col = 0; col < g.colsGlyph; col++) {
          top |= pixel(g, 0, col);
          bottom |= pixel(g, g.rowsGlyph - 1, col);
        }
        for(int row = 0; row < g.rowsGlyph; row++) {
          left |= pixel(g, row, 0);
          right |= pixel(g, row, g.colsGlyph - 1);
        }
        EXPECT_TRUE(top && bottom && left && right) << std::hex << g.charCode;
      }
    }
  }
}

TEST(FontsTest, SpaceIsTheFirstGlyphWithItsWidth) {
  for(const auto &f : fonts) {
    SCOPED_TRACE(f.name);
    const glyph_t &space = f.font->glyphs[0];
    EXPECT_EQ(space.charCode, 0x20);
    // The full width of a character is its bitmap columns plus the blank columns on both sides:
    // 16, 8 and 6 for the three spaces.
    EXPECT_EQ(space.colsBeforeGlyph + space.colsGlyph + space.colsAfterGlyph, f.spaceWidth);
  }
}

// Equal widths keep columns of numbers aligned when a blank stands in for a digit. The tiny font
// is not held to this.
TEST(FontsTest, DigitsOfTheNumericAndStandardFontsAreAsWideAsTheirSpace) {
  for(const font_t *font : {&numericFont, &standardFont}) {
    const glyph_t &space = font->glyphs[0];
    int width = space.colsBeforeGlyph + space.colsGlyph + space.colsAfterGlyph;
    for(uint16_t digit = '0'; digit <= '9'; digit++) {
      // The result is used as an index unchecked, which works because 0030 to 0039 are in the code
      // lists of both fonts; a miss would give a negative index.
      const glyph_t &g = font->glyphs[findGlyph(font, digit)];
      EXPECT_EQ(g.colsBeforeGlyph + g.colsGlyph + g.colsAfterGlyph, width) << "font " << (int)font->id << " digit " << (char)digit;
    }
  }
}

TEST(FontsTest, FindGlyphFindsEveryGlyphAtItsIndex) {
  for(const auto &f : fonts) {
    SCOPED_TRACE(f.name);
    for(int i = 0; i < f.font->numberOfGlyphs; i++) {
      EXPECT_EQ(findGlyph(f.font, f.font->glyphs[i].charCode), i);
    }
    EXPECT_EQ(findGlyph(f.font, 0x20), 0);
    // 0xAC6F is the highest code of all three fonts and so sits at the last index: 440, 692 and
    // 663.
    EXPECT_EQ(findGlyph(f.font, 0xAC6F), f.glyphs - 1);
  }
}

// The lookups kept for speed answer by font and code: the same codes asked
// of the three fonts in turn, present and missing ones mixed, in two
// rounds, give each font's own answer.
TEST(FontsTest, FindGlyphAnswersByFontWhenFontsAlternate) {
  // These codes are missing from at least one font. 0060 is in the tiny font alone, while 007F is
  // in the two others.
  std::vector<uint16_t> codes = {0x0000, 0x0060, 0x007F, 0xAC70, 0xFFFF, code(STD_HP_1), code(STD_BATTERY)};
  for(const auto &f : fonts) {
    // Every third glyph of each font is enough of a sample. Many of these codes exist in the other
    // fonts too, but at different indexes.
    for(int i = 0; i < f.font->numberOfGlyphs; i += 3) {
      codes.push_back(f.font->glyphs[i].charCode);
    }
  }
  // each font's answer by a plain search of its glyphs
  auto reference = [](const font_t *font, uint16_t c) -> int16_t {
    for(int i = 0; i < font->numberOfGlyphs; i++) {
      if(font->glyphs[i].charCode == c) {
        return (int16_t)i;
      }
    }
    // The same answers for a miss as in the font table: -1 for id 1, -2 for id 0, otherwise 0.
    return font->id == 1 ? -1 : font->id == 0 ? -2 : 0;
  };
  for(int round = 0; round < 2; round++) {
    for(uint16_t c : codes) {
      // The font changes fastest, so the same code is asked of three fonts in succession. A lookup
      // kept by code alone would hand one font the index of another.
      for(const auto &f : fonts) {
        ASSERT_EQ(findGlyph(f.font, c), reference(f.font, c)) << f.name << " " << std::hex << c << " round " << round;
      }
    }
  }
}

// A font descriptor filled anew in the same place with another glyph count
// or id gives the answers of its new contents.
TEST(FontsTest, FindGlyphFollowsADescriptorRefilledInPlace) {
  static const uint8_t bitmap[1] = {0x80};
  static const glyph_t glyphs[2] = {{0x0041, 0, 1, 0, 0, 1, 0, 0, 0, bitmap}, {0x8391, 0, 1, 0, 0, 1, 0, 0, 0, bitmap}};
  // The descriptor stays at one address throughout, so an answer remembered by address and code
  // alone would be out of date after each change below.
  font_t font = {1, 2, glyphs};
  EXPECT_EQ(findGlyph(&font, 0x8391), 1);
  // The glyph is still in the array, but with a count of 1 it no longer belongs to the font.
  font.numberOfGlyphs = 1;
  EXPECT_EQ(findGlyph(&font, 0x8391), -1);
  // Only the id changes here, and with it the answer for a miss, from -1 to -2.
  font.id = 0;
  EXPECT_EQ(findGlyph(&font, 0x8391), -2);
  font.numberOfGlyphs = 2;
  EXPECT_EQ(findGlyph(&font, 0x8391), 1);
}

TEST(FontsTest, FindGlyphReportsMissingCodesByFont) {
  // 001F and AC70 lie directly below the first and above the last code of the fonts; 0000 and FFFF
  // are the ends of the 16-bit range.
  const uint16_t outside[] = {0x0000, 0x001F, 0xAC70, 0xFFFF};
  for(const auto &f : fonts) {
    SCOPED_TRACE(f.name);
    for(uint16_t c : outside) {
      EXPECT_EQ(findGlyph(f.font, c), f.missing) << std::hex << c;
    }
  }
  // Codes between two glyphs of a font
  EXPECT_EQ(findGlyph(&numericFont, 0x0060), -2);
  EXPECT_EQ(findGlyph(&standardFont, 0x0060), -1);
  EXPECT_EQ(findGlyph(&tinyFont, 0x007F), 0);
  EXPECT_EQ(findGlyph(&standardFont, code(STD_HP_1)), -1);
  EXPECT_EQ(findGlyph(&numericFont, code(STD_BATTERY)), -2);
  // The tiny font does have 0060. The index must be above 0, because 0 would also be its answer
  // for a miss.
  EXPECT_GT(findGlyph(&tinyFont, 0x0060), 0);
}

// The smallest tables, where a search could easily step past an end. The codes asked for are a
// first or last glyph, or lie below, between or above the glyphs.
TEST(FontsTest, FindGlyphInFontsOfOneAndTwoGlyphs) {
  static const uint8_t bitmap[1] = {0x80};
  const glyph_t glyphs[2] = {{0x0041, 0, 1, 0, 0, 1, 0, 0, 0, bitmap}, {0x8391, 0, 1, 0, 0, 1, 0, 0, 0, bitmap}};
  struct {
    int8_t   id;
    uint16_t count;
    uint16_t charCode;
    int16_t  expected;
  } cases[] = {
    {1, 1, 0x0041, 0}, {1, 1, 0x0040, -1}, {1, 1, 0x0042, -1}, {0, 1, 0x0042, -2}, {2, 1, 0x0042, 0},
    {1, 2, 0x0041, 0}, {1, 2, 0x8391, 1}, {1, 2, 0x0050, -1}, {0, 2, 0x9000, -2}, {2, 2, 0x8392, 0},
  };
  for(const auto &c : cases) {
    // The array holds two glyphs in every case; the count alone decides how many of them belong to
    // the font.
    const font_t font = {c.id, c.count, glyphs};
    EXPECT_EQ(findGlyph(&font, c.charCode), c.expected) << "id " << (int)c.id << " count " << c.count << " code " << std::hex << c.charCode;
  }
}

TEST(FontsTest, HexaFontHoldsTheDigitShapes) {
  const char *digits = "69999960 22222220 E11688F0 E11611E0 999F1110 F88E11E0 688E9960 F1111110 "
                       "69969960 69971160 699F9990 888E99E0 78888870 11179970 F88E88F0 F88E8880";
  // A digit takes 9 characters of the text, 8 hex digits and a blank, and 4 bytes of hexaFont.
  // Digit 1 is read at offset 9 and gives 22 22 22 20 at index 4.
  for(int d = 0; d < 16; d++) {
    unsigned value;
    ASSERT_EQ(sscanf(digits + 9 * d, "%8x", &value), 1);
    for(int b = 0; b < 4; b++) {
      // The leftmost pair of hex digits is the first byte: the shift is 24 for b = 0 and 0 for b =
      // 3.
      EXPECT_EQ(hexaFont[4 * d + b], (uint8_t)(value >> (24 - 8 * b))) << "digit " << d;
    }
  }
}

namespace {

// The 4 x 7 shape of a hexadecimal digit drawn from its row nibbles ("#" dark)
std::vector<std::string> digitShape(unsigned digit) {
  static const char *rows[16] = {"69999960", "22222220", "E11688F0", "E11611E0", "999F1110", "F88E11E0", "688E9960", "F1111110",
                                 "69969960", "69971160", "699F9990", "888E99E0", "78888870", "11179970", "F88E88F0", "F88E8880"};
  std::vector<std::string> shape;
  // A digit has 7 rows, one hex digit each; the eighth hex digit is 0 and not drawn.
  for(int r = 0; r < 7; r++) {
    char c = rows[digit][r];
    unsigned nibble = c <= '9' ? (unsigned)(c - '0') : (unsigned)(c - 'A' + 10);
    std::string line;
    for(int col = 0; col < 4; col++) {
      // The highest of the four bits is the left column, so 6 (0110) becomes ".##.".
      line += (nibble & (8 >> col)) ? '#' : '.';
    }
    shape.push_back(line);
  }
  return shape;
}

// Cuts a field of 7 rows and 4 columns out of the substitute glyph, in the same form as
// digitShape, so that the two can be compared directly.
std::vector<std::string> boxShape(int firstRow, int firstCol) {
  std::vector<std::string> shape;
  for(int r = 0; r < 7; r++) {
    std::string line;
    for(int col = 0; col < 4; col++) {
      line += pixel(glyphNotFound, firstRow + r, firstCol + col) ? '#' : '.';
    }
    shape.push_back(line);
  }
  return shape;
}

// Checks everything around the digits in the box of 13 columns and 19 rows: a dark border, and
// blank columns 1, 6 and 11 and rows 1, 9 and 17. That leaves columns 2 to 5 and 7 to 10, in rows
// 2 to 8 and 10 to 16, for the four digits.
void expectFrame() {
  for(int col = 0; col < 13; col++) {
    EXPECT_TRUE(pixel(glyphNotFound, 0, col));
    EXPECT_TRUE(pixel(glyphNotFound, 18, col));
  }
  for(int row = 1; row < 18; row++) {
    EXPECT_TRUE(pixel(glyphNotFound, row, 0)) << row;
    EXPECT_TRUE(pixel(glyphNotFound, row, 12)) << row;
    for(int col : {1, 6, 11}) {
      EXPECT_FALSE(pixel(glyphNotFound, row, col)) << row << "," << col;
    }
  }
  for(int col = 1; col < 12; col++) {  // rows 1, 9 and 17 hold no digit
    EXPECT_FALSE(pixel(glyphNotFound, 1, col));
    EXPECT_FALSE(pixel(glyphNotFound, 9, col));
    EXPECT_FALSE(pixel(glyphNotFound, 17, col));
  }
}

}  // namespace

TEST(FontsTest, InitGlyphNotFoundGivesTheEmptyBox) {
  initGlyphNotFound();
  generateNotFoundGlyph(-2, 0x8888);  // something to overwrite
  // The second call has to wipe the digits just drawn; a fresh glyph alone would not show that.
  initGlyphNotFound();
  const uint8_t *bitmap = glyphNotFound.data;
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(glyphNotFound.charCode, 0);
  EXPECT_EQ(glyphNotFound.colsBeforeGlyph, 0);
  EXPECT_EQ(glyphNotFound.colsGlyph, 13);
  EXPECT_EQ(glyphNotFound.colsAfterGlyph, 0);
  EXPECT_EQ(glyphNotFound.rowsGlyph, 19);
  EXPECT_EQ(glyphNotFound.rank1, 0);
  EXPECT_EQ(glyphNotFound.rank2, 0);
  EXPECT_EQ(bitmap[0], 0xFF);
  // 13 dark columns are 8 bits of the first byte and the upper 5 of the second, hence FF F8.
  EXPECT_EQ(bitmap[1], 0xF8);
  for(int row = 1; row < 18; row++) {
    EXPECT_EQ(bitmap[2 * row], 0x80) << row;
    // In the second byte, 0x08 is column 8 + 4 = 12, the right border.
    EXPECT_EQ(bitmap[2 * row + 1], 0x08) << row;
  }
  // Row 18, the bottom border, starts at byte 2 * 18 = 36.
  EXPECT_EQ(bitmap[36], 0xFF);
  EXPECT_EQ(bitmap[37], 0xF8);
  const uint8_t *again = glyphNotFound.data;
  initGlyphNotFound();
  EXPECT_EQ(glyphNotFound.data, again);  // allocated once
}

TEST(FontsTest, SubstituteGlyphShowsTheCodeInHexadecimal) {
  struct {
    // Takes the value findGlyph returns for a miss: -2 places the box in the numeric line, 6 + 19
    // + 7 = 32 rows, and -1 in the standard line, 0 + 19 + 1 = 20 rows.
    int16_t  which;
    uint16_t charCode;
    // The code without its top bit, one hex digit each: 0xFFFF is shown as 7FFF and 0x9D4B as
    // 1D4B.
    unsigned digits[4];
    int      rowsAbove;
    int      rowsBelow;
  } cases[] = {
    {-1, 0xA21A, {2, 2, 1, 0xA}, 0, 1},    // 22 over 1A: the marker bit is dropped
    {-2, 0x007F, {0, 0, 7, 0xF}, 6, 7},    // 00 over 7F, in the numeric line
    {-1, 0xFFFF, {7, 0xF, 0xF, 0xF}, 0, 1},
    {-2, 0x9D4B, {1, 0xD, 4, 0xB}, 6, 7},
    {-1, 0x8000, {0, 0, 0, 0}, 0, 1},      // after a code with many dark pixels
  };
  // Called once, not for each case, so every new code is drawn over the one before and has to
  // remove its pixels.
  initGlyphNotFound();
  for(const auto &c : cases) {
    SCOPED_TRACE(c.charCode);
    generateNotFoundGlyph(c.which, c.charCode);
    EXPECT_EQ(glyphNotFound.rowsAboveGlyph, c.rowsAbove);
    EXPECT_EQ(glyphNotFound.rowsBelowGlyph, c.rowsBelow);
    EXPECT_EQ(glyphNotFound.rowsAboveGlyph + glyphNotFound.rowsGlyph + glyphNotFound.rowsBelowGlyph, c.which == -2 ? 32 : 20);
    EXPECT_EQ(glyphNotFound.colsGlyph, 13);
    expectFrame();
    EXPECT_EQ(boxShape(2, 2), digitShape(c.digits[0]));
    EXPECT_EQ(boxShape(2, 7), digitShape(c.digits[1]));
    EXPECT_EQ(boxShape(10, 2), digitShape(c.digits[2]));
    EXPECT_EQ(boxShape(10, 7), digitShape(c.digits[3]));
  }
}

TEST(FontsTest, RanksOnlyInTheStandardFont) {
  for(const font_t *font : {&numericFont, &tinyFont}) {
    for(int i = 0; i < font->numberOfGlyphs; i++) {
      EXPECT_EQ(font->glyphs[i].rank1, 0) << std::hex << font->glyphs[i].charCode;
      EXPECT_EQ(font->glyphs[i].rank2, 0) << std::hex << font->glyphs[i].charCode;
    }
  }
  std::set<int> rank2s;
  for(int i = 0; i < standardFont.numberOfGlyphs; i++) {
    const glyph_t &g = standardFont.glyphs[i];
    EXPECT_GT(g.rank1, 0) << std::hex << g.charCode;
    EXPECT_LE(g.rank1, g.rank2) << std::hex << g.charCode;
    // insert reports false in its second part when the value was already there, so two glyphs with
    // the same rank2 are noticed.
    EXPECT_TRUE(rank2s.insert(g.rank2).second) << "rank2 used twice: " << std::hex << g.charCode;
    // the first glyph of every group carries rank1 as its own rank2
    bool leaderFound = false;
    for(int j = 0; j < standardFont.numberOfGlyphs; j++) {
      leaderFound |= standardFont.glyphs[j].rank2 == g.rank1 && standardFont.glyphs[j].rank1 == g.rank1;
    }
    EXPECT_TRUE(leaderFound) << std::hex << g.charCode;
  }
}

namespace {

// A missing glyph is recorded as a failure and the first glyph is returned in its place, so that
// the caller can go on without a negative index.
const glyph_t &standardGlyph(const char *glyph) {
  int16_t i = findGlyph(&standardFont, code(glyph));
  EXPECT_GE(i, 0) << std::hex << code(glyph);
  return standardFont.glyphs[i < 0 ? 0 : i];
}

}  // namespace

TEST(FontsTest, RanksOfTheCollationTable) {
  // rank1 is shared by the forms of a character and rank2 sets them apart: the A forms listed here
  // all have 66, with 66 to 73 as rank2, and B starts a new group at 92.
  struct {
    const char *glyph;
    int16_t     rank1, rank2;
  } cases[] = {
    {" ", 1, 1},          {"0", 11, 11},         {STD_SUP_0, 11, 14},   {STD_SUB_0, 11, 15},   {"9", 54, 54},
    {"A", 66, 66},        {"a", 66, 67},         {STD_SUP_A, 66, 68},   {STD_SUP_a, 66, 69},   {STD_SUB_A, 66, 70},
    {STD_SUB_a, 66, 71},  {STD_A_GRAVE, 66, 72}, {STD_a_GRAVE, 66, 73}, {"B", 92, 92},         {"b", 92, 93},
    {"Z", 402, 402},      {STD_ALPHA, 418, 418}, {STD_alpha, 418, 419}, {"+", 517, 517},       {"-", 521, 521},
    {",", 538, 538},      {".", 541, 541},       {"_", 569, 569},
  };
  for(const auto &c : cases) {
    const glyph_t &g = standardGlyph(c.glyph);
    EXPECT_EQ(g.rank1, c.rank1) << std::hex << code(c.glyph);
    EXPECT_EQ(g.rank2, c.rank2) << std::hex << code(c.glyph);
  }
}

TEST(FontsTest, FormsOfOneLetterShareRank1) {
  // The groups are samples, not full lists. Ligatures and special forms count with their base
  // letter: AE with A, OE with O, the sharp s with S and the final sigma with sigma.
  const std::vector<std::vector<const char *>> groups = {
    {"A", "a", STD_SUP_A, STD_SUP_a, STD_SUB_A, STD_SUB_a, STD_A_GRAVE, STD_a_ACUTE, STD_A_RING, STD_a_OGONEK, STD_AE},
    {"E", "e", STD_E_ACUTE, STD_e_CIRC, STD_E_CARON, STD_SUP_E, STD_SUB_e},
    {"I", "i", STD_I_DOT, STD_i_DOTLESS, STD_i_DIARESIS, STD_SUB_i},
    {"N", "n", STD_N_TILDE, STD_n_CARON, STD_SUB_N, STD_SUP_n},
    {"O", "o", STD_O_DIARESIS, STD_o_STROKE, STD_OE},
    {"S", "s", STD_s_SHARP, STD_S_CARON, STD_s_ACUTE},
    {"X", "x", STD_x_BAR, STD_SUP_x, STD_SUB_X},
    {"Z", "z", STD_Z_CARON, STD_z_DOT},
    {"1", STD_SUP_1, STD_SUB_1},
    {"7", STD_SUP_7, STD_SUB_7},
    {STD_ALPHA, STD_alpha, STD_alpha_TONOS},
    {STD_OMEGA, STD_omega, STD_omega_TONOS},
    {STD_SIGMA, STD_sigma, STD_sigma_FINAL},
    {"+", STD_SUP_PLUS, STD_SUB_PLUS},
  };
  for(const auto &group : groups) {
    const glyph_t &first = standardGlyph(group[0]);
    for(const char *member : group) {
      const glyph_t &g = standardGlyph(member);
      EXPECT_EQ(g.rank1, first.rank1) << std::hex << code(member) << " with " << code(group[0]);
    }
  }
  // Different letters do not
  EXPECT_LT(standardGlyph("a").rank1, standardGlyph("B").rank1);
  // By code the accented letter would come after "b", since two-byte codes lie above all one-byte
  // ones; by rank it stays with A, 66 against 92.
  EXPECT_LT(standardGlyph(STD_a_GRAVE).rank1, standardGlyph("b").rank1);
  EXPECT_NE(standardGlyph(STD_SUB_1).rank1, standardGlyph(STD_SUB_2).rank1);
}

// With the ranks of the table above the chain reads 1 < 11 < 54 < 66 < 402 < 418 up to omega, and
// then 517 for "+".
TEST(FontsTest, CollationOrdersBlanksDigitsLatinGreekThenPunctuation) {
  int blank = standardGlyph(" ").rank1;
  int digits[2] = {standardGlyph("0").rank1, standardGlyph("9").rank1};
  int latin[2] = {standardGlyph("A").rank1, standardGlyph("Z").rank1};
  int greek[2] = {standardGlyph(STD_ALPHA).rank1, standardGlyph(STD_OMEGA).rank1};
  int punctuation = standardGlyph("+").rank1;
  EXPECT_LT(blank, digits[0]);
  EXPECT_LT(digits[0], digits[1]);
  EXPECT_LT(digits[1], latin[0]);
  EXPECT_LT(latin[0], latin[1]);
  EXPECT_LT(latin[1], greek[0]);
  EXPECT_LT(greek[0], greek[1]);
  EXPECT_LT(greek[1], punctuation);
  // Stops before 'Z' because each letter is compared with its successor, and the one after Z is no
  // letter.
  for(char c = 'A'; c < 'Z'; c++) {
    char s[2] = {c, 0}, t[2] = {(char)(c + 1), 0};
    EXPECT_LT(standardGlyph(s).rank1, standardGlyph(t).rank1) << c;
  }
}
