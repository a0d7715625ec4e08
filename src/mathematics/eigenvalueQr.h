// Eigenvalues of square matrices of order 3 and more: Hessenberg reduction,
// then the implicit double-shift QR iteration (real matrices) or the
// single-shift QR iteration (complex matrices), each at a working precision
// of 51, 75, 117 or 159 digits. An answer is given only when two working
// precisions agree on it to 35 digits.
//
// Rules of this file:
//  1. The matrix is scaled by a power of ten (exactly) so that its largest
//     element has modulus in [1, 10); the eigenvalues are scaled back.
//  2. A subdiagonal element is dropped when it is at most 10^-P of the sum
//     of the moduli of its two neighbouring diagonal elements (P the working
//     precision); a 2 x 2 block left over is solved in closed form.
//  3. Eigenvalues whose rounding errors at the lower precision exceed their
//     distance to one another form a cluster; a cluster whose spread shrinks
//     with the precision as a split multiple eigenvalue's does, and whose
//     mean agrees at both precisions, is that multiple eigenvalue; this is
//     decided only at the two highest precisions, where a perturbation is
//     seen that the lower ones would take for rounding. Every other
//     eigenvalue must agree at both precisions on its own.
//  4. An eigenvalue (or a cluster mean) that the two highest precisions do
//     not confirm, but that is at both below their noise level (10^(11 - P)
//     of the scaled matrix), is exactly 0; a part below 10^-34 of its
//     eigenvalue's modulus is exactly 0.
//  5. Every working number is a real159_t passed as (real_t *); the
//     workspace comes from the calculator's memory and is freed before
//     return.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// Called once for every QR pass with the order, the number of eigenvalues
// found so far at this precision and the least subdiagonal modulus of the
// part still iterated; answers false to stop the computation (the hook has
// then raised an error, for instance on EXIT).
typedef bool (*eigenPassHook_t)(uint16_t n, uint16_t found, const real_t *indicator);

// Eigenvalues of the n x n complex working matrix a (75-digit parts, real
// and imaginary part consecutive, row-major; n >= 1; not changed). With
// isReal the imaginary parts of a are taken as 0 and complex eigenvalues
// come in exact conjugate pairs. values (room for 2n real_t) receives the
// eigenvalues, re and im consecutive, in no particular order, rounded to 75
// digits. Answers true on success; false with an error raised: RAM full
// when the workspace does not fit, "No root found" when no two precisions
// agree (or the iteration does not converge at any), or the hook's error.
// Called by the eigenvalue items on the calculator's thread; not
// re-entrant (the hook must not start another eigenvalue computation).
bool qrEigenvalues(const real_t *a, uint16_t n, bool isReal, real_t *values, eigenPassHook_t hook);
