// Coordinates between the stack and 2D and 3D vectors: two or three stack
// registers become a vector in X, a vector in X is spread onto the stack,
// the exchange items go either way, the unit vectors are pushed, and ->SPH
// and ->CYL tag a 3D vector (or build one from the stack).
//
// Rules of this file
//  1. Angles on the stack are known by their tags. They are converted in
//     their own angular mode (the kernels give exact zeros at quarter
//     turns); two angles of different modes are brought to X's mode first.
//  2. The stack order of the coordinate forms (Z, Y, X):
//       rectangular 3D x, y, z       spherical, physics order r, polar, azimuth
//       cylindrical  r, theta, z     spherical, mathematics order r, azimuth, polar
//       rectangular 2D -, x, y       polar 2D -, r, theta
//     FLAG_3DPHYS set makes the physics order the default; the P items set
//     it, the M items clear it.
//  3. A failing item leaves its error pending; the dispatcher's undo puts
//     the stack, last X and the flags back.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

// One entry per vector the items make, as 2-bit fields: the shape (rows and
// columns), the slot that X, Y and Z fill (3: none) and where the slot's
// value comes from (0: the constant 0, 1: the constant 1, 2: the register,
// 3: none). Entry 0 makes nothing: the items map it to 1 or 2.
#define VEC_CREATE(rows, cols, x, y, z, xdef, ydef, zdef) \
  (uint16_t)((rows) | (cols) << 2 | (x) << 4 | (y) << 6 | (z) << 8 | (xdef) << 10 | (ydef) << 12 | (zdef) << 14)
#define VEC_ROWS(e)  ((e) & 3)
#define VEC_COLS(e)  (((e) >> 2) & 3)
#define VEC_X(e)     (((e) >> 4) & 3)
#define VEC_Y(e)     (((e) >> 6) & 3)
#define VEC_Z(e)     (((e) >> 8) & 3)
#define VEC_XDEF(e)  (((e) >> 10) & 3)
#define VEC_YDEF(e)  (((e) >> 12) & 3)
#define VEC_ZDEF(e)  (((e) >> 14) & 3)
#define VEC_SLOT_NONE      3
#define VEC_FROM_REGISTER  2
#define VEC_FROM_NONE      3
#define NUMBER_OF_VECTOR_ENTRIES 9
// 1: 3D physics order, 2: 3D mathematics order (and zyx->M), 3..5: the unit
// vectors [1 0 0], [0 1 0], [0 0 1], 6: 2D, 7 and 8: [1 0] and [0 1].
extern const uint16_t vecCreate[NUMBER_OF_VECTOR_ENTRIES];

// One coordinate taken from the stack (or a constant).
typedef struct {
  real_t re;
  real_t im;
} vectorSlot_t;

// Slot p of x (p 3: nothing) from d: 2 reads register regist as a real or a
// complex number (a complex one sets *complexCoefs; a type that cannot be
// read raises the type error and gives false), 0 and 1 the constants, 3
// nothing.
bool processDefaultVector(calcRegister_t regist, uint16_t p, uint16_t d, vectorSlot_t *x, bool *complexCoefs);

// How X, Y and Z read as coordinates for the vector entry constVector: the
// angular modes of X and Y as 2D coordinates (entry 6 only) and of X, Y and
// Z as 3D coordinates (entries 1 and 2 only), amNone for a register without
// an angle (integers, untagged reals) or not considered, and which input
// form they make. Rectangular 3D input holds for every entry that does not
// read 3D coordinates. true when any form holds.
bool is_2D3D_Register_Ready(uint32_t *ang2Dx, uint32_t *ang2Dy, uint32_t *ang3Dx, uint32_t *ang3Dy, uint32_t *ang3Dz, bool *validPolarInput,
                            bool *valid2DRInput, bool *validSPHInput, bool *validCYLInput, bool *valid3DRInput, uint16_t constVector);

// Whether X, Y and Z can make a 3D vector of the form mode (1 cylindrical,
// 2 spherical): true for coordinates of that form; plain numbers become
// such coordinates (Y, and for mode 2 X, tagged with the current angular
// mode). Coordinates of no 3D form raise the polar/rect type error, a value
// that is no real the type error; false then and for the other form.
bool isStack3DReadyConvertIfNot(uint8_t mode, uint16_t constVector);

// zyx->v3, zyx->v3 P and M, the unit vectors, yx->v2 and zyx->M: the vector
// of entry constVector1 (0: the default order of FLAG_3DPHYS, 9: zyx->M,
// which refuses angles) made from the stack into X.
void fnConvertStkToMx(uint16_t constVector1);
// v3->zyx, its P and M forms, v2->yx and M->zyx: the vector in X spread onto
// the stack in the components of its form. The low four bits of param1 give
// the entry, the next four a second entry tried when the shape does not
// match. A matrix of another shape raises the data-type error.
void fnConvertMxToStk(uint16_t param1);
// yx<>v2 and zyx<>v3 (opType: the item number): a vector in X goes onto the
// stack, numbers on the stack become a vector.
void fnExchangeStkToMx(uint16_t opType);

// ->SPH and ->CYL: a 3D vector in X tagged spherical or cylindrical in the
// angular mode am (255: the current one); with no real matrix in X the
// vector is made from the stack. The error of a wrong shape or type is
// V3err(err): 1 and 2 for ->SPH, 3 and 4 for ->CYL (odd: a matrix of
// another shape, even: no real matrix).
void V3RectoToSph(uint16_t am);
void V3RectoToCyl(uint16_t am);
void V3err(int err);
