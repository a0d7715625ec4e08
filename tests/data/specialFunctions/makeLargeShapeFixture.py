#!/usr/bin/python3
# Writes largeShapes.txt: the regularised incomplete gamma P(a, x) and
# Q(a, x) for large shapes a (1E4 up to 1E6144) and x near a, in the format
# of specialFunctions.txt:
#
#   gammaP|gammaQ  a  x  reference
#
# a and x are 34-digit decimals (exact as the calculator stores them); the
# references have 60 significant digits, from mpmath:
# - Q by gammainc(a, x, inf, regularized=True) at 60 digits; P as 1 - Q
#   where x > a, and by the power series x^a e^-x / Γ(a + 1) 1F1(1; a + 1; x)
#   (hyp1f1 at 90 digits) in the lower tail, where gammainc's own series
#   does not converge. Both are compared near x = a. Where gammainc gives
#   up on a far upper tail of a non-integer a, Legendre's continued fraction
#   at 100 digits (compared with gammainc on an integer a).
# - for a from 1E12 on, where gammainc takes minutes, x within a few
#   standard deviations of a: the integral of the gamma density by
#   Gauss-Legendre quadrature in s = (t - a)/√a, with 60 + log10(a) + 20
#   digits (the cancellation in ln of the density grows with a); the same
#   quadrature is compared with gammainc at a = 1E6 and 1E8.
# - a = 1E6144, x = a: the textbook limit Q(a, a) = 1/2 - 1/(3 √(2πa))
#   + O(1/a), which is 1/2 to far more than 60 digits there.
import mpmath
from mpmath import mp, mpf

mp.dps = 60


def d34(x):
    return mp.nstr(mpf(x), 34, min_fixed=-mpmath.inf, max_fixed=mpmath.inf) if abs(mpf(x)) < mpf(10) ** 40 else mp.nstr(mpf(x), 34)


def lambdaOfEta(eta):
    """x/a for the given η (η²/2 = λ - 1 - ln λ, λ - 1 of the sign of η)."""
    with mpmath.workdps(80):
        e = mpf(eta)
        return mpmath.findroot(lambda l: l - 1 - mpmath.log(l) - e * e / 2, 1 + e + e * e / 3)


def byQuadrature(a, x, upper):
    """The tail beyond x by quadrature, the other side as its complement."""
    extra = int(mpmath.log10(a)) + 20
    if (mpf(x) > mpf(a)) != upper:
        with mpmath.workdps(60 + extra):
            return 1 - tailByQuadrature(a, x, not upper, extra)
    return tailByQuadrature(a, x, upper, extra)


def tailByQuadrature(a, x, upper, extra):
    with mpmath.workdps(60 + extra):
        a = mpf(a)
        x = mpf(x)
        ra = mpmath.sqrt(a)
        c = -mpmath.loggamma(a) + mpmath.log(ra) - a
        low = -ra   # t = 0
        f = lambda s: mpmath.exp((a - 1) * mpmath.log(a + s * ra) - s * ra + c) if s > low else mpf(0)
        s0 = (x - a) / ra
        # Gauss-Legendre on pieces that grow by 1/8 from a quarter of the
        # density's local scale at s0 on, out to where it has fallen below
        # 1E-(digits + 10) of its value at s0
        slope = abs((a - 1) * ra / (a + s0 * ra) - ra)
        step = 1 / max(mpf(1), slope) / 4
        direction = 1 if upper else -1
        pts = [s0]
        f0 = f(s0)
        limit = f0 * mpf(10) ** -(mp.dps + 10)
        while True:
            nxt = pts[-1] + direction * step
            if not upper and nxt <= low:
                pts.append(low)
                break
            pts.append(nxt)
            if f(nxt) < limit:
                break
            step = step * 9 / 8
        if not upper:
            pts.reverse()
        return +mpmath.quad(f, pts, method="gauss-legendre")


def bySeriesAndGammainc(a, x, upper):
    a = mpf(a)
    x = mpf(x)
    if upper:
        return upperByGammainc(a, x)
    if x > a:
        return 1 - upperByGammainc(a, x)
    return lowerBySeries(a, x)


def upperByGammainc(a, x):
    try:
        return mpmath.gammainc(a, x, mpmath.inf, regularized=True)
    except mpmath.libmp.NoConvergence:
        return upperByFraction(a, x)


