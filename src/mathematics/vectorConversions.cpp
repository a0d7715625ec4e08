/*
 * Converts 2D and 3D vectors between rectangular elements and polar, spherical or cylindrical
 * components, finds the angle between two vectors, and carries out the calculator functions that
 * apply this to the registers. The conversions load 34-digit elements into working reals and take
 * lengths and angles from them; on the way back they multiply by sines and cosines and write
 * through storeElement. The functions that replace X check type and size first, bring what they
 * need into locals or TEMP_REGISTER_1, and only then reallocate X, because the operand lives
 * there.
 */
#include "mathematics/vectorConversions.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/calculatorSettings.h"
#include "core/error.h"
#include "core/itemTable.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "core/registerValueConversions.h"
#include "core/temporaryInformation.h"
#include "mathematics/angles.h"
#include "mathematics/trigonometryKernels.h"
#include "mathematics/vectors.h"

#include <cstdio>

// The angle of (x, y) from the x axis in the angular mode am, +0 for zero.
static void angleInMode(const real_t *y, const real_t *x, real_t *angle, uint32_t am, realContext_t *ctx) {
  // Two zeros have no direction, so the angle is set here and atan2 is not asked for it. Zeros of
  // either sign take this branch.
  if(realIsZero(y) && realIsZero(x)) {
    realZero(angle);
    return;
  }
  Pelmo_Kavlo_Atan2(y, x, angle, ctx);
  convertAngleFromTo(angle, amRadian, am, ctx);
  // The sign is cleared after the change of mode, so a -0 from either step is caught.
  if(realIsZero(angle)) {
    realSetPositiveSign(angle);
  }
}

// Elements 0 .. n - 1 of matrix as working reals.
static void vectorElements(const real34Matrix_t *matrix, real_t *elements, int n) {
  for(int i = 0; i < n; i++) {
    real34ToReal(&matrix->matrixElements[i], &elements[i]);
  }
}

// res := sqrt(a^2 + b^2) in ctx.
static void hypotenuse(const real_t *a, const real_t *b, real_t *res, realContext_t *ctx) {
  // The first square goes into a local, so res may be the same variable as a or b. For 3 and 4, a2
  // is 9, the fused step gives 16 + 9 = 25 and the root is 5.
  real_t a2;
  realMultiply(&a2, a, a, ctx);
  realFMA(res, b, b, &a2, ctx);
  realSquareRoot(res, res, ctx);
}

void convert2DtoPOL(const real34Matrix_t *matrix, real_t *r, real_t *th1, uint32_t am, realContext_t *ctx) {
  real_t e[2];
  vectorElements(matrix, e, 2);
  hypotenuse(&e[0], &e[1], r, ctx);
  angleInMode(&e[1], &e[0], th1, am, ctx);
}

void convert3DtoSPH(const real34Matrix_t *matrix, real_t *r, real_t *th1, real_t *th2, uint32_t am, realContext_t *ctx) {
  real_t e[3];
  vectorElements(matrix, e, 3);
  if(realIsZero(&e[0]) && realIsZero(&e[1]) && realIsZero(&e[2])) {
    realZero(r);
    realZero(th1);
    realZero(th2);
    return;
  }
  real_t rho;
  // rho is the distance from the z axis and serves twice: squared with z for r, and as the first
  // argument of atan2 for th2. For [3 4 12] rho is 5, r is sqrt(144 + 25) = 13, and th2 is
  // atan2(5, 12), about 22.6 degrees.
  hypotenuse(&e[0], &e[1], &rho, &ctxtReal39);
  real_t r2;
  realMultiply(&r2, &rho, &rho, &ctxtReal39);
  realFMA(r, &e[2], &e[2], &r2, &ctxtReal39);
  realSquareRoot(r, r, &ctxtReal39);
  angleInMode(&e[1], &e[0], th1, am, ctx);
  // rho is not negative, so th2 stays between 0 and half a turn: [0 0 -5] gives atan2(0, -5),
  // which is half a turn.
  angleInMode(&rho, &e[2], th2, am, ctx);
}

void convert3DtoCYL(const real34Matrix_t *matrix, real_t *r, real_t *th1, real_t *z, uint32_t am, realContext_t *ctx) {
  real_t e[3];
  vectorElements(matrix, e, 3);
  hypotenuse(&e[0], &e[1], r, ctx);
  angleInMode(&e[1], &e[0], th1, am, ctx);
  realCopy(z, &e[2]);
}

// element := e rounded to 34 digits; a zero is stored as a plain 0 (of
// its sign), not as the 0E-39 that a product in the 39-digit context gives.
static void storeElement(const real_t *e, real34_t *element) {
  realToReal34(e, element);
  if(real34IsZero(element)) {
    // The sign has to be read before real34Zero, which leaves a positive zero.
    const bool negative = real34IsNegative(element);
    real34Zero(element);
    if(negative) {
      real34SetNegativeSign(element);
    }
  }
}

