/*
 * Forms the product of Y and X for the type pairs the table supports and leaves it in X. The table
 * is indexed by the type of X first and that of Y second, while a handler's name gives Y's type
 * first, so mulRealLonI stands in the row of long integers and the column of reals. Many handlers
 * just tell a shared helper which register holds which kind of operand; others convert one operand
 * in its own register, check that it now has the expected type and hand over to the handler for
 * that type. Unsupported pairs lead to mulError.
 */
#include "mathematics/multiplication.h"
#include "core/calculatorSettings.h"

#include "mathematics/addition.h"

#include "core/adjustResult.h"
#include "core/error.h"
#include "core/longIntegerRegisters.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "mathematics/angles.h"
#include "mathematics/complexKernels.h"
#include "mathematics/longIntegerArithmetic.h"
#include "mathematics/matrix.h"
#include "mathematics/matrixProducts.h"
#include "mathematics/shortIntegers.h"

#include <cstdio>

namespace {

// The angular mode of a real's tag (amNone: a plain number).
uint32_t angleTag(calcRegister_t regist) {
  // The mask keeps the low four bits of the tag, so anything stored above them does not disturb
  // the comparisons with amNone.
  return getRegisterTag(regist) & 0x0f;
}

// A long or short integer as a working real at 39 digits (a short integer
// read in the sign mode).
void readIntegerAsReal(calcRegister_t regist, real_t *value) {
  if(getRegisterDataType(regist) == dtShortInteger) {
    convertShortIntegerRegisterToReal(regist, value, &ctxtReal39);
  }
  else {
    convertLongIntegerRegisterToReal(regist, value, &ctxtReal39);
  }
}

// Initialises value with the long or short integer in regist.
void readLongInteger(calcRegister_t regist, longInteger_t value) {
  if(getRegisterDataType(regist) == dtShortInteger) {
    convertShortIntegerRegisterToLongInteger(regist, value);
  }
  else {
    convertLongIntegerRegisterToLongInteger(regist, value);
  }
}

// X := Y * X exactly as a long integer; either may be a short integer.
void multiplyIntegers(void) {
  longInteger_t y, x;
  readLongInteger(REGISTER_Y, y);
  readLongInteger(REGISTER_X, x);
  // The product replaces the local x, so register X still holds its operand until the
  // multiplication has been checked.
  longIntegerMultiply(y, x, x);
  // After an error nothing is written, and X keeps the factor it had.
  if(lastErrorCode == ERROR_NONE) {
    convertLongIntegerToLongIntegerRegister(x, REGISTER_X);
  }
  // Both integers were initialised by readLongInteger, so they are released here whether or not
  // the product was stored.
  longIntegerFree(y);
  longIntegerFree(x);
}

// X := Y * X with one of them an integer and the other a real: at 39
// digits; an angle is first expressed in the current angular mode, which
// tags the product.
void multiplyIntegerAndReal(calcRegister_t integerRegister, calcRegister_t realRegister) {
  // The integer and the real are copied into working reals before X is written, because one of
  // them comes from X itself.
  real_t n, r;
  readIntegerAsReal(integerRegister, &n);
  real34ToReal(REGISTER_REAL34_DATA(realRegister), &r);
  const uint32_t mode = angleTag(realRegister);
  if(mode != amNone) {
    // The angle is converted before the multiplication. With radians as the current mode, 90
    // degrees times 2 first becomes pi/2 and then pi.
    convertAngleFromTo(&r, mode, currentAngularMode, &ctxtReal39);
  }
  if(integerRegister == REGISTER_Y) {
    realMultiply(&r, &n, &r, &ctxtReal39);
  }
  else {
    realMultiply(&r, &r, &n, &ctxtReal39);
  }
  // A plain real gives an untagged product; any angle gives one tagged with the current mode,
  // which matches the unit it was converted to above.
  convertRealToResultRegister(&r, REGISTER_X, mode == amNone ? (uint32_t)amNone : (uint32_t)currentAngularMode);
}

// X := the time in timeRegister times the integer in integerRegister, at 39
// digits, stored at 34 digits (not rounded to the significant digits).
void multiplyTimeByInteger(calcRegister_t timeRegister, calcRegister_t integerRegister) {
  // Both factors must be in locals before the reallocation below, since X holds either the time or
  // the integer and is about to become the result.
  real_t n, t;
  readIntegerAsReal(integerRegister, &n);
  real34ToReal(REGISTER_REAL34_DATA(timeRegister), &t);
  if(timeRegister == REGISTER_Y) {
    realMultiply(&t, &t, &n, &ctxtReal39);
  }
  else {
    realMultiply(&t, &n, &t, &ctxtReal39);
  }
  reallocateRegister(REGISTER_X, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  // The product is stored only if X really became a time; otherwise its data must not be written
  // as one.
  if(getRegisterDataType(REGISTER_X) == dtTime) {
    realToReal34(&t, REGISTER_REAL34_DATA(REGISTER_X));
  }
}

// A matrix in matrixRegister times an integer: a new real (complex) matrix
// in X, every element times n at 39 digits.
void multiplyRealMatrixByInteger(calcRegister_t matrixRegister, calcRegister_t integerRegister) {
  real_t n;
  // The factor is read before the product goes to X, because X is the integer's own register when
  // the matrix is in Y.
  readIntegerAsReal(integerRegister, &n);
  // The product starts out empty, so a null element pointer after the kernel call means that no
  // matrix was made. X is then left alone and there is nothing to free.
  real34Matrix_t matrix, product = {};
  linkToRealMatrixRegister(matrixRegister, &matrix);
  _multiplyRealMatrix(&matrix, &n, &product, &ctxtReal39);
  if(product.matrixElements != nullptr) {
    convertReal34MatrixToReal34MatrixRegister(&product, REGISTER_X);
    realMatrixFree(&product);
  }
}

// The integer enters the complex kernel as n + 0i at 39 digits. Short integers do not come this
// way: mulCxmaShoI and mulShoICxma turn them into real34 values first.
void multiplyComplexMatrixByLongInteger(calcRegister_t matrixRegister, calcRegister_t integerRegister) {
  real_t n, zero;
  readIntegerAsReal(integerRegister, &n);
  realZero(&zero);
  complex34Matrix_t matrix, product = {};
  linkToComplexMatrixRegister(matrixRegister, &matrix);
  _multiplyComplexMatrix(&matrix, &n, &zero, &product, &ctxtReal39);
  if(product.matrixElements != nullptr) {
    convertComplex34MatrixToComplex34MatrixRegister(&product, REGISTER_X);
    complexMatrixFree(&product);
  }
}

// A complex matrix element by element with an angle-tagged real, as the
// complex-and-real handlers compute each element: the tag plays no part,
// both parts of every element are multiplied by the stored number in
// register form. The matrix in matrixRegister is changed in place; the
// result becomes a new complex matrix in X.
void multiplyComplexMatrixElementsByReal(calcRegister_t matrixRegister, calcRegister_t realRegister) {
  const real34_t x = *REGISTER_REAL34_DATA(realRegister);
  complex34Matrix_t matrix;
  linkToComplexMatrixRegister(matrixRegister, &matrix);
  // The cast comes before the multiplication so that the count is formed as a size_t. A 2 by 3
  // matrix gives 6 elements and therefore 12 real products in the loop.
  const size_t count = (size_t)matrix.header.matrixRows * matrix.header.matrixColumns;
  for(size_t i = 0; i < count; i++) {
    // The two branches differ only in the order of the factors: the operand from Y is passed first
    // in both.
    if(matrixRegister == REGISTER_Y) {
      real34Multiply(&matrix.matrixElements[i].re, &matrix.matrixElements[i].re, &x, &ctxtReal34);
      real34Multiply(&matrix.matrixElements[i].im, &matrix.matrixElements[i].im, &x, &ctxtReal34);
    }
    else {
      real34Multiply(&matrix.matrixElements[i].re, &x, &matrix.matrixElements[i].re, &ctxtReal34);
      real34Multiply(&matrix.matrixElements[i].im, &x, &matrix.matrixElements[i].im, &ctxtReal34);
    }
  }
  // A matrix linked from Y has to be stored into X, replacing the real there. A matrix linked from
  // X already holds the products, so only its tag is cleared.
  if(matrixRegister == REGISTER_Y) {
    convertComplex34MatrixToComplex34MatrixRegister(&matrix, REGISTER_X);
  }
  else {
    setRegisterTag(REGISTER_X, amNone);
  }
}

// Reports two matrices whose inner dimensions differ, such as 2 by 3 times 2 by 2, where 3 columns
// meet 2 rows. The caller passes its own heading as function and must return afterwards, because
// this only raises the error.
void matrixMismatch(const char *function, const matrixHeader_t *y, const matrixHeader_t *x) {
  char line[100];
  displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
  snprintf(line, sizeof(line), "cannot multiply %u\x80\xd7%u-matrix and %u\x80\xd7%u-matrix",
           (unsigned)y->matrixRows, (unsigned)y->matrixColumns, (unsigned)x->matrixRows, (unsigned)x->matrixColumns);
  moreInfoOnError(function, line, nullptr, nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------
// The item
// ---------------------------------------------------------------------------

void fnMultiply(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  runDyadicOperation(multiplication, mulError, true);
}

// The message names the types the registers have at the time of the call, so a handler that
// rejects its operands has to call this before it converts or reallocates either of them.
void mulError(void) {
  char yLine[80], xLine[80];
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  snprintf(yLine, sizeof(yLine), "cannot multiply %s", getRegisterDataTypeName(REGISTER_Y, true, false));
  snprintf(xLine, sizeof(xLine), "by %s", getRegisterDataTypeName(REGISTER_X, true, false));
  moreInfoOnError("In function fnMultiply:", yLine, xLine, nullptr);
}

// ---------------------------------------------------------------------------
// Integers
// ---------------------------------------------------------------------------

void mulLonILonI(void) {
  multiplyIntegers();
}

void mulLonIShoI(void) {
  // X is turned into a long integer in place first, so multiplyIntegers finds two long integers.
  // mulShoILonI needs no such step: its X is already long, and the short Y is converted while
  // being read.
  convertShortIntegerRegisterToLongIntegerRegister(REGISTER_X, REGISTER_X);
  if(getRegisterDataType(REGISTER_X) == dtLongInteger) {
    multiplyIntegers();
  }
}

void mulShoILonI(void) {
  multiplyIntegers();
}

void mulShoIShoI(void) {
  // Both words are taken as stored and passed on unconverted; Kavlo_intMultiply receives the raw
  // 64-bit patterns.
  const uint64_t y = *REGISTER_SHORT_INTEGER_DATA(REGISTER_Y);
  const uint64_t x = *REGISTER_SHORT_INTEGER_DATA(REGISTER_X);
  // The product carries the tag of Y, and the tag X had is lost.
  setRegisterTag(REGISTER_X, getRegisterTag(REGISTER_Y));
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_intMultiply(y, x);
}

// ---------------------------------------------------------------------------
// Integers and reals, reals
// ---------------------------------------------------------------------------

void mulLonIReal(void) {
  multiplyIntegerAndReal(REGISTER_Y, REGISTER_X);
}

// The call is the same as for a long integer, because readIntegerAsReal looks at the register's
// type and picks the conversion.
void mulShoIReal(void) {
  multiplyIntegerAndReal(REGISTER_Y, REGISTER_X);
}

// The integer is now in X, so the registers change places: the helper takes the integer's register
// first and the real's second, wherever they are on the stack.
void mulRealLonI(void) {
  multiplyIntegerAndReal(REGISTER_X, REGISTER_Y);
}

void mulRealShoI(void) {
  multiplyIntegerAndReal(REGISTER_X, REGISTER_Y);
}

// The angle tags decide the path. If both operands or neither are angles, the product is formed in
// 34-digit arithmetic and untagged; if exactly one is an angle, it is formed at 39 digits and
// tagged with the current angular mode. The matrix handlers also pass this function to the
// elementwise helpers.
void mulRealReal(void) {
  const uint32_t modeY = angleTag(REGISTER_Y);
  const uint32_t modeX = angleTag(REGISTER_X);
  if((modeY == amNone) == (modeX == amNone)) {
    // Two plain numbers, or an angle times an angle: a plain number.
    real34Multiply(REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(REGISTER_Y), REGISTER_REAL34_DATA(REGISTER_X), &ctxtReal34);
    setRegisterTag(REGISTER_X, amNone);
    return;
  }
  real_t y, x;
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_Y), &y);
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &x);
  realMultiply(&x, &y, &x, &ctxtReal39);
  // Here the conversion follows the multiplication, in the unit of whichever operand is the angle.
  // For 45 degrees times 2 in radian mode, the product is 90 degrees, which then becomes pi/2.
  convertAngleFromTo(&x, modeY == amNone ? modeX : modeY, currentAngularMode, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, currentAngularMode);
}

// ---------------------------------------------------------------------------
// Complex numbers
// ---------------------------------------------------------------------------

void mulCplxCplx(void) {
  real_t yRe, yIm, xRe, xIm;
  getRegisterAsComplex(REGISTER_Y, &yRe, &yIm);
  getRegisterAsComplex(REGISTER_X, &xRe, &xIm);
  // The result parts take the place of X's parts in the locals. For example, (1 + 2i)(3 + 4i) has
  // the real part 3 - 8 = -5 and the imaginary part 4 + 6 = 10.
  mulComplexComplex(&yRe, &yIm, &xRe, &xIm, &xRe, &xIm, &ctxtReal39);
  convertComplexToResultRegister(&xRe, &xIm, REGISTER_X);
}

void mulLonICplx(void) {
  real_t n, xRe, xIm;
  readIntegerAsReal(REGISTER_Y, &n);
  getRegisterAsComplex(REGISTER_X, &xRe, &xIm);
  // A real factor scales the two parts separately, so no cross terms arise: 2 times 3 + 4i is 6 +
  // 8i.
  mulComplexReal(&xRe, &xIm, &n, &xRe, &xIm, &ctxtReal39);
  convertComplexToResultRegister(&xRe, &xIm, REGISTER_X);
}

// The product is formed in the locals taken from Y and then written to X, over the integer, which
// has already been read into n.
void mulCplxLonI(void) {
  real_t n, yRe, yIm;
  readIntegerAsReal(REGISTER_X, &n);
  getRegisterAsComplex(REGISTER_Y, &yRe, &yIm);
  mulComplexReal(&yRe, &yIm, &n, &yRe, &yIm, &ctxtReal39);
  convertComplexToResultRegister(&yRe, &yIm, REGISTER_X);
}

// X is already complex, so both parts are scaled where they stand and no reallocation is needed.
// The imaginary part is the real34 that follows the real part, hence x + 1. An angle tag on Y is
// not looked at.
void mulRealCplx(void) {
  const real34_t y = *REGISTER_REAL34_DATA(REGISTER_Y);
  real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
  real34Multiply(x, &y, x, &ctxtReal34);
  real34Multiply(x + 1, &y, x + 1, &ctxtReal34);
}

// The short integer becomes a real34 in Y and the product is then formed in 34-digit arithmetic,
// unlike mulLonICplx, which works at 39 digits. A 64-bit value has at most 20 digits, so it fits
// into 34.
void mulShoICplx(void) {
  convertShortIntegerRegisterToReal34Register(REGISTER_Y, REGISTER_Y);
  if(getRegisterDataType(REGISTER_Y) == dtReal34) {
    mulRealCplx();
  }
}

// X holds a single real and has no room for a complex result, so the product is first built in Y's
// storage. X is then reallocated and receives a copy.
void mulCplxReal(void) {
  const real34_t x = *REGISTER_REAL34_DATA(REGISTER_X);
  real34_t *y = REGISTER_REAL34_DATA(REGISTER_Y);
  real34Multiply(y, y, &x, &ctxtReal34);
  real34Multiply(y + 1, y + 1, &x, &ctxtReal34);
  reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  // The copy takes both data addresses afresh instead of using y, which was obtained before the
  // reallocation.
  if(getRegisterDataType(REGISTER_X) == dtComplex34) {
    *REGISTER_COMPLEX34_DATA(REGISTER_X) = *REGISTER_COMPLEX34_DATA(REGISTER_Y);
  }
}

// Once X has become a real34, mulCplxReal does the rest, including the change of X to a complex
// number.
void mulCplxShoI(void) {
  convertShortIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    mulCplxReal();
  }
}

