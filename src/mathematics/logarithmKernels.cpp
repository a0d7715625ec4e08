// Logarithm and exponential kernels on working reals.
//
// Rules of this file
//  1. The real kernels do their arithmetic in binary fixed point: a 64-bit
//     integer word and n fraction words (n = 2 to 5, chosen from the digits
//     of the context so that at least 14 guard digits remain), which is many
//     times faster than decimal arithmetic at the same precision. The
//     decimal argument is converted exactly enough into fixed point, the
//     result is converted back into a decimal number with at least three
//     more digits than the context, its last digit made odd when digits were
//     cut off, and that number is rounded once to the context by the decimal
//     library (so every rounding mode and the exponent range are honoured).
//  2. The exponential reduces x by multiples of ln 10 (the multiple is the
//     decimal exponent of the result, so no power has to be formed), then
//     by three table factors e^(j/16), e^(j/512), e^(j/16384); a Taylor
//     series of about ten terms does the rest.
//  3. The logarithm splits off the decimal exponent and a power of two,
//     then brings the mantissa within 2^-31 of 1 by four factors
//     1 + j 2^-q (an exact shift-and-add each) whose logarithms come from
//     tables, and sums the series of ln(1 + t).
//  4. Arguments within 1E-5 of the point where the result vanishes (ln near
//     1, ln(1 + x) and e^x - 1 near 0) take a relative route: the result is
//     the exact decimal t times a fixed-point series in t, one decimal
//     product, so tiny arguments keep all their digits.
//  5. The tables and constants (ln 2, ln 10, the exponential factors, the
//     reciprocal powers of ten) are computed from their series on the first
//     call; the logarithm tables one entry at a time, when first needed. The
//     calculator runs on one thread.
//  6. Contexts above 75 digits go to the decimal library's own ln and exp.
#include "mathematics/logarithmKernels.h"

#include "core/typeDefinitions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/fixedPoint.h"
#include "mathematics/trigonometryKernels.h"

#include "constants.h"

#include <cmath>
#include <cstring>

namespace {
  // ---------------------------------------------------------------------
  // Tables
  // ---------------------------------------------------------------------

  constexpr int SERIES_TERMS = 40;

  // Exponential factors e^(j/16), e^(j/512), e^(j/16384).
  constexpr int EXP1_RANGE = 20;
  constexpr int EXP2_RANGE = 16;
  constexpr int EXP3_RANGE = 16;

  // Logarithm factors 1 + j 2^-q of the four reduction steps.
  constexpr int LN_STAGES     = 4;
  constexpr int LN_SHIFT[LN_STAGES] = {7, 14, 22, 30};
  constexpr int LN1_RANGE     = 64;             // j in [-64, 0]
  constexpr int LNQ_RANGE     = 136;            // j in [-136, 136]
  constexpr int LN_TABLE_SIZE = 2 * LNQ_RANGE + 1;


  struct kernelTables_t {
    fixed_t ln2;
    fixed_t ln10;
    fixed_t inverseFactorial[SERIES_TERMS];   // 1/k!
    fixed_t lnCoefficient[SERIES_TERMS];      // (-1)^(k+1)/k at k >= 1
    fixed_t inverse[SERIES_TERMS];            // 1/k at k >= 1
    fixed_t exp1[2 * EXP1_RANGE + 1];
    fixed_t exp2[2 * EXP2_RANGE + 1];
    fixed_t exp3[2 * EXP3_RANGE + 1];
    fixed_t lnFactor[LN_STAGES][LN_TABLE_SIZE];   // ln(1 + j 2^-q), index j + LNQ_RANGE
    bool    lnFactorReady[LN_STAGES][LN_TABLE_SIZE];
  };

  kernelTables_t tables;
  bool tablesReady = false;

  // Terms of the series by fraction words n.
  int expTerms[FRACTION_WORDS + 1];      // e^r, |r| <= 2^-15
  int lnTerms[FRACTION_WORDS + 1];       // ln(1 + t), |t| <= 2^-31
  int smallTerms[FRACTION_WORDS + 1];    // g(t) and h(t), |t| < 1E-5