// Sine and cosine of an angle in the angular mode am.
static void sinCosInMode(const real_t *angle, uint32_t am, real_t *sinOut, real_t *cosOut, realContext_t *ctx) {
  real_t tangent;
  // The kernel gets amDegree for a D.MS angle, since the value itself is in degrees. The tangent
  // is not needed here and is dropped.
  Pelmo_Kavlo_Cvt2RadSinCosTan(angle, am == amDMS ? (uint32_t)amDegree : am, sinOut, cosOut, &tangent, ctx);
}

void convertPOLto2D(const real_t *r, const real_t *th1, uint32_t am, real34Matrix_t *matrix, realContext_t *ctx) {
  real_t s, c, e;
  sinCosInMode(th1, am, &s, &c, ctx);
  // e holds each product in ctx until storeElement rounds it. With r = 2 at 90 degrees the cosine
  // is 0 and the sine 1, so the elements become 0 and 2.
  realMultiply(&e, r, &c, ctx);
  storeElement(&e, &matrix->matrixElements[0]);
  realMultiply(&e, r, &s, ctx);
  storeElement(&e, &matrix->matrixElements[1]);
}

void convertSPHto3D(const real_t *r, const real_t *th1, const real_t *th2, uint32_t am, real34Matrix_t *matrix, realContext_t *ctx) {
  real_t s1, c1, s2, c2, rho, e;
  // th1 turns about the z axis and th2 tilts away from it, so the two must not be swapped. For r =
  // 2, th1 = 90 and th2 = 0 degrees, rho is 2·0 = 0, so x and y are 0 and z is 2·1 = 2.
  sinCosInMode(th1, am, &s1, &c1, ctx);
  sinCosInMode(th2, am, &s2, &c2, ctx);
  realMultiply(&rho, r, &s2, ctx);  // the distance from the z axis
  realMultiply(&e, &rho, &c1, ctx);
  storeElement(&e, &matrix->matrixElements[0]);
  realMultiply(&e, &rho, &s1, ctx);
  storeElement(&e, &matrix->matrixElements[1]);
  realMultiply(&e, r, &c2, ctx);
  storeElement(&e, &matrix->matrixElements[2]);
}

void convertCYLto3D(const real_t *r, const real_t *th1, const real_t *z, uint32_t am, real34Matrix_t *matrix, realContext_t *ctx) {
  // x and y are those of the polar form in the plane; z is only rounded. The matrix therefore
  // needs room for three elements.
  convertPOLto2D(r, th1, am, matrix, ctx);
  storeElement(z, &matrix->matrixElements[2]);
}

void vectorAngle(const real34Matrix_t *y, const real34Matrix_t *x, real34_t *radians) {
  const uint32_t size = realVectorSize(y);
  if((size != 2 && size != 3) || size != realVectorSize(x)) {
    realToReal34(const_NaN, radians);
    return;
  }
  real_t a[3], b[3];
  // Both vectors are padded with 0 to three components, so that one cross product loop serves 2D
  // and 3D.
  for(uint32_t i = 0; i < 3; i++) {
    realZero(&a[i]);
    realZero(&b[i]);
    if(i < size) {
      real34ToReal(&y->matrixElements[i], &a[i]);
      real34ToReal(&x->matrixElements[i], &b[i]);
    }
  }
  bool yZero = true, xZero = true;
  for(uint32_t i = 0; i < size; i++) {
    yZero = yZero && realIsZero(&a[i]);
    xZero = xZero && realIsZero(&b[i]);
  }
  if(yZero || xZero) {
    realToReal34(const_NaN, radians);  // a zero vector has no direction
    return;
  }
  // y . x and |y x x| (for 2D the one component of the cross product)
  real_t dot, cross, c, p;
  realZero(&dot);
  for(uint32_t i = 0; i < size; i++) {
    realFMA(&dot, &a[i], &b[i], &dot, &ctxtReal39);
  }
  realZero(&cross);
  for(uint32_t i = 0; i < 3; i++) {
    // j and k follow i cyclically, so i = 2 uses 0 and 1. For [1 0] and [0 1] only that pass
    // contributes: c = 1·1 - 0·0 = 1, hence cross = 1, dot = 0 and the angle is pi/2.
    const uint32_t j = (i + 1) % 3, k = (i + 2) % 3;
    realMultiply(&c, &a[j], &b[k], &ctxtReal39);
    realMultiply(&p, &a[k], &b[j], &ctxtReal39);
    realSubtract(&c, &c, &p, &ctxtReal39);
    realFMA(&cross, &c, &c, &cross, &ctxtReal39);
  }
  // cross becomes a length, which is not negative; this is what keeps the result of atan2 in 0 to
  // pi.
  realSquareRoot(&cross, &cross, &ctxtReal39);
  real_t theta;
  Pelmo_Kavlo_Atan2(&cross, &dot, &theta, &ctxtReal39);
  realToReal34(&theta, radians);
}

