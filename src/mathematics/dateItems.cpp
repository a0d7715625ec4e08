/*
 * Gives the calculator its date and clock commands, plus the settings that steer them. A date
 * argument is usually read by checkDateArgument into a Julian day number (JD), the calendar
 * routines of dateTime.h work on that number, and the result goes back to the stack. The setters
 * change globals such as firstGregorianDay and firstDayOfWeek, so the same digits can give another
 * day or week after a setting changes. Commands that replace X validate first, then call
 * saveLastX, and only then overwrite or lift the stack. Failures travel through lastErrorCode,
 * which is tested after steps that can fail.
 */
#include "mathematics/dateItems.h"
#include "core/temporaryInformation.h"

#include "core/adjustResult.h"
#include "core/error.h"
#include "core/flags.h"
#include "core/items.h"
#include "core/longIntegerRegisters.h"
#include "core/longIntegerType.h"
#include "core/registerValueConversions.h"
#include "core/registers.h"
#include "core/stack.h"
#include "core/typeNames.h"
#include "mathematics/dateTime.h"
#include "mathematics/timeConversions.h"
#include "pelmo-gtk/hal/hal.h"

#include <cstdio>

namespace {

// Only reports the error; the caller must still return by itself. The %s in format receives the
// name of the register's data type.
void typeError(const char *function, const char *format, calcRegister_t regist) {
  errorNamingRegisterType(ERROR_INVALID_DATA_TYPE_FOR_OP, function, format, regist);
}

// regist becomes the date of the integer jd.
void dateOfJulianDayToRegister(const real34_t *jd, calcRegister_t regist) {
  // The register must have its new type and size before the number is written, and nothing is
  // written if the allocation fails. JD 2440588 (1 January 1970) is stored as 2440588 * 86400 +
  // 43200 = 210866846400, the seconds at the middle of that day.
  reallocateRegister(regist, dtDate, REAL34_SIZE_IN_BLOCKS, amNone);
  if(lastErrorCode == ERROR_NONE) {
    julianDayToInternalDate(jd, REGISTER_REAL34_DATA(regist));
  }
}

// One of year, month and day of the date in X into X.
void datePart(int part) {
  // part 0 selects the year, 1 the month and any other value the day. The JD is held in a local,
  // so X can be overwritten with the result. The parts are whole numbers already, so the floor
  // rounding changes nothing.
  real34_t jd, year, month, day;
  if(!checkDateArgument(REGISTER_X, &jd) || !saveLastX()) {
    return;
  }
  decomposeJulianDay(&jd, &year, &month, &day);
  convertReal34ToLongIntegerRegister(part == 0 ? &year : (part == 1 ? &month : &day), REGISTER_X, DEC_ROUND_FLOOR);
}

// The registers of year, month and day in the current date order, as
// D->zyx writes them and zyx->D reads them.
void datePartRegisters(calcRegister_t *yearReg, calcRegister_t *monthReg, calcRegister_t *dayReg) {
  // With neither FLAG_DMY nor FLAG_MDY set, the order is year, month, day, whether FLAG_YMD is set
  // or not.
  if(getSystemFlag(FLAG_DMY)) {
    *dayReg = REGISTER_Z;
    *monthReg = REGISTER_Y;
    *yearReg = REGISTER_X;
  }
  else if(getSystemFlag(FLAG_MDY)) {
    *monthReg = REGISTER_Z;
    *dayReg = REGISTER_Y;
    *yearReg = REGISTER_X;
  }
  else {
    *yearReg = REGISTER_Z;
    *monthReg = REGISTER_Y;
    *dayReg = REGISTER_X;
  }
}

// The local time of the platform's clock, as seconds since 1970 in local time.
int64_t localNowSeconds(void) {
  return halRealTimeSeconds() + halLocalTimeOffsetSeconds();
}

}  // namespace

