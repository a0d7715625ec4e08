/*
 * Guards each long-integer operation with a size estimate before handing it to GMP. The operands'
 * signs and bit counts bound the size of the result; if that bound is too large the operation is
 * reported and abandoned, otherwise GMP writes the exact result. The two-operand functions share
 * one reporting helper, while the square reports on its own. A report overwrites the global
 * errorMessage and tmpString, so text held there does not survive a refusal.
 */
#include "mathematics/longIntegerArithmetic.h"

#include "core/defines.h"
#include "core/error.h"
#include "display/display.h"

#include <cstdio>

namespace {

#define HALF_TMP_STRING (TMP_STR_LENGTH / 2)

uint32_t largerBitCount(const longInteger_t op1, const longInteger_t op2) {
  const uint32_t bits1 = longIntegerBits(op1);
  const uint32_t bits2 = longIntegerBits(op2);
  return bits1 > bits2 ? bits1 : bits2;
}

// Raises the error first (it writes tmpString), then fills errorMessage and
// the halves of tmpString with the details.
void refuseTwoOperands(uint8_t errorCode, const char *function, const char *verb, const longInteger_t opY, const longInteger_t opX) {
  displayCalcErrorMessage(errorCode, REGISTER_Z, REGISTER_X);
  char header[64];
  snprintf(header, sizeof(header), "In function %s:", function);
  snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "%s this 2 values (%lu bits \x80\xd7 %lu bits) would result in a value exceeding %d bits!",
           verb, (unsigned long)longIntegerBits(opY), (unsigned long)longIntegerBits(opX), MAX_LONG_INTEGER_SIZE_IN_BITS);
  // Each operand gets its own half because both texts must exist at once when moreInfoOnError is
  // called.
  longIntegerToAllocatedString(opY, tmpString, HALF_TMP_STRING);
  longIntegerToAllocatedString(opX, tmpString + HALF_TMP_STRING, HALF_TMP_STRING);
  moreInfoOnError(header, errorMessage, tmpString, tmpString + HALF_TMP_STRING);
}

}  // namespace

void longIntegerAdd(const longInteger_t opY, const longInteger_t opX, longInteger_t result) {
  // Only equal signs can make the magnitude grow, and then by at most one bit: two 3327-bit
  // operands sum to at most 2^3328 - 2, which still has 3328 bits.
  if(longIntegerSign(opY) == longIntegerSign(opX) && largerBitCount(opY, opX) >= MAX_LONG_INTEGER_SIZE_IN_BITS) {
    // Same signs: the sum has the sign of either operand.
    refuseTwoOperands(longIntegerIsNegative(opY) ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF, "longIntegerAdd", "Adding", opY, opX);
    return;
  }
  mpz_add(result, opY, opX);
}

void longIntegerSubtract(const longInteger_t opY, const longInteger_t opX, longInteger_t result) {
  if(longIntegerSign(opY) != longIntegerSign(opX) && largerBitCount(opY, opX) >= MAX_LONG_INTEGER_SIZE_IN_BITS) {
    // The signs differ here, so comparing the operands gives the sign of the difference: a
    // negative opY less a positive opX compares below and overflows towards minus infinity.
    refuseTwoOperands(longIntegerCompare(opY, opX) < 0 ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF, "longIntegerSubtract", "Subtracting", opY, opX);
    return;
  }
  mpz_sub(result, opY, opX);
}

void longIntegerMultiply(const longInteger_t opY, const longInteger_t opX, longInteger_t result) {
  // The product of m and n bits needs at most m + n bits. 1664 + 1664 passes, while 2^1664 *
  // 2^1663 counts 1665 + 1664 = 3329 and is refused, although 2^3327 has 3328 bits.
  if(longIntegerBits(opY) + longIntegerBits(opX) > MAX_LONG_INTEGER_SIZE_IN_BITS) {
    // The sign test reads the signs -1, 0, 1: a zero factor differs from
    // any non-zero one.
    refuseTwoOperands(longIntegerSign(opY) != longIntegerSign(opX) ? ERROR_OVERFLOW_MINUS_INF : ERROR_OVERFLOW_PLUS_INF, "longIntegerMultiply", "Multiplying", opY, opX);
    return;
  }
  mpz_mul(result, opY, opX);
}

void longIntegerSquare(const longInteger_t op, longInteger_t result) {
  // At most 1664 bits pass, as 2 * 1664 = 3328. A square is never negative, hence the fixed plus
  // infinity.
  if(2 * longIntegerBits(op) > MAX_LONG_INTEGER_SIZE_IN_BITS) {
    displayCalcErrorMessage(ERROR_OVERFLOW_PLUS_INF, REGISTER_Z, REGISTER_X);
    snprintf(errorMessage, ERROR_MESSAGE_LENGTH, "Squaring this value (%lu bits) would result in a value exceeding %d bits!",
             (unsigned long)longIntegerBits(op), MAX_LONG_INTEGER_SIZE_IN_BITS);
    longIntegerToAllocatedString(op, tmpString, TMP_STR_LENGTH);
    moreInfoOnError("In function longIntegerSquare:", errorMessage, tmpString, nullptr);
    return;
  }
  mpz_mul(result, op, op);
}
