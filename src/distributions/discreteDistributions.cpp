#include "distributions/discreteDistributions.h"

#include "constants.h"
#include "core/errorCodes.h"
#include "distributions/distributionItems.h"
#include "distributions/normalDistributions.h"
#include "mathematics/combinatorics.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/gammaKernels.h"
#include "mathematics/incompleteBeta.h"
#include "mathematics/incompleteGamma.h"
#include "mathematics/logarithmKernels.h"

// Below zero (the sign bit set on a non-zero value).
static bool signBitSetNonZero(const real_t *x) {
  return realIsNegative(x) && !realIsZero(x);
}

// ln(1 - p).
static void ln1MinusP(const real_t *p, real_t *res, realContext_t *ctx) {
  real_t minusP;
  realCopy(&minusP, p);
  realChangeSign(&minusP);
  Kavlo_Ln1P(&minusP, res, ctx);
}

// c = ceil(x) for an upper cumulative: false with res = 1 below 1 and
// res = 0 at +Infinity, where the cumulative is known.
static bool upperCount(const real_t *x, real_t *c, real_t *res, realContext_t *ctx) {
  realToIntegralValue(x, c, DEC_ROUND_CEILING, ctx);
  if(realCompareLessThan(c, const_1)) {
    realCopy(res, const_1);
    return false;
  }
  if(realIsInfinite(c)) {
    realZero(res);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Geometric
// ---------------------------------------------------------------------------

void Kavlo_Pdf_Geom(const real_t *x, const real_t *p, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(p)) {
    realSetNaN(res);
    return;
  }
  if(signBitSetNonZero(x) || !realIsAnInteger(x) || realIsInfinite(x)) {
    realZero(res);
    return;
  }
  if(realCompareEqual(p, const_1)) {
    // Every trial succeeds: the mass is all at 0.
    realCopy(res, realIsZero(x) ? const_1 : const_0);
    return;
  }
  real_t l;
  ln1MinusP(p, &l, ctx);
  realMultiply(&l, &l, x, ctx);
  realExp(&l, &l, ctx);
  realMultiply(res, &l, p, ctx);
}

void Kavlo_Cdf_Geom(const real_t *x, const real_t *p, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(p)) {
    realSetNaN(res);
    return;
  }
  if(signBitSetNonZero(x)) {
    realZero(res);
    return;
  }
  if(realIsInfinite(x)) {
    realCopy(res, const_1);
    return;
  }
  real_t count, l;
  realToIntegralValue(x, &count, DEC_ROUND_FLOOR, ctx);
  realAdd(&count, &count, const_1, ctx);
  ln1MinusP(p, &l, ctx);
  realMultiply(&l, &l, &count, ctx);
  Kavlo_ExpM1(&l, res, ctx);
  realChangeSign(res);
}

void Kavlo_Cdfu_Geom(const real_t *x, const real_t *p, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(p)) {
    realSetNaN(res);
    return;
  }
  real_t c, l;
  if(!upperCount(x, &c, res, ctx)) {
    return;
  }
  ln1MinusP(p, &l, ctx);
  realMultiply(&l, &l, &c, ctx);
  realExp(&l, res, ctx);
}

void Kavlo_Qf_Geom(const real_t *target, const real_t *p, real_t *res, realContext_t *ctx) {
  if(realIsZero(target) || realIsNegative(target)) {
    realZero(res);
    return;
  }
  real_t r, l;
  ln1MinusP(target, &r, ctx);
  ln1MinusP(p, &l, ctx);
  realDivide(&r, &r, &l, ctx);
  realSubtract(&r, &r, const_1, ctx);
  realToIntegralValue(&r, &r, DEC_ROUND_FLOOR, ctx);
  Kavlo_qf_discrete_final(QF_DISCRETE_CDF_GEOMETRIC, &r, target, p, nullptr, nullptr, res, ctx);
}

void solverCdfGeometric(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  (void)p2;
  (void)p3;
  Kavlo_Cdf_Geom(x, p1, res, ctx);
}


// ---------------------------------------------------------------------------
// Shared steps
// ---------------------------------------------------------------------------

// res = I_(1-p)(a, b) (order b, a as Kavlo_betai): below 1/2 from p
// itself, since 1 - p would lose the digits of a tiny p; from 1/2 on 1 - p
// is exact.
static void betaiAtOneMinus(const real_t *b, const real_t *a, const real_t *p, real_t *res, realContext_t *ctx) {
  if(realCompareLessThan(p, const_1on2)) {
    Kavlo_betaiOfComplement(b, a, p, res, ctx);
    return;
  }
  real_t w;
  realSubtract(&w, const_1, p, ctx);
  Kavlo_betai(b, a, &w, res, ctx);
}

