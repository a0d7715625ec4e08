// LU factorisation with partial pivoting, the row and column exchanges of
// working matrices, and the item M.LU.
//
// Rules of this file
//  1. Pivot: the largest magnitude in the column at or below the diagonal;
//     a tie keeps the lower-numbered row. An exactly zero pivot (both parts)
//     means a singular matrix.
//  2. An update that cancels to within a relative 1e-37 of the element it
//     replaces is stored as an exact 0 (each part on its own).
//  3. Every working array and permutation record comes from calculator
//     memory and goes back with the same block count on every path.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"

#include <cstdint>

// Exchanges rows (columns) a and b, 0-based; res may be matrix, otherwise
// it receives a copy first. Indices out of range or equal: res an
// unchanged copy, no error.
void realMatrixSwapRows(real34Matrix_t *matrix, real34Matrix_t *res, uint16_t a, uint16_t b);
void realMatrixSwapColumns(real34Matrix_t *matrix, real34Matrix_t *res, uint16_t a, uint16_t b);
void complexMatrixSwapRows(complex34Matrix_t *matrix, complex34Matrix_t *res, uint16_t a, uint16_t b);
void complexMatrixSwapColumns(complex34Matrix_t *matrix, complex34Matrix_t *res, uint16_t a, uint16_t b);

// Real kernel (39 digits). lu may be matrix (in place) or an empty view that
// receives a copy. Success: lu holds L below the diagonal (unit diagonal
// implied) and U on and above it, rounded to 34 digits, p[k] the row
// exchanged into row k at step k (p may be null). A zero pivot or a lack of
// memory leaves lu empty (freed); a non-square matrix leaves it empty.
void Kavlo_LU_decomposition(real34Matrix_t *matrix, real34Matrix_t *lu, uint16_t *p);
// The same for complex matrices, through luCpxMat at 39 digits.
void complex_LU_decomposition(complex34Matrix_t *matrix, complex34Matrix_t *lu, uint16_t *p);
// Complex kernel in place on size x size complex working numbers (real and
// imaginary part as consecutive real_t, row-major) in realContext; false at
// the first zero pivot.
bool luCpxMat(real_t *tmpMat, uint16_t size, uint16_t *p, realContext_t *realContext);

// M.LU: the square matrix in X becomes U in X, L in Y and the permutation
// matrix P in Z, so that X = P x L x U.
void fnLuDecomposition(uint16_t unusedButMandatoryParameter);
