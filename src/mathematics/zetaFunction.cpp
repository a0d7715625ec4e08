/*
 * Computes the Riemann zeta function for real and complex arguments, and the Bernoulli numbers
 * from it. Where the real part is at least 1/2 an accelerated alternating series is summed; other
 * arguments are reflected to 1 - s, summed there and multiplied by gamma, power and, for reals,
 * sine factors. The terms k^-s are built from those of the primes. The boolean result of the
 * kernels means only "not stopped by EXIT": undefined values come back as NaN with true. The
 * register functions turn a stop into an error and write X last, so a failed call leaves the
 * operand there.
 */
#include "mathematics/zetaFunction.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/processFunctions.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/gammaKernels.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/powersAndRoots.h"
#include "mathematics/trigonometryKernels.h"

namespace {

// A working real as a double (for counting terms only).
double approximately(const real_t *x) {
  char text[REAL_STRING_LENGTH];
  realToString(x, text);
  return atof(text);
}

// The number of terms that bring the error of the acceleration below
// 1E-40 at |Im s| = t: (3 + sqrt 8)^n > 1E40·3(1 + 2t)·e^(pi t / 2).
int32_t termsFor(double t) {
  const double n = std::ceil((40 * std::log(10.0) + std::log(3 * (1 + 2 * t)) + M_PI * t / 2) / std::log(3 + std::sqrt(8.0)));
  // The limit is tested on the double, before the cast, so a huge or infinite t cannot overflow
  // the integer. The value zetaMaxTerms + 1 signals too many terms. For t = 0 the quotient is
  // about 52.9, giving 53 terms; for t = 10 it is about 63.5, giving 64.
  return n > zetaMaxTerms ? zetaMaxTerms + 1 : (int32_t)n;
}

// ln p of the primes up to 53, to 39 digits (the 53 terms of a real s).
struct primeLogarithm_t {
  int32_t prime;
  const real_t *logarithm;
};
// These are all the primes that the 53 terms at t = 0 need, so a real argument at 39 digits
// computes no logarithm. If termsFor gives more terms, lnOfPrime works out the further ones.
constexpr primeLogarithm_t primeLogarithms[] = {
  {2, const39_lnPrime02},  {3, const39_lnPrime03},  {5, const39_lnPrime05},  {7, const39_lnPrime07},
  {11, const39_lnPrime11}, {13, const39_lnPrime13}, {17, const39_lnPrime17}, {19, const39_lnPrime19},
  {23, const39_lnPrime23}, {29, const39_lnPrime29}, {31, const39_lnPrime31}, {37, const39_lnPrime37},
  {41, const39_lnPrime41}, {43, const39_lnPrime43}, {47, const39_lnPrime47}, {53, const39_lnPrime53},
};

// lnP = ln p of the prime p in ctx (from the table up to 53 at 39 digits).
void lnOfPrime(int32_t p, real_t *lnP, realContext_t *ctx) {
  // The constants carry 39 digits, so a wider context must compute the logarithm afresh.
  if(ctx->digits <= 39) {
    for(const primeLogarithm_t &entry : primeLogarithms) {
      if(entry.prime == p) {
        realCopy(lnP, entry.logarithm);
        return;
      }
    }
  }
  int32ToReal(lnP, p);
  Kavlo_Ln(lnP, lnP, ctx);
}

// The smallest prime factor of each k < count (0 and 1 left 0).
std::vector<int32_t> smallestPrimeFactors(int32_t count) {
  std::vector<int32_t> factor((size_t)count, 0);
  for(int32_t k = 2; k < count; k++) {
    // An entry still 0 when k is reached means that no smaller prime divides k, so k is prime.
    // Marking starts at k itself, hence factor[k] == k identifies primes. Entries already set are
    // kept: 12 is marked by 2 and not changed by 3.
    if(factor[(size_t)k] == 0) {
      for(int32_t m = k; m < count; m += k) {
        if(factor[(size_t)m] == 0) {
          factor[(size_t)m] = k;
        }
      }
    }
  }
  return factor;
}

// Borwein's weights over k = n .. 1 for the terms of power(k): answers
// false when EXIT stopped it, sum/weight in (sr, si) otherwise. The sign
// of the term of k is (-1)^k, so the result is -eta(s).
template <typename term_t>
bool acceleratedSum(int32_t n, term_t term, real_t *sr, real_t *si, realContext_t *ctx) {
  real_t w, e, tr, ti, c, scratch;
  // w is the current weight increment and e the running sum of increments, which weights the term.
  // Going down from k = n, the last terms get the smallest weights.
  realCopy(&w, const_1);
  realCopy(&e, const_1);
  realZero(sr);
  realZero(si);
  const int32_t count = n;
  real_t nn;
  int32ToReal(&nn, count);
  realMultiply(&nn, &nn, &nn, ctx);  // N^2
  progressPollStart();
  int32_t loop = 0;
  for(int32_t k = count; k > 0; k--) {
    // EXIT is polled on every term; after a stop sr and si hold an unfinished sum that must not be
    // used.
    if(monitorExit(&loop, "Iter: ")) {
      return false;
    }
    term(k, &tr, &ti);
    realMultiply(&tr, &tr, &e, ctx);
    realMultiply(&ti, &ti, &e, ctx);
    if(k % 2 == 0) {
      realAdd(sr, sr, &tr, ctx);
      realAdd(si, si, &ti, ctx);
    }
    else {
      realSubtract(sr, sr, &tr, ctx);
      realSubtract(si, si, &ti, ctx);
    }
    // w = w·(2k² - k) / (2·(N² - (k - 1)²)); e = e + w
    int32ToReal(&c, 2 * k - 1);
    int32ToReal(&scratch, k);
    realMultiply(&c, &c, &scratch, ctx);
    realMultiply(&w, &w, &c, ctx);
    // k - 1 is less than n, so the difference from N² stays positive and the division is defined.
    int32ToReal(&scratch, k - 1);
    realMultiply(&scratch, &scratch, &scratch, ctx);
    realSubtract(&scratch, &nn, &scratch, ctx);
    realAdd(&scratch, &scratch, &scratch, ctx);
    realDivide(&w, &w, &scratch, ctx);
    // e is raised after the term was used, so the increment of k = 1 enters only the divisor. For
    // n = 2 the weights are 1 for k = 2 and 2 for k = 1, and e ends at 2.125; the terms 1 and 1/2
    // give (0.5 - 2) / 2.125 = -0.706, near -ln 2 = -0.693.
    realAdd(&e, &e, &w, ctx);
  }
  realDivide(sr, sr, &e, ctx);
  realDivide(si, si, &e, ctx);
  return true;
}

// zeta(s) for real s >= 1/2 by the accelerated series.
bool realZetaSeries(const real_t *s, real_t *res, realContext_t *ctx) {
  const int32_t n = termsFor(0);
  const std::vector<int32_t> factor = smallestPrimeFactors(n + 1);
  // power[k] holds k^-s; index 0 is not used.
  std::vector<real_t> power((size_t)n + 1);
  realCopy(&power[1], const_1);
  real_t minusS;
  realMinus(&minusS, s, ctx);
  for(int32_t k = 2; k <= n; k++) {
    const int32_t p = factor[(size_t)k];
    if(p == k) {
      real_t lnK;
      lnOfPrime(k, &lnK, ctx);
      realMultiply(&lnK, &lnK, &minusS, ctx);
      realExp(&lnK, &power[(size_t)k], ctx);
    }
    else {
      // k^-s is multiplicative, so only primes need an exponential: 12^-s is 2^-s times 6^-s.
      // Going upwards guarantees that both factors are ready.
      realMultiply(&power[(size_t)k], &power[(size_t)p], &power[(size_t)(k / p)], ctx);
    }
  }
  real_t sr, si;
  const bool done = acceleratedSum(n, [&](int32_t k, real_t *tr, real_t *ti) {
    realCopy(tr, &power[(size_t)k]);
    realZero(ti);
  }, &sr, &si, ctx);
  if(!done) {
    return false;
  }
  // d = 2^(1-s) - 1 = e^((1-s) ln 2) - 1
  real_t d;
  realSubtract(&d, const_1, s, ctx);
  realMultiply(&d, &d, const39_ln2, ctx);
  // ExpM1 keeps the digits of d when s is close to 1, where 2^(1-s) - 1 would cancel.
  Kavlo_ExpM1(&d, &d, ctx);
  // d is 0 at the pole s = 1, where the division has to be skipped.
  if(realIsZero(&d)) {
    realSetMinusInfinity(res);
    return true;
  }
  // The sum is -eta(s) and d has the opposite sign of 1 - 2^(1-s), so the two signs cancel. For s
  // = 2 it is -0.822467 / -0.5 = 1.644934.
  realDivide(res, &sr, &d, ctx);
  return true;
}

bool complexZetaSeries(const real_t *sr0, const real_t *si0, real_t *rr, real_t *ri, realContext_t *ctx) {
  real_t t;
  realCopyAbs(&t, si0);
  const int32_t n = termsFor(approximately(&t));
  // Too large an imaginary part is answered with NaN and true, because false is kept for a stop by
  // EXIT. The test also comes before the tables are allocated.
  if(n > zetaMaxTerms) {
    realSetNaN(rr);
    realSetNaN(ri);
    return true;
  }
  const std::vector<int32_t> factor = smallestPrimeFactors(n + 1);
  std::vector<cplx_t> power((size_t)n + 1);
  realCopy(&power[1].re, const_1);
  realZero(&power[1].im);
  for(int32_t k = 2; k <= n; k++) {
    const int32_t p = factor[(size_t)k];
    cplx_t &pk = power[(size_t)k];
    if(p == k) {
      real_t lnK, a, b;
      lnOfPrime(k, &lnK, ctx);
      realMultiply(&a, &lnK, sr0, ctx);
      realMultiply(&b, &lnK, si0, ctx);
      // Both parts are negated to get e^(-s ln k), that is k^-s.
      realChangeSign(&a);
      realChangeSign(&b);
      expComplex(&a, &b, &pk.re, &pk.im, ctx);
    }
    else {
      // As in the real series, both factors have smaller indexes and are already filled.
      const cplx_t &a = power[(size_t)p];
      const cplx_t &b = power[(size_t)(k / p)];
      mulComplexComplex(&a.re, &a.im, &b.re, &b.im, &pk.re, &pk.im, ctx);
    }
  }
  real_t sr, si;
  const bool done = acceleratedSum(n, [&](int32_t k, real_t *tr, real_t *ti) {
    realCopy(tr, &power[(size_t)k].re);
    realCopy(ti, &power[(size_t)k].im);
  }, &sr, &si, ctx);
  if(!done) {
    return false;
  }
  // D = 2^(1-s) - 1 = (A + 1)(C + iS) - 1, A = 2^(1-sigma) - 1, without
  // cancellation: (A·C + (C - 1)) + i (A·S + S)
  real_t a, angle, c, sn, dr, di;
  realSubtract(&a, const_1, sr0, ctx);
  realMultiply(&a, &a, const39_ln2, ctx);
  Kavlo_ExpM1(&a, &a, ctx);
  realMultiply(&angle, si0, const39_ln2, ctx);
  // 2^(1-s) turns by -Im(s)·ln 2, hence the change of sign.
  realChangeSign(&angle);
  // cos - 1 = -2 sin²(angle/2) keeps its digits for a small angle
  real_t half, sh, ch;
  realMultiply(&half, &angle, const_1on2, ctx);
  Pelmo_Kavlo_Cvt2RadSinCosTan(&half, amRadian, &sh, &ch, nullptr, ctx);
  realMultiply(&c, &sh, &sh, ctx);
  realAdd(&c, &c, &c, ctx);
  realChangeSign(&c);                     // cos(angle) - 1
  realMultiply(&sn, &sh, &ch, ctx);
  realAdd(&sn, &sn, &sn, ctx);            // sin(angle)
  real_t cosine;
  realAdd(&cosine, &c, const_1, ctx);
  realFMA(&dr, &a, &cosine, &c, ctx);
  realFMA(&di, &a, &sn, &sn, ctx);
  divComplexComplex(&sr, &si, &dr, &di, rr, ri, ctx);
  return true;
}

}  // namespace

