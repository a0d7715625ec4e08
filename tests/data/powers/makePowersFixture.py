#!/usr/bin/env python3
"""Writes powers.txt: arguments and reference values of the exponential,
logarithm, power and root items, for their accuracy tests.

The references come from Python's decimal module at 80 digits (its exp, ln,
log10, sqrt and power are correctly rounded), independent of the
calculator's code, and are written rounded half-even to 34 significant
digits, the precision of a register.

Line format (blank-separated; lines starting with # are comments):
  <function> <argument>... <reference>
  one argument:  exp expm1 pow10 pow2 ln ln1p log10 log2 sqrt cbrt
  two arguments: pow y x (y^x), xthroot y x, logxy y x (log of y to base x)

The arguments come from a seeded generator, so the file is reproducible:
  python3 makePowersFixture.py > powers.txt
"""
import random
from decimal import Decimal, getcontext, localcontext

getcontext().prec = 80
rng = random.Random(20261221)


def arg(lo, hi):
    """An argument between lo and hi (the shortest decimal form of a float)."""
    with localcontext() as c:
        c.prec = 34
        return +Decimal(repr(rng.uniform(lo, hi)))


def out(value):
    with localcontext() as c:
        c.prec = 34
        return format(+value, 'E')


def cbrt(x):
    r = abs(x) ** (Decimal(1) / Decimal(3))
    return -r if x < 0 else r


one = {
    'exp': (lambda x: x.exp(), [(-200, 200), (-1, 1)]),
    'expm1': (lambda x: x.exp() - 1, [(-1e-3, 1e-3), (-5, 5)]),
    'pow10': (lambda x: (x * Decimal(10).ln()).exp(), [(-50, 50)]),
    'pow2': (lambda x: (x * Decimal(2).ln()).exp(), [(-300, 300)]),
    'ln': (lambda x: x.ln(), [(1e-9, 1e9), (0.5, 2)]),
    'ln1p': (lambda x: (1 + x).ln(), [(-1e-4, 1e-4), (-0.9, 50)]),
    'log10': (lambda x: x.log10(), [(1e-20, 1e20)]),
    'log2': (lambda x: x.ln() / Decimal(2).ln(), [(1e-5, 1e9)]),
    'sqrt': (lambda x: x.sqrt(), [(1e-10, 1e10)]),
    'cbrt': (lambda x: cbrt(x), [(-1e9, 1e9)]),
}

print('# made by makePowersFixture.py; python3 decimal at 80 digits, rounded to 34')
for name, (f, ranges) in one.items():
    for lo, hi in ranges:
        for _ in range(6):
            x = arg(lo, hi)
            print(name, out(x), out(f(x)))

for _ in range(8):
    y, x = arg(0.01, 100), arg(-20, 20)
    print('pow', out(y), out(x), out(y ** x))
for _ in range(4):
    y, x = -abs(arg(0.5, 20)), Decimal(rng.randint(-15, 15))
    print('pow', out(y), out(x), out(y ** x))
for _ in range(8):
    y, x = arg(0.01, 1e6), arg(0.5, 12)
    print('xthroot', out(y), out(x), out(y ** (1 / x)))
for _ in range(8):
    y, x = arg(0.01, 1e6), arg(1.5, 100)
    print('logxy', out(y), out(x), out(y.ln() / x.ln()))
