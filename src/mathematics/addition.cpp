/*
 * Adds Y and X and leaves the sum in X, for numbers, times, dates, matrices and strings. fnAdd
 * hands the addition table to runDyadicOperation, which saves last X, picks a handler by the two
 * data types and finishes with adjustResult. The numeric handlers other than addShoIShoI are
 * one-line calls into shared routines whose subtract flag chooses between Y + X and Y - X, while
 * the string handlers end in _addString. Failures travel through the global lastErrorCode, so an
 * error still pending when a handler starts would make its checks stop early.
 */
#include "mathematics/addition.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/charString.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "display/fractions.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "display/display.h"
#include "mathematics/angles.h"
#include "mathematics/longIntegerArithmetic.h"
#include "mathematics/matrix.h"
#include "mathematics/matrixServices.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"

#include <cstdio>
#include <cstring>

namespace {

// In both operation types the left operand is Y's value and the right one X's, which lets one
// routine serve sum and difference. The result may overwrite an operand, and the callers below
// rely on that.
typedef void (*real34Operation_t)(real34_t *res, const real34_t *lhs, const real34_t *rhs, realContext_t *ctx);
typedef void (*realOperation_t)(real_t *res, const real_t *lhs, const real_t *rhs, realContext_t *ctx);

real34Operation_t real34Operation(bool subtract) {
  return subtract ? real34Subtract : real34Add;
}
realOperation_t realOperation(bool subtract) {
  return subtract ? realSubtract : realAdd;
}

bool failed(void) {
  return lastErrorCode != ERROR_NONE;
}

bool isMatrix(uint32_t dataType) {
  return dataType == dtReal34Matrix || dataType == dtComplex34Matrix;
}

// The digits results of the working form are rounded to.
uint16_t resultDigits(void) {
  // Zero and anything above 34 mean the full 34 digits that a real34 holds; a setting of 12, say,
  // is used as it is.
  return (significantDigits == 0 || significantDigits > 34) ? 34 : significantDigits;
}

// A long or short integer register as a working real at 39 digits.
void integerToReal(calcRegister_t regist, real_t *value) {
  if(getRegisterDataType(regist) == dtLongInteger) {
    convertLongIntegerRegisterToReal(regist, value, &ctxtReal39);
  }
  else {
    convertShortIntegerRegisterToReal(regist, value, &ctxtReal39);
  }
}

// A long or short integer register as a long integer (initialised here).
void integerToLongInteger(calcRegister_t regist, longInteger_t value) {
  if(getRegisterDataType(regist) == dtLongInteger) {
    convertLongIntegerRegisterToLongInteger(regist, value);
  }
  else {
    convertShortIntegerRegisterToLongInteger(regist, value);
  }
}

// Removes one leading blank.
void trimOneLeadingBlank(char *text) {
  if(text[0] == ' ') {
    // The length of the untrimmed text is exactly the number of bytes to move: for a blank
    // followed by 12 it is 3, covering both digits and the terminator.
    memmove(text, text + 1, strlen(text));
  }
}

// X's display text into tmpString, as the string concatenation shows it.
void displayTextOfX(void) {
  const calcRegister_t x = REGISTER_X;
  switch(getRegisterDataType(x)) {
    case dtLongInteger:
      longIntegerRegisterToDisplayString(x, tmpString, TMP_STR_LENGTH, 400, 50, false);
      break;
    case dtReal34:
      // With FLAG_FRACT set the fraction text is used as it comes; only the decimal form has its
      // leading blank removed.
      if(getSystemFlag(FLAG_FRACT)) {
        fractionToDisplayString(x, tmpString);
      }
      else {
        real34ToDisplayString(REGISTER_REAL34_DATA(x), getRegisterTag(x), tmpString, &standardFont, 400, 20, false, true, FULLIRFRAC);
        trimOneLeadingBlank(tmpString);
      }
      break;
    case dtComplex34:
      complex34ToDisplayString(REGISTER_COMPLEX34_DATA(x), tmpString, &numericFont, 400, 20, false, true, FULLIRFRAC, currentAngularMode,
                               getSystemFlag(FLAG_POLAR));
      trimOneLeadingBlank(tmpString);
      break;
    case dtTime:
      timeToDisplayString(x, tmpString, false);
      break;
    case dtDate:
      dateToDisplayString(x, tmpString);
      break;
    case dtReal34Matrix:
      real34MatrixToDisplayString(x, tmpString);
      break;
    case dtComplex34Matrix:
      complex34MatrixToDisplayString(x, tmpString);
      break;
    case dtShortInteger:
      shortIntegerToDisplayString(x, tmpString, false, 0);
      break;
    default:
      tmpString[0] = 0;
      break;
  }
}

// "" + X style: Y a string, X any value but a string: X's text appended.
void appendDisplayTextOfX(void) {
  displayTextOfX();
  _addString(tmpString);
}

// The message names X before Y: a 2 x 3 matrix in X and a 3 x 2 matrix in Y are reported as a 2 x
// 3 matrix that cannot be added to a 3 x 2 one. The complex flag is true when either operand was
// complex, since a real partner has been converted by then.
void matrixMismatch(bool subtract, bool complex, const matrixHeader_t *y, const matrixHeader_t *x) {
  displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
  const char *function = subtract ? (complex ? "In function subCxmaCxma:" : "In function subRemaRema:")
                                  : (complex ? "In function addCxmaCxma:" : "In function addRemaRema:");
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH,
           subtract ? "cannot subtract %d" STD_CROSS "%d-matrix from %d" STD_CROSS "%d-matrix" : "cannot add %d" STD_CROSS "%d-matrix to %d" STD_CROSS "%d-matrix",
           (int)x->matrixRows, (int)x->matrixColumns, (int)y->matrixRows, (int)y->matrixColumns);
  moreInfoOnError(function, errorMessage, nullptr, nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------
// The item
// ---------------------------------------------------------------------------

void runDyadicOperation(const dyadicHandler_t table[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS],
                        dyadicHandler_t typeError, bool stopAfterFailedSave) {
  // The save must come first because the handlers overwrite X. With stopAfterFailedSave false the
  // operation goes on even though last X could not be saved.
  if(!saveLastX() && stopAfterFailedSave) {
    return;
  }
  const uint32_t typeX = getRegisterDataType(REGISTER_X);
  const uint32_t typeY = getRegisterDataType(REGISTER_Y);
  if(typeX < NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS && typeY < NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS) {
    // The table is indexed by X first, while handler names give Y first: a real in Y and a long
    // integer in X select table[dtLongInteger][dtReal34], which in the addition table is
    // addRealLonI. The range check above keeps both indices inside the table.
    table[typeX][typeY]();
  }
  else {
    typeError();
  }
  // This runs after a failed handler as well, so handlers only report trouble through
  // lastErrorCode and leave the finishing to this call.
  adjustResult(REGISTER_X, true, true, REGISTER_X, REGISTER_Y, -1);
}

void fnAdd(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  runDyadicOperation(addition, addError, true);
}

void addComplex(const real_t *aReal, const real_t *aImag, const real_t *bReal, const real_t *bImag, real_t *resReal, real_t *resImag,
                realContext_t *realContext) {
  // The real result is written before the imaginary parts are read, so resReal must not be the
  // same variable as aImag or bImag. Writing resReal over aReal or bReal does no harm.
  realAdd(resReal, aReal, bReal, realContext);
  realAdd(resImag, aImag, bImag, realContext);
}

void addError(void) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  char toY[64];
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot add %s", getRegisterDataTypeName(REGISTER_X, true, false));
  snprintf(toY, sizeof(toY), "to %s", getRegisterDataTypeName(REGISTER_Y, true, false));
  moreInfoOnError("In function fnAdd:", errorMessage, toY, nullptr);
}

// ---------------------------------------------------------------------------
// Shared sums and differences
// ---------------------------------------------------------------------------

// Exact: guarded long-integer arithmetic.
void integerSumOrDifference(bool subtract) {
  // Two long integers of one limb (the counters and sums of programs): in
  // machine integers, the result written as the general path writes it.
  int64_t smallY, smallX;
  if(longIntegerRegisterToSmallInt64(REGISTER_Y, &smallY) && longIntegerRegisterToSmallInt64(REGISTER_X, &smallX)) {
    convertInt64ToLongIntegerRegister(subtract ? smallY - smallX : smallY + smallX, REGISTER_X);
    return;
  }
  longInteger_t y, x;
  integerToLongInteger(REGISTER_Y, y);
  integerToLongInteger(REGISTER_X, x);
  if(subtract) {
    // x is both the right operand and the result. If the arithmetic fails, X's register is not
    // written, yet both long integers are freed on either path.
    longIntegerSubtract(y, x, x);
  }
  else {
    longIntegerAdd(y, x, x);
  }
  if(!failed()) {
    convertLongIntegerToLongIntegerRegister(x, REGISTER_X);
  }
  longIntegerFree(y);
  longIntegerFree(x);
}

// Register form for two untagged reals, working form otherwise.
void realSumOrDifference(bool subtract) {
  const uint32_t typeY = getRegisterDataType(REGISTER_Y);
  const uint32_t typeX = getRegisterDataType(REGISTER_X);
  // Only a real is taken to carry an angular mode, in the low four bits of its tag. An integer
  // counts as amNone because its tag has another meaning, the base in the case of a short integer.
  const uint32_t modeY = typeY == dtReal34 ? (getRegisterTag(REGISTER_Y) & 0x0f) : (uint32_t)amNone;
  const uint32_t modeX = typeX == dtReal34 ? (getRegisterTag(REGISTER_X) & 0x0f) : (uint32_t)amNone;

  // Two plain reals are combined directly at 34 digits, with no conversion and a single rounding.
  // An untagged real paired with an integer goes on to the working form.
  if(typeY == dtReal34 && typeX == dtReal34 && modeY == amNone && modeX == amNone) {
    real34Operation(subtract)(REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(REGISTER_Y), REGISTER_REAL34_DATA(REGISTER_X), &ctxtReal34);
    return;
  }

  real_t y, x;
  if(typeY == dtReal34) {
    real34ToReal(REGISTER_REAL34_DATA(REGISTER_Y), &y);
  }
  else {
    integerToReal(REGISTER_Y, &y);
  }
  if(typeX == dtReal34) {
    real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &x);
  }
  else {
    integerToReal(REGISTER_X, &x);
  }