bool Kavlo_Zeta(const real_t *x, real_t *res, realContext_t *realContext) {
  // The series runs with at least 39 digits even if the caller asks for fewer; the result is
  // rounded to the caller's context at the end.
  realContext_t ctx = contextOfAtLeast(realContext, 39);
  if(realIsNaN(x) || (realIsInfinite(x) && realIsNegative(x))) {
    realSetNaN(res);
    return true;
  }
  if(realIsInfinite(x)) {
    realCopy(res, const_1);
    return true;
  }
  // Zero must be caught before the test for trivial zeros below, which would take 0/2 for an
  // integer and answer 0 instead of -1/2.
  if(realIsZero(x)) {
    realMinus(res, const_1on2, realContext);
    return true;
  }
  real_t s, r;
  // The argument is copied because res may be the same variable as x, as in doRealZeta.
  realCopy(&s, x);
  if(!realCompareLessThan(&s, const_1on2)) {
    if(!realZetaSeries(&s, &r, &ctx)) {
      realSetNaN(res);
      return false;
    }
    realPlus(res, &r, realContext);
    return true;
  }
  // s/2 exact; the negative even integers are the trivial zeros
  real_t halfS, sine;
  realMultiply(&halfS, &s, const_1on2, &ctxtReal75);
  // Only a negative s gets here with an integer half, for example -4 with -2. The exact 0 also
  // avoids relying on the sine to vanish.
  if(realIsAnInteger(&halfS)) {
    realZero(res);
    return true;
  }
  // zeta(s) = 2^s·pi^(s-1)·sin(pi s/2)·Gamma(1 - s)·zeta(1 - s)
  real_t oneMinusS, z, g, p;
  realSubtract(&oneMinusS, const_1, &s, &ctxtReal75);
  // s is below 1/2, so 1 - s is above it and the series applies without another reflection.
  if(!realZetaSeries(&oneMinusS, &z, &ctx)) {
    realSetNaN(res);
    return false;
  }
  realContext_t wide = contextOfAtLeast(realContext, 51);
  // amMultPi takes the angle in units of pi, so s/2 is passed as it is and no rounded product with
  // pi enters the sine.
  Pelmo_Kavlo_Cvt2RadSinCosTan(&halfS, amMultPi, &sine, nullptr, nullptr, &wide);
  Kavlo_Gamma(&oneMinusS, &g, &wide);
  // (2pi)^s / pi = e^(s ln 2pi) / pi
  real_t ln2pi;
  Kavlo_Ln(const75_2pi, &ln2pi, &wide);
  realMultiply(&p, &ln2pi, &s, &wide);
  realExp(&p, &p, &wide);
  realDivide(&p, &p, const75_pi, &wide);
  // For s = -1 the factors are zeta(2) = 1.644934, sine -1, (2pi)^-1 / pi = 0.0506606 and Gamma(2)
  // = 1; their product is -0.083333, which is -1/12.
  realMultiply(&r, &z, &sine, &wide);
  realMultiply(&r, &r, &p, &wide);
  realMultiply(&r, &r, &g, &wide);
  realPlus(res, &r, realContext);
  return true;
}

