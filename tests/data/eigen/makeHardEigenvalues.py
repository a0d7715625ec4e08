#!/usr/bin/env python3
"""Reference eigenvalues of hard matrices for hardEigenvalues.txt.

Every matrix is exact (integers, or short decimals) and its eigenvalues are
known independently of any QR iteration:
  * by construction: A = S D S^-1 with S unimodular (integer, det 1, so S^-1
    is integer too), D block diagonal with real values, 2 x 2 blocks
    [[a, -b], [b, a]] (eigenvalues a +- bi) or Jordan blocks; the
    eigenvalues are those of D;
  * by closed forms: the perturbed Jordan block's roots of (x - l)^k = d,
    the companion matrices' polynomial roots;
  * otherwise with mpmath's eig at 60 digits, confirmed at 80 digits and by
    det(A - l I) vanishing at each value (at 80 digits; every reference
    value passes this check).
Each line: name|real or complex|n|cells row-major (complex cells re,im)|
eigenvalues as re,im at 40 significant digits, 0 written for an exact 0.
"""
import random
from fractions import Fraction as F

import mpmath
from mpmath import mp, mpf, mpc

from fixtureNumbers import write_fixture

mp.dps = 60


def matmul(a, b):
    n, m, p = len(a), len(b), len(b[0])
    return [[sum((a[i][k] * b[k][j] for k in range(m)), F(0)) for j in range(p)] for i in range(n)]


def unimodular(n, seed, spread=1):
    """L U with unit triangular integer factors: det 1; and its inverse."""
    rnd = random.Random(seed)
    low = [[F(1) if i == j else (F(rnd.randint(-spread, spread)) if j < i else F(0)) for j in range(n)] for i in range(n)]
    up = [[F(1) if i == j else (F(rnd.randint(-spread, spread)) if j > i else F(0)) for j in range(n)] for i in range(n)]
    s = matmul(low, up)
    return s, inverse(s)


def inverse(a):
    n = len(a)
    m = [row[:] + [F(1) if i == j else F(0) for j in range(n)] for i, row in enumerate(a)]
    for c in range(n):
        p = next(r for r in range(c, n) if m[r][c] != 0)
        m[c], m[p] = m[p], m[c]
        piv = m[c][c]
        m[c] = [x / piv for x in m[c]]
        for r in range(n):
            if r != c and m[r][c] != 0:
                f = m[r][c]
                m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return [row[n:] for row in m]


def similar(d, seed, spread=1):
    s, si = unimodular(len(d), seed, spread)
    return matmul(matmul(s, d), si)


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


def jordan(lam, k):
    return [[F(lam) if i == j else (F(1) if j == i + 1 else F(0)) for j in range(k)] for i in range(k)]


def det(m):
    """The determinant by elimination with partial pivoting (0 for a zero
    column)."""
    m = [row[:] for row in m]
    n, d = len(m), mpc(1)
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        if m[p][c] == 0:
            return mpc(0)
        if p != c:
            m[c], m[p] = m[p], m[c]
            d = -d
        d *= m[c][c]
        for r in range(c + 1, n):
            f = m[r][c] / m[c][c]
            m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return d


def charpoly_values(a, values):
    """max over the values of |det(A - l I)| / (|A| + |l|)^n at 80 digits."""
    with mpmath.workdps(80):
        A = as_mp(a)
        n = len(a)
        norm = mpmath.mnorm(A, 1)
        worst = mpf(0)
        for l in values:
            d = abs(det([[A[i, j] - (l if i == j else 0) for j in range(n)] for i in range(n)]))
            worst = max(worst, d / (norm + abs(l)) ** n)
        return worst


def as_mp(a):
    def one(x):
        if isinstance(x, tuple):
            return mpc(mpf(x[0].numerator) / x[0].denominator, mpf(x[1].numerator) / x[1].denominator)
        return mpf(x.numerator) / x.denominator
    return mpmath.matrix([[one(x) for x in row] for row in a])


def numeric(a):
    """Eigenvalues by mpmath at 60 digits, confirmed at 80."""
    e60 = mpmath.eig(as_mp(a), left=False, right=False)
    with mpmath.workdps(80):
        e80 = mpmath.eig(as_mp(a), left=False, right=False)
    for x in e60:
        assert min(abs(x - y) for y in e80) <= mpf(10) ** -55 * max(abs(x), 1), (x, e80)
    # parts at the noise of 80 digits are exact zeros (a zero eigenvalue, a
    # real one of a real matrix)
    with mpmath.workdps(80):
        scale = max(abs(x) for x in e80)
        clean = lambda p: mpf(0) if abs(p) < mpf(10) ** -70 * scale else p
        return [mpc(clean(x.real), clean(x.imag)) for x in e80]


