#include "mathematics/dateTime.h"

#include "constants.h"

#include "core/error.h"
#include "core/flags.h"
#include "core/registers.h"
#include "mathematics/comparisonReals.h"
#include "pelmo-gtk/hal/hal.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

#ifndef ERR_REGISTER_LINE
  #define ERR_REGISTER_LINE REGISTER_Z
#endif

uint32_t firstGregorianDay   = FIRST_GREGORIAN_DAY_1752;
uint8_t  firstDayOfWeek      = 1;
uint8_t  firstWeekOfYearDay  = 4;
uint16_t lastCenturyHighUsed;   // 0 at start, as RESET sets it

// The range limits
static const real34_t *maxDate(void) {
  return const34_maxDate;
}

static const real34_t *maxTime(void) {
  return const34_maxTime;
}

// ---------------------------------------------------------------------------
// Small helpers on real34 integers, all in ctxtReal34
// ---------------------------------------------------------------------------

static real34_t *r34(real34_t *res, int32_t n) {
  int32ToReal34(res, n);
  return res;
}

// res = lhs + n
static void addInt(real34_t *res, const real34_t *lhs, int32_t n) {
  real34_t rhs;
  real34Add(res, lhs, r34(&rhs, n), &ctxtReal34);
}

// res = lhs * n
static void mulInt(real34_t *res, const real34_t *lhs, int32_t n) {
  real34_t rhs;
  real34Multiply(res, lhs, r34(&rhs, n), &ctxtReal34);
}

// res = lhs divInt n
static void divIntInt(real34_t *res, const real34_t *lhs, int32_t n) {
  real34_t rhs;
  divInt(lhs, r34(&rhs, n), res);
}

// res = lhs divInt2 n
static void divInt2Int(real34_t *res, const real34_t *lhs, int32_t n) {
  real34_t rhs;
  divInt2(lhs, r34(&rhs, n), res);
}

// res = lhs modInt n
static void modIntInt(real34_t *res, const real34_t *lhs, int32_t n) {
  real34_t rhs;
  modInt(lhs, r34(&rhs, n), res);
}

// A small real34 integer (a day of the week, a remainder, a month) as a
// machine integer, truncated.
static int32_t smallInt(const real34_t *x) {
  real_t value;
  bool   error;
  real34ToReal(x, &value);
  return realToInt32Pelmo(&value, &error);
}

// The non-negative remainder of n by 7.
static int32_t mod7(int32_t n) {
  return ((n % 7) + 7) % 7;
}

// ---------------------------------------------------------------------------
// Stored dates and day numbers
// ---------------------------------------------------------------------------

void divInt(const real34_t *p, const real34_t *q, real34_t *r) {
  real34DivideInteger(r, p, q, &ctxtReal34);
}

void divInt2(const real34_t *p, const real34_t *q, real34_t *r) {
  real34_t quotient, remainder;
  real34DivideInteger(&quotient, p, q, &ctxtReal34);
  real34Remainder(&remainder, p, q, &ctxtReal34);
  // The truncated quotient is one too large when p / q is negative and not whole.
  if(!real34IsZero(&remainder) && real34IsNegative(&remainder) != real34IsNegative(q)) {
    addInt(&quotient, &quotient, -1);
  }
  *r = quotient;
}

void modInt(const real34_t *p, const real34_t *q, real34_t *r) {
  real34_t remainder;
  real34Remainder(&remainder, p, q, &ctxtReal34);
  if(!real34IsZero(&remainder) && real34IsNegative(&remainder) != real34IsNegative(q)) {
    real34Add(&remainder, &remainder, q, &ctxtReal34);
  }
  *r = remainder;
}

void internalDateToJulianDay(const real34_t *date, real34_t *jd) {
  real34_t t;
  addInt(&t, date, -43200);
  divInt2Int(jd, &t, 86400);
}

void julianDayToInternalDate(const real34_t *jd, real34_t *date) {
  real34_t t;
  real34ToIntegralValue(&t, jd, &ctxtReal34, DEC_ROUND_FLOOR);
  mulInt(&t, &t, 86400);
  addInt(date, &t, 43200);
}

// ---------------------------------------------------------------------------
// Calendars
// ---------------------------------------------------------------------------

