#include "mathematics/bessel.h"

#include "mathematics/scaledIntegers.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/gammaKernels.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/trigonometryKernels.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gmp.h>

namespace {

realContext_t *const c75 = &ctxtReal75;

#define R(v) ((real_t *)&(v))

// Below this argument the series; above it Hankel's expansion.
constexpr int32_t seriesLimit = 250;
// The most terms a series or Hankel's expansion takes.
constexpr int32_t maxTerms = 20000;

bool isInteger(const real_t *x) {
  return realIsAnInteger(x);
}

// The adjusted exponent (that of the leading digit).
int32_t leading(const real_t *x) {
  return realGetExponent(x) + x->digits - 1;
}

// Sine and cosine of ν·π, ν reduced exactly as a multiple of π.
void sinCosPi(const real_t *nu, real_t *s, real_t *c) {
  Pelmo_Kavlo_Cvt2RadSinCosTan(nu, amMultPi, s, c, nullptr, c75);
}

// The sum of the series given by its first term and the ratio of
// consecutive terms ratio(k) (applied for k = 1, 2, ...), in ctx (75 or 159
// digits), with weights w_k (null: 1) updated by step(k, w). loss: the
// decimal digits the largest term stands above the sum.
struct seriesSpec_t {
  const real_t *first;       // the term of k = 0
  const real_t *minusH2;     // -h²
  const real_t *orderPlus1;  // J: ν + 1 (term_k = term_(k-1)·(-h²)/(k(ν + k))); Y1: 2
  int kind;                  // 0: J, 1: Y0 (weights H_k, from k = 1), 2: Y1 (weights H_k + H_(k+1))
  int32_t integerStart;      // orderPlus1 as an integer (-1: not an integer); then the sum runs in fixed point
};

// ---- The series in binary fixed point ----
// With whole denominators n·g each term is one product, one shift and one
// division by a machine word, on integers of about D + loss decimal digits
// (the decimal divisions were most of the time); a value is the integer
// times 2^-bits, bits = ⌈3.33·D⌉.


// res = value·2^-bits at 75 digits, from the integer value·10^100·2^-bits
// (the sums stand above 1E-60 of their largest term, so that keeps more
// than 40 digits of them).
void realFromFixed(const mpz_t value, unsigned long bits, real_t *res) {
  mpz_t scaled, power;
  mpz_init(scaled);
  mpz_init(power);
  mpz_ui_pow_ui(power, 10, 100);
  mpz_mul(scaled, value, power);
  mpz_tdiv_q_2exp(scaled, scaled, bits);
  const size_t size = mpz_sizeinbase(scaled, 10) + 16;
  char stackText[400];
  char *text = size <= sizeof(stackText) ? stackText : (char *)malloc(size);
  mpz_get_str(text, 10, scaled);
  strcat(text, "E-100");
  stringToReal(res, text, c75);
  if(text != stackText) {
    free(text);
  }
  mpz_clear(scaled);
  mpz_clear(power);
}

// About the decimal digits of |v| (0 for 0), from its bits.
int32_t digitsOf(const mpz_t v) {
  return mpz_sgn(v) == 0 ? 0 : (int32_t)(mpz_sizeinbase(v, 2) * 301 / 1000);
}

besselOutcome_t sumFixed(const seriesSpec_t *spec, int32_t d, real_t *sum75, int32_t *loss) {
  const unsigned long bits = (unsigned long)(d * 3322 / 1000 + 1);
  mpz_t one, q, term, s, harmonic, weight, w, big;
  mpz_init(one);
  mpz_init(q);
  mpz_init(term);
  mpz_init(s);
  mpz_init(harmonic);
  mpz_init(weight);
  mpz_init(w);
  mpz_init(big);
  mpz_set_ui(one, 1);
  mpz_mul_2exp(one, one, bits);
  realToScaledInteger(spec->minusH2, bits, q);
  mpz_set(term, one);
  if(spec->kind != 1) {
    mpz_set(s, one);
  }
  mpz_set(big, one);
  unsigned long g = (unsigned long)spec->integerStart;
  besselOutcome_t outcome = besselDone;
  bool converged = false;
  progressPollStart();
  int32_t loop = 0;
  for(unsigned long n = 1; n <= (unsigned long)maxTerms; n++, g++) {
    if(monitorExit(&loop, "Iter: ")) {
      outcome = besselAborted;
      break;
    }
    mpz_mul(term, term, q);
    mpz_tdiv_q_2exp(term, term, bits);
    mpz_tdiv_q_ui(term, term, n * g);
    if(spec->kind == 0) {
      mpz_set(w, term);
    }
    else {
      mpz_tdiv_q_ui(w, one, n);
      mpz_add(harmonic, harmonic, w);
      if(spec->kind == 1) {
        mpz_set(weight, harmonic);
      }
      else {
        mpz_tdiv_q_ui(weight, one, n + 1);
        mpz_addmul_ui(weight, harmonic, 2);
      }
      mpz_mul(w, term, weight);
      mpz_tdiv_q_2exp(w, w, bits);
    }
    mpz_add(s, s, w);
    if(mpz_cmpabs(w, big) > 0) {
      mpz_abs(big, w);
    }
    if(mpz_sgn(term) == 0) {
      converged = true;
      break;
    }
  }
  if(outcome == besselDone) {
    *loss = !converged || mpz_sgn(s) == 0 ? 1000 : digitsOf(big) - digitsOf(s);
    realFromFixed(s, bits, sum75);
    if(spec->kind == 2) {
      realMultiply(sum75, sum75, spec->first, c75);
    }
  }
  else {
    realSetNaN(sum75);
  }
  mpz_clear(one);
  mpz_clear(q);
  mpz_clear(term);
  mpz_clear(s);
  mpz_clear(harmonic);
  mpz_clear(weight);
  mpz_clear(w);
  mpz_clear(big);
  return outcome;
}

besselOutcome_t sumSeries(const seriesSpec_t *spec, realContext_t *ctx, real_t *sum75, int32_t *loss) {
  real159_t term, s, g, k, big, weight, harmonic, inverse, weighted, den;
  realCopy(R(term), spec->first);
  realZero(R(harmonic));
  if(spec->kind == 0) {
    realCopy(R(s), R(term));
    realCopy(R(g), spec->orderPlus1);
  }
  else if(spec->kind == 1) {
    realZero(R(s));
    realCopy(R(g), const_1);
  }
  else {
    realCopy(R(s), R(term));  // H_0 + H_1 = 1
    realCopy(R(g), const_2);
  }
  realCopyAbs(R(big), R(s));
  progressPollStart();
  int32_t loop = 0;
  for(int32_t n = 1;; n++) {
    if(n > maxTerms) {
      realSetNaN(sum75);
      *loss = 1000;
      return besselDone;
    }
    if(monitorExit(&loop, "Iter: ")) {
      realSetNaN(sum75);
      return besselAborted;
    }
    // term_n = term_(n-1)·(-h²)/(n·g), one rounding of the quotient
    int32ToReal(R(k), n);
    realMultiply(R(den), R(k), R(g), ctx);
    realMultiply(R(term), R(term), spec->minusH2, ctx);
    realDivide(R(term), R(term), R(den), ctx);
    realAdd(R(g), R(g), const_1, ctx);
    if(spec->kind == 0) {
      realCopy(R(weighted), R(term));
    }
    else {
      realDivide(R(inverse), const_1, R(k), ctx);
      realAdd(R(harmonic), R(harmonic), R(inverse), ctx);
      if(spec->kind == 1) {
        realCopy(R(weight), R(harmonic));
      }
      else {
        // H_n + H_(n+1) = 2 H_n + 1/(n + 1), H_n the running harmonic number
        realAdd(R(inverse), R(k), const_1, ctx);
        realDivide(R(inverse), const_1, R(inverse), ctx);
        realAdd(R(weight), R(harmonic), R(harmonic), ctx);
        realAdd(R(weight), R(weight), R(inverse), ctx);
      }
      realMultiply(R(weighted), R(term), R(weight), ctx);
    }
    realAdd(R(s), R(s), R(weighted), ctx);
    if(realCompareAbsLessThan(R(big), R(weighted))) {
      realCopyAbs(R(big), R(weighted));
    }
    // the terms fall from here on: stop once one is below the last digit
    if(n > 2 && !realIsZero(R(s)) && (realIsZero(R(weighted)) || leading(R(weighted)) < leading(R(s)) - ctx->digits - 1)) {
      break;
    }
  }
  *loss = realIsZero(R(s)) ? 1000 : leading(R(big)) - leading(R(s));
  realPlus(sum75, R(s), c75);
  return besselDone;
}

// The sum in as many digits as the cancellation of its terms needs: about
// 0.44·x digits cancel (e^x against a result near 1), 38 must remain; base
// digits more than those that cancel (42 for J; Y takes 80, since its two
// parts cancel near its zeros). The
// loss is measured; a sum that lost more than foreseen is done again at
// 159 digits, and one that keeps fewer than 38 there is NaN.
besselOutcome_t adaptiveSum(const seriesSpec_t *spec, const real_t *x, int32_t base, real_t *sum) {
  int32_t loss = 0;
  real_t foreseen;
  stringToReal(&foreseen, "0.44", c75);
  realMultiply(&foreseen, &foreseen, x, c75);
  bool error = false;
  int32_t digits = base + realToInt32Pelmo(&foreseen, &error);
  if(error || digits > 159) {
    digits = 159;
  }
  if(spec->integerStart > 0) {
    besselOutcome_t outcome = sumFixed(spec, digits, sum, &loss);
    if(outcome == besselDone && digits - loss < 38 && digits < 159) {
      digits = 159;
      outcome = sumFixed(spec, digits, sum, &loss);
    }
    if(outcome == besselDone && digits - loss < 38) {
      realSetNaN(sum);
    }
    return outcome;
  }
  realContext_t ctx = ctxtReal159;
  ctx.digits = digits;
  besselOutcome_t outcome = sumSeries(spec, &ctx, sum, &loss);
  if(outcome == besselDone && digits - loss < 38 && digits < 159) {
    outcome = sumSeries(spec, &ctxtReal159, sum, &loss);
    digits = 159;
  }
  if(outcome == besselDone && digits - loss < 38) {
    realSetNaN(sum);
  }
  return outcome;
}

// J_ν(x) by the power series, any order that is not a negative integer,
// x > 0: (x/2)^ν/Γ(ν + 1) · Σ (-x²/4)^k/(k! (ν + 1)_k).
besselOutcome_t seriesJ(const real_t *nu, const real_t *x, real_t *res, int32_t base = 42) {
  real159_t minusH2;
  real_t h, nuPlus1, lnH, prefactor, gamma, sum;
  realMultiply(&h, x, const_1on2, c75);
  realMultiply(R(minusH2), &h, &h, &ctxtReal159);
  realChangeSign(R(minusH2));
  realAdd(&nuPlus1, nu, const_1, c75);
  bool error = false;
  const int32_t order = realToInt32Pelmo(nu, &error);
  const bool whole = isInteger(nu) && !error && order >= 0 && order <= besselMaxOrder;
  const seriesSpec_t spec = {const_1, R(minusH2), &nuPlus1, 0, whole ? order + 1 : -1};
  const besselOutcome_t outcome = adaptiveSum(&spec, x, base, &sum);
  if(outcome != besselDone) {
    realSetNaN(res);
    return outcome;
  }
  if(whole && order <= 200) {
    // (x/2)^n/n! by products, no logarithm and no Γ
    realCopy(&prefactor, const_1);
    for(int32_t k = 1; k <= order; k++) {
      int32ToReal(&gamma, k);
      realMultiply(&prefactor, &prefactor, &h, c75);
      realDivide(&prefactor, &prefactor, &gamma, c75);
    }
  }
  else {
    Kavlo_Ln(&h, &lnH, c75);
    realMultiply(&lnH, &lnH, nu, c75);
    realExp(&lnH, &prefactor, c75);
    Kavlo_Gamma(&nuPlus1, &gamma, c75);
    realDivide(&prefactor, &prefactor, &gamma, c75);
  }
  realMultiply(res, &sum, &prefactor, c75);
  return besselDone;
}

// Y_0 and Y_1 by their series (x > 0).
besselOutcome_t seriesY01(const real_t *x, real_t *y0, real_t *y1) {
  real159_t minusH2;
  real_t h, lnH, s0, s1, j0, j1, twoOnPi, zero, one, t;
  realMultiply(&h, x, const_1on2, c75);
  realMultiply(R(minusH2), &h, &h, &ctxtReal159);
  realChangeSign(R(minusH2));
  realZero(&zero);
  realCopy(&one, const_1);
  const seriesSpec_t spec0 = {const_1, R(minusH2), const_1, 1, 1};
  const seriesSpec_t spec1 = {&h, R(minusH2), const_2, 2, 2};
  besselOutcome_t outcome = adaptiveSum(&spec0, x, 80, &s0);
  if(outcome == besselDone) {
    outcome = adaptiveSum(&spec1, x, 80, &s1);
  }
  if(outcome == besselDone) {
    outcome = seriesJ(&zero, x, &j0, 80);
  }
  if(outcome == besselDone) {
    outcome = seriesJ(&one, x, &j1, 80);
  }
  if(outcome != besselDone) {
    realSetNaN(y0);
    realSetNaN(y1);
    return outcome;
  }
  // Y0 = (2/π)((ln h + γ) J0 - S0); Y1 = (2/π)((ln h + γ) J1 - 1/x - S1/2)
  // Euler's constant to the working digits: near a zero of Y the two
  // parts cancel, so 51 digits would leave too few
  real_t euler;
  stringToReal(&euler, "0.5772156649015328606065120900824024310421593359399235988057672348848677267777", c75);
  Kavlo_Ln(&h, &lnH, c75);
  realAdd(&lnH, &lnH, &euler, c75);
  realDivide(&twoOnPi, const_1, const75_piOn2, c75);
  realMultiply(&t, &lnH, &j0, c75);
  realSubtract(&t, &t, &s0, c75);
  realMultiply(y0, &t, &twoOnPi, c75);
  realMultiply(&t, &lnH, &j1, c75);
  real_t u;
  realDivide(&u, const_1, x, c75);
  realSubtract(&t, &t, &u, c75);
  realMultiply(&u, &s1, const_1on2, c75);
  realSubtract(&t, &t, &u, c75);
  realMultiply(y1, &t, &twoOnPi, c75);
  return besselDone;
}

// Hankel's expansion of J and Y at order nu (0 <= nu < 2) for x > 250.
besselOutcome_t hankel(const real_t *nu, const real_t *x, real_t *j, real_t *y) {
  real_t mu, p, q, g, e, t, eightX, tolerance;
  realMultiply(&mu, nu, nu, c75);
  realMultiply(&mu, &mu, const_4, c75);
  realCopy(&p, const_1);
  realZero(&q);
  realCopy(&g, const_1);
  realMultiply(&eightX, x, const_8, c75);
  realSetOne(&tolerance);
  tolerance.exponent = -77;
  progressPollStart();
  int32_t loop = 0;
  for(int32_t k = 1;; k++) {
    if(k > maxTerms) {
      realSetNaN(j);
      realSetNaN(y);
      return besselDone;
    }
    if(monitorExit(&loop, "Iter: ")) {
      realSetNaN(j);
      realSetNaN(y);
      return besselAborted;
    }
    // g_k = g_(k-1)·(μ - (2k - 1)²)/(8xk)
    int32ToReal(&e, 2 * k - 1);
    realMultiply(&e, &e, &e, c75);
    realSubtract(&t, &mu, &e, c75);
    realMultiply(&g, &g, &t, c75);
    int32ToReal(&t, k);
    realMultiply(&t, &t, &eightX, c75);
    realDivide(&g, &g, &t, c75);
    real_t *target = (k % 2 == 0) ? &p : &q;
    if(k % 4 >= 2) {
      realSubtract(target, target, &g, c75);
    }
    else {
      realAdd(target, target, &g, c75);
    }
    if(realIsZero(&g) || realCompareAbsLessThan(&g, &tolerance)) {
      break;
    }
  }
  // ω = x - (ν/2 + 1/4)π by the angle difference, x reduced exactly
  real_t sx, cx, st, ct, theta, so, co, f;
  Pelmo_Kavlo_Cvt2RadSinCosTan(x, amRadian, &sx, &cx, nullptr, c75);
  realMultiply(&theta, nu, const_1on2, c75);
  realAdd(&theta, &theta, const_1on4, c75);
  sinCosPi(&theta, &st, &ct);
  realMultiply(&co, &cx, &ct, c75);
  realFMA(&co, &sx, &st, &co, c75);
  realMultiply(&so, &cx, &st, c75);
  realChangeSign(&so);
  realFMA(&so, &sx, &ct, &so, c75);
  // √(2/(πx))
  realMultiply(&f, x, const75_piOn2, c75);
  realDivide(&f, const_1, &f, c75);
  realSquareRoot(&f, &f, c75);
  realMultiply(&t, &q, &so, c75);
  realChangeSign(&t);
  realFMA(j, &p, &co, &t, c75);
  realMultiply(j, j, &f, c75);
  realMultiply(&t, &q, &co, c75);
  realFMA(y, &p, &so, &t, c75);
  realMultiply(y, y, &f, c75);
  return besselDone;
}

// The ascending recurrence C_(μ+1) = (2μ/x)·C_μ - C_(μ-1) from the orders
// start and start + 1 to start + steps + 1; c0, c1 hold the two start
// values and c1 the result. j may be null (only Y climbs).
besselOutcome_t ascend(const real_t *start, const real_t *x, int32_t steps, real_t *j0, real_t *j1, real_t *y0, real_t *y1) {
  real_t mu, f, t;
  realAdd(&mu, start, const_1, c75);
  progressPollStart();
  int32_t loop = 0;
  for(int32_t k = 0; k < steps; k++) {
    if(monitorExit(&loop, "Iter: ")) {
      return besselAborted;
    }
    realAdd(&f, &mu, &mu, c75);
    realDivide(&f, &f, x, c75);
    if(j0 != nullptr) {
      realMultiply(&t, &f, j1, c75);
      realSubtract(&t, &t, j0, c75);
      realCopy(j0, j1);
      realCopy(j1, &t);
    }
    realMultiply(&t, &f, y1, c75);
    realSubtract(&t, &t, y0, c75);
    realCopy(y0, y1);
    realCopy(y1, &t);
    realAdd(&mu, &mu, const_1, c75);
  }
  return besselDone;
}

besselOutcome_t largeArgument(const real_t *nu, const real_t *x, real_t *j, real_t *y);

// J_ν for ν >= x > 250 (ν = fraction + whole): J at the highest order
// fraction + K below x from Hankel's expansion and the ascending
// recurrence, times the ratio J_ν/J_(fraction + K) from the descending
// recurrence started M orders above ν (Miller's method: J is the solution
// that falls with the order); M doubles from 64 until two ratios agree to
// 1E-45.
besselOutcome_t millerJ(const real_t *nu, const real_t *x, const real_t *fraction, int32_t whole, real_t *res) {
  real_t below, lowOrder, jLow, yLow;
  realSubtract(&below, x, fraction, c75);
  realToIntegralValue(&below, &below, DEC_ROUND_CEILING, c75);
  bool error = false;
  int32_t k = realToInt32Pelmo(&below, &error) - 1;
  if(k < 0) {
    k = 0;
  }
  realSetNaN(res);
  int32ToReal(&lowOrder, k);
  realAdd(&lowOrder, &lowOrder, fraction, c75);
  besselOutcome_t outcome = largeArgument(&lowOrder, x, &jLow, &yLow);
  if(outcome != besselDone) {
    return outcome;
  }
  real_t previous, tolerance, huge, tiny;
  realSetNaN(&previous);
  realSetOne(&tolerance);
  tolerance.exponent = -45;
  realSetOne(&huge);
  huge.exponent = 1000;
  realSetOne(&tiny);
  tiny.exponent = -1000;
  progressPollStart();
  int32_t loop = 0;
  for(int32_t m = 64; m <= 4096; m *= 2) {
    // f at the orders fraction + n, n from whole + m down to k
    real_t f0, f1, mu, c, t, atNu;
    realZero(&f1);
    realSetOne(&f0);
    realSetNaN(&atNu);
    int32ToReal(&mu, whole + m);
    realAdd(&mu, &mu, fraction, c75);
    for(int32_t n = whole + m; n > k; n--) {
      if(monitorExit(&loop, "Iter: ")) {
        return besselAborted;
      }
      // f_(n-1) = (2μ/x)·f_n - f_(n+1), μ = fraction + n
      realAdd(&c, &mu, &mu, c75);
      realDivide(&c, &c, x, c75);
      realMultiply(&t, &c, &f0, c75);
      realSubtract(&t, &t, &f1, c75);
      realCopy(&f1, &f0);
      realCopy(&f0, &t);
      realSubtract(&mu, &mu, const_1, c75);
      if(n - 1 == whole) {
        realCopy(&atNu, &f0);
      }
      if(!realCompareAbsLessThan(&f0, &huge)) {
        realMultiply(&f0, &f0, &tiny, c75);
        realMultiply(&f1, &f1, &tiny, c75);
        realMultiply(&atNu, &atNu, &tiny, c75);
      }
    }
    real_t ratio;
    realDivide(&ratio, &atNu, &f0, c75);
    if(!realIsNaN(&previous) && Kavlo_RelativeError(&ratio, &previous, &tolerance, c75)) {
      realMultiply(res, &ratio, &jLow, c75);
      return besselDone;
    }
    realCopy(&previous, &ratio);
  }
  return besselDone;
}

// J (when j is not null) and Y at order nu >= 0 for x > 250: Hankel's
// expansion at the fractional order, then the ascending recurrence; J by
// the series once the order reaches the argument.
besselOutcome_t largeArgument(const real_t *nu, const real_t *x, real_t *j, real_t *y) {
  real_t whole, fraction, ja, ya, jb, yb, next;
  realToIntegralValue(nu, &whole, DEC_ROUND_FLOOR, c75);
  realSubtract(&fraction, nu, &whole, c75);
  bool error = false;
  const int32_t steps = realToInt32Pelmo(&whole, &error);
  besselOutcome_t outcome = hankel(&fraction, x, &ja, &ya);
  if(outcome == besselDone && steps > 0) {
    realAdd(&next, &fraction, const_1, c75);
    outcome = hankel(&next, x, &jb, &yb);
    const bool jClimbs = j != nullptr && realCompareLessThan(nu, x);
    if(outcome == besselDone) {
      outcome = ascend(&fraction, x, steps - 1, jClimbs ? &ja : nullptr, &jb, &ya, &yb);
    }
    realCopy(&ja, &jb);
    realCopy(&ya, &yb);
    if(outcome == besselDone && j != nullptr && !jClimbs) {
      outcome = millerJ(nu, x, &fraction, steps, &ja);
    }
  }
  if(outcome != besselDone) {
    realSetNaN(&ja);
    realSetNaN(&ya);
  }
  if(j != nullptr) {
    realCopy(j, &ja);
  }
  realCopy(y, &ya);
  return outcome;
}

// (-1)^n·v for the integer n.
void signOfOrder(const real_t *n, real_t *v) {
  real_t half;
  realMultiply(&half, n, const_1on2, c75);
  if(!realIsAnInteger(&half)) {
    realChangeSign(v);
  }
}

bool orderTooLarge(const real_t *nu) {
  real_t bound;
  int32ToReal(&bound, besselMaxOrder);
  return !realCompareAbsLessThan(nu, &bound);
}

// J_ν(x), x > 0, at 75 digits.
besselOutcome_t besselJ75(const real_t *nu, const real_t *x, real_t *res) {
  real_t n;
  realCopyAbs(&n, nu);
  const bool negative = realIsNegative(nu) && !realIsZero(nu);
  if(negative && isInteger(nu)) {
    const besselOutcome_t outcome = besselJ75(&n, x, res);
    signOfOrder(&n, res);
    return outcome;
  }
  real_t limit;
  int32ToReal(&limit, seriesLimit);
  if(!realCompareGreaterThan(x, &limit)) {
    return seriesJ(nu, x, res);
  }
  real_t j, y;
  const besselOutcome_t outcome = largeArgument(&n, x, &j, &y);
  if(!negative || outcome != besselDone) {
    realCopy(res, &j);
    return outcome;
  }
  // J_-ν = cos νπ·J_ν - sin νπ·Y_ν
  real_t s, c, t;
  sinCosPi(&n, &s, &c);
  realMultiply(&t, &s, &y, c75);
  realChangeSign(&t);
  realFMA(res, &c, &j, &t, c75);
  return besselDone;
}

// Y_ν(x), x > 0, at 75 digits.
besselOutcome_t besselY75(const real_t *nu, const real_t *x, real_t *res) {
  real_t n, limit;
  realCopyAbs(&n, nu);
  const bool negative = realIsNegative(nu) && !realIsZero(nu);
  int32ToReal(&limit, seriesLimit);
  const bool small = !realCompareGreaterThan(x, &limit);
  besselOutcome_t outcome;
  if(isInteger(nu)) {
    if(small) {
      real_t y0, y1;
      bool error = false;
      const int32_t order = realToInt32Pelmo(&n, &error);
      outcome = seriesY01(x, &y0, &y1);
      if(outcome == besselDone && order > 1) {
        outcome = ascend(const_0, x, order - 1, nullptr, nullptr, &y0, &y1);
      }
      realCopy(res, order == 0 ? &y0 : &y1);
    }
    else {
      outcome = largeArgument(&n, x, nullptr, res);
    }
    if(negative) {
      signOfOrder(&n, res);
    }
    return outcome;
  }
  real_t s, c, t, j, y;
  if(small) {
    // Y_ν = (J_ν cos νπ - J_-ν)/sin νπ
    real_t minusNu;
    realMinus(&minusNu, nu, c75);
    outcome = seriesJ(nu, x, &j);
    if(outcome == besselDone) {
      outcome = seriesJ(&minusNu, x, &y);
    }
    sinCosPi(nu, &s, &c);
    realMultiply(&t, &j, &c, c75);
    realSubtract(&t, &t, &y, c75);
    realDivide(res, &t, &s, c75);
    return outcome;
  }
  outcome = largeArgument(&n, x, negative ? &j : nullptr, &y);
  if(!negative || outcome != besselDone) {
    realCopy(res, &y);
    return outcome;
  }
  // Y_-ν = sin νπ·J_ν + cos νπ·Y_ν
  sinCosPi(&n, &s, &c);
  realMultiply(&t, &c, &y, c75);
  realFMA(res, &s, &j, &t, c75);
  return besselDone;
}

}  // namespace

