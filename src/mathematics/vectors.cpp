/*
 * Computes dot and cross products of the values in Y and X and scales X to unit length.
 * vectorProduct sorts the operands: two matrices go to dotMatrices or crossMatrices, two other
 * values to the dyadic processing with a real and a complex routine, and a mix is refused. The
 * matrix routines bring both operands to one type, check the sizes, call a kernel and store its
 * result in X. The kernels work with 39 digits and round to 34 on storing. fnUnitVector picks its
 * routine from a table by the type of X. Failures travel through lastErrorCode, which is tested
 * before a result is used or adjusted.
 */
#include "mathematics/vectors.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "mathematics/complexKernels.h"

#include <cstdio>

namespace {

// The number of elements of a one-row or one-column matrix, else 0.
uint32_t vectorSizeOf(const matrixHeader_t &header) {
  const uint32_t rows = header.matrixRows, columns = header.matrixColumns;
  // A 1 x 1 matrix is a vector of one element, while 2 x 3 gives 0. Rows and columns are not told
  // apart, so a 1 x 3 and a 3 x 1 matrix have equal sizes and can be multiplied.
  return (rows == 1 || columns == 1) ? rows * columns : 0;
}

}  // namespace

uint32_t realVectorSize(const real34Matrix_t *matrix) {
  return vectorSizeOf(matrix->header);
}

uint32_t complexVectorSize(const complex34Matrix_t *matrix) {
  return vectorSizeOf(matrix->header);
}

void dotRealVectors(const real34Matrix_t *y, const real34Matrix_t *x, real34_t *result) {
  const uint32_t size = realVectorSize(y);
  // The test for 0 is needed besides the comparison: two matrices that are not vectors both report
  // 0 and would otherwise count as equal in size.
  if(size == 0 || size != realVectorSize(x)) {
    realToReal34(const_NaN, result);
    return;
  }
  real_t sum, a, b;
  realZero(&sum);
  for(uint32_t i = 0; i < size; i++) {
    real34ToReal(&y->matrixElements[i], &a);
    real34ToReal(&x->matrixElements[i], &b);
    // The fused step adds the unrounded product, so each pass rounds once. [1 2 3] and [4 5 6]
    // give 4, then 14, then 32.
    realFMA(&sum, &a, &b, &sum, &ctxtReal39);
  }
  realToReal34(&sum, result);
}

void dotComplexVectors(const complex34Matrix_t *y, const complex34Matrix_t *x, real34_t *resultReal, real34_t *resultImag) {
  const uint32_t size = complexVectorSize(y);
  if(size == 0 || size != complexVectorSize(x)) {
    realToReal34(const_NaN, resultReal);
    realToReal34(const_NaN, resultImag);
    return;
  }
  real_t sumRe, sumIm, yr, yi, xr, xi, pr, pi;
  realZero(&sumRe);
  realZero(&sumIm);
  for(uint32_t i = 0; i < size; i++) {
    real34ToReal(&y->matrixElements[i].re, &yr);
    real34ToReal(&y->matrixElements[i].im, &yi);
    real34ToReal(&x->matrixElements[i].re, &xr);
    real34ToReal(&x->matrixElements[i].im, &xi);
    // Neither factor is conjugated: the one-element vectors [i] and [i] give -1, not 1. Real and
    // imaginary sums are kept apart and rounded to 34 digits only after the loop.
    mulComplexComplex(&yr, &yi, &xr, &xi, &pr, &pi, &ctxtReal39);
    realAdd(&sumRe, &sumRe, &pr, &ctxtReal39);
    realAdd(&sumIm, &sumIm, &pi, &ctxtReal39);
  }
  realToReal34(&sumRe, resultReal);
  realToReal34(&sumIm, resultImag);
}

