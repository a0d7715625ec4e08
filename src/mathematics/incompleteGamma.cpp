#include "mathematics/incompleteGamma.h"

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/adjustResult.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/gammaKernels.h"
#include "mathematics/logarithmKernels.h"
#include "mathematics/standardNormalKernels.h"

namespace {

// The working context of rule 3 for arguments a and x.
realContext_t workingContext(const real_t *a, const real_t *x, const realContext_t *ctx) {
  realContext_t c = *ctx;
  const bool large = realGetExponent(a) + a->digits > 10 || realGetExponent(x) + x->digits > 10;
  const int32_t digits = large ? 75 : 51;
  if(c.digits < digits) {
    c.digits = digits;
  }
  return c;
}

// The step bound of rule 2: base + 30 sqrt(max(a, x)), at most 2^31 - 1.
// The series needs about 15 sqrt(a) terms near x = a; the fraction about
// 2000 / x iterations at x = a + 1 for small a, and 15 sqrt(a) for large a.
int32_t stepBound(const real_t *a, const real_t *x, int32_t base) {
  real_t m, r;
  realContext_t c = ctxtReal39;
  realCopy(&m, realCompareGreaterThan(a, x) ? a : x);
  realSquareRoot(&r, &m, &c);
  real_t limit;
  int32ToReal(&limit, 70000000);
  if(realCompareGreaterThan(&r, &limit)) {
    return 2100000000 + base;
  }
  bool error = false;
  const int32_t root = realToInt32Pelmo(&r, &error);
  return base + 30 * (error ? 70000000 : root);
}

// e^(a ln x - x - gln)
void prefactor(const real_t *a, const real_t *x, const real_t *gln, real_t *res, realContext_t *c) {
  real_t t;
  Kavlo_Ln(x, &t, c);
  realMultiply(&t, &t, a, c);
  realSubtract(&t, &t, x, c);
  realSubtract(&t, &t, gln, c);
  realExp(&t, res, c);
}

}  // namespace

void gcheckSmall(real_t *v, realContext_t *realContext) {
  (void)realContext;
  if(realCompareAbsLessThan(v, const_1e_10000)) {
    realCopy(v, const_1e_10000);
  }
}

void gser(const real_t *a, const real_t *x, const real_t *gln, real_t *res, realContext_t *realContext) {
  if(realIsZero(x) || realIsNegative(x)) {
    realSetZero(res);
    return;
  }
  real_t ap, del, sum, next;
  realCopy(&ap, a);
  realDivide(&del, const_1, a, realContext);
  realCopy(&sum, &del);
  const int32_t bound = stepBound(a, x, 200);
  for(int32_t n = 0; ; n++) {
    if(n == bound) {
      realSetNaN(res);
      return;
    }
    realAdd(&ap, &ap, const_1, realContext);
    realMultiply(&del, &del, x, realContext);
    realDivide(&del, &del, &ap, realContext);
    realAdd(&next, &sum, &del, realContext);
    if(realCompareEqual(&next, &sum)) {
      break;
    }
    realCopy(&sum, &next);
  }
  prefactor(a, x, gln, &next, realContext);
  realMultiply(res, &sum, &next, realContext);
}

void gcf(const real_t *a, const real_t *x, const real_t *gln, real_t *res, realContext_t *realContext) {
  real_t b, c, d, h, an, i, t, next;
  realAdd(&b, x, const_1, realContext);
  realSubtract(&b, &b, a, realContext);
  gcheckSmall(&b, realContext);
  realSetPlusInfinity(&c);
  realDivide(&d, const_1, &b, realContext);
  realCopy(&h, &d);
  realZero(&i);
  const int32_t bound = stepBound(a, x, 2500);
  for(int32_t n = 0; ; n++) {
    if(n == bound) {
      realSetNaN(res);
      return;
    }
    realAdd(&i, &i, const_1, realContext);
    realSubtract(&t, a, &i, realContext);
    realMultiply(&an, &i, &t, realContext);
    realAdd(&b, &b, const_2, realContext);
    realFMA(&d, &an, &d, &b, realContext);
    gcheckSmall(&d, realContext);
    realDivide(&d, const_1, &d, realContext);
    realDivide(&t, &an, &c, realContext);
    realAdd(&c, &b, &t, realContext);
    gcheckSmall(&c, realContext);
    realMultiply(&t, &d, &c, realContext);
    realMultiply(&next, &h, &t, realContext);
    if(realCompareEqual(&next, &h)) {
      break;
    }
    realCopy(&h, &next);
  }
  prefactor(a, x, gln, &t, realContext);
  realMultiply(res, &h, &t, realContext);
}