bool checkDateArgument(calcRegister_t regist, real34_t *jd) {
  if(getRegisterDataType(regist) == dtDate) {
    internalDateToJulianDay(REGISTER_REAL34_DATA(regist), jd);
    return true;
  }
  // A plain real is converted into TEMP_REGISTER_1, so regist keeps its value and the caller can
  // still save or refuse it. A real with an angle tag is not accepted as a date.
  if(getRegisterDataType(regist) == dtReal34 && getRegisterTag(regist) == amNone) {
    convertReal34RegisterToDateRegister(regist, TEMP_REGISTER_1, false);
    if(lastErrorCode != ERROR_NONE || getRegisterDataType(TEMP_REGISTER_1) != dtDate) {
      return false;
    }
    internalDateToJulianDay(REGISTER_REAL34_DATA(TEMP_REGISTER_1), jd);
    return true;
  }
  typeError("In function checkDateArgument:", "data type %s cannot be converted to date!", regist);
  return false;
}

// 0 can mark failure because a valid day gives (JD mod 7) + 1, from 1 to 7. For JD 2440588 the
// remainder is 3, so the result is 4, a Thursday.
uint32_t getJulianDayOfWeek(calcRegister_t regist) {
  real34_t jd;
  return checkDateArgument(regist, &jd) ? julianDayToDayOfWeek(&jd) : 0;
}

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

void fnSetDateFormat(uint16_t dateFormat) {
  // All three flags are cleared first, so at most one order is ever set. An unknown item leaves
  // none set, which datePartRegisters treats as year first.
  clearSystemFlag(FLAG_YMD);
  clearSystemFlag(FLAG_DMY);
  clearSystemFlag(FLAG_MDY);
  switch(dateFormat) {
    case ITM_YMD: setSystemFlag(FLAG_YMD); break;
    case ITM_DMY: setSystemFlag(FLAG_DMY); break;
    case ITM_MDY: setSystemFlag(FLAG_MDY); break;
    default: break;
  }
}

// 1 and 2 are special codes and must be tested before the general range up to 99. The other values
// up to 99 store 0, a value from 100 to 9999 is stored as it is, and a larger one leaves the
// setting unchanged.
void fnYYDflt(uint16_t yy) {
  if(yy == 1) {
    lastCenturyHighUsed = YY_MASK_TRACKING;
  }
  else if(yy == 2) {
    lastCenturyHighUsed = YY_MASK_OFF;
  }
  else if(yy <= 99) {
    lastCenturyHighUsed = 0;
  }
  else if(yy <= 9999) {
    lastCenturyHighUsed = yy;
  }
}

void fnSetFirstGregorianDay(uint16_t param) {
  switch(param) {
    case ITM_JUL_GREG_1582: firstGregorianDay = FIRST_GREGORIAN_DAY_1582; break;
    case ITM_JUL_GREG_1752: firstGregorianDay = FIRST_GREGORIAN_DAY_1752; break;
    case ITM_JUL_GREG_1873: firstGregorianDay = FIRST_GREGORIAN_DAY_1873; break;
    case ITM_JUL_GREG_1949: firstGregorianDay = FIRST_GREGORIAN_DAY_1949; break;
    default: {
      // A stored date is already a day number, so its digits can no longer be read afresh as
      // Gregorian; only a plain real is accepted here.
      if(getRegisterDataType(REGISTER_X) == dtDate) {
        typeError("In function fnSetFirstGregorianDay:",
                  "data type %s is disabled as input because of complicated Julian-Gregorian issue!", REGISTER_X);
        return;
      }
      if(getRegisterDataType(REGISTER_X) != dtReal34 || getRegisterTag(REGISTER_X) != amNone) {
        typeError("In function fnSetFirstGregorianDay:", "data type %s cannot be interpreted as a date!", REGISTER_X);
        return;
      }
      // The digits name a Gregorian date.
      const uint32_t previous = firstGregorianDay;
      // While this is 0, every day counts as Gregorian, so the conversion below does not depend on
      // the switch day being replaced. If the digits are no valid date, the previous switch day is
      // put back.
      firstGregorianDay = 0;
      real34_t jd;
      if(checkDateArgument(REGISTER_X, &jd)) {
        real_t day;
        bool error = false;
        real34ToReal(&jd, &day);
        firstGregorianDay = realToUint32Pelmo(&day, &error);
      }
      else {
        firstGregorianDay = previous;
      }
      break;
    }
  }
  temporaryInformation = TI_DISP_JULIAN;
}

