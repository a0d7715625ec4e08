#include "mathematics/incompleteBeta.h"

#include <cstdio>

#include <gmp.h>

#include "constants.h"
#include "core/error.h"
#include "core/progress.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/adjustResult.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/gammaFunctions.h"
#include "mathematics/gammaKernels.h"
#include "mathematics/incompleteGamma.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/standardNormalKernels.h"

namespace {

bool positiveFinite(const real_t *v) {
  return !realIsSpecial(v) && !realIsZero(v) && !realIsNegative(v);
}

// v (finite) in binary floating point, rounded to the precision of r.
void toBinary(const real_t *v, mpf_t r) {
  char text[REAL_STRING_LENGTH];
  realToString(v, text);
  mpf_set_str(r, text, 10);
}

// res = v rounded to ctx, through digits + 6 decimal digits of v.
void toDecimal(const mpf_t v, int32_t digits, real_t *res, realContext_t *ctx) {
  if(mpf_sgn(v) == 0) {
    realZero(res);
    return;
  }
  char mantissa[REAL_STRING_LENGTH];
  char text[REAL_STRING_LENGTH + 32];
  mp_exp_t exponent;
  const size_t wanted = (size_t)digits + 6;
  mpf_get_str(mantissa, &exponent, 10, wanted < sizeof(mantissa) - 3 ? wanted : sizeof(mantissa) - 3, v);
  const bool negative = mantissa[0] == '-';
  snprintf(text, sizeof(text), "%s0.%sE%ld", negative ? "-" : "", mantissa + (negative ? 1 : 0), (long)exponent);
  stringToReal(res, text, ctx);
}

// The decade of a finite non-zero v: floor(log10 |v|).
int32_t decadeOf(const real_t *v) {
  return realGetExponent(v) + v->digits - 1;
}

// res = ln(1 + u) - u for u > -1, by its series where u is small, so that
// the two terms do not cancel.
void log1pMinusU(const real_t *u, real_t *res, realContext_t *ctx) {
  if(realIsZero(u) || decadeOf(u) >= -3) {
    real_t l;
    Kavlo_Ln1P(u, &l, ctx);
    realSubtract(res, &l, u, ctx);
    return;
  }
  // -u²/2 + u³/3 - u⁴/4 + ...: |u| < 1E-3, so each term is at least three
  // decades below the last.
  real_t power, term, k;
  realMultiply(&power, u, u, ctx);
  realZero(res);
  for(int32_t n = 2; n < 2 + ctx->digits; n++) {
    int32ToReal(&k, n);
    realDivide(&term, &power, &k, ctx);
    if((n & 1) == 0) {
      realSubtract(res, res, &term, ctx);
    }
    else {
      realAdd(res, res, &term, ctx);
    }
    if(!realIsZero(res) && decadeOf(&term) < decadeOf(res) - ctx->digits - 1) {
      break;
    }
    realMultiply(&power, &power, u, ctx);
  }
}

// res = ln Γ(z) - (z - 1/2) ln z + z - ln √(2π), the remainder of
// Stirling's formula, which tends to 1/(12 z): by its series from 1E10 on,
// below that from ln Γ (whose magnitude there leaves enough digits).
void stirlingRemainder(const real_t *z, real_t *res, realContext_t *ctx) {
  real_t t, l;
  if(decadeOf(z) >= 10) {
    // 1/(12 z) - 1/(360 z³) + 1/(1260 z⁵) - 1/(1680 z⁷)
    static const int32_t denominators[] = {12, -360, 1260, -1680};
    real_t zz, power, d;
    realMultiply(&zz, z, z, ctx);
    realCopy(&power, z);
    realZero(res);
    for(int32_t n : denominators) {
      int32ToReal(&d, n);
      realMultiply(&d, &d, &power, ctx);
      realDivide(&t, const_1, &d, ctx);
      realAdd(res, res, &t, ctx);
      realMultiply(&power, &power, &zz, ctx);
    }
    return;
  }
  Kavlo_LnGamma(z, res, ctx);
  Kavlo_Ln(z, &l, ctx);
  realSubtract(&t, z, const_1on2, ctx);
  realMultiply(&l, &l, &t, ctx);
  realSubtract(res, res, &l, ctx);
  realAdd(res, res, z, ctx);
  Kavlo_Ln(const75_2pi, &l, ctx);
  realMultiply(&l, &l, const_1on2, ctx);
  realSubtract(res, res, &l, ctx);
}

// The pieces of I_x(a, b) for large a and b, around the mean x0 = a/(a + b):
// with t = x - x0 (numerator = t (a + b) = x b - (1 - x) a, formed without
// x0), W = -(a ln(x/x0) + b ln((1 - x)/(1 - x0))) >= 0 from ln(1 + u) - u
// of u = t/x0 and of -t/(1 - x0), whose first-order terms cancel exactly.
struct LargeShapes {
  real_t numerator, u, v, w;
};

void largeShapes(const real_t *a, const real_t *b, const real_t *x, const real_t *oneMinusX, LargeShapes *s, realContext_t *ctx) {
  real_t y, t;
  realMultiply(&t, x, b, ctx);
  realMultiply(&y, oneMinusX, a, ctx);
  realSubtract(&s->numerator, &t, &y, ctx);
  realDivide(&s->u, &s->numerator, a, ctx);
  realDivide(&s->v, &s->numerator, b, ctx);
  realChangeSign(&s->v);
  log1pMinusU(&s->u, &t, ctx);
  realMultiply(&t, &t, a, ctx);
  log1pMinusU(&s->v, &y, ctx);
  realFMA(&s->w, &y, b, &t, ctx);
  realChangeSign(&s->w);
  if(realIsNegative(&s->w)) {
    realZero(&s->w);
  }
}

// The prefactor x^a (1 - x)^b / β(a, b) for large a or b without the
// cancellation of a ln x, b ln(1 - x) and ln β:
// e^(-W) √(ab/(2π(a + b))) e^(δ(a + b) - δ(a) - δ(b)), δ the Stirling
// remainder.
void largePrefactor(const real_t *a, const real_t *b, const real_t *x, const real_t *oneMinusX, real_t *res, realContext_t *ctx) {
  LargeShapes s;
  largeShapes(a, b, x, oneMinusX, &s, ctx);
  real_t r, l, d;
  realAdd(&r, a, b, ctx);
  stirlingRemainder(&r, &l, ctx);
  stirlingRemainder(a, &d, ctx);
  realSubtract(&l, &l, &d, ctx);
  stirlingRemainder(b, &d, ctx);
  realSubtract(&l, &l, &d, ctx);
  realSubtract(&l, &l, &s.w, ctx);
  realExp(&l, &l, ctx);
  // √(ab/(2π(a + b))) = √(a/(2π)) √(b/(a + b)), which cannot overflow
  realDivide(&d, a, const75_2pi, ctx);
  realSquareRoot(&d, &d, ctx);
  realMultiply(&l, &l, &d, ctx);
  realDivide(&d, b, &r, ctx);
  realSquareRoot(&d, &d, ctx);
  realMultiply(res, &l, &d, ctx);
}

// res = v rounded to ctx; a zero is a plain 0 (an underflowed prefactor
// leaves one with the exponent of its last digit).
void finishedResult(const real_t *v, real_t *res, realContext_t *ctx) {
  if(realIsZero(v)) {
    realZero(res);
    return;
  }
  realPlus(res, v, ctx);
}

// I_x(a, b) for a and b both so large that the first two terms of the
// uniform expansion in 1/(a + b) hold every digit (the next is below
// min(a, b)^(-3/2)): with η √(a + b) = y = ±√(2W) (the sign of x - x0),
// I = Φ(y) - e^(-W)/√(2π(a + b)) · (√(ab)/numerator - √(a + b)/y), whose
// bracket tends to -(b - a)/(3√(ab)) at x0.
void uniformExpansion(const real_t *a, const real_t *b, const real_t *x, const real_t *oneMinusX, real_t *res, realContext_t *ctx) {
  LargeShapes s;
  largeShapes(a, b, x, oneMinusX, &s, ctx);
  real_t y, r, rootR, rootAB, h, t, e;
  realAdd(&y, &s.w, &s.w, ctx);
  realSquareRoot(&y, &y, ctx);
  if(realIsNegative(&s.numerator)) {
    realChangeSign(&y);
  }
  realAdd(&r, a, b, ctx);
  realSquareRoot(&rootR, &r, ctx);
  realSquareRoot(&rootAB, a, ctx);
  realSquareRoot(&t, b, ctx);
  realMultiply(&rootAB, &rootAB, &t, ctx);
  const int32_t nearMean = -(ctx->digits / 3);
  if(realIsZero(&s.numerator) || (decadeOf(&s.u) < nearMean && decadeOf(&s.v) < nearMean)) {
    // The two terms of the bracket cancel here; their limit is off by
    // O(t), far below the digits this correction term needs.
    realSubtract(&h, a, b, ctx);
    realDivide(&h, &h, &rootAB, ctx);
    realDivide(&h, &h, const_3, ctx);
  }
  else {
    realDivide(&h, &rootAB, &s.numerator, ctx);
    realDivide(&t, &rootR, &y, ctx);
    realSubtract(&h, &h, &t, ctx);
  }
  // e^(-W)/√(2π(a + b)) · h
  realCopy(&e, &s.w);
  realChangeSign(&e);
  realExp(&e, &e, ctx);
  realMultiply(&t, const75_2pi, &r, ctx);
  realSquareRoot(&t, &t, ctx);
  realDivide(&e, &e, &t, ctx);
  realMultiply(&e, &e, &h, ctx);
  cdf_q(&y, &t, ctx, false);
  realSubtract(res, &t, &e, ctx);
}

// The continued fraction of I_x(a, b) in binary floating point by the
// forward recurrence of its convergents A/B: for a partial numerator
// e(n) = p(n)/q(n), A(n) = q(n) A(n-1) + p(n) q(n-1) A(n-2) (and B alike)
// gives convergents scaled by q(1) ... q(n), so that no step divides. The
// convergents are those of the Lentz iteration; the exponent range of the
// binary numbers takes the place of its guards against overflow.
struct BinaryWork {
  mpf_t a, b, x, ab, u, p, q, qPrev, t, s;
  mpf_t an, bn, aPrev, bPrev;