  // e^(num/den) for num = +-1 by its Taylor series, at full table precision.
  void expOfReciprocal(fixed_t *r, int64_t num, uint64_t den) {
    const int n = FRACTION_WORDS;
    fixed_t term, sum;
    fxSetInteger(&term, 1);
    fxSetInteger(&sum, 1);
    for(uint64_t k = 1; !fxIsZero(&term, n); k++) {
      fxDivideSmall(&term, &term, den * k, n);
      if(num < 0 && (k & 1u)) {
        fxSubtract(&sum, &sum, &term, n);
      }
      else {
        fxAdd(&sum, &sum, &term, n);
      }
    }
    *r = sum;
  }

  // artanh(a/b) = a/b + (a/b)^3/3 + ... for 0 <= a < b, b^2 < 2^64.
  void artanhOfRatio(fixed_t *r, uint64_t a, uint64_t b) {
    const int n = FRACTION_WORDS;
    fixed_t power, term;
    fxSetInteger(&power, (int64_t)a);
    fxDivideSmall(&power, &power, b, n);
    *r = power;
    for(uint64_t k = 1; ; k++) {
      fxMultiplySmall(&power, &power, a * a, n);
      fxDivideSmall(&power, &power, b * b, n);
      if(fxIsZero(&power, n)) {
        break;
      }
      fxDivideSmall(&term, &power, 2 * k + 1, n);
      fxAdd(r, r, &term, n);
    }
  }

  // Fills the powers e^(j/den) for j in [-range, range].
  void fillExpTable(fixed_t *table, int range, uint64_t den) {
    const int n = FRACTION_WORDS;
    fixed_t up, down;
    expOfReciprocal(&up, 1, den);
    expOfReciprocal(&down, -1, den);
    fxSetInteger(&table[range], 1);
    table[range + 1] = up;
    table[range - 1] = down;
    for(int j = 2; j <= range; j++) {
      fxMultiplyUnsigned(&table[range + j], &table[range + j - 1], &up, n);
      fxMultiplyUnsigned(&table[range - j], &table[range - j + 1], &down, n);
    }
  }

  void initTables(void) {
    const int n = FRACTION_WORDS;
    fixed_t t;

    // ln 2 = 2 artanh(1/3); ln 10 = 3 ln 2 + ln(5/4) = 3 ln 2 + 2 artanh(1/9).
    artanhOfRatio(&tables.ln2, 1, 3);
    fxAdd(&tables.ln2, &tables.ln2, &tables.ln2, n);
    artanhOfRatio(&t, 1, 9);
    fxAdd(&t, &t, &t, n);
    fxMultiplySmall(&tables.ln10, &tables.ln2, 3, n);
    fxAdd(&tables.ln10, &tables.ln10, &t, n);

    fxSetInteger(&tables.inverseFactorial[0], 1);
    fxZero(&tables.lnCoefficient[0]);
    fxZero(&tables.inverse[0]);
    for(int k = 1; k < SERIES_TERMS; k++) {
      fxDivideSmall(&tables.inverseFactorial[k], &tables.inverseFactorial[k - 1], (uint64_t)k, n);
      fxSetInteger(&t, 1);
      fxDivideSmall(&tables.lnCoefficient[k], &t, (uint64_t)k, n);
      tables.inverse[k] = tables.lnCoefficient[k];
      if((k & 1) == 0) {
        fxNegate(&tables.lnCoefficient[k], &tables.lnCoefficient[k], n);
      }
    }

    fillExpTable(tables.exp1, EXP1_RANGE, 16);
    fillExpTable(tables.exp2, EXP2_RANGE, 512);
    fillExpTable(tables.exp3, EXP3_RANGE, 16384);

    for(int words = 1; words <= FRACTION_WORDS; words++) {
      const double bits = 64.0 * words + 4.0;
      int k = 1;
      while(15.0 * (k + 1) + std::lgamma((double)k + 2.0) / std::log(2.0) < bits) {
        k++;
      }
      expTerms[words] = k;
      lnTerms[words] = (int)std::ceil(bits / 31.0);
      smallTerms[words] = (int)std::ceil(bits / 16.6);
    }

    memset(tables.lnFactorReady, 0, sizeof(tables.lnFactorReady));
    tablesReady = true;
  }

  inline void needTables(void) {
    if(!tablesReady) {
      initTables();
    }
  }

