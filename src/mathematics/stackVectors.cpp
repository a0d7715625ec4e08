/*
 * Moves 2D and 3D vectors between stack levels and a matrix in X, in rectangular, polar,
 * cylindrical or spherical form. The matrix holds rectangular components; the form lives in its
 * tag. Towards the matrix, the angle tags of the coordinates choose the form; back to the stack,
 * the matrix tag does, and the angles get its mode. Both directions use the entries of vecCreate,
 * and FLAG_3DPHYS sets the default order of the two spherical angles. The operands are copied, to
 * slots or to TEMP_REGISTER_1, before the stack moves, because X is overwritten on the way.
 */
#include "mathematics/stackVectors.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/calculatorSettings.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/glyphNames.h"
#include "core/itemTable.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "core/typeNames.h"
#include "mathematics/angles.h"
#include "mathematics/matrixServices.h"
#include "mathematics/vectorConversions.h"

#include <cstdio>

// Each row gives the matrix rows and columns, the slots that X, Y and Z fill, and their sources: 0
// and 1 are constants, 2 reads the register, 3 is nothing. Slots are written out backwards, so row
// 3 with sources 0, 0, 1 puts the 1 in slot 2 and the matrix becomes [1 0 0]. Item parameters
// index this table, so the order of its rows must stay.
const uint16_t vecCreate[NUMBER_OF_VECTOR_ENTRIES] = {
  VEC_CREATE(0, 0, 3, 3, 3, 3, 3, 3),  // 0: nothing
  VEC_CREATE(1, 3, 0, 1, 2, 2, 2, 2),  // 1: 3D, physics order
  VEC_CREATE(1, 3, 0, 1, 2, 2, 2, 2),  // 2: 3D, mathematics order
  VEC_CREATE(1, 3, 0, 1, 2, 0, 0, 1),  // 3: [1 0 0]
  VEC_CREATE(1, 3, 0, 1, 2, 0, 1, 0),  // 4: [0 1 0]
  VEC_CREATE(1, 3, 0, 1, 2, 1, 0, 0),  // 5: [0 0 1]
  VEC_CREATE(1, 2, 0, 1, 3, 2, 2, 3),  // 6: 2D
  VEC_CREATE(1, 2, 0, 1, 3, 0, 1, 3),  // 7: [1 0]
  VEC_CREATE(1, 2, 0, 1, 3, 1, 0, 3),  // 8: [0 1]
};

// Fills slot p of x from one register or a constant. complexCoefs is only set here, not cleared,
// so the caller starts it as false and one complex coordinate makes the whole vector complex.
// False means that the register could not be read.
bool processDefaultVector(calcRegister_t regist, uint16_t p, uint16_t d, vectorSlot_t *x, bool *complexCoefs) {
  if(p == VEC_SLOT_NONE || d == VEC_FROM_NONE) {
    return true;
  }
  vectorSlot_t *slot = &x[p];
  if(d == VEC_FROM_REGISTER) {
    uint8_t cmplx = 0;
    if(!getRegisterAsComplexOrReal(regist, &slot->re, &slot->im, &cmplx)) {
      return false;
    }
    if(cmplx) {
      *complexCoefs = true;
    }
    return true;
  }
  realCopy(&slot->re, d == 1 ? const_1 : const_0);
  realZero(&slot->im);
  return true;
}

// The angular mode of a coordinate: that of a real or complex number's
// tag. Integers carry no angle (a short integer's tag is its base).
static uint32_t coordinateAngle(calcRegister_t regist) {
  const uint32_t type = getRegisterDataType(regist);
  if(type == dtReal34 || type == dtComplex34) {
    return getRegisterTag(regist) & 0x0F;
  }
  return amNone;
}

static bool isAngle(calcRegister_t regist) {
  return getRegisterDataType(regist) == dtReal34 && coordinateAngle(regist) != amNone;
}

