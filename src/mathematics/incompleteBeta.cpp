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
#include "mathematics/incompleteGamma.h"
#include "mathematics/logarithmKernels.h"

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

}  // namespace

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
  realContext_t c = specialFunctionContext(a, b, realContext);
  real_t f, t, lb, s, y, cf;
  // f = e^(a ln x + b ln(1 - x) - ln β(a, b))
  Kavlo_Ln(x, &f, &c);
  realMultiply(&f, &f, a, &c);
  realMinus(&t, x, &c);
  Kavlo_Ln1P(&t, &t, &c);
  realFMA(&f, &t, b, &f, &c);
  LnBeta(a, b, &lb, &c);
  realSubtract(&f, &f, &lb, &c);
  realExp(&f, &f, &c);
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
    realSubtract(&y, const_1, x, &c);
    betacf(b, a, &y, &cf, &c);
    realMultiply(&t, &f, &cf, &c);
    realDivide(&t, &t, b, &c);
    realSubtract(&t, const_1, &t, &c);
  }
  realPlus(res, &t, realContext);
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
