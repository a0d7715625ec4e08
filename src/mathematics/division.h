// Division: the item ÷ (Y divided by X) for every pair of data types
// through the handler table `division`, with the division-by-zero rules of
// every type. The complex quotient kernels it uses are those of
// mathematics/complexKernels.h.
//
// Rules of this file
//  1. Handlers follow the contract of the multiplication handlers: Y is
//     the dividend, X the divisor and the place of the quotient; an error
//     is raised and the handler returns, the item's adjustResult undoes.
//  2. Division by zero: with FLAG_SPCRES set, a non-zero dividend gives the
//     infinity of its sign and 0 / 0 gives NaN; with it clear, the domain
//     error ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN with the detail "In function
//     <handler>:" and one of the texts "cannot divide 0 by 0", "cannot
//     divide a real34 by 0", "cannot divide a long integer by 0", "cannot
//     divide a short integer by 0", "cannot divide time by 0", "cannot
//     divide by 0". A short-integer divisor of 0 is an error whatever the
//     flag says. Complex quotients are never tested: their zero divisors
//     give infinite or NaN parts, and the result adjustment turns the
//     infinities into overflow errors unless FLAG_SPCRES is set.
//  3. A long integer divided by a long integer stays a long integer when
//     the division is exact, and becomes a real otherwise.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

// ---------------------------------------------------------------------------
// The item
// ---------------------------------------------------------------------------

// ÷: copies X into L (and goes on when that fails, the pending error then
// undoes the item), runs division[type of X][type of Y], then
// adjustResult(X, drop Y, complex results marked, X, Y).
void fnDivide(uint16_t unusedButMandatoryParameter);

// A handler of a dyadic operator (the same type as in mathematics/addition.h).
typedef void (*dyadicHandler_t)(void);

// [data type of X][data type of Y]
extern const dyadicHandler_t division[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS];

// ---------------------------------------------------------------------------
// Handlers: div, the abbreviation of Y's type, then that of X's
// ---------------------------------------------------------------------------

// The type error ("cannot divide <Y's type>" "by <X's type>").
void divError(void);

void divLonILonI(void);
void divLonIReal(void);
void divLonICplx(void);
void divLonITime(void);
void divLonIRema(void);
void divLonICxma(void);
void divLonIShoI(void);

void divRealLonI(void);
void divRealReal(void);
void divRealCplx(void);
void divRealTime(void);
void divRealRema(void);
void divRealCxma(void);
void divRealShoI(void);

void divCplxLonI(void);
void divCplxReal(void);
void divCplxCplx(void);
void divCplxRema(void);
void divCplxCxma(void);
void divCplxShoI(void);

void divTimeLonI(void);
void divTimeReal(void);
void divTimeTime(void);
void divTimeShoI(void);

void divRemaLonI(void);
void divRemaReal(void);
void divRemaCplx(void);
void divRemaRema(void);
void divRemaCxma(void);
void divRemaShoI(void);

void divCxmaLonI(void);
void divCxmaReal(void);
void divCxmaCplx(void);
void divCxmaRema(void);
void divCxmaCxma(void);
void divCxmaShoI(void);

void divShoILonI(void);
void divShoIReal(void);
void divShoICplx(void);
void divShoITime(void);
void divShoIRema(void);
void divShoICxma(void);
void divShoIShoI(void);
