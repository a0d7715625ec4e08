/*
 * Rounds the value in X in four ways, each item choosing a handler from a table indexed by the
 * data type of X. ROUND takes reals and complex numbers back from their displayed text, while RSD
 * and RDP round 39-digit working copies to significant digits or decimal places, and ROUNDI turns
 * reals into long integers. The handlers read and write REGISTER_X directly, and the matrix
 * entries hand the same scalar handlers to the elementwise functions. An item saves X first, runs
 * its handler, and then adjusts the result.
 */
#include "mathematics/rounding.h"

#include "core/adjustResult.h"
#include "mathematics/matrix.h"
#include "mathematics/complexKernels.h"
#include "mathematics/angles.h"
#include "display/display.h"

#include "core/presentation.h"
#include "core/registerValueConversions.h"

#include "core/defines.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "constants.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iterator>

// Index into roundingModeTable, so its values must keep the order of that table; the assertion
// below checks the count of entries, not their order.
uint8_t roundingMode = RM_HALF_EVEN;

/* ORDER RM */
const enum rounding roundingModeTable[NUMBER_OF_ROUNDING_MODES] = {
  DEC_ROUND_HALF_EVEN,  // RM_HALF_EVEN
  DEC_ROUND_HALF_UP,    // RM_HALF_UP
  DEC_ROUND_HALF_DOWN,  // RM_HALF_DOWN
  DEC_ROUND_UP,         // RM_UP
  DEC_ROUND_DOWN,       // RM_DOWN
  DEC_ROUND_CEILING,    // RM_CEIL
  DEC_ROUND_FLOOR,      // RM_FLOOR
};
/* ORDER RM */
static_assert(std::size(roundingModeTable) == NUMBER_OF_ROUNDING_MODES);

// An index beyond the table falls back to half-even instead of reading past the end.
enum rounding currentRoundingMode(void) {
  return roundingMode < NUMBER_OF_ROUNDING_MODES ? roundingModeTable[roundingMode] : DEC_ROUND_HALF_EVEN;
}

// ---------------------------------------------------------------------------
// Rounding of working reals
// ---------------------------------------------------------------------------

void roundToSignificantDigits(const real_t *source, real_t *destination, uint16_t digits, realContext_t *realContext) {
  // The source may be the destination itself, as in the register handlers below: after this copy
  // the source is read just for the early exit, before anything changes. Zeros and specials leave
  // here because their digits and exponent give no leading digit to scale by.
  realCopy(destination, source);
  if(realIsZero(source) || realIsSpecial(source) || source->digits <= (int32_t)digits) {
    return;                                     // nothing beyond the digits to round away
  }
  // e: the power of ten of the leading digit. Scaled so that exactly
  // `digits` digits stand before the point, rounded, scaled back.
  const int32_t e = destination->digits + destination->exponent - 1;
  // For 1234.56 and 2 digits, e = 3: the exponent falls by 2 to give 12.3456, which rounds to 12
  // and is scaled back to 1200. Since e is fixed beforehand, a carry does no harm: 9.99 becomes
  // 99.9, then 100, then 10.0.
  destination->exponent += (int32_t)digits - e - 1;
  realToIntegralValue(destination, destination, currentRoundingMode(), realContext);
  destination->exponent += e + 1 - (int32_t)digits;
}

void roundToDecimalPlace(const real_t *source, real_t *destination, uint16_t digits, realContext_t *realContext) {
  realCopy(destination, source);
  if(realIsZero(source) || realIsSpecial(source)) {
    return;
  }
  // Moves the wanted decimals before the point: 2.345 with 2 digits becomes 234.5, rounds
  // half-even to 234 and returns as 2.34.
  destination->exponent += digits;
  realToIntegralValue(destination, destination, currentRoundingMode(), realContext);
  destination->exponent -= digits;
}

