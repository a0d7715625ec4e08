#!/usr/bin/env python3
# Writes divisors.txt with sympy's divisor_sigma and totient:
#
#   sigma  k  n  value        σₖ(n) (k = 0, 1 give σ₀, σ₁)
#   phi    n  value           φ(n)
#   msigma k  f^e,f^e,...  value   the same of the number a factor matrix
#   mphi      f^e,f^e,...  value   stands for (factors need not be prime,
#                                   may repeat, may be 1)
#   mfact  f^e,...  re  im          M.FACT of a matrix with a non-integral
#                                   exponent (mpmath at 60 digits, the
#                                   principal power of a negative factor)
#
# Run it with a Python that has sympy.
import mpmath
from sympy import divisor_sigma, totient, nextprime

rows = []
numbers = [1, 2, 12, 360, 1009**2, 1000000007 * 1000000009, 2**64 - 1, 10**30, nextprime(10**20)**2 * 7, 720720]
for n in numbers:
    for k in (0, 1, 2, 5):
        rows.append("sigma %d %d %d" % (k, n, divisor_sigma(n, k)))
    rows.append("phi %d %d" % (n, totient(n)))
matrices = [
    [(1, 1)], [(2, 3), (3, 1)], [(1, 5), (12, 1)], [(4, 1), (2, 1)], [(6, 2), (10, 1), (1, 3)], [(2, 0), (5, 2)],
    [(1000000016000000063, 1), (3, 2)], [(1, 1), (7, 2)],
]
for m in matrices:
    n = 1
    for f, e in m:
        n *= f**e
    layout = ",".join("%d^%d" % fe for fe in m)
    for k in (0, 1, 3):
        rows.append("msigma %d %s %d" % (k, layout, divisor_sigma(n, k)))
    rows.append("mphi %s %d" % (layout, totient(n)))
mpmath.mp.dps = 60
for layout in ["2^0.5,3^2", "-8^0.5", "-8^0.5,2^3", "10^-0.25,7^1"]:
    value = mpmath.mpc(1)
    for column in layout.split(","):
        f, e = column.split("^")
        value *= mpmath.power(mpmath.mpc(mpmath.mpf(f)), mpmath.mpf(e))
    rows.append("mfact %s %s %s" % (layout, mpmath.nstr(value.real, 40), mpmath.nstr(value.imag, 40)))
with open(__file__.replace("makeDivisorFixture.py", "divisors.txt"), "w") as out:
    out.write("# made by makeDivisorFixture.py (sympy's divisor_sigma and totient)\n")
    for row in rows:
        out.write(row + "\n")
