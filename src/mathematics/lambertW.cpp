/*
 * Computes the Lambert W function, the solution w of w·e^w = x, on its two real branches and on
 * the complex principal branch, and the inverse w·e^w. The kernels choose between an iteration on
 * y = w + 1 close to the branch point -1/e and a plain one on w elsewhere, work with extra digits
 * and round once at the end. They report failure as NaN and raise no error themselves. The item
 * handlers therefore test the domain first, then call a kernel and write X.
 */
#include "mathematics/lambertW.h"

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/gammaKernels.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/powersAndRoots.h"

namespace {

// p = e·x + 1 = e·(x + 1/e) at 75 digits.
void branchDistance(const real_t *x, real_t *p, real_t *xPlusInverseE) {
  // For x close to -1/e the leading digits cancel in the sum; 75 digits leave about 40 good ones
  // even when a 34-digit x agrees with -1/e to its last place. The precision is therefore fixed
  // and not taken from the caller.
  real_t e, inverseE;
  realExp(const_1, &e, &ctxtReal75);
  realDivide(&inverseE, const_1, &e, &ctxtReal75);
  realAdd(xPlusInverseE, x, &inverseE, &ctxtReal75);
  realMultiply(p, xPlusInverseE, &e, &ctxtReal75);
}

// A value below -1/e by no more than the rounding of -1/e to 34 digits.
bool atTheBranchPoint(const real_t *xPlusInverseE) {
  // Rounded to 34 digits, -1/e becomes -0.3678794411714423215955237701614609, which lies about
  // 3.3E-35 below the true value and so within this tolerance. The comparison ignores the sign, so
  // callers test the sign of p themselves.
  real_t tolerance;
  stringToReal(&tolerance, "1E-33", &ctxtReal39);
  return realCompareAbsLessThan(xPlusInverseE, &tolerance);
}

// W near the branch point: y = w + 1 from q = ±sqrt(2p) by the series
// q - q²/3 + 11q³/72 - 43q⁴/540, then Newton's steps on (y - 1)·e^y = ex.
void nearBranchPoint(const real_t *p, bool negativeBranch, real_t *res, realContext_t *ctx) {
  // The sign of q selects the branch: positive gives w > -1, negative w < -1. For p = 0.02 on the
  // upper branch q = 0.2 and the series gives y = 0.18776, so w is about -0.81224.
  real_t q, y, t, c, pMinus1;
  realAdd(&q, p, p, ctx);
  realSquareRoot(&q, &q, ctx);
  if(negativeBranch) {
    realChangeSign(&q);
  }
  // The coefficients are kept as integer fractions, highest power first, and divided at the
  // working precision so that none is rounded beforehand.
  static const int32_t series[][2] = {{-43, 540}, {11, 72}, {-1, 3}, {1, 1}};
  realZero(&y);
  for(const auto &coefficient : series) {
    int32ToReal(&c, coefficient[0]);
    int32ToReal(&t, coefficient[1]);
    realDivide(&c, &c, &t, ctx);
    realFMA(&y, &y, &q, &c, ctx);  // Horner in q; the last factor q below
  }
  realMultiply(&y, &y, &q, ctx);
  realSubtract(&pMinus1, p, const_1, ctx);
  real_t tolerance;
  stringToReal(&tolerance, "1E-40", ctx);
  // The step divides by y, which is why a zero y ends the loop.
  for(int32_t step = 0; step < lambertRealSteps && !realIsZero(&y); step++) {
    // y' = y + ((p - 1)(e^-y - 1) - y + p) / y
    real_t minusY, numerator, next;
    realMinus(&minusY, &y, ctx);
    // e^-y - 1 is taken as one function because y is small here and subtracting 1 afterwards would
    // cancel digits.
    Kavlo_ExpM1(&minusY, &t, ctx);
    realMultiply(&numerator, &pMinus1, &t, ctx);
    realSubtract(&numerator, &numerator, &y, ctx);
    realAdd(&numerator, &numerator, p, ctx);
    realDivide(&numerator, &numerator, &y, ctx);
    realAdd(&next, &y, &numerator, ctx);
    const bool converged = realCompareAbsLessThan(&numerator, &tolerance);
    realCopy(&y, &next);
    if(converged) {
      break;
    }
  }
  realSubtract(res, &y, const_1, ctx);
}

// Halley's iteration on w - x e^-w = 0 from a logarithmic start.
void halley(const real_t *x, bool negativeBranch, real_t *res, realContext_t *ctx) {
  // Solves w·e^w = x in the form divided by e^w, which keeps f on the scale of w even for large x.
  // The start has to lie on the wanted side of -1, because the iteration has no other knowledge of
  // the branch.
  real_t w, t;
  if(negativeBranch) {
    // L = ln(-x); w = L - ln(-L)
    real_t l;
    // x lies between -0.25 and 0 here, so l is below -1.38 and the second logarithm has a positive
    // argument. For x = -0.1 the start is -2.3026 - 0.8340 = -3.1366, against the solution
    // -3.5772.
    realMinus(&l, x, ctx);
    Kavlo_Ln(&l, &l, ctx);
    realMinus(&t, &l, ctx);
    Kavlo_Ln(&t, &t, ctx);
    realSubtract(&w, &l, &t, ctx);
  }
  else {
    Kavlo_Ln1P(x, &w, ctx);
    // The correction is applied only above 1, where the logarithm of w is positive. For x = 100 it
    // takes the start from 4.615 to 3.086, against the solution 3.386.
    if(realCompareGreaterThan(&w, const_1)) {
      Kavlo_Ln(&w, &t, ctx);
      realSubtract(&w, &w, &t, ctx);
    }
  }
  real_t tolerance;
  stringToReal(&tolerance, "1E-37", ctx);
  bool converged = false;
  for(int32_t step = 0; step < lambertRealSteps; step++) {
    // f = w - x / e^w; u = f / (w + 1); s = 1 - (1 + 1/(w + 1))·u/2; w' = w - u/s
    real_t f, u, s, w1, next;
    realExp(&w, &t, ctx);
    realDivide(&f, x, &t, ctx);
    realSubtract(&f, &w, &f, ctx);
    realAdd(&w1, &w, const_1, ctx);
    realDivide(&u, &f, &w1, ctx);
    realDivide(&s, const_1, &w1, ctx);
    // 1 + 1/(w + 1) is the factor (w + 2)/(w + 1) of Halley's formula.
    realAdd(&s, &s, const_1, ctx);
    realMultiply(&s, &s, &u, ctx);
    realMultiply(&s, &s, const_1on2, ctx);
    realSubtract(&s, const_1, &s, ctx);
    realDivide(&t, &u, &s, ctx);
    realSubtract(&next, &w, &t, ctx);
    // NaN cannot meet the convergence test, so it is stored and ends the loop at once.
    if(realIsNaN(&next)) {
      realCopy(&w, &next);
      break;
    }
    // A relative error has no meaning against zero, so for a zero value the size of the previous
    // one is tested instead.
    const bool close = realIsZero(&next) ? realCompareAbsLessThan(&w, &tolerance) : Kavlo_RelativeError(&next, &w, &tolerance, ctx);
    realCopy(&w, &next);
    // converged still describes the previous step, so one further step is taken after two values
    // first agree.
    if(converged) {
      break;
    }
    converged = close;
  }
  realCopy(res, &w);
}

}  // namespace

