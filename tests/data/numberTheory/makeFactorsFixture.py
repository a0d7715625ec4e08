#!/usr/bin/env python3
# Writes factors.txt with sympy's factorint: one input a line, then its
# prime factors with their exponents (p^e), ascending.
#
# Run it with a Python that has sympy.
from sympy import factorint, prime, prevprime, nextprime

first109 = 1
for i in range(1, 110):
    first109 *= prime(i)
p10a, p10b = prevprime(10**10), nextprime(10**10)
inputs = [12, -12, 1, -1, 2, 360, 1009**2, 1013**2, 1019**3, 1000000007 * 1000000009, p10a * p10b, -(p10a * p10b),
          (10**6 + 3) * (10**6 + 33), 2**64 - 1, 2**100, 10**100, nextprime(10**20)**2 * 7,
          (2**61 - 1) * (2**89 - 1) * 3, 3 * 1009 * nextprime(10**12) * nextprime(10**15), first109, 10**308]
with open(__file__.replace("makeFactorsFixture.py", "factors.txt"), "w") as out:
    out.write("# made by makeFactorsFixture.py (sympy's factorint)\n")
    for n in inputs:
        f = factorint(abs(n))
        out.write("factors %d %s\n" % (n, " ".join("%d^%d" % (p, e) for p, e in sorted(f.items()))))
