#!/usr/bin/env python3
"""Writes referenceDigits.txt: pi, e, ln 2 and the square root of 2 in decimal,
for the tests of the constants table.

The methods are chosen to differ from those of the table's generator (the
Chudnovsky series for pi, the series of 1/k! for e, atanh(1/3) for ln 2):
  pi     Machin's formula pi/4 = 4 atan(1/5) - atan(1/239)
  e      the convergents of its continued fraction [2; 1, 2, 1, 1, 4, 1, 1, 6, ...]
  ln 2   the series sum 1/(k 2^k)
  sqrt 2 math.isqrt
All in integer arithmetic with guard digits; the digits written are truncated,
not rounded.

Run: python3 makeConstantsFixture.py > referenceDigits.txt
"""
import math
import sys

GUARD = 30


def atan_inverse(x, scale):
    """atan(1/x) * scale, by the Gregory series."""
    total = 0
    term = scale // x
    x2 = x * x
    k = 0
    while term:
        total += term // (2 * k + 1) if k % 2 == 0 else -(term // (2 * k + 1))
        term //= x2
        k += 1
    return total


def pi_digits(n):
    scale = 10 ** (n + GUARD)
    return (4 * (4 * atan_inverse(5, scale) - atan_inverse(239, scale))) // 10 ** GUARD


def e_digits(n):
    # continued fraction terms 2; 1, 2, 1, 1, 4, 1, 1, 6, ...
    def terms():
        yield 2
        k = 1
        while True:
            yield 1
            yield 2 * k
            yield 1
            k += 1
    p0, q0, p1, q1 = 1, 0, 0, 1
    for a in terms():
        p0, p1 = a * p0 + p1, p0
        q0, q1 = a * q0 + q1, q0
        # |e - p/q| < 1/q^2
        if q0 * q0 > 10 ** (2 * (n + GUARD)):
            break
    return p0 * 10 ** n // q0


def ln2_digits(n):
    scale = 10 ** (n + GUARD)
    total = 0
    k = 1
    power = 2
    while True:
        term = scale // (k * power)
        if term == 0:
            break
        total += term
        k += 1
        power *= 2
    return total // 10 ** GUARD


def sqrt2_digits(n):
    return math.isqrt(2 * 10 ** (2 * n))


def text(value, n):
    s = str(value).rjust(n + 1, "0")
    return s[:-n] + "." + s[-n:]


def main():
    sys.set_int_max_str_digits(100000)
    out = sys.stdout
    out.write("# Produced by makeConstantsFixture.py (Python %d.%d, integer arithmetic): "
              "pi by Machin's formula, e by its continued fraction, ln 2 by sum 1/(k 2^k), "
              "sqrt 2 by math.isqrt; digits truncated.\n" % sys.version_info[:2])
    out.write("pi %s\n" % text(pi_digits(6200), 6200))
    out.write("e %s\n" % text(e_digits(1100), 1100))
    out.write("ln2 %s\n" % text(ln2_digits(1100), 1100))
    out.write("sqrt2 %s\n" % text(sqrt2_digits(1100), 1100))


main()
