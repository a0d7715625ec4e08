// Long integers: the calculator's arbitrary-precision integers, GMP integers
// behind a family of thin inline helpers with the calculator's own names.
//
// Rules of this header:
//  1. Arguments named op, op1, op2 and source are read; result, destination,
//     quotient and remainder are written. Any of them may be the same
//     integer unless GMP forbids it for the function named beside it.
//  2. A long integer lives within one function call: it is initialised and
//     freed there. The library allocates through the counting hooks of
//     core/memory.h, and gmpMemInBytes must be back where it was when an
//     item ends.
//  3. The sign and parity tests read the limb count with sign (_mp_size:
//     negative for a negative value, 0 for zero) and the limbs (_mp_d, 64
//     bits each, least significant first) directly.
//  4. Nothing here checks the 3328-bit bound of long integers: sums,
//     differences, products and squares go through the guarded operations
//     of mathematics/longIntegerArithmetic.h.
#pragma once

#include "core/defines.h"

#include <cstdint>
#include <gmp.h>

static_assert(GMP_LIMB_BITS == 64, "register limbs and GMP limbs are 64 bits");
static_assert(GMP_NAIL_BITS == 0, "GMP limbs must use all their bits");

typedef mpz_t longInteger_t;

// Lifetime
static inline void longIntegerInit(longInteger_t op)                          { mpz_init(op); }
static inline void longIntegerInitSizeInBits(longInteger_t op, uint32_t bits) { mpz_init2(op, bits); }
static inline void longIntegerFree(longInteger_t op)                          { mpz_clear(op); }
// Value 0 with its storage given back.
static inline void longIntegerSetZero(longInteger_t op) {
  mpz_clear(op);
  mpz_init(op);
}

// Setting and copying
static inline void uInt32ToLongInteger(uint32_t source, longInteger_t destination) { mpz_set_ui(destination, source); }
static inline void int32ToLongInteger(int32_t source, longInteger_t destination)   { mpz_set_si(destination, source); }
// Parses text in radix 2..62 (0: by its prefix); answers 0 when the whole
// text is a number, -1 otherwise (destination is then undefined).
static inline int stringToLongInteger(const char *source, int radix, longInteger_t destination) {
  return mpz_set_str(destination, source, radix);
}
// Writes the text in radix 2..36 into destination, which has room for
// mpz_sizeinbase(source, radix) + 2 bytes; answers destination.
static inline char *longIntegerToString(const longInteger_t source, int radix, char *destination) {
  return mpz_get_str(destination, radix, source);
}
static inline void longIntegerCopy(const longInteger_t source, longInteger_t destination) { mpz_set(destination, source); }

// Sign and parity
static inline bool longIntegerIsZero(const longInteger_t op)           { return op->_mp_size == 0; }
static inline bool longIntegerIsNegative(const longInteger_t op)       { return op->_mp_size < 0; }
static inline bool longIntegerIsPositive(const longInteger_t op)       { return op->_mp_size > 0; }
static inline bool longIntegerIsNegativeOrZero(const longInteger_t op) { return op->_mp_size <= 0; }
static inline bool longIntegerIsPositiveOrZero(const longInteger_t op) { return op->_mp_size >= 0; }
static inline int  longIntegerSign(const longInteger_t op)             { return op->_mp_size < 0 ? -1 : (op->_mp_size > 0 ? 1 : 0); }
// The tag of a long-integer register holding op.
static inline uint32_t longIntegerSignTag(const longInteger_t op) {
  return op->_mp_size < 0 ? LI_NEGATIVE : (op->_mp_size > 0 ? LI_POSITIVE : LI_ZERO);
}
static inline bool longIntegerIsEven(const longInteger_t op) { return op->_mp_size == 0 || (op->_mp_d[0] & 1u) == 0; }
static inline bool longIntegerIsOdd(const longInteger_t op)  { return op->_mp_size != 0 && (op->_mp_d[0] & 1u) != 0; }
// In place: negated, absolute value, negated absolute value.
static inline void longIntegerChangeSign(longInteger_t op)      { op->_mp_size = -op->_mp_size; }
static inline void longIntegerSetPositiveSign(longInteger_t op) { op->_mp_size = op->_mp_size < 0 ? -op->_mp_size : op->_mp_size; }
static inline void longIntegerSetNegativeSign(longInteger_t op) { op->_mp_size = op->_mp_size > 0 ? -op->_mp_size : op->_mp_size; }

// Comparisons: negative, 0 or positive as op1 <, =, > op2.
static inline int longIntegerCompare(const longInteger_t op1, const longInteger_t op2) { return mpz_cmp(op1, op2); }
static inline int longIntegerCompareInt(const longInteger_t op, int32_t sint)          { return mpz_cmp_si(op, sint); }
static inline int longIntegerCompareUInt(const longInteger_t op, uint32_t uint)        { return mpz_cmp_ui(op, uint); }