void crossRealVectors(const real34Matrix_t *y, const real34Matrix_t *x, real34Matrix_t *result) {
  const uint32_t ySize = realVectorSize(y), xSize = realVectorSize(x);
  // This return leaves result untouched and sets no error, so a caller that looks only at
  // lastErrorCode must check the sizes beforehand, as crossMatrices does.
  if(ySize == 0 || ySize > 3 || xSize == 0 || xSize > 3) {
    return;
  }
  real_t a[3], b[3];
  // Components beyond a vector's own size stay 0, so vectors of different sizes can be combined.
  for(uint32_t i = 0; i < 3; i++) {
    realZero(&a[i]);
    realZero(&b[i]);
    if(i < ySize) {
      real34ToReal(&y->matrixElements[i], &a[i]);
    }
    if(i < xSize) {
      real34ToReal(&x->matrixElements[i], &b[i]);
    }
  }
  // From here on result owns allocated elements, and the caller has to free them.
  if(!realMatrixInit(result, 1, 3)) {
    ramFullError("In function crossRealVectors:", "Ram full");
    return;
  }
  for(uint32_t i = 0; i < 3; i++) {
    // j and k are the two indexes after i in cyclic order, which gives the signs of Y x X. For [1
    // 2] and [3 4] the passes 0 and 1 give 0, and pass 2 gives 1·4 - 2·3 = -2.
    const uint32_t j = (i + 1) % 3, k = (i + 2) % 3;
    real_t p, q;
    realMultiply(&p, &a[j], &b[k], &ctxtReal39);
    realMultiply(&q, &a[k], &b[j], &ctxtReal39);
    realSubtract(&p, &p, &q, &ctxtReal39);
    realToReal34(&p, &result->matrixElements[i]);
  }
}

void crossComplexVectors(const complex34Matrix_t *y, const complex34Matrix_t *x, complex34Matrix_t *result) {
  const uint32_t ySize = complexVectorSize(y), xSize = complexVectorSize(x);
  // As in the real kernel, a wrong size returns with result unset and no error raised.
  if(ySize == 0 || ySize > 3 || xSize == 0 || xSize > 3) {
    return;
  }
  real_t ar[3], ai[3], br[3], bi[3];
  // Both parts are cleared for all three components, because a shorter vector fills only the first
  // ones.
  for(uint32_t i = 0; i < 3; i++) {
    realZero(&ar[i]);
    realZero(&ai[i]);
    realZero(&br[i]);
    realZero(&bi[i]);
    if(i < ySize) {
      real34ToReal(&y->matrixElements[i].re, &ar[i]);
      real34ToReal(&y->matrixElements[i].im, &ai[i]);
    }
    if(i < xSize) {
      real34ToReal(&x->matrixElements[i].re, &br[i]);
      real34ToReal(&x->matrixElements[i].im, &bi[i]);
    }
  }
  if(!complexMatrixInit(result, 1, 3)) {
    ramFullError("In function crossComplexVectors:", "Ram full");
    return;
  }
  for(uint32_t i = 0; i < 3; i++) {
    const uint32_t j = (i + 1) % 3, k = (i + 2) % 3;
    real_t pr, pi, qr, qi;
    // The products are taken without conjugation, by the same index scheme as in crossRealVectors.
    // Both are complete before the subtraction, part by part.
    mulComplexComplex(&ar[j], &ai[j], &br[k], &bi[k], &pr, &pi, &ctxtReal39);
    mulComplexComplex(&ar[k], &ai[k], &br[j], &bi[j], &qr, &qi, &ctxtReal39);
    realSubtract(&pr, &pr, &qr, &ctxtReal39);
    realSubtract(&pi, &pi, &qi, &ctxtReal39);
    realToReal34(&pr, &result->matrixElements[i].re);
    realToReal34(&pi, &result->matrixElements[i].im);
  }
}

namespace {

void typeMismatch(const char *function) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  char yText[48];
  // The name of Y is put into a local buffer before the name of X is fetched; a name of more than
  // 47 characters is cut.
  snprintf(yText, sizeof(yText), "%s", getRegisterDataTypeName(REGISTER_Y, true, false));
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot multiply %s and %s as vectors", yText, getRegisterDataTypeName(REGISTER_X, true, false));
  moreInfoOnError(function, errorMessage, nullptr, nullptr);
}

