/*
 * Computes sine, cosine, tangent, their inverses, sin z / z and sin πz / πz for the value in
 * register X, real or complex. Each fn entry hands a real and a complex handler to
 * processRealComplexMonadicFunction; the handlers fetch X themselves, work in wide reals and write
 * the result back to X. Several handlers first try a short kernel that answers whether it
 * delivered the result, and go on to a longer computation when it did not. Where a real argument
 * leaves the domain, system flags choose between a complex result, a special value and an error.
 */
#include "mathematics/circularFunctions.h"
#include "core/calculatorSettings.h"

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "mathematics/angles.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/extremeArguments.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/powersAndRoots.h"
#include "mathematics/shortPathKernels.h"
#include "mathematics/trigonometryKernels.h"

namespace {

// sinh b and cosh b in ctx from e^b - 1, so that a tiny b keeps its digits.
void sinhCosh(const real_t *b, real_t *sinhOut, real_t *coshOut, realContext_t *ctx) {
  // Infinity is settled first: for b = +Infinity the quotient below would be Infinity / Infinity,
  // a NaN. sinh takes the sign of b, cosh is +Infinity for both signs.
  if(realIsInfinite(b)) {
    realCopy(sinhOut, b);
    realCopy(coshOut, const_plusInfinity);
    return;
  }
  real_t em1, inverse, one;
  realCopy(&one, const_1);
  Kavlo_ExpM1(b, &em1, ctx);
  // e^-b - 1 = -(e^b - 1) / e^b
  realAdd(&inverse, &em1, &one, ctx);
  // For b = ln 2, em1 = 1 and e^b = 2, so inverse becomes -1/2; then sinh = (1 + 1/2) / 2 = 0.75
  // and cosh = 1/2 + 0.75 = 1.25.
  realDivide(&inverse, &em1, &inverse, ctx);
  realChangeSign(&inverse);
  // sinh = ((e^b - 1) - (e^-b - 1)) / 2, cosh = sinh + e^-b
  realSubtract(sinhOut, &em1, &inverse, ctx);
  realMultiply(sinhOut, sinhOut, const_1on2, ctx);
  realAdd(coshOut, &inverse, &one, ctx);
  // coshOut holds e^-b at this point and sinhOut is already final, so the halving above must come
  // before this sum.
  realAdd(coshOut, sinhOut, coshOut, ctx);
}

// sin a cosh b, cos a sinh b, cos a cosh b and -sin a sinh b.
void complexParts(const real_t *a, const real_t *b, real_t *sinA, real_t *cosA, real_t *sinhB, real_t *coshB, realContext_t *ctx) {
  Pelmo_Kavlo_Cvt2RadSinCosTan(a, amRadian, sinA, cosA, nullptr, ctx);
  sinhCosh(b, sinhB, coshB, ctx);
}

}  // namespace

// sin(a + ib) = sin a cosh b + i cos a sinh b. All four factors sit in locals before a result is
// written, so the results may overwrite the arguments, as sinCosCplx does.
void sinComplex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *ctx) {
  real_t sinA, cosA, sinhB, coshB;
  complexParts(real, imag, &sinA, &cosA, &sinhB, &coshB, ctx);
  realMultiply(resReal, &sinA, &coshB, ctx);
  realMultiply(resImag, &cosA, &sinhB, ctx);
}

void cosComplex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *ctx) {
  real_t sinA, cosA, sinhB, coshB;
  complexParts(real, imag, &sinA, &cosA, &sinhB, &coshB, ctx);
  realMultiply(resReal, &cosA, &coshB, ctx);
  realMultiply(resImag, &sinA, &sinhB, ctx);
  // The imaginary part of cos(a + ib) is -sin a sinh b; the product above lacks the sign.
  realChangeSign(resImag);
}

// Divides sin z by cos z, both built from a single evaluation of the four factors instead of calls
// to sinComplex and cosComplex, which would each compute them again.
void TanComplex(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *ctx) {
  real_t sinA, cosA, sinhB, coshB, nRe, nIm, dRe, dIm;
  complexParts(xReal, xImag, &sinA, &cosA, &sinhB, &coshB, ctx);
  realMultiply(&nRe, &sinA, &coshB, ctx);
  realMultiply(&nIm, &cosA, &sinhB, ctx);
  realMultiply(&dRe, &cosA, &coshB, ctx);
  realMultiply(&dIm, &sinA, &sinhB, ctx);
  realChangeSign(&dIm);
  divComplexComplex(&nRe, &nIm, &dRe, &dIm, rReal, rImag, ctx);
}

