/*
 * Computes the density, both cumulatives and the quantile of Student t, chi-square and F, and
 * wraps them as items on X. The densities are exponentials of sums of logarithms, formed with
 * extra digits, while the cumulatives reduce to the incomplete beta function (t, F) or the
 * incomplete gamma function (chi-square). The t and chi-square quantiles choose a start by region
 * and improve it in their own short loops, calling the cumulative and density at each point; F
 * hands its start to the shared bracketed solver. A quantile that fails comes back as NaN, and the
 * item bodies turn that into an error. The bodies run the parameter check first, then the test of
 * p for a quantile, then the kernel.
 */
#include "distributions/samplingDistributions.h"

#include "constants.h"
#include "core/errorCodes.h"
#include "distributions/distributionItems.h"
#include "distributions/normalDistributions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/gammaFunctions.h"
#include "mathematics/gammaKernels.h"
#include "mathematics/incompleteBeta.h"
#include "mathematics/incompleteGamma.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/powersAndRoots.h"

// The densities form differences of large logarithms: they work with at
// least 51 digits and round once to the caller's context.
static realContext_t atLeast51(const realContext_t *ctx) {
  // The context comes back by value, so each density holds its own copy; the caller's ctx serves
  // for the final realPlus, which rounds once.
  return contextOfAtLeast(ctx, 51);
}

// ---------------------------------------------------------------------------
// Student t
// ---------------------------------------------------------------------------

void Kavlo_Pdf_T(const real_t *x, const real_t *nu, real_t *res, realContext_t *ctx) {
  realContext_t c = atLeast51(ctx);
  real_t a, b, g1, g2, l, root;
  // exp(lnΓ((nu+1)/2) - lnΓ(nu/2) - (nu+1)/2 · ln(1 + x²/nu)) / sqrt(pi nu)
  realAdd(&a, nu, const_1, &c);
  realMultiply(&a, &a, const_1on2, &c);
  realMultiply(&b, nu, const_1on2, &c);
  Kavlo_LnGamma(&a, &g1, &c);
  Kavlo_LnGamma(&b, &g2, &c);
  realMultiply(&l, x, x, &c);
  realDivide(&l, &l, nu, &c);
  // Ln1P takes x²/nu without adding 1. For x = 1 and nu = 1E10 the sum 1 + 1E-10 would drop ten
  // digits of the small term, and the factor (nu + 1)/2 would magnify that loss.
  Kavlo_Ln1P(&l, &l, &c);
  realMultiply(&l, &l, &a, &c);
  realSubtract(&g1, &g1, &g2, &c);
  realSubtract(&g1, &g1, &l, &c);
  realExp(&g1, &g1, &c);
  realMultiply(&root, const75_pi, nu, &c);
  realSquareRoot(&root, &root, &c);
  realDivide(&g1, &g1, &root, &c);
  realPlus(res, &g1, ctx);
}

// Finds r, the tail beyond |x|, and uses symmetry: r itself for negative x, 1 - r for positive x.
// NaN, infinities and zero are answered first, so the beta function gets finite arguments and w >
// 0. For nu = 1 and x = 1: s = 1/2, I = 1/2, r = 1/4 and the result is 3/4.
void cdf_t(const real_t *x, const real_t *nu, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(nu)) {
    realSetNaN(res);
    return;
  }
  if(realIsInfinite(x)) {
    realCopy(res, realIsNegative(x) ? const_0 : const_1);
    return;
  }
  if(realIsZero(x)) {
    realCopy(res, const_1on2);
    return;
  }
  real_t w, s, r, halfNu;
  realMultiply(&w, x, x, ctx);
  realAdd(&s, &w, nu, ctx);
  realMultiply(&halfNu, nu, const_1on2, ctx);
  // The split at |x| = 1 passes the beta function nu/(w + nu) for large |x| and w/(w + nu) for
  // small |x|, so its argument shrinks towards 0, not towards 1, at both extremes.
  if(realCompareGreaterEqual(&w, const_1)) {
    // the tail beyond |x|: I_(nu/(w+nu))(nu/2, 1/2) / 2
    realDivide(&s, nu, &s, ctx);
    // Kavlo_betai takes the second shape first: this call is I_s(nu/2, 1/2). The same order holds
    // at its other calls, and swapping the two gives a different function.
    Kavlo_betai(const_1on2, &halfNu, &s, &r, ctx);
    realMultiply(&r, &r, const_1on2, ctx);
  }
  else {
    // 1/2 - I_(w/(w+nu))(1/2, nu/2) / 2
    realDivide(&s, &w, &s, ctx);
    Kavlo_betai(&halfNu, const_1on2, &s, &r, ctx);
    realMultiply(&r, &r, const_1on2, ctx);
    realSubtract(&r, const_1on2, &r, ctx);
  }
  if(!realIsNegative(x)) {
    realSubtract(res, const_1, &r, ctx);
  }
  else {
    realCopy(res, &r);
  }
}

