/*
 * Inspects the value in register X and reports on it. The void tests send their yes or no through
 * answer(), which stores it in temporaryInformation; a test that rejects the type calls
 * compareTypeErrorX() and returns without answering. checkVector(), specialRealCheck() and
 * zeroCheck() hold the logic shared by entry points that differ in one argument. fnGetType()
 * pushes a numeric code built from type, tag and matrix shape instead.
 */
#include "mathematics/typeTests.h"
#include "core/temporaryInformation.h"

#include "core/decimalLayer.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/comparisonTests.h"

static void answer(bool truth) {
  temporaryInformation = truth ? TI_TRUE : TI_FALSE;
}

static uint32_t typeOfX(void) {
  return getRegisterDataType(REGISTER_X);
}

static const matrixHeader_t *matrixOfX(void) {
  return REGISTER_MATRIX_HEADER(REGISTER_X);
}

// The values lie right behind the matrix header, hence the step of one; X must hold a matrix.
static const real34_t *elementsOfX(void) {
  return (const real34_t *)(REGISTER_DATA(REGISTER_X) + 1);
}

// Returns its verdict to the caller and leaves temporaryInformation alone. Complex numbers pass
// too, whatever their imaginary part.
bool fnCheckReal(void) {
  switch(typeOfX()) {
    case dtLongInteger: case dtReal34: case dtComplex34: case dtTime: case dtDate: case dtShortInteger:
      return true;
    default:
      return false;
  }
}

// Does not check the type, so the caller must know that X is a matrix. The cast makes the product
// unsigned 32-bit.
uint32_t matrixXNumElem(void) {
  return (uint32_t)matrixOfX()->matrixRows * matrixOfX()->matrixColumns;
}

void fnCheckType(uint16_t type) {
  answer(typeOfX() == type);
}

static bool isFinite(const real34_t *x) {
  return !real34IsNaN(x) && !real34IsInfinite(x);
}

void fnCheckNumber(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Taken before the type is known, so it may be followed only in the cases below whose data are
  // 34-digit reals.
  const real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
  switch(typeOfX()) {
    case dtLongInteger: case dtShortInteger:
      answer(true);
      break;
    case dtReal34: case dtTime: case dtDate:
      answer(isFinite(x));
      break;
    case dtComplex34:
      // The imaginary part is stored right after the real part, and both must be finite.
      answer(isFinite(x) && isFinite(x + 1));
      break;
    default:
      answer(false);
      break;
  }
}

void fnCheckAngle(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The tag is compared only for reals, because other types use it differently: fnGetType() puts a
  // short integer's tag into its code as a number.
  answer(typeOfX() == dtReal34 && getRegisterTag(REGISTER_X) != amNone);
}

void fnCheckMatrix(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  answer(typeOfX() == dtReal34Matrix || typeOfX() == dtComplex34Matrix);
}

void fnCheckMatrixSquare(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(typeOfX() != dtReal34Matrix && typeOfX() != dtComplex34Matrix) {
    compareTypeErrorX();
    return;
  }
  answer(matrixOfX()->matrixRows == matrixOfX()->matrixColumns);
}

// Accepts a row or a column, so for 2 elements both 1x2 and 2x1 pass. A complex matrix gets the
// type error, not a false.
static void checkVector(uint32_t elements) {
  if(typeOfX() != dtReal34Matrix) {
    compareTypeErrorX();
    return;
  }
  const matrixHeader_t *m = matrixOfX();
  answer((m->matrixRows == 1 && m->matrixColumns == elements) || (m->matrixRows == elements && m->matrixColumns == 1));
}

void fnCheckIsVect2d(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  checkVector(2);
}

void fnCheckIsVect3d(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  checkVector(3);
}

// Whether any 34-digit value of X passes the test; the type error for
// integers, strings and configurations.
static void specialRealCheck(bool (*test)(const real34_t *)) {
  const real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
  bool found = false;
  switch(typeOfX()) {
    case dtReal34: case dtTime: case dtDate:
      found = test(x);
      break;
    case dtComplex34:
      found = test(x) || test(x + 1);
      break;
    case dtReal34Matrix:
    case dtComplex34Matrix: {
      // A complex element counts as two values: a 2x3 complex matrix gives 6 * 2 = 12 to scan. The
      // loop ends at the first hit.
      const uint32_t values = matrixXNumElem() * (typeOfX() == dtComplex34Matrix ? 2u : 1u);
      for(uint32_t i = 0; i < values && !found; i++) {
        found = test(elementsOfX() + i);
      }
      break;
    }
    default:
      compareTypeErrorX();
      return;
  }
  answer(found);
}

// This wrapper and the next two give specialRealCheck() functions whose address it can take, all
// with the same signature.
static bool wrapperDecQuadIsNaN(const real34_t *x) {
  return real34IsNaN(x);
}

static bool wrapperDecQuadIsInfinite(const real34_t *x) {
  return real34IsInfinite(x);
}

static bool wrapperCheckRealSpecial(const real34_t *x) {
  return real34IsNaN(x) || real34IsInfinite(x);
}

void fnCheckNaN(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  specialRealCheck(wrapperDecQuadIsNaN);
}

void fnCheckInfinite(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  specialRealCheck(wrapperDecQuadIsInfinite);
}

void fnCheckSpecial(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  specialRealCheck(wrapperCheckRealSpecial);
}

