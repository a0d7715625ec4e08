/*
 * Evaluates density, lower and upper cumulative and quantile for the exponential, Cauchy,
 * logistic, Weibull, generalised extreme value, Pareto and uniform distributions. The first four
 * have kernels that take a caller's decimal context and work on plain reals, while the others
 * compute inside their calculator items at 39 digits or more. An item first lets its checkParam
 * function fetch and judge the arguments and stops if that answers false; it then computes and
 * hands one value to distributionResult, or reports an error instead. Small tails and small
 * probabilities are formed directly through expm1 and ln(1 + x), since subtracting from 1
 * afterwards would lose their digits.
 */
#include "distributions/continuousDistributions.h"

#include "constants.h"
#include "core/errorCodes.h"
#include "distributions/distributionItems.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/hyperbolicFunctions.h"
#include "mathematics/linpol.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/powersAndRoots.h"
#include "mathematics/trigonometryKernels.h"

// ---------------------------------------------------------------------------
// Shared steps
// ---------------------------------------------------------------------------

// res = 1 - e^(-t) from e^(-t) - 1, for t >= 0.
static void oneMinusExpMinus(const real_t *t, real_t *res, realContext_t *ctx) {
  // For t = 1e-30, e^(-t) rounded to 39 digits keeps about nine digits of t, and 1 - e^(-t) would
  // have no more. The expm1 form gives the small difference itself, here -1e-30 to leading order,
  // and the last sign change makes it positive.
  real_t minusT;
  realCopy(&minusT, t);
  realChangeSign(&minusT);
  Kavlo_ExpM1(&minusT, res, ctx);
  realChangeSign(res);
}

// res = e^(-t).
static void expMinus(const real_t *t, real_t *res, realContext_t *ctx) {
  // Working on a copy lets t and res be the same variable, as Kavlo_Pdf_Expon and the Weibull
  // quantile's callers of similar steps rely on, and leaves a const argument untouched.
  real_t minusT;
  realCopy(&minusT, t);
  realChangeSign(&minusT);
  realExp(&minusT, res, ctx);
}

// res = -ln(1 - p), p <= 1: by ln(1 + (-p)) up to 1/2, above from the
// exact difference 1 - p.
static void minusLn1MinusP(const real_t *p, real_t *res, realContext_t *ctx) {
  real_t q;
  // At p = 0.9 the difference 0.1 is exact and -ln 0.1 = 2.302... follows. At p = 1e-50 the
  // difference would round to 1 and the logarithm to 0, so the other branch is needed to return
  // 1e-50.
  if(realCompareGreaterThan(p, const_1on2)) {
    realSubtract(&q, const_1, p, ctx);
    Kavlo_Ln(&q, res, ctx);
  }
  else {
    realCopy(&q, p);
    realChangeSign(&q);
    Kavlo_Ln1P(&q, res, ctx);
  }
  realChangeSign(res);
}

// ---------------------------------------------------------------------------
// Exponential
// ---------------------------------------------------------------------------

void Kavlo_Pdf_Expon(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(lambda)) {
    realSetNaN(res);
    return;
  }
  // An infinite lambda has to leave here: with x > 0 the last product below would be e^(-infinity)
  // times infinity, which is 0 times infinity and so NaN.
  if(realIsZero(x) || realIsNegative(x) || realIsInfinite(x) || realIsInfinite(lambda)) {
    realZero(res);
    return;
  }
  real_t t;
  // The density is lambda·e^(-lambda·x). With x = 1 and lambda = 2 this is 2·e^(-2) = 0.2707.
  realMultiply(&t, x, lambda, ctx);
  expMinus(&t, &t, ctx);
  realMultiply(res, &t, lambda, ctx);
}

// The lower (upper when complementary) cumulative of the exponential.
static void exponCumulative(const real_t *x, const real_t *lambda, bool complementary, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(lambda)) {
    realSetNaN(res);
    return;
  }
  // This test precedes the one for infinities so that x = -infinity counts as below the support
  // (lower 0, upper 1) and not as the far upper end.
  if(realIsZero(x) || realIsNegative(x)) {
    realCopy(res, complementary ? const_1 : const_0);
    return;
  }
  if(realIsInfinite(x) || realIsInfinite(lambda)) {
    realCopy(res, complementary ? const_0 : const_1);
    return;
  }
  real_t t;
  realMultiply(&t, x, lambda, ctx);
  // The upper tail is e^(-t) itself, not 1 minus the lower one. At t = 100 it is about 3.7e-44,
  // which a 39-digit subtraction from 1 would turn into 0.
  if(complementary) {
    expMinus(&t, res, ctx);
  }
  else {
    oneMinusExpMinus(&t, res, ctx);
  }
}

void Kavlo_Cdf_Expon(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx) {
  exponCumulative(x, lambda, false, res, ctx);
}

void Kavlo_Cdfu_Expon(const real_t *x, const real_t *lambda, real_t *res, realContext_t *ctx) {
  exponCumulative(x, lambda, true, res, ctx);
}

