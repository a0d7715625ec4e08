// The printer's 8-dot font, generated at build time from the LCD's fonts
// (printerFont8.cpp in the build folder, written by printerFontGenerator
// beside ttf2RasterFonts): a glyph for every two-byte glyph code of the
// standard font, sorted by code, then the checkerboard of code 0.
#pragma once

#include "printing/printerFonts.h"

extern const printerFont_t printerFont8;
