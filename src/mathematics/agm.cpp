#include "mathematics/agm.h"

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/processFunctions.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/fixedPoint.h"
#include "mathematics/powersAndRoots.h"

#include <cmath>

namespace {

void setNaN(real_t *r, real_t *i) {
  realSetNaN(r);
  if(i != nullptr) {
    realSetNaN(i);
  }
}

// Before a further step of a mean: the step bound and EXIT, each leaving
// NaN; agmDone when the step may run.
agmOutcome_t stepRefused(int32_t step, int32_t *loop, real_t *resr, real_t *resi) {
  if(step == agmMaxSteps) {
    setNaN(resr, resi);
    return agmNoConvergence;
  }
  if(monitorExit(loop, "Iter: ")) {
    setNaN(resr, resi);
    return agmAborted;
  }
  return agmDone;
}

// Whether a and b agree to 1E-(digits - 3) of |a|.
bool meansAgree(const real_t *ar, const real_t *ai, const real_t *br, const real_t *bi, realContext_t *ctx) {
  real_t m, tolerance;
  realSetOne(&tolerance);
  tolerance.exponent = -(ctx->digits - 3);
  complexMagnitude(ar, ai, &m, ctx);
  realMultiply(&tolerance, &tolerance, &m, ctx);
  return Kavlo_ComplexAbsError(ar, ai, br, bi, &tolerance, ctx) || (realIsZero(&m) && realIsZero(br) && realIsZero(bi));
}

// r := a/2 for a signed a.
void halveSigned(fixed_t *r, const fixed_t *a, int n) {
  if(fxIsNegative(a)) {
    fxNegate(r, a, n);
    fxShiftRight(r, r, 1, n);
    fxNegate(r, r, n);
  }
  else {
    fxShiftRight(r, a, 1, n);
  }
}

// r := a·2^s (left, s >= 0) for a non-negative a whose result fits.
void shiftLeftBits(fixed_t *r, const fixed_t *a, int s, int n) {
  const int words = s / 64;
  for(int i = 0; i <= n; i++) {
    r->w[i] = i + words <= n ? a->w[i + words] : 0;
  }
  if(s % 64 != 0) {
    fxShiftLeft(r, r, s % 64, n);
  }
}

// r := a·2^-s (s >= 0) for a non-negative a, truncated.
void shiftRightBits(fixed_t *r, const fixed_t *a, int s, int n) {
  const int words = s / 64;
  for(int i = n; i >= 0; i--) {
    r->w[i] = i >= words ? a->w[i - words] : 0;
  }
  if(s % 64 != 0) {
    fxShiftRight(r, r, s % 64, n);
  }
}

// The fraction bits above the leading one of a non-zero a below 1.
int leadingZeroBits(const fixed_t *a, int n) {
  for(int i = 1; i <= n; i++) {
    if(a->w[i] != 0) {
      return 64 * (i - 1) + __builtin_clzll(a->w[i]);
    }
  }
  return 64 * n;
}

// Whether a non-negative a lies below 2^-e, 0 < e <= 64 n for a of n
// fraction words.
bool belowPowerOfTwo(const fixed_t *a, int e) {
  const int word = (e - 1) / 64 + 1;
  for(int i = 0; i < word; i++) {
    if(a->w[i] != 0) {
      return false;
    }
  }
  return (a->w[word] >> (63 - (e - 1) % 64)) == 0;
}

// r := √x for a non-zero x below 2 in n >= 3 fraction words. x is first
// brought into [1/4, 2) by an even shift 2k (the root comes back by k);
// then y = 1/√x to 53 bits from a double, Newton's y := y + y (1 - x y²)/2,
// the first step in two words, until y carries half the bits, and r := x y
// with one more correction r := r + y (x - r²)/2, which doubles them again.
void fixedSquareRoot(const fixed_t *x0, fixed_t *r, int n) {
  fixed_t x, y, t, e;
  const int k = x0->w[0] != 0 ? 0 : leadingZeroBits(x0, n) / 2;
  shiftLeftBits(&x, x0, 2 * k, n);
  fxFromDouble(&y, 1.0 / std::sqrt(fxToDouble(&x)));
  for(int bits = 53; bits < 32 * n + 8; bits *= 2) {
    const int words = bits < 64 ? 2 : n;
    fxMultiplyUnsigned(&t, &x, &y, words);
    fxMultiplyUnsigned(&t, &t, &y, words);
    fxSetInteger(&e, 1);
    fxSubtract(&e, &e, &t, words);
    fxMultiply(&t, &y, &e, words);
    halveSigned(&t, &t, words);
    fxAdd(&y, &y, &t, words);
  }
  fxMultiplyUnsigned(r, &x, &y, n);
  fxMultiplyUnsigned(&t, r, r, n);
  fxSubtract(&e, &x, &t, n);
  fxMultiply(&t, &y, &e, n);
  halveSigned(&t, &t, n);
  fxAdd(r, r, &t, n);
  if(k != 0) {
    shiftRightBits(r, r, k, n);
  }
}

// The run of two positive reals in binary fixed point, both scaled by the
// power of ten that brings the larger into [0.1, 1), in the fewest words
// (three at least) that carry 12 digits beyond the context even in the
// smaller operand; operands farther apart than six words allow, or
// contexts beyond them, take the decimal run below (false, nothing
// written). The mean stays above 2^-10 then. Once the means agree within
// d < 2^-(16n+8), AGM = M - d²/(16M) with M = (a + b)/2 is off by less
// than 5d⁴/(1024M³), below the last word, and of the sum of E only the
// term of that step is left.
bool fixedPointAgm(const real_t *a0, const real_t *b0, real_t *cr, real_t *ci, real_t *resr, real_t *resi, realContext_t *ctx,
                   agmOutcome_t *outcome) {
  const int32_t topA = a0->exponent + a0->digits;
  const int32_t topB = b0->exponent + b0->digits;
  const int32_t top = topA > topB ? topA : topB;
  const int32_t gap = topA > topB ? topA - topB : topB - topA;
  int n = 3;
  while((int32_t)(64 * n * 0.30102999566398120) - ctx->digits - 12 < gap) {
    if(++n > FRACTION_WORDS) {
      return false;
    }
  }
  fixed_t a, b, d, sum, t;
  decimalToFixed(a0, -top, &a, n);
  decimalToFixed(b0, -top, &b, n);
  fxZero(&sum);
  progressPollStart();
  int32_t loop = 0;
  for(int32_t step = 0; ; step++) {
    fxSubtract(&d, &a, &b, n);
    if(fxIsNegative(&d)) {
      fxNegate(&d, &d, n);
    }
    const bool last = belowPowerOfTwo(&d, 16 * n + 8);
    if(!last) {
      *outcome = stepRefused(step, &loop, resr, resi);
      if(*outcome != agmDone) {
        return true;
      }
    }
    if(cr != nullptr) {
      // 2^(step+1)·(d/2)² = d²·2^(step-1)
      fxMultiplyUnsigned(&t, &d, &d, n);
      if(step == 0) {
        fxShiftRight(&t, &t, 1, n);
      }
      else if(step > 1) {
        shiftLeftBits(&t, &t, step - 1, n);
      }
      fxAdd(&sum, &sum, &t, n);
    }
    if(last) {
      break;
    }
    fxMultiplyUnsigned(&t, &a, &b, n);
    fxAdd(&a, &a, &b, n);
    fxShiftRight(&a, &a, 1, n);
    fixedSquareRoot(&t, &b, n);
  }
  // a := M - d²/(16M), 1/M by Newton's r := r + r (1 - M r) from a double
  fixed_t r, e;
  fxAdd(&a, &a, &b, n);
  fxShiftRight(&a, &a, 1, n);
  fxFromDouble(&r, 1.0 / fxToDouble(&a));
  for(int bits = 53; bits < 32 * n; bits *= 2) {
    fxMultiplyUnsigned(&t, &a, &r, n);
    fxSetInteger(&e, 1);
    fxSubtract(&e, &e, &t, n);
    fxMultiply(&t, &r, &e, n);
    fxAdd(&r, &r, &t, n);
  }
  fxMultiplyUnsigned(&t, &d, &d, n);
  fxMultiplyUnsigned(&t, &t, &r, n);
  fxShiftRight(&t, &t, 4, n);
  fxSubtract(&a, &a, &t, n);
  if(cr != nullptr) {
    real159_t wide;
    real_t acc;
    fixedToDecimal(&sum, n, 2 * top, false, ctx->digits + 3, (real_t *)&wide);
    realAdd(&acc, cr, (real_t *)&wide, ctx);
    realMultiply(cr, &acc, const_1on2, ctx);
    realZero(ci);
  }
  fixedToResult(&a, n, top, resr, ctx);
  realZero(resi);
  *outcome = agmDone;
  return true;
}

// The run of two positive reals: no complex products, no choice of root.
agmOutcome_t positiveRealAgm(const real_t *a0, const real_t *b0, real_t *cr, real_t *ci, real_t *resr, real_t *resi, realContext_t *ctx) {
  agmOutcome_t outcome;
  if(fixedPointAgm(a0, b0, cr, ci, resr, resi, ctx, &outcome)) {
    return outcome;
  }
  real_t a, b, weight, acc, tolerance, d, n;
  realCopy(&a, a0);
  realCopy(&b, b0);
  realCopy(&weight, const_1);
  if(cr != nullptr) {
    realCopy(&acc, cr);
  }
  realSetOne(&tolerance);
  tolerance.exponent = -(ctx->digits - 3);
  progressPollStart();
  int32_t loop = 0;
  for(int32_t step = 0; ; step++) {
    realSubtract(&d, &a, &b, ctx);
    realMultiply(&n, &tolerance, &a, ctx);
    if(realCompareAbsLessThan(&d, &n) || realIsZero(&d)) {
      break;
    }
    if(const agmOutcome_t refused = stepRefused(step, &loop, resr, resi); refused != agmDone) {
      return refused;
    }
    if(cr != nullptr) {
      realAdd(&weight, &weight, &weight, ctx);
      realMultiply(&d, &d, const_1on2, ctx);
      realMultiply(&d, &d, &d, ctx);
      realFMA(&acc, &d, &weight, &acc, ctx);
    }
    realAdd(&n, &a, &b, ctx);
    realMultiply(&n, &n, const_1on2, ctx);
    realMultiply(&b, &a, &b, ctx);
    realSquareRoot(&b, &b, ctx);
    realCopy(&a, &n);
  }
  if(cr != nullptr) {
    realMultiply(cr, &acc, const_1on2, ctx);
    realZero(ci);
  }
  realCopy(resr, &a);
  realZero(resi);
  return agmDone;
}

}  // namespace

