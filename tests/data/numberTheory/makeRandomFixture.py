#!/usr/bin/env python3
"""Writes randomNumbers.txt: what the calculator's random items must give,
computed here with Python integers and decimal from the generator's
formulas (PCG32, XSH RR output; the multiply-and-carry bounded draw; the
34-digit uniform real from four bounded draws).

  bounded  initstate initseq s  v1 v2 v3 v4 v5    (boundedRand(s) five times)
  ran      coefficient exponent  u1 u2 u3          (SEED of coefficient * 10^exponent, then RAN# three times)
  rani     coefficient exponent  y x  r1 r2 r3     (SEED, then RANI# of the integers y and x three times)
"""
from decimal import Decimal, getcontext

getcontext().prec = 60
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


def bounded(rng, s):
    m = step(rng) * s
    result, frac = m >> 32, m & 0xFFFFFFFF
    if frac <= (1 << 32) - s:
        return result
    for _ in range(10):
        m = step(rng) * s
        total = frac + (m >> 32)
        if total >= 1 << 32:
            return result + 1
        if total != 0xFFFFFFFF:
            return result
        frac = m & 0xFFFFFFFF
    return result


def u01(rng):
    a1, a2 = bounded(rng, 10**8), bounded(rng, 10**8)
    a3, a4 = bounded(rng, 10**9), bounded(rng, 10**9)
    n = a1 * 10**26 + a2 * 10**18 + a3 * 10**9 + a4
    return Decimal(n).scaleb(-34)


def seedOf(coefficient):
    # the coefficient in groups of three digits, least significant first;
    # groups 0..3 give the state, 4..7 the stream, 16 bits a group
    groups = [(coefficient // 1000**i) % 1000 for i in range(8)]
    state = sum(g << (16 * i) for i, g in enumerate(groups[:4]))
    seq = sum(g << (16 * i) for i, g in enumerate(groups[4:]))
    return seeded(state, seq)


rows = []
for initstate, initseq, s in [(42, 54, 6), (42, 54, 1), (1, 1, 3000000000), (0x1963073019931121, 0x1995062319981019, 10**9),
                              (7, 7, 4294967295), (123456789, 987654321, 2)]:
    rng = seeded(initstate, initseq)
    rows.append("bounded %d %d %d %s" % (initstate, initseq, s, " ".join(str(bounded(rng, s)) for _ in range(5))))
for coefficient, exponent in [(1, 0), (2, 0), (12345, 0), (1000, 0), (1, 3), (123456789012345678901234, -20),
                              (9999999999999999999999999999999999, 0)]:
    rng = seedOf(coefficient)
    rows.append("ran %d %d %s" % (coefficient, exponent, " ".join(str(u01(rng)) for _ in range(3))))
for coefficient, y, x in [(5, 1, 6), (5, 6, 1), (77, -1000000, 1000000), (3, 0, 4294967293)]:
    rng = seedOf(coefficient)
    lo, hi = min(x, y), max(x, y)
    rows.append("rani %d 0 %d %d %s" % (coefficient, y, x, " ".join(str(lo + bounded(rng, hi - lo + 1)) for _ in range(3))))

with open(__file__.replace("makeRandomFixture.py", "randomNumbers.txt"), "w") as out:
    out.write("# made by makeRandomFixture.py (the generator's formulas in Python integers and decimal)\n")
    for row in rows:
        out.write(row + "\n")