void sizeMismatch(const char *function, const char *format) {
  // format must hold four integer conversions, for the rows and columns of X and then those of Y.
  // Both registers must hold matrices, as their headers are read without a check.
  matrixHeader_t x = *REGISTER_MATRIX_HEADER(REGISTER_X), y = *REGISTER_MATRIX_HEADER(REGISTER_Y);
  displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, format, (int)x.matrixRows, (int)x.matrixColumns, (int)y.matrixRows, (int)y.matrixColumns);
  moreInfoOnError(function, errorMessage, nullptr, nullptr);
}

// Brings both matrices to complex when one of them is; answers whether
// they are complex now (false also after ERROR_RAM_FULL).
bool unifyMatrices(bool *complex) {
  // The answer tells only whether lastErrorCode is clear; which kernel fits is told by *complex.
  // Two real matrices thus answer true with *complex false. Both types are noted before a
  // conversion changes one of them.
  const bool xComplex = getRegisterDataType(REGISTER_X) == dtComplex34Matrix;
  const bool yComplex = getRegisterDataType(REGISTER_Y) == dtComplex34Matrix;
  *complex = xComplex || yComplex;
  if(xComplex && !yComplex) {
    convertReal34MatrixRegisterToComplex34MatrixRegister(REGISTER_Y, REGISTER_Y);
  }
  else if(yComplex && !xComplex) {
    convertReal34MatrixRegisterToComplex34MatrixRegister(REGISTER_X, REGISTER_X);
  }
  return lastErrorCode == ERROR_NONE;
}

bool isMatrix(calcRegister_t regist) {
  const uint32_t type = getRegisterDataType(regist);
  return type == dtReal34Matrix || type == dtComplex34Matrix;
}

void dotReal(void) {
  real_t y, x, r;
  // If either register cannot be read as a real, X is not written.
  if(getRegisterAsReal(REGISTER_Y, &y) && getRegisterAsReal(REGISTER_X, &x)) {
    realMultiply(&r, &x, &y, &ctxtReal39);
    convertRealToResultRegister(&r, REGISTER_X, amNone);
  }
}

// xr yr + xi yi with the rounding error of the first product put back.
void dotCplx(void) {
  // Y and X are taken as plane vectors, so the result is real: i and i give 1 here, whereas
  // one-element complex matrices give -1. A real operand is accepted beside a complex one.
  real_t yr, yi, xr, xi, p, s, e;
  uint8_t cmplx = 0;
  if(!getRegisterAsComplexOrReal(REGISTER_Y, &yr, &yi, &cmplx) || !getRegisterAsComplexOrReal(REGISTER_X, &xr, &xi, &cmplx)) {
    return;
  }
  realMultiply(&p, &xr, &yr, &ctxtReal39);
  realFMA(&s, &xi, &yi, &p, &ctxtReal39);
  real_t minusP;
  realMinus(&minusP, &p, &ctxtReal39);
  // This recovers what rounding p lost. With three digits, 1.23·4.56 = 5.6088 is rounded to p =
  // 5.61; if xi yi is -5.6, s is 0.01, e is -0.0012, and their sum is the exact 0.0088. Without e,
  // nearly cancelling products would leave mostly rounding error.
  realFMA(&e, &xr, &yr, &minusP, &ctxtReal39);
  realAdd(&s, &s, &e, &ctxtReal39);
  convertRealToResultRegister(&s, REGISTER_X, amNone);
}

void crossReal(void) {
  // Two reals lie on the same axis and are therefore parallel, so the result is 0 whatever they
  // are; the registers are not read.
  real_t zero;
  realZero(&zero);
  convertRealToResultRegister(&zero, REGISTER_X, amNone);
}

