/*
 * Computes powers, x-th roots, square roots and cube roots of the values in X and Y and leaves the
 * result in X. fnPower, fnXthRoot and fnSquareRoot first try to answer plain reals in place; other
 * input is dispatched by type to a handler that reads the registers, settles special cases and
 * calls a kernel. Integer handlers fall back to the real ones when they have no integer answer.
 * Real handlers go on to a complex result, if FLAG_CPXRES allows it, when no real one exists. The
 * kernels before the commands work on passed numbers and choose their method partly by the digits
 * of the context.
 */
#include "mathematics/powersAndRoots.h"

#include <cstdio>
#include <cstring>

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/fixedPoint.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/matrixSquareRoot.h"
#include "mathematics/longIntegerArithmetic.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/shortPathKernels.h"

namespace {

void domainErrorInX(const char *function, const char *detail) {
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, detail, nullptr, nullptr);
}

void realResult(const real_t *x) {
  convertRealToResultRegister(x, REGISTER_X, amNone);
}

// Whether the integral x is odd (x modulo 2 is not 0).
bool realIsOdd(const real_t *x) {
  // x must be finite and integral. 3.5 leaves 1.5 and an infinity leaves NaN, and both would read
  // as odd, so callers check first.
  real_t r;
  decNumberRemainder(&r, x, const_2, &ctxtReal39);
  return !realIsZero(&r);
}

bool realIsFiniteInteger(const real_t *x) {
  return !realIsSpecial(x) && realIsAnInteger(x);
}

