// Writes the printer's 8-dot font (printerFont8.cpp) from the LCD fonts
// generated just before it: one glyph for every two-byte glyph code of the
// standard font, sorted by code, then the checkerboard of code 0 that the
// printer prints for a code it does not know.
//
// A glyph is 5 dot columns of 8 dots, bit 0 the top dot. Its picture is the
// tiny font's glyph of the same code (the LCD's 5 x 8 face) where the tiny
// font has one, else the standard font's glyph shrunk to 5 x 8.
//
// Usage: printerFontGenerator <output file>
#include "core/fonts.h"

#include <cstdio>
#include <cstdint>

namespace {

bool dotOf(const glyph_t &glyph, int row, int column) {
  const int bytesPerRow = (glyph.colsGlyph + 7) / 8;
  return (glyph.data[row * bytesPerRow + column / 8] & (0x80 >> (column % 8))) != 0;
}

const glyph_t *glyphOf(const font_t &font, uint16_t code) {
  for(int i = 0; i < font.numberOfGlyphs; i++) {
    if(font.glyphs[i].charCode == code) {
      return &font.glyphs[i];
    }
  }
  return nullptr;
}

// The glyph's whole cell (gaps included) sampled onto 5 x 8 dots: the cell
// of a tiny-font glyph is 8 rows high and about 5 columns wide, so it comes
// out as drawn; a larger glyph is shrunk, each dot taking the pixel at its
// centre, or any pixel of its area when the shrinking would lose thin lines.
void sample(const glyph_t &glyph, uint8_t columns[5]) {
  const int cellRows = glyph.rowsAboveGlyph + glyph.rowsGlyph + glyph.rowsBelowGlyph;
  const int inkColumns = glyph.colsGlyph;
  for(int c = 0; c < 5; c++) {
    columns[c] = 0;
  }
  if(inkColumns == 0 || glyph.rowsGlyph == 0) {
    return;
  }
  if(cellRows <= 8 && inkColumns <= 5) {
    const int left = (5 - inkColumns) / 2;
    const int top  = glyph.rowsAboveGlyph + (8 - cellRows) / 2;
    for(int r = 0; r < glyph.rowsGlyph; r++) {
      for(int c = 0; c < inkColumns; c++) {
        if(dotOf(glyph, r, c)) {
          columns[left + c] |= (uint8_t)(1u << (top + r));
        }
      }
    }
    return;
  }
  // Shrink the ink box into the 5 x 8 cell, rows kept in proportion to the
  // cell so that a small sign stays small.
  const int inkTop = glyph.rowsAboveGlyph * 8 / cellRows;
  int inkBottom = (glyph.rowsAboveGlyph + glyph.rowsGlyph) * 8 / cellRows;
  if(inkBottom <= inkTop) {
    inkBottom = inkTop + 1;
  }
  const int dotColumns = inkColumns < 5 ? inkColumns : 5;
  const int left = (5 - dotColumns) / 2;
  for(int dr = inkTop; dr < inkBottom && dr < 8; dr++) {
    const int r0 = (dr - inkTop) * glyph.rowsGlyph / (inkBottom - inkTop);
    int r1 = (dr - inkTop + 1) * glyph.rowsGlyph / (inkBottom - inkTop);
    if(r1 <= r0) {
      r1 = r0 + 1;
    }
    for(int dc = 0; dc < dotColumns; dc++) {
      const int c0 = dc * inkColumns / dotColumns;
      int c1 = (dc + 1) * inkColumns / dotColumns;
      if(c1 <= c0) {
        c1 = c0 + 1;
      }
      int dark = 0;
      int all = 0;
      for(int r = r0; r < r1; r++) {
        for(int c = c0; c < c1; c++) {
          dark += dotOf(glyph, r, c) ? 1 : 0;
          all++;
        }
      }
      if(dark * 3 >= all && dark > 0) {
        columns[left + dc] |= (uint8_t)(1u << dr);
      }
    }
  }
}

} // namespace

int main(int argc, char **argv) {
  if(argc != 2) {
    fprintf(stderr, "usage: %s <printerFont8.cpp>\n", argv[0]);
    return 2;
  }
  FILE *out = fopen(argv[1], "w");
  if(out == nullptr) {
    perror(argv[1]);
    return 1;
  }
  fprintf(out, "// The printer's 8-dot font, written at build time by printerFontGenerator\n"
               "// from the LCD fonts; do not edit.\n\n#include \"printing/printerFont8.h\"\n\n"
               "static const glyphPrinter_t glyphs[] = {\n");
  int count = 0;
  for(int i = 0; i < standardFont.numberOfGlyphs; i++) {
    const uint16_t code = standardFont.glyphs[i].charCode;
    if(code < 0x8000) {
      continue;
    }
    const glyph_t *tiny = glyphOf(tinyFont, code);
    uint8_t columns[5];
    sample(tiny != nullptr ? *tiny : standardFont.glyphs[i], columns);
    fprintf(out, "  {0x%04X, {0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X}},\n", code, columns[0], columns[1], columns[2], columns[3], columns[4]);
    count++;
  }
  fprintf(out, "  {0x0000, {0x55, 0xAA, 0x55, 0xAA, 0x55}},\n};\n\n"
               "const printerFont_t printerFont8 = {%d, glyphs};\n", count + 1);
  if(fclose(out) != 0) {
    perror(argv[1]);
    return 1;
  }
  return 0;
}
