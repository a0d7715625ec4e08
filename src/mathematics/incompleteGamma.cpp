#include "mathematics/incompleteGamma.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerType.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/adjustResult.h"
#include "core/progress.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/gammaKernels.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/standardNormalKernels.h"

namespace {

// The bound of the series and fraction loops: as iterationBound, but never
// more than 6000 steps above base. Kavlo_GammaP calls them only where they
// converge well within that: for a below 1E4, and for larger a only where
// |η| > 1/2 (see uniformExpansion), where the series needs at most about
// 330 terms and the fraction about 50 steps.
int32_t kernelBound(const real_t *a, const real_t *x, int32_t base) {
  return std::min(iterationBound(a, x, base), base + 6000);
}

// One round of a series or fraction loop: true (the loop must stop) when it
// has used up its bound or EXIT is held; EXIT is polled every 16 rounds.
bool loopMustStop(int32_t n, int32_t bound, int32_t *polls) {
  return n >= bound || ((n & 15) == 0 && monitorExit(polls, "Iter: "));
}

// The series sum_{n>=0} x^n / (a (a+1) ... (a+n)) for a parameter a = k/2
// with an integer 1 <= k <= 2000 (the normal distribution and erf have
// k = 1, the chi-square distribution k degrees of freedom), in binary
// fixed point with 200 bits after the point (60 decimal places): each term
// is the last times 2x / (k + 2n + 2), a product, a shift and a division
// by a small integer. The truncations stay below 1E-57 of the sum, which
// is at least 1/a. False (nothing written) for other parameters; NaN in
// sum when the terms have not fallen to zero within bound steps.
constexpr int32_t fixedPlaces = 60;
constexpr uint32_t fixedBits = 200;

bool halfIntegerSeries(const real_t *a, const real_t *x, real_t *sum, int32_t bound, realContext_t *c) {
  real_t k2, limit;
  realAdd(&k2, a, a, c);
  int32ToReal(&limit, 2000);
  if(!realIsAnInteger(&k2) || realCompareGreaterThan(&k2, &limit)) {
    return false;
  }
  bool error = false;
  const uint32_t k = (uint32_t)realToInt32Pelmo(&k2, &error);
  // 2x with 60 decimal places, as an integer
  realContext_t wide = ctxtReal75;
  real_t t;
  realAdd(&t, x, x, &wide);
  t.exponent += fixedPlaces;
  decNumberQuantize(&t, &t, const_1, &wide);
  if(error || realIsNaN(&t)) {
    return false;
  }
  char text[REAL_STRING_LENGTH];
  realToString(&t, text);
  longInteger_t twoX, scale, term, total;
  longIntegerInit(twoX);
  longIntegerInit(scale);
  longIntegerInit(term);
  longIntegerInit(total);
  mpz_set_str(twoX, text, 10);
  mpz_ui_pow_ui(scale, 10, fixedPlaces);
  // 2x in binary fixed point
  mpz_mul_2exp(twoX, twoX, fixedBits);
  mpz_tdiv_q(twoX, twoX, scale);
  // term 0 = 1/a = 2/k
  mpz_set_ui(term, 2);
  mpz_mul_2exp(term, term, fixedBits);
  mpz_tdiv_q_ui(term, term, k);
  mpz_set(total, term);
  bool converged = false;
  int32_t polls = 0;
  for(int32_t n = 0; !loopMustStop(n, bound, &polls); n++) {
    mpz_mul(term, term, twoX);
    mpz_tdiv_q_2exp(term, term, fixedBits);
    mpz_tdiv_q_ui(term, term, k + 2u * (uint32_t)n + 2u);
    if(mpz_sgn(term) == 0) {
      converged = true;
      break;
    }
    mpz_add(total, total, term);
  }
  if(converged) {
    // back to 60 decimal places
    mpz_mul(total, total, scale);
    mpz_tdiv_q_2exp(total, total, fixedBits);
    std::vector<char> digits(mpz_sizeinbase(total, 10) + 2);
    mpz_get_str(digits.data(), 10, total);
    stringToReal(sum, digits.data(), c);
    sum->exponent -= fixedPlaces;
  }
  else {
    realSetNaN(sum);
  }
  longIntegerFree(twoX);
  longIntegerFree(scale);
  longIntegerFree(term);
  longIntegerFree(total);
  return true;
}

// 2a is a small integer: the series of halfIntegerSeries applies.
bool halfInteger(const real_t *a) {
  real_t k2, limit;
  realAdd(&k2, a, a, &ctxtReal75);
  int32ToReal(&limit, 2000);
  return realIsAnInteger(&k2) && !realCompareGreaterThan(&k2, &limit);
}

// e^(a ln x - x - gln)
void prefactor(const real_t *a, const real_t *x, const real_t *gln, real_t *res, realContext_t *c) {
  real_t t;
  real_t reach;
  int32ToReal(&reach, 100000);
  if(realIsZero(gln) && realCompareEqual(a, const_1on2) && realCompareLessThan(x, &reach)) {
    // x^(1/2) e^(-x): a square root costs less than a logarithm
    realSquareRoot(&t, x, c);
    realMinus(res, x, c);
    realExp(res, res, c);
    realMultiply(res, res, &t, c);
    return;
  }
  Kavlo_Ln(x, &t, c);
  realMultiply(&t, &t, a, c);
  realSubtract(&t, &t, x, c);
  realSubtract(&t, &t, gln, c);
  realExp(&t, res, c);
}

// ---------------------------------------------------------------------------
// Large a: the uniform expansion
// ---------------------------------------------------------------------------
//
// With λ = x/a, μ = λ - 1 and η = sign(μ) √(2 (μ - ln(1 + μ))):
//   Q(a, x) = erfc(η √(a/2)) / 2 + R,   P(a, x) = erfc(-η √(a/2)) / 2 - R,
//   R = e^(-a η²/2) / √(2π a) · Σ_k c_k(η) a^-k,
//   c_0 = 1/μ - 1/η,   c_k = c'_(k-1) / η + (-1)^k g_k / μ,
// g_k the coefficients of Stirling's series for Γ(a). Each c_k is kept as
// its Taylor series Σ_n d_(k,n) η^n (radius 2√π), so that the poles of its
// two parts at η = 0 never meet in decimal: the d_(k,n) are computed once,
// on the first call. The pole of c'_(k-1)/η (d_(k-1,1)/η) cancels the one
// of (-1)^k g_k/μ, so (-1)^k g_k = -d_(k-1,1) and Stirling's coefficients
// need no table of their own.
//
// Used for a >= 1E4 and |η| <= 1/2 (μ - ln(1 + μ) <= 1/8): there the
// terms left out are below 1E-48 of the sum (a^-12 d_(12,0) and
// 2^-64 d_(0,64)), the cost is at most 12 polynomials of degree 63, and
// outside that band the series and the fraction converge within a few
// hundred steps.
constexpr int32_t expansionOrders = 12;   // powers of 1/a
constexpr int32_t expansionPowers = 64;   // powers of η

typedef struct {
  real_t d[expansionOrders][expansionPowers];
} expansionTable_t;

// The recurrences run in GMP's binary floating point with 420 bits (about
// 126 digits): they lose at most about 12 digits, far fewer than the 51
// beyond the 75 of the table. Every mpf_t is initialised on entry and
// cleared on return.
void buildExpansionTable(expansionTable_t *table) {
  // c_0 needs two more powers for each order above it
  constexpr int32_t count = expansionPowers + 2 * expansionOrders;
  constexpr mp_bitcnt_t bits = 420;
  mpf_t m[count + 2], v[count + 1], d[count], next[count], s, p;
  for(mpf_t &e : m) mpf_init2(e, bits);
  for(mpf_t &e : v) mpf_init2(e, bits);
  for(mpf_t &e : d) mpf_init2(e, bits);
  for(mpf_t &e : next) mpf_init2(e, bits);
  mpf_init2(s, bits);
  mpf_init2(p, bits);
  // μ = Σ_(i>=1) m_i η^i from μ dμ/dη = η (1 + μ), which follows from
  // η²/2 = μ - ln(1 + μ): m_1 = 1, and for n >= 2
  // (n + 1) m_n + Σ_(i=2..n-1) (n + 1 - i) m_i m_(n+1-i) = m_(n-1)
  mpf_set_ui(m[1], 1);
  for(int32_t n = 2; n <= count + 1; n++) {
    mpf_set_ui(s, 0);
    for(int32_t i = 2; i <= n - 1; i++) {
      mpf_mul(p, m[i], m[n + 1 - i]);
      mpf_mul_ui(p, p, (unsigned long)(n + 1 - i));
      mpf_add(s, s, p);
    }
    mpf_sub(p, m[n - 1], s);
    mpf_div_ui(m[n], p, (unsigned long)(n + 1));
  }
  // η/μ = Σ v_n η^n, the reciprocal of μ/η = Σ m_(n+1) η^n
  mpf_set_ui(v[0], 1);
  for(int32_t n = 1; n <= count; n++) {
    mpf_set_ui(s, 0);
    for(int32_t i = 1; i <= n; i++) {
      mpf_mul(p, m[i + 1], v[n - i]);
      mpf_add(s, s, p);
    }
    mpf_neg(v[n], s);
  }
  // c_0 = 1/μ - 1/η = Σ v_(n+1) η^n
  for(int32_t n = 0; n < count; n++) {
    mpf_set(d[n], v[n + 1]);
  }
  int32_t length = count;
  for(int32_t k = 0; k < expansionOrders; k++) {
    if(k > 0) {
      // d_(k,n) = (n + 2) d_(k-1,n+2) - d_(k-1,1) v_(n+1)
      for(int32_t n = 0; n < length - 2; n++) {
        mpf_mul_ui(next[n], d[n + 2], (unsigned long)(n + 2));
        mpf_mul(p, d[1], v[n + 1]);
        mpf_sub(next[n], next[n], p);
      }
      length -= 2;
      for(int32_t n = 0; n < length; n++) {
        mpf_set(d[n], next[n]);
      }
    }
    for(int32_t n = 0; n < expansionPowers; n++) {
      // 0.digits E exponent, 80 digits
      char digits[90], text[120];
      mp_exp_t exponent;
      mpf_get_str(digits, &exponent, 10, 80, d[n]);
      const bool negative = digits[0] == '-';
      snprintf(text, sizeof(text), "%s0.%sE%ld", negative ? "-" : "", digits + (negative ? 1 : 0), (long)exponent);
      stringToReal(&table->d[k][n], text, &ctxtReal75);
    }
  }
  for(mpf_t &e : m) mpf_clear(e);
  for(mpf_t &e : v) mpf_clear(e);
  for(mpf_t &e : d) mpf_clear(e);
  for(mpf_t &e : next) mpf_clear(e);
  mpf_clear(s);
  mpf_clear(p);
}

const expansionTable_t *expansionTable(void) {
  static expansionTable_t table;
  static bool ready = false;
  if(!ready) {
    buildExpansionTable(&table);
    ready = true;
  }
  return &table;
}

// t = μ - ln(1 + μ) for μ > -1, without the cancellation near μ = 0 (there
// by its series Σ_(j>=2) (-μ)^j / j, at most 60 terms for |μ| < 1/100).
void distanceFromTheMean(const real_t *mu, real_t *t, realContext_t *c) {
  real_t hundredth;
  stringToReal(&hundredth, "0.01", c);
  if(!realCompareAbsLessThan(mu, &hundredth)) {
    Kavlo_Ln1P(mu, t, c);
    realSubtract(t, mu, t, c);
    return;
  }
  real_t power, minusMu, term, next, j;
  realMinus(&minusMu, mu, c);
  realMultiply(&power, mu, mu, c);
  realMultiply(t, &power, const_1on2, c);
  int32ToReal(&j, 2);
  for(int32_t n = 3; n < 60; n++) {
    realMultiply(&power, &power, &minusMu, c);
    realAdd(&j, &j, const_1, c);
    realDivide(&term, &power, &j, c);
    realAdd(&next, t, &term, c);
    if(realCompareEqual(&next, t)) {
      break;
    }
    realCopy(t, &next);
  }
}

// 1E4, from where the uniform expansion serves x near a
bool largeShape(const real_t *a) {
  real_t limit;
  int32ToReal(&limit, 10000);
  return realCompareGreaterEqual(a, &limit);
}

// Q(a, x) (upper) or P(a, x) by the uniform expansion, when a >= 1E4 and
// x lies in its band; false (nothing written) outside the band. c has at
// least 75 digits.
bool uniformExpansion(const real_t *a, const real_t *x, bool upper, real_t *res, realContext_t *c) {
  real_t mu, t, eighth;
  realSubtract(&mu, x, a, c);
  realDivide(&mu, &mu, a, c);
  if(!realCompareAbsLessThan(&mu, const_1)) {
    return false;
  }
  distanceFromTheMean(&mu, &t, c);
  stringToReal(&eighth, "0.125", c);
  if(realCompareGreaterThan(&t, &eighth)) {
    return false;
  }
  const bool below = realIsNegative(&mu) && !realIsZero(&mu);
  real_t eta, sum, ck, power, reciprocal, negligible;
  realAdd(&eta, &t, &t, c);
  realSquareRoot(&eta, &eta, c);
  if(below) {
    realChangeSign(&eta);
  }
  // Σ_k c_k(η) a^-k, each c_k by Horner's rule; orders below 1E-60 are left
  // out (for a >= 1E30 only c_0 and c_1 count)
  const expansionTable_t *table = expansionTable();
  stringToReal(&negligible, "1E-60", c);
  realDivide(&reciprocal, const_1, a, c);
  realSetOne(&power);
  realZero(&sum);
  for(int32_t k = 0; k < expansionOrders && !realCompareLessThan(&power, &negligible); k++) {
    realCopy(&ck, &table->d[k][expansionPowers - 1]);
    for(int32_t n = expansionPowers - 2; n >= 0; n--) {
      realFMA(&ck, &ck, &eta, &table->d[k][n], c);
    }
    realFMA(&sum, &ck, &power, &sum, c);
    realMultiply(&power, &power, &reciprocal, c);
  }
  // R = e^(-a t) / √(2π a) · sum
  real_t at, r, y, e;
  realMultiply(&at, a, &t, c);
  realMinus(&r, &at, c);
  realExp(&r, &r, c);
  realMultiply(&r, &r, &sum, c);
  realMultiply(&e, a, const75_pi, c);
  realAdd(&e, &e, &e, c);
  realSquareRoot(&e, &e, c);
  realDivide(&r, &r, &e, c);
  // erfc(±η √(a/2)) / 2 with η √(a/2) = ±√(a t)
  realSquareRoot(&y, &at, c);
  if(below == upper) {
    realChangeSign(&y);
  }
  Kavlo_Erfc(&y, &e, c);
  realMultiply(&e, &e, const_1on2, c);
  if(upper) {
    realAdd(res, &e, &r, c);
  }
  else {
    realSubtract(res, &e, &r, c);
  }
  return true;
}

}  // namespace

