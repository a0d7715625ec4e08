/*
 * Converts values between long integers, short integers, reals, times, dates, C floating point
 * numbers and registers. Functions that change a register's type first bring the source into a
 * local value, then reallocate the destination, test that it took the new type, and only then
 * store; this order lets source and destination be the same register. Long integers become reals
 * through decimal text in the shared tmpString, and a real too large for a long integer is
 * reported through lastErrorCode. The sign mode, mask and sign bit settings decide how a short
 * integer word is read and written, and system flags decide the digit order of dates.
 */
#include "core/registerValueConversions.h"
#include "core/calculatorSettings.h"


#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/registerGetters.h"
#include "core/registers.h"
#include "core/stack.h"
#include "mathematics/dateTime.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "pelmo-gtk/hal/hal.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Makes destination a register of one real34 (real, time or date) with tag
// amNone and stores value into it, unless the reallocation was refused.
static void storeReal34Register(calcRegister_t destination, uint32_t dataType, const real34_t *value) {
  // value must not point into destination, as the reallocation may move or replace its data; the
  // callers pass a local.
  reallocateRegister(destination, dataType, REAL34_SIZE_IN_BLOCKS, amNone);
  // A refused reallocation shows in the type, which then is not the one asked for.
  if(getRegisterDataType(destination) == dataType) {
    real34Copy(REGISTER_REAL34_DATA(destination), value);
  }
}

void convertLongIntegerToReal(const longInteger_t lgInt, real_t *real, realContext_t *ctxt) {
  // At most 3328 bits: about 1002 digits, which the shared text buffer holds.
  if(longIntegerBase10Digits(lgInt) + 2 > TMP_STR_LENGTH) {
    // Text that would overrun tmpString, counting a sign and the terminator, gives NaN without
    // raising an error.
    realSetNaN(real);
    return;
  }
  // Overwrites tmpString, so a caller must not keep text of its own there across this call.
  longIntegerToString(lgInt, 10, tmpString);
  stringToReal(real, tmpString, ctxt);
}

void convertLongIntegerToReal34(const longInteger_t lgInt, real34_t *real34) {
  // The wide number holds each digit of the longest long integer, so rounding happens only once,
  // in the step to real34. Rounding first to some middle length could shift the last digit.
  real1071_t wide;
  realContext_t ctx = ctxtReal1071;
  convertLongIntegerToReal(lgInt, (real_t *)&wide, &ctx);
  realToReal34((real_t *)&wide, real34);
}

void convertLongIntegerRegisterToReal(calcRegister_t regist, real_t *real, realContext_t *ctxt) {
  longInteger_t lgInt;
  convertLongIntegerRegisterToLongInteger(regist, lgInt);
  convertLongIntegerToReal(lgInt, real, ctxt);
  longIntegerFree(lgInt);
}

void convertLongIntegerRegisterToReal34(calcRegister_t regist, real34_t *real34) {
  longInteger_t lgInt;
  convertLongIntegerRegisterToLongInteger(regist, lgInt);
  convertLongIntegerToReal34(lgInt, real34);
  longIntegerFree(lgInt);
}

void convertLongIntegerRegisterToReal34Register(calcRegister_t source, calcRegister_t destination) {
  real34_t value;
  // The value is complete before destination is touched, so both arguments may name the same
  // register.
  convertLongIntegerRegisterToReal34(source, &value);
  storeReal34Register(destination, dtReal34, &value);
}

// Sets lgInt to the integral working value x (already rounded to an integer).
static void integralRealToLongInteger(const real_t *x, longInteger_t lgInt) {
  // lgInt must be initialised, and x must have no negative exponent, which rounding to an integer
  // ensures. Zero is handled apart.
  if(decNumberIsZero(x)) {
    mpz_set_ui(lgInt, 0);
    return;
  }
  // The coefficient's digits, then one factor of ten per unit of exponent.
  real_t coefficient;
  decNumberCopy(&coefficient, x);
  const int32_t exponent = coefficient.exponent;
  // With exponent 0 and no sign the library prints bare digits, which mpz_set_str can read. For
  // -12E+3 the text is 12, the power 10^3 makes it 12000, and the last step gives it the minus
  // sign.
  coefficient.exponent = 0;
  coefficient.bits &= (uint8_t)~DECNEG;
  // decNumberToString may need up to 14 characters beyond the digits for sign, point, exponent and
  // terminator.
  char digits[DECNUMDIGITS + 14];
  decNumberToString(&coefficient, digits);
  mpz_set_str(lgInt, digits, 10);
  if(exponent > 0) {
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, (unsigned long)exponent);
    mpz_mul(lgInt, lgInt, power);
    mpz_clear(power);
  }
  if(decNumberIsNegative(x)) {
    mpz_neg(lgInt, lgInt);
  }
}

