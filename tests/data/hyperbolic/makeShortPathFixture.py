#!/usr/bin/python3
"""Reference values for the 34-digit short paths of sinh, cosh, tanh,
arsinh, arcosh, artanh, the cube root, the real power y^x and the complex sine, cosine
and exponential.

Writes shortPathHyperbolic.txt, one case a line:

    sinh|cosh|tanh|arsinh|arcosh|artanh|cbrt x reference
    pow y x reference
    csin|ccos|cexp a b realReference imagReference

The references are computed by mpmath at 1300 digits (tiny arguments down
to 1E-300 need the corrections 600 digits below the leading one) and
written to 80 digits rounded to odd: truncated, the last digit made odd
when anything was cut off, an exact value of at most 80 digits kept as it
is (tanh of an argument beyond 1500, which rounds to 1 even at 1300
digits, is written as 80 nines, for it lies below 1); rounding such a reference once more to 34 or fewer digits gives the
rounding of the exact value in every mode.

The arguments, all of at most 34 digits: a spread per function (tiny, the
edges of the kernels' ranges, the benchmark arguments, large), random
arguments drawn with a fixed seed, and the arguments of a random search
whose results lie nearest to a rounding boundary of 34 digits (a half
unit, or a unit for the directed modes).

Usage: makeShortPathFixture.py > shortPathHyperbolic.txt
"""
import decimal
import random

import mpmath
from mpmath import mp

random.seed(3134)
WORK = 1300


def reference(v):
    """v (an mpf at WORK digits) to 80 digits rounded to odd, as text."""
    if v == 0:
        return '0'
    d = decimal.Decimal(mpmath.nstr(v, WORK - 20, min_fixed=1, max_fixed=0))
    sign, digits, exponent = d.as_tuple()
    text = ''.join(map(str, digits)).rstrip('0')
    if len(text) <= 80:
        return str(d.normalize(decimal.Context(prec=90)))
    tail = text[80:]
    assert tail.strip('9'), 'the truncation is not decided'
    head = list(text[:80])
    if int(head[-1]) % 2 == 0:
        head[-1] = str(int(head[-1]) + 1)
    e = exponent + len(''.join(map(str, digits))) - 80
    return ('-' if sign else '') + ''.join(head) + 'E' + str(e)


def random34(low, high):
    """A random 34-digit number: random digits, the power of ten of the
    leading one drawn from low to high."""
    digits = str(random.randint(10 ** 33, 10 ** 34 - 1))
    return digits[0] + '.' + digits[1:] + 'E' + str(random.randint(low, high))


def distance(v, prec=34):
    """How near v lies to a rounding boundary of prec digits, in units of
    its last digit (a half unit or a unit)."""
    if v == 0:
        return 1
    e = int(mpmath.floor(mpmath.log10(abs(v))))
    f = abs(v) / mpmath.mpf(10) ** (e - prec + 1)
    frac = f - mpmath.floor(f)
    return float(min(frac, abs(frac - 0.5), 1 - frac))


def nearest(fn, draw, count, tries):
    """The count arguments among tries random ones whose results lie
    nearest to a boundary (searched at 60 digits)."""
    found = []
    with mp.workdps(60):
        for _ in range(tries):
            a = draw()
            v = fn(*[mp.mpf(t) for t in a])
            found.append((distance(v), a))
    found.sort()
    return [a for _, a in found[:count]]


