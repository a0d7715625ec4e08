/*
 * Turns the real in a register into a fraction text such as 2 3/4 or 11/4. fraction() splits off
 * the integer part, approximates the rest under the denominator limit and the FLAG_DENANY and
 * FLAG_DENFIX modes, then compares the result with the stored value. fractionToDisplayString()
 * calls it first and builds the text from its outputs: relation mark, sign, integer part,
 * superscript numerator, slash, subscript denominator. One end index runs through these steps and
 * must sit on the terminator whenever a digit writer is entered. fnDenMax() sets the shared denMax
 * from which the limit is derived.
 */
#include "display/fractions.h"
#include "core/screenRefreshMarks.h"

#include "constants.h"
#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/items.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "display/display.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/shortIntegers.h"

#include <cstdio>
#include <cstring>


namespace {

// The denominator limit of one approximation.
uint32_t denominatorLimit(void) {
  return (denMax == 0 || denMax > MAX_DENMAX) ? MAX_INTERNAL_DENMAX : denMax;
}

// Goes through decimal text, so the full 64-bit range converts; 24 bytes hold the longest value,
// 20 digits, and its terminator.
void uint64ToReal(uint64_t value, real_t *r) {
  char digits[24];
  snprintf(digits, sizeof(digits), "%llu", (unsigned long long)value);
  stringToReal(r, digits, &ctxtReal39);
}

// |a / b - f| in 34 digits.
void distanceTo(uint64_t a, uint64_t b, const real_t *f, real_t *distance) {
  real_t ra, rb;
  uint64ToReal(a, &ra);
  uint64ToReal(b, &rb);
  realDivide(distance, &ra, &rb, &ctxtReal34);
  realSubtract(distance, distance, f, &ctxtReal34);
  realSetPositiveSign(distance);
}

// Appends the digits of value at *end as glyphs from digit0 (two bytes each,
// the second byte counting up), grouped by grpGroupingLeft from the right.
void appendGroupedDigits(uint64_t value, const char *digit0, char *text, int16_t *end) {
  // The "no gap" case still yields two bytes, both fillers, because the insertion below shifts by
  // a fixed two.
  const char *separator = gapItemLeft != 0 ? STD_SPACE_4_PER_EM : "\x01\x01";
  const int16_t start = *end;
  int16_t group = -1;
  do {
    group++;
    if(grpGroupingLeft != 0 && group == grpGroupingLeft) {
      memmove(text + start + 2, text + start, (size_t)(*end - start) + 1);
      text[start] = separator[0];
      text[start + 1] = separator[1];
      *end += 2;
      group = 0;
    }
    // Digits come out lowest first, so each is inserted at start and pushes the earlier ones
    // right. The extra byte moved is the terminator, hence text[*end] must be 0 on entry. With
    // groups of 3, 1234 inserts 4, 3, 2, then the separator, then 1.
    memmove(text + start + 2, text + start, (size_t)(*end - start) + 1);
    text[start] = digit0[0];
    text[start + 1] = (char)(digit0[1] + value % 10);
    *end += 2;
    value /= 10;
  } while(value != 0);
}

}  // namespace

