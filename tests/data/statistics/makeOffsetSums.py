#!/usr/bin/env python3
"""Exact sums of points with a large common offset (1e10 plus small values),
rounded to 34 digits, for offsetSums.txt. Line format: name value."""
from decimal import Decimal as D, Context, localcontext, ROUND_HALF_EVEN

C34 = Context(prec=34, rounding=ROUND_HALF_EVEN)
points = [("10000000000.000001", "20000000000.5"), ("10000000000.000002", "20000000000.25"),
          ("10000000000.000003", "19999999999.75"), ("10000000000.000007", "20000000000.125")]

with localcontext() as ctx:
    ctx.prec = 400
    xs = [D(x) for x, _ in points]
    ys = [D(y) for _, y in points]
    sums = {
        "n": D(len(points)),
        "x": sum(xs),
        "y": sum(ys),
        "x2": sum(x * x for x in xs),
        "x2y": sum(x * x * y for x, y in zip(xs, ys)),
        "y2": sum(y * y for y in ys),
        "xy": sum(x * y for x, y in zip(xs, ys)),
        "x3": sum(x ** 3 for x in xs),
        "x4": sum(x ** 4 for x in xs),
    }

print("# made by makeOffsetSums.py; do not edit")
for x, y in points:
    print("point", x, y)
for name, value in sums.items():
    print("sum", name, C34.plus(value))
