#include "distributions/discreteDistributions.h"

#include "constants.h"
#include "core/errorCodes.h"
#include "distributions/distributionItems.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/logarithmKernels.h"

// ln(1 - p).
static void ln1MinusP(const real_t *p, real_t *res, realContext_t *ctx) {
  real_t minusP;
  realCopy(&minusP, p);
  realChangeSign(&minusP);
  Kavlo_Ln1P(&minusP, res, ctx);
}

// ---------------------------------------------------------------------------
// Geometric
// ---------------------------------------------------------------------------

void Kavlo_Pdf_Geom(const real_t *x, const real_t *p, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(p)) {
    realSetNaN(res);
    return;
  }
  if((realIsNegative(x) && !realIsZero(x)) || !realIsAnInteger(x) || realIsInfinite(x)) {
    realZero(res);
    return;
  }
  if(realCompareEqual(p, const_1)) {
    // Every trial succeeds: the mass is all at 0.
    realCopy(res, realIsZero(x) ? const_1 : const_0);
    return;
  }
  real_t l;
  ln1MinusP(p, &l, ctx);
  realMultiply(&l, &l, x, ctx);
  realExp(&l, &l, ctx);
  realMultiply(res, &l, p, ctx);
}

void Kavlo_Cdf_Geom(const real_t *x, const real_t *p, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(p)) {
    realSetNaN(res);
    return;
  }
  if(realIsNegative(x) && !realIsZero(x)) {
    realZero(res);
    return;
  }
  if(realIsInfinite(x)) {
    realCopy(res, const_1);
    return;
  }
  real_t count, l;
  realToIntegralValue(x, &count, DEC_ROUND_FLOOR, ctx);
  realAdd(&count, &count, const_1, ctx);
  ln1MinusP(p, &l, ctx);
  realMultiply(&l, &l, &count, ctx);
  Kavlo_ExpM1(&l, res, ctx);
  realChangeSign(res);
}

void Kavlo_Cdfu_Geom(const real_t *x, const real_t *p, real_t *res, realContext_t *ctx) {
  if(realIsNaN(x) || realIsNaN(p)) {
    realSetNaN(res);
    return;
  }
  real_t c, l;
  realToIntegralValue(x, &c, DEC_ROUND_CEILING, ctx);
  if(realCompareLessThan(&c, const_1)) {
    realCopy(res, const_1);
    return;
  }
  if(realIsInfinite(&c)) {
    realZero(res);
    return;
  }
  ln1MinusP(p, &l, ctx);
  realMultiply(&l, &l, &c, ctx);
  realExp(&l, res, ctx);
}

void Kavlo_Qf_Geom(const real_t *target, const real_t *p, real_t *res, realContext_t *ctx) {
  if(realIsZero(target) || realIsNegative(target)) {
    realZero(res);
    return;
  }
  real_t r, l;
  ln1MinusP(target, &r, ctx);
  ln1MinusP(p, &l, ctx);
  realDivide(&r, &r, &l, ctx);
  realSubtract(&r, &r, const_1, ctx);
  realToIntegralValue(&r, &r, DEC_ROUND_FLOOR, ctx);
  Kavlo_qf_discrete_final(QF_DISCRETE_CDF_GEOMETRIC, &r, target, p, nullptr, nullptr, res, ctx);
}

void solverCdfGeometric(const real_t *x, const real_t *p1, const real_t *p2, const real_t *p3, real_t *res, realContext_t *ctx) {
  (void)p2;
  (void)p3;
  Kavlo_Cdf_Geom(x, p1, res, ctx);
}

// kernel on X with p; quantile: the item's test of the probability first.
static void geometricItem(void (*kernel)(const real_t *, const real_t *, real_t *, realContext_t *), const char *quantileName) {
  real_t x, p, res;
  if(!checkParamGeometric(&x, &p)) {
    return;
  }
  if(quantileName != nullptr && !quantileProbabilityInside(&x, quantileName)) {
    return;
  }
  kernel(&x, &p, &res, &ctxtReal39);
  distributionResult(&res);
}

void fnGeometricP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  geometricItem(Kavlo_Pdf_Geom, nullptr);
}

void fnGeometricL(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  geometricItem(Kavlo_Cdf_Geom, nullptr);
}

void fnGeometricR(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  geometricItem(Kavlo_Cdfu_Geom, nullptr);
}

void fnGeometricI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  geometricItem(Kavlo_Qf_Geom, "fnGeometricI");
}