const real_t *squareRootOfPi(void) {
  static real_t value;
  static bool ready = false;
  if(!ready) {
    realSquareRoot(&value, const75_pi, &ctxtReal75);
    ready = true;
  }
  return &value;
}

// A product by 1/√π is cheaper than a decimal quotient.
const real_t *reciprocalSquareRootOfPi(void) {
  static real_t value;
  static bool ready = false;
  if(!ready) {
    realDivide(&value, const_1, squareRootOfPi(), &ctxtReal75);
    ready = true;
  }
  return &value;
}

realContext_t specialFunctionContext(const real_t *a, const real_t *x, const realContext_t *realContext) {
  const bool large = realGetExponent(a) + a->digits > 10 || realGetExponent(x) + x->digits > 10;
  return contextOfAtLeast(realContext, large ? 75 : 51);
}

int32_t iterationBound(const real_t *a, const real_t *x, int32_t base) {
  const double m = std::max(fnRealToDouble(a), fnRealToDouble(x));
  if(!(m < 4.0e15)) {
    return 2100000000 + base;
  }
  return base + 30 * (int32_t)std::sqrt(m);
}

void gcheckSmall(real_t *v, realContext_t *realContext) {
  (void)realContext;
  if(realCompareAbsLessThan(v, const_1e_10000)) {
    realCopy(v, const_1e_10000);
  }
}

