#!/usr/bin/env python3
"""Reference eigenvalues for the eigenvalue tests (eigenvalues.txt).

Each matrix has small rational (or Gaussian-rational) entries. Its
characteristic polynomial is formed exactly with fractions (Faddeev-LeVerrier)
and its roots are found by the Durand-Kerner iteration in complex decimal
arithmetic at 90 digits, then polished by Newton steps on the exact
polynomial. The roots are ordered by descending modulus; for a 2 x 2 real
matrix with a complex pair the root with the positive imaginary part comes
first when the trace is positive, the other first otherwise (the order of the
cancellation-free quadratic formula). Pairs of equal modulus in larger
matrices are compared as a set by the test.

Output lines:  name|real or complex|n|a11 a12 ... (re,im for complex)|l1 l2 ...
with every eigenvalue as re,im rounded to 34 significant digits each.
"""
from decimal import Decimal, getcontext
from fractions import Fraction as F

getcontext().prec = 90


class G:
    """A Gaussian rational re + i im with Fraction parts."""
    def __init__(self, re, im=0):
        self.re, self.im = F(re), F(im)
    def __add__(self, o): o = g(o); return G(self.re + o.re, self.im + o.im)
    def __sub__(self, o): o = g(o); return G(self.re - o.re, self.im - o.im)
    def __mul__(self, o):
        o = g(o)
        return G(self.re * o.re - self.im * o.im, self.re * o.im + self.im * o.re)
    def __truediv__(self, o):
        o = g(o); n = o.re * o.re + o.im * o.im
        return G((self.re * o.re + self.im * o.im) / n, (self.im * o.re - self.re * o.im) / n)
    def __neg__(self): return G(-self.re, -self.im)


def g(x):
    return x if isinstance(x, G) else G(x)


def matmul(a, b):
    n = len(a)
    return [[sum((a[i][k] * b[k][j] for k in range(n)), G(0)) for j in range(n)] for i in range(n)]


def charpoly(a):
    """Coefficients c[0..n] of det(xI - A) = x^n + c[1] x^(n-1) + ... + c[n]."""
    n = len(a)
    c = [G(1)] + [G(0)] * n
    m = [[G(0)] * n for _ in range(n)]
    for k in range(1, n + 1):
        # M_k = A M_{k-1} + c_{k-1} I
        am = matmul(a, m)
        m = [[am[i][j] + (c[k - 1] if i == j else G(0)) for j in range(n)] for i in range(n)]
        am = matmul(a, m)
        tr = sum((am[i][i] for i in range(n)), G(0))
        c[k] = -tr / G(k)
    return c


# Complex decimals as (re, im) tuples
def cadd(x, y): return (x[0] + y[0], x[1] + y[1])
def csub(x, y): return (x[0] - y[0], x[1] - y[1])
def cmul(x, y): return (x[0] * y[0] - x[1] * y[1], x[0] * y[1] + x[1] * y[0])
def cdiv(x, y):
    n = y[0] * y[0] + y[1] * y[1]
    return ((x[0] * y[0] + x[1] * y[1]) / n, (x[1] * y[0] - x[0] * y[1]) / n)
def cabs(x): return (x[0] * x[0] + x[1] * x[1]).sqrt()


def dec(f):
    return Decimal(f.numerator) / Decimal(f.denominator)


def roots(c):
    n = len(c) - 1
    p = [(dec(x.re), dec(x.im)) for x in c]
    def ev(z):
        v = p[0]
        for k in range(1, n + 1):
            v = cadd(cmul(v, z), p[k])
        return v
    def dev(z):
        v = (Decimal(n) * p[0][0], Decimal(n) * p[0][1])
        for k in range(1, n):
            v = cadd(cmul(v, z), (Decimal(n - k) * p[k][0], Decimal(n - k) * p[k][1]))
        return v
    z = []
    seed = (Decimal("0.4"), Decimal("0.9"))
    w = (Decimal(1), Decimal(0))
    for k in range(n):
        z.append(w)
        w = cmul(w, seed)
    for _ in range(3000):
        nz = []
        for i in range(n):
            d = (Decimal(1), Decimal(0))
            for j in range(n):
                if j != i:
                    d = cmul(d, csub(z[i], z[j]))
            nz.append(csub(z[i], cdiv(ev(z[i]), d)))
        delta = max(cabs(csub(a, b)) for a, b in zip(z, nz))
        z = nz
        if delta < Decimal("1e-85"):
            break
    for _ in range(5):
        z = [csub(x, cdiv(ev(x), dev(x))) if cabs(dev(x)) != 0 else x for x in z]
    return z


def r34(x):
    if abs(x) < Decimal("1e-60"):
        return "0"
    return format(x.quantize(Decimal(1).scaleb(x.adjusted() - 33)), 'E')


def text(z):
    return r34(z[0]) + "," + r34(z[1])


