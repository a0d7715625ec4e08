#include "mathematics/trigonometryKernels.h"
#include "core/progress.h"
#include "core/calculatorSettings.h"

#include "constants.h"

#include "core/typeDefinitions.h"
#include "mathematics/angles.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/extremeArguments.h"
#include "mathematics/fixedPoint.h"

#include <cmath>
#include <cstdio>
#include <cstring>

bool explicitTaylorIterVisibilitySelection = false;

namespace {
  constexpr int32_t SHORT_ROUTE_DIGITS = 75;    // temporaries of the short route
  constexpr int32_t LONG_ROUTE_DIGITS  = 1071;  // temporaries of the long route
  constexpr int32_t LONG_ROUTE_ABOVE   = 1070;  // contexts above this take the long route
  constexpr int32_t MAX_ROUNDS         = 1000;  // rounds 1 to 999 of the sine/cosine series
  constexpr int32_t SHORT_EPSILON      = 72;
  constexpr int32_t LONG_EPSILON       = 1040;

  bool isLongRoute(const realContext_t *ctx) {
    return ctx->digits > LONG_ROUTE_ABOVE;
  }

  // The context a route works in: ctx, or a copy of it cut to the digits the
  // route's temporaries and outputs have room for.
  struct routeContext_t {
    realContext_t  copy;
    realContext_t *caller;
    realContext_t *ctx;

    routeContext_t(realContext_t *callerCtx, int32_t limit) : copy(*callerCtx), caller(callerCtx), ctx(callerCtx) {
      if(callerCtx->digits > limit) {
        copy.digits = limit;
        copy.status = 0;
        ctx = &copy;
      }
    }
    ~routeContext_t() {
      if(ctx == &copy) {
        caller->status |= copy.status;
      }
    }
  };

  // dst := src when its digits fit capacity, else src rounded to capacity.
  void copyIntoTemporary(real_t *dst, const real_t *src, int32_t capacity, realContext_t *ctx) {
    if(src->digits <= capacity) {
      realCopy(dst, src);
      return;
    }
    realContext_t c = *ctx;
    c.digits = capacity;
    realPlus(dst, src, &c);
    ctx->status |= c.status;
  }

  // res := src rounded to ctx; a zero keeps its sign (realPlus would make
  // -0 into +0).
  void roundToContext(real_t *res, const real_t *src, realContext_t *ctx) {
    if(realIsZero(src)) {
      realCopy(res, src);
    }
    else {
      realPlus(res, src, ctx);
    }
  }

  // |t| < 1E-digits, read from the adjusted exponent (exact for any finite t).
  bool isBelowPowerOfTen(const real_t *t, int32_t digits) {
    if(realIsSpecial(t)) {
      return false;
    }
    return realIsZero(t) || t->exponent + t->digits - 1 < -digits;
  }

  void setNaNs(real_t *a, real_t *b, real_t *c) {
    if(a != nullptr) {
      realSetNaN(a);
    }
    if(b != nullptr) {
      realSetNaN(b);
    }
    if(c != nullptr) {
      realSetNaN(c);
    }
  }

  // The progress line of a series at the half-second tick.
  void showSeriesProgress(int32_t round, int32_t digitsReached, int32_t epsilonDigits) {
    char text[64];
    snprintf(text, sizeof(text), "Taylor Iter: %d/%d; Dig: %d/", (int)round, (int)MAX_ROUNDS, (int)digitsReached);
    progressHalfSecUpdate_Integer(0, text, epsilonDigits, true, true, true);
  }

  // pi, pi/2, pi/4 and 3pi/4 by the digits of the context: 39 digits up to
  // 51, 75 digits up to 75, 1071 digits above.
  struct piConstants_t {
    const real_t *pi;
    const real_t *piOn2;
    const real_t *piOn4;
    const real_t *threePiOn4;
  };

  piConstants_t piConstantsFor(const realContext_t *ctx) {
    if(ctx->digits <= 51) {
      return {const39_pi, const39_piOn2, const39_piOn4, const39_3piOn4};
    }
    if(ctx->digits <= 75) {
      return {const75_pi, const75_piOn2, const75_piOn4, const75_3piOn4};
    }
    return {const1071_pi, const1071_piOn2, const1071_piOn4, const1071_3piOn4};
  }
}

// ===========================================================================
// Sine and cosine in binary fixed point
// ===========================================================================

// The short route's series, for 0 < |a| < 1 (every angle but 0 that the
// octant folding leaves): a is converted into fixed point with four fraction words (about
// 77 digits) for contexts of up to 51 digits, five (about 96 digits) above,
// split into a table angle j/64 and a rest r, |r| <= 1/128, whose sine and
// cosine come from their series (13 or 16 terms each, by Horner's rule);
// the addition formulas put them together with the table's sine and cosine
// of j/64. The sums go back into decimal numbers with at least three more
// digits than the context and a sticky last digit (made odd when digits
// were cut off), so that the one rounding to the context that follows is
// right. For |a| < 1/128 the sine is a * (sin a / a), the exact a times the
// fixed-point series in a^2, one decimal product, so that tiny angles keep
// all their digits.
namespace {
  constexpr int TRIG_TABLE_SHIFT  = 6;      // table angles j / 64
  constexpr int TRIG_TABLE_SIZE   = 65;     // j = 0 .. 64
  constexpr int TRIG_MAX_TERMS    = 15;     // powers r^2k, k = 0 .. 15
  constexpr int TRIG_FACTORIALS   = 2 * TRIG_MAX_TERMS + 2;

  // The precision of the fixed-point path for a context: fraction words,
  // the last power of r^2 in the series (its next term lies below 2^-64n
  // for |r| <= 1/128), and the digits of the decimal factor of the sine of
  // a tiny angle.
  struct trigPrecision_t {
    int     words;
    int     terms;
    int32_t productDigits;
  };
  constexpr trigPrecision_t TRIG_UP_TO_51 = {4, 12, 60};
  constexpr trigPrecision_t TRIG_UP_TO_75 = {5, 15, 90};

  fixed_t trigSine[TRIG_TABLE_SIZE];        // sin(j/64), cos(j/64)
  fixed_t trigCosine[TRIG_TABLE_SIZE];
  fixed_t trigInverseFactorial[TRIG_FACTORIALS];   // 1/k!
  bool    trigTablesReady = false;

  // sin x and cos x for 0 <= x <= 1 by their series at full table precision.
  void tableSineCosine(const fixed_t *x, fixed_t *sine, fixed_t *cosine) {
    const int n = FRACTION_WORDS;
    fixed_t x2, term;
    fxMultiplyUnsigned(&x2, x, x, n);
    term = *x;
    *sine = *x;
    for(uint64_t k = 1; !fxIsZero(&term, n); k++) {
      fxMultiplyUnsigned(&term, &term, &x2, n);
      fxDivideSmall(&term, &term, (2 * k) * (2 * k + 1), n);
      if(k & 1u) {
        fxSubtract(sine, sine, &term, n);
      }
      else {
        fxAdd(sine, sine, &term, n);
      }
    }
    fxSetInteger(&term, 1);
    fxSetInteger(cosine, 1);
    for(uint64_t k = 1; !fxIsZero(&term, n); k++) {
      fxMultiplyUnsigned(&term, &term, &x2, n);
      fxDivideSmall(&term, &term, (2 * k - 1) * (2 * k), n);
      if(k & 1u) {
        fxSubtract(cosine, cosine, &term, n);
      }
      else {
        fxAdd(cosine, cosine, &term, n);
      }
    }
  }

  void initTrigTables(void) {
    const int n = FRACTION_WORDS;
    fxSetInteger(&trigInverseFactorial[0], 1);
    for(int k = 1; k < TRIG_FACTORIALS; k++) {
      fxDivideSmall(&trigInverseFactorial[k], &trigInverseFactorial[k - 1], (uint64_t)k, n);
    }
    // sin and cos of 1/64 by their series, the other angles by the addition
    // formulas (each step loses a few units of the 384-bit fraction).
    fixed_t step, product;
    fxZero(&trigSine[0]);
    fxSetInteger(&trigCosine[0], 1);
    fxSetScaled(&step, 1, TRIG_TABLE_SHIFT);
    tableSineCosine(&step, &trigSine[1], &trigCosine[1]);
    for(int j = 2; j < TRIG_TABLE_SIZE; j++) {
      fxMultiplyUnsigned(&trigSine[j], &trigSine[j - 1], &trigCosine[1], n);
      fxMultiplyUnsigned(&product, &trigCosine[j - 1], &trigSine[1], n);
      fxAdd(&trigSine[j], &trigSine[j], &product, n);
      fxMultiplyUnsigned(&trigCosine[j], &trigCosine[j - 1], &trigCosine[1], n);
      fxMultiplyUnsigned(&product, &trigSine[j - 1], &trigSine[1], n);
      fxSubtract(&trigCosine[j], &trigCosine[j], &product, n);
    }
    trigTablesReady = true;
  }

  // A fixed-point number just below 1, for a sum that truncation left at 1
  // although the exact value lies below it.
  void setJustBelowOne(fixed_t *v, int n) {
    v->w[0] = 0;
    for(int i = 1; i <= n; i++) {
      v->w[i] = ~(uint64_t)0;
    }
  }

  inline bool isExactlyOne(const fixed_t *v, int n) {
    if(v->w[0] != 1) {
      return false;
    }
    for(int i = 1; i <= n; i++) {
      if(v->w[i] != 0) {
        return false;
      }
    }
    return true;
  }

  // res := a * s (s a fixed-point series just below or at 1, made negative
  // when negative is set) to productDigits digits with a sticky last digit,
  // for the tiny arguments whose result is a times a series: one decimal
  // product keeps all the digits of a. res needs room for productDigits.
  void multiplyBySeries(real_t *res, const real_t *a, const fixed_t *s, int n, bool negative, int32_t productDigits, const realContext_t *ctx) {
    real159_t factor;
    fixedToDecimal(s, n, 0, negative, productDigits, (real_t *)&factor);
    realContext_t exact = *ctx;
    exact.digits = productDigits;
    exact.round  = DEC_ROUND_05UP;     // keeps the sticky digit
    exact.emax   = DEC_MAX_EMAX;
    exact.emin   = DEC_MIN_EMIN;
    exact.clamp  = 0;
    exact.traps  = 0;
    exact.status = 0;
    decNumberMultiply(res, a, (real_t *)&factor, &exact);
  }

  // The fixed-point path takes finite non-zero angles below 1 in magnitude
  // (a zero goes through the decimal series, which give its exact sine and
  // the cosine 1 in the cohort the decimal sum 1 + 0 has).
  bool fixedPointApplies(const real_t *a) {
    return !realIsSpecial(a) && !realIsZero(a) && a->exponent + a->digits - 1 < 0;
  }

