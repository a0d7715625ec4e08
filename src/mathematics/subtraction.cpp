/*
 * Computes Y - X for two stack registers by choosing a handler from the operand types. fnSubtract
 * hands the table and subError to the shared runner, and a handler then finds its operands in Y
 * and X and leaves the result in X. Apart from two short integers and two dates, the handlers
 * delegate to the shared sum-or-difference routines of addition, with true selecting the
 * difference. The table is indexed by X first, while handler names give Y first: a long integer in
 * Y with a real in X is subLonIReal, in row Real and column LonI.
 */
#include "mathematics/subtraction.h"

#include "mathematics/addition.h"

#include "constants.h"
#include "core/adjustResult.h"
#include "core/defines.h"
#include "core/error.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "mathematics/shortIntegers.h"

#include <cstdio>

// ---------------------------------------------------------------------------
// The item
// ---------------------------------------------------------------------------

void fnSubtract(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Both operands are still in place when the handler runs, and Y is dropped only afterwards, so a
  // handler may use Y as scratch space, as subDateDate does.
  runDyadicOperation(subtraction, subError, true);
}

// The real part is written before the imaginary parts are read. resReal must therefore not be the
// same object as aImag or bImag, or the second subtraction would work on an overwritten operand.
void subComplex(const real_t *aReal, const real_t *aImag, const real_t *bReal, const real_t *bImag, real_t *resReal, real_t *resImag,
                realContext_t *realContext) {
  realSubtract(resReal, aReal, bReal, realContext);
  realSubtract(resImag, aImag, bImag, realContext);
}

// Also serves as the table entry for unsupported pairs and as the error callback of the time and
// date routines. It only reports and leaves both operands as they are.
void subError(void) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  char fromY[64];
  // X is named first because it is the value being taken away: a string in X and a real in Y read
  // as the string that cannot be subtracted from the real. The Y half needs its own buffer, since
  // errorMessage already holds the X half when both are passed on.
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot subtract %s", getRegisterDataTypeName(REGISTER_X, true, false));
  snprintf(fromY, sizeof(fromY), "from %s", getRegisterDataTypeName(REGISTER_Y, true, false));
  moreInfoOnError("In function fnSubtract:", errorMessage, fromY, nullptr);
}

// ---------------------------------------------------------------------------
// Handlers
// ---------------------------------------------------------------------------

// Integers: exact
void subLonILonI(void) { integerSumOrDifference(true); }
// A long integer paired with a short one takes the exact path. The word size limits the result
// only when both operands are short, in subShoIShoI.
void subLonIShoI(void) { integerSumOrDifference(true); }
void subShoILonI(void) { integerSumOrDifference(true); }

// Short integers: in the word size and sign mode; the result has Y's base.
void subShoIShoI(void) {
  // X is both an operand and the destination, so both values are taken into locals before X's tag
  // and data are changed. The operand order matters: Y = 7 and X = 5 must call the subtraction
  // with 7 first.
  const uint64_t y = *REGISTER_SHORT_INTEGER_DATA(REGISTER_Y);
  const uint64_t x = *REGISTER_SHORT_INTEGER_DATA(REGISTER_X);
  setRegisterTag(REGISTER_X, getRegisterTag(REGISTER_Y));
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = Kavlo_intSubtract(y, x);
}

// Integers and reals, reals and reals: angles in the current mode
void subLonIReal(void) { realSumOrDifference(true); }
// A short integer mixed with a real goes through the same routine as two reals, so the word size
// arithmetic of subShoIShoI is not used here.
void subShoIReal(void) { realSumOrDifference(true); }
void subRealLonI(void) { realSumOrDifference(true); }
void subRealShoI(void) { realSumOrDifference(true); }
void subRealReal(void) { realSumOrDifference(true); }

// Complex numbers
void subLonICplx(void) { complexSumOrDifference(true); }
// One complex operand is enough to bring a pair here. The routine is given nothing but the
// direction, so it has to tell from the registers which operand is complex.
void subRealCplx(void) { complexSumOrDifference(true); }
void subShoICplx(void) { complexSumOrDifference(true); }
void subCplxLonI(void) { complexSumOrDifference(true); }
void subCplxReal(void) { complexSumOrDifference(true); }
void subCplxShoI(void) { complexSumOrDifference(true); }
void subCplxCplx(void) { complexSumOrDifference(true); }

