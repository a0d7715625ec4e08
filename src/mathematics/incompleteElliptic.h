// Carlson's symmetric integrals RF and RD and, on them, the incomplete
// elliptic integrals F(φ|m) and E(φ|m), the Jacobi zeta function Z(φ|m),
// Heuman's lambda function Λ₀(φ|m) and the complete integral of the third
// kind Π(n|m), with their items.
//
// Rules of this module
//  1. Every kernel works at 75 digits on complex operands and rounds its
//     results to the caller's context once, at the end.
//  2. RF and RD run the duplication until the operands agree to about
//     1E-8 of their mean and close with the Taylor series of the mean
//     (error of the order of the sixth power of that spread, below 1E-45).
//  3. An amplitude is brought to |Re φ| <= π/2 by a whole multiple d of π,
//     which adds 2d·K(m) to F and 2d·E(m) to E; Z has period π.
//  4. A NaN or infinite operand gives NaN at once; every duplication has a
//     bound of steps (carlsonMaxSteps; the spread shrinks fourfold a step,
//     so finite operands agree within about 30) and polls EXIT.
#pragma once

#include <cstdint>

#include "core/decimalLayer.h"

constexpr int32_t carlsonMaxSteps = 100;

// What a Carlson run answers.
enum carlsonOutcome_t : uint8_t {
  carlsonDone = 0,
  carlsonAborted = 1,        // EXIT stopped it; the results are NaN
  carlsonNoConvergence = 2,  // carlsonMaxSteps without agreement; NaN
};

/* ---------------------------------------------------------------------- */
/* carlsonRF, carlsonRD: (resr, resi) = RF(x, y, z) and RD(x, y, z) of    */
/* complex x = xr + i xi, y and z (principal square roots in the          */
/* duplication), rounded to realContext. RF with two zero operands and RD */
/* with z = 0 or x = y = 0 are +Infinity. maxSteps (tests pass fewer)    */
/* bounds the duplication steps.                                          */
/* ---------------------------------------------------------------------- */
carlsonOutcome_t carlsonRF(const real_t *xr, const real_t *xi, const real_t *yr, const real_t *yi, const real_t *zr, const real_t *zi,
                           real_t *resr, real_t *resi, realContext_t *realContext, int32_t maxSteps = carlsonMaxSteps);
carlsonOutcome_t carlsonRD(const real_t *xr, const real_t *xi, const real_t *yr, const real_t *yi, const real_t *zr, const real_t *zi,
                           real_t *resr, real_t *resi, realContext_t *realContext, int32_t maxSteps = carlsonMaxSteps);

/* ---------------------------------------------------------------------- */
/* ellipticF, ellipticEphi, jacobiZeta: F, E and Z of the amplitude       */
/* φ = phir + i phii (radians) for real m, rounded to realContext.        */
/* heumanLambda: Λ₀(φ|m) for real φ and 0 <= m <= 1 (real result).        */
/* ellipticPi: Π(n|m) for real n and 0 <= m < 1 (complex for n > 1: the   */
/* principal value minus i·(π/2)·√(n/((n-1)(n-m)))).                      */
/* All answer the Carlson outcome; outputs are NaN unless carlsonDone.    */
/* ---------------------------------------------------------------------- */
carlsonOutcome_t ellipticF(const real_t *phir, const real_t *phii, const real_t *m, real_t *resr, real_t *resi, realContext_t *realContext);
carlsonOutcome_t ellipticEphi(const real_t *phir, const real_t *phii, const real_t *m, real_t *resr, real_t *resi, realContext_t *realContext);
carlsonOutcome_t jacobiZeta(const real_t *phir, const real_t *phii, const real_t *m, real_t *resr, real_t *resi, realContext_t *realContext);
carlsonOutcome_t heumanLambda(const real_t *phi, const real_t *m, real_t *res, realContext_t *realContext);
carlsonOutcome_t ellipticPi(const real_t *n, const real_t *m, real_t *resr, real_t *resi, realContext_t *realContext);

// Items: X = φ (an angle, or a complex number in radians) or n, Y = m.
void fnEllipticFphi(uint16_t unusedButMandatoryParameter);
void fnEllipticEphi(uint16_t unusedButMandatoryParameter);
void fnJacobiZeta(uint16_t unusedButMandatoryParameter);
void fnEllipticPi(uint16_t unusedButMandatoryParameter);
