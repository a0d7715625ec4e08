/*
 * Computes the Gudermannian gd and its inverse by chaining tanh, arctan, tan, arsinh and logarithm
 * kernels, for register X and for direct callers. fnGd and fnInvGd hand a real and a complex
 * handler to processRealComplexMonadicFunction; a handler reads X, runs the matching kernel in
 * place at 39 digits and writes X back. The kernels touch no registers and answer an error code; a
 * non-zero code goes to gdError, and the handler then leaves X unwritten.
 */
#include "mathematics/gudermannian.h"

#include <cstdio>

#include "constants.h"
#include "core/error.h"
#include "core/errorCodes.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "mathematics/circularFunctions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/hyperbolicFunctions.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/trigonometryKernels.h"

uint8_t GudermannianReal(const real_t *x, real_t *res, realContext_t *realContext) {
  if(realIsNaN(x)) {
    realSetNaN(res);
    return 0;
  }
  if(realIsInfinite(x)) {
    // The sign is taken before res is written, because res may be x itself.
    const bool negative = realIsNegative(x);
    realPlus(res, const39_piOn2, realContext);
    if(negative) {
      realChangeSign(res);
    }
    return 0;
  }
  real_t half;
  // For x = 1, half is 0.5, its tanh 0.462117, the arctan of that 0.432885, and doubling gives
  // 0.865769. Once |x| exceeds 94, Kavlo_Tanh answers exactly ±1 and the result is ±π/2 rounded.
  realMultiply(&half, x, const_1on2, &ctxtReal75);
  Kavlo_Tanh(&half, &half, &ctxtReal39);
  Pelmo_Kavlo_Atan(&half, &half, &ctxtReal39);
  realAdd(res, &half, &half, realContext);
  return 0;
}

uint8_t InverseGudermannianReal(const real_t *x, real_t *res, realContext_t *realContext) {
  if(realIsNaN(x) || !realCompareAbsLessThan(x, const39_piOn2)) {
    return ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN;
  }
  // tan x keeps its relative digits near ±π/2, where tan(x/2) is within
  // a hair of 1; there it is 1/tan(±π/2 - x), the difference exact with
  // π/2 to 75 digits.
  real_t s, c, t;
  // x = 1.5 gives d = 0.070796 and t = cos d / sin d = 14.1014, whose arsinh is 3.3407.
  if(realCompareAbsGreaterThan(x, const_1)) {
    real_t d;
    realSubtract(&d, const75_piOn2, x, &ctxtReal75);
    // For a negative x the distance is to the other pole: d = -(π/2 + x), so x = -1.5 gives
    // -0.070796. The sine carries that sign into t, the cosine does not.
    if(realIsNegative(x)) {
      realAdd(&d, const75_piOn2, x, &ctxtReal75);
      realChangeSign(&d);
    }
    Pelmo_Kavlo_Cvt2RadSinCosTan(&d, amRadian, &s, &c, nullptr, &ctxtReal39);
    realDivide(&t, &c, &s, &ctxtReal39);
  }
  else {
    Pelmo_Kavlo_Cvt2RadSinCosTan(x, amRadian, &s, &c, &t, &ctxtReal39);
  }
  Kavlo_ArcSinh(&t, res, realContext);
  return 0;
}

uint8_t GudermannianComplex(const real_t *xReal, const real_t *xImag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  real_t a, b;
  realMultiply(&a, xReal, const_1on2, &ctxtReal75);
  realMultiply(&b, xImag, const_1on2, &ctxtReal75);
  TanhComplex(&a, &b, &a, &b, &ctxtReal39);
  ArctanComplex(&a, &b, &a, &b, &ctxtReal39);
  realAdd(resReal, &a, &a, realContext);
  realAdd(resImag, &b, &b, realContext);
  return 0;
}

uint8_t InverseGudermannianComplex(const real_t *xReal, const real_t *xImag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  // ln(tan(z/2 + π/4)) = ln(1 + 2t/(1 - t)) with t = tan(z/2): no
  // cancellation for small z
  real_t a, b, c, d;
  realMultiply(&a, xReal, const_1on2, &ctxtReal75);
  realMultiply(&b, xImag, const_1on2, &ctxtReal75);
  TanComplex(&a, &b, &a, &b, &ctxtReal39);
  // 1 - t needs the undoubled t, so c and d are formed before a and b become 2t. For z = 0.5, t =
  // 0.2553, 2t/(1 - t) = 0.6858 and ln(1.6858) = 0.5222.
  realSubtract(&c, const_1, &a, &ctxtReal39);
  realMinus(&d, &b, &ctxtReal39);
  realAdd(&a, &a, &a, &ctxtReal39);
  realAdd(&b, &b, &b, &ctxtReal39);
  divComplexComplex(&a, &b, &c, &d, &a, &b, &ctxtReal39);
  lnP1Complex(&a, &b, &a, &b, &ctxtReal39);
  realPlus(resReal, &a, realContext);
  realPlus(resImag, &b, realContext);
  return 0;
}

namespace {

void gdError(bool gd, uint8_t errorCode) {
  displayCalcErrorMessage(errorCode, REGISTER_Z, REGISTER_X);
  // X still holds the argument, since a result is written only on success, so the type named is
  // that of the input.
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, gd ? "cannot calculate gd(%s)" : "cannot calculate invGd(%s)",
           getRegisterDataTypeName(REGISTER_X, false, false));
  moreInfoOnError(gd ? "In function fnGd:" : "In function fnInvGd:", errorMessage, nullptr, nullptr);
}

void gdReal(bool gd) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  const uint8_t code = gd ? GudermannianReal(&x, &x, &ctxtReal39) : InverseGudermannianReal(&x, &x, &ctxtReal39);
  if(code != 0) {
    gdError(gd, code);
    return;
  }
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void gdCplx(bool gd) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  const uint8_t code = gd ? GudermannianComplex(&a, &b, &a, &b, &ctxtReal39) : InverseGudermannianComplex(&a, &b, &a, &b, &ctxtReal39);
  if(code != 0) {
    gdError(gd, code);
    return;
  }
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

}  // namespace

// The dispatcher takes handlers without parameters, so these wrappers fix the flag: true selects
// gd, false its inverse.
void doGdReal(void) {
  gdReal(true);
}

void doInvGdReal(void) {
  gdReal(false);
}

void doGdCplx(void) {
  gdCplx(true);
}

void doInvGdCplx(void) {
  gdCplx(false);
}

void fnGd(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&doGdReal, &doGdCplx);
}

void fnInvGd(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&doInvGdReal, &doInvGdCplx);
}