  explicit BinaryWork(long precision) {
    mpf_t *all[] = {&a, &b, &x, &ab, &u, &p, &q, &qPrev, &t, &s, &an, &bn, &aPrev, &bPrev};
    for(mpf_t *v : all) {
      mpf_init2(*v, (mp_bitcnt_t)precision);
    }
  }
  ~BinaryWork() {
    mpf_t *all[] = {&a, &b, &x, &ab, &u, &p, &q, &qPrev, &t, &s, &an, &bn, &aPrev, &bPrev};
    for(mpf_t *v : all) {
      mpf_clear(*v);
    }
  }
  BinaryWork(const BinaryWork &) = delete;
  BinaryWork &operator=(const BinaryWork &) = delete;

  // One partial numerator p/q: advances (aPrev, an) and (bPrev, bn); true
  // when the convergent A/B has changed by at most 2^-tolerance of itself,
  // tested as |A(n) B(n-1) - A(n-1) B(n)| against |A(n) B(n-1)|.
  bool step(long tolerance) {
    mpf_mul(p, p, qPrev);                  // p(n) q(n-1)
    mpf_set(qPrev, q);
    mpf_mul(t, p, aPrev);
    mpf_mul(aPrev, an, q);
    mpf_add(aPrev, aPrev, t);
    mpf_swap(aPrev, an);
    mpf_mul(t, p, bPrev);
    mpf_mul(bPrev, bn, q);
    mpf_add(bPrev, bPrev, t);
    mpf_swap(bPrev, bn);
    mpf_mul(s, an, bPrev);
    mpf_mul(t, aPrev, bn);
    mpf_sub(t, s, t);
    if(mpf_sgn(s) == 0) {
      return false;
    }
    if(mpf_sgn(t) == 0) {
      return true;
    }
    long eS, eT;
    mpf_get_d_2exp(&eS, s);
    mpf_get_d_2exp(&eT, t);
    return eT - eS + 1 <= -tolerance;
  }
};

// x^a (1 - x)^b / β(a, b) in c, with oneMinusX = 1 - x: from 1E10 on
// without the cancellation of its logarithms, below as
// e^(a ln x + b ln(1 - x) - ln β(a, b)). fromComplement: oneMinusX is the
// exact one and x was rounded from it, so the logarithms start from it.
void prefactorIn(const real_t *a, const real_t *b, const real_t *x, const real_t *oneMinusX, bool fromComplement, real_t *res, realContext_t *c) {
  if(decadeOf(a) >= 10 || decadeOf(b) >= 10) {
    largePrefactor(a, b, x, oneMinusX, res, c);
    return;
  }
  real_t t, lb;
  if(fromComplement && realCompareGreaterThan(x, const_1on2)) {
    realMinus(&t, oneMinusX, c);
    Kavlo_Ln1P(&t, res, c);
  }
  else {
    Kavlo_Ln(x, res, c);
  }
  realMultiply(res, res, a, c);
  if(fromComplement) {
    Kavlo_Ln(oneMinusX, &t, c);
  }
  else {
    realMinus(&t, x, c);
    Kavlo_Ln1P(&t, &t, c);
  }
  realFMA(res, &t, b, res, c);
  LnBeta(a, b, &lb, c);
  realSubtract(res, res, &lb, c);
  realExp(res, res, c);
}

}  // namespace

