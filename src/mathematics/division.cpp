/*
 * Divides Y by X for the pairs of data types that have a quotient and leaves the result in X.
 * fnDivide hands the table at the end to runDyadicOperation; a row stands for the type of X and a
 * column for the type of Y, while handler names give the type of Y first. Handlers for mixed pairs
 * often convert one operand in its register, check that its type really changed, and go on to the
 * handler of the new pair. For reals and times FLAG_SPCRES decides whether a zero divisor gives
 * NaN or an infinity, or raises a domain error. A pair with a date, a string or a configuration is
 * a type error.
 */
#include "mathematics/division.h"
#include "core/calculatorSettings.h"

#include "mathematics/addition.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "mathematics/angles.h"
#include "mathematics/complexKernels.h"
#include "mathematics/matrix.h"
#include "mathematics/matrixProducts.h"
#include "mathematics/shortIntegers.h"

#include <cstdio>

namespace {

// The angular mode of a real's tag (amNone: a plain number).
uint32_t angleTag(calcRegister_t regist) {
  // The bits above the low four are ignored. Callers compare the result with amNone, so amNone has
  // to fit in these four bits.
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

// A real as stored, or an integer at 39 digits.
void readRealOrInteger(calcRegister_t regist, real_t *value) {
  if(getRegisterDataType(regist) == dtReal34) {
    real34ToReal(REGISTER_REAL34_DATA(regist), value);
  }
  else {
    readIntegerAsReal(regist, value);
  }
}

// Initialises value with the long or short integer in regist.
void readLongInteger(calcRegister_t regist, longInteger_t value) {
  // Both conversions initialise value, so the caller passes it uninitialised and must free it
  // afterwards.
  if(getRegisterDataType(regist) == dtShortInteger) {
    convertShortIntegerRegisterToLongInteger(regist, value);
  }
  else {
    convertLongIntegerRegisterToLongInteger(regist, value);
  }
}

bool specialResultsAllowed(void) {
  return getSystemFlag(FLAG_SPCRES);
}

// The domain error of a division by zero, with its detail.
void divisionByZero(const char *handler, const char *text) {
  char line[64];
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  snprintf(line, sizeof(line), "In function %s:", handler);
  moreInfoOnError(line, text, nullptr, nullptr);
}

// X (a real34, time or date register) := value.
void setX(const real_t *value) {
  // Only the data is written; X must already have the type and tag that the result is to have.
  realToReal34(value, REGISTER_REAL34_DATA(REGISTER_X));
}

// The result of a division by zero: with special results NaN for a zero
// dividend and the infinity of the dividend's sign otherwise, written into
// X; without them the domain error with "cannot divide 0 by 0" or text.
void resultOfDivisionByZero(bool dividendIsZero, bool dividendIsNegative, const char *handler, const char *text) {
  if(specialResultsAllowed()) {
    // The sign comes from the dividend alone: 5 divided by zero gives plus infinity even if the
    // zero is negative, and -5 gives minus infinity. X must hold a single real34 by now, which is
    // why callers change its type first.
    setX(dividendIsZero ? const_NaN : (dividendIsNegative ? const_minusInfinity : const_plusInfinity));
  }
  else {
    divisionByZero(handler, dividendIsZero ? "cannot divide 0 by 0" : text);
  }
}

// fnDivide goes on to the handler after a failed copy into L, with that
// error pending. The matrix write-backs tell from lastErrorCode whether
// their reallocation worked, so they run with no error pending; the earlier
// error is put back unless a new one came.
uint8_t setPendingErrorAside(void) {
  const uint8_t pending = lastErrorCode;
  lastErrorCode = ERROR_NONE;
  return pending;
}

void restorePendingError(uint8_t pending) {
  // An error raised by the write-back takes precedence over the older one.
  if(lastErrorCode == ERROR_NONE) {
    lastErrorCode = pending;
  }
}

void writeRealMatrixIntoX(const real34Matrix_t *matrix) {
  const uint8_t pending = setPendingErrorAside();
  // The matrix is only read here; a caller that had a quotient allocated still has to free it.
  convertReal34MatrixToReal34MatrixRegister(matrix, REGISTER_X);
  restorePendingError(pending);
}

void writeComplexMatrixIntoX(const complex34Matrix_t *matrix) {
  const uint8_t pending = setPendingErrorAside();
  convertComplex34MatrixToComplex34MatrixRegister(matrix, REGISTER_X);
  restorePendingError(pending);
}

// The real matrix register as a complex matrix register; false when memory was short.
bool toComplexMatrixRegister(calcRegister_t regist) {
  const uint8_t pending = setPendingErrorAside();
  convertReal34MatrixRegisterToComplex34MatrixRegister(regist, regist);
  restorePendingError(pending);
  // The type is tested instead of lastErrorCode, because the code may hold the earlier error that
  // was just put back.
  return getRegisterDataType(regist) == dtComplex34Matrix;
}

bool anyZeroElement(const real34Matrix_t *matrix) {
  const size_t count = (size_t)matrix->header.matrixRows * matrix->header.matrixColumns;
  // One zero is enough to refuse the whole matrix. Callers ask before they divide, so X is still
  // untouched when the error is raised.
  for(size_t i = 0; i < count; i++) {
    if(real34IsZero(matrix->matrixElements + i)) {
      return true;
    }
  }
  return false;
}

// Y (long or short integer) / X (long or short integer), truncated toward
// zero, as a long integer; a zero divisor is an error.
void truncatedIntegerQuotient(const char *handler, const char *text) {
  longInteger_t y, x;
  readLongInteger(REGISTER_Y, y);
  readLongInteger(REGISTER_X, x);
  if(longIntegerIsZero(x)) {
    divisionByZero(handler, text);
  }
  else {
    // The quotient replaces the divisor in x and drops the fraction: -7 by 2 gives -3. Both
    // integers are freed below on either path.
    longIntegerDivide(y, x, x);
    convertLongIntegerToLongIntegerRegister(x, REGISTER_X);
  }
  longIntegerFree(y);
  longIntegerFree(x);
}

// Y (integer) / X (real): an angle divisor counts as its stored number.
void integerByReal(const char *handler, const char *text) {
  // Clearing the tag first means that the NaN or infinity written for a zero divisor is a plain
  // number too.
  setRegisterTag(REGISTER_X, amNone);
  real_t y;
  readIntegerAsReal(REGISTER_Y, &y);
  // The test comes before the division because realDivide knows nothing of FLAG_SPCRES.
  if(real34IsZero(REGISTER_REAL34_DATA(REGISTER_X))) {
    resultOfDivisionByZero(realIsZero(&y), realIsNegative(&y), handler, text);
    return;
  }
  real_t x;
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &x);
  realDivide(&y, &y, &x, &ctxtReal39);
  convertRealToResultRegister(&y, REGISTER_X, amNone);
}

// Y (real) / X (integer): an angle dividend keeps being an angle, in the
// current angular mode.
void realByInteger(const char *handler) {
  real_t x;
  // The divisor has to be read before X is reallocated, as the new real takes its place.
  readIntegerAsReal(REGISTER_X, &x);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  // A reallocation that failed shows in the type: X is then no real34, and nothing may be written
  // into it.
  if(getRegisterDataType(REGISTER_X) != dtReal34) {
    return;
  }
  const real34_t *y34 = REGISTER_REAL34_DATA(REGISTER_Y);
  if(realIsZero(&x)) {
    resultOfDivisionByZero(real34IsZero(y34), real34IsNegative(y34), handler, "cannot divide a real34 by 0");
    return;
  }
  real_t y;
  real34ToReal(y34, &y);
  const uint32_t mode = angleTag(REGISTER_Y);
  if(mode != amNone) {
    // The angle is brought to the current mode before the division: 180 degrees by 2 with radians
    // current becomes pi, then pi/2, and X is tagged with the current mode. A plain number skips
    // this and stays plain.
    convertAngleFromTo(&y, mode, currentAngularMode, &ctxtReal39);
  }
  realDivide(&y, &y, &x, &ctxtReal39);
  convertRealToResultRegister(&y, REGISTER_X, mode == amNone ? (uint32_t)amNone : (uint32_t)currentAngularMode);
}

// Y (time) / X (integer): a time.
void timeByInteger(const char *handler, bool roundToSignificantDigits) {
  real_t x;
  readIntegerAsReal(REGISTER_X, &x);
  // X becomes a time before the zero test, so that a NaN or infinity from a zero divisor is stored
  // as a time as well.
  reallocateRegister(REGISTER_X, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  if(getRegisterDataType(REGISTER_X) != dtTime) {
    return;
  }
  const real34_t *y34 = REGISTER_REAL34_DATA(REGISTER_Y);
  if(realIsZero(&x)) {
    resultOfDivisionByZero(real34IsZero(y34), real34IsNegative(y34), handler, "cannot divide time by 0");
    return;
  }
  real_t t;
  real34ToReal(y34, &t);
  realDivide(&t, &t, &x, &ctxtReal39);
  // The two divisor types store differently: a short integer sends the quotient through the result
  // conversion, while a long integer has it written straight into X at 34 digits.
  if(roundToSignificantDigits) {
    convertRealToReal34ResultRegister(&t, REGISTER_X);
  }
  else {
    setX(&t);
  }
}

// A real matrix in Y divided by the integer in X: a new matrix in X.
void realMatrixByInteger(const char *handler) {
  real_t x;
  readIntegerAsReal(REGISTER_X, &x);
  // With special results allowed a zero divisor is not stopped here but goes on to the
  // element-by-element division.
  if(!specialResultsAllowed() && realIsZero(&x)) {
    divisionByZero(handler, "cannot divide by 0");
    return;
  }
  real34Matrix_t matrix, quotient = {};
  linkToRealMatrixRegister(REGISTER_Y, &matrix);
  _divideRealMatrix(&matrix, &x, &quotient, &ctxtReal39);
  // quotient starts out empty, so a null element pointer means that no result was made: there is
  // nothing to write or to free, and X keeps its divisor.
  if(quotient.matrixElements != nullptr) {
    writeRealMatrixIntoX(&quotient);
    realMatrixFree(&quotient);
  }
}

// The integer in Y divided by every element of the real matrix in X.
void integerByRealMatrix(const char *handler) {
  real_t y;
  readIntegerAsReal(REGISTER_Y, &y);
  real34Matrix_t matrix, quotient = {};
  linkToRealMatrixRegister(REGISTER_X, &matrix);
  // Without special results the elements are checked before any division, so the error leaves the
  // matrix in X whole.
  if(!specialResultsAllowed() && anyZeroElement(&matrix)) {
    divisionByZero(handler, "cannot divide by 0");
    return;
  }
  _divideByRealMatrix(&y, &matrix, &quotient, &ctxtReal39);
  if(quotient.matrixElements != nullptr) {
    writeRealMatrixIntoX(&quotient);
    realMatrixFree(&quotient);
  }
}

void matrixMismatch(const char *function, const matrixHeader_t *y, const matrixHeader_t *x) {
  char line[100];
  displayCalcErrorMessage(ERROR_MATRIX_MISMATCH, REGISTER_Z, REGISTER_X);
  snprintf(line, sizeof(line), "cannot divide %u\x80\xd7%u-matrix and %u\x80\xd7%u-matrix",
           (unsigned)y->matrixRows, (unsigned)y->matrixColumns, (unsigned)x->matrixRows, (unsigned)x->matrixColumns);
  moreInfoOnError(function, line, nullptr, nullptr);
}

bool fitsDivisionByMatrix(const matrixHeader_t *y, const matrixHeader_t *x) {
  // Dividing by a matrix means multiplying by its inverse from the right, so X must be square and
  // its order must equal the number of columns of Y. A 2 by 3 matrix can be divided by a 3 by 3
  // one, a 3 by 2 matrix cannot.
  return x->matrixRows == x->matrixColumns && x->matrixRows == y->matrixColumns;
}

void singularMatrix(const char *function) {
  displayCalcErrorMessage(ERROR_SINGULAR_MATRIX, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, "cannot divide by a singular matrix", nullptr, nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------
// The item
// ---------------------------------------------------------------------------

void fnDivide(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  runDyadicOperation(division, divError, false);
}

void divError(void) {
  char yLine[80], xLine[80];
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  // The type names are read from the registers at this moment, so divError has to run before a
  // handler converts an operand. divTimeReal calls it directly for that reason, ahead of its
  // reallocation.
  snprintf(yLine, sizeof(yLine), "cannot divide %s", getRegisterDataTypeName(REGISTER_Y, true, false));
  snprintf(xLine, sizeof(xLine), "by %s", getRegisterDataTypeName(REGISTER_X, true, false));
  moreInfoOnError("In function fnDivide:", yLine, xLine, nullptr);
}

// ---------------------------------------------------------------------------
// Integers
// ---------------------------------------------------------------------------

void divLonILonI(void) {
  longInteger_t y, x;
  convertLongIntegerRegisterToLongInteger(REGISTER_Y, y);
  convertLongIntegerRegisterToLongInteger(REGISTER_X, x);
  // A long integer can hold neither NaN nor an infinity, so for a zero divisor both operands
  // become reals and divRealReal gives the result or the error.
  if(longIntegerIsZero(x)) {
    // The real rules of division by zero decide.
    longIntegerFree(y);
    longIntegerFree(x);
    convertLongIntegerRegisterToReal34Register(REGISTER_Y, REGISTER_Y);
    convertLongIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
    // Either conversion can fail; divRealReal reads both registers as real34 data and may run only
    // when both have that type.
    if(getRegisterDataType(REGISTER_Y) == dtReal34 && getRegisterDataType(REGISTER_X) == dtReal34) {
      divRealReal();
    }
    return;
  }
  longInteger_t quotient, remainder;
  longIntegerInit(quotient);
  longIntegerInit(remainder);
  longIntegerDivideQuotientRemainder(y, x, quotient, remainder);
  // A division without remainder stays a long integer, and others become a real: 12 by 4 gives the
  // integer 3, while 7 by 2 gives 3.5.
  if(longIntegerIsZero(remainder)) {
    convertLongIntegerToLongIntegerRegister(quotient, REGISTER_X);
  }
  else {
    real_t yReal, xReal;
    // The real quotient is computed from the original operands at 39 digits, not pieced together
    // from quotient and remainder.
    convertLongIntegerToReal(y, &yReal, &ctxtReal39);
    convertLongIntegerToReal(x, &xReal, &ctxtReal39);
    realDivide(&yReal, &yReal, &xReal, &ctxtReal39);
    convertRealToResultRegister(&yReal, REGISTER_X, amNone);
  }
  longIntegerFree(quotient);
  longIntegerFree(remainder);
  longIntegerFree(y);
  longIntegerFree(x);
}

void divLonIShoI(void) {
  convertShortIntegerRegisterToLongIntegerRegister(REGISTER_X, REGISTER_X);
  if(getRegisterDataType(REGISTER_X) == dtLongInteger) {
    // With a short integer involved the quotient is truncated and stays a long integer: 7 by 2
    // gives 3 here, where two long integers give 3.5.
    truncatedIntegerQuotient("divLonIShoI", "cannot divide a long integer by 0");
  }
}

void divShoILonI(void) {
  convertShortIntegerRegisterToLongIntegerRegister(REGISTER_Y, REGISTER_Y);
  // Y now holds a long integer in place of the short one; if the conversion failed, its type is
  // unchanged and the division is left out.
  if(getRegisterDataType(REGISTER_Y) == dtLongInteger) {
    truncatedIntegerQuotient("divShoILonI", "cannot divide a short integer by 0");
  }
}

void divShoIShoI(void) {
  const uint64_t y = *REGISTER_SHORT_INTEGER_DATA(REGISTER_Y);
  const uint64_t x = *REGISTER_SHORT_INTEGER_DATA(REGISTER_X);
  int16_t sign;
  // Zero is tested on the decoded magnitude, not on the raw word, so a word that stands for minus
  // zero counts as zero too. FLAG_SPCRES plays no part, as a short integer has no NaN or infinity.
  if(Kavlo_extract_value(x, &sign) == 0) {
    divisionByZero("divShoIShoI", "cannot divide a short integer by 0");
    return;
  }
  // The tag of a short integer is its base, so the quotient is shown in the base of the dividend.
  // Both words were copied above, before X changes.
  setRegisterTag(REGISTER_X, getRegisterTag(REGISTER_Y));
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_intDivide(y, x);
}

// ---------------------------------------------------------------------------
// Integers and reals, reals
// ---------------------------------------------------------------------------

void divLonIReal(void) {
  integerByReal("divLonIReal", "cannot divide a long integer by 0");
}

void divShoIReal(void) {
  integerByReal("divShoIReal", "cannot divide a short integer by 0");
}

void divRealLonI(void) {
  realByInteger("divRealLonI");
}

void divRealShoI(void) {
  realByInteger("divRealShoI");
}

void divRealReal(void) {
  const real34_t *y34 = REGISTER_REAL34_DATA(REGISTER_Y);
  real34_t *x34 = REGISTER_REAL34_DATA(REGISTER_X);
  // Zero is tested on the stored number before the tags are looked at, so a zero angle is treated
  // like a plain zero.
  if(real34IsZero(x34)) {
    // The tag stays as it was.
    resultOfDivisionByZero(real34IsZero(y34), real34IsNegative(y34), "divRealReal", "cannot divide a real34 by 0");
    return;
  }
  const uint32_t modeY = angleTag(REGISTER_Y);
  const uint32_t modeX = angleTag(REGISTER_X);
  // A plain dividend gives a plain number even when the divisor is an angle, whose stored number
  // is used as it stands. This path works at 34 digits directly in X.
  if(modeY == amNone) {
    real34Divide(x34, y34, x34, &ctxtReal34);
    setRegisterTag(REGISTER_X, amNone);
    return;
  }
  // The angle cases run on working reals at 39 digits, so that the conversion between modes and
  // the division are rounded to 34 digits only at the end.
  real_t y, x;
  real34ToReal(y34, &y);
  real34ToReal(x34, &x);
  if(modeX == amNone) {
    // An angle divided by a number: an angle in the current mode.
    realDivide(&y, &y, &x, &ctxtReal39);
    // The quotient is still in the unit of Y and is converted before it gets the tag of the
    // current mode; with the tag alone its size would be read wrongly.
    convertAngleFromTo(&y, modeY, currentAngularMode, &ctxtReal39);
    convertRealToResultRegister(&y, REGISTER_X, currentAngularMode);
  }
  else {
    // A ratio of angles: a plain number.
    convertAngleFromTo(&x, modeX, modeY, &ctxtReal39);
    // With X in the unit of Y the units cancel: 180 degrees by pi radians becomes 180 / 180, so 1
    // up to rounding.
    realDivide(&y, &y, &x, &ctxtReal39);
    convertRealToResultRegister(&y, REGISTER_X, amNone);
  }
}

// ---------------------------------------------------------------------------
// Complex numbers
// ---------------------------------------------------------------------------

void divCplxCplx(void) {
  real_t yRe, yIm, xRe, xIm;
  getRegisterAsComplex(REGISTER_Y, &yRe, &yIm);
  getRegisterAsComplex(REGISTER_X, &xRe, &xIm);
  // The results go into the variables of the divisor, which relies on the kernel allowing a source
  // to be a destination. A zero divisor is not tested here but left to the kernel.
  divComplexComplex(&yRe, &yIm, &xRe, &xIm, &xRe, &xIm, &ctxtReal39);
  convertComplexToResultRegister(&xRe, &xIm, REGISTER_X);
}

void divRealCplx(void) {
  real_t y, xRe, xIm;
  // This read accepts reals and both integer types, so the two integer handlers below can call
  // this function without converting Y first. An angle counts as its stored number.
  readRealOrInteger(REGISTER_Y, &y);
  getRegisterAsComplex(REGISTER_X, &xRe, &xIm);
  divRealComplex(&y, &xRe, &xIm, &xRe, &xIm, &ctxtReal39);
  convertComplexToResultRegister(&xRe, &xIm, REGISTER_X);
}

void divLonICplx(void) {
  divRealCplx();
}

void divShoICplx(void) {
  divRealCplx();
}

void divCplxLonI(void) {
  real_t x, yRe, yIm;
  readIntegerAsReal(REGISTER_X, &x);
  // The quotient is built in local variables and written to X only at the end, so the complex
  // number in Y stays as it was.
  getRegisterAsComplex(REGISTER_Y, &yRe, &yIm);
  divComplexReal(&yRe, &yIm, &x, &yRe, &yIm, &ctxtReal39);
  convertComplexToResultRegister(&yRe, &yIm, REGISTER_X);
}

void divCplxReal(void) {
  // The divisor is copied because X is reallocated as a complex number further down.
  const real34_t x = *REGISTER_REAL34_DATA(REGISTER_X);
  real34_t *y = REGISTER_REAL34_DATA(REGISTER_Y);
  // Both parts are divided in place in Y, the imaginary part being the real34 after the real part.
  // The finished pair is copied into X once X has become complex, so Y holds the quotient too.
  real34Divide(y, y, &x, &ctxtReal34);
  real34Divide(y + 1, y + 1, &x, &ctxtReal34);
  reallocateRegister(REGISTER_X, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  if(getRegisterDataType(REGISTER_X) == dtComplex34) {
    *REGISTER_COMPLEX34_DATA(REGISTER_X) = *REGISTER_COMPLEX34_DATA(REGISTER_Y);
  }
}

void divCplxShoI(void) {
  // A 64-bit word has at most 20 digits, so a real34 holds the short integer exactly.
  convertShortIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    divCplxReal();
  }
}

// ---------------------------------------------------------------------------
// Times
// ---------------------------------------------------------------------------

void divTimeTime(void) {
  const real34_t *y34 = REGISTER_REAL34_DATA(REGISTER_Y);
  if(real34IsZero(REGISTER_REAL34_DATA(REGISTER_X))) {
    // X stays a time.
    resultOfDivisionByZero(real34IsZero(y34), real34IsNegative(y34), "divTimeTime", "cannot divide time by 0");
    return;
  }
  real34_t ratio;
  // The ratio is kept in a local variable, because reallocating X from time to real ends the use
  // of the divisor stored there.
  real34Divide(&ratio, y34, REGISTER_REAL34_DATA(REGISTER_X), &ctxtReal34);
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    *REGISTER_REAL34_DATA(REGISTER_X) = ratio;
  }
}

void divTimeReal(void) {
  // The divisor is copied first; X changes its type before the division reads it.
  const real34_t x = *REGISTER_REAL34_DATA(REGISTER_X);
  const real34_t *y34 = REGISTER_REAL34_DATA(REGISTER_Y);
  const bool divisorIsZero = real34IsZero(&x);
  // The zero tests come first: a zero angle divides by zero, it is no type error.
  if(!divisorIsZero && angleTag(REGISTER_X) != amNone) {
    divError();
    return;
  }
  // The error is raised before the reallocation, so X still holds its real when the division is
  // refused.
  if(divisorIsZero && !specialResultsAllowed()) {
    divisionByZero("divTimeReal", real34IsZero(y34) ? "cannot divide 0 by 0" : "cannot divide a real34 by 0");
    return;
  }
  reallocateRegister(REGISTER_X, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  if(getRegisterDataType(REGISTER_X) != dtTime) {
    return;
  }
  // X is a time by now, so the quotient and the NaN or infinity of a zero divisor are both stored
  // as times. The flag was tested above, which means that the helper takes its special-result
  // branch here.
  if(divisorIsZero) {
    resultOfDivisionByZero(real34IsZero(y34), real34IsNegative(y34), "divTimeReal", "cannot divide a real34 by 0");
  }
  else {
    real34Divide(REGISTER_REAL34_DATA(REGISTER_X), y34, &x, &ctxtReal34);
  }
}

void divTimeLonI(void) {
  timeByInteger("divTimeLonI", false);
}

void divTimeShoI(void) {
  timeByInteger("divTimeShoI", true);
}

void divLonITime(void) {
  convertTimeRegisterToReal34Register(REGISTER_X, REGISTER_X);
  // Once the time is a real, the rules for an integer by a real apply, also for a zero time. The
  // result is a plain number.
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    divLonIReal();
  }
}

void divShoITime(void) {
  convertTimeRegisterToReal34Register(REGISTER_X, REGISTER_X);
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    divShoIReal();
  }
}

void divRealTime(void) {
  convertTimeRegisterToReal34Register(REGISTER_X, REGISTER_X);
  // Y keeps its tag, so divRealReal still treats an angle in Y as an angle.
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    divRealReal();
  }
}

// ---------------------------------------------------------------------------
// Matrices with numbers
// ---------------------------------------------------------------------------

void divRemaLonI(void) {
  realMatrixByInteger("divRemaLonI");
}

void divRemaShoI(void) {
  realMatrixByInteger("divRemaShoI");
}

void divLonIRema(void) {
  integerByRealMatrix("divLonIRema");
}

void divShoIRema(void) {
  integerByRealMatrix("divShoIRema");
}

void divRemaReal(void) {
  // This comes before the angle test so that a zero angle is refused once for the whole matrix and
  // not element by element.
  if(!specialResultsAllowed() && real34IsZero(REGISTER_REAL34_DATA(REGISTER_X))) {
    divisionByZero("divRemaReal", "cannot divide by 0");
    return;
  }
  if(angleTag(REGISTER_X) != amNone) {
    // A tagged divisor needs the rules of divRealReal for tags, so that handler is run for the
    // single elements instead of the plain matrix division.
    elementwiseRemaReal(divRealReal);
    return;
  }
  real34Matrix_t matrix;
  linkToRealMatrixRegister(REGISTER_Y, &matrix);
  // matrix is linked to the storage of Y, and source and destination are the same, so the elements
  // of Y are overwritten. There is no separate quotient to free. The divisor in X is read before
  // the write-back replaces it.
  divideRealMatrix(&matrix, REGISTER_REAL34_DATA(REGISTER_X), &matrix);
  writeRealMatrixIntoX(&matrix);
}

void divRealRema(void) {
  real34Matrix_t matrix, quotient = {};
  linkToRealMatrixRegister(REGISTER_X, &matrix);
  // The check stands ahead of both ways below, so an angle dividend is refused for a zero element
  // just like a plain one.
  if(!specialResultsAllowed() && anyZeroElement(&matrix)) {
    divisionByZero("divRealRema", "cannot divide by 0");
    return;
  }
  // An angle over each element is left to divRealReal, which knows how to treat the tag of Y.
  if(angleTag(REGISTER_Y) != amNone) {
    elementwiseRealRema(divRealReal);
    return;
  }
  divideByRealMatrix(REGISTER_REAL34_DATA(REGISTER_Y), &matrix, &quotient);
  // Here the quotient has its own storage, and the matrix in X stays whole until the write-back. A
  // null pointer means that no quotient was made.
  if(quotient.matrixElements != nullptr) {
    writeRealMatrixIntoX(&quotient);
    realMatrixFree(&quotient);
  }
}

void divCxmaLonI(void) {
  real_t n, zero;
  readIntegerAsReal(REGISTER_X, &n);
  // The matrix routine takes a complex divisor, so the integer n is passed as n + 0i.
  realZero(&zero);
  complex34Matrix_t matrix, quotient = {};
  linkToComplexMatrixRegister(REGISTER_Y, &matrix);
  _divideComplexMatrix(&matrix, &n, &zero, &quotient, &ctxtReal39);
  // Without a quotient X keeps the integer, and there is nothing to free.
  if(quotient.matrixElements != nullptr) {
    writeComplexMatrixIntoX(&quotient);
    complexMatrixFree(&quotient);
  }
}

void divLonICxma(void) {
  real_t n, zero;
  readIntegerAsReal(REGISTER_Y, &n);
  realZero(&zero);
  complex34Matrix_t matrix, quotient = {};
  linkToComplexMatrixRegister(REGISTER_X, &matrix);
  // The integer dividend is passed as n + 0i, and the quotient gets storage of its own, so X is
  // replaced only after the division has succeeded.
  _divideByComplexMatrix(&n, &zero, &matrix, &quotient, &ctxtReal39);
  if(quotient.matrixElements != nullptr) {
    writeComplexMatrixIntoX(&quotient);
    complexMatrixFree(&quotient);
  }
}

void divCxmaShoI(void) {
  convertShortIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
  if(getRegisterDataType(REGISTER_X) == dtReal34) {
    // The converted divisor may be zero; that case is left to divCxmaReal.
    divCxmaReal();
  }
}

void divShoICxma(void) {
  convertShortIntegerRegisterToReal34Register(REGISTER_Y, REGISTER_Y);
  // If the conversion failed, Y is still a short integer, and divRealCxma would misread its word
  // as a real34.
  if(getRegisterDataType(REGISTER_Y) == dtReal34) {
    divRealCxma();
  }
}

void divCxmaReal(void) {
  complex34Matrix_t matrix;
  linkToComplexMatrixRegister(REGISTER_Y, &matrix);
  if(angleTag(REGISTER_X) != amNone) {
    // Element by element as divCplxReal computes each: both parts divided
    // by the stored number in register form, the tag playing no part.
    const real34_t x = *REGISTER_REAL34_DATA(REGISTER_X);
    // The loop writes through the linked matrix into the storage of Y; the shared write-back at
    // the end then copies it to X, as on the other path.
    const size_t count = (size_t)matrix.header.matrixRows * matrix.header.matrixColumns;
    for(size_t i = 0; i < count; i++) {
      real34Divide(&matrix.matrixElements[i].re, &matrix.matrixElements[i].re, &x, &ctxtReal34);
      real34Divide(&matrix.matrixElements[i].im, &matrix.matrixElements[i].im, &x, &ctxtReal34);
    }
  }
  else {
    real34_t zero;
    real34Zero(&zero);
    // The real divisor is passed with a zero imaginary part, and the quotient overwrites the
    // linked matrix in Y.
    divideComplexMatrix(&matrix, REGISTER_REAL34_DATA(REGISTER_X), &zero, &matrix);
  }
  writeComplexMatrixIntoX(&matrix);
}

void divRealCxma(void) {
  complex34Matrix_t matrix;
  linkToComplexMatrixRegister(REGISTER_X, &matrix);
  if(angleTag(REGISTER_Y) != amNone) {
    // Element by element as divRealCplx computes each: the stored number
    // over every element through divRealComplex at 39 digits.
    real_t y;
    real34ToReal(REGISTER_REAL34_DATA(REGISTER_Y), &y);
    const size_t count = (size_t)matrix.header.matrixRows * matrix.header.matrixColumns;
    for(size_t i = 0; i < count; i++) {
      real_t re, im;
      // Both parts are copied out before the division, since each part of the quotient depends on
      // both parts of the element that is about to be overwritten.
      real34ToReal(&matrix.matrixElements[i].re, &re);
      real34ToReal(&matrix.matrixElements[i].im, &im);
      divRealComplex(&y, &re, &im, &re, &im, &ctxtReal39);
      realToReal34(&re, &matrix.matrixElements[i].re);
      realToReal34(&im, &matrix.matrixElements[i].im);
    }
    // The loop has written through the link into X itself, so no write-back is needed and only the
    // tag is left to set.
    setRegisterTag(REGISTER_X, amNone);
    return;
  }
  real34_t zero;
  real34Zero(&zero);
  // The matrix in X is source and destination at once, so the quotient is already in place when
  // the call returns.
  divideByComplexMatrix(REGISTER_REAL34_DATA(REGISTER_Y), &zero, &matrix, &matrix);
}

void divCxmaCplx(void) {
  complex34Matrix_t matrix;
  linkToComplexMatrixRegister(REGISTER_Y, &matrix);
  // The second real34 of X is the imaginary part of the divisor. The division runs in place in Y,
  // and the write-back then replaces the divisor, which is no longer needed.
  divideComplexMatrix(&matrix, REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(REGISTER_X) + 1, &matrix);
  writeComplexMatrixIntoX(&matrix);
}

void divCplxCxma(void) {
  complex34Matrix_t matrix;
  linkToComplexMatrixRegister(REGISTER_X, &matrix);
  // Nothing is written back, because the matrix is linked to X and is divided in place there.
  divideByComplexMatrix(REGISTER_REAL34_DATA(REGISTER_Y), REGISTER_REAL34_DATA(REGISTER_Y) + 1, &matrix, &matrix);
}

void divRemaCplx(void) {
  // Y is converted in its register and stays a complex matrix afterwards. When memory was short
  // the division is left out.
  if(toComplexMatrixRegister(REGISTER_Y)) {
    divCxmaCplx();
  }
}

void divCplxRema(void) {
  // X is converted first, so that the in-place division in divCplxCxma has complex elements to
  // write into.
  if(toComplexMatrixRegister(REGISTER_X)) {
    divCplxCxma();
  }
}

// ---------------------------------------------------------------------------
// Matrices by matrices
// ---------------------------------------------------------------------------

void divRemaRema(void) {
  real34Matrix_t y, x, quotient = {};
  linkToRealMatrixRegister(REGISTER_Y, &y);
  linkToRealMatrixRegister(REGISTER_X, &x);
  // The sizes are compared before any work is done, and on a mismatch both matrices are left as
  // they were.
  if(!fitsDivisionByMatrix(&y.header, &x.header)) {
    matrixMismatch("In function divRemaRema:", &y.header, &x.header);
    return;
  }
  divideRealMatrices(&y, &x, &quotient);
  if(quotient.matrixElements == nullptr) {
    // An empty quotient has two causes. If the matrix routine has raised an error, that error
    // stands; with no error set the divisor has no inverse, and the singular matrix error is
    // raised here.
    if(lastErrorCode == ERROR_NONE) {
      singularMatrix("In function divRemaRema:");
    }
    return;
  }
  writeRealMatrixIntoX(&quotient);
  realMatrixFree(&quotient);
}

void divCxmaCxma(void) {
  complex34Matrix_t y, x, quotient = {};
  linkToComplexMatrixRegister(REGISTER_Y, &y);
  linkToComplexMatrixRegister(REGISTER_X, &x);
  // divRemaCxma and divCxmaRema end up here too, so this check also covers the mixed pairs, after
  // one operand has been converted.
  if(!fitsDivisionByMatrix(&y.header, &x.header)) {
    matrixMismatch("In function divCxmaCxma:", &y.header, &x.header);
    return;
  }
  divideComplexMatrices(&y, &x, &quotient);
  if(quotient.matrixElements == nullptr) {
    // As with real matrices, an error that is already set is kept, and only a quotient that is
    // empty without one is reported as a singular divisor.
    if(lastErrorCode == ERROR_NONE) {
      singularMatrix("In function divCxmaCxma:");
    }
    return;
  }
  writeComplexMatrixIntoX(&quotient);
  complexMatrixFree(&quotient);
}

void divRemaCxma(void) {
  // The real matrix is converted in its register, then the pair is handled as two complex
  // matrices, which gives a complex quotient even if its imaginary parts are zero.
  if(toComplexMatrixRegister(REGISTER_Y)) {
    divCxmaCxma();
  }
}

void divCxmaRema(void) {
  // Here the divisor is the converted operand; if memory was short it is still a real matrix and
  // must not be linked as a complex one.
  if(toComplexMatrixRegister(REGISTER_X)) {
    divCxmaCxma();
  }
}

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

// clang-format off
const dyadicHandler_t division[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS] = {
// regY ==>   Long integer Real34       Complex34    Time         Date      String    Real34 mat   Complex34 m  Short int    Config
/* X LonI */ {divLonILonI, divRealLonI, divCplxLonI, divTimeLonI, divError, divError, divRemaLonI, divCxmaLonI, divShoILonI, divError},
/* X Real */ {divLonIReal, divRealReal, divCplxReal, divTimeReal, divError, divError, divRemaReal, divCxmaReal, divShoIReal, divError},
/* X Cplx */ {divLonICplx, divRealCplx, divCplxCplx, divError,    divError, divError, divRemaCplx, divCxmaCplx, divShoICplx, divError},
/* X Time */ {divLonITime, divRealTime, divError,    divTimeTime, divError, divError, divError,    divError,    divShoITime, divError},
/* X Date */ {divError,    divError,    divError,    divError,    divError, divError, divError,    divError,    divError,    divError},
/* X Stri */ {divError,    divError,    divError,    divError,    divError, divError, divError,    divError,    divError,    divError},
/* X Rema */ {divLonIRema, divRealRema, divCplxRema, divError,    divError, divError, divRemaRema, divCxmaRema, divShoIRema, divError},
/* X Cxma */ {divLonICxma, divRealCxma, divCplxCxma, divError,    divError, divError, divRemaCxma, divCxmaCxma, divShoICxma, divError},
/* X ShoI */ {divLonIShoI, divRealShoI, divCplxShoI, divTimeShoI, divError, divError, divRemaShoI, divCxmaShoI, divShoIShoI, divError},
/* X Conf */ {divError,    divError,    divError,    divError,    divError, divError, divError,    divError,    divError,    divError}
};
// clang-format on
