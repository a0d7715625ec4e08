/*
 * Evaluates the product-sum at 1000 digits, formats it in a static scratch and joins it to the
 * prefix, with the separators changed before the joining so that the prefix keeps its own.
 */
#include "display/productSumText.h"

#include "core/decimalLayer.h"
#include "core/glyphNames.h"
#include "display/display.h"
#include "mathematics/extendedPrecision.h"

#include <cstring>

namespace {

constexpr int32_t SHOWN_DIGITS = 1000;

// Each fraction separator of text becomes the figure space.
void separatorsToFigureSpaces(char *text) {
  const char *separator = separatorRight();
  const size_t length = (size_t)separatorLength(separator);
  if(length == 0 || separator[0] == 0) {
    return;
  }
  // The figure space may be longer than the separator, so the text is rebuilt aside instead of in
  // place.
  static char copy[PRODUCT_SUM_TEXT_LENGTH * 2];
  size_t out = 0;
  for(const char *p = text; *p != 0 && out + 3 < sizeof(copy);) {
    if(strncmp(p, separator, length) == 0) {
      memcpy(copy + out, STD_SPACE_FIGURE, 2);
      out += 2;
      p += length;
    }
    else {
      copy[out++] = *p++;
    }
  }
  copy[out] = 0;
  strcpy(text, copy);
}

}  // namespace

bool registerFMAOutputString(calcRegister_t regist, const char *prefix, char *text) {
  realContext_t ctx = ctxtReal75;
  ctx.digits = SHOWN_DIGITS;
  ctx.round  = DEC_ROUND_HALF_UP;
  real1071_t value;
  if(!readProductSum(regist, (real_t *)&value, nullptr, 1, false, &ctx)) {
    return false;
  }
  static char number[PRODUCT_SUM_TEXT_LENGTH];
  static uint8_t bcd[SHOWN_DIGITS + 8];
  realSCIToDisplayString((real_t *)&value, number, SHOWN_DIGITS - 1, false, bcd, (int16_t)sizeof(bcd));
  // The sum counts the places before the radix mark: 3 digits with exponent 671 give 674 and
  // change the separators as well.
  if(value.digits > 672 || value.digits + value.exponent > 673) {
    separatorsToFigureSpaces(number);
  }
  strcpy(text, prefix);
  strcat(text, number);
  return true;
}
