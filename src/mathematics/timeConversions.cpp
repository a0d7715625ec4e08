/*
 * Converts the value in X between times, decimal hours, H.MMSS numbers and D.MS angles, splits
 * times and angles into their parts, and switches integers between long and short. Times are held
 * as seconds and D.MS angles as decimal degrees with a tag, so several conversions change little
 * more than the type or the tag. The items check X's type, then call helpers that replace X in
 * place and report failure through lastErrorCode, which is tested before X is read again. Register
 * L matters as well: notSexa and fnTimeTo take the original value back from it, so saveLastX must
 * have run first.
 */
#include "mathematics/timeConversions.h"
#include "core/screenRefreshMarks.h"
#include "core/temporaryInformation.h"
#include "core/entryState.h"

#include "core/error.h"
#include "core/flags.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "mathematics/angles.h"
#include "mathematics/dateTime.h"
#include "mathematics/rounding.h"
#include "mathematics/shortIntegers.h"
#include "mathematics/unitConversions.h"

#include <cstdio>

namespace {

void typeError(const char *function, const char *format, calcRegister_t regist) {
  errorNamingRegisterType(ERROR_INVALID_DATA_TYPE_FOR_OP, function, format, regist);
}

// Reallocating X discards what it held, so callers must have read all they need from X beforehand.
// The result carries no angle tag, and nothing is written if the allocation fails.
void realResultInX(const real_t *value) {
  reallocateRegister(REGISTER_X, dtReal34, REAL34_SIZE_IN_BLOCKS, amNone);
  if(lastErrorCode == ERROR_NONE) {
    realToReal34(value, REGISTER_REAL34_DATA(REGISTER_X));
  }
}

bool isPlainReal(calcRegister_t regist) {
  return getRegisterDataType(regist) == dtReal34 && getRegisterTag(regist) == amNone;
}

bool isDmsAngle(calcRegister_t regist) {
  return getRegisterDataType(regist) == dtReal34 && getRegisterTag(regist) == amDMS;
}

// H.MS->T and H->T: a long integer or plain real made a time.
void toTime(bool hmmss) {
  // A long integer is made real first so that it can pass the isPlainReal test below. Short
  // integers are not converted here and end in the type error.
  if(getRegisterDataType(REGISTER_X) == dtLongInteger) {
    convertLongIntegerRegisterToReal34Register(REGISTER_X, REGISTER_X);
  }
  if(getRegisterDataType(REGISTER_X) == dtTime) {
    return;
  }
  if(!isPlainReal(REGISTER_X)) {
    typeError(hmmss ? "In function fnHMStoTM:" : "In function fnHRtoTM:", "data type %s cannot be converted to time!", REGISTER_X);
    return;
  }
  // The same digits mean different things in the two branches: as H.MMSS, 1.3045 is 1 h 30 min 45
  // s, while as decimal hours 1.5 is 1 h 30 min.
  if(hmmss) {
    hmmssInRegisterToSeconds(REGISTER_X);
  }
  else {
    convertReal34RegisterToTimeRegister(REGISTER_X, REGISTER_X);
    // The range check reads X's data as a time, so it must wait until the conversion has
    // succeeded.
    if(lastErrorCode == ERROR_NONE) {
      checkTimeRange(REGISTER_REAL34_DATA(REGISTER_X));
    }
  }
}

// A decimal-degree angle of any tag made a D.MS angle.
void toDms(void) {
  // The stored number stays in decimal degrees and the D.MS form exists only in the tag: 1.5
  // degrees remains 1.5. An untagged number is taken as degrees, and other units are converted
  // before the tag is replaced.
  const uint32_t tag = getRegisterTag(REGISTER_X);
  if(tag != amDMS && tag != amDegree && tag != amNone) {
    convertAngle34FromTo(REGISTER_REAL34_DATA(REGISTER_X), tag, amDegree);
  }
  setRegisterTag(REGISTER_X, amDMS);
}

// One sexagesimal part of a time or D.MS angle in X.
void sexagesimalPart(uint16_t part) {
  // L must hold the original before X is examined, because notSexa copies L back into X.
  if(!saveLastX()) {
    return;
  }
  if(isDmsAngle(REGISTER_X)) {
    dms34ToReal34(part);
  }
  else if(getRegisterDataType(REGISTER_X) == dtTime) {
    timeToReal34(part);
  }
  else {
    notSexa();
  }
}

}  // namespace

