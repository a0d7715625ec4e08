#include "mathematics/vectorConversions.h"

#include "mathematics/angles.h"
#include "mathematics/trigonometryKernels.h"

// The angle of (x, y) from the x axis in the angular mode am, +0 for zero.
static void angleInMode(const real_t *y, const real_t *x, real_t *angle, uint32_t am, realContext_t *ctx) {
  if(realIsZero(y) && realIsZero(x)) {
    realZero(angle);
    return;
  }
  Pelmo_Kavlo_Atan2(y, x, angle, ctx);
  convertAngleFromTo(angle, amRadian, am, ctx);
  if(realIsZero(angle)) {
    realSetPositiveSign(angle);
  }
}

// Elements 0 .. n - 1 of matrix as working reals.
static void vectorElements(const real34Matrix_t *matrix, real_t *elements, int n) {
  for(int i = 0; i < n; i++) {
    real34ToReal(&matrix->matrixElements[i], &elements[i]);
  }
}

// res := sqrt(a^2 + b^2) in ctx.
static void hypotenuse(const real_t *a, const real_t *b, real_t *res, realContext_t *ctx) {
  real_t a2;
  realMultiply(&a2, a, a, ctx);
  realFMA(res, b, b, &a2, ctx);
  realSquareRoot(res, res, ctx);
}

void convert2DtoPOL(const real34Matrix_t *matrix, real_t *r, real_t *th1, uint32_t am, realContext_t *ctx) {
  real_t e[2];
  vectorElements(matrix, e, 2);
  hypotenuse(&e[0], &e[1], r, ctx);
  angleInMode(&e[1], &e[0], th1, am, ctx);
}

void convert3DtoSPH(const real34Matrix_t *matrix, real_t *r, real_t *th1, real_t *th2, uint32_t am, realContext_t *ctx) {
  real_t e[3];
  vectorElements(matrix, e, 3);
  if(realIsZero(&e[0]) && realIsZero(&e[1]) && realIsZero(&e[2])) {
    realZero(r);
    realZero(th1);
    realZero(th2);
    return;
  }
  real_t rho;
  hypotenuse(&e[0], &e[1], &rho, &ctxtReal39);
  real_t r2;
  realMultiply(&r2, &rho, &rho, &ctxtReal39);
  realFMA(r, &e[2], &e[2], &r2, &ctxtReal39);
  realSquareRoot(r, r, &ctxtReal39);
  angleInMode(&e[1], &e[0], th1, am, ctx);
  angleInMode(&rho, &e[2], th2, am, ctx);
}

void convert3DtoCYL(const real34Matrix_t *matrix, real_t *r, real_t *th1, real_t *z, uint32_t am, realContext_t *ctx) {
  real_t e[3];
  vectorElements(matrix, e, 3);
  hypotenuse(&e[0], &e[1], r, ctx);
  angleInMode(&e[1], &e[0], th1, am, ctx);
  realCopy(z, &e[2]);
}