void gser(const real_t *a, const real_t *x, const real_t *gln, real_t *res, realContext_t *realContext) {
  if(realIsZero(x) || realIsNegative(x)) {
    realSetZero(res);
    return;
  }
  real_t ap, del, sum, next;
  const int32_t bound = kernelBound(a, x, 200);
  if(halfIntegerSeries(a, x, &sum, bound, realContext)) {
    if(realIsNaN(&sum)) {
      realSetNaN(res);
      return;
    }
    prefactor(a, x, gln, &next, realContext);
    realMultiply(res, &sum, &next, realContext);
    return;
  }
  realCopy(&ap, a);
  realDivide(&del, const_1, a, realContext);
  realCopy(&sum, &del);
  int32_t polls = 0;
  for(int32_t n = 0; ; n++) {
    if(loopMustStop(n, bound, &polls)) {
      realSetNaN(res);
      return;
    }
    realAdd(&ap, &ap, const_1, realContext);
    realMultiply(&del, &del, x, realContext);
    realDivide(&del, &del, &ap, realContext);
    realAdd(&next, &sum, &del, realContext);
    if(realCompareEqual(&next, &sum)) {
      break;
    }
    realCopy(&sum, &next);
  }
  prefactor(a, x, gln, &next, realContext);
  realMultiply(res, &sum, &next, realContext);
}

