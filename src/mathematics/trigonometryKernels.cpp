#include "mathematics/trigonometryKernels.h"

#include "constants.h"

#include "config.h"
#include "core/typeDefinitions.h"
#include "mathematics/angles.h"
#include "mathematics/comparisonReals.h"
#include "keyboard.h"

#include <cstdio>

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
    convertAngleFromTo(angle, angularMode, amRadian, ctx);
    real_t *kernelSin = swap ? cosOut : sinOut;
    real_t *kernelCos = swap ? sinOut : cosOut;
    if(longRoute) {
      Pelmo_Kavlo_SinCosTanTaylor_temp1071(angle, swap, kernelSin, kernelCos, tanOut, ctx);
    }
    else {
      Pelmo_Kavlo_SinCosTanTaylor_temp75(angle, swap, kernelSin, kernelCos, tanOut, ctx);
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
// Arctangent
// ===========================================================================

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
  // asin x = 2 atan(x / (1 + sqrt(1 - x^2)))
  realMultiply(tmp, x, x, ctx);
  realSubtract(tmp, const_1, tmp, ctx);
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
  // acos x = 2 atan((1 - x) / sqrt(1 - x^2)); x = -1 gives 2 atan(+Infinity)
  realSubtract(num, const_1, x, ctx);
  realMultiply(den, x, x, ctx);
  realSubtract(den, const_1, den, ctx);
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
