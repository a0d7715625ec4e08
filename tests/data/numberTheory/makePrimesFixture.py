#!/usr/bin/env python3
# Writes primes.txt with sympy's isprime and nextprime:
#
#   prime  n  1|0        (PRIME? of n)
#   nextp  n  next       (NEXTP of n: the smallest prime above n)
#
# Run it with a Python that has sympy.
from sympy import isprime, nextprime

K = 100000000000000008960
assert all(isprime(m * K + 1) for m in (6, 12, 18))
carmichael = [561, 1105, 41041, 825265, 321197185, 5394826801, 232250619601, 9746347772161,
              # Chernick's form (6k + 1)(12k + 1)(18k + 1), all three prime, k
              # the first such above 10^20 (found with isprime)
              (6 * K + 1) * (12 * K + 1) * (18 * K + 1)]
primes = [2, 3, 5, 7, 11, 13, 1009, 1013, 1019, 2**31 - 1, 2**61 - 1, 2**64 - 59, 2**89 - 1,
          10**100 + 267, 2**127 - 1]
others = [4, 9, 25, 209, 1001, 1011, 3215031751, 2**64, 2**64 - 1, 2**64 + 1, 10**100, 10**100 + 1,
          10**308, 10**308 - 1, (2**61 - 1) * (2**89 - 1), 1009 * 1013]
rows = []
for n in carmichael + primes + others:
    rows.append(("prime", n, 1 if isprime(n) else 0))
for n in [2, 3, 7, 13, 210, 211, 1008, 1009, 1010, 1011, 1021, 2**32, 2**64 - 60, 2**64, 10**100, 10**100 + 1,
          10**200, 10**307, 3215031751, 9746347772161, 2**127 - 1, 10**300]:
    rows.append(("nextp", n, nextprime(n)))

with open(__file__.replace("makePrimesFixture.py", "primes.txt"), "w") as out:
    out.write("# made by makePrimesFixture.py (sympy's isprime and nextprime)\n")
    for name, n, value in rows:
        out.write("%s %d %d\n" % (name, n, value))