// ---------------------------------------------------------------------------
// Times
// ---------------------------------------------------------------------------

void mulTimeLonI(void) {
  multiplyTimeByInteger(REGISTER_Y, REGISTER_X);
}

void mulTimeShoI(void) {
  multiplyTimeByInteger(REGISTER_Y, REGISTER_X);
}

// The time is in X here, so the registers are passed in the opposite order: the helper expects the
// time's register first.
void mulLonITime(void) {
  multiplyTimeByInteger(REGISTER_X, REGISTER_Y);
}

void mulShoITime(void) {
  multiplyTimeByInteger(REGISTER_X, REGISTER_Y);
}

void mulTimeReal(void) {
  // An angle cannot scale a time. The test comes before X is touched, so the error text still
  // names the original types.
  if(angleTag(REGISTER_X) != amNone) {
    mulError();
    return;
  }
  // The factor is saved because the next step turns the same register into the time that receives
  // the product.
  const real34_t x = *REGISTER_REAL34_DATA(REGISTER_X);
  reallocateRegister(REGISTER_X, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  if(getRegisterDataType(REGISTER_X) == dtTime) {
    real34Multiply(REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(REGISTER_Y), &x, &ctxtReal34);
  }
}

// X is a time already, so the product overwrites it in place and its type stays as it is, while
// mulTimeReal has to reallocate X first.
void mulRealTime(void) {
  if(angleTag(REGISTER_Y) != amNone) {
    mulError();
    return;
  }
  real34Multiply(REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(REGISTER_Y), REGISTER_REAL34_DATA(REGISTER_X), &ctxtReal34);
}

// ---------------------------------------------------------------------------
// Matrices with numbers
// ---------------------------------------------------------------------------

void mulRemaLonI(void) {
  multiplyRealMatrixByInteger(REGISTER_Y, REGISTER_X);
}

void mulRemaShoI(void) {
  multiplyRealMatrixByInteger(REGISTER_Y, REGISTER_X);
}

// The matrix is in X and the integer in Y. The helper builds a separate product, so X can be both
// source and destination.
void mulLonIRema(void) {
  multiplyRealMatrixByInteger(REGISTER_X, REGISTER_Y);
}

void mulShoIRema(void) {
  multiplyRealMatrixByInteger(REGISTER_X, REGISTER_Y);
}

void mulCxmaLonI(void) {
  multiplyComplexMatrixByLongInteger(REGISTER_Y, REGISTER_X);
}

void mulLonICxma(void) {
  multiplyComplexMatrixByLongInteger(REGISTER_X, REGISTER_Y);
}

// The short integer is replaced by a real34 in X, and the product is then formed by the same code
// as for a real factor.
void mulCxmaShoI(void) {
  convertShortIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    mulCxmaReal();
  }
}

