// Irrational fractions as display text.
//
// Rules of this file
//  1. The search works in 26 digits (12 for comparing two convergents), so
//     a 34-digit value that is n/d times a constant to within a few units of
//     its last digit gives a rest of exactly zero.
//  2. Nothing is written to the plain copy unless a constant matched.
#include "display/irrationalFractions.h"

#include "constants.h"
#include "core/calculatorSettings.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/longIntegerType.h"
#include "display/fractions.h"
#include "mathematics/comparisonReals.h"

#include <cstdio>
#include <cstring>

// Size shared by numerText, denomText and the caller's displayString: appendText measures and cuts
// against it, so a smaller buffer could be overrun.
#define IRFRAC_TEXT_LENGTH 256

// The order is the priority: irrationalFractionToDisplayString stops at the first row that
// matches, so the row for 1 catches rational values before an irrational constant is tried.
const irrationalConstant_t replacements[NUMBER_OF_IRRATIONAL_CONSTANTS] = {
  {const_1,         "",                                                                    0},
  {const39_rt3,     STD_SQUARE_ROOT STD_SUB_3,                                             1},
  {const39_root2,   STD_SQUARE_ROOT STD_SUB_2,                                             1},
  {const39_pi,      STD_pi,                                                                1},
  {const39_eE,      STD_EulerE,                                                            2},
  {const39_PHI,     STD_phi_m,                                                             2},
  {const39_rt5,     STD_SQUARE_ROOT STD_SUB_5,                                             2},
  {const39_rt7,     STD_SQUARE_ROOT STD_SUB_7,                                             2},
  {const39_rtpi,    STD_SQUARE_ROOT STD_pi,                                                2},
  {const39_1onpi,   "(" STD_pi STD_SUP_MINUS STD_SUP_1 STD_SPACE_HAIR ")",                 2},
  {const39_1oneE,   "(" STD_EulerE STD_SUP_MINUS STD_SUP_1 STD_SPACE_HAIR ")",             2},
  {const39_pisq,    "(" STD_pi STD_SUP_2 STD_SPACE_HAIR STD_SPACE_HAIR ")",                3},
  {const39_eEsq,    "(" STD_EulerE STD_SUP_2 STD_SPACE_HAIR STD_SPACE_HAIR ")",            3},
  {const39_1onpisq, "(" STD_pi STD_SUP_MINUS STD_SUP_2 STD_SPACE_HAIR STD_SPACE_HAIR ")",  3},
  {const39_1oneEsq, "(" STD_EulerE STD_SUP_MINUS STD_SUP_2 STD_SPACE_HAIR STD_SPACE_HAIR ")", 3},
};

namespace {

realContext_t contextOfDigits(int32_t digits) {
  realContext_t ctx = ctxtReal39;
  ctx.digits = digits;
  return ctx;
}

uint32_t denominatorLimit(void) {
  return (denMax == 0 || denMax > MAX_DENMAX) ? MAX_INTERNAL_DENMAX : denMax;
}

// |val - p / q| in the context ctx.
void distanceOf(const real_t *val, uint64_t p, uint64_t q, real_t *distance, realContext_t *ctx) {
  real_t pReal, qReal;
  uInt32ToReal(&pReal, (uint32_t)p);
  uInt32ToReal(&qReal, (uint32_t)q);
  realDivide(distance, &pReal, &qReal, ctx);
  realSubtract(distance, val, distance, ctx);
  realSetPositiveSign(distance);
}

void appendText(char *text, const char *more) {
  // strnlen stops at 255, so the size left for snprintf is at least 1 and cannot wrap round; text
  // that does not fit is cut but still terminated.
  const size_t used = strnlen(text, IRFRAC_TEXT_LENGTH - 1);
  snprintf(text + used, IRFRAC_TEXT_LENGTH - used, "%s", more);
}

const char *productSign(void) {
  return getSystemFlag(FLAG_MULTx) ? STD_CROSS : STD_DOT;
}

}  // namespace

