#!/usr/bin/python3
"""An independent model of the statistics plots on the graph area: the
window of the points (their float extremes, the statistics margins, the
histogram widening, the equal scales of the scatter plot), the point
markers, the histogram columns, and the curve of a fitted model traced in
doubles with the halving steps. The graph primitives (mapping, lines,
markers, the separator) come from ../graphs/graphModel.py.

The fitted coefficients come from exact least squares in fractions.

Run: python3 statisticsPlotsModel.py   (writes the fixtures of this folder)
  plotCases.txt  one plot per line: name | kind | points x,y;...
  <name>.pbm     the expected graph area (columns 158..399)
"""
import math
import os
import sys
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'graphs'))
sys.dont_write_bytecode = True
import graphModel as g  # noqa: E402

f = g.f


def window(points, histogram, scale):
    """The window after the plot's fitting, as the graph area uses it."""
    xs = [f(float(x)) for x, _ in points]
    ys = [f(float(y)) for _, y in points]
    w, dx, dy = g.widen_empty([min(xs), max(xs), min(ys), max(ys)])
    n = len(points)
    hf = 1.0
    if histogram and n > 1:
        hf = f(f(f(20.0 * f(f(f(2.0 + n) / f(n - 1)) - 1.0))) / 2.0)
        hf = max(hf, 1.0)
    w, dx, dy = g.multiply_zoom(1.0, 1.0, hf, w, dx, dy)
    if histogram:
        w[2] = 0.0
    if scale:
        lo, hi = min(w[0], w[2]), max(w[1], w[3])
        w = [lo, hi, lo, hi]
    return w


def least_squares_line(points):
    """a0, a1 of y = a0 + a1 x, exactly."""
    n = len(points)
    sx = sum(Fraction(x) for x, _ in points)
    sy = sum(Fraction(y) for _, y in points)
    sxx = sum(Fraction(x) ** 2 for x, _ in points)
    sxy = sum(Fraction(x) * Fraction(y) for x, y in points)
    a1 = (n * sxy - sx * sy) / (n * sxx - sx * sx)
    a0 = (sy - a1 * sx) / n
    return float(a0), float(a1)


def least_squares_parabola(points):
    """a0, a1, a2 of y = a0 + a1 x + a2 x², exactly (normal equations)."""
    m = [[sum(Fraction(x) ** (i + j) for x, _ in points) for j in range(3)] for i in range(3)]
    v = [sum(Fraction(x) ** i * Fraction(y) for x, y in points) for i in range(3)]
    for c in range(3):  # Gauss-Jordan in fractions
        p = next(r for r in range(c, 3) if m[r][c] != 0)
        m[c], m[p], v[c], v[p] = m[p], m[c], v[p], v[c]
        for r in range(3):
            if r != c and m[r][c] != 0:
                q = m[r][c] / m[c][c]
                m[r] = [a - q * b for a, b in zip(m[r], m[c])]
                v[r] -= q * v[c]
    return tuple(float(v[i] / m[i][i]) for i in range(3))


def trace(s, w, model):
    """The curve: steps of a fiftieth of the window, halved (up to 13
    times) until the next point is within 2 rows of the last; segments
    joined where both ends lie inside columns 161..399, rows 1..235."""
    xmin, xmax, ymin, ymax = w
    left, right = float(xmin), float(xmax)
    step = (right - left) / 50
    end = right + (right - left) / 2
    x = left - step
    xo, yo = g.col(xmin, f(x), xmax), g.row(ymin, f(model(x)), ymax)

    def inside(c, r):
        return 161 <= c <= 399 and 1 <= r <= 235
    for iteration in range(2000):
        for k in range(14):
            xn = x + step / 2 ** k
            cn, rn = g.col(xmin, f(xn), xmax), g.row(ymin, f(model(xn)), ymax)
            if iteration == 0 or abs(rn - yo) <= 2 or cn <= 160:
                break
        if inside(xo, yo) and inside(cn, rn):
            s.line2(xo, yo, cn, rn)
        x, xo, yo = xn, cn, rn
        if x >= end or cn > 398:
            break


def draw(points, kind):
    """kind: scatter (SCATR), linear or parabolic (the curve of the model,
    no equal scales), histogram (HPLOT: columns and boxes)."""
    histogram = kind == 'histogram'
    w = window(points, histogram, kind == 'scatter')
    s = g.Screen()
    for y in range(240):  # the separator left of the graph area
        s.dark.add((158, y))
        s.dark.add((159, y))
    pix = [(g.col(w[0], f(float(x)), w[1]), g.row(w[2], f(float(y)), w[3])) for x, y in points]
    colw = 0
    if histogram:
        colw = max(abs(pix[1][0] - pix[0][0]) // 2 - 1, 0)
    for c, r in pix:
        if histogram:
            s.rect(c - colw if c >= colw else 0, 239, c + colw, r)
        g.box(s, c, r)
    if kind == 'linear':
        a0, a1 = least_squares_line(points)
        trace(s, w, lambda x: a0 + a1 * x)
    if kind == 'parabolic':
        a0, a1, a2 = least_squares_parabola(points)
        trace(s, w, lambda x: a0 + a1 * x + a2 * x * x)
    return s


def cases():
    return [
        ('scatter', 'scatter', [(1, 2), (2, 3.5), (4, 3), (5, 7), (7, 6), (8, 9)]),
        ('scatterNegative', 'scatter', [(-3, 10), (-1, -2), (0, 0.5), (2, 4)]),
        ('linearExact', 'linear', [(0, 1), (1, 3), (2, 5), (3, 7), (5, 11)]),
        ('linearNoisy', 'linear', [(1, 2), (2, 3.5), (4, 3), (5, 7), (7, 6), (8, 9)]),
        ('parabolic', 'parabolic', [(-2, 5), (-1, 1.5), (0, 0), (1, 1), (2, 4.5), (3, 9)]),
        ('histogram', 'histogram', [(1, 2), (3, 5), (5, 1), (7, 4), (9, 3)]),
    ]


def main():
    with open(os.path.join(HERE, 'plotCases.txt'), 'w') as out:
        out.write('# Written by statisticsPlotsModel.py: name | kind | points x,y;...\n')
        for name, kind, points in cases():
            g.write_pbm(os.path.join(HERE, name + '.pbm'), draw(points, kind))
            out.write('%s | %s | %s\n' % (name, kind, ';'.join('%s,%s' % p for p in points)))


if __name__ == '__main__':
    main()
