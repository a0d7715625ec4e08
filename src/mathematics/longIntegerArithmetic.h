// Bounded long-integer arithmetic: the guarded sum, difference, product and
// square through which the calculator computes with long integers, so that
// no register ever has to hold more than MAX_LONG_INTEGER_SIZE_IN_BITS
// (3328) bits.
//
// Contract of all four:
//  - the operands are initialised long integers; result may be an operand;
//  - the refusal looks at the operands' signs and bit counts only (zero
//    counts as one bit), so a refused operation may have had a result
//    within the bound (2^3327 + 1 is refused though it has 3328 bits);
//  - on success result holds the exact value; on refusal result is left
//    unchanged, ERROR_OVERFLOW_PLUS_INF or ERROR_OVERFLOW_MINUS_INF is raised
//    (message on the Z line, concerning X), a detail block naming the
//    operation and both operands goes to standard output, and the
//    dispatcher undoes the item. tmpString is overwritten.
#pragma once

#include "core/longIntegerType.h"

// result = opY + opX; refused when both have the same sign and the larger
// bit count is 3328 or more.
void longIntegerAdd(const longInteger_t opY, const longInteger_t opX, longInteger_t result);
// result = opY - opX; refused when their signs differ and the larger bit
// count is 3328 or more.
void longIntegerSubtract(const longInteger_t opY, const longInteger_t opX, longInteger_t result);
// result = opY * opX; refused when the bit counts add up to more than 3328.
void longIntegerMultiply(const longInteger_t opY, const longInteger_t opX, longInteger_t result);
// result = op * op; refused when twice the bit count is more than 3328.
void longIntegerSquare(const longInteger_t op, longInteger_t result);
