// The 34-digit short paths of the hyperbolic functions and their inverses,
// the cube root, the real power and the complex sine, cosine and
// exponential.
//
// Rules of this file
//  1. Everything is computed in binary fixed point with BOUND_WORDS
//     fraction words (57 digits), or two (38) where rule 2 says, on the
//     cores of the exponential and the logarithm. Beside each value its
//     error is added up, in units of the last word, as the comment of each
//     step says; boundsAround then doubles the sum, so the intervals are
//     generous.
//  2. A result is given only when both ends of its interval round to the
//     same number in the caller's context (roundBounds); otherwise the
//     kernel answers false and the item takes the general route. The
//     power, the root and the exponentials first try two fraction words
//     where the bound allows, and three when those do not round alike; a
//     power or root whose interval in three words encloses a decimal
//     number that is its exact value, checked in integers, is that number
//     rounded once. A power of an integer exponent (up to 2^20) is formed
//     by squaring and multiplying, and where its interval does not round
//     alike, from the exact power in integers; a half-integer one as that
//     power times the square root. An exponential of a tiny argument is
//     its short series 1 + y + y^2/2.
//  3. Where the exact value lies strictly beyond the argument or 1 (sinh x
//     and artanh x above x, tanh x and arsinh x below it, cosh x above 1,
//     tanh below 1, y^x and y^(1/x) on the side of 1 that the signs of
//     ln y and x give), the end of the interval on the wrong side is
//     moved just past that number (boundsBeyond), so that the directed
//     rounding modes see the correction far below the 34th digit.
//  4. Small arguments go through series of the scaled argument's square,
//     the result being the argument's digits times the series: relative
//     precision down to the smallest numbers.
#include "mathematics/shortPathKernels.h"

#include "core/calculatorSettings.h"
#include "core/typeDefinitions.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/fixedPoint.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/trigonometryKernels.h"

#include "constants.h"

