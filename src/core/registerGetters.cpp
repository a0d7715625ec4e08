/*
 * Turns the contents of a register into the working number an operation asks for, or answers that
 * the register cannot give one. Real and complex reads go through readNumber, which has one switch
 * for times and dates and one for true complex numbers; its callers choose the switches, and the
 * loud ones add an error. Short integer, long integer and angle reads branch on the register type
 * themselves, but lean on the shared conversions for the digits. Outputs may be partly written
 * when a getter answers false, so the answer must be looked at first.
 */
#include "core/registerGetters.h"
#include "core/entryState.h"
#include "core/calculatorSettings.h"

#include "constants.h"

#include "core/error.h"
#include "core/longIntegerRegisters.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "mathematics/comparisonReals.h"
#include "mathematics/shortIntegers.h"

#include <cstdio>

void badTypeError(calcRegister_t reg) {
  // The message is raised on Z and X whatever reg is; reg only shows up in the diagnostic text.
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot convert Register %d from %s", reg, getRegisterDataTypeName(reg, true, false));
  moreInfoOnError("In function badTypeError:", errorMessage, nullptr, nullptr);
}

void badDomainError(calcRegister_t reg) {
  (void)reg;
  displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function badDomainError:", "The input value is outside of the domain.", nullptr, nullptr);
}

void badTypeErrorX(void) {
  badTypeError(REGISTER_X);
}

void badDomainErrorX(void) {
  badDomainError(REGISTER_X);
}

bool typeIsNumber(uint32_t type, uint8_t *cmplx) {
  switch(type) {
    case dtLongInteger:
    case dtReal34:
    case dtShortInteger:
      if(cmplx != nullptr) {
        *cmplx = 0;
      }
      return true;
    case dtComplex34:
      if(cmplx != nullptr) {
        *cmplx = 1;
      }
      return true;
    default:
      return false;
  }
}

// Reads a long integer, real or short integer; false for other types.
static bool readPlainNumber(calcRegister_t reg, real_t *real) {
  switch(getRegisterDataType(reg)) {
    case dtLongInteger:
      // An integer with more digits than ctxtReal75 holds arrives rounded; where each digit
      // counts, getRegisterAsLongIntQuiet is the getter to use.
      convertLongIntegerRegisterToReal(reg, real, &ctxtReal75);
      return true;
    case dtReal34:
      real34ToReal(REGISTER_REAL34_DATA(reg), real);
      return true;
    case dtShortInteger:
      convertShortIntegerRegisterToReal(reg, real, &ctxtReal34);
      return true;
    default:
      return false;
  }
}

// Reads a complex register: both parts; *isComplex tells whether the
// imaginary part is not zero.
static void readComplex(calcRegister_t reg, real_t *real, real_t *imag) {
  // A complex register holds two real34 side by side, the real part first.
  const real34_t *parts = REGISTER_REAL34_DATA(reg);
  real34ToReal(parts, real);
  real34ToReal(parts + 1, imag);
}

// The shared reading: times and dates only when anyReal, complex numbers
// whole when allowComplex, else only with a zero imaginary part.
static bool readNumber(calcRegister_t reg, real_t *real, real_t *imag, uint8_t *cmplx, bool anyReal, bool allowComplex) {
  const uint32_t type = getRegisterDataType(reg);
  // Plain numbers pass whatever the switches say. cmplx is not written here, so a caller that
  // passes it must set it to 0 beforehand, or an old 1 would survive.
  if(readPlainNumber(reg, real)) {
    if(imag != nullptr) {
      realSetZero(imag);
    }
    return true;
  }
  if(type == dtTime || type == dtDate) {
    if(!anyReal) {
      return false;
    }
    real34ToReal(REGISTER_REAL34_DATA(reg), real);
    if(imag != nullptr) {
      realSetZero(imag);
    }
    return true;
  }
  if(type == dtComplex34) {
    real_t imaginary;
    readComplex(reg, real, &imaginary);
    // imag must not be null in this branch. The imaginary part is not tested, so 3 + 0i also sets
    // *cmplx to 1.
    if(allowComplex) {
      decNumberCopy(imag, &imaginary);
      if(cmplx != nullptr) {
        *cmplx = 1;
      }
      return true;
    }
    // Only one part can be handed over: 3 + 0i reads as 3, while 3 + 2i is refused although *real
    // has already been written.
    if(!decNumberIsZero(&imaginary)) {
      return false;
    }
    if(imag != nullptr) {
      realSetZero(imag);
    }
    return true;
  }
  return false;
}

bool getRegisterAsComplex(calcRegister_t reg, real_t *real, real_t *imag) {
  const uint32_t type = getRegisterDataType(reg);
  if(type == dtTime || type == dtDate || !readNumber(reg, real, imag, nullptr, false, true)) {
    badTypeError(reg);
    return false;
  }
  return true;
}

