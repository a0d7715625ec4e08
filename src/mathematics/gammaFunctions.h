// The items Γ(x), LNΓ, β(x,y) and LNβ, the logarithm of the beta function
// LnBeta used by the incomplete beta function and the distributions, and the
// complex ln Γ on its analytic branch.
//
// Rules of this module
//  1. Domain checks follow flag D (special results) and flag I (complex
//     results); the detail lines name the flags by these letters.
//  2. Reals work with 39 digits, complex β with 75.
#pragma once

#include <cstdint>

#include "core/decimalLayer.h"

// Items
void fnGamma(uint16_t unusedButMandatoryParameter);
void fnLnGamma(uint16_t unusedButMandatoryParameter);
void fnBeta(uint16_t unusedButMandatoryParameter);
void fnLnBeta(uint16_t unusedButMandatoryParameter);
void gammaReal(void);
void gammaCplx(void);
void lnGammaReal(void);
void lnGammaCplx(void);
void betaReal(void);
void betaComplex(void);
void lnbetaReal(void);
void lnbetaCplx(void);

/* ---------------------------------------------------------------------- */
/* LnBeta: res = ln β(x, y) = ln Γ(x) + ln Γ(y) - ln Γ(x + y) in          */
/* realContext, as a real: NaN when the value is not real or an argument  */
/* (x, y or x + y) was refused. The refusals are those of the LNβ item    */
/* (an infinite argument, a non-positive integer, a negative argument     */
/* with Γ < 0 while flag I is clear): they raise its error or write X.    */
/* Positive finite x and y have no side effects.                          */
/* ---------------------------------------------------------------------- */
void LnBeta(const real_t *x, const real_t *y, real_t *res, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* complexLnGamma: ln Γ(x + iy) with its imaginary part on the analytic   */
/* branch (the principal value of the kernel moved by the multiple of 2π  */
/* that brings it within π of the Stirling series). A zero imaginary part */
/* gives Kavlo_LnGamma of the real part (NaN + NaN i where Γ < 0).        */
/* complexLnGamma_Stirling: the six-term Stirling series of ln Γ(z).      */
/* ---------------------------------------------------------------------- */
void complexLnGamma(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *realContext);
void complexLnGamma_Stirling(const real_t *xReal, const real_t *xImag, real_t *rReal, real_t *rImag, realContext_t *realContext);

// The steps of the items.
int  checkGammaDomain(const real_t *xReal, real_t *out);
bool realBeta(real_t *x, real_t *y, real_t *r, realContext_t *realContext);
bool complexBeta(real_t *xReal, real_t *xImag, real_t *yReal, real_t *yImag, real_t *rReal, real_t *rImag, realContext_t *realContext);
bool _checkLnGammaArgs(int8_t *resultType, real_t *xReal, realContext_t *realContext);
void _lnGammaReal(real_t *xReal, real_t *rReal, realContext_t *realContext);
void _lnGammaComplex(real_t *xReal, real_t *rReal, real_t *rImag, realContext_t *realContext);
bool _lnBetaReal(real_t *xReal, real_t *yReal, real_t *rReal, real_t *rImag, realContext_t *realContext);
void _lnBetaComplex(real_t *xReal, real_t *xImag, real_t *yReal, real_t *yImag, real_t *rReal, real_t *rImag, realContext_t *realContext);
