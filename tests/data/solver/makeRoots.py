#!/usr/bin/env python3
"""Reference roots for the root solver tests.

Each root is bracketed, narrowed by bisection and polished by Newton steps
with Python's decimal module at 60 digits. Output: roots.txt, one case a line:
name|equation|first guess|second guess|expected code|root (60 digits, or - )
Code -1: no real root, the search must fail with "extremum" (2) or "no root
found" (5).
In the equation text '*' stands for the multiplication glyph.
"""
from decimal import Decimal as D, getcontext

getcontext().prec = 60


def alternatingSeries(x, i, first):
    """first - first x^2 / ((i+1)(i+2)) + ...: cos x from (0, 1), sin x from (1, x)."""
    getcontext().prec += 4
    last, s, fact, num, sign = 0, first, 1, first, 1
    while s != last:
        last = s
        i += 2
        fact *= i * (i - 1)
        num *= x * x
        sign *= -1
        s += num / fact * sign
    getcontext().prec -= 4
    return +s


def cos(x):
    return alternatingSeries(x, 0, D(1))


def sin(x):
    return alternatingSeries(x, 1, x)


def root(f, df, a, b):
    fa = f(a)
    for _ in range(150):
        m = (a + b) / 2
        fm = f(m)
        if (fm < 0) == (fa < 0):
            a, fa = m, fm
        else:
            b = m
    x = (a + b) / 2
    for _ in range(8):
        x = x - f(x) / df(x)
    return x


cases = [
    # name, equation, guesses, expected code, function, derivative, bracket
    ("cubeRootOfTwo", "x^3-2", "1", "2", 0, lambda x: x**3 - 2, lambda x: 3 * x**2, (D(1), D(2))),
    ("cubeRootOfTwoFromOutside", "x^3-2", "3", "2", 0, lambda x: x**3 - 2, lambda x: 3 * x**2, (D(1), D(2))),
    ("quadraticLowerRoot", "x^2-5*x+6", "1.5", "2.4", 0, lambda x: x**2 - 5 * x + 6, lambda x: 2 * x - 5, (D("1.5"), D("2.5"))),
    ("quadraticUpperRoot", "x^2-5*x+6", "2.6", "10", 0, lambda x: x**2 - 5 * x + 6, lambda x: 2 * x - 5, (D("2.6"), D(10))),
    ("cubicMiddleRoot", "(x-1)*(x-2)*(x-3)", "1.7", "2.2", 0, lambda x: (x - 1) * (x - 2) * (x - 3), lambda x: 3 * x**2 - 12 * x + 11, (D("1.7"), D("2.2"))),
    ("cubicOuterRoot", "(x-1)*(x-2)*(x-3)", "2.5", "4", 0, lambda x: (x - 1) * (x - 2) * (x - 3), lambda x: 3 * x**2 - 12 * x + 11, (D("2.5"), D(4))),
    ("fixedPointOfCosine", "x=cos(x)", "0", "1", 0, lambda x: cos(x) - x, lambda x: -sin(x) - 1, (D(0), D(1))),
    ("expEqualsThreeXLower", "EXP(x)=3*x", "0", "1", 0, lambda x: 3 * x - x.exp(), lambda x: 3 - x.exp(), (D(0), D(1))),
    ("expEqualsThreeXUpper", "EXP(x)=3*x", "1.2", "2", 0, lambda x: 3 * x - x.exp(), lambda x: 3 - x.exp(), (D("1.2"), D(2))),
    ("rootNextToPole", "1/(x-1)+3", "0.5", "0.9", 0, lambda x: 1 / (x - 1) + 3, lambda x: -1 / (x - 1)**2, (D("0.5"), D("0.9"))),
    ("rootSeenFromAcrossThePole", "1/(x-1)+3", "0.2", "0.3", 0, lambda x: 1 / (x - 1) + 3, lambda x: -1 / (x - 1)**2, (D("0.5"), D("0.9"))),
]

with open("roots.txt", "w") as out:
    for name, eq, g1, g2, code, f, df, (a, b) in cases:
        r = root(f, df, a, b)
        out.write(f"{name}|{eq}|{g1}|{g2}|{code}|{r:.59e}\n")
    # Failures: no root to compare, only the result code
    out.write("noRealRoot|x^2+1|1|2|-1|-\n")
    out.write("noRealRootAgain|x^2+3|-5|-4|-1|-\n")
    out.write("poleWithoutRoot|1/(x-1)|0|2|1|-\n")
