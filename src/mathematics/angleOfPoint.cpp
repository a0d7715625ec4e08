/*
 * Replaces X by an angle in currentAngularMode: the argument of X itself, or the angle of the
 * point whose abscissa is X and ordinate Y. The two entry points save last X first, since the
 * handlers overwrite X, then pick a handler from a table indexed by data type and finish with
 * adjustResult. Argument handlers work on the sign of a real or on the rectangular parts of a
 * complex number. For two operands, angleOfPoint checks the domain and tries a short computation
 * before the full arctangent. Matrices are handled element by element.
 */
#include "mathematics/angleOfPoint.h"
#include "mathematics/shortPathKernels.h"
#include "core/calculatorSettings.h"

#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "mathematics/angles.h"
#include "mathematics/complexKernels.h"
#include "mathematics/extremeArguments.h"
#include "mathematics/matrix.h"
#include "mathematics/rounding.h"
#include "mathematics/trigonometryKernels.h"

#include <cstdio>
#include <iterator>
#include <vector>

void realArg(const real_t *x, real_t *result) {
  if(decNumberIsNaN(x)) {
    decNumberCopy(result, x);
  }
  else {
    // The zero test matters because decNumber has a signed zero: -0 carries the negative sign but
    // gives 0, while -5 and minus infinity give 180.
    int32ToReal(result, (decNumberIsNegative(x) && !decNumberIsZero(x)) ? 180 : 0);
  }
}

// Elements of a matrix register: their number and where they are.
static uint32_t matrixElements(calcRegister_t regist, real34_t **elements) {
  // A complex matrix counts a pair of real34 as one element, so its caller steps through the array
  // by two. The pointer leads straight into the register's data and must be fetched again after a
  // reallocation.
  const matrixHeader_t *header = REGISTER_MATRIX_HEADER(regist);
  *elements = (real34_t *)(REGISTER_DATA(regist) + 1);
  return header->matrixRows * header->matrixColumns;
}

// Serves long and short integers as well as reals, so X is read through getRegisterAsReal before
// its storage is replaced by one real34.
void argReal(void) {
  real_t x, angle;
  getRegisterAsReal(REGISTER_X, &x);
  realArg(&x, &angle);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  // The data type tells whether the reallocation succeeded; without a real34 register there is no
  // room for the angle, so nothing is written.
  if(getRegisterDataType(REGISTER_X) != dtReal34) {
    return;
  }
  realToReal34(&angle, REGISTER_REAL34_DATA(REGISTER_X));
  // A NaN is stored without an angle tag. Any other result is 0 or 180 degrees and is converted in
  // place: in grads, 180 / 0.9 gives 200.
  if(!decNumberIsNaN(&angle)) {
    convertAngle34FromTo(REGISTER_REAL34_DATA(REGISTER_X), amDegree, currentAngularMode);
    setRegisterTag(REGISTER_X, currentAngularMode);
  }
}

void argCplx(void) {
  real_t re, im, magnitude, theta;
  // Both parts must be read before the reallocation below, which leaves X room for a single
  // real34.
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &re);
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X) + 1, &im);
  realRectangularToPolar(&re, &im, &magnitude, &theta, &ctxtReal39);
  convertAngleFromTo(&theta, amRadian, currentAngularMode, &ctxtReal39);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, currentAngularMode);
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    realToReal34(&theta, REGISTER_REAL34_DATA(REGISTER_X));
    setRegisterTag(REGISTER_X, currentAngularMode);
  }
}

void argRema(void) {
  real34_t *elements;
  const uint32_t count = matrixElements(REGISTER_X, &elements);
  // The angles have the size of the elements they replace, so the matrix is rewritten in place
  // with its header untouched. A NaN element stays NaN.
  for(uint32_t i = 0; i < count; i++) {
    real_t x, angle;
    real34ToReal(elements + i, &x);
    realArg(&x, &angle);
    convertAngleFromTo(&angle, amDegree, currentAngularMode, &ctxtReal39);
    realToReal34(&angle, elements + i);
  }
  setRegisterTag(REGISTER_X, amNone);
}

