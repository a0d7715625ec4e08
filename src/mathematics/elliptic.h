// The complete elliptic integrals K(m) and E(m) and the Jacobi elliptic
// functions sn, cn, dn and am of the parameter m = k², with the items of
// the elliptic family and the conversions between the ways of giving the
// parameter (semi-axes, modulus k, modular angle θ).
//
// Rules of this module
//  1. K and E come from one AGM run (39 digits below m = 1, 75 above): K = (π/2)/AGM(1, √(1-m)),
//     E = K·(1 - c), c the weighted sum of the squared half-differences;
//     above m = 1 both are complex (√(1-m) imaginary).
//  2. The real Jacobi functions use the descending sequence of the AGM
//     (amplitude φ_N = 2^N·a_N·u, then φ_(n-1) = (φ_n + asin(c_n/a_n sin
//     φ_n))/2) for 0 < m < 1; m > 1 and m < 0 are brought into (0, 1) by
//     the reciprocal and the imaginary-modulus transformations; m within
//     1E-72 of 0 or 1 gives the circular or hyperbolic functions. Complex
//     arguments go through the addition formulas.
//  3. am(u|m) is arcsin(sn(u|m)), in [-π/2, π/2].
//  4. NaN or infinite operands give NaN without a step; every run is
//     bounded (the AGM's bound of steps) and polls EXIT.
#pragma once

#include <cstdint>

#include "core/decimalLayer.h"

/* ---------------------------------------------------------------------- */
/* ellipticKE: K(m) = k + i ki and E(m) = e + i ei in realContext; any    */
/* output may be null. K(1) = +Infinity, E(1) = 1. Answers false when     */
/* EXIT stopped the AGM (outputs NaN).                                    */
/* ---------------------------------------------------------------------- */
bool ellipticKE(const real_t *m, real_t *k, real_t *ki, real_t *e, real_t *ei, realContext_t *realContext);

/* ---------------------------------------------------------------------- */
/* jacobiElliptic: sn, cn, dn and am of real u for real m; any output may */
/* be null. Answers false when EXIT stopped the AGM.                      */
/* jacobiComplex: the same four of u = ur + i ui (am complex as well).    */
/* ---------------------------------------------------------------------- */
bool jacobiElliptic(const real_t *u, const real_t *m, real_t *am, real_t *sn, real_t *cn, real_t *dn, realContext_t *realContext);
bool jacobiComplex(const real_t *ur, const real_t *ui, const real_t *m, real_t *snr, real_t *sni, real_t *cnr, real_t *cni, real_t *dnr,
                   real_t *dni, real_t *amr, real_t *ami, realContext_t *realContext);

// Items.
void fnJacobiSn(uint16_t unusedButMandatoryParameter);
void fnJacobiCn(uint16_t unusedButMandatoryParameter);
void fnJacobiDn(uint16_t unusedButMandatoryParameter);
void fnJacobiAmplitude(uint16_t unusedButMandatoryParameter);
void fnEllipticK(uint16_t unusedButMandatoryParameter);
void fnEllipticE(uint16_t unusedButMandatoryParameter);
void fnEllipse(uint16_t unusedButMandatoryParameter);
void fnKtoM(uint16_t unusedButMandatoryParameter);
void fnMtoK(uint16_t unusedButMandatoryParameter);
void fnMtoTheta(uint16_t unusedButMandatoryParameter);
void fnThetatoM(uint16_t unusedButMandatoryParameter);