void betaPrefactor(const real_t *a, const real_t *b, const real_t *x, real_t *res, realContext_t *realContext) {
  if(!positiveFinite(a) || !positiveFinite(b) || realIsNaN(x) || realIsNegative(x) || realCompareGreaterThan(x, const_1)) {
    realSetNaN(res);
    return;
  }
  if(realIsZero(x) || realCompareEqual(x, const_1)) {
    realZero(res);
    return;
  }
  realContext_t c = specialFunctionContext(a, b, realContext);
  real_t f, y;
  realSubtract(&y, const_1, x, &ctxtReal75);
  prefactorIn(a, b, x, &y, false, &f, &c);
  finishedResult(&f, res, realContext);
}

void betacf(const real_t *a, const real_t *b, const real_t *x, real_t *r, realContext_t *realContext) {
  if(realIsSpecial(a) || realIsSpecial(b) || realIsSpecial(x)) {
    realSetNaN(r);
    return;
  }
  // The fraction is 1/(1 + e1/(1 + e2/(1 + ...))) with e1 = -(a + b) x/(a + 1),
  // then for m = 1, 2, ...: e(2m) = m (b - m) x / ((a + 2m - 1)(a + 2m)) and
  // e(2m + 1) = -(a + m)(a + b + m) x / ((a + 2m)(a + 2m + 1)).
  const int32_t digits = realContext->digits;
  const long precision = (long)(digits * 3.3219280948873623) + 64;
  // a change below 2^-tolerance of h is below the working precision
  const long tolerance = (long)(digits * 3.3219280948873623) + 8;
  BinaryWork w(precision);
  toBinary(a, w.a);
  toBinary(b, w.b);
  toBinary(x, w.x);
  mpf_add(w.ab, w.a, w.b);
  // the convergents after e1, scaled by q1 = a + 1: h = A/B = 1/(1 + e1)
  mpf_set_ui(w.aPrev, 1);
  mpf_set_ui(w.bPrev, 1);
  mpf_add_ui(w.qPrev, w.a, 1);
  mpf_set(w.an, w.qPrev);
  mpf_mul(w.p, w.ab, w.x);
  mpf_sub(w.bn, w.qPrev, w.p);
  const int32_t bound = iterationBound(a, b, 500);
  progressPollStart();
  int32_t loop = 0;
  for(int32_t n = 0; ; n++) {
    if(n == bound || monitorExit(&loop, "Iter: ")) {
      realSetNaN(r);
      return;
    }
    const unsigned long m = (unsigned long)n + 1;
    mpf_add_ui(w.u, w.a, 2 * m);
    // e(2m)
    mpf_sub_ui(w.q, w.u, 1);
    mpf_mul(w.q, w.q, w.u);
    mpf_sub_ui(w.p, w.b, m);
    mpf_mul_ui(w.p, w.p, m);
    mpf_mul(w.p, w.p, w.x);
    const bool first = w.step(tolerance);
    // e(2m + 1)
    mpf_add_ui(w.q, w.u, 1);
    mpf_mul(w.q, w.q, w.u);
    mpf_add_ui(w.p, w.a, m);
    mpf_add_ui(w.t, w.ab, m);
    mpf_mul(w.p, w.p, w.t);
    mpf_mul(w.p, w.p, w.x);
    mpf_neg(w.p, w.p);
    const bool second = w.step(tolerance);
    if(first && second) {
      break;
    }
  }
  mpf_div(w.t, w.an, w.bn);
  toDecimal(w.t, digits, r, realContext);
}