namespace {

// val = f(k) + the fraction of val, k its integer part (truncated), f(k)
// = k * numerator / denominator rounded to an integer with `round`; with
// preGrouped only the last digit of k goes through f.
void transformIntegerPart(bool preGrouped, real_t *val, int32_t numerator, int32_t denominator, enum rounding round, realContext_t *realContext) {
  if(realIsSpecial(val)) {
    return;
  }
  real_t k, fraction, factor, scale;
  // The fraction is set aside and added back unchanged, so the scaling touches whole units alone.
  realToIntegralValue(val, &k, DEC_ROUND_DOWN, realContext);
  realSubtract(&fraction, val, &k, realContext);
  int32ToReal(&factor, numerator);
  int32ToReal(&scale, denominator);
  realDivide(&factor, &factor, &scale, realContext);

  // With the factor 100/60 and k = 125, the grouped form scales just the 5 to 8 and gives 128; the
  // other form scales all of 125 and gives 208.
  if(preGrouped) {
    real_t ten, lastDigit, rest;
    int32ToReal(&ten, 10);
    decNumberRemainder(&lastDigit, &k, &ten, realContext);  // truncated, sign of k
    realSubtract(&rest, &k, &lastDigit, realContext);
    realMultiply(&lastDigit, &lastDigit, &factor, realContext);
    realToIntegralValue(&lastDigit, &lastDigit, round, realContext);
    realAdd(&k, &rest, &lastDigit, realContext);
  }
  else {
    realMultiply(&k, &k, &factor, realContext);
    realToIntegralValue(&k, &k, round, realContext);
  }
  realAdd(val, &k, &fraction, realContext);
}

}  // namespace

// Rounds toward zero, while decimalDigitToSenary rounds away from zero, and the pair depends on
// this to undo each other: 20 becomes 33.3, cut to 33, and 33 * 0.6 = 19.8 goes back up to 20.
void senaryDigitToDecimal(bool pre_grouped, real_t *val, realContext_t *realContext) {
  transformIntegerPart(pre_grouped, val, 100, 60, DEC_ROUND_DOWN, realContext);
}

void decimalDigitToSenary(bool pre_grouped, real_t *val, realContext_t *realContext) {
  transformIntegerPart(pre_grouped, val, 60, 100, DEC_ROUND_UP, realContext);
}

// ---------------------------------------------------------------------------
// ROUND: reading back the shown value
// ---------------------------------------------------------------------------

namespace {

// The digits from begin up to end as an unsigned 64-bit integer; false for
// no digit, another character or a value of 2^64 or more.
bool parseUInt64(const char *begin, const char *end, uint64_t *value) {
  if(begin >= end) {
    return false;
  }
  uint64_t v = 0;
  for(const char *p = begin; p < end; p++) {
    if(*p < '0' || *p > '9') {
      return false;
    }
    const uint64_t digit = (uint64_t)(*p - '0');
    // Tests before multiplying, so v never wraps. With v = 1844674407370955161 a final digit 5
    // still fits, giving 2^64 - 1, but a 6 is refused.
    if(v > (UINT64_MAX - digit) / 10) {
      return false;
    }
    v = v * 10 + digit;
  }
  *value = v;
  return true;
}

// Going through decimal text carries the full 64-bit range; the buffer holds 20 digits and the
// ending zero.
void uInt64ToReal34(uint64_t n, real34_t *res) {
  char digits[24];
  snprintf(digits, sizeof(digits), "%" PRIu64, n);
  stringToReal34(res, digits, &ctxtReal34);  // at most 20 digits: exact
}

// Decimal text into a real34 of the 34-digit context; false for a syntax error.
bool decimalTextToReal34(const char *text, real34_t *value) {
  // Empty text is what ROUND finds when nothing was drawn, so it must count as a failure.
  if(*text == 0) {
    return false;
  }
  // A local context with a cleared status, so the syntax flag tested below can come from this
  // conversion alone and the shared context is not marked.
  realContext_t ctx = ctxtReal34;
  ctx.status = 0;
  real34_t result;
  stringToReal34(&result, text, &ctx);
  if(ctx.status & DEC_Conversion_syntax) {
    return false;
  }
  *value = result;
  return true;
}

}  // namespace

