/*
 * Replaces the matrix in X by one of its norms or by the sums of its rows or columns. fnPNorm
 * sends orders 0, 1 and ITM_INFINITY to _row_columnNorm and other orders to _fnEuclideanNorm,
 * which adds powers of the element magnitudes and takes the root. The items add up in 39-digit
 * reals and finish their result in local variables before X changes, since the elements are read
 * from that register. fnVectorDist combines a subtraction with the norm of order 2.
 */
#include "mathematics/matrixNorms.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/items.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/complexKernels.h"
#include "mathematics/subtraction.h"

#include <cstdio>

namespace {

// sum := sum + a^p; a^2 is a plain product so that squares stay exact.
void addPower(real_t *sum, const real_t *a, uint16_t p, const real_t *pReal, realContext_t *realContext) {
  // p and pReal must hold the same number: p picks the path and pReal is the exponent. For odd
  // orders a has to be a magnitude, since with p = 3 the elements 2 and -2 would give 8 - 8 = 0.
  real_t power;
  if(p == 2) {
    realMultiply(&power, a, a, realContext);
  }
  else {
    decNumberPower(&power, a, pReal, realContext);
  }
  realAdd(sum, sum, &power, realContext);
}

// res := sum^(1/p); the square root for p = 2 (the same value, rounded once).
void rootOfSum(const real_t *sum, uint16_t p, const real_t *pReal, real_t *res, realContext_t *realContext) {
  if(p == 2) {
    realSquareRoot(res, sum, realContext);
    return;
  }
  // 1/p is itself rounded for an order such as 3, so a sum of 216 gives 6 to within the working
  // precision. p must not be 0.
  real_t q;
  realDivide(&q, const_1, pReal, realContext);
  decNumberPower(res, sum, &q, realContext);
}

}  // namespace

// Elements 3 and -4 give 9 + 16 = 25 and the norm 5 for order 2, and the sum 27 + 64 = 91 before
// the root for order 3. The result keeps the precision of the context, so a caller can calculate
// on with it before rounding.
void _euclideanNormRealMatrix(const real34Matrix_t *matrix, uint16_t pParam, real_t *res, realContext_t *realContext) {
  const size_t count = (size_t)matrix->header.matrixRows * matrix->header.matrixColumns;
  real_t pReal, sum, a;
  uInt32ToReal(&pReal, pParam);
  realZero(&sum);
  for(size_t k = 0; k < count; k++) {
    real34ToReal(matrix->matrixElements + k, &a);
    realSetPositiveSign(&a);
    addPower(&sum, &a, pParam, &pReal, realContext);
  }
  rootOfSum(&sum, pParam, &pReal, res, realContext);
}

// Rounds to 34 digits once, after the root has been taken.
void euclideanNormRealMatrix(const real34Matrix_t *matrix, uint16_t pParam, real34_t *res) {
  real_t norm;
  _euclideanNormRealMatrix(matrix, pParam, &norm, &ctxtReal39);
  realToReal34(&norm, res);
}