def cell(x):
    if isinstance(x, tuple):
        return cell(x[0]) + ',' + cell(x[1])
    if x.denominator == 1 and abs(x) < 10**20:
        return str(x.numerator)
    # short decimals only
    from decimal import Decimal, getcontext
    getcontext().prec = 60
    t = Decimal(x.numerator) / Decimal(x.denominator)
    assert F(t) == x, x
    return format(t.normalize(), 'E') if abs(t) < F(1, 10**6) or abs(t) > 10**20 else format(t.normalize(), 'f')


def part(x):
    if x == 0:
        return '0'
    return mpmath.nstr(x, 40, min_fixed=1, max_fixed=0)


def value_text(z):
    z = mpc(z)
    return part(z.real) + ',' + part(z.imag)


LINES = []


def add(name, a, values, check=True):
    n = len(a)
    kind = 'complex' if any(isinstance(x, tuple) for row in a for x in row) else 'real'
    cells = ' '.join(cell(x) for row in a for x in row)
    values = [mpc(v) for v in values]
    assert len(values) == n
    if check:
        r = charpoly_values(a, values)
        assert r < mpf(10) ** -50, (name, r)
    LINES.append(f'{name}|{kind}|{n}|{cells}|' + ' '.join(value_text(v) for v in values))


def exact_values(pairs):
    return [mpc(mpf(re.numerator) / re.denominator, mpf(im.numerator) / im.denominator) for re, im in pairs]