void mulShoICxma(void) {
  convertShortIntegerRegisterToReal34Register(REGISTER_Y, REGISTER_Y);
  if(getRegisterDataType(REGISTER_Y) == dtReal34) {
    mulRealCxma();
  }
}

// A plain real scales the matrix linked from Y onto itself, and the result is then stored in X. An
// angle goes through mulRealReal element by element instead, so that the angle rules apply to
// every element.
void mulRemaReal(void) {
  if(angleTag(REGISTER_X) != amNone) {
    elementwiseRemaReal(mulRealReal);
    return;
  }
  real34Matrix_t matrix;
  linkToRealMatrixRegister(REGISTER_Y, &matrix);
  multiplyRealMatrix(&matrix, REGISTER_REAL34_DATA(REGISTER_X), &matrix);
  // This must come last: it replaces X, which held the factor until now.
  convertReal34MatrixToReal34MatrixRegister(&matrix, REGISTER_X);
}

void mulRealRema(void) {
  if(angleTag(REGISTER_Y) != amNone) {
    elementwiseRealRema(mulRealReal);
    return;
  }
  real34Matrix_t matrix;
  linkToRealMatrixRegister(REGISTER_X, &matrix);
  // The matrix linked from X is also the destination, so the scaled elements are already in X and
  // nothing has to be stored afterwards.
  multiplyRealMatrix(&matrix, REGISTER_REAL34_DATA(REGISTER_Y), &matrix);
}