bool getRegisterAsComplexOrAnyRealQuiet(calcRegister_t reg, real_t *real, real_t *imag, uint8_t *cmplx) {
  return readNumber(reg, real, imag, cmplx, true, true);
}

bool getRegisterAsComplexOrAnyReal(calcRegister_t reg, real_t *real, real_t *imag, uint8_t *cmplx) {
  if(!getRegisterAsComplexOrAnyRealQuiet(reg, real, imag, cmplx)) {
    badTypeError(reg);
    return false;
  }
  return true;
}

bool getRegisterAsComplexOrRealQuiet(calcRegister_t reg, real_t *real, real_t *imag, uint8_t *cmplx) {
  return readNumber(reg, real, imag, cmplx, false, true);
}

bool getRegisterAsComplexOrReal(calcRegister_t reg, real_t *real, real_t *imag, uint8_t *cmplx) {
  if(!getRegisterAsComplexOrRealQuiet(reg, real, imag, cmplx)) {
    badTypeError(reg);
    return false;
  }
  return true;
}

bool getRegisterAsAnyRealQuiet(calcRegister_t reg, real_t *real) {
  // The null imag is harmless because the one unchecked write to it needs allowComplex.
  return readNumber(reg, real, nullptr, nullptr, true, false);
}

bool getRegisterAsAnyReal(calcRegister_t reg, real_t *real) {
  if(!getRegisterAsAnyRealQuiet(reg, real)) {
    badTypeError(reg);
    return false;
  }
  return true;
}

bool getRegisterAsRealQuiet(calcRegister_t reg, real_t *real) {
  return readNumber(reg, real, nullptr, nullptr, false, false);
}

bool getRegisterAsReal(calcRegister_t reg, real_t *real) {
  if(!getRegisterAsRealQuiet(reg, real)) {
    badTypeError(reg);
    return false;
  }
  return true;
}

// Reads at working precision and rounds to a real34 once, at the end; *real34 keeps its old value
// when the register is refused.
bool getRegisterAsReal34Quiet(calcRegister_t reg, real34_t *real34) {
  real_t real;
  if(!getRegisterAsRealQuiet(reg, &real)) {
    return false;
  }
  realToReal34(&real, real34);
  return true;
}

// Splits the value into a magnitude in *val and a sign (1 for negative), not into a word of the
// current sign mode. An overflow or a fraction does not make it fail: both are only noted, through
// pointers that may be null. When the answer is false, the error has already been raised.
bool getRegisterAsShortInt(calcRegister_t reg, uint8_t *sign, uint64_t *val, uint8_t *overflow, uint8_t *fractional) {
  uint8_t over = 0, fract = 0;
  switch(getRegisterDataType(reg)) {
    case dtShortInteger: {
      uint16_t s;
      convertShortIntegerRegisterToUInt64(reg, &s, val);
      *sign = (uint8_t)s;
      break;
    }
    case dtLongInteger: {
      longInteger_t lgInt;
      convertLongIntegerRegisterToLongInteger(reg, lgInt);
      *sign = longIntegerIsNegative(lgInt) ? 1 : 0;
      // The lowest limb of the magnitude, without the sign; zero has no limbs. With an 8-bit word,
      // 300 has bits above the mask 0xFF, so overflow is 1 and *val becomes 300 - 256 = 44.
      const uint64_t low = mpz_size(lgInt) == 0 ? 0 : (uint64_t)mpz_getlimbn(lgInt, 0);
      over = (mpz_size(lgInt) > 1 || (low & ~shortIntegerMask) != 0) ? 1 : 0;
      *val = low & shortIntegerMask;
      longIntegerFree(lgInt);
      break;
    }
    case dtReal34:
    case dtComplex34: {
      real_t x;
      if(!getRegisterAsReal(reg, &x)) {
        return false;
      }
      // NaN and the infinities count as reals for getRegisterAsReal but have no integer value,
      // hence the domain error instead of the type error.
      if(decNumberIsNaN(&x) || decNumberIsInfinite(&x)) {
        badDomainError(reg);
        return false;
      }
      *sign = decNumberIsNegative(&x) ? 1 : 0;
      // The sign has been noted, so only the size matters from here on. The fraction is tested
      // before truncation removes it: -2.7 gives sign 1, *val 2 and fractional 1.
      decNumberCopyAbs(&x, &x);
      fract = realIsAnInteger(&x) ? 0 : 1;
      real_t truncated, twoTo63, twoTo64, comparison;
      realToIntegralValue(&x, &truncated, DEC_ROUND_DOWN, &ctxtReal39);
      // Brings the exponent to 0, so that 12E+2 is held as 1200 before it becomes a machine
      // integer.
      decNumberRescale(&truncated, &truncated, decNumberZero(&comparison), &ctxtReal39);
      // A copy of the context collects the status of the conversion, which leaves the shared
      // ctxtReal39 as it was.
      realContext_t status = ctxtReal39;
      status.status = 0;
      *val = decNumberToUInt64(&truncated, &status);
      stringToReal(&twoTo63, "9223372036854775808", &ctxtReal39);
      stringToReal(&twoTo64, "18446744073709551616", &ctxtReal39);
      if((*val & ~shortIntegerMask) != 0) {
        over = 1;
      }
      else {
        switch(shortIntegerMode) {
          case SIM_UNSIGN:
            over = realCompareGreaterEqual(&x, &twoTo64);
            break;
          case SIM_2COMPL:
            // Two's complement has one more negative value than positive ones: -2^63 fits, +2^63
            // does not.
            over = *sign ? realCompareGreaterThan(&x, &twoTo63) : realCompareGreaterEqual(&x, &twoTo63);
            break;
          default:
            over = realCompareGreaterEqual(&x, &twoTo63);
            break;
        }
      }
      break;
    }
    default:
      badTypeError(reg);
      return false;
  }
  if(overflow != nullptr) {
    *overflow = over;
  }
  if(fractional != nullptr) {
    *fractional = fract;
  }
  return true;
}

