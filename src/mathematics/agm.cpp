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
#include "mathematics/powersAndRoots.h"

namespace {

void setNaN(real_t *r, real_t *i) {
  realSetNaN(r);
  if(i != nullptr) {
    realSetNaN(i);
  }
}

// Whether a and b agree to 1E-(digits - 3) of |a|.
bool meansAgree(const real_t *ar, const real_t *ai, const real_t *br, const real_t *bi, realContext_t *ctx) {
  real_t d, m, tolerance;
  realSetOne(&tolerance);
  tolerance.exponent = -(ctx->digits - 3);
  complexMagnitude(ar, ai, &m, ctx);
  realMultiply(&tolerance, &tolerance, &m, ctx);
  return Kavlo_ComplexAbsError(ar, ai, br, bi, &tolerance, ctx) || (realIsZero(&m) && realIsZero(br) && realIsZero(bi));
}

// The run of two positive reals: no complex products, no choice of root.
agmOutcome_t positiveRealAgm(const real_t *a0, const real_t *b0, real_t *cr, real_t *ci, real_t *resr, real_t *resi, realContext_t *ctx) {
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
    if(step == agmMaxSteps) {
      setNaN(resr, resi);
      return agmNoConvergence;
    }
    if(monitorExit(&loop, "Iter: ")) {
      setNaN(resr, resi);
      return agmAborted;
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
    if(step == agmMaxSteps) {
      setNaN(resr, resi);
      return agmNoConvergence;
    }
    if(monitorExit(&loop, "Iter: ")) {
      setNaN(resr, resi);
      return agmAborted;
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
