/*
 * Γ, ln Γ, Beta and ln Beta for the calculator registers, for real and for complex arguments. Each
 * entry point hands a real and a complex handler to a dispatcher; the handler reads X, and Y for
 * the two-argument functions, calls the kernels and writes the result to X. Poles, infinities and
 * arguments with a complex logarithm are sorted out before the real kernels run, and system flags
 * decide between a special or complex result and an error. A helper that reports failure has
 * already raised the error or stored the special result, so its caller simply leaves.
 */
#include "mathematics/gammaFunctions.h"

#include <cstdio>

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/gammaKernels.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/trigonometryKernels.h"

namespace {

// Only reports the error and does not end the calculation: the caller must return by itself before
// a result is stored.
void errorInX(uint8_t code, const char *function, const char *detail) {
  displayCalcErrorMessage(code, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, detail, nullptr, nullptr);
}

void realResult(const real_t *x) {
  convertRealToResultRegister(x, REGISTER_X, amNone);
}

// (-x) mod 2 > 1: where Γ(x) > 0 for a negative non-integer x.
bool gammaOfNegativeIsPositive(const real_t *x) {
  // Γ changes sign at each pole, so the sign depends on which half of a period of 2 holds -x. For
  // x = -1.5 the remainder is 1.5 and Γ is positive; for x = -0.5 and x = -2.5 it is 0.5 and Γ is
  // negative. Integers must be excluded beforehand.
  real_t m;
  realMinus(&m, x, &ctxtReal39);
  Kavlo_Mod(&m, const_2, &m, &ctxtReal39);
  return realCompareGreaterThan(&m, const_1);
}

// The Beta detail texts: the data-type names of Y and X.
void betaError(uint8_t code, const char *function, const char *format) {
  // The format must take exactly two %s, filled with the type of Y and then that of X. The text is
  // built in the shared errorMessage buffer, replacing what was there.
  char names[2][64];
  snprintf(names[0], sizeof(names[0]), "%s", getRegisterDataTypeName(REGISTER_Y, true, false));
  snprintf(names[1], sizeof(names[1]), "%s", getRegisterDataTypeName(REGISTER_X, true, false));
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, format, names[0], names[1]);
  errorInX(code, function, errorMessage);
}

}  // namespace

// ---------------------------------------------------------------------------
// Γ and ln Γ
// ---------------------------------------------------------------------------

int checkGammaDomain(const real_t *xReal, real_t *out) {
  // Returns 1 when Γ is to be computed, and leaves out alone. A return of 0 has two meanings:
  // either out holds the final NaN or infinity, or an error was raised and out is unchanged;
  // callers tell them apart by lastErrorCode. As out is written just before returning, it may be
  // the same number as xReal.
  if(realIsNaN(xReal)) {
    realSetNaN(out);
    return 0;
  }
  if(realIsInfinite(xReal)) {
    if(getSystemFlag(FLAG_SPCRES)) {
      if(realIsNegative(xReal)) {
        realSetNaN(out);
      }
      else {
        realSetPlusInfinity(out);
      }
    }
    else {
      errorInX(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "In function checkGammaDomain:", "cannot use \x80\xb1\xa2\x1e as X input of gamma when flag D is not set");
    }
    return 0;
  }
  // The poles 0, -1, -2 and so on. Zero needs its own test because an unsigned zero is not
  // negative.
  if((realIsZero(xReal) || realIsNegative(xReal)) && realIsAnInteger(xReal)) {
    if(getSystemFlag(FLAG_SPCRES)) {
      realSetNaN(out);
    }
    else {
      errorInX(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "In function checkGammaDomain:", "cannot use a negative integer as X input of gamma when flag D is not set");
    }
    return 0;
  }
  return 1;
}

void fnGamma(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&gammaReal, &gammaCplx);
}

void fnLnGamma(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&lnGammaReal, &lnGammaCplx);
}

void gammaReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // The same variable serves as input and output: it ends up with Γ(x), or with the special value
  // chosen by the domain check. The test of lastErrorCode relies on no earlier error being
  // pending, or a valid NaN would not be stored.
  if(checkGammaDomain(&x, &x) == 1) {
    Kavlo_Gamma(&x, &x, &ctxtReal39);
  }
  else if(lastErrorCode != ERROR_NONE) {
    return;
  }
  realResult(&x);
}

void gammaCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  Kavlo_ComplexGamma(&a, &b, &a, &b, &ctxtReal39);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