#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {
  constexpr int n = BOUND_WORDS;

  // Series coefficients and the base-2 logarithms of their magnitudes.
  constexpr int SERIES_TERMS = 19;              // 1/(2k+1)! up to 39!
  fixed_t arsinhCoefficient[SERIES_TERMS + 1];  // (2k)! / (4^k k!^2 (2k+1))
  fixed_t inverseOdd[SERIES_TERMS + 1];         // 1/(2k+1)
  double  log2Sinh[SERIES_TERMS + 2], log2Cosh[SERIES_TERMS + 2], log2Arsinh[SERIES_TERMS + 2];
  double  log2InverseOdd[SERIES_TERMS + 2];
  fixed_t ln10, inverseLn10, inverseLn2;        // 1/ln 10 and 1/ln 2 within 262 units
  fixed_t billionth;                            // 2^30 / 10^9 within a unit
  bool    tablesReady = false;

  void initTables(void) {
    fixed_t central;                            // (2k)! / (4^k k!^2)
    fxSetInteger(&central, 1);
    for(int k = 0; k <= SERIES_TERMS; k++) {
      if(k > 0) {
        fxMultiplySmall(&central, &central, (uint64_t)(2 * k - 1), FRACTION_WORDS);
        fxDivideSmall(&central, &central, (uint64_t)(2 * k), FRACTION_WORDS);
      }
      fxDivideSmall(&arsinhCoefficient[k], &central, (uint64_t)(2 * k + 1), FRACTION_WORDS);
      fixed_t one;
      fxSetInteger(&one, 1);
      fxDivideSmall(&inverseOdd[k], &one, (uint64_t)(2 * k + 1), FRACTION_WORDS);
    }
    for(int k = 0; k <= SERIES_TERMS + 1; k++) {
      log2Sinh[k] = -std::lgamma(2.0 * k + 2.0) / std::log(2.0);
      log2Cosh[k] = -std::lgamma(2.0 * k + 1.0) / std::log(2.0);
      log2Arsinh[k] = k <= SERIES_TERMS ? std::log2(fxToDouble(&arsinhCoefficient[k])) : log2Arsinh[k - 1];
      log2InverseOdd[k] = -std::log2(2.0 * k + 1.0);
    }
    int32_t e;
    fixedLnOfDecimal(const_10, &ln10, &e, FRACTION_WORDS);
    fxReciprocal(&ln10, &inverseLn10, n);
    fxReciprocal(fixedLn2(), &inverseLn2, n);
    fxSetInteger(&billionth, (int64_t)1 << 30);
    fxDivideSmall(&billionth, &billionth, 1000000000u, n);
    tablesReady = true;
  }

  inline int32_t leadingExponent(const real_t *x) {
    return x->exponent + x->digits - 1;
  }

  // Whether a positive x of at most 34 digits is 1 (1, 1.000 ...).
  inline bool isOne(const real_t *x) {
    return leadingExponent(x) == 0 && coefficientOf(x) == uint128PowerOfTen(x->digits - 1);
  }

  inline bool takes(const real_t *x) {
    return !realIsSpecial(x) && !realIsZero(x) && x->digits <= 34;
  }

  // Whether a kernel of the series takes x in ctx; the tables are made on
  // the first use.
  bool seriesKernelTakes(const real_t *x, const realContext_t *ctx) {
    if(!takes(x) || ctx->digits > 34) {
      return false;
    }
    if(!tablesReady) {
      initTables();
    }
    return true;
  }

  // The terms K of a series sum c_k u^k (k = 0 .. K) whose first term
  // left out, c_(K+1) u^(K+1), is below 2^-200, for 0 <= u < 1/4.
  int termsFor(const fixed_t *u, const double *log2Coefficient) {
    const double du = fxToDouble(u);
    const double log2u = du > 0x1p-200 ? std::log2(du) : -200.0;
    int k = 0;
    while(k < SERIES_TERMS && (k + 1) * log2u + log2Coefficient[k + 1] > -200.0) {
      k++;
    }
    return k;
  }

  // g = sum c_k u^k (signs alternating when alternate is set) by Horner's
  // rule: each step errs by the product's four units and the coefficient's
  // one, carried on times u, so below 8 units for u < 1/4 (and the error of
  // u times the derivative, below 1/2).
  void series(const fixed_t *u, bool alternate, const fixed_t *(*coefficient)(int), int terms, fixed_t *g) {
    *g = *coefficient(terms);
    for(int k = terms - 1; k >= 0; k--) {
      fixed_t p;
      fxMultiplyUnsigned(&p, g, u, n);
      if(alternate) {
        fxSubtract(g, coefficient(k), &p, n);
      }
      else {
        fxAdd(g, coefficient(k), &p, n);
      }
    }
  }

  const fixed_t *sinhCoefficient(int k) {
    return fixedInverseFactorial(2 * k + 1);
  }

  const fixed_t *coshCoefficient(int k) {
    return fixedInverseFactorial(2 * k);
  }

  const fixed_t *arsinhCoefficientOf(int k) {
    return &arsinhCoefficient[k];
  }

  const fixed_t *artanhCoefficient(int k) {
    return &inverseOdd[k];
  }

  // The pieces of a small argument: m = |x| 10^-E in [1, 10) and u = x^2
  // (absolute, within 5 units: |x| within one, its square 2|x| + 4 more).
  struct smallArgument_t {
    fixed_t m, u;
    int32_t exponent;
  };

  void smallArgument(const real_t *x, smallArgument_t *s) {
    fixed_t a;
    s->exponent = leadingExponent(x);
    decimalToFixed(x, -s->exponent, &s->m, n);
    decimalToFixed(x, 0, &a, n);
    fxMultiplyUnsigned(&s->u, &a, &a, n);
  }

  // b := |x| g(x^2) for the small argument s of x, g the series of the
  // coefficients (signs alternating when alternate is set) with g(0) = 1:
  // g within 8 + 5 units, m g within 10 * 13 + 1 + 4. The value lies
  // strictly below |x| (below set) or strictly above it.
  void smallSeriesBounds(const smallArgument_t *s, bool alternate, const fixed_t *(*coefficient)(int), const double *log2Coefficient,
                         bool negative, bool below, fixedBounds_t *b) {
    fixed_t g, p;
    series(&s->u, alternate, coefficient, termsFor(&s->u, log2Coefficient), &g);
    fxMultiplyUnsigned(&p, &s->m, &g, n);
    boundsAround(&p, 135.0, s->exponent, negative, b);
    boundsBeyond(b, &s->m, below);
  }

  // sinh |x| and cosh x for |x| < 10000 as bounds; either may be null.
  // Below 0.1 the series; above, e^|x| = v 10^k and e^-|x| = 10^-k / v:
  // sinh = 5 (v - w) 10^(k-1), cosh = 5 (v + w) 10^(k-1), w = 10^-2k / v.
  void hyperbolicBounds(const real_t *x, fixedBounds_t *sinhBounds, fixedBounds_t *coshBounds) {
    if(leadingExponent(x) <= -2) {
      smallArgument_t s;
      smallArgument(x, &s);
      if(sinhBounds != nullptr) {
        // sinh |x| = |x| (1 + x^2/6 + x^4/120 ...)
        smallSeriesBounds(&s, false, sinhCoefficient, log2Sinh, false, false, sinhBounds);
      }
      if(coshBounds != nullptr) {
        // within 8 + 5 units
        fixed_t c, one;
        series(&s.u, false, coshCoefficient, termsFor(&s.u, log2Cosh), &c);
        boundsAround(&c, 13.0, 0, false, coshBounds);
        fxSetInteger(&one, 1);
        boundsBeyond(coshBounds, &one, false);
      }
      return;
    }
    fixed_t y, v, w;
    int32_t k;
    decimalToFixed(x, 0, &y, n);               // within a unit
    fixedExp(&y, &v, &k, n);
    const double errorV = 48.0 + 3.5 * (k + 1);
    fxReciprocal(&v, &w, n);                    // w < 3.3: 256 + 10.5 errorV
    fxDividePowerOfTen(&w, 2 * k, &w);
    const double errorW = (256.0 + 10.5 * errorV) * std::pow(10.0, -2.0 * k) + 12.0;
    const double error = 5.0 * (errorV + errorW);
    if(sinhBounds != nullptr) {
      fixed_t d;
      fxSubtract(&d, &v, &w, n);
      fxMultiplySmall(&d, &d, 5, n);
      boundsAround(&d, error, k - 1, false, sinhBounds);
    }
    if(coshBounds != nullptr) {
      fixed_t s;
      fxAdd(&s, &v, &w, n);
      fxMultiplySmall(&s, &s, 5, n);
      boundsAround(&s, error, k - 1, false, coshBounds);
    }
  }

  inline bool belowTenThousand(const real_t *x) {
    return leadingExponent(x) <= 3;
  }

  // rho := q^(-1/k), k = 2 or 3, by Newton's rho := rho + rho (1 - q rho^k) / k
  // from the double's guess, 53 then 106 then 212 bits.
  void inverseRoot(const fixed_t *q, uint64_t k, double guess, fixed_t *rho) {
    fixed_t h, p, one;
    fxSetInteger(&one, 1);
    fxFromDouble(rho, guess);
    for(int bits = 53; bits < 64 * n + 8; bits *= 2) {
      fxMultiplyUnsigned(&p, rho, rho, n);
      if(k == 3) {
        fxMultiplyUnsigned(&p, &p, rho, n);
      }
      fxMultiplyUnsigned(&p, &p, q, n);
      fxSubtract(&h, &one, &p, n);
      fxMultiply(&h, &h, rho, n);
      if(fxIsNegative(&h)) {
        fxNegate(&h, &h, n);
        fxDivideSmall(&h, &h, k, n);
        fxSubtract(rho, rho, &h, n);
      }
      else {
        fxDivideSmall(&h, &h, k, n);
        fxAdd(rho, rho, &h, n);
      }
    }
  }

  // root := sqrt p for p in [1, 2^60) known within errorP units, and its
  // error: sqrt p = 2^e sqrt q with q = p 4^-e in [1, 4); rho = 1/sqrt q by
  // Newton's rho := rho + rho (1 - q rho^2) / 2 from a double's guess, 53
  // then 106 then 212 bits; sqrt q = q rho within 256 units and half the
  // error of q.
  void fixedSquareRoot(const fixed_t *p, double errorP, fixed_t *root, double *errorRoot) {
    fixed_t q, rho;
    const int e = (63 - __builtin_clzll(p->w[0])) / 2;
    if(e > 0) {
      fxShiftRight(&q, p, 2 * e, n);
    }
    else {
      q = *p;
    }
    const double errorQ = errorP / std::ldexp(1.0, 2 * e) + 1.0;
    inverseRoot(&q, 2, 1.0 / std::sqrt(fxToDouble(&q)), &rho);
    fxMultiplyUnsigned(root, &q, &rho, n);
    fxShiftLeft(root, root, e, n);
    *errorRoot = std::ldexp(256.0 + errorQ / 2.0, e);
  }

  // b := ln w for w in (1, 2^62) known within errorW units: w = 2^s w'
  // with w' in [1, 2), whose logarithm is within 24 units and the error
  // of w', and s ln 2 within s units.
  void lnOfSum(const fixed_t *w, double errorW, bool negative, fixedBounds_t *b) {
    fixed_t v, lnw, term;
    const int s = 63 - __builtin_clzll(w->w[0]);
    if(s > 0) {
      fxShiftRight(&v, w, s, n);
    }
    else {
      v = *w;
    }
    fixedLnCore(&v, &lnw, n);
    fxMultiplySmall(&term, fixedLn2(), (uint64_t)s, n);
    fxAdd(&lnw, &lnw, &term, n);
    boundsAround(&lnw, 24.0 + errorW / std::ldexp(1.0, s) + 1.0 + s, 0, negative, b);
  }

  // b := ln 2|x| + tau(t) (plus false) or ln 2|x| - tau(t) (minus true),
  // t = 1/x^2, for |x| >= 1E8 (exponent its power of ten), where
  // arsinh = ln 2|x| + t/4 - 3t^2/32 + 5t^3/96 - ... and
  // arcosh = ln 2x - t/4 - 3t^2/32 - 5t^3/96 - ...; the terms left out
  // stay below t^4 < 2^-212.
  void largeArgument(const real_t *x, int32_t exponent, bool minus, bool negative, fixedBounds_t *b) {
    fixed_t lnx, m, r, t, quarter, t2, t3, term;
    int32_t e;
    fixedLnOfDecimal(x, &lnx, &e, n);           // within 32 + |e|
    fxAdd(&lnx, &lnx, fixedLn2(), n);           // and one more
    decimalToFixed(x, -exponent, &m, n);
    fxReciprocal(&m, &r, n);                    // r <= 1 within 257
    fxMultiplyUnsigned(&t, &r, &r, n);          // within 518
    fxDividePowerOfTen(&t, 2 * exponent, &t);   // within 13 (10^-16 518 + 12)
    fxShiftRight(&quarter, &t, 2, n);
    fxMultiplyUnsigned(&t2, &t, &t, n);
    fxMultiplySmall(&term, &t2, 3, n);
    fxShiftRight(&term, &term, 5, n);
    fxMultiplyUnsigned(&t3, &t2, &t, n);
    if(minus) {
      fxSubtract(&lnx, &lnx, &quarter, n);
      fxSubtract(&lnx, &lnx, &term, n);
    }
    else {
      fxAdd(&lnx, &lnx, &quarter, n);
      fxSubtract(&lnx, &lnx, &term, n);
    }
    fxMultiplySmall(&term, &t3, 5, n);
    fxDivideSmall(&term, &term, 96, n);
    if(minus) {
      fxSubtract(&lnx, &lnx, &term, n);
    }
    else {
      fxAdd(&lnx, &lnx, &term, n);
    }
    // the tail within 20 units
    boundsAround(&lnx, 53.0 + std::fabs((double)e), 0, negative, b);
  }

  // Whether a rounded result may be an exact value that the general route
  // writes in its own form (an integer logarithm, an exact complex root):
  // fewer digits than ctx, or its last nine (last three below ten digits)
  // zero. A result that is not exact ends so only once in 10^9 (10^3).
  bool mayBeExact(const real_t *r, const realContext_t *ctx) {
    if(r->digits < ctx->digits) {
      return true;
    }
    if(ctx->digits < 10) {
      return r->lsu[0] == 0;
    }
    return r->lsu[0] == 0 && r->lsu[1] == 0 && r->lsu[2] == 0;
  }

  // A first attempt in two fraction words where its bound stays within
  // this many units of 2^-128: an interval of at most 2^-117 about a value
  // in [0.31, 3.2], below a tenth of the 34th digit, so that few such
  // attempts fail to round alike and are made again in three.
  constexpr double TWO_WORD_BUDGET = 512.0;

  // The bound of e^y in units of `words` fraction words, y within errorY
  // units of them: e^y = v 10^k within 48 + 3.5 (|k| + errorY) units, and
  // |k| is at most |y| / ln 10 + 1.
  inline double exponentialError(double y, double errorY) {
    return 48.0 + 3.5 * (std::fabs(y) * 0.43429448190325182 + 1.0 + errorY);
  }

  // Which side of 1 a value that is not 1 lies on, when the kernel knows
  // it from the decimal arguments (rule 3).
  enum side_t { SIDE_UNKNOWN, SIDE_ABOVE_ONE, SIDE_BELOW_ONE };

  // v := e^y for a tiny y, |y| < 2^-(64 words / 3 + 1) in `words` fraction
  // words, as 1 + y + y^2/2: the rest, at most |y|^3/6 e^|y|, is below a
  // sixth of a unit. v is within errorY (1 + 2^-43) units for y's error,
  // four more for the square and one for its halving. False for a larger y.
  bool tinyExponential(const fixed_t *y, int words, fixed_t *v) {
    fixed_t a, square;
    const bool negative = fxIsNegative(y);
    if(negative) {
      fxNegate(&a, y, words);
    }
    else {
      a = *y;
    }
    if(a.w[0] != 0 || fxToDouble(&a) >= std::ldexp(1.0, -(64 * words) / 3 - 1)) {
      return false;
    }
    fxMultiplyUnsigned(&square, &a, &a, words);
    fxShiftRight(&square, &square, 1, words);
    fxSetInteger(v, 1);
    if(negative) {
      fxSubtract(v, v, &a, words);
    }
    else {
      fxAdd(v, v, &a, words);
    }
    fxAdd(v, v, &square, words);
    return true;
  }

  // e^y rounded to ctx for |y| < 2^40 known within errorY units of `words`
  // (2 or 3) fraction words, times 10^tenPower; b receives its bounds. A
  // value near 1 (k = 0) on a known side is kept beyond 1, so that a power
  // with an exponent next to 0 rounds right in the directed modes.
  bool exponentialInWords(const fixed_t *y, double errorY, int words, int32_t tenPower, side_t side, fixedBounds_t *b, real_t *res,
                          const realContext_t *ctx) {
    fixed_t v;
    int32_t k = 0;
    double errorV;
    if(tinyExponential(y, words, &v)) {
      errorV = 1.01 * errorY + 6.0;
    }
    else {
      fixedExp(y, &v, &k, words);
      errorV = 48.0 + 3.5 * (std::fabs((double)k) + errorY);
    }
    for(int i = words + 1; i <= n; i++) {
      v.w[i] = 0;
    }
    boundsAround(&v, errorV, k + tenPower, false, b, words);
    if(k == 0 && tenPower == 0 && side != SIDE_UNKNOWN) {
      fixed_t one;
      fxSetInteger(&one, 1);
      boundsBeyond(b, &one, side == SIDE_BELOW_ONE);
    }
    return roundBounds(b, res, ctx);
  }

  // ---------------------------------------------------------------------
  // Exact powers
  // ---------------------------------------------------------------------
  // A power y^(num/den) that equals a decimal number c lies on a rounding
  // boundary of some mode (c itself, or the half of c's last digit), where
  // no interval rounds alike. Such a c, the bounds rounded half-even to
  // one digit more than ctx, is checked in integers: c^den = y^num.

  // The largest power compared, in digits.
  constexpr double EXACT_DIGITS = 2000.0;

  // The exponent num/den (den > 0, in lowest terms) of a power; den = 0
  // when it is too long to check.
  struct ratio_t {
    int64_t  num;
    uint64_t den;
  };

  // A positive number of at most 36 digits as C 10^e, C not divisible by
  // 10, and log10 C.
  struct stripped_t {
    uint128_t coefficient;
    int32_t   exponent;
    double    digits;
  };

  stripped_t stripped(const real_t *x) {
    stripped_t t = {coefficientOf(x), x->exponent, 0.0};
    while(t.coefficient % 10u == 0) {
      t.coefficient /= 10u;
      t.exponent++;
    }
    t.digits = std::log10((double)t.coefficient);
    return t;
  }

  // num/den = x (reciprocal false) or 1/x (true) for a non-zero x of at
  // most 34 digits.
  ratio_t ratioOf(const real_t *x, bool reciprocal) {
    const stripped_t t = stripped(x);
    if(t.coefficient > ((uint128_t)1 << 62) || t.exponent > 18 || t.exponent < -18) {
      return {0, 0};
    }
    uint64_t top = (uint64_t)t.coefficient, bottom = 1;
    const uint64_t power = (uint64_t)uint128PowerOfTen(t.exponent < 0 ? -t.exponent : t.exponent);
    if(t.exponent >= 0) {
      if(top > ((uint64_t)1 << 62) / power) {
        return {0, 0};
      }
      top *= power;
    }
    else {
      bottom = power;
      const uint64_t g = Kavlo_int_gcd(top, bottom);
      top /= g;
      bottom /= g;
    }
    if(reciprocal) {
      std::swap(top, bottom);
    }
    return {realIsNegative(x) ? -(int64_t)top : (int64_t)top, bottom};
  }

  void setWide(mpz_t z, uint128_t v) {
    mpz_set_ui(z, (unsigned long)(uint64_t)(v >> 64));
    mpz_mul_2exp(z, z, 64);
    mpz_add_ui(z, z, (unsigned long)(uint64_t)v);
  }

  // Whether c = y^(num/den) exactly for positive y and c: with y = Y 10^a
  // and c = C 10^b, C^den 10^s = Y^num (s = b den - a num) for num > 0,
  // C^den Y^|num| 10^s = 1 (s = b den + a |num|) for num < 0. False too
  // when a power would pass EXACT_DIGITS. Every GMP number is cleared.
  bool isExactPower(const real_t *y, ratio_t e, const real_t *c) {
    const stripped_t Y = stripped(y), C = stripped(c);
    const uint64_t magnitude = e.num < 0 ? (uint64_t)-e.num : (uint64_t)e.num;
    if(e.den == 0 || (double)magnitude * Y.digits > EXACT_DIGITS || (double)e.den * C.digits > EXACT_DIGITS || e.den > 1000000) {
      return false;
    }
    const double s = e.num > 0 ? (double)C.exponent * (double)e.den - (double)Y.exponent * (double)magnitude
                               : (double)C.exponent * (double)e.den + (double)Y.exponent * (double)magnitude;
    if(std::fabs(s) > 2.0 * EXACT_DIGITS) {
      return false;                             // the magnitudes differ
    }
    mpz_t left, right, scale;
    mpz_init(left);
    mpz_init(right);
    mpz_init(scale);
    setWide(left, C.coefficient);
    mpz_pow_ui(left, left, (unsigned long)e.den);
    setWide(right, Y.coefficient);
    mpz_pow_ui(right, right, (unsigned long)magnitude);
    if(e.num < 0) {
      mpz_mul(left, left, right);
      mpz_set_ui(right, 1);
    }
    mpz_ui_pow_ui(scale, 10, (unsigned long)std::fabs(s));
    if(s > 0) {
      mpz_mul(left, left, scale);
    }
    else {
      mpz_mul(right, right, scale);
    }
    const bool equal = mpz_cmp(left, right) == 0;
    mpz_clear(left);
    mpz_clear(right);
    mpz_clear(scale);
    return equal;
  }

  // res := value rounded once to ctx when that is a normal number of ctx;
  // false (res untouched) beyond them, which the general route reports.
  bool roundOnceIntoRange(const real_t *value, real_t *res, const realContext_t *ctx) {
    realContext_t round = *ctx;
    round.status = 0;
    real_t r;
    realPlus(&r, value, &round);
    if((round.status & (DEC_Overflow | DEC_Underflow | DEC_Subnormal | DEC_Clamped)) != 0) {
      return false;
    }
    realCopy(res, &r);
    return true;
  }

  // res := y^e rounded to ctx when the bounds b of it enclose an exact
  // result c (see above).
  bool exactPower(const fixedBounds_t *b, const real_t *y, ratio_t e, real_t *res, const realContext_t *ctx) {
    realContext_t wide = wideContext(ctx, ctx->digits + 1);   // the candidate may lie at an end of ctx's range
    wide.round = DEC_ROUND_HALF_EVEN;
    real_t c;
    return roundBounds(b, &c, &wide) && isExactPower(y, e, &c) && roundOnceIntoRange(&c, res, ctx);
  }

  // res := y^N rounded once to ctx from its exact value, for an integer N
  // whose power of y's coefficient has at most EXACT_DIGITS digits: with
  // y = Y 10^a, Y^|N| 10^(a N) for N > 0, 10^(-a |N|) / Y^|N| for N < 0
  // (the quotient to ctx->digits + 3 digits and more); its leading
  // ctx->digits + 2 digits, the last made odd when anything follows, are
  // rounded once. False beyond the normal numbers. Every GMP number is
  // cleared.
  bool exactIntegerPower(const real_t *y, int64_t N, real_t *res, const realContext_t *ctx) {
    const stripped_t Y = stripped(y);
    const uint64_t magnitude = N < 0 ? (uint64_t)-N : (uint64_t)N;
    if((double)magnitude * Y.digits > EXACT_DIGITS) {
      return false;
    }
    mpz_t power, quotient, remainder;
    mpz_init(power);
    mpz_init(quotient);
    mpz_init(remainder);
    setWide(power, Y.coefficient);
    mpz_pow_ui(power, power, (unsigned long)magnitude);
    int64_t exponent;                           // of the last digit of the quotient
    bool sticky = false;
    if(N > 0) {
      mpz_set(quotient, power);
      exponent = (int64_t)Y.exponent * (int64_t)magnitude;
    }
    else {
      const int64_t shift = (int64_t)mpz_sizeinbase(power, 10) + ctx->digits + 3;
      mpz_ui_pow_ui(quotient, 10, (unsigned long)shift);
      mpz_tdiv_qr(quotient, remainder, quotient, power);
      sticky = mpz_sgn(remainder) != 0;
      exponent = -(int64_t)Y.exponent * (int64_t)magnitude - shift;
    }
    char digits[(size_t)EXACT_DIGITS + 80];
    const size_t length = mpz_sizeinbase(quotient, 10) + 2;
    const bool fits = length < sizeof(digits);
    if(fits) {
      mpz_get_str(digits, 10, quotient);
    }
    mpz_clear(power);
    mpz_clear(quotient);
    mpz_clear(remainder);
    if(!fits) {
      return false;
    }
    const int64_t all = (int64_t)strlen(digits), kept = ctx->digits + 2;
    char text[64];
    for(int64_t i = 0; i < kept; i++) {
      text[i] = i < all ? digits[i] : '0';
    }
    for(int64_t i = kept; i < all; i++) {
      sticky = sticky || digits[i] != '0';
    }
    if(sticky && ((text[kept - 1] - '0') & 1) == 0) {
      text[kept - 1]++;
    }
    exponent += all - kept;
    if(exponent > 100000 || exponent < -100000) {
      return false;
    }
    snprintf(text + kept, sizeof(text) - (size_t)kept, "E%d", (int)exponent);
    realContext_t wide = wideContext(ctx, (int32_t)kept);
    real_t value;
    stringToReal(&value, text, &wide);          // exact: kept digits
    return roundOnceIntoRange(&value, res, ctx);
  }

  // e^y rounded to ctx for |y| < 2^40 known within errorY units of
  // BOUND_WORDS fraction words, times 10^tenPower: in two words first when
  // their bound allows (y cut to them within one unit more), in three when
  // that does not round alike. For a power base^exponent (base not null)
  // whose bounds in three words do not round alike, the exact result.
  bool exponentialBounds(const fixed_t *y, double errorY, int32_t tenPower, side_t side, const real_t *base, ratio_t exponent, real_t *res,
                         const realContext_t *ctx) {
    const double errorY2 = errorY * 0x1p-64 + 1.0;
    fixedBounds_t b;
    if(exponentialError(fxToDouble(y), errorY2) <= TWO_WORD_BUDGET && exponentialInWords(y, errorY2, 2, tenPower, side, &b, res, ctx)) {
      return true;
    }
    if(exponentialInWords(y, errorY, n, tenPower, side, &b, res, ctx)) {
      return true;
    }
    return base != nullptr && exactPower(&b, base, exponent, res, ctx);
  }

  // l := |ln y| in `words` fraction words for a finite positive y, and
  // errorL its error (32 + |E| units, E the power of ten of y's leading
  // digit); whether ln y is negative.
  bool magnitudeOfLn(const real_t *y, int words, fixed_t *l, double *errorL) {
    int32_t e;
    fixedLnOfDecimal(y, l, &e, words);
    *errorL = 32.0 + std::fabs((double)e);
    const bool negative = fxIsNegative(l);
    if(negative) {
      fxNegate(l, l, words);
    }
    return negative;
  }

  // The largest integer exponent that the powers by multiplication take.
  constexpr uint64_t LARGEST_INTEGER_EXPONENT = (uint64_t)1 << 20;

  // v := v / 10^9 for v >= 2^31 (then v >= 2.1), as v (2^30 / 10^9) 2^-30,
  // the decimal exponent raised by nine; the relative error r (in units of
  // the last word) grows by two: the constant's unit, the product's four
  // units and the shift's one, relative to v >= 2.1.
  void shedNineDigits(fixed_t *v, int64_t *decimalExponent, double *r) {
    fxMultiplyUnsigned(v, v, &billionth, n);
    fxShiftRight(v, v, 30, n);
    *decimalExponent += 9;
    *r += 2.0;
  }

  // b := y^N for a positive y of at most 34 digits and an integer N with
  // 1 <= |N| <= LARGEST_INTEGER_EXPONENT: y = m 10^E, m in [1, 10) within
  // a unit; m^|N| = v 10^D by squaring and multiplying from the top bit
  // of |N|, v kept below 2^31 before each product by shedding nine
  // digits into D, so that v >= 1 and every product's four units are at most
  // four relative units: a square doubles the relative error and adds
  // four, a product by m adds m's one and four. For a negative N, 1/v
  // after v is brought into [1, 10): within 256 units and v's relative
  // error. False when the result is far outside the exponent range.
  bool integerPowerBounds(const real_t *y, int64_t N, fixedBounds_t *b) {
    const uint64_t magnitude = N < 0 ? (uint64_t)-N : (uint64_t)N;
    const int32_t E = leadingExponent(y);
    fixed_t m, v;
    decimalToFixed(y, -E, &m, n);
    v = m;
    double r = 1.0;
    int64_t decimalExponent = 0;
    for(int bit = 62 - __builtin_clzll(magnitude); bit >= 0; bit--) {
      if(v.w[0] >= ((uint64_t)1 << 31)) {
        shedNineDigits(&v, &decimalExponent, &r);
      }
      fxMultiplyUnsigned(&v, &v, &v, n);
      decimalExponent *= 2;                     // (v 10^D)^2 = v^2 10^2D
      r = 2.0 * r + 5.0;
      if(((magnitude >> bit) & 1u) != 0) {
        if(v.w[0] >= ((uint64_t)1 << 31)) {
          shedNineDigits(&v, &decimalExponent, &r);
        }
        fxMultiplyUnsigned(&v, &v, &m, n);
        r += 6.0;
      }
    }
    decimalExponent += (int64_t)E * (int64_t)magnitude;
    if(decimalExponent > 7000 || decimalExponent < -7000) {
      return false;
    }
    if(N > 0) {
      boundsAround(&v, r * fxToDouble(&v), (int32_t)decimalExponent, false, b);
      return true;
    }
    // v into [1, 10) (one more relative unit), then 1/v in (0.1, 1]
    if(v.w[0] >= ((uint64_t)1 << 31)) {
      shedNineDigits(&v, &decimalExponent, &r);
    }
    int digits = 0;
    for(uint64_t whole = v.w[0]; whole >= 10u; whole /= 10u) {
      digits++;
    }
    if(digits > 0) {
      fxDivideSmall(&v, &v, (uint64_t)uint128PowerOfTen(digits), n);
      decimalExponent += digits;
      r += 1.0;
    }
    fixed_t reciprocal;
    fxReciprocal(&v, &reciprocal, n);
    boundsAround(&reciprocal, 256.0 + r, (int32_t)-decimalExponent, false, b);
    return true;
  }

  // b := sqrt y for a positive y of at most 34 digits: y = m 10^2q with m
  // in [1, 100) within a unit, sqrt y = sqrt m 10^q.
  void squareRootBounds(const real_t *y, fixedBounds_t *b) {
    const int32_t E = leadingExponent(y);
    const int32_t q = E >= 0 ? E / 2 : -((1 - E) / 2);
    fixed_t m, root;
    double errorRoot;
    decimalToFixed(y, -2 * q, &m, n);
    fixedSquareRoot(&m, 1.0, &root, &errorRoot);
    boundsAround(&root, errorRoot, q, false, b);
  }

  // b := y^(N + 1/2) = y^N sqrt y (y^N by integerPowerBounds, |N| at most
  // LARGEST_INTEGER_EXPONENT); false as integerPowerBounds.
  bool halfIntegerPowerBounds(const real_t *y, int64_t N, fixedBounds_t *b) {
    fixedBounds_t power, root;
    squareRootBounds(y, &root);
    if(N == 0) {
      *b = root;
      return true;
    }
    if(!integerPowerBounds(y, N, &power)) {
      return false;
    }
    boundsMultiply(&power, &root, b);
    return true;
  }

  // Beyond this |ln| the power and the root overflow or fall below the
  // normal numbers (ln 1E6145 = 14149.7, ln 1E-6143 = -14144.6), which
  // their general route reports.
  constexpr double LARGEST_EXPONENT = 14150.0;

  // z := x ln y in `words` fraction words for a positive y and the
  // fixed-point a = |x|, and its error in their units; false when
  // |x ln y| > LARGEST_EXPONENT or the error is beyond the exponential's
  // reach.
  bool powerExponent(const real_t *y, const real_t *x, const fixed_t *a, int words, fixed_t *z, double *errorZ) {
    fixed_t l;
    double errorL;
    const bool lNegative = magnitudeOfLn(y, words, &l, &errorL);
    const double ld = fxToDouble(&l), ad = fxToDouble(a);
    if(ad * ld > LARGEST_EXPONENT) {
      return false;
    }
    // z = |x| |ln y| within |ln y| + |x| errorL + 4 (a cut to fewer words
    // is still within a unit of them)
    *errorZ = ld + ad * errorL + 4.0;
    if(*errorZ > 0x1p40) {
      return false;
    }
    fxMultiplyUnsigned(z, a, &l, words);
    if(lNegative != realIsNegative(x)) {
      fxNegate(z, z, words);
    }
    return true;
  }

  // The complex result re + i im, when both parts round in ctx; the outputs
  // stay untouched otherwise.
  bool roundComplex(const fixedBounds_t *re, const fixedBounds_t *im, real_t *resReal, real_t *resImag, const realContext_t *ctx) {
    real_t r, i;
    if(!roundBounds(re, &r, ctx) || !roundBounds(im, &i, ctx)) {
      return false;
    }
    realCopy(resReal, &r);
    realCopy(resImag, &i);
    return true;
  }
}