bool ComplexZeta(const real_t *xReal, const real_t *xImag, real_t *resReal, real_t *resImag, realContext_t *realContext) {
  if(realIsSpecial(xReal) || realIsSpecial(xImag)) {
    realSetNaN(resReal);
    realSetNaN(resImag);
    return true;
  }
  // Real arguments go to the real kernel, so the complex series does not meet the pole at s = 1,
  // where its divisor would be 0.
  if(realIsZero(xImag)) {
    realZero(resImag);
    return Kavlo_Zeta(xReal, resReal, realContext);
  }
  realContext_t ctx = contextOfAtLeast(realContext, 39);
  real_t rr, ri;
  if(!realCompareLessThan(xReal, const_1on2)) {
    if(!complexZetaSeries(xReal, xImag, &rr, &ri, &ctx)) {
      realSetNaN(resReal);
      realSetNaN(resImag);
      return false;
    }
  }
  else {
    // zeta(s) = pi^(s - 1/2)·Gamma((1 - s)/2)·zeta(1 - s) / Gamma(s/2)
    real_t ar, ai, zr, zi, gr, gi, hr, hi, pr, pi;
    realSubtract(&ar, const_1, xReal, &ctxtReal75);
    realMinus(&ai, xImag, &ctxtReal75);
    // Reflection only changes the sign of the imaginary part, so the number of terms is the same
    // on both sides.
    if(!complexZetaSeries(&ar, &ai, &zr, &zi, &ctx)) {
      realSetNaN(resReal);
      realSetNaN(resImag);
      return false;
    }
    realContext_t wide = contextOfAtLeast(realContext, 51);
    realMultiply(&gr, &ar, const_1on2, &wide);
    realMultiply(&gi, &ai, const_1on2, &wide);
    // The gamma values replace their own arguments; gr, gi then hold the numerator and hr, hi
    // below the denominator.
    Kavlo_ComplexGamma(&gr, &gi, &gr, &gi, &wide);
    realMultiply(&hr, xReal, const_1on2, &wide);
    realMultiply(&hi, xImag, const_1on2, &wide);
    Kavlo_ComplexGamma(&hr, &hi, &hr, &hi, &wide);
    // pi^(s - 1/2) = e^((s - 1/2) ln pi)
    real_t lnPi;
    Kavlo_Ln(const75_pi, &lnPi, &wide);
    realSubtract(&pr, xReal, const_1on2, &wide);
    realMultiply(&pr, &pr, &lnPi, &wide);
    realMultiply(&pi, xImag, &lnPi, &wide);
    expComplex(&pr, &pi, &pr, &pi, &wide);
    mulComplexComplex(&gr, &gi, &zr, &zi, &rr, &ri, &wide);
    mulComplexComplex(&rr, &ri, &pr, &pi, &rr, &ri, &wide);
    divComplexComplex(&rr, &ri, &hr, &hi, &rr, &ri, &wide);
  }
  // The outputs are written only now, since they may be the same variables as the inputs, which
  // the reflection reads until late.
  realPlus(resReal, &rr, realContext);
  realPlus(resImag, &ri, realContext);
  return true;
}