agmOutcome_t complexAgmForE(const real_t *ar, const real_t *ai, const real_t *br, const real_t *bi, real_t *cr, real_t *ci,
                            real_t *resr, real_t *resi, realContext_t *realContext) {
  if(realIsSpecial(ar) || realIsSpecial(ai) || realIsSpecial(br) || realIsSpecial(bi)) {
    setNaN(resr, resi);
    if(cr != nullptr) {
      setNaN(cr, ci);
    }
    return agmDone;
  }
  realContext_t *ctx = realContext;
  real_t xr, xi, yr, yi, sum;
  realCopy(&xr, ar);
  realCopy(&xi, ai);
  realCopy(&yr, br);
  realCopy(&yi, bi);
  realAdd(&sum, ar, br, ctx);
  real_t sumI;
  realAdd(&sumI, ai, bi, ctx);
  if((realIsZero(ar) && realIsZero(ai)) || (realIsZero(br) && realIsZero(bi)) || (realIsZero(&sum) && realIsZero(&sumI))) {
    realZero(resr);
    realZero(resi);
    if(cr != nullptr) {
      // the half-differences do not matter then: the integral is not asked
      realMultiply(cr, cr, const_1on2, ctx);
      realMultiply(ci, ci, const_1on2, ctx);
    }
    return agmDone;
  }
  if(realIsZero(ai) && realIsZero(bi) && !realIsNegative(ar) && !realIsNegative(br)) {
    return positiveRealAgm(ar, br, cr, ci, resr, resi, ctx);
  }
  real_t weight, accR, accI;
  realCopy(&weight, const_1);
  if(cr != nullptr) {
    realCopy(&accR, cr);
    realCopy(&accI, ci);
  }
  progressPollStart();
  int32_t loop = 0;
  bool converged = meansAgree(&xr, &xi, &yr, &yi, ctx);
  for(int32_t step = 0; !converged; step++) {
    if(const agmOutcome_t refused = stepRefused(step, &loop, resr, resi); refused != agmDone) {
      return refused;
    }
    real_t nr, ni, pr, pi, gr, gi, dr, di;
    realAdd(&nr, &xr, &yr, ctx);
    realAdd(&ni, &xi, &yi, ctx);
    realMultiply(&nr, &nr, const_1on2, ctx);
    realMultiply(&ni, &ni, const_1on2, ctx);
    if(cr != nullptr) {
      // weight·((a - b)/2)²
      realAdd(&weight, &weight, &weight, ctx);
      realSubtract(&dr, &xr, &yr, ctx);
      realSubtract(&di, &xi, &yi, ctx);
      realMultiply(&dr, &dr, const_1on2, ctx);
      realMultiply(&di, &di, const_1on2, ctx);
      mulComplexComplex(&dr, &di, &dr, &di, &dr, &di, ctx);
      realFMA(&accR, &dr, &weight, &accR, ctx);
      realFMA(&accI, &di, &weight, &accI, ctx);
    }
    if(realIsZero(&xi) && realIsZero(&yi) && !realIsNegative(&xr) && !realIsNegative(&yr)) {
      realMultiply(&gr, &xr, &yr, ctx);
      realSquareRoot(&gr, &gr, ctx);
      realZero(&gi);
    }
    else {
      mulComplexComplex(&xr, &xi, &yr, &yi, &pr, &pi, ctx);
      sqrtComplex(&pr, &pi, &gr, &gi, ctx);
      // the right choice: |n - g| <= |n + g|
      real_t m1, m2;
      realSubtract(&dr, &nr, &gr, ctx);
      realSubtract(&di, &ni, &gi, ctx);
      complexMagnitude(&dr, &di, &m1, ctx);
      realAdd(&dr, &nr, &gr, ctx);
      realAdd(&di, &ni, &gi, ctx);
      complexMagnitude(&dr, &di, &m2, ctx);
      if(realCompareGreaterThan(&m1, &m2)) {
        realChangeSign(&gr);
        realChangeSign(&gi);
      }
    }
    realCopy(&xr, &nr);
    realCopy(&xi, &ni);
    realCopy(&yr, &gr);
    realCopy(&yi, &gi);
    converged = meansAgree(&xr, &xi, &yr, &yi, ctx);
  }
  if(cr != nullptr) {
    realMultiply(cr, &accR, const_1on2, ctx);
    realMultiply(ci, &accI, const_1on2, ctx);
  }
  realCopy(resr, &xr);
  realCopy(resi, &xi);
  return agmDone;
}

