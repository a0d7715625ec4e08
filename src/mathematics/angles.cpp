/*
 * Converts angles between radians, grads, degrees and multiples of pi, translates D.MS notation,
 * and carries out the items that change the angular mode of a register. Conversions end up in
 * convertAngleFromTo, which works in place at the precision of its context; the real34 version
 * wraps it with 39-digit arithmetic. The register functions first turn integers or times into
 * plain reals, then convert and set the tag that records the mode. The mode items keep a copy of
 * the original X, because their inner steps may save an intermediate value as last X.
 */
#include "mathematics/angles.h"
#include "mathematics/vectorConversions.h"
#include "core/calculatorSettings.h"

#include "constants.h"

#include "core/defines.h"
#include "core/error.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/typeNames.h"
#include "mathematics/comparisonReals.h"

#include <cstdio>

// Constants of the conversions, from the table of decimal constants
static const real_t *piTo39(void)             { return const39_pi; }
static const real_t *piTo75(void)             { return const75_pi; }
static const real_t *piOn2To75(void)          { return const75_piOn2; }
static const real_t *oneEightyOnPiTo39(void)  { return const39_180onPi; }
static const real_t *twoHundredOnPiTo39(void) { return const39_200onPi; }
static const real_t *piTo1071(void)           { return const1071_pi; }
static const real_t *piOn2To1071(void)        { return const1071_piOn2; }

// ===========================================================================
// Conversions
// ===========================================================================

static const real_t *smallConstant(real_t *r, int32_t n) {
  // Fills the caller's scratch number and hands it back, so a small integer can be written inside
  // a call. The next use of the same scratch overwrites it.
  int32ToReal(r, n);
  return r;
}

void convertAngleFromTo(real_t *angle, uint32_t fromAngularMode, uint32_t toAngularMode, realContext_t *ctx) {
  // amNone has to be resolved before amDMS is folded into amDegree, because currentAngularMode may
  // itself be amDMS.
  if(fromAngularMode == amNone) {
    fromAngularMode = currentAngularMode;
  }
  if(toAngularMode == amNone) {
    toAngularMode = currentAngularMode;
  }
  if(fromAngularMode == amDMS) {
    fromAngularMode = amDegree;
  }
  if(toAngularMode == amDMS) {
    toAngularMode = amDegree;
  }
  // Codes above amMultPi are no angular modes. They, and equal modes, leave angle untouched; D.MS
  // to degrees is such a case, since both are decimal degrees by now.
  if(fromAngularMode > amMultPi || toAngularMode > amMultPi || fromAngularMode == toAngularMode) {
    return;
  }

  // A context of 39 digits takes the first tier, one of 40 the second, one of 159 the third. The
  // 75-digit pi/2 chosen for the first tier does no harm, as only the branches for the higher
  // tiers read it.
  const int32_t tier = ctx->digits <= 39 ? 39 : (ctx->digits <= 75 ? 75 : 1071);
  const real_t *pi    = tier == 39 ? piTo39() : (tier == 75 ? piTo75() : piTo1071());
  const real_t *piOn2 = tier == 1071 ? piOn2To1071() : piOn2To75();
  real_t        n;

  // Equal modes have already returned, so each inner switch has three targets left and its default
  // can only be the one named beside it.
  switch(fromAngularMode) {
    case amRadian:
      switch(toAngularMode) {
        case amGrad:
          if(tier == 39) {
            realMultiply(angle, angle, twoHundredOnPiTo39(), ctx);
          }
          else {
            // Gives 200/pi without a stored constant of that precision: 100 / (pi/2) is the same
            // factor. The degree branch does likewise with 90 / (pi/2).
            realMultiply(angle, angle, smallConstant(&n, 100), ctx);
            realDivide(angle, angle, piOn2, ctx);
          }
          return;
        case amDegree:
          if(tier == 39) {
            realMultiply(angle, angle, oneEightyOnPiTo39(), ctx);
          }
          else {
            realMultiply(angle, angle, smallConstant(&n, 90), ctx);
            realDivide(angle, angle, piOn2, ctx);
          }
          return;
        default:  // amMultPi
          realDivide(angle, angle, pi, ctx);
          return;
      }

    case amGrad:
      switch(toAngularMode) {
        case amRadian:
          if(tier == 39) {
            realDivide(angle, angle, twoHundredOnPiTo39(), ctx);
          }
          else {
            realMultiply(angle, angle, piOn2, ctx);
            realDivide(angle, angle, smallConstant(&n, 100), ctx);
          }
          return;
        case amDegree:
          // The factor is 180/200, which is exact in decimal: 200 grads * 0.9 = 180 degrees. The
          // opposite direction divides by the same number.
          stringToReal(&n, "0.9", ctx);
          realMultiply(angle, angle, &n, ctx);
          return;
        default:  // amMultPi
          realDivide(angle, angle, smallConstant(&n, 200), ctx);
          return;
      }

    case amDegree:
      switch(toAngularMode) {
        case amRadian:
          if(tier == 39) {
            realDivide(angle, angle, oneEightyOnPiTo39(), ctx);
          }
          else {
            realMultiply(angle, angle, piOn2, ctx);
            realDivide(angle, angle, smallConstant(&n, 90), ctx);
          }
          return;
        case amGrad:
          stringToReal(&n, "0.9", ctx);
          realDivide(angle, angle, &n, ctx);
          return;
        default:  // amMultPi
          realDivide(angle, angle, smallConstant(&n, 180), ctx);
          return;
      }

    default:  // amMultPi
      switch(toAngularMode) {
        case amRadian:
          realMultiply(angle, angle, pi, ctx);
          return;
        case amGrad:
          realMultiply(angle, angle, smallConstant(&n, 200), ctx);
          return;
        default:  // amDegree
          realMultiply(angle, angle, smallConstant(&n, 180), ctx);
          return;
      }
  }
}

