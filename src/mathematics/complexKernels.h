// Complex kernels on working reals: products, quotients, the modulus and
// the conversions between rectangular and polar form. A complex number is
// a pair of working reals (real part, imaginary part); every kernel reads
// its inputs before it writes, so the outputs may be any of the inputs.
#pragma once

#include "core/decimalLayer.h"

// ---------------------------------------------------------------------------
// Products
// ---------------------------------------------------------------------------

/* ---------------------------------------------------------------------- */
/* mulComplexComplex: product = factor1 * factor2 in the precision of     */
/* realContext: up to 75 digits mulComplexComplex75, 76 to 159 digits     */
/* mulComplexComplex159; with 160 digits or more the bug screen opens and */
/* the product is not written.                                            */
/* ---------------------------------------------------------------------- */
void mulComplexComplex(const real_t *factor1Real, const real_t *factor1Imag, const real_t *factor2Real, const real_t *factor2Imag, real_t *productReal, real_t *productImag, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* mulComplexComplex75: a NaN part gives NaN + NaN i; zero times an       */
/* infinite number NaN + NaN i; two infinite factors an infinite product  */
/* whose direction (octant) is the sum of theirs; otherwise each part is  */
/* formed with fused multiply-adds that recover the rounding error of the */
/* first product (an infinite factor times a finite one gives NaN parts). */
/* mulComplexComplex159: one product and one fused multiply-add per part, */
/* on 159-digit copies, without special cases. Products of up to 159      */
/* digits need room for them (real159_t passed as real_t *).              */
/* ---------------------------------------------------------------------- */
void mulComplexComplex75(const real_t *factor1Real, const real_t *factor1Imag, const real_t *factor2Real, const real_t *factor2Imag, real_t *productReal, real_t *productImag, realContext_t *realContext);
void mulComplexComplex159(const real_t *factor1Real, const real_t *factor1Imag, const real_t *factor2Real, const real_t *factor2Imag, real_t *productReal, real_t *productImag, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* mulComplexReal: productReal = factor1Real * factor2, then productImag  */
/* = factor1Imag * factor2, one rounding each.                            */
/* ---------------------------------------------------------------------- */
void mulComplexReal(const real_t *factor1Real, const real_t *factor1Imag, const real_t *factor2, real_t *productReal, real_t *productImag, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* mulComplexi: product = i * in without rounding: productReal = -inImag, */
/* productImag = inReal.                                                  */
/* ---------------------------------------------------------------------- */
void mulComplexi(const real_t *inReal, const real_t *inImag, real_t *productReal, real_t *productImag);

// ---------------------------------------------------------------------------
// Quotients
// ---------------------------------------------------------------------------

/* ---------------------------------------------------------------------- */
/* divComplexComplex: quotient = numer / denom, chosen by the digits of   */
/* realContext like mulComplexComplex (bug screen from 160 digits).       */
/* divComplexComplex75 and divComplexComplex159: a NaN part gives NaN     */
/* parts; an infinite denominator 0 + 0i for a finite numerator, else NaN */
/* parts; an infinite numerator part makes a finite other part 0; then    */
/* n = c^2 + d^2, real (ac + bd) / n, imaginary (bc - ad) / n. A zero     */
/* denominator gives NaN parts, never an error.                           */
/* ---------------------------------------------------------------------- */
void divComplexComplex(const real_t *numerReal, const real_t *numerImag, const real_t *denomReal, const real_t *denomImag, real_t *quotientReal, real_t *quotientImag, realContext_t *realContext);
void divComplexComplex75(const real_t *numerReal, const real_t *numerImag, const real_t *denomReal, const real_t *denomImag, real_t *quotientReal, real_t *quotientImag, realContext_t *realContext);
void divComplexComplex159(const real_t *numerReal, const real_t *numerImag, const real_t *denomReal, const real_t *denomImag, real_t *quotientReal, real_t *quotientImag, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* divRealComplex: quotient = numerReal / denom: a NaN gives NaN parts,   */
/* an infinite denominator part 0 + 0i (also for an infinite numerator).  */
/* ---------------------------------------------------------------------- */
void divRealComplex(const real_t *numerReal, const real_t *denomReal, const real_t *denomImag, real_t *quotientReal, real_t *quotientImag, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* divComplexReal: quotientReal = numerReal / denom, then quotientImag =  */
/* numerImag / denom, one rounding each.                                  */
/* ---------------------------------------------------------------------- */
void divComplexReal(const real_t *numerReal, const real_t *numerImag, const real_t *denom, real_t *quotientReal, real_t *quotientImag, realContext_t *realContext);

// ---------------------------------------------------------------------------
// Modulus and polar form
// ---------------------------------------------------------------------------

/* ---------------------------------------------------------------------- */
/* complexMagnitude: c = sqrt(a^2 + b^2); complexMagnitude2: c = a^2 +    */
/* b^2 (a * a, then the fused multiply-add b * b + a^2).                  */
/* ---------------------------------------------------------------------- */
void complexMagnitude(const real_t *a, const real_t *b, real_t *c, realContext_t *realContext);
void complexMagnitude2(const real_t *a, const real_t *b, real_t *c, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* realRectangularToPolar: magnitude and theta (radians, in (-pi, pi]) of */
/* real + i imag. NaN parts give NaN, NaN; infinite parts +Infinity and   */
/* an angle of 0, +-pi/4, +-pi/2, +-3pi/4 or pi (39-digit constants); 0   */
/* + 0i gives 0, 0; an axis value its magnitude and 0, pi or +-pi/2;      */
/* otherwise sqrt(re^2 + im^2) and Pelmo_Kavlo_Atan2(im, re). A context   */
/* of more than 75 digits is an internal fault (bug screen).              */
/* ---------------------------------------------------------------------- */
void realRectangularToPolar(const real_t *real, const real_t *imag, real_t *magnitude, real_t *theta, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* realPolarToRectangular: real = magnitude cos theta, imag = magnitude   */
/* sin theta, theta in radians reduced exactly modulo 2 pi (at 75         */
/* digits). A NaN magnitude or a NaN or infinite angle gives NaN, NaN; an */
/* infinite magnitude gives parts of 0 and +-Infinity by the quadrant of  */
/* theta; a zero magnitude 0, 0.                                          */
/* ---------------------------------------------------------------------- */
void realPolarToRectangular(const real_t *magnitude, const real_t *theta, real_t *real, real_t *imag, realContext_t *realContext);
