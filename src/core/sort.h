// Comparing glyph strings: by raw codes, by plain codes (super- and
// subscripts folded), and by the collation ranks of the standard font.
#pragma once

#include <cstdint>

#define CMP_BINARY               0
#define CMP_CLEANED_STRING_ONLY  1
#define CMP_EXTENSIVE            2
#define CMP_NAME                 3

// -1, 0 or 1 as stra sorts before, equal to or after strb.
int32_t  compareString(const char *stra, const char *strb, int32_t comparisonType);
// The plain code of a glyph code (super/subscripts and a few marks folded).
uint16_t _charCodeUnSupSubStruck(uint16_t charCode);
// Difference of the Unicode code points of the glyphs at the two positions.
int32_t  compareChar(const char *char1, const char *char2);