void gcf(const real_t *a, const real_t *x, const real_t *gln, real_t *res, realContext_t *realContext) {
  // f = b0 + a1/(b1 + a2/(b2 + ...)), b_i = x + 2i + 1 - a, a_i = i (a - i),
  // by the forward recurrence of its convergents A_n / B_n (products only;
  // a quotient every fourth step tells convergence); the upper function is
  // e^(a ln x - x - gln) / f. The four recurrence values are scaled
  // together by powers of ten before their exponents grow large.
  real_t b, an, i, t, aPrev, aCur, bPrev, bCur, next, quotient, previous;
  realAdd(&b, x, const_1, realContext);
  realSubtract(&b, &b, a, realContext);
  gcheckSmall(&b, realContext);
  realSetOne(&aPrev);
  realCopy(&aCur, &b);
  realZero(&bPrev);
  realSetOne(&bCur);
  realZero(&i);
  realSetNaN(&previous);
  const int32_t bound = kernelBound(a, x, 2500);
  int32_t polls = 0;
  for(int32_t n = 1; ; n++) {
    if(loopMustStop(n, bound, &polls)) {
      realSetNaN(res);
      return;
    }
    realAdd(&i, &i, const_1, realContext);
    realSubtract(&t, a, &i, realContext);
    realMultiply(&an, &i, &t, realContext);
    realAdd(&b, &b, const_2, realContext);
    // A_n = b A_(n-1) + a_n A_(n-2)
    realMultiply(&next, &an, &aPrev, realContext);
    realFMA(&next, &b, &aCur, &next, realContext);
    realCopy(&aPrev, &aCur);
    realCopy(&aCur, &next);
    realMultiply(&next, &an, &bPrev, realContext);
    realFMA(&next, &b, &bCur, &next, realContext);
    realCopy(&bPrev, &bCur);
    realCopy(&bCur, &next);
    if(realIsZero(&aCur) || realIsZero(&bCur)) {
      continue;
    }
    const int32_t top = realGetExponent(&aCur) + aCur.digits;
    if(top > 100000 || top < -100000) {
      aPrev.exponent -= top;
      aCur.exponent -= top;
      bPrev.exponent -= top;
      bCur.exponent -= top;
    }
    if((n & 3) == 0) {
      realDivide(&quotient, &bCur, &aCur, realContext);
      if(realCompareEqual(&quotient, &previous)) {
        break;
      }
      realCopy(&previous, &quotient);
    }
  }
  prefactor(a, x, gln, &t, realContext);
  realMultiply(res, &quotient, &t, realContext);
}