// The outputs describe the magnitude, with the sign apart. A denominator of 0 on return means
// there is no fraction, while a zero value gives 0/1. lessEqualGreater is -1 when the signed
// fraction lies below the stored value and 1 when it lies above. The result tells whether an
// inexact fraction deserves a relation mark: true under exact comparison, otherwise only when the
// error exceeds the tolerance.
bool fraction(calcRegister_t regist, int16_t *sign, uint64_t *intPart, uint64_t *numer, uint64_t *denom, int16_t *lessEqualGreater) {
  *sign = 0;
  *intPart = 0;
  *numer = 0;
  *denom = 0;
  *lessEqualGreater = 0;
  if(getRegisterDataType(regist) != dtReal34) {
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%s cannot be shown as a fraction!", getRegisterDataTypeName(regist, true, false));
    moreInfoOnError("In function fraction:", errorMessage, nullptr, nullptr);
    return false;
  }
  const real34_t *value34 = REGISTER_REAL34_DATA(regist);
  if(real34IsZero(value34)) {
    *denom = 1;
    return false;
  }

  const uint32_t limit = denominatorLimit();
  const bool anyMode = getSystemFlag(FLAG_DENANY);
  const bool fixedMode = !anyMode && getSystemFlag(FLAG_DENFIX);
  // DENANY wins over DENFIX; with neither set, only divisors of the limit serve as denominators.
  const bool factorMode = !anyMode && !fixedMode;

  real_t x, f, limitReal, t;
  real34ToReal(value34, &x);
  *sign = realIsNegative(&x) ? -1 : 1;
  realSetPositiveSign(&x);
  real_t whole;
  realToIntegralValue(&x, &whole, DEC_ROUND_DOWN, &ctxtReal39);
  bool error = false;
  const uint32_t integerPart = realToUint32Pelmo(&whole, &error);
  if(error || realIsNaN(&x) || realIsInfinite(&x)) {
    // From 2^32 on (and for no number at all) the integer part has no room:
    // no fraction, as for a register that holds no real.
    *sign = 0;
    return false;
  }
  *intPart = integerPart;
  real_t intReal;
  uint64ToReal(*intPart, &intReal);
  realSubtract(&f, &x, &intReal, &ctxtReal34);
  uInt32ToReal(&limitReal, limit);

  bool settled = false;
  // Near zero, and just above it.
  real_t bound;
  // Below 1 / (2 * limit), zero is nearer than the smallest possible step 1 / limit. Fixed mode
  // does not settle here and computes its numerator further down.
  realDivide(&bound, const_1on2, &limitReal, &ctxtReal39);
  if(realCompareLessThan(&f, &bound)) {
    *numer = 0;
    *denom = fixedMode ? limit : 1;
    settled = anyMode || factorMode;
  }
  if(!settled) {
    // 1.5 / limit is the midpoint between 1 / limit and 2 / limit, so 1 / limit is the nearest in
    // factor mode. In any mode another denominator, such as limit - 1, may be nearer, so the
    // search goes on.
    real_t threeHalves;
    stringToReal(&threeHalves, "1.5", &ctxtReal39);
    realDivide(&bound, &threeHalves, &limitReal, &ctxtReal39);
    if(realCompareLessThan(&f, &bound)) {
      *numer = 1;
      *denom = limit;
      settled = factorMode;
    }
  }
  // Exact multiples of 1 / limit.
  if(!settled && (anyMode || factorMode)) {
    real_t step;
    realDivide(&step, const_1, &limitReal, &ctxtReal51);
    realDivide(&t, &f, &step, &ctxtReal51);
    real34_t t34;
    // Rounding to 34 digits removes the tail left by the inexact 1 / limit, which would otherwise
    // hide a whole number. With limit 64, 0.75 gives t = 48, the gcd is 16 and the result 3/4.
    realToReal34(&t, &t34);
    real34ToReal(&t34, &t);
    if(realIsAnInteger(&t)) {
      realToIntegralValue(&t, &t, DEC_ROUND_FLOOR, &ctxtReal39);
      const uint32_t n = realToUint32Pelmo(&t, &error);
      const uint64_t g = Kavlo_int_gcd(n, limit);
      if(g != 0) {
        *numer = n / g;
        *denom = limit / g;
        settled = true;
      }
    }
  }

  if(!settled && anyMode) {
    // Stern-Brocot descent between 0/1 and 1/1.
    uint32_t a = 0, b = 1, c = 1, d = 1;
    uint32_t la = a, lb = b, lc = c, ld = d;
    bool exact = false;
    while(b <= limit && d <= limit) {
      // Keeps the last pair of bounds whose denominators both respect the limit; the step below
      // may push one of them past it.
      la = a; lb = b; lc = c; ld = d;
      real_t mediant, difference;
      // Subtracting zero makes distanceTo return the plain quotient of the mediant.
      distanceTo(a + c, b + d, const_0, &mediant);
      // The comparison is made with the integer part added back, so the mediant is rounded to as
      // many decimals as x has. 5.333... in 34 digits thus meets 1/3, though its fraction part
      // alone has one digit fewer than 1/3 would.
      realAdd(&difference, &mediant, &intReal, &ctxtReal34);
      realSubtract(&difference, &difference, &x, &ctxtReal34);
      if(realIsZero(&difference)) {
        if(b + d <= limit) {
          *numer = a + c;
          *denom = b + d;
        }
        else if(b < d) {
          *numer = c;
          *denom = d;
        }
        else {
          *numer = a;
          *denom = b;
        }
        exact = true;
        break;
      }
      // A mediant below x becomes the new lower bound, one above it the new upper bound, so x
      // stays between them.
      if(realIsNegative(&difference)) {
        a += c;
        b += d;
      }
      else {
        c += a;
        d += b;
      }
    }
    if(!exact) {
      real_t upper, lower;
      distanceTo(lc, ld, &f, &upper);
      distanceTo(la, lb, &f, &lower);
      if(realCompareLessThan(&upper, &lower)) {
        *numer = lc;
        *denom = ld;
      }
      else {
        *numer = la;
        *denom = lb;
      }
    }
  }
  else if(!settled && fixedMode) {
    real_t n;
    // Adding one half and truncating rounds to the nearest numerator. The fraction is not reduced:
    // 0.3 with limit 8 gives 2.9, hence 2/8.
    realFMA(&n, &limitReal, &f, const_1on2, &ctxtReal34);
    realToIntegralValue(&n, &n, DEC_ROUND_DOWN, &ctxtReal34);
    *numer = realToUint32Pelmo(&n, &error);
    *denom = limit;
  }
  else if(!settled) {
    // Factor mode: the best fraction over the divisors of the limit.
    real_t best, candidate;
    // Larger than any distance that can occur, so the first divisor is always accepted.
    int32ToReal(&best, 9999);
    *numer = 0;
    *denom = 1;
    for(uint32_t i = 1; i <= limit; i++) {
      if(limit % i != 0) {
        continue;
      }
      real_t n, iReal;
      uInt32ToReal(&iReal, i);
      realFMA(&n, &iReal, &f, const_1on2, &ctxtReal34);
      realToIntegralValue(&n, &n, DEC_ROUND_DOWN, &ctxtReal34);
      const uint32_t numerator = realToUint32Pelmo(&n, &error);
      distanceTo(numerator, i, &f, &candidate);
      // The strict comparison keeps the smaller denominator on a tie, which leaves the result
      // reduced. For 0.7 and limit 12, 2/3 is found first and the equal 4/6 and 8/12 do not
      // replace it.
      if(realCompareLessThan(&candidate, &best)) {
        realCopy(&best, &candidate);
        *numer = numerator;
        *denom = i;
      }
    }
  }

  // Accuracy against the stored value.
  real_t approximation, delta, tolerance, denomReal, numerReal, value;
  uint64ToReal(*denom, &denomReal);
  uint64ToReal(*numer, &numerReal);
  // Rebuilds the whole value as (integer part * denominator + numerator) / denominator, then gives
  // it the sign, so that delta compares signed numbers.
  realFMA(&approximation, &intReal, &denomReal, &numerReal, &ctxtReal39);
  realDivide(&approximation, &approximation, &denomReal, &ctxtReal39);
  if(*sign < 0) {
    realChangeSign(&approximation);
  }
  real34ToReal(value34, &value);
  realSubtract(&delta, &approximation, &value, &ctxtReal39);
  fractionTolerence(&tolerance);
  const bool exactComparison = fractionDigits == 0 || fractionDigits >= 34;
  real_t absDelta;
  realCopyAbs(&absDelta, &delta);
  if(exactComparison ? realIsZero(&delta) : realCompareLessThan(&absDelta, &tolerance)) {
    *lessEqualGreater = 0;
  }
  else {
    *lessEqualGreater = realIsNegative(&delta) ? -1 : 1;
  }

  // Without FLAG_PROPFR the integer part moves into the numerator: 2 3/4 becomes 11/4. This has to
  // follow the accuracy check, which adds the integer part itself. Both factors are below 2^32, so
  // the product fits 64 bits.
  if(!getSystemFlag(FLAG_PROPFR)) {
    *numer += *denom * *intPart;
    *intPart = 0;
  }
  return exactComparison ? true : realCompareGreaterThan(&absDelta, &tolerance);
}