void lnGammaReal(void) {
  real_t x, g;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  if(checkGammaDomain(&x, &x) == 0) {
    if(lastErrorCode == ERROR_NONE) {
      realResult(&x);
    }
    return;
  }
  // The sign test comes first because the remainder test is meant for negative arguments only.
  // Integers at or below zero are already gone here. So 2.5 and -1.5 take the real route, while
  // -0.5 goes on to the complex one.
  if(!realIsNegative(&x) || gammaOfNegativeIsPositive(&x)) {
    Kavlo_LnGamma(&x, &x, &ctxtReal39);
    realResult(&x);
    return;
  }
  if(!getSystemFlag(FLAG_CPXRES)) {
    errorInX(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "In function lnGammaReal:", "cannot use a as X input of lngamma if gamma(X)<0 when flag I is not set");
    return;
  }
  // This call replaces x by its floor, so x no longer holds the argument afterwards. For x = -0.5
  // the result is ln|Γ(-0.5)|, about 1.2655, with imaginary part -π.
  real_t im;
  _lnGammaComplex(&x, &g, &im, &ctxtReal39);
  convertComplexToResultRegister(&g, &im, REGISTER_X);
}

void lnGammaCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  complexLnGamma(&a, &b, &a, &b, &ctxtReal39);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

// Stirling's series cut off after four correction terms. The first omitted term is 1/(1188 z⁹),
// about 8e-13 at z = 10, far short of the context's digits; complexLnGamma therefore uses only the
// imaginary part, to choose a multiple of 2π. The outputs are written last and may be the inputs.
void complexLnGamma_Stirling(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *realContext) {
  realContext_t *c = realContext;
  real_t lRe, lIm, hRe, sRe, sIm, z2Re, z2Im, pRe, pIm, qRe, qIm;
  // (z - 1/2) ln z - z + ln(2π)/2
  lnComplex(xReal, xImag, &lRe, &lIm, c);
  realSubtract(&hRe, xReal, const_1on2, c);
  mulComplexComplex(&hRe, xImag, &lRe, &lIm, &sRe, &sIm, c);
  realSubtract(&sRe, &sRe, xReal, c);
  realSubtract(&sIm, &sIm, xImag, c);
  realAdd(&sRe, &sRe, const39_ln2piOn2, c);
  // + 1/(12 z) - 1/(360 z³) + 1/(1260 z⁵) - 1/(1680 z⁷)
  mulComplexComplex(xReal, xImag, xReal, xImag, &z2Re, &z2Im, c);
  realCopy(&pRe, xReal);
  realCopy(&pIm, xImag);
  // p runs through z, z³, z⁵, z⁷ by one multiplication with z² per round, and q = 1/(p · divisor).
  // Odd rounds are subtracted: k = 1 gives p = z³ and takes away 1/(360 z³).
  const real_t *const divisor[4] = {const_12, const_360, const_1260, const_1680};
  for(int k = 0; k < 4; k++) {
    if(k > 0) {
      mulComplexComplex(&pRe, &pIm, &z2Re, &z2Im, &pRe, &pIm, c);
    }
    realMultiply(&qRe, &pRe, divisor[k], c);
    realMultiply(&qIm, &pIm, divisor[k], c);
    divRealComplex(const_1, &qRe, &qIm, &qRe, &qIm, c);
    if(k & 1) {
      realSubtract(&sRe, &sRe, &qRe, c);
      realSubtract(&sIm, &sIm, &qIm, c);
    }
    else {
      realAdd(&sRe, &sRe, &qRe, c);
      realAdd(&sIm, &sIm, &qIm, c);
    }
  }
  realCopy(rReal, &sRe);
  realCopy(rImag, &sIm);
}