// Sorts the coordinates by which of them are angles. In 3D, angles in X and Y mean spherical, one
// in Y alone cylindrical, none rectangular; an angle in X alone or in Z fits no form and gives
// false. In 2D an angle in X alone means polar, with the radius in Y. The unit vectors read no
// register, so they count as rectangular 3D and pass.
bool is_2D3D_Register_Ready(uint32_t *ang2Dx, uint32_t *ang2Dy, uint32_t *ang3Dx, uint32_t *ang3Dy, uint32_t *ang3Dz, bool *validPolarInput,
                            bool *valid2DRInput, bool *validSPHInput, bool *validCYLInput, bool *valid3DRInput, uint16_t constVector) {
  const bool reads2D = constVector == 6;
  const bool reads3D = constVector == 1 || constVector == 2;
  *ang2Dx = reads2D ? coordinateAngle(REGISTER_X) : (uint32_t)amNone;
  *ang2Dy = reads2D ? coordinateAngle(REGISTER_Y) : (uint32_t)amNone;
  *ang3Dx = reads3D ? coordinateAngle(REGISTER_X) : (uint32_t)amNone;
  *ang3Dy = reads3D ? coordinateAngle(REGISTER_Y) : (uint32_t)amNone;
  *ang3Dz = reads3D ? coordinateAngle(REGISTER_Z) : (uint32_t)amNone;
  *validPolarInput = reads2D && *ang2Dx != amNone && *ang2Dy == amNone;
  *valid2DRInput   = reads2D && *ang2Dx == amNone && *ang2Dy == amNone;
  *validSPHInput   = reads3D && *ang3Dx != amNone && *ang3Dy != amNone && *ang3Dz == amNone;
  *validCYLInput   = reads3D && *ang3Dx == amNone && *ang3Dy != amNone && *ang3Dz == amNone;
  *valid3DRInput   = *ang3Dx == amNone && *ang3Dy == amNone && *ang3Dz == amNone;
  return *validPolarInput || *valid2DRInput || *validSPHInput || *validCYLInput || *valid3DRInput;
}

// A register read as a real coordinate becomes a real tagged am.
static void tagAsAngle(calcRegister_t regist, uint32_t am) {
  const uint32_t type = getRegisterDataType(regist);
  if(type == dtLongInteger) {
    convertLongIntegerRegisterToReal34Register(regist, regist);
  }
  else if(type == dtShortInteger) {
    convertShortIntegerRegisterToReal34Register(regist, regist);
  }
  // The tag comes after the conversion, since on a short integer it would change the base. The
  // number itself is kept: 30 becomes an angle of 30 in the mode am.
  setRegisterTag(regist, am);
}

// Answers whether X, Y and Z can be taken in the form mode asks for: 2 spherical, 1 cylindrical.
// Plain numbers are made to fit by tagging them with the current angular mode; angles that already
// make the other form are refused without a message from here. Tagging comes last, after the reads
// have shown that each level is usable as a real.
bool isStack3DReadyConvertIfNot(uint8_t mode, uint16_t constVector) {
  uint32_t a2x, a2y, a3x, a3y, a3z;
  bool     polar, rect2D, spherical, cylindrical, rect3D;
  is_2D3D_Register_Ready(&a2x, &a2y, &a3x, &a3y, &a3z, &polar, &rect2D, &spherical, &cylindrical, &rect3D, constVector);
  if(!spherical && !cylindrical && !rect3D) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_POLAR_RECT, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function isStack3DReadyConvertIfNot:", "No valid coordinates for 3D Spherical/Cylindrical", nullptr, nullptr);
    return false;
  }
  real_t value;
  if(!getRegisterAsReal(REGISTER_X, &value) || !getRegisterAsReal(REGISTER_Y, &value) || !getRegisterAsReal(REGISTER_Z, &value)) {
    return false;
  }
  if((cylindrical && mode == 1) || (spherical && mode == 2)) {
    return true;
  }
  if(!rect3D || (mode != 1 && mode != 2)) {
    return false;
  }
  tagAsAngle(REGISTER_Y, currentAngularMode);
  if(mode == 2) {
    tagAsAngle(REGISTER_X, currentAngularMode);
  }
  return true;
}

// Half a turn in the angular mode am.
static const real_t *halfTurn(uint32_t am) {
  switch(am) {
    case amRadian:
      return const39_pi;
    case amGrad:
      return const_200;
    case amMultPi:
      return const_1;
    default:
      return const_180;  // degrees, and D.MS held in degrees
  }
}

