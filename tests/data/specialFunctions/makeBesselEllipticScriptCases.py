#!/usr/bin/python3
# Prints the cases of tests/scripts/ulmetCases.txt for the Bessel functions
# and the incomplete elliptic family: each expected value is mpmath's (100
# digits), written as the calculator shows a 34-digit real.
import decimal

import mpmath
from mpmath import mp, mpf

mp.dps = 100


def r34(x):
    """x rounded to 34 digits, all of them written, in the decimal
    arithmetic's scientific string (as the calculator writes a real)."""
    return str(decimal.Context(prec=34).create_decimal(mp.nstr(mpf(x), 50)))


def real(v):
    return "~Register X:real34 %s" % r34(v)


J = 'catfn "J\u24b4(x)"'
Y = 'catfn "Y\u24b4(x)"'


def cases():
    yield "sf-bessel-j0", "reg Y 0; reg X 1; " + J, real(mpmath.besselj(0, 1))
    # a negative order above 90 at an argument above 90
    yield "sf-bessel-j-negative-order", "reg Y -100.3; reg X 95; " + J, real(mpmath.besselj(mpf("-100.3"), 95))
    yield "sf-bessel-y-negative-order", "reg Y -100.3; reg X 95; " + Y, real(mpmath.bessely(mpf("-100.3"), 95))
    yield "sf-bessel-y-negative-argument", "flag CPXRES 0; nim 3; reg Y 1.5; reg X -2; " + J, \
        "~negative argument for Bessel function of non-integer degree"
    yield "sf-elliptic-f", 'catfn RAD; reg Y 0.5; reg X 1; catfn "F(\u03c6,m)"', real(mpmath.ellipf(1, mpf("0.5")))
    yield "sf-elliptic-e-phi", 'catfn RAD; reg Y -1; reg X 1; catfn "E(\u03c6,m)"', real(mpmath.ellipe(1, -1))
    yield "sf-elliptic-pi", 'reg Y 0.3; reg X 0.5; catfn "\u03a0(n,m)"', real(mpmath.ellippi(mpf("0.5"), mpf("0.3")))
    yield "sf-elliptic-pi-range", 'nim 3; reg Y 1; reg X 0.5; catfn "\u03a0(n,m)"', "~m is out of range (must in 0 \u2264 m < 1)"


print("# The Bessel functions and the incomplete elliptic family: values, negative")
print("# orders above the argument switch, domains")
print("# (made by tests/data/specialFunctions/makeBesselEllipticScriptCases.py)")
for name, script, expectations in cases():
    print("%s | exec | %s | %s | = | 0" % (name, script, expectations))
