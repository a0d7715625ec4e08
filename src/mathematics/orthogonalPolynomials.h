// The orthogonal polynomials of the catalog: Hermite in both normalisations,
// Laguerre and generalised Laguerre, Legendre, and Chebyshev of both kinds,
// all by their three-term recurrence in the degree.
//
// Rules of this module
//  1. The recurrence runs at 75 digits and the result is rounded once, so a
//     value at a point given to 34 digits keeps all of them wherever the
//     recurrence is stable (away from the zeros of the polynomial).
//  2. The degree is at most orthoPolyMaxDegree; a larger one is refused
//     before any step is taken, so every evaluation ends in bounded time.
//  3. Each step polls EXIT; EXIT ends the item with "Operation aborted".
#pragma once

#include <cstdint>

#include "core/decimalLayer.h"

// The kinds of Kavlo_OrthoPoly, in the order of the item parameters.
enum orthoPolyKind_t : uint16_t {
  orthoHermiteH = 0,    // physicists' H_n
  orthoHermiteHe = 1,   // probabilists' He_n
  orthoLaguerre = 2,    // L_n
  orthoLaguerreAlpha = 3, // L_n^(alpha)
  orthoLegendre = 4,    // P_n
  orthoChebyshevT = 5,  // T_n
  orthoChebyshevU = 6,  // U_n
};

// The largest degree evaluated.
constexpr int32_t orthoPolyMaxDegree = 100000;

/* ---------------------------------------------------------------------- */
/* Kavlo_OrthoPoly: res = the polynomial of kind at x, of degree n, with  */
/* the parameter alpha (read for orthoLaguerreAlpha only). NaN for a NaN  */
/* or infinite x, a degree that is not an integer in [0,                  */
/* orthoPolyMaxDegree], or (Laguerre) alpha NaN, infinite or <= -1.       */
/* Answers false, res NaN, when EXIT stopped the recurrence. res is       */
/* rounded to realContext; it may be any of the inputs.                   */
/* ---------------------------------------------------------------------- */
bool Kavlo_OrthoPoly(uint16_t kind, const real_t *x, const real_t *n, const real_t *alpha, real_t *res, realContext_t *realContext);

// Items: X = x, Y = n (and Z = alpha for L_n^(alpha)).
void fnOrthoPoly(uint16_t kind);
void fnHermite(uint16_t unusedButMandatoryParameter);
void fnHermiteP(uint16_t unusedButMandatoryParameter);
void fnLaguerre(uint16_t unusedButMandatoryParameter);
void fnLaguerreAlpha(uint16_t unusedButMandatoryParameter);
void fnLegendre(uint16_t unusedButMandatoryParameter);
void fnChebyshevT(uint16_t unusedButMandatoryParameter);
void fnChebyshevU(uint16_t unusedButMandatoryParameter);
