#!/usr/bin/env python3
"""Reference LU factors (partial pivoting, S*A = L*U) computed with Python's
decimal module at 40 digits and rounded to 34, for luFactors.txt.

Line format: kind n | A | L | U | P   (row-major; complex elements as re,im)
P is the permutation matrix with A = P * L * U."""
from decimal import Decimal as D, getcontext, Context, ROUND_HALF_EVEN

getcontext().prec = 40
C34 = Context(prec=34, rounding=ROUND_HALF_EVEN)

def mag(z):
    return (z[0] * z[0] + z[1] * z[1]).sqrt()

def cdiv(a, b):
    den = b[0] * b[0] + b[1] * b[1]
    return ((a[0] * b[0] + a[1] * b[1]) / den, (a[1] * b[0] - a[0] * b[1]) / den)

def cmul(a, b):
    return (a[0] * b[0] - a[1] * b[1], a[0] * b[1] + a[1] * b[0])

def lu(a):
    n = len(a)
    a = [row[:] for row in a]
    perm = list(range(n))
    for k in range(n):
        piv, best = k, mag(a[k][k])
        for j in range(k + 1, n):
            m = mag(a[j][k])
            if m > best:
                piv, best = j, m
        if piv != k:
            a[k], a[piv] = a[piv], a[k]
            perm[k], perm[piv] = perm[piv], perm[k]
        if a[k][k] == (0, 0):
            raise ValueError("singular")
        for i in range(k + 1, n):
            a[i][k] = cdiv(a[i][k], a[k][k])
        for i in range(k + 1, n):
            for j in range(k + 1, n):
                p = cmul(a[i][k], a[k][j])
                a[i][j] = (a[i][j][0] - p[0], a[i][j][1] - p[1])
    zero, one = (D(0), D(0)), (D(1), D(0))
    L = [[a[i][j] if j < i else (one if i == j else zero) for j in range(n)] for i in range(n)]
    U = [[a[i][j] if j >= i else zero for j in range(n)] for i in range(n)]
    # Row k of S*A is row perm[k] of A, so A = P*L*U with P[perm[k]][k] = 1.
    P = [[1 if perm[k] == i else 0 for k in range(n)] for i in range(n)]
    return L, U, P

def text(x):
    return str(C34.plus(x).normalize(C34)) if x != 0 else "0"

def line(kind, a):
    n = len(a)
    L, U, P = lu(a)
    def cells(m, cplx):
        out = []
        for row in m:
            for z in row:
                out.append(text(z[0]) + "," + text(z[1]) if cplx else text(z[0]))
        return " ".join(out)
    cplx = kind == "complex"
    return "%s %d | %s | %s | %s | %s" % (kind, n, cells(a, cplx), cells(L, cplx), cells(U, cplx),
                                         " ".join(str(v) for row in P for v in row))

def real(rows):
    return [[(D(v), D(0)) for v in row] for row in rows]

cases = [
    ("real", real([["2", "1", "1"], ["4", "-6", "0"], ["-2", "7", "2"]])),
    ("real", real([["1", "3", "5", "7"], ["2", "-4", "6.5", "8"], ["9", "10", "-11", "12.25"], ["0.1", "0.2", "0.3", "-14"]])),
    ("real", real([["0.001", "2", "3"], ["1", "1", "1"], ["3", "-1", "0.5"]])),
    ("real", real([["1", "2", "3", "4", "5"], ["2", "3", "4", "5", "1"], ["3", "4", "5", "1", "2"],
                   ["4", "5", "1", "2", "3"], ["5", "1", "2", "3", "4.5"]])),
    ("complex", [[(D("1"), D("2")), (D("3"), D("-1"))], [(D("-2"), D("0.5")), (D("4"), D("4"))]]),
    ("complex", [[(D("0"), D("1")), (D("2"), D("0")), (D("1"), D("1"))],
                 [(D("3"), D("-2")), (D("1"), D("0")), (D("0"), D("-1"))],
                 [(D("1"), D("0")), (D("-1"), D("2")), (D("5"), D("0"))]]),
]

print("# made by makeLuFixture.py; do not edit")
for kind, a in cases:
    print(line(kind, a))