// res = ln C(n, k) in ctx (logCyxReal on copies: it overwrites its inputs).
static void lnBinomialCoefficient(const real_t *n, const real_t *k, real_t *res, realContext_t *ctx) {
  real_t y, x;
  realCopy(&y, n);
  realCopy(&x, k);
  logCyxReal(&y, &x, res, ctx);
}

// A count parameter (binomial n, negative binomial r): false after res :=
// NaN (NaN or infinite) or 0 (negative or not an integer).
static bool countParameter(const real_t *count, real_t *res) {
  if(realIsNaN(count) || realIsInfinite(count)) {
    realSetNaN(res);
    return false;
  }
  if(signBitSetNonZero(count) || !realIsAnInteger(count)) {
    realZero(res);
    return false;
  }
  return true;
}

static void floorOf(const real_t *x, real_t *res, realContext_t *ctx) {
  realToIntegralValue(x, res, DEC_ROUND_FLOOR, ctx);
}

static void ceilingOf(const real_t *x, real_t *res, realContext_t *ctx) {
  realToIntegralValue(x, res, DEC_ROUND_CEILING, ctx);
}

// ---------------------------------------------------------------------------
// Binomial
// ---------------------------------------------------------------------------

bool binomial_param(const real_t *n, real_t *res) {
  return countParameter(n, res);
}

void Kavlo_Pdf_Binomial(const real_t *x, const real_t *p, const real_t *n, real_t *res, realContext_t *ctx) {
  if(!binomial_param(n, res)) {
    return;
  }
  if(realIsNaN(x) || realIsNaN(p)) {
    realSetNaN(res);
    return;
  }
  if(signBitSetNonZero(x) || realCompareGreaterThan(x, n)) {
    realZero(res);
    return;
  }
  // p = 0 and p = 1 put all the mass at 0 and at n.
  if(realIsZero(p)) {
    realCopy(res, realIsZero(x) ? const_1 : const_0);
    return;
  }
  if(realCompareEqual(p, const_1)) {
    realCopy(res, realCompareEqual(x, n) ? const_1 : const_0);
    return;
  }
  realContext_t c = contextOfAtLeast(ctx, 51);
  real_t l, lnP, lnC, minusP, m;
  if(largeParameter(n)) {
    // C(n, x) p^x (1 - p)^(n - x) = p^(x+1) (1 - p)^(n-x+1) / B(x + 1, n - x + 1) / ((n + 1) p (1 - p))
    real_t a, b, q;
    realAdd(&a, x, const_1, &c);
    realSubtract(&b, n, x, &c);
    realAdd(&b, &b, const_1, &c);
    betaPrefactor(&a, &b, p, &l, &c);
    realSubtract(&q, const_1, p, &c);
    realMultiply(&q, &q, p, &c);
    realAdd(&m, n, const_1, &c);
    realMultiply(&q, &q, &m, &c);
    realDivide(&l, &l, &q, &c);
    realPlus(res, &l, ctx);
    return;
  }
  // exp((n - x) ln(1 - p) + ln C(n, x) + x ln p)
  realCopy(&minusP, p);
  realChangeSign(&minusP);
  Kavlo_Ln1P(&minusP, &l, &c);
  realSubtract(&m, n, x, &c);
  realMultiply(&l, &l, &m, &c);
  lnBinomialCoefficient(n, x, &lnC, &c);
  realAdd(&l, &l, &lnC, &c);
  Kavlo_Ln(p, &lnP, &c);
  realFMA(&l, &lnP, x, &l, &c);
  realExp(&l, &l, &c);
  realPlus(res, &l, ctx);
}

// P(X <= x) for a real x: I_(1-p)(n - x, x + 1), 1 from n on.
void Kavlo_Cdf_Binomial2(const real_t *x, const real_t *p, const real_t *n, real_t *res, realContext_t *ctx) {
  if(!binomial_param(n, res)) {
    return;
  }
  if(realIsNaN(x) || realIsNaN(p)) {
    realSetNaN(res);
    return;
  }
  if(signBitSetNonZero(x)) {
    realZero(res);
    return;
  }
  // From n on the cumulative is 1 (I would have a zero shape there).
  if(realCompareGreaterEqual(x, n) || realIsZero(p)) {
    realCopy(res, const_1);
    return;
  }
  if(realCompareEqual(p, const_1)) {
    realZero(res);
    return;
  }
  real_t a, b;
  realSubtract(&a, n, x, ctx);
  realAdd(&b, x, const_1, ctx);
  betaiAtOneMinus(&b, &a, p, res, ctx);
}

void Kavlo_Cdf_Binomial(const real_t *x, const real_t *p, const real_t *n, real_t *res, realContext_t *ctx) {
  real_t f;
  floorOf(x, &f, ctx);
  Kavlo_Cdf_Binomial2(&f, p, n, res, ctx);
}

