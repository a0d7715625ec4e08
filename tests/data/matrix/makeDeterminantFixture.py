#!/usr/bin/env python3
"""Reference determinants for determinants.txt: exact elimination over
Python's fractions (Gaussian rationals for complex matrices), rounded once
to 34 digits with the decimal module in the rounding mode of the line.

Line format: kind mode n | elements | determinant
kind is real or complex; mode the calculator's rounding mode number
(0 half even, 4 down, 5 ceiling, 6 floor); elements row-major, a complex
element as re,im; the determinant likewise (reduced decimal text)."""
import random
from decimal import Decimal, Context, ROUND_HALF_EVEN, ROUND_DOWN, ROUND_CEILING, ROUND_FLOOR
from fractions import Fraction as F

MODES = {0: ROUND_HALF_EVEN, 4: ROUND_DOWN, 5: ROUND_CEILING, 6: ROUND_FLOOR}


def cmul(a, b):
    return (a[0] * b[0] - a[1] * b[1], a[0] * b[1] + a[1] * b[0])


def cdiv(a, b):
    d = b[0] * b[0] + b[1] * b[1]
    return ((a[0] * b[0] + a[1] * b[1]) / d, (a[1] * b[0] - a[0] * b[1]) / d)


def det(m):
    n = len(m)
    m = [row[:] for row in m]
    result = (F(1), F(0))
    for k in range(n):
        p = next((i for i in range(k, n) if m[i][k] != (0, 0)), None)
        if p is None:
            return (F(0), F(0))
        if p != k:
            m[k], m[p] = m[p], m[k]
            result = (-result[0], -result[1])
        result = cmul(result, m[k][k])
        for i in range(k + 1, n):
            f = cdiv(m[i][k], m[k][k])
            for j in range(k, n):
                t = cmul(f, m[k][j])
                m[i][j] = (m[i][j][0] - t[0], m[i][j][1] - t[1])
    return result


def rounded(x, mode):
    if x == 0:
        return "0"
    c = Context(prec=34, rounding=MODES[mode], Emax=6144, Emin=-6143)
    return str(c.divide(Decimal(x.numerator), Decimal(x.denominator)).normalize(c))


def line(kind, mode, texts):
    n = len(texts)
    if kind == "real":
        m = [[(F(Decimal(t)), F(0)) for t in row] for row in texts]
        flat = " ".join(t for row in texts for t in row)
    else:
        m = [[(F(Decimal(t[0])), F(Decimal(t[1]))) for t in row] for row in texts]
        flat = " ".join(f"{t[0]},{t[1]}" for row in texts for t in row)
    d = det(m)
    result = rounded(d[0], mode) if kind == "real" else f"{rounded(d[0], mode)},{rounded(d[1], mode)}"
    return f"{kind} {mode} {n} | {flat} | {result}"


def main():
    rng = random.Random(43)
    out = ["# made by makeDeterminantFixture.py; do not edit"]
    # rank-deficient and small cases: the exact 0 and the 1 x 1
    out.append(line("real", 0, [["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"]]))
    out.append(line("real", 0, [["1", "2"], ["2", "4"]]))
    out.append(line("real", 0, [["0.1", "0.2", "0.3"], ["0.4", "0.5", "0.6"], ["0.7", "0.8", "0.9"]]))
    out.append(line("real", 0, [["2", "3", "5", "7"], ["11", "13", "17", "19"], ["13", "16", "22", "26"], ["1", "1", "1", "1"]]))
    out.append(line("real", 0, [["-7.25"]]))
    out.append(line("real", 0, [["0", "1"], ["1", "0"]]))
    out.append(line("real", 0, [["0", "0"], ["0", "5"]]))
    # a tie at the 35th digit broken only by a digit 33 places further on:
    # a determinant carried at fewer digits than it has rounds the wrong way
    out.append(line("real", 0, [["1E+33", str(5 * 10**32 - 1)], ["1", str(10**33 + 1)]]))
    out.append(line("real", 4, [["1E+33", str(5 * 10**32 - 1)], ["1", str(10**33 - 1)]]))
    # products of a 6 x 3 and a 3 x 6 integer matrix: rank 3, exactly 0
    for scale in (10**4, 10**11):
        b = [[rng.randint(-scale, scale) for _ in range(3)] for _ in range(6)]
        c = [[rng.randint(-scale, scale) for _ in range(6)] for _ in range(3)]
        texts = [[str(sum(b[i][k] * c[k][j] for k in range(3))) for j in range(6)] for i in range(6)]
        out.append(line("real", 0, texts))
    # integer matrices up to 10 x 10
    for n in range(2, 11):
        texts = [[str(rng.randint(-99, 99)) for _ in range(n)] for _ in range(n)]
        out.append(line("real", 0, texts))
    # large integers whose determinant needs many more than 34 digits
    for n in (4, 8):
        texts = [[str(rng.randint(-10**33, 10**33)) for _ in range(n)] for _ in range(n)]
        out.append(line("real", 0, texts))
    # thirds, sixths and sevenths stored at 34 digits: nearly singular, and
    # only an exact elimination gets the rounding of the last digit right
    c34 = Context(prec=34)
    for n in (4, 6, 8):
        texts = [[str(c34.divide(Decimal(1), Decimal(i + j + 1))) for j in range(n)] for i in range(n)]
        out.append(line("real", 0, texts))
    # mixed exponents within rows and between rows
    texts = [["1.5E-20", "3E+15", "0.001"], ["-2.5E+300", "7", "1E-300"], ["4", "-6.125E-7", "9.75E+40"]]
    out.append(line("real", 0, texts))
    texts = [[f"{rng.randint(1, 999)}E{rng.randint(-60, 60)}" for _ in range(5)] for _ in range(5)]
    out.append(line("real", 0, texts))
    # rounding modes on one determinant with many digits
    texts = [[str(c34.divide(Decimal(rng.randint(-10**6, 10**6)), Decimal(rng.randint(1, 10**6)))) for _ in range(5)] for _ in range(5)]
    for mode in MODES:
        out.append(line("real", mode, texts))
    # complex integers and decimals
    for n in (1, 2, 3, 6):
        texts = [[(str(rng.randint(-20, 20)), str(rng.randint(-20, 20))) for _ in range(n)] for _ in range(n)]
        out.append(line("complex", 0, texts))
    out.append(line("complex", 0, [[("1", "1"), ("2", "2")], [("3", "0"), ("6", "0")]]))
    out.append(line("complex", 0, [[("0", "1"), ("2", "0")], [("1", "0"), ("0", "1")]]))
    texts = [[(str(c34.divide(Decimal(1), Decimal(i + j + 1))), f"{rng.randint(-9, 9)}E-{rng.randint(0, 40)}") for j in range(4)] for i in range(4)]
    for mode in (0, 6):
        out.append(line("complex", mode, texts))
    print("\n".join(out))


if __name__ == "__main__":
    main()
