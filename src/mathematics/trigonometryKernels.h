// Trigonometric kernels on working reals: sine, cosine and tangent of an
// angle in any angular mode, arctangent, two-argument arctangent, arcsine
// and arccosine in radians, and the exact decimal remainders that reduce
// angles (and serve the modulo operations of the calculator).
//
// Rules of this module
//  1. Two routes per kernel, chosen by the digits of the context the caller
//     passes: up to 1070 digits the kernel works with 75-digit temporaries
//     and chooses its own working precision (39, 51 or 75 digits; a context
//     of 76 to 1070 digits is used as 75 digits); above 1070 it works with
//     1071-digit temporaries in the caller's context (a context of more
//     than 1071 digits is used as 1071 digits).
//  2. The caller's context is changed only for the duration of a call: its
//     precision is put back before the kernel returns. Status flags raised
//     on the way are ORed into it.
//  3. Every temporary lives on the stack of the kernel that needs it (one
//     12321-digit buffer for a remainder, and two 6147-digit ones for the
//     shortcut of mod2Pi); the kernels allocate nothing themselves.
//  4. NaN inputs give NaN outputs and raise no calculator error; the items
//     that call these kernels raise the errors.
//  5. Outputs must have room for the digits the kernel leaves in them: 75
//     digits on the short route (real_t), 1071 on the long one (real1071_t
//     passed as real_t *). An output may be the same number as an input.
//  6. On the short route the sine and cosine of a non-zero angle below 1
//     in magnitude (every such angle the octant folding leaves) are
//     computed in binary fixed point (mathematics/fixedPoint.h) with at
//     least 14 guard digits and rounded once to the context from a wider
//     decimal result with a sticky last digit; the decimal series serve
//     zero, larger angles and the long route.
//  7. The items' short path (Kavlo_SinCosTan34) reduces a radian angle by
//     a table of 10^E 2/pi mod 4 (E = -34 .. 900, built from the 1071-digit
//     pi at its first use, about 52 KB of static storage), an angle in
//     degrees, grads or multiples of pi by the exact rows 10^E / quarter
//     turn mod 4 of its unit (periodic in E, so every exponent is served),
//     and answers only results whose error interval rounds to one 34-digit
//     number.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/fixedPoint.h"

#include <cstdint>

// Set by a caller that wants the sine/cosine and arctangent series to show
// their progress at the half-second tick while FLAG_MONIT is set. The
// sine/cosine series clear it when they finish; the arctangent leaves it.
extern bool explicitTaylorIterVisibilitySelection;

// ---------------------------------------------------------------------------
// Sine, cosine and tangent
// ---------------------------------------------------------------------------

