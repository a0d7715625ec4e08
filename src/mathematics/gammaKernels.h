// Gamma-function kernels on working reals: Γ and ln Γ of a real and of a
// complex number, and x! = Γ(x + 1).
//
// Rules of this module
//  1. The kernels read no register, flag or setting and raise no calculator
//     error: poles (zero and the negative integers), NaN and -Infinity give
//     NaN, +Infinity gives +Infinity (real) or +Infinity + 0i (complex); an
//     overflow of Γ is left to the decimal arithmetic (an infinity).
//  2. The core is a Lanczos approximation with 30 coefficients of 51 digits
//     (const51_gammaC00 .. C29, shift const_gammaR), evaluated with at least
//     51 digits in a private copy of the caller's context; results are
//     rounded once to the caller's precision.
//  3. Around the core: the series 1/x - γ + (γ²/2 + π²/12) x below
//     |x| = 1E-12; exact products for the integers up to 205; the series of
//     ln Γ about 1 and 2 (coefficients ζ(k)) within 0.01 of them; and the
//     reflection Γ(x) Γ(1 - x) = π / sin(πx) for x < 0 (for a complex z
//     with a negative real part), the sine taken of the exact remainder of
//     x (of the real part of z) to its nearest integer with π to 75
//     digits, so that no argument, however large, is reduced modulo 2π.
//  4. The five public wrappers copy their input first, so a result may be
//     its input; the inner functions need distinct storage. Contexts of up
//     to 75 digits.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

/* ---------------------------------------------------------------------- */
/* contextOfAtLeast: a copy of ctx with at least digits digits; kernels   */
/* that form differences of large logarithms work in it and round once    */
/* to ctx.                                                                */
/* ---------------------------------------------------------------------- */
realContext_t contextOfAtLeast(const realContext_t *ctx, int32_t digits);

/* ---------------------------------------------------------------------- */
/* Kavlo_Gamma: res = Γ(xin).                                             */
/* Kavlo_LnGamma: res = ln Γ(xin); NaN where Γ(xin) < 0.                  */
/* Kavlo_Factorial: res = Γ(xin + 1), xin + 1 formed in realContext.      */
/* ---------------------------------------------------------------------- */
void Kavlo_Gamma(const real_t *xin, real_t *res, realContext_t *realContext);
void Kavlo_LnGamma(const real_t *xin, real_t *res, realContext_t *realContext);
void Kavlo_Factorial(const real_t *xin, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* Kavlo_Gamma_LnGamma: the shared real body (rule 3), Γ or ln Γ by       */
/* calculateLnGamma.                                                      */
/* ---------------------------------------------------------------------- */
void Kavlo_Gamma_LnGamma(const real_t *xin, const bool calculateLnGamma, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* Kavlo_Calc_Gamma_LnGamma_Lanczos: the real Lanczos core for x > 0:     */
/* t = x - 1, L = (t + 1/2) ln(t + r) - (t + r) + ln(C0 + sum C_k/(t+k)); */
/* res = L or e^L.                                                        */
/* ---------------------------------------------------------------------- */
void Kavlo_Calc_Gamma_LnGamma_Lanczos(const real_t *xin, real_t *res, bool calculateLnGamma, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* Kavlo_ComplexGamma: Γ(z); Kavlo_ComplexLnGamma: ln Γ(z), where for a   */
/* negative real part the value is ln(π / sin πz) - ln Γ(1 - z) with the  */
/* principal logarithm (not the analytic branch).                         */
/* Special parts: a NaN part, -Infinity or two infinite parts give        */
/* NaN + NaN i; +Infinity + finite i gives +Infinity + 0i; a finite real  */
/* part with an infinite imaginary part 0 + 0i; the poles NaN + NaN i.    */
/* ---------------------------------------------------------------------- */
void Kavlo_ComplexGamma(const real_t *zinReal, const real_t *zinImag, real_t *resReal, real_t *resImag, realContext_t *realContext);
void Kavlo_ComplexLnGamma(const real_t *zinReal, const real_t *zinImag, real_t *resReal, real_t *resImag, realContext_t *realContext);
void Kavlo_ComplexGammaLnGamma(const real_t *zReal, const real_t *zImag, const bool calculateLnGamma, real_t *resReal, real_t *resImag, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* Kavlo_CalcComplexLnGamma_Lanczos: ln Γ(w + 1) for w = zReal + i zImag  */
/* (the caller passes z - 1).                                             */
/* ---------------------------------------------------------------------- */
void Kavlo_CalcComplexLnGamma_Lanczos(const real_t *zReal, const real_t *zImag, real_t *resReal, real_t *resImag, realContext_t *realContext);
