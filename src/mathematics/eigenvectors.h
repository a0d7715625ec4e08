// Eigenvectors of square real and complex matrices, one column per
// eigenvalue, and the item EIGVEC.
//
// Rules of this file
//  1. The eigenvalues come from calculateEigenvalues (75 digits); every
//     eigenvector is then the solution of a bordered system built from
//     A - lambda I, solved by cpxLinearEqn. A singular bordered system is
//     part of the search for a solvable one, never an error of the item.
//     For a simple eigenvalue a solution counts only when its border slacks
//     are negligible (else it is no eigenvector) and, when the first search
//     finds none, a second one varies the border column as well. A repeated
//     eigenvalue reuses the bordered matrix of the first one and takes its
//     solution as it comes (so a defective matrix still gets a column).
//  2. Working arrays are complex working numbers (real and imaginary part
//     as consecutive real_t, row-major); they come from calculator memory
//     and go back with the same block count on every path.
//  3. A matrix without a full set of eigenvectors (some column zero) gives
//     an empty result (0 x 0, no elements) and no error.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"

#include <cstdint>

// Blocks of the workspace of the entry points for order n: A, Q, R and E
// with room for 4 n^2 complex numbers each, then previousDiagonal (n^2).
#define EIGENVECTOR_WORKSPACE_BLOCKS(n) ((size_t)510 * (n) * (n))

// res receives the n x n real matrix of the real parts of the eigenvectors,
// each column scaled to unit Euclidean length, column k belonging to the
// k-th eigenvalue in descending modulus; ires (may be null) the imaginary
// parts, only when some is non-zero (it stays empty otherwise). res or ires
// may be the matrix itself. A zero column leaves res empty and ires
// untouched. A non-square matrix returns at once.
void realEigenvectors(real34Matrix_t *matrix, real34Matrix_t *res, real34Matrix_t *ires);
// The same for a complex matrix; the columns are not normalised.
void complexEigenvectors(complex34Matrix_t *matrix, complex34Matrix_t *res);

// The eigenvector columns of the stored matrix (real or complex by isComplex)
// into r (n x n, column k for eigenvalue k), from the eigenvalues on the
// diagonal of eig (n x n), which are rounded to 34 digits in place. a and q
// are scratch with room for 4 n^2 and 2 n complex numbers. A column whose
// bordered systems are all singular stays zero.
void calculateEigenvectors(const any34Matrix_t *matrix, bool isComplex, real_t *a, real_t *q, real_t *r, real_t *eig, realContext_t *realContext);

// 0 unless Rows x Columns is 1 x 1. For 1 x 1 the stack is lifted, X becomes
// the 1 x 1 matrix [1] (complex by isComplex) and 1 is answered; when X
// cannot be made the lift is undone, ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX
// raised and -1 answered.
int createEigenVectorIf1x1(uint16_t Rows, uint16_t Columns, bool isComplex);

// EIGVEC: the square matrix A in X gives the matrix of its eigenvectors in X
// and A in Y.
void fnEigenvectors(uint16_t unusedButMandatoryParameter);