// A short integer hands over its stored word and its own base at once. Other types go through sign
// and magnitude, and take the last integer base used, or 10 when that is 0.
bool getRegisterAsRawShortInt(calcRegister_t reg, uint64_t *val, uint32_t *base) {
  if(getRegisterDataType(reg) == dtShortInteger) {
    *val = *REGISTER_SHORT_INTEGER_DATA(reg) & shortIntegerMask;
    if(base != nullptr) {
      *base = getRegisterTag(reg);
    }
    return true;
  }
  uint8_t sign, overflow, fractional;
  uint64_t magnitude;
  if(!getRegisterAsShortInt(reg, &sign, &magnitude, &overflow, &fractional)) {
    return false;
  }
  // What getRegisterAsShortInt merely noted becomes an error here: 2.5 has no word.
  if(overflow || fractional) {
    badDomainError(reg);
    return false;
  }
  *val = Kavlo_build_value(magnitude, sign);
  if(base != nullptr) {
    *base = lastIntegerBase == 0 ? 10 : lastIntegerBase;
  }
  return true;
}

uint8_t getRegisterAsLongIntQuiet(calcRegister_t reg, longInteger_t val, uint8_t *fractional) {
  switch(getRegisterDataType(reg)) {
    case dtLongInteger:
      convertLongIntegerRegisterToLongInteger(reg, val);
      break;
    case dtShortInteger: {
      uint16_t sign;
      uint64_t magnitude;
      convertShortIntegerRegisterToUInt64(reg, &sign, &magnitude);
      longIntegerInit(val);
      // Imports the magnitude as one 8-byte word in native byte order, whatever the width of
      // unsigned long. mpz_import yields no sign, so the negation follows.
      mpz_import(val, 1, -1, sizeof(magnitude), 0, 0, &magnitude);
      if(sign) {
        mpz_neg(val, val);
      }
      if(fractional != nullptr) {
        *fractional = 0;
      }
      break;
    }
    case dtReal34:
    case dtComplex34: {
      longIntegerInit(val);
      real_t x;
      if(!getRegisterAsRealQuiet(reg, &x)) {
        return ERROR_INVALID_DATA_TYPE_FOR_OP;
      }
      if(decNumberIsNaN(&x) || decNumberIsInfinite(&x)) {
        return ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN;
      }
      // Tested here because convertRealToLongInteger would display the overflow itself, which a
      // quiet getter must not do.
      if(!realFitsLongInteger(&x)) {
        return decNumberIsNegative(&x) ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF;
      }
      const bool isInteger = realIsAnInteger(&x);
      convertRealToLongInteger(&x, val, DEC_ROUND_DOWN);
      if(fractional != nullptr) {
        *fractional = isInteger ? 0 : 1;
      }
      return ERROR_NONE;
    }
    default:
      longIntegerInit(val);
      return ERROR_INVALID_DATA_TYPE_FOR_OP;
  }
  if(fractional != nullptr) {
    *fractional = 0;
  }
  return ERROR_NONE;
}

bool getRegisterAsLongInt(calcRegister_t reg, longInteger_t val, uint8_t *fractional) {
  const uint8_t code = getRegisterAsLongIntQuiet(reg, val, fractional);
  if(code != ERROR_NONE) {
    // val is initialised even now, so the caller still has to free it after a false answer.
    displayCalcErrorMessage(code, REGISTER_Z, REGISTER_X);
    return false;
  }
  return true;
}

