/*
 * Computes ln, ln(1 + x), the logarithms to base 10 and 2, and the logarithm of Y to the base X on
 * calculator registers. The fn... entry points hand type-specific handlers to a dispatcher; a
 * handler reads its operands, settles zeros, does the arithmetic with guard digits and writes the
 * result to X. FLAG_SPCRES decides between a special value and an error, and FLAG_CPXRES lets a
 * negative real give a complex result. The long-integer handlers keep an integer result only after
 * raising the base to it and comparing exactly.
 */
#include "mathematics/logarithms.h"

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
#include "mathematics/shortPathKernels.h"
#include "mathematics/trigonometryKernels.h"
#include "mathematics/shortIntegers.h"

namespace {

void errorInX(uint8_t code, const char *function, const char *detail) {
  displayCalcErrorMessage(code, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, detail, nullptr, nullptr);
}

void domainErrorInX(const char *function, const char *detail) {
  errorInX(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, function, detail);
}

void realResult(const real_t *x) {
  convertRealToResultRegister(x, REGISTER_X, amNone);
}

// A null pointer counts as zero, so checkArgs can serve real operands by passing nullptr for the
// imaginary parts.
bool finiteZero(const real_t *x) {
  return x == nullptr || (realIsZero(x) && !realIsSpecial(x));
}

// Whether base^q equals value exactly, for an integral q of at most 3328
// (no power within the long-integer bound has a larger exponent).
bool exactPower(const longInteger_t base, const real_t *q, const longInteger_t value) {
  if(realIsNegative(q)) {
    return false;
  }
  // This test comes before the conversion below, so the exponent fits easily in 32 bits.
  real_t limit;
  int32ToReal(&limit, 3328);
  if(realCompareGreaterThan(q, &limit)) {
    return false;
  }
  longInteger_t lq;
  longIntegerInit(lq);
  convertRealToLongInteger(q, lq, DEC_ROUND_HALF_EVEN);
  const uint32_t exponent = (uint32_t)mpz_get_ui(lq);
  longIntegerFree(lq);
  // Bounds the size of the power before computing it. A base of b bits is at least 2^(b-1) in
  // magnitude, so base^q is at least 2^((b-1) q). For base 10, b = 4 and the test reads 3 q >
  // 3400, so exponents up to 1133 are computed and 1134 is refused. Bases -1, 0 and 1 skip the
  // test because their powers never grow.
  const size_t baseBits = mpz_sizeinbase(base, 2);
  if(mpz_cmpabs_ui(base, 1) > 0 && (uint64_t)(baseBits - 1) * exponent > 3400) {
    return false;
  }
  longInteger_t power;
  longIntegerInit(power);
  mpz_pow_ui(power, base, exponent);
  const bool same = mpz_cmp(power, value) == 0;
  longIntegerFree(power);
  return same;
}

// Compares the pointer, not the value: a copy of ln 2 would be named log10. Callers must pass
// const39_ln2 itself.
const char *logName(const real_t *denom) {
  return denom == const39_ln2 ? "log2" : "log10";
}

// The special values of a logarithm whose argument (x, or 1 + x) is w:
// ln 0 and ln of an infinity. Answers true when w was one of them and the
// result or the error is in place.
bool logarithmOfSpecialValue(const real_t *w, const char *function, const char *zeroText, const char *infinityText) {
  // NaN is neither zero nor infinite, so it makes this function answer false and travels on to the
  // kernel, which returns NaN.
  if(realIsZero(w) && !realIsSpecial(w)) {
    if(getSystemFlag(FLAG_SPCRES)) {
      realResult(const_minusInfinity);
    }
    else {
      domainErrorInX(function, zeroText);
    }
    return true;
  }
  if(!realIsInfinite(w)) {
    return false;
  }
  if(!getSystemFlag(FLAG_SPCRES)) {
    domainErrorInX(function, infinityText);
  }
  else if(!realIsNegative(w)) {
    realResult(const_plusInfinity);
  }
  else if(getSystemFlag(FLAG_CPXRES)) {
    // ln of -Infinity is ln |w| + i pi, hence +Infinity with an imaginary part of pi.
    convertComplexToResultRegister(const_plusInfinity, const39_pi, REGISTER_X);
  }
  else {
    realResult(const_NaN);
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// LN
// ---------------------------------------------------------------------------

void fnLn(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&lnReal, &lnCplx);
}

void lnReal(void) {
  real_t x, im;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  if(logarithmOfSpecialValue(&x, "In function lnReal:", "cannot calculate Ln(0)", "cannot use \x80\xb1\xa2\x1e as X input of ln when flag D is not set")) {
    return;
  }
  // By now x is a nonzero finite number or NaN. The NaN test keeps a NaN whose sign bit is set out
  // of the negative branches, which would give it an imaginary part or an error.
  if(!realIsNegative(&x) || realIsNaN(&x)) {
    realContext_t ctx = shortPathContext();
    // The short path writes to im, used here as scratch, so x is still intact for the 39-digit
    // route when it answers false.
    if(Kavlo_Log34(&x, 0, &im, &ctx)) {
      realResult(&im);
      return;
    }
    Kavlo_Ln(&x, &x, &ctxtReal39);
    realResult(&x);
  }
  else if(getSystemFlag(FLAG_CPXRES)) {
    // Kavlo_Ln gives NaN for an argument with its sign bit set, so the sign must go first. ln x =
    // ln |x| + i pi; for x = -1 the result is 0 + i pi.
    realSetPositiveSign(&x);
    Kavlo_Ln(&x, &x, &ctxtReal39);
    realCopy(&im, const39_pi);
    convertComplexToResultRegister(&x, &im, REGISTER_X);
  }
  else if(getSystemFlag(FLAG_SPCRES)) {
    realResult(const_NaN);
  }
  else {
    domainErrorInX("In function lnReal:", "cannot calculate Ln of a negative number when CPXRES is not set!");
  }
}

void lnCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  if(finiteZero(&a) && finiteZero(&b)) {
    if(getSystemFlag(FLAG_SPCRES)) {
      convertComplexToResultRegister(const_minusInfinity, const_0, REGISTER_X);
    }
    else {
      domainErrorInX("In function lnCplx:", "cannot calculate Ln(0)");
    }
    return;
  }
  // ln |z| on the short path; the angle as the general route computes it
  realContext_t ctx = shortPathContext();
  real_t re;
  // The magnitude goes to re and not to a, because the angle below, or lnComplex if the short path
  // declines, still needs both a and b.
  if(Kavlo_LnMagnitude34(&a, &b, &re, &ctx)) {
    Pelmo_Kavlo_Atan2(&b, &a, &b, &ctxtReal39);
    convertComplexToResultRegister(&re, &b, REGISTER_X);
    return;
  }
  lnComplex(&a, &b, &a, &b, &ctxtReal39);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

// ---------------------------------------------------------------------------
// LN(1+x)
// ---------------------------------------------------------------------------

void fnLnP1(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&lnP1Real, &lnP1Cplx);
}

void lnP1Real(void) {
  real_t x, w, im;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // The sum w only classifies the argument as zero, infinite or negative; the logarithm is
  // computed from x. For x = 1E-50, w rounds to 1 and ln w would be 0, while Kavlo_Ln1P gives
  // 1E-50.
  realAdd(&w, &x, const_1, &ctxtReal39);
  if(logarithmOfSpecialValue(&w, "In function lnP1Real:", "cannot calculate Ln(0) in Ln(1 + x)", "cannot use \x80\xb1\xa2\x1e as X input of ln(x+1) when flag SPCRES is not set")) {
    return;
  }
  if(!realIsNegative(&w) || realIsNaN(&w)) {
    Kavlo_Ln1P(&x, &x, &ctxtReal39);
    realResult(&x);
  }
  else if(getSystemFlag(FLAG_CPXRES)) {
    // Here x < -1, so 1 + x is negative and the real part is ln |1 + x|. The imaginary part is
    // then set to the stored pi: x = -3 gives ln 2 + i pi.
    realCopy(&im, const_0);
    lnP1Complex(&x, &im, &x, &im, &ctxtReal75);
    realCopy(&im, const39_pi);
    convertComplexToResultRegister(&x, &im, REGISTER_X);
  }
  else if(getSystemFlag(FLAG_SPCRES)) {
    realResult(const_NaN);
  }
  else {
    domainErrorInX("In function lnP1Real:", "cannot calculate Ln of a negative number when CPXRES is not set!");
  }
}

void lnP1Cplx(void) {
  real_t a, b, w;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  // Used only to detect z = -1, where 1 + z is zero; lnP1Complex receives the unrounded a and b.
  realAdd(&w, &a, const_1, &ctxtReal39);
  if(finiteZero(&w) && finiteZero(&b)) {
    if(getSystemFlag(FLAG_SPCRES)) {
      convertComplexToResultRegister(const_minusInfinity, const_0, REGISTER_X);
    }
    else {
      domainErrorInX("In function lnP1Cplx:", "cannot calculate Ln(0) in Ln(1 + x)");
    }
    return;
  }
  lnP1Complex(&a, &b, &a, &b, &ctxtReal75);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

// ---------------------------------------------------------------------------
// LOG and LB
// ---------------------------------------------------------------------------

void logxyReal(const real_t *denom) {
  char detail[100];
  real_t x, im;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  if(realIsZero(&x) && !realIsSpecial(&x)) {
    if(getSystemFlag(FLAG_SPCRES)) {
      realResult(const_minusInfinity);
    }
    else {
      snprintf(detail, sizeof(detail), "cannot calculate %s(0)", logName(denom));
      domainErrorInX("In function logxyReal:", detail);
    }
  }
  else if(realIsInfinite(&x)) {
    if(!getSystemFlag(FLAG_SPCRES)) {
      snprintf(detail, sizeof(detail), "cannot use \x80\xb1\xa2\x1e as X input of %s when flag D is not set", logName(denom));
      domainErrorInX("In function logxyReal:", detail);
    }
    else if(!realIsNegative(&x)) {
      realResult(const_plusInfinity);
    }
    else if(getSystemFlag(FLAG_CPXRES)) {
      realCopy(&im, const39_pi);
    realDivide(&im, &im, denom, &ctxtReal39);
      convertComplexToResultRegister(const_plusInfinity, &im, REGISTER_X);
    }
    else {
      realResult(const_NaN);
    }
  }
  else if(!realIsNegative(&x) || realIsNaN(&x)) {
    realContext_t ctx = shortPathContext();
    // The second argument selects the base: 2 or 10 here, 0 for the natural logarithm in lnReal.
    if(Kavlo_Log34(&x, denom == const39_ln2 ? 2 : 10, &im, &ctx)) {
      realResult(&im);
      return;
    }
    Kavlo_Ln(&x, &x, &ctxtReal39);
    realDivide(&x, &x, denom, &ctxtReal39);
    realResult(&x);
  }
  else if(getSystemFlag(FLAG_CPXRES)) {
    // Both parts of ln |x| + i pi are divided by the real denom. For x = -100 and base 10 this
    // gives 2 + 1.3643...i, the imaginary part being pi / ln 10.
    realSetPositiveSign(&x);
    Kavlo_Ln(&x, &x, &ctxtReal39);
    realDivide(&x, &x, denom, &ctxtReal39);
    realCopy(&im, const39_pi);
    realDivide(&im, &im, denom, &ctxtReal39);
    convertComplexToResultRegister(&x, &im, REGISTER_X);
  }
  else if(getSystemFlag(FLAG_SPCRES)) {
    realResult(const_NaN);
  }
  else {
    snprintf(detail, sizeof(detail), "cannot calculate %s of a negative number when CPXRES is not set!", logName(denom));
    domainErrorInX("In function logxyReal:", detail);
  }
}

// Uses z = r e^(i theta), so the result is (ln r + i theta) / denom. For z = 100i and base 10, r =
// 100 and theta = pi/2 give 2 + 0.6821...i.
void logxyCplx(const real_t *denom) {
  char detail[100];
  real_t a, b, r, theta;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  if(finiteZero(&a) && finiteZero(&b)) {
    if(getSystemFlag(FLAG_SPCRES)) {
      convertComplexToResultRegister(const_minusInfinity, const_0, REGISTER_X);
    }
    else {
      snprintf(detail, sizeof(detail), "cannot calculate %s(0)", logName(denom));
      domainErrorInX("In function logxyCplx:", detail);
    }
    return;
  }
  realRectangularToPolar(&a, &b, &r, &theta, &ctxtReal39);
  Kavlo_Ln(&r, &r, &ctxtReal39);
  realDivide(&r, &r, denom, &ctxtReal39);
  realDivide(&theta, &theta, denom, &ctxtReal39);
  convertComplexToResultRegister(&r, &theta, REGISTER_X);
}

// A long integer keeps an integer logarithm only when the base raised to it
// gives the argument back exactly: 10^40 + 1 has a 34-digit logarithm of 40
// but is no power of ten.
void logxyLonI(const real_t *denom) {
  real_t x, q;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // Zero and negative arguments have no integer logarithm, so logxyReal supplies the special
  // value, complex result or error.
  if(realIsZero(&x) || realIsNegative(&x)) {
    logxyReal(denom);
    return;
  }
  Kavlo_Ln(&x, &q, &ctxtReal39);
  // Dividing to 34 digits drops the guard digits of the 39-digit logarithm, so that a tiny error
  // in ln 1000 / ln 10 still rounds to 3 and passes the integer test. That rounding can also make
  // a non-power look integral, which is why exactPower has the last word.
  realDivide(&q, &q, denom, &ctxtReal34);
  bool exact = false;
  if(realIsAnInteger(&q)) {
    longInteger_t base, value;
    longIntegerInit(base);
    uInt32ToLongInteger(denom == const39_ln2 ? 2 : 10, base);
    convertLongIntegerRegisterToLongInteger(REGISTER_X, value);
    exact = exactPower(base, &q, value);
    longIntegerFree(base);
    longIntegerFree(value);
  }
  if(exact) {
    convertRealToLongIntegerRegister(&q, REGISTER_X, DEC_ROUND_HALF_EVEN);
  }
  else {
    realResult(&q);
  }
}

void fnLog10(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Unlike LN, this passes separate handlers for short and long integers, so that integer
  // arguments can give integer results.
  processIntRealComplexMonadicFunction(&log10Real, &log10Cplx, &log10ShoI, &log10LonI);
}

void log10Real(void) {
  logxyReal(const39_ln10);
}

void log10Cplx(void) {
  logxyCplx(const39_ln10);
}

// Works on the stored word in place through an integer kernel, without a conversion to reals, and
// does not touch the register tag here.
void log10ShoI(void) {
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_intLog10(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X));
}

void log10LonI(void) {
  logxyLonI(const39_ln10);
}

void fnLog2(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexMonadicFunction(&log2Real, &log2Cplx, &log2ShoI, &log2LonI);
}

void log2Real(void) {
  logxyReal(const39_ln2);
}

void log2Cplx(void) {
  logxyCplx(const39_ln2);
}

void log2ShoI(void) {
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_intLog2(*REGISTER_SHORT_INTEGER_DATA(REGISTER_X));
}

void log2LonI(void) {
  logxyLonI(const39_ln2);
}

// ---------------------------------------------------------------------------
// LOGxy: the logarithm of Y to the base X
// ---------------------------------------------------------------------------

void logXYComplex(const real_t *xReal, const real_t *xImag, const real_t *yReal, const real_t *yImag, real_t *rReal, real_t *rImag, realContext_t *realContext) {
  real_t lnXr, lnXi, lnYr, lnYi;
  lnComplex(xReal, xImag, &lnXr, &lnXi, realContext);
  lnComplex(yReal, yImag, &lnYr, &lnYi, realContext);
  divComplexComplex(&lnYr, &lnYi, &lnXr, &lnXi, rReal, rImag, realContext);
}

// A logarithm of zero: the special value with special results, else the error.
static void logXYOfZero(const real_t *special, uint8_t errorCode, const char *detail) {
  if(getSystemFlag(FLAG_SPCRES)) {
    realResult(special);
  }
  else {
    displayCalcErrorMessage(errorCode, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function ", "checkArgs", detail, nullptr);
  }
}

// Answers true when neither operand is zero and the caller should compute. On false the result or
// the error is already in place and the caller must just return.
bool checkArgs(const real_t *xReal, const real_t *xImag, const real_t *yReal, const real_t *yImag) {
  const bool xZero = finiteZero(xReal) && finiteZero(xImag);
  const bool yZero = finiteZero(yReal) && finiteZero(yImag);
  // Must come before the single-zero tests, since either of them would also match when both
  // operands are zero.
  if(xZero && yZero) {
    logXYOfZero(const_plusInfinity, ERROR_OVERFLOW_PLUS_INF, "cannot calculate LogXY with x=0 and y=0");
    return false;
  }
  if(yZero) {
    logXYOfZero(const_minusInfinity, ERROR_OVERFLOW_MINUS_INF, "cannot calculate LogXY with y=0");
    return false;
  }
  if(xZero) {
    logXYOfZero(const_NaN, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "cannot calculate LogXY with x=0");
    return false;
  }
  return true;
}

// Serves the real, long-integer and short-integer handlers: it leaves either a result in X or an
// error, and callers that need to know which must inspect lastErrorCode and the type of X.
void logxy(const real_t *xReal, const real_t *yReal, realContext_t *realContext) {
  if(!checkArgs(xReal, nullptr, yReal, nullptr)) {
    return;
  }
  real_t r, ri;
  // A negative operand has a logarithm with imaginary part pi, so the quotient is formed in
  // complex arithmetic. It may still be real: y = 1 with base -2 has ln y = 0 and gives 0, which
  // needs neither flag.
  if(realIsNegative(xReal) || realIsNegative(yReal)) {
    real_t zero;
    realCopy(&zero, const_0);
    logXYComplex(xReal, &zero, yReal, &zero, &r, &ri, realContext);
    if(realIsZero(&ri)) {
      realResult(&r);
    }
    else if(getSystemFlag(FLAG_CPXRES)) {
      convertComplexToResultRegister(&r, &ri, REGISTER_X);
    }
    else if(getSystemFlag(FLAG_SPCRES)) {
      realResult(const_NaN);
    }
    else {
      displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function ", "logxy", "cannot calculate LogXY with x<0 or y<0 when flag I is not set", nullptr);
    }
    return;
  }
  Kavlo_Logxy(yReal, xReal, &r, realContext);
  realResult(&r);
}

void fnLogXY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexDyadicFunction(&logXYReal, &logXYCplx, &logXYShortInt, &logXYLongInt);
}

void logXYReal(void) {
  real_t x, y;
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &y)) {
    return;
  }
  logxy(&x, &y, &ctxtReal39);
}