// I_x(a, b) for 0 < x < 1 with y = 1 - x (fromComplement: y exact, x
// rounded from it).
static void betaiOfPair(const real_t *a, const real_t *b, const real_t *x, const real_t *y, bool fromComplement, real_t *res, realContext_t *realContext) {
  realContext_t c = specialFunctionContext(a, b, realContext);
  real_t f, t, s, cf;
  // Both shapes so large that the fraction would need more steps than a
  // user waits for, and the first two terms of the uniform expansion hold
  // every digit: min(a, b)^(-3/2) is far below the caller's precision.
  const int32_t expansionDecade = (2 * (realContext->digits + 2) + 2) / 3 + 3;
  if(decadeOf(a) >= expansionDecade && decadeOf(b) >= expansionDecade) {
    uniformExpansion(a, b, x, y, &t, &c);
    finishedResult(&t, res, realContext);
    return;
  }
  prefactorIn(a, b, x, y, fromComplement, &f, &c);
  // symmetry point (a + 1)/(a + b + 2)
  realAdd(&s, a, b, &c);
  realAdd(&s, &s, const_2, &c);
  realAdd(&t, a, const_1, &c);
  realDivide(&s, &t, &s, &c);
  if(realCompareLessThan(x, &s)) {
    betacf(a, b, x, &cf, &c);
    realMultiply(&t, &f, &cf, &c);
    realDivide(&t, &t, a, &c);
  }
  else {
    betacf(b, a, y, &cf, &c);
    realMultiply(&t, &f, &cf, &c);
    realDivide(&t, &t, b, &c);
    realSubtract(&t, const_1, &t, &c);
  }
  finishedResult(&t, res, realContext);
}