/* ---------------------------------------------------------------------- */
/* Pelmo_Kavlo_Cvt2RadSinCosTan: sinOut, cosOut, tanOut := sine, cosine   */
/* and tangent of angle given in angularMode (amRadian, amGrad, amDegree, */
/* amDMS read as degrees, amMultPi; amNone stands for currentAngularMode; */
/* any other tag gives NaN outputs). Each output may be null; the tangent */
/* needs sinOut and cosOut too, else it is NaN. angle is not changed.     */
/* (The tangent of a zero sine is a signed zero: -0 at 180 degrees.)      */
/* The angle is reduced exactly to one turn (mod2Pi in radians, Kavlo_Mod */
/* by the full turn otherwise) and folded into [0, 45 degrees]: multiples */
/* of a quarter turn give exact 0 and +-1, odd multiples of 45 degrees    */
/* +-sqrt(2)/2 to 39 digits and a tangent of exactly +-1. A zero sine or  */
/* cosine is +0; at a zero cosine the tangent is +Infinity. Sine and      */
/* cosine are rounded to ctx; the tangent keeps the kernel's precision    */
/* (51 or 75 digits on the short route) unless the cosine is zero.        */
/* A NaN or infinite angle gives NaN outputs.                             */
/* ---------------------------------------------------------------------- */
void Pelmo_Kavlo_Cvt2RadSinCosTan(const real_t *angle, uint32_t angularMode, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *ctx);
// The two routes (ctx of at most 1070 digits / above 1070 digits).
void Pelmo_Kavlo_Cvt2RadSinCosTan_75temp(const real_t *angle, uint32_t angularMode, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *ctx);
void Pelmo_Kavlo_Cvt2RadSinCosTan_1071temp(const real_t *angle, uint32_t angularMode, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_SinCosTan34: sinOut, cosOut, tanOut (each may be null) := sine,  */
/* cosine and tangent of an angle in angularMode (amRadian, amDegree,     */
/* amDMS, amGrad, amMultPi; amNone: the current mode) of at most 34       */
/* digits, correctly rounded to ctx, which must have at most 34 digits    */
/* (its rounding mode is used; the items pass shortPathContext(), so that */
/* a result rounds once to the significant digits). The short path of the */
/* items: it reduces in binary and answers false, leaving the outputs     */
/* untouched, whenever it cannot vouch for the rounding (a result too     */
/* near a rounding boundary, an angle within 1E-12 of a quarter turn,     */
/* zero, special values, radian exponents above 900, progress display     */
/* requested); the caller then takes Pelmo_Kavlo_Cvt2RadSinCosTan in 75   */
/* digits, whose result, rounded to 34 digits, is the same, and which     */
/* keeps the exact values of exact angles (sin 30 degrees = 0.5).         */
/* ---------------------------------------------------------------------- */
bool Kavlo_SinCosTan34(const real_t *angle, uint32_t angularMode, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_SineCosineBounds34: the short path's sine and cosine of a radian */
/* angle of at most 34 digits as bounded fixed-point values (their        */
/* intervals hold the exact sine and cosine), for the 34-digit complex    */
/* sine and cosine. False, the bounds untouched, where the short path     */
/* declines the angle itself (zero, special values, more than 34 digits,  */
/* exponents above 900, below 1E-300, within 1E-12 of a multiple of pi/2, */
/* progress display requested).                                           */
/* ---------------------------------------------------------------------- */
bool Kavlo_SineCosineBounds34(const real_t *angle, fixedBounds_t *sine, fixedBounds_t *cosine);

/* ---------------------------------------------------------------------- */
/* Pelmo_Kavlo_SinCosTanTaylor: the series alone, for a radian angle a    */
/* that the caller has already brought to a small magnitude (at most      */
/* pi/4 for full accuracy; the series converge for any finite a but lose  */
/* digits as |a| grows). sinOut and cosOut are rounded to ctx; tanOut is  */
/* sin/cos formed in ctx, or cos/sin when swap is set (swap changes       */
/* nothing else), and NaN unless sinOut and cosOut are both given. A null */
/* output is not computed. NaN or infinite a gives NaN outputs.           */
/* Short route (temp75): for 0 < |a| < 1 in binary fixed point, sine and  */
/* cosine rounded once (correctly but for results within about 1E-14 ulp  */
/* of a halfway point; the sine of a tiny a keeps all its digits); for    */
/* larger a, with ctx above 51 digits the series run at 75 digits until a */
/* term is below 1E-72, otherwise at 51 digits until a sum no longer      */
/* changes. Long route (temp1071): ctx's precision, terms down to         */
/* 1E-1040.                                                               */
/* ---------------------------------------------------------------------- */
void Pelmo_Kavlo_SinCosTanTaylor(const real_t *a, bool swap, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *ctx);
void Pelmo_Kavlo_SinCosTanTaylor_temp75(const real_t *a, bool swap, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *ctx);
void Pelmo_Kavlo_SinCosTanTaylor_temp1071(const real_t *a, bool swap, real_t *sinOut, real_t *cosOut, real_t *tanOut, realContext_t *ctx);

// ---------------------------------------------------------------------------
// Internal steps of the sine, cosine and tangent, for the tests
// ---------------------------------------------------------------------------

// The marks of one angular mode: the angles of 45, 90 and 180 degrees.
typedef struct {
  const real_t *mark45;
  const real_t *mark90;
  const real_t *mark180;
} angleMarks_t;

/* ---------------------------------------------------------------------- */
/* reduceAngleToRange: angle (non-negative, with room for ctx->digits     */
/* digits) := angle reduced to one turn of *angularMode, rounded to ctx:  */
/* mod2Pi in radians, Kavlo_Mod by 400, 360 or 2 in grads, degrees (and   */
/* D.MS, after which *angularMode is amDegree) and multiples of pi.       */
/* marks receives the 45, 90 and 180 degree marks of the mode (75-digit   */
/* pi/4, pi/2, pi in radians, 1071-digit ones when longRoute is set).     */
/* Answers false (angle untouched) for a tag that is no angular mode.     */
/* ---------------------------------------------------------------------- */
bool reduceAngleToRange(real_t *angle, uint32_t *angularMode, angleMarks_t *marks, bool longRoute, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* doKavlo_SinCosTanTaylor: steps 3 to 8 of the sine, cosine and tangent: */
/* sign, reduction, octant folding, conversion to radians, the series in  */
/* ctx (already set to the route's working precision) and the signs and   */
/* roundings of the results to callerDigits. angle is the route's copy    */
/* of the argument (room for ctx->digits digits) and is overwritten.      */
/* ---------------------------------------------------------------------- */
void doKavlo_SinCosTanTaylor(real_t *angle, uint32_t angularMode, real_t *sinOut, real_t *cosOut, real_t *tanOut, int32_t callerDigits, bool longRoute, realContext_t *ctx);

// The temporaries of the two series, each with room for ctx->digits digits.
typedef struct {
  real_t *a2;
  real_t *term;
  real_t *cosTerm;
  real_t *oldSum;
  real_t *j;
} taylorTemporaries_t;

/* ---------------------------------------------------------------------- */
/* doTaylorIterations: sinSum := sin x and cosSum := cos x by their       */
/* series in ctx (either may be null: that series is not run), one        */
/* multiplication and one division by (2k)(2k+1) per round (and a        */
/* multiplication by 2k+1 for the cosine term). With                      */
/* epsilonDigits > 0 a series stops when its latest term is below         */
/* 1E-epsilonDigits, with 0 when adding a term no longer changes its sum; */
/* at most 999 rounds. x must not be one of the sums. Clears              */
/* explicitTaylorIterVisibilitySelection.                                 */
/* ---------------------------------------------------------------------- */
void doTaylorIterations(const real_t *x, real_t *sinSum, real_t *cosSum, int32_t epsilonDigits, const taylorTemporaries_t *tmp, realContext_t *ctx);

// ---------------------------------------------------------------------------
// Inverse functions (results in radians)
// ---------------------------------------------------------------------------

/* ---------------------------------------------------------------------- */
/* Pelmo_Kavlo_Atan: angle := arctan x in [-pi/2, pi/2]; angle may be x.  */
/* Short route: 75 digits and terms down to 1E-72 when ctx has more than  */
/* 39 digits, else 39 digits until the sum no longer changes; the result  */
/* keeps that precision (it is not rounded to ctx). Long route: ctx's     */
/* precision, 1E-1040. arctan(+-Infinity) = +-pi/2. Answers false (angle  */
/* NaN) for a NaN x, true otherwise.                                      */
/* ---------------------------------------------------------------------- */
bool Pelmo_Kavlo_Atan(const real_t *x, real_t *angle, realContext_t *ctx);
bool Kavlo_Atan_75temp(const real_t *x, real_t *angle, realContext_t *ctx);
bool Pelmodo_Kavlo_Atan_1071temp(const real_t *x, real_t *angle, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Pelmo_Kavlo_Atan2: atan := the angle of the point (x, y) in (-pi, pi], */
/* with the signed zeros and infinities of IEEE 754 (atan2(+0, -0) = pi,  */
/* atan2(-0, -0) = -pi, atan2(+-Inf, -Inf) = +-3pi/4 ...). y/x and the    */
/* correction by pi run in ctx. atan may be y or x. Answers false (atan   */
/* NaN) when y or x is NaN.                                               */
/* ---------------------------------------------------------------------- */
bool Pelmo_Kavlo_Atan2(const real_t *y, const real_t *x, real_t *atan, realContext_t *ctx);
bool Kavlo_Atan2_75temp(const real_t *y, const real_t *x, real_t *atan, realContext_t *ctx);
bool Pelmodo_Kavlo_Atan2_1071temp(const real_t *y, const real_t *x, real_t *atan, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Pelmo_Kavlo_Asin: angle := arcsin x = 2 atan(x / (1 + sqrt(1 - x^2)))  */
/* in [-pi/2, pi/2]. Pelmo_Kavlo_Acos: angle := arccos x = 2 atan((1 - x) */
/* / sqrt(1 - x^2)) in [0, pi], exactly 0 for x = 1 and pi for x = -1.    */
/* In ctx apart from the arctangent inside. angle may be x. Answer false  */
/* (angle NaN) for NaN or |x| > 1.                                        */
/* ---------------------------------------------------------------------- */
bool Pelmo_Kavlo_Asin(const real_t *x, real_t *angle, realContext_t *ctx);
bool Kavlo_Asin_75temp(const real_t *x, real_t *angle, realContext_t *ctx);
bool Pelmodo_Kavlo_Asin_1071temp(const real_t *x, real_t *angle, realContext_t *ctx);
bool Pelmo_Kavlo_Acos(const real_t *x, real_t *angle, realContext_t *ctx);
bool Kavlo_Acos_75temp(const real_t *x, real_t *angle, realContext_t *ctx);
bool Pelmodo_Kavlo_Acos_1071temp(const real_t *x, real_t *angle, realContext_t *ctx);

// The common steps of the routes; the temporaries have room for the
// working precision of the route.
bool doAtan(const real_t *x, real_t *angle, bool longRoute, real_t *a, real_t *a2, real_t *term, real_t *sum, real_t *old, real_t *scratch, realContext_t *ctx);
bool doAtan2(const real_t *y, const real_t *x, real_t *atan, real_t *quotient, realContext_t *ctx);
bool doAsin(const real_t *x, real_t *angle, real_t *tmp, realContext_t *ctx);
bool doAcos(const real_t *x, real_t *angle, real_t *num, real_t *den, realContext_t *ctx);

// ---------------------------------------------------------------------------
// Exact remainders
// ---------------------------------------------------------------------------

/* ---------------------------------------------------------------------- */
/* Kavlo_Mod: res := x - n y, n the quotient x / y truncated toward zero  */
/* (the sign of x, a magnitude below |y|), computed exactly with 6147     */
/* digits in a private copy of ctx, then rounded to ctx (a zero keeps the */
/* sign of x). NaN when the integer quotient needs more than 6147 digits, */
/* for y = 0, for an infinite x or a NaN operand. res may be x or y and   */
/* needs room for ctx->digits digits; x and y may have up to 12321.       */
/* ---------------------------------------------------------------------- */
void Kavlo_Mod(const real_t *x, const real_t *y, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_BigMod: the same with 12321 digits.                              */
/* ---------------------------------------------------------------------- */
void Kavlo_BigMod(const real_t *x, const real_t *y, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* doMod: the common step: the remainder computed with digits digits      */
/* (at most 12321) into out, the caller's 12321-digit buffer, then        */
/* rounded into res in ctx.                                               */
/* ---------------------------------------------------------------------- */
void doMod(const real_t *x, const real_t *y, real_t *res, realContext_t *ctx, int32_t digits, real12321_t *out);

/* ---------------------------------------------------------------------- */
/* mod2Pi: res := Kavlo_BigMod(x, 2 pi) with 2 pi to 6147 digits; res    */
/* may be x. The remainder is exact against that 2 pi, whose own error    */
/* (below 5E-6147) the quotient multiplies: for x of adjusted exponent E  */
/* the result is off by less than 1E(E-6146), which reaches the 34 digits */
/* of a result above 1E+6110. Below 6 in magnitude the result is x; up to */
/* about 1E+6090 it is formed from the first E + 45 + ctx->digits digits  */
/* of 2 pi when that decides the rounding, with the same result as the    */
/* division by all of them, which remains the fallback.                   */
/* ---------------------------------------------------------------------- */
void mod2Pi(const real_t *x, real_t *res, realContext_t *ctx);