  // sinSum, cosSum := sin a and cos a (either may be null) for a finite
  // 0 < |a| < 1 and a context of at most 75 digits, as decimal numbers of
  // at least ctx + 3 digits with a sticky last digit. sinSum and cosSum
  // need room for 95 digits.
  void fixedPointSineCosine(const real_t *a, real_t *sinSum, real_t *cosSum, const realContext_t *ctx) {
    const trigPrecision_t p = ctx->digits <= 51 ? TRIG_UP_TO_51 : TRIG_UP_TO_75;
    const int n = p.words;
    const int32_t sumDigits = ctx->digits + 3;
    if(!trigTablesReady) {
      initTrigTables();
    }
    const bool negative = realIsNegative(a);
    fixed_t x, t, r, u, s, c, product;
    decimalToFixed(a, 0, &x, n);

    // a = j/64 + r
    const int j = (int)(x.w[1] >> (64 - TRIG_TABLE_SHIFT)) + (int)((x.w[1] >> (63 - TRIG_TABLE_SHIFT)) & 1u);
    fxSetScaled(&t, j, TRIG_TABLE_SHIFT);
    bool restNegative = false;
    if(x.w[1] >= t.w[1] && t.w[0] == 0) {
      fxSubtract(&r, &x, &t, n);
    }
    else {
      fxSubtract(&r, &t, &x, n);
      restNegative = true;
    }

    // s = sin r / r and c = cos r by Horner's rule in u = r^2; the terms
    // fall, so every partial sum stays positive.
    fxMultiplyUnsigned(&u, &r, &r, n);
    s = trigInverseFactorial[2 * p.terms + 1];
    c = trigInverseFactorial[2 * p.terms];
    for(int k = p.terms - 1; k >= 0; k--) {
      fxMultiplyUnsigned(&s, &s, &u, n);
      fxSubtract(&s, &trigInverseFactorial[2 * k + 1], &s, n);
      fxMultiplyUnsigned(&c, &c, &u, n);
      fxSubtract(&c, &trigInverseFactorial[2 * k], &c, n);
    }

    if(j == 0) {
      // |a| < 1/128: sin a = a s, cos a = c.
      if(cosSum != nullptr) {
        if(isExactlyOne(&c, n)) {
          setJustBelowOne(&c, n);
        }
        fixedToDecimal(&c, n, 0, false, sumDigits, cosSum);
      }
      if(sinSum != nullptr) {
        if(isExactlyOne(&s, n)) {
          setJustBelowOne(&s, n);
        }
        multiplyBySeries(sinSum, a, &s, n, false, p.productDigits, ctx);
      }
      return;
    }

    // sin(t +- r) = sin t cos r +- cos t sin r, cos(t +- r) = cos t cos r -+ sin t sin r
    fxMultiplyUnsigned(&s, &s, &r, n);       // sin r
    if(sinSum != nullptr) {
      fixed_t v;
      fxMultiplyUnsigned(&v, &trigSine[j], &c, n);
      fxMultiplyUnsigned(&product, &trigCosine[j], &s, n);
      if(restNegative) {
        fxSubtract(&v, &v, &product, n);
      }
      else {
        fxAdd(&v, &v, &product, n);
      }
      fixedToDecimal(&v, n, 0, negative, sumDigits, sinSum);
    }
    if(cosSum != nullptr) {
      fixed_t v;
      fxMultiplyUnsigned(&v, &trigCosine[j], &c, n);
      fxMultiplyUnsigned(&product, &trigSine[j], &s, n);
      if(restNegative) {
        fxAdd(&v, &v, &product, n);
      }
      else {
        fxSubtract(&v, &v, &product, n);
      }
      fixedToDecimal(&v, n, 0, false, sumDigits, cosSum);
    }
  }
}

// ===========================================================================
// Exact remainders
// ===========================================================================

void doMod(const real_t *x, const real_t *y, real_t *res, realContext_t *ctx, int32_t digits, real12321_t *out) {
  realContext_t exact = *ctx;
  exact.digits = digits;
  exact.status = 0;
  exact.traps  = 0;
  decNumberRemainder((real_t *)out, x, y, &exact);
  roundToContext(res, (const real_t *)out, ctx);
}

void Kavlo_Mod(const real_t *x, const real_t *y, real_t *res, realContext_t *ctx) {
  real12321_t out;
  doMod(x, y, res, ctx, 6147, &out);
}

void Kavlo_BigMod(const real_t *x, const real_t *y, real_t *res, realContext_t *ctx) {
  real12321_t out;
  doMod(x, y, res, ctx, 12321, &out);
}

// The remainder x mod c, c = 2 pi to 6147 digits, without the long division
// by all 6147 digits: with c = cHigh + cLow, cHigh the first K digits of c,
//   r = |x| - n c = (|x| - n cHigh) - n cLow,  0 <= n cLow < delta,
// where n is the truncated quotient and delta a power of ten above n 10^(1-K).
// |x| - n cHigh is computed exactly; when r rounds to the same result at both
// ends of the interval it lies in, that is the correctly rounded remainder.
// K leaves 45 digits beyond those of the result, so this answers false (and
// the caller divides by all of c) only when the remainder lies within about
// 1E-45 of a rounding boundary, or when x is too long or too large for the
// buffers.
static bool fastMod2Pi(const real_t *x, real_t *res, realContext_t *ctx) {
  const int32_t e = realGetExponentComp(x);  // >= 0: |x| >= 6
  int32_t k = e + ctx->digits + 45;
  if(k > 6147) {
    k = 6147;
  }
  const int32_t exactDigits = e + k + x->digits + 5;
  if(e + 25 > 6147 || exactDigits > 12321 || ctx->digits > 1071) {
    return false;
  }

  real6147_t  cHigh, quotient;
  real12321_t r;
  realContext_t c = *ctx;
  c.status = 0;
  c.round  = DEC_ROUND_DOWN;
  c.digits = k;
  realPlus((real_t *)&cHigh, const6147_2pi, &c);

  // n, exact or off by one
  c.digits = e + 25;
  realCopyAbs((real_t *)&r, x);
  realDivide((real_t *)&quotient, (real_t *)&r, (real_t *)&cHigh, &c);
  realToIntegralValue((real_t *)&quotient, (real_t *)&quotient, DEC_ROUND_DOWN, &c);

  // r := |x| - n cHigh exactly, brought into [0, cHigh)
  c.digits = exactDigits;
  c.status = 0;
  realChangeSign((real_t *)&quotient);
  realFMA((real_t *)&r, (real_t *)&quotient, (real_t *)&cHigh, (real_t *)&r, &c);
  if(realIsNegative((real_t *)&r) && !realIsZero((real_t *)&r)) {
    realAdd((real_t *)&r, (real_t *)&r, (real_t *)&cHigh, &c);
  }
  else if(realCompareGreaterEqual((real_t *)&r, (real_t *)&cHigh)) {
    realSubtract((real_t *)&r, (real_t *)&r, (real_t *)&cHigh, &c);
  }
  if((c.status & (DEC_Inexact | DEC_Rounded)) || realCompareGreaterEqual((real_t *)&r, (real_t *)&cHigh)) {
    return false;
  }

  // delta = 10^(e + 2 - k) > (n + 1) 10^(1 - k), and 0 for the exact c
  real_t     delta;
  real1071_t low;
  if(k < 6147) {
    char power[16];
    snprintf(power, sizeof(power), "1E%d", (int)(e + 2 - k));
    stringToReal(&delta, power, &c);
  }
  else {
    realZero(&delta);
  }
  if(realCompareLessThan((real_t *)&r, &delta)) {
    return false;  // the remainder may be just below 0
  }
  if(realIsNegative(x)) {
    realChangeSign((real_t *)&r);
    realChangeSign(&delta);
  }
  realContext_t rounding = *ctx;
  rounding.status = 0;
  realSubtract((real_t *)&low, (real_t *)&r, &delta, &rounding);
  roundToContext(res, (real_t *)&r, &rounding);
  if(!realCompareEqual(res, (real_t *)&low) || realIsNegative(res) != realIsNegative((real_t *)&low)) {
    return false;
  }
  ctx->status |= rounding.status;
  return true;
}

void mod2Pi(const real_t *x, real_t *res, realContext_t *ctx) {
  if(!realIsSpecial(x)) {
    // Below 6 in magnitude the remainder is x itself.
    real_t minusSix;
    int32ToReal(&minusSix, -6);
    if(realIsZero(x) || (realCompareLessThan(x, const_6) && realCompareGreaterThan(x, &minusSix))) {
      roundToContext(res, x, ctx);
      return;
    }
    real1071_t result;  // res may be x, which the fallback still needs
    if(fastMod2Pi(x, (real_t *)&result, ctx)) {
      realCopy(res, (real_t *)&result);
      return;
    }
  }
  Kavlo_BigMod(x, const6147_2pi, res, ctx);
}

// ===========================================================================
// Sine, cosine and tangent
// ===========================================================================

void doTaylorIterations(const real_t *x, real_t *sinSum, real_t *cosSum, int32_t epsilonDigits, const taylorTemporaries_t *tmp, realContext_t *ctx) {
  bool sinFinished = (sinSum == nullptr);
  bool cosFinished = (cosSum == nullptr);

  realMultiply(tmp->a2, x, x, ctx);
  realSetOne(tmp->term);
  if(sinSum != nullptr) {
    realSetOne(sinSum);  // the series of sin(x) / x
  }
  if(cosSum != nullptr) {
    realSetOne(cosSum);
  }

  // Round k adds the cosine term (-1)^k x^2k / (2k)! and the sine term
  // (-1)^k x^2k / (2k+1)!. term holds the latest sine term (1 at the start);
  // the next is -term x^2 / (2k (2k+1)), one division per round, and the
  // cosine term between them is that times 2k+1.
  for(int32_t round = 1; round < MAX_ROUNDS && !(sinFinished && cosFinished); round++) {
    const int32_t jCos = 2 * round;
    const int32_t jSin = jCos + 1;
    realMultiply(tmp->term, tmp->term, tmp->a2, ctx);
    realChangeSign(tmp->term);
    int32ToReal(tmp->j, jCos * jSin);
    realDivide(tmp->term, tmp->term, tmp->j, ctx);

    if(!cosFinished) {
      int32ToReal(tmp->j, jSin);
      realMultiply(tmp->cosTerm, tmp->term, tmp->j, ctx);
      if(epsilonDigits > 0) {
        realAdd(cosSum, cosSum, tmp->cosTerm, ctx);
        cosFinished = isBelowPowerOfTen(tmp->cosTerm, epsilonDigits);
      }
      else {
        realCopy(tmp->oldSum, cosSum);
        realAdd(cosSum, cosSum, tmp->cosTerm, ctx);
        cosFinished = realCompareEqual(cosSum, tmp->oldSum);
      }
    }
    if(!sinFinished) {
      if(epsilonDigits > 0) {
        realAdd(sinSum, sinSum, tmp->term, ctx);
        sinFinished = isBelowPowerOfTen(tmp->term, epsilonDigits);
      }
      else {
        realCopy(tmp->oldSum, sinSum);
        realAdd(sinSum, sinSum, tmp->term, ctx);
        sinFinished = realCompareEqual(sinSum, tmp->oldSum);
      }
    }

    if(explicitTaylorIterVisibilitySelection && checkHalfSec()) {
      // the larger of the two terms is the cosine term, (2k+1) times the sine term
      int32ToReal(tmp->j, jSin);
      realMultiply(tmp->cosTerm, tmp->term, tmp->j, ctx);
      showSeriesProgress(round, -realGetExponentComp(tmp->cosTerm), epsilonDigits > 0 ? epsilonDigits : ctx->digits);
    }
  }

  if(sinSum != nullptr) {
    if(realIsZero(sinSum)) {
      realSetPositiveSign(sinSum);
    }
    realMultiply(sinSum, sinSum, x, ctx);
  }
  if(cosSum != nullptr && realIsZero(cosSum)) {
    realSetPositiveSign(cosSum);
  }
  explicitTaylorIterVisibilitySelection = false;
}

// The end of both series kernels: the outputs rounded to ctx, the tangent
// formed in ctx.
static void finishSeries(const real_t *sinSum, const real_t *cosSum, bool swap, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *ctx) {
  if(sinOut != nullptr) {
    roundToContext(sinOut, sinSum, ctx);
  }
  if(cosOut != nullptr) {
    roundToContext(cosOut, cosSum, ctx);
  }
  if(tanOut != nullptr) {
    if(sinOut != nullptr && cosOut != nullptr) {
      realDivide(tanOut, swap ? cosSum : sinSum, swap ? sinSum : cosSum, ctx);
    }
    else {
      realSetNaN(tanOut);
    }
  }
}