void convertAngle34FromTo(real34_t *angle34, uint32_t fromAngularMode, uint32_t toAngularMode) {
  real_t angle;
  real34ToReal(angle34, &angle);
  // Working in 39 digits leaves five spare digits, so the errors of the conversion stay below the
  // final rounding to 34.
  convertAngleFromTo(&angle, fromAngularMode, toAngularMode, &ctxtReal39);
  realToReal34(&angle, angle34);
}

// ===========================================================================
// D.MS notation
// ===========================================================================

// Splits the non-negative d.mmss... v into degrees, minutes and seconds (with
// their fraction), then carries 60 seconds into the minutes and 60 minutes
// into the degrees, once each. In ctxtReal39.
static void splitDms(const real_t *v, real_t *degrees, real_t *minutes, real_t *seconds) {
  real_t t, n;
  // Callers pass the magnitude, so rounding toward zero takes the whole part. For 12.3045 the
  // degrees are 12, the rest times 100 is 30.45, the minutes are 30, and 0.45 times 100 gives 45
  // seconds.
  realToIntegralValue(v, degrees, DEC_ROUND_DOWN, &ctxtReal39);
  realSubtract(&t, v, degrees, &ctxtReal39);
  realMultiply(&t, &t, smallConstant(&n, 100), &ctxtReal39);
  realToIntegralValue(&t, minutes, DEC_ROUND_DOWN, &ctxtReal39);
  realSubtract(seconds, &t, minutes, &ctxtReal39);
  realMultiply(seconds, seconds, smallConstant(&n, 100), &ctxtReal39);

  // Seconds go first because their carry can bring the minutes to 60: 1.5960 splits into 1, 59,
  // 60, becomes 1, 60, 0 and then 2, 0, 0.
  if(realCompareGreaterEqual(seconds, smallConstant(&n, 60))) {
    // The scratch n still holds the 60 of the comparison. The subtraction must come before the
    // next line, which reloads n with 1.
    realSubtract(seconds, seconds, &n, &ctxtReal39);
    realAdd(minutes, minutes, smallConstant(&n, 1), &ctxtReal39);
  }
  if(realCompareGreaterEqual(minutes, smallConstant(&n, 60))) {
    realSubtract(minutes, minutes, &n, &ctxtReal39);
    realAdd(degrees, degrees, smallConstant(&n, 1), &ctxtReal39);
  }
}