// Call this only after saveLastX has succeeded; otherwise X would be replaced by an older value
// from L.
void notSexa(void) {
  copySourceRegisterToDestRegister(REGISTER_L, REGISTER_X);
  typeError("In function notSexa:", "data type %s cannot be converted!", REGISTER_X);
}

void fnToHr(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // The type is checked before last X is saved, so a refused value leaves L untouched.
  if(getRegisterDataType(REGISTER_X) != dtTime) {
    typeError("In function fnToHr:", "data type %s cannot be converted to a real34!", REGISTER_X);
    return;
  }
  if(saveLastX()) {
    convertTimeRegisterToReal34Register(REGISTER_X, REGISTER_X);
  }
}

// The parts of a time: hours, minutes, seconds (with their fraction) and
// the whole time in seconds, of the magnitude; *negative its sign.
static void timePartsOf(const real34_t *time, real_t parts[4], bool *negative) {
  real_t s;
  real34ToReal(time, &s);
  *negative = realIsNegative(&s);
  realSetPositiveSign(&s);

  // 16 - b decimals, b the integer digits beyond the first.
  int32_t b = 0;
  if(!realIsZero(&s)) {
    // This is the number of integer digits less one, limited to 0 to 16, so a time of a second or
    // more keeps 17 significant digits. For 5445.5 the digits are 5 and the exponent -1, so b is 3
    // and 13 decimals stay.
    b = s.exponent + s.digits - 1;
    b = b < 0 ? 0 : (b > 16 ? 16 : b);
  }
  s.exponent += 16 - b;
  // Rounding comes before the split so that a carry reaches the minutes. With 59.99999999999999999
  // seconds b is 1, the value rounds to 60 at 15 decimals, and the split gives 1 minute 0 seconds
  // instead of 60 seconds.
  realToIntegralValue(&s, &s, DEC_ROUND_HALF_UP, &ctxtReal75);
  // A tiny time such as 1E-20 has become zero here; skipping the shift back keeps it a zero with
  // exponent 0.
  if(!realIsZero(&s)) {
    s.exponent -= 16 - b;
  }

  real_t sixty, minutes, seconds, hours, product;
  int32ToReal(&sixty, 60);
  // At first minutes holds the total of whole minutes, and both seconds and hours are derived from
  // that total before it is reduced below 60. For 5445.5 the total is 90, which gives 45.5
  // seconds, 1 hour and then 30 minutes.
  realDivide(&minutes, &s, &sixty, &ctxtReal75);
  realToIntegralValue(&minutes, &minutes, DEC_ROUND_DOWN, &ctxtReal75);
  realMultiply(&seconds, &minutes, &sixty, &ctxtReal75);
  realSubtract(&seconds, &s, &seconds, &ctxtReal75);
  realDivide(&hours, &minutes, &sixty, &ctxtReal75);
  realToIntegralValue(&hours, &hours, DEC_ROUND_DOWN, &ctxtReal75);
  realMultiply(&product, &hours, &sixty, &ctxtReal75);
  realSubtract(&minutes, &minutes, &product, &ctxtReal75);
  realCopy(&parts[0], &hours);
  realCopy(&parts[1], &minutes);
  realCopy(&parts[2], &seconds);
  realCopy(&parts[3], &s);
}

// Parts 0 to 2 are hours, minutes and seconds; 3 or more gives the whole time in seconds, already
// rounded by timePartsOf. The sign goes on whichever part is asked for, so -1:30:45 yields -1, -30
// or -45.
void timeToReal34(uint16_t hms) {
  real_t parts[4];
  bool negative;
  timePartsOf(REGISTER_REAL34_DATA(REGISTER_X), parts, &negative);
  real_t result;
  realCopy(&result, &parts[hms > 3 ? 3 : hms]);
  if(negative) {
    realChangeSign(&result);
  }
  realResultInX(&result);
}