void Kavlo_Cdf_T(const real_t *x, const real_t *nu, real_t *res, realContext_t *ctx) {
  cdf_t(x, nu, res, ctx);
}

// The upper tail at x is the lower cumulative at -x, so a small tail comes out directly and not as
// 1 minus a value near 1. For nu = 1 and x = 1 this is F(-1) = 1/4.
void Kavlo_Cdfu_T(const real_t *x, const real_t *nu, real_t *res, realContext_t *ctx) {
  real_t minusX;
  realCopy(&minusX, x);
  realChangeSign(&minusX);
  cdf_t(&minusX, nu, res, ctx);
}

// The upper tail Q(x) of t for x >= 0.
static void tUpperTail(const real_t *x, const real_t *nu, real_t *res, realContext_t *ctx) {
  real_t w;
  realMultiply(&w, x, x, ctx);
  if(realCompareGreaterEqual(&w, const_1)) {
    Kavlo_Cdfu_T(x, nu, res, ctx);
    return;
  }
  real_t s, halfNu;
  realAdd(&s, &w, nu, ctx);
  realDivide(&s, &w, &s, ctx);
  realMultiply(&halfNu, nu, const_1on2, ctx);
  // For x below 1 the tail stays above 0.15 whatever nu is, so the subtraction from 1/2 that
  // follows costs little precision.
  Kavlo_betai(&halfNu, const_1on2, &s, res, ctx);
  realMultiply(res, res, const_1on2, ctx);
  realSubtract(res, const_1on2, res, ctx);
}

