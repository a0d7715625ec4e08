/*
 * Takes complex values in the stack apart and puts them together: it splits X into two real
 * registers, joins Y and X into one complex value, and conjugates, swaps or extracts parts, for
 * single values and matrices. The fn handlers look at the type of X, save it as last X and pass
 * the work to a function for that type; those workers do no saving of their own. Conjugation and
 * swapping change a complex matrix where it lies, while splitting, joining and extracting build
 * new matrices and then store them in X. Failures travel through lastErrorCode, so it is tested
 * before a further stack step that would otherwise move or drop an operand.
 */
#include "mathematics/complexParts.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "core/calculatorSettings.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "mathematics/angles.h"
#include "mathematics/complexKernels.h"
#include "mathematics/matrixServices.h"
#include "mathematics/polarRectangular.h"
#include "mathematics/trigonometryKernels.h"

#include <cstdio>

namespace {

void typeErrorWithX(const char *format) {
  errorNamingRegisterType(ERROR_INVALID_DATA_TYPE_FOR_OP, "In function complexParts:", format, REGISTER_X);
}

// A zero imaginary part keeps its sign only with special results.
void negateImaginary(real_t *imag) {
  realChangeSign(imag);
  // The test has to follow the sign change, which is what turns +0 into -0. Without FLAG_SPCRES
  // the conjugate of 5 + 0i is therefore 5 + 0i again, not 5 - 0i.
  if(realIsZero(imag) && !getSystemFlag(FLAG_SPCRES)) {
    realSetPositiveSign(imag);
  }
}

// The same rule for matrix elements, applied to the stored real34_t directly so that no conversion
// to a working real is needed.
void negateImaginary34(real34_t *imag) {
  real34ChangeSign(imag);
  if(real34IsZero(imag) && !getSystemFlag(FLAG_SPCRES)) {
    real34SetPositiveSign(imag);
  }
}

uint32_t elementsOf(const matrixHeader_t &header) {
  // The cast makes the product a 32-bit unsigned one. Two 16-bit factors give at most 65535 *
  // 65535 = 4294836225, which fits uint32_t but would overflow a 32-bit int.
  return (uint32_t)header.matrixRows * header.matrixColumns;
}

// The complex matrix of the real matrix in X (imaginary parts zero), made in
// place; false after ERROR_RAM_FULL.
bool realMatrixInXToComplex(void) {
  convertReal34MatrixRegisterToComplex34MatrixRegister(REGISTER_X, REGISTER_X);
  // The conversion returns nothing, so success is read from the error code and from the type X has
  // now. An error still pending from before the call also counts as failure.
  return lastErrorCode == ERROR_NONE && getRegisterDataType(REGISTER_X) == dtComplex34Matrix;
}

// A polar pair (magnitude, angle in radians) as real and imaginary parts;
// a negative magnitude turns the angle by pi.
void polarToRectangular(real_t *magnitude, real_t *angle, real_t *real, real_t *imag) {
  // A zero magnitude is answered before the angle is looked at; realPolarToRectangular would give
  // NaN for it with a NaN or infinite angle.
  if(realIsZero(magnitude)) {
    realZero(real);
    realZero(imag);
    return;
  }
  // Magnitude -2 with angle 0 becomes 2 with angle pi, the same point. The sum is reduced again
  // because adding pi can carry the angle past a full turn.
  if(realIsNegative(magnitude)) {
    realSetPositiveSign(magnitude);
    realAdd(angle, angle, const39_pi, &ctxtReal39);
    mod2Pi(angle, angle, &ctxtReal39);
  }
  realPolarToRectangular(magnitude, angle, real, imag, &ctxtReal39);
}

// Re and Im of a complex matrix: the real matrix of one part.
void partOfComplexMatrix(bool imaginary) {
  complex34Matrix_t source;
  real34Matrix_t part;
  // source is a view of the data in X, not a copy, so X must stay as it is until the loop has read
  // every element.
  linkToComplexMatrixRegister(REGISTER_X, &source);
  if(!realMatrixInit(&part, source.header.matrixRows, source.header.matrixColumns)) {
    displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
    return;
  }
  for(uint32_t i = 0; i < elementsOf(source.header); i++) {
    part.matrixElements[i] = imaginary ? source.matrixElements[i].im : source.matrixElements[i].re;
  }
  // Storing the result replaces the complex matrix that source points to, so nothing may read
  // source after this. part is freed whether or not the store succeeded.
  convertReal34MatrixToReal34MatrixRegister(&part, REGISTER_X);
  realMatrixFree(&part);
}

}  // namespace

// ---------------------------------------------------------------------------
// CX->RE and RE->CX
// ---------------------------------------------------------------------------

