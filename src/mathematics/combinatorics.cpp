#include "mathematics/combinatorics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "mathematics/circularFunctions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/gammaKernels.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/trigonometryKernels.h"

namespace {

// A bit count with margin above the 3328 bits of a long integer: results
// whose lower bound exceeds it are refused before they are formed.
constexpr double refusedBits = MAX_LONG_INTEGER_SIZE_IN_BITS + 64.0;

bool fitsLongInteger(const longInteger_t v) {
  return mpz_sizeinbase(v, 2) <= MAX_LONG_INTEGER_SIZE_IN_BITS;
}

double log2Of(const longInteger_t v) {
  long exponent;
  const double mantissa = mpz_get_d_2exp(&exponent, v);
  return std::log2(mantissa) + (double)exponent;
}

void errorInX(uint8_t code, const char *function, const char *detail) {
  displayCalcErrorMessage(code, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function ", function, detail, nullptr);
}

// The decimal text of v in errorMessage's neighbour buffer.
const char *decimalText(const longInteger_t v, char *buffer, size_t size) {
  if(mpz_sizeinbase(v, 10) + 2 > size) {
    snprintf(buffer, size, "%s", "a long integer");
  }
  else {
    mpz_get_str(buffer, 10, v);
  }
  return buffer;
}

// The exact operation shared by long and short integers: reads x from X
// and y from Y, checks 0 <= x <= y and computes into result; false after
// an error (raised).
bool exactCyxPyx(bool combinations, longInteger_t result, const char *function, const char *conditions) {
  longInteger_t x, y;
  bool ok = getRegisterAsLongInt(REGISTER_X, x, nullptr);
  if(ok) {
    ok = getRegisterAsLongInt(REGISTER_Y, y, nullptr);
    if(!ok) {
      longIntegerFree(y);
    }
  }
  if(!ok) {
    longIntegerFree(x);
    return false;
  }
  if(longIntegerIsNegative(x) || longIntegerIsNegative(y) || mpz_cmp(x, y) > 0) {
    errorInX(ERROR_OUT_OF_RANGE, function, conditions);
    ok = false;
  }
  else if(!(combinations ? cyxLong(y, x, result) : pyxLong(y, x, result))) {
    errorInX(ERROR_OVERFLOW_PLUS_INF, function, "the result does not fit the 3328 bits of a long integer");
    ok = false;
  }
  longIntegerFree(x);
  longIntegerFree(y);
  return ok;
}

// Whether a real is an integer (finite).
bool integral(const real_t *v) {
  return !realIsSpecial(v) && realIsAnInteger(v);
}

}  // namespace

// ---------------------------------------------------------------------------
// Kernels
// ---------------------------------------------------------------------------

bool cyxLong(longInteger_t y, const longInteger_t x, longInteger_t result) {
  longInteger_t k;
  longIntegerInit(k);
  mpz_sub(k, y, x);
  if(mpz_cmp(x, k) < 0) {
    mpz_set(k, x);
  }
  bool ok = true;
  if(longIntegerIsZero(k)) {
    mpz_set_ui(result, 1);
  }
  else if(!mpz_fits_ulong_p(k)) {
    ok = false;
  }
  else {
    // C(y, k) >= (y / k)^k with y / k >= 2
    const double perFactor = std::max(1.0, log2Of(y) - log2Of(k));
    if((double)mpz_get_ui(k) * perFactor > refusedBits) {
      ok = false;
    }
    else {
      mpz_bin_ui(result, y, mpz_get_ui(k));
      ok = fitsLongInteger(result);
    }
  }
  longIntegerFree(k);
  return ok;
}

bool pyxLong(longInteger_t y, const longInteger_t x, longInteger_t result) {
  if(longIntegerIsZero(x)) {
    mpz_set_ui(result, 1);
    return true;
  }
  if(!mpz_fits_ulong_p(x)) {
    return false;
  }
  const unsigned long n = mpz_get_ui(x);
  // P(y, x) >= (y - x + 1)^x and P(y, x) >= x! >= (x / e)^x
  longInteger_t low;
  longIntegerInit(low);
  mpz_sub(low, y, x);
  mpz_add_ui(low, low, 1);
  const double perFactor = std::max(log2Of(low), std::log2((double)n) - 1.4426950408889634);
  longIntegerFree(low);
  if((double)n * perFactor > refusedBits) {
    return false;
  }
  longInteger_t f;
  longIntegerInit(f);
  mpz_bin_ui(result, y, n);
  mpz_fac_ui(f, n);
  mpz_mul(result, result, f);
  longIntegerFree(f);
  return fitsLongInteger(result);
}

namespace {

// result = ln Γ(y + 1) - ln Γ(y - x + 1); y := ln Γ(y + 1).
void lnFallingFactorial(real_t *y, const real_t *x, real_t *result, realContext_t *ctxt) {
  realSubtract(result, y, x, ctxt);
  realAdd(result, result, const_1, ctxt);
  Kavlo_LnGamma(result, result, ctxt);
  realAdd(y, y, const_1, ctxt);
  Kavlo_LnGamma(y, y, ctxt);
  realSubtract(result, y, result, ctxt);
}

}  // namespace

void logCyxReal(real_t *y, real_t *x, real_t *result, realContext_t *ctxt) {
  lnFallingFactorial(y, x, result, ctxt);
  realAdd(x, x, const_1, ctxt);
  Kavlo_LnGamma(x, x, ctxt);
  realSubtract(result, result, x, ctxt);
}

void cyxReal(real_t *y, real_t *x, real_t *result, realContext_t *ctxt) {
  logCyxReal(y, x, result, ctxt);
  realExp(result, result, ctxt);
}

void pyxReal(real_t *y, real_t *x, real_t *result, realContext_t *ctxt) {
  lnFallingFactorial(y, x, result, ctxt);
  realExp(result, result, ctxt);
}

namespace {

// The cosine and sine of the last huge phase of one call of COMB or PERM.
// Over the elements of a matrix with one huge complex operand the phase
// e^(i im) of the result is mostly the same number, whose reduction modulo
// 2π costs tens of milliseconds: it is reduced once per call.
struct phaseMemo_t {
  bool   valid;
  int32_t digits;
  real_t angle, sine, cosine;
};
phaseMemo_t phaseMemo = {};

// Phases below 1E40 are reduced at once.
constexpr int32_t hugePhaseExponent = 40;

// re + i im := e^(re + i im), the phase taken from the memo where it is the
// last huge one of this call.
void expOfLogarithm(real_t *re, real_t *im, realContext_t *ctxt) {
  if(realIsSpecial(re) || realIsSpecial(im) || realIsZero(im) || realGetExponent(im) + im->digits - 1 < hugePhaseExponent) {
    expComplex(re, im, re, im, ctxt);
    return;
  }
  if(!phaseMemo.valid || phaseMemo.digits != ctxt->digits || !realCompareEqual(&phaseMemo.angle, im)) {
    Pelmo_Kavlo_Cvt2RadSinCosTan(im, amRadian, &phaseMemo.sine, &phaseMemo.cosine, nullptr, ctxt);
    realCopy(&phaseMemo.angle, im);
    phaseMemo.digits = ctxt->digits;
    phaseMemo.valid = true;
  }
  real_t magnitude;
  realExp(re, &magnitude, ctxt);
  realMultiply(re, &magnitude, &phaseMemo.cosine, ctxt);
  realMultiply(im, &magnitude, &phaseMemo.sine, ctxt);
}

// e^(ln Γ(y + 1) - ln Γ(y - x + 1) [- ln Γ(x + 1)]) for complex x and y.
void complexCyxPyx(bool combinations, real_t *yRe, real_t *yIm, real_t *xRe, real_t *xIm, real_t *rRe, real_t *rIm, realContext_t *ctxt) {
  real_t dRe, dIm;
  realSubtract(&dRe, yRe, xRe, ctxt);
  realAdd(&dRe, &dRe, const_1, ctxt);
  realSubtract(&dIm, yIm, xIm, ctxt);
  Kavlo_ComplexLnGamma(&dRe, &dIm, &dRe, &dIm, ctxt);
  realAdd(yRe, yRe, const_1, ctxt);
  Kavlo_ComplexLnGamma(yRe, yIm, yRe, yIm, ctxt);
  realSubtract(rRe, yRe, &dRe, ctxt);
  realSubtract(rIm, yIm, &dIm, ctxt);
  if(combinations) {
    realAdd(xRe, xRe, const_1, ctxt);
    Kavlo_ComplexLnGamma(xRe, xIm, xRe, xIm, ctxt);
    realSubtract(rRe, rRe, xRe, ctxt);
    realSubtract(rIm, rIm, xIm, ctxt);
  }
  expOfLogarithm(rRe, rIm, ctxt);
}

}  // namespace

void cyxCplx(real_t *yRe, real_t *yIm, real_t *xRe, real_t *xIm, real_t *rRe, real_t *rIm, realContext_t *ctxt) {
  complexCyxPyx(true, yRe, yIm, xRe, xIm, rRe, rIm, ctxt);
}

void pyxCplx(real_t *yRe, real_t *yIm, real_t *xRe, real_t *xIm, real_t *rRe, real_t *rIm, realContext_t *ctxt) {
  complexCyxPyx(false, yRe, yIm, xRe, xIm, rRe, rIm, ctxt);
}

uint64_t fact_uint64(uint64_t n) {
  if(n <= 1) {
    return 1;
  }
  uint64_t m = n;
  if(n & 1) {
    m = 2 * n;
    n--;
  }
  uint64_t product = m;
  n -= 2;
  while(n != 0) {
    m += n;
    product *= m;
    n -= 2;
  }
  return product;
}

void FibonacciReal(const real_t *n, real_t *res, realContext_t *realContext) {
  real_t a, b, c, t;
  Kavlo_Ln(const39_PHI, &t, realContext);
  realMultiply(&t, &t, n, realContext);
  realExp(&t, &a, realContext);
  realDivide(&b, const_1, &a, realContext);
  Pelmo_Kavlo_Cvt2RadSinCosTan(n, amMultPi, nullptr, &c, nullptr, realContext);
  realMultiply(&b, &b, &c, realContext);
  realSubtract(&a, &a, &b, realContext);
  realSquareRoot(&t, const_5, realContext);
  realDivide(res, &a, &t, realContext);
}

void FibonacciComplex(const real_t *nRe, const real_t *nIm, real_t *resRe, real_t *resIm, realContext_t *realContext) {
  real_t l, rRe, rIm, qRe, qIm, cRe, cIm, t;
  Kavlo_Ln(const39_PHI, &l, realContext);
  realMultiply(&rRe, nRe, &l, realContext);
  realMultiply(&rIm, nIm, &l, realContext);
  expComplex(&rRe, &rIm, &rRe, &rIm, realContext);
  divRealComplex(const_1, &rRe, &rIm, &qRe, &qIm, realContext);
  realMultiply(&cRe, nRe, const39_pi, realContext);
  realMultiply(&cIm, nIm, const39_pi, realContext);
  cosComplex(&cRe, &cIm, &cRe, &cIm, realContext);
  mulComplexComplex(&qRe, &qIm, &cRe, &cIm, &qRe, &qIm, realContext);
  realSubtract(&rRe, &rRe, &qRe, realContext);
  realSubtract(&rIm, &rIm, &qIm, realContext);
  realSquareRoot(&t, const_5, realContext);
  realDivide(resRe, &rRe, &t, realContext);
  realDivide(resIm, &rIm, &t, realContext);
}

// ---------------------------------------------------------------------------
// COMB and PERM
// ---------------------------------------------------------------------------

void fnCyx(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  phaseMemo.valid = false;
  processIntRealComplexDyadicFunction(&doCyxReal, &doCyxCplx, &doCyxShoI, &doCyxLonI);
}

void fnPyx(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  phaseMemo.valid = false;
  processIntRealComplexDyadicFunction(&doPyxReal, &doPyxCplx, &doPyxShoI, &doPyxLonI);
}

void doCyxReal(void) { cpyxReal(true); }
void doCyxCplx(void) { cpyxCplx(true); }
void doCyxShoI(void) { cpyxShoI(true); }
void doCyxLonI(void) { cpyxLonI(true); }
void doPyxReal(void) { cpyxReal(false); }
void doPyxCplx(void) { cpyxCplx(false); }
void doPyxShoI(void) { cpyxShoI(false); }
void doPyxLonI(void) { cpyxLonI(false); }

void cpyxLonI(bool combinations) {
  longInteger_t result;
  longIntegerInit(result);
  if(exactCyxPyx(combinations, result, "cpyxLonILonI:", "cannot calculate Cyx/Pyx, conditions: x>=0, y>=0, and x<=y.")) {
    convertLongIntegerToLongIntegerRegister(result, REGISTER_X);
  }
  longIntegerFree(result);
}

void cpyxShoI(bool combinations) {
  const uint32_t base = getRegisterTag(REGISTER_Y);
  longInteger_t result;
  longIntegerInit(result);
  if(exactCyxPyx(combinations, result, "cpyxShoI:", "cannot calculate Cyx/Pyx, y and x must be greater or equal than zero.")) {
    convertLongIntegerToShortIntegerRegister(result, base, REGISTER_X);
  }
  longIntegerFree(result);
}

namespace {

// The real route of COMB and PERM for 0 <= x <= y (finite):
//  - integral y and x with at most exactFactors factors (x for PERM, the
//    smaller of x and y - x for COMB): the exact product in long integers,
//    rounded once;
//  - otherwise the difference of ln Γ with enough digits that the
//    logarithm of the result keeps 39 places after the point, while these
//    fit 75 digits (y below 1E34);
//  - beyond, y so far above x that the difference of ln Γ is its
//    asymptotic series in 1/y, or a result known to lie beyond every real.

constexpr unsigned long exactFactors = 500;

// More bits than this in the upper bound k log2 y of a product of k <=
// exactFactors factors: the product has at least 40000 - k log2 k > 35000
// bits, far beyond the largest real34 (about 2^20415), and is not formed.
constexpr double overflowBits = 40000.0;

// ln of 1E6145 and a margin: a lower bound of ln C or ln P above it is an
// overflow.
constexpr int32_t overflowLn = 14200;

// v = r for a finite integral r, exactly.
void integralRealToLongInteger(const real_t *r, longInteger_t v) {
  char text[REAL_STRING_LENGTH];
  realToString(r, text);
  const char *p = text;
  const bool negative = *p == '-';
  if(negative) {
    p++;
  }
  char digits[REAL_STRING_LENGTH];
  size_t n = 0;
  long exponent = 0;
  bool point = false;
  for(; *p != 0 && *p != 'E'; p++) {
    if(*p == '.') {
      point = true;
    }
    else {
      digits[n++] = *p;
      exponent -= point ? 1 : 0;
    }
  }
  digits[n] = 0;
  if(*p == 'E') {
    exponent += strtol(p + 1, nullptr, 10);
  }
  mpz_set_str(v, digits, 10);
  longInteger_t power;
  longIntegerInit(power);
  mpz_ui_pow_ui(power, 10, (unsigned long)std::labs(exponent));
  if(exponent >= 0) {
    mpz_mul(v, v, power);
  }
  else {
    mpz_divexact(v, v, power);
  }
  longIntegerFree(power);
  if(negative) {
    mpz_neg(v, v);
  }
}

// r = v (v > 0) with its leading 60 digits or more kept exactly and the
// rest folded into one sticky digit, so that the one rounding of the
// result to 34 digits is the rounding of v.
void longIntegerToWideReal(const longInteger_t v, real_t *r) {
  const size_t digits = mpz_sizeinbase(v, 10);
  long shift = digits > 62 ? (long)digits - 62 : 0;
  longInteger_t q, rest;
  longIntegerInit(q);
  longIntegerInit(rest);
  mpz_ui_pow_ui(rest, 10, (unsigned long)shift);
  mpz_tdiv_qr(q, rest, v, rest);
  if(mpz_sgn(rest) != 0) {
    mpz_mul_ui(q, q, 10);
    mpz_add_ui(q, q, 1);
    shift--;
  }
  char text[80];
  mpz_get_str(text, 10, q);
  snprintf(text + strlen(text), sizeof(text) - strlen(text), "E%ld", shift);
  stringToReal(r, text, &ctxtReal75);
  longIntegerFree(q);
  longIntegerFree(rest);
}

// The exact route; false, r untouched, when it needs more factors.
bool exactProduct(bool combinations, const real_t *y, const real_t *x, real_t *r) {
  longInteger_t ly, lx, k;
  longIntegerInit(ly);
  longIntegerInit(lx);
  longIntegerInit(k);
  integralRealToLongInteger(y, ly);
  integralRealToLongInteger(x, lx);
  mpz_sub(k, ly, lx);
  if(!combinations || mpz_cmp(lx, k) < 0) {
    mpz_set(k, lx);
  }
  const bool taken = mpz_cmp_ui(k, exactFactors) <= 0;
  if(taken) {
    const unsigned long factors = mpz_get_ui(k);
    if(factors == 0) {
      realSetOne(r);
    }
    else if((double)factors * log2Of(ly) > overflowBits) {
      realSetPlusInfinity(r);
    }
    else {
      mpz_bin_ui(k, ly, factors);
      if(!combinations) {
        mpz_fac_ui(lx, factors);
        mpz_mul(k, k, lx);
      }
      longIntegerToWideReal(k, r);
    }
  }
  longIntegerFree(ly);
  longIntegerFree(lx);
  longIntegerFree(k);
  return taken;
}

// The digits that keep ln Γ(y + 1) < (y + 1) ln(y + 1) to 39 places after
// the point (at least 51).
int32_t lnGammaDigits(const real_t *y) {
  if(realIsZero(y)) {
    return 51;
  }
  const int32_t adjusted = realGetExponent(y) + y->digits - 1;
  const int32_t integralDigits = std::max(0, adjusted + 1) + (int32_t)std::ceil(std::log10(2.31 * (std::max(0, adjusted) + 2)));
  return std::max(51, integralDigits + 39);
}

// ln Γ(y + 1) - ln Γ(y + 1 - x) for y >= 1E34 and x below a few hundred:
//   x ln y + x (1 - x) / (2y) - B3(x) / (6y²),  B3(x) = x³ - 3x²/2 + x/2,
// the next term being of the order of x⁴ / y³ < 1E-90.
void lnFallingFactorialFarAbove(const real_t *y, const real_t *x, real_t *res, realContext_t *c) {
  real_t t, u, b;
  Kavlo_Ln(y, &t, c);
  realMultiply(res, x, &t, c);
  realSubtract(&t, const_1, x, c);
  realMultiply(&t, &t, x, c);
  realDivide(&t, &t, y, c);
  realMultiply(&t, &t, const_1on2, c);
  realAdd(res, res, &t, c);
  // B3(x) = x (x - 1/2)(x - 1)
  realSubtract(&t, x, const_1on2, c);
  realSubtract(&u, x, const_1, c);
  realMultiply(&b, &t, &u, c);
  realMultiply(&b, &b, x, c);
  realDivide(&b, &b, y, c);
  realDivide(&b, &b, y, c);
  int32ToReal(&t, 6);
  realDivide(&b, &b, &t, c);
  realSubtract(res, res, &b, c);
}

// The route for y >= 1E34 when the exact one is not taken (y and x are
// overwritten).
void farAboveCyxPyx(bool combinations, real_t *y, real_t *x, real_t *r) {
  realContext_t c = ctxtReal75;
  real_t t;
  if(combinations) {
    // C(y, x) = C(y, y - x); y - x is exact where x > y / 2
    realMultiply(&t, y, const_1on2, &c);
    if(realCompareGreaterThan(x, &t)) {
      realSubtract(x, y, x, &c);
    }
  }
  // Lower bounds of ln C (x <= y / 2 after the swap): x ln(y / x) - ln x
  // - 2 from Stirling's formula; of ln P also x ln x - x (P >= x!).
  if(realCompareGreaterEqual(x, const_1)) {
    realContext_t b = ctxtReal39;
    real_t lnY, lnX, low, other, limit;
    Kavlo_Ln(y, &lnY, &b);
    Kavlo_Ln(x, &lnX, &b);
    realSubtract(&low, &lnY, &lnX, &b);
    realMultiply(&low, &low, x, &b);
    realSubtract(&low, &low, &lnX, &b);
    realSubtract(&low, &low, const_2, &b);
    if(!combinations) {
      realSubtract(&other, &lnX, const_1, &b);
      realMultiply(&other, &other, x, &b);
      if(realCompareGreaterThan(&other, &low)) {
        realCopy(&low, &other);
      }
    }
    int32ToReal(&limit, overflowLn);
    if(realCompareGreaterThan(&low, &limit)) {
      realSetPlusInfinity(r);
      return;
    }
  }
  lnFallingFactorialFarAbove(y, x, r, &c);
  if(combinations) {
    realAdd(&t, x, const_1, &c);
    Kavlo_LnGamma(&t, &t, &c);
    realSubtract(r, r, &t, &c);
  }
  realExp(r, r, &c);
}

}  // namespace

void cpyxReal(bool combinations) {
  real_t x, y, r;
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &y)) {
    return;
  }
  if(realIsNegative(&x) || realIsNegative(&y) || realCompareGreaterThan(&x, &y)) {
    errorInX(ERROR_OUT_OF_RANGE, "cpyxRealReal:", "cannot calculate Cyx/Pyx, conditions: x>=0, y>=0, and x<=y.");
    return;
  }
  const bool integers = integral(&x) && integral(&y);
  if(integers && exactProduct(combinations, &y, &x, &r)) {
    convertRealToResultRegister(&r, REGISTER_X, amNone);
    return;
  }
  if(realIsSpecial(&y)) {
    realSetNaN(&r);
  }
  else if(lnGammaDigits(&y) > 75) {
    farAboveCyxPyx(combinations, &y, &x, &r);
  }
  else {
    realContext_t c = ctxtReal75;
    c.digits = lnGammaDigits(&y);
    if(combinations) {
      cyxReal(&y, &x, &r, &c);
    }
    else {
      pyxReal(&y, &x, &r, &c);
    }
    if(integers && !realIsSpecial(&r) && !realIsAnInteger(&r)) {
      realToIntegralValue(&r, &r, DEC_ROUND_HALF_UP, &c);
    }
  }
  convertRealToResultRegister(&r, REGISTER_X, amNone);
}