void Kavlo_GammaP(const real_t *x, const real_t *a, real_t *res, realContext_t *realContext, bool upper, bool regularised) {
  if(realIsNaN(x) || realIsNaN(a) || realIsInfinite(a) || realIsNegative(x) || realIsZero(a) || realIsNegative(a)) {
    realSetNaN(res);
    return;
  }
  realContext_t c = specialFunctionContext(a, x, realContext);
  real_t value, gln, full;
  // The complete function, needed for x = +Infinity and for a complement.
  auto complete = [&]() {
    if(regularised) {
      realSetOne(&full);
    }
    else if(realCompareEqual(a, const_1on2)) {
      realPlus(&full, squareRootOfPi(), &c);
    }
    else {
      Kavlo_Gamma(a, &full, &c);
    }
  };
  if(realIsInfinite(x)) {
    complete();
    if(upper) {
      realSetZero(res);
    }
    else {
      realPlus(res, &full, realContext);
    }
    return;
  }
  if(largeShape(a)) {
    realContext_t wide = contextOfAtLeast(realContext, 75);
    if(uniformExpansion(a, x, upper, &value, &wide)) {
      if(!regularised) {
        // Γ(a) beyond 1E35000 here: the unregularised forms overflow
        Kavlo_Gamma(a, &full, &wide);
        realMultiply(&value, &value, &full, &wide);
      }
      realPlus(res, &value, realContext);
      return;
    }
  }
  if(regularised) {
    Kavlo_LnGamma(a, &gln, &c);
  }
  else {
    realZero(&gln);
  }

  // The fraction converges slowly for small x (about 600 iterations at
  // x = 1.5): below x = 16 the series is cheaper, and its complement there
  // keeps at least 37 of the 51 digits. With the fixed-point series of a
  // half-integer a the lower function takes the series up to x = 64; so
  // does Γ(1/2, x) (the normal tails, erfc) up to x = 40, its complement
  // formed with 75 digits (Γ(1/2, 40) is about 6E-19, the fixed point's
  // error below 1E-57).
  real_t ap1, seriesReach;
  realAdd(&ap1, a, const_1, &c);
  int32_t reach = 16;
  if(!upper && halfInteger(a)) {
    reach = 64;
  }
  else if(upper && !regularised && realCompareEqual(a, const_1on2)) {
    reach = 40;
    real_t low, high;
    int32ToReal(&low, 16);
    int32ToReal(&high, 40);
    if(realCompareGreaterEqual(x, &low) && realCompareLessThan(x, &high) && c.digits < 75) {
      c.digits = 75;
    }
  }
  int32ToReal(&seriesReach, reach);
  bool isUpper;
  if(realCompareGreaterEqual(x, &ap1) && realCompareGreaterEqual(x, &seriesReach)) {
    gcf(a, x, &gln, &value, &c);
    isUpper = true;
  }
  else {
    gser(a, x, &gln, &value, &c);
    isUpper = false;
  }
  if(isUpper != upper) {
    complete();
    realSubtract(&value, &full, &value, &c);
  }
  realPlus(res, &value, realContext);
}

