#!/usr/bin/python3
"""Reference values of the real power y^x and the x-th root y^(1/x) at 34
and 16 digits, for the tests of their short paths and items.

Writes shortPathPowers.txt, one case a line:

    pow y x reference
    root y x reference

Each reference is y^x (or y^(1/x)) from mpmath, written to 60 digits
rounded to odd: truncated, the last digit made odd when anything was cut
off, an exact value of at most 60 digits kept as it is; rounding it once
more to 34 or 16 digits gives the rounding of the exact value in every
mode. The working precision is 60 digits and as many more as the result
lies close to 1 (an exponent x of 1E-300 puts the first digit that
differs from 1 300 places down), and 40 more for the guard.

The arguments, all of at most 34 digits: exponents near 0, results near
the largest and the smallest normal numbers (1E6145 and 1E-6143), bases
next to 1, exact results (integer powers, square roots, exact halfway
cases of 34 and 16 digits), integer exponents (which the power takes by
multiplication, up to 2^20), tiny exponents and half-integer ones (which
it takes by a short series and by an integer power times a root), small exponents with bases near 1 to 10, as
the two-word attempt takes them, random arguments with a fixed seed, and
the arguments of a random search whose results lie nearest to a rounding
boundary of 34 and of 16 digits.

Usage: makeShortPathPowerFixture.py > shortPathPowers.txt
"""
import decimal
import random

import mpmath
from mpmath import mp

random.seed(4954)
DIGITS = 60


def reference_of(name, y, x):
    """The reference of y^x or y^(1/x) at a working precision that decides
    60 digits, or None when the result is no normal number of the
    registers."""
    with mp.workdps(100):
        z = mp.mpf(x) * mp.ln(mp.mpf(y)) if name == 'pow' else mp.ln(mp.mpf(y)) / mp.mpf(x)
        depth = max(0, -int(mp.floor(mp.log10(abs(z))))) if z != 0 else 0
    with mp.workdps(DIGITS + 40 + depth):
        yy, xx = mp.mpf(y), mp.mpf(x)
        v = mp.power(yy, xx) if name == 'pow' else mp.power(yy, 1 / xx)
        return reference(v) if in_register(v) else None


def reference(v):
    """v to 60 digits rounded to odd, as text (an exact value kept)."""
    d = decimal.Decimal(mpmath.nstr(v, mp.dps - 10, min_fixed=1, max_fixed=0))
    sign, digits, exponent = d.as_tuple()
    text = ''.join(map(str, digits)).rstrip('0')
    if len(text) <= DIGITS:
        return str(d.normalize(decimal.Context(prec=DIGITS + 10)))
    tail = text[DIGITS:]
    assert tail.strip('9'), 'the truncation is not decided'
    head = list(text[:DIGITS])
    if int(head[-1]) % 2 == 0:
        head[-1] = str(int(head[-1]) + 1)
    e = exponent + len(''.join(map(str, digits))) - DIGITS
    return ('-' if sign else '') + ''.join(head) + 'E' + str(e)


def random_digits(count, low, high):
    """A random number of count digits, the power of ten of its leading
    digit drawn from low to high."""
    digits = str(random.randint(10 ** (count - 1), 10 ** count - 1))
    return digits[0] + '.' + digits[1:] + 'E' + str(random.randint(low, high))


def distance(v, prec):
    """How near v lies to a rounding boundary of prec digits, in units of
    its last digit (a half unit or a unit)."""
    e = int(mpmath.floor(mpmath.log10(abs(v))))
    f = abs(v) / mpmath.mpf(10) ** (e - prec + 1)
    frac = f - mpmath.floor(f)
    return float(min(frac, abs(frac - 0.5), 1 - frac))


def nearest(name, prec, draw, count, tries):
    """The count argument pairs among tries random ones whose results lie
    nearest to a boundary of prec digits (searched at 60 digits)."""
    found = []
    with mp.workdps(60):
        for _ in range(tries):
            y, x = draw()
            v = mp.power(mp.mpf(y), mp.mpf(x)) if name == 'pow' else mp.power(mp.mpf(y), 1 / mp.mpf(x))
            found.append((distance(v, prec), (y, x)))
    found.sort()
    return [a for _, a in found[:count]]


def in_register(v):
    """Whether v is a normal number of the registers' range."""
    return v != 0 and mp.mpf('1E-6143') <= abs(v) < mp.mpf('1E6145')