// Solves Q(x) = q on x >= 0, with q the smaller of p and 1 - p, and negates the root when p was
// the smaller one. The starting point comes from one of two formulas; the loop then has at most
// seven steps.
void Kavlo_Qf_T(const real_t *p, const real_t *nu, real_t *res, realContext_t *ctx) {
  real_t q, x, threshold, rootNu, t, tolerance;
  realSubtract(&q, const_1, p, ctx);
  const bool below = realCompareLessThan(p, &q);
  if(below) {
    realCopy(&q, p);
  }
  // The far-tail threshold (sqrt(nu) + 7)^(-nu) / 4.
  realSquareRoot(&rootNu, nu, ctx);
  realAdd(&threshold, &rootNu, const_7, ctx);
  realCopy(&t, nu);
  realChangeSign(&t);
  // PowerReal takes base, exponent, result. For nu = 1 the threshold is 8^(-1)/4 = 1/32, for nu =
  // 4 it is 9^(-4)/4, about 3.8E-5: the heavier the tail, the sooner the power law below applies.
  PowerReal(&threshold, &t, &threshold, ctx);
  realMultiply(&threshold, &threshold, const_1on4, ctx);
  if(realCompareLessEqual(&q, &threshold)) {
    // sqrt(nu) / (2 nu q sqrt(pi / (2 nu - 0.75)))^(1/nu)
    real_t d, c;
    // Far out the tail falls like x^(-nu), which can be inverted directly. For nu = 1 and q =
    // 0.01, d is 0.0317 and the start 31.5, where the quantile is 31.8.
    stringToReal(&c, "0.75", ctx);
    realAdd(&d, nu, nu, ctx);
    realSubtract(&d, &d, &c, ctx);
    realDivide(&d, const39_pi, &d, ctx);
    realSquareRoot(&d, &d, ctx);
    realMultiply(&d, &d, &q, ctx);
    realMultiply(&d, &d, nu, ctx);
    realMultiply(&d, &d, const_2, ctx);
    realDivide(&c, const_1, nu, ctx);
    PowerReal(&d, &c, &d, ctx);
    realDivide(&x, &rootNu, &d, ctx);
  }
  else {
    // sqrt(nu (exp(z² (1 + 1/(e nu)) / nu) - 1))
    real_t z, c;
    Kavlo_qf_q_est(&q, &z, nullptr, ctx);
    realMultiply(&c, const39_eE, nu, ctx);
    realDivide(&c, const_1, &c, ctx);
    realAdd(&c, &c, const_1, ctx);
    // q is at most 1/2, so z is zero or negative; squaring drops the sign and leaves a start x >=
    // 0.
    realMultiply(&z, &z, &z, ctx);
    realMultiply(&z, &z, &c, ctx);
    realDivide(&z, &z, nu, ctx);
    // For large nu the exponent is close to 0, and ExpM1 keeps the digits that exp followed by
    // subtracting 1 would lose.
    Kavlo_ExpM1(&z, &z, ctx);
    realMultiply(&z, &z, nu, ctx);
    realSquareRoot(&x, &z, ctx);
  }
  realCopy(&tolerance, const_1e_32);
  bool converged = false;
  for(int step = 0; step < 7 && !converged; step++) {
    // e = Q(x) - q; t = e/f(x); x + t / (1 - e (nu + 1) / (2 (x² + nu)))
    real_t e, f, newX, d;
    // A positive e means the tail beyond x is still larger than q, so x has to grow.
    tUpperTail(&x, nu, &e, ctx);
    realSubtract(&e, &e, &q, ctx);
    Kavlo_Pdf_T(&x, nu, &f, ctx);
    realDivide(&t, &e, &f, ctx);
    realFMA(&d, &x, &x, nu, ctx);
    realMultiply(&d, &d, const_2, ctx);
    real_t c;
    realAdd(&c, nu, const_1, ctx);
    realMultiply(&c, &c, &e, ctx);
    realDivide(&c, &c, &d, ctx);
    realSubtract(&c, const_1, &c, ctx);
    realDivide(&d, &t, &c, ctx);
    realAdd(&newX, &x, &d, ctx);
    // Leaving the loop here keeps converged false, so the failure is reported as NaN below.
    if(realIsNaN(&newX)) {
      break;
    }
    // The test compares the new point with the old one, so it must come before x is overwritten.
    // The newer point is the one returned.
    converged = Kavlo_RelativeError(&newX, &x, &tolerance, ctx);
    realCopy(&x, &newX);
  }
  if(!converged) {
    realSetNaN(res);
    return;
  }
  if(below) {
    realChangeSign(&x);
  }
  realCopy(res, &x);
}

// ---------------------------------------------------------------------------
// Chi-square
// ---------------------------------------------------------------------------

void Kavlo_Pdf_Chi2(const real_t *x, const real_t *k, real_t *res, realContext_t *ctx) {
  // Answers 0 outside the support and keeps the logarithm below from an argument that is not
  // positive.
  if(realIsZero(x) || realIsNegative(x)) {
    realZero(res);
    return;
  }
  realContext_t c = atLeast51(ctx);
  real_t h, l, g, s;
  // exp((h - 1) ln x - x/2 - lnΓ(h) - h ln 2)
  realMultiply(&h, k, const_1on2, &c);
  // For k = 2, h is 1 and the first term vanishes, which leaves e^(-x/2)/2: at x = 2 the density
  // is 0.184.
  Kavlo_Ln(x, &l, &c);
  realSubtract(&s, &h, const_1, &c);
  realMultiply(&l, &l, &s, &c);
  realMultiply(&s, x, const_1on2, &c);
  realSubtract(&l, &l, &s, &c);
  Kavlo_LnGamma(&h, &g, &c);
  realSubtract(&l, &l, &g, &c);
  realMultiply(&s, &h, const39_ln2, &c);
  realSubtract(&l, &l, &s, &c);
  realExp(&l, &l, &c);
  realPlus(res, &l, ctx);
}

