/*
 * Finishes a computed value in place, in the register that holds it. real34Values presents a real,
 * complex, time, date or matrix register as a flat run of real34 values, so one loop serves the
 * infinity check and another the rounding of matrices. The steps report to each other through
 * lastErrorCode: an error that the operation left behind, or that a check here raises, makes the
 * later checks stand aside and ends the call at the undo step.
 */
#include "core/adjustResult.h"
#include "core/screenRefreshMarks.h"
#include "core/calculatorSettings.h"

#include "core/error.h"
#include "core/flags.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/dateTime.h"
#include "mathematics/rounding.h"

// Changes the value itself only for zero. An infinity stays in the register and is reported as an
// overflow whose code follows its sign; NaN and other finite values pass untouched.
void adjustRealRegister(calcRegister_t reg, real34_t *val) {
  if(real34IsInfinite(val)) {
    (void)reg;
    displayCalcErrorMessage(real34IsNegative(val) ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
  }
  else if(real34IsZero(val)) {
    real34SetPositiveSign(val);
  }
}

static bool isComplexOperand(calcRegister_t op) {
  if(op < 0) {
    return false;
  }
  const uint32_t type = getRegisterDataType(op);
  return type == dtComplex34 || type == dtComplex34Matrix;
}

// Number of real34 values a register of this type holds, and where.
static uint32_t real34Values(calcRegister_t res, uint32_t type, real34_t **values) {
  switch(type) {
    case dtReal34:
    case dtTime:
    case dtDate:
      *values = REGISTER_REAL34_DATA(res);
      return 1;
    // The imaginary part lies directly after the real one, so the pair reads as an array of two.
    case dtComplex34:
      *values = REGISTER_REAL34_DATA(res);
      return 2;
    case dtReal34Matrix:
    case dtComplex34Matrix: {
      const matrixHeader_t *header = REGISTER_MATRIX_HEADER(res);
      *values = (real34_t *)(REGISTER_DATA(res) + 1);
      // Counts values, not elements: a complex 2 by 3 matrix gives 2 * 3 * 2 = 12.
      return header->matrixRows * header->matrixColumns * (type == dtComplex34Matrix ? 2u : 1u);
    }
    // Types without real34 parts, such as strings, give a count of 0, so the callers' loops do
    // nothing.
    default:
      *values = nullptr;
      return 0;
  }
}

// Rounds every element of a real or complex matrix to digits significant digits.
static void roundMatrixElements(calcRegister_t res, uint32_t type, uint16_t digits) {
  real34_t *values;
  const uint32_t count = real34Values(res, type, &values);
  for(uint32_t i = 0; i < count; i++) {
    real_t x;
    real34ToReal(values + i, &x);
    roundToSignificantDigits(&x, &x, digits, &ctxtReal39);
    realToReal34InContext(&x, values + i, &ctxtReal34);
  }
}

void adjustResult(calcRegister_t res, bool dropY, bool setCpxRes, calcRegister_t op1, calcRegister_t op2, calcRegister_t op3) {
  // 1. Complex operands
  const bool complexOperand = isComplexOperand(op1) || isComplexOperand(op2) || isComplexOperand(op3);

  // 2. The result's type
  const uint32_t resultType = getRegisterDataType(res);

  // 3. Special values
  if(!getSystemFlag(FLAG_SPCRES) && lastErrorCode == ERROR_NONE) {
    real34_t *values;
    const uint32_t count = real34Values(res, resultType, &values);
    for(uint32_t i = 0; i < count; i++) {
      adjustRealRegister(res, values + i);
    }
  }

  // 4. Ranges of times and dates
  if(lastErrorCode == ERROR_NONE) {
    if(resultType == dtTime) {
      checkTimeRange(REGISTER_REAL34_DATA(res));
    }
    else if(resultType == dtDate) {
      checkDateRange(REGISTER_REAL34_DATA(res));
    }
  }

  // 5. Any error undoes the item, except inside one evaluation of the solver
  // or the integrator, whose snapshot belongs to the tool
  if(lastErrorCode != ERROR_NONE) {
    // The return stands outside this test: even when nothing is undone, the flag, the rounding and
    // the drop are skipped.
    if(thereIsSomethingToUndo && !getSystemFlag(FLAG_SOLVING) && !getSystemFlag(FLAG_INTING)) {
      undo();
    }
    return;
  }

  // 6. Complex results
  if(setCpxRes && complexOperand && resultType != dtString) {
    // The operands decide, not the result: a real result of a complex operand raises the flag too.
    fnSetFlag(FLAG_CPXRES);
    fnRefreshState();
  }

  // 7. Rounding to the significant digits
  if(significantDigits >= 1 && significantDigits <= 33) {
    switch(resultType) {
      case dtReal34Matrix:
      case dtComplex34Matrix:
        roundMatrixElements(res, resultType, significantDigits);
        break;
      case dtReal34: {
        real_t x;
        real34ToReal(REGISTER_REAL34_DATA(res), &x);
        convertRealToReal34ResultRegister(&x, res);
        break;
      }
      case dtComplex34: {
        real_t re, im;
        real34ToReal(REGISTER_REAL34_DATA(res), &re);
        real34ToReal(REGISTER_REAL34_DATA(res) + 1, &im);
        convertRealToReal34ResultRegister(&re, res);
        convertRealToImag34ResultRegister(&im, res);
        break;
      }
      default:
        break;
    }
  }

  // 8. Drop Y
  if(dropY) {
    fnDropY(NOPARAM);
  }
}
