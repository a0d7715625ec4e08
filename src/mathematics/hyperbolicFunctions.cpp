/*
 * Evaluates sinh, cosh, tanh and their inverses, both as kernels on working numbers and as
 * calculator items on register X. An item passes a real and a complex handler to the dispatcher. A
 * real handler reads X, settles special or out-of-domain values by the system flags where its
 * function needs that, tries a short-path kernel that may decline, and then falls back on the full
 * kernel. The complex handlers go straight to complex arithmetic. The kernels leave the registers
 * alone; the handlers write X once a result is ready.
 */
#include "mathematics/hyperbolicFunctions.h"

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "mathematics/circularFunctions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/extremeArguments.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/shortPathKernels.h"
#include "mathematics/trigonometryKernels.h"

namespace {

// Reports against X without writing a result to it; the callers do no more work on X afterwards.
void domainErrorInX(const char *m1, const char *m2, const char *m3) {
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError(m1, m2, m3, nullptr);
}

void realResult(const real_t *x) {
  convertRealToResultRegister(x, REGISTER_X, amNone);
}

// The second test keeps an infinity or a NaN from passing as zero, whatever digits it carries.
bool isFiniteZero(const real_t *x) {
  return realIsZero(x) && !realIsSpecial(x);
}

// ln(z + sqrt(z^2 + sign)) with the square root taken through the polar form.
void arHyperbolicComplex(const real_t *a, const real_t *b, const real_t *sign, real_t *rReal, real_t *rImag, realContext_t *ctx) {
  real_t qRe, qIm, mag, theta, za, zb;
  realCopy(&za, a);
  realCopy(&zb, b);
  // qRe + i qIm becomes z^2 + sign, with real part a^2 - b^2 + sign and imaginary part 2ab. For z
  // = 2i and sign = 1 that is -3, in polar form 3 at angle π.
  realMultiply(&qRe, b, b, ctx);
  realChangeSign(&qRe);
  realFMA(&qRe, a, a, &qRe, ctx);
  realAdd(&qRe, &qRe, sign, ctx);
  realMultiply(&qIm, a, b, ctx);
  realAdd(&qIm, &qIm, &qIm, ctx);
  realRectangularToPolar(&qRe, &qIm, &mag, &theta, ctx);
  realSquareRoot(&mag, &mag, ctx);
  // The root of a polar number is the root of its magnitude at half its angle. An angle within ±π
  // thus gives a root whose real part is not negative; in the example, 1.7321 at π/2, that is
  // 1.7321i.
  realMultiply(&theta, &theta, const_1on2, ctx);
  realPolarToRectangular(&mag, &theta, &qRe, &qIm, ctx);
  realAdd(&qRe, &qRe, &za, ctx);
  realAdd(&qIm, &qIm, &zb, ctx);
  // The logarithm of a polar number is ln(mag) + i theta, so the angle is the imaginary part as it
  // stands. The example ends with 3.7321i, giving 1.3170 + 1.5708i.
  realRectangularToPolar(&qRe, &qIm, &mag, &theta, ctx);
  Kavlo_Ln(&mag, rReal, ctx);
  realCopy(rImag, &theta);
}

}  // namespace

// ---------------------------------------------------------------------------
// Kernels
// ---------------------------------------------------------------------------

// inverse := 1/e^x as e^-x: the exponential's kernel is several times
// faster than a division, and its result is as close to 1/e^x.
static void reciprocalOfExp(const real_t *x, real_t *inverse, realContext_t *ctx) {
  real_t minusX;
  realCopy(&minusX, x);
  realChangeSign(&minusX);
  realExp(&minusX, inverse, ctx);
}