  // ln(1 + j 2^-q) of reduction step stage, computed when first needed as
  // 2 artanh(j / (2^(q+1) + j)).
  const fixed_t *lnFactor(int stage, int64_t j) {
    const int index = (int)j + LNQ_RANGE;
    if(!tables.lnFactorReady[stage][index]) {
      fixed_t *r = &tables.lnFactor[stage][index];
      const uint64_t a = (uint64_t)(j < 0 ? -j : j);
      const uint64_t b = (1ull << (LN_SHIFT[stage] + 1)) + (uint64_t)j;   // j > -2^(q+1)
      artanhOfRatio(r, a, b);
      fxAdd(r, r, r, FRACTION_WORDS);
      if(j < 0) {
        fxNegate(r, r, FRACTION_WORDS);
      }
      tables.lnFactorReady[stage][index] = true;
    }
    return &tables.lnFactor[stage][index];
  }

  // ---------------------------------------------------------------------
  // Decimal numbers
  // ---------------------------------------------------------------------

  inline int32_t adjustedExponent(const real_t *x) {
    return x->exponent + x->digits - 1;
  }

  // ---------------------------------------------------------------------
  // Fixed-point cores
  // ---------------------------------------------------------------------

  // The nearest integer to d, halves away from zero (llround), for
  // |d| < 2^52, without the library call: d minus its truncation is exact.
  inline int64_t nearestInteger(double d) {
    int64_t i = (int64_t)d;
    const double rest = d - (double)i;
    if(rest >= 0.5) {
      i++;
    }
    else if(rest <= -0.5) {
      i--;
    }
    return i;
  }

  // 2^q as a double, 0 <= q < 64.
  inline double twoToThe(int q) {
    return (double)((uint64_t)1 << q);
  }

  // Index of the nearest multiple of 2^-shift to r, for |r| < 2^31.
  inline int64_t nearestMultiple(const fixed_t *r, int shift) {
    const int64_t q = (int64_t)((r->w[0] << 32) | (r->w[1] >> 32));   // r * 2^32
    return (q + (1ll << (31 - shift))) >> (32 - shift);
  }

  // v = e^r for |r| <= 1.25.
  void expCore(const fixed_t *r, fixed_t *v, int n) {
    fixed_t a = *r, step;
    const int64_t j1 = nearestMultiple(&a, 4);
    fxSetScaled(&step, j1, 4);
    fxSubtract(&a, &a, &step, n);
    const int64_t j2 = nearestMultiple(&a, 9);
    fxSetScaled(&step, j2, 9);
    fxSubtract(&a, &a, &step, n);
    const int64_t j3 = nearestMultiple(&a, 14);
    fxSetScaled(&step, j3, 14);
    fxSubtract(&a, &a, &step, n);

    // Taylor series of e^a, |a| <= 2^-15, by Horner's rule on |a|: every
    // partial sum stays positive, the terms alternating for a negative a.
    const int terms = expTerms[n];
    const bool negative = fxIsNegative(&a);
    if(negative) {
      fxNegate(&a, &a, n);
    }
    // The partial sum of step k is multiplied by a^k < 2^-15k on its way
    // to the result: from k = 5 on, 64 (n - 1) bits of it are more than
    // enough (below 2^-64 (n-1) - 75 each), so those steps drop the last word.
    fixed_t s = tables.inverseFactorial[terms];
    for(int k = terms - 1; k >= 0; k--) {
      const int words = k >= 5 && n > 2 ? n - 1 : n;
      if(words == n && k + 1 >= 5 && n > 2) {
        s.w[n] = 0;                             // back to every word
      }
      fxMultiplyUnsigned(&s, &s, &a, words);
      if(negative) {
        fxSubtract(&s, &tables.inverseFactorial[k], &s, words);
      }
      else {
        fxAdd(&s, &s, &tables.inverseFactorial[k], words);
      }
    }

    fxMultiplyUnsigned(v, &tables.exp1[EXP1_RANGE + j1], &tables.exp2[EXP2_RANGE + j2], n);
    fxMultiplyUnsigned(v, v, &tables.exp3[EXP3_RANGE + j3], n);
    fxMultiplyUnsigned(v, v, &s, n);
  }

