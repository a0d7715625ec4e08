/*
 * Turns a value or a probability in X into the density, either cumulative or the quantile of the
 * standard normal, normal and log-normal distributions. The item bodies reduce every member to the
 * standard normal: they take the logarithm of x for the log-normal, form z = (x - mu)/sigma and
 * call a kernel on z. The quantile body goes the other way, from the standard normal quantile to
 * scale and shift and then the exponential. The kernels work in the context they are given and
 * raise no error. A body uses its values only after the parameter check has answered true.
 */
#include "distributions/normalDistributions.h"

#include "constants.h"
#include "core/errorCodes.h"
#include "distributions/distributionItems.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/incompleteGamma.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/rounding.h"
#include "mathematics/standardNormalKernels.h"

// ---------------------------------------------------------------------------
// Kernels
// ---------------------------------------------------------------------------

void Kavlo_Pdf_Q(const real_t *x, real_t *res, realContext_t *ctx) {
  real_t t, root;
  realMultiply(&t, x, x, ctx);
  realMultiply(&t, &t, const_1on2, ctx);
  realChangeSign(&t);
  realExp(&t, &t, ctx);
  realSquareRoot(&root, const39_2pi, ctx);
  realDivide(res, &t, &root, ctx);
}

// Works on the smaller tail qq = min(p, 1 - p), so p = 0.1 and p = 0.9 share one calculation and
// differ in the sign put on at the end. The formula gives a magnitude for the upper tail qq.
void Kavlo_qf_q_est(const real_t *p, real_t *estimate, real_t *q, realContext_t *ctx) {
  real_t qq, t, u, fifth;
  realSubtract(&qq, const_1, p, ctx);
  const bool below = realCompareLessThan(p, &qq);
  if(below) {
    realCopy(&qq, p);
  }
  realMultiply(&fifth, const_2, const_1on10, ctx);
  // Below 0.2 t exceeds 3.2, so t - 1 is positive and the logarithm of u negative, which keeps
  // both square roots real. For qq = 0.1: t = 4.605, u = 1.219, 0.264/t = 0.057 and the estimate
  // is 1.276, where the quantile is 1.282.
  if(realCompareLessThan(&qq, &fifth)) {
    // t = -2 ln q; u = sqrt(-2 ln(q·sqrt(2 pi (t - 1)))); u + 0.264/t
    real_t c;
    Kavlo_Ln(&qq, &t, ctx);
    realMultiply(&t, &t, const_2, ctx);
    realChangeSign(&t);
    realSubtract(&u, &t, const_1, ctx);
    realMultiply(&u, &u, const39_2pi, ctx);
    realSquareRoot(&u, &u, ctx);
    realMultiply(&u, &u, &qq, ctx);
    Kavlo_Ln(&u, &u, ctx);
    realMultiply(&u, &u, const_2, ctx);
    realChangeSign(&u);
    realSquareRoot(&u, &u, ctx);
    stringToReal(&c, "0.264", ctx);
    realDivide(&c, &c, &t, ctx);
    realAdd(estimate, &u, &c, ctx);
  }
  else {
    // t = (1/2 - q)·sqrt(2 pi); t + t³/5
    real_t root;
    realSubtract(&t, const_1on2, &qq, ctx);
    realSquareRoot(&root, const39_2pi, ctx);
    realMultiply(&t, &t, &root, ctx);
    realMultiply(&u, &t, &t, ctx);
    realMultiply(&u, &u, &t, ctx);
    realDivide(&u, &u, const_5, ctx);
    realAdd(estimate, &t, &u, ctx);
  }
  if(below) {
    realChangeSign(estimate);
  }
  if(q != nullptr) {
    realCopy(q, &qq);
  }
}

// Refines the magnitude of the estimate against the smaller tail q and restores the sign last, so
// the correction sees x >= 0 alone.
void Kavlo_Qf_Q(const real_t *p, real_t *res, realContext_t *ctx) {
  real_t x, q, rounded, onePlus, limit;
  Kavlo_qf_q_est(p, &x, &q, ctx);
  const bool negative = realIsNegative(&x);
  realSetPositiveSign(&x);
  int steps = 2;
  realAdd(&onePlus, const_1, &x, ctx);
  roundToSignificantDigits(&onePlus, &rounded, 3, ctx);
  // One correction is enough when 1 + x rounds to 1.00, that is for x below about 0.005.
  if(realCompareEqual(&rounded, const_1)) {
    steps = 1;
  }
  stringToReal(&limit, "1E16", ctx);
  realMultiply(&limit, &x, &limit, ctx);
  // At x <= 1E-16 the estimate stands as it is. This includes p = 1/2, where the estimate is
  // exactly 0.
  if(realCompareLessEqual(&limit, const_1)) {
    steps = 0;
  }
  for(int i = 0; i < steps; i++) {
    // e = Q(x) - q, then x + t + x t²/2 + t³(2x² + 1)/6 with t = e/phi(x)
    real_t e, f, t, t2, term, x2;
    if(realCompareGreaterEqual(&x, const_1)) {
      Kavlo_Cdfu_Q(&x, &e, ctx);
      realSubtract(&e, &e, &q, ctx);
    }
    else {
      // Below 1 the error is taken from the centre: half of P(1/2, x²/2) is the probability
      // between 0 and x, so e = (1/2 - q) - that half. Both terms are small near the centre, where
      // tails close to 1/2 would cancel.
      real_t s, pLower;
      realMultiply(&s, &x, &x, ctx);
      realMultiply(&s, &s, const_1on2, ctx);
      Kavlo_GammaP(&s, const_1on2, &pLower, ctx, false, true);
      realMultiply(&pLower, &pLower, const_1on2, ctx);
      realSubtract(&e, const_1on2, &q, ctx);
      realSubtract(&e, &e, &pLower, ctx);
    }
    Kavlo_Pdf_Q(&x, &f, ctx);
    realDivide(&t, &e, &f, ctx);
    realMultiply(&t2, &t, &t, ctx);
    realMultiply(&x2, &x, &x, ctx);
    realFMA(&term, &x2, const_2, const_1, ctx);
    realMultiply(&term, &term, &t2, ctx);
    realMultiply(&term, &term, &t, ctx);
    realDivide(&term, &term, const_6, ctx);
    real_t half;
    // Uses the x of this step, so it has to be formed before the additions below change x.
    realMultiply(&half, &x, &t2, ctx);
    realMultiply(&half, &half, const_1on2, ctx);
    realAdd(&x, &x, &t, ctx);
    realAdd(&x, &x, &half, ctx);
    realAdd(&x, &x, &term, ctx);
  }
  if(negative) {
    realChangeSign(&x);
  }
  realCopy(res, &x);
}

