// Entry-wise p-norms of real and complex matrices: (sum of |a|^p)^(1/p)
// over every element in storage order.
//
// Rules of this file
//  1. p is taken as given (callers pass p >= 2); p = 2 is the Euclidean
//     (Frobenius) norm, and the 2-norm of a vector is its length.
//  2. Nothing is allocated and nothing is raised; a view is only read.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"

#include <cstdint>

// res := (sum |a|^pParam)^(1/pParam) over the elements of the real view, each
// power, sum and the final root in realContext; res is not rounded to 34
// digits. |a| is the stored element with its sign cleared.
void _euclideanNormRealMatrix(const real34Matrix_t *matrix, uint16_t pParam, real_t *res, realContext_t *realContext);
// The same in the 39-digit context, stored into res at 34 digits.
void euclideanNormRealMatrix(const real34Matrix_t *matrix, uint16_t pParam, real34_t *res);
// The same for a complex view, |a| the modulus (complexMagnitude, 39 digits).
void euclideanNormComplexMatrix(const complex34Matrix_t *matrix, uint16_t pParam, real34_t *res);

// ---------------------------------------------------------------------------
// Items on the matrix in X (real or complex); results are reals tagged amNone
// ---------------------------------------------------------------------------

// ENORM, PNORM, RNORM, CNORM, NNZ: param 0 NNZ, 1 CNORM (largest absolute
// column sum), 924 RNORM (largest absolute row sum), any other p the
// entry-wise p-norm.
void fnPNorm(uint16_t param);
// X := the entry-wise pParam-norm of the matrix in X (no last X of its own).
void _fnEuclideanNorm(uint16_t pParam);
// NNZ, CNORM or RNORM for pParam 0, 1 or 924; any other pParam is refused.
void _row_columnNorm(uint16_t pParam);
// RSUM (isRow 1: one sum per row, as a column) and CSUM (0: one per column, as a row).
void fnRowColSum(uint16_t isRow);
// VVDIST: ||Y - X||, the 2-norm of the difference.
void fnVectorDist(uint16_t unusedButMandatoryParameter);