void logXYCplx(void) {
  real_t xr, xi, yr, yi;
  if(!getRegisterAsComplex(REGISTER_X, &xr, &xi) || !getRegisterAsComplex(REGISTER_Y, &yr, &yi)) {
    return;
  }
  if(!checkArgs(&xr, &xi, &yr, &yi)) {
    return;
  }
  logXYComplex(&xr, &xi, &yr, &yi, &xr, &xi, &ctxtReal39);
  convertComplexToResultRegister(&xr, &xi, REGISTER_X);
}

// An integral quotient becomes a long integer only when X^q gives Y back
// exactly.
void logXYLongInt(void) {
  real_t x, y;
  longInteger_t base, value;
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &y)) {
    return;
  }
  // Both integers are fetched before logxy runs, because its result replaces the contents of X,
  // and the exact check needs the original base.
  const bool xIsInteger = getRegisterAsLongIntQuiet(REGISTER_X, base, nullptr) == ERROR_NONE;
  const bool yIsInteger = getRegisterAsLongIntQuiet(REGISTER_Y, value, nullptr) == ERROR_NONE;
  const bool integers = xIsInteger && yIsInteger;
  logxy(&x, &y, &ctxtReal39);
  // Errors, complex results and fractions are left as logxy produced them. With X = 2 and Y = 8
  // the quotient 3 passes exactPower and becomes a long integer; with X = 10 and Y = 10^40 + 1 the
  // quotient rounds to 40, fails, and stays a real.
  if(integers && lastErrorCode == ERROR_NONE && getRegisterDataType(REGISTER_X) == dtReal34
     && real34IsAnInteger(REGISTER_REAL34_DATA(REGISTER_X))) {
    real_t q;
    real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &q);
    if(exactPower(base, &q, value)) {
      convertRealToLongIntegerRegister(&q, REGISTER_X, DEC_ROUND_DOWN);
    }
  }
  longIntegerFree(base);
  longIntegerFree(value);
}

