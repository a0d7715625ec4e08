// Addition, and the frame of the four dyadic operators: Y + X for every
// pair of data types through the 10 x 10 table `addition`.
//
// Rules of this file
//  1. A handler takes its left operand from Y and its right operand from X
//     and leaves the result in X, with data type, tag and value set. What Y
//     holds afterwards has no meaning (a handler may convert, overwrite or
//     swap it); the item drops it.
//  2. A handler reports failure only by raising an error and returning; it
//     never undoes anything: the result adjustment undoes the item.
//  3. An error raised by a reallocation or a conversion (ERROR_RAM_FULL)
//     ends the handler at once; nothing is written after it.
//  4. Reals are added in register form (the stored real34 values in
//     ctxtReal34), in working form (39-digit working reals, stored rounded
//     to the significant digits) or exactly (long integers), as each
//     handler's comment in the source says.
//  5. Long integers live within one handler: created and cleared there.
#pragma once

#include "core/decimalLayer.h"
#include "core/typeDefinitions.h"

#include <cstdint>

#ifndef MAX_NUMBER_OF_GLYPHS_IN_STRING
  #define MAX_NUMBER_OF_GLYPHS_IN_STRING 508
#endif

typedef void (*dyadicHandler_t)(void);

// [data type of X][data type of Y]: the handler of Y + X.
// The frame of the four operators: the handler of the table for the types
// of X and Y (typeError for types outside it), then the result adjustment
// with Y dropped. Last X is saved first; division goes on after a failed
// save (stopAfterFailedSave false), the others stop.
void runDyadicOperation(const dyadicHandler_t table[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS],
                        dyadicHandler_t typeError, bool stopAfterFailedSave);

extern const dyadicHandler_t addition[NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS][NUMBER_OF_DATA_TYPES_FOR_CALCULATIONS];

// The item + (ITM_ADD): saves last X, runs addition[type of X][type of Y],
// and adjusts the result (Y dropped, FLAG_CPXRES raised by a complex operand).
void fnAdd(uint16_t unusedButMandatoryParameter);

// resReal := aReal + bReal, then resImag := aImag + bImag, each in
// realContext; resReal may be aReal or bReal, resImag aImag or bImag.
void addComplex(const real_t *aReal, const real_t *aImag, const real_t *bReal, const real_t *bImag, real_t *resReal, real_t *resImag,
                realContext_t *realContext);

// X becomes the text of Y followed by stringToAppend; more than 508 glyphs
// in all raise ERROR_STRING_WOULD_BE_TOO_LONG and change nothing.
void _addString(const char *stringToAppend);

// The type error of addition: ERROR_INVALID_DATA_TYPE_FOR_OP for X.
void addError(void);

// Handlers, named add + type of Y + type of X.
void addLonILonI(void);
void addLonIReal(void);
void addLonICplx(void);
void addLonITime(void);
void addLonIDate(void);
void addLonIRema(void);
void addLonICxma(void);
void addLonIShoI(void);

void addRealLonI(void);
void addRealReal(void);
void addRealCplx(void);
void addRealTime(void);
void addRealDate(void);
void addRealRema(void);
void addRealCxma(void);
void addRealShoI(void);

void addCplxLonI(void);
void addCplxReal(void);
void addCplxCplx(void);
void addCplxRema(void);
void addCplxCxma(void);
void addCplxShoI(void);

void addTimeLonI(void);
void addTimeReal(void);
void addTimeTime(void);

void addDateLonI(void);
void addDateReal(void);

void addStriLonI(void);
void addStriReal(void);
void addStriCplx(void);
void addStriTime(void);
void addStriDate(void);
void addStriStri(void);
void addStriRema(void);
void addStriCxma(void);
void addStriShoI(void);

void addRemaLonI(void);
void addRemaReal(void);
void addRemaCplx(void);
void addRemaRema(void);
void addRemaCxma(void);
void addRemaShoI(void);

void addCxmaLonI(void);
void addCxmaReal(void);
void addCxmaCplx(void);
void addCxmaRema(void);
void addCxmaCxma(void);
void addCxmaShoI(void);

void addShoILonI(void);
void addShoIReal(void);
void addShoICplx(void);
void addShoIRema(void);
void addShoICxma(void);
void addShoIShoI(void);

// Y of any type but string and configuration, X a string: Y's display
// text in front of X's text. TEMP_REGISTER_1 keeps a copy of X.
void addRegYStri(void);

// ---------------------------------------------------------------------------
// The sums and differences shared by the handlers of addition and
// subtraction: with subtract false X := Y + X, with subtract true X := Y - X.
// ---------------------------------------------------------------------------

// Y and X long or short integers: the exact result as a long integer
// (guarded: beyond 3328 bits the overflow error); a short integer is read
// in the sign mode and loses its base.
void integerSumOrDifference(bool subtract);
// Y and X each a long integer, a short integer or a real, at least one a
// real. Two untagged reals: register form, untagged. Otherwise working form:
// with no angle-tagged real the result is untagged; else every operand is
// taken in its own angular mode (untagged ones and integers in the current
// one), converted to the current mode, and the result is tagged with it.
void realSumOrDifference(bool subtract);
// One of Y and X complex, the other a long integer, a short integer, a real
// or a complex; the tag of a real is ignored. X := Y op X part by part; the
// imaginary part of Y - X with a non-complex Y is the negated one of X.
void complexSumOrDifference(bool subtract);
// Y and X times, long integers or reals, at least one a time: a long
// integer or an untagged real counts as hours; an angle-tagged real is a
// type error (typeError runs). X becomes a time.
void timeSumOrDifference(bool subtract, dyadicHandler_t typeError);
// One of Y and X a date, the other a long integer or a real counting whole
// days (a real rounded to an integer in the rounding mode; an angle-tagged
// real is a type error): X becomes the date moved by that many days.
void dateSumOrDifference(bool subtract, dyadicHandler_t typeError);
// One of Y and X a real or complex matrix, the other a long integer, short
// integer, real or complex: every element combined with the number, in the
// order of the operands, computed in place on the matrix register; a matrix
// in Y is then swapped into X. A real matrix with a complex number becomes
// complex first. A real matrix with an angle-tagged real runs
// realRealHandler element by element instead.
void matrixScalarSumOrDifference(bool subtract, dyadicHandler_t realRealHandler);
// Y and X matrices: X becomes the element-wise result; a real one is made
// complex first when the other is complex. Different sizes raise
// ERROR_MATRIX_MISMATCH.
void matrixSumOrDifference(bool subtract);