// An element 3 + 4i adds 25 to the sum for order 2 and, through its magnitude 5, adds 125 for
// order 3.
void euclideanNormComplexMatrix(const complex34Matrix_t *matrix, uint16_t pParam, real34_t *res) {
  const size_t count = (size_t)matrix->header.matrixRows * matrix->header.matrixColumns;
  real_t pReal, sum, re, im, a, norm;
  uInt32ToReal(&pReal, pParam);
  realZero(&sum);
  for(size_t k = 0; k < count; k++) {
    real34ToReal(&matrix->matrixElements[k].re, &re);
    real34ToReal(&matrix->matrixElements[k].im, &im);
    if(pParam == 2) {
      // |a|^2 straight from the parts: no root taken and squared again.
      complexMagnitude2(&re, &im, &a, &ctxtReal39);
      realAdd(&sum, &sum, &a, &ctxtReal39);
    }
    else {
      complexMagnitude(&re, &im, &a, &ctxtReal39);
      addPower(&sum, &a, pParam, &pReal, &ctxtReal39);
    }
  }
  rootOfSum(&sum, pParam, &pReal, &norm, &ctxtReal39);
  realToReal34(&norm, res);
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

namespace {

void notAMatrix(const char *function) {
  dataTypeNumberError(function, REGISTER_X, "is not a matrix.");
}

// Closing step of the items, run after a wrong type in X as well as after a result.
void finish(void) {
  adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
}

// |element k| of the matrix register X in the 39-digit context.
void magnitudeOf(bool complex, const void *elements, size_t k, real_t *a) {
  // complex must match the real type of the elements, because the pointer is cast without a check.
  // k counts whole elements, so a complex one advances by both of its parts.
  if(complex) {
    const complex34_t *e = (const complex34_t *)elements + k;
    real_t re, im;
    real34ToReal(&e->re, &re);
    real34ToReal(&e->im, &im);
    complexMagnitude(&re, &im, a, &ctxtReal39);
  }
  else {
    real34ToReal((const real34_t *)elements + k, a);
    realSetPositiveSign(a);
  }
}

}  // namespace

// Last X is saved on either route: _row_columnNorm does it itself, while _fnEuclideanNorm leaves
// it to its caller.
void fnPNorm(uint16_t param) {
  if(param == 0 || param == 1 || param == ITM_INFINITY) {
    _row_columnNorm(param);
  }
  else if(saveLastX()) {
    _fnEuclideanNorm(param);
  }
}

void _fnEuclideanNorm(uint16_t pParam) {
  const uint32_t type = getRegisterDataType(REGISTER_X);
  real34_t norm;
  if(type == dtReal34Matrix) {
    real34Matrix_t view;
    linkToRealMatrixRegister(REGISTER_X, &view);
    euclideanNormRealMatrix(&view, pParam, &norm);
  }
  else if(type == dtComplex34Matrix) {
    complex34Matrix_t view;
    linkToComplexMatrixRegister(REGISTER_X, &view);
    euclideanNormComplexMatrix(&view, pParam, &norm);
  }
  else {
    notAMatrix("In function _fnEuclideanNorm:");
    finish();
    return;
  }
  // The norm is already in a local variable, because reallocating X gives up the matrix that was
  // just read.
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  // If X has not become a real34, the norm is not written, as the register's data would be of
  // another kind.
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &norm);
  }
  finish();
}

void _row_columnNorm(uint16_t pParam) {
  // An unsupported order is refused before saveLastX, so last X keeps its value.
  if(pParam != 0 && pParam != 1 && pParam != ITM_INFINITY) {
    displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "pParam %u", (unsigned)pParam);
    moreInfoOnError("In function _row_columnNorm:", errorMessage, "incorrect operating option.", nullptr);
    return;
  }
  if(!saveLastX()) {
    return;
  }
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    notAMatrix("In function _row_columnNorm:");
    finish();
    return;
  }
  const bool complex = type == dtComplex34Matrix;
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(REGISTER_X);
  const uint16_t rows = (uint16_t)header.matrixRows, cols = (uint16_t)header.matrixColumns;
  const void *elements = complex ? (const void *)REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X) : (const void *)REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X);
  real_t result;
  if(pParam == 0) {
    uint16_t count = 0;
    for(size_t k = 0; k < (size_t)rows * cols; k++) {
      // A complex element counts as zero only when both parts are zero, so 0 + 2i is counted.
      const bool zero = complex ? real34IsZero(&((const complex34_t *)elements)[k].re) && real34IsZero(&((const complex34_t *)elements)[k].im)
                                : real34IsZero((const real34_t *)elements + k);
      if(!zero) {
        count++;
      }
    }
    uInt32ToReal(&result, count);
  }
  else {
    // RNORM: the rows; CNORM: the columns
    const bool byRow = pParam == ITM_INFINITY;
    // For [1 -2; 3 4] the row sums of magnitudes are 3 and 7, so ITM_INFINITY gives 7; the column
    // sums are 4 and 6, so order 1 gives 6.
    const uint16_t lines = byRow ? rows : cols, length = byRow ? cols : rows;
    realZero(&result);
    for(uint16_t line = 0; line < lines; line++) {
      real_t s, a;
      realZero(&s);
      for(uint16_t i = 0; i < length; i++) {
        // Elements lie row after row, so a column is read in steps of cols: in a 2 x 3 matrix,
        // column 1 consists of elements 1 and 4.
        magnitudeOf(complex, elements, byRow ? (size_t)line * cols + i : (size_t)i * cols + line, &a);
        realAdd(&s, &s, &a, &ctxtReal39);
      }
      // result starts at 0 and magnitudes are not negative, so a matrix of zeros gives 0 without
      // this branch being taken.
      if(realCompareGreaterThan(&s, &result)) {
        realCopy(&result, &s);
      }
    }
  }
  // elements points into X, so the register may be overwritten only now, after the last read.
  convertRealToResultRegister(&result, REGISTER_X, amNone);
  finish();
}