  uint32_t resultTag = amNone;
  // One tagged operand is enough to make the result an angle in the current mode. With degrees
  // current, 200 tagged as gradians plus an untagged 90 becomes 180 + 90 = 270 degrees.
  if(modeY != amNone || modeX != amNone) {
    // An untagged operand, and an integer, count as being in the current mode.
    convertAngleFromTo(&y, modeY == amNone ? currentAngularMode : modeY, currentAngularMode, &ctxtReal39);
    convertAngleFromTo(&x, modeX == amNone ? currentAngularMode : modeX, currentAngularMode, &ctxtReal39);
    resultTag = currentAngularMode;
  }
  realOperation(subtract)(&x, &y, &x, &ctxtReal39);
  convertRealToResultRegister(&x, REGISTER_X, resultTag);
}

// Register form, except with a long integer (working form on the real part).
void complexSumOrDifference(bool subtract) {
  const real34Operation_t operation = real34Operation(subtract);
  uint32_t typeY = getRegisterDataType(REGISTER_Y);
  uint32_t typeX = getRegisterDataType(REGISTER_X);

  // Short integers are turned into reals in their own registers, which leaves only reals, long
  // integers and complex numbers to tell apart below.
  if(typeY == dtShortInteger) {
    convertShortIntegerRegisterToReal34Register(REGISTER_Y, REGISTER_Y);
    if(failed()) {
      return;
    }
    typeY = dtReal34;
  }
  if(typeX == dtShortInteger) {
    convertShortIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
    if(failed()) {
      return;
    }
    typeX = dtReal34;
  }

  if(typeX == dtComplex34) {
    real34_t *xParts = REGISTER_REAL34_DATA(REGISTER_X);
    const real34_t *yParts = REGISTER_REAL34_DATA(REGISTER_Y);
    if(typeY == dtComplex34) {
      operation(xParts, yParts, xParts, &ctxtReal34);
      operation(xParts + 1, yParts + 1, xParts + 1, &ctxtReal34);
      return;
    }
    if(typeY == dtReal34) {
      operation(xParts, yParts, xParts, &ctxtReal34);
    }
    else {
      // A long integer can exceed 34 digits, so it meets the real part at 39 digits and the
      // rounding comes at the end. The imaginary half of X has to survive this store, as it is
      // still needed below.
      real_t y, xReal;
      convertLongIntegerRegisterToReal(REGISTER_Y, &y, &ctxtReal39);
      real34ToReal(xParts, &xReal);
      realOperation(subtract)(&xReal, &y, &xReal, &ctxtReal39);
      convertRealToReal34ResultRegister(&xReal, REGISTER_X);
    }
    // Y has no imaginary part here, so in a difference the result's is 0 minus X's: 5 - (2 + 3i) =
    // 3 - 3i. A sum keeps X's as it stands.
    if(subtract) {
      real34ChangeSign(xParts + 1);
    }
    return;
  }

  // Y complex, X a real or a long integer: X becomes complex.
  if(typeX == dtReal34) {
    real34_t *yParts = REGISTER_REAL34_DATA(REGISTER_Y);
    operation(yParts, yParts, REGISTER_REAL34_DATA(REGISTER_X), &ctxtReal34);
    reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
    if(failed()) {
      return;
    }
    real34Copy(REGISTER_REAL34_DATA(REGISTER_X), yParts);
    real34Copy(REGISTER_REAL34_DATA(REGISTER_X) + 1, yParts + 1);
    return;
  }
  real_t x, yReal;
  // X's integer is read out before the register is turned into a complex number, which discards
  // it.
  convertLongIntegerRegisterToReal(REGISTER_X, &x, &ctxtReal39);
  reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  if(failed()) {
    return;
  }
  const real34_t *yParts = REGISTER_REAL34_DATA(REGISTER_Y);
  real34ToReal(yParts, &yReal);
  realOperation(subtract)(&yReal, &yReal, &x, &ctxtReal39);
  convertRealToReal34ResultRegister(&yReal, REGISTER_X);
  real34Copy(REGISTER_REAL34_DATA(REGISTER_X) + 1, yParts + 1);
}

