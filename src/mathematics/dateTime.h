// The date and time model: how dates and times are held in registers, and
// the calendar arithmetic behind them.
//
// A date is a real34 of seconds: the Julian day number (JD) of the day
// times 86400 plus 43200, the noon of that day counted from the start of
// JD 0 (Monday 1 January 4713 BC of the proleptic Julian calendar, year
// -4712 in the astronomical numbering used throughout). A time is a real34
// of signed seconds, fractions allowed, a duration or a time of day alike.
//
// Rules of this module
//  1. Every calendar computation runs on real34 integers in ctxtReal34; a
//     JD, a year, a month or a day is a real34 integer, so years up to
//     99999999999 compute exactly.
//  2. Days before firstGregorianDay are days of the Julian calendar, days
//     from it on days of the Gregorian calendar; firstGregorianDay 0 means
//     the Gregorian calendar throughout. A stored date is a day count and
//     does not change with the setting; only its reading as year, month and
//     day does.
//  3. Results go to the caller's variables; source and destination
//     arguments may be the same variable. Only checkDateRange,
//     checkTimeRange and hmmssInRegisterToSeconds raise errors.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

// The calendar switch: the JD of the first Gregorian day, 0 for the
// Gregorian calendar throughout. The presets of the JG items:
#define FIRST_GREGORIAN_DAY_1582   2299161u  // 15 October 1582
#define FIRST_GREGORIAN_DAY_1752   2361222u  // 14 September 1752 (the reset value)
#define FIRST_GREGORIAN_DAY_1873   2405160u  // 1 January 1873
#define FIRST_GREGORIAN_DAY_1949   2433191u  // 1 October 1949

// Two-digit years typed as dates (bits of lastCenturyHighUsed)
#define YY_MASK_OFF                0x8000u   // no expansion
#define YY_MASK_TRACKING           0x4000u   // follow the century last used
#define YY_MASK_YEAR               0x3fffu   // a year or century

extern uint32_t firstGregorianDay;
// The week rule, as days of the week 1 (Monday) to 7 (Sunday): a week
// begins on firstDayOfWeek, and week 1 of a year is the week that holds the
// first firstWeekOfYearDay of January. ISO 1 and 4, US 7 and 6, ME 6 and 5.
extern uint8_t  firstDayOfWeek;
extern uint8_t  firstWeekOfYearDay;
extern uint16_t lastCenturyHighUsed;

// ---------------------------------------------------------------------------
// Stored dates and day numbers
// ---------------------------------------------------------------------------

// jd = floor((date - 43200) / 86400).
void internalDateToJulianDay(const real34_t *date, real34_t *jd);
// date = floor(jd) * 86400 + 43200.
void julianDayToInternalDate(const real34_t *jd, real34_t *date);

// Integer divisions of real34 integers (q not 0):
//   divInt:  r = p / q truncated toward zero
//   divInt2: r = floor(p / q)
//   modInt:  r = p - floor(p / q) * q, which has the sign of q
void divInt(const real34_t *p, const real34_t *q, real34_t *r);
void divInt2(const real34_t *p, const real34_t *q, real34_t *r);
void modInt(const real34_t *p, const real34_t *q, real34_t *r);

// ---------------------------------------------------------------------------
// Calendars
// ---------------------------------------------------------------------------

// The JD of year-month-day (integers; the day is not checked) in the
// Gregorian calendar, in the Julian calendar, and under the calendar
// switch: Gregorian, unless the switch is set and that JD lies before it.
void composeJulianDay_g(const real34_t *year, const real34_t *month, const real34_t *day, real34_t *jd);
void composeJulianDay_j(const real34_t *year, const real34_t *month, const real34_t *day, real34_t *jd);
void composeJulianDay(const real34_t *year, const real34_t *month, const real34_t *day, real34_t *jd);

// The calendar date of the integer jd under the calendar switch.
void decomposeJulianDay(const real34_t *jd, real34_t *year, real34_t *month, real34_t *day);
// The calendar date of a stored date as whole numbers: the magnitude of the
// year (negativeYear tells its sign), the month and the day.
void internalDateToParts(const real34_t *date, uint64_t *year, uint64_t *month, uint64_t *day, bool *negativeYear);

// Whether the integer year is a leap year of the calendar that holds its
// 28 February: every fourth year in the Julian calendar, without the
// century years that 400 does not divide in the Gregorian one.
bool isLeapYear(const real34_t *year);

// Whether year-month-day names a day that exists: integers, year -4712 or
// later, month 1..12, day 1..the length of the month, and not one of the
// days that the calendar switch skips.
bool isValidDay(const real34_t *year, const real34_t *month, const real34_t *day);

// 1 (Monday) to 7 (Sunday); JD 0 is a Monday.
uint32_t julianDayToDayOfWeek(const real34_t *jd);

// The week number of jd under the current week rule (ISO 8601 with the ISO
// rule; with US and ME week 1 is the week that holds 1 January).
uint32_t getWeekOfYear(const real34_t *jd);

// ---------------------------------------------------------------------------
// Range checks and H.MMSS
// ---------------------------------------------------------------------------

// The valid ranges: a date is valid when 0 <= date < 3155695348699627200 s
// (the noon of 1 January 100000000000, JD 36524251721060, so the last valid
// day is 31 December 99999999999); a time when |time| < 3.6E19 s (10^16
// hours). Both raise ERROR_OUT_OF_RANGE (message on the Z line, concerning
// X, with a detail line) outside their range; NaN is out of range.
void checkDateRange(const real34_t *date);
void checkTimeRange(const real34_t *time);

// Reads value as H.MMSS: hours, two digits of minutes, then seconds with
// their fraction; minutes or seconds of 60 and more simply add (1.3075 is
// 1 h 30 min 75 s). The sign applies to the whole: -1.3045 is -5445 s.
void hmmssToSeconds(const real34_t *value, real34_t *seconds);
// Replaces the real in regist by the time of its H.MMSS value (tag amNone),
// then checks the time range. A register that holds no real opens the bug
// screen and is left alone.
void hmmssInRegisterToSeconds(calcRegister_t regist);

// ---------------------------------------------------------------------------
// Today, from the platform's clock in local time
// ---------------------------------------------------------------------------

// Today's date by the date-order flag ("%d.%m.%Y", "%Y-%m-%d", "%m/%d/%Y";
// two-digit years unless FLAG_TDM24 is set; "?? ?? ????" without an order
// flag) into text, which has room for 11 bytes.
void getDateString(char *text);
// The current time, "%H:%M" with FLAG_TDM24, else "%I:%M" and "am" or "pm",
// into text, which has room for 8 bytes.
void getTimeString(char *text);
// "W%02d-%d": today's week number and its place in its week (1 the first
// day of the week), into text, which has room for 8 bytes.
void getWeekOfYearString(char *text);
// Today's JD in local time.
void getTodayJulianDay(real34_t *jd);
