// Glyph lookup and the substitute glyph of codes a font lacks. The fonts
// themselves are generated (rasterFonts.cpp in the build tree).

#include "core/fonts.h"

#include <cstdlib>

glyph_t glyphNotFound = {0, 0, 13, 0, 0, 19, 1, 0, 0, nullptr};

const uint8_t hexaFont[64] = {
  0x69, 0x99, 0x99, 0x60,  // 0
  0x22, 0x22, 0x22, 0x20,  // 1
  0xE1, 0x16, 0x88, 0xF0,  // 2
  0xE1, 0x16, 0x11, 0xE0,  // 3
  0x99, 0x9F, 0x11, 0x10,  // 4
  0xF8, 0x8E, 0x11, 0xE0,  // 5
  0x68, 0x8E, 0x99, 0x60,  // 6
  0xF1, 0x11, 0x11, 0x10,  // 7
  0x69, 0x96, 0x99, 0x60,  // 8
  0x69, 0x97, 0x11, 0x60,  // 9
  0x69, 0x9F, 0x99, 0x90,  // A
  0x88, 0x8E, 0x99, 0xE0,  // B
  0x78, 0x88, 0x88, 0x70,  // C
  0x11, 0x17, 0x99, 0x70,  // D
  0xF8, 0x8E, 0x88, 0xF0,  // E
  0xF8, 0x8E, 0x88, 0x80,  // F
};

#define NOT_FOUND_BYTES 38  // 19 rows of 2 bytes

// Every glyph drawn or measured is looked up: the answers of the binary
// search are kept in a small table of recent lookups. An answer depends on
// the font's id, its glyph count and its glyph table, whose contents are
// constant; those three and the code are the key (a font descriptor built
// anew at the same address with other contents is not taken for the old).
typedef struct {
  const glyph_t *glyphs;
  uint16_t       numberOfGlyphs;
  int8_t         id;
  uint16_t       charCode;
  int16_t        index;
} foundGlyph_t;

static foundGlyph_t foundGlyphs[1024];

static int16_t searchGlyph(const font_t *font, uint16_t charCode);

int16_t findGlyph(const font_t *font, uint16_t charCode) {
  foundGlyph_t &found = foundGlyphs[(charCode ^ (charCode >> 6) ^ ((uint32_t)(uint8_t)font->id * 389u)) % (sizeof(foundGlyphs) / sizeof(foundGlyphs[0]))];
  if(found.glyphs != font->glyphs || found.numberOfGlyphs != font->numberOfGlyphs || found.id != font->id || found.charCode != charCode) {
    found.glyphs         = font->glyphs;
    found.numberOfGlyphs = font->numberOfGlyphs;
    found.id             = font->id;
    found.charCode       = charCode;
    found.index          = searchGlyph(font, charCode);
  }
  return found.index;
}

static int16_t searchGlyph(const font_t *font, uint16_t charCode) {
  int16_t first = 0;
  int16_t last = (int16_t)(font->numberOfGlyphs - 1);
  int16_t middle = (int16_t)((first + last) / 2);

  while(last > first + 1) {
    if(charCode < font->glyphs[middle].charCode) {
      last = middle;
    }
    else {
      first = middle;
    }
    middle = (int16_t)((first + last) / 2);
  }

  if(font->glyphs[first].charCode == charCode) {
    return first;
  }
  if(font->glyphs[last].charCode == charCode) {
    return last;
  }
  return font->id == 1 ? -1 : font->id == 0 ? -2 : 0;
}

void initGlyphNotFound(void) {
  if(glyphNotFound.data == nullptr) {
    glyphNotFound.data = (const uint8_t *)malloc(NOT_FOUND_BYTES);
  }
  // The bitmap is the calculator's own heap memory; the descriptor only shows it read-only.
  uint8_t *bitmap = const_cast<uint8_t *>(glyphNotFound.data);

  glyphNotFound.charCode        = 0;
  glyphNotFound.colsBeforeGlyph = 0;
  glyphNotFound.colsGlyph       = 13;
  glyphNotFound.colsAfterGlyph  = 0;
  glyphNotFound.rowsAboveGlyph  = 0;
  glyphNotFound.rowsGlyph       = 19;
  glyphNotFound.rowsBelowGlyph  = 1;
  glyphNotFound.rank1           = 0;
  glyphNotFound.rank2           = 0;

  bitmap[0] = 0xFF;
  bitmap[1] = 0xF8;
  for(int row = 1; row < 18; row++) {
    bitmap[2 * row]     = 0x80;
    bitmap[2 * row + 1] = 0x08;
  }
  bitmap[36] = 0xFF;
  bitmap[37] = 0xF8;
}

// Draws the digits a (columns 2..5) and b (columns 7..10) into the 7 rows from firstRow.
static void drawHexPair(uint8_t *bitmap, int firstRow, unsigned a, unsigned b) {
  for(int r = 0; r < 7; r++) {
    uint8_t *row = bitmap + 2 * (firstRow + r);
    uint8_t byteA = hexaFont[4 * a + r / 2];
    uint8_t byteB = hexaFont[4 * b + r / 2];
    unsigned nibbleA = (r % 2 == 0) ? byteA >> 4 : byteA & 0x0F;
    unsigned nibbleB = (r % 2 == 0) ? byteB >> 4 : byteB & 0x0F;
    row[0] |= (uint8_t)(nibbleA * 4 | nibbleB / 8);
    row[1] |= (uint8_t)((nibbleB * 32) & 0xFF);
  }
}

void generateNotFoundGlyph(int16_t which, uint16_t charCode) {
  if(glyphNotFound.data == nullptr) {
    initGlyphNotFound();
  }
  uint8_t *bitmap = const_cast<uint8_t *>(glyphNotFound.data);

  charCode &= 0x7FFF;

  if(which == -2) {  // in the 32-row line of the numeric font
    glyphNotFound.rowsAboveGlyph = 6;
    glyphNotFound.rowsBelowGlyph = 7;
  }
  else {
    glyphNotFound.rowsAboveGlyph = 0;
    glyphNotFound.rowsBelowGlyph = 1;
  }

  // Clear the inside of the frame, row 9 in the middle excepted
  for(int row = 2; row <= 16; row++) {
    if(row != 9) {
      bitmap[2 * row]     &= 0xC2;
      bitmap[2 * row + 1] &= 0x18;
    }
  }

  drawHexPair(bitmap, 2, (charCode >> 12) & 0x0F, (charCode >> 8) & 0x0F);
  drawHexPair(bitmap, 10, (charCode >> 4) & 0x0F, charCode & 0x0F);
}