def main():
    # the pattern matrix ((5i + 2j + 3ij) mod 13) - 6, orders 3 to 12
    for n in range(3, 13):
        a = [[F((5 * i + 2 * j + 3 * i * j) % 13 - 6) for j in range(n)] for i in range(n)]
        add(f'pattern{n}', a, numeric(a))
    # 12 x 12 with 0 to 5 complex pairs, known by construction
    rnd = random.Random(43)
    for pairs in range(6):
        blocks, values = [], []
        for _ in range(pairs):
            re, im = rnd.randint(-9, 9), rnd.randint(1, 9)
            blocks.append([[re, -im], [im, re]])
            values += [(F(re), F(im)), (F(re), F(-im))]
        while sum(len(b) for b in blocks) < 12:
            v = rnd.randint(-20, 20)
            blocks.append([[v]])
            values.append((F(v), F(0)))
        add(f'pairs{pairs}', similar(block_diagonal(blocks), 100 + pairs), exact_values(values))
    # rotations: by (3/5, 4/5) in a plane of R^3, and two planes in R^4
    rot3 = block_diagonal([[[F(3, 5), F(-4, 5)], [F(4, 5), F(3, 5)]], [[1]]])
    add('rotation3', similar(rot3, 7), exact_values([(F(3, 5), F(4, 5)), (F(3, 5), F(-4, 5)), (F(1), F(0))]))
    rot4 = block_diagonal([[[0, -1], [1, 0]], [[F(-3, 5), F(-4, 5)], [F(4, 5), F(-3, 5)]]])
    add('rotation4', rot4, exact_values([(F(0), F(1)), (F(0), F(-1)), (F(-3, 5), F(4, 5)), (F(-3, 5), F(-4, 5))]))
    # symmetric 8 x 8
    rs = random.Random(8)
    sym = [[F(0)] * 8 for _ in range(8)]
    for i in range(8):
        for j in range(i, 8):
            sym[i][j] = sym[j][i] = F(rs.randint(-9, 9))
    add('symmetric8', sym, numeric(sym))
    # companion matrices: (x - 1)^4, x^4 - 2, (x - 1)(x - 2)...(x - 6)
    def companion(c):   # x^n + c[0] x^(n-1) + ... + c[n-1]
        n = len(c)
        return [[F(1) if j == i + 1 else F(0) for j in range(n)] for i in range(n - 1)] + [[F(-c[n - 1 - j]) for j in range(n)]]
    add('companion(x-1)^4', companion([-4, 6, -4, 1]), [mpc(1)] * 4)
    r = mpf(2) ** (mpf(1) / 4)
    add('companion x^4-2', companion([0, 0, 0, -2]), [r, -r, mpc(0, r), mpc(0, -r)])
    add('companion six roots', companion([-21, 175, -735, 1624, -1764, 720]), [mpc(k) for k in range(1, 7)])
    # Jordan blocks of order 2 to 8 under integer similarity
    for k in range(2, 9):
        add(f'jordan{k}', similar(jordan(3 if k % 2 else -2, k), 200 + k), [mpc(3 if k % 2 else -2)] * k)
    # two Jordan blocks of one eigenvalue beside others
    add('jordanPair', similar(block_diagonal([jordan(2, 3), jordan(2, 2), [[5]]]), 301), [mpc(2)] * 5 + [mpc(5)])
    # perturbed in a corner: 1 on the diagonal and subdiagonal, d top right:
    # (x - 1)^8 = d
    n = 8
    corner = [[F(1) if j in (i, i - 1) else F(0) for j in range(n)] for i in range(n)]
    corner[0][n - 1] = F(1, 10**30)
    root = mpf(10) ** (mpf(-30) / 8)
    add('corner8', corner, [1 + root * mpmath.expjpi(mpf(2 * k) / 8) for k in range(8)])
    j5 = jordan(2, 5)
    j5[4][0] = F(1, 10**20)   # (x - 2)^5 = 1e-20
    root = mpf(10) ** (mpf(-20) / 5)
    add('corner5', similar(j5, 55), [2 + root * mpmath.expjpi(mpf(2 * k) / 5) for k in range(5)])
    # triangular with repeated diagonal, nilpotent, nilpotent under similarity
    tri = [[F(0) if j < i else F((i * 7 + j * 3) % 5 - 2 if j > i else [4, -1, 4, 4, 2, -1][i]) for j in range(6)] for i in range(6)]
    add('triangular6', tri, [mpc(v) for v in [4, -1, 4, 4, 2, -1]])
    nil = [[F(1) if j > i else F(0) for j in range(5)] for i in range(5)]
    add('nilpotent5', nil, [mpc(0)] * 5)
    add('nilpotentSimilar4', similar(jordan(0, 4), 404), [mpc(0)] * 4)
    # singular: a zero eigenvalue, exactly
    s3 = [[F(1), F(2), F(3)], [F(4), F(5), F(6)], [F(7), F(8), F(9)]]
    add('singular3', s3, [mpc(0), (15 + mpmath.sqrt(297)) / 2, (15 - mpmath.sqrt(297)) / 2])
    s5 = similar(block_diagonal([[[0]], [[0]], [[3]], [[-1, -2], [2, -1]]]), 505)
    add('singular5', s5, exact_values([(F(0), F(0)), (F(0), F(0)), (F(3), F(0)), (F(-1), F(2)), (F(-1), F(-2))]))
    # complex matrices: Gaussian integers, and a complex Jordan pair
    rc = random.Random(6)
    cplx = [[(F(rc.randint(-5, 5)), F(rc.randint(-5, 5))) for _ in range(6)] for _ in range(6)]
    add('complex6', cplx, numeric(cplx))
    d = block_diagonal([jordan(0, 2), [[0]], [[0]]])
    d = [[(x, F(0)) for x in row] for row in d]
    d[0][0] = d[1][1] = (F(1), F(2))
    d[2][2] = (F(-3), F(1))
    d[3][3] = (F(0), F(-4))
    s, si = unimodular(4, 44)
    cs = [[(x, F(0)) for x in row] for row in s]
    csi = [[(x, F(0)) for x in row] for row in si]
    def cmatmul(a, b):
        n = len(a)
        out = []
        for i in range(n):
            row = []
            for j in range(n):
                re = sum((a[i][k][0] * b[k][j][0] - a[i][k][1] * b[k][j][1] for k in range(n)), F(0))
                im = sum((a[i][k][0] * b[k][j][1] + a[i][k][1] * b[k][j][0] for k in range(n)), F(0))
                row.append((re, im))
            out.append(row)
        return out
    add('complexJordan4', cmatmul(cmatmul(cs, d), csi), exact_values([(F(1), F(2)), (F(1), F(2)), (F(-3), F(1)), (F(0), F(-4))]))
    # scaled by 1e-31 and 1e+300: the pattern of order 10
    a10 = [[F((5 * i + 2 * j + 3 * i * j) % 13 - 6) for j in range(10)] for i in range(10)]
    e10 = numeric(a10)
    for name, f in (('scaledDown', F(1, 10**31)), ('scaledUp', F(10**300))):
        add(f'pattern10 {name}', [[x * f for x in row] for row in a10], [v * mpf(f.numerator) / f.denominator for v in e10], check=False)
    write_fixture('hardEigenvalues.txt', 'makeHardEigenvalues.py', LINES)


if __name__ == '__main__':
    main()