realContext_t shortPathContext(void) {
  realContext_t ctx = ctxtReal34;
  ctx.digits = significantDigits == 0 ? 34 : significantDigits;
  ctx.status = 0;
  return ctx;
}

bool Kavlo_SinhCosh34(const real_t *x, real_t *sinhOut, real_t *coshOut, realContext_t *ctx) {
  if(!seriesKernelTakes(x, ctx) || !belowTenThousand(x)) {
    return false;
  }
  fixedBounds_t s, c;
  hyperbolicBounds(x, sinhOut != nullptr ? &s : nullptr, coshOut != nullptr ? &c : nullptr);
  real_t sinhResult, coshResult;
  if(sinhOut != nullptr) {
    s.negative = realIsNegative(x);
    if(!roundBounds(&s, &sinhResult, ctx)) {
      return false;
    }
  }
  if(coshOut != nullptr && !roundBounds(&c, &coshResult, ctx)) {
    return false;
  }
  if(sinhOut != nullptr) {
    realCopy(sinhOut, &sinhResult);
  }
  if(coshOut != nullptr) {
    realCopy(coshOut, &coshResult);
  }
  return true;
}

bool Kavlo_Tanh34(const real_t *x, real_t *res, realContext_t *ctx) {
  if(!seriesKernelTakes(x, ctx)) {
    return false;
  }
  const bool negative = realIsNegative(x);
  fixedBounds_t t;
  fixed_t one;
  fxSetInteger(&one, 1);
  const int32_t exponent = leadingExponent(x);
  if(exponent <= -2) {
    // tanh x = x (sinh x / x) / cosh x: the two series within 13 units,
    // the reciprocal of cosh within 256 + 13, their product within 290,
    // times m within 10 * 290 + 5
    smallArgument_t s;
    smallArgument(x, &s);
    fixed_t g, c, r, q;
    series(&s.u, false, sinhCoefficient, termsFor(&s.u, log2Sinh), &g);
    series(&s.u, false, coshCoefficient, termsFor(&s.u, log2Cosh), &c);
    fxReciprocal(&c, &r, n);
    fxMultiplyUnsigned(&q, &g, &r, n);
    fxMultiplyUnsigned(&q, &q, &s.m, n);
    boundsAround(&q, 2905.0, s.exponent, negative, &t);
    boundsBeyond(&t, &s.m, true);
  }
  else {
    fixed_t y;
    fxZero(&y);
    if(exponent < 2) {
      decimalToFixed(x, 0, &y, n);              // within a unit
    }
    if(exponent >= 2 || y.w[0] >= 60) {
      // 1 - tanh |x| = 2 / (e^2|x| + 1) < 2 e^-120 < 2^20 units
      boundsAround(&one, (double)(1u << 20), 0, negative, &t);
    }
    else {
      // tanh |x| = 1 - q, q = 2 10^-k / (v + 10^-k) with e^2|x| = v 10^k
      fixed_t v, d, tenth, r;
      int32_t k;
      fxAdd(&y, &y, &y, n);                     // within two units
      fixedExp(&y, &v, &k, n);
      const double errorV = 48.0 + 3.5 * (k + 2);
      fxDividePowerOfTen(&one, k, &tenth);      // within twelve units
      fxAdd(&d, &v, &tenth, n);                 // d >= 0.31: 1/d < 3.3
      fxReciprocal(&d, &r, n);
      const double errorR = 256.0 + 10.5 * (errorV + 12.0);
      fxAdd(&r, &r, &r, n);
      fxDividePowerOfTen(&r, k, &r);
      const double errorQ = 2.0 * errorR * std::pow(10.0, -(double)k) + 12.0;
      fixed_t value;
      fxSubtract(&value, &one, &r, n);
      boundsAround(&value, errorQ, 0, negative, &t);
    }
    boundsBeyond(&t, &one, true);
  }
  return roundBounds(&t, res, ctx);
}

