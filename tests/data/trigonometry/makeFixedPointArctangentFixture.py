#!/usr/bin/python3
"""Writes fixedPointArctangent.txt: arctangents for the test of the
short-route arctangent kernel (binary fixed point, table angles j/64).

Each line is "kind x atan(x)" with x as written (34 significant digits, 75
for the kind "long") and atan x from mpmath at 110 digits, rounded half-even
to 90 significant digits.

Kinds:
  spread  x spread at random over [-1, 1]
  edges   x at and beside tan((2j+1)/128), where the kernel's table angle
          changes from j/64 to (j+1)/64, and tan(1/128), below which the
          kernel multiplies x by a series
  large   1 < |x| < 1E9 spread over the logarithm, and x beside 1 and 1E9
  huge    1E9 <= |x| <= 1E6000, where the kernel goes through 1/x
  tiny    1E-3 down to 1E-6000, where atan x is x to most or all digits
  long    75-digit x over [-3, 3], for the 75-digit context

Run: /usr/bin/python3 makeFixedPointArctangentFixture.py > fixedPointArctangent.txt
"""
import random

from mpmath import mp, mpf, atan, tan, nstr

mp.dps = 110
OUT_DIGITS = 90


def digits(x, n):
    """x rounded to n significant digits, as a decimal string."""
    return nstr(mpf(x), n, min_fixed=-4, max_fixed=5, strip_zeros=False)


def line(kind, text):
    print(f'{kind} {text} {nstr(atan(mpf(text)), OUT_DIGITS, min_fixed=-4, max_fixed=5, strip_zeros=False)}')


def main():
    rng = random.Random(31)
    print('# atan x for the fixed-point arctangent (makeFixedPointArctangentFixture.py)')
    print('# kind x atan(x), atan to 90 digits')
    for _ in range(300):
        line('spread', digits(mpf(rng.uniform(-1, 1)) + mpf(rng.random()) * mpf(10) ** -17, 34))
    for j in range(0, 52):
        edge = tan(mpf(2 * j + 1) / 128)
        for offset in ('0', '1e-33', '-1e-33', '1e-20', '-1e-20'):
            line('edges', digits(edge * (1 + mpf(offset)), 34))
    for _ in range(200):
        x = mpf(10) ** (mpf(rng.random()) * 9) * (1 + mpf(rng.random()) * mpf(10) ** -16)
        line('large', digits(x if rng.random() < 0.8 else -x, 34))
    for text in ('1', '1.000000000000000000000000000000001', '0.9999999999999999999999999999999999',
                 '999999999.9999999999999999999999999', '1000000000', '-1.5'):
        line('large', text)
    for _ in range(100):
        x = mpf(10) ** (9 + mpf(rng.random()) * 300) * (1 + mpf(rng.random()) * mpf(10) ** -16)
        line('huge', digits(x, 34))
    for text in ('1e9', '1.000000000000000000000000000000001e9', '1e300', '-1e6000', '9.999999999999999999999999999999999e6143'):
        line('huge', text)
    for _ in range(100):
        x = mpf(10) ** (-3 - mpf(rng.random()) * 6000) * (1 + mpf(rng.random()) * mpf(10) ** -16)
        line('tiny', digits(x if rng.random() < 0.8 else -x, 34))
    for text in ('0.007812499999999999999999999999999999', '1e-30', '-1e-6000', '1e-100'):
        line('tiny', text)
    for _ in range(150):
        line('long', digits(mpf(rng.uniform(-3, 3)) + mpf(rng.random()) * mpf(10) ** -17 + mpf(rng.random()) * mpf(10) ** -40, 75))


if __name__ == '__main__':
    main()