def upperByFraction(a, x):
    """Q by Legendre's continued fraction (modified Lentz, 100 digits), for
    the far upper tails of a non-integer a where gammainc gives up."""
    with mpmath.workdps(100):
        tiny = mpf(10) ** -300
        b = x + 1 - a
        c = 1 / tiny
        d = 1 / b
        h = d
        for i in range(1, 10 ** 6):
            an = -i * (i - a)
            b += 2
            d = an * d + b
            d = 1 / (d if d != 0 else tiny)
            c = b + an / c
            c = c if c != 0 else tiny
            h *= d * c
            if abs(d * c - 1) < mpf(10) ** -95:
                break
        else:
            raise ArithmeticError("no convergence")
        return +(h * mpmath.exp(a * mpmath.log(x) - x - mpmath.loggamma(a)))


def lowerBySeries(a, x):
    with mpmath.workdps(90):
        return +(x ** a * mpmath.exp(-x) / mpmath.gamma(a + 1) * mpmath.hyp1f1(1, a + 1, x, maxterms=10 ** 7))


def close(u, v, digits):
    return u == v or abs(u - v) <= abs(v) * mpf(10) ** -digits


# (a, x, how the reference is made: "series" or "quadrature")
cases = []


def add(a, x, how="series"):
    cases.append((a, d34(x), how))


# around the lower end of the expansion's reach (1E4) and on both sides of
# the edges of its band (|η| = 1/2), where the series and the fraction take over
for a in ["10000", "9999.999999999999999999999999999999"]:
    A = mpf(a)
    add(a, A)
    add(a, A + 1)
    add(a, A - 1)
    for eta in ["0.4999", "0.5001", "-0.4999", "-0.5001"]:
        add(a, A * lambdaOfEta(eta))
add("10000", "17000")      # fraction, Q about 1E-736
add("10000", "5500")       # series, P about 1E-454
# x within a few standard deviations of a, and tails in the band
near = ["0", "1", "-2", "7.5"]
for a in ["123456.789", "500000.5", "1000000", "1E8"]:
    A = mpf(a)
    for k in near + ["-10", "30", "-40"]:
        add(a, A + mpf(k) * mpmath.sqrt(A))
for a in ["1E12", "1E20", "3.7E40", "1E100"]:
    A = mpf(a)
    for k in near:
        add(a, A + mpf(k) * mpmath.sqrt(A), "quadrature")
# far outside the band: the tails underflow, the complements are 1
add("1E20", "1.5E20", "zero")
add("1E20", "5E19", "zero")

# the quadrature agrees with gammainc and the series where both are taken
for a in ["1000000", "1E8"]:
    A = mpf(a)
    for k in near:
        x = d34(A + mpf(k) * mpmath.sqrt(A))
        for upper in (False, True):
            assert close(byQuadrature(a, x, upper), bySeriesAndGammainc(a, x, upper), 58), (a, x, upper)
# the fraction agrees with gammainc in a far tail
assert close(upperByFraction(mpf("500000"), mpf(521213)), mpmath.gammainc(500000, 521213, mpmath.inf, regularized=True), 58)
# and the series agrees with 1 - Q near x = a
for a in ["10000", "1000000"]:
    for k in ["0", "-2"]:
        A = mpf(a)
        x = A + mpf(k) * mpmath.sqrt(A)
        assert close(lowerBySeries(A, x), 1 - mpmath.gammainc(A, x, mpmath.inf, regularized=True), 58), (a, k)

lines = []
for a, x, how in cases:
    for upper in (False, True):
        name = "gammaQ" if upper else "gammaP"
        if how == "series":
            value = bySeriesAndGammainc(a, x, upper)
        elif how == "quadrature":
            value = byQuadrature(a, x, upper)
        else:
            # e^(-a (λ - 1 - ln λ)) bounds the tail: below 1E-10^18 here
            with mpmath.workdps(80):
                l = mpf(x) / mpf(a)
                assert mpf(a) * (l - 1 - mpmath.log(l)) > 10 ** 18
            value = mpf(1) if (mpf(x) > mpf(a)) != upper else mpf(0)
        lines.append("%s %s %s %s" % (name, a, x, mp.nstr(value, 60)))
# Q(a, a) -> 1/2 - 1/(3 √(2πa)) + O(1/a): 1/2 at a = 1E6144 far beyond 60 digits
huge = mpf("1E6144")
half = mpf(1) / 2 - 1 / (3 * mpmath.sqrt(2 * mp.pi * huge))
lines.append("gammaQ 1E6144 1E6144 %s" % mp.nstr(half, 60))
lines.append("gammaP 1E6144 1E6144 %s" % mp.nstr(1 - half, 60))

with open(__file__.replace("makeLargeShapeFixture.py", "largeShapes.txt"), "w") as out:
    out.write("# made by makeLargeShapeFixture.py (mpmath %s); references to 60 digits\n" % mpmath.__version__)
    for line in lines:
        out.write(line + "\n")