  // lnw = ln w for w in [1, 2).
  void lnCore(const fixed_t *w, fixed_t *lnw, int n) {
    fixed_t a = *w, product, sum, one;
    fxSetInteger(&one, 1);
    fxZero(&sum);
    for(int stage = 0; stage < LN_STAGES; stage++) {
      const int q = LN_SHIFT[stage];
      int64_t j;
      if(stage == 0) {
        j = nearestInteger(128.0 / fxToDouble(&a)) - 128;          // 1 + j/128 close to 1/a
      }
      else {
        const double t = fxToDouble(&a) - 1.0;
        j = nearestInteger((1.0 / (1.0 + t) - 1.0) * twoToThe(q));
      }
      if(j == 0) {
        continue;
      }
      // a = a (1 + j 2^-q), exactly but for the last fraction bit
      fxMultiplySmall(&product, &a, (uint64_t)(j < 0 ? -j : j), n);
      fxShiftRight(&product, &product, q, n);
      if(j < 0) {
        fxSubtract(&a, &a, &product, n);
      }
      else {
        fxAdd(&a, &a, &product, n);
      }
      fxAdd(&sum, &sum, lnFactor(stage, j), n);
    }

    // ln(1 + t) = t - t^2/2 + t^3/3 ..., |t| <= 2^-31.
    // by Horner's rule on |t|: ln(1 + t) = t (1 - t/2 + t^2/3 ...) and
    // ln(1 - t) = -t (1 + t/2 + t^2/3 ...), every partial sum positive
    fixed_t t;
    fxSubtract(&t, &a, &one, n);
    const bool negative = fxIsNegative(&t);
    if(negative) {
      fxNegate(&t, &t, n);
    }
    // As in the exponential: the partial sum of step k is multiplied by
    // t^k < 2^-31k, so from k = 3 on the last word is not needed.
    const int terms = lnTerms[n];
    fixed_t s = tables.inverse[terms];
    for(int k = terms - 1; k >= 1; k--) {
      const int words = k >= 3 && n > 2 ? n - 1 : n;
      if(words == n && k + 1 >= 3 && n > 2) {
        s.w[n] = 0;
      }
      fxMultiplyUnsigned(&s, &s, &t, words);
      if(negative) {
        fxAdd(&s, &s, &tables.inverse[k], words);
      }
      else {
        fxSubtract(&s, &tables.inverse[k], &s, words);
      }
    }
    fxMultiplyUnsigned(&s, &s, &t, n);
    if(negative) {
      fxNegate(&s, &s, n);
    }
    fxSubtract(lnw, &s, &sum, n);
  }

  // The relative route: res = t * (sum of coefficient[k] t^(k - 1), k >= 1)
  // for a finite non-zero t with |t| < 1E-5, one rounding in ctx.
  void smallArgument(const real_t *t, const fixed_t *coefficient, real_t *res, realContext_t *ctx) {
    const int n = fractionWordsFor(ctx->digits);
    fixed_t x, s;
    signedFixed(t, &x, n);
    const int terms = smallTerms[n];
    s = coefficient[terms];
    for(int k = terms - 1; k >= 1; k--) {
      fxMultiply(&s, &s, &x, n);
      fxAdd(&s, &s, &coefficient[k], n);
    }
    real159_t factor;
    fixedToDecimal(&s, n, 0, false, ctx->digits + 3, (real_t *)&factor);
    decNumberMultiply(res, t, (real_t *)&factor, ctx);
  }

  // res = ln x for a finite positive x that is not within 1E-5 of 1.
  void lnGeneral(const real_t *x, real_t *res, realContext_t *ctx) {
    const int n = fractionWordsFor(ctx->digits);
    const int32_t exponent = adjustedExponent(x);
    fixed_t m, r, term;
    decimalToFixed(x, -exponent, &m, n);       // m in [1, 10], exact when representable
    if(m.w[0] == 0) {                          // cannot happen: m is never below 1
      fxSetInteger(&m, 1);
    }
    const int s = 63 - __builtin_clzll(m.w[0]);
    if(s > 0) {
      fxShiftRight(&m, &m, s, n);
    }
    lnCore(&m, &r, n);
    if(s > 0) {
      fxMultiplySmall(&term, &tables.ln2, (uint64_t)s, n);
      fxAdd(&r, &r, &term, n);
    }
    if(exponent != 0) {
      fxMultiplyBySigned(&term, &tables.ln10, exponent, n);
      fxAdd(&r, &r, &term, n);
    }
    fixedToResult(&r, n, 0, res, ctx);
  }

