#!/usr/bin/python3
# Writes combinatorics.txt: exact factorials, binomial coefficients,
# permutations and Fibonacci numbers from Python's integers, and the
# bit count of each (a long integer holds at most 3328 bits).
#
#   function  arguments...  value  bits
import math


def fib(n):
    a, b = 0, 1
    for _ in range(n):
        a, b = b, a + b
    return a


rows = []
for n in [0, 1, 20, 170, 450]:
    rows.append(("fact", [n], math.factorial(n)))
for y, x in [(5, 2), (1000, 400), (1000, 401), (1000, 500), (1000, 600), (3000, 1500), (7, 0), (10**30, 3), (3330, 3329)]:
    rows.append(("comb", [y, x], math.comb(y, x)))
for y, x in [(5, 2), (460, 420), (450, 450), (1000, 300), (10**20, 5), (9, 0)]:
    rows.append(("perm", [y, x], math.perm(y, x)))
for n in [0, 1, 2, 100, 4791, -7, -8]:
    rows.append(("fib", [n], fib(abs(n)) * (-1 if n < 0 and n % 2 == 0 else 1)))
# beyond 3328 bits: refused
for y, x in [(4000, 2000), (3400, 1700)]:
    rows.append(("comb", [y, x], math.comb(y, x)))
for y, x in [(461, 461), (2000, 400)]:
    rows.append(("perm", [y, x], math.perm(y, x)))

with open(__file__.replace("makeCombinatoricsFixture.py", "combinatorics.txt"), "w") as out:
    out.write("# made by makeCombinatoricsFixture.py (Python's math.comb, math.perm, math.factorial)\n")
    for name, args, value in rows:
        out.write("%s %s %d %d\n" % (name, " ".join(str(a) for a in args), value, abs(value).bit_length()))
