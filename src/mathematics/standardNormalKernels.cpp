/*
 * The result is half of a scaled incomplete gamma value, with 1 added first on the side away from
 * the tail; the two Kavlo wrappers reach that work through cdf_q.
 */
#include "mathematics/standardNormalKernels.h"

#include "constants.h"
#include "mathematics/gammaKernels.h"
#include "mathematics/incompleteGamma.h"

void normalSide(const real_t *x, const real_t *squareFactor, bool tail, real_t *res, realContext_t *realContext) {
  if(realIsNaN(x)) {
    realSetNaN(res);
    return;
  }
  if(realIsInfinite(x)) {
    if(tail) {
      realSetZero(res);
    }
    else {
      realSetOne(res);
    }
    return;
  }
  realContext_t c = contextOfAtLeast(realContext, 51);
  real_t s, g;
  realMultiply(&s, x, x, &c);
  realMultiply(&s, &s, squareFactor, &c);
  Kavlo_GammaP(&s, const_1on2, &g, &c, tail, false);
  realMultiply(&g, &g, reciprocalSquareRootOfPi(), &c);
  if(!tail) {
    realAdd(&g, &g, const_1, &c);
  }
  realMultiply(&g, &g, const_1on2, &c);
  realPlus(res, &g, realContext);
}

void cdf_q(const real_t *x, real_t *res, realContext_t *realContext, bool upper) {
  // The tail is asked for when the wanted side and the sign of x agree: x = -2 with upper false
  // gives true, x = 2 with upper false gives false.
  normalSide(x, const_1on2, upper != realIsNegative(x), res, realContext);
}

void Kavlo_Cdf_Q(const real_t *x, real_t *res, realContext_t *realContext) {
  cdf_q(x, res, realContext, false);
}

void Kavlo_Cdfu_Q(const real_t *x, real_t *res, realContext_t *realContext) {
  cdf_q(x, res, realContext, true);
}