  // res = ln x for a finite positive x of any number of digits.
  void lnPositive(const real_t *x, real_t *res, realContext_t *ctx) {
    const int32_t exponent = adjustedExponent(x);
    if(exponent == 0 || exponent == -1) {
      realContext_t wide = wideContext(ctx, 159);
      real159_t t;
      decNumberSubtract((real_t *)&t, x, const_1, &wide);   // exact
      if(realIsZero((real_t *)&t)) {
        realZero(res);
        return;
      }
      if(adjustedExponent((real_t *)&t) <= -6) {
        smallArgument((real_t *)&t, tables.lnCoefficient, res, ctx);
        return;
      }
    }
    lnGeneral(x, res, ctx);
  }

  // The fixed-point exponential of y (|y| < 2^40): v = e^y / 10^k.
  void expFixed(const fixed_t *y, fixed_t *v, int32_t *k, int n) {
    const double yd = fxToDouble(y);
    const int64_t multiple = nearestInteger(yd / 2.302585092994045684);
    fixed_t r, term;
    fxMultiplyBySigned(&term, &tables.ln10, multiple, n);
    fxSubtract(&r, y, &term, n);
    expCore(&r, v, n);
    *k = (int32_t)multiple;
  }

  // Which function the decimal-library route computes for wide contexts.
  bool beyondFixedPoint(const realContext_t *ctx) {
    return ctx->digits > 75;
  }
}

// ---------------------------------------------------------------------------
// Fixed-point cores for the 34-digit short paths
// ---------------------------------------------------------------------------

// The error bounds stated in the header follow from the cores: the three
// table factors of the exponential are each within a unit, their products
// and the ten-term series add a few units each (together below 48 units
// of e^r < 3.5), and the reduction y - k ln 10 errs by |k| units of the
// truncated ln 10 and by the error of y. The logarithm's four factors
// cost a unit each, the series a few more, ln 2 and ln 10 a unit per
// multiple.

void fixedExp(const fixed_t *y, fixed_t *v, int32_t *k, int n) {
  needTables();
  expFixed(y, v, k, n);
}

void fixedLnCore(const fixed_t *w, fixed_t *lnw, int n) {
  needTables();
  lnCore(w, lnw, n);
}

void fixedLnOfDecimal(const real_t *x, fixed_t *lnx, int32_t *decimalExponent, int n) {
  needTables();
  const int32_t exponent = adjustedExponent(x);
  fixed_t m, term;
  decimalToFixed(x, -exponent, &m, n);
  if(m.w[0] == 0) {
    fxSetInteger(&m, 1);
  }
  const int s = 63 - __builtin_clzll(m.w[0]);
  if(s > 0) {
    fxShiftRight(&m, &m, s, n);
  }
  lnCore(&m, lnx, n);
  if(s > 0) {
    fxMultiplySmall(&term, &tables.ln2, (uint64_t)s, n);
    fxAdd(lnx, lnx, &term, n);
  }
  if(exponent != 0) {
    fxMultiplyBySigned(&term, &tables.ln10, exponent, n);
    fxAdd(lnx, lnx, &term, n);
  }
  *decimalExponent = exponent;
}

const fixed_t *fixedLn2(void) {
  needTables();
  return &tables.ln2;
}

const fixed_t *fixedInverseFactorial(int k) {
  needTables();
  return &tables.inverseFactorial[k];
}

// ---------------------------------------------------------------------------
// Logarithms
// ---------------------------------------------------------------------------

void Kavlo_Ln(const real_t *xin, real_t *res, realContext_t *realContext) {
  if(realIsNaN(xin)) {
    realSetNaN(res);
    return;
  }
  if(realIsInfinite(xin)) {
    if(realIsNegative(xin)) {
      realSetNaN(res);
    }
    else {
      realSetPlusInfinity(res);
    }
    return;
  }
  if(realIsNegative(xin)) {                   // negative numbers and -0
    realSetNaN(res);
    return;
  }
  if(realIsZero(xin)) {
    realSetMinusInfinity(res);
    return;
  }
  if(beyondFixedPoint(realContext)) {
    decNumberLn(res, xin, realContext);
    return;
  }
  needTables();
  lnPositive(xin, res, realContext);
}