void mulCxmaReal(void) {
  if(angleTag(REGISTER_X) != amNone) {
    multiplyComplexMatrixElementsByReal(REGISTER_Y, REGISTER_X);
    return;
  }
  // The kernel takes a complex factor, so the real is passed with an explicit zero as its
  // imaginary part.
  real34_t zero;
  real34Zero(&zero);
  complex34Matrix_t matrix;
  linkToComplexMatrixRegister(REGISTER_Y, &matrix);
  multiplyComplexMatrix(&matrix, REGISTER_REAL34_DATA(REGISTER_X), &zero, &matrix);
  convertComplex34MatrixToComplex34MatrixRegister(&matrix, REGISTER_X);
}

// The mirror image of mulCxmaReal: the matrix is in X and is scaled in place, so the final store
// into X is not needed.
void mulRealCxma(void) {
  if(angleTag(REGISTER_Y) != amNone) {
    multiplyComplexMatrixElementsByReal(REGISTER_X, REGISTER_Y);
    return;
  }
  real34_t zero;
  real34Zero(&zero);
  complex34Matrix_t matrix;
  linkToComplexMatrixRegister(REGISTER_X, &matrix);
  multiplyComplexMatrix(&matrix, REGISTER_REAL34_DATA(REGISTER_Y), &zero, &matrix);
}