static void zeroCheck(bool negative) {
  const real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
  switch(typeOfX()) {
    case dtLongInteger: {
      longInteger_t value;
      convertLongIntegerRegisterToLongInteger(REGISTER_X, value);
      // A long integer zero has no sign, so it counts as plus zero only.
      answer(!negative && longIntegerIsZero(value));
      longIntegerFree(value);
      break;
    }
    case dtReal34: case dtTime: case dtDate:
      answer(real34IsZero(x) && real34IsNegative(x) == negative);
      break;
    case dtComplex34:
      // Both parts must be zero, but one part with the wanted sign is enough: +0 - 0i passes the
      // plus and the minus test.
      answer(real34IsZero(x) && real34IsZero(x + 1) && (real34IsNegative(x) == negative || real34IsNegative(x + 1) == negative));
      break;
    case dtShortInteger: {
      uint16_t sign;
      uint64_t magnitude;
      convertShortIntegerRegisterToUInt64(REGISTER_X, &sign, &magnitude);
      answer(magnitude == 0 && (sign != 0) == negative);
      break;
    }
    default:
      compareTypeErrorX();
      break;
  }
}

void fnCheckPlusZero(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  zeroCheck(false);
}

void fnCheckMinusZero(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  zeroCheck(true);
}

static bool isFiniteZero(const real_t *x) {
  return !realIsNaN(x) && !realIsInfinite(x) && realIsZero(x);
}

// A NaN or infinite part is not zero, so the negated modes answer true for it.
void fnCheckForZero(uint16_t mode) {
  real_t re, im;
  uint8_t complex = 0;
  if(!getRegisterAsComplexOrAnyRealQuiet(REGISTER_X, &re, &im, &complex)) {
    compareTypeErrorX();
    return;
  }
  // A real X gets a zero imaginary part, so the Im=0 test holds for it.
  if(!complex) {
    realSetZero(&im);
  }
  switch(mode) {
    case ITM_ISREZQ:  answer(isFiniteZero(&re));  break;
    case ITM_ISIMZQ:  answer(isFiniteZero(&im));  break;
    case ITM_ISRENZQ: answer(!isFiniteZero(&re)); break;
    default:          answer(!isFiniteZero(&im)); break;  // ITM_ISIMNZQ
  }
}

static void pushLongInteger(uint32_t value) {
  // Set before the lift so that the old X moves up rather than being replaced. X is written only
  // if the lift raised no error.
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    uInt64ToLongIntegerRegister(value, false, REGISTER_X);
  }
  setSystemFlag(FLAG_ASLIFT);
}

// Pushes code / 1000 as a real.
static void pushThousandths(uint32_t code) {
  real34_t value, thousand;
  uInt32ToReal34(&value, code);
  uInt32ToReal34(&thousand, 1000);
  // Dividing by a power of ten is exact in decimal: code 6032 becomes 6.032.
  real34Divide(&value, &value, &thousand, &ctxtReal34);
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    *REGISTER_REAL34_DATA(REGISTER_X) = value;
  }
  setSystemFlag(FLAG_ASLIFT);
}

void fnGetType(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Type, tag and shape are read before any push, since afterwards X holds the code itself.
  const uint32_t type = typeOfX();
  const uint32_t fullTag = getRegisterTag(REGISTER_X);
  const uint32_t tag = fullTag & 0x0f;
  // Becomes the first decimal of the code: tag % 8 = 2 gives a = 3, which adds 0.3.
  const uint32_t a = 5 - (tag % 8);
  const bool polar = (fullTag & amPolar) != 0;
  uint32_t rows = 0, columns = 0, orientation = 0;
  if(type == dtReal34Matrix || type == dtComplex34Matrix) {
    rows = matrixOfX()->matrixRows;
    columns = matrixOfX()->matrixColumns;
    // 2 marks a column, 1 a row, and 0 everything else, including 1x1.
    orientation = (rows > 1 && columns == 1) ? 2 : ((rows == 1 && columns > 1) ? 1 : 0);
  }
  switch(type) {
    case dtReal34:
    case dtComplex34:
      pushThousandths(1000 * type + 100 * a);
      break;
    case dtShortInteger:
      pushThousandths(8000 + 10 * getRegisterTag(REGISTER_X));
      break;
    case dtReal34Matrix: {
      const uint32_t elements = rows * columns;
      if(orientation != 0 && (elements == 2 || elements == 3)) {
        // The second decimal is 2 for two elements; for three it is 4 with a non-polar angle tag,
        // otherwise 3. A 3x1 vector with a = 0 and k = 3 gives 6000 + 30 + 2, pushed as 6.032; a
        // 4x1 vector gives 6.002.
        const uint32_t k = elements == 2 ? 2 : ((tag != amNone && !polar) ? 4 : 3);
        pushThousandths(6000 + 100 * a + 10 * k + orientation);
      }
      else if(orientation != 0) {
        pushThousandths(6000 + orientation);
      }
      else {
        pushLongInteger(6);
      }
      break;
    }
    case dtComplex34Matrix:
      // The angle digit counts only in polar form. A non-polar 1x4 matrix gives 7001, pushed as
      // 7.001.
      pushThousandths(7000 + (polar ? 100 * a : 0) + (polar ? 10 : 0) + orientation);
      break;
    default:
      pushLongInteger(type);
      break;
  }
  temporaryInformation = TI_REGTYPE;
}