// res may be the same storage as x, as the handlers use it: the value is built in r and x is no
// longer needed when res is written. Infinite input gives NaN on both branches.
void Kavlo_LambertW(const real_t *x, real_t *res, bool negativeBranch, realContext_t *realContext) {
  if(realIsSpecial(x)) {
    realSetNaN(res);
    return;
  }
  if(realIsZero(x)) {
    // On the lower branch w falls without limit as x rises to 0.
    if(negativeBranch) {
      realSetMinusInfinity(res);
    }
    else {
      realZero(res);
    }
    return;
  }
  if(negativeBranch && !realIsNegative(x)) {
    realSetNaN(res);
    return;
  }
  realContext_t ctx = contextOfAtLeast(realContext, 39);
  real_t bound, r;
  // Below these bounds w + 1 gets small, and halley divides by it; the other method works on w + 1
  // directly. Everything below -1/e also comes this way and is sorted out by the sign of p.
  stringToReal(&bound, negativeBranch ? "-0.25" : "-0.3", &ctx);
  if(realCompareLessEqual(x, &bound)) {
    real_t p, xPlusInverseE;
    branchDistance(x, &p, &xPlusInverseE);
    if(realIsNegative(&p) || realIsZero(&p)) {
      // A value that is -1/e up to its rounding gives exactly -1, where both branches meet.
      if(atTheBranchPoint(&xPlusInverseE)) {
        realMinus(res, const_1, realContext);
      }
      else {
        realSetNaN(res);
      }
      return;
    }
    nearBranchPoint(&p, negativeBranch, &r, &ctx);
  }
  else {
    halley(x, negativeBranch, &r, &ctx);
  }
  realPlus(res, &r, realContext);
}

