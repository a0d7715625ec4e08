// Correctly rounded odd functions of tiny arguments and arctangents of
// huge ones, answered from the first term or two of their series.
//
// Rules of this module
//  1. Every kernel answers true with res rounded once to ctx (its rounding
//     mode and digits, at most 34) only when it can vouch for that
//     rounding; otherwise it answers false, res untouched, and the caller
//     takes its general route.
//  2. Arguments have at most 34 digits; results must be normal numbers of
//     ctx (subnormal ranges are left to the general routes).
//  3. The kernels read no register, flag or setting.
#pragma once

#include "core/decimalLayer.h"

/* ---------------------------------------------------------------------- */
/* Kavlo_TinyOdd34: res := f(x) rounded to ctx for an odd function with   */
/* f(x) = x (1 + c x^2 + ...), |c| <= 1/3, whose value lies strictly      */
/* below |x| in magnitude (sin, atan, tanh, arsinh: awayFromZero false)   */
/* or strictly above it (tan, arcsin, sinh, artanh: true), for a normal x */
/* of at most 34 digits with 10^(emin+1) <= |x| < 10^-18. False for any   */
/* other x (zero, specials, |x| >= 1E-18, near the subnormal range, more  */
/* than 34 digits) or a ctx of more than 34 digits.                       */
/* ---------------------------------------------------------------------- */
bool Kavlo_TinyOdd34(const real_t *x, bool awayFromZero, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_Atan34: res := atan x in radians rounded to ctx for a tiny       */
/* (|x| < 1E-18) or huge (|x| >= 1E17) finite x of at most 34 digits;     */
/* false for any other x, or where the error interval of the huge case    */
/* does not round to one number.                                          */
/* ---------------------------------------------------------------------- */
bool Kavlo_Atan34(const real_t *x, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_Atan234: res := atan2(y, x) in radians rounded to ctx when       */
/* |y/x| is huge (above 1E17, decided from the exponents; any sign of x)  */
/* or tiny (below 1E-19, x > 0), both finite and non-zero, of at most 34  */
/* digits; false otherwise or where the error interval does not round to  */
/* one number.                                                            */
/* ---------------------------------------------------------------------- */
bool Kavlo_Atan234(const real_t *y, const real_t *x, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_AtanInMode34, Kavlo_Atan2InMode34: the same in the angular mode  */
/* (amRadian, amDegree or amGrad; false for the other modes), the result  */
/* in the mode's unit.                                                    */
/* ---------------------------------------------------------------------- */
bool Kavlo_AtanInMode34(const real_t *x, uint32_t mode, real_t *res, realContext_t *ctx);
bool Kavlo_Atan2InMode34(const real_t *y, const real_t *x, uint32_t mode, real_t *res, realContext_t *ctx);