// With z = 2, sigma = 3 and mean = 10, c is 3/6/3 + 2 = 2.1667 and the result 2.1667·3 + 10 =
// 16.5. Sigma must not be zero, because the skewness term is divided by it.
void Kavlo_normal_moment_approx(const real_t *p, const real_t *sigma, const real_t *mean, real_t *res, realContext_t *ctx) {
  // (z + (z² - 1)/(6 sigma))·sigma + m
  real_t z, c;
  Kavlo_qf_q_est(p, &z, nullptr, ctx);
  realFMA(&c, &z, &z, const__1, ctx);
  realDivide(&c, &c, const_6, ctx);
  realDivide(&c, &c, sigma, ctx);
  realAdd(&c, &c, &z, ctx);
  realFMA(res, &c, sigma, mean, ctx);
}

// ---------------------------------------------------------------------------
// The items
// ---------------------------------------------------------------------------

static const char *const itemNames[4] = {"normalP", "normalL", "normalR", "normalI"};

// kind 0 density, 1 lower, 2 upper.
static void normalItem(uint8_t type, int kind) {
  // A failed check has already raised its error, so the body just returns.
  real_t x, mu, sigma, z, res;
  if(!checkParamNormal(type, &x, &mu, &sigma)) {
    return;
  }
  if(type == logNormal) {
    // The logarithm has no value at 0, so the limits are answered here: density and lower
    // cumulative 0, upper cumulative 1.
    if(realIsZero(&x)) {
      distributionResult(kind == 2 ? const_1 : const_0);
      return;
    }
    if(realIsNegative(&x)) {
      distributionError(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, itemNames[kind], "cannot calculate for x < 0");
      return;
    }
    Kavlo_Ln(&x, &z, &ctxtReal39);
  }
  else {
    realCopy(&z, &x);
  }
  if(type != stdNormal) {
    realSubtract(&z, &z, &mu, &ctxtReal39);
    realDivide(&z, &z, &sigma, &ctxtReal39);
  }
  if(kind == 0) {
    Kavlo_Pdf_Q(&z, &res, &ctxtReal39);
    if(type != stdNormal) {
      // The density of x is phi(z)·dz/dx. The derivative brings in 1/sigma, and for the log-normal
      // also 1/x, which is why x is kept apart from z.
      realDivide(&res, &res, &sigma, &ctxtReal39);
    }
    if(type == logNormal) {
      realDivide(&res, &res, &x, &ctxtReal39);
    }
  }
  else {
    // The last argument asks for the upper tail itself, so that a small tail is not formed as 1
    // minus a value near 1.
    cdf_q(&z, &res, &ctxtReal39, kind == 2);
  }
  distributionResult(&res);
}

void normalP(uint8_t type) {
  normalItem(type, 0);
}

void normalL(uint8_t type) {
  normalItem(type, 1);
}

void normalR(uint8_t type) {
  normalItem(type, 2);
}

// The check delivers X into p, which is a probability here, so its range 0 < p < 1 needs the
// separate test before the kernel runs.
void normalI(uint8_t type) {
  real_t p, mu, sigma, res;
  if(!checkParamNormal(type, &p, &mu, &sigma)) {
    return;
  }
  if(!quantileProbabilityInside(&p, "normalI")) {
    return;
  }
  Kavlo_Qf_Q(&p, &res, &ctxtReal39);
  if(type != stdNormal) {
    // Scale and shift come before the exponential, because mu and sigma describe the logarithm.
    // For p = 1/2 the kernel gives 0, the normal member mu and the log-normal member e^mu.
    realFMA(&res, &res, &sigma, &mu, &ctxtReal39);
  }
  if(type == logNormal) {
    realExp(&res, &res, &ctxtReal39);
  }
  distributionResult(&res);
}

// The items from here on fix the member and the body; their argument is ignored, as the input
// comes from the registers.
void fnStdNormalP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  normalP(stdNormal);
}

void fnStdNormalL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  normalL(stdNormal);
}

void fnStdNormalR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  normalR(stdNormal);
}

void fnStdNormalI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  normalI(stdNormal);
}

void fnNormalP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  normalP(paramNormal);
}

void fnNormalL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  normalL(paramNormal);
}

void fnNormalR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  normalR(paramNormal);
}

void fnNormalI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  normalI(paramNormal);
}

void fnLogNormalP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  normalP(logNormal);
}

void fnLogNormalL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  normalL(logNormal);
}

void fnLogNormalR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  normalR(logNormal);
}

void fnLogNormalI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  normalI(logNormal);
}
