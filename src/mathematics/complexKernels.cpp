// Complex kernels on working reals.
//
// Rules of this file
//  1. Every kernel copies its inputs into locals before it writes an
//     output, so outputs may alias inputs.
//  2. Special values follow the tables of the kernels' contracts; nothing
//     here raises a calculator error. Only a context too long for the
//     kernel opens the bug screen.
#include "mathematics/complexKernels.h"

#include "core/error.h"
#include "core/typeDefinitions.h"
#include "mathematics/angles.h"
#include "mathematics/trigonometryKernels.h"

#include "constants.h"

#include <cstdio>

namespace {
  // Infinity and NaN do not count as zero here, so the zero-times-infinity test in
  // mulComplexComplex75 sees true zeros, of either sign.
  inline bool isFiniteZero(const real_t *x) {
    return realIsZero(x) && !realIsSpecial(x);
  }

  // A call for mulComplexComplex with 200 digits shows "Exceed digits :mulComplexComplex: 200";
  // snprintf cuts a text that would not fit into the 80 characters.
  void exceedDigits(const char *function, int32_t digits) {
    char text[80];
    snprintf(text, sizeof(text), "Exceed digits :%s: %d", function, (int)digits);
    displayBugScreen(text);
  }

  // A 159-digit working number, set to zero.
  inline real_t *zero159(real159_t *r) {
    return realZero((real_t *)r);
  }
}

// ---------------------------------------------------------------------------
// Products
// ---------------------------------------------------------------------------

void mulComplexComplex(const real_t *factor1Real, const real_t *factor1Imag, const real_t *factor2Real, const real_t *factor2Imag, real_t *productReal, real_t *productImag, realContext_t *realContext) {
  // The digits of the context alone pick the kernel, not the length of the operands, so a short
  // number under a 100-digit context still takes the 159-digit path.
  if(realContext->digits <= 75) {
    mulComplexComplex75(factor1Real, factor1Imag, factor2Real, factor2Imag, productReal, productImag, realContext);
  }
  else if(realContext->digits <= 159) {
    mulComplexComplex159(factor1Real, factor1Imag, factor2Real, factor2Imag, productReal, productImag, realContext);
  }
  else {
    exceedDigits("mulComplexComplex", realContext->digits);
  }
}

void mulComplexComplex75(const real_t *factor1Real, const real_t *factor1Imag, const real_t *factor2Real, const real_t *factor2Imag, real_t *productReal, real_t *productImag, realContext_t *realContext) {
  real_t a, b, c, d;
  realCopy(&a, factor1Real);
  realCopy(&b, factor1Imag);
  realCopy(&c, factor2Real);
  realCopy(&d, factor2Imag);

  // NaN is settled before the tests for zero and infinity, so a pair such as NaN + Infinity i
  // cannot be taken for a number with a direction.
  if(realIsNaN(&a) || realIsNaN(&b) || realIsNaN(&c) || realIsNaN(&d)) {
    realSetNaN(productReal);
    realSetNaN(productImag);
    return;
  }
  const bool infinite1 = realIsInfinite(&a) || realIsInfinite(&b);
  const bool infinite2 = realIsInfinite(&c) || realIsInfinite(&d);
  // A factor is zero only when both of its parts are: 0 + 5i times an infinite number passes this
  // test and goes on to the arithmetic below.
  if((isFiniteZero(&a) && isFiniteZero(&b) && infinite2) || (isFiniteZero(&c) && isFiniteZero(&d) && infinite1)) {
    realSetNaN(productReal);
    realSetNaN(productImag);
    return;
  }
  if(infinite1 && infinite2) {
    // The direction codes add like angles and wrap after a full turn: codes 7 and 3 give 10, and
    // 10 % 8 is 2.
    setInfiniteComplexAngle((uint8_t)((getInfiniteComplexAngle(&a, &b) + getInfiniteComplexAngle(&c, &d)) % 8), productReal, productImag);
    return;
  }

  real_t p, r, minusB;
  realCopy(&minusB, &b);
  realChangeSign(&minusB);

  // Writing ac - bd as two rounded products would lose digits when they nearly cancel. Here p is
  // the rounded ac, r is p - bd with one rounding, and ac - p is exactly what the rounding of ac
  // dropped; their sum is the result. With 3 digits, a = c = 1.23, b = 1.51 and d = 1: p = 1.51, r
  // = 0 and ac - p = 0.0029, so the answer is 0.0029, where the plain difference gives 0.
  realMultiply(&p, &a, &c, realContext);
  realFMA(&r, &minusB, &d, &p, realContext);
  realMinus(&p, &p, realContext);
  // p must already be negated here, since the fused step can only add it. From here on productReal
  // may have overwritten an input, which is why everything below reads the copies.
  realFMA(productReal, &a, &c, &p, realContext);
  realAdd(productReal, productReal, &r, realContext);

  // The same scheme gives ad + bc. p and r are free for reuse because the real part is finished,
  // and b is taken with its own sign this time.
  realMultiply(&p, &a, &d, realContext);
  realFMA(&r, &b, &c, &p, realContext);
  realMinus(&p, &p, realContext);
  realFMA(productImag, &a, &d, &p, realContext);
  realAdd(productImag, productImag, &r, realContext);
}

