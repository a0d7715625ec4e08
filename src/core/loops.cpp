/*
 * Steps the number in a register by one, or treats it as a loop counter that is stepped and then
 * compared with a final value. Plain steps go through a table of functions indexed by data type.
 * The loop commands share one routine, which checks the register, steps it, reduces the result to
 * a comparison and leaves true or false in temporaryInformation. A real counter carries its final
 * value and step in its decimals; it is split and stepped in machine integers where that is exact,
 * and otherwise in decimal arithmetic, so both routes must give the same result.
 */
#include "core/loops.h"
#include "core/temporaryInformation.h"

#include "core/defines.h"
#include "core/error.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/store.h"
#include "mathematics/comparisonTests.h"

#include <cstdio>

static void oneReal34(real34_t *one) {
  uInt32ToReal34(one, 1);
}

// The integer part is the counter, the first three decimals are the final value and the next two
// the step. For 12.03402 the fraction is 0.03402, times 1000 is 34.02, so the final value is 34;
// the remaining 0.02 times 100 gives step 2. Truncation drops the decimals after the fifth.
void splitCounterInDecimal(const real34_t *x, real34_t *fraction, real34_t *final, real34_t *step) {
  real34_t integer, scaled, thousand, hundred;
  real34ToIntegralValue(&integer, x, &ctxtReal34, DEC_ROUND_DOWN);
  real34Subtract(fraction, x, &integer, &ctxtReal34);
  real34SetPositiveSign(fraction);
  uInt32ToReal34(&thousand, 1000);
  uInt32ToReal34(&hundred, 100);
  real34Multiply(&scaled, fraction, &thousand, &ctxtReal34);
  real34ToIntegralValue(final, &scaled, &ctxtReal34, DEC_ROUND_DOWN);
  real34Subtract(&scaled, &scaled, final, &ctxtReal34);
  real34Multiply(&scaled, &scaled, &hundred, &ctxtReal34);
  real34ToIntegralValue(step, &scaled, &ctxtReal34, DEC_ROUND_DOWN);
  if(real34IsZero(step)) {
    oneReal34(step);
  }
}

namespace {
  // A counter of at most 17 digits with exponent -14..0, read as integers:
  // |x| = (integer * 10^-exponent + fractionDigits) * 10^exponent. On these
  // every decimal operation of the split and of the step is exact (at most
  // 20 digits), raises nothing and ends with exponent 0 (the integers) or
  // the counter's exponent (the fraction), so the integers give the same
  // encodings.
  struct smallCounter_t {
    uint64_t integer;
    uint64_t fractionDigits;
    int32_t  exponent;
    bool     negative;
    uint32_t final;
    uint32_t step;
  };

  constexpr uint64_t powersOfTen[15] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull, 100000000000000ull,
  };

  bool readSmallCounter(const real34_t *x, smallCounter_t *counter) {
    uint64_t coefficient;
    int32_t  exponent;
    bool     negative;
    // The exponent bound of -14 keeps fractionDigits below 10^14, so its product with 100000 below
    // stays under 10^19 and fits 64 bits; it also keeps the index into powersOfTen within 0..14.
    if(!real34GetSmallCoefficient(x, &coefficient, &exponent, &negative) || coefficient >= 100000000000000000ull || exponent < -14 || exponent > 0) {
      return false;
    }
    const uint64_t scale = powersOfTen[-exponent];
    counter->integer        = coefficient / scale;
    counter->fractionDigits = coefficient % scale;
    counter->exponent       = exponent;
    counter->negative       = negative;
    counter->final          = (uint32_t)(counter->fractionDigits * 1000u / scale);
    // For 12.03402 fractionDigits is 3402 and scale 100000: the quotient is 3402, the five
    // decimals read as one number, and its last two digits give step 2.
    const uint32_t step     = (uint32_t)(counter->fractionDigits * 100000u / scale % 100u);
    counter->step           = step == 0 ? 1 : step;
    return true;
  }
}