bool Kavlo_ArcSinh34(const real_t *x, real_t *res, realContext_t *ctx) {
  if(!seriesKernelTakes(x, ctx)) {
    return false;
  }
  const bool negative = realIsNegative(x);
  const int32_t exponent = leadingExponent(x);
  fixed_t a;
  fixedBounds_t b;
  fxZero(&a);
  if(exponent <= 7) {
    decimalToFixed(x, 0, &a, n);                // within a unit
  }
  if(exponent <= -2 && a.w[0] == 0 && a.w[1] < ((uint64_t)1 << 58)) {
    // |x| < 2^-6: arsinh x = x (1 - x^2/6 + 3 x^4/40 ...)
    smallArgument_t s;
    smallArgument(x, &s);
    smallSeriesBounds(&s, true, arsinhCoefficientOf, log2Arsinh, negative, true, &b);
  }
  else if(exponent <= 7) {
    // ln(|x| + sqrt(x^2 + 1)) for 2^-6 <= |x| < 1E8
    fixed_t p, one, root, w;
    fxMultiplyUnsigned(&p, &a, &a, n);
    fxSetInteger(&one, 1);
    fxAdd(&p, &p, &one, n);                     // p in [1, 2^54)
    double errorRoot;
    fixedSquareRoot(&p, 2.0 * fxToDouble(&a) + 4.0, &root, &errorRoot);
    fxAdd(&w, &a, &root, n);                    // w > 1
    lnOfSum(&w, errorRoot + 1.0, negative, &b);
  }
  else {
    // |x| >= 1E8: ln 2|x| + t/4 - 3t^2/32 + 5t^3/96, t = 1/x^2
    largeArgument(x, exponent, false, negative, &b);
  }
  return roundBounds(&b, res, ctx);
}

