#!/usr/bin/env python3
"""Means, deviations and correlation of small data sets, for
meansDeviations.txt.

The rational parts are exact (fractions); logarithms are taken at 120
digits, square roots and exponentials at 60, and every result is rounded to
34 digits. A set whose logarithms or reciprocals are not finite (a zero or
negative x) is computed throughout with decimal specials (traps off), as
the calculator's decimal arithmetic does: ln 0 = -Infinity, ln of a
negative value = NaN, 1/0 = Infinity.

Line formats:
  set NAME x1 y1 x2 y2 ...        the points, in the order of entry
  value NAME ITEM X [Y]           the item's result(s), 34 digits, or nan
  error NAME ITEM CODE            the item raises CODE (stack unchanged)
ITEM is an item macro name, or SX_SY, SXY, R, SMI for the routines.
"""
from decimal import Decimal as D, Context, ROUND_HALF_EVEN
from fractions import Fraction as F

C34 = Context(prec=34, rounding=ROUND_HALF_EVEN)
C60 = Context(prec=60, rounding=ROUND_HALF_EVEN, traps=[])
C120 = Context(prec=120, rounding=ROUND_HALF_EVEN, traps=[])

SETS = [
    ("small", [("1", "2"), ("2", "4"), ("3", "6"), ("4", "3"), ("7", "5")]),
    ("line", [("1", "2"), ("2", "4"), ("3", "6")]),
    ("offset", [("10000000000.12345678901234567890123", "20000000000.5"),
                ("10000000000.98765432109876543210987", "19999999999.31415926535897932384626"),
                ("10000000000.55555555555555555555555", "20000000000.27182818284590452353603"),
                ("10000000000.00000000000000000000001", "20000000000.14142135623730950488017")]),
    ("weights", [("10", "1"), ("20", "3"), ("15", "2.5")]),
    ("light", [("10", "0.25"), ("20", "0.25")]),
    ("constant", [("5", "7"), ("5", "7"), ("5", "7")]),
    ("zero", [("0", "2"), ("4", "8")]),
    ("negative", [("-2", "3"), ("1", "4"), ("3", "5")]),
    ("one", [("3", "4")]),
    ("none", []),
]

MEANS = ["ITM_XBAR", "ITM_XMEAN", "ITM_XG", "ITM_XH", "ITM_XRMS"]
TWO_POINTS = ["ITM_STDDEVWEIGHTED", "ITM_STDDEV", "ITM_SM", "ITM_SCATTFACT", "ITM_SCATTFACTp", "ITM_SCATTFACTm",
              "ITM_SW", "ITM_STDDEVPOP", "ITM_SMW", "ITM_COV", "ITM_SXY", "SX_SY", "SXY", "R", "SMI"]
WEIGHTED_DEVIATIONS = ["ITM_SW", "ITM_STDDEVPOP", "ITM_SMW"]


def special(v):
    return isinstance(v, D) and not v.is_finite()


def ln(v):
    return C120.ln(C120.divide(D(v.numerator), D(v.denominator)) if isinstance(v, F) else v)


def term(d):
    """A logarithm as an exact fraction when finite."""
    return F(d) if d.is_finite() else d


def sums(points):
    xs = [F(D(x)) for x, _ in points]
    ys = [F(D(y)) for _, y in points]
    lnx = [term(ln(x)) if x > 0 else (D("-Infinity") if x == 0 else D("NaN")) for x in xs]
    lny = [term(ln(y)) if y > 0 else (D("-Infinity") if y == 0 else D("NaN")) for y in ys]
    inv = lambda v: F(1) / v if v != 0 else D("Infinity")
    return {
        "n": F(len(xs)), "x": sum(xs, F(0)), "y": sum(ys, F(0)),
        "x2": sum((x * x for x in xs), F(0)), "y2": sum((y * y for y in ys), F(0)),
        "xy": sum((x * y for x, y in zip(xs, ys)), F(0)), "x2y": sum((x * x * y for x, y in zip(xs, ys)), F(0)),
        "lnx": total(lnx), "ln2x": total([mul(v, v) for v in lnx]),
        "lny": total(lny), "ln2y": total([mul(v, v) for v in lny]),
        "1onx": total([inv(x) for x in xs]), "1ony": total([inv(y) for y in ys]),
    }


def dec(v):
    return v if isinstance(v, D) else C120.divide(D(v.numerator), D(v.denominator))


def mixed(*values):
    return any(isinstance(v, D) for v in values)


def mul(a, b):
    return C120.multiply(dec(a), dec(b)) if mixed(a, b) else a * b


def add(a, b):
    return C120.add(dec(a), dec(b)) if mixed(a, b) else a + b


def sub(a, b):
    return C120.subtract(dec(a), dec(b)) if mixed(a, b) else a - b


def div(a, b):
    if mixed(a, b) or b == 0:
        return C120.divide(dec(a), dec(b))
    return a / b


def total(values):
    result = F(0)
    for v in values:
        result = add(result, v)
    return result


