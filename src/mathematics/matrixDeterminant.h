// Determinants of square real and complex matrices and the item |M|.
//
// Rules of this file
//  1. A determinant is exact and rounded once: the elements are scaled row
//     by row to integers (Gaussian integers for a complex matrix) and
//     eliminated without fractions (Bareiss) in GMP, so a singular matrix
//     gives exactly 0 and every other one the exact value rounded to 34
//     digits in the user's rounding mode.
//  2. Only when a scaled element would need more than
//     EXACT_DETERMINANT_DIGITS digits (exponents far apart in one row) does
//     the determinant come from the 51-digit LU factorisation instead.
//  3. Every GMP integer is cleared and every working array given back, with
//     the same block count, on every path.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"

#include <cstdint>

// The largest number of decimal digits a scaled element may have for the
// exact elimination.
constexpr int32_t EXACT_DETERMINANT_DIGITS = 1000;

// res := det(matrix), exact and rounded once to 34 digits (ctxtReal34).
// A non-square matrix gives NaN without an error; no room for the work:
// ERROR_RAM_FULL and res NaN.
void detRealMatrix(const real34Matrix_t *matrix, real34_t *res);
void detComplexMatrix(const complex34Matrix_t *matrix, real34_t *res_r, real34_t *res_i);
// The determinant of a size x size complex working array (real and
// imaginary part as consecutive real_t, row-major; left unchanged) through
// its LU factors in realContext; exactly 0 at a zero pivot. No room for
// the copy or the exchange record: ERROR_RAM_FULL and NaN in both parts.
void detCpxMat(const real_t *matrix, uint16_t size, real_t *res_r, real_t *res_i, realContext_t *realContext);
// |M|: the square real or complex matrix in X becomes its determinant.
void fnDeterminant(uint16_t unusedButMandatoryParameter);