// ---------------------------------------------------------------------------
// Error functions
// ---------------------------------------------------------------------------

void Kavlo_Erf(const real_t *x, real_t *res, realContext_t *realContext) {
  if(realIsNaN(x)) {
    realSetNaN(res);
    return;
  }
  const bool negative = realIsNegative(x);
  if(realIsInfinite(x)) {
    realSetOne(res);
    if(negative) {
      realChangeSign(res);
    }
    return;
  }
  realContext_t c = contextOfAtLeast(realContext, 51);
  real_t s, g;
  realMultiply(&s, x, x, &c);
  real_t seriesReach;
  int32ToReal(&seriesReach, 64);
  if(!realIsZero(&s) && realCompareLessThan(&s, &seriesReach)) {
    // The lower Γ(1/2, s) = s^(1/2) e^(-s) · series, with s^(1/2) = |x|
    // exactly: no logarithm of s is needed.
    real_t sum, power;
    if(halfIntegerSeries(const_1on2, &s, &sum, iterationBound(const_1on2, &s, 200), &c)) {
      if(realIsNaN(&sum)) {
        realSetNaN(res);
        return;
      }
      realMinus(&power, &s, &c);
      realExp(&power, &power, &c);
      realMultiply(&g, &sum, &power, &c);
      realMultiply(&g, &g, x, &c);
      realMultiply(&g, &g, reciprocalSquareRootOfPi(), &c);
      realPlus(res, &g, realContext);
      return;
    }
  }
  Kavlo_GammaP(&s, const_1on2, &g, &c, false, false);
  realDivide(&g, &g, squareRootOfPi(), &c);
  if(negative) {
    realChangeSign(&g);
  }
  realPlus(res, &g, realContext);
}