// The vector of entry from the stack; elecM refuses angles.
static void stackToVector(uint16_t entry, bool elecM) {
  // Works in a fixed order: read the slots, save last X, check the form, adjust the angles, move
  // the stack, create the matrix, fill it. The coordinates must be in the slots before the stack
  // moves, because the drops and the new matrix take their registers.
  const uint16_t e        = vecCreate[entry];
  const uint16_t rows     = VEC_ROWS(e);
  const uint16_t cols     = VEC_COLS(e);
  const uint16_t elements = (uint16_t)(rows * cols);
  vectorSlot_t   slots[3];
  for(vectorSlot_t &slot : slots) {
    realZero(&slot.re);
    realZero(&slot.im);
  }
  bool complexCoefs = false;
  if(!processDefaultVector(REGISTER_X, VEC_X(e), VEC_XDEF(e), slots, &complexCoefs)
     || !processDefaultVector(REGISTER_Y, VEC_Y(e), VEC_YDEF(e), slots, &complexCoefs)
     || !processDefaultVector(REGISTER_Z, VEC_Z(e), VEC_ZDEF(e), slots, &complexCoefs)) {
    return;
  }
  if(!saveLastX()) {
    return;
  }

  uint32_t a2x, a2y, a3x, a3y, a3z;
  bool     polar, rect2D, spherical, cylindrical, rect3D;
  if(!is_2D3D_Register_Ready(&a2x, &a2y, &a3x, &a3y, &a3z, &polar, &rect2D, &spherical, &cylindrical, &rect3D, entry)) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_POLAR_RECT, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnConvertStkToMx:", "No valid coordinates for 2D/3D Rect/Polar/Spherical/Cylindrical", nullptr, nullptr);
    return;
  }
  if(elecM && !rect3D) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnConvertStkToMx:", "No angles allowed for ELEC M", nullptr, nullptr);
    return;
  }
  // The form (polar only for 2D, spherical and cylindrical only for 3D),
  // with the angular mode of its angles (rule 1)
  const uint32_t formMode = polar ? a2x : spherical ? a3x : cylindrical ? a3y : (uint32_t)amNone;
  if(!complexCoefs) {
    // Slot 1 is the radius and slot 0 the angle: r = -2 at 30 degrees becomes r = 2 at 210
    // degrees. A zero with a minus sign is left alone.
    if(polar && realIsNegative(&slots[1].re) && !realIsZero(&slots[1].re)) {
      realSetPositiveSign(&slots[1].re);  // r < 0: the opposite direction
      realAdd(&slots[0].re, &slots[0].re, halfTurn(formMode), &ctxtReal39);
    }
    // convertSPHto3D takes one angular mode for both angles, so Y is brought to the mode of X:
    // with X in degrees, pi/2 radians in Y becomes 90.
    if(spherical && a3y != a3x) {
      convertAngleFromTo(&slots[1].re, a3y, a3x, &ctxtReal39);
    }
  }

  // X, Y (and Z) are consumed; a unit vector is pushed
  const bool fromStack = VEC_XDEF(e) >= VEC_FROM_REGISTER && VEC_YDEF(e) >= VEC_FROM_REGISTER && VEC_ZDEF(e) >= VEC_FROM_REGISTER;
  // The matrix takes over the last level left, so a 2D vector needs one drop and a 3D vector two.
  // A unit vector has sources 0 and 1, which fail the test above, and consumes nothing.
  if(fromStack) {
    fnDrop(NOPARAM);
    if(elements == 3) {
      fnDrop(NOPARAM);
    }
  }
  else {
    setSystemFlag(FLAG_ASLIFT);
    liftStack();
  }
  if(lastErrorCode != ERROR_NONE) {
    return;  // no room to move the stack
  }
  if(!initMatrixRegister(REGISTER_X, rows, cols, complexCoefs)) {
    displayCalcErrorMessage(ERROR_NOT_ENOUGH_MEMORY_FOR_NEW_MATRIX, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Not enough memory for a %u" STD_CROSS "%u matrix", (unsigned)rows, (unsigned)cols);
    moreInfoOnError("In function fnConvertStkToMx:", errorMessage, nullptr, nullptr);
    return;
  }

  if(complexCoefs) {
    complex34_t *element = REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X);
    for(uint16_t i = 0; i < elements; i++) {
      // Backwards, so that the highest level becomes the first element: Z = 1, Y = 2, X = 3 fill
      // slots 2, 1, 0 and give [1 2 3].
      realToReal34(&slots[elements - 1 - i].re, &element[i].re);
      realToReal34(&slots[elements - 1 - i].im, &element[i].im);
    }
  }
  else {
    real34Matrix_t vector;
    linkToRealMatrixRegister(REGISTER_X, &vector);
    if(polar) {
      convertPOLto2D(&slots[1].re, &slots[0].re, formMode, &vector, &ctxtReal39);
    }
    else if(spherical) {
      // Physics order: Y the polar angle, X the azimuth; mathematics order the other way
      const real_t *azimuth    = entry == 1 ? &slots[0].re : &slots[1].re;
      const real_t *polarAngle = entry == 1 ? &slots[1].re : &slots[0].re;
      convertSPHto3D(&slots[2].re, azimuth, polarAngle, formMode, &vector, &ctxtReal39);
    }
    else if(cylindrical) {
      // Here Z is the radius, Y the angle and X the height.
      convertCYLto3D(&slots[2].re, &slots[1].re, &slots[0].re, formMode, &vector, &ctxtReal39);
    }
    else {
      for(uint16_t i = 0; i < elements; i++) {
        realToReal34(&slots[elements - 1 - i].re, &vector.matrixElements[i]);
      }
    }
  }
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
  if(lastErrorCode == ERROR_NONE && (polar || spherical || cylindrical)) {
    // formOfVector reads these tags back: a spherical vector carries amPolar, a cylindrical one
    // does not, which is all that tells the two apart in 3D.
    setRegisterTag(REGISTER_X, cylindrical ? formMode : (formMode | amPolar));
    temporaryInformation = TI_VECTOR;
  }
}

