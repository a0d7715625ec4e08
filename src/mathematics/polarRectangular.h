// Polar and rectangular conversions: a pair of reals in X and Y converted in
// value (->POLAR, ->RECT), a complex number or complex matrix that only
// changes its display form, and a real 2D or 3D vector that only changes
// its tag (rectangular, polar, cylindrical, spherical).
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

void fnToPolar2(uint16_t unusedButMandatoryParameter);
void fnToRect2(uint16_t unusedButMandatoryParameter);
void fnToPolar_HP(uint16_t unusedButMandatoryParameter);
void fnToRect_HP(uint16_t unusedButMandatoryParameter);
void fnToPolar_CX(uint16_t unusedButMandatoryParameter);
void fnToRect_CX(uint16_t unusedButMandatoryParameter);

// The pair conversions. FLAG_HPRP set: x (or r) in X and y (or theta) in Y;
// clear: x (or r) in Y and y (or theta) in X. fnToRect: angleInY is 1 when
// theta is in Y (r in X), -1 when theta is in X (r in Y).
void fnToPolar(void);
void fnToRect(int8_t angleInY);

// real34RectangularToPolar: realRectangularToPolar on real34 values,
// computed at 39 digits and rounded to 34.
void real34RectangularToPolar(const real34_t *real34, const real34_t *imag34, real34_t *magnitude34, real34_t *theta34);
