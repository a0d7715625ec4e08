/*
 * Raises e, 10 and 2 to the value in X, and also forms e^x - 1 and e^(iθ). Each item function
 * hands its variants to a dispatcher that chooses by the type of X; the variant reads X, computes
 * and writes the result back to X. The real powers and the complex e^x try a short path first and
 * fall back to a 39-digit kernel when it declines. The real variants refuse infinities unless
 * FLAG_SPCRES is set. Long integer exponents are handled by repeated squaring.
 */
#include "mathematics/exponentials.h"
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
#include "mathematics/angles.h"
#include "mathematics/complexKernels.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/longIntegerArithmetic.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/shortPathKernels.h"

namespace {

// Only reports the error and does not end the calling variant, so each caller returns right after
// it, with X not yet overwritten.
void domainErrorInX(const char *function, const char *detail) {
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, detail, nullptr, nullptr);
}

// b^n of the long integer in X for b = 2 or 10: exact for n >= 0, the real
// variant for a negative n.
void intPowLonI(uint32_t b, void (*realVariant)(void)) {
  longInteger_t n;
  convertLongIntegerRegisterToLongInteger(REGISTER_X, n);
  // A negative exponent has no integer result. X is still unchanged at this point, so the real
  // variant can read it again: -2 with base 10 goes on to give 0.01.
  if(longIntegerIsNegative(n)) {
    longIntegerFree(n);
    realVariant();
    return;
  }
  longInteger_t p, base;
  longIntegerInit(p);
  longIntegerInit(base);
  uInt32ToLongInteger(1, p);
  uInt32ToLongInteger(b, base);
  // base runs through b, b², b⁴ and so on, and p collects those whose bit in n is set. For 2^10, n
  // goes 10, 5, 2, 1 and p goes 1, 4, 4, 1024. With n = 0 the loop is skipped and p stays 1. An
  // error raised by a multiplication ends the loop.
  while(!longIntegerIsZero(n) && lastErrorCode == ERROR_NONE) {
    if(longIntegerIsOdd(n)) {
      longIntegerMultiply(p, base, p);
    }
    longIntegerDivideUInt(n, 2, n);
    // There is no squaring after the last bit: that square would go unused and could exceed the
    // size bound although the result fits. Each square that is formed is a factor of the result.
    if(!longIntegerIsZero(n) && lastErrorCode == ERROR_NONE) {
      longIntegerSquare(base, base);
    }
  }
  // After an error X keeps the exponent, but the three integers still have to be freed below.
  if(lastErrorCode == ERROR_NONE) {
    convertLongIntegerToLongIntegerRegister(p, REGISTER_X);
  }
  longIntegerFree(n);
  longIntegerFree(p);
  longIntegerFree(base);
}

}  // namespace

// ---------------------------------------------------------------------------
// e^x
// ---------------------------------------------------------------------------

void fnExp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&expReal, &expCplx);
}

void expReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // Only infinities are stopped here; a NaN goes on to the kernels.
  if(realIsInfinite(&x) && !getSystemFlag(FLAG_SPCRES)) {
    domainErrorInX("In function expReal:", "cannot use \x80\xb1\xa2\x1e as X input of exp when flag D is not set");
    return;
  }
  realContext_t ctx = shortPathContext();
  real_t r;
  // The short path writes to r, so x is intact for the full kernel when the answer is false. The 0
  // stands for base e; intPowReal passes 10 or 2 in the same place.
  if(Kavlo_Exp34(&x, 0, &r, &ctx)) {
    convertRealToResultRegister(&r, REGISTER_X, amNone);
    return;
  }
  realExp(&x, &x, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void expCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  realContext_t ctx = shortPathContext();
  // The same variables are input and output, so the fallback relies on a false answer leaving a
  // and b unchanged.
  if(!Kavlo_ExpComplex34(&a, &b, &a, &b, &ctx)) {
    expComplex(&a, &b, &a, &b, &ctxtReal39);
  }
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

// ---------------------------------------------------------------------------
// e^x - 1
// ---------------------------------------------------------------------------

void fnExpM1(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&expM1Real, &expM1Cplx);
}