// Reads displayed text back as a number, with a fraction form when fractionMode is on and a slash
// is present, and as a plain decimal otherwise. The text is copied up to a fixed length first, so
// it need not end within that length. On failure value is left as it was.
bool shownTextToReal34(const char *text, bool fractionMode, real34_t *value) {
  char shown[SHOWN_VALUE_TEXT_LENGTH + 1];
  const size_t length = strnlen(text, SHOWN_VALUE_TEXT_LENGTH);
  memcpy(shown, text, length);
  shown[length] = 0;

  const char *slash = strchr(shown, '/');
  if(!fractionMode || slash == nullptr) {
    return decimalTextToReal34(shown, value);
  }

  // [-][I ]N/D: the improper numerator of a value below 10^6 with a
  // denominator up to 9999 needs more than 32 bits.
  const char *p = shown;
  const bool negative = *p == '-';
  if(negative) {
    p++;
  }
  uint64_t integerPart = 0, numerator, denominator;
  const char *blank = strchr(p, ' ');
  // A blank counts as the end of the integer part just when it stands before the slash; without
  // one the integer part stays 0.
  if(blank != nullptr && blank < slash) {
    if(!parseUInt64(p, blank, &integerPart)) {
      return false;
    }
    p = blank + 1;
  }
  if(!parseUInt64(p, slash, &numerator) || !parseUInt64(slash + 1, shown + length, &denominator) || denominator == 0) {
    return false;
  }

  // For "-1 3/4" the parts are 1, 3 and 4, giving 1 + 0.75. The sign is set last, so it covers the
  // integer part and the fraction together: -1.75.
  real34_t i, n, d;
  uInt64ToReal34(integerPart, &i);
  uInt64ToReal34(numerator, &n);
  uInt64ToReal34(denominator, &d);
  real34Divide(&n, &n, &d, &ctxtReal34);
  real34Add(value, &i, &n, &ctxtReal34);
  if(negative) {
    real34SetNegativeSign(value);
  }
  return true;
}

// Cuts the text at the first 'i', or failing that at the first 'j', which marks the polar form. So
// "3i-4" gives "3" and "-4" with polar false. It returns false when there is no separator or a
// part and its ending zero do not fit.
bool splitShownComplexText(const char *text, char *first, size_t firstSize, char *second, size_t secondSize, bool *polar) {
  const size_t length = strnlen(text, SHOWN_VALUE_TEXT_LENGTH);
  const char *separator = (const char *)memchr(text, 'i', length);
  *polar = false;
  if(separator == nullptr) {
    separator = (const char *)memchr(text, 'j', length);
    *polar = true;
  }
  if(separator == nullptr) {
    *polar = false;
    return false;
  }
  const size_t firstLength = (size_t)(separator - text);
  const size_t secondLength = length - firstLength - 1;
  if(firstLength + 1 > firstSize || secondLength + 1 > secondSize) {
    return false;
  }
  memcpy(first, text, firstLength);
  first[firstLength] = 0;
  memcpy(second, separator + 1, secondLength);
  second[secondLength] = 0;
  return true;
}

// Refuses polar text, because an angle cannot be turned into parts without its unit, which is not
// known here. Both parts are read into a local, so value changes just when both succeed.
bool shownTextToRectangularComplex34(const char *text, complex34_t *value) {
  char first[SHOWN_VALUE_TEXT_LENGTH + 1], second[SHOWN_VALUE_TEXT_LENGTH + 1];
  bool polar;
  if(!splitShownComplexText(text, first, sizeof(first), second, sizeof(second), &polar) || polar) {
    return false;
  }
  complex34_t result;
  if(!decimalTextToReal34(first, &result.re) || !decimalTextToReal34(second, &result.im)) {
    return false;
  }
  *value = result;
  return true;
}

// ---------------------------------------------------------------------------
// Per-type handlers
// ---------------------------------------------------------------------------

namespace {

// The function name goes into the heading of the detail text and the item name into its body,
// which is built in the shared errorMessage buffer.
void raiseTypeError(const char *function, const char *item) {
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
  char header[48];
  snprintf(header, sizeof(header), "In function %s:", function);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "cannot calculate %s for %s", item, getRegisterDataTypeName(REGISTER_X, true, false));
  moreInfoOnError(header, errorMessage, nullptr, nullptr);
}



// The common signature of the two digit roundings, which lets one register handler serve both RSD
// and RDP. The handlers pass the same number as source and destination.
typedef void (*realRounding_t)(const real_t *, real_t *, uint16_t, realContext_t *);

void roundRealInX(realRounding_t round, uint16_t digits, const char *function, const char *item) {
  (void)function;
  (void)item;
  // The tag is read before X is rewritten, since it is needed again for the result and for the way
  // back from D.MS.
  const uint32_t tag = getRegisterTag(REGISTER_X);
  real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
  if(tag == amDMS) {
    // The rounding acts on the digits of the D.MS form.
    real34FromDegToDms(x, x);
    checkDms34(x);
  }
  real_t value;
  real34ToReal(x, &value);
  round(&value, &value, digits, &ctxtReal39);
  convertRealToResultRegister(&value, REGISTER_X, tag);
  // Rounding can bring the minutes or seconds to 60, as when 1.5999 becomes 1.60 at two decimals,
  // so the form is checked again before it returns to degrees. Type and data address are fetched
  // anew because the conversion has rewritten the register.
  if(tag == amDMS && getRegisterDataType(REGISTER_X) == dtReal34) {
    checkDms34(REGISTER_REAL34_DATA(REGISTER_X));
    real34FromDmsToDeg(REGISTER_REAL34_DATA(REGISTER_X), REGISTER_REAL34_DATA(REGISTER_X));
  }
}

