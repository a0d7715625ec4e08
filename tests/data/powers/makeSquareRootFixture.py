#!/usr/bin/python3
"""Writes squareRoots.txt: square roots for the test of the real square
root kernel (integer root of the scaled coefficient, one rounding).

Each line is "kind x sqrt(x)" with x of at most 34 significant digits as
written (its exponent matters: an exact root keeps the ideal exponent) and
sqrt x from mpmath at 200 digits written to 150 (enough to place roots
next to a halfway point such as that of 1.000000000000000000000000000000001E-30
on the right side), exact where x is
a perfect square.

Kinds:
  spread   x of 34 digits spread over 1E-6143 .. 1E+6144 by the logarithm
  near1    x within 1E-20 of 1
  tiny     1E-30 and its neighbours, the smallest numbers of a register
  large    1E300, the largest numbers of a register
  exact    perfect squares with and without trailing zeros
  tie      x whose root is exactly a halfway point of 16 or fewer digits
           (1.2345678901234565 squared), to round at the significant-digit
           settings
  halfway  x whose root lies within 1E-5 units of the 34th digit of a
           halfway point, so that rounding twice (to 39 digits, then to 34)
           gives another 34-digit root than rounding once: found by a
           seeded search over x = (r + 1/2 ulp)^2 rounded to 34 digits

Run: /usr/bin/python3 makeSquareRootFixture.py > squareRoots.txt
"""
import random
from decimal import Decimal as D, Context, ROUND_HALF_EVEN

from mpmath import mp, mpf, sqrt, nstr

mp.dps = 200
C34 = Context(prec=34, rounding=ROUND_HALF_EVEN, Emax=6144, Emin=-6143)


def reference(text):
    return nstr(sqrt(mpf(text)), 150, min_fixed=-4, max_fixed=5, strip_zeros=False)


def main():
    rng = random.Random(3131)
    print('# sqrt x for the square root kernel (makeSquareRootFixture.py)')
    print('# kind x sqrt(x); sqrt to 150 digits')
    for _ in range(200):
        digits = ''.join(rng.choice('0123456789') for _ in range(33))
        x = f'{rng.randint(1, 9)}.{digits}E{rng.randint(-6143, 6144)}'
        print(f'spread {x} {reference(x)}')
    for _ in range(40):
        x = C34.plus(D(1) + D(rng.uniform(-1, 1)) * D(10) ** -20)
        print(f'near1 {x} {reference(str(x))}')
    for x in ('1E-30', '1.000000000000000000000000000000001E-30', '9.999999999999999999999999999999999E-31',
              '1E-6143', '1E-6176', '2E-6176', '9.999999999999999999999999999999999E-6143'):
        print(f'tiny {x} {reference(x)}')
    for x in ('1E300', '1E301', '9.999999999999999999999999999999999E6144', '1E6144', '2'):
        print(f'large {x} {reference(x)}')
    for root in ('4', '1.1', '0.2', '12345678901234567', '3E-20', '7E+100', '1'):
        for zeros in (0, 1, 2, 5):
            r = D(root)
            square = Context(prec=80).multiply(r, r)
            x = square.scaleb(0) if zeros == 0 else D((0, square.as_tuple().digits + (0,) * zeros, square.as_tuple().exponent - zeros))
            if len(x.as_tuple().digits) <= 34:
                print(f'exact {x} {reference(str(x))}')
    for root in ('1.2345678901234565', '9.9999999999999995', '2.5', '7.65E-200', '1.0000000000000005E+50', '3.05'):
        r = D(root)
        x = Context(prec=80).multiply(r, r)
        assert len(x.as_tuple().digits) <= 34
        print(f'tie {x} {reference(str(x))}')
    c39, c80 = Context(prec=39), Context(prec=80)
    found = 0
    while found < 60:
        r = D(f'{rng.randint(1, 9)}.{rng.randint(0, 10 ** 33 - 1):033d}5E{rng.randint(-100, 100)}')
        x = C34.plus(c80.multiply(r, r))
        root = c80.sqrt(x)
        if C34.plus(root) != C34.plus(c39.plus(root)):
            print(f'halfway {x} {reference(str(x))}')
            found += 1


if __name__ == '__main__':
    main()
