/*
 * Takes the number in X apart by its decimal digits or steps it to a neighbouring value, and
 * writes the result back over X. MANT and DECOMP pick their handler from a table indexed by the
 * data type of X, so the rows must follow the order of the data types; EXPT and NEIGHB pass their
 * handlers to the shared dispatchers, while the digit shifts and ULP switch on the type
 * themselves. Handlers report failure through lastErrorCode, which the MANT, ULP and DECOMP items
 * read before they let adjustResult work on the result. MANT, ULP, DECOMP and the shifts call
 * saveLastX before they change X and stop when it fails. DECOMP alone lifts the stack, as it
 * returns two numbers.
 */
#include "mathematics/digitsAndRepresentation.h"

#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/processFunctions.h"
#include "core/registerGetters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "display/fractions.h"
#include "mathematics/longIntegerArithmetic.h"
#include "mathematics/shortIntegers.h"

#include <cstdio>

namespace {

void domainErrorInX(const char *function, const char *detail) {
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError(function, detail, nullptr, nullptr);
}

// The type error of X, with a detail naming the type of X (the format has
// one %s).
void typeErrorInX(const char *function, const char *format) {
  errorNamingRegisterType(ERROR_INVALID_DATA_TYPE_FOR_OP, function, format, REGISTER_X);
}

// The mantissa of a finite working real: its coefficient with the leading
// digit before the radix mark. Zero and infinities stay as they are.
void toMantissa(real_t *x) {
  if(!realIsSpecial(x) && !realIsZero(x)) {
    // The value is coefficient times 10^exponent, so this exponent leaves one digit before the
    // radix mark. 123.45 is held as 12345 with exponent -2; it has 5 digits, the exponent becomes
    // -4 and the value 1.2345. The sign is not touched.
    x->exponent = 1 - x->digits;
  }
}

// The exact number of decimal digits of a long integer minus one, or -1 for
// zero: a long integer may be longer than a working real holds, and rounding
// it would carry 99...9 into the next power of ten.
int32_t decimalExponentOfLongInteger(const longInteger_t value) {
  if(longIntegerIsZero(value)) {
    return -1;
  }
  size_t digits = mpz_sizeinbase(value, 10);  // exact or one too many
  longInteger_t power;
  longIntegerInit(power);
  // 10^(digits - 1) is the smallest number with that many digits, so a magnitude below it shows
  // that the estimate was one too high. If 999 is estimated at 4 digits, the power is 1000, the
  // count drops to 3 and the result is 2. The comparison ignores the sign.
  mpz_ui_pow_ui(power, 10, digits - 1);
  if(mpz_cmpabs(value, power) < 0) {
    digits--;
  }
  longIntegerFree(power);
  return (int32_t)digits - 1;
}

typedef void (*typeHandler_t)(void);

}  // namespace

// The leading digit stands digits - 1 places above the last one, whose place is x.exponent: 12345
// with exponent -2 gives -2 + 5 - 1 = 2. Zero has no leading digit and gives 0 by convention. When
// the function returns false, *res has not been written.
bool getExponent(int32_t *res) {
  real_t x;
  if(!getRegisterAsReal(REGISTER_X, &x)) {
    return false;
  }
  if(realIsNaN(&x)) {
    domainErrorInX("In function getExponent:", "cannot use NaN as X input of EXPT");
    return false;
  }
  if(realIsInfinite(&x)) {
    domainErrorInX("In function getExponent:", "cannot use \x80\xb1\xa2\x1e as an input of EXPT");
    return false;
  }
  *res = realIsZero(&x) ? 0 : x.exponent + x.digits - 1;
  return true;
}

// ---------------------------------------------------------------------------
// MANT
// ---------------------------------------------------------------------------