// P(X >= ceil(x)): I_p(c, n - c + 1), 0 beyond n.
void Kavlo_Cdfu_Binomial(const real_t *x, const real_t *p, const real_t *n, real_t *res, realContext_t *ctx) {
  if(!binomial_param(n, res)) {
    return;
  }
  if(realIsNaN(x) || realIsNaN(p)) {
    realSetNaN(res);
    return;
  }
  real_t c, b;
  ceilingOf(x, &c, ctx);
  if(realCompareLessThan(&c, const_1)) {
    realCopy(res, const_1);
    return;
  }
  if(realCompareGreaterThan(&c, n) || realIsZero(p)) {
    realZero(res);
    return;
  }
  if(realCompareEqual(p, const_1)) {
    realCopy(res, const_1);
    return;
  }
  realSubtract(&b, n, &c, ctx);
  realAdd(&b, &b, const_1, ctx);
  Kavlo_betai(&b, &c, p, res, ctx);
}

void Kavlo_Qf_Binomial(const real_t *target, const real_t *p, const real_t *n, real_t *res, realContext_t *ctx) {
  if(!binomial_param(n, res)) {
    return;
  }
  if(realIsZero(target) || realIsNegative(target) || realIsZero(n) || realIsZero(p)) {
    realZero(res);
    return;
  }
  if(realCompareEqual(p, const_1)) {
    realCopy(res, n);
    return;
  }
  real_t mean, sigma, estimate;
  realMultiply(&mean, n, p, ctx);
  realSubtract(&sigma, const_1, p, ctx);
  realMultiply(&sigma, &sigma, &mean, ctx);
  realSquareRoot(&sigma, &sigma, ctx);
  Kavlo_normal_moment_approx(target, &sigma, &mean, &estimate, ctx);
  // Beyond n the mass (the solver's slope) is 0: the estimate stays inside.
  if(realCompareGreaterThan(&estimate, n)) {
    realCopy(&estimate, n);
  }
  Kavlo_Qf_Newton(QF_NEWTON_BINOMIAL, target, &estimate, p, n, nullptr, res, ctx);
  if(realCompareGreaterThan(res, n)) {
    realCopy(res, n);
  }
}

void solverCdfBinomial(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  (void)p3;
  Kavlo_Cdf_Binomial2(x, p1, p2, res, ctx);
}

void solverPdfBinomial(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  (void)p3;
  Kavlo_Pdf_Binomial(x, p1, p2, res, ctx);
}

// ---------------------------------------------------------------------------
// Poisson
// ---------------------------------------------------------------------------

// exp(x ln lambda - lambda - lnΓ(x + 1)) for a real x >= 0.
static void poissonMass(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx) {
  realContext_t c = contextOfAtLeast(ctx, 51);
  real_t l, g;
  Kavlo_Ln(lambda, &l, &c);
  realMultiply(&l, &l, x, &c);
  realSubtract(&l, &l, lambda, &c);
  realAdd(&g, x, const_1, &c);
  Kavlo_LnGamma(&g, &g, &c);
  realSubtract(&l, &l, &g, &c);
  realExp(&l, &l, &c);
  realPlus(res, &l, ctx);
}

void Kavlo_Pdf_Poisson(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(lambda)) {
    realSetNaN(res);
    return;
  }
  if(signBitSetNonZero(x) || !realIsAnInteger(x) || realIsInfinite(x)) {
    realZero(res);
    return;
  }
  poissonMass(x, lambda, res, ctx);
}

void Kavlo_Cdf_Poisson2(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(lambda)) {
    realSetNaN(res);
    return;
  }
  if(signBitSetNonZero(x)) {
    realZero(res);
    return;
  }
  if(realIsInfinite(x)) {
    realCopy(res, const_1);
    return;
  }
  // Q(x + 1, lambda)
  real_t a;
  realAdd(&a, x, const_1, ctx);
  Kavlo_GammaP(lambda, &a, res, ctx, true, true);
}

void Kavlo_Cdf_Poisson(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx) {
  if(realIsZero(lambda) || realIsNegative(lambda)) {
    realZero(res);
    return;
  }
  real_t f;
  floorOf(x, &f, ctx);
  Kavlo_Cdf_Poisson2(&f, lambda, res, ctx);
}

void Kavlo_Cdfu_Poisson(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(lambda)) {
    realSetNaN(res);
    return;
  }
  if(realIsZero(lambda) || realIsNegative(lambda)) {
    realZero(res);
    return;
  }
  real_t c;
  if(!upperCount(x, &c, res, ctx)) {
    return;
  }
  // P(c, lambda)
  Kavlo_GammaP(lambda, &c, res, ctx, false, true);
}

void Kavlo_Qf_Poisson(const real_t *target, const real_t *lambda, real_t *res, realContext_t *ctx) {
  if(realIsZero(lambda) || realIsNegative(lambda) || realIsZero(target) || realIsNegative(target)) {
    realZero(res);
    return;
  }
  real_t sigma, estimate;
  realSquareRoot(&sigma, lambda, ctx);
  Kavlo_normal_moment_approx(target, &sigma, lambda, &estimate, ctx);
  Kavlo_Qf_Newton(QF_NEWTON_POISSON, target, &estimate, lambda, nullptr, nullptr, res, ctx);
}