// firstDayOfWeek is the weekday that opens a week, with 1 for Monday. firstWeekOfYearDay is the
// weekday whose year decides which year the whole week belongs to. ISO uses Monday and Thursday;
// the other two rules pick the last day of their week, so their week 1 is the one that holds 1
// January.
void fnSetWeekOfYearRule(uint16_t param) {
  switch(param) {
    case ITM_WOY_ISO: firstDayOfWeek = 1; firstWeekOfYearDay = 4; break;
    case ITM_WOY_US:  firstDayOfWeek = 7; firstWeekOfYearDay = 6; break;
    case ITM_WOY_ME:  firstDayOfWeek = 6; firstWeekOfYearDay = 5; break;
    default: return;
  }
  temporaryInformation = TI_DISP_WOY;
}

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------

void fnGetFirstGregorianDay(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  real34_t jd;
  // The switch day is itself a JD, so it needs no composing from year, month and day.
  uInt32ToReal34(&jd, firstGregorianDay);
  dateOfJulianDayToRegister(&jd, REGISTER_X);
}

// The answer is given only through temporaryInformation; X and last X stay as they are. It depends
// on the calendar in force: 1700 is a leap year if its February lies before firstGregorianDay, and
// not otherwise.
void fnIsLeap(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real34_t jd, year, month, day;
  if(!checkDateArgument(REGISTER_X, &jd)) {
    return;
  }
  decomposeJulianDay(&jd, &year, &month, &day);
  temporaryInformation = isLeapYear(&year) ? TI_TRUE : TI_FALSE;
}

void fnXToDate(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // A date is left alone and last X is not touched, so repeating the command has no effect.
  if(getRegisterDataType(REGISTER_X) == dtDate) {
    return;
  }
  if(getRegisterDataType(REGISTER_X) != dtReal34 || getRegisterTag(REGISTER_X) != amNone) {
    typeError("In function fnXToDate:", "data type %s cannot be converted to date!", REGISTER_X);
    return;
  }
  if(!saveLastX()) {
    return;
  }
  convertReal34RegisterToDateRegister(REGISTER_X, REGISTER_X, false);
  if(lastErrorCode == ERROR_NONE) {
    // The range check reads the converted date from X, so it must follow the conversion and run
    // only if that succeeded.
    checkDateRange(REGISTER_REAL34_DATA(REGISTER_X));
  }
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = TI_DAY_OF_WEEK;
  }
}

// Undoes fnXToDate for a date in X; a value of another type is left unchanged without an error.
void fnFrom_ymd(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  if(getRegisterDataType(REGISTER_X) == dtDate) {
    fnToReal(NOPARAM);
  }
}

void fnYear(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  datePart(0);
}

void fnMonth(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  datePart(1);
}

void fnDay(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  datePart(2);
}

void fnWday(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint32_t dayOfWeek = getJulianDayOfWeek(REGISTER_X);
  // 0 means that the argument was refused and the error already raised, so X and last X must stay
  // untouched.
  if(dayOfWeek == 0 || !saveLastX()) {
    return;
  }
  convertInt32ToLongIntegerRegister((int32_t)dayOfWeek, REGISTER_X);
  temporaryInformation = TI_DAY_OF_WEEK;
}

// Splits the date in X over X, Y and Z, in the places datePartRegisters names. 15 March 2024 gives
// Z = 2024, Y = 3, X = 15 in year-first order, and Z = 15, Y = 3, X = 2024 in day-first order.
void fnDateTo(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real34_t jd, year, month, day;
  if(!checkDateArgument(REGISTER_X, &jd) || !saveLastX()) {
    return;
  }
  decomposeJulianDay(&jd, &year, &month, &day);
  // The three parts need the place of the date and two new levels, hence two lifts. FLAG_ASLIFT is
  // set in between so that the second one moves the stack as well.
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    setSystemFlag(FLAG_ASLIFT);
    liftStack();
  }
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  calcRegister_t yearReg, monthReg, dayReg;
  datePartRegisters(&yearReg, &monthReg, &dayReg);
  convertReal34ToLongIntegerRegister(&year, yearReg, DEC_ROUND_FLOOR);
  convertReal34ToLongIntegerRegister(&month, monthReg, DEC_ROUND_FLOOR);
  convertReal34ToLongIntegerRegister(&day, dayReg, DEC_ROUND_FLOOR);
}