// Inverts the lower cumulative: x = -ln(1 - p)/lambda, so p = 0.5 and lambda = 2 give 0.3466. The
// range of p is not tested here; fnExponentialI does that before the call.
void Kavlo_Qf_Expon(const real_t *p, const real_t *lambda, real_t *res, realContext_t *ctx) {
  real_t l;
  minusLn1MinusP(p, &l, ctx);
  realDivide(res, &l, lambda, ctx);
}

// ---------------------------------------------------------------------------
// Cauchy
// ---------------------------------------------------------------------------

void Kavlo_cdf_cauchy_xform(const real_t *x, const real_t *x0, const real_t *gamma, real_t *res, realContext_t *ctx) {
  // Standardises x to t = (x - x0)/gamma, the variable on which the density and both cumulatives
  // are built. Infinite arguments can make it NaN, for example infinity minus infinity, so those
  // callers test t and not each argument.
  real_t d;
  realSubtract(&d, x, x0, ctx);
  realDivide(res, &d, gamma, ctx);
}

// Both tails come from one arctangent and differ in the sign of t, because the upper cumulative at
// t equals the lower one at -t.
void Kavlo_cdf_cauchy_common(const real_t *x, const real_t *x0, const real_t *gamma, bool complementary, real_t *res, realContext_t *ctx) {
  real_t t, angle;
  Kavlo_cdf_cauchy_xform(x, x0, gamma, &t, ctx);
  if(realIsNaN(&t)) {
    realSetNaN(res);
    return;
  }
  // The angle of the point (-t, 1) is pi/2 + arctan t, formed without
  // adding a small arctangent to pi/2 in the far lower tail.
  if(!complementary) {
    realChangeSign(&t);
  }
  // The first coordinate is positive or negative but the second is 1, so the angle lies between 0
  // and pi and the quotient between 0 and 1. For t = 1 the lower case has the point (-1, 1), angle
  // 3·pi/4 and result 0.75; the upper case has (1, 1), pi/4 and 0.25.
  Pelmo_Kavlo_Atan2(const_1, &t, &angle, ctx);
  realDivide(res, &angle, const39_pi, ctx);
}

void Kavlo_Pdf_Cauchy(const real_t *x, const real_t *x0, const real_t *gamma, real_t *res, realContext_t *ctx) {
  real_t t;
  Kavlo_cdf_cauchy_xform(x, x0, gamma, &t, ctx);
  if(realIsNaN(&t)) {
    realSetNaN(res);
    return;
  }
  // The density vanishes at both infinities, so the square and products below work on finite t.
  if(realIsInfinite(&t)) {
    realZero(res);
    return;
  }
  // Builds the denominator pi·gamma·(1 + t²) step by step in t. The fused step rounds t² + 1 once.
  // At t = 0 and gamma = 2 the density is 1/(2·pi) = 0.1592.
  realFMA(&t, &t, &t, const_1, ctx);
  realMultiply(&t, &t, gamma, ctx);
  realMultiply(&t, &t, const39_pi, ctx);
  realDivide(res, const_1, &t, ctx);
}

void Kavlo_Cdf_Cauchy(const real_t *x, const real_t *x0, const real_t *gamma, real_t *res, realContext_t *ctx) {
  Kavlo_cdf_cauchy_common(x, x0, gamma, false, res, ctx);
}

void Kavlo_Cdfu_Cauchy(const real_t *x, const real_t *x0, const real_t *gamma, real_t *res, realContext_t *ctx) {
  Kavlo_cdf_cauchy_common(x, x0, gamma, true, res, ctx);
}

// The quantile is x0 - gamma·cot(pi·p). By symmetry it suffices to find the cotangent for the
// smaller of p and 1 - p and to set its sign at the end.
void Kavlo_Qf_Cauchy(const real_t *p, const real_t *x0, const real_t *gamma, real_t *res, realContext_t *ctx) {
  if(realIsNaN(p) || realIsNaN(x0) || realIsNaN(gamma)) {
    realSetNaN(res);
    return;
  }
  // q = min(p, 1 - p) (exact), then cot(pi·q) from an angle of at most pi/4:
  // cos/sin of pi·q up to q = 1/4, tan of pi·(1/2 - q) above.
  real_t q, angle, cot;
  // Remembers which half p came from, since q alone no longer tells. Both p = 0.25 and p = 0.75
  // give q = 0.25.
  const bool upper = realCompareGreaterThan(p, const_1on2);
  if(upper) {
    realSubtract(&q, const_1, p, ctx);
  }
  else {
    realCopy(&q, p);
  }
  if(realCompareLessEqual(&q, const_1on4)) {
    // The angle is formed with 75 digits of pi and in the 75-digit context, so that its rounding
    // stays far below the digits of the result. The flag true asks the kernel for cos/sin in place
    // of sin/cos.
    realMultiply(&angle, &q, const75_pi, &ctxtReal75);
    real_t s, c;
    Pelmo_Kavlo_SinCosTanTaylor(&angle, true, &s, &c, &cot, ctx);
  }
  else {
    // Uses cot(pi·q) = tan(pi·(1/2 - q)). At the median q = 1/2 the angle is exactly 0, so the
    // tangent is 0 and the result is x0 without a rounding residue.
    realSubtract(&angle, const_1on2, &q, &ctxtReal75);
    realMultiply(&angle, &angle, const75_pi, &ctxtReal75);
    real_t s, c;
    Pelmo_Kavlo_SinCosTanTaylor(&angle, false, &s, &c, &cot, ctx);
  }
  // In the lower half the quantile lies below x0. With cot = 1, p = 0.25 gives x0 - gamma and p =
  // 0.75 gives x0 + gamma.
  if(!upper) {
    realChangeSign(&cot);
  }
  realFMA(res, gamma, &cot, x0, ctx);
}

