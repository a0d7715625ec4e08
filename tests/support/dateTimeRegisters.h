// Dates and times put into registers for the tests: a date from its year,
// month and day in the calendar in force, a time from its seconds.
#pragma once

#include "core/decimalLayer.h"
#include "core/registers.h"
#include "mathematics/dateTime.h"

inline void setDate(calcRegister_t regist, int32_t year, int32_t month, int32_t day) {
  real34_t y, m, d, jd;
  int32ToReal34(&y, year);
  int32ToReal34(&m, month);
  int32ToReal34(&d, day);
  composeJulianDay(&y, &m, &d, &jd);
  reallocateRegister(regist, dtDate, REAL34_SIZE_IN_BLOCKS, amNone);
  julianDayToInternalDate(&jd, REGISTER_REAL34_DATA(regist));
}

inline void setTime(calcRegister_t regist, const char *seconds) {
  reallocateRegister(regist, dtTime, REAL34_SIZE_IN_BLOCKS, amNone);
  stringToReal34(REGISTER_REAL34_DATA(regist), seconds, &ctxtReal34);
}