void cpyxCplx(bool combinations) {
  real_t xRe, xIm, yRe, yIm, rRe, rIm;
  if(!getRegisterAsComplex(REGISTER_X, &xRe, &xIm) || !getRegisterAsComplex(REGISTER_Y, &yRe, &yIm)) {
    return;
  }
  complexCyxPyx(combinations, &yRe, &yIm, &xRe, &xIm, &rRe, &rIm, &ctxtReal39);
  convertComplexToResultRegister(&rRe, &rIm, REGISTER_X);
}

// ---------------------------------------------------------------------------
// x!
// ---------------------------------------------------------------------------

void fnFactorial(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexMonadicFunction(&factReal, &factCplx, &factShoI, &factLonI);
}

void factLonI(void) {
  longInteger_t n;
  if(!getRegisterAsLongInt(REGISTER_X, n, nullptr)) {
    longIntegerFree(n);
    return;
  }
  if(longIntegerIsNegative(n)) {
    char text[64];
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot calculate factorial(%s)", decimalText(n, text, sizeof(text)));
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function factLonI:", errorMessage, nullptr, nullptr);
  }
  else if(mpz_cmp_ui(n, 450) > 0) {
    convertIntegerRegisterToReal34Register(REGISTER_X);
    factReal();
  }
  else {
    const unsigned long m = mpz_get_ui(n);
    longInteger_t f;
    // capacity for about (n ln n - n) / ln 2 bits
    const double bits = m >= 2 ? ((double)m * std::log((double)m) - (double)m) / std::log(2.0) + 1 : 64;
    longIntegerInitSizeInBits(f, (uint32_t)bits);
    mpz_fac_ui(f, m);
    convertLongIntegerToLongIntegerRegister(f, REGISTER_X);
    longIntegerFree(f);
  }
  longIntegerFree(n);
}

