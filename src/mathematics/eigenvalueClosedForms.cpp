#include "mathematics/eigenvalueClosedForms.h"

#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"

bool isElementWithinTolerance(const real_t *value_re, const real_t *value_im, const real_t *tol, realContext_t *realContext) {
  real_t magnitude;
  complexMagnitude(value_re, value_im, &magnitude, realContext);
  return realCompareLessThan(&magnitude, tol);
}
