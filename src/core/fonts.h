// The three bitmap fonts of the LCD and the lookup of a glyph by its code.
//
// A glyph code is the byte of a one-byte character, or first byte * 256 +
// second byte of a two-byte character (0x80xx and above). The fonts are
// generated at build time (folder ttf2RasterFonts) and are read-only; every
// glyph of a font has the same full height, rows above + bitmap + rows below.
#pragma once

#include <cstdint>

// One glyph. The bitmap has rowsGlyph rows from the top, each of
// (colsGlyph + 7) / 8 bytes, the most significant bit of a byte the leftmost
// column, a set bit dark; bits past colsGlyph in the last byte of a row are
// ignored. The rows and columns around the bitmap are light.
typedef struct {
  uint16_t       charCode;
  uint8_t        colsBeforeGlyph;
  uint8_t        colsGlyph;
  uint8_t        colsAfterGlyph;
  uint8_t        rowsAboveGlyph;
  uint8_t        rowsGlyph;
  uint8_t        rowsBelowGlyph;
  int16_t        rank1;  // collation ranks (standard font only, 0 in the others):
  int16_t        rank2;  // glyphs of one letter share rank1, rank2 orders them
  const uint8_t *data;
} glyph_t;
static_assert(sizeof(glyph_t) == 24);

// A font: its glyphs strictly ascending by charCode.
typedef struct {
  int8_t         id;
  uint16_t       numberOfGlyphs;
  const glyph_t *glyphs;
} font_t;

// The three fonts. They are defined by the font data generated at build time
// (rasterFonts.cpp in the build folder, written by ttf2RasterFonts), which
// includes this header; fonts.cpp holds the lookup and the substitute glyph.
extern const font_t numericFont;   // id 0: 441 glyphs, lines of 32 rows
extern const font_t standardFont;  // id 1: 693 glyphs, lines of 20 rows
extern const font_t tinyFont;      // id 2: 664 glyphs, lines of 8 rows

// Rows of 16 consecutive codes (the code with its low four bits cleared)
// over the three fonts, as the font browser lists them: the generated font
// data refuses to build with more.
#define NUMBER_OF_GLYPH_ROWS 242

// The substitute for a code a font lacks: a box of 13 x 19 pixels showing the
// code's four hexadecimal digits, rebuilt by generateNotFoundGlyph. Its
// bitmap (38 bytes) is allocated by initGlyphNotFound and lives to the end of
// the process; its content is valid until the next missing code is looked up.
extern glyph_t glyphNotFound;

// The digits 0..F of the substitute glyph: 4 bytes each, read as 8 nibbles,
// one 4-column row per nibble, high nibble first; the 8th nibble is empty.
extern const uint8_t hexaFont[64];

// The index of the glyph with that code in the font; for a missing code -1 in
// the standard font (id 1), -2 in the numeric font (id 0), and 0 (the space)
// in any other font.
int16_t findGlyph(const font_t *font, uint16_t charCode);

// Rebuilds glyphNotFound for a code missing from the standard font (which = -1)
// or from the numeric font (which = -2).
void    generateNotFoundGlyph(int16_t which, uint16_t charCode);

// Called by the reset and the backup restore: allocates the bitmap of
// glyphNotFound the first time and fills it with the empty box.
void    initGlyphNotFound(void);
