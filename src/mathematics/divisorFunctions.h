// The arithmetic functions of a factorisation: σ₀, σ₁, σₖ, the aliquot
// sums σ₁* and σₖ*, Euler's φ, and M.FACT, the number a factor matrix
// stands for. The number is an integer, factorised first, or a factor
// matrix (2 rows: factors, then exponents; a first column -1 with exponent
// 1 marks a negative number). A matrix is normalised before σ and φ: its
// factors are split into primes and repeated primes merged, and a factor 1
// contributes nothing. Exact on long integers; results beyond 3328 bits
// are an overflow error.
#pragma once

#include <cstdint>

// param: 0 σ₀, 1 σ₁, 2 σₖ (Y the number, X = k in 0..3321, the stack
// drops), 3 σ₁*, 4 σₖ*, 5 M.FACT, 6 φ.
void fnEvPFacts(uint16_t param);