bool Kavlo_Power34(const real_t *y, const real_t *x, real_t *res, realContext_t *ctx) {
  if(!takes(y) || !takes(x) || realIsNegative(y) || ctx->digits > 34 || leadingExponent(x) > 15) {
    return false;
  }
  if(isOne(y)) {
    return false;                               // the general route's exact 1
  }
  if(x->digits == 1 && x->exponent == -1 && x->lsu[0] == 5 && !realIsNegative(x)) {
    // y^0.5 is the square root, rounded once in ctx (an exact root in the
    // decimal library's form), always a normal number
    realContext_t c = *ctx;
    return Kavlo_SquareRoot34(y, res, &c);
  }
  if(!tablesReady) {
    initTables();
  }
  // An integer exponent by multiplication, far cheaper than e^(x ln y)
  const ratio_t exponent = ratioOf(x, false);
  fixedBounds_t b;
  if(exponent.den == 1 && exponent.num != 0 && (uint64_t)(exponent.num < 0 ? -exponent.num : exponent.num) <= LARGEST_INTEGER_EXPONENT
     && integerPowerBounds(y, exponent.num, &b) && (roundBounds(&b, res, ctx) || exactIntegerPower(y, exponent.num, res, ctx))) {
    return true;
  }
  // A half-integer exponent N + 1/2 (num odd) as y^N sqrt y, alike
  if(exponent.den == 2 && (uint64_t)(exponent.num < 0 ? -exponent.num : exponent.num) < 2 * LARGEST_INTEGER_EXPONENT
     && halfIntegerPowerBounds(y, (exponent.num - 1) / 2, &b) && (roundBounds(&b, res, ctx) || exactPower(&b, y, exponent, res, ctx))) {
    return true;
  }
  fixed_t a, z;
  decimalToFixed(x, 0, &a, n);                  // within a unit
  const double ad = fxToDouble(&a);
  // All in two fraction words when the bound of the result allows it:
  // |ln y| is below 2.31 (|E| + 1) for the power of ten E of y's leading
  // digit, and so is the error of ln y, 32 + |E| units, as the power
  // below says.
  const double ey = std::fabs((double)leadingExponent(y));
  const double lnBound = 2.31 * (ey + 1.0);
  // y^x lies above 1 when y > 1 and x > 0 or y < 1 and x < 0
  const side_t side = (leadingExponent(y) >= 0) != realIsNegative(x) ? SIDE_ABOVE_ONE : SIDE_BELOW_ONE;
  double errorZ;
  if(exponentialError(ad * lnBound, lnBound + ad * (32.0 + ey) + 4.0) <= TWO_WORD_BUDGET && powerExponent(y, x, &a, 2, &z, &errorZ)
     && exponentialInWords(&z, errorZ, 2, 0, side, &b, res, ctx)) {
    return true;
  }
  if(!powerExponent(y, x, &a, n, &z, &errorZ)) {
    return false;
  }
  return exponentialBounds(&z, errorZ, 0, side, y, exponent, res, ctx);
}

bool Kavlo_SinCosComplex34(const real_t *a, const real_t *b, bool cosine, real_t *resReal, real_t *resImag, realContext_t *ctx) {
  if(!takes(a) || !takes(b) || !belowTenThousand(b) || ctx->digits > 34) {
    return false;
  }
  fixedBounds_t sine, cos, sinh, cosh, re, im;
  if(!Kavlo_SineCosineBounds34(a, &sine, &cos)) {
    return false;
  }
  if(!tablesReady) {
    initTables();
  }
  hyperbolicBounds(b, &sinh, &cosh);
  sinh.negative = realIsNegative(b);
  // sin(a + bi) = sin a cosh b + i cos a sinh b
  // cos(a + bi) = cos a cosh b - i sin a sinh b
  boundsMultiply(cosine ? &cos : &sine, &cosh, &re);
  boundsMultiply(cosine ? &sine : &cos, &sinh, &im);
  if(cosine) {
    im.negative = !im.negative;
  }
  return roundComplex(&re, &im, resReal, resImag, ctx);
}

// The square root in integers. x = M 10^E is scaled to N = M 10^k of 67 or
// 68 digits with E - k even, so that sqrt x = sqrt N 10^((E - k)/2) and the
// integer root s of N has 34 digits. The rounding is exact: the root of N
// shifted left by 2t bits is s 2^t + l with l < 2^t and a remainder; the
// true root lies above s + 1/2 exactly when l >= 2^(t-1) (it cannot lie
// on s + 1/2, whose square is not an integer), and is s itself when l and
// the remainder are zero.
namespace {
  // A number below 2^256 in four little-endian words.
  struct wide256_t {
    uint64_t w[4];
  };

  // a b for a, b < 2^128
  wide256_t wideMultiply(uint128_t a, uint128_t b) {
    const uint64_t a0 = (uint64_t)a, a1 = (uint64_t)(a >> 64), b0 = (uint64_t)b, b1 = (uint64_t)(b >> 64);
    const uint128_t p00 = (uint128_t)a0 * b0, p01 = (uint128_t)a0 * b1, p10 = (uint128_t)a1 * b0, p11 = (uint128_t)a1 * b1;
    wide256_t r;
    r.w[0] = (uint64_t)p00;
    uint128_t t = (p00 >> 64) + (uint64_t)p01 + (uint64_t)p10;
    r.w[1] = (uint64_t)t;
    t = (t >> 64) + (p01 >> 64) + (p10 >> 64) + (uint64_t)p11;
    r.w[2] = (uint64_t)t;
    r.w[3] = (uint64_t)((t >> 64) + (p11 >> 64));
    return r;
  }

  int wideCompare(const wide256_t *a, const wide256_t *b) {
    for(int i = 3; i >= 0; i--) {
      if(a->w[i] != b->w[i]) {
        return a->w[i] < b->w[i] ? -1 : 1;
      }
    }
    return 0;
  }