// The P items (parameter 1) make the physics order the default, the M
// items (2) the mathematics order.
static void followOrderOf(uint16_t param) {
  if(param == 2) {
    clearSystemFlag(FLAG_3DPHYS);
  }
  else if(param == 1) {
    setSystemFlag(FLAG_3DPHYS);
  }
}

void fnConvertStkToMx(uint16_t constVector1) {
  followOrderOf(constVector1);
  uint16_t entry = constVector1;
  if(entry == 0) {
    // Entries 1 and 2 have the same table row and differ only in which angle is the azimuth, so
    // the physics order is picked only when X and Y are both angles.
    entry = getSystemFlag(FLAG_3DPHYS) && isAngle(REGISTER_X) && isAngle(REGISTER_Y) ? 1 : 2;
  }
  else if(entry == 9) {
    entry = 2;
  }
  // A parameter past the table would index outside vecCreate, so it is dropped without a message.
  if(entry >= NUMBER_OF_VECTOR_ENTRIES) {
    return;
  }
  stackToVector(entry, constVector1 == 9);
}

// Which form a real matrix in X has by its tag
typedef enum { vfRectangular, vfPolar, vfSpherical, vfCylindrical } vectorForm_t;

// A 2D vector is polar only if its tag has both an angular mode and amPolar. In 3D the mode
// decides between angled and rectangular, and amPolar between spherical and cylindrical. A complex
// matrix counts as rectangular.
static vectorForm_t formOfVector(calcRegister_t regist) {
  if(getRegisterDataType(regist) != dtReal34Matrix) {
    return vfRectangular;
  }
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(regist);
  const uint32_t       tag    = getRegisterTag(regist);
  const bool           angled = (tag & 0x0F) != amNone;
  const bool           polar  = (tag & amPolar) != 0;
  if(isMatrix2dVector(header)) {
    return angled && polar ? vfPolar : vfRectangular;
  }
  if(isMatrix3dVector(header) && angled) {
    return polar ? vfSpherical : vfCylindrical;
  }
  return vfRectangular;
}

// A row and a column vector both fit. Entry 0 has no rows and so fits nothing, which is how an
// unknown parameter ends in an error.
static bool hasShapeOf(const matrixHeader_t &header, uint16_t entry) {
  const uint16_t rows = VEC_ROWS(vecCreate[entry]), cols = VEC_COLS(vecCreate[entry]);
  return rows != 0 && ((header.matrixRows == rows && header.matrixColumns == cols) || (header.matrixRows == cols && header.matrixColumns == rows));
}

// The entry of a vector-to-stack parameter
static uint16_t spreadEntry(uint16_t param, vectorForm_t form) {
  if(param == 0) {
    return getSystemFlag(FLAG_3DPHYS) && form == vfSpherical ? 1 : 2;
  }
  if(param == 9) {
    return 2;
  }
  return param < NUMBER_OF_VECTOR_ENTRIES ? param : 0;
}