// ---------------------------------------------------------------------------
// SIN, COS, TAN
// ---------------------------------------------------------------------------

void fnSin(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Both handlers take no argument and return nothing: the operand and the result pass through
  // register X.
  processRealComplexMonadicFunction(&sinReal, &sinCplx);
}

void fnCos(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&cosReal, &cosCplx);
}

void fnTan(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&tanReal, &tanCplx);
}

void sinCosReal(uint8_t function) {
  real_t x;
  uint32_t mode;
  // A false answer ends the handler with nothing written by it. The value stays in its own angular
  // unit, reported in mode, and the kernels below receive that unit with it.
  if(!getRegisterAsRealAngle(REGISTER_X, &x, &mode, true)) {
    return;
  }
  // NaN and both infinities give NaN here whatever the flags say; the error path of tanReal has no
  // counterpart for sine and cosine.
  if(realIsSpecial(&x)) {
    convertRealToResultRegister(const_NaN, REGISTER_X, amNone);
    return;
  }
  real_t rounded;
  realContext_t ctx = shortPathContext();
  // The null pointers mark the outputs that are not wanted. The result goes to a separate variable
  // because x is needed again, unrounded, when the kernel answers false.
  if(Kavlo_SinCosTan34(&x, mode, function == trigSin ? &rounded : nullptr, function == trigSin ? nullptr : &rounded, nullptr, &ctx)) {
    convertRealToResultRegister(&rounded, REGISTER_X, amNone);
    return;
  }
  if(function == trigSin) {
    Pelmo_Kavlo_Cvt2RadSinCosTan(&x, mode, &x, nullptr, nullptr, &ctxtReal75);
  }
  else {
    Pelmo_Kavlo_Cvt2RadSinCosTan(&x, mode, nullptr, &x, nullptr, &ctxtReal75);
  }
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void sinCosCplx(uint8_t function) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  realContext_t ctx = shortPathContext();
  // The outputs are the inputs here, yet the fallback below reads a and b again, so the kernel
  // must leave them unchanged whenever it answers false.
  if(Kavlo_SinCosComplex34(&a, &b, function == trigCos, &a, &b, &ctx)) {
    convertComplexToResultRegister(&a, &b, REGISTER_X);
    return;
  }
  if(function == trigSin) {
    sinComplex(&a, &b, &a, &b, &ctxtReal75);
  }
  else {
    cosComplex(&a, &b, &a, &b, &ctxtReal75);
  }
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

// The parameterless wrappers exist because the dispatcher takes plain function pointers; they bind
// the function code that the shared bodies expect.
void sinReal(void) {
  sinCosReal(trigSin);
}

void sinCplx(void) {
  sinCosCplx(trigSin);
}

void cosReal(void) {
  sinCosReal(trigCos);
}

void cosCplx(void) {
  sinCosCplx(trigCos);
}

void tanReal(void) {
  real_t x, s, c, t;
  uint32_t mode;
  if(!getRegisterAsRealAngle(REGISTER_X, &x, &mode, true)) {
    return;
  }
  if(realIsSpecial(&x)) {
    convertRealToResultRegister(const_NaN, REGISTER_X, amNone);
    return;
  }
  realContext_t ctx = shortPathContext();
  if(Kavlo_SinCosTan34(&x, mode, nullptr, nullptr, &t, &ctx)) {
    convertRealToResultRegister(&t, REGISTER_X, amNone);
    return;
  }
  // The long path asks for sine and cosine besides the tangent, since their zeros decide between
  // an exact 0, a pole and an ordinary value.
  Pelmo_Kavlo_Cvt2RadSinCosTan(&x, mode, &s, &c, &t, &ctxtReal75);
  if(realIsZero(&s)) {
    convertRealToResultRegister(const_0, REGISTER_X, amNone);
  }
  else if(realIsZero(&c)) {
    // A zero cosine is a pole: NaN when FLAG_SPCRES is set, otherwise a domain error and no result
    // written to X.
    if(getSystemFlag(FLAG_SPCRES)) {
      convertRealToResultRegister(const_NaN, REGISTER_X, amNone);
    }
    else {
      displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
      // The literal is split before 90 because a hexadecimal escape takes every hex digit that
      // follows; joined, the 9 and the 0 would become part of \xb1.
      moreInfoOnError("In function tanReal:", "X = \x80\xb1" "90\x80\xb0", nullptr, nullptr);
    }
  }
  else {
    convertRealToResultRegister(&t, REGISTER_X, amNone);
  }
}

void tanCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  TanComplex(&a, &b, &a, &b, &ctxtReal51);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

// ---------------------------------------------------------------------------
// ARCSIN, ARCCOS, ARCTAN
// ---------------------------------------------------------------------------

namespace {

// w := sqrt(1 - z^2), the principal root.
void sqrtOneMinusSquare(const real_t *a, const real_t *b, real_t *wRe, real_t *wIm, realContext_t *ctx) {
  // With z = a + ib, 1 - z^2 = (1 - a^2 + b^2) - 2ab·i. For z = i this gives 1 + 1 = 2 and a zero
  // imaginary part, so w = √2.
  real_t re, im;
  realMultiply(&re, a, a, ctx);
  realChangeSign(&re);
  realFMA(&re, b, b, &re, ctx);
  realAdd(&re, &re, const_1, ctx);
  realMultiply(&im, a, b, ctx);
  realAdd(&im, &im, &im, ctx);
  realChangeSign(&im);
  sqrtComplex(&re, &im, wRe, wIm, ctx);
}

// The radian angle (39 digits) in the current mode, converted and rounded
// once to the significant digits: the conversion's product is the result.
void angleResult(real_t *angle) {
  // The angle is overwritten in place, and the result carries currentAngularMode as its tag, so
  // the unit of conversion and the tag must stay the same.
  realContext_t ctx = shortPathContext();
  convertAngleFromTo(angle, amRadian, currentAngularMode, &ctx);
  convertRealToResultRegister(angle, REGISTER_X, currentAngularMode);
}

// Arcsine or arccosine of a real, with the domain rules of both.
void arcsinArccosReal(bool cosine) {
  real_t x, absolute;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  realCopyAbs(&absolute, &x);
  if(realCompareGreaterThan(&absolute, const_1)) {
    // FLAG_CPXRES takes precedence over FLAG_SPCRES. The complex handler reads X afresh, which
    // works because nothing has been written to X so far.
    if(getSystemFlag(FLAG_CPXRES)) {
      cosine ? arccosCplx() : arcsinCplx();
    }
    else if(getSystemFlag(FLAG_SPCRES)) {
      convertRealToResultRegister(const_NaN, REGISTER_X, currentAngularMode);
    }
    else {
      displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
      moreInfoOnError(cosine ? "In function arccosReal:" : "In function arcsinReal:", "|X| > 1", "and CPXRES is not set!", nullptr);
    }
    return;
  }
  realContext_t ctx = shortPathContext();
  real_t rounded;
  // Near zero arcsin x is x plus a tiny x^3/6, which suits a short cut for odd functions.
  // Arccosine tends to π/2 instead, and other angular modes still need a conversion factor, so
  // both are excluded.
  if(!cosine && currentAngularMode == amRadian && Kavlo_TinyOdd34(&x, true, &rounded, &ctx)) {
    convertRealToResultRegister(&rounded, REGISTER_X, amRadian);
    return;
  }
  if(cosine) {
    Pelmo_Kavlo_Acos(&x, &x, &ctxtReal39);
  }
  else {
    Pelmo_Kavlo_Asin(&x, &x, &ctxtReal39);
  }
  angleResult(&x);
}

}  // namespace

// Uses arcsin z = -i ln(iz + w) with w = sqrt(1 - z^2). As iz = -b + ia, the logarithm's argument
// is (wRe - b) + i(wIm + a). For z = 1, w = 0 and ln i = iπ/2, which gives π/2.
void ArcsinComplex(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *ctx) {
  real_t a, b, wRe, wIm, lRe, lIm;
  realCopy(&a, xReal);
  realCopy(&b, xImag);
  sqrtOneMinusSquare(&a, &b, &wRe, &wIm, ctx);
  realSubtract(&lRe, &wRe, &b, ctx);
  realAdd(&lIm, &wIm, &a, ctx);
  lnComplex(&lRe, &lIm, &lRe, &lIm, ctx);
  // Multiplying by -i swaps the parts: -i(p + iq) = q - ip, hence the exchange and the change of
  // sign.
  realCopy(rReal, &lIm);
  realCopy(rImag, &lRe);
  realChangeSign(rImag);
}

// Uses arctan z = (i/2) ln((1 - iz) / (1 + iz)). The quotient is expanded to ((1 - a^2 - b^2) -
// 2a·i) / d with the real divisor d = |1 + iz|^2 = a^2 + (1 - b)^2. For z = 1 it is -2i / 2 = -i,
// whose angle -π/2 gives π/4.
void ArctanComplex(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *ctx) {
  real_t a, b, a2b2, n, d, wRe, wIm, mag, theta;
  realCopy(&a, xReal);
  realCopy(&b, xImag);
  realMultiply(&a2b2, &b, &b, ctx);
  realFMA(&a2b2, &a, &a, &a2b2, ctx);
  realSubtract(&n, const_1, &a2b2, ctx);
  // b is subtracted twice to form the -2b of a^2 + b^2 - 2b + 1.
  realSubtract(&d, &a2b2, &b, ctx);
  realSubtract(&d, &d, &b, ctx);
  realAdd(&d, &d, const_1, ctx);
  realDivide(&wRe, &n, &d, ctx);
  realAdd(&wIm, &a, &a, ctx);
  realChangeSign(&wIm);
  realDivide(&wIm, &wIm, &d, ctx);
  realRectangularToPolar(&wRe, &wIm, &mag, &theta, ctx);
  Kavlo_Ln(&mag, &mag, ctx);
  // With the quotient as mag·e^(iθ), i/2 times ln mag + iθ is -θ/2 + (i/2) ln mag: the angle
  // yields the real part, the logarithm the imaginary one.
  realMultiply(rReal, &theta, const_1on2, ctx);
  realChangeSign(rReal);
  realMultiply(rImag, &mag, const_1on2, ctx);
}

void fnArcsin(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&arcsinReal, &arcsinCplx);
}