void solverCdfPoisson(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  (void)p2;
  (void)p3;
  Kavlo_Cdf_Poisson2(x, p1, res, ctx);
}

void solverPdfPoisson(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  (void)p2;
  (void)p3;
  if(realIsNaN(x) || realIsNaN(p1)) {
    realSetNaN(res);
    return;
  }
  if(realIsNegative(x) || realIsInfinite(x)) {
    realZero(res);
    return;
  }
  poissonMass(x, p1, res, ctx);
}

// ---------------------------------------------------------------------------
// Negative binomial
// ---------------------------------------------------------------------------

bool negBinom_param(const real_t *r, real_t *res) {
  return countParameter(r, res);
}

void pdf_NegBinomial(const real_t *x, const real_t *p, const real_t *r, real_t *res, realContext_t *ctx) {
  if(!negBinom_param(r, res)) {
    return;
  }
  if(realIsNaN(x) || realIsNaN(p)) {
    realSetNaN(res);
    return;
  }
  if(signBitSetNonZero(x)) {
    realZero(res);
    return;
  }
  realContext_t c = contextOfAtLeast(ctx, 51);
  real_t l, lnP, lnC, minusP, top;
  realAdd(&top, x, r, &c);
  if(largeParameter(&top)) {
    // C(x + r - 1, x) p^x (1 - p)^r = p^(x+1) (1 - p)^r / B(x + 1, r) / ((x + r) p)
    real_t a;
    realAdd(&a, x, const_1, &c);
    betaPrefactor(&a, r, p, &l, &c);
    realMultiply(&top, &top, p, &c);
    realDivide(&l, &l, &top, &c);
    realPlus(res, &l, ctx);
    return;
  }
  // exp(r ln(1 - p) + x ln p + ln C(x + r - 1, x))
  realCopy(&minusP, p);
  realChangeSign(&minusP);
  Kavlo_Ln1P(&minusP, &l, &c);
  realMultiply(&l, &l, r, &c);
  Kavlo_Ln(p, &lnP, &c);
  realFMA(&l, &lnP, x, &l, &c);
  realAdd(&top, x, r, &c);
  realSubtract(&top, &top, const_1, &c);
  lnBinomialCoefficient(&top, x, &lnC, &c);
  realAdd(&l, &l, &lnC, &c);
  realExp(&l, &l, &c);
  realPlus(res, &l, ctx);
}

// P(X <= x) for a real x: I_(1-p)(r, x + 1).
void cdf_NegBinomial2(const real_t *x, const real_t *p, const real_t *r, real_t *res, realContext_t *ctx) {
  if(!negBinom_param(r, res)) {
    return;
  }
  if(realIsNaN(x) || realIsNaN(p)) {
    realSetNaN(res);
    return;
  }
  if(signBitSetNonZero(x)) {
    realZero(res);
    return;
  }
  if(realIsInfinite(x)) {
    realCopy(res, const_1);
    return;
  }
  real_t b;
  realAdd(&b, x, const_1, ctx);
  betaiAtOneMinus(&b, r, p, res, ctx);
}

void cdf_NegBinomial(const real_t *x, const real_t *p, const real_t *r, real_t *res, realContext_t *ctx) {
  real_t f;
  floorOf(x, &f, ctx);
  cdf_NegBinomial2(&f, p, r, res, ctx);
}

// P(X >= ceil(x)): I_p(c, r).
void cdfu_NegBinomial(const real_t *x, const real_t *p, const real_t *r, real_t *res, realContext_t *ctx) {
  if(!negBinom_param(r, res)) {
    return;
  }
  if(realIsNaN(x) || realIsNaN(p)) {
    realSetNaN(res);
    return;
  }
  real_t c;
  if(!upperCount(x, &c, res, ctx)) {
    return;
  }
  Kavlo_betai(r, &c, p, res, ctx);
}

void qf_NegBinomial(const real_t *target, const real_t *p, const real_t *r, real_t *res, realContext_t *ctx) {
  if(!negBinom_param(r, res)) {
    return;
  }
  if(realIsZero(target) || realIsNegative(target)) {
    realZero(res);
    return;
  }
  // m = p r/(1 - p), sigma = sqrt(m/(1 - p))
  real_t q, mean, sigma, estimate;
  realSubtract(&q, const_1, p, ctx);
  realMultiply(&mean, p, r, ctx);
  realDivide(&mean, &mean, &q, ctx);
  realDivide(&sigma, &mean, &q, ctx);
  realSquareRoot(&sigma, &sigma, ctx);
  Kavlo_normal_moment_approx(target, &sigma, &mean, &estimate, ctx);
  Kavlo_Qf_Newton(QF_NEWTON_NEGBINOM, target, &estimate, p, r, nullptr, res, ctx);
}