void Pelmo_Kavlo_SinCosTanTaylor_temp75(const real_t *a, bool swap, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *callerCtx) {
  if(realIsSpecial(a)) {
    setNaNs(sinOut, cosOut, tanOut);
    return;
  }
  routeContext_t route(callerCtx, SHORT_ROUTE_DIGITS);
  realContext_t *ctx = route.ctx;
  real_t x, sinSum, cosSum, a2, term, cosTerm, oldSum, j;
  const taylorTemporaries_t tmp = {&a2, &term, &cosTerm, &oldSum, &j};

  copyIntoTemporary(&x, a, SHORT_ROUTE_DIGITS, ctx);
  const int32_t savedDigits = ctx->digits;
  if(fixedPointApplies(&x)) {
    real159_t wideSin, wideCos;
    fixedPointSineCosine(&x, sinOut != nullptr ? (real_t *)&wideSin : nullptr, cosOut != nullptr ? (real_t *)&wideCos : nullptr, ctx);
    explicitTaylorIterVisibilitySelection = false;
    finishSeries((real_t *)&wideSin, (real_t *)&wideCos, swap, sinOut, cosOut, tanOut, ctx);
    return;
  }
  int32_t epsilonDigits;
  if(savedDigits > 51) {
    ctx->digits   = 75;
    epsilonDigits = SHORT_EPSILON;
  }
  else {
    ctx->digits   = 51;
    epsilonDigits = 0;  // until the sums no longer change
  }
  doTaylorIterations(&x, sinOut != nullptr ? &sinSum : nullptr, cosOut != nullptr ? &cosSum : nullptr, epsilonDigits, &tmp, ctx);
  ctx->digits = savedDigits;
  finishSeries(&sinSum, &cosSum, swap, sinOut, cosOut, tanOut, ctx);
}

void Pelmo_Kavlo_SinCosTanTaylor_temp1071(const real_t *a, bool swap, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *callerCtx) {
  if(realIsSpecial(a)) {
    setNaNs(sinOut, cosOut, tanOut);
    return;
  }
  routeContext_t route(callerCtx, LONG_ROUTE_DIGITS);
  realContext_t *ctx = route.ctx;
  real1071_t x, sinSum, cosSum, a2, term, cosTerm, oldSum, j;
  const taylorTemporaries_t tmp = {(real_t *)&a2, (real_t *)&term, (real_t *)&cosTerm, (real_t *)&oldSum, (real_t *)&j};

  copyIntoTemporary((real_t *)&x, a, LONG_ROUTE_DIGITS, ctx);
  doTaylorIterations((real_t *)&x, sinOut != nullptr ? (real_t *)&sinSum : nullptr, cosOut != nullptr ? (real_t *)&cosSum : nullptr,
                     LONG_EPSILON, &tmp, ctx);
  finishSeries((real_t *)&sinSum, (real_t *)&cosSum, swap, sinOut, cosOut, tanOut, ctx);
}

void Pelmo_Kavlo_SinCosTanTaylor(const real_t *a, bool swap, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *ctx) {
  if(isLongRoute(ctx)) {
    Pelmo_Kavlo_SinCosTanTaylor_temp1071(a, swap, sinOut, cosOut, tanOut, ctx);
  }
  else {
    Pelmo_Kavlo_SinCosTanTaylor_temp75(a, swap, sinOut, cosOut, tanOut, ctx);
  }
}

bool reduceAngleToRange(real_t *angle, uint32_t *angularMode, angleMarks_t *marks, bool longRoute, realContext_t *ctx) {
  switch(*angularMode) {
    case amRadian:
      if(longRoute) {
        *marks = {const1071_piOn4, const1071_piOn2, const1071_pi};
      }
      else {
        *marks = {const75_piOn4, const75_piOn2, const75_pi};
      }
      mod2Pi(angle, angle, ctx);
      return true;
    case amGrad:
      *marks = {const_50, const_100, const_200};
      Kavlo_Mod(angle, const_400, angle, ctx);
      return true;
    case amDegree:
    case amDMS:
      *marks = {const_45, const_90, const_180};
      Kavlo_Mod(angle, const_360, angle, ctx);
      *angularMode = amDegree;
      return true;
    case amMultPi:
      *marks = {const_1on4, const_1on2, const_1};
      Kavlo_Mod(angle, const_2, angle, ctx);
      return true;
    default:
      return false;
  }
}

void doKavlo_SinCosTanTaylor(real_t *angle, uint32_t angularMode, real_t *sinOut, real_t *cosOut, real_t *tanOut, int32_t callerDigits, bool longRoute, realContext_t *ctx) {
  bool sinNeg = false, cosNeg = false, swap = false;

  if(realIsNegative(angle)) {
    sinNeg = true;
    realSetPositiveSign(angle);
  }
  if(angularMode == amNone) {
    angularMode = currentAngularMode;
  }

  angleMarks_t marks;
  if(!reduceAngleToRange(angle, &angularMode, &marks, longRoute, ctx) || realIsNaN(angle)) {
    // no angular mode, an infinite angle, or a quotient too long to be exact
    setNaNs(sinOut, cosOut, tanOut);
    return;
  }

  // Octant folding, exact in degrees, grads and multiples of pi.
  if(realCompareGreaterEqual(angle, marks.mark180)) {
    realSubtract(angle, angle, marks.mark180, ctx);
    sinNeg = !sinNeg;
    cosNeg = !cosNeg;
  }
  if(realCompareGreaterEqual(angle, marks.mark90)) {
    realSubtract(angle, angle, marks.mark90, ctx);
    swap   = true;
    cosNeg = !cosNeg;
  }
  if(realCompareEqual(angle, marks.mark45)) {
    if(sinOut != nullptr) {
      realCopy(sinOut, const39_root2on2);
    }
    if(cosOut != nullptr) {
      realCopy(cosOut, const39_root2on2);
    }
    if(tanOut != nullptr) {
      realSetOne(tanOut);
    }
  }
  else {
    if(realCompareGreaterThan(angle, marks.mark45)) {
      realSubtract(angle, marks.mark90, angle, ctx);
      swap = !swap;
    }
    // 30 degrees, the one folded angle of a decimal unit whose sine is
    // rational besides 0 and 45's tangent: its sine is exactly 1/2, so that
    // sin 30 and cos 60 round to 0.5 in every rounding mode
    real_t thirty;
    int32ToReal(&thirty, 30);
    const bool sineIsHalf = angularMode == amDegree && realCompareEqual(angle, &thirty);
    convertAngleFromTo(angle, angularMode, amRadian, ctx);
    real_t *kernelSin = swap ? cosOut : sinOut;
    real_t *kernelCos = swap ? sinOut : cosOut;
    if(longRoute) {
      Pelmo_Kavlo_SinCosTanTaylor_temp1071(angle, swap, kernelSin, kernelCos, tanOut, ctx);
    }
    else {
      Pelmo_Kavlo_SinCosTanTaylor_temp75(angle, swap, kernelSin, kernelCos, tanOut, ctx);
    }
    if(sineIsHalf && kernelSin != nullptr) {
      realCopy(kernelSin, const_1on2);
    }
  }

  // Signs, and the roundings to the caller's precision.
  const int32_t kernelDigits = ctx->digits;
  ctx->digits = callerDigits;
  if(sinNeg) {
    if(sinOut != nullptr) {
      realSetNegativeSign(sinOut);
    }
    if(tanOut != nullptr) {
      realSetNegativeSign(tanOut);
    }
  }
  if(sinOut != nullptr) {
    if(realIsZero(sinOut)) {
      realSetPositiveSign(sinOut);
      if(tanOut != nullptr) {
        realSetPositiveSign(tanOut);
      }
    }
    roundToContext(sinOut, sinOut, ctx);
  }
  bool cosIsZero = false;
  if(cosNeg) {
    if(cosOut != nullptr) {
      realSetNegativeSign(cosOut);
    }
    if(tanOut != nullptr) {
      realChangeSign(tanOut);
    }
  }
  if(cosOut != nullptr) {
    if(realIsZero(cosOut)) {
      realSetPositiveSign(cosOut);
      cosIsZero = true;
    }
    roundToContext(cosOut, cosOut, ctx);
  }
  if(tanOut != nullptr && cosIsZero) {
    realSetPositiveSign(tanOut);
    roundToContext(tanOut, tanOut, ctx);
  }
  ctx->digits = kernelDigits;
}

void Pelmo_Kavlo_Cvt2RadSinCosTan_75temp(const real_t *angle, uint32_t angularMode, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *callerCtx) {
  if(realIsNaN(angle)) {
    setNaNs(sinOut, cosOut, tanOut);
    return;
  }
  routeContext_t route(callerCtx, SHORT_ROUTE_DIGITS);
  realContext_t *ctx = route.ctx;
  real_t a;

  copyIntoTemporary(&a, angle, SHORT_ROUTE_DIGITS, ctx);
  const int32_t d = ctx->digits;
  ctx->digits = d > 51 ? 75 : 51;
  doKavlo_SinCosTanTaylor(&a, angularMode, sinOut, cosOut, tanOut, d, false, ctx);
  ctx->digits = d;
}

void Pelmo_Kavlo_Cvt2RadSinCosTan_1071temp(const real_t *angle, uint32_t angularMode, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *callerCtx) {
  if(realIsNaN(angle)) {
    setNaNs(sinOut, cosOut, tanOut);
    return;
  }
  routeContext_t route(callerCtx, LONG_ROUTE_DIGITS);
  realContext_t *ctx = route.ctx;
  real1071_t a;

  copyIntoTemporary((real_t *)&a, angle, LONG_ROUTE_DIGITS, ctx);
  doKavlo_SinCosTanTaylor((real_t *)&a, angularMode, sinOut, cosOut, tanOut, ctx->digits, true, ctx);
}

void Pelmo_Kavlo_Cvt2RadSinCosTan(const real_t *angle, uint32_t angularMode, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *ctx) {
  if(isLongRoute(ctx)) {
    Pelmo_Kavlo_Cvt2RadSinCosTan_1071temp(angle, angularMode, sinOut, cosOut, tanOut, ctx);
  }
  else {
    Pelmo_Kavlo_Cvt2RadSinCosTan_75temp(angle, angularMode, sinOut, cosOut, tanOut, ctx);
  }
}

// ===========================================================================
// Sine, cosine and tangent rounded to 34 digits
// ===========================================================================

// The short path of the items: a radian angle of at most 34 digits, reduced
// in binary by a table of 10^E * 2/pi mod 4 (the multiple of 4 drops out of
// the product with the integer coefficient), the series in three fraction
// words, and each result accepted only when both ends of its error interval
// round to the same 34-digit number; otherwise the caller takes the general
// route, which gives the same result more slowly.
namespace {
  constexpr int     FAST_WORDS        = 3;      // fraction words of the series
  constexpr int     FAST_TERMS        = 9;      // u^10/20! < 2^-192 for u <= 2^-14
  constexpr int32_t FAST_MIN_EXPONENT = -34;    // table rows 10^E 2/pi, E = -34 .. 900
  constexpr int32_t FAST_MAX_EXPONENT = 900;
  constexpr int     TWO_ON_PI_WORDS   = 57;     // 3648 bits of 2/pi (1071 digits hold 3557)
  constexpr int     FAST_DIGITS       = 34;

  fixed_t reductionTable[FAST_MAX_EXPONENT - FAST_MIN_EXPONENT + 1];   // integer word mod 4
  fixed_t fastHalfPi;
  bool    reductionTableReady = false;

