// Eigenvalues of square real and complex matrices: closed forms for orders
// 2 and 3, a shifted QR iteration at 75 digits for larger orders, and the
// item EIGVAL.
//
// Working arrays are complex working numbers (real and imaginary part as
// consecutive real_t, row-major, element (i, j) at index i*n + j).
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"

#include <cstdint>

// The solver on a caller's workspace. a holds the matrix on entry and is
// used as the working matrix (its content is lost); q and r are scratch of
// n x n; on return the diagonal of eig holds the eigenvalues in descending
// modulus, rounded to the significant digits; previousDiagonal holds n
// complex numbers. Errors (abort by EXIT, memory) stay pending.
void calculateEigenvalues(real_t *a, real_t *q, real_t *r, real_t *eig, real_t *previousDiagonal, uint16_t size,
                          bool shifted, bool reducedSignificantDigits, realContext_t *realContext);

// res receives a new n x n real matrix with the real parts of the
// eigenvalues on its diagonal; ires (may be null) a second one with the
// imaginary parts, only when some is non-zero (it stays empty otherwise).
// res or ires may be the matrix itself. A non-square matrix returns at once.
void realEigenvalues(real34Matrix_t *matrix, real34Matrix_t *res, real34Matrix_t *ires);
void complexEigenvalues(complex34Matrix_t *matrix, complex34Matrix_t *res);

// EIGVAL: the square matrix in X gives the row of its eigenvalues in X and
// their diagonal matrix in Y.
void fnEigenvalues(uint16_t unusedButMandatoryParameter);