// The inverse of fnDateTo: three numbers in the current date order become one date in X.
void fnToDate(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  calcRegister_t yearReg, monthReg, dayReg;
  datePartRegisters(&yearReg, &monthReg, &dayReg);
  const calcRegister_t registers[3] = {yearReg, monthReg, dayReg};
  real34_t parts[3];
  // The parts are collected in the order year, month, day wherever they sit on the stack. A
  // fraction is cut off, so a day of 15.9 counts as 15.
  for(int i = 0; i < 3; i++) {
    const calcRegister_t regist = registers[i];
    if(getRegisterDataType(regist) == dtLongInteger) {
      convertLongIntegerRegisterToReal34(regist, &parts[i]);
    }
    else if(getRegisterDataType(regist) == dtReal34 && getRegisterTag(regist) == amNone) {
      real34ToIntegralValue(&parts[i], REGISTER_REAL34_DATA(regist), &ctxtReal34, DEC_ROUND_DOWN);
    }
    else {
      typeError("In function fnToDate:", "data type %s cannot be converted to a real34!", regist);
      return;
    }
  }
  // Tested before saveLastX and the drops, so a refused date leaves the three inputs in place.
  // Besides days like 30 February, this rejects dates that the switch from Julian to Gregorian
  // skips.
  if(!isValidDay(&parts[0], &parts[1], &parts[2])) {
    displayCalcErrorMessage(ERROR_BAD_TIME_OR_DATE_INPUT, REGISTER_Z, REGISTER_X);
    moreInfoOnError("In function fnToDate:", "Invalid date input like 30 Feb.", nullptr, nullptr);
    return;
  }
  if(!saveLastX()) {
    return;
  }
  real34_t jd;
  composeJulianDay(&parts[0], &parts[1], &parts[2], &jd);
  // Two drops take away the inputs in Y and Z; the one left in X is then overwritten by the date.
  fnDropY(NOPARAM);
  if(lastErrorCode == ERROR_NONE) {
    fnDropY(NOPARAM);
  }
  if(lastErrorCode == ERROR_NONE) {
    dateOfJulianDayToRegister(&jd, REGISTER_X);
  }
  if(lastErrorCode == ERROR_NONE) {
    checkDateRange(REGISTER_REAL34_DATA(REGISTER_X));
  }
  if(lastErrorCode == ERROR_NONE) {
    temporaryInformation = TI_DAY_OF_WEEK;
  }
}

// The result is the whole day number, for example 2440588 for 1 January 1970, with no time of day.
void fnDateToJulian(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real34_t jd;
  if(checkDateArgument(REGISTER_X, &jd) && saveLastX()) {
    convertReal34ToLongIntegerRegister(&jd, REGISTER_X, DEC_ROUND_FLOOR);
  }
}

void fnJulianToDateTime(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  const uint32_t type = getRegisterDataType(REGISTER_X);
  if(type != dtLongInteger && type != dtReal34) {
    typeError("In function fnJulianToDateTime:", "data type %s cannot be converted to date!", REGISTER_X);
    return;
  }
  if(!saveLastX()) {
    return;
  }
  real34_t jd, seconds;
  if(type == dtLongInteger) {
    convertLongIntegerRegisterToReal34(REGISTER_X, &jd);
    // A whole Julian date falls on noon, which is 43200 seconds after midnight.
    uInt32ToReal34(&seconds, 43200);
  }
  else {
    // J + 1/2: its whole part names the day, its fraction the time.
    real_t j, whole, fraction, factor;
    // Julian days begin at noon, so adding 1/2 moves the boundary to midnight. For 2440587.75 the
    // sum is 2440588.25: the day is 2440588 and the fraction 0.25 gives 21600000 milliseconds.
    real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &j);
    stringToReal(&factor, "0.5", &ctxtReal39);
    realAdd(&j, &j, &factor, &ctxtReal39);
    realToIntegralValue(&j, &whole, DEC_ROUND_DOWN, &ctxtReal39);
    realSubtract(&fraction, &j, &whole, &ctxtReal39);
    int32ToReal(&factor, 86400000);
    realMultiply(&fraction, &fraction, &factor, &ctxtReal39);
    // The time is rounded to whole milliseconds, which hides the digits lost in the decimal
    // fraction of a day.
    realToIntegralValue(&fraction, &fraction, DEC_ROUND_HALF_UP, &ctxtReal39);
    if(!realIsZero(&fraction)) {
      // Lowering the decimal exponent by 3 divides by 1000 exactly, turning 21600000 milliseconds
      // into 21600 seconds, or 6:00.
      fraction.exponent -= 3;
    }
    realToReal34(&whole, &jd);
    realToReal34(&fraction, &seconds);
  }
  // Day and seconds are already in locals, so the lift may move the input and both registers can
  // then be overwritten: the date goes to Y and the time to X.
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  dateOfJulianDayToRegister(&jd, REGISTER_Y);
  reallocateRegister(REGISTER_X, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  if(lastErrorCode == ERROR_NONE) {
    *REGISTER_REAL34_DATA(REGISTER_X) = seconds;
    checkDateRange(REGISTER_REAL34_DATA(REGISTER_Y));
  }
}