// The real part is ac rounded and then fused with -bd, the imaginary part ad rounded and then
// fused with bc. The error of the first product is not recovered as in the 75-digit kernel, so
// cancellation between the two products costs more digits here.
void mulComplexComplex159(const real_t *factor1Real, const real_t *factor1Imag, const real_t *factor2Real, const real_t *factor2Imag, real_t *productReal, real_t *productImag, realContext_t *realContext) {
  real159_t a, b, c, d, re, im;
  zero159(&a); zero159(&b); zero159(&c); zero159(&d); zero159(&re); zero159(&im);
  realCopy((real_t *)&a, factor1Real);
  realCopy((real_t *)&b, factor1Imag);
  realCopy((real_t *)&c, factor2Real);
  realCopy((real_t *)&d, factor2Imag);

  realMultiply((real_t *)&re, (real_t *)&a, (real_t *)&c, realContext);
  // b is negated for the -bd term only and must get its sign back before the imaginary part uses
  // it; otherwise that part would become ad - bc.
  realChangeSign((real_t *)&b);
  realFMA((real_t *)&re, (real_t *)&b, (real_t *)&d, (real_t *)&re, realContext);
  realChangeSign((real_t *)&b);
  realMultiply((real_t *)&im, (real_t *)&a, (real_t *)&d, realContext);
  realFMA((real_t *)&im, (real_t *)&b, (real_t *)&c, (real_t *)&im, realContext);

  // The outputs are written only now, when both parts are complete.
  realCopy(productReal, (real_t *)&re);
  realCopy(productImag, (real_t *)&im);
}

void mulComplexReal(const real_t *factor1Real, const real_t *factor1Imag, const real_t *factor2, real_t *productReal, real_t *productImag, realContext_t *realContext) {
  real_t f;
  // Both products read the factor, and the first one would already have replaced it if productReal
  // is factor2.
  realCopy(&f, factor2);
  realMultiply(productReal, factor1Real, &f, realContext);
  realMultiply(productImag, factor1Imag, &f, realContext);
}

void mulComplexi(const real_t *inReal, const real_t *inImag, real_t *productReal, real_t *productImag) {
  real_t re, im;
  // Both parts are held first because they change places: 3 + 4i becomes -4 + 3i. Only a sign is
  // flipped, so no context is needed and no digit is lost.
  realCopy(&re, inReal);
  realCopy(&im, inImag);
  realCopy(productReal, &im);
  realChangeSign(productReal);
  realCopy(productImag, &re);
}

// ---------------------------------------------------------------------------
// Quotients
// ---------------------------------------------------------------------------

void divComplexComplex(const real_t *numerReal, const real_t *numerImag, const real_t *denomReal, const real_t *denomImag, real_t *quotientReal, real_t *quotientImag, realContext_t *realContext) {
  if(realContext->digits <= 75) {
    divComplexComplex75(numerReal, numerImag, denomReal, denomImag, quotientReal, quotientImag, realContext);
  }
  else if(realContext->digits <= 159) {
    divComplexComplex159(numerReal, numerImag, denomReal, denomImag, quotientReal, quotientImag, realContext);
  }
  else {
    exceedDigits("divComplexComplex", realContext->digits);
  }
}