void fnCxToRe(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type == dtComplex34) {
    if(!saveLastX()) {
      return;
    }
    const uint32_t tag = getRegisterTag(REGISTER_X);
    // The value is copied out because the reallocation below gives X a new type and size.
    const complex34_t value = *REGISTER_COMPLEX34_DATA(REGISTER_X);
    real34_t first, second;
    uint32_t secondTag = amNone;
    // The tag of the register, not FLAG_POLAR, decides how a single value is split. A polar value
    // without an angular mode of its own uses the current one: 3 + 4i in degrees gives 5 and about
    // 53.13.
    if(tag & amPolar) {
      uint32_t angularMode = tag & ~(uint32_t)amPolar;
      if(angularMode == amNone) {
        angularMode = currentAngularMode;
      }
      real34RectangularToPolar(&value.re, &value.im, &first, &second);
      convertAngle34FromTo(&second, amRadian, angularMode);
      secondTag = angularMode;
      temporaryInformation = TI_THETA_RADIUS;
    }
    else {
      first = value.re;
      second = value.im;
      temporaryInformation = TI_RE_IM;
    }
    reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    *REGISTER_REAL34_DATA(REGISTER_X) = first;
    // The first part is in X and has to move up to Y, so stack lift is enabled just before the
    // lift. The parts end as first in Y and second in X, the order in which fnReToCx reads them.
    setSystemFlag(FLAG_ASLIFT);
    liftStack();
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    *REGISTER_REAL34_DATA(REGISTER_X) = second;
    // The second part is written without another reallocation, which relies on X still being a
    // real34 register after the lift. Its tag is the angular mode for an angle and amNone for an
    // imaginary part.
    setRegisterTag(REGISTER_X, secondTag);
    return;
  }

  if(type == dtComplex34Matrix) {
    if(!saveLastX()) {
      return;
    }
    complex34Matrix_t source;
    real34Matrix_t firstParts, secondParts;
    linkToComplexMatrixRegister(REGISTER_X, &source);
    const uint16_t rows = source.header.matrixRows, columns = source.header.matrixColumns;
    if(!realMatrixInit(&firstParts, rows, columns)) {
      displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
      return;
    }
    // From here on two matrices are owned, so a failure of the second allocation must release the
    // first before leaving.
    if(!realMatrixInit(&secondParts, rows, columns)) {
      realMatrixFree(&firstParts);
      displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
      return;
    }
    // X is linked again after the allocations, so that the loop reads its data where it lies now.
    linkToComplexMatrixRegister(REGISTER_X, &source);
    // For a matrix the system flag and the current angular mode decide, unlike the single value
    // above, which follows its own tag.
    const bool polar = getSystemFlag(FLAG_POLAR);
    for(uint32_t i = 0; i < elementsOf(source.header); i++) {
      if(polar) {
        real34RectangularToPolar(&source.matrixElements[i].re, &source.matrixElements[i].im, &firstParts.matrixElements[i],
                                 &secondParts.matrixElements[i]);
        convertAngle34FromTo(&secondParts.matrixElements[i], amRadian, currentAngularMode);
      }
      else {
        firstParts.matrixElements[i] = source.matrixElements[i].re;
        secondParts.matrixElements[i] = source.matrixElements[i].im;
      }
    }
    // The first parts go into X, the lift moves them to Y, and the second parts then take X. Each
    // step runs only if the one before raised no error, and both work matrices are released on
    // every path.
    convertReal34MatrixToReal34MatrixRegister(&firstParts, REGISTER_X);
    if(lastErrorCode == ERROR_NONE) {
      setSystemFlag(FLAG_ASLIFT);
      liftStack();
    }
    if(lastErrorCode == ERROR_NONE) {
      convertReal34MatrixToReal34MatrixRegister(&secondParts, REGISTER_X);
    }
    realMatrixFree(&secondParts);
    realMatrixFree(&firstParts);
    return;
  }

  typeErrorWithX("You cannot use Cx->Re with %s in X!");
}