// A working number long enough for a long integer of up to 1000 digits and
// its remainder by 2 pi.
typedef struct {
  // The fields stand in the order of decNumber, because the struct is handed to the library
  // through a cast to real_t *; only the unit array differs in length.
  int32_t       digits;
  int32_t       exponent;
  uint8_t       bits;
  decNumberUnit lsu[REAL_UNITS_FOR_DIGITS(2139)];
} real2139_t;

void longIntegerAngleReduction(calcRegister_t regist, uint32_t angularMode, real_t *reducedAngle, bool reduceLongintegerAngle) {
  // These modes have no full turn here, so the integer is only converted. The >= test relies on
  // the modes from amSecond on having none.
  if(!reduceLongintegerAngle || angularMode == amNone || angularMode >= amSecond) {
    convertLongIntegerRegisterToReal(regist, reducedAngle, reduceLongintegerAngle ? &ctxtReal75 : &ctxtReal39);
    return;
  }
  longInteger_t value;
  convertLongIntegerRegisterToLongInteger(regist, value);
  if(angularMode == amRadian) {
    if(longIntegerBase10Digits(value) > 1000) {
      longIntegerFree(value);
      displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
      moreInfoOnError("In function longIntegerAngleReduction:", "Invalid integer size for angle reduction in radians: exponent too large.", nullptr, nullptr);
      return;
    }
    realContext_t ctx = ctxtReal75;
    // Taking out a quotient of up to about 1000 digits cancels as many leading digits, so the work
    // needs far more digits than the result keeps.
    ctx.digits = 2139;
    real2139_t wide, remainder;
    longIntegerToString(value, 10, tmpString);
    longIntegerFree(value);
    decNumberFromString((real_t *)&wide, tmpString, &ctx);
    decNumberRemainder((real_t *)&remainder, (real_t *)&wide, const6147_2pi, &ctx);
    // decNumberRemainder gives the sign of the dividend, so a negative integer needs one more
    // turn: -1 becomes 2 pi - 1.
    if(decNumberIsNegative((real_t *)&remainder)) {
      decNumberAdd((real_t *)&remainder, (real_t *)&remainder, const6147_2pi, &ctx);
    }
    decNumberPlus(reducedAngle, (real_t *)&remainder, &ctxtReal75);
    return;
  }
  // One turn: 2 in multiples of pi, 400 grads, 360 degrees.
  const unsigned long turn = angularMode == amMultPi ? 2 : (angularMode == amGrad ? 400 : 360);
  // Floored division keeps the remainder in 0..turn - 1 for negative values too: -30 degrees
  // becomes 330, and 450 becomes 90. It is exact for any size.
  mpz_fdiv_r_ui(value, value, turn);
  convertLongIntegerToReal(value, reducedAngle, &ctxtReal39);
  longIntegerFree(value);
}

bool getRegisterAsRealAngle(calcRegister_t reg, real_t *val, uint32_t *xAngularMode, bool reduceLongintegerAngle) {
  switch(getRegisterDataType(reg)) {
    case dtLongInteger:
      longIntegerAngleReduction(reg, currentAngularMode, val, reduceLongintegerAngle);
      *xAngularMode = currentAngularMode;
      // The reduction reports failure only through lastErrorCode, so that must be ERROR_NONE on
      // entry.
      return lastErrorCode == ERROR_NONE;
    case dtReal34: {
      const uint32_t tag = getRegisterTag(reg) & 0x0f;
      *xAngularMode = tag == amNone ? currentAngularMode : tag;
      real34ToReal(REGISTER_REAL34_DATA(reg), val);
      // digits + exponent counts the places before the decimal point: 1E+999 gives 1000 and
      // passes, 1E+1000 gives 1001 and is refused.
      if(*xAngularMode == amRadian && !decNumberIsSpecial(val) && val->digits + val->exponent > 1000) {
        displayCalcErrorMessage(ERROR_OUT_OF_RANGE, REGISTER_Z, REGISTER_X);
        moreInfoOnError("In function getRegisterAsRealAngle:", "Invalid real input size for angle reduction in radians: exponent too large.", nullptr, nullptr);
        return false;
      }
      return true;
    }
    case dtComplex34:
      // A complex number with a zero imaginary part is taken in radians, whatever the current
      // mode.
      if(real34IsZero(REGISTER_REAL34_DATA(reg) + 1)) {
        real34ToReal(REGISTER_REAL34_DATA(reg), val);
        *xAngularMode = amRadian;
        return true;
      }
      break;
    case dtShortInteger:
      convertShortIntegerRegisterToReal(reg, val, &ctxtReal34);
      *xAngularMode = currentAngularMode;
      return true;
    default:
      break;
  }
  badTypeError(reg);
  return false;
}
