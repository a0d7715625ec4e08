// Householder QR factorisation of square real and complex matrices, the
// products of complex working arrays it needs, and the item M.QR.
//
// Complex working arrays hold n x m complex working numbers (real and
// imaginary part as consecutive real_t, row-major, element (i, j) at index
// i * m + j), as the LU factorisation and the inverse use them.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"

#include <cstdint>

// res := y x for y of rows x inner and x of inner x cols, every term a
// complex product in realContext (a plain real product when both factors
// have zero imaginary parts), summed over k ascending from 0. res must not
// be y or x.
void mulCpxMat(const real_t *y, const real_t *x, real_t *res, uint16_t rows, uint16_t inner, uint16_t cols, realContext_t *realContext);
// res := the conjugate transpose of the size x size array matrix (res may
// not be matrix).
void adjCpxMat(const real_t *matrix, uint16_t size, real_t *res);

// The kernel: mat (read only), q and r are size x size complex working
// arrays; on return q holds the unitary Q and r the upper triangular R with
// mat = Q R, all arithmetic in realContext. R(j, j) = -|x| sign(x0) for the
// reduced column x of step j (a complex x0 by its direction); entries below
// the diagonal of R are exact zeros. A lack of workspace raises
// ERROR_RAM_FULL and leaves q and r untouched.
void QR_decomposition_householder(const real_t *mat, uint16_t size, real_t *q, real_t *r, realContext_t *realContext);

// q and r (empty views) receive new n x n matrices Q and R of the square
// matrix (39-digit kernel, 34-digit elements). A non-square matrix returns
// at once; a lack of memory raises ERROR_RAM_FULL and makes only what fitted
// (q may be made while r is not: the caller frees both).
void real_QR_decomposition(const real34Matrix_t *matrix, real34Matrix_t *q, real34Matrix_t *r);
void complex_QR_decomposition(const complex34Matrix_t *matrix, complex34Matrix_t *q, complex34Matrix_t *r);

// M.QR: the square matrix A in X gives R in X and Q in Y (A = Q R).
void fnQrDecomposition(uint16_t unusedButMandatoryParameter);