namespace {
  // The steps of divComplexComplex75 and divComplexComplex159 on copies a,
  // b, c, d and the temporaries n, m, re, all with room for the context.
  void divideCopies(real_t *a, real_t *b, real_t *c, real_t *d, real_t *n, real_t *m, real_t *re, real_t *quotientReal, real_t *quotientImag, realContext_t *realContext) {
    if(realIsNaN(a) || realIsNaN(b) || realIsNaN(c) || realIsNaN(d)) {
      realSetNaN(quotientReal);
      realSetNaN(quotientImag);
      return;
    }
    // This test comes before the arithmetic because an infinite c or d would make n infinite and
    // turn a plain zero quotient into NaN through Infinity / Infinity.
    if(realIsInfinite(c) || realIsInfinite(d)) {
      if(!realIsInfinite(a) && !realIsInfinite(b)) {
        realZero(quotientReal);
        realZero(quotientImag);
      }
      else {
        realSetNaN(quotientReal);
        realSetNaN(quotientImag);
      }
      return;
    }
    // Beside an infinite part a finite one carries no weight and is dropped: Infinity + 5i over 3
    // + 4i is worked as Infinity + 0i and gives Infinity - Infinity i. If both parts are infinite,
    // neither this test nor the next changes anything.
    if(realIsInfinite(a) && !realIsInfinite(b)) {
      realZero(b);
    }
    if(realIsInfinite(b) && !realIsInfinite(a)) {
      realZero(a);
    }
    // The quotient is the numerator times the conjugate of the denominator over n. For (1 + 2i) /
    // (3 + 4i): n = 9 + 16 = 25, the real part is (3 + 8) / 25 = 0.44 and the imaginary part (6 -
    // 4) / 25 = 0.08.
    realMultiply(n, c, c, realContext);
    realFMA(n, d, d, n, realContext);
    realMultiply(m, a, c, realContext);
    realFMA(m, b, d, m, realContext);
    // With a zero denominator n is 0 and m is 0 for a finite numerator, so the division is 0 / 0
    // and yields NaN rather than an infinity.
    realDivide(re, m, n, realContext);
    realMultiply(m, b, c, realContext);
    // a is no longer needed with its own sign, so it is negated in place to let the fused step
    // form bc - ad.
    realChangeSign(a);
    realFMA(m, a, d, m, realContext);
    realDivide(quotientImag, m, n, realContext);
    realCopy(quotientReal, re);
  }
}

void divComplexComplex75(const real_t *numerReal, const real_t *numerImag, const real_t *denomReal, const real_t *denomImag, real_t *quotientReal, real_t *quotientImag, realContext_t *realContext) {
  real_t a, b, c, d, n, m, re;
  realCopy(&a, numerReal);
  realCopy(&b, numerImag);
  realCopy(&c, denomReal);
  realCopy(&d, denomImag);
  divideCopies(&a, &b, &c, &d, &n, &m, &re, quotientReal, quotientImag, realContext);
}

void divComplexComplex159(const real_t *numerReal, const real_t *numerImag, const real_t *denomReal, const real_t *denomImag, real_t *quotientReal, real_t *quotientImag, realContext_t *realContext) {
  // The temporaries need the larger type as much as the copies do, because each of them receives
  // results rounded to as many as 159 digits.
  real159_t a, b, c, d, n, m, re;
  zero159(&a); zero159(&b); zero159(&c); zero159(&d); zero159(&n); zero159(&m); zero159(&re);
  realCopy((real_t *)&a, numerReal);
  realCopy((real_t *)&b, numerImag);
  realCopy((real_t *)&c, denomReal);
  realCopy((real_t *)&d, denomImag);
  divideCopies((real_t *)&a, (real_t *)&b, (real_t *)&c, (real_t *)&d, (real_t *)&n, (real_t *)&m, (real_t *)&re, quotientReal, quotientImag, realContext);
}