// At least one output must be given: the last path writes coshOut without testing it. The work
// splits on whether sinh is wanted for a small argument, where the plain difference of
// exponentials would lose digits.
void Kavlo_SinhCosh(const real_t *x, real_t *sinhOut, real_t *coshOut, realContext_t *ctx) {
  if(realIsNaN(x)) {
    if(sinhOut != nullptr) {
      realCopy(sinhOut, const_NaN);
    }
    if(coshOut != nullptr) {
      realCopy(coshOut, const_NaN);
    }
    return;
  }
  real_t arg, e, inverse, absolute;
  realCopy(&arg, x);
  realCopyAbs(&absolute, x);
  // Close to zero e^x and e^-x agree in their leading digits, and subtracting them would cancel
  // those: at x = 0.001 they are 1.0010005 and 0.9990005. cosh adds them and loses nothing, so a
  // call for cosh alone skips this branch.
  if(sinhOut != nullptr && realCompareLessThan(&absolute, const_1on2)) {
    // (u + 2) u / (2 (u + 1)) with u = e^x - 1
    real_t u, v, w;
    Kavlo_ExpM1(&arg, &u, ctx);
    // v must take u/2 while u is still e^x - 1; u then moves on to e^x for the division and to e^x
    // + 1 for the final product. For x = 0.1: v = 0.0525855, w = 0.0475813, and 2.1051709 w =
    // 0.1001668.
    realMultiply(&v, &u, const_1on2, ctx);
    realAdd(&u, &u, const_1, ctx);
    realDivide(&w, &v, &u, ctx);
    realAdd(&u, &u, const_1, ctx);
    if(coshOut != nullptr) {
      realExp(&arg, &e, ctx);
      reciprocalOfExp(&arg, &inverse, ctx);
      realAdd(coshOut, &e, &inverse, ctx);
      realMultiply(coshOut, coshOut, const_1on2, ctx);
    }
    realMultiply(sinhOut, &u, &w, ctx);
    return;
  }
  // Both exponentials are finished before an output is written, so either output may share storage
  // with x.
  realExp(&arg, &e, ctx);
  reciprocalOfExp(&arg, &inverse, ctx);
  if(sinhOut != nullptr) {
    real_t s;
    realSubtract(&s, &e, &inverse, ctx);
    realMultiply(&s, &s, const_1on2, ctx);
    if(coshOut != nullptr) {
      realAdd(coshOut, &e, &inverse, ctx);
      realMultiply(coshOut, coshOut, const_1on2, ctx);
    }
    realCopy(sinhOut, &s);
    return;
  }
  realAdd(coshOut, &e, &inverse, ctx);
  realMultiply(coshOut, coshOut, const_1on2, ctx);
}

void Kavlo_Tanh(const real_t *x, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x)) {
    realCopy(res, const_NaN);
    return;
  }
  real_t absolute, limit;
  realCopyAbs(&absolute, x);
  int32ToReal(&limit, 47);
  // 1 - tanh(47) is about 3E-41, too small to change a 39-digit result from 1. The test also
  // catches ±Infinity, which the quotient below would turn into infinity over infinity.
  if(realCompareGreaterThan(&absolute, &limit)) {
    realCopy(res, realIsNegative(x) ? const__1 : const_1);
    return;
  }
  real_t u, d;
  // With u = e^(2x) - 1, tanh x = u/(u + 2). Taking u from the ExpM1 kernel keeps the digits of a
  // small x. For x = 0.5: 1.71828/3.71828 = 0.462117.
  realAdd(&u, x, x, ctx);
  Kavlo_ExpM1(&u, &u, ctx);
  realAdd(&d, &u, const_2, ctx);
  realDivide(res, &u, &d, ctx);
}

void Kavlo_ArcSinh(const real_t *x, real_t *res, realContext_t *ctx) {
  real_t a, s, y;
  // Recorded before res is written, as res may be x. A NaN is left out so that its sign is not
  // flipped at the end.
  const bool negative = realIsNegative(x) && !realIsNaN(x);
  realCopyAbs(&a, x);
  realMultiply(&s, &a, &a, ctx);
  realAdd(&s, &s, const_1, ctx);
  realSquareRoot(&s, &s, ctx);
  realAdd(&s, &s, const_1, ctx);
  // y is built as a (1 + a/(1 + sqrt(1 + a^2))). For a = 0.75 the root is 1.25 and s is 2.25, so y
  // = 0.75 · 1.33333 = 1 and the result is ln 2 = 0.693147.
  realDivide(&y, &a, &s, ctx);
  realAdd(&y, &y, const_1, ctx);
  realMultiply(&y, &y, &a, ctx);
  Kavlo_Ln1P(&y, res, ctx);
  if(negative) {
    realChangeSign(res);
  }
}