// Each pass takes the whole part of x as the next partial quotient and goes on with the reciprocal
// of the rest. For val 0.75 the whole parts 0, 1 and 3 give the convergents 0/1, 1/1 and 3/4, so
// the answer is 4. For pi with the limit 9999 the denominators run 1, 7, 106, 113; the next,
// 33102, is over the limit, so 113 stays.
int32_t getSmallestDenom(const real_t *val) {
  realContext_t ctx = contextOfDigits(26);
  const uint32_t limit = denominatorLimit();
  real_t limitReal, bound;
  uInt32ToReal(&limitReal, limit);
  // Under a quarter of 1/limit, zero is nearer than any allowed fraction with a numerator of 1 or
  // more, so the denominator is 1.
  realDivide(&bound, const_1on4, &limitReal, &ctx);
  if(realCompareLessThan(val, &bound)) {
    return 1;
  }

  // Convergents p/q of the continued fraction; (p0, q0) the one before
  // (p1, q1), starting from the identity.
  uint64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
  real_t x, a, cap;
  realCopy(&x, val);
  uInt32ToReal(&cap, 999999999);
  while(true) {
    realToIntegralValue(&x, &a, DEC_ROUND_FLOOR, &ctx);
    bool error = false;
    const uint64_t partial = realToUint32Pelmo(&a, &error);
    const uint64_t q2 = partial * q1 + q0;
    // The candidate is tested before it replaces (p1, q1), so a kept denominator cannot exceed the
    // limit.
    if(error || q2 > limit) {
      break;
    }
    const uint64_t p2 = partial * p1 + p0;
    p0 = p1;
    q0 = q1;
    p1 = p2;
    q1 = q2;
    realSubtract(&x, &x, &a, &ctx);
    // Rounding leaves a trace where exact division would end at zero: for 0.75 the last x is
    // 3.0000000000000000000000003 and its rest 3E-25. Without the threshold that rest would be
    // inverted into a huge, meaningless quotient.
    if(realIsZero(&x) || realCompareAbsLessThan(&x, const_1e_24)) {
      break;
    }
    realDivide(&x, const_1, &x, &ctx);
    if(realIsNaN(&x) || realIsInfinite(&x)) {
      char text[REAL_STRING_LENGTH];
      realToString(val, text);
      fprintf(stderr, "Representation failure. Quitting fraction loop. %s\n", text);
      return 1;
    }
    // The cap keeps x within 32 bits for the conversion. By now q1 is at least 1, so a capped x
    // gives a q2 far above the limit and the next pass ends with the current convergent.
    if(realCompareGreaterThan(&x, &cap)) {
      realCopy(&x, &cap);
    }
  }

  uint64_t best = q1;
  if(q0 != 0 && q1 != 0) {
    realContext_t ctx12 = contextOfDigits(12);
    real_t last, before;
    distanceOf(val, p1, q1, &last, &ctx12);
    distanceOf(val, p0, q0, &before, &ctx12);
    if(realCompareLessThan(&before, &last)) {
      best = q0;
    }
  }
  // best is 0 when the first whole part did not convert and q1 still has its starting value; 1
  // keeps the caller's division by d defined.
  return best == 0 ? 1 : (int32_t)best;
}

void changeToSup(uint64_t numer, char *str) {
  int16_t end = (int16_t)strlen(str);
  _numerator(numer, str, &end);
}

void changeToSub(uint64_t denom, char *str) {
  int16_t end = (int16_t)strlen(str);
  str[end++] = '/';
  str[end] = 0;
  _denominator(denom, str, &end);
}

void changeToWholeString(int32_t intt, char *str, const char *str1) {
  // The flag is off while the whole part is formatted, so the formatter cannot see it set; the
  // plain copy gets the complete multiple at the end of checkForAndChange.
  const bool savedUpdate = updateDisplayValueX;
  updateDisplayValueX = false;
  longInteger_t value;
  longIntegerInit(value);
  mpz_set_si(value, intt);
  longIntegerToDisplayString(value, str, 30, 400, 20, false);
  longIntegerFree(value);
  updateDisplayValueX = savedUpdate;
  strcat(str, str1);
}

