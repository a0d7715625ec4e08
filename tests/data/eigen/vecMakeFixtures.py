#!/usr/bin/env python3
"""Reference solutions of linear systems and reference eigenvectors for
vecLinearSystems.txt and vecEigenvectors.txt.

Linear systems: a x = b solved exactly with fractions (complex values as
pairs of fractions), then rounded to 34 digits half-even.
  Line format: kind n | A | b | x   (row-major; complex elements as re im)

Eigenvectors: closed forms of symmetric and triangular matrices, worked out
by hand below and evaluated with Python's decimal module at 60 digits,
rounded to 34. Column k belongs to the k-th eigenvalue in descending
modulus, scaled to unit length with its first non-zero component positive.
  Line format: real n | A | V   (row-major)"""
from decimal import Decimal as D
from fractions import Fraction as F

from fixtureNumbers import cdiv, cmul, csub, real, text, write_fixture


def solve(a, b):
    """Gauss-Jordan elimination on complex fractions (any non-zero pivot)."""
    n = len(a)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for k in range(n):
        p = next(i for i in range(k, n) if m[i][k] != (0, 0))
        m[k], m[p] = m[p], m[k]
        for i in range(n):
            if i != k and m[i][k] != (0, 0):
                f = cdiv(m[i][k], m[k][k])
                m[i] = [csub(m[i][j], cmul(f, m[k][j])) for j in range(n + 1)]
    return [cdiv(m[i][n], m[i][i]) for i in range(n)]


LINEAR = [
    ('real', [[2, 1], [1, 3]], [3, 5]),
    ('real', [[0, 2, 1], [1, -1, 4], [3, 0.5, -2]], [1, 2, 3]),
    ('real', [[4, -2, 1, 3], [3, 6, -4, 2], [2, 1, 8, -5], [1, 1, 1, 1]], [7, -3, 11, 0.25]),
    ('real', [['1e-20', 1], [1, 1]], [1, 2]),
    ('complex', [[(1, 0), (0, 1)], [(0, 0), (2, 0)]], [(1, 1), (2, 0)]),
    ('complex', [[(2, 1), (1, -1), (0, 3)], [(1, 0), (3, 2), (-1, 1)], [(0, -2), (1, 1), (4, 0)]], [(1, 0), (0, 1), (2, -1)]),
]


def linear_lines():
    lines = []
    for kind, a, b in LINEAR:
        if kind == 'real':
            ca = real(a)
            cb = [(F(str(x)), F(0)) for x in b]
        else:
            ca = [[(F(x[0]), F(x[1])) for x in row] for row in a]
            cb = [(F(x[0]), F(x[1])) for x in b]
        x = solve(ca, cb)
        if kind == 'real':
            fa = ' '.join(text(F(str(v))) for row in a for v in row)
            fb = ' '.join(text(F(str(v))) for v in b)
            fx = ' '.join(text(v[0]) for v in x)
        else:
            fa = ' '.join(text(F(p)) for row in a for v in row for p in v)
            fb = ' '.join(text(F(p)) for v in b for p in v)
            fx = ' '.join(text(p) for v in x for p in v)
        lines.append(f'{kind} {len(a)} | {fa} | {fb} | {fx}')
    return lines


def columns_to_rows(cols):
    n = len(cols)
    return [cols[k][i] for i in range(n) for k in range(n)]


def unit(v):
    s = sum(x * x for x in v).sqrt()
    return [x / s for x in v]


def eigen_lines():
    r2 = D(2).sqrt()
    cases = [
        # [[2,1],[1,2]]: 3 -> (1, 1), 1 -> (1, -1)
        ([[2, 1], [1, 2]], [unit([D(1), D(1)]), unit([D(1), D(-1)])]),
        # [[2,1,0],[1,2,1],[0,1,2]]: 2+sqrt2 -> (1, sqrt2, 1), 2 -> (1, 0, -1), 2-sqrt2 -> (1, -sqrt2, 1)
        ([[2, 1, 0], [1, 2, 1], [0, 1, 2]], [unit([D(1), r2, D(1)]), unit([D(1), D(0), D(-1)]), unit([D(1), -r2, D(1)])]),
        # upper triangular [[4,1],[0,2]]: 4 -> (1, 0), 2 -> (1, -2)
        ([[4, 1], [0, 2]], [unit([D(1), D(0)]), unit([D(1), D(-2)])]),
        # [[1,2],[3,4]]: (5 +- sqrt33)/2; v = (2, lambda - 1); the larger modulus is (5 + sqrt33)/2
        ([[1, 2], [3, 4]], [unit([D(2), (D(5) + D(33).sqrt()) / 2 - 1]), unit([D(2), (D(5) - D(33).sqrt()) / 2 - 1])]),
    ]
    lines = []
    for a, cols in cases:
        fa = ' '.join(text(D(v)) for row in a for v in row)
        fv = ' '.join(text(v) for v in columns_to_rows(cols))
        lines.append(f'real {len(a)} | {fa} | {fv}')
    return lines


if __name__ == '__main__':
    write_fixture('vecLinearSystems.txt', 'vecMakeFixtures.py', linear_lines())
    write_fixture('vecEigenvectors.txt', 'vecMakeFixtures.py', eigen_lines())