void logXYShortInt(void) {
  real_t x, y;
  // The tag of Y, not that of X, is the number base handed to fnChangeBase for the result.
  const uint32_t base = getRegisterTag(REGISTER_Y);
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &y)) {
    return;
  }
  logxy(&x, &y, &ctxtReal39);
  // An error must stay as reported, and a complex result, possible for a negative operand with
  // FLAG_CPXRES set, is not changed to another base.
  if(lastErrorCode != ERROR_NONE || getRegisterDataType(REGISTER_X) != dtReal34) {
    return;
  }
  // Zero operands were settled by checkArgs, but a NaN can still arise from the division, as for 1
  // to the base 1, which is 0 / 0. Without FLAG_SPCRES it is reported as a domain error.
  if(real34IsNaN(REGISTER_REAL34_DATA(REGISTER_X)) && !getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function ", "logxy", "cannot calculate LogXY with x=0", nullptr);
    return;
  }
  // Carry records that the logarithm has a fractional part. It is decided while X still holds the
  // real result, before fnChangeBase works on it: Y = 8 and X = 2 give 3 and clear it, Y = 10 and
  // X = 2 give 3.32... and set it.
  if(real34IsAnInteger(REGISTER_REAL34_DATA(REGISTER_X))) {
    clearSystemFlag(FLAG_CARRY);
  }
  else {
    setSystemFlag(FLAG_CARRY);
  }
  fnChangeBase((uint16_t)base);
}
