/*
 * Compares glyph strings by turning each into an array of glyph codes and walking the two arrays
 * in step. Binary and name comparison work on the codes, name comparison after folding; the other
 * types use the ranks of the standard font. The code arrays are static, so compareString must not
 * be entered again while it runs.
 */
#include "core/sort.h"

#include "core/charString.h"
#include "core/fonts.h"

#include <iterator>

namespace {

// A run of count consecutive codes that folds to equally consecutive plain glyphs: the code two
// above that of STD_SUP_3 gives '3' + 2 = '5'.
struct unSupSubRange_t {
  uint16_t firstCode;
  uint8_t  count;
  uint8_t  plainFirstGlyph;
};

// Code of a two-byte glyph given as its string literal.
constexpr uint16_t code(const char *glyph) {
  return (uint16_t)(((uint8_t)glyph[0] << 8) | (uint8_t)glyph[1]);
}

constexpr unSupSubRange_t unSupSubRanges[] = {
  {code(STD_SUP_A), 26, 'A'}, {code(STD_SUP_a), 26, 'a'}, {code(STD_SUP_0), 2, '0'}, {code(STD_SUP_3), 7, '3'},
  {code(STD_SUB_A), 26, 'A'}, {code(STD_SUB_a), 26, 'a'}, {code(STD_SUB_0), 10, '0'},
};
static_assert(std::size(unSupSubRanges) == 7);

constexpr struct { uint16_t glyph, plain; } unSupSubStruckTable[] = {
  {code(STD_SUP_PLUS), '+'}, {code(STD_SUP_MINUS), '-'}, {code(STD_SUP_INFINITY), code(STD_INFINITY)},
  {code(STD_SUP_ASTERISK), '*'}, {code(STD_SUB_PLUS), '+'}, {code(STD_SUB_MINUS), '-'},
  {code(STD_SUB_INFINITY), code(STD_INFINITY)}, {code(STD_SUB_alpha), code(STD_alpha)},
  {code(STD_SUB_delta), code(STD_delta)}, {code(STD_SUB_mu), code(STD_mu)}, {code(STD_SUB_SUN), code(STD_SUN)},
  {code(STD_TIME_T), 'T'}, {code(STD_DATE_D), 'D'}, {code(STD_RIGHT_ARROW), '>'},
};
static_assert(std::size(unSupSubStruckTable) == 14);

// The glyph codes of a string, one per glyph.
int16_t codesOf(const char *str, uint16_t *codes, int16_t capacity) {
  int16_t count = 0;
  int16_t offset = 0;
  // charCodeFromString moves offset past the glyph it reads, one byte or two; glyphs beyond
  // capacity are dropped.
  while(str[offset] != 0 && count < capacity) {
    codes[count++] = charCodeFromString(str, &offset);
  }
  return count;
}

// Collation ranks in the standard font. A glyph the font lacks ranks after
// every glyph it has, by its code.
void ranksOf(uint16_t charCode, int32_t *rank1, int32_t *rank2) {
  const int16_t index = findGlyph(&standardFont, charCode);
  // Both ranks get the same value: a missing glyph 0x2021 ranks 65536 + 8225 = 73761 in either
  // pass.
  if(index < 0) {
    *rank1 = 0x10000 + charCode;
    *rank2 = *rank1;
    return;
  }
  *rank1 = standardFont.glyphs[index].rank1;
  *rank2 = standardFont.glyphs[index].rank2;
}

int32_t sign(int32_t difference) {
  return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

}  // namespace

uint16_t _charCodeUnSupSubStruck(uint16_t charCode) {
  for(const unSupSubRange_t &range : unSupSubRanges) {
    if(charCode >= range.firstCode && charCode < range.firstCode + range.count) {
      return (uint16_t)(range.plainFirstGlyph + (charCode - range.firstCode));
    }
  }
  for(const auto &pair : unSupSubStruckTable) {
    if(pair.glyph == charCode) {
      return pair.plain;
    }
  }
  return charCode;
}

int32_t compareString(const char *stra, const char *strb, int32_t comparisonType) {
  // A string register holds at most 508 glyphs; names far fewer.
  static uint16_t codesA[1024], codesB[1024];
  const int16_t lengthA = codesOf(stra, codesA, (int16_t)std::size(codesA));
  const int16_t lengthB = codesOf(strb, codesB, (int16_t)std::size(codesB));
  const int16_t n = lengthA < lengthB ? lengthA : lengthB;

  if(comparisonType == CMP_BINARY || comparisonType == CMP_NAME) {
    for(int16_t i = 0; i < n; i++) {
      uint16_t a = codesA[i], b = codesB[i];
      if(comparisonType == CMP_NAME) {
        a = _charCodeUnSupSubStruck(a);
        b = _charCodeUnSupSubStruck(b);
      }
      if(a != b) {
        // Codes count as signed 16-bit numbers, so those from 0x8000 up sort before those below:
        // 0x8000 becomes -32768, while 'A' is 65.
        return sign((int32_t)(int16_t)a - (int32_t)(int16_t)b);
      }
    }
    // With an equal common part the shorter string comes first.
    return sign(lengthA - lengthB);
  }

  for(int16_t i = 0; i < n; i++) {
    int32_t rank1A, rank2A, rank1B, rank2B;
    ranksOf(codesA[i], &rank1A, &rank2A);
    ranksOf(codesB[i], &rank1B, &rank2B);
    if(rank1A != rank1B) {
      return sign(rank1A - rank1B);
    }
  }
  // Length decides before the second ranks do, so the pass below runs only on strings of equal
  // length whose first ranks all agree.
  if(lengthA != lengthB) {
    return sign(lengthA - lengthB);
  }
  if(comparisonType == CMP_EXTENSIVE) {
    for(int16_t i = 0; i < n; i++) {
      int32_t rank1A, rank2A, rank1B, rank2B;
      ranksOf(codesA[i], &rank1A, &rank2A);
      ranksOf(codesB[i], &rank1B, &rank2B);
      if(rank2A != rank2B) {
        return sign(rank2A - rank2B);
      }
    }
  }
  return 0;
}

// Gives the plain difference, not just its sign, after masking off bit 15, which marks no part of
// the code point.
int32_t compareChar(const char *char1, const char *char2) {
  int16_t offset1 = 0, offset2 = 0;
  const int32_t a = charCodeFromString(char1, &offset1) & 0x7FFF;
  const int32_t b = charCodeFromString(char2, &offset2) & 0x7FFF;
  return a - b;
}
