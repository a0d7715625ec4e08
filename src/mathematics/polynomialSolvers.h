// SLVQ and SLVC: the roots of a quadratic and of a cubic with real or
// complex coefficients from the stack, and the 75-digit quadratic solver
// and the order of the roots they share.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// a x^2 + b x + c = 0 on working numbers of up to 75 digits in ctx: the
// roots x1, x2 and the discriminant r = b^2 - 4ac, each as real and
// imaginary part; results are written after every input is read.
// a = 0: r = b^2, x1 = -c/b, x2 = NaN (NaN + NaN i for complex
// coefficients). c = 0: x1 = 0, x2 = -b/a. Otherwise both roots come from
// the cancellation-free form q = -(b + s w)/2, x1 = q/a, x2 = c/q, with w the
// principal square root of r and s = +-1 chosen so that b and s w do not
// cancel (Re(conj(b) s w) >= 0); with real coefficients and r < 0 the roots
// are a conjugate pair, x1 with the imaginary part of sign opposite to b
// (a zero b counting as positive).
void solveQuadraticEquation(const real_t *aReal, const real_t *aImag, const real_t *bReal, const real_t *bImag,
                            const real_t *cReal, const real_t *cImag, real_t *rReal, real_t *rImag,
                            real_t *x1Real, real_t *x1Imag, real_t *x2Real, real_t *x2Imag, realContext_t *ctx);

// One root as SLVC sorts them.
typedef struct {
  real_t r;
  real_t i;
} cmplxPair;

// The order of SLVC's roots (-1, 0, 1 as a comes before, with or after
// b): NaN moduli last, then zero roots; real roots before complex ones;
// then by modulus, a non-negative real part, a non-negative imaginary
// part, and by real and then imaginary part, smaller magnitude first.
int  cmplxSortCompare(const cmplxPair *a, const cmplxPair *b);
// Negates both parts by their sign bits (zeros and NaNs too).
void chsComplex(real_t *re, real_t *im);

// SLVQ: Z x^2 + Y x + X = 0; X and Y <- the roots, Z is dropped.
void fnSlvq(uint16_t unusedButMandatoryParameter);
// SLVC: T x^3 + Z x^2 + Y x + X = 0; X, Y, Z <- the roots in the order of
// cmplxSortCompare, T is dropped.
void fnSlvc(uint16_t unusedButMandatoryParameter);