  // n / d for a d of 64 bits whose quotient fits 64 bits (n < d 2^64).
  uint64_t divideByWord(uint128_t n, uint64_t d) {
#if defined(__x86_64__)
    uint64_t q, r;
    __asm__("divq %4" : "=a"(q), "=d"(r) : "a"((uint64_t)n), "d"((uint64_t)(n >> 64)), "rm"(d));
    return q;
#else
    return (uint64_t)(n / d);
#endif
  }

  // The integer root of a 128-bit a >= 2^126: a double's root (53 bits) of
  // its top 63 bits, converted through signed words, one Newton step in
  // machine words (which leaves it within one, whatever the precision of
  // the floating-point root), then the exact correction.
  uint64_t rootOfTwoWords(uint128_t a) {
    constexpr double TWO_TO_65 = 36893488147419103232.0;
    constexpr double BELOW_TWO_TO_63 = 9223372036854774784.0;   // the largest double below 2^63
    const double root = std::sqrt((double)(int64_t)(a >> 65) * TWO_TO_65);
    uint64_t s = (uint64_t)(int64_t)std::min(root * 0.5, BELOW_TWO_TO_63) << 1;
    if(s < ((uint64_t)1 << 63)) {
      s = (uint64_t)1 << 63;                    // the root of a >= 2^126
    }
    // (s + a/s) / 2 as s/2 + (a/2)/s, whose quotient fits a word
    const uint128_t newton = (uint128_t)(s >> 1) + divideByWord(a >> 1, s);
    uint64_t t = newton > UINT64_MAX ? UINT64_MAX : (uint64_t)newton;
    while((uint128_t)t * t > a) {
      t--;
    }
    while(t < UINT64_MAX && (uint128_t)(t + 1) * (t + 1) <= a) {
      t++;
    }
    return t;
  }

  struct integerRoot_t {
    uint128_t root;                             // floor(sqrt N)
    bool      exact;                            // N = root^2
    bool      aboveHalf;                        // sqrt N > root + 1/2
  };

  // The integer square root of 10^66 <= N < 10^68 (2^219 < N < 2^226) by one
  // step of the divide-and-conquer root on N shifted left by 2t = 30 to 36
  // bits, which brings its top word to at least 2^62: the root s' of the
  // two top words, then the next word of the root as the quotient of the
  // remainder and the next word by 2 s', at most one too large, which the
  // square of the candidate mends. A quotient of 2^64 is taken as 2^64 - 1:
  // the root lies below (s' + 1) 2^64, so it is then s' 2^64 + 2^64 - 1
  // exactly. The root of N is the exact root of the shifted number shifted
  // back by t.
  integerRoot_t integerSquareRoot(const wide256_t *N) {
    const int shift = __builtin_clzll(N->w[3]) & ~1;
    const int t = shift / 2;
    wide256_t a;
    a.w[3] = (N->w[3] << shift) | (N->w[2] >> (64 - shift));
    a.w[2] = (N->w[2] << shift) | (N->w[1] >> (64 - shift));
    a.w[1] = (N->w[1] << shift) | (N->w[0] >> (64 - shift));
    a.w[0] = N->w[0] << shift;
    const uint128_t high = ((uint128_t)a.w[3] << 64) | a.w[2];
    const uint64_t sTop = rootOfTwoWords(high);
    const uint128_t rTop = high - (uint128_t)sTop * sTop;     // <= 2 sTop
    // q = (rTop 2^64 + w1) / (2 sTop), through halves so that it fits
    const uint128_t halfNumerator = ((rTop >> 1) << 64) | ((uint128_t)(rTop & 1u) << 63) | (a.w[1] >> 1);
    const bool capped = (uint64_t)(halfNumerator >> 64) >= sTop;
    const uint64_t q = capped ? UINT64_MAX : divideByWord(halfNumerator, sTop);
    uint128_t s = ((uint128_t)sTop << 64) | q;
    wide256_t square = wideMultiply(s, s);
    if(!capped && wideCompare(&square, &a) > 0) {
      s--;
      square = wideMultiply(s, s);
    }
    const uint128_t l = s & ((((uint128_t)1) << t) - 1);
    return {s >> t, l == 0 && wideCompare(&square, &a) == 0, l >= (((uint128_t)1) << (t - 1))};
  }

  // Whether a positive result whose kept digits end in `odd` parity, with
  // the discarded part compared to half a unit (-1, 0, 1) and zero or not,
  // rounds up in the rounding mode.
  bool roundsUp(enum rounding round, int halfComparison, bool discardedIsZero, bool keptIsOdd) {
    switch(round) {
      case DEC_ROUND_HALF_EVEN: return halfComparison > 0 || (halfComparison == 0 && keptIsOdd);
      case DEC_ROUND_HALF_UP:   return halfComparison >= 0;
      case DEC_ROUND_HALF_DOWN: return halfComparison > 0;
      case DEC_ROUND_UP:
      case DEC_ROUND_CEILING:   return !discardedIsZero;
      default:                  return false;   // down, floor (the root is positive)
    }
  }

  constexpr uint64_t TEN_TO_18 = 1000000000000000000ull;

  // Whether the root takes a context: 1 to 34 digits, one of the seven
  // rounding modes.
  bool rootTakesContext(const realContext_t *ctx) {
    switch(ctx->round) {
      case DEC_ROUND_HALF_EVEN: case DEC_ROUND_HALF_UP: case DEC_ROUND_HALF_DOWN: case DEC_ROUND_UP:
      case DEC_ROUND_CEILING: case DEC_ROUND_DOWN: case DEC_ROUND_FLOOR:
        return ctx->digits >= 1 && ctx->digits <= 34;
      default:
        return false;
    }
  }

  // The number of decimal digits of 0 < m < 10^34: 34 at once when the
  // leading digit is there, else from its bit length b, floor(b log10 2) or
  // one more.
  int32_t decimalDigits(uint128_t m) {
    if(m >= uint128PowerOfTen(33)) {
      return 34;
    }
    const uint64_t high = (uint64_t)(m >> 64);
    const int bits = high != 0 ? 128 - __builtin_clzll(high) : 64 - __builtin_clzll((uint64_t)m);
    const int32_t t = (bits * 1233) >> 12;        // 1233 / 4096 just above log10 2
    return t + (m >= uint128PowerOfTen(t) ? 1 : 0);
  }

  struct roundedRoot_t {
    uint128_t coefficient;                      // at most ctx->digits digits
    int32_t   exponent;
    bool      exact;
  };

  // The square root of m 10^e (0 < m < 10^34 of `digits` digits) rounded
  // to ctx; an exact root sheds its trailing zeros down to the ideal
  // exponent floor(e / 2), as the decimal library's root does (sqrt 16.00
  // = 4.0).
  roundedRoot_t roundedSquareRoot(uint128_t m, int32_t digits, int32_t e, const realContext_t *ctx) {
    // N = m 10^k with 67 or 68 digits and e - k even
    int32_t k = 68 - digits;
    if(((e - k) & 1) != 0) {
      k--;
    }
    // 10^k (33 <= k <= 67) in at most two factors below 10^39; m
    // 10^(k - 38) has at most 30 digits
    const wide256_t N = k <= 38 ? wideMultiply(m, uint128PowerOfTen(k)) : wideMultiply(m * uint128PowerOfTen(k - 38), uint128PowerOfTen(38));
    const integerRoot_t s = integerSquareRoot(&N);       // 34 digits
    roundedRoot_t root = {s.root, (e - k) / 2, s.exact};

    // keep ctx->digits of the 34
    const int discarded = 34 - ctx->digits;
    int halfComparison;
    if(discarded == 0) {
      halfComparison = s.aboveHalf ? 1 : -1;           // never exactly half
    }
    else {
      const uint128_t unit = uint128PowerOfTen(discarded);
      root.coefficient = s.root / unit;
      const uint128_t tail = s.root % unit, half = unit / 2;
      halfComparison = tail > half ? 1 : (tail < half ? -1 : (s.exact ? 0 : 1));
      root.exact = tail == 0 && s.exact;
      root.exponent += discarded;
    }
    if(roundsUp(ctx->round, halfComparison, root.exact, (root.coefficient & 1u) != 0)) {
      root.coefficient++;
      if(root.coefficient == uint128PowerOfTen(ctx->digits)) {
        root.coefficient /= 10u;
        root.exponent++;
      }
    }
    const int32_t ideal = e >= 0 ? e / 2 : -((1 - e) / 2);
    if(root.exact && root.exponent < ideal) {
      // the zeros counted in machine words (eighteen at once when the low
      // eighteen digits are all zero), then one division
      uint64_t low = (uint64_t)(root.coefficient % TEN_TO_18);
      int32_t zeros = 0;
      if(low == 0) {
        zeros = 18;
        low = (uint64_t)(root.coefficient / TEN_TO_18);   // not zero: the root is not
      }
      while(low % 10u == 0) {
        low /= 10u;
        zeros++;
      }
      zeros = std::min(zeros, ideal - root.exponent);
      root.coefficient /= uint128PowerOfTen(zeros);
      root.exponent += zeros;
    }
    return root;
  }
}

