// The comparison tests x< x<= x= x!= x>= x>, x~ and CONVG?, and the
// three-way comparison of two registers that the register sort, the loop
// items and MIN/MAX use.
//
// Rules of this file
//  1. A test answers only through temporaryInformation: TI_TRUE or
//     TI_FALSE. It changes no register; x~ rounds copies and puts every
//     value back before it returns.
//  2. A type pair a test does not take sets TI_FALSE first and then raises
//     ERROR_INVALID_DATA_TYPE_FOR_OP for the argument register
//     (compareTypeError); the dispatcher undoes the item.
//  3. An argument register that is not comparable (see below) gives no
//     answer and no error.
//  4. Reals are compared through the predicates of comparisonReals.h: a
//     NaN operand makes every ordered or equality test false; infinities
//     compare by sign; -0 equals +0.
#pragma once

#include "core/typeDefinitions.h"

#include <cstdint>

// Test modes: a set of the bits "less" (1), "equal" (2) and "greater" (4)
// of the comparison of X with the argument. A comparison result answers
// true when the mode holds the bit of its sign.
#define CMP_MODE_LESS          1
#define CMP_MODE_EQUAL         2
#define CMP_MODE_LESS_EQUAL    3
#define CMP_MODE_GREATER       4
#define CMP_MODE_NOT_EQUAL     5
#define CMP_MODE_GREATER_EQUAL 6

// The comparable registers: the global registers 0..125, the local
// registers of the current subroutine level, the existing named
// variables, the reserved variables 2000..2047 and TEMP_REGISTER_1 (where
// argument entry puts the constants 0 and 1).
bool is_comparable_register(calcRegister_t regist);

// The tests, each with the argument register (argument entry TM_CMP).
// Pairs taken (argument type, X type): long and short integers in any mix
// (exactly); any mix of long integer, real, complex and short integer with
// a real or a complex in it (at 75 digits; complex pairs only under x= and
// x!=); two strings (extended collation); two matrices, real or complex in
// any mix (x= and x!= only, NaN elements at the same place equal); two
// configuration registers (x= and x!= only, byte for byte).
void fnXLessThan(uint16_t regist);
void fnXLessEqual(uint16_t regist);
void fnXEqualsTo(uint16_t regist);
void fnXNotEqual(uint16_t regist);
void fnXGreaterEqual(uint16_t regist);
void fnXGreaterThan(uint16_t regist);
// The common body of the six tests: mode is one of the CMP_MODE_ codes.
void compareRegisters(calcRegister_t regist, uint8_t mode);

// x~: x= after rounding X and the argument as the display shows them (the
// ROUND item's handlers); an integer is made a real first; the constants 0
// and 1 are not rounded. Two integers are compared exactly as by x=. Both
// registers keep their values.
void fnXAlmostEqual(uint16_t regist);

// CONVG? mode (0..7): whether X and Y agree within 10^-d, d the
// significant digits (32 for the setting 0 and for 32 and more). Bit 0 of
// mode: absolute instead of relative error. A NaN part in X or Y answers
// bit 2, else an infinite part answers bit 1. X or Y not a number (times
// and dates included): the type error for Y.
void fnIsConverged(uint16_t mode);

// TI_FALSE and the type error concerning regist (or X).
void compareTypeError(calcRegister_t regist);
void compareTypeErrorX(void);

// Three-way comparison: *res = -1, 0 or 1 as regist1 sorts before, equal
// to or after regist2. Strings by the extended collation; two integers
// (long or short) exactly; otherwise both read as reals (long integer,
// real, time, date, short integer, complex with a zero imaginary part),
// a NaN counting as greater. Answers false, and leaves *res alone, when
// the pair cannot be compared. Raises no error.
bool registerCmp(calcRegister_t regist1, calcRegister_t regist2, int8_t *res);

// Copies the larger (maximum) or smaller of regist1 and regist2 into dest,
// unless it is dest itself. Equal values: nothing happens when dest is one
// of the two; otherwise the maximum copies regist2 and the minimum
// regist1. A pair that cannot be compared raises the type error for
// regist1 and copies nothing.
void registerMinMax(calcRegister_t regist1, calcRegister_t regist2, calcRegister_t dest, bool maximum);
void registerMax(calcRegister_t regist1, calcRegister_t regist2, calcRegister_t dest);
void registerMin(calcRegister_t regist1, calcRegister_t regist2, calcRegister_t dest);