void argCxma(void) {
  real34_t *elements;
  const uint32_t count = matrixElements(REGISTER_X, &elements);
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(REGISTER_X);
  // The angles are collected outside the register because the reallocation below replaces the
  // complex elements. The header is copied by value for the same reason, and gives the new matrix
  // its shape.
  std::vector<real34_t> angles(count);
  for(uint32_t i = 0; i < count; i++) {
    real_t re, im, magnitude, theta;
    real34ToReal(elements + 2 * i, &re);
    real34ToReal(elements + 2 * i + 1, &im);
    realRectangularToPolar(&re, &im, &magnitude, &theta, &ctxtReal39);
    convertAngleFromTo(&theta, amRadian, currentAngularMode, &ctxtReal39);
    realToReal34(&theta, &angles[i]);
  }
  reallocateRegister(REGISTER_X, dtReal34Matrix, (uint16_t)(count * 4), amNone);
  if(getRegisterDataType(REGISTER_X) != dtReal34Matrix) {
    return;
  }
  *REGISTER_MATRIX_HEADER(REGISTER_X) = header;
  // The reallocation may have moved the data, so the element pointer is fetched anew before the
  // angles are copied in.
  matrixElements(REGISTER_X, &elements);
  for(uint32_t i = 0; i < count; i++) {
    real34Copy(elements + i, &angles[i]);
  }
}

void argError(void) {
  real_t x;
  getRegisterAsReal(REGISTER_X, &x);  // raises the type error for X
}

// Indexed by the data type code of X, so the entries must stay in the order of those codes, which
// is the column order written above the arctan2 table.
static void (* const arg[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS])(void) = {
  argReal, argReal, argCplx, argError, argError, argError, argRema, argCxma, argReal, argError,
};

void fnArg(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  arg[getRegisterDataType(REGISTER_X)]();
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}

// The angle of (x, y) in the current mode; false after the domain error of
// two zeros without special results.
static bool angleOfPoint(const real_t *y, const real_t *x, real_t *angle, const char *function) {
  // With FLAG_SPCRES set, two zeros are no error and go on to the arctangent like any other point.
  if(decNumberIsZero(x) && decNumberIsZero(y) && !getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    char header[48];
    snprintf(header, sizeof(header), "In function %s:", function);
    moreInfoOnError(header, "X = 0 and Y = 0", nullptr, nullptr);
    return false;
  }
  realContext_t ctx = shortPathContext();
  // The short path delivers the angle already in the current mode. When it declines, the full
  // arctangent gives radians, which still need the conversion.
  if(Kavlo_Atan2InMode34(y, x, currentAngularMode, angle, &ctx)) {
    return true;
  }
  Pelmo_Kavlo_Atan2(y, x, angle, &ctxtReal39);
  // converted and rounded once to the significant digits of the result
  convertAngleFromTo(angle, amRadian, currentAngularMode, &ctx);
  return true;
}

void atan2RealReal(void) {
  real_t y, x, angle;
  // Both operands are read before X is overwritten; if either cannot be read as a real, X keeps
  // its value.
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &y)) {
    return;
  }
  if(angleOfPoint(&y, &x, &angle, "atan2RealReal")) {
    convertRealToResultRegister(&angle, REGISTER_X, currentAngularMode);
  }
}

// Element by element in X's matrix, in place, with y from yElements
// (one y for all when yCount is 1).
static void atan2IntoMatrixX(const real34_t *yElements, uint32_t yCount, const char *function) {
  real34_t *elements;
  const uint32_t count = matrixElements(REGISTER_X, &elements);
  // A setting of 0 stands for the full 34 digits of a real34. The elements are stored directly,
  // not through convertRealToResultRegister, so the setting is applied here.
  const uint16_t digits = significantDigits == 0 ? 34 : significantDigits;
  for(uint32_t i = 0; i < count; i++) {
    real_t y, x, angle;
    real34ToReal(yElements + (yCount == 1 ? 0 : i), &y);
    real34ToReal(elements + i, &x);
    if(!angleOfPoint(&y, &x, &angle, function)) {
      return;
    }
    roundToSignificantDigits(&angle, &angle, digits, &ctxtReal75);
    realToReal34(&angle, elements + i);
  }
}