// Arithmetic with a uint32 (unguarded: the operand decides the size)
static inline void longIntegerAddUInt(const longInteger_t op, uint32_t uint, longInteger_t result)      { mpz_add_ui(result, op, uint); }
static inline void longIntegerSubtractUInt(const longInteger_t op, uint32_t uint, longInteger_t result) { mpz_sub_ui(result, op, uint); }
static inline void longIntegerMultiplyUInt(const longInteger_t op, uint32_t uint, longInteger_t result) { mpz_mul_ui(result, op, uint); }
// Quotient truncated toward zero; uint must not be 0.
static inline void longIntegerDivideUInt(const longInteger_t op, uint32_t uint, longInteger_t result)   { mpz_tdiv_q_ui(result, op, uint); }
// The non-negative remainder of floor division (-7 mod 3 = 2); uint must not be 0.
static inline uint32_t longIntegerModuloUInt(const longInteger_t op, uint32_t uint) { return (uint32_t)mpz_fdiv_ui(op, uint); }

// Division; op2 must not be 0.
// Quotient truncated toward zero.
static inline void longIntegerDivide(const longInteger_t op1, const longInteger_t op2, longInteger_t result) { mpz_tdiv_q(result, op1, op2); }
// Remainder with the sign of op1 (-7 rem 3 = -1).
static inline void longIntegerDivideRemainder(const longInteger_t op1, const longInteger_t op2, longInteger_t remainder) {
  mpz_tdiv_r(remainder, op1, op2);
}
// Both at once; quotient and remainder must be different integers.
static inline void longIntegerDivideQuotientRemainder(const longInteger_t op1, const longInteger_t op2, longInteger_t quotient, longInteger_t remainder) {
  mpz_tdiv_qr(quotient, remainder, op1, op2);
}
// Non-negative remainder (-7 mod 3 = 2).
static inline void longIntegerModulo(const longInteger_t op1, const longInteger_t op2, longInteger_t result) { mpz_mod(result, op1, op2); }
// floor(op / 2) (-7 gives -4).
static inline void longIntegerDivide2(const longInteger_t op, longInteger_t result) { mpz_fdiv_q_2exp(result, op, 1); }

// Powers and roots
// op * 2^number.
static inline void longIntegerLeftShift(const longInteger_t op, uint32_t number, longInteger_t result) { mpz_mul_2exp(result, op, number); }
// Sets bit exp of result: 2^exp when result was 0.
static inline void longInteger2Pow(uint32_t exp, longInteger_t result) { mpz_setbit(result, exp); }
static inline void longIntegerPowerUIntUInt(uint32_t base, uint32_t exponent, longInteger_t result) { mpz_ui_pow_ui(result, base, exponent); }
// Truncated integer square root of a non-negative op.
static inline void longIntegerSquareRoot(const longInteger_t op, longInteger_t result) { mpz_sqrt(result, op); }
// Truncated n-th root (n >= 1; op >= 0 for an even n); answers whether it is exact.
static inline bool longIntegerRoot(const longInteger_t op, uint32_t n, longInteger_t result) { return mpz_root(result, op, n) != 0; }
static inline bool longIntegerPerfectSquare(const longInteger_t op) { return mpz_perfect_square_p(op) != 0; }

// Number theory
static inline void longIntegerGcd(const longInteger_t op1, const longInteger_t op2, longInteger_t result) { mpz_gcd(result, op1, op2); }
static inline void longIntegerLcm(const longInteger_t op1, const longInteger_t op2, longInteger_t result) { mpz_lcm(result, op1, op2); }
// The Fibonacci number of index op.
static inline void longIntegerFibonacci(uint32_t op, longInteger_t result) { mpz_fib_ui(result, op); }
// 0 composite, 1 probably prime, 2 prime (25 rounds).
static inline int longIntegerProbabPrime(const longInteger_t op)        { return mpz_probab_prime_p(op, 25); }
static inline int longIntegerIsPrime(const longInteger_t currentNumber) { return mpz_probab_prime_p(currentNumber, 25); }

// Sizes
// Binary digits of the magnitude; 1 for zero.
static inline uint32_t longIntegerBits(const longInteger_t op)         { return (uint32_t)mpz_sizeinbase(op, 2); }
// Decimal digits of the magnitude, possibly one too many; 1 for zero.
static inline uint32_t longIntegerBase10Digits(const longInteger_t op) { return (uint32_t)mpz_sizeinbase(op, 10); }
// Bytes of the limbs in use: 0 for zero, 16 for 2^64.
static inline uint32_t longIntegerSizeInBytes(const longInteger_t li) {
  return (uint32_t)(li->_mp_size < 0 ? -li->_mp_size : li->_mp_size) * 8u;
}

// Reading a long integer as a machine integer: only the low bits of a
// larger value are kept.
#define longIntegerToInt32(op, destination)  ((destination) = (int32_t)mpz_get_si(op))
#define longIntegerToUInt32(op, destination) ((destination) = (uint32_t)mpz_get_ui(op))