void roundComplexInX(realRounding_t round, uint16_t digits, const char *function, const char *item) {
  (void)function;
  (void)item;
  real_t re, im;
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &re);
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X) + 1, &im);
  if(getSystemFlag(FLAG_POLAR)) {
    // Magnitude and angle are rounded, then turned back.
    real_t magnitude, theta;
    // The angle is in radians here, so its digits are counted in that unit: 1 + i with two
    // decimals is rounded to magnitude 1.41 and angle 0.79.
    realRectangularToPolar(&re, &im, &magnitude, &theta, &ctxtReal39);
    round(&magnitude, &magnitude, digits, &ctxtReal39);
    round(&theta, &theta, digits, &ctxtReal39);
    realPolarToRectangular(&magnitude, &theta, &re, &im, &ctxtReal39);
  }
  else {
    round(&re, &re, digits, &ctxtReal39);
    round(&im, &im, digits, &ctxtReal39);
  }
  convertComplexToResultRegister(&re, &im, REGISTER_X);
}

// A time in seconds rounded by its hours, minutes and seconds digits.
void roundTimeInX(realRounding_t round, uint16_t digits) {
  real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
  if(real34IsSpecial(x)) {
    return;
  }
  real_t v;
  real34ToReal(x, &v);
  // Each pass turns a tens digit of 0 to 5 into one of 0 to 8, then moves the point. For 3 h 45
  // min 45 s, 13545 becomes 1354.5, 2256.5 and 225.65, then 22.565, 36.565 and 3.6565. A 3 in the
  // tens place becomes 5, so 30 seconds stand at the half that decimal rounding expects.
  for(int i = 0; i < 2; i++) {
    v.exponent -= 1;
    senaryDigitToDecimal(false, &v, &ctxtReal39);
    v.exponent -= 1;
  }
  round(&v, &v, digits, &ctxtReal39);
  // Undoes the passes in reverse order. If 3.6565 was rounded to 3.66, the steps are 36.6, 22.6
  // and 226, then 2260, 1356 and 13560, which is 3 h 46 min.
  for(int i = 0; i < 2; i++) {
    v.exponent += 1;
    decimalDigitToSenary(false, &v, &ctxtReal39);
    v.exponent += 1;
  }
  realToReal34InContext(&v, x, &ctxtReal34);
}

}  // namespace

void roundDate(void) {
  real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
  real34_t days;
  // Results lie 43200 seconds above a whole number of days, so that offset is taken off before
  // rounding and put back after. In half-even mode 130000 gives 86800 / 86400, about 1.005, hence
  // 1 day and 129600.
  real34Subtract(&days, x, const34_43200, &ctxtReal34);
  real34Divide(&days, &days, const34_86400, &ctxtReal34);
  real34ToIntegralValue(&days, &days, &ctxtReal34, currentRoundingMode());
  real34Multiply(&days, &days, const34_86400, &ctxtReal34);
  real34Add(x, &days, const34_43200, &ctxtReal34);
}