void solverCdfNegBinom(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  (void)p3;
  cdf_NegBinomial2(x, p1, p2, res, ctx);
}

void solverPdfNegBinom(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  (void)p3;
  pdf_NegBinomial(x, p1, p2, res, ctx);
}

// ---------------------------------------------------------------------------
// Hypergeometric
// ---------------------------------------------------------------------------

// The support max(0, n + K - N) .. min(n, K).
static void hyperSupport(const real_t *K, const real_t *n, const real_t *N, real_t *lowest, real_t *highest, realContext_t *ctx) {
  realAdd(lowest, n, K, ctx);
  realSubtract(lowest, lowest, N, ctx);
  if(realIsNegative(lowest)) {
    realZero(lowest);
  }
  realCopy(highest, realCompareLessThan(n, K) ? n : K);
}

// exp(ln C(K, x) + ln C(N - K, n - x) - ln C(N, n)) for x in the support
// (also between its integers), 0 outside.
static void hyperMass(const real_t *x, const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx) {
  real_t lowest, highest;
  hyperSupport(K, n, N, &lowest, &highest, ctx);
  if(realCompareLessThan(x, &lowest) || realCompareGreaterThan(x, &highest)) {
    realZero(res);
    return;
  }
  realContext_t c = contextOfAtLeast(ctx, 75);
  real_t a, b, t, u;
  lnBinomialCoefficient(K, x, &a, &c);
  realSubtract(&t, N, K, &c);
  realSubtract(&u, n, x, &c);
  lnBinomialCoefficient(&t, &u, &b, &c);
  realAdd(&a, &a, &b, &c);
  lnBinomialCoefficient(N, n, &b, &c);
  realSubtract(&a, &a, &b, &c);
  realExp(&a, &a, &c);
  realPlus(res, &a, ctx);
}

void pdf_Hypergeometric(const real_t *x, const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsSpecial(K) || realIsSpecial(n) || realIsSpecial(N)) {
    realSetNaN(res);
    return;
  }
  if(!realIsAnInteger(x)) {
    realZero(res);
    return;
  }
  hyperMass(x, K, n, N, res, ctx);
}

void mode_Hypergeometric(const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx) {
  // floor((n + 1)(K + 1)/(N + 2))
  real_t a, b;
  realAdd(&a, n, const_1, ctx);
  realAdd(&b, K, const_1, ctx);
  realMultiply(&a, &a, &b, ctx);
  realAdd(&b, N, const_2, ctx);
  realDivide(&a, &a, &b, ctx);
  floorOf(&a, res, ctx);
}

// The sum of the masses from the integer from toward the end of the support
// (upward when up, else downward), each from its neighbour by the ratio of
// the masses, until the sum no longer changes at the precision of ctx or the
// support ends. NaN when a million and more terms do not settle.
static void hyperTailSum(const real_t *from, const real_t *K, const real_t *n, const real_t *N, bool up, real_t *res, realContext_t *ctx) {
  real_t lowest, highest, k, term, sum, previous, tolerance, a, b, NKn;
  hyperSupport(K, n, N, &lowest, &highest, ctx);
  hyperMass(from, K, n, N, &term, ctx);
  realCopy(&sum, &term);
  realCopy(&k, from);
  realSubtract(&NKn, N, K, ctx);
  realSubtract(&NKn, &NKn, n, ctx);
  tolerance = *const_1e_37;
  stringToReal(&tolerance, ctx->digits >= 75 ? "1E-73" : "1E-37", ctx);
  for(int32_t i = 0; i < 10000000; i++) {
    if(up ? !realCompareLessThan(&k, &highest) : !realCompareGreaterThan(&k, &lowest)) {
      realCopy(res, &sum);
      return;
    }
    if(up) {
      // m(k + 1) = m(k) (K - k)(n - k) / ((k + 1)(N - K - n + k + 1))
      realSubtract(&a, K, &k, ctx);
      realSubtract(&b, n, &k, ctx);
      realMultiply(&a, &a, &b, ctx);
      realAdd(&k, &k, const_1, ctx);
      realAdd(&b, &NKn, &k, ctx);
      realMultiply(&b, &b, &k, ctx);
    }
    else {
      // m(k - 1) = m(k) k (N - K - n + k) / ((K - k + 1)(n - k + 1))
      realAdd(&a, &NKn, &k, ctx);
      realMultiply(&a, &a, &k, ctx);
      realSubtract(&k, &k, const_1, ctx);
      realSubtract(&b, K, &k, ctx);
      real_t c;
      realSubtract(&c, n, &k, ctx);
      realMultiply(&b, &b, &c, ctx);
    }
    realMultiply(&term, &term, &a, ctx);
    realDivide(&term, &term, &b, ctx);
    realCopy(&previous, &sum);
    realAdd(&sum, &sum, &term, ctx);
    if(realIsSpecial(&sum)) {
      realCopy(res, &sum);
      return;
    }
    if(Kavlo_RelativeError(&sum, &previous, &tolerance, ctx)) {
      realCopy(res, &sum);
      return;
    }
  }
  realSetNaN(res);
}

