#!/usr/bin/env python3
"""Writes pcg32Sequence.txt: the first outputs of the PCG32 generator
(64-bit state, XSH RR output) seeded as pcg32_srandom_r does, computed here
with Python integers. The seed 42, stream 54 case is the generator's
published demonstration (its first output is 0xa15c02b7).

One case a line: initstate initseq output1 output2 ... (hexadecimal outputs)
Run: python3 makePcg32Fixture.py > pcg32Sequence.txt
"""
MASK64 = (1 << 64) - 1
MULTIPLIER = 6364136223846793005


def step(rng):
    old = rng[0]
    rng[0] = (old * MULTIPLIER + rng[1]) & MASK64
    xorshifted = (((old >> 18) ^ old) >> 27) & 0xFFFFFFFF
    rot = old >> 59
    return ((xorshifted >> rot) | (xorshifted << ((-rot) & 31))) & 0xFFFFFFFF


def seeded(initstate, initseq):
    rng = [0, ((initseq << 1) | 1) & MASK64]
    step(rng)
    rng[0] = (rng[0] + initstate) & MASK64
    step(rng)
    return rng


print('# initstate initseq then the first eight outputs (made by makePcg32Fixture.py)')
for initstate, initseq in [(42, 54), (0x1963073019931121, 0x1995062319981019), (0, 0), (MASK64, MASK64)]:
    rng = seeded(initstate, initseq)
    print('%d %d %s' % (initstate, initseq, ' '.join('0x%08x' % step(rng) for _ in range(8))))
