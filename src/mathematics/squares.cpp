/*
 * Computes one-argument items on X and one combination of X and Y, leaving the result in X. Each
 * item function hands a shared dispatcher one handler per data type, real and complex first, then
 * short and long integer where these have their own. A real or complex handler reads its operands
 * into working decimals, calculates with more digits than the 34 a register stores, and writes X
 * at the end; when a read fails it returns without writing. In several real handlers FLAG_SPCRES
 * decides whether an infinity is a result or a domain error.
 */
#include "mathematics/squares.h"
#include "core/screenRefreshMarks.h"

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/matrixInverse.h"
#include "mathematics/longIntegerArithmetic.h"
#include "mathematics/powersAndRoots.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/trigonometryKernels.h"

namespace {

// Only posts the error, so the caller has to return straight after it, or its calculation would go
// on and overwrite X.
void domainErrorInX(const char *function, const char *detail) {
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, detail, nullptr, nullptr);
}

// The result is written with amNone, so the square of an angle in X comes back as a plain number.
void realResult(const real_t *x) {
  convertRealToResultRegister(x, REGISTER_X, amNone);
}

// x^power (2 or 3) of a real X.
void powerOfReal(int power, const char *function) {
  real_t x, r;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // With the flag set infinity goes through the multiplications: minus infinity squared gives plus
  // infinity, cubed minus infinity. NaN is not stopped here and stays NaN.
  if(realIsInfinite(&x) && !getSystemFlag(FLAG_SPCRES)) {
    domainErrorInX(function, "cannot use \x80\xb1\xa2\x1e as X input when flag D is not set");
    return;
  }
  realMultiply(&r, &x, &x, &ctxtReal39);
  if(power == 3) {
    realMultiply(&r, &r, &x, &ctxtReal39);
  }
  realResult(&r);
}

void powerOfComplex(int power) {
  real_t a, b, ra, rb;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  mulComplexComplex(&a, &b, &a, &b, &ra, &rb, &ctxtReal39);
  if(power == 3) {
    // The square in ra, rb is both a factor and the target here, so mulComplexComplex must have
    // read its factors before it stores the result.
    mulComplexComplex(&ra, &rb, &a, &b, &ra, &rb, &ctxtReal39);
  }
  convertComplexToResultRegister(&ra, &rb, REGISTER_X);
}

void powerOfLongInteger(int power) {
  longInteger_t x, r;
  convertLongIntegerRegisterToLongInteger(REGISTER_X, x);
  longIntegerInit(r);
  longIntegerMultiply(x, x, r);
  // A failed multiplication shows in lastErrorCode; the second one and the write are then skipped,
  // so X keeps its operand, while both integers are still freed below.
  if(power == 3 && lastErrorCode == ERROR_NONE) {
    longIntegerMultiply(r, x, r);
  }
  if(lastErrorCode == ERROR_NONE) {
    convertLongIntegerToLongIntegerRegister(r, REGISTER_X);
  }
  longIntegerFree(x);
  longIntegerFree(r);
}

}  // namespace

// ---------------------------------------------------------------------------
// x^2 and x^3
// ---------------------------------------------------------------------------

void fnSquare(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexMonadicFunction(&squareReal, &squareCplx, &squareShoI, &squareLonI);
}

void squareReal(void) {
  powerOfReal(2, "In function squareReal:");
}

void squareCplx(void) {
  powerOfComplex(2);
}

void squareShoI(void) {
  const uint64_t x = *REGISTER_SHORT_INTEGER_DATA(REGISTER_X);
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_intMultiply(x, x);
}

void squareLonI(void) {
  powerOfLongInteger(2);
}

void fnCube(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexMonadicFunction(&cubeReal, &cubeCplx, &cubeShoI, &cubeLonI);
}

void cubeReal(void) {
  powerOfReal(3, "In function cubeReal:");
}

void cubeCplx(void) {
  powerOfComplex(3);
}

void cubeShoI(void) {
  const uint64_t x = *REGISTER_SHORT_INTEGER_DATA(REGISTER_X);
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_intMultiply(Kavlo_intMultiply(x, x), x);
}

void cubeLonI(void) {
  powerOfLongInteger(3);
}

// ---------------------------------------------------------------------------
// sqrt(1 + x^2)
// ---------------------------------------------------------------------------