// P(X <= x) at an integer x, from the short tail: below the mode the sum
// down from x, at or above it 1 minus the sum up from x + 1.
static void hyperLowerAtInteger(const real_t *x, const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx) {
  real_t lowest, highest, mode;
  hyperSupport(K, n, N, &lowest, &highest, ctx);
  if(realCompareLessThan(x, &lowest)) {
    realZero(res);
    return;
  }
  if(realCompareGreaterEqual(x, &highest)) {
    realCopy(res, const_1);
    return;
  }
  mode_Hypergeometric(K, n, N, &mode, ctx);
  if(realCompareLessThan(x, &mode)) {
    hyperTailSum(x, K, n, N, false, res, ctx);
  }
  else {
    real_t next;
    realAdd(&next, x, const_1, ctx);
    hyperTailSum(&next, K, n, N, true, res, ctx);
    realSubtract(res, const_1, res, ctx);
  }
}

void cdf_Hypergeometric(const real_t *x, const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsSpecial(K) || realIsSpecial(n) || realIsSpecial(N)) {
    realSetNaN(res);
    return;
  }
  real_t f;
  floorOf(x, &f, ctx);
  hyperLowerAtInteger(&f, K, n, N, res, ctx);
}

// The solver's cumulative: between the integers k and k + 1 the straight
// line from P(X <= k) to P(X <= k + 1), so that it is continuous with the
// slope solverPdfHyper gives (the mass at k + 1) and equals the item's
// cumulative at the integers.
void cdf_Hypergeometric2(const real_t *x, const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsSpecial(K) || realIsSpecial(n) || realIsSpecial(N)) {
    realSetNaN(res);
    return;
  }
  real_t k, fraction, slope, next;
  floorOf(x, &k, ctx);
  hyperLowerAtInteger(&k, K, n, N, res, ctx);
  realSubtract(&fraction, x, &k, ctx);
  if(!realIsZero(&fraction)) {
    realAdd(&next, &k, const_1, ctx);
    hyperMass(&next, K, n, N, &slope, ctx);
    realFMA(res, &fraction, &slope, res, ctx);
  }
}

void cdfu_Hypergeometric(const real_t *x, const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsSpecial(K) || realIsSpecial(n) || realIsSpecial(N)) {
    realSetNaN(res);
    return;
  }
  real_t c, lowest, highest, mode;
  ceilingOf(x, &c, ctx);
  hyperSupport(K, n, N, &lowest, &highest, ctx);
  if(realCompareLessEqual(&c, &lowest)) {
    realCopy(res, const_1);
    return;
  }
  if(realCompareGreaterThan(&c, &highest)) {
    realZero(res);
    return;
  }
  // P(X >= c): the sum up from c beyond the mode, else 1 - P(X <= c - 1).
  mode_Hypergeometric(K, n, N, &mode, ctx);
  if(realCompareGreaterThan(&c, &mode)) {
    hyperTailSum(&c, K, n, N, true, res, ctx);
  }
  else {
    real_t below;
    realSubtract(&below, &c, const_1, ctx);
    hyperTailSum(&below, K, n, N, false, res, ctx);
    realSubtract(res, const_1, res, ctx);
  }
}

void qf_Hypergeometric(const real_t *target, const real_t *K, const real_t *n, const real_t *N, real_t *res, realContext_t *ctx) {
  if(realIsSpecial(K) || realIsSpecial(n) || realIsSpecial(N) || realIsNaN(target)) {
    realSetNaN(res);
    return;
  }
  if(realIsZero(target) || realIsNegative(target)) {
    realZero(res);
    return;
  }
  real_t lowest, highest;
  hyperSupport(K, n, N, &lowest, &highest, ctx);
  // Zero variance (n = 0, K = 0, K = N, n = N): the one possible value.
  if(realIsZero(n) || realIsZero(K) || realCompareEqual(K, N) || realCompareEqual(n, N) || realCompareGreaterEqual(target, const_1)) {
    realCopy(res, realCompareGreaterEqual(target, const_1) ? &highest : &lowest);
    return;
  }
  // m = nK/N, v = nK(N - K)(N - n)/(N²(N - 1))
  real_t mean, v, t, sigma, estimate;
  realMultiply(&mean, n, K, ctx);
  realDivide(&mean, &mean, N, ctx);
  realSubtract(&t, N, K, ctx);
  realMultiply(&v, &mean, &t, ctx);
  realSubtract(&t, N, n, ctx);
  realMultiply(&v, &v, &t, ctx);
  realDivide(&v, &v, N, ctx);
  realSubtract(&t, N, const_1, ctx);
  realDivide(&v, &v, &t, ctx);
  realSquareRoot(&sigma, &v, ctx);
  Kavlo_normal_moment_approx(target, &sigma, &mean, &estimate, ctx);
  // Beyond the support the mass (the solver's slope) is 0, which would end
  // the search where it stands: the estimate is kept inside.
  if(realCompareGreaterThan(&estimate, &highest)) {
    realCopy(&estimate, &highest);
  }
  Kavlo_Qf_Newton(QF_NEWTON_HYPERGEOMETRIC, target, &estimate, K, n, N, res, ctx);
  if(realCompareGreaterThan(res, &highest)) {
    realCopy(res, &highest);
  }
}

