#!/usr/bin/python3
"""Reference values for the 34-digit short paths of the logarithms (ln,
log10, log2), the exponentials (e^x, 10^x, 2^x) the x-th root y^(1/x), the complex square root and the real part of the
complex logarithm, ln |a + bi|.

Writes shortPathLogarithms.txt, one case a line:

    ln|log10|log2|exp|exp10|exp2 x reference
    root y x reference
    csqrt a b realReference imagReference
    lnabs a b reference

The references are computed by mpmath at 1300 digits (e^x of a tiny x
needs the digits 300 places below the leading one) and written to 80
digits rounded to odd: truncated, the last digit made odd when anything was
cut off, an exact value of at most 80 digits kept as it is; rounding such a
reference once more to 34 or fewer digits gives the rounding of the exact
value in every mode.

The arguments, all of at most 34 digits: a spread per function (tiny, next
to 1, the switches of the kernels: the range limits, the halves of 10^x,
exact results that the kernels leave to the general route and their
neighbours, the benchmark arguments, huge), random arguments drawn with a
fixed seed, and the arguments of a random search whose results lie nearest
to a rounding boundary of 34 digits.

Usage: makeShortPathLogarithmFixture.py > shortPathLogarithms.txt
"""
import decimal
import random

import mpmath
from mpmath import mp

random.seed(4949)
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
    """A random 34-digit number, the power of ten of its leading digit
    drawn from low to high."""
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
            found.append((distance(fn(*[mp.mpf(t) for t in a])), a))
    found.sort()
    return [a for _, a in found[:count]]


FUNCTIONS = {
    'ln': mp.ln,
    'log10': mp.log10,
    'log2': lambda x: mp.log(x, 2),
    'exp': mp.exp,
    'exp10': lambda x: mp.mpf(10) ** x,
    'exp2': lambda x: mp.mpf(2) ** x,
}

SPREAD = {
    'ln': ['1E-300', '1E-30', '0.5', '1.0000001', '1.2345', '100', '1E300', '1E6144', '9.999999999999999999999999999999999E6144',
           '1E-6143', '0.9999999999999999999999999999999999', '1.000000000000000000000000000000001', '1.00001', '0.99999',
           '1.0000000000000001', '2', '10', '2.718281828459045235360287471352662', '7.999999999999999999999999999999999'],
    'log10': ['1E-30', '0.5', '1.0000001', '1.2345', '100', '1E300', '1000', '1000.000000000000000000000000000001',
              '999.9999999999999999999999999999999', '2', '3.162277660168379332', '1E-6143', '9.999999999999999999999999999999999E6144'],
    'log2': ['1E-30', '0.5', '1.0000001', '1.2345', '100', '1E300', '1024', '0.125', '1023.999999999999999999999999999999',
             '3', '10', '1E-6143', '9.999999999999999999999999999999999E6144'],
    'exp': ['1E-300', '-1E-300', '1E-40', '1E-30', '1E-5', '0.5', '1.2345', '100', '-700', '1000', '-1', '2.302585092994045684017991454684364',
            '13999.99', '-13999.99', '14000', '-14000', '230.2585092994045684017991454684364'],
    'exp10': ['1E-30', '1E-5', '0.5', '-0.5', '1.5', '2.4999999999999999', '1.2345', '100.1', '-700.3', '0.3010299956639811952137388947244930',
              '6143.9', '-6142.9', '6199.5', '-6199.5', '2', '-3'],
    'exp2': ['1E-30', '1E-5', '0.5', '1.2345', '1000', '1000.5', '-1074.25', '3.321928094887362347870319429489390', '20000', '-19999.5',
             '10', '-7', '20400.5', '0.9999999999999999999999999999999999'],
}

RANGES = {'ln': (-300, 300), 'log10': (-300, 300), 'log2': (-300, 300), 'exp': (-30, 3), 'exp10': (-30, 3), 'exp2': (-30, 3)}


def in_register(v):
    """Whether v is a normal number of the registers' range."""
    return v != 0 and mp.mpf('1E-6143') <= abs(v) < mp.mpf('1E6145')


def real_cases():
    cases = []
    for name, fn in FUNCTIONS.items():
        args = list(SPREAD[name])
        low, high = RANGES[name]
        for _ in range(30):
            x = random34(low, high)
            if name.startswith('exp') and random.random() < 0.4:
                x = '-' + x
            args.append(x)
        for _ in range(15):   # next to 1
            zeros = random.randint(0, 30)
            tail = str(random.randint(1, 10 ** (32 - zeros) - 1)).zfill(32 - zeros)
            if not name.startswith('l'):
                args.append(random34(-3, 0))
            elif random.random() < 0.5:
                args.append('1.' + '0' * zeros + tail)
            else:
                args.append('0.' + '9' * (zeros + 1) + tail)
        args += [a[0] for a in nearest(fn, lambda: (random34(-2, 2),), 12, 3000)]
        for a in args:
            with mp.workdps(WORK):
                v = fn(mp.mpf(a))
                if in_register(v):
                    cases.append('%s %s %s' % (name, a, reference(v)))
    return cases