bool Kavlo_Bernoulli(const real_t *x, real_t *res, bool bnStar, realContext_t *realContext) {
  // The plain form accepts 0, also with a minus sign, while the starred form starts at 1. All
  // other refusals are NaN with true, as no EXIT was involved.
  if(realIsSpecial(x) || !realIsAnInteger(x) || (realIsNegative(x) && !realIsZero(x)) || (bnStar && realIsZero(x))) {
    realSetNaN(res);
    return true;
  }
  real_t n;
  if(bnStar) {
    // The starred form counts only even indexes: x = 3 asks for the size of B_6.
    realAdd(&n, x, x, &ctxtReal75);
  }
  else {
    realCopy(&n, x);
  }
  if(realIsZero(&n)) {
    realCopy(res, const_1);
    return true;
  }
  if(realCompareEqual(&n, const_1)) {
    realMinus(res, const_1on2, realContext);
    return true;
  }
  real_t half;
  realMultiply(&half, &n, const_1on2, &ctxtReal75);
  // Odd indexes above 1 give 0. This comes before the limit, so a huge odd index still gives 0 and
  // not infinity.
  if(!realIsAnInteger(&half)) {
    realZero(res);
    return true;
  }
  // the sign of B_n for even n: + when n/2 is odd
  real_t quarter;
  realMultiply(&quarter, &half, const_1on2, &ctxtReal75);
  // n = 4 has the half 2 and the quarter 1, so B_4 is negative; n = 6 has the quarter 1.5 and is
  // positive. The starred form drops the sign.
  const bool negative = !bnStar && realIsAnInteger(&quarter);
  real_t limit;
  int32ToReal(&limit, 100000);
  // Beyond this limit infinity of the right sign is returned without computing the factorial and
  // the power.
  if(realCompareGreaterThan(&n, &limit)) {
    if(negative) {
      realSetMinusInfinity(res);
    }
    else {
      realSetPlusInfinity(res);
    }
    return true;
  }
  realContext_t wide = contextOfAtLeast(realContext, 51);
  real_t z, f, p;
  if(!Kavlo_Zeta(&n, &z, &wide)) {
    realSetNaN(res);
    return false;
  }
  // The size is 2·n!·zeta(n) / (2pi)^n. For n = 2 this is 2·2·1.644934 / 39.478418 = 0.166667, or
  // 1/6.
  Kavlo_Factorial(&n, &f, &wide);
  PowerReal(const75_2pi, &n, &p, &wide);
  realMultiply(&z, &z, &f, &wide);
  realAdd(&z, &z, &z, &wide);
  realDivide(&z, &z, &p, &wide);
  if(negative) {
    realChangeSign(&z);
  }
  realPlus(res, &z, realContext);
  return true;
}