// result = degrees + minutes / minuteUnit + seconds / secondUnit, in ctxtReal39.
static void joinDms(const real_t *degrees, const real_t *minutes, const real_t *seconds, int32_t minuteUnit, int32_t secondUnit, real_t *result) {
  real_t t, n;
  // The units choose the notation. For 12 degrees, 30 minutes and 45 seconds, 60 and 3600 give
  // 12.5125 decimal degrees, while 100 and 10000 give 12.3045 in D.MS notation.
  realDivide(&t, minutes, smallConstant(&n, minuteUnit), &ctxtReal39);
  realAdd(result, degrees, &t, &ctxtReal39);
  realDivide(&t, seconds, smallConstant(&n, secondUnit), &ctxtReal39);
  realAdd(result, result, &t, &ctxtReal39);
}

void real34FromDmsToDeg(const real34_t *dms, real34_t *degrees) {
  real_t v, d, m, s, result;
  const bool negative = real34IsNegative(dms);

  real34ToReal(dms, &v);
  // The sign is taken off for the split and put back at the end, so it also survives when there
  // are no whole degrees: -0.30 becomes -0.5.
  realSetPositiveSign(&v);
  splitDms(&v, &d, &m, &s);
  joinDms(&d, &m, &s, 60, 3600, &result);
  if(negative) {
    realSetNegativeSign(&result);
  }
  // Status flags in decNumber are sticky, so an invalid operation recorded earlier in ctxtReal34
  // is cleared before the result is stored.
  ctxtReal34.status &= ~(uint32_t)DEC_Invalid_operation;
  realToReal34(&result, degrees);
}

void checkDms34(real34_t *dms) {
  real_t v, d, m, s, result;
  const bool negative = real34IsNegative(dms);

  real34ToReal(dms, &v);
  realSetPositiveSign(&v);
  splitDms(&v, &d, &m, &s);
  // Joining with the units of the notation itself changes only values in which a carry took place;
  // 12.3045 comes back as it was.
  joinDms(&d, &m, &s, 100, 10000, &result);
  if(negative) {
    realSetNegativeSign(&result);
  }
  realToReal34(&result, dms);
}

void real34FromDegToDms(const real34_t *degrees, real34_t *dms) {
  real_t v, d, m, s, t, n, result;
  const bool negative = real34IsNegative(degrees);

  real34ToReal(degrees, &v);
  realSetPositiveSign(&v);
  // For 1.525 the whole part is 1, the rest times 60 is 31.5, so 31 minutes, and 0.5 times 60
  // gives 30 seconds; joined, 1.3130.
  realToIntegralValue(&v, &d, DEC_ROUND_DOWN, &ctxtReal39);
  realSubtract(&t, &v, &d, &ctxtReal39);
  realMultiply(&t, &t, smallConstant(&n, 60), &ctxtReal39);
  realToIntegralValue(&t, &m, DEC_ROUND_DOWN, &ctxtReal39);
  realSubtract(&s, &t, &m, &ctxtReal39);
  realMultiply(&s, &s, smallConstant(&n, 60), &ctxtReal39);
  joinDms(&d, &m, &s, 100, 10000, &result);
  if(negative) {
    realSetNegativeSign(&result);
  }
  realToReal34(&result, dms);
  // Rounding to 34 digits can produce 60 seconds. One third to 34 digits gives 19 minutes and a
  // hair under 60 seconds, which rounds to 0.1960; the check turns that into 0.20.
  checkDms34(dms);
}

// ===========================================================================
// Converting registers
// ===========================================================================

#ifndef ERR_REGISTER_LINE
  #define ERR_REGISTER_LINE REGISTER_Z
#endif