void divRealComplex(const real_t *numerReal, const real_t *denomReal, const real_t *denomImag, real_t *quotientReal, real_t *quotientImag, realContext_t *realContext) {
  real_t a, c, d, n, t;
  realCopy(&a, numerReal);
  realCopy(&c, denomReal);
  realCopy(&d, denomImag);
  if(realIsNaN(&a) || realIsNaN(&c) || realIsNaN(&d)) {
    realSetNaN(quotientReal);
    realSetNaN(quotientImag);
    return;
  }
  if(realIsInfinite(&c) || realIsInfinite(&d)) {
    realZero(quotientReal);
    realZero(quotientImag);
    return;
  }
  // 5 / (3 + 4i) runs as n = 25, then 15 / 25 = 0.6 and -20 / 25 = -0.8. A zero denominator makes
  // both divisions 0 / 0 for a finite numerator, so both parts become NaN.
  realMultiply(&n, &c, &c, realContext);
  realFMA(&n, &d, &d, &n, realContext);
  realMultiply(&t, &a, &c, realContext);
  realDivide(quotientReal, &t, &n, realContext);
  realMultiply(&t, &a, &d, realContext);
  realChangeSign(&t);
  realDivide(quotientImag, &t, &n, realContext);
}

void divComplexReal(const real_t *numerReal, const real_t *numerImag, const real_t *denom, real_t *quotientReal, real_t *quotientImag, realContext_t *realContext) {
  // The second division still needs the divisor after quotientReal, which may be the same number,
  // has been written.
  real_t d;
  realCopy(&d, denom);
  realDivide(quotientReal, numerReal, &d, realContext);
  realDivide(quotientImag, numerImag, &d, realContext);
}

// ---------------------------------------------------------------------------
// Modulus and polar form
// ---------------------------------------------------------------------------

void complexMagnitude2(const real_t *a, const real_t *b, real_t *c, realContext_t *realContext) {
  real_t square, bb;
  // c is written only by the last step, when a has been used up and b is held in bb, so c may be
  // either of them.
  realCopy(&bb, b);
  realMultiply(&square, a, a, realContext);
  realFMA(c, &bb, &bb, &square, realContext);
}

void complexMagnitude(const real_t *a, const real_t *b, real_t *c, realContext_t *realContext) {
  // c carries the squared modulus between the two steps: 3 and 4 leave 25 in it, and the root
  // replaces that by 5.
  complexMagnitude2(a, b, c, realContext);
  realSquareRoot(c, c, realContext);
}

void realRectangularToPolar(const real_t *real, const real_t *imag, real_t *magnitude, real_t *theta, realContext_t *realContext) {
  real_t re, im;
  realCopy(&re, real);
  realCopy(&im, imag);

  if(realIsNaN(&re) || realIsNaN(&im)) {
    realSetNaN(magnitude);
    realSetNaN(theta);
    return;
  }
  // The special cases run from NaN through infinities and zeros to the general case, each relying
  // on the earlier ones having returned. An infinite part beside a finite one decides the angle
  // alone.
  if(realIsInfinite(&re)) {
    realSetPlusInfinity(magnitude);
    if(realIsInfinite(&im)) {
      // The sign of re picks pi/4 or 3pi/4 and the sign of im then mirrors it: -Infinity -
      // Infinity i ends at -3pi/4.
      realCopy(theta, realIsNegative(&re) ? const39_3piOn4 : const39_piOn4);
      if(realIsNegative(&im)) {
        realChangeSign(theta);
      }
    }
    else if(realIsNegative(&re)) {
      realCopy(theta, const39_pi);
    }
    else {
      realZero(theta);
    }
    return;
  }
  if(realIsInfinite(&im)) {
    realSetPlusInfinity(magnitude);
    realCopy(theta, const39_piOn2);
    if(realIsNegative(&im)) {
      realChangeSign(theta);
    }
    return;
  }
  if(realIsZero(&re)) {
    if(realIsZero(&im)) {
      realZero(magnitude);
      realZero(theta);
    }
    else {
      realCopyAbs(magnitude, &im);
      realCopy(theta, const39_piOn2);
      if(realIsNegative(&im)) {
        realChangeSign(theta);
      }
    }
    return;
  }
  // Axis values skip the arctangent and the root, so -5 + 0i gives exactly 5 and the constant pi.
  // The sign of a zero imaginary part is not looked at, hence never -pi.
  if(realIsZero(&im)) {
    realCopyAbs(magnitude, &re);
    if(realIsNegative(&re)) {
      realCopy(theta, const39_pi);
    }
    else {
      realZero(theta);
    }
    return;
  }
  // Only two finite, nonzero parts get this far, so the special values above are answered under a
  // context of any length.
  if(realContext->digits > 75) {
    displayBugScreen("In function realRectangularToPolar: The number of digits is > 75");
    return;
  }
  real_t angle;
  Pelmo_Kavlo_Atan2(&im, &re, &angle, realContext);
  complexMagnitude(&re, &im, magnitude, realContext);
  realCopy(theta, &angle);
}

