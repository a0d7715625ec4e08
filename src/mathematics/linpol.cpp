#include "mathematics/linpol.h"

#include "constants.h"

void linpol(const real_t *a, const real_t *b, const real_t *p, real_t *res) {
  if(realIsNaN(a) || realIsNaN(b) || realIsNaN(p) || realIsInfinite(p)) {
    realSetNaN(res);
    return;
  }
  // The ends are exact, also next to an infinity: a position that falls
  // on a value gives that value.
  real_t cmp;
  realCompare(&cmp, a, b, &ctxtReal75);
  if(realIsZero(&cmp) || realIsZero(p)) {
    realCopy(res, a);
    return;
  }
  realCompare(&cmp, p, const_1, &ctxtReal75);
  if(realIsZero(&cmp)) {
    realCopy(res, b);
    return;
  }
  if(realIsInfinite(a)) {
    if(realIsInfinite(b) && realIsNegative(a) != realIsNegative(b)) {
      realSetNaN(res);
    }
    else {
      realCopy(res, a);
    }
    return;
  }
  if(realIsInfinite(b)) {
    realCopy(res, b);
    return;
  }
  if(realIsNegative(a) == realIsNegative(b)) {
    // (b - a)·p + a with one rounding of the product and the sum.
    real_t difference;
    realSubtract(&difference, b, a, &ctxtReal75);
    realFMA(res, &difference, p, a, &ctxtReal75);
  }
  else {
    // a - p·a, then p·b + that: p = 1 leaves exactly b.
    real_t minusP, t;
    realCopy(&minusP, p);
    realChangeSign(&minusP);
    realFMA(&t, &minusP, a, a, &ctxtReal75);
    realFMA(res, p, b, &t, &ctxtReal75);
  }
}