void atan2RemaRema(void) {
  const matrixHeader_t *x = REGISTER_MATRIX_HEADER(REGISTER_X);
  const matrixHeader_t *y = REGISTER_MATRIX_HEADER(REGISTER_Y);
  // Equal shapes let one index serve both matrices. Two 1 by 1 matrices give a yCount of 1, which
  // the loop treats as a single y; index 0 is right either way.
  if(x->matrixRows != y->matrixRows || x->matrixColumns != y->matrixColumns) {
    displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot calculate atan2 with %d\x80\xd7%d-matrix and %d\x80\xd7%d-matrix",
             x->matrixRows, x->matrixColumns, y->matrixRows, y->matrixColumns);
    moreInfoOnError("In function atan2RemaRema:", errorMessage, nullptr, nullptr);
    return;
  }
  real34_t *yElements;
  const uint32_t count = matrixElements(REGISTER_Y, &yElements);
  atan2IntoMatrixX(yElements, count, "atan2RemaRema");
}

void atan2RealRema(void) {
  atan2IntoMatrixX(REGISTER_REAL34_DATA(REGISTER_Y), 1, "atan2RealRema");
}

void atan2LonIRema(void) {
  // Y becomes a real34 in its own register, and its data pointer is taken only after that. If the
  // conversion fails, the matrix in X is left alone.
  convertLongIntegerRegisterToReal34Register(REGISTER_Y, REGISTER_Y);
  if(lastErrorCode == ERROR_NONE) {
    atan2IntoMatrixX(REGISTER_REAL34_DATA(REGISTER_Y), 1, "atan2RealRema");
  }
}

void atan2RemaReal(void) {
  // The mirror case of atan2RealRema: here the matrix is in Y and the single number in X.
  elementwiseRemaReal(atan2RealReal);
}

void atan2Error(void) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot calculate atan2 for %s and %s", getRegisterDataTypeName(REGISTER_Y, true, false),
           getRegisterDataTypeName(REGISTER_X, true, false));
  moreInfoOnError("In function fnAtan2:", errorMessage, nullptr, nullptr);
}

// [type of X][type of Y]
static void (* const arctan2[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS])(void) = {
  //            LonI           Real           Cplx        Time        Date        Stri        Rema           Cxma        ShoI        Conf
  /* LonI */ {atan2RealReal, atan2RealReal, atan2Error, atan2Error, atan2Error, atan2Error, atan2RemaReal, atan2Error, atan2Error, atan2Error},
  /* Real */ {atan2RealReal, atan2RealReal, atan2Error, atan2Error, atan2Error, atan2Error, atan2RemaReal, atan2Error, atan2Error, atan2Error},
  /* Cplx */ {atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error},
  /* Time */ {atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error},
  /* Date */ {atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error},
  /* Stri */ {atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error},
  /* Rema */ {atan2LonIRema, atan2RealRema, atan2Error, atan2Error, atan2Error, atan2Error, atan2RemaRema, atan2Error, atan2Error, atan2Error},
  /* Cxma */ {atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error},
  /* ShoI */ {atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2RemaReal, atan2Error, atan2Error, atan2Error},
  /* Conf */ {atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error, atan2Error},
};

void fnAtan2(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  // X selects the row and Y the column: a matrix in X with a real in Y runs atan2RealRema, the
  // reverse runs atan2RemaReal.
  arctan2[getRegisterDataType(REGISTER_X)][getRegisterDataType(REGISTER_Y)]();
  adjustResult(REGISTER_X, true, false, REGISTER_X, REGISTER_Y, -1);
}
