#include "mathematics/randomNumbers.h"

pcg32_random_t pcg32_global = {0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL};

uint32_t pcg32_random_r(pcg32_random_t *rng) {
  const uint64_t old = rng->state;
  rng->state = old * 6364136223846793005ULL + rng->inc;
  const uint32_t xorShifted = (uint32_t)(((old >> 18) ^ old) >> 27);
  const uint32_t rotation = (uint32_t)(old >> 59);
  return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

void pcg32_srandom_r(pcg32_random_t *rng, uint64_t initState, uint64_t initSeq) {
  rng->state = 0;
  rng->inc = (initSeq << 1) | 1;
  pcg32_random_r(rng);
  rng->state += initState;
  pcg32_random_r(rng);
}

void pcg32_srandom(uint64_t initState, uint64_t initSeq) {
  pcg32_srandom_r(&pcg32_global, initState, initSeq);
}
