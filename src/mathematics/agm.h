// The arithmetic-geometric mean of two reals or two complex numbers, and
// the sum of squared half-differences that the complete elliptic integral
// of the second kind takes from the same run.
//
// Rules of this module
//  1. A NaN or infinite operand gives NaN at once; a zero operand, or
//     b = -a, gives 0 at once (the means would fall to zero only by
//     halving until the exponent range ends).
//  2. The complex root takes the right choice: of the two roots of a·b the
//     one nearer to the new arithmetic mean (|a - b| <= |a + b|), so that
//     AGM(-a, -b) = -AGM(a, b) and the mean of conjugates is conjugate.
//  3. The item works at 39 digits: the mean is well conditioned, so they
//     carry the 34 of the result. Two positive reals at most 64 orders
//     of magnitude apart (28 at 75 digits) run in binary fixed point with
//     12 guard digits and one rounding at the end; the rest in decimal.
//  4. At most agmMaxSteps steps (the means agree to the working digits in
//     about 20 even for operands a thousand orders of magnitude apart);
//     each step polls EXIT.
#pragma once

#include <cstdint>

#include "core/decimalLayer.h"

constexpr int32_t agmMaxSteps = 100;

// What an AGM run answers.
enum agmOutcome_t : uint8_t {
  agmDone = 0,
  agmAborted = 1,    // EXIT stopped it; the result is NaN
  agmNoConvergence = 2,  // agmMaxSteps without agreement; the result is NaN
};

/* ---------------------------------------------------------------------- */
/* complexAgmForE: (resr, resi) = AGM(a, b) of complex a = ar + i ai and  */
/* b = br + i bi in realContext; when c is not null, (cr, ci) :=          */
/* (c + sum of 2^n·((a_n - b_n)/2)^2 over the steps n >= 1) / 2 (the      */
/* caller passes c = m for E(m)). Outputs may be inputs.                  */
/* realAgm and complexAgm: the mean only, of reals (res) and complex      */
/* numbers.                                                               */
/* ---------------------------------------------------------------------- */
agmOutcome_t complexAgmForE(const real_t *ar, const real_t *ai, const real_t *br, const real_t *bi, real_t *cr, real_t *ci,
                            real_t *resr, real_t *resi, realContext_t *realContext);
agmOutcome_t complexAgm(const real_t *ar, const real_t *ai, const real_t *br, const real_t *bi, real_t *resr, real_t *resi, realContext_t *realContext);
agmOutcome_t realAgm(const real_t *a, const real_t *b, real_t *res, realContext_t *realContext);

// The item: AGM(Y, X).
void fnAgm(uint16_t unusedButMandatoryParameter);
void doRealAGM(void);
void doComplexAGM(void);
