// Values changing representation: long integers, reals, complex numbers,
// times and doubles between registers and working values. Unless said
// otherwise a conversion reads its whole source before it reallocates the
// destination, so source and destination may be the same register.
#pragma once

#include "core/decimalLayer.h"
#include "core/longIntegerType.h"
#include "core/typeDefinitions.h"

// Long integers to reals (34 digits in the current rounding mode for real34 targets)
void convertLongIntegerToReal(const longInteger_t lgInt, real_t *real, realContext_t *ctxt);
void convertLongIntegerToReal34(const longInteger_t lgInt, real34_t *real34);
void convertLongIntegerRegisterToReal(calcRegister_t regist, real_t *real, realContext_t *ctxt);
void convertLongIntegerRegisterToReal34(calcRegister_t regist, real34_t *real34);
void convertLongIntegerRegisterToReal34Register(calcRegister_t source, calcRegister_t destination);

// Reals to long integers. A value of 2^3328 or more (or not finite) is
// refused with the overflow error and gives 0.
void convertReal34ToLongInteger(const real34_t *real34, longInteger_t lgInt, enum rounding roundingMode);  // initialises lgInt
void convertRealToLongInteger(const real_t *real, longInteger_t lgInt, enum rounding roundingMode);        // sets lgInt
void convertReal34ToLongIntegerRegister(const real34_t *real34, calcRegister_t dest, enum rounding roundingMode);
void convertRealToLongIntegerRegister(const real_t *real, calcRegister_t dest, enum rounding roundingMode);

// Short integers: the stored word as sign and magnitude in the sign mode, and back
void convertShortIntegerRegisterToUInt64(calcRegister_t regist, uint16_t *sign, uint64_t *value);
void convertShortIntegerRegisterToReal(calcRegister_t source, real_t *real, realContext_t *ctxt);
void convertShortIntegerRegisterToReal34Register(calcRegister_t source, calcRegister_t destination);
// A long or short integer in regist becomes a real34 in place; other types stay.
void convertIntegerRegisterToReal34Register(calcRegister_t regist);
void convertShortIntegerRegisterToLongInteger(calcRegister_t source, longInteger_t lgInt);  // initialises lgInt
void convertShortIntegerRegisterToLongIntegerRegister(calcRegister_t source, calcRegister_t destination);
void convertUInt64ToShortIntegerRegister(uint16_t sign, uint64_t value, uint32_t base, calcRegister_t regist);
// Overflow beyond the word size is reported through FLAG_OVERFLOW only.
void convertLongIntegerToShortIntegerRegister(const longInteger_t lgInt, uint32_t base, calcRegister_t destination);
void convertLongIntegerRegisterToShortIntegerRegister(calcRegister_t source, calcRegister_t destination);

// Results, rounded to the significant-digits setting
void convertRealToReal34ResultRegister(const real_t *real, calcRegister_t dest);
void convertRealToImag34ResultRegister(const real_t *real, calcRegister_t dest);
void convertRealToResultRegister(const real_t *real, calcRegister_t dest, uint32_t angle);
void convertComplexToResultRegister(const real_t *real, const real_t *imag, calcRegister_t dest);
void convertComplexToResultRegisterRPangle(const real_t *real, const real_t *imag, calcRegister_t dest, uint32_t angle, uint32_t polarTag);
void convertComplexRegisterToRealIfZeroImag(calcRegister_t regist);

// Times: seconds in the register, hours as a real
void convertTimeRegisterToReal34Register(calcRegister_t source, calcRegister_t destination);
void convertReal34RegisterToTimeRegister(calcRegister_t source, calcRegister_t destination);
void convertLongIntegerRegisterToTimeRegister(calcRegister_t source, calcRegister_t destination);

// Dates: the internal date and the date number of the current date order
void convertDateRegisterToReal34Register(calcRegister_t source, calcRegister_t destination);
void convertReal34RegisterToDateRegister(calcRegister_t source, calcRegister_t destination, bool handleYY);

// Doubles, for graphs and the equation grapher
void   convertDoubleToString(size_t n, char *buff, double x);
void   convertDoubleToReal(real_t *real, realContext_t *ctxt, double x);
void   convertDoubleToReal34Register(calcRegister_t destination, double x);
void   convertDoubleToReal34RegisterPush(calcRegister_t destination, double x);
float  fnRealToFloat(const real_t *real);
void   realToFloat(const real_t *real, float *result);
double fnRealToDouble(const real_t *real);
void   realToDouble(const real_t *real, double *result);
// The real part of a number register in single precision, widened to
// double; the largest single-precision value (3.4028234663852886e38) for
// NaN and when the register is no number (after the type error).
double convertRegisterToDouble(calcRegister_t regist);
