// Logarithm and exponential kernels on working reals: natural logarithm,
// logarithms to other bases, ln(1 + x), the exponential, e^x - 1, 10^x and
// 2^x, and their complex counterparts on pairs of working reals.
//
// Rules of this module
//  1. The kernels are pure functions of their arguments and of the context
//     passed in: they read no register, flag or setting and raise no
//     calculator error. Zeros, infinities and NaN give special results; the
//     calling item decides whether such a result is allowed.
//  2. A result is rounded once, to ctx->digits digits with ctx->round, in
//     the exponent range of ctx (an exponential too large for ctx becomes an
//     infinity with Overflow). The real kernels compute internally with
//     enough guard digits that this one rounding is that of the exact value
//     except in the rarest near-halfway cases: at 39 digits the results are
//     correct to well below one unit in the last place.
//  3. Contexts of 1 to 75 digits (ctxtReal39, ctxtReal51, ctxtReal75 are the
//     usual ones). A result may be written into one of the arguments.
//  4. Nothing is allocated; a few tables are computed on the first call.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/fixedPoint.h"

// ---------------------------------------------------------------------------
// Logarithms
// ---------------------------------------------------------------------------

/* ---------------------------------------------------------------------- */
/* Kavlo_Ln: res = ln xin. NaN gives NaN, +Infinity +Infinity, +0         */
/* -Infinity; -Infinity and every argument with its sign bit set (also    */
/* -0) give NaN. ln 1 is exactly 0.                                       */
/* ---------------------------------------------------------------------- */
void Kavlo_Ln(const real_t *xin, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* Kavlo_Log: res = Kavlo_Ln(xin) / base, where base is the natural       */
/* logarithm of the base (the caller passes ln b, not b). NaN and         */
/* -Infinity give NaN; +Infinity gives +Infinity whatever the base.       */
/* ---------------------------------------------------------------------- */
void Kavlo_Log(const real_t *xin, const real_t *base, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* Kavlo_Log10: Kavlo_Log with const39_ln10.                              */
/* ---------------------------------------------------------------------- */
void Kavlo_Log10(const real_t *xin, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* Kavlo_Logxy: res = the logarithm of yin to the base xin,               */
/* Kavlo_Log(yin, Kavlo_Ln(xin)).                                         */
/* ---------------------------------------------------------------------- */
void Kavlo_Logxy(const real_t *yin, const real_t *xin, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* realLog10: res = Kavlo_Ln(x) / const39_ln10 (the display formatter's   */
/* decimal logarithm).                                                    */
/* ---------------------------------------------------------------------- */
void realLog10(const real_t *x, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* Kavlo_Ln1P: res = ln(1 + x), accurate for small x (ln(1 + 1E-50) is    */
/* 1E-50). A zero or non-finite x gives x itself (+-0, +-Infinity, NaN);  */
/* -1 gives -Infinity, below -1 NaN.                                      */
/* ---------------------------------------------------------------------- */
void Kavlo_Ln1P(const real_t *x, real_t *res, realContext_t *realContext);

// ---------------------------------------------------------------------------
// Exponentials
// ---------------------------------------------------------------------------

/* ---------------------------------------------------------------------- */
/* realExpLimitCheck: the range guard of the exponentials. Answers true   */
/* when x is finite with |x| <= 2E+6 (const_2e6), so that e^x lies in the */
/* exponent range of the working contexts. Otherwise answers false with   */
/* res already the answer: NaN for a NaN x, *zero for a negative x        */
/* (-Infinity or below -2E+6), +Infinity for a positive one.              */
/* ---------------------------------------------------------------------- */
bool realExpLimitCheck(const real_t *x, real_t *res, const real_t *zero);

/* ---------------------------------------------------------------------- */
/* realExp: res = e^x. 0 below -2E+6 and for -Infinity, +Infinity above   */
/* +2E+6 and for +Infinity, NaN for NaN; e^0 is exactly 1.                */
/* ---------------------------------------------------------------------- */
void realExp(const real_t *x, real_t *res, realContext_t *set);

/* ---------------------------------------------------------------------- */
/* Kavlo_ExpM1: res = e^x - 1, accurate for small x (e^1E-40 - 1 is       */
/* 1E-40). -1 below -2E+6 and for -Infinity, +Infinity above +2E+6 and   */
/* for +Infinity, NaN for NaN; a zero gives itself.                       */
/* realExpM1: the same (the name the items use).                          */
/* ---------------------------------------------------------------------- */
void Kavlo_ExpM1(const real_t *x, real_t *res, realContext_t *realContext);
void realExpM1(const real_t *x, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* realPower10: res = 10^x; realPower2: res = 2^x. The range guard is     */
/* that of realExp applied to x * const39_ln10 (x * const39_ln2), so      */
/* 10^x is +Infinity above x = 868588.9... and 0 below its negative.      */
/* The power is computed as 10^n * 10^f with n the nearest integer to x   */
/* (2^x as e^(x ln 2) with ln 2 to full precision): an integer x gives    */
/* the power of ten exactly, and 2^n exactly whenever it fits ctx.        */
/* ---------------------------------------------------------------------- */
void realPower10(const real_t *x, real_t *res, realContext_t *realContext);
void realPower2(const real_t *x, real_t *res, realContext_t *realContext);

// ---------------------------------------------------------------------------
// Complex kernels: real and imaginary parts of the argument and of the
// result; the result parts may be the argument parts.
// ---------------------------------------------------------------------------

/* ---------------------------------------------------------------------- */
/* expComplex: e^(real + i imag). A finite zero imag gives realExp(real)  */
/* + 0i; otherwise a non-finite part gives NaN + NaN i; otherwise         */
/* e^real cos imag + i e^real sin imag (imag in radians).                 */
/* ---------------------------------------------------------------------- */
void expComplex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* eulersFormula: e^(i z) for z = inReal + i inImag, as expComplex of     */
/* -inImag + i inReal.                                                    */
/* ---------------------------------------------------------------------- */
void eulersFormula(const real_t *inReal, const real_t *inImag, real_t *outReal, real_t *outImag, realContext_t *ctxt);

/* ---------------------------------------------------------------------- */
/* expM1Complex: e^z - 1, accurate for small z. imag not zero: a          */
/* non-finite part gives NaN + NaN i, otherwise (e^a - 1) cos b           */
/* - 2 sin^2(b/2) + i e^a sin b, which keeps the digits of a small z.     */
/* imag zero: -1 + 0i for real = -Infinity, else realExpM1(real) + 0i.    */
/* ---------------------------------------------------------------------- */
void expM1Complex(const real_t *real, const real_t *imag, real_t *resReal, real_t *resImag, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* lnComplex: the principal natural logarithm, ln|z| + i arg z with arg z */
/* in (-pi, pi] (realRectangularToPolar); 0 + 0i gives -Infinity + 0i.    */
/* ---------------------------------------------------------------------- */
void lnComplex(const real_t *real, const real_t *imag, real_t *lnReal, real_t *lnImag, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* lnP1Complex: the principal ln(1 + z). Below |z| = 1E-6 the Taylor      */
/* series z - z^2/2 + z^3/3 ... (digits/5, made odd, terms after z);      */
/* otherwise lnComplex of 1 + z, where -1 + 0i gives -Infinity + 0i.     */
/* ---------------------------------------------------------------------- */
void lnP1Complex(const real_t *real, const real_t *imag, real_t *lnReal, real_t *lnImag, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* wideContext: ctx with the given digits and the widest exponent range,  */
/* no clamping, status and traps cleared: for exact differences of        */
/* working numbers near 1, the wide sum 1 + x and exact candidates, which */
/* must not overflow or turn subnormal in a decimal128 context.           */
/* ---------------------------------------------------------------------- */
inline realContext_t wideContext(const realContext_t *ctx, int32_t digits) {
  realContext_t wide = *ctx;
  wide.digits = digits;
  wide.emax = DEC_MAX_EMAX;
  wide.emin = DEC_MIN_EMIN;
  wide.clamp = 0;
  wide.status = 0;
  wide.traps = 0;
  return wide;
}

// ---------------------------------------------------------------------------
// Fixed-point cores, for the 34-digit short paths of the hyperbolic
// functions and the power (n fraction words, 2 to FRACTION_WORDS; errors
// in units of the last word, 2^-64n)
// ---------------------------------------------------------------------------

/* ---------------------------------------------------------------------- */
/* fixedExp: e^y = v 10^k for a signed fixed-point y with |y| < 2^40;     */
/* v lies in [0.31, 3.2]. Its error is below 48 + 3.5 (|k| + e) units     */
/* when y is within e units of the intended argument.                     */
/* ---------------------------------------------------------------------- */
void fixedExp(const fixed_t *y, fixed_t *v, int32_t *k, int n);

/* ---------------------------------------------------------------------- */
/* fixedLnCore: lnw = ln w for 1 <= w < 2, within 24 units (and the       */
/* error of w, relative to w).                                            */
/* ---------------------------------------------------------------------- */
void fixedLnCore(const fixed_t *w, fixed_t *lnw, int n);

/* ---------------------------------------------------------------------- */
/* fixedLnOfDecimal: lnx = ln x (signed) for a finite positive x of at    */
/* most 96 digits, within 32 + |decimalExponent| units, where             */
/* decimalExponent is the power of ten of the leading digit of x.         */
/* ---------------------------------------------------------------------- */
void fixedLnOfDecimal(const real_t *x, fixed_t *lnx, int32_t *decimalExponent, int n);

/* ---------------------------------------------------------------------- */
/* fixedLn2: ln 2; fixedInverseFactorial: 1/k! for 0 <= k < 40; both to   */
/* FRACTION_WORDS words, so within a unit when read to fewer.             */
/* ---------------------------------------------------------------------- */
const fixed_t *fixedLn2(void);
const fixed_t *fixedInverseFactorial(int k);