// Makes the long integer in regist a plain real rounded to 34 digits. This
// stands in for the conversion of a long-integer register into a real
// register until that conversion is part of the build.
static void longIntegerRegisterToReal34(calcRegister_t regist) {
  longInteger_t value;
  char          digits[MAX_LONG_INTEGER_SIZE_IN_BITS / 3 + 8];  // 1002 digits at most
  convertLongIntegerRegisterToLongInteger(regist, value);
  // The two extra characters are for a minus sign and the terminating null. The number is freed on
  // this path as well as on the normal one.
  if(longIntegerBase10Digits(value) + 2 > sizeof(digits)) {
    longIntegerFree(value);
    displayBugScreen("In function longIntegerRegisterToReal34: the long integer is longer than 3328 bits!");
    return;
  }
  longIntegerToString(value, 10, digits);
  longIntegerFree(value);

  real34_t real;
  stringToReal34(&real, digits, &ctxtReal34);
  // By now the value is held in a local real34, so the register's integer can be given up. A
  // failed reallocation leaves the result unwritten, and callers see it in lastErrorCode.
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  if(lastErrorCode == ERROR_NONE) {
    *REGISTER_REAL34_DATA(regist) = real;
  }
}

// Makes the time in regist a plain real of hours.
static void timeRegisterToHours(calcRegister_t regist) {
  real_t hours, n;
  real34ToReal(REGISTER_REAL34_DATA(regist), &hours);
  // The register holds seconds: 5400 becomes 1.5 hours. The quotient is formed before the
  // reallocation replaces the time.
  realDivide(&hours, &hours, smallConstant(&n, 3600), &ctxtReal39);
  reallocateRegister(regist, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  if(lastErrorCode == ERROR_NONE) {
    realToReal34(&hours, REGISTER_REAL34_DATA(regist));
  }
}

static void angleTypeError(const char *function, const char *expected, calcRegister_t regist) {
  char functionLine[64];
  displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, ERR_REGISTER_LINE, REGISTER_X);
  snprintf(functionLine, sizeof(functionLine), "In function %s:", function);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%s cannot be converted to an angle!", getRegisterDataTypeName(regist, true, false));
  moreInfoOnError(functionLine, expected, errorMessage, nullptr);
}

void fnCvtToCurrentAngularMode(uint16_t fromAngularMode) {
  if(!saveLastX()) {
    return;
  }
  if(getRegisterDataType(REGISTER_X) == dtLongInteger) {
    longIntegerRegisterToReal34(REGISTER_X);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
  }
  if(getRegisterDataType(REGISTER_X) != dtReal34) {
    angleTypeError("fnCvtToCurrentAngularMode", "the input value must be a long integer, a real34 or an angle34", REGISTER_X);
    return;
  }
  // Any tag X already carries is ignored: the number is read in fromAngularMode, whatever it was
  // marked as.
  convertAngle34FromTo(REGISTER_REAL34_DATA(REGISTER_X), fromAngularMode, currentAngularMode);
  setRegisterTag(REGISTER_X, currentAngularMode);
}

void fnCvtFromCurrentAngularModeRegister(calcRegister_t regist, uint16_t toAngularMode) {
  if(!saveLastX()) {
    return;
  }
  if(getRegisterDataType(regist) == dtLongInteger) {
    longIntegerRegisterToReal34(regist);
    if(lastErrorCode != ERROR_NONE) {
      return;
    }
  }
  if(getRegisterDataType(regist) != dtReal34) {
    angleTypeError("fnCvtFromCurrentAngularModeRegister", "the input value must be a long integer, a real34 or an angle16 or an angle34", regist);
    return;
  }

  uint32_t fromAngularMode = getRegisterTag(regist);
  if(fromAngularMode == amNone) {
    fromAngularMode = currentAngularMode;
    // Only an untagged number can be in D.MS notation, since a tagged one already holds decimal
    // degrees. In D.MS mode a plain 12.3045 is first decoded to 12.5125 and then converted as
    // degrees.
    if(fromAngularMode == amDMS) {
      real34FromDmsToDeg(REGISTER_REAL34_DATA(regist), REGISTER_REAL34_DATA(regist));
      fromAngularMode = amDegree;
    }
  }
  convertAngle34FromTo(REGISTER_REAL34_DATA(regist), fromAngularMode, toAngularMode);
  setRegisterTag(regist, toAngularMode);
}