// Times: numbers are hours
void subTimeTime(void) { timeSumOrDifference(true, subError); }
// Hours may be long integers or reals. The table sends a short integer or a complex number paired
// with a time to subError.
void subTimeLonI(void) { timeSumOrDifference(true, subError); }
void subTimeReal(void) { timeSumOrDifference(true, subError); }
// The number may also stand in Y, which dates do not allow: 5 minus a time of 2:00 is 3:00.
void subLonITime(void) { timeSumOrDifference(true, subError); }
void subRealTime(void) { timeSumOrDifference(true, subError); }

// Dates: numbers are days
void subDateLonI(void) { dateSumOrDifference(true, subError); }
// Days may be long integers or reals; a short integer in X with a date in Y goes to subError.
void subDateReal(void) { dateSumOrDifference(true, subError); }

// Works in place on Y's data, so the date in Y is lost; that is harmless because the runner drops
// Y. X is written last, after its date has been used.
void subDateDate(void) {
  real34_t *y = REGISTER_REAL34_DATA(REGISTER_Y);
  real34Subtract(y, y, REGISTER_REAL34_DATA(REGISTER_X), &ctxtReal34);
  real34_t days;
  // Dates are held in seconds, so dividing by 86400 gives days. A difference of 172800 gives 2,
  // and -129600 gives -1.5, which the conversion below cuts to -1.
  real34Divide(&days, y, const34_86400, &ctxtReal34);
  convertReal34ToLongIntegerRegister(&days, REGISTER_X, DEC_ROUND_DOWN);
}

// Matrices and numbers
void subRemaLonI(void) { matrixScalarSumOrDifference(true, subRealReal); }
// All sixteen pairs of a matrix and a number make this same call, whichever side the matrix is on
// and whether or not a value is complex. A change to the shared routine therefore reaches each of
// them.
void subRemaShoI(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subRemaReal(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subRemaCplx(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subLonIRema(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subShoIRema(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subRealRema(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subCplxRema(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subCxmaLonI(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subCxmaShoI(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subCxmaReal(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subCxmaCplx(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subLonICxma(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subShoICxma(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subRealCxma(void) { matrixScalarSumOrDifference(true, subRealReal); }
void subCplxCxma(void) { matrixScalarSumOrDifference(true, subRealReal); }

// Matrices and matrices
void subRemaRema(void) { matrixSumOrDifference(true); }
// Two matrices need no element handler argument; real and mixed pairs share this routine with the
// complex pair.
void subRemaCxma(void) { matrixSumOrDifference(true); }
void subCxmaRema(void) { matrixSumOrDifference(true); }
void subCxmaCxma(void) { matrixSumOrDifference(true); }

// ---------------------------------------------------------------------------
// The table: [data type of X][data type of Y]
// ---------------------------------------------------------------------------

const dyadicHandler_t subtraction[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS] = {
  // Y:  LonI         Real         Cplx         Time         Date         Stri      Rema         Cxma         ShoI         Conf
  /* X LonI */ {subLonILonI, subRealLonI, subCplxLonI, subTimeLonI, subDateLonI, subError, subRemaLonI, subCxmaLonI, subShoILonI, subError},
  /* X Real */ {subLonIReal, subRealReal, subCplxReal, subTimeReal, subDateReal, subError, subRemaReal, subCxmaReal, subShoIReal, subError},
  /* X Cplx */ {subLonICplx, subRealCplx, subCplxCplx, subError,    subError,    subError, subRemaCplx, subCxmaCplx, subShoICplx, subError},
  /* X Time */ {subLonITime, subRealTime, subError,    subTimeTime, subError,    subError, subError,    subError,    subError,    subError},
  /* X Date */ {subError,    subError,    subError,    subError,    subDateDate, subError, subError,    subError,    subError,    subError},
  /* X Stri */ {subError,    subError,    subError,    subError,    subError,    subError, subError,    subError,    subError,    subError},
  /* X Rema */ {subLonIRema, subRealRema, subCplxRema, subError,    subError,    subError, subRemaRema, subCxmaRema, subShoIRema, subError},
  /* X Cxma */ {subLonICxma, subRealCxma, subCplxCxma, subError,    subError,    subError, subRemaCxma, subCxmaCxma, subShoICxma, subError},
  /* X ShoI */ {subLonIShoI, subRealShoI, subCplxShoI, subError,    subError,    subError, subRemaShoI, subCxmaShoI, subShoIShoI, subError},
  /* X Conf */ {subError,    subError,    subError,    subError,    subError,    subError, subError,    subError,    subError,    subError},
};