// The sign-symmetric real cube root of x.
void realCubeRoot(const real_t *x, real_t *res, realContext_t *realContext) {
  real_t a;
  realCopyAbs(&a, x);
  // The sign is read before PowerReal writes res, because curtReal passes the same number as x and
  // res.
  const bool negative = realIsNegative(x);
  // The logarithm inside needs a non-negative base, so -8 is handled as 8, giving 2, and the sign
  // is put back afterwards.
  PowerReal(&a, const39_1on3, res, realContext);
  if(negative) {
    realSetNegativeSign(res);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Kernels
// ---------------------------------------------------------------------------

void PowerReal(const real_t *y, const real_t *x, real_t *res, realContext_t *realContext) {
  real_t l;
  // A negative base has a real power only for an integral exponent. The magnitude goes through the
  // logarithm and an odd exponent restores the sign: (-2)^3 becomes exp(3 ln 2) = 8, then -8.
  if(realIsNegative(y) && realIsAnInteger(x)) {
    const bool odd = !realIsInfinite(x) && realIsOdd(x);
    realCopyAbs(&l, y);
    Kavlo_Ln(&l, &l, realContext);
    realMultiply(&l, &l, x, realContext);
    realExp(&l, res, realContext);
    if(odd) {
      realChangeSign(res);
    }
    return;
  }
  // A negative base with a fractional exponent also comes this way, and powReal recognises it by a
  // NaN result. As res is written last, it may be the same number as y.
  Kavlo_Ln(y, &l, realContext);
  realMultiply(&l, &l, x, realContext);
  realExp(&l, res, realContext);
}

uint8_t PowerComplex(const real_t *yReal, const real_t *yImag, const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *realContext) {
  const bool xZero = realIsZero(xReal) && realIsZero(xImag);
  if(realIsInfinite(yReal) || realIsInfinite(yImag)) {
    realCopy(rReal, xZero ? const_NaN : const_plusInfinity);
    realCopy(rImag, xZero ? const_NaN : const_plusInfinity);
    return 0;
  }
  if(realIsZero(yReal) && realIsZero(yImag)) {
    realCopy(rReal, realIsZero(xReal) ? const_NaN : const_0);
    realCopy(rImag, realIsZero(xReal) ? const_NaN : const_0);
    return 0;
  }
  real_t r, theta, l, c, d, phi, rho, m, cs, sn;
  realCopy(&c, xReal);
  realCopy(&d, xImag);
  // With y = r e^(i theta) and L = ln r, y^(c + di) is exp((c + di)(L + i theta)). Its modulus is
  // therefore exp(Lc - theta d) and its angle theta c + Ld.
  realRectangularToPolar(yReal, yImag, &r, &theta, realContext);
  Kavlo_Ln(&r, &l, realContext);
  real_t cPrime;
  realCopy(&cPrime, &c);
  bool zeroReal = false, zeroImag = false;
  // On the diagonals theta is an odd multiple of pi/4, so 8 in the exponent is a whole number of
  // turns. Removing these turns before multiplying by the rounded theta keeps the angle accurate
  // for large c. Only the angle uses the reduced value; the modulus needs all of c.
  if(realCompareAbsEqual(yReal, yImag)) {
    decNumberRemainder(&cPrime, &c, const_8, realContext);
    if(realIsZero(&d) && realIsFiniteInteger(&cPrime)) {
      bool tooLarge = false;
      // The mask also works for negative remainders, as -2 & 3 is 2. For (1 + i)^10 the remainder
      // is 2, so the real part is exactly zero and the result is 32i.
      const int32_t m4 = realToInt32Pelmo(&cPrime, &tooLarge) & 3;
      zeroImag = m4 == 0;
      zeroReal = m4 == 2;
    }
  }
  else if(realIsZero(yReal)) {
    // On the imaginary axis theta is plus or minus pi/2, so the period is 4. An odd integral
    // exponent gives a purely imaginary result (i^3 = -i), an even one a real result (i^6 = -1).
    decNumberRemainder(&cPrime, &c, const_4, realContext);
    if(realIsZero(&d) && realIsFiniteInteger(&cPrime)) {
      const bool odd = realIsOdd(&cPrime);
      zeroReal = odd;
      zeroImag = !odd;
    }
  }
  // phi = theta c' + L d; rho = L c - theta d
  realMultiply(&phi, &l, &d, realContext);
  realFMA(&phi, &theta, &cPrime, &phi, realContext);
  realMultiply(&rho, &theta, &d, realContext);
  realChangeSign(&rho);
  realFMA(&rho, &l, &c, &rho, realContext);
  realExp(&rho, &m, realContext);
  realPolarToRectangular(const_1, &phi, &cs, &sn, realContext);
  realMultiply(rReal, &m, &cs, realContext);
  realMultiply(rImag, &m, &sn, realContext);
  // The rounded angle would leave a tiny residue where the cosine or sine is exactly zero, so the
  // part known to vanish is overwritten.
  if(zeroReal) {
    realCopy(rReal, const_0);
  }
  if(zeroImag) {
    realCopy(rImag, const_0);
  }
  return 0;
}

void longIntegerPower(const longInteger_t base, const longInteger_t exponent, longInteger_t result) {
  // This also makes 0^0 equal 1; powLonI refuses that input before calling.
  if(longIntegerIsZero(exponent)) {
    uInt32ToLongInteger(1, result);
    return;
  }
  // The reciprocal of 1 or -1 is the base itself, the one negative exponent that powLonI passes
  // on.
  if(!longIntegerIsZero(base) && mpz_cmpabs_ui(base, 1) == 0 && longIntegerCompareInt(exponent, -1) == 0) {
    longIntegerCopy(base, result);
    return;
  }
  if(longIntegerIsZero(base) || longIntegerIsNegative(exponent)) {
    longIntegerSetZero(result);
    return;
  }
  longInteger_t b, e, r;
  longIntegerInit(b);
  longIntegerInit(e);
  longIntegerInit(r);
  longIntegerCopy(base, b);
  longIntegerCopy(exponent, e);
  uInt32ToLongInteger(1, r);
  // Binary powering: 3^5 takes r = 3 at e = 5, squares b to 9 and then 81, and takes r = 3 * 81 =
  // 243 at e = 1. A failed multiplication shows in lastErrorCode and ends the loop.
  while(!longIntegerIsZero(e) && lastErrorCode == ERROR_NONE) {
    if(longIntegerIsOdd(e)) {
      longIntegerMultiply(r, b, r);
    }
    longIntegerDivideUInt(e, 2, e);
    // The square after the last bit would go unused, and its size alone could raise an error once
    // r is complete.
    if(!longIntegerIsZero(e) && lastErrorCode == ERROR_NONE) {
      longIntegerSquare(b, b);
    }
  }
  // This copy is made even after an error, so the caller has to look at lastErrorCode before using
  // the result.
  longIntegerCopy(r, result);
  longIntegerFree(b);
  longIntegerFree(e);
  longIntegerFree(r);
}

void xthRootReal(const real_t *yy, const real_t *xx, realContext_t *realContext) {
  real_t y, x, res;
  realCopy(&y, yy);
  realCopy(&x, xx);
  // The tests below run in order and a later match replaces an earlier one. For y = 0 and x =
  // +infinity the first test gives 0 and the second changes it to 1.
  if(getSystemFlag(FLAG_SPCRES)) {
    const real_t *special = nullptr;
    const bool yPlusInf = realIsInfinite(&y) && !realIsNegative(&y);
    const bool yMinusInf = realIsInfinite(&y) && realIsNegative(&y);
    const bool xFinite = !realIsSpecial(&x);
    const bool xInteger = realIsFiniteInteger(&x);
    const bool yNonNegative = !realIsNaN(&y) && !realIsNegative(&y);
    const bool xNonNegative = !realIsNaN(&x) && !realIsNegative(&x);
    if((realIsZero(&y) && xNonNegative) || (yPlusInf && realIsNegative(&x) && xFinite)) {
      special = const_0;
    }
    if(yNonNegative && realIsInfinite(&x)) {
      special = const_1;
    }
    if((realIsZero(&y) && realIsNegative(&x) && xFinite) || (yPlusInf && xNonNegative && xFinite)) {
      special = const_plusInfinity;
    }
    if(realIsNaN(&x) || realIsNaN(&y) || (realIsNegative(&y) && !realIsNaN(&y) && realIsInfinite(&x))
       || (realIsNegative(&y) && !realIsSpecial(&y) && !xInteger) || (yMinusInf && xInteger && !realIsNegative(&x) && !realIsZero(&x) && !realIsOdd(&x))) {
      special = const_NaN;
    }
    // An odd root of minus infinity keeps the sign; even roots were set to NaN by the test before.
    if(yMinusInf && xInteger && !realIsNegative(&x) && !realIsZero(&x) && realIsOdd(&x)) {
      special = const_minusInfinity;
    }
    if(special != nullptr) {
      realResult(special);
      return;
    }
  }
  else {
    // The root is computed as y^(1/x), so a zero x has to be refused before the division.
    if(realIsZero(&x)) {
      domainErrorInX("In function xthRootReal: 0th Root is not defined!", nullptr);
      return;
    }
    if(realIsNaN(&x) || realIsNaN(&y)) {
      realResult(const_NaN);
      return;
    }
  }
  // From here on x holds the reciprocal of the index, which is why the parity tests below go back
  // to xx.
  realDivide(&x, const_1, &x, realContext);
  if(!realIsNegative(&y)) {
    PowerReal(&y, &x, &res, realContext);
    realResult(&res);
    return;
  }
  const bool xInteger = realIsFiniteInteger(xx);
  // A negative y has a real root only for an odd integral index. Index 2 of -16 goes to the
  // complex routine or ends in a domain error, while index 3 of -8 continues below.
  if(!xInteger || !realIsOdd(xx)) {
    if(getSystemFlag(FLAG_CPXRES)) {
      real_t zero;
      realCopy(&zero, const_0);
      xthRootComplex(yy, &zero, xx, &zero, realContext);
    }
    else {
      domainErrorInX("In function xthRootReal:", "cannot do complex xthRoots when CPXRES is not set");
    }
    return;
  }
  // The odd root is taken of the magnitude and negated: 8^(1/3) = 2 gives -2.
  realSetPositiveSign(&y);
  PowerReal(&y, &x, &res, realContext);
  realChangeSign(&res);
  realResult(&res);
}

void xthRootComplex(const real_t *aa, const real_t *bb, const real_t *cc, const real_t *dd, realContext_t *realContext) {
  if(!getSystemFlag(FLAG_SPCRES)) {
    if(realIsZero(cc) && realIsZero(dd)) {
      domainErrorInX("In function xthRootComplex: 0th Root is not defined!", nullptr);
      return;
    }
    if(realIsNaN(aa) || realIsNaN(bb) || realIsNaN(cc) || realIsNaN(dd)) {
      convertComplexToResultRegister(const_NaN, const_NaN, REGISTER_X);
      return;
    }
  }
  // The logarithm of a zero modulus is avoided by answering directly.
  if(realIsZero(aa) && realIsZero(bb) && !realIsZero(cc)) {
    convertComplexToResultRegister(const_0, const_0, REGISTER_X);
    return;
  }
  real_t wr, wi, r, theta, l, phi, rho, m, cs, sn;
  // The root is the power with exponent 1/(c + di) = wr + wi i, and the angle and modulus follow
  // as in PowerComplex. For 8i and index 3 the angle is pi/6 and the modulus 2, giving sqrt 3 + i.
  divRealComplex(const_1, cc, dd, &wr, &wi, realContext);
  realRectangularToPolar(aa, bb, &r, &theta, realContext);
  Kavlo_Ln(&r, &l, realContext);
  realMultiply(&phi, &l, &wi, realContext);
  realFMA(&phi, &theta, &wr, &phi, realContext);
  realMultiply(&rho, &theta, &wi, realContext);
  realChangeSign(&rho);
  realFMA(&rho, &l, &wr, &rho, realContext);
  realExp(&rho, &m, realContext);
  realPolarToRectangular(const_1, &phi, &cs, &sn, realContext);
  realMultiply(&cs, &m, &cs, realContext);
  realMultiply(&sn, &m, &sn, realContext);
  convertComplexToResultRegister(&cs, &sn, REGISTER_X);
}

// sqrt(a + bi) for finite a and b, b not zero: with m = |a + bi|, the part
// whose square is (m + |a|) / 2 (no cancellation) by a square root, the
// other as b / 2 divided by it. The polar form would take the other part
// as a cosine near pi/2 and keep only a few of its digits when |a| is much
// larger than |b| and a is negative: sqrt(-4 + 1E-30 i) has the real part
// 2.5E-31, not 2.49999997E-31.
static void sqrtComplexAlgebraic(const real_t *a, const real_t *b, real_t *resReal, real_t *resImag, realContext_t *ctx) {
  // For -3 + 4i, m = 5, big = sqrt((5 + 3)/2) = 2 and small = 4/2/2 = 1. As a is negative, the
  // larger part is the imaginary one and the root is 1 + 2i.
  real_t m, big, small;
  realMultiply(&m, a, a, ctx);
  realFMA(&m, b, b, &m, ctx);
  realSquareRoot(&m, &m, ctx);
  realCopyAbs(&big, a);
  realAdd(&big, &m, &big, ctx);
  realMultiply(&big, &big, const_1on2, ctx);
  realSquareRoot(&big, &big, ctx);              // sqrt((m + |a|) / 2)
  realDivide(&small, b, &big, ctx);
  realMultiply(&small, &small, const_1on2, ctx); // b / (2 big)
  if(realIsNegative(a)) {
    // the real part is |b| / (2 big), the imaginary part big with b's sign
    realCopyAbs(resReal, &small);
    // The sign of b is read before resImag is written, so a caller may pass its input parts as the
    // matching results, as sqrtCplx does.
    if(realIsNegative(b)) {
      realChangeSign(&big);
    }
    realCopy(resImag, &big);
  }
  else {
    realCopy(resReal, &big);
    realCopy(resImag, &small);
  }
}

static void sqrtComplex75(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  // The algebraic form squares both parts and so is kept to finite input. An infinite or NaN part
  // goes through the polar form instead.
  if(!realIsZero(imag) && !realIsSpecial(real) && !realIsSpecial(imag)) {
    sqrtComplexAlgebraic(real, imag, resReal, resImag, realContext);
  }
  else if(!realIsZero(imag)) {
    real_t r, theta;
    realRectangularToPolar(real, imag, &r, &theta, realContext);
    realSquareRoot(&r, &r, realContext);
    realMultiply(&theta, &theta, const_1on2, realContext);
    realPolarToRectangular(&r, &theta, resReal, resImag, realContext);
  }
  else if(!realIsNegative(real)) {
    realSquareRoot(resReal, real, realContext);
    realCopy(resImag, const_0);
  }
  else {
    // A negative real gives a purely imaginary root, -9 giving 3i. The copy is needed because real
    // may share storage with a result.
    real_t a;
    realCopyAbs(&a, real);
    realSquareRoot(resImag, &a, realContext);
    realCopy(resReal, const_0);
  }
}

static void curtComplex75(const real_t *zReal, const real_t *zImag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  // Off the real axis this gives the principal root, whose angle is a third of that of z. On the
  // axis the real root is taken instead, so -8 gives -2 and not 1 + sqrt 3 i.
  if(!realIsZero(zImag)) {
    real_t r, theta;
    realRectangularToPolar(zReal, zImag, &r, &theta, realContext);
    PowerReal(&r, const39_1on3, &r, realContext);
    realMultiply(&theta, &theta, const39_1on3, realContext);
    realPolarToRectangular(&r, &theta, resReal, resImag, realContext);
  }
  else {
    realCubeRoot(zReal, resReal, realContext);
    realCopy(resImag, const_0);
  }
}

// ---------------------------------------------------------------------------
// Complex square and cube roots of 76 to 159 digits
// ---------------------------------------------------------------------------

namespace {

// Working numbers of up to 159 digits, zeroed before use.
struct wide_t {
  // polynomialRoots159.h declares a different struct of this name at global scope. The unnamed
  // namespace keeps the two definitions from clashing at link time.
  real159_t n;
  wide_t() { memset(&n, 0, sizeof(n)); }
  real_t *operator&() { return (real_t *)&n; }
};

// (a + bi) / (c + di), formed as (a + bi)(c - di) / (c^2 + d^2).
void wideDivide(real_t *a, real_t *b, real_t *c, real_t *d, real_t *re, real_t *im, realContext_t *ctx) {
  // The results are written last, after every operand has been read, so they may overwrite
  // operands. The divisor must not be zero. (3 + 4i)/(1 + 2i) has norm 5, x = 11 and y = -2,
  // giving 2.2 - 0.4i.
  wide_t norm, t, u, x, y;
  realMultiply(&norm, c, c, ctx);
  realFMA(&norm, d, d, &norm, ctx);
  realMultiply(&t, a, c, ctx);
  realFMA(&x, b, d, &t, ctx);
  realMultiply(&t, b, c, ctx);
  realMultiply(&u, a, d, ctx);
  realSubtract(&y, &t, &u, ctx);
  realDivide(re, &x, &norm, ctx);
  realDivide(im, &y, &norm, ctx);
}

// (a + bi)(c + di)
void wideMultiply(real_t *a, real_t *b, real_t *c, real_t *d, real_t *re, real_t *im, realContext_t *ctx) {
  // Both parts are completed in x and y first, because the cube root below stores products over
  // their own factors.
  wide_t t, u, x, y;
  realMultiply(&t, a, c, ctx);
  realMultiply(&u, b, d, ctx);
  realSubtract(&x, &t, &u, ctx);
  realMultiply(&t, a, d, ctx);
  realFMA(&y, b, c, &t, ctx);
  realCopy(re, &x);
  realCopy(im, &y);
}

void sqrtComplex159(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *ctx) {
  // Zero has to leave early, as the iteration divides by the current root.
  if(realIsZero(real) && realIsZero(imag)) {
    realZero(resReal);
    realZero(resImag);
    return;
  }
  wide_t a, b, modulus, wr, wi, qr, qi, two;
  realCopy(&a, real);
  realCopy(&b, imag);
  realMultiply(&modulus, &a, &a, ctx);
  realFMA(&modulus, &b, &b, &modulus, ctx);
  realSquareRoot(&modulus, &modulus, ctx);
  int32ToReal(&two, 2);
  // The starting parts are sqrt((m + a)/2) and sqrt((m - a)/2); 3 + 4i gives 2 and 1. One of the
  // differences cancels when |a| is much larger than |b|, and the iteration below restores the
  // lost digits from b.
  realAdd(&wr, &modulus, &a, ctx);
  realDivide(&wr, &wr, &two, ctx);
  realSquareRoot(&wr, &wr, ctx);
  realSubtract(&wi, &modulus, &a, ctx);
  realDivide(&wi, &wi, &two, ctx);
  realSquareRoot(&wi, &wi, ctx);
  // Both square roots are non-negative, so the imaginary part takes its sign from b and the real
  // part stays non-negative, which is the principal root.
  if(realIsNegative(&b)) {
    realChangeSign(&wi);
  }
  // Newton: w = (w + z / w) / 2.
  for(int step = 0; step < 10; step++) {
    // Correct digits roughly double at each step, so ten steps are ample for 159 digits even from
    // a rough start.
    wideDivide(&a, &b, &wr, &wi, &qr, &qi, ctx);
    realAdd(&wr, &wr, &qr, ctx);
    realDivide(&wr, &wr, &two, ctx);
    realAdd(&wi, &wi, &qi, ctx);
    realDivide(&wi, &wi, &two, ctx);
  }
  realCopy(resReal, &wr);
  realCopy(resImag, &wi);
}

void curtComplex159(const real_t *zReal, const real_t *zImag, real_t *resReal, real_t *resImag, realContext_t *ctx) {
  wide_t third, halfRoot3, three, a, b;
  int32ToReal(&three, 3);
  // One third and sqrt 3 / 2 are worked out in ctx so that they carry its full number of digits.
  realDivide(&third, const_1, &three, ctx);
  realSquareRoot(&halfRoot3, &three, ctx);
  realMultiply(&halfRoot3, &halfRoot3, const_1on2, ctx);
  realCopy(&a, zReal);
  realCopy(&b, zImag);
  if(realIsZero(&a) && realIsZero(&b)) {
    realZero(resReal);
    realZero(resImag);
    return;
  }
  // A fractional power of a negative number is invalid for decNumberPower, so the magnitude is
  // used and the sign restored: -27 gives -3. As in the shorter form, the real root is preferred
  // on the real axis.
  if(realIsZero(&b)) {
    wide_t m;
    realCopyAbs(&m, &a);
    decNumberPower(&m, &m, &third, ctx);
    if(realIsNegative(&a)) {
      realChangeSign(&m);
    }
    realCopy(resReal, &m);
    realZero(resImag);
    return;
  }
  // The principal root of a purely imaginary number lies at 30 degrees above or below the axis,
  // where cosine and sine are sqrt 3 / 2 and 1/2. So 8i gives sqrt 3 + i and -8i gives sqrt 3 - i.
  if(realIsZero(&a)) {
    wide_t t, re, im;
    realCopyAbs(&t, &b);
    decNumberPower(&t, &t, &third, ctx);
    realMultiply(&re, &t, &halfRoot3, ctx);
    realMultiply(&im, &t, const_1on2, ctx);
    if(realIsNegative(&b)) {
      realChangeSign(&im);
    }
    realCopy(resReal, &re);
    realCopy(resImag, &im);
    return;
  }
  // w = r^(1/3) z / r, then Halley: w = w (w^3 + 2z) / (2 w^3 + z).
  wide_t r, m, wr, wi, cr, ci, nr, ni, dr, di, qr, qi, two;
  // The start has the right modulus but still the angle of z, not a third of it. The iteration may
  // therefore settle on any of the three cube roots, which is why one is selected afterwards.
  realMultiply(&r, &a, &a, ctx);
  realFMA(&r, &b, &b, &r, ctx);
  realSquareRoot(&r, &r, ctx);
  decNumberPower(&m, &r, &third, ctx);
  realDivide(&m, &m, &r, ctx);
  realMultiply(&wr, &a, &m, ctx);
  realMultiply(&wi, &b, &m, ctx);
  int32ToReal(&two, 2);
  for(int step = 0; step < 15; step++) {
    wideMultiply(&wr, &wi, &wr, &wi, &cr, &ci, ctx);
    wideMultiply(&cr, &ci, &wr, &wi, &cr, &ci, ctx);
    // When w^3 equals z, numerator and denominator are both 3z. The factor is then 1, so steps
    // beyond convergence leave w in place.
    realFMA(&nr, &two, &a, &cr, ctx);
    realFMA(&ni, &two, &b, &ci, ctx);
    realFMA(&dr, &two, &cr, &a, ctx);
    realFMA(&di, &two, &ci, &b, ctx);
    wideDivide(&nr, &ni, &dr, &di, &qr, &qi, ctx);
    wideMultiply(&wr, &wi, &qr, &qi, &wr, &wi, ctx);
  }
  // The three roots w, w omega and w omega-bar; the largest real part wins.
  wide_t omegaRe, omegaIm, secondRe, secondIm, thirdRe, thirdIm;
  // Multiplying by omega = -1/2 + (sqrt 3 / 2) i turns w by 120 degrees, and its conjugate turns
  // it the other way.
  realMinus(&omegaRe, const_1on2, ctx);
  realCopy(&omegaIm, &halfRoot3);
  wideMultiply(&wr, &wi, &omegaRe, &omegaIm, &secondRe, &secondIm, ctx);
  realChangeSign(&omegaIm);
  wideMultiply(&wr, &wi, &omegaRe, &omegaIm, &thirdRe, &thirdIm, ctx);
  real_t *bestRe = &wr, *bestIm = &wi;
  // The principal root lies within 60 degrees of the positive axis and the other two beyond it, so
  // the real part identifies it. On a tie the earlier candidate stays.
  if(realCompareGreaterThan(&secondRe, bestRe)) {
    bestRe = &secondRe;
    bestIm = &secondIm;
  }
  if(realCompareGreaterThan(&thirdRe, bestRe)) {
    bestRe = &thirdRe;
    bestIm = &thirdIm;
  }
  realCopy(resReal, bestRe);
  realCopy(resImag, bestIm);
}

}  // namespace

void sqrtComplex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  // The digits of the context decide the method: 39 and 75 use real_t work numbers, and 76 to 159
  // the wide iteration. The result storage must have room for that many digits. Beyond 159 a bug
  // screen is shown and the results are not written.
  if(realContext->digits <= 75) {
    sqrtComplex75(real, imag, resReal, resImag, realContext);
  }
  else if(realContext->digits <= 159) {
    sqrtComplex159(real, imag, resReal, resImag, realContext);
  }
  else {
    char bug[64];
    snprintf(bug, sizeof(bug), "Exceed digits :sqrtComplex: %d", (int)realContext->digits);
    displayBugScreen(bug);
  }
}

void curtComplex(const real_t *zReal, const real_t *zImag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  // Same division by digits as sqrtComplex. The commands here pass 39 digits and the cubic solver
  // passes 159.
  if(realContext->digits <= 75) {
    curtComplex75(zReal, zImag, resReal, resImag, realContext);
  }
  else if(realContext->digits <= 159) {
    curtComplex159(zReal, zImag, resReal, resImag, realContext);
  }
  else {
    char bug[64];
    snprintf(bug, sizeof(bug), "Exceed digits :curtComplex159: %d", (int)realContext->digits);
    displayBugScreen(bug);
  }
}

// ---------------------------------------------------------------------------
// Two plain reals in Y and X
// ---------------------------------------------------------------------------

typedef bool (*realShortPath_t)(const real_t *y, const real_t *x, real_t *res, realContext_t *ctx);
typedef bool (*real34ShortPath_t)(const real34_t *y, const real34_t *x, real34_t *res);

// res := the short path's result for y and x, encoded as the general
// route's result register encodes it; false when the short path declines.
static bool real34sByShortPath(realShortPath_t kernel, const real34_t *y34, const real34_t *x34, real34_t *res) {
  real_t y, x, r;
  real34ToReal(y34, &y);
  real34ToReal(x34, &x);
  realContext_t ctx = shortPathContext();
  // When the kernel declines, res has not been touched and the caller can go on to the general
  // route.
  if(!kernel(&y, &x, &r, &ctx)) {
    return false;
  }
  realToReal34InContext(&r, res, &ctxtReal34);
  return true;
}

// Y and X plain reals, as nearly always, whose result the short path
// answers: the result written into X in place (the register keeps its
// shape; the result has no tag), last X saved and Y dropped. The short
// path's result is a normal number of at most the significant digits,
// which the general route's result adjustment would leave as it is, so
// that route is not taken. False, with nothing done, otherwise.
static bool dyadicRealsInPlace(real34ShortPath_t kernel) {
  if(getRegisterDataType(REGISTER_X) != dtReal34 || getRegisterDataType(REGISTER_Y) != dtReal34) {
    return false;
  }
  real34_t result;
  // The result is kept in a local because X must still hold its old value when last X is saved.
  if(!kernel(REGISTER_REAL34_DATA(REGISTER_Y), REGISTER_REAL34_DATA(REGISTER_X), &result)) {
    return false;
  }
  // If last X cannot be saved, neither X nor Y is changed, yet true is returned so that the
  // general route does not run after the failure.
  if(saveLastX()) {
    *REGISTER_REAL34_DATA(REGISTER_X) = result;
    setRegisterTag(REGISTER_X, amNone);
    fnDropY(NOPARAM);
  }
  return true;
}

// ---------------------------------------------------------------------------
// y^x
// ---------------------------------------------------------------------------

// y^x of two encoded reals as Kavlo_Power34 answers it; y^0.5 (y not 1) is
// its square root, taken from the encoding.
static bool powerOfReal34s(const real34_t *y, const real34_t *x, real34_t *res) {
  // The exponent 0.5, built once as coefficient 5 with exponent -1.
  static const real34_t half = [] {
    real34_t h;
    real34SetCoefficient(&h, 5, -1, false);
    return h;
  }();
  uint128_t m;
  int32_t e;
  bool negative;
  // The comparison is of encodings, so another encoding of one half simply takes the ordinary
  // power route. The last condition excludes y = 1 however it is written: 1.00 has m = 100 and e =
  // -2, and 100 equals 10^2.
  if(memcmp(x, &half, sizeof(half)) == 0 && real34GetCoefficient(y, &m, &e, &negative) && !(e <= 0 && e > -34 && m == uint128PowerOfTen(-e))) {
    realContext_t ctx = shortPathContext();
    return Kavlo_SquareRootReal34(y, res, &ctx);
  }
  return real34sByShortPath(&Kavlo_Power34, y, x, res);
}

void fnPower(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(dyadicRealsInPlace(&powerOfReal34s)) {
    return;
  }
  processIntRealComplexDyadicFunction(&powReal, &powCplx, &powShoI, &powLonI);
}

void powReal(void) {
  real_t y, x, r;
  if(!getRegisterAsReal(REGISTER_Y, &y) || !getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  if(realIsInfinite(&y)) {
    if(realIsZero(&x)) {
      realResult(const_NaN);
    }
    else if(realIsNegative(&x) || !realIsFiniteInteger(&x)) {
      realResult(const_plusInfinity);
    }
    else {
      realResult(realIsNegative(&y) && realIsOdd(&x) ? const_minusInfinity : const_plusInfinity);
    }
    return;
  }
  realContext_t ctx = shortPathContext();
  // Tried before the 39-digit route, which runs only if this kernel declines.
  if(Kavlo_Power34(&y, &x, &r, &ctx)) {
    realResult(&r);
    return;
  }
  PowerReal(&y, &x, &r, &ctxtReal39);
  // A NaN from a negative base and a fractional exponent means that the power is not real:
  // (-4)^0.5 is 2i. X and Y are still unchanged, so powCplx can read them again. A NaN from other
  // input is stored as the result.
  if(realIsNaN(&r) && realIsNegative(&y) && !realIsNaN(&y) && !realIsAnInteger(&x) && !realIsNaN(&x)) {
    if(getSystemFlag(FLAG_CPXRES)) {
      powCplx();
    }
    else {
      domainErrorInX("In function powReal:", "cannot do complex results if CPXRES is not set");
    }
    return;
  }
  realResult(&r);
}

void powCplx(void) {
  real_t yr, yi, xr, xi;
  if(!getRegisterAsComplex(REGISTER_Y, &yr, &yi) || !getRegisterAsComplex(REGISTER_X, &xr, &xi)) {
    return;
  }
  PowerComplex(&yr, &yi, &xr, &xi, &xr, &xi, &ctxtReal39);
  convertComplexToResultRegister(&xr, &xi, REGISTER_X);
}

void powShoI(void) {
  int16_t eSign, bSign;
  const uint64_t e = Kavlo_extract_value(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), &eSign);
  const uint64_t b = Kavlo_extract_value(*REGISTER_SHORT_INTEGER_DATA(REGISTER_Y), &bSign);
  // The result takes over the tag of Y, which is read here because X gets a new shape below.
  const uint32_t base = getRegisterTag(REGISTER_Y);
  // The reciprocal of 1 or -1 is the value itself, so the word of Y is copied and the result
  // remains a short integer.
  if(b == 1 && e == 1 && eSign != 0) {
    const uint64_t word = *REGISTER_SHORT_INTEGER_DATA(REGISTER_Y);
    reallocateRegister(REGISTER_X, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, base);
    *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = word;
    return;
  }
  // Other negative exponents give fractions, such as 2^-3 = 0.125, and are left to the real
  // handler. A zero that carries a sign counts as exponent 0.
  if(eSign != 0 && e != 0) {
    powReal();
    return;
  }
  // The power is formed before X is reallocated, since it still needs the exponent stored there.
  const uint64_t word = Kavlo_intPower(*REGISTER_SHORT_INTEGER_DATA(REGISTER_Y), *REGISTER_SHORT_INTEGER_DATA(REGISTER_X));
  reallocateRegister(REGISTER_X, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, base);
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = word;
}

void powLonI(void) {
  longInteger_t base, exponent, result;
  if(getRegisterAsLongIntQuiet(REGISTER_Y, base, nullptr) != ERROR_NONE) {
    longIntegerFree(base);
    return;
  }
  // By now both numbers have been handed out, so this exit frees both, whereas the one above frees
  // only the base.
  if(getRegisterAsLongIntQuiet(REGISTER_X, exponent, nullptr) != ERROR_NONE) {
    longIntegerFree(base);
    longIntegerFree(exponent);
    return;
  }
  if(longIntegerIsZero(base) && longIntegerIsZero(exponent)) {
    domainErrorInX("In function powLonI: Cannot calculate 0^0!", nullptr);
  }
  else if(longIntegerIsNegative(exponent) && !(mpz_cmpabs_ui(base, 1) == 0 && longIntegerCompareInt(exponent, -1) == 0)) {
    powReal();
  }
  else {
    longIntegerInit(result);
    longIntegerPower(base, exponent, result);
    // After a failed multiplication X keeps the exponent instead of receiving a partial product.
    if(lastErrorCode == ERROR_NONE) {
      convertLongIntegerToLongIntegerRegister(result, REGISTER_X);
    }
    longIntegerFree(result);
  }
  longIntegerFree(base);
  longIntegerFree(exponent);
}

// ---------------------------------------------------------------------------
// x-th root of y
// ---------------------------------------------------------------------------

static bool rootOfReal34s(const real34_t *y, const real34_t *x, real34_t *res) {
  return real34sByShortPath(&Kavlo_Root34, y, x, res);
}

void fnXthRoot(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(dyadicRealsInPlace(&rootOfReal34s)) {
    return;
  }
  processIntRealComplexDyadicFunction(&doXthRootReal, &doXthRootCplx, &doXthRootShoI, &doXthRootLonI);
}

void doXthRootLonI(void) {
  longInteger_t n, y, root;
  getRegisterAsLongIntQuiet(REGISTER_X, n, nullptr);
  getRegisterAsLongIntQuiet(REGISTER_Y, y, nullptr);
  longIntegerInit(root);
  bool done = false;
  if(longIntegerIsZero(n)) {
    domainErrorInX("In function doXthRootLonI: Cannot divide by 0!", nullptr);
    done = true;
  }
  else if(longIntegerIsZero(y)) {
    convertLongIntegerToLongIntegerRegister(y, REGISTER_X);
    done = true;
  }
  else if(longIntegerCompareInt(y, 2147483640) < 0 && longIntegerCompareInt(n, 1) >= 0 && longIntegerCompareInt(n, 2147483647) <= 0) {
    const uint32_t index = (uint32_t)mpz_get_ui(n);
    if(!longIntegerIsNegative(y)) {
      done = longIntegerRoot(y, index, root);
    }
    else if((index & 1u) != 0) {
      mpz_neg(y, y);
      done = longIntegerRoot(y, index, root);
      mpz_neg(root, root);
    }
    if(done) {
      convertLongIntegerToLongIntegerRegister(root, REGISTER_X);
    }
  }
  longIntegerFree(n);
  longIntegerFree(y);
  longIntegerFree(root);
  // No exact integer root was found. The registers have not been written, so they are read again
  // as reals and rooted at 75 digits.
  if(!done) {
    real_t yr, xr;
    if(getRegisterAsReal(REGISTER_Y, &yr) && getRegisterAsReal(REGISTER_X, &xr)) {
      xthRootReal(&yr, &xr, &ctxtReal75);
    }
  }
}

void doXthRootShoI(void) {
  // The tag has to be read first, because the conversions below replace both registers with long
  // integers.
  const uint32_t base = getRegisterTag(REGISTER_Y);
  convertShortIntegerRegisterToLongIntegerRegister(REGISTER_X, REGISTER_X);
  convertShortIntegerRegisterToLongIntegerRegister(REGISTER_Y, REGISTER_Y);
  doXthRootLonI();
  // Only an integer result is turned back into a short integer with the saved tag. A real or
  // complex result from the fallback stays as it is.
  if(lastErrorCode == ERROR_NONE && getRegisterDataType(REGISTER_X) == dtLongInteger) {
    convertLongIntegerRegisterToShortIntegerRegister(REGISTER_X, REGISTER_X);
    setRegisterTag(REGISTER_X, base);
  }
}

void doXthRootReal(void) {
  real_t y, x;
  if(!getRegisterAsReal(REGISTER_Y, &y) || !getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // Infinite input is refused here, before either kernel sees it, unless FLAG_SPCRES is set.
  if((realIsInfinite(&x) || realIsInfinite(&y)) && !getSystemFlag(FLAG_SPCRES)) {
    domainErrorInX("In function doXthRootReal:", "cannot use \x80\xb1\xa2\x1e as X or Y input of xthRoot when flag D is not set");
    return;
  }
  realContext_t ctx = shortPathContext();
  real_t root;
  // The short path gets the first try; xthRootReal then deals with what it declines, including the
  // even roots of negative numbers.
  if(Kavlo_Root34(&y, &x, &root, &ctx)) {
    realResult(&root);
    return;
  }
  xthRootReal(&y, &x, &ctxtReal39);
}

void doXthRootCplx(void) {
  real_t a, b, c, d;
  if(!getRegisterAsComplex(REGISTER_Y, &a, &b) || !getRegisterAsComplex(REGISTER_X, &c, &d)) {
    return;
  }
  if(realIsInfinite(&a) || realIsInfinite(&b)) {
    const bool xZero = realIsZero(&c) && realIsZero(&d);
    convertComplexToResultRegister(xZero ? const_NaN : const_plusInfinity, xZero ? const_NaN : const_plusInfinity, REGISTER_X);
    return;
  }
  xthRootComplex(&a, &b, &c, &d, &ctxtReal39);
}

// ---------------------------------------------------------------------------
// Square root
// ---------------------------------------------------------------------------

// A positive real in X, as nearly always: its root from the encoding,
// rounded once to the significant digits, written back in place (the
// register keeps its shape; the result has no tag). A positive finite root
// of at most the significant digits is what the general route's result
// adjustment would leave as it is, so that route is not taken. False, with
// nothing done, for the other reals.
static bool squareRootOfPositiveReal(void) {
  realContext_t ctx = shortPathContext();
  real34_t root;
  if(!Kavlo_SquareRootReal34(REGISTER_REAL34_DATA(REGISTER_X), &root, &ctx)) {
    return false;
  }
  // X is overwritten only after its old value has been saved. If that fails X stays as it is, and
  // true still keeps the general route from running.
  if(saveLastXOfMonadicItem()) {
    *REGISTER_REAL34_DATA(REGISTER_X) = root;
    setRegisterTag(REGISTER_X, amNone);
  }
  return true;
}

void fnSquareRoot(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint32_t type = getRegisterDataType(REGISTER_X);
  // Matrices are sorted out first, because the dispatch below has handlers for numbers only.
  if(type == dtReal34Matrix || type == dtComplex34Matrix) {
    fnMatrixSquareRoot(NOPARAM);  // the matrix root, not element by element
    return;
  }
  // The type test must come first, since the helper reads X directly as an encoded real.
  if(type == dtReal34 && squareRootOfPositiveReal()) {
    return;
  }
  processIntRealComplexMonadicFunction(&sqrtReal, &sqrtCplx, &sqrtShoI, &sqrtLonI);
}

// Besides plain reals this serves long integers that are not perfect squares, which rootLonI sends
// here with X unchanged.
void sqrtReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  if(realIsInfinite(&x) && !getSystemFlag(FLAG_SPCRES)) {
    domainErrorInX("In function sqrtReal:", "cannot use \x80\xb1\xa2\x1e as X input of sqrt when flag D is not set");
    return;
  }
  // Negative zero is let through and treated as zero. With FLAG_CPXRES set, -9 becomes the complex
  // number 0 + 3i.
  if(realIsNegative(&x) && !realIsZero(&x)) {
    if(getSystemFlag(FLAG_CPXRES)) {
      realSetPositiveSign(&x);
      realSquareRoot(&x, &x, &ctxtReal39);
      convertComplexToResultRegister(const_0, &x, REGISTER_X);
    }
    else {
      domainErrorInX("In function sqrtReal:", "\xa2\x1a\x83\x7f doesn't work on a negative real when flag I is not set!");
    }
    return;
  }
  realContext_t ctx = shortPathContext();   // rounded once, to the significant digits
  real_t root;
  if(Kavlo_SquareRoot34(&x, &root, &ctx)) {
    realResult(&root);
    return;
  }
  // The fallback uses the same context as the short path, so the root is rounded once whichever of
  // the two computes it.
  realSquareRoot(&x, &x, &ctx);
  realResult(&x);
}

void sqrtCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  realContext_t ctx = shortPathContext();
  // The fallback reads a and b again, so the kernel has to leave them unchanged whenever it
  // declines, even though they are also its outputs.
  if(!Kavlo_SquareRootComplex34(&a, &b, &a, &b, &ctx)) {
    sqrtComplex(&a, &b, &a, &b, &ctxtReal39);
  }
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

void sqrtShoI(void) {
  int16_t sign;
  const uint64_t magnitude = Kavlo_extract_value(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), &sign);
  // A negative word leaves the integer domain only when complex results are allowed; otherwise it
  // goes to the integer square root with its sign. A zero that carries a sign stays an integer.
  if(sign != 0 && magnitude != 0 && getSystemFlag(FLAG_CPXRES)) {
    real_t m;
    convertShortIntegerRegisterToReal(REGISTER_X, &m, &ctxtReal39);
    realSetPositiveSign(&m);
    realSquareRoot(&m, &m, &ctxtReal39);
    convertComplexToResultRegister(const_0, &m, REGISTER_X);
    return;
  }
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_intSqrt(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X));
}