POWERS = [
    # exponents near 0: results a hair from 1, on either side
    ('0.5', '1E-30'), ('2', '1E-20'), ('2', '-1E-20'), ('7', '1E-300'), ('1.5', '-1E-6000'), ('1E300', '1E-35'),
    ('3.000000000000000000000000000000001', '-2.5E-17'), ('0.99999999999999999999', '1E-20'),
    # bases next to 1
    ('1.000000000000000000000000000000001', '1E15'), ('0.9999999999999999999999999999999999', '12345.678'), ('1.0000001', '100'),
    ('1.00001', '-3.5'), ('0.99999', '0.5'), ('1.0000000000000001', '-7.25'),
    # near the largest and the smallest normal numbers
    ('10', '6144.5'), ('10', '6144.99999'), ('2', '20410'), ('1E300', '20.48'), ('1E-300', '20.47'), ('1E-6000', '1.0238'),
    ('1.1', '146000'), ('1.1', '-146000'), ('10', '-6142.99999'),
    # exact results: integer powers, square roots, halves of 34 and 16 digits
    ('2', '10'), ('1.1', '3'), ('1.25', '3'), ('1.5', '2'), ('2.25', '1.5'), ('4', '-0.5'), ('6.25', '0.5'), ('2', '0.5'),
    ('1E300', '0.5'), ('1.00000000000000005', '2'), ('1.0000000000000005', '1'), ('1.2345678901234565', '1'),
    # integer exponents, which the power takes by multiplication: the
    # largest it takes and one more, negative ones, results at the ends
    ('1.0000001', '1000000'), ('0.999999', '-1048576'), ('1.000001', '1048577'), ('10', '-6143'), ('3', '-5'), ('7', '-1'),
    ('9.999999999999999999999999999999999', '-6143'), ('2', '-20000'), ('1.2345', '-100'), ('0.9999999999999999999999999999999999', '7'),
    # tiny exponents x ln y, taken as 1 + z + z^2/2, on both sides of the
    # edges of that series (2^-43 in two fraction words, 2^-65 in three)
    # and of 1; a result next to the halfway point above 1 at 34 digits
    ('2', '1.6E-13'), ('2', '1.7E-13'), ('10', '-4.9E-14'), ('0.3', '9.4E-14'), ('2', '3.9E-20'), ('2', '4.1E-20'), ('7', '-1.3E-20'),
    ('0.5', '1E-40'), ('1.000000000000000000000000000000001', '0.5000000001'), ('1.000000000000000000000000000000001', '-0.4999999999'),
    # half-integer exponents, taken as y^N sqrt y: negative ones, 0.50,
    # exact results, a halfway case of 16 digits (the square root of
    # 1.2345678901234565^2), the largest N taken and one more
    ('7', '-3.5'), ('2', '-0.5'), ('10', '0.50'), ('4', '2.5'), ('0.25', '-1.5'), ('1.21', '3.5'), ('1.52415787532388296143881150739225', '0.50'),
    ('1.52415787532388296143881150739225', '1.5'), ('1.000001', '1048575.5'), ('1.000001', '1048576.5'), ('0.999999', '-1048575.5'),
    ('3.000000000000000000000000000000001E-300', '-20.5'),
    # the benchmark's arguments
    ('2.718281828459045235360287471352662', '1.2345'), ('1.2345', '100'), ('7', '3.5'),
]

ROOTS = [
    ('2', '3'), ('1.2345', '5'), ('1E300', '7'), ('32', '5'), ('1E-30', '2'), ('10', '2.5'), ('8', '3'), ('27', '-3'), ('0.001', '3'),
    ('5.0625', '4'), ('2', '1'), ('1.0000000000000005', '1'), ('1.000000000000000000000000000000001', '1E15'),
    ('0.9999999999999999999999999999999999', '-3'), ('9.999999999999999999999999999999999E6144', '1.000001'), ('1E-6143', '1.0001'),
    ('1E6000', '0.98'), ('7', '123456789.123'), ('1.5', '-2.5'),
]


def cases():
    pows = list(POWERS)
    for _ in range(24):                           # the two-word attempt's arguments
        y = random_digits(34, -1, 1)
        x = random_digits(random.choice([1, 3, 16, 34]), -3, 0)
        pows.append((y, ('-' if random.random() < 0.4 else '') + x))
    for _ in range(24):
        y = random_digits(34, -300, 300)
        x = random_digits(34, -3, 1)
        pows.append((y, ('-' if random.random() < 0.4 else '') + x))
    for _ in range(24):                           # integer exponents
        y = random_digits(random.choice([1, 5, 17, 34]), -3, 3)
        pows.append((y, str(random.choice([-1, 1]) * random.randint(2, 400))))
    pows += nearest('pow', 34, lambda: (random_digits(34, -1, 1), str(random.randint(-60, 60) or 3)), 10, 3000)
    pows += nearest('pow', 34, lambda: (random_digits(34, -1, 1), random_digits(34, -2, 0)), 10, 3000)
    pows += nearest('pow', 16, lambda: (random_digits(16, -1, 1), random_digits(16, -2, 0)), 10, 3000)
    roots = list(ROOTS)
    for _ in range(24):
        y = random_digits(34, -300, 300)
        x = random_digits(random.choice([1, 16, 34]), 0, 2)
        roots.append((y, ('-' if random.random() < 0.3 else '') + x))
    roots += nearest('root', 34, lambda: (random_digits(34, -2, 2), random_digits(34, 0, 1)), 10, 3000)
    roots += nearest('root', 16, lambda: (random_digits(16, -2, 2), random_digits(16, 0, 1)), 10, 3000)
    # tiny exponents whose x ln y lies about the edge of the short series
    # (drawn last, so that the draws above stay as they were)
    pows += nearest('pow', 34, lambda: (random_digits(34, -1, 1), ('-' if random.random() < 0.5 else '') + random_digits(34, -14, -12)), 10, 3000)
    lines = []
    for name, pairs in (('pow', pows), ('root', roots)):
        for y, x in pairs:
            r = reference_of(name, y, x)
            if r is not None:
                lines.append('%s %s %s %s' % (name, y, x, r))
    return lines


def main():
    print('# made by makeShortPathPowerFixture.py')
    for line in cases():
        print(line)


if __name__ == '__main__':
    main()