void Kavlo_betai(const real_t *b, const real_t *a, const real_t *x, real_t *res, realContext_t *realContext) {
  if(!positiveFinite(a) || !positiveFinite(b) || realIsNaN(x) || realIsNegative(x) || realCompareGreaterThan(x, const_1)) {
    realSetNaN(res);
    return;
  }
  if(realIsZero(x)) {
    realSetZero(res);
    return;
  }
  if(realCompareEqual(x, const_1)) {
    realSetOne(res);
    return;
  }
  real_t y;
  realSubtract(&y, const_1, x, &ctxtReal75);
  betaiOfPair(a, b, x, &y, false, res, realContext);
}

void Kavlo_betaiOfComplement(const real_t *b, const real_t *a, const real_t *y, real_t *res, realContext_t *realContext) {
  if(!positiveFinite(a) || !positiveFinite(b) || realIsNaN(y) || realIsNegative(y) || realCompareGreaterThan(y, const_1)) {
    realSetNaN(res);
    return;
  }
  if(realIsZero(y)) {
    realSetOne(res);
    return;
  }
  if(realCompareEqual(y, const_1)) {
    realSetZero(res);
    return;
  }
  real_t x;
  realSubtract(&x, const_1, y, &ctxtReal75);
  betaiOfPair(a, b, &x, y, true, res, realContext);
}

void fnIxyz(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  real_t x, a, b, res;
  if(!getRegisterAsRealQuiet(REGISTER_X, &x) || !getRegisterAsRealQuiet(REGISTER_Y, &a) || !getRegisterAsRealQuiet(REGISTER_Z, &b)) {
    char names[3][64];
    snprintf(names[0], sizeof(names[0]), "%s", getRegisterDataTypeName(REGISTER_X, true, false));
    snprintf(names[1], sizeof(names[1]), "%s", getRegisterDataTypeName(REGISTER_Y, true, false));
    snprintf(names[2], sizeof(names[2]), "%s", getRegisterDataTypeName(REGISTER_Z, true, false));
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot calculate Ixyz for %s, %s, %s", names[0], names[1], names[2]);
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnIxyz:", errorMessage, nullptr, nullptr);
    return;
  }
  const bool inDomain = !realIsNaN(&x) && !realIsNegative(&x) && realCompareLessEqual(&x, const_1)
                        && !realIsZero(&a) && !realIsNegative(&a) && !realIsZero(&b) && !realIsNegative(&b);
  if(!inDomain) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnIxyz:", "not in 0 \xa2\x64 x \xa2\x64 1, a > 0, b > 0", nullptr, nullptr);
    return;
  }
  Kavlo_betai(&b, &a, &x, &res, &ctxtReal39);
  convertRealToResultRegister(&res, REGISTER_X, amNone);
  fnDropY(NOPARAM);
  if(lastErrorCode == ERROR_NONE) {
    fnDropY(NOPARAM);
  }
  adjustResult(REGISTER_X, false, false, REGISTER_X, REGISTER_Y, REGISTER_Z);
}