def root(y, x):
    return mp.power(y, 1 / x)


def root_cases():
    pairs = [('2', '3'), ('1.2345', '5'), ('1E300', '7'), ('32', '5'), ('1E-30', '2'), ('10', '2.5'), ('8', '3'),
             ('8.000000000000000000000000000000001', '3'), ('7.999999999999999999999999999999999', '3'), ('2', '-3'),
             ('0.5', '1'), ('1E6000', '1.5'), ('1E-6000', '-1.5'), ('3', '9.999999999999999'), ('3', '10'), ('3', '123456789012345.6'),
             ('9.999999999999999999999999999999999E6144', '0.9999999999999999999999999999999999'), ('2', '1E15'), ('1.5', '2')]
    for _ in range(40):
        y = random34(-300, 300)
        x = random34(0, 3)
        if random.random() < 0.3:
            x = '-' + x
        pairs.append((y, x))
    pairs += nearest(root, lambda: (random34(-2, 2), random34(0, 1)), 12, 3000)
    cases = []
    for y, x in pairs:
        with mp.workdps(WORK):
            v = root(mp.mpf(y), mp.mpf(x))
            if in_register(v):
                cases.append('root %s %s %s' % (y, x, reference(v)))
    return cases


def csqrt_cases():
    pairs = [('1.2345', '0.5'), ('-4', '1E-30'), ('1E300', '1E300'), ('0.5', '-2'), ('0', '2'), ('0', '-1E-300'), ('3', '4'),
             ('-3', '-4'), ('1', '1E-100'), ('-1', '1E-100'), ('1E-100', '1'), ('-1E-100', '-1'), ('1E6000', '-1E-6000'),
             ('-9.999999999999999999999999999999999E6144', '1'), ('99.99999999999999999999999999999999', '1E-31'),
             ('-0.001', '0.01'), ('5', '-12.00000000000000000000000000000001'), ('1E-6143', '1E-6143')]
    for _ in range(40):
        a = random34(-30, 30)
        b = random34(-30, 30)
        pairs.append((('-' if random.random() < 0.5 else '') + a, ('-' if random.random() < 0.5 else '') + b))
    pairs += nearest(lambda a, b: mp.sqrt(mp.mpc(a, b)).real, lambda: (random34(-2, 2), random34(-2, 2)), 6, 1500)
    pairs += nearest(lambda a, b: mp.sqrt(mp.mpc(a, b)).imag, lambda: ('-' + random34(-2, 2), random34(-2, 2)), 6, 1500)
    cases = []
    for a, b in pairs:
        with mp.workdps(WORK):
            v = mp.sqrt(mp.mpc(mp.mpf(a), mp.mpf(b)))
            if in_register(v.real) and in_register(v.imag):
                cases.append('csqrt %s %s %s %s' % (a, b, reference(v.real), reference(v.imag)))
    return cases


def lnabs_cases():
    pairs = [('1.2345', '0.5'), ('-1', '1E-30'), ('1E300', '1'), ('0.5', '-2'), ('0.6', '0.8'), ('0.6', '-0.8000000000000000000000000000000001'),
             ('1', '1E-20'), ('-1E-300', '1E-300'), ('3', '4'), ('1E6144', '-9E6144'), ('1E-6143', '2E-6143'), ('-7', '1E-100'),
             ('9.999999999999999999999999999999999', '9.999999999999999999999999999999999'), ('0.1', '0.99'), ('1E-5', '-1')]
    for _ in range(40):
        a = random34(-300, 300)
        b = random34(-300, 300) if random.random() < 0.5 else random34(-3, 3)
        pairs.append((('-' if random.random() < 0.5 else '') + a, ('-' if random.random() < 0.5 else '') + b))
    pairs += nearest(lambda a, b: mp.log(abs(mp.mpc(a, b))), lambda: (random34(-2, 2), random34(-2, 2)), 8, 2000)
    cases = []
    for a, b in pairs:
        with mp.workdps(WORK):
            v = mp.log(abs(mp.mpc(mp.mpf(a), mp.mpf(b))))
            if v != 0:
                cases.append('lnabs %s %s %s' % (a, b, reference(v)))
    return cases


def main():
    print('# made by makeShortPathLogarithmFixture.py')
    for line in real_cases() + root_cases() + csqrt_cases() + lnabs_cases():
        print(line)


if __name__ == '__main__':
    main()
