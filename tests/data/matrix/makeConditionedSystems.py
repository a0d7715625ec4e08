#!/usr/bin/env python3
"""Ill-conditioned and random linear systems for conditionedSystems.txt:
the stored 34-digit matrices solved exactly with Python's fractions
(complex values as pairs of fractions), both as A x = b and as z A = b^T
(the quotient b^T / A), and the condition number ||A|| ||A^-1|| in the
maximum row-sum norm.

Line format: kind n | A | b | x | c | z | condition
with A x = b and z A = c (row-major; a complex element as re,im; solutions
rounded to 34 digits half-even; the condition number to 3 digits). The
right-hand sides are mostly A times (or times A) a vector of small
integers, rounded to 34 digits: they lie along the large singular values,
so that a solution through a rounded inverse leaves a residual of the
condition number times the rounding, where a backward stable solve leaves
one of the rounding alone."""
import random
from decimal import Decimal, Context, ROUND_HALF_EVEN
from fractions import Fraction as F

C34 = Context(prec=34, rounding=ROUND_HALF_EVEN)


def text(x):
    if x == 0:
        return "0"
    return str(C34.divide(Decimal(x.numerator), Decimal(x.denominator)).normalize(C34))


def cmul(a, b):
    return (a[0] * b[0] - a[1] * b[1], a[0] * b[1] + a[1] * b[0])


def cdiv(a, b):
    d = b[0] * b[0] + b[1] * b[1]
    return ((a[0] * b[0] + a[1] * b[1]) / d, (a[1] * b[0] - a[0] * b[1]) / d)


def cabs1(a):
    return abs(a[0]) + abs(a[1])


def solve(a, rhs):
    """Gauss-Jordan on exact complex fractions: a^-1 applied to each column
    of rhs (a list of columns)."""
    n = len(a)
    m = [a[i][:] + [col[i] for col in rhs] for i in range(n)]
    for k in range(n):
        p = next(i for i in range(k, n) if m[i][k] != (0, 0))
        m[k], m[p] = m[p], m[k]
        for i in range(n):
            if i != k and m[i][k] != (0, 0):
                f = cdiv(m[i][k], m[k][k])
                m[i] = [(m[i][j][0] - cmul(f, m[k][j])[0], m[i][j][1] - cmul(f, m[k][j])[1]) for j in range(len(m[i]))]
    return [[cdiv(m[i][n + c], m[i][i]) for i in range(n)] for c in range(len(rhs))]


def cell(z, kind):
    return text(z[0]) if kind == "real" else f"{text(z[0])},{text(z[1])}"


def product(a, v, transposed):
    n = len(a)
    out = []
    for i in range(n):
        re, im = F(0), F(0)
        for j in range(n):
            p = cmul(a[j][i] if transposed else a[i][j], v[j])
            re, im = re + p[0], im + p[1]
        out.append((re, im))
    return out


def texts(values, kind):
    return [text(v[0]) if kind == "real" else (text(v[0]), text(v[1])) for v in values]


def line(kind, a_texts, b_texts, c_texts):
    n = len(a_texts)
    parse = (lambda t: (F(Decimal(t)), F(0))) if kind == "real" else (lambda t: (F(Decimal(t[0])), F(Decimal(t[1]))))
    a = [[parse(t) for t in row] for row in a_texts]
    if b_texts is None:
        b_texts = texts(product(a, [(F(i % 5 - 2), F(0 if kind == "real" else i % 3)) for i in range(n)], False), kind)
    if c_texts is None:
        c_texts = texts(product(a, [(F(3 - i % 4), F(0 if kind == "real" else 1 - i % 2)) for i in range(n)], True), kind)
    b = [parse(t) for t in b_texts]
    c = [parse(t) for t in c_texts]
    at = [[a[j][i] for j in range(n)] for i in range(n)]
    x = solve(a, [b])[0]
    z = solve(at, [c])[0]
    unit = [[(F(int(i == c)), F(0)) for i in range(n)] for c in range(n)]
    inverse_columns = solve(a, unit)
    norm_a = max(sum(cabs1(e) for e in row) for row in a)
    norm_inverse = max(sum(cabs1(inverse_columns[c][i]) for c in range(n)) for i in range(n))
    cond = Context(prec=3).create_decimal(float(norm_a * norm_inverse))
    flat = lambda values: " ".join(t if kind == "real" else f"{t[0]},{t[1]}" for t in values)
    return (f"{kind} {n} | {flat([t for row in a_texts for t in row])} | {flat(b_texts)} | "
            f"{' '.join(cell(v, kind) for v in x)} | {flat(c_texts)} | {' '.join(cell(v, kind) for v in z)} | {cond}")


def main():
    rng = random.Random(4310)
    out = ["# made by makeConditionedSystems.py; do not edit"]
    for n in range(6, 11):
        a = [[text(F(1, i + j + 1)) for j in range(n)] for i in range(n)]
        out.append(line("real", a, None, None))
        if n == 8:
            b = [str(rng.randint(-9, 9)) for _ in range(n)]
            out.append(line("real", a, b, b))
    for n in (5, 8, 12):
        a = [[str(rng.randint(-99, 99)) for _ in range(n)] for _ in range(n)]
        b = [str(rng.randint(-999, 999)) for _ in range(n)]
        out.append(line("real", a, b, None if n == 12 else b))
    # nearly singular: the last row almost the sum of the others
    n = 6
    a = [[str(rng.randint(-50, 50)) for _ in range(n)] for _ in range(n - 1)]
    a.append([str(sum(int(a[i][j]) for i in range(n - 1)) + (1 if j == 0 else 0) * Decimal("1E-20")) for j in range(n)])
    out.append(line("real", a, None, None))
    for n in (3, 7):
        a = [[(str(rng.randint(-20, 20)), str(rng.randint(-20, 20))) for _ in range(n)] for _ in range(n)]
        b = [(str(rng.randint(-20, 20)), str(rng.randint(-20, 20))) for _ in range(n)]
        out.append(line("complex", a, b, b))
    n = 6
    a = [[(text(F(1, i + j + 1)), text(F(1, i + j + 2))) for j in range(n)] for i in range(n)]
    out.append(line("complex", a, None, None))
    print("\n".join(out))


if __name__ == "__main__":
    main()