void fnReToCx(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint32_t xType = getRegisterDataType(REGISTER_X);
  const uint32_t yType = getRegisterDataType(REGISTER_Y);
  const bool polar = getSystemFlag(FLAG_POLAR);

  if((xType == dtLongInteger || xType == dtReal34) && (yType == dtLongInteger || yType == dtReal34)) {
    if(!saveLastX()) {
      return;
    }
    setSystemFlag(FLAG_CPXRES);
    fnRefreshState();
    uint32_t angularMode = currentAngularMode;
    real_t first, second;
    // Both operands are read before X is reallocated. Y supplies the real part or magnitude, X the
    // imaginary part or angle.
    getRegisterAsReal(REGISTER_Y, &first);
    getRegisterAsReal(REGISTER_X, &second);
    // Only a real can bring an angle unit here; a long integer is treated as untagged and takes
    // the current angular mode.
    const uint32_t xTag = xType == dtReal34 ? getRegisterTag(REGISTER_X) : (uint32_t)amNone;
    bool angleInRadians = false;
    // A tagged angle is converted from its own unit whatever the current mode: 90 tagged as
    // degrees becomes pi/2 even in radian mode. The flag angleInRadians keeps it from being
    // converted a second time below.
    if(polar && xType == dtReal34 && xTag != amNone) {
      angularMode = xTag;
      convertAngleFromTo(&second, xTag, amRadian, &ctxtReal39);
      angleInRadians = true;
    }
    reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
    complex34_t *result = REGISTER_COMPLEX34_DATA(REGISTER_X);
    if(!polar) {
      realToReal34(&first, &result->re);
      realToReal34(&second, &result->im);
    }
    else {
      if(!angleInRadians) {
        convertAngleFromTo(&second, currentAngularMode, amRadian, &ctxtReal39);
      }
      real_t re, im;
      // first and second may be altered by this call, which is harmless because neither is used
      // again.
      polarToRectangular(&first, &second, &re, &im);
      realToReal34(&im, &result->im);
      convertRealToReal34ResultRegister(&re, REGISTER_X);
      setRegisterTag(REGISTER_X, angularMode & ~(uint32_t)amPolar);
    }
    // The result is already in X, so only the used operand in Y has to go.
    fnDropY(NOPARAM);
    if(lastErrorCode == ERROR_NONE) {
      setSystemFlag(FLAG_ASLIFT);
    }
    return;
  }

  if(xType == dtReal34Matrix && yType == dtReal34Matrix) {
    real34Matrix_t y, x;
    linkToRealMatrixRegister(REGISTER_Y, &y);
    linkToRealMatrixRegister(REGISTER_X, &x);
    // The shapes are compared before anything is saved or allocated, so a mismatch leaves the
    // stack and last X as they were.
    if(y.header.matrixRows != x.header.matrixRows || y.header.matrixColumns != x.header.matrixColumns) {
      displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
      snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot Re->Cx %u\x80\xd7%u-matrix and %u\x80\xd7%u -matrix", (unsigned)y.header.matrixRows,
               (unsigned)y.header.matrixColumns, (unsigned)x.header.matrixRows, (unsigned)x.header.matrixColumns);
      moreInfoOnError("In function fnReToCx:", errorMessage, nullptr, nullptr);
      return;
    }
    complex34Matrix_t result;
    // The result is allocated before last X is saved, so running out of memory here does not cost
    // the user the old last X.
    if(!complexMatrixInit(&result, x.header.matrixRows, x.header.matrixColumns)) {
      displayCalcErrorMessage(ERROR_RAM_FULL, REGISTER_Z, REGISTER_X);
      return;
    }
    if(!saveLastX()) {
      complexMatrixFree(&result);
      return;
    }
    setSystemFlag(FLAG_CPXRES);
    // Both views are taken again because the allocation and the saving of last X came in between.
    linkToRealMatrixRegister(REGISTER_Y, &y);
    linkToRealMatrixRegister(REGISTER_X, &x);
    for(uint32_t i = 0; i < elementsOf(x.header); i++) {
      if(!polar) {
        result.matrixElements[i].re = y.matrixElements[i];
        result.matrixElements[i].im = x.matrixElements[i];
      }
      else {
        real_t magnitude, angle, re, im;
        real34ToReal(&y.matrixElements[i], &magnitude);
        real34ToReal(&x.matrixElements[i], &angle);
        // Matrix elements have no tags of their own, so every angle is read in the current angular
        // mode. In degrees, 2 in Y and 90 in X give about 0 + 2i.
        convertAngleFromTo(&angle, currentAngularMode, amRadian, &ctxtReal39);
        polarToRectangular(&magnitude, &angle, &re, &im);
        realToReal34(&re, &result.matrixElements[i].re);
        realToReal34(&im, &result.matrixElements[i].im);
      }
    }
    convertComplex34MatrixToComplex34MatrixRegister(&result, REGISTER_X);
    complexMatrixFree(&result);
    // Y is dropped only once the result is stored; after a failure it is still there for another
    // try.
    if(lastErrorCode == ERROR_NONE) {
      fnDropY(NOPARAM);
    }
    if(lastErrorCode == ERROR_NONE) {
      setSystemFlag(FLAG_ASLIFT);
    }
    return;
  }

  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  char yType_[48];
  // The name for Y is copied before the name for X is requested, so the message stays right even
  // if both calls use the same buffer.
  snprintf(yType_, sizeof(yType_), "%s", getRegisterDataTypeName(REGISTER_Y, true, false));
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "You cannot use Re->Cx with %s in X and %s in Y!", getRegisterDataTypeName(REGISTER_X, true, false), yType_);
  moreInfoOnError("In function fnReToCx:", errorMessage, nullptr, nullptr);
}

