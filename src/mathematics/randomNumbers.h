// The calculator's random-number generator: a PCG32 generator (64-bit
// state, odd increment selecting the stream). Its state is part of the
// calculator: the reset seeds it, configuration registers and the backup
// file keep it.
#pragma once

#include "core/decimalLayer.h"

#include <cstdint>

typedef struct {
  uint64_t state;
  uint64_t inc;     // always odd
} pcg32_random_t;

// The generator; before any reset it holds the published initialiser
// (state 0x853c49e6748fea9b, increment 0xda3e39cb94b95bdb).
extern pcg32_random_t pcg32_global;

// One step of rng: answers the next 32-bit output.
uint32_t pcg32_random_r(pcg32_random_t *rng);
// Seeds rng with a start state and a stream (any 64-bit values).
void     pcg32_srandom_r(pcg32_random_t *rng, uint64_t initState, uint64_t initSeq);
// Seeds pcg32_global.
void     pcg32_srandom(uint64_t initState, uint64_t initSeq);

// A uniform integer in 0 .. s - 1 from pcg32_global (s >= 1), by the
// multiply-and-carry method: no division, no rejection loop beyond ten
// extra outputs.
uint32_t boundedRand(uint32_t s);

// result <- a uniform real in [0, 1) whose 34 decimal places are all
// uniform; result needs room for 39 digits. Draws four outputs at least.
void     realRandomU01(real_t *result);

// RAN#: lifts the stack; X <- a uniform real in [0, 1), kept below 1 at
// every significant-digits setting.
void     fnRandom(uint16_t unusedButMandatoryParameter);
// RANI#: X and Y are the bounds. Integers give a uniform integer between
// them, both included (bounds 2^32 - 2 or more apart: range error); reals
// give a uniform real in [min, max); complex bounds are a type error.
void     fnRandomI(uint16_t unusedButMandatoryParameter);
// SEED: X is dropped and reseeds the generator from the digits of its
// coefficient (the sign and exponent play no part); X = 0 seeds from the
// uptime and the free memory.
void     fnSeed(uint16_t unusedButMandatoryParameter);
