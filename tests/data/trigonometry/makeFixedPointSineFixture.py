#!/usr/bin/env python3
"""Writes fixedPointSineCosine.txt: sine, cosine and tangent of small radian
angles, for the test of the sine/cosine kernel at contexts of up to 51
digits (which computes in binary fixed point).

Each line is "kind angle sin cos tan" with the angle as written (34 or 51
significant digits) and the values rounded half-even to 80 significant
digits. The values come from the plain Taylor series of the angle itself
(no table, no splitting of the angle) at a precision of 130 digits, so that
tiny angles keep their relative precision; tan = sin / cos.

Kinds:
  spread  angles spread evenly at random over [-pi/4, pi/4]
  table   angles at and beside the multiples of 1/128 below 1 (the table
          angles j/64 and the points where the kernel changes from one to
          the next)
  tiny    angles of 1E-3 down to 1E-5000 in magnitude, where sin x is x
          to most or all of its digits

Run: python3 makeFixedPointSineFixture.py > fixedPointSineCosine.txt
"""
import random
from decimal import Decimal as D, Context, ROUND_HALF_EVEN, setcontext, localcontext

setcontext(Context(prec=130, Emax=999999, Emin=-999999))
OUT_DIGITS = 80


def sin_cos(x):
    """sin x and cos x by their Taylor series, |x| <= 1."""
    with localcontext() as ctx:
        ctx.prec = 130
        x2 = x * x
        term, s, k = x, x, 1
        while True:
            term = -term * x2 / ((2 * k) * (2 * k + 1))
            if term == 0 or abs(term) < abs(s) * D('1E-140'):
                break
            s += term
            k += 1
        term, c, k = D(1), D(1), 1
        while True:
            term = -term * x2 / ((2 * k - 1) * (2 * k))
            if term == 0 or abs(term) < D('1E-140'):
                break
            c += term
            k += 1
        return s, c


def rounded(v):
    return Context(prec=OUT_DIGITS, rounding=ROUND_HALF_EVEN, Emax=999999, Emin=-999999).plus(v)


def digits_text(rng, digits):
    """A random coefficient of exactly the given number of digits."""
    first = str(rng.randint(1, 9))
    return first + ''.join(str(rng.randint(0, 9)) for _ in range(digits - 1))


def line(kind, x):
    s, c = sin_cos(x)
    t = s / c
    return '%s %s %s %s %s' % (kind, str(x), str(rounded(s)), str(rounded(c)), str(rounded(t)))


def main():
    rng = random.Random(20261227)
    # pi/4 to 60 digits
    pi_on_4 = D('0.785398163397448309615660845819875721049292349843776455243736')
    lines = []

    # spread: 200 angles of 34 digits and 100 of 51 digits in [-pi/4, pi/4]
    for digits, count in ((34, 200), (51, 100)):
        for _ in range(count):
            with localcontext() as ctx:
                ctx.prec = digits
                u = D(rng.randint(0, 10 ** 40)) / D(10 ** 40)
                x = +(pi_on_4 * (2 * u - 1))
            lines.append(line('spread', x))

    # table: the multiples of 1/128 (every table angle and every point
    # halfway between two), exactly and 1E-30 beside them
    for j in range(1, 128):
        point = D(j) / D(128)
        for x in (point, point - D('1E-30'), point + D('1E-30')):
            with localcontext() as ctx:
                ctx.prec = 51
                x = +x
            lines.append(line('table', x))

    # tiny: 34-digit angles of every magnitude from 1E-3 to 1E-40, then
    # some far smaller ones, both signs
    for e in list(range(3, 41)) + [50, 77, 78, 100, 200, 300, 1000, 5000]:
        for sign in (1, -1):
            mantissa = D(digits_text(rng, 34)).scaleb(-33)
            x = sign * mantissa.scaleb(-e)
            lines.append(line('tiny', x))
    for x in ('1E-20', '-1E-39', '1E-100', '1.5E-2'):
        lines.append(line('tiny', D(x)))

    print('# sin, cos, tan of small radian angles (makeFixedPointSineFixture.py)')
    print('# kind angle sin cos tan, values to %d digits' % OUT_DIGITS)
    for l in lines:
        print(l)


main()