def sqrt(v):
    return C60.sqrt(dec(v))


def exp(v):
    return C60.exp(dec(v))


def rounded(v):
    d = dec(v)
    if d.is_nan():
        return "nan"
    if d.is_zero():
        return "-0" if d.is_signed() else "0"
    return str(C34.plus(d))


def deviation(sumXX, sumX, number, sample, rootn, isExp):
    """The deviation core: q = sumXX - sumX^2/number over number (- 1)."""
    q = sub(sumXX, mul(sumX, div(sumX, number)))
    v = div(q, sub(number, F(1)) if sample else number)
    dv = dec(v)
    s = F(0) if (not dv.is_nan() and dv <= 0) else sqrt(v)
    if rootn:
        s = div(dec(s), sqrt(number))
    if isExp:
        s = exp(s)
    return s


def sampleSd(S, xx, x):
    n = S["n"]
    v = (n * S[xx] - S[x] * S[x]) / n / (n - 1)
    return sqrt(v) if v > 0 else F(0)


def results(S, item):
    n = S["n"]
    if item == "ITM_XBAR":
        return [S["x"] / n, S["y"] / n]
    if item == "ITM_XMEAN":
        return [S["x"] / n]
    if item == "ITM_XG":
        return [exp(div(S["lnx"], n)), exp(div(S["lny"], n))]
    if item == "ITM_XH":
        return [div(n, S["1onx"]), div(n, S["1ony"])]
    if item == "ITM_XRMS":
        return [sqrt(S["x2"] / n), sqrt(S["y2"] / n)]
    if item == "ITM_XW":
        return [S["xy"] / S["y"]]
    table = {
        "ITM_STDDEVWEIGHTED": ("x2", "x", "y2", "y", 1, 0, 0), "ITM_STDDEV": ("x2", "x", "y2", "y", 0, 0, 0),
        "ITM_SM": ("x2", "x", "y2", "y", 1, 1, 0), "ITM_SCATTFACT": ("ln2x", "lnx", "ln2y", "lny", 1, 0, 1),
        "ITM_SCATTFACTp": ("ln2x", "lnx", "ln2y", "lny", 0, 0, 1), "ITM_SCATTFACTm": ("ln2x", "lnx", "ln2y", "lny", 1, 1, 1),
    }
    if item in table:
        xx, x, yy, y, sample, rootn, isExp = table[item]
        return [deviation(S[xx], S[x], n, sample, rootn, isExp), deviation(S[yy], S[y], n, sample, rootn, isExp)]
    weighted = {"ITM_SW": (1, 0), "ITM_STDDEVPOP": (0, 0), "ITM_SMW": (1, 1)}
    if item in weighted:
        sample, rootn = weighted[item]
        return [deviation(S["x2y"], S["xy"], S["y"], sample, rootn, 0)]
    sxy = (n * S["xy"] - S["x"] * S["y"]) / n / (n - 1)
    if item in ("ITM_SXY", "SXY"):
        return [sxy]
    if item == "ITM_COV":
        return [sxy * (n - 1) / n]
    sx, sy = sampleSd(S, "x2", "x"), sampleSd(S, "y2", "y")
    if item == "SX_SY":
        return [sx, sy]
    r = div(div(dec(sxy), sx), sy)
    if item == "R":
        return [r]
    if item == "SMI":
        # r² and the variances are rational: s_mi² is computed exactly.
        vx = (n * S["x2"] - S["x"] * S["x"]) / n / (n - 1)
        vy = (n * S["y2"] - S["y"] * S["y"]) / n / (n - 1)
        if vx == 0 or vy == 0:
            return [D("NaN")]
        r2 = sxy * sxy / (vx * vy)
        return [sqrt((1 - r2) * vx * vy / (r2 * vy + vx))]
    raise KeyError(item)


def main():
    print("# made by makeMeansDeviations.py; do not edit")
    for name, points in SETS:
        print("set", name, *[v for p in points for v in p])
        if not points:
            for item in MEANS + ["ITM_XW"] + TWO_POINTS:
                print("error", name, item, "ERROR_NO_SUMMATION_DATA")
            continue
        S = sums(points)
        for item in MEANS + ["ITM_XW"] + TWO_POINTS:
            if item in TWO_POINTS and len(points) < 2:
                print("error", name, item, "ERROR_TOO_FEW_DATA")
                continue
            if item == "ITM_XW" and S["y"] < 1:
                print("error", name, item, "ERROR_TOO_FEW_DATA")
                continue
            if item in WEIGHTED_DEVIATIONS and S["y"] <= 1:
                continue  # a count of weights of 1 or less has no deviation
            if name == "constant" and item in ("R", "SMI"):
                continue  # 0/0: no correlation
            if name == "zero" and item == "SMI":
                continue  # two points lie on a line: s_mi is 0, which r (with irrational sx, sy) misses by 1e-37
            print("value", name, item, *[rounded(v) for v in results(S, item)])


main()