bool Kavlo_SquareRoot34(const real_t *x, real_t *res, realContext_t *ctx) {
  if(realIsSpecial(x) || realIsZero(x) || realIsNegative(x) || x->digits > 34 || !rootTakesContext(ctx)) {
    return false;
  }
  const roundedRoot_t root = roundedSquareRoot(coefficientOf(x), x->digits, x->exponent, ctx);
  // into three-digit units, through two 18-digit halves
  uint64_t high = (uint64_t)(root.coefficient / TEN_TO_18), low = (uint64_t)(root.coefficient % TEN_TO_18);
  decNumberZero(res);
  int units = 0;
  for(int i = 0; i < 6; i++, units++) {                // the 18 digits of low
    res->lsu[units] = (decNumberUnit)(low % 1000u);
    low /= 1000u;
  }
  while(high != 0) {
    res->lsu[units++] = (decNumberUnit)(high % 1000u);
    high /= 1000u;
  }
  while(units > 1 && res->lsu[units - 1] == 0) {
    units--;
  }
  int32_t digits = 3 * (units - 1);
  for(decNumberUnit top = res->lsu[units - 1]; top != 0; top /= 10) {
    digits++;
  }
  res->digits = digits;
  res->exponent = root.exponent;
  if(!root.exact) {
    ctx->status |= DEC_Inexact | DEC_Rounded;
  }
  return true;
}

bool Kavlo_SquareRootReal34(const real34_t *x, real34_t *res, realContext_t *ctx) {
  uint128_t m;
  int32_t e;
  bool negative;
  if(!real34GetCoefficient(x, &m, &e, &negative) || m == 0 || negative || !rootTakesContext(ctx)) {
    return false;
  }
  const roundedRoot_t root = roundedSquareRoot(m, decimalDigits(m), e, ctx);
  real34SetCoefficient(res, root.coefficient, root.exponent, false);
  if(!root.exact) {
    ctx->status |= DEC_Inexact | DEC_Rounded;
  }
  return true;
}

bool Kavlo_CubeRoot34(const real_t *x, real_t *res, realContext_t *ctx) {
  if(!takes(x) || ctx->digits > 34) {
    return false;
  }
  // |x| = m 10^3q with m in [1, 1000), within a unit
  const int32_t exponent = leadingExponent(x);
  const int32_t q = exponent >= 0 ? exponent / 3 : -((2 - exponent) / 3);
  fixed_t m, s, p, r;
  decimalToFixed(x, -3 * q, &m, n);
  // s = m^(-1/3)
  inverseRoot(&m, 3, 1.0 / std::cbrt(fxToDouble(&m)), &s);
  // The last step: s^3 within 8 units, m s^3 within 8004, s within 2671;
  // the root m s^2 within 1000 (2 2671 + 4) units
  fxMultiplyUnsigned(&p, &s, &s, n);
  fxMultiplyUnsigned(&r, &p, &m, n);
  fixedBounds_t b;
  boundsAround(&r, 5.4e6, q, realIsNegative(x), &b);
  return roundBounds(&b, res, ctx);
}

bool Kavlo_ExpComplex34(const real_t *a, const real_t *b, real_t *resReal, real_t *resImag, realContext_t *ctx) {
  if(!takes(b) || realIsSpecial(a) || a->digits > 34 || ctx->digits > 34) {
    return false;
  }
  fixed_t y, v;
  int32_t k = 0;
  if(realIsZero(a)) {
    fxSetInteger(&v, 1);
  }
  else {
    if(leadingExponent(a) > 4) {
      return false;
    }
    signedFixed(a, &y, n);                      // within a unit
    if(std::fabs(fxToDouble(&y)) > 14000.0) {
      return false;
    }
    fixedExp(&y, &v, &k, n);
  }
  fixedBounds_t sine, cosine, e, re, im;
  if(!Kavlo_SineCosineBounds34(b, &sine, &cosine)) {
    return false;
  }
  // e^(a + bi) = e^a cos b + i e^a sin b
  boundsAround(&v, 48.0 + 3.5 * (std::fabs((double)k) + 1.0), k, false, &e);
  boundsMultiply(&e, &cosine, &re);
  boundsMultiply(&e, &sine, &im);
  return roundComplex(&re, &im, resReal, resImag, ctx);
}

bool Kavlo_ArcCosh34(const real_t *x, real_t *res, realContext_t *ctx) {
  if(!takes(x) || realIsNegative(x) || ctx->digits > 34 || !realCompareGreaterThan(x, const_1)) {
    return false;
  }
  const int32_t exponent = leadingExponent(x);
  fixedBounds_t b;
  if(exponent >= 8) {
    // x >= 1E8: ln 2x - t/4 - 3t^2/32 - 5t^3/96, t = 1/x^2
    largeArgument(x, exponent, true, false, &b);
    return roundBounds(&b, res, ctx);
  }
  // ln(x + sqrt(x^2 - 1)) = ln(1 + t + sqrt(t (t + 2))) with the exact
  // t = x - 1, the root taken of the scaled t (t + 2) = q 10^-2f so that
  // it keeps its digits near 1
  real_t t;
  realContext_t exact = ctxtReal75;
  exact.status = 0;
  decNumberSubtract(&t, x, const_1, &exact);   // at most 42 digits: exact
  const int32_t te = leadingExponent(&t);
  fixed_t m, a, sum, q, root, one, w;
  double errorRoot;
  fxSetInteger(&one, 1);
  decimalToFixed(&t, 0, &a, n);                // within a unit
  if(te >= 0) {
    // t >= 1: x^2 - 1 = t (t + 2) >= 3 directly
    fxAdd(&sum, &a, &one, n);
    fxAdd(&sum, &sum, &one, n);
    fxMultiplyUnsigned(&q, &a, &sum, n);      // within 2 (t + 1) + 4
    fixedSquareRoot(&q, 2.0 * fxToDouble(&a) + 6.0, &root, &errorRoot);
  }
  else {
    // t = m 10^te, m in [1, 10); q = m (t + 2) in [2, 30) within
    // m + (t + 2) + 4 units, times ten for an odd te
    decimalToFixed(&t, -te, &m, n);
    fxAdd(&sum, &a, &one, n);
    fxAdd(&sum, &sum, &one, n);
    fxMultiplyUnsigned(&q, &m, &sum, n);
    double errorQ = 17.0;
    int32_t f = -te / 2;
    if(te % 2 != 0) {
      fxMultiplySmall(&q, &q, 10, n);
      errorQ *= 10.0;
      f = (1 - te) / 2;
    }
    // sqrt(t (t + 2)) = sqrt q 10^-f, sqrt q < 18: dividing errs by 4 + 18
    fixedSquareRoot(&q, errorQ, &root, &errorRoot);
    fxDividePowerOfTen(&root, f, &root);
    errorRoot = errorRoot * std::pow(10.0, -(double)f) + 22.0;
  }
  fxAdd(&w, &a, &root, n);
  fxAdd(&w, &w, &one, n);                      // w = x + sqrt(x^2 - 1) > 1
  lnOfSum(&w, errorRoot + 1.0, false, &b);
  return roundBounds(&b, res, ctx);
}

bool Kavlo_ArcTanh34(const real_t *x, real_t *res, realContext_t *ctx) {
  if(!seriesKernelTakes(x, ctx)) {
    return false;
  }
  const bool negative = realIsNegative(x);
  const int32_t exponent = leadingExponent(x);
  fixedBounds_t b;
  fixed_t a;
  fxZero(&a);
  if(exponent < 0) {
    decimalToFixed(x, 0, &a, n);                // within a unit
  }
  if(exponent <= -2 && a.w[1] < ((uint64_t)1 << 58)) {
    // |x| < 2^-6: artanh x = x (1 + x^2/3 + x^4/5 ...)
    smallArgument_t s;
    smallArgument(x, &s);
    smallSeriesBounds(&s, false, artanhCoefficient, log2InverseOdd, negative, false, &b);
    return roundBounds(&b, res, ctx);
  }
  // artanh |x| = (ln(1 + |x|) - ln(1 - |x|)) / 2, with 1 - |x| exact in
  // decimal so that arguments near 1 keep their digits
  real_t d, magnitude;
  realContext_t exact = ctxtReal75;
  exact.status = 0;
  realCopyAbs(&magnitude, x);
  decNumberSubtract(&d, const_1, &magnitude, &exact);
  if(realIsNegative(&d) || realIsZero(&d)) {
    return false;                               // outside the domain
  }
  fixed_t one, w, lnw, lnd;
  int32_t e;
  fxSetInteger(&one, 1);
  fxAdd(&w, &one, &a, n);                       // in [1, 2) within a unit
  fixedLnCore(&w, &lnw, n);                     // within 24 + 1
  fixedLnOfDecimal(&d, &lnd, &e, n);            // within 32 + |e|, negative
  fxSubtract(&lnw, &lnw, &lnd, n);
  fxShiftRight(&lnw, &lnw, 1, n);               // and one more
  boundsAround(&lnw, 30.0 + std::fabs((double)e), 0, negative, &b);
  return roundBounds(&b, res, ctx);
}

bool Kavlo_Log34(const real_t *x, int32_t base, real_t *res, realContext_t *ctx) {
  if(!seriesKernelTakes(x, ctx) || realIsNegative(x)) {
    return false;
  }
  fixed_t l;
  double errorL;
  const bool negative = magnitudeOfLn(x, n, &l, &errorL);
  fixedBounds_t b;
  if(base == 0) {
    boundsAround(&l, errorL, 0, negative, &b);  // ln 1 = 0 has a zero low end: declined
    return roundBounds(&b, res, ctx);
  }
  // ln x times 1/ln b (below 1.45, within 262 units): |ln x| 262 + 1.45
  // errorL + the product's four units
  fixed_t p;
  fxMultiplyUnsigned(&p, &l, base == 2 ? &inverseLn2 : &inverseLn10, n);
  boundsAround(&p, 262.0 * fxToDouble(&l) + 1.45 * errorL + 4.0, 0, negative, &b);
  real_t r;
  if(!roundBounds(&b, &r, ctx) || mayBeExact(&r, ctx)) {
    return false;
  }
  realCopy(res, &r);
  return true;
}