static const typeHandler_t mant[] = {
  mantLonI,   // long integer
  mantReal,   // real34
  mantError,  // complex34
  mantError,  // time
  mantError,  // date
  mantError,  // string
  mantError,  // real34 matrix
  mantError,  // complex34 matrix
  mantError,  // short integer
  mantError,  // configuration
};
// This catches a missing or surplus row only. Two handlers in the wrong order would still compile,
// so the row order has to be checked by hand when a data type is added.
static_assert(sizeof(mant) / sizeof(mant[0]) == dtConfig + 1, "one MANT handler per data type");

void fnMant(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  mant[getRegisterDataType(REGISTER_X)]();
  // After an error X holds no result to adjust, so adjustResult is skipped.
  if(lastErrorCode == ERROR_NONE) {
    adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  }
}

void mantError(void) {
  typeErrorInX("In function mantError:", "cannot calculate MANT for %s");
}

void mantLonI(void) {
  real_t x;
  // The conversion rounds to 39 digits before the radix mark is placed, so the mantissa of a
  // longer integer is that of the rounded value. The result is a real, also for an integer that
  // would divide evenly.
  convertLongIntegerRegisterToReal(REGISTER_X, &x, &ctxtReal39);
  toMantissa(&x);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

void mantReal(void) {
  const real34_t *x34 = REGISTER_REAL34_DATA(REGISTER_X);
  if(real34IsNaN(x34)) {
    domainErrorInX("In function mantReal:", "cannot use NaN as X input of MANT");
    return;
  }
  real_t x;
  real34ToReal(x34, &x);
  // Infinities get here and pass through unchanged; only NaN is refused above. The result is
  // written with amNone, so the mantissa of an angle is a plain number.
  toMantissa(&x);
  convertRealToResultRegister(&x, REGISTER_X, amNone);
}

// ---------------------------------------------------------------------------
// EXPT
// ---------------------------------------------------------------------------

void fnExpt(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexMonadicFunction(&exptReal, nullptr, nullptr, &exptLonI);
}

void exptReal(void) {
  int32_t exponent;
  // On failure getExponent has already raised the error, and X keeps its value.
  if(getExponent(&exponent)) {
    real_t result;
    int32ToReal(&result, exponent);
    convertRealToResultRegister(&result, REGISTER_X, amNone);
  }
}

// Also the variant of short integers.
void exptLonI(void) {
  // Long integers are counted digit by digit instead of going through getExponent, because a
  // working real would round them first.
  if(getRegisterDataType(REGISTER_X) == dtLongInteger) {
    longInteger_t x;
    convertLongIntegerRegisterToLongInteger(REGISTER_X, x);
    const int32_t exponent = decimalExponentOfLongInteger(x);
    longIntegerFree(x);
    // The helper marks zero with -1; it becomes 0 here so that EXPT of an integer zero agrees with
    // getExponent.
    convertInt32ToLongIntegerRegister(exponent < 0 ? 0 : exponent, REGISTER_X);
    return;
  }
  int32_t exponent;
  if(getExponent(&exponent)) {
    convertInt32ToLongIntegerRegister(exponent, REGISTER_X);
  }
}

// ---------------------------------------------------------------------------
// SDL and SDR
// ---------------------------------------------------------------------------

// Moves the digits of X n places to the left (positive n) or right. A real
// keeps its tag and passes the result conversion only: a shift beyond the
// exponent range leaves an infinity or zero without an error.
static void shiftDigits(int32_t n, const char *function, const char *format) {
  switch(getRegisterDataType(REGISTER_X)) {
    case dtReal34: {
      // The save sits inside the cases for supported types, so a type that the shift refuses
      // leaves the last X as it was.
      if(!saveLastX()) {
        return;
      }
      real_t x;
      real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &x);
      if(!realIsSpecial(&x)) {
        // Changing the exponent multiplies by 10^n without touching a digit, so nothing is rounded
        // here: 1.5 is 15 with exponent -1, and n = 3 makes it 15 with exponent 2, or 1500. NaN
        // and infinities have no meaningful exponent and are passed on as they are.
        x.exponent += n;
      }
      convertRealToResultRegister(&x, REGISTER_X, getRegisterTag(REGISTER_X));
      return;
    }

    case dtLongInteger: {
      if(!saveLastX()) {
        return;
      }
      longInteger_t x, ten;
      convertLongIntegerRegisterToLongInteger(REGISTER_X, x);
      longIntegerInit(ten);
      uInt32ToLongInteger(10, ten);
      if(n > 0) {
        // A multiplication that raises an error ends the loop at once, and the test below then
        // keeps the unfinished product out of X.
        for(int32_t i = 0; i < n && lastErrorCode == ERROR_NONE; i++) {
          longIntegerMultiply(x, ten, x);
        }
      }
      else {
        // Each step drops the last digit and truncates toward zero: -1239 shifted by 2 goes to
        // -123 and then -12. Stopping at zero spares the remaining rounds of a large shift count.
        // A shift by 0 also takes this branch and writes X back unchanged.
        for(int32_t i = 0; i < -n && !longIntegerIsZero(x); i++) {
          mpz_tdiv_q(x, x, ten);
        }
      }
      if(lastErrorCode == ERROR_NONE) {
        convertLongIntegerToLongIntegerRegister(x, REGISTER_X);
      }
      longIntegerFree(ten);
      longIntegerFree(x);
      return;
    }

    default:
      typeErrorInX(function, format);
      return;
  }
}