// Hours and seconds, register form.
void timeSumOrDifference(bool subtract, dyadicHandler_t typeError) {
  const calcRegister_t operands[2] = {REGISTER_Y, REGISTER_X};
  // Both operands are checked before either is converted, so that a tagged real, which is an
  // angle, raises the type error before any register has been changed.
  for(const calcRegister_t regist : operands) {
    if(getRegisterDataType(regist) == dtReal34 && getRegisterTag(regist) != amNone) {
      typeError();
      return;
    }
  }
  // Numbers become times in place and an operand that is a time already passes through the default
  // branch, after which both registers hold a real34 and can be combined directly.
  for(const calcRegister_t regist : operands) {
    switch(getRegisterDataType(regist)) {
      case dtReal34:
        convertReal34RegisterToTimeRegister(regist, regist);
        break;
      case dtLongInteger:
        convertLongIntegerRegisterToTimeRegister(regist, regist);
        break;
      default:
        break;
    }
    if(failed()) {
      return;
    }
  }
  real34Operation(subtract)(REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(REGISTER_Y), REGISTER_REAL34_DATA(REGISTER_X), &ctxtReal34);
}

// Whole days of 86400 seconds, register form.
void dateSumOrDifference(bool subtract, dyadicHandler_t typeError) {
  const bool dateInY = getRegisterDataType(REGISTER_Y) == dtDate;
  const calcRegister_t days = dateInY ? REGISTER_X : REGISTER_Y;

  if(getRegisterDataType(days) == dtReal34) {
    if(getRegisterTag(days) != amNone) {
      typeError();
      return;
    }
    // Fractions of a day are rounded away in the current rounding mode, in place, before the
    // multiplication. An angle was refused above because it is no count of days.
    real34ToIntegralValue(REGISTER_REAL34_DATA(days), REGISTER_REAL34_DATA(days), &ctxtReal34, currentRoundingMode());
  }
  else {
    convertLongIntegerRegisterToReal34Register(days, days);
    if(failed()) {
      return;
    }
  }
  real34_t seconds;
  // The seconds are kept in a local because X, when it holds the days, is about to become the date
  // result. Two days give 2 x 86400 = 172800 seconds.
  real34Multiply(&seconds, REGISTER_REAL34_DATA(days), const34_86400, &ctxtReal34);

  if(dateInY) {
    reallocateRegister(REGISTER_X, dtDate, REAL34_SIZE_IN_BLOCKS, amNone);
    if(failed()) {
      return;
    }
    real34Operation(subtract)(REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(REGISTER_Y), &seconds, &ctxtReal34);
  }
  else {
    real34Operation(subtract)(REGISTER_REAL34_DATA(REGISTER_X), &seconds, REGISTER_REAL34_DATA(REGISTER_X), &ctxtReal34);
  }
}

