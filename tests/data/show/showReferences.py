#!/usr/bin/python3
"""Writes showReferences.txt: the values SHOW pages are checked against.

Lines (fields separated by " | "):
  angle | degrees | dms | radians | multiples of pi | grads
      a real tagged in degrees, given with 34 digits; dms its degrees,
      minutes, seconds and hundredths of a second (truncated) as
      "D M S HH"; the other three the same angle in radians, in multiples
      of pi and in grads, rounded half-even to 34 significant digits
      (mpmath at 80 digits)
  shortint | word size | value | base 2 | base 8 | base 10 | base 16
      an unsigned short integer and its digits in the four bases, from
      Python's own int formatting
  longint | digits | decimal text
      the long integers paged by SHOW: 7**118 (100 digits) and 3**2095
      (1000 digits)
"""
import os
from mpmath import mp, mpf, pi, floor, nstr

mp.dps = 80


def sig34(x):
    """x rounded to 34 significant digits, as a plain decimal text."""
    from decimal import Decimal, Context, ROUND_HALF_EVEN
    d = Decimal(nstr(x, 70, strip_zeros=False, min_fixed=-100, max_fixed=100))
    return format(Context(prec=34, rounding=ROUND_HALF_EVEN).plus(d), 'f')


def dms(degrees):
    d = mpf(degrees)
    whole = int(floor(d))
    minutes = (d - whole) * 60
    m = int(floor(minutes))
    seconds = (minutes - m) * 60
    s = int(floor(seconds))
    hundredths = int(floor((seconds - s) * 100))
    return "%d %d %d %02d" % (whole, m, s, hundredths)


ANGLES = ["123.4567890123456789012345678901234", "0.9876543210987654321098765432109876"]

lines = ["# made by showReferences.py"]
for a in ANGLES:
    x = mpf(a)
    lines.append(" | ".join(["angle", a, dms(a), sig34(x * pi / 180), sig34(x / 180), sig34(x * 400 / 360)]))

for size, value in [(32, 0xDEADBEEF), (64, 0x0123456789ABCDEF), (16, 0x00FF)]:
    lines.append(" | ".join(["shortint", str(size), str(value), format(value, 'b'), format(value, 'o'), str(value), format(value, 'X')]))

for n in [7 ** 118, 3 ** 2095]:
    text = str(n)
    lines.append(" | ".join(["longint", str(len(text)), text]))

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "showReferences.txt"), "w") as f:
    f.write("\n".join(lines) + "\n")