// The lower (upper when complementary) cumulative of chi-square.
static void chi2Cumulative(const real_t *x, const real_t *k, bool complementary, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(k)) {
    realSetNaN(res);
    return;
  }
  if(realIsZero(x) || realIsNegative(x)) {
    realCopy(res, complementary ? const_1 : const_0);
    return;
  }
  // Only +infinity gets this far, because -infinity was answered with the negative values.
  if(realIsInfinite(x)) {
    realCopy(res, complementary ? const_0 : const_1);
    return;
  }
  real_t h, halfX;
  realMultiply(&h, k, const_1on2, ctx);
  realMultiply(&halfX, x, const_1on2, ctx);
  // The cumulative is the incomplete gamma function of shape k/2 at x/2, with the argument passed
  // before the shape. For k = 2 and x = 2 the lower value is 1 - 1/e = 0.632 and the complementary
  // one 0.368.
  Kavlo_GammaP(&halfX, &h, res, ctx, complementary, true);
}

void Kavlo_Cdf_Chi2(const real_t *x, const real_t *k, real_t *res, realContext_t *ctx) {
  chi2Cumulative(x, k, false, res, ctx);
}

void Kavlo_Cdfu_Chi2(const real_t *x, const real_t *k, real_t *res, realContext_t *ctx) {
  chi2Cumulative(x, k, true, res, ctx);
}

