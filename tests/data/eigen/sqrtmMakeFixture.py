#!/usr/bin/env python3
"""Principal square roots by mpmath's sqrtm for sqrtmRoots.txt.

Each matrix is exact (integers or short decimals). Its root comes from
mpmath.sqrtm at 60 digits (for a real matrix with a negative eigenvalue
sqrtm may give the conjugate of the principal root: the root whose
eigenvalues all lie right of the imaginary axis, or on its positive half,
is kept) and is kept only when sqrtm at 80 digits agrees
to 55 digits and R * R misses A by less than 1e-55 of |A|. Kinds: real (a
real root), cpxres (a real matrix with a negative real eigenvalue: no real
root; complex results give the complex root), complex (a complex matrix).
Line: name|kind|n|A cells row-major|R cells as re,im (40 digits; 0 exact)
"""
import random
from fractions import Fraction as F

import mpmath
from mpmath import mp, mpf, mpc

from fixtureNumbers import write_fixture

mp.dps = 60


def matmul(a, b):
    n = len(a)
    return [[sum((a[i][k] * b[k][j] for k in range(n)), F(0)) for j in range(n)] for i in range(n)]


def similar(d, seed):
    """S D S^-1 for a unimodular S = L U (integer, unit triangular factors)."""
    n = len(d)
    rnd = random.Random(seed)
    low = [[F(1) if i == j else (F(rnd.randint(-1, 1)) if j < i else F(0)) for j in range(n)] for i in range(n)]
    up = [[F(1) if i == j else (F(rnd.randint(-1, 1)) if j > i else F(0)) for j in range(n)] for i in range(n)]
    s = matmul(low, up)
    m = [row[:] + [F(1) if i == j else F(0) for j in range(n)] for i, row in enumerate(s)]
    for c in range(n):
        p = next(r for r in range(c, n) if m[r][c] != 0)
        m[c], m[p] = m[p], m[c]
        m[c] = [x / m[c][c] for x in m[c]]
        for r in range(n):
            if r != c and m[r][c] != 0:
                f = m[r][c]
                m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return matmul(matmul(s, d), [row[n:] for row in m])


def block_diagonal(blocks):
    n = sum(len(b) for b in blocks)
    out = [[F(0)] * n for _ in range(n)]
    o = 0
    for b in blocks:
        for i in range(len(b)):
            for j in range(len(b)):
                out[o + i][o + j] = F(b[i][j])
        o += len(b)
    return out


def as_mp(a):
    def one(x):
        if isinstance(x, tuple):
            return mpc(mpf(x[0].numerator) / x[0].denominator, mpf(x[1].numerator) / x[1].denominator)
        return mpf(x.numerator) / x.denominator
    return mpmath.matrix([[one(x) for x in row] for row in a])


def cell(x):
    if isinstance(x, tuple):
        return cell(x[0]) + ',' + cell(x[1])
    if x.denominator == 1:
        return str(x.numerator)
    from decimal import Decimal, getcontext
    getcontext().prec = 60
    t = Decimal(x.numerator) / Decimal(x.denominator)
    assert F(t) == x, x
    return format(t.normalize(), 'f')


def part(x):
    return '0' if x == 0 else mpmath.nstr(x, 40, min_fixed=1, max_fixed=0)


def principal(r, kind):
    """r when its eigenvalues lie in the right half plane (or on the positive
    imaginary axis); for a real matrix its conjugate, the other root sqrtm
    may give on the branch cut, when that one does; else an error."""
    def ok(m):
        for z in mpmath.eig(m, left=False, right=False):
            z = mpc(z)
            tiny = mpf(10) ** (-mp.dps + 10) * max(1, abs(z))
            if not (z.real > tiny or (abs(z.real) <= tiny and z.imag > 0)):
                return False
        return True
    if ok(r):
        return r
    assert kind != 'complex'
    c = r.apply(mpmath.conj)
    assert ok(c)
    return c


LINES = []


def add(name, kind, a):
    n = len(a)
    r60 = principal(mpmath.sqrtm(as_mp(a)), kind)
    with mpmath.workdps(80):
        A = as_mp(a)
        r80 = principal(mpmath.sqrtm(A), kind)
        scale = mpmath.mnorm(A, 1)
        assert mpmath.mnorm(r80 * r80 - A, 1) < mpf(10) ** -55 * scale, name
        assert mpmath.mnorm(r80 - r60, 1) < mpf(10) ** -55 * mpmath.mnorm(r80, 1), name
        big = max(abs(r80[i, j]) for i in range(n) for j in range(n))
        clean = lambda p: mpf(0) if abs(p) < mpf(10) ** -70 * big else p
        cells = [mpc(clean(mpc(r80[i, j]).real), clean(mpc(r80[i, j]).imag)) for i in range(n) for j in range(n)]
    if kind == 'real':
        assert all(z.imag == 0 for z in cells), name
    LINES.append(f'{name}|{kind}|{n}|' + ' '.join(cell(x) for row in a for x in row) + '|'
                 + ' '.join(part(z.real) + ',' + part(z.imag) for z in cells))


def main():
    # rotations: by (3/5, 4/5) in a plane of R^3 and by 90 degrees beside 4
    add('rotation3', 'real', similar(block_diagonal([[[F(3, 5), F(-4, 5)], [F(4, 5), F(3, 5)]], [[1]]]), 7))
    add('rotation90', 'real', similar(block_diagonal([[[0, -1], [1, 0]], [[4]]]), 9))
    # defective: [[1, 1], [0, 1]] and a Jordan block of 4 under similarity
    add('jordan2', 'real', [[F(1), F(1)], [F(0), F(1)]])
    add('jordan3', 'real', similar([[F(4), F(1), F(0)], [F(0), F(4), F(1)], [F(0), F(0), F(4)]], 33))
    # symmetric positive definite: B B^T + I
    rnd = random.Random(5)
    b = [[F(rnd.randint(-3, 3)) for _ in range(5)] for _ in range(5)]
    spd = matmul(b, [list(col) for col in zip(*b)])
    for i in range(5):
        spd[i][i] += 1
    add('spd5', 'real', spd)
    # complex pairs and positive reals under similarity
    add('pairs6', 'real', similar(block_diagonal([[[2, -3], [3, 2]], [[5]], [[1, -1], [1, 1]], [[9]]]), 61))
    # negative real eigenvalues: a complex root only
    add('negative3', 'cpxres', similar(block_diagonal([[[-4]], [[9]], [[1]]]), 31))
    add('negativePair4', 'cpxres', similar(block_diagonal([[[-1]], [[-9]], [[2, -1], [1, 2]]]), 41))
    # a complex matrix of Gaussian integers, eigenvalues off the negative axis
    cm = [[(F(4), F(1)), (F(1), F(-1)), (F(0), F(2))], [(F(1), F(0)), (F(5), F(-2)), (F(1), F(1))], [(F(0), F(-1)), (F(2), F(0)), (F(6), F(3))]]
    add('complex3', 'complex', cm)
    write_fixture('sqrtmRoots.txt', 'sqrtmMakeFixture.py', LINES)


if __name__ == '__main__':
    main()