void sqrt1Px2Complex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  // With z = a + bi the radicand is (1 + a a - b b) + 2 a b i. For a = 1 and b = 2, t goes 3, -3,
  // -2 and u goes 2, 4, so the root of -2 + 4i is taken. In this branch t and u hold all that is
  // needed before a result is written, so the results may be the arguments.
  if(!realIsZero(imag)) {
    if(realIsSpecial(real) || realIsSpecial(imag)) {
      realCopy(resReal, const_NaN);
      realCopy(resImag, const_NaN);
      return;
    }
    real_t t, u;
    // Taking 1 off b b before a a comes in protects a small a: for b = 1 this step gives zero and
    // the sum is a a in full.
    realFMA(&t, imag, imag, const__1, realContext);  // b b - 1
    realChangeSign(&t);
    realFMA(&t, real, real, &t, realContext);  // a a + 1 - b b
    realMultiply(&u, real, imag, realContext);
    realAdd(&u, &u, &u, realContext);
    sqrtComplex(&t, &u, resReal, resImag, realContext);
    return;
  }
  if(realIsInfinite(real)) {
    realCopy(resReal, const_plusInfinity);
  }
  else {
    realFMA(resReal, real, real, const_1, realContext);
    realSquareRoot(resReal, resReal, realContext);
  }
  realCopy(resImag, const_0);
}

void fnSqrt1Px2(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&sqrt1Px2Real, &sqrt1Px2Cplx);
}

void sqrt1Px2Real(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  if(realIsInfinite(&x)) {
    if(!getSystemFlag(FLAG_SPCRES)) {
      domainErrorInX("In function sqrt1Px2Real:", "cannot use \x80\xb1\xa2\x1e as X input when flag D is not set");
      return;
    }
    realResult(const_plusInfinity);
    return;
  }
  if(realIsNaN(&x)) {
    realResult(const_NaN);
    return;
  }
  // The fused step rounds only once, after adding 1 to the exact square; the 51 digits leave a
  // reserve for the root.
  realFMA(&x, &x, &x, const_1, &ctxtReal51);
  realSquareRoot(&x, &x, &ctxtReal51);
  realResult(&x);
}

void sqrt1Px2Cplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  sqrt1Px2Complex(&a, &b, &a, &b, &ctxtReal75);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

// ---------------------------------------------------------------------------
// (-1)^x
// ---------------------------------------------------------------------------

void fnM1Pow(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexMonadicFunction(&m1PowReal, &m1PowCplx, &m1PowShoI, &m1PowLonI);
}

void m1PowLonI(void) {
  longInteger_t x;
  convertLongIntegerRegisterToLongInteger(REGISTER_X, x);
  const bool odd = longIntegerIsOdd(x);
  // The parity is taken before x is reused for the result. A negative exponent needs no case of
  // its own: (-1)^-3 is -1 just as (-1)^3.
  int32ToLongInteger(odd ? -1 : 1, x);
  convertLongIntegerToLongIntegerRegister(x, REGISTER_X);
  longIntegerFree(x);
}

void m1PowShoI(void) {
  int16_t sign;
  const uint64_t m = Kavlo_extract_value(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X), &sign);
  const bool odd = (m & 1u) != 0;
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_build_value(1, odd ? 1 : 0);
  // Unsigned mode has no -1, so an odd exponent raises overflow there; otherwise the flag is
  // cleared, so that none is left from an earlier operation.
  if(shortIntegerMode == SIM_UNSIGN && odd) {
    setSystemFlag(FLAG_OVERFLOW);
  }
  else {
    clearSystemFlag(FLAG_OVERFLOW);
  }
}

void m1PowReal(void) {
  real_t x, m;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  if(realIsSpecial(&x)) {
    realResult(const_NaN);
    return;
  }
  // (-1)^x repeats with period 2, so the remainder is enough. The tests below use its size,
  // whatever its sign: x = -3 leaves size 1 and gives -1, while x = 2.5 leaves 0.5 and goes on to
  // the angle pi/2, whose result is i.
  Kavlo_Mod(&x, const_2, &m, &ctxtReal39);
  if(realIsZero(&m)) {
    realResult(const_1);
    return;
  }
  real_t absM;
  realCopyAbs(&absM, &m);
  if(realCompareEqual(&absM, const_1)) {
    realResult(const__1);
    return;
  }
  // Only a non-integer exponent gets here: its result is complex, so complex results are switched
  // on and stay on.
  fnSetFlag(FLAG_CPXRES);
  fnRefreshState();
  real_t theta, zero, re, im;
  realMultiply(&theta, &m, const39_pi, &ctxtReal75);
  realCopy(&zero, const_0);
  eulersFormula(&theta, &zero, &re, &im, &ctxtReal39);
  convertComplexToResultRegister(&re, &im, REGISTER_X);
}