// ---------------------------------------------------------------------------
// Logistic
// ---------------------------------------------------------------------------

void logistic_param(const real_t *x, const real_t *mu, const real_t *s, real_t *res, realContext_t *ctx) {
  // Yields u = (x - mu)/(2·s), half the usual standardised variable. The density needs cosh of
  // this half argument; the cumulative doubles it again, so a change to the scale here must be
  // matched in both.
  real_t d, twoS;
  realSubtract(&d, x, mu, ctx);
  realAdd(&twoS, s, s, ctx);
  realDivide(res, &d, &twoS, ctx);
}

void cdf_logit_common(const real_t *u, real_t *res, realContext_t *ctx) {
  // An infinite u is settled by its sign: the lower cumulative is 0 at -infinity and 1 at
  // +infinity.
  if(realIsSpecial(u)) {
    realCopy(res, realIsNegative(u) ? const_0 : const_1);
    return;
  }
  // Computes 1/(1 + e^(-2u)), adding u to itself to undo the halving of logistic_param. At u = 0
  // this is 1/2.
  real_t e;
  realAdd(&e, u, u, ctx);
  realChangeSign(&e);
  realExp(&e, &e, ctx);
  realAdd(&e, &e, const_1, ctx);
  realDivide(res, const_1, &e, ctx);
}

void Kavlo_Pdf_Logit(const real_t *x, const real_t *mu, const real_t *s, real_t *res, realContext_t *ctx) {
  real_t u, c;
  logistic_param(x, mu, s, &u, ctx);
  if(realIsSpecial(&u)) {
    realZero(res);
    return;
  }
  // The density is 1/(4·s·cosh²(u)), even in u; no sinh is needed, hence the null pointer. At x =
  // mu and s = 1 it is 0.25.
  Kavlo_SinhCosh(&u, nullptr, &c, ctx);
  realMultiply(&c, &c, &c, ctx);
  realMultiply(&c, &c, s, ctx);
  realMultiply(&c, &c, const_4, ctx);
  realDivide(res, const_1, &c, ctx);
}

void Kavlo_Cdf_Logit(const real_t *x, const real_t *mu, const real_t *s, real_t *res, realContext_t *ctx) {
  real_t u;
  logistic_param(x, mu, s, &u, ctx);
  cdf_logit_common(&u, res, ctx);
}

// The upper cumulative at u is the lower one at -u. At u = 60 this returns about e^(-120), or
// 7.7e-53, where 1 minus the lower value would leave nothing at 39 digits.
void Kavlo_Cdfu_Logit(const real_t *x, const real_t *mu, const real_t *s, real_t *res, realContext_t *ctx) {
  real_t u;
  logistic_param(x, mu, s, &u, ctx);
  realChangeSign(&u);
  cdf_logit_common(&u, res, ctx);
}

// The quantile is mu + s·ln(p/(1 - p)), with the logarithm split so that either end of the range
// keeps its digits.
void Kavlo_Qf_Logit(const real_t *p, const real_t *mu, const real_t *s, real_t *res, realContext_t *ctx) {
  real_t lnP, ln1MinusP;
  Kavlo_Ln(p, &lnP, ctx);
  minusLn1MinusP(p, &ln1MinusP, ctx);
  // ln1MinusP holds the negated logarithm, -ln(1 - p), so adding is right. For p = 0.75: -0.2877 +
  // 1.3863 = 1.0986, which is ln 3.
  realAdd(&lnP, &lnP, &ln1MinusP, ctx);
  realFMA(res, s, &lnP, mu, ctx);
}

// ---------------------------------------------------------------------------
// Weibull
// ---------------------------------------------------------------------------

// rk = (x/lambda)^k; answers -1, 0 or +1 as r is <= 0, a number, NaN or infinite.
static int weibullPower(const real_t *x, const real_t *lambda, const real_t *k, real_t *r, real_t *rk, realContext_t *ctx) {
  // The answer must be looked at before rk is used: rk is set just for the answer 0, while r is
  // set in each case. A zero r is taken as lying at or below the start of the support.
  realDivide(r, x, lambda, ctx);
  if(realIsZero(r) || realIsNegative(r)) {
    return -1;
  }
  if(realIsSpecial(r)) {
    return 1;
  }
  PowerReal(r, k, rk, ctx);
  return 0;
}