// Principal branch only. The inputs are copied before any result is written, so the results may
// share their storage. A start is chosen by the distance from -1/e and refined by Newton's method;
// no convergence gives NaN in both parts.
void Kavlo_ComplexLambertW(const real_t *xReal, const real_t *xImag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  if(realIsSpecial(xReal) || realIsSpecial(xImag)) {
    realSetNaN(resReal);
    realSetNaN(resImag);
    return;
  }
  if(realIsZero(xReal) && realIsZero(xImag)) {
    realZero(resReal);
    realZero(resImag);
    return;
  }
  realContext_t ctx = contextOfAtLeast(realContext, 51);
  // A negative zero as imaginary part marks the lower side of the cut. The value is computed for
  // the upper side, and the imaginary part changes sign at the end.
  const bool belowTheCut = realIsZero(xImag) && realIsNegative(xImag);
  real_t zr, zi, wr, wi, tr, ti;
  realCopy(&zr, xReal);
  realCopy(&zi, xImag);
  if(belowTheCut) {
    realSetPositiveSign(&zi);  // the conjugate of the value above the cut
  }
  // the start
  real_t pr, pi, xPlusInverseE, modulus;
  branchDistance(&zr, &pr, &xPlusInverseE);
  real_t e;
  realExp(const_1, &e, &ctxtReal75);
  // The imaginary part of p is a plain product without cancellation, so the working precision is
  // enough.
  realMultiply(&pi, &zi, &e, &ctx);
  complexMagnitude(&xPlusInverseE, &zi, &modulus, &ctx);
  real_t three, half;
  int32ToReal(&three, 3);
  // Here modulus is the distance of z from -1/e; this disc also contains z near 0.
  if(realCompareLessThan(&modulus, const_1on2)) {
    // Near the branch point Newton's steps work on y = w + 1, with
    // (y - 1)·e^y = p - 1 written without cancellation:
    // N = (p - 1)(e^-y - 1) - y + p, f' = p + (p - 1)(e^-y - 1), y' = y + N/f'.
    real_t yr, yi, qr, qi, ar, ai, nr, ni, dr, di;
    realAdd(&qr, &pr, &pr, &ctx);
    realAdd(&qi, &pi, &pi, &ctx);
    sqrtComplex(&qr, &qi, &yr, &yi, &ctx);
    // For real z below -1/e this picks the root with positive imaginary part: z = -0.5 gives 2p =
    // -0.71828 and the start y = 0.8475i.
    if(realIsZero(&pi)) {
      realSetPositiveSign(&yi);
    }
    real_t pm1;
    realSubtract(&pm1, &pr, const_1, &ctx);
    real_t tolerance;
    stringToReal(&tolerance, "1E-45", &ctx);
    bool converged = false;
    for(int32_t step = 0; step < lambertComplexSteps && !converged; step++) {
      real_t myr, myi;
      realMinus(&myr, &yr, &ctx);
      realMinus(&myi, &yi, &ctx);
      expM1Complex(&myr, &myi, &ar, &ai, &ctx);
      mulComplexComplex(&pm1, &pi, &ar, &ai, &ar, &ai, &ctx);  // (p - 1)(e^-y - 1)
      realSubtract(&nr, &ar, &yr, &ctx);
      realAdd(&nr, &nr, &pr, &ctx);
      realSubtract(&ni, &ai, &yi, &ctx);
      realAdd(&ni, &ni, &pi, &ctx);
      // The derivative (p - 1)·e^-y + 1 equals y at the solution, so it gets small only close to
      // the branch point.
      realAdd(&dr, &ar, &pr, &ctx);
      realAdd(&di, &ai, &pi, &ctx);
      divComplexComplex(&nr, &ni, &dr, &di, &nr, &ni, &ctx);
      realAdd(&tr, &yr, &nr, &ctx);
      realAdd(&ti, &yi, &ni, &ctx);
      // half serves as scratch here: it holds the modulus of the new y and then the allowed
      // change, 1E-45 of that modulus.
      complexMagnitude(&tr, &ti, &half, &ctx);
      realMultiply(&half, &half, &tolerance, &ctx);
      converged = Kavlo_ComplexAbsError(&tr, &ti, &yr, &yi, &half, &ctx);
      realCopy(&yr, &tr);
      realCopy(&yi, &ti);
      if(realIsNaN(&yr) || realIsNaN(&yi)) {
        break;
      }
    }
    if(!converged) {
      realSetNaN(resReal);
      realSetNaN(resImag);
      return;
    }
    realSubtract(&yr, &yr, const_1, &ctx);
    if(belowTheCut) {
      realChangeSign(&yi);
    }
    realPlus(resReal, &yr, realContext);
    realPlus(resImag, &yi, realContext);
    return;
  }
  // This ring contains z = -1, where the start ln(1 + z) used further out would be infinite.
  if(realCompareLessThan(&modulus, const_1)) {
    // w = -1 + sqrt(2p)
    realAdd(&pr, &pr, &pr, &ctx);
    realAdd(&pi, &pi, &pi, &ctx);
    sqrtComplex(&pr, &pi, &wr, &wi, &ctx);
    if(realIsZero(&pi)) {
      realSetPositiveSign(&wi);
    }
    realSubtract(&wr, &wr, const_1, &ctx);
  }
  else {
    complexMagnitude(&zr, &zi, &modulus, &ctx);
    // Beyond 3 the logarithm of z has a modulus above 1, so its own logarithm is well away from
    // the singularity at 0.
    if(realCompareGreaterThan(&modulus, &three)) {
      lnComplex(&zr, &zi, &wr, &wi, &ctx);
      lnComplex(&wr, &wi, &tr, &ti, &ctx);
      realSubtract(&wr, &wr, &tr, &ctx);
      realSubtract(&wi, &wi, &ti, &ctx);
    }
    else {
      lnP1Complex(&zr, &zi, &wr, &wi, &ctx);
    }
  }
  // Newton: w' = w - (w e^w - z) / (e^w (w + 1))
  real_t tolerance, scale;
  stringToReal(&tolerance, "1E-37", &ctx);
  bool converged = false;
  for(int32_t step = 0; step < lambertComplexSteps && !converged; step++) {
    real_t er, ei, nr, ni, dr, di, next_r, next_i;
    expComplex(&wr, &wi, &er, &ei, &ctx);
    mulComplexComplex(&er, &ei, &wr, &wi, &nr, &ni, &ctx);
    realSubtract(&nr, &nr, &zr, &ctx);
    realSubtract(&ni, &ni, &zi, &ctx);
    realAdd(&tr, &wr, const_1, &ctx);
    mulComplexComplex(&er, &ei, &tr, &wi, &dr, &di, &ctx);
    divComplexComplex(&nr, &ni, &dr, &di, &nr, &ni, &ctx);
    realSubtract(&next_r, &wr, &nr, &ctx);
    realSubtract(&next_i, &wi, &ni, &ctx);
    complexMagnitude(&next_r, &next_i, &scale, &ctx);
    // The allowed change is relative for large w but does not shrink below 1E-37, so a w close to
    // 0 can still converge.
    if(realCompareLessThan(&scale, const_1)) {
      realCopy(&scale, const_1);
    }
    realMultiply(&scale, &scale, &tolerance, &ctx);
    converged = Kavlo_ComplexAbsError(&next_r, &next_i, &wr, &wi, &scale, &ctx);
    realCopy(&wr, &next_r);
    realCopy(&wi, &next_i);
    if(realIsNaN(&wr) || realIsNaN(&wi)) {
      break;
    }
  }
  if(!converged) {
    realSetNaN(resReal);
    realSetNaN(resImag);
    return;
  }
  if(belowTheCut) {
    realChangeSign(&wi);
  }
  realPlus(resReal, &wr, realContext);
  realPlus(resImag, &wi, realContext);
}

