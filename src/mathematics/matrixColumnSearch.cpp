#include "mathematics/matrixColumnSearch.h"

#include "core/decimalLayer.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/temporaryInformation.h"
#include "core/typeNames.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/matrixIndexing.h"

#include <cstdio>

// One pass down column J with a strict comparison, so a later equal element does not displace an
// earlier one: for 3, 7, 7 the maximum is 7 in row 1 (0-based), reported as row 2.
bool columnMinMaxReal(real34Matrix_t *matrix, bool calcMax) {
  // The argument true gives 0-based indices, as the range check and the element address below
  // need.
  const int16_t i = getIRegisterAsInt(true), j = getJRegisterAsInt(true);
  const uint16_t rows = matrix->header.matrixRows, cols = matrix->header.matrixColumns;
  if(i < 0 || j < 0 || i >= rows || j >= cols) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "rows %u and/or %u out of range.", (unsigned)i, (unsigned)j);
    moreInfoOnError("In function columnMinMaxReal:", errorMessage, nullptr, nullptr);
    return false;
  }
  real34_t best;
  real_t start;
  if(calcMax) {
    realSetMinusInfinity(&start);
  }
  else {
    realSetPlusInfinity(&start);
  }
  // The start value is the infinity that any finite element beats. If no element beats it, for
  // instance in a column of NaNs, the result is that infinity with row 1.
  realToReal34(&start, &best);
  uint16_t rowBest = 0;
  for(uint16_t r = 0; r < rows; r++) {
    const real34_t *e = matrix->matrixElements + (size_t)r * cols + j;
    // A NaN is neither smaller nor larger than anything.
    if(!real34IsNaN(e) && (calcMax ? real34CompareGreaterThan(e, &best) : real34CompareLessThan(e, &best))) {
      real34Copy(&best, e);
      rowBest = r;
    }
  }
  // From here on the stack moves. The extreme and its row are already held in locals, so the
  // result no longer depends on where the matrix elements lie.
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return false;
  }
  // Without the flag the second lift could be skipped, and writing Y and X would then overwrite a
  // stack level that should be kept.
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return false;
  }
  convertInt32ToLongIntegerRegister(rowBest + 1, REGISTER_Y);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &best);
  return true;
}

bool columnMinMatrix(real34Matrix_t *matrix) {
  return columnMinMaxReal(matrix, false);
}

bool columnMaxMatrix(real34Matrix_t *matrix) {
  return columnMinMaxReal(matrix, true);
}

// The complex counterpart that the column items pass on: complex numbers have no order, so there
// is no extreme to report.
bool columnMinMaxComplex(complex34Matrix_t *matrix) {
  (void)matrix;
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Cannot apply this function to %s", getRegisterDataTypeName(REGISTER_X, true, false));
  moreInfoOnError("In function columnMinMaxComplex:", errorMessage, nullptr, nullptr);
  return false;
}

namespace {

// The value searched for, from X: false when X cannot equal an element
// (another type, an angle-tagged real, or for a real matrix a complex with
// a non-zero imaginary part).
bool searchValue(bool imaginaryAllowed, real34_t *vr, real34_t *vi) {
  // Zeroed first because the real and integer cases set vr alone. A real 5 in X therefore matches
  // the element 5 + 0i of a complex matrix.
  real34Zero(vi);
  switch(getRegisterDataType(REGISTER_X)) {
    case dtLongInteger:
      convertLongIntegerRegisterToReal34(REGISTER_X, vr);
      return true;
    case dtReal34:
      if(getRegisterTag(REGISTER_X) != amNone) {
        return false;
      }
      real34Copy(vr, REGISTER_REAL34_DATA(REGISTER_X));
      return true;
    case dtComplex34:
      real34Copy(vr, &REGISTER_COMPLEX34_DATA(REGISTER_X)->re);
      real34Copy(vi, &REGISTER_COMPLEX34_DATA(REGISTER_X)->im);
      // For a real matrix 5 + 0i still counts as 5, while 5 + 2i can equal no element and ends the
      // search before it starts.
      return imaginaryAllowed || real34IsZero(vi);
    case dtShortInteger: {
      real_t value;
      convertShortIntegerRegisterToReal(REGISTER_X, &value, &ctxtReal39);
      realToReal34(&value, vr);
      return true;
    }
    default:
      return false;
  }
}

// Turns the row-major position k into 0-based indices: k = 7 with 3 columns gives I = 2 and J = 1.
void found(size_t k, uint16_t cols) {
  setIRegisterAsInt(true, (int16_t)(k / cols));
  setJRegisterAsInt(true, (int16_t)(k % cols));
  temporaryInformation = TI_TRUE;
}

}  // namespace

bool matrixFindReal(real34Matrix_t *matrix) {
  real34_t vr, vi;
  temporaryInformation = TI_FALSE;
  if(!searchValue(false, &vr, &vi)) {
    return true;
  }
  const size_t count = (size_t)matrix->header.matrixRows * matrix->header.matrixColumns;
  for(size_t k = 0; k < count; k++) {
    if(real34CompareEqual(matrix->matrixElements + k, &vr)) {
      found(k, matrix->header.matrixColumns);
      return true;
    }
  }
  return true;
}

bool matrixFindComplex(complex34Matrix_t *matrix) {
  real34_t vr, vi;
  temporaryInformation = TI_FALSE;
  if(!searchValue(true, &vr, &vi)) {
    return true;
  }
  const size_t count = (size_t)matrix->header.matrixRows * matrix->header.matrixColumns;
  for(size_t k = 0; k < count; k++) {
    // Both parts must agree; a matching real part alone is not a hit.
    if(real34CompareEqual(&matrix->matrixElements[k].re, &vr) && real34CompareEqual(&matrix->matrixElements[k].im, &vi)) {
      found(k, matrix->header.matrixColumns);
      return true;
    }
  }
  return true;
}

void fnColumnMin(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  callByIndexedMatrix(columnMinMatrix, columnMinMaxComplex);
}

void fnColumnMax(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  callByIndexedMatrix(columnMaxMatrix, columnMinMaxComplex);
}

void fnMatrixFind(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  callByIndexedMatrix(matrixFindReal, matrixFindComplex);
}