void roundiReal(void) {
  // A copy, because the conversion at the end writes its long integer into the register that holds
  // this value.
  const real34_t x = *REGISTER_REAL34_DATA(REGISTER_X);
  if(real34IsNaN(&x)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function roundiReal:", "cannot use NaN as X input of ROUNDI", nullptr, nullptr);
    return;
  }
  if(real34IsInfinite(&x)) {
    displayCalcErrorMessage(ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function roundiReal:", "cannot use \x80\xb1\xa2\x1e as an input of ROUNDI", nullptr, nullptr);
    return;
  }
  // |x| below 2^3328 exactly: a real34 that large is an integer already,
  // so the rounding cannot carry it across.
  if(!real34FitsLongInteger(&x)) {
    displayCalcErrorMessage(real34IsNegative(&x) ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Converting a real exponent of %d would result in a value exceeding %d bits!", (int)real34GetExponent(&x), MAX_LONG_INTEGER_SIZE_IN_BITS);
    moreInfoOnError("In function roundiReal:", errorMessage, nullptr, nullptr);
    return;
  }
  // Halves go away from zero whatever roundingMode says: 2.5 gives 3 and -2.5 gives -3.
  convertReal34ToLongIntegerRegister(&x, REGISTER_X, DEC_ROUND_HALF_UP);
}

void rsdReal(uint16_t digits) {
  roundRealInX(roundToSignificantDigits, digits, "rsdReal", "RSD");
}

void rsdCplx(uint16_t digits) {
  roundComplexInX(roundToSignificantDigits, digits, "rsdCplx", "RSD");
}

// Significant digits are counted from the first nonzero digit of the hours, minutes and seconds
// form, so 3 digits of 3 h 45 min 45 s reach down to the minutes.
void rsdTime(uint16_t digits) {
  roundTimeInX(roundToSignificantDigits, digits);
}

void rdpReal(uint16_t digits) {
  roundRealInX(roundToDecimalPlace, digits, "rdpReal", "RDP");
}

void rdpCplx(uint16_t digits) {
  roundComplexInX(roundToDecimalPlace, digits, "rdpCplx", "RDP");
}

// Decimal places count the digits after the hours: 2 keep whole minutes, 4 whole seconds, and more
// keep fractions of a second.
void rdpTime(uint16_t digits) {
  roundTimeInX(roundToDecimalPlace, digits);
}

void roundError(void) {
  raiseTypeError("roundError", "ROUND");
}

void roundiError(void) {
  raiseTypeError("roundiError", "ROUNDI");
}

void rsdError(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  raiseTypeError("rsdError", "RSD");
}

void rdpError(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  raiseTypeError("rdpError", "RDP");
}

// Indexed by the data type of X:
//   long integer, real, complex, time, date, string, real matrix, complex matrix, short integer, config
// X's value as the X line shows it, in its plain form: the line is drawn to
// learn it (with no presentation nothing is drawn and the text stays empty).
static void shownValueOfX(void) {
  updateDisplayValueX = true;
  // Emptied first, so that when nothing is drawn the callers fail to parse instead of reading an
  // earlier value. The flag is on for this one drawing alone.
  displayValueX[0] = 0;
  corePresentation()->registerLineDrawn(REGISTER_X);
  updateDisplayValueX = false;
}

void roundReal(void) {
  shownValueOfX();
  real34_t value;
  // The result follows the display settings: 1/3 shown as 0.33 becomes exactly 0.33. Unreadable
  // text raises the type error and X keeps its value; on success just the number is written, so
  // the tag of X stays.
  if(!shownTextToReal34(displayValueX, getSystemFlag(FLAG_FRACT), &value)) {
    raiseTypeError("roundReal", "ROUND");
    return;
  }
  real34Copy(REGISTER_REAL34_DATA(REGISTER_X), &value);
}

void roundCplx(void) {
  shownValueOfX();
  char first[SHOWN_VALUE_TEXT_LENGTH + 1], second[SHOWN_VALUE_TEXT_LENGTH + 1];
  bool polar;
  // This first split serves to tell the two forms apart; the rectangular form is then parsed from
  // the whole text again.
  if(!splitShownComplexText(displayValueX, first, sizeof(first), second, sizeof(second), &polar)) {
    raiseTypeError("roundCplx", "ROUND");
    return;
  }
  if(!polar) {
    complex34_t value;
    if(!shownTextToRectangularComplex34(displayValueX, &value)) {
      raiseTypeError("roundCplx", "ROUND");
      return;
    }
    *REGISTER_COMPLEX34_DATA(REGISTER_X) = value;
    return;
  }
  // Magnitude and angle, the angle in the unit it was shown in.
  real_t magnitude, angle, re, im;
  stringToReal(&magnitude, first, &ctxtReal39);
  stringToReal(&angle, second, &ctxtReal39);
  // The low four bits of the tag name the unit, and an untagged number was shown in the current
  // angular mode. The angle must be in radians before the polar conversion.
  const uint32_t tag = getRegisterTag(REGISTER_X) & 0x0f;
  convertAngleFromTo(&angle, tag == amNone ? currentAngularMode : tag, amRadian, &ctxtReal39);
  realPolarToRectangular(&magnitude, &angle, &re, &im, &ctxtReal39);
  realToReal34(&re, REGISTER_REAL34_DATA(REGISTER_X));
  realToReal34(&im, REGISTER_REAL34_DATA(REGISTER_X) + 1);
}

void roundTime(void) {
  real34_t *x = REGISTER_REAL34_DATA(REGISTER_X);
  if(timeDisplayFormatDigits == 0) {
    return;
  }
  // With 1 or 2 digits the time is cut to whole minutes, toward zero and regardless of the
  // rounding mode: 13545 s is 225.75 min, which gives 225 min or 13500 s.
  if(timeDisplayFormatDigits <= 2) {
    real34_t sixty;
    int32ToReal34(&sixty, 60);
    real34Divide(x, x, &sixty, &ctxtReal34);
    real34ToIntegralValue(x, x, &ctxtReal34, DEC_ROUND_DOWN);
    real34Multiply(x, x, &sixty, &ctxtReal34);
    return;
  }
  real_t seconds;
  real34ToReal(x, &seconds);
  // Three digits mean whole seconds, and each further one adds a decimal of the seconds: 5 digits
  // round to two decimals in the current rounding mode.
  roundToDecimalPlace(&seconds, &seconds, (uint16_t)(timeDisplayFormatDigits - 3), &ctxtReal39);
  realToReal34(&seconds, x);
}

// The matrix entries: the entry of the element's type on every element.
static uint16_t elementDigits;

// Chooses by the type X has at the moment of the call, so one handler serves real and complex
// matrices.
static void rsdElement(void) {
  (getRegisterDataType(REGISTER_X) == dtComplex34 ? rsdCplx : rsdReal)(elementDigits);
}

static void rdpElement(void) {
  (getRegisterDataType(REGISTER_X) == dtComplex34 ? rdpCplx : rdpReal)(elementDigits);
}

void roundRema(void) {
  elementwiseRema(roundReal);
}

void roundCxma(void) {
  elementwiseCxma(roundCplx);
}

void roundiRema(void) {
  elementwiseRema(roundiReal);
}

void rsdRema(uint16_t digits) {
  elementDigits = digits;
  elementwiseRema(rsdElement);
}

void rsdCxma(uint16_t digits) {
  elementDigits = digits;
  elementwiseCxma(rsdElement);
}

void rdpRema(uint16_t digits) {
  elementDigits = digits;
  elementwiseRema(rdpElement);
}

void rdpCxma(uint16_t digits) {
  elementDigits = digits;
  elementwiseCxma(rdpElement);
}

// Entries must follow the numbering of the data types. Both integer types pass unchanged, as they
// have no digits to round away, while strings and configurations raise an error.
void (* const Round[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS])(void) = {
  doNothing, roundReal, roundCplx, roundTime, roundDate,
  roundError, roundRema, roundCxma, doNothing, roundError,
};

// Only reals and real matrices are converted; integers are already whole, and the other types are
// refused.
void (* const Roundi[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS])(void) = {
  doNothing, roundiReal, roundiError, roundiError, roundiError,
  roundiError, roundiRema, roundiError, doNothing, roundiError,
};

// Unlike in Round, both integer types and dates are errors here. The handlers take the digit
// count, so these error entries have a parameter they ignore.
void (* const Rsd[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS])(uint16_t) = {
  rsdError, rsdReal, rsdCplx, rsdTime, rsdError,
  rsdError, rsdRema, rsdCxma, rsdError, rsdError,
};

// Accepts the same types as Rsd. An omitted entry in these tables would be a null pointer, which
// the items do not test before calling.
void (* const Rdp[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS])(uint16_t) = {
  rdpError, rdpReal, rdpCplx, rdpTime, rdpError,
  rdpError, rdpRema, rdpCxma, rdpError, rdpError,
};

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

namespace {

// Keeps the index inside the tables; the entry for dtConfig is an error handler in all four.
uint32_t dataTypeOfX(void) {
  const uint32_t type = getRegisterDataType(REGISTER_X);
  return type < NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS ? type : (uint32_t)dtConfig;  // an unknown type takes the error entry
}

}  // namespace

// Each item leaves its result in X and finishes with the result adjustment
// (no drop of Y, no complex-result flag).
void fnRound(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // X is saved before its handler overwrites it; if the save fails, the item ends with X not yet
  // rounded.
  if(!saveLastX()) {
    return;
  }
  Round[dataTypeOfX()]();
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}

void fnRoundi(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  Roundi[dataTypeOfX()]();
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}

void fnRsd(uint16_t digits) {
  if(!saveLastX()) {
    return;
  }
  // The digit count goes to the handler unchecked by type, and for matrices it is stored for the
  // elements before the elementwise run.
  Rsd[dataTypeOfX()](digits);
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}

void fnRdp(uint16_t digits) {
  if(!saveLastX()) {
    return;
  }
  Rdp[dataTypeOfX()](digits);
  adjustResult(REGISTER_X, false, false, REGISTER_X, -1, -1);
}