bool Kavlo_Exp34(const real_t *x, int32_t base, real_t *res, realContext_t *ctx) {
  if(!seriesKernelTakes(x, ctx) || leadingExponent(x) > 4) {
    return false;
  }
  fixed_t a, y;
  decimalToFixed(x, 0, &a, n);                  // within a unit
  const double ad = fxToDouble(&a);
  const bool integer = a.w[1] == 0 && a.w[2] == 0 && a.w[3] == 0;
  int32_t tenPower = 0;
  double errorY = 1.0;
  if(base == 0) {
    if(ad > 14000.0) {
      return false;
    }
    y = a;
  }
  else if(integer) {
    return false;                               // an exact power: the general route
  }
  else if(base == 10) {
    if(ad > 6200.0) {
      return false;
    }
    // 10^|x| = 10^j e^(f ln 10), j the nearest integer, |f| <= 1/2: f
    // within a unit, times ln 10 (within a unit) within 2.3 + 0.5 + 4
    fixed_t whole, f;
    const int64_t j = (int64_t)a.w[0] + (int64_t)(a.w[1] >> 63);
    fxSetInteger(&whole, j);
    fxSubtract(&f, &a, &whole, n);
    fxMultiply(&y, &f, &ln10, n);
    tenPower = (int32_t)j;
    errorY = 7.0;
  }
  else {
    if(ad > 20000.0) {
      return false;
    }
    // |x| ln 2 within |x| + 0.7 + 4
    fxMultiplyUnsigned(&y, &a, fixedLn2(), n);
    errorY = ad + 5.0;
  }
  if(realIsNegative(x)) {
    fxNegate(&y, &y, n);
    tenPower = -tenPower;
  }
  return exponentialBounds(&y, errorY, tenPower, SIDE_UNKNOWN, nullptr, {0, 0}, res, ctx);
}

bool Kavlo_Root34(const real_t *y, const real_t *x, real_t *res, realContext_t *ctx) {
  if(!seriesKernelTakes(y, ctx) || !takes(x) || realIsNegative(y)) {
    return false;
  }
  const int32_t exponent = leadingExponent(x);
  if(exponent < 0 || exponent > 15) {
    return false;
  }
  // 1/|x| = 10^-exponent / m, m in [1, 10) within a unit: 1/m within 257
  fixed_t m, r, l, z;
  decimalToFixed(x, -exponent, &m, n);
  fxReciprocal(&m, &r, n);
  double errorL;
  const bool lNegative = magnitudeOfLn(y, n, &l, &errorL);
  // z = |ln y| / |x| within (257 |ln y| + errorL + 4) 10^-exponent, and
  // 4 + z more for the division by the power of ten
  fxMultiplyUnsigned(&z, &l, &r, n);
  double errorZ = 257.0 * fxToDouble(&l) + errorL + 4.0;
  if(exponent > 0) {
    errorZ = errorZ * std::pow(10.0, -(double)exponent) + 4.0 + fxToDouble(&z);
    fxDividePowerOfTen(&z, exponent, &z);
  }
  if(fxToDouble(&z) > LARGEST_EXPONENT) {
    return false;
  }
  if(lNegative != realIsNegative(x)) {
    fxNegate(&z, &z, n);
  }
  // y^(1/x) lies above 1 when ln y and x have one sign
  const side_t side = isOne(y) ? SIDE_UNKNOWN : (leadingExponent(y) >= 0) != realIsNegative(x) ? SIDE_ABOVE_ONE : SIDE_BELOW_ONE;
  return exponentialBounds(&z, errorZ, 0, side, y, ratioOf(x, true), res, ctx);
}

bool Kavlo_SquareRootComplex34(const real_t *a, const real_t *b, real_t *resReal, real_t *resImag, realContext_t *ctx) {
  if(!seriesKernelTakes(b, ctx) || realIsSpecial(a) || a->digits > 34) {
    return false;
  }
  // With both parts scaled by 10^-s, s even, the larger of A = |a| 10^-s
  // and B = |b| 10^-s in [1, 100): big = sqrt((r + A) / 2), r = |z|, and
  // small = |b| / (2 big), from the digits of b so that a small part
  // keeps its relative precision. The root is big + i small (sign of b)
  // for a >= 0, and small + i big for a < 0.
  const bool aZero = realIsZero(a);
  int32_t top = leadingExponent(b);
  if(!aZero && leadingExponent(a) > top) {
    top = leadingExponent(a);
  }
  const int32_t s = top & ~1;                   // rounded down to even
  fixed_t fa, fb, p, q, r, big, bigTwice, inverse, mb, small;
  fxZero(&fa);
  if(!aZero && leadingExponent(a) - s > -62) {
    decimalToFixed(a, -s, &fa, n);              // within a unit
  }
  fxZero(&fb);
  if(leadingExponent(b) - s > -62) {
    decimalToFixed(b, -s, &fb, n);
  }
  const double da = fxToDouble(&fa), db = fxToDouble(&fb);
  // r^2 = A^2 + B^2 within 2 (A + B) + 10, r^2 in [1, 20000)
  fxMultiplyUnsigned(&p, &fa, &fa, n);
  fxMultiplyUnsigned(&q, &fb, &fb, n);
  fxAdd(&p, &p, &q, n);
  double errorR;
  fixedSquareRoot(&p, 2.0 * (da + db) + 10.0, &r, &errorR);
  // 2 (r + A) in [2, 500) within 2 (errorR + 1); its root is 2 big
  fxAdd(&q, &r, &fa, n);
  fxAdd(&q, &q, &q, n);
  double errorTwice;
  fixedSquareRoot(&q, 2.0 * (errorR + 1.0) + 1.0, &bigTwice, &errorTwice);
  fxShiftRight(&big, &bigTwice, 1, n);
  const double errorBig = errorTwice / 2.0 + 1.0;
  // small = m_b / (2 big) 10^(e_b - s/2): 1/(2 big) within 256 + errorTwice / 2
  // (2 big >= 1.4), times m_b < 10 within 10 (that) + 1 + 4
  const int32_t eb = leadingExponent(b);
  decimalToFixed(b, -eb, &mb, n);
  fxReciprocal(&bigTwice, &inverse, n);
  fxMultiplyUnsigned(&small, &mb, &inverse, n);
  const double errorSmall = 10.0 * (256.0 + errorTwice / 2.0) + 5.0;
  fixedBounds_t bigBounds, smallBounds;
  const bool bNegative = realIsNegative(b);
  const bool aNegative = realIsNegative(a) && !aZero;
  boundsAround(&big, errorBig, s / 2, aNegative && bNegative, &bigBounds);
  boundsAround(&small, errorSmall, eb - s / 2, !aNegative && bNegative, &smallBounds);
  real_t re, im;
  if(!roundComplex(aNegative ? &smallBounds : &bigBounds, aNegative ? &bigBounds : &smallBounds, &re, &im, ctx)
     || mayBeExact(&re, ctx) || mayBeExact(&im, ctx)) {
    return false;
  }
  realCopy(resReal, &re);
  realCopy(resImag, &im);
  return true;
}

bool Kavlo_LnMagnitude34(const real_t *a, const real_t *b, real_t *res, realContext_t *ctx) {
  if(!seriesKernelTakes(b, ctx) || !takes(a)) {
    return false;
  }
  // ln |z| = ln(A^2 + B^2) / 2 + s ln 10 with A = |a| 10^-s, B = |b| 10^-s,
  // the larger in [1, 10): A^2 + B^2 in [1, 200) within 2 (A + B) + 10
  const int32_t s = leadingExponent(a) > leadingExponent(b) ? leadingExponent(a) : leadingExponent(b);
  fixed_t fa, fb, p, q, l, term;
  fxZero(&fa);
  fxZero(&fb);
  if(leadingExponent(a) - s > -62) {
    decimalToFixed(a, -s, &fa, n);              // within a unit
  }
  if(leadingExponent(b) - s > -62) {
    decimalToFixed(b, -s, &fb, n);
  }
  fxMultiplyUnsigned(&p, &fa, &fa, n);
  fxMultiplyUnsigned(&q, &fb, &fb, n);
  fxAdd(&p, &p, &q, n);
  const double errorP = 2.0 * (fxToDouble(&fa) + fxToDouble(&fb)) + 10.0;
  // p = 2^shift w, w in [1, 2): ln w within 24 units and errorP, shift ln 2
  // within shift more; halved within half that and a unit
  const int shift = 63 - __builtin_clzll(p.w[0]);
  if(shift > 0) {
    fxShiftRight(&q, &p, shift, n);
  }
  else {
    q = p;
  }
  fixedLnCore(&q, &l, n);
  fxMultiplySmall(&term, fixedLn2(), (uint64_t)shift, n);
  fxAdd(&l, &l, &term, n);
  fxShiftRight(&l, &l, 1, n);
  double error = (24.0 + errorP + shift + 1.0) / 2.0 + 1.0;
  if(s != 0) {
    fxMultiplyBySigned(&term, &ln10, s, n);     // within |s| units
    fxAdd(&l, &l, &term, n);
    error += std::fabs((double)s);
  }
  const bool negative = fxIsNegative(&l);
  if(negative) {
    fxNegate(&l, &l, n);
  }
  fixedBounds_t bounds;
  boundsAround(&l, error, 0, negative, &bounds);
  return roundBounds(&bounds, res, ctx);
}