void ArcsinhReal(const real_t *x, real_t *res, realContext_t *ctx) {
  // Kavlo_ArcSinh would divide infinity by infinity here and end in NaN, so the argument is passed
  // through with its sign.
  if(realIsInfinite(x)) {
    realCopy(res, x);
  }
  else {
    Kavlo_ArcSinh(x, res, ctx);
  }
}

void Kavlo_ArcTanh(const real_t *x, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x)) {
    realCopy(res, const_NaN);
    return;
  }
  real_t n, d;
  // For x = 0.5: n = 1, d = 0.5, the quotient is 2, and half of ln 3 is 0.549306. At x = 1 the
  // divisor is zero; arctanhReal deals with ±1 before it calls this.
  realAdd(&n, x, x, ctx);
  realSubtract(&d, const_1, x, ctx);
  realDivide(&n, &n, &d, ctx);
  Kavlo_Ln1P(&n, &n, ctx);
  realMultiply(res, &n, const_1on2, ctx);
}

void realArcosh(const real_t *x, real_t *res, realContext_t *ctx) {
  real_t t, a;
  realCopy(&a, x);
  // For x = 1.25 the root of 0.5625 is 0.75, and ln(0.75 + 1.25) = ln 2 = 0.693147.
  realMultiply(&t, &a, &a, ctx);
  realSubtract(&t, &t, const_1, ctx);
  realSquareRoot(&t, &t, ctx);
  realAdd(&t, &t, &a, ctx);
  Kavlo_Ln(&t, res, ctx);
}

void ArcsinhComplex(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *ctx) {
  arHyperbolicComplex(xReal, xImag, const_1, rReal, rImag, ctx);
}

void ArccoshComplex(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *ctx) {
  arHyperbolicComplex(xReal, xImag, const__1, rReal, rImag, ctx);
}

void TanhComplex(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *ctx) {
  (void)ctx;
  realContext_t *c39 = &ctxtReal39;
  // A real argument stays real: the imaginary part comes out as an exact zero, with no
  // trigonometry or complex division involved.
  if(isFiniteZero(xImag)) {
    Kavlo_Tanh(xReal, rReal, c39);
    realCopy(rImag, const_0);
    return;
  }
  real_t t, s, c, u, one, tu;
  // tanh(a + ib) = (t + iu)/(1 + itu) with t = tanh a and u = tan b. Both go into locals first, so
  // the outputs may overwrite the arguments.
  Kavlo_Tanh(xReal, &t, c39);
  Pelmo_Kavlo_Cvt2RadSinCosTan(xImag, amRadian, &s, &c, &u, c39);
  realCopy(&one, const_1);
  realMultiply(&tu, &t, &u, c39);
  divComplexComplex(&t, &u, &one, &tu, rReal, rImag, c39);
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

void fnSinh(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&sinhReal, &sinhCplx);
}

void fnCosh(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&coshReal, &coshCplx);
}

void fnTanh(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&tanhReal, &tanhCplx);
}

void fnArcsinh(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&arcsinhReal, &arcsinhCplx);
}

void fnArccosh(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&arccoshReal, &arccoshCplx);
}

void fnArctanh(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&arctanhReal, &arctanhCplx);
}

