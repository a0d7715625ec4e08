// The calculator's random-number generator: a PCG32 generator (64-bit
// state, odd increment selecting the stream). Its state is part of the
// calculator: the reset seeds it, configuration registers and the backup
// file keep it.
#pragma once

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
