// ARG, the angle of a number, and ATAN2, the angle of the point (X, Y),
// each chosen by the data types through its own table.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// The argument of a real in degrees: x itself for NaN, 180 for a negative
// value, 0 otherwise (zero and infinities included).
void realArg(const real_t *x, real_t *result);

void fnArg(uint16_t unusedButMandatoryParameter);
void fnAtan2(uint16_t unusedButMandatoryParameter);

void argReal(void);
void argCplx(void);
void argRema(void);
void argCxma(void);
void argError(void);

void atan2RealReal(void);
void atan2RemaRema(void);
void atan2RealRema(void);
void atan2LonIRema(void);
void atan2RemaReal(void);
void atan2Error(void);
