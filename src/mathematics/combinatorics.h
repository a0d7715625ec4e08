// Combinations, permutations, factorials and Fibonacci numbers for every
// numeric type: the items COMB, PERM, x! and FIB, their kernels, and the
// logarithm of a binomial coefficient used by the discrete distributions.
//
// Rules of this module
//  1. Integers are exact: COMB and PERM of long integers whenever the result
//     fits the 3328 bits of a long integer (ERROR_OVERFLOW_PLUS_INF
//     otherwise, found before anything large is formed), x! up to 450!,
//     FIB up to F(4791). 451! and beyond become reals.
//  2. Reals and complex numbers continue the functions through ln Γ and
//     Binet's formula. COMB and PERM of reals are right to 34 digits for
//     every y: integral y and x with at most 500 factors are multiplied
//     out exactly and rounded once; otherwise ln Γ is taken with the digits
//     that y needs (up to 75, y below 1E34), and above that through the
//     series of ln Γ(y + 1) - ln Γ(y + 1 - x) in 1/y. A result beyond the
//     largest real is found from a bound, before anything large is formed.
//     A complex result's phase of 1E40 or more is reduced modulo 2π once
//     per call of COMB or PERM: the elements of a matrix share it.
//  3. Every long integer is freed before the function returns.
#pragma once

#include <cstdint>

#include "core/decimalLayer.h"
#include "core/longIntegerType.h"

// Items
void fnCyx(uint16_t unusedButMandatoryParameter);
void fnPyx(uint16_t unusedButMandatoryParameter);
void fnFactorial(uint16_t unusedButMandatoryParameter);
void fnFib(uint16_t unusedButMandatoryParameter);

// Their variants by type
void doCyxReal(void);
void doCyxCplx(void);
void doCyxShoI(void);
void doCyxLonI(void);
void doPyxReal(void);
void doPyxCplx(void);
void doPyxShoI(void);
void doPyxLonI(void);
void factReal(void);
void factCplx(void);
void factShoI(void);
void factLonI(void);
void fibReal(void);
void fibCplx(void);
void fibLonI(void);

// combinations true for COMB, false for PERM.
void cpyxLonI(bool combinations);
void cpyxShoI(bool combinations);
void cpyxReal(bool combinations);
void cpyxCplx(bool combinations);

/* ---------------------------------------------------------------------- */
/* cyxLong, pyxLong: result = C(y, x), P(y, x) exactly for 0 <= x <= y;   */
/* false (nothing raised, result unspecified) when the value has more     */
/* than 3328 bits. y is not changed.                                      */
/* ---------------------------------------------------------------------- */
bool cyxLong(longInteger_t y, const longInteger_t x, longInteger_t result);
bool pyxLong(longInteger_t y, const longInteger_t x, longInteger_t result);

/* ---------------------------------------------------------------------- */
/* cyxReal: result = e^(ln C(y, x)); pyxReal: result = e^(ln Γ(y + 1) -   */
/* ln Γ(y - x + 1)); y and x are overwritten.                             */
/* cyxCplx, pyxCplx: the same with the complex ln Γ; inputs overwritten.  */
/* ---------------------------------------------------------------------- */
void cyxReal(real_t *y, real_t *x, real_t *result, realContext_t *ctxt);
void pyxReal(real_t *y, real_t *x, real_t *result, realContext_t *ctxt);
void cyxCplx(real_t *yRe, real_t *yIm, real_t *xRe, real_t *xIm, real_t *rRe, real_t *rIm, realContext_t *ctxt);
void pyxCplx(real_t *yRe, real_t *yIm, real_t *xRe, real_t *xIm, real_t *rRe, real_t *rIm, realContext_t *ctxt);

/* ---------------------------------------------------------------------- */
/* logCyxReal: result = ln C(y, x) = ln Γ(y + 1) - ln Γ(x + 1)            */
/* - ln Γ(y - x + 1) in ctxt, with no domain test (a negative Γ gives     */
/* NaN). On return y holds ln Γ(y + 1) and x holds ln Γ(x + 1); result    */
/* must be a third variable.                                              */
/* ---------------------------------------------------------------------- */
void logCyxReal(real_t *y, real_t *x, real_t *result, realContext_t *ctxt);

/* ---------------------------------------------------------------------- */
/* fact_uint64: n! for n <= 20 with factors paired from both ends.        */
/* (F(n) of a long integer is longIntegerFibonacci of longIntegerType.h.) */
/* FibonacciReal: (φ^n - cos(πn) / φ^n) / √5; FibonacciComplex the same   */
/* for a complex n.                                                       */
/* ---------------------------------------------------------------------- */
uint64_t fact_uint64(uint64_t n);
void FibonacciReal(const real_t *n, real_t *res, realContext_t *realContext);
void FibonacciComplex(const real_t *nRe, const real_t *nIm, real_t *resRe, real_t *resIm, realContext_t *realContext);