namespace {

// A NaN from a number: the domain error unless flag D asks for NaN.
bool refusedNaN(bool nan) {
  // True means that the error has been raised and the caller must stop. With the flag set, the NaN
  // goes on to X as a result.
  if(nan && !getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnZeta:", "no value here (flag D is not set)", nullptr, nullptr);
    return true;
  }
  return false;
}

void aborted(void) {
  displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
}

void bernoulli(bool bnStar) {
  real_t x;
  // X is saved only after it was read successfully.
  if(!getRegisterAsReal(REGISTER_X, &x) || !saveLastX()) {
    return;
  }
  if(!Kavlo_Bernoulli(&x, &x, bnStar, &ctxtReal39)) {
    aborted();
    return;
  }
  // Unlike zeta, a NaN is an error here whatever FLAG_SPCRES says.
  if(realIsNaN(&x)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnBn:", bnStar ? "k must be a positive integer" : "k must be a non-negative integer", nullptr, nullptr);
    return;
  }
  convertRealToResultRegister(&x, REGISTER_X, amNone);
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}

}  // namespace

void doRealZeta(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  // This has to be noted before the call, which overwrites x. A NaN that was already in X passes
  // through without an error.
  const bool wasNaN = realIsNaN(&x);
  if(!Kavlo_Zeta(&x, &x, &ctxtReal39)) {
    aborted();
    return;
  }
  if(refusedNaN(!wasNaN && realIsNaN(&x))) {
    return;
  }
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void doComplexZeta(void) {
  real_t a, b;
  if(!getRegisterAsComplex(REGISTER_X, &a, &b)) {
    return;
  }
  // A NaN in either part of the argument counts as given, so only one that arises in the
  // computation is refused.
  const bool wasNaN = realIsNaN(&a) || realIsNaN(&b);
  if(!ComplexZeta(&a, &b, &a, &b, &ctxtReal39)) {
    aborted();
    return;
  }
  if(refusedNaN(!wasNaN && (realIsNaN(&a) || realIsNaN(&b)))) {
    return;
  }
  convertComplexToResultRegister(&a, &b, REGISTER_X);
}

void fnZeta(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&doRealZeta, &doComplexZeta);
}

void fnBn(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  bernoulli(false);
}

void fnBnStar(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  bernoulli(true);
}
