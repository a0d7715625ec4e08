/*
 * Computes the roots and the discriminant of quadratics and monic cubics in decimal numbers of up
 * to 159 digits. Both solvers copy their coefficients into local complex numbers, work there, and
 * write the outputs in one block at the end. The quadratic picks a closed form by which
 * coefficients are zero and whether all of them are real. The cubic runs a single complex path and
 * consults the realness of its coefficients only afterwards, to clear rounding residue from
 * imaginary parts.
 */
#include "mathematics/polynomialRoots159.h"

#include "constants.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/powersAndRoots.h"

namespace {

bool isComplexZero(wideCplx_t &z) {
  return realIsZero(&z.re) && realIsZero(&z.im);
}

void wideScale(wideCplx_t &x, const real_t *factor, wideCplx_t &res, realContext_t *ctx) {
  realMultiply(&res.re, &x.re, factor, ctx);
  realMultiply(&res.im, &x.im, factor, ctx);
}

void wideDivideByReal(wideCplx_t &x, const real_t *divisor, wideCplx_t &res, realContext_t *ctx) {
  realDivide(&res.re, &x.re, divisor, ctx);
  realDivide(&res.im, &x.im, divisor, ctx);
}

// An imaginary part below 10^-digits by its exponent is noise.
void dropTinyImaginary(wideCplx_t &z, realContext_t *ctx) {
  // The limit is absolute, not relative to the real part: with 159 digits an exponent of -160 is
  // cleared and -159 is kept. NaN and infinity are excluded first because their exponent says
  // nothing about size.
  if(!realIsSpecial(&z.im) && realGetExponentComp(&z.im) < -ctx->digits) {
    realZero(&z.im);
  }
}

// With imaginaryToo false the missing root stays a real NaN with a zero imaginary part, which
// suits an equation with real coefficients.
void setNaN(wideCplx_t &z, bool imaginaryToo) {
  realSetNaN(&z.re);
  if(imaginaryToo) {
    realSetNaN(&z.im);
  }
  else {
    realZero(&z.im);
  }
}

}  // namespace

