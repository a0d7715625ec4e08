// The Riemann zeta function of real and complex arguments and the
// Bernoulli numbers.
//
// Rules of this module
//  1. Right of the line Re s = 1/2, zeta is the alternating series of eta
//     accelerated with Borwein's weights, divided by 2^(1-s) - 1 (formed
//     with e^x - 1, so that s near 1 keeps its digits); the number of terms
//     makes the error of the acceleration smaller than 1E-40 (about 53 for
//     a real s, growing with |Im s|). The powers k^-s come from those of
//     the primes: k^-s is completely multiplicative.
//  2. Left of that line the functional equation takes over; the sine of
//     pi·s/2 is taken from s/2 reduced exactly, so the negative even
//     integers give exactly 0.
//  3. Each term polls EXIT; EXIT stops the item with "Operation aborted".
//     More than zetaMaxTerms terms (|Im s| above about 11000) give NaN
//     without a term.
//  4. B_n of an even n is (-1)^(n/2+1)·2·n!·zeta(n)/(2pi)^n; B_1 = -1/2,
//     the other odd n give 0, and B_n* = |B_2n|.
#pragma once

#include <cstdint>

#include "core/decimalLayer.h"

constexpr int32_t zetaMaxTerms = 20000;

/* ---------------------------------------------------------------------- */
/* Kavlo_Zeta: res = zeta(x) in realContext (39 digits or more are        */
/* carried inside); zeta(0) = -0.5, zeta(1) = -Infinity, zeta(+Infinity)  */
/* = 1, NaN for NaN and -Infinity. Answers false (res NaN) when EXIT      */
/* stopped the series. res may be x.                                      */
/* ComplexZeta: the same for s = xReal + i xImag; a NaN or infinite part  */
/* gives NaN parts, s = 1 NaN parts.                                      */
/* ---------------------------------------------------------------------- */
bool Kavlo_Zeta(const real_t *x, real_t *res, realContext_t *realContext);
bool ComplexZeta(const real_t *xReal, const real_t *xImag, real_t *resReal, real_t *resImag, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* Kavlo_Bernoulli: res = B_n (bnStar false) or B_n* (true) for n = x;    */
/* NaN when x is not a non-negative integer, or for B_0*. Degrees beyond  */
/* 100000 give the infinity of the sign of the value.                     */
/* ---------------------------------------------------------------------- */
bool Kavlo_Bernoulli(const real_t *x, real_t *res, bool bnStar, realContext_t *realContext);

// Items: zeta(X), B_n and B_n* of n = X.
void fnZeta(uint16_t unusedButMandatoryParameter);
void fnBn(uint16_t unusedButMandatoryParameter);
void fnBnStar(uint16_t unusedButMandatoryParameter);
void doRealZeta(void);
void doComplexZeta(void);