bool splitCounterInIntegers(const real34_t *x, real34_t *fraction, real34_t *final, real34_t *step) {
  smallCounter_t counter;
  if(!readSmallCounter(x, &counter)) {
    return false;
  }
  real34SetSmallCoefficient(fraction, counter.fractionDigits, counter.exponent, false);
  real34SetSmallCoefficient(final, counter.final, 0, false);
  real34SetSmallCoefficient(step, counter.step, 0, false);
  return true;
}

// Registers of other types have no decimals to split and get final value 0 and step 1.
void getIterParam(calcRegister_t regist, real34_t *fraction, real34_t *final, real34_t *step) {
  if(getRegisterDataType(regist) != dtReal34) {
    real34Zero(fraction);
    real34Zero(final);
    oneReal34(step);
    return;
  }
  const real34_t *x = REGISTER_REAL34_DATA(regist);
  if(!splitCounterInIntegers(x, fraction, final, step)) {
    splitCounterInDecimal(x, fraction, final, step);
  }
}

int stepCounterInDecimal(real34_t *x, uint8_t flag) {
  real34_t fraction, final, step, counter, c;
  splitCounterInDecimal(x, &fraction, &final, &step);
  real34ToIntegralValue(&counter, x, &ctxtReal34, DEC_ROUND_DOWN);
  if(flag == INC_FLAG) {
    real34Add(&counter, &counter, &step, &ctxtReal34);
  }
  else {
    real34Subtract(&counter, &counter, &step, &ctxtReal34);
  }
  real34Compare(&c, &counter, &final, &ctxtReal34);
  const int comparison = real34IsZero(&c) ? 0 : (real34IsNegative(&c) ? -1 : 1);
  // The fraction was made positive by the split, so a negative counter must have it subtracted:
  // -5.01002 stepped up by 2 becomes -3 - 0.01002 = -3.01002. A counter that reaches zero has it
  // added.
  if(real34IsNegative(&counter) && !real34IsZero(&counter)) {
    real34Subtract(x, &counter, &fraction, &ctxtReal34);
  }
  else {
    real34Add(x, &counter, &fraction, &ctxtReal34);
  }
  return comparison;
}

// A new integer counter of 0 is left to the decimal route: the sign of a
// zero sum follows the rounding mode there.
bool stepCounterInIntegers(real34_t *x, uint8_t flag, int *comparison) {
  smallCounter_t counter;
  if(!readSmallCounter(x, &counter)) {
    return false;
  }
  const int64_t before = counter.negative ? -(int64_t)counter.integer : (int64_t)counter.integer;
  const int64_t after  = flag == INC_FLAG ? before + counter.step : before - counter.step;
  // Returning before x or comparison is written lets the decimal route start from the original
  // counter.
  if(after == 0) {
    return false;
  }
  *comparison = after < (int64_t)counter.final ? -1 : (after > (int64_t)counter.final ? 1 : 0);
  const uint64_t magnitude = (uint64_t)(after < 0 ? -after : after);
  // The digits are put back together: 12.03402 stepped up to 14 gives 14 * 100000 + 3402 = 1403402
  // with exponent -5, that is 14.03402.
  real34SetSmallCoefficient(x, magnitude * powersOfTen[-counter.exponent] + counter.fractionDigits, counter.exponent, after < 0);
  return true;
}

void incDecLonI(calcRegister_t regist, uint8_t flag) {
  longInteger_t value;
  convertLongIntegerRegisterToLongInteger(regist, value);
  if(flag == INC_FLAG) {
    longIntegerAddUInt(value, 1, value);
  }
  else {
    longIntegerSubtractUInt(value, 1, value);
  }
  // If memory runs short here the register keeps its old value, and incDecAndCompare sees the
  // failure in lastErrorCode; value is freed either way.
  convertLongIntegerToLongIntegerRegister(value, regist);
  longIntegerFree(value);
}

