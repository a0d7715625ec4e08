// Angles as display text.
#include "display/angleText.h"

#include "core/calculatorSettings.h"
#include "core/error.h"
#include "core/glyphNames.h"
#include "core/typeDefinitions.h"
#include "mathematics/angles.h"

#include <cstdio>
#include <cstring>

// Size assumed for every displayString in these functions: the longest real text, 255 bytes, plus
// its terminator. Callers must provide at least this much.
#define ANGLE_TEXT_LENGTH 256

namespace {

// Returns null for a mode without a glyph; the caller takes that as an unexpected mode.
const char *unitGlyph(uint8_t mode) {
  switch(mode) {
    case amRadian: return STD_SUP_BOLD_r;
    case amGrad:   return STD_SUP_BOLD_g;
    case amDegree: return STD_DEGREE;
    case amMultPi: return STD_SUP_pir;
    case amSecond: return "s";
    default:       return nullptr;
  }
}

// Appends text to displayString without passing the formatter's limit.
void appendBounded(char *displayString, const char *text) {
  // Capping the search at 255 leaves room for at least the terminator, so a text that does not fit
  // is cut.
  const size_t used = strnlen(displayString, ANGLE_TEXT_LENGTH - 1);
  snprintf(displayString + used, ANGLE_TEXT_LENGTH - used, "%s", text);
}

// Integral part of *rest (toward zero) into *part, the rest shifted two
// places to the left.
void takeTwoDigitPart(real_t *rest, real_t *part) {
  // For example, 12.3456 gives the part 12 and leaves 34.56, so the next call takes 34.
  real_t hundred;
  realToIntegralValue(rest, part, DEC_ROUND_DOWN, &ctxtReal39);
  realSubtract(rest, rest, part, &ctxtReal39);
  int32ToReal(&hundred, 100);
  realMultiply(rest, rest, &hundred, &ctxtReal39);
}

// A part that fails to convert counts as 0.
uint32_t smallPart(const real_t *part) {
  bool error = false;
  const uint32_t value = realToUint32Pelmo(part, &error);
  return error ? 0 : value;
}

void dmsToDisplayString(const real34_t *angle34, char *displayString, int16_t displayHasNDigits, bool limitExponent, bool frontSpace,
                        irfracOption_t limitIrfrac) {
  char *plain = updateDisplayValueX ? displayValueX : nullptr;
  // Remembers where this value's plain copy begins, because formatting the degrees below appends a
  // copy of its own.
  const size_t plainStart = plain != nullptr ? strnlen(displayValueX, DISPLAY_VALUE_LEN - 1) : 0;

  // These have no minutes or seconds to split off, so the formatter's own text and plain copy are
  // kept.
  if(real34IsNaN(angle34) || real34IsInfinite(angle34)) {
    real34ToDisplayString2(angle34, displayString, displayHasNDigits, limitExponent, false, frontSpace, limitIrfrac);
    appendBounded(displayString, STD_DEGREE);
    return;
  }

  real34_t dms34;
  real34FromDegToDms(angle34, &dms34);
  // The sign is kept apart so that it still shows when the whole degrees are 0, as in minus half a
  // degree.
  const bool negative = real34IsNegative(&dms34);
  real_t rest, degrees, minutesReal, secondsReal, hundredthsReal;
  real34ToReal(&dms34, &rest);
  realSetPositiveSign(&rest);
  takeTwoDigitPart(&rest, &degrees);
  takeTwoDigitPart(&rest, &minutesReal);
  takeTwoDigitPart(&rest, &secondsReal);
  // Digits beyond the hundredths of a second are dropped, not rounded.
  realToIntegralValue(&rest, &hundredthsReal, DEC_ROUND_DOWN, &ctxtReal39);
  uint32_t minutes = smallPart(&minutesReal);
  uint32_t seconds = smallPart(&secondsReal);
  uint32_t hundredths = smallPart(&hundredthsReal);

  if(hundredths > 99) {
    hundredths -= 100;
    seconds++;
  }
  // Carries run from the lowest part up, so one can ripple: 12 degrees 59 minutes 60 seconds
  // becomes 13 degrees 0 minutes 0 seconds.
  if(seconds > 59) {
    seconds -= 60;
    minutes++;
  }
  if(minutes > 59) {
    minutes -= 60;
    real_t one;
    realSetOne(&one);
    realAdd(&degrees, &degrees, &one, &ctxtReal39);
  }

  // The whole degrees in ALL 0, without a leading blank or the final radix mark.
  real34_t degrees34;
  realToReal34(&degrees, &degrees34);
  // The formatter reads these globals directly, so they must be restored right after the call.
  const uint8_t savedFormat = displayFormat;
  const uint8_t savedDigits = displayFormatDigits;
  displayFormat = DF_ALL;
  displayFormatDigits = 0;
  char degreeText[ANGLE_TEXT_LENGTH];
  real34ToDisplayString2(&degrees34, degreeText, displayHasNDigits, limitExponent, false, frontSpace, limitIrfrac);
  displayFormat = savedFormat;
  displayFormatDigits = savedDigits;
  // The final text writes its own sign column, so a leading blank here would double it.
  const char *degreeStart = (degreeText[0] == ' ' && degreeText[1] != 0) ? degreeText + 1 : degreeText;
  const char *radix = radixText();
  const size_t radixLength = radix[1] == '\x01' ? 1 : 2;
  size_t degreeLength = strlen(degreeStart);
  if(degreeLength > radixLength && strncmp(degreeStart + degreeLength - radixLength, radix, radixLength) == 0) {
    degreeLength -= radixLength;
  }
  char radixMark[3] = {radix[0], radixLength == 2 ? radix[1] : (char)0, 0};

  // Minutes and seconds below 10 get a leading space, hundredths a leading zero: 5, 7 and 3 show
  // as " 5", " 7" and "03".
  snprintf(displayString, ANGLE_TEXT_LENGTH, "%s%.*s" STD_DEGREE "%s%u" STD_RIGHT_SINGLE_QUOTE "%s%u%s%02u" STD_RIGHT_DOUBLE_QUOTE, negative ? "-" : " ",
           (int)degreeLength, degreeStart, minutes < 10 ? " " : "", (unsigned)minutes, seconds < 10 ? " " : "", (unsigned)seconds, radixMark,
           (unsigned)hundredths);

  // The plain copy: the value shown, back in degrees.
  if(plain != nullptr) {
    // Works upward from the smallest part: 12 degrees 30 minutes 36 seconds gives 36/60 = 0.6,
    // then 30.6/60 = 0.51, then 12.51.
    real_t value, part, divisor;
    uInt32ToReal(&part, hundredths);
    int32ToReal(&divisor, 100);
    realDivide(&value, &part, &divisor, &ctxtReal39);
    uInt32ToReal(&part, seconds);
    realAdd(&value, &value, &part, &ctxtReal39);
    int32ToReal(&divisor, 60);
    realDivide(&value, &value, &divisor, &ctxtReal39);
    uInt32ToReal(&part, minutes);
    realAdd(&value, &value, &part, &ctxtReal39);
    realDivide(&value, &value, &divisor, &ctxtReal39);
    realAdd(&value, &value, &degrees, &ctxtReal39);
    if(negative) {
      realSetNegativeSign(&value);
    }
    // Cuts off the copy of the bare degrees but keeps whatever stood in the buffer before this
    // call.
    displayValueX[plainStart] = 0;
    appendRealToPlainCopy(&value);
  }
}

}  // namespace

void angle34ToDisplayString2(const real34_t *angle34, uint8_t modeIn, char *displayString, int16_t displayHasNDigits, bool limitExponent, bool frontSpace,
                             irfracOption_t limitIrfrac) {
  // Only the low four bits select the unit.
  const uint8_t mode = modeIn & 0x0f;
  if(mode == amDMS) {
    dmsToDisplayString(angle34, displayString, displayHasNDigits, limitExponent, frontSpace, limitIrfrac);
    return;
  }

  // Seconds are formatted with noFix set, so they get no fixed form.
  real34ToDisplayString2(angle34, displayString, displayHasNDigits, limitExponent, mode == amSecond, frontSpace, limitIrfrac);
  const char *unit = unitGlyph(mode);
  if(unit != nullptr) {
    appendBounded(displayString, unit);
    return;
  }
  // The number stays readable, marked with "?", before the bug screen reports the mode.
  appendBounded(displayString, "?");
  char message[96];
  snprintf(message, sizeof(message), "In function %s:%d is an unexpected value for %s!", "angle34ToDisplayString2", (int)mode, "mode");
  displayBugScreen(message);
}
