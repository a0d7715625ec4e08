#!/usr/bin/python3
"""Reference values for the 34-digit short path of SIN, COS and TAN.

Writes shortPathSineCosine.txt: one line per function and angle (radians,
at most 34 digits), `fn angle reference` with the reference to 80 digits
rounded to odd, computed by mpmath at 1200 digits of working precision (enough for angles
up to 1E900). The angles: a spread from 1E-300 to 1E899 drawn with a fixed
seed; angles whose results lie near a rounding boundary of 34 digits (tiny
angles whose x^3/6, x^3/3 or x^2/2 is half a unit or a unit of the 34th
digit, and the nearest cases of a random search); 34-digit neighbours of
multiples of pi/2; and the usual benchmark arguments.

Usage: makeShortPathFixture.py > shortPathSineCosine.txt
"""
import decimal
import random

import mpmath
from mpmath import mp

mp.dps = 1200
random.seed(31)
D34 = decimal.Context(prec=34)


def digits34(v):
    """v rounded to 34 significant digits, as text."""
    return str(D34.plus(decimal.Decimal(mpmath.nstr(v, 60, min_fixed=1, max_fixed=0))))


def reference(v):
    """v to 80 digits rounded to odd: truncated, the last digit made odd (v is
    irrational), so that rounding it once more to 34 digits gives the
    rounding of v in every mode, even for a tiny angle whose sine lies
    1E-600 below the angle."""
    d = decimal.Decimal(mpmath.nstr(v, 1100, min_fixed=1, max_fixed=0))
    tail = ''.join(map(str, d.as_tuple().digits))[80:]
    assert tail.strip('0') and tail.strip('9'), 'the truncation is not decided'
    t = decimal.Context(prec=80, rounding=decimal.ROUND_DOWN).plus(d)
    sign, digits, exponent = t.as_tuple()
    digits = digits + (0,) * (80 - len(digits))
    exponent = t.as_tuple().exponent - (80 - len(t.as_tuple().digits))
    digits = digits[:-1] + (digits[-1] | 1,)
    return str(decimal.Decimal((sign, digits, exponent)))


def boundary_distance(v):
    """Distance of v from the nearest 34-digit rounding boundary (a number
    or a midpoint), in units of the 34th digit."""
    d = decimal.Decimal(mpmath.nstr(v, 60, min_fixed=1, max_fixed=0))
    scaled = abs(d).scaleb(33 - d.adjusted())        # 34 digits before the point
    frac = scaled - scaled.to_integral_value(rounding=decimal.ROUND_FLOOR)
    return min(frac, abs(frac - decimal.Decimal('0.5')), 1 - frac)


angles = []
for e in [-300, -40, -20, -17, -12, -5, -3, -2, -1, 0, 1, 2, 3, 5, 10, 17, 22, 30, 34, 60, 100, 300, 500, 899]:
    for _ in range(5):
        d = random.randint(1, 34)
        m = random.randint(10 ** (d - 1), 10 ** d - 1)
        angles.append(('-' if random.random() < 0.3 else '') + f'{m}E{e - d + 1}')

# tiny angles whose series terms land on a boundary: x^3/6 (sine), x^3/3
# (tangent) and x^2/2 (cosine) of t units of the 34th digit (1E-50 for
# x near 1E-17, 1E-34 below 1), t = 0.5, 1, 2.5
for t in ['0.5', '1', '2.5']:
    unit = mp.mpf(t) * mp.mpf(10) ** -50
    angles.append(digits34(mp.cbrt(6 * unit)))
    angles.append(digits34(mp.cbrt(3 * unit)))
    angles.append(digits34(mp.sqrt(2 * mp.mpf(t) * mp.mpf(10) ** -34)))

# the nearest of a random search, each function on its own
with mp.workdps(60):
    for fn in (mp.sin, mp.cos, mp.tan):
        found = []
        for _ in range(4000):
            d = random.randint(20, 34)
            x = f'{random.randint(10 ** (d - 1), 10 ** d - 1)}E{random.randint(-d - 2, 5)}'
            found.append((boundary_distance(fn(mp.mpf(x))), x))
        found.sort()
        angles += [x for _, x in found[:4]]

# neighbours of multiples of pi/2 (the short path may leave them to the
# general route; their results must be right either way)
for k in [1, 2, 3, 4, 7, 710, 10 ** 6, 10 ** 20]:
    x = k * mp.pi / 2
    angles.append(digits34(x))
    angles.append(digits34(x + abs(x) * mp.mpf(10) ** -30))

angles += ['1E-30', '0.5', '1.2345', '100', '1E30', '1E300', '1.570796326794896619231321691639751']

print('# made by makeShortPathFixture.py')
for name, fn in (('sin', mp.sin), ('cos', mp.cos), ('tan', mp.tan)):
    for a in angles:
        print(name, a, reference(fn(mp.mpf(a))))
