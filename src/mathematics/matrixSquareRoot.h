// The principal square root of a square real or complex matrix, and the
// item M.SQRT (also reached by the square-root item for matrix operands).
//
// Rules of this file
//  1. A 1 x 1 or diagonal matrix is rooted element by element; any other
//     matrix through its eigen decomposition A = V D V^-1 as R = V sqrt(D)
//     V^-1, and where that fails (a defective matrix, complex eigenvectors
//     of a real matrix) by the Denman-Beavers iteration at 51 digits; a
//     root is accepted only when R R reproduces A within ||A|| 1e-30.
//  2. An empty result (0 x 0, no elements) means that no root was found;
//     the kernels raise no error of their own for that (memory shortages
//     and an aborted eigenvalue iteration stay pending).
//  3. Every intermediate matrix is freed on every path.
#pragma once

#include "mathematics/matrixServices.h"

#include <cstdint>

// res := a new root of the square matrix, or empty.
void sqrtRealMatrix(real34Matrix_t *matrix, real34Matrix_t *res);
void sqrtComplexMatrix(complex34Matrix_t *matrix, complex34Matrix_t *res);
// The eigen route alone: res := V sqrt(D) V^-1, or empty. The real route
// fails when an eigenvalue or eigenvector has an imaginary part above
// ||A|| 1e-34, or an eigenvalue is negative.
void sqrtRealMatrixEigen(real34Matrix_t *matrix, real34Matrix_t *res);
void sqrtComplexMatrixEigen(complex34Matrix_t *matrix, complex34Matrix_t *res);
// true when ||R R - A|| <= ||A|| 1e-30 (entry-wise 2-norms at 34 digits).
// The complex pair is used when inputComplex is given, else the real pair.
// false when memory is short for a copy or the product.
bool verifySqrtMatrix(const real34Matrix_t *inputReal, const real34Matrix_t *resultReal, const complex34Matrix_t *inputComplex,
                      const complex34Matrix_t *resultComplex);
// true when every element off the diagonal is zero (of either sign; both
// parts for a complex matrix).
bool isRealMatrixDiagonal(const real34Matrix_t *matrix);
bool isComplexMatrixDiagonal(const complex34Matrix_t *matrix);

// M.SQRT: the square matrix in X is replaced by its principal square root.
void fnMatrixSquareRoot(uint16_t unusedButMandatoryParameter);