// In place on the matrix register's elements, in row-major order.
void matrixScalarSumOrDifference(bool subtract, dyadicHandler_t realRealHandler) {
  const bool matrixInY = isMatrix(getRegisterDataType(REGISTER_Y));
  const calcRegister_t matrixRegister = matrixInY ? REGISTER_Y : REGISTER_X;
  const calcRegister_t scalarRegister = matrixInY ? REGISTER_X : REGISTER_Y;
  uint32_t matrixType = getRegisterDataType(matrixRegister);
  const uint32_t scalarType = getRegisterDataType(scalarRegister);

  // A real element has no room for an imaginary part, so the matrix is widened before a complex
  // number is combined with it.
  if(matrixType == dtReal34Matrix && scalarType == dtComplex34) {
    convertReal34MatrixRegisterToComplex34MatrixRegister(matrixRegister, matrixRegister);
    if(failed()) {
      return;
    }
    matrixType = dtComplex34Matrix;
  }
  // An angle against a real matrix needs the mode conversion that realRealHandler performs; the
  // in-place loops below do not look at tags. With a complex matrix the tag is therefore ignored.
  if(matrixType == dtReal34Matrix && scalarType == dtReal34 && getRegisterTag(scalarRegister) != amNone) {
    if(matrixInY) {
      elementwiseRemaReal(realRealHandler);
    }
    else {
      elementwiseRealRema(realRealHandler);
    }
    return;
  }

  // The number: an integer once as a working real, a real or complex as stored.
  const bool integerScalar = scalarType == dtLongInteger || scalarType == dtShortInteger;
  real_t integerValue;
  real34_t scalarParts[2];
  if(integerScalar) {
    integerToReal(scalarRegister, &integerValue);
  }
  else {
    real34Copy(scalarParts, REGISTER_REAL34_DATA(scalarRegister));
    if(scalarType == dtComplex34) {
      real34Copy(scalarParts + 1, REGISTER_REAL34_DATA(scalarRegister) + 1);
    }
  }
  const real34Operation_t operation = real34Operation(subtract);
  const realOperation_t workingOperation = realOperation(subtract);
  const uint16_t digits = resultDigits();

  // element := element op number (matrix in Y) or number op element (matrix in X)
  auto combine = [&](real34_t *element, const real34_t *number) {
    if(integerScalar) {
      // An integer is combined at 39 digits and only then rounded to the chosen digits and packed
      // into the element; a stored real or complex number skips this and uses real34 arithmetic on
      // the element itself.
      real_t e;
      real34ToReal(element, &e);
      if(matrixInY) {
        workingOperation(&e, &e, &integerValue, &ctxtReal39);
      }
      else {
        workingOperation(&e, &integerValue, &e, &ctxtReal39);
      }
      roundToSignificantDigits(&e, &e, digits, &ctxtReal39);
      realToReal34(&e, element);
    }
    else if(matrixInY) {
      operation(element, element, number, &ctxtReal34);
    }
    else {
      operation(element, number, element, &ctxtReal34);
    }
  };

  if(matrixType == dtReal34Matrix) {
    real34Matrix_t matrix;
    linkToRealMatrixRegister(matrixRegister, &matrix);
    const size_t count = (size_t)matrix.header.matrixRows * matrix.header.matrixColumns;
    for(size_t i = 0; i < count; i++) {
      combine(matrix.matrixElements + i, scalarParts);
    }
  }
  else {
    complex34Matrix_t matrix;
    linkToComplexMatrixRegister(matrixRegister, &matrix);
    const size_t count = (size_t)matrix.header.matrixRows * matrix.header.matrixColumns;
    // number - element with a number that is not complex: the imaginary part is negated.
    const bool negateImaginary = subtract && !matrixInY && scalarType != dtComplex34;
    // combine handles the real part in every case. The imaginary part needs work only when the
    // number is complex, or when the element is subtracted from a number that is not: 1 - (4 - 2i)
    // = -3 + 2i.
    for(size_t i = 0; i < count; i++) {
      combine(&matrix.matrixElements[i].re, scalarParts);
      if(scalarType == dtComplex34) {
        if(matrixInY) {
          operation(&matrix.matrixElements[i].im, &matrix.matrixElements[i].im, scalarParts + 1, &ctxtReal34);
        }
        else {
          operation(&matrix.matrixElements[i].im, scalarParts + 1, &matrix.matrixElements[i].im, &ctxtReal34);
        }
      }
      else if(negateImaginary) {
        real34ChangeSign(&matrix.matrixElements[i].im);
      }
    }
  }

  // The result was built in place in Y, so the registers are swapped to bring it into X, where
  // runDyadicOperation expects it. With the matrix in X it is already there.
  if(matrixInY) {
    fnSwapXY(NOPARAM);
  }
}