void realPolarToRectangular(const real_t *magnitude, const real_t *theta, real_t *real, real_t *imag, realContext_t *realContext) {
  real_t r, t;
  realCopy(&r, magnitude);
  realCopy(&t, theta);

  // An infinite angle points nowhere, so it is refused together with NaN, even when the magnitude
  // is zero.
  if(realIsNaN(&r) || realIsNaN(&t) || realIsInfinite(&t)) {
    realSetNaN(real);
    realSetNaN(imag);
    return;
  }
  // The reduction has its own 75-digit context, so a large angle does not lose digits to a shorter
  // context of the caller.
  mod2Pi(&t, &t, &ctxtReal75);

  if(realIsInfinite(&r)) {
    // The direction of T by the quadrant of |T|, the axes compared with
    // the 39-digit constants by a subtraction at 39 digits.
    realContext_t *ctx = &ctxtReal39;
    real_t a, threePiOn2, fromPiOn2, fromPi, from3PiOn2, re, im;
    realCopyAbs(&a, &t);
    realAdd(&threePiOn2, const39_pi, const39_piOn2, ctx);
    realSubtract(&fromPiOn2, &a, const39_piOn2, ctx);
    realSubtract(&fromPi, &a, const39_pi, ctx);
    realSubtract(&from3PiOn2, &a, &threePiOn2, ctx);
    // The exact axes must be tested before the quadrants, because there one part has to be zero
    // instead of infinite.
    if(realIsZero(&a)) {
      realSetPlusInfinity(&re);
      realZero(&im);
    }
    else if(realIsZero(&fromPiOn2)) {
      realZero(&re);
      realSetPlusInfinity(&im);
    }
    else if(realIsZero(&from3PiOn2)) {
      realZero(&re);
      realSetMinusInfinity(&im);
    }
    else if(realIsZero(&fromPi)) {
      realSetMinusInfinity(&re);
      realZero(&im);
    }
    else if(realIsNegative(&fromPiOn2)) {
      realSetPlusInfinity(&re);
      realSetPlusInfinity(&im);
    }
    else if(realIsNegative(&fromPi)) {
      realSetMinusInfinity(&re);
      realSetPlusInfinity(&im);
    }
    else if(realIsNegative(&from3PiOn2)) {
      realSetMinusInfinity(&re);
      realSetMinusInfinity(&im);
    }
    else {
      realSetPlusInfinity(&re);
      realSetMinusInfinity(&im);
    }
    // A negative magnitude points the opposite way, so both parts change sign; zeros are left out
    // to avoid -0.
    if(realIsNegative(&r)) {
      if(!realIsZero(&re)) {
        realChangeSign(&re);
      }
      if(!realIsZero(&im)) {
        realChangeSign(&im);
      }
    }
    // The quadrant was found from |T|. For a negative angle the cosine is the same and the sine
    // changes sign, so only the imaginary part is mirrored.
    if(realIsNegative(&t) && !realIsZero(&im)) {
      realChangeSign(&im);
    }
    realCopy(real, &re);
    realCopy(imag, &im);
    return;
  }

  // This answers plain zeros without the sine and cosine, whose signs could otherwise turn a part
  // into -0.
  if(realIsZero(&r)) {
    realZero(real);
    realZero(imag);
    return;
  }
  real_t sine, cosine;
  Pelmo_Kavlo_Cvt2RadSinCosTan(&t, amRadian, &sine, &cosine, NULL, realContext);
  realMultiply(real, &r, &cosine, realContext);
  realMultiply(imag, &r, &sine, realContext);
}
