// The width of a text in one of the LCD fonts, and the glyph a code is drawn
// with: pure lookups in the fonts (core/fonts.h) and the display settings,
// so the formatters and the equation editor measure what the screen draws
// without reaching it.
#pragma once

#include "core/fonts.h"

#include <cstdint>

// Font ids of the id forms of stringWidth and showString. FONT_NUMERIC is
// not written as a bare 0 so that it never passes for a null font pointer.
#define FONT_NUMERIC   ((int)0)
#define FONT_STANDARD  1
#define FONT_TINY      2

// The font of an id (FONT_NUMERIC .. FONT_TINY), null for any other.
const font_t *fontOfId(int fontId);

// The glyph a code is drawn and measured with: the font's glyph, or the
// substitute box (glyphNotFound, rebuilt for the code) when the standard or
// numeric font lacks it. Null after the fault screen of an unexpected lookup
// result; function names the caller in its report.
const glyph_t *lookUpGlyph(const font_t *font, uint16_t charCode, const char *function);

// ---------------------------------------------------------------------------
// Widths in a plain font (no string mode, no bold): every glyph's columns and
// columns after, its columns before except for the first glyph unless
// withLeadingEmptyRows, and the last glyph's columns after dropped unless
// withEndingEmptyRows. The filler 0x01 has no width, codes the standard or
// numeric font lacks measure as the substitute box; under the classic look
// (displayIsClassic, core/calculatorSettings.h) with no temporary
// information numeric-font columns count 15/8, each part truncated on its
// own.
// ---------------------------------------------------------------------------

// The common routine: the width of str; with resultStr given, the measuring
// stops at the first glyph that passes *width and *resultStr is left just past
// the last glyph that fits (a glyph that passes only by its columns after
// still fits when withEndingEmptyRows is clear).
int16_t  _calculateStringWidth(const char *str, const font_t *font, bool withLeadingEmptyRows, bool withEndingEmptyRows, const int16_t *width, const char **resultStr);
int16_t  stringWidth(const char *str, const font_t *font, bool withLeadingEmptyRows, bool withEndingEmptyRows);
// The same by font id; 0 for an unknown id.
int      stringWidth(const char *str, int fontId, bool withLeadingEmptyRows, bool withEndingEmptyRows);
// Just past the last glyph of str that fits in width pixels (the terminator
// when the whole string fits).
const char *stringAfterPixels(const char *str, const font_t *font, int16_t width, bool withLeadingEmptyRows, bool withEndingEmptyRows);
inline char *stringAfterPixels(char *str, const font_t *font, int16_t width, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  return const_cast<char *>(stringAfterPixels((const char *)str, font, width, withLeadingEmptyRows, withEndingEmptyRows));
}