void rootLonI(uint32_t n) {
  longInteger_t x, root;
  convertLongIntegerRegisterToLongInteger(REGISTER_X, x);
  longIntegerInit(root);
  bool exact = false;
  // A negative x is tried only for the cube root, since no integer squares to a negative number.
  if(n == 3 || !longIntegerIsNegative(x)) {
    exact = longIntegerRoot(x, n, root);
  }
  if(exact) {
    convertLongIntegerToLongIntegerRegister(root, REGISTER_X);
  }
  longIntegerFree(x);
  longIntegerFree(root);
  // X still holds the original integer, so the real routine can read it: 16 gives the integer 4,
  // while 17 ends as the real 4.1231. Any n other than 2 is taken as a cube root here, so n must
  // be 2 or 3.
  if(!exact) {
    if(n == 2) {
      sqrtReal();
    }
    else {
      curtReal();
    }
  }
}

void sqrtLonI(void) {
  rootLonI(2);
}

// ---------------------------------------------------------------------------
// Cube root
// ---------------------------------------------------------------------------

void fnCubeRoot(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // There is no attempt to work in place here; the short path for reals is tried inside curtReal.
  processIntRealComplexMonadicFunction(&curtReal, &curtCplx, &curtShoI, &curtLonI);
}

void curtReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  if(realIsInfinite(&x) && !getSystemFlag(FLAG_SPCRES)) {
    domainErrorInX("In function curtReal:", "cannot use \x80\xb1\xa2\x1e as X input of curt when flag D is not set");
    return;
  }
  realContext_t ctx = shortPathContext();
  real_t rounded;
  if(Kavlo_CubeRoot34(&x, &rounded, &ctx)) {
    realResult(&rounded);
    return;
  }
  // A negative x needs no complex branch, as every real number has a real cube root: -8 gives -2.
  realCubeRoot(&x, &x, &ctxtReal39);
  realResult(&x);
}

void curtCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  // At 39 digits this takes the shorter method, so a complex number with a zero imaginary part
  // gets the real cube root, negative for a negative input.
  curtComplex(&a, &b, &a, &b, &ctxtReal39);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

// The integer part of the cube root of the word's magnitude, exactly: the
// real cube root of an exact cube may come out just below the integer.
void curtShoI(void) {
  int16_t sign;
  const uint64_t magnitude = Kavlo_extract_value(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), &sign);
  mpz_t m;
  mpz_init_set_ui(m, 0);
  // The magnitude is imported as one 8-byte word because the unsigned long taken by the simpler
  // GMP setters may have only 32 bits.
  mpz_import(m, 1, 1, sizeof(magnitude), 0, 0, &magnitude);
  // mpz_root truncates, so 27 and 30 both give 3.
  mpz_root(m, m, 3);
  // The cube root of a 64-bit number is at most 2642245, so it fits an unsigned long of any width.
  // The sign, kept apart until now, is joined again when the word is built.
  const uint64_t root = mpz_get_ui(m);
  mpz_clear(m);
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_build_value(root, sign);
}

void curtLonI(void) {
  rootLonI(3);
}