// value +/- 1 in 39 digits, rounded into 34.
static void stepReal34(real34_t *value, uint8_t flag) {
  real_t x, one;
  real34ToReal(value, &x);
  realSetOne(&one);
  if(flag == INC_FLAG) {
    realAdd(&x, &x, &one, &ctxtReal39);
  }
  else {
    realSubtract(&x, &x, &one, &ctxtReal39);
  }
  realToReal34(&x, value);
}

void incDecReal(calcRegister_t regist, uint8_t flag) {
  stepReal34(REGISTER_REAL34_DATA(regist), flag);
}

// The cast reaches the first of the two real34 values, so only that one is stepped.
void incDecCplx(calcRegister_t regist, uint8_t flag) {
  stepReal34((real34_t *)REGISTER_COMPLEX34_DATA(regist), flag);
}

void incDecShoI(calcRegister_t regist, uint8_t flag) {
  uint16_t sign;
  uint64_t magnitude;
  convertShortIntegerRegisterToUInt64(regist, &sign, &magnitude);
  // The magnitude grows when the step points away from zero: -5 incremented has a non-zero sign,
  // so its magnitude shrinks to 4 and the result is -4.
  const bool grows = (flag == INC_FLAG) == (sign == 0);
  magnitude = grows ? magnitude + 1 : magnitude - 1;  // 0 shrinking wraps to all ones
  convertUInt64ToShortIntegerRegister(sign, magnitude, getRegisterTag(regist), regist);
}

void incDecError(calcRegister_t regist, uint8_t flag) {
  (void)regist;
  (void)flag;
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function incDecError:", "Cannot increment/decrement, incompatible type.", nullptr, nullptr);
}

// Indexed directly by the data type number, so the entries must stay in the order of those numbers
// and cover each type a register can have.
void (* const incDec[10])(calcRegister_t regist, uint8_t flag) = {
  incDecLonI,   // long integer
  incDecReal,   // real
  incDecCplx,   // complex
  incDecError,  // time
  incDecError,  // date
  incDecError,  // string
  incDecError,  // real matrix
  incDecError,  // complex matrix
  incDecShoI,   // short integer
  incDecError,  // configuration
};

// Whether regist can be stepped. An undefined local register is only
// reported when quietLocal (INCR, DECR); other undefined numbers, and
// GRAMOD, raise ERROR_OUT_OF_RANGE.
static bool isSteppable(calcRegister_t regist, const char *function, bool quietLocal) {
  char text[40];
  // Tested ahead of regInRange, so that this case returns without raising an error.
  if(quietLocal && regist >= FIRST_LOCAL_REGISTER && regist <= LAST_LOCAL_REGISTER && !isRegInRange(regist)) {
    char line[40];
    snprintf(text, sizeof(text), "In function %s:", function);
    snprintf(line, sizeof(line), "local register .%02d", regist - FIRST_LOCAL_REGISTER);
    moreInfoOnError(text, line, "is not defined!", nullptr);
    return false;
  }
  if(regist == RESERVED_VARIABLE_GRAMOD) {
    // Its fixed blocks hold only 0..3, which STO checks.
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
    snprintf(text, sizeof(text), "In function %s:", function);
    moreInfoOnError(text, "GRAMOD is set by STO only", nullptr, nullptr);
    return false;
  }
  return regInRange(regist);
}

void fnInc(uint16_t regist) {
  const calcRegister_t r = (calcRegister_t)regist;
  if(isSteppable(r, "fnInc", true)) {
    incDec[getRegisterDataType(r)](r, INC_FLAG);
  }
}

void fnDec(uint16_t regist) {
  const calcRegister_t r = (calcRegister_t)regist;
  if(isSteppable(r, "fnDec", true)) {
    incDec[getRegisterDataType(r)](r, DEC_FLAG);
  }
}

static void iteratorTypeError(void) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function incDecAndCompare:", "incompatible type for iterator.", nullptr, nullptr);
}