void Kavlo_Pdf_Weib(const real_t *x, const real_t *lambda, const real_t *k, real_t *res, realContext_t *ctx) {
  real_t r, rk, e;
  if(weibullPower(x, lambda, k, &r, &rk, ctx) != 0) {
    realZero(res);
    return;
  }
  // The density (k/lambda)·r^(k-1)·e^(-r^k) gets r^(k-1) as rk/r, which saves a second power. The
  // division is possible because the answer 0 means r is not zero. For x = lambda = 1 and k = 2
  // the result is 2·e^(-1) = 0.7358.
  expMinus(&rk, &e, ctx);
  realMultiply(&e, &e, &rk, ctx);
  realDivide(&e, &e, &r, ctx);
  realMultiply(&e, &e, k, ctx);
  realDivide(res, &e, lambda, ctx);
}

void Kavlo_Cdf_Weib(const real_t *x, const real_t *lambda, const real_t *k, real_t *res, realContext_t *ctx) {
  real_t r, rk;
  const int where = weibullPower(x, lambda, k, &r, &rk, ctx);
  if(where != 0) {
    realCopy(res, where < 0 ? const_0 : const_1);
    return;
  }
  // For small rk the lower cumulative is close to rk itself, and the expm1 form keeps those
  // digits.
  oneMinusExpMinus(&rk, res, ctx);
}

// The same steps as the lower cumulative with the two end values exchanged: 1 below the support
// and 0 beyond the far end.
void Kavlo_Cdfu_Weib(const real_t *x, const real_t *lambda, const real_t *k, real_t *res, realContext_t *ctx) {
  real_t r, rk;
  const int where = weibullPower(x, lambda, k, &r, &rk, ctx);
  if(where != 0) {
    realCopy(res, where < 0 ? const_1 : const_0);
    return;
  }
  expMinus(&rk, res, ctx);
}

// Solves 1 - e^(-(x/lambda)^k) = p, giving x = lambda·(-ln(1 - p))^(1/k). With p = 0.5, k = 1 and
// lambda = 3 this is 3·0.6931 = 2.079. The caller has to test the range of p.
void Kavlo_Qf_Weib(const real_t *p, const real_t *lambda, const real_t *k, real_t *res, realContext_t *ctx) {
  real_t l, inverseK;
  minusLn1MinusP(p, &l, ctx);
  realDivide(&inverseK, const_1, k, ctx);
  PowerReal(&l, &inverseK, &l, ctx);
  realMultiply(res, &l, lambda, ctx);
}

// ---------------------------------------------------------------------------
// GEV
// ---------------------------------------------------------------------------

void tGEV(const real_t *x, const real_t *mu, const real_t *sigma, const real_t *xi, real_t *t) {
  // Forms t = (1 + xi·z)^(-1/xi) with z = (x - mu)/sigma, or e^(-z) for xi = 0; the lower
  // cumulative is then e^(-t). For z = 1 and xi = 0.5: ln 1.5/0.5 = 0.8109 and t = 0.4444, which
  // is 1.5^(-2).
  real_t s;
  realSubtract(&s, x, mu, &ctxtReal39);
  realDivide(&s, &s, sigma, &ctxtReal39);
  // The zero shape needs its own path because of the division by xi. For a tiny xi, ln(1 +
  // xi·z)/xi tends to z, and the ln(1 + x) kernel keeps the digits that forming 1 + xi·z first
  // would drop.
  if(!realIsZero(xi)) {
    realMultiply(&s, &s, xi, &ctxtReal39);
    Kavlo_Ln1P(&s, &s, &ctxtReal39);
    realDivide(&s, &s, xi, &ctxtReal39);
  }
  expMinus(&s, t, &ctxtReal39);
}

// The lower cumulative is e^(-t), so its logarithm is -t. Taking it this way avoids an exponential
// that could underflow in the far lower tail.
void lowerLnGEV(const real_t *x, const real_t *mu, const real_t *sigma, const real_t *xi, real_t *out) {
  tGEV(x, mu, sigma, xi, out);
  realChangeSign(out);
}

// Where x lies: -1 below the support (xi > 0), +1 above it (xi < 0), 0
// inside, where 1 + xi·(x - mu)/sigma > 0 (every x for xi = 0).
static int gevSide(const real_t *x, const real_t *mu, const real_t *sigma, const real_t *xi) {
  if(realIsZero(xi)) {
    return 0;
  }
  real_t z;
  realSubtract(&z, x, mu, &ctxtReal39);
  realDivide(&z, &z, sigma, &ctxtReal39);
  realFMA(&z, &z, xi, const_1, &ctxtReal39);
  // A NaN counts as inside so that it travels on through the formulas and is not mistaken for a
  // point with probability 0 or 1. A z of exactly 0, the end of the support, counts as outside.
  if(realIsNaN(&z) || (!realIsZero(&z) && !realIsNegative(&z))) {
    return 0;
  }
  // The sign of xi tells which end is bounded. With mu = 0 and sigma = 1, xi = -0.5 and x = 3 give
  // 1 - 1.5 = -0.5 and the answer +1; xi = 0.5 and x = -3 give the same number and the answer -1.
  return realIsNegative(xi) ? 1 : -1;
}

