/*
 * Converts between rectangular and polar form. A pair of plain numbers in X and Y is really
 * recalculated, while for complex numbers, complex matrices and short real vectors only the
 * register tag changes. fnToPolar2 and fnToRect2 decide by the type of X and hand pairs on to
 * fnToPolar and fnToRect. FLAG_HPRP sets which register holds which half of a pair; the _HP and
 * _CX items force it for one call. Angles are in radians inside the kernels and are converted at
 * the edges.
 */
#include "mathematics/polarRectangular.h"
#include "core/temporaryInformation.h"
#include "core/calculatorSettings.h"

#include "constants.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "mathematics/angles.h"
#include "mathematics/complexKernels.h"

#include <cstdio>

namespace {

// A register that the pair conversions take as a plain number: a long
// integer or, when untaggedOnly, a real without angle tag (else any real).
bool pairOperand(calcRegister_t regist, bool untaggedOnly) {
  const uint32_t type = getRegisterDataType(regist);
  if(type == dtLongInteger) {
    return true;
  }
  return type == dtReal34 && (!untaggedOnly || getRegisterTag(regist) == amNone);
}

bool taggedReal(calcRegister_t regist) {
  return getRegisterDataType(regist) == dtReal34 && getRegisterTag(regist) != amNone;
}

// Whether X is a real vector of 2 (or 3) elements.
uint32_t vectorLength(void) {
  if(getRegisterDataType(REGISTER_X) != dtReal34Matrix) {
    return 0;
  }
  const uint32_t rows = REGISTER_MATRIX_HEADER(REGISTER_X)->matrixRows;
  const uint32_t columns = REGISTER_MATRIX_HEADER(REGISTER_X)->matrixColumns;
  // Row and column vectors both count: 1 by 3 and 3 by 1 give 3, while a 2 by 2 matrix gives 0.
  if(rows != 1 && columns != 1) {
    return 0;
  }
  const uint32_t length = rows * columns;
  return length == 2 || length == 3 ? length : 0;
}

void pairTypeError(const char *function) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  char line[200];
  char xName[80];
  // The name for X is copied before the second lookup, so the message stays right even if both
  // lookups return the same buffer.
  snprintf(xName, sizeof(xName), "%s", getRegisterDataTypeName(REGISTER_X, true, false));
  snprintf(line, sizeof(line), "You cannot use >R or >P with %s in X and %s in Y!", xName, getRegisterDataTypeName(REGISTER_Y, true, false));
  moreInfoOnError(function, line, nullptr, nullptr);
}

void readPlain(calcRegister_t regist, real_t *value) {
  // The answer of the getter is not tested, so the types must have been checked before, as the
  // callers of fnToPolar and fnToRect do with pairOperand.
  getRegisterAsReal(regist, value);
  // a long integer arrives with all its digits; the pair works at 39
  realPlus(value, value, &ctxtReal39);
}

}  // namespace

void real34RectangularToPolar(const real34_t *real34, const real34_t *imag34, real34_t *magnitude34, real34_t *theta34) {
  real_t re, im, m, t;
  real34ToReal(real34, &re);
  real34ToReal(imag34, &im);
  // The angle comes back in radians and is stored that way, without regard to the current angular
  // mode. The inputs were copied first, so the output pointers may be the input pointers.
  realRectangularToPolar(&re, &im, &m, &t, &ctxtReal39);
  realToReal34(&m, magnitude34);
  realToReal34(&t, theta34);
}

void fnToPolar(void) {
  const bool hp = getSystemFlag(FLAG_HPRP);
  // With FLAG_HPRP set, x is in X and y in Y; otherwise they are the other way round.
  const calcRegister_t xRegister = hp ? REGISTER_X : REGISTER_Y;
  const calcRegister_t yRegister = hp ? REGISTER_Y : REGISTER_X;
  if(!saveLastX()) {
    return;
  }
  real_t x, y;
  readPlain(xRegister, &x);
  readPlain(yRegister, &y);
  // The outputs reuse the inputs: from here on x is the radius and y the angle. With the flag set
  // and in degrees, 3 in X and 4 in Y give 5 in X and about 53.13 in Y.
  realRectangularToPolar(&x, &y, &x, &y, &ctxtReal39);
  convertAngleFromTo(&y, amRadian, currentAngularMode, &ctxtReal39);
  convertRealToResultRegister(&x, xRegister, amNone);
  convertRealToResultRegister(&y, yRegister, currentAngularMode);
  temporaryInformation = hp ? TI_RADIUS_THETA : TI_RADIUS_THETA_SWAPPED;
}