CASES = [
    # name, complex?, rows (entries as int, Fraction or (re, im))
    ("sym2", False, [[2, 1], [1, 2]]),
    ("real2", False, [[1, 2], [3, 4]]),
    ("pair2", False, [[1, -2], [3, 1]]),
    ("rot2", False, [[0, -1], [1, 0]]),
    ("repeated2", False, [[2, 1], [0, 2]]),
    ("cplx2", True, [[(1, 1), (2, 0)], [(0, -1), (3, 2)]]),
    ("sym3", False, [[2, 1, 0], [1, 3, 1], [0, 1, 4]]),
    ("circ3", False, [[1, 2, 0], [0, 1, 2], [2, 0, 1]]),
    ("real3", False, [[4, -2, 1], [3, 6, -4], [2, 1, 8]]),
    ("cplx3", True, [[(2, 1), (1, 0), (0, 0)], [(0, 1), (3, 0), (1, -1)], [(1, 0), (0, 2), (-1, 1)]]),
    ("cardano3", True, None),  # P T P^-1 below
    ("sym4", False, [[4, 1, -2, 2], [1, 2, 0, 1], [-2, 0, 3, -2], [2, 1, -2, -1]]),
    ("sym5", False, [[5, 2, 0, 1, -1], [2, -3, 1, 0, 2], [0, 1, 7, 2, 0], [1, 0, 2, 1, 3], [-1, 2, 0, 3, -6]]),
    ("pair4", False, None),   # P B P^-1 below
    ("real4", False, [[6, 1, 0, 2], [1, -2, 3, 0], [0, 2, 4, 1], [3, 0, 1, 1]]),
    ("cplx4", True, [[(3, 1), (1, 0), (0, 1), (1, 0)], [(0, 0), (-2, 2), (1, 1), (0, 0)],
                     [(1, -1), (0, 0), (1, 0), (2, 0)], [(0, 0), (1, 0), (0, 0), (-4, -1)]]),
    ("sym6", False, [[8, 1, 0, 2, 0, 1], [1, 5, 1, 0, 1, 0], [0, 1, 2, 1, 0, 1],
                     [2, 0, 1, -1, 1, 0], [0, 1, 0, 1, -4, 1], [1, 0, 1, 0, 1, -7]]),
    # R^2 for R = tridiag(1, 4, 1): eigenvalues (4 + 2 cos(k pi / 5))^2
    ("square4", False, [[17, 8, 1, 0], [8, 18, 8, 1], [1, 8, 18, 8], [0, 1, 8, 17]]),
    # the rest: similarity transforms of known diagonals (see KNOWN below)
    ("symClose4", False, None),
    ("symSeparated5", False, None),
    ("symClose5", False, None),
    ("nonsym5", False, None),
    ("nonsymClose5", False, None),
    # two complex pairs, 1 +- 2i and -1 +- 3i: P B P^-1 with B their real 2 x 2 blocks
    ("twoPairs4", False, None),
    # a real eigenvalue and a complex pair that a real shift cannot separate
    ("pairAndReal6", False, [[1, -5, 3, -8, -7, 8], [-6, 2, 9, -8, 7, -3], [-8, -7, 4, 4, -7, -2],
                             [-7, 8, 4, -8, 9, -6], [-2, 9, -8, 9, 9, 3], [-8, -2, -8, 8, -5, 0]]),
]

# Symmetric cases H2 H1 D H1 H2 with Householder reflections H = I - 2 v v^T / v^T v
# (rational, orthogonal, with v^T v a power of 2 times a power of 5, so that
# every entry is a short exact decimal); non-symmetric ones P D P^-1 with a
# unimodular integer P. The eigenvalues are the diagonal D; the generator
# checks that the roots of the characteristic polynomial agree with it.
KNOWN = {
    "symClose4": ("sym", [1, 1, 1, 1], [2, 2, 1, 1], ["5", "3.000001", "3", "-1.5"]),
    "symSeparated5": ("sym", [1, 1, 1, 1, 0], [2, 1, 1, 1, 1], ["7", "-4", "2.5", "1", "-0.5"]),
    "symClose5": ("sym", [1, 1, 1, 1, 0], [2, 1, 1, 1, 1], ["6", "-2.5", "2.000001", "2", "0.75"]),
    "nonsym5": ("sim", None, None, ["9", "-5", "3", "1.5", "-0.25"]),
    "nonsymClose5": ("sim", None, None, ["4", "2.0001", "2", "-1", "0.5"]),
}
UNIMODULAR5 = [[1, 1, 0, 0, 0], [0, 1, 2, 0, 1], [1, 0, 1, 1, 0], [0, 1, 0, 1, 1], [0, 0, 1, 0, 1]]


def fmatmul(a, b):
    n = len(a)
    return [[sum(a[i][k] * b[k][j] for k in range(n)) for j in range(n)] for i in range(n)]


def householder(v):
    n, s = len(v), sum(x * x for x in v)
    return [[F(int(i == j)) - F(2 * v[i] * v[j], s) for j in range(n)] for i in range(n)]