  // 2/pi in binary from its 1071-digit decimal value: the fraction's
  // digits in 18-digit limbs, multiplied by 2^64 once per binary word.
  void initReductionTable(void) {
    real1071_t twoOnPi;
    realContext_t c = ctxtReal75;
    c.digits = 1071;
    c.round  = DEC_ROUND_HALF_EVEN;
    c.status = 0;
    realDivide((real_t *)&twoOnPi, const_2, const1071_pi, &c);
    const real_t *t = (const real_t *)&twoOnPi;

    // digit k (1-based) after the point of 0.636...: t = C 10^exponent
    constexpr int LIMBS = 60;                   // 1080 digits
    constexpr uint64_t TEN18 = 1000000000000000000ull;
    uint64_t limb[LIMBS] = {};
    const int32_t places = -t->exponent;        // digits after the point
    for(int32_t i = 0; i < t->digits; i++) {    // i: digit i of C from the right
      const int32_t place = places - i;         // its place after the point
      if(place < 1 || place > 18 * LIMBS) {
        continue;
      }
      uint32_t unit = t->lsu[i / 3];
      for(int32_t k = 0; k < i % 3; k++) {
        unit /= 10;
      }
      uint64_t digit = unit % 10;
      for(int32_t k = (place - 1) % 18; k < 17; k++) {
        digit *= 10;
      }
      limb[(place - 1) / 18] += digit;
    }
    uint64_t bits[TWO_ON_PI_WORDS + 1];         // bits[0] integer, then the fraction
    bits[0] = 0;
    for(int w = 1; w <= TWO_ON_PI_WORDS; w++) {
      uint64_t carry = 0;
      for(int k = LIMBS - 1; k >= 0; k--) {
        const uint128_t v = ((uint128_t)limb[k] << 64) + carry;
        limb[k] = (uint64_t)(v % TEN18);
        carry   = (uint64_t)(v / TEN18);
      }
      bits[w] = carry;
    }

    // E >= 0: multiply by ten, exactly, and keep the integer part mod 4.
    uint64_t g[TWO_ON_PI_WORDS + 1];
    memcpy(g, bits, sizeof(g));
    for(int32_t e = 0; e <= FAST_MAX_EXPONENT; e++) {
      fixed_t *row = &reductionTable[e - FAST_MIN_EXPONENT];
      for(int i = 0; i <= FRACTION_WORDS; i++) {
        row->w[i] = g[i];
      }
      uint64_t carry = 0;
      for(int i = TWO_ON_PI_WORDS; i >= 0; i--) {
        const uint128_t v = (uint128_t)g[i] * 10u + carry;
        g[i] = (uint64_t)v;
        carry = (uint64_t)(v >> 64);
      }
      g[0] &= 3u;
    }
    // E < 0: divide by ten.
    memcpy(g, bits, sizeof(g));
    for(int32_t e = -1; e >= FAST_MIN_EXPONENT; e--) {
      uint64_t remainder = 0;
      for(int i = 0; i <= TWO_ON_PI_WORDS; i++) {
        const uint128_t v = ((uint128_t)remainder << 64) | g[i];
        g[i] = (uint64_t)(v / 10u);
        remainder = (uint64_t)(v % 10u);
      }
      fixed_t *row = &reductionTable[e - FAST_MIN_EXPONENT];
      for(int i = 0; i <= FRACTION_WORDS; i++) {
        row->w[i] = g[i];
      }
    }
    decimalToFixed(const1071_piOn2, 0, &fastHalfPi, FRACTION_WORDS);
    reductionTableReady = true;
  }

  // The bound on the error of a sine or cosine of the short path, in units
  // of 2^-192: the errors of the reduction and the series stay below a few
  // dozen units.
  constexpr uint64_t FAST_ERROR_UNITS = 4096;

  // res := the 34-digit rounding in ctx of a value known to lie in [lo, hi]
  // (non-negative fixed point, made negative when negative is set), when
  // both ends round alike; false otherwise.
  // The ends are rounded in machine integers (roundBounds).
  bool roundInterval(const fixed_t *lo, const fixed_t *hi, bool negative, real_t *res, realContext_t *ctx) {
    if(fxIsNegative(lo) || fxIsZero(lo, FAST_WORDS)) {
      return false;
    }
    fixedBounds_t b;
    b.lo       = *lo;
    b.hi       = *hi;
    b.exponent = 0;
    b.negative = negative;
    return roundBounds(&b, res, ctx);
  }

  // A sine or cosine v (below 1 in magnitude) with its error interval.
  bool roundSineCosine(const fixed_t *v, bool negative, real_t *res, realContext_t *ctx) {
    fixed_t lo, hi;
    fxAddUnits(&lo, v, FAST_ERROR_UNITS, true, FAST_WORDS);
    fxAddUnits(&hi, v, FAST_ERROR_UNITS, false, FAST_WORDS);
    if(hi.w[0] != 0) {
      setJustBelowOne(&hi, FAST_WORDS);
    }
    return roundInterval(&lo, &hi, negative, res, ctx);
  }

  // q := num / den for 2^-41 <= num, den <= 1, by a double's guess of the
  // reciprocal and two Newton steps.
  void fastQuotient(const fixed_t *num, const fixed_t *den, fixed_t *q) {
    fixed_t reciprocal;
    fxReciprocal(den, &reciprocal, FAST_WORDS);
    fxMultiplyUnsigned(q, num, &reciprocal, FAST_WORDS);
  }

  // The tangent num / den: a relative error below 2^-137 for num and den
  // of at least 2^-41, taken as 2^-128 of the quotient plus one unit.
  bool roundQuotient(const fixed_t *num, const fixed_t *den, bool negative, real_t *res, realContext_t *ctx) {
    fixed_t q, lo, hi, margin;
    fastQuotient(num, den, &q);
    fxZero(&margin);
    for(int i = 2; i <= FAST_WORDS; i++) {
      margin.w[i] = q.w[i - 2];
    }
    fxAddUnits(&margin, &margin, 1, false, FAST_WORDS);
    fxSubtract(&lo, &q, &margin, FAST_WORDS);
    fxAdd(&hi, &q, &margin, FAST_WORDS);
    return roundInterval(&lo, &hi, negative, res, ctx);
  }

  // Products x * g for the decimal x of a tiny angle and a fixed-point
  // factor g near 1 known to 2^-180: the two ends of the interval, each
  // through a 50-digit decimal widened by 2^-160 (more than the cut digits)
  // and a product rounded outwards.
  // g is sin x / x, below 1, or tan x / x, above 1: an end beyond 1 is put
  // back just inside, where every value rounds alike (a product x (1 +- 2^-192)
  // lies far closer to x than any rounding boundary but x itself). A factor
  // far from 1 (the size of an angle's unit folded in) is taken as it is.
  enum factorSide_t { factorBelowOne, factorAboveOne, factorAnywhere };

  bool roundTinyProduct(const real_t *x, const fixed_t *g, factorSide_t side, bool negative, real_t *res, realContext_t *ctx) {
    fixed_t lo = *g, hi = *g, margin;
    fxZero(&margin);
    margin.w[3] = (uint64_t)1 << 32;            // 2^-160
    fxSubtract(&lo, &lo, &margin, FAST_WORDS);
    fxAdd(&hi, &hi, &margin, FAST_WORDS);
    if(side == factorBelowOne && hi.w[0] != 0) {
      setJustBelowOne(&hi, FAST_WORDS);
    }
    if(side == factorAboveOne && lo.w[0] == 0) {
      fxSetInteger(&lo, 1);
      fxAddUnits(&lo, &lo, 1, false, FAST_WORDS);
    }
    realContext_t exact = *ctx;
    exact.digits = 60;
    exact.emax   = DEC_MAX_EMAX;
    exact.emin   = DEC_MIN_EMIN;
    exact.clamp  = 0;
    exact.traps  = 0;
    // end := x * factor rounded outwards (round: toward or away from zero), then to ctx
    auto roundEnd = [&](const fixed_t *factor, enum rounding round, real_t *end) {
      real159_t wide, product;
      fixedToDecimal(factor, FAST_WORDS, 0, false, 50, (real_t *)&wide);
      exact.round = round;
      decNumberMultiply((real_t *)&product, x, (real_t *)&wide, &exact);
      if(negative) {
        realSetNegativeSign((real_t *)&product);
      }
      decNumberPlus(end, (real_t *)&product, ctx);
    };
    real_t low, high;
    roundEnd(&lo, DEC_ROUND_DOWN, &low);
    roundEnd(&hi, DEC_ROUND_UP, &high);
    if(!realCompareEqual(&low, &high)) {
      return false;
    }
    realCopy(res, &low);
    return true;
  }

  // s := sin r / r (tiny) or sin r, c := cos r for 0 < r < 1 in three words,
  // as the fixed-point kernel of the general route does in more.
  // Answers whether s is the quotient sin r / r (r below 1/128).
  bool fastSineCosine(const fixed_t *x, fixed_t *s, fixed_t *c) {
    const int n = FAST_WORDS;
    fixed_t t, r, u, product;
    const int j = (int)(x->w[1] >> (64 - TRIG_TABLE_SHIFT)) + (int)((x->w[1] >> (63 - TRIG_TABLE_SHIFT)) & 1u);
    fxSetScaled(&t, j, TRIG_TABLE_SHIFT);
    bool restNegative = false;
    if(x->w[1] >= t.w[1] && t.w[0] == 0) {
      fxSubtract(&r, x, &t, n);
    }
    else {
      fxSubtract(&r, &t, x, n);
      restNegative = true;
    }
    fxMultiplyUnsigned(&u, &r, &r, n);
    // u < 2^-lead; a small u needs fewer terms: the first left out,
    // u^(terms+1) / (2 terms + 2)!, stays below 2^-64n.
    int lead = 0;
    while(lead < 64 * n && u.w[lead / 64 + 1] == 0) {
      lead += 64;
    }
    if(lead < 64 * n) {
      lead += __builtin_clzll(u.w[lead / 64 + 1]);
    }
    int terms = lead == 0 ? FAST_TERMS : (64 * n + lead - 1) / lead - 1;
    if(terms > FAST_TERMS) {
      terms = FAST_TERMS;
    }
    *s = trigInverseFactorial[2 * terms + 1];
    *c = trigInverseFactorial[2 * terms];
    for(int k = terms - 1; k >= 0; k--) {
      fxMultiplyUnsigned(s, s, &u, n);
      fxSubtract(s, &trigInverseFactorial[2 * k + 1], s, n);
      fxMultiplyUnsigned(c, c, &u, n);
      fxSubtract(c, &trigInverseFactorial[2 * k], c, n);
    }
    if(j == 0) {
      return true;
    }
    fixed_t sr, sine, cosine;
    fxMultiplyUnsigned(&sr, s, &r, n);
    fxMultiplyUnsigned(&sine, &trigSine[j], c, n);
    fxMultiplyUnsigned(&product, &trigCosine[j], &sr, n);
    if(restNegative) {
      fxSubtract(&sine, &sine, &product, n);
    }
    else {
      fxAdd(&sine, &sine, &product, n);
    }
    fxMultiplyUnsigned(&cosine, &trigCosine[j], c, n);
    fxMultiplyUnsigned(&product, &trigSine[j], &sr, n);
    if(restNegative) {
      fxAdd(&cosine, &cosine, &product, n);
    }
    else {
      fxSubtract(&cosine, &cosine, &product, n);
    }
    *s = sine;
    *c = cosine;
    return false;
  }