agmOutcome_t complexAgm(const real_t *ar, const real_t *ai, const real_t *br, const real_t *bi, real_t *resr, real_t *resi, realContext_t *realContext) {
  return complexAgmForE(ar, ai, br, bi, nullptr, nullptr, resr, resi, realContext);
}

agmOutcome_t realAgm(const real_t *a, const real_t *b, real_t *res, realContext_t *realContext) {
  real_t zero, imaginary;
  realZero(&zero);
  return complexAgmForE(a, &zero, b, &zero, nullptr, nullptr, res, &imaginary, realContext);
}

namespace {

// Ends the item after a run: EXIT or no convergence.
bool agmFailed(agmOutcome_t outcome) {
  if(outcome == agmAborted) {
    displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
    return true;
  }
  if(outcome == agmNoConvergence && !getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnAgm:", "the means do not converge", nullptr, nullptr);
    return true;
  }
  return false;
}

// NaN or infinity in: NaN out, or the domain error that flag D asks for.
bool refusedSpecial(bool special) {
  if(special && !getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnAgm:", "cannot use NaN or infinity as input of AGM", nullptr, nullptr);
    return true;
  }
  return false;
}

}  // namespace

void doRealAGM(void) {
  real_t x, y, r;
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &y)) {
    return;
  }
  if(refusedSpecial(realIsSpecial(&x) || realIsSpecial(&y))) {
    return;
  }
  real_t s;
  realAdd(&s, &x, &y, &ctxtReal39);
  if(realIsZero(&x) || realIsZero(&y) || realIsZero(&s)) {
    realZero(&r);
    convertRealToResultRegister(&r, REGISTER_X, amNone);
    return;
  }
  if(realIsNegative(&x) || realIsNegative(&y)) {
    if(getSystemFlag(FLAG_CPXRES)) {
      doComplexAGM();
      return;
    }
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function doRealAGM:", "cannot use negative X and Y as input of AGM", nullptr, nullptr);
    return;
  }
  if(agmFailed(realAgm(&x, &y, &r, &ctxtReal39))) {
    return;
  }
  convertRealToResultRegister(&r, REGISTER_X, amNone);
}

void doComplexAGM(void) {
  real_t xr, xi, yr, yi;
  if(!getRegisterAsComplex(REGISTER_X, &xr, &xi) || !getRegisterAsComplex(REGISTER_Y, &yr, &yi)) {
    return;
  }
  if(refusedSpecial(realIsSpecial(&xr) || realIsSpecial(&xi) || realIsSpecial(&yr) || realIsSpecial(&yi))) {
    return;
  }
  if(agmFailed(complexAgm(&yr, &yi, &xr, &xi, &xr, &xi, &ctxtReal39))) {
    return;
  }
  convertComplexToResultRegister(&xr, &xi, REGISTER_X);
}

void fnAgm(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexDyadicFunction(&doRealAGM, &doComplexAGM);
}