void fnSdl(uint16_t numberOfShifts) {
  shiftDigits(numberOfShifts, "In function fnSdl:", "cannot SDL %s");
}

void fnSdr(uint16_t numberOfShifts) {
  // Each uint16_t value fits int32_t, so the negated count cannot overflow.
  shiftDigits(-(int32_t)numberOfShifts, "In function fnSdr:", "cannot SDR %s");
}

// ---------------------------------------------------------------------------
// NEIGHB
// ---------------------------------------------------------------------------

void fnNeighb(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  processIntRealComplexDyadicFunction(&neighbReal, nullptr, &neighbShoI, &neighbLonI);
}

void neighbReal(void) {
  const bool xIsReal = getRegisterDataType(REGISTER_X) == dtReal34;
  // Only the tag of a real is an angular mode; for a short integer the tag is its base, which must
  // not end up on the real result.
  const uint32_t tag = xIsReal ? getRegisterTag(REGISTER_X) : (uint32_t)amNone;
  real_t x, y;
  if(!getRegisterAsReal(REGISTER_X, &x) || !getRegisterAsReal(REGISTER_Y, &y)) {
    return;
  }
  real34_t x34, y34, next;
  // Both values are brought to 34 digits before the step, because the neighbour wanted is the next
  // one a register can hold. From 1 toward 2 the result is 1 + 1E-33, from 1 toward 0 it is 1 -
  // 1E-34; equal values give X back.
  realToReal34(&x, &x34);
  realToReal34(&y, &y34);
  real34NextToward(&next, &x34, &y34, &ctxtReal34);
  real34ToReal(&next, &x);
  convertRealToResultRegister(&x, REGISTER_X, tag);
}

void neighbShoI(void) {
  uint8_t signX, signY, overflow, fractional;
  uint64_t magnitudeX, magnitudeY;
  if(!getRegisterAsShortInt(REGISTER_X, &signX, &magnitudeX, &overflow, &fractional)
     || !getRegisterAsShortInt(REGISTER_Y, &signY, &magnitudeY, &overflow, &fractional)) {
    return;
  }
  // A zero that carries a sign counts as plain zero, so minus zero and zero compare as equal and X
  // stays as it is.
  const bool xNegative = signX != 0 && magnitudeX != 0;
  const bool yNegative = signY != 0 && magnitudeY != 0;
  if(xNegative == yNegative && magnitudeX == magnitudeY) {
    return;
  }
  bool decrement;
  if(xNegative != yNegative) {
    // With different signs the negative operand is the smaller one, so X steps down exactly when Y
    // is negative.
    decrement = yNegative;
  }
  else if(xNegative) {
    // For two negative numbers the larger magnitude is the smaller value: X = -3 and Y = -5 give 3
    // < 5, so X steps down to -4.
    decrement = magnitudeX < magnitudeY;
  }
  else {
    decrement = magnitudeY < magnitudeX;
  }
  // The step works on the stored word, not on the sign and magnitude read above, so the result
  // keeps the register's encoding. The tag with the base is not touched.
  const uint64_t word = *REGISTER_SHORT_INTEGER_DATA(REGISTER_X);
  *REGISTER_SHORT_INTEGER_DATA(REGISTER_X) = decrement ? Kavlo_intSubtract(word, 1) : Kavlo_intAdd(word, 1);
}