// trigSin selects sinh; any other value selects cosh.
void sinhCoshReal(uint8_t function) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  if(realIsInfinite(&x) && !getSystemFlag(FLAG_SPCRES)) {
    domainErrorInX("In function sinhCoshReal:",
                   function == trigSin ? "cannot use \x80\xb1\xa2\x1e as X input of sinh when flag D is not set"
                                       : "cannot use \x80\xb1\xa2\x1e as X input of cosh when flag D is not set",
                   nullptr);
    return;
  }
  // Only reached with FLAG_SPCRES set. sinh keeps the sign of the infinity, while cosh, being
  // even, gives plus infinity for both.
  if(realIsInfinite(&x)) {
    realResult(function == trigSin ? &x : const_plusInfinity);
    return;
  }
  realContext_t ctx = shortPathContext();
  real_t rounded;
  // A true answer means that rounded holds the result; otherwise the full kernel below takes over.
  // The tiny-argument step is for odd functions, so cosh skips it. Its flag is true here and for
  // artanh, whose values exceed |x| near zero, and false for tanh and arsinh, whose values fall
  // below it.
  if((function == trigSin && Kavlo_TinyOdd34(&x, true, &rounded, &ctx))
     || Kavlo_SinhCosh34(&x, function == trigSin ? &rounded : nullptr, function == trigSin ? nullptr : &rounded, &ctx)) {
    realResult(&rounded);
    return;
  }
  if(function == trigSin) {
    Kavlo_SinhCosh(&x, &x, nullptr, &ctxtReal39);
  }
  else {
    Kavlo_SinhCosh(&x, nullptr, &x, &ctxtReal39);
  }
  realResult(&x);
}

void sinhCoshCplx(uint8_t function) {
  real_t a, b, sh, ch, s, c;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  // sinh(a + ib) = sinh a cos b + i cosh a sin b, and cosh(a + ib) = cosh a cos b + i sinh a sin
  // b. b is always read as radians. The four factors are held in locals because a and b are reused
  // for the result.
  Kavlo_SinhCosh(&a, &sh, &ch, &ctxtReal39);
  Pelmo_Kavlo_Cvt2RadSinCosTan(&b, amRadian, &s, &c, nullptr, &ctxtReal39);
  if(function == trigSin) {
    realMultiply(&a, &sh, &c, &ctxtReal39);
    realMultiply(&b, &ch, &s, &ctxtReal39);
  }
  else {
    realMultiply(&a, &ch, &c, &ctxtReal39);
    realMultiply(&b, &sh, &s, &ctxtReal39);
  }
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

void sinhReal(void) {
  sinhCoshReal(trigSin);
}

void sinhCplx(void) {
  sinhCoshCplx(trigSin);
}

void coshReal(void) {
  sinhCoshReal(trigCos);
}

void coshCplx(void) {
  sinhCoshCplx(trigCos);
}

void tanhReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // Unlike sinhCoshReal, no separate case for an accepted infinity follows, since Kavlo_Tanh
  // itself turns ±Infinity into ±1.
  if(realIsInfinite(&x) && !getSystemFlag(FLAG_SPCRES)) {
    domainErrorInX("In function tanhReal:", "cannot use \x80\xb1\xa2\x1e as X input of tanh when flag D is not set", nullptr);
    return;
  }
  realContext_t ctx = shortPathContext();
  real_t rounded;
  if(Kavlo_TinyOdd34(&x, false, &rounded, &ctx) || Kavlo_Tanh34(&x, &rounded, &ctx)) {
    realResult(&rounded);
    return;
  }
  Kavlo_Tanh(&x, &x, &ctxtReal39);
  realResult(&x);
}

void tanhCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  TanhComplex(&a, &b, &a, &b, &ctxtReal39);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

void arcsinhReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // arsinh is defined on the whole real line, so no domain test or flag comes first.
  realContext_t ctx = shortPathContext();
  real_t rounded;
  if(Kavlo_TinyOdd34(&x, false, &rounded, &ctx) || Kavlo_ArcSinh34(&x, &rounded, &ctx)) {
    realResult(&rounded);
    return;
  }
  ArcsinhReal(&x, &x, &ctxtReal51);
  realResult(&x);
}

void arcsinhCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  ArcsinhComplex(&a, &b, &a, &b, &ctxtReal39);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

void arccoshReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // Below 1 the result is complex. FLAG_CPXRES takes precedence over FLAG_SPCRES, and with neither
  // set the item reports an error. With FLAG_CPXRES, X = 0 gives 0 + 1.5708i.
  if(realCompareLessThan(&x, const_1)) {
    if(getSystemFlag(FLAG_CPXRES)) {
      real_t im;
      realCopy(&im, const_0);
      ArccoshComplex(&x, &im, &x, &im, &ctxtReal39);
      convertComplexToResultRegister(&x, &im, REGISTER_X);
    }
    else if(getSystemFlag(FLAG_SPCRES)) {
      realResult(const_NaN);
    }
    else {
      domainErrorInX("In function arccoshReal:", "X < 1", "and CPXRES is not set!");
    }
    return;
  }
  realContext_t ctx = shortPathContext();
  real_t rounded;
  if(Kavlo_ArcCosh34(&x, &rounded, &ctx)) {
    realResult(&rounded);
    return;
  }
  // Near 1 the difference x^2 - 1 cancels leading digits, which the 75-digit context makes up for:
  // for x = 1.00001, x^2 is 1.0000200001 and only 0.0000200001 remains.
  realArcosh(&x, &x, &ctxtReal75);
  realResult(&x);
}

void arccoshCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  ArccoshComplex(&a, &b, &a, &b, &ctxtReal39);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

namespace {

// Computes 1/2 ln((1 + z)/(1 - z)) and writes X itself. For z = 2 the quotient is 3/(-1) = -3, so
// the real part is half of ln 3, 0.5493, and the imaginary part has magnitude π/2.
void arctanhComplexResult(const real_t *a, const real_t *b) {
  real_t nRe, nIm, dRe, dIm, rRe, rIm;
  realAdd(&nRe, const_1, a, &ctxtReal39);
  realCopy(&nIm, b);
  realSubtract(&dRe, const_1, a, &ctxtReal39);
  realCopy(&dIm, b);
  realChangeSign(&dIm);
  divComplexComplex(&nRe, &nIm, &dRe, &dIm, &rRe, &rIm, &ctxtReal39);
  lnComplex(&rRe, &rIm, &rRe, &rIm, &ctxtReal39);
  realMultiply(&rRe, &rRe, const_1on2, &ctxtReal39);
  realMultiply(&rIm, &rIm, const_1on2, &ctxtReal39);
  convertComplexToResultRegister(&rRe, &rIm, REGISTER_X);
}

}  // namespace

void arctanhReal(void) {
  real_t x, absolute;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  realCopyAbs(&absolute, &x);
  // Zero is answered directly, ahead of the kernels.
  if(isFiniteZero(&x)) {
    realResult(const_0);
  }
  else if(realCompareEqual(&x, const_1)) {
    if(getSystemFlag(FLAG_SPCRES)) {
      realResult(const_plusInfinity);
    }
    else {
      domainErrorInX("In function arctanhReal:", "X = 1", "and DANGER flag is not set!");
    }
  }
  else if(realCompareEqual(&x, const__1)) {
    if(getSystemFlag(FLAG_SPCRES)) {
      realResult(const_minusInfinity);
    }
    else {
      domainErrorInX("In function arctanhReal:", "X = -1", "and DANGER flag is not set!");
    }
  }
  else if(realCompareGreaterThan(&absolute, const_1)) {
    if(getSystemFlag(FLAG_CPXRES)) {
      arctanhComplexResult(&x, const_0);
    }
    else if(getSystemFlag(FLAG_SPCRES)) {
      realResult(const_NaN);
    }
    else {
      domainErrorInX("In function arctanhReal:", "|X| > 1", "and CPXRES is not set!");
    }
  }
  else {
    realContext_t ctx = shortPathContext();
    real_t rounded;
    if(Kavlo_TinyOdd34(&x, true, &rounded, &ctx) || Kavlo_ArcTanh34(&x, &rounded, &ctx)) {
      realResult(&rounded);
      return;
    }
    Kavlo_ArcTanh(&x, &x, &ctxtReal39);
    realResult(&x);
  }
}

void arctanhCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  arctanhComplexResult(&a, &b);
}