void solverCdfHyper(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  cdf_Hypergeometric2(x, p1, p2, p3, res, ctx);
}

// The slope of cdf_Hypergeometric2 at x: the mass at floor(x) + 1.
void solverPdfHyper(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x)) {
    realSetNaN(res);
    return;
  }
  real_t next;
  floorOf(x, &next, ctx);
  realAdd(&next, &next, const_1, ctx);
  hyperMass(&next, p1, p2, p3, res, ctx);
}

// ---------------------------------------------------------------------------
// The items of the binomial, Poisson, negative binomial and hypergeometric
// distributions
// ---------------------------------------------------------------------------

typedef void (*kernelOne_t)(const real_t *x, const real_t *a, real_t *res, realContext_t *ctx);
typedef void (*kernelTwo_t)(const real_t *x, const real_t *a, const real_t *b, real_t *res, realContext_t *ctx);
typedef void (*kernelThree_t)(const real_t *x, const real_t *a, const real_t *b, const real_t *c, real_t *res, realContext_t *ctx);

// The item kinds.
#define DISCRETE_MASS     0
#define DISCRETE_LOWER    1
#define DISCRETE_UPPER    2
#define DISCRETE_QUANTILE 3

// What an item does with its kernel's result: a NaN mass or cumulative is
// "a parameter is invalid" when reportsInvalid; a NaN quantile raises
// quantileError (0: written as it is).
typedef struct {
  int         kind;
  const char *name;
  bool        reportsInvalid;
  uint8_t     quantileError;
  const char *quantileText;
} discreteItem_t;

// Writes res or raises the error the item names for a NaN.
static void discreteResult(const discreteItem_t *item, const real_t *res) {
  if(item->kind == DISCRETE_QUANTILE) {
    if(item->quantileError != 0 && quantileNotConverged(res, item->quantileError, item->name, item->quantileText)) {
      return;
    }
  }
  else if(item->reportsInvalid && realIsNaN(res)) {
    distributionError(ERROR_INVALID_DISTRIBUTION_PARAM, item->name, "a parameter is invalid");
    return;
  }
  distributionResult(res);
}

// The test of p of a quantile item, and the integer test of a mass item
// that reports invalid parameters (a non-integer x has mass 0): false when
// the item ends or *res holds its result already.
static bool discreteArgument(const discreteItem_t *item, const real_t *x, real_t *res, bool *done) {
  *done = false;
  if(item->kind == DISCRETE_QUANTILE && !quantileProbabilityInside(x, item->name)) {
    return false;
  }
  if(item->kind == DISCRETE_MASS && item->reportsInvalid && !realIsAnInteger(x)) {
    realZero(res);
    *done = true;
  }
  return true;
}

static void twoParameterDiscrete(bool (*check)(real_t *, real_t *, real_t *), kernelTwo_t kernel, const discreteItem_t *item) {
  real_t x, a, b, res;
  bool done;
  if(!check(&x, &a, &b) || !discreteArgument(item, &x, &res, &done)) {
    return;
  }
  if(!done) {
    kernel(&x, &a, &b, &res, &ctxtReal39);
  }
  discreteResult(item, &res);
}

// The Poisson and geometric items (one parameter).
static void oneParameterDiscrete(bool (*check)(real_t *, real_t *), kernelOne_t kernel, const discreteItem_t *item) {
  real_t x, a, res;
  bool done;
  if(!check(&x, &a) || !discreteArgument(item, &x, &res, &done)) {
    return;
  }
  kernel(&x, &a, &res, &ctxtReal39);
  discreteResult(item, &res);
}