void factShoI(void) {
  uint8_t sign = 0, overflow = 0, fractional = 0;
  uint64_t value = 0;
  if(!getRegisterAsShortInt(REGISTER_X, &sign, &value, &overflow, &fractional)) {
    return;
  }
  char text[32];
  snprintf(text, sizeof(text), "%s%llu", sign ? "-" : "", (unsigned long long)value);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot calculate factorial(%s)", text);
  if(sign && value != 0) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function factShoI:", errorMessage, nullptr, nullptr);
    return;
  }
  if(value > 20) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function factShoI:", errorMessage, nullptr, nullptr);
    return;
  }
  const uint64_t f = fact_uint64(value);
  if(f > shortIntegerMask) {
    setSystemFlag(FLAG_OVERFLOW);
  }
  convertUInt64ToShortIntegerRegister(0, f & shortIntegerMask, getRegisterTag(REGISTER_X), REGISTER_X);
}

void factReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  Kavlo_Factorial(&x, &x, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void factCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  realAdd(&a, &a, const_1, &ctxtReal39);
  Kavlo_ComplexGamma(&a, &b, &a, &b, &ctxtReal39);
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

// ---------------------------------------------------------------------------
// FIB
// ---------------------------------------------------------------------------

void fnFib(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexMonadicFunction(&fibReal, &fibCplx, nullptr, &fibLonI);
}

void fibLonI(void) {
  longInteger_t n;
  if(!getRegisterAsLongInt(REGISTER_X, n, nullptr)) {
    longIntegerFree(n);
    return;
  }
  const bool negative = longIntegerIsNegative(n);
  mpz_abs(n, n);
  if(mpz_cmp_ui(n, 4791) > 0) {
    char text[64];
    if(negative) {
      mpz_neg(n, n);
    }
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot calculate fib(%s), the limit is 4791, it's to ensure that the 3328 bits limit is not exceeded", decimalText(n, text, sizeof(text)));
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fibLonI:", errorMessage, nullptr, nullptr);
  }
  else {
    const uint32_t m = (uint32_t)mpz_get_ui(n);
    longInteger_t f;
    longIntegerInit(f);
    longIntegerFibonacci(m, f);
    if(negative && (m & 1) == 0) {
      mpz_neg(f, f);
    }
    convertLongIntegerToLongIntegerRegister(f, REGISTER_X);
    longIntegerFree(f);
  }
  longIntegerFree(n);
}

void fibReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  FibonacciReal(&x, &x, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void fibCplx(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  if(realIsZero(&b)) {
    FibonacciReal(&a, &a, &ctxtReal39);
    realZero(&b);
  }
  else {
    FibonacciComplex(&a, &b, &a, &b, &ctxtReal39);
  }
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}
