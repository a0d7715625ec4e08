#!/usr/bin/python3
"""Reference values for the tiny- and huge-argument rules of SIN, TAN,
ARCTAN and ATAN2 in radians, and the tiny-argument rule of ARCSIN, SINH,
TANH, ARSINH and ARTANH.

Writes extremeArguments.txt, one case a line:

    sin x reference        (likewise tan, asin, sinh, tanh, asinh, atanh)
    atan x reference
    atan2 y x reference

Each reference is the value from mpmath written to 60 digits rounded to
odd: truncated, the last digit made odd (no value here is a decimal of 60
digits); rounding it once more to 34 or 16 digits gives the rounding of
the exact value in every mode. The working precision is 100 digits and
twice as many more as the argument (or y/x) has zeros after the point, so
that the difference between sin x and x (x^3/6, 12000 places down for x
near 1E-6100) is resolved, and the digits are checked to decide the
truncation.

The arguments, all of at most 34 digits: tiny ones on and off the
16-digit grid, of both signs, next to the 1E-18 threshold and near the
bottom of the exponent range (1E-6100, 1E-6142, 1E-6143); huge arctangent
arguments from 1E17 to the largest number; pairs (y, x) whose quotient is
huge (either sign of x) or tiny (x > 0, the quotient exact or not, and
x < 0); and random arguments with a fixed seed.

Usage: makeExtremeArgumentFixture.py > extremeArguments.txt
"""
import decimal
import random

import mpmath
from mpmath import mp

random.seed(5049)
DIGITS = 60


def depth_of(v):
    """Zeros after the point of a tiny |v|, 0 for |v| >= 1."""
    e = int(mp.floor(mp.log10(abs(v))))
    return max(0, -e)


def odd60(v, dps):
    """v to 60 digits rounded to odd, from its digits at the working precision."""
    d = decimal.Decimal(mpmath.nstr(v, dps - 20, min_fixed=1, max_fixed=0))
    tail = ''.join(map(str, d.as_tuple().digits))[DIGITS:]
    assert tail.strip('0') and tail.strip('9'), 'the truncation is not decided'
    t = decimal.Context(prec=DIGITS, rounding=decimal.ROUND_DOWN).plus(d)
    sign, digits, exponent = t.as_tuple()
    exponent -= DIGITS - len(digits)
    digits = digits + (0,) * (DIGITS - len(digits))
    digits = digits[:-1] + (digits[-1] | 1,)
    return str(decimal.Decimal((sign, digits, exponent)))


UNITS = {'d': 180, 'g': 200}   # atand, atan2d: degrees; atang, atan2g: grads


def reference(name, args):
    unit = None
    if name in ('atand', 'atang', 'atan2d', 'atan2g'):
        name, unit = name[:-1], UNITS[name[-1]]
    with mp.workdps(50):
        probe = mp.mpf(args[0]) / mp.mpf(args[1]) if name == 'atan2' else mp.mpf(args[0])
    dps = 100 + 2 * depth_of(probe)
    if unit is not None:
        # next to the exact quarter turn (90, 100) the digits run on in nines
        # or zeros as far as the huge argument's magnitude
        dps += 2 * max(0, int(mp.floor(mp.log10(abs(probe)))))
    with mp.workdps(dps):
        a = [mp.mpf(s) for s in args]
        if name == 'sin':
            v = mp.sin(a[0])
        elif name == 'tan':
            v = mp.tan(a[0])
        elif name == 'atan':
            v = mp.atan(a[0])
        elif name in ('asin', 'sinh', 'tanh', 'asinh', 'atanh'):
            v = getattr(mp, name)(a[0])
        else:
            v = mp.atan2(a[0], a[1])
        if unit is not None:
            v = v * unit / mp.pi
        return odd60(v, dps)


def random_digits(n):
    return str(random.randint(10 ** (n - 1), 10 ** n - 1))


def random_tiny(n):
    """A random n-digit number of either sign between 1E-6142 and 1E-18."""
    e = random.choice([random.randint(-60, -19), random.randint(-6142, -19)])
    d = random_digits(n)
    sign = random.choice(['', '-'])
    return '%s%s.%sE%d' % (sign, d[0], d[1:], e)


def random_huge(n):
    e = random.choice([random.randint(17, 60), random.randint(17, 6144)])
    d = random_digits(n)
    sign = random.choice(['', '-'])
    return '%s%s.%sE%d' % (sign, d[0], d[1:], e)


TINY = [
    '1E-30', '-1E-30', '1E-19', '1E-18', '-1E-18', '1E-17',
    '9.999999999999999999999999999999999E-19', '-9.999999999999999999999999999999999E-19',
    '1.000000000000000000000000000000001E-19', '1.234567890123456E-25', '-7.5E-40',
    '1.234567890123456789012345678901234E-20', '-3.141592653589793238462643383279503E-33',
    '1E-6100', '-3.3E-6100', '9.999999999999999999999999999999999E-6100',
    '1E-6142', '-1.5E-6142', '1E-6143', '1.000000000000000000000000000000001E-6143',
]
HUGE = [
    '1E17', '-1E17', '99999999999999999', '1.5E17', '1E30', '1E300', '-1E300',
    '-1.234567890123456789012345678901234E100', '9.999999999999999999999999999999999E6144', '2.5E6000',
]
PAIRS = [
    ('1E300', '1'), ('1E-30', '1'), ('1', '-1E-30'), ('-1E300', '1'), ('1E300', '-1'), ('-1E300', '-1'),
    ('-1', '-1E-30'), ('3', '1E-20'), ('1E17', '1'), ('1E17', '9.999999999999999999999999999999999'),
    ('1E-30', '3'), ('-2E-25', '7'), ('1E-30', '-1'), ('1.234567890123456789012345678901234E-40', '9.87654321E-3'),
    ('1E-6100', '1E5'), ('-7E-6120', '3'), ('1E-6140', '10'), ('1E-6140', '1000'), ('1E-6143', '1'),
    ('9.999999999999999999999999999999999E6144', '1E-6143'), ('1E-19', '1'), ('1E-20', '1'), ('1', '1E19'),
]

TINY_NAMES = ('sin', 'tan', 'atan', 'asin', 'sinh', 'tanh', 'asinh', 'atanh')
cases = []
for x in TINY:
    for name in TINY_NAMES:
        cases.append((name, [x]))
for x in HUGE:
    cases.append(('atan', [x]))
cases += [('atan2', list(p)) for p in PAIRS]
for _ in range(12):
    for n in (34, 16, 3):
        x = random_tiny(n)
        for name in TINY_NAMES:
            cases.append((name, [x]))
        cases.append(('atan', [random_huge(n)]))
        y = random_tiny(n)
        cases.append(('atan2', [y, random_digits(n)]))
        cases.append(('atan2', [random_huge(n), random.choice(['', '-']) + random_digits(n)]))

# The arctangents again in degrees and grads (drawn after every other case,
# so that the lines above stay as they were).
cases += [(name + unit, args) for name, args in list(cases) if name in ('atan', 'atan2') for unit in 'dg']
cases += [('atan2d', ['1', '-1E-30']), ('atan2g', ['-1', '-1E-45']), ('atand', ['-1E45']), ('atang', ['3E39'])]

print('# made by makeExtremeArgumentFixture.py')
for name, args in cases:
    print(name, ' '.join(args), reference(name, args))