void solveQuadraticEquation159(const real_t *aReal, const real_t *aImag, const real_t *bReal, const real_t *bImag,
                               const real_t *cReal, const real_t *cImag, real_t *rReal, real_t *rImag,
                               real_t *x1Real, real_t *x1Imag, real_t *x2Real, real_t *x2Imag, realContext_t *ctx) {
  wideCplx_t a, b, c, r, x1, x2;
  wideLoad(a, aReal, aImag);
  wideLoad(b, bReal, bImag);
  wideLoad(c, cReal, cImag);
  // The test is for exact zeros, so the slightest imaginary part selects the complex formulas. The
  // real branches write an imaginary part only for a conjugate pair and otherwise rely on the
  // zeros set by the wide_t constructor.
  const bool realCoefficients = realIsZero(&a.im) && realIsZero(&b.im) && realIsZero(&c.im);

  if(realCoefficients) {
    if(realIsZero(&a.re)) {
      // Linear case: b = 2, c = 6 gives r = 4 and x1 = -3. A finite x1 needs b not zero, as
      // nothing here tests for it.
      realMultiply(&r.re, &b.re, &b.re, ctx);
      realDivide(&x1.re, &c.re, &b.re, ctx);
      realChangeSign(&x1.re);
      setNaN(x2, false);
    }
    else if(realIsZero(&c.re)) {
      // Handled apart because the general branch would compute 0/0 for x2 when b is zero as well.
      realMultiply(&r.re, &b.re, &b.re, ctx);
      realZero(&x1.re);
      realDivide(&x2.re, &b.re, &a.re, ctx);
      realChangeSign(&x2.re);
    }
    else {
      wide_t minus4a, b2, root, t;
      realMultiply(&minus4a, const__4, &a.re, ctx);
      realMultiply(&b2, &b.re, &b.re, ctx);
      // The fused step adds b^2 to the unrounded product (-4a)c, so fewer digits are lost when the
      // two nearly cancel.
      realFMA(&r.re, &minus4a, &c.re, &b2, ctx);
      // A negative zero counts as positive here.
      const bool bNegative = realIsNegative(&b.re) && !realIsZero(&b.re);
      if(realIsNegative(&r.re) && !realIsZero(&r.re)) {
        // A conjugate pair.
        realCopyAbs(&t, &r.re);
        realSquareRoot(&root, &t, ctx);
        // For x^2 + 2x + 5, r = -16 and root = 4; b is positive, so root becomes -4, giving x1 =
        // -1 - 2i and x2 = -1 + 2i.
        if(!bNegative) {
          realChangeSign(&root);
        }
        realMultiply(&root, &root, const_1on2, ctx);
        realDivide(&x1.im, &root, &a.re, ctx);
        realMultiply(&t, &b.re, const_1on2, ctx);
        realChangeSign(&t);
        realDivide(&x1.re, &t, &a.re, ctx);
        realCopy(&x2.re, &x1.re);
        realCopy(&x2.im, &x1.im);
        realChangeSign(&x2.im);
      }
      else {
        wide_t q;
        realSquareRoot(&root, &r.re, ctx);
        // Giving root the sign of b makes the next sum add magnitudes. For x^2 - 5x + 6, r = 1,
        // root = -1, q = 3, x1 = 3 and x2 = 6/3 = 2.
        if(bNegative) {
          realChangeSign(&root);
        }
        realAdd(&q, &b.re, &root, ctx);
        realChangeSign(&q);
        realMultiply(&q, &q, const_1on2, ctx);
        realDivide(&x1.re, &q, &a.re, ctx);
        realDivide(&t, &c.re, &a.re, ctx);
        // The product of the roots is c/a. x1 is not zero here, because a zero c was handled
        // above.
        realDivide(&x2.re, &t, &x1.re, ctx);
      }
    }
  }
  else if(isComplexZero(a)) {
    wideMul(b, b, r, ctx);
    wideDiv(c, b, x1, ctx);
    wideNegate(x1);
    setNaN(x2, true);
  }
  else {
    wideCplx_t b2, ac, w, minusB, twoA;
    wideMul(b, b, b2, ctx);
    wideMul(a, c, ac, ctx);
    wideScale(ac, const_4, ac, ctx);
    wideSub(b2, ac, r, ctx);
    // x1 takes +w and x2 takes -w whatever b is, so the order of the roots follows the principal
    // square root.
    sqrtComplex(&r.re, &r.im, &w.re, &w.im, ctx);
    wideLoad(minusB, &b.re, &b.im);
    wideNegate(minusB);
    wideScale(a, const_2, twoA, ctx);
    wideAdd(minusB, w, x1, ctx);
    wideDiv(x1, twoA, x1, ctx);
    wideSub(minusB, w, x2, ctx);
    wideDiv(x2, twoA, x2, ctx);
  }

  dropTinyImaginary(x1, ctx);
  dropTinyImaginary(x2, ctx);
  wideStore(r, rReal, rImag);
  wideStore(x1, x1Real, x1Imag);
  wideStore(x2, x2Real, x2Imag);
}