  // r := the distance of |angle| (at most 34 digits, exponent from
  // FAST_MIN_EXPONENT to FAST_MAX_EXPONENT) from the nearest multiple
  // quadrant pi/2 (mod 4) of pi/2, restNegative when |angle| lies below
  // it; false when r is below 2^-40 (too near a multiple of pi/2).
  bool reduceByRow(const real_t *angle, const fixed_t *row, fixed_t *r, uint32_t *quadrant, bool *restNegative) {
    // |x| / quarter turn mod 4 = M (10^E / quarter turn mod 4) mod 4
    const uint128_t m = coefficientOf(angle);
    const uint64_t m0 = (uint64_t)m, m1 = (uint64_t)(m >> 64);
    uint64_t p[FRACTION_WORDS + 3] = {};        // little-endian product
    for(int i = 0; i <= FRACTION_WORDS; i++) {
      const uint64_t f = row->w[FRACTION_WORDS - i];
      uint128_t t = (uint128_t)m0 * f + p[i];
      p[i] = (uint64_t)t;
      t = (uint128_t)m1 * f + p[i + 1] + (uint64_t)(t >> 64);
      p[i + 1] = (uint64_t)t;
      p[i + 2] += (uint64_t)(t >> 64);
    }
    *quadrant = (uint32_t)(p[FRACTION_WORDS] & 3u);
    fixed_t f;
    fxZero(&f);
    for(int i = 1; i <= FRACTION_WORDS; i++) {
      f.w[i] = p[FRACTION_WORDS - i];
    }
    *restNegative = false;
    if(f.w[1] >> 63) {                          // nearer the next quarter turn
      fixed_t one;
      fxSetInteger(&one, 1);
      fxSubtract(&f, &one, &f, FRACTION_WORDS);
      *restNegative = true;
      *quadrant = (*quadrant + 1) & 3u;
    }
    if(f.w[1] < ((uint64_t)1 << 24)) {
      return false;
    }
    fxMultiplyUnsigned(r, &f, &fastHalfPi, FRACTION_WORDS);
    return true;
  }

  bool reduceByQuarterTurns(const real_t *angle, fixed_t *r, uint32_t *quadrant, bool *restNegative) {
    if(!reductionTableReady) {
      initReductionTable();
    }
    return reduceByRow(angle, &reductionTable[angle->exponent - FAST_MIN_EXPONENT], r, quadrant, restNegative);
  }

  // Degrees, grads and multiples of pi: a quarter turn is 90, 100 or 1/2,
  // so 10^E / quarter turn mod 4 is a rational with a small denominator,
  // the same row for every E from 4 on (10^E mod 360 = 280, 10^E mod 400
  // = 0 and 2 10^E mod 4 = 0 there): rows from UNIT_MIN_EXPONENT to
  // UNIT_MAX_EXPONENT serve every exponent. Each unit also has its size in
  // radians, for the angles below a tenth of a unit.
  constexpr int32_t UNIT_MIN_EXPONENT = -36;
  constexpr int32_t UNIT_MAX_EXPONENT = 4;
  constexpr int     UNIT_COUNT        = 3;      // degrees, grads, multiples of pi

  struct angleUnit_t {
    uint32_t numerator;                         // a quarter turn is numerator / denominator units
    uint32_t denominator;
  };
  constexpr angleUnit_t angleUnits[UNIT_COUNT] = {{90, 1}, {100, 1}, {1, 2}};

  fixed_t unitReductionTable[UNIT_COUNT][UNIT_MAX_EXPONENT - UNIT_MIN_EXPONENT + 1];
  fixed_t unitInRadians[UNIT_COUNT];
  bool    unitTablesReady = false;

  void initUnitTables(void) {
    if(!reductionTableReady) {
      initReductionTable();                     // fastHalfPi
    }
    for(int u = 0; u < UNIT_COUNT; u++) {
      const uint64_t num = angleUnits[u].numerator;
      // E >= 0: (10^E den mod 4 num) / num, exactly by long division.
      uint64_t power = angleUnits[u].denominator % (4 * num);
      for(int32_t e = 0; e <= UNIT_MAX_EXPONENT; e++) {
        fixed_t *row = &unitReductionTable[u][e - UNIT_MIN_EXPONENT];
        row->w[0] = power / num;
        uint64_t remainder = power % num;
        for(int i = 1; i <= FRACTION_WORDS; i++) {
          const uint128_t v = (uint128_t)remainder << 64;
          row->w[i] = (uint64_t)(v / num);
          remainder = (uint64_t)(v % num);
        }
        power = power * 10 % (4 * num);
      }
      // E < 0: den / (num 10^-E), from a long quotient divided by ten.
      uint64_t g[TWO_ON_PI_WORDS + 1];
      g[0] = angleUnits[u].denominator / num;
      uint64_t remainder = angleUnits[u].denominator % num;
      for(int i = 1; i <= TWO_ON_PI_WORDS; i++) {
        const uint128_t v = (uint128_t)remainder << 64;
        g[i] = (uint64_t)(v / num);
        remainder = (uint64_t)(v % num);
      }
      for(int32_t e = -1; e >= UNIT_MIN_EXPONENT; e--) {
        uint64_t rest = 0;
        for(int i = 0; i <= TWO_ON_PI_WORDS; i++) {
          const uint128_t v = ((uint128_t)rest << 64) | g[i];
          g[i] = (uint64_t)(v / 10u);
          rest = (uint64_t)(v % 10u);
        }
        fixed_t *row = &unitReductionTable[u][e - UNIT_MIN_EXPONENT];
        for(int i = 0; i <= FRACTION_WORDS; i++) {
          row->w[i] = g[i];
        }
      }
      // one unit in radians: pi/2 * den / num
      fixed_t quarter;
      fxZero(&quarter);
      quarter.w[0] = angleUnits[u].denominator / num;
      remainder = angleUnits[u].denominator % num;
      for(int i = 1; i <= FRACTION_WORDS; i++) {
        const uint128_t v = (uint128_t)remainder << 64;
        quarter.w[i] = (uint64_t)(v / num);
        remainder = (uint64_t)(v % num);
      }
      fxMultiplyUnsigned(&unitInRadians[u], &quarter, &fastHalfPi, FRACTION_WORDS);
    }
    unitTablesReady = true;
  }

  // Exact angles of a unit: the multiples of a step (45 or 30 degrees, 50
  // grads, pi/4) where a sine, cosine or tangent is 0, 1/2 or 1 in
  // magnitude. exactValue_t: the value in halves (-2 .. 2), POLE where the
  // tangent has none, IRRATIONAL where the value is no decimal.
  constexpr int8_t POLE       = 100;
  constexpr int8_t IRRATIONAL = 101;

  struct angleStep_t {
    uint32_t      numerator;                    // the step is numerator / denominator units
    uint32_t      denominator;
    int           perTurn;                      // 8 or 12
    const int8_t *sine;                         // per step of a turn, in halves
    const int8_t *cosine;
    const int8_t *tangent;
  };

  constexpr int8_t R = IRRATIONAL, P = POLE;
  constexpr int8_t eighthSine[8]     = {0, R, 2, R, 0, R, -2, R};
  constexpr int8_t eighthCosine[8]   = {2, R, 0, R, -2, R, 0, R};
  constexpr int8_t eighthTangent[8]  = {0, 2, P, -2, 0, 2, P, -2};
  constexpr int8_t twelfthSine[12]   = {0, 1, R, 2, R, 1, 0, -1, R, -2, R, -1};
  constexpr int8_t twelfthCosine[12] = {2, R, 1, 0, -1, R, -2, R, -1, 0, 1, R};
  constexpr int8_t twelfthTangent[12] = {0, R, R, P, R, R, 0, R, R, P, R, R};

  constexpr angleStep_t angleSteps[UNIT_COUNT][2] = {
    {{45, 1, 8, eighthSine, eighthCosine, eighthTangent}, {30, 1, 12, twelfthSine, twelfthCosine, twelfthTangent}},
    {{50, 1, 8, eighthSine, eighthCosine, eighthTangent}, {0, 1, 0, nullptr, nullptr, nullptr}},
    {{1, 4, 8, eighthSine, eighthCosine, eighthTangent}, {0, 1, 0, nullptr, nullptr, nullptr}},
  };

  // b^e mod m for m below 2^32
  uint64_t powerModulo(uint64_t b, int32_t e, uint64_t m) {
    uint64_t r = 1 % m;
    b %= m;
    while(e > 0) {
      if(e & 1) {
        r = r * b % m;
      }
      b = b * b % m;
      e >>= 1;
    }
    return r;
  }

  // The number of steps of |angle| modulo a turn when |angle| is a whole
  // multiple of the step, else -1. angle = M 10^E with its trailing zeros
  // taken off first.
  int stepsOf(uint128_t m, int32_t e, const angleStep_t *step) {
    const uint64_t turn = (uint64_t)step->numerator * (uint64_t)step->perTurn;   // the turn in 1/denominator units
    if(e >= 0) {
      // A = M 10^E den; a multiple of the step when num divides A, its
      // steps mod the turn (A mod (num perTurn)) / num
      const uint64_t a = (uint64_t)(m % turn) * powerModulo(10, e, turn) % turn * step->denominator % turn;
      return a % step->numerator == 0 ? (int)(a / step->numerator) : -1;
    }
    if(-e > 34) {
      return -1;
    }
    const uint128_t divisor = (uint128_t)step->numerator * uint128PowerOfTen(-e);   // M den / (num 10^-E) whole?
    const uint128_t scaled = m * step->denominator;
    if(scaled % divisor != 0) {
      return -1;
    }
    return (int)((scaled / divisor) % (uint128_t)step->perTurn);
  }

  // Writes the outputs of an exact angle of the unit whose values are all
  // decimals; false when the angle is none, or when a requested value is
  // irrational (the short path then computes them all) or a tangent's
  // pole (the general route answers that).
  bool exactAngle(const real_t *angle, int unit, real_t *sinOut, real_t *cosOut, real_t *tanOut) {
    uint128_t m = coefficientOf(angle);
    int32_t e = angle->exponent;
    while(e < 0 && (angle->lsu[0] % 10u) == 0 && m % 10u == 0) {
      m /= 10u;
      e++;
    }
    for(const angleStep_t &step : angleSteps[unit]) {
      if(step.perTurn == 0) {
        continue;
      }
      const int k = stepsOf(m, e, &step);
      if(k < 0) {
        continue;
      }
      const int8_t values[3] = {step.sine[k], step.cosine[k], step.tangent[k]};
      real_t *outputs[3] = {sinOut, cosOut, tanOut};
      for(int i = 0; i < 3; i++) {
        if(outputs[i] != nullptr && (values[i] == IRRATIONAL || values[i] == POLE)) {
          return false;
        }
      }
      const bool negative = realIsNegative(angle);
      for(int i = 0; i < 3; i++) {
        if(outputs[i] == nullptr) {
          continue;
        }
        const int8_t halves = values[i];
        realCopy(outputs[i], halves == 0 ? const_0 : (halves == 1 || halves == -1 ? const_1on2 : const_1));
        // the cosine is even, the sine and the tangent odd; a zero stays +0
        if(halves != 0 && ((halves < 0) != (negative && i != 1))) {
          realSetNegativeSign(outputs[i]);
        }
      }
      return true;
    }
    return false;
  }

  // The unit table of an angular mode other than radians, or -1.
  int angleUnitOf(uint32_t angularMode) {
    switch(angularMode) {
      case amDegree:
      case amDMS:    return 0;                  // D.MS angles are held in degrees
      case amGrad:   return 1;
      case amMultPi: return 2;
      default:       return -1;
    }
  }
}