void Kavlo_Log(const real_t *xin, const real_t *base, real_t *res, realContext_t *realContext) {
  if(realIsNaN(xin) || (realIsInfinite(xin) && realIsNegative(xin))) {
    realSetNaN(res);
    return;
  }
  if(realIsInfinite(xin)) {
    realSetPlusInfinity(res);
    return;
  }
  real_t lnBase, ln;
  realCopy(&lnBase, base);
  Kavlo_Ln(xin, &ln, realContext);
  realDivide(res, &ln, &lnBase, realContext);
}

void Kavlo_Log10(const real_t *xin, real_t *res, realContext_t *realContext) {
  Kavlo_Log(xin, const39_ln10, res, realContext);
}

void Kavlo_Logxy(const real_t *yin, const real_t *xin, real_t *res, realContext_t *realContext) {
  real_t lnBase;
  Kavlo_Ln(xin, &lnBase, realContext);
  Kavlo_Log(yin, &lnBase, res, realContext);
}

void realLog10(const real_t *x, real_t *res, realContext_t *realContext) {
  real_t ln;
  Kavlo_Ln(x, &ln, realContext);
  realDivide(res, &ln, const39_ln10, realContext);
}

void Kavlo_Ln1P(const real_t *x, real_t *res, realContext_t *realContext) {
  if(realIsZero(x) || realIsSpecial(x)) {
    realCopy(res, x);
    return;
  }
  if(beyondFixedPoint(realContext)) {
    realContext_t wide = wideContext(realContext, 159);
    real159_t u;
    decNumberAdd((real_t *)&u, x, const_1, &wide);
    Kavlo_Ln((real_t *)&u, res, realContext);
    return;
  }
  needTables();
  if(adjustedExponent(x) <= -6) {
    smallArgument(x, tables.lnCoefficient, res, realContext);
    return;
  }
  // 1 + x with 20 more digits than the context: its rounding error is far
  // below the last digit of ln(1 + x), which is at least 1E-5 here.
  const int32_t digits = realContext->digits + 20;
  realContext_t wide = wideContext(realContext, digits);
  real159_t u;
  decNumberAdd((real_t *)&u, x, const_1, &wide);
  Kavlo_Ln((real_t *)&u, res, realContext);
}

// ---------------------------------------------------------------------------
// Exponentials
// ---------------------------------------------------------------------------

bool realExpLimitCheck(const real_t *x, real_t *res, const real_t *zero) {
  if(realIsNaN(x)) {
    realSetNaN(res);
    return false;
  }
  if(!realIsInfinite(x)) {
    const int32_t exponent = realIsZero(x) ? 0 : adjustedExponent(x);
    if(exponent < 6) {
      return true;
    }
    if(exponent == 6) {
      real_t magnitude, difference;
      realContext_t ctx = wideContext(&ctxtReal39, 75);
      realCopyAbs(&magnitude, x);
      decNumberCompare(&difference, &magnitude, const_2e6, &ctx);
      if(!realIsPositive(&difference) || realIsZero(&difference)) {
        return true;
      }
    }
  }
  if(realIsNegative(x)) {
    realCopy(res, zero);
  }
  else {
    realSetPlusInfinity(res);
  }
  return false;
}

void realExp(const real_t *x, real_t *res, realContext_t *set) {
  if(!realExpLimitCheck(x, res, const_0)) {
    return;
  }
  if(realIsZero(x)) {
    realSetOne(res);
    return;
  }
  if(beyondFixedPoint(set)) {
    decNumberExp(res, x, set);
    return;
  }
  needTables();
  const int n = fractionWordsFor(set->digits);
  fixed_t y, v;
  int32_t k;
  signedFixed(x, &y, n);
  expFixed(&y, &v, &k, n);
  fixedToResult(&v, n, k, res, set);
}