void mulCxmaCplx(void) {
  complex34Matrix_t matrix;
  linkToComplexMatrixRegister(REGISTER_Y, &matrix);
  // The factor's imaginary part directly follows its real part in X. Both are needed until the
  // whole matrix is done, so X is replaced only afterwards.
  multiplyComplexMatrix(&matrix, REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(REGISTER_X) + 1, &matrix);
  convertComplex34MatrixToComplex34MatrixRegister(&matrix, REGISTER_X);
}

void mulCplxCxma(void) {
  complex34Matrix_t matrix;
  linkToComplexMatrixRegister(REGISTER_X, &matrix);
  multiplyComplexMatrix(&matrix, REGISTER_REAL34_DATA(REGISTER_Y), REGISTER_REAL34_DATA(REGISTER_Y) + 1, &matrix);
}

// The real matrix in Y is widened to a complex one in place, after which the pair is an ordinary
// complex matrix times a complex number.
void mulRemaCplx(void) {
  convertReal34MatrixRegisterToComplex34MatrixRegister(REGISTER_Y, REGISTER_Y);
  if(getRegisterDataType(REGISTER_Y) == dtComplex34Matrix) {
    mulCxmaCplx();
  }
}

void mulCplxRema(void) {
  convertReal34MatrixRegisterToComplex34MatrixRegister(REGISTER_X, REGISTER_X);
  if(getRegisterDataType(REGISTER_X) == dtComplex34Matrix) {
    mulCplxCxma();
  }
}