bool Kavlo_SinCosTan34(const real_t *angle, uint32_t angularMode, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *ctx) {
  if(angularMode == amNone) {
    angularMode = currentAngularMode;
  }
  const int unit = angleUnitOf(angularMode);   // -1: radians
  if((unit < 0 && angularMode != amRadian) || ctx->digits > FAST_DIGITS || realIsSpecial(angle) || realIsZero(angle)
     || angle->digits > FAST_DIGITS || explicitTaylorIterVisibilitySelection) {
    return false;
  }
  if(unit < 0 && cosOut == nullptr && (sinOut != nullptr || tanOut != nullptr)) {
    // below 1E-18 radians: sin x just under x, tan x just over it
    real_t tinySine, tinyTangent;
    if((sinOut == nullptr || Kavlo_TinyOdd34(angle, false, &tinySine, ctx)) && (tanOut == nullptr || Kavlo_TinyOdd34(angle, true, &tinyTangent, ctx))) {
      if(sinOut != nullptr) {
        realCopy(sinOut, &tinySine);
      }
      if(tanOut != nullptr) {
        realCopy(tanOut, &tinyTangent);
      }
      return true;
    }
  }
  const int32_t adjusted = angle->exponent + angle->digits - 1;
  if((unit < 0 && angle->exponent > FAST_MAX_EXPONENT) || adjusted < -300) {
    return false;
  }
  if(!trigTablesReady) {
    initTrigTables();
  }
  if(unit >= 0 && !unitTablesReady) {
    initUnitTables();
  }
  if(unit >= 0 && exactAngle(angle, unit, sinOut, cosOut, tanOut)) {
    return true;                                // sin 30 degrees = 1/2 in every rounding mode
  }
  const bool negative = realIsNegative(angle);
  real_t s34, c34, t34;
  fixed_t r, s, c;

  // Below 1 radian, or a tenth of a degree, grad or pi: the angle itself (in
  // radians), the sine of a tiny one as x * (sin r / x), the unit's size in
  // radians folded into the factor.
  if(unit < 0 ? adjusted < 0 : adjusted < -1) {
    decimalToFixed(angle, 0, &r, FAST_WORDS);
    if(unit >= 0) {
      fxMultiplyUnsigned(&r, &r, &unitInRadians[unit], FAST_WORDS);
    }
    const bool quotient = fastSineCosine(&r, &s, &c);
    if(quotient) {
      const factorSide_t side = unit < 0 ? factorBelowOne : factorAnywhere;
      if(sinOut != nullptr) {
        fixed_t g = s;
        if(unit >= 0) {
          fxMultiplyUnsigned(&g, &s, &unitInRadians[unit], FAST_WORDS);
        }
        if(!roundTinyProduct(angle, &g, side, negative, &s34, ctx)) {
          return false;
        }
      }
      if(cosOut != nullptr && !roundSineCosine(&c, false, &c34, ctx)) {
        return false;
      }
      if(tanOut != nullptr) {
        fixed_t g;
        fastQuotient(&s, &c, &g);
        if(unit >= 0) {
          fxMultiplyUnsigned(&g, &g, &unitInRadians[unit], FAST_WORDS);
        }
        if(!roundTinyProduct(angle, &g, unit < 0 ? factorAboveOne : factorAnywhere, negative, &t34, ctx)) {
          return false;
        }
      }
    }
    else {
      if(sinOut != nullptr && !roundSineCosine(&s, negative, &s34, ctx)) {
        return false;
      }
      if(cosOut != nullptr && !roundSineCosine(&c, false, &c34, ctx)) {
        return false;
      }
      if(tanOut != nullptr && !roundQuotient(&s, &c, negative, &t34, ctx)) {
        return false;
      }
    }
  }
  else {
    uint32_t quadrant;
    bool restNegative;
    if(unit < 0) {
      if(angle->exponent < FAST_MIN_EXPONENT || !reduceByQuarterTurns(angle, &r, &quadrant, &restNegative)) {
        return false;                           // too near a multiple of pi/2
      }
    }
    else {
      const int32_t e = angle->exponent > UNIT_MAX_EXPONENT ? UNIT_MAX_EXPONENT : angle->exponent;
      if(e < UNIT_MIN_EXPONENT || !reduceByRow(angle, &unitReductionTable[unit][e - UNIT_MIN_EXPONENT], &r, &quadrant, &restNegative)) {
        return false;                           // at or too near a quarter turn: the exact route
      }
    }
    if(fastSineCosine(&r, &s, &c)) {
      fxMultiplyUnsigned(&s, &s, &r, FAST_WORDS);
    }
    // the angle is quadrant pi/2 +- r
    const bool odd = quadrant & 1u;
    const fixed_t *sinPart = odd ? &c : &s;
    const fixed_t *cosPart = odd ? &s : &c;
    const bool sinNegative = negative != ((quadrant >= 2) != (!odd && restNegative));
    const bool cosNegative = (quadrant == 1 || quadrant == 2) != (odd && restNegative);
    if(sinOut != nullptr && !roundSineCosine(sinPart, sinNegative, &s34, ctx)) {
      return false;
    }
    if(cosOut != nullptr && !roundSineCosine(cosPart, cosNegative, &c34, ctx)) {
      return false;
    }
    if(tanOut != nullptr && !roundQuotient(sinPart, cosPart, sinNegative != cosNegative, &t34, ctx)) {
      return false;
    }
  }
  if(sinOut != nullptr) {
    realCopy(sinOut, &s34);
  }
  if(cosOut != nullptr) {
    realCopy(cosOut, &c34);
  }
  if(tanOut != nullptr) {
    realCopy(tanOut, &t34);
  }
  return true;
}

bool Kavlo_SineCosineBounds34(const real_t *angle, fixedBounds_t *sine, fixedBounds_t *cosine) {
  static_assert(FAST_WORDS == BOUND_WORDS, "the short paths share their words");
  if(realIsSpecial(angle) || realIsZero(angle) || angle->digits > FAST_DIGITS || explicitTaylorIterVisibilitySelection) {
    return false;
  }
  const int32_t adjusted = angle->exponent + angle->digits - 1;
  if(angle->exponent > FAST_MAX_EXPONENT || adjusted < -300 || (adjusted >= 0 && angle->exponent < FAST_MIN_EXPONENT)) {
    return false;
  }
  if(!trigTablesReady) {
    initTrigTables();
  }
  const bool negative = realIsNegative(angle);
  fixed_t r, s, c;
  if(adjusted < 0) {
    decimalToFixed(angle, 0, &r, FAST_WORDS);
    if(fastSineCosine(&r, &s, &c)) {
      // sin x = x (sin x / x): the decimal x scaled to [1, 10), within a
      // unit, times a quotient within FAST_ERROR_UNITS, below 1
      fixedBounds_t x, quotient;
      fixed_t m;
      decimalToFixed(angle, -adjusted, &m, FAST_WORDS);
      boundsAround(&m, 1.0, adjusted, negative, &x);
      boundsAround(&s, (double)FAST_ERROR_UNITS, 0, false, &quotient);
      boundsMultiply(&x, &quotient, sine);
      boundsBeyond(sine, &m, true);
    }
    else {
      boundsAround(&s, (double)FAST_ERROR_UNITS, 0, negative, sine);
    }
    boundsAround(&c, (double)FAST_ERROR_UNITS, 0, false, cosine);
    return true;
  }
  uint32_t quadrant;
  bool restNegative;
  if(!reduceByQuarterTurns(angle, &r, &quadrant, &restNegative)) {
    return false;
  }
  if(fastSineCosine(&r, &s, &c)) {
    fxMultiplyUnsigned(&s, &s, &r, FAST_WORDS);
  }
  const bool odd = quadrant & 1u;
  const bool sinNegative = negative != ((quadrant >= 2) != (!odd && restNegative));
  const bool cosNegative = (quadrant == 1 || quadrant == 2) != (odd && restNegative);
  boundsAround(odd ? &c : &s, (double)FAST_ERROR_UNITS, 0, sinNegative, sine);
  boundsAround(odd ? &s : &c, (double)FAST_ERROR_UNITS, 0, cosNegative, cosine);
  return true;
}

// ===========================================================================
// Arctangent
// ===========================================================================

// The short route's arctangent in binary fixed point, on the sine's table:
// for 0 < a <= 1 the table angle t = j/64 nearest to atan a (found in
// double precision) leaves atan a = t + atan w with
//   w = (a cos t - sin t) / (cos t + a sin t),  |w| <= tan(1/128) + 1E-15,
// and for 1 < a < 1E9 atan a = pi/2 - t - atan w with t nearest to atan(1/a)
// and w = (cos t - a sin t) / (a cos t + sin t), both without a decimal
// division (the reciprocal of the denominator comes from Newton's steps
// on a double's guess). Beyond 1E9 the decimal 1/a is small enough for
// j = 0. atan w = w (1 - w^2/3 + w^4/5 ...) by Horner's rule on a table of
// 1/(2k+1); for a below tan(1/128) atan a = a * (atan a / a), the exact a
// times the fixed-point series, one decimal product, so that tiny
// arguments keep all their digits. The result is rounded once to ctx from
// a sum with about 14 guard digits.
namespace {
  constexpr int ATAN_TERMS_UP_TO_75 = 23;   // powers w^2k, k = 0 .. 23 for five words
  constexpr int ATAN_LAST_TABLE     = 51;   // j/64 <= pi/4 + 1/128

  fixed_t atanInverseOdd[ATAN_TERMS_UP_TO_75 + 1];   // 1/(2k+1)
  fixed_t atanHalfPi;
  bool    atanTablesReady = false;

  void initAtanTables(void) {
    if(!trigTablesReady) {
      initTrigTables();
    }
    for(int k = 0; k <= ATAN_TERMS_UP_TO_75; k++) {
      fixed_t one;
      fxSetInteger(&one, 1);
      fxDivideSmall(&atanInverseOdd[k], &one, (uint64_t)(2 * k + 1), FRACTION_WORDS);
    }
    decimalToFixed(const1071_piOn2, 0, &atanHalfPi, FRACTION_WORDS);
    atanTablesReady = true;
  }

  // s = atan w / w = 1 - w^2/3 + ... for u = w^2 <= 6.2E-5.
  void atanSeries(const fixed_t *u, fixed_t *s, int terms, int n) {
    *s = atanInverseOdd[terms];
    for(int k = terms - 1; k >= 0; k--) {
      fxMultiplyUnsigned(s, s, u, n);
      fxSubtract(s, &atanInverseOdd[k], s, n);
    }
  }

  // The terms of the series for u = w^2 < 2^-lead: the first left out,
  // u^(terms + 1) / (2 terms + 3), stays below 2^-64n (at most maxTerms,
  // which serve the largest u, 2^-13.99).
  int termsFor(const fixed_t *u, int maxTerms, int n) {
    int lead = 0;
    while(lead < 64 * n && u->w[lead / 64 + 1] == 0) {
      lead += 64;
    }
    if(lead < 64 * n) {
      lead += __builtin_clzll(u->w[lead / 64 + 1]);
    }
    if(u->w[0] != 0 || lead == 0) {
      return maxTerms;
    }
    const int terms = (64 * n + lead - 1) / lead - 1;
    return terms < maxTerms ? terms : maxTerms;
  }

  // sum := j/64 + atan w by the series (w is used up), for the rest w of the
  // table step, |w| <= tan(1/128).
  void tableAngleSum(int j, fixed_t *w, fixed_t *sum, int terms, int n) {
    const bool wNegative = fxIsNegative(w);
    if(wNegative) {
      fxNegate(w, w, n);
    }
    fixed_t u, series;
    fxMultiplyUnsigned(&u, w, w, n);
    atanSeries(&u, &series, termsFor(&u, terms, n), n);
    fxMultiplyUnsigned(w, w, &series, n);
    if(j == 0) {
      fxZero(sum);
    }
    else {
      fxSetScaled(sum, j, TRIG_TABLE_SHIFT);
    }
    if(wNegative) {
      fxSubtract(sum, sum, w, n);
    }
    else {
      fxAdd(sum, sum, w, n);
    }
  }