void Kavlo_Erfc(const real_t *x, real_t *res, realContext_t *realContext) {
  // erfc x = 2 Φ(-x √2): Φ's side at (x √2)² / 2 = x², the tail for x >= 0
  realContext_t c = contextOfAtLeast(realContext, 51);
  real_t s;
  normalSide(x, const_1, !realIsNegative(x), &s, &c);
  realMultiply(&s, &s, const_2, &c);
  realPlus(res, &s, realContext);
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

void fnGammaX(uint16_t type) {
  real_t a, x, res;
  if(!getRegisterAsReal(REGISTER_X, &a) || !getRegisterAsReal(REGISTER_Y, &x) || !saveLastX()) {
    return;
  }
  if(!getSystemFlag(FLAG_SPCRES) && (realIsZero(&a) || realIsNegative(&a) || (realIsNegative(&x) && !realIsZero(&x)))) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnGammaX:", "Y must be non-negative and X must be positive", nullptr, nullptr);
    return;
  }
  if(realIsZero(&x)) {
    realSetZero(&x);  // -0 counts as 0
  }
  progressPollStart();
  Kavlo_GammaP(&x, &a, &res, &ctxtReal39, type > 1, (type & 1) != 0);
  if(realIsNaN(&res) && exitKeyWaiting()) {
    displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnGammaX:", "Exit while calculating", nullptr, nullptr);
    return;
  }
  convertRealToResultRegister(&res, REGISTER_X, amNone);
  adjustResult(REGISTER_X, true, false, REGISTER_X, REGISTER_Y, -1);
}

void fnErf(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&erfReal, nullptr);
}

void fnErfc(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&erfcReal, nullptr);
}

void erfReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  Kavlo_Erf(&x, &x, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void erfcReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  Kavlo_Erfc(&x, &x, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}