// Reads the GEV parameters; false when the item ends. *side tells the
// support (gevSide).
static bool gevArguments(real_t *x, real_t *mu, real_t *sigma, real_t *xi, int *side) {
  if(!checkParamGEV(x, mu, sigma, xi, false)) {
    return false;
  }
  *side = gevSide(x, mu, sigma, xi);
  return true;
}

void fnGEVP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t x, mu, sigma, xi, t, res;
  int side;
  if(!gevArguments(&x, &mu, &sigma, &xi, &side)) {
    return;
  }
  tGEV(&x, &mu, &sigma, &xi, &t);
  // Outside the support the density is 0 whatever tGEV made of the arguments. An infinite t also
  // means 0, and has to be caught here because the product below could become infinity times 0. A
  // NaN is passed on for points inside.
  if(side != 0 || realIsInfinite(&t) || realIsNaN(&t)) {
    realCopy(&res, realIsNaN(&t) && side == 0 ? const_NaN : const_0);
  }
  else {
    // t^(xi + 1)·e^(-t)/sigma
    real_t power;
    realAdd(&power, &xi, const_1, &ctxtReal39);
    PowerReal(&t, &power, &power, &ctxtReal39);
    expMinus(&t, &res, &ctxtReal39);
    realMultiply(&res, &res, &power, &ctxtReal39);
    realDivide(&res, &res, &sigma, &ctxtReal39);
  }
  distributionResult(&res);
}

// The lower (upper when complementary) GEV cumulative item.
static void gevCumulative(bool complementary) {
  real_t x, mu, sigma, xi, t, res;
  int side;
  if(!gevArguments(&x, &mu, &sigma, &xi, &side)) {
    return;
  }
  if(side != 0) {
    const bool lowerIsOne = side > 0;
    // Above the support the lower cumulative is 1 and the upper 0; below it they are exchanged.
    // The inequality of the two flags covers the four cases: side = +1 with complementary set
    // gives 0, side = -1 with it set gives 1.
    realCopy(&res, lowerIsOne != complementary ? const_1 : const_0);
  }
  else {
    tGEV(&x, &mu, &sigma, &xi, &t);
    // In the far upper tail t is small, and 1 - e^(-t) is close to t; the shared step returns it
    // with its digits intact.
    if(complementary) {
      oneMinusExpMinus(&t, &res, &ctxtReal39);
    }
    else {
      expMinus(&t, &res, &ctxtReal39);
    }
  }
  distributionResult(&res);
}

void fnGEVL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  gevCumulative(false);
}

void fnGEVR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  gevCumulative(true);
}

// Inverts e^(-t) = p in two stages: L = -ln p is the wanted t, and x follows by solving tGEV's
// formula for it.
void fnGEVI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t p, mu, sigma, xi, l, res;
  if(!checkParamGEV(&p, &mu, &sigma, &xi, true)) {
    return;
  }
  const bool inside = !realIsNaN(&p) && !realIsZero(&p) && !realIsNegative(&p) && realCompareLessThan(&p, const_1);
  // p = 0 or 1 is accepted where the support ends at a finite point, mu - sigma/xi: the upper end
  // at p = 1 for a negative xi, the lower end at p = 0 for a positive one. At the other ends, and
  // at both for xi = 0, the quantile would be infinite and an error is reported.
  const bool finiteEnd = (realCompareEqual(&p, const_1) && realIsNegative(&xi) && !realIsZero(&xi))
                      || (realIsZero(&p) && !realIsNegative(&p) && !realIsZero(&xi) && !realIsNegative(&xi));
  if(!inside && !finiteEnd) {
    distributionError(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "fnGEVI", "the argument out of range");
    return;
  }
  // L = -ln p, from ln(1 + (p - 1)) above 1/2 so that p near 1 keeps its digits.
  if(realCompareGreaterThan(&p, const_1on2)) {
    realSubtract(&l, &p, const_1, &ctxtReal39);
    Kavlo_Ln1P(&l, &l, &ctxtReal39);
  }
  else {
    Kavlo_Ln(&p, &l, &ctxtReal39);
  }
  realChangeSign(&l);
  // L is not negative for any p admitted above. At p = 1 it is a zero that can carry a sign bit,
  // and clearing the bit makes the next logarithm see a plain 0.
  realSetPositiveSign(&l);
  // From here on l holds ln L, not L.
  Kavlo_Ln(&l, &l, &ctxtReal39);
  if(realIsZero(&xi)) {
    // mu - sigma·ln L
    realChangeSign(&l);
    // For p = 0.5, L = 0.6931 and ln L = -0.3665, so the result is mu + 0.3665·sigma.
    realFMA(&res, &sigma, &l, &mu, &ctxtReal39);
  }
  else {
    // mu + sigma·(L^(-xi) - 1)/xi with L^(-xi) - 1 = expm1(-xi·ln L)
    realMultiply(&l, &l, &xi, &ctxtReal39);
    realChangeSign(&l);
    // Going through expm1 keeps the digits when xi·ln L is small, where L^(-xi) is close to 1. For
    // xi = 1 and p = 0.5 it gives 1/0.6931 - 1 = 0.4427, so x = mu + 0.4427·sigma.
    Kavlo_ExpM1(&l, &l, &ctxtReal39);
    realDivide(&l, &l, &xi, &ctxtReal39);
    realFMA(&res, &sigma, &l, &mu, &ctxtReal39);
  }
  distributionResult(&res);
}