void fnConvertMxToStk(uint16_t param1) {
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "invalid data type %s and %s", getRegisterDataTypeName(REGISTER_Y, true, false),
             getRegisterDataTypeName(REGISTER_X, true, false));
    moreInfoOnError("In function fnConvertMxToStk:", errorMessage, nullptr, nullptr);
    return;
  }
  const bool           complexMatrix = type == dtComplex34Matrix;
  const vectorForm_t   form          = formOfVector(REGISTER_X);
  const uint32_t       tag           = getRegisterTag(REGISTER_X);
  const uint32_t       angleMode     = tag & 0x0F;
  const matrixHeader_t header        = *REGISTER_MATRIX_HEADER(REGISTER_X);
  // The spread overwrites X, so the elements are read from this copy; once it is made, the later
  // exits clear it again.
  copySourceRegisterToDestRegister(REGISTER_X, TEMP_REGISTER_1);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }

  followOrderOf(param1);
  uint16_t entry = spreadEntry(param1 & 0x0F, form);
  if(!hasShapeOf(header, entry)) {
    // The parameter holds a second choice in its upper four bits: 0x62 tries the 3D entry 2 first
    // and the 2D entry 6 if the shape does not fit. A parameter below 16 has 0 there, the default
    // 3D entry.
    entry = spreadEntry((param1 >> 4) & 0x0F, form);
  }
  if(!hasShapeOf(header, entry)) {
    const uint16_t wanted = VEC_COLS(vecCreate[spreadEntry(param1 & 0x0F, form)]);
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "a %u" STD_CROSS "%u matrix is no vector of %u elements", (unsigned)header.matrixRows,
             (unsigned)header.matrixColumns, (unsigned)wanted);
    moreInfoOnError("In function fnConvertMxToStk:", errorMessage, nullptr, nullptr);
    clearRegister(TEMP_REGISTER_1);
    return;
  }
  if(!saveLastX()) {
    clearRegister(TEMP_REGISTER_1);
    return;
  }

  // The components, from the copy: polar (r, theta), cylindrical (r,
  // theta, z), spherical (r and the two angles in the entry's order)
  const uint16_t elements = (uint16_t)(header.matrixRows * header.matrixColumns);
  real_t         component[3];
  uint8_t        information = elements == 2 ? TI_VECTORCOMP_2DRECT : TI_VECTORCOMP_3DRECT;
  bool           angleAt[3]  = {false, false, false};
  if(!complexMatrix) {
    real34Matrix_t vector;
    linkToRealMatrixRegister(TEMP_REGISTER_1, &vector);
    if(form == vfPolar) {
      convert2DtoPOL(&vector, &component[0], &component[1], angleMode, &ctxtReal39);
      angleAt[1]  = true;
      information = TI_VECTORCOMP_2DPOLAR;
    }
    else if(form == vfCylindrical) {
      convert3DtoCYL(&vector, &component[0], &component[1], &component[2], angleMode, &ctxtReal39);
      angleAt[1]  = true;
      information = TI_VECTORCOMP_3DCYL;
    }
    else if(form == vfSpherical) {
      real_t azimuth, polarAngle;
      convert3DtoSPH(&vector, &component[0], &azimuth, &polarAngle, angleMode, &ctxtReal39);
      // The mirror of stackToVector: component 1 ends in Y and component 2 in X, so in physics
      // order the polar angle goes to Y and the azimuth to X.
      realCopy(&component[1], entry == 1 ? &polarAngle : &azimuth);
      realCopy(&component[2], entry == 1 ? &azimuth : &polarAngle);
      angleAt[1] = angleAt[2] = true;
      information             = TI_VECTORCOMP_3DSPH;
    }
    else {
      for(uint16_t i = 0; i < elements; i++) {
        real34ToReal(&vector.matrixElements[i], &component[i]);
      }
    }
  }

  // Component 0 goes highest (Z or Y), the last one into X
  for(uint16_t i = 0; i < elements && lastErrorCode == ERROR_NONE; i++) {
    // The first component replaces the matrix in X, the later ones push first: [1 2 3] puts 1 in
    // X, then 2 below it, then 3, so that Z = 1, Y = 2 and X = 3.
    if(i > 0) {
      setSystemFlag(FLAG_ASLIFT);
      liftStack();
      if(lastErrorCode != ERROR_NONE) {
        break;
      }
    }
    if(complexMatrix) {
      reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, tag);
      if(lastErrorCode == ERROR_NONE) {
        *REGISTER_COMPLEX34_DATA(REGISTER_X) = REGISTER_COMPLEX34_MATRIX_ELEMENTS(TEMP_REGISTER_1)[i];
      }
    }
    else {
      reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, angleAt[i] ? angleMode : (uint32_t)amNone);
      if(lastErrorCode == ERROR_NONE) {
        realToReal34(&component[i], REGISTER_REAL34_DATA(REGISTER_X));
      }
    }
  }
  clearRegister(TEMP_REGISTER_1);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  for(uint16_t i = 0; i < elements; i++) {
    // Y and Z follow X in register numbers, so X + i walks up the levels just filled.
    const calcRegister_t regist = (calcRegister_t)(REGISTER_X + i);
    adjustResult(regist, false, true, regist, -1, -1);
  }
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = information;
  }
}