  // Whether the fixed-point arctangent takes a (finite, non-zero, positive,
  // at most 75 digits in ctx).
  bool fixedAtanApplies(const real_t *a, const realContext_t *ctx) {
    return !explicitTaylorIterVisibilitySelection && ctx->digits <= SHORT_ROUTE_DIGITS && !realIsSpecial(a) && !realIsZero(a);
  }

  // angle := atan a, or -atan a when negative is set, rounded to ctx (the
  // sign before the rounding, for the directed modes) for a positive a that
  // fixedAtanApplies to.
  void fixedPointAtan(const real_t *a, bool negative, real_t *angle, realContext_t *ctx) {
    const trigPrecision_t p = ctx->digits <= 51 ? TRIG_UP_TO_51 : TRIG_UP_TO_75;
    const int n = fractionWordsFor(ctx->digits);    // 3 words for 39 digits, 5 for 75
    const int terms = (64 * n + 13) / 14;           // w^2 <= 2^-13.99: the next term is below 2^-64n
    if(!atanTablesReady) {
      initAtanTables();
    }
    const int32_t magnitude = a->exponent + a->digits - 1;   // a < 10^(magnitude + 1)
    const bool inverted = magnitude >= 0 && realCompareGreaterThan(a, const_1);
    fixed_t x, numerator, denominator, reciprocal, w, u, s, product;
    int j;
    if(magnitude >= 9) {
      // a >= 1E9: w = 1/a = (1/m) 10^-E with m = a 10^-E in [1, 10), t = 0;
      // the divisions stop once nothing is left of w
      fixed_t m;
      decimalToFixed(a, -magnitude, &m, n);
      fxReciprocal(&m, &w, n);
      for(int32_t k = magnitude; k > 0 && !fxIsZero(&w, n); k -= 19) {
        uint64_t divisor = 1;
        for(int32_t i = 0; i < (k < 19 ? k : 19); i++) {
          divisor *= 10u;
        }
        fxDivideSmall(&w, &w, divisor, n);
      }
      j = 0;
    }
    else {
      decimalToFixed(a, 0, &x, n);
      const double guess = inverted ? atan(1.0 / fxToDouble(&x)) : atan(fxToDouble(&x));
      j = (int)(guess * 64.0 + 0.5);
      if(j > ATAN_LAST_TABLE) {
        j = ATAN_LAST_TABLE;
      }
      if(j == 0 && !inverted) {
        // a < tan(1/128): atan a = a * s(a^2)
        fxMultiplyUnsigned(&u, &x, &x, n);
        atanSeries(&u, &s, termsFor(&u, terms, n), n);
        if(isExactlyOne(&s, n)) {
          setJustBelowOne(&s, n);
        }
        real159_t wideAngle;
        multiplyBySeries((real_t *)&wideAngle, a, &s, n, negative, p.productDigits, ctx);
        decNumberPlus(angle, (real_t *)&wideAngle, ctx);
        return;
      }
      const fixed_t *sine = &trigSine[j], *cosine = &trigCosine[j];
      if(inverted) {
        fxMultiplyUnsigned(&product, &x, sine, n);
        fxSubtract(&numerator, cosine, &product, n);
        fxMultiplyUnsigned(&denominator, &x, cosine, n);
        fxAdd(&denominator, &denominator, sine, n);
      }
      else {
        fxMultiplyUnsigned(&product, &x, cosine, n);
        fxSubtract(&numerator, &product, sine, n);
        fxMultiplyUnsigned(&product, &x, sine, n);
        fxAdd(&denominator, cosine, &product, n);
      }
      fxReciprocal(&denominator, &reciprocal, n);
      fxMultiply(&w, &numerator, &reciprocal, n);
    }

    // atan w = w s(w^2), then t + atan w
    fixed_t sum;
    tableAngleSum(j, &w, &sum, terms, n);
    if(inverted) {
      fxSubtract(&sum, &atanHalfPi, &sum, n);
    }
    if(negative) {
      fxNegate(&sum, &sum, n);
    }
    fixedToResult(&sum, n, 0, angle, ctx);
  }
}

namespace {
  // r := 1/sqrt(d) for 2^-120 < d <= 1 in n fraction words: 53 bits from a
  // double, then Newton's r := r + r (1 - d r r) / 2, each step doubling
  // the bits (d r first, so that no product passes 2^63).
  void fxInverseSquareRoot(const fixed_t *d, fixed_t *r, int n) {
    fixed_t product, error;
    // every word counts for a d below 2^-64, whose leading bits may lie in
    // the third word
    double value = 0.0;
    for(int i = n; i >= 1; i--) {
      value = (value + (double)d->w[i]) * 0x1p-64;
    }
    fxFromDouble(r, 1.0 / sqrt(value + (double)d->w[0]));
    for(int bits = 53; bits < 64 * n + 8; bits *= 2) {
      fxMultiplyUnsigned(&product, d, r, n);
      fxMultiplyUnsigned(&product, &product, r, n);
      fxSetInteger(&error, 1);
      fxSubtract(&error, &error, &product, n);
      fxMultiply(&product, r, &error, n);
      fxShiftRight(&product, &product, 1, n);
      if(fxIsNegative(&error)) {
        // the arithmetic shift of a negative correction
        product.w[0] |= (uint64_t)1 << 63;
      }
      fxAdd(r, r, &product, n);
    }
  }

  // angle := arcsin a (arccos a when cosine), made negative for arcsin, or
  // taken from the other side (pi - arccos |x|) for arccos, when negative
  // is set; for 0 < a < 1 and a context of at most 75 digits, rounded to
  // ctx. The angle is atan2(a, s), s = sqrt(1 - a^2), found as the fixed-
  // point arctangent finds its own: the table angle j/64 nearest, then the
  // series of the rest. Its error is a few units of the last fraction word
  // (2^-192 for 39 digits), s included: near a = 1, where 1 - a^2 keeps
  // only some 80 bits, s is tiny and the angle near pi/2, which an absolute
  // error serves. An arcsine below 1/128 is a times a series near 1 (all
  // the digits of a kept); an arccosine below 1/128 is declined (false,
  // angle untouched): its digits would need the relative digits of s.
  bool fixedPointAsinAcos(const real_t *a, bool negative, bool cosine, real_t *angle, realContext_t *ctx) {
    const trigPrecision_t p = ctx->digits <= 51 ? TRIG_UP_TO_51 : TRIG_UP_TO_75;
    const int n = fractionWordsFor(ctx->digits);
    const int terms = (64 * n + 13) / 14;
    if(!atanTablesReady) {
      initAtanTables();
    }
    fixed_t x, d, r, sine, one, w, u, series, sum, product, numerator, denominator, reciprocal;
    decimalToFixed(a, 0, &x, n);
    fxMultiplyUnsigned(&d, &x, &x, n);
    fxSetInteger(&one, 1);
    fxSubtract(&d, &one, &d, n);
    if(fxIsNegative(&d) || fxToDouble(&d) < 0x1p-120) {
      return false;
    }
    fxInverseSquareRoot(&d, &r, n);
    fxMultiplyUnsigned(&sine, &d, &r, n);   // s = d / sqrt(d), the cosine of the arcsine

    // atan2(num, den): num the sine side of the angle wanted
    const fixed_t *num = cosine ? &sine : &x;
    const fixed_t *den = cosine ? &x : &sine;
    const double ratio = fxToDouble(num) / fxToDouble(den);
    const bool swapped = ratio > 1.0;          // then pi/2 - atan(den / num)
    const fixed_t *pSide = swapped ? den : num;
    const fixed_t *qSide = swapped ? num : den;
    int j = (int)(atan(swapped ? 1.0 / ratio : ratio) * 64.0 + 0.5);
    if(j > ATAN_LAST_TABLE) {
      j = ATAN_LAST_TABLE;
    }
    if(j == 0 && !swapped) {
      if(cosine && !negative) {
        return false;
      }
      if(!cosine) {
        // arcsin a = atan(a r) = a r S((a r)^2), S = atan w / w
        fxMultiplyUnsigned(&w, &x, &r, n);
        fxMultiplyUnsigned(&u, &w, &w, n);
        atanSeries(&u, &series, termsFor(&u, terms, n), n);
        fxMultiplyUnsigned(&product, &r, &series, n);
        if(isExactlyOne(&product, n)) {
          product.w[n] = 1;   // the factor lies above 1: just above it
        }
        real159_t wideAngle;
        multiplyBySeries((real_t *)&wideAngle, a, &product, n, negative, p.productDigits, ctx);
        decNumberPlus(angle, (real_t *)&wideAngle, ctx);
        return true;
      }
    }
    if(j == 0) {
      fxReciprocal(qSide, &reciprocal, n);
      fxMultiply(&w, pSide, &reciprocal, n);
    }
    else {
      const fixed_t *tableSine = &trigSine[j], *tableCosine = &trigCosine[j];
      fxMultiplyUnsigned(&numerator, pSide, tableCosine, n);
      fxMultiplyUnsigned(&product, qSide, tableSine, n);
      fxSubtract(&numerator, &numerator, &product, n);
      fxMultiplyUnsigned(&denominator, qSide, tableCosine, n);
      fxMultiplyUnsigned(&product, pSide, tableSine, n);
      fxAdd(&denominator, &denominator, &product, n);
      fxReciprocal(&denominator, &reciprocal, n);
      fxMultiply(&w, &numerator, &reciprocal, n);
    }
    tableAngleSum(j, &w, &sum, terms, n);
    if(swapped) {
      fxSubtract(&sum, &atanHalfPi, &sum, n);
    }
    if(negative) {
      if(cosine) {
        fixed_t pi;
        fxAdd(&pi, &atanHalfPi, &atanHalfPi, n);
        fxSubtract(&sum, &pi, &sum, n);
      }
      else {
        fxNegate(&sum, &sum, n);
      }
    }
    fixedToResult(&sum, n, 0, angle, ctx);
    return true;
  }

  // Whether the fixed-point arcsine and arccosine take x: finite, 0 < |x| < 1,
  // a context of at most 75 digits, no series shown.
  bool fixedAsinAcosApplies(const real_t *x, const realContext_t *ctx) {
    return !explicitTaylorIterVisibilitySelection && ctx->digits <= SHORT_ROUTE_DIGITS && !realIsSpecial(x) && !realIsZero(x)
           && x->exponent + x->digits <= 0;
  }
}