// yr xi - yi xr, the third component of Y x X.
void crossCplx(void) {
  real_t yr, yi, xr, xi, p, r;
  uint8_t cmplx = 0;
  if(!getRegisterAsComplexOrReal(REGISTER_Y, &yr, &yi, &cmplx) || !getRegisterAsComplexOrReal(REGISTER_X, &xr, &xi, &cmplx)) {
    return;
  }
  // The product of two 34-digit parts has at most 68 digits, so it is exact at 75, and the fused
  // step below rounds just once. For Y = 1 + 2i and X = 3 + 4i, p becomes -6 and r = 1·4 - 6 = -2.
  realMultiply(&p, &xr, &yi, &ctxtReal75);
  realChangeSign(&p);
  realFMA(&r, &yr, &xi, &p, &ctxtReal39);
  convertRealToResultRegister(&r, REGISTER_X, amNone);
}

void dotMatrices(void) {
  bool complex;
  if(!unifyMatrices(&complex)) {
    return;
  }
  if(complex) {
    complex34Matrix_t y, x;
    linkToComplexMatrixRegister(REGISTER_Y, &y);
    linkToComplexMatrixRegister(REGISTER_X, &x);
    // Once both sizes are known to be equal and not 0, the kernel's NaN branch cannot be taken.
    if(complexVectorSize(&y) == 0 || complexVectorSize(&y) != complexVectorSize(&x)) {
      sizeMismatch("In function dotCpmaCpma:", "numbers of elements of %d\x80\xd7%d-matrix to %d\x80\xd7%d-matrix mismatch");
      return;
    }
    real34_t re, im;
    // The kernel writes to locals because x is linked to the storage of X, which is then
    // reallocated as a single number. The parts are stored only if that succeeded.
    dotComplexVectors(&y, &x, &re, &im);
    reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    if(lastErrorCode == ERROR_NONE) {
      REGISTER_COMPLEX34_DATA(REGISTER_X)->re = re;
      REGISTER_COMPLEX34_DATA(REGISTER_X)->im = im;
    }
    return;
  }
  real34Matrix_t y, x;
  linkToRealMatrixRegister(REGISTER_Y, &y);
  linkToRealMatrixRegister(REGISTER_X, &x);
  if(realVectorSize(&y) == 0 || realVectorSize(&y) != realVectorSize(&x)) {
    sizeMismatch("In function dotRemaRema:", "numbers of elements of %d\x80\xd7%d-matrix to %d\x80\xd7%d-matrix mismatch");
    return;
  }
  real34_t r;
  // As in the complex branch, the product must be finished before X is reallocated.
  dotRealVectors(&y, &x, &r);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  if(lastErrorCode == ERROR_NONE) {
    *REGISTER_REAL34_DATA(REGISTER_X) = r;
  }
}

void crossMatrices(void) {
  bool complex;
  if(!unifyMatrices(&complex)) {
    return;
  }
  if(complex) {
    complex34Matrix_t y, x, r;
    linkToComplexMatrixRegister(REGISTER_Y, &y);
    linkToComplexMatrixRegister(REGISTER_X, &x);
    const uint32_t ySize = complexVectorSize(&y), xSize = complexVectorSize(&x);
    // This test must come before the kernel call, since the kernel reports a wrong size neither by
    // an error nor in r.
    if(ySize == 0 || ySize > 3 || xSize == 0 || xSize > 3) {
      sizeMismatch("In function crossCpmaCpma:", "invalid numbers of elements of %d\x80\xd7%d-matrix to %d\x80\xd7%d-matrix");
      return;
    }
    crossComplexVectors(&y, &x, &r);
    // On an error r was not allocated and must be neither copied nor freed. Otherwise X gets a
    // copy and the working matrix is released here, even if the storing fails.
    if(lastErrorCode == ERROR_NONE) {
      convertComplex34MatrixToComplex34MatrixRegister(&r, REGISTER_X);
      complexMatrixFree(&r);
    }
    return;
  }
  real34Matrix_t y, x, r;
  linkToRealMatrixRegister(REGISTER_Y, &y);
  linkToRealMatrixRegister(REGISTER_X, &x);
  const uint32_t ySize = realVectorSize(&y), xSize = realVectorSize(&x);
  if(ySize == 0 || ySize > 3 || xSize == 0 || xSize > 3) {
    sizeMismatch("In function crossRemaRema:", "invalid numbers of elements of %d\x80\xd7%d-matrix to %d\x80\xd7%d-matrix");
    return;
  }
  // r is a working matrix apart from both operands, so the kernel can read X and Y while it is
  // filled.
  crossRealVectors(&y, &x, &r);
  if(lastErrorCode == ERROR_NONE) {
    convertReal34MatrixToReal34MatrixRegister(&r, REGISTER_X);
    realMatrixFree(&r);
  }
}