// Y linked, X copied into a working matrix that receives the result.
void matrixSumOrDifference(bool subtract) {
  uint32_t typeY = getRegisterDataType(REGISTER_Y);
  const uint32_t typeX = getRegisterDataType(REGISTER_X);
  // Differing types mean that one matrix is real and the other complex; the real one is converted
  // in its own register so that the complex branch below can serve the pair.
  if(typeY != typeX) {
    const calcRegister_t realMatrix = typeY == dtReal34Matrix ? REGISTER_Y : REGISTER_X;
    convertReal34MatrixRegisterToComplex34MatrixRegister(realMatrix, realMatrix);
    if(failed()) {
      return;
    }
    typeY = dtComplex34Matrix;
  }

  if(typeY == dtReal34Matrix) {
    real34Matrix_t y, copy = {};
    linkToRealMatrixRegister(REGISTER_Y, &y);
    convertReal34MatrixRegisterToReal34Matrix(REGISTER_X, &copy);
    if(failed()) {
      return;
    }
    // Elements are paired by position, so both dimensions must agree; equal element counts are not
    // enough, as with 2 x 3 and 3 x 2. On a mismatch nothing is written back to X, and the copy is
    // still freed.
    if(y.header.matrixRows != copy.header.matrixRows || y.header.matrixColumns != copy.header.matrixColumns) {
      matrixMismatch(subtract, false, &y.header, &copy.header);
    }
    else {
      if(subtract) {
        subtractRealMatrices(&y, &copy, &copy);
      }
      else {
        addRealMatrices(&y, &copy, &copy);
      }
      convertReal34MatrixToReal34MatrixRegister(&copy, REGISTER_X);
    }
    realMatrixFree(&copy);
  }
  else {
    complex34Matrix_t y, copy = {};
    linkToComplexMatrixRegister(REGISTER_Y, &y);
    convertComplex34MatrixRegisterToComplex34Matrix(REGISTER_X, &copy);
    if(failed()) {
      return;
    }
    if(y.header.matrixRows != copy.header.matrixRows || y.header.matrixColumns != copy.header.matrixColumns) {
      matrixMismatch(subtract, true, &y.header, &copy.header);
    }
    else {
      if(subtract) {
        subtractComplexMatrices(&y, &copy, &copy);
      }
      else {
        addComplexMatrices(&y, &copy, &copy);
      }
      convertComplex34MatrixToComplex34MatrixRegister(&copy, REGISTER_X);
    }
    complexMatrixFree(&copy);
  }
}

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------

