// Primes: the prime test PRIME?, the next prime NEXTP, and what every
// number-theory item shares: the reading of its integer argument, the table
// of the first 169 primes.
// All arithmetic is exact on long integers.
#pragma once

#include "core/longIntegerType.h"
#include "core/typeDefinitions.h"

#include <cstdint>

// The largest argument of the number-theory items: 10^308 itself is taken,
// anything above is a domain error.
#define NUMBER_THEORY_ARGUMENT_DIGITS 308

// Initialises out (the caller frees it on every path) and reads register
// reg as an integer: long and short integers as they are, a real or a
// complex with zero imaginary part when finite and integral. On failure
// answers false after raising the error for X on the message line of Z:
// ERROR_INVALID_DATA_TYPE_FOR_OP for a value that is no integer (time, date,
// string, non-real complex, NaN, infinity, matrix ...), and
// ERROR_ARG_EXCEEDS_FUNCTION_DOMAIN for a fractional real or a real too
// large for any long integer.
bool     getIntArg(longInteger_t out, calcRegister_t reg);
// True when |value| exceeds 10^308 (the items then raise the domain error).
bool     isAboveNumberTheoryBound(const longInteger_t value);

// The prime of index 0..168 (2 .. 1009); 0 for any larger index.
uint16_t smallPrimeList(uint16_t index);

// next <- the smallest prime strictly above current (current is changed on
// the way). Polls EXIT as it searches: answers false after raising
// ERROR_SOLVER_ABORT when the user stopped it (next is then meaningless).
bool     calculateNextPrime(longInteger_t current, longInteger_t next);

// PRIME?: true when X is a prime (0, 1 and negatives are not); the stack
// is not changed.
void     fnIsPrime(uint16_t unusedButMandatoryParameter);
// NEXTP: X <- the smallest prime above X; a real is truncated first, a short
// integer gives a short integer in its base.
void     fnNextPrime(uint16_t unusedButMandatoryParameter);
