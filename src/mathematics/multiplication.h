// Multiplication: the item x (Y times X) for every pair of data types
// through the handler table `multiplication`. The complex product kernels
// it uses are those of mathematics/complexKernels.h.
//
// Rules of this file
//  1. A handler reads Y (left factor) and X (right factor) and leaves the
//     product in X; what it leaves in Y means nothing, the item drops it.
//     It raises its error and returns; the item's adjustResult undoes.
//  2. Register form: real34 arithmetic on the stored values in ctxtReal34.
//     Working form: 39-digit working reals (ctxtReal39), written back
//     rounded to the significant-digits setting. Integers multiply exactly,
//     long integers within MAX_LONG_INTEGER_SIZE_IN_BITS.
//  3. Every long integer is initialised and cleared inside one handler.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

// ---------------------------------------------------------------------------
// The item
// ---------------------------------------------------------------------------

// x: saves last X (stops when that fails), runs multiplication[type of
// X][type of Y], then adjustResult(X, drop Y, complex results marked, X, Y).
void fnMultiply(uint16_t unusedButMandatoryParameter);

// A handler of a dyadic operator (the same type as in mathematics/addition.h).
typedef void (*dyadicHandler_t)(void);

// [data type of X][data type of Y]
extern const dyadicHandler_t multiplication[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS];

// ---------------------------------------------------------------------------
// Handlers: mul, the abbreviation of Y's type, then that of X's
// ---------------------------------------------------------------------------

// The type error ("cannot multiply <Y's type>" "by <X's type>").
void mulError(void);

void mulLonILonI(void);
void mulLonIReal(void);
void mulLonICplx(void);
void mulLonITime(void);
void mulLonIRema(void);
void mulLonICxma(void);
void mulLonIShoI(void);

void mulRealLonI(void);
void mulRealReal(void);
void mulRealCplx(void);
void mulRealTime(void);
void mulRealRema(void);
void mulRealCxma(void);
void mulRealShoI(void);

void mulCplxLonI(void);
void mulCplxReal(void);
void mulCplxCplx(void);
void mulCplxRema(void);
void mulCplxCxma(void);
void mulCplxShoI(void);

void mulTimeLonI(void);
void mulTimeReal(void);
void mulTimeShoI(void);

void mulRemaLonI(void);
void mulRemaReal(void);
void mulRemaCplx(void);
void mulRemaRema(void);
void mulRemaCxma(void);
void mulRemaShoI(void);

void mulCxmaLonI(void);
void mulCxmaReal(void);
void mulCxmaCplx(void);
void mulCxmaRema(void);
void mulCxmaCxma(void);
void mulCxmaShoI(void);

void mulShoILonI(void);
void mulShoIReal(void);
void mulShoICplx(void);
void mulShoITime(void);
void mulShoIRema(void);
void mulShoICxma(void);
void mulShoIShoI(void);