void composeJulianDay_g(const real34_t *year, const real34_t *month, const real34_t *day, real34_t *jd) {
  real34_t a, t, sum;

  // a = (month - 14) divInt 12: -1 in January and February, else 0
  addInt(&t, month, -14);
  divIntInt(&a, &t, 12);

  // ((year + 4800 + a) * 1461) divInt 4
  real34Add(&t, year, &a, &ctxtReal34);
  addInt(&t, &t, 4800);
  mulInt(&t, &t, 1461);
  divIntInt(&sum, &t, 4);

  // + ((month - 2 - 12 * a) * 367) divInt 12
  mulInt(&t, &a, -12);
  real34Add(&t, &t, month, &ctxtReal34);
  addInt(&t, &t, -2);
  mulInt(&t, &t, 367);
  divIntInt(&t, &t, 12);
  real34Add(&sum, &sum, &t, &ctxtReal34);

  // - (((year + 4900 + a) divInt 100) * 3) divInt 4
  real34Add(&t, year, &a, &ctxtReal34);
  addInt(&t, &t, 4900);
  divIntInt(&t, &t, 100);
  mulInt(&t, &t, 3);
  divIntInt(&t, &t, 4);
  real34Subtract(&sum, &sum, &t, &ctxtReal34);

  // + day - 32075
  real34Add(&sum, &sum, day, &ctxtReal34);
  addInt(jd, &sum, -32075);
}

void composeJulianDay_j(const real34_t *year, const real34_t *month, const real34_t *day, real34_t *jd) {
  real34_t t, u, sum;

  // 367 * year
  mulInt(&sum, year, 367);

  // - ((year + 5001 + (month - 9) divInt 7) * 7) divInt 4
  addInt(&t, month, -9);
  divIntInt(&t, &t, 7);
  real34Add(&t, &t, year, &ctxtReal34);
  addInt(&t, &t, 5001);
  mulInt(&t, &t, 7);
  divIntInt(&t, &t, 4);
  real34Subtract(&sum, &sum, &t, &ctxtReal34);

  // + (275 * month) divInt 9
  mulInt(&u, month, 275);
  divIntInt(&u, &u, 9);
  real34Add(&sum, &sum, &u, &ctxtReal34);

  // + day + 1729777
  real34Add(&sum, &sum, day, &ctxtReal34);
  addInt(jd, &sum, 1729777);
}

// Whether the integer jd lies in the Gregorian part of the calendar.
static bool isGregorianDay(const real34_t *jd) {
  if(firstGregorianDay == 0) {
    return true;
  }
  real34_t first;
  uInt32ToReal34(&first, firstGregorianDay);
  return real34CompareGreaterEqual(jd, &first);
}

void composeJulianDay(const real34_t *year, const real34_t *month, const real34_t *day, real34_t *jd) {
  real34_t gregorian;
  composeJulianDay_g(year, month, day, &gregorian);
  if(isGregorianDay(&gregorian)) {
    *jd = gregorian;
  }
  else {
    composeJulianDay_j(year, month, day, jd);
  }
}

void internalDateToParts(const real34_t *date, uint64_t *year, uint64_t *month, uint64_t *day, bool *negativeYear) {
  real34_t jd, y34, m34, d34;
  internalDateToJulianDay(date, &jd);
  decomposeJulianDay(&jd, &y34, &m34, &d34);
  real_t y, m, d;
  real34ToReal(&y34, &y);
  real34ToReal(&m34, &m);
  real34ToReal(&d34, &d);
  bool error = false;
  *year = realToInt(&y, UINT64_MAX, DEC_ROUND_DOWN, &error);
  *month = realToInt(&m, 99, DEC_ROUND_DOWN, &error);
  *day = realToInt(&d, 99, DEC_ROUND_DOWN, &error);
  *negativeYear = real34IsNegative(&y34) && !real34IsZero(&y34);
}

void decomposeJulianDay(const real34_t *jd, real34_t *year, real34_t *month, real34_t *day) {
  real34_t f, e, g, h, t, m;

  addInt(&f, jd, 1401);
  if(isGregorianDay(jd)) {
    // f += (((4 * JD + 274277) div 146097) * 3) div 4 - 38
    mulInt(&t, jd, 4);
    addInt(&t, &t, 274277);
    divInt2Int(&t, &t, 146097);
    mulInt(&t, &t, 3);
    divInt2Int(&t, &t, 4);
    real34Add(&f, &f, &t, &ctxtReal34);
    addInt(&f, &f, -38);
  }

  mulInt(&e, &f, 4);              // e = 4f + 3
  addInt(&e, &e, 3);
  modIntInt(&g, &e, 1461);        // g = (e mod 1461) div 4
  divInt2Int(&g, &g, 4);
  mulInt(&h, &g, 5);              // h = 5g + 2
  addInt(&h, &h, 2);

  // month = ((h div 153) + 2) mod 12 + 1
  divInt2Int(&t, &h, 153);
  addInt(&t, &t, 2);
  modIntInt(&t, &t, 12);
  addInt(&m, &t, 1);

  // day = (h mod 153) div 5 + 1
  modIntInt(&t, &h, 153);
  divInt2Int(&t, &t, 5);
  addInt(day, &t, 1);

  // year = e div 1461 - 4716 + (14 - month) div 12
  divInt2Int(&g, &e, 1461);
  addInt(&g, &g, -4716);
  mulInt(&t, &m, -1);
  addInt(&t, &t, 14);
  divInt2Int(&t, &t, 12);
  real34Add(year, &g, &t, &ctxtReal34);
  *month = m;
}