void fnArccos(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&arccosReal, &arccosCplx);
}

void fnArctan(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&arctanReal, &arctanCplx);
}

void arcsinReal(void) {
  arcsinArccosReal(false);
}

void arccosReal(void) {
  arcsinArccosReal(true);
}

void arctanReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  if(realIsInfinite(&x)) {
    if(!getSystemFlag(FLAG_SPCRES)) {
      displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function arctanReal:", "X = \x80\xb1\xa2\x1e", nullptr, nullptr);
      return;
    }
    // The limit is π/2 with the sign of x. It is formed in radians and joins the common exit
    // below, so -Infinity in degrees ends as -90.
    realCopy(&x, realIsNegative(&x) ? const__1 : const_1);
    realMultiply(&x, &x, const39_piOn2, &ctxtReal39);
  }
  else {
    realContext_t ctx = shortPathContext();
    real_t rounded;
    if(Kavlo_AtanInMode34(&x, currentAngularMode, &rounded, &ctx)) {
      convertRealToResultRegister(&rounded, REGISTER_X, currentAngularMode);
      return;
    }
    Pelmo_Kavlo_Atan(&x, &x, &ctxtReal39);
  }
  angleResult(&x);
}

void arcsinCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  ArcsinComplex(&a, &b, &a, &b, &ctxtReal39);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

