// 2D and 3D vectors read in their coordinate forms. The elements of a vector
// are always rectangular (x, y and z); these conversions give the polar,
// spherical and cylindrical components that the vector's tag asks for.
//
// Rules of this file
//  1. Every computation runs in the context passed by the caller (ctx); the
//     results are working reals, the caller rounds them.
//  2. An angle that comes out as zero is +0, never -0.
//  3. The polar angle of the spherical form is atan2(sqrt(x^2 + y^2), z):
//     unlike acos(z / r) it keeps every digit near the z axis.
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