void neighbLonI(void) {
  longInteger_t x, y, one;
  const bool xRead = getRegisterAsLongInt(REGISTER_X, x, nullptr);
  const bool yRead = xRead && getRegisterAsLongInt(REGISTER_Y, y, nullptr);
  // The frees rely on getRegisterAsLongInt initialising its integer even when it returns false. Y
  // is read only after X was read, so y is freed only when that read was attempted.
  if(xRead && !yRead) {
    longIntegerFree(y);
  }
  if(yRead) {
    longIntegerInit(one);
    uInt32ToLongInteger(1, one);
    // The sign of the comparison gives the direction: X = 5 and Y = 9 give 6, and equal values
    // write X back unchanged.
    const int order = longIntegerCompare(y, x);
    if(order > 0) {
      longIntegerAdd(x, one, x);
    }
    else if(order < 0) {
      longIntegerSubtract(x, one, x);
    }
    if(lastErrorCode == ERROR_NONE) {
      convertLongIntegerToLongIntegerRegister(x, REGISTER_X);
    }
    longIntegerFree(one);
    longIntegerFree(y);
  }
  longIntegerFree(x);
}

// ---------------------------------------------------------------------------
// ULP
// ---------------------------------------------------------------------------

void fnUlp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  switch(getRegisterDataType(REGISTER_X)) {
    case dtLongInteger:
      convertInt32ToLongIntegerRegister(1, REGISTER_X);
      break;

    case dtShortInteger: {
      // The base is read before the conversion overwrites X, so the 1 appears in the base X had.
      const uint32_t base = getRegisterTag(REGISTER_X);
      convertUInt64ToShortIntegerRegister(0, 1, base, REGISTER_X);
      break;
    }

    case dtReal34: {
      const real34_t *x34 = REGISTER_REAL34_DATA(REGISTER_X);
      if(real34IsInfinite(x34)) {
        domainErrorInX("In function fnUlp:", "cannot use \x80\xb1\xa2\x1e input of ULP?");
        return;
      }
      real34_t neighbour, gap;
      // The gap is measured upward, toward plus infinity: for 1 it is 1E-33, but for -1 it is
      // 1E-34, since the next value up lies nearer to zero. NaN gives NaN.
      real34NextPlus(&neighbour, x34, &ctxtReal34);
      if(real34IsInfinite(&neighbour)) {
        // Above the largest finite number comes infinity, and the difference would be infinite
        // too, so the gap below is taken there.
        real34NextMinus(&neighbour, x34, &ctxtReal34);
        real34Subtract(&gap, x34, &neighbour, &ctxtReal34);
      }
      else {
        real34Subtract(&gap, &neighbour, x34, &ctxtReal34);
      }
      real_t result;
      real34ToReal(&gap, &result);
      convertRealToResultRegister(&result, REGISTER_X, amNone);
      break;
    }

    default:
      typeErrorInX("In function fnUlp:", "cannot calculate ULP? with %s in X");
      return;
  }
  if(lastErrorCode == ERROR_NONE) {
    adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
  }
}

// ---------------------------------------------------------------------------
// DECOMP
// ---------------------------------------------------------------------------

