#!/usr/bin/env python3
"""Order statistics of small data sets, from their definitions, exactly
(fractions), rounded to 34 digits, for orderStatistics.txt.

Definitions, on the sorted values x[0] <= ... <= x[n-1]:
  median  x[n//2] for odd n, (x[n/2-1] + x[n/2]) / 2 for even n
  q1      median of x[0 .. n//2-1]; q3 median of the last n//2 values
          (the middle value of an odd n belongs to neither half); n >= 3
  mad     median of |x[i] - median|
  iqr     q3 - q1
  pctile  P: p = 0 for P < 0, 1 for P >= 100, else P/100; r = (n+1)p,
          k = trunc(r); x[n-1] for k >= n, x[0] for k <= 0, else
          x[k-1] + (r-k)(x[k] - x[k-1])

Line format:
  data x1 x2 ... | y1 y2 ...
  <stat> <x result> <y result>          (or "<stat> error" for too few points)
  pctile <P> <x result> <y result>
  full <n>      the n points x[i] = (1237 i mod n) - 2000,
                y[i] = (i mod 97) - 48.5, for i = 0 .. n-1 (a full STATS)

NaN in the data sorts after every number; a statistic that picks a NaN,
or computes with one, is NaN.
"""
from decimal import Decimal as D, Context, ROUND_HALF_EVEN
from fractions import Fraction as F
import math

C34 = Context(prec=34, rounding=ROUND_HALF_EVEN)
WIDE = Context(prec=1200)

SETS = [
    # odd n with duplicates and a negative value
    ("3 -1.5 7 2 2", "10 20 30 40 50"),
    # even n
    ("1 2 3 4", "-8 0.25 -8 100"),
    # the smallest count for quartiles
    ("5 -5 0", "1E10 1E-10 3"),
    # even n, duplicates, unsorted
    ("2 2 2 -7 11.5 0", "0.1 0.2 0.3 0.4 0.5 0.6"),
    # 34-digit values whose midpoints need a 35th digit
    ("1.000000000000000000000000000000001 1.000000000000000000000000000000002 -3 1.000000000000000000000000000000004 9.999999999999999999999999999999999E+300 -2.5E-200 7",
     "-1 -1 -1 -1 -2 -2 -2"),
    # eleven values: the percentiles between 10 and 90 interpolate
    ("4 -2 9 9 0.5 -2 13 7.25 1 -6 3", "100 200 150 -50 0 0 25 75 12.5 -12.5 1000"),
    # a single point
    ("-4.25", "6"),
    # two points
    ("8 -8", "0 0.5"),
    # NaN sorts last
    ("3 NaN 1 2 5", "NaN NaN 4 -4 0"),
]
PERCENTAGES = ["0", "10", "50", "99.9", "100", "150", "-5", "25", "62.5", "80"]


NAN = None


def half_sum(a, b):
    return NAN if a is NAN or b is NAN else (a + b) / 2


def difference(a, b):
    return NAN if a is NAN or b is NAN else a - b


def value(t):
    return NAN if t == "NaN" else F(D(t))


def ordered(values):
    return sorted(values, key=lambda x: (x is NAN, x if x is not NAN else 0))


def median(v):
    n = len(v)
    return v[n // 2] if n % 2 else half_sum(v[n // 2 - 1], v[n // 2])


def q1(v):
    return median(v[:len(v) // 2])


def q3(v):
    n = len(v)
    return median(v[n // 2 + n % 2:])


def mad(v):
    m = median(v)
    if m is NAN:
        return NAN
    return median(ordered(NAN if x is NAN else abs(x - m) for x in v))


def pctile(v, percentage):
    n = len(v)
    if percentage < 0:
        p = F(0)
    elif percentage >= 100:
        p = F(1)
    else:
        p = percentage / 100
    r = (n + 1) * p
    k = math.trunc(r)
    if k >= n:
        return v[n - 1]
    if k <= 0:
        return v[0]
    if v[k - 1] is NAN or v[k] is NAN:
        return NAN
    return v[k - 1] + (r - k) * (v[k] - v[k - 1])


def text(q):
    if q is NAN:
        return "NaN"
    exact = WIDE.divide(D(q.numerator), D(q.denominator))
    assert F(exact) == q, "results of these sets terminate"
    return str(C34.plus(exact))


print("# made by makeOrderStatistics.py; do not edit")
for xs, ys in SETS:
    columns = [ordered(value(t) for t in xs.split()), ordered(value(t) for t in ys.split())]
    n = len(columns[0])
    print("data", xs, "|", ys)
    for name, f, least in (("median", median, 1), ("q1", q1, 3), ("q3", q3, 3), ("mad", mad, 1),
                           ("iqr", lambda v: difference(q3(v), q1(v)), 3)):
        if n < least:
            print(name, "error")
        else:
            print(name, *(text(f(c)) for c in columns))
    for percentage in PERCENTAGES:
        print("pctile", percentage, *(text(pctile(c, F(D(percentage)))) for c in columns))

n = 4095
columns = [ordered(F((1237 * i) % n - 2000) for i in range(n)), ordered(F(i % 97) - F("48.5") for i in range(n))]
print("full", n)
for name, f in (("median", median), ("q1", q1), ("q3", q3), ("mad", mad), ("iqr", lambda v: difference(q3(v), q1(v)))):
    print(name, *(text(f(c)) for c in columns))
for percentage in ("37.5", "99"):
    print("pctile", percentage, *(text(pctile(c, F(D(percentage)))) for c in columns))
