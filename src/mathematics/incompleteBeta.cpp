#include "mathematics/incompleteBeta.h"

#include <cstdio>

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

}  // namespace

void check_low(real_t *d) {
  real_t tiny;
  realSetOne(&tiny);
  tiny.exponent -= 32;
  if(realCompareAbsLessThan(d, &tiny)) {
    realCopy(d, &tiny);
  }
}

void ib_step(const real_t *aa, real_t *d, real_t *c, realContext_t *realContext) {
  realFMA(d, aa, d, const_1, realContext);
  check_low(d);
  realDivide(d, const_1, d, realContext);
  real_t t;
  realDivide(&t, aa, c, realContext);
  realAdd(c, &t, const_1, realContext);
  check_low(c);
}

void betacf(const real_t *a, const real_t *b, const real_t *x, real_t *r, realContext_t *realContext) {
  realContext_t *ctx = realContext;
  real_t qab, qap, qam, c, d, h, hStart, m, m2, aa, t, u;
  realAdd(&qab, a, b, ctx);
  realAdd(&qap, a, const_1, ctx);
  realSubtract(&qam, a, const_1, ctx);
  realSetOne(&c);
  realMultiply(&t, &qab, x, ctx);
  realDivide(&t, &t, &qap, ctx);
  realSubtract(&d, const_1, &t, ctx);
  check_low(&d);
  realDivide(&d, const_1, &d, ctx);
  realCopy(&h, &d);
  realZero(&m);
  const int32_t bound = iterationBound(a, b, 500);
  currentKeyCode = 255;
  int32_t loop = 0;
  for(int32_t n = 0; ; n++) {
    if(n == bound || monitorExit(&loop, "Iter: ")) {
      realSetNaN(r);
      return;
    }
    realCopy(&hStart, &h);
    realAdd(&m, &m, const_1, ctx);
    realAdd(&m2, &m, &m, ctx);
    // aa = m (b - m) x / ((qam + m2)(a + m2))
    realSubtract(&t, b, &m, ctx);
    realMultiply(&t, &t, &m, ctx);
    realMultiply(&t, &t, x, ctx);
    realAdd(&u, &qam, &m2, ctx);
    realAdd(&aa, a, &m2, ctx);
    realMultiply(&u, &u, &aa, ctx);
    realDivide(&aa, &t, &u, ctx);
    ib_step(&aa, &d, &c, ctx);
    realMultiply(&t, &d, &c, ctx);
    realMultiply(&h, &h, &t, ctx);
    // aa = -(a + m)(qab + m) x / ((a + m2)(qap + m2))
    realAdd(&t, a, &m, ctx);
    realAdd(&u, &qab, &m, ctx);
    realMultiply(&t, &t, &u, ctx);
    realMultiply(&t, &t, x, ctx);
    realChangeSign(&t);
    realAdd(&u, a, &m2, ctx);
    realAdd(&aa, &qap, &m2, ctx);
    realMultiply(&u, &u, &aa, ctx);
    realDivide(&aa, &t, &u, ctx);
    ib_step(&aa, &d, &c, ctx);
    realMultiply(&t, &d, &c, ctx);
    realMultiply(&h, &h, &t, ctx);
    if(realCompareEqual(&h, &hStart)) {
      break;
    }
  }
  realCopy(r, &h);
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