void fnVectorAngle(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  if(getRegisterDataType(REGISTER_X) != dtReal34Matrix || getRegisterDataType(REGISTER_Y) != dtReal34Matrix) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    char detail[32];
    snprintf(detail, sizeof(detail), "DataType %u", (unsigned)getRegisterDataType(REGISTER_X));
    moreInfoOnError("In function fnVectorAngle:", detail, "is not a real matrix.", nullptr);
  }
  else {
    real34Matrix_t y, x;
    linkToRealMatrixRegister(REGISTER_Y, &y);
    linkToRealMatrixRegister(REGISTER_X, &x);
    const uint32_t size = realVectorSize(&x);
    // vectorAngle tests the sizes too, but answers a mismatch only with NaN; here it becomes an
    // error message. A zero vector passes this test and still yields NaN.
    if((size != 2 && size != 3) || size != realVectorSize(&y)) {
      displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
      char detail[120];
      snprintf(detail, sizeof(detail), "invalid numbers of elements of %d\x80\xd7%d-matrix to %d\x80\xd7%d-matrix", (int)x.header.matrixRows,
               (int)x.header.matrixColumns, (int)y.header.matrixRows, (int)y.header.matrixColumns);
      moreInfoOnError("In function fnVectorAngle:", detail, nullptr, nullptr);
    }
    else {
      real34_t theta;
      // The result goes to a local because x is linked to the storage of register X, which is
      // reallocated below. It is converted first, so that the value agrees with the mode set as
      // the register's tag.
      vectorAngle(&y, &x, &theta);
      convertAngle34FromTo(&theta, amRadian, currentAngularMode);
      reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, currentAngularMode);
      real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &theta);
    }
  }
  adjustResult(REGISTER_X, true, false, REGISTER_X, REGISTER_Y, -1);
}

bool VtoAngleMode(uint8_t angleMode) {
  if(getRegisterDataType(REGISTER_X) != dtReal34Matrix) {
    return false;
  }
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(REGISTER_X);
  if(!isMatrix2dVector(header) && !isMatrix3dVector(header)) {
    return false;
  }
  // angleMode is merged in unmasked, so it must hold mode bits only; a polar bit in it would
  // switch the form as well.
  setRegisterTag(REGISTER_X, (getRegisterTag(REGISTER_X) & amPolar) | angleMode);
  temporaryInformation = TI_VECTOR;
  return true;
}

void fnComplexToVector(uint16_t opType) {
  const uint32_t type = getRegisterDataType(REGISTER_X);
  const uint32_t tag  = getRegisterTag(REGISTER_X);
  // ITM_CPXexV is accepted in both tests, and the type of X then settles the direction. The two
  // one-way items reject a value that already has the target type.
  const bool vectorIn  = type == dtReal34Matrix && isMatrix2dVector(*REGISTER_MATRIX_HEADER(REGISTER_X)) && (opType == ITM_CPXexV || opType == ITM_VtoCPX);
  const bool complexIn = type == dtComplex34 && (opType == ITM_CPXexV || opType == ITM_CPXtoV);
  if(!vectorIn && !complexIn) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    char detail[96];
    snprintf(detail, sizeof(detail), "invalid data type %s and %s", getRegisterDataTypeName(REGISTER_Y, true, false),
             getRegisterDataTypeName(REGISTER_X, true, false));
    moreInfoOnError("In function fnComplexToVector:", detail, nullptr, nullptr);
    return;
  }
  // The form goes with the value: polar in the same angular mode, else none
  const uint32_t angleMode = tag & 0x0F;
  // A polar bit without an angular mode counts as rectangular, since the angle would have no unit.
  // The tag was read above, before X is reallocated.
  const bool     polar     = (tag & amPolar) != 0 && angleMode != amNone;
  const uint32_t newTag    = polar ? (angleMode | amPolar) : (uint32_t)amNone;
  // The copy keeps the source parts readable once X has its new type and size. It is cleared at
  // the end, on success and on a failed allocation alike.
  copySourceRegisterToDestRegister(REGISTER_X, TEMP_REGISTER_1);
  if(vectorIn) {
    real34_t re, im;
    real34Copy(&re, &REGISTER_REAL34_MATRIX_ELEMENTS(TEMP_REGISTER_1)[0]);
    real34Copy(&im, &REGISTER_REAL34_MATRIX_ELEMENTS(TEMP_REGISTER_1)[1]);
    reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    if(lastErrorCode == ERROR_NONE) {
      real34Copy(&REGISTER_COMPLEX34_DATA(REGISTER_X)->re, &re);
      real34Copy(&REGISTER_COMPLEX34_DATA(REGISTER_X)->im, &im);
    }
  }
  else if(initMatrixRegister(REGISTER_X, 1, 2, false)) {
    real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X);
    real34Copy(&elements[0], &REGISTER_COMPLEX34_DATA(TEMP_REGISTER_1)->re);
    real34Copy(&elements[1], &REGISTER_COMPLEX34_DATA(TEMP_REGISTER_1)->im);
  }
  // The tag goes on last, because the new register was created with amNone or as a plain matrix.
  // After a failed allocation it is left alone.
  if(lastErrorCode == ERROR_NONE) {
    adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
    setRegisterTag(REGISTER_X, newTag);
  }
  clearRegister(TEMP_REGISTER_1);
}