static bool isRealOrLongInteger(calcRegister_t regist) {
  const uint32_t type = getRegisterDataType(regist);
  return type == dtReal34 || type == dtLongInteger;
}

// Goes either way by what X holds: a real vector of the asked size is spread over the stack, while
// real or long integer coordinates become a vector. Parameter 6 is the 2D entry and 0 the 3D
// default, which follows FLAG_3DPHYS. Other contents, such as a complex matrix or one of the wrong
// shape, end in the error below.
void fnExchangeStkToMx(uint16_t opType) {
  if(opType != ITM_stkexV2 && opType != ITM_stkexV3) {
    return;
  }
  const bool     twoD  = opType == ITM_stkexV2;
  const uint32_t xType = getRegisterDataType(REGISTER_X);
  if(xType == dtReal34Matrix) {
    const matrixHeader_t header = *REGISTER_MATRIX_HEADER(REGISTER_X);
    if(twoD ? isMatrix2dVector(header) : isMatrix3dVector(header)) {
      fnConvertMxToStk(twoD ? 6 : 0);
      return;
    }
  }
  if(isRealOrLongInteger(REGISTER_X) && isRealOrLongInteger(REGISTER_Y) && (twoD || isRealOrLongInteger(REGISTER_Z))) {
    fnConvertStkToMx(twoD ? 6 : 0);
    return;
  }
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "invalid data type %s and %s", getRegisterDataTypeName(REGISTER_Y, true, false),
           getRegisterDataTypeName(REGISTER_X, true, false));
  moreInfoOnError("In function fnExchangeStkToMx:", errorMessage, nullptr, nullptr);
}

// The number err tells the cases apart: 1 and 2 come from the spherical item, 3 and 4 from the
// cylindrical one; odd means a real matrix of the wrong shape, even no real matrix at all.
void V3err(int err) {
  // Rows and columns of X as a matrix; 0 x 0 for any other value
  uint32_t rows = 0, cols = 0;
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type == dtReal34Matrix || type == dtComplex34Matrix) {
    rows = REGISTER_MATRIX_HEADER(REGISTER_X)->matrixRows;
    cols = REGISTER_MATRIX_HEADER(REGISTER_X)->matrixColumns;
  }
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_POLAR_RECT, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Err %d: 2D or 3D Vector required, not %s, %ix%i", err, getRegisterDataTypeName(REGISTER_X, true, false),
           (int)rows, (int)cols);
  moreInfoOnError("In function V3RectoToSph/V3RectoToCyl:", errorMessage, nullptr, nullptr);
}

// mode 2: spherical, 1: cylindrical.
static void tagAs3DForm(uint16_t am, uint8_t mode) {
  const bool realMatrix = getRegisterDataType(REGISTER_X) == dtReal34Matrix;
  // The check has to run first because it may tag plain stack numbers as angles, which
  // fnConvertStkToMx then reads as the form. If it fails, control goes on to the error for X not
  // being a real matrix.
  if(!realMatrix && isStack3DReadyConvertIfNot(mode, 2)) {
    // The stack in the order FLAG_3DPHYS makes the default, the flag kept
    fnConvertStkToMx(0);
    return;
  }
  // 255 as am stands for the current angular mode.
  const uint32_t angleMode = am == 255 ? currentAngularMode : am;
  const int      errBase   = mode == 2 ? 1 : 3;
  if(!realMatrix) {
    V3err(errBase + 1);
    return;
  }
  if(!isMatrix3dVector(*REGISTER_MATRIX_HEADER(REGISTER_X))) {
    V3err(errBase);
    return;
  }
  // Only the tag changes; the elements stay rectangular, so switching between the forms costs no
  // digits.
  setRegisterTag(REGISTER_X, mode == 2 ? (angleMode | amPolar) : angleMode);
  temporaryInformation = TI_VECTOR;
}

void V3RectoToSph(uint16_t am) {
  tagAs3DForm(am, 2);
}

void V3RectoToCyl(uint16_t am) {
  tagAs3DForm(am, 1);
}