void Kavlo_GammaP(const real_t *x, const real_t *a, real_t *res, realContext_t *realContext, bool upper, bool regularised) {
  if(realIsNaN(x) || realIsNaN(a) || realIsInfinite(a) || realIsNegative(x) || realIsZero(a) || realIsNegative(a)) {
    realSetNaN(res);
    return;
  }
  realContext_t c = workingContext(a, x, realContext);
  real_t value, gln, full;
  // The complete function, needed for x = +Infinity and for a complement.
  auto complete = [&]() {
    if(regularised) {
      realSetOne(&full);
    }
    else if(realCompareEqual(a, const_1on2)) {
      realSquareRoot(&full, const75_pi, &c);
    }
    else {
      Kavlo_Gamma(a, &full, &c);
    }
  };
  if(realIsInfinite(x)) {
    complete();
    if(upper) {
      realSetZero(res);
    }
    else {
      realPlus(res, &full, realContext);
    }
    return;
  }
  if(regularised) {
    Kavlo_LnGamma(a, &gln, &c);
  }
  else {
    realZero(&gln);
  }

  real_t ap1;
  realAdd(&ap1, a, const_1, &c);
  bool isUpper;
  if(realCompareGreaterEqual(x, &ap1)) {
    gcf(a, x, &gln, &value, &c);
    isUpper = true;
  }
  else {
    gser(a, x, &gln, &value, &c);
    isUpper = false;
  }
  if(isUpper != upper) {
    complete();
    realSubtract(&value, &full, &value, &c);
  }
  realPlus(res, &value, realContext);
}

// ---------------------------------------------------------------------------
// Error functions
// ---------------------------------------------------------------------------

void Kavlo_Erf(const real_t *x, real_t *res, realContext_t *realContext) {
  if(realIsNaN(x)) {
    realSetNaN(res);
    return;
  }
  const bool negative = realIsNegative(x);
  if(realIsInfinite(x)) {
    realSetOne(res);
    if(negative) {
      realChangeSign(res);
    }
    return;
  }
  realContext_t c = *realContext;
  if(c.digits < 51) {
    c.digits = 51;
  }
  real_t s, g, rootPi;
  realMultiply(&s, x, x, &c);
  Kavlo_GammaP(&s, const_1on2, &g, &c, false, false);
  realSquareRoot(&rootPi, const75_pi, &c);
  realDivide(&g, &g, &rootPi, &c);
  if(negative) {
    realChangeSign(&g);
  }
  realPlus(res, &g, realContext);
}

void Kavlo_Erfc(const real_t *x, real_t *res, realContext_t *realContext) {
  if(realIsNaN(x)) {
    realSetNaN(res);
    return;
  }
  realContext_t c = *realContext;
  if(c.digits < 51) {
    c.digits = 51;
  }
  real_t z, root2;
  realSquareRoot(&root2, const_2, &c);
  realMultiply(&z, x, &root2, &c);
  realChangeSign(&z);
  Kavlo_Cdf_Q(&z, &z, &c);
  realMultiply(&z, &z, const_2, &c);
  realPlus(res, &z, realContext);
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

void fnGammaX(uint16_t type) {
  real_t a, x, res;
  if(!getRegisterAsReal(REGISTER_X, &a) || !getRegisterAsReal(REGISTER_Y, &x) || !saveLastX()) {
    return;
  }
  if(!getSystemFlag(FLAG_SPCRES) && (realIsZero(&a) || realIsNegative(&a) || (realIsNegative(&x) && !realIsZero(&x)))) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnGammaX:", "Y must be non-negative and X must be positive", nullptr, nullptr);
    return;
  }
  if(realIsZero(&x)) {
    realSetZero(&x);  // -0 counts as 0
  }
  Kavlo_GammaP(&x, &a, &res, &ctxtReal39, type > 1, (type & 1) != 0);
  convertRealToResultRegister(&res, REGISTER_X, amNone);
  adjustResult(REGISTER_X, true, false, REGISTER_X, REGISTER_Y, -1);
}

void fnErf(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&erfReal, nullptr);
}

void fnErfc(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processRealComplexMonadicFunction(&erfcReal, nullptr);
}

void erfReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  Kavlo_Erf(&x, &x, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void erfcReal(void) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return;
  }
  Kavlo_Erfc(&x, &x, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}