// Takes the value from the kernel but settles the branch of its imaginary part with the series, so
// the result varies continuously instead of being folded into one turn. The arguments are last
// read before the outputs are written, so both may share storage, as callers here do.
void complexLnGamma(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *realContext) {
  // On the real axis the real kernel does the work and the imaginary part is zero, or NaN along
  // with the real part. The second test keeps infinities and NaN off this route.
  if(realIsZero(xImag) && !realIsSpecial(xImag)) {
    Kavlo_LnGamma(xReal, rReal, realContext);
    if(realIsNaN(rReal)) {
      realSetNaN(rImag);
    }
    else {
      realSetZero(rImag);
    }
    return;
  }
  real_t sRe, sIm, lRe, lIm, k;
  // The series is only good far from the origin: for |z| < 10 it is taken
  // at z + n with Re(z + n) >= 10 and brought back by ln Γ(z) =
  // ln Γ(z + n) - sum_{j<n} ln(z + j), each logarithm principal.
  real_t modulus, wRe, ten;
  int32ToReal(&ten, 10);
  realMultiply(&modulus, xReal, xReal, &ctxtReal39);
  realFMA(&modulus, xImag, xImag, &modulus, &ctxtReal39);
  realCopy(&wRe, xReal);
  int32_t shift = 0;
  // Despite its name, modulus holds |z|², hence the comparison with 100. For z = 3 + i it is 10,
  // and seven steps bring the real part to 10; z = 8 + 7i gives 113 and is not shifted. As |Re z|
  // is below 10 in here, at most 20 steps are taken.
  if(realCompareLessThan(&modulus, const_100)) {
    while(realCompareLessThan(&wRe, &ten)) {
      realAdd(&wRe, &wRe, const_1, &ctxtReal39);
      shift++;
    }
  }
  complexLnGamma_Stirling(&wRe, xImag, &sRe, &sIm, &ctxtReal39);
  // Starts again at z to remove the logarithms of z, z + 1, ..., z + shift - 1. Only the imaginary
  // parts are subtracted, for the real part is taken from the kernel below. The imaginary part of
  // z is not zero here, so no logarithm meets zero.
  realCopy(&wRe, xReal);
  for(int32_t j = 0; j < shift; j++) {
    lnComplex(&wRe, xImag, &lRe, &lIm, &ctxtReal39);
    realSubtract(&sIm, &sIm, &lIm, &ctxtReal39);
    realAdd(&wRe, &wRe, const_1, &ctxtReal39);
  }
  Kavlo_ComplexLnGamma(xReal, xImag, &lRe, &lIm, &ctxtReal39);
  // With an infinite or NaN imaginary part no multiple of 2π can be determined, so the kernel's
  // values are returned unchanged.
  if(realIsSpecial(&lIm) || realIsSpecial(&sIm)) {
    realCopy(rReal, &lRe);
    realCopy(rImag, &lIm);
    return;
  }
  // The two imaginary parts should differ by a whole number of turns, so rounding removes the
  // error of the series as long as it stays below π. With sIm = 7.2 and lIm = 0.9168 the quotient
  // is about 1, and one 2π is added to lIm.
  realSubtract(&k, &sIm, &lIm, &ctxtReal39);
  realDivide(&k, &k, const39_2pi, &ctxtReal39);
  realToIntegralValue(&k, &k, DEC_ROUND_HALF_EVEN, &ctxtReal39);
  realCopy(rReal, &lRe);
  realFMA(rImag, const39_2pi, &k, &lIm, &ctxtReal39);
}

// ---------------------------------------------------------------------------
// β
// ---------------------------------------------------------------------------

void fnBeta(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexDyadicFunction(&betaReal, &betaComplex);
}

// Computes Γ(x)Γ(y)/Γ(x + y) for positive arguments; for 2 and 3 this is 1 · 2/24 = 1/12. On false
// the error has been raised and r must not be used.
bool realBeta(real_t *x, real_t *y, real_t *r, realContext_t *realContext) {
  if(realIsZero(x) || realIsNegative(x)) {
    betaError(ERROR_INVALID_DATA_TYPE_FOR_OP, "In function realBeta:", "cannot calculate Beta of (%s, %s) with x<=0");
    return false;
  }
  if(realIsZero(y) || realIsNegative(y)) {
    betaError(ERROR_INVALID_DATA_TYPE_FOR_OP, "In function realBeta:", "cannot calculate Beta of (%s, %s with Re(y)<=0");
    return false;
  }
  real_t gx, gy, s;
  Kavlo_Gamma(x, &gx, realContext);
  Kavlo_Gamma(y, &gy, realContext);
  realMultiply(&gx, &gx, &gy, realContext);
  realAdd(&s, x, y, realContext);
  Kavlo_Gamma(&s, &s, realContext);
  realDivide(r, &gx, &s, realContext);
  // When the gammas overflow, the quotient can become infinity over infinity, which is NaN; that
  // is reported as out of range.
  if(realIsNaN(r)) {
    betaError(ERROR_OUT_OF_RANGE, "In function realBeta:", "cannot calculate Beta of (%s, %s) out of range");
    return false;
  }
  return true;
}

void betaReal(void) {
  real_t x, y, r;
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &y)) {
    return;
  }
  if(realBeta(&x, &y, &r, &ctxtReal39)) {
    realResult(&r);
  }
}