void _numerator(uint64_t numer, char *displayString, int16_t *endingZero) {
  appendGroupedDigits(numer, STD_SUP_0, displayString, endingZero);
}

void _denominator(uint64_t denom, char *displayString, int16_t *endingZero) {
  appendGroupedDigits(denom, STD_SUB_0, displayString, endingZero);
}

void fractionToDisplayString(calcRegister_t regist, char *displayString) {
  int16_t sign, lessEqualGreater;
  uint64_t intPart, numer, denom;
  const bool mark = fraction(regist, &sign, &intPart, &numer, &denom, &lessEqualGreater);
  displayString[0] = 0;
  if(denom == 0 && getRegisterDataType(regist) == dtReal34) {
    // A real that has no fraction shows its real text.
    real34ToDisplayString(REGISTER_REAL34_DATA(regist), getRegisterTag(regist), displayString, &numericFont, 400, NUMBER_OF_DISPLAY_DIGITS, true, false,
                          NOIRFRAC);
    return;
  }
  if(getSystemFlag(FLAG_FRCSRN)) {
    const char letter = "xyzt"[(regist - REGISTER_X) & 3];
    // lessEqualGreater describes the fraction, while the text is read from the value's side, so
    // the sign turns round: a fraction below the value shows ">".
    const char *relation = lessEqualGreater < 0 ? ">" : (lessEqualGreater > 0 ? "<" : "=");
    sprintf(displayString, "%c" STD_SPACE_PUNCTUATION "%s" STD_SPACE_PUNCTUATION, letter, relation);
  }
  else if(mark && lessEqualGreater != 0) {
    strcpy(displayString, lessEqualGreater < 0 ? ">" STD_SPACE_PUNCTUATION : "<" STD_SPACE_PUNCTUATION);
  }
  int16_t end = (int16_t)strlen(displayString);

  if(getSystemFlag(FLAG_PROPFR) && intPart != 0) {
    // The plain copy replaces displayValueX here and carries neither separators nor the relation
    // mark.
    if(updateDisplayValueX) {
      snprintf(displayValueX, DISPLAY_VALUE_LEN, "%s%llu %llu/%llu", sign < 0 ? "-" : "", (unsigned long long)intPart,
               (unsigned long long)numer, (unsigned long long)denom);
    }
    if(sign < 0) {
      displayString[end++] = '-';
    }
    char digits[24];
    const int length = snprintf(digits, sizeof(digits), "%llu", (unsigned long long)intPart);
    const char *separator = SEPARATOR_LEFT;
    for(int i = 0; i < length; i++) {
      displayString[end++] = digits[i];
      const int remaining = length - 1 - i;
      // Counting the digits still to come places the groups from the right: 1234567 in threes gets
      // separators after 1 and after 4.
      if(remaining > 0 && grpGroupingLeft != 0 && remaining % grpGroupingLeft == 0) {
        displayString[end++] = separator[0];
        displayString[end++] = separator[1];
      }
    }
    memcpy(displayString + end, STD_SPACE_PUNCTUATION, 2);
    end += 2;
    // The digits overwrote the terminator; _numerator needs it back at end before it starts
    // shifting.
    displayString[end] = 0;
  }
  else {
    if(updateDisplayValueX) {
      snprintf(displayValueX, DISPLAY_VALUE_LEN, "%s%llu/%llu", sign < 0 ? "-" : "", (unsigned long long)numer, (unsigned long long)denom);
    }
    if(sign < 0) {
      // With no integer part in front, the minus is superscript to match the numerator's digits.
      memcpy(displayString + end, STD_SUP_MINUS, 2);
      end += 2;
      displayString[end] = 0;
    }
  }
  _numerator(numer, displayString, &end);
  displayString[end++] = '/';
  displayString[end] = 0;
  _denominator(denom, displayString, &end);
}

void fnDenMax(uint16_t D) {
  if(D != denMax) {
    setSystemFlagChanged(SETTING_DMX);
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STATUSBAR;
  }
  denMax = D;
  // 0 is kept and makes denominatorLimit() use MAX_INTERNAL_DENMAX. 1 would allow whole numbers
  // only, so like a value that is too large it becomes MAX_DENMAX.
  if(denMax == 1 || denMax > MAX_DENMAX) {
    denMax = MAX_DENMAX;
    setSystemFlagChanged(SETTING_DMX);
    screenUpdatingMode &= (uint8_t)~SCRUPD_MANUAL_STATUSBAR;
  }
}
