// The 34-digit short paths of the items sinh, cosh, tanh, arsinh, arcosh,
// artanh, the square and cube roots, y^x, the x-th root, the logarithms
// LN, LOG and LB, the exponentials e^x, 10^x and 2^x and of the complex
// SIN, COS and e^x.
//
// Rules of this module
//  1. Each kernel takes arguments of at most 34 digits and answers true
//     with the result correctly rounded to ctx (at most 34 digits, its
//     rounding mode, the exponent range of ctxtReal34), or false, writing
//     nothing, when it cannot vouch for that rounding (the result too near
//     a rounding boundary, too large, too small or subnormal, an argument
//     outside the kernel's range); the caller then takes the general route.
//  2. The kernels read no register, flag or setting; shortPathContext()
//     gives the items the context of their results.
#pragma once

#include "core/decimalLayer.h"

/* ---------------------------------------------------------------------- */
/* shortPathContext: ctxtReal34 (the user's rounding mode) with the       */
/* significant-digit setting as its digits, so that a result rounded in   */
/* it passes the write-back to a register unchanged.                      */
/* ---------------------------------------------------------------------- */
realContext_t shortPathContext(void);

/* ---------------------------------------------------------------------- */
/* Kavlo_SinhCosh34: sinhOut, coshOut (either may be null) := sinh x and  */
/* cosh x for a non-zero finite x with |x| < 10000.                       */
/* ---------------------------------------------------------------------- */
bool Kavlo_SinhCosh34(const real_t *x, real_t *sinhOut, real_t *coshOut, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_Tanh34: res := tanh x for a non-zero finite x (beyond 60 the     */
/* value just below 1 in magnitude, rounded as it lies).                  */
/* ---------------------------------------------------------------------- */
bool Kavlo_Tanh34(const real_t *x, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_ArcSinh34: res := arsinh x for a non-zero finite x.              */
/* ---------------------------------------------------------------------- */
bool Kavlo_ArcSinh34(const real_t *x, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_Power34: res := y^x for a finite positive y other than 1 and a   */
/* finite non-zero x below 1E16 in magnitude with |x ln y| <= 14150. An   */
/* exact power (one that is a decimal number) is answered in every mode,  */
/* in ctx's digits.                                                       */
/* ---------------------------------------------------------------------- */
bool Kavlo_Power34(const real_t *y, const real_t *x, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_SinCosComplex34: resReal + i resImag := sin(a + bi) (cosine      */
/* false) or cos(a + bi) (cosine true), both parts correctly rounded, for */
/* non-zero finite a and b with |b| < 10000 and an a that the sine's      */
/* short path takes (Kavlo_SineCosineBounds34). The results may be the    */
/* arguments.                                                             */
/* ---------------------------------------------------------------------- */
bool Kavlo_SinCosComplex34(const real_t *a, const real_t *b, bool cosine, real_t *resReal, real_t *resImag, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_SquareRoot34: res := the square root of a positive finite x of   */
/* at most 34 digits, correctly rounded to ctx (at most 34 digits, any    */
/* rounding mode): the integer root of the coefficient scaled to 67 or 68 */
/* digits, exact with its remainder, so it never declines what it takes; */
/* false for zero, negative, special or longer arguments and wider ctx.   */
/* ---------------------------------------------------------------------- */
bool Kavlo_SquareRoot34(const real_t *x, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_SquareRootReal34: the same root on the storage form: res := the  */
/* root of a positive finite x, rounded to ctx as Kavlo_SquareRoot34      */
/* rounds it and encoded as realToReal34 encodes that result, without a   */
/* working real on either side; false for zero, negative and special x   */
/* and wider ctx. res may be x.                                           */
/* ---------------------------------------------------------------------- */
bool Kavlo_SquareRootReal34(const real34_t *x, real34_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_CubeRoot34: res := the real cube root of a non-zero finite x     */
/* (negative for a negative x).                                           */
/* ---------------------------------------------------------------------- */
bool Kavlo_CubeRoot34(const real_t *x, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_ExpComplex34: resReal + i resImag := e^(a + bi), both parts      */
/* correctly rounded, for a finite a with |a| <= 14000 and a non-zero b   */
/* that the sine's short path takes. The results may be the arguments.    */
/* ---------------------------------------------------------------------- */
bool Kavlo_ExpComplex34(const real_t *a, const real_t *b, real_t *resReal, real_t *resImag, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_ArcCosh34: res := arcosh x for a finite x above 1.               */
/* ---------------------------------------------------------------------- */
bool Kavlo_ArcCosh34(const real_t *x, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_ArcTanh34: res := artanh x for a non-zero x with |x| < 1.        */
/* ---------------------------------------------------------------------- */
bool Kavlo_ArcTanh34(const real_t *x, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_Log34: res := ln x (base 0), log10 x (base 10) or log2 x (base   */
/* 2) for a finite positive x other than 1. A logarithm to base 10 or 2   */
/* that may be exact (the rounded result shorter than ctx or ending in    */
/* nine zeros) is declined, so that an integer logarithm keeps the form  */
/* the general route gives it.                                            */
/* ---------------------------------------------------------------------- */
bool Kavlo_Log34(const real_t *x, int32_t base, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_Exp34: res := e^x (base 0) for a non-zero finite x with |x| <=   */
/* 14000, 10^x (base 10, |x| <= 6200) or 2^x (base 2, |x| <= 20000) for a */
/* finite x that is not an integer (an exact power takes the general     */
/* route).                                                                */
/* ---------------------------------------------------------------------- */
bool Kavlo_Exp34(const real_t *x, int32_t base, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_Root34: res := y^(1/x), the x-th root of a finite positive y,    */
/* for a finite x with 1 <= |x| < 1E16 and |ln y / x| <= 14150. An exact  */
/* root is answered in every mode, in ctx's digits (as the general route  */
/* writes it).                                                            */
/* ---------------------------------------------------------------------- */
bool Kavlo_Root34(const real_t *y, const real_t *x, real_t *res, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_SquareRootComplex34: resReal + i resImag := the principal square */
/* root of a + bi, both parts correctly rounded, for a finite a and a     */
/* non-zero finite b. A root that may be exact (a part as Kavlo_Log34) is */
/* declined. The results may be the arguments.                            */
/* ---------------------------------------------------------------------- */
bool Kavlo_SquareRootComplex34(const real_t *a, const real_t *b, real_t *resReal, real_t *resImag, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* Kavlo_LnMagnitude34: res := ln |a + bi|, the real part of the complex  */
/* logarithm, for non-zero finite a and b.                                */
/* ---------------------------------------------------------------------- */
bool Kavlo_LnMagnitude34(const real_t *a, const real_t *b, real_t *res, realContext_t *ctx);