// ---------------------------------------------------------------------------
// Matrices with matrices
// ---------------------------------------------------------------------------

void mulRemaRema(void) {
  // The product needs storage of its own: an element of the result combines a whole row of Y with
  // a whole column of X, so neither factor may be overwritten during the work.
  real34Matrix_t y, x, product = {};
  linkToRealMatrixRegister(REGISTER_Y, &y);
  linkToRealMatrixRegister(REGISTER_X, &x);
  // The columns of Y must equal the rows of X. For example, 2 by 3 times 3 by 4 is allowed and
  // gives a 2 by 4 matrix.
  if(y.header.matrixColumns != x.header.matrixRows) {
    matrixMismatch("In function mulRemaRema:", &y.header, &x.header);
    return;
  }
  multiplyRealMatrices(&y, &x, &product);
  if(product.matrixElements != nullptr) {
    convertReal34MatrixToReal34MatrixRegister(&product, REGISTER_X);
    realMatrixFree(&product);
  }
}

void mulCxmaCxma(void) {
  complex34Matrix_t y, x, product = {};
  linkToComplexMatrixRegister(REGISTER_Y, &y);
  linkToComplexMatrixRegister(REGISTER_X, &x);
  if(y.header.matrixColumns != x.header.matrixRows) {
    matrixMismatch("In function mulCxmaCxma:", &y.header, &x.header);
    return;
  }
  multiplyComplexMatrices(&y, &x, &product);
  // Without elements there is no product, and X keeps its matrix. Otherwise the product is stored
  // in X before its own storage is released.
  if(product.matrixElements != nullptr) {
    convertComplex34MatrixToComplex34MatrixRegister(&product, REGISTER_X);
    complexMatrixFree(&product);
  }
}

