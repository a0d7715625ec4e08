// Inverses of square matrices on complex working arrays (real and
// imaginary part as consecutive real_t, row-major), built on the LU
// factorisation, and the substitution that solves one right-hand side.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"

#include <cstdint>

// Solves L U x = S b for the factors and exchange record left by luCpxMat;
// b (n complex numbers) is permuted in place, x receives the solution.
void complex_matrix_pivoting_solve(const real_t *lu, uint16_t n, real_t *b, const uint16_t *pivot, real_t *x, realContext_t *realContext);
// Inverts the n x n array in place. false for a singular matrix (array
// unchanged, nothing raised) or a lack of memory (ERROR_RAM_FULL). May set
// temporaryInformation to TI_INACCURATE when the diagonal of U spans as
// many decades as 33 - displayFormatDigits or more.
bool invCpxMat(real_t *matrix, uint16_t n, realContext_t *realContext);
// Solves a x = b for count right-hand sides through one LU factorisation
// of the n x n array a (left unchanged): b holds the right-hand sides one
// after the other (n complex numbers each) and x receives the solutions in
// the same layout; x must not overlap a or b. false for a singular a
// (nothing raised, x not written) or a lack of memory (ERROR_RAM_FULL,
// "Ram full" under function, the caller's "In function ...:" line). A zero
// part of a solution is +0. May set TI_INACCURATE as invCpxMat does.
bool solveCpxSystems(const real_t *a, uint16_t n, const real_t *b, uint16_t count, real_t *x, realContext_t *realContext, const char *function);
// res := the inverse (39 digits, stored at 34); res may be matrix. A
// singular matrix leaves res empty (when distinct) without an error; a
// non-square one raises ERROR_MATRIX_MISMATCH.
void invertRealMatrix(real34Matrix_t *matrix, real34Matrix_t *res);
void invertComplexMatrix(complex34Matrix_t *matrix, complex34Matrix_t *res);
// [M]^-1: the inverse of the square matrix in X.
void fnInvertMatrix(uint16_t unusedButMandatoryParameter);