void Kavlo_ExpM1(const real_t *x, real_t *res, realContext_t *realContext) {
  if(!realExpLimitCheck(x, res, const__1)) {
    return;
  }
  if(realIsZero(x)) {
    realCopy(res, x);
    return;
  }
  if(beyondFixedPoint(realContext)) {
    realContext_t wide = wideContext(realContext, 159);
    real159_t u;
    decNumberExp((real_t *)&u, x, &wide);
    decNumberSubtract(res, (real_t *)&u, const_1, realContext);
    return;
  }
  needTables();
  if(adjustedExponent(x) <= -6) {
    smallArgument(x, tables.inverseFactorial, res, realContext);
    return;
  }
  const int n = fractionWordsFor(realContext->digits);
  fixed_t y, v, one;
  int32_t k;
  signedFixed(x, &y, n);
  expFixed(&y, &v, &k, n);
  if(k == 0) {                               // |x| below about 1.15
    fxSetInteger(&one, 1);
    fxSubtract(&v, &v, &one, n);
    fixedToResult(&v, n, 0, res, realContext);
    return;
  }
  real159_t u;
  fixedToDecimal(&v, n, k, false, realContext->digits + 3, (real_t *)&u);
  decNumberSubtract(res, (real_t *)&u, const_1, realContext);
}

void realExpM1(const real_t *x, real_t *res, realContext_t *realContext) {
  Kavlo_ExpM1(x, res, realContext);
}

void realPower10(const real_t *x, real_t *res, realContext_t *realContext) {
  real_t product;
  realMultiply(&product, x, const39_ln10, realContext);
  if(!realExpLimitCheck(&product, res, const_0)) {
    return;
  }
  if(realIsZero(x)) {
    realSetOne(res);
    return;
  }
  if(beyondFixedPoint(realContext)) {
    decNumberExp(res, &product, realContext);
    return;
  }
  needTables();
  const int n = fractionWordsFor(realContext->digits);
  fixed_t f, whole, r, v;
  signedFixed(x, &f, n);
  // 10^x = 10^k e^((x - k) ln 10), k the nearest integer
  const int64_t k = (int64_t)f.w[0] + (int64_t)(f.w[1] >> 63);
  fxSetInteger(&whole, k);
  fxSubtract(&f, &f, &whole, n);
  fxMultiply(&r, &f, &tables.ln10, n);
  expCore(&r, &v, n);
  fixedToResult(&v, n, (int32_t)k, res, realContext);
}

void realPower2(const real_t *x, real_t *res, realContext_t *realContext) {
  real_t product;
  realMultiply(&product, x, const39_ln2, realContext);
  if(!realExpLimitCheck(&product, res, const_0)) {
    return;
  }
  if(realIsZero(x)) {
    realSetOne(res);
    return;
  }
  if(beyondFixedPoint(realContext)) {
    decNumberExp(res, &product, realContext);
    return;
  }
  needTables();
  const int n = fractionWordsFor(realContext->digits);
  fixed_t f, y, v;
  int32_t k;
  signedFixed(x, &f, n);
  fxMultiply(&y, &f, &tables.ln2, n);
  expFixed(&y, &v, &k, n);
  fixedToResult(&v, n, k, res, realContext);
}

// ---------------------------------------------------------------------------
// Complex kernels
// ---------------------------------------------------------------------------

void expComplex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  if(realIsZero(imag) && !realIsSpecial(imag)) {
    realExp(real, resReal, realContext);
    realZero(resImag);
    return;
  }
  if(realIsSpecial(real) || realIsSpecial(imag)) {
    realSetNaN(resReal);
    realSetNaN(resImag);
    return;
  }
  real_t magnitude, sine, cosine;
  realExp(real, &magnitude, realContext);
  Pelmo_Kavlo_Cvt2RadSinCosTan(imag, amRadian, &sine, &cosine, NULL, realContext);
  realMultiply(resReal, &magnitude, &cosine, realContext);
  realMultiply(resImag, &magnitude, &sine, realContext);
}

void eulersFormula(const real_t *inReal, const real_t *inImag, real_t *outReal, real_t *outImag, realContext_t *ctxt) {
  real_t a, b;
  mulComplexi(inReal, inImag, &a, &b);
  expComplex(&a, &b, outReal, outImag, ctxt);
}

