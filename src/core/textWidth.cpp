/*
 * Measures text by walking it code by code and adding up glyph columns. Both stringWidth forms and
 * stringAfterPixels end in _calculateStringWidth; only stringAfterPixels passes it a limit and a
 * result pointer. The sum depends on the display settings and temporaryInformation at the time of
 * the call, so a width kept across a change of either may no longer hold.
 */
#include "core/textWidth.h"

#include "core/calculatorSettings.h"
#include "core/charString.h"
#include "core/error.h"
#include "core/temporaryInformation.h"

#include <cstdio>

const font_t *fontOfId(int fontId) {
  switch(fontId) {
    case FONT_NUMERIC:  return &numericFont;
    case FONT_STANDARD: return &standardFont;
    case FONT_TINY:     return &tinyFont;
    default:            return nullptr;
  }
}

const glyph_t *lookUpGlyph(const font_t *font, uint16_t charCode, const char *function) {
  const int16_t index = findGlyph(font, charCode);
  if(index >= 0) {
    return &font->glyphs[index];
  }
  // Missing codes share glyphNotFound, so the returned box holds only until the next missing code
  // rebuilds it.
  if(index == -1 || index == -2) {
    generateNotFoundGlyph(index, charCode);
    return &glyphNotFound;
  }
  char message[200];
  snprintf(message, sizeof(message), bugScreenUnexpectedFindGlyph, function, index);
  displayBugScreen(message);
  return nullptr;
}

int16_t _calculateStringWidth(const char *str, const font_t *font, bool withLeadingEmptyRows, bool withEndingEmptyRows, const int16_t *width, const char **resultStr) {
  const bool    classic = displayIsClassic();
  // Counted in eighths: 8 keeps the columns as they are, while 15 turns 9 columns into 135 / 8 =
  // 16.
  const int32_t scale   = (font == &numericFont && temporaryInformation == TI_NO_INFO && classic) ? 15 : 8;

  int32_t sum       = 0;
  bool    measured  = false;
  bool    stopped   = false;
  int32_t lastAfter = 0;
  int16_t pos       = 0;
  while(str[pos] != 0) {
    const int16_t start = pos;
    uint16_t charCode = charCodeFromString(str, &pos);
    // Without progress in the string the loop would never end.
    if(pos == start) {
      break;
    }
    if(classic && font == &numericFont) {
      charCodeHPReplacement(&charCode);
    }
    // The filler has no width, so it fits even when the limit is already reached.
    if(charCode == 1) {
      if(resultStr != nullptr) {
        *resultStr = str + pos;
      }
      continue;
    }
    const glyph_t *glyph = lookUpGlyph(font, charCode, "_calculateStringWidth");
    if(glyph == nullptr) {
      return 0;
    }
    sum += (glyph->colsGlyph + glyph->colsAfterGlyph) * scale / 8;
    if(start != 0 || withLeadingEmptyRows) {
      sum += glyph->colsBeforeGlyph * scale / 8;
    }
    lastAfter = glyph->colsAfterGlyph * scale / 8;
    measured  = true;
    if(resultStr != nullptr) {
      if(sum > *width) {
        stopped = true;
        break;
      }
      *resultStr = str + pos;
    }
  }

  if(measured && !withEndingEmptyRows) {
    sum -= lastAfter;
  }
  // Dropping the columns after can make the stopping glyph fit: with a limit of 20, a sum of 21
  // less 2 gives 19, and the result moves past it.
  if(resultStr != nullptr && stopped && sum <= *width) {
    *resultStr = str + pos;
  }
  return (int16_t)sum;
}

int16_t stringWidth(const char *str, const font_t *font, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  return _calculateStringWidth(str, font, withLeadingEmptyRows, withEndingEmptyRows, nullptr, nullptr);
}

int stringWidth(const char *str, int fontId, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  const font_t *font = fontOfId(fontId);
  if(font == nullptr) {
    return 0;
  }
  return stringWidth(str, font, withLeadingEmptyRows, withEndingEmptyRows);
}

const char *stringAfterPixels(const char *str, const font_t *font, int16_t width, bool withLeadingEmptyRows, bool withEndingEmptyRows) {
  // Stays at the start when the first glyph is too wide.
  const char *result = str;
  _calculateStringWidth(str, font, withLeadingEmptyRows, withEndingEmptyRows, &width, &result);
  return result;
}