// Picks a start from p and k, then runs at most six steps on ln F(x) - ln p. lnΓ(k/2) is computed
// once in front, since two of the starting formulas need it.
void Kavlo_Qf_Chi2(const real_t *p, const real_t *k, real_t *res, realContext_t *ctx) {
  real_t h, threshold, x, g, t;
  realMultiply(&h, k, const_1on2, ctx);
  Kavlo_LnGamma(&h, &g, ctx);
  // 1.9^(-k) / pi
  stringToReal(&threshold, "1.9", ctx);
  realCopy(&t, k);
  realChangeSign(&t);
  PowerReal(&threshold, &t, &threshold, ctx);
  realDivide(&threshold, &threshold, const39_pi, ctx);
  // The threshold shrinks as k grows: 0.168 for k = 1, 0.088 for k = 2. From there up the
  // cube-root normal approximation serves as the start; for k = 10 and p = 1/2, z is 0, c = 0.0222
  // and x = 10·0.9778³ = 9.35, where the median is 9.34.
  if(realCompareGreaterEqual(p, &threshold)) {
    // Wilson-Hilferty: k (1 - c + z sqrt c)³, c = 0.222/k
    real_t z, c, rootC, limit;
    Kavlo_qf_q_est(p, &z, nullptr, ctx);
    stringToReal(&c, "0.222", ctx);
    realDivide(&c, &c, k, ctx);
    realSquareRoot(&rootC, &c, ctx);
    realSubtract(&x, const_1, &c, ctx);
    realFMA(&x, &z, &rootC, &x, ctx);
    realMultiply(&t, &x, &x, ctx);
    realMultiply(&x, &t, &x, ctx);
    realMultiply(&x, &x, k, ctx);
    realFMA(&limit, const39_eE, k, const_8, ctx);
    // Beyond e·k + 8 the start is replaced by one solved from the leading term of the upper tail,
    // (x/2)^(h-1)·e^(-x/2)/Γ(h), with the first estimate inside the slowly varying logarithm. For
    // k = 2 that logarithm drops out and x = -2 ln(1 - p) is exact.
    if(realCompareGreaterEqual(&x, &limit)) {
      // the upper tail: -2 (ln(1 - p) - (h - 1) ln(x0/2) + lnΓ(h))
      real_t l, minusP;
      realMultiply(&l, &x, const_1on2, ctx);
      Kavlo_Ln(&l, &l, ctx);
      realSubtract(&t, &h, const_1, ctx);
      realMultiply(&l, &l, &t, ctx);
      realCopy(&minusP, p);
      realChangeSign(&minusP);
      Kavlo_Ln1P(&minusP, &t, ctx);
      realSubtract(&t, &t, &l, ctx);
      realAdd(&t, &t, &g, ctx);
      realMultiply(&x, &t, const__1, ctx);
      realMultiply(&x, &x, const_2, ctx);
    }
  }
  else {
    // the lower tail: 2 exp(2 (ln(p/(2k)) + lnΓ(h)) / k)
    realDivide(&t, p, k, ctx);
    realMultiply(&t, &t, const_1on2, ctx);
    Kavlo_Ln(&t, &t, ctx);
    realAdd(&t, &t, &g, ctx);
    realMultiply(&t, &t, const_2, ctx);
    realDivide(&t, &t, k, ctx);
    realExp(&t, &t, ctx);
    realMultiply(&x, &t, const_2, ctx);
  }
  real_t tolerance, oneMinusP, lnP;
  realCopy(&tolerance, const_1e_32);
  realSubtract(&oneMinusP, const_1, p, ctx);
  Kavlo_Ln(p, &lnP, ctx);
  bool converged = false;
  for(int step = 0; step < 6 && !converged; step++) {
    // Halley on ln F(x) - ln p
    real_t F, D, r, f, a, newX;
    // Below the mean k the lower cumulative is evaluated, from k up the upper one, so that the
    // difference from p is not taken between two values near 1.
    if(realCompareLessThan(&x, k)) {
      Kavlo_Cdf_Chi2(&x, k, &F, ctx);
      Kavlo_Ln(&F, &D, ctx);
      realSubtract(&D, &D, &lnP, ctx);
    }
    else {
      real_t Q;
      Kavlo_Cdfu_Chi2(&x, k, &Q, ctx);
      realSubtract(&F, const_1, &Q, ctx);
      // F - p equals (1 - p) - Q, so Ln1P of that over p is ln(F/p), the same D as in the other
      // branch. For k = 2, p = 0.9, x = 4: Q = 0.1353, D = -0.040, r = 0.078, and the step leads
      // to 4.60, where the quantile is 4.605.
      realSubtract(&D, &oneMinusP, &Q, ctx);
      realDivide(&D, &D, p, ctx);
      Kavlo_Ln1P(&D, &D, ctx);
    }
    Kavlo_Pdf_Chi2(&x, k, &f, ctx);
    realDivide(&r, &f, &F, ctx);
    // D now holds the plain Newton step, the function over its derivative f/F, and a corrects it
    // for curvature.
    realDivide(&D, &D, &r, ctx);
    // A = 1 - D ((k - 2 - x)/x - 2r) / 4
    realSubtract(&a, k, const_2, ctx);
    realSubtract(&a, &a, &x, ctx);
    realDivide(&a, &a, &x, ctx);
    realSubtract(&a, &a, &r, ctx);
    realSubtract(&a, &a, &r, ctx);
    realMultiply(&a, &a, &D, ctx);
    // The quarter joins two halves: one from the Halley formula, one because the logarithmic
    // derivative of the density is (k - 2 - x)/(2x).
    realMultiply(&a, &a, const_1on4, ctx);
    realSubtract(&a, const_1, &a, ctx);
    realDivide(&D, &D, &a, ctx);
    realSubtract(&newX, &x, &D, ctx);
    if(realIsNaN(&newX)) {
      break;
    }
    converged = Kavlo_RelativeError(&newX, &x, &tolerance, ctx);
    realCopy(&x, &newX);
  }
  // Running out of steps and leaving on NaN end alike: res is NaN, and the item raises the error.
  if(!converged) {
    realSetNaN(res);
    return;
  }
  realCopy(res, &x);
}

// ---------------------------------------------------------------------------
// F
// ---------------------------------------------------------------------------

