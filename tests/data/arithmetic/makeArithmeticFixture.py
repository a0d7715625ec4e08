#!/usr/bin/env python3
"""Writes arithmeticReference.txt: random operands of + and - with the sum or
difference correctly rounded to 34 digits, for the tests of the operators.

Every reference is computed exactly first (Python's decimal module in a
context wide enough for the exact result, at least 80 digits; the script
stops if any exact step was inexact), then rounded once to 34 digits, half
even, in the range of decimal128 (emax 6144, emin -6143, clamping on).

Kinds of operands:
  Real Real   two reals of 1 to 34 digits: mixed signs, exponent gaps from 0
              to 60, near-cancellation, exact ties on the 35th digit, very
              large and subnormal magnitudes
  LonI Real   a long integer of up to 20 digits and a real of up to 34
  Real LonI   digits, chosen so that the exact result has at most 39 digits

Lines: op typeY valueY typeX valueX expected (op "add" is Y + X, "sub" is
Y - X). The seed is fixed, so the file is reproducible.

Run: python3 makeArithmeticFixture.py > arithmeticReference.txt
"""
import decimal
import random
import sys

D = decimal.Decimal
ROUND34 = decimal.Context(prec=34, rounding=decimal.ROUND_HALF_EVEN, Emax=6144, Emin=-6143, clamp=1, traps=[])


def exact(op, y, x):
    ctx = decimal.Context(prec=400, Emax=999999, Emin=-999999, traps=[])
    r = ctx.add(y, x) if op == "add" else ctx.subtract(y, x)
    if ctx.flags[decimal.Inexact]:
        sys.exit("inexact exact step")
    return r


def rounded(op, y, x):
    return ROUND34.plus(exact(op, y, x))


def real(rng, digits, exponent):
    coefficient = rng.randrange(10 ** (digits - 1), 10 ** digits)
    sign = rng.choice((0, 1))
    return D((sign, tuple(int(c) for c in str(coefficient)), exponent))


def real_pair(rng, kind):
    if kind == "gap":
        e = rng.randrange(-40, 40)
        gap = rng.randrange(0, 61)
        y = real(rng, rng.randrange(1, 35), e)
        x = real(rng, rng.randrange(1, 35), e - gap)
        return (y, x) if rng.random() < 0.5 else (x, y)
    if kind == "cancel":
        # two 34-digit numbers that agree in their leading digits
        e = rng.randrange(-30, 30)
        y = real(rng, 34, e)
        t = list(y.as_tuple().digits)
        keep = rng.randrange(1, 34)
        for i in range(keep, 34):
            t[i] = rng.randrange(10)
        x = D((y.as_tuple().sign ^ rng.choice((0, 1)), tuple(t), e))
        return y, x
    if kind == "tie":
        # the exact result has 35 digits and ends in 5
        e = rng.randrange(-20, 20)
        y = D((0, tuple(int(c) for c in str(rng.randrange(10 ** 33, 10 ** 34))), e))
        x = D((rng.choice((0, 1)), (5,), e - 1))
        return y, x
    if kind == "huge":
        e = 6111 - rng.randrange(0, 40)
        return real(rng, 34, e), real(rng, rng.randrange(1, 35), e - rng.randrange(0, 40))
    if kind == "tiny":
        e = -6176 + rng.randrange(0, 40)
        return real(rng, rng.randrange(1, 35), e), real(rng, rng.randrange(1, 35), e + rng.randrange(0, 10))
    raise ValueError(kind)


def integer_real_pair(rng):
    n = rng.randrange(1, 21)
    integer = rng.randrange(10 ** (n - 1), 10 ** n) * rng.choice((1, -1))
    # a real whose last digit stands at 10^e with -(39 - n - 1) <= e, so the
    # exact result has at most 39 digits
    low = -(39 - n - 1)
    e = rng.randrange(low, 3)
    digits = rng.randrange(1, 35)
    while digits + e > 39:
        digits -= 1
    return D(integer), real(rng, max(digits, 1), e)


def main():
    rng = random.Random(20240101)
    out = sys.stdout
    out.write("# Made by makeArithmeticFixture.py (Python %d.%d, decimal module): exact sums and differences\n" % sys.version_info[:2])
    out.write("# rounded once to 34 digits half even in the decimal128 range. op typeY valueY typeX valueX expected\n")
    kinds = ["gap"] * 10 + ["cancel"] * 4 + ["tie"] * 3 + ["huge", "tiny"]
    for op in ("add", "sub"):
        for _ in range(220):
            y, x = real_pair(rng, rng.choice(kinds))
            out.write("%s Real %s Real %s %s\n" % (op, y, x, rounded(op, y, x)))
        for _ in range(40):
            i, r = integer_real_pair(rng)
            out.write("%s LonI %s Real %s %s\n" % (op, i, r, rounded(op, i, r)))
        for _ in range(40):
            i, r = integer_real_pair(rng)
            out.write("%s Real %s LonI %s %s\n" % (op, r, i, rounded(op, r, i)))


if __name__ == "__main__":
    main()
