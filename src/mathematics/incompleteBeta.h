// The regularised incomplete beta function I_x(a, b) on working reals and
// its item Ixyz.
//
// Rules of this module
//  1. The kernel raises no calculator error: x outside [0, 1], a or b not
//     positive and finite, NaN arguments, and a continued fraction that does
//     not converge within its bound give NaN.
//  2. The continued fraction runs on the side of the symmetry point
//     (a + 1)/(a + b + 2) where it converges, for at most
//     500 + 30 sqrt(max(a, b)) iterations of two partial numerators, ending
//     when neither changes the value by more than 2^-8 of a unit of the
//     working precision; it polls EXIT once per iteration and gives NaN
//     when the user stops it.
//  3. The prefactor is worked with 51 digits (75 when a or b reaches 1E10,
//     and then formed around the mean a/(a + b) without cancelling
//     logarithms) and the result rounded once to the caller's precision.
//     The fraction itself runs in binary floating point with 64 bits more
//     than those digits, by the forward recurrence of its convergents (no
//     division per step); every GMP number is cleared before return.
//  4. When both a and b reach 10^(2(D + 2)/3 + 3), D the caller's digits
//     (1E31 for 39 digits), the fraction would take too many steps near
//     the mean; there the first two terms of the uniform expansion in
//     1/(a + b) give I_x(a, b), their error being below min(a, b)^(-3/2).
#pragma once

#include <cstdint>

#include "core/decimalLayer.h"

/* ---------------------------------------------------------------------- */
/* Kavlo_betai: res = I_x(a, b) (note the order b, a, x). I_0 = 0 and     */
/* I_1 = 1 without a logarithm of β.                                      */
/* ---------------------------------------------------------------------- */
void Kavlo_betai(const real_t *b, const real_t *a, const real_t *x, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* Kavlo_betaiOfComplement: res = I_(1-y)(a, b) from y = 1 - x (note the  */
/* order b, a, y), for arguments so close to 1 that only their distance  */
/* from 1 keeps its digits (1 - p of a tiny p, d2/(d1 x + d2) for a huge  */
/* d2). I_1 = 1 at y = 0 and I_0 = 0 at y = 1.                            */
/* ---------------------------------------------------------------------- */
void Kavlo_betaiOfComplement(const real_t *b, const real_t *a, const real_t *y, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* betaPrefactor: res = x^a (1 - x)^b / β(a, b), for densities and masses */
/* with large parameters: from a or b = 1E10 on it is formed from Stirling */
/* remainders and ln(1 + u) - u around x = a/(a + b), so that a ln x,     */
/* b ln(1 - x) and ln β (each up to about 1E6148) do not cancel. 0 at     */
/* x = 0 and x = 1; NaN for a or b not positive and finite or x outside   */
/* [0, 1]. Rounded once to the caller's context.                          */
/* ---------------------------------------------------------------------- */
void betaPrefactor(const real_t *a, const real_t *b, const real_t *x, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* betacf: r = the continued fraction of I_x(a, b) (the convergents of    */
/* the modified Lentz iteration, rule 3), NaN when it does not converge   */
/* (rule 2) or an argument is not finite. Distinct storage.               */
/* ---------------------------------------------------------------------- */
void betacf(const real_t *a, const real_t *b, const real_t *x, real_t *r, realContext_t *realContext);

// The item: X holds x, Y a, Z b; the stack drops by two.
void fnIxyz(uint16_t unusedButMandatoryParameter);