namespace {

void wError(const char *function, const char *line1, const char *line2) {
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, line1, line2, nullptr);
}

// x below -1/e (beyond what -1/e rounds to in 34 digits).
bool belowInverseE(const real_t *x) {
  // Uses the same distance and tolerance as Kavlo_LambertW, so an argument accepted here does not
  // come back as NaN for lying below -1/e.
  real_t p, d;
  branchDistance(x, &p, &d);
  return realIsNegative(&p) && !realIsZero(&p) && !atTheBranchPoint(&d);
}

// Without the special-results flag a NaN becomes an error and X stays as it was; with the flag the
// NaN is written.
void complexResult(real_t *a, real_t *b) {
  if(realIsNaN(a) || realIsNaN(b)) {
    if(!getSystemFlag(FLAG_SPCRES)) {
      wError("In function fnWpositive:", "no convergence (flag D is not set)", nullptr);
      return;
    }
  }
  convertComplexToResultRegister(a, b, REGISTER_X);
}

}  // namespace

void wPosReal(void) {
  real_t x, y;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // NaN skips this test and goes to the real kernel, which returns NaN.
  if(!realIsNaN(&x) && belowInverseE(&x)) {
    if(!getSystemFlag(FLAG_CPXRES)) {
      wError("In function wPosReal:", "X < -e^(-1)", "and CPXRES is not set!");
      return;
    }
    // The positive zero selects the upper side of the cut, so the result has a positive imaginary
    // part.
    realZero(&y);
    Kavlo_ComplexLambertW(&x, &y, &x, &y, &ctxtReal39);
    complexResult(&x, &y);
    return;
  }
  Kavlo_LambertW(&x, &x, false, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void wPosCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  Kavlo_ComplexLambertW(&a, &b, &a, &b, &ctxtReal39);
  complexResult(&a, &b);
}

void wNegReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // Zero is let through and gives minus infinity; NaN is refused here along with the values
  // outside the interval from -1/e to 0.
  if(realIsNaN(&x) || (!realIsNegative(&x) && !realIsZero(&x)) || belowInverseE(&x)) {
    wError("In function wNegReal:", "X < -e^(-1) || 0 < X", nullptr);
    return;
  }
  Kavlo_LambertW(&x, &x, true, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void wNegCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  // The lower branch has only a real kernel, so a complex X must lie on the real axis; its result
  // is stored as complex with a zero imaginary part.
  if(!realIsZero(&b)) {
    wError("In function wNegCplx:", "Cannot calculate Wm for complex number with non-zero imaginary part", nullptr);
    return;
  }
  if(realIsNaN(&a) || (!realIsNegative(&a) && !realIsZero(&a)) || belowInverseE(&a)) {
    wError("In function wNegCplx:", "X < -e^(-1) || 0 < X", nullptr);
    return;
  }
  Kavlo_LambertW(&a, &a, true, &ctxtReal39);
  realZero(&b);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

void wInvReal(void) {
  real_t x, e;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // The exponential needs its own variable, as x is still a factor of the product.
  realExp(&x, &e, &ctxtReal39);
  realMultiply(&x, &x, &e, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void wInvCplx(void) {
  real_t a, b, er, ei;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  expComplex(&a, &b, &er, &ei, &ctxtReal39);
  mulComplexComplex(&a, &b, &er, &ei, &a, &b, &ctxtReal39);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

void fnWpositive(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&wPosReal, &wPosCplx);
}

void fnWnegative(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&wNegReal, &wNegCplx);
}

void fnWinverse(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&wInvReal, &wInvCplx);
}