void expM1Complex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  if(realIsZero(imag) && !realIsSpecial(imag)) {
    if(realIsInfinite(real) && realIsNegative(real)) {
      realCopy(resReal, const__1);
    }
    else {
      realExpM1(real, resReal, realContext);
    }
    realZero(resImag);
    return;
  }
  if(realIsSpecial(real) || realIsSpecial(imag)) {
    realSetNaN(resReal);
    realSetNaN(resImag);
    return;
  }
  // e^z - 1 = (e^a - 1) cos b - 2 sin^2(b/2) + i e^a sin b, with
  // sin b = 2 sin(b/2) cos(b/2) and cos b = 1 - 2 sin^2(b/2).
  real_t half, sineHalf, cosineHalf, twoSineSquared, sine, cosine, expM1, exp;
  realMultiply(&half, imag, const_1on2, realContext);
  Pelmo_Kavlo_Cvt2RadSinCosTan(&half, amRadian, &sineHalf, &cosineHalf, NULL, realContext);
  realMultiply(&twoSineSquared, &sineHalf, &sineHalf, realContext);
  realAdd(&twoSineSquared, &twoSineSquared, &twoSineSquared, realContext);
  realSubtract(&cosine, const_1, &twoSineSquared, realContext);
  realMultiply(&sine, &sineHalf, &cosineHalf, realContext);
  realAdd(&sine, &sine, &sine, realContext);
  Kavlo_ExpM1(real, &expM1, realContext);
  realAdd(&exp, &expM1, const_1, realContext);
  realMultiply(resImag, &exp, &sine, realContext);
  realMinus(&twoSineSquared, &twoSineSquared, realContext);
  realFMA(resReal, &expM1, &cosine, &twoSineSquared, realContext);
}

void lnComplex(const real_t *real, const real_t *imag, real_t *lnReal, real_t *lnImag, realContext_t *realContext) {
  if(realIsZero(real) && !realIsSpecial(real) && realIsZero(imag) && !realIsSpecial(imag)) {
    realSetMinusInfinity(lnReal);
    realZero(lnImag);
    return;
  }
  real_t magnitude, theta;
  realRectangularToPolar(real, imag, &magnitude, &theta, realContext);
  Kavlo_Ln(&magnitude, lnReal, realContext);
  realCopy(lnImag, &theta);
}

void lnP1Complex(const real_t *real, const real_t *imag, real_t *lnReal, real_t *lnImag, realContext_t *realContext) {
  real_t magnitude;
  complexMagnitude(real, imag, &magnitude, realContext);
  if(realCompareLessThan(&magnitude, const_1e_6)) {
    // z - z^2/2 + z^3/3 ...: the terms after z, (digits / 5) | 1 of them
    real_t zr, zi, sr, si, tr, ti, qr, qi, divisor;
    realCopy(&zr, real);
    realCopy(&zi, imag);
    realCopy(&sr, real);
    realCopy(&si, imag);
    realCopy(&tr, real);
    realCopy(&ti, imag);
    const int32_t terms = (realContext->digits / 5) | 1;
    for(int32_t i = 1; i <= terms; i++) {
      mulComplexComplex(&tr, &ti, &zr, &zi, &tr, &ti, realContext);
      realChangeSign(&tr);
      realChangeSign(&ti);
      int32ToReal(&divisor, i + 1);
      realDivide(&qr, &tr, &divisor, realContext);
      realDivide(&qi, &ti, &divisor, realContext);
      realAdd(&sr, &sr, &qr, realContext);
      realAdd(&si, &si, &qi, realContext);
    }
    realCopy(lnReal, &sr);
    realCopy(lnImag, &si);
    return;
  }
  real_t wr, wi, theta;
  realAdd(&wr, real, const_1, realContext);
  realCopy(&wi, imag);
  if(realIsZero(&wr) && !realIsSpecial(&wr) && realIsZero(&wi) && !realIsSpecial(&wi)) {
    realSetMinusInfinity(lnReal);
    realZero(lnImag);
    return;
  }
  realRectangularToPolar(&wr, &wi, &magnitude, &theta, realContext);
  Kavlo_Ln(&magnitude, lnReal, realContext);
  realCopy(lnImag, &theta);
}
