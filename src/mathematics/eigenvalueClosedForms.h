// Closed-form eigenvalues of 2 x 2 and 3 x 3 blocks and the tests on
// complex working arrays that the eigenvalue and eigenvector code share.
//
// Working arrays are size x size complex working numbers (real and
// imaginary part as consecutive real_t, row-major, element (i, j) at index
// i * size + j). |z| is the complex modulus in the routine's context; a
// part is exactly zero when its coefficient is 0 and it is finite.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// true when |value_re + i value_im| < tol.
bool isElementWithinTolerance(const real_t *value_re, const real_t *value_im, const real_t *tol, realContext_t *realContext);

// Eigenvalues of the trailing 2 x 2 (3 x 3) block of mat from its
// characteristic polynomial, solved at 159 digits; each part rounded to
// realContext. With is_real_symmetric the imaginary parts are 0.
void calculateEigenvalues22(const real_t *mat, uint16_t size, real_t *t1r, real_t *t1i, real_t *t2r, real_t *t2i,
                            bool is_real_symmetric, realContext_t *realContext);
void calculateEigenvalues33(const real_t *mat, uint16_t size, real_t *t1r, real_t *t1i, real_t *t2r, real_t *t2i,
                            real_t *t3r, real_t *t3i, bool is_real_symmetric, realContext_t *realContext);

// Eigenvalues of the leading 2 x 2 (3 x 3) block of a onto the diagonal of
// a and the same places of eig.
void solve2x2Block(real_t *a, real_t *eig, uint16_t size, bool is_real_symmetric, realContext_t *realContext);
void solve3x3Block(real_t *a, real_t *eig, uint16_t size, bool is_real_symmetric, realContext_t *realContext);
// Eigenvalues of the block of eig on rows and columns first .. last (2 or
// 3 rows, else nothing) onto a(p, p) for p = first .. last; eig unchanged.
void solveEigenBlock(real_t *a, const real_t *eig, uint16_t size, int first_unconverged, int last_unconverged,
                     bool is_real_symmetric, realContext_t *realContext);

// The companion pattern of x^n - c: a superdiagonal of exact ones, a
// non-zero last row start and zeros in the rest of the last row (real
// parts). A plain shifted QR iteration stalls on it; the eigenvalue solver
// breaks the stall with exceptional shifts and no longer refuses it.
bool isProblematicMatrix(const real_t *matrix, uint16_t size);
// res := the largest |Re| + |Im| of the size x size elements of a.
void largestElement(const real_t *a, uint16_t size, real_t *res, realContext_t *realContext);
// Negligible imaginary parts and a symmetric real part (at most 1e-34 of
// the largest element);
// with checkTridiagonal also nothing beyond the first super- and subdiagonal.
bool checkMatrixProperties(const real_t *a, uint16_t size, bool checkTridiagonal, realContext_t *realContext);
bool isRealSymmetric(const real_t *a, uint16_t size, realContext_t *realContext);
bool isSymmetricTridiagonal(const real_t *a, uint16_t size, realContext_t *realContext);
// true when |a(i, j)| < tol for every i != j.
bool isMatrixDiagonal(const real_t *matrix, uint16_t size, const real_t *tol, realContext_t *realContext);

// Stable merge sort of the diagonal elements begin_a .. end_b of eig by
// descending modulus (equal moduli keep their order); the halves split at
// begin_b. Off-diagonal places of eig are used as scratch.
void sortEigenvalues(real_t *eig, uint16_t size, int begin_a, int begin_b, int end_b, realContext_t *realContext);
// Both parts of every diagonal element rounded to dig digits, half up.
void dropNoise(real_t *eig, uint16_t size, int dig);
