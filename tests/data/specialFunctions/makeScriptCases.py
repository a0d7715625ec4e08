#!/usr/bin/python3
# Prints the special-function cases of tests/scripts/ulmetCases.txt: each
# expected value is mpmath's (90 digits) or Python's exact integer, written
# as the calculator shows a 34-digit real (or the leading digits of a long
# integer).
import decimal
import math
import mpmath
from mpmath import mp, mpf

mp.dps = 90


def r34(x):
    """x to 34 digits as the calculator writes a real (the decimal
    arithmetic's scientific string)."""
    return str(decimal.Decimal(mp.nstr(mpf(x), 34)))


def real(v):
    # no " none" after the value: the stored value may carry trailing zeros
    return "~Register X:real34 %s" % r34(v)


def fibonacci(n):
    a, b = 0, 1
    for _ in range(n):
        a, b = b, a + b
    return a


def longInteger(v):
    """The report line of a long-integer register holding v (leading digits)."""
    limbs = (abs(v).bit_length() + 63) // 64
    return "~Register X:long integer (4 + %d bytes) %s" % (8 * limbs, str(v)[:40])


def cases():
    G = "catfn \"\\u0393(x)\""
    yield "sf-gamma-half", "flag SPCRES 0; reg X 0.5; " + G, real(mpmath.gamma(mpf("0.5")))
    yield "sf-gamma-near-minus-two", "flag SPCRES 0; reg X -1.9999999999999; " + G, real(mpmath.gamma(mpf("-1.9999999999999")))
    yield "sf-gamma-near-minus-three", "flag SPCRES 0; reg X -3.0000000000000000000001; " + G, real(mpmath.gamma(mpf("-3.0000000000000000000001")))
    yield "sf-gamma-tiny", "flag SPCRES 0; reg X 1e-20; " + G, real(mpmath.gamma(mpf("1e-20")))
    yield "sf-gamma-pole-error", "flag SPCRES 0; nim 7; reg X -2; " + G, \
        "cannot use a negative integer as X input of gamma when flag D is not set && ~Register X:long integer (4 + 8 bytes) -2"
    yield "sf-gamma-pole-flag-d", "flag SPCRES 1; reg X -2; " + G, "~Register X:real34 NaN none"
    yield "sf-gamma-overflow", "flag SPCRES 0; reg X 3000; " + G, "~Register X:long integer (4 + 8 bytes) 3000"
    yield "sf-gamma-overflow-flag-d", "flag SPCRES 1; reg X 3000; " + G, "~Register X:real34 Infinity none"
    yield "sf-lngamma-near-one", "flag SPCRES 0; reg X 1.00000000000000000001; lnΓ", real(mpmath.loggamma(mpf("1.00000000000000000001")))
    yield "sf-lngamma-near-two", "flag SPCRES 0; reg X 1.995; lnΓ", real(mpmath.loggamma(mpf("1.995")))
    yield "sf-lngamma-negative-flag-i-clear", "flag CPXRES 0; flag SPCRES 0; reg X -0.5; lnΓ", \
        "cannot use a as X input of lngamma if gamma(X)<0 when flag I is not set && ~Register X:real34 -0.5 none"
    yield "sf-lngamma-negative-flag-i", "flag CPXRES 1; flag SPCRES 0; reg X -0.5; lnΓ", \
        "~Register X:complex34 %s - ix%s" % (r34(mpmath.log(2 * mpmath.sqrt(mpmath.pi))), r34(mpmath.pi))
    yield "sf-beta-halves", "flag SPCRES 0; reg Y 0.5; reg X 0.5; catfn \"\\u03b2(x,y)\"", real(mpmath.pi)
    yield "sf-beta-zero", "flag SPCRES 0; reg Y 1.5; reg X 0; catfn \"\\u03b2(x,y)\"", "~with x<=0 && ~Register X:long integer (4 + 0 bytes) 0"
    yield "sf-lnbeta", "flag SPCRES 0; reg Y 3; reg X 2; lnβ", real(mpmath.log(mpf(1) / 12))
    yield "sf-igamma-p-large", "flag SPCRES 0; reg Y 8999; reg X 9000; iΓ⒫", real(mpmath.gammainc(9000, 0, 8999, regularized=True))
    yield "sf-igamma-q-large", "flag SPCRES 0; reg Y 1002000; reg X 1000000; iΓ⒬", real(mpmath.gammainc(1000000, 1002000, mpmath.inf, regularized=True))
    yield "sf-igamma-lower", "flag SPCRES 0; reg Y 7; reg X 2.5; γ⒳⒴", real(mpmath.gammainc(mpf("2.5"), 0, 7))
    yield "sf-igamma-upper", "flag SPCRES 0; reg Y 7; reg X 2.5; Γ⒳⒴", real(mpmath.gammainc(mpf("2.5"), 7, mpmath.inf))
    yield "sf-igamma-domain", "flag SPCRES 0; reg Y 1; reg X 0; iΓ⒫", \
        "Y must be non-negative and X must be positive && ~Register X:long integer (4 + 0 bytes) 0"
    yield "sf-igamma-domain-flag-d", "flag SPCRES 1; reg Y 1; reg X 0; iΓ⒫", "~Register X:real34 NaN none"
    yield "sf-ixyz", "flag SPCRES 0; reg Z 3; reg Y 5; reg X 0.9; i⒳⒴⒵", real(mpmath.betainc(5, 3, 0, mpf("0.9"), regularized=True))
    yield "sf-ixyz-domain", "flag SPCRES 0; reg Z 2; reg Y 2; reg X 1.5; i⒳⒴⒵", "~a > 0, b > 0 && ~Register X:real34 1.5 none"
    yield "sf-erf", "reg X 0.5; erf", real(mpmath.erf(mpf("0.5")))
    yield "sf-erfc-far", "reg X 27; erfc", real(mpmath.erfc(27))
    yield "sf-erfc-negative", "reg X -2; erfc", real(mpmath.erfc(-2))
    yield "sf-fact-450", "nim 450; x!", longInteger(math.factorial(450))
    yield "sf-fact-451", "flag SPCRES 0; nim 451; x!", real(mpmath.factorial(451))
    yield "sf-fact-negative", "nim -1; x!", "cannot calculate factorial(-1) && ~Register X:long integer (4 + 8 bytes) -1"
    yield "sf-fact-half", "reg X 0.5; x!", real(mpmath.gamma(mpf("1.5")))
    yield "sf-comb-exact", "nim 3000; nim 1500; comb", longInteger(math.comb(3000, 1500))
    yield "sf-comb-overflow", "nim 4000; nim 2000; comb", "~does not fit the 3328 bits && ~Register X:long integer (4 + 8 bytes) 2000"
    yield "sf-comb-out-of-range", "nim 2; nim 3; comb", "cannot calculate Cyx/Pyx, conditions: x>=0, y>=0, and x<=y. && ~Register X:long integer (4 + 8 bytes) 3"
    yield "sf-perm-exact", "nim 460; nim 420; perm", longInteger(math.perm(460, 420))
    yield "sf-perm-real-exact", "reg Y 1.234567890123456789e40; reg X 7; perm", real(math.perm(1234567890123456789 * 10**22, 7))
    with mp.workdps(200):
        y, x = mpf("1e50"), mpf("2.5")
        comb = mpmath.exp(mpmath.loggamma(y + 1) - mpmath.loggamma(y - x + 1) - mpmath.loggamma(x + 1))
    yield "sf-comb-real-far-above", "reg Y 1e50; reg X 2.5; comb", real(comb)
    yield "sf-fib-4791", "nim 4791; fib", longInteger(fibonacci(4791))
    yield "sf-fib-limit", "nim 4792; fib", "~cannot calculate fib(4792), the limit is 4791 && ~Register X:long integer (4 + 8 bytes) 4792"


print("# Special functions: gamma near its poles and zeros, domains under flags D and I,")
print("# incomplete gamma and beta for large parameters, far tails of erfc, exact")
print("# factorials, combinations and Fibonacci numbers (made by")
print("# tests/data/specialFunctions/makeScriptCases.py)")
for name, script, expectations in cases():
    print("%s | exec | %s | %s | = | 0" % (name, script, expectations))
