// Products and quotients of matrices: a matrix with a number, element by
// element, and a matrix with a matrix.
//
// Rules of this file
//  1. The functions named without an underscore take real34 scalars and
//     work in register form (real34 arithmetic in ctxtReal34) or, for the
//     complex ones, read the scalars as working reals and go on at 39
//     digits; those with a leading underscore take working reals and a
//     context. Every element is stored back at 34 digits, never rounded to
//     the significant-digits setting (the result adjustment does that).
//  2. res may be the input matrix (written in place) unless a comment says
//     otherwise; when it is not, it is made a working matrix of the result's
//     size first. Lack of memory raises ERROR_RAM_FULL (message on Z, for
//     X), writes the detail "In function <name>:" / "Ram full" and leaves
//     res empty.
//  3. A size mismatch makes res empty without releasing what it held and
//     raises nothing: the caller raises its own error.
//  4. The complex kernels never raise an error: a zero divisor gives
//     infinite or NaN parts.
//  5. A matrix divided by a matrix is Y X^-1 through the inverse of the
//     linear-algebra part; a singular X leaves res empty without an error
//     (the caller raises its own).
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"

// ---------------------------------------------------------------------------
// A matrix times or divided by a number
// ---------------------------------------------------------------------------

// res := matrix * x, x a real34.
void multiplyRealMatrix(const real34Matrix_t *matrix, const real34_t *x, real34Matrix_t *res);
// res := matrix * x in realContext, x a working real.
void _multiplyRealMatrix(const real34Matrix_t *matrix, const real_t *x, real34Matrix_t *res, realContext_t *realContext);
// res := matrix * (xr + i xi): the real34 parts read as working reals, then
// _multiplyComplexMatrix at 39 digits.
void multiplyComplexMatrix(const complex34Matrix_t *matrix, const real34_t *xr, const real34_t *xi, complex34Matrix_t *res);
// res := matrix * (xr + i xi), each element through mulComplexComplex in realContext.
void _multiplyComplexMatrix(const complex34Matrix_t *matrix, const real_t *xr, const real_t *xi, complex34Matrix_t *res, realContext_t *realContext);

// res := matrix / x, x a real34 (a zero x gives infinities or NaN).
void divideRealMatrix(const real34Matrix_t *matrix, const real34_t *x, real34Matrix_t *res);
// res := matrix / x in realContext, x a working real.
void _divideRealMatrix(const real34Matrix_t *matrix, const real_t *x, real34Matrix_t *res, realContext_t *realContext);
// res := y / matrix element by element, y a real34.
void divideByRealMatrix(const real34_t *y, const real34Matrix_t *matrix, real34Matrix_t *res);
// res := y / matrix element by element in realContext, y a working real.
void _divideByRealMatrix(const real_t *y, const real34Matrix_t *matrix, real34Matrix_t *res, realContext_t *realContext);
// res := matrix / (xr + i xi); the real34 parts read as working reals, then
// _divideComplexMatrix at 39 digits.
void divideComplexMatrix(const complex34Matrix_t *matrix, const real34_t *xr, const real34_t *xi, complex34Matrix_t *res);
// res := matrix / (xr + i xi), each element through divComplexComplex.
void _divideComplexMatrix(const complex34Matrix_t *matrix, const real_t *xr, const real_t *xi, complex34Matrix_t *res, realContext_t *realContext);
// res := (yr + i yi) / matrix element by element; real34 parts, 39 digits.
void divideByComplexMatrix(const real34_t *yr, const real34_t *yi, const complex34Matrix_t *matrix, complex34Matrix_t *res);
// res := (yr + i yi) / matrix element by element through divComplexComplex.
void _divideByComplexMatrix(const real_t *yr, const real_t *yi, const complex34Matrix_t *matrix, complex34Matrix_t *res, realContext_t *realContext);

// ---------------------------------------------------------------------------
// A matrix with a matrix
// ---------------------------------------------------------------------------

// res := y x (the matrix product) when y has as many columns as x has rows,
// else res is made empty. res is never y or x; it becomes a working matrix
// of y's rows and x's columns. Element (i, j) is the sum over k ascending
// of y[i][k] * x[k][j], each product and the running sum rounded to 39
// digits, starting from 0; stored at 34 digits.
void multiplyRealMatrices(const real34Matrix_t *y, const real34Matrix_t *x, real34Matrix_t *res);
// The same for complex matrices, every term through mulComplexComplex at
// 39 digits.
void multiplyComplexMatrices(const complex34Matrix_t *y, const complex34Matrix_t *x, complex34Matrix_t *res);

// res := y times the inverse of x, solved through the LU factors of x at
// 39 digits (no inverse is formed; TI_INACCURATE as for the inverse). res
// is a new matrix, distinct from y and x. A singular x leaves res empty
// and raises nothing; a lack of memory leaves it empty with ERROR_RAM_FULL.
// The callers check the shapes first and raise the errors.
void divideRealMatrices(const real34Matrix_t *y, const real34Matrix_t *x, real34Matrix_t *res);
void divideComplexMatrices(const complex34Matrix_t *y, const complex34Matrix_t *x, complex34Matrix_t *res);