// ---------------------------------------------------------------------------
// Pareto, types I and II
// ---------------------------------------------------------------------------

// The logarithm of the upper cumulative: alpha·ln(sigma/x) (type I,
// mu null) or -alpha·ln(1 + (x - mu)/sigma) (type II).
static void paretoLnUpper(const real_t *x, const real_t *mu, const real_t *sigma, const real_t *alpha, real_t *res) {
  // ln(sigma/x) = -ln(1 + (x - sigma)/sigma): the difference is exact, so
  // that x near sigma keeps its digits.
  real_t r;
  realSubtract(&r, x, mu != nullptr ? mu : sigma, &ctxtReal39);
  realDivide(&r, &r, sigma, &ctxtReal39);
  Kavlo_Ln1P(&r, &r, &ctxtReal39);
  realMultiply(res, &r, alpha, &ctxtReal39);
  realChangeSign(res);
}

// kind: 0 density, 1 lower, 2 upper; typeTwo reads the location.
static void paretoItem(int kind, bool typeTwo) {
  real_t x, mu, sigma, alpha, lnUpper, res;
  // The null pointer selects type I, here as in paretoLnUpper. mu then stays unset and must not be
  // read, which the typeTwo test further down respects.
  if(!checkParamGPD(&x, typeTwo ? &mu : nullptr, &sigma, &alpha, false)) {
    return;
  }
  paretoLnUpper(&x, typeTwo ? &mu : nullptr, &sigma, &alpha, &lnUpper);
  if(kind == 1) {
    // The lower cumulative is -(upper - 1), taken from the logarithm by expm1 so that x just above
    // the start of the support keeps a precise small probability.
    Kavlo_ExpM1(&lnUpper, &res, &ctxtReal39);
    realChangeSign(&res);
  }
  else {
    realExp(&lnUpper, &res, &ctxtReal39);
    if(kind == 0) {
      // alpha·upper / (x - mu + sigma) (type II), alpha·upper / x (type I)
      real_t d;
      if(typeTwo) {
        realSubtract(&d, &x, &mu, &ctxtReal39);
        realAdd(&d, &d, &sigma, &ctxtReal39);
      }
      else {
        realCopy(&d, &x);
      }
      realMultiply(&res, &res, &alpha, &ctxtReal39);
      realDivide(&res, &res, &d, &ctxtReal39);
    }
  }
  distributionResult(&res);
}

// The quantile sigma·(1 - p)^(-1/alpha) (type I), mu + sigma·((1 - p)^(-1/alpha) - 1)
// (type II); a p with its sign bit set (not a zero) or above 1 gives NaN.
static void paretoQuantile(bool typeTwo) {
  real_t p, mu, sigma, alpha, e, res;
  if(!checkParamGPD(&p, typeTwo ? &mu : nullptr, &sigma, &alpha, true)) {
    return;
  }
  // A p out of range goes to distributionResult as NaN, whereas the GEV and uniform quantiles
  // report a domain error. A zero with its sign bit set is accepted as 0.
  if(realIsNaN(&p) || (realIsNegative(&p) && !realIsZero(&p)) || realCompareGreaterThan(&p, const_1)) {
    realCopy(&res, const_NaN);
  }
  else {
    minusLn1MinusP(&p, &e, &ctxtReal39);
    realDivide(&e, &e, &alpha, &ctxtReal39);
    if(typeTwo) {
      // Type II needs the power less 1, and expm1 delivers that difference directly for small p.
      Kavlo_ExpM1(&e, &e, &ctxtReal39);
      realFMA(&res, &sigma, &e, &mu, &ctxtReal39);
    }
    else {
      realExp(&e, &e, &ctxtReal39);
      realMultiply(&res, &sigma, &e, &ctxtReal39);
    }
  }
  distributionResult(&res);
}

void fnParetoP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  paretoItem(0, false);
}

void fnParetoL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  paretoItem(1, false);
}

void fnParetoU(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  paretoItem(2, false);
}