void _addString(const char *stringToAppend) {
  // stringToAppend must not point into X, because X is reallocated before the bytes are copied;
  // the callers here pass tmpString.
  const char *yText = REGISTER_STRING_DATA(REGISTER_Y);
  // The limit counts glyphs while the storage below counts bytes, since the two lengths can
  // differ. It is tested before X is reallocated, so a text that is too long does not cost the
  // operands their contents.
  const int32_t glyphsY = stringGlyphLength(yText);
  const int32_t glyphsAppended = stringGlyphLength(stringToAppend);
  const int32_t glyphs = glyphsY + glyphsAppended;
  if(glyphs > MAX_NUMBER_OF_GLYPHS_IN_STRING) {
    displayCalcErrorMessage(ERROR_STRING_WOULD_BE_TOO_LONG, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "the resulting string would be %d (Y %d + X %d) characters long. Maximum is %d", (int)glyphs,
             (int)glyphsY, (int)glyphsAppended, MAX_NUMBER_OF_GLYPHS_IN_STRING);
    moreInfoOnError("In function _addString:", errorMessage, nullptr, nullptr);
    return;
  }

  const size_t bytesY = strlen(yText);
  const size_t bytesAppended = strlen(stringToAppend);
  // The register is sized in 4-byte blocks: one byte is added for the terminator and 3 to round
  // up. Texts of 5 and 2 bytes need (7 + 1 + 3) / 4 = 2 blocks, while 8 bytes in all need 3.
  reallocateRegister(REGISTER_X, dtString, (uint16_t)((bytesY + bytesAppended + 1 + 3) / 4), amNone);
  if(failed()) {
    return;
  }
  char *xText = REGISTER_STRING_DATA(REGISTER_X);
  // Y's address is asked for again after the reallocation instead of reusing yText. This copy
  // leaves out the terminator, which the next one brings along as its extra byte.
  memmove(xText, REGISTER_STRING_DATA(REGISTER_Y), bytesY);
  memmove(xText + bytesY, stringToAppend, bytesAppended + 1);
}