// Adds signed values, not magnitudes. For [1 -2; 3 4] a non-zero isRow gives the 2 x 1 matrix (-1,
// 7), and 0 gives the 1 x 2 matrix (4, 2).
void fnRowColSum(uint16_t isRow) {
  if(!saveLastX()) {
    return;
  }
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type != dtReal34Matrix && type != dtComplex34Matrix) {
    notAMatrix("In function fnRowColSum:");
    finish();
    return;
  }
  const matrixHeader_t header = *REGISTER_MATRIX_HEADER(REGISTER_X);
  const uint16_t rows = (uint16_t)header.matrixRows, cols = (uint16_t)header.matrixColumns;
  const uint16_t lines = isRow ? rows : cols, length = isRow ? cols : rows;
  if(type == dtReal34Matrix) {
    real34Matrix_t res;
    if(!realMatrixInit(&res, isRow ? rows : 1, isRow ? 1 : cols)) {
      ramFullError("In function fnRowColSum:", "Ram full, 1e");
      finish();
      return;
    }
    const real34_t *elements = REGISTER_REAL34_MATRIX_ELEMENTS(REGISTER_X);
    for(uint16_t line = 0; line < lines; line++) {
      real_t s, e;
      realZero(&s);
      for(uint16_t i = 0; i < length; i++) {
        real34ToReal(elements + (isRow ? (size_t)line * cols + i : (size_t)i * cols + line), &e);
        realAdd(&s, &s, &e, &ctxtReal39);
      }
      // One dimension of res is 1, so line is the right element index for both shapes.
      realToReal34(&s, res.matrixElements + line);
    }
    // Storing has to wait until all sums are done, because elements points into X. res is a
    // working matrix of its own and is released afterwards.
    convertReal34MatrixToReal34MatrixRegister(&res, REGISTER_X);
    realMatrixFree(&res);
  }
  else {
    complex34Matrix_t res;
    if(!complexMatrixInit(&res, isRow ? rows : 1, isRow ? 1 : cols)) {
      ramFullError("In function fnRowColSum:", "Ram full, 2f");
      finish();
      return;
    }
    const complex34_t *elements = REGISTER_COMPLEX34_MATRIX_ELEMENTS(REGISTER_X);
    for(uint16_t line = 0; line < lines; line++) {
      // Real and imaginary parts are summed apart: 1 + 2i and 3 - 5i give 4 - 3i.
      real_t sr, si, e;
      realZero(&sr);
      realZero(&si);
      for(uint16_t i = 0; i < length; i++) {
        const complex34_t *z = elements + (isRow ? (size_t)line * cols + i : (size_t)i * cols + line);
        real34ToReal(&z->re, &e);
        realAdd(&sr, &sr, &e, &ctxtReal39);
        real34ToReal(&z->im, &e);
        realAdd(&si, &si, &e, &ctxtReal39);
      }
      realToReal34(&sr, &res.matrixElements[line].re);
      realToReal34(&si, &res.matrixElements[line].im);
    }
    convertComplex34MatrixToComplex34MatrixRegister(&res, REGISTER_X);
    complexMatrixFree(&res);
  }
  finish();
}

void fnVectorDist(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The difference lands in X, where the norm picks it up. The order of the operands does not
  // affect the distance, since the norm works on magnitudes: differences 3 and -4 give 5.
  fnSubtract(NOPARAM);
  if(lastErrorCode != ERROR_NONE) {
    return;  // the subtraction has raised its error (a shape mismatch, say)
  }
  // Called directly and not through fnPNorm, which would save the difference as last X. If the
  // subtraction leaves something other than a matrix in X, the type error is raised in there.
  _fnEuclideanNorm(2);
}