void fnParetoI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  paretoQuantile(false);
}

void fnPareto2P(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  paretoItem(0, true);
}

void fnPareto2L(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  paretoItem(1, true);
}

void fnPareto2U(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  paretoItem(2, true);
}

void fnPareto2I(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  paretoQuantile(true);
}

// ---------------------------------------------------------------------------
// Uniform, continuous and discrete
// ---------------------------------------------------------------------------

void fnUniformP(uint16_t discrete) {
  // The item's parameter chooses the distribution: 0 the continuous one, any other value the
  // discrete one. cmp places x against the interval: negative below, 0 inside, positive above.
  real_t x, low, high, range, res;
  int8_t cmp;
  if(!checkParamUniform(&x, &low, &high, &range, &cmp, discrete != 0)) {
    return;
  }
  // In the discrete case a value that fails checkRegisterNoFP lies between the points of the
  // distribution and has probability 0.
  if(cmp != 0 || (discrete != 0 && !checkRegisterNoFP(&x))) {
    realZero(&res);
  }
  else if(realIsZero(&range)) {
    // An interval of zero width puts the whole weight on one point; the test also keeps the
    // division below from dividing by 0.
    realCopy(&res, const_1);
  }
  else {
    realDivide(&res, const_1, &range, &ctxtReal39);
  }
  distributionResult(&res);
}

void fnUniformL(uint16_t discrete) {
  real_t x, low, high, range, res;
  int8_t cmp;
  if(!checkParamUniform(&x, &low, &high, &range, &cmp, discrete != 0)) {
    return;
  }
  if(cmp < 0) {
    realZero(&res);
  }
  else if(cmp > 0 || realIsZero(&range)) {
    realCopy(&res, const_1);
  }
  else {
    if(discrete != 0) {
      // Counts the whole values from low up to x. For low = 1, high = 6 and x = 3 this is 3 + 1 -
      // 1 = 3, or 0.5 of a range of 6. The discrete range must be the number of values, high - low
      // + 1, for the result to reach 1 at x = high.
      realToIntegralValue(&x, &x, DEC_ROUND_FLOOR, &ctxtReal39);
      realAdd(&x, &x, const_1, &ctxtReal39);
    }
    realSubtract(&res, &x, &low, &ctxtReal39);
    realDivide(&res, &res, &range, &ctxtReal39);
  }
  distributionResult(&res);
}

void fnUniformU(uint16_t discrete) {
  real_t x, low, high, range, res;
  int8_t cmp;
  if(!checkParamUniform(&x, &low, &high, &range, &cmp, discrete != 0)) {
    return;
  }
  if(cmp < 0 || realIsZero(&range)) {
    realCopy(&res, const_1);
  }
  else if(cmp > 0) {
    realZero(&res);
  }
  else {
    if(discrete != 0) {
      // Counts the whole values from x upward, x itself included. For 1 to 6 and x = 3: 6 - (3 -
      // 1) = 4, or 4/6. Lower and upper thus share the weight of a whole x and add up to more than
      // 1, here 3/6 + 4/6, while for x = 2.5 they add up to 1.
      realToIntegralValue(&x, &x, DEC_ROUND_CEILING, &ctxtReal39);
      realSubtract(&x, &x, const_1, &ctxtReal39);
    }
    realSubtract(&res, &high, &x, &ctxtReal39);
    realDivide(&res, &res, &range, &ctxtReal39);
  }
  distributionResult(&res);
}

void fnUniformI(uint16_t discrete) {
  real_t p, low, high, res;
  if(!checkParamUniform(&p, &low, &high, nullptr, nullptr, discrete != 0)) {
    return;
  }
  // The sign test excludes zero so that a p of -0 is accepted as 0.
  if(realIsNegative(&p) && !realIsZero(&p)) {
    distributionError(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "fnUniformI", nullptr);
    return;
  }
  if(realCompareGreaterThan(&p, const_1)) {
    distributionError(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, "fnUniformI", nullptr);
    return;
  }
  // p = 1 has to be taken out first: the discrete interpolation would otherwise land on high + 1,
  // one past the last value.
  if(realCompareEqual(&p, const_1)) {
    realCopy(&res, &high);
  }
  else if(discrete != 0) {
    real_t top;
    // Stretching the interval by one gives each whole value an equal share of p before the floor.
    // For 1 to 6 and p = 0.3: 1 + 0.3·6 = 2.8, which becomes 2.
    realAdd(&top, &high, const_1, &ctxtReal39);
    linpol(&low, &top, &p, &res);
    realToIntegralValue(&res, &res, DEC_ROUND_FLOOR, &ctxtReal75);
  }
  else {
    linpol(&low, &high, &p, &res);
  }
  distributionResult(&res);
}

// ---------------------------------------------------------------------------
// The items of the exponential, Cauchy, logistic and Weibull distributions
// ---------------------------------------------------------------------------

