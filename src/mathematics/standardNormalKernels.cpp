#include "mathematics/standardNormalKernels.h"

#include "constants.h"
#include "mathematics/incompleteGamma.h"

void cdf_q(const real_t *x, real_t *res, realContext_t *realContext, bool upper) {
  if(realIsNaN(x)) {
    realSetNaN(res);
    return;
  }
  const bool negative = realIsNegative(x);
  const bool tail = upper != negative;
  realContext_t c = *realContext;
  if(c.digits < 51) {
    c.digits = 51;
  }
  real_t s, g;
  if(realIsInfinite(x)) {
    if(tail) {
      realSetZero(res);
    }
    else {
      realSetOne(res);
    }
    return;
  }
  realMultiply(&s, x, x, &c);
  realMultiply(&s, &s, const_1on2, &c);
  Kavlo_GammaP(&s, const_1on2, &g, &c, tail, false);
  realDivide(&g, &g, squareRootOfPi(), &c);
  if(!tail) {
    realAdd(&g, &g, const_1, &c);
  }
  realMultiply(&g, &g, const_1on2, &c);
  realPlus(res, &g, realContext);
}

void Kavlo_Cdf_Q(const real_t *x, real_t *res, realContext_t *realContext) {
  cdf_q(x, res, realContext, false);
}

void Kavlo_Cdfu_Q(const real_t *x, real_t *res, realContext_t *realContext) {
  cdf_q(x, res, realContext, true);
}