// The value is measured in steps of constant / d and must lie on a whole number n of them. For the
// value 3π/4 and the constant π, q is 0.75, d is 4, the step is π/4 and m is 3, so the text is
// 3·π/4.
bool checkForAndChange(char *displayString, const real_t *valueReal, const real_t *valueRealAbs, const real_t *constant, const real_t *findingIrrationalTolerance,
                       const char *constantStr, bool frontSpace) {
  realContext_t ctx = contextOfDigits(26);
  if(realCompareLessThan(valueRealAbs, const_1e_16)) {
    return false;
  }
  const bool negative = realIsNegative(valueReal);

  real_t q;
  realDivide(&q, valueRealAbs, constant, &ctx);
  if(realCompareGreaterThan(&q, const_10p9__1)) {
    return false;
  }
  const int32_t d = getSmallestDenom(&q);

  real_t dReal, step, m, nReal, rest, matchTolerance;
  int32ToReal(&dReal, d);
  realDivide(&step, constant, &dReal, &ctx);
  realDivide(&m, valueRealAbs, &step, &ctx);
  realToIntegralValue(&m, &nReal, DEC_ROUND_HALF_UP, &ctx);
  if(realCompareAbsGreaterThan(&nReal, const_10p9__1)) {
    return false;
  }
  bool error = false;
  // nShown keeps the full multiple for the plain copy, because n is cut to its remainder in the
  // mixed form.
  const uint32_t nShown = realToUint32Pelmo(&nReal, &error);
  uint32_t n = nShown;
  realSubtract(&rest, &m, &nReal, &ctx);
  realSetPositiveSign(&rest);
  // rest counts steps, which are d times finer than multiples of the constant, so the tolerance
  // grows with d: 1e-24 becomes 4e-24 for d = 4.
  realMultiply(&matchTolerance, &dReal, findingIrrationalTolerance, &ctx);

  const bool isOne = realCompareEqual(constant, const_1);
  const bool mixed = getSystemFlag(FLAG_PROPFR) && n > (uint32_t)d && d > 1;
  const bool glyphInFraction = !isOne && !mixed;
  char numerText[IRFRAC_TEXT_LENGTH] = "";
  char denomText[IRFRAC_TEXT_LENGTH] = "";

  if(n > 0 && realCompareLessThan(&rest, &matchTolerance)) {
    if(mixed) {
      // For 7π/4, n is 7 and d is 4: the whole part is 1 and the fraction keeps 3, shown as 1 3/4
      // · π.
      changeToWholeString((int32_t)(n / (uint32_t)d), numerText, STD_SPACE_4_PER_EM STD_SPACE_4_PER_EM);
      n %= (uint32_t)d;
    }
    if(!glyphInFraction) {
      if(d <= 1) {
        return false;
      }
      changeToSup(n, numerText);
    }
    else if(n != 1) {
      snprintf(numerText, sizeof(numerText), "%u%s", (unsigned)n, productSign());
    }
  }
  else {
    if(d == 1) {
      return false;
    }
    changeToSup(n, numerText);
  }
  if(d > 1) {
    changeToSub((uint64_t)d, denomText);
  }

  displayString[0] = 0;
  if(realCompareGreaterThan(&rest, &matchTolerance)) {
    return false;
  }
  // Not exact to the FDIGS digits: marked as almost equal.
  const int32_t f = (fractionDigits == 0 || fractionDigits > 33) ? 34 : fractionDigits;
  real_t roundingTolerance;
  char toleranceText[32];
  // The bound is 6d + 1 units of digit f: 25e-34 for d = 4 and f = 34. Given a match tolerance of
  // 1e-24, an FDIGS from 1 to 24 makes this bound wider than the match itself, so no mark appears.
  snprintf(toleranceText, sizeof(toleranceText), "%de-%d", (int)(6 * d + 1), (int)f);
  stringToReal(&roundingTolerance, toleranceText, &ctx);
  if(!realCompareLessThan(&rest, &roundingTolerance)) {
    appendText(displayString, STD_ALMOST_EQUAL);
  }
  if(negative) {
    appendText(displayString, STD_SPACE_4_PER_EM "-");
  }
  else if(frontSpace) {
    appendText(displayString, STD_SPACE_4_PER_EM);
  }
  appendText(displayString, numerText);
  if(glyphInFraction) {
    appendText(displayString, constantStr);
  }
  appendText(displayString, denomText);
  if(mixed && !isOne) {
    appendText(displayString, STD_SPACE_4_PER_EM);
    appendText(displayString, productSign());
    appendText(displayString, STD_SPACE_4_PER_EM);
    appendText(displayString, constantStr);
  }

  // The plain copy: the multiple shown, n/d times the working constant.
  if(updateDisplayValueX) {
    real_t shown;
    uInt32ToReal(&shown, nShown);
    realMultiply(&shown, &shown, constant, &ctxtReal75);
    realDivide(&shown, &shown, &dReal, &ctxtReal75);
    if(negative) {
      realSetNegativeSign(&shown);
    }
    appendRealToPlainCopy(&shown);
  }
  return true;
}

bool irrationalFractionToDisplayString(const real34_t *real34, char *displayString, bool frontSpace, irfracOption_t limitIrfrac) {
  const bool wanted = limitIrfrac != NOIRFRAC && getSystemFlag(FLAG_IRFRAC) && IrFractionsCurrentStatus != 0;
  // Reset after it was read and before any return, so a status of 0 suppresses one call and the
  // next one tries again.
  IrFractionsCurrentStatus = 1;
  if(!wanted || real34IsNaN(real34) || real34IsInfinite(real34)) {
    return false;
  }
  real_t x, magnitude;
  real34ToReal(real34, &x);
  realCopyAbs(&magnitude, &x);
  if(realCompareLessThan(&magnitude, const_1e_24) || realIsAnInteger(&x)) {
    return false;
  }
  for(const irrationalConstant_t &row : replacements) {
    if(row.level <= limitIrfrac && checkForAndChange(displayString, &x, &magnitude, row.constant, const_1e_24, row.glyphs, frontSpace)) {
      return true;
    }
  }
  return false;
}