// The refusal of a real too large for a long integer.
static void refuseTooLarge(bool negative, longInteger_t lgInt) {
  // The caller gets a valid 0 to free, and learns of the failure from lastErrorCode alone.
  mpz_set_ui(lgInt, 0);
  displayCalcErrorMessage(negative ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
  moreInfoOnError("In function convertRealToLongInteger:", "the value exceeds the size of a long integer", nullptr, nullptr);
}

// lgInt must already be initialised, unlike in convertReal34ToLongInteger, which does that itself;
// mixing the two up would leak memory or use an unset number.
void convertRealToLongInteger(const real_t *real, longInteger_t lgInt, enum rounding roundingMode) {
  if(!realFitsLongInteger(real)) {
    refuseTooLarge(decNumberIsNegative(real), lgInt);
    return;
  }
  real_t integral;
  realToIntegralValue(real, &integral, roundingMode, &ctxtReal39);
  integralRealToLongInteger(&integral, lgInt);
}

void convertReal34ToLongInteger(const real34_t *real34, longInteger_t lgInt, enum rounding roundingMode) {
  longIntegerInit(lgInt);
  real_t value;
  real34ToReal(real34, &value);
  if(!realFitsLongInteger(&value)) {
    refuseTooLarge(real34IsNegative(real34), lgInt);
    return;
  }
  real34_t integral;
  // Rounded as a real34, then widened, so that integralRealToLongInteger serves both precisions.
  real34ToIntegralValue(&integral, real34, &ctxtReal34, roundingMode);
  real34ToReal(&integral, &value);
  integralRealToLongInteger(&value, lgInt);
}

void convertReal34ToLongIntegerRegister(const real34_t *real34, calcRegister_t dest, enum rounding roundingMode) {
  longInteger_t lgInt;
  convertReal34ToLongInteger(real34, lgInt, roundingMode);
  // dest keeps its old value after a refusal. An error still pending from before the call blocks
  // the store as well, so lastErrorCode must be clear on entry.
  if(lastErrorCode == ERROR_NONE) {
    convertLongIntegerToLongIntegerRegister(lgInt, dest);
  }
  longIntegerFree(lgInt);
}

void convertRealToLongIntegerRegister(const real_t *real, calcRegister_t dest, enum rounding roundingMode) {
  longInteger_t lgInt;
  longIntegerInit(lgInt);
  convertRealToLongInteger(real, lgInt, roundingMode);
  // Same rule as above: the store depends on lastErrorCode, while lgInt is freed either way.
  if(lastErrorCode == ERROR_NONE) {
    convertLongIntegerToLongIntegerRegister(lgInt, dest);
  }
  longIntegerFree(lgInt);
}

static void reportUnexpectedSignMode(const char *function) {
  char bug[220];
  snprintf(bug, sizeof(bug), bugScreenUnexpectedValue, function, shortIntegerMode, "shortIntegerMode");
  displayBugScreen(bug);
}

// Splits the stored word into sign and magnitude under the current mode. With 8 bits, 0xFB is 251
// unsigned, -5 in two's complement, -4 in one's complement and -123 in sign and magnitude.
void convertShortIntegerRegisterToUInt64(calcRegister_t regist, uint16_t *sign, uint64_t *value) {
  const uint64_t word = *REGISTER_SHORT_INTEGER_DATA(regist) & shortIntegerMask;
  if(shortIntegerMode == SIM_UNSIGN || (word & shortIntegerSignBit) == 0) {
    // A word without its sign bit never reaches the switch below, so an unknown mode has to be
    // caught here too. The test relies on SIM_SIGNMT being the highest mode value.
    if(shortIntegerMode > SIM_SIGNMT) {
      reportUnexpectedSignMode("convertShortIntegerRegisterToUInt64");
      *sign = 0;
      *value = 0;
      return;
    }
    *sign = 0;
    *value = word;
    return;
  }
  *sign = 1;
  switch(shortIntegerMode) {
    // The lowest value has no positive partner, yet its magnitude still fits the unsigned result:
    // 0x80 in 8 bits gives ~0x80 + 1 = 0x80, that is 128.
    case SIM_2COMPL:
      *value = (~word + 1) & shortIntegerMask;
      break;
    case SIM_1COMPL:
      *value = ~word & shortIntegerMask;
      break;
    case SIM_SIGNMT:
      *value = word - shortIntegerSignBit;
      break;
    default:
      reportUnexpectedSignMode("convertShortIntegerRegisterToUInt64");
      *sign = 0;
      *value = 0;
      break;
  }
}

void convertShortIntegerRegisterToReal(calcRegister_t source, real_t *real, realContext_t *ctxt) {
  uint16_t sign;
  uint64_t value;
  convertShortIntegerRegisterToUInt64(source, &sign, &value);
  // high x 2^32 + low in one fused multiply-add: exact for 64 bits
  real_t high, low, twoTo32;
  uInt32ToReal(&high, (uint32_t)(value >> 32));
  uInt32ToReal(&low, (uint32_t)value);
  // 2^32 does not fit a uint32_t argument, so it is made as 65536 x 65536.
  uInt32ToReal(&twoTo32, 65536);
  realMultiply(&twoTo32, &twoTo32, &twoTo32, ctxt);
  realFMA(real, &high, &twoTo32, &low, ctxt);
  if(sign) {
    realSetNegativeSign(real);
  }
}

void convertShortIntegerRegisterToReal34Register(calcRegister_t source, calcRegister_t destination) {
  real_t value;
  convertShortIntegerRegisterToReal(source, &value, &ctxtReal34);
  // value has been read by now, which is what allows convertIntegerRegisterToReal34Register to
  // pass one register as both source and destination.
  reallocateRegister(destination, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  if(getRegisterDataType(destination) == dtReal34) {
    realToReal34(&value, REGISTER_REAL34_DATA(destination));
  }
}

void convertShortIntegerRegisterToLongInteger(calcRegister_t source, longInteger_t lgInt) {
  uint16_t sign;
  uint64_t value;
  convertShortIntegerRegisterToUInt64(source, &sign, &value);
  // lgInt is initialised here, so the caller passes it unset and frees it afterwards.
  longIntegerInit(lgInt);
  // Built from two halves because unsigned long may have only 32 bits: 0x100000005 is 1 shifted by
  // 32 places, plus 5.
  mpz_set_ui(lgInt, (unsigned long)(value >> 32));
  mpz_mul_2exp(lgInt, lgInt, 32);
  mpz_add_ui(lgInt, lgInt, (unsigned long)(value & 0xFFFFFFFFu));
  if(sign) {
    mpz_neg(lgInt, lgInt);
  }
}

void convertShortIntegerRegisterToLongIntegerRegister(calcRegister_t source, calcRegister_t destination) {
  longInteger_t lgInt;
  convertShortIntegerRegisterToLongInteger(source, lgInt);
  convertLongIntegerToLongIntegerRegister(lgInt, destination);
  longIntegerFree(lgInt);
}

// value is a magnitude and sign tells whether it is negative; this is the reverse of
// convertShortIntegerRegisterToUInt64. base becomes the register tag.
void convertUInt64ToShortIntegerRegister(uint16_t sign, uint64_t value, uint32_t base, calcRegister_t regist) {
  uint64_t word = value;
  if(sign) {
    switch(shortIntegerMode) {
      case SIM_UNSIGN:
      case SIM_2COMPL:
        // Unsigned mode wraps like two's complement: with 8 bits, sign 1 and value 5 give 0xFB,
        // which unsigned mode reads as 251. The extra high bits are masked off at the store.
        word = ~value + 1;
        break;
      case SIM_1COMPL:
        word = ~value;
        break;
      case SIM_SIGNMT:
        word = value | shortIntegerSignBit;
        break;
      default:
        reportUnexpectedSignMode("convertUInt64ToShortIntegerRegister");
        word = 0;
        break;
    }
  }
  reallocateRegister(regist, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, base);
  if(getRegisterDataType(regist) == dtShortInteger) {
    *REGISTER_SHORT_INTEGER_DATA(regist) = word & shortIntegerMask;
  }
}

void convertLongIntegerToShortIntegerRegister(const longInteger_t lgInt, uint32_t base, calcRegister_t destination) {
  reallocateRegister(destination, dtShortInteger, SHORT_INTEGER_SIZE_IN_BLOCKS, base);
  if(getRegisterDataType(destination) != dtShortInteger) {
    return;
  }
  // Zero has no limbs and no sign to handle, and leaves FLAG_OVERFLOW as it was.
  if(longIntegerIsZero(lgInt)) {
    *REGISTER_SHORT_INTEGER_DATA(destination) = 0;
    return;
  }
  const uint64_t low = (uint64_t)mpz_getlimbn(lgInt, 0);
  // Judged on the full magnitude, before masking: with 8 bits, 300 stores 300 - 256 = 44 and
  // counts as an overflow.
  const bool overflow = mpz_size(lgInt) > 1 || (low & ~shortIntegerMask) != 0;
  uint64_t word = low & shortIntegerMask;
  if(longIntegerIsNegative(lgInt)) {
    // The flag is cleared before the sign change and set only at the end; the other way round, the
    // clearing would wipe out an overflow found above.
    clearSystemFlag(FLAG_OVERFLOW);
    word = Kavlo_intChs(word);
  }
  *REGISTER_SHORT_INTEGER_DATA(destination) = word;
  if(overflow) {
    setSystemFlag(FLAG_OVERFLOW);
  }
}

void convertLongIntegerRegisterToShortIntegerRegister(calcRegister_t source, calcRegister_t destination) {
  longInteger_t lgInt;
  convertLongIntegerRegisterToLongInteger(source, lgInt);
  // The new short integer is given base 10.
  convertLongIntegerToShortIntegerRegister(lgInt, 10, destination);
  longIntegerFree(lgInt);
}

// Rounds to the significant-digits setting and stores as a real34.
static void roundIntoReal34(const real_t *real, real34_t *destination) {
  real_t rounded;
  // A setting of 0 stands for the full 34 digits. The first rounding works on the wide value, so
  // the real34 receives digits already cut to the setting.
  roundToSignificantDigits(real, &rounded, significantDigits == 0 ? 34 : significantDigits, &ctxtReal75);
  realToReal34InContext(&rounded, destination, &ctxtReal34);
}

// dest must already be a real34 or complex34 register, as nothing is checked or reallocated. Only
// the first real34 is written, so the imaginary part of a complex register stays.
void convertRealToReal34ResultRegister(const real_t *real, calcRegister_t dest) {
  roundIntoReal34(real, REGISTER_REAL34_DATA(dest));
}

void convertRealToImag34ResultRegister(const real_t *real, calcRegister_t dest) {
  // Writes the second real34, so dest must already be a complex34 register.
  roundIntoReal34(real, REGISTER_REAL34_DATA(dest) + 1);
}

// angle becomes the register tag; amNone makes it a plain real.
void convertRealToResultRegister(const real_t *real, calcRegister_t dest, uint32_t angle) {
  reallocateRegister(dest, dtReal34, REAL34_SIZE_IN_BLOCKS, angle);
  if(getRegisterDataType(dest) == dtReal34) {
    convertRealToReal34ResultRegister(real, dest);
  }
}

void convertComplexToResultRegister(const real_t *real, const real_t *imag, calcRegister_t dest) {
  reallocateRegister(dest, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, amNone);
  // Both parts are written only after the type test, as a register that stayed a single real34
  // would have no room for the second.
  if(getRegisterDataType(dest) == dtComplex34) {
    convertRealToReal34ResultRegister(real, dest);
    convertRealToImag34ResultRegister(imag, dest);
  }
}

void convertComplexToResultRegisterRPangle(const real_t *real, const real_t *imag, calcRegister_t dest, uint32_t angle, uint32_t polarTag) {
  reallocateRegister(dest, dtComplex34, COMPLEX34_SIZE_IN_BLOCKS, angle);
  if(getRegisterDataType(dest) != dtComplex34) {
    return;
  }
  convertRealToReal34ResultRegister(real, dest);
  convertRealToImag34ResultRegister(imag, dest);
  // polarTag decides only whether the result is marked polar; the low four bits of angle then give
  // the angular mode. Without amPolar the tag falls back to amNone. The two stored parts do not
  // change with the tag.
  setRegisterTag(dest, (polarTag & amPolar) ? (uint32_t)(amPolar | (angle & 0x0f)) : (uint32_t)amNone);
}

void convertComplexRegisterToRealIfZeroImag(calcRegister_t regist) {
  if(getRegisterDataType(regist) != dtComplex34) {
    return;
  }
  const real34_t *parts = REGISTER_REAL34_DATA(regist);
  if(!real34IsZero(parts + 1)) {
    return;
  }
  // parts points into the register that is about to be reallocated, so the real part is copied out
  // first. It is stored rounded to the significant digits setting.
  real_t realPart;
  real34ToReal(parts, &realPart);
  convertRealToResultRegister(&realPart, regist, amNone);
}

void convertTimeRegisterToReal34Register(calcRegister_t source, calcRegister_t destination) {
  real34_t hours, secondsPerHour;
  uInt32ToReal34(&secondsPerHour, 3600);
  // A time register counts seconds and the real is in hours: 5400 becomes 1.5.
  real34Divide(&hours, REGISTER_REAL34_DATA(source), &secondsPerHour, &ctxtReal34);
  storeReal34Register(destination, dtReal34, &hours);
}

void convertReal34RegisterToTimeRegister(calcRegister_t source, calcRegister_t destination) {
  real34_t seconds, secondsPerHour;
  uInt32ToReal34(&secondsPerHour, 3600);
  // Hours to seconds: 1.5 becomes 5400.
  real34Multiply(&seconds, REGISTER_REAL34_DATA(source), &secondsPerHour, &ctxtReal34);
  storeReal34Register(destination, dtTime, &seconds);
}

void convertLongIntegerRegisterToTimeRegister(calcRegister_t source, calcRegister_t destination) {
  // Uses destination for the value in between: 2 is first stored as the real 2, then replaced by
  // 7200 seconds. If the first store is refused, the second step is skipped.
  convertLongIntegerRegisterToReal34Register(source, destination);
  if(getRegisterDataType(destination) == dtReal34) {
    convertReal34RegisterToTimeRegister(destination, destination);
  }
}

static void real34FromInt(real34_t *x, int32_t n) {
  int32ToReal34(x, n);
}

void convertDateRegisterToReal34Register(calcRegister_t source, calcRegister_t destination) {
  real34_t jd, year, month, day, scale, value;
  internalDateToJulianDay(REGISTER_REAL34_DATA(source), &jd);
  decomposeJulianDay(&jd, &year, &month, &day);
  const bool negativeYear = real34IsNegative(&year) && !real34IsZero(&year);
  // The number is composed from a positive year and given its sign at the end. With a negative
  // year the month and day would pull the wrong way: -44 + 0.0315 is not -44.0315.
  real34SetPositiveSign(&year);
  if(getSystemFlag(FLAG_YMD)) {
    // Year, then two places each for month and day: 15 March 2024 is 2024 + 0.03 + 0.0015 =
    // 2024.0315.
    real34FromInt(&scale, 100);
    real34Divide(&month, &month, &scale, &ctxtReal34);
    stringToReal34(&scale, "0.0001", &ctxtReal34);
    real34Multiply(&day, &day, &scale, &ctxtReal34);
    real34Add(&value, &year, &month, &ctxtReal34);
    real34Add(&value, &value, &day, &ctxtReal34);
  }
  else {
    // M.DDYYYY or D.MMYYYY: the year goes behind six places.
    const bool mdy = getSystemFlag(FLAG_MDY);
    real34_t *first = mdy ? &month : &day;
    real34_t *second = mdy ? &day : &month;
    // The same date is 3 + 0.15 + 0.002024 = 3.152024 with the month first, and 15.032024 with the
    // day first.
    real34FromInt(&scale, 100);
    real34Divide(second, second, &scale, &ctxtReal34);
    real34FromInt(&scale, 1000000);
    real34Divide(&year, &year, &scale, &ctxtReal34);
    real34Add(&value, first, second, &ctxtReal34);
    real34Add(&value, &value, &year, &ctxtReal34);
  }
  if(negativeYear) {
    real34SetNegativeSign(&value);
  }
  storeReal34Register(destination, dtReal34, &value);
}

// The integer part of x (toward zero) as an int64; x is finite and small.
static int64_t truncatedPart(const real34_t *x) {
  real34_t integral;
  real34ToIntegralValue(&integral, x, &ctxtReal34, DEC_ROUND_DOWN);
  char text[REAL34_STRING_LENGTH];
  real34ToString(&integral, text);
  return strtoll(text, nullptr, 10);
}

// Takes the number apart into a date and stores it, the reverse of
// convertDateRegisterToReal34Register. With handleYY, short years are completed from the century
// window in lastCenturyHighUsed. An invalid date raises an error and leaves destination and the
// window unchanged.
void convertReal34RegisterToDateRegister(calcRegister_t source, calcRegister_t destination, bool handleYY) {
  const real34_t *number = REGISTER_REAL34_DATA(source);
  const bool negative = real34IsNegative(number) && !real34IsZero(number);
  real34_t x, fraction, scale, rest;
  real34CopyAbs(&x, number);
  const bool ymd = getSystemFlag(FLAG_YMD);

  // Peels off three groups of digits. 3.152024 gives p = 3, then 15.2024 gives a = 15, then 0.2024
  // x 10000 gives b = 2024. In year-first order, 2024.0315 gives 2024, 3 and 15, as the last group
  // has only two digits.
  const int64_t p = truncatedPart(&x);
  real34ToIntegralValue(&fraction, &x, &ctxtReal34, DEC_ROUND_DOWN);
  real34Subtract(&fraction, &x, &fraction, &ctxtReal34);
  int32ToReal34(&scale, 100);
  real34Multiply(&fraction, &fraction, &scale, &ctxtReal34);
  const int64_t a = truncatedPart(&fraction);
  real34ToIntegralValue(&rest, &fraction, &ctxtReal34, DEC_ROUND_DOWN);
  real34Subtract(&rest, &fraction, &rest, &ctxtReal34);
  int32ToReal34(&scale, ymd ? 100 : 10000);
  real34Multiply(&rest, &rest, &scale, &ctxtReal34);
  const int64_t b = truncatedPart(&rest);

  int64_t year, month, day;
  if(ymd) {
    year = p; month = a; day = b;
  }
  else if(getSystemFlag(FLAG_DMY)) {
    day = p; month = a; year = b;
  }
  else {
    month = p; day = a; year = b;
  }
  // The sign of the whole number belongs to the year, wherever the year stands in it.
  if(negative) {
    year = -year;
  }

  uint16_t window = lastCenturyHighUsed & YY_MASK_YEAR;
  if(handleYY) {
    const bool ruleOff = (lastCenturyHighUsed & YY_MASK_OFF) != 0;
    // A year typed in full proposes its own century as the new window: 1985 gives 1999. This comes
    // before short years are completed, so a completed year does not move the window.
    if(year >= 100) {
      window = (uint16_t)((year / 100) * 100 + 99);
    }
    // Year 0 means the current year. The result is above 99, so the two-digit rule below leaves it
    // alone.
    if(!ruleOff && year == 0) {
      real34_t jd, y, m, d;
      getTodayJulianDay(&jd);
      decomposeJulianDay(&jd, &y, &m, &d);
      year = truncatedPart(&y);
    }
    // First year of the hundred-year window, whose last year is the stored one, taken as at least
    // 99.
    const int64_t threshold = ((lastCenturyHighUsed & YY_MASK_YEAR) > 99 ? (lastCenturyHighUsed & YY_MASK_YEAR) : 99) - 99;
    if(!ruleOff && year >= 0 && year <= 99) {
      // With a window ending in 2050 the threshold is 1951: 60 becomes 1960, while 24 lies below
      // 51 and becomes 1900 + 24 + 100 = 2024. Results therefore run from 1951 to 2050.
      year = (threshold / 100) * 100 + year + (year < threshold % 100 ? 100 : 0);
    }
  }

  real34_t y34, m34, d34;
  int32ToReal34(&y34, (int32_t)year);
  int32ToReal34(&m34, (int32_t)month);
  int32ToReal34(&d34, (int32_t)day);
  // isValidDay sees the values cut to 32 bits, so the range tests on the full ones stand before
  // it.
  if(year < INT32_MIN || year > INT32_MAX || month < 1 || month > 12 || day < 1 || day > 31 || !isValidDay(&y34, &m34, &d34)) {
    displayCalcErrorMessage(ERROR_BAD_TIME_OR_DATE_INPUT, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function convertReal34RegisterToDateRegister:", "Invalid date input like 30 Feb.", nullptr, nullptr);
    return;
  }
  // Reached only with a valid date. The window moves only while tracking is on, and the two flag
  // bits packed into the same word are kept.
  if(handleYY && !(lastCenturyHighUsed & YY_MASK_OFF) && (lastCenturyHighUsed & YY_MASK_TRACKING)) {
    lastCenturyHighUsed = (uint16_t)((lastCenturyHighUsed & (YY_MASK_OFF | YY_MASK_TRACKING)) | (window & YY_MASK_YEAR));
  }

  real34_t jd, date;
  composeJulianDay(&y34, &m34, &d34, &jd);
  julianDayToInternalDate(&jd, &date);
  storeReal34Register(destination, dtDate, &date);
}

// Writes x in the form +d.dddddddddddddde+xx.
static void sci_fmt(char *buf, size_t n, double x) {
  // x must be finite: an infinity would never leave the scaling loop. For 0.00125 the loop ends at
  // 1.25 with exponent -3, giving 1.25000000000000e-03.
  size_t length = 0;
  int exponent = 0;
  if(x < 0) {
    buf[length++] = '-';
    x = -x;
  }
  if(x != 0) {
    while(x < 1) {
      x *= 10;
      exponent--;
    }
    while(x >= 10) {
      x /= 10;
      exponent++;
    }
  }
  uint64_t m = (uint64_t)(x * 1e15 + 0.5);
  // Rounding can carry into a seventeenth digit; dividing by ten and raising the exponent restores
  // a single leading digit.
  if(m > 9999999999999999ull) {
    m /= 10;
    exponent++;
  }
  buf[length++] = (char)('0' + m / 1000000000000000ull);
  buf[length++] = '.';
  uint64_t place = 100000000000000ull;
  // Stops early in a small buffer, so that an exponent such as e+308 and the terminator still fit.
  for(int i = 0; i < 14 && length + 6 < n; i++, place /= 10) {
    buf[length++] = (char)('0' + (m / place) % 10);
  }
  snprintf(buf + length, n - length, "e%+03d", exponent);
}

void convertDoubleToString(size_t n, char *buff, double x) {
  if(n < 8) {
    if(n > 0) {
      buff[0] = 0;
    }
    return;
  }
  // Not finite: the text that the check below would fall back to.
  if(std::isnan(x) || std::isinf(x)) {
    snprintf(buff, n, "%s", std::isnan(x) ? "NaN" : (x > 0 ? "+Inf" : "-Inf"));
    return;
  }
  // One character is held back for the plus sign put in front below.
  sci_fmt(buff, n - 1, x);
  if(buff[0] != '-') {
    // Moves the terminator along too. From here on the sign is at 0, the first digit at 1 and the
    // point at 2, which the check and the clean-up rely on.
    memmove(buff + 1, buff, strlen(buff) + 1);
    buff[0] = '+';
  }
  const size_t length = strlen(buff);
  if(length < 3 || buff[1] == '-' || (buff[2] != '.' && buff[2] != ',')) {
    printf("ERROR in locale: doubleToString: attempt to correct:  \xc2\xa7%s\xc2\xa7\n", buff);
    char original[100];
    snprintf(original, sizeof(original), "%.16e", x);
    printf("%33sOriginal conversion: \xc2\xa7%s\xc2\xa7\n", "", original);
    snprintf(buff, n, "NaN");
    return;
  }
  buff[2] = '.';
  size_t out = 3;
  // Drops separators behind the point by copying over them. The loop runs to length inclusive so
  // that the terminator is copied as well.
  for(size_t i = 3; i <= length; i++) {
    if(buff[i] != ',' && buff[i] != '.' && buff[i] != ' ') {
      buff[out++] = buff[i];
    }
  }
}

void convertDoubleToReal(real_t *real, realContext_t *ctxt, double x) {
  char text[100];
  // Going through text gives the short decimal value: 0.1 arrives as 0.1, without the long tail of
  // its binary form.
  convertDoubleToString(sizeof(text), text, x);
  stringToReal(real, text, ctxt);
}

void convertDoubleToReal34Register(calcRegister_t destination, double x) {
  char text[100];
  convertDoubleToString(sizeof(text), text, x);
  reallocateRegister(destination, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  if(getRegisterDataType(destination) != dtReal34) {
    return;
  }
  stringToReal34(REGISTER_REAL34_DATA(destination), text, &ctxtReal34);
  // A NaN is stored like any other value; the line printed here is only a notice.
  if(real34IsNaN(REGISTER_REAL34_DATA(destination))) {
    char shown[40];
    snprintf(shown, sizeof(shown), "%.16e", x);
    printf("ERROR in convertDoubleToReal34Register: %s\n", shown);
  }
}

void convertDoubleToReal34RegisterPush(calcRegister_t destination, double x) {
  setSystemFlag(FLAG_ASLIFT);
  // The lift comes before the store; with a stack register as destination, the other order would
  // let the lift carry the new value away.
  liftStack();
  convertDoubleToReal34Register(destination, x);
  setSystemFlag(FLAG_ASLIFT);
}

float fnRealToFloat(const real_t *real) {
  if(decNumberIsNaN(real)) {
    return NAN;
  }
  const bool negative = decNumberIsNegative(real);
  if(decNumberIsInfinite(real)) {
    return negative ? -INFINITY : INFINITY;
  }
  if(decNumberIsZero(real)) {
    return negative ? -0.0f : 0.0f;
  }
  // The most significant non-zero unit and at most two below it.
  const int32_t units = (real->digits + DECDPUN - 1) / DECDPUN;
  int32_t top = units - 1;
  while(top > 0 && real->lsu[top] == 0) {
    top--;
  }
  int64_t v = 0;
  int32_t taken = 0;
  // Gathers up to three units of three digits, which assumes DECDPUN is 3. 1234.567 is held as 1,
  // 234, 567 with exponent -3, so v becomes 1234567. Lower units are cut off, and v stays below
  // 10^9.
  for(int32_t u = top; u >= 0 && taken < 3; u--, taken++) {
    v = v * 1000 + real->lsu[u];
  }
  // The exponent of the lowest unit taken. For 1234.567, top is 2 and taken is 3, so e = -3 + 3 x
  // 0 = -3.
  const int32_t e = real->exponent + DECDPUN * (top - taken + 1);
  if(negative) {
    v = -v;
  }
  if(e < -45) {
    return negative ? -0.0f : 0.0f;
  }
  // Together with the test above, this keeps the index e + 45 within the 84 entries of the table,
  // 0 to 83.
  if(e > 38) {
    return negative ? -INFINITY : INFINITY;
  }
  static float powersOfTen[84];
  static bool powersReady = false;
  // The table is filled on the first call that gets this far and kept for later ones.
  if(!powersReady) {
    for(int i = 0; i < 84; i++) {
      powersOfTen[i] = strtof(("1e" + std::to_string(i - 45)).c_str(), nullptr);
    }
    powersReady = true;
  }
  return (float)v * powersOfTen[e + 45];
}

void realToFloat(const real_t *real, float *result) {
  *result = fnRealToFloat(real);
}

double fnRealToDouble(const real_t *real) {
  if(decNumberIsNaN(real)) {
    return NAN;
  }
  const bool negative = decNumberIsNegative(real);
  if(decNumberIsInfinite(real)) {
    return negative ? -INFINITY : INFINITY;
  }
  if(decNumberIsZero(real)) {
    return negative ? -0.0 : 0.0;
  }
  // Sized for the longest text decNumberToString can write for DECNUMDIGITS digits; strtod then
  // does the rounding to double.
  char text[DECNUMDIGITS + 14];
  decNumberToString(real, text);
  return strtod(text, nullptr);
}

void realToDouble(const real_t *real, double *result) {
  *result = fnRealToDouble(real);
}

// Converts in place; registers of other types are left as they are, without an error.
void convertIntegerRegisterToReal34Register(calcRegister_t regist) {
  switch(getRegisterDataType(regist)) {
    case dtLongInteger:
      convertLongIntegerRegisterToReal34Register(regist, regist);
      break;
    case dtShortInteger:
      convertShortIntegerRegisterToReal34Register(regist, regist);
      break;
    default:
      break;
  }
}

double convertRegisterToDouble(calcRegister_t regist) {
  real_t re, im;
  if(!getRegisterAsComplex(regist, &re, &im) || realIsNaN(&re)) {
    // FLT_MAX stands for "no usable number". A register of the wrong type has also raised the type
    // error by then, while a NaN gives this answer silently.
    return (double)FLT_MAX;
  }
  // Only the real part counts, and it passes through a float, so the double carries no more than
  // float precision.
  return (double)fnRealToFloat(&re);
}