void Kavlo_Pdf_F(const real_t *x, const real_t *d1, const real_t *d2, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x)) {
    realSetNaN(res);
    return;
  }
  // The three cases are the ends of the support and everything below it. They are answered here,
  // so ln(d1 x) and the division by x see positive finite values.
  if(realIsZero(x) || realIsNegative(x) || realIsInfinite(x)) {
    realZero(res);
    return;
  }
  realContext_t c = atLeast51(ctx);
  real_t a, b, l, s, d1x, lnB;
  if(largeParameter(d1) || largeParameter(d2)) {
    // The terms below reach 1E6148 and cancel: the density is the beta
    // prefactor w^(d1/2) (1 - w)^(d2/2) / B(d1/2, d2/2) over x, at
    // w = d1 x/(d1 x + d2).
    realMultiply(&d1x, d1, x, &c);
    realAdd(&s, &d1x, d2, &c);
    realDivide(&s, &d1x, &s, &c);
    realMultiply(&a, d1, const_1on2, &c);
    realMultiply(&b, d2, const_1on2, &c);
    // The prefactor takes d1/2 first, to go with w, unlike the order of Kavlo_betai. Dividing by x
    // then gives the density.
    betaPrefactor(&a, &b, &s, &l, &c);
    realDivide(&l, &l, x, &c);
    realPlus(res, &l, ctx);
    return;
  }
  // exp((d2 ln d2 + d1 ln(d1 x) - (d1 + d2) ln(d1 x + d2)) / 2 - ln B(d1/2, d2/2)) / x
  Kavlo_Ln(d2, &l, &c);
  realMultiply(&l, &l, d2, &c);
  realMultiply(&d1x, d1, x, &c);
  Kavlo_Ln(&d1x, &s, &c);
  // Adds d1·ln(d1 x) to the d2·ln d2 already in l. For d1 = d2 = 2 and x = 1 the halved sum is
  // ln(1/4), ln B(1, 1) is 0 and the density 1/4.
  realFMA(&l, &s, d1, &l, &c);
  realAdd(&s, &d1x, d2, &c);
  Kavlo_Ln(&s, &s, &c);
  realAdd(&a, d1, d2, &c);
  realMultiply(&s, &s, &a, &c);
  realSubtract(&l, &l, &s, &c);
  realMultiply(&l, &l, const_1on2, &c);
  realMultiply(&a, d2, const_1on2, &c);
  realMultiply(&b, d1, const_1on2, &c);
  LnBeta(&a, &b, &lnB, &c);
  realSubtract(&l, &l, &lnB, &c);
  realExp(&l, &l, &c);
  realDivide(&l, &l, x, &c);
  realPlus(res, &l, ctx);
}

// The lower (upper when complementary) cumulative of F.
static void fCumulative(const real_t *x, const real_t *d1, const real_t *d2, bool complementary, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(d1) || realIsNaN(d2)) {
    realSetNaN(res);
    return;
  }
  if(realIsZero(x) || realIsNegative(x)) {
    realCopy(res, complementary ? const_1 : const_0);
    return;
  }
  if(realIsInfinite(x)) {
    realCopy(res, complementary ? const_0 : const_1);
    return;
  }
  // With d1 = d2 = 2 and x = 3, d1x is 6 and s is 8: the lower value is I_0.75(1, 1) = 0.75, the
  // upper one I_0.25(1, 1) = 0.25.
  real_t d1x, s, w, a, b;
  realMultiply(&d1x, d1, x, ctx);
  realAdd(&s, &d1x, d2, ctx);
  realMultiply(&a, d1, const_1on2, ctx);
  realMultiply(&b, d2, const_1on2, ctx);
  if(complementary) {
    // I_w(d2/2, d1/2), w = d2/(d1 x + d2); above 1/2 from the smaller
    // 1 - w = d1 x/(d1 x + d2), which keeps its digits when d2 dwarfs d1 x
    if(realCompareLessThan(&d1x, d2)) {
      realDivide(&w, &d1x, &s, ctx);
      Kavlo_betaiOfComplement(&a, &b, &w, res, ctx);
    }
    else {
      realDivide(&w, d2, &s, ctx);
      Kavlo_betai(&a, &b, &w, res, ctx);
    }
  }
  else {
    // I_w(d1/2, d2/2), w = d1 x/(d1 x + d2)
    realDivide(&w, &d1x, &s, ctx);
    // The shapes are passed as b, a, because Kavlo_betai expects the second shape first; the call
    // means I_w(d1/2, d2/2).
    Kavlo_betai(&b, &a, &w, res, ctx);
  }
}