bool isLeapYear(const real34_t *year) {
  bool gregorian = true;
  if(firstGregorianDay != 0) {
    real34_t month, day, jd;
    composeJulianDay(year, r34(&month, 2), r34(&day, 28), &jd);
    gregorian = isGregorianDay(&jd);
  }

  real34_t remainder;
  modIntInt(&remainder, year, 400);
  const int32_t r = smallInt(&remainder);
  if(r == 0) {
    return true;
  }
  if(gregorian && r % 100 == 0) {
    return false;
  }
  return r % 4 == 0;
}

// Whether x is an integer from low to high.
static bool isIntegerIn(const real34_t *x, int32_t low, int32_t high) {
  real34_t bound;
  return real34IsAnInteger(x)
      && real34CompareGreaterEqual(x, r34(&bound, low))
      && real34CompareLessEqual(x, r34(&bound, high));
}

bool isValidDay(const real34_t *year, const real34_t *month, const real34_t *day) {
  real34_t bound;
  if(!real34IsAnInteger(year) || real34CompareLessThan(year, r34(&bound, -4712))) {
    return false;
  }
  if(!isIntegerIn(day, 1, 31)) {
    return false;
  }
  if(!isIntegerIn(month, 1, 12)) {
    return false;
  }

  const int32_t d = smallInt(day);
  const int32_t m = smallInt(month);
  if(d == 31 && (m == 2 || m == 4 || m == 6 || m == 9 || m == 11)) {
    return false;
  }
  if(m == 2 && (d == 30 || (d == 29 && !isLeapYear(year)))) {
    return false;
  }

  // Every day that got here, the 31sts included, takes the two-way test:
  // a day that the calendar switch skips composes to the JD of a later
  // date (Julian 31 December 1872 is Gregorian 12 January 1873).
  if(firstGregorianDay == 0) {
    return true;
  }
  real34_t jd, y, mo, da;
  composeJulianDay(year, month, day, &jd);
  decomposeJulianDay(&jd, &y, &mo, &da);
  return real34CompareEqual(&y, year) && real34CompareEqual(&mo, month) && real34CompareEqual(&da, day);
}

uint32_t julianDayToDayOfWeek(const real34_t *jd) {
  real34_t remainder;
  modIntInt(&remainder, jd, 7);
  return (uint32_t)smallInt(&remainder) + 1;
}

uint32_t getWeekOfYear(const real34_t *jd) {
  real34_t start, reference, year, month, day, january1, week1, difference;

  // The week of jd starts on start; it belongs to the year of its reference day.
  const int32_t position = mod7((int32_t)julianDayToDayOfWeek(jd) - firstDayOfWeek);
  addInt(&start, jd, -position);
  const int32_t referencePosition = mod7(firstWeekOfYearDay - firstDayOfWeek);
  addInt(&reference, &start, referencePosition);
  decomposeJulianDay(&reference, &year, &month, &day);

  // Week 1 is the week that holds the first reference day of January.
  composeJulianDay(&year, r34(&month, 1), r34(&day, 1), &january1);
  const int32_t january1Position = mod7((int32_t)julianDayToDayOfWeek(&january1) - firstDayOfWeek);
  addInt(&week1, &january1, -january1Position + (january1Position > referencePosition ? 7 : 0));

  real34Subtract(&difference, &start, &week1, &ctxtReal34);
  return (uint32_t)(smallInt(&difference) / 7 + 1);
}

// ---------------------------------------------------------------------------
// Range checks and H.MMSS
// ---------------------------------------------------------------------------

void checkDateRange(const real34_t *date) {
  if(real34IsNaN(date) || real34IsNegative(date) || real34CompareGreaterEqual(date, maxDate())) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, ERR_REGISTER_LINE, REGISTER_X);
    moreInfoOnError("In function checkDateRange:", "value of date type is too large", nullptr, nullptr);
  }
}

