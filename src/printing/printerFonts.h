// The printer's own glyphs for the calculator's two-byte glyph codes that
// have no printer byte: the forms of an 8-dot font of 5 columns a glyph
// (printing/printerFont8.h) and the few 24-dot glyphs of the Martel printer.
#pragma once

#include <cstdint>

// One 8-dot glyph: 5 dot columns, bit 0 the top dot.
typedef struct {
  uint16_t charCode;
  uint8_t  data[5];
} glyphPrinter_t;

// The glyphs sorted strictly ascending by charCode, then one glyph of code 0
// (the checkerboard) that stands for every code not found.
typedef struct {
  uint16_t              numberOfGlyphs;
  const glyphPrinter_t *glyphs;
} printerFont_t;

// One 24-dot glyph: 16 columns of 3 bytes.
typedef struct {
  uint16_t charCode;
  uint8_t  data[48];
} glyphMartelPrinter_t;

typedef struct {
  uint16_t                    numberOfGlyphs;
  const glyphMartelPrinter_t *glyphs;
} martelFont24_t;

// Sorted like printerFont8: the exponent sign of number texts, then the
// checkerboard of code 0.
extern const martelFont24_t martelFont24;