void Kavlo_Cdf_F(const real_t *x, const real_t *d1, const real_t *d2, real_t *res, realContext_t *ctx) {
  fCumulative(x, d1, d2, false, res, ctx);
}

void Kavlo_Cdfu_F(const real_t *x, const real_t *d1, const real_t *d2, real_t *res, realContext_t *ctx) {
  fCumulative(x, d1, d2, true, res, ctx);
}

// Gives the F cumulative the signature of qfFunction_t, with p1 and p2 as d1 and d2. The third
// parameter is ignored; Kavlo_Qf_F passes null for it.
void solverCdfF(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  (void)p3;
  Kavlo_Cdf_F(x, p1, p2, res, ctx);
}

void solverPdfF(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  (void)p3;
  Kavlo_Pdf_F(x, p1, p2, res, ctx);
}

// 1/(d - 1) for d > 1, else 1/d.
static void fShapeInverse(const real_t *d, real_t *res, realContext_t *ctx) {
  // The case d <= 1 keeps the shape term positive and avoids a division by zero at d = 1: d = 3
  // gives 1/2, d = 1 gives 1.
  if(realCompareGreaterThan(d, const_1)) {
    realSubtract(res, d, const_1, ctx);
    realDivide(res, const_1, res, ctx);
  }
  else {
    realDivide(res, const_1, d, ctx);
  }
}

// Builds a starting point from the normal quantile and passes the search to Kavlo_Qf_Newton. The
// recursion is one level deep, because 1 - p is below 1/2 when p is above it. For p = 0.75 and d1
// = d2 = 2 the inner call finds 1/3 and the result is 3.
void Kavlo_Qf_F(const real_t *p, const real_t *d1, const real_t *d2, real_t *res, realContext_t *ctx) {
  // Above 1/2 the quantile is 1 over that of 1 - p (exact) with the degrees
  // of freedom exchanged (1/X has the F distribution of d2, d1), so that
  // the search never compares a cumulative near 1 with p.
  if(realCompareGreaterThan(p, const_1on2)) {
    real_t q;
    realSubtract(&q, const_1, p, ctx);
    Kavlo_Qf_F(&q, d2, d1, res, ctx);
    realDivide(res, const_1, res, ctx);
    return;
  }
  real_t z, a, b, h, lambda, w, t, x0;
  Kavlo_qf_q_est(p, &z, nullptr, ctx);
  fShapeInverse(d1, &a, ctx);
  fShapeInverse(d2, &b, ctx);
  // h = 2/(a + b); lambda = (z² - 3)/6
  realAdd(&h, &a, &b, ctx);
  realDivide(&h, const_2, &h, ctx);
  realMultiply(&lambda, &z, &z, ctx);
  realSubtract(&lambda, &lambda, const_3, ctx);
  realDivide(&lambda, &lambda, const_6, ctx);
  // w = z sqrt(h + lambda)/h - (a - b)(lambda + 5/6 - 2/(3h))
  realAdd(&w, &h, &lambda, ctx);
  realSquareRoot(&w, &w, ctx);
  realMultiply(&w, &w, &z, ctx);
  realDivide(&w, &w, &h, ctx);
  real_t c;
  realDivide(&c, const_5, const_6, ctx);
  realAdd(&c, &c, &lambda, ctx);
  realMultiply(&t, &h, const_3, ctx);
  realDivide(&t, const_2, &t, ctx);
  realSubtract(&c, &c, &t, ctx);
  // The factor a - b vanishes for equal degrees of freedom. With p = 1/2 z is 0 as well, so w = 0
  // and the start is 1, which is the median in that case.
  realSubtract(&t, &a, &b, ctx);
  realMultiply(&c, &c, &t, ctx);
  realSubtract(&w, &w, &c, ctx);
  // Doubles w, since the start is e^(2w). The exponential makes it positive, as a search on x >= 0
  // requires.
  realAdd(&w, &w, &w, ctx);
  realExp(&w, &x0, ctx);
  // A search that fails leaves NaN in res, which also passes through the reciprocal taken for p
  // above 1/2.
  Kavlo_Qf_Newton(QF_NEWTON_F, p, &x0, d1, d2, nullptr, res, ctx);
}