besselOutcome_t besselJ(const real_t *nu, const real_t *x, real_t *res, realContext_t *realContext) {
  real_t r;
  besselOutcome_t outcome = besselDone;
  if(realIsNaN(nu) || realIsSpecial(x) || realIsInfinite(nu) || orderTooLarge(nu)) {
    realSetNaN(&r);
  }
  else if(realIsZero(x)) {
    // J_0(0) = 1; J_ν(0) = 0 for ν > 0 and integers; infinite otherwise
    if(realIsZero(nu)) {
      realCopy(&r, const_1);
    }
    else if(!realIsNegative(nu) || isInteger(nu)) {
      realZero(&r);
    }
    else {
      realSetPlusInfinity(&r);
    }
  }
  else {
    outcome = besselJ75(nu, x, &r);
  }
  realPlus(res, &r, realContext);
  return outcome;
}

besselOutcome_t besselY(const real_t *nu, const real_t *x, real_t *res, realContext_t *realContext) {
  real_t r;
  besselOutcome_t outcome = besselDone;
  if(realIsNaN(nu) || realIsSpecial(x) || realIsInfinite(nu) || orderTooLarge(nu) || realIsNegative(x)) {
    realSetNaN(&r);
  }
  else if(realIsZero(x)) {
    realSetMinusInfinity(&r);
  }
  else {
    outcome = besselY75(nu, x, &r);
  }
  realPlus(res, &r, realContext);
  return outcome;
}

