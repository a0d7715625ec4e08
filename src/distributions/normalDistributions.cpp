#include "distributions/normalDistributions.h"

#include "constants.h"
#include "core/errorCodes.h"
#include "distributions/distributionItems.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/rounding.h"
#include "mathematics/standardNormalKernels.h"

#include <gmp.h>

#include <cstdlib>
#include <cstring>
#include <string>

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

// S = sum over k >= 0 of |x|^(2k+1) / (1·3·5 ... (2k+1)) and phi(x), in c,
// so that Phi(|x|) - 1/2 = phi(x)·S (all terms positive). For |x| < 3 the
// sum runs in binary fixed point of 256 fraction bits (about 77 digits,
// each term truncated, some 60 terms at most): x goes in exactly as its
// decimal digits, S comes back through a 60-digit decimal integer.
static void normalSeries(const real_t *x, real_t *phi, real_t *sum, realContext_t *c) {
  const unsigned long bits = 256;
  char text[REAL_STRING_LENGTH];
  real_t ax;
  realCopyAbs(&ax, x);
  realToString(&ax, text);
  // The digits and the power of ten of |x|.
  std::string digits;
  long exponent = 0;
  bool afterPoint = false;
  for(const char *t = text; *t != 0; t++) {
    if(*t >= '0' && *t <= '9') {
      digits += *t;
      if(afterPoint) {
        exponent--;
      }
    }
    else if(*t == '.') {
      afterPoint = true;
    }
    else if(*t == 'E' || *t == 'e') {
      exponent += strtol(t + 1, nullptr, 10);
      break;
    }
  }
  mpz_t fx, x2, term, total, scale;
  mpz_inits(fx, x2, term, total, scale, nullptr);
  mpz_set_str(fx, digits.c_str(), 10);
  mpz_mul_2exp(fx, fx, bits);
  if(exponent < 0) {
    mpz_ui_pow_ui(scale, 10, (unsigned long)-exponent);
    mpz_tdiv_q(fx, fx, scale);
  }
  else {
    mpz_ui_pow_ui(scale, 10, (unsigned long)exponent);
    mpz_mul(fx, fx, scale);
  }
  mpz_mul(x2, fx, fx);
  mpz_tdiv_q_2exp(x2, x2, bits);
  mpz_set(term, fx);
  mpz_set(total, fx);
  for(unsigned long denominator = 3; mpz_sgn(term) != 0 && denominator < 2000; denominator += 2) {
    mpz_mul(term, term, x2);
    mpz_tdiv_q_2exp(term, term, bits);
    mpz_tdiv_q_ui(term, term, denominator);
    mpz_add(total, total, term);
  }
  // S·10^60 as an integer, then the decimal point.
  mpz_ui_pow_ui(scale, 10, 60);
  mpz_mul(total, total, scale);
  mpz_tdiv_q_2exp(total, total, bits);
  std::string sumText(mpz_sizeinbase(total, 10) + 2, '\0');
  mpz_get_str(sumText.data(), 10, total);
  sumText.resize(strlen(sumText.c_str()));
  sumText += "E-60";
  stringToReal(sum, sumText.c_str(), c);
  mpz_clears(fx, x2, term, total, scale, nullptr);
  Kavlo_Pdf_Q(&ax, phi, c);
}

// Below 3 in magnitude the series of normalSeries is quicker than the
// incomplete gamma function; the tail side loses at most 3 digits to the
// difference from 1/2, which 8 guard digits cover.
static bool seriesRange(const real_t *x) {
  return !realIsSpecial(x) && realCompareAbsLessThan(x, const_3);
}

// Phi(x) (upper false) or 1 - Phi(x) (upper true).
static void standardNormalCumulative(const real_t *x, bool upper, real_t *res, realContext_t *ctx) {
  if(!seriesRange(x)) {
    cdf_q(x, res, ctx, upper);
    return;
  }
  realContext_t c = contextOfAtLeast(ctx, ctx->digits + 8);
  real_t phi, sum;
  normalSeries(x, &phi, &sum, &c);
  realMultiply(&sum, &sum, &phi, &c);
  if(upper != realIsNegative(x)) {
    realSubtract(&sum, const_1on2, &sum, &c);
  }
  else {
    realAdd(&sum, const_1on2, &sum, &c);
  }
  realPlus(res, &sum, ctx);
}

void Kavlo_qf_q_est(const real_t *p, real_t *estimate, real_t *q, realContext_t *ctx) {
  real_t qq, t, u, fifth;
  realSubtract(&qq, const_1, p, ctx);
  const bool below = realCompareLessThan(p, &qq);
  if(below) {
    realCopy(&qq, p);
  }
  realMultiply(&fifth, const_2, const_1on10, ctx);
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

void Kavlo_Qf_Q(const real_t *p, real_t *res, realContext_t *ctx) {
  real_t x, q, rounded, onePlus, limit;
  Kavlo_qf_q_est(p, &x, &q, ctx);
  const bool negative = realIsNegative(&x);
  realSetPositiveSign(&x);
  int steps = 2;
  realAdd(&onePlus, const_1, &x, ctx);
  roundToSignificantDigits(&onePlus, &rounded, 3, ctx);
  if(realCompareEqual(&rounded, const_1)) {
    steps = 1;
  }
  stringToReal(&limit, "1E16", ctx);
  realMultiply(&limit, &x, &limit, ctx);
  if(realCompareLessEqual(&limit, const_1)) {
    steps = 0;
  }
  for(int i = 0; i < steps; i++) {
    // e = Q(x) - q, then x + t + x t²/2 + t³(2x² + 1)/6 with t = e/phi(x)
    real_t e, f, t, t2, term, x2;
    if(!seriesRange(&x)) {
      Kavlo_Cdfu_Q(&x, &e, ctx);
      realSubtract(&e, &e, &q, ctx);
    }
    else {
      // (1/2 - q) - (Phi(x) - 1/2), without forming Q(x) itself
      realContext_t c = contextOfAtLeast(ctx, ctx->digits + 8);
      real_t phi, sum;
      normalSeries(&x, &phi, &sum, &c);
      realMultiply(&sum, &sum, &phi, &c);
      realSubtract(&e, const_1on2, &q, &c);
      realSubtract(&e, &e, &sum, ctx);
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
  real_t x, mu, sigma, z, res;
  if(!checkParamNormal(type, &x, &mu, &sigma)) {
    return;
  }
  if(type == logNormal) {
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
      realDivide(&res, &res, &sigma, &ctxtReal39);
    }
    if(type == logNormal) {
      realDivide(&res, &res, &x, &ctxtReal39);
    }
  }
  else {
    standardNormalCumulative(&z, kind == 2, &res, &ctxtReal39);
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
    realFMA(&res, &res, &sigma, &mu, &ctxtReal39);
  }
  if(type == logNormal) {
    realExp(&res, &res, &ctxtReal39);
  }
  distributionResult(&res);
}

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