void solveCubicEquation159(const real_t *c2Real, const real_t *c2Imag, const real_t *c1Real, const real_t *c1Imag,
                           const real_t *c0Real, const real_t *c0Imag, real_t *rReal, real_t *rImag,
                           real_t *x1Real, real_t *x1Imag, real_t *x2Real, real_t *x2Imag,
                           real_t *x3Real, real_t *x3Imag, realContext_t *ctx) {
  wideCplx_t a, b, c;
  wideLoad(a, c2Real, c2Imag);
  wideLoad(b, c1Real, c1Imag);
  wideLoad(c, c0Real, c0Imag);
  const bool realCoefficients = realIsZero(&a.im) && realIsZero(&b.im) && realIsZero(&c.im);

  wide_t h;
  realSquareRoot(&h, const_3, ctx);
  realMultiply(&h, &h, const_1on2, ctx);

  // Q9 = 3b - a^2, R54 = 9(ab - 3c) - 2a^3.
  wideCplx_t a2, a3, q9, r54, t, u;
  // Q9 is 9Q and R54 is 54R, which puts off every division until the end. For x^3 - 6x^2 + 11x -
  // 6, Q9 = 33 - 36 = -3 and R54 = -432 + 432 = 0.
  wideMul(a, a, a2, ctx);
  wideMul(a2, a, a3, ctx);
  wideScale(b, const_3, t, ctx);
  wideSub(t, a2, q9, ctx);
  wideMul(a, b, t, ctx);
  wideScale(c, const_3, u, ctx);
  wideSub(t, u, t, ctx);
  wideScale(t, const_9, t, ctx);
  wideScale(a3, const_2, u, ctx);
  wideSub(t, u, r54, ctx);

  // r = (4 Q9^3 + R54^2) / 2916 = Q^3 + R^2.
  wideCplx_t r;
  wideMul(q9, q9, t, ctx);
  wideMul(t, q9, t, ctx);
  wideScale(t, const_4, t, ctx);
  wideMul(r54, r54, u, ctx);
  wideAdd(t, u, r, ctx);
  // 2916 is 54^2, and 4/2916 is 1/9^3, so one division scales both terms. In the example r =
  // -108/2916 = -1/27.
  wideDivideByReal(r, const_2916, r, ctx);

  wideCplx_t bigR, w, s, tt;
  wideDivideByReal(r54, const_54, bigR, ctx);
  sqrtComplex(&r.re, &r.im, &w.re, &w.im, ctx);
  // S^3 = R + sqrt r and T^3 = R - sqrt r. The one of larger modulus
  // (compared by its square) is free of cancellation: its cube root is
  // taken, and the other follows from S T = -Q (both zero: S = T = 0).
  wideCplx_t plus, minus;
  wideAdd(bigR, w, plus, ctx);
  wideSub(bigR, w, minus, ctx);
  wide_t plusModulus, minusModulus;
  realMultiply(&plusModulus, &plus.re, &plus.re, ctx);
  realFMA(&plusModulus, &plus.im, &plus.im, &plusModulus, ctx);
  realMultiply(&minusModulus, &minus.re, &minus.re, ctx);
  realFMA(&minusModulus, &minus.im, &minus.im, &minusModulus, ctx);
  // Equal moduli choose the plus side, as happens in the example, where both values are purely
  // imaginary.
  const bool fromPlus = !realCompareLessThan(&plusModulus, &minusModulus);
  wideCplx_t &taken = fromPlus ? s : tt, &other = fromPlus ? tt : s;
  curtComplex(fromPlus ? &plus.re : &minus.re, fromPlus ? &plus.im : &minus.im, &taken.re, &taken.im, ctx);
  // The taken root is the larger one, so zero here means that both are zero and the division below
  // would be by zero. This is the triple root: (x - 1)^3 gives S = T = 0 and three times -c2/3 =
  // 1.
  if(isComplexZero(taken)) {
    realZero(&other.re);
    realZero(&other.im);
  }
  else {
    wideCplx_t q;
    wideDivideByReal(q9, const_9, q, ctx);
    wideDiv(q, taken, other, ctx);
    wideNegate(other);
  }

  wideCplx_t sum, diff, aThird, base, hd, x1, x2, x3;
  wideAdd(s, tt, sum, ctx);
  wideSub(s, tt, diff, ctx);
  wideDivideByReal(a, const_3, aThird, ctx);
  wideSub(sum, aThird, x1, ctx);
  wideScale(sum, const_1on2, base, ctx);
  wideNegate(base);
  wideSub(base, aThird, base, ctx);
  wideScale(diff, &h, hd, ctx);
  // x2 = base + i hd, x3 = base - i hd.
  realSubtract(&x2.re, &base.re, &hd.im, ctx);
  // Multiplying hd by i turns its real part into an imaginary one and its imaginary part into a
  // negated real one. In the example base = 1.5 and hd = 0.5i, so x2 = 1 and x3 = 2, beside x1 =
  // 3.
  realAdd(&x2.im, &base.im, &hd.re, ctx);
  realAdd(&x3.re, &base.re, &hd.im, ctx);
  realSubtract(&x3.im, &base.im, &hd.re, ctx);

  if(realCoefficients) {
    // With r at or below zero all three roots of a real cubic are real, so whatever is left in the
    // imaginary parts is rounding residue.
    if(realIsZero(&r.re) || realIsNegative(&r.re)) {
      realZero(&x1.im);
      realZero(&x2.im);
      realZero(&x3.im);
    }
    else {
      wide_t m1, m2, m3;
      realCopyAbs(&m1, &x1.im);
      realCopyAbs(&m2, &x2.im);
      realCopyAbs(&m3, &x3.im);
      // With r positive one root is real and the others are conjugates. The real one is found by
      // its smallest imaginary part instead of being assumed to be x1.
      if(realCompareLessThan(&m1, &m2) && realCompareLessThan(&m1, &m3)) {
        realZero(&x1.im);
      }
      else if(realCompareLessThan(&m1, &m2)) {
        realZero(&x3.im);
      }
      else if(realCompareLessThan(&m2, &m3)) {
        realZero(&x2.im);
      }
      else {
        realZero(&x3.im);
      }
    }
  }

  dropTinyImaginary(x1, ctx);
  dropTinyImaginary(x2, ctx);
  dropTinyImaginary(x3, ctx);
  wideStore(r, rReal, rImag);
  wideStore(x1, x1Real, x1Imag);
  wideStore(x2, x2Real, x2Imag);
  wideStore(x3, x3Real, x3Imag);
}