void expM1Real(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  if(realIsInfinite(&x) && !getSystemFlag(FLAG_SPCRES)) {
    domainErrorInX("In function expM1Real:", "cannot use \x80\xb1\xa2\x1e as X input of expM1 when flag D is not set");
    return;
  }
  // Subtracting 1 from a rounded e^x would cancel leading digits for small x, about 20 of them at
  // x = 1E-20, hence the separate kernel.
  realExpM1(&x, &x, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void expM1Cplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  // The real part e^a·cos b - 1 cancels wherever e^a·cos b is near 1, not just near zero; the 75
  // digits leave room for that.
  expM1Complex(&a, &b, &a, &b, &ctxtReal75);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

// ---------------------------------------------------------------------------
// 10^x and 2^x
// ---------------------------------------------------------------------------

void intPowReal(void (*powf)(const real_t *, real_t *, realContext_t *)) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // Stricter than expReal: NaN is refused along with the infinities.
  if(realIsSpecial(&x) && !getSystemFlag(FLAG_SPCRES)) {
    if(powf == &realPower10) {
      domainErrorInX("In function intPowReal:", "cannot use \x80\xb1\xa2\x1e as X input of 10\x82\xe3 when flag D is not set");
    }
    else {
      domainErrorInX("In function intPowReal:", "cannot use \x80\xb1\xa2\x1e as X input of 2\x82\xe3 when flag D is not set");
    }
    return;
  }
  realContext_t ctx = shortPathContext();
  real_t r;
  // powf also identifies the base: anything other than realPower10 counts as base 2, here and in
  // the messages above. A further base would need changes in both places.
  if(Kavlo_Exp34(&x, powf == &realPower10 ? 10 : 2, &r, &ctx)) {
    convertRealToResultRegister(&r, REGISTER_X, amNone);
    return;
  }
  powf(&x, &x, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void intPowCplx(const real_t *lnBase) {
  real_t a, b, m, c, s;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  // The result is e^(a·lnBase) times the unit vector at the angle b·lnBase in radians. For 2^(3 +
  // 0i) the length m is 8 and the angle 0, so X becomes 8 + 0i up to rounding.
  realMultiply(&a, lnBase, &a, &ctxtReal39);
  realExp(&a, &m, &ctxtReal39);
  realMultiply(&b, lnBase, &b, &ctxtReal39);
  realPolarToRectangular(const_1, &b, &c, &s, &ctxtReal39);
  realMultiply(&c, &m, &c, &ctxtReal39);
  realMultiply(&s, &m, &s, &ctxtReal39);
  convertComplexToResultRegister(&c, &s, REGISTER_X);
}

void fn10Pow(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexMonadicFunction(&tenPowReal, &tenPowCplx, &tenPowShoI, &tenPowLonI);
}

void tenPowReal(void) {
  intPowReal(&realPower10);
}

void tenPowCplx(void) {
  intPowCplx(const39_ln10);
}

void tenPowShoI(void) {
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_int10pow(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X));
}

void tenPowLonI(void) {
  intPowLonI(10, &tenPowReal);
}

void fn2Pow(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexMonadicFunction(&twoPowReal, &twoPowCplx, &twoPowShoI, &twoPowLonI);
}

void twoPowReal(void) {
  intPowReal(&realPower2);
}

void twoPowCplx(void) {
  intPowCplx(const39_ln2);
}

void twoPowShoI(void) {
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_int2pow(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X));
}

void twoPowLonI(void) {
  intPowLonI(2, &twoPowReal);
}

// ---------------------------------------------------------------------------
// e^(i theta)
// ---------------------------------------------------------------------------

void fnEulersFormula(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&eulersFormulaReal, &eulersFormulaCplx);
}

void eulersFormulaReal(void) {
  real_t theta, zero, re, im;
  if(!getRegisterAsReal(REGISTER_X, &theta)) {
    return;
  }
  if(realIsInfinite(&theta) && !getSystemFlag(FLAG_SPCRES)) {
    domainErrorInX("In function eulersFormulaReal:", "cannot use \x80\xb1\xa2\x1e as X input when flag SPCRES is not set");
    return;
  }
  // A tagged angle is brought to radians, so 180 degrees becomes π and gives -1 + 0i up to
  // rounding. An untagged value is used as radians, whatever the current angular mode.
  if(getRegisterDataType(REGISTER_X) == dtReal34 && getRegisterTag(REGISTER_X) != amNone) {
    convertAngleFromTo(&theta, getRegisterTag(REGISTER_X), amRadian, &ctxtReal39);
  }
  realCopy(&zero, const_0);
  eulersFormula(&theta, &zero, &re, &im, &ctxtReal39);
  convertComplexToResultRegister(&re, &im, REGISTER_X);
  // The result is complex even for a real X. The flag is set after the result is stored, so a
  // refused operand leaves it as it was.
  fnSetFlag(FLAG_CPXRES);
  fnRefreshState();
}

void eulersFormulaCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  // For finite parts the value is e^(-b)·(cos a + i sin a). An infinite part gives NaN in both
  // parts when FLAG_SPCRES is set, without calling the kernel.
  if(realIsInfinite(&a) || realIsInfinite(&b)) {
    if(!getSystemFlag(FLAG_SPCRES)) {
      domainErrorInX("In function eulersFormulaCplx:", "cannot use \x80\xb1\xa2\x1e as real or imag X input when flag SPCRES is not set");
      return;
    }
    realCopy(&a, const_NaN);
    realCopy(&b, const_NaN);
  }
  else {
    eulersFormula(&a, &b, &a, &b, &ctxtReal39);
  }
  convertComplexToResultRegister(&a, &b, REGISTER_X);
  fnSetFlag(FLAG_CPXRES);
  fnRefreshState();
}
