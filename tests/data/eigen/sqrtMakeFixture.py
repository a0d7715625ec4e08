#!/usr/bin/env python3
"""Reference principal square roots for sqrtRoots.txt.

Each case starts from a root R whose eigenvalues all have a positive real
part (so R is the principal root of its square) and lists A = R * R, worked
out exactly with fractions, and R itself; the rotation by 90 degrees has the
root closed form cos 45 (1, -1; 1, 1), evaluated with Python's decimal
module at 60 digits. Everything is rounded to 34 digits half-even.
  Line format: kind n | A | R   (row-major; complex elements as re im)
kind cpxres: a real A without a real root by the eigen route, rooted as a
complex matrix when complex results are allowed; R as complex pairs."""
from decimal import Decimal as D
from fractions import Fraction as F

from fixtureNumbers import cmul, real, text, write_fixture


def square(r):
    n = len(r)
    out = []
    for i in range(n):
        row = []
        for j in range(n):
            s = (F(0), F(0))
            for k in range(n):
                p = cmul(r[i][k], r[k][j])
                s = (s[0] + p[0], s[1] + p[1])
            row.append(s)
        out.append(row)
    return out


ROOTS = [
    # symmetric positive definite: eigenvalues 3 and 1
    ('real', real([[2, 1], [1, 2]])),
    # upper triangular, eigenvalues 2 and 3
    ('real', real([[2, 1], [0, 3]])),
    # symmetric tridiagonal, eigenvalues 3 and 3 +- sqrt 2
    ('real', real([[3, 1, 0], [1, 3, 1], [0, 1, 3]])),
    # upper triangular, eigenvalues 4, 2 and 1
    ('real', real([[4, 1, 0], [0, 2, 1], [0, 0, 1]])),
    # complex upper triangular, eigenvalues 1 + i and 2
    ('complex', [[(F(1), F(1)), (F(1), F(0))], [(F(0), F(0)), (F(2), F(0))]]),
]


def lines():
    out = []
    for kind, r in ROOTS:
        a = square(r)
        if kind == 'real':
            fa = ' '.join(text(v[0]) for row in a for v in row)
            fr = ' '.join(text(v[0]) for row in r for v in row)
        else:
            fa = ' '.join(text(p) for row in a for v in row for p in v)
            fr = ' '.join(text(p) for row in r for v in row for p in v)
        out.append(f'{kind} {len(r)} | {fa} | {fr}')
    # rotation by 90 degrees: its eigenvalues +-i are not real, but its
    # principal root is real, the rotation by 45 degrees, cos 45 (1, -1; 1, 1)
    c = 1 / D(2).sqrt()
    rotation = [c, -c, c, c]
    out.append('real 2 | 0 -1 1 0 | ' + ' '.join(text(D(p)) for p in rotation))
    # [[1, 2], [2, 1]] = Q diag(3, -1) Q^T, Q = (1, 1; 1, -1) / sqrt 2: the
    # root Q diag(sqrt 3, i) Q^T = (sqrt 3 + i, sqrt 3 - i; sqrt 3 - i, sqrt 3 + i) / 2
    h = D(3).sqrt() / 2
    half = D(1) / 2
    root = [(h, half), (h, -half), (h, -half), (h, half)]
    out.append('cpxres 2 | 1 2 2 1 | ' + ' '.join(text(p) for v in root for p in v))
    return out


if __name__ == '__main__':
    write_fixture('sqrtRoots.txt', 'sqrtMakeFixture.py', lines())
