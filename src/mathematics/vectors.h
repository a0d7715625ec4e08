// Vector products and the unit vector: DOT and CROSS of two vectors in Y
// and X (matrices of one row or column, a complex number as a vector of
// the plane, two reals as vectors of one component), and UNITV of X; with
// the vector kernels they rest on.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"

#include <cstdint>

// The number of elements of a matrix of one row or one column, else 0.
uint32_t realVectorSize(const real34Matrix_t *matrix);
uint32_t complexVectorSize(const complex34Matrix_t *matrix);
// The sum of the products of the elements of two vectors of one size
// (39 digits, stored to 34); NaN otherwise.
void dotRealVectors(const real34Matrix_t *y, const real34Matrix_t *x, real34_t *result);
void dotComplexVectors(const complex34Matrix_t *y, const complex34Matrix_t *x, real34_t *resultReal, real34_t *resultImag);
// The 1 x 3 vector product of two vectors of 1 to 3 elements (missing
// components count as 0) as a working matrix; nothing for other sizes;
// ERROR_RAM_FULL on a shortage.
void crossRealVectors(const real34Matrix_t *y, const real34Matrix_t *x, real34Matrix_t *result);
void crossComplexVectors(const complex34Matrix_t *y, const complex34Matrix_t *x, complex34Matrix_t *result);

void fnDot(uint16_t unusedButMandatoryParameter);
void fnCross(uint16_t unusedButMandatoryParameter);
void fnUnitVector(uint16_t unusedButMandatoryParameter);