void m1PowCplx(void) {
  real_t a, b, re, im;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  fnSetFlag(FLAG_CPXRES);
  fnRefreshState();
  // Reducing the real part alone is enough, since e^(i pi z) has period 2 along the real axis; b
  // sets the size of the result, e^(-pi b).
  Kavlo_Mod(&a, const_2, &a, &ctxtReal39);
  // Whole exponents are answered exactly, as the sine of a rounded pi would leave a tiny imaginary
  // part instead of 0.
  if(realIsZero(&b)) {
    real_t absA;
    realCopyAbs(&absA, &a);
    if(realIsZero(&a)) {
      convertComplexToResultRegister(const_1, const_0, REGISTER_X);
      return;
    }
    if(realCompareEqual(&absA, const_1)) {
      convertComplexToResultRegister(const__1, const_0, REGISTER_X);
      return;
    }
  }
  mulComplexReal(&a, &b, const39_pi, &a, &b, &ctxtReal75);
  eulersFormula(&a, &b, &re, &im, &ctxtReal75);
  convertComplexToResultRegister(&re, &im, REGISTER_X);
}

// ---------------------------------------------------------------------------
// 1/x
// ---------------------------------------------------------------------------

void fnInvert(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // 1/x of a matrix is its inverse.
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type == dtReal34Matrix || type == dtComplex34Matrix) {
    fnInvertMatrix(NOPARAM);
    return;
  }
  processRealComplexMonadicFunction(&invertReal, &invertCplx);
}

void invertReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  if(realIsZero(&x) && !realIsSpecial(&x)) {
    if(getSystemFlag(FLAG_SPCRES)) {
      realResult(realIsNegative(&x) ? const_minusInfinity : const_plusInfinity);
    }
    else {
      domainErrorInX("In function invertReal:", "cannot divide a real by 0");
    }
    return;
  }
  if(realIsInfinite(&x)) {
    real_t zero;
    realCopy(&zero, const_0);
    // The reciprocal of minus infinity is -0 with the flag set and plain 0 without it.
    if(realIsNegative(&x) && getSystemFlag(FLAG_SPCRES)) {
      realSetNegativeSign(&zero);
    }
    realResult(&zero);
    return;
  }
  real_t absX;
  realCopyAbs(&absX, &x);
  // 1 and -1 are their own reciprocals; X is not rewritten here and so keeps its type and tag.
  if(realCompareEqual(&absX, const_1)) {
    return;
  }
  realDivide(&x, const_1, &x, &ctxtReal39);
  realResult(&x);
}

void invertCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  divRealComplex(const_1, &a, &b, &a, &b, &ctxtReal39);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

// ---------------------------------------------------------------------------
// Parallel combination X Y / (X + Y)
// ---------------------------------------------------------------------------

void fnParallel(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexDyadicFunction(&doParallelReal, &doParallelComplex);
}

void doParallelReal(void) {
  real_t x, y, p, s;
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &y)) {
    return;
  }
  // Answers 0 at once, so that X = Y = 0 does not reach the division 0/0. Otherwise 6 and 3 give
  // 18/9 = 2.
  if(realIsZero(&x)) {
    realResult(const_0);
    return;
  }
  realMultiply(&p, &y, &x, &ctxtReal75);
  realAdd(&s, &y, &x, &ctxtReal75);
  realDivide(&p, &p, &s, &ctxtReal75);
  realResult(&p);
}

void doParallelComplex(void) {
  real_t xr, xi, yr, yi, pr, pi, sr, si;
  if(!getRegisterAsComplex(REGISTER_X, &xr, &xi) || !getRegisterAsComplex(REGISTER_Y, &yr, &yi)) {
    return;
  }
  // Both parts must be zero for the shortcut; a purely imaginary X goes through the division.
  if(realIsZero(&xr) && realIsZero(&xi)) {
    convertComplexToResultRegister(const_0, const_0, REGISTER_X);
    return;
  }
  mulComplexComplex(&yr, &yi, &xr, &xi, &pr, &pi, &ctxtReal75);
  realAdd(&sr, &yr, &xr, &ctxtReal75);
  realAdd(&si, &yi, &xi, &ctxtReal75);
  divComplexComplex(&pr, &pi, &sr, &si, &pr, &pi, &ctxtReal75);
  convertComplexToResultRegister(&pr, &pi, REGISTER_X);
}