// DOT and CROSS: matrices by their own routines, other numbers through the
// dyadic processing.
void vectorProduct(void (*matrices)(void), variant_t realf, variant_t complexf, const char *function) {
  const bool xMatrix = isMatrix(REGISTER_X), yMatrix = isMatrix(REGISTER_Y);
  if(!xMatrix && !yMatrix) {
    processRealComplexDyadicFunction(realf, complexf);
    return;
  }
  // A matrix beside a plain number is refused before saveLastX, so Last X is not touched by this
  // error.
  if(xMatrix != yMatrix) {
    typeMismatch(function);
    return;
  }
  // X is saved before matrices() runs, because that call may convert X to complex and then
  // replaces it by the result.
  if(!saveLastX()) {
    return;
  }
  matrices();
  if(lastErrorCode == ERROR_NONE) {
    adjustResult(REGISTER_X, true, true, REGISTER_X, REGISTER_Y, -1);
  }
}

void unitVectorCplx(void) {
  real_t re, im, r;
  real34ToReal(&REGISTER_COMPLEX34_DATA(REGISTER_X)->re, &re);
  real34ToReal(&REGISTER_COMPLEX34_DATA(REGISTER_X)->im, &im);
  // r is the modulus, so the direction in the plane is kept: 3 + 4i has r = 5 and becomes 0.6 +
  // 0.8i. A zero gets here only when FLAG_SPCRES is set, and then divides 0 by 0.
  realMultiply(&r, &re, &re, &ctxtReal39);
  realFMA(&r, &im, &im, &r, &ctxtReal39);
  realSquareRoot(&r, &r, &ctxtReal39);
  realDivide(&re, &re, &r, &ctxtReal39);
  realDivide(&im, &im, &r, &ctxtReal39);
  convertComplexToResultRegister(&re, &im, REGISTER_X);
}

void unitVectorRema(void) {
  real34Matrix_t matrix;
  linkToRealMatrixRegister(REGISTER_X, &matrix);
  // All elements count, whatever the shape: a matrix with several rows and columns is divided by
  // the root of the sum of all its squares.
  const uint32_t elements = (uint32_t)matrix.header.matrixRows * matrix.header.matrixColumns;
  real_t sum, a;
  realZero(&sum);
  for(uint32_t i = 0; i < elements; i++) {
    real34ToReal(&matrix.matrixElements[i], &a);
    realFMA(&sum, &a, &a, &sum, &ctxtReal39);
  }
  realSquareRoot(&sum, &sum, &ctxtReal39);
  // A second pass is needed because the divisor depends on every element. The elements are
  // overwritten in place, and since matrix is linked to register X nothing has to be copied back.
  // [1 2 2] has the sum 9 and the root 3, and becomes 1/3, 2/3, 2/3.
  for(uint32_t i = 0; i < elements; i++) {
    real34ToReal(&matrix.matrixElements[i], &a);
    realDivide(&a, &a, &sum, &ctxtReal39);
    realToReal34(&a, &matrix.matrixElements[i]);
  }
}