void checkTimeRange(const real34_t *time) {
  // A NaN time (0 / 0 with special results allowed) has no magnitude at or
  // above the limit.
  if(!real34IsNaN(time) && !real34CompareAbsLessThan(time, maxTime())) {
    displayCalcErrorMessage(ERROR_OUT_OF_RANGE, ERR_REGISTER_LINE, REGISTER_X);
    moreInfoOnError("In function checkTimeRange:", "value of time type is too large", nullptr, nullptr);
  }
}

void hmmssToSeconds(const real34_t *value, real34_t *seconds) {
  real34_t v, hours, minutes, fraction, result;
  const bool negative = real34IsNegative(value);

  real34CopyAbs(&v, value);
  real34ToIntegralValue(&hours, &v, &ctxtReal34, DEC_ROUND_DOWN);
  mulInt(&result, &hours, 3600);

  // The first two decimals are the minutes ...
  real34Subtract(&fraction, &v, &hours, &ctxtReal34);
  mulInt(&fraction, &fraction, 100);
  real34ToIntegralValue(&minutes, &fraction, &ctxtReal34, DEC_ROUND_DOWN);
  real34Subtract(&fraction, &fraction, &minutes, &ctxtReal34);
  mulInt(&minutes, &minutes, 60);
  real34Add(&result, &result, &minutes, &ctxtReal34);

  // ... the rest are the seconds with their fraction.
  mulInt(&fraction, &fraction, 100);
  real34Add(&result, &result, &fraction, &ctxtReal34);

  if(negative) {
    real34SetNegativeSign(&result);
  }
  *seconds = result;
}

void hmmssInRegisterToSeconds(calcRegister_t regist) {
  if(getRegisterDataType(regist) != dtReal34) {
    char bug[200];
    snprintf(bug, sizeof(bug), bugScreenUnexpectedValue, "hmmssInRegisterToSeconds", (int)getRegisterDataType(regist), "the data type");
    displayBugScreen(bug);
    return;
  }
  real34_t seconds;
  hmmssToSeconds(REGISTER_REAL34_DATA(regist), &seconds);
  reallocateRegister(regist, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  if(lastErrorCode != ERROR_NONE) {
    return;
  }
  *REGISTER_REAL34_DATA(regist) = seconds;
  checkTimeRange(&seconds);
}

// ---------------------------------------------------------------------------
// Today
// ---------------------------------------------------------------------------

// Seconds since 1970-01-01 00:00 of the local time.
static int64_t localSeconds(void) {
  return halRealTimeSeconds() + halLocalTimeOffsetSeconds();
}

static struct tm localTime(void) {
  const time_t seconds = (time_t)localSeconds();
  struct tm broken;
  gmtime_r(&seconds, &broken);
  return broken;
}

void getTodayJulianDay(real34_t *jd) {
  const int64_t seconds = localSeconds();
  int64_t days = seconds / 86400;
  if(seconds % 86400 < 0) {
    days--;
  }
  char digits[24];
  snprintf(digits, sizeof(digits), "%" PRId64, days + 2440588);  // JD of 1970-01-01
  stringToReal34(jd, digits, &ctxtReal34);
}

void getDateString(char *text) {
  const bool fourDigits = getSystemFlag(FLAG_TDM24);
  const char *format;
  if(getSystemFlag(FLAG_DMY)) {
    format = fourDigits ? "%d.%m.%Y" : "%d.%m.%y";
  }
  else if(getSystemFlag(FLAG_YMD)) {
    format = fourDigits ? "%Y-%m-%d" : "%y-%m-%d";
  }
  else if(getSystemFlag(FLAG_MDY)) {
    format = fourDigits ? "%m/%d/%Y" : "%m/%d/%y";
  }
  else {
    strcpy(text, "?? ?? ????");
    return;
  }
  const struct tm now = localTime();
  if(strftime(text, 11, format, &now) == 0) {
    strcpy(text, "?? ?? ????");
  }
}

void getTimeString(char *text) {
  const struct tm now = localTime();
  if(getSystemFlag(FLAG_TDM24)) {
    strftime(text, 8, "%H:%M", &now);
  }
  else {
    strftime(text, 6, "%I:%M", &now);
    strcat(text, now.tm_hour < 12 ? "am" : "pm");
  }
}

void getWeekOfYearString(char *text) {
  real34_t today;
  getTodayJulianDay(&today);
  const uint32_t week = getWeekOfYear(&today);
  const int32_t  day  = mod7((int32_t)julianDayToDayOfWeek(&today) - firstDayOfWeek) + 1;
  // Weeks are 1..53 and days 1..7: the text always fits its 8 bytes.
  snprintf(text, 8, "W%02u-%u", (unsigned)(week % 100u), (unsigned)((uint32_t)day % 10u));
}