static const typeHandler_t Decomp[] = {
  decompLonI,   // long integer
  decompReal,   // real34
  decompError,  // complex34
  decompError,  // time
  decompError,  // date
  decompError,  // string
  decompError,  // real34 matrix
  decompError,  // complex34 matrix
  decompError,  // short integer
  decompError,  // configuration
};
static_assert(sizeof(Decomp) / sizeof(Decomp[0]) == dtConfig + 1, "one DECOMP handler per data type");

void fnDecomp(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  Decomp[getRegisterDataType(REGISTER_X)]();
  if(lastErrorCode == ERROR_NONE) {
    adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
    // The handler has filled both registers, so both results are adjusted.
    adjustResult(REGISTER_Y, false, false, REGISTER_Y, -1, -1);
  }
}

void decompError(void) {
  typeErrorInX("In function fnDecomp:", "cannot calculate Decomp for %s");
}

void decompLonI(void) {
  // The flag is set first so that liftStack does lift. The integer then stands in Y, where it
  // already is the numerator over 1, and X only needs the denominator.
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    convertInt32ToLongIntegerRegister(1, REGISTER_X);
  }
}

void decompReal(void) {
  setSystemFlag(FLAG_ASLIFT);
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  const real34_t *y = REGISTER_REAL34_DATA(REGISTER_Y);
  int32_t numerator = 0;
  // NaN is given as 0 over 0, and an infinity below as 1 or -1 over 0.
  if(real34IsNaN(y)) {
    convertInt32ToLongIntegerRegister(0, REGISTER_X);
    copySourceRegisterToDestRegister(REGISTER_X, REGISTER_Y);
    return;
  }
  if(real34IsInfinite(y)) {
    numerator = real34IsNegative(y) ? -1 : 1;
    convertInt32ToLongIntegerRegister(numerator, REGISTER_X);
    // X serves as a staging place for the numerator, then gets its own value 0.
    copySourceRegisterToDestRegister(REGISTER_X, REGISTER_Y);
    convertInt32ToLongIntegerRegister(0, REGISTER_X);
    return;
  }
  // The integer part stays exact; only the rest is approximated, as the
  // fraction display finds it (X, about to be replaced, holds the rest).
  const bool negative = real34IsNegative(y);
  real34_t magnitude, whole, rest;
  real34CopyAbs(&magnitude, y);
  real34ToIntegralValue(&whole, &magnitude, &ctxtReal34, DEC_ROUND_DOWN);
  real34Subtract(&rest, &magnitude, &whole, &ctxtReal34);
  longInteger_t value;
  convertReal34ToLongInteger(&whole, value, DEC_ROUND_DOWN);
  real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &rest);

  // The flag words are saved whole and put back after fraction, so the user's fraction settings
  // survive. FLAG_PROPFR is cleared because only numer and denom are used below; intPart and sign
  // are ignored.
  const uint64_t flags0 = systemFlags0, flags1 = systemFlags1;
  clearSystemFlag(FLAG_PROPFR);
  int16_t sign, lessEqualGreater;
  uint64_t intPart, numer, denom;
  fraction(REGISTER_X, &sign, &intPart, &numer, &denom, &lessEqualGreater);
  systemFlags0 = flags0;
  systemFlags1 = flags1;

  // numerator = whole * denom + numer
  longInteger_t part;
  longIntegerInit(part);
  // For -2.75 the whole part is 2 and the rest 0.75; found as 3/4, it gives 2 * 4 + 3 = 11. The
  // sign was set aside earlier and is applied last, so Y becomes -11 and X becomes 4.
  mpz_mul_ui(value, value, (unsigned long)denom);
  mpz_set_ui(part, (unsigned long)numer);
  mpz_add(value, value, part);
  if(negative) {
    longIntegerChangeSign(value);
  }
  // This replaces the number that y points to, so y must not be read from here on.
  convertLongIntegerToLongIntegerRegister(value, REGISTER_Y);
  mpz_set_ui(value, (unsigned long)denom);
  convertLongIntegerToLongIntegerRegister(value, REGISTER_X);
  longIntegerFree(part);
  longIntegerFree(value);
}
