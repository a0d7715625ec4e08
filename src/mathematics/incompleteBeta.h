// The regularised incomplete beta function I_x(a, b) on working reals and
// its item Ixyz.
//
// Rules of this module
//  1. The kernel raises no calculator error: x outside [0, 1], a or b not
//     positive and finite, NaN arguments, and a continued fraction that does
//     not converge within its bound give NaN.
//  2. The continued fraction runs on the side of the symmetry point
//     (a + 1)/(a + b + 2) where it converges, for at most
//     500 + 30 sqrt(max(a, b)) iterations of two Lentz steps, ending when
//     the value no longer changes at the working precision; it polls EXIT
//     once per iteration and gives NaN when the user stops it.
//  3. The work is done with 51 digits (75 when a or b reaches 1E10) and
//     rounded once to the caller's precision.
#pragma once

#include <cstdint>

#include "core/decimalLayer.h"

/* ---------------------------------------------------------------------- */
/* Kavlo_betai: res = I_x(a, b) (note the order b, a, x). I_0 = 0 and     */
/* I_1 = 1 without a logarithm of β.                                      */
/* ---------------------------------------------------------------------- */
void Kavlo_betai(const real_t *b, const real_t *a, const real_t *x, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* betacf: r = the continued fraction of I_x(a, b) (modified Lentz), NaN  */
/* when it does not converge (rule 2). Distinct storage.                  */
/* ---------------------------------------------------------------------- */
void betacf(const real_t *a, const real_t *b, const real_t *x, real_t *r, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* ib_step: one Lentz update, d := 1/(1 + aa d), c := 1 + aa/c, both      */
/* guarded by check_low.                                                  */
/* check_low: d := 1E-32 when |d| < 1E-32.                                */
/* ---------------------------------------------------------------------- */
void ib_step(const real_t *aa, real_t *d, real_t *c, realContext_t *realContext);
void check_low(real_t *d);

// The item: X holds x, Y a, Z b; the stack drops by two.
void fnIxyz(uint16_t unusedButMandatoryParameter);