// The complex counterpart of realBeta. Only the real parts must be positive; the imaginary parts
// are not restricted. Products and the last Γ are formed in place, so those routines must accept
// outputs that are also inputs.
bool complexBeta(real_t *xReal, real_t *xImag, real_t *yReal, real_t *yImag, real_t *rReal, real_t *rImag, realContext_t *realContext) {
  if(realIsZero(xReal) || realIsNegative(xReal)) {
    betaError(ERROR_INVALID_DATA_TYPE_FOR_OP, "In function complexBeta:", "cannot calculate Beta of (%s, %s) with Re(x)<=0");
    return false;
  }
  if(realIsZero(yReal) || realIsNegative(yReal)) {
    betaError(ERROR_INVALID_DATA_TYPE_FOR_OP, "In function complexBeta:", "cannot calculate Beta of (%s, %s with Re(y)<=0");
    return false;
  }
  real_t gxRe, gxIm, gyRe, gyIm, sRe, sIm;
  Kavlo_ComplexGamma(xReal, xImag, &gxRe, &gxIm, realContext);
  Kavlo_ComplexGamma(yReal, yImag, &gyRe, &gyIm, realContext);
  mulComplexComplex(&gxRe, &gxIm, &gyRe, &gyIm, &gxRe, &gxIm, realContext);
  realAdd(&sRe, xReal, yReal, realContext);
  realAdd(&sIm, xImag, yImag, realContext);
  Kavlo_ComplexGamma(&sRe, &sIm, &sRe, &sIm, realContext);
  divComplexComplex(&gxRe, &gxIm, &sRe, &sIm, rReal, rImag, realContext);
  if(realIsNaN(rReal) || realIsNaN(rImag)) {
    betaError(ERROR_OUT_OF_RANGE, "In function complexBeta:", "cannot calculate Beta of (%s, %s) out of range");
    return false;
  }
  return true;
}

void betaComplex(void) {
  real_t xRe, xIm, yRe, yIm, rRe, rIm;
  if(!getRegisterAsComplex(REGISTER_X, &xRe, &xIm) || !getRegisterAsComplex(REGISTER_Y, &yRe, &yIm)) {
    return;
  }
  // Beta of complex arguments is worked out with 75 digits, unlike the other handlers here, which
  // use 39.
  if(complexBeta(&xRe, &xIm, &yRe, &yIm, &rRe, &rIm, &ctxtReal75)) {
    convertComplexToResultRegister(&rRe, &rIm, REGISTER_X);
  }
}

// ---------------------------------------------------------------------------
// ln β
// ---------------------------------------------------------------------------

bool _checkLnGammaArgs(int8_t *resultType, real_t *xReal, realContext_t *realContext) {
  (void)realContext;
  *resultType = 0;
  // Sets resultType to 1 for a real ln Γ and to 2 for one with an imaginary part. On false it
  // stays 0 and the matter is closed: either NaN or infinity went straight into register X, or an
  // error was raised.
  if(realIsInfinite(xReal)) {
    if(getSystemFlag(FLAG_SPCRES)) {
      realResult(realIsNegative(xReal) ? const_NaN : const_plusInfinity);
    }
    else {
      displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function ", "_checkLnGammaArgs", "cannot use \x80\xb1\xa2\x1e as X input of lnbeta when flag D is not set", nullptr);
    }
    return false;
  }
  if(realIsNaN(xReal)) {
    realResult(const_NaN);
    return false;
  }
  if(!realIsZero(xReal) && !realIsNegative(xReal)) {
    *resultType = 1;
    return true;
  }
  // Only zero and negative arguments get this far, so an integer here is a pole.
  if(realIsAnInteger(xReal)) {
    if(getSystemFlag(FLAG_SPCRES)) {
      realResult(const_NaN);
    }
    else {
      displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function ", "_checkLnGammaArgs", "cannot use a negative integer as X input of lnbeta when flag D is not set", nullptr);
    }
    return false;
  }
  // -1.5 gets type 1. -0.5 gets type 2 if complex results are allowed, and an error otherwise.
  if(gammaOfNegativeIsPositive(xReal)) {
    *resultType = 1;
    return true;
  }
  if(getSystemFlag(FLAG_CPXRES)) {
    *resultType = 2;
    return true;
  }
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function ", "_checkLnGammaArgs", "cannot use a as X input of lnbeta if gamma(X)<0 when flag I is not set", nullptr);
  return false;
}

void _lnGammaReal(real_t *xReal, real_t *rReal, realContext_t *realContext) {
  Kavlo_LnGamma(xReal, rReal, realContext);
}