bool doAtan(const real_t *x, real_t *angle, bool longRoute, real_t *a, real_t *a2, real_t *term, real_t *sum, real_t *old, real_t *scratch, realContext_t *ctx) {
  if(realIsNaN(x)) {
    realSetNaN(angle);
    return false;
  }

  const int32_t savedDigits = ctx->digits;
  int32_t epsilonDigits;
  if(longRoute) {
    epsilonDigits = LONG_EPSILON;
  }
  else if(savedDigits > 39) {
    ctx->digits   = 75;
    epsilonDigits = SHORT_EPSILON;
  }
  else {
    ctx->digits   = 39;
    epsilonDigits = 0;  // until the sum no longer changes
  }

  const bool negative = realIsNegative(x);
  copyIntoTemporary(a, x, longRoute ? LONG_ROUTE_DIGITS : SHORT_ROUTE_DIGITS, ctx);
  realSetPositiveSign(a);
  if(!longRoute && fixedAtanApplies(a, ctx)) {
    fixedPointAtan(a, negative, angle, ctx);
    ctx->digits = savedDigits;
    return true;
  }
  bool invert = false;
  if(realCompareGreaterThan(a, const_1)) {
    invert = true;
    realDivide(a, const_1, a, ctx);
  }

  // a := a / (1 + sqrt(1 + a^2)) halves the angle
  int32_t halvings = 0;
  while(realCompareGreaterThan(a, const_1on10) && halvings < 1000) {
    realMultiply(scratch, a, a, ctx);
    realAdd(scratch, scratch, const_1, ctx);
    realSquareRoot(scratch, scratch, ctx);
    realAdd(scratch, scratch, const_1, ctx);
    realDivide(a, a, scratch, ctx);
    halvings++;
  }

  // atan(a) / a = 1 - a^2/3 + a^4/5 - ...
  realMultiply(a2, a, a, ctx);
  int32ToReal(scratch, 3);
  realDivide(scratch, a2, scratch, ctx);
  realSubtract(sum, const_1, scratch, ctx);
  realCopy(term, a2);
  int32_t j = 5;
  for(int32_t round = 1; round <= 1000; round++) {
    realCopy(old, sum);
    realMultiply(term, term, a2, ctx);
    int32ToReal(scratch, j);
    realDivide(scratch, term, scratch, ctx);
    realAdd(sum, sum, scratch, ctx);
    j += 2;
    realMultiply(term, term, a2, ctx);
    int32ToReal(scratch, j);
    realDivide(scratch, term, scratch, ctx);
    realSubtract(sum, sum, scratch, ctx);
    j += 2;

    realSubtract(scratch, sum, old, ctx);
    const bool finished = epsilonDigits > 0 ? isBelowPowerOfTen(scratch, epsilonDigits) : realIsZero(scratch);
    if(explicitTaylorIterVisibilitySelection && checkHalfSec()) {
      // the value tested: the change of the sum, less epsilon under the term test
      if(epsilonDigits > 0) {
        char text[16];
        snprintf(text, sizeof(text), "1E-%d", (int)epsilonDigits);
        realSetPositiveSign(scratch);
        stringToReal(old, text, ctx);
        realSubtract(scratch, scratch, old, ctx);
      }
      showSeriesProgress(round, -realGetExponentComp(scratch), epsilonDigits > 0 ? epsilonDigits : ctx->digits);
    }
    if(finished) {
      break;
    }
  }

  realMultiply(angle, sum, a, ctx);
  for(int32_t i = 0; i < halvings; i++) {
    realAdd(angle, angle, angle, ctx);
  }
  if(invert) {
    realSubtract(angle, ctx->digits <= 51 ? const39_piOn2 : const1071_piOn2, angle, ctx);
  }
  if(negative) {
    realChangeSign(angle);
  }
  ctx->digits = savedDigits;
  return true;
}

bool Kavlo_Atan_75temp(const real_t *x, real_t *angle, realContext_t *callerCtx) {
  routeContext_t route(callerCtx, SHORT_ROUTE_DIGITS);
  real_t a, a2, term, sum, old, scratch;
  return doAtan(x, angle, false, &a, &a2, &term, &sum, &old, &scratch, route.ctx);
}

bool Pelmodo_Kavlo_Atan_1071temp(const real_t *x, real_t *angle, realContext_t *callerCtx) {
  routeContext_t route(callerCtx, LONG_ROUTE_DIGITS);
  real1071_t a, a2, term, sum, old, scratch;
  return doAtan(x, angle, true, (real_t *)&a, (real_t *)&a2, (real_t *)&term, (real_t *)&sum, (real_t *)&old, (real_t *)&scratch, route.ctx);
}

bool Pelmo_Kavlo_Atan(const real_t *x, real_t *angle, realContext_t *ctx) {
  return isLongRoute(ctx) ? Pelmodo_Kavlo_Atan_1071temp(x, angle, ctx) : Kavlo_Atan_75temp(x, angle, ctx);
}

// ===========================================================================
// Two-argument arctangent
// ===========================================================================

bool doAtan2(const real_t *y, const real_t *x, real_t *atan, real_t *quotient, realContext_t *ctx) {
  if(realIsNaN(y) || realIsNaN(x)) {
    realSetNaN(atan);
    return false;
  }

  const piConstants_t c = piConstantsFor(ctx);
  const bool yNegative = realIsNegative(y);
  const bool xNegative = realIsNegative(x);
  const real_t *value;  // a constant result, or null for the general case

  if(realIsZero(y)) {
    value = xNegative ? c.pi : const_0;
  }
  else if(realIsZero(x)) {
    value = c.piOn2;
  }
  else if(realIsInfinite(y)) {
    value = realIsInfinite(x) ? (xNegative ? c.threePiOn4 : c.piOn4) : c.piOn2;
  }
  else if(realIsInfinite(x)) {
    value = xNegative ? c.pi : const_0;
  }
  else {
    value = nullptr;
  }

  if(value != nullptr) {
    roundToContext(atan, value, ctx);
    if(yNegative) {
      realSetNegativeSign(atan);
    }
    return true;
  }

  realDivide(quotient, y, x, ctx);
  Pelmo_Kavlo_Atan(quotient, atan, ctx);
  if(xNegative) {
    if(yNegative) {
      realSubtract(atan, atan, c.pi, ctx);
    }
    else {
      realAdd(atan, atan, c.pi, ctx);
    }
  }
  if(realIsZero(atan)) {
    if(yNegative) {
      realSetNegativeSign(atan);
    }
    else {
      realSetPositiveSign(atan);
    }
  }
  return true;
}

bool Kavlo_Atan2_75temp(const real_t *y, const real_t *x, real_t *atan, realContext_t *callerCtx) {
  routeContext_t route(callerCtx, SHORT_ROUTE_DIGITS);
  real_t quotient;
  return doAtan2(y, x, atan, &quotient, route.ctx);
}

bool Pelmodo_Kavlo_Atan2_1071temp(const real_t *y, const real_t *x, real_t *atan, realContext_t *callerCtx) {
  routeContext_t route(callerCtx, LONG_ROUTE_DIGITS);
  real1071_t quotient;
  return doAtan2(y, x, atan, (real_t *)&quotient, route.ctx);
}

bool Pelmo_Kavlo_Atan2(const real_t *y, const real_t *x, real_t *atan, realContext_t *ctx) {
  return isLongRoute(ctx) ? Pelmodo_Kavlo_Atan2_1071temp(y, x, atan, ctx) : Kavlo_Atan2_75temp(y, x, atan, ctx);
}

// ===========================================================================
// Arcsine and arccosine
// ===========================================================================

// NaN, or |x| > 1 (an infinity included).
static bool outsideUnitInterval(const real_t *x) {
  if(realIsNaN(x)) {
    return true;
  }
  real_t minusOne;
  int32ToReal(&minusOne, -1);
  return realCompareGreaterThan(x, const_1) || realCompareLessThan(x, &minusOne);
}

bool doAsin(const real_t *x, real_t *angle, real_t *tmp, realContext_t *ctx) {
  if(outsideUnitInterval(x)) {
    realSetNaN(angle);
    return false;
  }
  if(fixedAsinAcosApplies(x, ctx)) {
    real_t a;
    realCopyAbs(&a, x);
    if(fixedPointAsinAcos(&a, realIsNegative(x), false, angle, ctx)) {
      return true;
    }
  }
  // asin x = 2 atan(x / (1 + sqrt(1 - x^2))), 1 - x^2 as (1 - x)(1 + x);
  // 1 + x has the digits of the route, up to 1071 on the long one
  real1071_t onePlusRoom;
  real_t *onePlus = (real_t *)&onePlusRoom;
  realSubtract(tmp, const_1, x, ctx);
  realAdd(onePlus, const_1, x, ctx);
  realMultiply(tmp, tmp, onePlus, ctx);
  realSquareRoot(tmp, tmp, ctx);
  realAdd(tmp, tmp, const_1, ctx);
  realDivide(tmp, x, tmp, ctx);
  Pelmo_Kavlo_Atan(tmp, angle, ctx);
  realAdd(angle, angle, angle, ctx);
  return true;
}

bool doAcos(const real_t *x, real_t *angle, real_t *num, real_t *den, realContext_t *ctx) {
  if(outsideUnitInterval(x)) {
    realSetNaN(angle);
    return false;
  }
  if(realCompareEqual(x, const_1)) {
    realZero(angle);
    return true;
  }
  if(fixedAsinAcosApplies(x, ctx)) {
    real_t a;
    realCopyAbs(&a, x);
    if(fixedPointAsinAcos(&a, realIsNegative(x), true, angle, ctx)) {
      return true;
    }
    if(!realIsNegative(x)) {
      // an angle below 1/128: acos x = 2 asin(sqrt((1 - x) / 2)), where
      // 1 - x and its half are exact and the arcsine keeps every digit
      realSubtract(&a, const_1, x, ctx);
      realMultiply(&a, &a, const_1on2, ctx);
      realSquareRoot(&a, &a, ctx);
      if(fixedAsinAcosApplies(&a, ctx) && fixedPointAsinAcos(&a, false, false, angle, ctx)) {
        realAdd(angle, angle, angle, ctx);
        return true;
      }
    }
  }
  // acos x = 2 atan((1 - x) / sqrt(1 - x^2)); x = -1 gives 2 atan(+Infinity).
  // 1 - x^2 as (1 - x)(1 + x): both exact for a 34-digit x, where 1 - x^2
  // itself would lose to the rounding of x^2 what it cancels near |x| = 1
  realSubtract(num, const_1, x, ctx);
  realAdd(den, const_1, x, ctx);
  realMultiply(den, den, num, ctx);
  realSquareRoot(den, den, ctx);
  realDivide(num, num, den, ctx);
  Pelmo_Kavlo_Atan(num, angle, ctx);
  realAdd(angle, angle, angle, ctx);
  return true;
}

bool Kavlo_Asin_75temp(const real_t *x, real_t *angle, realContext_t *callerCtx) {
  routeContext_t route(callerCtx, SHORT_ROUTE_DIGITS);
  real_t tmp;
  return doAsin(x, angle, &tmp, route.ctx);
}

bool Pelmodo_Kavlo_Asin_1071temp(const real_t *x, real_t *angle, realContext_t *callerCtx) {
  routeContext_t route(callerCtx, LONG_ROUTE_DIGITS);
  real1071_t tmp;
  return doAsin(x, angle, (real_t *)&tmp, route.ctx);
}

bool Pelmo_Kavlo_Asin(const real_t *x, real_t *angle, realContext_t *ctx) {
  return isLongRoute(ctx) ? Pelmodo_Kavlo_Asin_1071temp(x, angle, ctx) : Kavlo_Asin_75temp(x, angle, ctx);
}

bool Kavlo_Acos_75temp(const real_t *x, real_t *angle, realContext_t *callerCtx) {
  routeContext_t route(callerCtx, SHORT_ROUTE_DIGITS);
  real_t num, den;
  return doAcos(x, angle, &num, &den, route.ctx);
}

bool Pelmodo_Kavlo_Acos_1071temp(const real_t *x, real_t *angle, realContext_t *callerCtx) {
  routeContext_t route(callerCtx, LONG_ROUTE_DIGITS);
  real1071_t num, den;
  return doAcos(x, angle, (real_t *)&num, (real_t *)&den, route.ctx);
}

bool Pelmo_Kavlo_Acos(const real_t *x, real_t *angle, realContext_t *ctx) {
  return isLongRoute(ctx) ? Pelmodo_Kavlo_Acos_1071temp(x, angle, ctx) : Kavlo_Acos_75temp(x, angle, ctx);
}