def two_pairs4():
    b = [[1, -2, 0, 0], [2, 1, 0, 0], [0, 0, -1, -3], [0, 0, 3, -1]]
    p = [[1, 1, 0, 0], [0, 1, 1, 0], [1, 0, 1, 1], [0, 1, 0, 2]]
    pi = inverse(p)
    pb = [[sum(F(p[i][k]) * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]
    return [[sum(pb[i][k] * pi[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def known(name):
    if name == "twoPairs4":
        return two_pairs4()
    kind, v1, v2, d = KNOWN[name]
    n = len(d)
    dm = [[F(d[i]) if i == j else F(0) for j in range(n)] for i in range(n)]
    if kind == "sym":
        h1, h2 = householder(v1), householder(v2)
        return fmatmul(h2, fmatmul(h1, fmatmul(dm, fmatmul(h1, h2))))
    p = [[F(x) for x in row] for row in UNIMODULAR5]
    return fmatmul(p, fmatmul(dm, inverse(p)))


def inverse(p):
    n = len(p)
    a = [[F(p[i][j]) for j in range(n)] + [F(int(i == j)) for j in range(n)] for i in range(n)]
    for c in range(n):
        r = next(i for i in range(c, n) if a[i][c] != 0)
        a[c], a[r] = a[r], a[c]
        pv = a[c][c]
        a[c] = [x / pv for x in a[c]]
        for i in range(n):
            if i != c and a[i][c] != 0:
                f = a[i][c]
                a[i] = [x - f * y for x, y in zip(a[i], a[c])]
    return [row[n:] for row in a]


def pair4():
    # Eigenvalues 6, -3 and 1 +- 2i: B holds the real 2 x 2 block [[1, -2], [2, 1]].
    b = [[6, 0, 0, 0], [0, 1, -2, 0], [0, 2, 1, 0], [0, 0, 0, -3]]
    p = [[1, 1, 0, 0], [0, 1, 1, 0], [1, 0, 1, 1], [0, 1, 0, 2]]
    pi = inverse(p)
    pb = [[sum(F(p[i][k]) * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]
    return [[sum(pb[i][k] * pi[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def cardano3():
    # Eigenvalues 2 + i, -1 + 2i and 3: the principal cube roots of R + sqrt r
    # and R - sqrt r of this cubic do not belong together (their product is
    # not -Q), so the second cube root has to be taken as -Q / S.
    t = [[G(2, 1), G(1), G(2)], [G(0), G(-1, 2), G(1, -1)], [G(0), G(0), G(3)]]
    p = [[1, 1, 0], [1, 2, 1], [0, 1, 2]]
    pi = inverse(p)
    pt = [[sum((G(p[i][k]) * t[k][j] for k in range(3)), G(0)) for j in range(3)] for i in range(3)]
    return [[sum((pt[i][k] * G(pi[k][j]) for k in range(3)), G(0)) for j in range(3)] for i in range(3)]


def entry(x):
    if isinstance(x, G):
        return x
    return G(x[0], x[1]) if isinstance(x, tuple) else G(x)


def ftext(f):
    f = F(f)
    if f.denominator == 1:
        return str(f.numerator)
    d = Decimal(f.numerator) / Decimal(f.denominator)
    return format(d.quantize(Decimal(1).scaleb(d.adjusted() - 33)), 'E')


def main():
    out = ["# generated by makeEigenFixture.py: name|kind|n|matrix|eigenvalues (re,im), descending modulus"]
    for name, cplx, rows in CASES:
        if rows is None:
            rows = pair4() if name == "pair4" else cardano3() if name == "cardano3" else known(name)
        a = [[entry(x) for x in row] for row in rows]
        n = len(a)
        z = roots(charpoly(a))
        z.sort(key=lambda v: -cabs(v))
        if name in KNOWN:
            d = sorted((Decimal(x) for x in KNOWN[name][3]), key=lambda v: -abs(v))
            assert all(abs(r[0] - x) < Decimal("1e-70") and abs(r[1]) < Decimal("1e-70") for r, x in zip(z, d)), name
        if name == "square4":
            c = [(1 + Decimal(5).sqrt()) / 4, (Decimal(5).sqrt() - 1) / 4]
            exact = [(4 + 2 * c[0]) ** 2, (4 + 2 * c[1]) ** 2, (4 - 2 * c[1]) ** 2, (4 - 2 * c[0]) ** 2]
            assert all(abs(r[0] - x) < Decimal("1e-70") for r, x in zip(z, exact)), name
        if n == 2 and not cplx and z[0][1] != 0:
            tr = a[0][0].re + a[1][1].re
            want_positive_first = tr > 0
            if (z[0][1] > 0) != want_positive_first:
                z[0], z[1] = z[1], z[0]
        matrix = " ".join((ftext(x.re) + "," + ftext(x.im)) if cplx else ftext(x.re) for row in a for x in row)
        out.append("|".join([name, "complex" if cplx else "real", str(n), matrix, " ".join(text(v) for v in z)]))
    with open(__file__.rsplit("/", 1)[0] + "/eigenvalues.txt", "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