namespace {

void besselItem(bool secondKind) {
  const char *function = secondKind ? "In function fnBesselY:" : "In function fnBesselJ:";
  real_t x, nu;
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &nu) || !saveLastX()) {
    return;
  }
  if((realIsNaN(&x) || realIsNaN(&nu)) && !getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError(function, "cannot use NaN as order or argument", nullptr, nullptr);
    return;
  }
  const bool negative = realIsNegative(&x) && !realIsZero(&x);
  real_t ax, r;
  realCopyAbs(&ax, &x);
  besselOutcome_t outcome;
  if(!negative) {
    outcome = secondKind ? besselY(&nu, &x, &r, &ctxtReal39) : besselJ(&nu, &x, &r, &ctxtReal39);
    if(outcome == besselAborted) {
      displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
      return;
    }
    convertRealToResultRegister(&r, REGISTER_X, amNone);
  }
  else if(!secondKind && isInteger(&nu)) {
    // J_n(-x) = (-1)^n J_n(x)
    if(besselJ(&nu, &ax, &r, &ctxtReal39) == besselAborted) {
      displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
      return;
    }
    signOfOrder(&nu, &r);
    convertRealToResultRegister(&r, REGISTER_X, amNone);
  }
  else if(!getSystemFlag(FLAG_CPXRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError(function, secondKind ? "negative argument for Bessel function" : "negative argument for Bessel function of non-integer degree",
                    nullptr, nullptr);
    return;
  }
  else {
    // J_ν(-x) = e^(iνπ) J_ν(x); Y_ν(-x) = e^(-iνπ) Y_ν(x) + 2i cos νπ J_ν(x)
    real_t s, c, j, re, im;
    outcome = besselJ(&nu, &ax, &j, c75);
    if(outcome == besselDone && secondKind) {
      outcome = besselY(&nu, &ax, &r, c75);
    }
    if(outcome == besselAborted) {
      displayCalcErrorMessage(ERROR_SOLVER_ABORT, REGISTER_Z, REGISTER_X);
      return;
    }
    sinCosPi(&nu, &s, &c);
    if(!secondKind) {
      realMultiply(&re, &j, &c, c75);
      realMultiply(&im, &j, &s, c75);
    }
    else {
      real_t t;
      realMultiply(&re, &r, &c, c75);
      realMultiply(&im, &r, &s, c75);
      realChangeSign(&im);
      realMultiply(&t, &c, &j, c75);
      realAdd(&t, &t, &t, c75);
      realAdd(&im, &im, &t, c75);
    }
    real_t re39, im39;
    realPlus(&re39, &re, &ctxtReal39);
    realPlus(&im39, &im, &ctxtReal39);
    convertComplexToResultRegister(&re39, &im39, REGISTER_X);
  }
  adjustResult(REGISTER_X, true, false, REGISTER_X, REGISTER_Y, -1);
}

}  // namespace

void fnBesselJ(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  besselItem(false);
}

void fnBesselY(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  besselItem(true);
}
