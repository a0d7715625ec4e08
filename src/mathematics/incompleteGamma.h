// The incomplete gamma function in its four forms (lower γ(a, x), upper
// Γ(a, x), regularised P and Q), the error function and its complement, on
// working reals; and the items γxy, IΓp, Γxy, IΓq, erf and erfc.
//
// Rules of this module
//  1. The kernels raise no calculator error: arguments outside the domain
//     and iterations that do not converge within their bound give NaN.
//  2. For a >= 1E4 and x near a (|η| <= 1/2, η² / 2 = x/a - 1 - ln(x/a))
//     the uniform expansion in a gives P and Q directly, with a bounded
//     cost whatever the size of a. Elsewhere the series (lower function)
//     runs for x < a + 1 and for x < 16, the continued fraction (upper
//     function) for x >= a + 1 from x = 16 on; the other form is the
//     complement. Both stop when a value no longer changes at the working
//     precision, within a bound of 200 (series) or 2500 (fraction) plus
//     30 sqrt(max(a, x)) steps, and never more than 6000 steps above that
//     base; they poll EXIT every 16 steps. A bound used up or EXIT gives
//     NaN; the items then tell EXIT by "Operation aborted".
//  3. The work is done with 51 digits (75 when a or x reaches 1E10, and in
//     the uniform expansion), so the factor e^(a ln x - x - ln Γ(a)) keeps
//     its digits for large a; the result is rounded once to the caller's
//     precision (up to 75 digits).
#pragma once

#include <cstdint>

#include "core/decimalLayer.h"

/* ---------------------------------------------------------------------- */
/* Kavlo_GammaP: res = γ(a, x) (upper and regularised false), Γ(a, x)     */
/* (upper), P(a, x) (regularised) or Q(a, x) (both). NaN for x with its   */
/* sign bit set, a <= 0, a NaN or infinite, x NaN. x = +Infinity gives    */
/* Γ(a) or 1 for the lower forms, 0 for the upper ones.                   */
/* ---------------------------------------------------------------------- */
void Kavlo_GammaP(const real_t *x, const real_t *a, real_t *res, realContext_t *realContext, bool upper, bool regularised);

/* ---------------------------------------------------------------------- */
/* gser: res = e^(a ln x - x - gln) sum_{n>=0} x^n / (a (a+1) ... (a+n)), */
/* the lower function for gln = ln Γ(a) (regularised) or 0; 0 for x <= 0. */
/* gcf: res = e^(a ln x - x - gln) times the continued fraction of the    */
/* upper function. Both NaN when they do not converge within their bound */
/* (rule 2) or when EXIT is held.                                         */
/* realContext is the working context (rule 3); distinct storage.         */
/* ---------------------------------------------------------------------- */
void gser(const real_t *a, const real_t *x, const real_t *gln, real_t *res, realContext_t *realContext);
void gcf(const real_t *a, const real_t *x, const real_t *gln, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* gcheckSmall: v := 1E-10000 when |v| < 1E-10000 (the Lentz guard).      */
/* ---------------------------------------------------------------------- */
void gcheckSmall(real_t *v, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* Kavlo_Erf: res = erf x = sign(x) γ(1/2, x²) / √π; ±Infinity gives ±1.  */
/* Kavlo_Erfc: res = erfc x = 2 Φ(-x √2) with the standard normal lower   */
/* tail Φ (normalSide at x², without rounding x √2); +Infinity gives 0,   */
/* -Infinity 2. Large x keep                                              */
/* their relative accuracy (erfc 100 is about 6.4E-4346).                 */
/* ---------------------------------------------------------------------- */
void Kavlo_Erf(const real_t *x, real_t *res, realContext_t *realContext);
void Kavlo_Erfc(const real_t *x, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* specialFunctionContext: the working context of the incomplete gamma    */
/* and beta functions for parameters a and x (or a and b): the caller's   */
/* with at least 51 digits, 75 when either reaches 1E10.                  */
/* iterationBound: base + 30 sqrt(max(a, x)) steps, below 2^31.           */
/* squareRootOfPi: √π to 75 digits (computed on the first call).          */
/* Both take finite positive a and x.                                     */
/* ---------------------------------------------------------------------- */
const real_t *squareRootOfPi(void);
/* reciprocalSquareRootOfPi: 1/√π to 75 digits (computed on the first call). */
const real_t *reciprocalSquareRootOfPi(void);
realContext_t specialFunctionContext(const real_t *a, const real_t *x, const realContext_t *realContext);
int32_t iterationBound(const real_t *a, const real_t *x, int32_t base);

// The items: X holds a, Y holds x; the parameter's bit 1 selects the upper
// function, bit 0 the regularised form. EXIT during the computation raises
// "Operation aborted" (the stack stays as it was).
void fnGammaX(uint16_t type);
void fnErf(uint16_t unusedButMandatoryParameter);
void fnErfc(uint16_t unusedButMandatoryParameter);
void erfReal(void);
void erfcReal(void);