// For a negative non-integer x with Γ(x) < 0: the real part is ln|Γ(x)|, the imaginary part π ·
// floor(x). Stepping up from x = -2.5 to a positive argument passes the negative factors -2.5,
// -1.5 and -0.5, each contributing -π, which gives -3π. The argument is overwritten with its
// floor, so callers must be done with it.
void _lnGammaComplex(real_t *xReal, real_t *rReal, real_t *rImag, realContext_t *realContext) {
  real_t g, f;
  Kavlo_Gamma(xReal, &g, realContext);
  realSetPositiveSign(&g);
  Kavlo_Ln(&g, rReal, realContext);
  realToIntegralValue(xReal, &f, DEC_ROUND_FLOOR, realContext);
  realMultiply(rImag, &f, const39_pi, realContext);
  realCopy(xReal, &f);
}

bool _lnBetaReal(real_t *xReal, real_t *yReal, real_t *rReal, real_t *rImag, realContext_t *realContext) {
  real_t s;
  // The sum must be formed first, since _lnGammaComplex may later replace x and y by their floors.
  realAdd(&s, xReal, yReal, realContext);
  real_t *const argument[3] = {xReal, yReal, &s};
  int8_t type[3];
  // All three arguments are checked before anything is computed. The sum can fail where both parts
  // pass: -1.5 and 0.5 are fine, but their sum -1 is a pole.
  for(int k = 0; k < 3; k++) {
    if(!_checkLnGammaArgs(&type[k], argument[k], realContext)) {
      return false;
    }
  }
  real_t re[3], im[3];
  for(int k = 0; k < 3; k++) {
    if(type[k] == 1) {
      _lnGammaReal(argument[k], &re[k], realContext);
      realZero(&im[k]);
    }
    else {
      _lnGammaComplex(argument[k], &re[k], &im[k], realContext);
    }
  }
  realAdd(rReal, &re[0], &re[1], realContext);
  realSubtract(rReal, rReal, &re[2], realContext);
  // Imaginary parts can cancel exactly: for x = -0.5 and y = 0.25 the sum is -0.25, both negative
  // arguments contribute -π, and the result is real.
  realAdd(rImag, &im[0], &im[1], realContext);
  realSubtract(rImag, rImag, &im[2], realContext);
  return true;
}

// Adds and subtracts the three logarithms without domain checks. The imaginary part is not
// reduced, so it may lie outside -π to π.
void _lnBetaComplex(real_t *xReal, real_t *xImag, real_t *yReal, real_t *yImag, real_t *rReal, real_t *rImag, realContext_t *realContext) {
  real_t sRe, sIm, aRe, aIm, bRe, bIm;
  realAdd(&sRe, xReal, yReal, realContext);
  realAdd(&sIm, xImag, yImag, realContext);
  complexLnGamma(xReal, xImag, &aRe, &aIm, realContext);
  complexLnGamma(yReal, yImag, &bRe, &bIm, realContext);
  complexLnGamma(&sRe, &sIm, &sRe, &sIm, realContext);
  realAdd(rReal, &aRe, &bRe, realContext);
  realSubtract(rReal, rReal, &sRe, realContext);
  realAdd(rImag, &aIm, &bIm, realContext);
  realSubtract(rImag, rImag, &sIm, realContext);
}

// For callers that want a real number: NaN when the logarithm is undefined or has an imaginary
// part. It works on copies because _lnBetaReal may alter its arguments. A rejected argument still
// acts on register X or raises an error, through _checkLnGammaArgs.
void LnBeta(const real_t *x, const real_t *y, real_t *res, realContext_t *realContext) {
  real_t a, b, im;
  realCopy(&a, x);
  realCopy(&b, y);
  if(!_lnBetaReal(&a, &b, res, &im, realContext) || !realIsZero(&im)) {
    realSetNaN(res);
  }
}

void fnLnBeta(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexDyadicFunction(&lnbetaReal, &lnbetaCplx);
}

void lnbetaReal(void) {
  real_t x, y, re, im;
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &y)) {
    return;
  }
  if(!_lnBetaReal(&x, &y, &re, &im, &ctxtReal39)) {
    return;
  }
  // An exact zero test suffices, as real logarithms contribute exact zeros and equal multiples of
  // π cancel completely.
  if(realIsZero(&im)) {
    realResult(&re);
  }
  else {
    convertComplexToResultRegister(&re, &im, REGISTER_X);
  }
}

void lnbetaCplx(void) {
  real_t xRe, xIm, yRe, yIm, rRe, rIm;
  if(!getRegisterAsComplex(REGISTER_X, &xRe, &xIm) || !getRegisterAsComplex(REGISTER_Y, &yRe, &yIm)) {
    return;
  }
  _lnBetaComplex(&xRe, &xIm, &yRe, &yIm, &rRe, &rIm, &ctxtReal39);
  convertComplexToResultRegister(&rRe, &rIm, REGISTER_X);
}