void addStriStri(void) {
  // X is about to be reallocated: its text goes to tmpString first.
  strcpy(tmpString, REGISTER_STRING_DATA(REGISTER_X));
  _addString(tmpString);
}

// These handlers differ only in the table cell they fill; displayTextOfX looks at X's type again
// to choose the format.
void addStriLonI(void) { appendDisplayTextOfX(); }
void addStriReal(void) { appendDisplayTextOfX(); }
void addStriCplx(void) { appendDisplayTextOfX(); }
void addStriTime(void) { appendDisplayTextOfX(); }
void addStriDate(void) { appendDisplayTextOfX(); }
void addStriRema(void) { appendDisplayTextOfX(); }
void addStriCxma(void) { appendDisplayTextOfX(); }
void addStriShoI(void) { appendDisplayTextOfX(); }

// Builds the text in two joins, with TEMP_REGISTER_1 holding X meanwhile. For Y = 5 and X = "abc",
// X becomes 5 and Y the empty string, the first join makes X "5", that moves to Y, "abc" returns
// to X, and the second join gives "5abc".
void addRegYStri(void) {
  copySourceRegisterToDestRegister(REGISTER_X, TEMP_REGISTER_1);
  if(failed()) {
    return;
  }
  // After this copy X has the type of old Y, which is not a string, so the table lookup below
  // lands on one of the addStri handlers and cannot come back here.
  copySourceRegisterToDestRegister(REGISTER_Y, REGISTER_X);
  if(failed()) {
    return;
  }
  // One block of 4 bytes is enough for the terminator that makes Y the empty string.
  reallocateRegister(REGISTER_Y, dtString, 1, amNone);
  if(failed()) {
    return;
  }
  REGISTER_STRING_DATA(REGISTER_Y)[0] = 0;

  // "" + old Y: its display text, then that text followed by old X.
  addition[getRegisterDataType(REGISTER_X)][dtString]();
  if(failed()) {
    return;
  }
  copySourceRegisterToDestRegister(REGISTER_X, REGISTER_Y);
  if(failed()) {
    return;
  }
  copySourceRegisterToDestRegister(TEMP_REGISTER_1, REGISTER_X);
  if(failed()) {
    return;
  }
  addStriStri();
}

// ---------------------------------------------------------------------------
// Handlers
// ---------------------------------------------------------------------------

// Integers: exact
void addLonILonI(void) { integerSumOrDifference(false); }
// A mixed pair yields a long integer whichever side the short one is on, as integerSumOrDifference
// stores its result in that form.
void addLonIShoI(void) { integerSumOrDifference(false); }
void addShoILonI(void) { integerSumOrDifference(false); }

// Short integers: in the word size and sign mode; the result has Y's base.
void addShoIShoI(void) {
  // Both words are read before X is changed. The base lives in the register tag, so giving X the
  // tag of Y is enough: base 16 in Y and base 10 in X give a sum in base 16.
  const uint64_t y = *REGISTER_SHORT_INTEGER_DATA(REGISTER_Y);
  const uint64_t x = *REGISTER_SHORT_INTEGER_DATA(REGISTER_X);
  setRegisterTag(REGISTER_X, getRegisterTag(REGISTER_Y));
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_intAdd(y, x);
}

// Integers and reals, reals and reals: angles in the current mode
void addLonIReal(void) { realSumOrDifference(false); }
void addShoIReal(void) { realSumOrDifference(false); }
void addRealLonI(void) { realSumOrDifference(false); }
void addRealShoI(void) { realSumOrDifference(false); }
void addRealReal(void) { realSumOrDifference(false); }