// The dimensions are checked after the conversion, inside mulCxmaCxma, so a mismatch is reported
// under that function's name.
void mulRemaCxma(void) {
  convertReal34MatrixRegisterToComplex34MatrixRegister(REGISTER_Y, REGISTER_Y);
  if(getRegisterDataType(REGISTER_Y) == dtComplex34Matrix) {
    mulCxmaCxma();
  }
}

void mulCxmaRema(void) {
  convertReal34MatrixRegisterToComplex34MatrixRegister(REGISTER_X, REGISTER_X);
  if(getRegisterDataType(REGISTER_X) == dtComplex34Matrix) {
    mulCxmaCxma();
  }
}

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

// clang-format off
const dyadicHandler_t multiplication[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS] = {
// regY ==>   Long integer Real34       Complex34    Time         Date      String    Real34 mat   Complex34 m  Short int    Config
/* X LonI */ {mulLonILonI, mulRealLonI, mulCplxLonI, mulTimeLonI, mulError, mulError, mulRemaLonI, mulCxmaLonI, mulShoILonI, mulError},
/* X Real */ {mulLonIReal, mulRealReal, mulCplxReal, mulTimeReal, mulError, mulError, mulRemaReal, mulCxmaReal, mulShoIReal, mulError},
/* X Cplx */ {mulLonICplx, mulRealCplx, mulCplxCplx, mulError,    mulError, mulError, mulRemaCplx, mulCxmaCplx, mulShoICplx, mulError},
/* X Time */ {mulLonITime, mulRealTime, mulError,    mulError,    mulError, mulError, mulError,    mulError,    mulShoITime, mulError},
/* X Date */ {mulError,    mulError,    mulError,    mulError,    mulError, mulError, mulError,    mulError,    mulError,    mulError},
/* X Stri */ {mulError,    mulError,    mulError,    mulError,    mulError, mulError, mulError,    mulError,    mulError,    mulError},
/* X Rema */ {mulLonIRema, mulRealRema, mulCplxRema, mulError,    mulError, mulError, mulRemaRema, mulCxmaRema, mulShoIRema, mulError},
/* X Cxma */ {mulLonICxma, mulRealCxma, mulCplxCxma, mulError,    mulError, mulError, mulRemaCxma, mulCxmaCxma, mulShoICxma, mulError},
/* X ShoI */ {mulLonIShoI, mulRealShoI, mulCplxShoI, mulTimeShoI, mulError, mulError, mulRemaShoI, mulCxmaShoI, mulShoIShoI, mulError},
/* X Conf */ {mulError,    mulError,    mulError,    mulError,    mulError, mulError, mulError,    mulError,    mulError,    mulError}
};
// clang-format on