// ---------------------------------------------------------------------------
// The items
// ---------------------------------------------------------------------------

typedef void (*kernelOne_t)(const real_t *x, const real_t *a, real_t *res, realContext_t *ctx);
typedef void (*kernelTwo_t)(const real_t *x, const real_t *a, const real_t *b, real_t *res, realContext_t *ctx);

// The t and chi-square items: check, the quantile's test of p
// (quantileName null for P, L, R), the kernel, and on a quantile that did
// not converge the error with notConverged as its detail.
static void oneParameterItem(bool (*check)(real_t *, real_t *), kernelOne_t kernel, const char *quantileName, const char *notConverged) {
  // x is the point for a density or cumulative and the probability for a quantile; check fills it
  // from X either way.
  real_t x, a, res;
  if(!check(&x, &a)) {
    return;
  }
  if(quantileName != nullptr && !quantileProbabilityInside(&x, quantileName)) {
    return;
  }
  kernel(&x, &a, &res, &ctxtReal39);
  // quantileNotConverged has already raised the error when it answers true, so no result may be
  // stored after it.
  if(quantileName != nullptr && quantileNotConverged(&res, ERROR_NO_ROOT_FOUND, quantileName, notConverged)) {
    return;
  }
  distributionResult(&res);
}

static void tItem(kernelOne_t kernel, const char *quantileName) {
  oneParameterItem(checkParamT, kernel, quantileName, "Kavlo_Qf_T did not converge");
}

static void chi2Item(kernelOne_t kernel, const char *quantileName) {
  oneParameterItem(checkParamChi2, kernel, quantileName, "Kavlo_Qf_Chi2 did not converge");
}

// The same sequence as oneParameterItem for a kernel with two degrees of freedom. A null
// quantileName skips both the test of p and the convergence test.
static void fItem(kernelTwo_t kernel, const char *quantileName) {
  real_t x, d1, d2, res;
  if(!checkParamF(&x, &d1, &d2)) {
    return;
  }
  if(quantileName != nullptr && !quantileProbabilityInside(&x, quantileName)) {
    return;
  }
  kernel(&x, &d1, &d2, &res, &ctxtReal39);
  if(quantileName != nullptr && quantileNotConverged(&res, ERROR_NO_ROOT_FOUND, quantileName, "Kavlo_Qf_F did not converge")) {
    return;
  }
  distributionResult(&res);
}

void fnT_P(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  tItem(Kavlo_Pdf_T, nullptr);
}

void fnT_L(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  tItem(Kavlo_Cdf_T, nullptr);
}

void fnT_R(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  tItem(Kavlo_Cdfu_T, nullptr);
}

void fnT_I(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The name has two uses: it marks the item as a quantile and appears in the error detail.
  tItem(Kavlo_Qf_T, "fnT_I");
}

void fnChi2P(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  chi2Item(Kavlo_Pdf_Chi2, nullptr);
}

void fnChi2L(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  chi2Item(Kavlo_Cdf_Chi2, nullptr);
}

void fnChi2R(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  chi2Item(Kavlo_Cdfu_Chi2, nullptr);
}

void fnChi2I(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  chi2Item(Kavlo_Qf_Chi2, "fnChi2I");
}

void fnF_P(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fItem(Kavlo_Pdf_F, nullptr);
}

void fnF_L(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fItem(Kavlo_Cdf_F, nullptr);
}

void fnF_R(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  fItem(Kavlo_Cdfu_F, nullptr);
}

void fnF_I(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Kavlo_Qf_F needs the name here: without it p would go untested and a NaN from the solver would
  // be stored as a result.
  fItem(Kavlo_Qf_F, "fnF_I");
}
