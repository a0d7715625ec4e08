// The extended-precision items (XFN): elementary functions and arithmetic
// on numbers of about a thousand digits, far beyond a register's 34.
//
// Such a number stands in three registers read together as a product-sum
// R[n] * R[n+1] + R[n+2]: on the stack X * Y + Z, where Y is a long integer
// holding the leading significant digits, X a real34 scale (carrying the
// angle tag, if any) and Z a real34 correction. A monadic item reads X, Y,
// Z; a dyadic one also T, A, B (its y), and computes y op x. Every item
// works in a 1071-digit context, rounds its result to 1034 digits (half-up)
// and pushes it back as X = scale, Y = digits, Z = correction, so that the
// items chain.
//
// Rules of this file
//  1. Every operand is read and every result computed before the stack
//     changes; a refused operand leaves the stack as it was.
//  2. A NaN result is a domain error unless special results are allowed;
//     a scale or correction beyond the real34 range is an overflow error
//     through adjustResult (the dispatcher then restores the stack).
//  3. The registers T, A and B are cleared by the drop of the operands only
//     with an eight-level stack; with four levels A and B are ordinary
//     registers and keep their values.
//  4. A value tagged D.MS holds decimal degrees: its full turn is 360, and
//     XMOD∠ of such an angle (or of an untagged one in D.MS mode) answers
//     an angle tagged D.MS.
#pragma once

#include "core/decimalLayer.h"
#include "core/longIntegerType.h"
#include "core/typeDefinitions.h"

#include <cstdint>

// The working precision, the digits of a result and the largest adjusted
// exponent of an operand.
#define XFN_WORKING_DIGITS  1071
#define XFN_RESULT_DIGITS   1034
#define XFN_MAXIMUM_EXPONENT 1000

/* ---------------------------------------------------------------------- */
/* readProductSum: value := R[regist] * R[regist+1] + R[regist+2] with    */
/* one rounding to ctx (at most 1071 digits; value needs room for them).  */
/* Each register must be a long integer (taken exactly) or a real34; the  */
/* second and third must carry no angle tag. *angle (may be null) gets    */
/* amNone for a long integer in regist, the current angular mode for an   */
/* untagged real34, else its tag. A value whose adjusted exponent exceeds */
/* 1000 is refused too. On refusal answers false; with raiseErrors it     */
/* raises ERROR_INPUT_DATA_TYPE_NOT_MATCHING (types, angles) or           */
/* ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN (exponent), naming operandNumber in  */
/* the detail; without, it raises nothing. regist + 2 must be a register  */
/* (0..97 or X..).                                                        */
/* ---------------------------------------------------------------------- */
bool readProductSum(calcRegister_t regist, real_t *value, uint32_t *angle, int operandNumber, bool raiseErrors, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* decomposeReal: x ~ digits * scale with digits (initialised here, freed */
/* by the caller) the leading significant digits of |x| (at most 1000,    */
/* the last rounded half-up, trailing zeros dropped) as a long integer,   */
/* digitsValue (room for 1071 digits) the same number as a real,          */
/* and scale (room for 80 digits) x / digits to 80 digits, of which the   */
/* caller keeps fewer (the correction Z takes what the product misses). A */
/* value of at most 34 digits, a zero or a special value gives digits 1   */
/* and scale x exactly.                                                   */
/* ---------------------------------------------------------------------- */
void decomposeReal(const real_t *x, longInteger_t digits, real_t *digitsValue, real_t *scale, realContext_t *ctx);

/* ---------------------------------------------------------------------- */
/* xfnDivide: res = lhs / rhs rounded once to ctx (at most 1071 digits),  */
/* as the decimal library rounds it, the quotient of the coefficients     */
/* formed in binary; res may be lhs or rhs and needs room for ctx->digits */
/* digits. Zeros and special values take the library's division.          */
/* ---------------------------------------------------------------------- */
void xfnDivide(real_t *res, const real_t *lhs, const real_t *rhs, realContext_t *ctx);

// XMULT and XDIV form their results in binary (true, the default) or, as
// every other item, in the decimal library (false); both give the same
// registers, digit for digit. Set by tests that compare the two; nothing
// else changes it.
extern bool xfnBinaryArithmetic;

// The items. fnXXfn takes the item's own number; fnXXfn_RDP and
// fnXXfn_RSD the number of decimal places or significant digits (0..1034).
void fnXXfn(uint16_t item);
void fnXXfn_RDP(uint16_t digits);
void fnXXfn_RSD(uint16_t digits);

/* ---------------------------------------------------------------------- */
/* fnXfnIndirect: the item on the product-sum starting at regist (and the */
/* one 3 registers on for a dyadic item); parameter is the argument of    */
/* XRDP and XRSD. A monadic item takes regist 0..97 or X..123, a dyadic   */
/* one 0..94 or X..120, so that every register read exists; other        */
/* registers, and an item that is no XFN item, give                       */
/* ERROR_UNDEF_SOURCE_VAR. Only an item on X drops its operands.          */
/* ---------------------------------------------------------------------- */
void fnXfnIndirect(calcRegister_t regist, uint16_t item, uint16_t parameter);
