#!/usr/bin/python3
# Prints the cases of tests/scripts/ulmetCases.txt for zeta, the Bernoulli
# numbers, Lambert W, the AGM, the elliptic family, the orthogonal
# polynomials and gd: each expected value is mpmath's (120 digits) or an
# exact fraction, written as the calculator shows a 34-digit real.
import decimal
from fractions import Fraction

import mpmath
import sympy
from mpmath import mp, mpf

mp.dps = 120


def r34(x):
    """x rounded to 34 digits, all of them written, in the decimal
    arithmetic's scientific string (as the calculator writes a real)."""
    return str(decimal.Context(prec=34).create_decimal(mp.nstr(mpf(x), 50)))


def real(v):
    return "~Register X:real34 %s" % r34(v)


def fraction(q):
    return real(mpf(q.numerator) / q.denominator)


ZETA = 'catfn "\\u03b6(x)"'


def cases():
    yield "sf-zeta-two", "reg X 2; " + ZETA, real(mpmath.zeta(2))
    yield "sf-zeta-near-one", "reg X 1.00000000000000000001; " + ZETA, real(mpmath.zeta(mpf("1.00000000000000000001")))
    yield "sf-zeta-trivial-zero", "reg X -100; " + ZETA, "~Register X:real34 0"
    yield "sf-zeta-pole", "flag SPCRES 0; nim 7; reg X 1; " + ZETA, "~Register X:long integer (4 + 8 bytes) 1"
    b60 = sympy.bernoulli(60)
    yield "sf-bernoulli-60", "reg X 60; b⒩", fraction(Fraction(int(b60.p), int(b60.q)))
    yield "sf-lambert-w0", "reg X 1; w⒫", real(mpmath.lambertw(1).real)
    yield "sf-lambert-branch-point", "reg X -0.3678794411714423215955237701614609; w⒫", "~Register X:real34 -1"
    yield "sf-lambert-wm1", "reg X -0.1; w⒨", real(mpmath.lambertw(mpf("-0.1"), -1).real)
    yield "sf-agm", "reg Y 1; reg X 2; agm", real(mpmath.agm(1, 2))
    yield "sf-agm-zero", "flag CPXRES 0; reg Y -5; reg X 0; agm", "~Register X:real34 0"
    yield "sf-elliptic-k", 'reg X 0.5; catfn "K(m)"', real(mpmath.ellipk(mpf("0.5")))
    yield "sf-elliptic-sn", 'reg Y 0.5; reg X 0.5; catfn "sn(u,m)"', real(mpmath.ellipfun("sn", mpf("0.5"), m=mpf("0.5")))
    yield "sf-ellipse-axes", 'reg Y 5; reg X 3; catfn "a,b\\u2192m"', "~Register X:real34 0.64"
    yield "sf-ellipse-axis-zero", 'nim 3; reg Y 5; reg X 0; catfn "a,b\\u2192m"', "~the semi-axes must be positive"
    p = sympy.Poly(sympy.legendre(100, sympy.Symbol("x")), sympy.Symbol("x")).eval(sympy.Rational("0.3"))
    yield "sf-legendre-100", "reg Y 100; reg X 0.3; p⒩", fraction(Fraction(int(p.p), int(p.q)))
    yield "sf-gd-tiny", "reg X 1e-20; g⒟", real(2 * mpmath.atan(mpmath.tanh(mpf("1e-20") / 2)))


print("# Zeta, Bernoulli numbers, Lambert W, the AGM and the elliptic family, the")
print("# orthogonal polynomials and gd: values, branch points, poles and domains")
print("# (made by tests/data/specialFunctions/makeFurtherScriptCases.py)")
for name, script, expectations in cases():
    print("%s | exec | %s | %s | = | 0" % (name, script, expectations))
