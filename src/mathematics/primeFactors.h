// FACTORS: the factorisation of an integer of up to 10^308 into the factor
// matrix, by trial division by the 169 table primes, a perfect-square test
// with small multipliers, then a queue of cofactors split by Shanks's
// square forms factorisation interleaved with Pollard's rho method on a
// generator of its own. EXIT stops it with the matrix still standing for
// the input.
#pragma once

#include "core/longIntegerType.h"

#include <cstdint>

// The most columns of a factor matrix, the sign column included.
#define MAX_FACTOR_COLUMNS 110

// One factorisation: the distinct factors in the order found, each with
// its exponent, and the sign of the input. The factors are prime except
// when the search was interrupted or a composite resisted every method;
// their product with the exponents is always |n|.
typedef struct {
  uint16_t      count;
  bool          negative;
  bool          interrupted;
  longInteger_t factor[MAX_FACTOR_COLUMNS];
  uint32_t      exponent[MAX_FACTOR_COLUMNS];
  // The last three factors recorded (sign and repeated factors included),
  // newest first, and how many there are.
  longInteger_t lastRecorded[3];
  uint8_t       recordedCount;
} factorisation_t;

// Initialises fz (all its integers) for factorise; factorisationClear frees
// them.
void    factorisationInit(factorisation_t *fz);
void    factorisationClear(factorisation_t *fz);
// Factorises n (n != 0) into fz. Polls EXIT (fz->interrupted then, with the
// pending cofactors recorded as factors). Answers ERROR_NONE, or
// ERROR_OUT_OF_RANGE when more than MAX_FACTOR_COLUMNS - 1 distinct factors
// are needed.
uint8_t factorise(const longInteger_t n, factorisation_t *fz);

// A non-trivial factor of the composite n in result, or 0 when none was
// found or EXIT was pressed (then *interrupted is set).
void    squfofFactor(longInteger_t result, const longInteger_t n, bool *interrupted);

// FACTORS: X <- its factor matrix (2 rows: the factors, then their
// exponents; a first column -1 with exponent 1 for a negative input; 1 is
// [1; 1]). K, H and G get the last three factors recorded, exactly.
void    fnPrimeFactors(uint16_t unusedButMandatoryParameter);
// The item without saving last X, for callers that saved it already.
void    performPrimeFactorization(bool doSaveLastX);
