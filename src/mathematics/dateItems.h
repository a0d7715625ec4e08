// The catalog items of dates and of the clock: the date order, two-digit
// years, the calendar switch and the week rule; dates to and from plain
// numbers, their year, month and day, Julian dates with times, the day of
// the week, leap years and week numbers; today's date and the time.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

// Reads a date from regist (a date, or a plain real in the current date
// order) into its JD; false after the error.
bool     checkDateArgument(calcRegister_t regist, real34_t *jd);
// The day of the week of the date in regist, 1 (Monday) to 7; 0 after the
// error.
uint32_t getJulianDayOfWeek(calcRegister_t regist);

void fnSetDateFormat(uint16_t dateFormat);
void fnYYDflt(uint16_t yy);
void fnSetFirstGregorianDay(uint16_t param);
void fnSetWeekOfYearRule(uint16_t param);
void fnGetFirstGregorianDay(uint16_t unusedButMandatoryParameter);
void fnIsLeap(uint16_t unusedButMandatoryParameter);
void fnXToDate(uint16_t unusedButMandatoryParameter);
void fnFrom_ymd(uint16_t unusedButMandatoryParameter);
void fnYear(uint16_t unusedButMandatoryParameter);
void fnMonth(uint16_t unusedButMandatoryParameter);
void fnDay(uint16_t unusedButMandatoryParameter);
void fnWday(uint16_t unusedButMandatoryParameter);
void fnDateTo(uint16_t unusedButMandatoryParameter);
void fnToDate(uint16_t unusedButMandatoryParameter);
void fnDateToJulian(uint16_t unusedButMandatoryParameter);
void fnJulianToDateTime(uint16_t unusedButMandatoryParameter);
void fnDateTimeToJulian(uint16_t unusedButMandatoryParameter);
void fnWeekOfYear(uint16_t unusedButMandatoryParameter);
void fnGetWeekOfYearRule(uint16_t unusedButMandatoryParameter);
void fnDate(uint16_t unusedButMandatoryParameter);
void fnTime(uint16_t unusedButMandatoryParameter);
void fnSetDate(uint16_t unusedButMandatoryParameter);
void fnSetTime(uint16_t unusedButMandatoryParameter);
