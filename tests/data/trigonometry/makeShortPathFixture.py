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

With --units it writes shortPathUnits.txt instead: `fn UNIT angle
reference` for angles in degrees (DEG), grads (GRAD) and multiples of pi
(MULTPI), each first reduced modulo its full turn exactly (Python's
fractions) and then converted to radians by mpmath: a spread from 1E-300
to 1E6000, 34-digit neighbours of quarter turns, huge and tiny angles, and
the nearest cases of a random search for results near a rounding boundary.

Usage: makeShortPathFixture.py > shortPathSineCosine.txt
       makeShortPathFixture.py --units > shortPathUnits.txt
"""
import fractions
import sys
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


def reference(v, may_be_exact=False):
    """v to 80 digits rounded to odd: truncated, the last digit made odd (v is
    irrational), so that rounding it once more to 34 digits gives the
    rounding of v in every mode, even for a tiny angle whose sine lies
    1E-600 below the angle. With may_be_exact, a v within 1E-1000 of a
    short decimal (sin 30 degrees = 0.5) is that decimal."""
    d = decimal.Decimal(mpmath.nstr(v, 1100, min_fixed=1, max_fixed=0))
    tail = ''.join(map(str, d.as_tuple().digits))[80:]
    if may_be_exact and not (tail.strip('0') and tail.strip('9')):
        return str(decimal.Context(prec=80).plus(d).normalize())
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

FUNCTIONS = (('sin', mp.sin), ('cos', mp.cos), ('tan', mp.tan))
if '--units' not in sys.argv:
    print('# made by makeShortPathFixture.py')
    for name, fn in FUNCTIONS:
        for a in angles:
            print(name, a, reference(fn(mp.mpf(a))))
    sys.exit(0)

# the full turn of each unit, exactly
TURNS = {'DEG': fractions.Fraction(360), 'GRAD': fractions.Fraction(400), 'MULTPI': fractions.Fraction(2)}


def in_radians(unit, a):
    """The angle a (decimal text) of the unit in radians: reduced modulo the
    full turn exactly, then converted."""
    turn = TURNS[unit]
    f = fractions.Fraction(decimal.Decimal(a))
    r = abs(f) % turn
    if f < 0:
        r = -r
    return mp.mpf(r.numerator) / r.denominator * 2 * mp.pi / (turn.numerator / mp.mpf(turn.denominator))


random.seed(47)
unit_angles = {}
for unit, turn in TURNS.items():
    quarter = turn / 4
    chosen = []
    for e in [-300, -40, -17, -5, -2, -1, 0, 1, 2, 3, 5, 17, 30, 34, 100, 300, 900, 2000, 6000]:
        for _ in range(4):
            d = random.randint(1, 34)
            m = random.randint(10 ** (d - 1), 10 ** d - 1)
            chosen.append(('-' if random.random() < 0.3 else '') + f'{m}E{e - d + 1}')
    # 34-digit neighbours of quarter turns (these may go the exact route)
    for k in [1, 2, 3, 4, 7, 1000, 10 ** 20]:
        q = decimal.Decimal(quarter.numerator) / quarter.denominator * k
        for step in ['1E-31', '-1E-31', '1E-20', '-1E-12']:
            chosen.append(str(D34.plus(decimal.Context(prec=100).fma(q, decimal.Decimal(step), q))))
    chosen += ['1E-30', '1E-300', '0.05', '0.5', '1.2345', '100', '1E30', '1E300', '1.234E6000', '-720.5']
    # the nearest of a random search, each function on its own
    with mp.workdps(80):
        for _, fn in FUNCTIONS:
            found = []
            for _ in range(1500):
                d = random.randint(20, 34)
                x = f'{random.randint(10 ** (d - 1), 10 ** d - 1)}E{random.randint(-d - 2, 5)}'
                found.append((boundary_distance(fn(in_radians(unit, x))), x))
            found.sort()
            chosen += [x for _, x in found[:3]]
    unit_angles[unit] = chosen

print('# made by makeShortPathFixture.py --units')
for name, fn in FUNCTIONS:
    for unit, chosen in unit_angles.items():
        for a in chosen:
            v = fn(in_radians(unit, a))
            if abs(v) > mp.mpf(10) ** 1000:
                continue                  # the tangent at a zero cosine
            print(name, unit, a, '0' if abs(v) < mp.mpf(10) ** -1000 else reference(v, may_be_exact=True))
