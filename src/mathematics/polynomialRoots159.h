// Roots of monic-or-not quadratics and of monic cubics with complex
// coefficients on 159-digit working numbers (real159_t passed as real_t *),
// and the complex working number of that width with its arithmetic. The
// eigenvalue closed forms of 2 x 2 and 3 x 3 matrices build and solve their
// characteristic polynomials with them.
//
// Every argument is a working number of up to 159 digits; the results are
// written only after all inputs have been read, so they may alias inputs.
// ctx is a context of 76 to 159 digits (the complex square and cube roots
// take their 159-digit forms there).
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/complexKernels.h"

#include <cstring>

// A working number of up to 159 digits, zero until written; & gives it as
// a real_t * for the decimal routines.
struct wide_t {
  real159_t n;
  wide_t() { memset(&n, 0, sizeof(n)); realZero((real_t *)&n); }
  real_t *operator&() { return (real_t *)&n; }
};

// A complex working number of two 159-digit parts, with the complex
// arithmetic the closed forms and the root solvers share (results may
// alias the arguments).
struct wideCplx_t {
  wide_t re, im;
};

inline void wideLoad(wideCplx_t &z, const real_t *re, const real_t *im) {
  realCopy(&z.re, re);
  realCopy(&z.im, im);
}

inline void wideStore(wideCplx_t &z, real_t *re, real_t *im) {
  realCopy(re, &z.re);
  realCopy(im, &z.im);
}

inline void wideMul(wideCplx_t &x, wideCplx_t &y, wideCplx_t &res, realContext_t *ctx) {
  mulComplexComplex(&x.re, &x.im, &y.re, &y.im, &res.re, &res.im, ctx);
}

inline void wideDiv(wideCplx_t &x, wideCplx_t &y, wideCplx_t &res, realContext_t *ctx) {
  divComplexComplex(&x.re, &x.im, &y.re, &y.im, &res.re, &res.im, ctx);
}

inline void wideAdd(wideCplx_t &x, wideCplx_t &y, wideCplx_t &res, realContext_t *ctx) {
  realAdd(&res.re, &x.re, &y.re, ctx);
  realAdd(&res.im, &x.im, &y.im, ctx);
}

inline void wideSub(wideCplx_t &x, wideCplx_t &y, wideCplx_t &res, realContext_t *ctx) {
  realSubtract(&res.re, &x.re, &y.re, ctx);
  realSubtract(&res.im, &x.im, &y.im, ctx);
}

inline void wideNegate(wideCplx_t &x) {
  realChangeSign(&x.re);
  realChangeSign(&x.im);
}

// a x^2 + b x + c = 0: roots x1, x2 and the discriminant r.
// Real coefficients: a = 0 gives r = b^2, x1 = -c/b, x2 = NaN; c = 0 gives
// r = b^2, x1 = 0, x2 = -b/a; otherwise r = b^2 - 4ac and the roots come
// from the cancellation-free form (q = (-b - sign(b) sqrt r) / 2, x1 = q/a,
// x2 = (c/a)/x1), or a conjugate pair when r < 0 (x1 with the imaginary
// part of sign opposite to b, a zero b counting as positive).
// Complex coefficients: a = 0 as above with x2 = NaN + NaN i; otherwise
// r = b^2 - 4ac, x1,2 = (-b +- sqrt r) / (2a).
// An imaginary part of a root below 10^-digits (by its exponent) is set to 0.
void solveQuadraticEquation159(const real_t *aReal, const real_t *aImag, const real_t *bReal, const real_t *bImag,
                               const real_t *cReal, const real_t *cImag, real_t *rReal, real_t *rImag,
                               real_t *x1Real, real_t *x1Imag, real_t *x2Real, real_t *x2Imag, realContext_t *ctx);

// x^3 + c2 x^2 + c1 x + c0 = 0 by Cardano's method in complex arithmetic:
// roots x1 = S + T - c2/3, x2,3 = -(S + T)/2 - c2/3 +- i (sqrt 3 / 2)(S - T)
// and the discriminant r = Q^3 + R^2. Of R + sqrt r and R - sqrt r, the
// one of larger modulus (free of cancellation) gives its principal cube
// root, S or T, and the other follows from S T = -Q. With real coefficients
// the imaginary parts are cleared: all three when Re r <= 0, otherwise the
// smallest one. Imaginary parts below 10^-digits (by exponent) become 0.
void solveCubicEquation159(const real_t *c2Real, const real_t *c2Imag, const real_t *c1Real, const real_t *c1Imag,
                           const real_t *c0Real, const real_t *c0Imag, real_t *rReal, real_t *rImag,
                           real_t *x1Real, real_t *x1Imag, real_t *x2Real, real_t *x2Imag,
                           real_t *x3Real, real_t *x3Imag, realContext_t *ctx);
