// Subtraction: Y - X for every pair of data types through the 10 x 10 table
// `subtraction`, in the frame of addition (see mathematics/addition.h for
// the rules every handler keeps). No string is ever subtracted; a date can
// be subtracted from a date (giving days), a number of days from a date,
// but a date not from a number.
#pragma once

#include "core/decimalLayer.h"
#include "mathematics/addition.h"

#include <cstdint>

// [data type of X][data type of Y]: the handler of Y - X.
extern const dyadicHandler_t subtraction[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS];

// The item - (ITM_SUB): saves last X, runs subtraction[type of X][type of Y],
// and adjusts the result (Y dropped, FLAG_CPXRES raised by a complex operand).
void fnSubtract(uint16_t unusedButMandatoryParameter);

// resReal := aReal - bReal, then resImag := aImag - bImag, each in
// realContext; resReal may be aReal or bReal, resImag aImag or bImag.
void subComplex(const real_t *aReal, const real_t *aImag, const real_t *bReal, const real_t *bImag, real_t *resReal, real_t *resImag,
                realContext_t *realContext);

// The type error of subtraction: ERROR_INVALID_DATA_TYPE_FOR_OP for X.
void subError(void);

// Handlers, named sub + type of Y + type of X.
void subLonILonI(void);
void subLonIReal(void);
void subLonICplx(void);
void subLonITime(void);
void subLonIRema(void);
void subLonICxma(void);
void subLonIShoI(void);

void subRealLonI(void);
void subRealReal(void);
void subRealCplx(void);
void subRealTime(void);
void subRealRema(void);
void subRealCxma(void);
void subRealShoI(void);

void subCplxLonI(void);
void subCplxReal(void);
void subCplxCplx(void);
void subCplxRema(void);
void subCplxCxma(void);
void subCplxShoI(void);

void subTimeLonI(void);
void subTimeReal(void);
void subTimeTime(void);

void subDateLonI(void);
void subDateReal(void);
// Y and X dates: the number of days from X to Y as a long integer,
// truncated toward zero (negative when X is later).
void subDateDate(void);

void subRemaLonI(void);
void subRemaReal(void);
void subRemaCplx(void);
void subRemaRema(void);
void subRemaCxma(void);
void subRemaShoI(void);

void subCxmaLonI(void);
void subCxmaReal(void);
void subCxmaCplx(void);
void subCxmaRema(void);
void subCxmaCxma(void);
void subCxmaShoI(void);

void subShoILonI(void);
void subShoIReal(void);
void subShoICplx(void);
void subShoIRema(void);
void subShoICxma(void);
void subShoIShoI(void);
