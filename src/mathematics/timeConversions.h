// Times and D.MS angles in their sexagesimal notation: plain numbers made
// times, times made hours, the hour (degree), minute and second parts and
// back, the .ms toggle between hours, times and D.MS angles and its
// inverse, and the move of X between the integer types (->I).
#pragma once

#include <cstdint>

void fnHMStoTM(uint16_t unusedButMandatoryParameter);
void fnHRtoTM(uint16_t unusedButMandatoryParameter);
void fnToTime(uint16_t unusedButMandatoryParameter);
void fnTimeTo(uint16_t unusedButMandatoryParameter);
void fnHrDeg(uint16_t unusedButMandatoryParameter);
void fnMinute(uint16_t unusedButMandatoryParameter);
void fnSecond(uint16_t unusedButMandatoryParameter);
void fnTo_ms(uint16_t unusedButMandatoryParameter);
void fnFrom_ms(uint16_t unusedButMandatoryParameter);
void fnCvtHMSHR(uint16_t multiplyDivide);
void fnZorb_2SI(uint16_t unusedButMandatoryParameter);

// A time in X becomes a plain real of hours.
void fnToHr(uint16_t unusedButMandatoryParameter);
// A time in X becomes a plain real: 0 the hours, 1 the minutes, 2 the
// seconds, 3 the whole time in seconds.
void timeToReal34(uint16_t hms);
// A D.MS angle in X becomes a plain real: 0 the degrees, 1 the minutes,
// 2 the seconds.
void dms34ToReal34(uint16_t dms);
// X back from last X and the type error.
void notSexa(void);