void fnDateTimeToJulian(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  // Date and time are accepted in either order; from here on the date must be in Y and the time in
  // X.
  if(getRegisterDataType(REGISTER_X) == dtDate && getRegisterDataType(REGISTER_Y) == dtTime) {
    fnSwapXY(NOPARAM);
  }
  real34_t jd;
  if(!checkDateArgument(REGISTER_Y, &jd) || getRegisterDataType(REGISTER_X) != dtTime || !saveLastX()) {
    return;
  }
  timeToReal34(3);
  real_t day, seconds, secondsPerDay, half;
  real34ToReal(&jd, &day);
  real34ToReal(REGISTER_REAL34_DATA(REGISTER_X), &seconds);
  int32ToReal(&secondsPerDay, 86400);
  stringToReal(&half, "0.5", &ctxtReal39);
  // Reverses the split in fnJulianToDateTime: 21600 seconds on day 2440588 give 0.25 + 2440588 -
  // 0.5 = 2440587.75. The half is subtracted because the day number stands for noon.
  realDivide(&seconds, &seconds, &secondsPerDay, &ctxtReal39);
  realAdd(&seconds, &seconds, &day, &ctxtReal39);
  realSubtract(&seconds, &seconds, &half, &ctxtReal39);
  convertRealToResultRegister(&seconds, REGISTER_X, amNone);
  adjustResult(REGISTER_X, true, false, REGISTER_X, REGISTER_Y, -1);
}

void fnWeekOfYear(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real34_t jd;
  if(!checkDateArgument(REGISTER_X, &jd) || !saveLastX()) {
    return;
  }
  // Near New Year the number can belong to the neighbouring year. Under the ISO rule 1 January
  // 2021, a Friday, lies in the week whose Thursday is 31 December 2020, so the result is 53.
  convertInt32ToLongIntegerRegister((int32_t)getWeekOfYear(&jd), REGISTER_X);
  temporaryInformation = TI_WOY;
}

void fnGetWeekOfYearRule(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  real34_t rule;
  // Both settings are packed into one decimal number, first weekday before the point and deciding
  // weekday after it: ISO shows as 1.4, the US rule as 7.6 and the ME rule as 6.5.
  int32ToReal34(&rule, firstDayOfWeek * 10 + firstWeekOfYearDay);
  real34_t ten;
  int32ToReal34(&ten, 10);
  real34Divide(REGISTER_REAL34_DATA(REGISTER_X), &rule, &ten, &ctxtReal34);
  temporaryInformation = TI_WOY_RULE;
}

void fnDate(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  real34_t jd;
  // The day is that of the local clock, not of UTC, as getTodayJulianDay adds the local offset
  // before dividing into days.
  getTodayJulianDay(&jd);
  liftStack();
  if(lastErrorCode == ERROR_NONE) {
    dateOfJulianDayToRegister(&jd, REGISTER_X);
    temporaryInformation = TI_DAY_OF_WEEK;
  }
}

void fnTime(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
  int64_t seconds = localNowSeconds() % 86400;
  // The remainder takes the sign of the dividend, so a local time before 1970 would come out
  // negative. -3600 becomes 82800, which is 23:00 of the day before. Afterwards the value is below
  // 86400 and fits the 32-bit conversion.
  if(seconds < 0) {
    seconds += 86400;
  }
  liftStack();
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  reallocateRegister(REGISTER_X, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  if(lastErrorCode == ERROR_NONE) {
    int32ToReal34(REGISTER_REAL34_DATA(REGISTER_X), (int32_t)seconds);
  }
}

void fnSetDate(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
}

void fnSetTime(uint16_t unusedButMandatoryParameter) {
  (void)unusedButMandatoryParameter;
}
