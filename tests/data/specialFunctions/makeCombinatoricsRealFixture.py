#!/usr/bin/python3
# Writes combinatoricsReal.txt: COMB and PERM of reals (34-digit decimals as
# the calculator stores them) with references correctly rounded to 34
# digits (half even): exact products from Python's integers rounded once by
# Python's decimal where y and x are integral, mpmath's ln Γ at 400 digits
# otherwise (60 digits, checked to lie off a tie of the 34-digit rounding);
# "inf" where the value lies beyond 1E6145.
#
#   function  y  x  reference
#
# and ln Γ(z) for a negative real part as ln(π / sin πz) - ln Γ(1 - z), the
# principal logarithm of the quotient (mpmath's sinpi and loggamma):
#
#   lngammaReflected  re(z)  im(z)  re  im
import decimal
import math
from fractions import Fraction

import mpmath
from mpmath import mp, mpf

mp.dps = 400
decimal.getcontext().prec = 34
decimal.getcontext().rounding = decimal.ROUND_HALF_EVEN
decimal.getcontext().Emax = 999999


def rounded34(text):
    """A 60-digit value rounded to 34 digits; refuses one near a tie."""
    digits = text.split("e")[0].replace(".", "").replace("-", "").lstrip("0").ljust(60, "0")
    tail = digits[34:60]
    assert not (tail.startswith("49999") or tail.startswith("50000")), text
    return str(+decimal.Decimal(text))


def reference(name, y, x):
    fy, fx = Fraction(y), Fraction(x)
    factors = min(fx, fy - fx) if name == "comb" else fx
    if fy.denominator == 1 and fx.denominator == 1 and factors <= 10000:
        value = math.comb(int(fy), int(fx)) if name == "comb" else math.perm(int(fy), int(fx))
        if value.bit_length() > 20500 and value > 10**6145:
            return "inf"
        return str(+decimal.Decimal(value))
    # y and its difference to x exactly, and ln Γ(y + 1) to 80 places
    with mp.workdps(max(mp.dps, len(str(int(fy))) + 80)):
        my, mx = mpf(y), mpf(x)
        ln = mpmath.loggamma(my + 1) - mpmath.loggamma(my - mx + 1)
        if name == "comb":
            ln -= mpmath.loggamma(mx + 1)
        if ln > 6145 * mpmath.log(10):
            return "inf"
        return rounded34(mp.nstr(mpmath.exp(ln), 60))


cases = [
    # integral y from 1E30 on: exact products
    ("comb", "1E35", "5"), ("comb", "1E50", "5"), ("comb", "1E100", "5"), ("perm", "1E100", "5"),
    ("perm", "1E30", "5"), ("comb", "1.234567890123456789012345678901234E+40", "17"),
    ("perm", "1E1000", "6"), ("comb", "9.999999999999999999999999999999999E+6143", "1"),
    ("comb", "1E20", "300"), ("perm", "1E20", "250"), ("comb", "1E33", "999999999999999999999999999999997"),
    ("comb", "1E6144", "1E6144"), ("comb", "8.5E+6000", "0"),
    # integral, more factors than the exact route takes
    ("comb", "2000", "1000"), ("perm", "600", "550"), ("comb", "1E12", "501"),
    # not integral: ln Γ with enough digits, or the series far above x
    ("comb", "1E100", "2.5"), ("perm", "1E100", "2.5"), ("comb", "1E33", "2.5"),
    ("comb", "9.99E+33", "2.5"), ("comb", "1000.5", "400.5"), ("perm", "123456789.123", "7.5"),
    ("comb", "1E34", "150.5"), ("perm", "3.7E+500", "11.25"), ("comb", "1E25", "0.5"),
    ("perm", "1.5E+31", "0.000123"), ("comb", "12345678901234567890.5", "3.000000000000000000000000000000001"),
    # beyond the largest real
    ("perm", "1E6144", "5"), ("comb", "1E34", "200.5"), ("comb", "1E50", "1E49"), ("perm", "1E40", "1E40"),
    ("perm", "5E+33", "4E+33"),
]

with open(__file__.replace("makeCombinatoricsRealFixture.py", "combinatoricsReal.txt"), "w") as out:
    out.write("# made by makeCombinatoricsRealFixture.py (Python's integers, mpmath at 400 digits)\n")
    for name, y, x in cases:
        out.write("%s %s %s %s\n" % (name, y, x, reference(name, y, x)))
    for re, im in [("-999999999999999999999999999999.75", "0.5"), ("-1E6144", "0.5"),
                   ("-12345678901234567890123456789012.5", "2"), ("-7.25", "0.125")]:
        with mp.workdps(120):
            z = mpmath.mpc(mpf(re), mpf(im))
            value = mpmath.log(mpmath.pi / mpmath.sinpi(z)) - mpmath.loggamma(1 - z)
            out.write("lngammaReflected %s %s %s %s\n" % (re, im, mp.nstr(value.real, 60), mp.nstr(value.imag, 60)))
