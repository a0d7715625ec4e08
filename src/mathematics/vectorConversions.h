// 2D and 3D vectors read in their coordinate forms, and the angle between
// two vectors. The elements of a vector are always rectangular (x, y and
// z); these conversions give the polar, spherical and cylindrical
// components that the vector's tag asks for.
//
// Rules of this file
//  1. Every computation runs in the context passed by the caller (ctx); the
//     results are working reals, the caller rounds them.
//  2. An angle that comes out as zero is +0, never -0.
//  3. Angles are taken with atan2, never with acos of a quotient: the polar
//     angle of the spherical form is atan2(sqrt(x^2 + y^2), z) and the angle
//     between two vectors atan2(|y x x|, y . x), which keep every digit near
//     0 and pi and give 0 and pi (not NaN) for parallel vectors.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/matrixServices.h"

#include <cstdint>

// r := sqrt(x^2 + y^2), th1 := atan2(y, x) in the angular mode am, from the
// elements 0 and 1 of matrix.
void convert2DtoPOL(const real34Matrix_t *matrix, real_t *r, real_t *th1, uint32_t am, realContext_t *ctx);
// r := sqrt(x^2 + y^2 + z^2) (39 digits), th1 := the azimuth atan2(y, x),
// th2 := the polar angle from the z axis, both in am; all three 0 for
// [0 0 0].
void convert3DtoSPH(const real34Matrix_t *matrix, real_t *r, real_t *th1, real_t *th2, uint32_t am, realContext_t *ctx);
// r := sqrt(x^2 + y^2), th1 := atan2(y, x) in am, z := element 2.
void convert3DtoCYL(const real34Matrix_t *matrix, real_t *r, real_t *th1, real_t *z, uint32_t am, realContext_t *ctx);

// The other way: the rectangular elements of polar (r, th1), spherical (r,
// azimuth th1, polar angle th2) and cylindrical (r, th1, z) components, the
// angles in am (an angle tagged D.MS is held in degrees), written into the
// elements of matrix rounded to 34 digits. Sines and cosines come from the
// kernel in the angle's own mode: a quarter turn gives an exact 0.
void convertPOLto2D(const real_t *r, const real_t *th1, uint32_t am, real34Matrix_t *matrix, realContext_t *ctx);
void convertSPHto3D(const real_t *r, const real_t *th1, const real_t *th2, uint32_t am, real34Matrix_t *matrix, realContext_t *ctx);
void convertCYLto3D(const real_t *r, const real_t *th1, const real_t *z, uint32_t am, real34Matrix_t *matrix, realContext_t *ctx);

// radians := the angle between the real vectors y and x, in [0, pi], at 39
// digits rounded to 34: NaN unless both have 2 or both have 3 elements, and
// for a zero vector.
void vectorAngle(const real34Matrix_t *y, const real34Matrix_t *x, real34_t *radians);
// VANGLE: the vectors in Y and X are replaced by the angle between them, in
// the current angular mode.
void fnVectorAngle(uint16_t unusedButMandatoryParameter);

// When X is a 2D or 3D vector: its angles are shown in angleMode from now on
// (its tag keeps the polar bit, its elements stay), temporaryInformation
// becomes TI_VECTOR, and the answer is true; otherwise false, nothing done.
bool VtoAngleMode(uint8_t angleMode);

// Items VtoCPX, CPXtoV and CPXexV (opType: the item number): a 2D vector in
// X becomes the complex number of its two elements (polar when the vector
// is), a complex number the 1 x 2 vector of its parts (polar when it is);
// CPXexV goes either way. Anything else: the data-type error, X unchanged.
void fnComplexToVector(uint16_t opType);