// Complex numbers
void addLonICplx(void) { complexSumOrDifference(false); }
void addRealCplx(void) { complexSumOrDifference(false); }
void addShoICplx(void) { complexSumOrDifference(false); }
void addCplxLonI(void) { complexSumOrDifference(false); }
void addCplxReal(void) { complexSumOrDifference(false); }
void addCplxShoI(void) { complexSumOrDifference(false); }
void addCplxCplx(void) { complexSumOrDifference(false); }

// Times: numbers are hours
void addTimeTime(void) { timeSumOrDifference(false, addError); }
void addTimeLonI(void) { timeSumOrDifference(false, addError); }
// addError is handed down because a tagged real gets past the table, which sees only its data
// type, and is refused inside the routine.
void addTimeReal(void) { timeSumOrDifference(false, addError); }
void addLonITime(void) { timeSumOrDifference(false, addError); }
void addRealTime(void) { timeSumOrDifference(false, addError); }

// Dates: numbers are days
void addDateLonI(void) { dateSumOrDifference(false, addError); }
void addDateReal(void) { dateSumOrDifference(false, addError); }
// The date may stand on either side of a sum; in both cases the result is a date in X.
void addLonIDate(void) { dateSumOrDifference(false, addError); }
void addRealDate(void) { dateSumOrDifference(false, addError); }

// Matrices and numbers
void addRemaLonI(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addRemaShoI(void) { matrixScalarSumOrDifference(false, addRealReal); }
// addRealReal comes into use only for a real matrix with a tagged real; the other pairs in this
// group pass it without effect.
void addRemaReal(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addRemaCplx(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addLonIRema(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addShoIRema(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addRealRema(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addCplxRema(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addCxmaLonI(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addCxmaShoI(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addCxmaReal(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addCxmaCplx(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addLonICxma(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addShoICxma(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addRealCxma(void) { matrixScalarSumOrDifference(false, addRealReal); }
void addCplxCxma(void) { matrixScalarSumOrDifference(false, addRealReal); }

// Matrices and matrices
void addRemaRema(void) { matrixSumOrDifference(false); }
void addRemaCxma(void) { matrixSumOrDifference(false); }
void addCxmaRema(void) { matrixSumOrDifference(false); }
void addCxmaCxma(void) { matrixSumOrDifference(false); }

// ---------------------------------------------------------------------------
// The table: [data type of X][data type of Y]
// ---------------------------------------------------------------------------

const dyadicHandler_t addition[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS] = {
  // Y:  LonI         Real         Cplx         Time         Date         Stri         Rema         Cxma         ShoI         Conf
  /* X LonI */ {addLonILonI, addRealLonI, addCplxLonI, addTimeLonI, addDateLonI, addStriLonI, addRemaLonI, addCxmaLonI, addShoILonI, addError},
  /* X Real */ {addLonIReal, addRealReal, addCplxReal, addTimeReal, addDateReal, addStriReal, addRemaReal, addCxmaReal, addShoIReal, addError},
  /* X Cplx */ {addLonICplx, addRealCplx, addCplxCplx, addError,    addError,    addStriCplx, addRemaCplx, addCxmaCplx, addShoICplx, addError},
  /* X Time */ {addLonITime, addRealTime, addError,    addTimeTime, addError,    addStriTime, addError,    addError,    addError,    addError},
  /* X Date */ {addLonIDate, addRealDate, addError,    addError,    addError,    addStriDate, addError,    addError,    addError,    addError},
  /* X Stri */ {addRegYStri, addRegYStri, addRegYStri, addRegYStri, addRegYStri, addStriStri, addRegYStri, addRegYStri, addRegYStri, addError},
  /* X Rema */ {addLonIRema, addRealRema, addCplxRema, addError,    addError,    addStriRema, addRemaRema, addCxmaRema, addShoIRema, addError},
  /* X Cxma */ {addLonICxma, addRealCxma, addCplxCxma, addError,    addError,    addStriCxma, addRemaCxma, addCxmaCxma, addShoICxma, addError},
  /* X ShoI */ {addLonIShoI, addRealShoI, addCplxShoI, addError,    addError,    addStriShoI, addRemaShoI, addCxmaShoI, addShoIShoI, addError},
  /* X Conf */ {addError,    addError,    addError,    addError,    addError,    addError,    addError,    addError,    addError,    addError},
};