void arccosCplx(void) {
  // -i ln(z + i sqrt(1 - z^2))
  real_t a, b, wRe, wIm, lRe, lIm;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  // The logarithm's argument z + iw is (a - wIm) + i(b + wRe). For z = 0, w = 1 and ln i = iπ/2,
  // so the result is π/2.
  sqrtOneMinusSquare(&a, &b, &wRe, &wIm, &ctxtReal39);
  realSubtract(&lRe, &a, &wIm, &ctxtReal39);
  realAdd(&lIm, &b, &wRe, &ctxtReal39);
  lnComplex(&lRe, &lIm, &lRe, &lIm, &ctxtReal39);
  // The factor -i again swaps the parts and negates the former real one, so lIm is passed as the
  // real part below.
  realChangeSign(&lRe);
  convertComplexToResultRegister(&lIm, &lRe, REGISTER_X);
}

void arctanCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  ArctanComplex(&a, &b, &a, &b, &ctxtReal39);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

// ---------------------------------------------------------------------------
// sinc, sincpi
// ---------------------------------------------------------------------------

void sincComplex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *ctx) {
  // The limit at zero is 1, and the division below would be 0 / 0. The special tests keep NaN and
  // Infinity out of this branch.
  if(realIsZero(real) && realIsZero(imag) && !realIsSpecial(real) && !realIsSpecial(imag)) {
    realCopy(resReal, const_1);
    realCopy(resImag, const_0);
    return;
  }
  real_t a, b, sRe, sIm;
  realCopy(&a, real);
  realCopy(&b, imag);
  // The sine goes to its own pair of variables because a and b are still needed as the divisor.
  sinComplex(&a, &b, &sRe, &sIm, ctx);
  divComplexComplex(&sRe, &sIm, &a, &b, resReal, resImag, ctx);
}