void fnCvtFromCurrentAngularMode(uint16_t toAngularMode) {
  fnCvtFromCurrentAngularModeRegister(REGISTER_X, toAngularMode);
}

// Last X receives X as it was before the item, whatever the item made of X
// on the way.
static bool keepXForLastX(void) {
  // TEMP_REGISTER_1 must stay untouched until lastXFromKeptX has run. A failed copy makes the item
  // stop before it changes X.
  copySourceRegisterToDestRegister(REGISTER_X, TEMP_REGISTER_1);
  return lastErrorCode == ERROR_NONE;
}

static void lastXFromKeptX(void) {
  // Runs at the end of an item, so that it overrides any intermediate X that an inner saveLastX
  // put into REGISTER_L.
  if(lastErrorCode == ERROR_NONE) {
    copySourceRegisterToDestRegister(TEMP_REGISTER_1, REGISTER_L);
  }
}

void fnAngularModeZorb(uint16_t toAngularMode) {
  if(!keepXForLastX()) {
    return;
  }

  // Type and tag are read once, before a conversion changes them; the whole chain below decides on
  // the original X.
  const uint32_t dataType = getRegisterDataType(REGISTER_X);
  const uint32_t tag      = getRegisterTag(REGISTER_X);
  if(dataType == dtTime) {
    timeRegisterToHours(REGISTER_X);
    if(lastErrorCode == ERROR_NONE) {
      // An hour counts as one degree: a time of 1.5 hours becomes 1.5 degrees and is converted
      // from there.
      convertAngle34FromTo(REGISTER_REAL34_DATA(REGISTER_X), amDegree, toAngularMode);
      setRegisterTag(REGISTER_X, toAngularMode);
    }
  }
  else if(dataType == dtComplex34 || dataType == dtComplex34Matrix) {
    // Only the display changes: the parts stay rectangular.
    setRegisterTag(REGISTER_X, amPolar | toAngularMode);
  }
  else if(dataType == dtReal34Matrix) {
    // A vector of two or three elements only shows its angles in the mode
    VtoAngleMode((uint8_t)toAngularMode);
  }
  else if(dataType == dtReal34 && tag != amNone) {
    convertAngle34FromTo(REGISTER_REAL34_DATA(REGISTER_X), tag, toAngularMode);
    setRegisterTag(REGISTER_X, toAngularMode);
  }
  else {
    // A plain number keeps its digits and gains the tag (for D.MS it is read
    // as D.MS notation); other types become plain reals first.
    if(dataType == dtLongInteger) {
      longIntegerRegisterToReal34(REGISTER_X);
    }
    else {
      fnToReal(NOPARAM);
    }
    if(lastErrorCode == ERROR_NONE) {
      const uint8_t savedAngularMode = currentAngularMode;
      // With the target posing as the current mode, an untagged number counts as already being in
      // it and is not scaled: a plain 90 sent to radians stays 90. The real mode must be put back
      // afterwards, because the setting is shared.
      currentAngularMode = (uint8_t)toAngularMode;
      fnCvtFromCurrentAngularMode(toAngularMode);
      currentAngularMode = savedAngularMode;
    }
  }
  lastXFromKeptX();
}

uint8_t DRG_cyc(uint8_t angularMode) {
  // Raising the flag tells later presses of DRG that a cycle is under way; fnDRG tests it before
  // it calls this step.
  DRG_Cycling = 1;
  switch(angularMode) {
    case amDegree: return amRadian;
    case amRadian: return amGrad;
    case amGrad:   return amDegree;
    case amDMS:    return amDegree;
    case amMultPi: return amRadian;
    case amNone:   return currentAngularMode;
    default:       return angularMode;
  }
}