void dms34ToReal34(uint16_t dms) {
  real34_t angle;
  real34Copy(&angle, REGISTER_REAL34_DATA(REGISTER_X));
  const bool negative = real34IsNegative(&angle);
  real34SetPositiveSign(&angle);
  // Turns decimal degrees into D.MMSS digits, so that the parts can be cut off two digits at a
  // time: 1.5125 becomes 1.3045. The sign is removed first and put back on the result.
  real34FromDegToDms(&angle, &angle);

  real_t value, degrees, rest, minutes, seconds, hundredths, result;
  real34ToReal(&angle, &value);
  realToIntegralValue(&value, &degrees, DEC_ROUND_DOWN, &ctxtReal39);
  realSubtract(&rest, &value, &degrees, &ctxtReal39);
  // Adding 2 to the exponent multiplies by 100 exactly. From 1.3045 the rest .3045 becomes 30.45,
  // giving 30 minutes, and then .45 becomes 45 seconds.
  rest.exponent += 2;
  realToIntegralValue(&rest, &minutes, DEC_ROUND_DOWN, &ctxtReal39);
  realSubtract(&rest, &rest, &minutes, &ctxtReal39);
  rest.exponent += 2;
  realToIntegralValue(&rest, &seconds, DEC_ROUND_DOWN, &ctxtReal39);
  realSubtract(&rest, &rest, &seconds, &ctxtReal39);
  rest.exponent += 2;
  // Two decimals of the seconds are kept and further digits are cut, not rounded.
  realToIntegralValue(&rest, &hundredths, DEC_ROUND_DOWN, &ctxtReal39);
  if(dms == 0) {
    realCopy(&result, &degrees);
  }
  else if(dms == 1) {
    realCopy(&result, &minutes);
  }
  else {
    if(!realIsZero(&hundredths)) {
      hundredths.exponent -= 2;
    }
    realAdd(&result, &seconds, &hundredths, &ctxtReal39);
  }
  if(negative) {
    realChangeSign(&result);
  }
  realResultInX(&result);
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

void fnHMStoTM(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(saveLastX()) {
    toTime(true);
  }
}

void fnHRtoTM(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(saveLastX()) {
    toTime(false);
  }
}

// Builds a time from hours in Z, minutes in Y and seconds in X. All three are read and checked
// before the stack moves, so a refused operand leaves the stack as it was.
void fnToTime(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  static const calcRegister_t toTimeParamReg[3] = {REGISTER_Z, REGISTER_Y, REGISTER_X};
  real_t parts[3];
  for(int i = 0; i < 3; i++) {
    const calcRegister_t regist = toTimeParamReg[i];
    const uint32_t type = getRegisterDataType(regist);
    if(type == dtLongInteger) {
      convertLongIntegerRegisterToReal(regist, &parts[i], &ctxtReal39);
    }
    else if(type == dtReal34 && getRegisterTag(regist) != amRadian) {
      real34ToReal(REGISTER_REAL34_DATA(regist), &parts[i]);
    }
    else {
      typeError("In function fnToTime:", "data type %s cannot be converted to a time!", regist);
      return;
    }
    // Fractions are dropped from each part: 1.5 hours counts as 1 and 45.9 seconds as 45.
    realToIntegralValue(&parts[i], &parts[i], DEC_ROUND_DOWN, &ctxtReal39);
  }
  real_t seconds, factor;
  int32ToReal(&factor, 3600);
  realMultiply(&seconds, &parts[0], &factor, &ctxtReal39);
  int32ToReal(&factor, 60);
  // Adds the minutes to the hours already in seconds: for 1, 30 and 45 the sum goes from 3600 to
  // 5400, and the next line makes it 5445.
  realFMA(&seconds, &parts[1], &factor, &seconds, &ctxtReal39);
  realAdd(&seconds, &seconds, &parts[2], &ctxtReal39);
  // The two drops remove the minutes and hours operands; X stays and is overwritten with the time
  // below.
  fnDropY(NOPARAM);
  if(lastErrorCode == ERROR_NONE) {
    fnDropY(NOPARAM);
  }
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  reallocateRegister(REGISTER_X, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  if(lastErrorCode == ERROR_NONE) {
    realToReal34(&seconds, REGISTER_REAL34_DATA(REGISTER_X));
    checkTimeRange(REGISTER_REAL34_DATA(REGISTER_X));
  }
}

void fnTimeTo(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(!saveLastX()) {
    return;
  }
  // The kind is decided once, because after the first part X holds a plain real and no longer
  // shows what it came from.
  const bool dms = isDmsAngle(REGISTER_X);
  if(!dms && getRegisterDataType(REGISTER_X) != dtTime) {
    notSexa();
    return;
  }
  // Leaves hours or degrees in Z, minutes in Y and seconds in X, the order that fnToTime reads.
  // Each further round lifts the stack and fetches the original from L, since the previous part
  // has replaced it in X.
  for(uint16_t part = 0; part < 3 && lastErrorCode == ERROR_NONE; part++) {
    if(part > 0) {
      setSystemFlag(FLAG_ASLIFT);
      liftStack();
      if(lastErrorCode != ERROR_NONE) {
        return;
      }
      copySourceRegisterToDestRegister(REGISTER_L, REGISTER_X);
    }
    if(dms) {
      dms34ToReal34(part);
    }
    else {
      timeToReal34(part);
    }
  }
}

void fnHrDeg(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  sexagesimalPart(0);
}

void fnMinute(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  sexagesimalPart(1);
}

void fnSecond(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  sexagesimalPart(2);
}

void fnTo_ms(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  switch(calcMode) {
    case CM_REGISTER_BROWSER:
    case CM_FLAG_BROWSER:
    case CM_FONT_BROWSER:
    case CM_ASN_BROWSER:
    case CM_ASSIGN:
    case CM_PLOT_STAT:
    case CM_GRAPH:
    case CM_LISTXY:
    case CM_MIM:      // the matrix editor converts no element: its keys ignore .ms too
      return;
    case CM_NORMAL:
    case CM_NO_UNDO:
      break;
    // A mode named in neither group above is reported as a program error, so a new calculator mode
    // has to be added to one of them.
    default: {
      char bug[160];
      snprintf(bug, sizeof(bug), "In function %s: unexpected calcMode value (%u) while processing key %s!", "fnTo_ms", (unsigned)calcMode, ".ms");
      displayBugScreen(bug);
      return;
    }
  }

  // Last X is left as it was.
  copySourceRegisterToDestRegister(REGISTER_L, TEMP_REGISTER_1);
  // Stops before X is touched if L could not be set aside. From here on the code must run through
  // to the copy at the end, so an early return would leave L unrestored.
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  // Integers become untagged reals here and so follow the amNone case, where the number is taken
  // as hours.
  convertIntegerRegisterToReal34Register(REGISTER_X);
  if(lastErrorCode == ERROR_NONE) {
    if(getRegisterDataType(REGISTER_X) == dtReal34) {
      switch(getRegisterTag(REGISTER_X)) {
        case amDMS:
          // The tag must go first, because toTime accepts only untagged reals. The degrees then
          // count as hours: 1.5 degrees becomes 1:30.
          setRegisterTag(REGISTER_X, amNone);
          temporaryInformation = TI_FROM_DMS;
          toTime(false);
          break;
        case amDegree:
          toDms();
          break;
        case amNone:
          toTime(false);
          break;
        // Angles in other units are refused here, although fnFrom_ms converts them.
        default:
          displayCalcErrorMessage(ERROR_INVALID_DATA_TYPE_FOR_OP, REGISTER_Z, REGISTER_X);
          moreInfoOnError("In function fnTo_ms:", "cannot calculate specific type/tag", nullptr, nullptr);
          break;
      }
    }
    else if(getRegisterDataType(REGISTER_X) == dtTime) {
      convertTimeRegisterToReal34Register(REGISTER_X, REGISTER_X);
      if(lastErrorCode == ERROR_NONE) {
        // The hours are relabelled as degrees, so toDms has only the tag to change: a time of 1:30
        // becomes 1.5 degrees shown as D.MS. This is the reverse of the amDMS case.
        setRegisterTag(REGISTER_X, amDegree);
        toDms();
      }
    }
  }
  copySourceRegisterToDestRegister(TEMP_REGISTER_1, REGISTER_L);
}

void fnFrom_ms(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real_t result;
  if(getRegisterDataType(REGISTER_X) == dtTime) {
    // H.MMSS: the hours, the minutes as two decimals, then the seconds.
    temporaryInformation = TI_FROM_MS_TIME;
    real_t parts[4];
    bool negative;
    timePartsOf(REGISTER_REAL34_DATA(REGISTER_X), parts, &negative);
    // Shifting the exponents puts each part in its decimal place: 1, 30 and 45 become 1 + 0.30 +
    // 0.0045 = 1.3045. Zero parts are left unshifted.
    if(!realIsZero(&parts[1])) {
      parts[1].exponent -= 2;
    }
    if(!realIsZero(&parts[2])) {
      parts[2].exponent -= 4;
    }
    realAdd(&result, &parts[0], &parts[1], &ctxtReal39);
    realAdd(&result, &result, &parts[2], &ctxtReal39);
    if(negative) {
      realChangeSign(&result);
    }
    realResultInX(&result);
    return;
  }
  // Any tagged angle is first brought to degrees, then written as an untagged D.MMSS number, so
  // 1.5 degrees gives 1.30. An untagged real falls through unchanged.
  if(getRegisterDataType(REGISTER_X) == dtReal34 && getRegisterTag(REGISTER_X) != amNone) {
    toDms();
    temporaryInformation = TI_FROM_MS_DEG;
    real34_t dms;
    real34FromDegToDms(REGISTER_REAL34_DATA(REGISTER_X), &dms);
    real34ToReal(&dms, &result);
    realResultInX(&result);
  }
}

// Both directions pass through a time in X. Nonzero turns H.MMSS into decimal hours, 1.3045 to
// 1.5125; zero goes the other way. The error tests keep the second step from running on a value
// that never became a time.
void fnCvtHMSHR(uint16_t multiplyDivide) {
  if(multiplyDivide != 0) {
    fnHMStoTM(NOPARAM);
    if(lastErrorCode == ERROR_NONE) {
      convertTimeRegisterToReal34Register(REGISTER_X, REGISTER_X);
      temporaryInformation = TI_FROM_HMS;
    }
  }
  else {
    fnHRtoTM(NOPARAM);
    if(lastErrorCode == ERROR_NONE) {
      fnFrom_ms(NOPARAM);
    }
  }
}

void fnZorb_2SI(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(numberEntryAwaitsBase()) {
    printf("Do not react when in NIM SI\n");
    return;
  }
  switch(getRegisterDataType(REGISTER_X)) {
    case dtLongInteger: {
      longInteger_t value;
      convertLongIntegerRegisterToLongInteger(REGISTER_X, value);
      if(shortIntegerMode == SIM_UNSIGN && longIntegerIsNegative(value)) {
        temporaryInformation = TI_DATA_NEG_OVRFL;
      }
      convertLongIntegerToShortIntegerRegister(value, 10, REGISTER_X);
      // The conversion above always starts in base 10; a remembered base from 2 to 16 is then
      // applied. Zero means that none is remembered.
      if(lastIntegerBase >= 2 && lastIntegerBase <= 16 && lastIntegerBase != 10) {
        fnChangeBase((uint16_t)lastIntegerBase);
      }
      longInteger_t back;
      convertShortIntegerRegisterToLongInteger(REGISTER_X, back);
      // Converting back and comparing shows whether the short integer still has the same value.
      // The notice for a negative number in unsigned mode takes precedence over the general loss
      // notice, but the overflow flag is set in both cases.
      if(longIntegerCompare(back, value) != 0) {
        if(temporaryInformation != TI_DATA_NEG_OVRFL) {
          temporaryInformation = TI_DATA_LOSS;
        }
        setSystemFlag(FLAG_OVERFLOW);
      }
      // Both long integers belong to this case and are freed here, so an earlier exit would have
      // to free them too.
      longIntegerFree(back);
      longIntegerFree(value);
      break;
    }
    case dtReal34:
      fnRoundi(NOPARAM);
      break;
    case dtShortInteger:
      convertShortIntegerRegisterToLongIntegerRegister(REGISTER_X, REGISTER_X);
      // Forgets the base, so that using the item again on the resulting long integer gives a short
      // integer in base 10.
      lastIntegerBase = 0;
      fnRefreshState();
      break;
    default:
      break;
  }
}
