// Parts of numbers and sign: IP, FP, ceil, floor, the integer tests, LINT,
// SINT, sign, |x|, CHS, MAX and MIN, with their per-type handlers. The
// complex modulus (complexMagnitude) is in mathematics/complexKernels.h.
//
// Rules of this file
//  1. The monadic items run through processIntRealComplexMonadicFunction:
//     last X is saved (never for CHS), matrices go element by element,
//     dates, times, strings and types without a handler raise the type
//     error, and adjustResult finishes X.
//  2. A handler reads X and writes its result into X; it raises its error
//     before writing anything.
//  3. Long integers never grow beyond MAX_LONG_INTEGER_SIZE_IN_BITS: a real
//     that does not fit (realFitsLongInteger) is refused with the overflow
//     error of its sign.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

// Flips the sign of a; a zero (not NaN, not infinite) is left positive
// unless FLAG_SPCRES is set.
void chsZeroCheck(real_t *a);

// Items
void fnIp(uint16_t unusedButMandatoryParameter);           // IP: towards zero
void fnFp(uint16_t unusedButMandatoryParameter);           // FP
void fnCeil(uint16_t unusedButMandatoryParameter);         // ceil
void fnFloor(uint16_t unusedButMandatoryParameter);        // floor
// INT? (0), EVEN? (1), ODD? (2), FP? (3): TI_TRUE or TI_FALSE; X unchanged.
void fnCheckInteger(uint16_t mode);
void fnLint(uint16_t unusedButMandatoryParameter);         // LINT
void fnSint(uint16_t unusedButMandatoryParameter);         // SINT
void fnSign(uint16_t unusedButMandatoryParameter);         // sign
void fnMagnitude(uint16_t unusedButMandatoryParameter);    // |x|
void fnChangeSign(uint16_t unusedButMandatoryParameter);   // CHS
void fnMax(uint16_t unusedButMandatoryParameter);          // MAX
void fnMin(uint16_t unusedButMandatoryParameter);          // MIN

#define CHECK_INTEGER_INT  0
#define CHECK_INTEGER_EVEN 1
#define CHECK_INTEGER_ODD  2
#define CHECK_INTEGER_FP   3

// Per-type handlers of the items (X in, X out)
void integerPartNoOp(void);
void integerPartReal(enum rounding mode);
void integerPartCplx(enum rounding mode);
void ipReal(void);
void ipCplx(void);
void ceilReal(void);
void ceilCplx(void);
void floorReal(void);
void floorCplx(void);
void fpReal(void);
void fpShoI(void);
void fpLonI(void);
void signReal(void);
void signCplx(void);
void signShoI(void);
void signLonI(void);
void magnitudeReal(void);
void magnitudeCplx(void);
void magnitudeShoI(void);
void magnitudeLonI(void);
void chsReal(void);
void chsCplx(void);
void chsShoI(void);
void chsLonI(void);