void sincpiComplex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *ctx) {
  real_t a, b, remainder, sRe, sIm;
  realCopy(&a, real);
  realCopy(&b, imag);
  if(realIsZero(&a) && realIsZero(&b) && !realIsSpecial(&a) && !realIsSpecial(&b)) {
    realCopy(resReal, const_1);
    realCopy(resImag, const_0);
    return;
  }
  // A whole real part with no imaginary part gives an exact 0. The rounded π used below would
  // leave a small residue instead of sin nπ = 0. Zero itself also has remainder 0, so the test for
  // it must come first.
  Kavlo_Mod(&a, const_1, &remainder, ctx);
  if(realIsZero(&remainder) && !realIsNaN(&remainder) && realIsZero(&b) && !realIsSpecial(&b)) {
    realCopy(resReal, const_0);
    realCopy(resImag, const_0);
    return;
  }
  realMultiply(&a, &a, const39_pi, ctx);
  realMultiply(&b, &b, const39_pi, ctx);
  sinComplex(&a, &b, &sRe, &sIm, ctx);
  divComplexComplex(&sRe, &sIm, &a, &b, resReal, resImag, ctx);
}

namespace {

// +-Infinity: 0 with FLAG_SPCRES, else the domain error. Answers whether
// X has been dealt with.
bool sincInfinity(const real_t *x, const char *function) {
  // A true answer means that X holds its result or an error has been raised, so the caller must
  // return at once in both cases.
  if(!realIsInfinite(x)) {
    return false;
  }
  if(getSystemFlag(FLAG_SPCRES)) {
    convertRealToResultRegister(const_0, REGISTER_X, amNone);
  }
  else {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError(function, "cannot divide a real34 by \x80\xb1\xa2\x1e when flag D is not set", nullptr, nullptr);
  }
  return true;
}

}  // namespace

void fnSinc(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&sincReal, &sincCplx);
}

void fnSincpi(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&sincpiReal, &sincpiCplx);
}

void sincReal(void) {
  real_t x, s;
  if(!getRegisterAsReal(REGISTER_X, &x) || sincInfinity(&x, "In function sincReal:")) {
    return;
  }
  if(realIsZero(&x) && !realIsNaN(&x)) {
    convertRealToResultRegister(const_1, REGISTER_X, amNone);
    return;
  }
  // A tagged real34 is an angle and is brought to radians, because the same x serves as sine
  // argument and as divisor: 90 degrees becomes π/2, giving 1 / (π/2), about 0.6366.
  if(getRegisterDataType(REGISTER_X) == dtReal34 && getRegisterTag(REGISTER_X) != amNone) {
    convertAngleFromTo(&x, getRegisterTag(REGISTER_X), amRadian, &ctxtReal39);
  }
  Pelmo_Kavlo_Cvt2RadSinCosTan(&x, amRadian, &s, nullptr, nullptr, &ctxtReal39);
  realDivide(&x, &s, &x, &ctxtReal75);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void sincpiReal(void) {
  real_t x, s;
  if(!getRegisterAsReal(REGISTER_X, &x) || sincInfinity(&x, "In function sincpiReal:")) {
    return;
  }
  if(realIsZero(&x) && !realIsNaN(&x)) {
    convertRealToResultRegister(const_1, REGISTER_X, amNone);
    return;
  }
  // A nonzero value of another register type answers 0 without computing a sine; for a whole
  // number n this is exact, as sin nπ = 0.
  if(getRegisterDataType(REGISTER_X) != dtReal34) {
    convertRealToResultRegister(const_0, REGISTER_X, amNone);
    return;
  }
  if(getRegisterTag(REGISTER_X) != amNone) {
    convertAngleFromTo(&x, getRegisterTag(REGISTER_X), amRadian, &ctxtReal75);
  }
  // x becomes πx for good, since the division needs it too: 0.5 gives sin(π/2) / (π/2), about
  // 0.6366.
  realMultiply(&x, &x, const39_pi, &ctxtReal75);
  Pelmo_Kavlo_Cvt2RadSinCosTan(&x, amRadian, &s, nullptr, nullptr, &ctxtReal75);
  realDivide(&x, &s, &x, &ctxtReal75);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void sincCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  sincComplex(&a, &b, &a, &b, &ctxtReal75);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

void sincpiCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  // Passing a and b as inputs and outputs is allowed because sincpiComplex copies its arguments
  // before it writes a result.
  sincpiComplex(&a, &b, &a, &b, &ctxtReal39);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}