def real_cases():
    spread = {
        'sinh': ['1E-300', '-8E-300', '1.5E-200', '1E-30', '-1E-17', '5.477225575051661134569697828008021E-17',
                 '1E-5', '-0.0123', '0.09999999999999999999999999999999999', '0.1', '0.5', '-0.5',
                 '1.2345', '2.5', '-10', '100', '5000', '-5000', '9999.999'],
        'cosh': ['1E-300', '1E-30', '1E-17', '-1E-10', '1E-5', '0.0999', '0.1', '0.5', '1.2345', '-2.5',
                 '10', '100', '5000', '9999.999'],
        'tanh': ['1E-300', '-1E-30', '1E-17', '1E-5', '0.09999', '0.1', '0.5', '-1.2345', '10', '40', '47',
                 '48', '-59.99', '60', '61', '100', '1E300'],
        'arsinh': ['1E-300', '-1E-30', '1E-5', '0.0156249', '0.015625', '-0.0156251', '0.5', '1.2345', '100',
                   '12345678.9', '99999999.99', '100000000', '-1E12', '1E20', '1E300', '-1E6000'],
        'arcosh': ['1.000000000000000000000000000000001', '1.00000000000000001', '1.0000001', '1.2345', '1.5', '2',
                   '10', '100', '99999999.9', '100000000', '1E20', '1E300', '1E6000'],
        'artanh': ['1E-300', '-1E-30', '1E-5', '0.0156249', '0.015625', '-0.0156251', '0.09999', '0.5', '-0.3',
                   '0.9999999', '-0.75', '0.999999999999999999999999999999999', '-0.9999999999999999999999999999999999',
                   '0.1234567890123456789012345678901234'],
        'cbrt': ['1E-300', '-1E-299', '2E-298', '1E-30', '0.5', '-2', '1.2345', '27', '-0.001', '1000', '999.9999',
                 '7.999999999999999999999999999999999', '1E300', '3E6000', '-1.5E-6000'],
    }
    functions = {'sinh': mp.sinh, 'cosh': mp.cosh, 'tanh': mp.tanh, 'arsinh': mp.asinh, 'arcosh': mp.acosh,
                 'artanh': mp.atanh,
                 'cbrt': lambda x: mp.cbrt(x) if x >= 0 else -mp.cbrt(-x)}
    ranges = {'sinh': (-300, 3), 'cosh': (-300, 3), 'tanh': (-300, 2), 'arsinh': (-300, 300), 'arcosh': (0, 300), 'artanh': (-300, -1),
              'cbrt': (-6000, 6000)}
    cases = []
    for name, fn in functions.items():
        args = list(spread[name])
        low, high = ranges[name]
        for _ in range(40):
            x = random34(low, high)
            args.append(('-' if random.random() < 0.3 and name != 'arcosh' else '') + x)
        if name == 'artanh':   # just below 1 in magnitude, 34 digits
            for _ in range(20):
                nines = random.randint(1, 30)
                args.append(('-' if random.random() < 0.5 else '') + '0.' + '9' * nines
                            + str(random.randint(0, 10 ** (34 - nines) - 1)).zfill(34 - nines))
        if name == 'arcosh':   # just above 1, 34 digits
            for _ in range(30):
                zeros = random.randint(0, 31)
                args.append('1.' + '0' * zeros + str(random.randint(1, 10 ** (33 - zeros) - 1)).zfill(33 - zeros))
        low = 0 if name == 'arcosh' else -2   # arcosh above 1 only
        high = -1 if name == 'artanh' else 1   # artanh below 1
        for _ in range(20):   # the usual working range of the two routes
            args.append(random34(low, high))
        args += [a[0] for a in nearest(fn, lambda: (random34(max(low, -3), high),), 12, 4000)]
        for a in args:
            with mp.workdps(WORK):
                v = fn(mp.mpf(a))
                if name == 'tanh' and abs(v) == 1:
                    # 1 - |tanh x| = 2 e^-2|x| is far below the working
                    # precision: the value lies just inside (-1, 1)
                    text = ('-' if v < 0 else '') + '0.' + '9' * 80
                else:
                    text = reference(v)
                cases.append('%s %s %s' % (name, a, text))
    return cases


def power_cases():
    pairs = [('2.718281828459045235360287471352662', '1.2345'), ('1.2345', '100'), ('0.5', '1E-30'),
             ('1E300', '0.5'), ('7', '3.5'), ('2', '10'), ('4', '0.5'), ('0.5', '50'), ('10', '-300'),
             ('1.0000001', '1000000'), ('1E-300', '-2'), ('3', '-0.5'), ('123.456', '-7.89'),
             ('0.999999999999', '123456789'), ('2', '0.5'), ('1.5', '2'), ('9', '0.5'), ('5', '3'),
             ('1E-100', '0.3'), ('6.02214076E23', '1.5')]
    for _ in range(40):
        y = random34(-30, 30)
        x = random34(-30, 1)
        if random.random() < 0.4:
            x = '-' + x
        pairs.append((y, x))
    pairs += nearest(lambda y, x: mp.power(y, x), lambda: (random34(-2, 2), random34(-2, 1)), 12, 4000)
    cases = []
    for y, x in pairs:
        with mp.workdps(WORK):
            cases.append('pow %s %s %s' % (y, x, reference(mp.power(mp.mpf(y), mp.mpf(x)))))
    return cases


def complex_cases():
    pairs = [('1.2345', '0.5'), ('1E-30', '1E-30'), ('100', '3'), ('0.5', '20'), ('-2', '-0.7'), ('3', '1E-5'),
             ('1E-5', '-1.2345'), ('-0.25', '1E-17'), ('7.5', '100'), ('1E10', '2'), ('0.001', '9999'),
             ('0', '1.2345'), ('-700', '3'), ('13999', '-0.5'), ('-13999', '2')]
    for _ in range(30):
        a = random34(-20, 3)
        b = random34(-20, 2)
        pairs.append((('-' if random.random() < 0.3 else '') + a, ('-' if random.random() < 0.3 else '') + b))
    cases = []
    for name, fn in (('csin', mp.sin), ('ccos', mp.cos), ('cexp', mp.exp)):
        chosen = pairs + nearest(lambda a, b: fn(mp.mpc(a, b)).real, lambda: (random34(-2, 1), random34(-2, 1)), 6, 1500)
        chosen += nearest(lambda a, b: fn(mp.mpc(a, b)).imag, lambda: (random34(-2, 1), random34(-2, 1)), 6, 1500)
        for a, b in chosen:
            if name == 'cexp' and abs(float(a)) > 14000:
                continue   # e^a beyond the register range
            with mp.workdps(WORK):
                v = fn(mp.mpc(mp.mpf(a), mp.mpf(b)))
                cases.append('%s %s %s %s %s' % (name, a, b, reference(v.real), reference(v.imag)))
    return cases


def main():
    print('# made by makeShortPathFixture.py')
    for line in real_cases() + power_cases() + complex_cases():
        print(line)


if __name__ == '__main__':
    main()