void fnDRG(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint32_t dataType = getRegisterDataType(REGISTER_X);
  // These types have no angle to step, so the item ends before it copies anything and last X stays
  // as it was.
  if(dataType == dtTime || dataType == dtDate || dataType == dtString || dataType == dtConfig) {
    return;
  }
  if(!keepXForLastX()) {
    return;
  }

  switch(dataType) {
    case dtComplex34:
    case dtComplex34Matrix: {
      // The polar bit is taken off so that the step sees a bare mode, and is set again with the
      // new one. The parts of the number do not change.
      const uint8_t mode = (uint8_t)(getRegisterTag(REGISTER_X) & ~(uint32_t)amPolar);
      setRegisterTag(REGISTER_X, amPolar | DRG_cyc(mode));
      break;
    }

    case dtLongInteger:
    case dtShortInteger:
    case dtReal34: {
      if(dataType == dtLongInteger) {
        longIntegerRegisterToReal34(REGISTER_X);
        if(lastErrorCode != ERROR_NONE) {
          return;
        }
      }
      else if(dataType == dtShortInteger) {
        convertShortIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
        if(lastErrorCode != ERROR_NONE) {
          return;
        }
      }
      // Read after the integer conversions, because the number now in X is a new real with its own
      // tag.
      const uint8_t tag = (uint8_t)getRegisterTag(REGISTER_X);
      uint8_t       toAngularMode;
      // In degree mode with the flag down, an angle in radians first goes to degrees, then to
      // radians, which raises the flag, then to grads. Without the flag the third press would
      // return to degrees and grads would never be reached. An untagged number only gains the
      // current mode's tag, as both sides of the conversion are then the same.
      if(tag == amNone || tag == currentAngularMode || DRG_Cycling == 1) {
        toAngularMode = DRG_cyc(tag);
      }
      else {
        toAngularMode = currentAngularMode;
      }
      convertAngle34FromTo(REGISTER_REAL34_DATA(REGISTER_X), tag, toAngularMode);
      setRegisterTag(REGISTER_X, toAngularMode);
      break;
    }

    case dtReal34Matrix:
      // A vector's angle mode steps; its elements stay
      VtoAngleMode(DRG_cyc((uint8_t)(getRegisterTag(REGISTER_X) & 0x0F)));
      break;

    default:
      break;
  }
  lastXFromKeptX();
}

// ===========================================================================
// Octants of infinite complex numbers
// ===========================================================================

uint8_t getInfiniteComplexAngle(const real_t *re, const real_t *im) {
  // At least one part must be infinite. If re is finite, im is taken as the infinite one and its
  // sign alone decides between 90 and 270 degrees. Plus infinity with minus infinity passes both
  // tests and gives 7, or 315 degrees.
  if(!realIsInfinite(re)) {
    return realIsNegative(im) ? 6 : 2;
  }
  if(!realIsInfinite(im)) {
    return realIsNegative(re) ? 4 : 0;
  }
  if(realIsPositive(re)) {
    return realIsPositive(im) ? 1 : 7;
  }
  return realIsPositive(im) ? 3 : 5;
}

void setInfiniteComplexAngle(uint8_t octant, real_t *re, real_t *im) {
  // Masking with 7 wraps the direction round the full circle, so a sum of two octants can be
  // passed: 7 + 3 = 10 acts as 2, with re zero and im plus infinity. Octant 3 makes re minus
  // infinity here and im plus infinity in the second switch.
  switch(octant & 7) {
    case 2: case 6:         realSetZero(re);          break;
    case 3: case 4: case 5: realSetMinusInfinity(re); break;
    default:                realSetPlusInfinity(re);  break;
  }
  switch(octant & 7) {
    case 0: case 4:         realSetZero(im);          break;
    case 5: case 6: case 7: realSetMinusInfinity(im); break;
    default:                realSetPlusInfinity(im);  break;
  }
}