// A kernel of one parameter (exponential) or two (the others).
typedef void (*kernelOne_t)(const real_t *x, const real_t *a, real_t *res, realContext_t *ctx);
typedef void (*kernelTwo_t)(const real_t *x, const real_t *a, const real_t *b, real_t *res, realContext_t *ctx);

// Runs one exponential kernel between the parameter check and the result. For a quantile, x holds
// the probability, which is tested before the kernel sees it because the kernel has no range test
// of its own.
static void exponItem(kernelOne_t kernel, bool quantile) {
  real_t x, lambda, res;
  if(!checkParamExponential(&x, &lambda)) {
    return;
  }
  if(quantile && !quantileProbabilityInside(&x, "fnExponentialI")) {
    return;
  }
  kernel(&x, &lambda, &res, &ctxtReal39);
  // quantileNotConverged takes over the reporting when it answers true, so the item must leave
  // without calling distributionResult as well.
  if(quantile && quantileNotConverged(&res, ERROR_NO_ROOT_FOUND, "fnExponentialI", "Kavlo_Qf_Expon did not converge")) {
    return;
  }
  distributionResult(&res);
}

void fnExponentialP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  exponItem(Kavlo_Pdf_Expon, false);
}

void fnExponentialL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  exponItem(Kavlo_Cdf_Expon, false);
}

void fnExponentialR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  exponItem(Kavlo_Cdfu_Expon, false);
}

void fnExponentialI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  exponItem(Kavlo_Qf_Expon, true);
}

// The check of a two-parameter family, the parameters in the kernel's order.
typedef bool (*checkTwo_t)(real_t *x, real_t *a, real_t *b);

// checkParamWeibull fills the shape k before the scale lambda, but the Weibull kernels take lambda
// first. All these pointers have the same type, so a wrong order would compile without complaint
// and exchange the two parameters.
static bool checkWeibullScaleFirst(real_t *x, real_t *lambda, real_t *k) {
  return checkParamWeibull(x, k, lambda);
}

// quantileName: the item's name for the quantile (null for P, L, R);
// notConverged: its error on a NaN result (0: not tested).
static void twoParameterItem(checkTwo_t check, kernelTwo_t kernel, const char *quantileName, uint8_t notConverged, const char *notConvergedText) {
  // a and b are passed on in the order in which check fills them, so check and kernel must agree
  // on it.
  real_t x, a, b, res;
  if(!check(&x, &a, &b)) {
    return;
  }
  // A name that is not null also marks the item as a quantile and switches on the test of the
  // probability held in x.
  if(quantileName != nullptr && !quantileProbabilityInside(&x, quantileName)) {
    return;
  }
  kernel(&x, &a, &b, &res, &ctxtReal39);
  // The code 0 skips this test, and a NaN then reaches distributionResult. A code other than 0
  // belongs with a quantile name, since the name is passed on to the report.
  if(notConverged != 0 && quantileNotConverged(&res, notConverged, quantileName, notConvergedText)) {
    return;
  }
  distributionResult(&res);
}

void fnCauchyP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  twoParameterItem(checkParamCauchy, Kavlo_Pdf_Cauchy, nullptr, 0, nullptr);
}

void fnCauchyL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  twoParameterItem(checkParamCauchy, Kavlo_Cdf_Cauchy, nullptr, 0, nullptr);
}

void fnCauchyR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  twoParameterItem(checkParamCauchy, Kavlo_Cdfu_Cauchy, nullptr, 0, nullptr);
}

// Of the three quantiles that use twoParameterItem, this one asks for the not-converged test; the
// logistic and Weibull items pass 0 for it.
void fnCauchyI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  twoParameterItem(checkParamCauchy, Kavlo_Qf_Cauchy, "fnCauchyI", ERROR_NO_ROOT_FOUND, nullptr);
}

void fnLogisticP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  twoParameterItem(checkParamLogistic, Kavlo_Pdf_Logit, nullptr, 0, nullptr);
}

void fnLogisticL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  twoParameterItem(checkParamLogistic, Kavlo_Cdf_Logit, nullptr, 0, nullptr);
}

void fnLogisticR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  twoParameterItem(checkParamLogistic, Kavlo_Cdfu_Logit, nullptr, 0, nullptr);
}

void fnLogisticI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  twoParameterItem(checkParamLogistic, Kavlo_Qf_Logit, "fnLogisticI", 0, nullptr);
}

void fnWeibullP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  twoParameterItem(checkWeibullScaleFirst, Kavlo_Pdf_Weib, nullptr, 0, nullptr);
}

void fnWeibullL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  twoParameterItem(checkWeibullScaleFirst, Kavlo_Cdf_Weib, nullptr, 0, nullptr);
}

void fnWeibullR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  twoParameterItem(checkWeibullScaleFirst, Kavlo_Cdfu_Weib, nullptr, 0, nullptr);
}

void fnWeibullI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  twoParameterItem(checkWeibullScaleFirst, Kavlo_Qf_Weib, "fnWeibullI", 0, nullptr);
}