void unitVectorCxma(void) {
  complex34Matrix_t matrix;
  linkToComplexMatrixRegister(REGISTER_X, &matrix);
  const uint32_t elements = (uint32_t)matrix.header.matrixRows * matrix.header.matrixColumns;
  real_t sum, re, im;
  realZero(&sum);
  for(uint32_t i = 0; i < elements; i++) {
    real34ToReal(&matrix.matrixElements[i].re, &re);
    real34ToReal(&matrix.matrixElements[i].im, &im);
    // Both parts of an element add their squares, so the length is real and not negative. [3 4i]
    // gives 9 + 16 = 25, divisor 5, and becomes [0.6 0.8i].
    realFMA(&sum, &re, &re, &sum, &ctxtReal39);
    realFMA(&sum, &im, &im, &sum, &ctxtReal39);
  }
  realSquareRoot(&sum, &sum, &ctxtReal39);
  for(uint32_t i = 0; i < elements; i++) {
    real34ToReal(&matrix.matrixElements[i].re, &re);
    real34ToReal(&matrix.matrixElements[i].im, &im);
    realDivide(&re, &re, &sum, &ctxtReal39);
    realDivide(&im, &im, &sum, &ctxtReal39);
    realToReal34(&re, &matrix.matrixElements[i].re);
    realToReal34(&im, &matrix.matrixElements[i].im);
  }
}

void unitVectorError(void) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot calculate the unit vector of %s", getRegisterDataTypeName(REGISTER_X, true, false));
  moreInfoOnError("In function fnUnitVector:", errorMessage, nullptr, nullptr);
}

// Indexed by the data type of X, so the entries must stay in the order of the type numbers; a new
// type needs its entry at the matching place.
const variant_t unitVector[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS] = {
  unitVectorError,  // long integer
  unitVectorError,  // real34
  unitVectorCplx,   // complex34
  unitVectorError,  // time
  unitVectorError,  // date
  unitVectorError,  // string
  unitVectorRema,   // real34 matrix
  unitVectorCxma,   // complex34 matrix
  unitVectorError,  // short integer
  unitVectorError,  // configuration
};

// A zero vector has no direction: its components would be 0 / 0.
bool isZeroVector(void) {
  // A zero of either sign counts, and one nonzero part is enough to answer false. Types without a
  // unit vector also answer false, so that they reach unitVectorError rather than the domain
  // error.
  switch(getRegisterDataType(REGISTER_X)) {
    case dtComplex34:
      return real34IsZero(&REGISTER_COMPLEX34_DATA(REGISTER_X)->re) && real34IsZero(&REGISTER_COMPLEX34_DATA(REGISTER_X)->im);
    case dtReal34Matrix: {
      real34Matrix_t matrix;
      linkToRealMatrixRegister(REGISTER_X, &matrix);
      for(uint32_t i = 0; i < (uint32_t)matrix.header.matrixRows * matrix.header.matrixColumns; i++) {
        if(!real34IsZero(&matrix.matrixElements[i])) {
          return false;
        }
      }
      return true;
    }
    case dtComplex34Matrix: {
      complex34Matrix_t matrix;
      linkToComplexMatrixRegister(REGISTER_X, &matrix);
      for(uint32_t i = 0; i < (uint32_t)matrix.header.matrixRows * matrix.header.matrixColumns; i++) {
        if(!real34IsZero(&matrix.matrixElements[i].re) || !real34IsZero(&matrix.matrixElements[i].im)) {
          return false;
        }
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void fnDot(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The text names the function in the message for mixed operands; size errors name the matrix
  // routine instead.
  vectorProduct(dotMatrices, dotReal, dotCplx, "In function fnDot:");
}

void fnCross(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  vectorProduct(crossMatrices, crossReal, crossCplx, "In function fnCross:");
}

void fnUnitVector(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  // With FLAG_SPCRES set a zero vector is let through, and the divisions 0 / 0 then put NaN into
  // X. Otherwise the error is raised before an element changes, which matters because the matrix
  // routines work in place.
  if(isZeroVector() && !getSystemFlag(FLAG_SPCRES)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnUnitVector:", "a zero vector has no unit vector", nullptr, nullptr);
    return;
  }
  unitVector[getRegisterDataType(REGISTER_X)]();
  if(lastErrorCode == ERROR_NONE) {
    adjustResult(REGISTER_X, false, true, REGISTER_X, -1, -1);
  }
}