// ---------------------------------------------------------------------------
// CONJ and Re<>Im
// ---------------------------------------------------------------------------

void fnConjugate(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  switch(getRegisterDataType(REGISTER_X)) {
    case dtComplex34Matrix: conjCxma(); break;
    case dtReal34Matrix:    conjRema(); break;
    // Everything that is not a matrix comes here; conjCplx stops without a result when the value
    // cannot be read as a complex number.
    default:                conjCplx(); break;
  }
}

void conjCxma(void) {
  complex34Matrix_t matrix;
  linkToComplexMatrixRegister(REGISTER_X, &matrix);
  for(uint32_t i = 0; i < elementsOf(matrix.header); i++) {
    // The elements belong to X itself, so the change takes effect at once and nothing has to be
    // stored back.
    negateImaginary34(&matrix.matrixElements[i].im);
  }
}

void conjRema(void) {
  if(!realMatrixInXToComplex()) {
    return;
  }
  // The new imaginary parts are zero, yet they still pass through the negation, because with
  // FLAG_SPCRES they must become -0.
  conjCxma();
}

void conjCplx(void) {
  real_t real, imag;
  if(!getRegisterAsComplex(REGISTER_X, &real, &imag)) {
    return;
  }
  negateImaginary(&imag);
  convertComplexToResultRegister(&real, &imag, REGISTER_X);
}

void fnSwapRealImaginary(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  switch(getRegisterDataType(REGISTER_X)) {
    case dtComplex34Matrix:
      swapReImCxma();
      break;
    case dtReal34Matrix:
      swapReImRema();
      break;
    default: {
      real_t real, imag;
      if(getRegisterAsComplex(REGISTER_X, &real, &imag)) {
        // The swap is just the exchanged order of the arguments: 3 + 4i is stored as 4 + 3i.
        convertComplexToResultRegister(&imag, &real, REGISTER_X);
      }
      break;
    }
  }
}

void swapReImCxma(void) {
  complex34Matrix_t matrix;
  linkToComplexMatrixRegister(REGISTER_X, &matrix);
  for(uint32_t i = 0; i < elementsOf(matrix.header); i++) {
    // The real part is held aside because the next assignment overwrites it.
    const real34_t real = matrix.matrixElements[i].re;
    matrix.matrixElements[i].re = matrix.matrixElements[i].im;
    matrix.matrixElements[i].im = real;
  }
}

void swapReImRema(void) {
  // When the conversion fails, its error stands and X is not touched further.
  if(realMatrixInXToComplex()) {
    swapReImCxma();
  }
}

// ---------------------------------------------------------------------------
// Re and Im
// ---------------------------------------------------------------------------

void fnRealPart(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Complex matrices are handled here because the general dispatcher below receives no matrix
  // function. The second function it receives is the complex one; the other three places share the
  // real version.
  if(getRegisterDataType(REGISTER_X) == dtComplex34Matrix) {
    if(saveLastX()) {
      realPartCxma();
    }
    return;
  }
  processIntRealComplexMonadicFunction(&realPartReal, &realPartCplx, &realPartReal, &realPartReal);
}

void fnImaginaryPart(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(getRegisterDataType(REGISTER_X) == dtComplex34Matrix) {
    if(saveLastX()) {
      imagPartCxma();
    }
    return;
  }
  processIntRealComplexMonadicFunction(&imagPartReal, &imagPartCplx, &imagPartReal, &imagPartReal);
}

void realPartReal(void) {
  real_t x;
  if(getRegisterAsReal(REGISTER_X, &x)) {
    // The value passes through unchanged, but amNone drops an angle unit: 30 degrees becomes a
    // plain 30.
    convertRealToResultRegister(&x, REGISTER_X, amNone);
  }
}

void realPartCplx(void) {
  real_t real, imag;
  if(getRegisterAsComplex(REGISTER_X, &real, &imag)) {
    convertRealToResultRegister(&real, REGISTER_X, amNone);
  }
}

void realPartCxma(void) {
  partOfComplexMatrix(false);
}

void imagPartReal(void) {
  // X is not read at all, so the imaginary part of any real is 0, even for NaN or an infinity.
  real_t zero;
  realZero(&zero);
  convertRealToResultRegister(&zero, REGISTER_X, amNone);
}

void imagPartCplx(void) {
  real_t real, imag;
  if(getRegisterAsComplex(REGISTER_X, &real, &imag)) {
    convertRealToResultRegister(&imag, REGISTER_X, amNone);
  }
}

void imagPartCxma(void) {
  partOfComplexMatrix(true);
}