// The hypergeometric items: the parameters read as N (M), n (N), K (Q),
// the kernels take them as K, n, N; cumulatives and quantile at 75 digits.
static void hyperItem(kernelThree_t kernel, const discreteItem_t *item) {
  real_t x, N, n, K, res;
  bool done;
  const bool quantile = item->kind == DISCRETE_QUANTILE;
  if(!checkParamHyper(&x, &N, &n, &K, quantile)) {
    return;
  }
  if(quantile && (realIsNaN(&x) || signBitSetNonZero(&x) || realCompareGreaterThan(&x, const_1))) {
    distributionError(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, item->name, "the argument must be 0 \xa2\x64 x \xa2\x64 1");
    return;
  }
  discreteItem_t shape = *item;
  shape.kind = quantile ? DISCRETE_LOWER : item->kind;  // p tested above
  if(!discreteArgument(&shape, &x, &res, &done)) {
    return;
  }
  if(!done) {
    kernel(&x, &K, &n, &N, &res, item->kind == DISCRETE_MASS ? &ctxtReal39 : &ctxtReal75);
  }
  if(quantile) {
    if(quantileNotConverged(&res, ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, item->name, nullptr)) {
      return;
    }
    distributionResult(&res);
    return;
  }
  discreteResult(item, &res);
}

void fnBinomialP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_MASS, "fnBinomialP", true, 0, nullptr};
  twoParameterDiscrete(checkParamBinomial, Kavlo_Pdf_Binomial, &item);
}

void fnBinomialL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_LOWER, "fnBinomialL", true, 0, nullptr};
  twoParameterDiscrete(checkParamBinomial, Kavlo_Cdf_Binomial, &item);
}

void fnBinomialR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_UPPER, "fnBinomialR", true, 0, nullptr};
  twoParameterDiscrete(checkParamBinomial, Kavlo_Cdfu_Binomial, &item);
}

void fnBinomialI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_QUANTILE, "fnBinomialI", true, ERROR_NO_ROOT_FOUND, "Kavlo_Qf_Binomial did not converge"};
  twoParameterDiscrete(checkParamBinomial, Kavlo_Qf_Binomial, &item);
}

void fnPoissonP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_MASS, "fnPoissonP", false, 0, nullptr};
  oneParameterDiscrete(checkParamPoisson, Kavlo_Pdf_Poisson, &item);
}

void fnPoissonL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_LOWER, "fnPoissonL", false, 0, nullptr};
  oneParameterDiscrete(checkParamPoisson, Kavlo_Cdf_Poisson, &item);
}

void fnPoissonR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_UPPER, "fnPoissonR", false, 0, nullptr};
  oneParameterDiscrete(checkParamPoisson, Kavlo_Cdfu_Poisson, &item);
}

void fnPoissonI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_QUANTILE, "fnPoissonI", false, 0, nullptr};
  oneParameterDiscrete(checkParamPoisson, Kavlo_Qf_Poisson, &item);
}

void fnNegBinomialP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_MASS, "fnNegBinomialP", true, 0, nullptr};
  twoParameterDiscrete(checkParamNegBinom, pdf_NegBinomial, &item);
}

void fnNegBinomialL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_LOWER, "fnNegBinomialL", true, 0, nullptr};
  twoParameterDiscrete(checkParamNegBinom, cdf_NegBinomial, &item);
}

void fnNegBinomialR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_UPPER, "fnNegBinomialR", true, 0, nullptr};
  twoParameterDiscrete(checkParamNegBinom, cdfu_NegBinomial, &item);
}

void fnNegBinomialI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_QUANTILE, "fnNegBinomialI", true, ERROR_NO_ROOT_FOUND, nullptr};
  twoParameterDiscrete(checkParamNegBinom, qf_NegBinomial, &item);
}

void fnHypergeometricP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_MASS, "fnHypergeometricP", true, 0, nullptr};
  hyperItem(pdf_Hypergeometric, &item);
}

void fnHypergeometricL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_LOWER, "fnHypergeometricL", true, 0, nullptr};
  hyperItem(cdf_Hypergeometric, &item);
}

void fnHypergeometricR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_UPPER, "fnHypergeometricR", true, 0, nullptr};
  hyperItem(cdfu_Hypergeometric, &item);
}

void fnHypergeometricI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_QUANTILE, "fnHypergeometricI", true, 0, nullptr};
  hyperItem(qf_Hypergeometric, &item);
}

void fnGeometricP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_MASS, "fnGeometricP", false, 0, nullptr};
  oneParameterDiscrete(checkParamGeometric, Kavlo_Pdf_Geom, &item);
}

void fnGeometricL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_LOWER, "fnGeometricL", false, 0, nullptr};
  oneParameterDiscrete(checkParamGeometric, Kavlo_Cdf_Geom, &item);
}

void fnGeometricR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_UPPER, "fnGeometricR", false, 0, nullptr};
  oneParameterDiscrete(checkParamGeometric, Kavlo_Cdfu_Geom, &item);
}

void fnGeometricI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  static const discreteItem_t item = {DISCRETE_QUANTILE, "fnGeometricI", false, 0, nullptr};
  oneParameterDiscrete(checkParamGeometric, Kavlo_Qf_Geom, &item);
}
