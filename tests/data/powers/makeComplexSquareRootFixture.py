#!/usr/bin/python3
"""Writes complexSquareRoots.txt: principal square roots of complex numbers
for the test of the complex square root, with both parts of the root from
mpmath at 60 digits (written to 50).

Each line is "kind re im rootRe rootIm". Kinds:
  spread  both parts of 34 digits over 1E-20 .. 1E+20, all signs
  axis    a part much smaller than the other (1E-30 against 4, 1E-300
          against 1E+10 ...), where one part of the root is far smaller
          than the other and a polar route keeps only some of its digits
  exact   squares of Gaussian integers and halves: 3+4i, -3-4i, 0.75+1i ...

Run: /usr/bin/python3 makeComplexSquareRootFixture.py > complexSquareRoots.txt
"""
import random

from mpmath import mp, mpf, mpc, sqrt, nstr

mp.dps = 60


def text(x):
    return nstr(x, 50, min_fixed=-4, max_fixed=5, strip_zeros=False) if x != 0 else '0'


def line(kind, re, im):
    root = sqrt(mpc(mpf(re), mpf(im)))
    print(f'{kind} {re} {im} {text(root.real)} {text(root.imag)}')


def main():
    rng = random.Random(3131)
    print('# principal square roots (makeComplexSquareRootFixture.py)')
    print('# kind re im rootRe rootIm, roots to 50 digits')
    for _ in range(60):
        parts = []
        for _ in range(2):
            digits = f'{rng.randint(1, 9)}.{rng.randint(0, 10 ** 33 - 1):033d}E{rng.randint(-20, 20)}'
            parts.append(digits if rng.random() < 0.5 else '-' + digits)
        line('spread', *parts)
    for big, small in (('4', '1E-30'), ('1E+10', '1E-300'), ('2', '3E-20'), ('1.2345', '6.789E-34'), ('1E+300', '1')):
        for sb in ('', '-'):
            for ss in ('', '-'):
                line('axis', sb + big, ss + small)
                line('axis', ss + small, sb + big)
    for re, im in (('3', '4'), ('-3', '-4'), ('-3', '4'), ('0.75', '1'), ('5', '-12'), ('-7', '24')):
        line('exact', re, im)


if __name__ == '__main__':
    main()