void incDecAndCompare(calcRegister_t regist, uint8_t mode) {
  if(!isSteppable(regist, "incDecAndCompare", false)) {
    return;
  }
  // The value 4 in mode means stepping down, and the value 2 means comparing with zero instead of
  // a final value.
  const uint8_t flag = (mode & 4) ? DEC_FLAG : INC_FLAG;
  const bool zeroVariant = (mode & 2) != 0;
  const uint32_t type = getRegisterDataType(regist);

  int comparison;  // counter against final value (zero variants: counter against 0)
  switch(type) {
    case dtLongInteger:
    case dtShortInteger: {
      // Integers have no decimals, so they step by 1 and are compared with 0 in every mode.
      incDec[type](regist, flag);
      // A failed step must not go on to an answer, which would be drawn from the old value.
      if(lastErrorCode != ERROR_NONE) {
        return;
      }
      reallocateRegister(TEMP_REGISTER_1, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
      if(lastErrorCode != ERROR_NONE) {
        return;
      }
      real34Zero(REGISTER_REAL34_DATA(TEMP_REGISTER_1));
      int8_t c = 0;
      if(!registerCmp(regist, TEMP_REGISTER_1, &c)) {
        iteratorTypeError();
        return;
      }
      comparison = c;
      break;
    }
    case dtReal34: {
      real34_t *x = REGISTER_REAL34_DATA(regist);
      // The zero variants ignore the step digits and move the whole number by 1: 2.5 stepped down
      // gives 1.5 and true, while 1.5 gives 0.5, less than one away from zero, and false. Tagged
      // reals are accepted here, unlike below.
      if(zeroVariant) {
        real34_t fraction, final, step;  // unused here; split for its status alone, as the other variants do
        getIterParam(regist, &fraction, &final, &step);
        incDecReal(regist, flag);
        real34_t magnitude, one, c;
        real34CopyAbs(&magnitude, x);
        oneReal34(&one);
        real34Compare(&c, &magnitude, &one, &ctxtReal34);
        comparison = real34IsNegative(&c) ? 0 : 1;  // 1: at least one away from zero
        break;
      }
      if(getRegisterTag(regist) != amNone) {
        // The split ran before this test, and leaves its status on a
        // counter that is not finite.
        real34_t fraction, final, step;
        getIterParam(regist, &fraction, &final, &step);
        iteratorTypeError();
        return;
      }
      if(!stepCounterInIntegers(x, flag, &comparison)) {
        comparison = stepCounterInDecimal(x, flag);
      }
      break;
    }
    default:
      iteratorTypeError();
      return;
  }

  bool answer;
  if(zeroVariant) {
    answer = comparison != 0;
  }
  else {
    // 33.034 stepped up reaches its final value 34: ISE answers false, ISG true. 35.034 stepped
    // down reaches it too: DSE answers false, DSL true.
    switch(mode) {
      case LOOP_ISE: answer = comparison < 0;  break;
      case LOOP_ISG: answer = comparison <= 0; break;
      case LOOP_DSE: answer = comparison > 0;  break;
      default:       answer = comparison >= 0; break;  // DSL
    }
  }
  // Reached only after a completed comparison; the error returns above set no answer.
  temporaryInformation = answer ? TI_TRUE : TI_FALSE;
}

void fnIse(uint16_t regist) {
  incDecAndCompare((calcRegister_t)regist, LOOP_ISE);
}

void fnIsg(uint16_t regist) {
  incDecAndCompare((calcRegister_t)regist, LOOP_ISG);
}

void fnIsz(uint16_t regist) {
  incDecAndCompare((calcRegister_t)regist, LOOP_ISZ);
}

void fnDse(uint16_t regist) {
  incDecAndCompare((calcRegister_t)regist, LOOP_DSE);
}

void fnDsl(uint16_t regist) {
  incDecAndCompare((calcRegister_t)regist, LOOP_DSL);
}

// A long integer 1 becomes 0 and answers false; 0 becomes -1 and answers true, since any non-zero
// result counts.
void fnDsz(uint16_t regist) {
  incDecAndCompare((calcRegister_t)regist, LOOP_DSZ);
}