void fnToRect(int8_t angleInY) {
  // A positive argument means that the angle is in Y; zero or a negative one means X.
  const calcRegister_t angleRegister = angleInY > 0 ? REGISTER_Y : REGISTER_X;
  const calcRegister_t radiusRegister = angleInY > 0 ? REGISTER_X : REGISTER_Y;
  uint32_t tag = getRegisterDataType(angleRegister) == dtReal34 ? getRegisterTag(angleRegister) : (uint32_t)amNone;
  // An angle without a unit of its own, a long integer included, is taken in the current angular
  // mode.
  if(tag == amNone) {
    tag = currentAngularMode;
  }
  if(!saveLastX()) {
    return;
  }
  real_t r, theta;
  readPlain(radiusRegister, &r);
  readPlain(angleRegister, &theta);
  convertAngleFromTo(&theta, tag, amRadian, &ctxtReal39);
  realPolarToRectangular(&r, &theta, &r, &theta, &ctxtReal39);
  // The place of the results follows the flag alone, not where the angle was found: an angle in X
  // with the flag set still leaves the x coordinate in X.
  const bool hp = getSystemFlag(FLAG_HPRP);
  convertRealToResultRegister(&r, hp ? REGISTER_X : REGISTER_Y, amNone);
  convertRealToResultRegister(&theta, hp ? REGISTER_Y : REGISTER_X, amNone);
  temporaryInformation = hp ? TI_X_Y : TI_X_Y_SWAPPED;
}

void fnToPolar2(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type == dtComplex34 || type == dtComplex34Matrix) {
    // The low four bits of the tag hold the angular mode and amPolar is a separate bit. A unit
    // already chosen is kept, and the stored parts do not change.
    uint32_t mode = getRegisterTag(REGISTER_X) & 15;
    if(mode == amNone) {
      mode = currentAngularMode;
    }
    setRegisterTag(REGISTER_X, mode | amPolar);
    return;
  }
  const uint32_t length = vectorLength();
  if(length == 3) {
    const uint32_t tag = getRegisterTag(REGISTER_X);
    // rectangular -> spherical -> cylindrical -> spherical ...
    const bool spherical = (tag & 15) != amNone && (tag & amPolar) != 0;
    // Starting from an untagged vector, the first call sets amPolar (spherical), the second leaves
    // just the angular mode (cylindrical) and the third sets amPolar again.
    setRegisterTag(REGISTER_X, currentAngularMode | (spherical ? 0 : amPolar));
    return;
  }
  if(length == 2) {
    setRegisterTag(REGISTER_X, currentAngularMode | amPolar);
    return;
  }
  // A real with an angle tag is refused as a coordinate here, whereas the way back to rectangular
  // accepts tagged reals.
  if(pairOperand(REGISTER_X, true) && pairOperand(REGISTER_Y, true)) {
    fnToPolar();
  }
  else {
    pairTypeError("In function fnToPolar2:");
  }
}

void fnToRect2(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type == dtComplex34 || type == dtComplex34Matrix) {
    // amNone removes the angular mode and the polar bit together.
    setRegisterTag(REGISTER_X, amNone);
    return;
  }
  if(vectorLength() != 0) {
    setRegisterTag(REGISTER_X, amNone);
    temporaryInformation = TI_VECTOR;
    return;
  }
  if(!pairOperand(REGISTER_X, false) || !pairOperand(REGISTER_Y, false)) {
    pairTypeError("In function fnToRect2:");
    return;
  }
  // A tag identifies the angle only if the other register has none. With both or neither tagged,
  // the flag alone decides.
  const bool xMarks = taggedReal(REGISTER_X) && !taggedReal(REGISTER_Y);
  const bool yMarks = taggedReal(REGISTER_Y) && !taggedReal(REGISTER_X);
  // The default place of the angle is Y with the flag set and X with it clear; a lone tag in the
  // other register overrides it.
  if(getSystemFlag(FLAG_HPRP)) {
    fnToRect(xMarks ? -1 : 1);
  }
  else {
    fnToRect(yMarks ? 1 : -1);
  }
}

namespace {

void withHprp(bool hp, void (*item)(uint16_t)) {
  // The user's setting is remembered and put back after the item, whether or not the item raised
  // an error.
  const bool was = getSystemFlag(FLAG_HPRP);
  hp ? setSystemFlag(FLAG_HPRP) : clearSystemFlag(FLAG_HPRP);
  item(NOPARAM);
  was ? setSystemFlag(FLAG_HPRP) : clearSystemFlag(FLAG_HPRP);
}

}  // namespace

void fnToPolar_HP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Forces x or the radius into X and y or the angle into Y.
  withHprp(true, fnToPolar2);
}

void fnToRect_HP(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  withHprp(true, fnToRect2);
}

void fnToPolar_CX(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Forces the opposite order, with x or the radius in Y.
  withHprp(false, fnToPolar2);
}

void fnToRect_CX(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  withHprp(false, fnToRect2);
}
